/*
 * Keeps pens, brushes, fonts, bitmaps, regions and palettes in one registry that owns them, and
 * hands out their addresses as handles. The wrapper classes hold such a handle: their create calls
 * build and register an object, then let Adopt delete the one held before. Deleting an object that
 * is still selected only marks it, and the last RemoveSelection frees it; stock objects survive
 * deletion. Pixel access starts with BeginDraw and, after changes, ends with EndDraw, because a
 * DIB section keeps its pixels in a separate buffer. Font descriptions and system colours are
 * translated here for the Qt side.
 */
#include "platform/drawing/gdi.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi_qt.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

namespace vl::gdi {
namespace {

// A static inside a function is built on first use, so objects can be registered even while other
// globals are still being initialised.
std::unordered_map<void*, std::unique_ptr<Object>>& Registry()
{
    static std::unordered_map<void*, std::unique_ptr<Object>> registry;
    return registry;
}

// Null until a provider is installed; SysColor then falls back on the built-in table.
COLORREF (*g_sysColorProvider)(int) = nullptr;

} // namespace

// The stored pixel buffer belongs to the bitmap. Pointers to it that GetObject handed out end with
// the bitmap.
Bitmap::~Bitmap() { delete[] dibBits; }

// For a DIB section the stored buffer is the master copy, since callers may write to it directly,
// so the image is rebuilt from it on each call. Code that only reads can stop here; code that
// changes the image must call EndDraw, or the next BeginDraw overwrites the changes.
QImage& Bitmap::BeginDraw()
{
    if (dibSection && dibBits)
        image = DibToImage(dibHeader, dibColors.data(), dibBits);
    return image;
}

void Bitmap::EndDraw()
{
    if (bitsPixel == 1 && !dibSection) {
        // A monochrome bitmap holds black and white only: each colour goes to the nearer one.
        for (int y = 0; y < image.height(); ++y) {
            // Pure red has a qGray of 87 and turns black; yellow has 215 and turns white. The cast
            // relies on the 32-bit pixel format that CreateBitmapObject chooses.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qGray(line[x]) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    // Carries the drawing back to the stored buffer, where the owner of the section and the next
    // BeginDraw look for it.
    if (dibSection && dibBits)
        ImageToDib(image, dibHeader, dibColors.data(), dibBits);
}

HGDIOBJ Register(std::unique_ptr<Object> object)
{
    // The address is read before the move, which leaves the pointer empty. It stays unique as a
    // key for as long as the object lives.
    void* handle = object.get();
    Registry()[handle] = std::move(object);
    return handle;
}

// Also returns objects whose deletion is pending. Code that must treat those as gone, such as
// GetObject and GetObjectType, tests pendingDelete itself.
Object* Lookup(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    auto& reg = Registry();
    auto it = reg.find(handle);
    // An object deleted while selected stays usable by the contexts that hold it.
    return it == reg.end() ? nullptr : it->second.get();
}

// Each call needs a matching RemoveSelection; while the count is above zero, DeleteObject defers
// the deletion. Unknown handles are ignored.
void AddSelection(HGDIOBJ handle)
{
    auto& reg = Registry();
    auto it = reg.find(handle);
    if (it != reg.end())
        ++it->second->selections;
}

void RemoveSelection(HGDIOBJ handle)
{
    auto& reg = Registry();
    auto it = reg.find(handle);
    if (it == reg.end())
        return;
    // Completes a deletion that DeleteObject had to put off. Without the pendingDelete test, an
    // object would vanish as soon as it was deselected.
    if (--it->second->selections <= 0 && it->second->pendingDelete)
        reg.erase(it);
}

// Two depths exist: 1 stays 1, and any other request, such as 8 or 24, becomes 32. Sides may run
// from 0 to 32767; anything else, or a failed allocation, returns null.
HBITMAP CreateBitmapObject(int width, int height, int bitsPixel)
{
    if (width < 0 || height < 0 || width > 32767 || height > 32767)
        return nullptr;
    auto bmp = std::make_unique<Bitmap>();
    bmp->bitsPixel = bitsPixel == 1 ? 1 : 32;
    // A zero side is raised to 1 here, because a QImage without area is null and would look like a
    // failed allocation in the next test. The empty bitmap gets its null image further down.
    bmp->image = QImage(vl_max(width, 1), vl_max(height, 1), QImage::Format_RGB32);
    if (bmp->image.isNull())
        return nullptr;
    // New bitmaps start black, as the engine leaves fresh device bitmaps.
    bmp->image.fill(bitsPixel == 1 ? 0xFF000000u : 0xFF000000u);
    // 3780 dots per metre comes to 96 per inch (3780 x 0.0254 = 96.01), the same resolution
    // CreatePointFontIndirect assumes without a context.
    bmp->image.setDotsPerMeterX(3780);
    bmp->image.setDotsPerMeterY(3780);
    if (width == 0 || height == 0)
        bmp->image = QImage(); // empty bitmaps have no pixels
    return static_cast<HBITMAP>(Register(std::move(bmp)));
}

HBITMAP DefaultBitmap()
{
    // Built once and marked as stock, so every caller shares one handle and DeleteObject leaves it
    // alone.
    static HBITMAP bitmap = [] {
        HBITMAP b = CreateBitmapObject(1, 1, 1);
        if (Object* o = Lookup(b))
            o->stock = true;
        return b;
    }();
    return bitmap;
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF FromQRgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// A provider gets the index unchecked and must cope with any value; the range test belongs to the
// built-in table.
COLORREF SysColor(int index)
{
    if (g_sysColorProvider)
        return g_sysColorProvider(index);
    return VlDefaultSysColor(index);
}

// Passing null goes back to the built-in table.
void SetSysColorProvider(COLORREF (*provider)(int)) { g_sysColorProvider = provider; }

// The length counts bytes, and the text needs no terminator. Null text or a length of zero or less
// gives an empty string.
QString ToQString(const char* text, int length)
{
    if (!text || length <= 0)
        return QString();
    std::u16string u = vl::TextToScreenUtf16(std::string_view(text, static_cast<std::size_t>(length)));
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

// Turns a font description into a QFont sized in pixels. The size is settled before the width,
// because the stretch is worked out from the natural width at that size. A scaleY of zero or less
// counts as 1.
QFont MakeQFont(const LOGFONT& lf, double scaleY)
{
    QFont font;
    // The name may fill the whole array without a terminator, so the search stops at LF_FACESIZE.
    std::size_t faceLen = strnlen(lf.lfFaceName, LF_FACESIZE);
    QString face = ToQString(lf.lfFaceName, static_cast<int>(faceLen));
    // One byte holds two values: the family in the upper four bits and the pitch in the lowest
    // two, which is why the tests below use different masks.
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if (face.isEmpty()) {
        // No face asked for: pick by family, the way the fonts are named on Windows
        // (fontconfig maps these names onto the metric-compatible fonts).
        if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
            face = QStringLiteral("Courier New");
        else if (family == FF_ROMAN)
            face = QStringLiteral("Times New Roman");
        else
            face = QStringLiteral("Arial");
    }
    // The style hint set next guides Qt's choice of a substitute when this family is not
    // installed.
    font.setFamily(face);
    if (family == FF_ROMAN)
        font.setStyleHint(QFont::Serif);
    else if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        font.setStyleHint(QFont::Monospace);
    else if (family == FF_SCRIPT)
        font.setStyleHint(QFont::Cursive);
    else if (family == FF_DECORATIVE)
        font.setStyleHint(QFont::Decorative);
    else
        font.setStyleHint(QFont::SansSerif);
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        font.setFixedPitch(true);
    // Zero or less means no preference and becomes normal weight; other values are held within 1
    // to 1000, the range of QFont weights.
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : vl_min(vl_max(static_cast<int>(lf.lfWeight), 1), 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    else if (lf.lfQuality == ANTIALIASED_QUALITY || lf.lfQuality == CLEARTYPE_QUALITY)
        font.setStyleStrategy(QFont::PreferAntialias);

    // The sign of the height chooses its meaning: negative gives the em size directly, so -13 at
    // scale 2 becomes 26 pixels, while positive gives the height of the cell. Zero takes a cell of
    // 16 before scaling.
    double height = static_cast<double>(lf.lfHeight) * (scaleY > 0 ? scaleY : 1.0);
    int em;
    if (height < 0) {
        em = static_cast<int>(std::lround(-height));
    } else {
        // A positive height asks for the cell (ascent + descent): find the em size that
        // gives it from the font's own proportions.
        double cell = height > 0 ? height : 16.0 * (scaleY > 0 ? scaleY : 1.0);
        QFont probe = font;
        // Measuring at a large size keeps rounding out of the ratio. If ascent and descent add up
        // to 230 here, the ratio is 1.15 and a cell of 23 asks for an em of 20.
        probe.setPixelSize(200);
        QFontMetricsF fm(probe);
        double ratio = (fm.ascent() + fm.descent()) / 200.0;
        em = static_cast<int>(std::lround(ratio > 0 ? cell / ratio : cell));
    }
    // QFont accepts only pixel sizes above zero, and a small scale can round the em down to 0.
    font.setPixelSize(vl_max(em, 1));
    if (lf.lfWidth > 0) {
        // A given width becomes a stretch in percent of the average character width: 6 wanted
        // against 8 natural gives 75. The limits 1 and 4000 are those of setStretch.
        QFontMetricsF fm(font);
        double natural = fm.averageCharWidth();
        double wanted = lf.lfWidth * (scaleY > 0 ? scaleY : 1.0);
        if (natural > 0)
            font.setStretch(vl_min(vl_max(static_cast<int>(std::lround(wanted * 100.0 / natural)), 1), 4000));
    }
    return font;
}

} // namespace vl::gdi

using namespace vl::gdi;

COLORREF VlDefaultSysColor(int index)
{
    // The classic light scheme; the window layer installs colours from the GUI palette.
    static const COLORREF table[31] = {
        RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
        RGB(180, 180, 180), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
        RGB(236, 233, 216)};
    // The position in the table is the colour index, so entries must keep their order. An index
    // outside 0 to 30 gives 0, which is black.
    if (index < 0 || index > 30)
        return 0;
    return table[index];
}

// ---- Stock objects ------------------------------------------------------------------------

namespace {

// Builds and registers a new object on each call; GetStockObject calls it once per index and keeps
// the handle. An unknown index returns null and registers nothing.
HGDIOBJ MakeStock(int index)
{
    std::unique_ptr<Object> obj;
    auto brush = [](UINT style, COLORREF c) {
        auto b = std::make_unique<Brush>();
        b->log = LOGBRUSH{style, c, 0};
        return b;
    };
    auto pen = [](UINT style, COLORREF c) {
        auto p = std::make_unique<Pen>();
        p->log = LOGPEN{style, POINT{1, 0}, c};
        return p;
    };
    auto font = [](LONG height, LONG weight, BYTE pitch, const char* face) {
        auto f = std::make_unique<Font>();
        f->log.lfHeight = height;
        f->log.lfWeight = weight;
        f->log.lfPitchAndFamily = pitch;
        std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
        return f;
    };
    switch (index) {
    case WHITE_BRUSH: obj = brush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: obj = brush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: obj = brush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: obj = brush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: obj = brush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: obj = brush(BS_NULL, 0); break;
    case DC_BRUSH: obj = brush(BS_SOLID, RGB(255, 255, 255)); break;
    case WHITE_PEN: obj = pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: obj = pen(PS_SOLID, RGB(0, 0, 0)); break;
    case DC_PEN: obj = pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: obj = pen(PS_NULL, 0); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: obj = font(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New"); break;
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT:
    case DEVICE_DEFAULT_FONT: obj = font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Arial"); break;
    // A positive 16 is the height of the whole cell to MakeQFont, while the negative heights above
    // are em sizes.
    case SYSTEM_FONT: obj = font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "Arial"); break;
    case DEFAULT_PALETTE: {
        auto p = std::make_unique<Palette>();
        static const BYTE base[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                         {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                         {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                         {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                         {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        for (auto& c : base)
            p->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
        obj = std::move(p);
        break;
    }
    default: return nullptr;
    }
    // The mark makes DeleteObject report success without freeing anything, so wrappers can hold
    // and drop shared stock objects like their own.
    obj->stock = true;
    return Register(std::move(obj));
}

// An address can be used again for an object of another kind once the first is gone. With the kind
// in the key, each kind gets its own wrapper, which keeps the cast in Wrap right.
struct WrapperKey {
    HGDIOBJ handle;
    int kind;
    bool operator<(const WrapperKey& o) const
    {
        return handle != o.handle ? handle < o.handle : kind < o.kind;
    }
};

// Owns the wrappers that FromHandle lends out. Handles come from Register, so the registry is
// built before this map and destroyed after it; the wrappers' destructors can therefore still call
// DeleteObject at exit.
std::map<WrapperKey, std::unique_ptr<CGdiObject>>& Wrappers()
{
    static std::map<WrapperKey, std::unique_ptr<CGdiObject>> wrappers;
    return wrappers;
}

// The same handle and kind give the same wrapper each time. The caller borrows the pointer and
// must not delete it, though calling DeleteObject through it does delete the drawing object.
template <typename T> T* Wrap(HGDIOBJ handle, int kind)
{
    if (!handle)
        return nullptr;
    auto& slot = Wrappers()[WrapperKey{handle, kind}];
    if (!slot)
        slot = std::make_unique<T>();
    // Set on every call, not just the first: DeleteObject or Detach on the wrapper clears the
    // handle, and the same address may since have been given to a new object.
    slot->m_hObject = handle;
    return static_cast<T*>(slot.get());
}

// Replaces the wrapper's handle with a new object, deleting the one it held.
BOOL Adopt(CGdiObject& wrapper, HGDIOBJ handle)
{
    // A null handle means the creation failed, and the wrapper then keeps the object it had. The
    // new object exists before the old one is deleted.
    if (!handle)
        return FALSE;
    wrapper.DeleteObject();
    wrapper.m_hObject = handle;
    return TRUE;
}

} // namespace

// Repeated requests return the same handle. A failed index is not stored, so it is tried again
// next time.
HGDIOBJ GetStockObject(int index)
{
    static std::map<int, HGDIOBJ> stock;
    auto it = stock.find(index);
    if (it != stock.end())
        return it->second;
    HGDIOBJ h = MakeStock(index);
    if (h)
        stock[index] = h;
    return h;
}

// A selected object is only marked, and RemoveSelection erases it later; a second delete in the
// meantime returns FALSE. The stock test comes before the selection test, so a stock object is
// never marked for deletion.
BOOL DeleteObject(HGDIOBJ handle)
{
    auto& reg = Registry();
    auto it = reg.find(handle);
    if (!handle || it == reg.end() || it->second->pendingDelete)
        return FALSE;
    if (it->second->stock)
        return TRUE;
    if (it->second->selections > 0) {
        it->second->pendingDelete = true;
        return TRUE;
    }
    // The registry owns the object, so erasing the entry destroys it.
    reg.erase(it);
    return TRUE;
}

// The values of Kind double as the OBJ_ constants that CGdiObject::FromHandle compares with.
// Unknown handles and those awaiting deletion give 0.
DWORD GetObjectType(HGDIOBJ handle)
{
    Object* o = Lookup(handle);
    return (o && !o->pendingDelete) ? static_cast<DWORD>(o->kind) : 0;
}

int GetObject(HGDIOBJ handle, int size, void* buffer)
{
    Object* o = Lookup(handle);
    if (!o || o->pendingDelete)
        return 0;
    // With no buffer the result is the size needed; with a buffer that is too small it is 0 and
    // nothing is written. There are no partial copies.
    auto copy = [&](const void* src, int n) {
        if (!buffer)
            return n;
        if (size < n)
            return 0;
        std::memcpy(buffer, src, static_cast<std::size_t>(n));
        return n;
    };
    switch (o->kind) {
    case Kind::Pen: return copy(&static_cast<Pen*>(o)->log, sizeof(LOGPEN));
    case Kind::Brush: return copy(&static_cast<Brush*>(o)->log, sizeof(LOGBRUSH));
    case Kind::Font: return copy(&static_cast<Font*>(o)->log, sizeof(LOGFONT));
    case Kind::Palette: {
        // A palette reports its number of entries, not the entries themselves; those come from
        // GetPaletteEntries.
        WORD n = static_cast<WORD>(static_cast<Palette*>(o)->entries.size());
        return copy(&n, sizeof(WORD));
    }
    case Kind::Bitmap: {
        auto* b = static_cast<Bitmap*>(o);
        // The size of the buffer decides the answer: room for a DIBSECTION gets the full
        // description, while a smaller or null buffer falls through to the plain BITMAP.
        // CBitmap::GetBitmap takes that second path.
        if (b->dibSection && buffer && size >= static_cast<int>(sizeof(DIBSECTION))) {
            DIBSECTION ds{};
            // The stored height is negative for top-down rows, so its absolute value is reported
            // here; the header copied below keeps the sign.
            ds.dsBm = BITMAP{0, b->dibHeader.biWidth, std::abs(b->dibHeader.biHeight),
                             VlDibRowBytes(b->dibHeader.biWidth, b->dibHeader.biBitCount), 1,
                             b->dibHeader.biBitCount, b->dibBits};
            ds.dsBmih = b->dibHeader;
            return copy(&ds, sizeof(DIBSECTION));
        }
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = b->image.isNull() ? 0 : b->image.width();
        bm.bmHeight = b->image.isNull() ? 0 : b->image.height();
        bm.bmPlanes = 1;
        if (b->dibSection) {
            bm.bmBitsPixel = b->dibHeader.biBitCount;
            bm.bmWidthBytes = VlDibRowBytes(bm.bmWidth, bm.bmBitsPixel);
            bm.bmBits = b->dibBits;
        } else {
            bm.bmBitsPixel = static_cast<WORD>(b->bitsPixel);
            // Rows of ordinary bitmaps are padded to 16 bits, those of DIB sections to 32. A
            // monochrome row of 10 pixels takes 2 bytes here and 4 in a DIB section.
            bm.bmWidthBytes = ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
        }
        return copy(&bm, sizeof(BITMAP));
    }
    case Kind::Region: return 0;
    }
    return 0;
}

// The width travels in the x of lopnWidth, and negative widths become 0.
HPEN CreatePen(int style, int width, COLORREF color)
{
    auto p = std::make_unique<Pen>();
    p->log = LOGPEN{static_cast<UINT>(style), POINT{vl_max(width, 0), 0}, color};
    return static_cast<HPEN>(Register(std::move(p)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_unique<Brush>();
    b->log = LOGBRUSH{BS_SOLID, color, 0};
    return static_cast<HBRUSH>(Register(std::move(b)));
}

HBRUSH CreateHatchBrush(int index, COLORREF color)
{
    if (index < HS_HORIZONTAL || index > HS_DIAGCROSS)
        return nullptr;
    // For this style lbHatch carries the hatch index; a pattern brush keeps a bitmap handle in the
    // same field.
    auto b = std::make_unique<Brush>();
    b->log = LOGBRUSH{BS_HATCHED, color, static_cast<ULONG_PTR>(index)};
    return static_cast<HBRUSH>(Register(std::move(b)));
}

HFONT CreateFontIndirect(const LOGFONT* font)
{
    if (!font)
        return nullptr;
    auto f = std::make_unique<Font>();
    f->log = *font;
    // Ends the stored name even if the caller filled the whole array, at the cost of its last
    // character.
    f->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Register(std::move(f)));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1)
        return nullptr;
    HBITMAP h = CreateBitmapObject(width, height, static_cast<int>(bitsPerPixel));
    if (h && bits) {
        // The wrapper only borrows the handle to reach SetBitmapBits. Detach must follow, because
        // its destructor would otherwise delete the bitmap about to be returned.
        CBitmap wrapper;
        wrapper.Attach(h);
        BITMAP bm{};
        wrapper.GetBitmap(&bm);
        wrapper.SetBitmapBits(static_cast<DWORD>(bm.bmWidthBytes * bm.bmHeight), bits);
        wrapper.Detach();
    }
    return h;
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    auto r = std::make_unique<Region>();
    // The corners may come in any order. A QRect built from two points includes both, hence the
    // minus 1: x from 0 to 10 covers columns 0 to 9.
    r->region = QRegion(QRect(QPoint(vl_min(x1, x2), vl_min(y1, y2)), QPoint(vl_max(x1, x2) - 1, vl_max(y1, y2) - 1)));
    return static_cast<HRGN>(Register(std::move(r)));
}

static int RegionComplexity(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The destination must already be a region, and it may also be one of the sources, since the
// result is computed in full before it is assigned. The second source may be null for RGN_COPY
// alone. An unknown mode leaves the destination unchanged.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode)
{
    Region* d = AsRegion(dest);
    Region* ra = AsRegion(a);
    Region* rb = AsRegion(b);
    if (!d || !ra || (mode != RGN_COPY && !rb))
        return ERROR;
    switch (mode) {
    case RGN_AND: d->region = ra->region.intersected(rb->region); break;
    case RGN_OR: d->region = ra->region.united(rb->region); break;
    case RGN_XOR: d->region = ra->region.xored(rb->region); break;
    case RGN_DIFF: d->region = ra->region.subtracted(rb->region); break;
    case RGN_COPY: d->region = ra->region; break;
    default: return ERROR;
    }
    return RegionComplexity(d->region);
}

// ---- CGdiObject ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

// Refused while a handle is already held, so that object is not lost without being deleted.
BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (!handle || m_hObject)
        return FALSE;
    m_hObject = handle;
    return TRUE;
}

// Ownership passes to the caller: the destructor finds no handle and deletes nothing.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    // The handle is dropped whatever the result was, so the destructor does not try again.
    m_hObject = nullptr;
    return ok;
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // Looked up before anything is deleted, so an unknown index leaves the current object in
    // place.
    HGDIOBJ h = ::GetStockObject(index);
    if (!h)
        return FALSE;
    DeleteObject();
    m_hObject = h;
    return TRUE;
}

int CGdiObject::GetObject(int size, void* buffer) const { return ::GetObject(m_hObject, size, buffer); }

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

// Picks the wrapper class from the registered kind. A handle that is unknown or awaiting deletion
// has type 0 and gets a plain CGdiObject under kind 0.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    switch (::GetObjectType(handle)) {
    case OBJ_PEN: return Wrap<CPen>(handle, OBJ_PEN);
    case OBJ_BRUSH: return Wrap<CBrush>(handle, OBJ_BRUSH);
    case OBJ_FONT: return Wrap<CFont>(handle, OBJ_FONT);
    case OBJ_BITMAP: return Wrap<CBitmap>(handle, OBJ_BITMAP);
    case OBJ_REGION: return Wrap<CRgn>(handle, OBJ_REGION);
    case OBJ_PAL: return Wrap<CPalette>(handle, OBJ_PAL);
    default: return handle ? Wrap<CGdiObject>(handle, 0) : nullptr;
    }
}

// These typed versions take the kind from the class they are called on and do not ask the
// registry, so a deleted handle still gets a wrapper.
CPen* CPen::FromHandle(HPEN h) { return Wrap<CPen>(h, OBJ_PEN); }
CBrush* CBrush::FromHandle(HBRUSH h) { return Wrap<CBrush>(h, OBJ_BRUSH); }
CFont* CFont::FromHandle(HFONT h) { return Wrap<CFont>(h, OBJ_FONT); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return Wrap<CBitmap>(h, OBJ_BITMAP); }
CRgn* CRgn::FromHandle(HRGN h) { return Wrap<CRgn>(h, OBJ_REGION); }
CPalette* CPalette::FromHandle(HPALETTE h) { return Wrap<CPalette>(h, OBJ_PAL); }

// ---- CPen ---------------------------------------------------------------------------------------

CPen::CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Adopt(*this, ::CreatePen(style, width, color)); }

// Takes nothing but the colour from the brush; the dash count and dash array have no effect.
BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int, const DWORD*)
{
    if (!brush)
        return FALSE;
    return Adopt(*this, ::CreatePen(style, width, brush->lbColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen)
        return FALSE;
    return Adopt(*this, ::CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor));
}

int CPen::GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }

// ---- CBrush -----------------------------------------------------------------------------------

CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }
CBrush::CBrush(int hatchIndex, COLORREF color) { CreateHatchBrush(hatchIndex, color); }

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Adopt(*this, ::CreateSolidBrush(color)); }

BOOL CBrush::CreateHatchBrush(int index, COLORREF color) { return Adopt(*this, ::CreateHatchBrush(index, color)); }

// The style decides how lbHatch is read: as a hatch index for BS_HATCHED, as a bitmap handle for
// BS_PATTERN.
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return FALSE;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_NULL: {
        auto b = std::make_unique<Brush>();
        b->log = LOGBRUSH{BS_NULL, 0, 0};
        return Adopt(*this, Register(std::move(b)));
    }
    case BS_PATTERN: return CreatePatternBrush(CBitmap::FromHandle(reinterpret_cast<HBITMAP>(brush->lbHatch)));
    default: return FALSE;
    }
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    Bitmap* src = bitmap ? AsBitmap(bitmap->m_hObject) : nullptr;
    if (!src || src->image.isNull())
        return FALSE;
    auto b = std::make_unique<Brush>();
    b->log = LOGBRUSH{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap->m_hObject)};
    // The brush takes its own copy of the pixels, so later drawing on the bitmap or deleting it
    // does not alter the pattern. BeginDraw first brings in what was written straight to a DIB
    // section's buffer; nothing changes, so no EndDraw is needed.
    b->pattern = src->BeginDraw().copy();
    b->monoPattern = src->bitsPixel == 1 || (src->dibSection && src->dibHeader.biBitCount == 1);
    return Adopt(*this, Register(std::move(b)));
}

