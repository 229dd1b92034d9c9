// A mating's litter: the counts by sex, the litter mates a reference leads to (by name,
// numbered from 1, 0 also the first), the animals marked for registration documents, and
// the related lists (the litter, the matings of the same father, mother and pair) checked
// against a plain pass over the registers.
#include "breeding/litter_mates.h"
#include "breeding/mating_related_lists.h"
#include "database/indexes/selection_criteria.h"
#include "store/indexes/record_index.h"
#include "tests/breeding/mating_fixture.h"

#include <set>

using namespace matings;

namespace {

constexpr int kIncludeInRegDocs = 425;

class MatingLitterTest : public MatingTest {
protected:
    void SetUp() override
    {
        MatingTest::SetUp();
        m_sire = AddAnimal("Brannoch", kSexMale);
        m_dam = AddAnimal("Wrenna", kSexFemale);
        const DateValue born(2025, 4, 10);
        // Three of the litter (two male, one not set), one of another date, one of
        // another mother.
        // Animals are included in registration documents unless told otherwise: only Ash is.
        const auto notForRegistration = [](CRecord& r) { r.SetFlagField(kIncludeInRegDocs, 0); };
        m_c = AddAnimal("Corra", -1, m_sire, m_dam, born, notForRegistration);
        m_a = AddAnimal("Ash", kSexMale, m_sire, m_dam, born);
        m_b = AddAnimal("Birk", kSexMale, m_sire, m_dam, born, notForRegistration);
        AddAnimal("Dunn", kSexFemale, m_sire, m_dam, DateValue(2024, 4, 10));
        const DWORD other = AddAnimal("Ysolde", kSexFemale);
        AddAnimal("Eskel", kSexMale, m_sire, other, born);
        m_mating = AddMating(m_sire, m_dam, [&](CRecord& r) {
            r.SetDate(kMatingFieldStartDate, DateValue(2025, 3, 1));
            r.SetDate(kMatingFieldDateOfBirth, born);
        });
    }
    DWORD m_sire = N, m_dam = N, m_a = N, m_b = N, m_c = N, m_mating = N;
};

TEST_F(MatingLitterTest, CountsBySex)
{
    const struct {
        const char* name;
        const char* count;
    } cases[] = {
        {"LitterMateCount", "3"},  {"littermatecount", "3"},     {"LitterMateMales", "2"},
        {"LitterMateFemales", "0"}, {"RegLitterMateCount", "1"}, {"RegLitterMateMales", "1"},
        {"RegLitterMateFemales", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(m_mating, c.name), c.count) << c.name;
    // While the document is in the middle of a change there is no litter list.
    m_doc->BeginChanges(0);
    EXPECT_EQ(Field(m_mating, "LitterMateCount"), "0");
    m_doc->CommitChanges(FALSE, nullptr);
    // Without a date of birth there is no litter.
    ChangeMating(m_mating, [](CRecord& r) { r.ClearField(kMatingFieldDateOfBirth); });
    EXPECT_EQ(Field(m_mating, "LitterMateCount"), "0");
}

TEST_F(MatingLitterTest, LitterMatesByNameAndNumber)
{
    const struct {
        const char* reference;
        const char* text;
    } cases[] = {
        {"LitterMate0Name", "Ash"},       {"LitterMate1Name", "Ash"},
        {"LitterMate2Name", "Birk"},      {"littermate3name", "Corra"},
        {"LitterMate12Name", ""},         {"LitterMate99999999999999Name", ""},
        {"RegLitterMate1Name", "Ash"},    {"RegLitterMate2Name", ""},
        {"LitterMate1FatherName", "Brannoch"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Field(m_mating, c.reference), c.text) << c.reference;
    // Not followed by a digit: no litter-mate reference at all.
    EXPECT_EQ(Field(m_mating, "LitterMateName"), "!LitterMateName");
    // An animal named earlier in the alphabet moves the numbers on.
    AddAnimal("Aaron", kSexMale, m_sire, m_dam, DateValue(2025, 4, 10));
    EXPECT_EQ(Field(m_mating, "LitterMate1Name"), "Aaron");
    EXPECT_EQ(Field(m_mating, "LitterMate2Name"), "Ash");
}

TEST(LitterMatePrefix, ParsesListNumberAndLength)
{
    int list = -1, position = -1, length = -1;
    ASSERT_TRUE(ParseLitterMatePrefix("RegLitterMate12Sex", &list, &position, &length));
    EXPECT_EQ(list, 1);
    EXPECT_EQ(position, 11);
    EXPECT_EQ(length, 15);
    ASSERT_TRUE(ParseLitterMatePrefix("littermate0", &list, &position, &length));
    EXPECT_EQ(list, 0);
    EXPECT_EQ(position, 0);
    EXPECT_FALSE(ParseLitterMatePrefix("LitterMateCount", &list, &position, &length));
    EXPECT_FALSE(ParseLitterMatePrefix("LitterMat1", &list, &position, &length));
    EXPECT_FALSE(ParseLitterMatePrefix(nullptr, &list, &position, &length));
}

// Each related list, searched in its base index, against every record of the register
// checked by hand.
TEST_F(MatingLitterTest, RelatedListsAgainstAScan)
{
    const DWORD other = AddAnimal("Tamsin", kSexFemale);
    const DWORD m2 = AddMating(m_sire, m_dam, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2024, 3, 1)); });
    const DWORD m3 = AddMating(m_sire, other, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2023, 1, 1)); });
    const DWORD m4 = AddMating(N, m_dam, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2022, 1, 1)); });
    auto related = [&](int list) {
        auto* mating = dynamic_cast<CMatingRecord*>(Matings().GetRecord(LONG(m_mating)));
        CSelectionCriteria criteria;
        CRecordIndex* base = nullptr;
        CString caption;
        std::set<DWORD> found;
        if (!GetMatingRelatedLists(*mating, list, criteria, base, &caption))
            return std::make_pair(std::string("-"), found);
        for (LONG p = 0; p < base->GetCount(); ++p) {
            const LONG n = LONG(base->GetAt(p));
            if (criteria.Matches(*base->m_pRegister->GetRecord(n), VariantCurrent))
                found.insert(DWORD(n));
        }
        return std::make_pair(std::string(caption.GetString()), found);
    };
    EXPECT_EQ(related(kMatingListLitter).second, (std::set<DWORD>{m_a, m_b, m_c}));
    EXPECT_EQ(related(kMatingListLitter).first, "Litter resulting from Brannoch x Wrenna, 01/03/2025");
    EXPECT_EQ(related(kMatingListLitterForRegistration).second, (std::set<DWORD>{m_a}));
    EXPECT_EQ(related(kMatingListSameFather).second, (std::set<DWORD>{m_mating, m2, m3}));
    EXPECT_EQ(related(kMatingListSameFather).first, "Matings where Brannoch is the sire");
    EXPECT_EQ(related(kMatingListSameMother).second, (std::set<DWORD>{m_mating, m2, m4}));
    EXPECT_EQ(related(kMatingListSameParents).second, (std::set<DWORD>{m_mating, m2}));
    EXPECT_EQ(related(kMatingListSameParents).first, "Matings where Brannoch & Wrenna are the parents");
    // No trial mating register in this database: those lists do not apply.
    EXPECT_EQ(related(kMatingListTrialSameFather).first, "-");
    EXPECT_EQ(related(7).first, "-");

    // A mating with only a mother has the lists of the mother alone.
    auto* only = dynamic_cast<CMatingRecord*>(Matings().GetRecord(LONG(m4)));
    CSelectionCriteria criteria;
    CRecordIndex* base = nullptr;
    for (int list : {0, 1, 2, 4})
        EXPECT_FALSE(GetMatingRelatedLists(*only, list, criteria, base, nullptr)) << list;
    EXPECT_TRUE(GetMatingRelatedLists(*only, kMatingListSameMother, criteria, base, nullptr));
}

