/*
 * Holds Windows and enhanced metafiles in memory behind handles and plays their records onto a
 * device context. The Set functions copy the caller's bytes, walk the records once to check that
 * they are well formed, and register the new object's address as its handle; the other entry
 * points look the handle up there first. Playing walks the same bytes again, with an object table
 * for the pens, brushes, fonts and palettes the records create, between a SaveDC and a RestoreDC.
 * The kinds differ in mapping: Windows metafiles set the window on the context itself, while
 * enhanced ones have their points converted here before drawing.
 */
#include "platform/drawing/metafile.h"

#include "platform/drawing/dc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

// The bytes are kept whole, header included, so GetMetaFileBitsEx can hand them back unchanged.
// The header's object count becomes the number of slots in the playback's object table.
struct WindowsMetafile {
    std::vector<BYTE> data;
    WORD headerWords = 9;
    WORD objects = 0;
};

// The bytes end at the length the header states. The header is also kept as a separate copy, so
// its fields can be read without casting into the byte buffer.
struct EnhancedMetafile {
    std::vector<BYTE> data;
    ENHMETAHEADER header{};
};

// Addresses of the metafiles that exist now. A handle is such an address, so a deleted or made-up
// one can be turned down by comparing it, without reading the memory it points to.
std::set<const void*>& LiveHandles()
{
    static std::set<const void*> handles;
    return handles;
}

// Gives null for a handle that is not registered. Null itself is never inserted, so callers need
// no separate test for it.
template <typename T, typename H> T* Lookup(H handle)
{
    return LiveHandles().count(handle) ? reinterpret_cast<T*>(handle) : nullptr;
}

// Metafile numbers are little-endian and may lie at odd addresses, so they are put together byte
// by byte. The bytes FF FF read as 65535 here and as -1 through S16.
WORD U16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
short S16(const BYTE* p) { return static_cast<short>(U16(p)); }
DWORD U32(const BYTE* p)
{
    // Each byte is widened before its shift; a plain int would have its sign bit hit by the top
    // byte.
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}
LONG S32(const BYTE* p) { return static_cast<LONG>(U32(p)); }

// The object table of a playback: slots hold the objects the records create, the lowest
// free slot first (Windows metafiles) or at the index the record names (enhanced ones).
class ObjectTable {
public:
    explicit ObjectTable(std::size_t slots) : m_slots(slots) {}
    // Deletes the drawing objects still in the table, so the context must have deselected them
    // before the table goes out of scope.
    ~ObjectTable()
    {
        for (auto& o : m_slots)
            if (o)
                o->DeleteObject();
    }
    // Slots freed by a delete are used again: with 0, 1 and 2 filled and 1 deleted, the next
    // object gets 1, which is the number later records use for it. When no slot is free the object
    // is not kept.
    void PutLowest(std::unique_ptr<CGdiObject> object)
    {
        for (auto& slot : m_slots)
            if (!slot) {
                slot = std::move(object);
                return;
            }
    }
    // An index beyond the table is ignored. An object already in the slot is deleted before the
    // new one takes its place.
    void PutAt(std::size_t index, std::unique_ptr<CGdiObject> object)
    {
        if (index < m_slots.size()) {
            if (m_slots[index])
                m_slots[index]->DeleteObject();
            m_slots[index] = std::move(object);
        }
    }
    // A placeholder keeps the numbering of objects the player does not make.
    void PutLowestPlaceholder() { PutLowest(std::make_unique<CGdiObject>()); }
    // Null for an empty slot as well as for an index past the end; Select accepts both.
    CGdiObject* Get(std::size_t index) const { return index < m_slots.size() ? m_slots[index].get() : nullptr; }
    void Delete(std::size_t index)
    {
        if (index < m_slots.size() && m_slots[index]) {
            m_slots[index]->DeleteObject();
            m_slots[index].reset();
        }
    }

private:
    std::vector<std::unique_ptr<CGdiObject>> m_slots;
};

