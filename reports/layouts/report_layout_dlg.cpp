/*
 * Runs the properties dialog of a report layout on its own m_layout, which EditProperties fills
 * beforehand and copies back after OK. The columns and groups travel through the field chooser
 * m_fields: DoDataExchange hands it the layout's lists before its exchange when loading, and takes
 * them back afterwards when saving. Whether the balance controls take part is settled in the
 * constructor, and both the hiding and the exchange follow that one flag.
 */
#include "reports/layouts/report_layout_dlg.h"

#include "database/document/database_doc.h"
#include "forms/printing/printer_paper_config.h"
#include "platform/dialogs/ddx.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/ddx_values.h"

IMPLEMENT_DYNAMIC(CReportLayoutDlg, CRecordTypeItemDlg)

namespace {

// Any argument below 1 gives 0.02 in and any other gives 4.0 in, so a further bound needs its own
// value here and not just a new argument.
const DecimalValue& Bound(double inches)
{
    // Only the two bounds of the gaps and the balance width are ever asked for.
    static const DecimalValue smallest = ReportLayoutSettings::Inches(0.02);
    static const DecimalValue largest = ReportLayoutSettings::Inches(4.0);
    return inches < 1 ? smallest : largest;
}

// Flags of the measurement exchange: a text that does not read is refused.
constexpr int kMustRead = 1;

// Gives null without a register or when its document is of another class; callers then leave the
// printer part out.
CDatabaseDoc* DatabaseOf(CRecordRegister* reg)
{
    return reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
}

} // namespace

CReportLayoutDlg::CReportLayoutDlg(CObject* reg, CWnd* parent) : CRecordTypeItemDlg(reg, IDD_REPORT_LAYOUT, parent)
{
    const CRecord* prototype = m_pRegister ? m_pRegister->m_pPrototype : nullptr;
    // FitColumns in the print dialog puts the same conditions on the record type before it adds a
    // balance column, so the two must change together.
    m_bBalance = prototype && prototype->GetMaxBalanceKind() >= 0 && prototype->GetBalanceStateSize() > 0;
    m_fields.m_pRegister = m_pRegister;
    m_fields.m_pFieldClass = RUNTIME_CLASS(CReportLayoutOutputField);
    m_fields.m_bTwoLists = TRUE;
    m_fields.m_strFirstListName = "output field";
    m_fields.m_strSecondListName = "group field";
}

CReportLayoutDlg::~CReportLayoutDlg() = default;

BOOL CReportLayoutDlg::OnInitDialog()
{
    // The base class's OnInitDialog runs the first data exchange, which already uses m_fields, so
    // the chooser is attached before it.
    m_fields.Attach(this);
    const BOOL result = CRecordTypeItemDlg::OnInitDialog();
    m_fields.LinkButtons(this);
    if (!m_bBalance)
        for (int id : {IDC_LAYOUT_BALANCE, IDC_LAYOUT_BALANCE_WIDTH})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
    return result;
}

void CReportLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CRecordTypeItemDlg::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        m_fields.m_firstSettings.Copy(m_layout.m_columns);
        m_fields.m_secondSettings.Copy(m_layout.m_groups);
    }
    // The chooser works on its own two lists, which is why they are filled before this call when
    // loading and read after it when saving.
    m_fields.DoDataExchange(pDX, TRUE);
    if (pDX->m_bSaveAndValidate) {
        m_layout.m_columns.Copy(m_fields.m_firstSettings);
        m_layout.m_groups.Copy(m_fields.m_secondSettings);
    }
    if (CDatabaseDoc* doc = DatabaseOf(m_pRegister))
        doc->GetPrinterPaperConfigs().AttachChooser(pDX, IDC_LAYOUT_PRINTER, IDC_LAYOUT_PRINTER_BUTTON,
                                                    m_printerChooser, m_layout.m_strPrinterConfig, doc, 0, 0);
    DDX_Check(pDX, IDC_LAYOUT_HEADINGS, m_layout.m_nHeadings);
    DDX_Check(pDX, IDC_LAYOUT_GRID, m_layout.m_nGridLines);
    DDX_Check(pDX, IDC_LAYOUT_NEW_PAGE, m_layout.m_nNewPagePerGroup);
    for (auto [id, value] : {std::pair<int, DecimalValue*>{IDC_LAYOUT_COLUMN_GAP, &m_layout.m_columnGap},
                             std::pair<int, DecimalValue*>{IDC_LAYOUT_ROW_GAP, &m_layout.m_rowGap}}) {
        DDX_Measurement(pDX, id, *value, kMustRead);
        // The range check follows its own field's exchange directly, because a failed check sends
        // the user back to the control exchanged last.
        DDV_MeasurementRange(pDX, *value, Bound(0.02), Bound(4.0));
    }
    // Skipped for a type without a balance, so the hidden controls cannot overwrite the stored
    // flag and width.
    if (m_bBalance) {
        DDX_Check(pDX, IDC_LAYOUT_BALANCE, m_layout.m_nBalanceColumn);
        DDX_Measurement(pDX, IDC_LAYOUT_BALANCE_WIDTH, m_layout.m_balanceWidth, kMustRead);
        DDV_MeasurementRange(pDX, m_layout.m_balanceWidth, Bound(0.02), Bound(4.0));
    }
}

BOOL CReportLayoutDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LAYOUT_PRINTER_CONFIGS && HIWORD(wParam) == BN_CLICKED) {
        OrganisePrinterConfigs();
        return TRUE;
    }
    return CRecordTypeItemDlg::OnCommand(wParam, lParam);
}

void CReportLayoutDlg::OrganisePrinterConfigs()
{
    CDatabaseDoc* doc = DatabaseOf(m_pRegister);
    if (!doc)
        return;
    const CString current = m_printerChooser.GetSelectedName();
    CString selected;
    // The chooser is refilled just when the editor reports success, and the layout itself takes
    // the new name at the next saving exchange.
    if (doc->GetPrinterPaperConfigs().RunEditor(doc, &selected, current.IsEmpty() ? nullptr : current.GetString()))
        m_printerChooser.Fill(selected);
}

// ---- The layout's properties ----------------------------------------------------------------

BOOL CReportLayout::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context, DWORD_PTR)
{
    CReportLayoutDlg dialog(context, parent);
    dialog.m_layout.CopyFrom(*this);
    // A null or empty caption leaves the dialog with the one it has.
    if (caption && *caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    CopyFrom(dialog.m_layout);
    return TRUE;
}
