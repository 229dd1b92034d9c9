/*
 * Turns rows of texts into animal and contact records and checks the fields, links and date stamps
 * that result. Texts first have their ~term~ marks replaced from a map; the name column then
 * decides whether a row adds a record or updates one, and link columns find or add their target by
 * name. Both registers belong to one register set, and the adding is done between its BeginChanges
 * and CommitChanges. The find-or-add functions are also called directly, to pin down which names
 * count as the same.
 */
#include "core/files/text_files.h"
#include "platform/collections/coll_maps.h"
#include "store/changes/records_from_texts.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/unique_index.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

enum : int {
    kNotes = 16,
    kShown = 10,
    kBorn = 30,
    kPrice = 50,
    kFed = 40,
    kSire = 60,
    kOwner = 62,
};

const CFieldTable& PersonTable();
const CFieldTable& PetTable();

class CPersonRecord : public CRecord {
    DECLARE_DYNCREATE(CPersonRecord)
public:
    CPersonRecord() { m_pFieldTable = &PersonTable(); }
};
IMPLEMENT_DYNCREATE(CPersonRecord, CRecord)

class CPetRecord : public CRecord {
    DECLARE_DYNCREATE(CPetRecord)
public:
    CPetRecord() { m_pFieldTable = &PetTable(); }
};
IMPLEMENT_DYNCREATE(CPetRecord, CRecord)

CFieldTable* NewTable(const CRuntimeClass* cls, const char* singular, BYTE typeByte)
{
    // Sets what both tables share. The caller still has to add the fields and call Complete, and
    // owns the table; both callers keep theirs in a static for the life of the process.
    auto* t = new CFieldTable;
    t->m_pRecordClass = cls;
    t->m_strTypeKey = singular;
    t->m_strSingular = singular;
    t->m_strPlural = singular;
    t->m_byRecordType = typeByte;
    t->m_byCurrentLayout = 1;
    t->m_byFlagByteLimit = 1;
    return t;
}

const CFieldTable& PersonTable()
{
    static CFieldTable* table = [] {
        CFieldTable* t = NewTable(RUNTIME_CLASS(CPersonRecord), "contact", 0xF1);
        // kFieldContactFullName is not a field of the table, though a row may use it as a column:
        // its text is split into title, forename and surname.
        for (int id : {kFieldContactTitle, kFieldContactForename, kFieldContactSurname, kFieldContactAddress})
            t->AddField(id, FieldKindText);
        t->Complete();
        return t;
    }();
    return *table;
}

const CFieldTable& PetTable()
{
    static CFieldTable* table = [] {
        CFieldTable* t = NewTable(RUNTIME_CLASS(CPetRecord), "animal", 0xF2);
        // The name is the key of a row: a row whose name is already there updates that record.
        t->AddField(kFieldAnimalName, FieldKindText, kFieldFlagUnique | kFieldFlagRequired);
        t->AddField(kNotes, FieldKindText);
        t->AddField(kShown, FieldKindFlag);
        t->AddField(kBorn, FieldKindDate);
        t->AddField(kFed, FieldKindTime);
        t->AddField(kPrice, FieldKindCurrency);
        t->AddField(kSire, FieldKindLink);
        t->AddField(kOwner, FieldKindLink);
        t->AddField(kFieldDateEntered, FieldKindDate);
        t->AddField(kFieldTimeEntered, FieldKindTime);
        t->AddField(kFieldDateUpdated, FieldKindDate);
        t->AddField(kFieldTimeUpdated, FieldKindTime);
        // kSire points back into the animals' own register, so a row about one animal can add
        // another; kOwner leads to the contacts.
        t->AddLinkField(1, kSire, kAnimalsRegister, 0, "Sire");
        t->AddLinkField(3, kOwner, kContactsRegister, 0, "Owner");
        t->Complete();
        return t;
    }();
    return *table;
}

class SampleDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "samples";
        fs::create_directories(base);
        // TEMP is set before GetTempFilesFolder runs, so that the call already sees the test's own
        // folder.
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_people.Attach(&m_doc, &PersonTable(), m_doc.AddRegister(&m_people));
        m_pets.Attach(&m_doc, &PetTable(), m_doc.AddRegister(&m_pets));
        testindex::AddUniqueIndex(m_pets, kFieldAnimalName);
        m_terms.SetAt("A1", "Rex");
        // A term's value may hold another term: "~Sire1~" becomes "~Sire1Base~ Boy" and then "Old
        // Boy".
        m_terms.SetAt("Sire1", "~Sire1Base~ Boy");
        m_terms.SetAt("Sire1Base", "Old");
        m_terms.SetAt("Y1", "2023");
    }
    void TearDown() override
    {
        m_people.Reset();
        m_pets.Reset();
        m_doc.ClosePagingFile();
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    // Walks the allocated record numbers and returns the first whose name matches exactly, case
    // included, or -1. A number of 0x100000 or more from FindNext ends the walk. The exact match
    // lets a test see that "Rex" has become "REX", which the find-or-add functions treat as one
    // name.
    LONG Pet(const char* name)
    {
        for (LONG n = m_pets.m_allocated.FindNext(0); n < 0x100000; n = m_pets.m_allocated.FindNext(n + 1))
            if (m_pets.GetRecord(n)->GetTextOr(kFieldAnimalName, "") == name)
                return n;
        return -1;
    }
    // An unset field reads as "-", which tells it apart from one set to empty text.
    std::string Text(CRecordRegister& reg, LONG n, int id) { return reg.GetRecord(n)->GetTextOr(id, "-").GetString(); }

    CRegisterSet m_doc;
    CRecordRegister m_people;
    CRecordRegister m_pets;
    CMapStringToString m_terms;
};

TEST_F(SampleDataTest, RowsBecomeRecordsAndLinksFindOrAddByName)
{
    // The id 0 marks a column to pass over; its text "skipped" goes nowhere.
    const DWORD ids[] = {kFieldAnimalName, kSire, kOwner, kShown, kBorn, kPrice, kNotes, 0};
    // Three rows of eight texts, one row after another, so "REX" at index 16 starts the third. Its
    // empty cells leave the values from the first row alone: the birth date, price and links of
    // Rex are still expected afterwards.
    const char* const texts[] = {
        "~A1~",
        "~Sire1~",
        "Mr^John^Smith",
        "Y",
        "19/11/~Y1~",
        "12.50",
        "first",
        "skipped",
        "Bella",
        "old boy",
        "Mr^John^Smith",
        "U",
        "2023-11-19",
        "x",
        "",
        "",
        "REX",
        "",
        "",
        "N",
        "",
        "",
        "updated",
        "",
    };
    m_doc.BeginChanges(1);
    AddRecordFromFieldTexts(m_pets, &m_terms, ids, 8, texts, 3);
    m_doc.CommitChanges(TRUE, nullptr);

    // Rex, Bella and the sire made from its name; the third row updated Rex, its name
    // included.
    EXPECT_EQ(m_pets.m_allocated.GetCount(), 3);
    EXPECT_EQ(Pet("Rex"), -1);
    // The second row's "old boy" found the sire made for the first row, whose spelling stays.
    const LONG rex = Pet("REX"), bella = Pet("Bella"), sire = Pet("Old Boy");
    ASSERT_GE(rex, 0);
    ASSERT_GE(bella, 0);
    ASSERT_GE(sire, 0);
    CRecord* r = m_pets.GetRecord(rex);
    EXPECT_EQ(Text(m_pets, rex, kNotes), "updated");
    // The default of -1 shows that the flag is set to 0 by "N", not merely unset as it is for
    // Bella's "U".
    EXPECT_EQ(r->GetIntOr(kShown, -1), 0) << "the update's flag";
    EXPECT_EQ(r->GetDateOr(kBorn, DateValue()).year, 2023);
    EXPECT_EQ(r->GetDateOr(kBorn, DateValue()).month, 11);
    EXPECT_EQ(r->GetDateOr(kBorn, DateValue()).day, 19);
    EXPECT_FALSE(r->IsFieldNotSet(kPrice));
    EXPECT_FALSE(r->IsFieldNotSet(kFieldDateUpdated)) << "the updated record is stamped";

    // A flag of "U" and a date in another form leave their fields unset; "x" is no amount.
    CRecord* b = m_pets.GetRecord(bella);
    EXPECT_TRUE(b->IsFieldNotSet(kShown));
    EXPECT_TRUE(b->IsFieldNotSet(kBorn));
    EXPECT_TRUE(b->IsFieldNotSet(kPrice));
    EXPECT_TRUE(b->IsFieldNotSet(kNotes));
    EXPECT_FALSE(b->IsFieldNotSet(kFieldDateEntered)) << "a row's new record is stamped";
    EXPECT_TRUE(b->IsFieldNotSet(kFieldDateUpdated));

    // Both rows link to the one sire and the one owner.
    EXPECT_EQ(r->GetField(kSire)->GetValueWord(), DWORD(sire));
    EXPECT_EQ(b->GetField(kSire)->GetValueWord(), DWORD(sire));
    EXPECT_TRUE(m_pets.GetRecord(sire)->IsFieldNotSet(kNotes));
    ASSERT_EQ(m_people.m_allocated.GetCount(), 1);
    const LONG smith = m_people.m_allocated.FindNext(0);
    // A link's value word holds the record number in the register it points to.
    EXPECT_EQ(r->GetField(kOwner)->GetValueWord(), DWORD(smith));
    EXPECT_EQ(b->GetField(kOwner)->GetValueWord(), DWORD(smith));
    EXPECT_EQ(Text(m_people, smith, kFieldContactTitle), "Mr");
    EXPECT_EQ(Text(m_people, smith, kFieldContactForename), "John");
    EXPECT_EQ(Text(m_people, smith, kFieldContactSurname), "Smith");
    // The commit gave the links their back-references.
    EXPECT_EQ(m_pets.GetRecord(sire)->m_nBackRefs, 2u);
    EXPECT_EQ(m_people.GetRecord(smith)->m_nBackRefs, 2u);
}

