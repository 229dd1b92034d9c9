// Inside the markup engine: the working state of one rendering or one drawing.
#pragma once

#include "values/markup/markup.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct CMarkupLayoutState {
    CDC* dc = nullptr;
    const CMapStringToString* textStyles = nullptr;
    std::vector<CFont*> fonts;                  // owned by the font cache
    std::vector<CMarkupCharWidths*> charWidths; // owned by the font cache
    int currentFont = -1;
    int smallCapsFont = -1;
    std::unordered_map<std::string, int> fontByKey;
    // The fonts this rendering has found, by the style they were asked for: a text switches
    // between a few fonts many times, and each switch would otherwise build the style's
    // settings text to look it up in fontByKey.
    struct FoundFont {
        CTextStyleValue style;
        int index;
    };
    std::vector<FoundFont> foundFonts;
    CMarkupStyleRecord current;
    int allCaps = 0;
    int smallCaps = 0;
    int tabInterval = 8;
    std::vector<unsigned> tabStops;
    int pageSpaceLeft = -1;
    int pageHeight = -1;
    // The room between the printable part of one page and that of the next, which no line
    // may take (0: pages follow each other without a gap).
    int pageGap = 0;
    int indent = 0;
    TEXTMETRIC metrics{};
    std::unique_ptr<CFont> drawFont;
    CFont* initialFont = nullptr;
    bool initialRecorded = false;
    int selectedFont = -1;
    int destLeft = 0, destTop = 0, destRight = 0, destBottom = 0, destWidth = 0, destHeight = 0;
    int pathOpen = 0;
    // Drawing: what to give back to the context at the end.
    bool textColourSaved = false;
    COLORREF oldTextColour = 0;
};

namespace vl::markup {
// Sizes taken from a text (indents, tab stops, spacing, picture sizes) are held to this many
// device units, so that sums of them never overflow.
constexpr int kMaxMarkupSize = 1 << 22;
inline int HoldSize(long long v)
{
    return static_cast<int>(v < 0 ? 0 : v > kMaxMarkupSize ? kMaxMarkupSize : v);
}
// Running positions of a layout (line tops and bottoms, its height, a line's right edge) stop
// at this many device units: a text of thousands of lines of the largest spacing reaches it,
// and what follows stays there instead of wrapping round to negative positions. Two such
// positions still add up without overflow.
constexpr int kMaxLayoutExtent = 1 << 29;
inline int AddExtent(long long position, long long amount)
{
    long long v = position + amount;
    return static_cast<int>(v < -kMaxLayoutExtent ? -kMaxLayoutExtent : v > kMaxLayoutExtent ? kMaxLayoutExtent : v);
}
// The page space left after a drop below zero, counted on the page where the drop ends (a
// line taller than a page runs on over the following pages). With emptyIsFresh a page used
// up exactly counts as the next, fresh page.
// pages, when given, receives the number of page breaks passed.
inline int PageSpaceAfter(int left, int pageHeight, bool emptyIsFresh, long long* pages = nullptr)
{
    long long passed = 0;
    if (pageHeight >= 1) {
        const long long l = left, p = pageHeight;
        if (emptyIsFresh && l <= 0)
            passed = (-l) / p + 1;
        else if (!emptyIsFresh && l < 0)
            passed = (-l + p - 1) / p;
        left = static_cast<int>(l + passed * p);
    }
    if (pages)
        *pages = passed;
    return left;
}
// Blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
// "_" is drawn as a blank; the protected underscore and comma come back.
void ApplyDisplayReplacements(std::string& text);
} // namespace vl::markup
