/*
 * Connects the preference variables, the expansion of terms in command texts, the menu icons and
 * the dialog metrics to the hooks through which other layers use them.
 */
#include "ui/ui_services.h"

#include "core/platform/services.h"
#include "platform/wnd.h"
#include "ui/dialog_metrics.h"
#include "ui/menu_icons.h"
#include "ui/preferences.h"

namespace {
BOOL AmericanEnglishPreference() { return AmericanEnglish != 0; }
CString OutputDateFormatPreference() { return OutputDateFormat; }
void ExpandCmdUIText(CString& text)
{
    // Expanded into a second string, so the source is not overwritten while it is read.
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
