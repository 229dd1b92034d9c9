// Control faces: the image and the label placed by arrangement and alignment, centred
// together as a group, the image band, the disabled image and the no-prefix label.
#include "platform/drawing/dc.h"
#include "platform/drawing/imagelist.h"
#include "ui/windows/layout_utils.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Eight 16 x 15 pictures: picture 7 a full red block in the normal list, a blue block in
// the disabled list; the others are magenta (transparent).
void FillList(CImageList& list, COLORREF colour)
{
    ASSERT_TRUE(list.Create(16, 15, ILC_COLOR24 | ILC_MASK, 0, 8));
    CDC dc;
    CBitmap strip;
    dc.CreateCompatibleDC(nullptr);
    strip.CreateBitmap(8 * 16, 15, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&strip);
    dc.FillSolidRect(0, 0, 8 * 16, 15, kMagenta);
    dc.FillSolidRect(7 * 16, 0, 16, 15, colour);
    dc.SelectObject(old);
    ASSERT_EQ(list.Add(&strip, kMagenta), 0);
}

class FaceLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillList(normal, kRed);
        FillList(disabled, kBlue);
        SetFaceImageLists(&normal, &disabled);
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(target.CreateBitmap(W, H, 1, 32, nullptr));
        dc.SelectObject(&target);
        face.Init();
        face.SetImage(1, kMagenta, 16, 15, 7 * 256, 7 * 256);
    }
    void TearDown() override { SetFaceImageLists(nullptr, nullptr); }
    void Draw(const char* text, UINT flags = 0, COLORREF imageBack = FACE_NO_COLOUR)
    {
        dc.FillSolidRect(0, 0, W, H, RGB(0, 0, 0));
        face.Draw(FaceDrawParams{&dc, 0, 0, 80, 30, 0, 0, flags, text, RGB(0, 0, 0), kBack, 0, imageBack});
    }
    // The left edge of the first pixel of the colour, scanning columns; -1 when none.
    int FirstColumnOf(COLORREF c, int from = 0, int to = 80)
    {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 30; ++y)
                if (dc.GetPixel(x, y) == c)
                    return x;
        return -1;
    }
    int LastColumnNotOf(COLORREF c)
    {
        for (int x = 79; x >= 0; --x)
            for (int y = 0; y < 30; ++y)
                if (dc.GetPixel(x, y) != c)
                    return x;
        return -1;
    }
    static constexpr int W = 80, H = 30;
    CImageList normal, disabled;
    CDC dc;
    CBitmap target;
    CFaceLayout face;
};

TEST_F(FaceLayoutTest, InitDefaults)
{
    EXPECT_EQ(face.m_imageAlign, 0);
    EXPECT_EQ(face.m_labelAlign, 0);
    EXPECT_EQ(face.m_arrangement, 4);
    EXPECT_EQ(face.m_labelMarginX, 8);
    EXPECT_EQ(face.m_labelMarginY, 0);
    EXPECT_EQ(face.m_imageMarginX, 0);
}

TEST_F(FaceLayoutTest, ImageAloneIsCentredAndTheRestIsBackground)
{
    Draw(nullptr);
    // AlignRect(16, 15, 0, 0, 80, 30, 0, 0, centre) = (32, 7).
    EXPECT_EQ(dc.GetPixel(32, 7), kRed);
    EXPECT_EQ(dc.GetPixel(47, 21), kRed);
    EXPECT_EQ(dc.GetPixel(31, 7), kBack);
    EXPECT_EQ(dc.GetPixel(48, 21), kBack);
    EXPECT_EQ(dc.GetPixel(32, 22), kBack);
}

TEST_F(FaceLayoutTest, WestImageAndLabelFormOneCentredGroup)
{
    const CSize text = dc.GetTextExtent("Ab", 2);
    Draw("Ab");
    const int labelBox = text.cx + 8;
    const int s = (80 - 16 - labelBox) / 2;
    EXPECT_EQ(FirstColumnOf(kRed), s);
    EXPECT_EQ(dc.GetPixel(s + 15, 7), kRed);
    EXPECT_EQ(dc.GetPixel(s + 16, 7), kBack);
    // The text starts after the image and its margin.
    const int firstInk = FirstColumnOf(RGB(0, 0, 0), s + 16, 80);
    EXPECT_GE(firstInk, s + 16 + 8);
    EXPECT_LE(firstInk, s + 16 + 8 + 2);

    // Arrangement 0 lays out like 4.
    std::vector<COLORREF> west;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            west.push_back(dc.GetPixel(x, y));
    face.m_arrangement = 0;
    Draw("Ab");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(dc.GetPixel(x, y), west[static_cast<size_t>(y * 80 + x)]) << x << "," << y;

    // East: the image on the right of the label, the group centred as well.
    face.m_arrangement = 3;
    Draw("Ab");
    EXPECT_EQ(FirstColumnOf(kRed), 80 - 16 - s);
}

TEST_F(FaceLayoutTest, LabelAloneWithoutImageId)
{
    face.m_imageId = 0;
    Draw("Ab");
    EXPECT_EQ(FirstColumnOf(kRed), -1);
    EXPECT_NE(FirstColumnOf(RGB(0, 0, 0)), -1);
}

TEST_F(FaceLayoutTest, ImageBandReachesHalfTheLabelMargin)
{
    const CSize text = dc.GetTextExtent("Ab", 2);
    Draw("Ab", 0, RGB(0, 255, 0));
    const int s = (80 - 16 - (text.cx + 8)) / 2;
    // The band covers the rectangle up to the label part's left edge + 4.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(s + 16 + 4 - 1, 29), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(s + 16 + 4, 29), kBack);
}

TEST_F(FaceLayoutTest, DisabledFaceUsesTheDisabledListOrNone)
{
    Draw(nullptr, FACE_DISABLED);
    EXPECT_EQ(dc.GetPixel(32, 7), kBlue);
    face.m_disabledCode = -1;
    Draw(nullptr, FACE_DISABLED);
    EXPECT_EQ(FirstColumnOf(kBlue), -1);
    EXPECT_EQ(FirstColumnOf(kRed), -1);
}

TEST_F(FaceLayoutTest, NoPrefixShowsTheAmpersand)
{
    face.m_imageId = 0;
    face.m_labelAlign = 4; // West: the label starts at the margin
    Draw("A&B");
    const int withPrefix = LastColumnNotOf(kBack);
    Draw("A&B", FACE_NOPREFIX);
    const int noPrefix = LastColumnNotOf(kBack);
    EXPECT_GT(noPrefix, withPrefix);
}

} // namespace
