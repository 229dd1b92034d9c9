/*
 * Puts the standard button, static and edit controls on top of Qt widgets. A control is a frame
 * widget bound to a window handle with one inner Qt widget. Qt input on the inner widget is turned
 * into window messages for the CWnd, and what reaches the class's DefWindowProc drives the inner
 * widget and tells the parent through WM_COMMAND. State is split between the frame (check, text
 * limit, modified flag) and the window's own style, text and font, so both must be kept in step.
 * The CButton, CStatic and CEdit methods mostly just send messages, and their Create methods
 * register the window classes first.
 */
#include "platform/controls/controls.h"
#include "platform/controls/static_text.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/controls/combobox.h"
#include "platform/controls/controls_qt.h"
#include "platform/controls/listbox.h"
#include "platform/controls/progress.h"
#include "platform/controls/updown.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/dc_qt.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/wnd_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBlock>

#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// Texts on the screen show escaped characters as themselves, and come back escaped, so a
// path put into an edit and read back is the same path.
QString ToQ(const CString& s)
{
    return QString::fromStdString(vl::TextToScreenUtf8(s.GetString()));
}
CString FromQ(const QString& s)
{
    return CString(vl::TextFromScreenUtf8(s.toStdString()).c_str());
}

// Maps a virtual key to the Qt key that ForwardKey sends. Letters and digits rely on both sets
// being consecutive: 'C' is 'A' + 2 and so gives Qt::Key_A + 2. A result of 0 means the key has no
// counterpart here, and ForwardKey then sends nothing.
int QtKeyOf(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + static_cast<int>(vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + static_cast<int>(vk - '0');
    switch (vk) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_DELETE:
        return Qt::Key_Delete;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_UP:
        return Qt::Key_Up;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_END:
        return Qt::Key_End;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_SPACE:
        return Qt::Key_Space;
    default:
        return 0;
    }
}

// The high bit of GetKeyState says the key is held. The low bit is a toggle state, which the mask
// keeps out of the answer.
bool KeyDown(int vk)
{
    return (GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

// ---------------------------------------------------------------- the frame

VlControlFrame::VlControlFrame(HWND hWnd, QWidget* parent) : QWidget(parent), m_hWnd(hWnd)
{
}

// Makes the widget the frame's child, so Qt deletes it with the frame, and routes its events
// through eventFilter. The frame's other methods reach the control through m_inner, so this has to
// run before text is set or keys are forwarded.
void VlControlFrame::SetInner(QWidget* inner)
{
    m_inner = inner;
    inner->setParent(this);
    inner->setGeometry(rect());
    inner->installEventFilter(this);
    // Focus given to the frame lands on the inner widget, whose FocusIn event then becomes
    // WM_SETFOCUS in eventFilter.
    setFocusProxy(inner);
    // Shown last, because setParent hides a widget that changes its parent, and a child added to a
    // parent already on screen stays hidden until it is shown.
    inner->show();
}

void VlControlFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before SetInner has run, when there is no inner widget to fit.
    if (m_inner)
        m_inner->setGeometry(rect());
}

// Sends the parent a WM_COMMAND with the control's id in the low word and the code in the high
// word: id 5 with code 0x300 gives 0x03000005. The call is synchronous, so the parent's handler
// runs, and may even destroy this control, before it returns. Without a window object or a parent
// nothing is sent.
void VlControlFrame::Notify(UINT code)
{
    CWnd* wnd = Wnd();
    CWnd* parent = wnd ? wnd->GetParent() : nullptr;
    if (parent)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(wnd->GetDlgCtrlID()), code),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

// The way back for keys. eventFilter has turned the Qt key into a window message; when the default
// handling wants the Qt widget to act on it, this builds a fresh key event and sends it to the
// inner widget.
void VlControlFrame::ForwardKey(UINT message, WPARAM vk)
{
    if (!m_inner)
        return;
    const int key = QtKeyOf(static_cast<UINT>(vk));
    if (!key)
        return;
    // The original Qt event is not at hand here, just the message, so the modifiers are read from
    // the key state. They let Shift+Right extend a selection and Ctrl+C copy.
    Qt::KeyboardModifiers mods;
    if (KeyDown(VK_SHIFT))
        mods |= Qt::ShiftModifier;
    if (KeyDown(VK_CONTROL))
        mods |= Qt::ControlModifier;
    // The event carries no text, so it can move the caret, delete or run a shortcut but types
    // nothing; characters arrive on their own through WM_CHAR.
    QKeyEvent ev(message == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress, key, mods);
    // While this is set, eventFilter lets the event through to the inner widget. Without it the
    // forwarded key would become a window message again and come back here without end.
    m_forwarding = true;
    VlBeginKeyForwarding();
    QApplication::sendEvent(m_inner, &ev);
    VlEndKeyForwarding();
    m_forwarding = false;
}

// Returning true keeps the event from the inner widget. Key presses and releases are consumed here
// and reach the widget again through ForwardKey if the control wants them. Focus events are
// reported to the window and then let through, as the Qt widget needs them for its caret and focus
// drawing.
bool VlControlFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_inner || m_forwarding)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // The engine widget's own keys take the window's path, as the frame's would.
        auto* ke = static_cast<QKeyEvent*>(event);
        const UINT vk = VlVirtualKeyFromQt(ke->key());
        const bool down = event->type() == QEvent::KeyPress;
        const bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
        VlNoteKeyEvent(vk, down, ke->modifiers());
        // The lParam of a key message: repeat count 1 in the low bits, bit 29 for Alt, bit 30 for
        // a key that was already down, bit 31 for a release. Releasing a key with Alt held gives
        // 0xE0000001; an auto-repeated press sets bit 30 just below.
        DWORD bits = 1 | (alt ? (1u << 29) : 0) | (down ? 0 : 0xC0000000u);
        if (down && ke->isAutoRepeat())
            bits |= 1u << 30;
        // The handle is copied because a handler may destroy the control, and this frame with it.
        // From here on the code works with locals and looks the window up again by handle for each
        // message.
        HWND self = m_hWnd;
        auto deliver = [&](UINT message, WPARAM wParam) {
            MSG msg{self, message, wParam, static_cast<LPARAM>(bits), GetTickCount(), {}};
            VlNoteDispatchedInput(msg);
            // A true answer means the message was used up before dispatch, so the window must not
            // get it a second time.
            if (VlPreTranslateInput(&msg))
                return;
            if (CWnd* w = CWnd::FromHandle(self))
                w->SendMessage(message, wParam, static_cast<LPARAM>(bits));
        };
        // A key without a virtual key code sends no key message, but its text can still go out as
        // characters below.
        if (vk)
            deliver(alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP), vk);
        // One WM_CHAR goes out for each byte in code page 1252: an e with an acute accent is two
        // bytes in UTF-8 but becomes the single character 0xE9. Ctrl combinations send no
        // character. The window is tested again before each one, since the key message or an
        // earlier character may have closed it.
        if (down && IsWindow(self) && !ke->text().isEmpty() && !(ke->modifiers() & Qt::ControlModifier)) {
            const std::string text = vl::Utf8ToCp1252(ke->text().toStdString());
            for (unsigned char ch : text)
                if (IsWindow(self))
                    deliver(alt ? WM_SYSCHAR : WM_CHAR, ch);
        }
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The wParam is 0, so a handler does not learn which window lost or gains the focus.
        if (CWnd* w = Wnd())
            w->SendMessage(event->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS, 0);
        return false;
    case QEvent::ShortcutOverride:
        return false;
    default:
        return false;
    }
}

// Gives null both for a handle without a widget and for a widget that is not a control frame, so
// callers have to test the result.
VlControlFrame* VlControlFrameOf(HWND hWnd)
{
    return dynamic_cast<VlControlFrame*>(VlWidgetFromHandle(hWnd));
}

// Falls back in steps: the given font, the dialog font when none is given, and the application
// font when there is no usable font object behind the handle. A font that is given but has a bad
// handle skips the dialog font.
QFont VlQFontOf(CFont* pFont)
{
    if (!pFont)
        pFont = VlGetDialogFont();
    if (pFont)
        if (auto* f = vl::gdi::AsFont(pFont->GetSafeHandle()))
            return vl::gdi::MakeQFont(f->log, 1.0);
    return QApplication::font();
}

namespace {

// Common answers of the three classes: fonts and text kept with the window.
bool CommonDefProc(CWnd* pWnd, VlControlFrame* frame, UINT message, WPARAM wParam, LRESULT& result)
{
    // Runs before the class's own switch. True means the message is answered and result is set;
    // false leaves result alone for the caller to fill.
    switch (message) {
    case WM_SETFONT:
        // The wParam is a CFont pointer here, not a font handle, and the pointer itself is kept
        // for WM_GETFONT to return. The Qt font is built now, so a later change to the CFont does
        // not show until WM_SETFONT is sent again. With null the widget gets the dialog font while
        // WM_GETFONT answers null.
        pWnd->GetImpl()->m_font = reinterpret_cast<CFont*>(wParam);
        if (frame && frame->Inner())
            frame->Inner()->setFont(VlQFontOf(reinterpret_cast<CFont*>(wParam)));
        result = 0;
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(pWnd->GetImpl()->m_font);
        return true;
    default:
        return false;
    }
}

// A handle that is not a bitmap gives a null image, which callers test with isNull before they
// draw or take its size.
QImage ImageOfBitmap(HBITMAP hBitmap)
{
    if (auto* b = vl::gdi::AsBitmap(hBitmap))
        return b->image;
    return QImage();
}

// A bitmap resource (a packed DIB) as an engine image.
QImage LoadBitmapResource(int id)
{
    // A bitmap resource is stored without the 14-byte file header that a BMP reader expects, so
    // the header is rebuilt in front of the resource bytes and the whole is decoded as a file in
    // memory.
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(id), RT_BITMAP);
    if (!res)
        return QImage();
    const DWORD size = SizeofResource(nullptr, res);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, res)));
    // The reads below reach as far as byte 35, so anything shorter than a 40-byte info header is
    // turned away first.
    if (!data || size < 40)
        return QImage();
    // The fields filled in are the mark BM, the total size at offset 2 and the start of the pixels
    // at offset 10; the rest stays zero.
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const DWORD total = size + 14;
    std::memcpy(file.data() + 2, &total, 4);
    // Pixels follow the header and the colour table.
    DWORD headerSize = 0;
    std::memcpy(&headerSize, data, 4);
    WORD bits = 0;
    std::memcpy(&bits, data + 14, 2);
    DWORD used = 0;
    if (headerSize >= 36)
        std::memcpy(&used, data + 32, 4);
    // A used count of 0 means a full table for up to 8 bits per pixel and none above that. An
    // 8-bit picture with a 40-byte header has 256 entries of 4 bytes, so its pixels start at 14 +
    // 40 + 1024 = 1078; a 24-bit one without a table starts at 54.
    DWORD colours = used ? used : (bits <= 8 ? (1u << bits) : 0);
    const DWORD offset = 14 + headerSize + colours * 4;
    std::memcpy(file.data() + 10, &offset, 4);
    file.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QImage image;
    // If decoding fails the image stays null, and the static control then paints nothing.
    image.loadFromData(file, "BMP");
    return image;
}

