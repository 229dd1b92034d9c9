/*
 * Lets the cells of a column list be edited in place. OnClickCell opens a CGridCellEdit over a
 * cell and fills it with the text from GetCellText. An ending key, the loss of focus or
 * EndOpenEdit leads to EndEdit, which hands the text back through SetCellText at most once. Grid
 * and editor point at each other, and whichever goes first clears the other's pointer. The
 * functions at the end compare rows of strings by their first string.
 */
#include "lists/listwnd/editable_grid.h"

#include "controls/popup_support.h"
#include "core/desktop/shared_drawing.h"
#include "core/process/shared_objects.h"
#include "core/text/string_helpers.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// ---- the cell editor ------------------------------------------------------------------

CGridCellEdit::CGridCellEdit(CEditableGrid* grid, int row, int column, const char* text)
    : m_pGrid(grid), m_nRow(row), m_nColumn(column), m_strInitial(text ? text : "")
{
    m_bDeleteOnDestroy = TRUE;
}

// The key is stored before the focus moves: SetFocus delivers WM_KILLFOCUS at once, and EndEdit,
// called from there, reads the key to decide whether the text is kept.
void CGridCellEdit::Finish(UINT key)
{
    m_nEndKey = key;
    // Leaving the editor for the list ends the edit through the loss of focus.
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->SetFocus();
    // Reached with the edit still open when no focus change ended it, for instance when the grid
    // has no window.
    if (!m_bEnded)
        EndEdit();
}

void CGridCellEdit::EndEdit()
{
    if (m_bEnded)
        return;
    // Set before the text is handed over, so that a loss of focus during SetCellText does not
    // store it a second time.
    m_bEnded = TRUE;
    if (m_nEndKey != VK_ESCAPE && m_pGrid) {
        m_pGrid->SetCellText(m_nRow, m_nColumn, GetWindowTextString(this));
        if (m_pGrid->GetSafeHwnd())
            m_pGrid->InvalidateItem(m_nRow);
    }
    // Posted rather than destroyed here, because EndEdit runs inside the editor's own message
    // handling and the object goes with its window.
    PostMessage(WM_CLOSE, 0, 0);
}

// Only widens, up to the right edge of the list. With the left edge at 50, a wanted width of 200
// and a client right edge of 220, the right edge becomes min(250, 220) = 220.
void CGridCellEdit::WidenToText()
{
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return;
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    const int wanted = dc.GetTextExtent(text + "  ").cx + 2 * GetSystemMetrics(SM_CXEDGE);
    if (old)
        dc.SelectObject(old);
    CRect rect, client;
    GetWindowRect(&rect);
    // MoveWindow places a child in its parent's client coordinates, so the screen rectangle is
    // converted first.
    m_pGrid->ScreenToClient(&rect);
    m_pGrid->GetClientRect(&client);
    if (wanted > rect.Width() && rect.right < client.right) {
        rect.right = std::min<int>(rect.left + wanted, client.right);
        MoveWindow(&rect);
    }
}

LRESULT CGridCellEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // The editor takes every key, so that Enter, Tab and Escape end the edit, not the dialog.
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE:
            SetWindowText(m_strInitial);
            Finish(VK_ESCAPE);
            return 0;
        case VK_RETURN:
        case VK_TAB:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
            Finish(UINT(wParam));
            return 0;
        default: break;
        }
        break;
    case WM_CHAR:
        if (wParam == 3) {
            // Ctrl+C puts the first text back and keeps it.
            SetWindowText(m_strInitial);
            Finish(3);
            return 0;
        }
        // WM_KEYDOWN has already dealt with these keys; their characters must not reach the edit
        // control as text.
        if (wParam == '\r' || wParam == '\t' || wParam == 27)
            return 0;
        {
            const LRESULT result = CWordListEdit::WindowProc(message, wParam, lParam);
            WidenToText();
            return result;
        }
    case WM_KILLFOCUS:
        if (!m_bEnded)
            EndEdit();
        break;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        // By now the grid may have cleared the pointer or opened another editor, whose pointer
        // must stay.
        if (m_pGrid && m_pGrid->m_pEditor == this)
            m_pGrid->m_pEditor = nullptr;
        break;
    default: break;
    }
    return CWordListEdit::WindowProc(message, wParam, lParam);
}

// ---- the grid -------------------------------------------------------------------------

CEditableGrid::~CEditableGrid()
{
    // An editor that outlives the grid finds a null pointer and stores nothing.
    if (m_pEditor) {
        m_pEditor->m_pGrid = nullptr;
        m_pEditor = nullptr;
    }
}

void CEditableGrid::Attach(int controlId)
{
    m_nControlId = controlId;
    RegisterListWnd(this, controlId);
}

void CEditableGrid::BeginColumns()
{
    RemoveAllColumns();
    m_headings.RemoveAll();
    m_keys.RemoveAll();
    m_editable.clear();
    SetCellMode(m_bCellSelection);
    m_bAlternateShading = m_bBandedRows;
}

