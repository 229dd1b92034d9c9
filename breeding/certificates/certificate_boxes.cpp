/*
 * Turns percentages into the form engine's standard positions and uses them to stack full-width
 * boxes down a page.
 */
#include "breeding/certificates/certificate_boxes.h"

#include "forms/model/form_box.h"

namespace {
// The standard position of a length of 0 in.
constexpr int kNoLengthPosition = 101;
} // namespace

const CBoxPosition& PageShare(int percent)
{
    // Shares outside 0 to 100 are clamped, so 120 gives the position for 100 and can't run into
    // 101, the zero length.
    return StandardBoxPosition(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

const CBoxPosition& NoLength()
{
    return StandardBoxPosition(kNoLengthPosition);
}

void PlaceFullWidth(CFormBox& box, int belowBoxId, int gapPercent, int heightPercent)
{
    CBoxCommonProperties& props = box.m_props;
    props.m_horizontal.Set(FromStartMargin, NoLength(), 0);
    props.m_width = PageShare(100);
    if (belowBoxId > 0)
        props.m_vertical.Set(AfterBox, PageShare(gapPercent), belowBoxId);
    else
        props.m_vertical.Set(FromStartMargin, NoLength(), 0);
    props.m_height = PageShare(heightPercent);
}
