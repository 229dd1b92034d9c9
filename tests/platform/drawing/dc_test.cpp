// Memory contexts: shapes, text and blits land on the pixels we compute.
#include "platform/drawing/dc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each check draws through a CDC into a bitmap and reads the result back with GetPixel, so what is
// compared is the exact colour of chosen pixels or a count of them. The fixture gives its tests a
// white 60 by 40 canvas; the mapping, blit and device-caps tests build their own contexts instead.
// Googletest makes a new fixture object for every test, so pens, fonts, clips and colours set in
// one never reach the next. Within a test they do persist, which is why objects are often put back
// to stock ones before the locals behind them are destroyed.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class MemoryDc : public ::testing::Test {
protected:
    // The ASSERT macros here matter: a fatal failure in SetUp keeps the test body from running on
    // a context without a canvas.
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CDC screenLike;
        // At 32 bits per pixel an RGB value reads back unchanged, which the equality checks and
        // CountColor depend on.
        ASSERT_TRUE(bitmap.CreateBitmap(W, H, 1, 32, nullptr));
        // SelectObject answers with the bitmap it replaces, here the context's starting one; null
        // means that the selection was refused.
        ASSERT_NE(dc.SelectObject(&bitmap), nullptr);
        // No initial bits were passed to CreateBitmap, so the canvas has to be painted before
        // white can mean "untouched".
        dc.FillSolidRect(0, 0, W, H, kWhite);
    }
    // Runs before the members are destroyed, so the context has let go of the bitmap by the time
    // the CBitmap destructor runs.
    void TearDown() override { dc.DeleteDC(); }
    // Counts exact matches only, so a blended edge pixel is not included. The rectangle is
    // half-open like the GDI ones: right and bottom are not visited, and an empty rectangle gives
    // 0.
    int CountColor(COLORREF c, CRect r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += dc.GetPixel(x, y) == c;
        return n;
    }
    static constexpr int W = 60, H = 40;
    CDC dc;
    CBitmap bitmap;
};

TEST_F(MemoryDc, FillRectCoversHalfOpenArea)
{
    CBrush red(kRed);
    CRect r(10, 5, 20, 15);
    dc.FillRect(&r, &red);
    // The probes sit on both sides of the far corner: (19, 14) is the last pixel inside, while x =
    // 20 and y = 15 are already outside. The count then proves that nothing else was touched: 10
    // columns by 10 rows are 100.
    EXPECT_EQ(dc.GetPixel(10, 5), kRed);
    EXPECT_EQ(dc.GetPixel(19, 14), kRed);
    EXPECT_EQ(dc.GetPixel(20, 14), kWhite);
    EXPECT_EQ(dc.GetPixel(19, 15), kWhite);
    EXPECT_EQ(CountColor(kRed, CRect(0, 0, W, H)), 100);
}

TEST_F(MemoryDc, RectangleFramesWithPenAndFillsWithBrush)
{
    CPen pen(PS_SOLID, 1, kBlue);
    CBrush brush(kRed);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    ASSERT_NE(oldPen, nullptr);
    ASSERT_NE(oldBrush, nullptr);
    // A fresh context starts with the stock black pen and white brush, and the first selection
    // hands those back.
    EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));
    dc.Rectangle(10, 10, 20, 20);
    // Frame on columns/rows 10 and 19; interior red; nothing at 20.
    EXPECT_EQ(dc.GetPixel(10, 10), kBlue);
    EXPECT_EQ(dc.GetPixel(19, 19), kBlue);
    EXPECT_EQ(dc.GetPixel(19, 12), kBlue);
    EXPECT_EQ(dc.GetPixel(15, 15), kRed);
    EXPECT_EQ(dc.GetPixel(20, 15), kWhite);
    EXPECT_EQ(dc.GetPixel(15, 20), kWhite);
    // The box is 10 by 10 with a frame one pixel wide: 4 * 10 less the 4 shared corners is 36,
    // which leaves 8 * 8 = 64 for the interior.
    EXPECT_EQ(CountColor(kBlue, CRect(0, 0, W, H)), 36);
    EXPECT_EQ(CountColor(kRed, CRect(0, 0, W, H)), 64);
    // Selecting the old pen returns the one being replaced, which must be the test's own. It also
    // releases the pen before its destructor runs.
    EXPECT_EQ(dc.SelectObject(oldPen)->m_hObject, pen.m_hObject);
    dc.SelectObject(oldBrush);
}

