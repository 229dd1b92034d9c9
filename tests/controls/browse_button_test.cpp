// The browse button: its glyphs and image face drawn into a memory bitmap, the default
// frame and focus rectangle, switching on and off with its buddy, hints, popup anchors,
// the popup result messages and the click that runs a list action or reaches the parent.
#include "controls/browse_button.h"

#include "platform/windows/app.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/imagelist.h"
#include "platform/controls/listbox.h"
#include "platform/windows/sysmetrics.h"
#include "platform/testing/testing.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/layout_utils.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/windows/my_dialog.h"

#include "tests/controls/template_items.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// ---- Drawing ----------------------------------------------------------------------------

class BrowseButtonDrawTest : public ::testing::Test {
protected:
    // Prepares a real button, for its handle and enabled state, and a separate memory bitmap to
    // draw into, so the checks do not depend on what is on screen.
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Faces", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 20, 20), &parent, 1));
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // At 32 bits per pixel the colours read back are exactly those drawn, which the pixel
        // comparisons rely on.
        ASSERT_TRUE(target.CreateBitmap(W, H, 1, 32, nullptr));
        dc.SelectObject(&target);
        // Find picks glyph pixels by colour alone. Were the text or grey colour the same as the
        // face, the background would be counted as glyph.
        ASSERT_NE(GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE));
        ASSERT_NE(GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNFACE));
    }
    void TearDown() override
    {
        // The face lists are set outside the button object, and tests pass the addresses of local
        // lists, so they are cleared before another test draws.
        SetFaceImageLists(nullptr, nullptr);
        button.DestroyWindow();
        parent.DestroyWindow();
    }
    // Calls DrawItem directly with a hand-made structure, so the state bits are exactly those
    // passed in and no paint message is involved. The face may be as large as the 48 x 32 bitmap.
    void Draw(UINT state, int w = 20, int h = 20)
    {
        // Covers the whole bitmap with one unusual colour, so nothing from an earlier drawing can
        // be taken for part of this one.
        dc.FillSolidRect(0, 0, W, H, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = 1;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = button.GetSafeHwnd();
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = RECT{0, 0, w, h};
        button.DrawItem(&dis);
    }
    // Pixels of the colour inside the frame (2 pixels in from the edge).
    Pixels Find(COLORREF colour, int w = 20, int h = 20)
    {
        // Being a set, the result compares with an expected shape without regard to order. On a 20
        // x 20 face x and y run from 2 to 17, which leaves out the border and the focus rectangle.
        Pixels out;
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x)
                if (dc.GetPixel(x, y) == colour)
                    out.insert({x, y});
        return out;
    }
    // Copies the bitmap row by row, so pixel (x, y) is at index y * W + x.
    std::vector<COLORREF> Snapshot()
    {
        std::vector<COLORREF> out;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                out.push_back(dc.GetPixel(x, y));
        return out;
    }
    static constexpr int W = 48, H = 32;
    CWnd parent;
    CBrowseButton button;
    CDC dc;
    CBitmap target;
};

struct Segment {
    int x1, y1, x2, y2; // inclusive ends, horizontal, vertical or diagonal
};

// Turns strokes into the set of pixels they cover. {3, 5, 13, 5} has 10 steps with dx 1 and dy 0,
// giving the 11 pixels from (3, 5) to (13, 5); {6, 14, 14, 6} climbs with dx 1 and dy -1. Slopes
// other than 45 degrees would miss their end point. Pixels where strokes cross count once, and the
// shift is added to both coordinates.
Pixels Expand(std::initializer_list<Segment> segments, int shift = 0)
{
    Pixels out;
    for (const Segment& s : segments) {
        const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
        const int dx = s.x2 > s.x1 ? 1 : s.x2 < s.x1 ? -1 : 0;
        const int dy = s.y2 > s.y1 ? 1 : s.y2 < s.y1 ? -1 : 0;
        for (int i = 0; i <= steps; ++i)
            out.insert({s.x1 + dx * i + shift, s.y1 + dy * i + shift});
    }
    return out;
}

// The segment list is a view of an array, not a container. The array lives as long as the
// brace-initialised table itself, so the cases are used by reference.
struct GlyphCase {
    int style;
    std::initializer_list<Segment> segments;
};

