// Laid-out markup drawn into a memory page: the pixels show weight, colour,
// alignment, scale, rotation, pictures and ellipses. A few pages are also
// written as PNG files into the test's temporary folder to be looked at; no
// assertion depends on anti-aliasing.
#include "platform/testing/testing.h"
#include "tests/values/markup/markup_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool Reddish(COLORREF c)
{
    return GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100;
}
bool Bluish(COLORREF c)
{
    return GetBValue(c) > 150 && GetRValue(c) < 100 && GetGValue(c) < 100;
}

class MarkupDraw : public MarkupPage {
protected:
    // Draws the layout at its own size with its top-left corner at (x, y).
    void DrawAt(int x, int y, int flags = 0, int lineCount = -1)
    {
        CRect dest(x, y, x + layout.m_width, y + layout.m_height);
        layout.DrawMarkupText(&dc, dest, CRect(0, 0, W, H), nullptr, flags, lineCount);
    }
    int Count(bool (*test)(COLORREF), const CRect& r) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += test(dc.GetPixel(x, y));
        return n;
    }
    void Grab(const char* name)
    {
        std::string path = std::string(::testing::TempDir()) + name;
        VlSaveBitmapToPng(static_cast<HBITMAP>(bitmap.GetSafeHandle()), path.c_str());
    }
    static const CRect kPage;
};
const CRect MarkupDraw::kPage(0, 0, MarkupPage::W, MarkupPage::H);

TEST_F(MarkupDraw, BoldTextCarriesMoreInk)
{
    Render("IIIIIIIIII");
    DrawAt(10, 10);
    int normal = Ink(kPage);
    Clear();
    Render("{b+}IIIIIIIIII");
    DrawAt(10, 10);
    int bold = Ink(kPage);
    EXPECT_GT(normal, 0);
    EXPECT_GT(bold, normal * 5 / 4);
}

TEST_F(MarkupDraw, ColouredRunsInTheirColoursOrAllBlack)
{
    Render("{h+8}{r#FF0000}HHHH{r#0000FF}HHHH");
    int half = layout.GetLine(0)->GetRun(0)->m_width;
    DrawAt(0, 0);
    CRect left(0, 0, half, layout.m_height), right(half, 0, layout.m_width, layout.m_height);
    EXPECT_GT(Count(Reddish, left), 20);
    EXPECT_EQ(Count(Bluish, left), 0);
    EXPECT_GT(Count(Bluish, right), 20);
    EXPECT_EQ(Count(Reddish, right), 0);
    Grab("markup_colours.png");
    // Drawing flag 1: everything black.
    Clear();
    DrawAt(0, 0, MARKUP_DRAW_BLACK);
    EXPECT_EQ(Count(Reddish, kPage) + Count(Bluish, kPage), 0);
    EXPECT_GT(Ink(kPage), 40);
    // The context keeps its text colour.
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
}

TEST_F(MarkupDraw, RightAlignedLinesEndAtTheRightEdge)
{
    Render("Hi\nA rather longer line of text");
    ASSERT_EQ(layout.GetLineCount(), 2);
    const CMarkupLine* first = layout.GetLine(0);
    CRect band(0, 20 + first->m_top, W, 20 + first->m_bottom);
    DrawAt(20, 20);
    CRect leftInk = InkBox(band);
    EXPECT_LE(leftInk.left, 20 + layout.m_leftOverhang + 3);
    Clear();
    layout.AlignLines(2, 0);
    DrawAt(20, 20);
    CRect rightInk = InkBox(band);
    const int edge = 20 + layout.m_leftOverhang + layout.GetMaxLineWidth();
    EXPECT_GE(rightInk.right, edge - 3);
    EXPECT_LE(rightInk.right, edge + 1);
    EXPECT_GT(rightInk.left, 20 + layout.GetMaxLineWidth() / 2);
    Clear();
    layout.AlignLines(1, 0);
    DrawAt(20, 20);
    CRect centred = InkBox(band);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 20 + layout.m_leftOverhang + layout.GetMaxLineWidth() / 2.0, 3);
}

