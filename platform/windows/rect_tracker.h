// The rectangle tracker: the mark of a selected rectangle in a window (a border, solid,
// dotted or hatched, and eight sizing handles inside or outside it), the hit test of that
// mark, and the mouse tracking that moves or sizes the rectangle or drags out a new one (a
// rubber band). While the mouse is tracked a frame follows it over the screen; the window
// itself is not drawn into, so it repaints the result as it likes afterwards.
//
// The tracking loop takes the mouse from every message on its way (the window's own and
// those posted for it), so it works the same with a desktop and with posted messages; it
// ends with the left button released (accepted), or Escape, the right button or a lost
// capture (cancelled).
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CDC;
class CWnd;

class CRectTracker {
public:
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(const RECT* rect, UINT style);
    virtual ~CRectTracker() = default;

    // The border in the device context's text colour on its background colour (hatching),
    // the handles in the text colour.
    void Draw(CDC* dc) const;
    // The rectangle with everything Draw paints: the border and handles outside it.
    void GetTrueRect(RECT* trueRect) const;
    // What lies under the point: a handle, the border or inside (hitMiddle), or nothing.
    int HitTest(CPoint point) const;
    // A hit on a rectangle whose sides have been inverted names the handle that now lies
    // there.
    int NormalizeHit(int hit) const;
    // The cursor for what lies under the mouse in the window; FALSE when over nothing.
    BOOL SetCursor(CWnd* wnd, UINT hitTest) const;

    // Moves (the border or inside) or sizes (a handle) the rectangle with the mouse from the
    // point (client coordinates of wnd), keeping it within clipTo's client area when given.
    // TRUE when the rectangle changed and the drag was not cancelled.
    BOOL Track(CWnd* wnd, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
    // Drags out a new rectangle from the point; TRUE when one was drawn and not cancelled.
    BOOL TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert = TRUE);

    // Called as the rectangle follows the mouse (the new rectangle already in m_rect).
    virtual void OnChangedRect(const CRect& oldRect);
    // The handles the style shows: 0 none, else a mask of the eight (bit = hit code).
    virtual UINT GetHandleMask() const;

    CRect m_rect;
    UINT m_nStyle = 0;
    int m_nHandleSize = 7;
    CSize m_sizeMin{8, 8};

private:
    CRect HandleRect(int hit) const;
    BOOL TrackHandle(int hit, CWnd* wnd, CPoint point, CWnd* clipTo, BOOL allowInvert);
};
