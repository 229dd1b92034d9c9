// A 20-page markup text of mixed styles, laid out on a 75-dpi measuring context
// and drawn page by page on a memory page. Reports pages per second and the
// fonts made: each distinct font once per device context, however often the
// text is laid out again. A run whose text makes fewer than twenty pages, a
// different number each time, or blank pages fails. make bench runs it headless.
//
// The same text is laid out twice in one run: with a style list holding only "Default",
// and with a database's list of the 197 built-in styles (the same "Default"), so that the
// two rates show what looking styles up in the full list costs.
#include "database/document/document_lists.h"
#include "forms/styles/text_style_list.h"
#include "platform/drawing/dc.h"
#include "values/markup/markup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kDpi = 75;
constexpr int kPageWidth = 8 * kDpi, kPageHeight = 10 * kDpi;
constexpr int kPages = 20;

const char* const kParagraph = "{fTimes New Roman,14,Bold}Litter record{fDefault} of {b+}Meadowbank "
                               "Sorrel{b-}, born {i+}12 March{i-}.\n"
                               "{T20}Sire:{t}Longacre Fennel{t}{r#800000}Champion{r}\n"
                               "{L4}The {u+}dam{u-} is {h+2}Brackenhill Tansy{h-}, of a line kept since "
                               "1987; "
                               "{s+}Small capitals{s-} for the breeder, {c+}all capitals{c-} for the "
                               "registry, "
                               "{fCourier New,9}COURIER 1234-5678{fDefault} for the number, "
                               "and_non-breaking_words that stay together "
                               "across the wrapped lines of this rather long paragraph.{L0}\n\n";

std::string TwentyPages(CDC& measure, CMapStringToString& styles)
{
    std::string text;
    CMarkupLayout layout;
    int copies = 0;
    do {
        for (int i = 0; i < 10; ++i)
            text += kParagraph;
        copies += 10;
        layout.RenderMarkupText(&styles, &measure, kPageWidth, -1, 2, text.c_str(), "Default", kPageHeight,
                                kPageHeight);
    } while (layout.m_height < kPages * kPageHeight && copies < 10000);
    return text;
}

void MarkupTwentyPages(benchmark::State& state, CMapStringToString& styles)
{
    CPresetResolutionDC measure;
    measure.Create(kDpi, kDpi);
    const long long fontsBefore = CMarkupFontCache::FontsCreated();
    std::string text = TwentyPages(measure, styles);
    CDC page;
    page.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(kPageWidth, kPageHeight, 1, 32, nullptr);
    page.SelectObject(&bitmap);
    long long pages = 0;
    int firstCount = -1;
    for (auto _ : state) {
        CMarkupLayout layout;
        layout.RenderMarkupText(&styles, &measure, kPageWidth, -1, 2, text.c_str(), "Default", kPageHeight,
                                kPageHeight);
        const int count = (layout.m_height + kPageHeight - 1) / kPageHeight;
        for (int p = 0; p < count; ++p) {
            page.FillSolidRect(0, 0, kPageWidth, kPageHeight, RGB(255, 255, 255));
            CRect dest(0, -p * kPageHeight, layout.m_width, layout.m_height - p * kPageHeight);
            layout.DrawMarkupText(&page, dest, CRect(0, 0, kPageWidth, kPageHeight));
        }
        pages += count;
        benchmark::DoNotOptimize(page.GetPixel(10, 10));
        if (firstCount < 0)
            firstCount = count;
        if (count != firstCount || count < kPages) {
            state.SkipWithError(("the text made " + std::to_string(count) + " pages").c_str());
            return;
        }
    }
    // The last page drawn carries text: some of its pixels are not white.
    bool ink = false;
    for (int y = 0; y < kPageHeight && !ink; y += 3)
        for (int x = 0; x < kPageWidth && !ink; x += 3)
            ink = (page.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    if (!ink)
        state.SkipWithError("the pages came out blank");
    state.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
    state.counters["pages_per_text"] = static_cast<double>(pages) / static_cast<double>(state.iterations());
    // Every layout of every iteration, and the sizing before: each distinct font
    // once.
    state.counters["fonts_created"] = static_cast<double>(CMarkupFontCache::FontsCreated() - fontsBefore);
}
void BM_MarkupTwentyPages(benchmark::State& state)
{
    CMapStringToString styles;
    styles.SetAt("Default", "Arial,10,Normal");
    MarkupTwentyPages(state, styles);
}
BENCHMARK(BM_MarkupTwentyPages)->Unit(benchmark::kMillisecond);

void BM_MarkupTwentyPagesBuiltInStyles(benchmark::State& state)
{
    CTextStyleList list;
    AddBuiltInTextStyles(list, nullptr);
    if (list.GetCount() != 197) {
        state.SkipWithError("the built-in styles are not 197");
        return;
    }
    list.SetAt("Default", "Arial,10,Normal", -1);
    MarkupTwentyPages(state, list.m_settings);
}
BENCHMARK(BM_MarkupTwentyPagesBuiltInStyles)->Unit(benchmark::kMillisecond);

} // namespace
