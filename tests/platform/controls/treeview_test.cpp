// The tree view: building and walking the hierarchy, selection and opening by code, mouse
// and keys with the parent's notifications, scrolling into view, and what it draws.
#include "platform/controls/treeview.h"
#include "platform/drawing/imagelist.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One notification as it arrived. The fields are copied out because the NMTREEVIEW belongs to the
// sender and is good only during the call. What action means depends on code: a TVC_ cause for
// selection changes, a TVE_ operation for expanding.
struct Heard {
    UINT code;
    UINT action;
    HTREEITEM oldItem;
    HTREEITEM newItem;
};

// Logs the four selection and expanding notifications in order of arrival and can veto the two
// that ask first. Tests set a refuse flag, act on the tree, then compare heard with the sequence
// they expect.
class CTreeParent : public CWnd {
public:
    std::vector<Heard> heard;
    bool refuseSelection = false;
    bool refuseExpanding = false;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
        switch (nm->hdr.code) {
        case TVN_SELCHANGING:
        case TVN_SELCHANGED:
        case TVN_ITEMEXPANDING:
        case TVN_ITEMEXPANDED:
            EXPECT_EQ(nm->hdr.idFrom, 7u);
            // Recorded before the answer is worked out, so a refused request still shows up: a
            // vetoed selection leaves exactly one TVN_SELCHANGING behind.
            heard.push_back({nm->hdr.code, nm->action, nm->itemOld.hItem, nm->itemNew.hItem});
            *pResult = (nm->hdr.code == TVN_SELCHANGING && refuseSelection) ||
                       (nm->hdr.code == TVN_ITEMEXPANDING && refuseExpanding);
            // TRUE means the notification was handled and *pResult is the reply. A nonzero reply
            // refuses; the two codes sent after the fact get 0 here whatever the flags say.
            return TRUE;
        default:
            // Other codes stay out of heard, so tests can compare whole sequences without painting
            // or focus traffic in between.
            return CWnd::OnNotify(wParam, lParam, pResult);
        }
    }
};

// Gives each test a fresh tree of five items under two closed top-level branches, with an empty
// notification log.
class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // window that was not created.
        ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Tree", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        // The id 7 must match the idFrom that CTreeParent checks. The tree fills the 300 by 200
        // parent, and the tests on scrolling and hit testing rely on that height.
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_LINESATROOT,
                                CRect(0, 0, 300, 200), &parent, 7));
        // Layouts: Pedigree (Four generations, Five generations), Labels (Address)
        pedigree = tree.InsertItem("Pedigree");
        four = tree.InsertItem("Four generations", pedigree);
        five = tree.InsertItem("Five generations", pedigree);
        labels = tree.InsertItem("Labels");
        address = tree.InsertItem("Address", labels);
        // Drops whatever building the tree may have reported, so each log starts with the test's
        // own first action.
        parent.heard.clear();
    }
    // Destroying the parent window takes the child tree window with it, while both C++ objects are
    // still alive as fixture members.
    void TearDown() override { parent.DestroyWindow(); }

    // Gives a point in the tree's client coordinates, ready for a click. The rectangle holds only
    // while the layout stays put, so ask again after opening, closing or scrolling.
    CPoint LabelCentre(HTREEITEM item)
    {
        CRect r;
        EXPECT_TRUE(tree.GetItemRect(item, &r, TRUE));
        return r.CenterPoint();
    }
    // Strips the log down to its codes so that order and number can be checked in one comparison.
    std::vector<UINT> Codes()
    {
        std::vector<UINT> codes;
        for (const Heard& h : parent.heard)
            codes.push_back(h.code);
        return codes;
    }

    CTreeParent parent;
    CTreeCtrl tree;
    // The items belong to the control. These handles go stale once their items are deleted, which
    // one test uses on purpose.
    HTREEITEM pedigree, four, five, labels, address;
};

