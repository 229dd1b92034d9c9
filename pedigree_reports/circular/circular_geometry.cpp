/*
 * Turns a box's size and the style's ring shares into the numbers a circular chart is measured and
 * drawn with. Half the square's side is the chart radius, the radii split that into rings, and the
 * sector functions place, name and number the pieces. Nothing is stored between calls.
 */
#include "pedigree_reports/circular/circular_geometry.h"

#include "pedigree_reports/styles/pedigree_style.h"

#include <algorithm>
#include <cmath>

namespace circular {

int RoundHalfUp(double value)
{
    // The test below is a negation so that NaN, which fails any comparison, also lands on the
    // lower bound.
    const double shifted = value + 0.5;
    // Far outside any device's coordinates; bounded so a damaged share cannot overflow.
    if (!(shifted > -1e9))
        return -1000000000;
    if (shifted > 1e9)
        return 1000000000;
    return static_cast<int>(shifted);
}

CRect ChartSquare(int width, int height)
{
    int side = std::max(0, std::min(width, height));
    if (side % 2)
        --side;
    const int left = (std::max(width, 0) - side) / 2;
    const int top = (std::max(height, 0) - side) / 2;
    return CRect(left, top, left + side, top + side);
}

void ComputeRadii(int chartRadius, const CPedigreeLayout& layout, int generationCount, int* radii)
{
    const int n = std::clamp(generationCount, 0, CPedigreeLayout::kMaxGenerations);
    double v = 100;
    // With shares 20, 25 and 30 the centre keeps 25, so a chart radius of 400 gives 100, 180, 280
    // and 400.
    for (int k = 0; k < n; ++k)
        v -= layout.m_shares[static_cast<std::size_t>(k)].ToDouble();
    for (int k = 0; k < n; ++k) {
        radii[k] = RoundHalfUp(chartRadius * v / 100);
        v += layout.m_shares[static_cast<std::size_t>(k)].ToDouble();
    }
    radii[n] = RoundHalfUp(chartRadius * v / 100);
}

int SectorCount(int ring)
{
    return ring >= 1 && ring <= 8 ? 1 << ring : 0;
}

double SectorStart(int ring, int sector)
{
    const int m = SectorCount(ring);
    if (m == 0)
        return -kQuarterTurn;
    return sector * (kFullTurn / m) - kQuarterTurn;
}

CString SectorPath(int ring, int sector)
{
    CString path;
    // Ring 3, sector 5 is binary 101: MotherFatherMother.
    for (int bit = ring - 1; bit >= 0; --bit)
        path += ((sector >> bit) & 1) ? "Mother" : "Father";
    return path;
}

int SectorIndex(int generationCount, int ring, int sector)
{
    // With three generations ring 3 takes 0 to 7, ring 2 takes 8 to 11, ring 1 takes 12 and 13.
    return (1 << (generationCount + 1)) - (1 << (ring + 1)) + sector;
}

int SectorTotal(int generationCount)
{
    return (1 << (generationCount + 1)) - 2;
}

void SectorBend::Map(double x, double y, double& outX, double& outY) const
{
    // Divides by scale, arc and thickness, so HasRoom must hold first.
    const double u = (x / scale + before) / arc;
    const double v = (y / scale + above) / thickness;
    const double angle = start + u * step;
    const double radius = innerRadius + thickness * (1 - v);
    outX = cx + radius * std::sin(angle);
    outY = cy - radius * std::cos(angle);
}

} // namespace circular
