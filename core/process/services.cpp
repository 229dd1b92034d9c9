/*
 * Expands delimited term names in texts and sends message, preference and picture-folder calls
 * through replaceable function pointers. The setters swap a pointer and hand back the old one, and
 * null puts the default back, so the pointers hold a function from the start and are called
 * without a test. By default an error, warning or question goes from its variadic function through
 * the hook table to MakeMessageText, then through the table again to the message box. The pointers
 * are plain globals without a lock, so set hooks while no other thread is calling these functions.
 */
#include "core/process/services.h"

#include "core/text/replace.h"
#include "platform/collections/containers.h"
#include "platform/dialogs/msgbox.h"
#include "platform/windows/winapp.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace vl::services {

// ---- Term expansion -----------------------------------------------------------------

namespace {
CString LineOf(const CString& value, int line)
{
    int start = 0;
    for (int i = 0; i < line; ++i) {
        int next = value.Find('\n', start);
        if (next < 0)
            return CString();
        start = next + 1;
    }
    int end = value.Find('\n', start);
    return end < 0 ? value.Mid(start) : value.Mid(start, end - start);
}

// Splits "name,n" into the name and the line number; -1 when there is no line part.
int SplitLineSelector(std::string& name)
{
    std::size_t comma = name.rfind(',');
    if (comma == std::string::npos || comma + 1 >= name.size())
        return -1;
    int line = 0;
    for (std::size_t i = comma + 1; i < name.size(); ++i) {
        char c = name[i];
        // The test on line comes before the multiplication, so the result can't pass 1,000,009 and
        // int can't overflow. Every way out with -1 leaves the name uncut, comma included.
        if (c < '0' || c > '9' || line > 100000)
            return -1;
        line = line * 10 + (c - '0');
    }
    name.resize(comma);
    return line;
}

// Carries both maps through the single context pointer of a TermLookupProc. Either may be null.
struct MapPair {
    const CMapStringToString* terms;
    const CMapStringToString* fallback;
};

// The first map wins: fallback is asked only when terms is null or lacks the name.
bool LookUpInMaps(void* context, const char* name, CString& value)
{
    const MapPair* maps = static_cast<const MapPair*>(context);
    if (maps->terms && maps->terms->Lookup(name, value))
        return true;
    return maps->fallback && maps->fallback->Lookup(name, value);
}

// The pair lives on this stack frame, which is enough because ExpandPlaceholders uses the context
// only during the call.
const char* DefaultExpandTerms(const char* text, CString& result, const CMapStringToString* terms,
                               const CMapStringToString* fallback, char open, char close, va_list args)
{
    MapPair maps = {terms, fallback};
    return ExpandPlaceholders(text, result, LookUpInMaps, &maps, open, close, args);
}

ExpandTermsHook g_expandTerms = DefaultExpandTerms;
} // namespace

// Copies ordinary characters and replaces placeholders in one pass from left to right. An inserted
// value is not scanned again, so a delimiter inside it stays as text. The pointer returned is
// result's own buffer and lasts only as long as result is left unchanged.
const char* ExpandPlaceholders(const char* text, CString& result, TermLookupProc lookup, void* context, char open,
                               char close, va_list args)
{
    if (!text) {
        result.Empty();
        return nullptr;
    }
    if (!std::strchr(text, open)) {
        result = text;
        return result;
    }
    va_list rest;
    // Arguments are read from a copy, because on some platforms va_list is an array type and
    // reading it here would advance the caller's list too.
    va_copy(rest, args);
    std::string out;
    const char* p = text;
    while (*p) {
        if (*p != open) {
            out += *p++;
            continue;
        }
        const char* end = std::strchr(p + 1, close);
        if (!end) {
            out += p; // an opening delimiter with no closing one is ordinary text
            break;
        }
        std::string name(p + 1, end);
        p = end + 1;
        int line = SplitLineSelector(name);
        if (name == "@") {
            // The argument list carries no types or count: the caller must pass one const char*
            // for each "@", in the order of the text. A null one counts as an empty name.
            const char* argument = va_arg(rest, const char*);
            name = argument ? argument : "";
        }
        CString value;
        if (lookup && lookup(context, name.c_str(), value)) {
            if (line >= 0)
                value = LineOf(value, line);
            out.append(value.GetString(), static_cast<std::size_t>(value.GetLength()));
        } else {
            // A valid line number has already been cut off here, so an unknown "~Foo,2~" comes out
            // as "Foo".
            out += name;
        }
    }
    va_end(rest);
    // result is written only after the whole text has been read, so on this path text may point
    // into result's old buffer.
    result = CString(std::string_view(out));
    return result;
}