// A 20 x 20 face: content 2..18, glyph square 4..16, triangle centre (8, 8).
const GlyphCase kGlyphs[] = {
    {BROWSE_GLYPH_DOWN_TRIANGLE,
     {{3, 5, 13, 5}, {4, 6, 12, 6}, {5, 7, 11, 7}, {6, 8, 10, 8}, {7, 9, 9, 9}, {8, 10, 8, 10}}},
    {BROWSE_GLYPH_RIGHT_TRIANGLE,
     {{5, 3, 5, 13}, {6, 4, 6, 12}, {7, 5, 7, 11}, {8, 6, 8, 10}, {9, 7, 9, 9}, {10, 8, 10, 8}}},
    {BROWSE_GLYPH_DOTS,
     {{4, 14, 5, 14}, {4, 15, 5, 15}, {8, 14, 9, 14}, {8, 15, 9, 15}, {12, 14, 13, 14}, {12, 15, 13, 15}}},
    {BROWSE_GLYPH_ASTERISK, {{6, 6, 14, 14}, {6, 14, 14, 6}, {4, 10, 15, 10}, {10, 4, 10, 15}}},
    {BROWSE_GLYPH_BARS, {{4, 4, 15, 4}, {4, 5, 15, 5}, {4, 15, 15, 15}, {4, 16, 15, 16}}},
};

TEST_F(BrowseButtonDrawTest, GlyphsAreDrawnPixelForPixelAndMoveWhenPushed)
{
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (const GlyphCase& c : kGlyphs) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(button.SetGlyphStyle(c.style));
        Draw(0);
        // Equality of the sets fails on a missing pixel as well as on an extra one.
        EXPECT_EQ(Find(ink), Expand(c.segments));
        Draw(ODS_SELECTED);
        // A pushed glyph moves one pixel right and down: the triangle's top row goes from (3..13,
        // 5) to (4..14, 6). The furthest pushed pixel, (16, 17) of the bars, is still within the
        // area Find scans.
        EXPECT_EQ(Find(ink), Expand(c.segments, 1));
    }
}

TEST_F(BrowseButtonDrawTest, DisabledGlyphsUseTheGreyedTextColour)
{
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    ASSERT_TRUE(button.SetGlyphStyle(BROWSE_GLYPH_DOWN_TRIANGLE));
    Draw(ODS_DISABLED);
    EXPECT_EQ(Find(grey), Expand(kGlyphs[0].segments));
    // A disabled window is drawn greyed even when the state does not say so.
    button.EnableWindow(FALSE);
    Draw(0);
    EXPECT_EQ(Find(grey), Expand(kGlyphs[0].segments));
    // Accepts a colour scheme in which the grey and the normal text colour are the same; otherwise
    // no pixel in the normal colour may remain.
    EXPECT_TRUE(Find(GetSysColor(COLOR_BTNTEXT)).empty() || grey == GetSysColor(COLOR_BTNTEXT));
}

TEST_F(BrowseButtonDrawTest, OnlyTheSixGlyphStylesAreKept)
{
    EXPECT_TRUE(button.SetGlyphStyle(5));
    // 6 and -1 lie just outside the range 0 to 5. A refused style must leave the earlier one in
    // place, which the last line checks.
    EXPECT_FALSE(button.SetGlyphStyle(6));
    EXPECT_FALSE(button.SetGlyphStyle(-1));
    EXPECT_EQ(button.GetGlyphStyle(), 5);
}

TEST_F(BrowseButtonDrawTest, FocusRectangleOnlyOnEnabledButtons)
{
    ASSERT_TRUE(button.SetGlyphStyle(BROWSE_GLYPH_DOTS));
    Draw(0);
    const auto plain = Snapshot();
    Draw(ODS_FOCUS);
    const auto focused = Snapshot();
    EXPECT_NE(plain, focused);
    // The dotted frame runs one pixel inside the face: its corner pixel changes.
    EXPECT_NE(plain[1 * W + 1], focused[1 * W + 1]);
    // Index 0 is the outermost corner (0, 0), which the focus rectangle leaves alone; the index
    // above, W + 1, is pixel (1, 1).
    EXPECT_EQ(plain[0], focused[0]);

    Draw(ODS_DISABLED);
    const auto disabled = Snapshot();
    // With both bits set the disabled state wins, so the whole picture must equal the one drawn
    // without focus.
    Draw(ODS_DISABLED | ODS_FOCUS);
    EXPECT_EQ(disabled, Snapshot());
}

