// A message shown once in an information box right after a dialog or sheet has opened,
// over the window itself: the window posts itself a command at the end of its
// initialisation and shows the box when the command arrives from the queue.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

class CWnd;

constexpr UINT ID_SHOW_PENDING_MESSAGE = 39903;

class CPendingDialogMessage {
public:
    // The message may hold term placeholders; a prompt key lets the user switch it off.
    void Set(const char* message, const char* promptKey = nullptr);
    BOOL IsPending() const { return !m_strPendingMessage.IsEmpty(); }

    // Called by the window right after its base initialisation: captures the caption and
    // posts the show command. Nothing is posted without a pending message.
    void AfterInitDialog(CWnd* window);
    // The window's handler of ID_SHOW_PENDING_MESSAGE. The expanded text is shown as it
    // is (a "%" from a term value is not a conversion). Returns the box's answer, or 0
    // when nothing was pending.
    int ShowPendingMessage();
    // Routes ID_SHOW_PENDING_MESSAGE of the window to ShowPendingMessage.
    void MapShowCommand(CWnd* window);

    CString m_strPromptKey;
    CString m_strPendingMessage;
    CString m_strCaption;
};
