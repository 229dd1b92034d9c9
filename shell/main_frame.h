// The program's main window: the menu bar, a large and a small toolbar, the status bar with
// its clock, and a client area split into the Work With bar on the left and the container of
// the chosen record type's views on the right. It remembers its placement, its bars and the
// width of the left pane (per record type), shows queued messages one after another and
// keeps a one-second timer that wakes idle processing.
#pragma once

#include "platform/collections/containers.h"
#include "platform/docview/docview.h"
#include "ui/commands/custom_toolbar.h"
#include "ui/commands/menu_ex.h"
#include "ui/windows/tab_container.h"

// The registry key and profile section of the frame's state, and the prefix of the left
// pane widths in that section.
inline constexpr const char* kFrameStateName = "FrameState_4.65";
inline constexpr const char* kSplitterPositionName = "SplitterPosition";

constexpr UINT kLargeToolbarId = 0xE800;
constexpr UINT kSmallToolbarId = 90;
constexpr UINT kStatusBarId = 0xE801;
constexpr UINT kClockPaneId = 33193;
constexpr UINT kShowQueuedMessageCommand = 33142;
constexpr UINT kTestCommand = 33276;

class CMainSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CMainSplitterWnd)
public:
    // The wheel over the bar would scroll the panes: it does nothing here.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The right-hand pane: the container in which a record type's views are shown. Its first
// page is blank; then comes one page per record type, in register order, each showing the
// current record of its type's list.
class CMainRightPane : public CTabContainerWnd {
    DECLARE_DYNCREATE(CMainRightPane)
public:
    // The blank page, then a page of the class set at start-up for each register of the
    // document: register r's page is page r + 1.
    void AttachPages(CCreateContext* pContext);
};

// The blank first page of the right-hand pane.
class CBlankView : public CWnd {
    DECLARE_DYNCREATE(CBlankView)
public:
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;

protected:
    void PostNcDestroy() override { delete this; }
};

// The class of the right-hand pane's page of a record type: a window that shows the current
// record of the type (the form display view). The application sets it once at start-up,
// before the main frame is made; without it the pane holds only its blank page.
void SetRightPanePageClass(const CRuntimeClass* pageClass);

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;
    // The caption reads the program's title, " - ", the database's title.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnDestroy() override;
    void OnClose() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The items of the popup are updated in one command update pass.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    // A drop-down arrow of either toolbar: the button's place is kept for the popup and the
    // button's drop-down command is sent.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // A drop-down command's popup opens below the button whose arrow was clicked: place it,
    // then track it; the index of the chosen item (its command less the first item's) or -1.
    void ShowPopupMenu(class CPopupMenuEx& menu);
    int ChooseFromPopupMenu(class CPopupMenuEx& menu);

    // Saves (bSave) or restores the placement; 1 on success. Restoring gives the show
    // command to use.
    virtual int ExchangePlacement(BOOL bSave, int* pShowCmd);
    // Whether the program may close now: never while a form is designed (the user is told to
    // finish first); otherwise asks about changed settings (Cancel keeps it open).
    virtual BOOL CanCloseFrame();

    // The left pane width of a record type (by register number), stored or by default.
    int LoadSplitterPosition(int nRegister);
    void ApplySplitterPosition(int nRegister);
    void SaveSplitterPosition(int nRegister);
    CWnd* GetLeftPane() const;
    CWnd* GetRightPane() const;

    // Shows the message once the message loop runs, after the ones queued before it.
    void QueueMessage(const char* caption, const char* text);
    int GetQueuedMessageCount() const { return static_cast<int>(m_saQueuedTexts.GetSize()); }

    // Loads the main menu (owner-drawn) from the resources and installs it.
    void BuildHelpMenu();

    CMainSplitterWnd m_wndSplitter;
    CStatusBar m_wndStatusBar;
    CCustomToolBar m_wndToolBar;
    CCustomToolBar m_wndToolBar2;
    UINT_PTR m_nTimer = 0;
    CMenuEx m_menuMain;
    CRect m_rectDropDown;
    UINT m_nPopupFirst = 1;
    UINT m_nPopupLast = 0;
    CStringArray m_saQueuedCaptions;
    CStringArray m_saQueuedTexts;

private:
    void ShowNextQueuedMessage();
    CToolBar* BarOfId(UINT nID);
    CView* m_pDummyView = nullptr;
};

// The default left pane percentage of a record type (by register number; others as 1).
int DefaultLeftPanePercent(int nRegister);
// The left pane width: a stored width above 0 as it is, else the default percentage of the
// client width, and half the width when that is not strictly inside it.
int LeftPaneWidth(int nStored, int nRegister, int nClientWidth);

// A change of the system's settings that the main window was told of (WM_SETTINGCHANGE,
// with the section that changed: "windows" for the printers), after the window's own
// handling. The printing subsystem installs the handler once, at start-up, and drops the
// printer devices made for the old settings; without one nothing more happens.
using SystemSettingsChangedHandler = void (*)(const char* section);
SystemSettingsChangedHandler SetSystemSettingsChangedHandler(SystemSettingsChangedHandler handler);
void OnSystemSettingsChanged(const char* section);

// Whether the saved frame state is from an earlier run (the toolbars then keep their saved
// buttons instead of dropping the hidden-by-default ones).
BOOL HasSavedFrameState();

// The button tables of the two toolbars and the buttons each leaves off on a first run.
const TOOLBUTTONDEF* LargeToolbarButtons(int* count);
const UINT* LargeToolbarHiddenButtons(int* count);
const TOOLBUTTONDEF* SmallToolbarButtons(int* count);
const UINT* SmallToolbarHiddenButtons(int* count);
