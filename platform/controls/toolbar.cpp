/*
 * Runs a row of command buttons as a Qt widget that answers Win32-style toolbar messages. The
 * control's member calls are sent as TB_ messages, and one window-class handler carries them out
 * on the button list held by the widget; mouse messages go through the same handler and end as
 * WM_COMMAND or WM_NOTIFY to the owner. The customiser edits the bar through those member calls,
 * asking the owner before a change. The frame-window bar on top fills itself from a resource and
 * refreshes its buttons during idle updates. Hot, pressed and tip buttons are remembered by
 * position, so inserting, deleting or restoring buttons resets them.
 */
#include "platform/controls/toolbar.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/controls/control_messages.h"
#include "platform/drawing/imagelist.h"
#include "platform/controls/controls_qt.h"
#include "platform/dialogs/commondlg.h"
#include "platform/drawing/dc_qt.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/resources/resources.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CToolBarCtrl)

namespace {

QString ToQ(const CString& s) { return QString::fromStdString(vl::TextToScreenUtf8(s.GetString())); }

// The width used when a separator's image number is zero or negative, as it is for the separators
// that SetButtons makes.
constexpr int kSeparatorWidth = 8;
// A separator's width is its image number; wider ones are drawn this wide. It leaves room
// for a control placed over the separator.
constexpr int kMaxSeparatorWidth = 1024;
// Where the row of buttons stops counting: far beyond any screen, and far from the end of
// `int`, whatever widths and however many buttons the bar holds.
constexpr int kMaxExtent = 1 << 24;
// Added to a button's width only when it has the drop-down style and the bar draws arrows. Layout,
// painting and the click test all rely on this same number, so the drawn arrow and the clickable
// arrow stay in step.
constexpr int kArrowWidth = 14;
constexpr int kBorder = 2; // around the row of buttons
// Toolbar bitmaps are drawn on button-face grey, which shows through.
constexpr COLORREF kBitmapMask = RGB(192, 192, 192);

// The stored form of a toolbar's buttons: "VLTB", version, count, then per button the
// command id, image, state, style and data (all little-endian).
constexpr char kStateMagic[4] = {'V', 'L', 'T', 'B'};
constexpr DWORD kStateVersion = 1;
// Four bytes each for the magic, the version and the count.
constexpr std::size_t kStateHeader = 12;
// Command and image take four bytes each, state and style one each, and the data four: 4 + 4 + 1 +
// 1 + 4 = 14. A bar with three buttons is therefore stored in 12 + 3 * 14 = 54 bytes. A change of
// layout needs a new version number, or old values would be read with the wrong offsets.
constexpr std::size_t kStateRecord = 14;
// What a stored state may hold; anything else is damage and leaves the buttons alone.
constexpr DWORD kMaxStoredButtons = 1024;
// A stored button with a bit outside these masks makes the whole state invalid. A style or state
// that the bar starts to use must be added here, or states saved with it will no longer load.
constexpr BYTE kKnownStyles = TBSTYLE_SEP | TBSTYLE_CHECK | TBSTYLE_GROUP | TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE |
                              TBSTYLE_NOPREFIX;
constexpr BYTE kKnownStates = TBSTATE_CHECKED | TBSTATE_PRESSED | TBSTATE_ENABLED | TBSTATE_HIDDEN |
                              TBSTATE_INDETERMINATE | TBSTATE_WRAP;
constexpr int kMaxStoredCommand = 0xFFFF; // command ids travel in a word of WM_COMMAND
constexpr int kMinStoredImage = -2;       // "no image" and "ask the owner"
constexpr int kMaxStoredImage = 0xFFFF;

// The hook lives inside a function so that it is built on first use, whatever order the program's
// static objects are initialised in. While it is empty, TB_CUSTOMIZE shows the built-in dialog.
std::function<void(VlToolbarCustomizer&)>& CustomizeHook()
{
    static std::function<void(VlToolbarCustomizer&)> hook;
    return hook;
}

// The widget inside the control's frame: it holds the buttons, works out their places, paints them
// and reports to the owner. It handles no Qt mouse events itself; the window class changes its
// fields when messages arrive and then asks for a repaint.
class VlToolbarFace : public QWidget {
public:
    VlToolbarFace(HWND hWnd, QWidget* parent) : QWidget(parent), m_hWnd(hWnd) {}
    // Only the list built by AddImages is freed. Lists given through TB_SETIMAGELIST or
    // TB_SETDISABLEDIMAGELIST remain the caller's and must outlive their use here.
    ~VlToolbarFace() override
    {
        if (m_ownImages)
            ImageList_Destroy(m_ownImages);
    }

    std::vector<TBBUTTON> m_buttons;
    std::vector<CString> m_strings;
    // Either the control's own list or one the caller supplied, so it must never be destroyed
    // through this field.
    HIMAGELIST m_images = nullptr;   // drawn from
    HIMAGELIST m_ownImages = nullptr; // made from TB_ADDBITMAP, freed with the control
    HIMAGELIST m_disabled = nullptr;
    // The size at which pictures are cut from a strip and centred on a button. It follows the icon
    // size of a list set from outside, and TB_SETBITMAPSIZE can change it only until the control
    // has a list of its own.
    QSize m_bitmapSize{16, 15};
    QSize m_buttonSize{23, 22};
    DWORD m_exStyle = 0;
    // Where commands and notifications go. When it is no longer a window, the parent window is
    // used instead.
    HWND m_notify = nullptr;
    // Created on the first mouse move over a bar with TBSTYLE_TOOLTIPS, and dropped on WM_DESTROY.
    std::unique_ptr<CToolTipCtrl> m_tips;
    // The position of the button under the mouse, or -1. It may be a separator or a disabled
    // button, so painting checks for those before it draws a hot frame.
    int m_hot = -1;
    int m_pressed = -1;     // the button held down by the mouse
    // Whether the mouse is still over the held button. Dragging off makes the button come up
    // without ending the press, and dragging back pushes it down again.
    bool m_pressedInside = false;
    // The button whose text the tip holds now, so that the owner is asked for a text only when the
    // mouse reaches another button.
    int m_tipFor = -1;

    CWnd* Wnd() const { return CWnd::FromHandle(m_hWnd); }
    DWORD Style() const { return Wnd() ? Wnd()->GetStyle() : 0; }

    bool IsSeparator(const TBBUTTON& b) const { return (b.fsStyle & TBSTYLE_SEP) != 0; }
    bool HasArrow(const TBBUTTON& b) const
    {
        return (b.fsStyle & TBSTYLE_DROPDOWN) && (m_exStyle & TBSTYLE_EX_DRAWDDARROWS);
    }

    // Hidden is tested first, so a hidden separator takes no room either. With the default sizes a
    // plain button is 23 wide, one with an arrow 23 + 14 = 37, a separator with image 0 is 8, and
    // one with image 100 is 100.
    int WidthOf(const TBBUTTON& b) const
    {
        if (b.fsState & TBSTATE_HIDDEN)
            return 0;
        if (IsSeparator(b)) // a separator's image is its width
            return b.iBitmap > 0 ? std::min(b.iBitmap, kMaxSeparatorWidth) : kSeparatorWidth;
        return m_buttonSize.width() + (HasArrow(b) ? kArrowWidth : 0);
    }

    // Both terms are at most kMaxExtent, so the sum never leaves `int`.
    static int Advance(int x, int w) { return std::min(x + w, kMaxExtent); }

    // Adds up the widths of the buttons before the one asked for. With default sizes and the row
    // button, separator, button, the left edges are 2, 2 + 23 = 25 and 25 + 8 = 33. A hidden
    // button gets a rectangle of width 0, and an index outside the list gets an empty one.
    QRect ButtonRect(int index) const
    {
        int x = kBorder;
        for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
            const int w = std::min(WidthOf(m_buttons[static_cast<size_t>(i)]), kMaxExtent);
            if (i == index)
                return QRect(x, kBorder, w, m_buttonSize.height());
            x = Advance(x, w);
        }
        return QRect();
    }

    // The same walk as ButtonRect, with a border on both sides. For button, separator, button at
    // default sizes it gives 2 + 23 + 8 + 23 + 2 = 58 by 22 + 2 * 2 = 26. An empty bar is 4 wide
    // and still has its full height.
    QSize IdealSize() const
    {
        int w = kBorder;
        for (const TBBUTTON& b : m_buttons)
            w = Advance(w, std::min(WidthOf(b), kMaxExtent));
        return QSize(Advance(w, kBorder), m_buttonSize.height() + 2 * kBorder);
    }

    // Separators are passed over even when their command number matches, so a command never
    // resolves to a gap. If several buttons share a command, the first one answers, and state
    // changes made by command reach only that one.
    int IndexOf(int id) const
    {
        for (size_t i = 0; i < m_buttons.size(); ++i)
            if (m_buttons[i].idCommand == id && !IsSeparator(m_buttons[i]))
                return static_cast<int>(i);
        return -1;
    }

