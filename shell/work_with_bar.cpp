#include "shell/work_with_bar.h"

#include "database/document/record_list_host.h"
#include "platform/docview/docview.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/main_frame.h"
#include "shell/record_types.h"
#include "ui/windows/record_pages_wnd.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

IMPLEMENT_DYNCREATE(CRecordTypePage, CWnd)
IMPLEMENT_DYNCREATE(CWorkWithBar, CComboTabContainerWnd)

int WorkWithComboLeft = 0;

namespace {

const CRuntimeClass* g_pRecordListPageClass = nullptr;

const char* const kBuiltInNames[kRegisterCount] = {
    "Contacts",    "~Animals~",          "Matings",  "Vaccinations", "Trial Matings",
    "Vet Records", "Appointments/Tasks", "Accounts", "Show Records",
};

CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

} // namespace

void SetRecordListPageClass(const CRuntimeClass* pageClass)
{
    g_pRecordListPageClass = pageClass;
}

const CRuntimeClass* GetRecordListPageClass()
{
    return g_pRecordListPageClass;
}

CString RegisterDisplayName(int nRegister, CDocument* pDocument)
{
    if (nRegister < 0 || nRegister >= kRegisterCount)
        return CString();
    // The register's own title: the plural of its record type as a name ("Animals"), where
    // the field table keeps the word as it stands in a sentence ("animals").
    if (auto* doc = dynamic_cast<CMainDatabaseDoc*>(pDocument)) {
        const CRecordRegister& reg = doc->GetMainRegister(nRegister);
        if (reg.m_pFieldTable && !reg.m_strTypeTitle.IsEmpty())
            return reg.m_strTypeTitle;
    }
    return ExpandedTerms(kBuiltInNames[nRegister]);
}

int RegisterIconValue(const CRecordRegister& reg)
{
    // The register keeps its list picture as the picture's place in the strip (16 pixels a
    // picture).
    return reg.m_nImageX < 0 ? -1 : (reg.m_nImageX / 16) * 256;
}

// ---------------------------------------------------------------- the page

void CRecordTypePage::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    CRect text = client;
    text.DeflateRect(8, 8);
    dc.DrawText(m_strName, -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
    dc.SelectObject(old);
}

// ---------------------------------------------------------------- the bar

CWorkWithBar::CWorkWithBar()
{
    m_strCaption = " Work With:";
}

BOOL CWorkWithBar::CreateControls()
{
    if (!CComboTabContainerWnd::CreateControls())
        return FALSE;
    m_hints.SetHint(&m_combo, "Click here to switch between record types - e.g. to switch from ~animals~ to contacts.");
    m_hints.ApplyTipsEnabled();
    return TRUE;
}

void CWorkWithBar::AddInitialPages(void* pContext)
{
    auto* context = static_cast<CCreateContext*>(pContext);
    m_pDocument = context ? context->m_pCurrentDoc : nullptr;
    auto* doc = dynamic_cast<CMainDatabaseDoc*>(m_pDocument);
    // The record lists are views of the database: they are made with its creation context.
    const BOOL lists = g_pRecordListPageClass && doc && context;
    CCreateContext pageContext;
    if (lists)
        pageContext.m_pCurrentDoc = doc;
    // Each entry shows its register's picture; a register without one shows the picture of
    // the one before it (the first picture of the strip for the first).
    int icon = 0;
    for (int reg = 0; reg < kRegisterCount; ++reg) {
        const CString name = RegisterDisplayName(reg, m_pDocument);
        if (doc) {
            const int value = RegisterIconValue(doc->GetMainRegister(reg));
            if (value >= 0)
                icon = value;
        }
        CTabPage* page = lists ? AddComboPage(icon, name, g_pRecordListPageClass, &pageContext)
                               : AddComboPage(icon, name, RUNTIME_CLASS(CRecordTypePage), nullptr);
        if (!page)
            continue;
        if (auto* list = dynamic_cast<CRecordListHost*>(page->m_pWnd)) {
            list->SetListRegister(&doc->GetMainRegister(reg));
        } else if (auto* typePage = dynamic_cast<CRecordTypePage*>(page->m_pWnd)) {
            typePage->m_nRegister = reg;
            typePage->m_strName = name;
        }
    }
    CRect combo;
    m_combo.GetWindowRect(&combo);
    ScreenToClient(&combo);
    WorkWithComboLeft = combo.left;
}

BOOL CWorkWithBar::CanChangePage(int nOldIndex, int nNewIndex)
{
    if (g_designMode) {
        ShowFinishDesignNotice();
        return FALSE;
    }
    return CComboTabContainerWnd::CanChangePage(nOldIndex, nNewIndex);
}

void CWorkWithBar::OnPageChanged(int nOldIndex, int nNewIndex)
{
    // The database's settings keep the choice; they are saved when the database is left.
    if (auto* doc = dynamic_cast<CMainDatabaseDoc*>(m_pDocument))
        if (CMainDocSettings* settings = doc->GetMainSettings())
            settings->m_nLastRecordTypePage = nNewIndex;
    CMainFrame* frame = MainFrame();
    if (frame && frame->GetLeftPane() == this)
        frame->SaveSplitterPosition(nOldIndex);
    ShowComboEntry(nNewIndex);
    CComboTabContainerWnd::OnPageChanged(nOldIndex, nNewIndex);
    // The list of the type shown is brought up to date, becomes the frame's active view and
    // takes the keyboard.
    if (auto* list = dynamic_cast<CRecordListHost*>(GetPageWnd(nNewIndex))) {
        CView* view = list->GetListViewWindow();
        if (view && view->GetSafeHwnd()) {
            list->RefreshRows();
            // The pane's page of the list's register (the blank page comes first): the
            // pages follow the registers, which need not be in the order of this bar's pages.
            if (auto* right = frame ? dynamic_cast<CTabContainerWnd*>(frame->GetRightPane()) : nullptr)
                if (CRecordRegister* reg = list->GetListRegister()) {
                    const int page = static_cast<int>(reg->m_nIndex) + 1;
                    if (page < right->GetPageCount() && right->GetCurrentPage() != page)
                        right->SelectPage(page);
                }
            if (frame)
                frame->SetActiveView(view, FALSE);
            list->FocusList();
        }
    }
    if (frame && frame->GetLeftPane() == this)
        frame->ApplySplitterPosition(nNewIndex);
}

void CWorkWithBar::OnDestroy()
{
    CMainFrame* frame = MainFrame();
    if (frame && frame->GetLeftPane() == this && GetCurrentPage() >= 0)
        frame->SaveSplitterPosition(GetCurrentPage());
    CComboTabContainerWnd::OnDestroy();
}
