/*
 * Builds bitmaps in memory and encodes them as image files. Create or CreateFromBitmap allocates
 * the block, the pixel and palette methods work on it, and Save goes through SaveToFileHandle to
 * SaveToStream. That call picks an encoder, lets it borrow the source's block and alpha channel as
 * a view, and copies its error text back. Because storage is shared, a palette reordered by an
 * encoder is reordered in the source too. Library errors leave by longjmp, so objects with
 * destructors stay in the callers of the setjmp frames.
 */
#include "pictures/image_file.h"

#include "platform/drawing/dc.h"
#include "platform/files/file.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

// ---- CImageStream ----------------------------------------------------------------------------------

CImageStream::CImageStream(FILE* file) : m_handle(file), m_mode(File), m_notOwned(true) {}

// m_notOwned keeps its default of false here, so Close releases whatever handle the stream
// acquires.
CImageStream::CImageStream(Mode mode) : m_mode(mode) {}

CImageStream::~CImageStream() { Close(); }

// Returns the number of items written, as fwrite does. In memory mode a write is all or nothing:
// it stores every byte and returns count, or stores none and returns 0.
std::size_t CImageStream::Write(const void* data, std::size_t itemSize, std::size_t count)
{
    if (m_mode == File) {
        if (!m_handle)
            return 0;
        return std::fwrite(data, itemSize, count, static_cast<FILE*>(m_handle));
    }
    std::size_t bytes = itemSize * count;
    if (!data || bytes == 0)
        return 0;
    // The limit is tested before anything is copied: with a limit of 100 and position 90, a write
    // of 20 bytes stores nothing. The error flag then stays set, so a later Flush or Error still
    // reports it.
    if (m_limit && m_position + bytes > m_limit) {
        m_error = true;
        return 0;
    }
    if (m_position + bytes > m_capacity) {
        std::size_t capacity = m_capacity;
        // Capacity grows in steps of 4096 until the write fits: 5000 bytes into an empty stream
        // give a block of 8192.
        while (capacity < m_position + bytes)
            capacity += 4096;
        // On the first write m_handle is null and realloc acts as malloc. The result goes into a
        // local because a failed realloc leaves the old block valid, and m_handle must go on
        // owning it.
        void* grown = std::realloc(m_handle, capacity);
        if (!grown) {
            m_error = true;
            return 0;
        }
        m_handle = grown;
        m_capacity = capacity;
    }
    std::memcpy(static_cast<BYTE*>(m_handle) + m_position, data, bytes);
    m_position += bytes;
    // The size is a high-water mark: writing after Rewind overwrites bytes from the start without
    // shortening the stream.
    if (m_position > m_size)
        m_size = m_position;
    return count;
}

// Returns whole items only, yet moves past each byte copied. With 10 bytes left, a request for 3
// items of 4 bytes copies 10, returns 2 and leaves the position at the end. A zero item size
// returns early, before the division.
std::size_t CImageStream::Read(void* data, std::size_t itemSize, std::size_t count)
{
    if (m_mode == File)
        return m_handle ? std::fread(data, itemSize, count, static_cast<FILE*>(m_handle)) : 0;
    std::size_t bytes = itemSize * count;
    if (m_position >= m_size || bytes == 0 || !data)
        return 0;
    std::size_t n = std::min(bytes, m_size - m_position);
    std::memcpy(data, static_cast<BYTE*>(m_handle) + m_position, n);
    m_position += n;
    return n / itemSize;
}

int CImageStream::Flush()
{
    if (m_mode == Memory)
        return m_error ? -1 : 0;
    if (!m_handle)
        return -1;
    return std::fflush(static_cast<FILE*>(m_handle));
}

int CImageStream::Error() const
{
    if (m_mode == Memory)
        return m_error ? 1 : 0;
    if (!m_handle)
        return -1;
    return std::ferror(static_cast<FILE*>(m_handle));
}

// Clearing the handle makes a second call do nothing, so an explicit Close followed by the
// destructor releases the handle once. A borrowed file keeps its handle and stays open.
void CImageStream::Close()
{
    if (m_notOwned || !m_handle)
        return;
    if (m_mode == File)
        std::fclose(static_cast<FILE*>(m_handle));
    else
        std::free(m_handle);
    m_handle = nullptr;
}

// ---- CImageFile --------------------------------------------------------------------------------------

CImageFile::CImageFile()
{
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    SetResolution(72, 72);
}

CImageFile::~CImageFile() { Free(); }

// A view borrows both buffers and therefore only forgets its pointers; the source remains their
// owner. The header and settings keep their values, so emptiness is judged by m_dib and not by the
// width or height.
void CImageFile::Free()
{
    if (!m_viewOf) {
        delete[] m_alpha;
        delete[] m_dib;
    }
    m_alpha = nullptr;
    m_dib = nullptr;
    m_pixels = nullptr;
}

