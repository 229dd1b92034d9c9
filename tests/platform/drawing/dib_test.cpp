// DIB sections and the stored pixel layout.
#include "platform/drawing/dc.h"
#include "platform/drawing/dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks that a DIB section's memory and the context it is selected into show the same pixels,
// that unreadable headers are refused, and that pixels survive a copy out and a stretched copy
// back. Each test describes its pixels with MakeInfo and passes get() to the call. Info puts 256
// colours right behind the header because BITMAPINFO declares room for just one, too few for the 4
// and 8 bit cases.
struct Info {
    BITMAPINFOHEADER header{};
    RGBQUAD colors[256]{};
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// A positive h means bottom-up rows. Nothing is validated here, so the rejection test can build
// impossible headers.
Info MakeInfo(int w, int h, int bits)
{
    Info info;
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = w;
    info.header.biHeight = h;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = BI_RGB;
    return info;
}

class DibDepth : public ::testing::TestWithParam<int> {};

TEST_P(DibDepth, DrawingReachesTheBitsAndBitsReachTheContext)
{
    const int bits = GetParam();
    Info info = MakeInfo(9, 3, bits); // bottom-up
    // Only depths up to 8 bits look colours up in the table. RGBQUAD is ordered blue, green, red,
    // and entries not set here stay black.
    if (bits <= 8) {
        info.colors[0] = RGBQUAD{0, 0, 0, 0};
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
        if (bits > 1)
            info.colors[2] = RGBQUAD{0, 0, 255, 0}; // red
    }
    void* pixels = nullptr;
    HBITMAP h = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &pixels, nullptr, 0);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(pixels, nullptr);
    CBitmap bmp;
    // The memory behind pixels belongs to the bitmap, so it may be used only while bmp holds the
    // handle.
    bmp.Attach(h);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), bits);
    dc.FillSolidRect(0, 0, 9, 3, RGB(255, 255, 255));
    dc.SetPixel(0, 0, RGB(0, 0, 0)); // top-left: the last stored row, first pixel
    // Stored rows are padded to four bytes: nine 24-bit pixels need 27 bytes and take 28.
    const int rowBytes = VlDibRowBytes(9, bits);
    auto* p = static_cast<unsigned char*>(pixels);
    const unsigned char* topRow = p + 2 * rowBytes;
    switch (bits) {
    // The leftmost pixel sits in the highest bits. At 4 bits, black (index 0) then white (index 1)
    // gives 0x01; at 24 bits, byte 3 starts the second pixel.
    case 1: EXPECT_EQ(topRow[0] & 0x80, 0); EXPECT_EQ(topRow[0] & 0x40, 0x40); break;
    case 4: EXPECT_EQ(topRow[0], 0x01); break;
    case 8: EXPECT_EQ(topRow[0], 0); EXPECT_EQ(topRow[1], 1); break;
    case 24: EXPECT_EQ(topRow[0], 0); EXPECT_EQ(topRow[3], 255); break;
    case 32: EXPECT_EQ(topRow[0], 0); EXPECT_EQ(topRow[4], 255); break;
    }
    // Writing the bits directly shows through the context: bottom-left pixel black.
    switch (bits) {
    // The masks clear the first pixel only, so its neighbour must still read white below.
    case 1: p[0] &= 0x7F; break;
    case 4: p[0] &= 0x0F; break;
    case 8: p[0] = 0; break;
    default: std::memset(p, 0, static_cast<std::size_t>(bits / 8)); break;
    }
    EXPECT_EQ(dc.GetPixel(0, 2), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 2), RGB(255, 255, 255));
    if (bits == 4 || bits == 8) {
        dc.SetPixel(5, 1, RGB(250, 10, 10)); // nearest table colour: red
        EXPECT_EQ(dc.GetPixel(5, 1), RGB(255, 0, 0));
    }
    BITMAP bm{};
    bmp.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, bits);
    EXPECT_EQ(bm.bmWidthBytes, rowBytes);
    EXPECT_EQ(bm.bmBits, pixels);
}

INSTANTIATE_TEST_SUITE_P(Depths, DibDepth, ::testing::Values(1, 4, 8, 24, 32));

TEST(Dib, RejectsHeadersItCannotRead)
{
    // Starts non-null so that the check below proves the failed call cleared it.
    void* bits = reinterpret_cast<void*>(1);
    Info bad = MakeInfo(10, 10, 7);
    EXPECT_EQ(CreateDIBSection(nullptr, bad.get(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    Info huge = MakeInfo(100000, 10, 24);
    EXPECT_EQ(CreateDIBSection(nullptr, huge.get(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    Info zero = MakeInfo(10, 0, 24);
    EXPECT_EQ(CreateDIBSection(nullptr, zero.get(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(Dib, GetDIBitsAndStretchDIBitsRoundTrip)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateBitmap(4, 2, 1, 32, nullptr);
    dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 4, 2, RGB(10, 20, 30));
    dc.SetPixel(3, 0, RGB(200, 100, 50));
    Info info = MakeInfo(4, 2, 24);
    std::vector<unsigned char> bits(static_cast<std::size_t>(VlDibRowBytes(4, 24) * 2));
    ASSERT_EQ(GetDIBits(dc.m_hDC, bmp, 0, 2, bits.data(), info.get(), DIB_RGB_COLORS), 2);
    // Bottom-up: the top row (with the odd pixel) is stored second.
    const unsigned char* top = bits.data() + VlDibRowBytes(4, 24);
    // Pixel 3 starts at byte 3 x 3 = 9, stored blue, green, red.
    EXPECT_EQ(top[9], 50);
    EXPECT_EQ(top[10], 100);
    EXPECT_EQ(top[11], 200);
    EXPECT_EQ(bits[0], 30);

    CDC out;
    out.CreateCompatibleDC(nullptr);
    CBitmap big;
    big.CreateBitmap(8, 4, 1, 32, nullptr);
    out.SelectObject(&big);
    // Each source pixel becomes a 2 x 2 block, so (3, 0) covers (6, 0) to (7, 1). The result
    // counts source rows, hence 2 and not 4.
    ASSERT_EQ(StretchDIBits(out.m_hDC, 0, 0, 8, 4, 0, 0, 4, 2, bits.data(), info.get(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(out.GetPixel(7, 0), RGB(200, 100, 50));
    EXPECT_EQ(out.GetPixel(6, 1), RGB(200, 100, 50));
    EXPECT_EQ(out.GetPixel(0, 3), RGB(10, 20, 30));
}

} // namespace
