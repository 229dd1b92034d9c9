/*
 * Keeps the cursor state in file-level variables and drives Qt's cursors from it. LoadCursor hands
 * out handles that are plain numbers: table index plus one for the standard shapes, and numbers
 * from kResourceBase on for cursors decoded from resources. SetCursor turns such a number back
 * into a Qt cursor for the widget under the mouse. The wait cursor and ShowCursor work on Qt's
 * application-wide override stack instead, and count calls so that nested ones do not push again.
 * The clip rectangle is also stored here and is applied to a point by VlApplyCursorClip.
 */
#include "platform/windows/cursor.h"

#include "platform/windows/app.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/resources/resources.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/wnd.h"
#include "platform/windows/wnd_qt.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Shared by CWaitCursor and the CCmdTarget wait functions, so the two may nest in each other. Only
// the steps 0 to 1 and 1 to 0 push or pop the override cursor.
int g_waitDepth = 0;
HCURSOR g_current = nullptr;
// Zero or more means the pointer shows; the step down to -1 hides it.
int g_showCount = 0;

struct StandardCursor {
    WORD id;
    Qt::CursorShape shape;
};
const StandardCursor kStandard[] = {
    {32512, Qt::ArrowCursor},  {32513, Qt::IBeamCursor},    {32514, Qt::WaitCursor},     {32515, Qt::CrossCursor},
    {32516, Qt::UpArrowCursor}, {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},
    {32645, Qt::SizeVerCursor}, {32646, Qt::SizeAllCursor},  {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},   {32651, Qt::WhatsThisCursor},
};

// Handles of standard cursors are their table index + 1.
HCURSOR HandleOf(size_t index) { return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(index + 1)); }

// Cursors from the program's resources: handles from kResourceBase on, kept for the run.
constexpr std::uintptr_t kResourceBase = 0x1000;
// A handle is an index into this list, so entries must not be removed or reordered: that would
// make handles already given out point at another cursor.
std::vector<std::unique_ptr<QCursor>>& ResourceCursors()
{
    static std::vector<std::unique_ptr<QCursor>> cursors;
    return cursors;
}
// Keyed by resource number with an empty string, or by 0 with the resource name. Only successful
// loads are entered, so a failed one is tried again on the next call.
std::map<std::pair<std::uintptr_t, std::string>, HCURSOR>& LoadedCursors()
{
    static std::map<std::pair<std::uintptr_t, std::string>, HCURSOR> loaded;
    return loaded;
}

const QCursor* ResourceCursorOf(HCURSOR h)
{
    const auto i = reinterpret_cast<std::uintptr_t>(h);
    // The lower bound is tested first because the subtraction is unsigned and would wrap for small
    // handles.
    if (i < kResourceBase || i - kResourceBase >= ResourceCursors().size())
        return nullptr;
    return ResourceCursors()[i - kResourceBase].get();
}

const BYTE* ResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type, DWORD& size)
{
    size = 0;
    HRSRC res = FindResource(module, name, type);
    if (!res)
        return nullptr;
    HGLOBAL g = LoadResource(module, res);
    size = SizeofResource(module, res);
    return static_cast<const BYTE*>(g ? LockResource(g) : nullptr);
}

