// Image lists: pictures added with masks or a mask colour draw only their visible pixels;
// the transparent ones keep what was under them.
#include "platform/drawing/imagelist.h"
#include "platform/windows/sysmetrics.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A strip of pictures 4 x 3: picture i is filled with colours[i], its top-left pixel is
// magenta (the mask colour) and, in picture 1, its whole bottom row too.
void MakeStrip(CBitmap& bmp, const std::vector<COLORREF>& colours)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bmp.CreateBitmap(4 * static_cast<int>(colours.size()), 3, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bmp);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int x = 4 * static_cast<int>(i);
        dc.FillSolidRect(x, 0, 4, 3, colours[i]);
        dc.SetPixel(x, 0, kMagenta);
        if (i == 1)
            dc.FillSolidRect(x, 2, 4, 1, kMagenta);
    }
    dc.SelectObject(old);
}

class ImageListDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(target.CreateBitmap(W, H, 1, 32, nullptr));
        dc.SelectObject(&target);
        dc.FillSolidRect(0, 0, W, H, kWhite);
    }
    static constexpr int W = 20, H = 10;
    CDC dc;
    CBitmap target;
};

TEST_F(ImageListDraw, MaskColourMakesPixelsTransparent)
{
    CImageList list;
    ASSERT_TRUE(list.Create(4, 3, ILC_COLOR24 | ILC_MASK, 0, 4));
    CBitmap strip;
    MakeStrip(strip, {kRed, kGreen, kBlue});
    EXPECT_EQ(list.Add(&strip, kMagenta), 0);
    EXPECT_EQ(list.GetImageCount(), 3);
    EXPECT_EQ(list.Add(&strip, kMagenta), 3); // the index of the first new picture
    EXPECT_EQ(list.GetImageCount(), 6);

    ASSERT_TRUE(list.Draw(&dc, 1, CPoint(2, 2), ILD_TRANSPARENT));
    EXPECT_EQ(dc.GetPixel(2, 2), kWhite); // masked top-left keeps the background
    EXPECT_EQ(dc.GetPixel(3, 2), kGreen);
    EXPECT_EQ(dc.GetPixel(5, 3), kGreen);
    EXPECT_EQ(dc.GetPixel(3, 4), kWhite); // masked bottom row
    EXPECT_EQ(dc.GetPixel(6, 2), kWhite); // outside the picture
    // Without a background colour the normal style is transparent too.
    ASSERT_TRUE(list.Draw(&dc, 2, CPoint(10, 2), ILD_NORMAL));
    EXPECT_EQ(dc.GetPixel(10, 2), kWhite);
    EXPECT_EQ(dc.GetPixel(11, 2), kBlue);
}

