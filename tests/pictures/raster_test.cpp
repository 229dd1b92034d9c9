// Raster pictures: every format decoded from files the test writes; damaged and truncated
// files refused; recolour, fade and the transparent mask seen on pixels.
#include "pictures/dib_bitmap.h"
#include "pictures/picture_object.h"
#include "pictures/raster_decoders.h"
#include "tests/pictures/picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Blue grows with x and green with y, while red stays 200. The cast to BYTE wraps at 64 pixels: a
// 64 x 48 picture reaches 63 * 4 = 252 without wrapping, and the 800 x 600 one repeats the
// pattern.
RGBQUAD Gradient(int x, int y) { return RGBQUAD{static_cast<BYTE>(x * 4), static_cast<BYTE>(y * 4), 200, 0}; }

// A 1-bit bitmap file: left half black (index 0), right half white (index 1).
std::vector<BYTE> BlackWhiteBmp(int width, int height)
{
    CImageFile image;
    image.Create(width, height, 1);
    image.SetPaletteEntry(0, RGBQUAD{0, 0, 0, 0});
    image.SetPaletteEntry(1, RGBQUAD{255, 255, 255, 0});
    // The split uses whole-number division: at width 8, columns 0 to 3 are black and 4 to 7 white.
    // The tests pick their sample columns by this.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelIndex(x, y, x < width / 2 ? 0 : 1);
    return fixtures::SaveToBytes(image, CImageFile::BMP);
}

// Draws a picture into a white w x h memory bitmap and reads pixels back.
struct Canvas {
    // Members are destroyed in reverse order, the bitmap before the device context. The destructor
    // body therefore selects the old bitmap back first, since GDI does not delete a bitmap that is
    // still selected.
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        // The white ground lets a test tell an untouched pixel from a drawn one, as long as the
        // picture itself is not white.
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
};
} // namespace

TEST(RasterPictures, EveryFormatDecodesFromFilesWrittenHere)
{
    fixtures::TempFolder folder;
    CImageFile image;
    fixtures::FillTrueColour(image, 40, 30, Gradient);
    const struct {
        const char* name;
        int format;
    } files[] = {{"a.jpg", CImageFile::JPEG}, {"a.png", CImageFile::PNG}, {"a.bmp", CImageFile::BMP}};
    for (const auto& f : files) {
        ASSERT_TRUE(image.Save(folder.Path(f.name), f.format)) << f.name;
        CPictureObject picture;
        // Loaded at 10 dots per inch, the 40 x 30 pixels measure 4 x 3 inches, and asking for the
        // size at the same resolution gives the pixel size back.
        ASSERT_TRUE(picture.Load(folder.Path(f.name), 10, 10, 1.0, 0, 1, -1, kNoRecolour, 0.0, 0)) << f.name;
        EXPECT_TRUE(picture.IsRaster());
        EXPECT_EQ(picture.GetSize(10, 10), CSize(40, 30));
        EXPECT_DOUBLE_EQ(picture.GetWidthInches(), 4.0);
        EXPECT_EQ(picture.GetDescription(), "full colour bitmap") << f.name;
    }
}

