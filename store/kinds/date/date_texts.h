// The texts of date fields outside the value itself: the import settings ("A:" and a date
// format), reading an imported date, rendering a field reference with its "fmt=", "rel="
// and "relfmt=" options, and the fixed forms of keys and the exchange format.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "values/dates/date_value.h"

// The date format of import settings: the text after "A:" when the settings are at least
// three characters long and begin with exactly "A:", else the "ImportTextDateFormat"
// preference.
CString DateImportFormat(const char* settings);
// "A:" and the "ImportTextDateFormat" preference.
CString DefaultDateImportSettings();
// The listed description of the settings' format with today's date as its example, or the
// format itself when it is not listed.
CString DescribeDateImportSettings(const char* settings);
// Reads an imported text by the settings' format, no message: complete dates only, or with
// allowPartial also a year alone or a month and year ("?/?/1966", "?/04/1873", as the
// exports write a field's partial dates). False when it does not read (the date is then
// untouched).
BOOL ImportDateText(const char* text, const char* settings, DateValue& date, BOOL allowPartial = FALSE);

// Render modes of field references that the date kind tells apart.
enum { DateRenderExport = 1, DateRenderGroupValue = 2 };
// The output text of a field reference to a set date: mode 1 the "ExportDateFormat"
// preference, mode 2 "yyyy/mm/dd", otherwise the "OutputDateFormat" preference or the
// "fmt=" option, counted from today or from the date that "rel=" gives in the "relfmt="
// format.
CString RenderDate(const DateValue& date, const CStringArray& options, int mode);

// The display text: the "OutputDateFormat" preference without a second date.
CString DateDisplayText(const DateValue& date);
// "dd-mmm-yyyy", "yyyy/mm/dd" and the eight digits "%04d%02d%02d" of the exchange format.
CString DateOutputText(const DateValue& date);
CString DateKeyText(const DateValue& date);
CString DateXmlText(const DateValue& date);
