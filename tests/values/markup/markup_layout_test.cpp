// Lines laid out with the font's own advances: breaks, tabs, indents, pages,
// pictures of automatic size, alignment and clamping.
#include "tests/values/markup/markup_fixture.h"

#include <sstream>
#include <vector>

namespace {

// Words put on lines the way a reader would: as many as fit, measured in one
// piece.
std::vector<std::string> GreedyLines(MarkupPage* page, const std::vector<std::string>& words, int width,
                                     CSize (*measure)(MarkupPage*, const std::string&))
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& w : words) {
        std::string candidate = line.empty() ? w : line + " " + w;
        if (line.empty() || measure(page, candidate).cx <= width)
            line = candidate;
        else {
            lines.push_back(line);
            line = w;
        }
    }
    lines.push_back(line);
    return lines;
}

class MarkupLayoutTest : public MarkupPage {
public:
    static CSize Arial10(MarkupPage* page, const std::string& text)
    {
        return static_cast<MarkupLayoutTest*>(page)->Extent("Arial", kArial10, FW_NORMAL, text.c_str());
    }
};

TEST_F(MarkupLayoutTest, LinesBreakWhereTheMeasuredWordsStopFitting)
{
    const char* text = "Seven dense maps hold each small town near the river bank and one more";
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    CSize whole = Arial10(this, text);
    for (int width : {60, 90, 120, 150, 200, static_cast<int>(whole.cx) - 1, static_cast<int>(whole.cx)}) {
        std::vector<std::string> expected = GreedyLines(this, words, width, &MarkupLayoutTest::Arial10);
        Render(text, width);
        ASSERT_EQ(layout.GetLineCount(), static_cast<int>(expected.size())) << "width " << width;
        int widest = 0;
        for (int i = 0; i < layout.GetLineCount(); ++i) {
            std::string got;
            const CMarkupLine* line = layout.GetLine(i);
            for (int r = 0; r < line->GetRunCount(); ++r)
                got += line->GetRun(r)->m_text.GetString();
            EXPECT_EQ(got, expected[static_cast<std::size_t>(i)]) << "width " << width;
            // Blanks at the break do not count.
            EXPECT_EQ(line->Width(), Arial10(this, expected[static_cast<std::size_t>(i)]).cx);
            widest = std::max(widest, line->Width());
        }
        EXPECT_EQ(layout.m_width, widest + layout.m_leftOverhang + layout.m_rightOverhang);
    }
}

TEST_F(MarkupLayoutTest, LongWordsOverflowAndNonBreakingSpacesHold)
{
    CSize longWord = Arial10(this, "Extraordinarily");
    Render("Extraordinarily long", longWord.cx / 2);
    EXPECT_EQ(Lines(), "Extraordinarily|long");
    EXPECT_GE(layout.m_width, longWord.cx);
    // "A_B" is one word drawn "A B".
    CSize ab = Arial10(this, "A B");
    Render("xx A_B", ab.cx + 2);
    EXPECT_EQ(Lines(), "xx|A B");
    // Blanks at the start of a paragraph count.
    Render("   word");
    EXPECT_EQ(layout.GetLine(0)->Width(), Arial10(this, "   word").cx);
}

TEST_F(MarkupLayoutTest, TabsReachTheNextStop)
{
    TEXTMETRIC tm = Metrics("Arial", kArial10);
    const int avg = tm.tmAveCharWidth;
    const int ab = Arial10(this, "ab").cx;
    struct {
        const char* text;
        int tabWidth;
    } cases[] = {
        {"ab{t}c", 8 * avg - ab},         // every 8 average widths at first
        {"{T10}ab{t}c", 10 * avg - ab},   // every 10
        {"{T5,10}ab{t}c", 5 * avg - ab},  // the first stop beyond
        {"{T0,10}ab{t}c", 8 * avg - ab},  // no stops, interval untouched
        {"{T10,5}ab{t}c", 10 * avg - ab}, // a single stop 10
        {"{T}ab{t}c", 8 * avg - ab},
    };
    for (const auto& c : cases) {
        Render(c.text);
        ASSERT_EQ(layout.GetLine(0)->GetRunCount(), 3) << c.text;
        EXPECT_EQ(layout.GetLine(0)->GetRun(1)->m_width, c.tabWidth) << c.text;
    }
    // A tab past the last stop is one unit wide.
    std::string wide = "{T1,2}" + std::string(10, 'W') + "{t}c";
    Render(wide.c_str());
    EXPECT_EQ(layout.GetLine(0)->GetRun(1)->m_width, 1);
    // A tab on a line whose right edge is on a stop goes on to the next one,
    // never 0.
    Render("{T1}ab{t}{t}c");
    int afterFirst = ab + layout.GetLine(0)->GetRun(1)->m_width;
    EXPECT_EQ(afterFirst % avg, 0);
    EXPECT_EQ(layout.GetLine(0)->GetRun(2)->m_width, avg);
}

