#include "ui/preferences/ui_services.h"

#include "core/process/services.h"
#include "platform/windows/wnd.h"
#include "ui/windows/dialog_metrics.h"
#include "ui/commands/menu_icons.h"
#include "ui/preferences/preferences.h"

namespace {
BOOL AmericanEnglishPreference() { return AmericanEnglish != 0; }
CString OutputDateFormatPreference() { return OutputDateFormat; }
void ExpandCmdUIText(CString& text)
{
    CString out;
    vl::services::ExpandTerms(text, out);
    text = out;
}
} // namespace

void InstallUiServices()
{
    vl::services::SetAmericanEnglishHook(AmericanEnglishPreference);
    vl::services::SetOutputDateFormatHook(OutputDateFormatPreference);
    g_pfnCmdUITextFilter = ExpandCmdUIText;
    InstallMenuIconLayer();
    InstallDialogMetrics();
}
