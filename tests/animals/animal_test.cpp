#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "pedigree/coefficient_result.h"
#include "pedigree/linkage_table.h"
#include "store/fields/field_identifiers.h"
#include "store/indexes/column_def.h"
#include "store/records/record_bitset.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/core/archive_bytes.h"
#include "tests/store/support/test_record_type.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// As a parent argument this means no parent, and as a query argument no animal.
constexpr DWORD N = kNoRecord;
// Never written to a record: Add skips the sex field on seeing it. The reload test passes it as
// the fallback, so that a lost sex cannot read as a stored one.
constexpr LONG kUnset = -1;

// Keeps the list's order and its duplicates, since the sibling tests check both.
std::vector<DWORD> Numbers(const CRecordNumberArray& list)
{
    std::vector<DWORD> out;
    for (DWORD i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

// Lists the set in ascending record number, whatever order the search reached the animals in.
// Expected lists must therefore follow the order in which the animals were added.
std::vector<DWORD> Members(CRecordBitset& set)
{
    std::vector<DWORD> out;
    // The search starts at the number passed in, so it has to resume at n + 1 or it would find the
    // same member for ever. A result of kNumberCount or more means no further member.
    for (LONG n = set.FindNext(0); n < CRecordBitset::kNumberCount; n = set.FindNext(n + 1))
        out.push_back(DWORD(n));
    return out;
}

// The default vocabulary and the animal kind, as start-up leaves them.
void RegisterKind()
{
    // The initialiser of a static local runs once per process, on the first call, so each test can
    // ask for the kind without installing the vocabulary again.
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
        return true;
    }();
    (void)done;
}

TEST(AnimalKind, SettingsAndTheFieldsThePedigreeReads)
{
    RegisterKind();
    const CFieldTable& t = GetAnimalFieldTable();
    EXPECT_EQ(t.m_strTypeKey, "Animal");
    EXPECT_EQ(t.m_pRecordClass, RUNTIME_CLASS(CAnimalRecord));
    EXPECT_EQ(t.m_byRecordType, 0x81);
    EXPECT_EQ(t.m_byCurrentLayout, 13);
    EXPECT_EQ(t.m_byFlagByteLimit, 5);
    EXPECT_EQ(t.m_nReferenceField, 15);
    EXPECT_EQ(t.m_strSingular, "vivezud");
    EXPECT_EQ(t.m_strPlural, "vivezuds");
    EXPECT_EQ(t.m_strTitleTemplate, "<ShortTitledName>");

    struct Row {
        int id;
        FieldKind kind;
        const char* identifier;
        DWORD options;
        const char* label;
    };
    // A label is one string of five parts split by line breaks, the last of them a number, and it
    // is compared as a whole.
    const Row rows[] = {
        {15, FieldKindText, "a_str_name", 0x53E, "Name\nName\nName\nName\n28"},
        {17, FieldKindFlag, "a_flag_male", 0x50E, "~Sex~\n~Sex~\n~Sex~\nSex\n7"},
        {92, FieldKindFlag, "a_flag_inbreedinglock", 0x50E,
         "~InbreedingLock~\n~InbreedingLock~\n~InbreedingLock~\nInbreedingLock\n4"},
        {30, FieldKindDate, "a_date_birth", 0x8050E, "~DateOfBirth~\n~DateOfBirth~\n~DOB~\nDateOfBirth\n10"},
        {27, FieldKindLink, "a_refanimal_father", 0xE, "~Father~\n~Father~\n~Father~\nFather\n28"},
        {28, FieldKindLink, "a_refanimal_mother", 0xE, "~Mother~\n~Mother~\n~Mother~\nMother\n28"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(t.GetFieldKind(row.id), row.kind);
        EXPECT_EQ(t.GetIdentifier(row.id), row.identifier);
        EXPECT_EQ(t.GetFieldFlags(row.id), row.options);
        CString label;
        // Labels are keyed by identifier, not by field number, so a renamed identifier fails here
        // as well as in the check above.
        EXPECT_TRUE(t.m_labels.Lookup(row.identifier, label));
        EXPECT_EQ(label, row.label);
    }
    // The sex and lock flags come first in the flag group, in that order.
    EXPECT_EQ(t.GetGroupFields(GroupFlag).GetAt(0), 17);
    EXPECT_EQ(t.GetGroupFields(GroupFlag).GetAt(1), 92);
    // The parents link to the animal register itself, as link types 1 and 2.
    const CFieldTable::LinkDef* father = t.FindLink(1);
    const CFieldTable::LinkDef* mother = t.FindLink(2);
    // Stops the test here, as both pointers are followed below.
    ASSERT_TRUE(father && mother);
    EXPECT_EQ(father->fieldId, 27);
    EXPECT_EQ(mother->fieldId, 28);
    EXPECT_EQ(father->targetRegister, 1);
    EXPECT_EQ(mother->targetRegister, 1);
    EXPECT_EQ(t.GetLinkGoToCommand(27), 35248u);
    EXPECT_EQ(t.GetLinkGoToCommand(28), 35247u);
    // A parent slot's creation value is the same number that FindLink takes as the link type: 1
    // for the father, 2 for the mother.
    EXPECT_EQ(t.GetSlotCreationValue(t.GetLinkSlot(27)), 1);
    EXPECT_EQ(t.GetSlotCreationValue(t.GetLinkSlot(28)), 2);
    EXPECT_EQ(t.GetLinkFieldNoun(27), "sire");
    EXPECT_EQ(t.GetLinkFieldNoun(28), "dam");
    // Sex shows female, male and unknown, and reads F and M.
    const CStringArray* words = t.GetFlagWords(17);
    ASSERT_TRUE(words);
    ASSERT_EQ(words->GetSize(), 3);
    EXPECT_EQ((*words)[0], "Female");
    EXPECT_EQ((*words)[1], "Male");
    EXPECT_EQ((*words)[2], "Unknown");
    // The images come in the order of the words above: the clear flag is female, the set flag
    // male, and the third stands for a sex not set.
    int no = 0, yes = 0, notSet = 0;
    t.GetFlagImages(17, &no, &yes, &notSet);
    EXPECT_EQ(no, 0xE00);
    EXPECT_EQ(yes, 0xF00);
    EXPECT_EQ(notSet, 0x1000);
    ASSERT_TRUE(t.GetImportWords(92));
    EXPECT_EQ((*t.GetImportWords(92))[1], "Yes,Y");

    // A second registration changes nothing.
    const int count = t.GetFieldCount();
    // Fields appended a second time would show up as a higher count.
    RegisterAnimalKind();
    EXPECT_EQ(t.GetFieldCount(), count);
}

// A document whose animal register (at its place after the contacts) is built up
// through the change cycle.
class AnimalRegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterKind();
        // VELLORY_TEST_TMP has to be set in the environment before the tests run. The folder may
        // be left from an earlier test, which create_directories accepts.
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "animals_paging";
        fs::create_directories(base);
        // Redirected before the registers are set up, and kept until TearDown has closed the
        // paging file.
        setenv("TEMP", base.string().c_str(), 1);
        // Attach takes the place that AddRegister returns. The contacts must be added first so
        // that the animals land on kAnimalRegisterPosition; the contacts' own field table does not
        // matter here, so a test type serves.
        m_contacts.Attach(&m_doc, &testtype::Table(), m_doc.AddRegister(&m_contacts));
        ASSERT_EQ(m_reg.Attach(&m_doc, &GetAnimalFieldTable(), m_doc.AddRegister(&m_reg)), kAnimalRegisterPosition);
        m_reg.m_nHighWater = 1000;
        // These settings are global to the process. They are kept here and put back in TearDown so
        // that fixed test values do not leak into other tests.
        m_precision = InbreedingPrecision;
        m_megs = InbreedingWorkingBufferSizeInMegs;
        InbreedingPrecision = 4;
        InbreedingWorkingBufferSizeInMegs = 1;
    }
    // The paging file is closed while the registers are still attached; then they are reset, the
    // animals before the contacts, the reverse of their set-up.
    void TearDown() override
    {
        InbreedingPrecision = m_precision;
        InbreedingWorkingBufferSizeInMegs = m_megs;
        m_doc.ClosePagingFile();
        m_reg.Reset();
        m_contacts.Reset();
        unsetenv("TEMP");
    }

    // A new animal, kept; sex kUnset leaves Sex not set.
    DWORD Add(const char* name, LONG sex, DWORD father = N, DWORD mother = N, DateValue born = {})
    {
        // Each change cycle gets a stamp of its own, counting up from 1 within a test.
        m_doc.BeginChanges(++m_stamp);
        CRecord* r = m_reg.AddRecord(nullptr, nullptr, 0, nullptr);
        EXPECT_TRUE(r);
        r->SetTextField(kAnimalFieldName, name);
        // Writing any value would make the sex a set one. Skipping the call is what leaves it
        // unset, a state the sex letter, sibling and descendant tests rely on.
        if (sex != kUnset)
            r->SetFlagField(kAnimalFieldSex, sex);
        if (father != N)
            r->SetLink(kAnimalFieldFather, father);
        if (mother != N)
            r->SetLink(kAnimalFieldMother, mother);
        // A year of 0 marks the default argument, meaning no birth date was given.
        if (born.year)
            r->SetDate(kAnimalFieldDateOfBirth, born);
        // The number is taken before the record is handed to the register; r is not used after
        // that.
        const DWORD n = DWORD(r->m_nRecordNumber);
        m_reg.ApplyRecordChange(r);
        m_doc.CommitChanges(TRUE, nullptr);
        return n;
    }
    // Edits a kept animal by changing the record that BeginRecordChange returns and storing it
    // back. For a parent field the value is a record number, for the others a flag value, which is
    // why the two go through different setters.
    void Change(DWORD n, int field, LONG value)
    {
        m_doc.BeginChanges(++m_stamp);
        CRecord* clone = m_reg.BeginRecordChange(LONG(n));
        if (field == kAnimalFieldFather || field == kAnimalFieldMother)
            clone->SetLink(field, DWORD(value));
        else
            clone->SetFlagField(field, value);
        m_reg.StoreRecord(clone);
        m_doc.CommitChanges(TRUE, nullptr);
    }
    double Inbreeding(DWORD n)
    {
        CCoefficientResult r;
        // Google Test's fatal assertions need a function returning void, so this helper uses the
        // non-fatal kind: a failed calculation is reported, and the coefficient is still returned
        // and compared by the caller.
        EXPECT_TRUE(ComputeAnimalInbreeding(&m_reg, n, 10, 4, r));
        EXPECT_FALSE(r.HasProblem());
        return r.m_coefficient;
    }

    // Members are destroyed in reverse order, so the services declared first outlive the register
    // set and both registers.
    testtype::ScopedTestServices m_services;
    CRegisterSet m_doc;
    CRecordRegister m_contacts; // the contacts' place
    CRecordRegister m_reg;
    DWORD m_stamp = 0;
    int m_precision = 0, m_megs = 0;
};