TEST_F(BrowseButtonDrawTest, DefaultFrameIsABlackRing)
{
    ASSERT_TRUE(button.SetGlyphStyle(BROWSE_GLYPH_DOTS));
    Draw(0);
    // The ordinary corner colour is kept to show at the end that the frame goes away without a
    // trace.
    const COLORREF edge = dc.GetPixel(0, 0);
    // The setter returns the state it replaces: FALSE here, and TRUE when the frame is switched
    // off again below.
    EXPECT_FALSE(button.SetDefaultFrame(TRUE));
    Draw(0);
    // The four corners and a point on the top and left edges stand for the ring on a 20 x 20 face,
    // whose last pixel is 19.
    for (auto [x, y] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}, {10, 0}, {0, 10}})
        EXPECT_EQ(dc.GetPixel(x, y), RGB(0, 0, 0)) << x << "," << y;
    // The glyph moves with the frame's inset: the content starts one pixel later.
    EXPECT_EQ(Find(GetSysColor(COLOR_BTNTEXT)).count({4, 14}), 0u);
    EXPECT_TRUE(button.SetDefaultFrame(FALSE));
    Draw(0);
    EXPECT_EQ(dc.GetPixel(0, 0), edge);
}

TEST_F(BrowseButtonDrawTest, LastDrawActionAndStateAreKept)
{
    // Two bits together show that the state is kept whole and not reduced to one flag.
    Draw(ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(button.GetLastDrawAction(), static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(button.GetLastDrawState(), static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
}

// Image 7 of two small lists: red in the normal list, blue in the disabled one.
void FillList(CImageList& list, COLORREF colour)
{
    // Starts empty and grows by eight, the number of images in the strip added below.
    ASSERT_TRUE(list.Create(16, 15, ILC_COLOR24 | ILC_MASK, 0, 8));
    CDC dc;
    CBitmap strip;
    dc.CreateCompatibleDC(nullptr);
    strip.CreateBitmap(8 * 16, 15, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&strip);
    // Fills the strip with the mask colour, so images 0 to 6 come out fully transparent.
    dc.FillSolidRect(0, 0, 8 * 16, 15, RGB(255, 0, 255));
    // Image 7 begins at x = 7 * 16 = 112 and takes the last 16 pixels of the 128 wide strip.
    dc.FillSolidRect(7 * 16, 0, 16, 15, colour);
    // A bitmap must not be selected into a device context while an image list reads it, so the old
    // one goes back first.
    dc.SelectObject(old);
    // Add returns the index of the first new image; 0 means that positions in the strip are also
    // image indexes.
    ASSERT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
}

// Right and bottom are exclusive, so Width and Height count pixels: a single pixel at (12, 5)
// gives (12, 5, 13, 6). Without pixels the rectangle is empty.
CRect Bounds(const Pixels& pixels)
{
    if (pixels.empty())
        return CRect(0, 0, 0, 0);
    // Starts inside out, so the first pixel sets all four sides.
    CRect r(1000, 1000, -1, -1);
    for (auto [x, y] : pixels) {
        r.left = std::min(r.left, static_cast<LONG>(x));
        r.top = std::min(r.top, static_cast<LONG>(y));
        r.right = std::max(r.right, static_cast<LONG>(x + 1));
        r.bottom = std::max(r.bottom, static_cast<LONG>(y + 1));
    }
    return r;
}

TEST_F(BrowseButtonDrawTest, ImageFaceTakesTheImageMovesWhenPushedAndGreysWhenDisabled)
{
    CImageList normal, disabled;
    FillList(normal, RGB(255, 0, 0));
    FillList(disabled, RGB(0, 0, 255));
    // The lists are passed by address and are locals of this test, so they have to stay alive for
    // each Draw that follows.
    SetFaceImageLists(&normal, &disabled);
    const CRect face(0, 0, 40, 25);
    // No image and no text: the bare face.
    Draw(0, face.Width(), face.Height());
    EXPECT_TRUE(Find(RGB(255, 0, 0), 40, 25).empty());

    // The image is chosen by its index times 256, so 7 * 256 selects the one coloured image in
    // each list.
    EXPECT_TRUE(button.SetBitmap(1351, RGB(255, 0, 255), 16, 15, 7 * 256, 7 * 256));
    Draw(0, face.Width(), face.Height());
    const CRect at = Bounds(Find(RGB(255, 0, 0), 40, 25));
    EXPECT_EQ(at.Width(), 16);
    EXPECT_EQ(at.Height(), 15);
    // Alone on the face, the image is centred in the content (2..38 x 2..23).
    EXPECT_EQ(at.left, 12);
    // The content is 36 x 21 pixels. Horizontally (36 - 16) / 2 = 10 plus the inset of 2 gives 12,
    // and vertically (21 - 15) / 2 = 3 plus 2 gives 5.
    EXPECT_EQ(at.top, 5);

    Draw(ODS_SELECTED, face.Width(), face.Height());
    const CRect pushed = Bounds(Find(RGB(255, 0, 0), 40, 25));
    EXPECT_EQ(pushed.TopLeft(), at.TopLeft() + CPoint(1, 1));

    Draw(ODS_DISABLED, face.Width(), face.Height());
    EXPECT_TRUE(Find(RGB(255, 0, 0), 40, 25).empty());
    // The disabled image comes from the second list and stands exactly where the normal one did,
    // without the pushed offset.
    EXPECT_EQ(Bounds(Find(RGB(0, 0, 255), 40, 25)), at);
}

TEST_F(BrowseButtonDrawTest, ImageAndTextShareTheFace)
{
    CImageList normal, disabled;
    FillList(normal, RGB(255, 0, 0));
    FillList(disabled, RGB(0, 0, 255));
    SetFaceImageLists(&normal, &disabled);
    button.SetBitmap(1351, RGB(255, 0, 255), 16, 15, 7 * 256, 7 * 256);
    Draw(0, 40, 25);
    // Measured before the button gets a text, as the centred position to compare with.
    const CRect alone = Bounds(Find(RGB(255, 0, 0), 40, 25));
    button.SetWindowText("Browse");
    Draw(0, 40, 25);
    const CRect withText = Bounds(Find(RGB(255, 0, 0), 40, 25));
    // The image stands left of the text, so it moves towards the left edge.
    EXPECT_LT(withText.left, alone.left);
    EXPECT_FALSE(Find(GetSysColor(COLOR_BTNTEXT), 48, 25).empty());
}

// ---- In a dialog ----------------------------------------------------------------------------

constexpr int IDC_LABEL = 1000, IDC_NAME = 1001, IDC_NAME_BTN = 1002, IDC_CODE = 1003, IDC_CODE_BTN = 1004,
              IDC_KIND_LABEL = 1005, IDC_KIND = 1006, IDC_KIND_BTN = 1007, IDC_LIST = 1008, IDC_LIST_BTN = 1009;

using vl::testing::Item;

// Each button directly follows its field and has the next ID. The first three rows differ on
// purpose: an edit field with a label, one without, and a drop-down list with a label, which the
// buddy test takes as its three cases.
std::vector<BYTE> ButtonsTemplate()
{
    VlDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 220, t.cy = 160;
    t.caption = "Buttons";
    t.items = {
        Item("Name:", IDC_LABEL, 0x82, 0, 5, 5, 40, 10),
        Item("", IDC_NAME, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 50, 5, 100, 12),
        Item("", IDC_NAME_BTN, 0x80, WS_TABSTOP | BS_OWNERDRAW, 155, 5, 14, 12),
        Item("", IDC_CODE, 0x81, WS_TABSTOP | ES_AUTOHSCROLL, 50, 20, 100, 12),
        Item("", IDC_CODE_BTN, 0x80, WS_TABSTOP | BS_OWNERDRAW, 155, 20, 14, 12),
        Item("Kind:", IDC_KIND_LABEL, 0x82, 0, 5, 35, 40, 10),
        Item("", IDC_KIND, 0x85, WS_TABSTOP | CBS_DROPDOWNLIST, 50, 35, 100, 60),
        Item("", IDC_KIND_BTN, 0x80, WS_TABSTOP | BS_OWNERDRAW, 155, 35, 14, 12),
        Item("", IDC_LIST, 0x83, WS_TABSTOP | LBS_NOTIFY | WS_VSCROLL, 5, 55, 100, 60),
        Item("Delete", IDC_LIST_BTN, 0x80, WS_TABSTOP | BS_OWNERDRAW, 110, 55, 50, 14),
        Item("OK", IDOK, 0x80, BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 130, 50, 14),
        Item("Cancel", IDCANCEL, 0x80, BS_PUSHBUTTON | WS_TABSTOP, 165, 130, 50, 14),
    };
    return VlBuildDialogTemplate(t);
}

// A list box with the selection links of the program's item controls, without records.
class CLinkedListBox : public CListBox, public CItemRecords {
public:
    // The links object is given the list it belongs to, so it cannot outlive or be shared with
    // another list.
    CLinkedListBox() : m_links(this, nullptr) {}
    BOOL KeepsItemRecords() const override { return FALSE; }
    // The item's value is dropped, which matches GetItemValue answering -1 for each index.
    int AddItem(const char* text, int) override { return AddString(text); }
    int InsertItem(int index, const char* text, int) override { return InsertString(index, text); }
    int GetItemValue(int) const override { return -1; }
    // Record data is simply the list box's own item data; nothing is allocated or freed for it.
    DWORD_PTR GetItemRecordData(int index) const override { return GetItemData(index); }
    int SetItemRecordData(int index, DWORD_PTR data) override { return SetItemData(index, data); }
    CString GetItemRecordText(int index) const override
    {
        CString text;
        GetText(index, text);
        return text;
    }
    void ResetItems() override { ResetContent(); }
    // Gives a linked button access to this list's links, through which it is switched on and off
    // with the selection.
    CSelectionButtonLinks* GetSelectionButtonLinks() override { return &m_links; }
    CSelectionButtonLinks m_links;
};

// Notes the text of each item it is run on and asks for the item to be deleted and the next
// selected. The list's contents then show whether the caller acted on the returned code.
struct DeleteAction : CListItemAction {
    int Run(int, const char* text, int, DWORD_PTR) override
    {
        seen.push_back(text ? text : "");
        return LIA_DELETE_SELECT_NEXT;
    }
    std::vector<CString> seen;
};

// The overrides just record their parameters and do not touch any window, so the enabling and
// focusing seen in the tests come from the base class.
class CPopupButton : public CBrowseButton {
public:
    void PopupAccepted(WPARAM wParam, LPARAM lParam) override { accepted.push_back({wParam, lParam}); }
    void PopupCancelled(WPARAM wParam, LPARAM lParam) override { cancelled.push_back({wParam, lParam}); }
    std::vector<std::pair<WPARAM, LPARAM>> accepted, cancelled;
};

class CButtonsDlg : public CMyDialog {
public:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CMyDialog::DoDataExchange(pDX);
        // Binding happens in the data exchange while the dialog is created, so the members have
        // windows as soon as SetUp has created it.
        DDX_ControlButton(pDX, IDC_NAME_BTN, nameButton);
        DDX_ControlButton(pDX, IDC_CODE_BTN, codeButton);
        DDX_ControlButton(pDX, IDC_KIND_BTN, kindButton);
        DDX_Control(pDX, IDC_LIST, list);
        DDX_ControlButton(pDX, IDC_LIST_BTN, listButton);
    }
    CPopupButton nameButton;
    CBrowseButton codeButton, kindButton, listButton;
    CLinkedListBox list;
};

class BrowseButtonDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(dlg.CreateIndirect(ButtonsTemplate()));
        dlg.ShowWindow(SW_SHOW);
        // The focus checks need an active window; the pump then works off the messages left over
        // from showing it.
        dlg.SetActiveWindow();
        VlPumpPendingMessages();
        // Counts the clicks that arrive at the dialog as a command, to tell them from clicks the
        // button deals with itself.
        dlg.MapCommand(IDC_LIST_BTN, [this] { ++parentClicks; });
    }
    // Destroys the window while the button and list members it is attached to still exist.
    void TearDown() override { dlg.DestroyWindow(); }
    BOOL Enabled(int id) { return dlg.GetDlgItem(id)->IsWindowEnabled(); }
    CButtonsDlg dlg;
    int parentClicks = 0;
};

