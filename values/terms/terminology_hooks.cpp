#include "values/terms/terminology_hooks.h"

#include "core/process/services.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/propsheet.h"
#include "platform/resources/resources.h"
#include "platform/windows/wnd.h"
#include "values/terms_service.h"

#include <cstring>

void PrepareTermDictionary()
{
    CNamedStringMap& dictionary = TermDictionary();
    if (dictionary.GetCount() == 0)
        dictionary.InitHashTable(kTermDictionaryBuckets);
}

BOOL ExpandWindowText(CString& text)
{
    if (text.Find('~') < 0)
        return FALSE;
    CString expanded;
    ExpandTerms(text, expanded);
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
    if (!std::memchr(buffer, '~', static_cast<std::size_t>(length)))
        return length;
    CString loaded(buffer, length);
    CString expanded;
    ExpandTerms(loaded, expanded);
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
}

void RemoveTerminologyHooks()
{
    vl::services::SetExpandTermsHook(nullptr);
    g_pfnCmdUITextFilter = nullptr;
    g_pfnDialogTextFilter = nullptr;
    g_pfnPageCaptionFilter = nullptr;
    VlSetLoadedStringFilter(nullptr);
}