TEST_F(MemoryDc, LineToLeavesOutLastPixelAndMovesCurrentPosition)
{
    // The line covers x = 5 to 14, ten pixels in the default black pen. The end point is left
    // undrawn but becomes the current position, so a following LineTo would start at (15, 5)
    // without painting a pixel twice.
    dc.MoveTo(5, 5);
    dc.LineTo(15, 5);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(14, 5), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(15, 5), kWhite);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(15, 5));
    EXPECT_EQ(CountColor(RGB(0, 0, 0), CRect(0, 0, W, H)), 10);
}

TEST_F(MemoryDc, NullPenAndHollowBrushDrawNothing)
{
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(0, 0, W, H);
    dc.Ellipse(0, 0, W, H);
    // Both shapes span the whole canvas, so one stray outline or fill pixel would bring the count
    // below 60 * 40 = 2400.
    EXPECT_EQ(CountColor(kWhite, CRect(0, 0, W, H)), W * H);
}

TEST_F(MemoryDc, EllipseStaysInsideItsBox)
{
    CBrush red(kRed);
    dc.SelectObject(&red);
    // Without a pen only the brush paints, so each non-white pixel comes from the fill.
    dc.SelectStockObject(NULL_PEN);
    dc.Ellipse(10, 10, 30, 30);
    EXPECT_EQ(dc.GetPixel(20, 20), kRed);
    EXPECT_EQ(dc.GetPixel(10, 10), kWhite); // corners stay clear
    EXPECT_EQ(dc.GetPixel(29, 29), kWhite);
    // The columns left of x = 10 and from x = 30 on must stay free of red, as the box is
    // half-open.
    EXPECT_EQ(CountColor(kRed, CRect(0, 0, 10, H)), 0);
    EXPECT_EQ(CountColor(kRed, CRect(30, 0, W, H)), 0);
    dc.SelectStockObject(WHITE_BRUSH);
}

TEST_F(MemoryDc, InsideFramePenKeepsCirclesWithinTheirBox)
{
    // A 7-unit circle line in the box (2, 2, 38, 38): with an inside-frame pen it lies in
    // the box, from its edge inward; a plain pen of the same width straddles the edge.
    CPen inside(PS_INSIDEFRAME, 7, kRed);
    dc.SelectObject(&inside);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Arc(2, 2, 38, 38, 2, 2, 2, 2); // start and end at one point: the whole circle
    EXPECT_EQ(CountColor(kRed, CRect(0, 0, W, 2)), 0);
    EXPECT_EQ(CountColor(kRed, CRect(0, 0, 2, H)), 0);
    EXPECT_EQ(CountColor(kRed, CRect(38, 0, W, H)), 0);
    // x = 20 is the middle of the box, (2 + 38) / 2, so a column of probes there crosses the line
    // at right angles. A 7-unit line starting at the edge y = 2 covers rows 2 to 8.
    EXPECT_EQ(dc.GetPixel(20, 3), kRed);   // the top of the circle, just inside the box
    EXPECT_EQ(dc.GetPixel(20, 8), kRed);   // 7 units deep
    EXPECT_EQ(dc.GetPixel(20, 11), kWhite); // and no deeper
    EXPECT_EQ(dc.GetPixel(20, 20), kWhite);
    dc.FillSolidRect(0, 0, W, H, kWhite);
    CPen plain(PS_SOLID, 7, kRed);
    dc.SelectObject(&plain);
    dc.Ellipse(4, 4, 36, 36);
    // The box now begins at y = 4. A plain pen is centred on that edge, so about half of its 7
    // units falls into the rows above, which makes this the counterpart to the inside-frame check
    // below.
    EXPECT_GT(CountColor(kRed, CRect(0, 0, W, 4)), 0);
    dc.FillSolidRect(0, 0, W, H, kWhite);
    // Same box, other pen: the rows above y = 4 must now be empty, so the difference comes from
    // the pen style alone.
    dc.SelectObject(&inside);
    dc.Ellipse(4, 4, 36, 36);
    EXPECT_EQ(CountColor(kRed, CRect(0, 0, W, 4)), 0);
    EXPECT_EQ(dc.GetPixel(20, 5), kRed);
    // Going back to stock objects releases the pens before they go out of scope.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
}