    // A hidden button has no width, so its rectangle contains no point and it can't be hit.
    // Separators are found like buttons; callers have to sort them out.
    int ButtonAt(QPoint p) const
    {
        for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i)
            if (ButtonRect(i).contains(p))
                return i;
        return -1;
    }

    // Sends a notification and returns the owner's answer, or 0 when there is nobody to ask. The
    // target is looked up at each call, because the owner may have been destroyed since it was
    // set.
    LRESULT Notify(NMHDR& hdr) const
    {
        HWND target = m_notify;
        if (!IsWindow(target)) {
            CWnd* parent = Wnd() ? Wnd()->GetParent() : nullptr;
            target = parent ? parent->GetSafeHwnd() : nullptr;
        }
        if (!target || !Wnd())
            return 0;
        hdr.hwndFrom = m_hWnd;
        // A tip request arrives with the command in this field and keeps it. Toolbar notifications
        // arrive with 0 and get the control's own id.
        if (hdr.idFrom == 0)
            hdr.idFrom = static_cast<UINT_PTR>(Wnd()->GetDlgCtrlID());
        return ::SendMessage(target, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    }

    // Lets a caller pass its own structure when it has data to hand over or wants to read what the
    // owner wrote into it; otherwise a zeroed one is used. The id is cleared so that Notify fills
    // in the control's.
    LRESULT NotifyToolbar(UINT code, int iItem, NMTOOLBAR* nm = nullptr) const
    {
        NMTOOLBAR local{};
        if (!nm)
            nm = &local;
        nm->hdr.code = code;
        nm->hdr.idFrom = 0;
        nm->iItem = iItem;
        return Notify(nm->hdr);
    }

    // Uses the same target rule as Notify. The command goes into the low word of wParam, so only
    // its lower 16 bits reach the owner.
    void Command(int id) const
    {
        HWND target = m_notify;
        if (!IsWindow(target)) {
            CWnd* parent = Wnd() ? Wnd()->GetParent() : nullptr;
            target = parent ? parent->GetSafeHwnd() : nullptr;
        }
        if (target)
            ::SendMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_hWnd));
    }

    // A click that ends on an enabled button: check buttons change state, then the command.
    void Click(int index)
    {
        TBBUTTON& b = m_buttons[static_cast<size_t>(index)];
        if (b.fsStyle & TBSTYLE_CHECK) {
            // Clearing walks left and right from the clicked button and stops at the first one
            // without both the check and the group style. In the run A B | C D, with a separator
            // in the middle, clicking B raises A and leaves C and D alone. That is how one bar can
            // hold several independent groups.
            if ((b.fsStyle & TBSTYLE_GROUP)) {
                // A group button stays down; the others of its run of group buttons come up.
                auto inGroup = [this](int i) {
                    return i >= 0 && i < static_cast<int>(m_buttons.size()) &&
                           (m_buttons[static_cast<size_t>(i)].fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
                };
                for (int i = index - 1; inGroup(i); --i)
                    m_buttons[static_cast<size_t>(i)].fsState &= ~TBSTATE_CHECKED;
                for (int i = index + 1; inGroup(i); ++i)
                    m_buttons[static_cast<size_t>(i)].fsState &= ~TBSTATE_CHECKED;
                b.fsState |= TBSTATE_CHECKED;
            } else {
                b.fsState ^= TBSTATE_CHECKED;
            }
        }
        // The id is taken out first and the command is sent last. The owner's handler may change
        // the button list, which would leave the reference dangling, or destroy the control, so
        // nothing of this object is used after the call.
        const int id = b.idCommand;
        update();
        Command(id);
    }

    // The text of the tip for a button: the owner's answer, else the string resource of
    // the command after its "\n".
    CString TipText(int index) const
    {
        const TBBUTTON& b = m_buttons[static_cast<size_t>(index)];
        TOOLTIPTEXT ttt{};
        ttt.hdr.code = TTN_NEEDTEXT;
        ttt.hdr.idFrom = static_cast<UINT_PTR>(b.idCommand);
        // The owner writes its answer into the structure around this header. It can give a
        // resource number or a string pointer in lpszText, or fill the szText buffer; the branches
        // below try them in that order.
        Notify(ttt.hdr);
        CString text;
        if (ttt.lpszText && IS_INTRESOURCE(ttt.lpszText)) {
            text.LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(ttt.lpszText)));
        } else if (ttt.lpszText) {
            text = ttt.lpszText;
        } else {
            // The owner may have filled the buffer to its last byte, so the end is forced before
            // it is read as a string.
            ttt.szText[sizeof(ttt.szText) - 1] = 0;
            text = ttt.szText;
        }
        if (text.IsEmpty()) {
            CString full;
            if (full.LoadString(static_cast<UINT>(b.idCommand))) {
                // With a resource "Open a file\nOpen" the tip is "Open". A string without a line
                // break gives no tip text.
                const int nl = full.Find('\n');
                text = nl >= 0 ? full.Mid(nl + 1) : CString();
            }
        }
        return text;
    }

    // Expects an index fresh from ButtonAt, -1 meaning no button. The mouse message is passed on
    // to the tip control each time, even over the same button.
    void Hover(int index, const MSG& msg)
    {
        if (!(Style() & TBSTYLE_TOOLTIPS))
            return;
        CWnd* wnd = Wnd();
        if (!m_tips) {
            m_tips = std::make_unique<CToolTipCtrl>();
            // If the tip window can't be made or won't take the bar as a tool, the pointer is
            // cleared, and the next mouse move tries again.
            if (!m_tips->Create(wnd) || !m_tips->AddTool(wnd, "")) {
                m_tips.reset();
                return;
            }
        }
        if (index != m_tipFor) {
            m_tipFor = index;
            // The old tip is taken down before its text changes, so it doesn't show the new
            // button's words in the old place. Separators and empty areas get an empty text.
            m_tips->Pop();
            const bool button = index >= 0 && !IsSeparator(m_buttons[static_cast<size_t>(index)]);
            m_tips->UpdateTipText(button ? TipText(index).GetString() : "", wnd);
        }
        MSG copy = msg;
        m_tips->RelayEvent(&copy);
    }

    // Adds a strip of pictures to the control's own list and returns the position of the first new
    // one, or -1. With six pictures present, a strip of four takes positions 6 to 9 and the answer
    // is 6. The count from the caller plays no part: the strip's width decides how many pictures
    // come in.
    int AddImages(const TBADDBITMAP* add, int count)
    {
        if (!add)
            return -1;
        if (!m_ownImages) {
            m_ownImages = ImageList_Create(m_bitmapSize.width(), m_bitmapSize.height(), ILC_MASK | ILC_COLOR24, 0, 8);
            if (!m_ownImages)
                return -1;
            // A list that the caller has already set stays the one drawn from.
            if (!m_images)
                m_images = m_ownImages;
        }
        const int before = ImageList_GetImageCount(m_ownImages);
        int first = -1;
        // With a module handle, nID is a resource number; without one, it is a bitmap handle.
        if (add->hInst) {
            CImageList strip;
            if (!strip.Create(static_cast<UINT>(add->nID), m_bitmapSize.width(), 0, kBitmapMask))
                return -1;
            const int n = strip.GetImageCount();
            for (int i = 0; i < n; ++i)
                if (!ImageList_Copy(m_ownImages, -1, strip.GetSafeHandle(), i, 0)) {
                    // When a picture can't be copied directly it goes over as an icon. That icon
                    // belongs to this loop and is destroyed once it has been added.
                    HICON icon = ImageList_GetIcon(strip.GetSafeHandle(), i, ILD_NORMAL);
                    ImageList_AddIcon(m_ownImages, icon);
                    DestroyIcon(icon);
                }
            first = before;
        } else {
            first = ImageList_AddMasked(m_ownImages, reinterpret_cast<HBITMAP>(add->nID), kBitmapMask);
        }
        (void)count;
        update();
        return first < 0 ? -1 : before;
    }

    // The stored form of the buttons.
    std::vector<BYTE> SaveBytes() const
    {
        std::vector<BYTE> out(kStateHeader + kStateRecord * m_buttons.size());
        auto put32 = [&out](std::size_t at, DWORD v) {
            // Writes the lowest byte first, so the stored form doesn't depend on the machine's
            // byte order. The number 260 becomes 4, 1, 0, 0.
            for (int i = 0; i < 4; ++i)
                out[at + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
        };
        std::memcpy(out.data(), kStateMagic, 4);
        put32(4, kStateVersion);
        put32(8, static_cast<DWORD>(m_buttons.size()));
        std::size_t at = kStateHeader;
        for (const TBBUTTON& b : m_buttons) {
            put32(at, static_cast<DWORD>(b.idCommand));
            // A negative image survives the trip: -2 is stored as 0xFFFFFFFE and becomes -2 again
            // when it is read back.
            put32(at + 4, static_cast<DWORD>(b.iBitmap));
            // A press lasts only for a moment, so it is left out; otherwise a bar saved while a
            // drop-down is open would come back with a button stuck down.
            out[at + 8] = b.fsState & ~(TBSTATE_PRESSED);
            out[at + 9] = b.fsStyle;
            put32(at + 10, static_cast<DWORD>(b.dwData));
            at += kStateRecord;
        }
        return out;
    }

    // Reads what SaveBytes wrote. The buttons are built in a separate list that replaces the
    // current one only after every record has passed, so a false answer means nothing has changed.
    // Button strings are not stored, and restored buttons get the string index -1.
    bool RestoreBytes(const std::vector<BYTE>& in)
    {
        auto get32 = [&in](std::size_t at) {
            DWORD v = 0;
            for (int i = 0; i < 4; ++i)
                v |= static_cast<DWORD>(in[at + static_cast<size_t>(i)]) << (8 * i);
            return v;
        };
        // The length is tested first, as the magic and the version can be read only when the 12
        // header bytes exist.
        if (in.size() < kStateHeader || std::memcmp(in.data(), kStateMagic, 4) != 0 || get32(4) != kStateVersion)
            return false;
        const DWORD count = get32(8);
        // The count is compared by division before it is multiplied, so a huge count can't wrap
        // around to a matching size. The size must then fit exactly: for two buttons 40 bytes are
        // accepted, while 39 or 41 are refused.
        if (count > kMaxStoredButtons || count > (in.size() - kStateHeader) / kStateRecord ||
            in.size() != kStateHeader + count * kStateRecord)
            return false;
        std::vector<TBBUTTON> buttons;
        std::size_t at = kStateHeader;
        for (DWORD i = 0; i < count; ++i, at += kStateRecord) {
            TBBUTTON b{};
            b.idCommand = static_cast<int>(get32(at));
            b.iBitmap = static_cast<int>(get32(at + 4));
            b.fsState = in[at + 8];
            b.fsStyle = in[at + 9];
            b.dwData = get32(at + 10);
            b.iString = -1;
            // The image field has two meanings, and each has its own range: for a separator it is
            // a width from 0 to 1024, for a button an image number that may also be -1 or -2.
            const bool imageFits = IsSeparator(b) ? b.iBitmap >= 0 && b.iBitmap <= kMaxSeparatorWidth
                                                  : b.iBitmap >= kMinStoredImage && b.iBitmap <= kMaxStoredImage;
            if (b.idCommand < 0 || b.idCommand > kMaxStoredCommand || !imageFits || (b.fsState & ~kKnownStates) ||
                (b.fsStyle & ~kKnownStyles))
                return false;
            buttons.push_back(b);
        }
        m_buttons = std::move(buttons);
        // The remembered positions belonged to the old list and may lie beyond the end of the new
        // one.
        m_hot = m_pressed = m_tipFor = -1;
        update();
        return true;
    }

protected:
    // Paints the background and then each button in list order: frame, arrow, picture and finally
    // any veil over it. It only reads the button list, so a change of state needs an update() to
    // become visible.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        const QColor face = pal.color(QPalette::Button);
        const QColor light = pal.color(QPalette::Light);
        const QColor dark = pal.color(QPalette::Dark);
        const QColor text = pal.color(QPalette::ButtonText);
        p.fillRect(rect(), face);
        if (!(Style() & CCS_NODIVIDER)) {
            p.setPen(dark);
            p.drawLine(0, 0, width() - 1, 0);
            p.setPen(light);
            p.drawLine(0, 1, width() - 1, 1);
        }
        const bool flat = (Style() & TBSTYLE_FLAT) != 0;
        CDC dc;
        // Image lists draw through a device context, so one is laid over the same painter. It is
        // detached again at the end, while the painter still exists.
        VlAttachPainter(dc, &p, this, 96);
        for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
            const TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
            if (b.fsState & TBSTATE_HIDDEN)
                continue;
            const QRect r = ButtonRect(i);
            if (IsSeparator(b)) {
                const int x = r.center().x();
                p.setPen(dark);
                p.drawLine(x, r.top() + 2, x, r.bottom() - 2);
                p.setPen(light);
                p.drawLine(x + 1, r.top() + 2, x + 1, r.bottom() - 2);
                continue;
            }
            const bool enabled = (b.fsState & TBSTATE_ENABLED) && isEnabled();
            // A button looks down if its state says so, or while the mouse holds it and is still
            // over it. In a flat bar an enabled button gets a raised frame only under the mouse;
            // in other bars every button that isn't down has one.
            const bool down = (b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED)) || (i == m_pressed && m_pressedInside);
            const bool raised = !down && (!flat || (i == m_hot && enabled));
            QRect body = r;
            if (HasArrow(b))
                body.setWidth(r.width() - kArrowWidth);
            // The body and the arrow share this frame. Dark on the top and left looks sunken and
            // light there looks raised; a flat button that is neither gets no lines. A checked
            // button that isn't pressed is also filled lighter, which tells it from one held down
            // for a moment.
            auto frame = [&](const QRect& f) {
                if (down) {
                    if (b.fsState & TBSTATE_CHECKED && !(b.fsState & TBSTATE_PRESSED))
                        p.fillRect(f.adjusted(1, 1, -1, -1), light);
                    p.setPen(dark);
                    p.drawLine(f.topLeft(), f.topRight());
                    p.drawLine(f.topLeft(), f.bottomLeft());
                    p.setPen(light);
                    p.drawLine(f.bottomLeft(), f.bottomRight());
                    p.drawLine(f.topRight(), f.bottomRight());
                } else if (raised) {
                    p.setPen(light);
                    p.drawLine(f.topLeft(), f.topRight());
                    p.drawLine(f.topLeft(), f.bottomLeft());
                    p.setPen(dark);
                    p.drawLine(f.bottomLeft(), f.bottomRight());
                    p.drawLine(f.topRight(), f.bottomRight());
                }
            };
            frame(body);
            if (HasArrow(b)) {
                const QRect arrow(body.right() + 1, r.top(), kArrowWidth, r.height());
                frame(arrow);
                const QPoint c = arrow.center();
                QPolygon tri;
                tri << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1) << QPoint(c.x(), c.y() + 2);
                p.setPen(Qt::NoPen);
                p.setBrush(enabled ? text : dark);
                p.drawPolygon(tri);
                p.setBrush(Qt::NoBrush);
            }
            // A disabled button draws from the disabled list if there is one. Otherwise it uses
            // the normal picture, which is then veiled below.
            HIMAGELIST list = !enabled && m_disabled ? m_disabled : m_images;
            // Also covers buttons without a picture, whose image number is negative, and a
            // disabled list that holds fewer pictures than the normal one: nothing is drawn.
            if (list && b.iBitmap >= 0 && b.iBitmap < ImageList_GetImageCount(list)) {
                const int off = down ? 1 : 0;
                // Centres the picture in the body, leaving the arrow part out. A 16 wide picture
                // in a 23 wide body starts (23 - 16) / 2 = 3 from the left, and one pixel further
                // right and down while the button is down.
                const int x = body.left() + (body.width() - m_bitmapSize.width()) / 2 + off;
                const int y = body.top() + (body.height() - m_bitmapSize.height()) / 2 + off;
                ImageList_Draw(list, b.iBitmap, dc.GetSafeHdc(), x, y, ILD_TRANSPARENT);
                if (!enabled && list == m_images) {
                    // Greyed: the face colour laid half over the picture.
                    QColor veil = face;
                    veil.setAlpha(170);
                    p.fillRect(QRect(x, y, m_bitmapSize.width(), m_bitmapSize.height()), veil);
                }
            }
            if (b.fsState & TBSTATE_INDETERMINATE) {
                QColor veil = face;
                veil.setAlpha(120);
                p.fillRect(body.adjusted(1, 1, -1, -1), veil);
            }
        }
        VlDetachPainter(dc);
    }