TEST_F(MarkupDraw, ADestinationTwiceAsLargeDrawsTwiceAsLarge)
{
    Render("Scaled text");
    CRect dest(10, 10, 10 + layout.m_width, 10 + layout.m_height);
    layout.DrawMarkupText(&dc, dest, kPage);
    CRect one = InkBox(kPage);
    Clear();
    CRect twice(10, 10, 10 + 2 * layout.m_width, 10 + 2 * layout.m_height);
    layout.DrawMarkupText(&dc, twice, kPage);
    CRect two = InkBox(kPage);
    EXPECT_NEAR(two.Width(), 2.0 * one.Width(), 0.1 * two.Width());
    EXPECT_NEAR(two.Height(), 2.0 * one.Height(), 0.15 * two.Height());
    // Twice as wide only: the characters stretch, the height stays.
    Clear();
    CRect wide(10, 10, 10 + 2 * layout.m_width, 10 + layout.m_height);
    layout.DrawMarkupText(&dc, wide, kPage);
    CRect stretched = InkBox(kPage);
    EXPECT_NEAR(stretched.Width(), 2.0 * one.Width(), 0.1 * stretched.Width());
    EXPECT_NEAR(stretched.Height(), one.Height(), 2);
}

TEST_F(MarkupDraw, NothingOutsideTheClipAndNothingForEmptyBoxes)
{
    Render("Clipped at the middle of the line");
    CRect dest(0, 0, layout.m_width, layout.m_height);
    CRect clip(0, 0, layout.m_width / 2, layout.m_height);
    layout.DrawMarkupText(&dc, dest, clip);
    EXPECT_GT(Ink(clip), 0);
    EXPECT_EQ(Ink(CRect(clip.right, 0, W, H)), 0);
    Clear();
    layout.DrawMarkupText(&dc, dest, CRect(0, 0, 0, 10));
    layout.DrawMarkupText(&dc, CRect(5, 5, 5, 50), kPage);
    EXPECT_EQ(Ink(kPage), 0);
}

TEST_F(MarkupDraw, EllipsesEndTheLastDrawnLine)
{
    Render("aaa\nbbb\nccc");
    const CMarkupLine* second = layout.GetLine(1);
    const CMarkupLine* third = layout.GetLine(2);
    DrawAt(0, 0, 0, 2);
    CRect band(0, second->m_top, W, second->m_bottom);
    int plainRight = InkBox(band).right;
    EXPECT_EQ(Ink(CRect(0, third->m_top, W, third->m_bottom)),
              0); // two lines only
    Clear();
    DrawAt(0, 0, MARKUP_DRAW_ELLIPSIS, 2);
    // "bbb..." even though "bbb" fits.
    int dotsRight = InkBox(band).right;
    EXPECT_GE(dotsRight - plainRight, Extent("Arial", kArial10, FW_NORMAL, "..").cx);
    // Ellipsis at the clip: a line ending inside the clip gets none.
    Clear();
    Render("short");
    CRect dest(0, 0, layout.m_width, layout.m_height);
    layout.DrawMarkupText(&dc, dest, kPage, nullptr, MARKUP_DRAW_ELLIPSIS_AT_CLIP);
    int shortRight = InkBox(kPage).right;
    EXPECT_LE(shortRight, layout.m_width + 1);
}

TEST_F(MarkupDraw, RotatedTextReadsFromBottomToTop)
{
    // The caller gives the box on the device: 60 across, 1000 up.
    Render("Rotated text\nsecond", 60, 1000, MARKUP_ROTATED);
    // Along the text and across the lines.
    const int along = layout.m_width, across = layout.m_height;
    ASSERT_GT(along, across);
    CRect dest(20, 20, 20 + across, 20 + along);
    layout.DrawMarkupText(&dc, dest, kPage);
    CRect ink = InkBox(kPage);
    EXPECT_GT(ink.Height(), ink.Width());
    EXPECT_GE(ink.left, dest.left - 1);
    EXPECT_LE(ink.right, dest.right + 1);
    EXPECT_LE(ink.bottom, dest.bottom + 1);
    // The first line is at the left edge: the left half holds the longer, first
    // line.
    CRect firstHalf(dest.left, dest.top, dest.left + across / 2, dest.bottom);
    CRect secondHalf(dest.left + across / 2, dest.top, dest.right, dest.bottom);
    EXPECT_GT(InkBox(firstHalf).Height(), InkBox(secondHalf).Height());
    Grab("markup_rotated.png");
}