void CImageFile::SetLastError(const char* text)
{
    // strncpy does not terminate a text that fills the buffer, so the last byte is set by hand and
    // longer messages are cut to 255 characters.
    std::strncpy(m_lastError, text ? text : "", sizeof(m_lastError) - 1);
    m_lastError[sizeof(m_lastError) - 1] = 0;
}

void CImageFile::SetResolution(int dpiX, int dpiY)
{
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    // Converts dots per inch to pixels per metre, rounded to the nearest: 72 * 10000 / 254 is
    // 2834.6, stored as 2835.
    m_header.biXPelsPerMeter = static_cast<LONG>(dpiX * 10000.0 / 254 + 0.5);
    m_header.biYPelsPerMeter = static_cast<LONG>(dpiY * 10000.0 / 254 + 0.5);
}

// Lays out one block: 40 bytes of header, 4 bytes for each palette entry, then the rows. Returns
// the start of that block, not of the pixels. The old image is freed first, so it is gone even
// when the new size is refused.
BYTE* CImageFile::Create(int width, int height, int bitsPerPixel)
{
    Free();
    // These limits also keep the image size within 32 bits: 32767 by 32767 at 24 bits has a stride
    // of 98304 and needs about 3.22 billion bytes, below the DWORD maximum of about 4.29 billion.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return nullptr;
    // Rounds up to a supported depth, for example 2 to 4 and 5 to 8; anything above 8, such as 16
    // or 32, becomes 24.
    int bits = bitsPerPixel <= 1 ? 1 : bitsPerPixel <= 4 ? 4 : bitsPerPixel <= 8 ? 8 : 24;
    int entries = bits <= 8 ? (1 << bits) : 0;
    m_colourKind = bits <= 8 ? PaletteImage : TrueColour;
    // Rounds each row up to a multiple of four bytes: 5 pixels of 24 bits take 120 bits, (120 +
    // 31) / 32 is 4, so the stride is 16 for 15 bytes of colour.
    m_stride = ((width * bits + 31) / 32) * 4;
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = width;
    m_header.biHeight = height;
    m_header.biPlanes = 1;
    m_header.biBitCount = static_cast<WORD>(bits);
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = static_cast<DWORD>(height) * static_cast<DWORD>(m_stride);
    m_header.biClrUsed = static_cast<DWORD>(entries);
    m_header.biClrImportant = 0;
    const std::size_t bytes = sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(entries) * 4 +
                              static_cast<std::size_t>(height) * static_cast<std::size_t>(m_stride);
    m_dib = new (std::nothrow) BYTE[bytes];
    if (!m_dib)
        return nullptr;
    std::memcpy(m_dib, &m_header, sizeof(BITMAPINFOHEADER));
    // Only the palette is cleared. The pixels stay uninitialised until the caller fills them.
    std::memset(m_dib + sizeof(BITMAPINFOHEADER), 0, static_cast<std::size_t>(entries) * 4);
    m_pixels = m_dib + sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(entries) * 4;
    return m_dib;
}

void CImageFile::CreateFromBitmap(HBITMAP bitmap)
{
    Free();
    if (!bitmap)
        return;
    BITMAP info{};
    if (!GetObject(bitmap, sizeof(info), &info))
        return;
    if (!Create(info.bmWidth, info.bmHeight, info.bmBitsPixel * info.bmPlanes))
        return;
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    // GetDIBits reads the wanted depth from the header in the block, converts to it, and writes
    // the colour table and the rows in place. The positive height asks for bottom-up rows. The
    // bitmap must not be selected into a device context during the call.
    if (!GetDIBits(screen.GetSafeHdc(), bitmap, 0, static_cast<UINT>(m_header.biHeight), m_pixels,
                   reinterpret_cast<BITMAPINFO*>(m_dib), DIB_RGB_COLORS))
        SetLastError("GetDIBits failed");
    // GetDIBits may have written image size and the like into the block's header.
    std::memcpy(m_dib, &m_header, sizeof(BITMAPINFOHEADER));
}

bool CImageFile::Save(const char* path, int format)
{
    if (!path || !*path)
        return false;
    FILE* file = std::fopen(VlToNativePath(path).c_str(), "wb");
    if (!file)
        return false;
    bool ok = SaveToFileHandle(file, format);
    // A file that cannot be closed was not written.
    if (std::fclose(file) != 0 && ok) {
        // Reached only if encoding had succeeded, so an encoder's own message is never replaced by
        // this one.
        SetLastError("Error closing the file");
        ok = false;
    }
    return ok;
}

