/*
 * Shows a row of tabs with a framed display area in Qt and answers the TCM_ messages, which
 * CTabCtrl wraps as methods. VlTabFace, the inner widget of a VlControlFrame, holds the tabs,
 * selection, font and image list; TabClass::DefWindowProc finds it through FaceOf and works on it.
 * Painting, hit tests and the rectangle messages share ItemRect and DisplayRect, so a change to
 * the layout belongs there. Mouse, keyboard and TCM_SETCURFOCUS select through UserSelect, which
 * asks and tells the parent, whereas TCM_SETCURSEL changes the tab silently. The parent may
 * destroy the control while it is being notified, so code after a notification has to check the
 * window first.
 */
#include "platform/controls/tabctrl.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/controls/control_messages.h"
#include "platform/drawing/imagelist.h"
#include "platform/controls/controls_qt.h"
#include "platform/drawing/dc_qt.h"
#include "platform/windows/sysmetrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

QString ToQ(const CString& s) { return QString::fromStdString(vl::TextToScreenUtf8(s.GetString())); }

// Room around the tabs and inside the display frame.
constexpr int kRowTop = 2;     // above the tabs
// The selected tab is drawn 2 pixels larger on its outer sides; this margin and kRowTop leave room
// for that at the window's edge.
constexpr int kFirstLeft = 2;  // before the first tab
constexpr int kFrame = 4;      // from the window's edge to the display area (sides, bottom)
// The display frame's line runs in the first of these two pixels, directly against the tabs.
constexpr int kBelowRow = 2;   // from the tab row to the display area

// An image of -1 means no picture. param and state are kept for the owner and handed back by
// TCM_GETITEM; neither affects layout or drawing.
struct TabItem {
    CString text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};

// The widget that holds the control's whole state and draws it. m_cur and m_focus are tab indexes,
// or -1 for none, and have to be moved along whenever tabs are inserted or deleted. The font and
// image list are borrowed: nothing here frees them, so they must live as long as they are set.
class VlTabFace : public QWidget {
public:
    VlTabFace(HWND hWnd, QWidget* parent) : QWidget(parent), m_hWnd(hWnd) {}

    std::vector<TabItem> m_items;
    int m_cur = -1;
    int m_focus = -1;
    CFont* m_font = nullptr;
    HIMAGELIST m_images = nullptr;
    // A default QSize is -1 by -1, so the height is automatic too until a size is set.
    QSize m_fixed;                 // TCM_SETITEMSIZE; width 0 = by text
    QSize m_padding{6, 3};

    DWORD Style() const
    {
        // Looked up from the handle at each call, so a changed style counts at the next layout. A
        // window that is gone reads as style 0, with the tabs on top.
        CWnd* w = CWnd::FromHandle(m_hWnd);
        return w ? w->GetStyle() : 0;
    }

    int ImageWidth() const
    {
        int cx = 0, cy = 0;
        if (m_images)
            ImageList_GetIconSize(m_images, &cx, &cy);
        return cx;
    }

    int TabHeight() const
    {
        // A fixed height wins over everything. Otherwise the taller of text and icon counts: a
        // font 14 high, a 16 pixel icon and padding 3 give 22.
        if (m_fixed.height() > 0)
            return m_fixed.height();
        int cx = 0, cy = 0;
        if (m_images)
            ImageList_GetIconSize(m_images, &cx, &cy);
        return std::max(QFontMetrics(VlQFontOf(m_font)).height(), cy) + 2 * m_padding.height();
    }

    // The row's height including the room above it.
    int RowHeight() const { return kRowTop + TabHeight(); }

