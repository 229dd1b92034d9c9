#include "shell/work_with_bar.h"

#include "core/storage/registry_key.h"
#include "database/doc_settings.h"
#include "platform/docview/docview.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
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

CString RegisterDisplayName(int nRegister)
{
    if (CFieldTable* table = GetRecordTypeFieldTable(nRegister))
        if (!table->m_strPlural.IsEmpty())
            return ExpandedTerms(table->m_strPlural);
    if (nRegister < 0 || nRegister >= kRegisterCount)
        return CString();
    return ExpandedTerms(kBuiltInNames[nRegister]);
}

int LoadLastRegisterPage(const char* databasePath)
{
    if (!databasePath || !*databasePath)
        return kRegAnimal;
    CRegistryKey key;
    DWORD value = 0;
    if (!key.Open(CDocSettings::GetSettingsKeyName(databasePath), TRUE, KEY_READ) || !key.QueryDword("MRU_Reg", value) ||
        value >= static_cast<DWORD>(kRegisterCount))
        return kRegAnimal;
    return static_cast<int>(value);
}

void StoreLastRegisterPage(const char* databasePath, int nRegister)
{
    if (!databasePath || !*databasePath || nRegister < 0 || nRegister >= kRegisterCount)
        return;
    CRegistryKey key;
    if (key.Open(CDocSettings::GetSettingsKeyName(databasePath), FALSE, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE))
        key.SetDword("MRU_Reg", static_cast<DWORD>(nRegister));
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
    dc.DrawText(RegisterDisplayName(m_nRegister), -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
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
        CTabPage* page = AddComboPage(reg, RegisterDisplayName(reg), RUNTIME_CLASS(CRecordTypePage), nullptr);
        if (page)
            if (auto* typePage = dynamic_cast<CRecordTypePage*>(page->m_pWnd))
                typePage->m_nRegister = reg;
    }
    CRect combo;
    m_combo.GetWindowRect(&combo);
    ScreenToClient(&combo);
    WorkWithComboLeft = combo.left;
}

void CWorkWithBar::OnPageChanged(int nOldIndex, int nNewIndex)
{
    if (m_pDocument)
        StoreLastRegisterPage(m_pDocument->GetPathName(), nNewIndex);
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
