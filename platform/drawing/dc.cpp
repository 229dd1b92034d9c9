/*
 * Carries out GDI device-context calls with Qt. A CDC carries a handle that is the address of a
 * VlDcImpl in a process-wide registry; that object holds the target, the current state, the saved
 * states and the open path. A drawing call maps logical coordinates to device pixels, turns the
 * selected handles into Qt pens, brushes and fonts, and paints through a short-lived PaintScope;
 * with a path open, lines and shapes go into the path instead, which EndPath must finish before
 * use. Blits combine 32-bit images by raster-operation code. Current and saved states count
 * selections on their objects, so holds and releases must pair up.
 */
#include "platform/drawing/dc.h"

#include "platform/windows/app.h"
#include "platform/drawing/dc_qt.h"
#include "platform/base/path_escape.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPaintEngine>
#include <QRawFont>
#include <QTextLayout>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_map>

using namespace vl::gdi;

namespace {

// Owns the VlDcImpl objects, keyed by their own address, which is also the HDC value handed out. A
// handle is looked up here before it is used, so an unknown or already deleted one is simply not
// found and its memory is not touched.
std::unordered_map<void*, std::unique_ptr<VlDcImpl>>& DcRegistry()
{
    // A local static is built on first use, so a context made while other globals are still being
    // initialised finds the table ready.
    static std::unordered_map<void*, std::unique_ptr<VlDcImpl>> registry;
    return registry;
}

// Set through VlSetWindowDcHooks. While this is null the window contexts below are built with no
// context behind them, and drawing on them returns failure values.
VlWindowDcOpen g_openHook = nullptr;
VlWindowDcClose g_closeHook = nullptr;

// ---- Selection bookkeeping ----

void Hold(HGDIOBJ h)
{
    // A slot may be empty: a context that is not a memory one has no bitmap, and there is then
    // nothing to count.
    if (h)
        AddSelection(h);
}
void Release(HGDIOBJ h)
{
    if (h)
        RemoveSelection(h);
}

// Counts one selection for each of the five object slots, and ReleaseState takes the same five
// back. Every kept copy of a VlDcState needs one such pair: the current state and each entry of
// the saved stack. The clip region is held by value and needs no count.
void HoldState(const VlDcState& s)
{
    Hold(s.pen), Hold(s.brush), Hold(s.font), Hold(s.bitmap), Hold(s.palette);
}
void ReleaseState(const VlDcState& s)
{
    Release(s.pen), Release(s.brush), Release(s.font), Release(s.bitmap), Release(s.palette);
}

// Gives a new context its stock objects. It overwrites the state without releasing what was there,
// so it suits a context whose slots are still empty, and the target must be set before the call
// because it decides whether a bitmap is selected.
void InitState(VlDcImpl& d)
{
    d.s = VlDcState{};
    d.s.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    d.s.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    d.s.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    d.s.palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    // A memory context starts out on the shared default bitmap, so a caller that selects its own
    // gets this one back as the previous object and can reselect it to free its own.
    if (d.target == VlDcImpl::Target::Memory)
        d.s.bitmap = DefaultBitmap();
    // Comes after the slots are filled: a hold taken earlier would count the wrong objects, and
    // the later release would not match.
    HoldState(d.s);
}

// Takes a context apart: painter first, then the object counts of the current and saved states,
// then the registry entry. Erasing the entry destroys the object, so it must stay last and d is
// dead after the call.
void FreeImpl(VlDcImpl* d)
{
    if (!d)
        return;
    // A QPainter must be ended while the device it paints on still exists, hence before the object
    // holding them is destroyed.
    if (d->printerPainter && d->printerPainter->isActive())
        d->printerPainter->end();
    // A PDF document never ended gives back what it held all the same.
    if (d->pdf && d->docOpen)
        VlHoldPdfPageBuffers(false);
    ReleaseState(d->s);
    // Each saved state took its own hold in SaveDC, so states that were not restored are released
    // here one by one.
    for (auto& s : d->saved)
        ReleaseState(s);
    DcRegistry().erase(d);
}

// ---- Mapping ----

long long RoundDiv(long long num, long long den)
{
    // Divides and rounds halves away from zero: 7 / 2 is (7 + 1) / 2 = 4, and -7 / 2 is -4. A zero
    // divisor, which here means a zero extent, gives 0.
    if (den == 0)
        return 0;
    // The sign is worked out apart from the size, since integer division cuts towards zero and
    // adding half the divisor to a negative number would round it the wrong way.
    if ((num < 0) != (den < 0))
        return -((std::llabs(num) + std::llabs(den) / 2) / std::llabs(den));
    return (std::llabs(num) + std::llabs(den) / 2) / std::llabs(den);
}

// Device coordinates are held within this distance of the origin. Mapping multiplies a
// 32-bit coordinate by a 32-bit extent, which a picture's records can make as large as
// they like: the mapping is worked out in 128 bits and its result clamped, so a far-off
// point lies far outside every device without overflowing any later width or height.
constexpr long long kDeviceCoordinateLimit = 1LL << 28;

// Computes (value - fromOrg) * toExt / fromExt + toOrg, rounded to the nearest whole number; both
// directions of the mapping use it with the two sides swapped. With MM_LOENGLISH at 96 dpi, y =
// 150 gives 150 * -96 / 100 = -144, so a point an inch and a half up lies 144 pixels above the
// origin.
long long MapCoordinate(long long value, long long fromOrg, long long toOrg, long long toExt, long long fromExt)
{
    // A zero extent has no scale, so every coordinate falls on the target's origin instead of
    // dividing by zero.
    if (fromExt == 0)
        return toOrg;
    const __int128 num = static_cast<__int128>(value - fromOrg) * toExt;
    const __int128 den = fromExt;
    const __int128 absNum = num < 0 ? -num : num, absDen = den < 0 ? -den : den;
    __int128 q = (absNum + absDen / 2) / absDen;
    if ((num < 0) != (den < 0))
        q = -q;
    q += toOrg;
    // The limit is 2^28, so two clamped coordinates differ by at most 2^29; both that difference
    // and the result itself fit an int, which the callers rely on when they narrow the value.
    return static_cast<long long>(std::clamp<__int128>(q, -kDeviceCoordinateLimit, kDeviceCoordinateLimit));
}

// Logical to device. The coordinates come in 64 bits so that callers can pass a sum such as x +
// width without it overflowing first.
QPoint ToDev(const VlDcImpl& d, long long x, long long y)
{
    const VlDcState& s = d.s;
    return QPoint(static_cast<int>(MapCoordinate(x, s.windowOrg.x, s.viewportOrg.x, s.viewportExt.cx, s.windowExt.cx)),
                  static_cast<int>(MapCoordinate(y, s.windowOrg.y, s.viewportOrg.y, s.viewportExt.cy, s.windowExt.cy)));
}

// Device to logical, by the same formula with the roles of window and viewport exchanged. Both
// ways round, so a round trip may not return the start: in MM_LOENGLISH at 96 dpi, x = 12 maps to
// pixel 12 (11.52) and pixel 12 maps back to 13 (12.5).
POINT FromDev(const VlDcImpl& d, long long x, long long y)
{
    const VlDcState& s = d.s;
    return POINT{static_cast<LONG>(MapCoordinate(x, s.viewportOrg.x, s.windowOrg.x, s.windowExt.cx, s.viewportExt.cx)),
                 static_cast<LONG>(MapCoordinate(y, s.viewportOrg.y, s.windowOrg.y, s.windowExt.cy, s.viewportExt.cy))};
}

// Pixels per logical unit with the sign dropped, for sizes such as pen widths that have no
// direction. In MM_TWIPS at 96 dpi it is 96 / 1440, so a pen of 20 twips is 1.33 pixels. A zero
// window extent counts as a scale of one.
double ScaleX(const VlDcImpl& d)
{
    return d.s.windowExt.cx ? std::fabs(static_cast<double>(d.s.viewportExt.cx) / d.s.windowExt.cx) : 1.0;
}
double ScaleY(const VlDcImpl& d)
{
    return d.s.windowExt.cy ? std::fabs(static_cast<double>(d.s.viewportExt.cy) / d.s.windowExt.cy) : 1.0;
}

// A logical rectangle as device pixels, ordered.
QRect DevRect(const VlDcImpl& d, long long l, long long t, long long r, long long b)
{
    // Both corners are mapped and then sorted, because a flipped axis or swapped arguments can put
    // either first. The right and bottom edges are left out: x from 10 to 20 in MM_TEXT gives a
    // width of 10, the pixels 10 to 19.
    QPoint a = ToDev(d, l, t), c = ToDev(d, r, b);
    int x1 = std::min(a.x(), c.x()), x2 = std::max(a.x(), c.x());
    int y1 = std::min(a.y(), c.y()), y2 = std::max(a.y(), c.y());
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

// The whole surface in device pixels, empty when there is no bitmap or device to draw on. For
// printers it is the physical sheet, while GetDeviceCaps reports the printable part as the
// resolution.
QRect DeviceBounds(const VlDcImpl& d)
{
    switch (d.target) {
    case VlDcImpl::Target::Memory: {
        Bitmap* b = AsBitmap(d.s.bitmap);
        return (b && !b->image.isNull()) ? QRect(0, 0, b->image.width(), b->image.height()) : QRect();
    }
    case VlDcImpl::Target::Painter:
        return d.device ? QRect(0, 0, d.device->width(), d.device->height()) : QRect();
    case VlDcImpl::Target::Printer:
    case VlDcImpl::Target::Info: return QRect(0, 0, d.physicalWidth, d.physicalHeight);
    default: return QRect();
    }
}

// The pixels that drawing can reach: the surface cut down by the clip. The clip is kept in device
// units, so changing the mapping after it was set does not move it.
QRegion VisibleRegion(const VlDcImpl& d)
{
    QRegion r(DeviceBounds(d));
    if (d.s.hasClip)
        r = r.intersected(d.s.clip);
    return r;
}

// Expresses a fixed mapping mode as a ratio: the window extent is the number of units in an inch
// and the viewport extent the number of pixels in an inch. In MM_LOMETRIC at 600 dpi, 254 units
// cover 600 pixels. The two freely scaled modes match neither branch and keep their extents.
void FixedExtents(VlDcImpl& d)
{
    int unitsPerInch = 0;
    switch (d.s.mapMode) {
    case MM_LOMETRIC: unitsPerInch = 254; break;
    case MM_HIMETRIC: unitsPerInch = 2540; break;
    case MM_LOENGLISH: unitsPerInch = 100; break;
    case MM_HIENGLISH: unitsPerInch = 1000; break;
    case MM_TWIPS: unitsPerInch = 1440; break;
    default: break;
    }
    // One logical unit is one pixel, whatever the resolution.
    if (d.s.mapMode == MM_TEXT) {
        d.s.windowExt = SIZE{1, 1};
        d.s.viewportExt = SIZE{1, 1};
    } else if (unitsPerInch) {
        // y grows upwards in the metric and English modes.
        d.s.windowExt = SIZE{unitsPerInch, unitsPerInch};
        // The resolution is read at this moment, so a later change of dpiX or dpiY does not reach
        // extents already set.
        d.s.viewportExt = SIZE{d.dpiX, -d.dpiY};
    }
}

// Isotropic mapping keeps one unit the same size on both axes: the viewport extent of the
// axis with more room shrinks.
void FixIsotropic(VlDcImpl& d)
{
    // A zero window extent would make the ratios below divide by zero.
    if (d.s.mapMode != MM_ISOTROPIC || !d.s.windowExt.cx || !d.s.windowExt.cy)
        return;
    double sx = std::fabs(static_cast<double>(d.s.viewportExt.cx) / d.s.windowExt.cx);
    double sy = std::fabs(static_cast<double>(d.s.viewportExt.cy) / d.s.windowExt.cy);
    // With a window of 100 by 100 and a viewport of 300 by 200, the scales are 3 and 2; the
    // viewport width becomes 100 * 2 = 200 and both axes then use 2 pixels per unit.
    if (sx > sy) {
        int sign = (d.s.viewportExt.cx < 0) != (d.s.windowExt.cx < 0) ? -1 : 1;
        d.s.viewportExt.cx = static_cast<LONG>(sign * std::lround(std::fabs(d.s.windowExt.cx * sy)));
    } else if (sy > sx) {
        int sign = (d.s.viewportExt.cy < 0) != (d.s.windowExt.cy < 0) ? -1 : 1;
        d.s.viewportExt.cy = static_cast<LONG>(sign * std::lround(std::fabs(d.s.windowExt.cy * sx)));
    }
}

// ---- Painting scope ----

QPainter::CompositionMode Rop2Mode(int rop2)
{
    // Maps the pen modes that mix pen and destination bits to Qt's raster operations. R2_BLACK,
    // R2_WHITE and R2_NOP fall to the default because MakePen deals with them through the pen's
    // colour or by giving no pen.
    switch (rop2) {
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Opens the context's target for one drawing call and puts it back when it goes out of scope. A
// memory context gets a painter of its own on the selected bitmap, between BeginDraw and EndDraw;
// a window or page painter is shared, so its state is saved and restored, and the hints, clip and
// modes set by one call do not reach the next. It cannot be copied, since the cleanup must run
// once.
class PaintScope {
public:
    // Pass false for work that the pen mixing mode must not change, such as blits, text and
    // FillRect; lines and outlined shapes leave it true.
    explicit PaintScope(VlDcImpl* d, bool applyRop2 = true)
    {
        if (!d)
            return;
        switch (d->target) {
        case VlDcImpl::Target::Memory: {
            m_bitmap = AsBitmap(d->s.bitmap);
            if (!m_bitmap || m_bitmap->image.isNull())
                return;
            // The painter works on the bitmap's own image, so what it draws is there for the next
            // call that reads the bitmap.
            QImage& img = m_bitmap->BeginDraw();
            if (!m_local.begin(&img))
                return;
            p = &m_local;
            break;
        }
        case VlDcImpl::Target::Painter:
            // The painter is borrowed and is null after VlDetachPainter, so a context that
            // outlives its window's paint fails here quietly.
            if (!d->painter || !d->painter->isActive())
                return;
            p = d->painter;
            p->save();
            m_saved = true;
            break;
        case VlDcImpl::Target::Printer:
            // A printer takes drawing only while a page is open.
            if (!d->pageOpen || !d->printerPainter || !d->printerPainter->isActive())
                return;
            p = d->printerPainter.get();
            p->save();
            m_saved = true;
            break;
        default: return;
        }
        // Lines and shape edges have to fall on whole pixels, or the raster operations and the
        // one-pixel trimming of line ends would not come out exactly; text alone is smoothed.
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setRenderHint(QPainter::TextAntialiasing, true);
        // A shared painter may already carry a clip, and the context's own clip then narrows it.
        // Replacing it would let drawing out of the area the painter was limited to.
        if (d->s.hasClip)
            p->setClipRegion(d->s.clip, p->hasClipping() && m_saved ? Qt::IntersectClip : Qt::ReplaceClip);
        // R2_COPYPEN is plain painting, which is the painter's default, so the mode is left alone.
        if (applyRop2 && d->s.rop2 != R2_COPYPEN)
            p->setCompositionMode(Rop2Mode(d->s.rop2));
    }
    // With p null there is nothing to undo. For a bitmap the painter is ended before EndDraw, so
    // that it has let go of the image by then.
    ~PaintScope()
    {
        if (!p)
            return;
        if (m_saved) {
            p->restore();
        } else {
            m_local.end();
            if (m_bitmap)
                m_bitmap->EndDraw();
        }
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    // Null when there is nothing to paint on: no bitmap, no active painter or no open page. Code
    // that opens a scope has to test this before drawing.
    QPainter* p = nullptr;

private:
    QPainter m_local;
    Bitmap* m_bitmap = nullptr;
    // True when the painter is shared and its state was saved; it also tells the constructor
    // whether an earlier clip has to be respected.
    bool m_saved = false;
};

// ---- Pens, brushes, fonts ----

COLORREF Rgb(COLORREF c) { return c & 0x00FFFFFF; }

// The selected pen ready for Qt. With null set no outline is to be drawn, and the width is in
// device pixels.
struct PenInfo {
    QPen pen;
    bool null = true;
    int width = 1;
    // Asks closed curves to shrink by half the pen, which InsideFrameBox does.
    bool insideFrame = false;
};

// Builds the pen afresh from the selected handle, the scale and the mixing mode, so a change of
// any of these takes effect on the next line drawn.
PenInfo MakePen(const VlDcImpl& d)
{
    PenInfo info;
    Pen* pen = AsPen(d.s.pen);
    // Falls back to the stock black pen when the selected handle does not lead to a pen.
    if (!pen)
        pen = AsPen(GetStockObject(BLACK_PEN));
    UINT style = pen->log.lopnStyle & PS_STYLE_MASK;
    // The stock DC_PEN takes its colour from the context, set by SetDCPenColor, so it is told
    // apart by its handle.
    COLORREF color = d.s.pen == GetStockObject(DC_PEN) ? d.s.dcPenColor : pen->log.lopnColor;
    // These two modes give a fixed colour whatever the pen and the destination are, so painting
    // plainly in that colour has the same result.
    if (d.s.rop2 == R2_BLACK)
        color = 0;
    else if (d.s.rop2 == R2_WHITE)
        color = RGB(255, 255, 255);
    // R2_NOP leaves the destination as it is, which amounts to having no pen.
    if (style == PS_NULL || d.s.rop2 == R2_NOP) {
        info.pen = QPen(Qt::NoPen);
        return info;
    }
    // The width follows the horizontal scale and is at least one pixel, so a pen of width 0, or
    // one scaled down to nothing, still shows.
    int width = static_cast<int>(std::lround(pen->log.lopnWidth.x * ScaleX(d)));
    if (width < 1)
        width = 1;
    info.null = false;
    info.width = width;
    info.insideFrame = style == PS_INSIDEFRAME;
    info.pen = QPen(ToQColor(Rgb(color)));
    info.pen.setWidth(width);
    // With a square cap a one-pixel line includes its end point, which is why DrawLineGdi and
    // Polyline move the end back by one pixel first. Wider pens get round ends and joins.
    info.pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    info.pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    // Dashes apply to one-pixel pens; a wider pen is drawn solid whatever its style says.
    if (width == 1) {
        // Qt counts dash lengths in pen widths; these are the dot lengths of a one-pixel pen.
        switch (style) {
        case PS_DASH: info.pen.setDashPattern({18, 6}); break;
        case PS_DOT: info.pen.setDashPattern({3, 3}); break;
        case PS_DASHDOT: info.pen.setDashPattern({9, 6, 3, 6}); break;
        case PS_DASHDOTDOT: info.pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        default: break;
        }
    }
    return info;
}

// Colours a two-tone pattern with the text colour for its dark pixels and the background colour
// for its light ones. It works on a copy, so the brush can be used again after the colours change.
// The pixels are read as 32-bit values, so the pattern must be stored that way.
QImage MonoPatternImage(const Brush& b, COLORREF fore, COLORREF back)
{
    QImage img = b.pattern.copy();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qGray(line[x]) >= 128 ? (0xFF000000u | qRgb(GetRValue(back), GetGValue(back), GetBValue(back)))
                                            : (0xFF000000u | qRgb(GetRValue(fore), GetGValue(fore), GetBValue(fore)));
    }
    return img;
}

// A brush ready for Qt. When hatched is set the area needs a first fill with hatchBack, because a
// Qt hatch brush leaves the gaps between its lines untouched.
struct BrushInfo {
    QBrush brush;
    bool null = true;
    bool hatched = false;
    QColor hatchBack;
};

// Takes a handle and does not read the selected brush itself, since FillRect, FrameRect and
// FillRgn bring their own. The result depends on the context's colours, background mode and brush
// origin, so it is made anew for each call.
BrushInfo MakeBrush(const VlDcImpl& d, HGDIOBJ handle)
{
    BrushInfo info;
    Brush* b = AsBrush(handle);
    // An unknown handle and the hollow brush both come back as null, and the fills then do
    // nothing.
    if (!b || b->log.lbStyle == BS_NULL)
        return info;
    info.null = false;
    // Like DC_PEN, the stock DC_BRUSH has its colour in the context and is known by its handle.
    COLORREF c = handle == GetStockObject(DC_BRUSH) ? d.s.dcBrushColor : b->log.lbColor;
    switch (b->log.lbStyle) {
    case BS_HATCHED: {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // The table stands in the order of the HS_ constants, 0 to 5. A larger hatch number is
        // held at 5, the diagonal cross, so that it cannot read past the end.
        info.brush = QBrush(ToQColor(Rgb(c)), hatches[std::min<ULONG_PTR>(b->log.lbHatch, 5)]);
        // In transparent mode the gaps keep what was there.
        info.hatched = d.s.bkMode == OPAQUE;
        info.hatchBack = ToQColor(Rgb(d.s.bkColor));
        break;
    }
    case BS_PATTERN:
        info.brush = QBrush(b->monoPattern ? MonoPatternImage(*b, d.s.textColor, d.s.bkColor) : b->pattern);
        break;
    default: info.brush = QBrush(ToQColor(Rgb(c))); break;
    }
    // A solid brush looks the same wherever it starts. Hatches and patterns are shifted so that
    // their tiles begin at the brush origin, which is in device pixels.
    if (b->log.lbStyle != BS_SOLID) {
        QPoint origin(d.s.brushOrg.x, d.s.brushOrg.y);
        QTransform t;
        t.translate(origin.x(), origin.y());
        info.brush.setTransform(t);
    }
    return info;
}

// Fills a device area with a brush, hatch gaps in the background colour when opaque.
void FillWithBrush(QPainter* p, const QPainterPath& area, const BrushInfo& b)
{
    if (b.null)
        return;
    // The background goes first, as the hatch lines would otherwise be painted over.
    if (b.hatched)
        p->fillPath(area, b.hatchBack);
    p->fillPath(area, b.brush);
}

// The same for a whole-pixel rectangle. An empty rectangle is left out here, so callers such as
// FrameRect need no test of their own for thin edges.
void FillWithBrush(QPainter* p, const QRect& area, const BrushInfo& b)
{
    if (b.null || area.isEmpty())
        return;
    if (b.hatched)
        p->fillRect(area, b.hatchBack);
    p->fillRect(area, b.brush);
}

// The Qt font together with the LOGFONT it came from; callers still need the escapement, weight,
// character set and face name of the request.
struct FontInfo {
    QFont font;
    LOGFONT log{};
};

// Keeps the last font made, since making one for each piece of text would be costly. The cached
// fields are written although the context is const; they do not change what the context means.
FontInfo CurrentFont(const VlDcImpl& d)
{
    FontInfo f;
    Font* font = AsFont(d.s.font);
    if (!font)
        font = AsFont(GetStockObject(SYSTEM_FONT));
    f.log = font->log;
    const double scale = ScaleY(d);
    // The font is made again when its description or the vertical scale differs. The bytes are
    // compared as they stand, so a difference that means nothing costs a rebuild but does not give
    // a wrong font.
    if (!d.fontMade || d.madeScale != scale || std::memcmp(&d.madeLog, &f.log, sizeof f.log) != 0) {
        d.madeFont = MakeQFont(f.log, scale);
        d.madeLog = f.log;
        d.madeScale = scale;
        d.fontMade = true;
    }
    f.font = d.madeFont;
    return f;
}

// Converts count bytes, or up to the terminator when count is negative, with no upper limit. It
// serves the calls that must answer for the whole text they are given.
QString Text(LPCSTR text, int count)
{
    if (!text)
        return QString();
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    return ToQString(text, count);
}

// Text from outside the program (an imported field, a file's line) may run to megabytes,
// and laying out a line of it takes seconds every time it is drawn. No line of any screen
// or page shows more than a few thousand characters, so one line is drawn and measured
// only that far, and a text of lines only as far as any box of a window could show.
constexpr int kMaxDrawnLineChars = 4096;
constexpr int kMaxDrawnTextChars = 16384;

QString BoundedText(LPCSTR text, int count, int limit)
{
    if (!text)
        return QString();
    // strnlen stops at the limit, so a text of a megabyte without a given length is looked at for
    // its first few thousand bytes and no further.
    if (count < 0)
        count = static_cast<int>(strnlen(text, static_cast<std::size_t>(limit)));
    return ToQString(text, std::min(count, limit));
}

QString LineText(LPCSTR text, int count)
{
    return BoundedText(text, count, kMaxDrawnLineChars);
}

// The extra spacing is added after each character, the last one included: 5 characters with an
// extra of 2 are 10 pixels wider. DrawRun steps in the same way, so measured and drawn widths
// agree.
int Advance(const QFontMetrics& fm, const QString& s, int charExtra)
{
    return fm.horizontalAdvance(s) + charExtra * static_cast<int>(s.size());
}

// GDI lines leave out their last pixel.
QPoint TrimEnd(QPoint a, QPoint b)
{
    int dx = b.x() - a.x(), dy = b.y() - a.y();
    // A line without length has no direction to step back in.
    if (dx == 0 && dy == 0)
        return b;
    // Steps back one pixel along the longer axis and finds the other coordinate from the slope, so
    // the shortened line keeps its course: (0,0) to (10,5) ends at x = 9, y = 4.5 rounded to 5.
    if (std::abs(dx) >= std::abs(dy)) {
        int x = b.x() - (dx > 0 ? 1 : -1);
        int y = a.y() + static_cast<int>(std::lround(static_cast<double>(x - a.x()) * dy / dx));
        return QPoint(x, y);
    }
    int y = b.y() - (dy > 0 ? 1 : -1);
    int x = a.x() + static_cast<int>(std::lround(static_cast<double>(y - a.y()) * dx / dy));
    return QPoint(x, y);
}

// Draws one segment with the end rule of GDI: a thin pen leaves out the end point, so that joined
// segments do not paint the shared pixel twice, and a wide pen runs to the end with its round cap.
void DrawLineGdi(QPainter* p, const PenInfo& pen, QPoint a, QPoint b)
{
    if (pen.null)
        return;
    p->setPen(pen.pen);
    if (pen.width <= 1) {
        // A thin line from a point to itself covers no pixel, once its last one is left out.
        if (a == b)
            return;
        QPoint e = TrimEnd(a, b);
        p->drawLine(a, e);
    } else {
        p->drawLine(a, b);
    }
}

// Maps the points one for one and keeps duplicates, so indexes into the result match those of the
// input. The callers check the pointer and the count beforehand.
QPolygon DevPoly(const VlDcImpl& d, const POINT* pts, int count)
{
    QPolygon poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly << ToDev(d, pts[i].x, pts[i].y);
    return poly;
}

// ---- Raster operations ----

inline quint32 Rop3(quint32 rop3, quint32 p, quint32 s, quint32 dd)
{
    // The eight bits of the code are the results for the eight combinations of pattern (4), source
    // (2) and destination (1). Each set bit adds the positions where its combination occurs, so 32
    // pixel bits are done at once. SRCCOPY, 0xCC, has bits 2, 3, 6 and 7 set, just those with the
    // source bit, and the result is the source.
    quint32 r = 0;
    for (int idx = 0; idx < 8; ++idx) {
        if (!(rop3 & (1u << idx)))
            continue;
        r |= ((idx & 4) ? p : ~p) & ((idx & 2) ? s : ~s) & ((idx & 1) ? dd : ~dd);
    }
    return r;
}

// Compares the results for destination bit 1 with those for destination bit 0; if they agree, the
// destination does not matter. For 0xCC both sides are 0x44, so a plain copy does not read the
// target.
bool UsesDest(quint32 rop3) { return ((rop3 >> 1) & 0x55) != (rop3 & 0x55); }
// The same test for the source: 0xCC gives 0x33 against 0, so the source counts.
bool UsesSource(quint32 rop3) { return ((rop3 >> 2) & 0x33) != (rop3 & 0x33); }
// The same test for the pattern: PATCOPY, 0xF0, gives 0x0F against 0.
bool UsesPattern(quint32 rop3) { return ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F); }

// Tells whether the selected bitmap takes two colours alone. One-bit DIB sections are left out,
// here and in the blits, so their pixels are not remapped to the text and background colours.
bool IsMonoTarget(const VlDcImpl& d)
{
    if (d.target != VlDcImpl::Target::Memory)
        return false;
    Bitmap* b = AsBitmap(d.s.bitmap);
    return b && b->bitsPixel == 1 && !b->dibSection;
}

// The pattern of the current brush over a device rectangle, aligned to the brush origin.
QImage PatternImage(const VlDcImpl& d, const QRect& area)
{
    QImage img(area.size(), QImage::Format_RGB32);
    // With a null brush the pattern stays white.
    img.fill(Qt::white);
    BrushInfo b = MakeBrush(d, d.s.brush);
    if (b.null)
        return img;
    QPainter p(&img);
    // Moves device coordinates onto the small image, so the brush tiles fall where they would if
    // the area were filled directly on the target.
    p.translate(-area.topLeft());
    FillWithBrush(&p, area, b);
    p.end();
    // A one-bit target knows black and white, so the pattern is brought to these before the bits
    // are combined; a half tone would mix into colours the bitmap cannot hold.
    if (IsMonoTarget(d)) {
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = qGray(line[x]) >= 128 ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return img;
}

// A smoothed plain copy (pictures drawn on windows and pages) that shrinks the source to no
// less than half: the painter interpolates straight into the target, with no scaled copy
// made first. False when the source or the target needs the general route (monochrome
// colours to map, no painter).
bool SmoothCopy(VlDcImpl& src, VlDcImpl& dst, const QRect& srcRect, int dw, int dh, QPoint d0, QPoint d1)
{
    Bitmap* b = AsBitmap(src.s.bitmap);
    // The tests come before anything is drawn, so a false result leaves the target as it was and
    // the caller can take the general route. A picture copied onto itself goes that way too.
    if (src.target != VlDcImpl::Target::Memory || !b || b->image.isNull() || (b->bitsPixel == 1 && !b->dibSection) ||
        IsMonoTarget(dst) || AsBitmap(dst.s.bitmap) == b)
        return false;
    const QImage& pixels = b->BeginDraw();
    // The copy below replaces pixels outright, so the source has to be in the opaque 32-bit
    // format.
    if (pixels.format() != QImage::Format_RGB32)
        return false;
    PaintScope scope(&dst, false);
    if (!scope.p)
        return false;
    // The caller has ruled out mirroring, so the corners can be sorted without turning the picture
    // round.
    const QRect area(std::min(d0.x(), d1.x()), std::min(d0.y(), d1.y()), std::abs(dw), std::abs(dh));
    scope.p->setCompositionMode(QPainter::CompositionMode_Source);
    scope.p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    scope.p->drawImage(QRectF(area), pixels, QRectF(srcRect));
    return true;
}

// SRCCOPY: the source (opaque, area's size) goes in place of the target's pixels.
bool CopySource(VlDcImpl& d, const QRect& area, const QImage& source)
{
    // On a bitmap the rows are copied directly. No painter applies the clip here, so the copy goes
    // over the rectangles of the visible region one by one.
    if (d.target == VlDcImpl::Target::Memory) {
        Bitmap* b = AsBitmap(d.s.bitmap);
        if (!b || b->image.isNull())
            return false;
        QImage& img = b->BeginDraw();
        const QRegion visible = VisibleRegion(d).intersected(area);
        // The source starts at the area's corner: with the area at x = 10 and a visible part from
        // x = 12, the copy begins at source column 2. Both images have 4 bytes to a pixel.
        for (const QRect& r : visible)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(img.scanLine(y) + static_cast<size_t>(r.left()) * 4,
                            source.constScanLine(y - area.top()) + static_cast<size_t>(r.left() - area.left()) * 4,
                            static_cast<size_t>(r.width()) * 4);
        b->EndDraw();
        return true;
    }
    PaintScope scope(&d, false);
    if (!scope.p)
        return false;
    // Source mode puts the picture down as it is, without blending it with what was there.
    scope.p->setCompositionMode(QPainter::CompositionMode_Source);
    scope.p->drawImage(area.topLeft(), source);
    return true;
}

// Applies a ternary raster operation over `area` (device units) of the target, with the
// source already converted, scaled and mirrored to area's size (null when not used).
bool ApplyRop(VlDcImpl& d, const QRect& area, const QImage* source, DWORD rop)
{
    // Nothing to do counts as success.
    if (area.isEmpty())
        return true;
    // The ternary code sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
    quint32 rop3 = (rop >> 16) & 0xFF;
    // A plain copy (every picture drawn on a window or a page) needs none of the work of the
    // general operation below: the source, already opaque, is the result.
    if (rop3 == 0xCC && source && source->format() == QImage::Format_RGB32 && source->size() == area.size())
        return CopySource(d, area, *source);
    QImage pattern;
    // Drawing the pattern costs a full image, so it is made just for operations that depend on it.
    if (UsesPattern(rop3))
        pattern = PatternImage(d, area);
    // T0 and T1: the result where the destination bit is 0 and 1; the destination then
    // becomes (D & (T1 ^ T0)) ^ T0, which any surface can do with two raster-op passes.
    QImage t0(area.size(), QImage::Format_RGB32), t1(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        const QRgb* pl = pattern.isNull() ? nullptr : reinterpret_cast<const QRgb*>(pattern.constScanLine(y));
        const QRgb* sl = source ? reinterpret_cast<const QRgb*>(source->constScanLine(y)) : nullptr;
        auto* l0 = reinterpret_cast<QRgb*>(t0.scanLine(y));
        auto* l1 = reinterpret_cast<QRgb*>(t1.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            // An input that is missing reads as 0. That does no harm, as the operation was found
            // not to depend on it.
            quint32 pv = pl ? pl[x] : 0, sv = sl ? sl[x] : 0;
            // Runs the operation twice per pixel, once as if the destination were all zeros and
            // once as if it were all ones. The top byte is kept opaque, and the operation applies
            // to the colour bits.
            l0[x] = 0xFF000000u | (Rop3(rop3, pv, sv, 0) & 0x00FFFFFFu);
            l1[x] = 0xFF000000u | (Rop3(rop3, pv, sv, 0xFFFFFFFFu) & 0x00FFFFFFu);
        }
    }
    bool dest = UsesDest(rop3);
    if (d.target == VlDcImpl::Target::Memory) {
        Bitmap* b = AsBitmap(d.s.bitmap);
        if (!b || b->image.isNull())
            return false;
        QImage& img = b->BeginDraw();
        // The clip has to be applied by hand, since these pixels are written without a painter.
        QRegion visible = VisibleRegion(d).intersected(area);
        for (const QRect& r : visible) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto* dl = reinterpret_cast<QRgb*>(img.scanLine(y));
                const auto* l0 = reinterpret_cast<const QRgb*>(t0.constScanLine(y - area.top()));
                const auto* l1 = reinterpret_cast<const QRgb*>(t1.constScanLine(y - area.top()));
                for (int x = r.left(); x <= r.right(); ++x) {
                    quint32 a0 = l0[x - area.left()], a1 = l1[x - area.left()];
                    // DSTINVERT, 0x55, shows the formula: the result for a 0 bit is all ones and
                    // for a 1 bit zero, so a1 ^ a0 is all ones, and (D & ones) ^ ones is D
                    // inverted.
                    dl[x] = 0xFF000000u | (((dl[x] & (a1 ^ a0)) ^ a0) & 0x00FFFFFFu);
                }
            }
        }
        b->EndDraw();
        return true;
    }
    PaintScope scope(&d, false);
    if (!scope.p)
        return false;
    // If the destination does not matter, t0 and t1 are equal and one opaque copy does the work.
    if (!dest) {
        scope.p->setCompositionMode(QPainter::CompositionMode_Source);
        scope.p->drawImage(area.topLeft(), t0);
        return true;
    }
    QImage mask(area.size(), QImage::Format_RGB32);
    // The mask has ones where the result depends on the destination bit, and these are the bits of
    // the target that must survive the first pass.
    for (int y = 0; y < area.height(); ++y) {
        auto* ml = reinterpret_cast<QRgb*>(mask.scanLine(y));
        const auto* l0 = reinterpret_cast<const QRgb*>(t0.constScanLine(y));
        const auto* l1 = reinterpret_cast<const QRgb*>(t1.constScanLine(y));
        for (int x = 0; x < area.width(); ++x)
            ml[x] = 0xFF000000u | (l0[x] ^ l1[x]);
    }
    // The order is fixed: first the target is cut down to the bits that matter, then t0 is mixed
    // in. The other way round, the mask would wipe out bits of t0.
    scope.p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    scope.p->drawImage(area.topLeft(), mask);
    scope.p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    scope.p->drawImage(area.topLeft(), t0);
    return true;
}

// The source rectangle of a blit as the destination sees it: monochrome sources take the
// destination's text (0) and background (1) colours; a monochrome destination sees the
// source's background colour as white and everything else as black.
QImage SourceImage(const VlDcImpl& src, const VlDcImpl& dst, const QRect& srcRect)
{
    Bitmap* b = AsBitmap(src.s.bitmap);
    // Pixels can be read back from memory contexts alone. A window or printer as the source gives
    // a null image, which the blits report as failure.
    if (src.target != VlDcImpl::Target::Memory || !b || b->image.isNull())
        return QImage();
    // The whole picture is shared, not copied: the conversions below copy only when they
    // change something.
    const QImage& pixels = b->BeginDraw();
    // A source rectangle that reaches past the bitmap is allowed: QImage::copy fills the part
    // outside with zero, which is black in this format.
    QImage img = srcRect == pixels.rect() ? pixels : pixels.copy(srcRect);
    bool srcMono = b->bitsPixel == 1 && !b->dibSection;
    bool dstMono = IsMonoTarget(dst);
    if (srcMono && !dstMono) {
        QRgb fore = 0xFF000000u | Rgb(dst.s.textColor), back = 0xFF000000u | Rgb(dst.s.bkColor);
        // A COLORREF has red in its low byte and a QRgb has blue there, so the colours are put
        // together again from their parts: pure red is 0x000000FF in the one and 0xFFFF0000 in the
        // other.
        fore = qRgb(GetRValue(dst.s.textColor), GetGValue(dst.s.textColor), GetBValue(dst.s.textColor));
        back = qRgb(GetRValue(dst.s.bkColor), GetGValue(dst.s.bkColor), GetBValue(dst.s.bkColor));
        for (int y = 0; y < img.height(); ++y) {
            // Asking for a writable line detaches a shared QImage, so the recolouring stays in
            // this copy and the selected bitmap keeps its pixels.
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = (line[x] & 0x00FFFFFFu) ? back : fore;
        }
    } else if (!srcMono && dstMono) {
        // The colour that turns white comes from the source context, unlike the two colours above,
        // which come from the destination. A caller making a mask sets SetBkColor on the source
        // first.
        QRgb bk = qRgb(GetRValue(src.s.bkColor), GetGValue(src.s.bkColor), GetBValue(src.s.bkColor));
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = ((line[x] & 0x00FFFFFFu) == (bk & 0x00FFFFFFu)) ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return img;
}

// Brings the picture to the target's size; a negative width or height mirrors that axis. HALFTONE
// averages the pixels and the other modes pick the nearest one, which keeps the original colours
// unchanged.
QImage ScaleForBlit(const QImage& img, int width, int height, int stretchMode)
{
    bool mirrorX = width < 0, mirrorY = height < 0;
    int w = std::abs(width), h = std::abs(height);
    QImage out = img;
    if (out.width() != w || out.height() != h)
        out = out.scaled(w, h, Qt::IgnoreAspectRatio,
                         stretchMode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
    if (mirrorX || mirrorY)
        out = out.mirrored(mirrorX, mirrorY);
    // ApplyRop reads the rows as 32-bit pixels and its plain copy asks for this very format, so
    // the result is converted whatever came in.
    return out.convertToFormat(QImage::Format_RGB32);
}

// The font measures that measuring and drawing share, in device pixels. The members are set in the
// order they are declared, so fm must stay ahead of the numbers taken from it. The average width
// is at least 1, so tab stops worked out from it are not zero.
struct TextLayoutMetrics {
    QFont font;
    QFontMetrics fm;
    int ascent, descent, height, avgWidth;
    explicit TextLayoutMetrics(const QFont& f)
        : font(f), fm(f), ascent(fm.ascent()), descent(fm.descent()), height(fm.ascent() + fm.descent()),
          avgWidth(std::max(1, fm.averageCharWidth()))
    {
    }
};

// Paints the box behind the text in opaque mode and does nothing in transparent mode. It has to
// come before the glyphs, which it would otherwise cover.
void FillTextBackground(VlDcImpl& d, QPainter* p, const QRectF& r)
{
    if (d.s.bkMode == OPAQUE)
        p->fillRect(r, ToQColor(Rgb(d.s.bkColor)));
}

// Text larger than the toolkit keeps rendered glyphs for (64 pixels: a 10 point line at a
// printer's 600 dpi is 83) is filled glyph outline by glyph outline on bitmaps, a hundred
// times the cost of screen text, and the toolkit's own switch for keeping larger glyphs
// leaves them out of the picture altogether. So on bitmaps, where the painter only moves
// (no turn or scale) and the font has no lines of its own to draw, the glyphs of large text
// are rendered once per font, glyph and colour and placed as images where the toolkit's
// layout of the text puts them.
constexpr int kLargestCachedGlyph = 64;
// The glyphs kept, at most (a report's font at 600 dpi takes a few megabytes).
constexpr qsizetype kLargeGlyphCacheBytes = qsizetype(32) << 20;

// What makes two rendered glyphs the same. The colour belongs to the key because the images are
// stored already coloured.
struct LargeGlyphKey {
    QString font;
    quint32 glyph;
    QRgb colour;
    bool operator==(const LargeGlyphKey&) const = default;
};

// QHash finds this by the type of the key. It must cover the same three fields as the comparison.
size_t qHash(const LargeGlyphKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.glyph, k.colour);
}

// A rendered glyph. The image stays null for one without marks, such as a blank, and this is
// cached as well so that it is not rendered again.
struct LargeGlyph {
    QImage image;
    QPoint offset; // from the glyph's pen position to the image's top-left corner
};

// Draws a line of large text from cached glyph images, with baseline as the left end of its
// baseline. It returns false before it has drawn anything when it cannot do so, and the caller
// then uses the painter's own text.
bool DrawLargeText(QPainter* p, const QFont& font, QPointF baseline, const QString& s, const QColor& colour)
{
    if (s.isEmpty() || font.underline() || font.strikeOut() || font.overline() ||
        (font.styleStrategy() & QFont::NoAntialias) || !p->paintEngine() ||
        p->paintEngine()->type() != QPaintEngine::Raster || p->transform().type() > QTransform::TxTranslate ||
        p->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // A font set by its point size has no pixel size of its own, and QFontInfo then gives the size
    // in use.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    if (pixels <= kLargestCachedGlyph)
        return false;
    QTextLayout layout(s, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return false;
    // The cache belongs to the thread, so threads that draw at the same time need no lock.
    thread_local QHash<LargeGlyphKey, LargeGlyph> cache;
    thread_local qsizetype cacheBytes = 0;
    // The cache is emptied as a whole once it is past its limit. This happens before the glyphs
    // are placed, so no entry vanishes while it is in use; one call may go over the limit until
    // the next.
    if (cacheBytes > kLargeGlyphCacheBytes) {
        cache.clear();
        cacheBytes = 0;
    }
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // The fonts of the runs are checked before the first glyph is placed, as giving up halfway
    // would have the caller draw part of the text twice.
    for (const QGlyphRun& run : runs)
        if (!run.rawFont().isValid())
            return false;
    const QRgb rgb = colour.rgba();
    // Glyph positions count from the top of the layout and include the ascent. With an ascent of
    // 70 and the baseline at y = 100 the origin is 30, and a glyph at 70 lands on 100 again.
    const QPointF origin = baseline - QPointF(0, line.ascent());
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        // A text may fall back to other fonts for some characters, so the key names the font of
        // the run and not the one asked for.
        const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName() + QLatin1Char('/') +
                            QString::number(raw.pixelSize()) + QLatin1Char('/') + QString::number(raw.weight()) +
                            QLatin1Char('/') + QString::number(int(raw.style()));
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            auto it = cache.find(LargeGlyphKey{key, glyphs[i], rgb});
            if (it == cache.end()) {
                LargeGlyph g;
                // The glyph comes as a mask of coverage; a picture filled with the colour takes
                // this mask as its alpha channel, which gives smoothed edges in that colour.
                const QImage alpha = raw.alphaMapForGlyph(glyphs[i], QRawFont::PixelAntialiasing);
                if (!alpha.isNull() && alpha.width() > 0 && alpha.height() > 0) {
                    g.image = QImage(alpha.size(), QImage::Format_ARGB32_Premultiplied);
                    g.image.fill(colour);
                    g.image.setAlphaChannel(alpha.convertToFormat(QImage::Format_Alpha8));
                    const QRectF box = raw.boundingRect(glyphs[i]);
                    // Where the picture starts relative to the pen position. The top is negative
                    // for what stands above the baseline, and rounding down keeps the edge pixels
                    // inside.
                    g.offset = QPoint(int(std::floor(box.left())), int(std::floor(box.top())));
                }
                // Glyphs without an image count for the size of the entry, so they also move the
                // cache towards its limit.
                cacheBytes += g.image.sizeInBytes() + qsizetype(sizeof(LargeGlyph));
                it = cache.insert(LargeGlyphKey{key, glyphs[i], rgb}, g);
            }
            if (!it->image.isNull()) {
                const QPointF at = origin + positions[i];
                // Positions are rounded to whole pixels, so one image serves the glyph wherever it
                // stands.
                p->drawImage(QPoint(int(std::lround(at.x())) + it->offset.x(), int(std::lround(at.y())) + it->offset.y()),
                             it->image);
            }
        }
    }
    return true;
}

// Draws one run of text with its top-left corner at a device point, no alignment applied.
void DrawRun(VlDcImpl& d, QPainter* p, const TextLayoutMetrics& m, QPointF topLeft, const QString& s,
             int underlineIndex = -1)
{
    // The width includes the extra spacing, so in opaque mode the background reaches as far as the
    // text's advance.
    int w = Advance(m.fm, s, d.s.charExtra);
    FillTextBackground(d, p, QRectF(topLeft.x(), topLeft.y(), w, m.height));
    p->setFont(m.font);
    p->setPen(ToQColor(Rgb(d.s.textColor)));
    // Without extra spacing the string is drawn as a whole, which keeps the font's kerning; with
    // it, the characters are set one by one.
    if (d.s.charExtra == 0) {
        const QPointF baseline(topLeft.x(), topLeft.y() + m.ascent);
        if (!DrawLargeText(p, m.font, baseline, s, ToQColor(Rgb(d.s.textColor))))
            p->drawText(baseline, s);
    } else {
        double x = topLeft.x();
        for (QChar c : s) {
            p->drawText(QPointF(x, topLeft.y() + m.ascent), QString(c));
            x += m.fm.horizontalAdvance(c) + d.s.charExtra;
        }
    }
    // The mnemonic's line lies just under the baseline and grows with the font: a line height of
    // 48 gives 3 pixels, and small fonts get 1.
    if (underlineIndex >= 0 && underlineIndex < s.size()) {
        int x0 = static_cast<int>(topLeft.x()) + Advance(m.fm, s.left(underlineIndex), d.s.charExtra);
        int cw = m.fm.horizontalAdvance(s.at(underlineIndex));
        int y = static_cast<int>(topLeft.y()) + m.ascent + 1;
        p->fillRect(QRect(x0, y, std::max(cw, 1), std::max(1, m.height / 16)), ToQColor(Rgb(d.s.textColor)));
    }
}

} // namespace

// ---- Handles ----

VlDcImpl* VlDcFromHandle(HDC dc)
{
    // CDC's methods reach their context through this lookup, so a null or deleted handle turns
    // their calls into a failure value.
    if (!dc)
        return nullptr;
    auto& reg = DcRegistry();
    auto it = reg.find(dc);
    return it == reg.end() ? nullptr : it->second.get();
}

// Gives the CDC a new context of the given kind and drops the one it had. The registry owns the
// result; the returned pointer is valid until the context is deleted.
VlDcImpl* VlCreateDcImpl(CDC& dc, VlDcImpl::Target target)
{
    // Fonts and printers need the GUI engine.
    VlEnsureGuiEngine();
    // Attach refuses a CDC that still has a handle, so the old context has to go first.
    dc.DeleteDC();
    auto impl = std::make_unique<VlDcImpl>();
    impl->target = target;
    // Must be set before Attach, which compares it with the CDC to decide whether that CDC owns
    // the context.
    impl->wrapper = &dc;
    VlDcImpl* raw = impl.get();
    // Attach looks the handle up, so the object has to be in the registry by then.
    DcRegistry()[raw] = std::move(impl);
    InitState(*raw);
    dc.Attach(reinterpret_cast<HDC>(raw));
    return raw;
}

// Both hooks apply to the whole process and are replaced together; null turns them off.
void VlSetWindowDcHooks(VlWindowDcOpen open, VlWindowDcClose close)
{
    g_openHook = open;
    g_closeHook = close;
}

// Lets a CDC draw through a painter that belongs to the caller, who keeps it and the device alive
// until VlDetachPainter. A CDC that already has a painter context keeps its selected objects and
// state; another kind of context is replaced by a new one.
void VlAttachPainter(CDC& dc, QPainter* painter, QPaintDevice* device, int dpi)
{
    VlDcImpl* d = dc.Impl();
    if (!d || d->target != VlDcImpl::Target::Painter)
        d = VlCreateDcImpl(dc, VlDcImpl::Target::Painter);
    d->painter = painter;
    d->device = device;
    // A resolution of zero or less stands for 96. The fixed mapping modes read this when they are
    // set, so attach before calling SetMapMode.
    d->dpiX = d->dpiY = dpi > 0 ? dpi : 96;
}

// The context itself stays, with its state and selections; drawing on it then finds no painter and
// fails until another is attached.
void VlDetachPainter(CDC& dc)
{
    if (VlDcImpl* d = dc.Impl()) {
        d->painter = nullptr;
        d->device = nullptr;
    }
}

// ---- CDC ----

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::CDC() = default;

CDC::~CDC()
{
    // Gives up the context first; the font cache is owned by this object and goes with it.
    DeleteDC();
    delete m_pFontCache;
}

// Takes ownership of the cache and deletes the one before. Setting the same pointer again must
// change nothing, or the object would be deleted and still be in use.
void CDC::SetFontCache(CObject* cache)
{
    if (cache == m_pFontCache)
        return;
    delete m_pFontCache;
    m_pFontCache = cache;
}

IMPLEMENT_DYNAMIC(CPresetResolutionDC, CDC)

BOOL CPresetResolutionDC::Create(int dpiX, int dpiY)
{
    // Takes resolutions from 1 to 10000 on either axis.
    if (dpiX <= 0 || dpiY <= 0 || dpiX > 10000 || dpiY > 10000)
        return FALSE;
    if (!CreateCompatibleDC(nullptr))
        return FALSE;
    VlDcImpl* d = Impl();
    // A memory context with a resolution of its own choice. The fixed mapping modes set after this
    // scale by it: at 600 dpi, 1440 units of MM_TWIPS become 600 pixels.
    d->dpiX = m_dpiX = dpiX;
    d->dpiY = m_dpiY = dpiY;
    return TRUE;
}

VlDcImpl* CDC::Impl() const { return VlDcFromHandle(m_hDC); }

CDC* CDC::FromHandle(HDC dc)
{
    VlDcImpl* d = VlDcFromHandle(dc);
    if (!d)
        return nullptr;
    // The CDC a context was made for is preferred, so its virtual functions and extra members are
    // still there for callers that had the bare handle.
    if (d->wrapper)
        return d->wrapper;
    // A context without an owning object (made through the handle functions).
    static std::unordered_map<HDC, std::unique_ptr<CDC>> temporaries;
    auto& slot = temporaries[dc];
    if (!slot)
        slot = std::make_unique<CDC>();
    slot->m_hDC = slot->m_hAttribDC = dc;
    return slot.get();
}

BOOL CDC::Attach(HDC dc)
{
    // A CDC keeps one context at a time; detach or delete the old one first.
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = dc;
    VlDcImpl* d = VlDcFromHandle(dc);
    // The CDC owns a context made for it. With a handle that belongs to another CDC it is a
    // borrower, and DeleteDC then leaves that context alone.
    m_owned = d && d->wrapper == this;
    return TRUE;
}

// Hands the context to the caller undeleted. It stays in the registry without an owning CDC, and
// one that attaches the handle later may delete it.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (VlDcImpl* d = VlDcFromHandle(h))
        if (d->wrapper == this)
            d->wrapper = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    m_owned = false;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    VlDcImpl* d = Impl();
    HDC h = m_hDC;
    // The handle is cleared before the context is freed, so this object does not hold the address
    // of something that is gone.
    m_hDC = m_hAttribDC = nullptr;
    // Frees the context if this CDC owns it or nobody does; one that belongs to another CDC is
    // merely let go.
    if (d && (m_owned || d->wrapper == this || d->wrapper == nullptr))
        FreeImpl(d);
    (void)h;
    m_owned = false;
    return TRUE;
}

// The argument has no influence: the new context starts with the default bitmap and the default
// state, whatever the other one holds. A context this CDC had before is deleted.
BOOL CDC::CreateCompatibleDC(CDC*)
{
    VlDcImpl* d = VlCreateDcImpl(*this, VlDcImpl::Target::Memory);
    m_owned = true;
    return d != nullptr;
}

// ---- Objects ----

namespace {
// Puts an object into a slot and returns the one before. The new one is held before the old is
// released, so selecting the object that is already there does not bring its count to zero in
// between.
template <typename Slot> HGDIOBJ Swap(Slot& slot, HGDIOBJ h)
{
    HGDIOBJ old = slot;
    Hold(h);
    slot = static_cast<Slot>(h);
    Release(old);
    return old;
}
} // namespace

// The way that pens, brushes, fonts, bitmaps and palettes take into the state. The slot is chosen
// by what the handle really is, and the previous object is returned so that the caller can put it
// back; null means nothing was changed, except for regions.
CGdiObject* CDC::SelectGdiObject(HGDIOBJ handle)
{
    VlDcImpl* d = Impl();
    Object* o = Lookup(handle);
    if (!d || !o)
        return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->kind) {
    case Kind::Pen: old = Swap(d->s.pen, handle); break;
    case Kind::Brush: old = Swap(d->s.brush, handle); break;
    case Kind::Font: old = Swap(d->s.font, handle); break;
    case Kind::Bitmap: {
        // Only memory contexts hold bitmaps; a bitmap can be in one context at a time.
        if (d->target != VlDcImpl::Target::Memory)
            return nullptr;
        // The count includes saved states. So a bitmap is refused while another context holds it,
        // and also when this context holds it just in a saved state. The default bitmap is shared
        // and exempt.
        if (o->selections > 0 && d->s.bitmap != handle && handle != DefaultBitmap())
            return nullptr;
        old = Swap(d->s.bitmap, handle);
        break;
    }
    case Kind::Palette: old = Swap(d->s.palette, handle); break;
    // A region becomes the clip by copy and has no previous object to return. The global
    // SelectObject deals with regions before it gets here, since it has a result code to hand
    // back.
    case Kind::Region: SelectClipRgn(CRgn::FromHandle(static_cast<HRGN>(handle))); return nullptr;
    }
    return CGdiObject::FromHandle(old);
}

