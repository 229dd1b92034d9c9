// Parsing a markup text into characters with fonts and elements, the style
// state its codes change, and the fonts a rendering makes on its device
// context.
#include "core/text/lines.h"
#include "core/text/replace.h"
#include "core/text/string_helpers.h"
#include "core/text/value_text.h"
#include "platform/drawing/logical_resolution_dc.h"
#include "values/markup/markup_state.h"
#include "values/text/text_functions.h"

#include <algorithm>
#include <cstring>

using vl::markup::IsSpace;

namespace {
long long g_fontsCreated = 0;

// Covers the lowercase letters of Latin-1, where 0xF7 is the division sign. 0xDF and 0xFF count as
// lowercase here although ToUpper leaves them as they are, so small caps show them unchanged in
// the smaller font.
bool IsLower(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7);
}
char ToUpper(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char>(c - 32);
    return static_cast<char>(c);
}
// The characters after which a new word begins.
bool IsWordSeparator(char c)
{
    // strchr also finds the terminating zero, so without the first test a zero byte would count as
    // a separator.
    return c != 0 && std::strchr(" ;.:\n\r\t-/?&'`", c) != nullptr;
}

// A switch argument: "", "+", "-", or anything not starting with a sign taken
// as "+x". Returns +1, -1, or 0 when the argument is refused.
int SwitchValue(CString arg)
{
    if (arg.IsEmpty())
        arg = "+";
    if (arg[0] != '+' && arg[0] != '-')
        arg = "+" + arg;
    if (arg == "+")
        return 1;
    if (arg == "-")
        return -1;
    return 0;
}
} // namespace

void vl::markup::ApplyDisplayReplacements(std::string& text)
{
    for (char& c : text)
        c = c == '_' ? ' ' : UnprotectedCharacter(c);
}

CMarkupPath::~CMarkupPath()
{
    std::free(m_points);
    std::free(m_types);
}

// ---- Font cache and character widths ----

long long CMarkupFontCache::FontsCreated()
{
    return g_fontsCreated;
}

CMarkupFontCache* CMarkupFontCache::For(CDC* dc)
{
    // The cache hangs on the device context, so later renderings on it find the fonts made
    // earlier. A context without a cache of this type gets a new one.
    if (auto* cache = dynamic_cast<CMarkupFontCache*>(dc->GetFontCache()))
        return cache;
    auto* cache = new CMarkupFontCache;
    dc->SetFontCache(cache);
    return cache;
}

// Fills the table for the font selected in dc, which must be the one tm describes. The width of
// character c is at table[c - first]; control characters below 32 have no entry.
void CMarkupCharWidths::Build(const TEXTMETRIC& tm, CDC* dc)
{
    first = std::max<int>(tm.tmFirstChar, 32);
    last = tm.tmLastChar;
    table.clear();
    if (last < first)
        return;
    int count = last - first + 1;
    table.resize(static_cast<std::size_t>(count));
    if ((tm.tmPitchAndFamily & TMPF_TRUETYPE) &&
        dc->GetCharABCWidths(static_cast<UINT>(first), static_cast<UINT>(last), table.data()))
        return;
    // Plain widths go into the B part with A and C at 0, so A + B + C is still the advance. If
    // these can't be read either, each character counts as 10 wide.
    std::vector<int> widths(static_cast<std::size_t>(count));
    bool ok = dc->GetCharWidth(static_cast<UINT>(first), static_cast<UINT>(last), widths.data());
    for (int i = 0; i < count; ++i)
        table[static_cast<std::size_t>(i)] =
            ABC{0, static_cast<UINT>(ok ? widths[static_cast<std::size_t>(i)] : 10), 0};
}

// ---- Layout object ----

CMarkupLayout::CMarkupLayout()
{
    Reset();
}

CMarkupLayout::~CMarkupLayout()
{
    m_lines.DeleteAll();
    m_elements.DeleteAll();
    delete m_state;
}