// The stored pointer is never null, and the returned one can be passed back later to restore the
// earlier state.
ExpandTermsHook SetExpandTermsHook(ExpandTermsHook hook)
{
    ExpandTermsHook old = g_expandTerms;
    g_expandTerms = hook ? hook : DefaultExpandTerms;
    return old;
}

const char* ExpandTerms(const char* text, CString& result, const CMapStringToString* terms,
                        const CMapStringToString* fallback, int open, int close, ...)
{
    va_list args;
    va_start(args, close);
    const char* expanded =
        g_expandTerms(text, result, terms, fallback, static_cast<char>(open), static_cast<char>(close), args);
    va_end(args);
    return expanded;
}

namespace {
// Compares plain ASCII ranges, so accented letters end a name whatever the locale is.
bool IsShownTermNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '&' ||
           c == '@' || c == ',' || c == '-';
}
} // namespace

// Finds the placeholders itself and passes them on one at a time, so a stray "~" can't pair up
// with one further along in the text.
const char* ExpandShownTerms(const char* text, CString& result, ExpandPlaceholderProc expand)
{
    if (!text) {
        result.Empty();
        return nullptr;
    }
    if (!std::strchr(text, '~')) {
        result = text;
        return result;
    }
    std::string out;
    const char* p = text;
    while (*p) {
        if (*p != '~') {
            out += *p++;
            continue;
        }
        const char* q = p + 1;
        while (*q && IsShownTermNameChar(*q))
            ++q;
        // Needs at least one name character, so "~~" stays as it is.
        if (*q == '~' && q > p + 1) {
            // The expander gets both delimiters as well: for "~Animal~" q - p is 7, and the length
            // is 8.
            const CString placeholder(std::string_view(p, static_cast<std::size_t>(q - p + 1)));
            CString expanded;
            if (expand)
                expand(placeholder, expanded);
            else
                ExpandTerms(placeholder, expanded);
            out.append(expanded.GetString(), static_cast<std::size_t>(expanded.GetLength()));
            p = q + 1;
        } else {
            // Writes only the "~" and goes on right behind it, so a later "~" can still open a
            // placeholder. In "50~ off ~Animal~" the first name stops at the space, its "~" is
            // kept, and "~Animal~" is then expanded.
            out += *p++;
        }
    }
    result = CString(std::string_view(out));
    return result;
}

// ---- Message functions ----------------------------------------------------------------

