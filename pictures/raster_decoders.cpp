#include "pictures/raster_decoders.h"

#include "core/crypto/owned_block.h"
#include "platform/drawing/dib.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace {

std::size_t RowBytes(int width, int bits) { return static_cast<std::size_t>(((width * bits + 31) / 32) * 4); }

std::uint32_t Le32(const BYTE* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint32_t Le16(const BYTE* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

bool SizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width <= kPictureMaxSide && height <= kPictureMaxSide &&
           width * height <= kPictureMaxPixels;
}

// A DIB section with a header of the given size, depth and colour table (none for 24 bits).
HBITMAP MakeSection(int width, int height, int bits, const RGBQUAD* colours, int colourCount, BYTE** pixels)
{
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(colourCount) * 4);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    BITMAPINFOHEADER& h = info->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(RowBytes(width, bits) * static_cast<std::size_t>(height));
    h.biClrUsed = static_cast<DWORD>(colourCount);
    if (colourCount)
        std::memcpy(block.data() + sizeof(BITMAPINFOHEADER), colours, static_cast<std::size_t>(colourCount) * 4);
    void* bits0 = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits0, nullptr, 0);
    *pixels = static_cast<BYTE*>(bits0);
    return section;
}

const RGBQUAD* GreyRamp()
{
    static RGBQUAD ramp[256];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 256; ++i)
            ramp[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        made = true;
    }
    return ramp;
}

