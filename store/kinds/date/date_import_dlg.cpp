/*
 * Edits the date format inside a field's import settings: it is taken out of the settings string
 * when the dialog opens and written back behind "A:" when the controls are saved.
 */
#include "store/kinds/date/date_import_dlg.h"

#include "controls/control_ddx.h"
#include "platform/dialogs/ddx.h"
#include "store/kinds/date/date_texts.h"
#include "ui/preferences/preferences.h"
#include "values/dates/date_format.h"
#include "values/ddx_values.h"

IMPLEMENT_DYNAMIC(CImportDateFieldDlg, CImportFieldDlg)

CImportDateFieldDlg::CImportDateFieldDlg(CWnd* parent)
    : CImportFieldDlg(IDD_IMPORT_DATE_FIELD, parent), m_strFormat(ImportTextDateFormat)
{
}

BOOL CImportDateFieldDlg::OnInitDialog()
{
    // Must come before the base call, whose initialisation runs the exchange that shows
    // m_strFormat in the combo box.
    m_strFormat = DateImportFormat(m_strSettings);
    return CImportFieldDlg::OnInitDialog();
}

void CImportDateFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CImportFieldDlg::DoDataExchange(pDX);
    DDX_ControlDlgFont(pDX, IDC_IMPORT_DATE_FORMAT, m_formatCombo);
    // Each format is offered with today's date written in it as the example.
    DDX_DateFormatCombo(pDX, IDC_IMPORT_DATE_FORMAT, m_strFormat, EntryDateFormats(), EntryDateFormatLabels());
    if (pDX->m_bSaveAndValidate)
        m_strSettings = "A:" + m_strFormat;
}
