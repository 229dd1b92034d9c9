// The contact register's standard indexes: each holds exactly the contacts its condition
// picks in a scan of the register, in its order; the captions and pictures the program
// sets; an index the user changed keeps its definition.
#include "store/indexes/index_definition.h"
#include "store/indexes/record_index.h"
#include "tests/contacts/contact_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace contacts {
namespace {

// Four contacts are added, then the register's indexes are checked against them by key. SetUp
// gives the contacts differing countries, prefixes, flags and enquiry dates, so that the orders
// and conditions can be told apart. Listed reads an index as it stands, while Scanned applies the
// same index's condition to the four records directly; the first test compares both with a
// written-out order. The other tests read captions, flags and picture numbers, and run
// CreateStandardIndexes again over edited indexes. The record numbers kept in the members must
// ascend in the order of the AddContact calls, because sorted lists are compared with them.
class ContactListViews : public ContactTest {
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        // Name order: Adams Zed, Baker Al, Baker Ann, Clark.
        m_ann = AddContact("Baker", "Ann", nullptr, [](CRecord& r) {
            // Ann comes first by country but last by prefix, and she is added before Al although
            // Al precedes her by name. An index that merely kept the order of entry would
            // therefore fail.
            r.SetTextField(kContactFieldCountry, "AU");
            r.SetTextField(kContactFieldPrefixes, "Zed");
            r.SetFlagField(kContactFieldIsBreeder, 1);
            r.SetTextField(kContactFieldEmail, "ann@example.org");
            r.SetFlagField(kContactFieldHasEmail, 1);
            r.SetFlagField(kContactFieldSaleEnquiry, 1);
            r.SetDate(kContactFieldSaleEnquiryDate, DateValue(2024, 3, 1));
            r.SetFlagField(kContactFieldStudEnquiry, 1);
            r.SetDate(kContactFieldStudEnquiryDate, DateValue(2023, 1, 1));
        });
        m_al = AddContact("Baker", "Al", nullptr, [](CRecord& r) {
            r.SetTextField(kContactFieldCountry, "FR");
            r.SetTextField(kContactFieldPrefixes, "Alpha");
            r.SetFlagField(kContactFieldIsVet, 1);
            r.SetFlagField(kContactFieldIsJudge, 1);
            r.SetFlagField(kContactFieldStudEnquiry, 1);
            // The same date as Clark's stud enquiry, so these two can only be separated by the
            // name order; Ann's 2023 date puts her after both.
            r.SetDate(kContactFieldStudEnquiryDate, DateValue(2024, 6, 1));
            r.SetFlagField(kContactFieldBoughtFromYou, 1);
        });
        m_clark = AddContact("Clark", nullptr, nullptr, [](CRecord& r) {
            r.SetTextField(kContactFieldCountry, "UK");
            r.SetTextField(kContactFieldPrefixes, "Moon");
            r.SetFlagField(kContactFieldIsBreeder, 1);
            r.SetTextField(kContactFieldWebsite, "example.org");
            r.SetFlagField(kContactFieldHasWebsite, 1);
            r.SetFlagField(kContactFieldStudEnquiry, 1);
            r.SetDate(kContactFieldStudEnquiryDate, DateValue(2024, 6, 1));
            r.SetFlagField(kContactFieldUsedYourStuds, 1);
            r.SetFlagField(kContactFieldIsUserContact, 1);
        });
        m_zed = AddContact("Adams", "Zed", nullptr, [](CRecord& r) {
            r.SetTextField(kContactFieldCountry, "DE");
            r.SetTextField(kContactFieldPrefixes, "Kite");
            r.SetFlagField(kContactFieldIsShowSecretary, 1);
            r.SetFlagField(kContactFieldIsShowOrganisingBody, 1);
            r.SetFlagField(kContactFieldBoughtFromThem, 1);
            r.SetFlagField(kContactFieldUsedTheirStuds, 1);
            r.SetFlagField(kContactFieldSaleEnquiry, 1);
            r.SetDate(kContactFieldSaleEnquiryDate, DateValue(2022, 7, 7));
            // A flag stored as 0, unlike one that was never set. Zed must still stay out of the
            // breeders index, which expects just Ann and Clark.
            r.SetFlagField(kContactFieldIsBreeder, 0);
        });
    }
    // Gives the record numbers in the index's own order, from position 0 up.
    std::vector<DWORD> Listed(const char* key)
    {
        std::vector<DWORD> out;
        CRecordIndex* index = Contacts().GetIndex(key);
        // A missing index is recorded as a failure naming the key, and the list then comes back
        // empty. An ASSERT would not compile here, since it returns without a value.
        EXPECT_NE(index, nullptr) << key;
        if (index)
            for (LONG p = 0; p < index->GetCount(); ++p)
                out.push_back(index->GetAt(p));
        return out;
    }
    // The contacts the index's condition picks, in record order.
    std::vector<DWORD> Scanned(const char* key)
    {
        std::vector<DWORD> out;
        CRecordIndex* index = Contacts().GetIndex(key);
        // No failure is raised here: the test calls Listed with the same key first, and that has
        // already reported it.
        if (!index)
            return out;
        // Just the four contacts of SetUp are tried, so an index holding some further record would
        // differ from this result.
        for (DWORD n : {m_ann, m_al, m_clark, m_zed})
            if (index->GetCriteria().Matches(*Contacts().GetRecord(LONG(n)), VariantCurrent))
                out.push_back(n);
        // Sorting by number lets the result be compared with a sorted copy of Listed, whatever
        // order the index has.
        std::sort(out.begin(), out.end());
        return out;
    }

