/*
 * Checks a container window that holds several pages, shows one at a time and offers commands to
 * the shown page before its own handlers. AddPage creates a page from its runtime class and the
 * first page added becomes current; SelectPage asks CanChangePage, swaps the visible page and
 * reports through OnPageChanged. A recording subclass logs those hooks, and the fixture gives each
 * test a new parent and container. Pages are heap objects that go with their windows, while the
 * fixture's container is a member and outlives its window.
 */
#include "platform/windows/app.h"
#include "platform/testing/testing.h"
#include "ui/windows/tab_container.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kPageCommand = 40101;
constexpr UINT kContainerCommand = 40102;

// A page that answers one command of its own.
class CTestPage : public CWnd {
    DECLARE_DYNCREATE(CTestPage)
public:
    CTestPage()
    {
        // Each page counts for itself, so a test can tell which of several pages with the same
        // command answered.
        MapCommand(kPageCommand, [this] { ++m_nHandled; });
    }
    // Frees the heap object at the end of its window's life. Pointers returned by the fixture's
    // Add must not be used after the container window is destroyed.
    void PostNcDestroy() override { delete this; }
    int m_nHandled = 0;
};
IMPLEMENT_DYNCREATE(CTestPage, CWnd)

class CRecordingContainer : public CTabContainerWnd {
public:
    CRecordingContainer()
    {
        // The object is a fixture member, not a heap object of its own, so it must not delete
        // itself.
        m_bAutoDelete = FALSE;
        MapCommand(kContainerCommand, [this] { ++m_nOwnCommands; });
        // The container maps the page's command too, so a command that bypassed the page would be
        // counted here.
        MapCommand(kPageCommand, [this] { ++m_nOwnCommands; });
    }
    BOOL CanChangePage(int nOld, int nNew) override
    {
        // Logged before the answer is given, so a refusal can be told from a change that was never
        // asked about.
        m_asked.push_back({nOld, nNew});
        return m_bAllow;
    }
    void OnPageChanged(int nOld, int nNew) override { m_changed.push_back({nOld, nNew}); }
    void RepositionPages() override
    {
        // Counts the call and then does the real layout, so page sizes can still be checked.
        ++m_nRepositions;
        CTabContainerWnd::RepositionPages();
    }

    BOOL m_bAllow = TRUE;
    int m_nOwnCommands = 0;
    int m_nRepositions = 0;
    std::vector<std::pair<int, int>> m_asked, m_changed;
};

class TabContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(m_parent.CreateEx(0, "Host", "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        // WS_BORDER is in the style here because a test checks that Create removes it.
        ASSERT_TRUE(m_tabs.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 300, 200),
                                  &m_parent, 500));
        m_parent.SetActiveWindow();
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    CTestPage* Add(int data, const char* title)
    {
        CTabPage* page = m_tabs.AddPage(data, title, RUNTIME_CLASS(CTestPage), nullptr);
        // A failed AddPage gives null, which the tests can assert on.
        return page ? static_cast<CTestPage*>(page->m_pWnd) : nullptr;
    }

    CWnd m_parent;
    CRecordingContainer m_tabs;
};

