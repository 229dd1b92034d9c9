/*
 * Drives a list box through its class methods and raw window messages, then checks three kinds of
 * evidence: the answers it returns, the notifications its parent recorded, and the pixels of a
 * captured window. The fixture starts the engine and the parent, but a test must call Make with
 * its styles before it uses the shared list. The parent's records grow during a test and start
 * empty in the next, because the test framework builds a new fixture for each one. Where painting
 * is checked, the window is grabbed to a temporary image, read back and sampled.
 */
#include "platform/windows/app.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/controls/listbox.h"
#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The result is a std::string of its own, so a caller may take c_str() for the length of the full
// expression.
VL_PRINTF_FORMAT(1, 2) std::string Fmt(const char* format, ...)
{
    // vsnprintf cuts longer results to 63 characters plus the terminator; the item labels made
    // here are far shorter.
    char buf[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

struct Command {
    UINT id;
    UINT code;
};

// A parent that records the notifications of its children and measures and draws
// owner-drawn items: item i is 10 + 5 * i pixels high and filled with red, green or blue.
class CParentWnd : public CWnd {
public:
    std::vector<Command> commands;
    std::vector<UINT> measured;
    std::vector<UINT> drawn;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND packs the control's id in the low word of wParam and the notification code in
        // the high word. The base class still gets the message afterwards.
        commands.push_back({LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam))});
        return CWnd::OnCommand(wParam, lParam);
    }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) override
    {
        measured.push_back(mis->itemID);
        // The height depends on the index alone, so items 0, 1 and 2 are 10, 15 and 20 pixels
        // high. A fixed-height list asks about item 0 and gets 10.
        mis->itemHeight = 10 + 5 * mis->itemID;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT dis) override
    {
        drawn.push_back(dis->itemID);
        static const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        CDC* dc = CDC::FromHandle(dis->hDC);
        CBrush brush(colours[dis->itemID % 3]);
        dc->FillRect(&dis->rcItem, &brush);
    }
    // Counts by code alone, whichever child sent it. A test with two lists has to tell them apart
    // by id or by position in the vector.
    int Count(UINT code) const
    {
        int n = 0;
        for (const Command& c : commands)
            n += c.code == code;
        return n;
    }
};

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Lists", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The child goes before the parent that holds it. The self-drawn test leaves this list
        // uncreated, so the call must also cope with an object that has no window.
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    // The list is 200 pixels wide with its corner at (10, 10) of the parent and has control id
    // 100, which the notification test expects to see.
    void Make(DWORD style, int height = 100)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 210, 10 + height), &parent, 100));
    }
    // Reads the items by index, so the result shows the order in which the list keeps them, after
    // any sorting.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString s;
            list.GetText(i, s);
            out.emplace_back(s.GetString());
        }
        return out;
    }
    CParentWnd parent;
    CListBox list;
};

TEST_F(ListBoxTest, SortedInsertIgnoresCaseAndKeepsAccentsBesideTheirLetter)
{
    Make(LBS_SORT | LBS_HASSTRINGS);
    // Windows-1252: \xE9 e-acute, \xC9 E-acute, \xF6 o-umlaut, \xC5 A-ring.
    for (const char* s : {"zebra", "\xE9" "clair", "Echo", "apple", "Fig", "eagle", "\xC5sa", "b\xF6r", "bor", "9 lives",
                          "(note)", "banana"})
        EXPECT_GE(list.AddString(s), 0);
    // Punctuation comes before digits and digits before letters. An accented letter counts as its
    // base letter: A-ring sorts as "asa", after "apple". The accent decides only between otherwise
    // equal words, so "bor" precedes its o-umlaut twin.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"(note)", "9 lives", "apple", "\xC5sa", "banana", "bor", "b\xF6r",
                                                 "eagle", "Echo", "\xE9" "clair", "Fig", "zebra"}));
    // Equal keys go after the ones already there; InsertString never sorts.
    EXPECT_EQ(list.AddString("APPLE"), 3);
    EXPECT_EQ(list.InsertString(0, "zzz"), 0);
    const int count = list.GetCount();
    // Index -1 appends. Fourteen items are present by now, so the new one gets index 14; the next
    // call asks for 16 in a list of 15 and is refused.
    EXPECT_EQ(list.InsertString(-1, "aaa"), count);
    EXPECT_EQ(list.InsertString(list.GetCount() + 1, "x"), LB_ERR);
}

