// Property sheets: a window that shows one of several pages (dialogs built from their own
// templates) behind tabs, with OK, Cancel and optionally Apply; or, in wizard mode, one page
// at a time with Back, Next and Finish. Pages are created the first time they are shown and
// learn of every step through their notification functions (OnSetActive, OnKillActive,
// OnApply, OnWizardNext...). A sheet may also live inside a dialog as a child window.
#pragma once

#include "platform/windows/command_ids.h"
#include "platform/dialogs/dialog.h"

#include <vector>

// Sheet header flags (m_psh.dwFlags).
constexpr DWORD PSH_DEFAULT = 0x00000000;
constexpr DWORD PSH_PROPTITLE = 0x00000001;
constexpr DWORD PSH_USEHICON = 0x00000002;
constexpr DWORD PSH_USEICONID = 0x00000004;
constexpr DWORD PSH_PROPSHEETPAGE = 0x00000008;
constexpr DWORD PSH_WIZARDHASFINISH = 0x00000010;
constexpr DWORD PSH_WIZARD = 0x00000020;
constexpr DWORD PSH_USEPSTARTPAGE = 0x00000040;
constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_USECALLBACK = 0x00000100;
constexpr DWORD PSH_HASHELP = 0x00000200;
constexpr DWORD PSH_MODELESS = 0x00000400;
constexpr DWORD PSH_RTLREADING = 0x00000800;
constexpr DWORD PSH_WIZARDCONTEXTHELP = 0x00001000;
constexpr DWORD PSH_WIZARD97 = 0x01000000;

// Page header flags (m_psp.dwFlags).
constexpr DWORD PSP_DEFAULT = 0x00000000;
constexpr DWORD PSP_DLGINDIRECT = 0x00000001;
constexpr DWORD PSP_USEHICON = 0x00000002;
constexpr DWORD PSP_USEICONID = 0x00000004;
constexpr DWORD PSP_USETITLE = 0x00000008;
constexpr DWORD PSP_RTLREADING = 0x00000010;
constexpr DWORD PSP_HASHELP = 0x00000020;

// Sheet messages.
constexpr UINT PSM_SETCURSEL = WM_USER + 101;
constexpr UINT PSM_REMOVEPAGE = WM_USER + 102;
constexpr UINT PSM_ADDPAGE = WM_USER + 103;
constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_CANCELTOCLOSE = WM_USER + 107;
constexpr UINT PSM_QUERYSIBLINGS = WM_USER + 108;
constexpr UINT PSM_UNCHANGED = WM_USER + 109;
constexpr UINT PSM_APPLY = WM_USER + 110;
constexpr UINT PSM_SETTITLE = WM_USER + 111;
constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;
constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;
constexpr UINT PSM_SETFINISHTEXT = WM_USER + 121;
constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;
constexpr UINT PSM_SETCURSELID = WM_USER + 114;

// PSM_SETWIZBUTTONS flags.
constexpr DWORD PSWIZB_BACK = 0x00000001;
constexpr DWORD PSWIZB_NEXT = 0x00000002;
constexpr DWORD PSWIZB_FINISH = 0x00000004;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x00000008;

// PSM_PRESSBUTTON buttons.
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_OK = 3;
constexpr int PSBTN_APPLYNOW = 4;
constexpr int PSBTN_CANCEL = 5;
constexpr int PSBTN_HELP = 6;

// Page notifications, as WM_NOTIFY codes (sent to the page).
constexpr UINT PSN_FIRST = static_cast<UINT>(-200);
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_HELP = PSN_FIRST - 5;
constexpr UINT PSN_WIZBACK = PSN_FIRST - 6;
constexpr UINT PSN_WIZNEXT = PSN_FIRST - 7;
constexpr UINT PSN_WIZFINISH = PSN_FIRST - 8;
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9;

// Command ids of the sheet's own buttons.
constexpr UINT ID_APPLY_NOW = 0x3021;  // 12321
constexpr UINT ID_WIZBACK = 0x3023;    // 12323
constexpr UINT ID_WIZNEXT = 0x3024;    // 12324
constexpr UINT ID_WIZFINISH = 0x3025;  // 12325
// The control that draws the line above a wizard's buttons.
constexpr UINT ID_WIZLINE = 0x3026;
// The sheet's tab strip. It is made with TCS_MULTILINE (platform/controls/tabctrl.h): tabs that do
// not fit wrap into more rows; without that style they stay in one scrolling row (call
// LayoutSheet after changing it). It answers TCM_GETITEMCOUNT, TCM_GETCURSEL and
// TCM_GETROWCOUNT.
constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;

typedef void* HPROPSHEETPAGE;

struct PROPSHEETPAGE {
    DWORD dwSize = sizeof(PROPSHEETPAGE);
    DWORD dwFlags = PSP_DEFAULT;
    HINSTANCE hInstance = nullptr;
    LPCSTR pszTemplate = nullptr; // MAKEINTRESOURCE id or a name
    HICON hIcon = nullptr;
    LPCSTR pszTitle = nullptr;    // used with PSP_USETITLE
    LPARAM lParam = 0;
};

