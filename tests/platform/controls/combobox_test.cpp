/*
 * Drives a real combo box inside a parent window that records what the box reports to it. The
 * fixture creates the parent, each test creates the box in the style it needs, and input arrives
 * as messages, simulated keys or mouse clicks. Results are read from the box's state, from the
 * recorded notification codes and owner-draw requests, and from grabbed pixels. The records pile
 * up during a test, so a test that needs a fresh count clears them first.
 */
#include "platform/controls/combobox.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Records the notifications of its children; measures owner-drawn items 12 + 4 * id
// pixels high (the selection field, id -1, 18) and fills them red, green or blue.
class CParentWnd : public CWnd {
public:
    std::vector<UINT> codes;
    std::vector<UINT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Keeps codes only from control 200, the id that Make gives the combo box. The low word of
        // wParam is the control id and the high word is the notification code.
        if (LOWORD(static_cast<DWORD>(wParam)) == 200)
            codes.push_back(HIWORD(static_cast<DWORD>(wParam)));
        return CWnd::OnCommand(wParam, lParam);
    }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) override
    {
        measured.push_back(mis->itemID);
        // Items 0, 1 and 2 become 12, 16 and 20 pixels high. The differing heights show that each
        // item is measured on its own and that the selection field is asked for separately.
        mis->itemHeight = mis->itemID == static_cast<UINT>(-1) ? 18 : 12 + 4 * mis->itemID;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT dis) override
    {
        // Stores a copy, because the pointer is only good during the call. The copied hDC must not
        // be drawn on later.
        drawn.push_back(*dis);
        static const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        // The colour follows the item number, so a pixel tells which item was drawn: item 1 is
        // green. The field without an item is almost black.
        CBrush brush(dis->itemID == static_cast<UINT>(-1) ? RGB(9, 9, 9) : colours[dis->itemID % 3]);
        CDC::FromHandle(dis->hDC)->FillRect(&dis->rcItem, &brush);
    }
    int Count(UINT code) const
    {
        int n = 0;
        for (UINT c : codes)
            n += c == code;
        return n;
    }
};

// Owns the parent and the combo box for one test. The box does not exist as a window until the
// test calls Make.
class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to run before the first window is created. If the parent then cannot be made, the
        // fatal assertion keeps the test body from running.
        VlEnsureGuiEngine();
        ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Combos", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        // The child window goes first, while its parent still exists.
        combo.DestroyWindow();
        parent.DestroyWindow();
    }
    // For the drop-down styles the height is that of the dropped list, not of the visible field;
    // for CBS_SIMPLE it is the whole control. The width is always 150.
    void Make(DWORD style, int height = 150)
    {
        ASSERT_TRUE(
            combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, CRect(10, 10, 160, 10 + height), &parent, 200));
    }
    CString Text()
    {
        CString s;
        combo.GetWindowText(s);
        return s;
    }
    CParentWnd parent;
    CComboBox combo;
};

TEST_F(ComboBoxTest, TheWindowKeepsTheFieldHeightAndTheListDropsBelow)
{
    Make(CBS_DROPDOWNLIST | CBS_SORT, 150);
    CRect r;
    combo.GetWindowRect(&r);
    EXPECT_LT(r.Height(), 40);
    EXPECT_EQ(r.Width(), 150);
    CRect dropped;
    combo.GetDroppedControlRect(&dropped);
    EXPECT_EQ(dropped.Height(), 150);
    // Moving the box sets the dropped height, never the field's.
    combo.MoveWindow(10, 10, 150, 200);
    combo.GetWindowRect(&r);
    EXPECT_LT(r.Height(), 40);
    combo.GetDroppedControlRect(&dropped);
    EXPECT_EQ(dropped.Height(), 200);
    EXPECT_EQ(combo.SetDroppedWidth(250), 250);
    EXPECT_EQ(combo.GetDroppedWidth(), 250);
    // A width of 10 is raised to the 150 of the box, and the return value is the width in effect,
    // not the one asked for.
    EXPECT_EQ(combo.SetDroppedWidth(10), 150); // never narrower than the box
}