TEST_F(MarkupLayoutTest, IndentsApplyToTheLinesMadeAfterThem)
{
    TEXTMETRIC tm = Metrics("Arial", kArial10);
    int width = Arial10(this, "aaa bbb").cx;
    Render("{L4}aaa bbb ccc ddd eee", width + 4 * tm.tmAveCharWidth);
    ASSERT_GE(layout.GetLineCount(), 2);
    EXPECT_EQ(layout.GetLine(0)->m_startX,
              0); // the indent in force when the paragraph began
    EXPECT_EQ(layout.GetLine(1)->m_startX, 4 * tm.tmAveCharWidth);
    EXPECT_EQ(layout.GetLine(1)->Width(), 4 * tm.tmAveCharWidth + Arial10(this, "ccc ddd").cx);
    // The next paragraph keeps it; {L0} ends it for the lines after.
    Render("{L4}aaa\nbbb{L0} ccc ddd eee fff", width);
    EXPECT_EQ(layout.GetLine(1)->m_startX, 4 * tm.tmAveCharWidth);
    EXPECT_EQ(layout.GetLine(layout.GetLineCount() - 1)->m_startX, 0);
}

TEST_F(MarkupLayoutTest, LinesMoveToTheNextPageButNeverUp)
{
    // 28 points: a line taller than 30 pixels.
    const char* big = "{h+18}A";
    Render(big);
    const int h = layout.m_height;
    ASSERT_GT(h, 30);
    ASSERT_LT(h, 100);
    // 30 left on this page of 100: the line starts on the next page.
    Render(big, 1000, -1, 0, 0, 30, 100);
    EXPECT_EQ(layout.GetLine(0)->m_top, 30);
    // On a fresh page it stays, even when the page is smaller than the line.
    Render(big, 1000, -1, 0, 0, 0, 30);
    EXPECT_EQ(layout.GetLine(0)->m_top, 0);
    // The line after a line taller than the page goes on below it: here on the
    // page where the tall line ends (at 30, with 60 - h left) or at the start of
    // the next (at 60).
    Render("{h+18}A\nB", 1000, -1, 0, 0, 0, 30);
    ASSERT_EQ(layout.GetLineCount(), 2);
    const CMarkupLine* second = layout.GetLine(1);
    EXPECT_GE(second->m_top, layout.GetLine(0)->m_bottom);
    int secondHeight = second->m_bottom - second->m_top;
    int expectedTop = secondHeight <= 60 - h ? h : 60;
    EXPECT_EQ(second->m_top, expectedTop);
    // Without paging nothing moves.
    Render("{h+18}A\nB");
    EXPECT_EQ(layout.GetLine(1)->m_top, h);
}

// Pages with room between them (a page's bottom and top margins): a line that does not
// fit goes past what is left of the page and past that room, to the top of the next page;
// a blank line that ends past a page's end puts what follows below the room as well. A
// text that begins inside the room begins below it.
TEST_F(MarkupLayoutTest, LinesStepOverTheRoomBetweenPages)
{
    const char* big = "{h+18}A";
    Render(big);
    const int h = layout.m_height;
    ASSERT_GT(h, 30);
    ASSERT_LT(h, 100);
    // 30 left on this page of 100, then 40 between the pages: the line starts at 70,
    // where the next page's room begins; what follows keeps the pages' rhythm of 140.
    Render("{h+18}A\nB\nC", 1000, -1, 0, 0, 30, 100, 40);
    ASSERT_EQ(layout.GetLineCount(), 3);
    EXPECT_EQ(layout.GetLine(0)->m_top, 70);
    EXPECT_EQ(layout.GetLine(1)->m_top, 70 + h);
    // The third line does not fit in what the page has left (100 - 2h) and starts where
    // the page after begins: 70 + 100 + 40.
    if (3 * h > 100) {
        EXPECT_EQ(layout.GetLine(2)->m_top, 210);
    }
    // A line that fits stays where it is.
    Render(big, 1000, -1, 0, 0, 90, 100, 40);
    EXPECT_EQ(layout.GetLine(0)->m_top, 0);
    // Starting 10 units into the gap of 40: below the gap's 30 units that are left.
    Render(big, 1000, -1, 0, 0, -10, 100, 40);
    EXPECT_EQ(layout.GetLine(0)->m_top, 30);
    // Starting right at a page's end: below the whole gap.
    Render(big, 1000, -1, 0, 0, 0, 100, 40);
    EXPECT_EQ(layout.GetLine(0)->m_top, 40);
    // Starting 15 units above the next page's room (in its top margin): 15 lower.
    Render(big, 1000, -1, 0, 0, 115, 100, 40);
    EXPECT_EQ(layout.GetLine(0)->m_top, 15);
    // A blank line that uses up the page: the next line starts below the gap.
    Render("\nB", 1000, -1, 0, 0, 5, 100, 40);
    ASSERT_EQ(layout.GetLineCount(), 1);
    EXPECT_GE(layout.GetLine(0)->m_top, 5 + 40);
    // Without a gap, as before: the line starts where the page ends.
    Render(big, 1000, -1, 0, 0, 30, 100, 0);
    EXPECT_EQ(layout.GetLine(0)->m_top, 30);
}

