// The frame window with its menu bar, bars and status bar, and the splitter.
#include "platform/dialogs/dialog.h"
#include "platform/docview/docview.h"
#include "platform/drawing/gdi.h"
#include "platform/resources/resources.h"
#include "platform/windows/key_locks.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/sysmetrics.h"

#include <algorithm>
#include <cstring>

// Draws and lays out an application's main window: a frame with docked bars on top, a status bar
// at the bottom and a view or a splitter of views between them. Size changes run through the
// RecalcLayout methods, which find children by window id, so a pane or status bar must be created
// with the expected id. Commands go from the active view to the frame and then to the application;
// the same route, asked at idle time, turns status indicators on and off. The status bar comes in
// two layers: a control that stores and paints parts in answer to SB_ messages, and above it a
// list of panes from which those parts are recomputed.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CStatusBarCtrl)
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

namespace {

// Makes the window of a view just made from its class. A view deletes itself with its
// window, so a creation that made the window and destroyed it again has already deleted
// the view; one that never got a window is deleted here.
bool CreateNewViewWindow(CWnd* wnd, const CRect& rect, CWnd* parent, UINT id, CCreateContext* context)
{
    bool deleted = false;
    auto* view = dynamic_cast<CView*>(wnd);
    if (view)
        view->m_pDeletedFlag = &deleted;
    const BOOL created = wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent, id, context);
    // From here on wnd may point to a deleted object, so this test comes before anything else
    // touches it.
    if (deleted)
        return false;
    // The flag lives on this function's stack. A view that kept the pointer would write to a dead
    // variable when it is deleted later.
    if (view)
        view->m_pDeletedFlag = nullptr;
    if (!created) {
        if (!wnd->GetSafeHwnd())
            delete wnd;
        return false;
    }
    return true;
}

} // namespace

// Walks up from the window itself, so a frame passed in is its own answer. The climb ends at the
// first window that is not a child: a dialog owned by a frame does not lead to that frame. Null
// gives null.
CFrameWnd* VlGetParentFrame(const CWnd* pWnd)
{
    for (const CWnd* w = pWnd; w; w = (w->GetStyle() & WS_CHILD) ? w->GetParent() : nullptr)
        if (auto* f = dynamic_cast<const CFrameWnd*>(w))
            return const_cast<CFrameWnd*>(f);
    return nullptr;
}

// ================================================================ CStatusBarCtrl

BOOL CStatusBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, STATUSCLASSNAME, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CStatusBarCtrl::SetParts(int nParts, const int* pWidths)
{
    return static_cast<BOOL>(SendMessage(SB_SETPARTS, static_cast<WPARAM>(nParts), reinterpret_cast<LPARAM>(pWidths)));
}

int CStatusBarCtrl::GetParts(int nParts, int* pParts) const
{
    return static_cast<int>(const_cast<CStatusBarCtrl*>(this)->SendMessage(SB_GETPARTS, static_cast<WPARAM>(nParts),
                                                                           reinterpret_cast<LPARAM>(pParts)));
}

// The pane index and the drawing type travel in one wParam, the index in the low byte and the type
// in the byte above it. Pane 2 with SBT_NOBORDERS (0x0100) is sent as 0x0102, which WindowProc
// splits again with the masks 0xFF and 0xFF00.
BOOL CStatusBarCtrl::SetText(LPCSTR lpszText, int nPane, int nType)
{
    return static_cast<BOOL>(
        SendMessage(SB_SETTEXT, static_cast<WPARAM>(nPane | nType), reinterpret_cast<LPARAM>(lpszText)));
}

// Reads the stored members directly instead of sending a message; the SB_GETTEXT handler itself
// relies on this method. An index outside the parts gives an empty string and leaves *pType
// unwritten.
CString CStatusBarCtrl::GetText(int nPane, int* pType) const
{
    if (nPane == static_cast<int>(SB_SIMPLEID)) {
        if (pType)
            *pType = 0;
        return m_simpleText;
    }
    if (nPane < 0 || nPane >= static_cast<int>(m_texts.size()))
        return CString();
    if (pType)
        *pType = static_cast<int>(m_types[static_cast<size_t>(nPane)]);
    return m_texts[static_cast<size_t>(nPane)];
}

void CStatusBarCtrl::SetSimple(BOOL bSimple) { SendMessage(SB_SIMPLE, bSimple); }

BOOL CStatusBarCtrl::IsSimple() const { return m_simple; }

void CStatusBarCtrl::SetMinHeight(int nMin) { SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(nMin)); }

BOOL CStatusBarCtrl::GetRect(int nPane, LPRECT lpRect) const
{
    return static_cast<BOOL>(const_cast<CStatusBarCtrl*>(this)->SendMessage(SB_GETRECT, static_cast<WPARAM>(nPane),
                                                                            reinterpret_cast<LPARAM>(lpRect)));
}

// The height of the dialog font plus 8 pixels, raised to the minimum set through SB_SETMINHEIGHT:
// a font 13 high gives 21, or 30 when the minimum is 30. The frame's RecalcLayout asks for it on
// each layout, so a new minimum shows at the next one.
int CStatusBarCtrl::GetWantedHeight() const
{
    const int h = VlMeasureDialogBaseUnits(VlGetDialogFont()).cy + 8;
    return vl_max(h, m_minHeight);
}