// Reads a little-endian word byte by byte, so the address needs no alignment: bytes 01 02 give
// 0x0201.
WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// The cursor group names its images; the first image is taken. Every length is checked
// against the resource's size: a damaged cursor loads as none.
HCURSOR LoadResourceCursor(HINSTANCE module, LPCSTR name)
{
    DWORD groupSize = 0;
    const BYTE* group = ResourceBytes(module, name, RT_GROUP_CURSOR, groupSize);
    // A group is a 6-byte header (reserved, type, count) followed by 14-byte entries; type 2 marks
    // cursors. At least one whole entry must be there.
    if (!group || groupSize < 6 + 14 || Word(group + 2) != 2 || Word(group + 4) == 0)
        return nullptr;
    // The image's resource id is the last word of the first entry, at offset 6 + 12 = 18.
    const WORD imageId = Word(group + 6 + 12);
    DWORD size = 0;
    const BYTE* image = ResourceBytes(module, MAKEINTRESOURCE(imageId), RT_CURSOR, size);
    if (!image || size < 4 + sizeof(BITMAPINFOHEADER))
        return nullptr;
    // A cursor image starts with its hot spot, two words, ahead of the bitmap header; hence the
    // offset of 4 in the reads below.
    const int hotX = Word(image), hotY = Word(image + 2);
    BITMAPINFOHEADER header;
    std::memcpy(&header, image + 4, sizeof(header));
    // The stored height counts the colour rows and the mask rows together, so it must be even and
    // may be twice the width limit: a 32 by 32 cursor says 64.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biHeight <= 0 || header.biHeight % 2 != 0 ||
        header.biWidth <= 0 || header.biWidth > 256 || header.biHeight > 512 || header.biCompression != 0)
        return nullptr;
    const int width = header.biWidth, height = header.biHeight / 2;
    // From here on the header describes the colour part alone, as the DIB helpers expect.
    header.biHeight = height;
    header.biSizeImage = 0;
    if (!VlDibHeaderValid(header))
        return nullptr;
    const int colours = VlDibColorCount(header);
    const std::size_t colourBytes = static_cast<std::size_t>(colours) * sizeof(RGBQUAD);
    const std::size_t xorBytes = static_cast<std::size_t>(VlDibRowBytes(width, header.biBitCount)) * height;
    const std::size_t andRow = static_cast<std::size_t>(VlDibRowBytes(width, 1));
    const std::size_t start = 4 + header.biSize;
    // For a 32 by 32 cursor of 1 bit with a 40-byte header: start 44, colour table 8, colour rows
    // 128 and mask rows 128, so 308 bytes are needed.
    if (start + colourBytes + xorBytes + andRow * height > size)
        return nullptr;
    std::vector<RGBQUAD> table(static_cast<std::size_t>(colours));
    if (colours)
        std::memcpy(table.data(), image + start, colourBytes);
    const BYTE* xorBits = image + start + colourBytes;
    const BYTE* andBits = xorBits + xorBytes;
    QImage picture = vl::gdi::DibToImage(header, colours ? table.data() : nullptr, xorBits)
                         .convertToFormat(QImage::Format_ARGB32);
    const bool hasAlpha = header.biBitCount == 32;
    for (int y = 0; y < height; ++y) {
        // Mask rows are stored bottom-up while the image counts y from the top, so y = 0 reads the
        // last row.
        const BYTE* maskRow = andBits + andRow * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of byte 1.
            const bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            // A 32-bit image carries its own alpha, so the mask is left aside for it.
            if (transparent && !hasAlpha)
                picture.setPixel(x, y, 0);
        }
    }
    ResourceCursors().push_back(std::make_unique<QCursor>(QPixmap::fromImage(picture), hotX, hotY));
    return reinterpret_cast<HCURSOR>(kResourceBase + ResourceCursors().size() - 1);
}

bool ShapeOf(HCURSOR h, Qt::CursorShape& shape)
{
    const auto i = reinterpret_cast<std::uintptr_t>(h);
    // Zero is the null handle, which is why table handles start at 1.
    if (i == 0 || i > sizeof(kStandard) / sizeof(kStandard[0]))
        return false;
    shape = kStandard[i - 1].shape;
    return true;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    if (!lpCursorName)
        return nullptr;
    if (hInstance) {
        // Building the cursor needs a QPixmap, which Qt allows only once the GUI application
        // exists.
        VlEnsureGuiEngine();
        const auto key = std::make_pair(IS_INTRESOURCE(lpCursorName) ? reinterpret_cast<std::uintptr_t>(lpCursorName) : 0,
                                        IS_INTRESOURCE(lpCursorName) ? std::string() : std::string(lpCursorName));
        auto it = LoadedCursors().find(key);
        if (it != LoadedCursors().end())
            return it->second;
        HCURSOR h = LoadResourceCursor(hInstance, lpCursorName);
        if (h)
            LoadedCursors()[key] = h;
        return h;
    }
    if (!IS_INTRESOURCE(lpCursorName))
        return nullptr;
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(lpCursorName));
    for (size_t i = 0; i < sizeof(kStandard) / sizeof(kStandard[0]); ++i)
        if (kStandard[i].id == id)
            return HandleOf(i);
    return nullptr;
}

