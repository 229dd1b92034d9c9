/*
 * Formats message texts and shows them through one replaceable procedure. The functions made by
 * the macros at the end go through MessageBoxFmtV or MessageBoxFmtCaptionV to ShowAppMessage,
 * which calls g_promptMessageBox. By default that is DefaultShowPromptMessageBox, which settles
 * icon and caption and passes the message on to ShowMessagePrompt. The hooks bring messages from
 * the lower subsystems to the same ShowAppMessage once InstallMessageFunctions has run.
 */
#include "ui/messages/message_functions.h"

#include "core/process/services.h"
#include "core/text/replace.h"
#include "platform/base/system.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/winapp.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/windows/destroy_lists.h"

#include <cstring>

namespace {
// Not null at any time: SetPromptMessageBoxProc puts the default back when it is given null, so
// ShowAppMessage can call it without a test.
PromptMessageBoxProc g_promptMessageBox = DefaultShowPromptMessageBox;

VL_PRINTF_FORMAT(1, 0) CString FormatMessageText(const char* format, va_list args)
{
    CString text(std::string_view(VlFormatV(format, args)));
    MakeSentence(text);
    return text;
}

// ---- The lower subsystems' hooks: their texts are expanded here, as they expect. ----

int HookShowAppMessage(const char* text, const char* caption, UINT style, UINT helpContext, int, int, const char*)
{
    return ShowAppMessage(text, caption, style, helpContext);
}

// Builds the text with MakeMessageText instead of FormatMessageText. An empty result gives
// IDCANCEL without a box.
VL_PRINTF_FORMAT(3, 0) int HookErrorBox(const char* key, UINT captionId, const char* format, va_list args)
{
    CString text = vl::services::MakeMessageText(format, args);
    if (text.IsEmpty())
        return IDCANCEL;
    CString caption = captionId ? LoadExpandedString(captionId) : CString();
    return ShowAppMessage(text, caption, MB_ICONEXCLAMATION, 0, 0, key);
}

VL_PRINTF_FORMAT(3, 0) int HookErrorBoxCaption(const char* key, const char* caption, const char* format, va_list args)
{
    CString text = vl::services::MakeMessageText(format, args);
    if (text.IsEmpty())
        return IDCANCEL;
    return ShowAppMessage(text, caption, MB_ICONEXCLAMATION, 0, 0, key);
}

VL_PRINTF_FORMAT(3, 0) BOOL HookAskYesNo(const char* key, const char* caption, const char* format, va_list args)
{
    CString text = vl::services::MakeMessageText(format, args);
    // Nothing was asked, so the answer counts as No.
    if (text.IsEmpty())
        return FALSE;
    return ShowAppMessage(text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, 0, 0, key) == IDYES;
}

VL_PRINTF_FORMAT(3, 0) int HookFatalErrorBox(CWnd*, UINT captionId, const char* format, va_list args)
{
    CString text = vl::services::MakeMessageText(format, args);
    CString caption = captionId ? LoadExpandedString(captionId) : CString();
    // The style must be exactly MB_ICONSTOP, because ShowAppMessage compares the whole value to
    // decide whether the process ends.
    return ShowAppMessage(text, caption, MB_ICONSTOP);
}

void HookRegisterMessagePrompt(const char* key, const char* description, UINT style, CWnd*)
{
    // The window given by the lower subsystem is not passed on.
    RegisterMessagePrompt(key, description, style, 0);
}
} // namespace

CString LoadExpandedString(UINT id)
{
    CString text;
    // An id without a string gives an empty text. As a caption this is harmless, since
    // DefaultShowPromptMessageBox replaces an empty caption.
    if (!text.LoadString(id))
        return CString();
    // Terms are marked with "~", so a text without one skips the expansion.
    if (!std::strchr(text, '~'))
        return text;
    CString expanded;
    vl::services::ExpandTerms(text, expanded);
    return expanded;
}

// Returns the procedure that was in force, so a caller can put it back later.
PromptMessageBoxProc SetPromptMessageBoxProc(PromptMessageBoxProc proc)
{
    PromptMessageBoxProc old = g_promptMessageBox;
    g_promptMessageBox = proc ? proc : DefaultShowPromptMessageBox;
    return old;
}