private:
    HWND m_hWnd;
};

// Null when the handle has no control frame or the frame holds another kind of widget, so callers
// must test the result.
VlToolbarFace* FaceOf(HWND hWnd)
{
    auto* frame = VlControlFrameOf(hWnd);
    return frame ? dynamic_cast<VlToolbarFace*>(frame->Inner()) : nullptr;
}

// The pointer leads into the button list and is good only until buttons are added, removed or
// replaced. Use it at once and don't keep it across a message to the owner.
BYTE* StatePointer(VlToolbarFace* t, WPARAM id)
{
    const int i = t->IndexOf(static_cast<int>(id));
    return i < 0 ? nullptr : &t->m_buttons[static_cast<size_t>(i)].fsState;
}

// The answer tells whether the command exists, not whether the bit changed. Setting a bit that is
// already set succeeds without a repaint, which keeps the frequent command-state updates cheap.
bool SetStateBit(VlToolbarFace* t, WPARAM id, BYTE bit, bool on)
{
    BYTE* s = StatePointer(t, id);
    if (!s)
        return false;
    const BYTE before = *s;
    *s = on ? (*s | bit) : (*s & ~bit);
    if (*s != before)
        t->update();
    return true;
}

// The customisation dialog on the screen: lists of the available and the current
// buttons, and the customiser's operations as buttons.
void RunCustomizeDialog(VlToolbarCustomizer& c, CWnd* owner)
{
    QWidget* parent = owner ? VlWidgetFromHandle(owner->GetSafeHwnd()) : nullptr;
    QDialog dlg(parent ? parent->window() : nullptr);
    dlg.setWindowTitle(ToQ(VlSpellDialogWords("Customize Toolbar")));
    auto* avail = new QListWidget(&dlg);
    auto* current = new QListWidget(&dlg);
    auto* add = new QPushButton(QStringLiteral("&Add ->"), &dlg);
    auto* remove = new QPushButton(QStringLiteral("<- &Remove"), &dlg);
    auto* up = new QPushButton(QStringLiteral("Move &Up"), &dlg);
    auto* downBtn = new QPushButton(QStringLiteral("Move &Down"), &dlg);
    auto* reset = new QPushButton(QStringLiteral("R&eset"), &dlg);
    auto* close = new QPushButton(QStringLiteral("&Close"), &dlg);
    auto fill = [&]() {
        // The selected rows are read before the lists are cleared and put back afterwards. If the
        // last row has gone, the selection moves to the new last one: row 4 of what are now four
        // entries becomes row 3.
        const int a = avail->currentRow(), k = current->currentRow();
        avail->clear();
        current->clear();
        for (const auto& e : c.Available())
            avail->addItem(e.button.fsStyle & TBSTYLE_SEP ? QStringLiteral("Separator") : ToQ(e.text));
        for (const auto& e : c.Current())
            current->addItem(e.button.fsStyle & TBSTYLE_SEP ? QStringLiteral("Separator") : ToQ(e.text));
        avail->setCurrentRow(std::min(a, avail->count() - 1));
        current->setCurrentRow(std::min(k, current->count() - 1));
    };
    QObject::connect(add, &QPushButton::clicked, [&]() {
        // A new button goes in front of the selected one, or at the end when nothing is selected.
        const int at = current->currentRow() < 0 ? current->count() : current->currentRow();
        if (c.Add(avail->currentRow(), at))
            fill();
    });
    QObject::connect(remove, &QPushButton::clicked, [&]() {
        if (c.Remove(current->currentRow()))
            fill();
    });
    QObject::connect(up, &QPushButton::clicked, [&]() {
        if (c.MoveUp(current->currentRow())) {
            // The selection moves first and fill then keeps that row, so the moved button stays
            // selected and can be moved again with the next click.
            current->setCurrentRow(current->currentRow() - 1);
            fill();
        }
    });
    QObject::connect(downBtn, &QPushButton::clicked, [&]() {
        if (c.MoveDown(current->currentRow())) {
            current->setCurrentRow(current->currentRow() + 1);
            fill();
        }
    });
    QObject::connect(reset, &QPushButton::clicked, [&]() {
        c.Reset();
        fill();
    });
    QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("A&vailable toolbar buttons:"), &dlg));
    left->addWidget(avail);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("&Toolbar buttons:"), &dlg));
    right->addWidget(current);
    auto* side = new QVBoxLayout;
    side->addWidget(close);
    side->addWidget(reset);
    side->addStretch();
    side->addWidget(up);
    side->addWidget(downBtn);
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addLayout(right);
    lists->addLayout(side);
    // The dialog takes over the layouts here. The widgets are its children already, so everything
    // made with new goes away with the dialog.
    dlg.setLayout(lists);
    fill();
    VlExecToolkitDialog(dlg);
}

