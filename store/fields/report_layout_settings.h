// The settings string of a printed report layout: the text in which a record type's report
// layouts are kept with the database and in which each record type registers its standard
// ones at start-up. A layout is a list of columns (output fields with a width), the fields
// its records are grouped by, the printer/paper configuration and a few printing choices.
//
// Only the format lives here, beside the record type's table of standard layouts, as with
// the export layouts: the record types write their standard layouts without reaching up to
// the report printing that reads and runs them.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "values/numbers/decimal_value.h"

// A standard column: a field's internal name (or a computed field's name) and its width in
// inches.
struct StandardReportColumn {
    const char* fieldName;
    double widthInches;
};

// A layout as a new one starts: portrait paper, headings and grid lines, gaps of 0.1 in
// between columns and rows, a balance column of 1 in, no new page per group.
struct ReportLayoutSettings {
    // The settings strings of the columns and of the group entries, in order.
    CStringArray columns;
    CStringArray groups;
    CString printerConfig = "Default-Portrait";
    int headings = 1; // tri-states: 0 no, 1 yes, any other value undecided
    int newPagePerGroup = 0;
    int gridLines = 1;
    DecimalValue columnGap = Inches(0.1);
    DecimalValue rowGap = Inches(0.1);
    int balanceColumn = 1;
    DecimalValue balanceWidth = Inches(1.0);

    // The eleven-element compact list of version "b": "b", the printer/paper name, the
    // compact list of the columns, that of the groups, the tri-state letters of headings
    // and new page per group, grid lines, the two gaps as measurements, the balance
    // column's letter and its width.
    CString GetSettingsString() const;

    static DecimalValue Inches(double value);
};

// The settings string of one column or group entry: the compact list "a", the output
// field's settings (the field name, no options, label or output text), the width as a
// measurement and the balance flag "f".
CString MakeReportColumnSettings(const char* fieldName, double widthInches);
// The same from an output field's own settings string, its width and its balance flag
// (a tri-state): the one writer of column and group entries.
CString EncodeReportColumnSettings(const char* fieldSettings, const DecimalValue& width, int balance);

// A standard layout: with a group field, that field as the one group entry (1 in wide) and
// every other row as a column; without one (null or empty), every row a column. The
// printer/paper name is set when one is given, and the balance column's width when one
// above 0 is.
CString MakeStandardReportLayout(const StandardReportColumn* columns, int count, const char* groupField,
                                 const char* printerConfig, double balanceWidthInches = 0);
