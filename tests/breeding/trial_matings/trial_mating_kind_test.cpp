// The trial mating kind: its settings, its fields in registration order, its names (the
// computed names, then the parents' names through the father and mother), the required
// fields, the entries older versions wrote (layouts 0 and 1), read from bytes built by hand,
// and the observer of the register's changes.
#include "breeding/trial_matings/trial_mating_record.h"
#include "tests/breeding/trial_matings/trial_mating_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

const CFieldTable& Kind()
{
    trials::RegisterKinds();
    return GetTrialMatingFieldTable();
}

std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

std::unique_ptr<CTrialMatingRecord> NewTrial()
{
    Kind();
    auto record = std::make_unique<CTrialMatingRecord>();
    record->InitFieldSlots();
    return record;
}

TEST(TrialMatingKind, SettingsOfTheType)
{
    const CFieldTable& t = Kind();
    EXPECT_STREQ(t.m_strTypeKey.GetString(), "TrialMating");
    EXPECT_EQ(t.m_pRecordClass, RUNTIME_CLASS(CTrialMatingRecord));
    EXPECT_EQ(t.m_nRegisterIndex, 4);
    EXPECT_EQ(t.m_byRecordType, 0x9C);
    EXPECT_EQ(t.m_byCurrentLayout, 2);
    EXPECT_EQ(t.m_byFlagByteLimit, 0);
    EXPECT_EQ(t.m_nReferenceField, 2);
    EXPECT_EQ(t.m_nIconId, 1557u);
    EXPECT_EQ(t.m_nGoToCommand, 35228u);
    EXPECT_EQ(t.m_nTypeSetting, 40);
    EXPECT_STREQ(t.m_strSingular.GetString(), "trial mating");
    EXPECT_STREQ(t.m_strPlural.GetString(), "trial matings");
    EXPECT_STREQ(t.m_strTitleTemplate.GetString(), "<FatherShortTitledName> x <MotherShortTitledName>");
    // The vivezud vocabulary: the father is the sire, the mother the dam.
    EXPECT_STREQ(t.m_strRecordNameCaption.GetString(), "Sire x Dam");
    EXPECT_EQ(Ids(t.m_tokenFields), (std::vector<int>{2, 3, 4, 376, 377}));
    // Picture 27 of the browse buttons, 16 pixels a picture: the button's code 27 x 256 = 6912.
    EXPECT_EQ(t.m_nImageX, 432);
    EXPECT_EQ(t.m_nImageY, 432);
}

// The current layout's groups follow the order of registration.
TEST(TrialMatingKind, FieldsInRegistrationOrder)
{
    const CFieldTable& t = Kind();
    EXPECT_EQ(Ids(t.GetGroupFields(GroupFlag)), (std::vector<int>{383, 384, 385, 386, 387}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupText)), (std::vector<int>{2, 3, 4, 5, 376, 377, 440, 463}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupDate)), (std::vector<int>{378, 379, 380, 381, 382, 436, 438}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupTime)), (std::vector<int>{437, 439}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupCurrency)), (std::vector<int>{388, 389, 390, 391, 392}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupLink)), (std::vector<int>{287, 288}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupInt)), (std::vector<int>{393, 394, 395, 396, 397}));
    // The ids kept free for trial matings are not fields.
    for (int id = 289; id <= 297; ++id)
        EXPECT_FALSE(t.HasField(id)) << id;
    // A trial mating is nothing without both parents.
    EXPECT_EQ(Ids(t.m_requiredFields), (std::vector<int>{287, 288}));
}

