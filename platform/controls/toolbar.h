// Toolbars: a row of picture buttons from a bitmap strip, with separators, check and
// group buttons, drop-down arrows, tooltips, the customisation dialog and the saved set
// of buttons.
//
// The control ("ToolbarWindow32") sends WM_COMMAND for a click and its notifications
// (TBN_..., TTN_NEEDTEXT) as WM_NOTIFY to its parent, or to the window TB_SETPARENT names.
// CToolBarCtrl is a thin wrapper over its messages; CToolBar adds what a frame's bar needs:
// loading the toolbar resource, command-state updates while idle, and its layout size.
#pragma once

#include "platform/windows/command_ids.h"
#include "platform/files/registry.h"
#include "platform/windows/tooltip.h"
#include "platform/windows/wnd.h"

#include <functional>
#include <vector>

inline constexpr const char* TOOLBARCLASSNAME = "ToolbarWindow32";

// Button styles.
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
constexpr BYTE TBSTYLE_DROPDOWN = 0x08;
constexpr BYTE TBSTYLE_AUTOSIZE = 0x10;
constexpr BYTE TBSTYLE_NOPREFIX = 0x20;

// Window styles.
constexpr DWORD CCS_TOP = 0x0001;
constexpr DWORD CCS_NORESIZE = 0x0004;
constexpr DWORD CCS_ADJUSTABLE = 0x0020;
constexpr DWORD CCS_NODIVIDER = 0x0040;
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_ALTDRAG = 0x0400;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;

// Control bar styles: the bar's own bits of the style a frame's bar is created with.
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_GRIPPER = 0x00400000;

// Extended style: drop-down buttons show a separate arrow part.
constexpr DWORD TBSTYLE_EX_DRAWDDARROWS = 0x0001;

// Button states.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20;

struct TBBUTTON {
    int iBitmap; // image index
    int idCommand; // 0 for a separator
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[6];
    DWORD_PTR dwData;
    INT_PTR iString; // index of a text added with TB_ADDSTRING, or -1
};
typedef TBBUTTON* LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

// TB_ADDBITMAP: with hInst, nID is a bitmap resource id; without, nID is an HBITMAP.
struct TBADDBITMAP {
    HINSTANCE hInst;
    UINT_PTR nID;
};
typedef TBADDBITMAP* LPTBADDBITMAP;

// TB_SAVERESTORE: where the buttons are kept.
struct TBSAVEPARAMS {
    HKEY hkr;
    LPCSTR pszSubKey;
    LPCSTR pszValueName;
};

constexpr DWORD TBIF_IMAGE = 0x0001;
constexpr DWORD TBIF_TEXT = 0x0002;
constexpr DWORD TBIF_STATE = 0x0004;
constexpr DWORD TBIF_STYLE = 0x0008;
constexpr DWORD TBIF_LPARAM = 0x0010;
constexpr DWORD TBIF_COMMAND = 0x0020;
constexpr DWORD TBIF_SIZE = 0x0040;
constexpr DWORD TBIF_BYINDEX = 0x80000000;

struct TBBUTTONINFO {
    UINT cbSize;
    DWORD dwMask;
    int idCommand;
    int iImage;
    BYTE fsState;
    BYTE fsStyle;
    WORD cx;
    DWORD_PTR lParam;
    LPSTR pszText;
    int cchText;
};
typedef TBBUTTONINFO* LPTBBUTTONINFO;

