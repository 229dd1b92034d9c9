// Vellory starts here and hands control to the application object.
#include "controls/field_control_hook_install.h"
#include "controls/popup_wnd.h"
#include "platform/windows/app.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/ui_services.h"
#include "values/terms/terminology_hooks.h"

int main(int argc, char** argv)
{
    // The hooks through which the lower layers reach the higher ones are installed here,
    // once, by their owners, before any window, term or setting exists: the term
    // dictionary's table first, then the terminology layer's text filters, the ui services
    // and message functions, and the field controls.
    PrepareTermDictionary();
    InstallTerminologyHooks();
    InstallUiServices();
    InstallMessageFunctions();
    InstallFieldControlHooks();
    InstallHintNotePopup();
    return VlRunApplication(argc, argv);
}
