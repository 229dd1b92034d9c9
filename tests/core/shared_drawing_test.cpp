/*
 * Checks the shared drawing, rectangle, comma list and debug menu helpers. The frame tests draw on
 * a small white bitmap in memory and read single pixels back, so a pixel that is still white was
 * not painted. The colour and registry tests change state that belongs to the whole process.
 */
#include "core/desktop/shared_drawing.h"
#include "core/desktop/machine_checks.h"
#include "core/storage/registry_key.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/files/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        // At 32 bits per pixel the colours read back exactly as they were drawn.
        ASSERT_TRUE(m_bitmap.CreateBitmap(40, 40, 1, 32, nullptr));
        ASSERT_NE(m_dc.SelectObject(&m_bitmap), nullptr);
        m_dc.FillSolidRect(0, 0, 40, 40, kWhite);
    }
    // m_bitmap is declared after m_dc and so is destroyed before it; deleting the DC here means
    // the bitmap is no longer selected by then.
    void TearDown() override { m_dc.DeleteDC(); }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
    CDC m_dc;
    CBitmap m_bitmap;
    CBrush m_a{kRed}, m_b{kBlue}, m_c{kGreen};
};

TEST_F(FrameTest, EqualWidthsDrawNoShadow)
{
    // The bands lie outside the rectangle: the left one covers x 8 and 9, the right one 20 and 21,
    // and 22 stays white.
    DrawFrameBands(&m_dc, RECT{10, 10, 20, 20}, &m_a, &m_b, &m_c, 2, 2, 2, 2);
    EXPECT_EQ(At(8, 8), kRed);   // top-left corner, top band
    EXPECT_EQ(At(9, 15), kRed);  // left band
    EXPECT_EQ(At(21, 15), kBlue); // right band in b
    EXPECT_EQ(At(15, 21), kBlue); // bottom band in b
    EXPECT_EQ(At(22, 15), kWhite);
    EXPECT_EQ(At(15, 15), kWhite);
}

TEST_F(FrameTest, WiderRightAndBottomMakeAShadow)
{
    // The right side is 2 wider than the left, and that excess becomes the shadow: x 20 and 21 are
    // in a, 22 and 23 in b.
    DrawFrameBands(&m_dc, RECT{10, 10, 20, 20}, &m_a, &m_b, &m_c, 2, 2, 4, 4);
    EXPECT_EQ(At(21, 15), kRed);  // right band now in a
    EXPECT_EQ(At(23, 15), kBlue); // shadow
    EXPECT_EQ(At(23, 9), kGreen); // corner beside the shadow
    EXPECT_EQ(At(15, 23), kBlue);
    EXPECT_EQ(At(9, 23), kGreen);
    EXPECT_EQ(At(24, 15), kWhite);
}

TEST_F(FrameTest, ClipLeavesMissedBandsAlone)
{
    // The clip ends at x 15 while the right band starts at 20, so that band is not drawn; the left
    // one is.
    const RECT clip{0, 0, 15, 40};
    DrawFrameBands(&m_dc, RECT{10, 10, 20, 20}, &m_a, &m_b, nullptr, 2, 2, 4, 4, &clip);
    EXPECT_EQ(At(9, 15), kRed);
    EXPECT_EQ(At(21, 15), kWhite);
    EXPECT_EQ(At(23, 15), kWhite);
    // Here the bands lie within the rectangle, so its own corner pixel is painted.
    DrawFrameBandsInside(&m_dc, RECT{0, 0, 10, 10}, &m_a, &m_b, nullptr, 2, 2, 2, 2);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(9, 5), kBlue);
    EXPECT_EQ(At(5, 5), kWhite);
    FillColourBox(&m_dc, 30, 30, 35, 35, kGreen);
    EXPECT_EQ(At(34, 34), kGreen);
    EXPECT_EQ(At(35, 35), kWhite);
}

