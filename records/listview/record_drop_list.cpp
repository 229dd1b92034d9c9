/*
 * Shows the records of an index as one line of text each, and wraps that list in a popup that
 * hands the chosen record's number to its owner. SetIndex picks the starting record, and Layout or
 * Refresh then fills the rows and moves to it. Clicks, keys and typed characters change the
 * current row, which OnSelChanged turns into m_nSelectedRecord, the number the popup sends when it
 * accepts. The item count is set only in Refresh, so that has to run again after the index
 * changes.
 */
#include "records/listview/record_drop_list.h"

#include "controls/popup_support.h"
#include "core/desktop/shared_drawing.h"
#include "core/text/folding.h"
#include "database/document/database_doc.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/drawing/dc.h"
#include "platform/windows/sysmetrics.h"
#include "records/listview/quick_search.h"
#include "records/listview/record_list_wnd.h"
#include "store/fields/field_identifiers.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CRecordDropList, CListWnd)

namespace {

constexpr UINT kListId = 1;

BOOL IsTitleIdentifier(const char* id)
{
    return id && (std::strcmp(id, "a_str_title_full") == 0 || std::strcmp(id, "a_str_title_short") == 0);
}

} // namespace

CRecordRegister* CRecordDropList::GetRegister() const
{
    return m_pIndex ? m_pIndex->m_pRegister : nullptr;
}

// A record is barred either by its number in m_excluded, searched from end to end, or by the
// optional m_refuses callback, which is asked only when the number is not found there.
BOOL CRecordDropList::IsExcluded(LONG n) const
{
    for (LONG i = 0; i < LONG(m_excluded.GetCount()); ++i)
        if (LONG(m_excluded.GetAt(DWORD(i))) == n)
            return TRUE;
    return m_refuses && m_refuses(n);
}

// Selects the wanted record if the index holds it and it is not barred, otherwise the first record
// that is not barred. FALSE means nothing could be selected, and m_nSelectedRecord is then
// kNoRecord. A null excluded keeps the numbers given earlier instead of clearing them.
BOOL CRecordDropList::SetIndex(CRecordIndex* index, LONG record, const CRecordNumberArray* excluded)
{
    m_pIndex = index;
    if (excluded)
        m_excluded = *excluded;
    m_nSelectedRecord = kNoRecord;
    if (!index)
        return FALSE;
    if (record >= 0 && record < kNoRecord && !IsExcluded(record) &&
        index->FindRecordPosition(record, VariantCurrent) >= 0) {
        m_nSelectedRecord = record;
        return TRUE;
    }
    for (LONG p = 0; p < index->GetCount(); ++p) {
        const LONG n = LONG(index->GetAt(p));
        if (!IsExcluded(n)) {
            m_nSelectedRecord = n;
            return TRUE;
        }
    }
    return FALSE;
}

// The width is at least 1, so a client area still without size gives a valid extent.
void CRecordDropList::Layout()
{
    CRect client;
    GetClientRect(&client);
    SetExtent(std::max(int(client.Width()), 1), GetListFontMetrics().tmHeight);
    Refresh();
}

void CRecordDropList::Refresh()
{
    SetItemCount(m_pIndex ? int(m_pIndex->GetCount()) : 0);
    // The row is looked up from the record number each time, so the selection stays with its
    // record when positions shift. Without a selected record the row is -1, meaning no current
    // row.
    const LONG row = m_pIndex && m_nSelectedRecord != kNoRecord
        ? m_pIndex->FindRecordPosition(m_nSelectedRecord, VariantCurrent)
        : -1;
    SetCurrent(int(row));
    EnsureCurrentVisible(FALSE);
    Redraw(FALSE);
}