// Empty slots and placeholders have nothing to select, so the context keeps the object it has.
// Palettes need their own call; TRUE selects them as background palettes, which leaves the
// foreground mapping of the system palette alone.
void Select(CDC* dc, CGdiObject* object)
{
    if (!object || !object->m_hObject)
        return;
    if (auto* palette = dynamic_cast<CPalette*>(object))
        dc->SelectPalette(palette, TRUE);
    else
        dc->SelectGdiObject(object->m_hObject);
}

// Drops the top byte, which in a COLORREF would turn the value into a palette reference instead of
// plain red, green and blue.
COLORREF Colour(const BYTE* p) { return U32(p) & 0x00FFFFFF; }

// Keeps just the dash style; the end cap, join and pen type bits are masked off. The width must
// already be in the units of the target context.
std::unique_ptr<CGdiObject> MakePen(UINT style, int width, COLORREF colour)
{
    auto pen = std::make_unique<CPen>();
    pen->CreatePen(static_cast<int>(style & PS_STYLE_MASK), width, colour);
    return pen;
}

// Hatched and null brushes keep their style; other styles, patterns among them, become a solid
// brush of the recorded colour.
std::unique_ptr<CGdiObject> MakeBrush(UINT style, COLORREF colour, UINT hatch)
{
    auto brush = std::make_unique<CBrush>();
    LOGBRUSH lb{style == BS_HATCHED || style == BS_NULL ? style : BS_SOLID, colour, hatch};
    brush->CreateBrushIndirect(&lb);
    return brush;
}

// The caller must have checked that count * 4 bytes are present, and takes the count from a 16-bit
// field, so it fits palNumEntries. With no entries the palette object stays without a handle and
// acts like a placeholder.
std::unique_ptr<CGdiObject> MakePalette(const BYTE* entries, std::size_t count)
{
    auto palette = std::make_unique<CPalette>();
    if (count == 0)
        return palette;
    // LOGPALETTE already contains one entry, so the block is one entry larger than needed.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = static_cast<WORD>(count);
    std::memcpy(log->palPalEntry, entries, count * 4);
    palette->CreatePalette(log);
    return palette;
}

// ---- Windows metafiles --------------------------------------------------------------------------

constexpr std::size_t kWmfHeaderBytes = 18;

// Calls visit(function, params, paramBytes) for each record until the end record; false
// when a record is damaged (size below 3 words or past the data).
template <typename Visit> bool WalkWmf(const std::vector<BYTE>& data, std::size_t headerBytes, Visit visit)
{
    std::size_t pos = headerBytes;
    // Six bytes are the smallest record: a size of two words and a function of one.
    while (pos + 6 <= data.size()) {
        const DWORD words = U32(&data[pos]);
        const WORD function = U16(&data[pos + 4]);
        // The size counts words, its own included. Fewer than 3 would not move past the record's
        // head, and 0 would loop forever. Halving the bytes left, instead of doubling the size,
        // keeps a huge size from overflowing. A size of 5 words is 10 bytes and leaves 4 for the
        // parameters.
        if (words < 3 || words > (data.size() - pos) / 2)
            return false;
        if (function == 0)
            return true;
        if (!visit(function, &data[pos + 6], static_cast<std::size_t>(words) * 2 - 6))
            return true;
        pos += static_cast<std::size_t>(words) * 2;
    }
    // The data ran out before an end record, which counts as damage.
    return false;
}

// Reads x before y, unlike the single-point records. The caller checks beforehand that count * 4
// bytes are there.
std::vector<POINT> WmfPoints(const BYTE* p, std::size_t count)
{
    std::vector<POINT> points(count);
    for (std::size_t i = 0; i < count; ++i)
        points[i] = POINT{S16(p + i * 4), S16(p + i * 4 + 2)};
    return points;
}

// The states a playback saved itself: a metafile restores only those, never the states its
// caller saved (the caller's clipping among them).
struct WmfSaves {
    int base = 0; // the context's saved states when the playback began
    int own = 0;
};

