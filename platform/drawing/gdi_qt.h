// Inside the drawing layer: what a drawing-object handle points at. Included only by
// platform .cpp files (it brings in Qt).
#pragma once

#include "platform/drawing/dib.h"
#include "platform/drawing/gdi.h"

#include <QFont>
#include <QImage>
#include <QRegion>

#include <memory>
#include <vector>

namespace vl::gdi {

enum class Kind { Pen = OBJ_PEN, Brush = OBJ_BRUSH, Font = OBJ_FONT, Bitmap = OBJ_BITMAP, Region = OBJ_REGION, Palette = OBJ_PAL };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
    int selections = 0;        // device contexts holding it
    bool pendingDelete = false; // deleted while selected: freed when the last context lets go
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    LOGPEN log{};
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    LOGBRUSH log{};
    QImage pattern; // BS_PATTERN: the bitmap's pixels (monochrome patterns keep 0/1 as black/white)
    bool monoPattern = false;
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONT log{};
};

// A bitmap keeps its pixels as a 32-bit image for drawing. A DIB section also owns the
// bits in their device-independent layout, which the caller may read and write directly;
// the two are brought in step around every drawing operation.
struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    ~Bitmap() override;
    QImage image;    // Format_RGB32
    int bitsPixel = 32; // 1 for monochrome bitmaps
    bool dibSection = false;
    BITMAPINFOHEADER dibHeader{};
    std::vector<RGBQUAD> dibColors;
    unsigned char* dibBits = nullptr;
    std::size_t dibSize = 0;
    SIZE dimension{0, 0};

    // Brings the image up to date from the DIB bits (a no-op for other bitmaps).
    QImage& BeginDraw();
    // Writes the image back: monochrome bitmaps snap to black and white, DIB sections
    // store into their bits.
    void EndDraw();
};

struct Region : Object {
    Region() : Object(Kind::Region) {}
    QRegion region;
};

struct Palette : Object {
    Palette() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

HGDIOBJ Register(std::unique_ptr<Object> object);
// The live object of a handle, or null when the handle is unknown, deleted or of another kind.
Object* Lookup(HGDIOBJ handle);
template <typename T> T* LookupAs(HGDIOBJ handle, Kind kind)
{
    Object* o = Lookup(handle);
    return (o && o->kind == kind) ? static_cast<T*>(o) : nullptr;
}
inline Pen* AsPen(HGDIOBJ h) { return LookupAs<Pen>(h, Kind::Pen); }
inline Brush* AsBrush(HGDIOBJ h) { return LookupAs<Brush>(h, Kind::Brush); }
inline Font* AsFont(HGDIOBJ h) { return LookupAs<Font>(h, Kind::Font); }
inline Bitmap* AsBitmap(HGDIOBJ h) { return LookupAs<Bitmap>(h, Kind::Bitmap); }
inline Region* AsRegion(HGDIOBJ h) { return LookupAs<Region>(h, Kind::Region); }
inline Palette* AsPalette(HGDIOBJ h) { return LookupAs<Palette>(h, Kind::Palette); }

// Selection bookkeeping of device contexts.
void AddSelection(HGDIOBJ handle);
void RemoveSelection(HGDIOBJ handle);

// The bitmap every new memory context starts with (1 x 1, monochrome).
HBITMAP DefaultBitmap();
HBITMAP CreateBitmapObject(int width, int height, int bitsPixel);

// Colour helpers.
QColor ToQColor(COLORREF c);
COLORREF FromQRgb(QRgb c);
// The system colour used by the drawing code: the window layer's provider when installed.
COLORREF SysColor(int index);
void SetSysColorProvider(COLORREF (*provider)(int));

// Fonts: the engine font for a logical font at a vertical scale (device pixels per logical
// unit), so lfHeight maps to device pixels.
QFont MakeQFont(const LOGFONT& lf, double scaleY);
QString ToQString(const char* text, int length);

} // namespace vl::gdi

namespace vl::gdi {
// Stored-layout pixels to a 32-bit image (rows `start`..`start+lines` of the stored
// image only, when lines >= 0) and back. The header must have passed VlDibHeaderValid.
QImage DibToImage(const BITMAPINFOHEADER& header, const RGBQUAD* colors, const unsigned char* bits);
void ImageToDib(const QImage& image, const BITMAPINFOHEADER& header, const RGBQUAD* colors, unsigned char* bits);
// The index of the nearest table colour.
int NearestColorIndex(const RGBQUAD* colors, int count, QRgb c);
} // namespace vl::gdi

namespace vl::gdi {
// An icon's picture with its mask as transparency; a null image for no icon.
QImage IconImage(HICON icon);
} // namespace vl::gdi