bool CImageFile::SaveToFileHandle(FILE* file, int format)
{
    // The stream does not own the file, so its destructor leaves it open for the caller to close.
    CImageStream stream(file);
    return SaveToStream(stream, format);
}

// Pointers are shared while the header and settings are copied, so later changes to those settings
// do not reach the source by themselves. The source must outlive the view.
void CImageFile::MakeViewOf(CImageFile& source)
{
    // Must come before m_viewOf is set: until then this image still owns its buffers and Free
    // really deletes them.
    Free();
    m_dib = source.m_dib;
    m_header = source.m_header;
    m_stride = source.m_stride;
    m_pixels = source.m_pixels;
    m_viewOf = &source;
    m_colourKind = source.m_colourKind;
    m_transparentIndex = source.m_transparentIndex;
    m_transparentColour = source.m_transparentColour;
    m_jpegQuality = source.m_jpegQuality;
    m_dpiX = source.m_dpiX;
    m_dpiY = source.m_dpiY;
    m_alphaMaximum = source.m_alphaMaximum;
    m_paletteAlpha = source.m_paletteAlpha;
    m_alpha = source.m_alpha;
}

bool CImageFile::SaveToStream(CImageStream& stream, int format)
{
    if (!m_dib) {
        SetLastError("The image is empty");
        return false;
    }
    bool ok = false;
    // Each case has its own scope, so the encoder is destroyed at its end; being a view, it leaves
    // the source's block alone. Its error text lives in its own buffer and has to be copied out
    // before that.
    switch (format) {
    case BMP: {
        CImageFileBmp f;
        f.MakeViewOf(*this);
        ok = f.SaveAsBmp(stream);
        if (!ok)
            SetLastError(f.m_lastError);
        break;
    }
    case JPEG: {
        CImageFileJpeg f;
        f.MakeViewOf(*this);
        ok = f.SaveAsJpeg(stream);
        if (!ok)
            SetLastError(f.m_lastError);
        break;
    }
    case PNG: {
        CImageFilePng f;
        f.MakeViewOf(*this);
        ok = f.SaveAsPng(stream);
        // The PNG encoder may have reordered the palette or made an alpha channel.
        m_transparentIndex = f.m_transparentIndex;
        if (!ok)
            SetLastError(f.m_lastError);
        break;
    }
    case ICO: {
        CImageFileIco f;
        f.MakeViewOf(*this);
        ok = f.SaveAsIcon(stream);
        if (!ok)
            SetLastError(f.m_lastError);
        break;
    }
    default: SetLastError("Unsupported operation for this format"); return false;
    }
    return ok;
}

// ---- Pixels and palette ------------------------------------------------------------------------------

RGBQUAD CImageFile::GetPaletteEntry(int index) const
{
    // A 24-bit image has biClrUsed of 0, so this test also covers it and yields a zero entry.
    if (!m_dib || index < 0 || index >= static_cast<int>(m_header.biClrUsed))
        return RGBQUAD{0, 0, 0, 0};
    RGBQUAD q;
    std::memcpy(&q, m_dib + sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(index) * 4, 4);
    return q;
}

void CImageFile::SetPaletteEntry(int index, RGBQUAD colour)
{
    if (!m_dib || index < 0 || index >= static_cast<int>(m_header.biClrUsed))
        return;
    std::memcpy(m_dib + sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(index) * 4, &colour, 4);
}

void CImageFile::GetPaletteRgb(int index, BYTE& red, BYTE& green, BYTE& blue) const
{
    RGBQUAD q = GetPaletteEntry(index);
    red = q.rgbRed;
    green = q.rgbGreen;
    blue = q.rgbBlue;
}

// Here y counts stored rows, so 0 is the bottom line of the picture. A position outside reads as
// the transparent index if there is one, otherwise as 0.
int CImageFile::GetPixelIndex(int x, int y) const
{
    if (!m_pixels || x < 0 || y < 0 || x >= m_header.biWidth || y >= m_header.biHeight)
        return m_transparentIndex >= 0 ? m_transparentIndex : 0;
    const BYTE* row = GetRow(y);
    switch (m_header.biBitCount) {
    case 8: return row[x];
    // Two pixels share a byte, the left one in the high half: x = 4 is the high half of byte 2 and
    // x = 5 its low half.
    case 4: return (x % 2 == 0) ? (row[x / 2] >> 4) : (row[x / 2] & 0x0F);
    // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    default: return 0;
    }
}