TEST_F(ListBoxTest, FindStringIsAPrefixSearchThatWrapsFromTheItemAfterTheStart)
{
    Make(0);
    for (const char* s : {"Alpha", "beta", "Alpine", "gamma", "alps"})
        list.AddString(s);
    // Each row runs both searches from the same start. The start is the item before the first one
    // examined, so -1 begins at the top.
    struct Case {
        int start;
        const char* text;
        // From 2, "al" passes "gamma" and finds "alps" at 4; from 4 it wraps to 0. From 1, "beta"
        // goes full circle and finds the start item itself. An empty prefix matches the first item
        // examined.
        int prefix;
        // The exact search also ignores case but needs the whole text, so "al" and the empty text
        // find nothing.
        int exact;
    } cases[] = {
        {-1, "al", 0, LB_ERR}, {0, "AL", 2, LB_ERR}, {2, "al", 4, LB_ERR}, {4, "al", 0, LB_ERR},
        {-1, "BETA", 1, 1},    {1, "beta", 1, 1},    {-1, "delta", LB_ERR, LB_ERR},
        {99, "gamma", 3, 3},   {-1, "", 0, LB_ERR}, {3, "alps", 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.FindString(c.start, c.text), c.prefix) << c.start << " " << c.text;
        EXPECT_EQ(list.FindStringExact(c.start, c.text), c.exact) << c.start << " " << c.text;
    }
    EXPECT_EQ(list.SelectString(0, "ALP"), 2);
    EXPECT_EQ(list.GetCurSel(), 2);
    // A failed search leaves the earlier selection in place.
    EXPECT_EQ(list.SelectString(-1, "nothing"), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), 2);
}

