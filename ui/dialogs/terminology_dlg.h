// The Terminology dialog: every word the program uses for the species and its breeding is
// a term with a current value, a default, a display name and a comment. The dialog shows
// them as "name:<tab>value" lines (sorted by the list box, each line carrying its term's
// position), edits the value of the selected term as the user types, and resets one term
// or all of them to their defaults.
//
// It works on copies the caller fills before DoModal and reads back after IDOK; nothing
// here touches the term service, the registry or a database, so Cancel leaves everything
// as it was. RunTerminologyEditor is the whole Configure > Terminology round: fill, run,
// write the values back, save them and tell the user to restart.
#pragma once

#include "core/containers/bit_array.h" // CNamedStringMap
#include "platform/collections/containers.h"
#include "platform/controls/controls.h"
#include "platform/controls/listbox.h"
#include "ui/windows/my_dialog.h"

constexpr UINT IDD_TERMINOLOGY = 624;
constexpr int IDC_TERM_COMMENT = 40103;
constexpr int IDC_TERM_DEFAULT = 40104;
constexpr int IDC_TERM_LIST = 40105;
constexpr int IDC_TERM_NAME = 40106;
constexpr int IDC_TERM_RESET = 40107;
constexpr int IDC_TERM_RESET_ALL = 40108;
constexpr int IDC_TERM_SAVE_WITH_DATABASE = 40109;
constexpr int IDC_TERM_VALUE = 40110;

class CTerminologyDlg : public CMyDialog {
    DECLARE_DYNAMIC(CTerminologyDlg)
public:
    CTerminologyDlg(UINT templateId = IDD_TERMINOLOGY, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The default of a key; the key itself when it has none.
    CString GetDefaultTerm(const CString& key) const;
    // Refills the list and selects the line at the list position.
    void FillTermList(int position);
    void OnTermSelChange();
    void OnValueChange();
    // Sets the selected term's value and its list line; the edit shows the text too when
    // updateEdit is set.
    void SetTermValue(const CString& text, BOOL updateEdit);
    void OnResetTerm();
    void OnResetAllTerms();

    // Filled by the caller, parallel by term; the number of terms is the size of m_names.
    CStringArray m_keys;
    CStringArray m_names;
    CStringArray m_comments;
    CStringArray m_values; // read back after IDOK
    CDWordArray m_titleCase;
    CNamedStringMap m_defaults;
    int m_bSaveWithDatabase = 0; // read back after IDOK

    CListBox m_termList;
    CStatic m_nameText;
    CStatic m_defaultText;
    CStatic m_commentText;
    CButton m_resetTerm;
    CButton m_resetAllTerms;

private:
    // The selected line's term, 0 when nothing is selected.
    int SelectedTerm() const;
    CString TermLine(int term) const;
    // Raised while the dialog itself changes its controls: their notifications then do nothing.
    int m_nBusy = 0;
};

// Configure > Terminology: the dialog filled from the program's term table; on OK the
// edited values become the terms, are saved for this user and the user is told to restart.
// saveWithDatabase comes in as the database's choice and goes out as the user's. TRUE on OK.
BOOL RunTerminologyEditor(BOOL& saveWithDatabase);