// ================================================================ buttons

DWORD ButtonType(CWnd* pWnd)
{
    // Read from the window's current style on each use, because BM_SETSTYLE can change the type
    // after creation.
    return pWnd->GetStyle() & BS_TYPEMASK;
}

bool IsRadioType(DWORD t)
{
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}
bool IsCheckType(DWORD t)
{
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}

// Check boxes and radio buttons are laid out in dialog units for a 13-pixel mark with its
// text three pixels after it; the toolkit's style gives the mark more room than that and our
// dialog font is wider for its size, so a box sized to its text cut the text's end off
// ("Remembe"). The mark is drawn in that room here, and a text still wider than what is left
// is drawn a little condensed to fit, never cut.
constexpr int kButtonMarkSize = 13, kButtonMarkGap = 3, kNarrowestTextStretch = 80;

void PaintMarkAndText(QAbstractButton* button, QStyle::PrimitiveElement mark)
{
    QStylePainter painter(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // A check box has a third state besides on and off, which the style draws from State_NoChange;
    // a radio button has just the two.
    if (auto* check = qobject_cast<QCheckBox*>(button))
        option.state |= check->checkState() == Qt::Checked ? QStyle::State_On
            : check->checkState() == Qt::PartiallyChecked  ? QStyle::State_NoChange
                                                           : QStyle::State_Off;
    else
        option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (button->isDown())
        option.state |= QStyle::State_Sunken;

    // The mark is centred vertically: in a button 20 pixels high its top is (20 - 13) / 2 = 3.
    QStyleOptionButton markOption = option;
    markOption.rect = QRect(0, (button->height() - kButtonMarkSize) / 2, kButtonMarkSize, kButtonMarkSize);
    painter.drawPrimitive(mark, markOption);

    // The text begins at 13 + 3 = 16, so a button 100 pixels wide leaves 84 for it. The width is
    // held at 0 for a button narrower than that, and the text is then left out.
    const QRect textRect(kButtonMarkSize + kButtonMarkGap, 0,
                         std::max(0, button->width() - kButtonMarkSize - kButtonMarkGap), button->height());
    if (option.text.isEmpty() || textRect.width() <= 0)
        return;
    const bool multiline = button->property("vlMultiline").toBool();
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    QFont font = button->font();
    if (multiline) {
        flags |= Qt::TextWordWrap;
    } else {
        // A pixel is kept free at the right for the last letter's overhang and the focus frame.
        const int room = textRect.width() - 2;
        const int needed = QFontMetrics(font).size(Qt::TextShowMnemonic, option.text).width();
        // With 82 pixels of room and 90 needed the stretch is 8200 / 90 = 91 percent. With 120
        // needed it would be 68, which is raised to the floor of 80. The test for positive room
        // keeps a negative stretch from being worked out for a very narrow button.
        if (needed > room && room > 0) {
            // The toolkit's own stretch is in percent of the font's normal width.
            font.setStretch(std::max(kNarrowestTextStretch, room * 100 / needed));
            painter.setFont(font);
        }
    }
    painter.drawItemText(textRect, flags, option.palette, button->isEnabled(), option.text, QPalette::WindowText);
    // The frame appears when the focus was moved by keyboard, not by a click. The rectangle is
    // measured with the painter, which already has the condensed font, so it fits the text as
    // drawn, and it is clipped to the button.
    if (button->hasFocus() && button->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        focus.rect = painter.boundingRect(textRect, flags, option.text).adjusted(-1, 0, 1, 0) & button->rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// Check and radio faces whose state only the control's own code changes.
class VlCheckFace : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Qt calls this on a click before it emits clicked. Left empty, the face does not change by
    // itself: VlButtonFrame::Click decides from the button type and then calls ShowCheck. If Qt
    // toggled here as well, a check box of the non-automatic type would change without its
    // parent's say.
    void nextCheckState() override { }
    void paintEvent(QPaintEvent*) override { PaintMarkAndText(this, QStyle::PE_IndicatorCheckBox); }
    // The mark and text are placed by PaintMarkAndText and not by the style, so the whole
    // rectangle takes the click instead of the area the style would work out.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class VlRadioFace : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // Empty for the same reason as in the check face: the state is set through ShowCheck.
    void nextCheckState() override { }
    void paintEvent(QPaintEvent*) override { PaintMarkAndText(this, QStyle::PE_IndicatorRadioButton); }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// The face of plain and default push buttons. One-line captions are left to Qt; the multi-line
// style draws the button empty and puts the wrapped caption over it.
class VlPushFace : public QPushButton {
public:
    using QPushButton::QPushButton;
    // A button of the multi-line style breaks its text into lines at blanks to fit its
    // width, as a caption like "Set From Prefix/Affix" on a narrow button needs.
    bool m_multiline = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_multiline) {
            QPushButton::paintEvent(event);
        } else {
            QStylePainter painter(this);
            QStyleOptionButton option;
            initStyleOption(&option);
            // The caption is taken out of the option so that the style draws the button body
            // alone; otherwise the text would appear twice, once on one line and once wrapped.
            const QString caption = option.text;
            option.text.clear();
            painter.drawControl(QStyle::CE_PushButton, option);
            const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
            painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
            painter.drawText(contents, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
        }
        // The focus the keyboard gave: a dotted frame inside the button, so that the default
        // button, which the style already draws framed, shows it as well as the others.
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            QPainter painter(this);
            QPen pen(palette().color(QPalette::ButtonText));
            pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            // The right and bottom insets are one larger because drawRect with a thin pen covers
            // one pixel more than the rectangle's width. On a button 75 wide the line runs from 4
            // to 70, which leaves 4 pixels on both sides.
            painter.drawRect(rect().adjusted(4, 4, -5, -5));
        }
    }
};

// Owner-drawn buttons: the parent (or the button's own object) draws with a CDC.
class VlOwnerDrawFace : public QPushButton {
public:
    VlOwnerDrawFace(HWND hWnd, QWidget* parent) : QPushButton(parent), m_hWnd(hWnd) { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CWnd* wnd = CWnd::FromHandle(m_hWnd);
        CWnd* parent = wnd ? wnd->GetParent() : nullptr;
        if (!wnd)
            return;
        QPainter painter(this);
        CDC dc;
        VlAttachPainter(dc, &painter, this, 96);
        // The structure lives on the stack and its DC is tied to the painter above, so a handler
        // may use them while the call lasts but must not keep them.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(wnd->GetDlgCtrlID());
        dis.itemAction = ODA_DRAWENTIRE;
        if (isDown())
            dis.itemState |= ODS_SELECTED;
        if (hasFocus())
            dis.itemState |= ODS_FOCUS;
        if (!isEnabled())
            dis.itemState |= ODS_DISABLED;
        if (isDefault())
            dis.itemState |= ODS_DEFAULT;
        dis.hwndItem = m_hWnd;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = RECT{0, 0, width(), height()};
        LRESULT r = 0;
        const LPARAM lp = reinterpret_cast<LPARAM>(&dis);
        // The button's own object is asked first; CButton::OnChildNotify answers true when a
        // derived class draws the face in DrawItem. Otherwise the parent gets WM_DRAWITEM. The
        // painter is detached after both, so the DC stays usable during the drawing.
        if (!wnd->OnChildNotify(WM_DRAWITEM, dis.CtlID, lp, &r) && parent)
            parent->SendMessage(WM_DRAWITEM, dis.CtlID, lp);
        VlDetachPainter(dc);
    }

private:
    HWND m_hWnd;
};

class VlButtonFrame : public VlControlFrame {
public:
    VlButtonFrame(HWND h, QWidget* parent) : VlControlFrame(h, parent) { }
    // The check state the messages answer with. The Qt face merely shows it, so a change here has
    // to be followed by ShowCheck.
    UINT m_check = BST_UNCHECKED;
    // Set by WM_LBUTTONDOWN and BM_SETSTATE. A press that Qt handles itself shows in the face's
    // isDown instead, which is why BM_GETSTATE looks at both.
    bool m_pushed = false;
    // Remembers that Space went down on this button. A release without it, as when the focus
    // arrived while Space was held, does not click.
    bool m_spaceDown = false;
    HBITMAP m_bitmap = nullptr;
    HICON m_icon = nullptr;

    // Null for a group box, because QGroupBox is not a QAbstractButton.
    QAbstractButton* Face() const { return qobject_cast<QAbstractButton*>(m_inner); }

    // Copies m_check to the face and does nothing for push buttons and group boxes. Setting the
    // state this way does not emit clicked, so it cannot lead back into Click.
    void ShowCheck()
    {
        if (auto* c = qobject_cast<QCheckBox*>(m_inner))
            c->setCheckState(m_check == BST_CHECKED             ? Qt::Checked
                                 : m_check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                : Qt::Unchecked);
        else if (auto* r = qobject_cast<QRadioButton*>(m_inner))
            r->setChecked(m_check == BST_CHECKED);
    }

    void SetText(const CString& text)
    {
        if (auto* b = Face()) {
            // setText turns an ampersand in the caption into a Qt shortcut, so the shortcut has to
            // be cleared after it, and again for each new text.
            b->setText(ToQ(text));
            // Mnemonics are the dialog's business, not the engine's shortcuts.
            b->setShortcut(QKeySequence());
        } else if (auto* g = qobject_cast<QGroupBox*>(m_inner)) {
            g->setTitle(ToQ(text));
        }
    }

    // A click as the user makes it: auto buttons change state, then the parent hears.
    void Click()
    {
        CWnd* wnd = Wnd();
        // A disabled button ignores clicks, including those that come from BM_CLICK.
        if (!wnd || !wnd->IsWindowEnabled())
            return;
        HWND self = m_hWnd;
        const DWORD t = ButtonType(wnd);
        // The state changes before the parent is told, so a handler that calls GetCheck sees the
        // new value. The types that are not automatic skip these branches: their check stays as it
        // was and the parent decides.
        if (t == BS_AUTOCHECKBOX) {
            m_check = m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
            ShowCheck();
        } else if (t == BS_AUTO3STATE) {
            // The cycle is unchecked, checked, indeterminate and back to unchecked.
            m_check = m_check == BST_UNCHECKED ? BST_CHECKED
                : m_check == BST_CHECKED       ? BST_INDETERMINATE
                                               : BST_UNCHECKED;
            ShowCheck();
        } else if (t == BS_AUTORADIOBUTTON) {
            UncheckGroupPeers(wnd);
            m_check = BST_CHECKED;
            ShowCheck();
            // The checked button is the group's tab stop, as when the check is set.
            wnd->GetImpl()->m_style |= WS_TABSTOP;
        }
        if (IsWindow(self) && t != BS_GROUPBOX)
            Notify(BN_CLICKED);
    }

    // The other auto radio buttons of the group lose their check.
    static void UncheckGroupPeers(CWnd* wnd)
    {
        CWnd* parent = wnd->GetParent();
        if (!parent)
            return;
        // The group runs from the last WS_GROUP control at or before this one to the next.
        std::vector<CWnd*> kids;
        // Collects the parent's children in window order, since a radio group is defined by that
        // order and not by the position on the screen.
        for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
            kids.push_back(c);
        auto it = std::find(kids.begin(), kids.end(), wnd);
        if (it == kids.end())
            return;
        // For the children A (WS_GROUP), B, C (WS_GROUP), D and a click on B, the walk goes back
        // to A. The loop below then covers A and B and stops at C. With no WS_GROUP before the
        // button the group starts at the first child.
        size_t first = static_cast<size_t>(it - kids.begin());
        while (first > 0 && !(kids[first]->GetStyle() & WS_GROUP))
            --first;
        for (size_t i = first; i < kids.size(); ++i) {
            // The first control carries the flag that opened the group, so it must not end the
            // group as well.
            if (i > first && (kids[i]->GetStyle() & WS_GROUP))
                break;
            CWnd* c = kids[i];
            // These low style bits mean other things in other window classes, so a match is
            // confirmed by the cast to a button frame before anything is changed.
            if (c != wnd && (c->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                if (auto* f = dynamic_cast<VlButtonFrame*>(VlWidgetFromHandle(c->GetSafeHwnd()))) {
                    f->m_check = BST_UNCHECKED;
                    f->ShowCheck();
                    // The tab stop moves with the check: Click sets the flag on the chosen button,
                    // so Tab enters the group there.
                    c->GetImpl()->m_style &= ~WS_TABSTOP;
                }
        }
    }
};

// One object serves all buttons, so nothing about a single window may be stored in it; that
// belongs in VlButtonFrame. CreateWidget picks the face from the button type, and DefWindowProc
// carries out the messages on it.
class ButtonClass : public VlWindowClass {
public:
    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT& cs, QWidget* parent) override
    {
        auto* frame = new VlButtonFrame(pWnd->GetSafeHwnd(), parent);
        const DWORD t = static_cast<DWORD>(cs.style) & BS_TYPEMASK;
        QWidget* inner = nullptr;
        if (t == BS_GROUPBOX) {
            auto* g = new QGroupBox(frame);
            inner = g;
            // Mouse events pass through a group box to whatever lies under it, so it does not
            // block the controls placed inside its outline.
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            g->setFocusPolicy(Qt::NoFocus);
        } else if (t == BS_OWNERDRAW) {
            inner = new VlOwnerDrawFace(pWnd->GetSafeHwnd(), frame);
        } else if (IsCheckType(t)) {
            auto* c = new VlCheckFace(frame);
            c->setTristate(t == BS_3STATE || t == BS_AUTO3STATE);
            c->setProperty("vlMultiline", (static_cast<DWORD>(cs.style) & BS_MULTILINE) != 0);
            inner = c;
        } else if (IsRadioType(t)) {
            auto* r = new VlRadioFace(frame);
            // An auto-exclusive Qt radio button clears others by its own idea of a group. Here the
            // group is marked by WS_GROUP and UncheckGroupPeers does the clearing, so Qt's rule is
            // switched off.
            r->setAutoExclusive(false);
            // Kept as a widget property so that PaintMarkAndText can read it from either face
            // class through their common base.
            r->setProperty("vlMultiline", (static_cast<DWORD>(cs.style) & BS_MULTILINE) != 0);
            inner = r;
        } else {
            auto* p = new VlPushFace(frame);
            p->m_multiline = (static_cast<DWORD>(cs.style) & BS_MULTILINE) != 0;
            // Qt would otherwise let a button in a dialog become the default when it gets the
            // focus. Here the default follows the BS_DEFPUSHBUTTON style, set at creation or by
            // BM_SETSTYLE.
            p->setAutoDefault(false);
            p->setDefault(t == BS_DEFPUSHBUTTON);
            inner = p;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(inner)) {
            b->setFocusPolicy(Qt::StrongFocus);
            // The handler keeps the handle, not the frame, and looks the frame up at the time of
            // the click. This is how mouse clicks that Qt tracks on the face reach Click.
            HWND h = pWnd->GetSafeHwnd();
            QObject::connect(b, &QAbstractButton::clicked, frame, [h]() {
                if (auto* f = dynamic_cast<VlButtonFrame*>(VlWidgetFromHandle(h)))
                    f->Click();
            });
        }
        // The order matters: SetText works through the inner widget and would do nothing before
        // SetInner.
        frame->SetInner(inner);
        frame->SetText(cs.lpszName ? CString(cs.lpszName) : CString());
        inner->setFont(VlQFontOf(nullptr));
        return frame;
    }

    bool DefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* frame = dynamic_cast<VlButtonFrame*>(VlWidgetFromHandle(pWnd->GetSafeHwnd()));
        // The widget may be gone or belong to another class; returning false says that the message
        // was not handled here.
        if (!frame)
            return false;
        if (CommonDefProc(pWnd, frame, message, wParam, result))
            return true;
        const DWORD t = ButtonType(pWnd);
        result = 0;
        switch (message) {
        case WM_SETTEXT:
            pWnd->GetImpl()->m_text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            frame->SetText(pWnd->GetImpl()->m_text);
            result = TRUE;
            return true;
        case WM_GETDLGCODE:
            if (t == BS_GROUPBOX)
                result = DLGC_STATIC;
            else if (IsRadioType(t))
                result = DLGC_BUTTON | DLGC_RADIOBUTTON;
            else if (IsCheckType(t))
                result = DLGC_BUTTON;
            else if (t == BS_DEFPUSHBUTTON)
                result = DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            else
                result = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            return true;
        case BM_GETCHECK:
            // Push buttons and group boxes have no check, so they answer 0.
            result = IsCheckType(t) || IsRadioType(t) ? frame->m_check : 0;
            return true;
        case BM_SETCHECK: {
            UINT v = static_cast<UINT>(wParam);
            // The third state exists just for the three-state types: a value of 2 sent to a
            // two-state box becomes checked, and a value above 2 becomes unchecked.
            if (v == BST_INDETERMINATE && !(t == BS_3STATE || t == BS_AUTO3STATE))
                v = BST_CHECKED;
            if (IsCheckType(t) || IsRadioType(t)) {
                // Unlike Click, this neither notifies the parent nor clears the other radio
                // buttons of the group, so a caller who wants one choice has to clear the others
                // too.
                frame->m_check = v > BST_INDETERMINATE ? BST_UNCHECKED : v;
                frame->ShowCheck();
                // A radio button that gets the check becomes its group's tab stop.
                if (IsRadioType(t))
                    pWnd->GetImpl()->m_style = v == BST_CHECKED ? (pWnd->GetImpl()->m_style | WS_TABSTOP)
                                                                : (pWnd->GetImpl()->m_style & ~WS_TABSTOP);
            }
            return true;
        }
        case BM_GETSTATE: {
            UINT s = frame->m_check;
            if (frame->m_pushed || (frame->Face() && frame->Face()->isDown()))
                s |= BST_PUSHED;
            if (frame->Inner() && frame->Inner()->hasFocus())
                s |= BST_FOCUS;
            result = s;
            return true;
        }
        case BM_SETSTATE:
            frame->m_pushed = wParam != 0;
            if (auto* b = frame->Face())
                b->setDown(wParam != 0);
            return true;
        case BM_SETSTYLE: {
            // Just the type bits are replaced; window styles and flags such as BS_MULTILINE stay.
            // The face made at creation is kept, so the visible effect is on the default mark of
            // push buttons.
            const DWORD now = (pWnd->GetImpl()->m_style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
            pWnd->GetImpl()->m_style = now;
            if (auto* p = qobject_cast<QPushButton*>(frame->Inner()))
                p->setDefault((now & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            if (lParam)
                frame->update();
            return true;
        }
        case BM_CLICK:
            frame->Click();
            return true;
        case BM_SETIMAGE:
            if (wParam == IMAGE_BITMAP) {
                // The previous handle goes back to the caller and nothing is deleted here. The
                // face gets a pixmap made now, so drawing into the bitmap later shows after it is
                // set again.
                result = reinterpret_cast<LRESULT>(frame->m_bitmap);
                frame->m_bitmap = reinterpret_cast<HBITMAP>(lParam);
                if (auto* b = frame->Face()) {
                    const QImage img = ImageOfBitmap(frame->m_bitmap);
                    b->setIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
                    b->setIconSize(img.size());
                }
            } else {
                result = reinterpret_cast<LRESULT>(frame->m_icon);
                frame->m_icon = reinterpret_cast<HICON>(lParam);
            }
            return true;
        case BM_GETIMAGE:
            result = wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(frame->m_bitmap)
                                            : reinterpret_cast<LRESULT>(frame->m_icon);
            return true;
        case WM_LBUTTONDOWN:
            if (t != BS_GROUPBOX)
                pWnd->SetFocus();
            // These two cases serve mouse messages sent to the window: a press arms the button and
            // a release clicks it.
            frame->m_pushed = true;
            return true;
        case WM_LBUTTONUP: {
            const bool was = frame->m_pushed;
            // Cleared before Click, whose handler may close the window. A release outside the
            // client area cancels the press.
            frame->m_pushed = false;
            CRect rc;
            pWnd->GetClientRect(&rc);
            if (was && rc.PtInRect(CPoint(lParam)))
                frame->Click();
            return true;
        }
        case WM_KEYDOWN:
            // Space acts as the mouse does: the press shows the button down and the release clicks
            // it.
            if (wParam == VK_SPACE) {
                frame->m_spaceDown = true;
                if (auto* b = frame->Face())
                    b->setDown(true);
            }
            return true;
        case WM_KEYUP:
            if (wParam == VK_SPACE && frame->m_spaceDown) {
                // The state is reset before Click because the parent's handler may destroy the
                // button.
                frame->m_spaceDown = false;
                if (auto* b = frame->Face())
                    b->setDown(false);
                frame->Click();
            }
            return true;
        case WM_CHAR:
            // A character no key of the dialog took (Space works through WM_KEYDOWN): a button
            // takes no typing, and says so rather than drop it without a sign, as a number box
            // does with a letter.
            if (wParam > ' ' && wParam != 0x7F)
                MessageBeep(0);
            return true;
        case WM_SETFOCUS:
            if (pWnd->GetStyle() & BS_NOTIFY)
                frame->Notify(BN_SETFOCUS);
            return true;
        case WM_KILLFOCUS:
            // Losing the focus with Space held drops the press, so letting the key go later does
            // not click a button the user has left.
            if (frame->m_spaceDown) {
                frame->m_spaceDown = false;
                if (auto* b = frame->Face())
                    b->setDown(false);
            }
            if (pWnd->GetStyle() & BS_NOTIFY)
                frame->Notify(BN_KILLFOCUS);
            return true;
        default:
            return false;
        }
    }
};

// ================================================================ statics

// How a text static lays out its text, for painting and for measuring alike.
int StaticTextFlags(DWORD style)
{
    // The type is a number under a mask and not a set of flags, so it is compared whole. SS_CENTER
    // with SS_CENTERIMAGE, for example, gives centring both ways, word wrap and mnemonics; the two
    // types excluded below stay on one line.
    const DWORD type = style & SS_TYPEMASK;
    int flags = 0;
    if (type == SS_CENTER)
        flags |= Qt::AlignHCenter;
    else if (type == SS_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (style & SS_CENTERIMAGE)
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignTop;
    if (type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
        flags |= Qt::TextWordWrap;
    flags |= (style & SS_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    return flags;
}

// The flags for one text at one width. Programs size a label to its text's extent, which is
// measured in whole pixels; the toolkit's word wrap works in fractions of a pixel and would
// move the last word of a label sized so to a line of its own, out of sight. A one-line text
// whose whole-pixel extent fits is therefore never wrapped.
int StaticTextFlags(DWORD style, const QFontMetrics& metrics, const QString& text, int width)
{
    int flags = StaticTextFlags(style);
    // A text 84 pixels wide in a label of 84 loses the wrap flag; in a label of 83 it keeps it. A
    // text with a line break keeps it as well, since its width as one line says nothing about its
    // layout.
    if ((flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= width)
        flags &= ~Qt::TextWordWrap;
    return flags;
}

// Paints the static kinds from the window's current style and text, which are read anew at each
// paint. A change of either therefore needs just an update().
class VlStaticFace : public QWidget {
public:
    VlStaticFace(HWND h, QWidget* parent) : QWidget(parent), m_hWnd(h) { }
    // The picture that is painted. It is taken when the icon or bitmap is set, while the two
    // handles below are kept to be handed back to callers.
    QImage m_image;
    HICON m_icon = nullptr;
    HBITMAP m_bitmap = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        CWnd* wnd = CWnd::FromHandle(m_hWnd);
        if (!wnd)
            return;
        const DWORD style = wnd->GetStyle();
        const DWORD type = style & SS_TYPEMASK;
        QPainter p(this);
        const QRect r = rect();
        const QPalette& pal = palette();
        // The line, rectangle, picture and owner-drawn kinds finish inside this switch; what falls
        // out of it is drawn as text.
        switch (type) {
        case SS_ETCHEDHORZ:
            p.setPen(pal.color(QPalette::Dark));
            p.drawLine(0, 0, r.width() - 1, 0);
            p.setPen(pal.color(QPalette::Light));
            p.drawLine(0, 1, r.width() - 1, 1);
            return;
        case SS_ETCHEDVERT:
            p.setPen(pal.color(QPalette::Dark));
            p.drawLine(0, 0, 0, r.height() - 1);
            p.setPen(pal.color(QPalette::Light));
            p.drawLine(1, 0, 1, r.height() - 1);
            return;
        case SS_ETCHEDFRAME:
            p.setPen(pal.color(QPalette::Dark));
            // The light frame lies one pixel right and down of the dark one. In a control 50 wide
            // the dark one runs from 0 to 48 and the light one from 1 to 49, so both stay inside.
            p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(pal.color(QPalette::Light));
            p.drawRect(r.adjusted(1, 1, -1, -1));
            return;
        case SS_BLACKRECT:
            p.fillRect(r, pal.color(QPalette::WindowText));
            return;
        case SS_GRAYRECT:
            p.fillRect(r, pal.color(QPalette::Dark));
            return;
        case SS_WHITERECT:
            p.fillRect(r, pal.color(QPalette::Light));
            return;
        case SS_BLACKFRAME:
            p.setPen(pal.color(QPalette::WindowText));
            // drawRect covers one pixel more than the rectangle's width and height, so one is
            // taken off to keep the right and bottom edges visible.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            return;
        case SS_GRAYFRAME:
            p.setPen(pal.color(QPalette::Dark));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            return;
        case SS_WHITEFRAME:
            p.setPen(pal.color(QPalette::Light));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            return;
        case SS_ICON:
        case SS_BITMAP: {
            if (m_image.isNull())
                return;
            if (style & SS_CENTERIMAGE) {
                // The picture keeps its own size and is moved so that the centres meet; one larger
                // than the control is cut evenly on its sides.
                const QRect target(QPoint(0, 0), m_image.size());
                p.drawImage(target.translated(r.center() - target.center()), m_image);
            } else {
                p.drawImage(QPoint(0, 0), m_image);
            }
            return;
        }
        case SS_OWNERDRAW: {
            CWnd* parent = wnd->GetParent();
            if (!parent)
                return;
            CDC dc;
            VlAttachPainter(dc, &p, this, 96);
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_STATIC;
            dis.CtlID = static_cast<UINT>(wnd->GetDlgCtrlID());
            dis.itemAction = ODA_DRAWENTIRE;
            if (!isEnabled())
                dis.itemState |= ODS_DISABLED;
            dis.hwndItem = m_hWnd;
            dis.hDC = dc.GetSafeHdc();
            dis.rcItem = RECT{0, 0, r.width(), r.height()};
            parent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            VlDetachPainter(dc);
            return;
        }
        default:
            break;
        }
        // Text kinds. The parent may choose colours through WM_CTLCOLORSTATIC.
        QColor text =
            isEnabled() ? pal.color(QPalette::WindowText) : pal.color(QPalette::Disabled, QPalette::WindowText);
        if (CWnd* parent = wnd->GetParent()) {
            CDC dc;
            VlAttachPainter(dc, &p, this, 96);
            const COLORREF before = GetSysColor(COLOR_WINDOWTEXT);
            // A known colour is put into the DC before the parent is asked, so that a difference
            // afterwards means the parent chose one. A parent that sets the very same colour
            // counts as not having chosen.
            dc.SetTextColor(before);
            const LRESULT brush = parent->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                      reinterpret_cast<LPARAM>(m_hWnd));
            const COLORREF after = dc.GetTextColor();
            // A disabled text keeps its grey whatever colour the parent set.
            if (after != before && isEnabled())
                text = vl::gdi::ToQColor(after);
            // The returned brush is used just for its colour, and just when it is solid. The fill
            // has to come before the text is drawn. With no brush the background is left as it is.
            if (brush) {
                LOGBRUSH lb{};
                if (::GetObject(reinterpret_cast<HGDIOBJ>(brush), sizeof(lb), &lb) && lb.lbStyle == BS_SOLID)
                    p.fillRect(r, vl::gdi::ToQColor(lb.lbColor));
            }
            VlDetachPainter(dc);
        }
        QString s = ToQ(wnd->GetImpl()->m_text);
        const int flags = StaticTextFlags(style, fontMetrics(), s, r.width());
        // Shortening makes sense for a single line, so it is skipped when the text will wrap.
        // Paths lose their middle, so the start and the file name stay readable; other texts lose
        // their end.
        if ((style & SS_ELLIPSISMASK) && !(flags & Qt::TextWordWrap))
            s = fontMetrics().elidedText(
                s, (style & SS_ELLIPSISMASK) == SS_PATHELLIPSIS ? Qt::ElideMiddle : Qt::ElideRight, r.width());
        p.setPen(text);
        p.setFont(font());
        p.drawText(r, flags, s);
    }

private:
    HWND m_hWnd;
};

class VlStaticFrame : public VlControlFrame {
public:
    VlStaticFrame(HWND h, QWidget* parent) : VlControlFrame(h, parent) { }
    // The plain cast holds because StaticClass::CreateWidget puts nothing but a VlStaticFace into
    // this frame.
    VlStaticFace* Face() const { return static_cast<VlStaticFace*>(m_inner); }
};

class StaticClass : public VlWindowClass {
public:
    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT& cs, QWidget* parent) override
    {
        auto* frame = new VlStaticFrame(pWnd->GetSafeHwnd(), parent);
        auto* face = new VlStaticFace(pWnd->GetSafeHwnd(), frame);
        face->setFocusPolicy(Qt::NoFocus);
        face->setFont(VlQFontOf(nullptr));
        frame->SetInner(face);
        const DWORD style = static_cast<DWORD>(cs.style);
        // Without SS_NOTIFY a static is no target for the mouse, and clicks go to what lies
        // beneath it.
        if (!(style & SS_NOTIFY))
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        const DWORD type = style & SS_TYPEMASK;
        // "#123" or an ordinal name: the picture of that id.
        if ((type == SS_BITMAP || type == SS_ICON) && cs.lpszName && cs.lpszName[0] == '#') {
            const int id = std::atoi(cs.lpszName + 1);
            if (type == SS_BITMAP)
                face->m_image = LoadBitmapResource(id);
        }
        return frame;
    }

    bool DefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* frame = dynamic_cast<VlStaticFrame*>(VlWidgetFromHandle(pWnd->GetSafeHwnd()));
        if (!frame)
            return false;
        if (CommonDefProc(pWnd, frame, message, wParam, result))
            return true;
        result = 0;
        switch (message) {
        case WM_SETTEXT:
            pWnd->GetImpl()->m_text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            frame->Face()->update();
            result = TRUE;
            return true;
        case WM_GETDLGCODE:
            result = DLGC_STATIC;
            return true;
        case STM_SETICON:
        case STM_SETIMAGE: {
            // STM_SETICON and STM_SETIMAGE share this code. The icon comes in wParam for the first
            // and in lParam for the second, and the handle held before is the result in both
            // cases.
            const bool bitmap = message == STM_SETIMAGE && wParam == IMAGE_BITMAP;
            if (bitmap) {
                result = reinterpret_cast<LRESULT>(frame->Face()->m_bitmap);
                frame->Face()->m_bitmap = reinterpret_cast<HBITMAP>(lParam);
                frame->Face()->m_image = ImageOfBitmap(frame->Face()->m_bitmap);
            } else {
                result = reinterpret_cast<LRESULT>(frame->Face()->m_icon);
                frame->Face()->m_icon = reinterpret_cast<HICON>(message == STM_SETICON ? wParam : lParam);
                // The picture is taken now: the control shows it whoever keeps the icon.
                frame->Face()->m_image = vl::gdi::IconImage(frame->Face()->m_icon);
            }
            // A null picture leaves the size alone, so clearing an image does not shrink the
            // control to nothing. Either of the two styles tested here keeps the control's own
            // size.
            if (!(pWnd->GetStyle() & SS_REALSIZEIMAGE) && !frame->Face()->m_image.isNull() &&
                !(pWnd->GetStyle() & SS_CENTERIMAGE)) {
                // The control takes the picture's size.
                CRect rc;
                pWnd->GetWindowRect(&rc);
                pWnd->SetWindowPos(nullptr, 0, 0, frame->Face()->m_image.width(), frame->Face()->m_image.height(),
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            frame->Face()->update();
            return true;
        }
        case STM_GETICON:
            result = reinterpret_cast<LRESULT>(frame->Face()->m_icon);
            return true;
        case STM_GETIMAGE:
            result = wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(frame->Face()->m_bitmap)
                                            : reinterpret_cast<LRESULT>(frame->Face()->m_icon);
            return true;
        case WM_LBUTTONUP:
            if (pWnd->GetStyle() & SS_NOTIFY)
                frame->Notify(STN_CLICKED);
            return true;
        case WM_LBUTTONDBLCLK:
            if (pWnd->GetStyle() & SS_NOTIFY)
                frame->Notify(STN_DBLCLK);
            return true;
        case WM_ENABLE:
            if (pWnd->GetStyle() & SS_NOTIFY)
                frame->Notify(wParam ? STN_ENABLE : STN_DISABLE);
            return true;
        default:
            return false;
        }
    }
};

// ================================================================ edits

// Multi-line edits count a line break as the two characters CR LF, as stored texts have it.
QString ToEngineText(const CString& text, bool multiline)
{
    QString s = ToQ(text);
    if (multiline) {
        // The pairs go first: if single CRs were replaced before them, "a\r\nb" would become two
        // line breaks instead of one.
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return s;
}

// The frame of an edit: holds the limit and modified flag, offers mouse events to the window
// before Qt acts, and translates between Qt's text, where a line break is one character, and the
// window's text, where it is two. Positions taken and returned by GetSel and SetSel are window
// positions.
class VlEditFrame : public VlControlFrame {
public:
    VlEditFrame(HWND h, QWidget* parent, bool multiline) : VlControlFrame(h, parent), m_multiline(multiline) { }
    bool m_multiline;
    // Applied by Replace, which serves typing and EM_REPLACESEL. A text set by WM_SETTEXT is not
    // cut to it.
    int m_limit = 30000;
    bool m_modified = false;
    // A counter, so nested uses work. Changed stays silent while it is above zero, so each
    // increment needs its decrement.
    int m_quiet = 0; // text changes the control makes itself and reports its own way
    char m_passwordChar = 0;
    HWND m_dropButton = nullptr; // see VlSetEditDropButton

    // Once the inner widget is set, one of Line and Text is null and the other is not, in step
    // with m_multiline.
    QLineEdit* Line() const { return qobject_cast<QLineEdit*>(m_inner); }
    QPlainTextEdit* Text() const { return qobject_cast<QPlainTextEdit*>(m_inner); }

    // The engine widget's mouse takes the window's path first, as a subclassed edit's
    // would: the engine acts on it only when the window procedure passed it on to the
    // default handling (which sets m_mouseDefaulted).
    bool m_mouseDefaulted = false;
    bool m_swallowContextMenu = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A QPlainTextEdit gets its mouse and paint events on its viewport and its keys on itself,
        // so both objects count as the engine's. What is not dealt with here goes to the base
        // filter, which handles keys and focus.
        const bool fromEngine = watched == m_inner || (Text() && watched == Text()->viewport());
        if (fromEngine && !m_forwarding) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                return DeliverMouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
            case QEvent::Paint:
                // Asked at each paint because the parent may answer differently each time, for
                // example to mark a wrong entry.
                TakeParentColours();
                return false;
            case QEvent::ContextMenu:
                // A right press the window took for itself (its own menu) shows no
                // engine menu after it.
                if (m_swallowContextMenu) {
                    m_swallowContextMenu = false;
                    return true;
                }
                return false;
            default:
                break;
            }
        }
        return VlControlFrame::eventFilter(watched, event);
    }

    // The parent chooses the edit's colours as it paints (WM_CTLCOLOREDIT, or
    // WM_CTLCOLORSTATIC for read-only and disabled edits): the text colour set on the
    // context and the brush returned for the background.
    bool m_coloured = false;
    QPalette m_ownPalette;

    // Sends the colour message with a DC set to the default colours, then compares what comes
    // back. The result goes into the inner widget's palette, since Qt paints the text itself.
    void TakeParentColours()
    {
        CWnd* wnd = Wnd();
        CWnd* parent = wnd ? wnd->GetParent() : nullptr;
        if (!parent || !m_inner)
            return;
        // The message needs a DC, and the inner widget cannot be painted on yet, as its paint
        // event is still being filtered. A one-pixel image serves instead, and what the parent
        // draws on it is thrown away.
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        CDC dc;
        VlAttachPainter(dc, &painter, this, 96);
        const COLORREF defaultText = GetSysColor(COLOR_WINDOWTEXT);
        dc.SetTextColor(defaultText);
        dc.SetBkColor(GetSysColor(COLOR_WINDOW));
        const bool staticLook = (wnd->GetStyle() & ES_READONLY) || !isEnabled();
        const LRESULT brush =
            parent->SendMessage(staticLook ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(m_hWnd));
        const COLORREF text = dc.GetTextColor();
        VlDetachPainter(dc);
        // The parent's handler may have destroyed the control, so no member is touched before this
        // test.
        if (!IsWindow(m_hWnd))
            return;
        LOGBRUSH lb{};
        const bool back =
            brush && ::GetObject(reinterpret_cast<HGDIOBJ>(brush), sizeof(lb), &lb) && lb.lbStyle == BS_SOLID;
        // The parent made no choice this time. If an earlier paint had coloured the edit, its own
        // palette is put back.
        if (!back && text == defaultText) {
            if (m_coloured) {
                m_coloured = false;
                m_inner->setPalette(m_ownPalette);
            }
            return;
        }
        // The palette is saved on the change from plain to coloured, and not again while coloured;
        // otherwise the parent's colours would be taken for the edit's own.
        if (!m_coloured) {
            m_ownPalette = m_inner->palette();
            m_coloured = true;
        }
        QPalette pal = m_ownPalette;
        // Both groups are set so the colours stay when the window loses activation. Disabled text
        // keeps its usual colour, while the background of a disabled edit follows the brush.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(g, QPalette::Text, vl::gdi::ToQColor(text));
            if (back)
                pal.setColor(g, QPalette::Base, vl::gdi::ToQColor(lb.lbColor));
        }
        if (back)
            pal.setColor(QPalette::Disabled, QPalette::Base, vl::gdi::ToQColor(lb.lbColor));
        // Setting a palette asks for a repaint, and a repaint comes back here. Without this
        // comparison the edit would repaint without end.
        if (pal != m_inner->palette())
            m_inner->setPalette(pal);
    }

    // Offers a mouse event to the window and returns true when the Qt widget must not see it. The
    // window decides by letting the message reach the default handling or not.
    bool DeliverMouse(QWidget* from, QMouseEvent* me)
    {
        UINT message = WM_MOUSEMOVE;
        const Qt::MouseButton b = me->button();
        const int kind = me->type() == QEvent::MouseButtonPress ? 0
            : me->type() == QEvent::MouseButtonRelease          ? 1
            : me->type() == QEvent::MouseButtonDblClick         ? 2
                                                                : -1;
        // The kind is the index into the three tables: 0 press, 1 release, 2 double click; a move
        // stays -1 and keeps WM_MOUSEMOVE. Events of further buttons have no message here and go
        // straight to Qt.
        if (kind >= 0) {
            static const UINT left[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
            static const UINT right[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
            static const UINT middle[] = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
            if (b == Qt::LeftButton)
                message = left[kind];
            else if (b == Qt::RightButton)
                message = right[kind];
            else if (b == Qt::MiddleButton)
                message = middle[kind];
            else
                return false;
        }
        WPARAM keys = 0;
        if (me->buttons() & Qt::LeftButton)
            keys |= MK_LBUTTON;
        if (me->buttons() & Qt::RightButton)
            keys |= MK_RBUTTON;
        if (me->buttons() & Qt::MiddleButton)
            keys |= MK_MBUTTON;
        if (me->modifiers() & Qt::ShiftModifier)
            keys |= MK_SHIFT;
        if (me->modifiers() & Qt::ControlModifier)
            keys |= MK_CONTROL;
        // The event may come from the viewport, so its point is first mapped to the frame and then
        // measured from the window's client origin, as mouse messages expect.
        QPoint at = from->mapTo(this, me->position().toPoint());
        if (CWnd* w = Wnd())
            if (w->GetImpl())
                at -= w->GetImpl()->ClientOrigin();
        // The WORD casts keep the low 16 bits, so a drag to x = -3 is sent as 0xFFFD, which reads
        // as -3 again when taken as a signed short.
        const LPARAM point = MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y()));
        HWND self = m_hWnd;
        // Cleared before the message is sent and set by EditClass::DefWindowProc. Its value
        // afterwards tells whether the window passed the message on.
        m_mouseDefaulted = false;
        MSG msg{self, message, keys, point, GetTickCount(), {}};
        VlNoteDispatchedInput(msg);
        if (VlPreTranslateInput(&msg))
            return true;
        if (CWnd* w = CWnd::FromHandle(self))
            w->SendMessage(message, keys, point);
        if (!IsWindow(self))
            return true; // the handler closed the control
        // If the window kept the right press, the context menu event that follows is swallowed
        // once in eventFilter.
        if (message == WM_RBUTTONDOWN)
            m_swallowContextMenu = !m_mouseDefaulted;
        return !m_mouseDefaulted;
    }

    QString EngineText() const { return m_multiline ? Text()->toPlainText() : Line()->text(); }
    CString WinText() const
    {
        QString s = EngineText();
        if (m_multiline)
            s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return FromQ(s);
    }
    // Engine positions <-> positions in the CR LF text.
    int ToWin(int pos) const
    {
        // Adds one for each line break before the position: in "ab\ncd" the position 4, after the
        // c, has one break before it and becomes 5. A single-line text needs no change.
        if (!m_multiline)
            return pos;
        const QString s = EngineText();
        pos = std::clamp(pos, 0, static_cast<int>(s.size()));
        return pos + static_cast<int>(s.left(pos).count(QLatin1Char('\n')));
    }
    // The reverse of ToWin, by counting a break as two. In "ab\ncd" position 5 gives 4 again, and
    // position 3, between CR and LF, gives 2, the place before the break. Positions past the end
    // give the end.
    int FromWin(int pos) const
    {
        const QString s = EngineText();
        if (!m_multiline)
            return std::clamp(pos, 0, static_cast<int>(s.size()));
        int win = 0;
        for (int i = 0; i < s.size(); ++i) {
            const int step = s[i] == QLatin1Char('\n') ? 2 : 1;
            if (win + step > pos)
                return i;
            win += step;
        }
        return static_cast<int>(s.size());
    }

    // Gives the selection with start not after end, whichever way it was made. With nothing
    // selected both are the caret's position.
    void GetSel(int& start, int& end) const
    {
        if (m_multiline) {
            const QTextCursor c = Text()->textCursor();
            start = ToWin(c.selectionStart());
            end = ToWin(c.selectionEnd());
        } else if (Line()->hasSelectedText()) {
            start = Line()->selectionStart();
            end = start + static_cast<int>(Line()->selectedText().size());
        } else {
            start = end = Line()->cursorPosition();
        }
    }

    // Takes window positions. An end that is negative or too large means the end of the text, so 0
    // and -1 select everything; a start of -1 drops the selection and leaves the caret at its
    // beginning.
    void SetSel(int start, int end)
    {
        const int length = ToWin(static_cast<int>(EngineText().size()));
        if (start == -1) { // remove the selection, keep the caret
            int s, e;
            GetSel(s, e);
            start = end = s;
        }
        if (end < 0 || end > length)
            end = length;
        if (start < 0 || start > length)
            start = length;
        const int a = FromWin(start), b = FromWin(end);
        if (m_multiline) {
            QTextCursor c = Text()->textCursor();
            c.setPosition(a);
            c.setPosition(b, QTextCursor::KeepAnchor);
            Text()->setTextCursor(c);
        } else {
            Line()->setSelection(a, b - a);
            if (a == b)
                Line()->setCursorPosition(a);
        }
    }

    // Inserts over the selection, cut to the limit; true when all of it fitted.
    bool Replace(QString text)
    {
        if (m_multiline) {
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        }
        int s, e;
        GetSel(s, e);
        // The selected part will be replaced, so its length counts as free. With a limit of 10, a
        // text of 9 and 3 selected there is room for 10 - (9 - 3) = 4, so "hello" goes in as
        // "hell" and the result is false.
        const int room = m_limit - (ToWin(static_cast<int>(EngineText().size())) - (e - s));
        bool all = true;
        if (text.size() > room) {
            text = text.left(std::max(room, 0));
            all = false;
        }
        if (m_multiline) {
            Text()->textCursor().insertText(text);
            // What is typed or put in stays in sight, as the caret moves past the last line shown.
            Text()->ensureCursorVisible();
        } else {
            // insert deletes the selection even when the text is empty, as it does for a text
            // cursor in the multi-line case; WM_CLEAR relies on that.
            Line()->insert(text);
        }
        return all;
    }

    // Called from Qt's textChanged signal. The modified flag is set before the parent hears, so
    // that a handler asking for it gets the new value, and EN_UPDATE goes out before EN_CHANGE.
    void Changed()
    {
        if (m_quiet)
            return;
        m_modified = true;
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
    }

    // Lines are those between line breaks, not the rows that word wrap makes. A number out of
    // range gives an empty string.
    CString Line(int line) const
    {
        const QStringList lines = EngineText().split(QLatin1Char('\n'));
        if (line < 0 || line >= lines.size())
            return CString();
        return FromQ(lines[line]);
    }
};

DWORD EditStyle(CWnd* pWnd)
{
    return pWnd->GetStyle();
}

// The dialog an edit control sits in (through property pages up to their sheet); null for
// an edit that is not in a dialog.
static CWnd* OwningDialog(CWnd* control)
{
    CWnd* dialog = nullptr;
    for (CWnd* w = control ? control->GetParent() : nullptr; w; w = w->GetParent()) {
        // The walk goes on after a match, so the outermost dialog wins: a page inside a sheet
        // gives the sheet when that is a dialog too. It stops after the first window without
        // WS_CHILD, so the owner of a top-level dialog is not reached.
        if (w->IsKindOf(RUNTIME_CLASS(CDialog)))
            dialog = w;
        if (!(w->GetStyle() & WS_CHILD))
            break;
    }
    return dialog;
}

class EditClass : public VlWindowClass {
public:
    // A multi-line edit's scroll styles are its editing widget's own bars, which follow its
    // text; a bar of the window beside them would move nothing.
    bool ScrollStylesShowBars() const override { return false; }

    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT& cs, QWidget* parent) override
    {
        const DWORD style = static_cast<DWORD>(cs.style);
        const bool multiline = (style & ES_MULTILINE) != 0;
        HWND h = pWnd->GetSafeHwnd();
        auto* frame = new VlEditFrame(h, parent, multiline);
        // The border is drawn by the Qt widget, whichever of the three border styles asked for it.
        const bool framed = (cs.dwExStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) || (style & WS_BORDER);
        if (multiline) {
            auto* t = new QPlainTextEdit(frame);
            t->setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
            t->setReadOnly(style & ES_READONLY);
            // Either horizontal scrolling style turns word wrap off; otherwise lines break at the
            // width of the control.
            t->setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                       : QPlainTextEdit::WidgetWidth);
            t->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            t->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            t->setTabChangesFocus(true);
            QObject::connect(t, &QPlainTextEdit::textChanged, frame, [h]() {
                if (auto* f = dynamic_cast<VlEditFrame*>(VlWidgetFromHandle(h)))
                    f->Changed();
            });
            frame->SetInner(t);
            // SetInner puts the filter on the edit itself; the viewport is a separate widget and
            // needs its own, or mouse and paint events would miss VlEditFrame::eventFilter.
            t->viewport()->installEventFilter(frame);
        } else {
            auto* l = new QLineEdit(frame);
            l->setFrame(framed);
            l->setReadOnly(style & ES_READONLY);
            // The control keeps its own limit (the engine's would drop the selection
            // whenever it changed); the engine's is only a ceiling.
            l->setMaxLength(std::numeric_limits<int>::max() / 2);
            if (style & ES_PASSWORD) {
                l->setEchoMode(QLineEdit::Password);
                frame->m_passwordChar = '*';
            }
            if (style & ES_CENTER)
                l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            else if (style & ES_RIGHT)
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QObject::connect(l, &QLineEdit::textChanged, frame, [h]() {
                if (auto* f = dynamic_cast<VlEditFrame*>(VlWidgetFromHandle(h)))
                    f->Changed();
            });
            frame->SetInner(l);
        }
        frame->Inner()->setFocusPolicy(Qt::StrongFocus);
        frame->Inner()->setFont(VlQFontOf(nullptr));
        // The first text is not a change, so textChanged is kept from marking the edit as modified
        // and notifying a parent that is still being built.
        ++frame->m_quiet;
        SetText(frame, style, cs.lpszName ? cs.lpszName : "");
        --frame->m_quiet;
        return frame;
    }

    // A click on the button that opens the edit's popup, when it has one that can be used.
    static bool PressDropButton(VlEditFrame* frame)
    {
        // The handle is merely remembered, so the button may have been destroyed since; it is
        // checked at each use. A false result lets the caller treat the key as an ordinary one.
        const HWND button = frame->m_dropButton;
        CWnd* b = button && IsWindow(button) ? CWnd::FromHandle(button) : nullptr;
        if (!b || !b->IsWindowEnabled() || !(b->GetStyle() & WS_VISIBLE))
            return false;
        b->SendMessage(BM_CLICK);
        return true;
    }

    static CString Cased(CString s, DWORD style)
    {
        if (style & ES_UPPERCASE)
            s.MakeUpper();
        else if (style & ES_LOWERCASE)
            s.MakeLower();
        return s;
    }

    static void SetText(VlEditFrame* frame, DWORD style, const CString& text)
    {
        const QString s = ToEngineText(Cased(text, style), frame->m_multiline);
        if (frame->m_multiline)
            frame->Text()->setPlainText(s);
        else {
            // setText leaves the caret at the end, which would scroll a long text; moving it to 0
            // shows the beginning.
            frame->Line()->setText(s);
            frame->Line()->setCursorPosition(0);
        }
    }

    bool DefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* frame = dynamic_cast<VlEditFrame*>(VlWidgetFromHandle(pWnd->GetSafeHwnd()));
        if (!frame)
            return false;
        if (CommonDefProc(pWnd, frame, message, wParam, result))
            return true;
        const DWORD style = EditStyle(pWnd);
        result = 0;
        // A mouse message that gets this far was not kept by the window. Setting the flag makes
        // DeliverMouse hand the Qt event on to the widget, which does the actual work.
        if (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) {
            frame->m_mouseDefaulted = true; // the engine widget acts on it
            return true;
        }
        switch (message) {
        case WM_SETTEXT: {
            // The control reports a text set by the program as a change too, once.
            ++frame->m_quiet;
            SetText(frame, style, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
            --frame->m_quiet;
            // Cleared before the notifications, so a handler sees an unmodified edit, and again
            // after them, so that changes the handler makes in this edit do not count as the
            // user's.
            frame->m_modified = false;
            frame->Notify(EN_UPDATE);
            frame->Notify(EN_CHANGE);
            frame->m_modified = false;
            result = TRUE;
            return true;
        }
        case WM_GETTEXT: {
            auto* buf = reinterpret_cast<char*>(lParam);
            const int max = static_cast<int>(wParam);
            if (!buf || max <= 0)
                return true;
            const CString text = frame->WinText();
            // The size includes the terminating zero: a buffer of 5 and the text "hello" give
            // "hell", a zero, and the result 4.
            const int n = std::min(text.GetLength(), max - 1);
            std::memcpy(buf, text.GetString(), static_cast<size_t>(n));
            buf[n] = 0;
            result = n;
            return true;
        }
        case WM_GETTEXTLENGTH:
            // Counts a line break as two characters, matching what WM_GETTEXT copies, so a buffer
            // of this length plus one holds the whole text.
            result = frame->WinText().GetLength();
            return true;
        case WM_GETDLGCODE: {
            result = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            // A multi-line box that takes Return wants every key but Tab, which moves on to
            // the next field as anywhere in a dialog (the box types no tab of its own).
            const auto* asked = reinterpret_cast<const MSG*>(lParam);
            const bool tab = asked && ((asked->message == WM_KEYDOWN && asked->wParam == VK_TAB) ||
                                       (asked->message == WM_CHAR && asked->wParam == '\t'));
            if ((style & ES_MULTILINE) && (style & ES_WANTRETURN) && !tab)
                result |= DLGC_WANTALLKEYS;
            return true;
        }
        case WM_CHAR: {
            const unsigned char ch = static_cast<unsigned char>(wParam);
            // In a single-line or read-only edit Return falls through to the next test and is
            // dropped without a sound.
            if (ch == '\r' && frame->m_multiline && !(style & ES_READONLY)) {
                if (!frame->Replace(QStringLiteral("\n")))
                    frame->Notify(EN_MAXTEXT);
                return true;
            }
            if (ch < 0x20 || ch == 0x7F)
                return true; // control keys work through WM_KEYDOWN
            if (style & ES_READONLY) {
                MessageBeep(0);
                return true;
            }
            if ((style & ES_NUMBER) && !(ch >= '0' && ch <= '9')) {
                MessageBeep(0);
                return true;
            }
            // The case is changed before the text goes in, so an ES_UPPERCASE edit receives the
            // letter already as a capital.
            char s[2] = {static_cast<char>(ch), 0};
            const CString text = Cased(CString(s), style);
            if (!frame->Replace(ToQ(text))) {
                MessageBeep(0);
                frame->Notify(EN_MAXTEXT);
            }
            return true;
        }
        case WM_SYSKEYDOWN:
            // Alt+Down and Alt+Up open the popup of the edit's button, as they drop a list.
            if ((wParam == VK_DOWN || wParam == VK_UP) && PressDropButton(frame))
                return true;
            // Other Alt keys are reported as not handled here, since they do not belong to the
            // edit.
            return false;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (wParam == VK_F4 && message == WM_KEYDOWN && !KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT) &&
                PressDropButton(frame))
                return true;
            // Just the listed keys go on to Qt. Those that type something are left out because
            // their characters arrive through WM_CHAR.
            switch (wParam) {
            case VK_BACK:
            case VK_DELETE:
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
            case VK_HOME:
            case VK_END:
            case VK_PRIOR:
            case VK_NEXT:
            case VK_INSERT:
                frame->ForwardKey(message, wParam);
                break;
            // The cancel is posted rather than sent, so the handling of this key ends before the
            // dialog begins to close.
            case VK_ESCAPE:
                // A multi-line edit takes every key its dialog would, Escape included; so
                // that Escape still closes the dialog, the edit asks the dialog to cancel.
                if (message == WM_KEYDOWN && (style & ES_MULTILINE))
                    if (CWnd* dialog = OwningDialog(pWnd))
                        dialog->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                break;
            default:
                // Clipboard and undo keys.
                if (KeyDown(VK_CONTROL) &&
                    (wParam == 'C' || wParam == 'V' || wParam == 'X' || wParam == 'Z' || wParam == 'Y' ||
                     wParam == 'A'))
                    frame->ForwardKey(message, wParam);
                break;
            }
            return true;
        case WM_SETFOCUS:
            frame->Notify(EN_SETFOCUS);
            return true;
        case WM_KILLFOCUS:
            frame->Notify(EN_KILLFOCUS);
            return true;
        case EM_GETSEL: {
            int s, e;
            frame->GetSel(s, e);
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s);
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(e);
            // The full positions go out through the two pointers. The packed result has 16 bits
            // for each, so a position of 70000 is reported there as 65535.
            result = MAKELONG(std::min(s, 0xFFFF), std::min(e, 0xFFFF));
            return true;
        }
        case EM_SETSEL:
            // The casts through LONG bring back -1 from an unsigned wParam, which SetSel needs for
            // its special cases.
            frame->SetSel(static_cast<int>(static_cast<LONG>(wParam)), static_cast<int>(static_cast<LONG>(lParam)));
            return true;
        case EM_REPLACESEL:
            if (!frame->Replace(ToQ(Cased(lParam ? reinterpret_cast<LPCSTR>(lParam) : "", style))))
                frame->Notify(EN_MAXTEXT);
            return true;
        case EM_LIMITTEXT: {
            // Zero or less stands for practically no limit. A longer text already in the edit is
            // not shortened.
            int n = static_cast<int>(wParam);
            frame->m_limit = n <= 0 ? 0x7FFFFFFE : n;
            return true;
        }
        case EM_GETLIMITTEXT:
            result = frame->m_limit;
            return true;
        case EM_SCROLLCARET:
            if (frame->Text())
                frame->Text()->ensureCursorVisible();
            result = TRUE;
            return true;
        case EM_SETREADONLY:
            if (frame->Line())
                frame->Line()->setReadOnly(wParam != 0);
            else
                frame->Text()->setReadOnly(wParam != 0);
            // The style bit has to follow the widget, because WM_CHAR and TakeParentColours look
            // at ES_READONLY and not at the Qt property.
            pWnd->GetImpl()->m_style =
                wParam ? (pWnd->GetImpl()->m_style | ES_READONLY) : (pWnd->GetImpl()->m_style & ~ES_READONLY);
            result = TRUE;
            return true;
        case EM_SETPASSWORDCHAR:
            frame->m_passwordChar = static_cast<char>(wParam);
            if (frame->Line())
                frame->Line()->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
            pWnd->GetImpl()->m_style =
                wParam ? (pWnd->GetImpl()->m_style | ES_PASSWORD) : (pWnd->GetImpl()->m_style & ~ES_PASSWORD);
            return true;
        case EM_GETPASSWORDCHAR:
            result = static_cast<unsigned char>(frame->m_passwordChar);
            return true;
        case EM_GETMODIFY:
            result = frame->m_modified;
            return true;
        case EM_SETMODIFY:
            frame->m_modified = wParam != 0;
            return true;
        case EM_GETLINECOUNT:
            // An empty edit still has one line, hence the plus one.
            result = frame->m_multiline ? frame->EngineText().count(QLatin1Char('\n')) + 1 : 1;
            return true;
        case EM_LINEINDEX: {
            int line = static_cast<int>(static_cast<LONG>(wParam));
            const QString s = frame->EngineText();
            // A negative number asks for the line where the selection begins, or the caret's line
            // when nothing is selected.
            if (line < 0) {
                int a, b;
                frame->GetSel(a, b);
                line = static_cast<int>(s.left(frame->FromWin(a)).count(QLatin1Char('\n')));
            }
            int pos = 0;
            for (int i = 0; i < line; ++i) {
                const int nl = static_cast<int>(s.indexOf(QLatin1Char('\n'), pos));
                if (nl < 0) {
                    result = -1;
                    return true;
                }
                pos = nl + 1;
            }
            result = frame->ToWin(pos);
            return true;
        }
        case EM_LINEFROMCHAR: {
            int pos = static_cast<int>(static_cast<LONG>(wParam));
            if (pos < 0) {
                int b;
                frame->GetSel(pos, b);
            }
            result = frame->EngineText().left(frame->FromWin(pos)).count(QLatin1Char('\n'));
            return true;
        }
        case EM_LINELENGTH: {
            int pos = static_cast<int>(static_cast<LONG>(wParam));
            if (pos < 0) {
                int b;
                frame->GetSel(pos, b);
            }
            const int line = static_cast<int>(frame->EngineText().left(frame->FromWin(pos)).count(QLatin1Char('\n')));
            result = frame->Line(line).GetLength();
            return true;
        }
        case EM_GETLINE: {
            // The first WORD of the buffer holds its size; no terminator is written.
            auto* buf = reinterpret_cast<char*>(lParam);
            if (!buf)
                return true;
            // The size must be read before the line is copied, as both use the same bytes. It is
            // copied out instead of read through a cast, so the buffer need not be aligned.
            WORD max = 0;
            std::memcpy(&max, buf, sizeof(WORD));
            const CString line = frame->Line(static_cast<int>(wParam));
            const int n = std::min<int>(line.GetLength(), max);
            std::memcpy(buf, line.GetString(), static_cast<size_t>(n));
            result = n;
            return true;
        }
        case EM_GETFIRSTVISIBLELINE:
            // The vertical scroll bar of a plain text edit counts in lines, so its value is the
            // first line shown. A single-line edit answers 0.
            result = frame->Text() ? frame->Text()->verticalScrollBar()->value() : 0;
            return true;
        case EM_LINESCROLL:
            if (frame->Text()) {
                auto* v = frame->Text()->verticalScrollBar();
                // setValue keeps the value inside the bar's range, so scrolling too far stops at
                // the first or last position.
                v->setValue(v->value() + static_cast<int>(static_cast<LONG>(lParam)));
            }
            result = TRUE;
            return true;
        case EM_CANUNDO:
            result = frame->Line() ? frame->Line()->isUndoAvailable() : frame->Text()->document()->isUndoAvailable();
            return true;
        case EM_UNDO:
        case WM_UNDO:
            if (frame->Line())
                frame->Line()->undo();
            else
                frame->Text()->undo();
            result = TRUE;
            return true;
        case EM_EMPTYUNDOBUFFER:
            if (frame->Text())
                frame->Text()->document()->clearUndoRedoStacks();
            return true;
        case WM_CUT:
            if (frame->Line())
                frame->Line()->cut();
            else
                frame->Text()->cut();
            return true;
        case WM_COPY:
            if (frame->Line())
                frame->Line()->copy();
            else
                frame->Text()->copy();
            return true;
        case WM_PASTE:
            if (frame->Line())
                frame->Line()->paste();
            else
                frame->Text()->paste();
            return true;
        case WM_CLEAR:
            // Replacing the selection with nothing deletes it; with no selection the text stays as
            // it is.
            frame->Replace(QString());
            return true;
        case EM_SETMARGINS:
            if (frame->Line()) {
                // Starts from the present margins, so a side whose flag is not given keeps its
                // value. EC_USEFONTINFO is taken as no margin.
                QMargins m = frame->Line()->textMargins();
                if (wParam & EC_LEFTMARGIN)
                    m.setLeft(LOWORD(lParam) == EC_USEFONTINFO ? 0 : LOWORD(lParam));
                if (wParam & EC_RIGHTMARGIN)
                    m.setRight(HIWORD(lParam) == EC_USEFONTINFO ? 0 : HIWORD(lParam));
                frame->Line()->setTextMargins(m);
            }
            return true;
        default:
            return false;
        }
    }
};

