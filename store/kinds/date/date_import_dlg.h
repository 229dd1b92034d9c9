// "Import Date Field": besides the column and width of the base, the date format in which
// the imported texts are written, chosen from the formats a date may be entered in. The
// field's import settings are "A:" and that format.
#pragma once

#include "controls/item_boxes.h"
#include "platform/base/cstring.h"
#include "store/fields/import_field_dlg.h"

constexpr UINT IDD_IMPORT_DATE_FIELD = 535;
constexpr int IDC_IMPORT_DATE_FORMAT = 39740;

class CImportDateFieldDlg : public CImportFieldDlg {
    DECLARE_DYNAMIC(CImportDateFieldDlg)
public:
    explicit CImportDateFieldDlg(CWnd* parent);

    // The format being edited; the settings' own once the dialog opens.
    CString m_strFormat;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CItemComboBox m_formatCombo;
};
