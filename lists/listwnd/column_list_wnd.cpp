#include "lists/listwnd/column_list_wnd.h"

#include "controls/popup_support.h"
#include "core/desktop/shared_drawing.h"
#include "core/storage/profile_storage.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/resources/resources.h"
#include "platform/windows/cursor.h"
#include "ui/preferences/settings_exchange.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CListColumn, CObject)
IMPLEMENT_DYNAMIC(CColumnListWnd, CListWnd)

namespace {

constexpr const char* kExtentsSection = "ListWindows";
constexpr const char* kExtentsEntry = "Extents";
constexpr WORD kColumnResizeCursor = 1203;

CMapStringToPtr& Extents()
{
    static CMapStringToPtr map;
    return map;
}

// The ellipsis after a cut cell text, and its width in the list font.
CString g_ellipsisText;
int g_ellipsisWidth = 0;

// The stored form separates entries with "," and names from values with "=": a key holding
// either (a heading used as a key, say) would make the whole text unreadable. Keys are
// kept escaped, "%" included so that no two keys meet.
CString StoredKey(const char* key)
{
    CString out;
    for (const char* p = key ? key : ""; *p; ++p) {
        switch (*p) {
        case '%': out += "%25"; break;
        case ',': out += "%2C"; break;
        case '=': out += "%3D"; break;
        default: out += *p; break;
        }
    }
    return out;
}

COLORREF SysColour(int index) { return SystemColorTable.colors[index]; }

void VLine(CDC* pDC, int x, int top, int bottom, COLORREF colour)
{
    if (bottom > top)
        pDC->FillSolidRect(x, top, 1, bottom - top, colour);
}

void HLine(CDC* pDC, int left, int right, int y, COLORREF colour)
{
    if (right > left)
        pDC->FillSolidRect(left, y, right - left, 1, colour);
}

HCURSOR ColumnResizeCursor()
{
    // The program's own cursor when its resources carry it, else the standard one.
    HCURSOR cursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kColumnResizeCursor));
    return cursor ? cursor : LoadCursor(nullptr, IDC_SIZEWE);
}

} // namespace

// ---------------------------------------------------------------- remembered extents

int GetListWndExtent(const char* key)
{
    void* value = nullptr;
    return Extents().Lookup(StoredKey(key), value) ? IntMapValue(value) : 0;
}

void SetListWndExtent(const char* key, int value)
{
    const CString stored = StoredKey(key);
    void* old = nullptr;
    const int before = Extents().Lookup(stored, old) ? IntMapValue(old) : 0;
    Extents().SetAt(stored, IntMapSlot(value));
    if (before != value)
        SetSettingsChanged(TRUE);
}

BOOL ExchangeListWndExtents(CWnd* window, BOOL load)
{
    if (window)
        return FALSE; // no dialog shows the extents
    const CMapStringToPtr none;
    BOOL changed = FALSE;
    ExchangeMapSetting(&changed, load, kExtentsSection, kExtentsEntry, &none, &Extents(), nullptr);
    return changed;
}

void ResetListWndExtents() { Extents().RemoveAll(); }

// ---------------------------------------------------------------- cell text

void DrawCellText(CDC* pDC, const RECT& rect, BOOL, COLORREF textColour, COLORREF backColour, const char* text)
{
    const int available = rect.right - rect.left - 2;
    if (!pDC || available < 1)
        return;
    if (g_ellipsisText.IsEmpty()) {
        g_ellipsisText = "...";
        g_ellipsisWidth = pDC->GetTextExtent(g_ellipsisText).cx;
    }
    CString shown = text ? text : "";
    if (shown.GetLength() > available)
        shown = shown.Left(available);
    const COLORREF oldText = pDC->SetTextColor(textColour);
    const COLORREF oldBack = pDC->SetBkColor(backColour);
    // Only texts that may not fit are measured: in the list font no text is wider than its
    // length times the widest character.
    const bool listFont = pDC->GetCurrentFont() == &GetListFont();
    const bool surelyFits = listFont && static_cast<long long>(shown.GetLength()) *
                                                GetListFontMetrics().tmMaxCharWidth <= available;
    if (surelyFits || available < g_ellipsisWidth + 1 || pDC->GetTextExtent(shown).cx <= available) {
        pDC->ExtTextOut(rect.left + 2, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect, shown, nullptr);
    } else {
        const int length = shown.GetLength();
        const int average = std::max<int>(GetListFontMetrics().tmAveCharWidth, 1);
        auto room = [&](int count) { return pDC->GetTextExtent(shown.GetString(), count).cx + g_ellipsisWidth < available; };
        int count = std::clamp((available - 1) / average, 0, length);
        if (room(count)) {
            while (count < length && room(count + 1))
                ++count;
        } else {
            while (count > 0 && !room(count))
                --count;
        }
        const int prefixWidth = pDC->GetTextExtent(shown.GetString(), count).cx;
        pDC->ExtTextOut(rect.left + 2, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect, shown.GetString(),
                        static_cast<UINT>(count), nullptr);
        if (count < length) {
            RECT rest = rect;
            rest.left = rect.left + prefixWidth + 2;
            pDC->ExtTextOut(rest.left, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rest, g_ellipsisText, nullptr);
        }
    }
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
}