TEST_F(AnimalRegisterTest, TheEditHandlerIsALinkageTableOfTheParents)
{
    // The table is there as soon as the register is attached, before any animal is added.
    ASSERT_TRUE(GetAnimalLinkageTable(&m_reg));
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD dam = Add("Dam", kSexFemale);
    const DWORD pup = Add("Pup", kUnset, sire, dam);
    CLinkageTable* table = GetAnimalLinkageTable(&m_reg);
    EXPECT_EQ(table->GetFather(pup), sire);
    EXPECT_EQ(table->GetMother(pup), dam);
    // A founder's missing parent reads as kNoRecord.
    EXPECT_EQ(table->GetFather(sire), N);
    EXPECT_FALSE(table->IsInbreedingLocked(pup));
    Change(pup, kAnimalFieldInbreedingLock, 1);
    // The table pointer was fetched before the change, so this also shows that a commit updates
    // the existing table in place.
    EXPECT_TRUE(table->IsInbreedingLocked(pup));
    // Animals are named by their short titled name.
    CString name;
    m_reg.GetRecordName(name, LONG(pup));
    EXPECT_EQ(name, "Pup");
}

// Coefficients by hand: F = sum over the common ancestors of (1/2)^(n1 + n2 + 1),
// n1 and n2 the generations from each parent to the ancestor (founders not inbred).
TEST_F(AnimalRegisterTest, InbreedingOfHandMadePedigrees)
{
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD dam = Add("Dam", kSexFemale);
    const DWORD dam2 = Add("Other Dam", kSexFemale);
    const DWORD brother = Add("Brother", kSexMale, sire, dam);
    const DWORD sister = Add("Sister", kSexFemale, sire, dam);
    const DWORD halfSister = Add("Half Sister", kSexFemale, sire, dam2);
    // Full sibs: two common ancestors, each (1/2)^3.
    const DWORD fullSibPup = Add("Full Sib Pup", kUnset, brother, sister);
    // Half sibs: one common ancestor, (1/2)^3.
    const DWORD halfSibPup = Add("Half Sib Pup", kUnset, brother, halfSister);
    // Parent x offspring: the sire is the father and the mother's father, (1/2)^2.
    const DWORD backcross = Add("Backcross", kUnset, sire, sister);

    EXPECT_NEAR(Inbreeding(fullSibPup), 0.25, 1e-12);
    EXPECT_NEAR(Inbreeding(halfSibPup), 0.125, 1e-12);
    // A parent counts as its own ancestor at distance 0. For the sire, n1 = 0 on the father's side
    // and n2 = 1 through the sister, giving (1/2)^(0 + 1 + 1) = 0.25. The dam is reached through
    // the sister alone, so she is no common ancestor and adds nothing.
    EXPECT_NEAR(Inbreeding(backcross), 0.25, 1e-12);
    EXPECT_NEAR(Inbreeding(sire), 0.0, 1e-12);
    // The brother has both parents known, but they share no ancestor, so the sum is empty.
    EXPECT_NEAR(Inbreeding(brother), 0.0, 1e-12);

    // The offspring of a mating not yet made.
    CCoefficientResult r;
    // No animal record exists for such a mating; the two parents are passed instead, the female
    // first in these calls.
    EXPECT_TRUE(ComputeOffspringInbreeding(&m_reg, sister, brother, 10, 4, r));
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
    EXPECT_TRUE(ComputeOffspringInbreeding(&m_reg, halfSister, sire, 10, 4, r));
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
    // The other dam is a founder and the brother descends from the sire and the dam, so the pair
    // has nothing in common.
    EXPECT_TRUE(ComputeOffspringInbreeding(&m_reg, dam2, brother, 10, 4, r));
    EXPECT_NEAR(r.m_coefficient, 0.0, 1e-12);

    // An animal locked out of inbreeding calculations reads 0.
    Change(fullSibPup, kAnimalFieldInbreedingLock, 1);
    EXPECT_NEAR(Inbreeding(fullSibPup), 0.0, 1e-12);
    // Unlocking brings the coefficient back, so the lock hides the result without touching the
    // parents.
    Change(fullSibPup, kAnimalFieldInbreedingLock, 0);
    EXPECT_NEAR(Inbreeding(fullSibPup), 0.25, 1e-12);

    // Ancestors through the linkage table: all of them, and the common ones.
    CRecordBitset all, common;
    // The sire and the dam are each reached twice, through the brother and through the sister, but
    // a set counts them once. The animal itself is not among its ancestors, which leaves four.
    EXPECT_EQ(CollectAncestorsInto(&m_reg, fullSibPup, N, N, 10, all), 4);
    EXPECT_EQ(Members(all), (std::vector<DWORD>{sire, dam, brother, sister}));
    // The brother and the sister drop out because each stands on one side of the pedigree only.
    EXPECT_EQ(CollectCommonAncestorsInto(&m_reg, fullSibPup, N, N, 10, common), 2);
    EXPECT_EQ(Members(common), (std::vector<DWORD>{sire, dam}));
    // Of a prospective pair.
    CRecordBitset pair;
    // With no animal given, the pair takes its place. The half sister comes from the sire and the
    // other dam, the brother from the sire and the dam, so the sire alone is shared.
    EXPECT_EQ(CollectCommonAncestorsInto(&m_reg, N, halfSister, brother, 10, pair), 1);
    EXPECT_EQ(Members(pair), (std::vector<DWORD>{sire}));
}

