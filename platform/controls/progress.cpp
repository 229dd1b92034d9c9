/*
 * Draws a progress bar as a Qt widget and answers the PBM_ messages for it, with CProgressCtrl as
 * the thin layer that turns method calls into those messages. Range, position, step and colours
 * live in ProgressWidget; ProgressClass::DefWindowProc reads and changes them, and CProgressCtrl
 * keeps no copy. A new position is clamped, stored, and painted at once if the fill has changed by
 * a pixel, while range and colour changes wait for Qt's next paint. The window class has to be
 * registered before a bar is created by name, which both the static initialiser and the
 * CProgressCtrl constructor see to.
 */
#include "platform/controls/progress.h"

#include "platform/drawing/gdi.h"
#include "platform/controls/ctl_common.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/windows/wnd_qt.h"
#include "platform/windows/sysmetrics.h"

#include <QPaintEvent>
#include <QPainter>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

using namespace vl::ctl;

namespace {

class ProgressWidget : public QWidget {
public:
    // WA_OpaquePaintEvent tells Qt not to erase the background, so paintEvent has to fill the
    // client area itself, even when the bar is empty.
    ProgressWidget(CWnd* wnd, QWidget* parent) : QWidget(parent), m_wnd(wnd) { setAttribute(Qt::WA_OpaquePaintEvent); }
    int lo = 0, hi = 100, pos = 0, step = 10;
    COLORREF bar = CLR_DEFAULT, back = CLR_DEFAULT;

    // Takes the ends in either order: with lo = 100 and hi = 0 a value of 130 still becomes 100.
    int Clamp(int v) const { return vl_max(vl_min(lo, hi), vl_min(v, vl_max(lo, hi))); }

    // The length of the bar's fill, in pixels, at the current position: all that its
    // picture depends on besides its size, colours and style.
    int FilledLength() const
    {
        CWndImpl* impl = m_wnd->GetImpl();
        const int span = hi - lo;
        // A reversed or empty range has no length to divide by and shows as an empty bar.
        if (!impl || span <= 0 || pos <= lo)
            return 0;
        const QRect inner = Inner(impl);
        const int length = (m_wnd->GetStyle() & PBS_VERTICAL) ? inner.height() : inner.width();
        // The product is formed in 64 bits because pixels times a 32-bit position can exceed an
        // int. The division rounds down: 198 pixels, range 0..100 and position 50 give 99,
        // position 1 gives 1.
        return static_cast<int>(static_cast<long long>(length) * (pos - lo) / span);
    }
    // The fill's length when the whole bar was last painted; -1 before its first paint.
    int paintedLength = -1;

protected:
    QRect Inner(CWndImpl* impl) const
    {
        const QPoint o = impl->ClientOrigin();
        return rect().adjusted(o.x(), o.y(), -o.x(), -o.y()).adjusted(1, 1, -1, -1);
    }

    void paintEvent(QPaintEvent* event) override
    {
        CWndImpl* impl = m_wnd->GetImpl();
        if (!impl)
            return;
        // Measured again here rather than passed in, so a paint that Qt starts itself, such as
        // after a resize, also brings paintedLength up to date.
        const int filled = FilledLength();
        // A paint of part of the bar leaves the rest as it was: the next move repaints it all.
        paintedLength = event->rect().contains(rect()) ? filled : -1;
        QPainter p(this);
        const QPoint o = impl->ClientOrigin();
        const QRect all = rect();
        if (o.x() > 0) {
            p.setPen(SysQColor(COLOR_BTNSHADOW));
            p.drawLine(all.topLeft(), all.topRight());
            p.drawLine(all.topLeft(), all.bottomLeft());
            p.setPen(SysQColor(COLOR_BTNHIGHLIGHT));
            p.drawLine(all.bottomLeft(), all.bottomRight());
            p.drawLine(all.topRight(), all.bottomRight());
        }
        const QRect client = all.adjusted(o.x(), o.y(), -o.x(), -o.y());
        p.fillRect(client, back == CLR_DEFAULT ? SysQColor(COLOR_BTNFACE) : vl::gdi::ToQColor(back));
        if (filled <= 0)
            return;
        const QRect inner = Inner(impl);
        const bool vertical = (m_wnd->GetStyle() & PBS_VERTICAL) != 0;
        const int length = vertical ? inner.height() : inner.width();
        const QColor colour = bar == CLR_DEFAULT ? SysQColor(COLOR_HIGHLIGHT) : vl::gdi::ToQColor(bar);
        if (m_wnd->GetStyle() & PBS_SMOOTH) {
            // QRect::bottom() is the last row inside, hence the + 1: with rows 1..20 and a fill of
            // 5 the rectangle starts at row 16 and ends at row 20.
            p.fillRect(vertical ? QRect(inner.left(), inner.bottom() + 1 - filled, inner.width(), filled)
                                : QRect(inner.left(), inner.top(), filled, inner.height()),
                       colour);
            return;
        }
        // Blocks two thirds as wide as the bar is thick, two pixels apart; the last one
        // shows as soon as it is begun.
        const int thick = vertical ? inner.width() : inner.height();
        // A bar 15 pixels thick gets blocks of 10 that start at 0, 12, 24 and so on; a fill of 13
        // already shows the second block whole. The minimum of 2 keeps very thin bars visible.
        const int block = vl_max(thick * 2 / 3, 2);
        for (int at = 0; at < filled; at += block + 2) {
            // The block that reaches the end of the bar is cut to the room left there.
            const int len = vl_min(block, length - at);
            if (vertical)
                p.fillRect(QRect(inner.left(), inner.bottom() + 1 - at - len, inner.width(), len), colour);
            else
                p.fillRect(QRect(inner.left() + at, inner.top(), len, inner.height()), colour);
        }
    }

private:
    CWnd* m_wnd;
};

// Null for a null window, one without a widget, or one whose widget is of another type;
// DefWindowProc then reports the message as not handled.
ProgressWidget* WidgetOf(CWnd* wnd)
{
    CWndImpl* impl = wnd ? wnd->GetImpl() : nullptr;
    return impl && impl->m_widget ? dynamic_cast<ProgressWidget*>(impl->m_widget.data()) : nullptr;
}

// Each end keeps its low 16 bits, so an upper end of 70000 comes back as 4464. PBM_GETRANGE with a
// PBRANGE gives the full values.
LRESULT PackRange(int lo, int hi) { return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi))); }

