// The Print Report dialog and the printing of a report: the records chosen from a list,
// printed as a table through a report layout. Columns are fitted to the page and spread
// over column pages, rows gathered into page blocks, records optionally split into nested
// groups with headers and record counts, and, for record types that keep one, a running
// balance printed in a last column. Every text is laid out and drawn by the markup
// renderer in the database's text styles: "Report Column Headers" for headings, "Report
// Text" for cells and "Report Group Header" for group headers.
#pragma once

#include "forms/printing/print_job.h"
#include "lists/items/item_chooser.h"
#include "records/common/record_scope.h"
#include "reports/layouts/report_layout.h"
#include "reports/printing/column_fitting.h"
#include "reports/printing/report_print_settings.h"

#include <memory>
#include <vector>

class CDatabaseDoc;
class CMarkupLayout;
class CReportLayoutList;

constexpr UINT IDD_PRINT_REPORT = 597;
constexpr int IDC_REPORT_LAYOUT = 40059, IDC_REPORT_LAYOUT_BUTTON = 40060, IDC_REPORT_TITLE = 40062,
              IDC_REPORT_COPIES = 40015, IDC_REPORT_PAGE_NUMBERS = 40016, IDC_REPORT_DATE_TIME = 40017,
              IDC_REPORT_LAYOUTS = 40061;

// The order of a grouping level's values: accents and case ignored, the empty value last.
void OrderGroupKeys(CStringArray& keys);
// A group's header: the outer header (and a line break) when there is one, the group
// field's heading, then "=" and the value, or " unspecified" without one.
CString MakeGroupHeader(const char* prefix, const char* heading, const char* value);
// "1 record", "2 records".
CString DescribeRecordCount(int count);

class CPrintReportDlg : public CRecordScopeDlg, public CPrintJob {
public:
    CPrintReportDlg(CRecordIndex* index, LONG current, int scopeKind, CWnd* parent = nullptr);
    ~CPrintReportDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // One copy of the report; FALSE ends the run.
    BOOL PrintPages() override;
    // Pages of a later column page carry no header or footer texts.
    CString GetHeaderLeftText() override;
    CString GetHeaderCentreText() override;
    CString GetHeaderRightText() override;
    CString GetFooterText() override;

    // Loads the named layout of the record type into the working layout; a layout that is
    // missing, does not read or holds a column or group entry that does not read is
    // reported by name. FALSE then.
    BOOL LoadLayout(const char* name);
    // Prints the scope with the working layout on the device (the user's settings and
    // copies); TRUE when the run ended normally.
    BOOL PrintReport(CPrinterDevice* device);

    CDatabaseDoc* GetDatabase() const;
    CReportLayoutList* GetLayoutList() const;

    int m_nCopies = 1;
    CReportPrintSettings m_settings;
    CRecordTypeItemChooser m_layoutChooser;
    CReportLayout m_layout;
    // From the column fitting, for one run.
    ReportColumnFit m_fit;
    std::vector<std::unique_ptr<CReportLayoutOutputField>> m_columns;
    int m_nHeadingHeight = 0;
    int m_nCurrentColumnPage = 0;
    // Present only while a balance column is printed.
    std::vector<BYTE> m_balanceState;
    int m_nBalanceKind = 0;
    CBrush m_gridBrush;

private:
    BOOL FitColumns();
    BOOL PrintRecordRun(const std::vector<LONG>& records, CString header, const char* headerStyle);
    BOOL PrintGroupLevel(const std::vector<LONG>& records, const CString& prefix, int level);
    // The row's height: the tallest of its cells laid out at their column's width. With
    // cells, each column's layout is kept there for drawing (none for a balance column).
    int MeasureRecordRow(LONG n, std::vector<std::unique_ptr<CMarkupLayout>>* cells = nullptr);
    CString GetCellText(LONG n, const CReportLayoutOutputField& column, int mode);
    int LayOut(CMarkupLayout& layout, const char* text, const char* style, int width, int height);
    void FillBar(int left, int top, int right, int bottom);
    BOOL IsStopped() const;
    int Px(const DecimalValue& inches) const;
    BOOL HasBalanceColumn() const { return !m_balanceState.empty(); }
};

// Opens the Print Report dialog over the list's records (the program's report printing).
void RunPrintReportDialog(CWnd* parent, CRecordIndex* index, LONG current, int scopeKind);
