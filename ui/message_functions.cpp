#include "ui/message_functions.h"

#include "core/platform/services.h"
#include "platform/msgbox.h"

#include <cstdarg>
#include <vector>

namespace {
std::vector<CMessagePrompt>& Prompts()
{
    static std::vector<CMessagePrompt> prompts;
    return prompts;
}

int ShowText(const char* caption, UINT style, const CString& text)
{
    if (text.IsEmpty())
        return IDCANCEL;
    return ShowAppMessage(text, caption, style);
}

int ErrorBoxV(const char*, UINT captionId, const char* format, va_list args)
{
    CString text = vl::services::MakeMessageText(format, args);
    CString storage;
    return ShowText(vl::services::CaptionFromId(captionId, storage), MB_ICONEXCLAMATION | MB_OK, text);
}

int ErrorBoxCaptionV(const char*, const char* caption, const char* format, va_list args)
{
    return ShowText(caption, MB_ICONEXCLAMATION | MB_OK, vl::services::MakeMessageText(format, args));
}

BOOL AskYesNoV(const char*, const char* caption, const char* format, va_list args)
{
    return ShowText(caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, vl::services::MakeMessageText(format, args)) ==
           IDYES;
}

int FatalErrorBoxV(CWnd*, UINT captionId, const char* format, va_list args)
{
    CString text(std::string_view(VlFormatV(format ? format : "", args)));
    CString expanded;
    vl::services::ExpandTerms(text, expanded);
    CString storage;
    return ShowAppMessage(expanded, vl::services::CaptionFromId(captionId, storage), MB_ICONSTOP);
}
} // namespace

int ShowAppMessage(const char* text, const char* caption, UINT style, UINT helpContext, int, int, const char*)
{
    if (!text || !*text)
        return -1;
    // Without a caption of its own the box carries the application's name.
    int answer = caption ? MessageBox(nullptr, text, caption, style) : AfxMessageBox(text, style, helpContext);
    if (style == MB_ICONSTOP)
        vl::services::ExitProcess(1);
    return answer;
}

int ErrorBox(const char* promptKey, UINT captionId, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int answer = ErrorBoxV(promptKey, captionId, format, args);
    va_end(args);
    return answer;
}

int WarningBox(const char* promptKey, UINT captionId, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int answer = ErrorBoxV(promptKey, captionId, format, args);
    va_end(args);
    return answer;
}

int ErrorBoxCaption(const char* promptKey, const char* caption, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int answer = ErrorBoxCaptionV(promptKey, caption, format, args);
    va_end(args);
    return answer;
}

BOOL AskYesNoDefaultNoCaption(const char* promptKey, const char* caption, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    BOOL answer = AskYesNoV(promptKey, caption, format, args);
    va_end(args);
    return answer;
}

int FatalErrorBox(CWnd* owner, UINT captionId, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int answer = FatalErrorBoxV(owner, captionId, format, args);
    va_end(args);
    return answer;
}

void RegisterMessagePrompt(const char* key, const char* description, UINT style, CWnd* owner)
{
    if (!key || !*key)
        return;
    CMessagePrompt prompt;
    prompt.m_strKey = key;
    vl::services::ExpandTerms(description ? description : "", prompt.m_strDescription);
    prompt.m_nStyle = style;
    prompt.m_pOwner = owner;
    for (CMessagePrompt& existing : Prompts()) {
        if (existing.m_strKey == prompt.m_strKey) {
            existing = prompt;
            return;
        }
    }
    Prompts().push_back(prompt);
}

int GetMessagePromptCount() { return static_cast<int>(Prompts().size()); }

const CMessagePrompt* GetMessagePrompt(int index)
{
    if (index < 0 || index >= GetMessagePromptCount())
        return nullptr;
    return &Prompts()[static_cast<std::size_t>(index)];
}

const CMessagePrompt* FindMessagePrompt(const char* key)
{
    if (!key)
        return nullptr;
    for (const CMessagePrompt& prompt : Prompts())
        if (prompt.m_strKey == key)
            return &prompt;
    return nullptr;
}

void InstallMessageFunctions()
{
    vl::services::MessageHooks hooks = {};
    hooks.showAppMessage = ShowAppMessage;
    hooks.errorBox = ErrorBoxV;
    hooks.warningBox = ErrorBoxV;
    hooks.errorBoxCaption = ErrorBoxCaptionV;
    hooks.askYesNoDefaultNoCaption = AskYesNoV;
    hooks.fatalErrorBox = FatalErrorBoxV;
    hooks.registerMessagePrompt = RegisterMessagePrompt;
    vl::services::SetMessageHooks(hooks);
}
