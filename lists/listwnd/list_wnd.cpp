/*
 * Implements a scrolling list of equally high rows whose content subclasses draw and whose events
 * go to the parent as WM_NOTIFY. A list either creates its own window or waits in a table until a
 * dialog creates the control with its id. Changes of item count, extent or window size run
 * RecalcLayout, which settles the scroll bars and row counts and then calls ScrollTo. Keyboard,
 * mouse and wheel move the current row through the selectable rows, after asking
 * CanChangeSelection. OnPaint draws from the top index and horizontal offset that ScrollTo keeps
 * within the scroll ranges.
 */
#include "lists/listwnd/list_wnd.h"

#include "core/desktop/shared_drawing.h"
#include "platform/dialogs/dialog.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/cursor.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CListWnd, CWnd)

namespace {

// List windows waiting for the dialog to create their control.
struct PendingListWnd {
    CListWnd* pListWnd;
    int nId; // 0: a free place
};
// The limit on lists waiting at one time; a place is free again once its list is attached or
// destroyed.
constexpr int kPendingPlaces = 20;
PendingListWnd g_pending[kPendingPlaces] = {};

// Sees the first message of every new "LISTWND" window: a window made for a dialog template
// takes the list window that waits for its control id. A window whose id nobody registered
// stays a plain window (it shows nothing), never the object of another id.
LRESULT ListWndClassProc(HWND hWnd, UINT, WPARAM, LPARAM)
{
    // Once a list object is attached there is nothing left to look up.
    if (!VlIsWindowUnattached(hWnd))
        return 0;
    CWnd* wnd = CWnd::FromHandle(hWnd);
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    if (id == 0)
        return 0;
    for (PendingListWnd& entry : g_pending)
        if (entry.nId == id && entry.pListWnd) {
            CListWnd* list = entry.pListWnd;
            // The place is released as the list is taken, so a later window with the same id does
            // not get the same object.
            entry = PendingListWnd{nullptr, 0};
            VlAttachWindow(hWnd, *list);
            break;
        }
    return 0;
}

void EnsureListWndClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASS wc{};
    // CS_DBLCLKS is what makes Windows send the double click messages that OnLButtonDblClk
    // handles.
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ListWndClassProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Windows takes a system colour number plus one in place of a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kListWndClassName;
    // A class that is already registered counts as success. After a real failure the flag stays
    // false and the next call tries again.
    registered = RegisterClass(&wc) != 0 || GetClassInfo(nullptr, kListWndClassName, nullptr);
}

COLORREF SysColour(int index) { return SystemColorTable.colors[index]; }

// A colour preference replaces the face colour unless it is not set.
COLORREF PreferredOr(COLORREF preference, COLORREF face) { return preference == 0xFF000000 ? face : preference; }

// Each of red, green and blue raised by a tenth of itself, at most 255.
COLORREF Lighten(COLORREF c)
{
    // 200 becomes 220, while 240 would become 264 and is held at 255.
    auto up = [](int v) { return std::min(v + v / 10, 255); };
    return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
}

int ModifierFlags(UINT mouseFlags) { return static_cast<int>(mouseFlags & (MK_SHIFT | MK_CONTROL)); }

} // namespace

// Has to come before the dialog creates its controls, since the window looks for its list on an
// early message. Returns FALSE for a null list, id 0 or a full table. When two waiting lists share
// an id, the one in the lower place is taken first.
BOOL RegisterListWnd(CListWnd* pListWnd, int nControlId)
{
    EnsureListWndClass();
    if (!pListWnd || nControlId == 0)
        return FALSE;
    for (PendingListWnd& entry : g_pending)
        if (entry.nId == 0) {
            entry = PendingListWnd{pListWnd, nControlId};
            return TRUE;
        }
    return FALSE;
}

int GetPendingListWndCount()
{
    return static_cast<int>(std::count_if(std::begin(g_pending), std::end(g_pending),
                                          [](const PendingListWnd& e) { return e.nId != 0; }));
}

CListWnd::CListWnd() = default;

CListWnd::~CListWnd()
{
    // Withdraws a list that never got its window; otherwise a later control with that id would be
    // attached to a destroyed object.
    for (PendingListWnd& entry : g_pending)
        if (entry.pListWnd == this)
            entry = PendingListWnd{nullptr, 0};
}