// Parameters are mostly stored in reverse order of the call, so the last argument comes first.
// Each case tests the length it needs before reading; a record that is too short draws nothing,
// and the result is true so that playback goes on with the next one.
bool PlayWmfRecord(CDC* dc, ObjectTable& objects, WmfSaves& saves, WORD function, const BYTE* p, std::size_t n)
{
    auto need = [n](std::size_t bytes) { return n >= bytes; };
    switch (function) {
    case 0x0201: // SETBKCOLOR
        if (need(4))
            dc->SetBkColor(Colour(p));
        break;
    case 0x0209: // SETTEXTCOLOR
        if (need(4))
            dc->SetTextColor(Colour(p));
        break;
    case 0x0102: // SETBKMODE
        if (need(2))
            dc->SetBkMode(U16(p));
        break;
    case 0x0104: // SETROP2
        if (need(2))
            dc->SetROP2(U16(p));
        break;
    case 0x0106: // SETPOLYFILLMODE
        if (need(2))
            dc->SetPolyFillMode(U16(p));
        break;
    case 0x020B: // SETWINDOWORG (y, x)
        if (need(4))
            dc->SetWindowOrg(S16(p + 2), S16(p));
        break;
    case 0x020C: // SETWINDOWEXT (y, x)
        // A zero extent cannot scale anything, so the previous window extent stays.
        if (need(4) && S16(p) != 0 && S16(p + 2) != 0)
            dc->SetWindowExt(S16(p + 2), S16(p));
        break;
    case 0x001E: // SAVEDC
        if (dc->SaveDC())
            ++saves.own;
        break;
    case 0x0127: // RESTOREDC: relative (negative) or by the state's number
        if (need(2)) {
            const int which = S16(p);
            // With base 1 and two states saved here, the numbers in use are 2 and 3: -1 gives 1 +
            // 2 + 1 - 1 = 3, and -2 gives 2. The value 1 is the state PlayMetaFile saved for the
            // caller and is refused.
            const int target = which < 0 ? saves.base + saves.own + 1 + which : which;
            if (target > saves.base && target <= saves.base + saves.own && dc->RestoreDC(target))
                saves.own = target - 1 - saves.base;
        }
        break;
    case 0x0214: // MOVETO (y, x)
        if (need(4))
            dc->MoveTo(S16(p + 2), S16(p));
        break;
    case 0x0213: // LINETO
        if (need(4))
            dc->LineTo(S16(p + 2), S16(p));
        break;
    case 0x041B: // RECTANGLE (bottom, right, top, left)
        if (need(8))
            dc->Rectangle(S16(p + 6), S16(p + 4), S16(p + 2), S16(p));
        break;
    case 0x0418: // ELLIPSE
        if (need(8))
            dc->Ellipse(S16(p + 6), S16(p + 4), S16(p + 2), S16(p));
        break;
    case 0x061C: // ROUNDRECT (height, width, bottom, right, top, left)
        if (need(12))
            dc->RoundRect(S16(p + 10), S16(p + 8), S16(p + 6), S16(p + 4), S16(p + 2), S16(p));
        break;
    case 0x041F: // SETPIXEL (colour, y, x)
        if (need(8))
            dc->SetPixel(S16(p + 6), S16(p + 4), Colour(p));
        break;
    case 0x0324: // POLYGON
    case 0x0325: // POLYLINE
        if (need(2)) {
            std::size_t count = U16(p);
            if (count > 0 && need(2 + count * 4)) {
                std::vector<POINT> points = WmfPoints(p + 2, count);
                if (function == 0x0324)
                    dc->Polygon(points.data(), static_cast<int>(count));
                else
                    dc->Polyline(points.data(), static_cast<int>(count));
            }
        }
        break;
    case 0x0538: // POLYPOLYGON
        if (need(2)) {
            std::size_t polygons = U16(p), total = 0;
            // The list of counts must be complete before it is read; the points can be checked
            // only once the counts are added up. Two polygons of 3 and 4 points need 2 + 4 + 28 =
            // 34 bytes, with the points starting at byte 6.
            if (!need(2 + polygons * 2))
                break;
            std::vector<int> counts(polygons);
            for (std::size_t i = 0; i < polygons; ++i)
                total += counts[i] = U16(p + 2 + i * 2);
            if (polygons && need(2 + polygons * 2 + total * 4)) {
                std::vector<POINT> points = WmfPoints(p + 2 + polygons * 2, total);
                dc->PolyPolygon(points.data(), counts.data(), static_cast<int>(polygons));
            }
        }
        break;
    case 0x0521: // TEXTOUT (count, text padded to words, y, x)
        if (need(2)) {
            // The text is padded to an even length, and the position follows the padding. A text
            // of 5 bytes takes 6, so y is at byte 8, x at byte 10, and the record needs 12 bytes.
            std::size_t count = U16(p), padded = (count + 1) & ~std::size_t(1);
            if (need(2 + padded + 4))
                dc->TextOut(S16(p + 2 + padded + 2), S16(p + 2 + padded), reinterpret_cast<const char*>(p + 2),
                            static_cast<int>(count));
        }
        break;
    case 0x02FA: // CREATEPENINDIRECT (style, width x, width y, colour)
        // Only the x width is used. It stays in logical units, since the context does the scaling
        // for Windows metafiles.
        if (need(10))
            objects.PutLowest(MakePen(U16(p), S16(p + 2), Colour(p + 6)));
        else
            objects.PutLowestPlaceholder();
        break;
    case 0x02FC: // CREATEBRUSHINDIRECT (style, colour, hatch)
        if (need(8))
            objects.PutLowest(MakeBrush(U16(p), Colour(p + 2), U16(p + 6)));
        else
            objects.PutLowestPlaceholder();
        break;
    case 0x02FB: // CREATEFONTINDIRECT
        if (need(18)) {
            LOGFONT lf{};
            lf.lfHeight = S16(p);
            lf.lfWidth = S16(p + 2);
            lf.lfEscapement = S16(p + 4);
            lf.lfOrientation = S16(p + 6);
            lf.lfWeight = S16(p + 8);
            lf.lfItalic = p[10];
            lf.lfUnderline = p[11];
            lf.lfStrikeOut = p[12];
            lf.lfCharSet = p[13];
            // What follows the 18 fixed bytes is the face name. It is cut so that the closing zero
            // still fits in lfFaceName.
            std::size_t nameBytes = std::min<std::size_t>(n - 18, LF_FACESIZE - 1);
            std::memcpy(lf.lfFaceName, p + 18, nameBytes);
            lf.lfFaceName[nameBytes] = 0;
            auto font = std::make_unique<CFont>();
            font->CreateFontIndirect(&lf);
            objects.PutLowest(std::move(font));
        } else {
            objects.PutLowestPlaceholder();
        }
        break;
    case 0x00F7: // CREATEPALETTE (version, count, entries)
        if (need(4)) {
            std::size_t count = U16(p + 2);
            objects.PutLowest(need(4 + count * 4) ? MakePalette(p + 4, count) : std::make_unique<CGdiObject>());
        } else {
            objects.PutLowestPlaceholder();
        }
        break;
    case 0x0142: // DIBCREATEPATTERNBRUSH
    case 0x01F9: // CREATEPATTERNBRUSH
    case 0x06FF: // CREATEREGION
        // These objects are not built but still take a slot. If such a brush would be object 0,
        // the pen created next must be object 1, or later selections would pick the wrong one.
        objects.PutLowestPlaceholder();
        break;
    case 0x012D: // SELECTOBJECT
        if (need(2))
            Select(dc, objects.Get(U16(p)));
        break;
    case 0x0234: // SELECTPALETTE
        if (need(2))
            Select(dc, objects.Get(U16(p)));
        break;
    case 0x0035: dc->RealizePalette(); break;
    case 0x01F0: // DELETEOBJECT
        if (need(2))
            objects.Delete(U16(p));
        break;
    default: break; // bitmaps, regions, escapes and the like are not drawn
    }
    return true;
}

