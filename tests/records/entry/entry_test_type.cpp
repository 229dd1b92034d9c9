/*
 * Builds the field tables of the two test record types and supplies the record and document
 * methods the entry tests run on. Both tables come from BuildTable, whose strict argument picks
 * the type key and runtime class and makes some more fields required. Table and StrictTable each
 * build theirs on the first call and hand out the same object from then on, so the record
 * constructors can keep its address. AddStored takes the document through one whole change: begin,
 * add a record, set its name, finish it, commit.
 */
#include "tests/records/entry/entry_test_type.h"

#include "records/entry/record_shared_pages.h"
#include "store/indexes/column_def.h"

namespace entrytype {

IMPLEMENT_DYNCREATE(CEntryTestRecord, CRecord)
IMPLEMENT_DYNCREATE(CStrictTestRecord, CEntryTestRecord)

namespace {

constexpr DWORD kShown = 0xE; // sortable, searchable, a column
constexpr DWORD kRequired = 0x10;
constexpr DWORD kUnique = 0x20;

// The order of the words is their meaning: index 0 is no, 1 is yes, 2 is not set. For the sex flag
// "Female" therefore takes the no place and "Male" the yes place. The array lives on the heap for
// the rest of the process because the flag fields are given its address.
const CStringArray& Words(const char* no, const char* yes, const char* notSet)
{
    auto* words = new CStringArray;
    words->Add(no);
    words->Add(yes);
    words->Add(notSet);
    return *words;
}

CFieldTable* BuildTable(bool strict)
{
    auto* t = new CFieldTable;
    // Added by OR to the fields that only the strict table requires: the flags 0x18E of User Field
    // 1 become 0x19E there and stay 0x18E in the plain table.
    const DWORD extra = strict ? kRequired : 0;
    t->m_strTypeKey = strict ? "Strict" : "Tester";
    t->m_pRecordClass = strict ? RUNTIME_CLASS(CStrictTestRecord) : RUNTIME_CLASS(CEntryTestRecord);
    t->m_byRecordType = 0xB4;
    t->m_byCurrentLayout = 1;
    t->m_byFlagByteLimit = 4;
    t->m_nReferenceField = kName;
    t->m_strSingular = "tester";
    t->m_strPlural = "testers";
    // Initialised on the first call only, so the plain and the strict table share the same word
    // arrays.
    static const CStringArray& sexWords = Words("Female", "Male", "Unknown");
    static const CStringArray& yesNo = Words("No", "Yes", "Not known");
    t->AddTextField(kName, kShown | kRequired | kUnique, "Name\nName\nName\nName\n20");
    t->AddTextField(kColour, kShown, "Colour\nColour\nColour\nColour\n10", "Black");
    t->AddTextField(kNotes, 0x1000C | extra, "Notes\nNotes\nNotes\nNotes\n0");
    t->AddFlagField(kSex, kShown, "Sex\nSex\nSex\nSex\n4", &sexWords, nullptr, -1, -1, -1);
    t->AddFlagField(kSpayed, kShown | 0x100000, "Spayed\nSpayed\nSpayed\nSpayed\n4", &yesNo, nullptr, -1, -1, -1);
    t->AddFlagField(kVaccinated, kShown, "Vaccinated\nVaccinated\nVacc\nVaccinated\n4", &yesNo, nullptr, -1, -1, -1);
    t->AddFlagField(kRegistered, kShown, "Registered\nRegistered\nReg\nRegistered\n4", &yesNo, nullptr, -1, -1, -1);
    t->AddFlagField(kImported, kShown, "Imported\nImported\nImp\nImported\n4", &yesNo, nullptr, -1, -1, -1);
    t->AddDateField(kBorn, kShown | 0x80000, "Date of Birth\nBorn\nDOB\nBorn\n10");
    t->AddDateField(kWeaned, kShown, "Weaned\nWeaned\nWeaned\nWeaned\n10");
    t->AddTimeField(kTimeOfBirth, kShown, "Time of Birth\nTime of Birth\nTOB\nTimeOfBirth\n8");
    t->AddCurrencyField(kPrice, kShown, "Price\nPrice\nPrice\nPrice\n8");
    t->AddIntField(kLitters, kShown, "Litters\nLitters\nLitters\nLitters\n4");
    t->AddLinkField(kSire, kShown, "Sire\nSire\nSire\nSire\n20", 0, 30, "sire", nullptr, 0, 0);
    // The shared fields, as every record type registers them.
    t->AddTextField(kUser1, 0x18E | extra, "User Field 1\nUser Field 1\nUser1\nUser1\n10");
    t->AddTextField(kUser2, 0x18E | extra, "User Field 2\nUser Field 2\nUser2\nUser2\n10");
    // Takes no extra bit, so this user text stays optional in the strict table, unlike the two
    // before it.
    t->AddTextField(4, 0x18E, "User Field 3\nUser Field 3\nUser3\nUser3\n10");
    t->AddUserTextFields4To5();
    t->AddUserDateFields();
    t->AddUserFlagFields();
    t->AddUserCurrencyFields();
    t->AddUserCountFields();
    t->AddTextField(kSource, 0x10E | extra, "Source\nSource\nSource\nSource\n20");
    t->AddDateField(436, 0x40010E, "Date Created\nDate Created\nCreated\nDateCreated\n10");
    t->AddTimeField(437, 0x40010E, "Time Created\nTime Created\nCreated\nTimeCreated\n8");
    t->AddDateField(438, 0x40010E, "Date Updated\nDate Updated\nUpdated\nDateUpdated\n10");
    t->AddTimeField(439, 0x40010E, "Time Updated\nTime Updated\nUpdated\nTimeUpdated\n8");
    t->AddTextField(463, 0xC10000, "History\nHistory\nHistory\nHistory\n0");
    t->SetRecordNameTemplate("<Name>");
    t->CompleteFieldTable();
    return t;
}

} // namespace

const CFieldTable& Table()
{
    static CFieldTable* table = BuildTable(false);
    return *table;
}

const CFieldTable& StrictTable()
{
    static CFieldTable* table = BuildTable(true);
    return *table;
}

CWnd* CEntryTestRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    auto* sheet = new CRecordSheetBase(this, isNew, options, title, parent);
    sheet->m_bOwnPages = TRUE;
    // The order fixes the page indexes the tests use: 0 Notes, 1 User Fields, 2 Admin. The casts
    // give the braced list one element type; three different pointer types would not compile.
    for (CRecordPageBase* page : {static_cast<CRecordPageBase*>(new CRecordNotesPage(this)),
                                  static_cast<CRecordPageBase*>(new CRecordUserFieldsPage(this)),
                                  static_cast<CRecordPageBase*>(new CRecordAdminPage(this))})
        sheet->AddRecordPage(page);
    return sheet;
}

