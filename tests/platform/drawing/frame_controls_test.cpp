// Font enumeration and the frames of standard controls drawn on their own.
#include "platform/drawing/dc.h"
#include "platform/windows/app.h"
#include "platform/windows/sysmetrics.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Checks what EnumFonts reports to its callback and what DrawFrameControl paints. The font tests
// pass a map or a counter through the LPARAM, and Collect fills the map with one Seen for each
// face name. The control tests draw into the fixture's small bitmap and judge the result by
// reading pixels back and comparing them with system colours. The GUI engine is started before
// either kind of work.
struct Seen {
    DWORD type;
    BYTE charset;
    BYTE pitchBits;
};

// Copies plain values out of the structures, so nothing in the map points at the caller's data. A
// face reported twice keeps its last values.
int Collect(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD type, LPARAM lParam)
{
    auto* seen = reinterpret_cast<std::map<std::string, Seen>*>(lParam);
    (*seen)[font->lfFaceName] = {type, font->lfCharSet, metrics->tmPitchAndFamily};
    // A non-zero answer asks for the next font; EnumFonts hands back the last answer, which is why
    // the test expects non-zero.
    return 1;
}

TEST(EnumFonts, ReportsTheInstalledFamiliesWithTheirPitch)
{
    VlEnsureGuiEngine();
    std::map<std::string, Seen> seen;
    EXPECT_NE(EnumFonts(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&seen)), 0);
    // The Liberation fonts come with the program's dependencies.
    ASSERT_TRUE(seen.count("Liberation Sans"));
    // The presence checks must come first: operator[] would add a zeroed entry for a missing face,
    // and a zeroed entry passes both the clear pitch bit and the ANSI_CHARSET (0) checks.
    ASSERT_TRUE(seen.count("Liberation Mono"));
    EXPECT_EQ(seen["Liberation Sans"].type, TRUETYPE_FONTTYPE);
    EXPECT_EQ(seen["Liberation Sans"].charset, ANSI_CHARSET);
    // The pitch bit is set for proportional fonts and clear for fixed-pitch ones.
    EXPECT_TRUE(seen["Liberation Sans"].pitchBits & TMPF_FIXED_PITCH);
    EXPECT_FALSE(seen["Liberation Mono"].pitchBits & TMPF_FIXED_PITCH);
    EXPECT_TRUE(seen["Liberation Mono"].pitchBits & TMPF_TRUETYPE);

    std::map<std::string, Seen> one;
    // The name is matched without regard to case, but reported in the font's own spelling.
    EnumFonts(nullptr, "liberation mono", Collect, reinterpret_cast<LPARAM>(&one));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one.count("Liberation Mono"));
}

TEST(EnumFonts, OffersTheCoreFacesTheConfigurationDrawsWithOtherFamilies)
{
    VlEnsureGuiEngine();
    std::map<std::string, Seen> seen;
    EnumFonts(nullptr, nullptr, Collect, reinterpret_cast<LPARAM>(&seen));
    // Documents name these faces; here they are drawn with the Liberation families, and
    // are offered under their own names with the pitch of what draws them.
    for (const char* face : {"Arial", "Courier New", "Times New Roman"})
        ASSERT_TRUE(seen.count(face)) << face;
    EXPECT_FALSE(seen["Courier New"].pitchBits & TMPF_FIXED_PITCH);
    EXPECT_TRUE(seen["Times New Roman"].pitchBits & TMPF_FIXED_PITCH);
    EXPECT_EQ(seen["Arial"].charset, ANSI_CHARSET);

    std::map<std::string, Seen> one;
    EnumFonts(nullptr, "courier new", Collect, reinterpret_cast<LPARAM>(&one));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one.count("Courier New"));
}

TEST(EnumFonts, StopsWhenTheCallbackSaysSo)
{
    VlEnsureGuiEngine();
    int calls = 0;
    // The lambda captures nothing, as only then does it convert to the callback's function
    // pointer; the counter travels through lParam instead.
    auto once = [](const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM lParam) {
        ++*reinterpret_cast<int*>(lParam);
        return 0;
    };
    EXPECT_EQ(EnumFonts(nullptr, nullptr, once, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

// Gives each test a fresh 40 x 40 bitmap of known colour. A failed ASSERT in SetUp keeps the test
// body from running.
class FrameControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // At 32 bits a pixel, colours read back exactly, without rounding to a smaller palette.
        ASSERT_TRUE(bitmap.CreateBitmap(40, 40, 1, 32, nullptr));
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 40, 40, RGB(1, 2, 3));
    }
    CDC dc;
    CBitmap bitmap;
};

