#include "shell/work_with_bar.h"

#include "platform/docview/docview.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/main_frame.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "values/terms_service.h"

IMPLEMENT_DYNCREATE(CRecordTypePage, CWnd)
IMPLEMENT_DYNCREATE(CWorkWithBar, CComboPageWnd)

int WorkWithComboLeft = 0;

namespace {

const char* const kBuiltInNames[kRegisterCount] = {
    "Contacts",    "~Animals~",          "Matings",  "Vaccinations", "Trial Matings",
    "Vet Records", "Appointments/Tasks", "Accounts", "Show Records",
};

CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

} // namespace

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
    if (!CComboPageWnd::CreateControls())
        return FALSE;
    m_hints.SetHint(&m_combo, "Click here to switch between record types - e.g. to switch from ~animals~ to contacts.");
    m_hints.ApplyTipsEnabled();
    return TRUE;
}

void CWorkWithBar::AddInitialPages(void* pContext)
{
    auto* context = static_cast<CCreateContext*>(pContext);
    m_pDocument = context ? context->m_pCurrentDoc : nullptr;
    for (int reg = 0; reg < kRegisterCount; ++reg) {
        const CString name = RegisterDisplayName(reg, m_pDocument);
        CTabPage* page = AddComboPage(reg, name, RUNTIME_CLASS(CRecordTypePage), nullptr);
        if (page)
            if (auto* typePage = dynamic_cast<CRecordTypePage*>(page->m_pWnd)) {
                typePage->m_nRegister = reg;
                typePage->m_strName = name;
            }
    }
    CRect combo;
    m_combo.GetWindowRect(&combo);
    ScreenToClient(&combo);
    WorkWithComboLeft = combo.left;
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
    CComboPageWnd::OnPageChanged(nOldIndex, nNewIndex);
    if (frame && frame->GetLeftPane() == this)
        frame->ApplySplitterPosition(nNewIndex);
}

void CWorkWithBar::OnDestroy()
{
    CMainFrame* frame = MainFrame();
    if (frame && frame->GetLeftPane() == this && GetCurrentPage() >= 0)
        frame->SaveSplitterPosition(GetCurrentPage());
    CComboPageWnd::OnDestroy();
}
