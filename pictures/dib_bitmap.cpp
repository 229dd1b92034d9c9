/*
 * Turns picture data into a DIB section held by CDibBitmap, then draws, measures, describes or
 * saves it. LoadPicture tries the file as an image through LoadFromMemory and FromDecoded, and
 * falls back to rendering a PDF page; both routes end in CreateFromDib, which builds the header
 * copy, palette and mask that Draw later picks from. Each step of a load starts with Free, so
 * sizes, resolution and scale have to be stored after CreateFromDib returns. A section handle
 * belongs to the caller until CreateFromDib succeeds, and to the object from then on.
 */
#include "pictures/dib_bitmap.h"

#include "core/process/services.h"
#include "pictures/image_file.h"
#include "pictures/pdf_pages.h"
#include "pictures/picture_object.h"
#include "pictures/raster_decoders.h"
#include "platform/files/file.h"
#include "platform/files/output_path.h"
#include "ui/preferences/preferences.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

IMPLEMENT_DYNAMIC(CDibBitmap, CBitmap)

// ---- CClipRegionScope --------------------------------------------------------------------------------

BOOL CClipRegionScope::Set(CDC* dc, const RECT* rect)
{
    // An earlier limit is undone first, so one scope object holds at most one saved state and can
    // be set again.
    Restore();
    if (!dc || !rect)
        return FALSE;
    // SaveDC gives 0 on failure; nothing is then recorded and the clipping stays as it was.
    m_saved = dc->SaveDC();
    if (!m_saved)
        return FALSE;
    m_dc = dc;
    // Intersecting can only narrow the clipping already on the device, so a caller's own clip
    // region still holds.
    dc->IntersectClipRect(rect);
    return TRUE;
}

// Puts back the whole saved device state, not just the clipping: colours, palette or objects
// selected since Set are undone too. Clearing both fields makes a second call, such as the
// destructor's, do nothing.
void CClipRegionScope::Restore()
{
    if (m_dc && m_saved)
        m_dc->RestoreDC(m_saved);
    m_dc = nullptr;
    m_saved = 0;
}

// ---- CDibBitmap --------------------------------------------------------------------------------------

CDibBitmap::CDibBitmap() = default;

CDibBitmap::~CDibBitmap() { Free(); }

// Returns the object to its empty state before each load and on destruction. The decode size hint
// is deliberately left out of the reset: LoadPicture calls this before LoadFromMemory reads the
// hint, which would otherwise be lost.
void CDibBitmap::Free()
{
    DeleteObject();
    m_palette.DeleteObject();
    m_mask.DeleteObject();
    delete[] m_header;
    m_header = nullptr;
    // The table lies inside the m_header block, so it is only forgotten here, not deleted
    // separately.
    m_colourTable = nullptr;
    m_bitmap = BITMAP{};
    m_colourCount = 0;
    m_memorySize = 0;
    m_resolutionX = m_resolutionY = 0;
    m_scale = 1.0;
    m_hasMask = 0;
    m_inkColour = 0;
    m_fromPdf = 0;
    m_fullWidth = m_fullHeight = 0;
}

namespace {
int ScreenColourDepth()
{
    CWindowDC screen(nullptr);
    int bits = screen.GetDeviceCaps(BITSPIXEL) * std::max(1, screen.GetDeviceCaps(PLANES));
    // Gives 24 when the device reports nothing usable and caps deeper screens, so 32 bits also
    // counts as 24.
    return bits <= 0 ? 24 : std::min(bits, 24);
}

// A PDF page's size in pixels from the resolution and the scale a form asks for (a stored
// dots-per-inch and magnification, any whole number and thousands of millions of percent):
// held on both sides, just past the sizes the renderer takes, before it becomes an integer,
// so that a size beyond them is refused as out of range.
int PdfPagePixels(int resolution, double scale)
{
    // Adding 0.5 makes the later truncation round to nearest: 300 at a scale of 0.5 gives 150.5,
    // hence 150.
    const double pixels = resolution * scale + 0.5;
    constexpr double kPast = kPdfPageMaxPixels + 1.0;
    // Written as a negated comparison so that a NaN, which fails every comparison, is refused here
    // as well and never reaches the cast.
    if (!(pixels > -1.0))
        return -1;
    return pixels > kPast ? int(kPast) : static_cast<int>(pixels);
}
} // namespace

