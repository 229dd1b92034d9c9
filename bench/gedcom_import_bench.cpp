// "Import GEDCOM" of 1,000,000 individuals into an empty database, as a user runs it: the
// file read, every individual imported as an animal with its name, sex, and the father and
// mother its family names, found by name among the animals already imported, and the
// report of what was read put up at the end. The individuals are those of the benchmark
// pedigree widened to a million (pedgen.py 1000000 30 7, see bench_support.h), each with a
// NAME, SEX, BIRT with its DATE and FAMC; one family (HUSB, WIFE, CHIL) per pair of parents.
// Against, in the same run:
// - a plain Python parse of the same file (python3 reading its lines, splitting each into
//   level, tag and value, and collecting the individuals and families), timed by itself
//   from opening the file to its last line: goal, the import within 1.5 times its
//   processor time. What it collected is written out after its timing (each individual's
//   name, sex, father's and mother's name) for the check;
// - the memory: the peak of the program that imports (a fresh one, with an empty
//   database), against the program that has the saved database open and has read every
//   animal once: goal, within twice.
// The same goals hold for the same individuals listed each before its parents, as many
// files list them (every parent's link is then left until the end of the import's pass):
// imported in a fresh program too, against the Python parse of that file, and checked the
// same way.
// Three rounds are run, each parsing a file in Python and importing it just after, for
// either order in turn; the goals hold the median of the rounds' ratios, and the memory the
// largest peak of each order.
// Beside them, to tell where the import's time and memory go: the reader alone, both of
// its passes over the file with every individual delivered (and checked against the
// Python parse), in a fresh program of its own.
// The check: every animal the Python parse lists is in the database once, with its sex,
// father and mother; the report counts them all as imported. A goal missed fails the run
// with both figures. VELLORY_GEDCOM_BENCH_COUNT sets a smaller count (the goals are checked
// at 1,000,000 only).
#include "animals/animal_record.h"
#include "bench/animal_names.h"
#include "bench/bench_support.h"
#include "bench/child_round.h"
#include "bench/opened_database_round.h"
#include "bench/unattended.h"
#include "core/files/text_files.h"
#include "exchange/import/gedcom/gedcom_import_dlg.h"
#include "exchange/import/gedcom/gedcom_reader.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "shell/main_database_doc.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kGoalCount = 1000000;
constexpr uint32_t kGenerations = 30;
constexpr int kRounds = 3;
constexpr LONG kNone = 0x100000;

uint32_t IndividualCount()
{
    static const uint32_t count =
        benchsupport::CountFromEnvironment("VELLORY_GEDCOM_BENCH_COUNT", 1000, kGoalCount, kGoalCount);
    return count;
}

void InstallOnce()
{
    static const bool done = [] {
        InstallAnimalAndContactKinds();
        // The report is put up, then closed as a user closes it.
        InstallUnattendedAnswers();
        // The program's own folder of temporary files, made at start-up as the program
        // makes it: a large transaction's packed records and the lists that wait while
        // others are sorted go there.
        if (TempFilesFolder().IsEmpty()) {
            GetTempFilesFolder();
            std::atexit(FreeTempFileTable);
        }
        return true;
    }();
    (void)done;
}