LRESULT CStatusBarCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Parts are given by their right edges. The three vectors are kept at the same length here,
    // which is what lets OnPaint index texts and types by part number. Parts that survive a resize
    // keep their text; added ones start empty with type 0.
    case SB_SETPARTS: {
        const int n = static_cast<int>(wParam);
        const int* widths = reinterpret_cast<const int*>(lParam);
        if (n <= 0 || n > 256 || !widths)
            return FALSE;
        m_parts.assign(widths, widths + n);
        m_texts.resize(static_cast<size_t>(n));
        m_types.resize(static_cast<size_t>(n));
        Invalidate();
        return TRUE;
    }
    // Returns the full number of parts even when the caller passes no array or a shorter one, so a
    // first call with null can be used to size the array.
    case SB_GETPARTS: {
        const int n = static_cast<int>(wParam);
        auto* out = reinterpret_cast<int*>(lParam);
        for (int i = 0; out && i < n && i < static_cast<int>(m_parts.size()); ++i)
            out[i] = m_parts[static_cast<size_t>(i)];
        return static_cast<LRESULT>(m_parts.size());
    }
    // A null text is stored as an empty one. The simple text has its own slot, so writing it
    // leaves the parts' texts alone and they reappear as they were when simple mode ends.
    case SB_SETTEXT: {
        const int part = static_cast<int>(wParam & 0xFF);
        const UINT type = static_cast<UINT>(wParam & 0xFF00);
        const CString text = reinterpret_cast<LPCSTR>(lParam) ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (part == static_cast<int>(SB_SIMPLEID)) {
            m_simpleText = text;
        } else {
            if (part >= static_cast<int>(m_texts.size()))
                return FALSE;
            m_texts[static_cast<size_t>(part)] = text;
            m_types[static_cast<size_t>(part)] = type;
        }
        Invalidate();
        return TRUE;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
        const int part = static_cast<int>(wParam & 0xFF);
        const CString text = GetText(part);
        // The terminator is copied too: the buffer must hold one character more than
        // SB_GETTEXTLENGTH reports.
        if (message == SB_GETTEXT && lParam)
            std::memcpy(reinterpret_cast<char*>(lParam), text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
        return text.GetLength();
    }
    case SB_SIMPLE:
        m_simple = wParam != 0;
        Invalidate();
        return 0;
    case SB_ISSIMPLE: return m_simple;
    case SB_SETMINHEIGHT: m_minHeight = static_cast<int>(wParam); return 0;
    // A part begins where the one before it ends, and an edge that is negative or beyond the
    // window means the window's right side. With edges 200, 280 and -1 in a window 300 wide, part
    // 1 covers 200 to 280 and part 2 covers 280 to 300.
    case SB_GETRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        const int part = static_cast<int>(wParam);
        if (!r || part < 0 || part >= static_cast<int>(m_parts.size()))
            return FALSE;
        CRect client;
        GetClientRect(&client);
        const int left = part == 0 ? 0 : m_parts[static_cast<size_t>(part - 1)];
        int right = m_parts[static_cast<size_t>(part)];
        if (right < 0 || right > client.right)
            right = client.right;
        *r = RECT{left, 0, right, client.bottom};
        return TRUE;
    }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Paints either the single simple text or all the parts, from the stored members alone.