// Positions outside are ignored. An index too large for the depth loses its upper bits: 18 becomes
// 2 in a 4-bit image. Neighbouring pixels in the same byte are preserved.
void CImageFile::SetPixelIndex(int x, int y, int index)
{
    if (!m_pixels || x < 0 || y < 0 || x >= m_header.biWidth || y >= m_header.biHeight)
        return;
    BYTE* row = GetRow(y);
    switch (m_header.biBitCount) {
    case 8: row[x] = static_cast<BYTE>(index); break;
    case 4:
        if (x % 2 == 0)
            row[x / 2] = static_cast<BYTE>((row[x / 2] & 0x0F) | ((index & 0x0F) << 4));
        else
            row[x / 2] = static_cast<BYTE>((row[x / 2] & 0xF0) | (index & 0x0F));
        break;
    case 1:
        if (index & 1)
            row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
        else
            row[x / 8] = static_cast<BYTE>(row[x / 8] & ~(0x80 >> (x % 8)));
        break;
    default: break;
    }
}

RGBQUAD CImageFile::GetPixelColour(int x, int y) const
{
    const bool inside = m_pixels && x >= 0 && y >= 0 && x < m_header.biWidth && y < m_header.biHeight;
    if (!inside) {
        if (m_transparentIndex >= 0 && m_header.biClrUsed)
            return GetPaletteEntry(m_transparentIndex);
        return m_transparentColour;
    }
    if (m_header.biClrUsed)
        return GetPaletteEntry(GetPixelIndex(x, y));
    const BYTE* p = GetRow(y) + static_cast<std::size_t>(x) * 3;
    // Stored pixels are blue, green, red, which matches the order of RGBQUAD. The fourth byte is
    // taken from the transparent colour, so a comparison of whole RGBQUADs with that colour
    // depends on the three colour bytes alone.
    return RGBQUAD{p[0], p[1], p[2], m_transparentColour.rgbReserved};
}

RGBQUAD CImageFile::GetTransparentColour() const
{
    if (m_header.biClrUsed && m_transparentIndex >= 0)
        return GetPaletteEntry(m_transparentIndex);
    return m_transparentColour;
}

// True only if entry i is the grey level i for the whole palette, so that an index can be used
// directly as a grey sample. A black and white 1-bit palette fails because its entry 1 is 255, not
// 1.
bool CImageFile::IsGreyScale() const
{
    if (!m_dib || m_header.biClrUsed == 0)
        return false;
    for (int i = 0; i < static_cast<int>(m_header.biClrUsed); ++i) {
        RGBQUAD q = GetPaletteEntry(i);
        if (q.rgbBlue != i || q.rgbGreen != i || q.rgbRed != i)
            return false;
    }
    return true;
}

bool CImageFile::HasPaletteAlpha() const
{
    for (int i = 0; i < static_cast<int>(m_header.biClrUsed); ++i)
        if (GetPaletteEntry(i).rgbReserved)
            return true;
    return false;
}

// Exchanges two palette entries and renumbers the pixels that use them, so the picture looks the
// same. Each pixel is visited, and on a view the change lands in the source's block.
void CImageFile::SwapPaletteIndices(int a, int b)
{
    RGBQUAD qa = GetPaletteEntry(a), qb = GetPaletteEntry(b);
    SetPaletteEntry(a, qb);
    SetPaletteEntry(b, qa);
    for (int y = 0; y < m_header.biHeight; ++y)
        for (int x = 0; x < m_header.biWidth; ++x) {
            int i = GetPixelIndex(x, y);
            if (i == a)
                SetPixelIndex(x, y, b);
            else if (i == b)
                SetPixelIndex(x, y, a);
        }
}

bool CImageFile::CreateAlphaChannel()
{
    DeleteAlphaChannel();
    if (!m_dib)
        return false;
    const std::size_t n = static_cast<std::size_t>(m_header.biWidth) * static_cast<std::size_t>(m_header.biHeight);
    // One byte per pixel without row padding, in the same bottom-up order as the stored rows. The
    // parentheses zero the array, so each pixel starts fully transparent until FillAlpha or
    // SetAlpha is called.
    m_alpha = new (std::nothrow) BYTE[n]();
    if (!m_alpha)
        return false;
    if (m_header.biBitCount == 24)
        m_colourKind = TrueColourAlpha;
    return true;
}

void CImageFile::FillAlpha(BYTE level)
{
    if (m_alpha)
        std::memset(m_alpha, level,
                    static_cast<std::size_t>(m_header.biWidth) * static_cast<std::size_t>(m_header.biHeight));
}

void CImageFile::SetAlpha(int x, int y, BYTE value)
{
    if (m_alpha && x >= 0 && y >= 0 && x < m_header.biWidth && y < m_header.biHeight)
        m_alpha[static_cast<std::size_t>(y) * m_header.biWidth + x] = value;
}

BYTE CImageFile::GetAlpha(int x, int y) const
{
    if (!m_alpha || x < 0 || y < 0 || x >= m_header.biWidth || y >= m_header.biHeight)
        return 0;
    return m_alpha[static_cast<std::size_t>(y) * m_header.biWidth + x];
}