TEST_F(MarkupDraw, TextCapturedAsPathsOneColourEach)
{
    Render("{h+6}{r#FF0000}Red {r#0000FF}Blue");
    COwningPtrArray paths;
    CRect dest(10, 10, 10 + layout.m_width, 10 + layout.m_height);
    layout.DrawMarkupText(&dc, dest, kPage, &paths);
    EXPECT_EQ(Ink(kPage), 0); // captured, not drawn
    ASSERT_EQ(paths.GetSize(), 2);
    auto* red = static_cast<CMarkupPath*>(paths[0]);
    auto* blue = static_cast<CMarkupPath*>(paths[1]);
    EXPECT_EQ(red->m_colour, RGB(255, 0, 0));
    EXPECT_EQ(blue->m_colour, RGB(0, 0, 255));
    ASSERT_GT(red->m_pointCount, 4);
    ASSERT_GT(blue->m_pointCount, 4);
    int redRight = 0, blueLeft = W;
    for (int i = 0; i < red->m_pointCount; ++i) {
        EXPECT_TRUE(dest.PtInRect(red->m_points[i]) || red->m_points[i].x == dest.right);
        redRight = std::max<int>(redRight, red->m_points[i].x);
    }
    for (int i = 0; i < blue->m_pointCount; ++i)
        blueLeft = std::min<int>(blueLeft, blue->m_points[i].x);
    EXPECT_LT(redRight, blueLeft);
    for (auto* path : {red, blue})
        for (int i = 0; i < path->m_pointCount; ++i)
            dc.SetPixel(path->m_points[i].x, path->m_points[i].y, path->m_colour);
    Grab("markup_paths.png");
}

