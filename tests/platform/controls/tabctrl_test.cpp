/*
 * Checks a tab control as its parent and its callers see it: selection by mouse, keyboard and
 * call, edits to the list of tabs, and the geometry of tabs and pages. The fixture builds a
 * visible parent holding a control with three tabs, and the parent records each selection
 * notification together with the selection at that moment. Tests act on the control, then compare
 * its state with the parent's record. The parent needs its pointer to the control set before a
 * selection notification arrives, because the handler reads the control through it.
 */
#include "platform/windows/app.h"
#include "platform/controls/tabctrl.h"
#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records selection notifications and can veto a change. codes and selAtNotify grow together, so
// the same index in both describes one notification.
class CTabParent : public CWnd {
public:
    std::vector<UINT> codes;
    std::vector<int> selAtNotify;
    bool refuse = false;
    CTabCtrl* tab = nullptr;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        if (nm->code == TCN_SELCHANGING || nm->code == TCN_SELCHANGE) {
            EXPECT_EQ(wParam, 42u);
            EXPECT_EQ(nm->idFrom, 42u);
            EXPECT_EQ(nm->hwndFrom, tab->GetSafeHwnd());
            // The selection is read while the control is still inside its notification, which is
            // how the tests tell a message sent before the change from one sent after it. A
            // nonzero result to TCN_SELCHANGING refuses the change; TCN_SELCHANGE always gets
            // FALSE.
            codes.push_back(nm->code);
            selAtNotify.push_back(tab->GetCurSel());
            *pResult = nm->code == TCN_SELCHANGING && refuse;
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

class TabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "Tabs", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                    nullptr));
        ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 390, 290), &parent, 42));
        parent.tab = &tab;
        EXPECT_EQ(tab.InsertItem(0, "General"), 0);
        EXPECT_EQ(tab.InsertItem(1, "Pedigree"), 1);
        EXPECT_EQ(tab.InsertItem(5, "&Notes"), 2); // past the end appends
    }
    // Destroying the parent window destroys the child tab control with it.
    void TearDown() override { parent.DestroyWindow(); }

    // The point is in the control's client coordinates and holds for the present layout; ask again
    // after tabs are inserted or deleted.
    CPoint CentreOf(int i)
    {
        CRect r;
        EXPECT_TRUE(tab.GetItemRect(i, &r));
        return r.CenterPoint();
    }

    CTabParent parent;
    CTabCtrl tab;
};

