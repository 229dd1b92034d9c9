/*
 * Turns lengths in inches into device pixels and spreads a report's columns over as many column
 * pages as they need. DeviceLength does the rounding for gaps, lines and widths alike, so
 * positions worked out here agree with widths the printing code converts for itself.
 * FitReportColumns first settles gaps and lines, then places the columns from left to right.
 */
#include "reports/printing/column_fitting.h"

#include <algorithm>
#include <cmath>

namespace {

const DecimalValue& Hundredth()
{
    static const DecimalValue value = [] {
        DecimalValue v(8);
        v.FromDouble(0.01);
        return v;
    }();
    return value;
}

} // namespace

int DeviceLength(const DecimalValue& inches, int dpi)
{
    // Exact in the value's decimals, so that 0.1 in at 600 dpi is 60 and not one less.
    long double scale = 1;
    for (DWORD i = 0; i < inches.decimals && i < 18; ++i)
        scale *= 10;
    long double units = static_cast<long double>(inches.whole) * scale + inches.fraction;
    if (inches.negative)
        units = -units;
    const long double pixels = units * dpi / scale + 0.5L;
    // A length from a damaged layout can be huge; what no page can hold is held at a
    // billion pixels.
    const long double limit = 1e9L;
    return static_cast<int>(std::trunc(std::clamp(pixels, -limit, limit)));
}

ReportColumnFit FitReportColumns(const std::vector<DecimalValue>& widths, const DecimalValue& columnGap,
                                 const DecimalValue& rowGap, bool gridLines, int dpiX, int dpiY, int left, int right)
{
    ReportColumnFit fit;
    fit.gapX = DeviceLength(columnGap, dpiX);
    fit.gapY = DeviceLength(rowGap, dpiY);
    fit.lineX = DeviceLength(Hundredth(), dpiX);
    fit.lineY = DeviceLength(Hundredth(), dpiY);
    if (gridLines) {
        // With lines of 6 pixels the gap is at least 18, which leaves room on both sides of a
        // line. A gap of 60 gives an inset of (60 - 6) / 2 = 27 before the text and 27 after it.
        fit.gapX = std::max(fit.gapX, 3 * fit.lineX);
        fit.gapY = std::max(fit.gapY, 3 * fit.lineY);
        fit.startX = fit.lineX;
        fit.startY = fit.lineY;
        fit.insetX = (fit.gapX - fit.lineX) / 2;
        fit.insetY = (fit.gapY - fit.lineY) / 2;
    } else {
        // Starting one gap to the left cancels the inset, so the first column's text begins
        // exactly at the left edge.
        fit.startX = -fit.gapX;
        fit.startY = -fit.gapY;
        fit.insetX = fit.gapX;
        fit.insetY = fit.gapY;
    }
    // Keeps x moving forward for a column of zero or negative width.
    const int minimumAdvance = DeviceLength(Hundredth(), dpiX) + fit.gapX;
    long long x = 0;
    bool newPage = true;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Added in 64 bits, as width and gap may each be held at a billion. Without grid lines at
        // 600 dpi, 1 in columns with 0.1 in gaps advance 660 from -60; with right at 4800 seven
        // end at 4560, and the eighth would reach 5220 and opens a new column page.
        const long long advance = std::max<long long>(DeviceLength(widths[i], dpiX) + 0LL + fit.gapX, minimumAdvance);
        if (!newPage && x + advance > right)
            newPage = true;
        if (newPage) {
            x = left + fit.startX;
            fit.pageStarts.push_back(static_cast<int>(i));
            newPage = false;
        }
        fit.xPositions.push_back(static_cast<int>(x));
        x += advance;
    }
    return fit;
}