// The 21 computed names with their captions in the vivezud vocabulary and whether they are
// listed with the fields.
TEST(TrialMatingKind, TheTwentyOneComputedNames)
{
    const CFieldTable& t = Kind();
    const struct {
        const char* name;
        const char* caption;
        bool listed;
    } names[] = {
        {"InbreedingCoefficient", "Inbreeding Coefficient", true},
        {"ExpectedOffspring", "Expected Offspring", false},
        {"RelationshipCoefficient", "Relationship Coefficient", true},
        {"CommonAncestors", "Common Ancestors", false},
        {"AllAncestors", "All Ancestors", false},
        {"AncestorAnalysis", "Ancestors Analysis", false},
        {"LinechaserInfo", "Linechaser Info", false},
        {"Descendants", "Descendants Listing", false},
        {"DescendantsAnalysis", "Descendants Analysis", false},
        {"ReversePedigree", "Reverse Pedigree", false},
        {"ReversePedigreeCompact", "Reverse Pedigree Compact", false},
        {"ReversePedigreeDeduplicated", "Reverse Pedigree Deduplicated", false},
        {"ReversePedigreeCompactDeduplicated", "Reverse Pedigree Compact & Deduplicated", false},
        {"Breedings", "Breedings", false},
        {"GeneInheritanceProbabilities", "Gene Inheritance Probabilities", false},
        {"PolygenicFamilialAnalysis", "Polygenic Familial Analysis", false},
        {"AllGenotypes", "All Genotypes", false},
        {"Phenotype", "Phenotype", false},
        {"PhenotypeWithCarriedTraits", "Phenotype + Carried Traits", false},
        {"CarriedTraits", "Carried Traits", false},
        {"AssumedGenotype", "Assumed Genotype", false},
    };
    std::vector<CString> listed(t.m_exportedFieldNames.GetData(),
                                t.m_exportedFieldNames.GetData() + t.m_exportedFieldNames.GetSize());
    auto isListed = [&](const char* name) {
        for (const CString& n : listed)
            if (n == name)
                return true;
        return false;
    };
    for (const auto& n : names) {
        CString caption;
        ASSERT_TRUE(t.m_fieldCaptions.Lookup(n.name, caption)) << n.name;
        EXPECT_STREQ(caption.GetString(), n.caption) << n.name;
        EXPECT_EQ(isListed(n.name), n.listed) << n.name;
    }
    // The mating's dates and litter names are not the trial mating's.
    CString caption;
    for (const char* name : {"ExpectedDateOfBirth", "MatingDates", "ReadyWhenPeriod", "ReadyWhenDate"})
        EXPECT_FALSE(t.m_fieldCaptions.Lookup(name, caption)) << name;
    // The parents' names come through either link.
    for (const char* name : {"FatherShortTitledName", "MotherName", "FatherDateOfBirth", "MotherRegNo"})
        EXPECT_TRUE(t.m_fieldCaptions.Lookup(name, caption)) << name;
    t.m_fieldCaptions.Lookup("FatherDateOfBirth", caption);
    EXPECT_EQ(caption.Find("Sire, "), 0) << caption.GetString();
}

TEST(TrialMatingKind, SummaryNamesBothParentsAndTheFathersBirth)
{
    auto trial = NewTrial();
    EXPECT_STREQ(trial->GetSummaryTemplate().GetString(),
                 "    Sire: <FatherFullTitledName>\n    Dam: <MotherFullTitledName>\n"
                 "    Sire's Date Of Birth: <FatherDateOfBirth>\n");
}

TEST(TrialMatingKind, TheRegisterKeepsAHandlerOfItsOwnClass)
{
    auto trial = NewTrial();
    std::unique_ptr<CRecordEditHandler> handler(trial->CreateEditHandler(nullptr));
    ASSERT_TRUE(handler);
    EXPECT_TRUE(handler->IsKindOf(RUNTIME_CLASS(CTrialMatingEditHandler)));
    EXPECT_STREQ(handler->GetRuntimeClass()->m_lpszClassName, "CTrialMatingEditHandler");
}

TEST(TrialMatingLayouts, OldLayoutListsExactly)
{
    auto t = NewTrial();
    EXPECT_EQ(Ids(t->GetLayoutFlagFields(0)), std::vector<int>{});
    EXPECT_EQ(Ids(t->GetLayoutTextFields(0)), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Ids(t->GetLayoutDateFields(0)), std::vector<int>{});
    EXPECT_EQ(Ids(t->GetLayoutTimeFields(0)), std::vector<int>{});
    EXPECT_EQ(Ids(t->GetLayoutCurrencyFields(0)), std::vector<int>{});
    EXPECT_EQ(Ids(t->GetLayoutLinkFields(0)), (std::vector<int>{287, 288}));
    EXPECT_EQ(Ids(t->GetLayoutIntFields(0)), std::vector<int>{});

    EXPECT_EQ(Ids(t->GetLayoutFlagFields(1)), (std::vector<int>{383, 384, 385, 386, 387}));
    EXPECT_EQ(Ids(t->GetLayoutTextFields(1)), (std::vector<int>{2, 3, 4, 5, 376, 377}));
    EXPECT_EQ(Ids(t->GetLayoutDateFields(1)), (std::vector<int>{378, 379, 380, 381, 382}));
    EXPECT_EQ(Ids(t->GetLayoutTimeFields(1)), std::vector<int>{});
    EXPECT_EQ(Ids(t->GetLayoutCurrencyFields(1)), (std::vector<int>{388, 389, 390, 391, 392}));
    EXPECT_EQ(Ids(t->GetLayoutLinkFields(1)), (std::vector<int>{287, 288}));
    EXPECT_EQ(Ids(t->GetLayoutIntFields(1)), (std::vector<int>{393, 394, 395, 396, 397}));

    // Layout 2 and later, and a version whose low byte is 2 or more, have no lists.
    for (int layout : {2, 3, 255}) {
        EXPECT_EQ(t->GetLayoutTextFields(BYTE(layout)).GetCount(), 0) << layout;
        EXPECT_EQ(t->GetLayoutLinkFields(BYTE(layout)).GetCount(), 0) << layout;
        EXPECT_EQ(t->GetLayoutFlagFields(BYTE(layout)).GetCount(), 0) << layout;
    }
}