// Connects the Win32 side to the widget: it builds the face inside a control frame and carries out
// the messages sent to the window.
class ToolbarClass : public VlWindowClass {
public:
    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT& cs, QWidget* parent) override
    {
        auto* frame = new VlControlFrame(pWnd->GetSafeHwnd(), parent);
        auto* face = new VlToolbarFace(pWnd->GetSafeHwnd(), frame);
        // Clicking a toolbar button must not take the keyboard focus away from the window being
        // worked in.
        face->setFocusPolicy(Qt::NoFocus);
        // Without tracking, Qt reports mouse moves only while a button is held, and neither the
        // hot button nor the tips would work.
        face->setMouseTracking(true);
        frame->SetInner(face);
        CWnd* p = CWnd::FromHandle(cs.hwndParent);
        face->m_notify = p ? p->GetSafeHwnd() : nullptr;
        return frame;
    }

    // True means the message is finished and result holds the answer; false passes it on. Member
    // calls, the customiser and the mouse all end up here. The button count is taken once at the
    // start, so a case that changes the list must not rely on it afterwards.
    bool DefWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        VlToolbarFace* t = FaceOf(pWnd->GetSafeHwnd());
        if (!t)
            return false;
        const int count = static_cast<int>(t->m_buttons.size());
        result = 0;
        switch (message) {
        case TB_BUTTONSTRUCTSIZE: return true;
        case TB_BUTTONCOUNT: result = count; return true;
        case TB_ADDBUTTONS:
        case TB_INSERTBUTTON: {
            const auto* in = reinterpret_cast<const TBBUTTON*>(lParam);
            const int n = message == TB_ADDBUTTONS ? static_cast<int>(wParam) : 1;
            int at = message == TB_ADDBUTTONS ? count : static_cast<int>(wParam);
            if (!in || n < 0 || at < 0) {
                result = FALSE;
                return true;
            }
            // An insert position beyond the end appends: position 10 in a bar of three buttons
            // becomes 3. Negative positions and counts have already been refused above.
            at = std::min(at, count);
            t->m_buttons.insert(t->m_buttons.begin() + at, in, in + n);
            // Positions behind the insertion have shifted. Forgetting the pressed button also
            // means that a mouse release after such a change sends no command.
            t->m_hot = t->m_pressed = t->m_tipFor = -1;
            t->update();
            result = TRUE;
            return true;
        }
        case TB_DELETEBUTTON: {
            const int i = static_cast<int>(wParam);
            result = i >= 0 && i < count;
            if (result) {
                t->m_buttons.erase(t->m_buttons.begin() + i);
                t->m_hot = t->m_pressed = t->m_tipFor = -1;
                t->update();
            }
            return true;
        }
        case TB_MOVEBUTTON: {
            const int from = static_cast<int>(wParam), to = static_cast<int>(lParam);
            result = from >= 0 && from < count && to >= 0 && to < count;
            if (result && from != to) {
                const TBBUTTON b = t->m_buttons[static_cast<size_t>(from)];
                t->m_buttons.erase(t->m_buttons.begin() + from);
                // The target is the position after the move. Moving 0 to 2 in A B C D first leaves
                // B C D and then gives B C A D, with A at 2.
                t->m_buttons.insert(t->m_buttons.begin() + to, b);
                t->update();
            }
            return true;
        }
        case TB_GETBUTTON: {
            const int i = static_cast<int>(wParam);
            auto* out = reinterpret_cast<TBBUTTON*>(lParam);
            result = out && i >= 0 && i < count;
            if (result)
                *out = t->m_buttons[static_cast<size_t>(i)];
            return true;
        }
        case TB_COMMANDTOINDEX: result = t->IndexOf(static_cast<int>(wParam)); return true;
        case TB_GETITEMRECT: {
            const int i = static_cast<int>(wParam);
            auto* rc = reinterpret_cast<RECT*>(lParam);
            result = rc && i >= 0 && i < count && !(t->m_buttons[static_cast<size_t>(i)].fsState & TBSTATE_HIDDEN);
            if (result) {
                // QRect's right edge is the last pixel inside, while a RECT ends one past it, so
                // the width is added to the left edge. A button at 2 with width 23 gives right =
                // 25.
                const QRect r = t->ButtonRect(i);
                *rc = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
            }
            return true;
        }
        case TB_HITTEST: {
            const auto* pt = reinterpret_cast<const POINT*>(lParam);
            const int i = pt ? t->ButtonAt(QPoint(pt->x, pt->y)) : -1;
            // A negative answer still tells what was hit. In a bar of five, a point on no button
            // gives -6, and a separator at position 2 gives -3. A button gives its own position.
            if (i < 0)
                result = -1 - count;
            else
                result = t->IsSeparator(t->m_buttons[static_cast<size_t>(i)]) ? -1 - i : i;
            return true;
        }
        case TB_ENABLEBUTTON: result = SetStateBit(t, wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0); return true;
        case TB_CHECKBUTTON: result = SetStateBit(t, wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0); return true;
        case TB_PRESSBUTTON: result = SetStateBit(t, wParam, TBSTATE_PRESSED, LOWORD(lParam) != 0); return true;
        case TB_HIDEBUTTON: result = SetStateBit(t, wParam, TBSTATE_HIDDEN, LOWORD(lParam) != 0); return true;
        case TB_INDETERMINATE:
            result = SetStateBit(t, wParam, TBSTATE_INDETERMINATE, LOWORD(lParam) != 0);
            return true;
        case TB_ISBUTTONENABLED:
        case TB_ISBUTTONCHECKED:
        case TB_ISBUTTONPRESSED:
        case TB_ISBUTTONHIDDEN:
        case TB_ISBUTTONINDETERMINATE: {
            // Indexed by the distance from the first message, so this order must match the
            // numbering of the five TB_ISBUTTON messages. An unknown command answers -1, which is
            // not zero; IsBit therefore compares with 1.
            static const BYTE bits[] = {TBSTATE_ENABLED, TBSTATE_CHECKED, TBSTATE_PRESSED, TBSTATE_HIDDEN,
                                        TBSTATE_INDETERMINATE};
            const BYTE* s = StatePointer(t, wParam);
            result = s ? ((*s & bits[message - TB_ISBUTTONENABLED]) != 0) : -1;
            return true;
        }
        case TB_SETSTATE: {
            BYTE* s = StatePointer(t, wParam);
            result = s != nullptr;
            if (s) {
                *s = static_cast<BYTE>(LOWORD(lParam));
                t->update();
            }
            return true;
        }
        case TB_GETSTATE: {
            const BYTE* s = StatePointer(t, wParam);
            result = s ? *s : -1;
            return true;
        }
        case TB_ADDBITMAP:
            result = t->AddImages(reinterpret_cast<const TBADDBITMAP*>(lParam), static_cast<int>(wParam));
            return true;
        case TB_SETIMAGELIST:
            // Returns the list used until now, so that the caller can free or restore it. A new
            // list also sets the picture size, while setting none keeps the old size.
            result = reinterpret_cast<LRESULT>(t->m_images);
            t->m_images = reinterpret_cast<HIMAGELIST>(lParam);
            if (t->m_images) {
                int cx = 0, cy = 0;
                ImageList_GetIconSize(t->m_images, &cx, &cy);
                t->m_bitmapSize = QSize(cx, cy);
            }
            t->update();
            return true;
        case TB_GETIMAGELIST: result = reinterpret_cast<LRESULT>(t->m_images); return true;
        case TB_SETDISABLEDIMAGELIST:
            result = reinterpret_cast<LRESULT>(t->m_disabled);
            t->m_disabled = reinterpret_cast<HIMAGELIST>(lParam);
            t->update();
            return true;
        case TB_GETDISABLEDIMAGELIST: result = reinterpret_cast<LRESULT>(t->m_disabled); return true;
        case TB_SETBITMAPSIZE:
            // Once images are in, their size is fixed.
            result = !t->m_ownImages;
            if (result)
                t->m_bitmapSize = QSize(LOWORD(lParam), HIWORD(lParam));
            return true;
        case TB_SETBUTTONSIZE:
            // A button is never made smaller than its picture: asking for 10 by 10 with 16 by 15
            // pictures gives 16 by 15. That is why the picture size should be set first.
            t->m_buttonSize = QSize(std::max<int>(LOWORD(lParam), t->m_bitmapSize.width()),
                                    std::max<int>(HIWORD(lParam), t->m_bitmapSize.height()));
            t->update();
            result = TRUE;
            return true;
        case TB_GETBUTTONSIZE:
            result = MAKELONG(t->m_buttonSize.width(), t->m_buttonSize.height());
            return true;
        case TB_AUTOSIZE: {
            // The bar keeps its width (its owner lays it out) and takes the buttons' height.
            CRect rc;
            pWnd->GetWindowRect(&rc);
            if (CWnd* parent = pWnd->GetParent())
                parent->ScreenToClient(&rc);
            const QSize ideal = t->IdealSize();
            // The present width is kept, even if it is zero, under CCS_NORESIZE. Otherwise a bar
            // without a width gets the one its buttons need.
            const int w = (pWnd->GetStyle() & CCS_NORESIZE) || rc.Width() > 0 ? rc.Width() : ideal.width();
            pWnd->SetWindowPos(nullptr, rc.left, rc.top, w, ideal.height(), SWP_NOZORDER | SWP_NOACTIVATE);
            t->update();
            return true;
        }
        case TB_SETSTYLE:
            pWnd->GetImpl()->m_style = static_cast<DWORD>(lParam);
            t->update();
            return true;
        case TB_GETSTYLE: result = static_cast<LRESULT>(pWnd->GetStyle()); return true;
        case TB_SETEXTENDEDSTYLE:
            result = t->m_exStyle;
            t->m_exStyle = static_cast<DWORD>(lParam);
            t->update();
            return true;
        case TB_GETEXTENDEDSTYLE: result = t->m_exStyle; return true;
        case TB_SETPARENT:
            result = reinterpret_cast<LRESULT>(t->m_notify);
            t->m_notify = reinterpret_cast<HWND>(wParam);
            return true;
        case TB_GETTOOLTIPS: result = reinterpret_cast<LRESULT>(t->m_tips ? t->m_tips->GetSafeHwnd() : nullptr); return true;
        case TB_GETBUTTONINFO:
        case TB_SETBUTTONINFO: {
            auto* info = reinterpret_cast<TBBUTTONINFO*>(lParam);
            if (!info) {
                result = -1;
                return true;
            }
            // TBIF_BYINDEX makes wParam a position instead of a command. It is the only way to
            // reach a separator, or the second of two buttons with the same command.
            const int i = (info->dwMask & TBIF_BYINDEX) ? static_cast<int>(wParam) : t->IndexOf(static_cast<int>(wParam));
            if (i < 0 || i >= count) {
                result = message == TB_GETBUTTONINFO ? -1 : FALSE;
                return true;
            }
            TBBUTTON& b = t->m_buttons[static_cast<size_t>(i)];
            if (message == TB_GETBUTTONINFO) {
                if (info->dwMask & TBIF_COMMAND)
                    info->idCommand = b.idCommand;
                if (info->dwMask & TBIF_IMAGE)
                    info->iImage = b.iBitmap;
                if (info->dwMask & TBIF_STATE)
                    info->fsState = b.fsState;
                if (info->dwMask & TBIF_STYLE)
                    info->fsStyle = b.fsStyle;
                if (info->dwMask & TBIF_LPARAM)
                    info->lParam = b.dwData;
                // The size reported is the width on the bar now, arrow included, and 0 for a
                // hidden button.
                if (info->dwMask & TBIF_SIZE)
                    info->cx = static_cast<WORD>(t->WidthOf(b));
                if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0)
                    info->pszText[0] = 0;
                result = i;
            } else {
                if (info->dwMask & TBIF_COMMAND)
                    b.idCommand = info->idCommand;
                if (info->dwMask & TBIF_IMAGE)
                    b.iBitmap = info->iImage;
                if (info->dwMask & TBIF_STATE)
                    b.fsState = info->fsState;
                if (info->dwMask & TBIF_STYLE)
                    b.fsStyle = info->fsStyle;
                if (info->dwMask & TBIF_LPARAM)
                    b.dwData = info->lParam;
                t->update();
                result = TRUE;
            }
            return true;
        }
        case TB_SAVERESTORE: {
            const auto* params = reinterpret_cast<const TBSAVEPARAMS*>(lParam);
            result = FALSE;
            if (!params || !params->pszSubKey)
                return true;
            // A non-zero wParam saves and zero restores. The answer stays FALSE on each early
            // return, so a key that can't be opened is reported as a failure.
            if (wParam) {
                HKEY key = nullptr;
                if (RegCreateKeyEx(params->hkr, params->pszSubKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                                   nullptr) != ERROR_SUCCESS)
                    return true;
                const std::vector<BYTE> bytes = t->SaveBytes();
                result = RegSetValueEx(key, params->pszValueName, 0, REG_BINARY, bytes.data(),
                                       static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
                RegCloseKey(key);
            } else {
                HKEY key = nullptr;
                if (RegOpenKeyEx(params->hkr, params->pszSubKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
                    return true;
                DWORD type = 0, size = 0;
                std::vector<BYTE> bytes;
                // The first query fetches only type and size, the second the bytes. The limit of 1
                // MiB keeps a wrong value from claiming much memory; the largest state that
                // RestoreBytes accepts is 12 + 1024 * 14 = 14348 bytes.
                if (RegQueryValueEx(key, params->pszValueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
                    type == REG_BINARY && size <= 1024 * 1024) {
                    bytes.resize(size);
                    if (RegQueryValueEx(key, params->pszValueName, nullptr, &type, bytes.data(), &size) !=
                        ERROR_SUCCESS)
                        bytes.clear();
                }
                RegCloseKey(key);
                // A missing or damaged value leaves the buttons as they are.
                result = !bytes.empty() && t->RestoreBytes(bytes);
            }
            return true;
        }
        case TB_CUSTOMIZE: {
            // Building the customiser already sends the owner TBN_BEGINADJUST and collects the
            // buttons on offer, and its end sends TBN_ENDADJUST. Both the hook and the dialog run
            // between the two.
            VlToolbarCustomizer customizer(static_cast<CToolBarCtrl*>(pWnd));
            if (CustomizeHook())
                CustomizeHook()(customizer);
            else
                RunCustomizeDialog(customizer, pWnd);
            return true;
        }
        case WM_SETFONT:
            pWnd->GetImpl()->m_font = reinterpret_cast<CFont*>(wParam);
            return true;
        case WM_GETFONT: result = reinterpret_cast<LRESULT>(pWnd->GetImpl()->m_font); return true;
        case WM_MOUSEMOVE: {
            const CPoint pt(lParam);
            const int i = t->ButtonAt(QPoint(pt.x, pt.y));
            // Repaints only when the mouse reaches another button, not with each pixel it moves.
            if (i != t->m_hot) {
                t->m_hot = i;
                t->update();
            }
            if (t->m_pressed >= 0) {
                const bool inside = i == t->m_pressed;
                if (inside != t->m_pressedInside) {
                    t->m_pressedInside = inside;
                    t->update();
                }
            }
            // Prefers the message being handled, which carries its time and screen position. If
            // there is none, a message is put together from the parameters.
            if (const MSG* msg = pWnd->GetCurrentMessage())
                t->Hover(i, *msg);
            else
                t->Hover(i, MSG{pWnd->GetSafeHwnd(), message, wParam, lParam, 0, {}});
            return true;
        }
        case WM_LBUTTONDOWN:
        // A double click counts as another press, so every click of a fast series sends its
        // command.
        case WM_LBUTTONDBLCLK: {
            const CPoint pt(lParam);
            const int i = t->ButtonAt(QPoint(pt.x, pt.y));
            if (t->m_tips)
                t->m_tips->Pop();
            if (i < 0)
                return true;
            // A copy, because the owner may change the button list while it shows a drop-down
            // menu.
            const TBBUTTON b = t->m_buttons[static_cast<size_t>(i)];
            if (t->IsSeparator(b) || !(b.fsState & TBSTATE_ENABLED))
                return true;
            const QRect r = t->ButtonRect(i);
            // For a button at 2 that is 37 wide, the last pixel is 38, so the arrow begins at 38 +
            // 1 - 14 = 25, just where the painted body ends. Without drawn arrows the whole
            // drop-down button opens the menu.
            const bool onArrow = t->HasArrow(b) && pt.x >= r.right() + 1 - kArrowWidth;
            if ((b.fsStyle & TBSTYLE_DROPDOWN) && (onArrow || !t->HasArrow(b))) {
                // The owner shows its drop-down menu now; the button looks pressed meanwhile.
                NMTOOLBAR nm{};
                nm.tbButton = b;
                nm.rcButton = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
                HWND self = pWnd->GetSafeHwnd();
                SetStateBit(t, static_cast<WPARAM>(b.idCommand), TBSTATE_PRESSED, true);
                // Painted at once and not merely scheduled, since the notification may not return
                // until the menu is closed.
                t->repaint();
                t->NotifyToolbar(TBN_DROPDOWN, b.idCommand, &nm);
                // The menu's command may have destroyed the bar, and the widget with it. The state
                // is looked up again by command, so a changed button list does no harm.
                if (IsWindow(self))
                    SetStateBit(t, static_cast<WPARAM>(b.idCommand), TBSTATE_PRESSED, false);
                return true;
            }
            t->m_pressed = i;
            t->m_pressedInside = true;
            // With the capture held, the release arrives here even when the mouse has left the
            // bar, so the press always gets an end.
            pWnd->SetCapture();
            t->update();
            return true;
        }
        case WM_LBUTTONUP: {
            const int pressed = t->m_pressed;
            if (pressed < 0)
                return true;
            // The press is ended before anything else happens, so that messages sent from here on
            // find no button held down.
            t->m_pressed = -1;
            if (CWnd::GetCapture() == pWnd)
                ReleaseCapture();
            const CPoint pt(lParam);
            t->update();
            // The click counts only if the mouse is released over the button it was pressed on,
            // and that button is still enabled. Releasing elsewhere is the user's way to cancel.
            if (pressed < count && t->ButtonAt(QPoint(pt.x, pt.y)) == pressed &&
                (t->m_buttons[static_cast<size_t>(pressed)].fsState & TBSTATE_ENABLED))
                t->Click(pressed);
            return true;
        }
        case WM_DESTROY:
            if (t->m_tips) {
                t->m_tips->DestroyWindow();
                t->m_tips.reset();
            }
            // Only the tip is cleaned up here; the message goes on to its usual handling.
            return false;
        default: return false;
        }
    }
};

ToolbarClass g_toolbarClass;
// The comma expression registers the class while static objects are initialised, before a bar is
// normally created. Create refers to the constant as well.
const bool g_toolbarRegistered = (VlRegisterWindowClass(TOOLBARCLASSNAME, &g_toolbarClass), true);

// SendMessage is not const, so the const member calls go through here. They use it only for
// messages that read from the bar.
LRESULT Send(const CWnd* w, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return const_cast<CWnd*>(w)->SendMessage(message, wParam, lParam);
}

} // namespace

