// The marks a flag value is drawn as on a pre-printed form: a tick in a box, a cross, a
// stroke through an option that does not apply, a circle round a word, or a black block.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"

#include <vector>

class CDC;

// Graphic codes, in the order the flag page lists them.
enum MergeFlagGraphic {
    kFlagGraphicTick = 0,
    kFlagGraphicCross = 1,
    kFlagGraphicNothing = 2,
    kFlagGraphicStrikeout = 3,
    kFlagGraphicEncircle = 4,
    kFlagGraphicBlackout = 5,
};
constexpr int kFlagGraphicCount = 6;

// The names of the codes 0..5, as the flag page lists them.
const char* FlagGraphicName(int code);

// What a mark is made of in a rectangle: the pen width (0: a one-pixel pen), the strokes
// (each a polyline), and for the circle and the block the rectangle they fill or outline.
struct FlagGraphicShape {
    int code = kFlagGraphicNothing;
    int penWidth = 0;
    std::vector<std::vector<CPoint>> strokes;
    CRect area;
};
// The pen is a sixth of the rectangle's shorter side for the tick, the cross and the block,
// a twelfth for the stroke and the circle (whole units, truncated).
FlagGraphicShape ShapeFlagGraphic(int code, const RECT& rect);

// Draws the mark of the code in the colour; Nothing and codes outside 0..5 draw nothing.
void DrawFlagGraphic(CDC* dc, int code, const RECT& rect, COLORREF colour);
