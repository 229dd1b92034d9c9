// Inputs far larger than usual, or made to cost: each is handled in bounded work. The tests
// check what each gives (refused, cut, drawn from its start); the time each takes is
// measured here, where a busy machine cannot fail the suite:
// - CompactListHugeCounts: stored lists of a few bytes announcing millions of items, read
//   (goal: all of them within 0.1 s of processor time);
// - CompactListGrowth: lists of 20,000 and 200,000 items written and read back (goal: ten
//   times the items within 35 times the time; a hundred when the reading is quadratic);
// - RecentListAnnouncingMillions: a recent-file list whose text announces four million
//   items, refused (goal: within 0.1 s);
// - HugeLineDrawing: a line of ten megabytes drawn each way a window draws text (goal:
//   each within a second);
// - ListBoxItemOfMegabytes: a list box holding an item of ten megabytes, painted (goal:
//   within a second);
// - HostileJpegs: progressive pictures of endless scans, of scans outweighing their size
//   and of a size their data cannot cover, refused (goal: each within a second); files
//   larger than any picture, refused by every reader (goal: within half a second);
// - GedcomFileTooLarge: a sparse file of 513 MB, refused by the family-tree file reader
//   (goal: within a second).
// Each is checked as its test checks it; every goal missed fails the run with its figure.
#include "bench/bench_support.h"
#include "controls/recent_list.h"
#include "core/text/compact_list.h"
#include "core/text/value_text.h"
#include "exchange/import/gedcom/gedcom_reader.h"
#include "pictures/dib_bitmap.h"
#include "pictures/metafile_picture.h"
#include "pictures/picture_object.h"
#include "pictures/raster_decoders.h"
#include "platform/controls/listbox.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/windows/app.h"
#include "tests/pictures/picture_fixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace benchsupport;