// ---------------------------------------------------------------- CToolBarCtrl

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    (void)g_toolbarRegistered;
    return CWnd::Create(TOOLBARCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    TBADDBITMAP add{AfxGetResourceHandle(), nBitmapID};
    return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(&add)));
}

// Null bitmaps are refused before the message is sent. The null module handle is what tells
// AddImages that nID holds a bitmap handle.
int CToolBarCtrl::AddBitmap(int nNumButtons, CBitmap* pBitmap)
{
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(pBitmap ? pBitmap->GetSafeHandle() : nullptr)};
    if (!add.nID)
        return -1;
    return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(&add)));
}

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr))));
}

CImageList* CToolBarCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(this, TB_GETIMAGELIST)));
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr))));
}

BOOL CToolBarCtrl::SetBitmapSize(CSize size)
{
    // Width and height travel as 16-bit halves of one parameter. The answer is FALSE once
    // AddBitmap has made the control's own picture list.
    return static_cast<BOOL>(SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}

BOOL CToolBarCtrl::SetButtonSize(CSize size)
{
    return static_cast<BOOL>(SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}

CSize CToolBarCtrl::GetButtonSize() const
{
    const LRESULT r = Send(this, TB_GETBUTTONSIZE);
    return CSize(LOWORD(r), HIWORD(r));
}

BOOL CToolBarCtrl::AddButtons(int nNumButtons, LPTBBUTTON lpButtons)
{
    return static_cast<BOOL>(SendMessage(TB_ADDBUTTONS, static_cast<WPARAM>(nNumButtons), reinterpret_cast<LPARAM>(lpButtons)));
}

BOOL CToolBarCtrl::InsertButton(int nIndex, LPTBBUTTON lpButton)
{
    return static_cast<BOOL>(SendMessage(TB_INSERTBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpButton)));
}

BOOL CToolBarCtrl::DeleteButton(int nIndex) { return static_cast<BOOL>(SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex))); }

