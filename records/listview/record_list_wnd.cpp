/*
 * Keeps a column list in step with a record index: row p shows the record the index holds at
 * position p, and one extra column at the end can show a running balance. The selection is a pair,
 * record number and position, shared by the methods here. SetIndex builds the columns and picks a
 * first selection; SelectRecord and ResetSelection move the pair without touching the window;
 * Refresh then brings the row count and the current row into line with it. In the other direction,
 * a move in the window reaches the pair through OnSelChanged. Drawing reads the index afresh for
 * each cell, so no cell text is kept here.
 */
#include "records/listview/record_list_wnd.h"

#include "core/storage/database_exception.h"
#include "platform/drawing/dc.h"
#include "platform/windows/wnd_extras.h"
#include "store/fields/field_identifiers.h"
#include "store/indexes/record_index.h"
#include "store/indexes/running_balance.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/record_pages_wnd.h"

#include <cctype>

IMPLEMENT_DYNAMIC(CRecordListWnd, CColumnListWnd)

namespace {

// The width of a running balance's column, in characters as the field widths are.
constexpr int kBalanceColumnWidth = 8;

// Accepts 0 to 0xFFFFF: record 0 is a real record, and kNoRecord (0x100000) is the first value
// refused. It checks the range only, so callers still ask IsAllocated before they use the record.
BOOL IsRecordNumber(LONG n)
{
    return n >= 0 && n < CRecordListWnd::kNoRecord;
}

// The row of record n in the index, -1 when the index does not list it. The index finds it
// by its keys; where a damaged record stands in the way, the rows are looked through by
// number, which reads no record.
LONG FindListedPosition(CRecordIndex& index, LONG n)
{
    try {
        return index.FindRecordPosition(n, VariantCurrent);
    } catch (CDatabaseException&) {
        const LONG count = index.GetCount();
        for (LONG p = 0; p < count; ++p)
            if (LONG(index.GetAt(p)) == n)
                return p;
        return -1;
    }
}

} // namespace

// The parts are joined by underscores, as prefix_type_index_field. A custom column has field id 0
// and no identifier, so the letters of its heading stand in: "Amt, Due 2" gives "AmtDue". The
// balance column is keyed the same way.
CString MakeColumnWidthKey(const char* prefix, CRecordRegister& reg, CRecordIndex& index, int fieldId,
                           const CString& heading)
{
    CString key = prefix;
    key += "_";
    key += reg.m_strTypeKey;
    key += "_";
    key += index.m_strName;
    key += "_";
    if (fieldId != 0) {
        key += GetFieldIdentifier(fieldId);
    } else {
        // The cast matters: isalpha is undefined for a negative char, which a heading with
        // accented letters can contain.
        for (int i = 0; i < heading.GetLength(); ++i)
            if (std::isalpha(static_cast<unsigned char>(heading[i])))
                key += heading[i];
    }
    // The keys are stored in a text of "key=value" pairs separated by commas.
    key.Remove(',');
    key.Remove('=');
    return key;
}

// The message is written only when the answer is FALSE; otherwise the caller's text stays as it
// was.
BOOL MaySelectAnotherRecord(BOOL designGuard, CString& message)
{
    if (!designGuard || !g_designMode)
        return TRUE;
    message = "You need to finish designing the form before you can change the selected record";
    return FALSE;
}

BOOL CRecordListWnd::CanChangeSelection(CString& message)
{
    // The design guard is asked first, and when it refuses, the base class is not asked, so its
    // message can't replace this one.
    return MaySelectAnotherRecord(m_bDesignGuard, message) && CColumnListWnd::CanChangeSelection(message);
}

CRecordRegister* CRecordListWnd::GetRegister() const
{
    return m_pIndex ? m_pIndex->m_pRegister : nullptr;
}

// Sets both halves of the selection together. What is saved with the index is the record number,
// not the row, so the record can be found again after the order changes.
void CRecordListWnd::StoreSelection(LONG n, LONG position)
{
    m_nSelectedRecord = n;
    m_nPosition = position;
    if (m_bRememberPosition && m_pIndex)
        m_pIndex->SavePosition(n);
}