TEST_F(SampleDataTest, ARecordMadeFromANameBeforeItsOwnRowIsStampedAsCreated)
{
    // The father is named by the first row and comes in his own row after: he was made
    // with the first row, and that is when he was created.
    const DWORD ids[] = {kFieldAnimalName, kSire, kNotes};
    // Two rows of three texts. The second row finds the father already added by the first row's
    // sire cell, so two records exist at the end, not three.
    const char* const texts[] = {"Bella", "Old Boy", "", "Old Boy", "", "the father"};
    m_doc.BeginChanges(1);
    AddRecordFromFieldTexts(m_pets, &m_terms, ids, 3, texts, 2);
    m_doc.CommitChanges(TRUE, nullptr);

    ASSERT_EQ(m_pets.m_allocated.GetCount(), 2);
    const LONG bella = Pet("Bella"), sire = Pet("Old Boy");
    ASSERT_GE(sire, 0);
    CRecord* father = m_pets.GetRecord(sire);
    EXPECT_EQ(Text(m_pets, sire, kNotes), "the father");
    EXPECT_FALSE(father->IsFieldNotSet(kFieldDateEntered)) << "made by name, still created";
    EXPECT_FALSE(father->IsFieldNotSet(kFieldTimeEntered));
    // Two unset dates would also compare equal, so this means something only together with the
    // checks above that the father's stamps are set.
    EXPECT_EQ(father->GetDateOr(kFieldDateEntered, DateValue()),
              m_pets.GetRecord(bella)->GetDateOr(kFieldDateEntered, DateValue()));
}

