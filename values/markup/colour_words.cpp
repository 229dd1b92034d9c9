/*
 * Forwards each colour question to a shared table of function pointers that starts out with the
 * plain answers. SetColourWordHooks fills a null member with its plain answer, so the forwarding
 * calls need no null test.
 */
#include "values/markup/colour_words.h"

#include "core/process/services.h"
#include "core/text/value_text.h"
#include "platform/drawing/dc.h"
#include "platform/windows/sysmetrics.h"

namespace vl::colours {

namespace {
CString PlainName(COLORREF)
{
    return vl::services::AmericanEnglish() ? "Custom Color" : "Custom Colour";
}
CString PlainKeyword(COLORREF colour)
{
    return FormatColourHex(colour);
}
BOOL PlainParse(const char* word, COLORREF* colour)
{
    return ParseColourHex(word, colour);
}
COLORREF PlainDefault(CDC* dc)
{
    // Only a raster display that is not printing gets the system colour; a null context, a printer
    // or a display context in a print job gets black.
    if (dc && dc->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY && !dc->IsPrinting())
        return GetSysColor(COLOR_WINDOWTEXT);
    return RGB(0, 0, 0);
}

ColourWordHooks& Hooks()
{
    static ColourWordHooks hooks{PlainName, PlainKeyword, PlainParse, PlainDefault};
    return hooks;
}
} // namespace

ColourWordHooks SetColourWordHooks(const ColourWordHooks& hooks)
{
    // Copied before the table is overwritten through h, so passing the result back later restores
    // the earlier hooks.
    ColourWordHooks old = Hooks();
    ColourWordHooks& h = Hooks();
    h.name = hooks.name ? hooks.name : PlainName;
    h.keyword = hooks.keyword ? hooks.keyword : PlainKeyword;
    h.parseKeyword = hooks.parseKeyword ? hooks.parseKeyword : PlainParse;
    h.defaultTextColour = hooks.defaultTextColour ? hooks.defaultTextColour : PlainDefault;
    return old;
}

CString ColourName(COLORREF colour)
{
    return Hooks().name(colour);
}
CString ColourKeyword(COLORREF colour)
{
    return Hooks().keyword(colour);
}
BOOL ParseColourKeyword(const char* word, COLORREF* colour)
{
    return Hooks().parseKeyword(word, colour);
}
COLORREF DefaultTextColour(CDC* dc)
{
    return Hooks().defaultTextColour(dc);
}

} // namespace vl::colours
