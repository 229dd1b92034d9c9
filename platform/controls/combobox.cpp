/*
 * Implements the combo box window class on Qt. ComboWidget paints the field and its button, holds
 * a QLineEdit for the types that can be typed into, and owns an inner CListBox that keeps the
 * items and the selection. Messages arrive in ComboBoxClass::DefWindowProc, which hands item
 * messages to the list under their LB_ numbers and works out the rest on the widget; the CComboBox
 * methods just send such messages. The list reports back through a callback to FromList, which
 * updates the field and tells the parent. A parent may destroy the box while it handles a
 * notification, so code that still has work to do checks the window handle first.
 */
#include "platform/controls/combobox.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/controls/ctl_common.h"
#include "platform/controls/listbox.h"
#include "platform/controls/listbox_qt.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd_qt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cstring>
#include <memory>
#include <string>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

using namespace vl::ctl;

namespace {

class ComboWidget;

// Keys typed into the edit go to the combo box's window first (as its key messages, so
// dialogs see Enter, Escape and Tab); the box hands the editing keys back. The edit's focus
// changes are the box's.
class EditFilter : public QObject {
public:
    explicit EditFilter(ComboWidget* owner) : m_owner(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    // True only while ForwardToEdit is sending an event. It tells this filter to let the key
    // through to the edit rather than send it to the box again, and ModifierFilter reads the same
    // flag through a pointer.
    bool forwarding = false;

private:
    // Not owned: the filter is itself a member of this widget, so the pointer stays valid for the
    // filter's whole life.
    ComboWidget* m_owner;
};

// While the list is down: a press anywhere but on the box or its list closes it.
class OutsideClickFilter : public QObject {
public:
    explicit OutsideClickFilter(ComboWidget* owner) : m_owner(owner) {}
    // The filter sits on the application object, so it sees the events of all widgets; DropDown
    // installs it when the list opens and removes it when the list closes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ComboWidget* m_owner;
};

// Remembers the modifiers of the key events that reach the box; a key the edit was handed
// and did not want comes back up to the box and stops here.
class ModifierFilter : public QObject {
public:
    explicit ModifierFilter(const bool* forwarding) : m_forwarding(forwarding) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            // Qt passes a key that the edit ignores up to its parent, which is the box. Without
            // this stop it would turn into a key message again, be forwarded to the edit again,
            // and go round without end.
            if (*m_forwarding)
                return true;
            mods = static_cast<QKeyEvent*>(event)->modifiers();
        }
        return false;
    }
    // The key messages carry the virtual key alone, so WM_KEYDOWN looks here for Alt and for the
    // Ctrl and Shift state it passes to the edit.
    Qt::KeyboardModifiers mods;

private:
    const bool* m_forwarding;
};