BOOL CListWnd::CreateListWnd(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    EnsureListWndClass();
    return CreateEx(0, kListWndClassName, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// ---------------------------------------------------------------- content and layout

void CListWnd::SetItemCount(int count)
{
    // A negative count is taken as 0, which makes the last index -1 and lets the searches for a
    // selectable row find nothing.
    m_nItemCount = std::max(count, 0);
    m_nLastIndex = m_nItemCount - 1;
    // Only a list without a current row gets one here; RecalcLayout later pulls back a current row
    // that lies beyond the new end.
    if (m_nCurrent < 0 && m_nItemCount > 0)
        SetCurrent(FindNearestSelectable(0));
    RecalcLayout();
}

void CListWnd::SetExtent(int contentWidth, int rowHeight)
{
    m_nContentWidth = contentWidth;
    m_nRowHeight = rowHeight;
    // The steps are a tenth and a hundredth of the width: 850 pixels give a page step of 85 and a
    // line step of 8.
    m_nHorzPageStep = contentWidth / 10;
    m_nHorzLineStep = m_nHorzPageStep / 10;
    RecalcLayout();
}

void CListWnd::Redraw(BOOL erase)
{
    if (!m_hWnd)
        return;
    // Until OnPaint clears the flag, ScrollContent moves no pixels, because the whole client area
    // is to be painted again anyway.
    m_bRedrawPending = TRUE;
    Invalidate(erase);
}

// Used when there is no extent yet or no room for the bars. With no rows shown, OnPaint only fills
// the background.
void CListWnd::ZeroLayout()
{
    ShowScrollBar(SB_BOTH, FALSE);
    m_nTopIndex = 0;
    m_nHorzOffset = 0;
    m_nHorzMin = m_nHorzMax = m_nVertMin = m_nVertMax = 0;
    m_nRowsShown = 0;
    m_nVisibleRows = 0;
    m_bPartialRow = FALSE;
    Redraw(TRUE);
}

void CListWnd::RecalcLayout()
{
    // Kept ahead of the busy check on purpose: a nested WM_SIZE caused by a scroll bar still has
    // to update the bottom of the rows.
    m_nRowsTop = m_nHeaderHeight;
    m_nRowsBottom = m_nClientHeight - m_nFooterHeight;
    if (!m_hWnd || m_bLayoutBusy)
        return;
    m_bLayoutBusy = TRUE;
    // Showing or hiding a bar resizes the client area, which comes back here through
    // WM_SIZE: the busy flag keeps that from running the layout a second time.
    struct Busy {
        BOOL& flag;
        // Clears the flag on every way out, including the early returns below.
        ~Busy() { flag = FALSE; }
    } busy{m_bLayoutBusy};

    CRect client;
    GetClientRect(&client);
    // An empty client area, as in a collapsed window, leaves the scroll position alone so that it
    // is still there when the window grows again.
    const BOOL clientEmpty = client.IsRectEmpty();
    if (m_nContentWidth < 1 || m_nRowHeight < 1) {
        if (!clientEmpty)
            ZeroLayout();
        return;
    }
    const CSize trueClient = GetTrueClientSize(this);
    const CSize bars = GetScrollBarSizes(this);
    const BOOL roomForBars = trueClient.cx > bars.cx && trueClient.cy > bars.cy;

    // The needs are what does not fit: pixels across, whole rows down. Each bar takes room from
    // the other direction. Take content of 500 in a client of 400 by 200, a header of 20, 9 rows
    // of 20 and bars of 16. 100 pixels are missing across, and the bar for them cuts the rows'
    // height from 180 to 164. Only 8 rows fit then, so a vertical bar is needed too and the
    // horizontal need grows to 116.
    int horzNeed = m_nContentWidth - trueClient.cx;
    int rowsHeight = std::max(trueClient.cy - m_nHeaderHeight - m_nFooterHeight, 0);
    int vertNeed = m_nItemCount - rowsHeight / m_nRowHeight;
    int horzPos = m_nHorzOffset;
    int vertPos = m_nTopIndex;

    auto takeHorzBar = [&] {
        rowsHeight = std::max(trueClient.cy - bars.cy - m_nHeaderHeight - m_nFooterHeight, 0);
        vertNeed = m_nItemCount - rowsHeight / m_nRowHeight;
    };
    BOOL horzBar = horzNeed > 0;
    if (horzBar)
        takeHorzBar();
    else
        horzPos = 0;
    const BOOL vertBar = vertNeed > 0;
    if (vertBar)
        horzNeed += bars.cx;
    else
        vertPos = 0;
    // The vertical bar can itself call for the horizontal one: content of 390 in a client of 400
    // fits, but with a bar of 16 it lacks 6 pixels.
    if (vertBar && !horzBar && horzNeed > 0) {
        horzBar = TRUE;
        takeHorzBar();
    }
    if ((horzBar || vertBar) && !roomForBars) {
        if (!clientEmpty)
            ZeroLayout();
        return;
    }
    if (horzNeed > 0)
        horzPos = std::min(horzPos, horzNeed);
    if (vertNeed > 0)
        vertPos = std::min(vertPos, vertNeed);

    // The ranges are stored before ScrollTo is called, as it clamps the position to them.
    m_nHorzMin = 0;
    if (horzBar) {
        SetScrollRange(SB_HORZ, 0, horzNeed, TRUE);
        m_nHorzMax = horzNeed;
    } else {
        m_nHorzMax = 0;
    }
    ShowScrollBar(SB_HORZ, horzBar);
    m_nVertMin = 0;
    if (vertBar) {
        SetScrollRange(SB_VERT, 0, vertNeed, TRUE);
        m_nVertMax = vertNeed;
    } else {
        m_nVertMax = 0;
    }
    ShowScrollBar(SB_VERT, vertBar);

    m_nRowsAreaHeight = rowsHeight;
    m_nVisibleRows = rowsHeight / m_nRowHeight;
    // Rounded up, so it counts a cut row at the bottom: a height of 164 with rows of 20 has 8 full
    // rows and 9 shown.
    m_nRowsShown = (rowsHeight + m_nRowHeight - 1) / m_nRowHeight;
    m_bPartialRow = m_nRowsShown != m_nVisibleRows;

    ScrollTo(horzPos, vertPos);

    // Covers a current row that fell off the end or is no longer selectable. The search goes only
    // upwards and gives -1 when it finds none; OnSelChanged is not called for this.
    const int current = FindSelectableBackward(std::min(m_nCurrent, m_nLastIndex));
    if (current != m_nCurrent) {
        m_nCurrent = current;
        InvalidateItem(current);
    }
}

void CListWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The size is stored even while a layout is running, because the painting and scrolling
    // rectangles are built from it.
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    RecalcLayout();
}

// ---------------------------------------------------------------- rows

BOOL CListWnd::IsItemFullyVisible(int index) const
{
    return IsValidIndex(index) && index >= m_nTopIndex && index - m_nTopIndex < m_nVisibleRows;
}

BOOL CListWnd::IsItemShown(int index) const
{
    return IsValidIndex(index) && index >= m_nTopIndex && index - m_nTopIndex < m_nRowsShown;
}

// The top index that puts a row last among the full ones: for row 20 with 8 visible rows it is 13.
// The result can be negative near the start; ScrollTo raises it to 0.
int CListWnd::TopForLastVisible(int index) const { return index - std::max(m_nVisibleRows, 1) + 1; }

// Neither scrolls nor notifies the parent; callers do both where they want it. A negative index
// means no current row.
void CListWnd::SetCurrent(int index)
{
    if (index < 0) {
        m_nCurrent = -1;
        return;
    }
    if (index == m_nCurrent)
        return;
    InvalidateItem(m_nCurrent);
    m_nCurrent = index;
    InvalidateItem(index);
}

void CListWnd::EnsureCurrentVisible(BOOL centre)
{
    if (m_nCurrent < 0)
        return;
    if (centre && m_nVisibleRows > 2) {
        // Row 50 with 9 visible rows gives top index 46, which leaves four rows above it and four
        // below.
        ScrollTo(m_nHorzOffset, std::max(m_nCurrent - m_nVisibleRows / 2, 0));
        return;
    }
    if (m_nCurrent < m_nTopIndex)
        ScrollTo(m_nHorzOffset, m_nCurrent);
    else if (m_nCurrent - m_nTopIndex >= std::max(m_nVisibleRows, 1))
        ScrollTo(m_nHorzOffset, TopForLastVisible(m_nCurrent));
}

// Fails with an empty rectangle for a row outside the view. With allowNone, index -1 stands for
// the place of row 0, which gives a list without a current row somewhere to show its focus.
BOOL CListWnd::GetItemRect(CRect& rect, int index, BOOL allowNone) const
{
    const BOOL shown = IsItemShown(index);
    if (!shown && !(allowNone && index == -1)) {
        rect.SetRectEmpty();
        return FALSE;
    }
    CRect client;
    const_cast<CListWnd*>(this)->GetClientRect(&client);
    // The left edge goes negative as the list scrolls sideways, so x within the row stays content
    // x. The bottom is cut where the footer begins.
    rect.left = -m_nHorzOffset;
    rect.right = client.right;
    rect.top = (std::max(index, 0) - m_nTopIndex) * m_nRowHeight + m_nRowsTop;
    rect.bottom = std::min(rect.top + m_nRowHeight, m_nRowsBottom);
    return TRUE;
}

void CListWnd::InvalidateItem(int index, BOOL allowNone)
{
    if (!m_hWnd)
        return;
    CRect rect;
    if (GetItemRect(rect, index, allowNone))
        InvalidateRect(&rect, FALSE);
}

int CListWnd::FindSelectableForward(int from)
{
    for (int i = std::max(from, 0); i <= m_nLastIndex; ++i)
        if (IsItemSelectable(i))
            return i;
    return -1;
}

int CListWnd::FindSelectableBackward(int from)
{
    for (int i = std::min(from, m_nLastIndex); i >= 0; --i)
        if (IsItemSelectable(i))
            return i;
    return -1;
}

// Prefers the first selectable row at or after the start and goes backwards only when there is
// none.
int CListWnd::FindNearestSelectable(int from)
{
    const int forward = FindSelectableForward(from);
    return forward >= 0 ? forward : FindSelectableBackward(from);
}

void CListWnd::GetItemColours(COLORREF& text, COLORREF& background, BOOL isCurrent, int index)
{
    COLORREF plainText, currentText, dimText, plainBack, alternateBack, currentBack;
    if (m_bStandardColours) {
        plainText = SysColour(COLOR_WINDOWTEXT);
        currentText = SysColour(COLOR_HIGHLIGHTTEXT);
        dimText = SysColour(COLOR_GRAYTEXT);
        plainBack = SysColour(COLOR_WINDOW);
        alternateBack = plainBack;
        currentBack = SysColour(COLOR_HIGHLIGHT);
    } else {
        plainText = PreferredOr(EntColour, SysColour(COLOR_BTNTEXT));
        currentText = SysColour(COLOR_BTNHIGHLIGHT);
        dimText = SysColour(COLOR_BTNSHADOW);
        plainBack = PreferredOr(EntBg, SysColour(COLOR_BTNFACE));
        alternateBack = PreferredOr(EntBgAlternate, Lighten(SysColour(COLOR_BTNFACE)));
        currentBack = PreferredOr(EntBgSelected, SysColour(COLOR_BTNSHADOW));
    }
    // The shading follows the row's index, not its place on the screen, so a row keeps its shade
    // while scrolling. Even indexes, starting with 0, take the alternate colour.
    const BOOL alternate = !m_bStandardColours && m_bAlternateShading && AlternatingIndexBackgroundColours &&
                           !isCurrent && index >= 0 && index % 2 == 0;
    const COLORREF rowBack = alternate ? alternateBack : plainBack;
    if (!m_hWnd || IsWindowEnabled()) {
        if (IsValidIndex(index) && !IsItemSelectable(index))
            text = isCurrent ? plainBack : dimText;
        else
            text = isCurrent ? currentText : plainText;
        background = isCurrent ? currentBack : rowBack;
    } else {
        text = dimText;
        background = rowBack;
    }
    // Colours chosen by the user or the system may coincide. The text first changes to the current
    // row's colour; if that matches as well, a fixed grey on white keeps the row readable.
    if (text == background)
        text = currentText;
    if (text == background) {
        text = RGB(0xC0, 0xC0, 0xC0);
        background = RGB(0xFF, 0xFF, 0xFF);
    }
}

// ---------------------------------------------------------------- scrolling

void CListWnd::ScrollTo(int x, int top)
{
    // Callers may pass positions beyond either end; both are brought into the ranges set by
    // RecalcLayout, which are 0 without a bar.
    x = std::clamp(x, 0, std::max(m_nHorzMax, 0));
    top = std::clamp(top, 0, std::max(m_nVertMax, 0));
    if (m_hWnd) {
        SetScrollPos(SB_HORZ, x, TRUE);
        SetScrollPos(SB_VERT, top, TRUE);
    }
    const int d = m_nTopIndex - top;
    const int oldOffset = m_nHorzOffset;
    // After a jump of a full page or more no complete row can be reused, so the rows' band is
    // invalidated as a whole.
    if (std::abs(d) >= m_nVisibleRows) {
        m_nTopIndex = top;
        m_nHorzOffset = x;
        if (m_hWnd) {
            CRect rows(0, m_nRowsTop, m_nClientWidth, m_nRowsBottom);
            InvalidateRect(&rows, FALSE);
        }
    } else if (d != 0 || x != oldOffset) {
        // Moves the pixels by the opposite of the position change: going from top 5 to 7 with rows
        // of 20 gives d = -2 and shifts the rows up by 40.
        ScrollContent(oldOffset - x, d * m_nRowHeight);
        m_nTopIndex = top;
        m_nHorzOffset = x;
        // The row that was only partly shown at the bottom comes fully into view.
        if (m_bPartialRow && d < 0)
            InvalidateItem(top + m_nVisibleRows);
    }
    m_nTopIndex = top;
    m_nHorzOffset = x;
}

void CListWnd::ScrollContent(int dx, int dy)
{
    if (m_bRedrawPending || !m_hWnd)
        return;
    CRect rows(0, m_nRowsTop, m_nClientWidth, m_nRowsBottom);
    ScrollWindow(dx, dy, &rows, &rows);
    // Header and footer follow the columns sideways but never move with the rows.
    if (dx != 0) {
        CRect header(0, 0, m_nClientWidth, m_nRowsTop);
        if (!header.IsRectEmpty())
            ScrollWindow(dx, 0, &header, &header);
        if (m_nFooterHeight > 0) {
            CRect footer(0, m_nRowsBottom, m_nClientWidth, m_nClientHeight);
            ScrollWindow(dx, 0, &footer, &footer);
        }
    }
}

// One switch serves both bars, since Windows gives the left and right codes the same values as up
// and down. A vertical position counts rows, a horizontal one pixels.
void CListWnd::OnScroll(BOOL vertical, UINT code, int position)
{
    if (vertical && (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)) {
        // The message carries 16 bits only; lists of more rows need the bar's own.
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS))
            position = si.nTrackPos;
    }
    const int maximum = vertical ? m_nVertMax : m_nHorzMax;
    if (maximum < 1)
        return;
    const int old = vertical ? m_nTopIndex : m_nHorzOffset;
    int pos = old;
    switch (code) {
    case SB_LINEUP: pos -= vertical ? 1 : m_nHorzLineStep; break;
    case SB_LINEDOWN: pos += vertical ? 1 : m_nHorzLineStep; break;
    case SB_PAGEUP: pos -= vertical ? m_nVisibleRows : m_nHorzPageStep; break;
    case SB_PAGEDOWN: pos += vertical ? m_nVisibleRows : m_nHorzPageStep; break;
    // The list follows the thumb while it is dragged, so SB_THUMBPOSITION on release falls to the
    // default and changes nothing.
    case SB_THUMBTRACK: pos = position; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = maximum; break;
    default: break;
    }
    pos = std::clamp(pos, 0, maximum);
    if (pos == old)
        return;
    if (vertical)
        ScrollTo(m_nHorzOffset, pos);
    else
        ScrollTo(pos, m_nTopIndex);
    Redraw(TRUE);
    // Paints at once, so the rows keep up with a dragged thumb instead of waiting for the queue to
    // run empty.
    UpdateWindow();
}

void CListWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(FALSE, nSBCode, static_cast<int>(nPos));
    InvalidateItem(m_nCurrent);
}

void CListWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(TRUE, nSBCode, static_cast<int>(nPos));
    InvalidateItem(m_nCurrent);
}

// ---------------------------------------------------------------- painting

BOOL CListWnd::OnEraseBkgnd(CDC*)
{
    // Every pixel of the client area is painted by WM_PAINT.
    return TRUE;
}

void CListWnd::OnPaint()
{
    CPaintDC dc(this);
    const CRect update(dc.m_ps.rcPaint);
    // Mode and colours are saved here and put back at the end, as row drawing may change them.
    const int bkMode = dc.GetBkMode();
    const COLORREF bkColour = dc.GetBkColor();
    const COLORREF textColour = dc.GetTextColor();
    if (m_nRowsShown == 0) {
        dc.FillSolidRect(&update, SysColour(COLOR_WINDOW));
        return;
    }
    // Cleared before the rows are drawn, so a redraw asked for during painting is not lost.
    m_bRedrawPending = FALSE;
    OnBeginPaint(&dc);
    // Rows that do not meet the update rectangle are skipped, which keeps the repainting of a
    // single row cheap.
    auto paintRow = [&](int index) {
        CRect rect, meet;
        if (GetItemRect(rect, index, FALSE) && meet.IntersectRect(&rect, &update))
            DrawItem(&dc, rect, index, index == m_nCurrent);
    };
    if (m_bPaintBottomUp) {
        for (int i = m_nRowsShown - 1; i >= 0; --i)
            if (IsValidIndex(m_nTopIndex + i))
                paintRow(m_nTopIndex + i);
    } else {
        for (int i = 0; i < m_nRowsShown && IsValidIndex(m_nTopIndex + i); ++i)
            paintRow(m_nTopIndex + i);
    }
    // The first y below the last row: 3 items of 20 under a header of 20 end at 80. The band from
    // there to the footer belongs to no row and is erased separately.
    const int y0 = std::min(m_nRowsShown, m_nItemCount - m_nTopIndex) * m_nRowHeight + m_nRowsTop;
    CRect below(update.left, std::max(update.top, y0), update.right, std::min(update.bottom, m_nRowsBottom));
    if (!below.IsRectEmpty())
        EraseBelowItems(&dc, -m_nHorzOffset, below.top, below.right, below.bottom);
    // Drawn after the rows so that they do not cover it. A list with no current row still shows
    // its focus, through allowNone.
    if (CWnd::GetFocus() == this) {
        CRect rect, meet;
        if (GetItemRect(rect, m_nCurrent, TRUE) && meet.IntersectRect(&rect, &update))
            DrawFocus(&dc, rect);
    }
    OnEndPaint(&dc);
    dc.SetBkMode(bkMode);
    dc.SetBkColor(bkColour);
    dc.SetTextColor(textColour);
}

