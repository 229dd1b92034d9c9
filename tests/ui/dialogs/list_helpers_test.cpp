/*
 * Checks the list helpers against real list boxes: filling, measuring the horizontal extent,
 * finding and moving items, linked buttons, item actions and scrolling. The fixture owns a parent
 * window, one list and the buttons a test asks for. A test calls Make, or creates the list itself,
 * before Fill, and then reaches the items through the CListOrCombo wrapper from Control. A second
 * list type keeps a record beside each item, to show where the helpers treat such controls
 * differently.
 */
#include "platform/controls/listbox.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/windows/scaling_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
class ListHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Lists", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The buttons are heap objects, so each needs a delete as well as the end of its window.
        // They go before the parent, whose destruction would take the child windows with it.
        for (CWnd* b : buttons) {
            b->DestroyWindow();
            delete b;
        }
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    void Make(DWORD style, int height = 100)
    {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 210, 10 + height), &parent, 100));
    }
    void Fill(std::initializer_list<const char*> texts)
    {
        CStringArray strings;
        for (const char* t : texts)
            strings.Add(t);
        // Replaces whatever the list held, so a test can call Fill again to start a new case on
        // the same window.
        ASSERT_TRUE(FillListOrCombo(Control(), &strings, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    }
    CWnd* Button()
    {
        auto* b = new CWnd;
        // EXPECT is used because gtest's ASSERT macros return void and cannot stand in a function
        // that returns a value.
        EXPECT_TRUE(b->CreateEx(0, "VelloryTest", "b", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent.GetSafeHwnd(),
                                nullptr));
        buttons.push_back(b);
        return b;
    }
    CListOrCombo Control() { return CListOrCombo(&list, nullptr); }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (int i = 0; i < Control().GetCount(); ++i)
            out.push_back((const char*)Control().GetText(i));
        return out;
    }
    int Extent() { return static_cast<int>(list.GetHorizontalExtent()); }

    CWnd parent;
    CListBox list;
    std::vector<CWnd*> buttons;
};

// A list box that keeps its own item records, as the program's item controls do.
class CRecordListBox : public CListBox, public CItemRecords {
public:
    struct Record {
        int value;
        CString text;
        DWORD_PTR data;
    };
    BOOL KeepsItemRecords() const override { return TRUE; }
    int AddItem(const char* text, int value) override { return InsertItem(-1, text, value); }
    int InsertItem(int index, const char* text, int value) override
    {
        int at = CListBox::InsertString(index, text);
        // The record goes in at the position the list reports, not at the one asked for: index -1
        // appends, and only the return value tells where. On an error (negative) no record is
        // added, so the two sequences stay in step.
        if (at >= 0)
            m_records.insert(m_records.begin() + at, Record{value, text, 0});
        return at;
    }
    int GetItemValue(int index) const override { return m_records.at(static_cast<std::size_t>(index)).value; }
    DWORD_PTR GetItemRecordData(int index) const override { return m_records.at(static_cast<std::size_t>(index)).data; }
    int SetItemRecordData(int index, DWORD_PTR data) override
    {
        m_records.at(static_cast<std::size_t>(index)).data = data;
        return 0;
    }
    CString GetItemRecordText(int index) const override { return m_records.at(static_cast<std::size_t>(index)).text; }
    void ResetItems() override
    {
        CListBox::ResetContent();
        m_records.clear();
    }
    CSelectionButtonLinks* GetSelectionButtonLinks() override { return nullptr; }
    // Record i belongs to list item i. The getters use at(), so an index without a record throws
    // instead of reading past the end.
    std::vector<Record> m_records;
};

// Run only reports its flags, and RunItemAction does the work on the item. The flags given to the
// constructor therefore decide whether the item is deleted or moved. The indices in seen show
// which items were visited and in what order.
struct DeleteAction : CListItemAction {
    int flags;
    std::vector<int> seen;
    explicit DeleteAction(int f) : flags(f) {}
    int Run(int index, const char*, int, DWORD_PTR) override
    {
        seen.push_back(index);
        return flags;
    }
};
} // namespace

TEST_F(ListHelpersTest, ColumnsAreMeasuredSeparatelyAndBracketsKeepTabs)
{
    // LBS_USETABSTOPS makes the list expand tabs, which turns the parts between them into columns.
    Make(LBS_USETABSTOPS);
    // "Warning:" is the wider first column and "abcdefghijkl" the wider second one, and both stand
    // in the second line. That line alone must therefore give the same extent as the two together.
    Fill({"Error:\tab", "Warning:\tabcdefghijkl"});
    UpdateListHorizontalExtent(Control());
    int twoLines = Extent();
    Fill({"Warning:\tabcdefghijkl"});
    UpdateListHorizontalExtent(Control());
    EXPECT_EQ(Extent(), twoLines); // the wider of each column

    Fill({"Warning:\t(abc\tdefghijkl)"});
    UpdateListHorizontalExtent(Control());
    int bracketed = Extent();
    Fill({"Warning:\t(abc\tdefghijkl)\tmore"});
    UpdateListHorizontalExtent(Control());
    EXPECT_GT(Extent(), bracketed); // a third column; the bracketed tab made none

    // The empty column between two tabs takes no room: the line measures the same as "a\tbbb".
    Fill({"a\t\tbbb"});
    UpdateListHorizontalExtent(Control());
    int dropped = Extent();
    Fill({"a\tbbb"});
    UpdateListHorizontalExtent(Control());
    EXPECT_EQ(Extent(), dropped);
}