namespace {

// Adds "what: figure s (goal)" to the missed goals when the figure is past the goal.
void Goal(std::string& missed, const std::string& what, double seconds, double goal)
{
    // Printed whether or not the goal is met, so a passing run shows its figures too.
    std::fprintf(stderr, "  %s: %.3f s processor (goal %.2f s)\n", what.c_str(), seconds, goal);
    if (seconds > goal) {
        char line[200];
        // Only the two numbers go through the fixed buffer; the description is joined as a string
        // and cannot be cut. A figure of 0.134 against 0.1 adds "0.134 s, goal 0.10 s; " after it.
        std::snprintf(line, sizeof line, "%.3f s, goal %.2f s; ", seconds, goal);
        missed += what + ": " + line;
    }
}

// Called once after the loop, so that one missed goal does not keep the later cases from being run
// and listed.
void Report(benchmark::State& state, const std::string& missed)
{
    if (!missed.empty())
        state.SkipWithError(missed.c_str());
}

CStringArray Strings(const std::vector<std::string>& items)
{
    CStringArray array;
    for (const std::string& s : items)
        array.Add(s.c_str());
    return array;
}

// One stopwatch spans the damaged texts, the capped texts and the number list, so the goal applies
// to their sum.
void CompactListHugeCounts(benchmark::State& state)
{
    std::string missed;
    for (auto _ : state) {
        CStopwatch watch;
        for (const char* text :
             {"a2000000000,2000000000:0,", "a2147483647,0,", "a1000,1000:0,", "r2147483647,2147483647,2:0,"}) {
            // The list starts with an item in it, to show that a refused text also leaves the list
            // empty rather than as it was.
            CStringArray list = Strings({"stale"});
            // INT_MAX sets no useful cap, so the refusal has to come from the text itself and not
            // from the limit on items.
            if (DecodeStringList(text, list, INT_MAX) || !list.IsEmpty())
                missed += std::string("the damaged text ") + text + " was read; ";
        }
        // These texts are accepted, but the cap decides how much is built: four million announced
        // items with a cap of 9 must give exactly 9. With a cap of 0 the reading still succeeds
        // and the stale item must be gone.
        const struct {
            const char* text;
            int maxItems;
            int items;
        } cases[] = {
            {"r4194304,1,4194304:0,", 9, 9},
            {"r2000000000,1,2000000000:0,", 3, 3},
            {"r2000000000,2,1999999999:5,5,HelloWorld", 2, 2},
            {"r2000000000,2,1999999999:0,5,World", 0, 0},
        };
        for (const auto& c : cases) {
            CStringArray list = Strings({"stale"});
            if (!DecodeStringList(c.text, list, c.maxItems) || list.GetSize() != c.items)
                missed += std::string("the text ") + c.text + " did not give its first items; ";
        }
        CUIntArray values;
        if (DecodeIntList("2000000000,1,2,3", values, INT_MAX) || !values.IsEmpty())
            missed += "the damaged number list was read; ";
        Goal(missed, "lists announcing millions of items", watch.Cpu(), 0.1);
    }
    Report(state, missed);
}

// The least processor time of three round trips of a list of n texts and one of n numbers;
// negative when what came back differs.
double BestRoundTrip(int n)
{
    CStringArray list;
    list.SetSize(n);
    for (int i = 0; i < n; ++i)
        list[i] = IntToText(i % 1000) + (i % 3 ? "" : ",:");
    // Every third item ends in a comma and a colon, characters the encoded text itself uses, so
    // the reader has to go by its lengths and not by searching for separators. Item 1 is "1", item
    // 1002 is "2,:".
    CUIntArray values;
    values.SetSize(n);
    // The cast makes the product unsigned; the largest, 199,999 times 7919, is 1,583,792,081 and
    // does not wrap.
    for (int i = 0; i < n; ++i)
        values[i] = static_cast<UINT>(i) * 7919u;
    double best = -1;
    for (int round = 0; round < 3; ++round) {
        CStopwatch watch;
        const CString text = EncodeStringList(list);
        CStringArray back;
        CUIntArray valuesBack;
        // Stops at the first list that fails to read; the round's time then does not matter,
        // because the function returns -1 below.
        const bool read =
            DecodeStringList(text, back, INT_MAX) && DecodeIntList(EncodeIntList(values), valuesBack, INT_MAX);
        const double cpu = watch.Cpu();
        // The sizes are compared first, so that the loop below indexes both lists within their
        // bounds.
        if (!read || back.GetSize() != n || valuesBack.GetSize() != n)
            return -1;
        for (int i = 0; i < n; ++i)
            if (back[i] != list[i] || valuesBack[i] != values[i])
                return -1;
        // A negative best means no round has been kept yet. The least of the rounds is the one
        // least disturbed by other work on the machine.
        if (best < 0 || cpu < best)
            best = cpu;
    }
    return best;
}

void CompactListGrowth(benchmark::State& state)
{
    std::string missed;
    for (auto _ : state) {
        const double small = BestRoundTrip(20000), large = BestRoundTrip(200000);
        if (small < 0 || large < 0) {
            // The loop is left at once, as the benchmark library requires after an error is set
            // inside it.
            state.SkipWithError("a list did not come back as it was written");
            return;
        }
        // The floor of a microsecond keeps a reading of zero from being a divisor. Times of 0.004
        // s and 0.05 s give 12.5 and pass; 0.004 s and 0.4 s give 100, the quadratic case.
        const double growth = large / std::max(small, 1e-6);
        std::fprintf(stderr, "  20,000 items %.4f s, 200,000 items %.4f s: x%.1f (goal 35)\n", small, large, growth);
        if (growth > 35) {
            char line[160];
            std::snprintf(line, sizeof line, "ten times the items took %.1f times as long (%.4f s against %.4f s)",
                          growth, large, small);
            missed += line;
        }
        state.counters["growth_x10"] = growth;
    }
    Report(state, missed);
}

void RecentListAnnouncingMillions(benchmark::State& state)
{
    std::string missed;
    for (auto _ : state) {
        // The text announcing millions is the fourth item of a list that is itself properly
        // encoded, so the huge count is met inside an item and not in the outer list. Encoding is
        // done before the stopwatch starts.
        const CString text = EncodeStringList(Strings({"a", "f", "9", "r4194304,1,4194304:13,a@example.org"}));
        CStopwatch watch;
        CRecentList list;
        const bool read = list.FromText(text);
        const double cpu = watch.Cpu();
        // The count is checked besides the result, so a refusal that left more than ten entries
        // behind would be reported too.
        if (read || list.GetCount() > 10)
            missed += "the list announcing millions was read; ";
        Goal(missed, "a recent list announcing millions of items", cpu, 0.1);
    }
    Report(state, missed);
}

void HugeLineDrawing(benchmark::State& state)
{
    VlEnsureGuiEngine();
    constexpr int W = 60, H = 40;
    const COLORREF white = RGB(255, 255, 255), blue = RGB(0, 0, 255);
    CDC dc;
    CBitmap bitmap;
    // Each step needs the one before it, and the first failure ends the chain. At 32 bits a pixel
    // the text colour can be compared exactly when it is read back.
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(W, H, 1, 32, nullptr) || !dc.SelectObject(&bitmap)) {
        state.SkipWithError("no memory context to draw in");
        return;
    }
    const std::string huge(10u << 20, 'H');
    dc.SetTextColor(blue);
    dc.SetBkMode(TRANSPARENT);
    const CRect box(0, 0, W, H);
    // The lambdas hold references to the context, the text and the box, which therefore have to
    // outlive this table.
    const struct {
        const char* how;
        std::function<void()> draw;
    } ways[] = {
        {"TextOut", [&] { dc.TextOut(2, 2, huge.c_str(), static_cast<int>(huge.size())); }},
        {"ExtTextOut", [&] { dc.ExtTextOut(2, 2, 0, nullptr, huge.c_str(), UINT(huge.size()), nullptr); }},
        {"TabbedTextOut", [&] { dc.TabbedTextOut(2, 2, huge.c_str(), int(huge.size()), 0, nullptr, 0); }},
        {"DrawText, one line",
         [&] {
             // DrawText takes a rectangle it may change, so each call gets its own copy and the
             // box stays the same for the next one. The length of -1 makes it find the end of the
             // text itself.
             CRect r = box;
             dc.DrawText(huge.c_str(), -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
         }},
        {"DrawText, words",
         [&] {
             CRect r = box;
             dc.DrawText(huge.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
         }},
    };
    std::string missed;
    for (auto _ : state) {
        for (const auto& way : ways) {
            // Wiped before the stopwatch starts: the fill is not timed, and ink left by the
            // previous way cannot pass for this one's.
            dc.FillSolidRect(0, 0, W, H, white);
            CStopwatch watch;
            way.draw();
            const double cpu = watch.Cpu();
            // Counts pixels of exactly the text colour in the left third, 20 columns by 40 rows;
            // blended edge pixels do not count. More than ten are needed, so a way that is quick
            // because it draws nothing is still reported.
            int ink = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W / 3; ++x)
                    ink += dc.GetPixel(x, y) == blue;
            if (ink <= 10)
                missed += std::string(way.how) + " did not draw the line's start; ";
            Goal(missed, std::string("a line of ten megabytes by ") + way.how, cpu, 1.0);
        }
    }
    Report(state, missed);
}

void ListBoxItemOfMegabytes(benchmark::State& state)
{
    VlEnsureGuiEngine();
    CWnd parent;
    CListBox list;
    // The list is created only when its parent was, and it is 40 pixels high, so little of the
    // item can be seen.
    if (!parent.CreateEx(0, "VelloryBench", "Lists", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr) ||
        !list.Create(WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS, CRect(10, 10, 210, 50), &parent, 100)) {
        state.SkipWithError("the list box was not made");
        return;
    }
    // With the tab-stop style set, the tab puts the ten megabytes after a stop, so painting has to
    // deal with tabs as well as length.
    const std::string huge = "a\t" + std::string(10u << 20, 'W');
    list.AddString(huge.c_str());
    std::string missed;
    for (auto _ : state) {
        CStopwatch watch;
        // Only the painting is timed; the item was added before the loop.
        const BOOL painted = VlRenderWindow(&list);
        const double cpu = watch.Cpu();
        if (!painted)
            missed += "the list box did not paint; ";
        Goal(missed, "a list box with an item of ten megabytes", cpu, 1.0);
    }
    // The child window goes before its parent.
    list.DestroyWindow();
    parent.DestroyWindow();
    Report(state, missed);
}

bool Decodes(const std::vector<BYTE>& bytes)
{
    CPictureObject picture;
    return picture.LoadFromMemory(bytes.data(), bytes.size(), 96, 96, 1.0, kNoRecolour, 0.0, 0) != FALSE;
}

void HostileJpegs(benchmark::State& state)
{
    VlEnsureGuiEngine();
    // The cases of the hostile pictures' tests: each refused.
    const std::vector<BYTE> plain = fixtures::MakeJpeg(64, 48, 3, true);
    // At least 50 scans past the decoder's limit, whatever the plain picture already had.
    const std::vector<BYTE> endless = fixtures::RepeatLastScan(plain, kJpegMaxScans + 50);
    const std::vector<BYTE> outweighing = fixtures::RepeatLastScan(fixtures::MakeFlatJpeg(1024, 1024), 60);
    // Grows the side by 16 until the encoded picture passes 16,384 bytes. If none does, the last
    // one tried, 512 by 512, is kept.
    std::vector<BYTE> claiming;
    for (int side = 128; claiming.size() <= 16384 && side <= 512; side += 16)
        claiming = fixtures::MakeJpeg(side, side, 3, true);
    // Looks for FF C2, the marker that opens a progressive JPEG's frame header. Zero can mean "not
    // found" because a JPEG begins with FF D8. The bound of i + 9 guarantees that the bytes
    // patched below, up to frame + 8, exist.
    std::size_t frame = 0;
    for (std::size_t i = 0; i + 9 < claiming.size() && !frame; ++i)
        if (claiming[i] == 0xFF && claiming[i + 1] == 0xC2)
            frame = i;
    // The plain picture has to decode; otherwise the refusal of its lengthened copy would prove
    // nothing about the scans.
    if (!frame || !Decodes(plain)) {
        state.SkipWithError("the pictures were not made");
        return;
    }
    // Height lies 5 bytes and width 7 bytes after the marker, both two bytes with the high one
    // first: 8000 is 31 and 64, as 31 * 256 + 64 = 8000. The picture data stays as it was for the
    // small size.
    for (const std::size_t at : {frame + 5, frame + 7}) {
        claiming[at] = 8000 >> 8;
        claiming[at + 1] = 8000 & 0xFF;
    }
    const struct {
        const char* what;
        const std::vector<BYTE>& bytes;
        // When true, the case is also put through the picture object, not just the JPEG decoder.
        bool loaded;
    } cases[] = {
        {"a progressive picture of endless scans", endless, true},
        {"a progressive picture whose scans outweigh its size", outweighing, false},
        {"a picture claiming more blocks than its size allows", claiming, false},
    };
    fixtures::TempFolder folder;
    const std::vector<BYTE> small = fixtures::MakeJpeg(16, 16, 3, false);
    const std::vector<BYTE> wmf = fixtures::MakePlaceableWmf(0, 0, 100, 100, 100, {});
    const std::vector<BYTE> emf = fixtures::MakeEmf(0, 0, 2540, 2540, {});
    const struct {
        const char* name;
        const std::vector<BYTE>& bytes;
    } files[] = {{"big.jpg", small}, {"big.wmf", wmf}, {"big.emf", emf}, {"big.qgf", small}};
    for (const auto& f : files) {
        if (!fixtures::WriteBytes(folder.Path(f.name), f.bytes)) {
            state.SkipWithError("a picture file was not written");
            return;
        }
        // Grown with zeros to one byte over the limit. The valid picture at its start stays in
        // place, so it is the size that has to cause the refusal.
        std::filesystem::resize_file(folder.Path(f.name).GetString(), kPictureMaxFileBytes + 1);
    }
    std::string missed;
    for (auto _ : state) {
        for (const auto& c : cases) {
            CStopwatch watch;
            bool refused = DecodeJpeg(c.bytes.data(), c.bytes.size()).bitmap == nullptr;
            if (c.loaded)
                refused = refused && !Decodes(c.bytes);
            const double cpu = watch.Cpu();
            if (!refused)
                missed += std::string(c.what) + " was read; ";
            Goal(missed, c.what, cpu, 1.0);
        }
        for (const auto& f : files) {
            const CString path = folder.Path(f.name);
            CStopwatch watch;
            CPictureObject picture;
            CDibBitmap raster;
            CMetafilePicture metafile;
            CEnhMetafilePicture enhanced;
            // Five readers are tried on the same path, and the chain ends at the first that
            // accepts it. When all refuse, the half second covers the five together.
            const bool refused = !picture.Load(path, 96, 96, 1.0, 0, 1, 0, kNoRecolour, 0.0, 0) &&
                !raster.LoadPicture(path, 96, 96, 1.0, 0, 1, 0, kNoRecolour, 0.0, 0) &&
                !metafile.Load(path, 1.0, kNoRecolour, 0.0) && !enhanced.Load(path, 1.0) &&
                LoadJpegFromFile(path, nullptr) == nullptr;
            const double cpu = watch.Cpu();
            if (!refused)
                missed += std::string(f.name) + ", larger than any picture, was read; ";
            Goal(missed, std::string(f.name) + ", larger than any picture", cpu, 0.5);
        }
    }
    Report(state, missed);
}

void GedcomFileTooLarge(benchmark::State& state)
{
    CPrivateFolder folder("huge-input");
    if (!folder.IsMade()) {
        state.SkipWithError("no private folder");
        return;
    }
    const fs::path path = folder.Path() / "huge.ged";
    // The stream is a temporary, closed at the end of this statement, so the header line is on
    // file before the size is changed.
    std::ofstream(path, std::ios::binary) << "0 HEAD\n";
    std::error_code ec;
    // The limit is widened before the megabyte is added, so the sum cannot overflow a smaller
    // type. The overload with an error code reports a file system that will not make such a file
    // instead of throwing.
    fs::resize_file(path, std::uintmax_t(CGedcomReader::kMaxFileBytes) + (1 << 20), ec);
    if (ec) {
        state.SkipWithError("the sparse file was not made");
        return;
    }
    std::string missed;
    for (auto _ : state) {
        CGedcomReader reader;
        CStopwatch watch;
        const CString message = reader.Open(path.string().c_str());
        const double cpu = watch.Cpu();
        // The wording is checked and not just that there is a message, so a file refused for
        // another reason, or opened without complaint, is reported.
        if (message.Find("is larger than 512 MB") < 0)
            missed += std::string("the file of 513 MB was not refused as too large: ") + message.GetString() + "; ";
        Goal(missed, "a family-tree file of 513 MB", cpu, 1.0);
    }
    Report(state, missed);
}

} // namespace

// One iteration for each of these: the bodies do their own timing, and the list of missed goals
// lives outside the loop, so further iterations would repeat its entries.
BENCHMARK(CompactListHugeCounts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CompactListGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RecentListAnnouncingMillions)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(HugeLineDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ListBoxItemOfMegabytes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(HostileJpegs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GedcomFileTooLarge)->Unit(benchmark::kMillisecond)->Iterations(1);