TEST_F(AnimalRegisterTest, CircularPedigreesAreReported)
{
    const DWORD x = Add("X", kSexMale);
    const DWORD p = Add("P", kSexMale, x);
    // At this point X is only a father and has no parents, so there is no path back to it.
    EXPECT_EQ(CheckAnimalCircularity(&m_reg, x, 8), "");
    // X's father P has the father X. The register refuses to store such a loop; a database
    // written before it did may hold one, and the pedigree table then holds it as loaded.
    GetAnimalLinkageTable(&m_reg)->SetParents(x, p, N);
    // The path is X in generation 0, its father P in generation 1 and X again in generation 2,
    // hence G0-2.
    EXPECT_EQ(CheckAnimalCircularity(&m_reg, x, 8), "Circularity detected, G0-2: X->  P-> X ");
    CCoefficientResult r;
    // The loop is read from the result object, so the return value is left unchecked here.
    ComputeAnimalInbreeding(&m_reg, x, 8, 4, r);
    EXPECT_TRUE(r.HasProblem());
    CRecordBitset set;
    // A negative number takes the place of the count when the ancestors run in a circle.
    EXPECT_LT(CollectAncestorsInto(&m_reg, x, N, N, 8, set), 0);
}

TEST_F(AnimalRegisterTest, NameTemplatesFollowTheParentLinks)
{
    const DWORD corin = Add("Corin", kSexMale);
    const DWORD tilly = Add("Tilly", kSexFemale, corin);
    const DWORD aster = Add("Aster", kSexFemale, N, tilly);
    struct Case {
        DWORD record;
        const char* templ;
        const char* expected;
    };
    // For Aster, "<MotherFatherName>" goes to her mother Tilly, from there to Tilly's father
    // Corin, and takes his name.
    const Case cases[] = {
        {tilly, "<Name> by <FatherName>", "Tilly by Corin"},
        {aster, "<Name> out of <MotherName>", "Aster out of Tilly"},
        {aster, "<MotherFatherName>", "Corin"}, // two links, one after the other
        {aster, "<FatherName>", ""},            // a link not set gives nothing
        {tilly, "<Father..Name>", "Tilly"},     // ".." stays on the record itself
        {tilly, "<fathername>", "Corin"},       // names without regard to case
        {N, "<FatherName>", ""},                // no record
    };
    for (const Case& c : cases) {
        CString out;
        m_reg.ExpandRecordTemplate(out, LONG(c.record), c.templ, nullptr, nullptr, 0);
        EXPECT_EQ(std::string(out.GetString()), c.expected) << c.templ;
    }
    // The record's own name, which lists show for a link to it.
    CString name;
    m_reg.GetRecordName(name, LONG(tilly));
    EXPECT_EQ(std::string(name.GetString()), "Tilly");
    // A column on a link field shows the linked animal's name, not its record number.
    EXPECT_EQ(std::string(CColumnDef(kAnimalFieldFather).GetCellText(m_reg, LONG(tilly)).GetString()), "Corin");
}