TEST_F(ListHelpersTest, TheExtentReachesTheEndOfTheLastColumnAsTheListDrawsIt)
{
    // The list places a column at its tab stop in dialog units times its font's average
    // character width (the 52 letters' width / 52, rounded) / 4. A font whose average width
    // has a fraction of a half or more is where rounding and cutting off differ.
    CFont font;
    bool found = false;
    // The search stops as soon as a size fits, before DeleteObject runs again, so font still holds
    // the matching size after the loop.
    for (int height = 9; height <= 40 && !found; ++height) {
        font.DeleteObject();
        ASSERT_TRUE(font.CreateFont(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(&font);
        const int w = dc.GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 52).cx;
        // Takes the font out of the device context again, since a font should not be deleted while
        // it is selected into one.
        dc.SelectObject(old);
        // Half of 52 is 26. A width of 390, for example, leaves 26 over 7 * 52: the average is
        // 7.5, which rounds to 8 but cuts off to 7.
        found = w % 52 >= 26;
    }
    if (!found)
        GTEST_SKIP() << "no font size with an average width of a half or more past a whole pixel";
    // Wider than its text, so the whole line shows.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS, CRect(0, 0, 390, 60), &parent, 100));
    list.SetFont(&font);
    Fill({"Warning:\tthe last column of this line"});
    UpdateListHorizontalExtent(Control());
    // A selected row would be painted in the highlight colour and every pixel of it would count as
    // text.
    list.SetCurSel(-1);
    list.UpdateWindow();

    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlGrabWindowPixels(&list, width, height, pixels));
    // The last pixel of the top row serves as the background colour. That holds only if the text
    // ends before it, which the check against width - 10 confirms afterwards.
    const COLORREF background = pixels[static_cast<size_t>(width - 1)];
    int rightmost = -1;
    // The list has one item, so only the first row is searched, and no further than the grabbed
    // height.
    for (int y = 0; y < std::min(height, list.GetItemHeight(0)); ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<size_t>(y * width + x)] != background)
                rightmost = std::max(rightmost, x);
    ASSERT_GT(rightmost, 0);
    ASSERT_LT(rightmost, width - 10);
    // Scrolling to the end of the extent shows the line's last letter.
    EXPECT_GT(Extent(), rightmost);
}

