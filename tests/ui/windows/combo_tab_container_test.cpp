// The page container chosen from a drop-down list: one entry per page, the first selected,
// a refused switch putting the list back without trying again, the caption at least as wide
// as " View:" so that lists line up, and the list's place.
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "ui/windows/combo_tab_container.h"

#include <gtest/gtest.h>

namespace {

class CPlainPage : public CWnd {
    DECLARE_DYNCREATE(CPlainPage)
public:
    void PostNcDestroy() override { delete this; }
};
IMPLEMENT_DYNCREATE(CPlainPage, CWnd)

class CGuardedContainer : public CComboTabContainerWnd {
public:
    CGuardedContainer() { m_bAutoDelete = FALSE; }
    BOOL CanChangePage(int nOld, int nNew) override
    {
        ++m_nAsked;
        return m_bAllow || nOld < 0 || nNew == nOld;
    }
    BOOL m_bAllow = TRUE;
    int m_nAsked = 0;
};

class ComboTabContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(m_parent.CreateEx(0, "Host", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    void Make(CGuardedContainer& box, const char* caption, int y)
    {
        box.m_strCaption = caption;
        ASSERT_TRUE(box.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, y, 400, y + 140), &m_parent, 600 + y));
    }
    // The user picks an entry of the list.
    static void Choose(CGuardedContainer& box, int entry)
    {
        box.m_combo.SetCurSel(entry);
        box.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_COMBO, CBN_SELCHANGE), LPARAM(box.m_combo.GetSafeHwnd()));
    }

    CWnd m_parent;
};

} // namespace

TEST_F(ComboTabContainerTest, FirstEntrySelectedAndKept)
{
    CGuardedContainer box;
    Make(box, " Work With:", 0);
    ASSERT_NE(box.AddComboPage(0, "Contacts", RUNTIME_CLASS(CPlainPage), nullptr), nullptr);
    EXPECT_EQ(box.m_combo.GetCount(), 1);
    EXPECT_EQ(box.m_combo.GetCurSel(), 0);
    ASSERT_NE(box.AddComboPage(1, "Vivezuds", RUNTIME_CLASS(CPlainPage), nullptr), nullptr);
    EXPECT_EQ(box.m_combo.GetCount(), 2);
    EXPECT_EQ(box.m_combo.GetCurSel(), 0);
    CString text;
    box.m_combo.GetLBText(1, text);
    EXPECT_EQ(text, "Vivezuds");
    // Choosing the second entry shows its page.
    Choose(box, 1);
    EXPECT_EQ(box.GetCurrentPage(), 1);
    // A page chosen by the program shows its entry.
    box.SelectPage(0);
    EXPECT_EQ(box.m_combo.GetCurSel(), 0);
}

TEST_F(ComboTabContainerTest, RefusedSwitchPutsTheListBack)
{
    CGuardedContainer box;
    Make(box, " Work With:", 0);
    box.AddComboPage(0, "Contacts", RUNTIME_CLASS(CPlainPage), nullptr);
    box.AddComboPage(1, "Vivezuds", RUNTIME_CLASS(CPlainPage), nullptr);
    box.SelectPage(0);
    box.m_bAllow = FALSE;
    const int askedBefore = box.m_nAsked;
    Choose(box, 1);
    EXPECT_EQ(box.GetCurrentPage(), 0);
    EXPECT_EQ(box.m_combo.GetCurSel(), 0);
    // Asked once: putting the list back is not a second switch.
    EXPECT_EQ(box.m_nAsked, askedBefore + 1);
}

TEST_F(ComboTabContainerTest, ShortCaptionsTakeTheWidthOfView)
{
    CGuardedContainer a, b, wide;
    Make(a, "X", 0);
    Make(b, "Ab:", 140);
    a.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 140));
    b.SendMessage(WM_SIZE, 0, MAKELPARAM(400, 140));
    const CRect listA = a.GetListRect();
    const CRect listB = b.GetListRect();
    EXPECT_GT(listA.left, 0);
    EXPECT_EQ(listA.left, listB.left);
    // The label is " View:" wide: measured in the label's font, the list starts 4 beyond.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(a.m_caption.GetFont());
    const int viewWidth = dc.GetTextExtent(CString(" View:")).cx;
    dc.SelectObject(old);
    EXPECT_EQ(listA.left, viewWidth + 4);
    // The list runs to the right edge, at the top of the header; the pages begin below it.
    EXPECT_EQ(listA.right, 400);
    EXPECT_EQ(listA.top, 0);
    CRect pages;
    a.GetPageRect(&pages);
    EXPECT_EQ(pages.top, a.GetHeaderHeight());
    EXPECT_GE(a.GetHeaderHeight(), listA.Height());
}

TEST(ComboTabContainer, ListRectBeforeCreation)
{
    CComboTabContainerWnd box;
    EXPECT_TRUE(box.GetListRect().IsRectEmpty());
}
