// The image writers: file layouts worked out by hand, refusals, failed writes, and files
// read back through the program's own readers.
#include "pictures/dib_bitmap.h"
#include "pictures/image_file.h"
#include "pictures/raster_decoders.h"
#include "tests/pictures/picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Reads four bytes, lowest first, as BMP and ICO files store their sizes and offsets. There is no
// bounds check, so at + 3 must lie inside the vector.
DWORD Le32(const std::vector<BYTE>& v, std::size_t at)
{
    // Only the top byte needs the cast. A BYTE is promoted to int, and a value of 0x80 or more
    // shifted left by 24 would not fit a signed int.
    return static_cast<DWORD>(v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (static_cast<DWORD>(v[at + 3]) << 24));
}

// Red over the top 16 rows (a whole JPEG block row, so no colour bleeds), blue below.
RGBQUAD TopRedBottomBlue(int, int y) { return y < 16 ? RGBQUAD{0, 0, 255, 0} : RGBQUAD{255, 0, 0, 0}; }
} // namespace

// A row is padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and are stored as
// 12. The file is then 14 + 40 bytes of headers and 2 * 12 of pixels, 78 in all, with the pixels
// at 54.
TEST(ImageFileWriter, BitmapFileLayoutsMatchHandComputedSizes)
{
    CImageFile colour;
    ASSERT_NE(colour.Create(3, 2, 24), nullptr);
    EXPECT_EQ(colour.GetStride(), 12);
    std::vector<BYTE> bmp = fixtures::SaveToBytes(colour, CImageFile::BMP);
    ASSERT_EQ(bmp.size(), 78u);
    EXPECT_EQ(Le32(bmp, 2), 78u);
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 14 + 24), 2835u); // 72 dpi in pixels per metre

    // One bit per pixel adds a palette of two entries, so the pixels start at 54 + 8 = 62. 32 rows
    // of 4 bytes bring the file to 190.
    CImageFile mono;
    mono.Create(32, 32, 1);
    std::vector<BYTE> monoBmp = fixtures::SaveToBytes(mono, CImageFile::BMP);
    EXPECT_EQ(monoBmp.size(), 190u);
    EXPECT_EQ(Le32(monoBmp, 10), 62u);
}

// The image part of the icon is a 40-byte header, 16 palette entries (64 bytes), 16 rows of 8
// bytes (128) and a one-bit mask whose 2-byte rows are padded to 4 (64): 296 bytes. It follows a
// 6-byte directory and one 16-byte entry, hence the offset 22 and the total 318.
TEST(ImageFileWriter, IconLayoutAndRefusals)
{
    CImageFile icon;
    icon.Create(16, 16, 4);
    EXPECT_EQ(icon.GetStride(), 8);
    std::vector<BYTE> ico = fixtures::SaveToBytes(icon, CImageFile::ICO);
    ASSERT_EQ(ico.size(), 318u);
    EXPECT_EQ(Le32(ico, 6 + 8), 296u);
    EXPECT_EQ(Le32(ico, 6 + 12), 22u);

    // The limit lies between 255, which is saved, and 256, which is refused. An icon's directory
    // entry has a single byte for each side.
    CImageFile big;
    big.Create(256, 256, 8);
    CImageStream sink(CImageStream::Memory);
    EXPECT_FALSE(big.SaveToStream(sink, CImageFile::ICO));
    EXPECT_STREQ(big.GetLastError(), "Can't save this image as icon");
    CImageFile largest;
    largest.Create(255, 255, 8);
    EXPECT_FALSE(fixtures::SaveToBytes(largest, CImageFile::ICO).empty());
    // Depth is refused separately from size: 16 x 16 is small enough, but 24 bits per pixel is not
    // accepted.
    CImageFile deep;
    deep.Create(16, 16, 24);
    EXPECT_TRUE(fixtures::SaveToBytes(deep, CImageFile::ICO).empty());
}

TEST(ImageFileWriter, RefusedFormatsAndPaths)
{
    CImageFile mono;
    mono.Create(8, 8, 1);
    mono.SetPaletteEntry(1, RGBQUAD{255, 255, 255, 0});
    CImageStream sink(CImageStream::Memory);
    EXPECT_FALSE(mono.SaveToStream(sink, CImageFile::JPEG));
    EXPECT_STREQ(mono.GetLastError(), "JPEG can save only RGB or GreyScale images");
    EXPECT_FALSE(mono.SaveToStream(sink, 4));
    EXPECT_STREQ(mono.GetLastError(), "Unsupported operation for this format");

    // A path that cannot be opened makes Save return false and leaves the error text as it was set
    // here, so a caller has to go by the return value.
    CImageFile image;
    image.Create(4, 4, 24);
    image.SetLastError("");
    EXPECT_FALSE(image.Save("/nonexistent-folder-of-vellory/x.bmp", CImageFile::BMP));
    EXPECT_STREQ(image.GetLastError(), "");
}

// As a BMP this picture takes 54 + 64 * 192 = 12,342 bytes, far past the 100 the stream accepts,
// so the write fails part way through.
TEST(ImageFileWriter, ShortWritesAreReportedByEveryEncoder)
{
    CImageFile image;
    fixtures::FillTrueColour(image, 64, 64, TopRedBottomBlue);
    struct Case {
        int format;
        const char* error; // null: any non-empty message
    } cases[] = {{CImageFile::PNG, "Error saving PNG file"}, {CImageFile::JPEG, nullptr}, {CImageFile::BMP, nullptr}};
    for (const Case& c : cases) {
        CImageStream stream(CImageStream::Memory);
        stream.SetMemoryLimit(100);
        // One image serves all the cases. Without this reset the message left by the PNG case
        // would satisfy the check for a non-empty message in the cases after it.
        image.SetLastError("");
        EXPECT_FALSE(image.SaveToStream(stream, c.format)) << c.format;
        if (c.error)
            EXPECT_STREQ(image.GetLastError(), c.error);
        else
            EXPECT_NE(image.GetLastError()[0], 0) << c.format;
    }
}