    QRect ItemRect(int i) const
    {
        // Adds up the widths of the tabs before i, so changing one tab's text or image moves all
        // those after it. An index that matches no tab gives an empty rectangle.
        const QFontMetrics fm(VlQFontOf(m_font));
        int x = kFirstLeft;
        const int h = TabHeight();
        const bool bottom = (Style() & TCS_BOTTOM) != 0;
        const int y = bottom ? height() - kRowTop - h : kRowTop;
        for (int k = 0; k < static_cast<int>(m_items.size()); ++k) {
            int w = m_fixed.width();
            if (w <= 0) {
                // The '&' marks are removed because the text is drawn with mnemonics, as an
                // underline. Text 40 pixels wide with padding 6 gives a 52 pixel tab; a 16 pixel
                // image adds 19, counting the same gap of 3 that paintEvent leaves.
                w = fm.horizontalAdvance(ToQ(m_items[static_cast<size_t>(k)].text).remove(QLatin1Char('&'))) +
                    2 * m_padding.width();
                if (m_items[static_cast<size_t>(k)].image >= 0 && m_images)
                    w += ImageWidth() + 3;
            }
            if (k == i)
                return QRect(x, y, w, h);
            x += w;
        }
        return QRect();
    }

    int ItemAt(QPoint p, UINT* flags) const
    {
        // Tests the plain layout rectangles, not the grown or shrunk shapes that paintEvent draws,
        // so the clickable area of a tab does not change with the selection.
        for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
            const QRect r = ItemRect(i);
            if (r.contains(p)) {
                if (flags) {
                    // The icon part includes the padding to its left: with padding 6 and a 16
                    // pixel image it is the tab's first 22 pixels.
                    const bool onIcon = m_items[static_cast<size_t>(i)].image >= 0 && m_images &&
                                        p.x() < r.left() + m_padding.width() + ImageWidth();
                    *flags = onIcon ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
                }
                return i;
            }
        }
        if (flags)
            *flags = TCHT_NOWHERE;
        return -1;
    }

    RECT DisplayRect(RECT rc, bool larger) const
    {
        // Goes from the window rectangle to the display area, or back when larger is set. With
        // tabs 22 high on top, row is 26 and a window of 0,0,200,100 gives 4,26,196,96; the
        // opposite call restores it exactly.
        const bool bottom = (Style() & TCS_BOTTOM) != 0;
        const int row = RowHeight() + kBelowRow;
        const int sign = larger ? -1 : 1;
        rc.left += sign * kFrame;
        rc.right -= sign * kFrame;
        if (bottom) {
            rc.top += sign * kFrame;
            rc.bottom -= sign * row;
        } else {
            rc.top += sign * row;
            rc.bottom -= sign * kFrame;
        }
        return rc;
    }

    // Asks the parent, then selects and tells it: the user's way of changing tabs.
    void UserSelect(int i)
    {
        // Choosing the tab that is already selected notifies nobody.
        if (i < 0 || i >= static_cast<int>(m_items.size()) || i == m_cur)
            return;
        // Copied to the stack because the parent's handler may destroy the window and this widget
        // with it; m_hWnd could then no longer be read. A nonzero answer to TCN_SELCHANGING keeps
        // the old tab.
        HWND self = m_hWnd;
        if (Notify(TCN_SELCHANGING) != 0 || !IsWindow(self))
            return;
        m_cur = m_focus = i;
        update();
        // The selection is stored before this call, so a handler that asks for the current tab
        // gets the new one. Nothing of the object is used afterwards, as it may be gone.
        Notify(TCN_SELCHANGE);
    }

    // Sends WM_NOTIFY and waits for the answer, so the structure on the stack is good for the
    // handler's run and no longer. Without a parent the answer is 0, which lets a change of tab go
    // ahead.
    LRESULT Notify(UINT code)
    {
        CWnd* wnd = CWnd::FromHandle(m_hWnd);
        CWnd* parent = wnd ? wnd->GetParent() : nullptr;
        if (!parent)
            return 0;
        NMHDR nm{m_hWnd, static_cast<UINT_PTR>(wnd->GetDlgCtrlID()), code};
        return parent->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        const QColor face = pal.color(QPalette::Button);
        const QColor light = pal.color(QPalette::Light);
        const QColor dark = pal.color(QPalette::Dark);
        const QColor text = isEnabled() ? pal.color(QPalette::ButtonText)
                                        : pal.color(QPalette::Disabled, QPalette::ButtonText);
        p.fillRect(rect(), face);
        const bool bottom = (Style() & TCS_BOTTOM) != 0;
        // The display frame.
        RECT whole{0, 0, width(), height()};
        RECT inner = DisplayRect(whole, false);
        // The line lies two pixels outside the display area on all sides. The two corners differ
        // in offset because a RECT's right and bottom are already one past the area, while QRect's
        // corner points are inclusive.
        const QRect frame = QRect(QPoint(inner.left - 2, inner.top - 2), QPoint(inner.right + 1, inner.bottom + 1));
        p.setPen(light);
        p.drawLine(frame.topLeft(), frame.topRight());
        p.drawLine(frame.topLeft(), frame.bottomLeft());
        p.setPen(dark);
        p.drawLine(frame.bottomLeft(), frame.bottomRight());
        p.drawLine(frame.topRight(), frame.bottomRight());
        p.setFont(VlQFontOf(m_font));
        // Image lists draw to a device context, so the running painter is wrapped in one. It has
        // to be detached before the painter is destroyed at the end of the function.
        CDC dc;
        VlAttachPainter(dc, &p, this, 96);
        for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
            QRect r = ItemRect(i);
            // The selected tab grows by 2 pixels to the sides and away from the display area, and
            // the others shrink by 2 on that outer edge, so it stands 4 pixels higher than they
            // do.
            const bool selected = i == m_cur;
            if (selected)
                r.adjust(-2, bottom ? 0 : -2, 2, bottom ? 2 : 0);
            else
                r.adjust(0, bottom ? 0 : 2, 0, bottom ? -2 : 0);
            p.fillRect(r, face);
            p.setPen(light);
            p.drawLine(r.topLeft(), bottom ? r.bottomLeft() : r.bottomLeft());
            if (!bottom)
                p.drawLine(r.topLeft(), r.topRight());
            p.setPen(dark);
            p.drawLine(r.topRight(), r.bottomRight());
            if (bottom)
                p.drawLine(r.bottomLeft(), r.bottomRight());
            // The selected tab opens into the display area.
            if (selected)
                p.fillRect(QRect(r.left() + 1, bottom ? frame.bottom() : frame.top(), r.width() - 2, 1), face);
            const TabItem& item = m_items[static_cast<size_t>(i)];
            QRect content = r.adjusted(m_padding.width(), 0, -m_padding.width(), 0);
            // The image sits at the left behind the padding, centred in height, and the text is
            // centred in what remains.
            if (item.image >= 0 && m_images) {
                int cx = 0, cy = 0;
                ImageList_GetIconSize(m_images, &cx, &cy);
                ImageList_Draw(m_images, item.image, dc.GetSafeHdc(), content.left(),
                               content.top() + (content.height() - cy) / 2, ILD_TRANSPARENT);
                content.setLeft(content.left() + cx + 3);
            }
            p.setPen(text);
            p.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, ToQ(item.text));
            if (selected && hasFocus()) {
                p.setPen(QPen(text, 1, Qt::DotLine));
                p.drawRect(r.adjusted(3, 3, -4, -4));
            }
        }
        VlDetachPainter(dc);
    }

