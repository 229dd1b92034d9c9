// The common dialogs: open and save file, colour, folder browse and printer set-up, shown
// with the GUI engine's own (not the desktop's native) dialogs. Paths come back in
// Windows-1252, like every other text of the program.
//
// Tests (and tools) answer through a hook instead of a window: the hook sees what the dialog
// would show (VlCommonDialogRequest), changes the fields the user would change and returns
// IDOK or IDCANCEL. Without a hook, on a headless engine ("offscreen", "minimal") nobody
// could answer, so nothing is shown and the dialog is cancelled.
#pragma once

#include "platform/drawing/printing.h"
#include "platform/windows/wnd.h"

#include <functional>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- open and save

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    LPCSTR lpstrFilter; // pairs of NUL-ended texts (name, patterns separated by ';'), ending in an empty text
    DWORD nFilterIndex; // 1-based; 0 counts as 1
    LPSTR lpstrFile;    // in: the initial name; out: the chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle; // out: the name without its folder (optional)
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;    // out: where the name starts in lpstrFile
    WORD nFileExtension; // out: where the extension starts (0 when none)
    LPCSTR lpstrDefExt;  // added (up to a ';') to a saved name that has no extension
    LPCSTR lpstrOkText;  // ours: the text of the accept button (null: the dialog's own)
};
typedef OPENFILENAME* LPOPENFILENAME;

// FALSE when cancelled, or when the chosen path does not fit lpstrFile.
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);

class CFileDialog : public CObject {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter in the "Name|patterns|Name|patterns||" form.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    virtual INT_PTR DoModal();
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    CString m_strFilter; // the filter in the NUL-separated form m_ofn points at
    CString m_strDefExt;
    std::vector<char> m_fileBuffer;
};

// ---------------------------------------------------------------- colour

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    COLORREF rgbResult;     // in with CC_RGBINIT: the first colour; out: the chosen one
    COLORREF* lpCustColors; // 16 custom colours, read and written back
    DWORD Flags;
};
typedef CHOOSECOLOR* LPCHOOSECOLOR;

BOOL ChooseColor(LPCHOOSECOLOR cc);

// The spelling of the words the platform's own dialogs show (the colour dialog, the toolbar's
// customisation dialog): the program's word forms, set at start-up with them. British by
// default.
void VlSetAmericanSpelling(BOOL american);
BOOL VlAmericanSpelling();
// "Colour" or "Color", "Customise" or "Customize" and their other forms, as the spelling
// asks; a text without them is returned as it is.
CString VlSpellDialogWords(const char* american);

class CColorDialog : public CObject {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    ~CColorDialog() override;
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The custom colours of the dialogs that do not bring their own (m_cc.lpCustColors).
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc;
};

// ---------------------------------------------------------------- folder browse

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
constexpr UINT BIF_STATUSTEXT = 0x0004;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
// Browser messages: to the callback, and from it to the browser window.
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
constexpr UINT BFFM_SETSTATUSTEXT = WM_USER + 100;
constexpr UINT BFFM_ENABLEOK = WM_USER + 101;
constexpr UINT BFFM_SETSELECTION = WM_USER + 102;

// A chosen folder as the browser hands it back; free it with CoTaskMemFree or the shell's
// allocator (SHGetMalloc).
struct VlItemIdList;
typedef VlItemIdList* LPITEMIDLIST;
typedef const VlItemIdList* LPCITEMIDLIST;
typedef int (*BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFO {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    LPSTR pszDisplayName; // out: the folder's name (MAX_PATH characters)
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn; // BFFM_INITIALIZED (lParam 0), BFFM_SELCHANGED (lParam the id list)
    LPARAM lParam;
    int iImage;
};
typedef BROWSEINFO* LPBROWSEINFO;

// The callback may send BFFM_SETSELECTION (wParam TRUE, lParam the path) and
// BFFM_SETSTATUSTEXT (lParam the text) to the window it is given. Null when cancelled.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO bi);
// FALSE when the path does not fit MAX_PATH characters or the list is null.
BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath);
void CoTaskMemFree(void* pv);

class IMalloc {
public:
    virtual void Free(void* pv) = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IMalloc() = default;
};
constexpr LONG S_OK = 0;
LONG SHGetMalloc(IMalloc** ppMalloc);

// ---------------------------------------------------------------- printer set-up

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;

// The printer set-up (or print) dialog over the platform's printers (platform/drawing/printing.h):
// the printer, then its settings block. m_printerName and m_devMode go in and come out.
class CPrintDialog : public CObject {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;
    virtual INT_PTR DoModal();
    // The default printer and its default settings, without a dialog.
    BOOL GetDefaults();
    CString GetDeviceName() const { return m_printerName; }
    DEVMODE* GetDevMode() { return &m_devMode; }
    int GetCopies() const { return m_devMode.dmCopies > 0 ? m_devMode.dmCopies : 1; }

    DWORD m_dwFlags;
    CString m_printerName; // empty: the default printer
    DEVMODE m_devMode{};   // dmSpecVersion 0: the printer's defaults
    HWND m_hwndOwner;
};

// The settings dialog of one printer over a settings block (orientation, paper, copies);
// TRUE when the user confirmed it and the block was updated, else the block is unchanged.
BOOL VlEditPrinterSettings(HWND owner, LPCSTR printerName, DEVMODE& dm);

// ---------------------------------------------------------------- the test hook

enum class VlCommonDialogKind { Open, Save, Colour, Folder, PrintSetup, PrinterSettings };

struct VlCommonDialogRequest {
    VlCommonDialogKind kind = VlCommonDialogKind::Open;
    CString title;
    DWORD flags = 0;
    // Open and save: the filters (name, patterns) in order, the 1-based filter chosen, the
    // folder shown and the file name; the answer is fileName (a full path).
    std::vector<std::pair<CString, CString>> filters;
    int filterIndex = 1;
    CString folder; // also the folder browser's selection and answer
    CString fileName;
    CString okText; // open and save: the accept button's text; empty for the dialog's own
    // Colour: the colour and the 16 custom colours.
    COLORREF colour = 0;
    COLORREF customColours[16] = {};
    // Folder browser: the status text its callback set.
    CString statusText;
    // Printers: the printer chosen and its settings.
    CString printerName;
    DEVMODE devMode{};
};

using VlCommonDialogHook = std::function<int(VlCommonDialogRequest& request)>;
// An empty hook removes it; returns the hook it replaced.
VlCommonDialogHook VlSetCommonDialogHook(VlCommonDialogHook hook);
