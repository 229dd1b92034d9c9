/*
 * Scrolls a content area larger than its window by pixels, through scroll bars, keys, the wheel
 * and dragging with the left button. The bars themselves hold the current position, and the code
 * reads it back from them instead of keeping a copy. Bar messages and keys are turned into step
 * codes in OnScroll, which joins the wheel in OnScrollBy; dragging goes through ScrollToPosition.
 * Both paths shift the pixels with ScrollContent. UpdateBars refits ranges and positions whenever
 * the content size or the window size changes, so SetScrollSizes has to supply the sizes first.
 */
#include "lists/listwnd/scroll_wnd.h"

#include "core/desktop/shared_drawing.h"
#include "platform/drawing/dc.h"
#include "platform/resources/resources.h"
#include "platform/windows/cursor.h"
#include "platform/windows/sysmetrics.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CScrollWnd, CWnd)

namespace {

// A wheel setting of this many lines scrolls by pages.
constexpr UINT kWheelPageScroll = UINT_MAX;

// Turns a bar code into a target position that may lie outside the range; OnScrollBy clamps it
// later. That is why SB_BOTTOM can be plain INT_MAX. Codes not listed, such as SB_ENDSCROLL, give
// back the old position and so cause no movement.
int StepFor(UINT code, int position, int line, int page, int track, bool& known)
{
    known = true;
    switch (code) {
    case SB_LINEUP: return position - line;
    case SB_LINEDOWN: return position + line;
    case SB_PAGEUP: return position - page;
    case SB_PAGEDOWN: return position + page;
    case SB_THUMBTRACK: return track;
    case SB_TOP: return 0;
    case SB_BOTTOM: return INT_MAX;
    default: known = false; return position;
    }
}

HCURSOR CursorFor(UINT id)
{
    if (id == 0)
        return LoadCursor(nullptr, IDC_ARROW);
    // The program's own cursors when its resources carry them, else the nearest standard
    // shapes.
    if (HCURSOR own = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id)))
        return own;
    if (id == IDC_SCROLLWND_DRAGGING)
        return LoadCursor(nullptr, IDC_SIZEALL);
    if (id == IDC_SCROLLWND_DRAGGABLE)
        return LoadCursor(nullptr, IDC_HAND);
    return LoadCursor(nullptr, IDC_ARROW);
}

} // namespace

CScrollWnd::CScrollWnd() = default;
CScrollWnd::~CScrollWnd() = default;

BOOL CScrollWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Swaps the thin border for a sunken client edge, so the window does not carry both.
    if (cs.style & WS_BORDER) {
        cs.style &= ~static_cast<LONG>(WS_BORDER);
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return CWnd::PreCreateWindow(cs);
}

void CScrollWnd::SetScrollSizes(int totalWidth, int totalHeight, SIZE page, SIZE line)
{
    m_nTotalWidth = std::max(totalWidth, 0);
    m_nTotalHeight = std::max(totalHeight, 0);
    // A zero page or line size asks for a default: a tenth of the content for a page, a tenth of
    // the page for a line. A height of 1000 gives pages of 100 and lines of 10.
    m_nPageX = page.cx != 0 ? page.cx : m_nTotalWidth / 10;
    m_nPageY = page.cy != 0 ? page.cy : m_nTotalHeight / 10;
    m_nLineX = line.cx != 0 ? line.cx : m_nPageX / 10;
    m_nLineY = line.cy != 0 ? line.cy : m_nPageY / 10;
    // Before the window exists the sizes are only stored; the first WM_SIZE then fits the bars.
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

CPoint CScrollWnd::GetScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

int CScrollWnd::ScrollLimit(int bar) const
{
    // Without the bar's style the limit is 0, so the clamping callers hold that axis at position
    // 0.
    if (!(GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)))
        return 0;
    return std::max(GetScrollLimit(bar), 0);
}