TEST_F(ListBoxTest, TextDataDeleteAndResetAnswerAndRejectBadIndexes)
{
    Make(0);
    EXPECT_EQ(list.AddString("one"), 0);
    EXPECT_EQ(list.AddString("three"), 1);
    // Inserting in the middle pushes "three" from 1 to 2, which is the index the data and length
    // checks below use.
    EXPECT_EQ(list.InsertString(1, "two"), 1);
    EXPECT_EQ(list.SetItemData(2, 333), TRUE);
    EXPECT_EQ(list.GetItemData(2), 333u);
    EXPECT_EQ(list.SetItemData(3, 1), LB_ERR);
    // Item data is unsigned, so the error value must be cast back to int before it can equal
    // LB_ERR.
    EXPECT_EQ(static_cast<int>(list.GetItemData(-1)), LB_ERR);
    EXPECT_EQ(list.GetTextLen(2), 5);
    EXPECT_EQ(list.GetTextLen(3), LB_ERR);
    char buf[16] = "garbage";
    EXPECT_EQ(list.GetText(7, buf), LB_ERR);
    // The answer is the text's length without its terminator.
    EXPECT_EQ(list.GetText(1, buf), 3);
    EXPECT_STREQ(buf, "two");

    list.SetCurSel(2);
    // Deleting answers with the number of items left, not with an index: three become two.
    EXPECT_EQ(list.DeleteString(0), 2);
    EXPECT_EQ(list.GetCurSel(), 1); // the selection moves with its item
    EXPECT_EQ(list.DeleteString(1), 1);
    EXPECT_EQ(list.GetCurSel(), LB_ERR); // deleting the selected item leaves none
    EXPECT_EQ(list.DeleteString(5), LB_ERR);
    EXPECT_EQ(list.SetCurSel(9), LB_ERR);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(ListBoxTest, SingleSelectionAnswersNoMultipleSelectionMessages)
{
    Make(0);
    list.AddString("a");
    list.AddString("b");
    // These two messages belong to multiple-selection lists, so a single-selection list answers
    // with an error. GetSel works for both kinds.
    EXPECT_EQ(list.SetSel(0), LB_ERR);
    EXPECT_EQ(list.GetSelCount(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetSel(1), 1);
    EXPECT_EQ(list.GetSel(0), 0);
    // Clearing the selection with -1 also answers LB_ERR, so the return value cannot tell success
    // from failure; the next line checks the effect.
    EXPECT_EQ(list.SetCurSel(-1), LB_ERR);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
}

TEST_F(ListBoxTest, ExtendedSelectionByClicksWithShiftAndControl)
{
    Make(LBS_EXTENDEDSEL | LBS_NOTIFY, 250);
    for (int i = 0; i < 8; ++i)
        list.AddString(Fmt("item %d", i).c_str());
    // Looks up the item's rectangle and sends press and release straight to the list in client
    // coordinates. Shift and Control travel in wParam. The item should be in view, which the
    // taller list of 250 pixels makes room for.
    auto clickAt = [&](int index, UINT keys) {
        CRect r;
        ASSERT_NE(list.GetItemRect(index, &r), LB_ERR);
        list.SendMessage(WM_LBUTTONDOWN, keys, MAKELPARAM(static_cast<WORD>(r.left + 5), static_cast<WORD>(r.top + 2)));
        list.SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(static_cast<WORD>(r.left + 5), static_cast<WORD>(r.top + 2)));
    };
    auto selected = [&] {
        int items[16];
        const int n = list.GetSelItems(16, items);
        return std::vector<int>(items, items + n);
    };
    // A plain click selects one item and makes it the anchor, from which the Shift click then
    // extends to 5.
    clickAt(2, 0);
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    clickAt(5, MK_SHIFT);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 5}));
    // Control adds an item and keeps the others.
    clickAt(7, MK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 5, 7}));
    clickAt(3, MK_CONTROL); // toggles off, becomes the anchor
    EXPECT_EQ(selected(), (std::vector<int>{2, 4, 5, 7}));
    clickAt(1, MK_SHIFT); // range from the new anchor replaces the selection
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.GetSelCount(), 3);
    // After a Shift click the caret is the item clicked and the anchor stays where the range
    // began, even when the range runs upwards.
    EXPECT_EQ(list.GetCaretIndex(), 1);
    EXPECT_EQ(list.GetAnchorIndex(), 3);
    // Five clicks, each of which changed the selection, give one notification apiece.
    EXPECT_EQ(parent.Count(LBN_SELCHANGE), 5);
    // Only two indexes fit: the first two in ascending order.
    int two[2];
    EXPECT_EQ(list.GetSelItems(2, two), 2);
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(two[1], 2);
    // Programmatic selection does not notify.
    list.SetSel(-1, TRUE);
    // Index -1 addresses all eight items at once.
    EXPECT_EQ(list.GetSelCount(), 8);
    // Both ends belong to the range, so 2, 3, 4 and 5 are cleared.
    list.SelItemRange(FALSE, 2, 5);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 6, 7}));
    EXPECT_EQ(parent.Count(LBN_SELCHANGE), 5);
}

TEST_F(ListBoxTest, MultipleSelectionTogglesWithEachClick)
{
    Make(LBS_MULTIPLESEL | LBS_NOTIFY);
    list.AddString("a");
    list.AddString("b");
    // The point lies in the first row. Without any modifier key, the first click selects the item
    // and the second clears it.
    VlSendMouseClick(&list, CPoint(5, 2));
    EXPECT_EQ(list.GetSel(0), 1);
    VlSendMouseClick(&list, CPoint(5, 2));
    EXPECT_EQ(list.GetSel(0), 0);
    EXPECT_EQ(parent.Count(LBN_SELCHANGE), 2);
}