// A view drops only its pointer; an owner deletes the buffer. Palette images keep their colour
// kind.
void CImageFile::DeleteAlphaChannel()
{
    if (!m_viewOf)
        delete[] m_alpha;
    m_alpha = nullptr;
    if (m_header.biBitCount == 24)
        m_colourKind = TrueColour;
}

// Turns blue, green, red into red, green, blue in place. Rows of a palette image hold indexes and
// are left as they are.
void CImageFile::SwapRedBlue(BYTE* row, int length) const
{
    if (m_header.biClrUsed)
        return;
    // The stride need not be a multiple of three, so the last swap can reach two bytes past it:
    // with a stride of 16, i = 15 swaps bytes 15 and 17. The row buffer must have spare room at
    // its end, which both encoders allocate.
    int n = std::min(length, m_stride);
    for (int i = 0; i < n; i += 3)
        std::swap(row[i], row[i + 2]);
}

// ---- BMP ---------------------------------------------------------------------------------------------

namespace {
// Stores the low byte first whatever the alignment of p, as the BMP and ICO formats require: 258
// becomes the bytes 2 and 1.
void Put16(BYTE* p, unsigned v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}
void Put32(BYTE* p, DWORD v)
{
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}
bool WriteAll(CImageStream& stream, const void* data, std::size_t bytes)
{
    // An item size of 1 makes the result a byte count, so a short write shows up as a mismatch.
    return bytes == 0 || stream.Write(data, 1, bytes) == bytes;
}
} // namespace

bool CImageFileBmp::SaveAsBmp(CImageStream& stream)
{
    // m_header is the authoritative copy. It is put back into the block because the block itself
    // is written out below, with later changes such as a new resolution included.
    std::memcpy(m_dib, &m_header, sizeof(BITMAPINFOHEADER));
    const DWORD entries = m_header.biClrUsed;
    // File header, info header and palette come before the pixels: 14 + 40 + 256 * 4 gives 1078
    // for an 8-bit image.
    const DWORD offset = 14 + 40 + entries * 4;
    const DWORD pixelBytes = static_cast<DWORD>(m_header.biHeight) * static_cast<DWORD>(m_stride);
    BYTE fileHeader[14];
    fileHeader[0] = 'B';
    fileHeader[1] = 'M';
    Put32(fileHeader + 2, offset + pixelBytes);
    Put16(fileHeader + 6, 0);
    Put16(fileHeader + 8, 0);
    Put32(fileHeader + 10, offset);
    // Header, palette and rows already lie in file order, so one write covers them. The flush
    // brings out errors that stdio buffering would otherwise delay.
    if (!WriteAll(stream, fileHeader, 14) || !WriteAll(stream, m_dib, 40 + entries * 4 + pixelBytes) ||
        stream.Flush() != 0 || stream.Error()) {
        SetLastError("Error writing the bitmap file");
        return false;
    }
    return true;
}

// ---- ICO ---------------------------------------------------------------------------------------------

