/*
 * Implements icons and image lists on top of QImage, in the shape of the Win32 calls, with a thin
 * CImageList class over them. A handle is the address of a heap object that also serves as its key
 * in a process-wide map, so each entry point first looks the handle up and reports failure when it
 * is not there. A list keeps its pictures in one colour sheet and, with ILC_MASK, a mask sheet of
 * the same layout. Pictures enter through StorePicture, after Reserve has made room where the list
 * grows. The drawing calls cut pictures out and end in BlitMasked, which goes through temporary
 * drawing objects and a memory context.
 */
#include "platform/drawing/imagelist.h"

#include "platform/drawing/gdi_qt.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"

#include <QImage>

#include <cstring>
#include <memory>
#include <unordered_map>

using namespace vl::gdi;

namespace {

// Cell, Reserve and the width limit in ImageList_Create all depend on this number. Because it is
// fixed, a sheet's row length doesn't change when the list grows.
constexpr int kColumns = 4;
// Serves also as the black fill pixel of the colour sheet and as the bits that set the unused top
// byte of a stored colour.
constexpr QRgb kOpaque = 0xFF000000u;      // mask pixel of a visible picture pixel
constexpr QRgb kTransparent = 0xFFFFFFFFu; // mask pixel of a transparent one

// Places 0 to count - 1 hold pictures; places from count up to capacity are room whose pixels mean
// nothing until StorePicture writes them. Both sheets have the same size, so one Cell position
// fits both.
struct ImageList {
    int cx = 0, cy = 0;
    UINT flags = 0;
    int grow = 4;
    int count = 0;
    // Places asked for, not rounded up to full rows: a capacity of 5 gives two rows of cells, yet
    // a sixth picture still makes Reserve build new sheets.
    int capacity = 0;
    // Used only when a draw passes CLR_DEFAULT as its background; CLR_NONE makes such a draw
    // transparent.
    COLORREF bk = CLR_NONE;
    // The pictures are kept as images, not drawing objects, so that a list that lives
    // until the process ends never reaches into the drawing layer while it shuts down.
    QImage colour; // kColumns pictures per row
    QImage mask;   // black and white; only with ILC_MASK
    // Bitmaps handed out by ImageList_GetImageInfo: copies made when asked for.
    HBITMAP infoColour = nullptr;
    HBITMAP infoMask = nullptr;