// The colour is read once, now. A brush made earlier does not follow a later change of provider.
BOOL CBrush::CreateSysColorBrush(int index) { return CreateSolidBrush(SysColor(index)); }

int CBrush::GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }

// ---- CFont -------------------------------------------------------------------------------------

BOOL CFont::CreateFontIndirect(const LOGFONT* font) { return Adopt(*this, ::CreateFontIndirect(font)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCSTR faceName)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // The structure starts zeroed and one byte less than the array is copied, so the name stays
    // terminated. With no name it stays empty, and MakeQFont picks a face from the family and
    // pitch.
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // Holds tenths of a point for the moment; CreatePointFontIndirect turns it into a real height.
    lf.lfHeight = pointSize;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc)
{
    if (!font)
        return FALSE;
    LOGFONT lf = *font;
    // Without a context 96 dots per inch are assumed. A size of 100, which is 10 points, then
    // gives 100 x 96 / 720 = 13 pixels and a final height of -13.
    int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // Tenths of a point to device pixels, then to logical units of the context.
    POINT pt{0, MulDiv(static_cast<int>(lf.lfHeight), dpi, 720)};
    POINT origin{0, 0};
    if (dc) {
        dc->DPtoLP(&pt);
        dc->DPtoLP(&origin);
    }
    // Subtracting the converted origin removes any offset of the coordinate system and leaves a
    // pure length. The absolute value covers axes that point upwards, and the minus sign asks for
    // an em size, not a cell height.
    lf.lfHeight = -std::abs(pt.y - origin.y);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }

// ---- CBitmap -------------------------------------------------------------------------------------

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Adopt(*this, ::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap)
        return FALSE;
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    int bpp = 32;
    if (dc && dc->GetSafeHdc()) {
        // A memory context is as deep as the bitmap it holds (monochrome when it holds its
        // starting bitmap); other contexts are colour.
        bpp = dc->GetDeviceCaps(BITSPIXEL) == 1 ? 1 : 32;
    }
    return Adopt(*this, CreateBitmapObject(width, height, bpp));
}

int CBitmap::GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }

// Copies whole rows, top row first, and returns the bytes used. A monochrome bitmap 10 wide has
// rows of 2 bytes, so a count of 7 fills three rows and returns 6.
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits)
{
    Bitmap* b = AsBitmap(m_hObject);
    if (!b || !bits || b->image.isNull())
        return 0;
    QImage& img = b->BeginDraw();
    const auto* src = static_cast<const unsigned char*>(bits);
    DWORD used = 0;
    if (b->bitsPixel == 1 && !b->dibSection) {
        int rowBytes = ((img.width() + 15) / 16) * 2;
        for (int y = 0; y < img.height() && used + static_cast<DWORD>(rowBytes) <= count; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            // The leftmost pixel is the highest bit of its byte, and a set bit is white. Pixel 10
            // is bit 0x20 of the second byte.
            for (int x = 0; x < img.width(); ++x)
                line[x] = (src[used + x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
            used += static_cast<DWORD>(rowBytes);
        }
    } else {
        int rowBytes = img.width() * 4;
        for (int y = 0; y < img.height() && used + static_cast<DWORD>(rowBytes) <= count; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                // Four bytes per pixel in the order blue, green, red; the fourth is ignored.
                const unsigned char* p = src + used + x * 4;
                line[x] = qRgb(p[2], p[1], p[0]);
            }
            used += static_cast<DWORD>(rowBytes);
        }
    }
    // Stores the new pixels in the buffer of a DIB section, from which the next BeginDraw would
    // otherwise bring back the old ones.
    b->EndDraw();
    return used;
}

// The reverse of SetBitmapBits, with the same row layouts and the same stop at the last whole row
// that fits. It does not change the image, so there is no EndDraw.
DWORD CBitmap::GetBitmapBits(DWORD count, void* bits) const
{
    Bitmap* b = AsBitmap(m_hObject);
    if (!b || !bits || b->image.isNull())
        return 0;
    const QImage& img = b->BeginDraw();
    auto* dst = static_cast<unsigned char*>(bits);
    DWORD used = 0;
    if (b->bitsPixel == 1 && !b->dibSection) {
        int rowBytes = ((img.width() + 15) / 16) * 2;
        for (int y = 0; y < img.height() && used + static_cast<DWORD>(rowBytes) <= count; ++y) {
            // The loop below only sets bits for light pixels, so dark pixels and the padding at
            // the end of the row depend on this clearing.
            std::memset(dst + used, 0, static_cast<std::size_t>(rowBytes));
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (qGray(line[x]) >= 128)
                    dst[used + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
            used += static_cast<DWORD>(rowBytes);
        }
    } else {
        int rowBytes = img.width() * 4;
        for (int y = 0; y < img.height() && used + static_cast<DWORD>(rowBytes) <= count; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                unsigned char* p = dst + used + x * 4;
                p[0] = static_cast<unsigned char>(qBlue(line[x]));
                p[1] = static_cast<unsigned char>(qGreen(line[x]));
                p[2] = static_cast<unsigned char>(qRed(line[x]));
                p[3] = 0;
            }
            used += static_cast<DWORD>(rowBytes);
        }
    }
    return used;
}

// Records the size and returns the previous one; the pixels and their number are not touched.
CSize CBitmap::SetBitmapDimension(int width, int height)
{
    Bitmap* b = AsBitmap(m_hObject);
    if (!b)
        return CSize(0, 0);
    CSize old(b->dimension);
    b->dimension = SIZE{width, height};
    return old;
}

CSize CBitmap::GetBitmapDimension() const
{
    Bitmap* b = AsBitmap(m_hObject);
    return b ? CSize(b->dimension) : CSize(0, 0);
}

// ---- CRgn ------------------------------------------------------------------------------------------

namespace {
// Built from width and height, so right and bottom stay outside the area without a minus 1. Edges
// 10 and 4 give a left of 4 and a width of 6.
QRect ToQRect(int x1, int y1, int x2, int y2)
{
    int l = vl_min(x1, x2), r = vl_max(x1, x2), t = vl_min(y1, y2), b = vl_max(y1, y2);
    return QRect(l, t, r - l, b - t);
}

BOOL AdoptRegion(CRgn& rgn, const QRegion& region)
{
    auto r = std::make_unique<Region>();
    r->region = region;
    return Adopt(rgn, Register(std::move(r)));
}
} // namespace

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Adopt(*this, ::CreateRectRgn(x1, y1, x2, y2)); }

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