TEST_F(AnimalRegisterTest, SexLetters)
{
    const DWORD male = Add("Male", kSexMale);
    const DWORD female = Add("Female", kSexFemale);
    const DWORD unknown = Add("Unknown", kUnset);
    CString letter;
    GetSexLetter(*m_reg.GetRecord(LONG(male)), letter);
    EXPECT_EQ(letter, "M");
    GetSexLetter(*m_reg.GetRecord(LONG(female)), letter);
    EXPECT_EQ(letter, "F");
    // The question mark stands for a sex never set, not for a third stored value.
    GetSexLetter(*m_reg.GetRecord(LONG(unknown)), letter);
    EXPECT_EQ(letter, "?");
}

TEST_F(AnimalRegisterTest, SiblingsByKind)
{
    const DateValue spring(2020, 4, 1), autumn(2020, 10, 1);
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD dam = Add("Dam", kSexFemale);
    const DWORD dam2 = Add("Other Dam", kSexFemale);
    const DWORD a = Add("A", kSexMale, sire, dam, spring);
    const DWORD b = Add("B", kSexFemale, sire, dam, autumn);
    const DWORD c = Add("C", kSexFemale, sire, dam2, spring);
    const DWORD d = Add("D", kSexFemale, N, dam);

    struct Case {
        int kind;
        DateValue filter;
        std::vector<DWORD> expected;
    };
    // The date keeps only children born on that very day: A in spring, not B in autumn.
    // SiblingsAll lists the father's children and then the mother's, so the full siblings A and B
    // appear twice and the count is 6. The half siblings have one parent of the pair, C the sire
    // and D the dam. An unknown kind such as 9 adds nothing.
    const Case cases[] = {
        {SiblingsFull, {}, {a, b}},
        {SiblingsFull, spring, {a}},
        {SiblingsAll, {}, {a, b, c, a, b, d}},
        {SiblingsFatherSide, {}, {a, b, c}},
        {SiblingsFatherSide, spring, {a, c}},
        {SiblingsMotherSide, {}, {a, b, d}},
        {SiblingsHalf, {}, {c, d}},
        {9, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        CRecordNumberArray list;
        list.Add(999); // what the list held before stays
        // The return value counts what this call added, so the 999 already in the list is not part
        // of it.
        EXPECT_EQ(CollectSiblings(list, &m_reg, sire, dam, k.filter, k.kind), DWORD(k.expected.size()));
        std::vector<DWORD> expected{999};
        expected.insert(expected.end(), k.expected.begin(), k.expected.end());
        EXPECT_EQ(Numbers(list), expected);
    }

    // Children are found through the parent's own sex: a father recorded as
    // female has his children looked up through the mother link, and one of
    // unknown sex has none.
    CRecordNumberArray list;
    // The dam stands in the father's place here. Her children A, B and D come first, then C from
    // the other dam, which shows that the order follows the arguments and not the record numbers.
    EXPECT_EQ(CollectSiblings(list, &m_reg, dam, dam2, {}, SiblingsAll), 4u);
    EXPECT_EQ(Numbers(list), (std::vector<DWORD>{a, b, d, c}));
    const DWORD stray = Add("Stray", kUnset);
    const DWORD strayPup = Add("Stray Pup", kUnset, stray, dam2);
    list.RemoveAll();
    // The pup does name the stray as its father, but without a sex there is no telling which link
    // to search, so it is not found.
    EXPECT_EQ(CollectSiblings(list, &m_reg, stray, dam2, {}, SiblingsFull), 0u);
    EXPECT_EQ(CollectOffspring(list, &m_reg, stray), 0u);
    // The two calls before this one added nothing, so the list now holds the other dam's children
    // alone.
    EXPECT_EQ(CollectOffspring(list, &m_reg, dam2), 2u);
    EXPECT_EQ(Numbers(list), (std::vector<DWORD>{c, strayPup}));
    EXPECT_EQ(CollectOffspring(list, &m_reg, N), 0u);
}

TEST_F(AnimalRegisterTest, DescendantsFollowTheSexOfEachAnimal)
{
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD dam = Add("Dam", kSexFemale);
    const DWORD son = Add("Son", kSexMale, sire, dam);
    const DWORD daughter = Add("Daughter", kSexFemale, sire, dam);
    const DWORD unsexed = Add("Unsexed", kUnset, sire, dam);
    const DWORD grandson = Add("Grandson", kSexMale, son);
    const DWORD granddaughter = Add("Granddaughter", kSexFemale, N, daughter);
    const DWORD greatGrandchild = Add("Great", kUnset, grandson);
    // A child of the unsexed animal is not reached through it.
    const DWORD hidden = Add("Hidden", kUnset, unsexed);
    (void)hidden;

    CRecordBitset set;
    // The limit of 2 takes in children and grandchildren and leaves out the great-grandchild. The
    // unsexed animal is itself a member, as it is found through its sire; only the search beyond
    // it ends.
    CollectDescendantsInto(&m_reg, sire, 0, 2, set);
    EXPECT_EQ(Members(set), (std::vector<DWORD>{son, daughter, unsexed, grandson, granddaughter}));
    // Emptied so that members found by the previous search cannot pass for results of the next.
    set.Clear(TRUE);
    // The dam reaches the grandson through her son, so the parent link followed changes with the
    // sex at each step. With room for ten generations the great-grandchild is included.
    CollectDescendantsInto(&m_reg, dam, 0, 10, set);
    EXPECT_EQ(Members(set), (std::vector<DWORD>{son, daughter, unsexed, grandson, granddaughter, greatGrandchild}));
    set.Clear(TRUE);
    CollectDescendantsInto(&m_reg, unsexed, 0, 10, set);
    EXPECT_TRUE(Members(set).empty());
    // A limit of 0 generations yields nothing, not even the starting animal.
    CollectDescendantsInto(&m_reg, sire, 0, 0, set);
    EXPECT_TRUE(Members(set).empty());
}

TEST_F(AnimalRegisterTest, SavedRegisterKeepsParentsAndSex)
{
    const DWORD sire = Add("Sire", kSexMale);
    const DWORD dam = Add("Dam", kSexFemale);
    const DWORD pup = Add("Pup", kUnset, sire, dam);
    Change(pup, kAnimalFieldInbreedingLock, 1);

    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { m_reg.Serialize(ar); });
    // The copy is loaded into a second document with the same layout, contacts first, so that the
    // parent links still point at the animal register's place.
    CRegisterSet doc;
    CRecordRegister contacts, loaded;
    contacts.Attach(&doc, &testtype::Table(), doc.AddRegister(&contacts));
    loaded.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&loaded));
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });

    CRecord* record = loaded.GetRecord(LONG(pup));
    ASSERT_TRUE(record);
    // Loading has to create the record class named by the field table, not just a plain record.
    EXPECT_TRUE(dynamic_cast<CAnimalRecord*>(record));
    // The fallback is kNoRecord, so a link lost in saving fails the comparison.
    EXPECT_EQ(record->GetIntOr(kAnimalFieldFather, LONG(N)), LONG(sire));
    EXPECT_EQ(record->GetIntOr(kAnimalFieldMother, LONG(N)), LONG(dam));
    // A flag of 0 would read as female, so the unset state has to survive saving as a state of its
    // own.
    EXPECT_TRUE(record->IsFieldNotSet(kAnimalFieldSex));
    EXPECT_EQ(loaded.GetRecord(LONG(sire))->GetIntOr(kAnimalFieldSex, kUnset), kSexMale);
    EXPECT_EQ(loaded.GetRecord(LONG(dam))->GetIntOr(kAnimalFieldSex, kUnset), kSexFemale);
    // The linkage table belongs to the loaded register and has to be filled by loading alone,
    // since no change cycle runs on this document.
    CLinkageTable* table = GetAnimalLinkageTable(&loaded);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetFather(pup), sire);
    EXPECT_EQ(table->GetMother(pup), dam);
    EXPECT_TRUE(table->IsInbreedingLocked(pup));
    // The children are still found through the parents' back-references.
    CRecordNumberArray list;
    EXPECT_EQ(CollectSiblings(list, &loaded, sire, dam, {}, SiblingsFull), 1u);
    EXPECT_EQ(Numbers(list), (std::vector<DWORD>{pup}));
    doc.ClosePagingFile();
    loaded.Reset();
    contacts.Reset();
}