CPen* CDC::SelectObject(CPen* pen)
{
    // A null pointer changes nothing and returns null, in this and the other typed versions. The
    // cast holds as long as the object behind the handle is of the class's kind.
    return static_cast<CPen*>(pen ? SelectGdiObject(pen->m_hObject) : nullptr);
}
CBrush* CDC::SelectObject(CBrush* brush)
{
    return static_cast<CBrush*>(brush ? SelectGdiObject(brush->m_hObject) : nullptr);
}
CFont* CDC::SelectObject(CFont* font)
{
    return static_cast<CFont*>(font ? SelectGdiObject(font->m_hObject) : nullptr);
}
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return static_cast<CBitmap*>(bitmap ? SelectGdiObject(bitmap->m_hObject) : nullptr);
}
int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectStockObject(int index) { return SelectGdiObject(GetStockObject(index)); }

CPalette* CDC::SelectPalette(CPalette* palette, BOOL)
{
    return static_cast<CPalette*>(palette ? SelectGdiObject(palette->m_hObject) : nullptr);
}

// Drawing is done in 32-bit colour, so no palette entry has to be mapped and the number of changed
// entries is 0.
UINT CDC::RealizePalette() { return 0; }

CPen* CDC::GetCurrentPen() const
{
    VlDcImpl* d = Impl();
    return d ? CPen::FromHandle(d->s.pen) : nullptr;
}
CBrush* CDC::GetCurrentBrush() const
{
    VlDcImpl* d = Impl();
    return d ? CBrush::FromHandle(d->s.brush) : nullptr;
}
CFont* CDC::GetCurrentFont() const
{
    VlDcImpl* d = Impl();
    return d ? CFont::FromHandle(d->s.font) : nullptr;
}
CBitmap* CDC::GetCurrentBitmap() const
{
    VlDcImpl* d = Impl();
    // Contexts other than memory ones have no bitmap, and for them the result is null.
    return d && d->s.bitmap ? CBitmap::FromHandle(d->s.bitmap) : nullptr;
}
CPalette* CDC::GetCurrentPalette() const
{
    VlDcImpl* d = Impl();
    return d ? CPalette::FromHandle(d->s.palette) : nullptr;
}