TEST_F(ListBoxTest, NotificationsReachTheParentOnlyWithTheNotifyStyle)
{
    Make(LBS_NOTIFY);
    list.AddString("first");
    list.AddString("second");
    const int h = list.GetItemHeight(0);
    // Two pixels below the first row's height is inside the second row.
    VlSendMouseClick(&list, CPoint(5, h + 2));
    EXPECT_EQ(list.GetCurSel(), 1);
    // Fatal on failure, because back() on an empty vector is undefined.
    ASSERT_GE(parent.commands.size(), 1u);
    EXPECT_EQ(parent.Count(LBN_SELCHANGE), 1);
    EXPECT_EQ(parent.commands.back().id, 100u);
    VlSendMouseClick(&list, CPoint(5, h + 2), false, true);
    EXPECT_EQ(parent.Count(LBN_DBLCLK), 1);
    EXPECT_EQ(parent.Count(LBN_SELCHANGE), 1); // the same item again is no change
    // The keyboard moves the selection and notifies.
    list.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(parent.Count(LBN_SELCHANGE), 2);
    // A typed character selects an item that begins with it: from "first" to "second".
    list.SendMessage(WM_CHAR, 's', 0);
    EXPECT_EQ(list.GetCurSel(), 1);
    // Focus changes are told even without the style.
    list.SendMessage(WM_SETFOCUS);
    list.SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(parent.Count(LBN_SETFOCUS), 1);
    EXPECT_EQ(parent.Count(LBN_KILLFOCUS), 1);

    CListBox quiet;
    ASSERT_TRUE(quiet.Create(WS_CHILD | WS_VISIBLE, CRect(220, 10, 300, 100), &parent, 101));
    quiet.AddString("x");
    // The first list has already reported selection changes, so only records from this position on
    // can concern the quiet list. Its selection still changes; just the report is missing.
    const size_t before = parent.commands.size();
    VlSendMouseClick(&quiet, CPoint(5, 2));
    EXPECT_EQ(quiet.GetCurSel(), 0);
    for (size_t i = before; i < parent.commands.size(); ++i)
        EXPECT_NE(parent.commands[i].code, LBN_SELCHANGE);
}

TEST_F(ListBoxTest, TopIndexItemRectsAndHitTesting)
{
    Make(WS_VSCROLL, 100);
    for (int i = 0; i < 30; ++i)
        list.AddString(Fmt("line %02d", i).c_str());
    const int h = list.GetItemHeight(0);
    ASSERT_GT(h, 0);
    // Only whole rows count. With rows of 16 pixels, for example, 100 / 16 gives 6: the last
    // possible top index is 30 - 6 = 24, and bringing item 20 into view puts 15 at the top.
    const int visible = 100 / h;
    EXPECT_EQ(list.SetTopIndex(5), LB_OKAY);
    EXPECT_EQ(list.GetTopIndex(), 5);
    CRect r;
    EXPECT_EQ(list.GetItemRect(6, &r), 1);
    EXPECT_EQ(r.top, h);
    EXPECT_EQ(r.Height(), h);
    // An item scrolled out above still has a rectangle, with a negative top; only an index outside
    // the list is an error.
    EXPECT_EQ(list.GetItemRect(4, &r), 1);
    EXPECT_EQ(r.top, -h);
    EXPECT_EQ(list.GetItemRect(30, &r), LB_ERR);
    // Starts as TRUE so that the FALSE checked below must come from the call.
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(3, h + 1), outside), 6u);
    EXPECT_FALSE(outside);
    // The top index stops where the last item is at the bottom.
    list.SetTopIndex(29);
    EXPECT_EQ(list.GetTopIndex(), 30 - visible);
    EXPECT_EQ(list.SetTopIndex(31), LB_ERR);
    // Selecting an item scrolls it into view.
    list.SetCurSel(0);
    EXPECT_EQ(list.GetTopIndex(), 0);
    list.SetCurSel(20);
    EXPECT_EQ(list.GetTopIndex(), 20 - visible + 1);
    // The scroll bar moves the list.
    list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(list.GetTopIndex(), 20 - visible + 2);
    list.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(list.GetTopIndex(), 0);

    CListBox few;
    ASSERT_TRUE(few.Create(WS_CHILD | WS_VISIBLE, CRect(220, 10, 300, 200), &parent, 101));
    few.AddString("only");
    // Below the last row the nearest item is still returned; the flag alone says that the point
    // missed it.
    EXPECT_EQ(few.ItemFromPoint(CPoint(3, 150), outside), 0u);
    EXPECT_TRUE(outside);
}

