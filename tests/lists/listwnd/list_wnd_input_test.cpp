// Keys, mouse, wheel and scroll bars of the list window, as tables: rows of 20 pixels in a
// rows area of 200 (10 rows fully visible), 100 rows unless a case says otherwise.
#include "tests/lists/listwnd/list_fixture.h"

#include <initializer_list>

using namespace listtest;

namespace {

// Sends one input at a time to a list and compares the current row, the view and the notices with
// what a table says. Each case goes the same way: the unselectable rows are set, MakeList builds
// the list, Start places the current and top row, the input is sent and the results are read. The
// order matters, because filling the list already chooses a current row and must know which rows
// can be selected. Single tests after each table cover what takes several steps, such as refusals,
// resizing and parts of a wheel notch.
struct KeyCase {
    const char* name;
    int count;
    std::set<int> unselectable;
    // A current row of -1 means that there is none.
    int current, top;
    UINT key;
    bool shift, ctrl;
    int wantCurrent, wantTop;
    // The complete list in order, so an additional notice fails the case as much as a lacking one.
    std::vector<Notice> wantNotices;
};

// Only the code is set, as the recording parent leaves the rest at 0 for a selection change.
const Notice kSel{LWN_SELCHANGED, 0, 0, 0, 0};

class ListKeyTest : public ListWndTest, public ::testing::WithParamInterface<KeyCase> {};

} // namespace

// Row, view and notices are checked together because they can change apart: a key may scroll the
// view without moving the current row, and then no notice is due.
TEST_P(ListKeyTest, KeyMovesTheCurrentRowAndTheViewAsTheTableSays)
{
    const KeyCase& c = GetParam();
    list.unselectable = c.unselectable;
    MakeList(c.count);
    Start(c.current, c.top);
    list.SetFocus();
    VlSendSystemKey(&list, c.key, "", c.shift, c.ctrl);
    EXPECT_EQ(list.GetCurrent(), c.wantCurrent);
    EXPECT_EQ(list.GetTopIndex(), c.wantTop);
    EXPECT_EQ(parent.notices, c.wantNotices);
    EXPECT_TRUE(NoBoxes());
}