// ---- JPEG --------------------------------------------------------------------------------------------

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo)
{
    // The message is dropped: loaders only report success or failure.
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

void JpegQuiet(j_common_ptr, int) {}

// libjpeg reads every scan of a progressive picture over the blocks of its components,
// and the file decides how many scans there are: a small file of thousands of scans would
// hold the program for minutes. The monitor hears of each step of the reading, counts the
// scans and the blocks they cover, and ends the reading past either limit, as an error of
// the picture.
struct JpegScanGuard {
    jpeg_progress_mgr pub;
    int lastScan = 0;
    unsigned long long blocks = 0;
    // The blocks the file's size allows its scans to cover.
    unsigned long long budget = kJpegMaxScanBlocks;
};

bool SourceRanDry(j_decompress_ptr cinfo);

void JpegScanLimit(j_common_ptr common)
{
    if (!common->is_decompressor)
        return;
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto* guard = reinterpret_cast<JpegScanGuard*>(cinfo->progress);
    if (cinfo->input_scan_number != guard->lastScan) {
        guard->lastScan = cinfo->input_scan_number;
        for (int i = 0; i < cinfo->comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i)
            if (const jpeg_component_info* c = cinfo->cur_comp_info[i])
                guard->blocks += static_cast<unsigned long long>(c->width_in_blocks) * c->height_in_blocks;
    }
    // A file that ran out is refused at the end whatever follows, so the rest of the work (a
    // large picture made up of nothing) is not done first.
    if (cinfo->input_scan_number > kJpegMaxScans || guard->blocks > guard->budget || SourceRanDry(cinfo)) {
        common->err->msg_code = JERR_NOT_COMPILED;
        (*common->err->error_exit)(common);
    }
}

struct JpegMemorySource {
    jpeg_source_mgr pub;
    const JOCTET* data;
    std::size_t size;
    std::size_t position;
    JOCTET buffer[2]; // the fake end marker when the data runs dry
    bool startOfFile;
    bool ranDry;
};

void InitSource(j_decompress_ptr cinfo) { reinterpret_cast<JpegMemorySource*>(cinfo->src)->startOfFile = true; }

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<JpegMemorySource*>(cinfo->src);
    // The block is in memory already: libjpeg reads it where it lies, all at once.
    const std::size_t n = src->size - src->position;
    if (n == 0) {
        if (src->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->ranDry = true;
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        src->pub.next_input_byte = src->buffer;
        src->pub.bytes_in_buffer = 2;
    } else {
        src->pub.next_input_byte = src->data + src->position;
        src->pub.bytes_in_buffer = n;
        src->position += n;
    }
    src->startOfFile = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    auto* src = reinterpret_cast<JpegMemorySource*>(cinfo->src);
    if (count <= 0)
        return;
    while (count > static_cast<long>(src->pub.bytes_in_buffer)) {
        count -= static_cast<long>(src->pub.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void TermSource(j_decompress_ptr) {}

bool SourceRanDry(j_decompress_ptr cinfo)
{
    return cinfo->src && reinterpret_cast<JpegMemorySource*>(cinfo->src)->ranDry;
}

struct JpegJob {
    const BYTE* data;
    std::size_t size;
    int minWidth, minHeight;
    DecodedRaster result;
    std::vector<BYTE>* row; // the one-row buffer, owned by the caller
};

// Reads the header and picks the scale; everything in this frame is trivial, so the error
// exit may jump back here.
bool JpegStart(jpeg_decompress_struct* cinfo, JpegErrorManager* err, JpegJob* job)
{
    if (setjmp(err->jump))
        return false;
    if (!cinfo->src)
        cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(JpegMemorySource)));
    SetJpegMemorySource(cinfo, job->data, job->size);
    jpeg_read_header(cinfo, TRUE);
    job->result.fullWidth = static_cast<int>(cinfo->image_width);
    job->result.fullHeight = static_cast<int>(cinfo->image_height);
    if (!SizeAllowed(cinfo->image_width, cinfo->image_height))
        return false;
    // Even a plain picture needs some bytes per block of 8 x 8 pixels: a header that claims
    // far more pixels than the data could hold is damaged.
    const long long pixels = static_cast<long long>(cinfo->image_width) * cinfo->image_height;
    if (pixels > static_cast<long long>(job->size) * 4096 + 65536)
        return false;
    if (cinfo->num_components != 1 && cinfo->num_components != 3 && cinfo->num_components != 4)
        return false;
    // Every block of every component is in some scan: a file whose scans could not cover
    // even that much within what its size allows is refused here, before a byte of the
    // picture or of libjpeg's buffers for it is allocated.
    if (const auto* guard = reinterpret_cast<const JpegScanGuard*>(cinfo->progress)) {
        unsigned long long blocks = 0;
        for (int i = 0; i < cinfo->num_components; ++i)
            blocks += static_cast<unsigned long long>(cinfo->comp_info[i].width_in_blocks) *
                cinfo->comp_info[i].height_in_blocks;
        if (blocks > guard->budget)
            return false;
    }
    int denom = 1;
    if (job->minWidth > 0 && job->minHeight > 0)
        while (denom < 8 && static_cast<int>((cinfo->image_width + 2 * denom - 1) / (2 * denom)) >= job->minWidth &&
               static_cast<int>((cinfo->image_height + 2 * denom - 1) / (2 * denom)) >= job->minHeight)
            denom *= 2;
    cinfo->scale_num = 1;
    cinfo->scale_denom = static_cast<unsigned>(denom);
    if (cinfo->num_components == 4)
        cinfo->out_color_space = JCS_CMYK;
    else if (cinfo->num_components == 3)
        cinfo->out_color_space = JCS_EXT_BGR; // the section's own order: no swap afterwards
    jpeg_calc_output_dimensions(cinfo);
    return true;
}

bool JpegReadRows(jpeg_decompress_struct* cinfo, JpegErrorManager* err, JpegJob* job, int stride, int components)
{
    if (setjmp(err->jump))
        return false;
    jpeg_start_decompress(cinfo);
    const int height = static_cast<int>(cinfo->output_height), width = static_cast<int>(cinfo->output_width);
    JSAMPROW rows[1] = {job->row->data()};
    while (cinfo->output_scanline < cinfo->output_height) {
        const int j = static_cast<int>(cinfo->output_scanline);
        BYTE* out = job->result.pixels + static_cast<std::size_t>(height - 1 - j) * stride;
        if (components == 4) {
            jpeg_read_scanlines(cinfo, rows, 1);
            // CMYK as written by Adobe is stored inverted: each channel times k.
            const BYTE* in = job->row->data();
            for (int x = 0; x < width; ++x, in += 4) {
                const int k = in[3];
                out[x * 3] = static_cast<BYTE>(in[2] * k / 255);
                out[x * 3 + 1] = static_cast<BYTE>(in[1] * k / 255);
                out[x * 3 + 2] = static_cast<BYTE>(in[0] * k / 255);
            }
        } else {
            // Straight into the section's row.
            JSAMPROW direct[1] = {out};
            jpeg_read_scanlines(cinfo, direct, 1);
        }
    }
    jpeg_finish_decompress(cinfo);
    return !reinterpret_cast<JpegMemorySource*>(cinfo->src)->ranDry;
}

// ---- PNG ---------------------------------------------------------------------------------------------

struct PngReader {
    const BYTE* data;
    std::size_t size;
    std::size_t position;
};

void PngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > r->size - r->position)
        png_error(png, "truncated");
    std::memcpy(out, r->data + r->position, length);
    r->position += length;
}

