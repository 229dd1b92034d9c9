/*
 * Keeps a generation count inside its range while it is typed and disables the per-generation
 * controls beyond it. The host dialog sets m_pDialog and holds m_bBusy during its own
 * initialisation; loading the data then calls EnableRows directly, while later typing comes
 * through OnEditChange.
 */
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
    // Row numbers start at zero, so a count of 3 enables rows 0, 1 and 2 and disables the rest up
    // to m_nRows. Ids with no control in the dialog are skipped.
    for (int row = 0; row < m_nRows; ++row)
        for (int id : m_rowControls[row])
            if (CWnd* control = m_pDialog->GetDlgItem(id))
                control->EnableWindow(row < generations);
}
