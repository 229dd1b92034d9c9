// Small drawing helpers shared by reports, forms and run-time dialogs: text aligned in a
// rectangle, the hatched stand-in box for content too small to show, and a brush that is
// solid or hollow.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CDC;
class CBrush;

// Alignment 0 centre, 1 north, 2 south, 3 east, 4 west, 5 north-east, 6 north-west,
// 7 south-east, 8 south-west (any other: centre). A width by height rectangle placed in
// the rectangle less the margins.
CRect PlaceInRect(int width, int height, const RECT& rect, int marginX, int marginY, int alignment);

void DrawTextAligned(CDC* dc, const RECT& rect, const char* text, int alignment, UINT format);
inline void DrawTextCentred(CDC* dc, const RECT& rect, const char* text, UINT format)
{
    DrawTextAligned(dc, rect, text, 0, format);
}

// textColour 0xFF000000 means the line colour.
void DrawHatchedLabel(CDC* dc, int left, int top, int right, int bottom, void* unused, const char* text,
                      int pointSize, BOOL ellipse, COLORREF lineColour, COLORREF backgroundColour,
                      COLORREF textColour);

// 0xFFFFFFFF gives a hollow brush, any other colour a solid one.
BOOL SetSolidOrHollowBrush(CBrush& brush, COLORREF colour);