// Joins the non-empty cell texts of a row into one line. showsName tells whether a name field is
// in it, and keyAt receives the offset where the first sort field's text begins, or -1 when the
// line does not show it. Both are reset first, so they hold a value even when the row is out of
// range.
CString CRecordDropList::GetLineText(int row, BOOL* showsName, int* keyAt)
{
    if (showsName)
        *showsName = FALSE;
    if (keyAt)
        *keyAt = -1;
    CRecordRegister* reg = GetRegister();
    if (!m_pIndex || !reg || row < 0 || row >= m_pIndex->GetCount())
        return CString();
    const LONG n = LONG(m_pIndex->GetAt(row));
    CColumnDefList parts;
    if (m_bFirstColumnOnly) {
        if (m_pIndex->m_columns.GetSize() > 0)
            parts.Add(m_pIndex->m_columns.GetAt(0));
    } else {
        // Sort fields that are not among the columns go in front, so the text the list is ordered
        // by can be seen. Sorted by field 7 with columns 3 and 5, the line shows 7, 3, 5; with
        // columns 3 and 7 it shows just 3, 7.
        const CIndexSortOrder& order = m_pIndex->GetSortOrder();
        for (int k = 0; k < order.GetKeyCount(); ++k)
            if (m_pIndex->m_columns.FindField(order.GetKeyField(k)) < 0)
                parts.Add(CColumnDef(order.GetKeyField(k)));
        for (const CColumnDef& column : m_pIndex->m_columns.m_columns)
            parts.Add(column);
    }
    const CIndexSortOrder& order = m_pIndex->GetSortOrder();
    const int keyField = order.GetKeyCount() > 0 ? order.GetKeyField(0) : 0;
    CString line;
    BOOL lastWasTitle = FALSE;
    for (const CColumnDef& part : parts.m_columns) {
        const CString text = part.GetCellText(*reg, n);
        if (text.IsEmpty())
            continue;
        const char* id = part.IsCustom() ? nullptr : GetFieldIdentifier(part.m_nFieldId);
        const BOOL isName = id && std::strcmp(id, "a_str_name") == 0;
        // A name directly after a title is joined by a space, other parts by a comma. Empty parts
        // are skipped before lastWasTitle is touched, so a title and a name still join across an
        // empty column between them.
        if (!line.IsEmpty())
            line += isName && lastWasTitle ? " " : ", ";
        // Taken after the separator and before the text is added, so the offset points at the
        // key's first character. Only the first matching part counts.
        if (keyAt && *keyAt < 0 && keyField != 0 && part.m_nFieldId == keyField)
            *keyAt = line.GetLength();
        line += text;
        if (isName && showsName)
            *showsName = TRUE;
        lastWasTitle = IsTitleIdentifier(id);
    }
    return line;
}

void CRecordDropList::DrawItem(CDC* pDC, const CRect& rect, int index, BOOL isCurrent)
{
    if (!m_pIndex || !GetRegister())
        return;
    COLORREF text = 0, back = 0;
    GetItemColours(text, back, isCurrent, index);
    BOOL showsName = FALSE;
    const CString line = GetLineText(index, &showsName);
    // A titled animal's line shows in its title highlight style's colour.
    if (showsName) {
        const COLORREF named = GetRecordNameColour(GetRegister(), LONG(m_pIndex->GetAt(index)));
        if (named != COLOUR_DEFAULT)
            text = named;
    }
    CFont* oldFont = pDC->SelectObject(&GetListFont());
    const COLORREF oldText = pDC->GetTextColor();
    const COLORREF oldBack = pDC->GetBkColor();
    // The typed beginning of the current row's key is shown with its colours swapped.
    const std::pair<int, int> mark = isCurrent ? GetTypedMark(index) : std::pair<int, int>(0, 0);
    int x = rect.left;
    // Draws one stretch of the line and moves x past it. ETO_OPAQUE fills the box with the
    // background colour, and the last piece's box reaches the right edge, so the whole row is
    // painted without a separate erase.
    const auto piece = [&](const CString& part, COLORREF fore, COLORREF background, BOOL last) {
        pDC->SetTextColor(fore);
        pDC->SetBkColor(background);
        const CSize size = pDC->GetTextExtent(part);
        CRect box(x, rect.top, last ? int(rect.right) : x + int(size.cx), rect.bottom);
        pDC->ExtTextOut(x, rect.top, ETO_OPAQUE, &box, part, part.GetLength(), nullptr);
        x += size.cx;
    };
    if (mark.second > 0) {
        if (mark.first > 0)
            piece(line.Left(mark.first), text, back, FALSE);
        piece(line.Mid(mark.first, mark.second), back, text, FALSE);
        piece(line.Mid(mark.first + mark.second), text, back, TRUE);
    } else {
        piece(line, text, back, TRUE);
    }
    // The device context belongs to the caller, so its colours and font are put back.
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
    pDC->SelectObject(oldFont);
}

// Gives the offset and length of the typed text within the row's line, or {0, 0} for no mark. With
// the line "Ch Rex, 2010", the key at 3 and "re" typed, the mark is {3, 2}. A line with fewer
// characters left after keyAt than were typed gets none.
std::pair<int, int> CRecordDropList::GetTypedMark(int row)
{
    if (m_strTyped.IsEmpty())
        return {0, 0};
    int keyAt = -1;
    const CString line = GetLineText(row, nullptr, &keyAt);
    const int length = m_strTyped.GetLength();
    if (keyAt < 0 || line.GetLength() - keyAt < length ||
        CompareText(m_strTyped, line.Mid(keyAt), COMPARE_NOCASE | COMPARE_FIRST_LENGTH) != 0)
        return {0, 0};
    return {keyAt, length};
}

