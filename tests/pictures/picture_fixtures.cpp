/*
 * Makes picture files in memory for the tests, and offers a temporary folder and whole-file
 * reading and writing to put them on disk. Metafiles and bitmaps are assembled field by field
 * through two little-endian writers, while JPEG and PNG data come from libjpeg and libpng. The
 * metafile makers build the records first, because the header in front of them states their total
 * length. Pixels follow from formulas on their position, so the same arguments give the same
 * picture on every run. A maker or reader that reports failure does so with an empty vector, and
 * the file writer with false.
 */
#include "tests/pictures/picture_fixtures.h"

#include "platform/files/file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <jpeglib.h>
#include <png.h>

namespace fixtures {

TempFolder::TempFolder()
{
    // The random number in the name keeps test programs that run at the same time out of each
    // other's folders.
    std::random_device rd;
    m_folder = (std::filesystem::temp_directory_path() / ("vl-pictures-" + std::to_string(rd()))).string();
    std::filesystem::create_directories(m_folder);
}

TempFolder::~TempFolder()
{
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program; a folder that can't be removed is left behind.
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

// Only joins the names: the file need not exist, and an empty name gives the folder with a
// trailing slash.
CString TempFolder::Path(const char* name) const { return CString((m_folder + "/" + name).c_str()); }

void FillTrueColour(CImageFile& image, int width, int height, RGBQUAD (*colour)(int x, int y))
{
    image.Create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        // The callback counts y from the top while row 0 is the bottom one: with a height of 10, y
        // = 0 fills row 9.
        BYTE* row = image.GetRow(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            RGBQUAD c = colour(x, y);
            row[x * 3] = c.rgbBlue;
            row[x * 3 + 1] = c.rgbGreen;
            row[x * 3 + 2] = c.rgbRed;
        }
    }
}

std::vector<BYTE> SaveToBytes(CImageFile& image, int format)
{
    CImageStream stream(CImageStream::Memory);
    if (!image.SaveToStream(stream, format))
        return {};
    // The bytes are copied out because the stream, and its buffer with it, ends with this
    // function.
    return std::vector<BYTE>(stream.GetData(), stream.GetData() + stream.GetSize());
}

bool WriteBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    // An empty vector skips the write, as its data pointer may be null, and still leaves an empty
    // file on disk.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first in the condition so that it happens even after a short write; buffered
    // bytes that fail to reach the disk show up only here.
    return std::fclose(f) == 0 && ok;
}

