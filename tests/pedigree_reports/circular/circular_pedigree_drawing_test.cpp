// Drawing the circular pedigree chart on a memory bitmap: each sector's text is bent onto
// its own sector (every inked point lies within the ring and the sector's half), sectors
// without room draw no text, the sex colours and the black-lines flag.
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "values/markup/markup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kSide = 300;

class Canvas {
public:
    Canvas()
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(kSide, kSide, 1, 32, nullptr);
        m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, kSide, kSide, RGB(255, 255, 255));
    }
    ~Canvas() { m_dc.DeleteDC(); }
    bool Inked(int x, int y) const
    {
        const COLORREF c = m_dc.GetPixel(x, y);
        return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
    }
    CDC m_dc;

private:
    CBitmap m_bitmap;
};

// A box whose rings all show their own text: text for the rings given, none for the others.
void GiveTexts(CCircularPedigreeBox& box, const char* ring1, const char* ring2 = "", const char* ring3 = "")
{
    box.m_customTextMask = 0xF;
    const char* texts[4] = {"", ring1, ring2, ring3};
    for (int k = 0; k < 4; ++k) {
        box.m_customTexts[k] = texts[k];
        box.m_customTextStyles[k] = "Default";
    }
}

void MeasureAndDraw(CCircularPedigreeBox& box, Canvas& canvas, int side = kSide, DWORD flags = 0)
{
    box.m_layout.unitsX = box.m_layout.unitsY = 96;
    box.PrepareContent(nullptr, 0);
    CSize size;
    ASSERT_TRUE(box.MeasureContent(size, nullptr, nullptr, &canvas.m_dc, CSize(side, side), -1, -1));
    BoxDrawExtras extras;
    extras.outputFlags = flags;
    box.DrawContent(&canvas.m_dc, 0, 0, CRect(0, 0, side, side), CRect(0, 0, side, side), 9, extras);
}

} // namespace

TEST(CircularPedigreeDrawing, TextIsBentInsideItsSector)
{
    Canvas canvas;
    CCircularPedigreeBox box;
    box.m_style.m_lineThickness.FromDouble(0);
    GiveTexts(box, "WWWWWWWWWWWWWWWW");
    MeasureAndDraw(box, canvas);
    // 3 generations on a 300 chart: ring 1 runs from 71 (150 x 47 %) to 108 (150 x 72 %).
    ASSERT_EQ(box.GetRadius(0), 71);
    ASSERT_EQ(box.GetRadius(1), 108);
    const double cx = 150, cy = 150;
    int inked = 0, outside = 0;
    double leftmost = kSide, rightmost = 0, highest = kSide;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (!canvas.Inked(x, y))
                continue;
            ++inked;
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (r < 71 - 1.5 || r > 108 + 1.5)
                ++outside;
            leftmost = std::min(leftmost, double(x));
            rightmost = std::max(rightmost, double(x));
            highest = std::min(highest, double(y));
        }
    EXPECT_GT(inked, 200);
    EXPECT_EQ(outside, 0);
    // The text follows the arc across the upper half: it reaches well to both sides of
    // the centre and, over the top, toward the ring's outer edge.
    EXPECT_LT(leftmost, cx - 60);
    EXPECT_GT(rightmost, cx + 60);
    EXPECT_LT(highest, cy - 80);
    // Text as wide as the arc would overhang a straight line's ends below the ring's
    // height at 9 and 3 o'clock: ink reaches down beside the centre.
    bool inkNearNineOClock = false;
    for (int y = int(cy) - 30; y <= int(cy); ++y)
        for (int x = int(cx) - 108; x <= int(cx) - 71; ++x)
            inkNearNineOClock = inkNearNineOClock || canvas.Inked(x, y);
    EXPECT_TRUE(inkNearNineOClock);
}

TEST(CircularPedigreeDrawing, EachSectorOfTheGrandparentsRingCarriesItsText)
{
    Canvas canvas;
    CCircularPedigreeBox box;
    box.m_style.m_lineThickness.FromDouble(0);
    GiveTexts(box, "", "MMMMMMMM");
    MeasureAndDraw(box, canvas);
    // Ring 2 runs from 108 to 132 (88 % of 150); its four sectors are the four quarters.
    ASSERT_EQ(box.GetRadius(2), 132);
    int outside = 0;
    int quarters[4] = {};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (!canvas.Inked(x, y))
                continue;
            const double dx = x + 0.5 - 150, dy = y + 0.5 - 150;
            const double r = std::hypot(dx, dy);
            if (r < 108 - 1.5 || r > 132 + 1.5)
                ++outside;
            // Clockwise from 9 o'clock: upper left, upper right, lower right, lower left.
            ++quarters[dy < 0 ? (dx < 0 ? 0 : 1) : (dx < 0 ? 3 : 2)];
        }
    EXPECT_EQ(outside, 0);
    for (int q = 0; q < 4; ++q)
        EXPECT_GT(quarters[q], 50) << q;
}

