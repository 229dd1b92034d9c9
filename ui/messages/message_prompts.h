// Messages the user may switch off. A message shown with a prompt key carries a "don't ask
// again" check box; when the user ticks it, the button pressed is remembered under the key
// and later boxes with that key are answered at once without being shown. The remembered
// answers live in the setting "MessageBoxes" of the section "Settings". Prompts registered
// with a description are listed in the Configure Message Prompts dialog.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

class CWnd;

class CMessagePrompt : public CObject {
public:
    CString m_strKey;
    // The long description, "\n", the short title; terms expanded on registration.
    CString m_strDescription;
    UINT m_nStyle = 0;
    UINT m_nExtended = 0;
};

// Appends a prompt (duplicates are kept: a key registered twice is listed twice).
void RegisterMessagePrompt(const char* key, const char* description, UINT style, UINT extended = 0);
BOOL HasMessagePrompts();
int GetMessagePromptCount();
const CMessagePrompt* GetMessagePrompt(int index);
// The first prompt registered with the key.
const CMessagePrompt* FindMessagePrompt(const char* key);
// Forgets every registered prompt; for tests.
void RemoveAllMessagePrompts();

// The remembered answers, key -> v: 0 or missing shown with the style's default answer;
// v > 0 shown, answer v - 1 offered; v < 0 not shown, answered with -v - 1.
CMapStringToPtr& GetMessagePromptAnswers();

// showing and answerId may be null.
void GetPromptDefault(const CMapStringToPtr& map, const CMessagePrompt& prompt, BOOL* showing, int* answerId);
// Stores +(id + 1) while asking, -(id + 1) otherwise; returns the stored value. On the
// process-wide map a change of state sets the settings' changed flag.
int StoreMessagePromptAnswer(CMapStringToPtr& map, const CMessagePrompt& prompt, BOOL asking, int answerId);
// TRUE (answer 0) when a box with the key would be shown; FALSE with the remembered answer.
BOOL LookupMessagePrompt(const char* key, int* answerId);

// The settings callback of the remembered answers.
BOOL ExchangeMessagePromptAnswers(CWnd* window, BOOL load);

// The one place that runs the program's message box: answers at once for a switched-off
// key, else shows the box (with the check box when a key is given) and remembers the
// button pressed when the user ticked the box.
int ShowMessagePrompt(CWnd* owner, const char* text, const char* caption, UINT style, UINT extended,
                      const char* key);

// IDCANCEL without showing anything when no prompt is registered.
int ConfigureMessagePrompts(CWnd* parent);