// Passing the corners through ToQRect lets them come in any order.
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return AdoptRegion(*this, QRegion(ToQRect(x1, y1, x2, y2), QRegion::Ellipse));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    QRect r = ToQRect(x1, y1, x2, y2);
    QPolygon poly;
    // Corners from quarter ellipses of the given width and height.
    int rx = vl_min(std::abs(x3) / 2, r.width() / 2), ry = vl_min(std::abs(y3) / 2, r.height() / 2);
    const int steps = 8;
    // Adds nine points over a quarter turn. The sine is subtracted because y grows downwards, so
    // the angles run anticlockwise on screen.
    auto corner = [&](double cx, double cy, double startDeg) {
        for (int i = 0; i <= steps; ++i) {
            double a = (startDeg + 90.0 * i / steps) * M_PI / 180.0;
            poly << QPoint(static_cast<int>(std::lround(cx + rx * std::cos(a))),
                           static_cast<int>(std::lround(cy - ry * std::sin(a))));
        }
    };
    // The four calls go top right, top left, bottom left, bottom right, so the arcs join into one
    // outline; another order would make it cross itself. QRect::right() is the last column inside,
    // hence the plus 1: for x from 0 to 20 and a radius of 4 the centre is 16 and the arc starts
    // at 20.
    corner(r.right() + 1 - rx, r.top() + ry, 0);
    corner(r.left() + rx, r.top() + ry, 90);
    corner(r.left() + rx, r.bottom() + 1 - ry, 180);
    corner(r.right() + 1 - rx, r.bottom() + 1 - ry, 270);
    return AdoptRegion(*this, QRegion(poly));
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // Fewer than three points enclose no area, and the region held before is then kept.
    if (!points || count < 3)
        return FALSE;
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].x, points[i].y);
    return AdoptRegion(*this, QRegion(poly, fillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill));
}