std::string WriteBlueBmp(int width, int height)
{
    int row = ((width * 24 + 31) / 32) * 4;
    std::string s(54, '\0');
    auto put32 = [&](int at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            s[static_cast<std::size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    s[0] = 'B';
    s[1] = 'M';
    put32(2, static_cast<unsigned>(54 + row * height));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<unsigned>(width));
    put32(22, static_cast<unsigned>(height));
    s[26] = 1;
    s[28] = 24;
    for (int y = 0; y < height; ++y) {
        std::string r(static_cast<std::size_t>(row), '\0');
        for (int x = 0; x < width; ++x)
            r[static_cast<std::size_t>(3 * x)] = static_cast<char>(255);
        s += r;
    }
    std::string path = std::string(::testing::TempDir()) + "markup_blue.bmp";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(s.data(), 1, s.size(), f);
    std::fclose(f);
    return path;
}

TEST_F(MarkupDraw, PicturesAreFittedIntoTheirBoxes)
{
    std::string file = WriteBlueBmp(20, 10);
    std::string text = "{p " + file + "|1in|1in}";
    Render(text.c_str());
    ASSERT_EQ(layout.m_elements.GetSize(), 1);
    auto* picture = static_cast<CMarkupPicture*>(layout.m_elements[0]);
    ASSERT_NE(picture->m_picture.Get(), nullptr);
    EXPECT_EQ(picture->m_width, 96);
    EXPECT_EQ(picture->m_height, 96);
    DrawAt(0, 0);
    // 20 x 10 in 96 x 96: 96 x 48, centred.
    EXPECT_TRUE(Bluish(dc.GetPixel(48, 48)));
    EXPECT_TRUE(Bluish(dc.GetPixel(2, 48)));
    EXPECT_EQ(dc.GetPixel(48, 10), kWhite);
    EXPECT_EQ(dc.GetPixel(48, 85), kWhite);
    Grab("markup_picture.png");
    // In the north-west corner.
    Clear();
    text = "{p " + file + "|1in|1in|nw}";
    Render(text.c_str());
    DrawAt(0, 0);
    EXPECT_TRUE(Bluish(dc.GetPixel(48, 10)));
    EXPECT_EQ(dc.GetPixel(48, 60), kWhite);
    // Drawing as paths skips pictures.
    Clear();
    COwningPtrArray paths;
    layout.DrawMarkupText(&dc, CRect(0, 0, layout.m_width, layout.m_height), kPage, &paths);
    EXPECT_EQ(Ink(kPage), 0);
    // Copies share the cached picture.
    picture = static_cast<CMarkupPicture*>(layout.m_elements[0]);
    int index = picture->m_picture.GetIndex();
    ASSERT_GE(index, 0);
    int before = PictureCacheReferenceCount(index);
    {
        CMarkupLayout copy;
        copy.CopyFrom(layout);
        EXPECT_EQ(PictureCacheReferenceCount(index), before + 1);
    }
    EXPECT_EQ(PictureCacheReferenceCount(index), before);
}

TEST_F(MarkupDraw, AMissingPictureShowsWhyInItsBox)
{
    Render("{p no_such_picture.bmp|2in|0.5in}");
    DrawAt(10, 10);
    CRect box(10, 10, 10 + 192, 10 + 48);
    EXPECT_GT(Count(Reddish, box), 100);
    CRect inkBox = InkBox(kPage);
    EXPECT_GE(inkBox.left, box.left);
    EXPECT_LE(inkBox.right, box.right);
    EXPECT_GE(inkBox.top, box.top);
    EXPECT_LE(inkBox.bottom, box.bottom);
    Grab("markup_missing_picture.png");
    // A damaged file is no picture either.
    std::string damaged = std::string(::testing::TempDir()) + "markup_damaged.bmp";
    FILE* f = std::fopen(damaged.c_str(), "wb");
    std::fwrite("BM\x10\0\0\0garbage", 1, 13, f);
    std::fclose(f);
    std::string text = "{p " + damaged + "|1in|1in}";
    Render(text.c_str());
    Clear();
    DrawAt(0, 0);
    EXPECT_GT(Count(Reddish, CRect(0, 0, 96, 96)), 50);
}

// The styles side by side, drawn at (5, 5) at their own size, and what a reader sees of
// them: bold is wider and darker than the same word plain, underlining is a line under
// the word, the bigger line's capitals are taller, the coloured line is green and only it,
// small capitals are narrower than the same words in capitals on the same baseline, a tab
// leaves a blank gap, and every line's ink lies in the band the layout gave it.
TEST_F(MarkupDraw, StylesPage)
{
    Render("Word {b+}Word{b-} {i+}Word{i-} {u+}Word{u-}\n"
           "{h+6}{r#008000}Bigger green{h-}{r}\n"
           "{s+}Small capitals{s-} {c+}small capitals{c-}\n"
           "{fTimes New Roman,12}Times{t}after a tab",
           380);
    DrawAt(5, 5);
    Grab("markup_styles.png");
    ASSERT_EQ(layout.GetLineCount(), 4);
    ASSERT_EQ(Lines(), "Word Word Word Word|Bigger green|SMALL CAPITALS SMALL CAPITALS|Times!after a tab");

    // Where the layout puts a line's runs on the page.
    auto band = [&](int i) {
        const CMarkupLine* line = layout.GetLine(i);
        return CRect(5, 5 + line->m_top, 5 + layout.m_width, 5 + line->m_bottom);
    };
    auto runRect = [&](int i, int r) {
        const CMarkupLine* line = layout.GetLine(i);
        int x = 5 + layout.m_leftOverhang + line->m_left + line->m_startX;
        for (int k = 0; k < r; ++k)
            x += line->GetRun(k)->m_width;
        return CRect(x, 5 + line->m_top, x + line->GetRun(r)->m_width, 5 + line->m_bottom);
    };
    auto runWith = [&](int i, const char* text, DWORD effects) {
        const CMarkupLine* line = layout.GetLine(i);
        for (int r = 0; r < line->GetRunCount(); ++r) {
            const CMarkupRun* run = line->GetRun(r);
            if (std::strcmp(run->m_text, text) == 0 &&
                layout.m_styles[static_cast<std::size_t>(run->m_fontIndex)].m_effects == effects)
                return r;
        }
        ADD_FAILURE() << "no run \"" << text << "\" on line " << i;
        return 0;
    };
    // How dark a pixel is, 0 for white to 255 for black; the ink of r weighed by it.
    auto darkness = [&](int x, int y) {
        COLORREF c = dc.GetPixel(x, y);
        return 255 - (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
    };
    auto weight = [&](const CRect& r) {
        long long sum = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                sum += darkness(x, y);
        return sum;
    };
    // The longest stretch of dark pixels along one row of r.
    auto longestDarkRow = [&](const CRect& r) {
        int best = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            int run = 0;
            for (int x = r.left; x < r.right; ++x) {
                run = darkness(x, y) >= 128 ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    };

    // Every line has ink in its own band, and nothing is drawn outside the layout.
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(Ink(band(i)), 30) << "line " << i;
    const CRect all = InkBox(kPage);
    EXPECT_GE(all.left, 5);
    EXPECT_GE(all.top, 5);
    // (a pixel of smoothing may stand at the edge)
    EXPECT_LE(all.right, 5 + layout.m_width + 1);
    EXPECT_LE(all.bottom, 5 + layout.m_height + 1);

    // The same word plain, bold and underlined on one baseline.
    const CRect plain = runRect(0, runWith(0, "Word ", 0));
    const CRect bold = runRect(0, runWith(0, "Word", TEXTFX_BOLD));
    const CRect underlined = runRect(0, runWith(0, "Word", TEXTFX_UNDERLINE));
    const CRect plainInk = InkBox(plain), boldInk = InkBox(bold), underlinedInk = InkBox(underlined);
    EXPECT_GT(boldInk.Width(), plainInk.Width());
    EXPECT_GT(weight(bold), weight(plain) * 5 / 4);
    EXPECT_NEAR(boldInk.bottom, plainInk.bottom, 1);
    // The underline: a stroke below the letters nearly as long as the word, which plain
    // text does not have.
    EXPECT_GT(underlinedInk.bottom, plainInk.bottom);
    EXPECT_GE(longestDarkRow(CRect(underlined.left, plainInk.bottom, underlined.right, underlined.bottom)),
              plainInk.Width() * 3 / 4);
    EXPECT_LT(longestDarkRow(plain), plainInk.Width() / 2);

    // The bigger line: 16 points against 10, capitals from the baseline up.
    const int plainCaps = 5 + layout.GetLine(0)->m_top + layout.GetLine(0)->m_ascent - plainInk.top;
    const CRect biggerInk = InkBox(runRect(1, 0));
    const int biggerCaps = 5 + layout.GetLine(1)->m_top + layout.GetLine(1)->m_ascent - biggerInk.top;
    EXPECT_GT(biggerCaps, plainCaps * 13 / 10);
    // Only the green line is green, and it is mostly green.
    auto greenish = [](COLORREF c) { return GetGValue(c) > 90 && GetRValue(c) < 80 && GetBValue(c) < 80; };
    auto greenIn = [&](const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += greenish(dc.GetPixel(x, y));
        return n;
    };
    EXPECT_GT(greenIn(band(1)), Ink(band(1)) / 3);
    for (int i : {0, 2, 3})
        EXPECT_EQ(greenIn(band(i)), 0) << "line " << i;

    // Small capitals: "S" and "C" full size, the rest in smaller capitals, so the words are
    // narrower than the same words in capitals after them, on the same baseline.
    const CMarkupLine* caps = layout.GetLine(2);
    const int allCapsRun = caps->GetRunCount() - 1;
    ASSERT_STREQ(caps->GetRun(allCapsRun)->m_text, " SMALL CAPITALS");
    const CRect smallCapsInk =
        InkBox(CRect(runRect(2, 0).left, runRect(2, 0).top, runRect(2, allCapsRun).left, runRect(2, 0).bottom));
    const CRect allCapsInk = InkBox(runRect(2, allCapsRun));
    EXPECT_LT(smallCapsInk.Width(), allCapsInk.Width() - 3);
    EXPECT_NEAR(smallCapsInk.bottom, allCapsInk.bottom, 1);
    EXPECT_GE(InkBox(runRect(2, runWith(2, "MALL", 0))).top, InkBox(runRect(2, runWith(2, "S", 0))).top);

    // The tab: a blank gap between "Times" and what follows it.
    const CMarkupLine* last = layout.GetLine(3);
    ASSERT_EQ(last->GetRunCount(), 3);
    const CRect tab = runRect(3, 1);
    EXPECT_GT(tab.Width(), 5);
    EXPECT_EQ(Ink(CRect(tab.left + 1, tab.top, tab.right, tab.bottom)), 0);
    EXPECT_GE(InkBox(runRect(3, 2)).left, tab.right - 1);
}

} // namespace

namespace {
TEST(MarkupSpacing, ExtraUnitsAreSpreadOverTheCharacters)
{
    struct {
        int extra, count;
        std::vector<int> added;
    } cases[] = {
        {3, 4, {0, 1, 1, 1}}, // 0.75 each: 0.75 gives 0, 1.5 gives 1, 1.25 gives 1, the last the rest
        {8, 4, {2, 2, 2, 2}}, {-2, 4, {0, -1, 0, -1}}, {5, 1, {5}}, {0, 3, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<int> advances(static_cast<std::size_t>(c.count), 10);
        SpreadMarkupSpacing(c.extra, c.count, advances.data());
        for (std::size_t i = 0; i < advances.size(); ++i)
            EXPECT_EQ(advances[i] - 10, c.added[i]) << c.extra << "/" << c.count << " at " << i;
    }
}
} // namespace

namespace {
// The blank stretches between inked columns of r, from left to right, as (start, width).
std::vector<std::pair<int, int>> BlankColumns(const CDC& dc, const CRect& r)
{
    std::vector<bool> inked;
    for (int x = r.left; x < r.right; ++x) {
        bool any = false;
        for (int y = r.top; y < r.bottom && !any; ++y) {
            const COLORREF c = dc.GetPixel(x, y);
            any = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3 < 160;
        }
        inked.push_back(any);
    }
    std::vector<std::pair<int, int>> gaps;
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(inked.size()); ++i)
        if (inked[static_cast<std::size_t>(i)]) {
            if (first < 0)
                first = i;
            last = i;
        }
    for (int i = first; first >= 0 && i <= last;) {
        if (inked[static_cast<std::size_t>(i)]) {
            ++i;
            continue;
        }
        const int start = i;
        while (i <= last && !inked[static_cast<std::size_t>(i)])
            ++i;
        gaps.emplace_back(r.left + start, i - start);
    }
    return gaps;
}

class MarkupSmallCaps : public MarkupPage { };

// A name in small capitals keeps the space between its words when the page is drawn small,
// as a form is shown to fit the window: its lower-case letters are smaller capitals, so the
// space after a word begins a run in the full-size font, and the blank between the two
// words stays as wide as the layout's space scaled (less a pixel of rounding), wider than
// the blanks between letters.
TEST_F(MarkupSmallCaps, TheSpaceBetweenWordsSurvivesDrawingAtAnyScale)
{
    // Laid out large, as on a printer's page, and drawn at a tenth of the size and more.
    styles.SetAt("Name", "Times New Roman,104,Bold SmallCaps");
    // 104 points at 96 dpi: 139 pixels; a bold Times space is a quarter of that.
    const int space = Extent("Times New Roman", -139, FW_BOLD, " ").cx;
    ASSERT_NEAR(space, 35, 1);
    for (const char* name : {"Sorrel Storm", "Amber Knight", "Pedigree Of"}) {
        for (int percent = 10; percent <= 30; ++percent) {
            layout.RenderMarkupText(&styles, &dc, 3000, -1, 0, name, "Name");
            layout.m_leftOverhang = 0;
            ASSERT_STREQ(CString(layout.GetLine(0)->GetRun(2)->m_text).Left(1), " ") << name;
            const int w = layout.m_width * percent / 100, h = layout.m_height * percent / 100;
            Clear();
            layout.DrawMarkupText(&dc, CRect(10, 10, 10 + w, 10 + h), CRect(0, 0, W, H), nullptr, 0, -1);
            const auto gaps = BlankColumns(dc, CRect(0, 0, W, 10 + h + 2));
            ASSERT_FALSE(gaps.empty()) << name << " at " << percent << "%";
            const auto widest =
                std::max_element(gaps.begin(), gaps.end(), [](auto& a, auto& b) { return a.second < b.second; });
            EXPECT_GE(widest->second, space * percent / 100 - 1) << name << " at " << percent << "%";
            int wide = 0;
            for (const auto& g : gaps)
                wide += g.second == widest->second;
            EXPECT_EQ(wide, 1) << name << " at " << percent << "%: one word space";
        }
    }
}
} // namespace