// Holds the state of one combo box. It is made before the inner list: until WM_CREATE has run,
// list is null and fieldHeight is 0. The edit belongs to Qt as a child widget, the list to the
// unique_ptr, and the three filters are plain members.
class ComboWidget : public QWidget {
public:
    ComboWidget(CWnd* wnd, QWidget* parent, const CREATESTRUCT& cs)
        : QWidget(parent), m_wnd(wnd), editFilter(this), outside(this), modifiers(&editFilter.forwarding)
    {
        // Promises Qt that painting covers the whole widget; paintEvent keeps this with its first
        // fill over rect().
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The height asked for at creation means field and dropped list together, not the height
        // of the closed box.
        droppedHeight = cs.cy;
        const DWORD type = static_cast<DWORD>(cs.style) & CBS_TYPEMASK;
        if (type == CBS_SIMPLE || type == CBS_DROPDOWN) {
            edit = new QLineEdit(this);
            edit->setFrame(false);
            edit->installEventFilter(&editFilter);
            // Focus given to the box lands in the edit; EditFilter then reports it back to the box
            // as WM_SETFOCUS.
            setFocusProxy(edit);
            // textEdited fires for the user's changes but not for setText, so a text set by
            // SetEditText or SyncFieldToSelection does not come back as an edit notification.
            QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString&) { OnEdited(); });
        }
        setFocusPolicy(Qt::StrongFocus);
    }
    // The widget can go away while its list is down, and the application must not keep a pointer
    // to the dead filter. Qt ignores the call when the filter is not installed.
    ~ComboWidget() override { qApp->removeEventFilter(&outside); }

    DWORD Type() const { return m_wnd->GetStyle() & CBS_TYPEMASK; }
    bool OwnerDrawn() const { return (m_wnd->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    // Without a list the answer is CB_ERR, which is -1 like LB_ERR, so callers can treat a
    // negative result as failure in both cases.
    LRESULT List(UINT m, WPARAM w = 0, LPARAM l = 0) const { return list && list->GetSafeHwnd() ? list->SendMessage(m, w, l) : CB_ERR; }
    int ButtonWidth() const { return Type() == CBS_SIMPLE ? 0 : GetSystemMetrics(SM_CXVSCROLL); }
    void Layout();
    void SetEditText(const std::string& text)
    {
        if (edit)
            edit->setText(ToQString(text));
        update();
    }
    std::string EditText() const
    {
        return edit ? vl::TextFromScreenUtf8(edit->text().toStdString()) : std::string();
    }
    std::string ItemText(int i) const
    {
        const LRESULT len = List(LB_GETTEXTLEN, static_cast<WPARAM>(i));
        if (len < 0)
            return std::string();
        // The spare pointer-sized room is for an owner-drawn list without strings, where
        // LB_GETTEXT by the Windows convention writes the item's value instead of text. An item of
        // length 5 gets 5 + 8 + 1 = 14 bytes in a 64-bit build.
        std::string buf(static_cast<size_t>(len) + sizeof(ULONG_PTR) + 1, '\0');
        List(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
        return std::string(buf.c_str(), static_cast<size_t>(len));
    }
    // The selection changed in the list: the field follows.
    void SyncFieldToSelection()
    {
        // With nothing selected the edit keeps the text it had, so deleting the selected item does
        // not wipe the field. CB_SETCURSEL differs: it empties the edit when its result is
        // negative.
        const int sel = static_cast<int>(List(LB_GETCURSEL));
        if (edit && sel >= 0 && HasStrings())
            edit->setText(ToQString(ItemText(sel)));
        // The whole text is selected so that the next typed character replaces it.
        if (edit && sel >= 0)
            edit->selectAll();
        update();
    }
    bool HasStrings() const { return !OwnerDrawn() || (m_wnd->GetStyle() & CBS_HASSTRINGS); }
    void OnEdited()
    {
        // The list follows what is typed: the item of exactly that text, else none.
        const std::string text = EditText();
        // A start of -1 searches from the first item. If nothing matches, found is negative and
        // the next call clears the list's selection while the typed text stays.
        const int found = static_cast<int>(List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
        // The handle is copied first because the parent may destroy the box while handling
        // CBN_EDITUPDATE; after that no member may be read, and only the copy can still be tested
        // with IsWindow.
        HWND self = m_wnd->GetSafeHwnd();
        NotifyParent(m_wnd, CBN_EDITUPDATE);
        if (IsWindow(self))
            NotifyParent(m_wnd, CBN_EDITCHANGE);
    }
    void FromList(UINT code);
    void DropDown(bool show);
    // Closes the list as the user's choice or cancellation. The parent gets CBN_SELENDOK or
    // CBN_SELENDCANCEL first and CBN_CLOSEUP after it, from DropDown. Nothing is sent when the
    // list is already up.
    void EndDrop(bool ok)
    {
        if (!dropped)
            return;
        HWND self = m_wnd->GetSafeHwnd();
        NotifyParent(m_wnd, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
        if (IsWindow(self))
            DropDown(false);
    }
    // Used for selection by key or wheel; callers clamp the index first. The old selection is read
    // before it is replaced, so choosing the same item again sends no CBN_SELCHANGE. The field is
    // updated before the parent is told, so a handler that reads the window text gets the new
    // item.
    void Select(int index, bool notify)
    {
        const int before = static_cast<int>(List(LB_GETCURSEL));
        List(LB_SETCURSEL, static_cast<WPARAM>(index));
        SyncFieldToSelection();
        if (notify && index != before)
            NotifyParent(m_wnd, CBN_SELCHANGE);
    }
    void ForwardToEdit(QKeyEvent* event)
    {
        if (!edit)
            return;
        // sendEvent returns only after the edit has dealt with the event, so a plain flag around
        // the call is enough to mark the keys that come from here.
        editFilter.forwarding = true;
        QApplication::sendEvent(edit, event);
        editFilter.forwarding = false;
    }

    CWnd* m_wnd;
    // Null for a drop-down list. Many handlers test this pointer, not the style, to tell a box
    // that can be typed into from one that only shows its items.
    QLineEdit* edit = nullptr;
    // Null before WM_CREATE and after a failed creation of the list. It is a child window for
    // CBS_SIMPLE and a popup for the other types.
    std::unique_ptr<CListBox> list;
    EditFilter editFilter;
    OutsideClickFilter outside;
    ModifierFilter modifiers;
    // Field and list together, in pixels; DropDown subtracts fieldHeight to get the room for the
    // list.
    int droppedHeight = 0;
    // A minimum only: 0 leaves the list as wide as the box.
    int droppedWidth = 0;
    // Height of the field with its frame; it is the item height of the field plus 6 wherever that
    // height is set or asked for.
    int fieldHeight = 0;
    bool dropped = false;
    bool extendedUI = false;
    bool hasFocus = false;
    // Layout resizes the widget, which brings WM_SIZE and so Layout again; the flag makes the
    // inner call return at once.
    bool inLayout = false;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Null when the window has no implementation, has lost its widget, or has a widget of another
// kind; DefWindowProc then reports the message as not handled.
ComboWidget* WidgetOf(CWnd* wnd)
{
    CWndImpl* impl = wnd ? wnd->GetImpl() : nullptr;
    return impl && impl->m_widget ? dynamic_cast<ComboWidget*>(impl->m_widget.data()) : nullptr;
}

// A typed letter takes a round trip: this filter sends it to the box, the box's WM_CHAR handler
// calls ForwardToEdit, and the new event passes here with forwarding set and reaches the edit.
// Returning true for the first event keeps the edit from inserting the letter twice.
bool EditFilter::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (forwarding)
            return false;
        QApplication::sendEvent(m_owner, event);
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_owner->m_wnd->SendMessage(event->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS);
        // The edit still needs its own focus event, for its cursor for instance, so the event goes
        // on after the box has been told.
        return false;
    default: return false;
    }
}

bool OutsideClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !m_owner->dropped)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    QWidget* listWidget = m_owner->list ? VlWidgetFromHandle(m_owner->list->GetSafeHwnd()) : nullptr;
    // Climbing the parents makes the edit and the list's own child widgets count as inside. A
    // press on the box must pass too: if it closed the list here, the WM_LBUTTONDOWN handler would
    // find it closed and open it again.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p == m_owner || p == listWidget)
            return false;
    // The list closes as cancelled, and returning false afterwards lets the press still do its
    // work on the widget that was hit.
    m_owner->EndDrop(false);
    return false;
}

void ComboWidget::Layout()
{
    if (inLayout)
        return;
    inLayout = true;
    CWndImpl* impl = m_wnd->GetImpl();
    const QPoint o = impl ? impl->ClientOrigin() : QPoint();
    const int w = width();
    const int button = ButtonWidth();
    // The edit lies 2 pixels inside the field and stops before the button. With origin 0, a width
    // of 200, a button of 16 and a field height of 24 it is 180 by 20. The lower limit of 0 keeps
    // a very small box from getting a negative size.
    if (edit)
        edit->setGeometry(o.x() + 2, o.y() + 2, vl_max(w - 2 * o.x() - 4 - button, 0), vl_max(fieldHeight - 2 * o.y() - 4, 0));
    // A simple box keeps its full height, and its list fills whatever is left under the field.
    if (Type() == CBS_SIMPLE) {
        if (list && list->GetSafeHwnd())
            list->MoveWindow(0, fieldHeight, w, vl_max(height() - fieldHeight, 0));
    } else if (height() != fieldHeight) {
        // The height asked for is the dropped height; the window keeps the field's.
        droppedHeight = height();
        // A box moved to a height of 150 with a 24-pixel field stores 150 as its dropped height
        // and shrinks back to 24.
        resize(w, fieldHeight);
    }
    inLayout = false;
    update();
}

// Opens or closes the popup list. It does nothing for a simple box, without a list, or when the
// list is already in the wanted state, so repeated calls send no repeated notifications.
void ComboWidget::DropDown(bool show)
{
    if (Type() == CBS_SIMPLE || !list || !list->GetSafeHwnd() || show == dropped)
        return;
    HWND self = m_wnd->GetSafeHwnd();
    if (show) {
        // Sent before the items are counted and measured, so a parent that fills the list in its
        // CBN_DROPDOWN handler gets a popup sized for the new items.
        NotifyParent(m_wnd, CBN_DROPDOWN);
        if (!IsWindow(self))
            return;
        CRect r;
        m_wnd->GetWindowRect(&r);
        const int count = static_cast<int>(List(LB_GETCOUNT));
        int itemsHeight = 0;
        // Summing stops once 4000 pixels are reached, which spares measuring each item of a very
        // long list.
        for (int i = 0; i < count && itemsHeight < 4000; ++i)
            itemsHeight += VlListBoxItemHeight(list.get(), i);
        const int wanted = vl_max(droppedHeight - fieldHeight, VlListBoxItemHeight(list.get(), 0) + 2);
        // The list is as high as its items need, but not above the wanted height nor below one
        // item; the 2 is for the border. With a dropped height of 150, a field of 24 and items of
        // 16, three items give 48 + 2 = 50, while twenty would need 322 and get 126.
        const int h = vl_max(vl_min(wanted, itemsHeight + 2), VlListBoxItemHeight(list.get(), 0) + 2);
        const int w = vl_max(droppedWidth, r.Width());
        // The popup is placed in screen coordinates, directly under the box's window rectangle.
        list->MoveWindow(r.left, r.bottom, w, h);
        dropped = true;
        // SW_SHOWNA shows the list without activating it, so keys keep going to the box.
        list->ShowWindow(SW_SHOWNA);
        const int sel = static_cast<int>(List(LB_GETCURSEL));
        // Scrolls the selected item to the top, so the list opens with the current choice in view.
        if (sel >= 0)
            List(LB_SETTOPINDEX, static_cast<WPARAM>(sel));
        qApp->installEventFilter(&outside);
    } else {
        // Filter and flag are reset before the list is hidden and the parent told; a call that
        // comes back in from either step then finds the list closed and returns.
        qApp->removeEventFilter(&outside);
        dropped = false;
        list->ShowWindow(SW_HIDE);
        NotifyParent(m_wnd, CBN_CLOSEUP);
    }
    if (IsWindow(self))
        update();
}

void ComboWidget::FromList(UINT code)
{
    HWND self = m_wnd->GetSafeHwnd();
    switch (code) {
    case LBN_SELCHANGE:
        // The field comes first, so that a parent reading the text in its CBN_SELCHANGE handler
        // sees the new item.
        SyncFieldToSelection();
        NotifyParent(m_wnd, CBN_SELCHANGE);
        break;
    // A click on an item accepts it and closes the popup. The closing notifications can end in the
    // box's destruction, hence the handle test before the focus is taken back.
    case VL_LBN_ITEMCLICKED:
        if (dropped)
            EndDrop(true);
        if (IsWindow(self) && !hasFocus)
            m_wnd->SetFocus();
        break;
    case LBN_DBLCLK:
        // Passed on for a simple box only; in the other types the first click has already closed
        // the list.
        if (Type() == CBS_SIMPLE)
            NotifyParent(m_wnd, CBN_DBLCLK);
        break;
    case LBN_ERRSPACE: NotifyParent(m_wnd, CBN_ERRSPACE); break;
    default: break;
    }
}

void ComboWidget::paintEvent(QPaintEvent*)
{
    CWndImpl* impl = m_wnd->GetImpl();
    if (!impl)
        return;
    QPainter p(this);
    const bool enabled = m_wnd->IsWindowEnabled();
    const QRect field(0, 0, width(), fieldHeight);
    p.fillRect(rect(), SysQColor(COLOR_BTNFACE));
    p.fillRect(field, SysQColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    // Sunken frame.
    p.setPen(SysQColor(COLOR_BTNSHADOW));
    p.drawLine(field.topLeft(), field.topRight());
    p.drawLine(field.topLeft(), field.bottomLeft());
    p.setPen(SysQColor(COLOR_BTNHIGHLIGHT));
    p.drawLine(field.bottomLeft(), field.bottomRight());
    p.drawLine(field.topRight(), field.bottomRight());
    const int button = ButtonWidth();
    if (button > 0) {
        // The button leaves a 2-pixel margin on the right. In a box 200 wide, right() is 199, so a
        // 16-pixel button starts at 182 and ends at 197. The mouse handler uses the same starting
        // pixel.
        const QRect b(field.right() - 1 - button, 2, button, vl_max(fieldHeight - 4, 0));
        p.fillRect(b, SysQColor(COLOR_BTNFACE));
        // Light and dark edges change places while the list is down, which makes the button look
        // pressed.
        p.setPen(SysQColor(dropped ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topLeft(), b.bottomLeft());
        p.setPen(SysQColor(dropped ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        p.drawLine(b.bottomLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomRight());
        const QPointF c = QRectF(b).center();
        QPainterPath arrow;
        arrow.moveTo(c.x() - 4, c.y() - 2);
        arrow.lineTo(c.x() + 4, c.y() - 2);
        arrow.lineTo(c.x(), c.y() + 2);
        arrow.closeSubpath();
        p.fillPath(arrow, SysQColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    // The edit draws its own text, so only a box without one goes on to paint the selected item.
    if (edit || !list)
        return;
    // The drawn field of a drop-down list: the selected item.
    const QRect inner(2, 2, vl_max(width() - 4 - button - 1, 0), vl_max(fieldHeight - 4, 0));
    const int sel = static_cast<int>(List(LB_GETCURSEL));
    if (OwnerDrawn()) {
        // Index -1 is passed on as well when nothing is selected. The focus and selection flags
        // are left out while the list is down, because the highlight is then shown in the list.
        VlListBoxPaintItem(list.get(), p, inner, sel,
                           VL_ODS_COMBOBOXEDIT | (hasFocus && !dropped ? ODS_FOCUS | ODS_SELECTED : 0));
        return;
    }
    if (hasFocus && !dropped) {
        p.fillRect(inner, SysQColor(COLOR_HIGHLIGHT));
        p.setPen(SysQColor(COLOR_HIGHLIGHTTEXT));
    } else {
        p.setPen(SysQColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    if (sel >= 0) {
        p.setFont(FontOf(m_wnd));
        p.drawText(inner.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, ToQString(ItemText(sel)));
    }
}

// Font height plus 8; Create takes the same 8 off again to offer the bare font height as the
// default item height.
int DefaultFieldHeight(CWnd* wnd) { return QFontMetrics(FontOf(wnd)).height() + 8; }

// CB_ messages that are the list's LB_ messages.
UINT ListMessageOf(UINT message)
{
    switch (message) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_GETTOPINDEX: return LB_GETTOPINDEX;
    case CB_SETTOPINDEX: return LB_SETTOPINDEX;
    case CB_GETHORIZONTALEXTENT: return LB_GETHORIZONTALEXTENT;
    case CB_SETHORIZONTALEXTENT: return LB_SETHORIZONTALEXTENT;
    case CB_INITSTORAGE: return LB_INITSTORAGE;
    // 0 stands for "not a list message". CB_SETCURSEL, CB_RESETCONTENT, CB_SELECTSTRING and
    // CB_SETITEMHEIGHT have list counterparts too but are left out, since they also change the
    // field and have cases of their own in DefWindowProc.
    default: return 0;
    }
}

UINT VirtualKeyToQt(UINT vk, Qt::KeyboardModifiers mods)
{
    switch (vk) {
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_INSERT: return Qt::Key_Insert;
    // Letters count only with Ctrl, for shortcuts: Ctrl+C gives Key_A + 2, which is Key_C. A plain
    // letter returns 0 here and reaches the edit through WM_CHAR, so it is inserted once.
    default: return (vk >= 'A' && vk <= 'Z' && (mods & Qt::ControlModifier)) ? Qt::Key_A + (vk - 'A') : 0;
    }
}

// One object serves all combo boxes and has no data members; whatever belongs to a single box is
// kept in its ComboWidget.
class ComboBoxClass : public VlWindowClass {
public:
    // The scroll styles are the list's: the box itself shows a drop-down button, never a bar.
    bool ScrollStylesShowBars() const override { return false; }

    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT& cs, QWidget* parent) override
    {
        return new ComboWidget(pWnd, parent, cs);
    }

    // Second half of the construction, run from WM_CREATE, when the window handle that the inner
    // list needs as its parent exists.
    static void Create(CWnd* wnd, ComboWidget& w)
    {
        const DWORD style = wnd->GetStyle();
        w.fieldHeight = DefaultFieldHeight(wnd);
        // The field of an owner-drawn box is measured as item -1.
        if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            // The height offered is the bare font height, and it stands if nobody answers. The
            // window's own class is asked first and the parent only if that declines. A 16-pixel
            // font starts with a field of 24, offers 16, and ends at 16 + 6 = 22 when left
            // unchanged.
            MEASUREITEMSTRUCT mis{ODT_COMBOBOX, static_cast<UINT>(wnd->GetDlgCtrlID()), static_cast<UINT>(-1), 0,
                                  static_cast<UINT>(w.fieldHeight - 8), 0};
            LRESULT r = 0;
            if (!wnd->OnChildNotify(WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis), &r))
                if (CWnd* parent = wnd->GetParent())
                    parent->SendMessage(WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
            w.fieldHeight = static_cast<int>(mis.itemHeight) + 6;
        }
        VlListBoxState config;
        // QPointer turns null when the widget is destroyed, so the callback, which the list keeps,
        // cannot call into a dead box.
        QPointer<ComboWidget> guard(&w);
        config.notify = [guard](UINT code) {
            if (guard)
                guard->FromList(code);
        };
        // Owner, type, id and handle are those of the combo box, because the parent knows that
        // control and not the list inside it.
        config.drawOwner = wnd->GetParent();
        config.ctlType = ODT_COMBOBOX;
        config.ctlId = static_cast<UINT>(wnd->GetDlgCtrlID());
        config.itemHwnd = wnd->GetSafeHwnd();
        // LBS_NOINTEGRALHEIGHT keeps the list at the exact height given by Layout or DropDown
        // instead of rounding it to whole items.
        DWORD listStyle = LBS_COMBOBOX | LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT;
        if (style & CBS_SORT)
            listStyle |= LBS_SORT;
        if (style & CBS_OWNERDRAWFIXED)
            listStyle |= LBS_OWNERDRAWFIXED;
        if (style & CBS_OWNERDRAWVARIABLE)
            listStyle |= LBS_OWNERDRAWVARIABLE;
        if (style & CBS_HASSTRINGS)
            listStyle |= LBS_HASSTRINGS;
        if (style & CBS_DISABLENOSCROLL)
            listStyle |= LBS_DISABLENOSCROLL;
        w.list = std::make_unique<CListBox>();
        BOOL made;
        if ((style & CBS_TYPEMASK) == CBS_SIMPLE) {
            made = w.list->CreateEx(WS_EX_CLIENTEDGE, WC_LISTBOX, nullptr, WS_CHILD | WS_VISIBLE | listStyle, 0,
                                    w.fieldHeight, w.width(), vl_max(w.height() - w.fieldHeight, 0), wnd->GetSafeHwnd(),
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1000)), &config);
        } else {
            // Made without WS_VISIBLE. The position and the height of 100 do not matter, since
            // DropDown places the popup each time before showing it.
            made = w.list->CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WC_LISTBOX, nullptr, WS_POPUP | WS_BORDER | listStyle,
                                    0, 0, w.width(), 100, wnd->GetSafeHwnd(), nullptr, &config);
            // The dropped list is a popup as a menu is: the window manager neither frames nor
            // places it, it never takes the focus from the box, and it stays with the box's window.
            if (made)
                if (QWidget* lw = VlWidgetFromHandle(w.list->GetSafeHwnd())) {
                    lw->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                                       Qt::WindowStaysOnTopHint);
                    lw->setAttribute(Qt::WA_ShowWithoutActivating);
                    lw->setAttribute(Qt::WA_X11NetWmWindowTypeCombo);
                }
        }
        // A null list makes the WM_CREATE handler answer -1, which by the Windows convention
        // refuses the window.
        if (!made)
            w.list.reset();
        // Watch the key events' modifiers (after the window layer's own filter, so first).
        w.installEventFilter(&w.modifiers);
        // Must come after fieldHeight and the list are set: it puts the edit in place and shrinks
        // a drop-down box from its requested height to that of the field.
        w.Layout();
    }

    // Returns true when the message has been dealt with, its answer being in result, and false to
    // leave it to the window layer. Item messages are sorted out first, then come those that
    // involve the field.
    bool DefWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        ComboWidget* w = WidgetOf(wnd);
        if (!w)
            return false;
        result = 0;
        if (const UINT lb = ListMessageOf(message)) {
            // The comma expression stores CB_ERR in result and then returns true: the message
            // counts as handled, with an error as its answer. The same form is used further down.
            if (!w->list)
                return result = CB_ERR, true;
            result = w->List(lb, wParam, lParam);
            // A deletion can take away or move the selection, so the field is brought in line with
            // what the list now has selected.
            if (message == CB_DELETESTRING && result >= 0)
                w->SyncFieldToSelection();
            return true;
        }
        const DWORD type = w->Type();
        switch (message) {
        case WM_CREATE:
            Create(wnd, *w);
            if (!w->list)
                result = -1;
            return true;
        case WM_SIZE: w->Layout(); return true;
        case WM_SETFONT:
            if (CWndImpl* impl = wnd->GetImpl())
                impl->m_font = reinterpret_cast<CFont*>(wParam);
            if (w->edit)
                w->edit->setFont(FontOf(wnd));
            if (w->list)
                w->list->SendMessage(WM_SETFONT, wParam, lParam);
            // An owner-drawn box keeps the field height it was measured with; a new font changes
            // only the others.
            if (!w->OwnerDrawn()) {
                w->fieldHeight = DefaultFieldHeight(wnd);
                // The resize must come before Layout. Layout takes a height different from
                // fieldHeight as a new dropped height, so with the old size still in place a list
                // meant to drop 150 pixels would be cut down to the old field height.
                w->resize(w->width(), type == CBS_SIMPLE ? w->height() : w->fieldHeight);
                w->Layout();
            }
            return true;
        case CB_RESETCONTENT:
            w->List(LB_RESETCONTENT);
            w->SetEditText("");
            return true;
        case CB_SETCURSEL:
            // Selection by the program: unlike Select, this handler sends no CBN_SELCHANGE of its
            // own.
            result = w->List(LB_SETCURSEL, wParam);
            if (w->edit)
                w->SetEditText(result >= 0 ? w->ItemText(static_cast<int>(result)) : std::string());
            w->update();
            return true;
        case CB_SELECTSTRING:
            result = w->List(LB_SELECTSTRING, wParam, lParam);
            if (result >= 0)
                w->SyncFieldToSelection();
            return true;
        case CB_SETITEMHEIGHT:
            // Index -1 means the field, other indexes the list's items. The casts down to int make
            // both a 32-bit and a 64-bit all-ones value compare equal to -1.
            if (static_cast<int>(static_cast<INT_PTR>(wParam)) == -1) {
                const int h = static_cast<int>(LOWORD(static_cast<DWORD>(lParam)));
                if (h < 1)
                    return result = CB_ERR, true;
                // The 6 covers frame and margins: a height of 18 gives a field of 24, and
                // CB_GETITEMHEIGHT takes the 6 off and reports 18 again. The resize before Layout
                // matters here as it does for a new font.
                w->fieldHeight = h + 6;
                w->resize(w->width(), type == CBS_SIMPLE ? w->height() : w->fieldHeight);
                w->Layout();
                return true;
            }
            result = w->List(LB_SETITEMHEIGHT, wParam, lParam);
            return true;
        case CB_GETITEMHEIGHT:
            result = static_cast<int>(static_cast<INT_PTR>(wParam)) == -1 ? w->fieldHeight - 6 : w->List(LB_GETITEMHEIGHT, wParam);
            return true;
        case CB_LIMITTEXT:
            if (!w->edit)
                return result = CB_ERR, true;
            // 0 asks for the largest limit, and larger values are cut to it. A negative count from
            // LimitText arrives as a huge unsigned number and ends at 32767 too.
            w->edit->setMaxLength(wParam == 0 || wParam > 32767 ? 32767 : static_cast<int>(wParam));
            result = TRUE;
            return true;
        case CB_GETEDITSEL: {
            if (!w->edit)
                return result = CB_ERR, true;
            // Without a selection both ends are the cursor position. The ends go to the two
            // pointers where these are given and, cut to 16 bits, into the result: characters 2 to
            // 5 come back as 0x00050002.
            int start = w->edit->cursorPosition(), end = start;
            if (w->edit->hasSelectedText()) {
                start = w->edit->selectionStart();
                end = start + static_cast<int>(w->edit->selectedText().length());
            }
            if (auto* s = reinterpret_cast<DWORD*>(wParam))
                *s = static_cast<DWORD>(start);
            if (auto* e = reinterpret_cast<DWORD*>(lParam))
                *e = static_cast<DWORD>(end);
            result = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
            return true;
        }
        case CB_SETEDITSEL: {
            if (!w->edit)
                return result = CB_ERR, true;
            // Both ends travel as signed 16-bit words. A negative start removes the selection, and
            // a negative end means the end of the text: 1 and -1 on a five-letter text select 4
            // characters from position 1.
            const int start = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
            const int end = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
            const int len = static_cast<int>(w->edit->text().length());
            if (start < 0) {
                w->edit->deselect();
            } else {
                const int s = vl_min(start, len);
                const int e = end < 0 ? len : vl_min(end, len);
                w->edit->setSelection(s, e - s);
            }
            result = TRUE;
            return true;
        }
        case CB_SHOWDROPDOWN:
            // Goes straight to DropDown, so closing by message sends CBN_CLOSEUP but neither
            // CBN_SELENDOK nor CBN_SELENDCANCEL.
            w->DropDown(wParam != 0);
            result = TRUE;
            return true;
        case CB_GETDROPPEDSTATE: result = w->dropped ? TRUE : FALSE; return true;
        case CB_SETDROPPEDWIDTH:
            // The answer is the width in effect, not the stored one: 120 set on a box 200 wide is
            // kept as 120 and answered with 200.
            w->droppedWidth = vl_max(static_cast<int>(static_cast<INT_PTR>(wParam)), 0);
            result = vl_max(w->droppedWidth, w->width());
            return true;
        case CB_GETDROPPEDWIDTH: result = vl_max(w->droppedWidth, w->width()); return true;
        case CB_GETDROPPEDCONTROLRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r)
                return result = CB_ERR, true;
            // The rectangle is in screen coordinates, starts at the top of the field and uses the
            // dropped height asked for; the popup itself may be shorter when it has few items.
            CRect mine;
            wnd->GetWindowRect(&mine);
            *r = RECT{mine.left, mine.top, mine.left + vl_max(w->droppedWidth, mine.Width()),
                      mine.top + vl_max(w->droppedHeight, w->fieldHeight)};
            result = TRUE;
            return true;
        }
        case CB_SETEXTENDEDUI: w->extendedUI = wParam != 0; return true;
        case CB_GETEXTENDEDUI: result = w->extendedUI; return true;
        case CB_DIR:
        case CB_SETLOCALE:
        case CB_GETLOCALE: result = message == CB_DIR ? CB_ERR : 0; return true;
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (w->edit) {
                w->SetEditText(text ? text : "");
                result = TRUE;
                return true;
            }
            // A drop-down list shows only its items: the text selects one.
            const LRESULT found = w->List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
            // A text that is no item leaves the selection as it was and is answered with CB_ERR.
            if (found < 0)
                return result = CB_ERR, true;
            w->List(LB_SETCURSEL, static_cast<WPARAM>(found));
            w->update();
            result = TRUE;
            return true;
        }
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: {
            std::string text;
            if (w->edit) {
                text = w->EditText();
            } else if (w->HasStrings()) {
                const int sel = static_cast<int>(w->List(LB_GETCURSEL));
                if (sel >= 0)
                    text = w->ItemText(sel);
            }
            if (message == WM_GETTEXTLENGTH) {
                result = static_cast<LRESULT>(text.size());
                return true;
            }
            auto* buf = reinterpret_cast<char*>(lParam);
            const int max = static_cast<int>(wParam);
            if (!buf || max <= 0)
                return true;
            // One byte is kept for the terminator: "Monday" read into a buffer of 4 gives "Mon"
            // and the result 3. A missing buffer or a size of 0 has already returned with 0.
            const int n = vl_min(static_cast<int>(text.size()), max - 1);
            std::memcpy(buf, text.data(), static_cast<size_t>(n));
            buf[n] = 0;
            result = n;
            return true;
        }
        case WM_CLEAR:
        case WM_CUT:
        case WM_COPY:
        case WM_PASTE:
            if (w->edit) {
                if (message == WM_CLEAR)
                    w->edit->del();
                else if (message == WM_CUT)
                    w->edit->cut();
                else if (message == WM_COPY)
                    w->edit->copy();
                else
                    w->edit->paste();
            }
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (type == CBS_SIMPLE)
                return true;
            // Taking the focus notifies the parent, which may destroy the box, so the handle is
            // tested before the widget is used again.
            HWND self = wnd->GetSafeHwnd();
            if (!w->hasFocus)
                wnd->SetFocus();
            if (!IsWindow(self))
                return true;
            // A drop-down list drops from anywhere, a drop-down box from its button.
            const int x = GET_X_LPARAM(lParam);
            // The button's area begins at the pixel where paintEvent draws it: 200 - 16 - 2 = 182
            // in a box 200 wide.
            if (type == CBS_DROPDOWNLIST || x >= w->width() - w->ButtonWidth() - 2) {
                if (w->dropped)
                    w->EndDrop(false);
                else
                    w->DropDown(true);
            }
            return true;
        }
        case WM_MOUSEWHEEL: {
            if (w->dropped || !w->list)
                return false;
            const int count = static_cast<int>(w->List(LB_GETCOUNT));
            const int sel = static_cast<int>(w->List(LB_GETCURSEL));
            // One item up or down, held within the list; with nothing selected, either direction
            // gives item 0. For an empty list next is 0 and sel is -1, so the test of count below
            // is what prevents a selection there.
            const int next = vl_max(0, vl_min(count - 1, sel + (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1)));
            if (count > 0 && next != sel)
                w->Select(next, true);
            result = TRUE;
            return true;
        }
        case WM_SYSKEYDOWN:
            // Alt+Down and Alt+Up come with Alt held, so as system keys: they drop the list
            // (or close it again) as F4 does.
            if ((wParam == VK_DOWN || wParam == VK_UP) && type != CBS_SIMPLE) {
                if (w->dropped)
                    w->EndDrop(true);
                else
                    w->DropDown(true);
                return true;
            }
            // Other Alt combinations are left to the window layer.
            return false;
        case WM_KEYDOWN: {
            const UINT vk = static_cast<UINT>(wParam);
            const bool alt = (w->modifiers.mods & Qt::AltModifier) != 0;
            if ((vk == VK_F4 || ((vk == VK_DOWN || vk == VK_UP) && alt)) && type != CBS_SIMPLE) {
                if (w->dropped)
                    w->EndDrop(true);
                else
                    w->DropDown(true);
                return true;
            }
            // While the list is down, Enter accepts and Escape cancels; the two differ in the
            // notification that EndDrop sends.
            if (w->dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
                w->EndDrop(vk == VK_RETURN);
                return true;
            }
            // Home and End move through the items only in a drop-down list; with an edit they fall
            // through to it as cursor keys.
            if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT ||
                ((vk == VK_HOME || vk == VK_END) && !w->edit)) {
                const int count = static_cast<int>(w->List(LB_GETCOUNT));
                if (count <= 0)
                    return true;
                // The switch may leave the range, and the clamp at the Select call brings the
                // index back. Page Down from item 3 of 5 gives 11 and becomes 4; Page Up with
                // nothing selected gives -9 and becomes 0.
                int sel = static_cast<int>(w->List(LB_GETCURSEL));
                const int page = 8;
                switch (vk) {
                case VK_UP: sel = sel < 0 ? 0 : sel - 1; break;
                case VK_DOWN: sel = sel < 0 ? 0 : sel + 1; break;
                case VK_PRIOR: sel -= page; break;
                case VK_NEXT: sel = sel < 0 ? page : sel + page; break;
                case VK_HOME: sel = 0; break;
                default: sel = count - 1; break;
                }
                w->Select(vl_max(0, vl_min(sel, count - 1)), true);
                return true;
            }
            if (w->edit)
                if (const UINT key = VirtualKeyToQt(vk, w->modifiers.mods)) {
                    // The Qt key event is built anew from the virtual key, with the remembered
                    // modifiers so that Shift+Left still extends the selection and Ctrl+C still
                    // copies.
                    QKeyEvent e(QEvent::KeyPress, static_cast<int>(key), w->modifiers.mods);
                    w->ForwardToEdit(&e);
                    return true;
                }
            return false; // F1 stays with the window layer
        }
        case WM_CHAR: {
            const auto ch = static_cast<unsigned char>(wParam);
            // Control characters are swallowed because their keys have already been handled in
            // WM_KEYDOWN; Ctrl+C arrives here as code 3 after its shortcut went to the edit.
            if (ch < 0x20)
                return true;
            if (w->edit) {
                const QString text = ToQString(std::string(1, static_cast<char>(ch)));
                // The key code is 0 because the edit inserts the event's text and needs no key for
                // that.
                QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, text);
                w->ForwardToEdit(&e);
                return true;
            }
            // A drop-down list selects the next item starting with the letter.
            const std::string prefix(1, static_cast<char>(ch));
            // The search starts after the current item and, as is usual for LB_FINDSTRING, wraps
            // at the end. With Apple, Avocado and Banana, pressing A repeatedly selects Apple,
            // Avocado, and then Apple again.
            const int found = static_cast<int>(
                w->List(LB_FINDSTRING, static_cast<WPARAM>(w->List(LB_GETCURSEL)), reinterpret_cast<LPARAM>(prefix.c_str())));
            if (found >= 0)
                w->Select(found, true);
            return true;
        }
        case WM_GETDLGCODE:
            // While the list is dropped, Enter and Escape are the list's (they close it), not
            // the dialog's default and cancel buttons.
            result = DLGC_WANTARROWS | DLGC_WANTCHARS | (w->edit ? DLGC_HASSETSEL : 0) |
                (w->dropped ? DLGC_WANTMESSAGE : 0);
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const bool now = message == WM_SETFOCUS;
            // A repeated focus message changes nothing, so the parent gets one CBN_SETFOCUS or
            // CBN_KILLFOCUS per real change.
            if (now == w->hasFocus)
                return true;
            w->hasFocus = now;
            HWND self = wnd->GetSafeHwnd();
            // Losing the focus closes the list as cancelled. hasFocus is already false at this
            // point, and the handle is tested afterwards because EndDrop notifies the parent.
            if (!now && w->dropped)
                w->EndDrop(false);
            if (!IsWindow(self))
                return true;
            if (now && w->edit)
                w->edit->selectAll();
            w->update();
            // Comes last because the widget may be gone once the parent has handled it.
            NotifyParent(wnd, now ? CBN_SETFOCUS : CBN_KILLFOCUS);
            return true;
        }
        case WM_ENABLE:
            if (w->edit)
                w->edit->setEnabled(wParam != 0);
            w->update();
            return true;
        case WM_DESTROY:
            // The state is reset directly instead of through DropDown, so a window being destroyed
            // sends no CBN_CLOSEUP, and the application's filter no longer points at it.
            if (w->dropped) {
                qApp->removeEventFilter(&w->outside);
                w->dropped = false;
            }
            return true;
        default: return false;
        }
    }
};