// ---- Enhanced metafiles --------------------------------------------------------------------------

template <typename Visit> bool WalkEmf(const std::vector<BYTE>& data, Visit visit)
{
    std::size_t pos = 0;
    while (pos + 8 <= data.size()) {
        const DWORD type = U32(&data[pos]);
        const DWORD size = U32(&data[pos + 4]);
        // The size covers the whole record. The lower limit guarantees progress, and the upper one
        // keeps the visitor's range inside the data.
        if (size < 8 || size % 4 != 0 || size > data.size() - pos)
            return false;
        if (!visit(type, &data[pos + 8], static_cast<std::size_t>(size) - 8))
            return true;
        if (type == 14) // EOF
            return true;
        pos += size;
    }
    return false;
}

// Logical coordinates of the recording to the caller's logical coordinates.
struct EmfMapping {
    int mapMode = MM_TEXT;
    double wox = 0, woy = 0, wex = 1, wey = 1, vox = 0, voy = 0, vex = 1, vey = 1;
    double fx = 0, fy = 0, sx = 1, sy = 1, dx = 0, dy = 0; // reference pixels to the target
    // With a window extent of 1000 and a viewport extent of 200, x = 500 becomes pixel 100; with
    // fx 20, sx 2 and dx 10 that lands at (100 - 20) * 2 + 10 = 170. The extents must not be zero,
    // which the record player ensures by ignoring zero extents.
    POINT Map(double x, double y) const
    {
        double rx, ry;
        if (mapMode == MM_ANISOTROPIC || mapMode == MM_ISOTROPIC) {
            rx = (x - wox) * vex / wex + vox;
            ry = (y - woy) * vey / wey + voy;
        } else {
            rx = x - wox + vox;
            ry = y - woy + voy;
        }
        return POINT{Round((rx - fx) * sx + dx), Round((ry - fy) * sy + dy)};
    }
    // Lengths have no origin and no direction, so offsets are left out and the sign of a mirrored
    // scale is dropped. Only the horizontal scale counts.
    int Width(double w) const
    {
        double scale = (mapMode == MM_ANISOTROPIC || mapMode == MM_ISOTROPIC) ? std::fabs(vex / wex) : 1.0;
        return Round(w * scale * std::fabs(sx));
    }
    // Records may place a point anywhere: it is held to a range every later sum fits in.
    static LONG Round(double v)
    {
        constexpr double kLimit = 1 << 28;
        // NaN is replaced first, because clamp would let it through and lround has no defined
        // result for it.
        return static_cast<LONG>(std::lround(std::isnan(v) ? 0.0 : std::clamp(v, -kLimit, kLimit)));
    }
};

