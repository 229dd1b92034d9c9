/*
 * Turns a set of effect flags and a colour into words for the user, stored keywords, markup codes
 * and HTML tags, and reads the stored keywords back. One table pairs the flags with their words,
 * so descriptions, keywords and codes come out in the same order, with the colour last; a second
 * table lists the spellings accepted on reading. Nothing is kept between calls: the writers only
 * read the flags and the colour, and the reader replaces both.
 */
#include "values/markup/text_effects.h"

#include "core/text/string_helpers.h"
#include "values/markup/colour_words.h"

#include <cstring>

namespace {
struct EffectWords {
    DWORD flag;
    const char* description; // null: not described
    const char* keyword;     // null: not stored
    const char* markup;      // null: no code
};
// In the order every representation lists them.
const EffectWords kEffects[] = {
    {TEXTFX_BOLD, "Bold", "Bold", "{b+}"},
    {TEXTFX_ITALIC, "Italic", "Italic", "{i+}"},
    {TEXTFX_UNDERLINE, "Underline", "Underline", "{u+}"},
    {TEXTFX_SMALLCAPS, "Small Caps", "SmallCaps", "{s+}"},
    {TEXTFX_ALLCAPS, "All Caps", "AllCaps", "{c+}"},
    {TEXTFX_BIGGER, "1 Pt Bigger", "Bigger", "{h+1}"},
    {TEXTFX_FIXEDWIDTH, nullptr, "FixedWidth", nullptr},
};

struct KeywordFlag {
    const char* word;
    DWORD flag;
};
// The words stand in lower case because FromText lowers a word before comparing it. A keyword that
// ToText writes needs its lower-case form here ("SmallCaps" is found as "smallcaps"); without it
// the word would be tried as a colour and the effect lost on reading.
const KeywordFlag kKeywords[] = {
    {"bold", TEXTFX_BOLD},
    {"b", TEXTFX_BOLD},
    {"italic", TEXTFX_ITALIC},
    {"i", TEXTFX_ITALIC},
    {"underline", TEXTFX_UNDERLINE},
    {"uline", TEXTFX_UNDERLINE},
    {"u", TEXTFX_UNDERLINE},
    {"smallcaps", TEXTFX_SMALLCAPS},
    {"scaps", TEXTFX_SMALLCAPS},
    {"s", TEXTFX_SMALLCAPS},
    {"allcaps", TEXTFX_ALLCAPS},
    {"caps", TEXTFX_ALLCAPS},
    {"a", TEXTFX_ALLCAPS},
    {"bigger", TEXTFX_BIGGER},
    {"fixedwidth", TEXTFX_FIXEDWIDTH},
};

bool HasColour(COLORREF c)
{
    return c != COLOUR_DEFAULT;
}
} // namespace

CString TextEffects::Describe() const
{
    CStringArray words;
    for (const EffectWords& e : kEffects)
        if (e.description && (flags & e.flag))
            words.Add(e.description);
    if (HasColour(colour))
        words.Add(vl::colours::ColourName(colour));
    return JoinStrings(words, ", ");
}

CString TextEffects::ToText() const
{
    CString text;
    for (const EffectWords& e : kEffects)
        if (e.keyword && (flags & e.flag))
            AppendWithSpace(text, e.keyword);
    if (HasColour(colour)) {
        // A colour name of several words ("Light grey") is kept together in
        // parentheses, so that it reads back as one word.
        CString keyword = vl::colours::ColourKeyword(colour);
        if (keyword.Find(' ') >= 0)
            keyword = "(" + keyword + ")";
        AppendWithSpace(text, keyword);
    }
    return text.IsEmpty() ? CString("Normal") : text;
}

// A word is tried as an effect first and only then as a colour. "Bold caps" gives 0x01 | 0x10 =
// 0x11 and leaves the default colour.
BOOL TextEffects::FromText(const char* text)
{
    // Both members start afresh, so that null, an empty text and "Normal" also clear what was set
    // before.
    flags = 0;
    colour = COLOUR_DEFAULT;
    if (!text || !*text || CString(text).CompareNoCase("Normal") == 0)
        return TRUE;
    CStringArray words;
    SplitStringAtChar(text, words, ' ');
    for (int i = 0; i < words.GetSize(); ++i) {
        CString word = words[i];
        word.MakeLower();
        bool known = false;
        for (const KeywordFlag& k : kKeywords)
            if (word == k.word) {
                flags |= k.flag;
                known = true;
                break;
            }
        if (!known) {
            CString name = words[i];
            // The length is tested first so that an empty word is never indexed.
            if (name.GetLength() >= 2 && name[0] == '(' && name[name.GetLength() - 1] == ')')
                name = name.Mid(1, name.GetLength() - 2);
            COLORREF c = colour;
            // A word that is no colour either changes nothing; of several colours the last one
            // read stays.
            if (vl::colours::ParseColourKeyword(name, &c))
                colour = c;
        }
    }
    return TRUE;
}

CString TextEffects::ToMarkup() const
{
    CString text;
    for (const EffectWords& e : kEffects)
        if (e.markup && (flags & e.flag))
            text += e.markup;
    if (HasColour(colour))
        text += "{r" + FormatColourHex(colour) + "}";
    return text;
}

CString TextEffects::ColourToHtmlHex() const
{
    COLORREF c = HasColour(colour) ? colour : 0;
    CString text;
    // A COLORREF holds red in its lowest byte, so the parts are taken out one by one to get the
    // HTML order: RGB(255, 128, 0) gives "FF8000".
    text.Format("%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

CString TextEffects::ToHtmlTags(BOOL opening) const
{
    int step = 0;
    // Bigger and smaller together cancel out, and no size step is written.
    if ((flags & TEXTFX_BIGGER) && !(flags & TEXTFX_SMALLER))
        step = 1;
    else if ((flags & TEXTFX_SMALLER) && !(flags & TEXTFX_BIGGER))
        step = -1;
    CStringArray tags;
    // Size and colour share one font tag, so at most one has to be closed.
    if (HasColour(colour) || step != 0) {
        CString font = "<font";
        if (step > 0)
            font += " size=\"+1\"";
        else if (step < 0)
            font += " size=\"-1\"";
        if (HasColour(colour))
            font += " color=\"#" + ColourToHtmlHex() + "\"";
        font += ">";
        tags.Add(font);
    }
    if (flags & TEXTFX_BOLD)
        tags.Add("<b>");
    if (flags & TEXTFX_ITALIC)
        tags.Add("<i>");
    CString text;
    if (opening) {
        for (int i = 0; i < tags.GetSize(); ++i)
            text += tags[i];
        return text;
    }
    // The closing tags come from the same list, walked backwards so that they nest. The name ends
    // at the first blank or bracket, which drops the size and colour of the font tag.
    for (int i = static_cast<int>(tags.GetSize()) - 1; i >= 0; --i) {
        CString name = tags[i].Mid(1);
        int end = name.FindOneOf(" >");
        if (end >= 0)
            name = name.Left(end);
        text += "</" + name + ">";
    }
    return text;
}