// Changes the existing region in place, so its handle stays valid, unlike CreateRectRgn, which
// replaces the object. With no region held, nothing happens.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    if (Region* r = AsRegion(m_hObject))
        r->region = QRegion(ToQRect(x1, y1, x2, y2));
}

void CRgn::SetRectRgn(LPCRECT rect)
{
    if (rect)
        SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// The result goes into the region this wrapper already holds, so one must have been created first;
// otherwise the answer is ERROR.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    return ::CombineRgn(static_cast<HRGN>(m_hObject), a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}

int CRgn::CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }

// Two wrappers without regions do not count as equal.
BOOL CRgn::EqualRgn(const CRgn* other) const
{
    Region* a = AsRegion(m_hObject);
    Region* b = other ? AsRegion(other->m_hObject) : nullptr;
    return a && b && a->region == b->region;
}

int CRgn::OffsetRgn(int dx, int dy)
{
    Region* r = AsRegion(m_hObject);
    if (!r)
        return ERROR;
    r->region.translate(dx, dy);
    return RegionComplexity(r->region);
}

int CRgn::GetRgnBox(LPRECT rect) const
{
    Region* r = AsRegion(m_hObject);
    if (!r || !rect)
        return ERROR;
    // The Qt rectangle names the last column and row inside, while RECT names the first ones
    // outside. Columns 0 to 9 are therefore reported as left 0, right 10.
    QRect b = r->region.boundingRect();
    *rect = r->region.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return RegionComplexity(r->region);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    Region* r = AsRegion(m_hObject);
    return r && r->region.contains(QPoint(x, y));
}

