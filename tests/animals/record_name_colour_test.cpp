// A titled animal's name where records are chosen: the record selectors of the entry pages
// and the lines of the drop-down record list show it in its title highlight style's colour.
#include "animals/entry/animal_ancestors_page.h"
#include "controls/field_control_hook_install.h"
#include "lists/items/title_highlight_style.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "records/listview/record_drop_list.h"
#include "store/indexes/record_index.h"
#include "tests/animals/entry_page_fixture.h"

using namespace entrypages;

namespace {

// Follows a style name from the record to the screen. SetStyle stores the name in field 84 of an
// animal, GetRecordNameColour turns it into a colour or COLOUR_DEFAULT, and the ancestors page and
// the drop-down list must then show the result. SetUp installs the hooks and fills the default
// styles before the tests look a colour up. The list is judged by the pixels it draws.
constexpr int kTitleHighlightStyleField = 84;

class RecordNameColourTest : public EntryPageTest {
protected:
    void SetUp() override
    {
        EntryPageTest::SetUp();
        // Colour names are read through the field controls' colour table, as at start-up.
        InstallFieldControlHooks();
        // The database's styles hold the defaults: "Blue" is blue, "Bold" has no colour.
        m_doc->GetTitleHighlightStyles().FillDefaults(m_doc.get());
        // One animal per case: a style with a colour, no style, a style without a colour, and a
        // name that no style has. Pup gets one coloured and one plain parent, so a single page
        // shows both outcomes.
        champion = Add("Champion", kSexMale);
        plain = Add("Plain", kSexFemale);
        bold = Add("Bolder", kSexMale);
        odd = Add("Oddity", kSexFemale);
        SetStyle(champion, "Blue");
        SetStyle(bold, "Bold");
        SetStyle(odd, "No Such Style");
        pup = Add("Pup", kSexMale, champion, plain);
    }
    void SetStyle(DWORD n, const char* style)
    {
        m_doc->BeginChanges(0);
        CRecord* r = Animals().BeginRecordChange(LONG(n));
        r->SetTextField(kTitleHighlightStyleField, style);
        Animals().EndRecordChange(r, TRUE);
        m_doc->CommitChanges(TRUE, nullptr);
    }
    DWORD champion = N, plain = N, bold = N, odd = N, pup = N;
};

TEST_F(RecordNameColourTest, OnlyAStyleWithAColourColoursTheName)
{
    // A COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 is pure blue, not red.
    EXPECT_EQ(GetRecordNameColour(&Animals(), LONG(champion)), COLORREF(0xFF0000));
    for (DWORD n : {plain, bold, odd})
        EXPECT_EQ(GetRecordNameColour(&Animals(), LONG(n)), COLOUR_DEFAULT) << NameOf(n);
    EXPECT_EQ(GetRecordNameColour(&Animals(), 0xFFFFF), COLOUR_DEFAULT) << "no such record";
}

TEST_F(RecordNameColourTest, TheSelectorsShowTheTitledParentInItsColour)
{
    COLORREF father = 0, mother = 0;
    ASSERT_EQ(Edit<CAnimalAncestorsPage>(
                  pup,
                  [&](CAnimalAncestorsPage& page) {
                      for (CAncestorEntrySlot& slot : page.m_slots) {
                          if (slot.m_nRecord == champion)
                              father = slot.m_display.m_colour;
                          if (slot.m_nRecord == plain)
                              mother = slot.m_display.m_colour;
                      }
                  },
                  true),
              1);
    EXPECT_EQ(father, COLORREF(0xFF0000));
    EXPECT_EQ(mother, CTextColourButton::kNoColour);
}

TEST_F(RecordNameColourTest, TheDropDownLineOfATitledAnimalIsDrawnInItsColour)
{
    CRecordIndex* index = Animals().GetIndex("");
    ASSERT_NE(index, nullptr);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    CRecordDropList list;
    ASSERT_TRUE(list.CreateListWnd(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &parent, 1));
    ASSERT_TRUE(list.SetIndex(index, LONG(plain), nullptr));
    list.Layout();
    // Each line drawn on its own, not as the current row: is there blue ink in it?
    const auto blueInk = [&](DWORD animal) {
        const LONG row = index->FindRecordPosition(LONG(animal), VariantCurrent);
        EXPECT_GE(row, 0);
        CClientDC window(&list);
        CDC dc;
        // A fresh memory DC holds a 1x1 monochrome bitmap, so the bitmap is made compatible with
        // the window; made from dc it would have no colours to test.
        dc.CreateCompatibleDC(&window);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&window, 300, 20);
        CBitmap* old = dc.SelectObject(&bitmap);
        list.DrawItem(&dc, CRect(0, 0, 300, 20), int(row), FALSE);
        bool blue = false;
        for (int x = 0; x < 300 && !blue; ++x)
            for (int y = 0; y < 20 && !blue; ++y) {
                const COLORREF c = dc.GetPixel(x, y);
                // Pure blue (0, 0, 255) passes, and so does a slightly blended edge such as (80,
                // 80, 255); black fails on blue, white on red and green.
                blue = GetBValue(c) > 150 && GetRValue(c) < 90 && GetGValue(c) < 90;
            }
        // The bitmap is destroyed before dc, being declared after it, so it must be out of the DC
        // by then.
        dc.SelectObject(old);
        return blue;
    };
    EXPECT_TRUE(blueInk(champion));
    EXPECT_FALSE(blueInk(plain));
    EXPECT_FALSE(blueInk(bold));
    // Takes the child list window down too, while both window objects still exist.
    parent.DestroyWindow();
}

} // namespace
