/*
 * Converts a text style to and from its settings text, finds a style by name or settings text, and
 * makes its device font. The effects part is left to TextEffects, which the methods fill from the
 * style's flags and colour or copy back into them. A lookup that fails ends in a fixed default
 * style, so callers have a usable style whatever the result.
 */
#include "values/markup/text_style.h"

#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "platform/drawing/logical_resolution_dc.h"

#include <cstring>

CString CTextStyleValue::GetSettingsString() const
{
    TextEffects fx;
    fx.flags = m_effects;
    fx.colour = m_colour;
    return m_face + "," + IntToText(m_size) + "," + fx.ToText();
}

BOOL CTextStyleValue::SetFromSettingsString(const char* text)
{
    if (!text)
        return FALSE;
    const char* firstComma = std::strchr(text, ',');
    // A comma in first place would mean an empty face, which is refused before anything is
    // changed.
    if (!firstComma || firstComma == text)
        return FALSE;
    m_face = CString(text, int(firstComma - text));
    const char* sizeStart = firstComma + 1;
    const char* secondComma = std::strchr(sizeStart, ',');
    const CString sizeText = secondComma ? CString(sizeStart, int(secondComma - sizeStart)) : CString(sizeStart);
    int size = 0;
    if (!TextToInt32(sizeText, &size))
        return FALSE;
    // Without a second comma these defaults stand, so "Arial,12" also removes effects and colour
    // the style had before.
    TextEffects fx;
    if (secondComma)
        fx.FromText(secondComma + 1);
    m_size = size;
    m_effects = fx.flags;
    m_colour = fx.colour;
    return TRUE;
}

CString CTextStyleValue::Describe() const
{
    CString text;
    text.Format("%s, %d pt", m_face.GetString(), m_size);
    TextEffects fx;
    fx.flags = m_effects;
    fx.colour = m_colour;
    const CString effects = fx.Describe();
    if (!effects.IsEmpty())
        text += ", " + effects;
    return text;
}

BOOL CTextStyleValue::IsLegible() const
{
    if (m_size <= 6)
        return FALSE;
    if (m_colour == COLOUR_DEFAULT)
        return TRUE;
    // A part below 128 has its top bit clear, and one such part is enough: RGB(255, 255, 0) passes
    // through its blue, RGB(200, 200, 200) does not pass.
    return !(GetRValue(m_colour) & 0x80) || !(GetGValue(m_colour) & 0x80) || !(GetBValue(m_colour) & 0x80);
}

BOOL ResolveTextStyle(CTextStyleValue& style, const CMapStringToString* namedStyles, const char* text)
{
    if (text && *text) {
        if (std::strchr(text, ',')) {
            if (style.SetFromSettingsString(text))
                return TRUE;
        } else {
            CString settings;
            if (namedStyles && namedStyles->Lookup(text, settings) && style.SetFromSettingsString(settings))
                return TRUE;
        }
    }
    // A failed reading may already have replaced the face, so the whole style is reset first.
    style = CTextStyleValue();
    style.SetFromSettingsString("Times New Roman,10");
    return FALSE;
}

int TextStyleResolutionY(CDC* dc)
{
    // A null context fails both casts and ends at 96.
    if (auto* preset = dynamic_cast<CPresetResolutionDC*>(dc))
        return preset->GetResolutionY();
    if (auto* logical = dynamic_cast<CLogicalResolutionDC*>(dc))
        return logical->GetLogicalResolutionY();
    return dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
}

void CreateTextStyleFont(const CTextStyleValue& style, CDC* dc, LOGFONT* logFont, CFont& font, TEXTMETRIC& metrics,
                         double scale)
{
    LOGFONT lf{};
    // The structure starts zeroed and one character less than its room is copied, so a long face
    // name is cut but still ends in a null.
    std::strncpy(lf.lfFaceName, style.m_face, LF_FACESIZE - 1);
    lf.lfWeight = (style.m_effects & TEXTFX_BOLD) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style.m_effects & TEXTFX_ITALIC) ? 1 : 0;
    lf.lfUnderline = (style.m_effects & TEXTFX_UNDERLINE) ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // A size typed into a font description or read from a damaged style may be any whole
    // number, negative too: the height is worked out in floating point and held on both
    // sides within what a font can have (-32767 to -4 device units, the nearest of the two
    // for a size beyond either) before it becomes an integer.
    double height = -(style.m_size * scale * TextStyleResolutionY(dc) / 72.0);
    if (!(height > -kMaxTextStyleHeight))
        height = -kMaxTextStyleHeight;
    else if (height > -kMinTextStyleHeight)
        height = -kMinTextStyleHeight;
    // The negative sign asks for a character height instead of a cell height. The fraction is cut
    // off: 10 points at scale 1 and 96 dots per inch are 13.33, stored as -13.
    lf.lfHeight = static_cast<LONG>(height);
    font.DeleteObject();
    if (!font.CreateFontIndirect(&lf))
        font.CreateStockObject(SYSTEM_FONT);
    // The caller gets the description asked for, even when the stock font had to take its place.
    if (logFont)
        *logFont = lf;
    std::memset(&metrics, 0, sizeof(metrics));
    if (dc) {
        // The old font goes back before returning, since a font still selected in a context must
        // not be deleted. Without a context the metrics stay zero.
        CFont* old = dc->SelectObject(&font);
        dc->GetTextMetrics(&metrics);
        if (old)
            dc->SelectObject(old);
    }
}