HCURSOR AfxLoadStandardCursor(LPCSTR lpCursorName) { return LoadCursor(nullptr, lpCursorName); }

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR old = g_current;
    g_current = hCursor;
    // Without a Qt application only the handle is remembered, for GetCursor and the next call's
    // result.
    if (!QCoreApplication::instance())
        return old;
    QWidget* target = QApplication::widgetAt(QCursor::pos());
    if (target) {
        Qt::CursorShape shape;
        // A non-null handle that neither lookup knows leaves the widget's cursor as it was.
        if (const QCursor* own = ResourceCursorOf(hCursor))
            target->setCursor(*own);
        else if (hCursor && ShapeOf(hCursor, shape))
            target->setCursor(shape);
        else if (!hCursor)
            target->setCursor(Qt::BlankCursor);
    }
    return old;
}

HCURSOR GetCursor() { return g_current; }

namespace {
bool g_clipOn = false;
QRect g_clip;
} // namespace

BOOL ClipCursor(LPCRECT lpRect)
{
    if (!lpRect) {
        g_clipOn = false;
        return TRUE;
    }
    // RECT excludes its right and bottom edges while QRect built from two points includes them,
    // hence the -1 here and the +1 in GetClipCursor. An empty or inverted rectangle is refused and
    // the previous clip stays.
    const QRect r(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1));
    if (r.isEmpty())
        return FALSE;
    g_clip = r;
    g_clipOn = true;
    // A pointer already outside is moved in at once rather than at its next movement.
    if (QCoreApplication::instance()) {
        QPoint p = QCursor::pos();
        if (VlApplyCursorClip(p))
            QCursor::setPos(p);
    }
    return TRUE;
}

BOOL GetClipCursor(LPRECT lpRect)
{
    if (!lpRect)
        return FALSE;
    if (g_clipOn) {
        *lpRect = RECT{g_clip.left(), g_clip.top(), g_clip.right() + 1, g_clip.bottom() + 1};
        return TRUE;
    }
    VlEnsureGuiEngine();
    QRect all;
    for (QScreen* screen : QGuiApplication::screens())
        all = all.united(screen->geometry());
    *lpRect = RECT{all.left(), all.top(), all.left() + all.width(), all.top() + all.height()};
    return TRUE;
}

// Returns true only when the point was changed, so a caller knows whether the real pointer has to
// be moved.
bool VlApplyCursorClip(QPoint& global)
{
    if (!g_clipOn || g_clip.contains(global))
        return false;
    // The edges are inclusive: with a RECT from 0 to 100, x = 150 becomes 99.
    global = QPoint(std::clamp(global.x(), g_clip.left(), g_clip.right()),
                    std::clamp(global.y(), g_clip.top(), g_clip.bottom()));
    return true;
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    VlEnsureGuiEngine();
    const QPoint p = QCursor::pos();
    *lpPoint = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    VlEnsureGuiEngine();
    QCursor::setPos(x, y);
    return TRUE;
}

// Calls must balance: after two hides the count is -2, one show gives -1 and the pointer stays
// hidden, the second gives 0 and restores it.
int ShowCursor(BOOL bShow)
{
    VlEnsureGuiEngine();
    g_showCount += bShow ? 1 : -1;
    if (bShow && g_showCount == 0)
        QApplication::restoreOverrideCursor();
    else if (!bShow && g_showCount == -1)
        QApplication::setOverrideCursor(Qt::BlankCursor);
    return g_showCount;
}

CWaitCursor::CWaitCursor()
{
    VlEnsureGuiEngine();
    if (g_waitDepth++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    // The application may already be gone when a late object is destroyed; the count still drops,
    // but Qt is not called.
    if (g_waitDepth > 0 && --g_waitDepth == 0 && QCoreApplication::instance())
        QApplication::restoreOverrideCursor();
}

void CWaitCursor::Restore()
{
    // Replaces the top override rather than pushing another, so the single pop at depth 0 still
    // balances. It pushes only when no override is left.
    if (g_waitDepth > 0 && QCoreApplication::instance()) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

int VlWaitCursorDepth() { return g_waitDepth; }

// Pair each call with EndWaitCursor; an extra EndWaitCursor at depth 0 does nothing.
void CCmdTarget::BeginWaitCursor()
{
    VlEnsureGuiEngine();
    if (g_waitDepth++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CCmdTarget::EndWaitCursor()
{
    if (g_waitDepth > 0 && --g_waitDepth == 0 && QCoreApplication::instance())
        QApplication::restoreOverrideCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    if (g_waitDepth > 0 && QCoreApplication::instance()) {
        if (QApplication::overrideCursor())
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}
