// The codes of markup texts read into the style of the characters they govern,
// hidden text, escapes, paragraphs, plain text and the fonts made per device
// context.
#include "tests/values/markup/markup_fixture.h"

namespace {

struct StyleCase {
    const char* text;
    char probe; // a character whose style is checked
    const char* face;
    int size;
    DWORD effects;
    COLORREF colour;
};

TEST_F(MarkupPage, EachCodeSetsTheStyleOfWhatFollows)
{
    const DWORD B = TEXTFX_BOLD, I = TEXTFX_ITALIC, U = TEXTFX_UNDERLINE;
    const COLORREF D = COLOUR_DEFAULT;
    const StyleCase cases[] = {
        {"x", 'x', "Arial", 10, 0, D},
        {"{b}x", 'x', "Arial", 10, B, D},
        {"{b+}x{b-}y", 'y', "Arial", 10, 0, D},
        {"{b-}x", 'x', "Arial", 10, B, D}, // a counter: -1 is on as well
        {"{b+1}x", 'x', "Arial", 10, 0, D},
        {"{b++}x", 'x', "Arial", 10, 0, D},
        {"{bx}x", 'x', "Arial", 10, 0, D}, // "+x" is neither switch
        {"{i+}x", 'x', "Arial", 10, I, D},
        {"{u+}x", 'x', "Arial", 10, U, D},
        {"{i+}{u+}{b+}x", 'x', "Arial", 10, B | I | U, D},
        {"{h+50%}x", 'x', "Arial", 15, 0, D},
        {"{h-50%}x", 'x', "Arial", 5, 0, D},
        {"{h+100%}x", 'x', "Arial", 20, 0, D},
        {"{h-2}{h-2}{h-2}{h-2}x", 'x', "Arial", 4, 0, D},
        {"{h+255}x", 'x', "Arial", 10, 0, D},
        {"{h+254}x", 'x', "Arial", 100, 0, D},
        // Growing by 254% twelve times passes the largest size for good (10 x 3.54^12 is
        // some 39 million points): held at 100, never wrapped round to a small size; a
        // change of -100% then takes any size to 0, and 12 points more give 12.
        {"{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}x", 'x',
         "Arial", 100, 0, D},
        {"{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}{h+254%}"
         "{h-100%}{h+12}x",
         'x', "Arial", 12, 0, D},
        {"{h}x", 'x', "Arial", 11, 0, D},
        {"{h+}x", 'x', "Arial", 10, 0, D},
        {"{h+4}{h+2}{h-}x", 'x', "Arial", 14, 0, D},
        {"{h3}x", 'x', "Arial", 10, 0, D},
        // Leading zeros count for nothing; a number past 254 is ignored however it is written.
        {"{h+0050%}x", 'x', "Arial", 15, 0, D},
        {"{h+0004}x", 'x', "Arial", 14, 0, D},
        {"{h+0}x", 'x', "Arial", 10, 0, D},
        {"{h-000}{h+2}x", 'x', "Arial", 12, 0, D},
        {"{h+4294967297}x", 'x', "Arial", 10, 0, D},
        {"{rDefault}x", 'x', "Arial", 10, 0, D},
        {"{r123}x", 'x', "Arial", 10, 0, D},
        {"{r#FF0000}x", 'x', "Arial", 10, 0, RGB(255, 0, 0)},
        {"{r#00ff80}x", 'x', "Arial", 10, 0, RGB(0, 255, 128)},
        {"{b+}{h+2}{fNoSuchStyle}x", 'x', "Arial", 12, B, D},
        {"{b+}{h+2}{fTimes New Roman,12}x", 'x', "Times New Roman", 12, 0, D},
        {"{fTimes New Roman,30,Bold}x", 'x', "Times New Roman", 30, B, D},
        {"{fHeading}x", 'x', "Times New Roman", 14, B, D},
        {"{k+}{b+}{h+4}x{k-}y", 'x', "Arial", 14, B, D},
        {"{k+}{b+}{h+4}x{k-}y", 'y', "Arial", 10, 0, D},
        {"{k-}x", 'x', "Arial", 10, 0, D},
        {"{z+}{Q}x", 'x', "Arial", 10, 0, D},
        {"{H+}{b+}{H-}x", 'x', "Arial", 10, 0, D}, // codes inside hidden text do nothing
        {"{s+}ab", 'A', "Arial", 9, 0, D},         // small capitals: lower case in the smaller size
        {"{s+}Ab", 'B', "Arial", 9, 0, D},
        {"{c+}x", 'X', "Arial", 10, 0, D},
    };
    for (const StyleCase& c : cases) {
        Render(c.text);
        const CTextStyleValue* style = StyleOf(c.probe);
        ASSERT_NE(style, nullptr) << c.text;
        EXPECT_STREQ(style->m_face, c.face) << c.text;
        EXPECT_EQ(style->m_size, c.size) << c.text;
        EXPECT_EQ(style->m_effects, c.effects) << c.text;
        EXPECT_EQ(style->m_colour, c.colour) << c.text;
    }
}

// A text that goes back and forth between fonts differing in one thing only (the colour,
// the face, an effect, the size) gets the right one at every switch, each made once.
TEST_F(MarkupPage, SwitchingBackAndForthFindsEachFontAgain)
{
    const COLORREF D = COLOUR_DEFAULT, red = RGB(255, 0, 0);
    Render("a{r#FF0000}b{rDefault}c{r#FF0000}d{fTimes New Roman,10}e{fArial,10}f{b+}g{b-}h{b+}i{b-}{h+2}j{h-}k");
    const struct {
        char probe;
        const char* face;
        int size;
        DWORD effects;
        COLORREF colour;
    } expected[] = {
        {'a', "Arial", 10, 0, D},           {'b', "Arial", 10, 0, red},         {'c', "Arial", 10, 0, D},
        {'d', "Arial", 10, 0, red},         {'e', "Times New Roman", 10, 0, D}, {'f', "Arial", 10, 0, D},
        {'g', "Arial", 10, TEXTFX_BOLD, D}, {'h', "Arial", 10, 0, D},           {'i', "Arial", 10, TEXTFX_BOLD, D},
        {'j', "Arial", 12, 0, D},           {'k', "Arial", 10, 0, D},
    };
    for (const auto& e : expected) {
        const CTextStyleValue* style = StyleOf(e.probe);
        ASSERT_NE(style, nullptr) << e.probe;
        EXPECT_STREQ(style->m_face, e.face) << e.probe;
        EXPECT_EQ(style->m_size, e.size) << e.probe;
        EXPECT_EQ(style->m_effects, e.effects) << e.probe;
        EXPECT_EQ(style->m_colour, e.colour) << e.probe;
    }
    // Arial plain, Arial red, Times New Roman, Arial bold, Arial at 12 points.
    EXPECT_EQ(layout.m_styles.size(), 5u);
}

TEST_F(MarkupPage, SmallCapitalsUpperCaseInTwoSizes)
{
    Render("{s+}Ab");
    EXPECT_EQ(Lines(), "AB");
    ASSERT_EQ(layout.GetLine(0)->GetRunCount(), 2);
    EXPECT_EQ(layout.m_styles[layout.GetLine(0)->GetRun(0)->m_fontIndex].m_size, 10);
    EXPECT_EQ(layout.m_styles[layout.GetLine(0)->GetRun(1)->m_fontIndex].m_size, 9);
    // 4 points make 3: 4 x 9 / 10 is 3 already.
    Render("{h-6}{s+}Ab");
    EXPECT_EQ(layout.m_styles[layout.GetLine(0)->GetRun(1)->m_fontIndex].m_size, 3);
}

struct TextCase {
    const char* text;
    const char* lines;
    int elements;
};

TEST_F(MarkupPage, WhatTheCodesLeaveOfTheText)
{
    const TextCase cases[] = {
        {"{H+}secret{H-}ok", "ok", 0},
        {"{H+}a{t}b{L3}{H-}ok", "ok", 0},
        {"{H-}hidden{H+}shown", "shown", 0}, // the hidden counter at -1 hides too
        {"\\{b+}x", "{b+}x", 0},
        {"Text {b+", "Text", 0},
        {"a{}b", "ab", 0},
        {"A_B", "A B", 0},
        {"a\x01"
         "b\x02"
         "c",
         "a_b,c", 0},
        {"{b\x02}x", "x", 0},
        {"a{t}b", "a!b", 1},
        {"{L2}a", "!a", 1},
        {"{L-1}a", "a", 0},
        {"{pa|b|c|d|e}x", "x", 0},
        {"{v3}", "", 0}, // a blank line makes no line, the empty last paragraph one
    };
    for (const TextCase& c : cases) {
        Render(c.text);
        EXPECT_EQ(Lines(), c.lines) << c.text;
        EXPECT_EQ(layout.m_elements.GetSize(), c.elements) << c.text;
    }
}

TEST_F(MarkupPage, EscapedBraceDoesNotSwitchBoldOn)
{
    Render("\\{b+}x");
    EXPECT_EQ(StyleOf('x')->m_effects, 0u);
}

TEST_F(MarkupPage, BlankLinesAndTidyBreaks)
{
    TEXTMETRIC tm = Metrics("Arial", kArial10);
    const char* text = "\n\n\n\nA\n\n\n\nB\n\n";
    Render(text, 1000, -1, MARKUP_TIDY);
    EXPECT_EQ(Lines(), "A|B");
    EXPECT_EQ(layout.m_height, 3 * tm.tmHeight); // A, one blank line, B
    Render(text);
    // Four blank lines, A, three, B, one blank line and an empty last paragraph.
    EXPECT_EQ(Lines(), "A|B|");
    EXPECT_EQ(layout.m_height, 10 * tm.tmHeight);
    EXPECT_EQ(layout.GetLine(2)->m_bottom - layout.GetLine(2)->m_top, 0);
}

TEST_F(MarkupPage, ParagraphSpacingComesBeforeParagraphsAfterLineFeeds)
{
    TEXTMETRIC tm = Metrics("Arial", kArial10);
    Render("A\nB", 1000, -1, 0, 6); // 6 points at 96 dpi are 8 pixels
    ASSERT_EQ(layout.GetLineCount(), 2);
    EXPECT_EQ(layout.GetLine(1)->m_top, tm.tmHeight + 8);
    int without = 0;
    Render("A");
    without = layout.m_height;
    Render("A\n", 1000, -1, 0, 6);
    EXPECT_EQ(layout.m_height, without + 8);
    Render("A{v12}B"); // 12 points: 16 pixels
    EXPECT_EQ(layout.GetLine(1)->m_top, tm.tmHeight + 16);
}

TEST(MarkupPlainText, CodesGoAndProtectedCharactersComeBack)
{
    struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"", ""},
        {"no codes at all", "no codes at all"},
        {"Tel:_{b+}123{b-}", "Tel: 123"},
        // An escaped brace is shown as it stands, with what follows it, as the renderer shows it.
        {"a\\{b+}c", "a{b+}c"},
        {"Smith_\\{b+}&_Sons{b+}!", "Smith {b+}& Sons!"},
        {"x{v5}y{t}z", "xyz"},
        {"line one\r\nline two\n", "line one\r\nline two\n"},
        {"Text {b+", "Text "},
        {"a\x01"
         "b\x02"
         "c",
         "a_b,c"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(MarkupToPlainText(c.text), c.plain) << c.text;
    EXPECT_STREQ(MarkupToPlainText(nullptr), "");
}

TEST_F(MarkupPage, EachDistinctFontIsMadeOncePerDeviceContext)
{
    const char* text = "plain {b+}bold{b-} {i+}italic{i-} {h+4}big{h-} plain {b+}bold again";
    long long before = CMarkupFontCache::FontsCreated();
    Render(text);
    long long made = CMarkupFontCache::FontsCreated() - before;
    EXPECT_EQ(made, 4); // plain, bold, italic, bigger
    EXPECT_EQ(layout.m_styles.size(), 4u);
    Render(text);
    Render("{b+}bold");
    EXPECT_EQ(CMarkupFontCache::FontsCreated() - before, made);
    // Another context makes its own: the starting style's font and the bold one.
    CDC other;
    ASSERT_TRUE(other.CreateCompatibleDC(nullptr));
    layout.RenderMarkupText(&styles, &other, 500, -1, 0, "{b+}bold", "Default");
    EXPECT_EQ(CMarkupFontCache::FontsCreated() - before, made + 2);
}

TEST_F(MarkupPage, UnknownStylesFallBackToTimesTenPoints)
{
    layout.RenderMarkupText(nullptr, &dc, 500, -1, 0, "x", "NoSuchStyle");
    ASSERT_NE(StyleOf('x'), nullptr);
    EXPECT_STREQ(StyleOf('x')->m_face, "Times New Roman");
    EXPECT_EQ(StyleOf('x')->m_size, 10);
    layout.RenderMarkupText(&styles, &dc, 500, -1, 0, "x", "Verdana,9,Italic");
    EXPECT_STREQ(StyleOf('x')->m_face, "Verdana");
    EXPECT_EQ(StyleOf('x')->m_effects, static_cast<DWORD>(TEXTFX_ITALIC));
}

TEST_F(MarkupPage, AMeasuringContextOfItsOwnResolution)
{
    CPresetResolutionDC measure;
    ASSERT_TRUE(measure.Create(75, 75));
    layout.RenderMarkupText(&styles, &measure, 500, -1, 0, "x", "Default");
    EXPECT_EQ(layout.m_pixelsPerInchY, 75);
    // 10 points at 75 dpi: -(10 x 75 / 72) truncated.
    ASSERT_EQ(layout.m_logFonts.size(), 1u);
    EXPECT_EQ(layout.m_logFonts[0].lfHeight, -10);
}

TEST_F(MarkupPage, CopiesReferToTheirOwnElements)
{
    Render("a{t}b{L2}c");
    CMarkupLayout copy;
    copy.CopyFrom(layout);
    ASSERT_EQ(copy.m_elements.GetSize(), 2);
    for (int r = 0; r < copy.GetLine(0)->GetRunCount(); ++r) {
        CMarkupElement* e = copy.GetLine(0)->GetRun(r)->m_element;
        if (e) {
            EXPECT_GE(copy.m_elements.FindPtr(e), 0);
        }
    }
    EXPECT_EQ(copy.m_width, layout.m_width);
    EXPECT_EQ(copy.m_height, layout.m_height);
}

} // namespace
