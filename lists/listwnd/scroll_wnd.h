// A child window showing a drawing larger than itself, scrolled by pixels in both
// directions: with its scroll bars, the keyboard, the mouse wheel, and by dragging the
// drawing with the left button when it does not fit. Subclasses draw in OnDraw, subtracting
// the scroll position themselves (the device context's origin is not moved), and may take
// over left-button drags for their own purposes through the drag hooks.
#pragma once

#include "platform/base/geometry.h"
#include "platform/windows/wnd.h"

class CDC;

// What a drag does: pan the view; 0 is no drag. Subclasses use positive modes of their own.
constexpr int SCROLLWND_DRAG_PAN = -1;
constexpr int SCROLLWND_DRAG_NONE = 0;
// The cursors of panning: while dragging, and over a drawing that can be dragged.
constexpr WORD IDC_SCROLLWND_DRAGGING = 1200;
constexpr WORD IDC_SCROLLWND_DRAGGABLE = 1201;

class CScrollWnd : public CWnd {
    DECLARE_DYNAMIC(CScrollWnd)
public:
    CScrollWnd();
    ~CScrollWnd() override;

    // A page of 0 is a tenth of the total on that axis, a line of 0 a tenth of the page.
    void SetScrollSizes(int totalWidth, int totalHeight, SIZE page, SIZE line);
    CPoint GetScrollPosition() const;
    void ScrollToPosition(int x, int y);
    void ScrollToDevicePosition(int x, int y);
    // Low byte: the horizontal SB_ code, high byte: the vertical one; 0xFF for none.
    BOOL OnScroll(UINT codes, UINT position, BOOL doScroll);
    BOOL OnScrollBy(CSize delta, BOOL doScroll);
    void BeginDrag(UINT flags, int x, int y, int mode, const RECT& clipRect);

    CSize GetTotalSize() const { return CSize(m_nTotalWidth, m_nTotalHeight); }
    CSize GetPageSize() const { return CSize(m_nPageX, m_nPageY); }
    CSize GetLineSize() const { return CSize(m_nLineX, m_nLineY); }
    BOOL IsDragging() const { return m_bDragging; }
    int GetDragMode() const { return m_nDragMode; }

    virtual void OnPrepareDC(CDC* pDC);
    virtual void OnDraw(CDC* pDC) = 0;
    virtual UINT GetCursorId(int x, int y, UINT flags);
    virtual BOOL CanDragScroll(int x, int y, UINT flags);
    virtual void OnBeginDrag(UINT flags, int x, int y);
    virtual void OnDragMove(UINT flags, int x, int y, int lastX, int lastY);
    virtual void OnEndDrag(UINT flags, int x, int y);
    virtual void OnCancelDrag();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    UINT OnGetDlgCode() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void UpdateBars();
    void ScrollContent(int dx, int dy);
    // The furthest a bar scrolls; 0 for a bar not shown.
    int ScrollLimit(int bar) const;
    BOOL HasUsableBar(int bar) const;
    void UpdateCursor();
    void EndDrag();

    int m_nTotalWidth = 0;
    int m_nTotalHeight = 0;
    int m_nPageX = 0;
    int m_nPageY = 0;
    int m_nLineX = 0;
    int m_nLineY = 0;
    BOOL m_bLayoutBusy = FALSE;
    BOOL m_bDragging = FALSE;
    CPoint m_ptDragStart{0, 0};
    CPoint m_ptLast{0, 0};
    int m_nDragMode = SCROLLWND_DRAG_NONE;
};
