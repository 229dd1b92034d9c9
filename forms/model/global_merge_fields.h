// Global merge fields: the values that a field reference beginning with "$" stands for in
// every template, form and label. They belong to no record: today's date, the printing
// date, the time, the currency symbol and the breeder's logo from the preferences.
//
// A value meant for a markup text has its markup characters escaped, so that it prints
// as itself: a "_" in a date format's literal text, a "{" or "[" in a currency symbol or
// a "," in a file name does not turn into a blank, a code, a text function or an argument
// break. The logo text preference is the one exception: it is the user's own markup text
// (its default already holds bold codes) and is inserted as it stands. Values for an
// export (export flag 1) are never escaped: they leave the program as plain text.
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

// A text that a markup text shows as it stands: "{" and "[" escaped with a backslash, "_"
// and "," turned into the protected characters that the renderer gives back.
CString EscapeMarkupText(const char* text);
// The same for a text that goes inside a markup code, such as the file name of a picture:
// only "_", "," and "[" are protected there, since a code's argument ends at its "}".
CString EscapeMarkupArgument(const char* text);

// Has the database documents answer "$" references with EvaluateGlobalMergeField; the
// program's start-up calls it once.
void InstallGlobalMergeFields();
