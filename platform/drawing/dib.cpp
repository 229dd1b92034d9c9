/*
 * Converts between packed device-independent bitmap bits and the 32-bit QImage each Bitmap draws
 * with, and offers the GDI calls built on that. DibToImage and ImageToDib do the pixel work; the
 * masks, colour table and row order they use are all worked out from the BITMAPINFOHEADER. Calls
 * that take bits from a caller check the header with VlDibHeaderValid first, because the
 * converters trust its width, height and depth. SetDIBits and StretchDIBits decode into an image,
 * GetDIBits encodes from one, and SetDIBitsToDevice is an unscaled StretchDIBits. The colour table
 * calls work on the DIB section selected in a context.
 */
#include "platform/drawing/dib.h"

#include "platform/drawing/dc.h"
#include "platform/drawing/dc_qt.h"

#include <cstring>

using namespace vl::gdi;

// Entries in the colour table: 0 above 8 bits, where pixels carry their colour themselves. A
// biClrUsed of 0 or one too large for the depth means a full table, so at 4 bits 10 gives 10,
// while 0 and 20 both give 16. The result never exceeds what an index of that depth can reach.
int VlDibColorCount(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount <= 8) {
        int max = 1 << h.biBitCount;
        return (h.biClrUsed == 0 || h.biClrUsed > static_cast<DWORD>(max)) ? max : static_cast<int>(h.biClrUsed);
    }
    return 0;
}

// Accepts uncompressed layouts only, with bit masks allowed at 16 and 32 bits. A negative height
// means the rows are stored top-down. The limit of 32767 on both sides lets the height be negated
// without overflow, and even 32767 x 32767 at 32 bits stays below 4 GB, so the byte count still
// fits the DWORD biSizeImage.
BOOL VlDibHeaderValid(const BITMAPINFOHEADER& h)
{
    if (h.biSize < sizeof(BITMAPINFOHEADER))
        return FALSE;
    if (h.biWidth <= 0 || h.biWidth > 32767 || h.biHeight == 0 || h.biHeight > 32767 || h.biHeight < -32767)
        return FALSE;
    switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24: return h.biCompression == BI_RGB;
    case 16:
    case 32: return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
    default: return FALSE;
    }
}