void CListWnd::OnBeginPaint(CDC*) {}

void CListWnd::OnEndPaint(CDC*) {}

void CListWnd::DrawFocus(CDC* pDC, const CRect& rect) { pDC->DrawFocusRect(&rect); }

void CListWnd::EraseBelowItems(CDC* pDC, int left, int top, int right, int bottom)
{
    CRect rect(left, top, right, bottom);
    pDC->FillSolidRect(&rect, SysColour(COLOR_WINDOW));
}

// ---------------------------------------------------------------- notifications

LRESULT CListWnd::SendNotify(NMHDR* hdr, UINT code)
{
    CWnd* parent = GetParent();
    if (!parent || !m_hWnd)
        return 0;
    hdr->hwndFrom = m_hWnd;
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    hdr->code = code;
    return parent->SendMessage(WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

void CListWnd::OnItemActivate(int flags, int index)
{
    NMLISTWNDITEM nm{};
    nm.nIndex = index;
    nm.nFlags = flags;
    SendNotify(&nm.hdr, LWN_ITEMACTIVATE);
}

// An index of -1 reports a click on no usable row; x and y of -1 mean the menu key was used.
void CListWnd::OnItemRightClick(int flags, int index, int x, int y)
{
    NMLISTWNDRCLICK nm{};
    nm.nIndex = index;
    nm.nFlags = flags;
    nm.x = x;
    nm.y = y;
    SendNotify(&nm.hdr, LWN_ITEMRIGHTCLICK);
}

void CListWnd::OnSelChanged()
{
    NMHDR nm{};
    SendNotify(&nm, LWN_SELCHANGED);
}

// SelectAt calls this before it moves the current row. The first click on a row therefore only
// selects it, and a click on the row that is already current starts editing.
void CListWnd::OnItemClicked(int, int, int index)
{
    if (index == m_nCurrent)
        OnEditCurrent();
}

void CListWnd::OnHorzKey(UINT key)
{
    if (key == VK_LEFT) {
        if (m_nHorzOffset != 0)
            OnScroll(FALSE, SB_PAGEUP, 0);
    } else if (key == VK_RIGHT) {
        if (m_nHorzOffset < m_nHorzMax)
            OnScroll(FALSE, SB_PAGEDOWN, 0);
    }
    InvalidateItem(m_nCurrent);
}

void CListWnd::OnEditCurrent() {}

BOOL CListWnd::IsItemSelectable(int) { return TRUE; }

// Subclasses refuse a change by returning FALSE. The text they put in the message is shown by
// ShowRefusal; an empty one refuses silently.
BOOL CListWnd::CanChangeSelection(CString&) { return TRUE; }

void CListWnd::ShowRefusal(const CString& message)
{
    if (!message.IsEmpty())
        InfoBox(nullptr, 0, "%s", message.GetString());
}

BOOL CListWnd::AskChangeSelection()
{
    CString message;
    if (CanChangeSelection(message))
        return TRUE;
    ShowRefusal(message);
    return FALSE;
}

// ---------------------------------------------------------------- keyboard

UINT CListWnd::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

// Keys the list does not use go to the base class. Keys that move the current row need permission
// first, while Enter, F2 and the left and right arrows do not. OnSelChanged is called once at the
// end, and only if the row changed.
void CListWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_RETURN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_F2: break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    if (m_nItemCount == 0)
        return;
    switch (nChar) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
        if (!AskChangeSelection())
            return;
        break;
    default: break;
    }
    const int before = m_nCurrent;
    switch (nChar) {
    case VK_RETURN:
        if (IsValidIndex(m_nCurrent))
            OnItemActivate(GetMouseKeyFlags(), m_nCurrent);
        break;
    case VK_PRIOR: {
        // With row 20 current and 8 visible rows the search starts at row 12 and goes upwards; the
        // row found becomes the top one.
        const int found = FindSelectableBackward(std::max(m_nCurrent - m_nVisibleRows, 0));
        if (found >= 0 && found != m_nCurrent) {
            SetCurrent(found);
            ScrollTo(m_nHorzOffset, found);
            Redraw(TRUE);
        }
        break;
    }
    case VK_NEXT: {
        // With row 3 current and 8 visible rows the search starts at row 11 and goes downwards.
        // The row found becomes the last full one, so the top index is 4 for row 11.
        const int found = FindSelectableForward(std::min(m_nLastIndex, m_nCurrent + m_nVisibleRows));
        if (found >= 0 && found != m_nCurrent) {
            SetCurrent(found);
            ScrollTo(m_nHorzOffset, TopForLastVisible(found));
            Redraw(TRUE);
        }
        break;
    }
    case VK_HOME: {
        const int found = FindSelectableForward(0);
        if (found >= 0) {
            SetCurrent(found);
            ScrollTo(m_nHorzOffset, found);
            Redraw(TRUE);
        } else {
            // Without a selectable row the key can only bring the current position into view, and
            // returning here skips the notification.
            if (!IsItemFullyVisible(m_nCurrent)) {
                ScrollTo(m_nHorzOffset, m_nCurrent);
                UpdateWindow();
            }
            return;
        }
        break;
    }
    case VK_END: {
        const int found = FindSelectableBackward(m_nLastIndex);
        if (found >= 0) {
            SetCurrent(found);
            ScrollTo(m_nHorzOffset, TopForLastVisible(found));
            Redraw(TRUE);
        } else {
            if (!IsItemFullyVisible(m_nCurrent)) {
                ScrollTo(m_nHorzOffset, TopForLastVisible(m_nCurrent));
                UpdateWindow();
            }
            return;
        }
        break;
    }
    case VK_UP: {
        const int found = FindSelectableBackward(m_nCurrent - 1);
        if (found < 0) {
            if (!IsItemShown(m_nCurrent))
                ScrollTo(m_nHorzOffset, m_nCurrent);
        } else {
            InvalidateItem(m_nCurrent);
            m_nCurrent = found;
            if (!IsItemFullyVisible(found))
                ScrollTo(m_nHorzOffset, found);
            InvalidateItem(found);
        }
        break;
    }
    case VK_DOWN: {
        const int found = FindSelectableForward(m_nCurrent + 1);
        if (found < 0) {
            // No selectable row follows, but unselectable rows may, so the list scrolls on a line
            // at a time until its end.
            if (m_nTopIndex < m_nVertMax)
                OnScroll(TRUE, SB_LINEDOWN, 0);
        } else {
            InvalidateItem(m_nCurrent);
            m_nCurrent = found;
            if (!IsItemFullyVisible(found))
                ScrollTo(m_nHorzOffset, TopForLastVisible(found));
            InvalidateItem(found);
        }
        break;
    }
    case VK_LEFT:
    case VK_RIGHT: OnHorzKey(nChar); break;
    case VK_F2: OnEditCurrent(); break;
    default: break;
    }
    if (m_nCurrent != before)
        OnSelChanged();
}