void CEntryTestRecord::CreateStandardIndexes(CRecordRegister* reg)
{
    // An index that is already there is left as it is, so a repeated call adds no second one.
    if (!reg->FindIndex("d-uniq"))
        reg->CreateUniqueFieldsIndex(CColumnDefList());
}

BOOL CEntryTestRecord::GetFlagPairTexts(int first, int second, CString texts[5]) const
{
    // The order of the pair counts: the same two fields the other way round give FALSE and leave
    // the texts untouched.
    if (first != kRegistered || second != kImported)
        return FALSE;
    // The index adds 2 for the first field and 1 for the second: registered but not imported is 2,
    // "Registered only". Index 4 stands apart for a pair that is not known.
    texts[0] = "Neither";
    texts[1] = "Imported only";
    texts[2] = "Registered only";
    texts[3] = "Both";
    texts[4] = "Not known";
    return TRUE;
}

LONG CEntryTestDoc::AddStored(const char* name)
{
    BeginChanges(0);
    CString error;
    CRecord* record = m_register.AddRecord(nullptr, nullptr, 0, &error);
    if (!record) {
        // The change begun above is closed on failure too, here with FALSE, so that no path
        // returns with it still open.
        CommitChanges(FALSE, nullptr);
        return -1;
    }
    record->SetTextField(kName, name);
    // Read before the record is handed back to the register, after which the pointer is not used
    // again.
    const LONG n = record->m_nRecordNumber;
    m_register.FinishNewRecord(record, TRUE);
    CommitChanges(TRUE, nullptr);
    return n;
}

} // namespace entrytype
