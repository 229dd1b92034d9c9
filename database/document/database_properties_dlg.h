// Database Properties: the database's file name and, from the last time its file was read
// or written, the file's size and the records of each register. Nothing is written back.
#pragma once

#include "controls/tree_controls.h"
#include "ui/windows/my_dialog.h"

class CDatabaseDoc;

class CDatabasePropertiesDlg : public CMyDialog {
    DECLARE_DYNAMIC(CDatabasePropertiesDlg)
public:
    static constexpr UINT kTemplateId = 455;
    static constexpr int kNameId = 39170;
    static constexpr int kDetailsId = 39169;

    CDatabasePropertiesDlg(CDatabaseDoc* doc, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The texts the dialog shows.
    static CString BuildName(const CDatabaseDoc& doc);
    static CString BuildDetails(CDatabaseDoc& doc);

    CDatabaseDoc* m_pDoc;
    CStaticCtrl m_name;
    CStaticCtrl m_details;
};