bool CImageFileIco::SaveAsIcon(CImageStream& stream)
{
    const int width = m_header.biWidth, height = m_header.biHeight;
    // The directory entry keeps width and height in one byte each, and the encoder handles palette
    // images only.
    if (m_header.biBitCount > 8 || width > 255 || height > 255) {
        SetLastError("Can't save this image as icon");
        return false;
    }
    const DWORD entries = m_header.biClrUsed;
    // The mask has one bit per pixel, with rows padded to four bytes: a width of 33 needs 8 bytes.
    const int maskStride = ((width + 31) / 32) * 4;
    const DWORD maskSize = static_cast<DWORD>(height * maskStride);
    const DWORD pixelBytes = static_cast<DWORD>(height * m_stride);
    // Holds the 6-byte directory, its single 16-byte entry and the 40-byte info header. Fields not
    // set below, such as the compression, rely on the zero fill.
    BYTE head[6 + 16 + 40] = {};
    Put16(head + 2, 1);
    Put16(head + 4, 1);
    BYTE* entry = head + 6;
    entry[0] = static_cast<BYTE>(width);
    entry[1] = static_cast<BYTE>(height);
    // 256 entries wrap to 0 in this byte, which is how the format writes a full 8-bit palette.
    entry[2] = static_cast<BYTE>(entries);
    Put16(entry + 6, m_header.biBitCount);
    // Size of everything after the directory: a 16 by 16 icon of 4 bits takes 40 + 64 + 128 + 64 =
    // 296 bytes.
    Put32(entry + 8, 40 + entries * 4 + pixelBytes + maskSize);
    Put32(entry + 12, 22);
    BYTE* info = head + 22;
    Put32(info, 40);
    Put32(info + 4, static_cast<DWORD>(width));
    // The icon format counts the colour rows and the mask rows together, so the height is doubled:
    // 32 for a 16-line icon.
    Put32(info + 8, static_cast<DWORD>(height * 2));
    Put16(info + 12, 1);
    Put16(info + 14, m_header.biBitCount);
    Put32(info + 20, pixelBytes);
    std::vector<BYTE> mask;
    try {
        mask.assign(maskSize, 0);
    } catch (const std::bad_alloc&) {
        SetLastError("Out of memory");
        return false;
    }
    // Zero in the reserved byte means transparent only if some other palette entry has a nonzero
    // one. In an ordinary palette all of them are zero, and without this test the whole icon would
    // be masked out.
    const bool paletteAlpha = HasPaletteAlpha();
    const RGBQUAD transparent = GetTransparentColour();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            RGBQUAD c = GetPixelColour(x, y);
            // The second test compares colours, not indexes, so another palette entry equal to the
            // transparent one is masked as well.
            bool clear = (paletteAlpha && c.rgbReserved == 0) ||
                         (m_transparentIndex >= 0 && std::memcmp(&c, &transparent, 4) == 0);
            if (clear)
                mask[static_cast<std::size_t>(y * maskStride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    if (!WriteAll(stream, head, sizeof(head)) ||
        !WriteAll(stream, m_dib + sizeof(BITMAPINFOHEADER), entries * 4 + pixelBytes) ||
        !WriteAll(stream, mask.data(), mask.size()) || stream.Flush() != 0 || stream.Error()) {
        SetLastError("Error writing the icon file");
        return false;
    }
    return true;
}

// ---- JPEG --------------------------------------------------------------------------------------------

namespace {
// libjpeg's errors end here: the message goes into the image and control returns to the
// setjmp of the encoder, across libjpeg's C frames and our trivial callbacks only.
struct JpegErrorManager {
    // Must stay the first member: libjpeg holds a pointer to it, and JpegErrorExit casts that
    // pointer back to the whole structure.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char* lastError;
};

// Replaces libjpeg's default handler, which ends the process. It must not return, because libjpeg
// does not expect to continue after an error.
void JpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    std::strncpy(err->lastError, text, 255);
    err->lastError[255] = 0;
    std::longjmp(err->jump, 1);
}

struct JpegStreamDestination {
    // First member for the same reason: the callbacks recover the stream and buffer by casting
    // cinfo->dest.
    jpeg_destination_mgr pub;
    CImageStream* stream;
    JOCTET* buffer;
};
constexpr std::size_t kJpegBuffer = 4096;

void InitDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<JpegStreamDestination*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kJpegBuffer;
}

// Called when the buffer is full. The entire buffer is written, without looking at free_in_buffer,
// which libjpeg does not keep current at this point.
boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<JpegStreamDestination*>(cinfo->dest);
    if (dest->stream->Write(dest->buffer, 1, kJpegBuffer) != kJpegBuffer) {
        // The code has to be set before error_exit, which formats its message from it.
        cinfo->err->msg_code = JERR_FILE_WRITE;
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
    }
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = kJpegBuffer;
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<JpegStreamDestination*>(cinfo->dest);
    // The last buffer is usually only partly filled: with 3000 bytes free, 4096 - 3000 = 1096
    // remain to be written.
    std::size_t held = kJpegBuffer - dest->pub.free_in_buffer;
    if (held > 0 && dest->stream->Write(dest->buffer, 1, held) != held) {
        cinfo->err->msg_code = JERR_FILE_WRITE;
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
    }
    if (dest->stream->Flush() != 0 || dest->stream->Error()) {
        cinfo->err->msg_code = JERR_FILE_WRITE;
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
    }
}

