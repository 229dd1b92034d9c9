/*
 * Implements the list box: a widget that owns the list's state, a window class that runs messages
 * against that state, and the CListBox wrappers that send them. A message is offered first to the
 * list messages and then to the window messages. Changes that affect layout go through one routine
 * that clamps the scroll positions, sets the scroll bars and asks for a repaint. A selection made
 * by the user notifies the owner, one made by message does not. For a combo box's list, a callback
 * and a window handed over at creation take the place of the parent.
 */
#include "platform/controls/listbox.h"

#include "platform/base/codepage.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/controls/ctl_common.h"
#include "platform/drawing/dc_qt.h"
#include "platform/controls/listbox_qt.h"
#include "platform/windows/wnd_qt.h"
#include "platform/windows/sysmetrics.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

using namespace vl::ctl;

namespace {

// The widget carries the state itself, so the items live exactly as long as the window's widget. A
// reference to st must not be used after a call that may have destroyed the window.
class ListBoxWidget : public QWidget {
public:
    ListBoxWidget(CWnd* wnd, QWidget* parent) : QWidget(parent), m_wnd(wnd)
    {
        setFocusPolicy(Qt::StrongFocus);
        // Qt does not clear the background of an opaque widget, so paintEvent has to cover the
        // border, the corner and the whole client area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    VlListBoxState st;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CWnd* m_wnd;
};

// Gives null for a window without a widget and for a window of another class, which is how the Vl
// functions below tolerate being handed a window that is not a list box.
ListBoxWidget* WidgetOf(CWnd* wnd)
{
    CWndImpl* impl = wnd ? wnd->GetImpl() : nullptr;
    if (!impl || !impl->m_widget)
        return nullptr;
    return dynamic_cast<ListBoxWidget*>(impl->m_widget.data());
}

DWORD StyleOf(CWnd* wnd, const VlListBoxState&) { return wnd->GetStyle(); }

bool OwnerDrawn(DWORD style) { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool Variable(DWORD style) { return (style & LBS_OWNERDRAWVARIABLE) != 0; }
// An owner-drawn list without LBS_HASSTRINGS keeps the caller's lParam as the item's data instead
// of a text. Inserting, finding and reading items branch on this.
bool HasStrings(DWORD style) { return !OwnerDrawn(style) || (style & LBS_HASSTRINGS); }
bool MultiSel(DWORD style) { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

int Count(const VlListBoxState& st) { return static_cast<int>(st.items.size()); }
bool Valid(const VlListBoxState& st, int i) { return i >= 0 && i < Count(st); }

int DefaultHeight(CWnd* wnd) { return vl_max(QFontMetrics(FontOf(wnd)).height(), 1); }

// A height of 0 means not yet known. It is worked out from the font on first use, so WM_SETFONT
// just has to set it back to 0.
int FixedHeight(CWnd* wnd, VlListBoxState& st)
{
    if (st.itemHeight <= 0)
        st.itemHeight = DefaultHeight(wnd);
    return st.itemHeight;
}

// An index outside the list falls back to the shared height even in a variable-height list, so an
// empty list can still be asked for a height.
int HeightOf(CWnd* wnd, VlListBoxState& st, int i)
{
    if (Variable(StyleOf(wnd, st)) && Valid(st, i))
        return vl_max(st.items[static_cast<size_t>(i)].height, 1);
    return FixedHeight(wnd, st);
}

QRect ClientRect(CWnd* wnd)
{
    CRect r;
    wnd->GetClientRect(&r);
    return QRect(0, 0, r.Width(), r.Height());
}

// Items that fit wholly from `from` downwards (at least 1 when there are items).
int VisibleFrom(CWnd* wnd, VlListBoxState& st, int from)
{
    // Counts whole items, so with a client height of 50 and items of 20 the answer is 2. An item
    // taller than the client area still counts as 1, which keeps paging from standing still.
    const int h = ClientRect(wnd).height();
    int used = 0, n = 0;
    for (int i = vl_max(from, 0); i < Count(st); ++i) {
        used += HeightOf(wnd, st, i);
        if (used > h)
            break;
        ++n;
    }
    return vl_max(n, Count(st) > 0 ? 1 : 0);
}

// The largest top index that still fills the client area.
int MaxTop(CWnd* wnd, VlListBoxState& st)
{
    // Adds heights from the last item upwards. With 10 items of 20 and a height of 50, items 9 and
    // 8 use 40 and item 7 would make 60, so the largest top index is 8. When even the last item is
    // too tall, the lower bound in the return keeps it as the top.
    const int h = ClientRect(wnd).height();
    int used = 0;
    for (int i = Count(st) - 1; i >= 0; --i) {
        used += HeightOf(wnd, st, i);
        if (used > h)
            return vl_min(i + 1, Count(st) - 1);
    }
    return 0;
}

// The callback of a combo box's list gets all codes, whatever the style. A plain list sends its
// parent the focus and out-of-memory codes regardless, and the others only with LBS_NOTIFY.
void Notify(CWnd* wnd, VlListBoxState& st, UINT code)
{
    if (st.notify) {
        // The call runs on a local copy, so the callable stays alive even if the callback replaces
        // or destroys the state that holds it.
        auto fn = st.notify;
        fn(code);
        return;
    }
    const bool always = code == LBN_SETFOCUS || code == LBN_KILLFOCUS || code == LBN_ERRSPACE;
    if (always || (wnd->GetStyle() & LBS_NOTIFY))
        NotifyParent(wnd, code);
}

// Brings top, hPos and both scroll bars in line with the items and the client size. Other code may
// set top or hPos out of range and leave the clamping to this call.
void UpdateScroll(CWnd* wnd, VlListBoxState& st)
{
    // Setting a scroll bar can resize the client area, and WM_SIZE calls this function again. The
    // flag stops that inner call, and the second pass below picks up the new size instead.
    if (st.inLayout)
        return;
    st.inLayout = true;
    const DWORD style = StyleOf(wnd, st);
    // The first pass may show or hide a bar, which changes the width or height that the other bar
    // was computed from. The second pass repeats the sums with the client area as it then stands.
    for (int pass = 0; pass < 2; ++pass) {
        st.top = vl_max(0, vl_min(st.top, MaxTop(wnd, st)));
        if (st.wantV) {
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, vl_max(Count(st) - 1, 0),
                          static_cast<UINT>(VisibleFrom(wnd, st, st.top)), st.top, 0};
            if (style & LBS_DISABLENOSCROLL)
                si.fMask |= SIF_DISABLENOSCROLL;
            // VisibleFrom gives 0 for an empty list, so the page is set to 1 to match the range of
            // 0 to 0.
            if (Count(st) == 0)
                si.nPage = 1;
            wnd->SetScrollInfo(SB_VERT, &si, TRUE);
        }
        const int width = ClientRect(wnd).width();
        if (st.hExtent <= width)
            st.hPos = 0;
        // With an extent of 300 and a width of 200, hPos is held between 0 and 100.
        st.hPos = vl_max(0, vl_min(st.hPos, st.hExtent - width));
        if (st.wantH) {
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, vl_max(st.hExtent - 1, 0),
                          static_cast<UINT>(vl_max(width, 1)), st.hPos, 0};
            if (style & LBS_DISABLENOSCROLL)
                si.fMask |= SIF_DISABLENOSCROLL;
            wnd->SetScrollInfo(SB_HORZ, &si, TRUE);
        }
    }
    st.inLayout = false;
    if (CWndImpl* impl = wnd->GetImpl(); impl && impl->m_widget)
        impl->m_widget->update();
}

// Changes top by as little as needed and does not repaint, so callers follow it with UpdateScroll.
// An item above the view becomes the top one; an item already wholly in view changes nothing.
void EnsureVisible(CWnd* wnd, VlListBoxState& st, int i)
{
    if (!Valid(st, i))
        return;
    if (i < st.top)
        st.top = i;
    else if (i >= st.top + VisibleFrom(wnd, st, st.top)) {
        // Scroll until the item is the last one that fits.
        int top = i;
        int used = HeightOf(wnd, st, i);
        const int h = ClientRect(wnd).height();
        // Takes in items above as long as they fit. With items of 20, a height of 50 and item 5
        // wanted, item 4 brings the sum to 40 and item 3 would make 60, so top becomes 4 and item
        // 5 is the last whole one.
        while (top > 0 && used + HeightOf(wnd, st, top - 1) <= h)
            used += HeightOf(wnd, st, --top);
        st.top = top;
    }
}

// Asks the object of the window (or of the combo box speaking through the list) first,
// then the owner.
void SendOwnerMessage(CWnd* wnd, VlListBoxState& st, UINT message, UINT ctlId, LPARAM lParam)
{
    CWnd* self = st.itemHwnd ? CWnd::FromHandle(st.itemHwnd) : wnd;
    LRESULT r = 0;
    // A TRUE answer means the object has drawn or measured the item itself, and the owner is then
    // not asked.
    if (self && self->OnChildNotify(message, ctlId, lParam, &r))
        return;
    CWnd* owner = st.drawOwner ? st.drawOwner : wnd->GetParent();
    if (owner)
        owner->SendMessage(message, ctlId, lParam);
}

UINT CtlIdOf(CWnd* wnd, const VlListBoxState& st)
{
    return st.itemHwnd ? st.ctlId : static_cast<UINT>(wnd->GetDlgCtrlID());
}

// Asks for an item's height. The structure starts out with the font's height, so that value stands
// if nobody changes it. A variable-height list stores the answer in the item, while other lists
// store it as the shared height.
void MeasureItem(CWnd* wnd, VlListBoxState& st, int index)
{
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = st.itemHwnd ? st.ctlType : ODT_LISTBOX;
    mis.CtlID = CtlIdOf(wnd, st);
    mis.itemID = static_cast<UINT>(index);
    mis.itemWidth = static_cast<UINT>(ClientRect(wnd).width());
    mis.itemHeight = static_cast<UINT>(DefaultHeight(wnd));
    mis.itemData = Valid(st, index) ? st.items[static_cast<size_t>(index)].data : 0;
    SendOwnerMessage(wnd, st, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    const int h = vl_max(static_cast<int>(mis.itemHeight), 1);
    if (Valid(st, index) && Variable(StyleOf(wnd, st)))
        st.items[static_cast<size_t>(index)].height = h;
    else {
        st.itemHeight = h;
        // Marks the shared height as chosen by the owner, so that a later WM_SETFONT does not
        // replace it with the font's height.
        st.heightFromOwner = true;
    }
}

// Returns the index the item ended up at, LB_ERR for an index past the end or LB_ERRSPACE when
// memory runs out. A negative index appends, and so does an index equal to the count. With sorted
// set, the index passed in is ignored for lists that hold strings.
int InsertAt(CWnd* wnd, VlListBoxState& st, int index, LPARAM lParam, bool sorted)
{
    const DWORD style = StyleOf(wnd, st);
    VlListItem item;
    if (HasStrings(style)) {
        const char* text = reinterpret_cast<const char*>(lParam);
        item.text = text ? text : "";
    } else {
        item.data = static_cast<ULONG_PTR>(lParam);
    }
    if (sorted && HasStrings(style)) {
        // The items of a sorted list are in order: the new one goes after the last that is
        // not greater, found by halving (a list of a thousand fields, filled one by one,
        // compared each with every item before it).
        const auto after = std::upper_bound(
            st.items.begin(), st.items.end(), item.text,
            [](const std::string& text, const VlListItem& other) { return CompareSortKey(other.text, text) > 0; });
        index = static_cast<int>(after - st.items.begin());
    } else if (index < 0) {
        index = Count(st);
    } else if (index > Count(st)) {
        return LB_ERR;
    }
    try {
        st.items.insert(st.items.begin() + index, std::move(item));
    } catch (const std::bad_alloc&) {
        Notify(wnd, st, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    // Keeps selection, caret and anchor on the items they were on: with item 3 selected, inserting
    // at 3 makes the selection 4. The value -1 for none stays as it is, because index is at least
    // 0 here.
    auto shift = [index](int& v) {
        if (v >= index)
            ++v;
    };
    shift(st.sel);
    shift(st.caret);
    shift(st.anchor);
    // The height has to be known before UpdateScroll adds up the heights of the items.
    if (Variable(style))
        MeasureItem(wnd, st, index);
    if (st.redraw)
        UpdateScroll(wnd, st);
    return index;
}

// Returns the number of items left. A selection or anchor on the deleted item is dropped to -1,
// and one behind it moves up by one.
int DeleteAt(CWnd* wnd, VlListBoxState& st, int index)
{
    if (!Valid(st, index))
        return LB_ERR;
    st.items.erase(st.items.begin() + index);
    auto shift = [index](int& v) {
        if (v == index)
            v = -1;
        else if (v > index)
            --v;
    };
    shift(st.sel);
    shift(st.anchor);
    // Unlike the selection, the caret stays at its place and so lands on the following item.
    // Deleting the last of five items with the caret on it leaves four, so the caret goes from 4
    // to 3; deleting the only item takes it to -1.
    if (st.caret > index || st.caret >= Count(st))
        --st.caret;
    if (st.redraw)
        UpdateScroll(wnd, st);
    return Count(st);
}

// Looks from the item after start to the end, goes on from the top and tries start itself last.
// With 5 items and start 3 the order is 4, 0, 1, 2, 3. A start of -1, or one out of range, begins
// at item 0. Lists without strings compare lParam with the item's data instead of reading it as
// text.
int Find(CWnd* wnd, VlListBoxState& st, int start, LPARAM lParam, bool exact)
{
    const int n = Count(st);
    if (n == 0)
        return LB_ERR;
    const bool strings = HasStrings(StyleOf(wnd, st));
    const char* raw = reinterpret_cast<const char*>(lParam);
    const std::string text = strings && raw ? raw : "";
    if (start < -1 || start >= n)
        start = -1;
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        const VlListItem& it = st.items[static_cast<size_t>(i)];
        if (!strings) {
            if (it.data == static_cast<ULONG_PTR>(lParam))
                return i;
        } else if (exact ? EqualsNoCase(it.text, text) : StartsWithNoCase(it.text, text)) {
            return i;
        }
    }
    return LB_ERR;
}

// Ends outside the list are clipped, and a range with last before first touches nothing. The
// result tells whether a flag really changed.
bool SetSelRange(VlListBoxState& st, int first, int last, bool select)
{
    bool changed = false;
    for (int i = vl_max(first, 0); i <= last && i < Count(st); ++i) {
        bool& s = st.items[static_cast<size_t>(i)].selected;
        changed |= s != select;
        s = select;
    }
    return changed;
}

// Gives the nearest item even for a point that hits none, and reports the miss through outside.
// With three items of 20 from the top in a client height of 100, y 70 gives item 2 with outside
// set. An empty list gives 0 with outside set.
int IndexAt(CWnd* wnd, VlListBoxState& st, int y, bool* outside)
{
    const QRect client = ClientRect(wnd);
    *outside = y < 0 || y >= client.height();
    if (Count(st) == 0) {
        *outside = true;
        return 0;
    }
    if (y < 0)
        return st.top;
    int at = 0;
    for (int i = st.top; i < Count(st); ++i) {
        const int h = HeightOf(wnd, st, i);
        if (y < at + h)
            return i;
        at += h;
    }
    *outside = true;
    return Count(st) - 1;
}

// Positions are relative to the top of the client area, so an item scrolled off above has a
// negative y: with top 3 and items of 20, item 1 starts at -40.
QRect ItemRect(CWnd* wnd, VlListBoxState& st, int index)
{
    int y = 0;
    if (index >= st.top)
        for (int i = st.top; i < index; ++i)
            y += HeightOf(wnd, st, i);
    else
        for (int i = index; i < st.top; ++i)
            y -= HeightOf(wnd, st, i);
    return QRect(0, y, ClientRect(wnd).width(), HeightOf(wnd, st, index));
}

void Repaint(CWnd* wnd)
{
    if (CWndImpl* impl = wnd->GetImpl(); impl && impl->m_widget)
        impl->m_widget->update();
}

// Selection by the user: a click or a key on item i with the modifiers held.
void UserSelect(CWnd* wnd, VlListBoxState& st, int i, bool shift, bool ctrl, bool toggle)
{
    // The toggle flag tells a click or the space bar from a mere move of the caret. An arrow key
    // with Ctrl passes it as false and so moves the caret without changing what is selected.
    if (!Valid(st, i))
        return;
    const DWORD style = StyleOf(wnd, st);
    bool changed = false;
    if (style & LBS_NOSEL) {
        st.caret = i;
    } else if (style & LBS_EXTENDEDSEL) {
        // The flags are saved first because the steps below clear and set them again. Comparing
        // afterwards means that a click on the one item already selected sends no LBN_SELCHANGE.
        std::vector<bool> before;
        for (const VlListItem& it : st.items)
            before.push_back(it.selected);
        if (shift) {
            if (!Valid(st, st.anchor))
                st.anchor = i;
            if (!ctrl)
                SetSelRange(st, 0, Count(st) - 1, false);
            // The anchor stays put, so a further Shift click measures from the same item: with the
            // anchor at 4, clicks on 7 and then 2 select 4 to 7 and then 2 to 4. With Ctrl held as
            // well, the range is added to the earlier selection.
            SetSelRange(st, vl_min(st.anchor, i), vl_max(st.anchor, i), true);
        } else if (ctrl) {
            if (toggle)
                st.items[static_cast<size_t>(i)].selected = !st.items[static_cast<size_t>(i)].selected;
            st.anchor = i;
        } else {
            SetSelRange(st, 0, Count(st) - 1, false);
            st.items[static_cast<size_t>(i)].selected = true;
            st.anchor = i;
        }
        st.caret = i;
        for (size_t k = 0; k < st.items.size(); ++k)
            changed |= before[k] != st.items[k].selected;
    } else if (style & LBS_MULTIPLESEL) {
        st.caret = i;
        if (toggle) {
            st.items[static_cast<size_t>(i)].selected = !st.items[static_cast<size_t>(i)].selected;
            changed = true;
        }
    } else {
        changed = st.sel != i;
        st.sel = i;
        st.caret = i;
    }
    EnsureVisible(wnd, st, i);
    UpdateScroll(wnd, st);
    // The notification comes last, after state and scroll bars are settled, because the owner may
    // query, refill or destroy the list while handling it.
    if (changed)
        Notify(wnd, st, LBN_SELCHANGE);
}

// Moves the position without checking its range; SB_BOTTOM, for one, sets top to the count.
// UpdateScroll at the end brings it back to the largest valid value. Horizontal steps are pixels
// and vertical ones are items.
void Scroll(CWnd* wnd, VlListBoxState& st, bool horizontal, UINT code)
{
    if (horizontal) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        wnd->GetScrollInfo(SB_HORZ, &si);
        const int page = vl_max(ClientRect(wnd).width(), 1);
        switch (code) {
        case SB_LINELEFT: st.hPos -= 8; break;
        case SB_LINERIGHT: st.hPos += 8; break;
        case SB_PAGELEFT: st.hPos -= page; break;
        case SB_PAGERIGHT: st.hPos += page; break;
        case SB_LEFT: st.hPos = 0; break;
        case SB_RIGHT: st.hPos = st.hExtent; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: st.hPos = si.nTrackPos; break;
        default: return;
        }
    } else {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        wnd->GetScrollInfo(SB_VERT, &si);
        const int page = vl_max(VisibleFrom(wnd, st, st.top), 1);
        switch (code) {
        case SB_LINEUP: --st.top; break;
        case SB_LINEDOWN: ++st.top; break;
        case SB_PAGEUP: st.top -= page; break;
        case SB_PAGEDOWN: st.top += page; break;
        case SB_TOP: st.top = 0; break;
        case SB_BOTTOM: st.top = Count(st); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: st.top = si.nTrackPos; break;
        default: return;
        }
    }
    UpdateScroll(wnd, st);
}

void KeyDown(CWnd* wnd, VlListBoxState& st, UINT vk)
{
    const DWORD style = StyleOf(wnd, st);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int n = Count(st);
    if (n == 0)
        return;
    // Lists with multiple selection move from the caret, since sel is not what marks their items.
    // Single-selection lists move from the selected item.
    const int from = MultiSel(style) ? st.caret : st.sel;
    int to;
    // One item less than fits, so that a page step keeps an item of the old view in sight: with 5
    // visible items, Page Down from 5 goes to 9.
    const int page = vl_max(VisibleFrom(wnd, st, st.top) - 1, 1);
    switch (vk) {
    // With nothing selected yet, from is -1 and the first arrow key, up or down, goes to item 0.
    case VK_UP: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from < 0 ? 0 : from + 1; break;
    case VK_PRIOR: to = from - page; break;
    case VK_NEXT: to = from < 0 ? page : from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = n - 1; break;
    case VK_SPACE:
        if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            UserSelect(wnd, st, vl_max(st.caret, 0), false, true, true);
        return;
    default: return;
    }
    to = vl_max(0, vl_min(to, n - 1));
    // In this style the arrow keys move just the caret and send no notification. The space bar is
    // what changes an item.
    if (style & LBS_MULTIPLESEL) {
        st.caret = to;
        EnsureVisible(wnd, st, to);
        UpdateScroll(wnd, st);
    } else {
        UserSelect(wnd, st, to, shift && (style & LBS_EXTENDEDSEL), ctrl && (style & LBS_EXTENDEDSEL), false);
    }
}

int SelCount(const VlListBoxState& st)
{
    return static_cast<int>(std::count_if(st.items.begin(), st.items.end(), [](const VlListItem& it) {
        return it.selected;
    }));
}

// Runs the LB_ messages. The default case clears handled, which tells the window class to go on to
// its own messages; a result of 0 alone would not say so.
LRESULT ListMessage(CWnd* wnd, VlListBoxState& st, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    const DWORD style = StyleOf(wnd, st);
    const bool multi = MultiSel(style);
    // Going through INT_PTR keeps the sign, so a wParam made from -1 arrives as -1 and not as a
    // large index.
    const int idx = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LB_ADDSTRING: return InsertAt(wnd, st, -1, lParam, (style & LBS_SORT) != 0);
    case LB_INSERTSTRING: return InsertAt(wnd, st, idx, lParam, false);
    case LB_DELETESTRING: return DeleteAt(wnd, st, idx);
    case LB_RESETCONTENT:
        st.items.clear();
        st.sel = st.caret = st.anchor = -1;
        st.top = 0;
        UpdateScroll(wnd, st);
        return 0;
    case LB_GETCOUNT: return Count(st);
    case LB_GETTEXT: {
        if (!Valid(st, idx))
            return LB_ERR;
        const VlListItem& it = st.items[static_cast<size_t>(idx)];
        // Without strings the item's data value is copied into the buffer and its size is
        // returned, so the buffer must have room for a ULONG_PTR. With strings the returned length
        // leaves out the terminator that is copied. A null buffer gives just the length.
        if (!HasStrings(style)) {
            if (lParam)
                std::memcpy(reinterpret_cast<void*>(lParam), &it.data, sizeof(it.data));
            return static_cast<LRESULT>(sizeof(it.data));
        }
        if (lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), it.text.c_str(), it.text.size() + 1);
        return static_cast<LRESULT>(it.text.size());
    }
    case LB_GETTEXTLEN:
        if (!Valid(st, idx))
            return LB_ERR;
        return HasStrings(style) ? static_cast<LRESULT>(st.items[static_cast<size_t>(idx)].text.size())
                                 : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_GETITEMDATA:
        return Valid(st, idx) ? static_cast<LRESULT>(st.items[static_cast<size_t>(idx)].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(st, idx))
            return LB_ERR;
        st.items[static_cast<size_t>(idx)].data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_SETCURSEL:
        if (multi)
            return LB_ERR;
        // An index of -1 is the usual way to clear the selection. It takes this path and so
        // returns LB_ERR although the selection was cleared; the caret is left where it was.
        if (!Valid(st, idx)) {
            st.sel = -1;
            Repaint(wnd);
            return LB_ERR;
        }
        st.sel = st.caret = idx;
        EnsureVisible(wnd, st, idx);
        UpdateScroll(wnd, st);
        return idx;
    case LB_GETCURSEL: return multi ? st.caret : st.sel;
    case LB_SETSEL: {
        if (!multi)
            return LB_ERR;
        // Here the index comes in lParam and the flag in wParam, the reverse of most list
        // messages. An index of -1 applies the flag to the whole list and leaves caret and anchor
        // alone.
        const int i = static_cast<int>(lParam);
        if (i == -1) {
            SetSelRange(st, 0, Count(st) - 1, wParam != 0);
        } else {
            if (!Valid(st, i))
                return LB_ERR;
            st.items[static_cast<size_t>(i)].selected = wParam != 0;
            st.caret = i;
            if (wParam)
                st.anchor = i;
        }
        Repaint(wnd);
        return LB_OKAY;
    }
    case LB_GETSEL:
        if (!Valid(st, idx))
            return LB_ERR;
        return multi ? (st.items[static_cast<size_t>(idx)].selected ? 1 : 0) : (st.sel == idx ? 1 : 0);
    case LB_GETSELCOUNT: return multi ? SelCount(st) : LB_ERR;
    case LB_GETSELITEMS: {
        if (!multi)
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        // In this message wParam is the capacity of the caller's array and not an index, so
        // collecting stops once that many items were found.
        for (int i = 0; i < Count(st) && n < idx; ++i)
            if (st.items[static_cast<size_t>(i)].selected) {
                if (out)
                    out[n] = i;
                ++n;
            }
        return n;
    }
    case LB_SELITEMRANGE:
        if (!multi)
            return LB_ERR;
        SetSelRange(st, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)), wParam != 0);
        Repaint(wnd);
        return LB_OKAY;
    case LB_SELITEMRANGEEX: {
        if (!multi)
            return LB_ERR;
        const int first = idx, last = static_cast<int>(lParam);
        // The order of the ends selects the action: 2 and 5 select items 2 to 5, while 5 and 2
        // deselect the same items.
        if (first <= last)
            SetSelRange(st, first, last, true);
        else
            SetSelRange(st, last, first, false);
        Repaint(wnd);
        return LB_OKAY;
    }
    case LB_SETANCHORINDEX:
        if (!Valid(st, idx))
            return LB_ERR;
        st.anchor = idx;
        return LB_OKAY;
    case LB_GETANCHORINDEX: return st.anchor;
    case LB_SETCARETINDEX:
        if (!Valid(st, idx))
            return LB_ERR;
        st.caret = idx;
        if (!LOWORD(static_cast<DWORD>(lParam)))
            EnsureVisible(wnd, st, idx);
        UpdateScroll(wnd, st);
        return LB_OKAY;
    case LB_GETCARETINDEX: return multi ? st.caret : st.sel;
    case LB_GETTOPINDEX: return st.top;
    case LB_SETTOPINDEX:
        // An empty list accepts the index without an error. In a filled one a valid index may
        // still be too large to fill the view, and UpdateScroll then lowers it.
        if (Count(st) > 0 && !Valid(st, idx))
            return LB_ERR;
        st.top = idx;
        UpdateScroll(wnd, st);
        return LB_OKAY;
    case LB_FINDSTRING: return Find(wnd, st, idx, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(wnd, st, idx, lParam, true);
    case LB_SELECTSTRING: {
        const int found = Find(wnd, st, idx, lParam, false);
        if (found < 0)
            return LB_ERR;
        if (multi) {
            st.items[static_cast<size_t>(found)].selected = true;
            st.caret = found;
        } else {
            st.sel = st.caret = found;
        }
        EnsureVisible(wnd, st, found);
        UpdateScroll(wnd, st);
        return found;
    }
    case LB_SETTABSTOPS: {
        const auto* stops = reinterpret_cast<const int*>(lParam);
        if (idx < 0 || (idx > 0 && !stops))
            return FALSE;
        // The stops are copied, so the caller's array need not outlive the call. A count of 0
        // empties the list of stops and brings back the default spacing.
        st.tabStops.assign(stops, stops + idx);
        Repaint(wnd);
        return TRUE;
    }
    case LB_GETHORIZONTALEXTENT: return st.hExtent;
    case LB_SETHORIZONTALEXTENT:
        st.hExtent = vl_max(idx, 0);
        UpdateScroll(wnd, st);
        return 0;
    case LB_SETCOLUMNWIDTH: return 0;
    case LB_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        // Index 0 is accepted for an empty list and gives the place where a first item would go.
        if (!r || (!Valid(st, idx) && !(idx == 0 && Count(st) == 0)))
            return LB_ERR;
        // A RECT's right and bottom lie just outside the rectangle, while QRect::right() is the
        // last column inside it. The ends are therefore computed from left plus width and top plus
        // height.
        const QRect q = ItemRect(wnd, st, idx);
        *r = RECT{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()};
        return 1;
    }
    case LB_SETITEMHEIGHT: {
        const int h = static_cast<int>(LOWORD(static_cast<DWORD>(lParam)));
        if (h < 1 || h > 32767)
            return LB_ERR;
        // In a variable-height list the height belongs to the item at the index. Otherwise it is
        // shared, the index is ignored and the height is kept through font changes.
        if (Variable(style)) {
            if (!Valid(st, idx))
                return LB_ERR;
            st.items[static_cast<size_t>(idx)].height = h;
        } else {
            st.itemHeight = h;
            st.heightFromOwner = true;
        }
        UpdateScroll(wnd, st);
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        if (Variable(style) && !Valid(st, idx))
            return LB_ERR;
        return HeightOf(wnd, st, idx);
    case LB_ITEMFROMPOINT: {
        bool outside = false;
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        const int i = IndexAt(wnd, st, y, &outside);
        if (x < 0 || x >= ClientRect(wnd).width())
            outside = true;
        // The index goes into the low word and the outside flag into the high word, so the index
        // is cut to 16 bits. CListBox::ItemFromPoint takes the two apart again.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(i), outside ? 1 : 0));
    }
    case LB_INITSTORAGE:
        if (idx > 0)
            st.items.reserve(st.items.size() + static_cast<size_t>(idx));
        return static_cast<LRESULT>(st.items.capacity());
    case LB_SETCOUNT:
    case LB_DIR:
    case LB_ADDFILE: return LB_ERR;
    case LB_GETLOCALE:
    case LB_SETLOCALE: return 0;
    default: handled = false; return 0;
    }
}

