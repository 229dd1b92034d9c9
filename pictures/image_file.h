// Writing bitmaps as image files: BMP, JPEG, PNG and icon. The picture is held as a
// device-independent bitmap in one block (header, palette, bottom-up rows padded to four
// bytes); each format has one encoder that works row by row on a view of that block.
// JPEG and PNG are compressed by libjpeg and libpng, BMP and ICO are written here. Every
// failure, a short write included, makes the save return false with its reason kept in
// the image (GetLastError).
#pragma once

#include "platform/base/cstring.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/gdi.h"

#include <cstdio>

// The byte sink of the encoders: an open stdio file, or a block in memory.
class CImageStream {
public:
    enum Mode { File = 0, Memory = 1 };
    // Over a file that its creator closes.
    explicit CImageStream(FILE* file);
    // An owned stream without a handle yet (memory mode makes its block on first write).
    explicit CImageStream(Mode mode);
    ~CImageStream();
    CImageStream(const CImageStream&) = delete;
    CImageStream& operator=(const CImageStream&) = delete;

    std::size_t Write(const void* data, std::size_t itemSize, std::size_t count);
    std::size_t Read(void* data, std::size_t itemSize, std::size_t count);
    int Flush();
    int Error() const;
    void Close();

    const BYTE* GetData() const { return m_mode == Memory ? static_cast<const BYTE*>(m_handle) : nullptr; }
    std::size_t GetSize() const { return m_size; }
    void Rewind() { m_position = 0; }
    // A memory stream that refuses writes past this many bytes (to test short writes); 0
    // for no limit.
    void SetMemoryLimit(std::size_t bytes) { m_limit = bytes; }

private:
    void* m_handle = nullptr;
    Mode m_mode = File;
    std::size_t m_position = 0, m_size = 0, m_capacity = 0, m_limit = 0;
    bool m_notOwned = false;
    bool m_error = false;
};

class CImageFile {
public:
    enum Format { BMP = 0, JPEG = 1, PNG = 2, ICO = 3 };
    enum ColourKind : BYTE { PaletteImage = 1, TrueColour = 2, TrueColourAlpha = 4 };

    CImageFile();
    virtual ~CImageFile();
    CImageFile(const CImageFile&) = delete;
    CImageFile& operator=(const CImageFile&) = delete;

    // A new block of the rounded depth (1, 4, 8 or 24); null when it cannot be had.
    BYTE* Create(int width, int height, int bitsPerPixel);
    // A copy of a bitmap's pixels (16 and 32 bits become 24). A null handle leaves the
    // image empty.
    void CreateFromBitmap(HBITMAP bitmap);
    bool Save(const char* path, int format);
    bool SaveToFileHandle(FILE* file, int format);
    bool SaveToStream(CImageStream& stream, int format);

    const char* GetLastError() const { return m_lastError; }
    void SetLastError(const char* text);
    bool IsEmpty() const { return m_dib == nullptr; }

    // Settings.
    void SetJpegQuality(int quality) { m_jpegQuality = static_cast<BYTE>(quality < 1 ? 1 : quality > 100 ? 100 : quality); }
    void SetResolution(int dpiX, int dpiY);
    void SetTransparentIndex(int index) { m_transparentIndex = index; }
    int GetTransparentIndex() const { return m_transparentIndex; }
    void SetTransparentColour(RGBQUAD colour) { m_transparentColour = colour; }
    void SetPaletteAlpha(bool on) { m_paletteAlpha = on; }
    void SetAlphaMaximum(int value) { m_alphaMaximum = static_cast<BYTE>(value); }

    // Geometry.
    int GetWidth() const { return m_header.biWidth; }
    int GetHeight() const { return m_header.biHeight; }
    int GetBitsPerPixel() const { return m_header.biBitCount; }
    int GetStride() const { return m_stride; }
    int GetPaletteSize() const { return static_cast<int>(m_header.biClrUsed); }
    BYTE* GetRow(int storedRow) const { return m_pixels + static_cast<std::size_t>(storedRow) * m_stride; }
    const BITMAPINFOHEADER& GetHeader() const { return m_header; }

    // Pixel and palette access; coordinates and indexes outside are allowed.
    RGBQUAD GetPaletteEntry(int index) const;
    void SetPaletteEntry(int index, RGBQUAD colour);
    void GetPaletteRgb(int index, BYTE& red, BYTE& green, BYTE& blue) const;
    int GetPixelIndex(int x, int y) const;
    void SetPixelIndex(int x, int y, int index);
    RGBQUAD GetPixelColour(int x, int y) const;
    RGBQUAD GetTransparentColour() const;
    bool IsGreyScale() const;
    bool HasPaletteAlpha() const;
    void SwapPaletteIndices(int a, int b);
    bool CreateAlphaChannel();
    void FillAlpha(BYTE level);
    void SetAlpha(int x, int y, BYTE value);
    BYTE GetAlpha(int x, int y) const;
    void DeleteAlphaChannel();
    bool HasAlphaChannel() const { return m_alpha != nullptr; }
    void SwapRedBlue(BYTE* row, int length) const;

protected:
    // Makes this image share the storage and settings of source (for the encoders).
    void MakeViewOf(CImageFile& source);
    void Free();

    BYTE* m_dib = nullptr;
    BITMAPINFOHEADER m_header{};
    int m_stride = 0;
    BYTE* m_pixels = nullptr;
    CImageFile* m_viewOf = nullptr;
    BYTE m_colourKind = 0;
    char m_lastError[256] = {};
    int m_transparentIndex = -1;
    RGBQUAD m_transparentColour{0, 0, 0, 0};
    BYTE m_jpegQuality = 75;
    int m_dpiX = 72, m_dpiY = 72;
    BYTE m_alphaMaximum = 255;
    bool m_paletteAlpha = false;
    BYTE* m_alpha = nullptr;

    friend class CImageFileBmp;
    friend class CImageFileJpeg;
    friend class CImageFilePng;
    friend class CImageFileIco;
};

class CImageFileBmp : public CImageFile {
public:
    bool SaveAsBmp(CImageStream& stream);
};
class CImageFileJpeg : public CImageFile {
public:
    bool SaveAsJpeg(CImageStream& stream);
};
class CImageFilePng : public CImageFile {
public:
    bool SaveAsPng(CImageStream& stream);
};
class CImageFileIco : public CImageFile {
public:
    bool SaveAsIcon(CImageStream& stream);
};
