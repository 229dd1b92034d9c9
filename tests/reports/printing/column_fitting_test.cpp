// Fitting a report's columns to the page, worked by hand at 600 dots per inch on a
// printable area from x = 100 to x = 4900 (8 inches).
#include "reports/printing/column_fitting.h"

#include "store/fields/report_layout_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

DecimalValue In(double inches)
{
    return ReportLayoutSettings::Inches(inches);
}

std::vector<DecimalValue> Widths(std::initializer_list<double> inches)
{
    std::vector<DecimalValue> widths;
    for (double w : inches)
        widths.push_back(In(w));
    return widths;
}

TEST(ColumnFitting, DeviceLengthsRoundHalfUpAndTruncate)
{
    struct Case {
        double inches;
        int dpi;
        int pixels;
    } cases[] = {
        {0.1, 600, 60},     // 60.5 truncated
        {0.01, 600, 6},     // 6.5
        {0.01, 300, 3},     // 3.5
        {0.01, 72, 1},      // 0.72 + 0.5 = 1.22
        {0.005, 100, 1},    // 0.5 + 0.5 = 1.0
        {0.00499999, 100, 0},
        {1.5, 96, 144},     // 144.5
        {0.0, 600, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceLength(In(c.inches), c.dpi), c.pixels) << c.inches << " in at " << c.dpi;
}

TEST(ColumnFitting, ColumnsThatFitMakeOneColumnPageWithGridLines)
{
    // Gaps of 0.1 in: gapX 60, lines 6, start 6, inset (60 - 6) / 2 = 27.
    const ReportColumnFit fit =
        FitReportColumns(Widths({2.0, 1.0, 1.5}), In(0.1), In(0.1), true, 600, 600, 100, 4900);
    EXPECT_EQ(fit.gapX, 60);
    EXPECT_EQ(fit.gapY, 60);
    EXPECT_EQ(fit.lineX, 6);
    EXPECT_EQ(fit.lineY, 6);
    EXPECT_EQ(fit.startX, 6);
    EXPECT_EQ(fit.startY, 6);
    EXPECT_EQ(fit.insetX, 27);
    EXPECT_EQ(fit.insetY, 27);
    EXPECT_EQ(fit.pageStarts, std::vector<int>({0}));
    // 106, then + 1200 + 60, then + 600 + 60.
    EXPECT_EQ(fit.xPositions, std::vector<int>({106, 1366, 2026}));
    EXPECT_EQ(fit.PageEnd(0, 3), 2);
}

TEST(ColumnFitting, NarrowGapsAreWidenedToThreeGridLines)
{
    // 0.02 in is 12 pixels; with grid lines at least 3 x 6 = 18 (0.03 in).
    ReportColumnFit grid = FitReportColumns(Widths({1.0}), In(0.02), In(0.02), true, 600, 600, 0, 4800);
    EXPECT_EQ(grid.gapX, 18);
    EXPECT_EQ(grid.gapY, 18);
    EXPECT_EQ(grid.insetX, 6);
    ReportColumnFit plain = FitReportColumns(Widths({1.0}), In(0.02), In(0.02), false, 600, 600, 0, 4800);
    EXPECT_EQ(plain.gapX, 12);
    EXPECT_EQ(plain.gapY, 12);
    // Without grid lines the first column starts one gap to the left, inset by a gap.
    EXPECT_EQ(plain.startX, -12);
    EXPECT_EQ(plain.insetX, 12);
    EXPECT_EQ(plain.xPositions, std::vector<int>({-12}));
}

TEST(ColumnFitting, AColumnWiderThanThePageStandsAlone)
{
    // 3 in (1800 + 60 = 1860 from 106) fits; 9 in does not and starts a page of its own;
    // the 1 in after it starts the next.
    const ReportColumnFit fit =
        FitReportColumns(Widths({3.0, 9.0, 1.0, 1.0}), In(0.1), In(0.1), true, 600, 600, 100, 4900);
    EXPECT_EQ(fit.pageStarts, std::vector<int>({0, 1, 2}));
    EXPECT_EQ(fit.xPositions, std::vector<int>({106, 106, 106, 766}));
    EXPECT_EQ(fit.PageEnd(0, 4), 0);
    EXPECT_EQ(fit.PageEnd(1, 4), 1);
    EXPECT_EQ(fit.PageEnd(2, 4), 3);
}

TEST(ColumnFitting, ColumnsSpillOntoASecondColumnPageAtTheRightEdge)
{
    // 106 + 4 x (1200 + 60) = 5146 > 4900: the fourth 2 in column no longer fits.
    const ReportColumnFit fit =
        FitReportColumns(Widths({2.0, 2.0, 2.0, 2.0}), In(0.1), In(0.1), true, 600, 600, 100, 4900);
    EXPECT_EQ(fit.pageStarts, std::vector<int>({0, 3}));
    EXPECT_EQ(fit.xPositions, std::vector<int>({106, 1366, 2626, 106}));
}

TEST(ColumnFitting, AColumnOfNoWidthStillAdvancesAHundredthAndTheGap)
{
    const ReportColumnFit fit = FitReportColumns(Widths({0.0, 1.0}), In(0.1), In(0.1), false, 600, 600, 0, 4800);
    // Minimum advance 6 + 60.
    EXPECT_EQ(fit.xPositions, std::vector<int>({-60, 6}));
}

} // namespace