// Forgets m_state without deleting it, so Clear has to run first on a layout that may hold one.
void CMarkupLayout::Reset()
{
    m_lines.DeleteAll();
    m_elements.DeleteAll();
    m_styles.clear();
    m_textMetrics.clear();
    m_logFonts.clear();
    m_width = m_height = m_leftOverhang = m_rightOverhang = 0;
    m_pixelsPerInchX = m_pixelsPerInchY = 0;
    m_rotated = 0;
    m_state = nullptr;
}

void CMarkupLayout::Clear()
{
    m_lines.DeleteAll();
    m_elements.DeleteAll();
    m_styles.clear();
    m_textMetrics.clear();
    m_logFonts.clear();
    delete m_state;
    m_state = nullptr;
}

void CMarkupLayout::CopyFrom(const CMarkupLayout& other)
{
    if (&other == this)
        return;
    m_lines.DeleteAll();
    m_elements.DeleteAll();
    // Cloned runs still point at the other layout's elements. The map leads from each original to
    // its copy, which is why elements are cloned before lines; a run whose element isn't in the
    // map gets null.
    std::unordered_map<const CMarkupElement*, CMarkupElement*> copies;
    for (int i = 0; i < other.m_elements.GetSize(); ++i) {
        auto* e = static_cast<const CMarkupElement*>(other.m_elements[i]);
        auto* copy = static_cast<CMarkupElement*>(e->Clone());
        copies[e] = copy;
        m_elements.Add(copy);
    }
    for (int i = 0; i < other.GetLineCount(); ++i) {
        auto* line = static_cast<CMarkupLine*>(other.GetLine(i)->Clone());
        for (int r = 0; r < line->GetRunCount(); ++r) {
            CMarkupRun* run = line->GetRun(r);
            if (run->m_element)
                run->m_element = copies.count(run->m_element) ? copies[run->m_element] : nullptr;
        }
        m_lines.Add(line);
    }
    m_width = other.m_width;
    m_height = other.m_height;
    m_leftOverhang = other.m_leftOverhang;
    m_rightOverhang = other.m_rightOverhang;
    m_pixelsPerInchX = other.m_pixelsPerInchX;
    m_pixelsPerInchY = other.m_pixelsPerInchY;
    m_styles = other.m_styles;
    m_textMetrics = other.m_textMetrics;
    m_logFonts = other.m_logFonts;
    m_rotated = other.m_rotated;
    delete m_state;
    m_state = nullptr;
}

// ---- Styles and fonts ----

BOOL CMarkupLayout::SelectStyleByName(const char* name)
{
    if (!name || !*name)
        return FALSE;
    // Resolved into a local first, so an unknown name leaves the current style and font as they
    // were.
    CTextStyleValue style;
    if (!ResolveTextStyle(style, m_state->textStyles, name))
        return FALSE;
    CMarkupStyleRecord& cur = m_state->current;
    cur.bold = cur.smallCaps = cur.allCaps = cur.underline = cur.italic = 0;
    cur.sizeChanges.clear();
    cur.style = style;
    BuildCurrentFont();
    return TRUE;
}

// Gives the layout's index of the font for this style with size and effects put in. The short list
// compares four fields and saves building the settings text, which is the key for the full map.
void CMarkupLayout::FindOrAddFont(const CTextStyleValue& style, int size, DWORD effects, int* index)
{
    for (const CMarkupLayoutState::FoundFont& found : m_state->foundFonts)
        if (found.style.m_size == size && found.style.m_effects == effects && found.style.m_colour == style.m_colour &&
            found.style.m_face == style.m_face) {
            *index = found.index;
            return;
        }
    CTextStyleValue v = style;
    v.m_size = size;
    v.m_effects = effects;
    CString key = v.GetSettingsString();
    auto it = m_state->fontByKey.find(std::string(key.GetString()));
    *index = it != m_state->fontByKey.end() ? it->second : AddFont(key);
    // A few fonts are what a text switches between; past them the settings text is the way.
    if (m_state->foundFonts.size() < 16)
        m_state->foundFonts.push_back({v, *index});
}