TEST_F(ComboBoxTest, ListMessagesSortFindAndSelect)
{
    Make(CBS_DROPDOWNLIST | CBS_SORT);
    for (const char* s : {"Pear", "apple",
                          "\xC9"
                          "clair",
                          "banana", "eel"})
        combo.AddString(s);
    std::vector<std::string> texts;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString s;
        combo.GetLBText(i, s);
        texts.emplace_back(s.GetString());
    }
    // Sorting ignores case, so "Pear" comes last instead of first, and the accented E sorts among
    // the plain ones, between "banana" and "eel".
    EXPECT_EQ(texts,
              (std::vector<std::string>{"apple", "banana",
                                        "\xC9"
                                        "clair",
                                        "eel", "Pear"}));
    // The search begins after index 3, looks at "Pear", and goes on from the top until it finds
    // "apple" at 0.
    EXPECT_EQ(combo.FindString(3, "a"), 0);     // wraps
    EXPECT_EQ(combo.FindString(-1, "\xE9"), 2); // the accent matters to the prefix, the case does not
    EXPECT_EQ(combo.FindStringExact(-1, "PEAR"), 4);
    EXPECT_EQ(combo.SelectString(-1, "ban"), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_STREQ(Text(), "banana");
    combo.SetItemData(1, 42);
    EXPECT_EQ(combo.GetItemData(1), 42u);
    // Index 7 is out of range for five items. The call reports an error and also clears the
    // selection, so the text becomes empty.
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_STREQ(Text(), "");
    // The text of a drop-down list picks one of its items, or fails.
    combo.SetWindowText("eel");
    EXPECT_EQ(combo.GetCurSel(), 3);
    // No item is called "kiwi", so the message fails and the earlier selection stays, unlike a bad
    // index in SetCurSel.
    EXPECT_EQ(combo.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kiwi")), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(combo.LimitText(5), CB_ERR); // no edit
    // DeleteString returns the number of items left. Item 3 was the selected one, so the box ends
    // up with no selection.
    EXPECT_EQ(combo.DeleteString(3), 4);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ComboBoxTest, DropDownAndChooseWithTheMouse)
{
    Make(CBS_DROPDOWNLIST);
    for (const char* s : {"one", "two", "three"})
        combo.AddString(s);
    CRect r;
    combo.GetClientRect(&r);
    VlSendMouseClick(&combo, CPoint(r.Width() / 2, r.Height() / 2));
    EXPECT_TRUE(combo.GetDroppedState());
    // Whether the focus has arrived yet is the window system's business.
    std::erase(parent.codes, CBN_SETFOCUS);
    EXPECT_EQ(parent.codes, (std::vector<UINT>{CBN_DROPDOWN}));
    // The list is the window below the box: click its second item.
    CRect box;
    combo.GetWindowRect(&box);
    // The box's rectangle is in screen coordinates, and a point five pixels below its bottom edge
    // falls on the dropped list. This finds the list's window without a handle from the box.
    CWnd* popup = CWnd::WindowFromPoint(CPoint(box.left + 5, box.bottom + 5));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup, &combo);
    const int h = static_cast<int>(popup->SendMessage(LB_GETITEMHEIGHT, 0));
    // One and a half item heights down is the middle of the second row, which is index 1.
    VlSendMouseClick(popup, CPoint(5, h + h / 2));
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_STREQ(Text(), "two");
    std::erase(parent.codes, CBN_SETFOCUS);
    // The order is part of the check: the new selection is reported first, then its acceptance,
    // then the closing of the list.
    EXPECT_EQ(parent.codes, (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

// The list of a drop-down box is a popup of the box's own, as menus are: no title bar or
// frame from the window manager, owned by the box, and right under it.
TEST_F(ComboBoxTest, TheListDropsAsAnUndecoratedPopupOwnedByTheBox)
{
    Make(CBS_DROPDOWNLIST); // with WS_VSCROLL, as the boxes of dialog templates and bars have
    for (const char* s : {"Contacts", "Animals", "Matings"})
        combo.AddString(s);
    EXPECT_EQ(VlShownKindOfWindow(&combo), VlShownWindowKind::Child);
    CRect r;
    combo.GetClientRect(&r);
    VlSendMouseClick(&combo, CPoint(r.Width() / 2, r.Height() / 2));
    ASSERT_TRUE(combo.GetDroppedState());
    CRect box;
    combo.GetWindowRect(&box);
    CWnd* list = CWnd::WindowFromPoint(CPoint(box.left + 5, box.bottom + 5));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list, &combo);
    EXPECT_EQ(VlShownKindOfWindow(list), VlShownWindowKind::Popup);
    // The list is owned by the box rather than being its child, so it can reach beyond the
    // parent's area.
    EXPECT_EQ(list->GetOwner(), &combo);
    CRect shown;
    list->GetWindowRect(&shown);
    EXPECT_EQ(shown.left, box.left);
    EXPECT_EQ(shown.top, box.bottom);
    EXPECT_GE(shown.Width(), box.Width());
    combo.ShowDropDown(FALSE);
    // The list window is hidden and not destroyed, so the pointer found earlier can still be
    // asked.
    EXPECT_FALSE(list->IsWindowVisible());
}

// What the box shows at its right: one arrow pointing down (rows of the arrow narrowing
// downwards), not a scroll bar's pair of arrows, although the box has WS_VSCROLL.
TEST_F(ComboBoxTest, TheBoxShowsOneDropDownArrowAndNoScrollBar)
{
    Make(CBS_DROPDOWNLIST);
    VlPumpPendingMessages();
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlGrabWindowPixels(&combo, width, height, pixels));
    // Writes the picture to a folder for viewing when the variable is set. The outcome of the test
    // does not depend on it.
    if (const char* out = std::getenv("VELLORY_GRAB_DIR"))
        VlGrabWindowToPng(&combo, (std::string(out) + "/combo_arrow.png").c_str());
    // Nothing is selected, so the only dark ink is the arrow's.
    auto dark = [](COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    std::vector<int> rows; // ink per row, for the rows that have ink
    int firstRow = -1, lastRow = -1, leftmost = width;
    for (int y = 0; y < height; ++y) {
        int ink = 0;
        // Pixels are stored row after row, so the point (x, y) is at y * width + x. Each dark
        // pixel also updates the left edge of the ink.
        for (int x = 0; x < width; ++x)
            if (dark(pixels[static_cast<size_t>(y * width + x)])) {
                ++ink;
                leftmost = std::min(leftmost, x);
            }
        if (ink == 0)
            continue;
        if (firstRow < 0)
            firstRow = y;
        // The first row with ink is compared with itself and passes. Each later one must directly
        // follow the last, so two arrows with a blank row between them would fail.
        EXPECT_EQ(lastRow < 0 ? y : lastRow + 1, y) << "the ink is one shape, without a gap";
        lastRow = y;
        rows.push_back(ink);
    }
    ASSERT_GE(rows.size(), 3u) << "an arrow is drawn";
    // Equal widths are allowed from one row to the next, so a rectangle would pass this loop. The
    // check after it asks for real narrowing: rows of 7, 5, 3, 1 pass, since 7 > 1 + 2.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i], rows[i - 1]) << "row " << i << " of the arrow is wider than the one above it";
    EXPECT_GT(rows.front(), rows.back() + 2);
    EXPECT_GT(leftmost, width / 2); // in the box's button at its right
}

TEST_F(ComboBoxTest, KeyboardSelectsAndEscapeCancelsTheDrop)
{
    Make(CBS_DROPDOWNLIST);
    for (const char* s : {"red", "green", "blue"})
        combo.AddString(s);
    combo.SetFocus();
    // With nothing selected, Down chooses the first item. End and the typed letter "g" then each
    // change the selection once, which makes three CBN_SELCHANGE codes in all.
    combo.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.SendMessage(WM_KEYDOWN, VK_END);
    EXPECT_EQ(combo.GetCurSel(), 2);
    combo.SendMessage(WM_CHAR, 'g');
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.Count(CBN_SELCHANGE), 3);
    combo.SendMessage(WM_KEYDOWN, VK_F4);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(combo.GetDroppedState());
    // Escape reports a cancel before or with the closing, where a choice would report
    // CBN_SELENDOK.
    EXPECT_EQ(parent.Count(CBN_SELENDCANCEL), 1);
    EXPECT_EQ(parent.Count(CBN_CLOSEUP), 1);
    combo.ShowDropDown(TRUE);
    combo.ShowDropDown(FALSE);
    // These counts include the drop by F4 above, so opening and closing from code sends the same
    // two notifications as the keyboard does.
    EXPECT_EQ(parent.Count(CBN_DROPDOWN), 2);
    EXPECT_EQ(parent.Count(CBN_CLOSEUP), 2);
}

// Alt+Down drops the list and Alt+Up closes it again, from the keyboard as the window
// system delivers it (Alt held: system keys), for both kinds of drop-down box; the arrow
// alone moves the selection instead.
TEST_F(ComboBoxTest, AltDownDropsTheListAndAltUpClosesIt)
{
    for (DWORD type : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
        SCOPED_TRACE(type == CBS_DROPDOWN ? "drop-down box" : "drop-down list");
        Make(type);
        for (const char* s : {"red", "green", "blue"})
            combo.AddString(s);
        combo.SetFocus();
        // The last argument holds Alt down. The calls without it send the bare arrow key.
        VlSendSystemKey(&combo, VK_DOWN, "", false, false, true);
        EXPECT_TRUE(combo.GetDroppedState());
        EXPECT_EQ(parent.Count(CBN_DROPDOWN), 1);
        VlSendSystemKey(&combo, VK_UP, "", false, false, true);
        EXPECT_FALSE(combo.GetDroppedState());
        VlSendSystemKey(&combo, VK_DOWN);
        EXPECT_FALSE(combo.GetDroppedState());
        // The bare Down moves from no selection to item 0. Had Alt+Down or Alt+Up moved the
        // selection as well, the index would differ.
        EXPECT_EQ(combo.GetCurSel(), 0);
        // Both rounds share one fixture, so the box is destroyed and the codes are cleared;
        // otherwise the second round would start with the counts of the first.
        combo.DestroyWindow();
        parent.codes.clear();
    }
}

TEST_F(ComboBoxTest, DropDownEditTypesLimitsAndSelectsText)
{
    Make(CBS_DROPDOWN);
    combo.AddString("Alpha");
    combo.AddString("Beta");
    combo.SetFocus();
    VlSendKey(&combo, 'B', "B");
    VlSendKey(&combo, 'E', "e");
    EXPECT_STREQ(Text(), "Be");
    EXPECT_EQ(parent.Count(CBN_EDITCHANGE), 2);
    EXPECT_EQ(parent.Count(CBN_EDITUPDATE), 2);
    // "Be" is only the beginning of an item. Nothing is selected until the typed text equals a
    // whole item.
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    VlSendKey(&combo, 'T', "t");
    VlSendKey(&combo, 'A', "a");
    EXPECT_EQ(combo.GetCurSel(), 1); // the text names an item
    VlSendKey(&combo, VK_BACK, "\b");
    EXPECT_STREQ(Text(), "Bet");
    // Programmatic text is no edit change.
    const int changes = parent.Count(CBN_EDITCHANGE);
    combo.SetWindowText("Gamma");
    EXPECT_STREQ(Text(), "Gamma");
    EXPECT_EQ(parent.Count(CBN_EDITCHANGE), changes);
    EXPECT_TRUE(combo.SetEditSel(1, 3));
    // The start is in the low word and the end in the high word. An end of -1 stands for the end
    // of the text, which is 5 for "Gamma".
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 3)));
    EXPECT_TRUE(combo.SetEditSel(2, -1));
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(2, 5)));
    EXPECT_TRUE(combo.LimitText(6));
    // Puts the caret behind the five letters of "Gamma". With a limit of 6, the "x" still fits and
    // the "y" is refused.
    combo.SetEditSel(5, 5);
    VlSendKey(&combo, 'X', "x");
    VlSendKey(&combo, 'Y', "y");
    EXPECT_STREQ(Text(), "Gammax");
    // Choosing an item puts its text in the edit.
    combo.SetCurSel(0);
    EXPECT_STREQ(Text(), "Alpha");
    // Accented letters travel as Windows-1252.
    combo.SetWindowText("\xE9t\xE9");
    EXPECT_STREQ(Text(), "\xE9t\xE9");
    // One byte for each character gives 3; the same text in UTF-8 would be 5 bytes long.
    EXPECT_EQ(combo.GetWindowTextLength(), 3);
}

