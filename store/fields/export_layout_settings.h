// The settings string of a text export layout: the text in which a record type's export
// layouts are kept with the database and in which each record type registers its standard
// ones at start-up. A layout is either one export string (a record template expanded for
// every record) or an ordered list of output fields, one delimited column each, with the
// delimiter, the quotation character, the heading line and the removal of accents.
//
// Only the format lives here, beside the record type's table of standard layouts: it needs
// nothing but the compact lists, so the record types write their standard layouts without
// reaching up to the export dialogs that edit and run them.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

// One output column: a field reference (a field's internal name or a computed name, with
// the options written after it) or, with no name, a custom output text; an empty label
// means the field's own heading.
struct OutputFieldSettings {
    CString fieldName;
    CStringArray options;
    CString label;
    CString outputString;

    // The compact list "b", the field name, the compact list of the options, the label and
    // the output string.
    CString GetSettingsString() const;
};

// A layout as the export dialog leaves it. The initial values are those of a new layout:
// comma delimited, no quotation, headings included, defined by its fields, accents kept.
struct ExportLayoutSettings {
    // 0 tab, 1 comma, 2 the first character of otherDelimiter.
    static constexpr int kDelimiterTab = 0;
    static constexpr int kDelimiterComma = 1;
    static constexpr int kDelimiterOther = 2;
    // 0 none, 1 single quote, 2 double quote, 3 the first character of otherQuote.
    static constexpr int kQuoteNone = 0;

    // The settings strings of the output fields, in column order.
    CStringArray outputFields;
    int delimiterKind = kDelimiterComma;
    CString otherDelimiter = ";";
    int quoteKind = kQuoteNone;
    CString otherQuote;
    // Tri-states: 0 no, 1 yes, any other value undecided.
    int includeHeadings = 1;
    int useExportString = 0;
    CString exportString;
    int removeDiacritics = 0;

    // The ten-element compact list of form "d": "d", the other delimiter, the other quote,
    // the compact list of the output fields, the delimiter letter (t, c, o), the quotation
    // letter (n, s, d, o), the tri-state letters of the headings and of the export-string
    // choice, the export string, and the tri-state letter of the accent removal. A kind
    // outside its range writes an empty letter.
    CString SaveToString() const;
};

// The settings string of a new layout whose columns are the named fields, in order, each
// with no options, label or output text. A null name gives a custom column with no text.
CString MakeStandardExportLayout(const char* const* fieldNames, int count);
// The settings string of a new layout defined by the export string (null: empty).
CString MakeExportLayoutFromString(const char* exportString);