// Everything between the setjmp and libjpeg lives in this frame and has no destructor.
bool CompressJpeg(jpeg_compress_struct* cinfo, JpegErrorManager* err, JpegStreamDestination* dest,
                  const CImageFile& image, bool grey, int quality)
{
    // Set before the first libjpeg call, so that an error in creation also lands here. The caller
    // zeroed the structure, which lets the destroy call cope with one that was never fully built.
    if (setjmp(err->jump)) {
        jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    // Must follow jpeg_create_compress, which clears the structure apart from a few fields such as
    // err.
    cinfo->dest = &dest->pub;
    dest->pub.init_destination = InitDestination;
    dest->pub.empty_output_buffer = EmptyOutputBuffer;
    dest->pub.term_destination = TermDestination;
    cinfo->image_width = static_cast<JDIMENSION>(image.GetWidth());
    cinfo->image_height = static_cast<JDIMENSION>(image.GetHeight());
    cinfo->input_components = grey ? 1 : 3;
    cinfo->in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Derives its defaults from in_color_space, so the input format has to be set first.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    const int stride = image.GetStride();
    // The row comes from libjpeg's image pool and is released with the compressor, even after a
    // longjmp. The 8 extra bytes absorb the overrun of SwapRedBlue.
    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 static_cast<JDIMENSION>(stride + 8), 1);
    while (cinfo->next_scanline < cinfo->image_height) {
        // JPEG wants the top line first while the block starts at the bottom: in an image 10 high,
        // scanline 0 is stored row 9.
        const int stored = image.GetHeight() - 1 - static_cast<int>(cinfo->next_scanline);
        // Works on a copy because the channel swap is done in place and the pixels belong to the
        // source image.
        std::memcpy(row[0], image.GetRow(stored), static_cast<std::size_t>(stride));
        if (!grey)
            image.SwapRedBlue(row[0], stride);
        jpeg_write_scanlines(cinfo, row, 1);
    }
    // Calls TermDestination, which can still fail, so it has to run while the jump buffer is
    // valid.
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}
} // namespace

bool CImageFileJpeg::SaveAsJpeg(CImageStream& stream)
{
    const bool grey = m_header.biClrUsed != 0;
    if (grey && !(IsGreyScale() && m_header.biBitCount == 8)) {
        // A palette image is written only as the 8-bit grey ramp; packed 1- and 4-bit
        // indexes are not grey samples.
        SetLastError("JPEG can save only RGB or GreyScale images");
        return false;
    }
    // Kept outside the frame of the setjmp, so that it is released normally whether compression
    // ends or jumps.
    std::vector<JOCTET> buffer(kJpegBuffer);
    jpeg_compress_struct cinfo{};
    JpegErrorManager err{};
    // Fills in the whole handler table, so our error_exit has to be installed after it.
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.lastError = m_lastError;
    JpegStreamDestination dest{};
    dest.stream = &stream;
    dest.buffer = buffer.data();
    return CompressJpeg(&cinfo, &err, &dest, *this, grey, m_jpegQuality);
}

// ---- PNG ---------------------------------------------------------------------------------------------

namespace {
void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* stream = static_cast<CImageStream*>(png_get_io_ptr(png));
    if (stream->Write(data, 1, length) != length)
        png_error(png, "Write Error");
}

void PngFlush(png_structp png)
{
    auto* stream = static_cast<CImageStream*>(png_get_io_ptr(png));
    if (stream->Flush() != 0)
        png_error(png, "Flush Error");
}

void PngSilentWarning(png_structp, png_const_charp) {}
// libpng requires its error handler not to return. The message is dropped here, and SaveAsPng
// reports a general one.
void PngErrorToJump(png_structp png, png_const_charp) { png_longjmp(png, 1); }

struct PngRowPlan {
    int width, height, stride, bitsPerPixel;
    bool rgba, swapRedBlue;
};

// The frame of the setjmp holds nothing with a destructor; the row buffer belongs to the
// caller.
bool WritePngRows(png_structp png, png_infop info, const CImageFile& image, const PngRowPlan& plan,
                  png_bytep rowBuffer, BYTE alphaMaximum)
{
    // Each helper sets the jump buffer anew, since a jump is valid only while the function that
    // called setjmp is still running.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_info(png, info);
    for (int y = 0; y < plan.height; ++y) {
        const int stored = plan.height - 1 - y;
        if (plan.rgba) {
            for (int x = 0; x < plan.width; ++x) {
                RGBQUAD c = image.GetPixelColour(x, stored);
                rowBuffer[x * 4] = c.rgbRed;
                rowBuffer[x * 4 + 1] = c.rgbGreen;
                rowBuffer[x * 4 + 2] = c.rgbBlue;
                // Scales the stored alpha by the image's maximum: with a maximum of 128, an alpha
                // of 255 gives 128 and 100 gives 50.
                rowBuffer[x * 4 + 3] = static_cast<png_byte>(alphaMaximum * image.GetAlpha(x, stored) / 255);
            }
        } else {
            // Packed 1- and 4-bit indexes have the same bit order in both formats, so palette rows
            // are copied unchanged.
            std::memcpy(rowBuffer, image.GetRow(stored), static_cast<std::size_t>(plan.stride));
            if (plan.swapRedBlue)
                image.SwapRedBlue(rowBuffer, plan.stride);
        }
        png_write_row(png, rowBuffer);
    }
    png_write_end(png, info);
    return true;
}

bool SetPngHeader(png_structp png, png_infop info, int width, int height, int depth, int colourType,
                  const png_color* palette, int paletteSize, const png_byte* trans, int transCount)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (palette)
        png_set_PLTE(png, info, palette, paletteSize);
    if (trans && transCount > 0)
        png_set_tRNS(png, info, trans, transCount, nullptr);
    return true;
}
} // namespace