// Registered by address and shared by the windows of their class, so they live as long as the
// program.
ButtonClass g_buttonClass;
StaticClass g_staticClass;
EditClass g_editClass;

} // namespace

// Ties an edit to the button that F4 and Alt+Up or Alt+Down press for it. The handle is not owned,
// and a null button removes the tie. FALSE means that the handle does not belong to an edit.
BOOL VlSetEditDropButton(HWND edit, HWND button)
{
    auto* frame = dynamic_cast<VlEditFrame*>(VlWidgetFromHandle(edit));
    if (!frame)
        return FALSE;
    frame->m_dropButton = button;
    return TRUE;
}

// Must run before a window of these classes is created; repeated calls are cheap, so the Create
// methods call it each time.
void VlEnsureStandardControls()
{
    // The initializer of a local static runs once, even with several threads. The registering
    // functions must not call back into this one, since entering it again during that
    // initialization is undefined.
    static const bool registered = [] {
        VlRegisterWindowClass(WC_BUTTON, &g_buttonClass);
        VlRegisterWindowClass(WC_STATIC, &g_staticClass);
        VlRegisterWindowClass(WC_EDIT, &g_editClass);
        // The list, combo, up-down and progress classes live in files of their own;
        // naming them here also makes sure a static link keeps them.
        VlRegisterListBoxClass();
        VlRegisterComboBoxClass();
        VlRegisterUpDownClass();
        VlRegisterProgressClass();
        return true;
    }();
    (void)registered;
}