TEST_F(ComboBoxTest, KillFocusClosesTheListAndIsTold)
{
    Make(CBS_DROPDOWN);
    combo.AddString("x");
    CWnd other;
    ASSERT_TRUE(other.Create("VelloryTest", "", WS_CHILD | WS_VISIBLE, CRect(200, 10, 250, 30), &parent, 300));
    // The focus messages are sent directly, so the result does not depend on when the window
    // system really moves the focus.
    combo.SendMessage(WM_SETFOCUS);
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.SendMessage(WM_KILLFOCUS);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(parent.Count(CBN_KILLFOCUS), 1);
    // Losing the focus closes the list as a cancel, not as a choice.
    EXPECT_EQ(parent.Count(CBN_SELENDCANCEL), 1);
    other.DestroyWindow();
}

TEST_F(ComboBoxTest, SimpleComboShowsItsListUnderTheEdit)
{
    Make(CBS_SIMPLE, 120);
    combo.AddString("first");
    combo.AddString("second");
    CRect r;
    combo.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 120);
    combo.ShowDropDown(TRUE);
    // The list of a simple combo box is always shown, so there is nothing to drop and the state
    // stays false.
    EXPECT_FALSE(combo.GetDroppedState());
    CWnd* list = combo.GetWindow(GW_CHILD);
    ASSERT_NE(list, nullptr);
    const int h = static_cast<int>(list->SendMessage(LB_GETITEMHEIGHT, 0));
    // Two pixels below the first row is already in the second. The last argument makes it a double
    // click, which must still report a single selection change.
    VlSendMouseClick(list, CPoint(5, h + 2), false, true);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_STREQ(Text(), "second");
    EXPECT_EQ(parent.Count(CBN_SELCHANGE), 1);
    EXPECT_EQ(parent.Count(CBN_DBLCLK), 1);
}