BOOL CScrollWnd::HasUsableBar(int bar) const
{
    return (GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

void CScrollWnd::ScrollToPosition(int x, int y)
{
    ScrollToDevicePosition(std::clamp(x, 0, ScrollLimit(SB_HORZ)), std::clamp(y, 0, ScrollLimit(SB_VERT)));
}

void CScrollWnd::ScrollToDevicePosition(int x, int y)
{
    // The content moves by what the bars accepted, not by what was asked, since Windows may limit
    // a position to the range. Going from 50 to 80 vertically gives dy = -30: the pixels move up.
    const CPoint old = GetScrollPosition();
    SetScrollPos(SB_HORZ, x, TRUE);
    SetScrollPos(SB_VERT, y, TRUE);
    const CPoint now = GetScrollPosition();
    ScrollContent(old.x - now.x, old.y - now.y);
}

void CScrollWnd::ScrollContent(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    CRect client;
    GetClientRect(&client);
    // Pixels can be reused only if part of the old picture stays in view. With a client height of
    // 100, a shift of 30 scrolls and leaves a strip to repaint, while a shift of 100 repaints
    // everything.
    if (std::abs(dx) < client.Width() && std::abs(dy) < client.Height())
        ScrollWindow(dx, dy);
    else
        Invalidate(TRUE);
}

void CScrollWnd::UpdateBars()
{
    // The nested WM_SIZE calls return here, leaving the outer call to finish with its own figures.
    // The Busy destructor clears the flag on each way out, including the early return below.
    if (m_bLayoutBusy || !m_hWnd)
        return;
    m_bLayoutBusy = TRUE;
    // Showing or hiding a bar resizes the client area and brings WM_SIZE back here.
    struct Busy {
        BOOL& flag;
        ~Busy() { flag = FALSE; }
    } busy{m_bLayoutBusy};

    const CSize bars = GetScrollBarSizes(this);
    const CSize trueClient = GetTrueClientSize(this);
    CRect client;
    GetClientRect(&client);
    // A window with no room beyond the bars themselves gets none, and its positions are left as
    // they are.
    if (!(trueClient.cx > bars.cx && trueClient.cy > bars.cy)) {
        if (!client.IsRectEmpty())
            ShowScrollBar(SB_BOTH, FALSE);
        return;
    }
    // A range is how far the content sticks out of the client area measured without bars; zero or
    // less means it fits. Each bar takes room from the other axis, so showing one widens the
    // other's range.
    int rangeX = m_nTotalWidth - trueClient.cx;
    int rangeY = m_nTotalHeight - trueClient.cy;
    CPoint move = GetScrollPosition();
    bool needH = rangeX > 0;
    if (needH)
        rangeY += bars.cy;
    else
        move.x = 0;
    const bool needV = rangeY > 0;
    if (needV)
        rangeX += bars.cx;
    else
        move.y = 0;
    // The vertical bar may have just made the width too small. With a client of 200 x 100, bars of
    // 17 and content of 190 x 150, rangeX starts at -10 and rangeY at 50; the vertical bar lifts
    // rangeX to 7, so the horizontal bar is needed too and rangeY becomes 67.
    if (needV && !needH && rangeX > 0) {
        needH = true;
        rangeY += bars.cy;
    }
    if (rangeX > 0)
        move.x = std::min<int>(move.x, rangeX);
    if (rangeY > 0)
        move.y = std::min<int>(move.y, rangeY);
    const CSize size(trueClient.cx - (needV ? bars.cx : 0), trueClient.cy - (needH ? bars.cy : 0));

    // The bars first, so that the new positions fall inside their ranges; the content then
    // moves by what the positions moved.
    const CPoint old = GetScrollPosition();
    auto fit = [&](int bar, bool needed, int total, int page, int range) {
        if (needed) {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_PAGE | SIF_RANGE;
            si.nMin = 0;
            // With a page set, Windows stops the thumb at nMax - nPage + 1. For a total of 190 and
            // a page of 183 that is 189 - 183 + 1 = 7, the same as the range used in the fallback.
            si.nMax = total - 1;
            si.nPage = static_cast<UINT>(std::max(page, 0));
            if (!SetScrollInfo(bar, &si, TRUE))
                SetScrollRange(bar, 0, range, TRUE);
        }
        ShowScrollBar(static_cast<UINT>(bar), needed);
    };
    fit(SB_HORZ, needH, m_nTotalWidth, size.cx, rangeX);
    fit(SB_VERT, needV, m_nTotalHeight, size.cy, rangeY);
    SetScrollPos(SB_HORZ, move.x, TRUE);
    SetScrollPos(SB_VERT, move.y, TRUE);
    const CPoint now = GetScrollPosition();
    ScrollContent(old.x - now.x, old.y - now.y);
}

BOOL CScrollWnd::OnScroll(UINT codes, UINT position, BOOL doScroll)
{
    // Carries one code per axis: horizontal in the low byte, vertical in the next, with 0xFF for
    // an axis that stays put.
    const CPoint old = GetScrollPosition();
    const UINT horzCode = codes & 0xFF;
    const UINT vertCode = (codes >> 8) & 0xFF;
    auto track = [&](int bar) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        // The position in a scroll message has only 16 bits, so the thumb's full 32-bit position
        // is fetched from the bar; the message value serves only if that fails.
        si.fMask = SIF_TRACKPOS;
        return GetScrollInfo(bar, &si, SIF_TRACKPOS) ? si.nTrackPos : static_cast<int>(position);
    };
    long long x = old.x, y = old.y;
    bool known = false;
    if (horzCode != 0xFF)
        x = StepFor(horzCode, old.x, m_nLineX, m_nPageX, horzCode == SB_THUMBTRACK ? track(SB_HORZ) : 0, known);
    if (vertCode != 0xFF)
        y = StepFor(vertCode, old.y, m_nLineY, m_nPageY, vertCode == SB_THUMBTRACK ? track(SB_VERT) : 0, known);
    // The 64-bit difference is cut to half the int range before narrowing. SB_BOTTOM from position
    // 100 becomes a delta of about a thousand million, which still reaches the end once OnScrollBy
    // clamps it.
    const CSize delta(static_cast<int>(std::clamp<long long>(x - old.x, INT_MIN / 2, INT_MAX / 2)),
                      static_cast<int>(std::clamp<long long>(y - old.y, INT_MIN / 2, INT_MAX / 2)));
    const BOOL moved = OnScrollBy(delta, doScroll);
    if (moved && doScroll)
        UpdateWindow();
    return moved;
}

BOOL CScrollWnd::OnScrollBy(CSize delta, BOOL doScroll)
{
    // An axis without a bar ignores its part of the delta. The result tells whether the position
    // changes, so with doScroll FALSE this only tests whether there is room left to scroll.
    if (!HasUsableBar(SB_VERT))
        delta.cy = 0;
    if (!HasUsableBar(SB_HORZ))
        delta.cx = 0;
    const CPoint old = GetScrollPosition();
    const int x = static_cast<int>(std::clamp<long long>(static_cast<long long>(old.x) + delta.cx, 0, ScrollLimit(SB_HORZ)));
    const int y = static_cast<int>(std::clamp<long long>(static_cast<long long>(old.y) + delta.cy, 0, ScrollLimit(SB_VERT)));
    if (x == old.x && y == old.y)
        return FALSE;
    if (!doScroll)
        return TRUE;
    // ScrollWindow and Invalidate only mark areas for painting. The callers run UpdateWindow after
    // this returns, when the bars already hold the new positions.
    ScrollContent(old.x - x, old.y - y);
    if (x != old.x)
        SetScrollPos(SB_HORZ, x, TRUE);
    if (y != old.y)
        SetScrollPos(SB_VERT, y, TRUE);
    return TRUE;
}

void CScrollWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos, TRUE);
}

void CScrollWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos, TRUE);
}

void CScrollWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    UpdateBars();
}

// One unit is one pixel, with y growing downwards. The origin is not shifted by the scroll
// position, so drawing code has to allow for it.
void CScrollWnd::OnPrepareDC(CDC* pDC) { pDC->SetMapMode(MM_TEXT); }

void CScrollWnd::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

// Makes a dialog hand the arrow keys to this window instead of using them to move the focus.
UINT CScrollWnd::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CScrollWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Shift turns the paging, Home and End keys to the horizontal axis; the arrow keys have their
    // own axis and ignore it.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    UINT codes = 0;
    switch (nChar) {
    case VK_PRIOR: codes = shift ? MAKEWORD(SB_PAGEUP, 0xFF) : MAKEWORD(0xFF, SB_PAGEUP); break;
    case VK_NEXT: codes = shift ? MAKEWORD(SB_PAGEDOWN, 0xFF) : MAKEWORD(0xFF, SB_PAGEDOWN); break;
    case VK_HOME: codes = shift ? MAKEWORD(SB_TOP, 0xFF) : MAKEWORD(0xFF, SB_TOP); break;
    case VK_END: codes = shift ? MAKEWORD(SB_BOTTOM, 0xFF) : MAKEWORD(0xFF, SB_BOTTOM); break;
    case VK_LEFT: codes = MAKEWORD(SB_LINEUP, 0xFF); break;
    case VK_RIGHT: codes = MAKEWORD(SB_LINEDOWN, 0xFF); break;
    case VK_UP: codes = MAKEWORD(0xFF, SB_LINEUP); break;
    case VK_DOWN: codes = MAKEWORD(0xFF, SB_LINEDOWN); break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    OnScroll(codes, 0, TRUE);
}

BOOL CScrollWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    const bool vertical = HasUsableBar(SB_VERT);
    if (!vertical && !HasUsableBar(SB_HORZ))
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    // Three lines stand in if the system setting cannot be read.
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int page = vertical ? m_nPageY : m_nPageX;
    const int line = vertical ? m_nLineY : m_nLineX;
    int move = 0;
    if (lines == kWheelPageScroll) {
        // A positive zDelta means the wheel turned away from the user, which scrolls towards the
        // start, hence the negative move.
        move = zDelta > 0 ? -page : page;
    } else {
        // One notch moves as many lines as the setting says, in either direction, and no
        // turn moves more than a page.
        const int steps = MulDiv(-zDelta, static_cast<int>(lines), WHEEL_DELTA);
        // With 3 lines a notch and lines of 10, zDelta = -120 gives 3 steps and a move of 30, or
        // 20 if the page is only 20. MulDiv rounds, so a quarter notch of 30 still counts as one
        // line.
        move = std::clamp(steps * line, -page, page);
    }
    const BOOL moved = OnScrollBy(vertical ? CSize(0, move) : CSize(move, 0), TRUE);
    if (moved)
        UpdateWindow();
    // Counts as handled even at the end of the range, so the turn is not passed on.
    return TRUE;
}