    // The info bitmaps belong to the list, so handles obtained from ImageList_GetImageInfo stop
    // being usable once the list is destroyed.
    ~ImageList()
    {
        ::DeleteObject(infoColour);
        ::DeleteObject(infoMask);
    }
    bool Masked() const { return (flags & ILC_MASK) != 0; }
    // Top left corner of a place in the sheets. With 16 x 16 pictures, index 5 is column 1 of row
    // 1, so (16, 16).
    QPoint Cell(int index) const { return QPoint((index % kColumns) * cx, (index / kColumns) * cy); }
    QImage& ColourImage() { return colour; }
    QImage& MaskImage() { return mask; }
};

// Both images have the same size, however the icon was made. ImageList_ReplaceIcon relies on that
// when it reads the mask at colour coordinates.
struct Icon {
    QImage colour; // RGB32
    QImage mask;   // RGB32, white = transparent
};

std::unordered_map<void*, std::unique_ptr<ImageList>>& Lists()
{
    // Never destroyed: lists held by static objects are given back during exit too.
    static auto* lists = new std::unordered_map<void*, std::unique_ptr<ImageList>>;
    return *lists;
}

std::unordered_map<void*, std::unique_ptr<Icon>>& Icons()
{
    static auto* icons = new std::unordered_map<void*, std::unique_ptr<Icon>>;
    return *icons;
}

// Compares the handle with the map's keys and doesn't dereference it, so a null or unknown handle
// yields null. No entry has a null key, which is why a CImageList without a list simply gets
// failures from the calls it forwards.
ImageList* ListOf(HIMAGELIST h)
{
    auto it = Lists().find(h);
    return it == Lists().end() ? nullptr : it->second.get();
}

Icon* IconOf(HICON h)
{
    auto it = Icons().find(h);
    return it == Icons().end() ? nullptr : it->second.get();
}

// Takes ownership; the icon then lives until DestroyIcon erases its entry.
HICON RegisterIcon(std::unique_ptr<Icon> icon)
{
    // The address has to be read before the move, which leaves the pointer null.
    void* h = icon.get();
    Icons()[h] = std::move(icon);
    return static_cast<HICON>(h);
}

// The pixels of a bitmap handle as 32-bit colours (a copy), or a null image.
QImage PixelsOf(HBITMAP h)
{
    Bitmap* b = AsBitmap(h);
    if (!b || b->image.isNull())
        return QImage();
    // For a DIB section the caller may have written to the bits directly, so BeginDraw fetches
    // them first. No EndDraw follows because the bitmap itself isn't changed.
    return b->BeginDraw().convertToFormat(QImage::Format_RGB32);
}

// Makes room for `needed` pictures, growing by the list's step; copies what is there.
bool Reserve(ImageList& l, int needed)
{
    if (needed <= l.capacity)
        return true;
    // Grows by at least the step, or straight to the need if that is more. With capacity 4 and
    // step 4, a need of 5 gives 8 places in two rows, and a need of 20 gives 20 in five.
    int capacity = vl_max(needed, l.capacity + vl_max(l.grow, 1));
    const int rows = (capacity + kColumns - 1) / kColumns;
    // Multiplied as 64-bit values so that large pictures or counts can't overflow before the limit
    // is tested.
    const long long width = static_cast<long long>(kColumns) * l.cx;
    const long long height = static_cast<long long>(rows) * l.cy;
    if (width > 32767 || height > 32767)
        return false;
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    QImage colour(size, QImage::Format_RGB32);
    QImage mask = l.Masked() ? QImage(size, QImage::Format_RGB32) : QImage();
    // Failing here or above leaves the list as it was, since its members are assigned only after
    // both new sheets exist.
    if (colour.isNull() || (l.Masked() && mask.isNull()))
        return false;
    // The old pictures keep their places: rows of the same width, copied top to bottom.
    auto copyRows = [](QImage& to, const QImage& from) {
        for (int y = 0; y < from.height(); ++y)
            std::memcpy(to.scanLine(y), from.constScanLine(y), static_cast<std::size_t>(from.bytesPerLine()));
    };
    // Unused places start as black and transparent. On the first call the old sheets are null
    // images of height 0, so nothing is copied over the fill.
    colour.fill(kOpaque);
    copyRows(colour, l.colour);
    if (!mask.isNull()) {
        mask.fill(kTransparent);
        copyRows(mask, l.mask);
    }
    l.colour = colour;
    l.mask = mask;
    l.capacity = capacity;
    return true;
}

// Stores one picture: `transparent` tells for each pixel whether it is see-through.
template <typename IsTransparent>
void StorePicture(ImageList& l, int index, const QImage& src, int sx, int sy, IsTransparent isTransparent)
{
    QImage& colour = l.ColourImage();
    QImage* mask = l.Masked() ? &l.MaskImage() : nullptr;
    const QPoint cell = l.Cell(index);
    for (int y = 0; y < l.cy; ++y) {
        // The non-const scanLine first gives the sheet its own pixel data if another QImage shares
        // it, so earlier copies keep their contents.
        auto* cl = reinterpret_cast<QRgb*>(colour.scanLine(cell.y() + y)) + cell.x();
        auto* ml = mask ? reinterpret_cast<QRgb*>(mask->scanLine(cell.y() + y)) + cell.x() : nullptr;
        const bool inside = sy + y < src.height();
        const auto* sl = inside ? reinterpret_cast<const QRgb*>(src.constScanLine(sy + y)) : nullptr;
        for (int x = 0; x < l.cx; ++x) {
            const bool have = sl && sx + x < src.width();
            const QRgb c = have ? (sl[sx + x] | kOpaque) : kOpaque;
            // The order of the tests matters: the callback receives source coordinates and runs
            // only for pixels that exist in src, so callers may index an image of that size
            // without checking. Without a mask it isn't called at all.
            const bool see = mask && (!have || isTransparent(sx + x, sy + y, c));
            if (ml)
                ml[x] = see ? kTransparent : kOpaque;
            // BlitMasked ORs the colours over the target, and only black leaves the target as it
            // is under a transparent pixel.
            cl[x] = see ? kOpaque : c; // see-through pixels are kept black
        }
    }
}

// Cuts a horizontal strip into pictures and appends them, returning the index of the first or -1.
// Transparency comes from the key colour when byColour is set, otherwise from maskSrc, where any
// non-black pixel is see-through.
int AddPictures(ImageList& l, const QImage& src, const QImage* maskSrc, bool byColour, QRgb key)
{
    if (src.isNull() || l.cx <= 0)
        return -1;
    // A remainder is dropped: a strip 50 wide with cx 16 gives 3 pictures and ignores the last 2
    // columns. A strip narrower than one picture fails.
    const int n = src.width() / l.cx;
    if (n <= 0)
        return -1;
    // Room for the whole strip is made up front, so either all its pictures are added or none.
    if (!Reserve(l, l.count + n))
        return -1;
    const int first = l.count;
    for (int i = 0; i < n; ++i) {
        // x and y arrive as positions in the whole strip, so the mask strip is read at the same
        // place. Pixels the mask doesn't cover count as visible.
        StorePicture(l, first + i, src, i * l.cx, 0, [&](int x, int y, QRgb c) {
            if (byColour)
                return (c & 0x00FFFFFFu) == (key & 0x00FFFFFFu);
            if (!maskSrc || x >= maskSrc->width() || y >= maskSrc->height())
                return false;
            return (maskSrc->pixel(x, y) & 0x00FFFFFFu) != 0;
        });
    }
    // Raised only after the pictures are stored, because first + i above is based on the old
    // count.
    l.count += n;
    return first;
}

// One picture as an icon (copies).
std::unique_ptr<Icon> PictureToIcon(ImageList& l, int index)
{
    auto icon = std::make_unique<Icon>();
    const QPoint cell = l.Cell(index);
    icon->colour = l.ColourImage().copy(QRect(cell, QSize(l.cx, l.cy)));
    if (l.Masked()) {
        icon->mask = l.MaskImage().copy(QRect(cell, QSize(l.cx, l.cy)));
    } else {
        icon->mask = QImage(l.cx, l.cy, QImage::Format_RGB32);
        icon->mask.fill(kOpaque);
    }
    return icon;
}

// Integer mix per channel: 200 blended with 100 gives 150 at 50 percent and 175 at 25. The result
// is fully opaque.
QRgb Blend(QRgb c, COLORREF with, int percent)
{
    auto mix = [&](int a, int b) { return (a * (100 - percent) + b * percent) / 100; };
    return qRgb(mix(qRed(c), GetRValue(with)), mix(qGreen(c), GetGValue(with)), mix(qBlue(c), GetBValue(with)));
}

// Draws colour and mask pictures (same size) onto the context: the mask is AND-ed on,
// the colours OR-ed over it, so only visible pixels change the target.
BOOL BlitMasked(CDC& dc, int x, int y, const QImage& colour, const QImage* mask, COLORREF bk, UINT style,
                COLORREF blendWith)
{
    const int w = colour.width(), h = colour.height();
    if (w <= 0 || h <= 0)
        return FALSE;
    // May share pixels with the caller's image; the writes through scanLine below detach it, so
    // the caller's picture isn't tinted.
    QImage pic = colour.convertToFormat(QImage::Format_RGB32);
    // ILD_BLEND50 wins if both blend bits are set.
    const int percent = (style & ILD_BLEND50) ? 50 : (style & ILD_BLEND25) ? 25 : 0;
    if (percent) {
        for (int j = 0; j < h; ++j) {
            auto* line = reinterpret_cast<QRgb*>(pic.scanLine(j));
            const auto* ml = mask ? reinterpret_cast<const QRgb*>(mask->constScanLine(j)) : nullptr;
            // Only visible pixels are tinted. A tinted transparent pixel would no longer be black
            // and would show up in the OR step.
            for (int i = 0; i < w; ++i)
                if (!ml || (ml[i] & 0x00FFFFFFu) == 0)
                    line[i] = Blend(line[i], blendWith, percent);
        }
    }
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc))
        return FALSE;
    CBitmap picBmp, maskBmp;
    picBmp.Attach(CreateBitmapObject(w, h, 32));
    if (!picBmp.m_hObject)
        return FALSE;
    AsBitmap(picBmp.m_hObject)->image = pic;
    // Blitting a monochrome bitmap to a colour context maps its 0 and 1 pixels to the text and
    // background colours. Black and white keep the mask's values intact; any other pair would tint
    // the target. The caller's colours are put back at the end.
    const COLORREF oldText = dc.SetTextColor(RGB(0, 0, 0));
    const COLORREF oldBk = dc.SetBkColor(RGB(255, 255, 255));
    BOOL ok = TRUE;
    CBitmap* old = nullptr;
    if (style & ILD_MASK) {
        // The mask alone: black where the picture shows, white elsewhere.
        maskBmp.Attach(CreateBitmapObject(w, h, 1));
        if (mask)
            AsBitmap(maskBmp.m_hObject)->image = mask->convertToFormat(QImage::Format_RGB32);
        old = mem.SelectObject(&maskBmp);
        ok = dc.BitBlt(x, y, w, h, &mem, 0, 0, SRCCOPY);
    } else if (!mask || (style & ILD_IMAGE)) {
        // With no mask, or when only the image is asked for, the full rectangle is copied,
        // including the black under transparent pixels.
        old = mem.SelectObject(&picBmp);
        ok = dc.BitBlt(x, y, w, h, &mem, 0, 0, SRCCOPY);
    } else {
        // A list whose background is CLR_NONE draws transparently even with ILD_NORMAL.
        const bool transparent = (style & ILD_TRANSPARENT) || bk == CLR_NONE;
        if (!transparent) {
            // Opaque drawing: the background colour shows through the transparent pixels.
            const QRgb back = qRgb(GetRValue(bk), GetGValue(bk), GetBValue(bk));
            for (int j = 0; j < h; ++j) {
                auto* line = reinterpret_cast<QRgb*>(pic.scanLine(j));
                const auto* ml = reinterpret_cast<const QRgb*>(mask->constScanLine(j));
                for (int i = 0; i < w; ++i)
                    if (ml[i] & 0x00FFFFFFu)
                        line[i] = back;
            }
            // The bitmap shared its pixels with pic until the loop wrote to pic and detached it,
            // so the changed image must be stored again.
            AsBitmap(picBmp.m_hObject)->image = pic;
            old = mem.SelectObject(&picBmp);
            ok = dc.BitBlt(x, y, w, h, &mem, 0, 0, SRCCOPY);
        } else {
            // AND first, OR second. Over a target of 0x336699, a visible pixel (mask 0) turns it
            // to 0 and the OR then sets the picture's colour; a transparent one (mask 0xFFFFFF)
            // keeps 0x336699, and OR with black changes nothing.
            maskBmp.Attach(CreateBitmapObject(w, h, 1));
            AsBitmap(maskBmp.m_hObject)->image = mask->convertToFormat(QImage::Format_RGB32);
            old = mem.SelectObject(&maskBmp);
            ok = dc.BitBlt(x, y, w, h, &mem, 0, 0, SRCAND);
            mem.SelectObject(&picBmp);
            ok = ok && dc.BitBlt(x, y, w, h, &mem, 0, 0, SRCPAINT);
        }
    }
    // The bitmaps are declared after mem and so are destroyed before it; they have to be out of
    // the context by then.
    if (old)
        mem.SelectObject(old);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
    return ok;
}

