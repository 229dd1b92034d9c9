// A splitter that remembers the width of its first column between runs, and that works
// inside windows that are not frames: it talks to its direct parent, never to a frame's
// active view.
#pragma once

#include "platform/docview/docview.h"
#include "ui/commands/custom_toolbar.h"

class CSavedSplitterWnd : public CSplitterWnd {
public:
    CSavedSplitterWnd() = default;

    // Where the width is kept (absent strings: not kept) and the width used when nothing
    // positive is stored (0 or less counts as 20). Lays the panes out again when the
    // window exists. Answers the width column 0 gets.
    int SetPositionKey(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefaultPosition);
    int GetPosition() const { return m_key.nPosition; }

    // Draws as usual, then stores column 0's width when it has changed, so a moved bar is
    // saved with the next redraw.
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override;
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr) override;
    void SetActivePane(int row, int col, CWnd* pWnd = nullptr) override;
    void StartTracking(int ht) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    SplitterPositionKey m_key;
};