void CEditableGrid::AddColumn(const char* heading, BOOL editable, int width, const char* key)
{
    m_headings.Add(heading ? heading : "");
    m_keys.Add(key ? key : "");
    // Settings name "Orders" and key "Qty" give "Orders_Qty", so grids with different settings
    // names can use the same column key. Without a key the base class gets a null one.
    const CString extentKey = key && *key ? m_strSettingsName + "_" + key : CString();
    CColumnListWnd::AddColumn(heading, width, 0, extentKey.IsEmpty() ? nullptr : extentKey.GetString());
    // Runs parallel to the columns: the position here is the column number that IsColumnEditable
    // looks up.
    m_editable.push_back(editable ? 1 : 0);
}

void CEditableGrid::EndColumns()
{
    MeasureColumns();
    SetItemCount(m_nRowCount);
}

void CEditableGrid::EndOpenEdit(BOOL commit)
{
    CGridCellEdit* editor = m_pEditor;
    if (!editor || !editor->GetSafeHwnd())
        return;
    // Cleared first, so the grid no longer counts as editing while SetCellText runs.
    m_pEditor = nullptr;
    if (!editor->m_bEnded) {
        editor->m_nEndKey = commit ? VK_RETURN : VK_ESCAPE;
        editor->EndEdit();
    }
    // Destroys the window now instead of waiting for the WM_CLOSE that EndEdit posted; the editor
    // must not be touched after this.
    editor->DestroyWindow();
}

BOOL CEditableGrid::IsColumnEditable(int column) const
{
    return column >= 0 && column < int(m_editable.size()) && m_editable[size_t(column)] != 0;
}

void CEditableGrid::DrawCell(CDC* pDC, const CRect& rect, BOOL selected, COLORREF textColour, COLORREF backColour,
                             int row, int column, int)
{
    DrawCellText(pDC, rect, selected, textColour, backColour, GetCellText(row, column));
}

void CEditableGrid::OnEditCurrent()
{
    OnClickCell(GetCurrent(), GetCurrentColumn());
}

// Returns null after a beep when the row is out of range or scrolled out of view, the column is
// read-only or the window cannot be made.
CGridCellEdit* CEditableGrid::OnClickCell(int row, int column)
{
    if (row < 0 || row >= m_nRowCount || !IsColumnEditable(column)) {
        RefusalBeep();
        return nullptr;
    }
    if (m_pEditor && m_pEditor->GetSafeHwnd()) {
        // The open editor keeps its text before another opens.
        SetFocus();
        m_pEditor = nullptr;
    }
    CRect rect;
    if (!GetItemRect(rect, row, FALSE)) {
        RefusalBeep();
        return nullptr;
    }
    GetColumnRect(column, &rect);
    const CString text = GetCellText(row, column);
    auto* editor = new CGridCellEdit(this, row, column, text);
    if (!editor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, 1)) {
        delete editor;
        RefusalBeep();
        return nullptr;
    }
    // The editor writes in the font the cells are drawn in, so the text keeps its size
    // while it is edited.
    editor->SetFont(&GetListFont());
    // One text line high, centred on the cell. The font is measured on the list, which is
    // on the screen already.
    TEXTMETRIC metrics{};
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&GetListFont());
        dc.GetTextMetrics(&metrics);
        if (old)
            dc.SelectObject(old);
    }
    int line = metrics.tmHeight;
    if (line <= 0)
        line = std::abs(g_lfGui.lfHeight);
    if (line <= 0)
        line = rect.Height();
    const int standard = g_tmGui.tmHeight > 0 ? int(g_tmGui.tmHeight) : line;
    // A text line of 16, a standard line of 13 and an edge of 2 give 16 + 6 + 4 = 26. On a row 20
    // high the editor then starts 3 pixels above the row.
    const int height = line + std::min(line, standard) / 2 + 2 * GetSystemMetrics(SM_CYEDGE);
    const int top = rect.top + (rect.Height() - height) / 2;
    editor->MoveWindow(rect.left, top, rect.Width(), height);
    editor->SetWindowText(text);
    editor->SetSel(0, -1);
    editor->SetFocus();
    m_pEditor = editor;
    return editor;
}

// ---- rows of strings --------------------------------------------------------------------

namespace {
const char* FirstString(const CStringListObject& row)
{
    return row.m_strings.GetSize() > 0 ? row.m_strings[0].GetString() : "";
}
} // namespace

BOOL CStringListObject::HasSameFirstString(const CStringListObject& a, const CStringListObject& b)
{
    return std::strcmp(FirstString(a), FirstString(b)) == 0;
}

int CStringListObject::CompareFirstStrings(const CStringListObject& a, const CStringListObject& b)
{
    // Bytes compare unsigned, so accented letters sort after the plain ones.
    const int result = std::strcmp(FirstString(a), FirstString(b));
    // strcmp promises only the sign of its result; callers get exactly -1, 0 or 1.
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}
