/*
 * Draws a pair of arrows, steps a number within a range and keeps it in line with the text of a
 * buddy window. The state lives in the widget; a window class object handles the messages and the
 * control class merely sends them. Mouse presses, timer ticks and arrow keys end in one stepping
 * routine, which reads the buddy, asks the parent, stores the clamped result, rewrites the buddy
 * and tells the parent. The parent may destroy the control while answering, so the window handle
 * is tested again before the work goes on.
 */
#include "platform/controls/updown.h"

#include "platform/controls/ctl_common.h"
#include "platform/windows/wnd_qt.h"
#include "platform/windows/sysmetrics.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

using namespace vl::ctl;

namespace {

constexpr UINT_PTR kRepeatTimer = 0x5544;

class UpDownWidget;

// Steps the control on the buddy's arrow keys (UDS_ARROWKEYS).
class BuddyKeys : public QObject {
public:
    explicit BuddyKeys(UpDownWidget* owner) : m_owner(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UpDownWidget* m_owner;
};

class UpDownWidget : public QWidget {
public:
    UpDownWidget(CWnd* wnd, QWidget* parent) : QWidget(parent), m_wnd(wnd), keys(this)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    CWnd* m_wnd;
    // The default range runs from 100 down to 0: the up arrow lowers the number until set.
    int lower = 100, upper = 0, pos = 0;
    int base = 10;
    HWND buddy = nullptr;
    // Entries are {seconds, increment} and must rise in seconds, as Step takes the last one that
    // fits. The table is never empty: it starts with one entry and UDM_SETACCEL refuses a count of
    // zero.
    std::vector<UDACCEL> accel{{0, 1}};
    int pressed = 0; // +1 up/right arrow held, -1 down/left, 0 none
    // Timer ticks since the arrow was pressed; at ten ticks a second, dividing by 10 gives the
    // seconds held.
    int repeats = 0;
    BuddyKeys keys;
    // The buddy may be destroyed before the arrows: the pointer clears itself then.
    QPointer<QWidget> filteredBuddy;

protected:
    void paintEvent(QPaintEvent*) override;
};

UpDownWidget* WidgetOf(CWnd* wnd)
{
    CWndImpl* impl = wnd ? wnd->GetImpl() : nullptr;
    return impl && impl->m_widget ? dynamic_cast<UpDownWidget*>(impl->m_widget.data()) : nullptr;
}

// The range may run either way, so its ends are sorted first: with lower 100 and upper 0, 120
// becomes 100 and -5 becomes 0. The value comes in as long long so that a sum beyond the range of
// int is clamped instead of overflowing.
int ClampTo(const UpDownWidget& w, long long v)
{
    const int lo = vl_min(w.lower, w.upper), hi = vl_max(w.lower, w.upper);
    return static_cast<int>(vl_max<long long>(lo, vl_min<long long>(v, hi)));
}

std::string FormatPos(CWnd* wnd, const UpDownWidget& w, int value)
{
    char buf[32];
    if (w.base == 16) {
        // At least four digits, more when needed: 255 gives 0x00FF and -1, taken as unsigned,
        // 0xFFFFFFFF.
        std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(value) & 0xFFFFFFFFu);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%d", value);
    if (wnd->GetStyle() & UDS_NOTHOUSANDS)
        return buf;
    // The sign is set apart so that it does not count as a digit; otherwise -123 would become
    // -,123.
    const std::string digits = buf[0] == '-' ? buf + 1 : buf;
    std::string s = buf[0] == '-' ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1234567 has 6 left at index
        // 1 and 3 at index 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            s += ',';
        s += digits[i];
    }
    return s;
}

// The buddy's text as a number; false when it is none.
bool ParseBuddy(const UpDownWidget& w, const std::string& text, long long& value)
{
    std::string digits;
    for (char c : text)
        if (c != ',' && c != ' ')
            digits += c;
    if (digits.empty())
        return false;
    // strtoll signals overflow through errno and does not reset it on success, hence the reset
    // here. The end pointer must reach the terminator, so 12ab is refused in base 10; in base 16 a
    // 0x prefix is accepted.
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(digits.c_str(), &end, w.base == 16 ? 16 : 10);
    return errno == 0 && end && *end == '\0';
}

void WriteBuddy(CWnd* wnd, UpDownWidget& w)
{
    if (!(wnd->GetStyle() & UDS_SETBUDDYINT) || !IsWindow(w.buddy))
        return;
    const std::string text = FormatPos(wnd, w, w.pos);
    ::SendMessage(w.buddy, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Reads the buddy back (the user may have typed); returns false when its text is no number.
bool ReadBuddy(CWnd* wnd, UpDownWidget& w)
{
    if (!(wnd->GetStyle() & UDS_SETBUDDYINT) || !IsWindow(w.buddy))
        return true;
    CWnd* buddy = CWnd::FromHandle(w.buddy);
    CString text;
    buddy->GetWindowText(text);
    long long v = 0;
    if (!ParseBuddy(w, text.GetString(), v))
        return false;
    // The position changes even when the number lies outside the range: with 0 to 100, a typed 150
    // sets 100 and returns false. Text that is no number leaves the position as it was.
    w.pos = ClampTo(w, v);
    return v == w.pos;
}

void AttachBuddy(CWnd* wnd, UpDownWidget& w, HWND buddy)
{
    // The old buddy loses the filter first; it would otherwise go on stepping this control with
    // its arrow keys.
    if (w.filteredBuddy)
        w.filteredBuddy->removeEventFilter(&w.keys);
    w.filteredBuddy = nullptr;
    w.buddy = IsWindow(buddy) ? buddy : nullptr;
    if (!w.buddy)
        return;
    const DWORD style = wnd->GetStyle();
    CWnd* b = CWnd::FromHandle(w.buddy);
    if ((style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) && b->GetParent() == wnd->GetParent() && wnd->GetParent()) {
        // Sit against the buddy's edge, as high as it; the buddy gives up the width.
        CRect br, mine;
        b->GetWindowRect(&br);
        wnd->GetWindowRect(&mine);
        wnd->GetParent()->ScreenToClient(&br);
        const int width = mine.Width();
        if (style & UDS_ALIGNRIGHT) {
            // With a buddy from 10 to 110 and a control 20 wide, the buddy shrinks to 10..90 and
            // the control takes 90..110. The buddy's width stops at 0 when the control is wider
            // than it.
            b->MoveWindow(br.left, br.top, vl_max(br.Width() - width, 0), br.Height());
            wnd->MoveWindow(br.right - width, br.top, width, br.Height());
        } else {
            b->MoveWindow(br.left + width, br.top, vl_max(br.Width() - width, 0), br.Height());
            wnd->MoveWindow(br.left, br.top, width, br.Height());
        }
    }
    if ((style & UDS_ARROWKEYS) && b->GetImpl() && b->GetImpl()->m_widget) {
        w.filteredBuddy = b->GetImpl()->m_widget;
        w.filteredBuddy->installEventFilter(&w.keys);
    }
    WriteBuddy(wnd, w);
}

// One step in a direction (+1 toward upper, -1 toward lower), asking and telling the parent.
void Step(CWnd* wnd, UpDownWidget& w, int direction)
{
    HWND self = wnd->GetSafeHwnd();
    // Typed text becomes the position before stepping; otherwise an arrow would count from the old
    // number.
    ReadBuddy(wnd, w);
    // Acceleration: the increment of the last table entry whose time has come.
    int inc = 1;
    // With entries {0, 1} and {2, 5}, 19 repeats make 1 second and a step of 1, while 20 repeats
    // make 2 seconds and a step of 5.
    const UINT seconds = static_cast<UINT>(w.repeats / 10);
    for (const UDACCEL& a : w.accel)
        if (a.nSec <= seconds)
            inc = static_cast<int>(a.nInc);
    // In the default range from 100 to 0 this is -1, so direction +1 lowers the number.
    const int towardUpper = w.upper >= w.lower ? 1 : -1;
    int delta = direction * towardUpper * inc;
    if (w.base == 16 && delta == 0)
        delta = direction * towardUpper;
    const bool wrap = (wnd->GetStyle() & UDS_WRAP) != 0;
    const int lo = vl_min(w.lower, w.upper), hi = vl_max(w.lower, w.upper);
    // At the end of the range without UDS_WRAP, Step sends the parent neither the question nor the
    // scroll message.
    if (!wrap && ((delta > 0 && w.pos >= hi) || (delta < 0 && w.pos <= lo)))
        return;
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = self;
    nm.hdr.idFrom = static_cast<UINT_PTR>(wnd->GetDlgCtrlID());
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = w.pos;
    nm.iDelta = delta;
    if (CWnd* parent = wnd->GetParent())
        if (parent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)))
            return; // refused
    if (!IsWindow(self))
        return;
    // iDelta is read back from the structure because the parent may have changed it while
    // answering. The sum is made in long long, as adding two ints can overflow.
    long long next = static_cast<long long>(w.pos) + nm.iDelta;
    // Wrapping goes to the opposite end and drops the remainder: in 0 to 100, 98 plus 5 gives 0.
    // Without wrapping the clamp below gives 100.
    if (wrap && next > hi)
        next = lo;
    else if (wrap && next < lo)
        next = hi;
    w.pos = ClampTo(w, next);
    WriteBuddy(wnd, w);
    w.update();
    // Only the low 16 bits of the position fit beside the code; with a 32-bit range, the full
    // value is to be had through UDM_GETPOS32.
    if (CWnd* parent = wnd->GetParent())
        parent->SendMessage((wnd->GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                            MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(w.pos)), reinterpret_cast<LPARAM>(self));
}

void EndScroll(CWnd* wnd)
{
    if (CWnd* parent = wnd->GetParent())
        parent->SendMessage((wnd->GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                            reinterpret_cast<LPARAM>(wnd->GetSafeHwnd()));
}

bool BuddyKeys::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    CWnd* wnd = m_owner->m_wnd;
    if (!wnd->IsWindowEnabled())
        return false;
    Step(wnd, *m_owner, key == Qt::Key_Up ? 1 : -1);
    if (IsWindow(wnd->GetSafeHwnd()))
        EndScroll(wnd);
    // Consumes the key, so the buddy does not also act on it.
    return true;
}

void UpDownWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool horizontal = (m_wnd->GetStyle() & UDS_HORZ) != 0;
    const bool enabled = m_wnd->IsWindowEnabled();
    const QRect all = rect();
    QRect halves[2];
    if (horizontal) {
        // The odd pixel goes to the second half: a width of 21 splits into 10 and 11. DirectionAt
        // divides the same way, so that a click meets the arrow drawn there.
        const int half = all.width() / 2;
        halves[0] = QRect(all.left(), all.top(), half, all.height());                      // left: lower
        halves[1] = QRect(all.left() + half, all.top(), all.width() - half, all.height()); // right: upper
    } else {
        const int half = all.height() / 2;
        halves[1] = QRect(all.left(), all.top(), all.width(), half);                        // top: upper
        halves[0] = QRect(all.left(), all.top() + half, all.width(), all.height() - half); // bottom: lower
    }
    for (int k = 0; k < 2; ++k) {
        const QRect r = halves[k];
        const bool down = pressed == (k ? 1 : -1);
        p.fillRect(r, SysQColor(COLOR_BTNFACE));
        p.setPen(SysQColor(down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(SysQColor(down ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        const QPointF c = QRectF(r).center() + (down ? QPointF(1, 1) : QPointF(0, 0));
        const double s = vl_max(vl_min(r.width(), r.height()) / 4.0, 1.5);
        QPainterPath arrow;
        if (horizontal) {
            const double d = k ? 1 : -1;
            arrow.moveTo(c.x() + d * s * 0.6, c.y());
            arrow.lineTo(c.x() - d * s * 0.6, c.y() - s);
            arrow.lineTo(c.x() - d * s * 0.6, c.y() + s);
        } else {
            const double d = k ? -1 : 1;
            arrow.moveTo(c.x(), c.y() + d * s * 0.6);
            arrow.lineTo(c.x() - s, c.y() - d * s * 0.6);
            arrow.lineTo(c.x() + s, c.y() - d * s * 0.6);
        }
        arrow.closeSubpath();
        p.fillPath(arrow, SysQColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
}

int DirectionAt(CWnd* wnd, LPARAM lParam)
{
    CRect r;
    wnd->GetClientRect(&r);
    if (wnd->GetStyle() & UDS_HORZ)
        return GET_X_LPARAM(lParam) < r.Width() / 2 ? -1 : 1;
    return GET_Y_LPARAM(lParam) < r.Height() / 2 ? 1 : -1;
}

// One object serves all controls of this class, so it keeps no state of its own; what belongs to a
// control is in its widget.
class UpDownClass : public VlWindowClass {
public:
    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT&, QWidget* parent) override
    {
        return new UpDownWidget(pWnd, parent);
    }

    bool DefWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        UpDownWidget* w = WidgetOf(wnd);
        if (!w)
            return false;
        result = 0;
        switch (message) {
        case WM_CREATE:
            // With UDS_AUTOBUDDY the window just before this one in the z-order becomes the buddy,
            // so it has to exist before the arrows do.
            if (wnd->GetStyle() & UDS_AUTOBUDDY)
                if (CWnd* prev = wnd->GetWindow(GW_HWNDPREV))
                    AttachBuddy(wnd, *w, prev->GetSafeHwnd());
            return true;
        case UDM_SETRANGE:
            // The low word is the upper end, the high word the lower. Going through short restores
            // the sign: 0xFFFF becomes -1.
            w->upper = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
            w->lower = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
            w->upper = vl_max(UD_MINVAL, vl_min(w->upper, UD_MAXVAL));
            w->lower = vl_max(UD_MINVAL, vl_min(w->lower, UD_MAXVAL));
            w->pos = ClampTo(*w, w->pos);
            return true;
        case UDM_SETRANGE32:
            w->lower = static_cast<int>(static_cast<INT_PTR>(wParam));
            w->upper = static_cast<int>(lParam);
            w->pos = ClampTo(*w, w->pos);
            return true;
        case UDM_GETRANGE:
            result = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(w->upper), static_cast<WORD>(w->lower)));
            return true;
        case UDM_GETRANGE32:
            if (auto* lo = reinterpret_cast<int*>(wParam))
                *lo = w->lower;
            if (auto* hi = reinterpret_cast<int*>(lParam))
                *hi = w->upper;
            return true;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            ReadBuddy(wnd, *w);
            result = w->pos;
            const long long wanted = message == UDM_SETPOS ? static_cast<short>(LOWORD(static_cast<DWORD>(lParam)))
                                                           : static_cast<long long>(static_cast<int>(lParam));
            w->pos = ClampTo(*w, wanted);
            WriteBuddy(wnd, *w);
            w->update();
            return true;
        }
        case UDM_GETPOS: {
            const bool ok = ReadBuddy(wnd, *w);
            result = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(w->pos), ok ? 0 : 1));
            return true;
        }
        case UDM_GETPOS32: {
            const bool ok = ReadBuddy(wnd, *w);
            if (auto* err = reinterpret_cast<BOOL*>(lParam))
                *err = ok ? FALSE : TRUE;
            result = w->pos;
            return true;
        }
        case UDM_SETBUDDY:
            // Taken before AttachBuddy overwrites it: the answer is the previous buddy.
            result = reinterpret_cast<LRESULT>(w->buddy);
            AttachBuddy(wnd, *w, reinterpret_cast<HWND>(wParam));
            return true;
        case UDM_GETBUDDY: result = reinterpret_cast<LRESULT>(IsWindow(w->buddy) ? w->buddy : nullptr); return true;
        case UDM_SETACCEL: {
            const auto* a = reinterpret_cast<const UDACCEL*>(lParam);
            if (!a || wParam == 0) {
                result = FALSE;
                return true;
            }
            // Copied, so the caller's array need not outlive the call; it must hold wParam
            // entries.
            w->accel.assign(a, a + wParam);
            result = TRUE;
            return true;
        }
        case UDM_GETACCEL: {
            auto* a = reinterpret_cast<UDACCEL*>(lParam);
            // Copies no more than the caller has room for, yet the result is the full size, so a
            // null buffer serves to ask for it.
            for (size_t i = 0; a && i < w->accel.size() && i < wParam; ++i)
                a[i] = w->accel[i];
            result = static_cast<LRESULT>(w->accel.size());
            return true;
        }
        case UDM_SETBASE:
            if (wParam != 10 && wParam != 16) {
                result = 0;
                return true;
            }
            result = w->base;
            w->base = static_cast<int>(wParam);
            WriteBuddy(wnd, *w);
            return true;
        case UDM_GETBASE: result = w->base; return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            HWND self = wnd->GetSafeHwnd();
            // pressed is set before the capture and the first step, since losing the capture in
            // the meantime clears it and so keeps the repeat from starting.
            w->pressed = DirectionAt(wnd, lParam);
            w->repeats = 0;
            w->update();
            wnd->SetCapture();
            Step(wnd, *w, w->pressed);
            // The parent may have destroyed the control or ended the press during the step. The
            // first pause of 400 ms keeps a short click to one step.
            if (IsWindow(self) && w->pressed)
                wnd->SetTimer(kRepeatTimer, 400, nullptr);
            return true;
        }
        case WM_TIMER:
            if (wParam != kRepeatTimer)
                return false;
            if (!w->pressed) {
                wnd->KillTimer(kRepeatTimer);
                return true;
            }
            // Setting the same timer id again replaces the 400 ms delay with a period of 100 ms,
            // so it is done on the first tick alone.
            if (++w->repeats == 1)
                wnd->SetTimer(kRepeatTimer, 100, nullptr);
            Step(wnd, *w, w->pressed);
            return true;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (!w->pressed)
                return true;
            // Cleared before ReleaseCapture, which brings WM_CAPTURECHANGED: that second pass
            // finds 0 and returns, so SB_ENDSCROLL is sent once.
            w->pressed = 0;
            wnd->KillTimer(kRepeatTimer);
            w->update();
            if (message == WM_LBUTTONUP && CWnd::GetCapture() == wnd)
                ReleaseCapture();
            EndScroll(wnd);
            return true;
        case WM_KEYDOWN:
            if ((wnd->GetStyle() & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN)) {
                Step(wnd, *w, wParam == VK_UP ? 1 : -1);
                if (IsWindow(wnd->GetSafeHwnd()))
                    EndScroll(wnd);
                return true;
            }
            return false;
        case WM_ENABLE: w->update(); return true;
        case WM_DESTROY:
            // The buddy can outlive the control, and its keys must no longer come here once the
            // window is gone.
            if (w->filteredBuddy)
                w->filteredBuddy->removeEventFilter(&w->keys);
            w->filteredBuddy = nullptr;
            return true;
        default: return false;
        }
    }
};

