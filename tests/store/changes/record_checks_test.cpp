/*
 * Checks the messages a record gives when required fields are missing or when another record
 * already holds the same unique values. Three record classes each take a field table from one
 * shared builder, so the cases can vary which fields are required or unique while nouns and labels
 * stay the same. The fixture builds a document, a register, its records and, unless told
 * otherwise, an index on the name; these must be torn down again before the next set is built.
 * Table-driven cases then compare the returned text and the out-parameters with what is expected.
 */
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/unique_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum : int { kName = 20, kNotes = 21, kCode = 22 };

// Declared ahead because the record constructors call these functions, while their bodies need the
// finished record classes for RUNTIME_CLASS.
const CFieldTable& KennelTable();
const CFieldTable& PairTable();
const CFieldTable& FreeTable();

// A record created from its runtime class goes through the default constructor, so that is where
// it must get its field table.
class CKennelRecord : public CRecord {
    DECLARE_DYNCREATE(CKennelRecord)
public:
    CKennelRecord() { m_pFieldTable = &KennelTable(); }
};
IMPLEMENT_DYNCREATE(CKennelRecord, CRecord)

class CPairRecord : public CRecord {
    DECLARE_DYNCREATE(CPairRecord)
public:
    CPairRecord() { m_pFieldTable = &PairTable(); }
};
IMPLEMENT_DYNCREATE(CPairRecord, CRecord)

class CFreeRecord : public CRecord {
    DECLARE_DYNCREATE(CFreeRecord)
public:
    CFreeRecord() { m_pFieldTable = &FreeTable(); }
};
IMPLEMENT_DYNCREATE(CFreeRecord, CRecord)

CFieldTable* MakeTable(const CRuntimeClass* cls, BYTE typeByte, DWORD nameFlags, DWORD notesFlags, DWORD codeFlags)
{
    // The table is handed to a static pointer and never deleted, so records can point at it until
    // the process ends.
    auto* t = new CFieldTable;
    t->m_pRecordClass = cls;
    t->m_strTypeKey = "Kennel";
    t->m_strSingular = "kennel";
    t->m_strPlural = "kennels";
    t->m_byRecordType = typeByte;
    t->m_byCurrentLayout = 1;
    t->m_byFlagByteLimit = 1;
    t->AddField(kName, FieldKindText, nameFlags);
    t->AddField(kNotes, FieldKindText, notesFlags);
    t->AddField(kCode, FieldKindText, codeFlags);
    // Line breaks separate the parts of a label, and the expected messages use the second part:
    // "Name", "Remarks" and "Kennel Code", not "Kennel Name", "Notes" and "Code".
    t->AddFieldLabel(kName, "t_str_Name", "Kennel Name\nName\nNm\nName\n20");
    t->AddFieldLabel(kNotes, "t_str_Notes", "Notes\nRemarks\nRm\nNotes\n20");
    t->AddFieldLabel(kCode, "t_str_Code", "Code\nKennel Code\nCd\nCode\n8");
    t->m_strTitleTemplate = "<Name>";
    t->Complete();
    return t;
}

// Built on first use. Building must not construct a CKennelRecord: its constructor calls this
// function again while the static is still being initialised, which is undefined behaviour.
const CFieldTable& KennelTable()
{
    static CFieldTable* table = [] {
        CFieldTable* t = MakeTable(RUNTIME_CLASS(CKennelRecord), 0xD1, kFieldFlagRequired | kFieldFlagUnique,
                                   kFieldFlagRequired, kFieldFlagRequired);
        // Only this table has advice, so only its clash messages go on after the blank line; those
        // of PairTable end at "these fields."
        t->m_strUniqueAdvice = "Pick the existing kennel instead.";
        return t;
    }();
    return *table;
}

// Name and code are unique as a pair and nothing is required, so a case may leave the code out.
const CFieldTable& PairTable()
{
    static CFieldTable* table = MakeTable(RUNTIME_CLASS(CPairRecord), 0xD2, kFieldFlagUnique, 0, kFieldFlagUnique);
    return *table;
}

