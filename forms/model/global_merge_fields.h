// Global merge fields: the values that a field reference beginning with "$" stands for in
// every template, form and label. They belong to no record: today's date, the printing
// date, the time, the currency symbol and the breeder's logo from the preferences.
//
// A value asked for a markup text (kExpandForMarkup in the flag) is protected, so that it
// prints as itself: a "_" in a date format's literal text, a "{" or "[" in a currency symbol
// or a "," or "}" in a file name does not turn into a blank, a code, a text function or an
// argument break. The logo and the logo text are the exceptions: the logo text preference is
// the user's own markup (its default already holds bold codes) and goes in as it stands, and
// the logo is a picture code round the protected file name. Other values (names of records,
// exports with the export flag 1) are plain text.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "values/dates/date_value.h"

// The value of the global merge field of that name (matched without regard to case):
// "Date", "PrintDate", "Time", "CurrencySymbol", "Logo", "LogoText", "LogoPath"; any other
// name gives an empty text. The options of a date ("fmt=", "rel=", "relfmt=") choose its
// format and the date that its counting elements measure from.
CString EvaluateGlobalMergeField(const char* name, const CStringArray& options, int exportFlag);

// The printing date that "PrintDate" shows: the print dialogs set it while they are open.
// It counts as not set while its year is 0.
void SetPrintingDate(const DateValue& date);
DateValue GetPrintingDate();

// Has the database documents answer "$" references with EvaluateGlobalMergeField; the
// program's start-up calls it once.
void InstallGlobalMergeFields();