TEST_F(ImageListDraw, BackgroundColourFillsMaskedPixelsInNormalStyleOnly)
{
    CImageList list;
    ASSERT_TRUE(list.Create(4, 3, ILC_COLOR4 | ILC_MASK, 1, 1));
    CBitmap strip;
    MakeStrip(strip, {kRed});
    ASSERT_EQ(list.Add(&strip, kMagenta), 0);
    EXPECT_EQ(list.SetBkColor(kYellow), CLR_NONE);
    ASSERT_TRUE(list.Draw(&dc, 0, CPoint(0, 0), ILD_NORMAL));
    EXPECT_EQ(dc.GetPixel(0, 0), kYellow);
    EXPECT_EQ(dc.GetPixel(1, 0), kRed);
    ASSERT_TRUE(list.Draw(&dc, 0, CPoint(8, 0), ILD_TRANSPARENT));
    EXPECT_EQ(dc.GetPixel(8, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(9, 0), kRed);
    // The mask alone: black where the picture shows, white where it is transparent.
    ASSERT_TRUE(list.Draw(&dc, 0, CPoint(14, 0), ILD_MASK));
    EXPECT_EQ(dc.GetPixel(14, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(15, 0), RGB(0, 0, 0));
}

TEST_F(ImageListDraw, ExplicitMaskBitmapAndListWithoutMask)
{
    CBitmap strip, mask;
    MakeStrip(strip, {kRed, kGreen});
    ASSERT_TRUE(mask.CreateBitmap(8, 3, 1, 1, nullptr)); // starts black: all visible
    {
        CDC m;
        m.CreateCompatibleDC(nullptr);
        CBitmap* old = m.SelectObject(&mask);
        m.FillSolidRect(0, 0, 2, 3, kWhite); // the left half of picture 0 transparent
        m.SelectObject(old);
    }
    CImageList masked;
    ASSERT_TRUE(masked.Create(4, 3, ILC_COLOR32 | ILC_MASK, 0, 2));
    ASSERT_EQ(masked.Add(&strip, &mask), 0);
    masked.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(dc.GetPixel(1, 1), kWhite);
    EXPECT_EQ(dc.GetPixel(2, 1), kRed);
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(3, 0), kRed);

    // Without ILC_MASK every pixel is drawn, the mask colour included.
    CImageList plain;
    ASSERT_TRUE(plain.Create(4, 3, ILC_COLOR24, 0, 2));
    ASSERT_EQ(plain.Add(&strip, kMagenta), 0);
    plain.Draw(&dc, 1, CPoint(10, 0), ILD_TRANSPARENT);
    EXPECT_EQ(dc.GetPixel(10, 0), kMagenta);
    EXPECT_EQ(dc.GetPixel(11, 0), kGreen);
}

TEST_F(ImageListDraw, ReplaceRemoveAndIcons)
{
    CImageList list;
    ASSERT_TRUE(list.Create(4, 3, ILC_COLOR24 | ILC_MASK, 0, 1));
    CBitmap strip;
    MakeStrip(strip, {kRed, kGreen, kBlue});
    ASSERT_EQ(list.Add(&strip, kMagenta), 0);

    EXPECT_TRUE(list.Remove(0)); // later pictures move down
    EXPECT_EQ(list.GetImageCount(), 2);
    list.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(dc.GetPixel(1, 0), kGreen);
    EXPECT_FALSE(list.Remove(2));

    // An icon taken out keeps colour and mask; added back it is the same picture.
    HICON icon = list.ExtractIcon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(VlGetIconSize(icon).cx, 4);
    EXPECT_EQ(list.Add(icon), 2);
    EXPECT_EQ(list.Replace(0, icon), 0);
    list.Draw(&dc, 0, CPoint(5, 0), ILD_TRANSPARENT);
    EXPECT_EQ(dc.GetPixel(5, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(6, 0), kBlue);
    ASSERT_TRUE(DrawIconEx(dc.m_hDC, 10, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(dc.GetPixel(10, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(11, 1), kBlue);
    // With a background brush the icon is composed on that colour.
    CBrush yellow(kYellow);
    ASSERT_TRUE(DrawIconEx(dc.m_hDC, 15, 0, icon, 0, 0, 0, yellow, DI_NORMAL));
    EXPECT_EQ(dc.GetPixel(15, 0), kYellow);
    EXPECT_EQ(dc.GetPixel(16, 0), kBlue);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));

    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_FALSE(list.Draw(&dc, 0, CPoint(0, 0), ILD_NORMAL));
}

TEST_F(ImageListDraw, SelectedStyleBlendsWithTheHighlight)
{
    CImageList list;
    ASSERT_TRUE(list.Create(4, 3, ILC_COLOR24 | ILC_MASK, 0, 1));
    CBitmap strip;
    MakeStrip(strip, {RGB(200, 200, 200)});
    list.Add(&strip, kMagenta);
    list.DrawEx(&dc, 0, CPoint(0, 0), CSize(0, 0), CLR_NONE, RGB(0, 0, 0), ILD_SELECTED);
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(100, 100, 100));
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite); // still masked
    list.DrawEx(&dc, 0, CPoint(5, 0), CSize(0, 0), CLR_NONE, RGB(0, 0, 0), ILD_FOCUS);
    EXPECT_EQ(dc.GetPixel(6, 1), RGB(150, 150, 150));
}

TEST(ImageList, PartOfAPictureAndInfo)
{
    CImageList list;
    ASSERT_TRUE(list.Create(4, 3, ILC_COLOR24 | ILC_MASK, 0, 1));
    CBitmap strip;
    MakeStrip(strip, {kRed, kGreen, kBlue, kRed, kGreen}); // a second row of the store
    ASSERT_EQ(list.Add(&strip, kMagenta), 0);
    IMAGEINFO info{};
    ASSERT_TRUE(list.GetImageInfo(4, &info));
    EXPECT_EQ(CRect(info.rcImage), CRect(0, 3, 4, 6));
    ASSERT_NE(info.hbmImage, nullptr);
    ASSERT_NE(info.hbmMask, nullptr);
    EXPECT_FALSE(list.GetImageInfo(5, &info));

    CDC dc;
    CBitmap target;
    dc.CreateCompatibleDC(nullptr);
    target.CreateBitmap(6, 6, 1, 32, nullptr);
    dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 6, 6, kWhite);
    // The lower-right 2 x 2 of picture 4 only.
    ASSERT_TRUE(list.DrawIndirect(&dc, 4, CPoint(0, 0), CSize(2, 2), CPoint(2, 1), ILD_TRANSPARENT));
    EXPECT_EQ(dc.GetPixel(0, 0), kGreen);
    EXPECT_EQ(dc.GetPixel(1, 1), kGreen);
    EXPECT_EQ(dc.GetPixel(2, 0), kWhite);
    EXPECT_EQ(dc.GetPixel(0, 2), kWhite);
}

TEST(ImageList, BadArgumentsFail)
{
    CImageList list;
    EXPECT_FALSE(list.Create(0, 15, ILC_MASK, 1, 1));
    EXPECT_FALSE(list.Create(16, -1, ILC_MASK, 1, 1));
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(list.Add(static_cast<CBitmap*>(nullptr), kMagenta), -1);
    ASSERT_TRUE(list.Create(16, 15, ILC_MASK, 1, 1));
    CBitmap narrow; // narrower than one picture: nothing to add
    narrow.CreateBitmap(10, 15, 1, 32, nullptr);
    EXPECT_EQ(list.Add(&narrow, kMagenta), -1);
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(list.ExtractIcon(0), nullptr);
    EXPECT_FALSE(list.Create(99u, 16, 1, kMagenta)); // a bitmap resource that does not exist
}

} // namespace
