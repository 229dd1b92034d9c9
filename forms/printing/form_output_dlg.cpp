#include "forms/printing/form_output_dlg.h"

#include "controls/combo_functions.h"
#include "controls/recent_list.h"
#include "database/document/database_doc.h"
#include "database/document/doc_settings.h"
#include "forms/model/global_merge_fields.h"
#include "forms/printing/print_form_dlg.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/winapp.h"
#include "store/registers/record_register.h"
#include "ui/windows/record_pages_wnd.h"
#include "values/terms_service.h"

namespace {

const char kPrintDateHint[] = "Date of printing - defaults to current date. To include this date on a custom form, use "
                              "the <$PrintDate> field.";

} // namespace

// One flag for the whole program: the document form view sets it when design mode begins,
// and what the forms and merge fields do differently while a form is designed reads it.
void SetFormDesignMode(BOOL on)
{
    g_designMode = on ? 1 : 0;
}

BOOL IsFormDesignMode()
{
    return g_designMode != 0;
}

CFormOutputDlg::CFormOutputDlg(UINT templateId, CRecordRegister* reg, CWnd* parent, const char* title,
                               const char* formName, const char* formText, CRecordIndex* index, LONG current, int kind)
    : CRecordScopeDlg(templateId, parent, index, current, kind), m_strFormName(formName ? formName : ""),
      m_strFormText(formText ? formText : ""), m_pOwner(reg)
{
    ExpandTerms(title ? title : "", m_strTitle, nullptr, nullptr, '~', '~', static_cast<const char*>(nullptr));
    if (!m_pRegister && reg) {
        // Without a list the scope is the register's one record.
        m_pRegister = reg;
        m_scope.m_pRegister = reg;
    }
    m_config.Reset();
    // The date of printing starts as today's unless an output dialog set it already.
    DateValue shared = GetPrintingDate();
    if (!shared.IsGiven()) {
        shared.SetToday();
        SetPrintingDate(shared);
    }
    m_printDate = shared;
}

CFormOutputDlg::~CFormOutputDlg()
{
    ReleaseDevice();
    // The next output dialog starts again with today's date.
    SetPrintingDate(DateValue());
}

void CFormOutputDlg::ReleaseDevice()
{
    if (m_pPrinter)
        ReleasePrinterDevice(m_pPrinter);
    m_pPrinter = nullptr;
}

CDatabaseDoc* CFormOutputDlg::GetDatabase() const
{
    return m_pOwner ? dynamic_cast<CDatabaseDoc*>(m_pOwner->m_pDocument) : nullptr;
}

BOOL CFormOutputDlg::OnInitDialog()
{
    const BOOL result = CRecordScopeDlg::OnInitDialog();
    if (GetDlgItem(IDC_OUTPUT_TITLE))
        SetDlgItemText(IDC_OUTPUT_TITLE, m_strTitle);
    return result;
}

void CFormOutputDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordScopeDlg::DoDataExchange(pDX);
    if (GetDlgItem(IDC_OUTPUT_COPIES)) {
        DDX_Text(pDX, IDC_OUTPUT_COPIES, m_nCopies);
        SetSpinRange(pDX, IDC_OUTPUT_COPIES, 1, 99);
        DDV_MinMaxInt(pDX, m_nCopies, 1, 99);
    }
    if (GetDlgItem(IDC_OUTPUT_PRINT_DATE)) {
        DDX_DateButton(pDX, IDC_OUTPUT_PRINT_DATE, m_dateButton, kPrintDateHint);
        DDX_Date(pDX, IDC_OUTPUT_PRINT_DATE, m_printDate, pDX->m_bSaveAndValidate ? 1 : 0);
        // A confirmed date is the one the output shows; a blank one leaves the shared date.
        if (pDX->m_bSaveAndValidate && m_printDate.IsGiven())
            SetPrintingDate(m_printDate);
    }
}

CFormOutputDlg::RecordStart CFormOutputDlg::StartRecordOutput(LONG record, int printed, LONG count)
{
    if (m_pPrintingWindow) {
        if (m_pPrintingWindow->IsCancelled())
            return RecordStart::Cancelled;
        m_pPrintingWindow->PumpUntilClosed();
    }
    // A file printer names a page when it ends: the last record's page is ended before
    // the names change for this record.
    if (m_pDevice->IsFilePrinter() && !FinishPage())
        return RecordStart::Failed;
    if (count > 1) {
        CString suffix;
        suffix.Format("_%d", printed + 1);
        m_pDevice->SetFileNameSuffix(suffix);
    }
    CString name;
    if (m_pOwner)
        m_pOwner->GetRecordName(name, record);
    SetStatusText("Printing " + name);
    return RecordStart::Go;
}

CString CFormOutputDlg::MakeDocumentName()
{
    const LONG record = m_scope.GetCount() == 1 ? m_scope.First() : CRecordScope::kNoRecord;
    CString recordName;
    if (record != CRecordScope::kNoRecord && m_pOwner)
        m_pOwner->GetRecordName(recordName, record);
    recordName.Trim();
    CString name;
    if (recordName.IsEmpty()) {
        const char* app = AfxGetAppName();
        return app && *app ? CString(app) + " - " + m_strFormName : m_strFormName;
    }
    const int dash = m_strFormName.Find(" - ");
    const CString kind = dash > 0 ? m_strFormName.Left(dash) : m_strFormName;
    return kind.IsEmpty() ? recordName : kind + " - " + recordName;
}

void CFormOutputDlg::RememberPrintedFormName(int kind)
{
    CDatabaseDoc* doc = GetDatabase();
    CDocSettings* settings = doc ? doc->GetSettings() : nullptr;
    if (!settings || !IsSavedForm(m_pOwner, kind, m_strFormName))
        return;
    const int position = int(m_pOwner->m_nIndex);
    CRecentList* recent = kind == 0 ? settings->GetDocFormPrintList(position) : settings->GetTextFormPrintList(position);
    if (!recent)
        return;
    CRecentList list = *recent;
    list.Add(m_strFormName);
    if (kind == 0)
        settings->SetDocFormPrintList(position, list);
    else
        settings->SetTextFormPrintList(position, list);
}