// An item's text from outside the program may run to megabytes; no list line shows more
// than a few thousand characters, so only that much is laid out at each paint.
constexpr std::size_t kMaxPaintedItemChars = 4096;

// Draws the text in pieces between tabs, starting 2 pixels inside the rectangle. Without useTabs a
// tab is as wide as one space.
void PaintTabbed(QPainter& p, const QFont& font, const QRect& r, const std::string& whole, bool useTabs,
                 const std::vector<int>& stops)
{
    const std::string_view text = std::string_view(whole).substr(0, kMaxPaintedItemChars);
    const QFontMetrics fm(font);
    const int base = AverageCharWidth(font);
    // Stops are in dialog units, four of which make one average character width. With a width of 8
    // the default stops lie at 64, 128 and so on. A single given stop is repeated in the same way,
    // while several are used as they stand, and -1 means there are no more.
    auto stopPx = [&](size_t k) -> int {
        if (stops.empty())
            return static_cast<int>(k + 1) * 32 * base / 4;
        if (stops.size() == 1)
            return static_cast<int>(k + 1) * stops[0] * base / 4;
        if (k < stops.size())
            return stops[k] * base / 4;
        return -1;
    };
    int x = r.left() + 2;
    size_t from = 0, stop = 0;
    const int baseline = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    while (true) {
        const size_t tab = text.find('\t', from);
        const QString part =
            ToQString(std::string(text.substr(from, tab == std::string::npos ? std::string::npos : tab - from)));
        p.drawText(x, baseline, part);
        x += fm.horizontalAdvance(part);
        if (tab == std::string::npos)
            break;
        from = tab + 1;
        if (!useTabs) {
            x += fm.horizontalAdvance(QLatin1Char(' '));
            continue;
        }
        // The next stop to the right of the text drawn so far.
        int next;
        // The stop index carries over from tab to tab, as x does not go back. With default stops
        // of 64 pixels and r.left() 0, text ending at 70 passes the stop at 66 and goes on at 130.
        // Past the last given stop a tab becomes one space.
        while ((next = stopPx(stop)) >= 0 && r.left() + 2 + next <= x)
            ++stop;
        x = next >= 0 ? r.left() + 2 + next : x + fm.horizontalAdvance(QLatin1Char(' '));
    }
}

