// "Text File Export Layout": an export layout defined by an export string, or by the output
// fields chosen into the included list with the delimiter, the quotation character, the
// heading line and the removal of accents. It edits a copy; only OK gives the layout its
// values back.
#pragma once

#include "exchange/export/layouts/export_layout.h"
#include "lists/items/item_properties_dlg.h"
#include "pedigree_reports/output_fields/output_field_chooser.h"

constexpr UINT IDD_EXPORT_LAYOUT = 490;
constexpr int IDC_EXPORT_BY_STRING = 39442;
constexpr int IDC_EXPORT_BY_FIELDS = 39441;
constexpr int IDC_EXPORT_STRING = 39440;
constexpr int IDC_EXPORT_TAB = 39434;
constexpr int IDC_EXPORT_COMMA = 39431;
constexpr int IDC_EXPORT_OTHER_DELIMITER = 39432;
constexpr int IDC_EXPORT_DELIMITER_TEXT = 39433;
constexpr int IDC_EXPORT_NO_QUOTE = 39436;
constexpr int IDC_EXPORT_SINGLE_QUOTE = 39439;
constexpr int IDC_EXPORT_DOUBLE_QUOTE = 39435;
constexpr int IDC_EXPORT_OTHER_QUOTE = 39437;
constexpr int IDC_EXPORT_QUOTE_TEXT = 39438;
constexpr int IDC_EXPORT_HEADINGS = 39430;
constexpr int IDC_EXPORT_REMOVE_ACCENTS = 40432;

class CExportLayoutDlg : public CRecordTypeItemDlg {
    DECLARE_DYNAMIC(CExportLayoutDlg)
public:
    CExportLayoutDlg(CObject* reg, CWnd* parent);
    ~CExportLayoutDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CExportLayout m_layout;
    COutputFieldChooser m_fields;

private:
    // The export string or the field controls, as the mode buttons say.
    void ApplyMode();
    BOOL m_bInitialising = TRUE;
};