// ---------------------------------------------------------------- CButton

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    VlEnsureStandardControls();
    return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const
{
    // SendMessage is not const, so the const getters cast that away; the messages they send merely
    // read the state. The result combines the check value with the pushed and focus bits.
    return static_cast<UINT>(const_cast<CButton*>(this)->SendMessage(BM_GETSTATE));
}
void CButton::SetState(BOOL bHighlight)
{
    SendMessage(BM_SETSTATE, bHighlight);
}
int CButton::GetCheck() const
{
    return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int nCheck)
{
    // Changes the check without a BN_CLICKED to the parent.
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}
UINT CButton::GetButtonStyle() const
{
    // The low word holds the button's own style bits; the window styles in the high word are cut
    // off.
    return GetStyle() & 0xFFFF;
}
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    // Returns the bitmap set before, or null, so the caller can free it.
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}
HICON CButton::SetIcon(HICON hIcon)
{
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const
{
    return reinterpret_cast<HICON>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_ICON));
}
void CButton::Click()
{
    // Takes the same path as a click by the user, so automatic types change state and the parent
    // is notified before this returns.
    SendMessage(BM_CLICK);
}

namespace {
// How OnChildNotify learns whether DrawItem was overridden: the base version sets it. It is kept
// per thread, so drawing on one thread does not disturb another.
thread_local bool t_baseDrawItem = false;
}