// The pedigree as a GEDCOM file: the individuals, then one family per pair of parents. With
// childrenFirst the individuals come in the reverse order, each child before its parents (as
// many files list them), so that the import leaves every parent's link until the end of
// its pass.
std::string GedcomText(const std::vector<PedigreeRow>& rows, bool childrenFirst)
{
    std::string text = "0 HEAD\n1 SOUR VELLORY_BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
    text.reserve(rows.size() * 150);
    std::unordered_map<uint64_t, uint32_t> families;
    std::vector<uint64_t> familyParents;
    std::vector<std::vector<uint32_t>> children;
    const uint32_t perGeneration = std::max<uint32_t>(2, uint32_t(rows.size()) / kGenerations);
    char line[160];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::size_t i = childrenFirst ? rows.size() - 1 - k : k;
        const PedigreeRow& r = rows[i];
        const unsigned year = 1990 + std::min<unsigned>(kGenerations - 1, unsigned(i / perGeneration));
        int n =
            std::snprintf(line, sizeof line, "0 @I%u@ INDI\n1 NAME Vivezud /%s/\n1 SEX %c\n1 BIRT\n2 DATE %u APR %u\n",
                          unsigned(r.id), AnimalName(r.id).c_str(), r.sex, unsigned(1 + i % 28), year);
        text.append(line, std::size_t(n));
        if (r.sire || r.dam) {
            const uint64_t key = (uint64_t(r.sire) << 32) | r.dam;
            auto [at, added] = families.emplace(key, uint32_t(familyParents.size() + 1));
            if (added) {
                familyParents.push_back(key);
                children.emplace_back();
            }
            children[at->second - 1].push_back(r.id);
            n = std::snprintf(line, sizeof line, "1 FAMC @F%u@\n", unsigned(at->second));
            text.append(line, std::size_t(n));
        }
    }
    for (std::size_t f = 0; f < familyParents.size(); ++f) {
        int n = std::snprintf(line, sizeof line, "0 @F%u@ FAM\n", unsigned(f + 1));
        text.append(line, std::size_t(n));
        const uint32_t sire = uint32_t(familyParents[f] >> 32), dam = uint32_t(familyParents[f]);
        if (sire) {
            n = std::snprintf(line, sizeof line, "1 HUSB @I%u@\n", unsigned(sire));
            text.append(line, std::size_t(n));
        }
        if (dam) {
            n = std::snprintf(line, sizeof line, "1 WIFE @I%u@\n", unsigned(dam));
            text.append(line, std::size_t(n));
        }
        for (uint32_t child : children[f]) {
            n = std::snprintf(line, sizeof line, "1 CHIL @I%u@\n", unsigned(child));
            text.append(line, std::size_t(n));
        }
    }
    text += "0 TRLR\n";
    return text;
}

// The Python parse, a plain one: the file's lines read, each split into level, tag and
// value, and the individuals (name, sex) and families (husband, wife, children) collected,
// no tree of records built. It times itself (processor seconds, from before the file is
// opened to the last line collected) and prints that; then, outside that time, it writes
// every individual as "name|sex|father's name|mother's name" from the families that name it
// as a child, for the check of the import.
constexpr const char* kPythonParse = R"(import sys, time
def parse(path):
    individuals = []
    families = []
    current = None
    family = False
    with open(path, encoding='utf-8') as f:
        for line in f:
            parts = line.rstrip('\r\n').split(' ', 2)
            if len(parts) < 2 or not parts[0].isdigit():
                continue
            level = int(parts[0])
            tag = parts[1]
            value = parts[2] if len(parts) > 2 else ''
            if level == 0:
                if tag == 'TRLR':
                    break
                current = None
                if value == 'INDI':
                    current = [tag, '', '']
                    individuals.append(current)
                    family = False
                elif value == 'FAM':
                    current = [tag, '', '', []]
                    families.append(current)
                    family = True
            elif level == 1 and current is not None:
                if family:
                    if tag == 'HUSB':
                        current[1] = value
                    elif tag == 'WIFE':
                        current[2] = value
                    elif tag == 'CHIL':
                        current[3].append(value)
                elif tag == 'NAME':
                    if not current[1]:
                        current[1] = value
                elif tag == 'SEX':
                    current[2] = value
    return individuals, families
def main(path, out_path):
    start = time.process_time()
    individuals, families = parse(path)
    print('%.6f' % (time.process_time() - start))
    fathers = {}
    mothers = {}
    for ident, husband, wife, children in families:
        for child in children:
            if husband:
                fathers[child] = husband
            if wife:
                mothers[child] = wife
    names = {ident: name.replace('/', '').strip() for ident, name, _ in individuals}
    with open(out_path, 'w', encoding='utf-8') as out:
        for ident, name, sex in individuals:
            out.write(names[ident] + '|' + sex + '|' + names.get(fathers.get(ident), '') + '|' +
                      names.get(mothers.get(ident), '') + '\n')
