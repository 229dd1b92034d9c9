// Date formats such as "dd/mm/yyyy" or "(dd(/mmm/yy": their elements and separators, the
// two lists of formats the user chooses from, and the helpers of the format choice.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "values/dates/date_value.h"

enum DateElementKind { kDateWeekday, kDateDay, kDateMonth, kDateYear, kDateCount };

struct DateFormatElement {
    const char* text;
    DateElementKind kind;
    bool numeric;
    int nameList; // 0 none, 1 long weekday, 2 short weekday, 3 long month, 4 short month
};

// The next element at position (advanced past it), the separators before it into
// separators when given; null at the end or at a character that starts no element.
// position is 0 or where the call before left it.
const DateFormatElement* NextDateFormatElement(const char* format, int& position, CString* separators = nullptr);
bool IsDateSeparator(char ch);

// The format lists: index 0 entry formats (72), 1 output formats (85); each a format array
// and a label array of the same length.
void InitDateFormatLists();
const CStringArray& EntryDateFormats();
const CStringArray& EntryDateFormatLabels();
const CStringArray& OutputDateFormats();
const CStringArray& OutputDateFormatLabels();
// Splits each row "format;label" (or just "format") into the two arrays.
void AddDateFormatEntries(const char* const* rows, int count, CStringArray& formats, CStringArray& labels);

// "label, e.g. <date in the format>" for a listed format; the format itself otherwise.
CString DescribeDateFormat(const char* format, const CStringArray& formats, const CStringArray& labels,
                           const DateValue& date);
// The texts of a format combo box: label, ", e.g. " and the example date in that format.
void BuildDateFormatChoices(const CStringArray& formats, const CStringArray& labels, const DateValue& example,
                            CStringArray& items);
// A stored preference must be one of the listed values; anything else gives way to the default.
CString ListedSettingOrDefault(const char* value, const CStringArray& allowed, const char* defaultValue);
