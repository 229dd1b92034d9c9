// The pictures of one folder as a grid of cells: each a raised tile with a preview, a
// caption ("name, description of the picture") and a size grip in its corner. The user
// scrolls, selects with the mouse or the keys, chooses with a double click, and drags any
// grip to make every cell larger or smaller; the size is kept in the preferences.
//
// The grid keeps only the file names. Each paint takes a picture from the shared picture
// memory cache and gives it back, so scrolling back over pictures already seen opens no
// file while the cache still holds them.
#pragma once

#include "platform/collections/containers.h"
#include "platform/windows/rubber_band.h"
#include "ui/windows/my_wnd.h"

class CPictureObject;

class CThumbnailGrid : public CMyWnd {
    DECLARE_DYNCREATE(CThumbnailGrid)
public:
    CThumbnailGrid();
    ~CThumbnailGrid() override;

    // Without a class name the window gets the grid's own class; then the cells are laid
    // out.
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;

    // Lists the folder's pictures when it differs (byte for byte, after normalising) from
    // the folder shown, or when reload is set; an empty path empties the grid. A new
    // listing clears the selection; a reload keeps the selected name when it is still
    // there. The top row stays where it can.
    void SetFolder(const char* path, BOOL reload = FALSE);
    // Selects the picture of that name (case ignored) and scrolls it into view; an unknown
    // name clears the selection.
    void SelectByName(const char* name);
    // The folder joined with the selected name; "" with nothing selected.
    CString GetSelectedPath() const;

    int GetCount() const { return static_cast<int>(m_names.GetSize()); }
    int GetSelected() const { return m_nSelected; }
    int GetTopRow() const { return m_nTopRow; }
    int GetColumns() const { return m_nColumns; }
    int GetFullRows() const { return m_nFullRows; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    CSize GetCellSize() const { return CSize(m_nCellWidth, m_nCellHeight); }
    const CString& GetFolder() const { return m_strFolder; }
    const CStringArray& GetNames() const { return m_names; }
    BOOL IsResizing() const { return m_bResizing; }
    // Where the resize frame is (screen coordinates) while the user drags a grip.
    CRect GetResizeFrame() const { return m_resizeFrame; }

    // The window that hears WM_COMMAND IDOK on a double click on a picture; none by default.
    void SetCommandOwner(CWnd* owner) { m_pCommandOwner = owner; }
    // Where the cell size is kept ("Preferences", "ThumbnailCellSize" from construction);
    // reads it at once. Empty texts: the size is neither read nor kept.
    void SetCellSizeKey(const char* section, const char* key);
    // Selects a cell (-1: none), repainting the two cells involved, and scrolls it into
    // view.
    void SelectIndex(int index);
    // The cell under a client point, -1 for none; the cell whose size grip is there, -1.
    int HitTest(CPoint point) const;
    int HitTestGrip(CPoint point) const;
    CRect GetCellRect(int index) const;

    // The arithmetic of the grid, apart from any window.
    struct Layout {
        int columns;
        int fullRows;
        int visibleRows;
        int maxTopRow;
    };
    static Layout ComputeLayout(CSize client, CSize cell, int count);
    // The stored "_x" and "_y" values (negative: absent) as a cell size.
    static CSize CellSizeFromSettings(int width, int height);
    // The cell a key moves the selection s to, before it is kept within the count.
    static int KeyTarget(UINT key, bool ctrl, int s, int columns, int fullRows, int count);

    // Draws one cell in the outer rectangle: the tile, the caption, the grip and, when there
    // is one, the picture fitted into what the caption leaves. The picture may be null (a
    // file that gave no picture is captioned "* unknown format *").
    static void DrawCell(CDC* dc, const CRect& outer, const CString& fileName, CPictureObject* picture,
                         BOOL loaded, BOOL selected, BOOL focused);

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    UINT OnGetDlgCode() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The window class every grid window is made of.
    static const char* const kWindowClass;

private:
    void LayoutCells();
    void LoadCellSize();
    void SaveCellSize() const;
    void ScrollIntoView(int index, int rows);
    void SetTopRow(int row);
    void InvalidateCell(int index);
    void DrawIndex(CDC* dc, int index, const CRect& outer);
    void BeginResize(int cell, CPoint point);
    void EndResize(BOOL apply);

    int m_nCellWidth = 120;
    int m_nCellHeight = 120;
    int m_nColumns = 1;
    int m_nTopRow = 0;
    int m_nVisibleRows = 1;
    int m_nFullRows = 1;
    int m_nMaxTopRow = 0;
    int m_nSelected = -1;
    BOOL m_bResizing = FALSE;
    CRect m_resizeFrame{0, 0, 0, 0};
    CPoint m_lastMouse{0, 0};
    CScreenRubberBand m_band;
    CString m_strFolder;
    CStringArray m_names;
    CWnd* m_pCommandOwner = nullptr;
    CString m_strSizeSection;
    CString m_strSizeKey;
};
