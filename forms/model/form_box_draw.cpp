// Drawing a laid-out box: its frame, background and content into a destination rectangle,
// or the placeholder the designer's design view shows.
#include "core/text/value_text.h"
#include "forms/model/form_box.h"
#include "platform/drawing/dc.h"
#include "values/drawing/drawing.h"

namespace {

// a * b / c without overflow of the product.
int MulDivInt(int a, int b, int c)
{
    // The product is formed in 64 bits and the quotient is cut toward zero: an inset of 10 in a
    // layout 200 wide, drawn 50 wide, becomes 2, not 2.5.
    return c == 0 ? 0 : int((long long)a * b / c);
}

} // namespace

void CFormBox::Draw(CDC* dc, int offsetX, int offsetY, const CRect& dest, const CRect& clip, int flags,
                    const BoxDrawExtras& extras)
{
    const int width = m_layout.width, height = m_layout.height;
    if (!dc || width <= 0 || height <= 0 || clip.IsRectEmpty())
        return;
    // Clip and dest are compared before the offset is applied, so both must be in unshifted
    // coordinates. A box that returns here keeps the destination state of its previous drawing.
    CRect visible;
    if (!visible.IntersectRect(&clip, &dest))
        return;

    m_drawBackground = m_props.m_background == COLOUR_DEFAULT ? COLORREF(-1) : m_props.m_background;
    m_destRect = dest;
    m_destOrigin = CPoint(dest.left, dest.top);
    m_destSize = CSize(dest.Width(), dest.Height());
    // Scales the resolution with the box: 600 units per inch laid out 1200 wide and drawn 200 wide
    // gives 100. The size test above keeps the divisor from being zero.
    m_drawUnitsX = double(m_layout.unitsX) * dest.Width() / width;
    m_drawUnitsY = double(m_layout.unitsY) * dest.Height() / height;

    // Flags 6 take this branch; 5 lacks the placeholder bit, and 10 has the output bit as well, so
    // both draw the real content.
    if ((flags & kBoxDrawPlaceholders) && !(flags & kBoxDrawOutput)) {
        DrawPlaceholder(dc, offsetX, offsetY, dest, visible, flags, extras);
        m_drawBackground = COLOUR_DEFAULT;
        return;
    }

    CRect content = dest;
    if (HasFrame()) {
        const CRect& in = m_layout.insets;
        const CRect scaled(MulDivInt(in.left, dest.Width(), width), MulDivInt(in.top, dest.Height(), height),
                           MulDivInt(in.right, dest.Width(), width), MulDivInt(in.bottom, dest.Height(), height));
        // The frame style subtracts its origin from every coordinate: minus the offset moves
        // the frame by it.
        m_props.m_frame.Draw(dc, dest, visible, CPoint(-offsetX, -offsetY), scaled, m_drawUnitsX, m_drawUnitsY);
        content.DeflateRect(scaled.left, scaled.top, scaled.right, scaled.bottom);
    }
    CRect contentVisible;
    // Insets that use up the whole rectangle leave the content empty; the frame is then drawn
    // without background or content.
    if (!content.IsRectEmpty() && contentVisible.IntersectRect(&content, &clip)) {
        if (m_drawBackground != COLORREF(-1)) {
            // A copy is shifted because DrawContent receives contentVisible unshifted, together
            // with the offset.
            CRect fill = contentVisible;
            fill.OffsetRect(offsetX, offsetY);
            dc->FillSolidRect(&fill, m_drawBackground);
        }
        DrawContent(dc, offsetX, offsetY, content, contentVisible, flags, extras);
    }
    m_drawBackground = COLOUR_DEFAULT;
}

void CFormBox::DrawContent(CDC*, int, int, const CRect&, const CRect&, int, const BoxDrawExtras&) {}

void CFormBox::DrawPlaceholder(CDC* dc, int offsetX, int offsetY, const CRect& dest, const CRect&, int,
                               const BoxDrawExtras&)
{
    CRect r = dest;
    r.OffsetRect(offsetX, offsetY);
    DrawHatchedLabel(dc, r.left, r.top, r.right, r.bottom, nullptr, m_props.m_strName, 8, FALSE, 0x7F7F7F, 0xFF0000,
                     COLOUR_DEFAULT);
}
