// Attachment to dialog controls, row colours, painting and the cut cell texts.
#include "tests/lists/listwnd/list_canvas.h"
#include "tests/lists/listwnd/list_fixture.h"

#include "controls/popup_support.h"
#include "platform/dialogs/dialog.h"
#include "ui/preferences/preferences.h"

using namespace listtest;

// Checks how a list window is tied to a dialog control, which colours its rows take, which rows a
// paint draws and how a cell text that is too wide is cut. The list and its parent window come
// from the shared fixture; MakeList fills the list, and the rows painted are then read from
// `drawn`. Colour tests write the global colour table and preferences, ask GetItemColours directly
// and end with RefreshSystemColors. The cut text test needs no fixture: it draws the wanted cell
// by hand on a second canvas and compares pixels.
TEST_F(ListWndTest, ADialogControlOfTheClassTakesTheListWindowRegisteredUnderItsId)
{
    // `other` is never given a control, so its registration stays in the table until the object is
    // destroyed at the end of the test.
    CTestListWnd other;
    ASSERT_TRUE(RegisterListWnd(&list, 300));
    ASSERT_TRUE(RegisterListWnd(&other, 302));
    // Taken after both registrations, so it counts `list` and `other`. Attaching `list` must lower
    // it by exactly one.
    const int waiting = GetPendingListWndCount();
    // What a dialog does for a "LISTWND" item of its template.
    HWND h = VlCreateControlWindow(0, "LISTWND", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 300);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(list.m_hWnd, h);
    EXPECT_EQ(CWnd::FromHandle(h), &list);
    EXPECT_EQ(GetPendingListWndCount(), waiting - 1);
    // The list gets its messages: its size arrived.
    list.SetExtent(100, 20);
    // Fifty items are far more than fit, so the count of visible rows depends on the height alone:
    // 100 pixels at 20 a row give 5. A list that had missed its size message could not arrive at
    // that number.
    list.SetItemCount(50);
    EXPECT_EQ(list.GetVisibleRows(), 5);
    // A control whose id nobody registered stays a window of its own.
    HWND stray = VlCreateControlWindow(0, "LISTWND", "", WS_CHILD, CRect(0, 0, 50, 50), &parent, 301);
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(other.m_hWnd, nullptr);
    EXPECT_EQ(GetPendingListWndCount(), waiting - 1);
}

TEST_F(ListWndTest, AListWindowThatNeverGotItsControlFreesItsPlace)
{
    // Counted first, because the table is shared by the whole program and may already hold
    // entries; the checks below are relative to this number.
    const int waiting = GetPendingListWndCount();
    {
        // The inner block ends the window's life while the test goes on, so the second count shows
        // what its destructor did.
        CTestListWnd unused;
        ASSERT_TRUE(RegisterListWnd(&unused, 400));
        EXPECT_EQ(GetPendingListWndCount(), waiting + 1);
    }
    EXPECT_EQ(GetPendingListWndCount(), waiting);
    // The table holds twenty waiting windows; a twenty-first is refused.
    std::vector<std::unique_ptr<CTestListWnd>> many;
    int accepted = 0;
    for (int i = 0; i < 21; ++i) {
        // The windows are held by pointer because the table is given their addresses; objects
        // stored in the vector itself would move when it grows.
        many.push_back(std::make_unique<CTestListWnd>());
        accepted += RegisterListWnd(many.back().get(), 500 + i) ? 1 : 0;
    }
    // Places already taken count against the twenty: with one window waiting beforehand, 19 of
    // these 21 would be accepted.
    EXPECT_EQ(accepted, 20 - waiting);
    many.clear();
    // The refused window is destroyed here too, and must not free a place it never had.
    EXPECT_EQ(GetPendingListWndCount(), waiting);
}