// The whole body of a simple setter, returns included, so it must be the last thing in its
// function. It gives the old value, or the zero value of the return type when there is no context.
#define VL_DC_SET(field, value)                \
    VlDcImpl* d = Impl();                      \
    if (!d)                                    \
        return {};                             \
    auto old = d->s.field;                     \
    d->s.field = value;                        \
    return old;

// Takes effect when the stock DC_BRUSH is in use; MakeBrush recognises it by its handle.
COLORREF CDC::SetDCBrushColor(COLORREF color) { VL_DC_SET(dcBrushColor, color) }
COLORREF CDC::SetDCPenColor(COLORREF color) { VL_DC_SET(dcPenColor, color) }

COLORREF CDC::SetTextColor(COLORREF color)
{
    VlDcImpl* d = Impl();
    // The shared setter body is not used here because its 0 would be black, a valid colour; the
    // failure needs a value of its own.
    if (!d)
        return CLR_INVALID;
    COLORREF old = d->s.textColor;
    d->s.textColor = color;
    return old;
}
COLORREF CDC::GetTextColor() const { return Impl() ? Impl()->s.textColor : CLR_INVALID; }
COLORREF CDC::SetBkColor(COLORREF color)
{
    VlDcImpl* d = Impl();
    if (!d)
        return CLR_INVALID;
    COLORREF old = d->s.bkColor;
    d->s.bkColor = color;
    return old;
}
COLORREF CDC::GetBkColor() const { return Impl() ? Impl()->s.bkColor : CLR_INVALID; }
int CDC::SetBkMode(int mode)
{
    // An unknown mode is turned down and the old one stays. The 0 returned is no valid mode, so
    // callers can tell.
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    VL_DC_SET(bkMode, mode)
}
int CDC::GetBkMode() const { return Impl() ? Impl()->s.bkMode : 0; }
UINT CDC::SetTextAlign(UINT flags)
{
    VlDcImpl* d = Impl();
    // Zero is a valid alignment (left and top), hence the separate error value.
    if (!d)
        return GDI_ERROR;
    UINT old = d->s.textAlign;
    d->s.textAlign = flags;
    return old;
}
UINT CDC::GetTextAlign() const { return Impl() ? Impl()->s.textAlign : GDI_ERROR; }
int CDC::SetROP2(int mode)
{
    // The modes run from R2_BLACK, 1, to R2_WHITE, 16; other numbers are refused, so the state
    // holds a mode that Rop2Mode and MakePen know.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    VL_DC_SET(rop2, mode)
}
int CDC::GetROP2() const { return Impl() ? Impl()->s.rop2 : 0; }
int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    VL_DC_SET(polyFillMode, mode)
}
int CDC::GetPolyFillMode() const { return Impl() ? Impl()->s.polyFillMode : 0; }
// HALFTONE makes the stretching blits smooth the picture, and the other modes take the nearest
// pixel.
int CDC::SetStretchBltMode(int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    VL_DC_SET(stretchMode, mode)
}
int CDC::GetStretchBltMode() const { return Impl() ? Impl()->s.stretchMode : 0; }
int CDC::SetTextCharacterExtra(int extra) { VL_DC_SET(charExtra, extra) }
int CDC::GetTextCharacterExtra() const { return Impl() ? Impl()->s.charExtra : 0; }