BOOL CRgn::RectInRegion(LPCRECT rect) const
{
    Region* r = AsRegion(m_hObject);
    return r && rect && r->region.intersects(ToQRect(rect->left, rect->top, rect->right, rect->bottom));
}

// ---- CPalette ----------------------------------------------------------------------------------------

BOOL CPalette::CreatePalette(const LOGPALETTE* palette)
{
    if (!palette || palette->palNumEntries == 0)
        return FALSE;
    auto p = std::make_unique<Palette>();
    // The entries follow the structure's header as an array, so the caller's memory must hold as
    // many as palNumEntries says.
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return Adopt(*this, Register(std::move(p)));
}

BOOL CPalette::CreateHalftonePalette(CDC*)
{
    // A 6 x 6 x 6 colour cube, enough to show any picture on a palette device.
    auto p = std::make_unique<Palette>();
    // Steps of 51 run from 0 to 255 and give 216 entries, with blue changing fastest. Levels 1, 2,
    // 3 sit at index 1 x 36 + 2 x 6 + 3 = 51 and hold the colour (51, 102, 153).
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p->entries.push_back(PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51),
                                                  static_cast<BYTE>(b * 51), 0});
    return Adopt(*this, Register(std::move(p)));
}

int CPalette::GetEntryCount() const
{
    Palette* p = AsPalette(m_hObject);
    return p ? static_cast<int>(p->entries.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    Palette* p = AsPalette(m_hObject);
    if (!p || start >= p->entries.size())
        return 0;
    // Cuts the count at the end of the palette: with 20 entries, start 18 and count 5 give 2. A
    // null array is allowed and just returns this number.
    UINT n = vl_min(count, static_cast<UINT>(p->entries.size()) - start);
    if (entries)
        std::copy(p->entries.begin() + start, p->entries.begin() + start + n, entries);
    return n;
}

// Overwrites existing entries and never adds any; ResizePalette has to make room first.
UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    Palette* p = AsPalette(m_hObject);
    if (!p || !entries || start >= p->entries.size())
        return 0;
    UINT n = vl_min(count, static_cast<UINT>(p->entries.size()) - start);
    std::copy(entries, entries + n, p->entries.begin() + start);
    return n;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF color) const
{
    Palette* p = AsPalette(m_hObject);
    if (!p || p->entries.empty())
        return CLR_INVALID;
    UINT best = 0;
    // Minus 1 means nothing has been compared yet, so the first entry is always taken. The strict
    // comparison below keeps the lowest index when distances are equal.
    long bestDist = -1;
    for (UINT i = 0; i < p->entries.size(); ++i) {
        long dr = p->entries[i].peRed - GetRValue(color), dg = p->entries[i].peGreen - GetGValue(color),
             db = p->entries[i].peBlue - GetBValue(color);
        // The squared distance orders colours as the true one would, without a root. In the
        // default palette, RGB(200, 200, 200) lies 3 x 64 = 192 from entry 7 and 528 from entry 8,
        // so 7 wins.
        long d = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

BOOL CPalette::ResizePalette(UINT count)
{
    Palette* p = AsPalette(m_hObject);
    if (!p || count == 0)
        return FALSE;
    // Growing adds black entries at the end and shrinking cuts off the last ones; the entries that
    // remain keep their index.
    p->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}
