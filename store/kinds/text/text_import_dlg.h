// The text kind's dialogs of imports and single-value editing: "Import Text Field", where
// the user sets the case conversion, the split character of a multi-line field or the
// lookup table of a single-line one for one field of an import layout, and "Edit Field",
// which edits one text value on its own.
#pragma once

#include "controls/file_choosers.h"
#include "platform/base/cstring.h"
#include "store/fields/import_field_dlg.h"

constexpr UINT IDD_IMPORT_TEXT_FIELD = 536;
constexpr int IDC_IMPORT_TEXT_CASE_FIRST = 39744;
constexpr int IDC_IMPORT_TEXT_LOOKUP = 39745;
constexpr int IDC_IMPORT_TEXT_LOOKUP_BROWSE = 39746;
constexpr int IDC_IMPORT_TEXT_LOOKUP_LABEL = 39747;
constexpr int IDC_IMPORT_TEXT_SPLIT_LABEL = 39748;
constexpr int IDC_IMPORT_TEXT_SPLIT = 39751;

constexpr UINT IDD_EDIT_TEXT_MULTI = 634;
constexpr UINT IDD_EDIT_TEXT_SINGLE = 635;
constexpr int IDC_EDIT_TEXT = 40174;

class CImportTextFieldDlg : public CImportFieldDlg {
    DECLARE_DYNAMIC(CImportTextFieldDlg)
public:
    CImportTextFieldDlg(CWnd* parent, BOOL multiLine);

    int m_nMode = 0;
    CString m_strSplitCharacter;
    const BOOL m_bMultiLine;
    CString m_strLookupTable;
    CFileBrowseButton m_lookupBrowse;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CEditTextDlg : public CMyDialog {
public:
    CEditTextDlg(CWnd* parent, BOOL multiLine);

    CString m_strText;
    const BOOL m_bMultiLine;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