// Hands the decoded section to CreateFromDib and settles who owns it. The handle is taken out of
// raster first, so that only one place is responsible for it at a time.
BOOL CDibBitmap::FromDecoded(DecodedRaster& raster, COLORREF recolour, double fade, int mask)
{
    HBITMAP section = raster.bitmap;
    raster.bitmap = nullptr;
    // On failure the section is deleted here unless this object still holds it, since Free would
    // then delete it a second time.
    if (!CreateFromDib(section, recolour, raster.pixels, fade, mask)) {
        if (section && m_hObject != section)
            ::DeleteObject(section);
        return FALSE;
    }
    // Stored only now because CreateFromDib calls Free, which zeroes both.
    m_fullWidth = raster.fullWidth;
    m_fullHeight = raster.fullHeight;
    return TRUE;
}

BOOL CDibBitmap::LoadPicture(const char* path, int resolutionX, int resolutionY, double scale, int bits,
                             int colourWanted, int page, COLORREF recolour, double fade, int mask)
{
    // Emptying comes before the path check, so a refused path leaves no earlier picture behind.
    Free();
    // Only a regular file is read (or handed to the PDF renderer): a pipe would block.
    if (!VlIsRegularFileToRead(path) || !IsWithinPictureFileLimit(path))
        return FALSE;
    BOOL ok = FALSE;
    COwnedBlock block;
    if (path && *path && block.LoadFile(path, kPictureMaxFileBytes))
        ok = LoadFromMemory(block, resolutionX, resolutionY, scale, recolour, fade, mask);
    int fromPdf = 0;
    // The PDF route is a fallback for data none of the image decoders took; a negative page
    // switches it off.
    if (!ok && m_allowPdf && page >= 0 && path && *path) {
        // One missing resolution replaces both with 300, and these replaced values are what the
        // object stores below.
        if (resolutionX == 0 || resolutionY == 0)
            resolutionX = resolutionY = 300;
        // A depth of 0 means choose from the screen: 1 bit when no colour is wanted or the screen
        // has fewer than 8 bits, 8 on an 8-bit screen, otherwise 24.
        if (bits == 0) {
            const int screen = ScreenColourDepth();
            bits = (screen < 8 || colourWanted == 0) ? 1 : screen == 8 ? 8 : 24;
        }
        // Other depths are brought down to 1, 8 or 24: 16 becomes 8, 32 becomes 24 and 4 becomes
        // 1.
        if (bits == 16)
            bits = 8;
        else if (bits == 32)
            bits = 24;
        else if (bits == 4)
            bits = 1;
        const int width = PdfPagePixels(resolutionX, scale);
        const int height = PdfPagePixels(resolutionY, scale);
        CPdfPageBitmap holder;
        CString message = PdfPageToBitmap(holder, path, width, height, bits, colourWanted, page, recolour, fade, mask);
        // An empty message means the page was rendered. TakeBitmap then passes the section to this
        // function, which has to delete it if CreateFromDib does not keep it.
        if (message.IsEmpty()) {
            HBITMAP section = holder.TakeBitmap();
            // Null pixels tell CreateFromDib to leave the colours alone, because recolour and fade
            // already went to the renderer and would otherwise be applied twice.
            ok = CreateFromDib(section, recolour, nullptr, fade, mask);
            if (!ok && section && m_hObject != section)
                ::DeleteObject(section);
            fromPdf = ok ? 1 : 0;
            if (ok)
                m_fullWidth = m_fullHeight = 0;
        }
    }
    // These come last since the Free calls inside the load steps reset them. They are set on
    // failure too.
    m_resolutionX = resolutionX;
    m_resolutionY = resolutionY;
    m_scale = scale;
    m_fromPdf = fromPdf;
    return ok;
}

