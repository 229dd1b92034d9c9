// Drawing objects: creation, descriptions, stock objects, regions and palettes.
#include "platform/drawing/gdi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Creates pens, brushes, fonts, bitmaps, regions and palettes through their wrapper classes and
// checks what they report about themselves. Handles are also passed to the plain functions, to
// show how stock objects and deleted handles behave. The tests share no state and can run in any
// order.
TEST(Gdi, ObjectsDescribeThemselves)
{
    CPen pen(PS_DASH, 3, RGB(1, 2, 3));
    LOGPEN lp{};
    ASSERT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(lp.lopnStyle, PS_DASH);
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));

    CBrush hatch(HS_CROSS, RGB(9, 9, 9));
    LOGBRUSH lb{};
    hatch.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));

    // Zeroed in full because memcmp below also compares the bytes after the end of the face name.
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfEscapement = 900;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    LOGFONT back{};
    font.GetLogFont(&back);
    EXPECT_EQ(std::memcmp(&lf, &back, sizeof(LOGFONT)), 0);
    EXPECT_EQ(font.GetObjectType(), OBJ_FONT);

    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(7, 5, 1, 1, nullptr));
    BITMAP bm{};
    bmp.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 5);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Seven 1-bit pixels fit in one byte, but rows of such a bitmap are rounded up to two bytes.
    EXPECT_EQ(bm.bmWidthBytes, 2);
}

TEST(Gdi, BitmapBitsRoundTrip)
{
    CBitmap bmp;
    // Two rows, each one byte of pixels and one of padding; the padding is compared too.
    const unsigned char bits[] = {0xA5, 0x00, 0x3C, 0x00};
    ASSERT_TRUE(bmp.CreateBitmap(8, 2, 1, 1, bits));
    unsigned char out[4] = {};
    EXPECT_EQ(bmp.GetBitmapBits(sizeof(out), out), 4u);
    EXPECT_EQ(std::memcmp(bits, out, 4), 0);
    EXPECT_FALSE(bmp.CreateBitmap(8, 2, 2, 1, nullptr)); // planes must be 1
}

TEST(Gdi, StockObjectsAreSharedAndNeverDeleted)
{
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white, GetStockObject(WHITE_BRUSH));
    // Deleting a stock object reports success yet leaves it usable, as the next line shows.
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
    EXPECT_EQ(GetStockObject(9), nullptr);
    LOGFONT lf{};
    ASSERT_GT(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf), 0);
    EXPECT_LT(lf.lfHeight, 0);
}

TEST(Gdi, DeletedHandlesAreRecognised)
{
    HGDIOBJ h;
    {
        CPen pen(PS_SOLID, 1, 0);
        // Only copies the handle; the pen still owns it and deletes the object when the block
        // ends.
        h = pen.m_hObject;
        EXPECT_EQ(GetObjectType(h), OBJ_PEN);
    }
    EXPECT_EQ(GetObjectType(h), 0u);
    EXPECT_FALSE(DeleteObject(h));
    LOGPEN lp{};
    EXPECT_EQ(GetObject(h, sizeof(lp), &lp), 0);
}

TEST(Gdi, RegionsCombine)
{
    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn needs an existing region to write into, so c starts as an empty one.
    c.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    c.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(c.PtInRegion(14, 14));
    // Inside the bounding box of the union, but in neither square.
    EXPECT_FALSE(c.PtInRegion(14, 0));
    EXPECT_EQ(c.CombineRgn(&a, &a, RGN_DIFF), NULLREGION);
    a.OffsetRgn(100, 0);
    a.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(100, 0, 110, 10));
    CRgn e;
    e.CreateEllipticRgn(0, 0, 20, 20);
    EXPECT_TRUE(e.PtInRegion(10, 10));
    EXPECT_FALSE(e.PtInRegion(0, 0));
}

TEST(Gdi, PaletteNearestIndex)
{
    // Laid out like LOGPALETTE, which itself declares room for one entry only.
    struct {
        WORD version, count;
        PALETTEENTRY e[3];
    } pal{0x300, 3, {{0, 0, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}}};
    CPalette p;
    ASSERT_TRUE(p.CreatePalette(reinterpret_cast<LOGPALETTE*>(&pal)));
    EXPECT_EQ(p.GetEntryCount(), 3);
    // (200, 20, 20) is 55, 20, 20 away from red, but 200, 20, 20 away from black.
    EXPECT_EQ(p.GetNearestPaletteIndex(RGB(200, 20, 20)), 1u);
    EXPECT_EQ(p.GetNearestPaletteIndex(RGB(240, 240, 240)), 2u);
}

} // namespace
