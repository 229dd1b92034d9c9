/*
 * Draws a selection rectangle with resize handles and lets the user move or size it with the
 * mouse. One geometry serves everything: the handle mask and handle rectangles decide both what is
 * drawn and what a point hits. A hit becomes a set of moving sides, and TrackHandle applies the
 * mouse offset to those sides in a modal loop of its own, fed by a message filter. The rectangle
 * is held in the window's client coordinates during tracking and may be inverted, so the geometry
 * works on normalized copies. Cancelling puts the starting rectangle back.
 */
#include "platform/windows/rect_tracker.h"

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/cursor.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/rubber_band.h"
#include "platform/windows/wnd.h"

#include <algorithm>
#include <utility>

namespace {

// Which sides a hit moves: left, top, right, bottom.
struct Sides {
    // Describes a hit by the edges that follow the mouse. All four together mean a move, as the
    // size then stays the same, and none means that the hit moves nothing.
    bool left, top, right, bottom;
};

Sides SidesOf(int hit)
{
    switch (hit) {
    case CRectTracker::hitTopLeft: return {true, true, false, false};
    case CRectTracker::hitTopRight: return {false, true, true, false};
    case CRectTracker::hitBottomRight: return {false, false, true, true};
    case CRectTracker::hitBottomLeft: return {true, false, false, true};
    case CRectTracker::hitTop: return {false, true, false, false};
    case CRectTracker::hitRight: return {false, false, true, false};
    case CRectTracker::hitBottom: return {false, false, false, true};
    case CRectTracker::hitLeft: return {true, false, false, false};
    case CRectTracker::hitMiddle: return {true, true, true, true};
    default: return {false, false, false, false};
    }
}

} // namespace

CRectTracker::CRectTracker() = default;

CRectTracker::CRectTracker(const RECT* rect, UINT style) : m_nStyle(style)
{
    if (rect)
        m_rect = *rect;
}

UINT CRectTracker::GetHandleMask() const
{
    if (!(m_nStyle & (resizeInside | resizeOutside)))
        return 0;
    // Bit n stands for hit code n, so the corners must keep codes 0 to 3 and the sides 4 to 7;
    // Draw and HitTest loop over the same eight bits.
    UINT mask = 0x0F; // the corners
    CRect r = m_rect;
    r.NormalizeRect();
    // The side handles only where there is room between the corners.
    const int room = m_nHandleSize * 3;
    if (r.Width() >= room)
        mask |= (1u << hitTop) | (1u << hitBottom);
    if (r.Height() >= room)
        mask |= (1u << hitLeft) | (1u << hitRight);
    return mask;
}

CRect CRectTracker::HandleRect(int hit) const
{
    CRect r = m_rect;
    r.NormalizeRect();
    const int size = m_nHandleSize;
    const bool outside = (m_nStyle & resizeOutside) != 0;
    // Outside handles touch the rectangle from without, inside ones from within.
    const int left = outside ? r.left - size : r.left;
    const int right = outside ? r.right : r.right - size;
    const int top = outside ? r.top - size : r.top;
    const int bottom = outside ? r.bottom : r.bottom - size;
    // Centres the handle, rounding down: for a rectangle from 0 to 100 and a size of 5 the handle
    // starts at 47. An outside left handle would start at -5, an inside one at 0.
    const int midX = r.left + (r.Width() - size) / 2;
    const int midY = r.top + (r.Height() - size) / 2;
    int x = 0, y = 0;
    switch (hit) {
    case hitTopLeft: x = left, y = top; break;
    case hitTopRight: x = right, y = top; break;
    case hitBottomRight: x = right, y = bottom; break;
    case hitBottomLeft: x = left, y = bottom; break;
    case hitTop: x = midX, y = top; break;
    case hitRight: x = right, y = midY; break;
    case hitBottom: x = midX, y = bottom; break;
    case hitLeft: x = left, y = midY; break;
    default: return CRect();
    }
    return CRect(x, y, x + size, y + size);
}

void CRectTracker::GetTrueRect(RECT* trueRect) const
{
    if (!trueRect)
        return;
    CRect r = m_rect;
    r.NormalizeRect();
    int grow = 0;
    // The larger margin counts, not the sum, because border and handles cover the same strip. With
    // a handle size of 5 the border alone grows the rectangle by 4, outside handles by 5.
    if (m_nStyle & hatchedBorder)
        grow = std::max(grow, m_nHandleSize - 1);
    if (m_nStyle & resizeOutside)
        grow = std::max(grow, m_nHandleSize);
    r.InflateRect(grow, grow);
    *trueRect = r;
}

