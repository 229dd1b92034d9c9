// The bases of every property sheet and page of the program. The sheet closes the popups
// that vanish when a modal window opens, has no Apply button, may own its pages, switches
// pages from the keyboard (Ctrl+Tab, Ctrl+Shift+Tab, Shift+Alt+mnemonic), reports a
// finished wizard as OK and can run a branching wizard: a path of page lists to which a
// branch page pushes the pages of the user's choice. The page has the window parts of the
// dialog base, closes its sheet on Escape even inside a multi-line edit, validates once
// per page change and sends its caption to the tab or, in a wizard, to the sheet.
#pragma once

#include "core/containers/owning_array.h"
#include "ui/windows/my_dialog.h"
#include "platform/dialogs/propsheet.h"
#include "platform/controls/controls.h"
#include "platform/controls/tabctrl.h"
#include "ui/windows/destroy_lists.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_wnd.h"

#include <vector>

class CMyPropertyPage;

// One list of pages of a wizard path; position counts the pages reached (the current one
// is pages[position - 1]). The pages belong to the sheet.
class CWizardPageList {
public:
    std::vector<CMyPropertyPage*> m_pages;
    int m_nPosition = 0;

    int GetCount() const { return static_cast<int>(m_pages.size()); }
    void Add(CMyPropertyPage* page) { m_pages.push_back(page); }
};

// Message that places the active page in an enlarged sheet.
constexpr UINT WM_PLACE_ACTIVE_PAGE = WM_USER + 23;

class CMyPropertySheet : public CPropertySheet, public CDialogExtras {
    DECLARE_DYNAMIC(CMyPropertySheet)
public:
    CMyPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT firstPage = 0);
    CMyPropertySheet(const char* caption, CWnd* parent = nullptr, UINT firstPage = 0);
    ~CMyPropertySheet() override;

    INT_PTR DoModal() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The branching wizard.
    virtual void UpdateWizardButtons(CMyPropertyPage* page);
    virtual LRESULT WizardNext(CMyPropertyPage* page);
    virtual LRESULT WizardBack(CMyPropertyPage* page);
    void PushWizardPath(const CWizardPageList& list);

    BOOL RunModal() override { return DoModal() == IDOK; }
    CWnd* GetWindow() override { return this; }

    void AddPage(CMyPropertyPage* page);
    void AddPage(CPropertyPage* page);
    // Loads the icon resource at 16 x 16 and gives it to the window (now, or when the
    // window is initialised); an icon that does not load changes nothing.
    void SetIcon(UINT iconId);
    BOOL SetActivePageById(UINT templateId);
    CString GetCaption();
    void CenterOnParent(CWnd* window = nullptr);
    // One row of tabs that scrolls, in place of rows that wrap.
    void SetSingleLineTabs();
    void PressFinish();
    // Covers the control's rectangle less the dialog margins (in the sheet parent's
    // coordinates) and lets the active page fill the whole sheet.
    void FitToControl(CWnd* control);

    CDestroyOnModalLink m_modalLink;
    CString m_strCaption;
    BOOL m_bCentreOnParent = TRUE;
    UINT m_nIconId = 0;
    CMyPropertyPage* m_pBranchPage = nullptr;
    int m_nBranchChoice = -1;
    CMyPropertyPage* m_pCurrentPage = nullptr;
    std::vector<CWizardPageList> m_path;
    COwningPtrArray m_ownedPages;
    BOOL m_bOwnPages = FALSE;
    BOOL m_bEnlargePages = FALSE;
    CSize m_sizePages;
    CPoint m_ptPageOrigin;
    BOOL m_bFinishAsOK = TRUE;

private:
    void InitMembers();
    void PlaceActivePage();
    HICON m_hSmallIcon = nullptr;
};

// A sheet shown inside a dialog in place of a placeholder control: created as a child of
// the placeholder, it moves to the placeholder's rectangle in the dialog and joins the
// dialog's keyboard navigation. It never runs modally.
class CChildPropertySheet : public CMyPropertySheet {
    DECLARE_DYNAMIC(CChildPropertySheet)
public:
    CChildPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT firstPage = 0);
    CChildPropertySheet(const char* caption, CWnd* parent = nullptr, UINT firstPage = 0);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Creates the window when a parent (the placeholder) is given and the style has
    // WS_CHILD; FALSE otherwise.
    virtual BOOL CreateChild(CWnd* parent, DWORD style, DWORD exStyle = 0);
};

// Formats the sheet's caption (the window text when the window exists).
void SetSheetCaptionFmt(CMyPropertySheet* sheet, const char* format, ...) VL_PRINTF_FORMAT(2, 3);
// Pushes the pages up to the null pointer as one list; nothing for a null first page.
void PushWizardPages(CMyPropertySheet* sheet, CMyPropertyPage* first, ...);
// The icon a sheet gets when it names none (the application sets its main icon).
UINT& DefaultSheetIconId();

class CMyPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CMyPropertyPage)
public:
    explicit CMyPropertyPage(UINT templateId, UINT captionId = 0);
    // The caption as text; an empty text keeps the template's caption.
    CMyPropertyPage(UINT templateId, const CString& caption);
    ~CMyPropertyPage() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void UpdateControlsUI();
    virtual BOOL CanGoBack();
    virtual BOOL CanGoNext();
    virtual CString GetToolTipText(int controlId, HWND hWnd);

    UINT GetTemplateId() const;
    BOOL ValidateAndSkipNextCheck();

    CCtlColourTable m_ctlColours;
    CStaticIcon m_staticIcon;
    CControlAnchors m_anchors;
    CBackgroundPainter m_background;
    BOOL m_bCanGoBack = TRUE;
    BOOL m_bCanGoNext = TRUE;
    CMyPropertySheet* m_pSheet = nullptr;
    int m_nHelpId = 0;
    BOOL m_bHelpHandled = FALSE;
    BOOL m_bAlwaysNext = FALSE;
    BOOL m_bSkipNextValidation = FALSE;
    CHintManager m_hints;
    CString m_tipText; // the text last handed to a tooltip

    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

protected:
    void InitMembers();
};

// The page's caption: the sheet's caption in a wizard, the page's tab otherwise; before
// the window exists, the page's title.
void SetPageCaptionFmt(CMyPropertyPage* page, const char* format, ...) VL_PRINTF_FORMAT(2, 3);

// A wizard page with a group of radio buttons starting at IDC_WIZARD_CHOICE; Next pushes
// the pages of the chosen branch on the sheet's path.
constexpr int IDC_WIZARD_CHOICE = 40236;

class CWizardBranchPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CWizardBranchPage)
public:
    explicit CWizardBranchPage(UINT templateId, UINT captionId = 0);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnWizardNext() override;
    // Called before the chosen branch is pushed, to prepare its pages.
    virtual void OnBranchChosen(int choice);
    void SetBranch(int choice, const CWizardPageList& list);

    std::vector<CWizardPageList> m_branches;
    int m_nChoice = 0;
    CButton m_choiceButton; // the first choice's button, attached by the data exchange
};
