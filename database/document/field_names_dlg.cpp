/*
 * Lets the user rename a register's user fields in a grid and hands back only real changes.
 * EditRegisterFieldNames copies the field ids, registered definitions and overrides into the
 * dialog, OnInitDialog turns them into sorted rows, and OnOK checks the rows and rebuilds the
 * override map. The register is touched only after OK, and only if the new map differs from its
 * own. A definition is one string of lines: the four cells in column order, then the width.
 */
#include "database/document/field_names_dlg.h"

#include "core/text/lines.h"
#include "database/document/database_doc.h"
#include "lists/items/named_item_list.h"
#include "store/fields/field_identifiers.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"
#include "values/text/char_case.h"

#include <cstring>

// ---- Rows ---------------------------------------------------------------------------

bool CFieldNameRowArray::SortsBefore(const Row& a, const Row& b)
{
    // A row without cells compares as empty text and so sorts first. The comparison is by byte, so
    // "Z" comes before "a".
    const char* x = a.cells.GetSize() > 0 ? a.cells[0].GetString() : "";
    const char* y = b.cells.GetSize() > 0 ? b.cells[0].GetString() : "";
    return std::strcmp(x, y) < 0;
}

int CFieldNameRowArray::LowerBound(const Row& row) const
{
    // Searches the half-open range [low, high). For "C" in A, C, C: mid 1 is not before it, so
    // high becomes 1; mid 0 is, so low becomes 1, the first of the equal rows. An empty array
    // gives 0, and a row after all others gives GetSize().
    int low = 0, high = GetSize();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (SortsBefore(m_rows[size_t(mid)], row))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int CFieldNameRowArray::AddSorted(const Row& row)
{
    // A row equal to existing ones goes in front of them.
    const int at = LowerBound(row);
    m_rows.insert(m_rows.begin() + at, row);
    return at;
}

int CFieldNameRowArray::Find(const Row& row) const
{
    const int at = LowerBound(row);
    // LowerBound already rules out that the found row sorts before the given one; if the reverse
    // is ruled out as well, the two are equal.
    if (at < GetSize() && !SortsBefore(row, m_rows[size_t(at)]))
        return at;
    return -1;
}

void CFieldNameRowArray::Sort()
{
    if (GetSize() > 1)
        SortRange(0, GetSize() - 1);
}

void CFieldNameRowArray::SortRange(int low, int high)
{
    // Up to 64 rows are sorted by insertion; 65 or more are partitioned. This also ends the
    // recursion, as an empty range (high below low) does nothing here, and it guarantees the
    // partition below enough rows for its three samples and the parked pivot.
    if (high < low + m_nThreshold) {
        for (int i = low + 1; i <= high; ++i)
            for (int j = i; j > low && SortsBefore(m_rows[size_t(j)], m_rows[size_t(j - 1)]); --j)
                std::swap(m_rows[size_t(j)], m_rows[size_t(j - 1)]);
        return;
    }
    const int mid = (low + high) / 2;
    auto order = [this](int a, int b) {
        if (SortsBefore(m_rows[size_t(b)], m_rows[size_t(a)]))
            std::swap(m_rows[size_t(a)], m_rows[size_t(b)]);
    };
    // After these three steps the low, middle and high rows are in order, so the middle one is the
    // median. The outer two then act as stops for the scans below.
    order(low, mid);
    order(low, high);
    order(mid, high);
    std::swap(m_rows[size_t(mid)], m_rows[size_t(high - 1)]);
    // A copy, because the swaps below move rows about while the pivot is still being compared.
    const Row pivot = m_rows[size_t(high - 1)];
    int i = low, j = high - 1;
    for (;;) {
        // Neither scan needs a bounds check: i stops at the pivot parked at high - 1 at the
        // latest, and j at the low row, which does not sort after the pivot. Changing the sampling
        // above would remove these stops.
        while (SortsBefore(m_rows[size_t(++i)], pivot)) {
        }
        while (SortsBefore(pivot, m_rows[size_t(--j)])) {
        }
        if (i >= j)
            break;
        std::swap(m_rows[size_t(i)], m_rows[size_t(j)]);
    }
    // Position i holds the first row not before the pivot, so the swap puts the pivot in its final
    // place and both recursions leave it out.
    std::swap(m_rows[size_t(i)], m_rows[size_t(high - 1)]);
    SortRange(low, i - 1);
    SortRange(i + 1, high);
}

// ---- Grid ---------------------------------------------------------------------------

CString CFieldNamesGrid::GetCellText(int row, int column)
{
    if (row >= 0 && row < m_rows.GetSize() && column >= 0 && column < m_rows[row].cells.GetSize())
        return m_rows[row].cells[column];
    return CString();
}

void CFieldNamesGrid::SetCellText(int row, int column, const char* text)
{
    // A position outside the rows is ignored and null is stored as empty text. Empty names are
    // accepted here and refused in OnOK.
    if (row >= 0 && row < m_rows.GetSize() && column >= 0 && column < m_rows[row].cells.GetSize())
        m_rows[row].cells[column] = text ? text : "";
}

// ---- Dialog -------------------------------------------------------------------------

CFieldNamesDlg::CFieldNamesDlg(CWnd* parent) : CMyDialog(IDD_FIELD_NAMES, parent)
{
    m_grid.Attach(IDC_FIELD_NAMES_GRID);
}

BOOL CFieldNamesDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    m_grid.SetSettingsName("dlg_cfn");
    m_grid.BeginColumns();
    m_grid.SetRowHeightKey("dlg_cfn");
    static const char* const captions[] = {"Data Field", "Name", "Column Label", "Field Code"};
    static const char* const keys[] = {"datafield", "name", "columnlabel", "fieldcode"};
    for (int c = 0; c < CFieldNamesGrid::kColumns; ++c)
        m_grid.AddColumn(captions[c], CFieldNamesGrid::IsEditableColumn(c), 15, keys[c]);
    m_grid.SetCurrentColumn(1);
    m_grid.m_rows.RemoveAll();
    for (int i = 0; i < m_fieldIds.GetCount(); ++i) {
        const int id = m_fieldIds.GetAt(i);
        const char* key = GetFieldIdentifier(id);
        CString definition;
        // An override replaces the registered definition as a whole; the default is read only when
        // there is none.
        if (!key || !m_overrides.Lookup(key, definition))
            m_defaults.Lookup(key ? key : "", definition);
        CFieldNameRowArray::Row row;
        row.fieldId = id;
        // The first four lines of the definition; lines it lacks are empty.
        CStringArray lines;
        ReadTextLines(lines, definition);
        for (int line = 0; line < CFieldNamesGrid::kColumns; ++line)
            row.cells.Add(ExpandedTerms(line < lines.GetSize() ? lines[line].GetString() : ""));
        // The width is the field's own, as registered: renaming a field must not take away
        // its default column (a width of 0 means none), and a name written with 0 before
        // gets it back.
        CString registered;
        CStringArray registeredLines;
        if (key && m_defaults.Lookup(key, registered))
            ReadTextLines(registeredLines, registered);
        // The width is the line after the four cells, at index 4: "User Field
        // 1\nColour\nColour\nUF1\n12" gives "12". If it is missing or empty, the row keeps its
        // initial "0".
        if (registeredLines.GetSize() > CFieldNamesGrid::kColumns &&
            !registeredLines[CFieldNamesGrid::kColumns].IsEmpty())
            row.width = registeredLines[CFieldNamesGrid::kColumns];
        // Taken after the terms are expanded, so that OnOK compares like with like.
        row.shown.Copy(row.cells);
        m_grid.m_rows.AddSorted(row);
    }
    // The grid's row count is separate from the row array and has to be set once the rows are in.
    m_grid.m_nRowCount = m_grid.m_rows.GetSize();
    m_grid.EndColumns();
    if (m_grid.m_rows.GetSize() > 0)
        m_grid.SetCurrent(0);
    m_grid.Redraw(TRUE);
    return result;
}

