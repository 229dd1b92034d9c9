// The rectangle tracker. The tracking loops take the mouse and put a procedure in front of
// the window's own, which keeps the mouse moves, the release of the left button and the
// keys that cancel for the loop; the loop pumps messages until the button is released.
// Posted mouse messages reach the loop the same way as the user's, so tests drive it
// headless.
#include "platform/windows/rect_tracker.h"

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/messages.h"
#include "platform/windows/rubber_band.h"
#include "platform/windows/wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

// What the procedure in front of the tracked window passes to the loop.
struct TrackState {
    WNDPROC previous = nullptr;
    CPoint last;
    bool moved = false;
    bool done = false;
    bool cancelled = false;
};

TrackState* g_track = nullptr;

LRESULT TrackWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TrackState* state = g_track;
    if (!state)
        return 0;
    switch (message) {
    case WM_MOUSEMOVE:
        state->last = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        state->moved = true;
        return 0;
    case WM_LBUTTONUP:
        state->last = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        state->done = true;
        return 0;
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE:
        state->cancelled = true;
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            state->cancelled = true;
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
        return 0;
    default:
        break;
    }
    return state->previous ? CallWindowProc(state->previous, hWnd, message, wParam, lParam) : 0;
}

CRect Normalised(const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    return r;
}

} // namespace

CRectTracker::CRectTracker() = default;

CRectTracker::CRectTracker(LPCRECT rect, UINT style) : m_rect(*rect), m_nStyle(style) { }

UINT CRectTracker::GetCursorIdForHit(int hit)
{
    switch (hit) {
    case hitTopLeft:
    case hitBottomRight:
        return kCursorSizeNWSE;
    case hitTopRight:
    case hitBottomLeft:
        return kCursorSizeNESW;
    case hitTop:
    case hitBottom:
        return kCursorSizeNS;
    case hitLeft:
    case hitRight:
        return kCursorSizeWE;
    case hitMiddle:
        return kCursorMove;
    default:
        return 0;
    }
}

CRect CRectTracker::GetHandleRect(int hit) const
{
    const CRect r = Normalised(m_rect);
    const int h = m_nHandleSize;
    // Inside handles sit within the rectangle, outside ones just beyond it.
    const int in = (m_nStyle & resizeOutside) ? -h : 0;
    const int left = r.left + in, top = r.top + in, right = r.right - h - in, bottom = r.bottom - h - in;
    const int midX = r.left + (r.Width() - h) / 2, midY = r.top + (r.Height() - h) / 2;
    int x = 0, y = 0;
    switch (hit) {
    case hitTopLeft: x = left; y = top; break;
    case hitTopRight: x = right; y = top; break;
    case hitBottomRight: x = right; y = bottom; break;
    case hitBottomLeft: x = left; y = bottom; break;
    case hitTop: x = midX; y = top; break;
    case hitRight: x = right; y = midY; break;
    case hitBottom: x = midX; y = bottom; break;
    case hitLeft: x = left; y = midY; break;
    default: return CRect();
    }
    return CRect(x, y, x + h, y + h);
}

void CRectTracker::GetTrueRect(LPRECT rect) const
{
    CRect r = Normalised(m_rect);
    if (m_nStyle & (resizeOutside | hatchedBorder))
        r.InflateRect(m_nHandleSize, m_nHandleSize);
    *rect = r;
}

int CRectTracker::HitTest(CPoint point) const
{
    if (m_nStyle & (resizeInside | resizeOutside)) {
        // Corners before edges, as they overlap on small rectangles.
        for (int hit = hitTopLeft; hit <= hitLeft; ++hit)
            if (GetHandleRect(hit).PtInRect(point))
                return hit;
    }
    CRect whole;
    GetTrueRect(&whole);
    return whole.PtInRect(point) ? hitMiddle : hitNothing;
}

