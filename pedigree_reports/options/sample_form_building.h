// What the built-in sample pedigrees of animals, matings and trial matings are made with:
// amounts and shares of the page or of a box, boxes placed at the margins or below another
// box, a watermark picture, and the copperplate certificates' ornate page border.
#pragma once

#include "forms/model/box_rules.h"
#include "values/numbers/decimal_value.h"

class CFormBox;
class CFrameStyle;
class CFormPageSettings;

namespace samplebuild {

DecimalValue Amount(double value, int decimals);
// Inches with the eight decimals of a length.
DecimalValue Inches(double value);
CBoxPosition PageShare(double percent);
CBoxPosition BoxShare(double percent, int boxId);
CBoxPosition Length(double inches);

// From the top-left margins, a share of the page wide and high.
void PlaceAtMargins(CFormBox& box, double width, double height);
// At the left margin, a share of the page below the reference box after a gap of the page.
void PlaceBelow(CFormBox& box, double gap, int referenceId, double width, double height);
// A picture behind the page, repeated over it or not, at a size and a fade in percent.
void SetWatermark(CFormPageSettings& page, const char* file, bool tiled, double size, double fade);
// Four line layers, alternately white and the default colour, with the curly corner piece
// in every corner, standing a little in from the lines; the page's content keeps clear of
// them. They stand on the white of the page, so they are drawn as they are, white ground
// and all, which every printer and file output reproduces.
void SetCopperplateBorder(CFrameStyle& frame);

} // namespace samplebuild