// Works out the fonts from the current style record and has to run after each change to it. The
// switches only add effects, so a style that is bold by itself stays bold whatever the counter
// holds.
void CMarkupLayout::BuildCurrentFont()
{
    CMarkupLayoutState& s = *m_state;
    const CMarkupStyleRecord& cur = s.current;
    DWORD effects = cur.style.m_effects;
    if (cur.bold)
        effects |= TEXTFX_BOLD;
    if (cur.italic)
        effects |= TEXTFX_ITALIC;
    if (cur.underline)
        effects |= TEXTFX_UNDERLINE;
    if (cur.smallCaps)
        effects |= TEXTFX_SMALLCAPS;
    if (cur.allCaps)
        effects |= TEXTFX_ALLCAPS;
    // Summed in a wide integer, stopped far beyond any font but where a growth of 254% can
    // still be worked out: repeated growth then ends at the largest size, not wrapped round
    // to a small or negative one, and "{h-100%}" still brings any size to 0.
    constexpr long long kSizeLimit = 1LL << 40;
    long long sum = cur.style.m_size;
    // A change within 255 either way is in size units; a percentage is stored times 256. They
    // apply in order: 12 with +50% (12800) and then +2 gives 18 and 20, while +2 and then +50%
    // gives 14 and 21.
    for (int d : cur.sizeChanges) {
        if (d > -256 && d < 256)
            sum += d;
        else
            sum += (d / 256) * sum / 100;
        sum = std::clamp(sum, -kSizeLimit, kSizeLimit);
    }
    s.allCaps = (effects & TEXTFX_ALLCAPS) ? 1 : 0;
    s.smallCaps = (effects & TEXTFX_SMALLCAPS) ? 1 : 0;
    // Caps are made by changing the letters and by a second font, so the flags stay out of the
    // font key.
    effects &= ~static_cast<DWORD>(TEXTFX_SMALLCAPS | TEXTFX_ALLCAPS);
    // These limits apply to the result only, not to the running sum: 12 with -20 and then +10
    // passes through -8 to 2 and ends as 4.
    const int size = static_cast<int>(std::clamp<long long>(sum, 4, 100));
    FindOrAddFont(cur.style, size, effects, &s.currentFont);
    if (s.smallCaps) {
        // Nine tenths rounded down: 12 gives 10, and 4 gives 3, so this font may lie below the
        // lower limit for the main one.
        int smaller = size * 9 / 10;
        if (smaller == size)
            smaller = size - 1;
        FindOrAddFont(cur.style, smaller, effects, &s.smallCapsFont);
    }
}

// Adds one font to the layout and makes it only if the context's cache lacks the key. m_styles,
// m_logFonts, m_textMetrics and the state's fonts and charWidths each grow by one entry per call,
// so one index serves them all; the cache has its own numbering in at.
int CMarkupLayout::AddFont(const CString& key)
{
    CMarkupLayoutState& s = *m_state;
    CTextStyleValue style;
    style.SetFromSettingsString(key);
    int index = static_cast<int>(m_styles.size());
    s.fontByKey[std::string(key.GetString())] = index;
    m_styles.push_back(style);

    CMarkupFontCache* cache = CMarkupFontCache::For(s.dc);
    int at;
    auto it = cache->m_byKey.find(std::string(key.GetString()));
    if (it != cache->m_byKey.end()) {
        at = it->second;
    } else {
        auto font = std::make_unique<CFont>();
        LOGFONT lf{};
        TEXTMETRIC tm{};
        CreateTextStyleFont(style, s.dc, &lf, *font, tm, 1.0);
        ++g_fontsCreated;
        auto widths = std::make_unique<CMarkupCharWidths>();
        CFont* old = s.dc->SelectObject(font.get());
        widths->Build(tm, s.dc);
        if (old)
            s.dc->SelectObject(old);
        at = static_cast<int>(cache->m_fonts.size());
        cache->m_keys.push_back(key);
        cache->m_fonts.push_back(std::move(font));
        cache->m_charWidths.push_back(std::move(widths));
        cache->m_textMetrics.push_back(tm);
        cache->m_logFonts.push_back(lf);
        cache->m_byKey[std::string(key.GetString())] = at;
    }
    std::size_t a = static_cast<std::size_t>(at);
    // These pointers are borrowed from the cache. They stay valid when its vectors grow, since
    // each object is held by its own unique_ptr.
    s.fonts.push_back(cache->m_fonts[a].get());
    s.charWidths.push_back(cache->m_charWidths[a].get());
    m_logFonts.push_back(cache->m_logFonts[a]);
    m_textMetrics.push_back(cache->m_textMetrics[a]);
    return index;
}

