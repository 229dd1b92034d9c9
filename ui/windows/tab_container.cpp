/*
 * Keeps a list of pages, each a CTabPage record with its window, and shows one of the windows in
 * the rectangle GetPageRect gives. Create makes the window first and then runs the overridable
 * steps CreateControls, RepositionPages and AddInitialPages in that order; AddPage builds a page
 * window from its run-time class and SelectPage swaps the shown one. m_nCurrentPage is an index
 * into m_pages, -1 while the list is empty, and commands go to that page before the container
 * itself. OnDestroy drops the records, and PostNcDestroy deletes the container when m_bAutoDelete
 * is set.
 */
#include "ui/windows/tab_container.h"

#include "core/desktop/shared_drawing.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CTabContainerWnd, CWnd)

namespace {

// The frame and splitter classes live above this file's reach until the window layer
// grows them; their run-time class names tell the kinds apart meanwhile.
bool IsKindOfNamed(const CWnd* pWnd, const char* className)
{
    // Climbs from the window's own class to the root, so a class derived from the named one
    // matches too; a null window has no class to start from and gives false.
    for (const CRuntimeClass* c = pWnd ? pWnd->GetRuntimeClass() : nullptr; c; c = c->GetBaseClass())
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return true;
    return false;
}

bool IsSplitterWindow(const CWnd* pWnd)
{
    return IsKindOfNamed(pWnd, "CSplitterWnd");
}

} // namespace

CTabPage::CTabPage(CWnd* pWnd, LPCSTR lpszTitle, int nData)
    : m_pWnd(pWnd), m_strTitle(lpszTitle ? lpszTitle : ""), m_nData(nData)
{
}

CTabPage::~CTabPage()
{
    // Views and nested containers delete themselves when their window goes; a splitter
    // window does not, so its page record owns it.
    if (m_pWnd && IsSplitterWindow(m_pWnd))
        delete m_pWnd;
}

CTabContainerWnd::CTabContainerWnd()
    : m_nCurrentPage(-1), m_bRepositioning(FALSE), m_hints(nullptr), m_bAutoDelete(TRUE)
{
}

CTabContainerWnd::~CTabContainerWnd()
{
    // Finds an empty list when OnDestroy has already run, since RemoveAllPages clears it.
    RemoveAllPages();
}

BOOL CTabContainerWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, void* pContext)
{
    // The container gives up WS_BORDER here; AddPage puts the border on the page windows instead,
    // unless the parent is a splitter.
    if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle & ~WS_BORDER, rect, pParentWnd, nID, pContext))
        return FALSE;
    m_hints.m_pOwner = this;
    if (!CreateControls())
        return FALSE;
    RepositionPages();
    AddInitialPages(pContext);
    return TRUE;
}

CTabPage* CTabContainerWnd::AddPage(int nData, LPCSTR lpszTitle, const CRuntimeClass* pWndClass, void* pContext)
{
    CWnd* pParent = GetParent();
    const bool parentIsSplitter = pParent && IsSplitterWindow(pParent);

    if (!pWndClass)
        return nullptr;
    CObject* pObject = pWndClass->CreateObject();
    if (!pObject)
        return nullptr;
    CWnd* pWnd = dynamic_cast<CWnd*>(pObject);
    if (!pWnd) {
        delete pObject;
        return nullptr;
    }

    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    if (parentIsSplitter)
        style &= ~WS_BORDER;
    CRect rect;
    GetPageRect(&rect);
    // Taken before the page joins the list: the third page gets 0x3508 + 2 = 0x350A.
    const UINT id = kFirstTabPageId + static_cast<UINT>(m_pages.size());
    if (!pWnd->Create(nullptr, nullptr, style, rect, this, id, pContext)) {
        // A window that failed to come up never reaches its final message, so nothing
        // else deletes the object.
        if (!pWnd->GetSafeHwnd())
            delete pWnd;
        else
            pWnd->DestroyWindow();
        return nullptr;
    }

    auto* pPage = new CTabPage(pWnd, lpszTitle, nData);
    m_pages.push_back(pPage);
    // Page windows are created visible, so each page after the first has to be hidden here or it
    // would lie over the current one. The first page becomes current without a call to
    // OnPageChanged.
    if (m_pages.size() == 1) {
        m_nCurrentPage = 0;
        pWnd->ShowWindow(SW_SHOW);
    } else {
        pWnd->EnableWindow(FALSE);
        pWnd->ShowWindow(SW_HIDE);
    }
    return pPage;
}

