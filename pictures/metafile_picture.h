// Vector pictures: placeable Windows metafiles (".wmf", a 22-byte placement header before
// the metafile) and enhanced metafiles (".emf"). Each reads its kind from a file or a
// memory block, gives its natural size in inches and plays itself into a rectangle. A
// Windows metafile that draws only in black (and white) can be recoloured, and any Windows
// metafile can be faded toward white: both by rewriting the colours of its records before
// the metafile is made.
#pragma once

#include "core/crypto/owned_block.h"
#include "platform/base/object.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/metafile.h"

constexpr DWORD kPlaceableMetafileKey = 0x9AC6CDD7;

class CMetafilePicture : public CObject {
    DECLARE_DYNAMIC(CMetafilePicture)
public:
    CMetafilePicture() = default;
    ~CMetafilePicture() override { Clear(); }
    CMetafilePicture(const CMetafilePicture&) = delete;
    CMetafilePicture& operator=(const CMetafilePicture&) = delete;

    BOOL Load(const char* path, double scale, COLORREF recolour, double fade);
    BOOL LoadFromMemory(const COwnedBlock& block, double scale, COLORREF recolour, double fade);
    BOOL LoadFromMemory(const BYTE* data, std::size_t size, double scale, COLORREF recolour, double fade);
    CSize GetSize(double resolutionX, double resolutionY) const;
    BOOL Draw(CDC* dc, const RECT* dest, const RECT* clip, POINT offset);
    void Clear();

    BOOL IsLoaded() const { return m_loaded; }
    BOOL IsRecolourable() const { return m_recolourable; }
    int GetDataSize() const { return m_dataSize; }
    double GetWidthInches() const { return m_widthInches; }
    double GetHeightInches() const { return m_heightInches; }

private:
    BYTE m_metaHeader[18] = {};
    BYTE m_placeableHeader[22] = {};
    HMETAFILE m_metafile = nullptr;
    int m_loaded = 0;
    int m_dataSize = 0;
    double m_scale = 1.0;
    double m_widthInches = 0, m_heightInches = 0;
    int m_recolourable = 0;
    short m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

class CEnhMetafilePicture : public CObject {
    DECLARE_DYNAMIC(CEnhMetafilePicture)
public:
    CEnhMetafilePicture() = default;
    ~CEnhMetafilePicture() override { Clear(); }
    CEnhMetafilePicture(const CEnhMetafilePicture&) = delete;
    CEnhMetafilePicture& operator=(const CEnhMetafilePicture&) = delete;

    BOOL Load(const char* path, double scale);
    BOOL LoadFromMemory(const COwnedBlock& block, double scale);
    BOOL LoadFromMemory(const BYTE* data, std::size_t size, double scale);
    CSize GetSize(double resolutionX, double resolutionY) const;
    BOOL Draw(CDC* dc, const RECT* dest, const RECT* clip, POINT offset);
    void Clear();

    BOOL IsLoaded() const { return m_loaded; }
    int GetDataSize() const { return m_dataSize; }
    double GetWidthInches() const { return m_widthInches; }
    double GetHeightInches() const { return m_heightInches; }
    CPalette* GetPalette() { return m_palette.m_hObject ? &m_palette : nullptr; }

private:
    HENHMETAFILE m_metafile = nullptr;
    CPalette m_palette;
    int m_loaded = 0;
    int m_dataSize = 0;
    double m_scale = 1.0;
    double m_widthInches = 0, m_heightInches = 0;
};

// The colour scan of a Windows metafile: header (18 bytes) and records (in place); sets
// recolourable when the metafile draws in black (and white) only and holds no bitmap.
// recordBytes bounds the records; the scan stops at a record that does not fit.
void RecolourMetafileRecords(const BYTE* metaHeader, BYTE* records, std::size_t recordBytes, COLORREF recolour,
                             double fade, int* recolourable);
