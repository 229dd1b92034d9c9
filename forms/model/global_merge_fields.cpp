#include "forms/model/global_merge_fields.h"

#include "database/document/global_fields.h"
#include "platform/base/time.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"
#include "values/text/text_functions.h"

#include <string>

// The symbol that currency formatting uses (values/locale/value_preferences.h). That header
// and the preferences' one both name the clock setting, so this file declares the one
// function it takes from the first.
CString GetCurrencySymbol();

namespace {

DateValue g_printingDate;

// An option "prefix" + rest, the prefix compared without regard to case; the rest in *rest.
bool TakeOption(const CString& option, const char* prefix, CString* rest)
{
    const int length = int(std::char_traits<char>::length(prefix));
    if (option.GetLength() < length || option.Left(length).CompareNoCase(prefix) != 0)
        return false;
    *rest = option.Mid(length);
    return true;
}

CString FormatMergeDate(const DateValue& date, const CStringArray& options, int exportFlag)
{
    if (exportFlag == 1)
        return date.Format(ExportDateFormat);
    CString format = OutputDateFormat;
    CString relative, relativeFormat;
    for (int i = 0; i < options.GetSize(); ++i) {
        const CString& option = options[i];
        CString rest;
        if (TakeOption(option, "fmt=", &rest))
            format = rest;
        else if (TakeOption(option, "rel=", &rest))
            relative = rest;
        else if (TakeOption(option, "relfmt=", &rest))
            relativeFormat = rest;
    }
    DateValue second;
    if (relative.IsEmpty() || relativeFormat.IsEmpty()) {
        second.SetToday();
    } else if (!second.Parse(relative, relativeFormat, TRUE)) {
        second.Clear();
    }
    return date.Format(format, second);
}

CString CurrentTime()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    CString text;
    text.Format("%02d:%02d", int(now.wHour), int(now.wMinute));
    return text;
}

CString Protected(const CString& value, int flag)
{
    return (flag & kExpandForMarkup) ? ProtectMarkupText(value) : value;
}

} // namespace

void SetPrintingDate(const DateValue& date)
{
    g_printingDate = date;
}

DateValue GetPrintingDate()
{
    return g_printingDate;
}

CString EvaluateGlobalMergeField(const char* name, const CStringArray& options, int exportFlag)
{
    const CString field(name ? name : "");
    if (field.CompareNoCase("Date") == 0) {
        DateValue today;
        today.SetToday();
        return Protected(FormatMergeDate(today, options, exportFlag), exportFlag);
    }
    if (field.CompareNoCase("PrintDate") == 0) {
        if (!g_printingDate.IsGiven())
            return "***";
        return Protected(FormatMergeDate(g_printingDate, options, exportFlag), exportFlag);
    }
    if (field.CompareNoCase("Time") == 0)
        return CurrentTime();
    if (field.CompareNoCase("CurrencySymbol") == 0)
        return Protected(GetCurrencySymbol(), exportFlag);
    if (field.CompareNoCase("Logo") == 0) {
        if (!DefaultLogoIsPath)
            return DefaultLogoText;
        return "{p" + Protected(DefaultLogoPath, exportFlag) + "}";
    }
    if (field.CompareNoCase("LogoText") == 0)
        return DefaultLogoText;
    if (field.CompareNoCase("LogoPath") == 0)
        return Protected(DefaultLogoPath, exportFlag);
    return CString();
}

void InstallGlobalMergeFields()
{
    SetGlobalMergeFieldProc(EvaluateGlobalMergeField);
}