namespace {
// One row of the colour table: the state of the list and of the row, and the text and background
// colours that GetItemColours must give for it.
struct ColourCase {
    const char* name;
    bool standard, enabled, current, unselectable;
    int index;
    COLORREF wantText, wantBack;
};
class ListColourTest : public ListWndTest, public ::testing::WithParamInterface<ColourCase> {};

// A face colour whose lightening by a tenth is easy to follow: (200, 100, 250) becomes
// (220, 110, 255).
constexpr COLORREF kFace = RGB(200, 100, 250);
// Blue reaches its limit here: 250 plus a tenth is 275, which is held at 255, while red and green
// grow by 20 and 10.
constexpr COLORREF kLightFace = RGB(220, 110, 255);
constexpr COLORREF kShadow = RGB(90, 90, 90);
// One step of blue away from kSelText, so a current row drawn with the wrong one of these two
// near-white colours still fails the comparison.
constexpr COLORREF kHighlight = RGB(255, 255, 254);
constexpr COLORREF kBtnText = RGB(1, 2, 3);
constexpr COLORREF kWindow = RGB(250, 250, 250);
constexpr COLORREF kWindowText = RGB(10, 10, 10);
constexpr COLORREF kSelBack = RGB(0, 0, 128);
constexpr COLORREF kSelText = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
} // namespace

TEST_P(ListColourTest, RowsTakeTheirColoursFromTheTable)
{
    const ColourCase& c = GetParam();
    SystemColorTable.colors[COLOR_BTNFACE] = kFace;
    SystemColorTable.colors[COLOR_BTNSHADOW] = kShadow;
    SystemColorTable.colors[COLOR_BTNHIGHLIGHT] = kHighlight;
    SystemColorTable.colors[COLOR_BTNTEXT] = kBtnText;
    SystemColorTable.colors[COLOR_WINDOW] = kWindow;
    SystemColorTable.colors[COLOR_WINDOWTEXT] = kWindowText;
    SystemColorTable.colors[COLOR_HIGHLIGHT] = kSelBack;
    SystemColorTable.colors[COLOR_HIGHLIGHTTEXT] = kSelText;
    SystemColorTable.colors[COLOR_GRAYTEXT] = kGrey;
    // The top byte is set, which RGB() never does, so this value cannot be mistaken for a real
    // colour, black included.
    const COLORREF unset = 0xFF000000;
    EntColour = unset; // not set: the face colours
    EntBg = unset;
    EntBgAlternate = unset;
    EntBgSelected = unset;
    AlternatingIndexBackgroundColours = 1;
    list.SetStandardColours(c.standard);
    if (c.unselectable)
        list.unselectable = {c.index};
    MakeList(10);
    list.EnableWindow(c.enabled);
    COLORREF text = 0, back = 0;
    // Whether the row is current is passed in, so no row has to be selected first; the enabled
    // state is read from the window itself.
    list.GetItemColours(text, back, c.current, c.index);
    EXPECT_EQ(text, c.wantText);
    EXPECT_EQ(back, c.wantBack);
    RefreshSystemColors();
}