ComboBoxClass g_comboBoxClass;
// Registers the class during static initialisation, so boxes created by class name work without a
// CComboBox object. The constructor registers as well, which covers objects built before this line
// has run; registration is therefore repeated.
const bool g_registered = (VlRegisterComboBoxClass(), true);

} // namespace

void VlRegisterComboBoxClass()
{
    // The list box class comes first, because each combo box creates its list from WC_LISTBOX.
    VlRegisterListBoxClass();
    VlRegisterWindowClass(WC_COMBOBOX, &g_comboBoxClass);
}

// ---------------------------------------------------------------- CComboBox

CComboBox::CComboBox() { VlRegisterComboBoxClass(); }
CComboBox::~CComboBox() = default;

// The height of rect is that of the box with its list down. A drop-down type shrinks to its field
// on creation, so a rect only as high as the field leaves room for little more than one item in
// the list.
BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

namespace {
// Lets the const methods send messages, as SendMessage cannot be called on a const object.
LRESULT Send(const CComboBox* c, UINT m, WPARAM w = 0, LPARAM l = 0)
{
    return const_cast<CComboBox*>(c)->SendMessage(m, w, l);
}
// An int of -1 widens to all ones and is read back as -1 by the handler; this is how "no item" and
// "the field" travel as indexes.
template <typename T> WPARAM W(T v) { return static_cast<WPARAM>(v); }
LPARAM L(const void* p) { return reinterpret_cast<LPARAM>(p); }
} // namespace

