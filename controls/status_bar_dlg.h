// A resizable dialog with a status bar along its bottom edge. The picture browsing dialogs
// derive from it: they lay their own children out in the area the bar leaves free, and
// show what they are looking at in the bar's first pane. The dialog cannot be made smaller
// than two thirds of the desktop's work area (or its own first size, when that is larger).
#pragma once

#include "platform/docview/docview.h"
#include "ui/windows/my_dialog.h"

#include <memory>
#include <vector>

class CStatusBarDlg : public CMyDialog {
    DECLARE_DYNAMIC(CStatusBarDlg)
public:
    // The ids name the panes; pane 0 stretches. None (count 0 or less) still gives an
    // empty bar.
    CStatusBarDlg(UINT templateId, CWnd* parent, const UINT* indicators, int count);
    ~CStatusBarDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Lays the derived dialog's own children out in GetFreeArea(); the base does nothing.
    virtual void LayoutChildren();
    // Runs the command-update handlers of the dialog's controls (the Select button of the
    // picture dialog follows its command this way).
    virtual void UpdateControlStates(CWnd* target, BOOL disableIfNoHandler);

    // The text of pane 0, shown at once.
    void SetStatusText(const char* text);
    CString GetStatusText() const;
    CStatusBar* GetStatusBar() const { return m_statusBar.get(); }
    // The client rectangle less the status bar.
    const CRect& GetFreeArea() const { return m_freeArea; }
    BOOL IsInitialised() const { return m_bInitialised; }

    // The smallest window: per axis the larger of two thirds of the work area and the
    // window's size when it was initialised.
    static CSize MinimumTrackSize(CSize workArea, CSize initialSize);

protected:
    // Puts the bar at the bottom, works out the free area and lays the children out.
    void RepositionBars();

    std::vector<UINT> m_indicators;
    std::unique_ptr<CStatusBar> m_statusBar;
    BOOL m_bInitialised = FALSE;
    BOOL m_bRepositioning = FALSE;
    BOOL m_bResizing = FALSE;
    CRect m_freeArea{0, 0, 0, 0};
};