BOOL CToolBarCtrl::MoveButton(UINT nOldPos, UINT nNewPos)
{
    return static_cast<BOOL>(SendMessage(TB_MOVEBUTTON, nOldPos, static_cast<LPARAM>(nNewPos)));
}

BOOL CToolBarCtrl::GetButton(int nIndex, LPTBBUTTON lpButton) const
{
    return static_cast<BOOL>(Send(this, TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpButton)));
}

int CToolBarCtrl::GetButtonCount() const { return static_cast<int>(Send(this, TB_BUTTONCOUNT)); }
// A command that isn't on the bar gives -1 turned into the largest UINT; compare with
// static_cast<UINT>(-1), not with a value below zero.
UINT CToolBarCtrl::CommandToIndex(UINT nID) const { return static_cast<UINT>(Send(this, TB_COMMANDTOINDEX, nID)); }

BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<BOOL>(Send(this, TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

int CToolBarCtrl::HitTest(LPPOINT ppt) const { return static_cast<int>(Send(this, TB_HITTEST, 0, reinterpret_cast<LPARAM>(ppt))); }

int CToolBarCtrl::GetButtonInfo(UINT nID, TBBUTTONINFO* ptbbi) const
{
    return static_cast<int>(Send(this, TB_GETBUTTONINFO, nID, reinterpret_cast<LPARAM>(ptbbi)));
}

BOOL CToolBarCtrl::SetButtonInfo(UINT nID, TBBUTTONINFO* ptbbi)
{
    return static_cast<BOOL>(SendMessage(TB_SETBUTTONINFO, nID, reinterpret_cast<LPARAM>(ptbbi)));
}

namespace {
BOOL SetBit(CWnd* w, UINT message, int nID, BOOL bOn)
{
    return static_cast<BOOL>(w->SendMessage(message, static_cast<WPARAM>(nID), MAKELPARAM(bOn ? 1 : 0, 0)));
}
// Only an answer of 1 counts, so an unknown command, which answers -1, is reported as FALSE.
BOOL IsBit(const CWnd* w, UINT message, int nID) { return Send(w, message, static_cast<WPARAM>(nID)) == 1; }
} // namespace

BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable) { return SetBit(this, TB_ENABLEBUTTON, nID, bEnable); }
BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck) { return SetBit(this, TB_CHECKBUTTON, nID, bCheck); }
BOOL CToolBarCtrl::PressButton(int nID, BOOL bPress) { return SetBit(this, TB_PRESSBUTTON, nID, bPress); }
BOOL CToolBarCtrl::HideButton(int nID, BOOL bHide) { return SetBit(this, TB_HIDEBUTTON, nID, bHide); }
BOOL CToolBarCtrl::Indeterminate(int nID, BOOL bOn) { return SetBit(this, TB_INDETERMINATE, nID, bOn); }
BOOL CToolBarCtrl::IsButtonEnabled(int nID) const { return IsBit(this, TB_ISBUTTONENABLED, nID); }
BOOL CToolBarCtrl::IsButtonChecked(int nID) const { return IsBit(this, TB_ISBUTTONCHECKED, nID); }
BOOL CToolBarCtrl::IsButtonPressed(int nID) const { return IsBit(this, TB_ISBUTTONPRESSED, nID); }
BOOL CToolBarCtrl::IsButtonHidden(int nID) const { return IsBit(this, TB_ISBUTTONHIDDEN, nID); }
BOOL CToolBarCtrl::IsButtonIndeterminate(int nID) const { return IsBit(this, TB_ISBUTTONINDETERMINATE, nID); }

