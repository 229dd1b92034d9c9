// A column list whose cells are edited where they stand: a click on a cell of an editable
// column opens an editor over it holding the cell's text; Enter, Tab, the arrows and
// paging keep the trimmed text, Escape drops it. A click on a read-only column beeps.
// The owner keeps the rows and answers the cells' texts.
#pragma once

#include "controls/word_list_edit.h"
#include "lists/listwnd/column_list_wnd.h"

class CEditableGrid;

// The editor of one cell: made on the heap, it deletes itself when its window goes.
class CGridCellEdit : public CWordListEdit {
public:
    CGridCellEdit(CEditableGrid* grid, int row, int column, const char* text);

    // Keeps the text (unless Escape ended the edit) and closes the editor.
    virtual void EndEdit();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CEditableGrid* m_pGrid;
    int m_nRow;
    int m_nColumn;
    CString m_strInitial;
    UINT m_nEndKey = 0;
    BOOL m_bEnded = FALSE;

private:
    void Finish(UINT key);
    void WidenToText();
};

class CEditableGrid : public CColumnListWnd {
public:
    CEditableGrid() = default;
    ~CEditableGrid() override;

    // The list window is the dialog's control of that id.
    void Attach(int controlId);
    // The prefix of the keys under which the columns' widths are kept.
    void SetSettingsName(const char* name) { m_strSettingsName = name ? name : ""; }
    void BeginColumns();
    void AddColumn(const char* heading, BOOL editable, int width, const char* key);
    void EndColumns();
    BOOL IsColumnEditable(int column) const;

    virtual CString GetCellText(int row, int column) = 0;
    virtual void SetCellText(int row, int column, const char* text) = 0;

    // A click on a cell: the editor over an editable one, a beep for any other. The
    // editor, when one opened.
    CGridCellEdit* OnClickCell(int row, int column);
    CGridCellEdit* GetEditor() const { return m_pEditor; }
    BOOL IsEditing() const { return m_pEditor && m_pEditor->GetSafeHwnd(); }
    // Ends an open edit now, keeping its text or dropping it (a dialog's OK and Cancel).
    void EndOpenEdit(BOOL commit);

    void DrawCell(CDC* pDC, const CRect& rect, BOOL selected, COLORREF textColour, COLORREF backColour, int row,
                  int column, int format) override;
    void OnEditCurrent() override;

    int m_nControlId = 0;
    CString m_strSettingsName;
    CStringArray m_headings;
    CStringArray m_keys;
    std::vector<int> m_editable;
    int m_nRowCount = 0;
    BOOL m_bCellSelection = TRUE;
    BOOL m_bBandedRows = TRUE;
    // The open editor; it tells the grid when it goes.
    CGridCellEdit* m_pEditor = nullptr;
};

// A row of strings, the first of which orders the rows.
class CStringListObject : public CObject {
public:
    CStringListObject() = default;
    CStringListObject(const CStringListObject& other) { m_strings.Copy(other.m_strings); }
    CStringListObject& operator=(const CStringListObject& other)
    {
        if (this != &other)
            m_strings.Copy(other.m_strings);
        return *this;
    }
    ~CStringListObject() override = default;

    void Add(const char* text) { m_strings.Add(text ? text : ""); }
    // An object without strings counts as having an empty first string.
    static BOOL HasSameFirstString(const CStringListObject& a, const CStringListObject& b);
    static int CompareFirstStrings(const CStringListObject& a, const CStringListObject& b);

    CStringArray m_strings;
};