BOOL CRecordDropList::IsItemSelectable(int index)
{
    return m_pIndex && index >= 0 && index < m_pIndex->GetCount() && !IsExcluded(LONG(m_pIndex->GetAt(index)));
}

BOOL CRecordDropList::CanChangeSelection(CString& message)
{
    // The design guard is asked first; when it refuses, the base class is not asked.
    return MaySelectAnotherRecord(m_bDesignGuard, message) && CListWnd::CanChangeSelection(message);
}

void CRecordDropList::OnSelChanged()
{
    const int row = GetCurrent();
    // The record number is brought up to date before the base class handles the change, so code it
    // calls finds the new choice in m_nSelectedRecord.
    m_nSelectedRecord = m_pIndex && row >= 0 && row < m_pIndex->GetCount() ? LONG(m_pIndex->GetAt(row)) : kNoRecord;
    CListWnd::OnSelChanged();
}

// Adds a character to the typed text and moves to the first selectable record whose first sort
// field begins with the result, ignoring case. When there is none it beeps and leaves both the
// typed text and the current row alone, so one wrong key does not spoil what was typed before.
BOOL CRecordDropList::TypeChar(char ch)
{
    CRecordRegister* reg = GetRegister();
    if (!m_pIndex || !reg || m_pIndex->GetSortOrder().GetKeyCount() < 1)
        return FALSE;
    const CString search = m_strTyped + CString(ch);
    const int field = m_pIndex->GetSortOrder().GetKeyField(0);
    LONG found = -1;
    // Only a field listed in the register's field table can be matched; for another key the search
    // is skipped and the character refused.
    if (reg->m_pFieldTable && reg->m_pFieldTable->m_fieldIds.IndexOf(field) >= 0) {
        CSelectionCriteria criteria;
        auto* match = new CTextMatch(field);
        match->m_nMode = kModeSpecific;
        match->m_strPattern = search;
        match->m_nFlags = TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE;
        criteria.AddCondition(match);
        for (LONG from = 0; from < m_pIndex->GetCount();) {
            const LONG p = m_pIndex->Search(criteria, from, kNoRecord, 0, VariantCurrent);
            if (p < 0)
                break;
            if (!IsExcluded(LONG(m_pIndex->GetAt(p)))) {
                found = p;
                break;
            }
            // A barred match is stepped over: if position 4 matches but is excluded, the search
            // goes on from 5.
            from = p + 1;
        }
    }
    if (found < 0) {
        RefusalBeep();
        return FALSE;
    }
    m_strTyped = search;
    SetCurrent(int(found));
    EnsureCurrentVisible(FALSE);
    Redraw(FALSE);
    // Sets m_nSelectedRecord from the new row, which the popup reads on accepting.
    OnSelChanged();
    return TRUE;
}

void CRecordDropList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // In the popup, Escape closes without a choice and Enter chooses.
    if (auto* popup = dynamic_cast<CRecordDropPopup*>(GetParent())) {
        // Both branches return at once: the list is a member of the popup being closed, so the key
        // must not go on to the list's own handling.
        if (nChar == VK_ESCAPE || nChar == VK_CANCEL) {
            popup->Cancel();
            return;
        }
        if (nChar == VK_RETURN) {
            popup->Accept();
            return;
        }
    }
    // Shortens the typed text by one character and redraws the mark, but leaves the current row
    // where it is. The key still goes on to the base class.
    if ((nChar == VK_BACK || nChar == VK_DELETE) && !m_strTyped.IsEmpty()) {
        m_strTyped = m_strTyped.Left(m_strTyped.GetLength() - 1);
        Redraw(FALSE);
    }
    CListWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CRecordDropList::OnLButtonDown(UINT, CPoint point)
{
    // Only a row that could be chosen is pressed: a press on a greyed row (or below the
    // last) leaves the current row as it was, and its release must not choose that one.
    const int pressed = SelectAt(point.x, point.y);
    // Outside a popup this stays -1, so there a release does not accept anything.
    m_nPressedRow = dynamic_cast<CRecordDropPopup*>(GetParent()) && IsItemSelectable(pressed) ? pressed : -1;
}

void CRecordDropList::OnLButtonUp(UINT nFlags, CPoint point)
{
    CListWnd::OnLButtonUp(nFlags, point);
    const int pressed = m_nPressedRow;
    // Cleared before Accept, so one press leads to at most one acceptance. The release counts only
    // if the pressed row is still the current one.
    m_nPressedRow = -1;
    auto* popup = dynamic_cast<CRecordDropPopup*>(GetParent());
    if (popup && pressed >= 0 && GetCurrent() == pressed && m_nSelectedRecord != kNoRecord)
        popup->Accept();
}

