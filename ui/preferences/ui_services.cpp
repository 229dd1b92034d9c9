/*
 * Hands small reader functions to the service hooks, so code below the UI can ask for preferences
 * without knowing their variables. The readers look at the variables on each call, so a later
 * change takes effect without installing them again.
 */
#include "ui/preferences/ui_services.h"

#include "core/files/paths.h"
#include "core/process/services.h"
#include "ui/commands/menu_icons.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/dialog_metrics.h"
#include "values/dates/date_value.h"
#include "values/dates/time_of_day.h"

namespace {
BOOL AmericanEnglishPreference() { return AmericanEnglish != 0; }
CString OutputDateFormatPreference() { return OutputDateFormat; }

// A file's date and time as the user has chosen dates and times to read.
CString FileTimeInUserFormats(int year, int month, int day, int hours, int minutes)
{
    // The parts are joined as date, comma, time; the date follows OutputDateFormat as it is at the
    // time of the call.
    TimeOfDay time;
    time.Set(hours, minutes);
    return DateValue(year, month, day).Format(OutputDateFormat) + ", " + time.Format();
}
} // namespace

void InstallUiServices()
{
    vl::services::SetAmericanEnglishHook(AmericanEnglishPreference);
    vl::services::SetOutputDateFormatHook(OutputDateFormatPreference);
    SetFileTimeTextProc(FileTimeInUserFormats);
    InstallMenuIconLayer();
    InstallDialogMetrics();
}