void ListBoxWidget::paintEvent(QPaintEvent*)
{
    CWnd* wnd = m_wnd;
    CWndImpl* impl = wnd->GetImpl();
    if (!impl)
        return;
    QPainter p(this);
    const QPoint o = impl->ClientOrigin();
    if (o.x() > 0) {
        p.setPen(SysQColor(COLOR_BTNSHADOW));
        // Draws the border as nested rectangles of one pixel. QPainter::drawRect covers one pixel
        // more than the rectangle's width and height, hence the extra -1 on the right and bottom.
        for (int i = 0; i < o.x(); ++i)
            p.drawRect(rect().adjusted(i, i, -1 - i, -1 - i));
    }
    const QRect client = impl->ClientRectInWidget();
    // Corner between two scroll bars.
    p.fillRect(QRect(client.right() + 1, client.bottom() + 1, width(), height()).intersected(
                   rect().adjusted(o.x(), o.y(), -o.x(), -o.y())),
               SysQColor(COLOR_BTNFACE));
    p.setClipRect(client);
    // From here on coordinates start at the client area's corner, the same ones that ItemRect and
    // IndexAt use.
    p.translate(client.topLeft());
    const QRect area(QPoint(0, 0), client.size());

    QColor back = SysQColor(COLOR_WINDOW);
    QColor textColour = SysQColor(COLOR_WINDOWTEXT);
    // Lets the parent choose the background: the message gets a DC on this painter, and the colour
    // of the brush it returns fills the list. A list inside a combo box does not ask. Without a
    // usable brush the system window colour stays.
    if (CWnd* parent = wnd->GetParent(); parent && !st.itemHwnd) {
        CDC dc;
        VlAttachPainter(dc, &p, this, 96);
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc.SetBkColor(GetSysColor(COLOR_WINDOW));
        const auto brush = reinterpret_cast<HBRUSH>(parent->SendMessage(
            WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(wnd->GetSafeHwnd())));
        if (brush)
            if (auto* b = vl::gdi::AsBrush(brush))
                back = vl::gdi::ToQColor(b->log.lbColor);
        textColour = vl::gdi::ToQColor(dc.GetTextColor());
        VlDetachPainter(dc);
    }
    p.fillRect(area, back);
    int y = 0;
    // Stops at the first item that starts below the area, so an item cut off by the bottom edge is
    // still painted.
    for (int i = st.top; i < Count(st) && y < area.height(); ++i) {
        const int h = HeightOf(wnd, st, i);
        VlListBoxPaintItem(wnd, p, QRect(0, y, area.width(), h), i, 0);
        y += h;
    }
    (void)textColour;
}