// The register keeps these 30 text fields through a word store each, in this order; their
// texts, like every other text, come back from the saved register unchanged.
TEST_F(AnimalRegisterTest, WordCodedTextsRoundTripThroughTheSavedRegister)
{
    // The position in this list is checked as well as the field number, so moving a field fails
    // the test even when the set of fields stays the same.
    const std::vector<int> expected = {15, 19, 41, 44, 64, 65, 93, 66, 70, 72, 74, 86, 82, 83, 84,
                                       20, 32, 47, 48, 49, 61, 62, 63, 85, 2,  3,  4,  376, 377, 462};
    // Stops on a different count, so that the loop below does not read past the shorter list.
    ASSERT_EQ(m_reg.m_tokenFieldIds.GetCount(), int(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m_reg.m_tokenFieldIds.GetAt(int(i)), expected[i]) << i;
        EXPECT_NE(m_reg.GetTokenStore(expected[i]), nullptr) << expected[i];
    }
    EXPECT_EQ(m_reg.GetTokenStore(40), nullptr); // the registration number is kept plainly

    struct Row {
        int field;
        const char* text;
    };
    // Field 40 is the plainly kept one; the other five go through word stores.
    const Row rows[] = {{64, "Netherland Dwarf"}, {72, "Black Otter"}, {15, "Bramble of Ashcombe"},
                        {40, "XY 000123"},        {2, "  kept as typed  "}, {462, "Ch. Bramble"}};
    std::vector<DWORD> numbers;
    // Three animals with the same texts make each store meet words it already holds.
    for (int copy = 0; copy < 3; ++copy) {
        const DWORD n = Add("Animal", kSexFemale);
        // Add has committed its own cycle, so the texts need a new one.
        m_doc.BeginChanges(++m_stamp);
        CRecord* clone = m_reg.BeginRecordChange(LONG(n));
        ASSERT_TRUE(clone);
        for (const Row& row : rows)
            clone->SetText(row.field, row.text);
        m_reg.StoreRecord(clone);
        m_doc.CommitChanges(TRUE, nullptr);
        numbers.push_back(n);
    }

    const std::vector<BYTE> bytes = SaveToBytes([&](CArchive& ar) { m_reg.Serialize(ar); });
    CRegisterSet doc;
    CRecordRegister contacts, loaded;
    contacts.Attach(&doc, &testtype::Table(), doc.AddRegister(&contacts));
    loaded.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&loaded));
    LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    for (DWORD n : numbers) {
        CRecord* record = loaded.GetRecord(LONG(n));
        ASSERT_TRUE(record);
        // The texts are compared with their outer spaces removed: "  kept as typed  " has to come
        // back as "kept as typed", with the spaces between the words intact.
        for (const Row& row : rows)
            EXPECT_EQ(record->GetTextOr(row.field, "(not set)"), CString(row.text).Trim()) << row.field;
    }
    doc.ClosePagingFile();
    loaded.Reset();
    contacts.Reset();
}

} // namespace
