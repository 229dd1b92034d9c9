/*
 * Draws one folder's pictures as a scrolling grid of captioned cells, keeps at most one of them
 * selected, and lets a cell's corner be dragged to resize them all. The state is a list of file
 * names, a selected index (-1 for none) and a top row; pictures are acquired while a cell is
 * painted and released straight after. LayoutCells derives columns, rows and scroll range from the
 * window size, the cell size and the name count, so it has to run after a change to one of these.
 * Hit testing, scrolling, keys and painting then all work from those numbers.
 */
#include "pictures/browse/thumbnail_grid.h"

#include "controls/item_boxes.h"
#include "controls/picture_files.h"
#include "core/files/paths.h"
#include "pictures/browse/file_tree.h"
#include "pictures/picture_cache.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/cursor.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/winapp.h"
#include "ui/windows/layout_utils.h"

#include <algorithm>

// The dialog hands this class to its splitter as a runtime class, so the grid must be creatable by
// name of class alone, through its default constructor.
IMPLEMENT_DYNCREATE(CThumbnailGrid, CMyWnd)

const char* const CThumbnailGrid::kWindowClass = "VelloryThumbnailGrid";

namespace {

constexpr int kDefaultCell = 120;
// The least size a cell can have, whether read from the settings or dragged. HitTestGrip depends
// on it: the grip's reach of 12 plus half a cell, 15, is 27 and still lies inside a cell 30 wide.
constexpr int kMinimumCell = 30;
// Limits only the rubber frame during a drag. A frame let go at 10 pixels still gives a cell of
// kMinimumCell.
constexpr int kSmallestFrame = 10;
constexpr int kGripReach = 12;
constexpr int kCaptionMargin = 14;
constexpr int kPictureFrame = 3;

// The static's initialiser runs once in the program, so each grid's constructor can call this
// without registering the class again.
void RegisterGridClass()
{
    static const bool registered = [] {
        WNDCLASS cls{};
        // Without this style Windows sends no double-click messages to the window, and
        // OnLButtonDblClk would not run.
        cls.style = CS_DBLCLKS;
        cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // A system colour used as a class brush is given as its index plus one.
        cls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        cls.lpszClassName = CThumbnailGrid::kWindowClass;
        RegisterClass(&cls);
        return true;
    }();
    (void)registered;
}

// A name that cannot be split is shown whole, so the caption is not left without a name.
CString CaptionName(const CString& fileName)
{
    CString base;
    if (!SplitFileExtension(fileName, &base, nullptr))
        return fileName;
    return base;
}

} // namespace

CThumbnailGrid::CThumbnailGrid()
{
    // The class has to exist before Create makes a window of it.
    RegisterGridClass();
    // Loads the stored cell size at once. No window exists yet, so LoadCellSize skips the layout
    // and Create does it.
    SetCellSizeKey("Preferences", "ThumbnailCellSize");
}

CThumbnailGrid::~CThumbnailGrid() = default;

// With no class name given, the grid uses its own class and adds the vertical scroll bar that
// LayoutCells drives. A caller that names a class gets the plain base window creation, without
// either the scroll bar style or the first layout.
BOOL CThumbnailGrid::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                            CWnd* pParentWnd, UINT nID, void* pContext)
{
    if (lpszClassName)
        return CMyWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
    if (!CreateEx(0, kWindowClass, lpszWindowName ? lpszWindowName : "", dwStyle | WS_VSCROLL, rect, pParentWnd, nID))
        return FALSE;
    LayoutCells();
    return TRUE;
}

// ---------------------------------------------------------------- cell size

CSize CThumbnailGrid::CellSizeFromSettings(int width, int height)
{
    // One negative value discards both: (-1, 200) gives 120 by 120, while (10, 200) is a stored
    // size and becomes 30 by 200.
    if (width < 0 || height < 0)
        return CSize(kDefaultCell, kDefaultCell);
    return CSize(std::max(width, kMinimumCell), std::max(height, kMinimumCell));
}

void CThumbnailGrid::SetCellSizeKey(const char* section, const char* key)
{
    m_strSizeSection = section ? section : "";
    m_strSizeKey = key ? key : "";
    LoadCellSize();
}