TEST_F(BrowseButtonDialogTest, ButtonsAreBoundToTheirControls)
{
    EXPECT_EQ(dlg.nameButton.GetSafeHwnd(), dlg.GetDlgItem(IDC_NAME_BTN)->GetSafeHwnd());
    EXPECT_EQ(dlg.listButton.GetSafeHwnd(), dlg.GetDlgItem(IDC_LIST_BTN)->GetSafeHwnd());
}

TEST_F(BrowseButtonDialogTest, EnableWithBuddyFollowsTheBuddyKind)
{
    struct Case {
        CBrowseButton* button;
        std::vector<int> changed;   // follow the button
        std::vector<int> unchanged; // stay enabled
    };
    // An edit field follows its button along with its label. The code field has no label, so the
    // name row's must stay as it is. A drop-down list and its label stay enabled, and the button
    // changes alone.
    const Case cases[] = {
        {&dlg.nameButton, {IDC_NAME_BTN, IDC_NAME, IDC_LABEL}, {IDC_CODE, IDC_KIND}},
        {&dlg.codeButton, {IDC_CODE_BTN, IDC_CODE}, {IDC_NAME_BTN, IDC_NAME, IDC_LABEL}},
        {&dlg.kindButton, {IDC_KIND_BTN}, {IDC_KIND, IDC_KIND_LABEL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->GetDlgCtrlID());
        CBrowseButton* button = c.button;
        button->EnableWithBuddy(FALSE);
        for (int id : c.changed)
            EXPECT_FALSE(Enabled(id)) << id;
        for (int id : c.unchanged)
            EXPECT_TRUE(Enabled(id)) << id;
        // Besides being checked, this leaves everything enabled for the next case, whose unchanged
        // list includes controls disabled here.
        button->EnableWithBuddy(TRUE);
        for (int id : c.changed)
            EXPECT_TRUE(Enabled(id)) << id;
    }
}

TEST_F(BrowseButtonDialogTest, PopupResultReenablesAndFocusesTheButtonOnly)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        // Both the button and its field start out disabled, so it shows which of them the result
        // message switches on again.
        dlg.nameButton.EnableWithBuddy(FALSE);
        dlg.nameButton.PostMessage(accept ? WM_POPUP_ACCEPTED : WM_POPUP_CANCELLED, accept ? 42 : 0,
                                   accept ? 7 : 0);
        // The message was posted, so it has no effect until the queue is worked off.
        VlPumpPendingMessages();
        EXPECT_TRUE(Enabled(IDC_NAME_BTN));
        EXPECT_EQ(::GetFocus(), dlg.nameButton.GetSafeHwnd());
        // The buddy is the subclass's business once it has taken the value.
        EXPECT_FALSE(Enabled(IDC_NAME));
        // Restores the name field, which the result message left disabled, before the next pass.
        dlg.nameButton.EnableWithBuddy(TRUE);
    }
    // One pass accepted and one cancelled, so a single entry in each list shows that neither
    // message reached the other handler.
    ASSERT_EQ(dlg.nameButton.accepted.size(), 1u);
    EXPECT_EQ(dlg.nameButton.accepted[0], (std::pair<WPARAM, LPARAM>(42, 7)));
    ASSERT_EQ(dlg.nameButton.cancelled.size(), 1u);
    EXPECT_EQ(dlg.nameButton.cancelled[0], (std::pair<WPARAM, LPARAM>(0, 0)));
    // Sent this time, not posted, so the handler's return value can be seen. It comes after the
    // counts because it runs the cancel handler once more.
    EXPECT_EQ(dlg.nameButton.SendMessage(WM_POPUP_CANCELLED), 0);
}

