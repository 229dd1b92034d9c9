#include "ui/message_box_dlg.h"

#include "platform/msgbox.h"
#include "platform/wnd.h"

int RunMyMessageBox(CWnd* owner, const char* text, const char* caption, UINT style, UINT, int*)
{
    // Interim: the platform's box until the dialog layer is merged.
    return MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, caption, style);
}
