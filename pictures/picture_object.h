// The one picture type the rest of the program handles: a placeable Windows metafile, an
// enhanced metafile, or a raster picture (JPEG, PNG, bitmap file, a page of a PDF file),
// recognised by its content. It also reads the program's own enciphered graphics files
// (".qgf"), whose content is a picture of one of those kinds. With it go the picture
// search folders, the own-graphics file name and the fitting of a natural size into a
// box on a device whose pixels need not be square.
#pragma once

#include "core/crypto/owned_block.h"
#include "pictures/dib_bitmap.h"
#include "pictures/metafile_picture.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/drawing/dc.h"

// The word of the picture loader from which the own graphics files' key is built.
constexpr DWORD kOwnGraphicsKeyWord = 0x51474621;

class CPictureObject : public CObject {
    DECLARE_DYNAMIC(CPictureObject)
public:
    CPictureObject() = default;
    ~CPictureObject() override { Clear(); }
    CPictureObject(const CPictureObject&) = delete;
    CPictureObject& operator=(const CPictureObject&) = delete;

    void Clear();
    BOOL Load(const char* name, int resolutionX, int resolutionY, double scale, int bits, int colourWanted, int page,
              COLORREF recolour, double fade, int mask);
    BOOL LoadFromMemory(const COwnedBlock& block, int resolutionX, int resolutionY, double scale, int bits,
                        int colourWanted, int page, COLORREF recolour, double fade, int mask);
    BOOL LoadFromMemory(const BYTE* data, std::size_t size, int resolutionX, int resolutionY, double scale,
                        COLORREF recolour, double fade, int mask);
    // The program's own picture at 300 by 300; fade (0..1) pales it toward white, for
    // drawing behind text.
    BOOL LoadProgressPicture(double fade = 0.0);

    BOOL Draw(CDC* dc, const RECT* dest, const RECT* clip, POINT offset);
    void DrawTiled(CDC* dc, const RECT* area, const RECT* clip, POINT offset, SIZE tile, int alignment, int mode,
                   BOOL fitTile, POINT shift);

    CSize GetSize(double resolutionX, double resolutionY) const;
    CSize GetSize(int resolutionX, int resolutionY) const { return GetSize(double(resolutionX), double(resolutionY)); }
    double GetWidthInches() const;
    double GetHeightInches() const;
    CPalette* GetPalette();
    int RealizePalette(CWnd* wnd, BOOL foreground);
    int GetMemorySize() const;
    BOOL IsLoaded() const { return IsRaster() || m_metafile.IsLoaded() || m_enhanced.IsLoaded(); }
    BOOL IsRaster() const { return m_raster.HasBitmap(); }
    BOOL UsesRecolour() const;
    BOOL UsesFade() const;
    CString GetDescription() const;

    // A JPEG needed no larger than this is decoded at a reduced scale (0, 0: full size);
    // applies to the loads that follow.
    void SetDecodeSizeHint(int minWidth, int minHeight) { m_raster.SetDecodeSizeHint(minWidth, minHeight); }

    CMetafilePicture& Metafile() { return m_metafile; }
    CEnhMetafilePicture& EnhancedMetafile() { return m_enhanced; }
    CDibBitmap& Raster() { return m_raster; }
    const CDibBitmap& Raster() const { return m_raster; }

private:
    CMetafilePicture m_metafile;
    CEnhMetafilePicture m_enhanced;
    CDibBitmap m_raster;
};

// Where relative picture names are looked for: "DefaultPictureFolder" (when set), then the
// data folder, separated by ";".
CString GetPictureSearchFolders();
// FALSE for a file longer than any picture the readers take (kPictureMaxFileBytes), or one
// whose length cannot be read: such a file is refused before anything reads it.
BOOL IsWithinPictureFileLimit(const char* path);
// The data folder of the pictures: the user's data folder.
CString GetPictureDataFolder();
// ".jpg", ".jpe", ".jpeg", ".bmp", ".wmf" or ".emf" at the end (any case) becomes ".qgf".
void ReplaceExtensionWithOwnGraphics(CString& name);
// The largest size in the box that keeps the natural ratio as measured on the device.
CSize FitSizeOnDevice(CDC* dc, int boxWidth, int boxHeight, int naturalWidth, int naturalHeight);
CSize FitRealSizeOnDevice(CDC* dc, int boxWidth, int boxHeight, double naturalWidth, double naturalHeight);

// Decodes a picture from bytes as any reader of picture files does (every kind, the own
// graphics container aside): the entry point for fuzzing the picture readers. TRUE when
// the bytes are a picture.
BOOL DecodePictureFromMemory(const BYTE* data, std::size_t size);
