#include "ui/preferences/ui_services.h"

#include "core/process/services.h"
#include "ui/windows/dialog_metrics.h"
#include "ui/commands/menu_icons.h"
#include "ui/preferences/preferences.h"

namespace {
BOOL AmericanEnglishPreference() { return AmericanEnglish != 0; }
CString OutputDateFormatPreference() { return OutputDateFormat; }
} // namespace

void InstallUiServices()
{
    vl::services::SetAmericanEnglishHook(AmericanEnglishPreference);
    vl::services::SetOutputDateFormatHook(OutputDateFormatPreference);
    InstallMenuIconLayer();
    InstallDialogMetrics();
}
