// Drawing an eight-generation circular pedigree (510 sectors, each with its text bent onto
// its ring) on a 600-dpi memory bitmap, against drawing, in the same run and on the same
// bitmap, the same laid-out sector texts unbent: each layout straight into a rectangle of
// its drawn size.
//
// The chart is measured once on a 96-dpi bitmap for a 7-inch square (as a form's layout
// is measured) and drawn at 600 dpi, 4200 units square (as a print is drawn). Every
// sector's text is two lines: a name and a variety. The run reports the processor and wall
// milliseconds of both, their medians over the repetitions and the ratio (goal: within 4x).
// A chart whose sectors are not all laid out, or that inks no pixel, fails the run.
#include "bench/bench_support.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/app.h"
#include "values/markup/markup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace benchsupport;

constexpr int kMeasuredSide = 7 * 96;
constexpr int kDrawnSide = 7 * 600;
constexpr int kRepetitions = 3;

class Bitmap {
public:
    explicit Bitmap(int side) : m_side(side)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(side, side, 1, 32, nullptr);
        m_dc.SelectObject(&m_bitmap);
        Clear();
    }
    ~Bitmap() { m_dc.DeleteDC(); }
    void Clear() { m_dc.FillSolidRect(0, 0, m_side, m_side, RGB(255, 255, 255)); }
    CDC m_dc;

private:
    CBitmap m_bitmap;
    int m_side;
};

void BM_BentAgainstStraightSectorTexts(benchmark::State& state)
{
    VlEnsureGuiEngine();
    CCircularPedigreeBox box;
    box.m_props.SetFullPage();
    box.m_style.m_nGenerationCount = 8;
    box.m_style.SetDefaultSizes();
    box.m_style.m_ancestorBackground = RGB(250, 245, 230);
    // Lines two units wide where the chart is measured, so that circles and sector lines
    // are drawn as well.
    box.m_style.m_lineThickness.FromDouble(0.02);
    box.m_customTextMask = 0x1FF;
    box.m_customTexts[0] = "Hartfield Amber Knight\r\nBlack Longhaired Korvane";
    box.m_customTextStyles[0] = "Circular - Middle";
    for (int k = 1; k <= 8; ++k) {
        box.m_customTexts[k] = "{b+}Hartfield Amber Knight{b-}\r\nBlack Longhaired Korvane";
        box.m_customTextStyles[k] = "Default";
    }
    box.m_layout.unitsX = box.m_layout.unitsY = 96;
    box.PrepareContent(nullptr, 0);

    Bitmap measuring(64);
    CSize size;
    box.MeasureContent(size, nullptr, nullptr, &measuring.m_dc, CSize(kMeasuredSide, kMeasuredSide), -1, -1);
    if (box.GetSectorLayoutCount() != 510) {
        state.SkipWithError("the chart did not lay out 510 sectors");
        return;
    }
    // The layout's size and where the box is drawn: the print scales it to 600 dpi.
    box.m_layout.width = box.m_layout.height = kMeasuredSide;
    box.m_destRect = CRect(0, 0, kDrawnSide, kDrawnSide);

    // The same layouts, drawn straight, each in its text's size at the drawn scale, placed
    // over the bitmap in rows.
    std::vector<std::unique_ptr<CMarkupLayout>> straight;
    std::vector<CRect> places;
    const double scale = double(kDrawnSide) / kMeasuredSide;
    int x = 0, y = 0, rowHeight = 0;
    for (int i = 0; i < box.GetSectorLayoutCount(); ++i) {
        straight.push_back(std::make_unique<CMarkupLayout>());
        straight.back()->CopyFrom(*box.GetSectorLayout(i));
        const int w = int(straight.back()->m_width * scale), h = int(straight.back()->m_height * scale);
        if (x + w > kDrawnSide) {
            x = 0;
            y = (y + rowHeight) % kDrawnSide;
            rowHeight = 0;
        }
        places.emplace_back(x, y, x + w, y + h);
        x += w;
        rowHeight = std::max(rowHeight, h);
    }

    Bitmap drawn(kDrawnSide);
    const CRect whole(0, 0, kDrawnSide, kDrawnSide);
    std::vector<double> bentCpu, bentWall, straightCpu, straightWall;
    for (auto _ : state) {
        for (int r = 0; r < kRepetitions; ++r) {
            drawn.Clear();
            CStopwatch bent;
            box.DrawContent(&drawn.m_dc, 0, 0, whole, whole, 9, BoxDrawExtras{});
            bentCpu.push_back(bent.Cpu() * 1000);
            bentWall.push_back(bent.Wall() * 1000);
            // A chart drawn bent inks the middle of the father's first ring.
            const COLORREF centre = drawn.m_dc.GetPixel(kDrawnSide / 2, kDrawnSide / 2);
            if (r == 0 && centre == RGB(255, 255, 255)) {
                state.SkipWithError("the chart's centre was not filled");
                return;
            }
            drawn.Clear();
            CStopwatch flat;
            for (std::size_t i = 0; i < straight.size(); ++i)
                straight[i]->DrawMarkupText(&drawn.m_dc, places[i], whole, nullptr, 9);
            straightCpu.push_back(flat.Cpu() * 1000);
            straightWall.push_back(flat.Wall() * 1000);
        }
        state.SetIterationTime((Median(bentWall) + Median(straightWall)) / 1000.0);
    }
    state.counters["sectors"] = box.GetSectorLayoutCount();
    state.counters["bent_cpu_ms"] = Median(bentCpu);
    state.counters["straight_cpu_ms"] = Median(straightCpu);
    state.counters["bent_wall_ms"] = Median(bentWall);
    state.counters["straight_wall_ms"] = Median(straightWall);
    state.counters["ratio_cpu"] = Median(straightCpu) > 0 ? Median(bentCpu) / Median(straightCpu) : 0;
}

} // namespace

BENCHMARK(BM_BentAgainstStraightSectorTexts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
