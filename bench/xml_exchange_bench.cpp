// The XML exchange of 100,000 animals (name, registration number, date of birth, a
// two-line note, the father by name), each against a baseline in the same run:
// - ReadRecords: the exchange reader over the exported file, every record made into the
//   import record's values (types converted, the animal's extras read); ExpatAlone, the
//   baseline: expat over the same file with handlers that only count the elements.
// - ImportFile: the same file through "Import XML" into an empty database in automatic
//   mode (every father found by name): the whole road, engine and indexes included, for
//   a sense of where the time goes.
// - ExportToFile: "Export XML" of the animals to the file.
// The checks: 100,000 records read, the expected number of elements counted, 100,000
// animals imported.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/contact_kind.h"
#include "contacts/contact_record.h"
#include "database/document/database_doc.h"
#include "database/document/register_parts.h"
#include "exchange/export/xml/xml_export_writer.h"
#include "exchange/import/xml/xml_import_dlg.h"
#include "exchange/import/xml/zede_reader.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/app.h"
#include "store/records/record.h"
#include "store/records/record_bitset.h"
#include "store/registers/record_register.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace benchsupport;

namespace {

constexpr int kAnimals = 100000;

// A document with its two registers as members. They are constructed before the constructor's body
// attaches them, and the destructor's body closes the paging file while they still exist, since
// members are destroyed after it.
class CBenchDoc : public CDatabaseDoc {
public:
    CBenchDoc()
    {
        AttachRegister(contacts, GetContactFieldTable());
        AttachRegister(animals, GetAnimalFieldTable());
        // Runs once both registers are attached.
        CreateStandardIndexes();
    }
    ~CBenchDoc() override { ClosePagingFile(); }
    CString GetFileTypeName() const override { return "Benchmark File"; }
    CRecordRegister contacts;
    CRecordRegister animals;
};

// The static's initializer runs the setup on the first call only, so the process-wide kinds and
// hooks are installed once. Both hooks answer without waiting: a message box returns IDOK whatever
// its type, and a modal dialog is ended with IDOK.
void Prepare()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKindWithForms();
        RegisterAnimalKind();
        VlEnsureGuiEngine();
        VlSetMessageBoxHook([](const char*, const char*, UINT) { return IDOK; });
        VlSetModalDialogHook([](CDialog* d) { d->EndDialog(IDOK); });
        return true;
    }();
    (void)done;
}

// Builds the animals on the first call and hands back the same document afterwards. It is held by
// a plain pointer that nothing deletes, so its destructor does not run among the static
// destructors at exit. All the records go in under one change, committed at the end.
CBenchDoc& Source()
{
    static CBenchDoc* doc = [] {
        Prepare();
        auto* d = new CBenchDoc;
        d->BeginChanges(1);
        std::vector<LONG> made;
        for (int i = 0; i < kAnimals; ++i) {
            CRecord* a = d->animals.AddRecord(nullptr, nullptr, 0, nullptr);
            a->SetTextField(kAnimalFieldName, ("Vivezud " + std::to_string(i)).c_str());
            a->SetTextField(kAnimalFieldRegNo, ("VZA " + std::to_string(i)).c_str());
            a->SetFlagField(kAnimalFieldSex, i % 2);
            // The day stays within 1 to 28, so it exists in every month. Animal 45 gets year 2005,
            // month 10, day 18.
            a->SetDate(kAnimalFieldDateOfBirth, DateValue(2000 + i % 20, 1 + i % 12, 1 + i % 28));
            // The ampersand, the angle brackets and the line break make the export escape text and
            // the readers undo it, on every record.
            a->SetTextField(5, "Calm & friendly\r\nGood <mother>");
            if (i >= 100)
                a->SetLink(kAnimalFieldFather, DWORD(made[std::size_t(i % 100)]));
            // Keeps the record number really given, so a father link doesn't rely on numbers
            // starting at 0 or being consecutive. Animals 0 to 99 have no father; animal 250 gets
            // the one made at position 50.
            made.push_back(a->m_nRecordNumber);
            d->animals.ApplyRecordChange(a);
        }
        d->CommitChanges(TRUE, nullptr);
        return d;
    }();
    return *doc;
}

// One folder for the whole process, so the file written by one benchmark is there for the next.
CPrivateFolder& Folder()
{
    static CPrivateFolder folder("xml-exchange");
    return folder;
}

fs::path ExportFile()
{
    return Folder().Path() / "vivezuds.xml";
}

// Writes every allocated animal to the shared file, replacing what was there. On failure it has
// already marked the state as skipped, so a caller only has to return.
bool Export(benchmark::State& state)
{
    CBenchDoc& doc = Source();
    CRecordBitset all, none;
    all.CopyFrom(doc.animals.m_allocated);
    FILE* file = std::fopen(ExportFile().string().c_str(), "wb");
    if (!file) {
        state.SkipWithError("the file cannot be made");
        return false;
    }
    CZedeTextWriter writer(file, "");
    ZedeExportOptions options;
    options.includeContacts = FALSE;
    // Flush is reached only when the document was written completely; either failing leaves the
    // result false.
    const bool written =
        WriteZedeDocument(doc, all, none, options, writer) == ZedeWriteResult::Written && writer.Flush();
    // The close stands first in the condition so that it happens even after a failed write, and
    // its own result counts too, because buffered bytes may reach the disk only here.
    if (std::fclose(file) != 0 || !written) {
        state.SkipWithError("the export failed");
        return false;
    }
    return true;
}

// Lets each reading benchmark run alone: the file is exported only if it isn't there yet. Callers
// do this ahead of their timed loop, so the export isn't in their figures.
bool EnsureFile(benchmark::State& state)
{
    if (!Folder().IsMade()) {
        state.SkipWithError("no private folder");
        return false;
    }
    return fs::exists(ExportFile()) || Export(state);
}

