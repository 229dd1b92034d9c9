// The program's message functions: every text is formatted, trimmed, made a sentence and
// has its terms expanded before it is shown in the application's message box. A box with
// the stop icon alone ends the program after it is closed. InstallMessageFunctions makes
// the messages of the lower subsystems go through these as well.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

class CWnd;

// An empty or null text shows nothing and gives -1.
int ShowAppMessage(const char* text, const char* caption, UINT style, UINT helpContext = 0, int reserved1 = 0,
                   int reserved2 = 0, const char* reserved3 = nullptr);
// Exclamation icon and OK; caption id 0 is the default caption. An empty text shows nothing
// and gives IDCANCEL.
int ErrorBox(const char* promptKey, UINT captionId, const char* format, ...);
int WarningBox(const char* promptKey, UINT captionId, const char* format, ...);
int ErrorBoxCaption(const char* promptKey, const char* caption, const char* format, ...);
// Yes and No with No the default; true only for Yes.
BOOL AskYesNoDefaultNoCaption(const char* promptKey, const char* caption, const char* format, ...);
// Shows with the stop icon alone, so the process ends after the box.
int FatalErrorBox(CWnd* owner, UINT captionId, const char* format, ...);

// A message the user may switch off: its key, description (terms expanded; "\n" separates
// the short name), message-box style and owner.
struct CMessagePrompt {
    CString m_strKey;
    CString m_strDescription;
    UINT m_nStyle = 0;
    CWnd* m_pOwner = nullptr;
};
void RegisterMessagePrompt(const char* key, const char* description, UINT style, CWnd* owner);
int GetMessagePromptCount();
const CMessagePrompt* GetMessagePrompt(int index);
const CMessagePrompt* FindMessagePrompt(const char* key);

void InstallMessageFunctions();
