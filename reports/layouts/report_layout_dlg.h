// A report layout's properties dialog: the printer/paper configuration, the columns and
// group fields, the gaps, grid lines, headings and the running balance column. It edits a
// copy; only OK gives the layout its values back.
#pragma once

#include "lists/items/item_chooser.h"
#include "lists/items/item_properties_dlg.h"
#include "pedigree_reports/output_fields/output_field_chooser.h"
#include "reports/layouts/report_layout.h"

constexpr UINT IDD_REPORT_LAYOUT = 598;
constexpr int IDC_LAYOUT_PRINTER = 40055, IDC_LAYOUT_PRINTER_BUTTON = 40056, IDC_LAYOUT_NEW_PAGE = 40054,
              IDC_LAYOUT_COLUMN_GAP = 40050, IDC_LAYOUT_ROW_GAP = 40058, IDC_LAYOUT_GRID = 40051,
              IDC_LAYOUT_HEADINGS = 40053, IDC_LAYOUT_BALANCE = 40052, IDC_LAYOUT_BALANCE_WIDTH = 40049,
              IDC_LAYOUT_PRINTER_CONFIGS = 40057;

class CReportLayoutDlg : public CRecordTypeItemDlg {
    DECLARE_DYNAMIC(CReportLayoutDlg)
public:
    // reg: the record type's register, whose fields the layout offers.
    CReportLayoutDlg(CObject* reg, CWnd* parent);
    ~CReportLayoutDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Whether the record type keeps a running balance; decided once, when the dialog is
    // made. Without one the balance controls are hidden and the stored values kept.
    BOOL SupportsBalance() const { return m_bBalance; }

    CReportLayout m_layout;
    CDocItemChooser m_printerChooser;
    // The record type's fields, the columns ("output field" list) and the group fields
    // ("group field" list, which may be empty).
    COutputFieldChooser m_fields;

private:
    // The organiser of the database's printer/paper configurations, on the chosen one.
    void OrganisePrinterConfigs();

    BOOL m_bBalance = FALSE;
};