TEST_F(FrameControlTest, PushButtonsRaiseAndSink)
{
    CRect r(0, 0, 40, 20);
    ASSERT_TRUE(DrawFrameControl(dc.GetSafeHdc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_EQ(dc.GetPixel(20, 10), GetSysColor(COLOR_BTNFACE));
    // Both corners are saved now because the pushed button is drawn over the same pixels.
    const COLORREF raisedTopLeft = dc.GetPixel(0, 0);
    const COLORREF raisedBottomRight = dc.GetPixel(39, 19);
    // Raised: light above and left, dark below and right.
    EXPECT_NE(raisedTopLeft, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(raisedBottomRight, raisedTopLeft);
    CRect pressed(0, 0, 40, 20);
    DrawFrameControl(dc.GetSafeHdc(), &pressed, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    // Sunk: the dark edge is above and left now.
    EXPECT_NE(dc.GetPixel(0, 0), raisedTopLeft);
    // Sums the three channels (0 to 765), so edges can be ranked as lighter or darker without
    // fixing their exact colours.
    auto brightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    EXPECT_LT(brightness(dc.GetPixel(0, 0)), brightness(GetSysColor(COLOR_BTNFACE)));
    EXPECT_GT(brightness(raisedTopLeft), brightness(raisedBottomRight));
    EXPECT_EQ(dc.GetPixel(20, 10), GetSysColor(COLOR_BTNFACE));
}

TEST_F(FrameControlTest, CheckBoxesShowTheirMarkOnlyWhenChecked)
{
    // Counts text-coloured pixels from 3 to 16 on both axes. Leaving out the outer three pixels of
    // the 20 x 20 box keeps its frame out of the count.
    auto inked = [&]() {
        int n = 0;
        for (int y = 3; y < 17; ++y)
            for (int x = 3; x < 17; ++x)
                if (dc.GetPixel(x, y) == GetSysColor(COLOR_BTNTEXT))
                    ++n;
        return n;
    };
    CRect r(0, 0, 20, 20);
    DrawFrameControl(dc.GetSafeHdc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK);
    EXPECT_EQ(dc.GetPixel(10, 10), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(inked(), 0);
    DrawFrameControl(dc.GetSafeHdc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_GT(inked(), 5);
    // Drawn straight over the checked box, so the centre also shows that the old contents were
    // painted over.
    DrawFrameControl(dc.GetSafeHdc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
    EXPECT_EQ(dc.GetPixel(10, 10), GetSysColor(COLOR_BTNFACE));
}

TEST_F(FrameControlTest, ScrollArrowsPointTheirWay)
{
    auto inkRows = [&](bool top) {
        int n = 0;
        // Compares rows 8 and 9 with rows 11 and 12, two on each side of the middle row 10, which
        // is skipped.
        const int y0 = top ? 8 : 11, y1 = top ? 10 : 13;
        for (int y = y0; y < y1; ++y)
            for (int x = 4; x < 16; ++x)
                if (dc.GetPixel(x, y) == GetSysColor(COLOR_BTNTEXT))
                    ++n;
        return n;
    };
    CRect r(0, 0, 20, 20);
    DrawFrameControl(dc.GetSafeHdc(), &r, DFC_SCROLL, DFCS_SCROLLDOWN);
    // Pointing down: the wide end is above the middle, the tip below.
    EXPECT_GT(inkRows(true), inkRows(false));
    // Uses the same square again, so the comparison can turn round only if the first arrow is
    // painted over.
    DrawFrameControl(dc.GetSafeHdc(), &r, DFC_SCROLL, DFCS_SCROLLUP);
    EXPECT_LT(inkRows(true), inkRows(false));
    EXPECT_FALSE(DrawFrameControl(dc.GetSafeHdc(), &r, 99, 0));
}

} // namespace
