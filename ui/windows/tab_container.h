// A child window that stacks several page windows in one rectangle and shows one of them
// at a time; the main frame's right-hand pane and the record-type bar stand on it.
#pragma once

#include "platform/windows/wnd.h"
#include "ui/windows/hint_manager.h"

#include <vector>

// Child ids of the page windows start here (13576 + the number of pages before).
constexpr UINT kFirstTabPageId = 0x3508;

class CTabPage {
public:
    CTabPage(CWnd* pWnd, LPCSTR lpszTitle, int nData);
    ~CTabPage();
    CTabPage(const CTabPage&) = delete;
    CTabPage& operator=(const CTabPage&) = delete;

    CWnd* m_pWnd;
    CString m_strTitle;
    int m_nData;
    CString m_strTooltip;
};

class CTabContainerWnd : public CWnd {
    DECLARE_DYNAMIC(CTabContainerWnd)
public:
    CTabContainerWnd();
    ~CTabContainerWnd() override;

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;

    CTabPage* AddPage(int nData, LPCSTR lpszTitle, const CRuntimeClass* pWndClass, void* pContext);
    BOOL SelectPage(int nIndex);
    CTabPage* GetPage(int nIndex) const;
    CWnd* GetPageWnd(int nIndex) const;
    CWnd* GetActivePageWnd() const;
    int FindPage(const CWnd* pWnd) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    int GetCurrentPage() const { return m_nCurrentPage; }
    void RemoveAllPages();

    // Steps subclasses override.
    virtual void GetPageRect(LPRECT lpRect);
    virtual BOOL CreateControls();
    virtual void RepositionPages();
    virtual void AddInitialPages(void* pContext);
    virtual BOOL CanChangePage(int nOldIndex, int nNewIndex);
    virtual void OnPageChanged(int nOldIndex, int nNewIndex);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnDestroy() override;
    void PostNcDestroy() override;

    int m_nCurrentPage;
    std::vector<CTabPage*> m_pages;
    BOOL m_bRepositioning;
    CHintManager m_hints;
    BOOL m_bAutoDelete;
};