TEST_F(MarkupLayoutTest, KeepingTheRestOnTheLastLineThatFits)
{
    const char* text = "one two three four five six seven eight";
    int width = Arial10(this, "one two").cx;
    Render(text, width);
    int wrapped = layout.GetLineCount();
    ASSERT_GT(wrapped, 2);
    TEXTMETRIC tm = Metrics("Arial", kArial10);
    Render(text, width, 2 * tm.tmHeight, MARKUP_KEEP_REST);
    EXPECT_EQ(layout.GetLineCount(), 2);
    // Without a height limit such a paragraph is not wrapped at all.
    Render(text, width, -1, MARKUP_KEEP_REST);
    EXPECT_EQ(layout.GetLineCount(), 1);
}

TEST_F(MarkupLayoutTest, PicturesOfAutomaticSizeTakeTheRestOfTheLine)
{
    struct {
        const char* text;
        int width, height;
    } cases[] = {
        {"{p no_such_picture.bmp}", 200, 200},   // both automatic, no height limit: square
        {"{p no_such_picture.bmp|1in}", 96, 96}, // 96 dpi
        {"{p no_such_picture.bmp|2in|0.5in}", 192, 48},
        {"{p no_such_picture.bmp|-1in|1in}", 200, 96}, // a negative width is automatic
        {"{p no_such_picture.bmp|||nw}", 200, 200},
    };
    for (const auto& c : cases) {
        Render(c.text, 200);
        ASSERT_EQ(layout.m_elements.GetSize(), 1) << c.text;
        auto* picture = static_cast<CMarkupPicture*>(layout.m_elements[0]);
        EXPECT_EQ(picture->m_width, c.width) << c.text;
        EXPECT_EQ(picture->m_height, c.height) << c.text;
    }
    Render("{p no_such_picture.bmp|||nw}", 200);
    EXPECT_EQ(static_cast<CMarkupPicture*>(layout.m_elements[0])->m_alignment, 6);
    // With a height limit an automatic height takes what is left of it.
    Render("{p no_such_picture.bmp}", 200, 50);
    EXPECT_EQ(static_cast<CMarkupPicture*>(layout.m_elements[0])->m_height, 50);
}

TEST(MarkupAlign, LinesAlignToTheWidestLine)
{
    CMarkupLayout layout;
    for (int w : {100, 60}) {
        auto* line = new CMarkupLine;
        line->m_right = w;
        line->m_bottom = 10;
        layout.m_lines.Add(line);
    }
    EXPECT_EQ(layout.GetMaxLineWidth(), 100);
    struct {
        int mode, left0, left1;
    } cases[] = {{1, 0, 20}, {2, 0, 40}, {0, 0, 0}, {7, 0, 0}};
    for (const auto& c : cases) {
        layout.AlignLines(c.mode, 0);
        EXPECT_EQ(layout.GetLine(0)->m_left, c.left0) << c.mode;
        EXPECT_EQ(layout.GetLine(1)->m_left, c.left1) << c.mode;
        EXPECT_EQ(layout.GetLine(1)->Width(), 60) << c.mode;
    }
}

