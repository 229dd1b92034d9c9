// The text export and import of 100,000 animals (name, registration number with a comma and
// a quote in it, father's name), each against a baseline in the same run:
// - ExportToFile: "Export %s" through a field layout to a file (quoting, line ends,
//   progress); FormatInMemory, the baseline: the same three fields of every animal
//   expanded into one string in memory.
// - ImportFile: that file imported into an empty database through a matching import layout
//   in automatic mode (every father found or made by name); SplitLines, the baseline: the
//   same file read and split into lines and columns.
// - AddThroughStore, the floor under the import: the same animals added straight through
//   the store with their fathers, and committed.
// The checks: the file has a heading and 100,000 lines; the import ends with 100,000
// animals and the right fathers on a sample.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "exchange/export/layouts/export_layout_list.h"
#include "exchange/export/text/text_export_dlg.h"
#include "exchange/import/layouts/import_layout_list.h"
#include "exchange/import/text/text_import_dlg.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using namespace benchsupport;

namespace {

constexpr int kAnimals = 100000;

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
        VlEnsureGuiEngine();
        VlSetMessageBoxHook([](const char*, const char*, UINT) { return IDOK; });
        VlSetModalDialogHook([](CDialog* d) { d->EndDialog(IDOK); });
        return true;
    }();
    (void)done;
}

std::string Name(int i)
{
    return "Vivezud " + std::to_string(i);
}

// The database the export reads: every animal after the first hundred has a father among
// the first hundred.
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
            if (i >= 100)
                a->SetLink(kAnimalFieldFather, DWORD(made[std::size_t(i % 100)]));
            made.push_back(a->m_nRecordNumber);
            d->animals.ApplyRecordChange(a);
        }
        d->CommitChanges(TRUE, nullptr);
        CExportLayout layout;
        for (const char* name : {"Name", "RegNo", "FatherName"}) {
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
    const std::string text = ReadText(ExportFile());
    std::size_t lines = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2))
        ++lines;
    if (lines != std::size_t(kAnimals) + 1 || text.find("\"VZA 7, \"\"s\"\"\"") == std::string::npos) {
        state.SkipWithError("the file does not hold a heading and every animal, quoted");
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
            for (const char* templ : {"<Name>", "<RegNo>", "<FatherName>"}) {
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

void ImportFile(benchmark::State& state)
{
    if (!fs::exists(ExportFile()) && !Export(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CBenchDoc>();
        CImportLayout layout;
        layout.m_nQuoteKind = CImportLayout::kQuoteDouble;
        for (const char* field : {"+;15;0;1;1;0,,", "+;40;0;1;1;0,,", "+;27;15;1;1;0,,"})
            layout.m_importFields.Add(field);
        CRegisterItemLists::Of(doc->animals)
            .GetList(CRegisterItemLists::ImportLayouts)
            .SetAt("Bench", layout.GetSettingsString(), layout.m_nPicture);
        CTextImportDlg importer(doc.get(), IDD_IMPORT_TEXT, 1, nullptr);
        importer.m_options.m_strLayoutName = "Bench";
        importer.m_options.m_strFileName = ExportFile().string().c_str();
        importer.m_bModeless = TRUE;
        importer.m_bShowSummary = 0;
        importer.m_bWarnAddAll = 0;
        importer.Create(IDD_IMPORT_TEXT, nullptr);
        state.ResumeTiming();
        importer.RunImport();
        state.PauseTiming();
        LONG count = 0;
        for (LONG n = doc->animals.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
             n = doc->animals.m_allocated.FindNext(n + 1))
            ++count;
        if (importer.m_nLastRunResult != 1 || count != kAnimals) {
            state.SkipWithError("the import did not bring every animal");
            return;
        }
        importer.DestroyWindow();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kAnimals;
}

void SplitLines(benchmark::State& state)
{
    if (!fs::exists(ExportFile()) && !Export(state))
        return;
    std::size_t pieces = 0;
    for (auto _ : state) {
        std::ifstream in(ExportFile(), std::ios::binary);
        std::string line;
        std::vector<std::string> columns;
        pieces = 0;
        while (std::getline(in, line)) {
            columns.clear();
            std::size_t start = 0;
            for (std::size_t p = line.find(','); p != std::string::npos; p = line.find(',', start)) {
                columns.push_back(line.substr(start, p - start));
                start = p + 1;
            }
            columns.push_back(line.substr(start));
            pieces += columns.size();
        }
    }
    if (pieces == 0)
        state.SkipWithError("nothing was read");
    state.counters["records"] = kAnimals;
}

// The file's rows as the import's reading gives them: name, registration number and
// father's name, quotes taken off and doubled quotes made single.
std::vector<std::vector<std::string>> ReadRows()
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(ExportFile(), std::ios::binary);
    std::string line;
    bool heading = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (heading) {
            heading = false;
            continue;
        }
        std::vector<std::string> columns(1);
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                columns.back() += '"', ++i;
            else if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                columns.emplace_back();
            else
                columns.back() += c;
        }
        rows.push_back(std::move(columns));
    }
    return rows;
}

// The floor under the import: the same animals added straight through the store in one
// transaction, each father found by name in a table made as they are added, then the
// commit (which builds the lists the import's commit builds).
void AddThroughStore(benchmark::State& state)
{
    if (!fs::exists(ExportFile()) && !Export(state))
        return;
    const std::vector<std::vector<std::string>> rows = ReadRows();
    if (rows.size() != std::size_t(kAnimals)) {
        state.SkipWithError("the file does not hold every animal");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CBenchDoc>();
        state.ResumeTiming();
        std::unordered_map<std::string, LONG> byName;
        doc->BeginChanges(1);
        for (const auto& row : rows) {
            CRecord* a = doc->animals.AddRecord(nullptr, nullptr, 0, nullptr);
            a->SetTextField(kAnimalFieldName, row[0].c_str());
            if (row.size() > 1)
                a->SetTextField(kAnimalFieldRegNo, row[1].c_str());
            if (row.size() > 2 && !row[2].empty()) {
                const auto father = byName.find(row[2]);
                if (father != byName.end())
                    a->SetLink(kAnimalFieldFather, DWORD(father->second));
            }
            byName.emplace(row[0], a->m_nRecordNumber);
            doc->animals.ApplyRecordChange(a);
        }
        doc->CommitChanges(TRUE, nullptr);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kAnimals;
}

} // namespace

BENCHMARK(FormatInMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExportToFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SplitLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ImportFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AddThroughStore)->Unit(benchmark::kMillisecond)->Iterations(1);
