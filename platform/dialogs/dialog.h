// Dialogs: windows built from dialog templates (the resource compiler's binary forms, or a
// template put together in memory), the keyboard handling every dialog shares (tab order,
// groups, default button, Enter and Escape, mnemonics), and the CDialog class with its modal
// and modeless runs and its data exchange.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/base/cstring.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/wnd.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class CDataExchange;

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Dialog messages.
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr UINT DM_REPOSITION = WM_USER + 2;
constexpr UINT DC_HASDEFID = 0x534B;
constexpr UINT WM_NEXTDLGCTL = 0x0028;

// The fixed parts of the two template forms (resources/README.md describes the layout).
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
struct DLGTEMPLATEEX {
    WORD dlgVer;
    WORD signature;
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    WORD cDlgItems;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATEEX {
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    DWORD id;
};
#pragma pack(pop)
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;

// One template read into plain values. Class ordinals of the standard controls are
// replaced by their class names; a text given as an ordinal keeps the ordinal.
struct VlDialogItem {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    CString className;  // empty for an ordinal no control class answers to
    int classOrdinal = -1;
    CString text;
    int textOrdinal = -1; // a resource id (icon or bitmap of a static) in place of a text
    std::vector<BYTE> creationData;
};

struct VlDialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    CString menu;
    int menuOrdinal = -1;
    CString className;
    int classOrdinal = -1;
    CString caption;
    int pointSize = -1; // -1: the template names no font
    int weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    CString typeface;
    std::vector<VlDialogItem> items;
};

// How the UTF-16 texts of a template become the program's texts; without one, through the
// code page.
using VlTemplateTextDecoder = CString (*)(std::u16string_view units);

// Reads a template of either form. On a malformed or cut template returns false and sets
// `error` to a short English reason; never reads past `size`. What was read before the
// fault stays in `out`, the controls read whole among it.
bool VlParseDialogTemplate(const void* data, std::size_t size, VlDialogTemplate& out, CString* error = nullptr,
                           VlTemplateTextDecoder decode = nullptr);
// Writes a template in the classic form (or the extended form when `tmpl.extended`); the
// result is what the resource compiler would have produced. Tests and dialogs built at run
// time use it.
std::vector<BYTE> VlBuildDialogTemplate(const VlDialogTemplate& tmpl);
// The class name of a standard control class ordinal (0x80..0x85); null for others.
const char* VlDialogClassName(int ordinal);

// Base units of a font: average width of the letters A-Z and a-z, and the line height.
// Without a font, those of the shared dialog font.
CSize VlMeasureDialogBaseUnits(CFont* pFont);
// The base units of the shared dialog font as LONG (low word horizontal, high word vertical).
LONG GetDialogBaseUnits();
// The font dialogs use when their template names none; also the font messages boxes and
// the dialog metrics measure. Owned by the platform.
CFont* VlGetDialogFont();

// Every text a dialog puts on screen from its template passes through this filter first
// (the terminology layer installs one that expands its placeholders); none by default.
extern void (*g_pfnDialogTextFilter)(CString& text);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modal run: builds the window from the template, runs its own loop until EndDialog,
    // destroys the window and returns the result (-1 when the window could not be built).
    virtual INT_PTR DoModal();
    BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // A template kept in memory for this dialog (copied), for DoModal or Create.
    BOOL InitModalIndirect(const std::vector<BYTE>& dialogTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    // Modeless: the window exists until DestroyWindow.
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const std::vector<BYTE>& dialogTemplate, CWnd* pParentWnd = nullptr);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // Runs the data exchange: FALSE (and the focus on the failing control) when a value
    // was refused. bSaveAndValidate: controls -> members.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Dialog units of the dialog's font to pixels.
    void MapDialogRect(LPRECT lpRect) const;
    CSize GetBaseUnits() const { return m_baseUnits; }

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;

    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    using CWnd::GetDlgItemText;
    int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const;

    // Keyboard handling of dialogs: TRUE when the message was a dialog key and was handled.
    BOOL IsDialogMessage(LPMSG lpMsg);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnClose() override;

    // The id the template was loaded from (0 for a named or in-memory template).
    UINT m_nIDHelp;
    LPCSTR m_lpszTemplateName;
    CWnd* m_pParentWnd;

protected:
    // Builds the window and its controls and sends WM_INITDIALOG.
    BOOL CreateFromTemplate(const VlDialogTemplate& tmpl, CWnd* pParentWnd);
    bool LoadTemplate(VlDialogTemplate& out);
    virtual void PreInitDialog() {}

    std::vector<BYTE> m_memoryTemplate;
    CString m_templateName; // keeps a named template's name alive
    std::unique_ptr<CFont> m_pOwnFont;
    CSize m_baseUnits;
    UINT m_nDefId;
    HWND m_hWndFocusSaved;
    bool m_bEndedBeforeLoop = false; // EndDialog ran before the modal loop started
    bool m_bCreatingModal = false;    // DoModal is making the window: the toolkit blocks its owner
    bool ContinueModalOrStart();

private:
    void Construct();

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CWnd::Create;
};

// The keyboard handling of dialogs (Tab, arrows in groups, Enter, Escape, mnemonics) for
// any window whose controls are laid out as a dialog's, such as a form view. Enter and
// Escape reach the window as IDOK / IDCANCEL commands. TRUE when the message was handled.
BOOL VlIsDialogMessage(CWnd* pDialog, LPMSG lpMsg);

// Where the keyboard starts in a dialog or a page that lets the system choose: its first
// field (the first tab stop that takes typing or a choice from a list: an edit box that is
// not read-only, a combo box, a list, a selector), passing over the radio buttons, check
// boxes and buttons in front of it; a dialog without a field starts at its first tab stop.
// Null when nothing can take the keyboard.
CWnd* VlDialogStartControl(const CWnd* pDialog);

// Attaches `object` to the dialog control `nID` of `pParent` so the object's handlers see
// the control's messages (what the class library calls subclassing). The object must not
// have a window yet. FALSE when there is no such control or it is owned by another object.
BOOL VlAttachDlgItem(CWnd* pParent, int nID, CWnd& object);
// The same for a window made by CreateDialogControl or a template.
BOOL VlAttachWindow(HWND hWnd, CWnd& object);
// TRUE while the window's object is the one the platform made for it and nobody has
// attached an object of their own (VlAttachWindow would take it).
BOOL VlIsWindowUnattached(HWND hWnd);
// Gives an attached window back to the object the platform made for it; the window stays.
// FALSE when the object holds no window it took over.
BOOL VlDetachWindow(CWnd& object);
// Makes a control window that the platform owns (destroyed with its parent, its C++ object
// freed with it); used for templates and controls built at run time. Null on failure.
HWND VlCreateControlWindow(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszText, DWORD dwStyle, const RECT& rect,
                           CWnd* pParent, UINT nID);

// Called when a modal dialog's loop is about to start (test drivers answer dialogs from a
// script here). Returns the hook it replaced.
using VlModalDialogHook = std::function<void(CDialog* pDialog)>;
VlModalDialogHook VlSetModalDialogHook(VlModalDialogHook hook);

// The standard controls (button, edit, static) register their window classes on first use.
void VlEnsureStandardControls();
