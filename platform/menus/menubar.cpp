/*
 * Shows a window's menu as a bar of titles in a Qt child widget and turns mouse and key input on
 * it into menu messages for that window. VlUpdateMenuBar creates, remeasures or deletes the bar;
 * Rebuild turns the menu into cells, which painting, hit testing and key matching then read, so
 * they are as fresh as the last Rebuild. Clicks, keys and sliding along the titles lead to
 * Activate, which posts WM_COMMAND or opens a popup. A popup that ends by itself reports through
 * Session to MenuFinished, which resets the bar and sends WM_EXITMENULOOP. Message handlers in the
 * owner may rebuild or destroy the bar, so state is checked again after sending.
 */
#include "platform/menus/menubar.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/dc_qt.h"
#include "platform/menus/menu.h"
#include "platform/menus/menu_qt.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd_qt.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

// A view of a menu handle through the menu calls, without taking the menu over.
class MenuView {
public:
    explicit MenuView(HMENU h) { m_menu.m_hMenu = h; }
    // With the handle cleared, the CMenu destructor has no menu to destroy, so the borrowed one
    // outlives the view.
    ~MenuView() { m_menu.m_hMenu = nullptr; }
    MenuView(const MenuView&) = delete;
    MenuView& operator=(const MenuView&) = delete;
    CMenu* operator->() { return &m_menu; }

private:
    CMenu m_menu;
};

