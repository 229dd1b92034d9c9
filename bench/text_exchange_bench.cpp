// The text export and import of a herd as a breeder's file holds it (name, registration
// number with a comma and a quote in it, date of birth, father's and mother's names; the
// parents drawn from the whole herd born before each animal), each against a baseline in
// the same run:
// - ExportToFile: "Export %s" of 100,000 animals through a field layout to a file (quoting,
//   line ends, progress); FormatInMemory, the baseline: the same five fields of every
//   animal expanded into one string in memory. The check: the file is the heading and then
//   every animal in its order with its name, its registration number, its date of birth
//   and its parents' names, quoted where they must be.
// - SplitLines: that file read and split into lines and columns (for scale).
// - ImportAgainstBaselines, at 100,000 and 1,000,000 animals, on two shapes of file: the
//   breeder's file above (the export's own file at 100,000; the generator that writes the
//   million is checked against it), and a plain pedigree file of five columns (name, sex,
//   date of birth, father's and mother's names), each imported into an empty database
//   through a matching import layout in automatic mode, every father and mother found by
//   name. Against, in the same run:
//   - sqlite3's ".import" of the same file into a table indexed on the name, timed alone:
//     the table is made by a run of sqlite3 before it, and what it loaded (how many rows,
//     how many fathers) is checked by a run after it (goal: the import within 2.5 times
//     the processor time of the ".import"; `make bench` installs sqlite3);
//   - the floor under the import: the same animals added straight through the store in one
//     transaction, the quickest way it offers (the new records given their values without
//     the type's defaults made first, the defaults then put in the fields left empty, and
//     packed again every hundred or so, as the import does), with their parents, and
//     committed (goal at 1,000,000: within 1.5 times; the floor reads no file and parses
//     no text, where the import reads the file, a date and three names a line and looks
//     the names up. Against this floor a round of the import took 1.0 to 1.5 times at a
//     million on the shared machine, the medians of the rounds 1.19 to 1.31. At 100,000
//     the ratio is printed, not held: there the store's work still fits the processor's
//     caches and the import's reading of each line is a larger share (1.4 to 1.7 times
//     at 10,000), and single rounds took 0.9 to 1.7 times, their median 1.19 to 1.42 from
//     one run to the next. The 100,000's import is held by its goal against sqlite3, which
//     reads the same file);
//   - the memory: the peak of the program that imports (a fresh one, with an empty
//     database), against the program that has the saved database open and has read every
//     animal once (goal: within twice);
//   - at 1,000,000, the growth from 100,000, against sqlite3's growth over the same two
//     files (goal: the import's growth within 1.05 times sqlite3's, as ten times the
//     animals within 10.5 times the time was, on a file whose fathers were a hundred
//     animals). Parents drawn from the whole herd are reached across all of it: at a
//     million the names no longer fit the processor's caches, as at 100,000 they do, and
//     the time a name takes grows with the herd whatever the program. Here sqlite3's load
//     with its check of the fathers grew x11 to x13.6, its ".import" alone x8.5 to x11.3
//     from one run to the next, and a load of the same file into a std::unordered_map (each
//     animal kept, its parents found by name) x19 to x28; the import's own instructions,
//     counted, grew x10.3. The import's time alone measured the machine's caches and its
//     neighbours as much as the code: x10.1 to x12.7 from one run to the next. The two
//     sizes are timed in turn in the same minutes: in each round of the million the
//     100,000 file is imported five times just before the million's import and five times
//     just after it, each import followed by sqlite3's load of the same file, and the
//     million of each against the mean of its ten makes that round's growth, so that both
//     sizes spend about as long on the machine, in the same seconds; sqlite3's million is
//     the round's own. The growth alone (the median of the rounds) is printed beside.
//   The check: the database holds every animal of the file once, each with its
//   registration number (or its sex), its date of birth and the parents the file names,
//   and it opens again with all of them.
// The floor, the import and the opening each run in a fresh program (bench/child_round.h).
// sqlite3, the floor and the import are each run nine times in turn at 100,000 and five
// times at the million: sqlite3's load of the 100,000 file took 0.31 to 0.58 s from one run
// to the next, and with three rounds the median ratio fell on either side of its goal from
// one run of the benchmark to the next.
// Each round's import is compared with the sqlite3, floor and 100,000 runs of the same
// round, and the goals hold the median of the rounds' ratios: a spell of the shared machine
// falls on both sides of a round's ratio, where the least of each kind could come from a
// slow moment for one and a quick one for the other (the least of each is printed beside).
// The memory is the largest of the imports' peaks.
// Every goal missed fails the run with both figures.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "bench/child_round.h"
#include "bench/opened_database_round.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "core/files/text_files.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "exchange/export/layouts/export_layout_list.h"
#include "exchange/export/text/text_export_dlg.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/text/text_import_dlg.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"
#include "values/dates/date_value.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

using namespace benchsupport;

