// Vellory starts here and hands control to the application object.
#include "platform/windows/app.h"
#include "ui/preferences/ui_services.h"
#include "values/terms/terminology_hooks.h"

int main(int argc, char** argv)
{
    // The hooks through which the lower layers reach the higher ones are installed here,
    // once, before any window, term or setting exists: the term dictionary's table first,
    // then the terminology layer's text filters, then the ui services.
    PrepareTermDictionary();
    InstallTerminologyHooks();
    InstallUiServices();
    return VlRunApplication(argc, argv);
}