// ---------------------------------------------------------------- columns

CColumnListWnd::CColumnListWnd()
{
    // Column lists draw in the face colours and the colour preferences.
    m_bStandardColours = FALSE;
}

CColumnListWnd::~CColumnListWnd()
{
    for (CListColumn* column : m_columns)
        delete column;
}

void CColumnListWnd::RemoveAllColumns()
{
    for (CListColumn* column : m_columns)
        delete column;
    m_columns.clear();
    m_nHeaderHeight = GetListBoldFontHeight() + 6;
    m_nFooterHeight = 2;
}

int CColumnListWnd::AddColumn(const char* heading, int widthSpec, int rowHeight, const char* key, int format)
{
    auto* column = new CListColumn;
    column->m_strHeading = heading ? heading : "";
    column->m_nWidthSpec = widthSpec;
    column->m_strKey = key ? key : "";
    column->m_nFormat = format;
    if (rowHeight == 0) {
        const TEXTMETRIC& tm = GetListFontMetrics();
        rowHeight = tm.tmHeight + std::max<int>(tm.tmInternalLeading / 2, 1);
    }
    column->m_nRowHeight = rowHeight;
    m_columns.push_back(column);
    return GetColumnCount() - 1;
}

void CColumnListWnd::MeasureColumns()
{
    if (m_bMeasuring)
        return;
    m_bMeasuring = TRUE;
    struct Done {
        BOOL& flag;
        ~Done() { flag = FALSE; }
    } done{m_bMeasuring};
    // A scroll bar shown or hidden by the new widths changes the client width they were
    // measured for: measured once more for that width (which settles it).
    const int before = m_nClientWidth;
    MeasureColumnsOnce();
    if (m_hWnd && m_nClientWidth != before)
        MeasureColumnsOnce();
}

void CColumnListWnd::OnSize(UINT nType, int cx, int cy)
{
    const int oldWidth = m_nClientWidth;
    CListWnd::OnSize(nType, cx, cy);
    if (cx == oldWidth || m_bMeasuring || GetColumnCount() == 0 || cx <= 0)
        return;
    const int column = m_nCurrentColumn;
    MeasureColumns();
    if (column >= 0 && column < GetColumnCount())
        m_nCurrentColumn = column;
}

