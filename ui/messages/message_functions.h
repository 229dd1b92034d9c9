// The program's message functions: one call formats the text printf-style, makes it a
// sentence, picks the caption, the buttons and the icon, optionally names a prompt key
// (a message the user may switch off), shows the program's message box through the
// application object and returns the answer. A box with the stop icon alone ends the
// program after it is closed. InstallMessageFunctions makes the messages of the lower
// subsystems go through these as well.
//
// The format is always the caller's own literal: a text that comes from data (a file, a
// term value, a refusal built elsewhere) is passed as an argument ("%s", text), never as
// the format, so a "%" in it is shown as written.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/messages/message_prompts.h"

#include <cstdarg>

class CWnd;

// The application object's message operation (text, caption, style, help id, extended set,
// icon id, prompt key). The application installs its own; until then the default below
// does the same job without the application's modeless windows and help context.
typedef int (*PromptMessageBoxProc)(const char* text, const char* caption, UINT style, UINT helpId,
                                    UINT extended, UINT iconId, const char* key);
// Null restores the default; returns the operation it replaces.
PromptMessageBoxProc SetPromptMessageBoxProc(PromptMessageBoxProc proc);
// Closes the popups that vanish when a message box opens (unless the key's message is
// switched off), adds the exclamation icon to icon-less OK, OK/Cancel, Yes/No/Cancel and
// Yes/No boxes, uses the application's name for an empty caption and shows the box with
// ShowMessagePrompt, owned by the main window's active popup.
int DefaultShowPromptMessageBox(const char* text, const char* caption, UINT style, UINT helpId, UINT extended,
                                UINT iconId, const char* key);

// A missing or empty text shows nothing and gives -1. A style of exactly MB_ICONSTOP ends
// the process with exit code 1 once the box is closed.
int ShowAppMessage(const char* text, const char* caption, UINT style, UINT helpId = 0, UINT extended = 0,
                   const char* key = nullptr);

// A caption string id 0 gives the application's name. An empty text answers IDCANCEL.
int MessageBoxFmtV(const char* key, UINT captionId, const char* format, va_list args, UINT style, UINT extended,
                   UINT helpId) VL_PRINTF_FORMAT(3, 0);
int MessageBoxFmtCaptionV(const char* key, const char* caption, const char* format, va_list args, UINT style,
                          UINT extended, UINT helpId) VL_PRINTF_FORMAT(3, 0);

// The family. TRUE-valued members answer TRUE only for the answer their name asks for.
BOOL AskYesNo(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
BOOL AskYesNoCaption(const char* key, const char* caption, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
BOOL WarnYesNo(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
BOOL WarnYesNoCaption(const char* key, const char* caption, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
BOOL AskYesNoDefaultNo(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
BOOL AskYesNoDefaultNoCaption(const char* key, const char* caption, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
BOOL WarnYesNoDefaultNo(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
BOOL WarnYesNoDefaultNoCaption(const char* key, const char* caption, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
BOOL AskOkCancel(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int AskYesNoCancel(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int AskYesNoCancelDefaultNo(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int AskYesNoCancelDefaultCancelCaption(const char* key, const char* caption, const char* format, ...)
    VL_PRINTF_FORMAT(3, 4);
int WarnYesNoCancelDefaultCancelCaption(const char* key, const char* caption, const char* format, ...)
    VL_PRINTF_FORMAT(3, 4);
int AskYesToAll(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int AskYesToAllDefaultNo(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int AskYesYesToAllNoDefaultNo(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int AskYesToAllCancelCaption(const char* key, const char* caption, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int InfoBox(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int InfoBoxCaption(const char* key, const char* caption, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int InfoBoxPrintable(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int InfoBoxPrintableCaption(const char* key, const char* caption, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int WarningBox(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int ErrorBox(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int ErrorBoxCaption(const char* key, const char* caption, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
// Does not return once the process-ending hook has run: the process ends after the box.
int FatalErrorBox(const char* key, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);

// A string-table text with its term placeholders expanded (empty when the id is missing).
CString LoadExpandedString(UINT id);

void InstallMessageFunctions();