const CFieldTable& FreeTable()
{
    static CFieldTable* table = MakeTable(RUNTIME_CLASS(CFreeRecord), 0xD3, 0, 0, 0);
    return *table;
}

// A null member stands for a field with no value. The required-field cases expect an empty string
// to count as missing too.
struct Kennel {
    const char* name;
    const char* notes;
    const char* code;
};

class CheckTest : public ::testing::Test {
protected:
    // A register of the type holding the records given, with the "d-uniq" index when asked.
    CRecordRegister& Make(const CFieldTable& table, const std::vector<Kennel>& records, bool withIndex = true)
    {
        // Make runs once per case in a loop. Without this, assigning the new document would
        // destroy the old one while the old register was still attached to it.
        Drop();
        m_pDoc = std::make_unique<CRegisterSet>();
        m_pReg = std::make_unique<CRecordRegister>();
        m_pReg->Attach(m_pDoc.get(), &table, m_pDoc->AddRegister(m_pReg.get()));
        // Records are numbered from 0 in the order given, which the unique cases rely on when they
        // expect a clash with number 1.
        for (const Kennel& k : records)
            Add(k);
        // Named in another case: the check finds its index without regard to case.
        if (withIndex)
            m_pReg->AddIndex(std::make_unique<CRecordIndex>("D-Uniq", "Unique", m_pReg.get(),
                                                            testindex::CTextOrder(kName), testindex::CEveryRecord(),
                                                            TRUE, TRUE, 0),
                             0);
        // The reference is good only until the next Make or Drop, which destroys the register.
        return *m_pReg;
    }
    CRecord* Add(const Kennel& k)
    {
        CRecord* r = m_pReg->AddNewRecord();
        r->SetText(kName, k.name);
        r->SetText(kNotes, k.notes);
        r->SetText(kCode, k.code);
        return r;
    }
    void Drop()
    {
        // The register is emptied and destroyed before the document it is attached to. The test
        // for null lets Drop run before the first Make and twice in a row.
        if (m_pReg)
            m_pReg->Reset();
        m_pReg.reset();
        m_pDoc.reset();
    }
    void TearDown() override { Drop(); }

    std::unique_ptr<CRegisterSet> m_pDoc;
    std::unique_ptr<CRecordRegister> m_pReg;
};

TEST_F(CheckTest, RequiredFieldsAreNamedInTheMessage)
{
    struct Case {
        Kennel record;
        const char* message;
        std::vector<int> missing;
    } cases[] = {
        {{"Rex", "quiet", "K1"}, "", {}},
        {{"Rex", nullptr, "K1"}, "The Remarks field must be specified.", {kNotes}},
        {{nullptr, "", "K1"}, "The Name and Remarks fields must be specified.", {kName, kNotes}},
        {{nullptr, nullptr, nullptr},
         "The Name, Remarks and Kennel Code fields must be specified.",
         {kName, kNotes, kCode}},
    };
    // The required check looks at one record alone, so no other records and no index are needed.
    Make(KennelTable(), {}, false);
    for (const Case& c : cases) {
        CRecord* r = Add(c.record);
        // Both results start with stale content, so the first case, where nothing is missing,
        // passes only if the check clears them.
        CFieldIdList missing{99};
        CString message = "old";
        EXPECT_EQ(std::string(r->CheckRequiredFields(message, &missing).GetString()), c.message);
        EXPECT_EQ(std::string(message.GetString()), c.message);
        std::vector<int> ids;
        for (int i = 0; i < missing.GetCount(); ++i)
            ids.push_back(missing.GetAt(i));
        EXPECT_EQ(ids, c.missing) << c.message;
    }
}

