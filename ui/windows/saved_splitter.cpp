#include "ui/windows/saved_splitter.h"

int CSavedSplitterWnd::SetPositionKey(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefaultPosition)
{
    const int position = m_key.Set(lpszSection, lpszEntry, nDefaultPosition);
    if (GetSafeHwnd() && GetColumnCount() > 0) {
        // The minimum is the caller's own value: a default of 0 lets the pane fold away.
        SetColumnInfo(0, position, nDefaultPosition);
        RecalcLayout();
    }
    return position;
}

void CSavedSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect)
{
    CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
    if (GetColumnCount() < 1)
        return;
    int cxCur = 0, cxMin = 0;
    GetColumnInfo(0, cxCur, cxMin);
    m_key.SaveIfChanged(cxCur);
}

CWnd* CSavedSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* focus = CWnd::GetFocus();
    if (focus && IsChildPane(focus, pRow, pCol))
        return focus;
    return nullptr;
}

void CSavedSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pane = pWnd ? pWnd : GetPane(row, col);
    if (pane)
        pane->SetFocus();
}

// Our tracking never tells a frame's view that it loses activation, so the usual start
// is already the one this splitter needs outside frames.
void CSavedSplitterWnd::StartTracking(int ht) { CSplitterWnd::StartTracking(ht); }

BOOL CSavedSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* parent = GetParent();
    return parent ? static_cast<BOOL>(parent->SendMessage(WM_COMMAND, wParam, lParam)) : FALSE;
}

BOOL CSavedSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CWnd* parent = GetParent();
    const LRESULT result = parent ? parent->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
    if (pResult)
        *pResult = result;
    return TRUE;
}