void CThumbnailGrid::LoadCellSize()
{
    // -1 means "not stored" and stays in place when there is no application object or no key, so
    // CellSizeFromSettings then falls back to the default.
    int width = -1, height = -1;
    CWinApp* app = AfxGetApp();
    if (app && !m_strSizeSection.IsEmpty() && !m_strSizeKey.IsEmpty()) {
        width = static_cast<int>(app->GetProfileInt(m_strSizeSection, m_strSizeKey + "_x", -1));
        height = static_cast<int>(app->GetProfileInt(m_strSizeSection, m_strSizeKey + "_y", -1));
    }
    const CSize size = CellSizeFromSettings(width, height);
    m_nCellWidth = size.cx;
    m_nCellHeight = size.cy;
    if (GetSafeHwnd())
        LayoutCells();
}

void CThumbnailGrid::SaveCellSize() const
{
    CWinApp* app = AfxGetApp();
    if (!app || m_strSizeSection.IsEmpty() || m_strSizeKey.IsEmpty())
        return;
    app->WriteProfileInt(m_strSizeSection, m_strSizeKey + "_x", m_nCellWidth);
    app->WriteProfileInt(m_strSizeSection, m_strSizeKey + "_y", m_nCellHeight);
}

// ---------------------------------------------------------------- layout and geometry

CThumbnailGrid::Layout CThumbnailGrid::ComputeLayout(CSize client, CSize cell, int count)
{
    Layout layout{};
    // Sizes, rows and columns are kept at 1 or more, because this function and its callers divide
    // by them.
    const int cellWidth = std::max<int>(cell.cx, 1), cellHeight = std::max<int>(cell.cy, 1);
    layout.fullRows = std::max<int>(client.cy / cellHeight, 1);
    layout.visibleRows = layout.fullRows + (layout.fullRows * cellHeight < client.cy ? 1 : 0);
    layout.columns = std::max<int>(client.cx / cellWidth, 1);
    layout.maxTopRow = std::max(0, (std::max(count, 0) + layout.columns - 1) / layout.columns - layout.fullRows);
    return layout;
}

void CThumbnailGrid::LayoutCells()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const Layout layout = ComputeLayout(client.Size(), GetCellSize(), GetCount());
    m_nColumns = layout.columns;
    m_nFullRows = layout.fullRows;
    m_nVisibleRows = layout.visibleRows;
    m_nMaxTopRow = layout.maxTopRow;
    // A larger window, larger column count or shorter list can leave the top row past the new end;
    // it is pulled back before the scroll bar is told.
    if (m_nTopRow > m_nMaxTopRow)
        m_nTopRow = m_nMaxTopRow;
    // The range is set without redrawing, so the bar is redrawn once, with the position.
    SetScrollRange(SB_VERT, 0, m_nMaxTopRow, FALSE);
    SetScrollPos(SB_VERT, m_nTopRow, TRUE);
    Invalidate();
}

// The rectangle is in client coordinates and moves with scrolling: with 4 columns, cells of 120
// and top row 1, index 9 is column 1, row 2, so left and top are both 120. Cells scrolled off
// above get a negative top.
CRect CThumbnailGrid::GetCellRect(int index) const
{
    if (index < 0)
        return CRect(0, 0, 0, 0);
    const int column = index % m_nColumns, row = index / m_nColumns;
    const int left = column * m_nCellWidth, top = (row - m_nTopRow) * m_nCellHeight;
    return CRect(left, top, left + m_nCellWidth, top + m_nCellHeight);
}

int CThumbnailGrid::HitTest(CPoint point) const
{
    if (point.x < 0 || point.y < 0)
        return -1;
    const int column = point.x / m_nCellWidth;
    // The strip right of the last column must count as empty. Otherwise, with 4 columns, column 4
    // would give the index of the first cell in the next row.
    if (column >= m_nColumns)
        return -1;
    const int index = (point.y / m_nCellHeight + m_nTopRow) * m_nColumns + column;
    return index < GetCount() ? index : -1;
}

// The point is moved back by half a cell before the hit test, because a pixel exactly on a cell's
// right or bottom edge already belongs to its neighbour. The real point is then checked against
// the corner of the cell found.
int CThumbnailGrid::HitTestGrip(CPoint point) const
{
    const int index = HitTest(CPoint(point.x - m_nCellWidth / 2, point.y - m_nCellHeight / 2));
    if (index < 0)
        return -1;
    const CRect cell = GetCellRect(index);
    if (point.x >= cell.right - kGripReach && point.x <= cell.right && point.y >= cell.bottom - kGripReach &&
        point.y <= cell.bottom)
        return index;
    return -1;
}

// ---------------------------------------------------------------- folder and selection