class ListBoxClass : public VlWindowClass {
public:
    QWidget* CreateWidget(CWnd* pWnd, const CREATESTRUCT& cs, QWidget* parent) override
    {
        auto* w = new ListBoxWidget(pWnd, parent);
        w->st.wantV = (static_cast<DWORD>(cs.style) & WS_VSCROLL) != 0;
        w->st.wantH = (static_cast<DWORD>(cs.style) & WS_HSCROLL) != 0;
        // A combo box passes a VlListBoxState as creation parameter, and its routing fields are
        // copied, so it need not outlive the call. The pointer is cast without a check, so
        // LBS_COMBOBOX with creation parameters of another type must not be used. Taking no focus
        // leaves the keyboard with the combo box when the list is clicked.
        if ((static_cast<DWORD>(cs.style) & LBS_COMBOBOX) && cs.lpCreateParams) {
            const auto* combo = static_cast<const VlListBoxState*>(cs.lpCreateParams);
            w->st.notify = combo->notify;
            w->st.drawOwner = combo->drawOwner;
            w->st.ctlType = combo->ctlType;
            w->st.ctlId = combo->ctlId;
            w->st.itemHwnd = combo->itemHwnd;
            w->setFocusPolicy(Qt::NoFocus);
        }
        return w;
    }