namespace vl::gdi {

namespace {
// The default 16-bit layout is 5-5-5; BI_BITFIELDS masks follow the header.
struct Masks {
    // The bits each channel occupies in a pixel value assembled low byte first.
    DWORD r, g, b;
};
// With BI_BITFIELDS the three masks are read from memory behind `h`, so `h` must be the header
// inside its full BITMAPINFO block. A lone copy of the header would make this read past its end.
Masks MasksOf(const BITMAPINFOHEADER& h)
{
    if (h.biCompression == BI_BITFIELDS) {
        const auto* m = reinterpret_cast<const DWORD*>(reinterpret_cast<const unsigned char*>(&h) + h.biSize);
        return Masks{m[0], m[1], m[2]};
    }
    if (h.biBitCount == 16)
        return Masks{0x7C00, 0x03E0, 0x001F};
    // The 32-bit default. Depths of 8 bits and less and 24 bits get it too, but the converters do
    // not use masks for those.
    return Masks{0x00FF0000, 0x0000FF00, 0x000000FF};
}

// Position of the mask's lowest set bit: 0x03E0 gives 5. The test for a non-zero mask ends the
// loop when there is no bit to find.
int Shift(DWORD mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Scales a channel to 0..255, rounding to nearest, so that a full channel becomes exactly 255.
// With mask 0x7C00 a stored 16 becomes (16 * 255 + 15) / 31 = 132. An empty mask answers 0 early,
// as max would be 0 and the division fail.
int Expand(DWORD value, DWORD mask)
{
    if (!mask)
        return 0;
    DWORD v = (value & mask) >> Shift(mask);
    DWORD max = mask >> Shift(mask);
    return static_cast<int>((v * 255 + max / 2) / max);
}

// The inverse of Expand: 132 with mask 0x7C00 gives (132 * 31 + 127) / 255 = 16, shifted back into
// place. Colours that came from a 5-bit channel therefore survive a round trip.
DWORD Pack(int c, DWORD mask)
{
    if (!mask)
        return 0;
    DWORD max = mask >> Shift(mask);
    return ((static_cast<DWORD>(c) * max + 127) / 255) << Shift(mask);
}
} // namespace

// Compares squared distances in red, green and blue. On a tie the lower index wins, since only a
// smaller distance replaces the best. In a black and white table, grey 128 is 49152 from black and
// 48387 from white, so it answers 1. An empty table answers 0.
int NearestColorIndex(const RGBQUAD* colors, int count, QRgb c)
{
    int best = 0;
    // -1 marks that nothing has been compared yet, so the first entry is taken whatever its
    // distance.
    long bestDist = -1;
    for (int i = 0; i < count; ++i) {
        long dr = colors[i].rgbRed - qRed(c), dg = colors[i].rgbGreen - qGreen(c), db = colors[i].rgbBlue - qBlue(c);
        long d = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

// `bits` must hold every row of the picture, VlDibRowBytes times the height. The image always has
// its top row first, so bottom-up pictures are flipped on the way: with height 10, image row 0
// comes from stored row 9.
QImage DibToImage(const BITMAPINFOHEADER& h, const RGBQUAD* colors, const unsigned char* bits)
{
    int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    bool topDown = h.biHeight < 0;
    int rowBytes = VlDibRowBytes(width, h.biBitCount);
    int ncolors = VlDibColorCount(h);
    QImage img(width, height, QImage::Format_RGB32);
    // 3780 dots per metre is 96 dots per inch.
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    Masks masks = MasksOf(h);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bits + static_cast<std::size_t>(topDown ? y : height - 1 - y) * rowBytes;
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Stays -1 for depths that write the pixel directly; the table lookup below the switch
            // then leaves that pixel alone.
            int index = -1;
            switch (h.biBitCount) {
            // The leftmost pixel sits in the highest bit: x = 10 reads bit 5 of byte 1. At 4 bits,
            // likewise, the even pixel is the high half of the byte.
            case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
            case 4: index = (row[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F; break;
            case 8: index = row[x]; break;
            case 16: {
                DWORD v = row[x * 2] | (row[x * 2 + 1] << 8);
                line[x] = qRgb(Expand(v, masks.r), Expand(v, masks.g), Expand(v, masks.b));
                break;
            }
            // Stored as blue, green, red.
            case 24: line[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
            case 32: {
                // The top byte is widened to DWORD before its shift, because as an int it could
                // run into the sign bit.
                DWORD v = row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16) |
                          (static_cast<DWORD>(row[x * 4 + 3]) << 24);
                line[x] = qRgb(Expand(v, masks.r), Expand(v, masks.g), Expand(v, masks.b));
                break;
            }
            }
            if (index >= 0) {
                // An index beyond the table reads as black.
                line[x] = index < ncolors && colors
                              ? qRgb(colors[index].rgbRed, colors[index].rgbGreen, colors[index].rgbBlue)
                              : qRgb(0, 0, 0);
            }
        }
    }
    return img;
}

// Writes only where image and header overlap; rows and columns beyond the image, and any padding,
// keep what `bits` held, so the caller must clear the buffer first if that matters. Below 8 bits a
// write changes just its own pixel's bits and keeps its neighbours in the same byte.
void ImageToDib(const QImage& image, const BITMAPINFOHEADER& h, const RGBQUAD* colors, unsigned char* bits)
{
    int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    bool topDown = h.biHeight < 0;
    int rowBytes = VlDibRowBytes(width, h.biBitCount);
    int ncolors = VlDibColorCount(h);
    Masks masks = MasksOf(h);
    QImage src = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    // A small cache: drawing leaves long runs of one colour.
    QRgb lastColor = 0;
    // -1 means the cache is empty; without that test a first pixel equal to the initial lastColor
    // would use an index never looked up.
    int lastIndex = -1;
    for (int y = 0; y < height && y < src.height(); ++y) {
        unsigned char* row = bits + static_cast<std::size_t>(topDown ? y : height - 1 - y) * rowBytes;
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < width && x < src.width(); ++x) {
            QRgb c = line[x];
            if (h.biBitCount <= 8) {
                int index;
                if (lastIndex >= 0 && c == lastColor) {
                    index = lastIndex;
                } else {
                    // Without a table every pixel becomes index 0.
                    index = colors ? NearestColorIndex(colors, ncolors, c) : 0;
                    lastColor = c;
                    lastIndex = index;
                }
                switch (h.biBitCount) {
                case 1:
                    if (index & 1)
                        row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
                    else
                        row[x / 8] &= static_cast<unsigned char>(~(0x80 >> (x % 8)));
                    break;
                case 4:
                    if (x % 2)
                        row[x / 2] = static_cast<unsigned char>((row[x / 2] & 0xF0) | (index & 0x0F));
                    else
                        row[x / 2] = static_cast<unsigned char>((row[x / 2] & 0x0F) | ((index & 0x0F) << 4));
                    break;
                default: row[x] = static_cast<unsigned char>(index); break;
                }
            } else if (h.biBitCount == 24) {
                row[x * 3] = static_cast<unsigned char>(qBlue(c));
                row[x * 3 + 1] = static_cast<unsigned char>(qGreen(c));
                row[x * 3 + 2] = static_cast<unsigned char>(qRed(c));
            } else {
                // Bits outside the masks are written as 0, so the default 32-bit layout gets a
                // zero fourth byte.
                DWORD v = Pack(qRed(c), masks.r) | Pack(qGreen(c), masks.g) | Pack(qBlue(c), masks.b);
                if (h.biBitCount == 16) {
                    row[x * 2] = static_cast<unsigned char>(v & 0xFF);
                    row[x * 2 + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
                } else {
                    row[x * 4] = static_cast<unsigned char>(v & 0xFF);
                    row[x * 4 + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
                    row[x * 4 + 2] = static_cast<unsigned char>((v >> 16) & 0xFF);
                    row[x * 4 + 3] = static_cast<unsigned char>((v >> 24) & 0xFF);
                }
            }
        }
    }
}

} // namespace vl::gdi

namespace {
// The table follows the header, whose own biSize gives its length, and the three 4-byte masks if
// there are any: for a 40-byte header it starts at byte 40 with BI_RGB and at 52 with
// BI_BITFIELDS.
const RGBQUAD* ColorsOf(const BITMAPINFO* info)
{
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const unsigned char*>(info) + info->bmiHeader.biSize +
                                            (info->bmiHeader.biCompression == BI_BITFIELDS ? 12 : 0));
}

// Both factors are widened before multiplying, as the product can exceed an int. The sign of the
// height only tells the row order and is dropped.
std::size_t ImageBytes(const BITMAPINFOHEADER& h)
{
    return static_cast<std::size_t>(VlDibRowBytes(h.biWidth, h.biBitCount)) *
           static_cast<std::size_t>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
}
} // namespace

// Makes a bitmap whose pixels the caller can write directly through `*bits`. That pointer is
// cleared before any check, so a failed call leaves it null.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
    if (bits)
        *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || !VlDibHeaderValid(info->bmiHeader))
        return nullptr;
    auto bmp = std::make_unique<Bitmap>();
    bmp->dibSection = true;
    bmp->dibHeader = info->bmiHeader;
    // Only the plain header was copied, so a longer biSize from the caller would be wrong for the
    // copy.
    bmp->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmp->dibHeader.biSizeImage = static_cast<DWORD>(ImageBytes(info->bmiHeader));
    int ncolors = VlDibColorCount(info->bmiHeader);
    const RGBQUAD* colors = ColorsOf(info);
    bmp->dibColors.assign(colors, colors + ncolors);
    if (info->bmiHeader.biCompression == BI_BITFIELDS) {
        // Keep the masks right behind the stored header copy's colour table.
        const auto* m = reinterpret_cast<const DWORD*>(reinterpret_cast<const unsigned char*>(info) +
                                                       info->bmiHeader.biSize);
        // With BI_RGB in the copy, MasksOf goes by the depth instead of reading behind a header
        // that has no masks there.
        bmp->dibHeader.biCompression = BI_RGB;
        if (!(m[0] == 0x00FF0000 && m[1] == 0x0000FF00 && m[2] == 0x000000FF) &&
            !(m[0] == 0x7C00 && m[1] == 0x03E0 && m[2] == 0x001F))
            return nullptr; // other masks are not used by the program
    }
    bmp->dibSize = ImageBytes(info->bmiHeader);
    bmp->dibBits = new (std::nothrow) unsigned char[bmp->dibSize];
    if (!bmp->dibBits)
        return nullptr;
    std::memset(bmp->dibBits, 0, bmp->dibSize);
    bmp->bitsPixel = info->bmiHeader.biBitCount;
    // All bits are zero: every pixel is colour 0 of the table, or black without one. The
    // image is brought up to date from the bits before any drawing reads it.
    bmp->image = QImage(info->bmiHeader.biWidth, std::abs(info->bmiHeader.biHeight), QImage::Format_RGB32);
    if (bmp->image.isNull())
        return nullptr;
    const RGBQUAD first = ncolors > 0 ? bmp->dibColors[0] : RGBQUAD{0, 0, 0, 0};
    bmp->image.fill(qRgb(first.rgbRed, first.rgbGreen, first.rgbBlue));
    bmp->image.setDotsPerMeterX(3780);
    bmp->image.setDotsPerMeterY(3780);
    // Taken now, because std::move empties bmp in the next statement.
    void* p = bmp->dibBits;
    HBITMAP h = static_cast<HBITMAP>(Register(std::move(bmp)));
    if (bits)
        *bits = p;
    return h;
}

// Size and depth come from `header` (one bit stays one bit, everything else becomes 32), while the
// layout of the bits comes from `info`. The bitmap is returned even if SetDIBits rejects the bits.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage)
{
    if (!header || header->biWidth <= 0 || header->biHeight == 0)
        return nullptr;
    HBITMAP h = vl::gdi::CreateBitmapObject(header->biWidth, std::abs(header->biHeight),
                                            header->biBitCount == 1 ? 1 : 32);
    if (h && (init & CBM_INIT) && bits && info)
        SetDIBits(dc, h, 0, static_cast<UINT>(std::abs(info->bmiHeader.biHeight)), bits, info, usage);
    return h;
}

// Works in up to three stages. A biBitCount of 0 fills in the header only and answers 1. Null
// `bits` fills in header, masks and colour table and answers the height. Otherwise rows are copied
// too, and their number is the answer. The caller's block needs room behind the header for the
// masks and table.
int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage)
{
    Bitmap* b = AsBitmap(bitmap);
    if (!b || !info || usage != DIB_RGB_COLORS || b->image.isNull())
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    const QImage& img = b->BeginDraw();
    if (h.biBitCount == 0) {
        // Describe the bitmap only.
        h.biWidth = img.width();
        h.biHeight = img.height();
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(b->dibSection ? b->dibHeader.biBitCount : b->bitsPixel);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(ImageBytes(h));
        return 1;
    }
    // The width is always the bitmap's own, but a height given by the caller stays: its sign
    // chooses top-down or bottom-up rows. With 0 the result is bottom-up.
    h.biWidth = img.width();
    if (h.biHeight == 0)
        h.biHeight = img.height();
    h.biPlanes = 1;
    if (!VlDibHeaderValid(h))
        return 0;
    h.biSizeImage = static_cast<DWORD>(ImageBytes(h));
    int ncolors = VlDibColorCount(h);
    auto* colors = reinterpret_cast<RGBQUAD*>(reinterpret_cast<unsigned char*>(info) + h.biSize +
                                              (h.biCompression == BI_BITFIELDS ? 12 : 0));
    if (h.biCompression == BI_BITFIELDS) {
        auto* m = reinterpret_cast<DWORD*>(reinterpret_cast<unsigned char*>(info) + h.biSize);
        if (h.biBitCount == 16) {
            m[0] = 0x7C00, m[1] = 0x03E0, m[2] = 0x001F;
        } else {
            m[0] = 0x00FF0000, m[1] = 0x0000FF00, m[2] = 0x000000FF;
        }
    }
    if (ncolors > 0) {
        // The bitmap's own table when it has one of the same depth; else a grey ramp for
        // two colours or the standard palette.
        if (b->dibSection && b->dibHeader.biBitCount == h.biBitCount) {
            for (int i = 0; i < ncolors; ++i)
                colors[i] = i < static_cast<int>(b->dibColors.size()) ? b->dibColors[static_cast<std::size_t>(i)]
                                                                       : RGBQUAD{0, 0, 0, 0};
        } else if (ncolors == 2) {
            colors[0] = RGBQUAD{0, 0, 0, 0};
            colors[1] = RGBQUAD{255, 255, 255, 0};
        } else {
            for (int i = 0; i < ncolors; ++i) {
                // 4 bits: the 16 standard colours; 8 bits: a 6x6x6 cube, then greys.
                if (ncolors == 16) {
                    static const BYTE base[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},
                                                     {0, 0, 128},   {128, 0, 128}, {0, 128, 128},   {192, 192, 192},
                                                     {128, 128, 128}, {255, 0, 0}, {0, 255, 0},     {255, 255, 0},
                                                     {0, 0, 255},   {255, 0, 255}, {0, 255, 255},   {255, 255, 255}};
                    colors[i] = RGBQUAD{base[i][2], base[i][1], base[i][0], 0};
                } else if (i < 216) {
                    // Blue changes fastest and red slowest, in steps of 51: entry 215 is 5, 5, 5
                    // and so white. The 40 entries from 216 on run evenly from grey 0 to grey 255.
                    colors[i] = RGBQUAD{static_cast<BYTE>((i % 6) * 51), static_cast<BYTE>(((i / 6) % 6) * 51),
                                        static_cast<BYTE>((i / 36) * 51), 0};
                } else {
                    BYTE g = static_cast<BYTE>((i - 216) * 255 / 39);
                    colors[i] = RGBQUAD{g, g, g, 0};
                }
            }
        }
    }
    if (!bits)
        return static_cast<int>(std::abs(h.biHeight));
    int height = std::abs(h.biHeight);
    if (start >= static_cast<UINT>(height))
        return 0;
    // Clipped to the rows left: start 8 and 10 lines of a height of 12 give 4. The earlier test of
    // start keeps the subtraction from wrapping.
    UINT count = std::min<UINT>(lines, static_cast<UINT>(height) - start);
    // Convert the whole picture, then hand out the rows asked for (scan lines count from
    // the bottom in bottom-up layout).
    std::vector<unsigned char> all(ImageBytes(h));
    vl::gdi::ImageToDib(img, h, colors, all.data());
    int rowBytes = VlDibRowBytes(h.biWidth, h.biBitCount);
    // The rows land at the beginning of `bits`, not at an offset for `start`.
    std::memcpy(bits, all.data() + static_cast<std::size_t>(start) * rowBytes, static_cast<std::size_t>(count) * rowBytes);
    return static_cast<int>(count);
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    Bitmap* b = AsBitmap(bitmap);
    if (!b || !info || !bits || usage != DIB_RGB_COLORS || !VlDibHeaderValid(info->bmiHeader) || b->image.isNull())
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int height = std::abs(h.biHeight);
    if (start >= static_cast<UINT>(height))
        return 0;
    UINT count = std::min<UINT>(lines, static_cast<UINT>(height) - start);
    // `bits` begins with row `start`, not with row 0. Placing the rows where they belong in a
    // full-size buffer lets DibToImage flip them by the whole height.
    std::vector<unsigned char> all(ImageBytes(h), 0);
    int rowBytes = VlDibRowBytes(h.biWidth, h.biBitCount);
    std::memcpy(all.data() + static_cast<std::size_t>(start) * rowBytes, bits, static_cast<std::size_t>(count) * rowBytes);
    QImage src = vl::gdi::DibToImage(h, ColorsOf(info), all.data());
    QImage& img = b->BeginDraw();
    // Only the rows given change.
    for (UINT i = 0; i < count; ++i) {
        int stored = static_cast<int>(start + i);
        // From stored row to image row: with height 10 and bottom-up rows, stored row 2 is image
        // row 7. Rows that fall outside the bitmap are skipped but still count in the result.
        int y = h.biHeight < 0 ? stored : height - 1 - stored;
        if (y < 0 || y >= img.height() || y >= src.height())
            continue;
        int w = std::min(img.width(), src.width());
        std::memcpy(img.scanLine(y), src.constScanLine(y), static_cast<std::size_t>(w) * 4);
    }
    b->EndDraw();
    return static_cast<int>(count);
}