void CColumnListWnd::MeasureColumnsOnce()
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&GetListFont());
    g_ellipsisText = "...";
    m_strEllipsis = g_ellipsisText;
    m_nEllipsisWidth = dc.GetTextExtent(m_strEllipsis).cx;
    g_ellipsisWidth = m_nEllipsisWidth;
    const int average = GetListFontMetrics().tmAveCharWidth;
    dc.SelectObject(&GetListBoldFont());

    const int count = GetColumnCount();
    std::vector<int> remembered(static_cast<size_t>(count), 0);
    int rowHeight = 0;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        CListColumn& c = *m_columns[static_cast<size_t>(i)];
        remembered[static_cast<size_t>(i)] = c.m_strKey.IsEmpty() ? 0 : GetListWndExtent(c.m_strKey);
        c.m_nLeftMargin = i == 0 ? 1 : 2;
        c.m_nRightMargin = i == count - 1 ? 2 : 1;
        if (remembered[static_cast<size_t>(i)] > 0) {
            c.m_nWidth = remembered[static_cast<size_t>(i)];
        } else {
            const int declared = c.m_nWidthSpec < 0 ? -c.m_nWidthSpec : c.m_nWidthSpec * average;
            c.m_nWidth = std::max(dc.GetTextExtent(c.m_strHeading).cx + 10, declared);
        }
        c.m_nLeft = x + c.m_nLeftMargin;
        x += c.m_nLeftMargin + c.m_nWidth + c.m_nRightMargin;
        rowHeight = std::max(rowHeight, c.m_nRowHeight);
    }
    dc.SelectObject(old);
    if (!m_strRowHeightKey.IsEmpty()) {
        const int keptHeight = GetListWndExtent(m_strRowHeightKey);
        if (keptHeight > 0)
            rowHeight = std::max(rowHeight, keptHeight);
    }

    // Spare client width goes to the columns the user has not sized, in proportion to
    // their declared widths (those declaring none get the average share).
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        const int clientWidth = client.Width();
        if (clientWidth > 0 && clientWidth > x) {
            int spare = clientWidth - x;
            int n = 0, m = 0, total = 0;
            for (int i = 0; i < count; ++i)
                if (remembered[static_cast<size_t>(i)] <= 0) {
                    ++n;
                    if (m_columns[static_cast<size_t>(i)]->m_nWidthSpec > 0) {
                        ++m;
                        total += m_columns[static_cast<size_t>(i)]->m_nWidthSpec;
                    }
                }
            if (n > 0) {
                int average_share = 0;
                if (m < n) {
                    total = m == 0 ? n : total + (n - m) * total / m;
                    average_share = total / n;
                }
                const int unit = std::max(total > 0 ? spare / total : 1, 1);
                for (int i = 0; i < count; ++i) {
                    if (remembered[static_cast<size_t>(i)] > 0)
                        continue;
                    CListColumn& c = *m_columns[static_cast<size_t>(i)];
                    int share = c.m_nWidthSpec > 0 ? c.m_nWidthSpec * unit : average_share * unit;
                    share = std::min(share, spare);
                    if (share < 1)
                        break;
                    spare -= share;
                    x += share;
                    c.m_nWidth += share;
                    for (int j = i + 1; j < count; ++j)
                        m_columns[static_cast<size_t>(j)]->m_nLeft += share;
                }
            }
        }
    }
    m_nCurrentColumn = m_bCellMode ? 0 : -1;
    m_nColumnsRowHeight = std::max(rowHeight, 15);
    SetExtent(x, m_nColumnsRowHeight);
    if (m_hWnd) {
        Redraw(TRUE);
        ScrollTo(0, m_nTopIndex);
    }
}

void CColumnListWnd::GetColumnRect(int column, LPRECT rect) const
{
    const CListColumn* c = GetColumn(column);
    if (!c || !rect)
        return;
    rect->left += c->m_nLeft;
    if (column == GetColumnCount() - 1)
        rect->right -= c->m_nRightMargin;
    else
        rect->right = rect->left + c->m_nWidth;
}

