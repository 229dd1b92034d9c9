// The value list dialogs: a sorted list of short texts that the user adds to, changes and
// deletes from, each value through the one-line input dialog, refusing a value that is
// already there. Used for the kept values of a lookup field (beside the values its records
// hold), the entries of a selector list and the autocompletion terms.
#pragma once

#include "platform/collections/containers.h"
#include "platform/controls/listbox.h"
#include "ui/windows/my_dialog.h"

constexpr UINT IDD_AUTOCOMPLETION_TERMS = 480;
constexpr UINT IDD_SELECTOR_LIST_ENTRIES = 481;
constexpr UINT IDD_FIELD_LIST_VALUES = 565;
constexpr int IDC_VALUE_ADD = 40087;
constexpr int IDC_VALUE_DELETE = 40088;
constexpr int IDC_VALUE_DELETE_ALL = 40089;
constexpr int IDC_VALUE_LIST = 40091;
constexpr int IDC_VALUE_UPDATE = 40092;
constexpr int IDC_EXISTING_VALUES = 39855;

class CValueListDlg : public CMyDialog {
    DECLARE_DYNAMIC(CValueListDlg)
public:
    CValueListDlg(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnNew();
    void ModifyValue(int index);
    void DeleteValue(int index);
    void DeleteAll();
    // Whether text duplicates a value of the list under the dialog's rule: with any-case
    // duplicates a value that differs only in letter case is one; without, only an
    // identical value is.
    BOOL IsDuplicate(const CString& text) const;
    void UpdateButtons();

    CStringArray m_values;
    CString m_strValueWord;
    CString m_strAllowedChars;
    // The window's caption; empty keeps the template's.
    CString m_strCaption;
    BOOL m_bAnyCaseDuplicates = TRUE;
    CListBox m_list;

protected:
    // Adds text to the list in its sorted place and selects it; FALSE when refused.
    BOOL InsertValue(const CString& text);
    CString m_strWordSmall;
    CString m_strWordTitle;
};

// The kept values of a lookup database's field, beside the values its records hold.
class CFieldListValuesDlg : public CValueListDlg {
    DECLARE_DYNAMIC(CFieldListValuesDlg)
public:
    explicit CFieldListValuesDlg(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CStringArray m_existingValues;
    CString m_strDatabaseWord;
    CListBox m_existing;
};
