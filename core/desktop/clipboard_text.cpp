#include "core/desktop/clipboard_text.h"

#include "core/desktop/shared_drawing.h"
#include "core/desktop/printer_helpers.h"
#include "core/process/services.h"
#include "platform/base/exceptions.h"
#include "platform/base/global_memory.h"

#include <cstring>

void SetClipboardText(HWND owner, const char* text)
{
    if (!text)
        return;
    HGLOBAL block = GlobalAllocCopy(text, std::strlen(text) + 1);
    if (block)
        CopyTextToClipboard(owner, block, CF_TEXT);
}

void CopyTextToClipboard(HWND owner, HGLOBAL block, UINT format)
{
    if (!block)
        return;
    if (!OpenClipboard(owner)) {
        vl::services::ErrorBox(nullptr, 0, "%s", "Unable to open Clipboard");
        GlobalFree(block);
        return;
    }
    const char* refusal = nullptr;
    if (!EmptyClipboard())
        refusal = "Unable to empty Clipboard";
    else if (!SetClipboardData(format, block))
        refusal = "Unable to copy to clipboard";
    if (refusal) {
        // The box is modal: close the clipboard first so nothing waits on it meanwhile.
        CloseClipboard();
        GlobalFree(block);
        vl::services::ErrorBox(nullptr, 0, "%s", refusal);
        return;
    }
    CloseClipboard();
}

bool GetClipboardTextOle(CString& text)
{
    text.Empty();
    COleDataObject data;
    if (!data.AttachClipboard())
        return false;
    const bool found = GetDataObjectText(&data, text, CF_TEXT);
    data.Release();
    return found;
}

bool GetClipboardUnicodeTextOle(std::u16string& text)
{
    text.clear();
    COleDataObject data;
    if (!data.AttachClipboard())
        return false;
    HGLOBAL block = data.GetGlobalData(CF_UNICODETEXT);
    data.Release();
    if (!block)
        return false;
    bool found = false;
    if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
        const std::size_t units = GlobalSize(block) / sizeof(char16_t);
        for (std::size_t i = 0; i < units; ++i) {
            char16_t unit = 0;
            std::memcpy(&unit, bytes + i * sizeof(char16_t), sizeof unit);
            if (unit == 0)
                break;
            text += unit;
        }
        GlobalUnlock(block);
        found = true;
    }
    GlobalFree(block);
    return found;
}

bool GetDataObjectText(COleDataObject* data, CString& text, CLIPFORMAT format)
{
    text.Empty();
    if (!data)
        return false;
    HGLOBAL block = data->GetGlobalData(format);
    if (!block)
        return false;
    bool found = false;
    if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
        // Text from another program need not end with a zero: stop at the block's end.
        const std::size_t size = GlobalSize(block);
        const void* zero = std::memchr(bytes, 0, size);
        const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : size;
        text = CString(bytes, static_cast<int>(length));
        GlobalUnlock(block);
        found = true;
    }
    GlobalFree(block); // a data object's block is the caller's
    return found;
}

bool CacheDataSourceText(COleDataSource* source, const char* text, CLIPFORMAT format)
{
    if (!source || !text || !*text)
        return false;
    const std::size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
    void* bytes = block ? GlobalLock(block) : nullptr;
    if (!bytes) {
        RefusalBeep();
        if (block)
            GlobalFree(block);
        return false;
    }
    std::memcpy(bytes, text, size);
    GlobalUnlock(block);
    source->CacheGlobalData(format, block);
    return true;
}

bool SetDataSourceClipboard(COleDataSource* source)
{
    if (!source)
        return false;
    try {
        return source->SetClipboard() != FALSE;
    } catch (CException&) {
        return false;
    }
}