TEST(RasterPictures, DamagedAndTruncatedFilesAreRefused)
{
    CImageFile image;
    fixtures::FillTrueColour(image, 64, 48, Gradient);
    const std::vector<BYTE> jpeg = fixtures::SaveToBytes(image, CImageFile::JPEG);
    const std::vector<BYTE> png = fixtures::SaveToBytes(image, CImageFile::PNG);
    const std::vector<BYTE> bmp = fixtures::SaveToBytes(image, CImageFile::BMP);
    // Both helpers take the vector by value, so each case damages its own copy and the good files
    // stay whole for the next one.
    auto cut = [](std::vector<BYTE> v, std::size_t n) {
        v.resize(n);
        return v;
    };
    // Overwrites bytes in place and does not grow the vector, so the position plus the number of
    // bytes must stay within the file.
    auto poke = [](std::vector<BYTE> v, std::size_t at, std::initializer_list<BYTE> bytes) {
        for (BYTE b : bytes)
            v[at++] = b;
        return v;
    };
    // A JPEG whose frame header claims 30000 x 30000 pixels.
    std::vector<BYTE> hugeJpeg = jpeg;
    // The search starts behind the two-byte start marker and looks for FF C0, the baseline frame
    // header. The bound i + 9 keeps the writes below, up to i + 8, inside the file.
    for (std::size_t i = 2; i + 9 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
            // After the marker come two length bytes and one precision byte, so the height is at i
            // + 5 and the width at i + 7, high byte first: 0x7530 is 30000.
            hugeJpeg[i + 5] = 0x75, hugeJpeg[i + 6] = 0x30, hugeJpeg[i + 7] = 0x75, hugeJpeg[i + 8] = 0x30;
            break;
        }
    // The bitmap cases rest on fixed offsets: the file header is 14 bytes, so 13 is one short; the
    // info header's size is at 14, width and height at 18 and 22 with the low byte first (30 75 is
    // 30000), and the bits per pixel at 28. In the PNG, the signature and the IHDR chunk take 8 +
    // 25 bytes, so offset 40 hits the chunk after them.
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"empty", {}},
        {"jpeg cut in its header", cut(jpeg, 100)},
        {"jpeg cut in its scan", cut(jpeg, jpeg.size() / 2)},
        {"jpeg claiming a huge frame", hugeJpeg},
        {"png cut short", cut(png, png.size() - 20)},
        {"png with a broken chunk", poke(png, 40, {0xDE, 0xAD, 0xBE, 0xEF})},
        {"bitmap of 13 bytes", cut(bmp, 13)},
        {"bitmap without BM", poke(bmp, 0, {'X', 'Y'})},
        {"bitmap of 2 bits per pixel", poke(bmp, 28, {2, 0})},
        {"bitmap with its pixels cut", cut(bmp, bmp.size() - 10)},
        {"bitmap claiming 30000 x 30000", poke(bmp, 18, {0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0})},
        {"bitmap header shorter than 40", poke(bmp, 14, {12, 0, 0, 0})},
    };
    // Each case goes through the picture object and through the bare decoder, so neither can rely
    // on the other's checks. The empty case passes length 0 with a pointer that may be null.
    for (const auto& c : cases) {
        CPictureObject picture;
        EXPECT_FALSE(picture.LoadFromMemory(c.bytes.data(), c.bytes.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0))
            << c.what;
        // A refused load must also leave the object unloaded, not half filled.
        EXPECT_FALSE(picture.IsLoaded()) << c.what;
        EXPECT_FALSE(DecodePictureFromMemory(c.bytes.data(), c.bytes.size())) << c.what;
    }
}

TEST(RasterPictures, FadeAndRecolourOnTheColourTable)
{
    // Fade 0.5 turns (0, 100, 200) into (127, 177, 227).
    CImageFile image;
    image.Create(2, 1, 1);
    image.SetPaletteEntry(0, RGBQUAD{200, 100, 0, 0});
    image.SetPaletteEntry(1, RGBQUAD{255, 255, 255, 0});
    std::vector<BYTE> bmp = fixtures::SaveToBytes(image, CImageFile::BMP);
    CDibBitmap faded;
    // Each channel moves half of its way to 255 and the fraction is dropped: 0 gives 127.5 and so
    // 127, 100 gives 177.5 and so 177, 200 gives 227.5 and so 227.
    ASSERT_TRUE(faded.LoadFromMemory(bmp.data(), bmp.size(), 96, 96, 1.0, kNoRecolour, 0.5, 0));
    const RGBQUAD* t = faded.GetColourTable();
    EXPECT_EQ(t[0].rgbRed, 127);
    EXPECT_EQ(t[0].rgbGreen, 177);
    EXPECT_EQ(t[0].rgbBlue, 227);

    // Black becomes the recolour colour in a two-colour picture (fade 0) ...
    std::vector<BYTE> bw = BlackWhiteBmp(8, 2);
    CDibBitmap red;
    // BlackWhiteBmp puts black at index 0, so that entry is the one to turn red.
    ASSERT_TRUE(red.LoadFromMemory(bw.data(), bw.size(), 96, 96, 1.0, RGB(255, 0, 0), 0.0, 0));
    EXPECT_EQ(red.GetColourTable()[0].rgbRed, 255);
    EXPECT_EQ(red.GetColourTable()[0].rgbGreen, 0);
    // ... but not with fade 1.0, which is within 0.005 of 1 and leaves the table alone.
    CDibBitmap untouched;
    ASSERT_TRUE(untouched.LoadFromMemory(bw.data(), bw.size(), 96, 96, 1.0, RGB(255, 0, 0), 1.0, 0));
    EXPECT_EQ(untouched.GetColourTable()[0].rgbRed, 0);

    // A picture of many colours keeps its black entries: the cache does not key it on the
    // recolour colour, so recolouring it would show whichever colour loaded it first.
    CImageFile many;
    // Eight bits per pixel make this more than a two-colour picture even though only two entries
    // are set here; the depth is what sets it apart from the case above.
    many.Create(4, 1, 8);
    many.SetPaletteEntry(0, RGBQUAD{0, 0, 0, 0});
    many.SetPaletteEntry(1, RGBQUAD{10, 20, 30, 0});
    std::vector<BYTE> manyBmp = fixtures::SaveToBytes(many, CImageFile::BMP);
    CPictureObject picture;
    ASSERT_TRUE(picture.LoadFromMemory(manyBmp.data(), manyBmp.size(), 96, 96, 1.0, RGB(255, 0, 0), 0.0, 0));
    EXPECT_FALSE(picture.UsesRecolour());
    EXPECT_EQ(picture.Raster().GetColourTable()[0].rgbRed, 0);
}