QColor ToQ(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QString ToQString(const CString& s) { return QString::fromStdString(vl::TextToScreenUtf8(s.GetString())); }

// Room either side of an item's own measure, as menu bars keep.
constexpr int kItemPadding = 6;

class VlMenuBar : public QWidget {
public:
    VlMenuBar(CWnd* owner, QWidget* parent) : QWidget(parent), m_hOwner(owner ? owner->GetSafeHwnd() : nullptr)
    {
        // Without tracking, Qt reports moves only while a button is down, and titles would not
        // light up under the pointer.
        setMouseTracking(true);
        // Qt does not clear the background for such a widget, so paintEvent has to fill the whole
        // bar before it draws.
        setAttribute(Qt::WA_OpaquePaintEvent);
        parent->installEventFilter(this);
    }

    // One menu item as Rebuild found it. Its index is both its position in the menu and its place
    // in m_cells, so m_hot, m_open and m_pressed can index the vector directly.
    struct Cell {
        int index;
        QRect rect;
        bool ownerDraw;
        bool popup;
        UINT id;
        UINT state;
        ULONG_PTR data;
        CString text;
    };

    // The owner by its handle: the window object may be gone before this widget is (a frame
    // deletes itself when its window is destroyed), and a resize then must not reach it.
    HWND m_hOwner;
    CWnd* Owner() const { return m_hOwner && IsWindow(m_hOwner) ? CWnd::FromHandle(m_hOwner) : nullptr; }
    HMENU m_menu = nullptr;
    std::vector<Cell> m_cells;
    // The title under the pointer, or -1.
    int m_hot = -1;
    // The title whose menu is open, or -1. Activate sets it before the popup exists, so the
    // owner's handlers already see the title as open.
    int m_open = -1;

    // Measures the items again; returns the bar's height.
    int Rebuild(HMENU menu)
    {
        // A menu that goes away takes its open drop-down with it; the same menu measured
        // again (an update while it is open) keeps it.
        if (menu != m_menu && m_popup)
            CloseMenu();
        m_menu = menu;
        m_cells.clear();
        m_hot = -1;
        if (!m_popup)
            m_open = -1;
        MenuView view(menu);
        const int count = view->GetMenuItemCount();
        // The bar is at least the system menu height and grows to its tallest item; the cells get
        // the final height after the loop.
        int height = GetSystemMetrics(SM_CYMENU);
        const QFontMetrics fm(font());
        int x = 0;
        for (int i = 0; i < count; ++i) {
            Cell cell{};
            cell.index = i;
            cell.state = view->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
            cell.popup = view->GetSubMenuHandle(i) != nullptr;
            cell.id = view->GetMenuItemID(i);
            cell.data = view->GetMenuItemData(static_cast<UINT>(i), MF_BYPOSITION);
            // A popup's state carries its item count in the high byte, so an owner-drawn
            // popup is known by the data it carries in place of a text.
            cell.ownerDraw = cell.data != 0 || (!cell.popup && (cell.state & MF_OWNERDRAW));
            view->GetMenuString(static_cast<UINT>(i), cell.text, MF_BYPOSITION);
            int w = 0, h = 0;
            // The popup test comes first because a popup's item count sits in the high byte of its
            // state: eight items give 0x0800, which would read as MF_SEPARATOR.
            if (!cell.popup && (cell.state & MF_SEPARATOR)) {
                w = 2 * kItemPadding;
            } else if (cell.ownerDraw) {
                // Width and height start at 0, so an owner that does not answer leaves an item of
                // padding only, 2 * 6 = 12 pixels wide.
                MEASUREITEMSTRUCT mis{ODT_MENU, 0, cell.id, 0, 0, cell.data};
                if (Owner() && Owner()->GetSafeHwnd()) {
                    // WM_MEASUREITEM does not name the menu, so it is made available for the
                    // length of the call. Putting the previous one back keeps a measurement that
                    // was already under way intact.
                    HMENU previous = VlSetMeasuringMenu(menu);
                    Owner()->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
                    VlSetMeasuringMenu(previous);
                }
                w = static_cast<int>(mis.itemWidth) + 2 * kItemPadding;
                h = static_cast<int>(mis.itemHeight);
            } else {
                w = fm.horizontalAdvance(ToQString(cell.text).remove('&')) + 2 * kItemPadding + 4;
                h = fm.height() + 4;
            }
            // Cells lie side by side from x = 0 with no gaps: widths 50 and 40 give cells starting
            // at 0 and 50, and the next x is 90.
            cell.rect = QRect(x, 0, w, 0);
            x += w;
            height = std::max(height, h);
            m_cells.push_back(cell);
        }
        for (Cell& c : m_cells)
            c.rect.setHeight(height);
        update();
        // A menu without items gives 0, on which VlUpdateMenuBar hides the bar and reserves no
        // room for it.
        return count > 0 ? height : 0;
    }

    void Place(int height)
    {
        QWidget* p = parentWidget();
        CWndImpl* impl = Owner() ? Owner()->GetImpl() : nullptr;
        if (!p || !impl)
            return;
        // The horizontal client origin serves as the border on the left, right and top: with 2 and
        // a parent 400 wide, the bar sits at (2, 2) and is 396 wide. A parent narrower than its
        // borders gives width 0.
        const int b = impl->ClientOrigin().x();
        setGeometry(b, b, std::max(p->width() - 2 * b, 0), height);
    }

    // Both flags are in the low byte, so the item count in a popup's high byte does not disturb
    // this test.
    bool Enabled(const Cell& c) const { return !(c.state & (MF_GRAYED | MF_DISABLED)); }

    // Takes widget coordinates; the bar's empty part to the right of the last title gives -1.
    int CellAt(QPoint pos) const
    {
        for (const Cell& c : m_cells)
            if (c.rect.contains(pos))
                return c.index;
        return -1;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ToQ(GetSysColor(COLOR_MENU)));
        if (!IsMenu(m_menu))
            return; // the menu went away; the window will set another or none
        for (const Cell& c : m_cells) {
            const bool active = c.index == m_hot || c.index == m_open;
            if (c.ownerDraw) {
                DRAWITEMSTRUCT dis{};
                dis.CtlType = ODT_MENU;
                dis.itemID = c.id;
                dis.itemAction = ODA_DRAWENTIRE;
                dis.itemState = (active && Enabled(c) ? ODS_SELECTED : 0) | ((c.state & MF_GRAYED) ? ODS_GRAYED : 0) |
                                ((c.state & MF_DISABLED) ? ODS_DISABLED : 0);
                // For menu items this field carries the menu handle instead of a window.
                dis.hwndItem = reinterpret_cast<HWND>(m_menu);
                // QRect::right() is the last pixel inside, while a RECT ends one past it: a cell
                // at x = 0 that is 50 wide has right() 49 and needs 50 here.
                dis.rcItem = RECT{c.rect.left(), c.rect.top(), c.rect.right() + 1, c.rect.bottom() + 1};
                dis.itemData = c.data;
                // The owner draws through the same painter, so its state is saved here and
                // restored after the DC is detached; otherwise the owner's changes would carry
                // over to the next cells.
                p.save();
                CDC dc;
                VlAttachPainter(dc, &p, this, 96);
                dis.hDC = dc.GetSafeHdc();
                if (Owner() && Owner()->GetSafeHwnd())
                    Owner()->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
                VlDetachPainter(dc);
                p.restore();
                continue;
            }
            if (!c.popup && (c.state & MF_SEPARATOR))
                continue;
            // A disabled title is never highlighted, even under the pointer; it keeps the gray
            // text colour.
            if (active && Enabled(c)) {
                p.fillRect(c.rect, ToQ(GetSysColor(COLOR_HIGHLIGHT)));
                p.setPen(ToQ(GetSysColor(COLOR_HIGHLIGHTTEXT)));
            } else {
                p.setPen(ToQ(GetSysColor(Enabled(c) ? COLOR_MENUTEXT : COLOR_GRAYTEXT)));
            }
            // TextShowMnemonic underlines the character after an "&" instead of printing the mark.
            p.drawText(c.rect, Qt::AlignCenter | Qt::TextShowMnemonic, ToQString(c.text));
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        const int hot = CellAt(e->position().toPoint());
        if (hot != m_hot) {
            m_hot = hot;
            update();
        }
    }

    void leaveEvent(QEvent*) override
    {
        if (m_hot != -1) {
            m_hot = -1;
            update();
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        const int index = CellAt(e->position().toPoint());
        // Remembered for the release, which runs a command title only if it ends on the same cell.
        m_pressed = index;
        // Tested before the popup branch, since Activate would dismiss the menu and open it again.
        if (index >= 0 && index == m_open) {
            CloseMenu(); // a second click on the open title closes its menu
            return;
        }
        // Popup titles open on the press; command titles wait for the release.
        if (index >= 0 && m_cells[static_cast<size_t>(index)].popup)
            Activate(index, false, e->globalPosition().toPoint());
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        const int index = CellAt(e->position().toPoint());
        const int pressed = m_pressed;
        // Cleared before Activate so that one press serves one release at most. Pressing title 2
        // and letting go over title 3 runs nothing.
        m_pressed = -1;
        // A title that is a command of its own runs when the click ends on it.
        if (index >= 0 && index == pressed && !m_cells[static_cast<size_t>(index)].popup)
            Activate(index, false, QPoint());
    }

    // The title of a popup at a screen point; -1 for none.
    int PopupCellAt(QPoint global) const
    {
        const int index = CellAt(mapFromGlobal(global));
        return index >= 0 && m_cells[static_cast<size_t>(index)].popup && Enabled(m_cells[static_cast<size_t>(index)])
                   ? index
                   : -1;
    }

    // What the open menu does not take: the pointer over the titles.
    class Session : public VlMenuSession {
    public:
        explicit Session(VlMenuBar* bar) : m_bar(bar) {}
        void Finished(UINT id) override
        {
            // The menu ended itself from inside its own events: it goes once they are done.
            if (m_bar->m_popup)
                m_bar->m_popup->deleteLater();
            // MenuFinished clears m_popup, so the deletion has to be arranged before this call.
            m_bar->MenuFinished(id);
        }
        // Returns false away from the titles, which leaves the event to the popup, and true over
        // any title, even one that opens nothing.
        bool OutsideMouse(QEvent::Type type, QPoint global) override
        {
            const int index = m_bar->CellAt(m_bar->mapFromGlobal(global));
            if (index < 0)
                return false;
            switch (type) {
            case QEvent::MouseMove:
                // Sliding along the titles opens each one's menu in turn.
                if (index != m_bar->m_open && m_bar->PopupCellAt(global) >= 0)
                    m_bar->Activate(index, false, m_hasPressOrigin ? m_pressOrigin : QPoint(), m_hasPressOrigin);
                return true;
            case QEvent::MouseButtonPress:
                // A press on the open title closes its menu, one on another enabled popup title
                // switches to that menu, and one on a command or disabled title only closes.
                if (index == m_bar->m_open)
                    m_bar->CloseMenu();
                else if (m_bar->PopupCellAt(global) >= 0)
                    m_bar->Activate(index, false, global, true);
                else
                    m_bar->CloseMenu();
                return true;
            default:
                // Let go over a title (the click that opened the menu): it stays open.
                return true;
            }
        }
        bool MoveAcross(int direction) override
        {
            const int n = static_cast<int>(m_bar->m_cells.size());
            for (int k = 1; k < n; ++k) {
                // C++ keeps the sign of a remainder, hence the second + n: with 4 titles, title 0
                // open and direction -1, the first step gives -1, then 3, the last title. Since k
                // stops at n - 1, the open title itself is not tried.
                const int i = ((m_bar->m_open + direction * k) % n + n) % n;
                const Cell& c = m_bar->m_cells[static_cast<size_t>(i)];
                if (c.popup && m_bar->Enabled(c)) {
                    m_bar->Activate(i, true, QPoint());
                    return true;
                }
            }
            // Reported as taken even when no other title can open, so the open menu simply stays.
            return true;
        }

    private:
        VlMenuBar* m_bar;
    };
    // The popup holds a pointer to this member, so the bar's destructor dismisses the popup before
    // its members go.
    Session m_session{this};
    // Becomes null by itself if the popup widget is deleted elsewhere.
    QPointer<QWidget> m_popup;
    // True from WM_ENTERMENULOOP until WM_EXITMENULOOP. It stays set while the user moves from
    // title to title, so the owner gets the pair once for the whole visit.
    bool m_inMenuLoop = false;
    int m_pressed = -1;

    ~VlMenuBar() override
    {
        if (m_popup)
            VlDismissMenuPopup(m_popup);
    }

    // Closes the open menu without a command.
    void CloseMenu()
    {
        if (m_popup)
            VlDismissMenuPopup(m_popup);
        m_popup = nullptr;
        // Dismissing a popup does not tell its session, so the end is reported here; 0 means no
        // command was chosen.
        MenuFinished(0);
    }

    // Common end of each visit to the menu. The bar's own state is reset before the owner hears
    // anything, because its handler may open a menu again or destroy the window.
    void MenuFinished(UINT id)
    {
        m_popup = nullptr;
        m_open = -1;
        m_hot = -1;
        update();
        if (!m_inMenuLoop)
            return;
        m_inMenuLoop = false;
        if (CWnd* owner = Owner()) {
            HWND h = owner->GetSafeHwnd();
            owner->SendMessage(WM_EXITMENULOOP, FALSE);
            // The handler of WM_EXITMENULOOP may have destroyed the window and this bar with it,
            // so only the local handle is used from here on. Posting lets the command run after
            // the current event is done.
            if (id && IsWindow(h))
                ::PostMessage(h, WM_COMMAND, id, 0);
        }
    }

    // Opens the menu of a title (its first item highlighted when opened by key), or runs
    // the command of a title that has none. The menu stays open while the program's loop
    // runs; how it ends comes back through the session.
    void Activate(int index, bool selectFirst, QPoint pressOrigin, bool buttonHeld = true)
    {
        if (index < 0 || index >= static_cast<int>(m_cells.size()) || !Owner())
            return;
        // A copy, because CloseMenu below sends a message whose handler may rebuild m_cells and
        // leave a reference dangling.
        const Cell cell = m_cells[static_cast<size_t>(index)];
        if (!Enabled(cell))
            return;
        HWND owner = Owner()->GetSafeHwnd();
        if (!owner)
            return;
        if (!cell.popup) {
            if (m_popup)
                CloseMenu();
            if (!(cell.state & MF_SEPARATOR) && IsWindow(owner))
                ::PostMessage(owner, WM_COMMAND, cell.id, 0);
            return;
        }
        // MenuFinished is left out here on purpose of the message order: the menu loop goes on, so
        // no WM_EXITMENULOOP is sent between two titles.
        if (m_popup) {
            // Another title: its menu takes the place of the open one.
            VlDismissMenuPopup(m_popup);
            m_popup = nullptr;
        }
        // Each message sent below may delete this bar; the guard turns null then, and it is tested
        // before any member is touched.
        QPointer<VlMenuBar> self(this);
        // The open title shows as such; the pointer's hover mark would stay behind once the
        // menu holds the pointer.
        m_open = index;
        m_hot = -1;
        update();
        if (!m_inMenuLoop) {
            m_inMenuLoop = true;
            Owner()->SendMessage(WM_ENTERMENULOOP, FALSE);
            if (self && IsWindow(owner))
                Owner()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(m_menu), 0);
        }
        if (!self || !IsWindow(owner) || !IsMenu(m_menu))
            return;
        MenuView view(m_menu);
        CMenu* sub = view->GetSubMenu(index);
        if (!sub)
            return;
        Owner()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(static_cast<unsigned>(index), 0));
        // The handler may also have closed this menu or opened another title's, in which case
        // m_open no longer equals index and this call gives way.
        if (!self || !IsWindow(owner) || !IsMenu(m_menu) || m_open != index)
            return;
        // Read after WM_INITMENUPOPUP, so a submenu that the handler filled or replaced is the one
        // shown.
        const HMENU hSub = view->GetSubMenuHandle(index);
        // A null point stands for no press, which is what the key paths pass.
        m_session.m_hasPressOrigin = buttonHeld && !pressOrigin.isNull();
        m_session.m_pressOrigin = pressOrigin;
        // bottomLeft() is still inside the cell, so one more pixel puts the popup right under it:
        // a bar 20 high has bottom 19 and the popup opens at 20.
        const QPoint below = mapToGlobal(m_cells[static_cast<size_t>(index)].rect.bottomLeft() + QPoint(0, 1));
        m_popup = VlOpenMenuPopup(hSub, Owner(), below, &m_session, selectFirst);
        if (!m_popup)
            MenuFinished(0); // an empty menu shows nothing
    }

    // Follows the parent's width when it is resized and keeps the measured height. Returning false
    // lets the parent handle the event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            Place(height());
        return false;
    }
};