// ---------------------------------------------------------------- dragging

BOOL CScrollWnd::CanDragScroll(int, int, UINT)
{
    // Overflow in either direction is enough; the point and flags are not considered here.
    CRect client;
    GetClientRect(&client);
    return client.Width() < m_nTotalWidth || client.Height() < m_nTotalHeight;
}

UINT CScrollWnd::GetCursorId(int x, int y, UINT flags)
{
    return CanDragScroll(x, y, flags) ? IDC_SCROLLWND_DRAGGABLE : 0;
}

void CScrollWnd::OnBeginDrag(UINT, int, int) {}
void CScrollWnd::OnEndDrag(UINT, int, int) {}
void CScrollWnd::OnCancelDrag() {}

void CScrollWnd::OnDragMove(UINT, int x, int y, int lastX, int lastY)
{
    if (m_nDragMode != SCROLLWND_DRAG_PAN)
        return;
    CRect client;
    GetClientRect(&client);
    const CPoint pos = GetScrollPosition();
    // The content follows the mouse: at position 50, moving from y = 80 to y = 70 scrolls to 60.
    // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
    const int nx = std::clamp(pos.x + lastX - x, 0, std::max(m_nTotalWidth - client.Width(), 0));
    const int ny = std::clamp(pos.y + lastY - y, 0, std::max(m_nTotalHeight - client.Height(), 0));
    ScrollToPosition(nx, ny);
    UpdateWindow();
}

void CScrollWnd::BeginDrag(UINT flags, int x, int y, int mode, const RECT& clipRect)
{
    if (mode == SCROLLWND_DRAG_NONE)
        return;
    // Capture keeps the mouse messages coming if the pointer leaves the window. The drag state is
    // set before UpdateCursor, which reads it to choose the dragging shape.
    SetCapture();
    m_bDragging = TRUE;
    m_ptDragStart = CPoint(x, y);
    m_ptLast = CPoint(x, y);
    m_nDragMode = mode;
    UpdateCursor();
    CRect clip(clipRect);
    // ClipCursor works in screen coordinates. An empty rectangle leaves the pointer free.
    if (!clip.IsRectEmpty()) {
        ClientToScreen(&clip);
        ClipCursor(&clip);
    }
    OnBeginDrag(flags, x, y);
}

void CScrollWnd::EndDrag()
{
    // Clearing the flag first lets UpdateCursor choose the hovering shape again. Capture is
    // released only if this window still holds it.
    m_bDragging = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    ClipCursor(nullptr);
    UpdateCursor();
}

void CScrollWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // Takes the focus so that the scrolling keys work after a click.
    SetFocus();
    if (CanDragScroll(point.x, point.y, nFlags)) {
        CRect client;
        GetClientRect(&client);
        BeginDrag(nFlags, point.x, point.y, SCROLLWND_DRAG_PAN, client);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CScrollWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // The move is relative to the previous point, so m_ptLast may be updated only after OnDragMove
    // has used it.
    OnDragMove(nFlags, point.x, point.y, m_ptLast.x, m_ptLast.y);
    m_ptLast = point;
}

void CScrollWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // Capture and clipping are already undone when OnEndDrag runs.
    EndDrag();
    OnEndDrag(nFlags, point.x, point.y);
}

LRESULT CScrollWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows sends this when a modal window or the like interrupts the mouse; such a drag
    // finishes with OnCancelDrag in place of OnEndDrag.
    if (message == WM_CANCELMODE) {
        if (m_bDragging) {
            EndDrag();
            OnCancelDrag();
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CScrollWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Borders and scroll bars keep their standard cursors. TRUE for the client area stops further
    // processing from replacing the cursor just set.
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    UpdateCursor();
    return TRUE;
}

void CScrollWnd::UpdateCursor()
{
    if (!m_hWnd)
        return;
    // BeginDrag and EndDrag call this directly because WM_SETCURSOR does not arrive while the
    // mouse is captured. Outside a drag, GetCursorId decides from the pointer's present place, and
    // 0 means the arrow.
    UINT id = IDC_SCROLLWND_DRAGGING;
    if (!m_bDragging) {
        CPoint point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        id = GetCursorId(point.x, point.y, static_cast<UINT>(GetMouseKeyFlags()));
    }
    SetCursor(CursorFor(id));
}
