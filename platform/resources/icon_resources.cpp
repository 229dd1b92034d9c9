/*
 * Turns an icon resource, or one of the desktop theme's message pictures, into an HICON of the
 * requested size. LoadIcon goes through LoadImage, which tries SystemIcon first for a null
 * instance and otherwise reads the group, picks an entry, fetches that entry's own RT_ICON
 * resource, decodes it and scales it. Both routes end in IconFromImage, which splits the picture
 * into a colour and a mask bitmap. Theme icons stay in a map inside SystemIcon and are handed out
 * again, while resource icons are built anew on each call.
 */
#include "platform/resources/icon_resources.h"

#include "platform/drawing/gdi.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/drawing/imagelist.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"

#include "platform/windows/app.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Resource numbers are little-endian, and reading them byte by byte works at any alignment: the
// bytes 20 01 (hex) give 0x0120.
WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
DWORD Dword(const BYTE* p)
{
    // Each byte is widened to DWORD before its shift, because a byte promoted to int could be
    // shifted into the sign bit.
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

// One picture of an icon group.
struct GroupEntry {
    int width;
    int height;
    BYTE colours;
    WORD planes;
    WORD bits;
    DWORD size;
    // Ordinal of the RT_ICON resource that holds the picture's bytes; the group itself only lists
    // it.
    WORD id;
};

bool ReadGroup(const BYTE* data, DWORD size, std::vector<GroupEntry>& entries)
{
    // Null data, as ResourceBytes gives for a missing group, is refused here, so LoadImage needs
    // no check of its own.
    if (!data || size < 6 || Word(data) != 0 || Word(data + 2) != 1)
        return false;
    const WORD count = Word(data + 4);
    // Six header bytes and fourteen per entry must fit, so two pictures need 34 bytes and the loop
    // can read unchecked. Refusing an empty group also matters to BestEntry, which starts from the
    // front entry.
    if (count == 0 || 6u + 14u * count > size)
        return false;
    for (WORD i = 0; i < count; ++i) {
        const BYTE* e = data + 6 + 14 * i;
        // A width or height of 0 stands for 256.
        entries.push_back({e[0] ? e[0] : 256, e[1] ? e[1] : 256, e[2], Word(e + 4), Word(e + 6), Dword(e + 8),
                           Word(e + 12)});
    }
    return true;
}

// The picture of the asked size with the most colours; without one, the smallest larger
// picture (scaling down looks better than up); else the largest.
const GroupEntry& BestEntry(const std::vector<GroupEntry>& entries, int cx, int cy)
{
    // Asked for 32 x 32 among squares of 16, 48 and 64, no entry is exact, 48 and 64 beat 16 as
    // larger, and 48 beats 64 by its smaller area. Only entries still equal after that are ranked
    // by bits.
    auto better = [cx, cy](const GroupEntry& a, const GroupEntry& b) {
        const bool exactA = a.width == cx && a.height == cy, exactB = b.width == cx && b.height == cy;
        if (exactA != exactB)
            return exactA;
        if (!exactA) {
            const bool largerA = a.width >= cx && a.height >= cy, largerB = b.width >= cx && b.height >= cy;
            if (largerA != largerB)
                return largerA;
            const long areaA = static_cast<long>(a.width) * a.height, areaB = static_cast<long>(b.width) * b.height;
            if (areaA != areaB)
                return largerA ? areaA < areaB : areaA > areaB;
        }
        return a.bits > b.bits;
    };
    // The result refers into the vector, and on a full tie the earlier entry stays.
    const GroupEntry* best = &entries.front();
    for (const GroupEntry& e : entries)
        if (better(e, *best))
            best = &e;
    return *best;
}

// A picture is either a PNG file or the body of an .ico image (header, colours, picture
// and mask); the latter is given the file header of a one-picture .ico to decode it.
QImage DecodePicture(const GroupEntry& entry, const BYTE* data, DWORD size)
{
    static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0)
        return QImage::fromData(data, static_cast<int>(size), "PNG");
    // Anything shorter than the 40-byte bitmap header cannot be a picture; the null image makes
    // LoadImage give up.
    if (size < 40)
        return QImage();
    QByteArray file;
    auto put16 = [&file](unsigned v) {
        file.append(static_cast<char>(v & 0xFF));
        file.append(static_cast<char>((v >> 8) & 0xFF));
    };
    auto put32 = [&put16](unsigned long v) {
        put16(static_cast<unsigned>(v & 0xFFFF));
        put16(static_cast<unsigned>((v >> 16) & 0xFFFF));
    };
    // File header: a reserved zero, type 1 for an icon, and a count of one picture.
    put16(0);
    put16(1);
    put16(1);
    // The directory keeps each side in one byte, so 256 goes back to 0, the reverse of what
    // ReadGroup did.
    file.append(static_cast<char>(entry.width >= 256 ? 0 : entry.width));
    file.append(static_cast<char>(entry.height >= 256 ? 0 : entry.height));
    file.append(static_cast<char>(entry.colours));
    file.append('\0');
    put16(entry.planes);
    put16(entry.bits);
    put32(size);
    // The picture starts after the 6-byte header and one 16-byte directory entry. A file entry
    // ends in this 32-bit offset where a group entry has a 16-bit id, so the group's bytes cannot
    // simply be copied.
    put32(22);
    file.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    return QImage::fromData(file, "ICO");
}

