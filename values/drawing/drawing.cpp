#include "values/drawing/drawing.h"

#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

#include <cstring>

CRect PlaceInRect(int width, int height, const RECT& rect, int marginX, int marginY, int alignment)
{
    int left = rect.left + marginX;
    int top = rect.top + marginY;
    int right = rect.right - marginX;
    int bottom = rect.bottom - marginY;
    int x = left + (right - left - width) / 2;
    int y = top + (bottom - top - height) / 2;
    switch (alignment) {
    case 1: y = top; break;
    case 2: y = bottom - height; break;
    case 3: x = right - width; break;
    case 4: x = left; break;
    case 5: x = right - width; y = top; break;
    case 6: x = left; y = top; break;
    case 7: x = right - width; y = bottom - height; break;
    case 8: x = left; y = bottom - height; break;
    default: break;
    }
    return CRect(x, y, x + width, y + height);
}

void DrawTextAligned(CDC* dc, const RECT& rect, const char* text, int alignment, UINT format)
{
    if (!dc)
        return;
    if (!text)
        text = "";
    CRect measured(rect);
    int height = dc->DrawText(text, -1, &measured, format | DT_CALCRECT);
    CRect placed = PlaceInRect(measured.Width(), height, rect, 0, 0, alignment);
    dc->DrawText(text, -1, &placed, format);
}

namespace {

constexpr UINT kLabelFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX; // 0x811

bool MakeLabelFont(CFont& font, CDC* dc, int pointSize)
{
    LOGFONT description{};
    description.lfHeight = -MulDiv(pointSize, dc->GetDeviceCaps(LOGPIXELSY), 72);
    description.lfWeight = 700;
    std::strncpy(description.lfFaceName, "Arial", sizeof(description.lfFaceName) - 1);
    return font.CreateFontIndirect(&description) != FALSE;
}

} // namespace

void DrawHatchedLabel(CDC* dc, int left, int top, int right, int bottom, void*, const char* text, int pointSize,
                      BOOL ellipse, COLORREF lineColour, COLORREF backgroundColour, COLORREF textColour)
{
    if (!dc)
        return;
    int oldMode = dc->SetBkMode(OPAQUE);
    COLORREF oldText = dc->SetTextColor(lineColour);
    COLORREF oldBackground = dc->SetBkColor(backgroundColour);
    CBrush hatch;
    hatch.CreateHatchBrush(HS_BDIAGONAL, lineColour);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, lineColour);
    CBrush* oldBrush = dc->SelectObject(&hatch);
    CPen* oldPen = dc->SelectObject(&pen);
    if (ellipse)
        dc->Ellipse(left, top, right, bottom);
    else
        dc->Rectangle(left, top, right, bottom);
    if (text && *text) {
        const CRect box(left, top, right, bottom);
        CFont font;
        MakeLabelFont(font, dc, pointSize);
        CFont* oldFont = dc->SelectObject(&font);
        CRect measured(box);
        measured.bottom = measured.top + dc->DrawText(text, -1, &measured, kLabelFormat | DT_CALCRECT);
        if (measured.Width() >= box.Width() || measured.Height() >= box.Height()) {
            // One smaller size; what still does not fit is drawn as it comes.
            dc->SelectObject(oldFont);
            font.DeleteObject();
            MakeLabelFont(font, dc, pointSize * 8 / 10);
            dc->SelectObject(&font);
            measured = box;
            measured.bottom = measured.top + dc->DrawText(text, -1, &measured, kLabelFormat | DT_CALCRECT);
        }
        CRect placed = PlaceInRect(measured.Width(), measured.Height(), box, 0, 0, 0);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(backgroundColour);
        const int halo[5][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {0, 0}};
        for (const auto& shift : halo) {
            CRect at(placed);
            at.OffsetRect(shift[0], shift[1]);
            dc->DrawText(text, -1, &at, kLabelFormat);
        }
        dc->SetTextColor(textColour == 0xFF000000 ? lineColour : textColour);
        CRect at(placed);
        at.OffsetRect(-1, 0);
        dc->DrawText(text, -1, &at, kLabelFormat);
        dc->SelectObject(oldFont);
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBackground);
}

BOOL SetSolidOrHollowBrush(CBrush& brush, COLORREF colour)
{
    brush.DeleteObject();
    LOGBRUSH description{};
    description.lbStyle = colour == 0xFFFFFFFF ? BS_HOLLOW : BS_SOLID;
    description.lbColor = colour;
    return brush.CreateBrushIndirect(&description);
}
