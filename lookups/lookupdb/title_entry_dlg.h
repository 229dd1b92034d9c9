// The entry dialog of one animal title: the full title, the short title and the highlight
// style, chosen from the styles of the database on whose behalf the dialog runs.
#pragma once

#include "controls/item_boxes.h"
#include "records/entry/record_entry_windows.h"

class CDatabaseDoc;

constexpr UINT IDD_ANIMAL_TITLE = 876;
constexpr int IDC_TITLE_FULL = 41207;
constexpr int IDC_TITLE_STYLE = 41208;
constexpr int IDC_TITLE_SHORT = 41210;

class CAnimalTitleDlg : public CRecordEntryDlg {
public:
    CAnimalTitleDlg(CRecord* record, BOOL newRecord, DWORD entryFlags, CWnd* parent, CDatabaseDoc* context);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CItemComboBox m_styleCombo;
    CDatabaseDoc* m_pContext;
    // Set by whoever opens the dialog; empty keeps the template's caption.
    CString m_strEntryCaption;

private:
    void GetStyleNames(CStringArray& names) const;
};