BOOL CTabContainerWnd::SelectPage(int nIndex)
{
    CTabPage* pPage = GetPage(nIndex);
    if (!pPage)
        return FALSE;
    const int nOld = m_nCurrentPage;
    // Selecting the page already shown skips CanChangePage and the swap, yet still sets the focus
    // and calls OnPageChanged with two equal indexes.
    if (nIndex != m_nCurrentPage) {
        if (!CanChangePage(m_nCurrentPage, nIndex))
            return FALSE;
        if (CTabPage* pOld = GetPage(m_nCurrentPage)) {
            pOld->m_pWnd->EnableWindow(FALSE);
            pOld->m_pWnd->ShowWindow(SW_HIDE);
        }
        m_nCurrentPage = nIndex;
        pPage->m_pWnd->EnableWindow(TRUE);
        pPage->m_pWnd->ShowWindow(SW_SHOW);
    }
    pPage->m_pWnd->SetFocus();
    OnPageChanged(nOld, nIndex);
    return TRUE;
}

CTabPage* CTabContainerWnd::GetPage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<size_t>(nIndex)];
}

CWnd* CTabContainerWnd::GetPageWnd(int nIndex) const
{
    CTabPage* pPage = GetPage(nIndex);
    return pPage ? pPage->m_pWnd : nullptr;
}

CWnd* CTabContainerWnd::GetActivePageWnd() const
{
    return GetPageWnd(m_nCurrentPage);
}

int CTabContainerWnd::FindPage(const CWnd* pWnd) const
{
    if (!pWnd)
        return -1;
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->m_pWnd == pWnd)
            return static_cast<int>(i);
    return -1;
}

void CTabContainerWnd::RemoveAllPages()
{
    // Deletes the records and, through ~CTabPage, the splitter windows they own; other page
    // windows stay until the container's window takes its children down.
    for (CTabPage* pPage : m_pages)
        delete pPage;
    m_pages.clear();
    m_nCurrentPage = -1;
}

void CTabContainerWnd::GetPageRect(LPRECT lpRect)
{
    GetClientRect(lpRect);
}

BOOL CTabContainerWnd::CreateControls()
{
    return TRUE;
}

void CTabContainerWnd::RepositionPages()
{
    CRect rect;
    GetPageRect(&rect);
    // The former value is put back rather than FALSE, so a call made inside another one leaves the
    // flag up for the outer call.
    const BOOL bSaved = m_bRepositioning;
    m_bRepositioning = TRUE;
    for (CTabPage* pPage : m_pages)
        if (pPage->m_pWnd->GetSafeHwnd())
            pPage->m_pWnd->MoveWindow(&rect, TRUE);
    m_bRepositioning = bSaved;
}

void CTabContainerWnd::AddInitialPages(void*) {}

BOOL CTabContainerWnd::CanChangePage(int, int)
{
    return TRUE;
}

void CTabContainerWnd::OnPageChanged(int, int)
{
    // The palette hook of the original design has nothing to do here: the engine draws in
    // true colour, so no page needs its palette realised.
}

BOOL CTabContainerWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CWnd* pPage = GetActivePageWnd();
    if (pPage && ::IsWindow(pPage->GetSafeHwnd()) && pPage->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTabContainerWnd::PreTranslateMessage(MSG* pMsg)
{
    RelayHintMessage(&m_hints, pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CTabContainerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_IDLEUPDATECMDUI)
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTabContainerWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // With no width or no height the pages keep their last rectangle.
    if (cx > 0 && cy > 0)
        RepositionPages();
}

void CTabContainerWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    dc.FillRect(&rect, GetSystemColorBrush(COLOR_BTNFACE));
}

void CTabContainerWnd::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children, so the page objects still exist and
    // ~CTabPage can ask for their class. Any later, views would have deleted themselves and m_pWnd
    // would point at nothing.
    RemoveAllPages();
    CWnd::OnDestroy();
}

void CTabContainerWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // Nothing may use the object after this; a container with another owner, such as a member of a
    // class, needs m_bAutoDelete set to FALSE.
    if (m_bAutoDelete)
        delete this;
}