namespace {
void DefaultExit(int code) { std::exit(code); }
ExitProc g_exit = DefaultExit;

// A null or empty text shows no box and gives -1, which is no button's id.
int DefaultShowAppMessage(const char* text, const char* caption, UINT style, UINT, int, int, const char*)
{
    if (!text || !*text)
        return -1;
    int answer = MessageBox(nullptr, text, caption, style);
    // Compares the whole style, not one flag: a stop icon combined with, say, MB_YESNO does not
    // end the process. An exit procedure that returns lets the answer through to the caller.
    if (style == MB_ICONSTOP)
        ExitProcess(1);
    return answer;
}

// Shows the box through ShowAppMessage and so through the hook table: replacing showAppMessage
// alone also redirects the default error, warning and question boxes. An empty text counts as
// cancelled.
VL_PRINTF_FORMAT(3, 0) int ShowFormatted(const char* caption, UINT style, const char* format, va_list args)
{
    CString text = MakeMessageText(format, args);
    if (text.IsEmpty())
        return IDCANCEL;
    return ShowAppMessage(text, caption, style);
}

// Serves errors and warnings alike and ignores the prompt key. storage must outlive the call, as
// the caption may point into it.
VL_PRINTF_FORMAT(3, 0) int DefaultErrorBox(const char*, UINT captionId, const char* format, va_list args)
{
    CString storage;
    return ShowFormatted(CaptionFromId(captionId, storage), MB_ICONEXCLAMATION | MB_OK, format, args);
}

VL_PRINTF_FORMAT(3, 0) int DefaultErrorBoxCaption(const char*, const char* caption, const char* format, va_list args)
{
    return ShowFormatted(caption, MB_ICONEXCLAMATION | MB_OK, format, args);
}

VL_PRINTF_FORMAT(3, 0) BOOL DefaultAskYesNo(const char*, const char* caption, const char* format, va_list args)
{
    // Only an explicit Yes gives TRUE. The second button, No, is preselected, and an empty text
    // comes back as IDCANCEL and so as FALSE.
    return ShowFormatted(caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, format, args) == IDYES;
}

// Expands terms but does not pass through MakeMessageText, so the text is neither trimmed nor made
// a sentence. The bare MB_ICONSTOP is what makes DefaultShowAppMessage end the process once the
// box is closed.
VL_PRINTF_FORMAT(3, 0) int DefaultFatalErrorBox(CWnd*, UINT captionId, const char* format, va_list args)
{
    CString text = VlFormatV(format, args).c_str();
    CString expanded;
    ExpandShownTerms(text, expanded);
    CString storage;
    return ShowAppMessage(expanded, CaptionFromId(captionId, storage), MB_ICONSTOP);
}

// Without the prompt registry of the interface there is nobody to list the prompts: the
// registration has nothing to keep.
void DefaultRegisterMessagePrompt(const char*, const char*, UINT, CWnd*) {}

// Filled by position, so the order must follow the members of MessageHooks. Errors and warnings
// share one function.
const MessageHooks kDefaultMessageHooks = {
    DefaultShowAppMessage, DefaultErrorBox, DefaultErrorBox, DefaultErrorBoxCaption,
    DefaultAskYesNo,       DefaultFatalErrorBox, DefaultRegisterMessagePrompt,
};
MessageHooks g_messages = kDefaultMessageHooks;

template <typename T> void Take(T& slot, T hook, T fallback) { slot = hook ? hook : fallback; }
} // namespace

// Sets the whole table: a null member goes back to the default, not to the hook set before. Two
// calls that each fill one member therefore leave only the second in place. The returned table has
// no null member, so passing it back restores it exactly. A member added to MessageHooks needs its
// own Take line here.
MessageHooks SetMessageHooks(const MessageHooks& hooks)
{
    MessageHooks old = g_messages;
    const MessageHooks& d = kDefaultMessageHooks;
    Take(g_messages.showAppMessage, hooks.showAppMessage, d.showAppMessage);
    Take(g_messages.errorBox, hooks.errorBox, d.errorBox);
    Take(g_messages.warningBox, hooks.warningBox, d.warningBox);
    Take(g_messages.errorBoxCaption, hooks.errorBoxCaption, d.errorBoxCaption);
    Take(g_messages.askYesNoDefaultNoCaption, hooks.askYesNoDefaultNoCaption, d.askYesNoDefaultNoCaption);
    Take(g_messages.fatalErrorBox, hooks.fatalErrorBox, d.fatalErrorBox);
    Take(g_messages.registerMessagePrompt, hooks.registerMessagePrompt, d.registerMessagePrompt);
    return old;
}

// Formatting comes first, so a "~name~" inside an argument is expanded too, while a lone "~" from
// a file name survives. Terms are expanded last, which keeps their values out of MakeSentence.
CString MakeMessageText(const char* format, va_list args)
{
    CString text(std::string_view(VlFormatV(format, args)));
    MakeSentence(text); // trims as well
    if (text.IsEmpty())
        return text;
    CString expanded;
    ExpandShownTerms(text, expanded);
    return expanded;
}