TEST_F(MemoryDc, PolygonAndPathFill)
{
    CBrush blue(kBlue);
    dc.SelectObject(&blue);
    dc.SelectStockObject(NULL_PEN);
    // Polygon joins the last point to the first itself. The slanted side runs along x + y = 20, so
    // (2, 2) is inside and (18, 18) well outside.
    POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
    dc.Polygon(tri, 3);
    EXPECT_EQ(dc.GetPixel(2, 2), kBlue);
    EXPECT_EQ(dc.GetPixel(18, 18), kWhite);

    CBrush red(kRed);
    dc.SelectObject(&red);
    // From here to EndPath the calls are recorded and not painted. The order is fixed: FillPath
    // needs a path that EndPath has finished.
    ASSERT_TRUE(dc.BeginPath());
    dc.MoveTo(30, 10);
    dc.LineTo(50, 10);
    dc.LineTo(50, 30);
    dc.LineTo(30, 30);
    // Adds the missing left side, from (30, 30) back to the figure's start at (30, 10).
    dc.CloseFigure();
    ASSERT_TRUE(dc.EndPath());
    EXPECT_EQ(dc.GetPixel(40, 20), kWhite); // nothing drawn while the path is built
    ASSERT_TRUE(dc.FillPath());
    EXPECT_EQ(dc.GetPixel(40, 20), kRed);
    EXPECT_FALSE(dc.FillPath()); // the path is used up
    dc.SelectStockObject(WHITE_BRUSH);
}

TEST_F(MemoryDc, CurvesInAPathContinueTheirFigure)
{
    // Lines down and across, then one curve bulging right back up to the top, closed.
    // Filled, the whole inside is coloured, not only the triangle of the lines and the
    // sliver between the curve and its chord.
    CBrush red(kRed);
    dc.SelectObject(&red);
    dc.SelectStockObject(NULL_PEN);
    ASSERT_TRUE(dc.BeginPath());
    dc.MoveTo(10, 5);
    dc.LineTo(10, 35);
    dc.LineTo(25, 35);
    // Two control points and an end point; the curve starts at the current position, (25, 35). Its
    // furthest reach is at the midpoint, x = (25 + 3 * 45 + 3 * 45 + 25) / 8 = 40 at y = 20.
    const POINT curve[] = {{45, 35}, {45, 5}, {25, 5}};
    ASSERT_TRUE(dc.PolyBezierTo(curve, 3));
    dc.CloseFigure();
    ASSERT_TRUE(dc.EndPath());
    ASSERT_TRUE(dc.FillPath());
    // This is the probe that tells the cases apart. The triangle's slanted side is at x = 11.5
    // when y = 8 and the curve's chord is at x = 25, so (20, 8) lies between them and is filled
    // only if lines and curve form one figure.
    EXPECT_EQ(dc.GetPixel(20, 8), kRed); // above the lines' triangle
    EXPECT_EQ(dc.GetPixel(30, 20), kRed); // inside the curve
    EXPECT_EQ(dc.GetPixel(44, 20), kWhite); // beyond the curve
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(25, 5)); // the curve's end
    dc.SelectStockObject(WHITE_BRUSH);
}

TEST_F(MemoryDc, TextLandsInsideItsExtentInTextColor)
{
    CFont font;
    // Antialiasing is turned off so that the ink is pure kBlue; blended edge pixels would escape
    // CountColor.
    ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial"));
    dc.SelectObject(&font);
    dc.SetTextColor(kBlue);
    dc.SetBkMode(TRANSPARENT);
    CSize ext = dc.GetTextExtent("HH");
    ASSERT_GT(ext.cx, 0);
    dc.TextOut(5, 5, "HH");
    CRect box(5, 5, 5 + ext.cx, 5 + ext.cy);
    EXPECT_GT(CountColor(kBlue, box), 20);
    int outside = 0;
    // Looks for any non-white pixel and not just for blue, so a background fill or a blended
    // colour outside the extent is caught too.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!box.PtInRect(CPoint(x, y)) && dc.GetPixel(x, y) != kWhite)
                ++outside;
    EXPECT_EQ(outside, 0);
}

TEST_F(MemoryDc, OpaqueTextFillsItsCellWithBackground)
{
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kRed);
    dc.SetTextColor(kBlue);
    CSize ext = dc.GetTextExtent("i");
    dc.TextOut(0, 0, "i");
    // The lower left corner of the cell shows the background, and the column at ext.cx is the
    // first one past it: the opaque cell is exactly as wide as the measured extent.
    EXPECT_EQ(dc.GetPixel(0, ext.cy - 1), kRed);
    EXPECT_EQ(dc.GetPixel(ext.cx, 0), kWhite);
}

TEST_F(MemoryDc, TextAlignRightEndsAtReferencePoint)
{
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kRed);
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    CSize ext = dc.GetTextExtent("Wide");
    // With TA_RIGHT, x = 50 is the exclusive right edge, so the cell covers the columns from 50 -
    // ext.cx to 49.
    dc.TextOut(50, 0, "Wide");
    EXPECT_EQ(dc.GetPixel(50, 1), kWhite);
    // Compared with "not white" because either a glyph or the red background may own this pixel.
    EXPECT_NE(dc.GetPixel(50 - ext.cx, ext.cy - 1), kWhite);
}