TEST_F(TreeViewTest, WalksTheHierarchy)
{
    EXPECT_EQ(tree.GetCount(), 5u);
    EXPECT_EQ(tree.GetRootItem(), pedigree);
    EXPECT_EQ(tree.GetNextSiblingItem(pedigree), labels);
    EXPECT_EQ(tree.GetNextSiblingItem(labels), nullptr);
    EXPECT_EQ(tree.GetPrevSiblingItem(labels), pedigree);
    EXPECT_EQ(tree.GetChildItem(pedigree), four);
    EXPECT_EQ(tree.GetNextSiblingItem(four), five);
    EXPECT_EQ(tree.GetParentItem(five), pedigree);
    EXPECT_EQ(tree.GetParentItem(pedigree), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(labels));
    EXPECT_FALSE(tree.ItemHasChildren(address));
    EXPECT_STREQ(tree.GetItemText(five), "Five generations");
    // Closed branches show only the top level.
    EXPECT_EQ(tree.GetNextVisibleItem(pedigree), labels);
}

TEST_F(TreeViewTest, SortedInsertionAndInsertAfter)
{
    // The sorted inserts arrive as bravo, Alpha, charlie and settle as Alpha, bravo, charlie. The
    // unsorted ones come last, because zulu at the head would already break the order a sorted
    // insert searches.
    HTREEITEM b = tree.InsertItem("bravo", address, TVI_SORT);
    HTREEITEM a = tree.InsertItem("Alpha", address, TVI_SORT);
    HTREEITEM c = tree.InsertItem("charlie", address, TVI_SORT);
    HTREEITEM first = tree.InsertItem("zulu", address, TVI_FIRST);
    // Passing an item's handle places the new one directly behind it, giving zulu, Alpha, after
    // alpha, bravo, charlie.
    HTREEITEM after = tree.InsertItem("after alpha", address, a);
    std::vector<HTREEITEM> order;
    for (HTREEITEM i = tree.GetChildItem(address); i; i = tree.GetNextSiblingItem(i))
        order.push_back(i);
    EXPECT_EQ(order, (std::vector<HTREEITEM>{first, a, after, b, c}));
}

TEST_F(TreeViewTest, DeletingABranchTakesItsChildrenAndStaleHandlesAreHarmless)
{
    // Selecting four also opens pedigree and sends notifications, hence the clear before the
    // deletion under test.
    tree.SelectItem(four);
    parent.heard.clear();
    EXPECT_TRUE(tree.DeleteItem(pedigree));
    // Of five items, pedigree and its two children go, leaving labels and address.
    EXPECT_EQ(tree.GetCount(), 2u);
    EXPECT_EQ(tree.GetRootItem(), labels);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    // The selected item is gone, so there is nothing to refuse: the parent is told with
    // TVN_SELCHANGED and never asked with TVN_SELCHANGING.
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGED}));
    EXPECT_STREQ(tree.GetItemText(four), "");
    EXPECT_EQ(tree.GetChildItem(four), nullptr);
    EXPECT_FALSE(tree.DeleteItem(four));
    EXPECT_FALSE(tree.SelectItem(five));
    // A stale parent handle makes the insertion fail; the item must not end up at the top level
    // instead.
    EXPECT_EQ(tree.InsertItem("orphan", four), nullptr);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeViewTest, SelectingAsksThenTellsAndOpensTheWay)
{
    EXPECT_TRUE(tree.SelectItem(five));
    // Consent comes first, then the closed parent branch opens, and only then is the change
    // announced. ASSERT is needed because the lines below index heard up to 3.
    ASSERT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGING, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, TVN_SELCHANGED}));
    EXPECT_EQ(parent.heard[0].newItem, five);
    EXPECT_EQ(parent.heard[0].oldItem, nullptr);
    // A selection made by code carries TVC_UNKNOWN, unlike the mouse and keyboard causes checked
    // in later tests.
    EXPECT_EQ(parent.heard[3].action, TVC_UNKNOWN);
    EXPECT_EQ(tree.GetSelectedItem(), five);
    EXPECT_TRUE(tree.GetItemState(pedigree, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.GetItemState(five, TVIS_SELECTED) & TVIS_SELECTED);

    parent.refuseSelection = true;
    parent.heard.clear();
    EXPECT_FALSE(tree.SelectItem(address));
    EXPECT_EQ(tree.GetSelectedItem(), five);
    // The refusal stops everything after the question. No expanding codes follow, so the closed
    // labels branch above address was left alone.
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGING}));
}