int DefaultShowPromptMessageBox(const char* text, const char* caption, UINT style, UINT, UINT extended, UINT,
                                const char* key)
{
    // Runs before the box opens. A message without a key does this in any case; one with a key
    // does it only if LookupMessagePrompt finds that key.
    if (!key || !*key || LookupMessagePrompt(key, nullptr))
        DestroyWndsToDestroyOnMessageBox();
    UINT buttons = style & MB_TYPEMASK;
    // Gives the common button sets an exclamation icon when the caller named none: MB_YESNO, 4,
    // becomes 4 + 48 = 52. Other button sets, such as retry and cancel, keep their style.
    if ((style & MB_ICONMASK) == 0 &&
        (buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_YESNO))
        style |= MB_ICONEXCLAMATION;
    CString boxCaption = caption ? caption : "";
    // An empty caption is replaced by the application name, or by the path of the running program
    // when there is no name.
    if (boxCaption.IsEmpty()) {
        if (const char* name = AfxGetAppName()) {
            boxCaption = name;
        } else {
            // The array is zeroed and one character longer than the size passed on, so the path
            // ends in a null even if it is cut off.
            char path[MAX_PATH + 1] = {};
            GetModuleFileName(nullptr, path, MAX_PATH);
            boxCaption = path;
        }
    }
    CWnd* owner = AfxGetMainWnd();
    int answer = ShowMessagePrompt(owner, text, boxCaption, style, extended, key);
    // Leaves the main window ready for input after the box, even if it was disabled before. The
    // handle is checked again because the window may have been destroyed while the box was open.
    if (owner && owner->GetSafeHwnd())
        owner->EnableWindow(TRUE);
    return answer;
}

int ShowAppMessage(const char* text, const char* caption, UINT style, UINT helpId, UINT extended, const char* key)
{
    // Ends before the fatal check below, so an empty text neither shows a box nor ends the
    // process.
    if (!text || !*text)
        return -1;
    int answer = g_promptMessageBox(text, caption, style, helpId, extended, 0, key);
    // Compares the caller's whole style, not just its icon bits. The value 16 ends the process
    // with exit code 1 once the box is closed; 16 combined with other buttons or a default-button
    // bit does not.
    if (style == MB_ICONSTOP)
        vl::services::ExitProcess(1);
    return answer;
}

// Resolves the caption id and leaves the rest to the caption variant. Id 0 gives an empty caption,
// which the default procedure fills in.
int MessageBoxFmtV(const char* key, UINT captionId, const char* format, va_list args, UINT style, UINT extended,
                   UINT helpId)
{
    CString caption = captionId ? LoadExpandedString(captionId) : CString();
    return MessageBoxFmtCaptionV(key, caption, format, args, style, extended, helpId);
}

int MessageBoxFmtCaptionV(const char* key, const char* caption, const char* format, va_list args, UINT style,
                          UINT extended, UINT helpId)
{
    CString text = FormatMessageText(format, args);
    // Distinct from the -1 of ShowAppMessage: callers that formatted an empty text get the answer
    // of a cancelled box.
    if (text.IsEmpty())
        return IDCANCEL;
    return ShowAppMessage(text, caption, style, helpId, extended, key);
}

// The macros define variadic functions that hand their arguments on as a va_list. The VL_MSG forms
// return the button id, so a caller can tell No from Cancel or Yes from Yes to all.
#define VL_MSG_ID(name, style, extended)                                                                      \
    int name(const char* key, UINT captionId, const char* format, ...)                                        \
    {                                                                                                         \
        va_list args;                                                                                         \
        va_start(args, format);                                                                               \
        int answer = MessageBoxFmtV(key, captionId, format, args, style, extended, 0);                        \
        va_end(args);                                                                                         \
        return answer;                                                                                        \
    }
#define VL_MSG_CAPTION(name, style, extended)                                                                 \
    int name(const char* key, const char* caption, const char* format, ...)                                   \
    {                                                                                                         \
        va_list args;                                                                                         \
        va_start(args, format);                                                                               \
        int answer = MessageBoxFmtCaptionV(key, caption, format, args, style, extended, 0);                   \
        va_end(args);                                                                                         \
        return answer;                                                                                        \
    }