namespace {

constexpr int kAnimals = 100000;
constexpr LONG kNone = 0x100000;

class CBenchDoc : public CDatabaseDoc {
public:
    CBenchDoc()
    {
        AttachRegister(contacts, GetContactFieldTable());
        AttachRegister(animals, GetAnimalFieldTable());
        CreateStandardIndexes();
    }
    ~CBenchDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Benchmark File"; }
    CRecordRegister contacts;
    CRecordRegister animals;
};

void Prepare()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        InstallExportLayoutLists();
        InstallImportLayoutLists();
        RegisterContactKindWithForms();
        RegisterAnimalKind();
        SetRecordTypeRegistration(kRegContact, {nullptr, [] { return &GetContactFieldTable(); }, nullptr});
        SetRecordTypeRegistration(kRegAnimal, {nullptr, [] { return &GetAnimalFieldTable(); }, nullptr});
        // The dates as a British breeder's program writes them (the program takes the
        // format from the locale at start-up): day, month, year.
        ExportDateFormat = "dd/mm/yyyy";
        VlEnsureGuiEngine();
        VlSetMessageBoxHook([](const char*, const char*, UINT) { return IDOK; });
        VlSetModalDialogHook([](CDialog* d) { d->EndDialog(IDOK); });
        // The program's own folder of temporary files, made at start-up as the program
        // makes it: the paging file of a transaction's copies and the lists that wait while
        // others are sorted go there.
        if (TempFilesFolder().IsEmpty()) {
            GetTempFilesFolder();
            std::atexit(FreeTempFileTable);
        }
        return true;
    }();
    (void)done;
}

std::string Name(int i)
{
    return "Vivezud " + std::to_string(i);
}

// The herd, oldest first as a breeder's export lists it, so that every parent comes before
// its young. The first kFounders animals have no parents on record; each later one has a
// father from the even places and a mother from the odd ones, each drawn from the whole
// herd born before it: the import looks up a different pair of parents almost every line,
// as in a breeder's file, not the same few.
constexpr int kFounders = 200;

std::uint64_t Mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The place of animal i's father (an even one before i), or -1 for none.
int FatherOf(int i)
{
    return i < kFounders ? -1 : 2 * int(Mixed(2 * std::uint64_t(i)) % std::uint64_t((i + 1) / 2));
}

// The place of animal i's mother (an odd one before i), or -1 for none.
int MotherOf(int i)
{
    return i < kFounders ? -1 : 1 + 2 * int(Mixed(2 * std::uint64_t(i) + 1) % std::uint64_t(i / 2));
}

// Born in order, sixty a day from 1 January 1980: a million animals over some 45 years.
DateValue BornOn(int i)
{
    // The civil date of a count of days from 1 March of year 0 of the proleptic calendar.
    const long days = 723120 + long(i / 60); // 1 January 1980
    const long era = days / 146097, dayOfEra = days % 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long shifted = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const int month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    return DateValue(int(yearOfEra + era * 400 + (month <= 2)), month, day);
}

// The database the export reads: the herd, each animal with its parents.
CBenchDoc& Source()
{
    static CBenchDoc* doc = [] {
        Prepare();
        auto* d = new CBenchDoc;
        d->BeginChanges(1);
        std::vector<LONG> made;
        for (int i = 0; i < kAnimals; ++i) {
            CRecord* a = d->animals.AddRecord(nullptr, nullptr, 0, nullptr);
            a->SetTextField(kAnimalFieldName, Name(i).c_str());
            a->SetTextField(kAnimalFieldRegNo, ("VZA " + std::to_string(i) + ", \"s\"").c_str());
            a->SetDate(kAnimalFieldDateOfBirth, BornOn(i));
            if (FatherOf(i) >= 0)
                a->SetLink(kAnimalFieldFather, DWORD(made[std::size_t(FatherOf(i))]));
            if (MotherOf(i) >= 0)
                a->SetLink(kAnimalFieldMother, DWORD(made[std::size_t(MotherOf(i))]));
            made.push_back(a->m_nRecordNumber);
            d->animals.ApplyRecordChange(a);
        }
        d->CommitChanges(TRUE, nullptr);
        CExportLayout layout;
        for (const char* name : {"Name", "RegNo", "DateOfBirth", "FatherName", "MotherName"}) {
            OutputFieldSettings field;
            field.fieldName = name;
            layout.m_settings.outputFields.Add(field.GetSettingsString());
        }
        CRegisterItemLists::Of(d->animals)
            .GetList(CRegisterItemLists::ExportLayouts)
            .SetAt("Bench", layout.GetSettingsString(), layout.m_nPicture);
        return d;
    }();
    return *doc;
}

// Animal i of an import file (from 0): its name, its registration number with a comma and a
// quote in it, its date of birth (day, month, year) and its parents' names: the animals
// Source() holds, as its export writes them.
std::string RegNo(int i)
{
    return "VZA " + std::to_string(i) + ", \"s\"";
}