void CRecordDropList::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Control characters are kept out, as is 0x7F, which Windows sends for Ctrl+Backspace.
    // Backspace itself arrives here as 0x08 and is dealt with in OnKeyDown.
    if (nChar >= 0x20 && nChar < 0x100 && nChar != 0x7F)
        TypeChar(char(nChar));
    CListWnd::OnChar(nChar, nRepCnt, nFlags);
}

// ---- The popup ---------------------------------------------------------------------------

CRecordDropPopup::CRecordDropPopup() = default;

// Fits the popup into the work area. The order of the steps matters: the left and top edges are
// corrected last, so a popup larger than the work area keeps its top left corner in view.
CRect CRecordDropPopup::Place(const CRect& work, int left, int top, int anchorTop, int width, int height)
{
    CRect r(left, top, left + width, top + height);
    if (r.right > work.right)
        r.OffsetRect(work.right - r.right, 0);
    if (r.left < work.left)
        r.OffsetRect(work.left - r.left, 0);
    // Too low, the popup flips to end at anchorTop. With the work area ending at 1000, top 980,
    // height 100 and anchorTop 960, the bottom of 1080 moves up by 120 and the popup covers 860 to
    // 960.
    if (r.bottom > work.bottom)
        r.OffsetRect(0, anchorTop - r.bottom);
    if (r.right > work.right)
        r.OffsetRect(work.right - r.right, 0);
    if (r.bottom > work.bottom)
        r.OffsetRect(0, work.bottom - r.bottom);
    if (r.left < work.left)
        r.OffsetRect(work.left - r.left, 0);
    if (r.top < work.top)
        r.OffsetRect(0, work.top - r.top);
    return r;
}

BOOL CRecordDropPopup::Create(CWnd* owner, int left, int top, int anchorTop, int width, int maxHeight,
                              CRecordIndex* index, LONG record, const CRecordNumberArray* excluded, char firstChar,
                              BOOL firstColumnOnly)
{
    m_list.m_bFirstColumnOnly = firstColumnOnly;
    m_list.SetIndex(index, record, excluded);
    const int rowHeight = std::max(int(GetListFontMetrics().tmHeight), 1);
    // As many whole rows as fit, but no more than there are records and at least one. With
    // maxHeight 200 and rows of 16, 40 records give 12 rows, 5 records give 5 and an empty index
    // gives 1.
    const int rows = std::max(1, std::min(maxHeight / rowHeight, index ? int(index->GetCount()) : 0));
    const int border = 2 * GetSystemMetrics(SM_CYBORDER);
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const CRect rect = Place(work, left, top, anchorTop, width, rows * rowHeight + border);
    if (!CreatePopupWindow(owner, rect))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    if (!m_list.CreateListWnd(WS_CHILD | WS_VISIBLE, client, this, kListId))
        return FALSE;
    AddCompanion(m_list.GetSafeHwnd());
    m_list.Layout();
    m_list.SetFocus();
    // Typed only after Layout has set the rows, since a match becomes the current row. The popup
    // stays open when nothing matches.
    if (firstChar)
        m_list.TypeChar(firstChar);
    return TRUE;
}

void CRecordDropPopup::OnSize(UINT nType, int cx, int cy)
{
    CPopupWnd::OnSize(nType, cx, cy);
    // Windows sends a size message while the popup itself is being created, before the list has a
    // window.
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(0, 0, cx, cy);
}

// Tells the owner before closing, with the record number in the LPARAM. That number is kNoRecord
// when no record is selected, so the owner has to expect it.
void CRecordDropPopup::Accept()
{
    NotifyAccepted(GetPopupOwner(), 0, LPARAM(m_list.m_nSelectedRecord));
    CPopupWnd::Accept();
}

void CRecordDropPopup::Cancel()
{
    NotifyCancelled(GetPopupOwner());
    CPopupWnd::Cancel();
}

BOOL CRecordDropPopup::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // An activated row in the list counts as a choice, just like Enter; other notifications go to
    // the base class.
    if (header && header->idFrom == kListId && header->code == LWN_ITEMACTIVATE) {
        Accept();
        return TRUE;
    }
    return CPopupWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CRecordDropPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Covers Enter when the key message reaches the popup window itself instead of the list, whose
    // OnKeyDown handles its own.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        Accept();
        return 0;
    }
    return CPopupWnd::WindowProc(message, wParam, lParam);
}