// DT_NOPREFIX keeps an ampersand in a text visible instead of underlining the next letter.
void CStatusBarCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CFont* old = dc.SelectObject(VlGetDialogFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    if (m_simple) {
        CRect r = client;
        r.DeflateRect(4, 1);
        dc.DrawText(m_simpleText, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
        for (size_t i = 0; i < m_parts.size(); ++i) {
            CRect r;
            GetRect(static_cast<int>(i), &r);
            // This pixel and the 3 taken off below add up to 4 on each side, the 8 that
            // CStatusBar::ApplyParts adds to a pane's width so that its text fits.
            r.DeflateRect(1, 2);
            if (!(m_types[i] & SBT_NOBORDERS))
                dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            r.DeflateRect(3, 0);
            dc.DrawText(m_texts[i], &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    // The dialog font must not be left selected when the paint context is released.
    dc.SelectObject(old);
}

// ================================================================ CStatusBar

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CStatusBarCtrl::Create(dwStyle, CRect(0, 0, 100, 20), pParentWnd, nID))
        return FALSE;
    // The width of 100 is provisional. The frame's RecalcLayout stretches the bar to the client
    // area, provided nID is the id that GetMessageBar looks up.
    SetWindowPos(nullptr, 0, 0, 100, GetWantedHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Builds the pane list from string ids. An id whose string cannot be loaded still gets its pane,
// with empty text, and the rest are processed as usual; the result is then FALSE. Bad arguments
// are refused before the old panes are cleared.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount <= 0 || !lpIDArray)
        return FALSE;
    m_panes.clear();
    BOOL ok = TRUE;
    // Measured on a memory context: a window's own context exists only while it paints.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(VlGetDialogFont());
    for (int i = 0; i < nIDCount; ++i) {
        Pane p{lpIDArray[i], SBPS_NORMAL, 0, CString()};
        if (p.id != ID_SEPARATOR) {
            // An indicator is as wide as its text, which is also what it shows.
            if (!p.text.LoadString(p.id))
                ok = FALSE;
            p.cx = dc.GetTextExtent(p.text).cx;
            // A key's indicator shows nothing until an update has found its lock on: the
            // questions of a start-up come before the first idle moment.
            if (p.id == ID_INDICATOR_CAPS || p.id == ID_INDICATOR_NUM)
                p.style |= SBPS_DISABLED;
        }
        m_panes.push_back(p);
    }
    dc.SelectObject(old);
    // A leading separator becomes the message area: it has no text of its own, takes the spare
    // width and is drawn without a border. CFrameWnd::SetMessageText writes to pane 0 for this
    // reason.
    if (!m_panes.empty() && m_panes[0].id == ID_SEPARATOR)
        m_panes[0].style |= SBPS_STRETCH | SBPS_NOBORDERS;
    ApplyParts();
    return ok;
}

// Turns the pane list into the control's right edges, texts and types. Every change to a style or
// width must end here, because the control knows nothing of the panes. Before there is a window or
// a pane it does nothing, which covers a resize that comes before SetIndicators.
void CStatusBar::ApplyParts()
{
    if (!m_hWnd || m_panes.empty())
        return;
    CRect client;
    GetClientRect(&client);
    // The stretching pane takes what the others leave.
    int fixed = 0;
    for (const Pane& p : m_panes)
        if (!(p.style & SBPS_STRETCH))
            fixed += p.cx + 8;
    std::vector<int> edges;
    int x = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& p = m_panes[i];
        // In a window 400 wide, a stretching pane and two panes with text 32 wide give fixed = 80,
        // so the first takes 320 and the edges are 320, 360 and -1. In a window narrower than the
        // fixed panes the stretching one shrinks to 0.
        const int w = (p.style & SBPS_STRETCH) ? vl_max(client.Width() - fixed, 0) : p.cx + 8;
        x += w;
        // The last edge is -1, so the last pane reaches the right side whatever the sum of the
        // widths is.
        edges.push_back(i + 1 == m_panes.size() ? -1 : x);
    }
    CStatusBarCtrl::SetParts(static_cast<int>(edges.size()), edges.data());
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& p = m_panes[i];
        const UINT type = (p.style & SBPS_NOBORDERS) ? SBT_NOBORDERS : 0;
        // A disabled pane is sent an empty text while its own text stays in the list, ready for
        // when it is enabled again. Its width does not change, so the neighbours stay where they
        // are.
        CStatusBarCtrl::SetText((p.style & SBPS_DISABLED) ? "" : p.text.GetString(), static_cast<int>(i),
                                static_cast<int>(type));
    }
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CStatusBarCtrl::OnSize(nType, cx, cy);
    // The stretching pane's width depends on the client width, so the edges have to be worked out
    // anew for each size.
    ApplyParts();
}

// With the same id in several panes, the leftmost is returned; -1 means there is none.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!GetRect(nIndex, lpRect))
        *lpRect = RECT{0, 0, 0, 0};
}

// Stores the text even while the pane is disabled; ApplyParts brings it out once the style allows.
// The pane keeps its width, so a longer text is cut off unless SetPaneInfo widens it.
BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    p.text = lpszNewText ? lpszNewText : "";
    if (!(p.style & SBPS_DISABLED))
        CStatusBarCtrl::SetText(p.text, nIndex, (p.style & SBPS_NOBORDERS) ? SBT_NOBORDERS : 0);
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

// Replaces the whole style, so a disabled or stretching pane stays that way only if nStyle says so
// again. cxWidth is the width of the text; ApplyParts adds the margins.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    p.id = nID;
    p.style = nStyle;
    p.cx = cxWidth;
    ApplyParts();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& p = m_panes[static_cast<size_t>(nIndex)];
    nID = p.id, nStyle = p.style, cxWidth = p.cx;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    // Idle updates set the same style again and again. Leaving early when nothing changed spares a
    // new layout and a repaint each time.
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<size_t>(nIndex)].style == nStyle)
        return;
    m_panes[static_cast<size_t>(nIndex)].style = nStyle;
    ApplyParts();
}

namespace {
// An indicator pane as a command's user-interface element: disabled shows nothing.
class CStatusCmdUI : public CCmdUI {
public:
    // Must be set before DoUpdate, since the overrides use it without a test.
    CStatusBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override
    {
        // Records that a handler has decided the state, so that DoUpdate does not disable the pane
        // for want of one.
        m_bEnableChanged = TRUE;
        const UINT style = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        const UINT style = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText); }
};
} // namespace

// Asks pTarget about each pane that is not a separator, with one state object moved from pane to
// pane. The answers come back through the CStatusCmdUI overrides, which change this bar's panes
// during the loop but not their number.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = GetItemID(i);
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// ================================================================ CSplitterWnd

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

// Makes the empty grid; CreateView fills the cells afterwards. The limit of 16 rows and columns
// keeps the ids of IdFromRowCol unique, and a splitter that already has a window is refused.
BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16 || m_hWnd)
        return FALSE;
    m_nRows = nRows;
    m_nCols = nCols;
    // The size tables are filled before the window exists, because a WM_SIZE during creation leads
    // to RecalcLayout, which indexes them by the row and column counts.
    m_rows.assign(static_cast<size_t>(nRows), RowColInfo{});
    m_cols.assign(static_cast<size_t>(nCols), RowColInfo{});
    CRect rc;
    pParentWnd->GetClientRect(&rc);
    return CreateEx(0, "VlSplitter", "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rc, pParentWnd, nID);
}

