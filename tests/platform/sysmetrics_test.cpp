/*
 * Checks the system metric, parameter, colour and cursor calls mainly by the relations their
 * answers must keep, since screen size and colour scheme vary between machines. Each test starts
 * the GUI engine before its first query, and the tests share no fixture or other state of their
 * own.
 */
#include "platform/app.h"
#include "platform/cursor.h"
#include "platform/sysmetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(SysMetrics, ScreenWorkAreaAndMenuFont)
{
    VlEnsureGuiEngine();
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GE(GetSystemMetrics(SM_CYMENU), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_LE(work.right - work.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(work.right - work.left, 0);
    NONCLIENTMETRICS ncm{};
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0)); // size not set
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
    // A negative height asks for that character height; a positive one would mean the cell height,
    // which includes the internal leading.
    EXPECT_LT(ncm.lfMenuFont.lfHeight, 0);
    EXPECT_NE(ncm.lfMenuFont.lfFaceName[0], 0);
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_GT(lines, 0u);
    EXPECT_FALSE(SystemParametersInfo(0xFFFF, 0, &lines, 0));
}

TEST(SysMetrics, ColoursAndSharedBrushes)
{
    VlEnsureGuiEngine();
    // Text and window background differ in any usable scheme.
    EXPECT_NE(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    // An index outside the colour table, below or above, gives null and no default brush.
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

TEST(Cursors, StandardCursorsAndNestedWaitCursors)
{
    VlEnsureGuiEngine();
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(LoadCursor(nullptr, IDC_WAIT), arrow);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(VlWaitCursorDepth(), 0);
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_EQ(VlWaitCursorDepth(), 2);
            // Restore shows the wait cursor again without changing the nesting count: it stays 2
            // here and drops to 1 when inner is destroyed.
            inner.Restore();
        }
        EXPECT_EQ(VlWaitCursorDepth(), 1);
    }
    EXPECT_EQ(VlWaitCursorDepth(), 0);
    SetCursor(arrow);
    EXPECT_EQ(GetCursor(), arrow);
}

} // namespace
