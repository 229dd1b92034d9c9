#include "reports/layouts/report_column_dlg.h"

#include "store/registers/record_register.h"
#include "values/ddx_values.h"

IMPLEMENT_DYNAMIC(CReportLayoutOutputFieldDlg, CAdornedOutputFieldDlg)

namespace {
// Measurement exchange flags: a text that does not read is refused, and so is a width that
// is not positive.
constexpr int kMustRead = 1, kPositiveOnly = 4;
} // namespace

CReportLayoutOutputFieldDlg::CReportLayoutOutputFieldDlg(BOOL group, CWnd* parent, CRecordRegister* reg)
    : CAdornedOutputFieldDlg(group ? IDD_CUSTOMISE_REPORT_GROUPING : IDD_CUSTOMISE_REPORT_COLUMN, parent, reg),
      m_bGroup(group)
{
    m_pField = &m_column;
}

void CReportLayoutOutputFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CAdornedOutputFieldDlg::DoDataExchange(pDX);
    if (!m_bGroup)
        DDX_Measurement(pDX, IDC_COLUMN_WIDTH, m_column.m_width, kMustRead | kPositiveOnly);
}

// ---- The entry's properties -------------------------------------------------------------------

BOOL CReportLayoutOutputField::EditProperties(CRecordRegister& reg, CWnd* parent, int listKind)
{
    CReportLayoutOutputFieldDlg dialog(listKind == 1, parent, &reg);
    dialog.m_column.CopyFrom(*this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CopyFrom(dialog.m_column);
    return TRUE;
}