// A page is the 10 fully visible rows. Page Down from row 5 aims at 15, and 15 as the last visible
// row gives top 15 - 9 = 6; with 15 and 16 unselectable it goes on to 17 and top 8. Page Up from
// 15 gives 5, which becomes the top row itself. With 98 and 99 unselectable, Down on row 97 can
// only scroll: top 88 becomes 89 without a notice, and at 90, the greatest top row, nothing
// happens.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListKeyTest,
    ::testing::Values(
        KeyCase{"PageDownFromRow5MakesRow15TheLastVisibleRow", 100, {}, 5, 0, VK_NEXT, false, false, 15, 6, {kSel}},
        KeyCase{"PageUpMakesTheNewRowTheTopRow", 100, {}, 15, 6, VK_PRIOR, false, false, 5, 5, {kSel}},
        KeyCase{"PageUpOnTheFirstRowDoesNothing", 100, {}, 0, 0, VK_PRIOR, false, false, 0, 0, {}},
        KeyCase{"PageDownSkipsForwardOverUnselectableRows", 100, {15, 16}, 5, 0, VK_NEXT, false, false, 17, 8, {kSel}},
        KeyCase{"HomeGoesToTheFirstSelectableRow", 100, {0}, 50, 41, VK_HOME, false, false, 1, 1, {kSel}},
        KeyCase{"EndGoesToTheLastSelectableRow", 100, {99}, 0, 0, VK_END, false, false, 98, 89, {kSel}},
        KeyCase{"DownPastTheLastVisibleRowScrollsOneRow", 100, {}, 9, 0, VK_DOWN, false, false, 10, 1, {kSel}},
        KeyCase{"UpAboveTheTopRowScrollsOneRow", 100, {}, 10, 10, VK_UP, false, false, 9, 9, {kSel}},
        KeyCase{"DownSkipsUnselectableRows", 100, {1, 2}, 0, 0, VK_DOWN, false, false, 3, 0, {kSel}},
        KeyCase{"UpSkipsUnselectableRows", 100, {1, 2}, 3, 0, VK_UP, false, false, 0, 0, {kSel}},
        KeyCase{"DownOnTheLastSelectableRowScrollsOneLineOnly", 100, {98, 99}, 97, 88, VK_DOWN, false, false, 97,
                89, {}},
        KeyCase{"DownAtTheEndOfTheListDoesNothing", 100, {98, 99}, 97, 90, VK_DOWN, false, false, 97, 90, {}},
        KeyCase{"UpOnTheFirstSelectableRowOnlyMakesItVisible", 100, {0, 1}, 2, 10, VK_UP, false, false, 2, 2, {}},
        KeyCase{"EnterActivatesTheCurrentRow", 100, {}, 4, 0, VK_RETURN, false, false, 4, 0,
                {{LWN_ITEMACTIVATE, 4, 0, 0, 0}}},
        KeyCase{"ShiftEnterActivatesWithShift", 100, {}, 4, 0, VK_RETURN, true, false, 4, 0,
                {{LWN_ITEMACTIVATE, 4, MK_SHIFT, 0, 0}}},
        KeyCase{"CtrlEnterActivatesWithCtrl", 100, {}, 4, 0, VK_RETURN, false, true, 4, 0,
                {{LWN_ITEMACTIVATE, 4, MK_CONTROL, 0, 0}}},
        KeyCase{"AListWithoutRowsIgnoresKeys", 0, {}, -1, 0, VK_DOWN, false, false, -1, 0, {}},
        KeyCase{"HomeWithNoSelectableRowEndsWithoutNotice", 20, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                                 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                -1, 5, VK_HOME, false, false, -1, 0, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Each of the six keys asks before it moves, so a refusal must leave both the row and the view
// where they were.
TEST_F(ListWndTest, ARefusedKeyShowsItsReasonOnceAndMovesNothing)
{
    MakeList(100);
    Start(5, 0);
    list.refuse = true;
    list.refusal = "A form is being designed";
    list.SetFocus();
    for (UINT key : {VK_NEXT, VK_PRIOR, VK_HOME, VK_END, VK_UP, VK_DOWN}) {
        // Forgets the box of the key before, so that the check below counts this key's box alone.
        driver->seen.clear();
        VlSendSystemKey(&list, key);
        EXPECT_EQ(list.GetCurrent(), 5) << key;
        EXPECT_EQ(list.GetTopIndex(), 0) << key;
        EXPECT_TRUE(OneBoxSaying("A form is being designed")) << key;
    }
    EXPECT_TRUE(parent.notices.empty());
    // A refusal without a reason shows nothing.
    driver->seen.clear();
    // CanChangeSelection still refuses, now with an empty message: no box appears, yet the row
    // must stay at 5.
    list.refusal.Empty();
    VlSendSystemKey(&list, VK_DOWN);
    EXPECT_TRUE(NoBoxes());
    EXPECT_EQ(list.GetCurrent(), 5);
}

// A refusal guards changes of the current row, and neither key makes one. The exact list of
// notices also shows that F2 went to OnEditCurrent without a notice to the parent.
TEST_F(ListWndTest, F2AsksToEditTheCurrentRowAndEnterIsNotRefused)
{
    MakeList(10);
    Start(3, 0);
    list.refuse = true;
    list.SetFocus();
    VlSendSystemKey(&list, VK_F2);
    EXPECT_EQ(list.edits, 1);
    VlSendSystemKey(&list, VK_RETURN);
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{LWN_ITEMACTIVATE, 3, 0, 0, 0}}));
}

// ---------------------------------------------------------------- mouse

namespace {
struct ClickCase {
    const char* name;
    int count;
    std::set<int> unselectable;
    // Height of the heading band; rows are counted from its lower edge.
    int header;
    int current;
    // In client coordinates of the list.
    CPoint point;
    bool right, dbl;
    int wantCurrent;
    std::vector<Notice> wantNotices;
    // How often OnEditCurrent is expected; a plain click calls it only on a row that was current
    // already.
    int wantEdits;
};
class ListClickTest : public ListWndTest, public ::testing::WithParamInterface<ClickCase> {};
} // namespace

// The band is set before MakeList so that the first layout includes it. Start keeps the top row at
// 0, so a point's row is simply (y - header) / 20.
TEST_P(ListClickTest, ClickSelectsAndReportsAsTheTableSays)
{
    const ClickCase& c = GetParam();
    list.unselectable = c.unselectable;
    list.SetHeaderFooter(c.header, 0);
    MakeList(c.count);
    Start(c.current, 0);
    VlSendMouseClick(&list, c.point, c.right, c.dbl);
    EXPECT_EQ(list.GetCurrent(), c.wantCurrent);
    EXPECT_EQ(parent.notices, c.wantNotices);
    EXPECT_EQ(list.edits, c.wantEdits);
}

