// The multipart text box: its settings string (a stud card's title box as the worked case),
// the damaged strings it refuses, copies and comparison, an empty box's size, its kind
// registration, and a form holding one read back equal.
#include "core/text/compact_list.h"
#include "database/document/global_fields.h"
#include "database/document/register_parts.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/model/document_form.h"
#include "forms/model/global_merge_fields.h"
#include "forms/types/form_lists.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "tests/forms/forms_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds settings strings for a multipart text box by nesting encoded lists, then checks what the
// box reads from them and writes back. A full string has three levels: version, common part and
// text settings; inside the last, a version and the areas; inside those, 29 items. The fixture
// takes the common part from a plain box, so the accepted and the damaged strings are built from
// the same pieces. The remaining tests set up boxes directly and follow them through cloning,
// measuring, creation by kind letter and a round trip through a whole form.
CString ListOf(const std::vector<std::string>& items)
{
    CStringArray list;
    for (const std::string& item : items)
        list.Add(item.c_str());
    return EncodeStringList(list);
}

// The nine areas of a stud card's title: the full title centred in the north-west area in
// the card's white title style, every other area empty in "Normal". In the stored order:
// "a", the spacing, the nine texts, the nine justifications, the nine style names.
std::vector<std::string> TitleAreas()
{
    // Two leading items and three runs of nine make 29. Area 6 therefore sits at item 8 for its
    // text (2 + 6), item 17 for its justification (2 + 9 + 6) and item 26 for its style name (2 +
    // 18 + 6).
    std::vector<std::string> items = {"a", "0"};
    for (int area = 0; area < 9; ++area)
        items.push_back(area == 6 ? "<FullTitle>" : "");
    // Areas 0, 1, 2 and 6 get 1, the rest 0, so the run holds both values and a shifted read can
    // show up.
    for (int area = 0; area < 9; ++area)
        items.push_back(area == 6 || area <= 2 ? "1" : "0");
    for (int area = 0; area < 9; ++area)
        items.push_back(area == 6 ? "Stud Card - Title - White" : "Normal");
    return items;
}

class MultipartTextBoxTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        RegisterMultipartTextBoxKind();
        CFormBox* plain = CreateFormBox('t');
        plain->m_props.m_strName = "Title";
        // The qualified call picks the base class's version, which gives just the common
        // properties: the second element of a box's settings, not a whole settings string.
        m_common = plain->CFormBox::GetSettingsString().GetString();
        delete plain;
    }
    std::string m_common;
};

TEST_F(MultipartTextBoxTest, TheStudCardTitleReadsAndWritesBackEqual)
{
    const CString areas = ListOf(TitleAreas());
    // Each inner list is encoded to one string before it becomes an element of the next, so the
    // box has to decode three times to reach the areas.
    const CString stored = ListOf({"a", m_common, ListOf({"a", areas.GetString()}).GetString()});
    CMultipartTextBox box;
    ASSERT_TRUE(box.SetFromSettingsString(stored));
    const CBoxTextAreas& a = box.m_settings.m_areas;
    EXPECT_STREQ(box.m_props.m_strName, "Title");
    EXPECT_EQ(a.m_nLineBreakSpacing, 0);
    EXPECT_STREQ(a.m_strTexts[6], "<FullTitle>");
    EXPECT_EQ(a.m_nJustifications[6], 1);
    EXPECT_STREQ(a.m_strStyleNames[6], "Stud Card - Title - White");
    for (int area : {0, 1, 2, 3, 4, 5, 7, 8}) {
        EXPECT_STREQ(a.m_strTexts[area], "") << area;
        EXPECT_STREQ(a.m_strStyleNames[area], "Normal") << area;
    }
    EXPECT_EQ(a.m_nJustifications[3], 0);
    EXPECT_EQ(box.GetTypeLetter(), 't');
    EXPECT_STREQ(box.GetSettingsString(), stored);
}

TEST_F(MultipartTextBoxTest, DamagedSettingsAreRefused)
{
    const std::string areas = ListOf(TitleAreas()).GetString();
    const std::string settings = ListOf({"a", areas}).GetString();
    std::vector<std::string> shortAreas = TitleAreas();
    // Drops the last style name, leaving 28 items where 29 are needed.
    shortAreas.pop_back();
    struct Case {
        const char* what;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        // The 29 texts of the areas without the outer list of the text settings.
        {"areas without their outer list", {"a", m_common, areas}},
        {"two elements", {"a", m_common}},
        {"four elements", {"a", m_common, settings, ""}},
        {"version b", {"b", m_common, settings}},
        {"common part damaged", {"a", "a1,x", settings}},
        {"outer list of three", {"a", m_common, ListOf({"a", areas, ""}).GetString()}},
        {"28 area texts", {"a", m_common, ListOf({"a", ListOf(shortAreas).GetString()}).GetString()}},
    };
    for (const Case& c : cases) {
        CMultipartTextBox box;
        // A mark in the text of area 0. It has to be gone even though the read fails, unlike in a
        // picture box, which keeps its old values on failure.
        box.m_settings.m_areas.m_strTexts[0] = "before";
        EXPECT_FALSE(box.SetFromSettingsString(ListOf(c.items))) << c.what;
        // The areas are reset before anything is read.
        EXPECT_STRNE(box.m_settings.m_areas.m_strTexts[0], "before") << c.what;
    }
    // These two are passed as they are, because ListOf would wrap them in a well-formed list.
    CMultipartTextBox box;
    EXPECT_FALSE(box.SetFromSettingsString(""));
    EXPECT_FALSE(box.SetFromSettingsString("not a list"));
}

