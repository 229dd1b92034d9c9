/*
 * Keeps a message until the window's queue runs: Set stores it, AfterInitDialog takes the caption
 * and posts the command, and the mapped command expands the terms and shows the result.
 */
#include "ui/pending_message.h"

#include "core/platform/services.h"
#include "platform/messages.h"
#include "platform/wnd.h"
#include "ui/message_functions.h"

void CPendingDialogMessage::Set(const char* message, const char* promptKey)
{
    m_strPendingMessage = message ? message : "";
    m_strPromptKey = promptKey ? promptKey : "";
}

void CPendingDialogMessage::AfterInitDialog(CWnd* window)
{
    if (m_strPendingMessage.IsEmpty() || !window || !window->GetSafeHwnd())
        return;
    window->GetWindowText(m_strCaption);
    window->PostMessage(WM_COMMAND, ID_SHOW_PENDING_MESSAGE, 0);
}

int CPendingDialogMessage::ShowPendingMessage()
{
    if (m_strPendingMessage.IsEmpty())
        return 0;
    CString expanded;
    vl::services::ExpandTerms(m_strPendingMessage, expanded);
    const char* key = m_strPromptKey.IsEmpty() ? nullptr : m_strPromptKey.GetString();
    return InfoBoxCaption(key, m_strCaption, "%s", expanded.GetString());
}

void CPendingDialogMessage::MapShowCommand(CWnd* window)
{
    // The handler captures this object by address, so the object must live as long as the window
    // can still receive the command.
    if (window)
        window->MapCommand(ID_SHOW_PENDING_MESSAGE, [this] { ShowPendingMessage(); });
}
