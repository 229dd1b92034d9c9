// The import of another database of the program: the input is the other database's file,
// read by Import > ~AppName~... of every record type into an empty database in automatic
// mode, each record decoded from its packed entry with the values that identify the
// records it links to. The reader's promises: a run that does not complete leaves the
// database empty, and the source never holds more than a hundred unpacked records per
// register. Seeded with files the program saves: the sample database, and one whose
// animals link to their parents and breeders across more than a hundred records.
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_database.h"

#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "exchange/import/database/import_database_dlg.h"
#include "tests/exchange/import/watched_import_dlg.h"
#include "platform/dialogs/dialog.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/dates/date_value.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr LONG kNone = 0x100000;


FuzzBytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return FuzzBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FuzzBytes Saved(CMainDatabaseDoc& doc, const char* name)
{
    const std::string path = FuzzTempFolder() + "/" + name;
    std::filesystem::remove(path);
    if (!doc.OnSaveDocument(path.c_str()))
        FuzzFault("a seed database was not saved");
    return ReadFile(path);
}

// 150 animals, each from the second on with the one before as father and the first as
// mother, every tenth with a breeder, and the two breeders.
FuzzBytes LinkedDatabase()
{
    CMainDatabaseDoc doc;
    doc.CreateStandardIndexes();
    CRecordRegister& contacts = doc.GetMainRegister(kRegContact);
    CRecordRegister& animals = doc.GetMainRegister(kRegAnimal);
    doc.BeginChanges(0);
    LONG breeders[2] = {kNone, kNone};
    const char* surnames[2] = {"Ashworth", "Brae"};
    for (int i = 0; i < 2; ++i) {
        CRecord* c = contacts.AddRecord(nullptr, nullptr, 0, nullptr);
        c->SetTextField(kContactFieldForenames, "Jane");
        c->SetTextField(kContactFieldSurname, surnames[i]);
        breeders[i] = c->m_nRecordNumber;
        contacts.ApplyRecordChange(c);
    }
    LONG first = kNone, last = kNone;
    for (int i = 0; i < 150; ++i) {
        CRecord* a = animals.AddRecord(nullptr, nullptr, 0, nullptr);
        a->SetTextField(kAnimalFieldName, ("Ashworth Line " + std::to_string(i)).c_str());
        a->SetFlagField(kAnimalFieldSex, i % 2 ? kSexMale : kSexFemale);
        if (i % 3 == 0)
            a->SetDate(kAnimalFieldDateOfBirth, DateValue(2001 + i % 20, 1 + i % 12, 1 + i % 28));
        if (last != kNone)
            a->SetLink(kAnimalFieldFather, DWORD(last));
        if (first != kNone)
            a->SetLink(kAnimalFieldMother, DWORD(first));
        if (i % 10 == 0)
            a->SetLink(kAnimalFieldBreeder, DWORD(breeders[(i / 10) % 2]));
        last = a->m_nRecordNumber;
        if (first == kNone)
            first = last;
        animals.ApplyRecordChange(a);
    }
    doc.CommitChanges(TRUE, nullptr);
    return Saved(doc, "linked.vdb");
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzStartProgram();
    auto sample = MakeSampleDatabase();
    seeds.push_back({"sample.vdb", Saved(*sample, "sample.vdb")});
    seeds.push_back({"linked.vdb", LinkedDatabase()});
}

namespace {

// The empty database the runs import into and the dialog that imports, with the database
// it reads the source into. Making a database of every record type with its standard
// lists, and a dialog with a database of its own, takes longer than most inputs take to
// import: a run that leaves the database as it found it (nothing is kept from a source that
// does not open, and a run that does not complete is rolled back) hands them to the next
// run, as the same dialog runs again for a user; after a run that kept records the next
// one gets new ones.
class CSession {
public:
    // Every run reads the same file in automatic mode into every record type: the dialog
    // is set so once, and each run reads its choices back from it.
    explicit CSession(const std::string& path) : m_dialog(&m_target)
    {
        m_target.CreateStandardIndexes();
        m_dialog.m_bModeless = TRUE;
        if (!m_dialog.Create(IDD_IMPORT_DATABASE, nullptr))
            FuzzFault("the import dialog did not open");
        m_dialog.m_options.m_strFileName = path.c_str();
        DWORD types = 0;
        for (const ImportDatabaseTypeBox& box : kImportDatabaseTypeBoxes)
            types |= 1u << box.reg;
        m_dialog.m_options.m_nRecordTypes = types;
        m_dialog.m_bAutomatic = TRUE;
        m_dialog.m_bShowSummary = 0;
        m_dialog.UpdateData(FALSE);
    }
    ~CSession()
    {
        if (m_dialog.GetSafeHwnd())
            m_dialog.DestroyWindow();
    }
    CMainDatabaseDoc m_target;
    CWatchedImportDlg m_dialog;
};

LONG RecordCount(CMainDatabaseDoc& doc)
{
    LONG count = 0;
    for (int i = 0; i < doc.GetRegisterCount(); ++i)
        count += doc.GetRegister(i)->m_allocated.CountBits();
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    const std::string path = FuzzTempFolder() + "/import-source.vdb";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    // Kept for the process's life (still reachable at its end, never torn down after the
    // window engine).
    static CSession* session = nullptr;
    FuzzGuard("the import of another database", [&] {
        if (!session)
            session = new CSession(path);
    });
    if (!session)
        return 0;
    CWatchedImportDlg& dialog = session->m_dialog;
    int result = 0;
    LONG mostUnpacked = 0;
    FuzzGuard("the import of another database", [&] {
        dialog.m_nMostUnpacked = 0;
        dialog.m_nDelivered = 0;
        dialog.RunImport();
        result = dialog.m_nLastRunResult;
        mostUnpacked = dialog.m_nMostUnpacked;
    });
    if (mostUnpacked > kImportSourceRecordLimit)
        FuzzFault("the source held more than a hundred unpacked records in a register");
    const LONG records = RecordCount(session->m_target);
    if (result != 1 && records != 0)
        FuzzFault("an import that did not complete left records in the database");
    if (records != 0) {
        delete session;
        session = nullptr;
    }
    return 0;
}