BOOL CFieldNamesDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter, Tab and Escape in a cell's editor end the edit, not the dialog.
    CGridCellEdit* editor = m_grid.GetEditor();
    // Only key presses aimed at the editor's own window are diverted; elsewhere in the dialog
    // these keys keep their usual meaning.
    if (editor && m_grid.IsEditing() && pMsg->message == WM_KEYDOWN && pMsg->hwnd == editor->GetSafeHwnd() &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB)) {
        editor->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    return CMyDialog::PreTranslateMessage(pMsg);
}

void CFieldNamesDlg::OnCancel()
{
    m_grid.EndOpenEdit(FALSE);
    CMyDialog::OnCancel();
}

void CFieldNamesDlg::OnOK()
{
    // The open edit has to end first, or text still in the editor would be neither checked nor
    // written.
    m_grid.EndOpenEdit(TRUE);
    const CFieldNameRowArray& rows = m_grid.m_rows;
    for (int r = 0; r < rows.GetSize(); ++r) {
        const CStringArray& cells = rows[r].cells;
        const char* problem = nullptr;
        if (cells[1].IsEmpty())
            problem = "Field names may not be empty";
        else if (cells[2].IsEmpty())
            problem = "Field column labels may not be empty";
        else if (cells[3].IsEmpty())
            problem = "Output field names may not be empty";
        else
            for (int i = 0; i < cells[3].GetLength() && !problem; ++i) {
                // "UF1" passes, while "UF 1" is refused for its space.
                const char ch = cells[3][i];
                if (!VlIsLetter(ch) && !(ch >= '0' && ch <= '9'))
                    problem = "Output field names may only contain letters and digits";
            }
        if (problem) {
            ErrorBox(nullptr, 0, "%s", problem);
            // Nothing has been written yet: all rows are checked before the overrides are touched,
            // and the dialog stays open.
            return;
        }
    }
    // Only rows the user changed are written. A row left as it was keeps what it had: its
    // earlier override, or none, so that its registered texts keep their "~term~" words
    // (shown expanded here) and follow a later change of terminology.
    CNamedStringMap previous;
    previous = m_overrides;
    m_overrides.RemoveAll();
    for (int r = 0; r < rows.GetSize(); ++r) {
        const CStringArray& cells = rows[r].cells;
        const char* key = GetFieldIdentifier(rows[r].fieldId);
        if (!key)
            continue;
        BOOL edited = rows[r].shown.GetSize() != cells.GetSize();
        for (int c = 0; !edited && c < cells.GetSize(); ++c)
            edited = cells[c] != rows[r].shown[c];
        CString kept;
        if (!edited) {
            if (previous.Lookup(key, kept))
                m_overrides.SetAt(key, kept);
            continue;
        }
        // An edited row stores its cells as shown, with terms already expanded, followed by the
        // registered width in the line order OnInitDialog reads.
        m_overrides.SetAt(key, cells[0] + "\n" + cells[1] + "\n" + cells[2] + "\n" + cells[3] + "\n" + rows[r].width);
    }
    EndDialog(IDOK);
}

// ---- The command --------------------------------------------------------------------

BOOL HasRenamableFields(const CRecordRegister* reg)
{
    return reg && reg->m_pFieldTable && reg->m_pFieldTable->m_userFields.GetCount() > 0;
}

BOOL EditRegisterFieldNames(CRecordRegister* reg, CWnd* parent)
{
    if (!HasRenamableFields(reg))
        return FALSE;
    CFieldNamesDlg dialog(parent);
    dialog.m_fieldIds = reg->m_pFieldTable->m_userFields;
    dialog.m_defaults = reg->m_pFieldTable->m_labels;
    dialog.m_overrides = reg->m_fieldLabels;
    // OK without a real change counts as no change, so the document is not marked modified.
    if (dialog.DoModal() != IDOK || SameSettingsMaps(reg->m_fieldLabels, dialog.m_overrides))
        return FALSE;
    reg->m_fieldLabels = dialog.m_overrides;
    if (auto* doc = dynamic_cast<CDatabaseDoc*>(reg->m_pDocument)) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateViewsQuietly();
    }
    return TRUE;
}