TEST_F(CheckTest, UniqueFieldsAsATable)
{
    struct Case {
        const CFieldTable* table;
        Kennel existing;
        Kennel checked;
        const char* message;
    } cases[] = {
        // Set and different, not set, duplicate, duplicate in another case.
        {&KennelTable(), {"Rex", "a", "K1"}, {"Rover", "a", "K1"}, ""},
        {&KennelTable(), {"Rex", "a", "K1"}, {nullptr, "a", "K1"}, ""},
        {&KennelTable(),
         {"Rex", "a", "K1"},
         {"Rex", "b", "K2"},
         "The Name field must be unique. There is another kennel ('Rex') that matches this field.\n\n"
         "Pick the existing kennel instead."},
        {&KennelTable(),
         {"Rex", "a", "K1"},
         {"REX", "b", "K2"},
         "The Name field must be unique. There is another kennel ('Rex') that matches this field.\n\n"
         "Pick the existing kennel instead."},
        // Accents count for nothing, whatever the case: "\xC9clair" is "Eclair", "m\xFCller" is
        // "M\xDCLLER".
        {&KennelTable(),
         {"Eclair", "a", "K1"},
         {"\xC9" "clair", "b", "K2"},
         "The Name field must be unique. There is another kennel ('Eclair') that matches this field.\n\n"
         "Pick the existing kennel instead."},
        {&KennelTable(),
         {"M\xDCLLER", "a", "K1"},
         {"m\xFCller", "b", "K2"},
         "The Name field must be unique. There is another kennel ('M\xDCLLER') that matches this field.\n\n"
         "Pick the existing kennel instead."},
        {&KennelTable(), {"M\xDCller", "a", "K1"}, {"Muler", "b", "K2"}, ""},
        // Two unique fields: both must agree.
        {&PairTable(), {"Rex", "a", "K1"}, {"Rex", "a", "K2"}, ""},
        {&PairTable(),
         {"Rex", "a", "K1"},
         {"rex", "b", "k1"},
         "The Name and Kennel Code fields must be unique. There is another kennel ('Rex') that matches these "
         "fields."},
        // Neither has a code: agreeing on no value is agreeing.
        {&PairTable(),
         {"Rex", "a", nullptr},
         {"Rex", "b", nullptr},
         "The Name and Kennel Code fields must be unique. There is another kennel ('Rex') that matches these "
         "fields."},
        // A type without unique fields never clashes.
        {&FreeTable(), {"Rex", "a", "K1"}, {"Rex", "a", "K1"}, ""},
    };
    for (const Case& c : cases) {
        // Aaron is 0, the existing record 1, Zed 2 and the checked record 3. The index orders by
        // name alone, so Rex/K1 and Rex/K2 in PairTable meet there and only their codes keep them
        // from clashing.
        Make(*c.table, {{"Aaron", "x", "K0"}, c.existing, {"Zed", "y", "K9"}});
        CRecord* checked = Add(c.checked);
        // The record under check is in the index too: it never clashes with itself.
        m_pReg->FindIndex("d-uniq")->InsertRecord(checked->m_nRecordNumber, VariantCurrent);
        // 7 is neither of the expected results, so a check that leaves the number untouched fails
        // in every case.
        LONG clash = 7;
        CString message;
        EXPECT_EQ(std::string(checked->CheckUniqueFields(message, &clash).GetString()), c.message);
        // A message goes with the number of the existing record, 1; an empty message goes with
        // 0x100000, which is no record's number here.
        EXPECT_EQ(clash, *c.message ? 1 : 0x100000) << c.message;
    }
}

TEST_F(CheckTest, NoUniqueIndexNoCheck)
{
    // The two records are equal in every field, so only the absence of the index can explain an
    // empty message.
    Make(KennelTable(), {{"Rex", "a", "K1"}}, false);
    CRecord* r = Add({"Rex", "a", "K1"});
    LONG clash = 7;
    CString message = "old";
    EXPECT_TRUE(r->CheckUniqueFields(message, &clash).IsEmpty());
    EXPECT_EQ(clash, 0x100000);
}

} // namespace
