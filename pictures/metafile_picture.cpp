#include "pictures/metafile_picture.h"

#include "pictures/dib_bitmap.h"
#include "pictures/picture_object.h"
#include "pictures/raster_decoders.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

IMPLEMENT_DYNAMIC(CMetafilePicture, CObject)
IMPLEMENT_DYNAMIC(CEnhMetafilePicture, CObject)

namespace {
WORD U16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
short S16(const BYTE* p) { return static_cast<short>(U16(p)); }
DWORD U32(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}
LONG S32(const BYTE* p) { return static_cast<LONG>(U32(p)); }

// A size in pixels, rounded; a frame can claim sizes no int holds, which are held to its range.
int PixelsOf(double value)
{
    const double rounded = value + 0.5;
    if (!(rounded > -2147483648.0))
        return std::numeric_limits<int>::min();
    if (rounded >= 2147483647.0)
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

struct ColourScan {
    bool black = false, coloured = false, bitmap = false;
};

// Visits every colour of the records: colour(pointer to r, g, b, flags-or-top byte, isPalette).
template <typename Visit> bool WalkColours(BYTE* records, std::size_t bytes, Visit colour)
{
    std::size_t pos = 0;
    while (pos + 6 <= bytes) {
        const DWORD words = U32(records + pos);
        const WORD function = U16(records + pos + 4);
        if (words < 3 || words > (bytes - pos) / 2 || function == 0)
            return true;
        BYTE* p = records + pos + 6;
        const std::size_t n = static_cast<std::size_t>(words) * 2 - 6;
        switch (function) {
        case 0x00F7:
            if (n >= 4) {
                const std::size_t count = U16(p + 2);
                for (std::size_t i = 0; i < count && 4 + i * 4 + 4 <= n; ++i)
                    colour(p + 4 + i * 4, true);
            }
            break;
        case 0x0201:
        case 0x0209:
        case 0x0419:
        case 0x041F:
            if (n >= 4)
                colour(p, false);
            break;
        case 0x02FA:
            if (n >= 10)
                colour(p + 6, false);
            break;
        case 0x02FC:
            if (n >= 6)
                colour(p + 2, false);
            break;
        case 0x0548:
            if (n >= 6)
                colour(p + 2, false);
            break;
        case 0x0142:
        case 0x0940:
        case 0x0B41:
        case 0x0D33:
        case 0x0F43: return false; // a picture with bitmaps: neither recoloured nor faded from here on
        default: break;
        }
        pos += static_cast<std::size_t>(words) * 2;
    }
    return true;
}
} // namespace

void RecolourMetafileRecords(const BYTE*, BYTE* records, std::size_t recordBytes, COLORREF recolour, double fade,
                             int* recolourable)
{
    ColourScan scan;
    const bool noBitmap = WalkColours(records, recordBytes, [&](BYTE* c, bool palette) {
        if (c[0] == 0 && c[1] == 0 && c[2] == 0)
            scan.black = true;
        else if (!(c[0] == 255 && c[1] == 255 && c[2] == 255))
            scan.coloured = true;
        if (!palette)
            c[3] = 0;
    });
    const bool blackAndWhite = scan.black && !scan.coloured;
    if (!noBitmap) {
        if (recolourable)
            *recolourable = 0;
        return;
    }
    WalkColours(records, recordBytes, [&](BYTE* c, bool palette) {
        if (blackAndWhite && c[0] == 0 && c[1] == 0 && c[2] == 0 && RecolourApplies(recolour)) {
            c[0] = GetRValue(recolour);
            c[1] = GetGValue(recolour);
            c[2] = GetBValue(recolour);
        }
        if (FadeApplies(fade)) {
            c[0] = FadeChannel(c[0], fade);
            c[1] = FadeChannel(c[1], fade);
            c[2] = FadeChannel(c[2], fade);
        }
        if (!palette)
            c[3] = 0;
    });
    if (recolourable)
        *recolourable = blackAndWhite ? 1 : 0;
}

// ---- CMetafilePicture --------------------------------------------------------------------------------

void CMetafilePicture::Clear()
{
    if (m_metafile)
        DeleteMetaFile(m_metafile);
    m_metafile = nullptr;
    std::memset(m_metaHeader, 0, sizeof(m_metaHeader));
    std::memset(m_placeableHeader, 0, sizeof(m_placeableHeader));
    m_loaded = 0;
    m_dataSize = 0;
    m_scale = 1.0;
    m_widthInches = m_heightInches = 0;
    m_recolourable = 0;
    m_left = m_top = m_right = m_bottom = 0;
}

BOOL CMetafilePicture::Load(const char* path, double scale, COLORREF recolour, double fade)
{
    Clear();
    COwnedBlock block;
    if (!path || !block.LoadFile(path, kPictureMaxFileBytes))
        return FALSE;
    return LoadFromMemory(block, scale, recolour, fade);
}

BOOL CMetafilePicture::LoadFromMemory(const COwnedBlock& block, double scale, COLORREF recolour, double fade)
{
    return LoadFromMemory(block.m_pData, block.m_nSize, scale, recolour, fade);
}

BOOL CMetafilePicture::LoadFromMemory(const BYTE* data, std::size_t size, double scale, COLORREF recolour,
                                      double fade)
{
    Clear();
    m_scale = scale;
    if (!data || size < 4 || U32(data) != kPlaceableMetafileKey || size <= 21 || size < 40)
        return FALSE;
    std::memcpy(m_placeableHeader, data, 22);
    m_left = S16(data + 6);
    m_top = S16(data + 8);
    m_right = S16(data + 10);
    m_bottom = S16(data + 12);
    int unitsPerInch = U16(data + 14);
    if (m_left >= m_right || m_top >= m_bottom) {
        Clear();
        return FALSE;
    }
    if (unitsPerInch < 2) {
        unitsPerInch = 1;
        m_placeableHeader[14] = 1;
        m_placeableHeader[15] = 0;
    }
    std::memcpy(m_metaHeader, data + 22, 18);
    const WORD type = U16(m_metaHeader);
    const std::size_t dataSize = static_cast<std::size_t>(U32(m_metaHeader + 6)) * 2;
    if ((type != 1 && type != 2) || dataSize < 18 || size - 22 < dataSize) {
        Clear();
        return FALSE;
    }
    const double widthInches = double(m_right - m_left) / unitsPerInch;
    const double heightInches = double(m_bottom - m_top) / unitsPerInch;
    std::vector<BYTE> bytes(data + 22, data + 22 + dataSize);
    const std::size_t headerBytes = static_cast<std::size_t>(U16(m_metaHeader + 2)) * 2;
    int recolourable = 0;
    if (headerBytes >= 18 && headerBytes <= dataSize)
        RecolourMetafileRecords(m_metaHeader, bytes.data() + headerBytes, dataSize - headerBytes, recolour, fade,
                                &recolourable);
    m_metafile = SetMetaFileBitsEx(static_cast<UINT>(dataSize), bytes.data());
    if (!m_metafile) {
        Clear();
        return FALSE;
    }
    m_loaded = 1;
    m_dataSize = static_cast<int>(dataSize);
    m_scale = scale;
    m_widthInches = widthInches;
    m_heightInches = heightInches;
    m_recolourable = recolourable;
    return TRUE;
}

CSize CMetafilePicture::GetSize(double resolutionX, double resolutionY) const
{
    return CSize(PixelsOf(m_widthInches * m_scale * resolutionX), PixelsOf(m_heightInches * m_scale * resolutionY));
}

BOOL CMetafilePicture::Draw(CDC* dc, const RECT* dest, const RECT* clip, POINT offset)
{
    if (!m_loaded || !dc || !dest || dest->right - dest->left <= 0 || dest->bottom - dest->top <= 0)
        return FALSE;
    CRect area(*dest);
    if (clip && !area.IntersectRect(area, clip))
        return TRUE;
    area.OffsetRect(-offset.x, -offset.y);
    CRect target(*dest);
    target.OffsetRect(-offset.x, -offset.y);
    CClipRegionScope scope;
    scope.Set(dc, &area);
    const int saved = dc->SaveDC();
    const CPoint viewport = dc->GetViewportOrg();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(m_left, m_top);
    dc->SetWindowExt(m_right - m_left, m_bottom - m_top);
    const CSize fitted = FitSizeOnDevice(dc, target.Width(), target.Height(), m_right - m_left, m_bottom - m_top);
    dc->SetViewportOrg(viewport.x + target.left + (target.Width() - fitted.cx) / 2,
                       viewport.y + target.top + (target.Height() - fitted.cy) / 2);
    dc->SetViewportExt(fitted.cx, fitted.cy);
    PlayMetaFile(dc->GetSafeHdc(), m_metafile);
    dc->RestoreDC(saved);
    return TRUE;
}

// ---- CEnhMetafilePicture -----------------------------------------------------------------------------

void CEnhMetafilePicture::Clear()
{
    if (m_metafile)
        DeleteEnhMetaFile(m_metafile);
    m_metafile = nullptr;
    m_palette.DeleteObject();
    m_loaded = 0;
    m_dataSize = 0;
    m_scale = 1.0;
    m_widthInches = m_heightInches = 0;
}

BOOL CEnhMetafilePicture::Load(const char* path, double scale)
{
    Clear();
    COwnedBlock block;
    if (!path || !block.LoadFile(path, kPictureMaxFileBytes))
        return FALSE;
    return LoadFromMemory(block, scale);
}

BOOL CEnhMetafilePicture::LoadFromMemory(const COwnedBlock& block, double scale)
{
    return LoadFromMemory(block.m_pData, block.m_nSize, scale);
}

BOOL CEnhMetafilePicture::LoadFromMemory(const BYTE* data, std::size_t size, double scale)
{
    Clear();
    m_scale = scale;
    if (!data || size < 100 || U32(data + 40) != ENHMETA_SIGNATURE)
        return FALSE;
    const DWORD total = U32(data + 48);
    if (total > size || total < 100)
        return FALSE;
    m_metafile = SetEnhMetaFileBits(total, data);
    if (!m_metafile)
        return FALSE;
    // The frame's sides are any 32-bit values: their difference is taken in 64 bits.
    const double widthInches = static_cast<double>(std::int64_t(S32(data + 32)) - S32(data + 24)) / 2540.0;
    const double heightInches = static_cast<double>(std::int64_t(S32(data + 36)) - S32(data + 28)) / 2540.0;
    const UINT entries = GetEnhMetaFilePaletteEntries(m_metafile, 0, nullptr);
    if (entries > 0) {
        std::vector<BYTE> logBlock(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
        auto* log = reinterpret_cast<LOGPALETTE*>(logBlock.data());
        log->palVersion = 0x300;
        log->palNumEntries = static_cast<WORD>(std::min<UINT>(entries, 0xFFFF));
        GetEnhMetaFilePaletteEntries(m_metafile, log->palNumEntries, log->palPalEntry);
        if (!m_palette.CreatePalette(log)) {
            Clear();
            return FALSE;
        }
    }
    m_dataSize = static_cast<int>(total);
    m_widthInches = widthInches;
    m_heightInches = heightInches;
    m_scale = scale;
    m_loaded = 1;
    return TRUE;
}

CSize CEnhMetafilePicture::GetSize(double resolutionX, double resolutionY) const
{
    return CSize(PixelsOf(m_widthInches * m_scale * resolutionX), PixelsOf(m_heightInches * m_scale * resolutionY));
}

BOOL CEnhMetafilePicture::Draw(CDC* dc, const RECT* dest, const RECT* clip, POINT offset)
{
    if (!m_loaded || !dc || !dest)
        return FALSE;
    CRect area(*dest);
    if (clip && !area.IntersectRect(area, clip))
        return TRUE;
    area.OffsetRect(-offset.x, -offset.y);
    CRect target(*dest);
    target.OffsetRect(-offset.x, -offset.y);
    CClipRegionScope scope;
    scope.Set(dc, &area);
    const int saved = dc->SaveDC();
    CPalette* old = nullptr;
    if (m_palette.m_hObject) {
        old = dc->SelectPalette(&m_palette, TRUE);
        dc->RealizePalette();
    }
    PlayEnhMetaFile(dc->GetSafeHdc(), m_metafile, &target);
    if (old)
        dc->SelectPalette(old, TRUE);
    dc->RestoreDC(saved);
    return TRUE;
}