    DWORD m_ann = N, m_al = N, m_clark = N, m_zed = N;
};

TEST_F(ContactListViews, EachIndexHoldsWhatAScanPicksInItsOrder)
{
    // The order is given as pointers to the fixture's members, read when the expected list is
    // built.
    struct Case {
        const char* key;
        std::vector<DWORD*> order;
    };
    // Worked through for two rows: the countries AU, DE, FR, UK give Ann, Zed, Al, Clark, and the
    // prefixes Alpha, Kite, Moon, Zed give Al, Zed, Clark, Ann.
    const Case cases[] = {
        {"", {&m_zed, &m_al, &m_ann, &m_clark}},
        {"d-uniq", {&m_zed, &m_al, &m_ann, &m_clark}},
        {"country", {&m_ann, &m_zed, &m_al, &m_clark}},
        {"s-c-unique", {&m_zed, &m_al, &m_ann, &m_clark}},
        {"s-c-withemailaddresses-byname", {&m_ann}},
        {"s-c-withwebsites-byname", {&m_clark}},
        {"prefixes", {&m_al, &m_zed, &m_clark, &m_ann}},
        {"d-c-judges", {&m_al}},
        {"d-c-showmanagers", {&m_zed}},
        {"d-c-showorganisingbodies", {&m_zed}},
        {"d-c-breeders", {&m_ann, &m_clark}},
        {"d-c-vets", {&m_al}},
        {"d-c-aha", {&m_clark}},
        {"boughtfromyou", {&m_al}},
        {"boughtfromthem", {&m_zed}},
        {"usedyourstuds", {&m_clark}},
        {"usedtheirstuds", {&m_zed}},
        // The newest enquiry first; the same date in name order.
        {"animalenquiry", {&m_ann, &m_zed}},
        {"studenquiry", {&m_al, &m_clark, &m_ann}},
    };
    for (const Case& c : cases) {
        std::vector<DWORD> expected;
        for (DWORD* n : c.order)
            expected.push_back(*n);
        // The order is checked before sorting discards it; the comparison after that is about
        // membership alone.
        EXPECT_EQ(Listed(c.key), expected) << c.key;
        std::vector<DWORD> listed = Listed(c.key);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, Scanned(c.key)) << c.key;
    }
    // Every contact was made just now: both date views hold them all.
    for (const char* key : {"bycreationdate", "byupdatedate"}) {
        // Sorted first, so this says nothing about the order of contacts within a date view.
        std::vector<DWORD> listed = Listed(key);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<DWORD>{m_ann, m_al, m_clark, m_zed})) << key;
    }
}

