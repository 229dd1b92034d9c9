// The frames of standard controls drawn on their own: push buttons, check boxes, radio
// buttons, scroll arrows and the close box, in the system colours.
#include "platform/drawing/dc.h"
#include "platform/windows/sysmetrics.h"

#include <algorithm>

namespace {

// An inactive control keeps the plain button colour even when checked, because the inactive bit
// cancels the lighter checked face. Callers pass the rectangle that DrawEdge has already shrunk,
// so the fill stays inside the edge.
void FillFace(CDC& dc, const CRect& r, UINT state)
{
    dc.FillSolidRect(&r, GetSysColor((state & DFCS_CHECKED) && !(state & DFCS_INACTIVE) ? COLOR_3DLIGHT
                                                                                         : COLOR_BTNFACE));
}

COLORREF InkOf(UINT state) { return GetSysColor(state & DFCS_INACTIVE ? COLOR_GRAYTEXT : COLOR_BTNTEXT); }

// A small solid triangle pointing in the direction (0 up, 1 down, 2 left, 3 right).
void Arrow(CDC& dc, const CRect& r, int direction, COLORREF ink)
{
    // A quarter of the shorter side, but at least 2 so that a tiny button still shows a triangle.
    // A 16 x 16 rectangle at the origin gives size 4 and centre (8, 8); direction 0 then yields
    // the corners (4, 10), (12, 10) and (8, 5).
    const int size = std::max(2, static_cast<int>(std::min(r.Width(), r.Height())) / 4);
    const CPoint c = r.CenterPoint();
    POINT p[3];
    switch (direction) {
    case 0: p[0] = {c.x - size, c.y + size / 2}; p[1] = {c.x + size, c.y + size / 2}; p[2] = {c.x, c.y - size / 2 - 1}; break;
    case 1: p[0] = {c.x - size, c.y - size / 2}; p[1] = {c.x + size, c.y - size / 2}; p[2] = {c.x, c.y + size / 2 + 1}; break;
    case 2: p[0] = {c.x + size / 2, c.y - size}; p[1] = {c.x + size / 2, c.y + size}; p[2] = {c.x - size / 2 - 1, c.y}; break;
    default: p[0] = {c.x - size / 2, c.y - size}; p[1] = {c.x - size / 2, c.y + size}; p[2] = {c.x + size / 2 + 1, c.y}; break;
    }
    // Brush and pen share the ink, so outline and inside form one solid shape. Both are locals, so
    // the previous objects must be selected back before they are destroyed.
    CBrush brush(ink);
    CPen pen(PS_SOLID, 1, ink);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Polygon(p, 3);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CheckMark(CDC& dc, const CRect& r, COLORREF ink)
{
    CPen pen(PS_SOLID, std::max(1, static_cast<int>(r.Width()) / 6), ink);
    CPen* old = dc.SelectObject(&pen);
    // The points are fractions of the box, so the mark scales with it. A 12 x 12 box at the origin
    // gives (3, 6), (4, 9) and (9, 3), drawn 2 wide.
    dc.MoveTo(r.left + r.Width() / 4, r.top + r.Height() / 2);
    dc.LineTo(r.left + r.Width() * 2 / 5, r.bottom - r.Height() / 4);
    dc.LineTo(r.right - r.Width() / 4, r.top + r.Height() / 4);
    dc.SelectObject(old);
}

} // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !rect)
        return FALSE;
    // Works on a copy, since the DrawEdge calls below shrink their rectangle through BF_ADJUST and
    // the caller's must stay as it was.
    CRect r(*rect);
    const COLORREF ink = InkOf(state);
    switch (type) {
    case DFC_BUTTON:
        // The low five bits choose the kind of button. Push and radio are tested for; every other
        // value ends in the check box branch.
        if ((state & 0x1F) == DFCS_BUTTONPUSH) {
            CRect edge = r;
            if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
                dc->DrawEdge(&edge, (state & DFCS_FLAT) ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            } else {
                dc->DrawEdge(&edge, (state & DFCS_FLAT) ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT | BF_ADJUST);
            }
            FillFace(*dc, edge, state);
            return TRUE;
        }
        if ((state & 0x1F) == DFCS_BUTTONRADIO) {
            CBrush face(GetSysColor(state & (DFCS_INACTIVE | DFCS_PUSHED) ? COLOR_BTNFACE : COLOR_WINDOW));
            CPen outline(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
            CBrush* oldBrush = dc->SelectObject(&face);
            CPen* oldPen = dc->SelectObject(&outline);
            dc->Ellipse(r.left, r.top, r.right, r.bottom);
            if (state & DFCS_CHECKED) {
                // The dot brush lives only in this block, so the face brush is selected again
                // before the block ends. Taking a third off each side leaves a 4 pixel dot in a 12
                // pixel circle.
                CBrush dot(ink);
                dc->SelectObject(&dot);
                CRect inner = r;
                inner.DeflateRect(r.Width() / 3, r.Height() / 3);
                dc->Ellipse(inner.left, inner.top, inner.right, inner.bottom);
                dc->SelectObject(&face);
            }
            dc->SelectObject(oldPen);
            dc->SelectObject(oldBrush);
            return TRUE;
        }
        {
            // Check box.
            CRect box = r;
            dc->DrawEdge(&box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            dc->FillSolidRect(&box, GetSysColor(state & (DFCS_INACTIVE | DFCS_PUSHED) ? COLOR_BTNFACE : COLOR_WINDOW));
            if (state & DFCS_CHECKED)
                CheckMark(*dc, box, ink);
            return TRUE;
        }
    case DFC_SCROLL: {
        CRect edge = r;
        dc->DrawEdge(&edge, (state & DFCS_PUSHED) ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | BF_ADJUST);
        FillFace(*dc, edge, state);
        // The arrow moves down and right by one to look pressed. This comes after the fill, which
        // must still cover the unshifted face.
        if (state & DFCS_PUSHED)
            edge.OffsetRect(1, 1);
        // The low two bits are passed on as the direction code that Arrow expects, 0 to 3.
        Arrow(*dc, edge, static_cast<int>(state & 0x3), ink);
        return TRUE;
    }
    case DFC_CAPTION: {
        CRect edge = r;
        dc->DrawEdge(&edge, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
        FillFace(*dc, edge, state);
        CPen pen(PS_SOLID, 2, ink);
        CPen* old = dc->SelectObject(&pen);
        // The margin keeps the cross clear of the edge: a face 16 wide loses 5 on each side and
        // leaves a cross 6 wide.
        edge.DeflateRect(edge.Width() / 4 + 1, edge.Height() / 4 + 1);
        dc->MoveTo(edge.left, edge.top);
        dc->LineTo(edge.right, edge.bottom);
        dc->MoveTo(edge.right, edge.top);
        dc->LineTo(edge.left, edge.bottom);
        dc->SelectObject(old);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