BOOL CDibBitmap::LoadFromMemory(const COwnedBlock& block, int resolutionX, int resolutionY, double scale,
                                COLORREF recolour, double fade, int mask)
{
    return LoadFromMemory(block.m_pData, block.m_nSize, resolutionX, resolutionY, scale, recolour, fade, mask);
}

BOOL CDibBitmap::LoadFromMemory(const BYTE* data, std::size_t size, int resolutionX, int resolutionY, double scale,
                                COLORREF recolour, double fade, int mask)
{
    const int hintWidth = m_hintWidth, hintHeight = m_hintHeight;
    Free();
    DecodedRaster raster;
    // The format is judged from the data, not from a file name; whatever is neither JPEG nor PNG
    // is tried as a bitmap. Only the JPEG decoder gets the size hint.
    if (LooksLikeJpeg(data, size))
        raster = DecodeJpeg(data, size, hintWidth, hintHeight);
    else if (LooksLikePng(data, size))
        raster = DecodePng(data, size);
    else
        raster = DecodeBmp(data, size);
    BOOL ok = raster.bitmap && FromDecoded(raster, recolour, fade, mask);
    m_resolutionX = resolutionX;
    m_resolutionY = resolutionY;
    m_scale = scale;
    return ok;
}

BOOL CDibBitmap::CreateFromDib(HBITMAP section, COLORREF recolour, BYTE* pixels, double fade, int mask)
{
    // Free runs before Attach, so section must not be the handle this object already holds: it
    // would be deleted before being attached again.
    Free();
    if (!section || !Attach(section))
        return FALSE;
    DIBSECTION ds{};
    if (!::GetObject(section, sizeof(BITMAP), &m_bitmap) || !::GetObject(section, sizeof(DIBSECTION), &ds)) {
        // Detach gives the handle back, so the caller's comparison with m_hObject finds it free to
        // delete. The later failure exits do the same.
        Detach();
        m_bitmap = BITMAP{};
        return FALSE;
    }
    const int bits = ds.dsBmih.biBitCount * std::max<int>(1, ds.dsBmih.biPlanes);
    // With BI_BITFIELDS three 4-byte channel masks follow the 40-byte header, so the colour table,
    // if there is one, has to start after them.
    const bool bitFields = (bits == 16 || bits == 32) && ds.dsBmih.biCompression == BI_BITFIELDS;
    const int headerSize = 40 + (bitFields ? 12 : 0);
    // A used count of 0 means a full table: 8 bits gives 256 entries, 1 bit gives 2. Above 8 bits
    // there is no table, whatever the header says.
    m_colourCount = ds.dsBmih.biClrUsed ? static_cast<int>(ds.dsBmih.biClrUsed) : (bits <= 15 ? 1 << bits : 0);
    if (bits > 8)
        m_colourCount = 0;
    m_header = new (std::nothrow) BYTE[static_cast<std::size_t>(headerSize + 4 * m_colourCount)];
    if (!m_header) {
        Detach();
        return FALSE;
    }
    std::memcpy(m_header, &ds.dsBmih, 40);
    if (bitFields)
        std::memcpy(m_header + 40, ds.dsBitfields, 12);
    // Header, masks and table share one block in the BITMAPINFO layout, which lets Draw pass
    // m_header straight to StretchDIBits.
    m_colourTable = m_colourCount ? reinterpret_cast<RGBQUAD*>(m_header + headerSize) : nullptr;

    BOOL paletteMade = FALSE;
    if (m_colourTable) {
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        // GetDIBColorTable and SetDIBColorTable work on the section selected into the device
        // context, so it stays selected until the changed table has been written back.
        CBitmap* old = mem.SelectObject(this);
        UINT got = GetDIBColorTable(mem.GetSafeHdc(), 0, static_cast<UINT>(m_colourCount), m_colourTable);
        // Entries the call did not deliver are made black, since the new block is uninitialised.
        for (UINT i = got; i < static_cast<UINT>(m_colourCount); ++i)
            m_colourTable[i] = RGBQUAD{0, 0, 0, 0};
        if (pixels && FadeApplies(fade)) {
            // Recolouring is for two-colour pictures alone: in a picture of many colours the
            // black entries are part of the picture, and the cache does not key them on it.
            const bool recolourBlack = RecolourApplies(recolour) && m_colourCount == 2;
            for (int i = 0; i < m_colourCount; ++i) {
                RGBQUAD& q = m_colourTable[i];
                // RGBQUAD stores blue first, hence the reversed order. Recolouring precedes
                // fading, so the new colour is faded as well: black recoloured to pure red with a
                // fade of 0.25 ends as red 255, green 63, blue 63.
                if (recolourBlack && q.rgbRed == 0 && q.rgbGreen == 0 && q.rgbBlue == 0)
                    q = RGBQUAD{GetBValue(recolour), GetGValue(recolour), GetRValue(recolour), 0};
                q.rgbRed = FadeChannel(q.rgbRed, fade);
                q.rgbGreen = FadeChannel(q.rgbGreen, fade);
                q.rgbBlue = FadeChannel(q.rgbBlue, fade);
            }
        }
        std::vector<BYTE> logBlock(sizeof(LOGPALETTE) + static_cast<std::size_t>(m_colourCount) * sizeof(PALETTEENTRY));
        auto* log = reinterpret_cast<LOGPALETTE*>(logBlock.data());
        log->palVersion = 0x300;
        log->palNumEntries = static_cast<WORD>(m_colourCount);
        for (int i = 0; i < m_colourCount; ++i)
            log->palPalEntry[i] =
                PALETTEENTRY{m_colourTable[i].rgbRed, m_colourTable[i].rgbGreen, m_colourTable[i].rgbBlue, 0};
        paletteMade = m_palette.CreatePalette(log);
        // Writes the changed colours into the section itself; without this, blits from the bitmap
        // would still show the old ones.
        SetDIBColorTable(mem.GetSafeHdc(), 0, static_cast<UINT>(m_colourCount), m_colourTable);
        mem.SelectObject(old);
    } else {
        CWindowDC screen(nullptr);
        paletteMade = m_palette.CreateHalftonePalette(&screen);
        if (pixels && FadeApplies(fade) && (bits == 24 || bits == 32 || bits == 16)) {
            // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 *
            // 4 gives 16 bytes.
            const std::size_t stride = static_cast<std::size_t>((m_bitmap.bmWidth * bits + 31) / 32 * 4);
            // The header's height is negative for a top-down section; the row order does not
            // matter here, as each row is treated alike.
            const int height = std::abs(static_cast<int>(ds.dsBmih.biHeight));
            for (int y = 0; y < height; ++y) {
                BYTE* row = pixels + static_cast<std::size_t>(y) * stride;
                for (int x = 0; x < m_bitmap.bmWidth; ++x) {
                    if (bits == 16) {
                        // Three 5-bit channels, each faded in its own field.
                        WORD v = static_cast<WORD>(row[x * 2] | (row[x * 2 + 1] << 8));
                        int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                        r = r + static_cast<int>((31 - r) * fade);
                        g = g + static_cast<int>((31 - g) * fade);
                        b = b + static_cast<int>((31 - b) * fade);
                        v = static_cast<WORD>((r << 10) | (g << 5) | b);
                        row[x * 2] = static_cast<BYTE>(v);
                        row[x * 2 + 1] = static_cast<BYTE>(v >> 8);
                    } else {
                        // Only the three colour bytes are faded; the fourth byte of a 32-bit pixel
                        // is left as it is.
                        BYTE* p = row + static_cast<std::size_t>(x) * (bits / 8);
                        p[0] = FadeChannel(p[0], fade);
                        p[1] = FadeChannel(p[1], fade);
                        p[2] = FadeChannel(p[2], fade);
                    }
                }
            }
        }
    }
    if (!paletteMade) {
        m_palette.DeleteObject();
        delete[] m_header;
        m_header = nullptr;
        m_colourTable = nullptr;
        Detach();
        return FALSE;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(((m_bitmap.bmWidth * bits + 7) / 8 + 3) / 4 * 4);
    // The header and table are counted twice, on top of the pixel data; the mask is not counted.
    // When the header gives no image size, row bytes times height stands in for it.
    std::size_t estimate = ds.dsBmih.biSizeImage + 2 * static_cast<std::size_t>(headerSize + 4 * m_colourCount);
    if (ds.dsBmih.biSizeImage == 0)
        estimate += rowBytes * static_cast<std::size_t>(std::abs(static_cast<int>(ds.dsBmih.biHeight)));
    m_memorySize = static_cast<int>(std::min<std::size_t>(estimate, 0x7FFFFFFF));

    // This runs after recolour and fade, so it sees the final table. Fading leaves white at 255,
    // while black faded by 0.5 becomes grey 127 and is then the ink.
    if (m_colourCount == 2 && mask) {
        const COLORREF c0 = RGB(m_colourTable[0].rgbRed, m_colourTable[0].rgbGreen, m_colourTable[0].rgbBlue);
        const COLORREF c1 = RGB(m_colourTable[1].rgbRed, m_colourTable[1].rgbGreen, m_colourTable[1].rgbBlue);
        if ((c0 == RGB(255, 255, 255) || c1 == RGB(255, 255, 255)) &&
            m_mask.CreateBitmap(m_bitmap.bmWidth, m_bitmap.bmHeight, 1, 1, nullptr)) {
            CDC source, target;
            source.CreateCompatibleDC(nullptr);
            target.CreateCompatibleDC(nullptr);
            CBitmap* oldSource = source.SelectObject(this);
            CBitmap* oldTarget = target.SelectObject(&m_mask);
            // A blit from colour to monochrome sets the bits of pixels that equal the source's
            // background colour and clears the others, so this white is what separates paper from
            // ink.
            source.SetBkColor(RGB(255, 255, 255));
            target.BitBlt(0, 0, m_bitmap.bmWidth, m_bitmap.bmHeight, &source, 0, 0, SRCCOPY);
            source.SelectObject(oldSource);
            target.SelectObject(oldTarget);
            m_inkColour = c0 != RGB(255, 255, 255) ? c0 : c1;
            m_hasMask = 1;
        }
    }
    if (!m_hasMask)
        m_mask.DeleteObject();
    return TRUE;
}

// Copies or stretches a bitmap onto a device. Without a source rectangle the whole bitmap is used,
// and without a destination it is drawn at the source's position and size.
BOOL StretchDrawDib(CDC* dc, CBitmap* bitmap, const RECT* dest, const RECT* source, DWORD rasterOperation)
{
    if (!dc || !bitmap || !bitmap->m_hObject)
        return FALSE;
    CRect src;
    if (source) {
        src = *source;
    } else {
        BITMAP info{};
        if (bitmap->GetBitmap(&info))
            src.SetRect(0, 0, info.bmWidth, info.bmHeight);
        else
            src.SetRect(0, 0, 0, 0);
    }
    CRect dst = dest ? CRect(*dest) : src;
    CDC mem;
    if (!mem.CreateCompatibleDC(dc))
        return FALSE;
    CBitmap* old = mem.SelectObject(bitmap);
    BOOL ok;
    // Equal sizes take the plain copy, which needs no stretch mode and leaves each pixel unscaled.
    if (dst.Width() == src.Width() && dst.Height() == src.Height()) {
        ok = dc->BitBlt(dst.left, dst.top, dst.Width(), dst.Height(), &mem, src.left, src.top, rasterOperation);
    } else {
        // Pictures are shown smoothed; masks stay crisp so that their edges match.
        const int previous = dc->SetStretchBltMode(rasterOperation == SRCCOPY ? HALFTONE : COLORONCOLOR);
        ok = dc->StretchBlt(dst.left, dst.top, dst.Width(), dst.Height(), &mem, src.left, src.top, src.Width(),
                            src.Height(), rasterOperation);
        dc->SetStretchBltMode(previous);
    }
    mem.SelectObject(old);
    return ok;
}

namespace {

// Draws the mask with the device's text colour where its bits are clear; the white of the
// set bits is transparent. The ink is never white (a mask is made only beside white).
BOOL DrawMaskInk(CDC* dc, CBitmap* mask, const CRect& dst, const RECT* source)
{
    CRect src;
    if (source) {
        src = *source;
    } else {
        BITMAP info{};
        if (!mask->GetBitmap(&info))
            return FALSE;
        src.SetRect(0, 0, info.bmWidth, info.bmHeight);
    }
    CDC mem;
    if (!mem.CreateCompatibleDC(dc))
        return FALSE;
    CBitmap* old = mem.SelectObject(mask);
    // The monochrome source is converted with the device's colours: clear bits become its text
    // colour, set bits its background. Draw therefore sets a white background beforehand, or the
    // set bits would not match the transparent white.
    const BOOL ok = dc->TransparentBlt(dst.left, dst.top, dst.Width(), dst.Height(), &mem, src.left, src.top,
                                       src.Width(), src.Height(), RGB(255, 255, 255));
    mem.SelectObject(old);
    return ok;
}

} // namespace

BOOL CDibBitmap::Draw(CDC* dc, const RECT* dest, const RECT* clip, POINT offset, int flags, const RECT* source,
                      CPalette* palette)
{
    if (!m_hObject || !dc || !dest)
        return FALSE;
    BOOL result = TRUE;
    CRect area(*dest);
    // A picture wholly outside the clip counts as drawn, so the caller gets TRUE.
    if (clip && !area.IntersectRect(area, clip))
        return TRUE;
    area.OffsetRect(-offset.x, -offset.y);
    CClipRegionScope scope;
    scope.Set(dc, &area);
    // The target keeps the full destination while the clip limits only what shows, so clipping
    // does not alter the scale. Destination 0 to 100, clip 50 to 200 and offset 10 across give a
    // target of -10 to 90 with 40 to 90 visible.
    CRect target(*dest);
    target.OffsetRect(-offset.x, -offset.y);
    CPalette* use = palette ? palette : GetPalette();
    CPalette* oldPalette = nullptr;
    if (use) {
        // Flag 2 asks for the palette as a foreground palette; without it the palette is realised
        // in the background, mapped to colours already present where possible.
        oldPalette = dc->SelectPalette(use, (flags & 2) ? FALSE : TRUE);
        dc->RealizePalette();
    }
    if (m_hasMask) {
        // The mask's clear bits take the ink and its set bits (the picture's white) are left
        // out, in one pass: a page being printed cannot combine pixels with what is already
        // on it, so drawing the ink by AND and then OR left a black square on paper.
        const COLORREF oldBk = dc->SetBkColor(RGB(255, 255, 255));
        const COLORREF oldText = dc->SetTextColor(m_inkColour);
        result = DrawMaskInk(dc, &m_mask, target, source);
        dc->SetBkColor(oldBk);
        dc->SetTextColor(oldText);
    } else if ((flags & 1) && UseAlternatePictureRendering == 0 && m_header) {
        // The direct route: the stored rows straight to the device.
        DIBSECTION ds{};
        ::GetObject(m_hObject, sizeof(DIBSECTION), &ds);
        CRect src = source ? CRect(*source) : CRect(0, 0, m_bitmap.bmWidth, m_bitmap.bmHeight);
        const int previous = dc->SetStretchBltMode(HALFTONE);
        result = StretchDIBits(dc->GetSafeHdc(), target.left, target.top, target.Width(), target.Height(), src.left,
                               src.top, src.Width(), src.Height(), ds.dsBm.bmBits,
                               reinterpret_cast<BITMAPINFO*>(m_header), DIB_RGB_COLORS, SRCCOPY) != 0;
        dc->SetStretchBltMode(previous);
    } else {
        result = StretchDrawDib(dc, this, &target, source, SRCCOPY);
    }
    // The caller's palette goes back before scope is destroyed and restores the rest of the device
    // state.
    if (use && oldPalette)
        dc->SelectPalette(oldPalette, TRUE);
    return result;
}

CSize CDibBitmap::GetSize(double resolutionX, double resolutionY) const
{
    // A picture decoded at a reduced scale reports its full size here, so layout does not depend
    // on the decode hint.
    const int width = m_fullWidth > 0 ? m_fullWidth : m_bitmap.bmWidth;
    const int height = m_fullHeight > 0 ? m_fullHeight : m_bitmap.bmHeight;
    if (m_resolutionX <= 0 || m_resolutionY <= 0)
        return CSize(width, height);
    // Scales from the load resolution to the one asked for, rounding to nearest: 600 pixels loaded
    // at 300 and asked for at 96 give 192.5, hence 192.
    return CSize(static_cast<int>(width * resolutionX / m_resolutionX + 0.5),
                 static_cast<int>(height * resolutionY / m_resolutionY + 0.5));
}

double CDibBitmap::GetWidthInches() const
{
    const int width = m_fullWidth > 0 ? m_fullWidth : m_bitmap.bmWidth;
    // An unknown resolution of 0 yields 1 inch rather than a division by zero; the height does
    // likewise.
    return m_resolutionX ? double(width) / m_resolutionX : 1.0;
}

double CDibBitmap::GetHeightInches() const
{
    const int height = m_fullHeight > 0 ? m_fullHeight : m_bitmap.bmHeight;
    return m_resolutionY ? double(height) / m_resolutionY : 1.0;
}

CString CDibBitmap::DescribePicture() const
{
    if (m_fromPdf)
        return "PDF File";
    CString text;
    const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(m_header);
    const int bits = h ? h->biPlanes * h->biBitCount : 0;
    // Depth is tested before the colour count. A palette picture is named by its depth, not its
    // used entries: 8 bits with 40 colours in use still says 256.
    if (bits >= 24)
        text = "full ~colour~";
    else if (bits == 16)
        text = "64k ~colour~";
    else if (m_colourCount == 2)
        text = "monochrome";
    else
        text.Format("%d ~colour~", 1 << bits);
    text += " bitmap";
    CString expanded;
    vl::services::ExpandTerms(text, expanded);
    return expanded;
}

BOOL SaveBitmapAsImageFile(CBitmap* bitmap, const char* path, int fileType)
{
    if (!bitmap || !bitmap->m_hObject || !path)
        return FALSE;
    int format;
    // An unknown type is refused before any image is built or the path is touched.
    switch (fileType) {
    case 6: format = CImageFile::JPEG; break;
    case 7: format = CImageFile::PNG; break;
    case 9: format = CImageFile::BMP; break;
    default: return FALSE;
    }
    try {
        CImageFile image;
        image.CreateFromBitmap(static_cast<HBITMAP>(bitmap->m_hObject));
        // The conversion can report failure either as an empty image or as a non-empty error text,
        // so both are checked before saving.
        if (image.IsEmpty() || image.GetLastError()[0])
            return FALSE;
        return image.Save(path, format) ? TRUE : FALSE;
    } catch (...) {
        // Exceptions from the conversion or the save end here as a plain FALSE, so callers have
        // one kind of failure to handle.
        return FALSE;
    }
}