TEST_F(BrowseButtonDialogTest, PopupAnchorsAreCornersOfTheButton)
{
    CRect r;
    // The anchors are compared with the window rectangle, so they are in screen coordinates.
    dlg.codeButton.GetWindowRect(&r);
    EXPECT_EQ(dlg.codeButton.GetPopupAnchor(), CPoint(r.left, r.bottom));
    EXPECT_EQ(dlg.codeButton.GetPopupFlipAnchor(), CPoint(r.left, r.top));
    // With the right-pointing glyph the popup opens beside the button: both anchors are the top
    // right corner, where the other glyph gave the bottom left and top left ones.
    dlg.codeButton.SetGlyphStyle(BROWSE_GLYPH_RIGHT_TRIANGLE);
    EXPECT_EQ(dlg.codeButton.GetPopupAnchor(), CPoint(r.right, r.top));
    EXPECT_EQ(dlg.codeButton.GetPopupFlipAnchor(), CPoint(r.right, r.top));
}

TEST_F(BrowseButtonDialogTest, HintsAreAppendedToBothWindowsAndRemoved)
{
    CHintManager hints(&dlg);
    // The field has a hint of its own beforehand, to show that attaching adds to it after a blank
    // line.
    hints.SetHint(dlg.GetDlgItem(IDC_NAME), "The name");
    dlg.nameButton.AttachHints(&hints, TRUE, "Type or choose", "Opens the chooser");
    EXPECT_STREQ(hints.GetHint(dlg.GetDlgItem(IDC_NAME)), "The name\r\n\r\nType or choose");
    EXPECT_STREQ(hints.GetHint(&dlg.nameButton), "Opens the chooser");
    dlg.nameButton.AttachHints(&hints, FALSE, nullptr, nullptr);
    // Detaching clears the field's hint completely, including the text it had before the button's
    // was added.
    EXPECT_STREQ(hints.GetHint(dlg.GetDlgItem(IDC_NAME)), "");
    EXPECT_STREQ(hints.GetHint(&dlg.nameButton), "");
    // Without a hint manager nothing happens.
    dlg.nameButton.AttachHints(nullptr, TRUE, "x", "y");
}