// The heading case clicks at y = 61 under a band of 20: (61 - 20) / 20 is row 2. In a list of 5
// rows y = 150 would be row 7, which does not exist. The double click adds up to a click that
// selects row 4, a second one on the now current row that reports again and edits, and then the
// activation. A right click that hits no selectable row is still reported, with index -1 and its
// point, and leaves the current row alone.
INSTANTIATE_TEST_SUITE_P(
    Mouse, ListClickTest,
    ::testing::Values(
        ClickCase{"ClickMakesTheRowCurrent", 100, {}, 0, 0, CPoint(50, 3 * 20 + 5), false, false, 3, {kSel}, 0},
        ClickCase{"ClickOnTheCurrentRowReportsAgainAndEdits", 100, {}, 0, 3, CPoint(50, 3 * 20 + 5), false, false, 3,
                  {kSel}, 1},
        ClickCase{"ClickBelowTheLastRowSelectsNothing", 5, {}, 0, 2, CPoint(50, 150), false, false, 2, {}, 0},
        ClickCase{"ClickInTheHeadingBandSelectsNothing", 100, {}, 20, 2, CPoint(50, 10), false, false, 2, {}, 0},
        ClickCase{"ClickOnAnUnselectableRowSelectsNothing", 100, {4}, 0, 2, CPoint(50, 4 * 20 + 5), false, false, 2,
                  {}, 0},
        ClickCase{"ClickBelowTheHeadingCountsRowsFromItsEdge", 100, {}, 20, 0, CPoint(50, 20 + 2 * 20 + 1), false,
                  false, 2, {kSel}, 0},
        ClickCase{"DoubleClickActivatesTheRow", 100, {}, 0, 0, CPoint(50, 4 * 20 + 5), false, true, 4,
                  {kSel, kSel, {LWN_ITEMACTIVATE, 4, 0, 0, 0}}, 1},
        ClickCase{"DoubleClickOnAnUnselectableRowActivatesNothing", 100, {4}, 0, 0, CPoint(50, 4 * 20 + 5), false,
                  true, 0, {}, 0},
        ClickCase{"RightClickSelectsAndReportsTheRowAndPoint", 100, {}, 0, 0, CPoint(50, 6 * 20 + 5), true, false, 6,
                  {kSel, {LWN_ITEMRIGHTCLICK, 6, 0, 50, 6 * 20 + 5}}, 0},
        ClickCase{"RightClickBelowTheRowsReportsNoRow", 5, {}, 0, 1, CPoint(50, 150), true, false, 1,
                  {{LWN_ITEMRIGHTCLICK, -1, 0, 50, 150}}, 0},
        ClickCase{"RightClickOnAnUnselectableRowReportsNoRow", 100, {6}, 0, 1, CPoint(50, 6 * 20 + 5), true, false,
                  1, {{LWN_ITEMRIGHTCLICK, -1, 0, 50, 6 * 20 + 5}}, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// A refused left click ends with the box. A refused right click shows the box too but still
// reports its point, so that a menu can open; it names row -1 because row 5 did not become
// current.
TEST_F(ListWndTest, ARefusedClickShowsItsReasonOnceAndARefusedRightClickStillReports)
{
    MakeList(100);
    Start(2, 0);
    list.refuse = true;
    list.refusal = "Not now";
    VlSendMouseClick(&list, CPoint(50, 5 * 20 + 5));
    EXPECT_EQ(list.GetCurrent(), 2);
    EXPECT_TRUE(OneBoxSaying("Not now"));
    EXPECT_TRUE(parent.notices.empty());
    driver->seen.clear();
    VlSendMouseClick(&list, CPoint(50, 5 * 20 + 5), true);
    EXPECT_TRUE(OneBoxSaying("Not now"));
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{LWN_ITEMRIGHTCLICK, -1, 0, 50, 5 * 20 + 5}}));
}

// Both halves of the position are 0xFFFF, that is -1 and -1, by which Windows marks a context menu
// asked for from the keyboard. The current row then stands in for the row under a point.
TEST_F(ListWndTest, TheMenuKeyReportsTheCurrentRowWithoutAPoint)
{
    MakeList(100);
    Start(7, 0);
    list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.m_hWnd), MAKELPARAM(0xFFFF, 0xFFFF));
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{LWN_ITEMRIGHTCLICK, 7, 0, -1, -1}}));
}