// ---------------------------------------------------------------- mouse

int CListWnd::SelectAt(int x, int y)
{
    // Taking the focus comes first: a child editor that ends its edit on losing focus has then
    // finished before the click is judged.
    if (IsWindowEnabled() && CWnd::GetFocus() != this)
        SetFocus();
    if (m_nRowHeight < 1 || y < m_nRowsTop || y >= m_nRowsBottom)
        return -1;
    if (!AskChangeSelection())
        return -1;
    // With rows starting at y 20, a height of 20 and top index 5, a click at y 75 gives 55 / 20 =
    // 2 and so row 7.
    const int row = (y - m_nRowsTop) / m_nRowHeight + m_nTopIndex;
    if (!IsValidIndex(row) || !IsItemSelectable(row))
        return -1;
    OnItemClicked(x, y, row);
    if (row != m_nCurrent) {
        SetCurrent(row);
        if (!IsItemFullyVisible(row)) {
            ScrollTo(m_nHorzOffset, TopForLastVisible(row));
            UpdateWindow();
        }
    }
    // Sent for a click on the current row too, unlike the keyboard, which reports only a change.
    OnSelChanged();
    return m_nCurrent;
}

void CListWnd::OnLButtonDown(UINT, CPoint point) { SelectAt(point.x, point.y); }

void CListWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!AskChangeSelection())
        return;
    // The second press runs through SelectAt like a single click, so OnEditCurrent can be called
    // before the activation. A result of -1 activates nothing.
    const int row = SelectAt(point.x, point.y);
    if (IsValidIndex(row) && IsItemSelectable(row))
        OnItemActivate(ModifierFlags(nFlags), row);
}

void CListWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    int row = -1;
    if (AskChangeSelection()) {
        row = SelectAt(point.x, point.y);
        if (IsValidIndex(row) && !IsItemSelectable(row))
            row = -1;
    }
    // The parent hears of the click even when it met no row or the change was refused; the row is
    // then -1.
    OnItemRightClick(ModifierFlags(nFlags), row, point.x, point.y);
}

void CListWnd::OnContextMenu(CWnd* pWnd, CPoint pos)
{
    // A right click has been reported by the button itself; the menu key comes here with
    // no point.
    if (pos.x != -1 || pos.y != -1) {
        CWnd::OnContextMenu(pWnd, pos);
        return;
    }
    if (IsValidIndex(m_nCurrent))
        OnItemRightClick(GetMouseKeyFlags(), m_nCurrent, -1, -1);
}

// The wheel moves the current row and the view follows only when needed. With Shift or Control, an
// empty list, no current row or a refused change, the message goes to the base class, and no
// refusal text is shown.
BOOL CListWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    CString message;
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) || m_nItemCount == 0 || !CanChangeSelection(message) ||
        !IsValidIndex(m_nCurrent))
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    const int before = m_nCurrent;
    // Turning away from the user gives a positive delta and moves up: 120 is one row up, -360
    // three rows down. One message moves at most a page.
    const int steps = std::clamp(MulDiv(-zDelta, 1, WHEEL_DELTA), -m_nVisibleRows, m_nVisibleRows);
    if (steps < 0) {
        const int found = FindSelectableBackward(m_nCurrent + steps);
        if (found < 0) {
            if (!IsItemFullyVisible(m_nCurrent))
                ScrollTo(m_nHorzOffset, m_nCurrent);
            Redraw(TRUE);
        } else {
            InvalidateItem(m_nCurrent);
            InvalidateItem(found);
            m_nCurrent = found;
            if (!IsItemFullyVisible(found))
                ScrollTo(m_nHorzOffset, found);
        }
    } else if (steps > 0) {
        const int found = FindSelectableForward(m_nCurrent + steps);
        if (found < 0) {
            if (m_nTopIndex < m_nVertMax)
                OnScroll(TRUE, SB_LINEDOWN, 0);
            Redraw(TRUE);
        } else {
            SetCurrent(found);
            if (!IsItemFullyVisible(found))
                ScrollTo(m_nHorzOffset, TopForLastVisible(found));
        }
    }
    UpdateWindow();
    if (m_nCurrent != before)
        OnSelChanged();
    return TRUE;
}

void CListWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // With allowNone the focus rectangle also appears and goes in a list without a current row.
    InvalidateItem(m_nCurrent, TRUE);
}

void CListWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    InvalidateItem(m_nCurrent, TRUE);
}
