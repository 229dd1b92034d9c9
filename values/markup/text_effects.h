// The effects of a text style: bold, italic, underline, capitals, a size step
// and a colour. They are described to the user, stored as keywords ("Bold
// SmallCaps #ff0000", "Normal"), and turned into markup codes and HTML font
// tags.
#pragma once

#include "core/text/value_text.h"
#include "platform/base/cstring.h"

enum : DWORD {
    TEXTFX_BOLD = 0x01,
    TEXTFX_ITALIC = 0x02,
    TEXTFX_UNDERLINE = 0x04,
    TEXTFX_SMALLCAPS = 0x08,
    TEXTFX_ALLCAPS = 0x10,
    TEXTFX_BIGGER = 0x20,
    TEXTFX_FIXEDWIDTH = 0x40,
    TEXTFX_SMALLER = 0x80,
};

struct TextEffects {
    DWORD flags = 0;
    COLORREF colour = COLOUR_DEFAULT;

    bool operator==(const TextEffects&) const = default;

    // "Bold, Italic, Custom Colour": the words shown in lists of styles; empty
    // for none.
    CString Describe() const;
    // The stored form: keywords and colour keyword with one space between, or
    // "Normal".
    CString ToText() const;
    // Reads the stored form; words it does not know are skipped. Always TRUE.
    BOOL FromText(const char* text);
    // "{b+}{i+}{r#ff0000}": codes for the markup renderer.
    CString ToMarkup() const;
    // "RRGGBB" in upper case; no colour gives 000000.
    CString ColourToHtmlHex() const;
    // The HTML tags that open (or close, in reverse order) the effects.
    CString ToHtmlTags(BOOL opening) const;
};