TEST_F(TabCtrlTest, ClickingATabAsksThenNotifiesTheParent)
{
    EXPECT_EQ(tab.GetCurSel(), 0); // the first tab comes selected
    VlSendMouseClick(&tab, CentreOf(1));
    EXPECT_EQ(parent.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(parent.selAtNotify, (std::vector<int>{0, 1})); // asked before, told after
    EXPECT_EQ(tab.GetCurSel(), 1);

    // Clicking the selected tab changes nothing and tells nobody.
    parent.codes.clear();
    VlSendMouseClick(&tab, CentreOf(1));
    EXPECT_TRUE(parent.codes.empty());

    // A parent that refuses keeps the old tab.
    parent.refuse = true;
    VlSendMouseClick(&tab, CentreOf(2));
    // The question was asked, but after the refusal no TCN_SELCHANGE follows.
    EXPECT_EQ(parent.codes, (std::vector<UINT>{TCN_SELCHANGING}));
    EXPECT_EQ(tab.GetCurSel(), 1);
}

TEST_F(TabCtrlTest, ArrowKeysChangeTabsLikeClicks)
{
    tab.SetFocus();
    VlSendKey(&tab, VK_RIGHT);
    EXPECT_EQ(tab.GetCurSel(), 1);
    VlSendKey(&tab, VK_END);
    EXPECT_EQ(tab.GetCurSel(), 2);
    VlSendKey(&tab, VK_RIGHT); // no tab beyond the last
    EXPECT_EQ(tab.GetCurSel(), 2);
    // Two changes with two notifications each make four. The second VK_RIGHT, pressed on the last
    // tab, adds none.
    EXPECT_EQ(parent.codes.size(), 4u);
}

TEST_F(TabCtrlTest, SelectingByCallTellsNobodyAndAnswersThePrevious)
{
    EXPECT_EQ(tab.SetCurSel(2), 0);
    EXPECT_EQ(tab.GetCurSel(), 2);
    EXPECT_EQ(tab.SetCurSel(3), -1); // no such tab: nothing changes
    // -1 does not clear the selection either; tab 2 stays selected, as the next check shows.
    EXPECT_EQ(tab.SetCurSel(-1), -1);
    EXPECT_EQ(tab.GetCurSel(), 2);
    EXPECT_TRUE(parent.codes.empty());
}

TEST_F(TabCtrlTest, InsertingAndDeletingKeepTheSelectionOnItsTab)
{
    tab.SetCurSel(1);
    EXPECT_EQ(tab.InsertItem(0, "First"), 0);
    EXPECT_EQ(tab.GetCurSel(), 2); // still "Pedigree"
    EXPECT_TRUE(tab.DeleteItem(0));
    // The selection is an index, so it moves by one whenever a tab before it comes or goes: 1 to 2
    // on the insert, and back to 1 here.
    EXPECT_EQ(tab.GetCurSel(), 1);
    EXPECT_TRUE(tab.DeleteItem(1)); // the selected tab goes: none is selected
    EXPECT_EQ(tab.GetCurSel(), -1);
    EXPECT_FALSE(tab.DeleteItem(7));
    EXPECT_EQ(tab.GetItemCount(), 2);

    // Room for four characters and the terminator. "General" and "&Notes" remain, so index 1 is
    // now "&Notes".
    char buf[5];
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = buf;
    item.cchTextMax = sizeof(buf);
    ASSERT_TRUE(tab.GetItem(1, &item));
    EXPECT_STREQ(buf, "&Not"); // cut to the buffer, always ended
    item.mask = TCIF_PARAM;
    item.lParam = 1234;
    ASSERT_TRUE(tab.SetItem(1, &item));
    // Cleared first, so that the 1234 read back must come from the control and not from this
    // struct.
    item.lParam = 0;
    ASSERT_TRUE(tab.GetItem(1, &item));
    EXPECT_EQ(item.lParam, 1234);
    EXPECT_FALSE(tab.GetItem(2, &item));
    EXPECT_TRUE(tab.DeleteAllItems());
    EXPECT_EQ(tab.GetItemCount(), 0);
    EXPECT_EQ(tab.GetCurSel(), -1);
}

TEST_F(TabCtrlTest, ItemRectanglesHitTestAndTheDisplayArea)
{
    CRect r0, r1, r2;
    ASSERT_TRUE(tab.GetItemRect(0, &r0));
    ASSERT_TRUE(tab.GetItemRect(1, &r1));
    ASSERT_TRUE(tab.GetItemRect(2, &r2));
    EXPECT_EQ(r0.right, r1.left);
    EXPECT_EQ(r1.right, r2.left);
    EXPECT_GT(r1.Width(), r0.Width()); // "Pedigree" is wider than "General"
    EXPECT_EQ(r0.top, r1.top);
    // r0 is read again below for its bottom, so the failed call has to leave it as it was for that
    // check to mean anything.
    EXPECT_FALSE(tab.GetItemRect(3, &r0));

    TCHITTESTINFO hit{r1.CenterPoint(), 0};
    EXPECT_EQ(tab.HitTest(&hit), 1);
    EXPECT_TRUE(hit.flags & TCHT_ONITEM);
    hit.pt = CPoint(300, 200);
    EXPECT_EQ(tab.HitTest(&hit), -1);
    EXPECT_EQ(hit.flags, TCHT_NOWHERE);

    CRect client;
    tab.GetClientRect(&client);
    CRect display = client;
    tab.AdjustRect(FALSE, &display);
    EXPECT_GE(display.top, r0.bottom); // the pages sit below the tabs
    EXPECT_LT(display.Width(), client.Width());
    // TRUE runs the conversion the other way, from page area to whole control. It must undo the
    // first call exactly, not just roughly.
    tab.AdjustRect(TRUE, &display);
    EXPECT_EQ(display, client);
    EXPECT_EQ(tab.GetRowCount(), 1);
}

TEST_F(TabCtrlTest, GrabbedToPng)
{
    const std::string path = ::testing::TempDir() + "tabctrl.png";
    tab.SetCurSel(1);
    // The parent is grabbed, not the control, so the picture has the parent's 400 by 300.
    ASSERT_TRUE(VlGrabWindowToPng(&parent, path.c_str()));
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    ASSERT_TRUE(VlReadPng(path.c_str(), w, h, px));
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
}

} // namespace