// A 24-bit picture has no colour table to lighten, so the fade has to reach the pixels themselves.
// The colour and the expected result are those of the colour table test, which holds both ways to
// the same rounding.
TEST(RasterPictures, FadeLightensTrueColourPixels)
{
    CImageFile image;
    fixtures::FillTrueColour(image, 4, 4, [](int, int) { return RGBQUAD{200, 100, 0, 0}; });
    std::vector<BYTE> png = fixtures::SaveToBytes(image, CImageFile::PNG);
    CPictureObject picture;
    ASSERT_TRUE(picture.LoadFromMemory(png.data(), png.size(), 96, 96, 1.0, kNoRecolour, 0.5, 0));
    Canvas canvas(4, 4);
    CRect box(0, 0, 4, 4);
    picture.Draw(&canvas.dc, &box, &box, CPoint(0, 0));
    EXPECT_EQ(canvas.At(1, 1), RGB(127, 177, 227));
}

TEST(RasterPictures, MaskDrawsWhiteTransparentAndBlackInTheInk)
{
    std::vector<BYTE> bw = BlackWhiteBmp(8, 8);
    // Runs once with the picture's own black and once with a red ink; the background must show
    // through the white half in both.
    for (COLORREF recolour : {kNoRecolour, RGB(255, 0, 0)}) {
        CPictureObject picture;
        // The final argument, 1 here and 0 in the other loads, is what asks for the mask.
        ASSERT_TRUE(picture.LoadFromMemory(bw.data(), bw.size(), 96, 96, 1.0, recolour, 0.0, 1));
        ASSERT_TRUE(picture.Raster().HasMask());
        Canvas canvas(8, 8);
        canvas.dc.FillSolidRect(0, 0, 8, 8, RGB(0, 128, 0)); // a green background shows through white
        CRect box(0, 0, 8, 8);
        ASSERT_TRUE(picture.Draw(&canvas.dc, &box, &box, CPoint(0, 0)));
        // Column 1 lies in the black half and takes the ink; column 6 lies in the white half and
        // keeps the green.
        EXPECT_EQ(canvas.At(1, 3), recolour == kNoRecolour ? RGB(0, 0, 0) : RGB(255, 0, 0));
        EXPECT_EQ(canvas.At(6, 3), RGB(0, 128, 0));
    }
}

TEST(RasterPictures, DescriptionsAndSizes)
{
    CImageFile sixteen;
    // Four bits per pixel give the 16 colours named in the description.
    sixteen.Create(4, 2, 4);
    std::vector<BYTE> bmp = fixtures::SaveToBytes(sixteen, CImageFile::BMP);
    CDibBitmap b;
    ASSERT_TRUE(b.LoadFromMemory(bmp.data(), bmp.size(), 0, 0, 1.0, kNoRecolour, 0.0, 0));
    EXPECT_EQ(b.DescribePicture(), "16 colour bitmap");
    // Loaded with resolution 0 the size is the pixel size whatever is asked.
    EXPECT_EQ(b.GetSize(300.0, 72.0), CSize(4, 2));
    std::vector<BYTE> bw = BlackWhiteBmp(8, 2);
    CDibBitmap mono;
    ASSERT_TRUE(mono.LoadFromMemory(bw.data(), bw.size(), 0, 0, 1.0, kNoRecolour, 0.0, 0));
    EXPECT_EQ(mono.DescribePicture(), "monochrome bitmap");
}