// Answers the number of source rows, not of rows drawn, and 0 on failure. `bits` must hold the
// whole picture even when only a part is drawn, because all of it is decoded.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    if (!info || !bits || usage != DIB_RGB_COLORS || !VlDibHeaderValid(info->bmiHeader))
        return 0;
    CDC* target = CDC::FromHandle(dc);
    if (!target)
        return 0;
    // Through a temporary memory context holding the picture; source y counts from the
    // bottom row for bottom-up pictures.
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int height = std::abs(h.biHeight);
    QImage img = vl::gdi::DibToImage(h, ColorsOf(info), static_cast<const unsigned char*>(bits));
    HBITMAP hb = vl::gdi::CreateBitmapObject(h.biWidth, height, 32);
    Bitmap* b = AsBitmap(hb);
    if (!b)
        return 0;
    b->image = img;
    CBitmap bitmap;
    bitmap.Attach(hb);
    CDC mem;
    mem.CreateCompatibleDC(target);
    mem.SelectObject(&bitmap);
    // Turns the distance from the bottom into one from the top: height 100, ySrc 10 and srcHeight
    // 20 start at row 70.
    int top = h.biHeight > 0 ? height - ySrc - srcHeight : ySrc;
    BOOL ok = target->StretchBlt(xDest, yDest, destWidth, destHeight, &mem, xSrc, top, srcWidth, srcHeight, rop);
    // The context goes first, while the bitmap selected into it still exists.
    mem.DeleteDC();
    return ok ? srcHeight : 0;
}