TEST_F(BrowseButtonDialogTest, DialogTellsTheButtonWhenItBecomesTheDefault)
{
    EXPECT_FALSE(dlg.codeButton.GetDefaultFrame());
    dlg.SendMessage(DM_SETDEFID, IDC_CODE_BTN);
    EXPECT_TRUE(dlg.codeButton.GetDefaultFrame());
    // Moving the default to another control has to reach the button that loses it as well.
    dlg.SendMessage(DM_SETDEFID, IDOK);
    EXPECT_FALSE(dlg.codeButton.GetDefaultFrame());
}

TEST_F(BrowseButtonDialogTest, ClickWithoutListActionReachesTheParent)
{
    // No list action has been linked in this test, so the click must go on to the dialog's command
    // handler.
    dlg.listButton.Click();
    VlPumpPendingMessages();
    EXPECT_EQ(parentClicks, 1);
}

TEST_F(BrowseButtonDialogTest, ClickWithListActionRunsItAndTheParentDoesNotSeeIt)
{
    for (const char* t : {"Alpha", "Beta", "Gamma"})
        dlg.list.AddString(t);
    DeleteAction action;
    // The list and the action are passed by address and both outlive the click below.
    LinkButtonToList(dlg.listButton, &dlg.list, &action, 3, 1);
    EXPECT_EQ(dlg.listButton.GetListAction(), &action);
    EXPECT_EQ(dlg.listButton.GetLinkedList(), &dlg.list);
    // Linked at once: nothing is selected yet.
    EXPECT_FALSE(Enabled(IDC_LIST_BTN));
    dlg.list.SetCurSel(1);
    // Setting the selection from code sends no selection change notification, so the links are
    // updated by hand before the button can be enabled.
    dlg.list.m_links.UpdateLinkedButtons();
    ASSERT_TRUE(Enabled(IDC_LIST_BTN));

    dlg.listButton.Click();
    VlPumpPendingMessages();
    EXPECT_EQ(parentClicks, 0);
    ASSERT_EQ(action.seen.size(), 1u);
    EXPECT_STREQ(action.seen[0], "Beta");
    // Beta, at index 1, is gone and Gamma has moved up into its place as the selected item.
    ASSERT_EQ(dlg.list.GetCount(), 2);
    CString text;
    dlg.list.GetText(dlg.list.GetCurSel(), text);
    EXPECT_STREQ(text, "Gamma");
}

TEST(BrowseButtonLinking, WithoutAWindowTheActionIsKeptButNothingIsLinked)
{
    VlEnsureGuiEngine();
    CBrowseButton button;
    CLinkedListBox list;
    DeleteAction action;
    // The button has no window yet, so there is nothing to enable or disable: the action is
    // stored, but the list's links stay empty.
    button.LinkButtonToList(&list, &action, 3, 1);
    EXPECT_EQ(button.GetListAction(), &action);
    EXPECT_TRUE(list.m_links.m_links.empty());
}

} // namespace
