// Record templates read once and filled for many records: references through links to the
// father, the mother and their owners (in another register), and references a record type
// sends to another record; each filled as the expansion fills it.
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/records/record_template.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

// One more than 0xFFFFF; the tests pass it where a record number is wanted to mean no record at
// all.
constexpr LONG kNone = 0x100000;

enum : int { kName = 15, kOwner = 24, kFather = 27, kMother = 28 };
// SetUp adds the contacts before the animals, in the order of these numbers. The link fields below
// name their target register by them, so the two orders must stay in step.
enum : int { kContacts = 0, kAnimals = 1 };

// Declared ahead because the constructors below need the tables, while the tables need the runtime
// classes of those same records.
const CFieldTable& KennelContactTable();
const CFieldTable& KennelAnimalTable();

class CKennelContact : public CRecord {
    DECLARE_DYNCREATE(CKennelContact)
public:
    CKennelContact() { m_pFieldTable = &KennelContactTable(); }
};

class CKennelAnimal : public CRecord {
    DECLARE_DYNCREATE(CKennelAnimal)
public:
    CKennelAnimal() { m_pFieldTable = &KennelAnimalTable(); }
};

IMPLEMENT_DYNCREATE(CKennelContact, CRecord)
IMPLEMENT_DYNCREATE(CKennelAnimal, CRecord)

CFieldTable* KennelTable(const CRuntimeClass* cls, const char* key, BYTE type)
{
    // The table is returned still open: the caller adds its own fields, if it has more, and then
    // completes it.
    auto* t = new CFieldTable;
    t->m_pRecordClass = cls;
    t->m_strTypeKey = key;
    t->m_strSingular = key;
    t->m_strPlural = key;
    t->m_byRecordType = type;
    t->m_byCurrentLayout = 1;
    t->AddTextField(kName, 0x6, "Name\nName\nNm\nName\n20");
    return t;
}

