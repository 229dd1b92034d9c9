// Nobody sits at the screen while a benchmark runs: every question is answered No, every
// other box OK, and every dialog put up is closed with OK as soon as it shows, so that the
// program's own commands run through to their end as a user's would.
#pragma once

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"

namespace benchsupport {

// Installs the answers once, however often it is called.
inline void InstallUnattendedAnswers()
{
    static const bool done = [] {
        VlSetMessageBoxHook([](const char*, const char*, UINT type) {
            return (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        VlSetModalDialogHook([](CDialog* dialog) { dialog->EndDialog(IDOK); });
        return true;
    }();
    (void)done;
}

} // namespace benchsupport