// With an index, the row count is not set here, so a Refresh has to follow. The selection is
// assigned directly rather than through StoreSelection: falling back to the first record must not
// overwrite the record the index remembers.
void CRecordListWnd::SetIndex(CRecordIndex* index, const char* keyPrefix)
{
    RemoveAllColumns();
    m_pIndex = index;
    if (!index || !index->m_pRegister) {
        m_nSelectedRecord = kNoRecord;
        m_nPosition = -1;
        SetItemCount(0);
        return;
    }
    CRecordRegister& reg = *index->m_pRegister;
    const BOOL remembered = keyPrefix && *keyPrefix;
    for (const CColumnDef& column : index->m_columns.m_columns) {
        const CString heading = column.GetHeading(reg);
        // A custom column has no field to take a width from, so it passes 0.
        const int width = column.IsCustom() ? 0 : reg.GetFieldWidth(column.m_nFieldId);
        CString key;
        if (remembered)
            key = MakeColumnWidthKey(keyPrefix, reg, *index, column.m_nFieldId, heading);
        AddColumn(heading, width, 0, remembered ? key.GetString() : nullptr, 0);
    }
    // A list that runs a balance shows it last.
    const int balance = GetIndexBalanceKind(*index);
    if (balance >= 0) {
        const RunningBalanceKind* kind = GetRunningBalanceKind(reg.m_pFieldTable);
        const CString heading = kind->caption ? kind->caption(balance) : CString();
        CString key;
        if (remembered)
            key = MakeColumnWidthKey(keyPrefix, reg, *index, 0, heading);
        // Added after the index's own columns, so its number equals m_columns.GetSize(); DrawCell
        // recognises it by that.
        AddColumn(heading, kBalanceColumnWidth, 0, remembered ? key.GetString() : nullptr, 0);
    }
    SetRowHeightKey(remembered ? (reg.m_strTypeKey + "cy").GetString() : "");
    MeasureColumns();
    m_nSelectedRecord = kNoRecord;
    m_nPosition = -1;
    const LONG saved = m_bRememberPosition ? index->LoadPosition() : kNoRecord;
    // The saved number may be out of range, or its record deleted or no longer listed; each case
    // gives -1 and leads to the first record.
    const LONG at = IsRecordNumber(saved) && reg.IsAllocated(saved) ? FindListedPosition(*index, saved) : -1;
    if (at >= 0) {
        m_nSelectedRecord = saved;
        m_nPosition = at;
    } else if (index->GetCount() > 0) {
        m_nSelectedRecord = LONG(index->GetAt(0));
        m_nPosition = 0;
    }
}

// A failed lookup returns FALSE and leaves the old selection in place.
BOOL CRecordListWnd::SelectRecord(LONG n)
{
    if (!m_pIndex)
        return FALSE;
    const LONG count = m_pIndex->GetCount();
    if (n == kNoRecord) {
        if (count == 0) {
            m_nSelectedRecord = kNoRecord;
            m_nPosition = -1;
            return TRUE;
        }
        // The position is clamped to the last row, so deleting the last of 6 records (position 5)
        // selects position 4.
        LONG position = m_nPosition < 0 ? 0 : m_nPosition;
        if (position > count - 1)
            position = count - 1;
        StoreSelection(LONG(m_pIndex->GetAt(position)), position);
        return TRUE;
    }
    const LONG position = FindListedPosition(*m_pIndex, n);
    if (position < 0)
        return FALSE;
    StoreSelection(n, position);
    return TRUE;
}

// Tries the remembered record, then the old position, then the top. An empty index clears the
// selection without saving, so the remembered record survives.
void CRecordListWnd::ResetSelection()
{
    if (!m_pIndex || m_pIndex->GetCount() == 0) {
        m_nSelectedRecord = kNoRecord;
        m_nPosition = -1;
        return;
    }
    CRecordRegister* reg = GetRegister();
    const LONG count = m_pIndex->GetCount();
    LONG position = -1;
    if (m_bRememberPosition) {
        const LONG saved = m_pIndex->LoadPosition();
        if (IsRecordNumber(saved) && reg && reg->IsAllocated(saved))
            position = FindListedPosition(*m_pIndex, saved);
    }
    if (position < 0)
        position = m_nPosition;
    // A position the index no longer reaches (the last rows deleted) starts at the top.
    if (position < 0 || position >= count)
        position = 0;
    StoreSelection(LONG(m_pIndex->GetAt(position)), position);
}

void CRecordListWnd::Refresh(BOOL centre)
{
    const int count = m_pIndex ? int(m_pIndex->GetCount()) : 0;
    if (GetItemCount() != count)
        SetItemCount(count);
    // The pair can be out of date once the index has changed: if position 4 now holds a different
    // record, the selection does not count as listed and row 0 becomes current.
    const BOOL listed = m_pIndex && IsRecordNumber(m_nSelectedRecord) && m_nPosition >= 0 && m_nPosition < count &&
        LONG(m_pIndex->GetAt(m_nPosition)) == m_nSelectedRecord;
    if (listed) {
        SetCurrent(int(m_nPosition));
        EnsureCurrentVisible(centre);
    } else {
        SetCurrent(count > 0 ? 0 : -1);
        if (count > 0)
            EnsureCurrentVisible(FALSE);
    }
    Redraw(FALSE);
}

