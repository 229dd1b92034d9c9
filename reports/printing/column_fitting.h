// Fitting a report's columns to the printer: lengths in device units, the gaps and grid
// lines, and the column pages (sets of adjacent columns that fit across one printed page)
// with each column's x position. A column wider than the page stands alone on its column
// page; the first column of every column page is placed even when it does not fit.
#pragma once

#include "values/numbers/decimal_value.h"

#include <vector>

// v inches on a device of dpi pixels per inch: v x dpi + 0.5, truncated.
int DeviceLength(const DecimalValue& inches, int dpi);

struct ReportColumnFit {
    int gapX = 0, gapY = 0;
    int lineX = 0, lineY = 0; // the grid line thickness
    int startX = 0, startY = 0;
    int insetX = 0, insetY = 0;
    // The index of the first column of each column page, and each column's left edge.
    std::vector<int> pageStarts;
    std::vector<int> xPositions;

    int PageCount() const { return static_cast<int>(pageStarts.size()); }
    // The columns of column page k: from its start to the next page's start less one.
    int PageEnd(int k, int columnCount) const
    {
        return k + 1 < PageCount() ? pageStarts[std::size_t(k) + 1] - 1 : columnCount - 1;
    }
};

// Fits columns of the widths given (in inches) between the printable area's left and
// right edges, with the layout's gaps (in inches) and grid lines.
ReportColumnFit FitReportColumns(const std::vector<DecimalValue>& widths, const DecimalValue& columnGap,
                                 const DecimalValue& rowGap, bool gridLines, int dpiX, int dpiY, int left, int right);