TEST_F(MultipartTextBoxTest, ClonesAndComparisons)
{
    CMultipartTextBox box;
    box.m_props.m_strName = "Areas";
    box.m_settings.m_areas.m_strTexts[3] = "East";
    std::unique_ptr<CConfigItemBase> copy(box.Clone());
    ASSERT_NE(dynamic_cast<CMultipartTextBox*>(copy.get()), nullptr);
    EXPECT_TRUE(box.IsEqual(copy.get()));
    // Only a justification differs.
    static_cast<CMultipartTextBox*>(copy.get())->m_settings.m_areas.m_nJustifications[3] = 2;
    EXPECT_FALSE(box.IsEqual(copy.get()));
    // The copy is compared before this, since Reset also drops the "East" text that both boxes
    // held.
    box.Reset();
    EXPECT_TRUE(box.m_settings.m_areas.IsEqual(CBoxTextAreas()));
}

TEST_F(MultipartTextBoxTest, NineEmptyTextsMeasureNothing)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(100, 100, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    CMultipartTextBox box;
    // A style and a justification without a text must not give area 4 any size.
    box.m_settings.m_areas.m_strStyleNames[4] = "Heading";
    box.m_settings.m_areas.m_nJustifications[4] = 2;
    box.PrepareContent(nullptr, 0x100000);
    // Starts at a size no measurement gives, so the zeros below must have been written by
    // MeasureContent.
    CSize size(-1, -1);
    EXPECT_TRUE(box.MeasureContent(size, nullptr, nullptr, &dc, CSize(100, -1), -1, -1));
    EXPECT_EQ(size, CSize(0, 0));
    // The bitmap is declared after the context and is destroyed first, so the context is deleted
    // here to release the bitmap before that.
    dc.DeleteDC();
}

TEST_F(MultipartTextBoxTest, TheFormsStartUpRegistersTheMultipartTextBox)
{
    // Puts a factory that yields null in place of the fixture's, so a box created for 't' further
    // down can come only from InstallFormServices.
    RegisterFormBoxKind('t', [] { return static_cast<CFormBox*>(nullptr); });
    EXPECT_EQ(CreateFormBox('t'), nullptr);
    // Setting null returns the factory in use. It is kept, like the merge field procedure, and put
    // back after the start-up call has installed its own services.
    const FormListFactory factory = SetFormListFactory(nullptr);
    const GlobalMergeFieldProc fields = SetGlobalMergeFieldProc(nullptr);
    InstallFormServices();
    SetFormListFactory(factory);
    SetGlobalMergeFieldProc(fields);
    std::unique_ptr<CFormBox> box(CreateFormBox('t'));
    auto* multipart = dynamic_cast<CMultipartTextBox*>(box.get());
    ASSERT_NE(multipart, nullptr);
    EXPECT_TRUE(multipart->m_settings.m_areas.IsEqual(CBoxTextAreas()));
    RegisterTestBoxKinds();
}

TEST_F(MultipartTextBoxTest, AFormWithAMultipartTextBoxReadsBackEqual)
{
    CDocumentForm form;
    auto* box = new CMultipartTextBox;
    box->m_props.m_strName = "Areas";
    // The first and the last area and a spacing other than 0 are set, so a loss at either end of
    // the stored list makes the boxes differ.
    box->m_settings.m_areas.m_strTexts[0] = "Centre <Name>";
    box->m_settings.m_areas.m_strTexts[8] = "South-West";
    box->m_settings.m_areas.m_nLineBreakSpacing = 4;
    form.AddBox(box);
    CDocumentForm read;
    ASSERT_TRUE(read.SetFromSettingsString(form.GetSettingsString()));
    ASSERT_EQ(read.GetBoxCount(), 1);
    auto* back = dynamic_cast<CMultipartTextBox*>(read.GetBox(0));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsEqual(box));
    EXPECT_STREQ(read.GetSettingsString(), form.GetSettingsString());
}

} // namespace