// Reads a bitmap resource, which is a header, then a colour table or channel masks, then the bits,
// with no file header in front. Gives a null image if the resource is missing, too short or has a
// header that isn't accepted.
QImage LoadBitmapResource(UINT id)
{
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(id), RT_BITMAP);
    HGLOBAL g = res ? LoadResource(nullptr, res) : nullptr;
    const auto* data = static_cast<const BYTE*>(g ? LockResource(g) : nullptr);
    const DWORD size = res ? SizeofResource(nullptr, res) : 0;
    if (!data || size < sizeof(BITMAPINFOHEADER))
        return QImage();
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof(header));
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size || !VlDibHeaderValid(header))
        return QImage();
    const int colours = VlDibColorCount(header);
    // BI_BITFIELDS has three 4-byte channel masks here in place of a table. A 40-byte header with
    // 16 colours takes 64 table bytes, so its bits start at 104.
    const std::size_t tableBytes = header.biCompression == BI_BITFIELDS ? 12 : static_cast<std::size_t>(colours) * 4;
    const std::size_t bitsOffset = header.biSize + tableBytes;
    // A negative height marks rows stored top to bottom; only its size counts here.
    const std::size_t bitsSize = static_cast<std::size_t>(VlDibRowBytes(header.biWidth, header.biBitCount)) *
                                 static_cast<std::size_t>(std::abs(header.biHeight));
    // The first test guards the subtraction in the second, which would wrap around if the offset
    // lay past the end.
    if (bitsOffset > size || bitsSize > size - bitsOffset)
        return QImage();
    std::vector<RGBQUAD> table(static_cast<std::size_t>(colours));
    if (colours && header.biCompression != BI_BITFIELDS)
        std::memcpy(table.data(), data + header.biSize, tableBytes);
    return DibToImage(header, table.empty() ? nullptr : table.data(), data + bitsOffset);
}

} // namespace