private:
    HWND m_hWnd;
};

// Null when the window has no control frame or the frame holds another kind of widget; messages
// are then left unhandled.
VlTabFace* FaceOf(CWnd* pWnd)
{
    auto* frame = VlControlFrameOf(pWnd->GetSafeHwnd());
    return frame ? dynamic_cast<VlTabFace*>(frame->Inner()) : nullptr;
}

// Touches just the members named in the mask, so one function serves both new and existing tabs:
// an insert keeps TabItem's defaults for the rest, a set keeps the old values. A null text becomes
// an empty one.
void CopyItemIn(TabItem& item, const TCITEM* in)
{
    if (in->mask & TCIF_TEXT)
        item.text = in->pszText ? in->pszText : "";
    if (in->mask & TCIF_IMAGE)
        item.image = in->iImage;
    if (in->mask & TCIF_PARAM)
        item.param = in->lParam;
    // Bits outside dwStateMask survive: state 5 with mask 1 and new state 0 becomes 4.
    if (in->mask & TCIF_STATE)
        item.state = (item.state & ~in->dwStateMask) | (in->dwState & in->dwStateMask);
}

class TabClass : public VlWindowClass {
public:
    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT&, QWidget* parent) override
    {
        auto* frame = new VlControlFrame(pWnd->GetSafeHwnd(), parent);
        auto* face = new VlTabFace(pWnd->GetSafeHwnd(), frame);
        face->setFocusPolicy(Qt::StrongFocus);
        // FaceOf reaches the face through the frame's Inner(), so without this step no message
        // would find its state.
        frame->SetInner(face);
        return frame;
    }

    bool DefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        VlTabFace* t = FaceOf(pWnd);
        if (!t)
            return false;
        const int count = static_cast<int>(t->m_items.size());
        // Has a meaning just for messages that carry a tab index in wParam. The cast to int brings
        // a -1 from the caller back as -1, which the range checks then refuse.
        const int index = static_cast<int>(wParam);
        result = 0;
        switch (message) {
        case WM_SETFONT:
            // Set in both places: the face measures and draws with its own pointer, and the
            // window's m_font is kept equal to it.
            t->m_font = reinterpret_cast<CFont*>(wParam);
            pWnd->GetImpl()->m_font = t->m_font;
            t->update();
            return true;
        case WM_GETFONT: result = reinterpret_cast<LRESULT>(t->m_font); return true;
        // Asks a dialog to leave the arrow keys to the control, as WM_KEYDOWN below needs them to
        // change tabs.
        case WM_GETDLGCODE: result = DLGC_WANTARROWS; return true;
        case TCM_GETITEMCOUNT: result = count; return true;
        case TCM_INSERTITEM: {
            const auto* in = reinterpret_cast<const TCITEM*>(lParam);
            if (!in || index < 0) {
                result = -1;
                return true;
            }
            // An index past the end appends: 99 in a control of three tabs becomes 3, and that
            // real position is returned.
            const int at = std::min(index, count);
            TabItem item;
            CopyItemIn(item, in);
            t->m_items.insert(t->m_items.begin() + at, item);
            // Keeps the same tab selected: with tab 1 selected, an insert at 1 moves the selection
            // to 2. An m_cur of -1 is below any position and is not shifted.
            if (t->m_cur >= at)
                ++t->m_cur;
            if (t->m_focus >= at)
                ++t->m_focus;
            // The first tab is selected as it comes.
            if (t->m_cur < 0)
                t->m_cur = t->m_focus = 0;
            t->update();
            result = at;
            return true;
        }
        case TCM_DELETEITEM:
            if (index < 0 || index >= count) {
                result = FALSE;
                return true;
            }
            // Indexes above the deleted one move down, so with tab 2 selected, deleting tab 0
            // leaves 1. m_cur is settled before m_focus, because a deleted focus tab takes over
            // the new m_cur. The parent is not notified.
            t->m_items.erase(t->m_items.begin() + index);
            if (t->m_cur == index)
                t->m_cur = -1; // nothing is selected until the owner says
            else if (t->m_cur > index)
                --t->m_cur;
            if (t->m_focus == index)
                t->m_focus = t->m_cur;
            else if (t->m_focus > index)
                --t->m_focus;
            t->update();
            result = TRUE;
            return true;
        case TCM_DELETEALLITEMS:
            t->m_items.clear();
            t->m_cur = t->m_focus = -1;
            t->update();
            result = TRUE;
            return true;
        case TCM_GETITEM: {
            auto* out = reinterpret_cast<TCITEM*>(lParam);
            if (!out || index < 0 || index >= count) {
                result = FALSE;
                return true;
            }
            const TabItem& item = t->m_items[static_cast<size_t>(index)];
            if ((out->mask & TCIF_TEXT) && out->pszText && out->cchTextMax > 0) {
                // Leaves room for the terminating zero: "General" with cchTextMax 4 gives "Gen".
                // The text goes into the caller's buffer, and pszText itself is not redirected.
                const int n = std::min(item.text.GetLength(), out->cchTextMax - 1);
                std::memcpy(out->pszText, item.text.GetString(), static_cast<size_t>(n));
                out->pszText[n] = 0;
            }
            if (out->mask & TCIF_IMAGE)
                out->iImage = item.image;
            if (out->mask & TCIF_PARAM)
                out->lParam = item.param;
            if (out->mask & TCIF_STATE)
                out->dwState = item.state & out->dwStateMask;
            result = TRUE;
            return true;
        }
        case TCM_SETITEM: {
            const auto* in = reinterpret_cast<const TCITEM*>(lParam);
            if (!in || index < 0 || index >= count) {
                result = FALSE;
                return true;
            }
            CopyItemIn(t->m_items[static_cast<size_t>(index)], in);
            t->update();
            result = TRUE;
            return true;
        }
        case TCM_GETCURSEL: result = t->m_cur; return true;
        case TCM_SETCURSEL: {
            // A bad index leaves the selection alone and answers -1, the same answer as when no
            // tab was selected before. No notification is sent, so a caller that needs the effects
            // of a change has to bring them about itself.
            result = -1;
            if (index < 0 || index >= count)
                return true;
            result = t->m_cur;
            t->m_cur = t->m_focus = index;
            t->update();
            return true;
        }
        case TCM_GETCURFOCUS: result = t->m_focus; return true;
        case TCM_SETCURFOCUS:
            // Without button-style tabs the focus tab is the selected tab, chosen as the user would.
            t->UserSelect(index);
            return true;
        case TCM_GETITEMRECT: {
            auto* rc = reinterpret_cast<RECT*>(lParam);
            if (!rc || index < 0 || index >= count) {
                result = FALSE;
                return true;
            }
            // A RECT ends one past the last pixel, but QRect::right() is the last pixel itself. A
            // tab at 2 that is 52 wide therefore ends at 54, where right() would give 53.
            const QRect r = t->ItemRect(index);
            *rc = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
            result = TRUE;
            return true;
        }
        case TCM_ADJUSTRECT:
            if (auto* rc = reinterpret_cast<RECT*>(lParam))
                *rc = t->DisplayRect(*rc, wParam != 0);
            return true;
        case TCM_HITTEST: {
            auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
            result = -1;
            if (info)
                result = t->ItemAt(QPoint(info->pt.x, info->pt.y), &info->flags);
            return true;
        }
        case TCM_GETROWCOUNT: result = 1; return true;
        case TCM_SETITEMSIZE: {
            // The old size has to be taken before m_fixed changes. It is the real size of the
            // first tab, also when that came from its text; without tabs the width is 0.
            const QRect first = count ? t->ItemRect(0) : QRect(0, 0, 0, t->TabHeight());
            result = MAKELONG(first.width(), first.height());
            // A width of 0 goes back to sizing by text, and a height of 0 to sizing by font and
            // icon.
            t->m_fixed = QSize(LOWORD(lParam), HIWORD(lParam));
            t->update();
            return true;
        }
        case TCM_SETPADDING:
            t->m_padding = QSize(LOWORD(lParam), HIWORD(lParam));
            t->update();
            return true;
        case TCM_SETIMAGELIST:
            // The previous list goes back to the caller and is not freed here.
            result = reinterpret_cast<LRESULT>(t->m_images);
            t->m_images = reinterpret_cast<HIMAGELIST>(lParam);
            t->update();
            return true;
        case TCM_GETIMAGELIST: result = reinterpret_cast<LRESULT>(t->m_images); return true;
        case WM_LBUTTONDOWN: {
            const CPoint pt(lParam);
            const int hit = t->ItemAt(QPoint(pt.x, pt.y), nullptr);
            if (hit >= 0) {
                // Selecting may run a parent handler that destroys the window, so pWnd is not used
                // again until the copied handle has been checked. Focus is taken even if the
                // parent refused the change or the tab was already selected.
                HWND self = pWnd->GetSafeHwnd();
                t->UserSelect(hit);
                if (IsWindow(self) && !(pWnd->GetStyle() & TCS_FOCUSNEVER))
                    pWnd->SetFocus();
            }
            return true;
        }
        case WM_LBUTTONUP: {
            const CPoint pt(lParam);
            if (t->ItemAt(QPoint(pt.x, pt.y), nullptr) >= 0)
                t->Notify(NM_CLICK);
            return true;
        }
        case WM_KEYDOWN: {
            // The parent hears the key first.
            if (wParam == VK_LEFT && t->m_cur > 0)
                t->UserSelect(t->m_cur - 1);
            else if (wParam == VK_RIGHT && t->m_cur + 1 < count)
                t->UserSelect(t->m_cur + 1);
            else if (wParam == VK_HOME && count)
                t->UserSelect(0);
            else if (wParam == VK_END && count)
                t->UserSelect(count - 1);
            return true;
        }
        case WM_SETFOCUS:
        // Redraws for the dotted focus rectangle, then returns false because the focus change
        // itself is not dealt with here.
        case WM_KILLFOCUS: t->update(); return false;
        default: return false;
        }
    }
};