UpDownClass g_upDownClass;
const bool g_registered = (VlRegisterUpDownClass(), true);

} // namespace

void VlRegisterUpDownClass() { VlRegisterWindowClass(UPDOWN_CLASS, &g_upDownClass); }

// Registers again, with the same name and object, for a control constructed before this unit's
// statics have run.
CSpinButtonCtrl::CSpinButtonCtrl() { VlRegisterUpDownClass(); }
CSpinButtonCtrl::~CSpinButtonCtrl() = default;

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

namespace {
// The const getters need the cast because SendMessage is not const. UDM_GETPOS and UDM_GETPOS32
// can still move the position, as they read the buddy back.
LRESULT Send(const CSpinButtonCtrl* c, UINT m, WPARAM w = 0, LPARAM l = 0)
{
    return const_cast<CSpinButtonCtrl*>(c)->SendMessage(m, w, l);
}
} // namespace

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    return static_cast<UINT>(Send(this, UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}
int CSpinButtonCtrl::SetBase(int nBase) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase))); }
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(Send(this, UDM_GETBASE)); }
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->GetSafeHwnd() : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(Send(this, UDM_GETBUDDY))); }
int CSpinButtonCtrl::SetPos(int nPos)
{
    return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(static_cast<short>(nPos)), 0)));
}
// The low word is not sign-extended: position -1 with good buddy text comes back as 65535, so a
// caller with negative ranges casts it to short.
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(static_cast<DWORD>(Send(this, UDM_GETPOS))); }
void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
}
DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(Send(this, UDM_GETRANGE)); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const DWORD r = GetRange();
    lower = static_cast<short>(HIWORD(r));
    upper = static_cast<short>(LOWORD(r));
}
void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    Send(this, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(nPos))); }
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const
{
    return static_cast<int>(Send(this, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}
