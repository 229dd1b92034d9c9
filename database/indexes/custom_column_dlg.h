// The dialog that edits one list column: the heading of a field column (empty stands for
// the field's own short name, so renaming the field renames the column), or the heading
// and the text of a custom column.
#pragma once

#include "store/indexes/column_def.h"
#include "ui/windows/my_dialog.h"

class CRecordRegister;

class CCustomColumnDlg : public CMyDialog {
public:
    static constexpr UINT kTemplateId = 595;
    enum : int { IDC_COLUMN_FIELD = 40037, IDC_COLUMN_LABEL = 40038, IDC_COLUMN_TEXT = 40040 };

    CCustomColumnDlg(const CColumnDef& column, CRecordRegister& reg, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CColumnDef m_column;
    CRecordRegister& m_register;
};

// Edits the column in the dialog; TRUE (the column changed to what the user entered) on
// OK, FALSE with the column as it was on Cancel.
BOOL EditColumn(CColumnDef& column, CRecordRegister& reg, CWnd* parent);