struct PROPSHEETHEADER {
    DWORD dwSize = sizeof(PROPSHEETHEADER);
    DWORD dwFlags = PSH_DEFAULT;
    HWND hwndParent = nullptr;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    LPCSTR pszCaption = nullptr;
    UINT nPages = 0;
    UINT nStartPage = 0;
};

class CPropertySheet;

// A page constructed with its caption as text passes the text through this filter (the
// terminology layer installs one that expands its placeholders). The filter answers FALSE
// to leave the template's own caption; with no filter the text is taken as it stands.
extern BOOL (*g_pfnPageCaptionFilter)(const char* caption, CString& title);

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    // The caption as text: a null or empty text leaves the template's caption on the tab.
    CPropertyPage(UINT nIDTemplate, LPCSTR lpszCaption);
    explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
    // A page whose template is kept in memory (copied); nIDTemplate is its id for
    // SetActivePage by id and the wizard's page answers.
    void ConstructIndirect(const std::vector<BYTE>& dialogTemplate, UINT nIDTemplate, UINT nIDCaption = 0);

    PROPSHEETPAGE m_psp;

    // Notifications. The base OnKillActive validates with the data exchange; OnApply
    // calls OnOK; OnWizardBack/Next answer 0 (template order), -1 stays, other values
    // are the template id of the page to show; OnWizardFinish answers TRUE to close.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();
    void OnOK() override;
    void OnCancel() override;

    // The page's data changed (Apply is offered) or was applied.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // Cancel becomes Close: what was done cannot be taken back.
    void CancelToClose();
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    // The sheet the page belongs to (null before AddPage).
    CPropertySheet* GetSheet() const { return m_pSheetOwner; }
    // The caption of the page's tab: the page title of m_psp, or the template's caption.
    CString GetTabCaption();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // In a sheet inside a dialog, Tab is left to the dialog, whose tab order runs through
    // the page's controls and on to its own.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Creates the page window as a child of the sheet; the page's template must exist.
    BOOL CreatePage(CPropertySheet* pSheet);
    // The template's size in pixels (in the template's own font); FALSE when the
    // template cannot be read.
    BOOL GetTemplatePixelSize(CSize& size);

protected:
    friend class CPropertySheet;
    CPropertySheet* m_pSheetOwner = nullptr;
    BOOL m_bModified = FALSE;
    CString m_strCaption;
    CString m_strTemplateName;
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    PROPSHEETHEADER m_psh;

    // Modal run: ID_WIZFINISH for a finished wizard, IDOK, or IDCANCEL; -1 when the sheet
    // could not be built (no pages, or a page template is missing).
    INT_PTR DoModal() override;
    // Modeless sheet (a popup owned by the parent), or with WS_CHILD a child window of
    // the parent (a sheet inside a dialog). dwStyle 0 means a captioned popup.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Activation asks the current page first (OnKillActive); FALSE when it refused or
    // the page does not exist.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    // The window of the tab strip (null in wizard mode or before the window exists).
    CWnd* GetTabControl() const;
    // The text of tab nPage (after the window exists, the tab's own text).
    CString GetTabText(int nPage) const;
    void SetTabText(int nPage, LPCSTR text);
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);

    void SetWizardMode();
    BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCSTR lpszText);
    // Presses one of the sheet's buttons (PSBTN_...) as a click would, through the queue.
    BOOL PressButton(int nButton);
    // The wizard-button flags last set, and whether a button is shown and enabled.
    DWORD GetWizardButtons() const { return m_dwWizButtons; }
    BOOL IsButtonEnabled(UINT nID) const;

    // Closes the sheet with a result (modal) or destroys it (modeless).
    void EndDialog(int nEndID);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

    // Lays the tabs, the page area and the buttons out for the given page area size.
    void LayoutSheet();
    // Where pages sit, in the sheet's client coordinates.
    CRect GetPageRect() const { return m_rcPage; }
    // A sheet created as a child window (inside a dialog).
    BOOL IsChildSheet() const { return m_bChild; }

protected:
    // Button commands. Each answers TRUE when the sheet closed.
    virtual void OnWizardBackCmd();
    virtual void OnWizardNextCmd();
    virtual void OnWizardFinishCmd();
    virtual void OnApplyNowCmd();
    // Applies every page that was shown and changed, in page order; FALSE (and that page
    // active) when one refused.
    BOOL ApplyPages();
    // Shows page nPage without asking the current one (used after it agreed).
    BOOL ShowPage(int nPage);
    int FindPageById(UINT nIDTemplate) const;
    void BuildButtons();
    void UpdateButtonsState();

    friend class CPropertyPage;
    std::vector<CPropertyPage*> m_pages;
    std::vector<CString> m_tabTexts;
    int m_nCurPage = -1;
    UINT m_nStartPage = 0;
    CString m_strCaption;
    CWnd* m_pTabWnd = nullptr;
    CRect m_rcPage;
    CSize m_sizePage;
    DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    CString m_strFinishText;
    bool m_bCancelToClose = false;
    // Whether the sheet has put the keyboard on its first page's first control since it was
    // shown (the window system hands a new window's focus to the tab strip).
    bool m_bFocusPlaced = false;
    bool m_bModeless = false;
    bool m_bChild = false;
    int m_nResult = IDCANCEL;
};
