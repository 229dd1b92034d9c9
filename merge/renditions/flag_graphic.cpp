/*
 * Turns a graphic code and a rectangle into geometry first and paints it second. ShapeFlagGraphic
 * only calculates and needs no device context; DrawFlagGraphic calls it, then strokes the
 * polylines, outlines the ellipse or fills the block. A shape whose code is still Nothing tells
 * the painter to stop.
 */
#include "merge/renditions/flag_graphic.h"

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

const char* FlagGraphicName(int code)
{
    static const char* const names[kFlagGraphicCount] = {"Tick",      "Cross",    "Nothing",
                                                         "Strikeout", "Encircle", "Blackout"};
    return code >= 0 && code < kFlagGraphicCount ? names[code] : "";
}

FlagGraphicShape ShapeFlagGraphic(int code, const RECT& rect)
{
    FlagGraphicShape shape;
    if (code < 0 || code >= kFlagGraphicCount || code == kFlagGraphicNothing)
        return shape;
    shape.code = code;
    // Wide arithmetic: a damaged rectangle may span the whole range of an int.
    const long long l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const long long w = r - l, h = b - t;
    const long long m = w < h ? w : h;
    const bool thin = code == kFlagGraphicStrikeout || code == kFlagGraphicEncircle;
    // Strokes are inset by this pen width, to keep thick ends within the rectangle. For 60 by 60
    // at the origin, a tick has p = 10 and runs (10,30), (30,50), (50,10); a strikeout has p = 5
    // and runs (5,30) to (55,30).
    const long long p = thin ? m / 12 : m / 6;
    shape.penWidth = static_cast<int>(p);
    auto at = [](long long x, long long y) { return CPoint(static_cast<int>(x), static_cast<int>(y)); };
    switch (code) {
    case kFlagGraphicTick:
        shape.strokes.push_back({at(l + p, t + (2 * h) / 3 - p), at(l + w / 2, b - p), at(r - p, t + p)});
        break;
    case kFlagGraphicCross:
        shape.strokes.push_back({at(l + p, t + p), at(r - p, b - p)});
        shape.strokes.push_back({at(l + p, b - p), at(r - p, t + p)});
        break;
    case kFlagGraphicStrikeout:
        shape.strokes.push_back({at(l + p, t + h / 2), at(r - p, t + h / 2)});
        break;
    // Encircle and Blackout arrive here, since Nothing has already returned.
    default:
        shape.area = CRect(rect);
        break;
    }
    return shape;
}

void DrawFlagGraphic(CDC* dc, int code, const RECT& rect, COLORREF colour)
{
    const FlagGraphicShape shape = ShapeFlagGraphic(code, rect);
    if (!dc || shape.code == kFlagGraphicNothing)
        return;
    if (shape.code == kFlagGraphicBlackout) {
        dc->FillRect(&shape.area, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
        return;
    }
    // The pen is destroyed on return, so it must be selected out of the device context before
    // then. If it cannot be created, the stock black pen draws the mark and the colour is not
    // used.
    CPen pen;
    CPen* chosen = pen.CreatePen(PS_SOLID, shape.penWidth, colour)
        ? &pen
        : CPen::FromHandle(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
    CPen* oldPen = dc->SelectObject(chosen);
    // A hollow brush keeps the ellipse from painting over what it surrounds.
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    for (const std::vector<CPoint>& stroke : shape.strokes)
        dc->Polyline(stroke.data(), static_cast<int>(stroke.size()));
    if (shape.code == kFlagGraphicEncircle)
        dc->Ellipse(&shape.area);
    dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectGdiObject(oldBrush->m_hObject);
}