TEST_F(ComboBoxTest, OwnerDrawnVariableItemsSpeakForTheComboBox)
{
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS);
    combo.AddString("a");
    combo.AddString("b");
    // The field, id -1, is measured when the box is created, and each item when it is added,
    // before anything is drawn.
    EXPECT_EQ(parent.measured, (std::vector<UINT>{static_cast<UINT>(-1), 0, 1}));
    EXPECT_EQ(combo.GetItemHeight(-1), 18);
    EXPECT_EQ(combo.GetItemHeight(1), 16);
    combo.SetCurSel(1);
    const std::string path = (std::filesystem::temp_directory_path() / "vl_combo_owner.png").string();
    // Grabbing the window makes the box paint, and that is what sends the draw requests recorded
    // by the parent.
    ASSERT_TRUE(VlGrabWindowToPng(&combo, path.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
    std::remove(path.c_str());
    ASSERT_FALSE(parent.drawn.empty());
    // A reference into parent.drawn, valid only until the vector is cleared further down.
    const DRAWITEMSTRUCT& field = parent.drawn.back();
    EXPECT_EQ(field.CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(field.CtlID, 200u);
    EXPECT_EQ(field.hwndItem, combo.GetSafeHwnd());
    EXPECT_EQ(field.itemID, 1u);
    EXPECT_TRUE(field.itemState & ODS_COMBOBOXEDIT);
    // Looks at the middle row, ten pixels in, for the green of item 1, so the parent's brush
    // really reached the screen image.
    EXPECT_EQ(px[static_cast<size_t>((h / 2) * w + 10)], RGB(0, 255, 0));

    // The dropped list draws its items for the combo box too.
    parent.drawn.clear();
    combo.ShowDropDown(TRUE);
    CRect box;
    combo.GetWindowRect(&box);
    CWnd* popup = CWnd::WindowFromPoint(CPoint(box.left + 5, box.bottom + 5));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(VlGrabWindowToPng(popup, path.c_str()));
    std::remove(path.c_str());
    // One request for each item, in list order. They name the combo box as their window although
    // the popup list is what is being painted.
    ASSERT_EQ(parent.drawn.size(), 2u);
    EXPECT_EQ(parent.drawn[0].hwndItem, combo.GetSafeHwnd());
    EXPECT_FALSE(parent.drawn[0].itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(parent.drawn[1].rcItem.bottom - parent.drawn[1].rcItem.top, 16);
}

} // namespace

// The closed field of an owner-drawn list shows its item selected only while the box has
// the focus, as a plain drop-down list does; the dropped list marks the chosen item.
TEST_F(ComboBoxTest, AnOwnerDrawnFieldIsSelectedOnlyWithTheFocus)
{
    Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS);
    combo.AddString("a");
    combo.AddString("b");
    combo.SetCurSel(1);
    const std::string path = (std::filesystem::temp_directory_path() / "vl_combo_face.png").string();
    // Drops the requests recorded so far, so that the last entry belongs to the grab that follows.
    // The same is done before each later grab.
    parent.drawn.clear();
    ASSERT_TRUE(VlGrabWindowToPng(&combo, path.c_str()));
    ASSERT_FALSE(parent.drawn.empty());
    EXPECT_EQ(parent.drawn.back().itemID, 1u);
    // Item 1 is the current selection, yet without the focus the closed field is drawn in the
    // normal state.
    EXPECT_FALSE(parent.drawn.back().itemState & ODS_SELECTED);
    EXPECT_FALSE(parent.drawn.back().itemState & ODS_FOCUS);

    combo.SendMessage(WM_SETFOCUS);
    parent.drawn.clear();
    ASSERT_TRUE(VlGrabWindowToPng(&combo, path.c_str()));
    ASSERT_FALSE(parent.drawn.empty());
    EXPECT_TRUE(parent.drawn.back().itemState & ODS_SELECTED);
    EXPECT_TRUE(parent.drawn.back().itemState & ODS_FOCUS);

    parent.drawn.clear();
    combo.ShowDropDown(TRUE);
    CRect box;
    combo.GetWindowRect(&box);
    CWnd* popup = CWnd::WindowFromPoint(CPoint(box.left + 5, box.bottom + 5));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(VlGrabWindowToPng(popup, path.c_str()));
    std::remove(path.c_str());
    ASSERT_EQ(parent.drawn.size(), 2u);
    // In the dropped list the mark follows the current selection: item 0 is plain and item 1 is
    // selected.
    EXPECT_FALSE(parent.drawn[0].itemState & ODS_SELECTED);
    EXPECT_TRUE(parent.drawn[1].itemState & ODS_SELECTED);
    combo.ShowDropDown(FALSE);
    combo.SendMessage(WM_KILLFOCUS);
}