TEST(SystemColours, LevelDecidesHowManyAreRead)
{
    const int saved = g_nWindowsLevel;
    g_nWindowsLevel = 7;
    RefreshSystemColors();
    // A marker colour in the last entry: the refresh at level 6 stops at index 28 and must leave
    // it alone.
    SystemColorTable.colors[29] = RGB(1, 2, 3);
    g_nWindowsLevel = 6;
    RefreshSystemColors();
    EXPECT_EQ(SystemColorTable.highestIndex, 28);
    EXPECT_EQ(SystemColorTable.colors[29], RGB(1, 2, 3));
    CBrush* brush = GetSystemColorBrush(15);
    EXPECT_EQ(brush, GetSystemColorBrush(15));
    LOGBRUSH lb{};
    brush->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, SystemColorTable.colors[15]);
    g_nWindowsLevel = saved;
    OnWindowsLevelChanged();
}

TEST(Rectangles, CentreAndMoveInside)
{
    CPoint c = RectCentre(RECT{0, 0, 5, 5});
    EXPECT_EQ(c.x, 2);
    // The centre of -5 and 0 is -2.5, which goes down to -3; plain integer division would give -2.
    c = RectCentre(RECT{-5, -5, 0, 0});
    EXPECT_EQ(c.x, -3);
    EXPECT_EQ(c.y, -3);
    const RECT bounds{0, 0, 100, 100};
    // The right edge is 30 too far out, so the whole rectangle moves left by 30 and keeps its
    // size.
    CRect r = MoveRectInside(RECT{90, 10, 130, 30}, bounds);
    EXPECT_EQ(r, CRect(60, 10, 100, 30));
    r = MoveRectInside(RECT{-20, -5, 20, 15}, bounds);
    EXPECT_EQ(r, CRect(0, 0, 40, 20));
    // At 200 wide it cannot fit into 100, so its left edge is aligned with the bounds.
    r = MoveRectInside(RECT{50, 0, 250, 10}, bounds);
    EXPECT_EQ(r.left, 0);
}

TEST(CommaLists, FindAndGet)
{
    const char* months = "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec";
    // With true, the start of an item is enough, and "Mar" comes before "May"; with false, the
    // whole item must match.
    EXPECT_EQ(FindCommaListItem(months, "Ma", true), 2);
    EXPECT_EQ(FindCommaListItem(months, "Ma", false), -1);
    EXPECT_EQ(FindCommaListItem(months, "mar", false), 2);
    EXPECT_EQ(FindCommaListItem(months, "mar", true), 2);
    // An exact match wins over an earlier item that merely starts with the text.
    EXPECT_EQ(FindCommaListItem("June,Jun", "Jun", true), 1);
    EXPECT_STREQ(GetCommaListItem(months, 11), "Dec");
    // An index past the end gives the same empty text as an empty item, so the result does not
    // tell them apart.
    EXPECT_STREQ(GetCommaListItem(months, 12), "");
    EXPECT_STREQ(GetCommaListItem("a,,b", 1), "");
    EXPECT_STREQ(GetCommaListItem("a,,b", 2), "b");
}

TEST(DebugMenu, SwitchComesFromTheRegistry)
{
    std::string config = std::string(std::getenv("VELLORY_TEST_TMP")) + "/debugmenu";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    VlRegistryReload();
    SetRegistryRoot("Software\\Quenmar\\Vellory", HKEY_CURRENT_USER);
    EXPECT_FALSE(IsDebugMenuEnabled());
    CRegistryKey key;
    ASSERT_TRUE(key.Open("\\Config", FALSE, KEY_READ | KEY_SET_VALUE));
    key.SetDword("EnableDebugMenu", 1);
    // The switch is read afresh at each call: the new value counts without a reload.
    EXPECT_TRUE(IsDebugMenuEnabled());
    key.SetDword("EnableDebugMenu", 0);
    EXPECT_FALSE(IsDebugMenuEnabled());
    key.Close();
    VlRegistryReload();
}

} // namespace
