// The Customise dialogs of a report layout's entries: a column ("~Customise~ Report
// Column", with its width) and a grouping level ("~Customise~ Report Grouping"). Both
// carry the Customise Field dialog's controls and work on a copy.
#pragma once

#include "pedigree_reports/output_fields/adorned_output_field_dlg.h"
#include "reports/layouts/report_layout.h"

constexpr UINT IDD_CUSTOMISE_REPORT_GROUPING = 673, IDD_CUSTOMISE_REPORT_COLUMN = 674;
constexpr int IDC_COLUMN_WIDTH = 40452;

class CReportLayoutOutputFieldDlg : public CAdornedOutputFieldDlg {
    DECLARE_DYNAMIC(CReportLayoutOutputFieldDlg)
public:
    // group: the grouping dialog, which has no width.
    CReportLayoutOutputFieldDlg(BOOL group, CWnd* parent, CRecordRegister* reg);

    // The base exchange, then for a column its width: a measurement that must read and be
    // positive.
    void DoDataExchange(CDataExchange* pDX) override;

    CReportLayoutOutputField m_column;
    BOOL m_bGroup;
};
