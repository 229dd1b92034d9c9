// The mating kind: its settings, its fields in registration order, its names (the parents'
// names through the father and mother, the computed names), the required fields, and the
// entries older versions wrote (layouts 0 to 3), read from bytes built by hand.
#include "animals/animal_record.h"
#include "breeding/mating_record.h"
#include "store/fields/field_table.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

const CFieldTable& Kind()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        RegisterAnimalKind();
        RegisterMatingKindWith(&GetAnimalFieldTable());
        return true;
    }();
    (void)done;
    return GetMatingFieldTable();
}

std::vector<int> Ids(const CFieldIdList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetAt(i));
    return out;
}

std::unique_ptr<CMatingRecord> NewMating()
{
    Kind();
    auto record = std::make_unique<CMatingRecord>();
    record->InitFieldSlots();
    return record;
}

TEST(MatingKind, SettingsOfTheType)
{
    const CFieldTable& t = Kind();
    EXPECT_STREQ(t.m_strTypeKey.GetString(), "Mating");
    EXPECT_EQ(t.m_byRecordType, 0x95);
    EXPECT_EQ(t.m_byCurrentLayout, 4);
    EXPECT_EQ(t.m_byFlagByteLimit, 1);
    EXPECT_EQ(t.m_nReferenceField, 126);
    EXPECT_EQ(t.m_nIconId, 1555u);
    EXPECT_EQ(t.m_nGoToCommand, 35226u);
    EXPECT_STREQ(t.m_strSingular.GetString(), "mating");
    EXPECT_STREQ(t.m_strPlural.GetString(), "matings");
    EXPECT_STREQ(t.m_strTitleTemplate.GetString(), "<FatherShortTitledName> x <MotherShortTitledName>, <StartDate>");
    // The reason for costs, the diet and the five user texts keep their earlier values.
    EXPECT_EQ(Ids(t.m_tokenFields), (std::vector<int>{135, 140, 2, 3, 4, 376, 377}));
    // Picture 22 of the browse buttons, 16 pixels a picture, in both states: the button's
    // code 22 x 256 = 5632.
    EXPECT_EQ(t.m_nImageX, 352);
    EXPECT_EQ(t.m_nImageY, 352);
}

// The current layout's groups follow the order of registration.
TEST(MatingKind, FieldsInRegistrationOrder)
{
    const CFieldTable& t = Kind();
    EXPECT_EQ(Ids(t.GetGroupFields(GroupLink)), (std::vector<int>{130, 131}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupText)),
              (std::vector<int>{2, 3, 4, 5, 132, 135, 136, 137, 139, 142, 143, 140, 144, 376, 377, 440, 463}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupDate)),
              (std::vector<int>{126, 127, 128, 378, 379, 380, 381, 382, 436, 438}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupCurrency)), (std::vector<int>{133, 134, 388, 389, 390, 391, 392}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupFlag)), (std::vector<int>{145, 383, 384, 385, 386, 387}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupInt)), (std::vector<int>{393, 394, 395, 396, 397, 147, 148}));
    EXPECT_EQ(Ids(t.GetGroupFields(GroupTime)), (std::vector<int>{437, 439}));
    // Retired and reserved ids are not fields of the type.
    for (int id : {129, 138, 141, 146, 149, 153})
        EXPECT_FALSE(t.HasField(id)) << id;
    EXPECT_EQ(Ids(t.m_requiredFields), (std::vector<int>{130, 131, 126}));
}

TEST(MatingKind, NamesThroughTheParentsAndComputedNames)
{
    const CFieldTable& t = Kind();
    CString caption;
    for (const char* name : {"FatherShortTitledName", "MotherRegNo", "FatherDateOfBirth",
                             "ExpectedDateOfBirth", "ReadyWhenPeriod", "ExpectedOffspring", "AssumedGenotype"})
        EXPECT_TRUE(t.m_fieldCaptions.Lookup(name, caption)) << name;
    t.m_fieldCaptions.Lookup("ExpectedDateOfBirth", caption);
    EXPECT_STREQ(caption.GetString(), "Due Date");
    // Listed names, and names that are only answered.
    std::vector<CString> listed(t.m_exportedFieldNames.GetData(),
                                t.m_exportedFieldNames.GetData() + t.m_exportedFieldNames.GetSize());
    auto isListed = [&](const char* name) {
        for (const CString& n : listed)
            if (n == name)
                return true;
        return false;
    };
    EXPECT_TRUE(isListed("ExpectedDateOfBirth"));
    EXPECT_TRUE(isListed("RelationshipCoefficient"));
    EXPECT_FALSE(isListed("ExpectedOffspring"));
    EXPECT_FALSE(isListed("Breedings"));
}

TEST(MatingKind, DuplicateOffersTheStudFeeAgain)
{
    auto mating = NewMating();
    mating->SetFlagField(kMatingFieldStudFeeDealtWith, 1);
    mating->AfterCopy();
    EXPECT_FALSE(mating->IsFieldNotSet(kMatingFieldStudFeeDealtWith));
    EXPECT_EQ(mating->GetIntOr(kMatingFieldStudFeeDealtWith, -1), 0);
}

// Layouts the store never asks about, and the current one, have no lists of their own.
TEST(MatingLayouts, LaterLayoutsHaveNoLists)
{
    auto m = NewMating();
    for (int layout : {4, 5, 255}) {
        EXPECT_EQ(m->GetLayoutTextFields(BYTE(layout)).GetCount(), 0);
        EXPECT_EQ(m->GetLayoutLinkFields(BYTE(layout)).GetCount(), 0);
        EXPECT_EQ(m->GetLayoutIntFields(BYTE(layout)).GetCount(), 0);
    }
    EXPECT_EQ(Ids(m->GetLayoutIntFields(3)), (std::vector<int>{393, 394, 395, 396, 397, 147, 148}));
    EXPECT_EQ(Ids(m->GetLayoutIntFields(1)), std::vector<int>{});
    EXPECT_EQ(Ids(m->GetLayoutFlagFields(0)), std::vector<int>{});
    EXPECT_EQ(Ids(m->GetLayoutFlagFields(1)), std::vector<int>{145});
}