// The VL_ASK forms reduce the answer to one comparison. Cancel, and the IDCANCEL given for an
// empty text, both come out as false.
#define VL_ASK_ID(name, style, yes)                                                                           \
    BOOL name(const char* key, UINT captionId, const char* format, ...)                                       \
    {                                                                                                         \
        va_list args;                                                                                         \
        va_start(args, format);                                                                               \
        int answer = MessageBoxFmtV(key, captionId, format, args, style, 0, 0);                               \
        va_end(args);                                                                                         \
        return answer == (yes);                                                                               \
    }
#define VL_ASK_CAPTION(name, style, yes)                                                                      \
    BOOL name(const char* key, const char* caption, const char* format, ...)                                  \
    {                                                                                                         \
        va_list args;                                                                                         \
        va_start(args, format);                                                                               \
        int answer = MessageBoxFmtCaptionV(key, caption, format, args, style, 0, 0);                          \
        va_end(args);                                                                                         \
        return answer == (yes);                                                                               \
    }

// The decimal styles are sums of the platform's bits: 36 is 4 for Yes and No plus 32 for the
// question icon, 52 uses 48 for the exclamation icon, and 292 adds 256 to make the second button
// the default. In 547, 512 makes the third button, Cancel, the default. The to-all functions pass
// 32 with no button type, so the extended value picks the row: 0x403 is row 3 with index 4, again
// Cancel.
VL_ASK_ID(AskYesNo, 36, IDYES)
VL_ASK_CAPTION(AskYesNoCaption, 36, IDYES)
VL_ASK_ID(WarnYesNo, 52, IDYES)
VL_ASK_CAPTION(WarnYesNoCaption, 52, IDYES)
VL_ASK_ID(AskYesNoDefaultNo, 292, IDYES)
VL_ASK_CAPTION(AskYesNoDefaultNoCaption, 292, IDYES)
VL_ASK_ID(WarnYesNoDefaultNo, 308, IDYES)
VL_ASK_CAPTION(WarnYesNoDefaultNoCaption, 308, IDYES)
VL_ASK_ID(AskOkCancel, 33, IDOK)
VL_MSG_ID(AskYesNoCancel, 35, 0)
VL_MSG_ID(AskYesNoCancelDefaultNo, 291, 0)
VL_MSG_CAPTION(AskYesNoCancelDefaultCancelCaption, 547, 0)
VL_MSG_CAPTION(WarnYesNoCancelDefaultCancelCaption, 563, 0)
VL_MSG_ID(AskYesToAll, 32, 0x104)
VL_MSG_ID(AskYesToAllDefaultNo, 32, 0x204)
VL_MSG_ID(AskYesYesToAllNoDefaultNo, 32, 0x206)
VL_MSG_CAPTION(AskYesToAllCancelCaption, 32, 0x403)
VL_MSG_ID(InfoBox, 64, 0)
VL_MSG_CAPTION(InfoBoxCaption, 64, 0)
VL_MSG_ID(InfoBoxPrintable, 64, 0x1000)
VL_MSG_CAPTION(InfoBoxPrintableCaption, 64, 0x1000)
VL_MSG_ID(WarningBox, 48, MBX_WARNING)
VL_MSG_ID(ErrorBox, 48, 0)
VL_MSG_CAPTION(ErrorBoxCaption, 48, 0)
VL_MSG_ID(FatalErrorBox, 16, 0)

void InstallMessageFunctions()
{
    // Starts with all members zero, so a hook not assigned below is null rather than undefined.
    // The filled structure is handed over in one call at the end.
    vl::services::MessageHooks hooks = {};
    hooks.showAppMessage = HookShowAppMessage;
    hooks.errorBox = HookErrorBox;
    hooks.warningBox = HookErrorBox;
    hooks.errorBoxCaption = HookErrorBoxCaption;
    hooks.askYesNoDefaultNoCaption = HookAskYesNo;
    hooks.fatalErrorBox = HookFatalErrorBox;
    hooks.registerMessagePrompt = HookRegisterMessagePrompt;
    vl::services::SetMessageHooks(hooks);
}
