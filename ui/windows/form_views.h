// The bases of the views laid out from a dialog template (the record list view and the
// views that show document, HTML and text forms). CMyFormView handles the keyboard as a
// dialog does, carries the view's hints and fills its controls once; it does not scroll.
// CStatusBarFormView adds an optional status bar at the bottom whose panes are measured
// from string-table texts, and lays out the bar and then its own controls on every size.
#pragma once

#include "platform/docview/docview.h"
#include "ui/windows/hint_manager.h"

class CDataExchange;
class CDC;

// Posted to a status-bar form view after each data transfer: the sizes that arrived
// before the bar existed are laid out then.
constexpr UINT WM_FORMVIEW_RELAYOUT = WM_USER + 33;

class CMyFormView : public CFormView {
    DECLARE_DYNAMIC(CMyFormView)
public:
    explicit CMyFormView(UINT nIDTemplate);
    ~CMyFormView() override;

    // Builds the window from the template as a child dialog of the parent. A style of 0
    // means WS_CHILD | WS_VISIBLE | WS_BORDER. FALSE when the template is missing or a
    // control cannot be made.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The control that had the focus when the view or its frame was last deactivated.
    HWND GetRememberedFocus() const { return m_hWndFocus; }

    UINT m_nIDTemplate;
    CCreateContext* m_pCreateContext = nullptr;
    CHintManager m_hints;
    int m_bDataNotShown = 1;

protected:
    // Remembers the focused child control; FALSE when the focus is not on one.
    BOOL SaveFocusControl();
};

class CStatusBarFormView : public CMyFormView {
    DECLARE_DYNAMIC(CStatusBarFormView)
public:
    explicit CStatusBarFormView(UINT nIDTemplate);
    ~CStatusBarFormView() override;

    // Subclasses that extend it call this first: it creates the status bar when one is
    // wanted and none exists yet, and asks for a relayout.
    void DoDataExchange(CDataExchange* pDX) override;

    // The pane whose string id is nStringId; nothing when there is none.
    void SetPaneText(UINT nStringId, LPCSTR lpszText);
    // The part after the panes (or the whole bar, in simple mode, when there are none).
    void SetMessageText(LPCSTR lpszText);

    // Lays out the pending size: the bar, then the controls. FALSE (the size stays pending)
    // when there is no size or a step could not be done yet.
    virtual BOOL RecalcLayout();
    // Places the bar at the bottom of the rectangle and takes its height off it.
    virtual BOOL LayoutStatusBar(CRect& rect);
    // Places the view's own controls in what is left.
    virtual BOOL LayoutControls(int left, int top, int right, int bottom);

    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Idle update of the view's controls through their update handlers; an edit control
    // that is disabled becomes read-only instead.
    virtual void OnIdleUpdateCmdUI();

    static constexpr int kMaxPanes = 5;
    CStatusBarCtrl m_wndStatusBar;
    int m_bWantStatusBar = 0;
    UINT m_nPaneIds[kMaxPanes] = {0, 0, 0, 0, 0};
    int m_nPanes = 0;
    int m_nPendingWidth = 0;
    int m_nPendingHeight = 0;

protected:
    void CreateStatusBar();
    BOOL MeasurePanes(CDC& dc, int panes);
    int PaneCount() const;
};
