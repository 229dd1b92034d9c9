#include "breeding/certificates/certificate_boxes.h"

#include "forms/model/form_box.h"

namespace {
// The standard position of a length of 0 in.
constexpr int kNoLengthPosition = 101;
} // namespace

const CBoxPosition& PageShare(int percent)
{
    return StandardBoxPosition(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

const CBoxPosition& NoLength()
{
    return StandardBoxPosition(kNoLengthPosition);
}

CBoxPosition ShareOfBox(int percent, int boxId)
{
    DecimalValue amount(5);
    amount.FromDouble(percent);
    return CBoxPosition(PercentOfBox, amount, boxId);
}

void SetPlainFrame(CFormBox& box)
{
    DecimalValue line(8), pad(8);
    line.FromDouble(0.005);
    pad.FromDouble(0.02);
    box.m_props.m_frame.SetPlainFrame(line, pad, 0);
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