TabClass g_tabClass;
// Registers the class during static initialisation, after g_tabClass above it has been
// constructed.
const bool g_tabRegistered = (VlRegisterWindowClass(WC_TABCONTROL, &g_tabClass), true);

} // namespace

// ---------------------------------------------------------------- CTabCtrl

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    (void)g_tabRegistered;
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

namespace {
LRESULT Send(const CTabCtrl* c, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    // SendMessage is not const; the const methods send queries through here, and those leave the
    // control's state as it is.
    return const_cast<CTabCtrl*>(c)->SendMessage(message, wParam, lParam);
}
} // namespace

int CTabCtrl::GetItemCount() const { return static_cast<int>(Send(this, TCM_GETITEMCOUNT)); }

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

// The mask names the text alone, so the 0 passed for the image is not stored and the tab keeps -1,
// no image.
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage)
{
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEM item{};
    item.mask = nMask;
    // The cast is harmless for an insert, which copies the text into the tab and does not write
    // through the pointer.
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return static_cast<BOOL>(Send(this, TCM_GETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

int CTabCtrl::GetCurSel() const { return static_cast<int>(Send(this, TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(Send(this, TCM_GETCURFOCUS)); }
// Unlike SetCurSel, this asks the parent first and may be refused; GetCurSel tells afterwards
// which tab is selected.
void CTabCtrl::SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return static_cast<BOOL>(Send(this, TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}

int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(Send(this, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

int CTabCtrl::GetRowCount() const { return static_cast<int>(Send(this, TCM_GETROWCOUNT)); }

CSize CTabCtrl::SetItemSize(CSize size)
{
    // Both sizes travel as 16-bit words, so each measure has to lie in 0..65535. The return value
    // is the former size.
    const LRESULT r = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(r), HIWORD(r));
}

void CTabCtrl::SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    // A null list takes the images away: tabs keep their image index but are laid out and drawn
    // without a picture until another list is set.
    const LRESULT old = SendMessage(TCM_SETIMAGELIST, 0,
                                    reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr));
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(old));
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, TCM_GETIMAGELIST)));
}
