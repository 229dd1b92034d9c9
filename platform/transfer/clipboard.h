// The clipboard, and the data objects that the clipboard and drag-and-drop share.
//
// The program's clipboard is the desktop's. Texts cross it in the desktop's form (UTF-8
// plain text with "\n" line ends) and, beside that, byte for byte in the program's own
// form, so a Windows-1252 text the program copies reads back exactly as it was. Formats
// the program registers travel as raw bytes under MIME types of our own
// ("application/x-vellory-format." followed by the name, percent-encoded).
//
// Ownership follows the usual rules: a block handed to SetClipboardData belongs to the
// clipboard from then on; a block GetClipboardData returns stays the clipboard's and is
// good until the clipboard changes or is closed; a block COleDataObject::GetGlobalData
// returns is the caller's to free.
#pragma once

#include "platform/base/global_memory.h"
#include "platform/base/object.h"
#include "platform/windows/wnd.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

typedef WORD CLIPFORMAT;

// Standard formats. The program uses the text format and its own registered ones; the
// others are carried as raw bytes between windows of the program.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;

BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// The clipboard must be open; the opener becomes the owner.
BOOL EmptyClipboard();
// The clipboard must be open. Null data (delayed rendering) is not offered and fails.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
// Names are compared without regard to ASCII case; ids run from 0xC000. Null or empty: 0.
UINT RegisterClipboardFormat(LPCSTR lpszFormat);
int GetClipboardFormatName(UINT format, LPSTR lpszFormatName, int cchMaxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// The formats on the clipboard in turn: 0 starts, 0 ends.
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();

// Drop effects.
typedef DWORD DROPEFFECT;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

// Bytes by format: what a data source offers, what a data object reads.
using VlFormatData = std::map<UINT, std::vector<BYTE>>;

class COleDropSource;

// Data offered by the program: to the clipboard (SetClipboard) or to a drag (DoDragDrop).
class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;

    // The source owns the block from now on (it is freed when the source is emptied).
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
    // Our own form: the bytes as they are.
    void CacheBytes(CLIPFORMAT cfFormat, const void* data, std::size_t size);
    void Empty();
    BOOL HasFormat(CLIPFORMAT cfFormat) const { return m_data.count(cfFormat) != 0; }

    // Puts the data on the clipboard; a source made with new then belongs to the clipboard,
    // which deletes it when the clipboard next changes. Raises no exception; FALSE when the
    // clipboard cannot take it.
    BOOL SetClipboard();
    // Runs a drag of this data: returns the effect the drop chose, DROPEFFECT_NONE when the
    // drag was cancelled or nobody took it. lpRectStartDrag (screen coordinates) is the area
    // the pointer must leave before the drag starts; null starts at once.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    const VlFormatData& Data() const { return m_data; }

private:
    VlFormatData m_data;
};

// Data received: from the clipboard (AttachClipboard) or from a drag.
class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() = default;

    // Takes a snapshot of what the clipboard holds now; FALSE when the clipboard cannot be read.
    BOOL AttachClipboard();
    // Our own form: the data a drag of the program carries.
    void AttachData(std::shared_ptr<const VlFormatData> data);
    void Release();
    BOOL IsAttached() const { return m_data != nullptr; }

    BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
    // A new block the caller frees (GlobalFree); null when the format is not there.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;
    // The bytes, or FALSE when the format is not there.
    BOOL GetBytes(CLIPFORMAT cfFormat, std::vector<BYTE>& bytes) const;
    // The formats in turn.
    void BeginEnumFormats() { m_enumPos = 0; }
    BOOL GetNextFormat(CLIPFORMAT* pFormat);

private:
    std::shared_ptr<const VlFormatData> m_data;
    std::size_t m_enumPos = 0;
};

// The side of a drag that the source sees; the program keeps the defaults.
class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource() = default;
};

// What the desktop's clipboard holds, in the program's formats (helpers shared with the
// drag-and-drop layer; the engine's data converts at this boundary only).
namespace vl {
VlFormatData ReadClipboardFormats();
} // namespace vl

// For tests: the plain text other programs see on the clipboard (UTF-8), and putting
// plain text there as another program would.
std::string VlClipboardDesktopText();
void VlSetClipboardDesktopText(const std::string& utf8);
