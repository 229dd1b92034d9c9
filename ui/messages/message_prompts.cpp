/*
 * Keeps two process-wide stores: a list of registered prompts, and a map from prompt key to a
 * remembered answer. ShowMessagePrompt consults only the map, so a key works there whether or not
 * it was ever registered. GetPromptDefault decodes a stored value and StoreMessagePromptAnswer
 * encodes one; the two must stay each other's inverse. ExchangeMessagePromptAnswers carries the
 * map to and from the settings.
 */
#include "ui/messages/message_prompts.h"

#include "core/containers/owning_array.h"
#include "core/process/services.h"
#include "core/storage/profile_storage.h"
#include "platform/windows/messages.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/wnd.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/messages/message_box_dlg.h"
#include "ui/preferences/settings_exchange.h"

namespace {
COwningPtrArray& Prompts()
{
    // Built on the first call, so a registration made while other static objects are still being
    // set up finds a working list.
    static COwningPtrArray prompts;
    return prompts;
}
} // namespace

void RegisterMessagePrompt(const char* key, const char* description, UINT style, UINT extended)
{
    auto* prompt = new CMessagePrompt;
    prompt->m_strKey = key ? key : "";
    vl::services::ExpandTerms(description ? description : "", prompt->m_strDescription);
    prompt->m_nStyle = style;
    prompt->m_nExtended = extended;
    Prompts().Add(prompt);
}

BOOL HasMessagePrompts() { return Prompts().GetSize() > 0; }

int GetMessagePromptCount() { return static_cast<int>(Prompts().GetSize()); }

const CMessagePrompt* GetMessagePrompt(int index)
{
    if (index < 0 || index >= GetMessagePromptCount())
        return nullptr;
    return static_cast<const CMessagePrompt*>(Prompts().GetAt(index));
}

const CMessagePrompt* FindMessagePrompt(const char* key)
{
    if (!key)
        return nullptr;
    for (int i = 0; i < GetMessagePromptCount(); ++i)
        if (GetMessagePrompt(i)->m_strKey == key)
            return GetMessagePrompt(i);
    return nullptr;
}

void RemoveAllMessagePrompts() { Prompts().DeleteAll(); }

CMapStringToPtr& GetMessagePromptAnswers()
{
    static CMapStringToPtr answers(10);
    return answers;
}

void GetPromptDefault(const CMapStringToPtr& map, const CMessagePrompt& prompt, BOOL* showing, int* answerId)
{
    // A missing key and a stored 0 both end as v == 0 and take the default of the style.
    void* slot = nullptr;
    int v = map.Lookup(prompt.m_strKey, slot) ? IntMapValue(slot) : 0;
    BOOL shown = TRUE;
    int answer = 0;
    if (v != 0) {
        shown = v > 0;
        // The offset of one keeps answer id 0 apart from "nothing stored": IDYES (6) is stored as
        // 7 when shown and as -7 when switched off, and both decode to 6 here.
        answer = (v > 0 ? v : -v) - 1;
    } else {
        answer = GetMessageBoxDefaultId(prompt.m_nStyle, prompt.m_nExtended);
    }
    if (showing)
        *showing = shown;
    if (answerId)
        *answerId = answer;
}

int StoreMessagePromptAnswer(CMapStringToPtr& map, const CMessagePrompt& prompt, BOOL asking, int answerId)
{
    BOOL wasShowing = TRUE;
    int oldAnswer = 0;
    // The old state has to be read before SetAt overwrites it, or the comparison below would never
    // see a change.
    GetPromptDefault(map, prompt, &wasShowing, &oldAnswer);
    int value = asking ? answerId + 1 : -(answerId + 1);
    map.SetAt(prompt.m_strKey, IntMapSlot(value));
    // The map is compared by address, so storing into a separate copy leaves the changed flag
    // alone.
    if (&map == &GetMessagePromptAnswers() && ((wasShowing != 0) != (asking != 0) || oldAnswer != answerId))
        SetSettingsChanged(TRUE);
    return value;
}

BOOL LookupMessagePrompt(const char* key, int* answerId)
{
    // Only the key is filled in. The default worked out from the zero style never gets out,
    // because a shown prompt reports 0.
    CMessagePrompt prompt;
    prompt.m_strKey = key ? key : "";
    BOOL showing = TRUE;
    int answer = 0;
    GetPromptDefault(GetMessagePromptAnswers(), prompt, &showing, &answer);
    if (answerId)
        *answerId = showing ? 0 : answer;
    return showing;
}

BOOL ExchangeMessagePromptAnswers(CWnd* window, BOOL load)
{
    // The answers belong to no settings window: only the registry pass moves them.
    if (window)
        return FALSE;
    BOOL changed = FALSE;
    ExchangeMapSetting(&changed, load, "Settings", "MessageBoxes", nullptr, &GetMessagePromptAnswers(), nullptr);
    return changed;
}

int ShowMessagePrompt(CWnd* owner, const char* text, const char* caption, UINT style, UINT extended, const char* key)
{
    if (key && *key) {
        CMessagePrompt prompt;
        prompt.m_strKey = key;
        prompt.m_nStyle = style;
        prompt.m_nExtended = extended;
        BOOL showing = TRUE;
        int answer = 0;
        GetPromptDefault(GetMessagePromptAnswers(), prompt, &showing, &answer);
        if (!showing)
            return answer;
        // A CWnd whose window is already gone cannot own the box, so the box is shown without an
        // owner.
        if (owner && !::IsWindow(owner->GetSafeHwnd()))
            owner = nullptr;
        int askAgain = 1;
        int result = RunMyMessageBox(owner, text, caption, style, extended, &askAgain);
        // Cancel is never remembered, even with the check box ticked; otherwise later calls would
        // be cancelled unseen.
        if (result == IDCANCEL)
            return result;
        // The button the user pressed is what a switched-off message answers from now on.
        if (askAgain == 0)
            StoreMessagePromptAnswer(GetMessagePromptAnswers(), prompt, FALSE, result);
        return result;
    }
    if (owner && !::IsWindow(owner->GetSafeHwnd()))
        owner = nullptr;
    return RunMyMessageBox(owner, text, caption, style, extended, nullptr);
}
