/*
 * Turns plain numbers into the decimal amounts, box positions, watermark settings and border lines
 * of sample forms. Shares are in percent with 5 decimals, so 50 means half of the page or box,
 * while lengths are in inches with 8. PlaceAtMargins and PlaceBelow each overwrite both the
 * position and the size of a box.
 */
#include "pedigree_reports/options/sample_form_building.h"

#include "forms/model/form_box.h"
#include "forms/model/frame_style.h"
#include "forms/model/page_settings.h"

namespace samplebuild {

namespace {
constexpr COLORREF kDefaultColour = 0xFF000000;
constexpr COLORREF kWhite = RGB(0xff, 0xff, 0xff);
} // namespace

DecimalValue Amount(double value, int decimals)
{
    DecimalValue amount(decimals);
    amount.FromDouble(value);
    return amount;
}

DecimalValue Inches(double value)
{
    return Amount(value, 8);
}

CBoxPosition PageShare(double percent)
{
    return CBoxPosition(PercentOfPage, Amount(percent, 5));
}

CBoxPosition BoxShare(double percent, int boxId)
{
    return CBoxPosition(PercentOfBox, Amount(percent, 5), boxId);
}

CBoxPosition Length(double inches)
{
    return CBoxPosition(FixedAmount, Inches(inches));
}

void PlaceAtMargins(CFormBox& box, double width, double height)
{
    box.m_props.m_horizontal.Set(FromStartMargin, Length(0), 0);
    box.m_props.m_vertical.Set(FromStartMargin, Length(0), 0);
    box.m_props.m_width = PageShare(width);
    box.m_props.m_height = PageShare(height);
}

void PlaceBelow(CFormBox& box, double gap, int referenceId, double width, double height)
{
    // The left edge is measured from the margin, not from the reference box, so an indented
    // reference does not shift this box sideways.
    box.m_props.m_horizontal.Set(FromStartMargin, Length(0), 0);
    box.m_props.m_vertical.Set(AfterBox, PageShare(gap), referenceId);
    box.m_props.m_width = PageShare(width);
    box.m_props.m_height = PageShare(height);
}

void SetWatermark(CFormPageSettings& page, const char* file, bool tiled, double size, double fade)
{
    page.m_nWatermarkIsFile = 1;
    page.m_strWatermarkFile = file;
    page.m_nTiling = tiled ? 2 : 0;
    page.m_magnification = Amount(size, 5);
    page.m_fade = Amount(fade, 5);
}

void SetCopperplateBorder(CFrameStyle& frame)
{
    frame.Reset();
    frame.m_bTop = frame.m_bRight = frame.m_bBottom = frame.m_bLeft = TRUE;
    const struct {
        double width;
        COLORREF colour;
    } layers[] = {{0.06, kWhite}, {0.01, kDefaultColour}, {0.02, kWhite}, {0.01, kDefaultColour}};
    int line = 0;
    // Fills m_lines from index 0 in table order; the four layers add up to 0.06 + 0.01 + 0.02 +
    // 0.01 = 0.1 in.
    for (const auto& layer : layers) {
        frame.m_lines[line].width = Inches(layer.width);
        frame.m_lines[line].colour = layer.colour;
        ++line;
    }
    // The 0.1 in gap equals the summed width of the line layers, and gap plus corner piece, 0.1 +
    // 0.7, equals the 0.8 in padding; changing one of these sizes alone breaks that match.
    for (CFrameStyle::Corner& corner : frame.m_corners) {
        corner.styleName = "Std-Corner-Curly";
        corner.transparent = FALSE;
        corner.size = Inches(0.7);
        corner.gapX = corner.gapY = Inches(0.1);
        corner.padX = corner.padY = Inches(0.8);
    }
}

} // namespace samplebuild
