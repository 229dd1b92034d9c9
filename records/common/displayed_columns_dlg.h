// The "Displayed Columns" dialog: the columns a record list shows for one index, chosen,
// ordered and renamed in the column chooser. The caller copies the index's columns in before
// DoModal and takes them back after IDOK.
#pragma once

#include "database/indexes/column_editor.h"
#include "ui/windows/my_dialog.h"

class CRecordRegister;

class CDisplayedColumnsDlg : public CMyDialog {
public:
    static constexpr UINT IDD = 482;

    explicit CDisplayedColumnsDlg(CWnd* parent, UINT templateId = IDD);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CRecordRegister* m_pRegister = nullptr;
    CColumnEditor m_chooser;
};
