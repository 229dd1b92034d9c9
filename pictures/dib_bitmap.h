// The raster member of every picture: a DIB section with its colour table, a palette for
// palette screens (the table's, or a halftone one), an optional mask that draws the white
// of a two-colour picture transparent, and the resolution and scale it was loaded with.
// It reads JPEG, PNG and bitmap files and memory blocks, and pages of PDF files; the
// rendering parameters recolour, fade and mask are applied once, while it is built.
#pragma once

#include "core/crypto/owned_block.h"
#include "platform/base/cstring.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/gdi.h"

// No recolouring: both values mean "keep the picture's colours".
constexpr COLORREF kNoRecolour = 0xFF000000;
constexpr COLORREF kNoRecolourToo = 0xFFFFFFFF;

// Limits drawing to a rectangle for the length of a scope.
class CClipRegionScope {
public:
    CClipRegionScope() = default;
    ~CClipRegionScope() { Restore(); }
    CClipRegionScope(const CClipRegionScope&) = delete;
    CClipRegionScope& operator=(const CClipRegionScope&) = delete;
    BOOL Set(CDC* dc, const RECT* rect);
    void Restore();

private:
    CDC* m_dc = nullptr;
    int m_saved = 0;
};

class CDibBitmap : public CBitmap {
    DECLARE_DYNAMIC(CDibBitmap)
public:
    CDibBitmap();
    ~CDibBitmap() override;

    void Free();
    BOOL LoadPicture(const char* path, int resolutionX, int resolutionY, double scale, int bits, int colourWanted,
                     int page, COLORREF recolour, double fade, int mask);
    BOOL LoadFromMemory(const COwnedBlock& block, int resolutionX, int resolutionY, double scale, COLORREF recolour,
                        double fade, int mask);
    BOOL LoadFromMemory(const BYTE* data, std::size_t size, int resolutionX, int resolutionY, double scale,
                        COLORREF recolour, double fade, int mask);
    // Takes the section over and builds the table copy, palette, memory estimate and mask;
    // pixels given means recolour and fade are still to be applied.
    BOOL CreateFromDib(HBITMAP section, COLORREF recolour, BYTE* pixels, double fade, int mask);
    BOOL Draw(CDC* dc, const RECT* dest, const RECT* clip, POINT offset, int flags, const RECT* source,
              CPalette* palette);

    // The picture's size at a resolution (pixels when the load resolution is 0 or less).
    CSize GetSize(double resolutionX, double resolutionY) const;
    double GetWidthInches() const;
    double GetHeightInches() const;
    CString DescribePicture() const;

    // Decoding a JPEG at a reduced scale: the next load needs the picture no larger than
    // this (0, 0 for the full size). Sizes and inches still describe the whole picture.
    void SetDecodeSizeHint(int minWidth, int minHeight) { m_hintWidth = minWidth, m_hintHeight = minHeight; }

    BOOL HasBitmap() const { return m_hObject != nullptr; }
    int GetColourCount() const { return m_colourCount; }
    const RGBQUAD* GetColourTable() const { return m_colourTable; }
    int GetMemorySize() const { return m_memorySize; }
    BOOL HasMask() const { return m_hasMask; }
    COLORREF GetInkColour() const { return m_inkColour; }
    BOOL IsFromPdf() const { return m_fromPdf; }
    CPalette* GetPalette() { return m_palette.m_hObject ? &m_palette : nullptr; }
    const BITMAP& GetBitmapInfo() const { return m_bitmap; }
    int GetPixelWidth() const { return m_bitmap.bmWidth; }
    int GetPixelHeight() const { return m_bitmap.bmHeight; }

private:
    BOOL FromDecoded(struct DecodedRaster& raster, COLORREF recolour, double fade, int mask);

    BITMAP m_bitmap{};
    CPalette m_palette;
    BYTE* m_header = nullptr;
    RGBQUAD* m_colourTable = nullptr;
    int m_colourCount = 0;
    int m_memorySize = 0;
    int m_resolutionX = 0, m_resolutionY = 0;
    double m_scale = 1.0;
    int m_allowPdf = 1;
    CBitmap m_mask;
    int m_hasMask = 0;
    COLORREF m_inkColour = 0;
    int m_fromPdf = 0;
    // The whole picture's size when it was decoded smaller.
    int m_fullWidth = 0, m_fullHeight = 0;
    int m_hintWidth = 0, m_hintHeight = 0;
};

BOOL StretchDrawDib(CDC* dc, CBitmap* bitmap, const RECT* dest, const RECT* source, DWORD rasterOperation);

// File types of the callers: 6 JPEG, 7 PNG, 9 Windows bitmap.
BOOL SaveBitmapAsImageFile(CBitmap* bitmap, const char* path, int fileType);

// A colour channel faded toward white: c + trunc((255 - c) * fade).
inline BYTE FadeChannel(BYTE c, double fade) { return static_cast<BYTE>(c + static_cast<int>((255 - c) * fade)); }
inline bool FadeApplies(double fade) { return fade - 1.0 > 0.005 || 1.0 - fade > 0.005; }
inline bool RecolourApplies(COLORREF recolour) { return recolour != kNoRecolour && recolour != kNoRecolourToo; }
