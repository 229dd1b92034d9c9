/*
 * Checks that a splitter keeps the width of its left column in the settings and takes it up again
 * when it is next opened. Open builds host, splitter and panes and then sets the position key,
 * which returns the width in use; Close takes the windows down so that a test can open them again
 * over the same stored settings. The drag test redraws before it reads the stored value, so a
 * write made while painting is counted too.
 */
#include "platform/windows/app.h"
#include "platform/files/registry.h"
#include "platform/testing/testing.h"
#include "platform/windows/winapp.h"
#include "ui/windows/saved_splitter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A plain window (no frame) holding the splitter with two child panes.
class SavedSplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter gives each test of a run its own settings directory, so a width stored by
        // one test does not become the starting width of the next. The variable is set before the
        // reload, so that the reload works with the new directory.
        static int counter = 0;
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        std::string config = std::string(tmp ? tmp : "/tmp") + "/ui-saved-splitter-" + std::to_string(++counter);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        VlEnsureGuiEngine();
        VlRegistryReload();
        m_app.SetRegistryKey("Quenmar", "Vellory");
    }
    void TearDown() override
    {
        m_splitter.reset();
        m_host.DestroyWindow();
        VlRegistryReload();
    }

    void Open(int nDefault)
    {
        ASSERT_TRUE(m_host.CreateEx(0, "VelloryTest", "Viewer", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr,
                                    nullptr));
        m_splitter = std::make_unique<CSavedSplitterWnd>();
        ASSERT_TRUE(m_splitter->CreateStatic(&m_host, 1, 2));
        // A static splitter finds its panes by child id, so each pane is created with the id that
        // belongs to its row and column.
        for (int c = 0; c < 2; ++c)
            ASSERT_TRUE(m_panes[c].CreateEx(0, "VelloryTest", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                            m_splitter->GetSafeHwnd(),
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_splitter->IdFromRowCol(0, c)))));
        // Sizing lays out the panes, so it comes after both exist.
        m_splitter->MoveWindow(0, 0, 600, 300);
        m_position = m_splitter->SetPositionKey("Preferences", "ThumbnailViewerSplitterPosition", nDefault);
    }
    void Close()
    {
        // The pane and host objects are used again by the next Open, so their windows must be gone
        // by then.
        for (CWnd& pane : m_panes)
            pane.DestroyWindow();
        m_splitter->DestroyWindow();
        m_splitter.reset();
        m_host.DestroyWindow();
    }
    int Column0() const
    {
        int cur = 0, min = 0;
        m_splitter->GetColumnInfo(0, cur, min);
        return cur;
    }
    // A redraw of the splitter, as the screen asks for it.
    void Redraw()
    {
        // Grabbing the window into an image makes it paint. The image itself is not examined.
        const std::string path = ::testing::TempDir() + "saved_splitter.png";
        ASSERT_TRUE(VlGrabWindowToPng(m_splitter.get(), path.c_str()));
    }
    // A missing entry comes back as -1 turned into the largest UINT, which cannot be mistaken for
    // a width.
    UINT Stored() { return m_app.GetProfileInt("Preferences", "ThumbnailViewerSplitterPosition", -1); }

    CWinApp m_app{"Vellory"};
    CWnd m_host;
    CWnd m_panes[2];
    std::unique_ptr<CSavedSplitterWnd> m_splitter;
    int m_position = 0;
};

TEST_F(SavedSplitterTest, DraggedWidthSurvivesARestart)
{
    Open(200);
    EXPECT_EQ(m_position, 200);
    EXPECT_EQ(Column0(), 200);
    Redraw();
    EXPECT_EQ(Stored(), static_cast<UINT>(-1)); // unchanged width: nothing written

    // The user drags the bar 120 pixels to the right.
    const int y = 150;
    // The press at 202 lands on the bar just right of the 200 pixel column. The release at 322 is
    // 120 further on, so the column becomes 320.
    m_splitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(202, y));
    m_splitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(322, y));
    m_splitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(322, y));
    EXPECT_EQ(Column0(), 320);
    Redraw();
    EXPECT_EQ(Stored(), 320u);
    Close();

    VlRegistryReload(); // the program starts again
    // The default of 200 is passed again, but the stored 320 takes precedence.
    Open(200);
    EXPECT_EQ(m_position, 320);
    EXPECT_EQ(Column0(), 320);
}

TEST_F(SavedSplitterTest, DefaultOfZeroGivesTwentyWithMinimumZero)
{
    Open(0);
    EXPECT_EQ(m_position, 20);
    // The minimum starts at -1, so reading 0 proves that the call filled it in.
    int cur = 0, min = -1;
    m_splitter->GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 20);
    EXPECT_EQ(min, 0);
}

TEST_F(SavedSplitterTest, PanesTakeFocusAndCommandsGoToTheParent)
{
    Open(200);
    m_host.SetActiveWindow();
    m_splitter->SetActivePane(0, 1);
    VlPumpPendingMessages();
    ASSERT_EQ(CWnd::GetFocus(), &m_panes[1]);
    int row = -1, col = -1;
    EXPECT_EQ(m_splitter->GetActivePane(&row, &col), &m_panes[1]);
    EXPECT_EQ(col, 1);
    // The host is not a pane, so while it has the focus no pane counts as active.
    m_host.SetFocus();
    EXPECT_EQ(m_splitter->GetActivePane(), nullptr);

    int got = 0;
    m_host.MapCommand(4242, [&got] { ++got; });
    m_splitter->SendMessage(WM_COMMAND, 4242, 0);
    EXPECT_EQ(got, 1);
}

} // namespace