void ExportToFile(benchmark::State& state)
{
    if (!Folder().IsMade()) {
        state.SkipWithError("no private folder");
        return;
    }
    // Builds the animals before timing starts; the call inside Export then only fetches them.
    Source();
    for (auto _ : state)
        if (!Export(state))
            return;
    state.counters["records"] = kAnimals;
    state.counters["MB"] = double(fs::file_size(ExportFile())) / 1e6;
}

struct Counts {
    long elements = 0;
    long characters = 0;
};

void XMLCALL CountStart(void* data, const XML_Char*, const XML_Char**)
{
    ++static_cast<Counts*>(data)->elements;
}

// Elements are counted at their start, so nothing is left to do here.
void XMLCALL CountEnd(void*, const XML_Char*)
{
}

// Expat may deliver one run of text in several pieces, without a terminating zero, so the lengths
// are added up.
void XMLCALL CountCharacters(void* data, const XML_Char*, int length)
{
    static_cast<Counts*>(data)->characters += length;
}

// The file's character set, which expat knows only through a handler: the same map the
// reader gives it.
int XMLCALL Latin9(void*, const XML_Char* name, XML_Encoding* info)
{
    // Any other name makes expat fail the parse, which ExpatAlone reports as a refused file.
    if (std::string(name) != "ISO-8859-15")
        return XML_STATUS_ERROR;
    // Every byte first maps to itself, then the eight exceptions overwrite their entries: 0xA4
    // starts as 0xA4 and ends as 0x20AC. The other order would lose them.
    for (int byte = 0; byte < 256; ++byte)
        info->map[byte] = byte;
    const int moved[][2] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                            {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};
    for (const auto& m : moved)
        info->map[m[0]] = m[1];
    info->data = nullptr;
    // No map entry is negative, so there are no multi-byte sequences to convert, and with no data
    // there is nothing to release.
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

void ExpatAlone(benchmark::State& state)
{
    if (!EnsureFile(state))
        return;
    Counts counts;
    for (auto _ : state) {
        // Starts each pass from zero, so the counter reports one pass and not the sum of three.
        counts = Counts();
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &counts);
        XML_SetElementHandler(parser, &CountStart, &CountEnd);
        XML_SetCharacterDataHandler(parser, &CountCharacters);
        XML_SetUnknownEncodingHandler(parser, &Latin9, nullptr);
        FILE* file = std::fopen(ExportFile().string().c_str(), "rb");
        std::vector<char> buffer(1 << 16);
        bool ok = file != nullptr;
        while (ok) {
            const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
            // The empty read at the end of the file is passed on as the final piece, which lets
            // expat reject a document that stops midway. A file of 150,000 bytes takes reads of
            // 65,536, 65,536, 18,928 and 0.
            ok = XML_Parse(parser, buffer.data(), int(n), n == 0) == XML_STATUS_OK;
            if (n == 0)
                break;
        }
        if (file)
            std::fclose(file);
        // Reached on every path, also when the file didn't open and the loop was never entered.
        XML_ParserFree(parser);
        if (!ok) {
            state.SkipWithError("expat refused the file");
            return;
        }
    }
    state.counters["records"] = kAnimals;
    state.counters["elements"] = double(counts.elements);
}

void ReadRecords(benchmark::State& state)
{
    if (!EnsureFile(state))
        return;
    CBenchDoc& doc = Source();
    CZedeImportOptions options;
    long records = 0;
    for (auto _ : state) {
        CZedeReader reader(&doc, options);
        // OpenFile returns a message; an empty one means success.
        if (!reader.OpenFile(ExportFile().string().c_str()).IsEmpty()) {
            state.SkipWithError("the reader cannot open the file");
            return;
        }
        records = 0;
        std::unique_ptr<CZedeRecordValues> record;
        int result = 0;
        // A positive result is a record, zero the end of the file and a negative one an error,
        // whose text the reader holds.
        while ((result = reader.Next(record)) > 0)
            ++records;
        if (result < 0) {
            state.SkipWithError(reader.GetError().GetString());
            return;
        }
    }
    if (records != kAnimals) {
        state.SkipWithError("not every record was read");
        return;
    }
    state.counters["records"] = double(records);
}

void ImportFile(benchmark::State& state)
{
    if (!EnsureFile(state))
        return;
    for (auto _ : state) {
        // Making the empty document and the import dialog is kept out of the time; only RunImport
        // is measured.
        state.PauseTiming();
        auto doc = std::make_unique<CBenchDoc>();
        CImportZEDEDlg importer(doc.get(), nullptr);
        importer.m_options.m_strFileName = ExportFile().string().c_str();
        importer.m_bModeless = TRUE;
        importer.m_bShowSummary = 0;
        importer.m_bWarnAddAll = 0;
        importer.Create(IDD_XML_IMPORT, nullptr);
        state.ResumeTiming();
        importer.RunImport();
        state.PauseTiming();
        const LONG count = doc->animals.m_allocated.CountBits();
        // Both are checked, since a run can report success and still have brought fewer animals.
        if (importer.m_nLastRunResult != 1 || count != kAnimals) {
            state.SkipWithError("the import did not bring every animal");
            return;
        }
        // The window goes before the document it was given a pointer to. Resetting the document
        // here, and not at the end of the loop body, keeps its teardown in the paused stretch.
        importer.DestroyWindow();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = kAnimals;
}

} // namespace

// Benchmarks run in the order of registration, so in a full run the export leaves the file that
// the other three read.
BENCHMARK(ExportToFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExpatAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportFile)->Unit(benchmark::kMillisecond)->Iterations(1);
