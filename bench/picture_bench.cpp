// Pictures: loading a 12-megapixel JPEG and fitting it into a 200 x 200 preview, against
// libjpeg alone decoding the same file at the scale that preview needs; and a hit of the
// picture memory cache.
#include "bench/bench_support.h"
#include "pictures/image_file.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_object.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include <jpeglib.h>

namespace {
// Makes the picture on the first call and returns the same path afterwards; a non-empty path marks
// it as made. Each benchmark calls this before its loop, so making the file is never timed.
const std::string& PhotoPath()
{
    static std::string path;
    if (path.empty()) {
        // In the run's own folder, removed when the process ends.
        static benchsupport::CPrivateFolder folder("picture-bench");
        path = (folder.Path() / "photo-12mp.jpg").string();
        // A photograph-like picture: smooth shading with some detail, 4000 x 3000.
        CImageFile image;
        image.Create(4000, 3000, 24);
        for (int y = 0; y < 3000; ++y) {
            BYTE* row = image.GetRow(y);
            for (int x = 0; x < 4000; ++x) {
                // Each channel keeps only the low 8 bits, so the shading wraps: at x = 3999, y =
                // 2999 the sum is 249 + 124 = 373, stored as 117. The product x * y stays below 12
                // million, well within an int.
                row[x * 3] = static_cast<BYTE>((x / 16 + y / 24) & 0xFF);
                row[x * 3 + 1] = static_cast<BYTE>((x * y / 997) & 0xFF);
                row[x * 3 + 2] = static_cast<BYTE>((y / 12) ^ (x / 9));
            }
        }
        image.Save(path.c_str(), CImageFile::JPEG);
    }
    return path;
}

// A file that can't be opened gives an empty vector, since both the loop and the close test f
// first.
std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    unsigned char buffer[65536];
    std::size_t n;
    while (f && (n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (f)
        std::fclose(f);
    return bytes;
}

void BM_LoadAndFitPreview(benchmark::State& state)
{
    const std::string& path = PhotoPath();
    CDC dc;
    CBitmap target;
    dc.CreateCompatibleDC(nullptr);
    target.CreateBitmap(200, 200, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&target);
    for (auto _ : state) {
        // A new object in each pass, so that every pass loads the file again.
        CPictureObject picture;
        picture.SetDecodeSizeHint(200, 200);
        if (!picture.Load(path.c_str(), 300, 300, 1.0, 0, 1, -1, 0xFF000000, 0.0, 0))
            state.SkipWithError("load failed");
        const CSize fitted =
            FitRealSizeOnDevice(&dc, 200, 200, picture.GetWidthInches(), picture.GetHeightInches());
        // Centres the fitted picture: a size of 200 x 150 gives left 0, top 25, right 200, bottom
        // 175.
        CRect place((200 - fitted.cx) / 2, (200 - fitted.cy) / 2, 0, 0);
        place.right = place.left + fitted.cx;
        place.bottom = place.top + fitted.cy;
        CRect clip(0, 0, 200, 200);
        picture.Draw(&dc, &place, &clip, CPoint(0, 0));
        benchmark::DoNotOptimize(dc.GetPixel(100, 100));
    }
    // target is destroyed before dc, so it must be deselected first: GDI doesn't delete a bitmap
    // that is still selected.
    dc.SelectObject(old);
}
BENCHMARK(BM_LoadAndFitPreview)->Unit(benchmark::kMillisecond);

// libjpeg alone: read the file, decode at 1/8 (4000 x 3000 gives 500 x 375, the smallest
// scale still at least 200 x 200), every scanline into one buffer.
void BM_LibjpegAtPreviewScale(benchmark::State& state)
{
    const std::string& path = PhotoPath();
    for (auto _ : state) {
        std::vector<unsigned char> bytes = ReadAll(path);
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr err{};
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        // libjpeg reads straight from this memory without copying it, so bytes must stay unchanged
        // until decompression is finished.
        jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        // The scale goes between these two calls: reading the header resets it to the default, and
        // starting computes output_width and output_height from it.
        cinfo.scale_num = 1;
        cinfo.scale_denom = 8;
        jpeg_start_decompress(&cinfo);
        // With three components, 500 x 375 x 3 = 562,500 bytes.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_height *
                                          cinfo.output_components);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width *
                                               cinfo.output_components;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_LibjpegAtPreviewScale)->Unit(benchmark::kMillisecond);

// keep holds the picture throughout, so the load is paid before timing and each pass acquires with
// the same arguments.
void BM_PictureCacheHit(benchmark::State& state)
{
    const std::string& path = PhotoPath();
    SetPictureCacheLimitBytes(512LL * 1048576);
    PictureCache keep;
    keep.Acquire(path.c_str(), 300, 300, 1.0, 0, 1, -1, 0xFF000000, 0.0, 0);
    for (auto _ : state) {
        PictureCache h;
        h.Acquire(path.c_str(), 300, 300, 1.0, 0, 1, -1, 0xFF000000, 0.0, 0);
        benchmark::DoNotOptimize(h.Get());
        h.Release();
    }
    // Released before clearing, so that no handle here still holds the picture.
    keep.Release();
    ClearPictureCache();
}
BENCHMARK(BM_PictureCacheHit)->Unit(benchmark::kMicrosecond);
} // namespace