// The id is the only record of a pane's cell: GetPane finds the window by it and no pointers are
// kept. Row 1, column 2 is AFX_IDW_PANE_FIRST + 18, and cell 0, 0 has the first id itself.
int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col;
}

// Fails on a cell outside the grid or already taken. The sizes belong to the whole column and row,
// so the last view created in a column decides its ideal width.
BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !pViewClass || GetPane(row, col))
        return FALSE;
    m_cols[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
    m_rows[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
    auto* wnd = dynamic_cast<CWnd*>(pViewClass->CreateObject());
    if (!wnd)
        return FALSE;
    if (!CreateNewViewWindow(wnd, CRect(0, 0, sizeInit.cx, sizeInit.cy), this,
                             static_cast<UINT>(IdFromRowCol(row, col)), pContext))
        return FALSE;
    if (pContext)
        pContext->m_pLastView = dynamic_cast<CView*>(wnd);
    RecalcLayout();
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const { return GetDlgItem(IdFromRowCol(row, col)); }

// Finds the cell by comparing window pointers. The outputs are written on success alone, and a
// null window matches no cell, not even an empty one.
BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c)
            if (pWnd && GetPane(r, c) == pWnd) {
                if (pRow)
                    *pRow = r;
                if (pCol)
                    *pCol = c;
                return TRUE;
            }
    return FALSE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row < 0 || row >= m_nRows)
        return;
    cyCur = m_rows[static_cast<size_t>(row)].nCurSize;
    cyMin = m_rows[static_cast<size_t>(row)].nMinSize;
}

// Stores the sizes without moving anything: they take effect at the next RecalcLayout. Negative
// values become 0.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= m_nRows)
        return;
    m_rows[static_cast<size_t>(row)].nIdealSize = vl_max(cyIdeal, 0);
    m_rows[static_cast<size_t>(row)].nMinSize = vl_max(cyMin, 0);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col < 0 || col >= m_nCols)
        return;
    cxCur = m_cols[static_cast<size_t>(col)].nCurSize;
    cxMin = m_cols[static_cast<size_t>(col)].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= m_nCols)
        return;
    m_cols[static_cast<size_t>(col)].nIdealSize = vl_max(cxIdeal, 0);
    m_cols[static_cast<size_t>(col)].nMinSize = vl_max(cxMin, 0);
}

// Each pane but the last gets its ideal size (never below its minimum: below it the pane
// is folded away to 0); the last takes the rest.
void CSplitterWnd::LayoutInfo(std::vector<RowColInfo>& info, int total, int bar)
{
    int left = total;
    for (size_t i = 0; i < info.size(); ++i) {
        RowColInfo& rc = info[i];
        if (i + 1 == info.size()) {
            rc.nCurSize = vl_max(left, 0);
            break;
        }
        int size = vl_min(rc.nIdealSize, vl_max(left - bar, 0));
        if (size < rc.nMinSize)
            size = 0;
        rc.nCurSize = size;
        left -= size + bar;
    }
}