HICON IconFromImage(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QImage colour(argb.size(), QImage::Format_RGB32);
    QImage mask(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* c = reinterpret_cast<QRgb*>(colour.scanLine(y));
        QRgb* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // The mask knows only shown or hidden, so soft edges turn hard: alpha 128 shows, 127
            // does not.
            const bool shows = qAlpha(in[x]) >= 128;
            // A hidden pixel is black in the colour picture and white in the mask, the usual
            // pairing that leaves the background as it is.
            c[x] = shows ? (in[x] | 0xFF000000u) : 0xFF000000u;
            m[x] = shows ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    HBITMAP hColour = vl::gdi::CreateBitmapObject(colour.width(), colour.height(), 32);
    HBITMAP hMask = vl::gdi::CreateBitmapObject(mask.width(), mask.height(), 1);
    HICON icon = nullptr;
    if (hColour && hMask) {
        vl::gdi::AsBitmap(hColour)->image = colour;
        vl::gdi::AsBitmap(hMask)->image = mask;
        ICONINFO info{TRUE, 0, 0, hMask, hColour};
        icon = CreateIconIndirect(&info);
    }
    ::DeleteObject(hColour);
    ::DeleteObject(hMask);
    return icon;
}

// Writes size only when the resource is found, so callers set it to 0 first.
const BYTE* ResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type, DWORD& size)
{
    HRSRC found = FindResource(instance, name, type);
    if (!found)
        return nullptr;
    size = SizeofResource(instance, found);
    return static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
}

} // namespace

namespace {

// The message icons of the desktop's theme, through the engine's style (which has pictures
// of its own where the theme has none). Made once per size and shared, as system icons are.
HICON SystemIcon(LPCSTR name, int cx, int cy)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    QStyle::StandardPixmap which;
    const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    switch (id) {
    case 32513: which = QStyle::SP_MessageBoxCritical; break;
    case 32514: which = QStyle::SP_MessageBoxQuestion; break;
    case 32515: which = QStyle::SP_MessageBoxWarning; break;
    case 32516: which = QStyle::SP_MessageBoxInformation; break;
    default: return nullptr;
    }
    // The key includes the size, so each size has its own icon. The handles stay in the map, and
    // destroying one would leave a dead handle for later callers.
    static std::map<std::tuple<UINT, int, int>, HICON> shared;
    const auto key = std::make_tuple(id, cx, cy);
    if (auto found = shared.find(key); found != shared.end())
        return found->second;
    VlEnsureGuiEngine();
    QStyle* style = QApplication::style();
    if (!style)
        return nullptr;
    QImage picture = style->standardIcon(which).pixmap(QSize(cx, cy), 1.0).toImage();
    if (picture.isNull())
        return nullptr;
    // Proportions are kept here: a square picture asked for at 48 x 32 comes out 32 x 32.
    if (picture.width() != cx || picture.height() != cy)
        picture = picture.scaled(cx, cy, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    HICON icon = IconFromImage(picture);
    // A failure is not remembered, so the next call tries again.
    if (icon)
        shared[key] = icon;
    return icon;
}

} // namespace

HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT)
{
    if (type != IMAGE_ICON || cx < 0 || cy < 0)
        return nullptr;
    // Each side gets its default separately, and before SystemIcon runs, so that its map is keyed
    // by real sizes.
    if (cx == 0)
        cx = GetSystemMetrics(SM_CXICON);
    if (cy == 0)
        cy = GetSystemMetrics(SM_CYICON);
    // A null instance with any other name falls through to the program's own resources.
    if (!instance)
        if (HICON icon = SystemIcon(name, cx, cy))
            return icon;
    DWORD groupSize = 0;
    const BYTE* group = ResourceBytes(instance, name, RT_GROUP_ICON, groupSize);
    std::vector<GroupEntry> entries;
    if (!ReadGroup(group, groupSize, entries))
        return nullptr;
    const GroupEntry& entry = BestEntry(entries, cx, cy);
    DWORD size = 0;
    const BYTE* data = ResourceBytes(instance, MAKEINTRESOURCE(entry.id), RT_ICON, size);
    if (!data || size == 0)
        return nullptr;
    QImage picture = DecodePicture(entry, data, size);
    if (picture.isNull())
        return nullptr;
    // Unlike a theme icon, a resource picture is stretched to exactly cx by cy.
    if (picture.width() != cx || picture.height() != cy)
        picture = picture.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return IconFromImage(picture);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    return static_cast<HICON>(LoadImage(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}