// Takes only calls that pass the whole picture at once: a startScan other than 0 is refused and
// `lines` is not looked at. Source and destination sizes are equal, so nothing is scaled.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    if (!info || startScan != 0)
        return 0;
    (void)lines;
    return StretchDIBits(dc, xDest, yDest, static_cast<int>(width), static_cast<int>(height), xSrc, ySrc,
                         static_cast<int>(width), static_cast<int>(height), bits, info, usage, SRCCOPY);
}

// Answers the number of entries copied, 0 if the context holds no DIB section. The request is cut
// at the table's end: 100 entries from 10 in a table of 16 give 6. A start at or past the end is
// refused first, which also covers an empty table.
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors)
{
    VlDcImpl* d = VlDcFromHandle(dc);
    Bitmap* b = d ? AsBitmap(d->s.bitmap) : nullptr;
    if (!b || !b->dibSection || !colors || start >= b->dibColors.size())
        return 0;
    UINT n = std::min<UINT>(count, static_cast<UINT>(b->dibColors.size()) - start);
    std::copy(b->dibColors.begin() + start, b->dibColors.begin() + start + n, colors);
    return n;
}

// Overwrites existing entries and never lengthens the table. The indexes stored in the bits stay
// as they are.
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors)
{
    VlDcImpl* d = VlDcFromHandle(dc);
    Bitmap* b = d ? AsBitmap(d->s.bitmap) : nullptr;
    if (!b || !b->dibSection || !colors || start >= b->dibColors.size())
        return 0;
    UINT n = std::min<UINT>(count, static_cast<UINT>(b->dibColors.size()) - start);
    std::copy(colors, colors + n, b->dibColors.begin() + start);
    return n;
}