// Returns without drawing when the row has no allocated record or repainting is deferred.
void CRecordListWnd::DrawCell(CDC* pDC, const CRect& rect, BOOL selected, COLORREF textColour, COLORREF backColour,
                              int row, int column, int /*format*/)
{
    CRecordRegister* reg = GetRegister();
    if (!m_pIndex || !reg || row < 0 || row >= m_pIndex->GetCount())
        return;
    if (reg->m_pDocument && reg->m_pDocument->IsRedrawDeferred())
        return;
    const LONG n = LONG(m_pIndex->GetAt(row));
    if (!IsRecordNumber(n) || !reg->IsAllocated(n))
        return;
    if (reg->m_tagged.IsSet(n))
        textColour = TaggedEntColour;
    if (column == m_pIndex->m_columns.GetSize()) {
        CurrencyValue balance;
        const RunningBalanceKind* kind = GetRunningBalanceKind(reg->m_pFieldTable);
        try {
            if (!kind || !GetRunningBalance(*m_pIndex, row, balance))
                return;
        } catch (CDatabaseException&) {
            // A damaged record above the row: no balance to show.
            return;
        }
        // 0xFF000000 serves as "no colour of its own"; RGB() leaves the top byte zero, so no
        // colour made with it can match.
        const COLORREF colour = kind->colour ? kind->colour(balance) : 0xFF000000;
        if (colour != 0xFF000000 && !selected && !reg->m_tagged.IsSet(n))
            textColour = colour;
        DrawCellText(pDC, rect, selected, textColour, backColour, kind->text ? kind->text(balance) : CString());
        return;
    }
    if (column < 0 || column >= m_pIndex->m_columns.GetSize())
        return;
    CString text;
    try {
        // The record type may colour a row by its state (appointments not done, say); a
        // tagged or selected row keeps its own colour.
        if (!selected && !reg->m_tagged.IsSet(n) && reg->m_pPrototype)
            reg->m_pPrototype->GetListRowColour(reg, n, row, textColour, column);
        text = m_pIndex->m_columns.GetAt(column).GetCellText(*reg, n);
    } catch (CDatabaseException&) {
        // A record the file holds damaged: its row is drawn like the others, marked in its
        // first column, so the rows around it and the list itself stay whole. Opening the
        // record says what is wrong.
        text = column == 0 ? kDamagedRecordText : "";
    }
    DrawCellText(pDC, rect, selected, textColour, backColour, text);
}

void CRecordListWnd::OnPaint()
{
    CRecordRegister* reg = GetRegister();
    if (reg && reg->m_pDocument && reg->m_pDocument->IsRedrawDeferred()) {
        // Constructing the CPaintDC validates the update region; without it Windows would keep
        // sending WM_PAINT while the deferral lasts.
        CPaintDC dc(this);
        return;
    }
    // Every pixel is the list's own: what it drew stays while a deferred paint draws none.
    VlSetOpaquePainting(GetSafeHwnd(), TRUE);
    CColumnListWnd::OnPaint();
}

void CRecordListWnd::OnSelChanged()
{
    const int row = GetCurrent();
    const LONG n = m_pIndex && row >= 0 && row < m_pIndex->GetCount() ? LONG(m_pIndex->GetAt(row)) : kNoRecord;
    // Stored before the base class is called, so whatever it sets off already sees the new record.
    StoreSelection(n, row);
    CColumnListWnd::OnSelChanged();
}

// A click on a row without a usable record is still reported, with kNoRecord as its record.
// SendMessage returns only after the parent has handled it, so the structure can live on the
// stack.
void CRecordListWnd::OnCellRightClick(int flags, int row, int column, int x, int y)
{
    CRecordRegister* reg = GetRegister();
    if (!m_pIndex || !reg)
        return;
    if (reg->m_pDocument && reg->m_pDocument->IsRedrawDeferred())
        return;
    LONG n = kNoRecord;
    if (row >= 0 && row < m_pIndex->GetCount()) {
        n = LONG(m_pIndex->GetAt(row));
        if (!IsRecordNumber(n) || !reg->IsAllocated(n))
            n = kNoRecord;
    }
    CWnd* parent = GetParent();
    if (!parent)
        return;
    NMRECORDCELLRCLICK notify{};
    notify.hdr.hwndFrom = GetSafeHwnd();
    notify.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    notify.hdr.code = LWN_RECORDCELLRCLICK;
    notify.nRow = row;
    notify.nColumn = column;
    notify.nFlags = flags;
    notify.x = x;
    notify.y = y;
    notify.nRecord = n;
    parent->SendMessage(WM_NOTIFY, WPARAM(notify.hdr.idFrom), LPARAM(&notify));
}