// Messages.
constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
constexpr UINT TB_HIDEBUTTON = WM_USER + 4;
constexpr UINT TB_INDETERMINATE = WM_USER + 5;
constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
constexpr UINT TB_ISBUTTONPRESSED = WM_USER + 11;
constexpr UINT TB_ISBUTTONHIDDEN = WM_USER + 12;
constexpr UINT TB_ISBUTTONINDETERMINATE = WM_USER + 13;
constexpr UINT TB_SETSTATE = WM_USER + 17;
constexpr UINT TB_GETSTATE = WM_USER + 18;
constexpr UINT TB_ADDBITMAP = WM_USER + 19;
constexpr UINT TB_ADDBUTTONS = WM_USER + 20;
constexpr UINT TB_INSERTBUTTON = WM_USER + 21;
constexpr UINT TB_DELETEBUTTON = WM_USER + 22;
constexpr UINT TB_GETBUTTON = WM_USER + 23;
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
constexpr UINT TB_SAVERESTORE = WM_USER + 26;
constexpr UINT TB_CUSTOMIZE = WM_USER + 27;
constexpr UINT TB_GETITEMRECT = WM_USER + 29;
constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;
constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32;
constexpr UINT TB_AUTOSIZE = WM_USER + 33;
constexpr UINT TB_GETTOOLTIPS = WM_USER + 35;
constexpr UINT TB_SETTOOLTIPS = WM_USER + 36;
constexpr UINT TB_SETPARENT = WM_USER + 37;
constexpr UINT TB_SETIMAGELIST = WM_USER + 48;
constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
constexpr UINT TB_SETDISABLEDIMAGELIST = WM_USER + 54;
constexpr UINT TB_GETDISABLEDIMAGELIST = WM_USER + 55;
constexpr UINT TB_SETSTYLE = WM_USER + 56;
constexpr UINT TB_GETSTYLE = WM_USER + 57;
constexpr UINT TB_GETBUTTONSIZE = WM_USER + 58;
constexpr UINT TB_GETBUTTONINFO = WM_USER + 65;
constexpr UINT TB_SETBUTTONINFO = WM_USER + 66;
constexpr UINT TB_HITTEST = WM_USER + 69;
constexpr UINT TB_MOVEBUTTON = WM_USER + 82;
constexpr UINT TB_SETEXTENDEDSTYLE = WM_USER + 84;
constexpr UINT TB_GETEXTENDEDSTYLE = WM_USER + 85;

// Notifications.
constexpr UINT TBN_FIRST = static_cast<UINT>(-700);
constexpr UINT TBN_GETBUTTONINFO = TBN_FIRST - 0;
constexpr UINT TBN_BEGINDRAG = TBN_FIRST - 1;
constexpr UINT TBN_ENDDRAG = TBN_FIRST - 2;
constexpr UINT TBN_BEGINADJUST = TBN_FIRST - 3;
constexpr UINT TBN_ENDADJUST = TBN_FIRST - 4;
constexpr UINT TBN_RESET = TBN_FIRST - 5;
constexpr UINT TBN_QUERYINSERT = TBN_FIRST - 6;
constexpr UINT TBN_QUERYDELETE = TBN_FIRST - 7;
constexpr UINT TBN_TOOLBARCHANGE = TBN_FIRST - 8;
constexpr UINT TBN_CUSTHELP = TBN_FIRST - 9;
constexpr UINT TBN_DROPDOWN = TBN_FIRST - 10;
constexpr LRESULT TBDDRET_DEFAULT = 0;

// The record of the toolbar's notifications. iItem is a button index for the
// customisation notifications and the command id for TBN_DROPDOWN and the drag ones.
struct NMTOOLBAR {
    NMHDR hdr;
    int iItem;
    TBBUTTON tbButton;
    int cchText; // TBN_GETBUTTONINFO: the size of pszText's buffer
    LPSTR pszText;
    RECT rcButton;
};
typedef NMTOOLBAR* LPNMTOOLBAR;
typedef NMTOOLBAR TBNOTIFY;

// Tooltip text request, sent for the button under the mouse (idFrom = its command id).
// The answer is lpszText (a text, or MAKEINTRESOURCE of a string id with hinst set), or
// szText filled in.
constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
constexpr UINT TTN_NEEDTEXT = TTN_FIRST - 0;
struct TOOLTIPTEXT {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
typedef TOOLTIPTEXT* LPTOOLTIPTEXT;
typedef TOOLTIPTEXT NMTTDISPINFO;

class CImageList;
class CBitmap;

class CToolBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Images: the first new image's index, -1 on failure.
    int AddBitmap(int nNumButtons, UINT nBitmapID);
    int AddBitmap(int nNumButtons, CBitmap* pBitmap);
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    CImageList* SetDisabledImageList(CImageList* pImageList);
    BOOL SetBitmapSize(CSize size);
    BOOL SetButtonSize(CSize size);
    CSize GetButtonSize() const;