// Sizes are computed first for columns and rows, then the panes are placed from the top left. The
// same walk, pane size then bar width, is repeated in OnPaint, HitTest and the mouse handlers; a
// change to one must be made in all.
void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    LayoutInfo(m_cols, client.Width(), m_cxSplitter);
    LayoutInfo(m_rows, client.Height(), m_cySplitter);
    int y = 0;
    for (int r = 0; r < m_nRows; ++r) {
        int x = 0;
        const int h = m_rows[static_cast<size_t>(r)].nCurSize;
        for (int c = 0; c < m_nCols; ++c) {
            const int w = m_cols[static_cast<size_t>(c)].nCurSize;
            if (CWnd* pane = GetPane(r, c)) {
                pane->MoveWindow(x, y, w, h);
                // A folded pane is hidden but its bar remains, so it can be dragged open again.
                // SW_SHOWNA shows a pane without activating it.
                pane->ShowWindow(w > 0 && h > 0 ? SW_SHOWNA : SW_HIDE);
            }
            // The bar's width is added after a folded pane as well, in step with LayoutInfo, which
            // subtracts it for each pane but the last.
            x += w + m_cxSplitter;
        }
        y += h + m_cySplitter;
    }
    Invalidate();
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    if (!pDC)
        return;
    if (nType == splitBar || nType == splitIntersection) {
        pDC->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
        pDC->Draw3dRect(&rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    } else if (nType == splitBorder) {
        pDC->Draw3dRect(&rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
}

// Paints the bars alone; the panes are windows of their own. Each bar runs the full height or
// width of the client area, and the row bars are drawn over the column bars where they cross.
void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    int x = 0;
    for (int c = 0; c + 1 < m_nCols; ++c) {
        x += m_cols[static_cast<size_t>(c)].nCurSize;
        OnDrawSplitter(&dc, splitBar, CRect(x, 0, x + m_cxSplitter, client.bottom));
        x += m_cxSplitter;
    }
    int y = 0;
    for (int r = 0; r + 1 < m_nRows; ++r) {
        y += m_rows[static_cast<size_t>(r)].nCurSize;
        OnDrawSplitter(&dc, splitBar, CRect(0, y, client.right, y + m_cySplitter));
        y += m_cySplitter;
    }
}

// Returns 101 plus the column, or 201 plus the row, of the pane before the bar that was hit, and 0
// for no bar. With at most 16 of each, the two ranges cannot meet. Columns are tested first, so a
// point where two bars cross counts as the column's bar.
int CSplitterWnd::HitTest(CPoint pt) const
{
    int x = 0;
    for (int c = 0; c + 1 < m_nCols; ++c) {
        x += m_cols[static_cast<size_t>(c)].nCurSize;
        if (pt.x >= x && pt.x < x + m_cxSplitter)
            return 101 + c;
        x += m_cxSplitter;
    }
    int y = 0;
    for (int r = 0; r + 1 < m_nRows; ++r) {
        y += m_rows[static_cast<size_t>(r)].nCurSize;
        if (pt.y >= y && pt.y < y + m_cySplitter)
            return 201 + r;
        y += m_cySplitter;
    }
    return 0;
}

// Expects m_ptTrackOffset to be set already. The mouse is captured so that moves and the release
// of the button still arrive when the pointer leaves the bar for a pane or another window.
void CSplitterWnd::StartTracking(int ht)
{
    if (ht <= 0)
        return;
    m_htTrack = ht;
    m_bTracking = true;
    if (m_ptTrackOffset.x < 0 || m_ptTrackOffset.y < 0)
        m_ptTrackOffset = CPoint(0, 0);
    SetCapture();
}

// Does nothing when no drag is running, so OnLButtonUp can call it for every click. The state is
// cleared before the capture is released, and a capture held by another window is left alone.
void CSplitterWnd::StopTracking(BOOL)
{
    if (!m_bTracking)
        return;
    m_bTracking = false;
    m_htTrack = 0;
    m_ptTrackOffset = CPoint(0, 0);
    if (GetCapture() == this)
        ReleaseCapture();
    RecalcLayout();
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    const int ht = HitTest(point);
    if (ht <= 0)
        return;
    // Where on the bar it was taken: the bar keeps that distance to the mouse.
    int start = 0;
    // Adds up the panes and the bars between them as far as the bar that was hit. For code 102
    // with columns of 100 and 80 and a bar of 4, the bar starts at 184, so a click at 186 gives an
    // offset of 2.
    if (ht < 201)
        for (int i = 0; i <= ht - 101; ++i)
            start += m_cols[static_cast<size_t>(i)].nCurSize + (i < ht - 101 ? m_cxSplitter : 0);
    else
        for (int i = 0; i <= ht - 201; ++i)
            start += m_rows[static_cast<size_t>(i)].nCurSize + (i < ht - 201 ? m_cySplitter : 0);
    m_ptTrackOffset = ht < 201 ? CPoint(point.x - start, 0) : CPoint(0, point.y - start);
    StartTracking(ht);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking)
        return;
    // The bar follows the mouse: the pane before it takes the new size.
    if (m_htTrack >= 101 && m_htTrack < 201) {
        const int c = m_htTrack - 101;
        int start = 0;
        for (int i = 0; i < c; ++i)
            start += m_cols[static_cast<size_t>(i)].nCurSize + m_cxSplitter;
        // Continuing with columns of 100 and 80, a bar of 4 and an offset of 2: a move to 206
        // gives 206 - 2 - 104 = 100 for the second column. The ideal size is written, not the
        // current one, so LayoutInfo still applies the minimum and can fold the pane during the
        // drag.
        m_cols[static_cast<size_t>(c)].nIdealSize = vl_max(point.x - m_ptTrackOffset.x - start, 0);
    } else if (m_htTrack >= 201) {
        const int r = m_htTrack - 201;
        int start = 0;
        for (int i = 0; i < r; ++i)
            start += m_rows[static_cast<size_t>(i)].nCurSize + m_cySplitter;
        m_rows[static_cast<size_t>(r)].nIdealSize = vl_max(point.y - m_ptTrackOffset.y - start, 0);
    }
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) { StopTracking(TRUE); }

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Prefers the frame's active view if it is a direct pane here. Otherwise, as when a pane is a
// plain window or a nested splitter, it climbs from the focused window to the child just below
// this splitter. Null means that neither lies in a cell.
CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* view = nullptr;
    if (CFrameWnd* frame = VlGetParentFrame(this))
        view = frame->GetActiveView();
    if (!view || !IsChildPane(view, pRow, pCol)) {
        view = CWnd::GetFocus();
        while (view && view->GetParent() != this)
            view = view->GetParent();
        if (!view || !IsChildPane(view, pRow, pCol))
            return nullptr;
    }
    return view;
}

// A given window takes precedence over the row and column. A view inside a frame is activated
// through the frame, which keeps track of the active view; any other pane just receives the focus.
void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pane = pWnd ? pWnd : GetPane(row, col);
    if (!pane)
        return;
    if (auto* view = dynamic_cast<CView*>(pane))
        if (CFrameWnd* frame = VlGetParentFrame(this)) {
            frame->SetActiveView(view);
            return;
        }
    pane->SetFocus();
}

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The splitter's own handlers have the first say; the frame gets what they leave.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // Commands of the panes' controls go on to the frame.
    CFrameWnd* frame = VlGetParentFrame(GetParent());
    return frame ? static_cast<BOOL>(frame->SendMessage(WM_COMMAND, wParam, lParam)) : FALSE;
}

