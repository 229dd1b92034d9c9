// Points, sizes and rectangles in the shape the program's code expects: plain structs
// (POINT, SIZE, RECT) with value classes on top (CPoint, CSize, CRect). Rectangles are
// half-open: right and bottom lie just outside.
#pragma once

#include "platform/base/types.h"

// The value classes below fill these structs with braces by position, so the order of the fields
// counts: x before y here, cx before cy in SIZE, and left, top, right, bottom in RECT.
struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct POINTS {
    SHORT x;
    SHORT y;
};
typedef POINT* LPPOINT;
typedef const POINT* LPCPOINT;
typedef SIZE* LPSIZE;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

// Declared ahead because CPoint names CSize as a result type before CSize is defined.
class CSize;
class CRect;

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int ix, int iy) : POINT{ix, iy} {}
    CPoint(POINT p) : POINT(p) {}
    // Together with CSize(POINT), this lets points and sizes convert to each other implicitly, x
    // with cx and y with cy.
    CPoint(SIZE s) : POINT{s.cx, s.cy} {}
    // A packed LPARAM/DWORD as mouse messages carry it: signed 16-bit x and y.
    explicit CPoint(LPARAM packed)
        : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)}
    {
    }

    void Offset(int dx, int dy) { x += dx, y += dy; }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }
    void SetPoint(int ix, int iy) { x = ix, y = iy; }

    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    // Two points compare by these exact forms; the base forms alone would leave C++20's
    // reversed comparison as good a match.
    bool operator==(const CPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const CPoint& p) const { return !(*this == p); }
    CPoint& operator+=(SIZE s) { return Offset(s), *this; }
    CPoint& operator-=(SIZE s) { return Offset(-s.cx, -s.cy), *this; }
    CPoint& operator+=(POINT p) { return Offset(p), *this; }
    CPoint& operator-=(POINT p) { return Offset(-p.x, -p.y), *this; }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a size, while subtracting a size gives a point again. The
    // body has to wait until CSize is complete, so it follows that class.
    inline CSize operator-(POINT p) const;
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int w, int h) : SIZE{w, h} {}
    CSize(SIZE s) : SIZE(s) {}
    CSize(POINT p) : SIZE{p.x, p.y} {}

    void SetSize(int w, int h) { cx = w, cy = h; }
    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    // The exact forms settle CSize against CSize, for the same reason as in CPoint.
    bool operator==(const CSize& s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(const CSize& s) const { return !(*this == s); }
    CSize& operator+=(SIZE s) { return cx += s.cx, cy += s.cy, *this; }
    CSize& operator-=(SIZE s) { return cx -= s.cx, cy -= s.cy, *this; }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

inline CSize CPoint::operator-(POINT p) const { return CSize(x - p.x, y - p.y); }

// Adds no data to RECT, so copying a CRect into a plain RECT loses nothing. The sides are stored
// as given: nothing orders them until NormalizeRect is called, and a reversed rectangle counts as
// empty.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // A null pointer gives the all-zero rectangle; the free helpers that build a CRect from their
    // argument rely on this.
    CRect(LPCRECT r) : RECT(r ? *r : RECT{0, 0, 0, 0}) {}
    // The size is added to the corner: (10, 20) with size 30 by 5 gives the sides 10, 20, 40, 25.
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // No 1 is added, since right lies outside: sides 0 and 10 span the ten columns 0 to 9. The
    // result is negative when the sides are reversed.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction toward zero: sides 1 and 4 give 2, sides -3 and 0 give
    // -1.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Both conversions hand out the object itself, not a copy, so a function taking LPRECT changes
    // this rectangle in place.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty means no area; null means all four sides are zero.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than empty: 5, 5, 5, 5 is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // For 0, 0, 10, 10 the point (9, 9) is inside and (10, 10) is not, so rectangles that share an
    // edge never both claim a point.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // The cast picks the plain struct assignment. Assigning *r to a CRect would call
    // operator=(const RECT&), which calls CopyRect again without end. Unlike the constructor, this
    // needs a non-null pointer.
    void CopyRect(LPCRECT r) { *static_cast<RECT*>(this) = *r; }
    bool EqualRect(LPCRECT r) const
    {
        return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }

    // Each side moves outward, so the width grows by twice dx: 10 wide inflated by 2 becomes 14.
    // Negative amounts shrink.
    void InflateRect(int dx, int dy) { left -= dx, top -= dy, right += dx, bottom += dy; }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b) { left -= l, top -= t, right += r, bottom += b; }
    void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
    // Nothing stops the sides from crossing: 0 to 10 deflated by 6 becomes 6 to 4, which
    // IsRectEmpty reports as empty.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(LPCRECT r) { DeflateRect(r->left, r->top, r->right, r->bottom); }
    void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // right must be set first, because Width() still reads the old left. Sides 10 and 30 moved to
    // 50 become 50 and 70; with left set first, the width would come out as -20 and right would
    // stay at 30.
    void MoveToX(int x) { right = x + Width(), left = x; }
    void MoveToY(int y) { bottom = y + Height(), top = y; }
    void MoveToXY(int x, int y) { MoveToX(x), MoveToY(y); }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
    // Swaps only the pairs that are reversed: 10, 2, 4, 8 becomes 4, 2, 10, 8.
    void NormalizeRect()
    {
        if (left > right) {
            LONG t = left;
            left = right, right = t;
        }
        if (top > bottom) {
            LONG t = top;
            top = bottom, bottom = t;
        }
    }

    // Both return FALSE and leave an empty (all-zero) rectangle when there is no area.
    BOOL IntersectRect(LPCRECT a, LPCRECT b)
    {
        // The inner edges bound the overlap: 0, 0, 10, 10 with 5, 5, 20, 8 gives 5, 5, 10, 8.
        // Rectangles that merely touch give left equal to right, hence no area. Working in a local
        // lets a or b be this rectangle, as operator&= passes it.
        CRect r(vl_max(a->left, b->left), vl_max(a->top, b->top), vl_min(a->right, b->right),
                vl_min(a->bottom, b->bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    BOOL UnionRect(LPCRECT a, LPCRECT b)
    {
        // Copies, because operator|= passes this rectangle as a, and writing the result would
        // otherwise change an input.
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        // An empty rectangle must not take part in the minimum and maximum: an all-zero one would
        // stretch 5, 5, 9, 9 to the origin.
        if (ra.IsRectEmpty())
            *this = rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            SetRect(vl_min(ra.left, rb.left), vl_min(ra.top, rb.top), vl_max(ra.right, rb.right),
                    vl_max(ra.bottom, rb.bottom));
        return TRUE;
    }

    bool operator==(const RECT& r) const { return EqualRect(&r); }
    bool operator!=(const RECT& r) const { return !EqualRect(&r); }
    CRect& operator=(const RECT& r) { return CopyRect(&r), *this; }
    CRect& operator+=(POINT p) { return OffsetRect(p), *this; }
    CRect& operator-=(POINT p) { return OffsetRect(-p.x, -p.y), *this; }
    CRect& operator+=(SIZE s) { return OffsetRect(s), *this; }
    CRect& operator-=(SIZE s) { return OffsetRect(-s.cx, -s.cy), *this; }
    // The BOOL is dropped here; with no overlap the rectangle simply becomes all zero.
    CRect& operator&=(const RECT& r) { return IntersectRect(this, &r), *this; }
    CRect& operator|=(const RECT& r) { return UnionRect(this, &r), *this; }
    CRect operator+(POINT p) const { CRect r(*this); return r += p; }
    CRect operator-(POINT p) const { CRect r(*this); return r -= p; }
    CRect operator+(SIZE s) const { CRect r(*this); return r += s; }
    CRect operator-(SIZE s) const { CRect r(*this); return r -= s; }
    CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(this, &o); return r; }
    CRect operator|(const RECT& o) const { CRect r; r.UnionRect(this, &o); return r; }
};

// Free helpers in the shape the program's drawing code calls them.
inline BOOL SetRect(LPRECT r, int l, int t, int rr, int b) { return *r = RECT{l, t, rr, b}, TRUE; }
inline BOOL SetRectEmpty(LPRECT r) { return *r = RECT{0, 0, 0, 0}, TRUE; }
inline BOOL CopyRect(LPRECT d, LPCRECT s) { return *d = *s, TRUE; }
// Null counts as the all-zero rectangle, so it is empty here and contains no point in PtInRect.
inline BOOL IsRectEmpty(LPCRECT r) { return CRect(r).IsRectEmpty(); }
inline BOOL PtInRect(LPCRECT r, POINT p) { return CRect(r).PtInRect(p); }
inline BOOL OffsetRect(LPRECT r, int dx, int dy) { return static_cast<CRect*>(r)->OffsetRect(dx, dy), TRUE; }
inline BOOL InflateRect(LPRECT r, int dx, int dy) { return static_cast<CRect*>(r)->InflateRect(dx, dy), TRUE; }
// Only a may be null, standing for all zeros; b is read directly.
inline BOOL EqualRect(LPCRECT a, LPCRECT b) { return CRect(a).EqualRect(b); }
// d is written last and in either outcome, so it may be the same rectangle as a or b.
inline BOOL IntersectRect(LPRECT d, LPCRECT a, LPCRECT b) { CRect r; BOOL ok = r.IntersectRect(a, b); *d = r; return ok; }
inline BOOL UnionRect(LPRECT d, LPCRECT a, LPCRECT b) { CRect r; BOOL ok = r.UnionRect(a, b); *d = r; return ok; }
