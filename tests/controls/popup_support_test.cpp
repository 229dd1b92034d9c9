// The list fonts, tooltip texts and point sizes beside the popups.
#include "controls/popup_support.h"
#include "platform/controls/toolbar.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

namespace {

TEST(ListFonts, TheBoldFontIsTheNormalOneAtWeight700)
{
    VlEnsureGuiEngine();
    LOGFONT normal = {}, bold = {};
    ASSERT_TRUE(GetListFont().GetLogFont(&normal));
    ASSERT_TRUE(GetListBoldFont().GetLogFont(&bold));
    EXPECT_EQ(normal.lfHeight, -14); // the preference's default size
    EXPECT_EQ(bold.lfHeight, normal.lfHeight);
    EXPECT_EQ(bold.lfWeight, 700);
    EXPECT_STREQ(bold.lfFaceName, normal.lfFaceName);
    EXPECT_GE(GetListFontMetrics().tmHeight, 14);
    EXPECT_GE(GetListBoldFontHeight(), 14);
    // Made once: the same objects every time.
    EXPECT_EQ(&GetListFont(), &GetListFont());
}

TEST(TipText, SuppliesTheTextUntilTheNextRequest)
{
    CTipText holder;
    TOOLTIPTEXT request = {};
    EXPECT_FALSE(holder.SupplyTipText("", &request));
    EXPECT_FALSE(holder.SupplyTipText(nullptr, &request));
    EXPECT_EQ(request.lpszText, nullptr);
    {
        CString text = "Choose the sire";
        EXPECT_TRUE(holder.SupplyTipText(text, &request));
    }
    EXPECT_STREQ(request.lpszText, "Choose the sire"); // kept by the holder, not the caller
}

TEST(PointsToPixels, ScalesByTheDevicesResolution)
{
    VlEnsureGuiEngine();
    EXPECT_EQ(PointsToPixels(12, nullptr), 12);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    ASSERT_GT(dpi, 0);
    EXPECT_EQ(PointsToPixels(72, &dc), dpi);
    EXPECT_EQ(PointsToPixels(10, &dc), 10 * dpi / 72); // integer arithmetic
}

} // namespace