// Once a frame is found the result is TRUE whatever the frame did with the notification, and its
// answer is passed back in *pResult, which must not be null.
BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CFrameWnd* frame = VlGetParentFrame(GetParent());
    if (!frame)
        return FALSE;
    *pResult = frame->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}

// ================================================================ CFrameWnd

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    if (m_hWnd)
        DestroyWindow();
    // The table was loaded by LoadFrame and belongs to the frame. It goes after the window, which
    // uses it to translate keys.
    if (m_hAccelTable)
        DestroyAcceleratorTable(m_hAccelTable);
}

// One resource id stands for the title string, the menu and the accelerators. The title is the
// string up to its first line break, so "Editor\nText" gives "Editor". Id 0 makes a frame without
// any of the three.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title;
    if (nIDResource) {
        CString strings;
        strings.LoadString(nIDResource);
        const int nl = strings.Find('\n');
        title = nl < 0 ? strings : strings.Left(nl);
    }
    m_strTitle = title;
    // The menu is looked up beforehand because Create fails on a menu it cannot load; a resource
    // id without a menu is allowed here.
    HRSRC menuRes = nIDResource ? FindResource(nullptr, MAKEINTRESOURCE(nIDResource), RT_MENU) : nullptr;
    if (!Create(nullptr, title, dwDefaultStyle, CRect(100, 100, 900, 700), pParentWnd,
                menuRes ? MAKEINTRESOURCE(nIDResource) : nullptr, 0, pContext))
        return FALSE;
    if (nIDResource)
        m_hAccelTable = LoadAccelerators(nullptr, MAKEINTRESOURCE(nIDResource));
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    // The menu is loaded ahead of the window because OnCreate, which runs inside CreateEx,
    // attaches it. One loaded earlier is kept.
    if (lpszMenuName && !m_menuDefault.GetSafeHmenu()) {
        const BOOL loaded = IS_INTRESOURCE(lpszMenuName)
                                ? m_menuDefault.LoadMenu(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszMenuName)))
                                : m_menuDefault.LoadMenu(lpszMenuName);
        if (!loaded)
            return FALSE;
    }
    if (m_strTitle.IsEmpty() && lpszWindowName)
        m_strTitle = lpszWindowName;
    // CreateEx has no way to hand the context to OnCreate, so it waits in this member. It belongs
    // to the caller and is dropped as soon as creation returns.
    m_pPendingContext = pContext;
    CRect rc(rect);
    // The two FWS flags are meant for the framework and not for the window. WS_VISIBLE is held
    // back until the client area has been built, so the frame does not appear half finished.
    const BOOL ok = CreateEx(dwExStyle, lpszClassName ? lpszClassName : "VlFrame", lpszWindowName,
                             dwStyle & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE | WS_VISIBLE), rc,
                             pParentWnd, 0);
    m_pPendingContext = nullptr;
    if (!ok)
        return FALSE;
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The window's own menu bar (platform/menus/menubar.h) shows it above the client area.
    if (m_menuDefault.GetSafeHmenu())
        SetMenu(&m_menuDefault);
    // The view is created after the menu bar is attached and before the layout, which then has
    // something to place. Returning -1 makes CreateEx fail.
    if (!OnCreateClient(lpcs, m_pPendingContext))
        return -1;
    RecalcLayout();
    return 0;
}

// A context without a view class is no error: the frame just starts with an empty client area. A
// view gets AFX_IDW_PANE_FIRST, the id under which RecalcLayout finds the window to fill the
// middle.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    auto* wnd = dynamic_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (!wnd)
        return nullptr;
    // The 10 by 10 size is a placeholder; the next RecalcLayout sizes the pane with the first id.
    if (!CreateNewViewWindow(wnd, CRect(0, 0, 10, 10), this, nID, pContext))
        return nullptr;
    if (auto* view = dynamic_cast<CView*>(wnd))
        pContext->m_pLastView = view;
    return wnd;
}

// Records the active view and tells the old and the new one; the focus is not moved here. Setting
// the same view again does nothing, and null leaves no view active.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    // Stored before the calls below, so a view that asks the frame for its active view during the
    // change sees the new one.
    m_pViewActive = pViewNew;
    if (bNotify && old && old->GetSafeHwnd())
        old->OnActivateView(FALSE, pViewNew, old);
    if (bNotify && pViewNew && pViewNew->GetSafeHwnd())
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // The first view becomes the active one when none is yet.
    if (!m_pViewActive) {
        // Searches level by level below the first pane. Children are put in at the front and taken
        // from the back: for children A and B the list becomes B, A, and A is examined first. A
        // missing pane is a null entry that is skipped, which ends the search.
        std::vector<CWnd*> pending{GetDlgItem(AFX_IDW_PANE_FIRST)};
        while (!pending.empty() && !m_pViewActive) {
            CWnd* w = pending.back();
            pending.pop_back();
            if (!w)
                continue;
            if (auto* v = dynamic_cast<CView*>(w)) {
                // No notification yet: the view hears of its activation at the end, after its
                // initial update and once the frame is shown.
                SetActiveView(v, FALSE);
                break;
            }
            for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
                pending.insert(pending.begin(), c);
        }
    }
    if (pDoc) {
        // Every view of the document in this frame hears WM_INITIALUPDATE once.
        POSITION pos = pDoc->GetFirstViewPosition();
        // The views are gathered first, so that a handler of WM_INITIALUPDATE that changes the
        // document's list does not disturb the walk. Views of the document in other frames are
        // left out.
        std::vector<CView*> views;
        while (pos)
            if (CView* v = pDoc->GetNextView(pos); v && v->GetParentFrame() == this)
                views.push_back(v);
        for (CView* v : views)
            v->SendMessage(WM_INITIALUPDATE);
    }
    OnUpdateFrameTitle(TRUE);
    RecalcLayout();
    if (bMakeVisible) {
        ShowWindow(SW_SHOW);
        if (m_pViewActive)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
}