void CThumbnailGrid::SetFolder(const char* path, BOOL reload)
{
    const CString normal = NormaliseBrowsePath(path);
    if (normal.IsEmpty()) {
        m_strFolder.Empty();
        m_names.RemoveAll();
        m_nSelected = -1;
    } else if (normal != m_strFolder || reload) {
        // The selected name is copied before the list is refilled, since its index may belong to
        // another file afterwards. It is kept only on a reload of the same folder; a different
        // folder starts with no selection.
        const CString kept = normal == m_strFolder && m_nSelected >= 0 ? m_names[m_nSelected] : CString();
        m_strFolder = normal;
        ListPictureFiles(m_strFolder, m_names);
        m_nSelected = -1;
        if (!kept.IsEmpty())
            for (INT_PTR i = 0; i < m_names.GetSize(); ++i)
                if (m_names[i] == kept) {
                    m_nSelected = static_cast<int>(i);
                    break;
                }
    }
    LayoutCells();
}

// Takes the first name that matches without regard to case. A null name, or one not in the list,
// clears the selection.
void CThumbnailGrid::SelectByName(const char* name)
{
    for (INT_PTR i = 0; name && i < m_names.GetSize(); ++i)
        if (m_names[i].CompareNoCase(name) == 0) {
            SelectIndex(static_cast<int>(i));
            return;
        }
    SelectIndex(-1);
}

// An empty result means that nothing is selected. The dialog's Select command and the double click
// both depend on that.
CString CThumbnailGrid::GetSelectedPath() const
{
    if (m_nSelected < 0 || m_nSelected >= GetCount())
        return CString();
    return JoinPath(m_strFolder, m_names[m_nSelected]);
}

void CThumbnailGrid::InvalidateCell(int index)
{
    if (!GetSafeHwnd() || index < 0)
        return;
    const int row = index / m_nColumns;
    // The visible rows include a partly shown last one, so that one is repainted too.
    if (row < m_nTopRow || row >= m_nTopRow + m_nVisibleRows)
        return;
    const CRect cell = GetCellRect(index);
    InvalidateRect(&cell, FALSE);
}

// An index outside the list counts as no selection. Both the old and the new cell are invalidated,
// since the frame must vanish from one and appear on the other; if scrolling follows, the whole
// window is invalidated anyway.
void CThumbnailGrid::SelectIndex(int index)
{
    if (index < -1 || index >= GetCount())
        index = -1;
    if (index == m_nSelected)
        return;
    InvalidateCell(m_nSelected);
    InvalidateCell(index);
    m_nSelected = index;
    ScrollIntoView(index, m_nFullRows);
}

void CThumbnailGrid::SetTopRow(int row)
{
    // The clamp needs an upper bound of at least 0, which ComputeLayout guarantees for the last
    // top row.
    row = std::clamp(row, 0, m_nMaxTopRow);
    if (row == m_nTopRow)
        return;
    m_nTopRow = row;
    if (GetSafeHwnd()) {
        SetScrollPos(SB_VERT, m_nTopRow, TRUE);
        Invalidate();
    }
}

// Moves the top row only as far as needed: with 3 rows and top row 0, a cell in row 5 gives top
// row 3, so rows 3 to 5 show. Callers pass the full rows, not the visible ones, so that the cell
// is not left cut off at the bottom.
void CThumbnailGrid::ScrollIntoView(int index, int rows)
{
    if (index < 0 || index >= GetCount())
        return;
    const int row = index / m_nColumns;
    int top = m_nTopRow;
    if (row > m_nTopRow + rows - 1)
        top = row + 1 - rows;
    else if (row < m_nTopRow)
        top = row;
    // Scrolling into view may go past the last full page when the rows asked for are fewer.
    if (top != m_nTopRow) {
        m_nTopRow = std::max(0, top);
        if (GetSafeHwnd()) {
            SetScrollPos(SB_VERT, m_nTopRow, TRUE);
            Invalidate();
        }
    }
}

// ---------------------------------------------------------------- keys