    // Buttons.
    BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons);
    BOOL InsertButton(int nIndex, LPTBBUTTON lpButton);
    BOOL DeleteButton(int nIndex);
    BOOL MoveButton(UINT nOldPos, UINT nNewPos);
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const;
    int GetButtonCount() const;
    UINT CommandToIndex(UINT nID) const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    // The index of the button at a client point; a separator's index as -1 - index;
    // -1 - count when none.
    int HitTest(LPPOINT ppt) const;
    int GetButtonInfo(UINT nID, TBBUTTONINFO* ptbbi) const;
    BOOL SetButtonInfo(UINT nID, TBBUTTONINFO* ptbbi);

    // States, by command id.
    BOOL EnableButton(int nID, BOOL bEnable = TRUE);
    BOOL CheckButton(int nID, BOOL bCheck = TRUE);
    BOOL PressButton(int nID, BOOL bPress = TRUE);
    BOOL HideButton(int nID, BOOL bHide = TRUE);
    BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE);
    BOOL IsButtonEnabled(int nID) const;
    BOOL IsButtonChecked(int nID) const;
    BOOL IsButtonPressed(int nID) const;
    BOOL IsButtonHidden(int nID) const;
    BOOL IsButtonIndeterminate(int nID) const;
    BOOL SetState(int nID, UINT nState);
    int GetState(int nID) const;

    DWORD SetExtendedStyle(DWORD dwExStyle);
    DWORD GetExtendedStyle() const;
    void AutoSize();
    // Opens the customisation dialog (CCS_ADJUSTABLE toolbars); returns when it closes.
    void Customize();
    void SaveState(HKEY hKeyRoot, LPCSTR lpszSubKey, LPCSTR lpszValueName);
    void RestoreState(HKEY hKeyRoot, LPCSTR lpszSubKey, LPCSTR lpszValueName);
    CToolTipCtrl* GetToolTips() const;
    void SetOwner(CWnd* pWnd);

protected:
    // The base's other forms of Create are for derived classes only, as the own form hides them.
    using CWnd::Create;
};

// The customisation dialog's work, apart from its window: the dialog is a view of this.
// Tests drive it directly through VlSetToolbarCustomizeHook.
class VlToolbarCustomizer {
public:
    explicit VlToolbarCustomizer(CToolBarCtrl* pToolBar);
    ~VlToolbarCustomizer();

    struct Entry {
        TBBUTTON button;
        CString text;
    };
    // Buttons the owner offers that are not on the toolbar (a separator always first).
    const std::vector<Entry>& Available() const { return m_available; }
    // The toolbar's buttons, in order.
    std::vector<Entry> Current() const;

    // The owner's answers to TBN_QUERYINSERT / TBN_QUERYDELETE for a place on the toolbar.
    BOOL CanInsertAt(int nIndex) const;
    BOOL CanDelete(int nIndex) const;
    // Puts available button nAvailable before toolbar position nIndex (count = at the end).
    BOOL Add(int nAvailable, int nIndex);
    // Takes the button at nIndex off the toolbar (back to the available list).
    BOOL Remove(int nIndex);
    BOOL MoveUp(int nIndex);
    BOOL MoveDown(int nIndex);
    // TBN_RESET: the owner puts its buttons back.
    void Reset();

private:
    void Refresh();
    LRESULT Notify(UINT code, int iItem, NMTOOLBAR* nm = nullptr) const;
    void Changed();

    CToolBarCtrl* m_pToolBar;
    std::vector<Entry> m_offered;   // every button TBN_GETBUTTONINFO gave
    std::vector<Entry> m_available;
};

// Replaces the dialog with a function that works the customiser (null: the dialog again).
void VlSetToolbarCustomizeHook(std::function<void(VlToolbarCustomizer&)> hook);

// The frame's kind of toolbar (ID_SEPARATOR and AFX_IDW_TOOLBAR come from the command ids).
class CToolBar : public CToolBarCtrl {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);

    // The toolbar resource (button size and ids) and the bitmap of the same id; FALSE when
    // either is missing or damaged.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadBitmap(UINT nIDResource);
    // Replaces the buttons: one per id, ID_SEPARATOR making a separator; images in order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // Style in the low word, state in the high word.
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    CToolBarCtrl& GetToolBarCtrl() const { return *const_cast<CToolBar*>(this); }

    // The bar's own style bits (the low word and bit 22 of the style given to Create; the
    // rest is the window's style), kept for the frame that docks the bar.
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    // Whether the bar floats in a window of its own; the frame that docks it says so.
    BOOL IsFloating() const { return m_bFloating; }
    void SetFloating(BOOL bFloating) { m_bFloating = bFloating; }
    // The size the frame gives the bar: the buttons' extent (the full length when stretched).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Asks the target's update handlers for every button (the idle update does this with
    // the owner, or the parent, as the target).
    virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_bFloating = FALSE;
    DWORD m_dwBarStyle = 0;
};