// The standard indexes: each lists every mating (no conditions, whatever the combination
// flag), in its order.
TEST_F(MatingLitterTest, StandardIndexesListEveryMating)
{
    const DWORD other = AddAnimal("Tamsin", kSexFemale);
    AddMating(m_sire, other, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2023, 1, 1)); });
    AddMating(N, m_dam, [](CRecord& r) { r.SetDate(kMatingFieldStartDate, DateValue(2026, 1, 1)); });
    const char* const keys[] = {"",         "subset",         "bymother",       "byduedate",
                                "s-m-all-byfather", "s-m-all-bymother", "bycreationdate", "byupdatedate",
                                "bydateplusinbreeding"};
    for (const char* key : keys) {
        CRecordIndex* index = Matings().GetIndex(key);
        ASSERT_TRUE(index) << key;
        EXPECT_EQ(index->GetCount(), 3) << key;
    }
    // By date: the start dates ascending.
    CRecordIndex* byDate = Matings().GetIndex("byduedate");
    std::vector<int> years;
    for (LONG p = 0; p < byDate->GetCount(); ++p)
        years.push_back(Matings().GetRecord(LONG(byDate->GetAt(p)))->GetDateOr(kMatingFieldStartDate, DateValue()).year);
    EXPECT_EQ(years, (std::vector<int>{2023, 2025, 2026}));
    // Building them again adds nothing; the search results caption comes back.
    const int before = int(Matings().m_indexes.size());
    Matings().GetIndex("subset")->m_strDescription = "Mine";
    Matings().m_pPrototype->CreateStandardIndexes(&Matings());
    EXPECT_EQ(int(Matings().m_indexes.size()), before);
    EXPECT_STREQ(Matings().GetIndex("subset")->m_strDescription.GetString(), "Search Results");
}

} // namespace