int CComboBox::GetCount() const { return static_cast<int>(Send(this, CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(Send(this, CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, W(nSelect))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(Send(this, CB_GETEDITSEL)); }
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, W(nMaxChars))); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Each end is cut to 16 bits, so -1 becomes 0xFFFF and the handler reads it as -1 again;
    // positions above 32767 would also arrive as negative.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(nStartChar), static_cast<WORD>(nEndChar))));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(Send(this, CB_GETITEMDATA, W(nIndex))); }
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, W(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
// No buffer size is passed along, so the caller must provide room for GetLBTextLen(nIndex)
// characters and the terminator.
int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const
{
    return static_cast<int>(Send(this, CB_GETLBTEXT, W(nIndex), L(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    // The length is asked for first, and the callback then fills the buffer through the overload
    // that takes a plain pointer.
    ReadItemText(GetLBTextLen(nIndex), rString, [&](LPSTR buffer) { return GetLBText(nIndex, buffer); });
}
int CComboBox::GetLBTextLen(int nIndex) const { return static_cast<int>(Send(this, CB_GETLBTEXTLEN, W(nIndex))); }
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, W(nIndex), MAKELPARAM(cyItemHeight, 0)));
}
int CComboBox::GetItemHeight(int nIndex) const { return static_cast<int>(Send(this, CB_GETITEMHEIGHT, W(nIndex))); }
int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const
{
    return static_cast<int>(Send(this, CB_FINDSTRINGEXACT, W(nIndexStart), L(lpszFind)));
}
int CComboBox::SetExtendedUI(BOOL bExtended) { return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, W(bExtended))); }
BOOL CComboBox::GetExtendedUI() const { return static_cast<BOOL>(Send(this, CB_GETEXTENDEDUI)); }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const { Send(this, CB_GETDROPPEDCONTROLRECT, 0, L(lprect)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(Send(this, CB_GETDROPPEDSTATE)); }
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, W(bShowIt)); }
int CComboBox::GetTopIndex() const { return static_cast<int>(Send(this, CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, W(nIndex))); }
UINT CComboBox::GetHorizontalExtent() const { return static_cast<UINT>(Send(this, CB_GETHORIZONTALEXTENT)); }
void CComboBox::SetHorizontalExtent(UINT nExtent) { SendMessage(CB_SETHORIZONTALEXTENT, W(nExtent)); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, W(nWidth))); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(Send(this, CB_GETDROPPEDWIDTH)); }
int CComboBox::AddString(LPCSTR lpszString) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, L(lpszString))); }
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, W(nIndex))); }
int CComboBox::InsertString(int nIndex, LPCSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_INSERTSTRING, W(nIndex), L(lpszString)));
}
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const
{
    return static_cast<int>(Send(this, CB_FINDSTRING, W(nStartAfter), L(lpszString)));
}
int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_SELECTSTRING, W(nStartAfter), L(lpszString)));
}
void CComboBox::Clear() { SendMessage(WM_CLEAR); }
void CComboBox::Copy() { SendMessage(WM_COPY); }
void CComboBox::Cut() { SendMessage(WM_CUT); }
void CComboBox::Paste() { SendMessage(WM_PASTE); }

// The base versions of DrawItem and MeasureItem clear the flag to say that no derived class took
// care of the item.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) { m_bOwnerItemHandled = FALSE; }
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_bOwnerItemHandled = FALSE; }

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // When the item message was not handled here, the base class gets it. For the measuring in
    // Create, a false answer makes the box ask its parent.
    if (ReflectOwnerItem(*this, m_bOwnerItemHandled, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