TEST(MarkupAlign, ClampingCutsTheLayoutToACell)
{
    CMarkupLayout layout;
    auto* line = new CMarkupLine;
    line->m_left = 5;
    line->m_right = 120;
    line->m_top = 30;
    line->m_bottom = 60;
    layout.m_lines.Add(line);
    layout.m_width = 130;
    layout.m_height = 60;
    layout.ClampToSize(100, 40);
    EXPECT_EQ(layout.m_width, 100);
    EXPECT_EQ(layout.m_height, 40);
    EXPECT_EQ(line->m_right, 100);
    EXPECT_EQ(line->m_bottom, 40);
    EXPECT_EQ(line->m_top, 30);
    layout.ClampToSize(-5, 20);
    EXPECT_EQ(layout.m_width, 0);
    EXPECT_EQ(line->m_left, 0);
    // A rotated layout takes the cell's sides the other way round.
    layout.m_rotated = 1;
    layout.m_height = 60;
    layout.ClampToSize(10, 100);
    EXPECT_EQ(layout.m_height, 10);
}

} // namespace

namespace {
TEST_F(MarkupLayoutTest, HugeNumbersInCodesAreHeldNotOverflowed)
{
    // Each finishes quickly and lays out: sizes are held, pages are counted, not walked.
    const char* texts[] = {
        "{L2000000000}a b c",
        "{T2000000000}a{t}b",
        "{T1,2147483647}a{t}b",
        "{v2000000000}a",
        "{p x.bmp|99999999in|99999999in}",
        "{h+18}A\nB\n{v2000000000}C",
    };
    for (const char* text : texts) {
        Render(text, 100, -1, 0, 0, 0, 1);
        EXPECT_GE(layout.m_height, 0) << text;
        EXPECT_GE(layout.m_width, 0) << text;
        for (int i = 1; i < layout.GetLineCount(); ++i)
            EXPECT_GE(layout.GetLine(i)->m_top, layout.GetLine(i - 1)->m_bottom) << text;
    }
}

// Six hundred lines, each after the largest spacing a "{v}" code gives (some four million
// pixels), add up to more than a 32-bit height: the lines still run down the page, one below
// the other, and the layout's height is never negative, paged or not.
TEST_F(MarkupLayoutTest, ThousandsOfMillionsOfPixelsOfSpacingNeverRunBackUp)
{
    std::string text = "a";
    for (int i = 0; i < 600; ++i)
        text += "{v2000000000}a";
    for (int pageHeight : {-1, 1, 1000000000}) {
        Render(text.c_str(), 100, -1, 0, 0, pageHeight == -1 ? -1 : 0, pageHeight);
        ASSERT_EQ(layout.GetLineCount(), 601) << pageHeight;
        EXPECT_GT(layout.GetLine(1)->m_top, layout.GetLine(0)->m_bottom) << pageHeight;
        for (int i = 1; i < layout.GetLineCount(); ++i)
            ASSERT_GE(layout.GetLine(i)->m_top, layout.GetLine(i - 1)->m_bottom) << pageHeight << " line " << i;
        EXPECT_GE(layout.m_height, layout.GetLine(600)->m_bottom) << pageHeight;
        EXPECT_GT(layout.m_height, 100000000) << pageHeight;
    }
    // The same along a line that is never wrapped: six hundred tabs of the widest interval.
    std::string tabs = "{T2000000000}";
    for (int i = 0; i < 600; ++i)
        tabs += "a{t}";
    Render(tabs.c_str(), 100, -1, MARKUP_KEEP_REST);
    ASSERT_EQ(layout.GetLineCount(), 1);
    EXPECT_GT(layout.GetLine(0)->m_right, 100000000);
    EXPECT_GT(layout.m_width, 100000000);
}
} // namespace

namespace {
TEST_F(MarkupLayoutTest, ItalicGlyphsReachingPastTheirRunCountInTheWidth)
{
    // The glyph's own A and C widths, read here from a font made without the engine.
    LOGFONT lf{};
    lf.lfHeight = -(20 * 96 / 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 1;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    CFont italic;
    ASSERT_TRUE(italic.CreateFontIndirect(&lf));
    CFont* old = dc.SelectObject(&italic);
    ABC abc{};
    ASSERT_TRUE(dc.GetCharABCWidths('f', 'f', &abc));
    int advance = dc.GetTextExtent("f", 1).cx;
    dc.SelectObject(old);
    const int left = std::max(0, -abc.abcA);
    const int right = std::max(0, -abc.abcC);
    ASSERT_GT(right, 0); // the italic f leans out past its advance
    Render("{fTimes New Roman,20,Italic}f");
    EXPECT_EQ(layout.m_leftOverhang, left);
    EXPECT_EQ(layout.m_rightOverhang, right);
    EXPECT_EQ(layout.m_width, left + advance + right);
}
} // namespace