// Null when the window has no object, implementation or bar. The cast relies on VlUpdateMenuBar
// storing a VlMenuBar in m_menuBar.
VlMenuBar* BarOf(HWND hWnd)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    CWndImpl* impl = wnd ? wnd->GetImpl() : nullptr;
    return impl ? static_cast<VlMenuBar*>(impl->m_menuBar.data()) : nullptr;
}

} // namespace

// To be called after a window's menu is set, changed or removed. Child windows and windows whose
// menu handle is no longer valid lose their bar.
void VlUpdateMenuBar(CWnd* wnd)
{
    CWndImpl* impl = wnd ? wnd->GetImpl() : nullptr;
    if (!impl || !impl->m_widget)
        return;
    HMENU menu = impl->m_menu ? impl->m_menu->GetSafeHmenu() : nullptr;
    const bool show = menu && IsMenu(menu) && !(impl->m_style & WS_CHILD);
    // Kept for the comparison at the end: a bar that changes from 0 to 20 pixels moves the client
    // area and needs a new layout, while a mere change of texts does not.
    const int before = impl->m_menuBarHeight;
    if (!show) {
        // The bar's destructor also dismisses a menu that is still open.
        delete impl->m_menuBar.data();
        impl->m_menuBar = nullptr;
        impl->m_menuBarHeight = 0;
    } else {
        auto* bar = static_cast<VlMenuBar*>(impl->m_menuBar.data());
        if (!bar) {
            bar = new VlMenuBar(wnd, impl->m_widget);
            impl->m_menuBar = bar;
        }
        const int height = bar->Rebuild(menu);
        impl->m_menuBarHeight = height;
        bar->Place(height);
        // A child widget created after its parent was shown stays hidden until it is made visible.
        bar->setVisible(height > 0);
        bar->raise();
    }
    if (impl->m_menuBarHeight != before) {
        impl->LayoutScrollBars();
        impl->SendSizeIfChanged();
        impl->m_widget->update();
    }
}