const CFieldTable& KennelContactTable()
{
    // Built on the first call and kept until the process ends, so the pointer each record takes in
    // its constructor stays valid however long the record lives.
    static CFieldTable* table = [] {
        CFieldTable* t = KennelTable(RUNTIME_CLASS(CKennelContact), "Contact", 0xC5);
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

// Animals with a father and a mother among the animals and an owner among the contacts,
// their links named as the breeders' templates name them.
const CFieldTable& KennelAnimalTable()
{
    static CFieldTable* table = [] {
        CFieldTable* t = KennelTable(RUNTIME_CLASS(CKennelAnimal), "Animal", 0xC6);
        // The lower-case name is what a template writes in front of a field of the linked record:
        // "father" and "Name" together make <FatherName>. Father and mother lead back into the
        // animals, so such links can be chained.
        t->AddLinkField(kFather, 0x6, "Father\nFather\nSire\nFather\n20", kAnimals, 1, "father", nullptr, 0, 0);
        t->AddLinkField(kMother, 0x6, "Mother\nMother\nDam\nMother\n20", kAnimals, 2, "mother", nullptr, 0, 0);
        // The owner leads into the other register, which lets <FatherOwnerName> cross from animals
        // to contacts.
        t->AddLinkField(kOwner, 0x6, "Owner\nOwner\nOwn\nOwner\n20", kContacts, 3, "owner", nullptr, 0, 0);
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

class RecordTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_contacts.Attach(&m_doc, &KennelContactTable(), m_doc.AddRegister(&m_contacts));
        m_animals.Attach(&m_doc, &KennelAnimalTable(), m_doc.AddRegister(&m_animals));
        // Linked records are added before the records that point to them, because a link stores
        // the target's record number and that number is known only once Add has returned.
        m_ann = Add(m_contacts, "Mrs Ann Hartley");
        m_peter = Add(m_contacts, "Mr Peter Lomax");
        m_rex = Add(m_animals, "Rex", {{kOwner, m_ann}});
        m_bella = Add(m_animals, "Bella");
        m_tom = Add(m_animals, "Tom Pup", {{kFather, m_rex}, {kMother, m_bella}});
    }
    void TearDown() override
    {
        // The animals, whose links point into the contacts, are reset first, while m_doc is still
        // alive.
        m_animals.Reset();
        m_contacts.Reset();
    }

    // Returns the number within reg alone. Ann and Rex are both number 0, one in each register, so
    // a number means nothing without its register.
    static LONG Add(CRecordRegister& reg, const char* name, std::initializer_list<std::pair<int, LONG>> links = {})
    {
        CRecord* r = reg.AddNewRecord();
        r->SetTextField(kName, name);
        for (const auto& [field, target] : links)
            r->SetLink(field, DWORD(target));
        return r->m_nRecordNumber;
    }

    // The template read once and filled, against the one-off expansion.
    std::string Filled(LONG n, const char* templ)
    {
        // Three routes must give the same text: appending to a std::string, expanding into a
        // CString, and the register's expansion, which is handed the template text itself. The
        // first result is returned for the caller to compare with a literal, so a fault shared by
        // all three still shows.
        const CRecordTemplate once(&m_animals, templ);
        std::string text;
        once.AppendExpanded(text, n);
        CString again, expanded;
        once.Expand(again, n);
        m_animals.ExpandRecordTemplate(expanded, n, templ, "", "", 0);
        EXPECT_EQ(std::string(again.GetString()), text) << templ;
        EXPECT_EQ(std::string(expanded.GetString()), text) << templ << ": the expansion";
        return text;
    }

    CRegisterSet m_doc;
    CRecordRegister m_contacts, m_animals;
    LONG m_ann = 0, m_peter = 0, m_rex = 0, m_bella = 0, m_tom = 0;
};

TEST_F(RecordTemplateTest, ReferencesThroughLinksReadEachRecordsOwnLinks)
{
    // Contacts Mrs Ann Hartley (0) and Mr Peter Lomax (1); animals Rex (0, owned by Mrs
    // Hartley), Bella (1, nobody's) and Tom Pup (2, by Rex out of Bella, nobody's).
    ASSERT_EQ(m_tom, 2);
    struct Case {
        const char* what;
        const char* templ;
        const char* expected;
    };
    // Taking <FatherOwnerName> for Tom Pup: the father link gives animal 0, Rex; his owner link
    // gives contact 0; that contact's Name is "Mrs Ann Hartley". Where a link on the way is not
    // set, the reference yields nothing and the text around it stays, so two missing owners leave
    // "[][]". A reference without its closing bracket is dropped to the end of the text.
    const Case cases[] = {
        {"plain text", "A litter", "A litter"},
        {"one reference", "<Name>", "Tom Pup"},
        {"several references and text", "<Name> by <FatherName> out of <MotherName>.",
         "Tom Pup by Rex out of Bella."},
        {"link names in any case", "<fathername>/<MOTHERNAME>", "Rex/Bella"},
        {"two links, into the contacts", "Bred by <FatherOwnerName>", "Bred by Mrs Ann Hartley"},
        {"options through the links", "<FatherOwnerName,cnv=1>", "MRS ANN HARTLEY"},
        {"a link that is not set", "[<MotherOwnerName>][<OwnerName>]", "[][]"},
        {"a link of the linked record not set", "<FatherFatherName>|", "|"},
        {"the linked records' numbers", "#<FatherRecordID> #<MotherRecordID> #<FatherOwnerRecordID>", "#0 #1 #0"},
        {"the record itself after \"..\"", "<Father..Name>", "Tom Pup"},
        {"an unknown field of the linked record", "x<FatherNothing>y", "xy"},
        {"a reference left open", "<Name> by <FatherName", "Tom Pup by "},
        {"an escaped bracket", "\\<FatherName> <FatherName>", "<FatherName> Rex"},
        {"a name made of a reference", "<Father<Name>>", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Filled(m_tom, c.templ), c.expected) << c.what;

    // One template filled for each animal reads each one's own father.
    const CRecordTemplate line(&m_animals, "<Name> (<FatherName>)");
    // Only the references come out empty for an animal without a father; the blank and the
    // brackets belong to the fixed text and remain.
    EXPECT_STREQ(line.Expanded(m_rex), "Rex ()");
    EXPECT_STREQ(line.Expanded(m_tom), "Tom Pup (Rex)");
    EXPECT_STREQ(line.Expanded(m_bella), "Bella ()");
    EXPECT_STREQ(line.Expanded(kNone), " ()") << "no record: no values";
    // The animals are numbered 0 to 2, so 7 is an ordinary number with no record behind it, and it
    // reads like kNone.
    EXPECT_STREQ(line.Expanded(7), " ()") << "a record that is not there";
}

TEST_F(RecordTemplateTest, ALinkChangedAfterTheTemplateWasReadIsReadAnew)
{
    // The template is built once and used across both changes, so it may keep which links to
    // follow but not the records they led to.
    const CRecordTemplate owner(&m_animals, "<FatherOwnerName>");
    EXPECT_STREQ(owner.Expanded(m_tom), "Mrs Ann Hartley");
    // Changes the second step of the path: Tom Pup still leads to Rex, but Rex now leads to Peter
    // Lomax.
    m_animals.GetRecord(m_rex)->SetLink(kOwner, DWORD(m_peter));
    EXPECT_STREQ(owner.Expanded(m_tom), "Mr Peter Lomax");
    // Changes the first step: the path now goes through Bella, who has no owner link, so it ends
    // there.
    m_animals.GetRecord(m_tom)->SetLink(kFather, DWORD(m_bella));
    EXPECT_STREQ(owner.Expanded(m_tom), "") << "the new father has no owner";
}

// A record type that sends "Twin" references to the next record of its register (as a
// litter's references may lead to one of its litter mates).
const CFieldTable& TwinTable();

class CTwinRecord : public CRecord {
    DECLARE_DYNCREATE(CTwinRecord)
public:
    CTwinRecord() { m_pFieldTable = &TwinTable(); }
    BOOL RedirectFieldReference(LONG n, CString& reference, LONG* record, CRecordRegister** reg) const override
    {
        // Only the first four characters are compared, in any case. FALSE is returned before any
        // argument has been written, so the reference is then read from the record itself.
        if (reference.Left(4).CompareNoCase("Twin") != 0)
            return FALSE;
        // What is left after "Twin" is looked up in the record named here: for record 0,
        // "TwinName" becomes "Name" of record 1. kNone is passed on unchanged, since kNone + 1
        // would no longer mean no record.
        reference = reference.Mid(4);
        *record = n == kNone ? kNone : n + 1;
        *reg = m_pRegister;
        return TRUE;
    }
};

IMPLEMENT_DYNCREATE(CTwinRecord, CRecord)

const CFieldTable& TwinTable()
{
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CTwinRecord);
        t->m_strTypeKey = "Twin";
        t->m_strSingular = "pup";
        t->m_strPlural = "pups";
        t->m_byRecordType = 0xC7;
        t->m_byCurrentLayout = 1;
        t->AddField(kName, FieldKindText);
        t->AddFieldLabel(kName, "t_str_Name", "Name\nName\nNm\nName\n20");
        t->Complete();
        return t;
    }();
    return *table;
}

TEST(RecordTemplateRedirection, AReferenceTheRecordTypeSendsElsewhereIsSentForEachRecord)
{
    CRegisterSet doc;
    CRecordRegister pups;
    pups.Attach(&doc, &TwinTable(), doc.AddRegister(&pups));
    for (const char* name : {"Amber", "Basil", "Clover"})
        pups.AddNewRecord()->SetTextField(kName, name);
    const char* const templ = "<Name> and <TwinName>";
    // One template object serves all three pups, so the redirection has to be asked for at each
    // filling; a target remembered from record 0 would give "Basil" every time.
    const CRecordTemplate once(&pups, templ);
    // Clover is record 2 and is sent to record 3, which does not exist, so her second name is
    // empty.
    const char* const expected[] = {"Amber and Basil", "Basil and Clover", "Clover and "};
    for (LONG n = 0; n < 3; ++n) {
        EXPECT_STREQ(once.Expanded(n), expected[n]) << n;
        CString expanded;
        pups.ExpandRecordTemplate(expanded, n, templ, "", "", 0);
        EXPECT_STREQ(expanded, expected[n]) << n;
    }
    EXPECT_STREQ(once.Expanded(kNone), " and ") << "sent to no record: nothing";
    // Reset while doc, to which the register is attached, still exists.
    pups.Reset();
}

} // namespace