// The mapping lives outside the context, so SaveDC does not cover it; this stack is kept in step
// with the states the records save.
struct EmfState {
    EmfMapping map;
    std::vector<EmfMapping> saved;
};

// Points are 4 bytes each in the 16-bit records and 8 in the others. The caller checks the length
// first.
std::vector<POINT> EmfPoints(const EmfMapping& m, const BYTE* p, std::size_t count, bool shortPoints)
{
    std::vector<POINT> points(count);
    for (std::size_t i = 0; i < count; ++i)
        points[i] = shortPoints ? m.Map(S16(p + i * 4), S16(p + i * 4 + 2)) : m.Map(S32(p + i * 8), S32(p + i * 8 + 4));
    return points;
}

// The top bit marks a stock object instead of a table slot: 0x80000007 asks for stock object 7.
HGDIOBJ StockOf(DWORD index)
{
    return (index & 0x80000000u) ? GetStockObject(static_cast<int>(index & 0x7FFFFFFFu)) : nullptr;
}

// Mapping records change only st.map; drawing records convert their coordinates with it as it
// stands at that moment. Records that are too short or not handled are skipped.
void PlayEmfRecord(CDC* dc, ObjectTable& objects, EmfState& st, DWORD type, const BYTE* p, std::size_t n)
{
    auto need = [n](std::size_t bytes) { return n >= bytes; };
    EmfMapping& m = st.map;
    // Shared by the shapes given as a rectangle: checks the 16 bytes and maps both corners.
    auto rect = [&](void (*draw)(CDC*, POINT, POINT)) {
        if (need(16))
            draw(dc, m.Map(S32(p), S32(p + 4)), m.Map(S32(p + 8), S32(p + 12)));
    };
    switch (type) {
    case 9: // SETWINDOWEXTEX
        if (need(8) && S32(p) != 0 && S32(p + 4) != 0)
            m.wex = S32(p), m.wey = S32(p + 4);
        break;
    case 10: // SETWINDOWORGEX
        if (need(8))
            m.wox = S32(p), m.woy = S32(p + 4);
        break;
    case 11: // SETVIEWPORTEXTEX
        if (need(8) && S32(p) != 0 && S32(p + 4) != 0)
            m.vex = S32(p), m.vey = S32(p + 4);
        break;
    case 12: // SETVIEWPORTORGEX
        if (need(8))
            m.vox = S32(p), m.voy = S32(p + 4);
        break;
    case 17: // SETMAPMODE
        if (need(4))
            m.mapMode = static_cast<int>(U32(p));
        break;
    case 18:
        if (need(4))
            dc->SetBkMode(static_cast<int>(U32(p)));
        break;
    case 19:
        if (need(4))
            dc->SetPolyFillMode(static_cast<int>(U32(p)));
        break;
    case 24:
        if (need(4))
            dc->SetTextColor(Colour(p));
        break;
    case 25:
        if (need(4))
            dc->SetBkColor(Colour(p));
        break;
    case 33: // SAVEDC: the mapping is kept only when the context kept its state
        if (dc->SaveDC())
            st.saved.push_back(m);
        break;
    case 34: // RESTOREDC (relative, -1 the last)
        // Without a state saved by the records themselves nothing is restored, so the one
        // PlayEnhMetaFile saved for the caller stays on the stack.
        if (need(4) && !st.saved.empty()) {
            dc->RestoreDC(-1);
            m = st.saved.back();
            st.saved.pop_back();
        }
        break;
    case 27: // MOVETOEX
        if (need(8))
            dc->MoveTo(m.Map(S32(p), S32(p + 4)));
        break;
    case 54: // LINETO
        if (need(8))
            dc->LineTo(m.Map(S32(p), S32(p + 4)));
        break;
    case 43: rect([](CDC* d, POINT a, POINT b) { d->Rectangle(a.x, a.y, b.x, b.y); }); break;
    case 42: rect([](CDC* d, POINT a, POINT b) { d->Ellipse(a.x, a.y, b.x, b.y); }); break;
    case 3:  // POLYGON
    case 4:  // POLYLINE
    case 86: // POLYGON16
    case 87: // POLYLINE16
        if (need(20)) {
            std::size_t count = U32(p + 16);
            bool shortPoints = type >= 86;
            // The points follow 16 bytes of bounds and the count. Dividing the space left avoids
            // overflow from a huge count: 44 bytes leave 24, room for 6 short points or 3 long
            // ones.
            if (count > 0 && count <= (n - 20) / (shortPoints ? 4 : 8)) {
                std::vector<POINT> points = EmfPoints(m, p + 20, count, shortPoints);
                if (type == 3 || type == 86)
                    dc->Polygon(points.data(), static_cast<int>(count));
                else
                    dc->Polyline(points.data(), static_cast<int>(count));
            }
        }
        break;
    case 38: // CREATEPEN (index, style, width x, width y, colour)
        if (need(20))
            objects.PutAt(U32(p), MakePen(U32(p + 4), m.Width(S32(p + 8)), Colour(p + 16)));
        break;
    case 39: // CREATEBRUSHINDIRECT (index, style, colour, hatch)
        if (need(16))
            objects.PutAt(U32(p), MakeBrush(U32(p + 4), Colour(p + 8), U32(p + 12)));
        break;
    case 49: // CREATEPALETTE (index, version, count, entries)
        if (need(8)) {
            std::size_t count = U16(p + 6);
            if (need(8 + count * 4))
                objects.PutAt(U32(p), MakePalette(p + 8, count));
        }
        break;
    case 37: // SELECTOBJECT
    case 48: // SELECTPALETTE
        if (need(4)) {
            DWORD index = U32(p);
            if (HGDIOBJ stock = StockOf(index))
                dc->SelectGdiObject(stock);
            else
                Select(dc, objects.Get(index));
        }
        break;
    case 52: dc->RealizePalette(); break;
    case 40: // DELETEOBJECT
        if (need(4))
            objects.Delete(U32(p));
        break;
    default: break;
    }
}

} // namespace

