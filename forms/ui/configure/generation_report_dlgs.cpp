#include "forms/ui/configure/generation_report_dlgs.h"

#include "controls/combo_functions.h"
#include "core/text/value_text.h"
#include "platform/dialogs/ddx.h"

// ---- CGenerationCountControl ----------------------------------------------------------

CGenerationCountControl::CGenerationCountControl(int minimum, int maximum, CFormType* owner)
    : m_nMinimum(minimum), m_nMaximum(maximum), m_nRows(maximum < kMaxRows ? maximum : kMaxRows), m_pOwnerType(owner)
{
}

void CGenerationCountControl::DoDataExchange(CDataExchange* pDX, int& generations)
{
    DDX_Control(pDX, IDC_GENERATION_COUNT, m_edit);
    SetSpinRange(pDX, IDC_GENERATION_COUNT, m_nMinimum, m_nMaximum);
    DDX_Text(pDX, IDC_GENERATION_COUNT, generations);
    DDV_MinMaxInt(pDX, generations, m_nMinimum, m_nMaximum);
    if (!pDX->m_bSaveAndValidate)
        EnableRows(generations);
}

void CGenerationCountControl::OnEditChange()
{
    if (m_bBusy || !m_edit.GetSafeHwnd())
        return;
    CString text;
    m_edit.GetWindowText(text);
    int generations = 0;
    if (TextToInt32(text, &generations) && generations >= m_nMinimum && generations <= m_nMaximum)
        EnableRows(generations);
}

void CGenerationCountControl::EnableRows(int generations)
{
    if (!m_pDialog)
        return;
    for (int row = 0; row < m_nRows; ++row)
        for (int id : m_rowControls[row])
            if (CWnd* control = m_pDialog->GetDlgItem(id))
                control->EnableWindow(row < generations);
}

// ---- The dialogs ------------------------------------------------------------------------

namespace {

BOOL IsCountChange(WPARAM wParam)
{
    return LOWORD(wParam) == IDC_GENERATION_COUNT && HIWORD(wParam) == EN_CHANGE;
}

} // namespace

CGenerationReportConfigureDlg::CGenerationReportConfigureDlg(CRecordRegister* owner, CFormType* kind,
                                                             const char* formName, int styleValue, UINT dialogId,
                                                             CWnd* parent, BOOL creatingNew,
                                                             const CGenerationCountOption& option, int minimum,
                                                             int maximum)
    : CConfigureDocumentFormDlg(owner, kind, formName, styleValue, dialogId, parent, creatingNew),
      m_generations(minimum, maximum, kind), m_option(option)
{
}

BOOL CGenerationReportConfigureDlg::OnInitDialog()
{
    // The edit reports changes while the controls are filled: they mean nothing yet.
    m_generations.m_pDialog = this;
    m_generations.m_bBusy = TRUE;
    const BOOL result = CConfigureDocumentFormDlg::OnInitDialog();
    m_generations.m_bBusy = FALSE;
    return result;
}

void CGenerationReportConfigureDlg::DoDataExchange(CDataExchange* pDX)
{
    CConfigureDocumentFormDlg::DoDataExchange(pDX);
    m_generations.DoDataExchange(pDX, m_option.m_nGenerations);
}

BOOL CGenerationReportConfigureDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsCountChange(wParam)) {
        m_generations.OnEditChange();
        return TRUE;
    }
    return CConfigureDocumentFormDlg::OnCommand(wParam, lParam);
}

CGenerationReportConfigureTextDlg::CGenerationReportConfigureTextDlg(CRecordRegister* owner, CFormType* kind,
                                                                     const char* formName, int styleValue,
                                                                     UINT dialogId, CWnd* parent, BOOL creatingNew,
                                                                     const CGenerationCountOption& option, int minimum,
                                                                     int maximum)
    : CConfigureTextFormDlg(owner, kind, formName, styleValue, dialogId, parent, creatingNew),
      m_generations(minimum, maximum, kind), m_option(option)
{
}

BOOL CGenerationReportConfigureTextDlg::OnInitDialog()
{
    m_generations.m_pDialog = this;
    m_generations.m_bBusy = TRUE;
    const BOOL result = CConfigureTextFormDlg::OnInitDialog();
    m_generations.m_bBusy = FALSE;
    return result;
}

void CGenerationReportConfigureTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CConfigureTextFormDlg::DoDataExchange(pDX);
    m_generations.DoDataExchange(pDX, m_option.m_nGenerations);
}

BOOL CGenerationReportConfigureTextDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsCountChange(wParam)) {
        m_generations.OnEditChange();
        return TRUE;
    }
    return CConfigureTextFormDlg::OnCommand(wParam, lParam);
}