void CRectTracker::Draw(CDC* dc) const
{
    if (!dc)
        return;
    const CRect r = Normalised(m_rect);
    if (m_nStyle & hatchedBorder) {
        CRect outer = r;
        outer.InflateRect(m_nHandleSize, m_nHandleSize);
        CBrush hatch;
        hatch.CreateHatchBrush(HS_BDIAGONAL, m_hatchColour);
        const CRect bands[] = {CRect(outer.left, outer.top, outer.right, r.top),
                               CRect(outer.left, r.bottom, outer.right, outer.bottom),
                               CRect(outer.left, r.top, r.left, r.bottom), CRect(r.right, r.top, outer.right, r.bottom)};
        const COLORREF oldBk = dc->SetBkColor(0x00FFFFFF);
        const int oldMode = dc->SetBkMode(OPAQUE);
        for (const CRect& band : bands) {
            dc->FillSolidRect(&band, 0x00FFFFFF);
            dc->FillRect(&band, &hatch);
        }
        dc->SetBkMode(oldMode);
        dc->SetBkColor(oldBk);
    }
    if (m_nStyle & (solidLine | dottedLine)) {
        CPen pen;
        pen.CreatePen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 0, m_outlineColour);
        CPen* oldPen = dc->SelectObject(&pen);
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(r.left, r.top, r.right, r.bottom);
        if (oldBrush)
            dc->SelectObject(static_cast<CBrush*>(oldBrush));
        if (oldPen)
            dc->SelectObject(oldPen);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        for (int hit = hitTopLeft; hit <= hitLeft; ++hit) {
            CRect handle = GetHandleRect(hit);
            dc->FillSolidRect(&handle, m_handleColour);
            handle.DeflateRect(1, 1);
            if (!handle.IsRectEmpty())
                dc->FillSolidRect(&handle, m_handleInnerColour);
        }
    }
}

void CRectTracker::Adjust(int hit, CPoint delta, const CRect& start, BOOL allowInvert)
{
    CRect r = start;
    const bool left = hit == hitTopLeft || hit == hitBottomLeft || hit == hitLeft;
    const bool right = hit == hitTopRight || hit == hitBottomRight || hit == hitRight;
    const bool top = hit == hitTopLeft || hit == hitTopRight || hit == hitTop;
    const bool bottom = hit == hitBottomLeft || hit == hitBottomRight || hit == hitBottom;
    if (hit == hitMiddle) {
        r.OffsetRect(delta);
        m_rect = r;
        return;
    }
    if (left)
        r.left += delta.x;
    if (right)
        r.right += delta.x;
    if (top)
        r.top += delta.y;
    if (bottom)
        r.bottom += delta.y;
    if (!allowInvert) {
        // The edge being pulled stops at the minimum size from the opposite one.
        if (left)
            r.left = std::min(r.left, r.right - int(m_sizeMin.cx));
        if (right)
            r.right = std::max(r.right, r.left + int(m_sizeMin.cx));
        if (top)
            r.top = std::min(r.top, r.bottom - int(m_sizeMin.cy));
        if (bottom)
            r.bottom = std::max(r.bottom, r.top + int(m_sizeMin.cy));
    }
    m_rect = r;
}

BOOL CRectTracker::TrackLoop(CWnd* wnd, CPoint point, int hit, BOOL allowInvert)
{
    if (!wnd || !wnd->GetSafeHwnd() || g_track)
        return FALSE;
    const HWND hwnd = wnd->GetSafeHwnd();
    const CRect start = m_rect;
    TrackState state;
    state.last = point;
    g_track = &state;
    state.previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TrackWndProc)));
    wnd->SetCapture();
    CScreenRubberBand band;
    CPoint shown = point;
    MSG msg;
    while (!state.done && !state.cancelled) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // The program is ending: leave the quit for the main loop.
            PostQuitMessage(int(msg.wParam));
            state.cancelled = true;
            break;
        }
        DispatchMessage(&msg);
        if (!IsWindow(hwnd)) {
            state.cancelled = true;
            break;
        }
        if (state.last != shown) {
            shown = state.last;
            Adjust(hit, CPoint(shown.x - point.x, shown.y - point.y), start, allowInvert);
            CRect screen = Normalised(m_rect);
            wnd->ClientToScreen(&screen);
            band.Show(screen);
        }
    }
    if (state.done && state.last != shown)
        Adjust(hit, CPoint(state.last.x - point.x, state.last.y - point.y), start, allowInvert);
    band.Hide();
    if (IsWindow(hwnd)) {
        SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(state.previous));
        if (CWnd::GetCapture() == wnd)
            ReleaseCapture();
    }
    g_track = nullptr;
    if (state.cancelled || !state.moved) {
        m_rect = start;
        return FALSE;
    }
    return m_rect != start;
}

BOOL CRectTracker::Track(CWnd* wnd, CPoint point, BOOL allowInvert, CWnd*)
{
    const int hit = HitTest(point);
    if (hit == hitNothing)
        return FALSE;
    return TrackLoop(wnd, point, hit, allowInvert);
}

BOOL CRectTracker::TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert)
{
    m_rect = CRect(point, point);
    if (!TrackLoop(wnd, point, hitBottomRight, TRUE)) {
        m_rect = CRect(point, point);
        return FALSE;
    }
    if (!allowInvert)
        m_rect.NormalizeRect();
    return !Normalised(m_rect).IsRectEmpty();
}