// Document "Report" in frame "Editor" gives "Report - Editor"; without a frame title it is just
// "Report". An untitled document or FALSE leaves the frame title alone.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    CString text = m_strTitle;
    if (bAddToTitle && doc && !doc->GetTitle().IsEmpty())
        text = doc->GetTitle() + (m_strTitle.IsEmpty() ? CString() : " - " + m_strTitle);
    CString current;
    GetWindowText(current);
    // Setting an equal title again would redraw the caption for nothing.
    if (current != text)
        SetWindowText(text);
}

// Bars are stacked from the top in the order they were docked, and docking one twice has no
// effect. The frame keeps a plain pointer, so a bar must be taken out with RemoveControlBar before
// its object is deleted.
void CFrameWnd::DockControlBar(CWnd* pBar)
{
    if (!pBar || std::find(m_topBars.begin(), m_topBars.end(), pBar) != m_topBars.end())
        return;
    m_topBars.push_back(pBar);
    RecalcLayout();
}

void CFrameWnd::RemoveControlBar(CWnd* pBar)
{
    auto it = std::find(m_topBars.begin(), m_topBars.end(), pBar);
    if (it == m_topBars.end())
        return;
    m_topBars.erase(it);
    RecalcLayout();
}

// A hidden bar stays docked and keeps its place in the order; the layout skips it. With bDelay the
// room is given up or taken at the next RecalcLayout, which helps when several bars change
// together.
void CFrameWnd::ShowControlBar(CWnd* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (!bDelay)
        RecalcLayout();
}

CWnd* CFrameWnd::GetMessageBar() { return GetDlgItem(AFX_IDW_STATUS_BAR); }

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the children can lead back here through their messages; the flag stops that nested
    // call.
    if (!m_hWnd || m_bInRecalc)
        return;
    m_bInRecalc = true;
    CRect client;
    GetClientRect(&client);
    int top = 0;
    // Bars keep their heights and take the whole width, one under the other.
    for (CWnd* bar : m_topBars) {
        // Looks at the bar's own style bit. IsWindowVisible would also require the frame to be
        // visible, and the first layout runs while it is still hidden.
        if (!bar->GetSafeHwnd() || !(bar->GetStyle() & WS_VISIBLE))
            continue;
        CRect r;
        bar->GetWindowRect(&r);
        bar->MoveWindow(0, top, client.Width(), r.Height());
        top += r.Height();
    }
    // With a client height of 600, bars of 28 and 24 and a status bar of 21, the view gets the
    // range from 52 to 579.
    int bottom = client.bottom;
    if (CWnd* status = GetMessageBar(); status && (status->GetStyle() & WS_VISIBLE)) {
        int h = 0;
        if (auto* ctl = dynamic_cast<CStatusBarCtrl*>(status))
            h = ctl->GetWantedHeight();
        else {
            CRect r;
            status->GetWindowRect(&r);
            h = r.Height();
        }
        bottom -= h;
        status->MoveWindow(0, bottom, client.Width(), h);
    }
    // In a frame too low for its bars, the view's height becomes 0 instead of negative.
    m_rcView = CRect(0, top, client.right, vl_max(bottom, top));
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(&m_rcView);
    m_bInRecalc = false;
}

// To be called after a change to the menu: the bar may need a different height, which alters the
// client area.
void CFrameWnd::RefreshMenuBar()
{
    DrawMenuBar();
    RecalcLayout();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area, and laying out into it would squeeze the
    // splitter's panes to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    CWnd* bar = GetMessageBar();
    if (!bar)
        return;
    // A CStatusBar has to be told through its pane, because the next ApplyParts would overwrite a
    // text given to the control directly.
    if (auto* status = dynamic_cast<CStatusBar*>(bar))
        status->SetPaneText(0, lpszText);
    else
        bar->SetWindowText(lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString text;
    GetMessageString(nID, text);
    SetMessageText(text);
}

// The prompt is the part before the first line break: "Opens a file\nOpen" gives "Opens a file".
// Id 0 or an id without a string gives an empty message.
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.Empty();
    CString text;
    if (nID && text.LoadString(nID)) {
        const int nl = text.Find('\n');
        rMessage = nl < 0 ? text : text.Left(nl);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The key indicators of the status bar show their text while the lock is on, and nothing
    // while it is off or while the desktop has not told the program how the locks stand.
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra && (nID == ID_INDICATOR_CAPS || nID == ID_INDICATOR_NUM)) {
        // The low bit of GetKeyState is the toggle, not whether the key is held down. This answer
        // is given before the view is asked, so no view can override the two indicators.
        const int key = nID == ID_INDICATOR_CAPS ? VK_CAPITAL : VK_NUMLOCK;
        static_cast<CCmdUI*>(pExtra)->Enable(VlAreKeyLocksKnown() && (GetKeyState(key) & 0x01) != 0);
        return TRUE;
    }
    // The view goes first, then the frame, then the application, and the first to handle the
    // command ends the search. The same route serves update requests, so a command is enabled by
    // whoever would carry it out.
    if (CView* view = m_pViewActive; view && view->GetSafeHwnd())
        if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWinApp* app = AfxGetApp())
        if (app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    return FALSE;
}