// Shading goes by the row index, so rows 0, 2 and 4 are light and 1 and 3 are plain, and standard
// colours turn it off. Dim text is the button shadow colour, not the grey text colour, which no
// case expects. In a disabled list the current row loses its highlight: row 3 is expected in the
// shadow colour on the plain face.
INSTANTIATE_TEST_SUITE_P(
    Colours, ListColourTest,
    ::testing::Values(
        ColourCase{"StandardRow", true, true, false, false, 1, kWindowText, kWindow},
        ColourCase{"StandardEvenRowIsNotShaded", true, true, false, false, 2, kWindowText, kWindow},
        ColourCase{"StandardCurrentRow", true, true, true, false, 1, kSelText, kSelBack},
        ColourCase{"FaceOddRow", false, true, false, false, 1, kBtnText, kFace},
        ColourCase{"FaceRow0IsShaded", false, true, false, false, 0, kBtnText, kLightFace},
        ColourCase{"FaceEvenRowIsShaded", false, true, false, false, 4, kBtnText, kLightFace},
        ColourCase{"FaceCurrentRowIsNeverShaded", false, true, true, false, 4, kHighlight, kShadow},
        ColourCase{"UnselectableRowIsDim", false, true, false, true, 3, kShadow, kFace},
        ColourCase{"DisabledRowIsDimOnItsShading", false, false, false, false, 2, kShadow, kLightFace},
        ColourCase{"DisabledCurrentRowIsDimToo", false, false, true, false, 3, kShadow, kFace}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(ListWndTest, AColourPreferenceReplacesTheFaceColourAndEqualColoursStayReadable)
{
    SystemColorTable.colors[COLOR_BTNFACE] = kFace;
    SystemColorTable.colors[COLOR_BTNHIGHLIGHT] = kHighlight;
    EntColour = RGB(7, 7, 7);
    EntBg = RGB(9, 9, 9);
    EntBgAlternate = RGB(7, 7, 7); // the same as the text: the text becomes the current text
    EntBgSelected = 0xFF000000;
    AlternatingIndexBackgroundColours = 1;
    list.SetStandardColours(FALSE);
    MakeList(10);
    COLORREF text = 0, back = 0;
    // Row 1 is odd, so it takes EntBg and its text can stay as the preference has it.
    list.GetItemColours(text, back, FALSE, 1);
    EXPECT_EQ(text, RGB(7, 7, 7));
    EXPECT_EQ(back, RGB(9, 9, 9));
    // Row 0 is shaded and would be (7, 7, 7) on (7, 7, 7). The background is kept and the text
    // gives way, to the colour a current row would use.
    list.GetItemColours(text, back, FALSE, 0);
    EXPECT_EQ(back, RGB(7, 7, 7));
    EXPECT_EQ(text, kHighlight);
    // Still equal after that: grey on white.
    EntColour = kHighlight;
    // Now the replacement text equals the background as well, so both colours are given up. The
    // background has to become pure white, which differs from kHighlight by one step of blue, so
    // the check can tell them apart.
    EntBgAlternate = kHighlight;
    list.GetItemColours(text, back, FALSE, 0);
    EXPECT_EQ(text, RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(back, RGB(0xFF, 0xFF, 0xFF));
    // Alternate shading switched off by the preference.
    AlternatingIndexBackgroundColours = 0;
    list.GetItemColours(text, back, FALSE, 0);
    // Row 0 takes the plain EntBg once shading is off, although EntBgAlternate is still set.
    EXPECT_EQ(back, RGB(9, 9, 9));
    RefreshSystemColors();
}

TEST_F(ListWndTest, PaintingDrawsOnlyTheRowsShownAndThoseInTheUpdateArea)
{
    MakeList(100, 210);
    Start(0, 40);
    // Rows noted while the list was being set up are dropped, so that `drawn` holds just what the
    // grab below paints.
    list.drawn.clear();
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlGrabWindowPixels(&list, w, h, pixels));
    // Ten rows and the partly shown eleventh, top to bottom.
    std::vector<int> expected;
    for (int i = 40; i <= 50; ++i)
        expected.push_back(i);
    EXPECT_EQ(list.drawn, expected);
    // Bottom-up painting draws the same rows from the last.
    list.SetBottomUp(TRUE);
    list.drawn.clear();
    ASSERT_TRUE(VlGrabWindowPixels(&list, w, h, pixels));
    // The rows are the same eleven, beginning with the partly shown 50 and ending with 40. The
    // order matters to the comparison, not just the set of rows.
    EXPECT_EQ(list.drawn, std::vector<int>(expected.rbegin(), expected.rend()));
}

TEST_F(ListWndTest, BelowTheLastRowTheWindowColourIsPainted)
{
    MakeList(3);
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlGrabWindowPixels(&list, w, h, pixels));
    ASSERT_GT(h, 100);
    EXPECT_EQ(pixels[static_cast<size_t>(100 * w + 150)], GetSysColor(COLOR_WINDOW));
    // `drawn` is not cleared in this test, so rows painted earlier may be in it too; hence at
    // least three, not exactly three.
    EXPECT_EQ(list.drawn.size() >= 3, true);
}

// ---------------------------------------------------------------- cut cell texts

namespace {
using Canvas = listtest::ListCanvas<220, 24>;
} // namespace

TEST(CellTextTest, ATooWideTextIsCutBeforeTheEllipsisAtSeveralWidths)
{
    // The ellipsis as the column lists measure it.
    CColumnListWnd measured;
    // The column is added and measured before the width is asked for, because the ellipsis width
    // is taken during measuring.
    measured.RemoveAllColumns();
    measured.AddColumn("A", 5);
    measured.MeasureColumns();
    const CString text = "Bloodline of Hartwell Meadow";
    Canvas probe;
    const int ellipsis = probe.dc.GetTextExtent(CString("...")).cx;
    // Both must measure with the same font. Otherwise the widths chosen below would miss the
    // limits they are meant to hit.
    ASSERT_EQ(measured.GetEllipsisWidth(), ellipsis);
    const int whole = probe.dc.GetTextExtent(text).cx;
    // The widths sit on both sides of each limit. With whole + 2 the text just fits and with whole
    // + 1 it is one pixel short. With ellipsis + 3 there is just room for the dots, with ellipsis
    // + 2 there is not, and with 2 nothing is left to draw in.
    for (int width : {whole + 2, whole + 40, whole + 1, whole / 2, 40, ellipsis + 3, ellipsis + 2, 12, 3, 2}) {
        Canvas drawn, expected;
        const CRect cell(10, 2, 10 + width, 22);
        DrawCellText(&drawn.dc, cell, FALSE, RGB(0, 0, 0), RGB(255, 255, 0), text);
        // What the cell should show, drawn piece by piece.
        const int available = width - 2;
        expected.dc.SetTextColor(RGB(0, 0, 0));
        expected.dc.SetBkColor(RGB(255, 255, 0));
        // No more characters are kept than there are pixels, which bounds the measuring for long
        // texts. Ten pixels keep "Bloodline " with its space, and one pixel keeps "B".
        const CString limited = text.Left(std::max(available, 0));
        if (available < 1) {
            // nothing at all
        } else if (expected.dc.GetTextExtent(limited).cx <= available || available < ellipsis + 1) {
            // Reached when the text fits, and also when the cell is too narrow for the dots; in
            // that case the text is simply clipped at the cell's edge. ETO_OPAQUE fills the whole
            // cell with the background, also where there is no text.
            expected.dc.ExtTextOut(cell.left + 2, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, limited, nullptr);
        } else {
            // The longest beginning that leaves room for the ellipsis.
            int fit = 0;
            // The comparison is strict, so beginning and dots together stay at least one pixel
            // short of the room. At ellipsis + 3 the room is ellipsis + 1, where even a one-pixel
            // letter would not pass, and the dots stand alone.
            while (fit < limited.GetLength() &&
                   expected.dc.GetTextExtent(limited.Left(fit + 1)).cx + ellipsis < available)
                ++fit;
            const CString begin = limited.Left(fit);
            expected.dc.ExtTextOut(cell.left + 2, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, begin, nullptr);
            CRect rest = cell;
            // The dots begin exactly where the beginning ends. Their opaque rectangle runs on to
            // the cell's right edge, so it must not start any earlier or it would wipe out
            // letters.
            rest.left = cell.left + 2 + expected.dc.GetTextExtent(begin).cx;
            expected.dc.ExtTextOut(rest.left, cell.top, ETO_OPAQUE | ETO_CLIPPED, &rest, CString("..."), nullptr);
            EXPECT_LT(fit, text.GetLength()) << width;
        }
        // The whole canvases are compared, so drawing outside the cell fails as well. At width 2
        // both must be untouched, without even a background fill.
        EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << "cell width " << width;
    }
}
