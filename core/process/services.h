// The services of higher subsystems that core calls: term expansion (values), the message
// functions and two preferences (ui). Core may not link upwards, so it reaches them through
// these hooks, which the higher subsystems fill when they start. Until a hook is filled
// its default does the job in a plain way: terms come out bare, messages show in the
// platform's message box, and the preferences read their stored values.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstdarg>

class CMapStringToString;
class CWnd;

namespace vl::services {

// ---- Term expansion -----------------------------------------------------------------

// Looks a placeholder name up; true with the value when it is known.
typedef bool (*TermLookupProc)(void* context, const char* name, CString& value);

// The placeholder engine shared by the default hook and the terminology service: every
// name between open and close is replaced by lookup's value (",n" after the name picks
// line n of the value, counting from 0); the name "@" is replaced by the next argument
// (a text) before the lookup; a name found nowhere is written bare. A text without the
// opening delimiter is copied; a null text empties result and gives null.
const char* ExpandPlaceholders(const char* text, CString& result, TermLookupProc lookup, void* context, char open,
                               char close, va_list args);

typedef const char* (*ExpandTermsHook)(const char* text, CString& result, const CMapStringToString* terms,
                                       const CMapStringToString* fallback, char open, char close, va_list args);
// Returns the hook it replaces; null restores the default (the given maps only, no term
// dictionary, so unknown names come out bare).
ExpandTermsHook SetExpandTermsHook(ExpandTermsHook hook);

// terms null: the program's term dictionary. Never fails. The delimiters are characters,
// passed as int because the arguments that follow start after close.
const char* ExpandTerms(const char* text, CString& result, const CMapStringToString* terms = nullptr,
                        const CMapStringToString* fallback = nullptr, int open = '~', int close = '~', ...);

// The terms of a text the user is shown (a message, a menu item, a window's text), which
// may quote a record's value or a file's name: a placeholder is "~name~" whose name holds
// only a term's characters (letters, digits, "_", "&" of a mnemonic, "@", "-" and a ","
// line number) and is expanded as ExpandTerms does; any other "~" is the text's own
// character and is kept ("herd.csv~", "50~ off", "~/backups"), where ExpandTerms would
// take it for an unfinished placeholder and drop the rest of the text. A null text
// empties result and gives null. expand expands one placeholder ("~Animal~"); null:
// ExpandTerms, through the terms hook.
typedef void (*ExpandPlaceholderProc)(const char* placeholder, CString& out);
const char* ExpandShownTerms(const char* text, CString& result, ExpandPlaceholderProc expand = nullptr);

// ---- Message functions ----------------------------------------------------------------

struct MessageHooks {
    int (*showAppMessage)(const char* text, const char* caption, UINT style, UINT helpContext, int reserved1,
                          int reserved2, const char* reserved3);
    int (*errorBox)(const char* promptKey, UINT captionId, const char* format, va_list args) VL_PRINTF_FORMAT(3, 0);
    int (*warningBox)(const char* promptKey, UINT captionId, const char* format, va_list args) VL_PRINTF_FORMAT(3, 0);
    int (*errorBoxCaption)(const char* promptKey, const char* caption, const char* format, va_list args)
        VL_PRINTF_FORMAT(3, 0);
    BOOL (*askYesNoDefaultNoCaption)(const char* promptKey, const char* caption, const char* format, va_list args)
        VL_PRINTF_FORMAT(3, 0);
    int (*fatalErrorBox)(CWnd* owner, UINT captionId, const char* format, va_list args) VL_PRINTF_FORMAT(3, 0);
    void (*registerMessagePrompt)(const char* key, const char* description, UINT style, CWnd* owner);
};
// Any null member keeps the default; returns the hooks in force before.
MessageHooks SetMessageHooks(const MessageHooks& hooks);

// Format, trim, make a sentence and expand the terms: the text every message function shows.
CString MakeMessageText(const char* format, va_list args) VL_PRINTF_FORMAT(1, 0);
// The caption of a string-table id, or null (the default caption) for 0 or a missing id.
const char* CaptionFromId(UINT captionId, CString& storage);

// How the process ends after a box with the stop icon alone; tests put a recorder here.
typedef void (*ExitProc)(int code);
ExitProc SetExitProc(ExitProc proc);
void ExitProcess(int code);

int ShowAppMessage(const char* text, const char* caption, UINT style, UINT helpContext = 0, int reserved1 = 0,
                   int reserved2 = 0, const char* reserved3 = nullptr);
int ErrorBox(const char* promptKey, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int WarningBox(const char* promptKey, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
int ErrorBoxCaption(const char* promptKey, const char* caption, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
BOOL AskYesNoDefaultNoCaption(const char* promptKey, const char* caption, const char* format, ...)
    VL_PRINTF_FORMAT(3, 4);
int FatalErrorBox(CWnd* owner, UINT captionId, const char* format, ...) VL_PRINTF_FORMAT(3, 4);
void RegisterMessagePrompt(const char* key, const char* description, UINT style, CWnd* owner);

// ---- Preferences ----------------------------------------------------------------------

typedef BOOL (*AmericanEnglishHook)();
typedef CString (*OutputDateFormatHook)();
AmericanEnglishHook SetAmericanEnglishHook(AmericanEnglishHook hook);
OutputDateFormatHook SetOutputDateFormatHook(OutputDateFormatHook hook);
// The preference that picks the American word forms over the British ones.
BOOL AmericanEnglish();
// The date format of output texts.
CString OutputDateFormat();

// ---- Pictures ---------------------------------------------------------------------------

// The ";"-separated folders searched for picture files. The pictures subsystem installs the
// real list; until then there are none, so a relative picture name is taken from the
// current folder.
typedef CString (*PictureSearchFoldersHook)();
PictureSearchFoldersHook SetPictureSearchFoldersHook(PictureSearchFoldersHook hook);
CString GetPictureSearchFolders();

} // namespace vl::services