TEST_F(MemoryDc, ExtTextOutOpaqueFillsTheRectangle)
{
    dc.SetBkColor(kRed);
    CRect r(0, 0, 30, 10);
    // The length is 0, so no glyph takes part: the 30 * 10 = 300 red pixels come from ETO_OPAQUE
    // and the rectangle alone.
    dc.ExtTextOut(0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
    EXPECT_EQ(CountColor(kRed, CRect(0, 0, W, H)), 300);
}

TEST_F(MemoryDc, TextMetricsAreStableAndConsistent)
{
    // Zeroing the structure first makes both fonts ask for the same thing in every field that is
    // not set below.
    LOGFONT lf{};
    lf.lfHeight = -13;
    strcpy(lf.lfFaceName, "Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    dc.SelectObject(&font);
    TEXTMETRIC a{}, b{};
    ASSERT_TRUE(dc.GetTextMetrics(&a));
    // A second context with its own font object, made from the same LOGFONT, must report the same
    // metrics.
    CDC other;
    other.CreateCompatibleDC(nullptr);
    CFont font2;
    font2.CreateFontIndirect(&lf);
    other.SelectObject(&font2);
    ASSERT_TRUE(other.GetTextMetrics(&b));
    EXPECT_EQ(a.tmHeight, b.tmHeight);
    EXPECT_EQ(a.tmAveCharWidth, b.tmAveCharWidth);
    EXPECT_EQ(a.tmHeight, a.tmAscent + a.tmDescent);
    EXPECT_EQ(a.tmHeight - a.tmInternalLeading, 13); // negative height: character height
    EXPECT_GE(a.tmMaxCharWidth, a.tmAveCharWidth);
    // The extent's height is the font's cell height and does not depend on which letters are
    // measured.
    EXPECT_EQ(dc.GetTextExtent("abc").cy, a.tmHeight);

    // Positive height asks for the cell height.
    lf.lfHeight = 20;
    CFont cell;
    cell.CreateFontIndirect(&lf);
    dc.SelectObject(&cell);
    TEXTMETRIC c{};
    dc.GetTextMetrics(&c);
    EXPECT_NEAR(c.tmHeight, 20, 1);
    // Releases the local font selected last, which is destroyed before the one put back here.
    dc.SelectObject(&font);
}

TEST_F(MemoryDc, CharWidthsSumToExtent)
{
    int widths[3] = {};
    // Both ends of the range are included, so 'a' to 'c' fills three entries. Their sum equals the
    // extent only as long as text is measured without kerning.
    ASSERT_TRUE(dc.GetCharWidth('a', 'c', widths));
    EXPECT_EQ(widths[0] + widths[1] + widths[2], dc.GetTextExtent("abc").cx);
    ABC abc[1];
    ASSERT_TRUE(dc.GetCharABCWidths('W', 'W', abc));
    // abcB is unsigned while abcA and abcC may be negative; the cast keeps the sum signed.
    EXPECT_EQ(abc[0].abcA + static_cast<int>(abc[0].abcB) + abc[0].abcC, dc.GetTextExtent("W").cx);
}

TEST_F(MemoryDc, DrawTextCalcRectWrapsWords)
{
    CSize word = dc.GetTextExtent("word");
    // Two spare pixels leave room for one word but not for a second, so three words give three
    // lines. The height passed in is 0 because DT_CALCRECT works it out.
    CRect r(0, 0, word.cx + 2, 0);
    int h = dc.DrawText("word word word", -1, &r, DT_WORDBREAK | DT_CALCRECT);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(h, 3 * tm.tmHeight);
    EXPECT_EQ(r.bottom, 3 * tm.tmHeight);
    // The rectangle shrinks to the widest line, and the space at which a line was broken is not
    // counted.
    EXPECT_EQ(r.right, word.cx);

    CRect single(0, 0, 1000, 0);
    EXPECT_EQ(dc.DrawText("a\nb", -1, &single, DT_CALCRECT), 2 * tm.tmHeight);
    // DT_SINGLELINE takes away the line break's effect, so the same text is now one line high.
    EXPECT_EQ(dc.DrawText("a\nb", -1, &single, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
}

TEST_F(MemoryDc, DrawTextPrefixAndTabs)
{
    CRect r(0, 0, 1000, 0);
    dc.DrawText("&File", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), dc.GetTextExtent("File").cx);
    // DT_CALCRECT overwrote the rectangle, so it is set up afresh before each measurement.
    r = CRect(0, 0, 1000, 0);
    dc.DrawText("&File", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.Width(), dc.GetTextExtent("&File").cx);
    r = CRect(0, 0, 1000, 0);
    dc.DrawText("a&&b", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), dc.GetTextExtent("a&b").cx);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    r = CRect(0, 0, 1000, 0);
    dc.DrawText("a\tb", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    // Tab stops are 8 average character widths apart. The "a" ends before the first stop, so "b"
    // begins exactly there and the width of "a" drops out of the sum.
    EXPECT_EQ(r.Width(), 8 * tm.tmAveCharWidth + dc.GetTextExtent("b").cx);
}

TEST_F(MemoryDc, DrawTextAlignsAndEllipsises)
{
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(kRed);
    CSize ext = dc.GetTextExtent("ab");
    CRect r(0, 0, W, H);
    dc.DrawText("ab", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    // The cell must touch the lower right corner: it spans x from W - ext.cx to W - 1 and y from H
    // - ext.cy to H - 1. The next two probes lie one pixel beyond its left and top sides.
    EXPECT_EQ(dc.GetPixel(W - 1, H - 1), kRed);
    EXPECT_EQ(dc.GetPixel(W - ext.cx - 1, H - 1), kWhite);
    EXPECT_EQ(dc.GetPixel(W - 1, H - ext.cy - 1), kWhite);

    dc.FillSolidRect(0, 0, W, H, kWhite);
    // In MFC, FillSolidRect leaves its own colour behind as the background colour, so red has to
    // be set again after clearing to white.
    dc.SetBkColor(kRed);
    CRect narrow(0, 0, 30, 20);
    dc.DrawText("a long long long text", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(CountColor(kRed, CRect(30, 0, W, H)), 0);
    EXPECT_GT(CountColor(kRed, CRect(0, 0, 30, 20)), 0);
}

// A text from outside the program may be megabytes on one line (an imported field): each way
// of drawing it shows its beginning. (Each lays out only what a line could show, so that it
// is drawn at once: the huge-input benchmark measures it.)
TEST_F(MemoryDc, AHugeLineIsDrawnAtOnceFromItsStart)
{
    // 10 * 2^20 letters, about ten million, without any space: the word-breaking case below finds
    // no place between words to break at.
    const std::string huge(10u << 20, 'H');
    dc.SetTextColor(kBlue);
    dc.SetBkMode(TRANSPARENT);
    const CRect box(0, 0, W, H);
    // The lambdas capture by reference, so the text and the box must outlive the table. The name
    // goes into SCOPED_TRACE to tell which way failed.
    const struct {
        const char* how;
        std::function<void()> draw;
    } ways[] = {
        {"TextOut", [&] { dc.TextOut(2, 2, huge.c_str(), static_cast<int>(huge.size())); }},
        {"ExtTextOut", [&] { dc.ExtTextOut(2, 2, 0, nullptr, huge.c_str(), UINT(huge.size()), nullptr); }},
        {"TabbedTextOut", [&] { dc.TabbedTextOut(2, 2, huge.c_str(), int(huge.size()), 0, nullptr, 0); }},
        {"DrawText, one line",
         [&] {
             // DrawText takes a rectangle it may write to, so each call gets its own copy of the
             // constant box.
             CRect r = box;
             dc.DrawText(huge.c_str(), -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
         }},
        {"DrawText, words",
         [&] {
             CRect r = box;
             dc.DrawText(huge.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Clearing before every call ensures that the ink counted comes from this way of drawing
        // and not from the one before.
        dc.FillSolidRect(0, 0, W, H, kWhite);
        way.draw();
        // The first letters are in ink at the left.
        EXPECT_GT(CountColor(kBlue, CRect(0, 0, W / 3, H)), 10);
    }
}

TEST_F(MemoryDc, ClippingLimitsDrawing)
{
    dc.IntersectClipRect(10, 10, 20, 20);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 10, 20, 20));
    // Cuts away the left half of the 10 by 10 clip, leaving columns 15 to 19 over 10 rows: the 50
    // pixels counted below.
    dc.ExcludeClipRect(10, 10, 15, 20);
    dc.FillSolidRect(0, 0, W, H, kRed);
    EXPECT_EQ(CountColor(kRed, CRect(0, 0, W, H)), 50);
    EXPECT_EQ(dc.GetPixel(15, 10), kRed);
    // A null region removes the clip altogether, so the clip box grows back to the whole bitmap.
    dc.SelectClipRgn(nullptr);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, W, H));
}

TEST_F(MemoryDc, SaveAndRestoreBringBackAttributesAndObjects)
{
    CPen pen(PS_SOLID, 1, kRed);
    // SaveDC returns the depth of the saved-state stack, 1 for the first. Everything changed after
    // it must be undone by the single restore.
    int saved = dc.SaveDC();
    EXPECT_EQ(saved, 1);
    dc.SelectObject(&pen);
    dc.SetTextColor(kRed);
    dc.SetMapMode(MM_LOMETRIC);
    dc.IntersectClipRect(0, 0, 1, 1);
    // -1 means the most recent saved state. Restoring also puts the stock pen back, which frees
    // the local pen before its destructor.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, W, H));
    // The one saved state has been popped, so another restore has nothing to go back to and fails.
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST_F(MemoryDc, DeletingASelectedObjectWaitsUntilReleased)
{
    CBrush* brush = new CBrush(kRed);
    // The handle is copied out because it is needed after the CBrush object itself is gone.
    HGDIOBJ h = brush->m_hObject;
    dc.SelectObject(brush);
    delete brush; // still selected: freed only when the context lets go
    CRect r(0, 0, 5, 5);
    // The default black pen draws the border, so the brush is checked at an interior pixel.
    dc.Rectangle(&r);
    EXPECT_EQ(dc.GetPixel(2, 2), kRed);
    dc.SelectStockObject(WHITE_BRUSH);
    // A type of 0 means that the handle no longer names an object: selecting another brush
    // completed the postponed deletion.
    EXPECT_EQ(GetObjectType(h), 0u);
}

// One mapping mode with a logical point and the device point it should land on.
struct MapCase {
    int mode;
    POINT logical;
    POINT device;
};

// No bitmap is selected for these cases, since converting coordinates draws nothing.
class Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(Mapping, LogicalToDeviceAt96Dpi)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The expected pixels are worked out for 96 per inch; at any other resolution the comparisons
    // would mean nothing.
    ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    dc.SetMapMode(GetParam().mode);
    POINT p = GetParam().logical;
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, GetParam().device.x);
    EXPECT_EQ(p.y, GetParam().device.y);
    dc.DPtoLP(&p);
    // The way back may differ by a rounding step, so it gets a tolerance of 2 logical units.
    EXPECT_NEAR(p.x, GetParam().logical.x, 2);
    EXPECT_NEAR(p.y, GetParam().logical.y, 2);
}

// Apart from MM_TEXT, one inch across must give 96 pixels: 254 tenths of a millimetre, 2540
// hundredths, 100 or 1000 parts of an inch, or 1440 twips. In these modes y grows upwards, so a
// negative logical y gives a positive device y: -720 twips are half an inch, 48 pixels down.
INSTANTIATE_TEST_SUITE_P(Modes, Mapping,
                         ::testing::Values(MapCase{MM_TEXT, {10, 20}, {10, 20}},
                                           MapCase{MM_LOMETRIC, {254, -254}, {96, 96}},
                                           MapCase{MM_HIMETRIC, {2540, -5080}, {96, 192}},
                                           MapCase{MM_LOENGLISH, {100, -50}, {96, 48}},
                                           MapCase{MM_HIENGLISH, {1000, 0}, {96, 0}},
                                           MapCase{MM_TWIPS, {1440, -720}, {96, 48}}));

TEST(MappingModes, AnisotropicAndIsotropic)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, 50);
    dc.SetViewportOrg(10, 10);
    POINT p{50, 50};
    dc.LPtoDP(&p);
    // Device = logical * viewport extent / window extent + viewport origin: 50 * 200 / 100 + 10 =
    // 110 across and 50 * 50 / 100 + 10 = 35 down.
    EXPECT_EQ(p.x, 110);
    EXPECT_EQ(p.y, 35);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(100, 100);
    // Set after the window extent, because isotropic mode fits the viewport to the window's
    // proportions. A square window allows only 50 by 50 out of 200 by 50.
    dc.SetViewportExt(200, 50);
    EXPECT_EQ(dc.GetViewportExt(), CSize(50, 50)); // the roomier axis shrinks
}

TEST(Blits, RasterOperationsOnPixels)
{
    struct Case {
        DWORD rop;
        COLORREF expect; // source 0x00F0F0 (as RGB), destination 0x0F0FFF, brush 0x00FF00
    };
    const COLORREF src = RGB(0xF0, 0xF0, 0x00), dst = RGB(0xFF, 0x0F, 0x0F), pat = RGB(0, 0xFF, 0);
    // Works out the expected colour independently of the blit. Bits 16 to 23 of the code are a
    // truth table: bit i holds the result where the pattern bit is i & 4, the source bit i & 2 and
    // the destination bit i & 1. SRCCOPY has 0xCC there, bits 2, 3, 6 and 7, exactly the entries
    // with the source bit set, so the source comes out. The final mask drops the top byte, which
    // the complements fill with ones.
    auto op = [](DWORD rop, COLORREF p, COLORREF s, COLORREF d) {
        unsigned r3 = (rop >> 16) & 0xFF, out = 0;
        for (int i = 0; i < 8; ++i)
            if (r3 & (1u << i))
                out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        return static_cast<COLORREF>(out & 0xFFFFFF);
    };
    // The last code goes through the same table: its byte 0xB8 sets bits 3, 4, 5 and 7, which
    // picks the pattern where the source bit is 0 and the destination where it is 1.
    const DWORD rops[] = {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, SRCERASE, NOTSRCCOPY, MERGECOPY, MERGEPAINT,
                          PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS, 0x00B8074A};
    for (DWORD rop : rops) {
        CDC a, b;
        a.CreateCompatibleDC(nullptr);
        b.CreateCompatibleDC(nullptr);
        CBitmap ba, bb;
        ba.CreateBitmap(4, 4, 1, 32, nullptr);
        bb.CreateBitmap(4, 4, 1, 32, nullptr);
        a.SelectObject(&ba);
        b.SelectObject(&bb);
        a.FillSolidRect(0, 0, 4, 4, src);
        b.FillSolidRect(0, 0, 4, 4, dst);
        CBrush brush(pat);
        b.SelectObject(&brush);
        // Only 2 by 2 of the 4 by 4 pixels are blitted, so (1, 1) is the last one changed and (2,
        // 2) the first that must keep the destination colour.
        ASSERT_TRUE(b.BitBlt(0, 0, 2, 2, &a, 0, 0, rop)) << std::hex << rop;
        EXPECT_EQ(b.GetPixel(1, 1), op(rop, pat, src, dst)) << std::hex << rop;
        EXPECT_EQ(b.GetPixel(2, 2), dst) << std::hex << rop;
        b.SelectStockObject(WHITE_BRUSH);
    }
}

TEST(Blits, StretchScalesAndMonochromeConvertsByColours)
{
    CDC src, dst;
    src.CreateCompatibleDC(nullptr);
    dst.CreateCompatibleDC(nullptr);
    CBitmap mono, colour;
    // A compatible bitmap of a fresh memory context is monochrome.
    ASSERT_TRUE(mono.CreateCompatibleBitmap(&src, 2, 1));
    BITMAP bm{};
    mono.GetBitmap(&bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    src.SelectObject(&mono);
    src.SetPixel(0, 0, RGB(0, 0, 0));
    src.SetPixel(1, 0, RGB(255, 255, 255));
    colour.CreateBitmap(4, 2, 1, 32, nullptr);
    dst.SelectObject(&colour);
    dst.SetTextColor(kRed);  // mono 0
    dst.SetBkColor(kBlue);   // mono 1
    // Doubling both directions turns each source pixel into a 2 by 2 block. The destination's
    // colours are used for the conversion: bit 0 takes its text colour, bit 1 its background
    // colour.
    ASSERT_TRUE(dst.StretchBlt(0, 0, 4, 2, &src, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.GetPixel(0, 0), kRed);
    EXPECT_EQ(dst.GetPixel(1, 1), kRed);
    EXPECT_EQ(dst.GetPixel(2, 0), kBlue);
    EXPECT_EQ(dst.GetPixel(3, 1), kBlue);

    // Colour to monochrome: the source background colour becomes white.
    CBitmap mono2, colour2;
    mono2.CreateBitmap(4, 2, 1, 1, nullptr);
    // The bitmap is still selected into dst, so src refuses it and returns null. A second colour
    // bitmap is made for that reason.
    EXPECT_EQ(src.SelectObject(&colour), nullptr); // a bitmap sits in one context at a time
    colour2.CreateBitmap(4, 2, 1, 32, nullptr);
    src.SelectObject(&colour2);
    src.FillSolidRect(0, 0, 2, 2, kRed);
    src.FillSolidRect(2, 0, 2, 2, kBlue);
    // Here the source's background colour decides: the blue right half matches it and becomes
    // white, while the red left half does not and becomes black.
    src.SetBkColor(kBlue);
    CDC m;
    m.CreateCompatibleDC(nullptr);
    m.SelectObject(&mono2);
    m.BitBlt(0, 0, 4, 2, &src, 0, 0, SRCCOPY);
    EXPECT_EQ(m.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(m.GetPixel(3, 0), kWhite);
}

TEST(Blits, PatBltHatchAndDrawEdge)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateBitmap(10, 10, 1, 32, nullptr);
    dc.SelectObject(&bmp);
    dc.PatBlt(0, 0, 10, 10, WHITENESS);
    EXPECT_EQ(dc.GetPixel(9, 9), kWhite);
    dc.PatBlt(0, 0, 5, 5, DSTINVERT);
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), kWhite);

    dc.PatBlt(0, 0, 10, 10, WHITENESS);
    CRect r(0, 0, 10, 10);
    // A raised edge is two lines, an outer and an inner one, each a pixel wide; BF_ADJUST moves
    // the rectangle in by both, from (0, 0, 10, 10) to (2, 2, 8, 8). The probes at 0 and 9 read
    // the outer line, those at 1 and 8 the inner one.
    dc.DrawEdge(&r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, CRect(2, 2, 8, 8));
    EXPECT_EQ(dc.GetPixel(0, 0), VlDefaultSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(dc.GetPixel(9, 9), VlDefaultSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(dc.GetPixel(1, 1), VlDefaultSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(dc.GetPixel(8, 8), VlDefaultSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(dc.GetPixel(9, 0), VlDefaultSysColor(COLOR_3DDKSHADOW)); // far end of the top belongs to the right

    dc.Draw3dRect(0, 0, 10, 10, kRed, kBlue);
    // The lower left corner belongs to the bottom side, so it has the second colour.
    EXPECT_EQ(dc.GetPixel(0, 9), kBlue);
    EXPECT_EQ(dc.GetPixel(8, 0), kRed);

    // A focus rectangle drawn twice leaves nothing.
    dc.PatBlt(0, 0, 10, 10, WHITENESS);
    CRect f(1, 1, 9, 9);
    // Drawn by inverting, so the first call turns the white pixel black and an identical second
    // call turns it back. Both calls must use the same rectangle.
    dc.DrawFocusRect(&f);
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 0));
    dc.DrawFocusRect(&f);
    EXPECT_EQ(dc.GetPixel(1, 1), kWhite);
}

TEST(DeviceCaps, MemoryContextReportsItsBitmap)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 1); // the starting 1x1 monochrome bitmap
    CBitmap bmp;
    bmp.CreateBitmap(2, 2, 1, 32, nullptr);
    dc.SelectObject(&bmp);
    // The colour depth follows the bitmap now selected and is not fixed when the context is
    // created.
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_EQ(dc.GetDeviceCaps(PLANES), 1);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_TRUE(dc.GetDeviceCaps(RASTERCAPS) & RC_STRETCHBLT);
    // -1 is the answer for devices with more than 8 bits per pixel, which have no colour table to
    // count.
    EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), -1);
}

} // namespace