TEST_F(ListHelpersTest, RecordKeepingControlsWidenTheirExtentByTwentyPixels)
{
    CRecordListBox records;
    ASSERT_TRUE(records.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), &parent, 101));
    Make(0);
    CStringArray strings;
    strings.Add("Error:\tabc");
    CArray<int, int> values;
    values.Add(42);
    ASSERT_TRUE(FillListOrCombo(CListOrCombo(&records, nullptr), &strings, &values, nullptr, nullptr, nullptr, nullptr,
                                nullptr));
    ASSERT_TRUE(FillListOrCombo(Control(), &strings, &values, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(CListOrCombo(&records, nullptr).GetItemValue(0), 42);
    // A plain list box has no place for the value, so the same fill that gave 42 above reads back
    // as -1 here.
    EXPECT_EQ(Control().GetItemValue(0), -1);
    UpdateListHorizontalExtent(CListOrCombo(&records, nullptr));
    UpdateListHorizontalExtent(Control());
    EXPECT_EQ(records.GetHorizontalExtent(), Extent() + 20);
    // This list is local to the test, so TearDown does not know about it.
    records.DestroyWindow();
}

TEST_F(ListHelpersTest, RefillKeepsTheSelectedIndexWithinTheNewItems)
{
    Make(0);
    Fill({"a", "b", "c", "d"});
    EXPECT_EQ(Control().GetCurSel(), -1);
    Fill({"a", "b", "c", "d"});
    EXPECT_EQ(Control().GetCurSel(), -1);
    Control().SetCurSel(2);
    // Index 2 still exists among three items and is kept, even though its text has changed. With
    // two items, as below, it is pulled back to the last one, 1.
    Fill({"x", "y", "z"});
    EXPECT_EQ(Control().GetCurSel(), 2);
    Fill({"x", "y"});
    EXPECT_EQ(Control().GetCurSel(), 1);
    // Items carry their index as data unless data are given.
    EXPECT_EQ(Control().GetItemData(1), 1u);
}

TEST_F(ListHelpersTest, FindByDataWrapsAroundAndMovingKeepsData)
{
    Make(0);
    Fill({"a", "b", "c"});
    // The other items keep their index as data, 1 and 2, so neither 77 nor 99 can match them by
    // accident.
    Control().SetItemData(0, 77);
    // Starts at the last item, finds nothing there and goes on from the top to item 0.
    EXPECT_EQ(FindItemByData(Control(), 2, 77), 0);
    EXPECT_EQ(FindItemByData(Control(), 0, 77), 0);
    EXPECT_EQ(FindItemByData(Control(), 0, 99), -1);
    EXPECT_EQ(SelectItemByData(Control(), 1, 77), 0);
    EXPECT_EQ(Control().GetCurSel(), 0);

    // Item "a" moves from 0 to 1, and its data 77 and the selection move with it.
    EXPECT_EQ(Control().MoveItem(0, 1, TRUE), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(Control().GetItemData(1), 77u);
    EXPECT_EQ(Control().GetCurSel(), 1);
}

TEST_F(ListHelpersTest, LinkedButtonsFollowTheSelection)
{
    Make(LBS_EXTENDEDSEL);
    Fill({"1", "2", "3", "4", "5"});
    CSelectionButtonLinks links(&list, nullptr);
    CWnd* moveUp = Button();
    CWnd* single = Button();
    links.LinkButton(moveUp->GetSafeHwnd(), 7, 2);
    links.LinkButton(single->GetSafeHwnd(), 1, 1);
    // Linking a button sets its state at once, without a call to UpdateLinkedButtons.
    EXPECT_FALSE(moveUp->IsWindowEnabled()); // nothing selected

    Control().SelectListItem(1);
    Control().SelectListItem(2);
    // Selecting from code does not refresh the buttons by itself here, so each change is followed
    // by an explicit update.
    links.UpdateLinkedButtons();
    EXPECT_TRUE(moveUp->IsWindowEnabled());
    EXPECT_FALSE(single->IsWindowEnabled()); // two selected

    Control().SelectListItem(0);
    links.UpdateLinkedButtons();
    EXPECT_FALSE(moveUp->IsWindowEnabled()); // the first is among them

    // Apply works from the arguments and not from the list: items 0, 1 and 2 are still selected,
    // yet the button for a single item comes on.
    links.Apply(1, 1, FALSE, FALSE);
    EXPECT_FALSE(moveUp->IsWindowEnabled()); // one item only
    EXPECT_TRUE(single->IsWindowEnabled());
}

TEST_F(ListHelpersTest, ActionsDeleteFromTheEndAndSelectTheNextItem)
{
    Make(0);
    Fill({"a", "b", "c"});
    CSelectionButtonLinks links(&list, nullptr);
    DeleteAction remove(LIA_DELETE_SELECT_NEXT);
    // There is no item after "c", so once it is deleted the selection falls back to the new last
    // item, 1.
    Control().SetCurSel(2);
    links.RunItemAction(&remove);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Control().GetCurSel(), 1);

    // Deleting the only item leaves nothing to select, and the selection becomes -1.
    Fill({"only"});
    Control().SetCurSel(0);
    links.RunItemAction(&remove);
    EXPECT_EQ(Control().GetCount(), 0);
    EXPECT_EQ(Control().GetCurSel(), -1);

    // A double-click runs the action only when one is set.
    EXPECT_FALSE(links.OnDoubleClick());
    links.m_pDoubleClickAction = &remove;
    Fill({"x", "y"});
    Control().SetCurSel(0);
    EXPECT_TRUE(links.OnDoubleClick());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"y"}));
}

TEST_F(ListHelpersTest, MultipleSelectionMovesUpInOrder)
{
    Make(LBS_MULTIPLESEL);
    Fill({"a", "b", "c", "d"});
    Control().SelectListItem(1);
    Control().SelectListItem(3);
    CSelectionButtonLinks links(&list, nullptr);
    DeleteAction up(LIA_MOVE_UP);
    links.RunItemAction(&up);
    EXPECT_EQ(up.seen, (std::vector<int>{1, 3}));
    // Item 1 goes above "a", giving b, a, c, d. Then item 3 goes above "c", giving b, a, d, c. The
    // selection follows the moved items to 0 and 2.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"b", "a", "d", "c"}));
    CArray<int, int> sel;
    EXPECT_EQ(Control().GetSelectedIndices(sel), 2);
    EXPECT_EQ(sel[0], 0);
    EXPECT_EQ(sel[1], 2);
}

namespace {
TEST_F(ListHelpersTest, EnsureItemVisibleScrollsOnlyWhenTheItemIsOutOfView)
{
    Make(0, 60);
    Fill({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    // Counts whole rows only. With rows 16 pixels high, 60 / 16 gives 3, and showing item 11 last
    // puts item 9 at the top, which is 12 - 3.
    const int perPage = 60 / list.GetItemHeight(0);
    ASSERT_GT(perPage, 0);
    // All twelve items must not fit at once, or there would be nothing to scroll.
    ASSERT_LT(perPage, 12);
    EnsureItemVisible(&list, 1); // already in view: nothing moves
    EXPECT_EQ(list.GetTopIndex(), 0);
    EnsureItemVisible(&list, 11); // below: it becomes the last visible item
    EXPECT_EQ(list.GetTopIndex(), 12 - perPage);
    EnsureItemVisible(&list, 0); // above: it becomes the top item
    EXPECT_EQ(list.GetTopIndex(), 0);
    EnsureItemVisible(nullptr, 3); // no list: nothing happens
}
} // namespace