BOOL CToolBarCtrl::SetState(int nID, UINT nState)
{
    // Replaces all state bits at once. To change one bit, start from GetState, or use the calls
    // above that set a single one.
    return static_cast<BOOL>(SendMessage(TB_SETSTATE, static_cast<WPARAM>(nID), MAKELPARAM(nState, 0)));
}

int CToolBarCtrl::GetState(int nID) const { return static_cast<int>(Send(this, TB_GETSTATE, static_cast<WPARAM>(nID))); }

DWORD CToolBarCtrl::SetExtendedStyle(DWORD dwExStyle)
{
    return static_cast<DWORD>(SendMessage(TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(dwExStyle)));
}

DWORD CToolBarCtrl::GetExtendedStyle() const { return static_cast<DWORD>(Send(this, TB_GETEXTENDEDSTYLE)); }
void CToolBarCtrl::AutoSize() { SendMessage(TB_AUTOSIZE); }
void CToolBarCtrl::Customize() { SendMessage(TB_CUSTOMIZE); }

void CToolBarCtrl::SaveState(HKEY hKeyRoot, LPCSTR lpszSubKey, LPCSTR lpszValueName)
{
    TBSAVEPARAMS p{hKeyRoot, lpszSubKey, lpszValueName};
    SendMessage(TB_SAVERESTORE, TRUE, reinterpret_cast<LPARAM>(&p));
}

void CToolBarCtrl::RestoreState(HKEY hKeyRoot, LPCSTR lpszSubKey, LPCSTR lpszValueName)
{
    TBSAVEPARAMS p{hKeyRoot, lpszSubKey, lpszValueName};
    SendMessage(TB_SAVERESTORE, FALSE, reinterpret_cast<LPARAM>(&p));
}

CToolTipCtrl* CToolBarCtrl::GetToolTips() const
{
    // There is no tip control until the mouse has first moved over a bar with the tip style.
    return dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(this, TB_GETTOOLTIPS))));
}

// Two places remember the owner: the control for its commands and notifications, CWnd for the
// target of idle updates. Both are set, so that button clicks and button states concern the same
// window. With no owner, commands go to the parent.
void CToolBarCtrl::SetOwner(CWnd* pWnd)
{
    SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(pWnd ? pWnd->GetSafeHwnd() : nullptr));
    CWnd::SetOwner(pWnd);
}

// ---------------------------------------------------------------- customiser

void VlSetToolbarCustomizeHook(std::function<void(VlToolbarCustomizer&)> hook) { CustomizeHook() = std::move(hook); }

// The owner is told that customising begins, and then asked for its buttons one by one. The upper
// bound stops the loop if an owner never answers FALSE. Refresh needs the finished list and
// therefore comes last.
VlToolbarCustomizer::VlToolbarCustomizer(CToolBarCtrl* pToolBar) : m_pToolBar(pToolBar)
{
    Notify(TBN_BEGINADJUST, -1);
    // The owner lists every button it can offer, until it answers FALSE.
    for (int i = 0; i < 10000; ++i) {
        char text[256] = {};
        NMTOOLBAR nm{};
        nm.pszText = text;
        nm.cchText = static_cast<int>(sizeof(text));
        if (!Notify(TBN_GETBUTTONINFO, i, &nm))
            break;
        // The owner writes the button's text into this buffer, so the end is forced before the
        // text is copied.
        text[sizeof(text) - 1] = 0;
        m_offered.push_back(Entry{nm.tbButton, CString(text)});
    }
    Refresh();
}

VlToolbarCustomizer::~VlToolbarCustomizer()
{
    // The owner may have destroyed the bar while customising was under way, in which case there is
    // nobody left to notify from.
    if (IsWindow(m_pToolBar->GetSafeHwnd()))
        Notify(TBN_ENDADJUST, -1);
}

LRESULT VlToolbarCustomizer::Notify(UINT code, int iItem, NMTOOLBAR* nm) const
{
    VlToolbarFace* t = FaceOf(m_pToolBar->GetSafeHwnd());
    return t ? t->NotifyToolbar(code, iItem, nm) : 0;
}

void VlToolbarCustomizer::Changed() { Notify(TBN_TOOLBARCHANGE, -1); }

// Lists what can still be added: a separator first, always, since a bar may have many, and then
// the offered buttons whose command isn't on the bar. It must run after each change to which
// buttons the bar holds, or a button could be added twice.
void VlToolbarCustomizer::Refresh()
{
    m_available.clear();
    TBBUTTON sep{};
    sep.fsStyle = TBSTYLE_SEP;
    sep.iString = -1;
    m_available.push_back(Entry{sep, CString()});
    for (const Entry& e : m_offered) {
        if (e.button.fsStyle & TBSTYLE_SEP)
            continue;
        if (m_pToolBar->CommandToIndex(static_cast<UINT>(e.button.idCommand)) == static_cast<UINT>(-1))
            m_available.push_back(e);
    }
}

// Reads the bar afresh at each call. The texts come from the owner's list by command; a separator,
// or a button the owner didn't offer, has an empty text.
std::vector<VlToolbarCustomizer::Entry> VlToolbarCustomizer::Current() const
{
    std::vector<Entry> out;
    const int n = m_pToolBar->GetButtonCount();
    for (int i = 0; i < n; ++i) {
        TBBUTTON b{};
        m_pToolBar->GetButton(i, &b);
        CString text;
        for (const Entry& e : m_offered)
            if (!(b.fsStyle & TBSTYLE_SEP) && e.button.idCommand == b.idCommand)
                text = e.text;
        out.push_back(Entry{b, text});
    }
    return out;
}

BOOL VlToolbarCustomizer::CanInsertAt(int nIndex) const
{
    NMTOOLBAR nm{};
    // The position may be the one just past the last button. GetButton then leaves the button
    // zeroed, and the owner is still asked.
    m_pToolBar->GetButton(nIndex, &nm.tbButton);
    return Notify(TBN_QUERYINSERT, nIndex, &nm) != 0;
}

BOOL VlToolbarCustomizer::CanDelete(int nIndex) const
{
    NMTOOLBAR nm{};
    if (!m_pToolBar->GetButton(nIndex, &nm.tbButton))
        return FALSE;
    return Notify(TBN_QUERYDELETE, nIndex, &nm) != 0;
}

BOOL VlToolbarCustomizer::Add(int nAvailable, int nIndex)
{
    const int n = m_pToolBar->GetButtonCount();
    // The position may equal the number of buttons, which appends. The owner is asked last, so it
    // never sees a position outside the bar.
    if (nAvailable < 0 || nAvailable >= static_cast<int>(m_available.size()) || nIndex < 0 || nIndex > n ||
        !CanInsertAt(nIndex))
        return FALSE;
    TBBUTTON b = m_available[static_cast<size_t>(nAvailable)].button;
    if (!m_pToolBar->InsertButton(nIndex, &b))
        return FALSE;
    Refresh();
    Changed();
    return TRUE;
}

BOOL VlToolbarCustomizer::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_pToolBar->GetButtonCount() || !CanDelete(nIndex))
        return FALSE;
    m_pToolBar->DeleteButton(nIndex);
    Refresh();
    Changed();
    return TRUE;
}

BOOL VlToolbarCustomizer::MoveUp(int nIndex)
{
    // A move counts as taking the button out and putting it in one place earlier, so the owner
    // must allow both. The first button can't move up, which also keeps nIndex - 1 from going
    // below zero.
    if (nIndex <= 0 || nIndex >= m_pToolBar->GetButtonCount() || !CanDelete(nIndex) || !CanInsertAt(nIndex - 1))
        return FALSE;
    m_pToolBar->MoveButton(static_cast<UINT>(nIndex), static_cast<UINT>(nIndex - 1));
    // Moving doesn't change which commands are on the bar, so the available list needs no refresh.
    Changed();
    return TRUE;
}

