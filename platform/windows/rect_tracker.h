// The rectangle tracker: a frame with eight sizing handles drawn around a selected item, its
// hit test (which handle, the inside or nothing) with the cursor each part shows, and the
// tracking loops that let the user drag the rectangle, pull one of its handles, or draw a
// new one as a rubber band from a point. While a loop runs the window keeps the mouse; the
// rectangle being tracked is shown as a frame over the screen, and the loop ends when the
// left button is released (Escape or the right button cancel it).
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
    // The cursors of the parts: corners on the main diagonal, the other corners, the top and
    // bottom edges, the left and right edges, and the inside.
    static constexpr UINT kCursorSizeNWSE = 30983, kCursorSizeNESW = 30984, kCursorSizeNS = 30985,
                          kCursorSizeWE = 30986, kCursorMove = 30987;

    CRectTracker();
    CRectTracker(LPCRECT rect, UINT style);

    // The part of the tracker under the point (coordinates of m_rect).
    int HitTest(CPoint point) const;
    // The cursor resource of a part; 0 for hitNothing.
    static UINT GetCursorIdForHit(int hit);
    // The rectangle with the hatched border and outside handles it draws, when it has them.
    void GetTrueRect(LPRECT rect) const;
    // The handle's square of a part (corners and edges), in m_rect's coordinates.
    CRect GetHandleRect(int hit) const;
    // Draws the outline, the hatched border and the handles in the tracker's colours.
    void Draw(CDC* dc) const;

    // Moves (from the inside) or resizes (from a handle) m_rect after the mouse, from the
    // point where the left button went down (client coordinates of wnd). TRUE when the
    // rectangle changed; on a cancel it is as before.
    BOOL Track(CWnd* wnd, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
    // Draws a new rectangle from the point to where the button is released; TRUE when the
    // mouse moved and the rectangle is not empty. With allowInvert the rectangle may be
    // pulled up or to the left of the point (it is then not normalised).
    BOOL TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert = TRUE);

    CRect m_rect;
    UINT m_nStyle = 0;
    int m_nHandleSize = 4;
    CSize m_sizeMin{4, 4};
    // The colours it is drawn in: the outline, the hatching of the border over white, and
    // the handles' outer and inner squares (the inner one a pixel in).
    COLORREF m_outlineColour = 0x00000000;
    COLORREF m_hatchColour = 0x00808080;
    COLORREF m_handleColour = 0x00000000;
    COLORREF m_handleInnerColour = 0x00000000;

private:
    BOOL TrackLoop(CWnd* wnd, CPoint point, int hit, BOOL allowInvert);
    void Adjust(int hit, CPoint delta, const CRect& start, BOOL allowInvert);
};
