#include "store/kinds/date/date_texts.h"

#include "ui/preferences/preferences.h"
#include "values/dates/date_format.h"

#include <cstring>

namespace {
const DateValue kNoSecondDate(0, 0, 0);

// The rest of an option that begins with the prefix in any letter case and is at least
// minimum characters long.
BOOL OptionValue(const CString& option, const char* prefix, int minimum, CString& rest)
{
    int length = int(std::strlen(prefix));
    if (option.GetLength() < minimum || option.Left(length).CompareNoCase(prefix) != 0)
        return FALSE;
    rest = option.Mid(length);
    return TRUE;
}
} // namespace

CString DateImportFormat(const char* settings)
{
    if (settings && std::strlen(settings) >= 3 && settings[0] == 'A' && settings[1] == ':')
        return CString(settings + 2);
    return ImportTextDateFormat;
}

CString DefaultDateImportSettings()
{
    return "A:" + ImportTextDateFormat;
}

CString DescribeDateImportSettings(const char* settings)
{
    DateValue today;
    today.SetToday();
    return DescribeDateFormat(DateImportFormat(settings), EntryDateFormats(), EntryDateFormatLabels(), today);
}

BOOL ImportDateText(const char* text, const char* settings, DateValue& date, BOOL allowPartial)
{
    DateValue parsed;
    // The format the settings name is read where it stands: an import reads a date on every
    // line (as DateImportFormat tells it).
    const bool named = settings && std::strlen(settings) >= 3 && settings[0] == 'A' && settings[1] == ':';
    if (!parsed.Parse(text, named ? settings + 2 : ImportTextDateFormat.GetString(), allowPartial) || parsed.year == 0)
        return FALSE;
    date = parsed;
    return TRUE;
}

CString RenderDate(const DateValue& date, const CStringArray& options, int mode)
{
    if (mode == DateRenderExport)
        return date.Format(ExportDateFormat, kNoSecondDate);
    if (mode == DateRenderGroupValue)
        return date.Format("yyyy/mm/dd", kNoSecondDate);
    CString format = OutputDateFormat;
    CString reference;
    CString referenceFormat;
    for (int i = 0; i < options.GetSize(); ++i) {
        const CString& option = options[i];
        CString rest;
        if (OptionValue(option, "fmt=", 4, rest))
            format = rest;
        else if (OptionValue(option, "rel=", 4, rest))
            reference = rest;
        else if (OptionValue(option, "relfmt=", 7, rest))
            referenceFormat = rest;
    }
    DateValue second;
    if (!reference.IsEmpty() && !referenceFormat.IsEmpty()) {
        // A reference that does not read gives no second date: the counting elements then
        // have nothing to count from.
        if (!second.Parse(reference, referenceFormat, FALSE))
            second = kNoSecondDate;
    } else {
        second.SetToday();
    }
    return date.Format(format, second);
}

CString DateDisplayText(const DateValue& date)
{
    return date.Format(OutputDateFormat, kNoSecondDate);
}

CString DateOutputText(const DateValue& date)
{
    return date.Format("dd-mmm-yyyy", kNoSecondDate);
}

CString DateKeyText(const DateValue& date)
{
    return date.Format("yyyy/mm/dd", kNoSecondDate);
}

CString DateXmlText(const DateValue& date)
{
    CString text;
    text.Format("%04d%02d%02d", date.year, date.month, date.day);
    return text;
}