int CThumbnailGrid::KeyTarget(UINT key, bool ctrl, int s, int columns, int fullRows, int count)
{
    columns = std::max(columns, 1);
    switch (key) {
    case VK_PRIOR: {
        // Paging keeps the column: from 5 the target is -7, and adding whole rows gives 1, in the
        // first row.
        int target = s - columns * fullRows;
        while (target < 0)
            target += columns;
        return target;
    }
    case VK_NEXT: {
        // From 25 the target is 37 and goes back by rows to 29, the last cell of that column. The
        // second condition ends the loop in the first row.
        int target = s + columns * fullRows;
        while (target >= count && target >= columns)
            target -= columns;
        return target;
    }
    case VK_END: return ctrl ? count - 1 : s + columns - (s % columns) - 1;
    case VK_HOME: return ctrl ? 0 : s - (s % columns);
    // Left and Right run on across row ends: Left from 4 goes to 3, the last cell of the row
    // above.
    case VK_LEFT: return s - 1;
    case VK_UP: return s - columns < 0 ? s : s - columns;
    case VK_RIGHT: return s + 1;
    // Down stays put when no picture lies directly below: from 27 it would be 31, so the selection
    // remains at 27 although a shorter row follows.
    case VK_DOWN: return s + columns >= count ? s : s + columns;
    default: return s;
    }
}

void CThumbnailGrid::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Keys move an existing selection but do not create one. The count test also keeps the upper
    // bound of the clamp from becoming -1.
    if (m_nSelected < 0 || GetCount() == 0)
        return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int target =
        std::clamp(KeyTarget(nChar, ctrl, m_nSelected, m_nColumns, m_nFullRows, GetCount()), 0, GetCount() - 1);
    if (target != m_nSelected)
        SelectIndex(target);
}

UINT CThumbnailGrid::OnGetDlgCode()
{
    // The arrows and the paging keys move the selection; Tab, Enter and Escape stay the
    // dialog's, so the keyboard can still reach Select and Cancel.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ---------------------------------------------------------------- mouse

void CThumbnailGrid::OnLButtonDown(UINT, CPoint point)
{
    if (CWnd::GetFocus() != this)
        SetFocus();
    // The grip is tested before the selection, so starting a resize leaves the selected picture as
    // it was.
    const int grip = HitTestGrip(point);
    if (grip >= 0) {
        BeginResize(grip, point);
        return;
    }
    SelectIndex(HitTest(point));
}

void CThumbnailGrid::OnRButtonDown(UINT, CPoint point)
{
    if (CWnd::GetFocus() != this)
        SetFocus();
    SelectIndex(HitTest(point));
}

void CThumbnailGrid::OnLButtonDblClk(UINT, CPoint point)
{
    // The second press of a double click selects as the first did.
    if (HitTestGrip(point) < 0)
        SelectIndex(HitTest(point));
    // The command is posted, not sent, so the dialog ends only after this handler has returned. A
    // double click on empty space has just cleared the selection and so posts nothing.
    if (m_pCommandOwner && m_pCommandOwner->GetSafeHwnd() && !GetSelectedPath().IsEmpty())
        m_pCommandOwner->PostMessage(WM_COMMAND, IDOK, 0);
}

void CThumbnailGrid::OnMouseMove(UINT, CPoint point)
{
    if (!m_bResizing) {
        if (HitTestGrip(point) >= 0)
            SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
        return;
    }
    // A drag without the mouse capture would miss the button's release, so it is dropped without
    // changing the size.
    if (CWnd::GetCapture() != this) {
        EndResize(FALSE);
        return;
    }
    // The frame and the last mouse position are in screen coordinates, so the point is converted
    // before the difference is taken.
    CPoint screen = point;
    ClientToScreen(&screen);
    // Only the right and bottom edges follow the mouse; the top-left corner stays on the cell
    // being dragged.
    m_resizeFrame.right = std::max<LONG>(m_resizeFrame.right + screen.x - m_lastMouse.x, m_resizeFrame.left + kSmallestFrame);
    m_resizeFrame.bottom =
        std::max<LONG>(m_resizeFrame.bottom + screen.y - m_lastMouse.y, m_resizeFrame.top + kSmallestFrame);
    m_band.Show(m_resizeFrame);
    m_lastMouse = screen;
    SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
}

void CThumbnailGrid::OnLButtonUp(UINT, CPoint)
{
    if (m_bResizing)
        EndResize(TRUE);
}

BOOL CThumbnailGrid::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bResizing) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    return CMyWnd::OnSetCursor(pWnd, nHitTest, message);
}

// One wheel notch is 120 and moves one row. Turning away from the user gives a positive delta and
// so an earlier row; SetTopRow keeps it in range.
BOOL CThumbnailGrid::OnMouseWheel(UINT, short zDelta, CPoint)
{
    SetTopRow(m_nTopRow - zDelta / 120);
    return TRUE;
}