TEST_F(ContactListViews, CaptionsKindsAndPictures)
{
    struct Case {
        const char* key;
        const char* caption;
        BOOL selector;
        BOOL standard;
        LONG picture;
    };
    const Case cases[] = {
        {"", "By name", FALSE, TRUE, -1},
        {"d-uniq", "contacts", FALSE, FALSE, -1},
        {"subset", "Search Results", FALSE, FALSE, -1},
        {"country", "By country", FALSE, TRUE, -1},
        {"s-c-unique", "", FALSE, TRUE, -1},
        {"s-c-withemailaddresses-byname", "", FALSE, TRUE, -1},
        {"s-c-withwebsites-byname", "", FALSE, TRUE, -1},
        {"prefixes", "By vivezudy", FALSE, TRUE, -1},
        {"d-c-judges", "judges", TRUE, FALSE, -1},
        {"d-c-showmanagers", "show managers", TRUE, FALSE, -1},
        {"d-c-showorganisingbodies", "organising bodies", TRUE, FALSE, 8704},
        {"d-c-breeders", "breeders", TRUE, FALSE, -1},
        {"d-c-vets", "vets", TRUE, FALSE, 6144},
        {"d-c-aha", "Your own entry", TRUE, FALSE, -1},
        {"boughtfromyou", "Contacts who have bought babies/vivezuds from you", FALSE, TRUE, -1},
        {"boughtfromthem", "Contacts from whom you have bought babies/vivezuds", FALSE, TRUE, -1},
        {"usedyourstuds", "Contacts who have used your studs", FALSE, TRUE, -1},
        {"usedtheirstuds", "Contacts whose studs you have used", FALSE, TRUE, -1},
        {"animalenquiry", "Baby/vivezud sales enquiries", FALSE, TRUE, -1},
        {"studenquiry", "Stud enquiries", FALSE, TRUE, -1},
        {"bycreationdate", "By date of creation", FALSE, TRUE, -1},
        {"byupdatedate", "By date of last update", FALSE, TRUE, -1},
    };
    for (const Case& c : cases) {
        CRecordIndex* index = Contacts().GetIndex(c.key);
        // Stops the whole test, so the rows after a missing index go unchecked; the pointer is
        // used right below.
        ASSERT_NE(index, nullptr) << c.key;
        EXPECT_STREQ(index->m_strDescription, c.caption) << c.key;
        // Both user values must hold the row's one number, for example 6144 twice for the vets.
        EXPECT_EQ(index->m_nUserValue1, c.picture) << c.key;
        EXPECT_EQ(index->m_nUserValue2, c.picture) << c.key;
        // The register makes the unique-fields index its own way.
        if (std::string(c.key) == "d-uniq")
            continue;
        // Reached by all rows but d-uniq, whose caption and picture have been compared by now.
        EXPECT_EQ(index->m_bSelector, c.selector) << c.key;
        EXPECT_EQ(index->m_bStandard, c.standard) << c.key;
    }
}

TEST_F(ContactListViews, AnIndexTheUserChangedKeepsItsDefinitionButSharedCaptionsComeBack)
{
    CRecordIndex* byName = Contacts().GetIndex("");
    ASSERT_NE(byName, nullptr);
    // Cutting the index down to a single column leaves a mark that can be counted after the second
    // run.
    byName->m_columns.RemoveAll();
    byName->m_columns.Add(CColumnDef(kContactFieldSurname));
    Contacts().GetIndex("subset")->m_strDescription = "My finds";
    Contacts().GetIndex("d-c-vets")->m_strDescription = "animal doctors";
    Contacts().GetIndex("d-c-aha")->m_strDescription = "Me";
    // Must follow the edits above: the indexes already exist at this point, so this run shows what
    // happens to existing ones.
    m_doc->CreateStandardIndexes();
    // Still 1, so the run left the changed columns alone. The two captions checked next are put
    // back, though they were edited in the same way as the one that stays.
    EXPECT_EQ(Contacts().GetIndex("")->m_columns.GetSize(), 1);
    EXPECT_STREQ(Contacts().GetIndex("subset")->m_strDescription, "Search Results");
    EXPECT_STREQ(Contacts().GetIndex("d-c-vets")->m_strDescription, "vets");
    // Only set when the index is made.
    EXPECT_STREQ(Contacts().GetIndex("d-c-aha")->m_strDescription, "Me");
}

} // namespace
} // namespace contacts