// Of 210 pixels the 10 full rows take 200, and the click at y = 205 meets row 10 in the rest. To
// show it whole the view moves to top 10 - 9 = 1.
TEST_F(ListWndTest, ClickingThePartlyShownLastRowScrollsItIntoView)
{
    MakeList(100, 210); // 10 rows and half of an 11th
    ASSERT_EQ(list.GetRowsShown(), 11);
    Start(0, 0);
    VlSendMouseClick(&list, CPoint(50, 10 * 20 + 5));
    EXPECT_EQ(list.GetCurrent(), 10);
    EXPECT_EQ(list.GetTopIndex(), 1);
}

// ---------------------------------------------------------------- wheel

namespace {
// A notch is 120; a negative delta turns towards the user and moves down the list.
struct WheelCase {
    const char* name;
    int count;
    std::set<int> unselectable;
    int current, top;
    int delta;
    bool shift, ctrl, refuse;
    int wantCurrent, wantTop;
    // False when the message is expected to go on to the parent.
    bool handled;
    std::vector<Notice> wantNotices;
};
class ListWheelTest : public ListWndTest, public ::testing::WithParamInterface<WheelCase> {};
} // namespace

// Sends the wheel message directly, with the delta of the case in one piece.
TEST_P(ListWheelTest, WheelMovesTheCurrentRowByWholeRows)
{
    const WheelCase& c = GetParam();
    list.unselectable = c.unselectable;
    MakeList(c.count);
    Start(c.current, c.top);
    // Set only after Start has placed the row, so that the refusal is there for the wheel alone.
    list.refuse = c.refuse;
    list.refusal = "refused";
    const UINT flags = (c.shift ? MK_SHIFT : 0) | (c.ctrl ? MK_CONTROL : 0);
    // The cast by way of short keeps the sign bits of a negative delta in the high word: -120
    // travels as 0xFF88.
    list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(static_cast<short>(c.delta))), 0);
    EXPECT_EQ(list.GetCurrent(), c.wantCurrent);
    EXPECT_EQ(list.GetTopIndex(), c.wantTop);
    // A wheel message that the list leaves alone travels up to its parent, so an empty record
    // there means the list kept it.
    EXPECT_EQ(parent.wheels.empty(), c.handled);
    EXPECT_EQ(parent.notices, c.wantNotices);
    EXPECT_TRUE(NoBoxes()); // the wheel never explains a refusal
}