TEST_F(ListBoxTest, HorizontalExtentShowsTheScrollBarOnlyWhenWider)
{
    Make(WS_HSCROLL, 100);
    list.AddString("text");
    CRect client;
    list.GetClientRect(&client);
    // The height without a scroll bar. A visible horizontal bar takes its room from the client
    // area, so comparing heights shows whether it is there: an extent of 150 fits the width of
    // 200, 600 does not.
    const int full = client.Height();
    list.SetHorizontalExtent(150);
    EXPECT_EQ(list.GetHorizontalExtent(), 150);
    list.GetClientRect(&client);
    EXPECT_EQ(client.Height(), full);
    list.SetHorizontalExtent(600);
    list.GetClientRect(&client);
    EXPECT_LT(client.Height(), full);
    list.SendMessage(WM_HSCROLL, SB_PAGERIGHT);
    EXPECT_GT(list.GetScrollPos(SB_HORZ), 0);
    list.SetHorizontalExtent(0);
    list.GetClientRect(&client);
    EXPECT_EQ(client.Height(), full);
}

TEST_F(ListBoxTest, TabStopsPlaceColumnsInDialogUnits)
{
    Make(LBS_USETABSTOPS, 40);
    list.AddString("a\tb");
    // A horizontal dialog unit is a quarter of the font's average character width. With a width of
    // 6 the stop falls at 100 * 6 / 4 = 150 pixels, within the last band checked below.
    const int stops[] = {100};
    EXPECT_TRUE(list.SetTabStops(1, stops));
    const std::string path = (std::filesystem::temp_directory_path() / "vl_listbox_tabs.png").string();
    ASSERT_TRUE(VlGrabWindowToPng(&list, path.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
    // The pixels are already in memory, so the file can go before the checks run.
    std::remove(path.c_str());
    // The "b" starts at 100 dialog units, far right of the "a".
    auto darkIn = [&](int x0, int x1) {
        // Searches the columns from x0 up to but not including x1, cut off at the image's width,
        // for a pixel dark in all three channels.
        for (int y = 0; y < h; ++y)
            for (int x = x0; x < x1 && x < w; ++x) {
                const COLORREF c = px[static_cast<size_t>(y * w + x)];
                if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(darkIn(0, 20));
    EXPECT_FALSE(darkIn(30, 100));
    EXPECT_TRUE(darkIn(100, 200));
}

// An item of ten megabytes (a field from an imported file) keeps its whole text and paints
// its beginning at the left (how long the paint takes, the huge-input benchmark measures).
TEST_F(ListBoxTest, AnItemOfMegabytesPaintsAtOnceFromItsStart)
{
    Make(LBS_USETABSTOPS, 40);
    // 10u << 20 is 10,485,760 letters; with the "a" and the tab the list must give back 10,485,762
    // characters.
    const std::string huge = "a\t" + std::string(10u << 20, 'W');
    list.AddString(huge.c_str());
    CString kept;
    list.GetText(0, kept);
    EXPECT_EQ(std::size_t(kept.GetLength()), huge.size());
    const std::string path = (std::filesystem::temp_directory_path() / "vl_listbox_huge.png").string();
    ASSERT_TRUE(VlGrabWindowToPng(&list, path.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
    std::remove(path.c_str());
    // Only the left 20 columns count: no ink there would mean a blank row or text that does not
    // begin at its start.
    int dark = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 20 && x < w; ++x) {
            const COLORREF c = px[static_cast<size_t>(y * w + x)];
            dark += GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
        }
    EXPECT_GT(dark, 0);
}

TEST_F(ListBoxTest, OwnerDrawnVariableItemsAreMeasuredOneByOneAndDrawnByTheParent)
{
    Make(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 120);
    for (const char* s : {"r", "g", "b"})
        list.AddString(s);
    // With variable heights the parent is asked once for each item as it is added, in index order.
    EXPECT_EQ(parent.measured, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(list.GetItemHeight(0), 10);
    EXPECT_EQ(list.GetItemHeight(2), 20);
    CRect r;
    list.GetItemRect(2, &r);
    // The tops add up: 10 + 15 = 25, and 25 + 20 = 45. The bottom is exclusive, so y = 24 still
    // belongs to item 1.
    EXPECT_EQ(r.top, 25);
    EXPECT_EQ(r.bottom, 45);
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, 24), outside), 1u);
    CString text;
    list.GetText(1, text);
    EXPECT_STREQ(text, "g");

    const std::string path = (std::filesystem::temp_directory_path() / "vl_listbox_owner.png").string();
    ASSERT_TRUE(VlGrabWindowToPng(&list, path.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
    std::remove(path.c_str());
    // Exact equality means one draw per item, in order; a second paint before this line would
    // lengthen the record and fail the check.
    EXPECT_EQ(parent.drawn, (std::vector<UINT>{0, 1, 2}));
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * w + x)]; };
    // Samples the rows on both sides of each border, so an item drawn one pixel too high or too
    // low is noticed.
    EXPECT_EQ(at(50, 5), RGB(255, 0, 0));
    EXPECT_EQ(at(50, 9), RGB(255, 0, 0));
    EXPECT_EQ(at(50, 10), RGB(0, 255, 0));
    EXPECT_EQ(at(50, 24), RGB(0, 255, 0));
    EXPECT_EQ(at(50, 25), RGB(0, 0, 255));
    EXPECT_EQ(at(50, 44), RGB(0, 0, 255));
    EXPECT_NE(at(50, 46), RGB(0, 0, 255));
}

TEST_F(ListBoxTest, OwnerDrawnFixedItemsAreMeasuredOnceAndTheObjectMayDrawThem)
{
    // Overriding DrawItem lets the list object draw its own items; the parent's drawing handler
    // must then stay unused.
    class CSelfDrawn : public CListBox {
    public:
        int draws = 0;
        void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }
    };
    CSelfDrawn own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(10, 10, 200, 200), &parent, 102));
    // With a fixed height the parent is asked once, at creation, before any item exists.
    EXPECT_EQ(parent.measured, (std::vector<UINT>{0}));
    // Without LBS_HASSTRINGS the pointer is not read as text; its value becomes the item's data.
    // FindString below likewise compares values.
    own.AddString(reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(77))); // no strings: the item data
    own.AddString(reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(78)));
    EXPECT_EQ(parent.measured.size(), 1u);
    EXPECT_EQ(own.GetItemHeight(1), 10);
    EXPECT_EQ(own.GetItemData(1), 78u);
    EXPECT_EQ(own.FindString(-1, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(78))), 1);
    const std::string path = (std::filesystem::temp_directory_path() / "vl_listbox_self.png").string();
    ASSERT_TRUE(VlGrabWindowToPng(&own, path.c_str()));
    std::remove(path.c_str());
    EXPECT_EQ(own.draws, 2);
    EXPECT_TRUE(parent.drawn.empty());
    // The height is shared by all items, so setting it through index 0 also changes item 1.
    own.SetItemHeight(0, 14);
    EXPECT_EQ(own.GetItemHeight(1), 14);
    // TearDown knows only the fixture's own list, so this one is destroyed here, while its parent
    // still exists.
    own.DestroyWindow();
}

TEST_F(ListBoxTest, RedrawOffStillKeepsTheItems)
{
    Make(LBS_SORT);
    list.SetRedraw(FALSE);
    // Adds "099" down to "000", the reverse of the sorted order, so each new item belongs at the
    // front. The zero padding makes text order equal number order.
    for (int i = 0; i < 100; ++i)
        list.AddString(Fmt("%03d", 99 - i).c_str());
    list.SetRedraw(TRUE);
    EXPECT_EQ(list.GetCount(), 100);
    CString first;
    list.GetText(0, first);
    EXPECT_STREQ(first, "000");
}

} // namespace