int CColumnListWnd::FindColumnEdge(int contentX) const
{
    for (int i = 0; i + 1 < GetColumnCount(); ++i) {
        const CListColumn& c = *m_columns[static_cast<size_t>(i)];
        if (!c.m_strKey.IsEmpty() && std::abs(c.m_nLeft + c.m_nWidth + c.m_nRightMargin - contentX) <= 2)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- painting

void CColumnListWnd::OnBeginPaint(CDC* pDC)
{
    const int offset = m_nHorzOffset;
    const COLORREF face = SysColour(COLOR_BTNFACE);
    const COLORREF shadow = SysColour(COLOR_BTNSHADOW);
    const COLORREF highlight = SysColour(COLOR_BTNHIGHLIGHT);
    m_pSavedFont = pDC->SelectObject(&GetListBoldFont());

    const CRect header(0, 0, m_nClientWidth, m_nRowsTop);
    if (!header.IsRectEmpty() && pDC->RectVisible(&header)) {
        pDC->FillSolidRect(&header, face);
        const int bottom = header.bottom;
        if (bottom >= 4) {
            HLine(pDC, 0, header.right, bottom - 4, shadow);
            HLine(pDC, 0, header.right, bottom - 3, highlight);
            HLine(pDC, 0, header.right, bottom - 2, shadow);
            HLine(pDC, 0, header.right, bottom - 1, highlight);
        }
        pDC->SetBkMode(TRANSPARENT);
        for (int i = 1; i < GetColumnCount(); ++i)
            pDC->SetPixelV(m_columns[static_cast<size_t>(i)]->m_nLeft - 2 - offset, bottom - 1, shadow);
        COLORREF headingColour = 0, back = 0;
        GetItemColours(headingColour, back, FALSE, -1);
        const int boldHeight = GetListBoldFontHeight();
        for (int i = 0; i < GetColumnCount(); ++i) {
            CRect cell(-offset, 0, m_nClientWidth, header.bottom);
            GetColumnRect(i, &cell);
            cell.bottom = header.bottom - 5;
            cell.top = cell.bottom - boldHeight;
            if (cell.IsRectEmpty())
                continue;
            const CString& heading = m_columns[static_cast<size_t>(i)]->m_strHeading;
            pDC->SetTextColor(highlight);
            CRect shifted = cell;
            shifted.OffsetRect(1, 1);
            shifted.IntersectRect(&shifted, &cell);
            pDC->ExtTextOut(cell.left + 2 + 1, cell.top + 1, ETO_CLIPPED, &shifted, heading, nullptr);
            pDC->SetTextColor(headingColour);
            pDC->ExtTextOut(cell.left + 2, cell.top, ETO_CLIPPED, &cell, heading, nullptr);
        }
    }
    const CRect footer(0, m_nRowsBottom, m_nClientWidth, m_nClientHeight);
    if (!footer.IsRectEmpty() && pDC->RectVisible(&footer)) {
        pDC->FillSolidRect(&footer, face);
        HLine(pDC, 0, footer.right, footer.bottom - 2, shadow);
        HLine(pDC, 0, footer.right, footer.bottom - 1, highlight);
        for (int i = 0; i < GetColumnCount(); ++i)
            pDC->SetPixelV(m_columns[static_cast<size_t>(i)]->m_nLeft - 1 - offset, footer.top, highlight);
    }
    pDC->SetBkMode(OPAQUE);
    pDC->SelectObject(&GetListFont());
}

void CColumnListWnd::OnEndPaint(CDC* pDC)
{
    if (m_pSavedFont)
        pDC->SelectObject(m_pSavedFont);
    m_pSavedFont = nullptr;
}

void CColumnListWnd::DrawSeparators(CDC* pDC, int left, int top, int bottom, BOOL belowRows)
{
    const COLORREF face = SysColour(COLOR_BTNFACE);
    const COLORREF shadow = SysColour(COLOR_BTNSHADOW);
    const COLORREF highlight = SysColour(COLOR_BTNHIGHLIGHT);
    const int count = GetColumnCount();
    for (int i = 0; i < count; ++i) {
        const CListColumn& c = *m_columns[static_cast<size_t>(i)];
        const int x = left + c.m_nLeft;
        if (c.m_nLeftMargin == 2) {
            VLine(pDC, x - 2, top, bottom, shadow);
            VLine(pDC, x - 1, top, bottom, highlight);
        } else {
            VLine(pDC, x - 1, top, bottom, highlight);
        }
        CRect cell(left, top, m_nClientWidth, bottom);
        GetColumnRect(i, &cell);
        VLine(pDC, cell.right, top, bottom, face);
        if (i == count - 1) {
            if (belowRows)
                VLine(pDC, m_nClientWidth - 1, top, bottom, shadow);
            else
                VLine(pDC, cell.right + 1, top, bottom, shadow);
        }
    }
}

void CColumnListWnd::DrawItem(CDC* pDC, const CRect& rect, int index, BOOL isCurrent)
{
    COLORREF text = 0, back = 0, plainText = 0, plainBack = 0;
    GetItemColours(text, back, isCurrent, index);
    GetItemColours(plainText, plainBack, FALSE, index);
    pDC->FillSolidRect(&rect, m_bCellMode ? plainBack : back);
    DrawSeparators(pDC, rect.left, rect.top, rect.bottom, FALSE);
    for (int i = 0; i < GetColumnCount(); ++i) {
        CRect cell = rect;
        GetColumnRect(i, &cell);
        if (!pDC->RectVisible(&cell))
            continue;
        const BOOL selected = m_bCellMode ? (isCurrent && i == m_nCurrentColumn) : isCurrent;
        DrawCell(pDC, cell, selected, selected ? text : plainText, selected ? back : plainBack, index, i,
                 m_columns[static_cast<size_t>(i)]->m_nFormat);
    }
}

void CColumnListWnd::EraseBelowItems(CDC* pDC, int left, int top, int right, int bottom)
{
    CRect area(left, top, right, bottom);
    pDC->FillSolidRect(&area, SysColour(COLOR_BTNFACE));
    DrawSeparators(pDC, left, top, bottom, TRUE);
}

void CColumnListWnd::DrawFocus(CDC* pDC, const CRect& rect)
{
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (m_bCellMode && i != m_nCurrentColumn)
            continue;
        CRect cell = rect;
        GetColumnRect(i, &cell);
        pDC->DrawFocusRect(&cell);
    }
}

void CColumnListWnd::DrawCell(CDC* pDC, const CRect& rect, BOOL selected, COLORREF textColour, COLORREF backColour,
                              int row, int column, int format)
{
    NMLISTWNDDRAWCELL nm{};
    nm.hDC = pDC->GetSafeHdc();
    nm.rect = rect;
    nm.bSelected = selected;
    nm.textColour = textColour;
    nm.backColour = backColour;
    nm.nRow = row;
    nm.nColumn = column;
    nm.nFormat = format;
    SendNotify(&nm.hdr, LWN_DRAWCELL);
}

// ---------------------------------------------------------------- scrolling and cells

void CColumnListWnd::ScrollTo(int x, int top)
{
    // The bands and separators follow the offset: every move repaints the whole window.
    x = std::clamp(x, 0, std::max(m_nHorzMax, 0));
    Redraw(FALSE);
    CListWnd::ScrollTo(x, top);
}

void CColumnListWnd::OnItemClicked(int x, int, int index)
{
    if (!m_bCellMode)
        return;
    const int contentX = x + m_nHorzOffset;
    const int count = GetColumnCount();
    for (int i = 0; i < count; ++i) {
        const CListColumn& c = *m_columns[static_cast<size_t>(i)];
        if (contentX >= c.m_nLeft - c.m_nLeftMargin &&
            (i == count - 1 || contentX < c.m_nLeft + c.m_nWidth + c.m_nRightMargin)) {
            if (i != m_nCurrentColumn) {
                m_nCurrentColumn = i;
                InvalidateItem(m_nCurrent);
            } else if (index == m_nCurrent) {
                OnEditCurrent();
            }
            return;
        }
    }
}

void CColumnListWnd::OnHorzKey(UINT key)
{
    const int count = GetColumnCount();
    int column = m_nCurrentColumn;
    if (key == VK_LEFT) {
        if (column <= 0)
            return;
        --column;
    } else if (key == VK_RIGHT) {
        if (column >= count - 1)
            return;
        column = column < 0 ? 0 : column + 1;
    } else {
        return;
    }
    m_nCurrentColumn = column;
    const CListColumn& c = *m_columns[static_cast<size_t>(column)];
    if (c.m_nLeft - c.m_nLeftMargin < m_nHorzOffset ||
        c.m_nLeft + c.m_nWidth + c.m_nRightMargin > m_nHorzOffset + m_nClientWidth) {
        if (column == count - 1)
            OnScroll(FALSE, SB_BOTTOM, 0);
        else
            ScrollTo(c.m_nLeft - c.m_nLeftMargin, m_nTopIndex);
    }
    InvalidateItem(m_nCurrent);
}

void CColumnListWnd::OnEditCurrent()
{
    const CListColumn* c = GetColumn(m_nCurrentColumn);
    if (!IsValidIndex(m_nCurrent) || m_nCurrent >= m_nItemCount || !c)
        return;
    CRect rect;
    if (!GetItemRect(rect, m_nCurrent, FALSE))
        return;
    GetColumnRect(m_nCurrentColumn, &rect);
    rect.left -= c->m_nLeftMargin;
    rect.right += c->m_nRightMargin;
    NMLISTWNDEDITCELL nm{};
    nm.rect = rect;
    nm.nRow = m_nCurrent;
    nm.nColumn = m_nCurrentColumn;
    nm.nFormat = c->m_nFormat;
    SendNotify(&nm.hdr, LWN_EDITCELL);
}

void CColumnListWnd::OnItemRightClick(int flags, int index, int x, int y)
{
    if (x < 0 || y < 0) {
        OnCellRightClick(flags, index, -1, x, y);
        return;
    }
    CRect client;
    GetClientRect(&client);
    client.OffsetRect(-m_nHorzOffset, 0);
    for (int i = 0; i < GetColumnCount(); ++i) {
        CRect cell = client;
        GetColumnRect(i, &cell);
        if (x >= cell.left && x < cell.right) {
            OnCellRightClick(flags, index, i, x, y);
            return;
        }
    }
}

void CColumnListWnd::OnCellRightClick(int, int, int, int, int) {}

// ---------------------------------------------------------------- resizing columns

BOOL CColumnListWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        if (m_bDragging) {
            SetCursor(ColumnResizeCursor());
            return TRUE;
        }
        CPoint point;
        GetCursorPos(&point);
        ScreenToClient(&point);
        if (FindColumnEdge(point.x + m_nHorzOffset) >= 0) {
            SetCursor(ColumnResizeCursor());
            return TRUE;
        }
    }
    return CListWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CColumnListWnd::DrawResizeLine(int contentX)
{
    const int x = contentX - m_nHorzOffset;
    const CRect band(x - 1, m_nRowsTop, x + 2, m_nRowsBottom);
    InvertOverlayRect(&band);
}

void CColumnListWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int contentX = point.x + m_nHorzOffset;
    const int column = FindColumnEdge(contentX);
    if (column < 0 || m_bDragging) {
        CListWnd::OnLButtonDown(nFlags, point);
        return;
    }
    const CListColumn& c = *m_columns[static_cast<size_t>(column)];
    m_nResizingColumn = column;
    m_nDragMin = c.m_nLeft + 4;
    m_nDragMax = m_nHorzOffset + m_nClientWidth;
    if (m_nDragMax - m_nDragMin <= 3) {
        m_nResizingColumn = -1;
        return;
    }
    SetCapture();
    m_bDragging = TRUE;
    m_nDragStart = std::clamp(contentX, m_nDragMin, m_nDragMax);
    m_nDragLine = m_nDragStart;
    DrawResizeLine(m_nDragLine);
    // The pointer stays over the range the edge may go to while the button is held.
    CRect clip(m_nDragMin - m_nHorzOffset, m_nRowsTop, m_nDragMax - m_nHorzOffset + 1, std::max(m_nRowsBottom, m_nRowsTop + 1));
    ClientToScreen(&clip);
    ClipCursor(&clip);
    SetCursor(ColumnResizeCursor());
}

void CColumnListWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CListWnd::OnMouseMove(nFlags, point);
        return;
    }
    const int x = std::clamp(point.x + m_nHorzOffset, m_nDragMin, m_nDragMax);
    if (x != m_nDragLine) {
        DrawResizeLine(m_nDragLine);
        m_nDragLine = x;
        DrawResizeLine(m_nDragLine);
    }
}