// Returns null unless the header is plausible and the records run undamaged to an end record. The
// data is copied, so the caller may free its buffer; the handle is released with DeleteMetaFile.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data)
{
    if (!data || size < kWmfHeaderBytes)
        return nullptr;
    const WORD type = U16(data), headerWords = U16(data + 2);
    if ((type != 1 && type != 2) || headerWords < 9)
        return nullptr;
    auto wmf = std::make_unique<WindowsMetafile>();
    wmf->data.assign(data, data + size);
    wmf->objects = U16(data + 10);
    // The visitor accepts everything, so success means that the walk reached the end record.
    if (!WalkWmf(wmf->data, kWmfHeaderBytes, [](WORD, const BYTE*, std::size_t) { return true; }))
        return nullptr;
    auto handle = reinterpret_cast<HMETAFILE>(wmf.release());
    LiveHandles().insert(handle);
    return handle;
}

// The handle is unregistered along with the object, so a second call with it returns FALSE, as
// long as no new metafile has received the same address.
BOOL DeleteMetaFile(HMETAFILE metafile)
{
    WindowsMetafile* wmf = Lookup<WindowsMetafile>(metafile);
    if (!wmf)
        return FALSE;
    LiveHandles().erase(metafile);
    delete wmf;
    return TRUE;
}