// Draws nothing and reports that it was reached. An override that calls this base version is
// therefore taken as not having drawn.
void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
    t_baseDrawItem = true;
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM && lParam) {
        // Only a class that draws its own face takes the parent's place.
        t_baseDrawItem = false;
        // If the flag is still clear after the call, a derived class drew the face and the parent
        // is not asked. Otherwise the base class handles the message, and unless that answers true
        // VlOwnerDrawFace goes on to the parent.
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        const bool drew = !t_baseDrawItem;
        t_baseDrawItem = false;
        if (drew) {
            if (pResult)
                *pResult = TRUE;
            return TRUE;
        }
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- CStatic

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    VlEnsureStandardControls();
    return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}
HICON CStatic::SetIcon(HICON hIcon)
{
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const
{
    return reinterpret_cast<HICON>(const_cast<CStatic*>(this)->SendMessage(STM_GETICON));
}
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(const_cast<CStatic*>(this)->SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}

// ---------------------------------------------------------------- CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    VlEnsureStandardControls();
    return CWnd::Create(WC_EDIT, "", dwStyle, rect, pParentWnd, nID);
}

namespace {
// Lets the const getters below send their messages without a cast in each of them.
LRESULT Ask(const CEdit* e, UINT message, WPARAM w = 0, LPARAM l = 0)
{
    return const_cast<CEdit*>(e)->SendMessage(message, w, l);
}
} // namespace

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    // The selection is set first, so the caret that gets scrolled into view is the new one.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // The words are read as signed, so 0xFFFF becomes -1 and MAKELONG(0, -1) selects the whole
    // text. Positions above 32767 need the version with two numbers.
    SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD s = 0, e = 0;
    // Asks through pointers, so positions beyond 65535 come back whole, unlike in the packed
    // version below.
    Ask(this, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    nStartChar = static_cast<int>(s);
    nEndChar = static_cast<int>(e);
}
DWORD CEdit::GetSel() const
{
    return static_cast<DWORD>(Ask(this, EM_GETSEL));
}
void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
}
void CEdit::LimitText(int nChars)
{
    // A value of 0 lifts the limit for practical purposes, and GetLimitText then returns
    // 0x7FFFFFFE.
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
}
UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(Ask(this, EM_GETLIMITTEXT));
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly));
}
void CEdit::SetPasswordChar(char ch)
{
    // The unsigned cast keeps a character above 127 from being widened to a huge value by its
    // sign. A zero shows the text in the clear again.
    SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch));
}
char CEdit::GetPasswordChar() const
{
    return static_cast<char>(Ask(this, EM_GETPASSWORDCHAR));
}
BOOL CEdit::GetModify() const
{
    return static_cast<BOOL>(Ask(this, EM_GETMODIFY));
}
void CEdit::SetModify(BOOL bModified)
{
    SendMessage(EM_SETMODIFY, bModified);
}
int CEdit::GetLineCount() const
{
    return static_cast<int>(Ask(this, EM_GETLINECOUNT));
}
int CEdit::LineIndex(int nLine) const
{
    return static_cast<int>(Ask(this, EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}
int CEdit::LineLength(int nLine) const
{
    // The number is passed on as a character position, which is what EM_LINELENGTH expects; use
    // LineIndex to get one from a line number. With -1 the line of the caret or the selection's
    // start is measured.
    return static_cast<int>(Ask(this, EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}
int CEdit::LineFromChar(int nIndex) const
{
    return static_cast<int>(Ask(this, EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const
{
    // The size travels in the buffer's first WORD, so the buffer needs room for that even if the
    // line is empty.
    if (!lpszBuffer || nMaxLength < static_cast<int>(sizeof(WORD)))
        return 0;
    // The line is copied without a terminating zero: a buffer of 80 can be filled with 80
    // characters, so the caller has to end the string at the returned length.
    const WORD max = static_cast<WORD>(std::min(nMaxLength, 0xFFFF));
    std::memcpy(lpszBuffer, &max, sizeof(WORD));
    return static_cast<int>(Ask(this, EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
int CEdit::GetFirstVisibleLine() const
{
    return static_cast<int>(Ask(this, EM_GETFIRSTVISIBLELINE));
}
void CEdit::LineScroll(int nLines, int nChars)
{
    SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines);
}
void CEdit::ScrollCaret()
{
    SendMessage(EM_SCROLLCARET);
}
BOOL CEdit::CanUndo() const
{
    return static_cast<BOOL>(Ask(this, EM_CANUNDO));
}
BOOL CEdit::Undo()
{
    return static_cast<BOOL>(SendMessage(EM_UNDO));
}
void CEdit::EmptyUndoBuffer()
{
    SendMessage(EM_EMPTYUNDOBUFFER);
}
void CEdit::Clear()
{
    SendMessage(WM_CLEAR);
}
void CEdit::Copy()
{
    SendMessage(WM_COPY);
}
void CEdit::Cut()
{
    SendMessage(WM_CUT);
}
void CEdit::Paste()
{
    SendMessage(WM_PASTE);
}
void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    // Both margins share one lParam, so each is limited to 16 bits.
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}

int VlStaticTextHeight(HWND hWnd, int width)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    auto* frame = dynamic_cast<VlStaticFrame*>(VlWidgetFromHandle(hWnd));
    // A width of zero or less, an empty text and a handle that is not a static control give 0, so
    // callers can treat 0 as nothing to measure.
    if (!wnd || !frame || width <= 0)
        return 0;
    const QString text = ToQ(wnd->GetImpl()->m_text);
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(frame->Face()->font());
    // Uses the same flags as the painting, so the text breaks into the same lines here as on the
    // screen. The vertical alignment is taken out because it would shift the text within the tall
    // measuring rectangle.
    const int flags = StaticTextFlags(wnd->GetStyle(), metrics, text, width) & ~(Qt::AlignVCenter | Qt::AlignBottom);
    // The rectangle is about a million pixels high, so the height found depends on the text and
    // the width alone.
    return metrics.boundingRect(QRect(0, 0, width, 1 << 20), flags | Qt::AlignTop, text).height();
}