void CMarkupLayout::SelectMeasureFont(int index)
{
    CMarkupLayoutState& s = *m_state;
    if (index < 0 || index >= static_cast<int>(s.fonts.size()) || index == s.selectedFont)
        return;
    CFont* old = s.dc->SelectObject(s.fonts[static_cast<std::size_t>(index)]);
    // The first switch remembers the caller's font, which RenderMarkupText puts back at the end.
    if (!s.initialRecorded) {
        s.initialFont = old;
        s.initialRecorded = true;
    }
    s.selectedFont = index;
    s.metrics = m_textMetrics[static_cast<std::size_t>(index)];
}

// ---- Rendering ----

void CMarkupLayout::RenderMarkupText(const CMapStringToString* textStyles, CDC* dc, int width, int height,
                                     int paragraphSpacing, const char* text, const char* defaultStyle,
                                     int firstPageSpace, int pageHeight, int flags, int pageGap)
{
    Clear();
    Reset();
    if (!dc)
        return;
    const bool tidy = (flags & MARKUP_TIDY) != 0;
    m_rotated = (flags & MARKUP_ROTATED) ? 1 : 0;
    // Either value turns paging on. A page height left at -1 then becomes 1.
    const bool paged = firstPageSpace != -1 || pageHeight != -1;
    if (paged && pageHeight < 1)
        pageHeight = 1;
    pageGap = paged && pageGap > 0 ? vl::markup::HoldSize(pageGap) : 0;
    // Where the text starts inside the gap between two pages' rooms, it begins below it.
    int lead = 0;
    // With a page height of 100 and a gap of 20, a first space of -5 gives a lead of 15, 110 gives
    // 10 and 130 gives 20. In each case the text then begins with a full page.
    if (firstPageSpace != -1 && pageGap > 0) {
        if (firstPageSpace <= 0)
            lead = std::max(0, pageGap + firstPageSpace);
        else if (firstPageSpace > pageHeight)
            lead = std::min(firstPageSpace - pageHeight, pageGap);
        if (firstPageSpace <= 0 || firstPageSpace > pageHeight)
            firstPageSpace = pageHeight;
    }
    if (firstPageSpace != -1 && firstPageSpace < 0)
        firstPageSpace = 0;
    if (auto* preset = dynamic_cast<CPresetResolutionDC*>(dc)) {
        m_pixelsPerInchX = preset->GetResolutionX();
        m_pixelsPerInchY = preset->GetResolutionY();
    } else if (auto* logical = dynamic_cast<CLogicalResolutionDC*>(dc)) {
        m_pixelsPerInchX = logical->GetLogicalResolutionX();
        m_pixelsPerInchY = logical->GetLogicalResolutionY();
    } else {
        m_pixelsPerInchX = dc->GetDeviceCaps(LOGPIXELSX);
        m_pixelsPerInchY = dc->GetDeviceCaps(LOGPIXELSY);
    }
    if (!text || !*text)
        return;

    m_state = new CMarkupLayoutState;
    CMarkupLayoutState& s = *m_state;
    s.dc = dc;
    s.textStyles = textStyles;
    // A first space of -1 stays -1 here and later means that no page space is counted.
    s.pageSpaceLeft = firstPageSpace == 0 ? pageHeight : firstPageSpace;
    s.pageHeight = pageHeight;
    s.pageGap = pageGap;
    m_height = lead;
    // Something has to build the first font, since the parser stores s.currentFont with the
    // characters. The last resort resolves a style without a table or a name.
    if (!SelectStyleByName(defaultStyle) && !SelectStyleByName("Default")) {
        ResolveTextStyle(s.current.style, nullptr, nullptr);
        BuildCurrentFont();
    }

    CString prepared;
    CrLfToLf(prepared, EvaluateTextFunctions(text));
    if (tidy)
        CollapseBlankLines(prepared);
    const char* src = prepared.GetString();
    const int length = prepared.GetLength();

    // One entry per output character; the output is never longer than the
    // prepared text.
    std::string out;
    std::vector<int> fonts, spacings;
    std::vector<CMarkupElement*> elements;
    out.reserve(static_cast<std::size_t>(length));
    fonts.reserve(static_cast<std::size_t>(length));
    spacings.reserve(static_cast<std::size_t>(length));
    elements.reserve(static_cast<std::size_t>(length));

    int hidden = 0;
    bool started = false, afterBackslash = false, inWord = false;
    // An element or line feed right after a word character in small caps takes the smaller font;
    // after a separator it takes the full one.
    auto breakFont = [&]() { return (s.smallCaps && inWord) ? s.smallCapsFont : s.currentFont; };
    auto emit = [&](char c, int font, int spacing, CMarkupElement* element) {
        out.push_back(c);
        fonts.push_back(font);
        spacings.push_back(spacing);
        elements.push_back(element);
    };
    // The '!' only holds the element's place; the pointer stored beside it tells it from a typed
    // one. m_elements takes ownership.
    auto placeElement = [&](CMarkupElement* element) {
        m_elements.Add(element);
        emit('!', breakFont(), 0, element);
    };

    for (int i = 0; i < length; ++i) {
        char c = src[i];
        if (c == '{') {
            if (afterBackslash) {
                // The backslash is already in the output, so the brace replaces it and keeps its
                // font.
                if (!hidden && !out.empty())
                    out.back() = '{';
                afterBackslash = false;
                continue;
            }
            const char* close = std::strchr(src + i + 1, '}');
            // An unclosed brace ends the text: what follows it is dropped.
            if (!close)
                break;
            int end = static_cast<int>(close - src);
            if (end == i + 1) {
                i = end;
                continue;
            }
            char letter = src[i + 1];
            CString arg(src + i + 2, end - i - 2);
            // A picture's argument is split at its bars first, so that a protected bar in
            // its file name stays part of the name.
            if (letter != 'p')
                UnprotectText(arg);
            // Moving to the closing brace before the switch means that a refused code is skipped
            // whole.
            i = end;
            int number = 0;
            switch (letter) {
            case 'b':
            case 'i':
            case 'u':
            case 's':
            case 'c': {
                int v = SwitchValue(arg);
                if (!v || hidden)
                    break;
                CMarkupStyleRecord& cur = s.current;
                int& counter = letter == 'b' ? cur.bold
                    : letter == 'i'          ? cur.italic
                    : letter == 'u'          ? cur.underline
                    : letter == 's'          ? cur.smallCaps
                                             : cur.allCaps;
                // The switches count, so they nest: after {b}{b}{b-} the counter is 1 and the text
                // is still bold.
                counter += v;
                BuildCurrentFont();
                break;
            }
            case 'k': {
                int v = SwitchValue(arg);
                if (!v || hidden)
                    break;
                // The whole record is saved: style, switches and size changes. Tab settings and
                // hiding are not part of it, and a {k-} without a saved record restores nothing.
                if (v > 0) {
                    m_styleStack.push_back(s.current);
                } else if (!m_styleStack.empty()) {
                    s.current = m_styleStack.back();
                    m_styleStack.pop_back();
                }
                BuildCurrentFont();
                break;
            }
            case 'H': {
                int v = SwitchValue(arg);
                // This code is obeyed in hidden text too, as nothing else could end the hiding;
                // being a count, it nests.
                hidden += v;
                break;
            }
            case 'h': {
                if (arg.IsEmpty())
                    arg = "+1";
                if (arg[0] != '+' && arg[0] != '-')
                    break;
                bool minus = arg[0] == '-', percent = false;
                CString digits;
                for (int k = 1; k < arg.GetLength(); ++k) {
                    if (arg[k] == '%')
                        percent = true;
                    else if (arg[k] >= '0' && arg[k] <= '9')
                        digits += arg[k];
                }
                if (hidden)
                    break;
                if (digits.IsEmpty()) {
                    // {h-} takes back the latest size change, while {h+} does nothing.
                    if (minus && !s.current.sizeChanges.empty()) {
                        s.current.sizeChanges.pop_back();
                        BuildCurrentFont();
                    }
                    break;
                }
                // Leading zeros count for nothing ("{h+0050%}" is 50%); the value is held
                // just past the largest change, so a long run of digits never wraps round.
                number = 0;
                for (int k = 0; k < digits.GetLength(); ++k)
                    number = std::min(number * 10 + (digits[k] - '0'), 255);
                if (number < 1 || number > 254)
                    break;
                int change = minus ? -number : number;
                // Numbers reach 254 at most, so a plain change can't be mistaken for a percentage,
                // whose smallest stored value is 256.
                if (percent)
                    change *= 256;
                s.current.sizeChanges.push_back(change);
                BuildCurrentFont();
                break;
            }
            case 'f':
                if (!hidden) {
                    SelectStyleByName(arg);
                    inWord = false;
                }
                break;
            case 'r': {
                if (hidden)
                    break;
                // An argument that isn't a colour brings back the default. Colour is one of the
                // fields FindOrAddFont compares, so the font index has to be looked up again.
                COLORREF colour = COLOUR_DEFAULT;
                if (!ParseColourHex(arg, &colour))
                    colour = COLOUR_DEFAULT;
                s.current.style.m_colour = colour;
                BuildCurrentFont();
                break;
            }
            case 'T': {
                CStringArray items;
                SplitStringAtChar(arg, items, ',');
                std::vector<unsigned> stops;
                // A list needs at least two items and is cut at the first that isn't a larger
                // positive number: 10,20,15,30 keeps 10 and 20. Paragraphs are laid out after the
                // whole text is parsed, so they find the settings the last code left.
                if (items.GetSize() >= 2) {
                    int previous = 0;
                    for (int k = 0; k < items.GetSize(); ++k) {
                        int v = 0;
                        if (!TextToInt32(items[k], &v) || v <= 0 || v <= previous)
                            break;
                        stops.push_back(static_cast<unsigned>(v));
                        previous = v;
                    }
                }
                if (hidden)
                    break;
                if (!stops.empty()) {
                    s.tabStops = stops;
                } else {
                    // A single positive number clears the stops and sets the interval; an argument
                    // that is no such number only clears the stops.
                    s.tabStops.clear();
                    if (TextToInt32(arg, &number) && number > 0) {
                        s.tabInterval = number;
                        inWord = false;
                    }
                }
                break;
            }
            case 't':
                if (!hidden) {
                    placeElement(new CMarkupTab);
                    inWord = false;
                }
                break;
            case 'L':
                if (TextToInt32(arg, &number) && number >= 0 && !hidden) {
                    placeElement(new CMarkupIndent(number));
                    inWord = false;
                }
                break;
            case 'v':
                if (TextToInt32(arg, &number) && number >= 0 && !hidden) {
                    emit('\n', breakFont(), number, nullptr);
                    inWord = false;
                }
                break;
            case 'p': {
                // The unique_ptr deletes a picture that doesn't parse or is hidden; release passes
                // it to m_elements.
                auto picture = std::make_unique<CMarkupPicture>();
                if (!picture->Parse(arg, m_pixelsPerInchX, m_pixelsPerInchY))
                    break;
                if (!hidden) {
                    placeElement(picture.release());
                    inWord = false;
                }
                break;
            }
            default:
                break;
            }
            continue;
        }
        afterBackslash = false;
        if (hidden)
            continue;
        if (tidy && !started && (c == '\r' || c == '\n'))
            continue;
        if (c == '\r' || c == '\n') {
            emit('\n', breakFont(), c == '\n' ? paragraphSpacing : 0, nullptr);
            inWord = false;
            continue;
        }
        started = true;
        unsigned char u = static_cast<unsigned char>(c);
        bool caps = s.allCaps || s.smallCaps;
        // The font is chosen by the letter as typed, before ToUpper: in small caps "Ab" becomes
        // "AB" with a smaller B.
        int font = (s.smallCaps && IsLower(u)) ? s.smallCapsFont : s.currentFont;
        emit(caps ? ToUpper(u) : c, font, 0, nullptr);
        inWord = !IsWordSeparator(c);
        afterBackslash = c == '\\';
    }
    // Paragraphs.
    if (m_rotated)
        std::swap(width, height);
    const int count = static_cast<int>(out.size());
    int start = 0, spacing = 0;
    // The loop runs one past the last character so that text after the last line feed is laid out.
    // For an empty output or one ending in a line feed, LayOutParagraph gets a length of 0.
    for (int i = 0; i <= count; ++i) {
        bool atEnd = i == count;
        if (!atEnd && !(out[static_cast<std::size_t>(i)] == '\n' && !elements[static_cast<std::size_t>(i)]))
            continue;
        if (!atEnd && i == start) {
            // A blank line: the height of its line feed's font.
            SelectMeasureFont(fonts[static_cast<std::size_t>(i)]);
            // Spacing is in points: 12 at 96 pixels per inch adds 16 pixels to the font height.
            int grow =
                s.metrics.tmHeight + vl::markup::HoldSize(static_cast<long long>(spacing) * m_pixelsPerInchY / 72);
            m_height = vl::markup::AddExtent(m_height, grow);
            if (s.pageSpaceLeft != -1) {
                s.pageSpaceLeft -= grow;
                long long pages = 0;
                s.pageSpaceLeft = vl::markup::PageSpaceAfter(s.pageSpaceLeft, s.pageHeight, true, &pages);
                m_height = vl::markup::AddExtent(m_height, pages * s.pageGap);
            }
        } else {
            std::size_t at = static_cast<std::size_t>(start);
            // A height of -1 means no limit. Otherwise each paragraph gets what the ones before it
            // left, and not less than 0.
            int available = height == -1 ? -1 : std::max(0, height - m_height);
            LayOutParagraph(dc, out.data() + at, fonts.data() + at, elements.data() + at, i - start, spacing, width,
                            available, flags);
        }
        // Spacing from a line feed belongs to the paragraph after it, so it is read only once this
        // one is laid out.
        if (!atEnd)
            spacing = spacings[static_cast<std::size_t>(i)];
        start = i + 1;
    }

    if (s.initialRecorded && s.initialFont)
        dc->SelectObject(s.initialFont);
    delete m_state;
    m_state = nullptr;
}

CString MarkupToPlainText(const char* text)
{
    if (!text || !*text)
        return CString();
    // Text without any of these characters is returned as it is, so a character that the loop
    // changes has to be in this set.
    if (!std::strpbrk(text, "_{\x01\x02\x03\x04\x05\x06\x07\x08\x0E"))
        return CString(text);
    CString out;
    for (const char* p = text; *p; ++p) {
        // "\{" is a brace shown as it stands, as the renderer shows it.
        if (*p == '{' && p > text && p[-1] == '\\' && !out.IsEmpty() && out[out.GetLength() - 1] == '\\') {
            // Both the source and the output must end in a backslash here, so one that came from
            // UnprotectedCharacter doesn't protect the brace.
            out.SetAt(out.GetLength() - 1, '{');
            continue;
        }
        if (*p == '{') {
            const char* close = std::strchr(p, '}');
            if (!close)
                break;
            // Codes are dropped without being obeyed: hidden text is kept, and tabs and pictures
            // leave nothing.
            p = close;
        } else if (*p == '_') {
            out += ' ';
        } else {
            out += UnprotectedCharacter(*p);
        }
    }
    return out;
}