void CRectTracker::Draw(CDC* dc) const
{
    if (!dc)
        return;
    CRect r = m_rect;
    r.NormalizeRect();
    const COLORREF ink = dc->GetTextColor();
    const COLORREF paper = dc->GetBkColor();
    if (m_nStyle & (solidLine | dottedLine)) {
        CPen pen(m_nStyle & dottedLine ? PS_DOT : PS_SOLID, 0, ink);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
        dc->Rectangle(&r);
        // The old brush and pen go back before the local pen is destroyed, so the device context
        // is not left with a deleted object selected.
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    if (m_nStyle & (hatchedBorder | hatchInside)) {
        CBrush hatch;
        hatch.CreateHatchBrush(HS_BDIAGONAL, ink);
        auto fill = [&](const CRect& band) {
            if (band.IsRectEmpty())
                return;
            dc->FillSolidRect(&band, paper);
            dc->FillRect(&band, &hatch);
        };
        if (m_nStyle & hatchInside) {
            fill(r);
        } else {
            // A band as wide as a handle around the rectangle.
            const int w = m_nHandleSize - 1;
            CRect outer = r;
            outer.InflateRect(w, w);
            // The top and bottom bands include the corners and the side bands only fill between
            // them, so no part is hatched twice. For (10,10,50,40) and w = 4, the top band is
            // (6,6,54,10) and the left one (6,10,10,40).
            fill(CRect(outer.left, outer.top, outer.right, r.top));
            fill(CRect(outer.left, r.bottom, outer.right, outer.bottom));
            fill(CRect(outer.left, r.top, r.left, r.bottom));
            fill(CRect(r.right, r.top, outer.right, r.bottom));
        }
    }
    const UINT mask = GetHandleMask();
    for (int hit = 0; hit < 8; ++hit)
        if (mask & (1u << hit)) {
            const CRect handle = HandleRect(hit);
            dc->FillSolidRect(&handle, ink);
        }
}

int CRectTracker::HitTest(CPoint point) const
{
    const UINT mask = GetHandleMask();
    // Handles are tried before the body and the lowest code wins, so a corner goes before a side
    // handle it overlaps. The hatched border and gaps between outside handles count as the middle.
    for (int hit = 0; hit < 8; ++hit)
        if ((mask & (1u << hit)) && HandleRect(hit).PtInRect(point))
            return hit;
    CRect whole;
    GetTrueRect(&whole);
    return whole.PtInRect(point) ? hitMiddle : hitNothing;
}

int CRectTracker::NormalizeHit(int hit) const
{
    if (hit < 0 || hit == hitMiddle)
        return hit;
    // HitTest names handles by where they appear, while the stored rectangle may be inverted. With
    // a negative width, top left has its left and right sides swapped and comes back as
    // hitTopRight.
    Sides s = SidesOf(hit);
    if (m_rect.Width() < 0)
        std::swap(s.left, s.right);
    if (m_rect.Height() < 0)
        std::swap(s.top, s.bottom);
    for (int h = 0; h < 8; ++h) {
        const Sides t = SidesOf(h);
        if (t.left == s.left && t.top == s.top && t.right == s.right && t.bottom == s.bottom)
            return h;
    }
    return hit;
}

BOOL CRectTracker::SetCursor(CWnd* wnd, UINT hitTest) const
{
    if (!wnd || hitTest != HTCLIENT)
        return FALSE;
    CPoint point;
    GetCursorPos(&point);
    wnd->ScreenToClient(&point);
    const int hit = NormalizeHit(HitTest(point));
    if (hit < 0)
        return FALSE;
    LPCSTR shape = IDC_SIZEALL;
    switch (hit) {
    case hitTopLeft:
    case hitBottomRight: shape = IDC_SIZENWSE; break;
    case hitTopRight:
    case hitBottomLeft: shape = IDC_SIZENESW; break;
    case hitTop:
    case hitBottom: shape = IDC_SIZENS; break;
    case hitLeft:
    case hitRight: shape = IDC_SIZEWE; break;
    default: break;
    }
    ::SetCursor(LoadCursor(nullptr, shape));
    return TRUE;
}

void CRectTracker::OnChangedRect(const CRect&) {}

BOOL CRectTracker::Track(CWnd* wnd, CPoint point, BOOL allowInvert, CWnd* clipTo)
{
    const int hit = HitTest(point);
    // Negative hit codes mean that nothing was hit; no tracking starts and the rectangle stays as
    // it was.
    if (hit < 0)
        return FALSE;
    return TrackHandle(hit, wnd, point, clipTo, allowInvert);
}

BOOL CRectTracker::TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert)
{
    // Starts with an empty rectangle at the point and drags its bottom right corner. Without
    // allowInvert the band can therefore grow only to the right and downwards.
    m_rect = CRect(point, point);
    return TrackHandle(hitBottomRight, wnd, point, nullptr, allowInvert);
}