// Starts from the cell's present rectangle. The flag is set last, when frame, mouse position and
// capture are all ready for OnMouseMove.
void CThumbnailGrid::BeginResize(int cell, CPoint point)
{
    m_resizeFrame = GetCellRect(cell);
    ClientToScreen(&m_resizeFrame);
    m_lastMouse = point;
    ClientToScreen(&m_lastMouse);
    SetCapture();
    SetFocus();
    m_bResizing = TRUE;
    m_band.Show(m_resizeFrame);
}

void CThumbnailGrid::EndResize(BOOL apply)
{
    if (!m_bResizing)
        return;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which would
    // otherwise be taken in WindowProc for a cancelled drag.
    m_bResizing = FALSE;
    m_band.Hide();
    if (CWnd::GetCapture() == this)
        ReleaseCapture();
    if (!apply)
        return;
    // The new size applies to every cell. A frame of 20 by 90 gives cells of 30 by 90.
    m_nCellWidth = std::max<int>(m_resizeFrame.Width(), kMinimumCell);
    m_nCellHeight = std::max<int>(m_resizeFrame.Height(), kMinimumCell);
    LayoutCells();
    // The column count may have changed and moved the selected cell to another row.
    ScrollIntoView(m_nSelected, m_nFullRows);
    SaveCellSize();
}

void CThumbnailGrid::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_nMaxTopRow <= 0)
        return;
    int row = m_nTopRow;
    switch (nSBCode) {
    case SB_LINEUP: row -= 1; break;
    case SB_LINEDOWN: row += 1; break;
    case SB_PAGEUP: row -= m_nFullRows; break;
    case SB_PAGEDOWN: row += m_nFullRows; break;
    // The scroll range counts rows, so the thumb's position is the top row itself.
    case SB_THUMBTRACK: row = static_cast<int>(nPos); break;
    case SB_TOP: row = 0; break;
    case SB_BOTTOM: row = m_nMaxTopRow; break;
    default: return; // the thumb's final position and the end of scrolling change nothing
    }
    SetTopRow(row);
}

// The selected cell's frame colour depends on the focus, so gaining or losing it repaints that one
// cell.
void CThumbnailGrid::OnSetFocus(CWnd*) { InvalidateCell(m_nSelected); }
void CThumbnailGrid::OnKillFocus(CWnd*) { InvalidateCell(m_nSelected); }

void CThumbnailGrid::OnSize(UINT nType, int cx, int cy)
{
    CMyWnd::OnSize(nType, cx, cy);
    LayoutCells();
}

LRESULT CThumbnailGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYUP: return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. If another one takes it during a drag, the
        // resize is cancelled and the old cell size stays.
        if (m_bResizing && reinterpret_cast<HWND>(lParam) != GetSafeHwnd())
            EndResize(FALSE);
        break;
    default: break;
    }
    return CMyWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- painting

BOOL CThumbnailGrid::OnEraseBkgnd(CDC*) { return TRUE; } // the paint covers everything

void CThumbnailGrid::OnPaint()
{
    CPaintDC dc(this);
    CRect update = dc.m_ps.rcPaint;
    if (update.IsRectEmpty())
        GetClientRect(&update);
    // What the cells leave (right of the last column, below the last picture) shows the
    // button face, as the cells' own background does.
    dc.FillSolidRect(&update, GetSysColor(COLOR_BTNFACE));
    // Only rows touching the update area are drawn: with cells of 120 and top row 2, an area from
    // 130 to 250 covers rows 3 to 4.
    const int firstRow = update.top / m_nCellHeight + m_nTopRow;
    const int lastRow = update.bottom / m_nCellHeight + m_nTopRow;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = 0; column < m_nColumns; ++column) {
            const int index = row * m_nColumns + column;
            // Indices rise through both loops, so the first one past the end finishes the
            // painting.
            if (index >= GetCount())
                return;
            const int left = column * m_nCellWidth;
            if (left < update.right && left + m_nCellWidth >= update.left)
                DrawIndex(&dc, index,
                          CRect(left, (row - m_nTopRow) * m_nCellHeight, left + m_nCellWidth,
                                (row - m_nTopRow + 1) * m_nCellHeight));
        }
}

