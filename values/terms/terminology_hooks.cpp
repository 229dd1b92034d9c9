#include "values/terms/terminology_hooks.h"

#include "core/process/services.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/msgbox.h"
#include "platform/dialogs/propsheet.h"
#include "platform/resources/resources.h"
#include "platform/windows/wnd.h"
#include "values/terms_service.h"

#include <cstring>
#include <string>
#include <string_view>

void PrepareTermDictionary()
{
    CNamedStringMap& dictionary = TermDictionary();
    if (dictionary.GetCount() == 0)
        dictionary.InitHashTable(kTermDictionaryBuckets);
}

namespace {

// One placeholder of a shown text, from the program's term dictionary.
void ExpandDictionaryTerm(const char* placeholder, CString& out) { ExpandTerms(placeholder, out); }

bool IsTermNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// "|Name|" with a registered term's name between the bars becomes the term's text.
bool ExpandBarTerms(CString& text)
{
    if (text.Find('|') < 0)
        return false;
    const std::string in(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    std::string out;
    bool changed = false;
    std::size_t i = 0;
    while (i < in.size()) {
        if (in[i] == '|') {
            std::size_t end = i + 1;
            while (end < in.size() && IsTermNameChar(in[end]))
                ++end;
            CString term;
            if (end < in.size() && in[end] == '|' && end > i + 1 &&
                LookupTerm(in.substr(i + 1, end - i - 1).c_str(), term)) {
                out.append(term.GetString(), static_cast<std::size_t>(term.GetLength()));
                changed = true;
                i = end + 1;
                continue;
            }
        }
        out += in[i++];
    }
    if (changed)
        text = CString(std::string_view(out));
    return changed;
}

void ExpandMessageBoxText(CString& text) { ExpandScreenText(text); }

} // namespace

BOOL ExpandScreenText(CString& text)
{
    bool changed = false;
    if (text.Find('~') >= 0) {
        CString expanded;
        vl::services::ExpandShownTerms(text, expanded, ExpandDictionaryTerm);
        text = expanded;
        changed = true;
    }
    if (ExpandBarTerms(text))
        changed = true;
    return changed ? TRUE : FALSE;
}

BOOL ExpandWindowText(CString& text)
{
    if (text.Find('~') < 0)
        return FALSE;
    CString expanded;
    vl::services::ExpandShownTerms(text, expanded, ExpandDictionaryTerm);
    text = expanded;
    return TRUE;
}

void ExpandMenuItemText(CString& text) { ExpandWindowText(text); }

int ExpandLoadedString(char* buffer, int length, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    if (length <= 0) {
        buffer[0] = 0;
        return 0;
    }
    if (!std::memchr(buffer, '~', static_cast<std::size_t>(length)) &&
        !std::memchr(buffer, '|', static_cast<std::size_t>(length)))
        return length;
    CString expanded(buffer, length);
    if (!ExpandScreenText(expanded))
        return length;
    int copied = expanded.GetLength() < bufferSize - 1 ? expanded.GetLength() : bufferSize - 1;
    std::memcpy(buffer, expanded.GetString(), static_cast<std::size_t>(copied));
    buffer[copied] = 0;
    return copied;
}

BOOL ExpandPageCaption(const char* caption, CString& title)
{
    if (!caption || !*caption)
        return FALSE;
    ExpandTerms(caption, title);
    return TRUE;
}

namespace {
void ExpandDialogText(CString& text) { ExpandWindowText(text); }
} // namespace

void InstallTerminologyHooks()
{
    InstallTermsService();
    g_pfnCmdUITextFilter = ExpandMenuItemText;
    g_pfnDialogTextFilter = ExpandDialogText;
    g_pfnPageCaptionFilter = ExpandPageCaption;
    VlSetLoadedStringFilter(ExpandLoadedString);
    VlSetMessageBoxTextFilter(ExpandMessageBoxText);
}

void RemoveTerminologyHooks()
{
    vl::services::SetExpandTermsHook(nullptr);
    g_pfnCmdUITextFilter = nullptr;
    g_pfnDialogTextFilter = nullptr;
    g_pfnPageCaptionFilter = nullptr;
    VlSetLoadedStringFilter(nullptr);
    VlSetMessageBoxTextFilter(nullptr);
}
