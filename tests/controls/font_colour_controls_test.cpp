// The font name combo box and the text colour button.
#include "controls/font_combo.h"
#include "controls/text_colour_button.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"
#include "tests/controls/template_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vl::testing;

constexpr int IDC_FACE = 300;
constexpr int IDC_SAMPLE = 301;

class FontColourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 240, t.cy = 120;
        // CBS_HASSTRINGS makes the owner-drawn box keep the texts itself. Without it, GetLBText
        // would not give back names and CBS_SORT would have no texts to sort by.
        t.items = {Item("", IDC_FACE, 0x85,
                        CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_SORT | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                        5, 5, 150, 100),
                   Item("Ch. Moonfield Rex", IDC_SAMPLE, 0x80, BS_OWNERDRAW | WS_TABSTOP, 5, 30, 60, 14)};
        ASSERT_TRUE(dlg.CreateIndirect(VlBuildDialogTemplate(t)));
    }
    void TearDown() override { dlg.DestroyWindow(); }
    // Reads the names back from the control in display order, so the sorting can be checked as
    // well as the content.
    std::vector<std::string> Faces()
    {
        std::vector<std::string> faces;
        for (int i = 0; i < combo.GetCount(); ++i)
            faces.emplace_back(combo.GetLBText(i).GetString());
        return faces;
    }
    bool Has(const char* face)
    {
        const auto faces = Faces();
        return std::find(faces.begin(), faces.end(), face) != faces.end();
    }
    // Runs one exchange as the dialog would. The face is passed by value and returned, so a save
    // shows the selected name and a load gives back what was put in. The first call also binds the
    // combo box and fills it, so it must come before any look at the list.
    CString Exchange(BOOL save, CString face, BOOL fixed)
    {
        CDataExchange dx(&dlg, save);
        DDX_FontCombo(&dx, IDC_FACE, combo, face, fixed);
        return face;
    }

    CDialog dlg;
    CFontComboBox combo;
};

TEST_F(FontColourTest, TheListHoldsTheInstalledFacesSorted)
{
    EXPECT_STREQ(Exchange(FALSE, "liberation serif", FALSE), "liberation serif");
    EXPECT_TRUE(Has("Liberation Sans"));
    EXPECT_TRUE(Has("Liberation Mono"));
    auto faces = Faces();
    // Compares without case, which is the order a sorted combo box uses; a plain string compare
    // would put lower-case names after all others.
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(), [](const std::string& a, const std::string& b) {
        return CString(a.c_str()).CompareNoCase(b.c_str()) < 0;
    }));
    // Loaded by prefix, ignoring case; saved as the font's own face name.
    EXPECT_STREQ(Exchange(TRUE, "", FALSE), "Liberation Serif");
    const LOGFONT* font = combo.GetSelectedFont();
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->lfFaceName, "Liberation Serif");
    // Both ends just outside the list are tried: -1, which is also the value for no selection, and
    // the count, one past the last entry.
    EXPECT_EQ(combo.GetFontIndex(-1), -1);
    EXPECT_EQ(combo.GetFontIndex(combo.GetCount()), -1);
}

TEST_F(FontColourTest, FixedPitchOnlyListsMonospacedFaces)
{
    // The Liberation fonts have to be installed on the machine, here and in the test above.
    Exchange(FALSE, "Liberation Mono", TRUE);
    EXPECT_TRUE(Has("Liberation Mono"));
    EXPECT_FALSE(Has("Liberation Serif"));
    EXPECT_FALSE(Has("Liberation Sans"));
    // A second load does not refill: the first load's choice stays.
    Exchange(FALSE, "Liberation Sans", FALSE);
    // FALSE lifts the fixed pitch limit, so a refill would have brought Liberation Sans in.
    EXPECT_FALSE(Has("Liberation Sans"));
}

TEST_F(FontColourTest, AFaceNotInstalledSelectsTheFirstAndNoSelectionIsEmpty)
{
    Exchange(FALSE, "Zapf Nonexistent", FALSE);
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.SetCurSel(-1);
    EXPECT_STREQ(combo.GetSelectedFace(), "");
    // The "x" passed in must be overwritten: saving without a selection gives an empty name
    // instead of keeping the old one.
    EXPECT_STREQ(Exchange(TRUE, "x", FALSE), "");
}

