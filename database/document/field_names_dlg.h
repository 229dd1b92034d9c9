// The Field Names dialog: the database's own names for the user fields of a record type
// ("User Field 1", the user dates, flags, amounts and counts), shown in a grid of four
// columns (the data field, its name, its column label and its field code) of which the
// name and the column label are edited in place. The names are kept in the register as
// overrides of the fields' registered definitions.
#pragma once

#include "core/containers/bit_array.h"
#include "lists/listwnd/editable_grid.h"
#include "platform/controls/controls.h"
#include "store/fields/field_id_list.h"
#include "ui/windows/my_dialog.h"

#include <vector>

class CRecordRegister;

constexpr UINT IDD_FIELD_NAMES = 451;
constexpr int IDC_FIELD_NAMES_GRID = 39160;

// The grid's rows, kept in ascending byte order of their first cell.
class CFieldNameRowArray {
public:
    struct Row {
        CStringArray cells;
        int fieldId = 0;
        // The fifth line, the display width: the dialog does not edit it.
        CString width = "0";
        // The cells as the dialog first showed them: a row left as it was writes nothing.
        CStringArray shown;
    };
    int GetSize() const { return int(m_rows.size()); }
    Row& operator[](int i) { return m_rows[size_t(i)]; }
    const Row& operator[](int i) const { return m_rows[size_t(i)]; }
    void RemoveAll() { m_rows.clear(); }
    // The first position whose row does not sort before the given one.
    int LowerBound(const Row& row) const;
    // Adds the row in its sorted place; its position.
    int AddSorted(const Row& row);
    // The position of a row whose first cell equals the given row's exactly, or -1.
    int Find(const Row& row) const;
    void Sort();

private:
    static bool SortsBefore(const Row& a, const Row& b);
    void SortRange(int low, int high);
    std::vector<Row> m_rows;
    int m_nThreshold = 64;
};

// The grid of the dialog: one row per field, the name and column label edited in place.
class CFieldNamesGrid : public CEditableGrid {
public:
    static constexpr int kColumns = 4;
    // Whether a column takes edits: the name (1) and the column label (2).
    static BOOL IsEditableColumn(int column) { return column == 1 || column == 2; }

    CString GetCellText(int row, int column) override;
    void SetCellText(int row, int column, const char* text) override;

    CFieldNameRowArray m_rows;
};

class CFieldNamesDlg : public CMyDialog {
public:
    explicit CFieldNamesDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CFieldIdList m_fieldIds;
    CNamedStringMap m_defaults;
    CNamedStringMap m_overrides;
    CFieldNamesGrid m_grid;
};

// Configure > Advanced > Field Names for a register: runs the dialog on the record type's
// user fields; on OK with changed names the register takes them, the document is marked
// modified and its views are updated. TRUE when the names changed.
BOOL EditRegisterFieldNames(CRecordRegister* reg, CWnd* parent);
// Whether the register's record type has fields the dialog can rename.
BOOL HasRenamableFields(const CRecordRegister* reg);