// A file that can't be opened and an empty file both give an empty vector, so a caller who must
// tell them apart has to check otherwise.
std::vector<BYTE> ReadBytes(const CString& path)
{
    std::vector<BYTE> bytes;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return bytes;
    BYTE buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

namespace {
// Low byte first whatever the machine: 0x1234 is stored as 34 12. Higher bits are dropped, and a
// negative coordinate keeps its two's complement form, -1 becoming FF FF.
void Put16(std::vector<BYTE>& v, int value)
{
    v.push_back(static_cast<BYTE>(value));
    v.push_back(static_cast<BYTE>(value >> 8));
}
void Put32(std::vector<BYTE>& v, DWORD value)
{
    Put16(v, static_cast<int>(value & 0xFFFF));
    Put16(v, static_cast<int>(value >> 16));
}
} // namespace

std::vector<BYTE> MakePlaceableWmf(int left, int top, int right, int bottom, int unitsPerInch,
                                   const std::vector<WmfRecord>& records)
{
    std::vector<BYTE> body;
    for (const WmfRecord& r : records) {
        // WMF sizes count 16-bit words: two for the size itself, one for the function and one per
        // parameter, so four parameters make 7. The parameters are written in the order given,
        // which must therefore be the order of the file format.
        Put32(body, static_cast<DWORD>(3 + r.params.size()));
        Put16(body, r.function);
        for (int p : r.params)
            Put16(body, p);
    }
    // The closing record has no parameters: a size of 3 words and function 0.
    Put32(body, 3);
    Put16(body, 0);
    std::vector<BYTE> v;
    Put32(v, 0x9AC6CDD7);
    Put16(v, 0);
    Put16(v, left);
    Put16(v, top);
    Put16(v, right);
    Put16(v, bottom);
    Put16(v, unitsPerInch);
    Put32(v, 0);
    Put16(v, 0);
    Put16(v, 1);
    Put16(v, 9);
    Put16(v, 0x300);
    // The size in words covers the 18-byte standard header and the records, but not the placeable
    // header in front. With no records the body is the 6-byte closing record, giving (18 + 6) / 2
    // = 12.
    Put32(v, static_cast<DWORD>((18 + body.size()) / 2));
    Put16(v, 4);
    Put32(v, 16);
    Put16(v, 0);
    v.insert(v.end(), body.begin(), body.end());
    return v;
}

std::vector<BYTE> MakeEmf(int frameLeft, int frameTop, int frameRight, int frameBottom,
                          const std::vector<EmfRecord>& records)
{
    std::vector<BYTE> body;
    for (const EmfRecord& r : records) {
        Put32(body, r.type);
        // Here sizes are in bytes, unlike in the WMF: 8 for type and size and 4 per parameter, so
        // two parameters make 16.
        Put32(body, static_cast<DWORD>(8 + r.params.size() * 4));
        for (DWORD p : r.params)
            Put32(body, p);
    }
    // EOF: no palette.
    Put32(body, 14);
    Put32(body, 20);
    Put32(body, 0);
    Put32(body, 16);
    // The end record repeats its own length of 20 in its last field, so a reader can find its
    // start from the end of the file.
    Put32(body, 20);
    std::vector<BYTE> v;
    const DWORD headerSize = 108;
    Put32(v, 1);
    Put32(v, headerSize);
    Put32(v, 0);
    Put32(v, 0);
    // The bounds are inclusive, 0 to 99, which makes 100 device units each way.
    Put32(v, 99);
    Put32(v, 99);
    // The frame is in hundredths of a millimetre: 2540 is 25.4 mm, or one inch.
    Put32(v, static_cast<DWORD>(frameLeft));
    Put32(v, static_cast<DWORD>(frameTop));
    Put32(v, static_cast<DWORD>(frameRight));
    Put32(v, static_cast<DWORD>(frameBottom));
    Put32(v, 0x464D4520);
    Put32(v, 0x10000);
    Put32(v, static_cast<DWORD>(headerSize + body.size()));
    // The two extra records are the header and the end record, which the caller does not pass.
    Put32(v, static_cast<DWORD>(records.size() + 2));
    Put16(v, 8);
    Put16(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    // The reference device is 100 pixels and 100 millimetres each way, so one pixel is one
    // millimetre.
    Put32(v, 100);
    Put32(v, 100);
    Put32(v, 100);
    Put32(v, 100);
    // The fields above come to 88 bytes; zeros fill the rest up to the declared 108, where the
    // first record must start.
    while (v.size() < headerSize)
        v.push_back(0);
    v.insert(v.end(), body.begin(), body.end());
    return v;
}

namespace {

// A JPEG written by libjpeg, each row's samples made by sample(index in the row, row).
template <typename Sample>
std::vector<BYTE> WriteJpeg(int width, int height, int components, bool progressive, Sample sample)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // Starting from null makes libjpeg allocate the buffer and enlarge it as needed. Pointer and
    // size are final only after jpeg_finish_compress, and the buffer is then this function's to
    // free.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on the input colour space, so that is set before; the marker and the
    // progressive script come after, or this call would overwrite them.
    jpeg_set_defaults(&cinfo);
    if (components == 4)
        cinfo.write_Adobe_marker = TRUE;
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(components));
    while (cinfo.next_scanline < cinfo.image_height) {
        // The index counts samples, not pixels: with three components, index 4 is the green of the
        // second pixel.
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<JSAMPLE>(sample(i, std::size_t(cinfo.next_scanline)));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<BYTE> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

} // namespace

std::vector<BYTE> MakeJpeg(int width, int height, int components, bool progressive)
{
    // The sum wraps at 256: sample 50 of row 1 is 250 + 11 = 261, stored as 5.
    return WriteJpeg(width, height, components, progressive,
                     [](std::size_t i, std::size_t y) { return (i * 5 + y * 11) & 0xFF; });
}

std::vector<BYTE> MakeFlatJpeg(int width, int height)
{
    // Progressive output splits even this grey picture into several scans, and the constant value
    // keeps each of them short.
    return WriteJpeg(width, height, 1, true, [](std::size_t, std::size_t) { return 200; });
}

std::vector<BYTE> RepeatLastScan(const std::vector<BYTE>& jpeg, int times)
{
    // Entropy-coded data never holds 0xFF 0xDA: the last such pair starts the last scan,
    // which runs to the end-of-image marker.
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            start = i;
    // A start of 0 means no scan was found, as a JPEG opens with another marker; such input comes
    // back unchanged.
    if (start == 0 || jpeg.size() < 2)
        return jpeg;
    const std::size_t end = jpeg.size() - 2;
    // This copy already holds the last scan once, so 3 repeats give four in all, and 0 repeats
    // give the input again.
    std::vector<BYTE> bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    for (int i = 0; i < times; ++i)
        bytes.insert(bytes.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(start),
                     jpeg.begin() + static_cast<std::ptrdiff_t>(end));
    bytes.insert(bytes.end(), jpeg.end() - 2, jpeg.end());
    return bytes;
}

namespace {
void PngWriteToVector(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the vector handed to png_set_write_fn, which must outlive the writing.
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// The function must exist though it has nothing to do: given null, libpng would use its own flush,
// which takes the output pointer for a stdio file.
void PngFlushNothing(png_structp)
{
}
} // namespace

std::vector<BYTE> MakePng(int width, int height, int colourType, int bitDepth, bool interlaced)
{
    std::vector<BYTE> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a size, depth or colour type it
    // refuses also ends here with an empty result.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, PngWriteToVector, PngFlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // One entry for each value the depth can express, 16 at 4 bits. The colours wrap as bytes,
        // and only entry 0 is transparent.
        const int entries = 1 << bitDepth;
        for (int i = 0; i < entries; ++i) {
            palette.push_back(png_color{static_cast<png_byte>(i * 40), static_cast<png_byte>(255 - i * 20),
                                        static_cast<png_byte>(i * 7)});
            alphas.push_back(static_cast<png_byte>(i == 0 ? 0 : 255));
        }
        png_set_PLTE(png, info, palette.data(), entries);
        png_set_tRNS(png, info, alphas.data(), entries, nullptr);
    }
    png_write_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<BYTE> image(rowBytes * static_cast<std::size_t>(height));
    // Each row is shifted by 7 against the one above: with 4 bytes to a row, byte 5 lies in row 1
    // and is 65 + 7 = 72.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<BYTE>((i * 13 + i / rowBytes * 7) & 0xFF);
    // Keeps 8-bit indices within the first 16 entries.
    if (colourType == PNG_COLOR_TYPE_PALETTE && bitDepth == 8)
        for (BYTE& b : image)
            b &= 0x0F;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    // The row pointers refer into the image buffer, and libpng takes them all at once because an
    // interlaced picture goes over the rows several times.
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = image.data() + static_cast<std::size_t>(y) * rowBytes;
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::vector<BYTE> MakeBmp(const BmpLayout& layout)
{
    // Rows are padded to 32 bits: 10 pixels of 4 bits are 40 bits, so two units or 8 bytes.
    const DWORD rowBytes = static_cast<DWORD>((layout.width * layout.bits + 31) / 32 * 4);
    const DWORD pixelBytes = rowBytes * static_cast<DWORD>(layout.height);
    // With a header shorter than 52 bytes the masks stand behind it and push the pixels back: 14 +
    // 40 + 12 = 66 without a colour table.
    const DWORD masks = (layout.compression == 3 && layout.headerSize < 52) ? 12 : 0;
    const DWORD offset = 14 + layout.headerSize + masks + static_cast<DWORD>(layout.tableEntries) * 4;
    std::vector<BYTE> v;
    v.push_back('B');
    v.push_back('M');
    Put32(v, offset + pixelBytes);
    Put32(v, 0);
    Put32(v, offset);
    Put32(v, layout.headerSize);
    Put32(v, static_cast<DWORD>(layout.width));
    // A negative height marks rows stored from the top; the pixel bytes below are the same either
    // way, so the picture appears flipped.
    Put32(v, static_cast<DWORD>(layout.topDown ? -layout.height : layout.height));
    Put16(v, layout.planes);
    Put16(v, layout.bits);
    Put32(v, layout.compression);
    Put32(v, pixelBytes);
    Put32(v, 2835);
    Put32(v, 2835);
    Put32(v, layout.coloursUsed);
    Put32(v, 0);
    // The masks the drawing layer takes (5-5-5 or 8-8-8), behind the short header or
    // inside the longer ones.
    const DWORD maskValues[3] = {layout.bits == 16 ? 0x7C00u : 0xFF0000u, layout.bits == 16 ? 0x03E0u : 0xFF00u,
                                 layout.bits == 16 ? 0x001Fu : 0xFFu};
    if (masks)
        for (DWORD m : maskValues)
            Put32(v, m);
    // The 54 bytes written so far are the file header and the first 40 of this one, so the masks
    // land in their own fields; other compressions get zeros there.
    if (layout.headerSize >= 52) {
        for (DWORD m : maskValues)
            Put32(v, layout.compression == 3 ? m : 0);
        while (v.size() < 14 + layout.headerSize)
            v.push_back(0);
    }
    for (int i = 0; i < layout.tableEntries; ++i) {
        v.push_back(static_cast<BYTE>(i * 16));
        v.push_back(static_cast<BYTE>(255 - i * 8));
        v.push_back(static_cast<BYTE>(i * 3));
        v.push_back(0);
    }
    // Up to 8 bits the mask limits the whole byte to one pixel's range: at 4 bits, byte 3 is 87 &
    // 15 = 7, which is index 0 followed by index 7.
    for (DWORD i = 0; i < pixelBytes; ++i)
        v.push_back(static_cast<BYTE>((i * 29 + i / rowBytes) & (layout.bits <= 8 ? (1 << layout.bits) - 1 : 0xFF)));
    return v;
}

} // namespace fixtures