TEST_F(FontColourTest, TextColourButtonColoursAndMarkup)
{
    CTextColourButton button;
    ASSERT_TRUE(VlAttachDlgItem(&dlg, IDC_SAMPLE, button));
    // Until a colour is set, the button follows the system colours, and those differ between
    // enabled and disabled.
    EXPECT_EQ(button.GetShownColour(), GetSysColor(COLOR_BTNTEXT));
    button.EnableWindow(FALSE);
    EXPECT_EQ(button.GetShownColour(), GetSysColor(COLOR_BTNSHADOW));
    button.EnableWindow(TRUE);
    button.SetColour(RGB(255, 0, 16), TRUE);
    // The markup writes red, green, blue as two hex digits each: 255, 0, 16 become ff, 00, 10. A
    // COLORREF has red in its lowest byte, so printing the number directly would reverse them.
    EXPECT_STREQ(button.GetMarkupText(), "{r#ff0010}Ch. Moonfield Rex");
    button.EnableWindow(FALSE);
    EXPECT_EQ(button.GetShownColour(), RGB(255, 0, 16)); // the colour holds while disabled too
}

// Draws the button into a bitmap as its window would be drawn.
std::vector<COLORREF> DrawButton(CTextColourButton& button, int w, int h)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(w, h, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    DRAWITEMSTRUCT dis = {};
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = RECT{0, 0, w, h};
    button.DrawItem(&dis);
    std::vector<COLORREF> pixels;
    // Pixels are stored row by row, so the point (x, y) is at y * w + x.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(dc.GetPixel(x, y));
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    dc.SelectObject(old);
    return pixels;
}

TEST_F(FontColourTest, TextColourButtonDrawsInItsColourInBothModes)
{
    CTextColourButton button;
    ASSERT_TRUE(VlAttachDlgItem(&dlg, IDC_SAMPLE, button));
    button.SetColour(RGB(200, 0, 0), FALSE);
    // Counts pixels that are clearly red. A grey has three equal parts and cannot be above 150 and
    // below 90 at once, so frame and face do not count as long as the system colours are grey.
    auto reddish = [](const std::vector<COLORREF>& px) {
        int n = 0;
        for (COLORREF c : px)
            if (GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90)
                ++n;
        return n;
    };
    std::vector<COLORREF> plain = DrawButton(button, 120, 30);
    EXPECT_EQ(plain[0], GetSysColor(COLOR_BTNSHADOW)); // the sunken frame
    // The index is 5 * 120 + 60 = 660, the point (60, 5): inside the frame and above the text,
    // where the face colour must show.
    EXPECT_EQ(plain[31 * 0 + 5 * 120 + 60], GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(reddish(plain), 10);
    button.SetTextStyle("No such style"); // the default style draws it
    std::vector<COLORREF> markup = DrawButton(button, 120, 30);
    EXPECT_GT(reddish(markup), 10);
    button.SetFrame(FALSE);
    std::vector<COLORREF> flat = DrawButton(button, 120, 30);
    // Without the frame, the corner pixel that was shadow before has the face colour.
    EXPECT_EQ(flat[0], GetSysColor(COLOR_BTNFACE));
}

TEST_F(FontColourTest, TextColourButtonClicksReachTheDialog)
{
    // Counts the clicks that arrive as WM_COMMAND, with the control's id in the low word and the
    // notification code in the high word. The message is still passed on, so the normal handling
    // is not cut off.
    struct CHost : CDialog {
        int clicks = 0;
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            if (LOWORD(wParam) == IDC_SAMPLE && HIWORD(wParam) == BN_CLICKED)
                ++clicks;
            return CDialog::OnCommand(wParam, lParam);
        }
    } host;
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE;
    t.cx = 100, t.cy = 40;
    t.items = {Item("Sire", IDC_SAMPLE, 0x80, BS_OWNERDRAW | WS_TABSTOP, 5, 5, 60, 14)};
    ASSERT_TRUE(host.CreateIndirect(VlBuildDialogTemplate(t)));
    CTextColourButton button;
    ASSERT_TRUE(VlAttachDlgItem(&host, IDC_SAMPLE, button));
    button.SendMessage(BM_CLICK);
    VlPumpPendingMessages();
    EXPECT_EQ(host.clicks, 1);
    // The fixture destroys just its own dialog, so this one has to be closed here.
    host.DestroyWindow();
}

} // namespace