BOOL CRectTracker::TrackHandle(int hit, CWnd* wnd, CPoint start, CWnd* clipTo, BOOL allowInvert)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return FALSE;
    const HWND self = wnd->GetSafeHwnd();
    const CRect original = m_rect;
    const Sides sides = SidesOf(hit);
    // Stays empty when no clipping window is given, which follow takes as no limit. Otherwise it
    // is converted by way of screen coordinates into those of wnd, the system m_rect uses.
    CRect limit;
    if (clipTo && clipTo->GetSafeHwnd()) {
        clipTo->GetClientRect(&limit);
        clipTo->ClientToScreen(&limit);
        wnd->ScreenToClient(&limit);
    }
    CScreenRubberBand frame;
    auto showFrame = [&] {
        CRect r = m_rect;
        r.NormalizeRect();
        wnd->ClientToScreen(&r);
        frame.Show(r);
    };
    auto follow = [&](CPoint p) {
        const int dx = p.x - start.x, dy = p.y - start.y;
        // Each step starts from the original rectangle and the whole distance from the start, so
        // clamping at one step does not shift later ones. Dragging the right side from 20 by 5
        // gives 25 however many moves came between.
        CRect r = original;
        if (sides.left)
            r.left += dx;
        if (sides.right)
            r.right += dx;
        if (sides.top)
            r.top += dy;
        if (sides.bottom)
            r.bottom += dy;
        if (hit == hitMiddle && !limit.IsRectEmpty()) {
            // A moved rectangle stays inside the limit, keeping its size.
            r.OffsetRect(std::max(0, limit.left - r.left), std::max(0, limit.top - r.top));
            // Runs after the left and top correction and so has the last word: a rectangle larger
            // than the limit ends up aligned with its right and bottom edges.
            r.OffsetRect(std::min(0, limit.right - r.right), std::min(0, limit.bottom - r.bottom));
        }
        if (!allowInvert && hit != hitMiddle) {
            // Sides do not cross: a size never falls below the smallest.
            const int minW = std::max<int>(0, m_sizeMin.cx), minH = std::max<int>(0, m_sizeMin.cy);
            if (sides.left)
                r.left = std::min<int>(r.left, r.right - minW);
            if (sides.right)
                r.right = std::max<int>(r.right, r.left + minW);
            if (sides.top)
                r.top = std::min<int>(r.top, r.bottom - minH);
            if (sides.bottom)
                r.bottom = std::max<int>(r.bottom, r.top + minH);
        }
        if (r != m_rect) {
            const CRect old = m_rect;
            // The new rectangle is stored before OnChangedRect runs, so an override finds the new
            // value in m_rect and the previous one in its argument.
            m_rect = r;
            OnChangedRect(old);
            showFrame();
        }
    };
    auto pointOf = [&](const MSG* msg) {
        // The halves are signed: with the mouse captured, a position left of or above the window
        // is negative, and 0xFFFB has to be read as -5.
        CPoint p(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
        if (msg->hwnd != self)
            if (CWnd* from = CWnd::FromHandle(msg->hwnd)) {
                from->ClientToScreen(&p);
                wnd->ScreenToClient(&p);
            }
        return p;
    };

    enum { Tracking, Accepted, Cancelled } state = Tracking;
    VlPushMessageFilter([&](MSG* msg) -> BOOL {
        // Once the drag is decided the filter lets everything through, so messages that arrive
        // before it is removed get their normal handling.
        if (state != Tracking)
            return FALSE;
        switch (msg->message) {
        case WM_MOUSEMOVE: follow(pointOf(msg)); return TRUE;
        case WM_LBUTTONUP:
            // The release position is applied as well, since the button may come up at a point
            // that no mouse move reported.
            follow(pointOf(msg));
            state = Accepted;
            return TRUE;
        case WM_RBUTTONDOWN:
        case WM_CANCELMODE: state = Cancelled; return TRUE;
        case WM_KEYDOWN:
            if (msg->wParam == VK_ESCAPE)
                state = Cancelled;
            // Other keys and further clicks are swallowed so that they trigger no commands while
            // the drag runs; messages not listed, such as timers and paints, go on as usual.
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONUP:
        case WM_KEYUP:
        case WM_CHAR: return TRUE;
        default: return FALSE;
        }
    });
    wnd->SetCapture();
    showFrame();
    while (state == Tracking) {
        // Messages pumped here may destroy the window, so its handle is checked before each wait.
        if (!IsWindow(self)) {
            state = Cancelled;
            break;
        }
        if (!AfxPumpMessage()) {
            // The pump has consumed WM_QUIT, so quitting is posted again for the loop outside.
            PostQuitMessage(0);
            state = Cancelled;
        }
    }
    // The filter refers to local variables of this function and must be gone before it returns. It
    // also has to be on top at this point, since only the last one pushed is removed.
    VlPopMessageFilter();
    frame.Hide();
    if (IsWindow(self) && CWnd::GetCapture() == wnd)
        ReleaseCapture();
    if (state == Cancelled) {
        const CRect old = m_rect;
        m_rect = original;
        // OnChangedRect is told about the way back too, so an override that followed the drag can
        // undo what it showed.
        if (old != original)
            OnChangedRect(old);
        return FALSE;
    }
    if (allowInvert)
        m_rect.NormalizeRect();
    // TRUE only when the rectangle differs from the start, so a plain click without movement
    // counts as no change.
    return m_rect != original;
}