// The pointer returned is storage's buffer, so the caller must keep storage alive and unchanged
// while the caption is in use.
const char* CaptionFromId(UINT captionId, CString& storage)
{
    if (captionId == 0 || !storage.LoadString(captionId))
        return nullptr;
    return storage;
}

ExitProc SetExitProc(ExitProc proc)
{
    ExitProc old = g_exit;
    g_exit = proc ? proc : DefaultExit;
    return old;
}

void ExitProcess(int code) { g_exit(code); }

int ShowAppMessage(const char* text, const char* caption, UINT style, UINT helpContext, int reserved1, int reserved2,
                   const char* reserved3)
{
    return g_messages.showAppMessage(text, caption, style, helpContext, reserved1, reserved2, reserved3);
}

// The variadic functions only open the argument list, pass it to the table and close it again. A
// hook must use the list before it returns.
int ErrorBox(const char* promptKey, UINT captionId, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int answer = g_messages.errorBox(promptKey, captionId, format, args);
    va_end(args);
    return answer;
}

int WarningBox(const char* promptKey, UINT captionId, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int answer = g_messages.warningBox(promptKey, captionId, format, args);
    va_end(args);
    return answer;
}

int ErrorBoxCaption(const char* promptKey, const char* caption, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int answer = g_messages.errorBoxCaption(promptKey, caption, format, args);
    va_end(args);
    return answer;
}

BOOL AskYesNoDefaultNoCaption(const char* promptKey, const char* caption, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    BOOL answer = g_messages.askYesNoDefaultNoCaption(promptKey, caption, format, args);
    va_end(args);
    return answer;
}

int FatalErrorBox(CWnd* owner, UINT captionId, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int answer = g_messages.fatalErrorBox(owner, captionId, format, args);
    va_end(args);
    return answer;
}

void RegisterMessagePrompt(const char* key, const char* description, UINT style, CWnd* owner)
{
    g_messages.registerMessagePrompt(key, description, style, owner);
}

// ---- Preferences ----------------------------------------------------------------------

namespace {
// Nothing is cached here, so the setting is looked up at every call. Without an application
// object, or without the entry, the answer is FALSE.
BOOL DefaultAmericanEnglish()
{
    CWinApp* app = AfxGetApp();
    return app && app->GetProfileInt("Preferences", "AmericanEnglish", 0) != 0;
}

CString DefaultOutputDateFormat()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString("Preferences", "OutputDateFormat", "") : CString();
}

AmericanEnglishHook g_americanEnglish = DefaultAmericanEnglish;
OutputDateFormatHook g_outputDateFormat = DefaultOutputDateFormat;
} // namespace

AmericanEnglishHook SetAmericanEnglishHook(AmericanEnglishHook hook)
{
    AmericanEnglishHook old = g_americanEnglish;
    g_americanEnglish = hook ? hook : DefaultAmericanEnglish;
    return old;
}

OutputDateFormatHook SetOutputDateFormatHook(OutputDateFormatHook hook)
{
    OutputDateFormatHook old = g_outputDateFormat;
    g_outputDateFormat = hook ? hook : DefaultOutputDateFormat;
    return old;
}

BOOL AmericanEnglish() { return g_americanEnglish(); }

CString OutputDateFormat() { return g_outputDateFormat(); }

// ---- Pictures ---------------------------------------------------------------------------

namespace {
// Gives the hook a function to point to from the start, so GetPictureSearchFolders needs no null
// test.
CString NoPictureSearchFolders() { return CString(); }
PictureSearchFoldersHook g_pictureSearchFolders = NoPictureSearchFolders;
} // namespace

PictureSearchFoldersHook SetPictureSearchFoldersHook(PictureSearchFoldersHook hook)
{
    PictureSearchFoldersHook old = g_pictureSearchFolders;
    g_pictureSearchFolders = hook ? hook : NoPictureSearchFolders;
    return old;
}

CString GetPictureSearchFolders() { return g_pictureSearchFolders(); }

} // namespace vl::services