// The index must be within the list. The picture pointer comes from the handle and is used only
// until Release.
void CThumbnailGrid::DrawIndex(CDC* dc, int index, const CRect& outer)
{
    const CString& name = m_names[index];
    const CSize resolution = GetScreenPictureResolution();
    PictureCache handle;
    // A PDF shows its first page, uncoloured, at the screen's resolution. A picture is never
    // shown larger than its cell, so a large photograph is decoded only as large as the cell.
    const SIZE cell = {outer.Width(), outer.Height()};
    const BOOL loaded = handle.Acquire(JoinPath(m_strFolder, name), resolution.cx, resolution.cy, 1.0, 0, 0, 0,
                                       kNoRecolour, 0.0, 0, cell);
    CPictureObject* picture = loaded ? handle.Get() : nullptr;
    DrawCell(dc, outer, name, picture, loaded && picture, index == m_nSelected, CWnd::GetFocus() == this);
    if (loaded)
        handle.Release();
}

void CThumbnailGrid::DrawCell(CDC* dc, const CRect& outer, const CString& fileName, CPictureObject* picture,
                              BOOL loaded, BOOL selected, BOOL focused)
{
    // Two one-pixel bevels leave the inner area. The caption is measured first because it sits at
    // the bottom and its height decides what remains for the picture. In a 120 by 120 cell the
    // inner area is 116 by 116; a caption 26 high leaves 116 by 88, and the frame reduces that to
    // 110 by 82.
    CRect r = outer;
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    dc->Draw3dRect(&r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    r.DeflateRect(1, 1);
    dc->Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    r.DeflateRect(1, 1);
    const CRect inner = r;

    const CString caption =
        CaptionName(fileName) + ", " + (loaded && picture ? picture->GetDescription() : CString("* unknown format *"));
    CFont* font = GetDefaultGuiFont(nullptr);
    CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
    CRect measure(0, 0, std::max<int>(inner.Width() - kCaptionMargin, 1), 0);
    // DT_CALCRECT measures the wrapped text without drawing it, and DT_NOPREFIX shows an ampersand
    // in a file name as it stands. The drawing call must use the same width and wrapping for the
    // height to fit.
    dc->DrawText(caption, caption.GetLength(), &measure, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    const int textHeight = measure.Height();
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    // The margin on the right keeps the caption clear of the size grip.
    CRect text(inner.left, inner.bottom - textHeight, inner.right - kCaptionMargin, inner.bottom);
    dc->DrawText(caption, caption.GetLength(), &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    if (oldFont)
        dc->SelectObject(oldFont);

    // The size grip: three pairs of diagonal strokes in the bottom-right corner.
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* oldPen = dc->SelectObject(&shadow);
    const int right = inner.right, bottom = inner.bottom;
    for (int d : {2, 6, 10}) {
        dc->SelectObject(&shadow);
        dc->MoveTo(right - d, bottom);
        dc->LineTo(right, bottom - d);
        dc->SelectObject(&light);
        dc->MoveTo(right - d - 1, bottom);
        dc->LineTo(right, bottom - d - 1);
    }
    // The old pen goes back before the two local pens are destroyed, since a pen must not be
    // deleted while selected into a device context.
    dc->SelectObject(oldPen);

    CRect area(inner.left, inner.top, inner.right, inner.top + inner.Height() - textHeight - 2);
    if (area.Width() > 2 * kPictureFrame && area.Height() > 2 * kPictureFrame) {
        // The selected cell's frame is the highlight while the grid has the focus, and a
        // quieter shadow while the user works elsewhere in the dialog.
        const COLORREF frame = !selected ? GetSysColor(COLOR_BTNFACE)
                                         : GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
        for (int i = 0; i < kPictureFrame; ++i) {
            CRect ring = area;
            ring.DeflateRect(i, i);
            dc->Draw3dRect(&ring, frame, frame);
        }
    }
    // The frame's room is taken off for unselected cells too, so a picture keeps its size and
    // place when the selection changes.
    area.DeflateRect(kPictureFrame, kPictureFrame);
    // A file that could not be loaded still has its bevels, caption, grip and frame by now; only
    // the picture is left out.
    if (!loaded || !picture || area.Width() <= 0 || area.Height() <= 0)
        return;
    const CSize fitted =
        FitRealSizeOnDevice(dc, area.Width(), area.Height(), picture->GetWidthInches(), picture->GetHeightInches());
    CRect place = AlignRect(fitted.cx, fitted.cy, area.left, area.top, area.right, area.bottom, 0, 0, 0);
    if (place.IsRectEmpty())
        return;
    picture->Draw(dc, &place, &place, CPoint(0, 0));
}