// Returns the full size even when the buffer is smaller and only part was copied; a null buffer
// just asks for the size.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* buffer)
{
    WindowsMetafile* wmf = Lookup<WindowsMetafile>(metafile);
    if (!wmf)
        return 0;
    if (buffer)
        std::memcpy(buffer, wmf->data.data(), std::min<std::size_t>(size, wmf->data.size()));
    return static_cast<UINT>(wmf->data.size());
}

// The caller's mapping mode and viewport decide where and how large the picture appears; the
// records set only the window.
BOOL PlayMetaFile(HDC hdc, HMETAFILE metafile)
{
    WindowsMetafile* wmf = Lookup<WindowsMetafile>(metafile);
    CDC* dc = CDC::FromHandle(hdc);
    if (!wmf || !dc)
        return FALSE;
    // The number of this state is also the floor below which the metafile's own restores may not
    // go.
    const int saved = dc->SaveDC();
    {
        ObjectTable objects(wmf->objects);
        WmfSaves saves;
        saves.base = saved;
        WalkWmf(wmf->data, kWmfHeaderBytes, [&](WORD function, const BYTE* p, std::size_t n) {
            return PlayWmfRecord(dc, objects, saves, function, p, n);
        });
        // The objects go only after the context has let go of them.
        dc->RestoreDC(saved);
    }
    return TRUE;
}

// The header is copied out before its fields are tested. The stated length must fit in the
// caller's buffer before that many bytes are copied, and anything after it is dropped.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data)
{
    if (!data || size < sizeof(ENHMETAHEADER))
        return nullptr;
    auto emf = std::make_unique<EnhancedMetafile>();
    std::memcpy(&emf->header, data, sizeof(ENHMETAHEADER));
    const ENHMETAHEADER& h = emf->header;
    if (h.iType != 1 || h.dSignature != ENHMETA_SIGNATURE || h.nSize < sizeof(ENHMETAHEADER) || h.nBytes > size ||
        h.nSize > h.nBytes)
        return nullptr;
    emf->data.assign(data, data + h.nBytes);
    if (!WalkEmf(emf->data, [](DWORD, const BYTE*, std::size_t) { return true; }))
        return nullptr;
    auto handle = reinterpret_cast<HENHMETAFILE>(emf.release());
    LiveHandles().insert(handle);
    return handle;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile)
{
    EnhancedMetafile* emf = Lookup<EnhancedMetafile>(metafile);
    if (!emf)
        return FALSE;
    LiveHandles().erase(metafile);
    delete emf;
    return TRUE;
}