// ---- Icons ---------------------------------------------------------------------------------

HICON CreateIconIndirect(const ICONINFO* info)
{
    if (!info)
        return nullptr;
    // The mask is required even when a colour bitmap is given.
    QImage mask = PixelsOf(info->hbmMask);
    if (mask.isNull())
        return nullptr;
    auto icon = std::make_unique<Icon>();
    if (info->hbmColor) {
        icon->colour = PixelsOf(info->hbmColor);
        if (icon->colour.isNull())
            return nullptr;
        // Cut or extended to the colour's size. Where the mask is smaller, copy fills with black,
        // so those pixels are visible.
        icon->mask = mask.copy(0, 0, icon->colour.width(), icon->colour.height());
    } else {
        // A monochrome icon: the upper half of the mask is the AND mask, the lower the picture.
        const int h = mask.height() / 2;
        // A 32 x 64 mask gives a 32 x 32 icon: rows 0 to 31 are the mask, rows 32 to 63 the
        // picture.
        icon->mask = mask.copy(0, 0, mask.width(), h);
        icon->colour = mask.copy(0, h, mask.width(), h);
    }
    return RegisterIcon(std::move(icon));
}

// Creates two new bitmaps that the caller must delete. They are separate copies, so drawing on
// them doesn't alter the icon.
BOOL GetIconInfo(HICON h, ICONINFO* info)
{
    Icon* icon = IconOf(h);
    if (!icon || !info)
        return FALSE;
    HBITMAP colour = CreateBitmapObject(icon->colour.width(), icon->colour.height(), 32);
    HBITMAP mask = CreateBitmapObject(icon->mask.width(), icon->mask.height(), 1);
    if (!colour || !mask) {
        ::DeleteObject(colour);
        ::DeleteObject(mask);
        return FALSE;
    }
    AsBitmap(colour)->image = icon->colour.copy();
    AsBitmap(mask)->image = icon->mask.copy();
    info->fIcon = TRUE;
    // Icons store no hot spot, so the centre is reported: (16, 16) for a 32 x 32 icon.
    info->xHotspot = static_cast<DWORD>(icon->colour.width() / 2);
    info->yHotspot = static_cast<DWORD>(icon->colour.height() / 2);
    info->hbmColor = colour;
    info->hbmMask = mask;
    return TRUE;
}