// The delta is rounded to whole notches: -59 gives no row but is still kept from the parent, -60
// gives one. A turn of -2400 would be 20 rows and is cut to a page of 10, so row 10 becomes
// current with top 1. Past the last selectable row the view moves a line, as with the Down key.
// Shift, Ctrl, a refusal, an empty list or no current row hand the message on.
INSTANTIATE_TEST_SUITE_P(
    Wheel, ListWheelTest,
    ::testing::Values(
        WheelCase{"OneNotchTowardsTheUserMovesOneRowDown", 100, {}, 0, 0, -120, false, false, false, 1, 0, true,
                  {kSel}},
        WheelCase{"ThreeNotchesMoveThreeRows", 100, {}, 0, 0, -360, false, false, false, 3, 0, true, {kSel}},
        WheelCase{"OneNotchAwayMovesOneRowUp", 100, {}, 5, 0, 120, false, false, false, 4, 0, true, {kSel}},
        WheelCase{"LessThanHalfANotchMovesNothingButIsHandled", 100, {}, 5, 0, -59, false, false, false, 5, 0, true,
                  {}},
        WheelCase{"HalfANotchMovesOneRow", 100, {}, 5, 0, -60, false, false, false, 6, 0, true, {kSel}},
        WheelCase{"AMoveIsLimitedToAPage", 100, {}, 0, 0, -2400, false, false, false, 10, 1, true, {kSel}},
        WheelCase{"UpwardsAboveTheTopRowMakesTheRowTheTop", 100, {}, 10, 10, 120, false, false, false, 9, 9, true,
                  {kSel}},
        WheelCase{"UnselectableRowsAreSkipped", 100, {1}, 0, 0, -120, false, false, false, 2, 0, true, {kSel}},
        WheelCase{"PastTheLastSelectableRowScrollsOneLine", 100, {98, 99}, 97, 88, -120, false, false, false, 97, 89,
                  true, {}},
        WheelCase{"ShiftLeavesTheWheelToTheParent", 100, {}, 0, 0, -120, true, false, false, 0, 0, false, {}},
        WheelCase{"CtrlLeavesTheWheelToTheParent", 100, {}, 0, 0, -120, false, true, false, 0, 0, false, {}},
        WheelCase{"AnEmptyListLeavesTheWheelToTheParent", 0, {}, -1, 0, -120, false, false, false, -1, 0, false, {}},
        WheelCase{"ARefusalLeavesTheWheelToTheParentSilently", 100, {}, 3, 0, -120, false, false, true, 3, 0, false,
                  {}},
        WheelCase{"NoCurrentRowLeavesTheWheelToTheParent", 3, {0, 1, 2}, -1, 0, -120, false, false, false, -1, 0,
                  false, {}}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST_F(ListWndTest, PartsOfANotchFromTheWheelAddUpToWholeRows)
{
    MakeList(100);
    Start(0, 0);
    // A fine-grained wheel: three turns of a third of a notch are one notch.
    VlSendMouseWheel(&list, CPoint(50, 50), -40);
    // Two turns make -80 and still move nothing; unlike the single messages of the table, parts
    // sent this way count only once they reach a full 120.
    VlSendMouseWheel(&list, CPoint(50, 50), -40);
    EXPECT_EQ(list.GetCurrent(), 0);
    VlSendMouseWheel(&list, CPoint(50, 50), -40);
    EXPECT_EQ(list.GetCurrent(), 1);
    // Turning back starts afresh: the rest of the other way is forgotten.
    VlSendMouseWheel(&list, CPoint(50, 50), -100);
    // The -100 before moved nothing and is dropped when the direction changes. Were it kept, -100
    // + 120 = 20 would be too little to move; instead the full notch takes row 1 back to row 0.
    VlSendMouseWheel(&list, CPoint(50, 50), 120);
    EXPECT_EQ(list.GetCurrent(), 0);
    EXPECT_TRUE(parent.wheels.empty());
}

// ---------------------------------------------------------------- scroll bars

namespace {
// The same SB_ codes serve both bars, since a line or page down on the vertical bar has the value
// of a line or page right on the horizontal one; vertical chooses the message.
struct ScrollCase {
    const char* name;
    int count;
    int contentWidth;
    bool vertical;
    UINT code;
    int startTop, startOffset;
    int wantTop, wantOffset;
};
class ListScrollTest : public ListWndTest, public ::testing::WithParamInterface<ScrollCase> {};
} // namespace

// SetExtent replaces the content width that MakeList chose, and has to come before ScrollTo so
// that the offset is measured against the right range. Row 2 stays current even when the view has
// left it behind.
TEST_P(ListScrollTest, ScrollBarStepsMoveTheViewButNotTheCurrentRow)
{
    const ScrollCase& c = GetParam();
    MakeList(c.count);
    list.SetExtent(c.contentWidth, 20);
    Start(2, c.startTop);
    list.ScrollTo(c.startOffset, c.startTop);
    // The position in the high word is 0, as the codes of the table move by steps and do not read
    // it.
    list.SendMessage(c.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(c.code, 0), 0);
    EXPECT_EQ(list.GetTopIndex(), c.wantTop);
    EXPECT_EQ(list.GetHorzOffset(), c.wantOffset);
    // The bar itself must follow the view, not just the list's own top row.
    EXPECT_EQ(list.GetScrollPos(SB_VERT), c.wantTop);
    EXPECT_EQ(list.GetCurrent(), 2);
    EXPECT_TRUE(parent.notices.empty());
}

// A content 600 pixels wide gives a horizontal page of 60 and a line of 6 pixels.
INSTANTIATE_TEST_SUITE_P(
    Scroll, ListScrollTest,
    ::testing::Values(ScrollCase{"LineDownMovesOneRow", 100, 200, true, SB_LINEDOWN, 0, 0, 1, 0},
                      ScrollCase{"LineUpAtTheTopStays", 100, 200, true, SB_LINEUP, 0, 0, 0, 0},
                      ScrollCase{"PageDownMovesTheVisibleRows", 100, 200, true, SB_PAGEDOWN, 0, 0, 10, 0},
                      ScrollCase{"PageUpMovesTheVisibleRows", 100, 200, true, SB_PAGEUP, 30, 0, 20, 0},
                      ScrollCase{"BottomShowsTheLastRowsOnly", 100, 200, true, SB_BOTTOM, 0, 0, 90, 0},
                      ScrollCase{"TopGoesBackToRow0", 100, 200, true, SB_TOP, 50, 0, 0, 0},
                      ScrollCase{"EndScrollKeepsThePosition", 100, 200, true, SB_ENDSCROLL, 50, 0, 50, 0},
                      ScrollCase{"AListThatFitsDoesNotScroll", 5, 200, true, SB_LINEDOWN, 0, 0, 0, 0},
                      ScrollCase{"HorizontalLineIsATenthOfATenth", 100, 600, false, SB_LINEDOWN, 0, 0, 0, 6},
                      ScrollCase{"HorizontalPageIsATenth", 100, 600, false, SB_PAGEDOWN, 0, 0, 0, 60},
                      ScrollCase{"HorizontalPageUpStopsAt0", 100, 600, false, SB_PAGEUP, 0, 30, 0, 0}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

// The scroll message has only 16 bits for the position: 70000 would arrive as 70000 - 65536 =
// 4464. The right row is reached only if the list asks the bar for its full position.
TEST_F(ListWndTest, DraggingTheScrollBoxReachesRowsBeyondSixteenBits)
{
    MakeList(100000);
    Start(0, 0);
    ASSERT_EQ(list.GetVertMax(), 100000 - 10);
    ASSERT_TRUE(VlDragScrollThumb(&list, SB_VERT, 70000));
    EXPECT_EQ(list.GetTopIndex(), 70000);
    ASSERT_TRUE(VlDragScrollThumb(&list, SB_VERT, 99990));
    EXPECT_EQ(list.GetTopIndex(), 99990);
    EXPECT_EQ(list.GetCurrent(), 0);
}

// Outside cell mode the arrows scroll by a tenth of the content, 600 / 10 = 60. Left at offset 0
// stays there, and the current row does not change, so the parent hears nothing.
TEST_F(ListWndTest, LeftAndRightScrollAHorizontalPage)
{
    MakeList(100);
    list.SetExtent(600, 20);
    Start(2, 0);
    list.SetFocus();
    VlSendSystemKey(&list, VK_LEFT);
    EXPECT_EQ(list.GetHorzOffset(), 0);
    VlSendSystemKey(&list, VK_RIGHT);
    EXPECT_EQ(list.GetHorzOffset(), 60);
    VlSendSystemKey(&list, VK_LEFT);
    EXPECT_EQ(list.GetHorzOffset(), 0);
    EXPECT_TRUE(parent.notices.empty());
}

TEST_F(ListWndTest, GrowingTheWindowKeepsTheTopRowWithinTheNewRange)
{
    MakeList(30);
    // Top row 20 is the furthest the view can go while 10 of the 30 rows fit.
    Start(29, 20);
    ASSERT_EQ(list.GetTopIndex(), 20);
    list.MoveWindow(0, 0, 300, 400);
    // 20 rows now fit: the view can start no later than row 10.
    EXPECT_EQ(list.GetVisibleRows(), 20);
    EXPECT_EQ(list.GetTopIndex(), 10);
    EXPECT_EQ(list.GetVertMax(), 10);
    // Now 700 / 20 = 35 rows would fit, more than the 30 there are, so the view returns to row 0
    // and the bar goes.
    list.MoveWindow(0, 0, 300, 700);
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_FALSE(list.GetStyle() & WS_VSCROLL);
}

// Rows 0 to 7 remain. Row 50 is gone and row 7 cannot be selected, so the search goes back to 6;
// all 8 rows fit, which also brings the top row to 0.
TEST_F(ListWndTest, ShrinkingTheCountMovesTheCurrentRowToTheLastSelectableRow)
{
    list.unselectable = {7};
    MakeList(100);
    Start(50, 45);
    list.SetItemCount(8);
    EXPECT_EQ(list.GetCurrent(), 6);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

// Centring puts half a page above the row: 50 - 5 = 45. Without it the view moves just far enough:
// row 70 below the view becomes the last visible row, 70 - 9 = 61, and row 3 above it becomes the
// top row. Centring row 2 would give -3 and stops at 0.
TEST_F(ListWndTest, EnsureCurrentVisibleCentresOrScrollsOnlyAsFarAsNeeded)
{
    MakeList(100);
    Start(50, 0);
    list.EnsureCurrentVisible(TRUE);
    EXPECT_EQ(list.GetTopIndex(), 45);
    Start(70, 0);
    list.EnsureCurrentVisible(FALSE);
    EXPECT_EQ(list.GetTopIndex(), 61);
    Start(3, 40);
    list.EnsureCurrentVisible(FALSE);
    EXPECT_EQ(list.GetTopIndex(), 3);
    Start(2, 0);
    list.EnsureCurrentVisible(TRUE);
    EXPECT_EQ(list.GetTopIndex(), 0);
}