CPoint CDC::SetBrushOrg(int x, int y)
{
    VlDcImpl* d = Impl();
    if (!d)
        return CPoint();
    CPoint old(d->s.brushOrg);
    // Kept in device units and used as it is when a hatch or pattern is placed, so it does not
    // follow the mapping.
    d->s.brushOrg = POINT{x, y};
    return old;
}
CPoint CDC::GetBrushOrg() const { return Impl() ? CPoint(Impl()->s.brushOrg) : CPoint(); }

COLORREF CDC::GetNearestColor(COLORREF color) const
{
    VlDcImpl* d = Impl();
    if (!d)
        return CLR_INVALID;
    // A two-colour bitmap shows white from a grey level of 128 upwards: RGB(200, 200, 200) comes
    // back as white. Elsewhere the colour is kept and just its top byte is cleared.
    if (IsMonoTarget(*d))
        return qGray(GetRValue(color), GetGValue(color), GetBValue(color)) >= 128 ? RGB(255, 255, 255) : 0;
    return Rgb(color);
}

// ---- Mapping ----

int CDC::SetMapMode(int mode)
{
    VlDcImpl* d = Impl();
    if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    int old = d->s.mapMode;
    d->s.mapMode = mode;
    // A fixed mode replaces both extents. The two freely scaled modes start from the extents in
    // force, so going from MM_TWIPS to MM_ANISOTROPIC keeps the twips scale until new extents are
    // set. The origins stay in either case.
    if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        FixedExtents(*d);
    else
        FixIsotropic(*d);
    return old;
}
int CDC::GetMapMode() const { return Impl() ? Impl()->s.mapMode : 0; }

namespace {
// The viewport and the window each have an origin and an extent, set alike.
CPoint SetOrigin(VlDcImpl* d, POINT VlDcState::*origin, int x, int y)
{
    if (!d)
        return CPoint();
    CPoint old(d->s.*origin);
    d->s.*origin = POINT{x, y};
    return old;
}

// An extent is taken only in the two modes that scale freely, and never as zero.
CSize SetExtent(VlDcImpl* d, SIZE VlDcState::*extent, int cx, int cy)
{
    if (!d)
        return CSize();
    // The old extent is returned even when the new one is refused, so the result does not tell
    // whether the call took effect.
    CSize old(d->s.*extent);
    if ((d->s.mapMode == MM_ISOTROPIC || d->s.mapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        d->s.*extent = SIZE{cx, cy};
        // The order of the calls matters in MM_ISOTROPIC, as each one is fitted to the other
        // extent in force. From 1 by 1, setting the window to 100 by 50 and then the viewport to
        // 300 by 200 gives a viewport of 300 by 150; the other way round it becomes 200 by 100.
        FixIsotropic(*d);
    }
    return old;
}

// Multiplies an extent by two fractions and sets it through the given setter, whose rules still
// hold: in a fixed mode nothing changes. A zero denominator returns the current extent and sets
// nothing.
CSize ScaleExtent(CDC& dc, CSize (CDC::*set)(int, int), CSize e, int xNum, int xDenom, int yNum, int yDenom)
{
    if (!xDenom || !yDenom)
        return e;
    return (dc.*set)(MulDiv(e.cx, xNum, xDenom), MulDiv(e.cy, yNum, yDenom));
}
} // namespace

CPoint CDC::SetViewportOrg(int x, int y) { return SetOrigin(Impl(), &VlDcState::viewportOrg, x, y); }
CPoint CDC::GetViewportOrg() const { return Impl() ? CPoint(Impl()->s.viewportOrg) : CPoint(); }
CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    // The offset is added to the current origin, in device units for the viewport and in logical
    // units for the window.
    CPoint p = GetViewportOrg();
    return SetViewportOrg(p.x + dx, p.y + dy);
}
CSize CDC::SetViewportExt(int cx, int cy) { return SetExtent(Impl(), &VlDcState::viewportExt, cx, cy); }
CSize CDC::GetViewportExt() const { return Impl() ? CSize(Impl()->s.viewportExt) : CSize(); }
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return ScaleExtent(*this, &CDC::SetViewportExt, GetViewportExt(), xNum, xDenom, yNum, yDenom);
}
CPoint CDC::SetWindowOrg(int x, int y) { return SetOrigin(Impl(), &VlDcState::windowOrg, x, y); }
CPoint CDC::GetWindowOrg() const { return Impl() ? CPoint(Impl()->s.windowOrg) : CPoint(); }
CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    CPoint p = GetWindowOrg();
    return SetWindowOrg(p.x + dx, p.y + dy);
}
CSize CDC::SetWindowExt(int cx, int cy) { return SetExtent(Impl(), &VlDcState::windowExt, cx, cy); }
CSize CDC::GetWindowExt() const { return Impl() ? CSize(Impl()->s.windowExt) : CSize(); }
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return ScaleExtent(*this, &CDC::SetWindowExt, GetWindowExt(), xNum, xDenom, yNum, yDenom);
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    VlDcImpl* d = Impl();
    if (!d || !points)
        return;
    for (int i = 0; i < count; ++i) {
        QPoint p = ToDev(*d, points[i].x, points[i].y);
        points[i] = POINT{p.x(), p.y()};
    }
}
// A RECT is laid out as two points, left-top and right-bottom, and is converted as such. The
// corners are not sorted, so where y grows upwards the top can end up below the bottom.
void CDC::LPtoDP(LPRECT rect) const { LPtoDP(reinterpret_cast<LPPOINT>(rect), 2); }
void CDC::LPtoDP(LPSIZE size) const
{
    VlDcImpl* d = Impl();
    if (!d || !size)
        return;
    // A size has no position, so the origins are left out, and the absolute extents keep a
    // positive size positive on a flipped axis: 100 units of MM_LOENGLISH at 96 dpi are 96 pixels.
    size->cx = static_cast<LONG>(RoundDiv(static_cast<long long>(size->cx) * std::abs(d->s.viewportExt.cx),
                                          std::abs(d->s.windowExt.cx)));
    size->cy = static_cast<LONG>(RoundDiv(static_cast<long long>(size->cy) * std::abs(d->s.viewportExt.cy),
                                          std::abs(d->s.windowExt.cy)));
}
void CDC::DPtoLP(LPPOINT points, int count) const
{
    VlDcImpl* d = Impl();
    if (!d || !points)
        return;
    for (int i = 0; i < count; ++i)
        points[i] = FromDev(*d, points[i].x, points[i].y);
}
void CDC::DPtoLP(LPRECT rect) const { DPtoLP(reinterpret_cast<LPPOINT>(rect), 2); }
void CDC::DPtoLP(LPSIZE size) const
{
    VlDcImpl* d = Impl();
    if (!d || !size)
        return;
    // The reverse of the above. Text is measured in pixels and comes through here to reach logical
    // units.
    size->cx = static_cast<LONG>(RoundDiv(static_cast<long long>(size->cx) * std::abs(d->s.windowExt.cx),
                                          std::abs(d->s.viewportExt.cx)));
    size->cy = static_cast<LONG>(RoundDiv(static_cast<long long>(size->cy) * std::abs(d->s.windowExt.cy),
                                          std::abs(d->s.viewportExt.cy)));
}
void CDC::HIMETRICtoDP(LPSIZE size) const
{
    if (!size)
        return;
    // There are 2540 hundredths of a millimetre in an inch, so 2540 at 96 dpi becomes 96 pixels.
    // The mapping mode plays no part.
    size->cx = MulDiv(size->cx, GetDeviceCaps(LOGPIXELSX), 2540);
    size->cy = MulDiv(size->cy, GetDeviceCaps(LOGPIXELSY), 2540);
}
void CDC::DPtoHIMETRIC(LPSIZE size) const
{
    if (!size)
        return;
    size->cx = MulDiv(size->cx, 2540, GetDeviceCaps(LOGPIXELSX));
    size->cy = MulDiv(size->cy, 2540, GetDeviceCaps(LOGPIXELSY));
}
void CDC::LPtoHIMETRIC(LPSIZE size) const
{
    // Goes by way of device pixels, so the result is rounded twice and is no finer than a pixel.
    LPtoDP(size);
    DPtoHIMETRIC(size);
}
void CDC::HIMETRICtoLP(LPSIZE size) const
{
    HIMETRICtoDP(size);
    DPtoLP(size);
}

// ---- State ----

