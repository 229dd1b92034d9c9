// A text style value: face, size in whole points, effects and colour, with its
// settings text ("Arial,12,Bold Italic", "Times New Roman,10,Normal"), the
// lookup of a style by name or settings text in a document's named styles, and
// the device font of a style. The named style lists themselves belong to the
// reports; they hand this layer their map from style name to settings text.
#pragma once

#include "platform/base/object.h"
#include "platform/collections/coll_maps.h"
#include "platform/drawing/dc.h"
#include "values/markup/text_effects.h"

class CTextStyleValue : public CObject {
public:
    CString m_face = "Times New Roman";
    int m_size = 10;
    DWORD m_effects = 0; // TEXTFX_ flags
    COLORREF m_colour = COLOUR_DEFAULT;

    bool operator==(const CTextStyleValue& o) const
    {
        return m_face == o.m_face && m_size == o.m_size && m_effects == o.m_effects && m_colour == o.m_colour;
    }
    // Face, size and the effects' stored form, separated by commas.
    CString GetSettingsString() const;
    // Reads "face,size[,effects]": the face is everything before the first comma,
    // as it stands; the size a whole number up to the second comma; the effects
    // the whole rest (so "Bold,Italic" is one unknown word). FALSE without a face
    // or with a size that does not read; a face already read stays.
    BOOL SetFromSettingsString(const char* text);
    // "Arial, 8 pt, Italic": the face, the size and the effects' description.
    CString Describe() const;
    // Text worth reading: above 6 points, in the default colour or in one with a
    // red, green or blue part below 128 (so not white or a pale tint).
    BOOL IsLegible() const;
};

// A text with a comma is a settings text; any other is looked up as a style
// name. On failure the style becomes "Times New Roman,10" and the result is
// FALSE.
BOOL ResolveTextStyle(CTextStyleValue& style, const CMapStringToString* namedStyles, const char* text);

// Resolution used for point sizes: the preset of a measuring context, else the
// device's.
int TextStyleResolutionY(CDC* dc);

// The tallest and the smallest character heights a style's font is made with, in device
// units.
constexpr double kMaxTextStyleHeight = 32767.0;
constexpr double kMinTextStyleHeight = 4.0;

// Makes the style's font for the device at the scale given: lfHeight = -(size x
// scale x resolution / 72), at most -4. The stock system font when the font
// cannot be made. metrics receives the font's metrics on the device (selected
// only for the reading).
void CreateTextStyleFont(const CTextStyleValue& style, CDC* dc, LOGFONT* logFont, CFont& font, TEXTMETRIC& metrics,
                         double scale);