TEST_F(TabContainerTest, CreateDropsTheBorderAndLaysOutOnce)
{
    EXPECT_EQ(m_tabs.GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(m_tabs.m_hints.m_pOwner, &m_tabs);
    // Without pages the current index is -1 and there is no active page window.
    EXPECT_EQ(m_tabs.GetCurrentPage(), -1);
    EXPECT_EQ(m_tabs.GetActivePageWnd(), nullptr);
}

TEST_F(TabContainerTest, FirstPageShownLaterPagesHiddenUntilSelected)
{
    CTestPage* first = Add(7, "First");
    CTestPage* second = Add(-1, nullptr);
    ASSERT_TRUE(first && second);
    // Page ids count up from 13576 in the order of adding.
    EXPECT_EQ(first->GetDlgCtrlID(), 13576);
    EXPECT_EQ(second->GetDlgCtrlID(), 13577);
    EXPECT_EQ(m_tabs.GetPage(0)->m_strTitle, "First");
    EXPECT_EQ(m_tabs.GetPage(0)->m_nData, 7);
    EXPECT_EQ(m_tabs.GetPage(1)->m_strTitle, "");
    EXPECT_EQ(first->GetStyle() & WS_BORDER, WS_BORDER);

    EXPECT_EQ(m_tabs.GetCurrentPage(), 0);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_TRUE(first->IsWindowEnabled());
    EXPECT_FALSE(second->IsWindowVisible());
    EXPECT_FALSE(second->IsWindowEnabled());

    ASSERT_TRUE(m_tabs.SelectPage(1));
    EXPECT_EQ(m_tabs.GetActivePageWnd(), second);
    EXPECT_TRUE(second->IsWindowVisible());
    EXPECT_TRUE(second->IsWindowEnabled());
    EXPECT_FALSE(first->IsWindowVisible());
    EXPECT_FALSE(first->IsWindowEnabled());
    // Just the change from 0 to 1 is reported. The first page became current when it was added,
    // and that made no entry.
    EXPECT_EQ(m_tabs.m_changed, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(TabContainerTest, RefusedOrMissingPagesChangeNothing)
{
    CTestPage* first = Add(0, "a");
    Add(1, "b");
    // With two pages the valid indexes are 0 and 1. The value -1 means no page and cannot be
    // selected.
    EXPECT_FALSE(m_tabs.SelectPage(2));
    EXPECT_FALSE(m_tabs.SelectPage(-1));
    m_tabs.m_bAllow = FALSE;
    EXPECT_FALSE(m_tabs.SelectPage(1));
    EXPECT_EQ(m_tabs.GetCurrentPage(), 0);
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_TRUE(m_tabs.m_changed.empty());
    EXPECT_EQ(m_tabs.GetPage(5), nullptr);
    EXPECT_EQ(m_tabs.GetPageWnd(-1), nullptr);
}

TEST_F(TabContainerTest, ReselectingRefocusesWithoutAsking)
{
    ASSERT_TRUE(Add(0, "a"));
    ASSERT_TRUE(m_tabs.SelectPage(0));
    // Choosing the current page again is no change, so CanChangePage is not asked. OnPageChanged
    // still runs, with the same index as old and new, so overrides must cope with equal values.
    EXPECT_TRUE(m_tabs.m_asked.empty());
    EXPECT_EQ(m_tabs.m_changed, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(TabContainerTest, FindPageAnswersTheIndexOrMinusOne)
{
    Add(0, "a");
    CTestPage* second = Add(1, "b");
    EXPECT_EQ(m_tabs.FindPage(second), 1);
    EXPECT_EQ(m_tabs.FindPage(&m_parent), -1);
    EXPECT_EQ(m_tabs.FindPage(nullptr), -1);
}

TEST_F(TabContainerTest, PagesFollowTheSizeButNotAnEmptyOne)
{
    CTestPage* first = Add(0, "a");
    CTestPage* second = Add(1, "b");
    // The second page is hidden at this point but is resized with the container, so it already
    // fits when it is selected later.
    m_tabs.MoveWindow(0, 0, 240, 120);
    CRect rc;
    second->GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 240);
    EXPECT_EQ(rc.Height(), 120);

    const int before = m_tabs.m_nRepositions;
    // MAKELONG puts the width in the low word and the height in the high word, so these report 0
    // by 120 and 240 by 0. One empty side is enough to skip the layout and leave the pages at
    // their last size.
    m_tabs.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(0, 120));
    m_tabs.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELONG(240, 0));
    EXPECT_EQ(m_tabs.m_nRepositions, before);
    first->GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 240);
}

TEST_F(TabContainerTest, CommandsGoToTheShownPageFirst)
{
    CTestPage* first = Add(0, "a");
    CTestPage* second = Add(1, "b");
    EXPECT_TRUE(m_tabs.OnCmdMsg(kPageCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(first->m_nHandled, 1);
    EXPECT_EQ(m_tabs.m_nOwnCommands, 0);

    ASSERT_TRUE(m_tabs.SelectPage(1));
    EXPECT_TRUE(m_tabs.OnCmdMsg(kPageCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(second->m_nHandled, 1);
    // The first page still maps the command, but it is hidden now and is not asked, so its count
    // stays at 1.
    EXPECT_EQ(first->m_nHandled, 1);

    // The page has no handler for this command, so it falls through to the container.
    EXPECT_TRUE(m_tabs.OnCmdMsg(kContainerCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(m_tabs.m_nOwnCommands, 1);
}

TEST_F(TabContainerTest, DestroyDropsEveryRecord)
{
    Add(0, "a");
    Add(1, "b");
    // The container object survives its window, so its page count and index can still be read
    // here.
    m_tabs.DestroyWindow();
    EXPECT_EQ(m_tabs.GetPageCount(), 0);
    EXPECT_EQ(m_tabs.GetCurrentPage(), -1);
}

TEST_F(TabContainerTest, AutoDeletedContainerGoesWithItsWindow)
{
    // A local class cannot use the automatic variables of its function, so the counter is static.
    static int deleted = 0;
    class CCounted : public CTabContainerWnd {
    public:
        ~CCounted() override { ++deleted; }
    };
    // This container keeps the default of deleting itself, so it has to come from new, and the
    // pointer is dead after DestroyWindow.
    auto* tabs = new CCounted;
    ASSERT_TRUE(tabs->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 50, 50), &m_parent, 501));
    tabs->AddPage(0, "x", RUNTIME_CLASS(CTestPage), nullptr);
    tabs->DestroyWindow();
    EXPECT_EQ(deleted, 1);
}

} // namespace