TEST(RasterPictures, JpegDecodedSmallerForASmallPreviewKeepsItsSize)
{
    CImageFile image;
    fixtures::FillTrueColour(image, 800, 600, Gradient);
    std::vector<BYTE> jpeg = fixtures::SaveToBytes(image, CImageFile::JPEG);
    DecodedRaster r = DecodeJpeg(jpeg.data(), jpeg.size(), 200, 150);
    ASSERT_NE(r.bitmap, nullptr);
    BITMAP info{};
    GetObject(r.bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 200); // 1/4: the smallest scale still 200 x 150
    // The bitmap is only 200 wide, but the full width of the file is reported beside it, so sizes
    // need not shrink with the decoding.
    EXPECT_EQ(r.fullWidth, 800);
    // The decoder hands the bitmap over to the caller, who has to delete it.
    DeleteObject(r.bitmap);
    CPictureObject picture;
    // The hint has to be given before the load, as it is the decoding it influences.
    picture.SetDecodeSizeHint(100, 100);
    ASSERT_TRUE(picture.LoadFromMemory(jpeg.data(), jpeg.size(), 100, 100, 1.0, kNoRecolour, 0.0, 0));
    // 800 pixels at 100 per inch are 8 inches: the size comes from the full picture, not from the
    // smaller one that may have been decoded.
    EXPECT_DOUBLE_EQ(picture.GetWidthInches(), 8.0);
    EXPECT_EQ(picture.GetSize(100, 100), CSize(800, 600));
}

TEST(PictureObjectFunctions, OwnGraphicsNamesAndFitting)
{
    // The case of the extension does not matter, and metafiles change as well as JPEG files. A
    // name that is nothing but an extension stays as it is, and so does a PNG name.
    const struct {
        const char* in;
        const char* out;
    } names[] = {{"logo.JPG", "logo.qgf"}, {"a.jpeg", "a.qgf"}, {".jpg", ".jpg"}, {"photo.png", "photo.png"},
                 {"x.emf", "x.qgf"}};
    for (const auto& n : names) {
        CString name = n.in;
        ReplaceExtensionWithOwnGraphics(name);
        EXPECT_EQ(name, n.out) << n.in;
    }
    Canvas canvas(10, 10);
    // The box comes first and the picture second: 200 x 100 is halved to fit 100 across, which
    // gives 100 x 50.
    EXPECT_EQ(FitSizeOnDevice(&canvas.dc, 100, 100, 200, 100), CSize(100, 50));
    // A picture width of 0 gives no proportion to fit by, so the whole box comes back.
    EXPECT_EQ(FitSizeOnDevice(&canvas.dc, 100, 100, 0, 100), CSize(100, 100));
    CPictureObject empty;
    // An object with nothing loaded answers with 1 instead of 0, so a caller that divides by its
    // size does not divide by zero. Drawing it reports failure.
    EXPECT_EQ(empty.GetSize(300, 300), CSize(1, 1));
    EXPECT_DOUBLE_EQ(empty.GetWidthInches(), 1.0);
    EXPECT_FALSE(empty.Draw(&canvas.dc, CRect(0, 0, 5, 5), nullptr, CPoint(0, 0)));
}

TEST(PictureObjectFunctions, TilingModes)
{
    CImageFile image;
    fixtures::FillTrueColour(image, 10, 10, [](int, int) { return RGBQUAD{0, 0, 255, 0}; });
    std::vector<BYTE> bmp = fixtures::SaveToBytes(image, CImageFile::BMP);
    CPictureObject picture;
    ASSERT_TRUE(picture.LoadFromMemory(bmp.data(), bmp.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0));
    // Both sample points lie inside the area in each case. Mode 1 leaves out a tile that does not
    // fit whole, while mode 0 cuts it at the edge of the area; mode 2 covers 30 x 30 with tiles of
    // 10 x 10.
    struct Case {
        int mode;
        CRect area;
        COLORREF at55, at1;
    } cases[] = {
        {1, CRect(0, 0, 8, 8), RGB(255, 255, 255), RGB(255, 255, 255)}, // smaller than a tile: nothing
        {0, CRect(0, 0, 8, 8), RGB(255, 0, 0), RGB(255, 0, 0)},         // one aligned tile, cut
        {2, CRect(0, 0, 30, 30), RGB(255, 0, 0), RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        Canvas canvas(40, 40);
        picture.DrawTiled(&canvas.dc, &c.area, &c.area, CPoint(0, 0), CSize(10, 10), 0, c.mode, FALSE, CPoint(0, 0));
        EXPECT_EQ(canvas.At(5, 5), c.at55) << c.mode;
        EXPECT_EQ(canvas.At(1, 1), c.at1) << c.mode;
        // (35, 35) is outside all three areas but on the canvas, so red here would mean a tile ran
        // over the edge.
        EXPECT_EQ(canvas.At(35, 35), RGB(255, 255, 255)) << c.mode;
    }
    Canvas canvas(20, 20);
    CRect area(0, 0, 20, 20);
    // A tile of width 0 draws nothing; stepping across the area by such a width would never reach
    // its far side.
    picture.DrawTiled(&canvas.dc, &area, &area, CPoint(0, 0), CSize(0, 5), 0, 2, FALSE, CPoint(0, 0));
    EXPECT_EQ(canvas.At(10, 10), RGB(255, 255, 255));
}