// Entries made byte by byte as the earlier versions wrote them. Groups: a flag group of two
// bits a field (10 yes, 01 no, 00 not set), then per group a presence bit a field and the
// present values; entries of layout 1 and later carry a flag byte after the layout.
TEST(TrialMatingLayouts, HandBuiltEntriesOfEachOlderLayout)
{
    // Layout 0: no flag byte, no flags; texts 4 (the notes, fourth, "Hi"); links 2 absent;
    // nothing else.
    const Bytes v0 = {0x9C, 0x00, 0x10, 0x82, 'H', 'i', 0x00};
    auto t0 = NewTrial();
    ASSERT_TRUE(t0->UnpackEntry(nullptr, v0.data(), DWORD(v0.size())));
    EXPECT_STREQ(t0->GetTextOr(5, "").GetString(), "Hi");
    for (int id : {383, 376, 378, 388, 393, 440, 436, 437})
        EXPECT_TRUE(t0->IsFieldNotSet(id)) << id;

    // Layout 1: flag byte; the first user flag yes; the fifth text (376) "Ab"; the first
    // user count 7; dates 5, amounts 5 and links 2 absent.
    const Bytes v1 = {0x9C, 0x01, 0x01, 0x80, 0x00, 0x08, 0x82, 'A', 'b', 0x00, 0x00, 0x00, 0x80, 0x07};
    auto t1 = NewTrial();
    ASSERT_TRUE(t1->UnpackEntry(nullptr, v1.data(), DWORD(v1.size())));
    EXPECT_EQ(t1->GetIntOr(383, -1), 1);
    EXPECT_STREQ(t1->GetTextOr(376, "").GetString(), "Ab");
    EXPECT_EQ(t1->GetIntOr(393, -1), 7);
    for (int id : {440, 463, 436, 437, 438, 439})
        EXPECT_TRUE(t1->IsFieldNotSet(id)) << "no history before layout 2: " << id;

    // Layout 2, the current one: the history's source (440, seventh text) "x".
    const Bytes v2 = {0x9C, 0x02, 0x01, 0x00, 0x00, 0x02, 0x81, 'x', 0x00, 0x00, 0x00, 0x00, 0x00};
    auto t2 = NewTrial();
    ASSERT_TRUE(t2->UnpackEntry(nullptr, v2.data(), DWORD(v2.size())));
    EXPECT_STREQ(t2->GetTextOr(440, "").GetString(), "x");
}

TEST(TrialMatingLayouts, DamagedEntriesDoNotRead)
{
    const Bytes good = {0x9C, 0x01, 0x01, 0x80, 0x00, 0x08, 0x82, 'A', 'b', 0x00, 0x00, 0x00, 0x80, 0x07};
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"cut short", Bytes(good.begin(), good.end() - 1)},
        {"unknown layout 3", Bytes{0x9C, 0x03, 0x01, 0x00}},
        {"a mating's type byte",
         Bytes{0x95, 0x01, 0x01, 0x80, 0x00, 0x08, 0x82, 'A', 'b', 0x00, 0x00, 0x00, 0x80, 0x07}},
        {"a text longer than the entry", Bytes{0x9C, 0x00, 0x10, 0x8F, 'H', 'i', 0x00}},
    };
    for (const auto& c : cases) {
        auto t = NewTrial();
        EXPECT_FALSE(t->UnpackEntry(nullptr, c.bytes.data(), DWORD(c.bytes.size()))) << c.what;
    }
    auto t = NewTrial();
    EXPECT_TRUE(t->UnpackEntry(nullptr, good.data(), DWORD(good.size())));
}

} // namespace