namespace {

// A file name the code page cannot spell is measured as its characters, and the byte-wise
// answers of GetTextExtentExPoint never cut through its escape.
TEST_F(MemoryDc, EscapedNamesAreMeasuredAsTheirCharactersAndFitWhole)
{
    CFont font;
    ASSERT_TRUE(
        font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial"));
    dc.SelectObject(&font);
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, the 416 would become part of \x81. The digits between the two marks are the
    // character's code in hex, U+0416.
    const CSize one = dc.GetTextExtent("\x81" "416\x81"); // Ж
    const CSize four = dc.GetTextExtent("\x81" "416-416-416-416\x81");
    ASSERT_GT(one.cx, 0);
    EXPECT_NEAR(four.cx, 4 * one.cx, 2);
    // Narrower than the marks and digits taken as plain text, so the escape was measured as the
    // one character it stands for.
    EXPECT_LT(one.cx, dc.GetTextExtent("416").cx + dc.GetTextExtent("\x81\x81").cx);

    const char text[] = "ab\x81" "416-416-416-416\x81" "cd"; // 2 + 17 + 2 bytes
    const int length = static_cast<int>(sizeof text - 1);
    ASSERT_EQ(length, 21);
    std::vector<int> dx(static_cast<std::size_t>(length));
    // Starts at a value that no successful call gives, so the check below shows that it was really
    // written.
    int fit = -1;
    CSize size;
    ASSERT_TRUE(dc.GetTextExtentExPoint(text, length, 100000, &fit, dx.data(), &size));
    EXPECT_EQ(fit, length);
    // Every byte of the escape, 2 to 18, reports the position where the whole run ends. A caller
    // looking up a width by byte therefore never gets a place inside it.
    for (int i = 2; i < 19; ++i)
        EXPECT_EQ(dx[static_cast<std::size_t>(i)], dx[18]) << i;
    EXPECT_NEAR(dx[18] - dx[1], four.cx, 2);
    EXPECT_EQ(size.cx, dx[20]);
    // Room for the run but one pixel: the run stays out whole.
    ASSERT_TRUE(dc.GetTextExtentExPoint(text, length, dx[18] - 1, &fit, nullptr, nullptr));
    EXPECT_EQ(fit, 2);
    // The limit is inclusive: a width of exactly dx[18] admits the run, giving 2 + 17 = 19 bytes,
    // while one pixel less gave only the 2 bytes of "ab".
    ASSERT_TRUE(dc.GetTextExtentExPoint(text, length, dx[18], &fit, nullptr, nullptr));
    EXPECT_EQ(fit, 19);
}

} // namespace
