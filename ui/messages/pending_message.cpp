#include "ui/messages/pending_message.h"

#include "core/process/services.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/my_dialog.h"

void CDialogExtras::SetPendingMessage(const char* message, const char* promptKey)
{
    m_strPendingMessage = message ? message : "";
    m_strPromptKey = promptKey ? promptKey : "";
}

void CDialogExtras::AfterInitDialog(CWnd* window)
{
    if (m_strPendingMessage.IsEmpty() || !window || !window->GetSafeHwnd())
        return;
    window->GetWindowText(m_strPendingCaption);
    window->PostMessage(WM_COMMAND, ID_SHOW_PENDING_MESSAGE, 0);
}

int CDialogExtras::ShowPendingMessage()
{
    if (m_strPendingMessage.IsEmpty())
        return 0;
    CString expanded;
    vl::services::ExpandTerms(m_strPendingMessage, expanded);
    const char* key = m_strPromptKey.IsEmpty() ? nullptr : m_strPromptKey.GetString();
    // The text goes in as the argument of a plain "%s": a term value holding "%" must not
    // make the message function look for arguments that are not there.
    return InfoBoxCaption(key, m_strPendingCaption, "%s", expanded.GetString());
}