std::string BornText(int i)
{
    const DateValue d = BornOn(i);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
    return text;
}

std::string FatherName(int i)
{
    return FatherOf(i) >= 0 ? Name(FatherOf(i)) : std::string();
}

std::string MotherName(int i)
{
    return MotherOf(i) >= 0 ? Name(MotherOf(i)) : std::string();
}

// How many different fathers' names the file of that many animals gives, the empty one of
// the founders among them.
int DistinctFathers(int animals)
{
    std::vector<bool> seen(std::size_t(std::max(animals, 1)), false);
    int count = animals > 0 ? 1 : 0;
    for (int i = kFounders; i < animals; ++i)
        if (!seen[std::size_t(FatherOf(i))]) {
            seen[std::size_t(FatherOf(i))] = true;
            ++count;
        }
    return count;
}

// Quoted only when it holds a delimiter, a quote or a line end, as the export writes it.
std::string Quoted(const std::string& value)
{
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// The two shapes of file imported: the breeder's file the export writes (name,
// registration number, date of birth, father's and mother's names), and the five columns
// of a plain pedigree file (name, sex, date of birth, father's and mother's names).
enum Shape : int { kBreederFile = 0, kPedigreeFile = 1 };

const char* ShapeName(int shape)
{
    return shape == kPedigreeFile ? "pedigree file" : "breeder's file";
}

// Animal i's sex: the fathers are drawn from the even places and the mothers from the odd
// ones, so the even places are male.
bool IsMale(int i)
{
    return i % 2 == 0;
}

// The pedigree file of `animals` animals, its heading line first.
std::string PedigreeText(int animals)
{
    std::string text = "Name,Sex,Date of birth,Father,Mother\r\n";
    text.reserve(text.size() + std::size_t(animals) * 60);
    for (int i = 0; i < animals; ++i)
        text +=
            Name(i) + (IsMale(i) ? ",M," : ",F,") + BornText(i) + "," + FatherName(i) + "," + MotherName(i) + "\r\n";
    return text;
}

// The file of `animals` animals after the heading line.
std::string ImportText(const std::string& heading, int animals)
{
    std::string text = heading;
    text.reserve(heading.size() + std::size_t(animals) * 80);
    for (int i = 0; i < animals; ++i)
        text += Quoted(Name(i)) + "," + Quoted(RegNo(i)) + "," + Quoted(BornText(i)) + "," + Quoted(FatherName(i)) +
            "," + Quoted(MotherName(i)) + "\r\n";
    return text;
}

// Empty when the exported file is the heading and then every animal of Source() in its
// order, each with its name, its registration number, its date of birth and its parents'
// names, quoted where they must be, as the generator writes them; else where it differs.
std::string CheckExported(const std::string& exported)
{
    const std::size_t headingEnd = exported.find("\r\n");
    if (headingEnd == std::string::npos)
        return "the exported file has no heading line";
    const std::string made = ImportText(exported.substr(0, headingEnd + 2), kAnimals);
    if (made == exported)
        return {};
    const auto at = std::mismatch(made.begin(), made.end(), exported.begin(), exported.end());
    const std::size_t from = std::size_t(std::max<std::ptrdiff_t>(0, at.first - made.begin() - 40));
    return "the exported file differs from every animal with its parents' names: \"" + made.substr(from, 80) +
        "\" against \"" + exported.substr(from, 80) + "\"";
}

CPrivateFolder& Folder()
{
    static CPrivateFolder folder("text-exchange");
    return folder;
}

fs::path ExportFile()
{
    return Folder().Path() / "vivezuds.csv";
}

bool Export(benchmark::State& state)
{
    CBenchDoc& doc = Source();
    CRecordNumberArray numbers;
    for (LONG n = doc.animals.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
         n = doc.animals.m_allocated.FindNext(n + 1))
        numbers.Add(DWORD(n));
    CTextExportDlg dialog(nullptr, nullptr, 0, CRecordScope::kRecordArray);
    dialog.m_pRegister = &doc.animals;
    dialog.m_scope = CRecordScope(&doc.animals, &numbers);
    dialog.m_settings.layoutName = "Bench";
    dialog.m_settings.fileName = ExportFile().string().c_str();
    if (!dialog.RunExport()) {
        state.SkipWithError("the export failed");
        return false;
    }
    return true;
}

void ExportToFile(benchmark::State& state)
{
    if (!Folder().IsMade()) {
        state.SkipWithError("no private folder");
        return;
    }
    Source();
    for (auto _ : state)
        if (!Export(state))
            return;
    if (const std::string error = CheckExported(ReadText(ExportFile())); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["records"] = kAnimals;
}

void FormatInMemory(benchmark::State& state)
{
    CBenchDoc& doc = Source();
    std::size_t total = 0;
    for (auto _ : state) {
        std::string out;
        for (LONG n = doc.animals.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
             n = doc.animals.m_allocated.FindNext(n + 1)) {
            for (const char* templ : {"<Name>", "<RegNo>", "<DateOfBirth>", "<FatherName>", "<MotherName>"}) {
                CString value;
                doc.animals.ExpandRecordTemplate(value, n, templ, "", "", 1);
                out.append(value.GetString(), std::size_t(value.GetLength()));
                out += ',';
            }
            out += "\r\n";
        }
        total = out.size();
    }
    if (total == 0)
        state.SkipWithError("nothing was formatted");
    state.counters["records"] = kAnimals;
}

void SplitLines(benchmark::State& state)
{
    if (!fs::exists(ExportFile()) && !Export(state))
        return;
    std::size_t pieces = 0, headingPieces = 0;
    for (auto _ : state) {
        std::ifstream in(ExportFile(), std::ios::binary);
        std::string line;
        std::vector<std::string> columns;
        pieces = headingPieces = 0;
        while (std::getline(in, line)) {
            columns.clear();
            std::size_t start = 0;
            for (std::size_t p = line.find(','); p != std::string::npos; p = line.find(',', start)) {
                columns.push_back(line.substr(start, p - start));
                start = p + 1;
            }
            columns.push_back(line.substr(start));
            pieces += columns.size();
            if (!headingPieces)
                headingPieces = columns.size();
        }
    }
    // The heading's pieces, then six an animal: a plain split knows no quotes, so the
    // comma in the registration number splits it.
    const std::size_t want = headingPieces + 6 * std::size_t(kAnimals);
    if (pieces != want)
        state.SkipWithError(
            ("the lines split into " + std::to_string(pieces) + " pieces, not " + std::to_string(want)).c_str());
    state.counters["records"] = kAnimals;
}

// ---------------------------------------------------------------- the import at two sizes

// The import's target: the program's own database, as File > New leaves it.
std::unique_ptr<CMainDatabaseDoc> NewDatabase()
{
    auto doc = std::make_unique<CMainDatabaseDoc>();
    doc->CreateStandardIndexes();
    return doc;
}

// The floor under the import: the same animals added straight through the store in one
// transaction, the quickest way it offers: each new record made without the type's
// defaults, entered now, given its values, then the defaults put in the fields still empty
// (as the import makes its records), each parent found by name in a table made as they are
// added, the new records packed every hundred or so as the import packs them, then the
// commit (which builds the lists the import's commit builds). Processor seconds.
double AddThroughStore(int animals, int shape)
{
    auto doc = NewDatabase();
    CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
    const CFieldTable::FieldDecodeStep* slotSteps = reg.m_pFieldTable->GetSlotSteps();
    CStopwatch watch;
    std::unordered_map<std::string, LONG> byName;
    byName.reserve(std::size_t(animals));
    const auto link = [&](CRecord* a, int field, const std::string& parent) {
        if (parent.empty())
            return;
        const auto found = byName.find(parent);
        if (found != byName.end())
            a->SetLink(field, DWORD(found->second), slotSteps);
    };
    doc->BeginChanges(1);
    for (int i = 0; i < animals; ++i) {
        std::string name = Name(i);
        CRecord* a = reg.AddRecord(nullptr, nullptr, 0, nullptr, FALSE);
        a->StampEntered();
        a->SetTextField(kAnimalFieldName, name.c_str());
        if (shape == kPedigreeFile)
            a->SetFlagField(kAnimalFieldSex, IsMale(i) ? kSexMale : kSexFemale);
        else
            a->SetTextField(kAnimalFieldRegNo, RegNo(i).c_str());
        a->SetDate(kAnimalFieldDateOfBirth, BornOn(i));
        a->ApplyFieldDefaults();
        link(a, kAnimalFieldFather, FatherName(i));
        link(a, kAnimalFieldMother, MotherName(i));
        byName.emplace(std::move(name), a->m_nRecordNumber);
        reg.ApplyRecordChange(a);
        // The new records go back to their packed form every hundred or so, as the import
        // packs them: held unpacked, a million of them take a gigabyte, and the floor is
        // slower for it.
        if (i % 101 == 100) {
            doc->TrimAllRegisters(FALSE);
            doc->PackAddedRecords();
        }
    }
    doc->CommitChanges(TRUE, nullptr);
    return watch.Cpu();
}

// The same file loaded by sqlite3's ".import" into a table indexed on the name, the table
// made before and what was loaded checked after, each by a run of sqlite3 of its own:
// the processor and wall seconds are those of the ".import" alone. Empty error on success.
std::string SqliteImport(const fs::path& csv, int animals, int shape, double& cpu, double& wall)
{
    const fs::path db = Folder().Path() / "animals.sqlite";
    std::error_code ec;
    fs::remove(db, ec);
    std::string error;
    const fs::path out = Folder().Path() / "sqlite.out";
    const std::string table = shape == kPedigreeFile
        ? "CREATE TABLE animals(name TEXT, sex TEXT, born TEXT, father TEXT, mother TEXT)"
        : "CREATE TABLE animals(name TEXT, regno TEXT, born TEXT, father TEXT, mother TEXT)";
    double setupCpu = 0, setupWall = 0, checkCpu = 0, checkWall = 0;
    if (!RunProgram({"sqlite3", db.string(), table, "CREATE INDEX byname ON animals(name)"}, out, setupCpu, setupWall,
                    error) ||
        !RunProgram({"sqlite3", db.string(), ".import --csv --skip 1 " + csv.string() + " animals"}, out, cpu, wall,
                    error) ||
        !RunProgram({"sqlite3", db.string(), "SELECT count(*), count(DISTINCT father) FROM animals"}, out, checkCpu,
                    checkWall, error))
        return "sqlite3 did not load the file (" + error +
            "); `make bench` installs it through scripts/install-deps bench";
    const std::string want = std::to_string(animals) + "|" + std::to_string(DistinctFathers(animals)) + "\n";
    if (ReadText(out) != want)
        return "sqlite3 loaded " + ReadText(out) + " instead of " + want;
    fs::remove(db, ec);
    return {};
}

// Every animal of the database once, each with the date of birth and the parents the file
// gives it.
std::string CheckImported(CRecordRegister& reg, int animals, int shape)
{
    std::vector<LONG> byNumber(std::size_t(animals), kNone);
    LONG count = 0;
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        ++count;
        CRecord* r = reg.GetRecord(n);
        const CString name = r ? r->GetTextOr(kAnimalFieldName, "") : CString();
        int i = -1;
        if (name.Left(8) == "Vivezud ") {
            const char* digits = name.GetString() + 8;
            const auto [end, ec] = std::from_chars(digits, name.GetString() + name.GetLength(), i);
            if (ec != std::errc() || *end)
                i = -1;
        }
        if (i < 0 || i >= animals || byNumber[std::size_t(i)] != kNone)
            return "record " + std::to_string(n) +
                " is no animal of the file, or one imported twice: " + name.GetString();
        if (shape == kPedigreeFile) {
            if (r->GetIntOr(kAnimalFieldSex, -1) != (IsMale(i) ? kSexMale : kSexFemale))
                return "animal " + std::to_string(i) + " lost its sex";
        } else if (r->GetTextOr(kAnimalFieldRegNo, "") != RegNo(i).c_str()) {
            return "animal " + std::to_string(i) + " lost its registration number";
        }
        if (r->GetDateOr(kAnimalFieldDateOfBirth, DateValue()).Compare(BornOn(i)) != 0)
            return "animal " + std::to_string(i) + " lost its date of birth";
        byNumber[std::size_t(i)] = n;
        if (count % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    if (count != animals)
        return "the database holds " + std::to_string(count) + " animals";
    for (int i = 0; i < animals; ++i) {
        CRecord* r = reg.GetRecord(byNumber[std::size_t(i)]);
        for (const auto& [field, parent, which] : {std::tuple{kAnimalFieldFather, FatherOf(i), "father"},
                                                   std::tuple{kAnimalFieldMother, MotherOf(i), "mother"}}) {
            const LONG held = r->GetIntOr(field, kNone);
            const LONG want = parent >= 0 ? byNumber[std::size_t(parent)] : kNone;
            if (held != want)
                return "animal " + std::to_string(i) + " has the " + which + " record " + std::to_string(held) +
                    ", not " + std::to_string(want);
        }
        if (i % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    return {};
}

// The rounds run in a fresh program each (bench/child_round.h):
// - "floor" N: AddThroughStore of N animals;
// - "import" N file saved: the file imported into an empty database as a user runs it
//   ("Import Text File" in automatic mode, every parent found or made by name), timed, its
//   peak taken; then checked and saved;
// - "open" N saved: the saved database opened and every animal read once, as a pass over
//   the records reads them; its resident size then.
void ImportRound(const std::string& round, const std::vector<std::string>& args, ChildFigures& f)
{
    Prepare();
    const int animals = args.empty() ? 0 : std::atoi(args[0].c_str());
    const int shape = args.size() > 1 ? std::atoi(args[1].c_str()) : kBreederFile;
    if (round == "floor" && args.size() == 2) {
        f.cpu = AddThroughStore(animals, shape);
        return;
    }
    if (round == "import" && args.size() == 4) {
        auto doc = NewDatabase();
        CRecordRegister& reg = doc->GetMainRegister(kRegAnimal);
        CImportLayout layout;
        layout.m_nQuoteKind = CImportLayout::kQuoteDouble;
        // The second column is the registration number (40) or the sex (17).
        for (const char* field : {"+;15;0;1;1;0,,", shape == kPedigreeFile ? "+;17;0;1;1;F:M" : "+;40;0;1;1;0,,",
                                  "+;30;0;1;1;A:dd/mm/yyyy", "+;27;15;1;1;0,,", "+;28;15;1;1;0,,"})
            layout.m_importFields.Add(field);
        CRegisterItemLists::Of(reg)
            .GetList(CRegisterItemLists::ImportLayouts)
            .SetAt("Bench", layout.GetSettingsString(), layout.m_nPicture);
        CTextImportDlg importer(doc.get(), IDD_IMPORT_TEXT, kRegAnimal, nullptr);
        importer.m_options.m_strLayoutName = "Bench";
        importer.m_options.m_strFileName = args[2].c_str();
        importer.m_bModeless = TRUE;
        importer.m_bShowSummary = 0;
        importer.m_bWarnAddAll = 0;
        importer.Create(IDD_IMPORT_TEXT, nullptr);
        CStopwatch watch;
        importer.RunImport();
        f.cpu = watch.Cpu();
        f.wall = watch.Wall();
        f.timedPeakMb = PeakResidentMegabytes();
        importer.DestroyWindow();
        if (importer.m_nLastRunResult != 1) {
            f.error = "the import did not complete";
            return;
        }
        f.error = CheckImported(reg, animals, shape);
        if (f.error.empty() && !doc->OnSaveDocument(args[3].c_str()))
            f.error = "the imported database was not saved";
        return;
    }
    if (round == "open" && args.size() == 2) {
        OpenAndReadEveryAnimal(args[1], long(animals), f);
        return;
    }
    f.error = "no round " + round;
}

// How many times each of the import, sqlite3 and the floor is timed at a size: at 100,000,
// where a round takes seconds, more rounds steady the medians (single rounds' ratios to
// sqlite3 ran from 1.2 to 3.1 on the shared machine).
constexpr int kRepeats = 5;
constexpr int kRepeatsAtHundredThousand = 9;
// The import within this many times the store's floor, held at the million only (see the
// top of this file).
constexpr double kFloorGoal = 1.5;
// How many times the 100,000 file is imported just before, and again just after, each
// import of the million, for the growth.
constexpr int kBesideEachSide = 5;

// What the 100,000 benchmark measured, printed beside the growth to 1,000,000.
// What the 100,000 benchmark of each shape measured, printed beside its growth to 1,000,000.
double g_hundredThousandCpu[2] = {0, 0};

// The import of a file of that many animals against sqlite3, the store's floor and the
// opened database, each round in a fresh program.
void ImportAgainstBaselines(benchmark::State& state)
{
    const int animals = int(state.range(0));
    const int shape = int(state.range(1));
    Prepare();
    if (!Folder().IsMade()) {
        state.SkipWithError("no private folder");
        return;
    }
    if (!fs::exists(ExportFile()) && !Export(state))
        return;
    // The heading as the export writes it, and the lines the generator writes checked
    // against the export's own file.
    const std::string exported = ReadText(ExportFile());
    if (const std::string error = CheckExported(exported); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string heading = exported.substr(0, exported.find("\r\n") + 2);
    const auto fileText = [&](int count) {
        return shape == kPedigreeFile ? PedigreeText(count) : ImportText(heading, count);
    };
    const std::string shapeKey = shape == kPedigreeFile ? "pedigree-" : "";
    const std::string shapeArg = std::to_string(shape);
    const fs::path csv = Folder().Path() / ("import-" + shapeKey + std::to_string(animals) + ".csv");
    if (!WriteText(csv, fileText(animals))) {
        state.SkipWithError("the import file was not written");
        return;
    }
    const fs::path saved = Folder().Path() / ("imported-" + shapeKey + std::to_string(animals) + ".vdb");
    const std::string count = std::to_string(animals);
    // At the million, the 100,000 file is imported beside each round, for the growth.
    const bool beside = animals == 10 * kAnimals;
    const fs::path besideCsv = Folder().Path() / ("import-beside-" + shapeKey + std::to_string(kAnimals) + ".csv");
    const fs::path besideSaved = Folder().Path() / ("imported-beside-" + shapeKey + std::to_string(kAnimals) + ".vdb");
    if (beside && !WriteText(besideCsv, fileText(kAnimals))) {
        state.SkipWithError("the import file of 100,000 was not written");
        return;
    }
    double besideCpu = 0;
    // Each of the three is timed repeats times, one after the other in turn: a shared
    // machine slows whichever runs beside a busy neighbour, and a single run of each set
    // the ratio by the luck of the moment. Each round's figures are kept for the rounds'
    // ratios. The memory compared is the largest peak of the imports; every import is
    // checked.
    double sqliteCpu = 0, sqliteWall = 0;
    std::vector<double> importRounds, sqliteRounds, floorRounds, importGrowths, sqliteGrowths;
    ChildFigures floor, import, opened;
    const int repeats = beside ? kRepeats : kRepeatsAtHundredThousand;
    for (auto _ : state) {
        for (int repeat = 0; repeat < repeats; ++repeat) {
            double cpu = 0, wall = 0;
            if (const std::string error = SqliteImport(csv, animals, shape, cpu, wall); !error.empty()) {
                state.SkipWithError(error.c_str());
                return;
            }
            // At the million, the 100,000 file is imported kBesideEachSide times just before
            // the million's import and as many times just after it, and the round's growth
            // is the million against the mean of them: a single import of a second was
            // slowed or sped by a quarter from one run to the next on the shared machine,
            // more than the million's ten seconds are, and ten of them together spend as
            // long on the machine as the million does, in the seconds around it.
            // Each import of the 100,000 is followed by sqlite3's load of the same file: the
            // growth of sqlite3's time, timed the same way in the same seconds, is what the
            // machine makes of ten times the work for a program that reaches the animals'
            // names across the whole herd.
            std::vector<double> besideCpus, sqliteBesideCpus;
            std::string besideError;
            auto importBeside = [&]() {
                ChildFigures run;
                double sqliteBeside = 0, sqliteBesideWall = 0;
                if (!RunChildRound(Folder().Path(), "import",
                                   {std::to_string(kAnimals), shapeArg, besideCsv.string(), besideSaved.string()},
                                   run)) {
                    besideError = "the import of 100,000 beside the million: " + run.error;
                    return false;
                }
                if (const std::string error = SqliteImport(besideCsv, kAnimals, shape, sqliteBeside, sqliteBesideWall);
                    !error.empty()) {
                    besideError = "beside the million, at 100,000: " + error;
                    return false;
                }
                besideCpus.push_back(run.cpu);
                sqliteBesideCpus.push_back(sqliteBeside);
                return true;
            };
            ChildFigures floorRun, importRun;
            auto importBesideEachSide = [&]() {
                for (int k = 0; k < kBesideEachSide; ++k)
                    if (!importBeside())
                        return false;
                return true;
            };
            if (!RunChildRound(Folder().Path(), "floor", {count, shapeArg}, floorRun) ||
                (beside && !importBesideEachSide()) ||
                !RunChildRound(Folder().Path(), "import", {count, shapeArg, csv.string(), saved.string()}, importRun) ||
                (beside && !importBesideEachSide())) {
                const std::string error = floorRun.error + importRun.error + besideError;
                state.SkipWithError(error.c_str());
                return;
            }
            double besideMean = 0, sqliteBesideMean = 0;
            if (beside) {
                auto mean = [](const std::vector<double>& v) {
                    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
                };
                besideMean = mean(besideCpus);
                sqliteBesideMean = mean(sqliteBesideCpus);
                const double least = *std::min_element(besideCpus.begin(), besideCpus.end());
                if (repeat == 0 || least < besideCpu)
                    besideCpu = least;
                importGrowths.push_back(importRun.cpu / besideMean);
                sqliteGrowths.push_back(cpu / sqliteBesideMean);
            }
            importRounds.push_back(importRun.cpu);
            sqliteRounds.push_back(cpu);
            floorRounds.push_back(floorRun.cpu);
            std::fprintf(stderr,
                         "  %d animals (%s), run %d of %d: import %.2f s, sqlite3 .import %.2f s, floor %.2f s, "
                         "peak %.0f MB",
                         animals, ShapeName(shape), repeat + 1, repeats, importRun.cpu, cpu, floorRun.cpu,
                         importRun.timedPeakMb);
            if (beside)
                std::fprintf(stderr,
                             "; 100,000 imported %zu times beside it: %.2f s to %.2f s, mean %.2f s (x%.2f); "
                             "sqlite3 at 100,000 a mean %.3f s (x%.2f)",
                             besideCpus.size(), *std::min_element(besideCpus.begin(), besideCpus.end()),
                             *std::max_element(besideCpus.begin(), besideCpus.end()), besideMean, importGrowths.back(),
                             sqliteBesideMean, sqliteGrowths.back());
            std::fprintf(stderr, "\n");
            if (repeat == 0 || cpu < sqliteCpu) {
                sqliteCpu = cpu;
                sqliteWall = wall;
            }
            if (repeat == 0 || floorRun.cpu < floor.cpu)
                floor = floorRun;
            const double peak = std::max(import.timedPeakMb, importRun.timedPeakMb);
            if (repeat == 0 || importRun.cpu < import.cpu)
                import = importRun;
            import.timedPeakMb = peak;
        }
        if (!RunChildRound(Folder().Path(), "open", {count, saved.string()}, opened)) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        state.SetIterationTime(import.wall);
    }
    std::error_code ec;
    fs::remove(csv, ec);
    fs::remove(saved, ec);
    fs::remove(besideCsv, ec);
    fs::remove(besideSaved, ec);
    // Each round's import against the other runs of the same round.
    const double toSqlite = MedianOfRoundRatios(importRounds, sqliteRounds);
    const double toFloor = MedianOfRoundRatios(importRounds, floorRounds);
    const double memory = import.timedPeakMb / opened.residentMb;
    state.counters["records"] = animals;
    state.counters["import_cpu_s"] = import.cpu;
    state.counters["import_wall_s"] = import.wall;
    state.counters["sqlite_cpu_s"] = sqliteCpu;
    state.counters["sqlite_wall_s"] = sqliteWall;
    state.counters["x_sqlite"] = toSqlite;
    state.counters["floor_cpu_s"] = floor.cpu;
    state.counters["x_floor"] = toFloor;
    state.counters["peak_MB"] = import.timedPeakMb;
    state.counters["opened_MB"] = opened.residentMb;
    state.counters["x_opened"] = memory;
    // Every figure is printed, met or not: a failed run shows no counters.
    char floorGoalText[40] = "not held at this size";
    if (beside)
        std::snprintf(floorGoalText, sizeof floorGoalText, "goal %.1fx", kFloorGoal);
    std::fprintf(stderr,
                 "text import of %d animals (%s): least %.2f s processor (%.2f s wall); sqlite3's .import alone least "
                 "%.2f s (rounds' ratio "
                 "%.2fx, least to least %.2fx); the store's floor least %.2f s (rounds' ratio %.2fx, least to least "
                 "%.2fx; %s); peak %.0f MB, opened %.0f MB (%.2fx)\n",
                 animals, ShapeName(shape), import.cpu, import.wall, sqliteCpu, toSqlite, import.cpu / sqliteCpu,
                 floor.cpu, toFloor, import.cpu / floor.cpu, floorGoalText, import.timedPeakMb, opened.residentMb,
                 memory);
    std::string missed;
    char line[320];
    if (toSqlite > 2.5) {
        std::snprintf(line, sizeof line,
                      "the import of the %s took %.2fx the time of sqlite3's .import, the median of its rounds (least "
                      "%.2f s against %.2f s; goal 2.5x); ",
                      ShapeName(shape), toSqlite, import.cpu, sqliteCpu);
        missed += line;
    }
    if (beside && toFloor > kFloorGoal) {
        std::snprintf(line, sizeof line,
                      "the import took %.2fx the store's floor, the median of its rounds (least %.2f s; goal %.1fx); ",
                      toFloor, floor.cpu, kFloorGoal);
        missed += line;
    }
    if (memory > 2) {
        std::snprintf(line, sizeof line,
                      "the import's program peaked at %.0f MB, %.2fx the opened database's %.0f MB (goal 2x); ",
                      import.timedPeakMb, memory, opened.residentMb);
        missed += line;
    }
    if (animals == kAnimals) {
        g_hundredThousandCpu[shape] = import.cpu;
    } else if (beside) {
        // The import's growth against sqlite3's, round by round: the same two files, each
        // size of each timed in the same seconds.
        const double growth = Median(importGrowths), sqliteGrowth = Median(sqliteGrowths);
        const double relative = MedianOfRoundRatios(importGrowths, sqliteGrowths);
        state.counters["growth_x10"] = growth;
        state.counters["sqlite_growth_x10"] = sqliteGrowth;
        state.counters["growth_to_sqlite"] = relative;
        state.counters["beside_cpu_s"] = besideCpu;
        std::fprintf(stderr,
                     "text import growth from 100,000 to 1,000,000 animals (%s), timed in turn: x%.2f, the median of "
                     "the rounds (least %.2f s to least %.2f s, x%.2f; the 100,000 benchmark's own least %.2f s); "
                     "sqlite3 .import's growth on the same files x%.2f; the import's growth against .import's, the "
                     "median of the rounds: %.3fx (goal 1.05x)\n",
                     ShapeName(shape), growth, besideCpu, import.cpu, besideCpu > 0 ? import.cpu / besideCpu : 0.0,
                     g_hundredThousandCpu[shape], sqliteGrowth, relative);
        if (relative > 1.05) {
            std::snprintf(line, sizeof line,
                          "ten times the animals of the %s took the import %.2f times as long and sqlite3's .import "
                          "%.2f times, so the import grew %.3f times as fast, the median of the rounds (goal 1.05); ",
                          ShapeName(shape), growth, sqliteGrowth, relative);
            missed += line;
        }
    }
    if (!missed.empty())
        state.SkipWithError(missed.c_str());
}

} // namespace

VELLORY_CHILD_ROUNDS(&ImportRound)

BENCHMARK(FormatInMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExportToFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SplitLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each shape of file, 100,000 animals first; the million times its own 100,000 rounds beside
// it for the growth.
BENCHMARK(ImportAgainstBaselines)
    ->Args({kAnimals, kBreederFile})
    ->Args({10 * kAnimals, kBreederFile})
    ->Args({kAnimals, kPedigreeFile})
    ->Args({10 * kAnimals, kPedigreeFile})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();
