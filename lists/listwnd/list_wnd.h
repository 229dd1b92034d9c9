// The program's own owner-drawn list: a child window of the class "LISTWND" with rows of
// equal height, one current row, scrolling by whole rows vertically and by pixels
// horizontally. It knows nothing of what a row holds: a subclass draws the rows and may
// declare rows unselectable or refuse to let the current row move. It tells its parent
// what the user does through WM_NOTIFY (codes below).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/windows/wnd.h"

class CDC;

// The window class name of list windows in dialog templates.
inline constexpr const char* kListWndClassName = "LISTWND";

// Notification codes of list windows (WM_NOTIFY to the parent, after the NMHDR).
constexpr UINT LWN_ITEMACTIVATE = 1;      // NMLISTWNDITEM: a row was activated (double click, Enter)
constexpr UINT LWN_SELCHANGED = 2;        // NMHDR only: the current row changed
constexpr UINT LWN_ITEMRIGHTCLICK = 3;    // NMLISTWNDRCLICK: right click on a row (or the menu key)
constexpr UINT LWN_DRAWCELL = 4;          // NMLISTWNDDRAWCELL: the parent paints a cell
constexpr UINT LWN_EDITCELL = 5;          // NMLISTWNDEDITCELL: edit the current cell
constexpr UINT LWN_RECORDCELLRCLICK = 6;  // right click on a record cell (the record lists)

struct NMLISTWNDITEM {
    NMHDR hdr;
    int nIndex;
    int nFlags; // MK_SHIFT 4, MK_CONTROL 8
};

struct NMLISTWNDRCLICK {
    NMHDR hdr;
    int nIndex; // -1 for none
    int nFlags;
    int x; // client coordinates; -1, -1 from the keyboard
    int y;
};

class CListWnd : public CWnd {
    DECLARE_DYNAMIC(CListWnd)
public:
    CListWnd();
    ~CListWnd() override;

    // Creates the window itself (for owners that do not place it in a dialog template).
    BOOL CreateListWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetItemCount(int count);
    void SetExtent(int contentWidth, int rowHeight);
    void Redraw(BOOL erase);
    void SetCurrent(int index);
    void EnsureCurrentVisible(BOOL centre);
    BOOL GetItemRect(CRect& rect, int index, BOOL allowNone) const;
    void InvalidateItem(int index, BOOL allowNone = FALSE);
    int FindSelectableForward(int from);
    int FindSelectableBackward(int from);
    int FindNearestSelectable(int from);
    void GetItemColours(COLORREF& text, COLORREF& background, BOOL isCurrent, int index);

    // The click handling of the left button: the row clicked, made current, or -1.
    int SelectAt(int x, int y);
    // One scroll step of a bar (SB_ codes); for the thumb the bar's 32-bit track position.
    void OnScroll(BOOL vertical, UINT code, int position);
    void RecalcLayout();

    int GetItemCount() const { return m_nItemCount; }
    int GetLastIndex() const { return m_nLastIndex; }
    int GetCurrent() const { return m_nCurrent; }
    int GetTopIndex() const { return m_nTopIndex; }
    int GetHorzOffset() const { return m_nHorzOffset; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetContentWidth() const { return m_nContentWidth; }
    int GetRowsShown() const { return m_nRowsShown; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetVertMax() const { return m_nVertMax; }
    int GetHorzMax() const { return m_nHorzMax; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    int GetFooterHeight() const { return m_nFooterHeight; }
    int GetRowsTop() const { return m_nRowsTop; }
    int GetRowsBottom() const { return m_nRowsBottom; }
    BOOL IsRedrawPending() const { return m_bRedrawPending; }
    BOOL IsValidIndex(int index) const { return index >= 0 && index <= m_nLastIndex; }
    BOOL IsItemFullyVisible(int index) const;
    BOOL IsItemShown(int index) const;

    // Operations a subclass provides or replaces.
    virtual void OnBeginPaint(CDC* pDC);
    virtual void OnEndPaint(CDC* pDC);
    virtual void DrawItem(CDC* pDC, const CRect& rect, int index, BOOL isCurrent) = 0;
    virtual void DrawFocus(CDC* pDC, const CRect& rect);
    virtual void EraseBelowItems(CDC* pDC, int left, int top, int right, int bottom);
    virtual void OnItemActivate(int flags, int index);
    virtual void OnItemRightClick(int flags, int index, int x, int y);
    virtual void OnSelChanged();
    virtual void ScrollTo(int x, int top);
    virtual void OnItemClicked(int x, int y, int index);
    virtual void OnHorzKey(UINT key);
    virtual void OnEditCurrent();
    virtual BOOL IsItemSelectable(int index);
    virtual BOOL CanChangeSelection(CString& message);

    // Handlers.
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    UINT OnGetDlgCode() override;

protected:
    // Moves the pixels of the rows area (and of the bands, horizontally) unless a redraw is
    // pending.
    void ScrollContent(int dx, int dy);
    // Shows a refusal of CanChangeSelection (nothing for an empty text).
    void ShowRefusal(const CString& message);
    // Asks CanChangeSelection and shows a refusal; TRUE when the move may go ahead.
    BOOL AskChangeSelection();
    // Sends a notification with the given record (whose header this fills in).
    LRESULT SendNotify(NMHDR* hdr, UINT code);
    // The top index that makes the row the last fully visible one.
    int TopForLastVisible(int index) const;

    int m_nItemCount = 0;
    int m_nLastIndex = -1;
    int m_nContentWidth = 0;
    int m_nRowHeight = 0;
    int m_nHorzLineStep = 0;
    int m_nHorzPageStep = 0;
    int m_nRowsShown = 0;
    int m_nVisibleRows = 0;
    BOOL m_bPartialRow = FALSE;
    int m_nTopIndex = 0;
    int m_nHeaderHeight = 0;
    int m_nFooterHeight = 0;
    int m_nRowsTop = 0;
    int m_nRowsBottom = 0;
    int m_nRowsAreaHeight = 0;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    BOOL m_bLayoutBusy = FALSE;
    int m_nHorzOffset = 0;
    int m_nHorzMin = 0;
    int m_nHorzMax = 0;
    int m_nVertMin = 0;
    int m_nVertMax = 0;
    int m_nCurrent = -1;
    BOOL m_bRedrawPending = TRUE;
    BOOL m_bStandardColours = TRUE;
    BOOL m_bAlternateShading = TRUE;
    BOOL m_bPaintBottomUp = FALSE;

private:
    void ZeroLayout();
};

// Records the list window under a dialog control id, so that the "LISTWND" control of that id
// is attached to it when the dialog creates its controls. Registers the window class first.
// FALSE when all 20 places for waiting list windows are taken.
BOOL RegisterListWnd(CListWnd* pListWnd, int nControlId);
// How many registrations are waiting for their window.
int GetPendingListWndCount();
