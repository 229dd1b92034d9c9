// The settings string of a printed report layout, in which each record type registers its
// standard layouts at start-up: the printer/paper configuration, the columns and grouping
// levels (output fields with a width), headings, grid lines, the gaps between columns and
// rows, and the balance column.
//
// Only the format of a new layout built from a table of standard columns lives here, beside
// the record type's table of standard layouts: the record types write their standard layouts
// without reaching up to the reports that edit and print them.
#pragma once

#include "platform/base/cstring.h"

// One standard column: a field's internal name and its width in inches.
struct StandardReportColumn {
    const char* field;
    double width;
};

// The version "b" layout: columns from the table in order (the group field's own column
// left out), grouped by groupField when one is given (one level, 1 inch wide), printed on
// printerConfig with headings and grid lines, 0.1 inch between columns and between rows,
// and the balance column of 1 inch switched on. Widths and gaps are written in the current
// units with their suffix.
CString MakeStandardReportLayout(const StandardReportColumn* columns, int count, const char* groupField,
                                 const char* printerConfig);
