// The list window with headed columns: columns laid out from their headings, declared
// widths and the widths the user last gave them, a heading band above the rows and a thin
// footer band below them, etched separators, right edges that the mouse drags to resize a
// column, and the process-wide map of remembered widths ("ListWindows"/"Extents" in the
// registry). By default the parent paints each cell (LWN_DRAWCELL); subclasses paint cells
// themselves, usually with DrawCellText.
#pragma once

#include "lists/listwnd/list_wnd.h"

#include "platform/base/object.h"

#include <vector>

// Painting a cell (LWN_DRAWCELL).
struct NMLISTWNDDRAWCELL {
    NMHDR hdr;
    HDC hDC;
    RECT rect;
    int bSelected;
    COLORREF textColour;
    COLORREF backColour;
    int nRow;
    int nColumn;
    int nFormat;
};

// Editing the current cell (LWN_EDITCELL): the cell widened by the column's margins.
struct NMLISTWNDEDITCELL {
    NMHDR hdr;
    RECT rect;
    int nRow;
    int nColumn;
    int nFormat;
};

class CListColumn : public CObject {
    DECLARE_DYNAMIC(CListColumn)
public:
    CListColumn() = default;
    CListColumn(const CListColumn& other) = default;
    CListColumn& operator=(const CListColumn& other) = default;

    // > 0: characters of the list font's average width; < 0: pixels (negated); 0: the
    // heading's width only.
    int m_nWidthSpec = 0;
    int m_nWidth = 0;
    // x of the content, 0 being the left edge of the rows.
    int m_nLeft = 0;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    CString m_strHeading;
    // The name its width is remembered under; empty: neither remembered nor resizable.
    CString m_strKey;
    // The owner's value passed to every cell painting.
    int m_nFormat = 0;
    int m_nRowHeight = 0;
};

class CColumnListWnd : public CListWnd {
    DECLARE_DYNAMIC(CColumnListWnd)
public:
    CColumnListWnd();
    ~CColumnListWnd() override;

    void RemoveAllColumns();
    int AddColumn(const char* heading, int widthSpec, int rowHeight = 0, const char* key = nullptr, int format = 0);
    void MeasureColumns();
    // Narrows a row or band rectangle to one column.
    void GetColumnRect(int column, LPRECT rect) const;

    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    CListColumn* GetColumn(int column) const
    {
        return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)] : nullptr;
    }
    void SetCellMode(BOOL cellMode) { m_bCellMode = cellMode; }
    BOOL IsCellMode() const { return m_bCellMode; }
    int GetCurrentColumn() const { return m_nCurrentColumn; }
    void SetCurrentColumn(int column) { m_nCurrentColumn = column; }
    void SetRowHeightKey(const char* key) { m_strRowHeightKey = key ? key : ""; }
    int GetColumnsRowHeight() const { return m_nColumnsRowHeight; }
    int GetEllipsisWidth() const { return m_nEllipsisWidth; }
    // The column whose right edge lies at a content x (within 2 pixels), or -1.
    int FindColumnEdge(int contentX) const;
    int GetResizingColumn() const { return m_nResizingColumn; }

    void OnBeginPaint(CDC* pDC) override;
    void OnEndPaint(CDC* pDC) override;
    void DrawItem(CDC* pDC, const CRect& rect, int index, BOOL isCurrent) override;
    void DrawFocus(CDC* pDC, const CRect& rect) override;
    void EraseBelowItems(CDC* pDC, int left, int top, int right, int bottom) override;
    void OnItemRightClick(int flags, int index, int x, int y) override;
    void ScrollTo(int x, int top) override;
    void OnItemClicked(int x, int y, int index) override;
    void OnHorzKey(UINT key) override;
    void OnEditCurrent() override;
    virtual void OnCellRightClick(int flags, int row, int column, int x, int y);
    virtual void DrawCell(CDC* pDC, const CRect& rect, BOOL selected, COLORREF textColour, COLORREF backColour,
                          int row, int column, int format);

    // A change of width lays the columns out again, so the spare width is handed out
    // afresh: no scroll bar for width the columns only took because it was there, no
    // empty strip when the list grows.
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Draws or removes (drawing it again) the resize line at a content x.
    void DrawResizeLine(int contentX);
    void EndResize(BOOL apply, int clientX);
    // The separators of the columns over a band of rows (rows and the area below them).
    void DrawSeparators(CDC* pDC, int left, int top, int bottom, BOOL belowRows);

    std::vector<CListColumn*> m_columns;
    int m_nEllipsisWidth = 0;
    CString m_strEllipsis;
    CFont* m_pSavedFont = nullptr;
    int m_nResizingColumn = -1;
    int m_nDragStart = 0;
    int m_nDragLine = 0;
    int m_nDragMin = 0;
    int m_nDragMax = 0;
    int m_nColumnsRowHeight = 0;
    CString m_strRowHeightKey;
    BOOL m_bCellMode = FALSE;
    int m_nCurrentColumn = -1;

private:
    void MeasureColumnsOnce();
    BOOL m_bDragging = FALSE;
    // Set while the columns are measured: the scroll bars that come and go meanwhile change
    // the width, which the measuring itself looks at afterwards.
    BOOL m_bMeasuring = FALSE;
};

// Paints a cell's text from (left + 2, top), cut with the ellipsis "..." when it is too
// wide; the selected flag is not used by the drawing.
void DrawCellText(CDC* pDC, const RECT& rect, BOOL selected, COLORREF textColour, COLORREF backColour,
                  const char* text);

// The remembered widths and row heights of list windows, by key (case-sensitive).
int GetListWndExtent(const char* key);
void SetListWndExtent(const char* key, int value);
// The settings-exchange callback of the map: loads it from, or saves it to, the registry.
BOOL ExchangeListWndExtents(CWnd* window, BOOL load);
// Empties the map (the end of the run, and tests).
void ResetListWndExtents();