main(sys.argv[1], sys.argv[2])
)";

struct Expected {
    char sex = 0;
    std::string father, mother;
    bool operator==(const Expected&) const = default;
};

// The Python parse's lines by name; empty with the reason when one does not read.
std::unordered_map<std::string, Expected> ReadParse(const std::string& text, std::string& error)
{
    std::unordered_map<std::string, Expected> byName;
    byName.reserve(text.size() / 30);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t a = line.find('|'), b = line.find('|', a + 1), c = line.find('|', b + 1);
        if (c == std::string::npos || b != a + 2) {
            error = "the Python parse wrote an unreadable line: " + line;
            return {};
        }
        Expected e{line[a + 1], line.substr(b + 1, c - b - 1), line.substr(c + 1)};
        if (!byName.emplace(line.substr(0, a), e).second) {
            error = "the Python parse lists " + line.substr(0, a) + " twice";
            return {};
        }
    }
    return byName;
}

// Every animal of the database once, with the sex, father and mother of the parse.
std::string CheckImported(CRecordRegister& reg, const std::unordered_map<std::string, Expected>& expected)
{
    std::unordered_map<LONG, std::string> nameOf;
    nameOf.reserve(expected.size());
    for (LONG n = reg.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount; n = reg.m_allocated.FindNext(n + 1)) {
        CRecord* r = reg.GetRecord(n);
        nameOf.emplace(n, r ? r->GetTextOr(kAnimalFieldName, "").GetString() : "");
        if (nameOf.size() % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    if (nameOf.size() != expected.size())
        return "the database holds " + std::to_string(nameOf.size()) + " animals, the file " +
            std::to_string(expected.size());
    auto linked = [&](CRecord* r, int field) {
        const LONG n = r->GetIntOr(field, kNone);
        const auto found = nameOf.find(n);
        return n == kNone ? std::string() : found == nameOf.end() ? std::string("?") : found->second;
    };
    std::size_t seen = 0;
    for (const auto& [n, name] : nameOf) {
        const auto want = expected.find(name);
        if (want == expected.end())
            return "the database holds " + name + ", which the file does not";
        CRecord* r = reg.GetRecord(n);
        const LONG sex = r->GetIntOr(kAnimalFieldSex, -1);
        if (sex != (want->second.sex == 'M' ? 1 : 0) || linked(r, kAnimalFieldFather) != want->second.father ||
            linked(r, kAnimalFieldMother) != want->second.mother)
            return name + " does not have the sex, father and mother the file gives it";
        if (++seen % 100 == 0)
            reg.TrimLoadedRecords(FALSE);
    }
    return {};
}

// The rounds run in a fresh program each (bench/child_round.h):
// - "import" N file parsed saved: the file imported as a user runs it (Import GEDCOM's
//   "Import" in automatic mode, the report put up at the end), timed, its peak taken;
//   then every animal checked against the Python parse, and the database saved;
// - "read" N file parsed: the reader alone, both passes, timed, its peak taken; then every
//   individual it delivered checked against the Python parse;
// - "open" N saved: the saved database opened and every animal read once, as a pass over
//   the records reads them; its resident size then.
void GedcomRound(const std::string& round, const std::vector<std::string>& args, ChildFigures& f)
{
    InstallOnce();
    const uint32_t count = args.empty() ? 0 : uint32_t(std::strtoul(args[0].c_str(), nullptr, 10));
    if (round == "import" && args.size() == 4) {
        auto doc = std::make_unique<CMainDatabaseDoc>();
        doc->CreateStandardIndexes();
        CImportGedcomDlg dialog(doc.get(), nullptr);
        dialog.m_options.m_strFileName = args[1].c_str();
        dialog.m_bModeless = TRUE;
        dialog.m_bShowSummary = 0;
        if (!dialog.Create(IDD_IMPORT_GEDCOM, nullptr)) {
            f.error = "the import dialog did not open";
            return;
        }
        CStopwatch watch;
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        f.cpu = watch.Cpu();
        f.wall = watch.Wall();
        f.timedPeakMb = PeakResidentMegabytes();
        const int result = dialog.m_nLastRunResult;
        const bool counted =
            dialog.m_strReport.Find(("Individuals imported: " + std::to_string(count) + " ").c_str()) >= 0;
        dialog.DestroyWindow();
        if (result != 1 || !counted) {
            f.error = "the import did not complete with every individual in its report";
            return;
        }
        const std::unordered_map<std::string, Expected> expected = ReadParse(ReadText(args[2]), f.error);
        if (!f.error.empty())
            return;
        f.error = CheckImported(doc->GetMainRegister(kRegAnimal), expected);
        if (f.error.empty() && !doc->OnSaveDocument(args[3].c_str()))
            f.error = "the imported database was not saved";
        return;
    }
    if (round == "read" && args.size() == 3) {
        // Each individual is compared, as it is delivered, with the Python parse's line of
        // the same place (both are in file order), so that nothing read is held.
        std::ifstream parse(args[2], std::ios::binary);
        std::string want;
        std::size_t delivered = 0;
        CStopwatch watch;
        {
            CGedcomReader reader;
            const CString error = reader.Open(args[1].c_str());
            if (!error.IsEmpty()) {
                f.error = "the reader did not open the file: " + std::string(error.GetString());
                return;
            }
            GedcomIndividual person;
            std::string got;
            while (reader.NextIndividual(person)) {
                got.assign(person.name.GetString());
                got += '|';
                if (person.sex)
                    got += person.sex;
                got += '|';
                got += person.fatherName.GetString();
                got += '|';
                got += person.motherName.GetString();
                if (!person.skipReason.IsEmpty() || !std::getline(parse, want) || got != want) {
                    f.error = "the reader gave " + got + " where the Python parse gave " + want + " " +
                        person.skipReason.GetString();
                    return;
                }
                ++delivered;
            }
        }
        f.cpu = watch.Cpu();
        f.wall = watch.Wall();
        f.timedPeakMb = PeakResidentMegabytes();
        if (delivered != count || std::getline(parse, want))
            f.error = "the reader delivered " + std::to_string(delivered) + " individuals, fewer than the Python parse";
        return;
    }
    if (round == "open" && args.size() == 2) {
        OpenAndReadEveryAnimal(args[1], long(count), f);
        return;
    }
    f.error = "no round " + round;
}

void BM_GedcomImportAgainstPythonParse(benchmark::State& state)
{
    InstallOnce();
    CPrivateFolder folder("gedcom-import");
    if (!folder.IsMade()) {
        state.SkipWithError("no private folder");
        return;
    }
    const uint32_t count = IndividualCount();
    const fs::path ged = folder.Path() / "vivezuds.ged";
    const fs::path script = folder.Path() / "parse.py";
    const fs::path parsed = folder.Path() / "parsed.txt";
    const fs::path saved = folder.Path() / "imported.vdb";
    const fs::path reversed = folder.Path() / "vivezuds-children-first.ged";
    const fs::path savedReversed = folder.Path() / "imported-children-first.vdb";
    {
        const std::vector<PedigreeRow> rows = GeneratePedigree(count, kGenerations, 7);
        if (!WriteText(ged, GedcomText(rows, false)) || !WriteText(reversed, GedcomText(rows, true)) ||
            !WriteText(script, kPythonParse)) {
            state.SkipWithError("the GEDCOM file was not written");
            return;
        }
    }
    const fs::path parsedReversed = folder.Path() / "parsed-children-first.txt";
    double pythonCpu = 0, pythonWall = 0, reversedPythonCpu = 0, reversedPythonWall = 0;
    ChildFigures import, opened, reading, childrenFirst;
    const std::string number = std::to_string(count);
    // The Python parse of a file: the processor seconds it timed itself, its whole run's
    // wall seconds beside; what it collected is written for the check, after its timing.
    const auto pythonParse = [&](const fs::path& file, const fs::path& out, double& cpu, double& wall) {
        std::string error;
        double processCpu = 0;
        const fs::path printed = folder.Path() / "python.out";
        if (!RunProgram({"python3", script.string(), file.string(), out.string()}, printed, processCpu, wall, error)) {
            state.SkipWithError(("the Python parse did not run: " + error).c_str());
            return false;
        }
        const std::string text = ReadText(printed);
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cpu);
        if (ec != std::errc() || cpu <= 0 || cpu > processCpu) {
            state.SkipWithError(("the Python parse printed no time of its own: " + text).c_str());
            return false;
        }
        return true;
    };
    // Each round parses a file in Python and imports it just after, for either order in
    // turn: the goals hold the median of the rounds' ratios, each import against the parse
    // beside it (one round each gave 1.3x to 2.3x from one run to the next, as the parse
    // alone took 7.4 to 12.3 s). The opened database and the reader alone are asked once.
    std::vector<double> importCpus, pythonCpus, reversedCpus, reversedPythonCpus;
    double importPeak = 0, reversedPeak = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            if (!pythonParse(ged, parsed, pythonCpu, pythonWall))
                return;
            if (!RunChildRound(folder.Path(), "import", {number, ged.string(), parsed.string(), saved.string()},
                               import)) {
                state.SkipWithError(import.error.c_str());
                return;
            }
            if (round == 0 &&
                (!RunChildRound(folder.Path(), "open", {number, saved.string()}, opened) ||
                 !RunChildRound(folder.Path(), "read", {number, ged.string(), parsed.string()}, reading))) {
                state.SkipWithError((opened.error + reading.error).c_str());
                return;
            }
            if (!pythonParse(reversed, parsedReversed, reversedPythonCpu, reversedPythonWall))
                return;
            // The parse of either order collects the same individuals and families.
            std::string unread;
            if (ReadParse(ReadText(parsed), unread) != ReadParse(ReadText(parsedReversed), unread) || !unread.empty()) {
                state.SkipWithError(("the Python parses of the two orders differ " + unread).c_str());
                return;
            }
            // The same individuals, parents, names and database: the parse by name holds.
            if (!RunChildRound(folder.Path(), "import",
                               {number, reversed.string(), parsed.string(), savedReversed.string()}, childrenFirst)) {
                state.SkipWithError(childrenFirst.error.c_str());
                return;
            }
            importCpus.push_back(import.cpu);
            pythonCpus.push_back(pythonCpu);
            reversedCpus.push_back(childrenFirst.cpu);
            reversedPythonCpus.push_back(reversedPythonCpu);
            importPeak = std::max(importPeak, import.timedPeakMb);
            reversedPeak = std::max(reversedPeak, childrenFirst.timedPeakMb);
            std::fprintf(stderr,
                         "round %d: parents first %.2f s, its Python parse %.2f s (%.2fx); children first %.2f s, "
                         "its Python parse %.2f s (%.2fx)\n",
                         round + 1, import.cpu, pythonCpu, import.cpu / pythonCpu, childrenFirst.cpu, reversedPythonCpu,
                         childrenFirst.cpu / reversedPythonCpu);
        }
        state.SetIterationTime(import.wall);
    }
    // The figures below are the rounds' medians; the memory is the largest peak of each order.
    import.cpu = Median(importCpus);
    pythonCpu = Median(pythonCpus);
    childrenFirst.cpu = Median(reversedCpus);
    reversedPythonCpu = Median(reversedPythonCpus);
    import.timedPeakMb = importPeak;
    childrenFirst.timedPeakMb = reversedPeak;
    const double toPython = MedianOfRoundRatios(importCpus, pythonCpus);
    const double memory = import.timedPeakMb / opened.residentMb;
    const double reversedToPython = MedianOfRoundRatios(reversedCpus, reversedPythonCpus);
    const double reversedMemory = childrenFirst.timedPeakMb / opened.residentMb;
    state.counters["individuals"] = count;
    state.counters["import_cpu_s"] = import.cpu;
    state.counters["import_wall_s"] = import.wall;
    state.counters["python_cpu_s"] = pythonCpu;
    state.counters["python_wall_s"] = pythonWall;
    state.counters["children_first_python_cpu_s"] = reversedPythonCpu;
    state.counters["children_first_x_python"] = reversedToPython;
    state.counters["x_python"] = toPython;
    state.counters["peak_MB"] = import.timedPeakMb;
    state.counters["opened_MB"] = opened.residentMb;
    state.counters["x_opened"] = memory;
    state.counters["children_first_cpu_s"] = childrenFirst.cpu;
    state.counters["children_first_peak_MB"] = childrenFirst.timedPeakMb;
    state.counters["children_first_x_opened"] = reversedMemory;
    state.counters["reader_cpu_s"] = reading.cpu;
    state.counters["reader_peak_MB"] = reading.timedPeakMb;
    std::fprintf(stderr,
                 "GEDCOM import of %u individuals: %.2f s processor (%.2f s wall); Python parse %.2f s (%.2fx); peak "
                 "%.0f MB, opened %.0f MB (%.2fx); the reader alone %.2f s (%.2fx the Python parse), peak %.0f MB "
                 "(%.2fx opened)\n",
                 unsigned(count), import.cpu, import.wall, pythonCpu, toPython, import.timedPeakMb, opened.residentMb,
                 memory, reading.cpu, reading.cpu / pythonCpu, reading.timedPeakMb,
                 reading.timedPeakMb / opened.residentMb);
    std::fprintf(stderr,
                 "The same individuals, each listed before its parents: %.2f s processor; the Python parse of that "
                 "file %.2f s (%.2fx); peak %.0f MB (%.2fx opened)\n",
                 childrenFirst.cpu, reversedPythonCpu, reversedToPython, childrenFirst.timedPeakMb, reversedMemory);
    if (count != kGoalCount)
        return;
    std::string missed;
    char line[200];
    if (toPython > 1.5) {
        std::snprintf(
            line, sizeof line,
            "the import took %.1f s, the Python parse %.1f s: the rounds' ratios have a median of %.2fx (goal 1.5x); ",
            import.cpu, pythonCpu, toPython);
        missed += line;
    }
    if (memory > 2) {
        std::snprintf(line, sizeof line,
                      "the import's program peaked at %.0f MB, %.2fx the opened database's %.0f MB (goal 2x; the "
                      "reader alone peaked at %.0f MB); ",
                      import.timedPeakMb, memory, opened.residentMb, reading.timedPeakMb);
        missed += line;
    }
    if (reversedToPython > 1.5) {
        std::snprintf(line, sizeof line,
                      "the import of the file listing children first took %.1f s, the Python parse %.1f s: the "
                      "rounds' ratios have a median of %.2fx (goal 1.5x); ",
                      childrenFirst.cpu, reversedPythonCpu, reversedToPython);
        missed += line;
    }
    if (reversedMemory > 2) {
        std::snprintf(line, sizeof line,
                      "the import of the file listing children first peaked at %.0f MB, %.2fx the opened "
                      "database's %.0f MB (goal 2x); ",
                      childrenFirst.timedPeakMb, reversedMemory, opened.residentMb);
        missed += line;
    }
    if (!missed.empty())
        state.SkipWithError(missed.c_str());
}

} // namespace

VELLORY_CHILD_ROUNDS(&GedcomRound)

BENCHMARK(BM_GedcomImportAgainstPythonParse)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