int CDC::SaveDC()
{
    VlDcImpl* d = Impl();
    // Each saved state holds the context's objects and clip region; a metafile may ask for
    // a save per record, so the number kept at once has a limit, past which a save fails.
    if (!d || d->saved.size() >= static_cast<std::size_t>(kMaxSavedDcStates))
        return 0;
    // The copy about to be saved is a second holder of the same objects. Without this count,
    // restoring would release them once too often. An open path is not part of the state and is
    // not saved.
    HoldState(d->s);
    d->saved.push_back(d->s);
    // The number returned is the depth, counted from 1, and RestoreDC takes it as its argument; 0
    // is left free to mean failure.
    return static_cast<int>(d->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    VlDcImpl* d = Impl();
    if (!d || d->saved.empty())
        return FALSE;
    int n = static_cast<int>(d->saved.size());
    // A positive number names a saved state and a negative one counts back from the newest: with 3
    // saved, -1 gives 3 + 1 - 1 = 3 and -2 gives 2. Zero ends up below 1 and is refused.
    int target = savedDC < 0 ? n + 1 + savedDC : savedDC;
    if (target < 1 || target > n)
        return FALSE;
    // Releases what the current state holds before it is overwritten, since afterwards its handles
    // would be lost.
    ReleaseState(d->s);
    d->s = d->saved[static_cast<std::size_t>(target - 1)];
    // The restored state keeps the hold it took when saved; the later saves are dropped.
    for (int i = n - 1; i >= target; --i)
        ReleaseState(d->saved[static_cast<std::size_t>(i)]);
    // The restored entry goes too, so the next SaveDC returns the same number that this state had.
    d->saved.resize(static_cast<std::size_t>(target - 1));
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const
{
    VlDcImpl* d = Impl();
    if (!d)
        return 0;
    // An information context counts as a printer when it has a printer's name, and as a screen
    // otherwise.
    bool printer = d->target == VlDcImpl::Target::Printer ||
                   (d->target == VlDcImpl::Target::Info && !d->printerName.isEmpty());
    int bpp = 32;
    // The colour depth is that of the selected bitmap, so it changes when another bitmap is
    // selected. A DIB section answers with the depth in its header.
    if (d->target == VlDcImpl::Target::Memory) {
        Bitmap* b = AsBitmap(d->s.bitmap);
        if (b)
            bpp = b->dibSection ? b->dibHeader.biBitCount : b->bitsPixel;
    }
    int horzRes, vertRes;
    if (printer) {
        horzRes = d->printableWidth;
        vertRes = d->printableHeight;
    } else if (d->target == VlDcImpl::Target::Painter && d->device) {
        horzRes = d->device->width();
        vertRes = d->device->height();
    } else {
        // Without a running GUI application there is no screen to ask, and 1024 by 768 is assumed.
        QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
        horzRes = screen ? screen->geometry().width() : 1024;
        vertRes = screen ? screen->geometry().height() : 768;
    }
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Millimetres worked out from pixels: 1920 at 96 dpi gives 1920 * 25.4 / 96 = 508.
    case HORZSIZE: return static_cast<int>(std::lround(horzRes * 25.4 / d->dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(vertRes * 25.4 / d->dpiY));
    case HORZRES: return horzRes;
    case VERTRES: return vertRes;
    case BITSPIXEL: return bpp;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    // Up to 8 bits the colours can be counted, 256 at the most; beyond that the answer is -1.
    case NUMCOLORS: return bpp <= 8 ? (1 << bpp) : -1;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB |
               (bpp == 8 ? RC_PALETTE : 0);
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of the two sides above: the root of 36² + 36² is 50.9.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return d->dpiX;
    case LOGPIXELSY: return d->dpiY;
    case SIZEPALETTE: return bpp <= 8 ? (1 << bpp) : 0;
    case NUMRESERVED: return bpp <= 8 ? 20 : 0;
    case COLORRES: return 24;
    // The sheet and its margins exist for printers; other contexts answer 0.
    case PHYSICALWIDTH: return printer ? d->physicalWidth : 0;
    case PHYSICALHEIGHT: return printer ? d->physicalHeight : 0;
    case PHYSICALOFFSETX: return printer ? d->offsetX : 0;
    case PHYSICALOFFSETY: return printer ? d->offsetY : 0;
    default: return 0;
    }
}

// ---- Clipping ----

namespace {
// Turns a region into the result code of the clipping calls. They pass what is visible and not
// just the clip, so a clip lying wholly off the surface is reported as empty.
int Complexity(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

int CDC::SelectClipRgn(CRgn* region) { return SelectClipRgn(region, RGN_COPY); }

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    VlDcImpl* d = Impl();
    if (!d)
        return ERROR;
    Region* r = region ? AsRegion(region->m_hObject) : nullptr;
    // A null region, or an object without a region behind it, removes the clip when copying. The
    // combining modes need a region and fail.
    if (!r) {
        if (mode != RGN_COPY)
            return ERROR;
        d->s.hasClip = false;
        d->s.clip = QRegion();
        return Complexity(VisibleRegion(*d));
    }
    // Without a clip the whole surface counts as the starting point, so excluding or adding a
    // region has something to work on.
    QRegion current = d->s.hasClip ? d->s.clip : QRegion(DeviceBounds(*d));
    switch (mode) {
    // The region is in device units and goes in unmapped, unlike the rectangles of ExcludeClipRect
    // and IntersectClipRect. It is copied, so the caller may delete its region afterwards.
    case RGN_COPY: d->s.clip = r->region; break;
    case RGN_AND: d->s.clip = current.intersected(r->region); break;
    case RGN_OR: d->s.clip = current.united(r->region); break;
    case RGN_XOR: d->s.clip = current.xored(r->region); break;
    case RGN_DIFF: d->s.clip = current.subtracted(r->region); break;
    // Left before hasClip is set, so an unknown mode changes nothing.
    default: return ERROR;
    }
    d->s.hasClip = true;
    return Complexity(VisibleRegion(*d));
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    VlDcImpl* d = Impl();
    if (!d)
        return ERROR;
    QRegion current = d->s.hasClip ? d->s.clip : QRegion(DeviceBounds(*d));
    // The rectangle is given in logical units and mapped now. Its right and bottom edges are not
    // part of it, so the pixels there stay visible.
    d->s.clip = current.subtracted(DevRect(*d, x1, y1, x2, y2));
    d->s.hasClip = true;
    return Complexity(VisibleRegion(*d));
}
int CDC::ExcludeClipRect(LPCRECT r) { return r ? ExcludeClipRect(r->left, r->top, r->right, r->bottom) : ERROR; }

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    VlDcImpl* d = Impl();
    if (!d)
        return ERROR;
    QRegion current = d->s.hasClip ? d->s.clip : QRegion(DeviceBounds(*d));
    d->s.clip = current.intersected(DevRect(*d, x1, y1, x2, y2));
    d->s.hasClip = true;
    return Complexity(VisibleRegion(*d));
}
int CDC::IntersectClipRect(LPCRECT r) { return r ? IntersectClipRect(r->left, r->top, r->right, r->bottom) : ERROR; }

int CDC::OffsetClipRgn(int dx, int dy)
{
    VlDcImpl* d = Impl();
    if (!d)
        return ERROR;
    if (d->s.hasClip) {
        // The offset is mapped as the difference between two points, which cancels the origins and
        // leaves the scale and the direction of the axes.
        QPoint a = ToDev(*d, 0, 0), b = ToDev(*d, dx, dy);
        d->s.clip.translate(b - a);
    }
    return Complexity(VisibleRegion(*d));
}

int CDC::GetClipBox(LPRECT rect) const
{
    VlDcImpl* d = Impl();
    if (!d || !rect)
        return ERROR;
    QRegion v = VisibleRegion(*d);
    QRect b = v.boundingRect();
    // Tested on the region, and the empty rectangle is given in fixed zeros, as mapping it back
    // could yield some other position.
    if (v.isEmpty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    // QRect's right and bottom are the last pixels inside, so one is added for the open edge that
    // RECT has: a surface 100 wide has right() at 99 and gives 100. The corners are sorted after
    // mapping back.
    POINT tl = FromDev(*d, b.left(), b.top()), br = FromDev(*d, b.right() + 1LL, b.bottom() + 1LL);
    *rect = RECT{std::min(tl.x, br.x), std::min(tl.y, br.y), std::max(tl.x, br.x), std::max(tl.y, br.y)};
    // Where y grows upwards the top is the larger number, so the sorted pair is turned round.
    if (d->s.mapMode != MM_TEXT && d->s.viewportExt.cy < 0 && d->s.windowExt.cy > 0)
        std::swap(rect->top, rect->bottom);
    return Complexity(v);
}

BOOL CDC::PtVisible(int x, int y) const
{
    VlDcImpl* d = Impl();
    return d && VisibleRegion(*d).contains(ToDev(*d, x, y));
}

BOOL CDC::RectVisible(LPCRECT r) const
{
    VlDcImpl* d = Impl();
    // True as soon as one pixel of the rectangle can be seen.
    return d && r && VisibleRegion(*d).intersects(DevRect(*d, r->left, r->top, r->right, r->bottom));
}

// ---- Lines and shapes ----

CPoint CDC::MoveTo(int x, int y)
{
    VlDcImpl* d = Impl();
    if (!d)
        return CPoint();
    CPoint old(d->s.current);
    // The position is kept in logical units, so a change of mapping moves the point on the device
    // that the next line starts from.
    d->s.current = POINT{x, y};
    // In a path this begins a new figure; what was there before stays open unless CloseFigure was
    // called.
    if (d->pathOpen)
        d->path.moveTo(ToDev(*d, x, y));
    return old;
}

CPoint CDC::GetCurrentPosition() const { return Impl() ? CPoint(Impl()->s.current) : CPoint(); }

BOOL CDC::LineTo(int x, int y)
{
    VlDcImpl* d = Impl();
    if (!d)
        return FALSE;
    // The start has to be mapped before the position is overwritten on the next line. The position
    // moves on even if the line cannot be drawn.
    QPoint a = ToDev(*d, d->s.current.x, d->s.current.y), b = ToDev(*d, x, y);
    d->s.current = POINT{x, y};
    if (d->pathOpen) {
        // A path begun without MoveTo starts at the current position.
        if (d->path.elementCount() == 0)
            d->path.moveTo(a);
        d->path.lineTo(b);
        return TRUE;
    }
    PaintScope scope(d);
    if (!scope.p)
        return FALSE;
    DrawLineGdi(scope.p, MakePen(*d), a, b);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    VlDcImpl* d = Impl();
    if (!d || !points || count < 2)
        return FALSE;
    QPolygon poly = DevPoly(*d, points, count);
    // The points go in as a figure of their own, starting with the first. The current position is
    // neither used nor moved.
    if (d->pathOpen) {
        d->path.moveTo(poly[0]);
        for (int i = 1; i < poly.size(); ++i)
            d->path.lineTo(poly[i]);
        return TRUE;
    }
    PaintScope scope(d);
    if (!scope.p)
        return FALSE;
    PenInfo pen = MakePen(*d);
    if (pen.null)
        return TRUE;
    scope.p->setPen(pen.pen);
    // Just the last segment is shortened. At the inner corners the next segment starts on the
    // shared pixel, so nothing is missing there.
    if (pen.width <= 1) {
        QPoint last = poly.back();
        poly.back() = TrimEnd(poly[poly.size() - 2], last);
    }
    scope.p->drawPolyline(poly);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count)
{
    VlDcImpl* d = Impl();
    if (!d || !points || count < 1)
        return FALSE;
    std::vector<POINT> all;
    // The current position goes in front of the points, so one given point is enough for a line.
    all.push_back(d->s.current);
    all.insert(all.end(), points, points + count);
    BOOL ok = Polyline(all.data(), static_cast<int>(all.size()));
    // Moves on whether or not Polyline could draw, as LineTo does.
    d->s.current = points[count - 1];
    return ok;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    VlDcImpl* d = Impl();
    if (!d || !points || count < 2)
        return FALSE;
    QPolygon poly = DevPoly(*d, points, count);
    // In a path the polygon is closed at once, so what is added after it is a separate figure.
    if (d->pathOpen) {
        d->path.addPolygon(poly);
        d->path.closeSubpath();
        return TRUE;
    }
    PaintScope scope(d);
    if (!scope.p)
        return FALSE;
    QPainterPath area;
    area.addPolygon(poly);
    // Where the outline crosses itself, ALTERNATE fills every other region and WINDING fills by
    // direction. The rule is read at the time of drawing.
    area.setFillRule(d->s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    FillWithBrush(scope.p, area, MakeBrush(*d, d->s.brush));
    PenInfo pen = MakePen(*d);
    if (!pen.null) {
        scope.p->setPen(pen.pen);
        // The interior was filled above, hatch background included, so the painter must draw the
        // outline alone.
        scope.p->setBrush(Qt::NoBrush);
        scope.p->drawPolygon(poly);
    }
    return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygons)
{
    if (!points || !counts || polygons <= 0)
        return FALSE;
    int offset = 0;
    for (int i = 0; i < polygons; ++i) {
        // The points of the polygons lie one after another and counts gives the length of each. A
        // failure ends the loop, and the polygons before it are already drawn.
        if (!Polygon(points + offset, counts[i]))
            return FALSE;
        offset += counts[i];
    }
    return TRUE;
}

namespace {
QPainterPath BezierPath(const QPolygon& poly)
{
    QPainterPath path;
    path.moveTo(poly[0]);
    // After the start point, each step takes two control points and an end point: 7 points give
    // the steps at 1 and 4, two curves. The callers make sure that there are at least four points.
    for (int i = 1; i + 2 < poly.size() + 0 && i + 2 <= poly.size() - 1 + 0; i += 3)
        path.cubicTo(poly[i], poly[i + 1], poly[i + 2]);
    return path;
}
} // namespace

BOOL CDC::PolyBezier(const POINT* points, int count)
{
    VlDcImpl* d = Impl();
    // One start point, then three points per curve.
    if (!d || !points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    QPolygon poly = DevPoly(*d, points, count);
    QPainterPath path = BezierPath(poly);
    // Enters the path as a figure of its own, starting at its first point; PolyBezierTo is the
    // call that continues a figure.
    if (d->pathOpen) {
        d->path.addPath(path);
        return TRUE;
    }
    PaintScope scope(d);
    if (!scope.p)
        return FALSE;
    PenInfo pen = MakePen(*d);
    if (!pen.null) {
        scope.p->setPen(pen.pen);
        scope.p->setBrush(Qt::NoBrush);
        scope.p->drawPath(path);
    }
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count)
{
    VlDcImpl* d = Impl();
    // The start is the current position, so the points have to come in whole groups of three.
    if (!d || !points || count < 3 || count % 3 != 0)
        return FALSE;
    if (d->pathOpen) {
        // The curves continue the figure from the current position, as lines do, so that
        // a closed outline made of lines and curves fills as one shape.
        if (d->path.elementCount() == 0)
            d->path.moveTo(ToDev(*d, d->s.current.x, d->s.current.y));
        const QPolygon poly = DevPoly(*d, points, count);
        for (int i = 0; i + 2 < poly.size(); i += 3)
            d->path.cubicTo(poly[i], poly[i + 1], poly[i + 2]);
        d->s.current = points[count - 1];
        return TRUE;
    }
    // With the current position in front, 3n points become the 3n + 1 that PolyBezier asks for.
    std::vector<POINT> all;
    all.push_back(d->s.current);
    all.insert(all.end(), points, points + count);
    BOOL ok = PolyBezier(all.data(), static_cast<int>(all.size()));
    d->s.current = points[count - 1];
    return ok;
}

namespace {
// The shape rectangles of GDI leave out the right and bottom edges: a one-pixel frame
// runs along left..right-1 and top..bottom-1.
template <typename Draw> BOOL ShapeOp(CDC& dc, int x1, int y1, int x2, int y2, Draw draw, bool pathable = true)
{
    // The common frame of the box-shaped figures. It calls draw once, with a painter and a null
    // path or with a null painter and a path to fill, so the function passed in must handle both.
    // The rectangle it gets is in sorted device pixels.
    VlDcImpl* d = dc.Impl();
    if (!d)
        return FALSE;
    QRect r = DevRect(*d, x1, y1, x2, y2);
    if (d->pathOpen && pathable) {
        QPainterPath p;
        draw(nullptr, r, &p);
        d->path.addPath(p);
        return TRUE;
    }
    PaintScope scope(d);
    if (!scope.p)
        return FALSE;
    draw(scope.p, r, nullptr);
    return TRUE;
}

// An inside-frame pen keeps a closed figure's line within its bounding rectangle: the
// figure shrinks by half the line, since the line is drawn centred on it.
QRectF InsideFrameBox(const VlDcImpl& d, const QRectF& box)
{
    // A pen of 6 on a box of 100 by 50 gives a box of 94 by 44, moved in by 3. Other pens are
    // drawn centred on the edge and the box stays.
    const PenInfo pen = MakePen(d);
    if (pen.null || !pen.insideFrame || pen.width <= 1)
        return box;
    const double half = pen.width / 2.0;
    // A box no larger than the pen has no room left, so it shrinks to its centre and no negative
    // size comes out.
    if (box.width() <= 2 * half || box.height() <= 2 * half)
        return QRectF(box.center(), box.center());
    return box.adjusted(half, half, -half, -half);
}

void StrokeAndFill(VlDcImpl& d, QPainter* p, const QPainterPath& outline)
{
    // The fill comes first, so the pen covers its edge and the outline keeps its full width.
    FillWithBrush(p, outline, MakeBrush(d, d.s.brush));
    PenInfo pen = MakePen(d);
    if (!pen.null) {
        p->setPen(pen.pen);
        p->setBrush(Qt::NoBrush);
        p->drawPath(outline);
    }
}
} // namespace

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    VlDcImpl* d = Impl();
    return ShapeOp(*this, x1, y1, x2, y2, [d](QPainter* p, QRect r, QPainterPath* path) {
        // An empty rectangle has no frame, and the sizes reduced by one below would turn negative.
        if (r.width() < 1 || r.height() < 1)
            return;
        // The outline runs through pixel positions: a rectangle from 10 to 20 is 10 pixels wide,
        // its outline goes from 10 to 19, and the pen paints both ends.
        QRectF outline(r.left(), r.top(), r.width() - 1, r.height() - 1);
        if (path) {
            path->addRect(outline);
            return;
        }
        // The pen is made when drawing, so a rectangle stored in a path takes the pen selected
        // when the path is stroked.
        PenInfo pen = MakePen(*d);
        // The interior lies inside the frame; without a pen it loses the right and bottom rows.
        QRect inner = pen.null ? QRect(r.left(), r.top(), r.width() - 1, r.height() - 1)
                               : QRect(r.left() + 1, r.top() + 1, r.width() - 2, r.height() - 2);
        FillWithBrush(p, inner, MakeBrush(*d, d->s.brush));
        if (!pen.null) {
            p->setPen(pen.pen);
            p->setBrush(Qt::NoBrush);
            p->drawRect(outline);
        }
    });
}
BOOL CDC::Rectangle(LPCRECT r) { return r ? Rectangle(r->left, r->top, r->right, r->bottom) : FALSE; }

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    VlDcImpl* d = Impl();
    // GDI gives the full width and height of the corner ellipse and Qt wants radii, hence the
    // halves: a corner 20 pixels wide has a radius of 10.
    int rx = static_cast<int>(std::lround(std::abs(x3) * ScaleX(*d) / 2.0));
    int ry = static_cast<int>(std::lround(std::abs(y3) * ScaleY(*d) / 2.0));
    return ShapeOp(*this, x1, y1, x2, y2, [d, rx, ry](QPainter* p, QRect r, QPainterPath* path) {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(r.left(), r.top(), r.width() - 1, r.height() - 1), rx, ry);
        if (path)
            *path = outline;
        else
            StrokeAndFill(*d, p, outline);
    });
}
BOOL CDC::RoundRect(LPCRECT r, POINT c) { return r ? RoundRect(r->left, r->top, r->right, r->bottom, c.x, c.y) : FALSE; }

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    VlDcImpl* d = Impl();
    return ShapeOp(*this, x1, y1, x2, y2, [d](QPainter* p, QRect r, QPainterPath* path) {
        QPainterPath outline;
        const QRectF box(r.left(), r.top(), r.width() - 1, r.height() - 1);
        // A path records the plain box. The pen is chosen when the path is stroked, so its width
        // cannot be allowed for here.
        outline.addEllipse(path ? box : InsideFrameBox(*d, box));
        if (path)
            *path = outline;
        else
            StrokeAndFill(*d, p, outline);
    });
}
BOOL CDC::Ellipse(LPCRECT r) { return r ? Ellipse(r->left, r->top, r->right, r->bottom) : FALSE; }

namespace {
// Arc is an open curve without a fill, Pie joins its ends to the centre and Chord joins them to
// each other.
enum class ArcKind { Arc, Pie, Chord };
BOOL ArcOp(CDC& dc, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    VlDcImpl* d = dc.Impl();
    if (!d)
        return FALSE;
    // The two points need not lie on the ellipse. Just their direction from its centre is used, to
    // find where the curve starts and ends.
    QPoint s = ToDev(*d, x3, y3), e = ToDev(*d, x4, y4);
    return ShapeOp(
        dc, x1, y1, x2, y2,
        [d, kind, s, e](QPainter* p, QRect r, QPainterPath* path) {
            QRectF box(r.left(), r.top(), r.width() - 1, r.height() - 1);
            if (!path)
                box = InsideFrameBox(*d, box);
            QPointF c = box.center();
            // Angles of the radials, counter-clockwise from three o'clock; arcs run
            // counter-clockwise from start to end.
            double a0 = std::atan2(-(s.y() - c.y()), s.x() - c.x()) * 180.0 / M_PI;
            // Device y grows downwards and angles are counted upwards, so the difference in y is
            // negated for both points.
            double a1 = std::atan2(-(e.y() - c.y()), e.x() - c.x()) * 180.0 / M_PI;
            double span = a1 - a0;
            // Brings the span into the range above 0 up to 360, so the curve runs
            // counter-clockwise: from 90 to 0 degrees is -90 and becomes 270. Two points in the
            // same direction give 360, the whole ellipse.
            while (span <= 0)
                span += 360.0;
            QPainterPath outline;
            // For a pie the path begins at the centre, and arcTo adds the line to the start of the
            // curve. The other two begin on the curve itself, so that no such line appears.
            if (kind == ArcKind::Pie)
                outline.moveTo(c);
            else
                outline.arcMoveTo(box, a0);
            outline.arcTo(box, a0, span);
            if (kind != ArcKind::Arc)
                outline.closeSubpath();
            if (path) {
                *path = outline;
                return;
            }
            // An open arc has no inside, so the brush is left out.
            if (kind == ArcKind::Arc) {
                PenInfo pen = MakePen(*d);
                if (!pen.null) {
                    p->setPen(pen.pen);
                    p->drawPath(outline);
                }
            } else {
                StrokeAndFill(*d, p, outline);
            }
        });
}
} // namespace

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcOp(*this, ArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcOp(*this, ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcOp(*this, ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    VlDcImpl* d = Impl();
    if (!d)
        return CLR_INVALID;
    QPoint p = ToDev(*d, x, y);
    // A pixel outside the clip or the surface is reported as a failure and not drawn, unlike a
    // rectangle that is merely cut off.
    if (!VisibleRegion(*d).contains(p))
        return CLR_INVALID;
    {
        PaintScope scope(d, false);
        if (!scope.p)
            return CLR_INVALID;
        scope.p->fillRect(QRect(p, QSize(1, 1)), ToQColor(Rgb(color)));
    }
    // Returns the colour as the surface can show it, which on a two-colour bitmap is black or
    // white.
    return GetNearestColor(color);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF color) { return SetPixel(x, y, color) != CLR_INVALID; }

COLORREF CDC::GetPixel(int x, int y) const
{
    VlDcImpl* d = Impl();
    // Pixels can be read from a bitmap; a window or a page offers no way back.
    if (!d || d->target != VlDcImpl::Target::Memory)
        return CLR_INVALID;
    Bitmap* b = AsBitmap(d->s.bitmap);
    QPoint p = ToDev(*d, x, y);
    // The clip limits reading as well as writing.
    if (!b || b->image.isNull() || !VisibleRegion(*d).contains(p))
        return CLR_INVALID;
    return FromQRgb(b->BeginDraw().pixel(p));
}

// ---- Paths ----

BOOL CDC::BeginPath()
{
    VlDcImpl* d = Impl();
    if (!d)
        return FALSE;
    // Drops a path that was still open or finished. From here on the line and shape calls add to
    // the new one, in device units under the mapping in force at each call.
    d->path = QPainterPath();
    d->pathOpen = true;
    d->pathDone = false;
    return TRUE;
}

BOOL CDC::EndPath()
{
    VlDcImpl* d = Impl();
    // Moves the path from open to finished, the state in which it can be stroked, filled, read or
    // made the clip.
    if (!d || !d->pathOpen)
        return FALSE;
    d->pathOpen = false;
    d->pathDone = true;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    VlDcImpl* d = Impl();
    if (!d)
        return FALSE;
    // Works in any state and leaves neither an open nor a finished path.
    d->path = QPainterPath();
    d->pathOpen = d->pathDone = false;
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    VlDcImpl* d = Impl();
    if (!d || !d->pathOpen)
        return FALSE;
    // Joins the last point to the start of the figure; a gap closed this way gets a proper corner
    // when it is stroked.
    d->path.closeSubpath();
    return TRUE;
}

namespace {
// Strokes, fills or both. A path serves once, and it must have been finished with EndPath.
BOOL UsePath(CDC& dc, bool stroke, bool fill)
{
    VlDcImpl* d = dc.Impl();
    if (!d || !d->pathDone)
        return FALSE;
    // The path is taken out of the context before painting, so it is used up even when there is
    // nothing to paint on.
    QPainterPath path = d->path;
    d->path = QPainterPath();
    d->pathDone = false;
    path.setFillRule(d->s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    PaintScope scope(d);
    if (!scope.p)
        return FALSE;
    // Filled before it is stroked, so the line lies on top of the edge.
    if (fill)
        FillWithBrush(scope.p, path, MakeBrush(*d, d->s.brush));
    if (stroke) {
        PenInfo pen = MakePen(*d);
        if (!pen.null) {
            scope.p->setPen(pen.pen);
            scope.p->setBrush(Qt::NoBrush);
            scope.p->drawPath(path);
        }
    }
    return TRUE;
}
} // namespace

int CDC::GetPath(LPPOINT points, LPBYTE types, int count) const
{
    VlDcImpl* d = Impl();
    if (!d || !d->pathDone || count < 0)
        return -1;
    const QPainterPath& path = d->path;
    int n = path.elementCount();
    // Called with a count of 0 it gives the number of points, so that the caller can make room and
    // ask again. Reading does not use up the path.
    if (count == 0)
        return n;
    if (count < n || !points || !types)
        return -1;
    for (int i = 0; i < n; ++i) {
        QPainterPath::Element e = path.elementAt(i);
        // The path is kept in device units and converted back with the mapping in force now, which
        // may differ from the one it was built with.
        points[i] = FromDev(*d, static_cast<int>(std::lround(e.x)), static_cast<int>(std::lround(e.y)));
        switch (e.type) {
        case QPainterPath::MoveToElement: types[i] = PT_MOVETO; break;
        case QPainterPath::LineToElement: types[i] = PT_LINETO; break;
        // The elements of a curve, two control points and the end, are three entries of the same
        // type.
        default: types[i] = PT_BEZIERTO; break;
        }
    }
    return n;
}

BOOL CDC::StrokePath() { return UsePath(*this, true, false); }
BOOL CDC::FillPath() { return UsePath(*this, false, true); }
BOOL CDC::StrokeAndFillPath() { return UsePath(*this, true, true); }

BOOL CDC::SelectClipPath(int mode)
{
    VlDcImpl* d = Impl();
    if (!d || !d->pathDone)
        return FALSE;
    d->path.setFillRule(d->s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Curves are flattened to straight pieces, as a region knows whole pixels alone. The result is
    // in device units, which is what SelectClipRgn expects.
    QRegion r(d->path.toFillPolygon().toPolygon(), d->path.fillRule());
    d->path = QPainterPath();
    d->pathDone = false;
    CRgn rgn;
    // An empty region is created to get a valid object, whose contents are then replaced by the
    // path's.
    rgn.CreateRectRgn(0, 0, 0, 0);
    AsRegion(rgn.m_hObject)->region = r;
    return SelectClipRgn(&rgn, mode) != ERROR;
}

// ---- Areas ----

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    VlDcImpl* d = Impl();
    if (!d || !rect || !brush)
        return;
    // Needs no selected brush and ignores the mixing mode; the brush given is used for this call
    // alone.
    PaintScope scope(d, false);
    if (!scope.p)
        return;
    FillWithBrush(scope.p, DevRect(*d, rect->left, rect->top, rect->right, rect->bottom),
                  MakeBrush(*d, brush->m_hObject));
}

namespace {
// Done as an opaque text background, so it leaves the background colour set. The corners
// come in 64 bits: a rectangle's width need not fit its own type.
void FillSolidCorners(VlDcImpl* d, long long left, long long top, long long right, long long bottom, COLORREF color)
{
    if (!d)
        return;
    // The colour is set even when there is nothing to paint on. DrawEdge relies on saving and
    // restoring it around these fills.
    d->s.bkColor = color;
    PaintScope scope(d, false);
    if (!scope.p)
        return;
    scope.p->fillRect(DevRect(*d, left, top, right, bottom), ToQColor(Rgb(color)));
}
} // namespace

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (rect)
        FillSolidCorners(Impl(), rect->left, rect->top, rect->right, rect->bottom, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // The sum is formed in 64 bits: x and cx of 2,000,000,000 each would not fit in 32.
    FillSolidCorners(Impl(), x, y, static_cast<long long>(x) + cx, static_cast<long long>(y) + cy, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    VlDcImpl* d = Impl();
    if (!d || !rect || !brush)
        return;
    QRect r = DevRect(*d, rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    PaintScope scope(d, false);
    if (!scope.p)
        return;
    BrushInfo b = MakeBrush(*d, brush->m_hObject);
    // The four edges are one device pixel thick whatever the mapping is. QRect's bottom and right
    // are the last pixels inside, so the frame stays within the rectangle.
    FillWithBrush(scope.p, QRect(r.left(), r.top(), r.width(), 1), b);
    FillWithBrush(scope.p, QRect(r.left(), r.bottom(), r.width(), 1), b);
    FillWithBrush(scope.p, QRect(r.left(), r.top(), 1, r.height()), b);
    FillWithBrush(scope.p, QRect(r.right(), r.top(), 1, r.height()), b);
}

void CDC::InvertRect(LPCRECT rect)
{
    // DSTINVERT uses neither source nor brush, and doing it a second time brings the picture back.
    if (rect)
        PatBlt(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // Top and left take the first colour except at their far ends, which belong to the
    // bottom-right colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    // For 10 by 5 at the origin, the top covers x 0 to 8 and the left y 0 to 3; the right column x
    // = 9 and the bottom row y = 4 are complete. The background colour is left at bottomRight.
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags)
{
    VlDcImpl* d = Impl();
    if (!d || !rect)
        return FALSE;
    // The fills below change the background colour, which the caller must get back unchanged.
    COLORREF savedBk = d->s.bkColor;
    CRect r(*rect);
    // Draws one frame, one unit thick, on the sides asked for and then shrinks r on those sides,
    // so that the next call draws inside the first. The right and bottom come last and own the
    // shared corners.
    auto ring = [&](COLORREF tl, COLORREF br) {
        if (r.IsRectEmpty())
            return;
        if (flags & BF_LEFT)
            FillSolidRect(r.left, r.top, 1, r.Height() - 1, tl);
        if (flags & BF_TOP)
            FillSolidRect(r.left, r.top, r.Width() - 1, 1, tl);
        if (flags & BF_RIGHT)
            FillSolidRect(r.right - 1, r.top, 1, r.Height(), br);
        if (flags & BF_BOTTOM)
            FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, br);
        if (flags & BF_LEFT)
            r.left++;
        if (flags & BF_TOP)
            r.top++;
        if (flags & BF_RIGHT)
            r.right--;
        if (flags & BF_BOTTOM)
            r.bottom--;
    };
    bool mono = flags & BF_MONO, flat = flags & BF_FLAT;
    COLORREF light = SysColor(COLOR_3DLIGHT), hilight = SysColor(COLOR_BTNHIGHLIGHT),
             shadow = SysColor(COLOR_BTNSHADOW), dark = SysColor(COLOR_3DDKSHADOW), face = SysColor(COLOR_BTNFACE);
    // An edge is made of an outer and an inner ring, either of which may be missing.
    UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    // A monochrome edge is a single frame, even when both rings were asked for.
    if (mono) {
        if (outer || inner)
            ring(SysColor(COLOR_WINDOWFRAME), SysColor(COLOR_WINDOWFRAME));
    } else if (flat) {
        if (outer)
            ring(shadow, shadow);
        if (inner)
            ring(face, face);
    } else {
        // Outer ring: raised is light / dark shadow, sunken the reverse with shadow / highlight.
        if (outer == BDR_RAISEDOUTER)
            ring(flags & BF_SOFT ? hilight : light, dark);
        else if (outer == BDR_SUNKENOUTER)
            ring(flags & BF_SOFT ? dark : shadow, hilight);
        if (inner == BDR_RAISEDINNER)
            ring(flags & BF_SOFT ? light : hilight, shadow);
        else if (inner == BDR_SUNKENINNER)
            ring(flags & BF_SOFT ? shadow : dark, light);
    }
    // Fills what the rings have left over, as r has shrunk by then.
    if (flags & BF_MIDDLE)
        FillSolidRect(&r, mono ? SysColor(COLOR_WINDOW) : face);
    d->s.bkColor = savedBk;
    // Gives the caller the space inside the edge, to draw the contents in.
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    VlDcImpl* d = Impl();
    if (!d || !rect)
        return;
    QRect r = DevRect(*d, rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    // Every other pixel of the frame is inverted, so drawing it twice removes it.
    PaintScope scope(d, false);
    if (!scope.p)
        return;
    // White mixed by exclusive-or inverts the pixel, so a dot painted twice would vanish; the
    // points collected below must not repeat.
    scope.p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPolygon dots;
    for (int x = r.left(); x <= r.right(); x += 2) {
        dots << QPoint(x, r.top());
        if (r.bottom() != r.top() && ((x - r.left() + r.height() - 1) % 2 == 0))
            dots << QPoint(x, r.bottom());
    }
    // Starts one row down and stops one row early, since the rows at the top and bottom were dealt
    // with above and a repeated corner would cancel itself.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        if ((y - r.top()) % 2 == 0) {
            dots << QPoint(r.left(), y);
            if (r.right() != r.left() && ((r.width() - 1 + y - r.top()) % 2 == 0))
                dots << QPoint(r.right(), y);
        }
    }
    for (const QPoint& p : dots)
        scope.p->fillRect(QRect(p, QSize(1, 1)), Qt::white);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    VlDcImpl* d = Impl();
    Region* r = region ? AsRegion(region->m_hObject) : nullptr;
    if (!d || !r || !brush)
        return FALSE;
    PaintScope scope(d, false);
    if (!scope.p)
        return FALSE;
    QPainterPath path;
    // A region is in device units already and goes in unmapped.
    path.addRegion(r->region);
    FillWithBrush(scope.p, path, MakeBrush(*d, brush->m_hObject));
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    VlDcImpl* d = Impl();
    Region* r = region ? AsRegion(region->m_hObject) : nullptr;
    if (!d || !r || !brush)
        return FALSE;
    QRegion inner = r->region;
    QRegion shrunk = inner;
    for (int dx = -width + 1; dx < width; ++dx)
        for (int dy = -height + 1; dy < height; ++dy)
            shrunk = shrunk.intersected(inner.translated(dx, dy));
    QRegion frame = inner.subtracted(shrunk);
    PaintScope scope(d, false);
    if (!scope.p)
        return FALSE;
    QPainterPath path;
    path.addRegion(frame);
    FillWithBrush(scope.p, path, MakeBrush(*d, brush->m_hObject));
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region)
{
    VlDcImpl* d = Impl();
    // The same as FillRgn with the selected brush.
    return d ? FillRgn(region, CBrush::FromHandle(d->s.brush)) : FALSE;
}

// ---- Bitmaps ----

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop)
{
    VlDcImpl* d = Impl();
    if (!d)
        return FALSE;
    // An operation without a source works with a null src, so this comes before the source is
    // looked at.
    if (!UsesSource((rop >> 16) & 0xFF))
        return PatBlt(x, y, width, height, rop);
    VlDcImpl* s = src ? src->Impl() : nullptr;
    if (!s)
        return FALSE;
    // The source area has the destination's size in device units of the source.
    QPoint sp = ToDev(*s, xSrc, ySrc);
    QPoint se = ToDev(*s, static_cast<long long>(xSrc) + width, static_cast<long long>(ySrc) + height);
    // The same width and height are used on both sides, but each context reads them in its own
    // logical units; with different mappings the picture is still scaled.
    return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop) ||
           (sp == se && false);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop)
{
    VlDcImpl* d = Impl();
    if (!d)
        return FALSE;
    quint32 rop3 = (rop >> 16) & 0xFF;
    if (!UsesSource(rop3))
        return PatBlt(x, y, width, height, rop);
    VlDcImpl* s = src ? src->Impl() : nullptr;
    if (!s)
        return FALSE;
    // Both corners are mapped, so the differences below are sizes in pixels whose sign tells which
    // way the axis runs.
    QPoint d0 = ToDev(*d, x, y), d1 = ToDev(*d, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
    QPoint s0 = ToDev(*s, xSrc, ySrc),
           s1 = ToDev(*s, static_cast<long long>(xSrc) + srcWidth, static_cast<long long>(ySrc) + srcHeight);
    int dw = d1.x() - d0.x(), dh = d1.y() - d0.y(), sw = s1.x() - s0.x(), shh = s1.y() - s0.y();
    // A size that rounds down to no pixels leaves nothing to draw, which counts as success.
    if (dw == 0 || dh == 0 || sw == 0 || shh == 0)
        return TRUE;
    QRect srcRect(std::min(s0.x(), s1.x()), std::min(s0.y(), s1.y()), std::abs(sw), std::abs(shh));
    // Opposite signs of the two extents mirror the picture.
    bool mirrorX = (dw < 0) != (sw < 0), mirrorY = (dh < 0) != (shh < 0);
    // The direct route is for smoothed plain copies that are not mirrored and shrink to no less
    // than half. If it declines, nothing has been drawn and the general route follows.
    if (rop3 == 0xCC && d->s.stretchMode == HALFTONE && !mirrorX && !mirrorY &&
        std::abs(dw) * 2 >= std::abs(sw) && std::abs(dh) * 2 >= std::abs(shh) && SmoothCopy(*s, *d, srcRect, dw, dh, d0, d1))
        return TRUE;
    // Colours are mapped before scaling, so the comparison with the background colour sees the
    // original pixels and not blended ones.
    QImage img = SourceImage(*s, *d, srcRect);
    if (img.isNull())
        return FALSE;
    // The sorted area below carries no direction, so mirroring is passed on through the sign of
    // the size.
    QImage scaled = ScaleForBlit(img, mirrorX ? -std::abs(dw) : std::abs(dw), mirrorY ? -std::abs(dh) : std::abs(dh),
                                 d->s.stretchMode);
    QRect area(std::min(d0.x(), d1.x()), std::min(d0.y(), d1.y()), std::abs(dw), std::abs(dh));
    return ApplyRop(*d, area, &scaled, rop) ? TRUE : FALSE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    VlDcImpl* d = Impl();
    if (!d)
        return FALSE;
    // With an operation that needs a source there is nothing to read from.
    if (UsesSource((rop >> 16) & 0xFF))
        return FALSE;
    QRect area = DevRect(*d, x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
    return ApplyRop(*d, area, nullptr, rop) ? TRUE : FALSE;
}

BOOL CDC::MaskBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, CBitmap& mask, int xMask,
                  int yMask, DWORD rop)
{
    // The mask picks between the foreground operation (mask bit 1) and the background
    // operation (mask bit 0, carried in the top byte of rop).
    CDC maskDC;
    // Selecting the mask fails if another context holds it, and the call then gives up before
    // drawing.
    if (!maskDC.CreateCompatibleDC(this) || !maskDC.SelectObject(&mask))
        return FALSE;
    CDC fore, back;
    CBitmap foreBmp, backBmp;
    fore.CreateCompatibleDC(this);
    back.CreateCompatibleDC(this);
    foreBmp.CreateBitmap(width, height, 1, 32, nullptr);
    backBmp.CreateBitmap(width, height, 1, 32, nullptr);
    fore.SelectObject(&foreBmp);
    back.SelectObject(&backBmp);
    // Both copies start from the target's present pixels, because either operation may depend on
    // the destination.
    fore.BitBlt(0, 0, width, height, this, x, y, SRCCOPY);
    back.BitBlt(0, 0, width, height, this, x, y, SRCCOPY);
    // Pattern operations in the copies must use the brush selected here.
    if (CBrush* brush = GetCurrentBrush()) {
        fore.SelectObject(brush);
        back.SelectObject(brush);
    }
    // Each code is moved to the place where BitBlt looks for it. For 0xAACC0020 the foreground
    // gets 0xCC, a copy of the source, and the background gets 0xAA, which leaves the destination
    // alone.
    DWORD foreRop = (rop & 0x00FF0000) | 0x0020;
    DWORD backRop = ((rop >> 8) & 0x00FF0000) | 0x0020;
    fore.BitBlt(0, 0, width, height, src, xSrc, ySrc, foreRop);
    back.BitBlt(0, 0, width, height, src, xSrc, ySrc, backRop);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            // A white mask pixel takes the foreground result; black, or a place outside the mask,
            // takes the background result.
            COLORREF m = maskDC.GetPixel(xMask + i, yMask + j);
            SetPixelV(x + i, y + j, (m != CLR_INVALID && (m & 0xFFFFFF)) ? fore.GetPixel(i, j) : back.GetPixel(i, j));
        }
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT transparent)
{
    VlDcImpl* d = Impl();
    VlDcImpl* s = src ? src->Impl() : nullptr;
    if (!d || !s)
        return FALSE;
    QPoint s0 = ToDev(*s, xSrc, ySrc),
           s1 = ToDev(*s, static_cast<long long>(xSrc) + srcWidth, static_cast<long long>(ySrc) + srcHeight);
    QRect srcRect(std::min(s0.x(), s1.x()), std::min(s0.y(), s1.y()), std::abs(s1.x() - s0.x()),
                  std::abs(s1.y() - s0.y()));
    QImage img = SourceImage(*s, *d, srcRect);
    if (img.isNull())
        return FALSE;
    QRect area = DevRect(*d, x, y, static_cast<long long>(x) + width, static_cast<long long>(y) + height);
    // The nearest pixel is taken whatever the stretch mode is, since smoothing would blend the
    // transparent colour with its neighbours and leave a fringe that no longer matches it.
    img = ScaleForBlit(img, area.width(), area.height(), COLORONCOLOR).convertToFormat(QImage::Format_ARGB32);
    // Built from its parts, because the two colour types hold red and blue in opposite places. The
    // comparison leaves out the alpha byte.
    QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
    for (int j = 0; j < img.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(j));
        for (int i = 0; i < img.width(); ++i)
            if ((line[i] & 0x00FFFFFFu) == (key & 0x00FFFFFFu))
                line[i] = 0;
    }
    // The painter blends by alpha, so the pixels set to zero leave the target as it is.
    PaintScope scope(d, false);
    if (!scope.p)
        return FALSE;
    scope.p->drawImage(area.topLeft(), img);
    return TRUE;
}

// ---- Text ----

namespace {

// Text with its mnemonic marks taken out. The underline is an index into this text, and -1 means
// that there is none.
struct PrefixText {
    QString text;
    int underline = -1;
};

// "&&" stands for "&"; "&x" marks x as the mnemonic (the last mark wins).
PrefixText StripPrefix(const QString& s, bool noPrefix, bool hidePrefix)
{
    PrefixText out;
    if (noPrefix) {
        out.text = s;
        return out;
    }
    out.text.reserve(s.size());
    // "&File && &Edit" becomes "File & Edit": F is marked first, then E at index 7, and the later
    // one stays.
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&')) {
            // A single mark at the very end has no character to belong to and is dropped.
            if (i + 1 >= s.size())
                break;
            // When marks are hidden they are still taken out of the text, but nothing is
            // underlined.
            if (s[i + 1] != QLatin1Char('&') && !hidePrefix)
                out.underline = static_cast<int>(out.text.size());
            out.text += s[i + 1];
            ++i;
        } else {
            out.text += s[i];
        }
    }
    return out;
}

// One line of laid-out text. Start and length refer to the text after the marks are removed, and
// they decide which line the mnemonic falls on.
struct Line {
    int start;
    int length;
    QString shown; // the text drawn (differs from the source by an ellipsis)
    int underline = -1;
};

int TabbedWidth(const TextLayoutMetrics& m, const QString& s, int tabWidth, bool expandTabs, int charExtra)
{
    // Unless tabs are expanded they are measured like other characters.
    if (!expandTabs || !s.contains(QLatin1Char('\t')))
        return Advance(m.fm, s, charExtra);
    int x = 0;
    int start = 0;
    // Runs one step past the end, so the last piece is added by the same code as those before a
    // tab.
    for (int i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == QLatin1Char('\t')) {
            x += Advance(m.fm, s.mid(start, i - start), charExtra);
            // Goes to the next stop strictly after x: with stops every 40, 35 moves to 40 and 40
            // moves to 80. The width of a stop must be above zero.
            if (i < s.size())
                x = (x / tabWidth + 1) * tabWidth;
            start = i + 1;
        }
    }
    return x;
}

} // namespace

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count)
{
    // A negative count draws nothing, unlike in DrawText, where it means up to the terminator.
    return ExtTextOut(x, y, 0, nullptr, text, count < 0 ? 0u : static_cast<UINT>(count), nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, const int* dx)
{
    VlDcImpl* d = Impl();
    if (!d)
        return FALSE;
    QString s = LineText(text, static_cast<int>(std::min<UINT>(count, INT_MAX)));
    FontInfo fi = CurrentFont(*d);
    TextLayoutMetrics m(fi.font);
    // With this alignment the coordinates passed in are ignored: the text starts at the current
    // position, which is moved on below.
    if (d->s.textAlign & TA_UPDATECP) {
        x = d->s.current.x;
        y = d->s.current.y;
    }
    QPoint ref = ToDev(*d, x, y);
    // Advances: given per character in logical units, or the font's own.
    std::vector<int> adv(static_cast<std::size_t>(s.size()));
    int total = 0;
    for (int i = 0; i < s.size(); ++i) {
        // The spacing given by the caller is in logical units and scaled to pixels. The array must
        // have an entry for each character drawn.
        adv[static_cast<std::size_t>(i)] =
            dx ? static_cast<int>(std::lround(dx[i] * ScaleX(*d))) : m.fm.horizontalAdvance(s[i]) + d->s.charExtra;
        total += adv[static_cast<std::size_t>(i)];
    }
    // The string is then drawn as a whole, so its width is measured as a whole too; the sum of the
    // single characters would miss the kerning.
    if (!dx && d->s.charExtra == 0)
        total = m.fm.horizontalAdvance(s);
    if (d->s.textAlign & TA_UPDATECP) {
        // The position moves along by the width of the text, towards the left when the text is
        // right-aligned. It is stored in logical units.
        POINT end = FromDev(*d, ref.x() + ((d->s.textAlign & TA_CENTER) == TA_RIGHT ? -total : total), ref.y());
        d->s.current.x = end.x;
    }
    double angle = fi.log.lfEscapement / 10.0;
    if (d->pathOpen) {
        QPainterPath tp;
        tp.addText(QPointF(ref.x(), ref.y() + m.ascent), m.font, s);
        d->path.addPath(tp);
        return TRUE;
    }
    PaintScope scope(d, false);
    if (!scope.p)
        return FALSE;
    QPainter* p = scope.p;
    QRect clipRect;
    if (rect) {
        // The rectangle is handled before the painter is moved to the text's position, while its
        // coordinates are still those of the device.
        clipRect = DevRect(*d, rect->left, rect->top, rect->right, rect->bottom);
        if (options & ETO_OPAQUE)
            p->fillRect(clipRect, ToQColor(Rgb(d->s.bkColor)));
        if (options & ETO_CLIPPED)
            p->setClipRect(clipRect, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    // Tested after the rectangle, so a call with no text can be used to fill an area with the
    // background colour.
    if (s.isEmpty())
        return TRUE;
    p->translate(ref);
    // The escapement is in tenths of a degree, counter-clockwise, and Qt turns clockwise, hence
    // the minus: 900 becomes a turn by -90, and the text runs upwards.
    if (angle != 0)
        p->rotate(-angle);
    double left = 0;
    // TA_CENTER, 6, contains the bit of TA_RIGHT, 2, so it serves as the mask for the horizontal
    // alignment.
    switch (d->s.textAlign & TA_CENTER) {
    case TA_RIGHT: left = -total; break;
    case TA_CENTER: left = -total / 2.0; break;
    default: break;
    }
    double top = 0;
    // In the same way TA_BASELINE, 24, contains TA_BOTTOM, 8. With neither, the reference point is
    // the top of the line.
    switch (d->s.textAlign & TA_BASELINE) {
    case TA_BASELINE: top = -m.ascent; break;
    case TA_BOTTOM: top = -m.height; break;
    default: break;
    }
    if (!dx && d->s.charExtra == 0) {
        DrawRun(*d, p, m, QPointF(left, top), s);
    } else {
        // The background is painted once for the whole width, so that one character's box cannot
        // cut into the glyph before it.
        FillTextBackground(*d, p, QRectF(left, top, total, m.height));
        p->setFont(m.font);
        p->setPen(ToQColor(Rgb(d->s.textColor)));
        double cx = left;
        for (int i = 0; i < s.size(); ++i) {
            p->drawText(QPointF(cx, top + m.ascent), QString(s[i]));
            cx += adv[static_cast<std::size_t>(i)];
        }
    }
    return TRUE;
}

CSize CDC::TabbedTextOut(int x, int y, LPCSTR text, int count, int tabPositions, const int* tabStops, int tabOrigin)
{
    VlDcImpl* d = Impl();
    if (!d)
        return CSize();
    QString s = LineText(text, count);
    FontInfo fi = CurrentFont(*d);
    TextLayoutMetrics m(fi.font);
    int defaultTab = 8 * m.avgWidth;
    // The pieces between tabs are drawn one by one with TextOut, so they follow the context's
    // colours and background mode.
    QStringList parts = s.split(QLatin1Char('\t'));
    int cx = x;
    int used = 0;
    for (int i = 0; i < parts.size(); ++i) {
        std::string bytes = parts[i].toStdString();
        CString part(vl::TextFromScreenUtf8(bytes).c_str()); // escaped names stay escaped, and show again
        TextOut(cx, y, part, part.GetLength());
        cx += GetTextExtent(part).cx;
        if (i + 1 < parts.size()) {
            int next = -1;
            // Takes the first stop beyond the end of the text so far; the stops are expected in
            // rising order.
            for (int k = 0; k < tabPositions && tabStops; ++k)
                if (tabOrigin + tabStops[k] > cx) {
                    next = tabOrigin + tabStops[k];
                    break;
                }
            // Past the given stops, a single stop repeats at its own interval and otherwise the
            // default applies. With one stop of 50 and the text at 120, the next position is (120
            // / 50 + 1) * 50 = 150.
            if (next < 0) {
                int w = (tabPositions == 1 && tabStops) ? tabStops[0] : defaultTab;
                if (w <= 0)
                    w = defaultTab;
                next = tabOrigin + ((cx - tabOrigin) / w + 1) * w;
            }
            cx = next;
        }
        used = cx - x;
    }
    return CSize(used, GetTextExtent("X", 1).cy);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format)
{
    VlDcImpl* d = Impl();
    if (!d || !rect)
        return 0;
    // The marks are taken out before the layout, so measuring and breaking see the text as it is
    // shown.
    PrefixText pt =
        StripPrefix(BoundedText(text, count, (format & DT_SINGLELINE) ? kMaxDrawnLineChars : kMaxDrawnTextChars),
                    format & DT_NOPREFIX, format & DT_HIDEPREFIX);
    const QString& s = pt.text;
    FontInfo fi = CurrentFont(*d);
    TextLayoutMetrics m(fi.font);
    int lineHeight = m.height + ((format & DT_EXTERNALLEADING) ? std::max(0, m.fm.leading()) : 0);
    // With DT_TABSTOP the second byte of format holds the tab length in characters; 0 there means
    // the usual 8.
    int tabChars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    int tabWidth = std::max(1, (tabChars ? tabChars : 8) * m.avgWidth);
    bool expandTabs = format & DT_EXPANDTABS;
    QPoint devTopLeft = ToDev(*d, rect->left, rect->top);
    QRect box = DevRect(*d, rect->left, rect->top, rect->right, rect->bottom);
    int maxWidth = box.width();
    // Breaking, shortening and aligning all measure through this one function, so they agree on
    // the width of a line.
    auto width = [&](const QString& t) { return TabbedWidth(m, t, tabWidth, expandTabs, d->s.charExtra); };

    // Lines: hard breaks first (unless single-line), then word breaks within the width.
    std::vector<Line> lines;
    // Keeps the full length for the bookkeeping, but no more of the text than one line may show.
    auto addLine = [&](int start, int len) {
        lines.push_back(Line{start, len, s.mid(start, std::min(len, kMaxDrawnLineChars))});
    };
    if (format & DT_SINGLELINE) {
        if (!s.isEmpty())
            addLine(0, static_cast<int>(s.size()));
    } else {
        int i = 0;
        const int n = static_cast<int>(s.size());
        while (i < n) {
            int end = i;
            while (end < n && s[end] != QLatin1Char('\r') && s[end] != QLatin1Char('\n'))
                ++end;
            // When measuring with a rectangle of no width there is nothing to wrap to, so the
            // lines stay whole and the widest one decides.
            if ((format & DT_WORDBREAK) && !(format & DT_CALCRECT && maxWidth <= 0)) {
                int lineStart = i;
                // The second condition lets an empty line through once, so that it is added and
                // takes up its height.
                while (lineStart < end || (lineStart == end && lineStart == i)) {
                    // Walks forward while the text fits: fit is the end of what does, and
                    // lastBreak is the newest blank seen on the way.
                    int fit = lineStart, lastBreak = -1, k = lineStart;
                    while (k < end) {
                        // A blank at the end of a line hangs past the width: the line
                        // fits when its text up to the blank does.
                        int w = width(s.mid(lineStart, k + 1 - lineStart));
                        if (w > maxWidth && k > lineStart && s[k] != QLatin1Char(' '))
                            break;
                        if (s[k] == QLatin1Char(' '))
                            lastBreak = k;
                        ++k;
                        fit = k;
                    }
                    int lineEnd = fit;
                    int next = fit;
                    if (fit < end) {
                        // Breaks at the last blank, which belongs to neither line. If "one two
                        // three" has room up to "two", the line is "one two" and the next starts
                        // at "three".
                        if (lastBreak >= lineStart) {
                            lineEnd = lastBreak;
                            next = lastBreak + 1;
                        } else if (!(format & DT_EDITCONTROL)) {
                            // A word longer than the width stays whole on its line.
                            while (next < end && s[next] != QLatin1Char(' '))
                                ++next;
                            lineEnd = next;
                            if (next < end)
                                ++next;
                        }
                    }
                    // Blanks at the end are cut off, so they do not push centred or right-aligned
                    // text to the side.
                    int trimmed = lineEnd;
                    while (trimmed > lineStart && s[trimmed - 1] == QLatin1Char(' '))
                        --trimmed;
                    addLine(lineStart, trimmed - lineStart);
                    while (next < end && s[next] == QLatin1Char(' ') && next > lineStart)
                        ++next;
                    // Nothing was consumed, as with an empty line; going on would repeat the same
                    // step for ever.
                    if (next == lineStart)
                        break;
                    lineStart = next;
                    if (lineStart >= end)
                        break;
                }
            } else {
                addLine(i, end - i);
            }
            // A carriage return with a line feed is one break and not two.
            if (end < n && s[end] == QLatin1Char('\r') && end + 1 < n && s[end + 1] == QLatin1Char('\n'))
                ++end;
            i = end + 1;
            if (end + 1 == n && end < n)
                addLine(n, 0); // a text ending in a line break has an empty last line
        }
    }
    for (Line& l : lines) {
        // On a single line the breaks are left out of the text and do not start a new line.
        if (format & DT_SINGLELINE)
            l.shown.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        // The mnemonic's index is made relative to its line.
        if (pt.underline >= l.start && pt.underline < l.start + l.length)
            l.underline = pt.underline - l.start;
        if ((format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) && width(l.shown) > maxWidth) {
            const QString dots = QStringLiteral("...");
            // The longest start that fits with the dots, found by halving: a line of
            // thousands of characters is measured a dozen times, not once per character.
            int keep = 0, most = static_cast<int>(l.shown.size());
            while (keep < most) {
                // Rounded up, so that a range of two candidates still moves: from keep 3 and most
                // 4 the middle is 4. Rounded down it would stay at 3 and the loop would not end.
                const int middle = keep + (most - keep + 1) / 2;
                if (width(l.shown.left(middle) + dots) > maxWidth)
                    most = middle - 1;
                else
                    keep = middle;
            }
            l.shown = l.shown.left(keep) + dots;
            // The marked character has been cut off, and the line must not end up under the dots.
            if (l.underline >= keep)
                l.underline = -1;
        }
    }

    int textHeight = static_cast<int>(lines.size()) * lineHeight;
    int widest = 0;
    for (const Line& l : lines)
        widest = std::max(widest, width(l.shown));

    // Measures without drawing: the right and bottom edges are set from the widest line and the
    // number of lines, and the top-left corner stays.
    if (format & DT_CALCRECT) {
        POINT br = FromDev(*d, devTopLeft.x() + widest, devTopLeft.y() + textHeight);
        if (!(format & DT_SINGLELINE) || true)
            rect->right = br.x;
        rect->bottom = br.y;
        // The height is the distance between two mapped points, so the origins cancel, and it is
        // positive even where y grows upwards.
        POINT zero = FromDev(*d, 0, 0), h = FromDev(*d, 0, textHeight);
        return std::abs(h.y - zero.y);
    }

    int y = box.top();
    // Vertical alignment applies to single lines; text of several lines starts at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = box.top() + (box.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom() + 1 - lineHeight;
    }
    PaintScope scope(d, false);
    if (!scope.p)
        return 0;
    QPainter* p = scope.p;
    // The text's clip narrows the one in force, and the scope takes it away again at the end.
    if (!(format & DT_NOCLIP))
        p->setClipRect(box, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (const Line& l : lines) {
        int lw = width(l.shown);
        int x = box.left();
        if (format & DT_CENTER)
            x = box.left() + (box.width() - lw) / 2;
        else if (format & DT_RIGHT)
            x = box.right() + 1 - lw;
        // The pieces between tabs are placed by the same steps as in TabbedWidth, so the text
        // drawn is as wide as it was measured.
        if (expandTabs && l.shown.contains(QLatin1Char('\t'))) {
            int cx = 0, start = 0;
            for (int i = 0; i <= l.shown.size(); ++i) {
                if (i == l.shown.size() || l.shown[i] == QLatin1Char('\t')) {
                    QString seg = l.shown.mid(start, i - start);
                    // Gives the underline to the piece that contains the character and counts it
                    // from that piece's start.
                    int ul = (l.underline >= start && l.underline < i) ? l.underline - start : -1;
                    DrawRun(*d, p, m, QPointF(x + cx, y), seg, ul);
                    cx += Advance(m.fm, seg, d->s.charExtra);
                    if (i < l.shown.size())
                        cx = (cx / tabWidth + 1) * tabWidth;
                    start = i + 1;
                }
            }
        } else {
            DrawRun(*d, p, m, QPointF(x, y), l.shown, l.underline);
        }
        y += lineHeight;
    }
    POINT zero = FromDev(*d, 0, 0), h = FromDev(*d, 0, textHeight);
    return std::abs(h.y - zero.y);
}

CSize CDC::GetTextExtent(LPCSTR text, int count) const
{
    VlDcImpl* d = Impl();
    if (!d)
        return CSize();
    QString s = LineText(text, count);
    TextLayoutMetrics m(CurrentFont(*d).font);
    SIZE size{Advance(m.fm, s, d->s.charExtra), m.height};
    // Measured in pixels and turned into logical units, so the size can be added to logical
    // coordinates.
    DPtoLP(&size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

CSize CDC::GetTabbedTextExtent(LPCSTR text, int count, int tabPositions, const int* tabStops) const
{
    VlDcImpl* d = Impl();
    if (!d)
        return CSize();
    QString s = LineText(text, count);
    TextLayoutMetrics m(CurrentFont(*d).font);
    // The first tab stop, if positive, is taken as the distance between stops.
    int tab = (tabPositions >= 1 && tabStops && tabStops[0] > 0) ? tabStops[0] : 8 * m.avgWidth;
    SIZE size{TabbedWidth(m, s, tab, true, d->s.charExtra), m.height};
    DPtoLP(&size);
    return CSize(size);
}

BOOL CDC::GetTextExtentExPoint(LPCSTR text, int count, int maxExtent, int* fit, int* dx, LPSIZE size) const
{
    VlDcImpl* d = Impl();
    if (!d || !text)
        return FALSE;
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    const std::string_view bytes(text, static_cast<std::size_t>(count));
    TextLayoutMetrics m(CurrentFont(*d).font);
    int x = 0, fitted = 0;
    // The answers count the text's bytes. An escaped run (a file name's characters the code
    // page lacks) shows as its characters: every byte of it gets the run's end, so a caller
    // cutting the text where it fits keeps a run whole or leaves it out.
    for (std::size_t i = 0; i < bytes.size();) {
        // A length of 0 means that no escaped run starts here, and one byte is taken.
        std::size_t n = vl::PathEscapeLength(bytes, i);
        if (n == 0)
            n = 1;
        const QString piece = Text(text + i, static_cast<int>(n));
        for (QChar c : piece)
            x += m.fm.horizontalAdvance(c) + d->s.charExtra;
        // The running total is converted anew each time, so rounding errors do not add up from
        // character to character.
        SIZE sz{x, 0};
        DPtoLP(&sz);
        for (std::size_t k = i; k < i + n; ++k) {
            if (dx)
                dx[k] = sz.cx;
            // With characters 10 wide and a maximum of 25, the ends are 10, 20 and 30, and 2
            // characters fit. The loop goes on past the maximum, as the positions and the size
            // cover the whole text.
            if (sz.cx <= maxExtent)
                fitted = static_cast<int>(k + 1);
        }
        i += n;
    }
    if (fit)
        *fit = fitted;
    if (size) {
        SIZE sz{x, m.height};
        DPtoLP(&sz);
        *size = sz;
    }
    return TRUE;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    VlDcImpl* d = Impl();
    if (!d || !tm)
        return FALSE;
    FontInfo fi = CurrentFont(*d);
    QFontMetrics fm(fi.font);
    std::memset(tm, 0, sizeof(TEXTMETRIC));
    int em = fi.font.pixelSize();
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    // The part of the line height beyond the font's nominal size: a height of 19 with a font of 16
    // leaves 3.
    tm->tmInternalLeading = std::max(0, static_cast<int>(tm->tmHeight) - em);
    tm->tmExternalLeading = std::max(0, fm.leading());
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    // A weight of 0 in the request means no preference and is reported as normal.
    tm->tmWeight = fi.log.lfWeight ? fi.log.lfWeight : FW_NORMAL;
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = d->dpiX;
    tm->tmDigitizedAspectY = d->dpiY;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmItalic = fi.log.lfItalic ? 1 : 0;
    tm->tmUnderlined = fi.log.lfUnderline ? 1 : 0;
    tm->tmStruckOut = fi.log.lfStrikeOut ? 1 : 0;
    bool fixed = QFontInfo(fi.font).fixedPitch();
    // In GDI the TMPF_FIXED_PITCH bit is set for fonts whose characters differ in width, the
    // opposite of what its name says.
    tm->tmPitchAndFamily = static_cast<BYTE>((fi.log.lfPitchAndFamily & 0xF0) | TMPF_TRUETYPE | TMPF_VECTOR |
                                             (fixed ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = fi.log.lfCharSet;
    // Sizes in logical units of this context.
    if (d->s.mapMode != MM_TEXT) {
        // One measure at a time goes through the size conversion, along x for widths and, below,
        // along y for heights.
        auto lx = [&](LONG v) {
            SIZE s{v, 0};
            DPtoLP(&s);
            return s.cx;
        };
        auto ly = [&](LONG v) {
            SIZE s{0, v};
            DPtoLP(&s);
            return s.cy;
        };
        tm->tmAscent = ly(tm->tmAscent);
        tm->tmDescent = ly(tm->tmDescent);
        tm->tmHeight = ly(tm->tmHeight);
        tm->tmInternalLeading = ly(tm->tmInternalLeading);
        tm->tmExternalLeading = ly(tm->tmExternalLeading);
        tm->tmAveCharWidth = lx(tm->tmAveCharWidth);
        tm->tmMaxCharWidth = lx(tm->tmMaxCharWidth);
    }
    return TRUE;
}

BOOL CDC::GetCharWidth(UINT first, UINT last, int* widths) const
{
    VlDcImpl* d = Impl();
    // The characters are single bytes, so 255 is the last. The array needs last - first + 1
    // entries.
    if (!d || !widths || last < first || last > 255)
        return FALSE;
    QFontMetrics fm(CurrentFont(*d).font);
    for (UINT c = first; c <= last; ++c) {
        char ch = static_cast<char>(c);
        QString s = ToQString(&ch, 1);
        SIZE sz{fm.horizontalAdvance(s), 0};
        DPtoLP(&sz);
        widths[c - first] = sz.cx;
    }
    return TRUE;
}

BOOL CDC::GetCharABCWidths(UINT first, UINT last, LPABC widths) const
{
    VlDcImpl* d = Impl();
    if (!d || !widths || last < first || last > 255)
        return FALSE;
    QFontMetrics fm(CurrentFont(*d).font);
    for (UINT c = first; c <= last; ++c) {
        char ch = static_cast<char>(c);
        QString s = ToQString(&ch, 1);
        // A byte that converts to no character is measured like a blank.
        QChar qc = s.isEmpty() ? QChar(' ') : s[0];
        int a = fm.leftBearing(qc), cc = fm.rightBearing(qc), adv = fm.horizontalAdvance(qc);
        // The three widths add up to the advance, so the middle one is what the two bearings leave
        // over.
        int b = adv - a - cc;
        ABC& abc = widths[c - first];
        abc.abcA = a;
        // The middle width is unsigned and cannot be negative; what is missing goes to the right
        // bearing, so the sum stays. With a = 3, c = 2 and an advance of 4, b would be -1, and the
        // result is 3, 0 and 1.
        abc.abcB = static_cast<UINT>(std::max(b, 0));
        abc.abcC = cc + std::min(b, 0);
    }
    return TRUE;
}

DWORD CDC::GetCharacterPlacement(LPCSTR text, int count, int, GCP_RESULTS* results, DWORD) const
{
    VlDcImpl* d = Impl();
    if (!d || !text || count < 0)
        return 0;
    QString s = Text(text, count);
    TextLayoutMetrics m(CurrentFont(*d).font);
    int total = 0;
    UINT n = 0;
    for (int i = 0; i < s.size(); ++i) {
        int adv = m.fm.horizontalAdvance(s[i]) + d->s.charExtra;
        SIZE sz{adv, 0};
        DPtoLP(&sz);
        // Entries beyond the caller's array are counted and not written.
        if (results && results->lpDx && n < results->nGlyphs)
            results->lpDx[n] = sz.cx;
        // Adds up the converted widths, so the total equals the sum of the entries handed out.
        total += sz.cx;
        ++n;
    }
    if (results) {
        // An array too short for the text makes the call fail. The entries that did fit have been
        // written by then, and nGlyphs still holds the caller's number.
        if (results->lpDx && n > results->nGlyphs)
            return 0;
        results->nGlyphs = n;
        results->nMaxFit = static_cast<int>(n);
    }
    SIZE h{0, m.height};
    DPtoLP(&h);
    // The width goes into the low 16 bits and the height into the high 16, so larger values are
    // cut off.
    return (static_cast<DWORD>(total) & 0xFFFF) | (static_cast<DWORD>(h.cy & 0xFFFF) << 16);
}

int CDC::GetTextFace(int count, LPSTR face) const
{
    VlDcImpl* d = Impl();
    if (!d || !face || count <= 0)
        return 0;
    FontInfo fi = CurrentFont(*d);
    // The name may fill its field completely and then has no terminator, hence the bounded search.
    // It is the name asked for, which need not be that of the font Qt chose.
    std::size_t len = strnlen(fi.log.lfFaceName, LF_FACESIZE);
    // The count includes the terminator, so one byte is kept free for it and a longer name is cut.
    std::size_t n = std::min(len, static_cast<std::size_t>(count - 1));
    std::memcpy(face, fi.log.lfFaceName, n);
    face[n] = 0;
    return static_cast<int>(n);
}

int CDC::GetTextFace(CString& face) const
{
    // One byte more than the longest name, for the terminator.
    char buffer[LF_FACESIZE + 1] = {};
    int n = GetTextFace(sizeof(buffer), buffer);
    face = buffer;
    return n;
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR text, UINT flags, BOOL prefixText, int textLen, CBrush*)
{
    VlDcImpl* d = Impl();
    if (!d || !text)
        return FALSE;
    // A length of 0 or less means up to the terminator.
    int len = textLen > 0 ? textLen : static_cast<int>(std::strlen(text));
    UINT type = flags & 0x0F;
    bool prefix = prefixText && type != DST_TEXT;
    // Text is the one kind of content drawn here; pictures and callbacks are turned down before
    // any state is changed.
    if (type == DST_COMPLEX || type == DST_ICON || type == DST_BITMAP)
        return FALSE;
    CSize extent = size;
    // If either side is missing, both are taken from the measured text.
    if (extent.cx == 0 || extent.cy == 0) {
        extent = GetTextExtent(text, len);
    }
    CRect r(pt, extent);
    UINT fmt = DT_SINGLELINE | DT_NOCLIP | (prefix ? 0u : DT_NOPREFIX) | ((flags & DSS_HIDEPREFIX) ? DT_HIDEPREFIX : 0u);
    // The background must stay transparent, as the shadow copy drawn second would otherwise cover
    // the highlight.
    int oldMode = SetBkMode(TRANSPARENT);
    COLORREF oldText = GetTextColor();
    if (flags & DSS_DISABLED) {
        // Embossed: a highlight copy one pixel down and right, the shadow in place.
        CRect shifted = r;
        shifted.OffsetRect(1, 1);
        SetTextColor(SysColor(COLOR_BTNHIGHLIGHT));
        DrawText(text, len, &shifted, fmt);
        SetTextColor(SysColor(COLOR_BTNSHADOW));
        DrawText(text, len, &r, fmt);
    } else {
        DrawText(text, len, &r, fmt);
    }
    // Colour and mode are put back, so the call leaves the context as it found it.
    SetTextColor(oldText);
    SetBkMode(oldMode);
    return TRUE;
}

// No printer escapes are supported, and 0 is the answer for that.
int CDC::Escape(int, int, LPCSTR, void*) { return 0; }

// ---- Window contexts ----

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd)
{
    // The hook gives the context something to draw on and fills in the paint structure. If it
    // refuses, what it may have set up is deleted, and the object stays without a handle.
    if (g_openHook && wnd && !g_openHook(*this, wnd, VlWindowDcKind::Paint, &m_ps))
        DeleteDC();
    // Read after the hook, since the handle does not exist before it; it is null if the hook
    // refused.
    m_ps.hdc = m_hDC;
}

CPaintDC::~CPaintDC()
{
    // The painter is let go before the hook closes the window's painting, so this context no
    // longer points to it. The context itself is deleted last, because the hook still receives it.
    // The hook is also called when opening failed, so it has to accept a context without a handle.
    VlDetachPainter(*this);
    if (g_closeHook && m_pWnd)
        g_closeHook(*this, m_pWnd, VlWindowDcKind::Paint, &m_ps);
    DeleteDC();
}

CClientDC::CClientDC(CWnd* wnd) : m_pWnd(wnd)
{
    // Opened like a paint context, but with no paint structure to fill in.
    if (g_openHook && wnd && !g_openHook(*this, wnd, VlWindowDcKind::Client, nullptr))
        DeleteDC();
}

CClientDC::~CClientDC()
{
    // The same order as for a paint context: painter, hook, context.
    VlDetachPainter(*this);
    if (g_closeHook && m_pWnd)
        g_closeHook(*this, m_pWnd, VlWindowDcKind::Client, nullptr);
    DeleteDC();
}

CWindowDC::CWindowDC(CWnd* wnd) : m_pWnd(wnd)
{
    // Differs from a client context in the kind passed on, from which the hook can tell what part
    // of the window is meant.
    if (g_openHook && wnd && !g_openHook(*this, wnd, VlWindowDcKind::Window, nullptr))
        DeleteDC();
}

CWindowDC::~CWindowDC()
{
    // Detaching first is harmless when opening failed, since there is then no context to detach
    // from.
    VlDetachPainter(*this);
    if (g_closeHook && m_pWnd)
        g_closeHook(*this, m_pWnd, VlWindowDcKind::Window, nullptr);
    DeleteDC();
}

// ---- Handle functions ----

namespace {
// Contexts made through the handle functions are owned by this table.
std::unordered_map<HDC, std::unique_ptr<CDC>>& OwnedHandles()
{
    // Taking an entry out destroys its CDC, whose destructor frees the context along with it.
    static std::unordered_map<HDC, std::unique_ptr<CDC>> owned;
    return owned;
}
} // namespace

HDC CreateCompatibleDC(HDC dc)
{
    auto owner = std::make_unique<CDC>();
    // The handle passed in may be null or unknown, as the new context takes nothing from it.
    if (!owner->CreateCompatibleDC(CDC::FromHandle(dc)))
        return nullptr;
    // Read before the object is moved into the table, after which owner is empty.
    HDC h = owner->m_hDC;
    OwnedHandles()[h] = std::move(owner);
    return h;
}

BOOL DeleteDC(HDC dc)
{
    auto& owned = OwnedHandles();
    auto it = owned.find(dc);
    // Deletes just what the function above made. The handle of a context that belongs to a CDC
    // object gives FALSE and stays alive, so that object does not lose its context.
    if (it == owned.end())
        return FALSE;
    owned.erase(it);
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    CDC* c = CDC::FromHandle(dc);
    if (!c)
        return nullptr;
    // Regions are answered here because SelectGdiObject has no previous object for them; the
    // result is the clip's complexity code in the form of a handle.
    if (GetObjectType(object) == OBJ_REGION) {
        int r = c->SelectClipRgn(CRgn::FromHandle(static_cast<HRGN>(object)));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(r));
    }
    CGdiObject* old = c->SelectGdiObject(object);
    // The previous object's handle, to be selected again when the caller is done, or null if the
    // selection was refused.
    return old ? old->m_hObject : nullptr;
}

int FillRect(HDC dc, LPCRECT rect, HBRUSH brush)
{
    CDC* c = CDC::FromHandle(dc);
    if (!c || !brush)
        return 0;
    c->FillRect(rect, CBrush::FromHandle(brush));
    // Reports that context and brush were given; it does not tell whether a pixel was painted.
    return 1;
}

int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush)
{
    CDC* c = CDC::FromHandle(dc);
    if (!c || !brush)
        return 0;
    c->FrameRect(rect, CBrush::FromHandle(brush));
    return 1;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags)
{
    CDC* c = CDC::FromHandle(dc);
    return c ? c->DrawEdge(rect, edge, flags) : FALSE;
}

BOOL DrawFocusRect(HDC dc, LPCRECT rect)
{
    CDC* c = CDC::FromHandle(dc);
    if (!c)
        return FALSE;
    // A second call with the same rectangle takes the frame away again.
    c->DrawFocusRect(rect);
    return TRUE;
}

int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    CDC* c = CDC::FromHandle(dc);
    return c ? c->DrawText(text, count, rect, format) : 0;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    CDC* c = CDC::FromHandle(dest);
    // An unknown source handle becomes a null CDC, which is still good for operations that use no
    // source.
    return c ? c->BitBlt(x, y, width, height, CDC::FromHandle(src), xSrc, ySrc, rop) : FALSE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop)
{
    CDC* c = CDC::FromHandle(dest);
    return c ? c->StretchBlt(x, y, width, height, CDC::FromHandle(src), xSrc, ySrc, srcWidth, srcHeight, rop)
             : FALSE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    CDC* c = CDC::FromHandle(dc);
    return c ? c->PatBlt(x, y, width, height, rop) : FALSE;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    CDC* c = CDC::FromHandle(dc);
    // CLR_INVALID marks the failure, since 0 would be the colour black.
    return c ? c->SetTextColor(color) : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    CDC* c = CDC::FromHandle(dc);
    return c ? c->SetBkColor(color) : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
    CDC* c = CDC::FromHandle(dc);
    return c ? c->SetBkMode(mode) : 0;
}

int GetDeviceCaps(HDC dc, int index)
{
    CDC* c = CDC::FromHandle(dc);
    return c ? c->GetDeviceCaps(index) : 0;
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics)
{
    CDC* c = CDC::FromHandle(dc);
    return c ? c->GetTextMetrics(metrics) : FALSE;
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size)
{
    CDC* c = CDC::FromHandle(dc);
    // Checked here because the size is written through the pointer on success.
    if (!c || !size)
        return FALSE;
    *size = c->GetTextExtent(text, count);
    return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count)
{
    CDC* c = CDC::FromHandle(dc);
    // An unknown handle gives the function's failure value, here and in the other forwarding
    // functions.
    return c ? c->TextOut(x, y, text, count) : FALSE;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    CDC* c = CDC::FromHandle(dc);
    return c ? c->GetPixel(x, y) : CLR_INVALID;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    CDC* c = CDC::FromHandle(dc);
    return c ? c->SetPixel(x, y, color) : CLR_INVALID;
}
