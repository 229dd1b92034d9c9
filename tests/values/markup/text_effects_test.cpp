// Text style effects in their four forms: descriptions, stored keywords, markup
// codes and HTML tags; and the markup codes read back by the renderer.
#include "tests/values/markup/markup_fixture.h"
#include "values/markup/colour_words.h"
#include "values/markup/text_effects.h"

namespace {

constexpr COLORREF kNone = COLOUR_DEFAULT;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Flags and colour are the input; the rest is the text expected from each of the four forms, with
// open and close as the two halves of the HTML one.
struct EffectsCase {
    DWORD flags;
    COLORREF colour;
    const char* described;
    const char* stored;
    const char* markup;
    const char* open;
    const char* close;
};

// The rows show what each form leaves out. Underline, small caps and all caps give no HTML tags,
// fixed width appears only as a stored keyword, and the smaller step appears only in HTML. With
// bigger and smaller both set, the two cancel in HTML and no size is written, while the other
// three forms keep the bigger step. The font tag is the outermost, so the closing tags run in
// reverse order.
const EffectsCase kCases[] = {
    {0, kNone, "", "Normal", "", "", ""},
    {TEXTFX_BOLD | TEXTFX_SMALLCAPS, kNone, "Bold, Small Caps", "Bold SmallCaps", "{b+}{s+}", "<b>", "</b>"},
    {TEXTFX_BOLD | TEXTFX_ITALIC, kRed, "Bold, Italic, Custom Colour", "Bold Italic #ff0000", "{b+}{i+}{r#ff0000}",
     "<font color=\"#FF0000\"><b><i>", "</i></b></font>"},
    {TEXTFX_BIGGER | TEXTFX_BOLD, kRed, "Bold, 1 Pt Bigger, Custom Colour", "Bold Bigger #ff0000",
     "{b+}{h+1}{r#ff0000}", "<font size=\"+1\" color=\"#FF0000\"><b>", "</b></font>"},
    {TEXTFX_UNDERLINE, kNone, "Underline", "Underline", "{u+}", "", ""},
    {TEXTFX_ALLCAPS | TEXTFX_ITALIC, kNone, "Italic, All Caps", "Italic AllCaps", "{i+}{c+}", "<i>", "</i>"},
    {TEXTFX_FIXEDWIDTH, kNone, "", "FixedWidth", "", "", ""},
    {TEXTFX_SMALLER, kNone, "", "Normal", "", "<font size=\"-1\">", "</font>"},
    {TEXTFX_BIGGER | TEXTFX_SMALLER, kBlue, "1 Pt Bigger, Custom Colour", "Bigger #0000ff", "{h+1}{r#0000ff}",
     "<font color=\"#0000FF\">", "</font>"},
};

TEST(TextEffectsForms, EachFormOfTheTable)
{
    for (const EffectsCase& c : kCases) {
        TextEffects fx;
        fx.flags = c.flags;
        fx.colour = c.colour;
        EXPECT_STREQ(fx.Describe(), c.described) << c.stored;
        EXPECT_STREQ(fx.ToText(), c.stored) << c.stored;
        EXPECT_STREQ(fx.ToMarkup(), c.markup) << c.stored;
        EXPECT_STREQ(fx.ToHtmlTags(TRUE), c.open) << c.stored;
        EXPECT_STREQ(fx.ToHtmlTags(FALSE), c.close) << c.stored;
        // The stored form reads back (the smaller step is not stored).
        TextEffects read;
        ASSERT_TRUE(read.FromText(fx.ToText()));
        // For bigger and smaller together the stored text is "Bigger #0000ff", so bigger alone
        // comes back. A default colour adds no word to the stored text and must still read back as
        // kNone.
        EXPECT_EQ(read.flags, c.flags & ~static_cast<DWORD>(TEXTFX_SMALLER)) << c.stored;
        EXPECT_EQ(read.colour, c.colour) << c.stored;
    }
}

TEST(TextEffectsForms, KeywordsAreReadLeniently)
{
    struct {
        const char* text;
        DWORD flags;
        COLORREF colour;
    } cases[] = {
        {"b i u", 7, kNone},
        {"Caps", 0x10, kNone},
        {"NORMAL", 0, kNone},
        {"uline scaps a", 0x1C, kNone},
        {"sparkly", 0, kNone},
        {"Bold Default", 1, kNone},
        {"  italic   #00FF00 ", 2, RGB(0, 255, 0)},
        {"", 0, kNone},
    };
    for (const auto& c : cases) {
        TextEffects fx;
        // Starting with bits set shows that reading replaces the flags instead of adding to them:
        // "NORMAL", "sparkly" and "" must each end at 0. An unknown word is skipped and the call
        // still succeeds.
        fx.flags = 0xFF;
        EXPECT_TRUE(fx.FromText(c.text));
        EXPECT_EQ(fx.flags, c.flags) << c.text;
        EXPECT_EQ(fx.colour, c.colour) << c.text;
    }
    TextEffects fx;
    EXPECT_TRUE(fx.FromText(nullptr));
}

TEST(TextEffectsForms, HtmlColourDigits)
{
    TextEffects fx;
    EXPECT_STREQ(fx.ColourToHtmlHex(), "000000");
    fx.colour = 0xFFFFFFFF;
    EXPECT_STREQ(fx.ColourToHtmlHex(), "FFFFFF");
    // RGB puts red in the lowest byte, so this value is 0x000CAB12; the digits come out red first,
    // in capitals, with the leading zero of 0C kept.
    fx.colour = RGB(0x12, 0xAB, 0x0C);
    EXPECT_STREQ(fx.ColourToHtmlHex(), "12AB0C");
}

CString AmericanName(COLORREF)
{
    return "Custom Color";
}

TEST(TextEffectsForms, ColourWordsComeFromTheirOwner)
{
    vl::colours::ColourWordHooks hooks{};
    hooks.name = AmericanName;
    // The hooks outlive this test, so the previous set is kept and put back. The check in between
    // is an EXPECT because a failing ASSERT would return before the restore.
    vl::colours::ColourWordHooks old = vl::colours::SetColourWordHooks(hooks);
    TextEffects fx;
    fx.colour = kRed;
    EXPECT_STREQ(fx.Describe(), "Custom Color");
    vl::colours::SetColourWordHooks(old);
    EXPECT_STREQ(fx.Describe(), "Custom Colour");
}

TEST_F(MarkupPage, TheRendererReadsTheEffectsMarkup)
{
    TextEffects fx;
    fx.flags = TEXTFX_BOLD | TEXTFX_ITALIC | TEXTFX_UNDERLINE | TEXTFX_BIGGER;
    fx.colour = kRed;
    CString text = fx.ToMarkup() + "x";
    Render(text);
    const CTextStyleValue* style = StyleOf('x');
    ASSERT_NE(style, nullptr);
    // The bigger step reaches the style as a size, here 11, and not as a bit of m_effects, so the
    // expected mask leaves it out.
    EXPECT_EQ(style->m_effects, static_cast<DWORD>(TEXTFX_BOLD | TEXTFX_ITALIC | TEXTFX_UNDERLINE));
    EXPECT_EQ(style->m_size, 11);
    EXPECT_EQ(style->m_colour, kRed);
}

TEST(TextStyleSettings, SettingsTextsRoundTrip)
{
    struct {
        const char* text;
        const char* face;
        int size;
        DWORD effects;
        COLORREF colour;
        const char* written;
    } cases[] = {
        {"Arial,12,Bold Italic", "Arial", 12, 3, kNone, "Arial,12,Bold Italic"},
        {"Times New Roman,10", "Times New Roman", 10, 0, kNone, "Times New Roman,10,Normal"},
        // The face is taken as it stands; the size may have blanks around it.
        {" Courier New , 9 , Underline #ff0000", " Courier New ", 9, 4, kRed, " Courier New ,9,Underline #ff0000"},
    };
    for (const auto& c : cases) {
        CTextStyleValue style;
        ASSERT_TRUE(style.SetFromSettingsString(c.text)) << c.text;
        EXPECT_STREQ(style.m_face, c.face);
        EXPECT_EQ(style.m_size, c.size);
        EXPECT_EQ(style.m_effects, c.effects);
        EXPECT_EQ(style.m_colour, c.colour);
        EXPECT_STREQ(style.GetSettingsString(), c.written);
    }
    CTextStyleValue style;
    // A face and a numeric size are both required: these four have no text, no size, a size that
    // is no number, and an empty face.
    for (const char* bad : {"", "Arial", "Arial,big", ",10"})
        EXPECT_FALSE(style.SetFromSettingsString(bad)) << bad;
    CMapStringToString named;
    named.SetAt("Report Text", "Arial,8,Bold");
    EXPECT_TRUE(ResolveTextStyle(style, &named, "Report Text"));
    EXPECT_EQ(style.m_size, 8);
    // An unknown name gives FALSE and also resets the style: the 8 point Arial of the call before
    // gives way to Times New Roman at 10 points.
    EXPECT_FALSE(ResolveTextStyle(style, &named, "Missing"));
    EXPECT_STREQ(style.GetSettingsString(), "Times New Roman,10,Normal");
}

} // namespace