TEST(ImageFileWriter, WrittenFilesReadBackTopRowFirst)
{
    CImageFile image;
    fixtures::FillTrueColour(image, 5, 32, TopRedBottomBlue); // odd width: padded rows
    for (int format : {CImageFile::BMP, CImageFile::PNG, CImageFile::JPEG}) {
        std::vector<BYTE> bytes = fixtures::SaveToBytes(image, format);
        ASSERT_FALSE(bytes.empty()) << format;
        DecodedRaster r = format == CImageFile::JPEG ? DecodeJpeg(bytes.data(), bytes.size())
                          : format == CImageFile::PNG ? DecodePng(bytes.data(), bytes.size())
                                                      : DecodeBmp(bytes.data(), bytes.size());
        ASSERT_NE(r.bitmap, nullptr) << format;
        EXPECT_EQ(r.fullWidth, 5);
        EXPECT_EQ(r.fullHeight, 32);
        // Stored bottom-up: the last stored row is the top (red) row.
        const BYTE* top = r.pixels + 31 * 16;
        // Five pixels of 3 bytes make 15, padded to 16, so the last of the 32 stored rows starts
        // at byte 31 * 16 = 496. Within a pixel the order is blue, green, red: index 2 is red and
        // index 0 blue.
        const BYTE* bottom = r.pixels;
        // JPEG is lossy and may shift the colours; BMP and PNG must give back the exact values.
        const int tolerance = format == CImageFile::JPEG ? 40 : 0;
        EXPECT_NEAR(top[2], 255, tolerance) << format;
        EXPECT_NEAR(top[0], 0, tolerance) << format;
        EXPECT_NEAR(bottom[0], 255, tolerance) << format;
        EXPECT_NEAR(bottom[2], 0, tolerance) << format;
        DeleteObject(r.bitmap);
    }
}

// The palette maps each index to the grey of the same value, which lets an 8-bit picture through
// the JPEG writer. Reading back 8 bits per pixel shows that one component was stored rather than
// three.
TEST(ImageFileWriter, GreyRampSavesAsOneComponentJpeg)
{
    CImageFile grey;
    grey.Create(16, 16, 8);
    for (int i = 0; i < 256; ++i)
        grey.SetPaletteEntry(i, RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0});
    for (int y = 0; y < 16; ++y)
        std::memset(grey.GetRow(y), 128, 16);
    std::vector<BYTE> jpeg = fixtures::SaveToBytes(grey, CImageFile::JPEG);
    ASSERT_FALSE(jpeg.empty());
    BYTE* pixels = nullptr;
    HBITMAP b = LoadJpegFromMemory(jpeg.data(), jpeg.size(), &pixels);
    ASSERT_NE(b, nullptr);
    DIBSECTION ds{};
    GetObject(b, sizeof(ds), &ds);
    EXPECT_EQ(ds.dsBmih.biBitCount, 8);
    EXPECT_NEAR(pixels[0], 128, 2);
    DeleteObject(b);
}

// Saving changes the image in memory, not just the file: the transparent entry 5 trades its place
// for 0 and the pixels that used it are renumbered. Pixel (0, 0) goes from index 5 to 0 and stays
// green, because the colour moves along.
TEST(ImageFileWriter, PngWithTransparentIndexMovesItToZero)
{
    CImageFile image;
    image.Create(4, 1, 8);
    image.SetPaletteEntry(0, RGBQUAD{0, 0, 0, 0});
    image.SetPaletteEntry(5, RGBQUAD{0, 255, 0, 0});
    image.SetPixelIndex(0, 0, 5);
    image.SetTransparentIndex(5);
    ASSERT_FALSE(fixtures::SaveToBytes(image, CImageFile::PNG).empty());
    EXPECT_EQ(image.GetTransparentIndex(), 0);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(image.GetPaletteEntry(0).rgbGreen, 255);
}

TEST(ImageFileWriter, SavedBitmapOfASectionKeepsItsPixels)
{
    fixtures::TempFolder folder;
    CImageFile image;
    fixtures::FillTrueColour(image, 7, 4, TopRedBottomBlue);
    std::vector<BYTE> bmp = fixtures::SaveToBytes(image, CImageFile::BMP);
    DecodedRaster r = DecodeBmp(bmp.data(), bmp.size());
    ASSERT_NE(r.bitmap, nullptr);
    // The CBitmap is only a wrapper around r.bitmap and does not own it, so the handle has to
    // outlive the saves and is deleted at the end.
    CBitmap* bitmap = CBitmap::FromHandle(r.bitmap);
    for (int type : {6, 7, 9}) {
        CString path = folder.Path(type == 6 ? "a.jpg" : type == 7 ? "a.png" : "a.bmp");
        ASSERT_TRUE(SaveBitmapAsImageFile(bitmap, path, type));
        std::vector<BYTE> back = fixtures::ReadBytes(path);
        CDibBitmap loaded;
        ASSERT_TRUE(loaded.LoadFromMemory(back.data(), back.size(), 0, 0, 1.0, kNoRecolour, 0.0, 0)) << type;
        EXPECT_EQ(loaded.GetPixelWidth(), 7);
        EXPECT_EQ(loaded.GetPixelHeight(), 4);
    }
    // The type number decides what is written. 6, 7 and 9 above give JPEG, PNG and BMP; 5 has no
    // writer and is refused.
    EXPECT_FALSE(SaveBitmapAsImageFile(bitmap, folder.Path("a.gif"), 5));
    DeleteObject(r.bitmap);
}