void CColumnListWnd::EndResize(BOOL apply, int clientX)
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    DrawResizeLine(m_nDragLine);
    ClipCursor(nullptr);
    if (GetCapture() == this)
        ReleaseCapture();
    const int column = m_nResizingColumn;
    m_nResizingColumn = -1;
    CListColumn* c = GetColumn(column);
    if (!apply || !c)
        return;
    const int x = std::clamp(clientX + m_nHorzOffset, m_nDragMin, m_nDragMax);
    const int delta = x - m_nDragStart;
    const int width = c->m_nWidth + delta;
    if (width <= 3)
        return;
    c->m_nWidth = width;
    SetListWndExtent(c->m_strKey, width);
    for (int j = column + 1; j < GetColumnCount(); ++j)
        m_columns[static_cast<size_t>(j)]->m_nLeft += delta;
    const CListColumn& last = *m_columns.back();
    SetExtent(last.m_nLeft + last.m_nWidth + last.m_nRightMargin, std::max(m_nColumnsRowHeight, 15));
    Redraw(TRUE);
}

void CColumnListWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CListWnd::OnLButtonUp(nFlags, point);
        return;
    }
    EndResize(TRUE, point.x);
}

LRESULT CColumnListWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Losing the mouse to another window, or a cancelled mode, ends a drag unapplied.
    if ((message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != m_hWnd) || message == WM_CANCELMODE)
        EndResize(FALSE, 0);
    return CListWnd::WindowProc(message, wParam, lParam);
}