bool CImageFilePng::SaveAsPng(CImageStream& stream)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorToJump, PngSilentWarning);
    if (!png) {
        SetLastError("Failed to create PNG structure");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetLastError("Failed to initialize PNG info structure");
        return false;
    }
    png_set_write_fn(png, &stream, PngWrite, PngFlush);

    const int width = m_header.biWidth, height = m_header.biHeight;
    bool createdAlpha = false;
    bool ok = true;
    std::vector<png_color> palette;
    std::vector<png_byte> trans;
    PngRowPlan plan{width, height, m_stride, m_header.biBitCount, false, false};
    int depth = 8, colourType = PNG_COLOR_TYPE_RGB;
    if ((m_colourKind & PaletteImage) && m_header.biClrUsed) {
        depth = m_header.biBitCount;
        colourType = PNG_COLOR_TYPE_PALETTE;
        if (m_transparentIndex >= 0) {
            // The PNG transparency table lists alpha values from entry 0 on, and entries beyond
            // its end are opaque. With the transparent entry moved to 0, a table of one zero byte
            // is enough.
            if (m_transparentIndex != 0) {
                SwapPaletteIndices(0, m_transparentIndex);
                // The swap has changed the shared pixels and palette, so the view and its source
                // must both take the new index, or the source would treat the wrong entry as
                // transparent.
                m_transparentIndex = 0;
                if (m_viewOf)
                    m_viewOf->m_transparentIndex = 0;
            }
            trans.assign(1, 0);
        }
        // Replaces the one-byte table by the reserved byte of each palette entry, so palette alpha
        // takes precedence over the transparent index.
        if (m_paletteAlpha) {
            trans.clear();
            for (int i = 0; i < static_cast<int>(m_header.biClrUsed); ++i)
                trans.push_back(GetPaletteEntry(i).rgbReserved);
        }
        for (int i = 0; i < static_cast<int>(m_header.biClrUsed); ++i) {
            png_color c;
            GetPaletteRgb(i, c.red, c.green, c.blue);
            palette.push_back(c);
        }
    } else {
        // Without a palette, a nonnegative index only switches transparency on; the colour to
        // clear is m_transparentColour.
        if (m_transparentIndex >= 0) {
            if (!m_alpha) {
                if (!CreateAlphaChannel()) {
                    png_destroy_write_struct(&png, &info);
                    SetLastError("Out of memory");
                    return false;
                }
                // A new channel is all zero, that is fully transparent, so it is made opaque
                // before the matching pixels are cleared.
                FillAlpha(255);
                createdAlpha = true;
                if (m_viewOf) {
                    m_viewOf->m_alpha = m_alpha;
                    m_viewOf->m_colourKind = TrueColourAlpha;
                }
            }
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    RGBQUAD c = GetPixelColour(x, y);
                    if (c.rgbBlue == m_transparentColour.rgbBlue && c.rgbGreen == m_transparentColour.rgbGreen &&
                        c.rgbRed == m_transparentColour.rgbRed)
                        SetAlpha(x, y, 0);
                }
        }
        if (m_alpha) {
            plan.rgba = true;
            colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        } else {
            plan.swapRedBlue = true;
        }
    }
    ok = SetPngHeader(png, info, width, height, depth, colourType, palette.empty() ? nullptr : palette.data(),
                      static_cast<int>(palette.size()), trans.empty() ? nullptr : trans.data(),
                      static_cast<int>(trans.size()));
    if (ok) {
        // Allocated here so that its destructor runs even after a libpng error. The 10 extra bytes
        // cover the two that SwapRedBlue may touch past the stride.
        std::vector<png_byte> row(static_cast<std::size_t>(plan.rgba ? width * 4 + 10 : m_stride + 10));
        ok = WritePngRows(png, info, *this, plan, row.data(), m_alphaMaximum);
    }
    if (createdAlpha) {
        // The channel belongs to the source image through the view: free it there.
        BYTE* alpha = m_alpha;
        // A view never deletes its alpha pointer, so a channel made for this save is deleted
        // explicitly. The source's copy of the pointer is cleared first and its colour kind
        // restored, leaving it as it was without a channel.
        m_alpha = nullptr;
        if (m_viewOf) {
            m_viewOf->m_alpha = nullptr;
            m_viewOf->m_colourKind = TrueColour;
        }
        delete[] alpha;
        m_colourKind = TrueColour;
    }
    // Success and failure both pass here, so the libpng structures are released once in either
    // case.
    png_destroy_write_struct(&png, &info);
    if (!ok)
        SetLastError("Error saving PNG file");
    return ok;
}