TEST(CircularPedigreeDrawing, SectorsWithoutRoomDrawNoText)
{
    // Ring 1 at 0 %: the centre and ring 1 share one radius, ring 1 has no depth.
    Canvas canvas;
    CCircularPedigreeBox box;
    box.m_style.m_lineThickness.FromDouble(0);
    box.m_style.m_mainShare.FromDouble(50);
    box.m_style.m_shares[0].FromDouble(0);
    box.m_style.m_shares[1].FromDouble(25);
    box.m_style.m_shares[2].FromDouble(25);
    GiveTexts(box, "WWWWWWWW");
    MeasureAndDraw(box, canvas);
    EXPECT_EQ(box.GetRadius(0), box.GetRadius(1));
    for (int i = 12; i < 14; ++i)
        EXPECT_EQ(box.GetSectorLayout(i)->GetLineCount(), 0) << i;
    int inked = 0;
    for (int y = 0; y < kSide; y += 2)
        for (int x = 0; x < kSide; x += 2)
            inked += canvas.Inked(x, y);
    EXPECT_EQ(inked, 0);

    // Lines thicker than the rings, and a box too small for any ring.
    for (int side : {kSide, 1}) {
        Canvas other;
        CCircularPedigreeBox thick;
        thick.m_style.m_lineThickness.FromDouble(side == kSide ? 1.0 : 0.005);
        GiveTexts(thick, "WWWW", "WWWW", "WWWW");
        MeasureAndDraw(thick, other, side);
        for (int i = 0; i < thick.GetSectorLayoutCount(); ++i)
            EXPECT_EQ(thick.GetSectorLayout(i)->GetLineCount(), 0) << side << " sector " << i;
    }
    // A box a few units wide draws what fits without a fault.
    Canvas small;
    CCircularPedigreeBox tiny;
    GiveTexts(tiny, "WWWW", "WWWW", "WWWW");
    MeasureAndDraw(tiny, small, 6);
    // Shares over 100 leave the centre a negative radius: drawn without a fault.
    Canvas over;
    CCircularPedigreeBox crowded;
    crowded.m_style.m_shares[0].FromDouble(80);
    GiveTexts(crowded, "WWWW", "WWWW", "WWWW");
    MeasureAndDraw(crowded, over);
    EXPECT_LT(crowded.GetRadius(0), 0);
}

TEST(CircularPedigreeDrawing, SexColoursAndBlackLines)
{
    Canvas canvas;
    CCircularPedigreeBox box;
    box.m_style.m_bGenderCoded = 1;
    box.m_style.m_maleBackground = RGB(0, 0, 255);
    box.m_style.m_femaleBackground = RGB(255, 0, 0);
    box.m_style.m_lineColour = RGB(0, 200, 0);
    box.m_style.m_lineThickness.FromDouble(0.05); // 5 units at 96 per inch
    GiveTexts(box, "");
    MeasureAndDraw(box, canvas);
    // Ring 1 (71 to 108): the father above, the mother below; the centre white.
    EXPECT_EQ(canvas.m_dc.GetPixel(150, 60), RGB(0, 0, 255));
    EXPECT_EQ(canvas.m_dc.GetPixel(150, 240), RGB(255, 0, 0));
    EXPECT_EQ(canvas.m_dc.GetPixel(150, 150), RGB(255, 255, 255));
    // Ring 3's sires and dams alternate: sector 0 (a sire) just after 9 o'clock, sector 1 (a
    // dam) after it.
    const double step = 6.283185307 / 8;
    auto at = [](double radius, double angle) {
        return CPoint(int(150 + radius * std::sin(angle)), int(150 - radius * std::cos(angle)));
    };
    const CPoint sire = at(140, -1.5707963 + step * 0.5);
    const CPoint dam = at(140, -1.5707963 + step * 1.5);
    EXPECT_EQ(canvas.m_dc.GetPixel(sire.x, sire.y), RGB(0, 0, 255));
    EXPECT_EQ(canvas.m_dc.GetPixel(dam.x, dam.y), RGB(255, 0, 0));
    // No sector lines while gender-coded: the boundary at 12 o'clock in ring 2 is filled.
    const COLORREF boundary = canvas.m_dc.GetPixel(150, 40);
    EXPECT_TRUE(boundary == RGB(0, 0, 255) || boundary == RGB(255, 0, 0)) << std::hex << boundary;
    // The outer circle in the line colour, or black with the flag.
    EXPECT_EQ(canvas.m_dc.GetPixel(150, 2), RGB(0, 200, 0));
    Canvas black;
    MeasureAndDraw(box, black, kSide, 1);
    EXPECT_EQ(black.m_dc.GetPixel(150, 2), RGB(0, 0, 0));
}

TEST(CircularPedigreeDrawing, SingleColourDrawsSectorLines)
{
    Canvas canvas;
    CCircularPedigreeBox box;
    box.m_style.m_ancestorBackground = RGB(255, 255, 200);
    box.m_style.m_lineColour = RGB(0, 0, 0);
    box.m_style.m_lineThickness.FromDouble(0.03); // 3 units
    GiveTexts(box, "");
    MeasureAndDraw(box, canvas);
    // The boundary between the father's and the mother's halves at 9 o'clock runs from
    // the centre's edge to the outer circle; within a sector the fill shows.
    EXPECT_TRUE(canvas.Inked(150 - 90, 150));
    EXPECT_TRUE(canvas.Inked(150 - 140, 150));
    EXPECT_EQ(canvas.m_dc.GetPixel(150, 60), RGB(255, 255, 200));
    // Ring 2's boundary at 12 o'clock, from ring 2's inner edge outward, not inside ring 1.
    EXPECT_TRUE(canvas.Inked(150, 150 - 120));
    EXPECT_FALSE(canvas.Inked(150, 150 - 90));
}
