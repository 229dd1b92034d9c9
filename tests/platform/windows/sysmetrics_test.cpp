/*
 * Checks the desktop-style queries a program makes at start-up: screen measures, system
 * parameters, system colours with their brushes, and cursors. Each test first calls
 * VlEnsureGuiEngine and then compares answers with loose bounds or with each other, since real
 * values depend on the desktop. The cursor tests go from standard cursors, through the nesting
 * count of wait cursors, to a cursor built from bytes in a resource table. That last one is
 * followed from registration and loading to what a window shows.
 */
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/cursor.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd.h"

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
    // A negative lfHeight gives the character height rather than the cell height, so the sign
    // matters here, not just the size.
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
    // Asking twice must give the same handle: the brush is shared, so the test does not delete it.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    // An index below or above the range of system colours gives null instead of some default
    // brush.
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
            // Restore must not alter the count: it is 2 here, and leaving this scope takes off
            // just one, giving 1 below.
            inner.Restore();
        }
        EXPECT_EQ(VlWaitCursorDepth(), 1);
    }
    EXPECT_EQ(VlWaitCursorDepth(), 0);
    SetCursor(arrow);
    EXPECT_EQ(GetCursor(), arrow);
}

} // namespace

#include "platform/resources/resources.h"

namespace {

// A 2 x 2 cursor, 1 bit per pixel, hot spot (1, 0).
alignas(4) const BYTE kGroup[] = {0, 0, 2, 0, 1, 0, 2, 0, 4, 0, 1, 0, 1, 0, 68, 0, 0, 0, 5, 0};
alignas(4) const BYTE kImage[] = {
    1, 0, 0, 0,                                                   // hot spot
    40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, // header: 2 x (2 * 2), 1 bit
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 255, 255, 255, 0,                                 // black, white
    0x40, 0, 0, 0, 0x80, 0, 0, 0,                                 // colour rows
    0x00, 0, 0, 0, 0x40, 0, 0, 0,                                 // mask rows
};

TEST(Cursors, CursorsFromTheProgramsResources)
{
    VlEnsureGuiEngine();
    const VlResourceEntry table[] = {
        {nullptr, 12, nullptr, 77, 0x0409, kGroup, sizeof(kGroup)},
        {nullptr, 1, nullptr, 5, 0x0409, kImage, sizeof(kImage)},
        {nullptr, 12, nullptr, 78, 0x0409, kGroup, sizeof(kGroup) - 1}, // cut short
    };
    // The count must match the entries in the table. Entry 78 has the same bytes as 77 but one
    // fewer in its size, so the length alone makes it fail.
    VlRegisterResourceTable(table, 3);
    HCURSOR own = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(77));
    EXPECT_NE(own, nullptr);
    EXPECT_EQ(LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(77)), own); // loaded once
    EXPECT_EQ(LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(78)), nullptr);
    EXPECT_EQ(LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(79)), nullptr);
    // The table goes away before the cursor is used, so the checks below also show that a loaded
    // handle outlives its registration.
    VlUnregisterResourceTable(table);

    // Shown over a window, the cursor is the 2 x 2 picture with its point at (1, 0).
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 100, 100, 60, 60, nullptr, nullptr));
    VlPumpPendingMessages();
    // The window spans 100 to 160 both ways, so (130, 130) puts the pointer in its middle.
    SetCursorPos(130, 130);
    SetCursor(own);
    EXPECT_EQ(GetCursor(), own);
    SIZE size{};
    POINT hotSpot{};
    // GetCursor only tells which handle was set; this asks for the size and hot spot of what the
    // window shows.
    ASSERT_TRUE(VlShownCursor(&wnd, size, hotSpot));
    EXPECT_EQ(size.cx, 2);
    EXPECT_EQ(size.cy, 2);
    EXPECT_EQ(hotSpot.x, 1);
    EXPECT_EQ(hotSpot.y, 0);
    wnd.DestroyWindow();
}

} // namespace