    // Returning false passes the message on to the window layer. Some cases do their own part and
    // still return false, so that the layer's handling runs as well.
    bool DefWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        ListBoxWidget* w = WidgetOf(wnd);
        if (!w)
            return false;
        VlListBoxState& st = w->st;
        bool handled = false;
        result = ListMessage(wnd, st, message, wParam, lParam, handled);
        if (handled)
            return true;
        result = 0;
        const DWORD style = StyleOf(wnd, st);
        switch (message) {
        case WM_CREATE:
            // A fixed-height owner-drawn list is measured once, here, before it has items.
            // Variable heights are asked for as the items are inserted.
            if (OwnerDrawn(style) && !Variable(style))
                MeasureItem(wnd, st, 0);
            UpdateScroll(wnd, st);
            return true;
        case WM_SIZE: UpdateScroll(wnd, st); return true;
        case WM_SETFONT:
            // The new font is stored before UpdateScroll runs, because the height reset here is
            // measured again from that font during the call.
            if (!st.heightFromOwner)
                st.itemHeight = 0;
            if (CWndImpl* impl = wnd->GetImpl())
                impl->m_font = reinterpret_cast<CFont*>(wParam);
            UpdateScroll(wnd, st);
            return true;
        case WM_SETREDRAW:
            // While redraw is off, insertions and deletions skip UpdateScroll, which spares a long
            // fill one layout per item. Turning it on again makes up for them with a single call.
            st.redraw = wParam != 0;
            if (st.redraw)
                UpdateScroll(wnd, st);
            return false; // the window layer switches the painting
        case WM_VSCROLL:
        case WM_HSCROLL:
            // An lParam of 0 means the message comes from the list's own bar; a scroll bar control
            // would put its window there.
            if (lParam == 0) {
                Scroll(wnd, st, message == WM_HSCROLL, LOWORD(static_cast<DWORD>(wParam)));
                return true;
            }
            return false;
        case WM_MOUSEWHEEL: {
            // One notch of the wheel away from the user is 120 and gives -3, so top goes up by
            // three items. UpdateScroll takes care of the ends.
            const int lines = -GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA;
            st.top += lines;
            UpdateScroll(wnd, st);
            result = TRUE;
            return true;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (!st.notify && !w->hasFocus())
                wnd->SetFocus();
            // SetFocus runs the focus handlers of both windows, and one of them may destroy this
            // list. The state lives in the widget, so it must not be used after that.
            if (!IsWindow(wnd->GetSafeHwnd()))
                return true;
            bool outside = false;
            const int i = IndexAt(wnd, st, GET_Y_LPARAM(lParam), &outside);
            if (outside)
                return true;
            const UINT keys = static_cast<UINT>(wParam);
            UserSelect(wnd, st, i, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, true);
            // UserSelect reports a selection only if it changed, but a combo box has to hear of a
            // click on the selected item too. The second press of a double click is left out.
            if (st.notify && IsWindow(wnd->GetSafeHwnd()) && message == WM_LBUTTONDOWN) {
                auto fn = st.notify;
                fn(VL_LBN_ITEMCLICKED);
            }
            if (message == WM_LBUTTONDBLCLK && IsWindow(wnd->GetSafeHwnd()))
                Notify(wnd, st, LBN_DBLCLK);
            return true;
        }
        case WM_KEYDOWN:
            KeyDown(wnd, st, static_cast<UINT>(wParam));
            return false; // F1 and the like stay with the window layer
        case WM_CHAR: {
            const char c = static_cast<char>(wParam);
            if (static_cast<unsigned char>(c) < 0x20 || !HasStrings(style))
                return true;
            // The search starts after the current item, so typing the same letter again steps
            // through the matches. With Oslo, Paris, Prague and Paris selected, P goes to Prague
            // and a second P wraps round to Paris.
            const int from = MultiSel(style) ? st.caret : st.sel;
            const std::string prefix(1, c);
            const int found = Find(wnd, st, from, reinterpret_cast<LPARAM>(prefix.c_str()), false);
            if (found >= 0)
                UserSelect(wnd, st, found, false, false, false);
            return true;
        }
        // Tells the dialog to leave arrow keys and characters to the list instead of using them to
        // move between controls.
        case WM_GETDLGCODE: result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            st.hasFocus = message == WM_SETFOCUS;
            Repaint(wnd);
            Notify(wnd, st, st.hasFocus ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return true;
        case WM_ENABLE: Repaint(wnd); return true;
        default: return false;
        }
    }
};