// Copies no more than the caller's size allows, but returns the size of the full header.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header)
{
    EnhancedMetafile* emf = Lookup<EnhancedMetafile>(metafile);
    if (!emf)
        return 0;
    if (header)
        std::memcpy(header, &emf->header, std::min<std::size_t>(size, sizeof(ENHMETAHEADER)));
    return sizeof(ENHMETAHEADER);
}

// With a null buffer the result is the number of entries in the file, otherwise the number copied.
// No EOF palette, or one that does not fit its record, gives 0.
UINT GetEnhMetaFilePaletteEntries(HENHMETAFILE metafile, UINT count, PALETTEENTRY* entries)
{
    EnhancedMetafile* emf = Lookup<EnhancedMetafile>(metafile);
    if (!emf)
        return 0;
    UINT found = 0;
    WalkEmf(emf->data, [&](DWORD type, const BYTE* p, std::size_t n) {
        if (type != 14)
            return true;
        // EOF: number of entries, their offset from the record's start, the entries.
        if (n >= 8) {
            std::size_t number = U32(p), offset = U32(p + 4);
            // The offset counts from the record's start, but p begins 8 bytes into it, so offset
            // 16 means p + 8. The limit on the number keeps number * 4 from overflowing.
            if (offset >= 8 && number <= 65536 && offset - 8 <= n && number * 4 <= n - (offset - 8)) {
                found = static_cast<UINT>(number);
                if (entries)
                    std::memcpy(entries, p + offset - 8, std::min<std::size_t>(count, number) * 4);
            }
        }
        return false;
    });
    return entries ? std::min(found, count) : found;
}

// Scales the picture's frame to fill the rectangle, without keeping its proportions. A rectangle
// with swapped edges gives a negative scale and mirrors the picture.
BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect)
{
    EnhancedMetafile* emf = Lookup<EnhancedMetafile>(metafile);
    CDC* dc = CDC::FromHandle(hdc);
    if (!emf || !dc || !rect)
        return FALSE;
    const ENHMETAHEADER& h = emf->header;
    EmfState st;
    // The frame (hundredths of a millimetre) in pixels of the reference device.
    double pxPerMmX = h.szlMillimeters.cx > 0 ? double(h.szlDevice.cx) / h.szlMillimeters.cx : 96 / 25.4;
    double pxPerMmY = h.szlMillimeters.cy > 0 ? double(h.szlDevice.cy) / h.szlMillimeters.cy : 96 / 25.4;
    double fl = h.rclFrame.left * pxPerMmX / 100, ft = h.rclFrame.top * pxPerMmY / 100;
    double fr = h.rclFrame.right * pxPerMmX / 100, fb = h.rclFrame.bottom * pxPerMmY / 100;
    // An empty frame would make the scale meaningless, so the bounds stand in. Their right and
    // bottom edges are inclusive, hence the added 1.
    if (fr - fl < 1e-6 || fb - ft < 1e-6) {
        fl = h.rclBounds.left, ft = h.rclBounds.top;
        fr = h.rclBounds.right + 1.0, fb = h.rclBounds.bottom + 1.0;
    }
    st.map.fx = fl;
    st.map.fy = ft;
    st.map.sx = (double(rect->right) - rect->left) / std::max(fr - fl, 1e-6);
    st.map.sy = (double(rect->bottom) - rect->top) / std::max(fb - ft, 1e-6);
    st.map.dx = rect->left;
    st.map.dy = rect->top;
    const int saved = dc->SaveDC();
    {
        // Records name their slots directly, so the table needs the header's handle count from the
        // start.
        ObjectTable objects(std::max<std::size_t>(h.nHandles, 1));
        WalkEmf(emf->data, [&](DWORD type, const BYTE* p, std::size_t n) {
            PlayEmfRecord(dc, objects, st, type, p, n);
            return true;
        });
        // Must come before the table is destroyed, since the context may still have its objects
        // selected.
        dc->RestoreDC(saved);
    }
    return TRUE;
}