// Entries made byte by byte as the earlier versions wrote them. Groups: a flag group of
// two bits a field (10 yes, 01 no, 00 not set), then per group a presence bit a field and
// the present values; layouts above 1 carry a flag byte after the layout.
TEST(MatingLayouts, HandBuiltEntriesOfEachOlderLayout)
{
    // Layout 0: no flags; texts 13 (the tag, fifth, is "Tag"); dates 3 (start 1 March 2025: year, day, month);
    // amounts 2, links 2 absent; no integer group.
    const Bytes v0 = {0x95, 0x00, 0x08, 0x00, 0x83, 'T', 'a', 'g', 0x80, 0xE9, 0x07, 0x01, 0x03, 0x00, 0x00};
    auto m0 = NewMating();
    ASSERT_TRUE(m0->UnpackEntry(nullptr, v0.data(), DWORD(v0.size())));
    EXPECT_STREQ(m0->GetTextOr(kMatingFieldTag, "").GetString(), "Tag");
    EXPECT_EQ(m0->GetDateOr(kMatingFieldStartDate, DateValue()).Compare(DateValue(2025, 3, 1)), 0);
    EXPECT_TRUE(m0->IsFieldNotSet(kMatingFieldStudFeeDealtWith)) << "layout 0 has no flag group";
    EXPECT_TRUE(m0->IsFieldNotSet(kMatingFieldSurvivingMales));

    // Layout 1: the stud-fee flag (yes) and nothing else.
    const Bytes v1 = {0x95, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00};
    auto m1 = NewMating();
    ASSERT_TRUE(m1->UnpackEntry(nullptr, v1.data(), DWORD(v1.size())));
    EXPECT_EQ(m1->GetIntOr(kMatingFieldStudFeeDealtWith, -1), 1);
    EXPECT_TRUE(m1->IsFieldNotSet(383)) << "no user fields before layout 2";

    // Layout 2: flag byte; the stud-fee flag no, the first user flag yes; the first user
    // count 7; texts 15, dates 8, amounts 7, links 2, counts 5.
    const Bytes v2 = {0x95, 0x02, 0x01, 0x60, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x07};
    auto m2 = NewMating();
    ASSERT_TRUE(m2->UnpackEntry(nullptr, v2.data(), DWORD(v2.size())));
    EXPECT_EQ(m2->GetIntOr(kMatingFieldStudFeeDealtWith, -1), 0);
    EXPECT_EQ(m2->GetIntOr(383, -1), 1);
    EXPECT_EQ(m2->GetIntOr(393, -1), 7);
    EXPECT_TRUE(m2->IsFieldNotSet(kMatingFieldSurvivingMales));

    // Layout 3: the surviving males (3) and females (2) after the five user counts.
    const Bytes v3 = {0x95, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x03, 0x02};
    auto m3 = NewMating();
    ASSERT_TRUE(m3->UnpackEntry(nullptr, v3.data(), DWORD(v3.size())));
    EXPECT_EQ(m3->GetIntOr(kMatingFieldSurvivingMales, -1), 3);
    EXPECT_EQ(m3->GetIntOr(kMatingFieldSurvivingFemales, -1), 2);
    EXPECT_TRUE(m3->IsFieldNotSet(393));
}

TEST(MatingLayouts, DamagedEntriesDoNotRead)
{
    const Bytes good = {0x95, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x03, 0x02};
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"cut short", Bytes(good.begin(), good.end() - 1)},
        {"unknown layout 5", Bytes{0x95, 0x05, 0x01, 0x00}},
        {"an animal's type byte", Bytes{0x81, 0x03, 0x01, 0x00}},
        {"layout 2 without its flag byte's integer group", Bytes{0x95, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                                 0x00, 0x00, 0x80, 0x07}},
    };
    for (const auto& c : cases) {
        auto m = NewMating();
        EXPECT_FALSE(m->UnpackEntry(nullptr, c.bytes.data(), DWORD(c.bytes.size()))) << c.what;
    }
    auto m = NewMating();
    EXPECT_TRUE(m->UnpackEntry(nullptr, good.data(), DWORD(good.size())));
}

} // namespace

#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"

namespace {

// A merge form's entry "n pages" carries the option value n - 1: the form keeps count + 1
// boxes, from the first, and a form already that short keeps all it has.
TEST(MatingMergeForm, KeepsCountPlusOneBoxes)
{
    const struct {
        int boxes, count, kept;
    } cases[] = {{9, 0, 1}, {9, 2, 3}, {9, 7, 8}, {9, 8, 9}, {9, 9, 9}, {3, 5, 3}, {4, -1, 1}};
    for (const auto& c : cases) {
        CDocumentForm form;
        form.ResetForm();
        for (int i = 1; i <= c.boxes; ++i)
            form.AddBox(new CTextBox(("Page " + std::to_string(i)).c_str()));
        auto mating = NewMating();
        mating->AdjustMergeForm(&form, c.count, 0);
        ASSERT_EQ(form.GetBoxCount(), c.kept) << c.boxes << " boxes, count " << c.count;
        EXPECT_STREQ(form.GetBox(c.kept - 1)->m_props.m_strName.GetString(), ("Page " + std::to_string(c.kept)).c_str());
    }
}

} // namespace