TEST_F(SampleDataTest, ContactsByTheirThreeNameParts)
{
    m_doc.BeginChanges(1);
    // The parts are title, forename and surname, split at "^". An empty forename stays unset, and
    // it counts in the comparison: "Dr^Jim^Who" is another contact.
    const LONG who = FindOrAddContactByName(m_people, "Dr^^Who");
    EXPECT_TRUE(m_people.GetRecord(who)->IsFieldNotSet(kFieldContactForename));
    EXPECT_EQ(FindOrAddContactByName(m_people, "DR^^WHO"), who);
    const LONG jim = FindOrAddContactByName(m_people, "Dr^Jim^Who");
    EXPECT_NE(jim, who);
    // 0x100000 stands for no record. A contact without a surname and an animal without a name are
    // not added, which the count of 2 below confirms.
    EXPECT_EQ(FindOrAddContactByName(m_people, "Dr^Jim^"), 0x100000);
    EXPECT_EQ(FindOrAddAnimalByName(m_pets, ""), 0x100000);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(m_people.m_allocated.GetCount(), 2);

    CString title, forename, surname;
    // A null output pointer means that part is not wanted.
    SplitContactFullName("Mrs^Ann^Lee", &title, nullptr, &surname);
    EXPECT_EQ(std::string(title.GetString()), "Mrs");
    EXPECT_EQ(std::string(surname.GetString()), "Lee");
    // A null name empties the outputs, so "Mrs" and "Lee" from the call before must be gone.
    SplitContactFullName(nullptr, &title, &forename, &surname);
    EXPECT_TRUE(title.IsEmpty() && forename.IsEmpty() && surname.IsEmpty());
}

// An animal's name is found again whatever its case and accents: "ZOE" and "zo\xEB" are
// the "Zo\xEB" already there.
TEST_F(SampleDataTest, AnimalsByNameIgnoringCaseAndAccents)
{
    m_doc.BeginChanges(1);
    const LONG zoe = FindOrAddAnimalByName(m_pets, "Zo\xEB");
    ASSERT_GE(zoe, 0);
    EXPECT_EQ(FindOrAddAnimalByName(m_pets, "ZOE"), zoe);
    EXPECT_EQ(FindOrAddAnimalByName(m_pets, "zo\xEB"), zoe);
    EXPECT_EQ(FindOrAddAnimalByName(m_pets, "Zo\xCB"), zoe);
    const LONG zoey = FindOrAddAnimalByName(m_pets, "Zoey");
    EXPECT_NE(zoey, zoe);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(m_pets.m_allocated.GetCount(), 2);
    // Without the unique index the records are walked by the same rule.
    ASSERT_TRUE(m_pets.RemoveIndex("d-uniq", FALSE));
    // The lookup needs a transaction of its own because a miss would add a record; the count of 2
    // afterwards shows that it did not.
    m_doc.BeginChanges(2);
    EXPECT_EQ(FindOrAddAnimalByName(m_pets, "ZO\xCB"), zoe);
    m_doc.CommitChanges(TRUE, nullptr);
    EXPECT_EQ(m_pets.m_allocated.GetCount(), 2);
}

TEST_F(SampleDataTest, AddressCommasAndUnknownTerms)
{
    const DWORD ids[] = {kFieldContactFullName, kFieldContactAddress};
    // Commas in an address separate its lines and the spaces around each line are dropped; "\\,"
    // in the source is an escaped comma that stays in the text.
    const char* const texts[] = {"Ms^Jo^Day", "  1 High St\\, Flat 2 , Low Town,  ~NoSuchTerm~ "};
    m_doc.BeginChanges(1);
    AddRecordFromFieldTexts(m_people, &m_terms, ids, 2, texts, 1);
    m_doc.CommitChanges(TRUE, nullptr);
    ASSERT_EQ(m_people.m_allocated.GetCount(), 1);
    const LONG n = m_people.m_allocated.FindNext(0);
    EXPECT_EQ(Text(m_people, n, kFieldContactForename), "Jo");
    const std::string address = Text(m_people, n, kFieldContactAddress);
    // Compares just the first 27 characters, 17 for the first line, 2 for CR LF and 8 for "Low
    // Town". What the unknown term leaves after them is not checked.
    EXPECT_EQ(address.substr(0, 27), "1 High St, Flat 2\r\nLow Town") << address;
}

} // namespace