TEST_F(TreeViewTest, ClosingABranchMovesTheSelectionUp)
{
    tree.SelectItem(four);
    parent.heard.clear();
    EXPECT_TRUE(tree.Expand(pedigree, TVE_COLLAPSE));
    // Closing pedigree would hide the selected child, so the selection moves to the branch itself.
    EXPECT_EQ(tree.GetSelectedItem(), pedigree);
    EXPECT_FALSE(tree.GetItemState(pedigree, TVIS_EXPANDED) & TVIS_EXPANDED);

    parent.refuseExpanding = true;
    // The veto has to show both in the return value and in the unchanged state.
    EXPECT_FALSE(tree.Expand(pedigree, TVE_EXPAND));
    EXPECT_FALSE(tree.GetItemState(pedigree, TVIS_EXPANDED) & TVIS_EXPANDED);
    // An item without children does not open.
    parent.refuseExpanding = false;
    EXPECT_FALSE(tree.Expand(address, TVE_EXPAND));
}

TEST_F(TreeViewTest, MouseSelectsAndTheButtonToggles)
{
    CPoint pedigreeLabel = LabelCentre(pedigree);
    VlSendMouseClick(&tree, pedigreeLabel);
    EXPECT_EQ(tree.GetSelectedItem(), pedigree);
    ASSERT_FALSE(parent.heard.empty());
    EXPECT_EQ(parent.heard.back().code, static_cast<UINT>(TVN_SELCHANGED));
    EXPECT_EQ(parent.heard.back().action, TVC_BYMOUSE);

    // The button sits in the indent left of the item.
    CRect row;
    tree.GetItemRect(pedigree, &row, TRUE);
    UINT flags = 0;
    // Integer division makes 19 / 2 equal 9, so the point lies 9 + 2 = 11 pixels left of the
    // label, at mid-height.
    const CPoint button(row.left - 19 / 2 - 2, row.CenterPoint().y);
    EXPECT_EQ(tree.HitTest(button, &flags), pedigree);
    EXPECT_EQ(flags, TVHT_ONITEMBUTTON);
    VlSendMouseClick(&tree, button);
    // The button toggles, so ending open proves that the earlier click on the label selected
    // pedigree without opening it.
    EXPECT_TRUE(tree.GetItemState(pedigree, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(tree.GetNextVisibleItem(pedigree), four);

    // The label's place is read only now, since opening pedigree pushed labels two rows down. With
    // the last argument set, the click both selects and opens.
    VlSendMouseClick(&tree, LabelCentre(labels), false, true);
    EXPECT_EQ(tree.GetSelectedItem(), labels);
    EXPECT_TRUE(tree.GetItemState(labels, TVIS_EXPANDED) & TVIS_EXPANDED);

    // Five rows are showing by now, and y = 190 is expected to fall beneath the last of them.
    EXPECT_EQ(tree.HitTest(CPoint(5, 190), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_BELOW);
}

TEST_F(TreeViewTest, ArrowKeysMoveAndOpen)
{
    tree.SetFocus();
    tree.SelectItem(pedigree);
    VlSendKey(&tree, VK_RIGHT); // opens
    EXPECT_TRUE(tree.GetItemState(pedigree, TVIS_EXPANDED) & TVIS_EXPANDED);
    VlSendKey(&tree, VK_RIGHT); // into the first child
    EXPECT_EQ(tree.GetSelectedItem(), four);
    VlSendKey(&tree, VK_DOWN);
    EXPECT_EQ(tree.GetSelectedItem(), five);
    // Down follows the visible rows, not the siblings: from the last child of pedigree it steps
    // out to labels, and Up steps back in.
    VlSendKey(&tree, VK_DOWN);
    EXPECT_EQ(tree.GetSelectedItem(), labels);
    VlSendKey(&tree, VK_UP);
    EXPECT_EQ(tree.GetSelectedItem(), five);
    VlSendKey(&tree, VK_LEFT); // to the parent
    EXPECT_EQ(tree.GetSelectedItem(), pedigree);
    VlSendKey(&tree, VK_LEFT); // closes it
    EXPECT_FALSE(tree.GetItemState(pedigree, TVIS_EXPANDED) & TVIS_EXPANDED);
    ASSERT_EQ(parent.heard.back().code, static_cast<UINT>(TVN_ITEMEXPANDED));
    EXPECT_EQ(parent.heard.back().action, TVE_COLLAPSE); // expanding notifications carry what happened
    // Closing added two entries, TVN_ITEMEXPANDING and TVN_ITEMEXPANDED, so the third from the end
    // is the selection change made by the first Left key.
    EXPECT_EQ(parent.heard[parent.heard.size() - 3].code, static_cast<UINT>(TVN_SELCHANGED));
    EXPECT_EQ(parent.heard[parent.heard.size() - 3].action, TVC_BYKEYBOARD);
    // labels is still closed, so it is the last visible row; address below it does not count.
    VlSendKey(&tree, VK_END);
    EXPECT_EQ(tree.GetSelectedItem(), labels);
}

TEST_F(TreeViewTest, EnsureVisibleOpensThePathAndScrolls)
{
    // The new items sit two closed levels deep, under labels and then address, so both must open
    // before the last one can show.
    HTREEITEM last = nullptr;
    for (int i = 0; i < 40; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "Item %d", i);
        last = tree.InsertItem(text, address);
    }
    EXPECT_EQ(tree.GetFirstVisibleItem(), pedigree);
    EXPECT_TRUE(tree.EnsureVisible(last));
    EXPECT_TRUE(tree.GetItemState(labels, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.GetItemState(address, TVIS_EXPANDED) & TVIS_EXPANDED);
    // With pedigree closed there are 43 rows, which would fit into 200 pixels only at under 5
    // pixels each, so the view has to scroll.
    EXPECT_NE(tree.GetFirstVisibleItem(), pedigree);
    CRect r;
    ASSERT_TRUE(tree.GetItemRect(last, &r, FALSE));
    // The whole row must lie within the 200 pixel client height, not merely touch it.
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.bottom, 200);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr); // the selection is not changed
}

TEST_F(TreeViewTest, ItemDataImagesAndStates)
{
    EXPECT_TRUE(tree.SetItemData(five, 0x5005));
    EXPECT_EQ(tree.GetItemData(five), 0x5005u);
    EXPECT_TRUE(tree.SetItemImage(five, 12, 13));
    int image = 0, selected = 0;
    EXPECT_TRUE(tree.GetItemImage(five, image, selected));
    EXPECT_EQ(image, 12);
    EXPECT_EQ(selected, 13);
    // The selected state is the control's own; setting it directly changes nothing.
    EXPECT_TRUE(tree.SetItemState(five, TVIS_SELECTED | TVIS_BOLD, TVIS_SELECTED | TVIS_BOLD));
    // The mask 0xFF reads the low eight state bits together, so equality with TVIS_BOLD shows that
    // bold was taken and the selected bit was dropped.
    EXPECT_EQ(tree.GetItemState(five, 0xFF), TVIS_BOLD);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

TEST_F(TreeViewTest, TheSelectedLabelIsHighlightedWhileFocused)
{
    tree.SelectItem(labels);
    tree.SetFocus();
    // Selection and focus must be processed and painted before the window is grabbed.
    VlPumpPendingMessages();
    // The variable must be set for the run: getenv returns null otherwise, and a std::string
    // cannot be built from null.
    const std::string path = std::string(std::getenv("VELLORY_TEST_TMP")) + "/tree.png";
    ASSERT_TRUE(VlGrabWindowToPng(&tree, path.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, pixels));
    CRect selectedLabel, plainLabel;
    tree.GetItemRect(labels, &selectedLabel, TRUE);
    tree.GetItemRect(pedigree, &plainLabel, TRUE);
    // Pixels are stored row by row from the top: with w = 300, the point (10, 2) is entry 2 * 300
    // + 10 = 610.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * w + x)]; };
    // Samples sit one pixel inside the label's corner to catch its background. The last sample, 20
    // pixels right of the plain label, checks the empty part of the row.
    EXPECT_EQ(at(selectedLabel.left + 1, selectedLabel.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(at(plainLabel.left + 1, plainLabel.top + 1), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(at(plainLabel.right + 20, plainLabel.top + 1), GetSysColor(COLOR_WINDOW));
}

} // namespace

// A folder tree fills an item only when it is opened: the item promises children, the
// parent fills it on TVN_ITEMEXPANDING, and a promise nobody keeps loses its button.
class CFillingParent : public CTreeParent {
public:
    // Must be set before fillable is opened, because OnNotify calls through it without a check.
    CTreeCtrl* tree = nullptr;
    HTREEITEM fillable = nullptr;
    int fills = 0;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
        // Acts only on opening, only for the chosen item, and only while it has no children.
        // Without that last condition every reopening would add the two litters again.
        if (nm->hdr.code == TVN_ITEMEXPANDING && nm->action == TVE_EXPAND && nm->itemNew.hItem == fillable &&
            !tree->GetChildItem(fillable)) {
            ++fills;
            // The children go in while the control is still waiting for its answer, so it finds
            // them when it carries on with the expansion.
            tree->InsertItem("Litter 1", fillable);
            tree->InsertItem("Litter 2", fillable);
        }
        // The base class still logs the notification and sets the reply, so refuseExpanding keeps
        // working here. Its check also requires the tree to have id 7.
        return CTreeParent::OnNotify(wParam, lParam, pResult);
    }
};

TEST(TreeViewLazyChildren, APromisedItemIsFilledWhenFirstOpenedAndAnEmptyOneLosesItsButton)
{
    VlEnsureGuiEngine();
    CFillingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Tree", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 200), &parent, 7));
    parent.tree = &tree;
    // Uses the full structure because the promise of children travels in cChildren, which counts
    // only when TVIF_CHILDREN is in the mask.
    auto insert = [&](const char* text, int children) {
        TVINSERTSTRUCT in{};
        in.hParent = TVI_ROOT;
        in.hInsertAfter = TVI_LAST;
        in.item.mask = TVIF_TEXT | TVIF_CHILDREN;
        in.item.pszText = const_cast<LPSTR>(text);
        in.item.cChildren = children;
        return tree.InsertItem(&in);
    };
    // Three cases: a promise the parent keeps, a promise it does not keep, and no promise at all.
    const HTREEITEM matings = insert("Matings", 1);
    const HTREEITEM empty = insert("Empty", 1);
    const HTREEITEM plain = insert("Plain", 0);
    parent.fillable = matings;
    // Asks the control for its current child flag, which may change after an attempt to open the
    // item.
    auto promised = [&](HTREEITEM item) {
        TVITEM query{};
        query.mask = TVIF_CHILDREN;
        query.hItem = item;
        EXPECT_TRUE(tree.GetItem(&query));
        return query.cChildren;
    };
    EXPECT_EQ(promised(matings), 1);
    EXPECT_EQ(tree.GetChildItem(matings), nullptr);
    EXPECT_EQ(promised(plain), 0);

    // Opening fills once; closing keeps the children, so opening again reads nothing.
    EXPECT_TRUE(tree.Expand(matings, TVE_EXPAND));
    EXPECT_EQ(parent.fills, 1);
    ASSERT_NE(tree.GetChildItem(matings), nullptr);
    EXPECT_STREQ(tree.GetItemText(tree.GetChildItem(matings)).GetString(), "Litter 1");
    EXPECT_TRUE(tree.GetItemState(matings, TVIS_EXPANDED) & TVIS_EXPANDED);
    tree.Expand(matings, TVE_COLLAPSE);
    tree.Expand(matings, TVE_EXPAND);
    EXPECT_EQ(parent.fills, 1);

    // The empty one asks, gets nothing, and shows no button any more.
    EXPECT_FALSE(tree.Expand(empty, TVE_EXPAND));
    EXPECT_EQ(promised(empty), 0);
    EXPECT_FALSE(tree.GetItemState(empty, TVIS_EXPANDED) & TVIS_EXPANDED);
    parent.DestroyWindow();
}

TEST_F(TreeViewTest, ADragImageShowsTheItemAndAnUnknownItemHasNone)
{
    // four must be on show, since its label rectangle is the measure for the image size.
    tree.Expand(pedigree, TVE_EXPAND);
    CImageList* image = tree.CreateDragImage(four);
    ASSERT_NE(image, nullptr);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(image->GetSafeHandle(), &cx, &cy);
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(four, &label, TRUE));
    EXPECT_EQ(cx, label.Width());
    EXPECT_EQ(cy, label.Height());
    EXPECT_EQ(image->GetImageCount(), 1);
    // The caller owns the image list that CreateDragImage returns.
    delete image;
    // 9999 is a made-up handle that matches no item, so the result is null and there is nothing to
    // delete.
    EXPECT_EQ(tree.CreateDragImage(reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(9999))), nullptr);
}
