// The thumbnail grid over a folder of 2,000 pictures (bitmaps, JPEG and PNG of 96 x 72),
// scrolled from the first page to the last a page at a time with every page painted. The
// first pass reads the pictures into the picture memory cache; the passes measured take
// them from the cache and must open no file. The baseline is the same grid, the same
// scrolling and the same cells painted empty (tile, caption and grip, no picture). The
// counter "x_empty" is the cached figure divided by the empty-cell figure of the same run
// (goal: 1.5 or less).
// Run headless: QT_QPA_PLATFORM=offscreen build-bench/bench/thumbnail_grid_bench
#include "core/desktop/shared_drawing.h"
#include "core/files/paths.h"
#include "pictures/browse/thumbnail_grid.h"
#include "pictures/image_file.h"
#include "pictures/picture_cache.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

constexpr int kPictures = 2000;
constexpr int kWidth = 780, kHeight = 600;

// A private folder with the pictures, removed at exit.
class PictureFolder {
public:
    PictureFolder()
    {
        char pattern[] = "/tmp/vellory-grid-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            m_path = made;
        CImageFile image;
        image.Create(96, 72, 24);
        for (int i = 0; i < kPictures && !m_path.empty(); ++i) {
            for (int y = 0; y < 72; ++y) {
                BYTE* row = image.GetRow(y);
                for (int x = 0; x < 96; ++x) {
                    row[x * 3] = static_cast<BYTE>(x * 2 + i);
                    row[x * 3 + 1] = static_cast<BYTE>(y * 3 + i / 7);
                    row[x * 3 + 2] = static_cast<BYTE>((x ^ y) + i / 3);
                }
            }
            static const char* const kinds[] = {"bmp", "jpg", "png"};
            static const int formats[] = {CImageFile::BMP, CImageFile::JPEG, CImageFile::PNG};
            char name[32];
            std::snprintf(name, sizeof name, "/p%04d.%s", i, kinds[i % 3]);
            image.Save((m_path + name).c_str(), formats[i % 3]);
        }
    }
    ~PictureFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const PictureFolder& Folder()
{
    static PictureFolder folder;
    return folder;
}

// The grid's own paint with the pictures left out: the same cells, tiles and captions.
class CEmptyCellGrid : public CThumbnailGrid {
public:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        const int first = GetTopRow() * GetColumns();
        const int last = std::min(GetCount(), (GetTopRow() + GetVisibleRows()) * GetColumns());
        for (int i = first; i < last; ++i)
            DrawCell(&dc, GetCellRect(i), GetNames()[i], nullptr, FALSE, i == GetSelected(), FALSE);
    }
};

struct GridSetup {
    explicit GridSetup(CThumbnailGrid* g) : grid(g)
    {
        VlEnsureGuiEngine();
        parent.CreateEx(0, nullptr, "Bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 40, kHeight + 40, nullptr, nullptr);
        grid->SetCellSizeKey("", ""); // 120 x 120, and nothing kept
        grid->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &parent, 100);
        grid->SetFolder(Folder().Path().c_str());
    }
    ~GridSetup()
    {
        grid->DestroyWindow();
        parent.DestroyWindow();
        delete grid;
    }
    // From the first page to the last, painting each; the number of pages.
    int ScrollThrough()
    {
        grid->SendMessage(WM_VSCROLL, SB_TOP);
        VlRenderWindow(grid);
        int pages = 1;
        for (int last = -1; grid->GetTopRow() != last; ++pages) {
            last = grid->GetTopRow();
            grid->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
            VlRenderWindow(grid);
        }
        return pages;
    }
    CWnd parent;
    CThumbnailGrid* grid;
};

double g_emptyClockPerPass = 0;

void BM_GridScrollEmptyCells(benchmark::State& state)
{
    GridSetup setup(new CEmptyCellGrid);
    int pages = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state)
        pages = setup.ScrollThrough();
    g_emptyClockPerPass = static_cast<double>(std::clock() - start) / static_cast<double>(state.iterations());
    state.counters["pages"] = pages;
    state.counters["cells"] = setup.grid->GetCount();
}
BENCHMARK(BM_GridScrollEmptyCells)->Unit(benchmark::kMillisecond);

void BM_GridScrollCachedPictures(benchmark::State& state)
{
    SetPictureCacheLimitBytes(1LL << 30);
    ClearPictureCache();
    GridSetup setup(new CThumbnailGrid);
    if (setup.grid->GetCount() != kPictures) {
        state.SkipWithError("the folder does not hold the pictures");
        return;
    }
    // The first pass reads every picture once.
    const int before = PictureCacheLoadCount();
    setup.ScrollThrough();
    if (PictureCacheLoadCount() - before != kPictures) {
        state.SkipWithError("the first pass did not read every picture");
        return;
    }
    int pages = 0;
    const int loads = PictureCacheLoadCount();
    const std::clock_t start = std::clock();
    for (auto _ : state)
        pages = setup.ScrollThrough();
    const double perPass = static_cast<double>(std::clock() - start) / static_cast<double>(state.iterations());
    if (PictureCacheLoadCount() != loads)
        state.SkipWithError("a pass after the first read a picture file");
    if (g_emptyClockPerPass > 0)
        state.counters["x_empty"] = perPass / g_emptyClockPerPass;
    state.counters["pages"] = pages;
    ClearPictureCache();
}
BENCHMARK(BM_GridScrollCachedPictures)->Unit(benchmark::kMillisecond);

} // namespace