void PngErrorJump(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarningQuiet(png_structp, png_const_charp) {}

struct PngInfo {
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, passes = 1;
    std::size_t rowBytes = 0;
    int channels = 0;
};

bool PngStart(png_structp png, png_infop info, PngInfo* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_get_IHDR(png, info, &out->width, &out->height, &out->depth, &out->colourType, nullptr, nullptr, nullptr);
    if (!SizeAllowed(out->width, out->height))
        return false;
    if (out->depth == 16)
        png_set_strip_16(png);
    if (out->colourType == PNG_COLOR_TYPE_PALETTE && out->depth == 2)
        png_set_packing(png);
    if (out->colourType == PNG_COLOR_TYPE_GRAY && (out->depth == 2 || out->depth == 4))
        png_set_expand_gray_1_2_4_to_8(png);
    if (out->colourType == PNG_COLOR_TYPE_RGB || out->colourType == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_bgr(png);
    out->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out->rowBytes = png_get_rowbytes(png, info);
    out->channels = png_get_channels(png, info);
    return true;
}

bool PngReadAll(png_structp png, png_infop info, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

BYTE OverWhite(int value, int alpha) { return static_cast<BYTE>((value * alpha + 255 * (255 - alpha) + 127) / 255); }

} // namespace

bool LooksLikeJpeg(const BYTE* data, std::size_t size) { return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }

bool LooksLikePng(const BYTE* data, std::size_t size)
{
    static const BYTE signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return data && size >= 8 && std::memcmp(data, signature, 8) == 0;
}

void SetJpegMemorySource(jpeg_decompress_struct* cinfo, const void* data, std::size_t size)
{
    auto* src = reinterpret_cast<JpegMemorySource*>(cinfo->src);
    src->pub.init_source = InitSource;
    src->pub.fill_input_buffer = FillInputBuffer;
    src->pub.skip_input_data = SkipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermSource;
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
    src->data = static_cast<const JOCTET*>(data);
    src->size = size;
    src->position = 0;
    src->startOfFile = true;
    src->ranDry = false;
}

DecodedRaster DecodeJpeg(const BYTE* data, std::size_t size, int minWidth, int minHeight)
{
    if (!LooksLikeJpeg(data, size))
        return {};
    jpeg_decompress_struct cinfo{};
    JpegErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.emit_message = JpegQuiet;
    JpegScanGuard progress{};
    progress.pub.progress_monitor = JpegScanLimit;
    progress.budget =
        std::min<unsigned long long>(kJpegMaxScanBlocks, kJpegBaseScanBlocks + kJpegScanBlocksPerByte * size);
    std::vector<BYTE> row;
    JpegJob job{data, size, minWidth, minHeight, {}, &row};
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress.pub;
    bool ok = JpegStart(&cinfo, &err, &job);
    int components = cinfo.num_components;
    if (ok) {
        const int width = static_cast<int>(cinfo.output_width), height = static_cast<int>(cinfo.output_height);
        const int bits = components == 1 ? 8 : 24;
        const int stride = static_cast<int>(RowBytes(width, bits));
        job.result.bitmap = MakeSection(width, height, bits, components == 1 ? GreyRamp() : nullptr,
                                        components == 1 ? 256 : 0, &job.result.pixels);
        ok = job.result.bitmap != nullptr;
        if (ok) {
            try {
                row.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(components) + 16);
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
        if (ok)
            ok = JpegReadRows(&cinfo, &err, &job, stride, components);
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        if (job.result.bitmap)
            DeleteObject(job.result.bitmap);
        return {};
    }
    return job.result;
}

HBITMAP LoadJpegFromMemory(const BYTE* data, std::size_t size, BYTE** pixels)
{
    DecodedRaster r = DecodeJpeg(data, size);
    if (pixels)
        *pixels = r.pixels;
    return r.bitmap;
}

HBITMAP LoadJpegFromFile(const char* path, BYTE** pixels)
{
    if (pixels)
        *pixels = nullptr;
    COwnedBlock block;
    if (!block.LoadFile(path, kPictureMaxFileBytes))
        return nullptr;
    return LoadJpegFromMemory(block.m_pData, block.m_nSize, pixels);
}

DecodedRaster DecodePng(const BYTE* data, std::size_t size)
{
    if (!LooksLikePng(data, size))
        return {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJump, PngWarningQuiet);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    // libpng's own guards stay on as well.
    png_set_user_limits(png, kPictureMaxSide, kPictureMaxSide);
    PngReader reader{data, size, 0};
    png_set_read_fn(png, &reader, PngRead);
    PngInfo pi;
    DecodedRaster result;
    std::vector<BYTE> image;
    std::vector<png_bytep> rows;
    bool ok = PngStart(png, info, &pi);
    // Deflate expands at most about 1032 to 1: more rows than the data can hold is damage.
    if (ok && pi.rowBytes * pi.height > size * 1032 + 4096)
        ok = false;
    if (ok) {
        try {
            image.resize(pi.rowBytes * pi.height);
            rows.resize(pi.height);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (ok) {
        for (png_uint_32 y = 0; y < pi.height; ++y)
            rows[y] = image.data() + static_cast<std::size_t>(y) * pi.rowBytes;
        ok = PngReadAll(png, info, rows.data());
    }
    std::vector<RGBQUAD> table;
    if (ok && pi.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        png_bytep trans = nullptr;
        int transCount = 0;
        png_get_PLTE(png, info, &palette, &count);
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            png_get_tRNS(png, info, &trans, &transCount, nullptr);
        int bits = pi.depth == 2 ? 8 : pi.depth;
        table.assign(static_cast<std::size_t>(1 << bits), RGBQUAD{0, 0, 0, 0});
        for (int i = 0; i < count && i < static_cast<int>(table.size()); ++i) {
            int a = (trans && i < transCount) ? trans[i] : 255;
            table[static_cast<std::size_t>(i)] =
                RGBQUAD{OverWhite(palette[i].blue, a), OverWhite(palette[i].green, a), OverWhite(palette[i].red, a), 0};
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return {};

    const int width = static_cast<int>(pi.width), height = static_cast<int>(pi.height);
    int bits = 24;
    const RGBQUAD* colours = nullptr;
    int colourCount = 0;
    static const RGBQUAD blackWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    if (pi.colourType == PNG_COLOR_TYPE_PALETTE) {
        bits = pi.depth == 2 ? 8 : pi.depth;
        colours = table.data();
        colourCount = static_cast<int>(table.size());
    } else if (pi.colourType == PNG_COLOR_TYPE_GRAY) {
        bits = pi.depth == 1 ? 1 : 8;
        colours = pi.depth == 1 ? blackWhite : GreyRamp();
        colourCount = pi.depth == 1 ? 2 : 256;
    } else if (pi.colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        bits = 8;
        colours = GreyRamp();
        colourCount = 256;
    }
    result.fullWidth = width;
    result.fullHeight = height;
    result.bitmap = MakeSection(width, height, bits, colours, colourCount, &result.pixels);
    if (!result.bitmap)
        return {};
    const std::size_t stride = RowBytes(width, bits);
    for (int y = 0; y < height; ++y) {
        const BYTE* in = rows[static_cast<std::size_t>(y)];
        BYTE* out = result.pixels + static_cast<std::size_t>(height - 1 - y) * stride;
        if (pi.channels == 1) {
            std::memcpy(out, in, std::min(stride, pi.rowBytes));
        } else if (pi.channels == 2) {
            for (int x = 0; x < width; ++x)
                out[x] = OverWhite(in[x * 2], in[x * 2 + 1]);
        } else if (pi.channels == 3) {
            std::memcpy(out, in, static_cast<std::size_t>(width) * 3);
        } else {
            for (int x = 0; x < width; ++x) {
                const int a = in[x * 4 + 3];
                out[x * 3] = OverWhite(in[x * 4], a);
                out[x * 3 + 1] = OverWhite(in[x * 4 + 1], a);
                out[x * 3 + 2] = OverWhite(in[x * 4 + 2], a);
            }
        }
    }
    return result;
}

DecodedRaster DecodeBmp(const BYTE* data, std::size_t size)
{
    // Every field is read as the unsigned value it is stored as, checked against its own
    // limits first, and only then used in sizes, all of which are worked out in 64 bits:
    // a header can claim any count, and no claim may wrap a size check around.
    if (!data || size < 14 + 4 || data[0] != 'B' || data[1] != 'M')
        return {};
    const BYTE* info = data + 14;
    const std::uint64_t available = size - 14;
    const std::uint32_t headerSize = Le32(info);
    if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > available)
        return {};
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof(h));
    const std::uint64_t depth = std::uint64_t(Le16(info + 14)) * Le16(info + 12);
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return {};
    const int bits = static_cast<int>(depth);
    if (!VlDibHeaderValid(h) || !SizeAllowed(h.biWidth, h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight))
        return {};
    const std::uint64_t coloursUsed = Le32(info + 32);
    if (bits <= 8 && coloursUsed > (std::uint64_t(1) << bits))
        return {};
    const std::uint64_t colourCount = coloursUsed ? coloursUsed : (bits <= 8 ? std::uint64_t(1) << bits : 0);
    // The three bit-field masks follow a header of 40 bytes; the longer headers hold them
    // at byte 40 of their own, and their colour table follows the header at once.
    const bool bitFields = h.biCompression == BI_BITFIELDS;
    const std::uint64_t masksAfterHeader = (bitFields && headerSize < 52) ? 12 : 0;
    if (available < std::uint64_t(headerSize) + masksAfterHeader + colourCount * 4)
        return {};
    const std::uint64_t offset = Le32(data + 10);
    const std::uint64_t height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    const std::uint64_t pixelBytes = RowBytes(h.biWidth, bits) * height;
    // Pixels cut short mean a truncated file: refused rather than shown half empty.
    if (offset > size || size - offset < pixelBytes)
        return {};
    // The section is made from a header of its own (40 bytes, then masks and table); a
    // table after the header of a deeper picture is only a hint for palette screens.
    const std::size_t masks = bitFields ? 12 : 0;
    const std::size_t tableEntries = bits <= 8 ? static_cast<std::size_t>(colourCount) : 0;
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + masks + tableEntries * 4);
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biClrUsed = static_cast<DWORD>(tableEntries);
    std::memcpy(block.data(), &h, sizeof(h));
    if (masks)
        std::memcpy(block.data() + sizeof(h), info + (masksAfterHeader ? headerSize : 40), masks);
    std::memcpy(block.data() + sizeof(h) + masks, info + headerSize + masksAfterHeader, tableEntries * 4);
    void* bits0 = nullptr;
    HBITMAP section =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(block.data()), DIB_RGB_COLORS, &bits0, nullptr, 0);
    if (!section)
        return {};
    std::memcpy(bits0, data + offset, static_cast<std::size_t>(pixelBytes));
    DecodedRaster r;
    r.bitmap = section;
    r.pixels = static_cast<BYTE*>(bits0);
    r.fullWidth = h.biWidth;
    r.fullHeight = static_cast<int>(height);
    return r;
}