BOOL VlToolbarCustomizer::MoveDown(int nIndex)
{
    if (nIndex < 0 || nIndex + 1 >= m_pToolBar->GetButtonCount() || !CanDelete(nIndex) || !CanInsertAt(nIndex + 1))
        return FALSE;
    m_pToolBar->MoveButton(static_cast<UINT>(nIndex), static_cast<UINT>(nIndex + 1));
    Changed();
    return TRUE;
}

// The owner puts its default buttons back in answer to the notification, so the available list is
// worked out only after that.
void VlToolbarCustomizer::Reset()
{
    Notify(TBN_RESET, -1);
    Refresh();
}

// ---------------------------------------------------------------- CToolBar

namespace {

// The state of one button during a command-state update.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        // Recorded even when the button isn't found, so the update knows that a handler has
        // decided about enabling.
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<CToolBar*>(m_pOther);
        const int state = bar->GetState(static_cast<int>(m_nID));
        if (state < 0)
            return;
        const UINT now = bOn ? (state | TBSTATE_ENABLED) : (state & ~TBSTATE_ENABLED);
        // Idle updates come often; writing only real changes avoids a repaint each time.
        if (now != static_cast<UINT>(state))
            bar->SetState(static_cast<int>(m_nID), now);
    }
    void SetCheck(int nCheck) override
    {
        auto* bar = static_cast<CToolBar*>(m_pOther);
        const int state = bar->GetState(static_cast<int>(m_nID));
        if (state < 0)
            return;
        // Checked and indeterminate exclude each other, so both are cleared before one is set. 0
        // means up, 1 checked and 2 indeterminate; other values act like 0. The enabled and hidden
        // bits are kept.
        UINT now = static_cast<UINT>(state) & ~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
        if (nCheck == 1)
            now |= TBSTATE_CHECKED;
        else if (nCheck == 2)
            now |= TBSTATE_INDETERMINATE;
        if (now != static_cast<UINT>(state))
            bar->SetState(static_cast<int>(m_nID), now);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR) override {}
};

} // namespace

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    if (!pParentWnd)
        return FALSE;
    // The bar's own bits share the style word with the window's; they must not reach the
    // control, whose styles use the same low bits.
    constexpr DWORD kBarStyleBits = 0x0040FFFF;
    // For a style of 0x50002034 the bar keeps 0x2034 and the control is created with 0x50000000
    // plus its own style bits.
    m_dwBarStyle = dwStyle & kBarStyleBits;
    dwStyle &= ~kBarStyleBits;
    CRect client;
    pParentWnd->GetClientRect(&client);
    if (!CToolBarCtrl::Create(dwStyle | dwCtrlStyle | TBSTYLE_TOOLTIPS | CCS_NODIVIDER,
                              CRect(0, 0, client.Width(), 28), pParentWnd, nID))
        return FALSE;
    // The height of 28 is only a start. With the default button size this sets it to 22 + 2 * 2 =
    // 26 and keeps the parent's width.
    AutoSize();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(nIDResource), RT_TOOLBAR);
    const auto* data = static_cast<const BYTE*>(res ? LockResource(LoadResource(nullptr, res)) : nullptr);
    const DWORD size = res ? SizeofResource(nullptr, res) : 0;
    if (!data || size < 8)
        return FALSE;
    // Resource words are stored low byte first; the bytes 0x10, 0x00 give 16. Reading byte by byte
    // also avoids any need for alignment.
    auto word = [data](std::size_t i) { return static_cast<WORD>(data[2 * i] | (data[2 * i + 1] << 8)); };
    const WORD version = word(0), width = word(1), height = word(2), count = word(3);
    // Eight header bytes and two for each command: a resource with five entries needs at least 18
    // bytes. The check comes before the loop that reads the commands.
    if (version != 1 || width == 0 || height == 0 || size < 8u + 2u * count)
        return FALSE;
    std::vector<UINT> ids(count);
    for (WORD i = 0; i < count; ++i)
        ids[i] = word(4 + i);
    // The sizes go in before the bitmap, because the picture size is refused once the control has
    // its own list, and the strip is cut by that size. Seven pixels are added for frame and
    // margin: pictures of 16 by 15 get buttons of 23 by 22.
    SetSizes(CSize(width + 7, height + 7), CSize(width, height));
    if (!LoadBitmap(nIDResource))
        return FALSE;
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) { return AddBitmap(0, nIDResource) >= 0; }

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // The old buttons go first, even if the arguments turn out to be unusable, so a FALSE can
    // leave an empty bar.
    while (GetButtonCount() > 0)
        DeleteButton(0);
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nIDCount));
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& b = buttons[static_cast<size_t>(i)];
        b = TBBUTTON{};
        b.iString = -1;
        b.idCommand = static_cast<int>(lpIDArray[i]);
        // Separators use up no picture. The commands A, ID_SEPARATOR, B give A picture 0 and B
        // picture 1, so the bitmap holds pictures for the real buttons only. New buttons start
        // enabled.
        if (lpIDArray[i] == ID_SEPARATOR) {
            b.fsStyle = TBSTYLE_SEP;
        } else {
            b.fsState = TBSTATE_ENABLED;
            b.iBitmap = image++;
        }
    }
    const BOOL ok = nIDCount == 0 || AddButtons(nIDCount, buttons.data());
    AutoSize();
    return ok;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // Picture size before button size, as the control widens a button to fit the picture size
    // known at that moment. AutoSize then fits the bar's height to the result.
    SetBitmapSize(CSize(sizeImage.cx, sizeImage.cy));
    SetButtonSize(CSize(sizeButton.cx, sizeButton.cy));
    AutoSize();
}

int CToolBar::CommandToIndex(UINT nIDFind) const { return static_cast<int>(CToolBarCtrl::CommandToIndex(nIDFind)); }

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON b{};
    if (!GetButton(nIndex, &b))
        return 0;
    return (b.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : static_cast<UINT>(b.idCommand);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    // An index outside the bar and a hidden button both give an all-zero rectangle, so the caller
    // never reads leftover values.
    if (!CToolBarCtrl::GetItemRect(nIndex, lpRect) && lpRect)
        *lpRect = RECT{0, 0, 0, 0};
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON b{};
    if (!GetButton(nIndex, &b))
        return 0;
    // Style in the low word, state in the high word: the form that SetButtonStyle takes back.
    return MAKELONG(b.fsStyle, b.fsState);
}

// Sets style and state together. A value with a zero high word clears every state bit,
// TBSTATE_ENABLED included, so change a value from GetButtonStyle instead of starting from a bare
// style.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTONINFO info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE | TBIF_STATE | TBIF_BYINDEX;
    info.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    info.fsState = static_cast<BYTE>(HIWORD(nStyle));
    CToolBarCtrl::SetButtonInfo(static_cast<UINT>(nIndex), &info);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON b{};
    if (!GetButton(nIndex, &b)) {
        nID = 0, nStyle = 0, iImage = 0;
        return;
    }
    nID = static_cast<UINT>(b.idCommand);
    nStyle = MAKELONG(b.fsStyle, b.fsState);
    iImage = b.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTONINFO info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_COMMAND | TBIF_STYLE | TBIF_STATE | TBIF_IMAGE | TBIF_BYINDEX;
    info.idCommand = static_cast<int>(nID);
    info.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    info.fsState = static_cast<BYTE>(HIWORD(nStyle));
    info.iImage = iImage;
    CToolBarCtrl::SetButtonInfo(static_cast<UINT>(nIndex), &info);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    VlToolbarFace* t = FaceOf(GetSafeHwnd());
    if (!t)
        return CSize(0, 0);
    const QSize ideal = t->IdealSize();
    // Upright, the two measures of the row simply change places, and stretching has no effect. A
    // row of 58 by 26 becomes 26 by 58.
    if (!bHorz)
        return CSize(ideal.height(), ideal.width());
    return CSize(bStretch ? 32767 : ideal.width(), ideal.height());
}

// Gives each button's command to the target, whose handler answers through CToolCmdUI. Separators
// and buttons without a command are skipped.
void CToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget)
        return;
    CToolCmdUI state;
    state.m_pOther = this;
    const int n = GetButtonCount();
    state.m_nIndexMax = static_cast<UINT>(n);
    for (int i = 0; i < n; ++i) {
        TBBUTTON b{};
        // The count was taken before the loop, but a handler may remove buttons; a position that
        // no longer exists is then passed over.
        if (!GetButton(i, &b) || (b.fsStyle & TBSTYLE_SEP) || b.idCommand == 0)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = static_cast<UINT>(b.idCommand);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
        // A handler may also destroy the bar, so the loop ends as soon as its window has gone.
        if (!IsWindow(GetSafeHwnd()))
            return;
    }
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_IDLEUPDATECMDUI) {
        // A hidden bar is left alone and catches up at the first idle update after it is shown
        // again. The owner set by SetOwner comes before the parent, and wParam says whether
        // commands without a handler are disabled.
        if (IsWindowVisible()) {
            CWnd* target = GetOwner();
            if (!target)
                target = GetParent();
            OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
        }
        return 0;
    }
    return CToolBarCtrl::WindowProc(message, wParam, lParam);
}