// Brings the items up to date just before the popup opens. The system menu is left alone.
void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A submenu: it follows its first command.
            CMenu* sub = pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!sub || sub->GetMenuItemCount() == 0)
                continue;
            state.m_nID = sub->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.m_pSubMenu = sub;
            // FALSE, so that a submenu is not greyed merely because its first command has no
            // handler. The submenu pointer is taken back afterwards, or the items that follow
            // would be treated as submenus too.
            state.DoUpdate(this, FALSE);
            state.m_pSubMenu = nullptr;
            continue;
        }
        // Without a handler an item is greyed only when automatic enabling is on and its id is
        // below 0xF000.
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        // An update may have added or removed items (the recent-file list does).
        state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
    }
}

void CFrameWnd::OnUpdateCmdUIOnIdle()
{
    // A plain CStatusBarCtrl has no command ids to ask about, so only a CStatusBar is updated.
    if (auto* status = dynamic_cast<CStatusBar*>(GetMessageBar()))
        status->OnUpdateCmdUI(this, TRUE);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Accelerators are tried before the key reaches the focused control. A frame without a table
    // skips this step.
    if (m_hAccelTable && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        if (TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
            return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::OnClose()
{
    // The documents are asked first; a cancelled save keeps the frame.
    CWinApp* app = AfxGetApp();
    // Closing the main window ends the whole application, so every document is asked. Another
    // frame asks only the document of its active view, and closes at once if it has none.
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        // Closing the documents may destroy (and delete) this frame already: only the
        // handle, kept aside, can tell.
        HWND self = m_hWnd;
        app->CloseAllDocuments(FALSE);
        // Uses the local handle and compares the pointer without reading any member, which holds
        // even when the object is gone.
        if (IsWindow(self) && CWnd::FromHandle(self) == this)
            DestroyWindow();
        return;
    }
    if (CDocument* doc = GetActiveDocument())
        if (!doc->CanCloseFrame(this))
            return;
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The child windows are destroyed after this message, so the pointer is cleared now and later
    // messages do not go to a view that has been deleted.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // The object is gone after this, so nothing may use it once the call returns. A frame that
    // lives in a variable or is owned elsewhere must have m_bAutoDelete off.
    if (m_bAutoDelete)
        delete this;
}

// Passes the focus on to the active view, so that typing goes there when the user returns to the
// frame.
void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive && m_pViewActive->GetSafeHwnd())
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (m_pViewActive && m_pViewActive->GetSafeHwnd())
        m_pViewActive->OnActivateFrame(nState, this);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_IDLEUPDATECMDUI:
        OnUpdateCmdUIOnIdle();
        return 0;
    // While a menu is open the status bar shows one line with the prompt of the selected item. The
    // old prompt is cleared before simple mode starts, so it does not flash up.
    case WM_ENTERMENULOOP:
        if (auto* status = dynamic_cast<CStatusBarCtrl*>(GetMessageBar())) {
            status->SetText("", SB_SIMPLEID, 0);
            status->SetSimple(TRUE);
        }
        break;
    case WM_MENUSELECT: {
        const UINT id = LOWORD(wParam);
        const UINT flags = HIWORD(wParam);
        if (auto* status = dynamic_cast<CStatusBarCtrl*>(GetMessageBar())) {
            CString prompt;
            // For a submenu the low word is a position, not a command id, so no string is looked
            // up. When a menu closes, the flags arrive as 0xFFFF, which contains MF_POPUP, and the
            // prompt is blank as well.
            if (!(flags & (MF_POPUP | MF_SEPARATOR)))
                GetMessageString(id, prompt);
            m_nIDTracking = id;
            status->SetText(prompt, SB_SIMPLEID, 0);
        }
        return 0;
    }
    // Leaving simple mode brings back the panes with the texts they had; those set in the meantime
    // are shown too.
    case WM_EXITMENULOOP:
        if (auto* status = dynamic_cast<CStatusBarCtrl*>(GetMessageBar()))
            status->SetSimple(FALSE);
        m_nIDTracking = 0;
        break;
    // A text in lParam takes precedence; without one, wParam is the id of the string to show.
    case WM_SETMESSAGESTRING: {
        if (lParam)
            SetMessageText(reinterpret_cast<LPCSTR>(lParam));
        else
            SetMessageText(static_cast<UINT>(wParam));
        return 0;
    }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