// Opens a title by key: the first one when first is set, otherwise the one that answers to ch.
// False means no title matched, or there is no usable bar.
bool VlMenuBarKey(CWnd* wnd, UINT ch, bool first)
{
    CWnd* top = wnd;
    // Keys usually arrive at a control, so the search climbs from child to parent up to the window
    // that can own a bar.
    while (top && (top->GetStyle() & WS_CHILD) && top->GetParent())
        top = top->GetParent();
    VlMenuBar* bar = BarOf(top ? top->GetSafeHwnd() : nullptr);
    if (!bar || bar->m_cells.empty() || !IsMenu(bar->m_menu))
        return false;
    int index = -1;
    if (first) {
        index = 0;
    } else {
        // The window answers first (owner-drawn menus keep their texts themselves), then
        // the "&" marks of the item texts.
        MenuView view(bar->m_menu);
        CMenu* menu = CMenu::FromHandle(bar->m_menu);
        const LRESULT r = top->SendMessage(WM_MENUCHAR, MAKEWPARAM(ch & 0xFF, 0),
                                           reinterpret_cast<LPARAM>(menu ? menu : view.operator->()));
        // The action is in the high word and the item position in the low word: 0x00020001 is
        // MNC_EXECUTE for title 1. Other answers leave index at -1, and the texts are searched.
        if (HIWORD(static_cast<DWORD>(r)) == MNC_EXECUTE || HIWORD(static_cast<DWORD>(r)) == MNC_SELECT)
            index = LOWORD(static_cast<DWORD>(r));
        // Folds ASCII letters only, 'f' (102) to 'F' (70); other bytes have to match exactly.
        const auto upper = [](unsigned c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
        for (size_t i = 0; index < 0 && i < bar->m_cells.size(); ++i) {
            const CString& text = bar->m_cells[i].text;
            for (int k = 0; k + 1 < text.GetLength(); ++k) {
                if (text[k] != '&')
                    continue;
                // "&&" is a literal ampersand and both characters are skipped: in "A&&B&C" the key
                // is C.
                if (text[k + 1] == '&') {
                    ++k;
                    continue;
                }
                if (upper(static_cast<unsigned char>(text[k + 1])) == upper(ch & 0xFF))
                    index = static_cast<int>(i);
                // Only the first real mark of a text counts.
                break;
            }
        }
    }
    // Also catches a position from the window's answer that lies beyond the last title.
    if (index < 0 || index >= static_cast<int>(bar->m_cells.size()))
        return false;
    bar->Activate(index, true, QPoint());
    return true;
}

// uItem is a position, not a command id, and hMenu has to be the menu the bar shows now. The
// rectangle is in screen coordinates with right and bottom exclusive, as width() and height() are
// added to the top left corner.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem)
{
    VlMenuBar* bar = BarOf(hWnd);
    if (!bar || !lprcItem || bar->m_menu != hMenu || uItem >= bar->m_cells.size())
        return FALSE;
    const QRect r = bar->m_cells[uItem].rect;
    const QPoint tl = bar->mapToGlobal(r.topLeft());
    *lprcItem = RECT{tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height()};
    return TRUE;
}

// 0 for a window without a bar or with an empty one.
int VlMenuBarHeight(HWND hWnd)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd && wnd->GetImpl() ? wnd->GetImpl()->m_menuBarHeight : 0;
}

// Clicks the middle of a title through real mouse events, so it takes the same path as a user's
// click. TRUE says that the title exists and was pressed, not that a menu opened or a command ran.
BOOL VlClickMenuBarItem(CWnd* pWnd, int index)
{
    VlMenuBar* bar = BarOf(pWnd ? pWnd->GetSafeHwnd() : nullptr);
    if (!bar || index < 0 || index >= static_cast<int>(bar->m_cells.size()))
        return FALSE;
    const QPointF local = bar->m_cells[static_cast<size_t>(index)].rect.center();
    const QPointF global = bar->mapToGlobal(local);
    // The press may open a menu, whose messages let the owner destroy the bar; the release is then
    // left out.
    QPointer<VlMenuBar> guard(bar);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    if (guard) {
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    }
    return TRUE;
}
