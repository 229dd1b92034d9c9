// The record list control: the records of one index, one row per position of the index,
// one column per column definition of the index. The widths the user gives the columns are
// remembered per index; the selected record is kept across refills and, with remember
// position set, stored as the index's remembered record; tagged records are drawn in the
// tag colour.
#pragma once

#include "lists/listwnd/column_list_wnd.h"

class CRecordIndex;
class CRecordRegister;

// Right click on a record cell (notification LWN_RECORDCELLRCLICK): the row, the column, the
// modifier keys, the point in client coordinates (-1, -1 from the keyboard) and the record
// of the row (0x100000 when none).
struct NMRECORDCELLRCLICK {
    NMHDR hdr;
    int nRow;
    int nColumn;
    int nFlags;
    int x;
    int y;
    LONG nRecord;
};

// What the first column of a record the file holds damaged shows.
inline constexpr char kDamagedRecordText[] = "(damaged record)";

class CRecordListWnd : public CColumnListWnd {
    DECLARE_DYNAMIC(CRecordListWnd)
public:
    static constexpr LONG kNoRecord = 0x100000;

    CRecordListWnd() = default;

    // The columns of the index (none for null) with the remembered widths under keyPrefix
    // (none when empty), and the index's remembered record, or its first, selected.
    void SetIndex(CRecordIndex* index, const char* keyPrefix);
    // Selects a record of the index without repainting: kNoRecord takes the record at the
    // stored position. FALSE without an index or for a record the index does not list.
    BOOL SelectRecord(LONG n);
    // After the index's contents changed: the remembered record when it is still listed,
    // else the record now at the stored position, else the first.
    void ResetSelection();
    // The row count from the index; the selected record's row current and in view (in the
    // middle with centre set); the whole window redrawn.
    void Refresh(BOOL centre);

    CRecordRegister* GetRegister() const;

    void DrawCell(CDC* pDC, const CRect& rect, BOOL selected, COLORREF textColour, COLORREF backColour, int row,
                  int column, int format) override;
    void OnSelChanged() override;
    void OnCellRightClick(int flags, int row, int column, int x, int y) override;
    // With the design guard set, the selection stays while a form is being designed.
    BOOL CanChangeSelection(CString& message) override;
    // While the document defers repainting (its records are changing), the list paints
    // nothing and keeps showing what it showed; it repaints when the deferral ends.
    void OnPaint() override;
    LONG m_nPosition = -1;
    CRecordIndex* m_pIndex = nullptr;
    LONG m_nSelectedRecord = kNoRecord;
    BOOL m_bRememberPosition = 0;
    BOOL m_bDesignGuard = 0;

private:
    void StoreSelection(LONG n, LONG position);
};

// Whether a list whose design guard is set may move its selection now: not while a form is
// being designed (the form shows the list's record), and then the message says why.
BOOL MaySelectAnotherRecord(BOOL designGuard, CString& message);

// The key under which a column's width is remembered: prefix, register, index and the
// field's identifier (or the letters of a custom column's heading).
CString MakeColumnWidthKey(const char* prefix, CRecordRegister& reg, CRecordIndex& index, int fieldId,
                           const CString& heading);