BOOL DestroyIcon(HICON h) { return Icons().erase(h) ? TRUE : FALSE; }

HICON CopyIcon(HICON h)
{
    Icon* icon = IconOf(h);
    if (!icon)
        return nullptr;
    // The two icons may share pixel data inside QImage, yet each can be changed or destroyed
    // without affecting the other.
    return RegisterIcon(std::make_unique<Icon>(*icon));
}

SIZE VlGetIconSize(HICON h)
{
    Icon* icon = IconOf(h);
    return icon ? SIZE{icon->colour.width(), icon->colour.height()} : SIZE{0, 0};
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON h, int cx, int cy, UINT, HBRUSH background, UINT flags)
{
    Icon* icon = IconOf(h);
    CDC* dc = CDC::FromHandle(hdc);
    if (!icon || !dc)
        return FALSE;
    // Neither bit given means both, so a plain 0 draws mask and image.
    if ((flags & DI_NORMAL) == 0)
        flags |= DI_NORMAL;
    int w = cx > 0 ? cx : icon->colour.width();
    int hgt = cy > 0 ? cy : icon->colour.height();
    QImage colour = icon->colour, mask = icon->mask;
    if (w != colour.width() || hgt != colour.height()) {
        // FastTransformation picks existing pixels instead of averaging them, so the mask stays
        // pure black and white. Colour and mask are scaled alike to stay aligned.
        colour = colour.scaled(w, hgt, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        mask = mask.scaled(w, hgt, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (background) {
        // Composed on the brush's colour first, then copied whole.
        LOGBRUSH lb{};
        if (!::GetObject(background, sizeof(lb), &lb))
            return FALSE;
        if ((flags & DI_NORMAL) == DI_MASK)
            return BlitMasked(*dc, x, y, colour, &mask, CLR_NONE, ILD_MASK, 0);
        if ((flags & DI_NORMAL) == DI_IMAGE)
            return BlitMasked(*dc, x, y, colour, nullptr, CLR_NONE, ILD_IMAGE, 0);
        // Clearing the top byte keeps the colour from equalling CLR_NONE, which would switch
        // BlitMasked to transparent drawing.
        return BlitMasked(*dc, x, y, colour, &mask, lb.lbColor & 0x00FFFFFF, ILD_NORMAL, 0);
    }
    if ((flags & DI_NORMAL) == DI_MASK)
        return BlitMasked(*dc, x, y, colour, &mask, CLR_NONE, ILD_MASK, 0);
    if ((flags & DI_NORMAL) == DI_IMAGE)
        return BlitMasked(*dc, x, y, colour, nullptr, CLR_NONE, ILD_IMAGE, 0);
    return BlitMasked(*dc, x, y, colour, &mask, CLR_NONE, ILD_TRANSPARENT, 0);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

// ---- Image lists ---------------------------------------------------------------------------

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // The width limit keeps a full row of pictures within the 32767 pixels Reserve accepts: cx may
    // be at most 8191, as 4 * 8191 is 32764.
    if (cx <= 0 || cy <= 0 || cx > 32767 / kColumns || cy > 32767 || initial < 0)
        return nullptr;
    auto list = std::make_unique<ImageList>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->grow = grow > 0 ? grow : 4;
    // At least one place is reserved, so a registered list has real sheets even while it is empty.
    if (!Reserve(*list, vl_max(initial, 1)))
        return nullptr;
    void* h = list.get();
    Lists()[h] = std::move(list);
    return static_cast<HIMAGELIST>(h);
}

BOOL ImageList_Destroy(HIMAGELIST h) { return Lists().erase(h) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST h)
{
    ImageList* l = ListOf(h);
    return l ? l->count : 0;
}

// Shrinking only lowers the count; the dropped pictures' pixels stay in the sheets until their
// places are stored to again.
BOOL ImageList_SetImageCount(HIMAGELIST h, UINT count)
{
    ImageList* l = ListOf(h);
    if (!l || count > 32767 || !Reserve(*l, static_cast<int>(count)))
        return FALSE;
    // New places start empty: transparent in a list with masks, black in one without.
    for (int i = l->count; i < static_cast<int>(count); ++i)
        StorePicture(*l, i, QImage(), 0, 0, [](int, int, QRgb) { return false; });
    l->count = static_cast<int>(count);
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy)
{
    ImageList* l = ListOf(h);
    if (!l)
        return FALSE;
    if (cx)
        *cx = l->cx;
    if (cy)
        *cy = l->cy;
    return TRUE;
}

int ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP mask)
{
    ImageList* l = ListOf(h);
    if (!l)
        return -1;
    QImage maskPixels = mask ? PixelsOf(mask) : QImage();
    // A mask handle without pixels is treated like no mask, so the pictures become fully visible.
    // An unusable image gives -1.
    return AddPictures(*l, PixelsOf(image), maskPixels.isNull() ? nullptr : &maskPixels, false, 0);
}

int ImageList_AddMasked(HIMAGELIST h, HBITMAP image, COLORREF maskColor)
{
    ImageList* l = ListOf(h);
    if (!l)
        return -1;
    const QRgb key = qRgb(GetRValue(maskColor), GetGValue(maskColor), GetBValue(maskColor));
    // The key colour matters only in a masked list; otherwise its pixels are stored like the
    // others.
    return AddPictures(*l, PixelsOf(image), nullptr, l->Masked(), key);
}

// Overwrites a picture with the icon, or appends it when index is -1, and returns the index used.
// The pixels are copied, so the icon may be destroyed afterwards.
int ImageList_ReplaceIcon(HIMAGELIST h, int index, HICON hicon)
{
    ImageList* l = ListOf(h);
    Icon* icon = IconOf(hicon);
    if (!l || !icon || index < -1 || index >= l->count)
        return -1;
    QImage colour = icon->colour, mask = icon->mask;
    // Scaled by picking pixels, which keeps the mask black and white, and to the same size for
    // both, so that mask.pixel stays in range below.
    if (colour.width() != l->cx || colour.height() != l->cy) {
        colour = colour.scaled(l->cx, l->cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        mask = mask.scaled(l->cx, l->cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (index == -1) {
        if (!Reserve(*l, l->count + 1))
            return -1;
        // The count goes up only once Reserve has succeeded.
        index = l->count++;
    }
    StorePicture(*l, index, colour, 0, 0,
                 [&](int x, int y, QRgb) { return (mask.pixel(x, y) & 0x00FFFFFFu) != 0; });
    return index;
}

// Takes a single picture from the top left corner of the bitmap; further pictures in a strip are
// ignored. Pixels outside the given mask are visible.
BOOL ImageList_Replace(HIMAGELIST h, int index, HBITMAP image, HBITMAP mask)
{
    ImageList* l = ListOf(h);
    if (!l || index < 0 || index >= l->count)
        return FALSE;
    QImage src = PixelsOf(image);
    if (src.isNull())
        return FALSE;
    QImage maskPixels = mask ? PixelsOf(mask) : QImage();
    StorePicture(*l, index, src, 0, 0, [&](int x, int y, QRgb) {
        return !maskPixels.isNull() && x < maskPixels.width() && y < maskPixels.height() &&
               (maskPixels.pixel(x, y) & 0x00FFFFFFu) != 0;
    });
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST h, int index)
{
    ImageList* l = ListOf(h);
    if (!l || index < -1 || index >= l->count)
        return FALSE;
    // -1 empties the list but keeps its sheets and capacity for later pictures.
    if (index == -1) {
        l->count = 0;
        return TRUE;
    }
    // Later pictures move down one place.
    for (int i = index; i + 1 < l->count; ++i) {
        // Cells are moved one by one because neighbours may lie in different rows: index 4 sits at
        // column 0 of row 1 and moves to column 3 of row 0.
        const QPoint to = l->Cell(i), from = l->Cell(i + 1);
        for (QImage* img : {&l->ColourImage(), l->Masked() ? &l->MaskImage() : nullptr}) {
            if (!img)
                continue;
            const QImage piece = img->copy(QRect(from, QSize(l->cx, l->cy)));
            for (int y = 0; y < l->cy; ++y)
                std::memcpy(reinterpret_cast<QRgb*>(img->scanLine(to.y() + y)) + to.x(), piece.constScanLine(y),
                            static_cast<std::size_t>(l->cx) * sizeof(QRgb));
        }
    }
    // The last place keeps its old pixels, now outside the count.
    --l->count;
    return TRUE;
}

// Returns the previous colour. CLR_NONE may mean either that there was no background or that the
// handle is unknown.
COLORREF ImageList_SetBkColor(HIMAGELIST h, COLORREF color)
{
    ImageList* l = ListOf(h);
    if (!l)
        return CLR_NONE;
    const COLORREF old = l->bk;
    l->bk = color;
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST h)
{
    ImageList* l = ListOf(h);
    return l ? l->bk : CLR_NONE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST h, int index, IMAGEINFO* info)
{
    ImageList* l = ListOf(h);
    if (!l || !info || index < 0 || index >= l->count)
        return FALSE;
    // Copies of the list's pictures as they are now, kept by the list until it goes.
    auto snapshot = [](HBITMAP& slot, const QImage& image, int bits) {
        if (image.isNull())
            return;
        // An existing bitmap is reused, so the handle stays the same between calls while its image
        // is replaced, even by a larger one after the list has grown.
        if (!AsBitmap(slot)) {
            ::DeleteObject(slot);
            slot = CreateBitmapObject(image.width(), image.height(), bits);
        }
        if (Bitmap* b = AsBitmap(slot))
            b->image = image.copy();
    };
    snapshot(l->infoColour, l->colour, 32);
    if (l->Masked())
        snapshot(l->infoMask, l->mask, 1);
    // The bitmaps show the whole sheet and rcImage tells where the picture is: (16, 16, 32, 32)
    // for index 5 at 16 x 16.
    const QPoint cell = l->Cell(index);
    info->hbmImage = l->infoColour;
    info->hbmMask = l->Masked() ? l->infoMask : nullptr;
    info->Unused1 = info->Unused2 = 0;
    info->rcImage = RECT{cell.x(), cell.y(), cell.x() + l->cx, cell.y() + l->cy};
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST h, int index, UINT)
{
    ImageList* l = ListOf(h);
    if (!l || index < 0 || index >= l->count)
        return nullptr;
    return RegisterIcon(PictureToIcon(*l, index));
}

BOOL ImageList_DrawIndirect(const IMAGELISTDRAWPARAMS* p)
{
    if (!p)
        return FALSE;
    ImageList* l = ListOf(p->himl);
    CDC* dc = CDC::FromHandle(p->hdcDst);
    if (!l || !dc || p->i < 0 || p->i >= l->count)
        return FALSE;
    const int sx = vl_max(p->xBitmap, 0), sy = vl_max(p->yBitmap, 0);
    // The part drawn is clipped to the picture: with cx 0 and xBitmap 4 in a 16 wide list, 12
    // columns are drawn. An offset at or past the edge leaves nothing and fails. The part's own
    // corner lands on (x, y), not shifted by the offset.
    const int w = vl_min(p->cx > 0 ? p->cx : l->cx, l->cx - sx);
    const int h = vl_min(p->cy > 0 ? p->cy : l->cy, l->cy - sy);
    if (w <= 0 || h <= 0)
        return FALSE;
    const QPoint cell = l->Cell(p->i);
    const QRect part(cell.x() + sx, cell.y() + sy, w, h);
    const QImage colour = l->ColourImage().copy(part);
    const QImage mask = l->Masked() ? l->MaskImage().copy(part) : QImage();
    // CLR_DEFAULT takes the list's colour, while CLR_NONE passes through and means transparent.
    const COLORREF bk = p->rgbBk == CLR_DEFAULT ? l->bk : p->rgbBk;
    // Only the blend styles use this colour.
    const COLORREF fg = (p->rgbFg == CLR_DEFAULT || p->rgbFg == CLR_NONE) ? GetSysColor(COLOR_HIGHLIGHT) : p->rgbFg;
    return BlitMasked(*dc, p->x, p->y, colour, mask.isNull() ? nullptr : &mask, bk, p->fStyle, fg);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int cx, int cy, COLORREF bk, COLORREF fg,
                      UINT style)
{
    IMAGELISTDRAWPARAMS p{};
    p.cbSize = sizeof(p);
    p.himl = list;
    p.i = index;
    p.hdcDst = dc;
    p.x = x;
    p.y = y;
    p.cx = cx;
    p.cy = cy;
    p.rgbBk = bk;
    p.rgbFg = fg;
    p.fStyle = style;
    p.dwRop = SRCCOPY;
    return ImageList_DrawIndirect(&p);
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    // Zero sizes mean the whole picture, and the default colours are resolved in
    // ImageList_DrawIndirect.
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

// Goes through a temporary icon, so the picture is scaled if the lists differ in size, and source
// and destination may be the same list. The destination place must exist already; nothing is
// appended.
BOOL ImageList_Copy(HIMAGELIST dest, int destIndex, HIMAGELIST src, int srcIndex, UINT)
{
    ImageList* d = ListOf(dest);
    ImageList* s = ListOf(src);
    if (!d || !s || srcIndex < 0 || srcIndex >= s->count || destIndex < 0 || destIndex >= d->count)
        return FALSE;
    std::unique_ptr<Icon> icon = PictureToIcon(*s, srcIndex);
    HICON h = RegisterIcon(std::move(icon));
    const int r = ImageList_ReplaceIcon(dest, destIndex, h);
    // The map owns the temporary icon, so it must be destroyed here whether or not the replacement
    // worked.
    DestroyIcon(h);
    return r >= 0;
}

// ---- CImageList ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // The old list goes first, so a failed creation leaves the object without one.
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

// Makes a list from a strip resource: the bitmap's height becomes the picture height and its width
// decides how many there are. CLR_NONE gives a list without masks. If the resource can't be loaded
// the present list is kept; a failure after that leaves the object with no list.
BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF maskColor)
{
    QImage pixels = LoadBitmapResource(bitmapId);
    if (pixels.isNull() || !Create(cx, pixels.height(), maskColor == CLR_NONE ? 0 : ILC_MASK, 0, grow))
        return FALSE;
    CBitmap bmp;
    bmp.Attach(CreateBitmapObject(pixels.width(), pixels.height(), 32));
    if (!bmp.m_hObject) {
        DeleteImageList();
        return FALSE;
    }
    AsBitmap(bmp.m_hObject)->image = pixels.convertToFormat(QImage::Format_RGB32);
    // The cast selects the overload that takes a mask bitmap rather than a colour.
    if ((maskColor == CLR_NONE ? Add(&bmp, static_cast<CBitmap*>(nullptr)) : Add(&bmp, maskColor)) < 0) {
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

// Takes over the list, which DeleteImageList or the destructor will then destroy. Refused while
// another list is held, so that one isn't lost.
BOOL CImageList::Attach(HIMAGELIST list)
{
    if (m_hImageList || !list)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

// The caller becomes responsible for destroying the returned list.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    ImageList_Destroy(Detach());
    return TRUE;
}

CImageList* CImageList::FromHandle(HIMAGELIST list)
{
    // Wrappers of lists the caller does not own live as long as the process and never
    // destroy the list.
    static auto* wrappers = new std::unordered_map<void*, std::unique_ptr<CImageList>>;
    if (!list)
        return nullptr;
    auto& slot = (*wrappers)[list];
    if (!slot)
        slot = std::make_unique<CImageList>();
    // Set on each call, since a Detach on the shared wrapper would have cleared it.
    slot->m_hImageList = list;
    return slot.get();
}

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(image->m_hObject) : nullptr,
                         mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF maskColor)
{
    return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(image->m_hObject) : nullptr, maskColor);
}

BOOL CImageList::Replace(int index, CBitmap* image, CBitmap* mask)
{
    return ImageList_Replace(m_hImageList, index, image ? static_cast<HBITMAP>(image->m_hObject) : nullptr,
                             mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT pt, UINT style)
{
    return dc ? ImageList_Draw(m_hImageList, index, dc->m_hDC, pt.x, pt.y, style) : FALSE;
}

BOOL CImageList::DrawEx(CDC* dc, int index, POINT pt, SIZE size, COLORREF bk, COLORREF fg, UINT style)
{
    return dc ? ImageList_DrawEx(m_hImageList, index, dc->m_hDC, pt.x, pt.y, size.cx, size.cy, bk, fg, style)
              : FALSE;
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* params)
{
    if (!params)
        return FALSE;
    // Overwrites the list handle in the caller's structure.
    params->himl = m_hImageList;
    return ImageList_DrawIndirect(params);
}

BOOL CImageList::DrawIndirect(CDC* dc, int index, POINT pt, SIZE size, POINT origin, UINT style, DWORD rop,
                              COLORREF bk, COLORREF fg)
{
    if (!dc)
        return FALSE;
    IMAGELISTDRAWPARAMS p{};
    p.cbSize = sizeof(p);
    p.himl = m_hImageList;
    p.i = index;
    p.hdcDst = dc->m_hDC;
    p.x = pt.x;
    p.y = pt.y;
    p.cx = size.cx;
    p.cy = size.cy;
    p.xBitmap = origin.x;
    p.yBitmap = origin.y;
    p.rgbBk = bk;
    p.rgbFg = fg;
    p.fStyle = style;
    p.dwRop = rop;
    return ImageList_DrawIndirect(&p);
}

BOOL CImageList::Copy(int destIndex, CImageList* src, int srcIndex, UINT flags)
{
    return src ? ImageList_Copy(m_hImageList, destIndex, src->m_hImageList, srcIndex, flags) : FALSE;
}

QImage vl::gdi::IconImage(HICON h)
{
    Icon* icon = IconOf(h);
    if (!icon || icon->colour.isNull())
        return QImage();
    // The conversion makes each pixel fully opaque, so only those marked in the mask need
    // changing. The mask is black and white, so testing one channel is enough.
    QImage out = icon->colour.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height() && y < icon->mask.height(); ++y)
        for (int x = 0; x < out.width() && x < icon->mask.width(); ++x)
            if (qRed(icon->mask.pixel(x, y)) != 0) // white in the mask: see-through
                out.setPixel(x, y, qRgba(0, 0, 0, 0));
    return out;
}