class ProgressClass : public VlWindowClass {
public:
    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT&, QWidget* parent) override
    {
        return new ProgressWidget(pWnd, parent);
    }

    bool DefWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        ProgressWidget* w = WidgetOf(wnd);
        if (!w)
            return false;
        const int oldPos = w->pos;
        // Takes 64 bits so that an offset or step past the int limits is cut to them instead of
        // wrapping round. The position is stored even when no repaint follows, and the answer is
        // the position before the change.
        auto setPos = [&](long long v) {
            w->pos = w->Clamp(static_cast<int>(vl_max<long long>(vl_min<long long>(v, INT32_MAX), INT32_MIN)));
            // At once, so that busy loops show their progress without returning; but only
            // when the fill moves by a pixel: a print of 10,000 records sets the position for
            // each, and painting the bar each time took an eighth of the print.
            if (w->pos != oldPos && w->FilledLength() != w->paintedLength)
                w->repaint();
            result = oldPos;
        };
        switch (message) {
        case PBM_SETRANGE:
        case PBM_SETRANGE32: {
            result = PackRange(w->lo, w->hi);
            if (message == PBM_SETRANGE) {
                w->lo = LOWORD(static_cast<DWORD>(lParam));
                w->hi = HIWORD(static_cast<DWORD>(lParam));
            } else {
                w->lo = static_cast<int>(static_cast<INT_PTR>(wParam));
                w->hi = static_cast<int>(lParam);
            }
            // The old position may lie outside the new range, so it is clamped before anything is
            // drawn from it.
            w->pos = w->Clamp(w->pos);
            w->update();
            return true;
        }
        case PBM_GETRANGE:
            if (auto* r = reinterpret_cast<PBRANGE*>(lParam))
                *r = PBRANGE{w->lo, w->hi};
            result = wParam ? w->lo : w->hi;
            return true;
        case PBM_SETPOS: setPos(static_cast<int>(static_cast<INT_PTR>(wParam))); return true;
        case PBM_DELTAPOS: setPos(static_cast<long long>(w->pos) + static_cast<int>(static_cast<INT_PTR>(wParam))); return true;
        case PBM_GETPOS: result = w->pos; return true;
        case PBM_SETSTEP:
            result = w->step;
            w->step = static_cast<int>(static_cast<INT_PTR>(wParam));
            return true;
        case PBM_STEPIT: {
            // With range 0..100 and step 10, position 95 goes to 5 and position 90 to 100, as the
            // exact end does not wrap. With step -10, position 5 goes to 95. An empty or reversed
            // range skips the wrap and leaves the value to Clamp.
            long long next = static_cast<long long>(w->pos) + w->step;
            const long long span = static_cast<long long>(w->hi) - w->lo;
            // Past the end the bar starts over from the beginning.
            if (span > 0 && next > w->hi)
                next = w->lo + (next - w->hi) % span;
            else if (span > 0 && next < w->lo)
                next = w->hi - (w->lo - next) % span;
            setPos(next);
            return true;
        }
        case PBM_SETBARCOLOR:
            result = static_cast<LRESULT>(w->bar);
            w->bar = static_cast<COLORREF>(lParam);
            w->update();
            return true;
        case PBM_SETBKCOLOR:
            result = static_cast<LRESULT>(w->back);
            w->back = static_cast<COLORREF>(lParam);
            w->update();
            return true;
        default: return false;
        }
    }
};

ProgressClass g_progressClass;
// Runs after g_progressClass is constructed, because statics of one file are initialised in the
// order they are written.
const bool g_registered = (VlRegisterProgressClass(), true);

} // namespace

void VlRegisterProgressClass() { VlRegisterWindowClass(PROGRESS_CLASS, &g_progressClass); }

CProgressCtrl::CProgressCtrl() { VlRegisterProgressClass(); }
CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    // The casts keep the bits without sign extension: a short of -25536 arrives as 40000, which is
    // how the upper half of the 16-bit range is passed.
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nLower), static_cast<WORD>(nUpper)));
}
void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    // The ends are read from the structure, not from the message's result, which holds a single
    // end.
    PBRANGE r{0, 0};
    const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
    nLower = r.iLow;
    nUpper = r.iHigh;
}
int CProgressCtrl::GetPos() const { return static_cast<int>(const_cast<CProgressCtrl*>(this)->SendMessage(PBM_GETPOS)); }
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos))); }
int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos))); }
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep))); }
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar)
{
    return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar)));
}
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew)
{
    return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrNew)));
}