ListBoxClass g_listBoxClass;

} // namespace

void VlRegisterListBoxClass() { VlRegisterWindowClass(WC_LISTBOX, &g_listBoxClass); }

namespace {
// Runs during start-up, so that a list box can be created by class name without a CListBox object.
// The constructor of CListBox registers as well, which covers objects built before this line has
// run.
const bool g_registered = (VlRegisterListBoxClass(), true);
}

// The pointer leads into the widget and is valid for as long as that exists. Code that changes
// items or heights through it must call VlListBoxRefresh afterwards to bring scroll bars and
// display up to date.
VlListBoxState* VlListBoxStateOf(CWnd* wnd)
{
    ListBoxWidget* w = WidgetOf(wnd);
    return w ? &w->st : nullptr;
}

void VlListBoxRefresh(CWnd* wnd)
{
    if (ListBoxWidget* w = WidgetOf(wnd))
        UpdateScroll(wnd, w->st);
}

int VlListBoxItemHeight(CWnd* wnd, int index)
{
    ListBoxWidget* w = WidgetOf(wnd);
    return w ? HeightOf(wnd, w->st, index) : 0;
}

// Paints one item into r, for the list's own painting and for a combo box's closed field. Except
// under a selected item no background is filled, so the caller has to do that first. An index
// outside the list gives an owner-drawn item the ID -1 and otherwise draws no text.
void VlListBoxPaintItem(CWnd* wnd, QPainter& p, const QRect& r, int i, UINT extraState)
{
    ListBoxWidget* w = WidgetOf(wnd);
    if (!w)
        return;
    VlListBoxState& st = w->st;
    const DWORD style = StyleOf(wnd, st);
    const bool valid = Valid(st, i);
    // A combo box's closed field takes its selected and focus states from the combo box
    // (extraState): its item is the list's selection, but shows so only with the focus.
    const bool field = (extraState & VL_ODS_COMBOBOXEDIT) != 0;
    const bool selected =
        !field && valid && (MultiSel(style) ? st.items[static_cast<size_t>(i)].selected : st.sel == i);
    const bool focus = st.hasFocus && i == st.caret && !field;
    if (OwnerDrawn(style)) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = st.itemHwnd ? st.ctlType : ODT_LISTBOX;
        dis.CtlID = CtlIdOf(wnd, st);
        dis.itemID = valid ? static_cast<UINT>(i) : static_cast<UINT>(-1);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) |
                        (wnd->IsWindowEnabled() ? 0 : ODS_DISABLED) | extraState;
        dis.hwndItem = st.itemHwnd ? st.itemHwnd : wnd->GetSafeHwnd();
        dis.rcItem = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        dis.itemData = valid ? st.items[static_cast<size_t>(i)].data : 0;
        p.save();
        // The owner draws on the same painter, so its output is clipped to this item. The DC is
        // detached before restore() brings back the painter's earlier state.
        p.setClipRect(r, Qt::IntersectClip);
        CDC dc;
        VlAttachPainter(dc, &p, p.device(), 96);
        dis.hDC = dc.GetSafeHdc();
        SendOwnerMessage(wnd, st, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        VlDetachPainter(dc);
        p.restore();
        return;
    }
    const QFont font = FontOf(wnd);
    p.save();
    p.setFont(font);
    const bool enabled = wnd->IsWindowEnabled();
    if (selected) {
        p.fillRect(r, SysQColor(COLOR_HIGHLIGHT));
        p.setPen(SysQColor(COLOR_HIGHLIGHTTEXT));
    } else {
        p.setPen(SysQColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    if (valid) {
        // Horizontal scrolling moves the text alone; highlight and focus frame keep the full width
        // of r.
        const QRect textRect = r.translated(-st.hPos, 0);
        PaintTabbed(p, font, textRect, st.items[static_cast<size_t>(i)].text, (style & LBS_USETABSTOPS) != 0,
                    st.tabStops);
    }
    if (focus) {
        QPen pen(SysQColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.restore();
}

// ---------------------------------------------------------------- CListBox

CListBox::CListBox() { VlRegisterListBoxClass(); }
CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

namespace {
// SendMessage is not const, but the getters are. The cast bridges that for messages that merely
// read the list.
template <typename T> LRESULT Send(const T* self, UINT m, WPARAM w = 0, LPARAM l = 0)
{
    return const_cast<T*>(self)->SendMessage(m, w, l);
}
} // namespace

int CListBox::GetCount() const { return static_cast<int>(Send(this, LB_GETCOUNT)); }
int CListBox::GetHorizontalExtent() const { return static_cast<int>(Send(this, LB_GETHORIZONTALEXTENT)); }
void CListBox::SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent)); }
int CListBox::GetTopIndex() const { return static_cast<int>(Send(this, LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(Send(this, LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<int>(Send(this, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    const DWORD r = static_cast<DWORD>(Send(this, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}
int CListBox::GetItemHeight(int nIndex) const { return static_cast<int>(Send(this, LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
int CListBox::GetSel(int nIndex) const { return static_cast<int>(Send(this, LB_GETSEL, static_cast<WPARAM>(nIndex))); }
int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const
{
    return static_cast<int>(Send(this, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
// Sends two messages, one for the length and one for the text. A bad index makes the length
// LB_ERR, which is negative, and the string comes back empty.
void CListBox::GetText(int nIndex, CString& rString) const
{
    ReadItemText(GetTextLen(nIndex), rString, [&](LPSTR buffer) { return GetText(nIndex, buffer); });
}
int CListBox::GetTextLen(int nIndex) const { return static_cast<int>(Send(this, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
void CListBox::SetTabStops() { SendMessage(LB_SETTABSTOPS, 0, 0); }
BOOL CListBox::SetTabStops(const int& cxEachStop)
{
    // The reference is passed on as an array of one element, which the list reads as a spacing to
    // repeat.
    return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&cxEachStop)));
}
BOOL CListBox::SetTabStops(int nTabStops, const int* rgTabStops)
{
    return static_cast<BOOL>(SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}
int CListBox::GetCurSel() const { return static_cast<int>(Send(this, LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), static_cast<LPARAM>(nIndex)));
}
int CListBox::GetSelCount() const { return static_cast<int>(Send(this, LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const
{
    return static_cast<int>(Send(this, LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}
void CListBox::SetAnchorIndex(int nIndex) { SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(nIndex)); }
int CListBox::GetAnchorIndex() const { return static_cast<int>(Send(this, LB_GETANCHORINDEX)); }
// The message's flag has the opposite sense: its low word is 0 when the list should scroll to the
// item, so bScroll is turned round.
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), MAKELPARAM(bScroll ? 0 : 1, 0)));
}
int CListBox::GetCaretIndex() const { return static_cast<int>(Send(this, LB_GETCARETINDEX)); }
// Both ends travel in one LPARAM of two 16-bit words, so indexes above 65535 cannot be given this
// way.
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    return static_cast<int>(SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(bSelect),
                                        MAKELPARAM(static_cast<UINT>(nFirstItem), static_cast<UINT>(nLastItem))));
}
int CListBox::AddString(LPCSTR lpszItem) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem))); }
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
int CListBox::InsertString(int nIndex, LPCSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const
{
    return static_cast<int>(Send(this, LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const
{
    return static_cast<int>(Send(this, LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

// Clearing the flag makes ReflectOwnerItem report the item as not handled, and it then goes on to
// the parent. An override that does not call this version counts as having drawn the item.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) { m_bOwnerItemHandled = FALSE; }
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) { m_bOwnerItemHandled = FALSE; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectOwnerItem(*this, m_bOwnerItemHandled, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
