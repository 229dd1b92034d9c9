// Asks for one line of text: a name, a new name, a value. The owner sets the caption, the
// prompt, the initial text and the rules; OK stays disabled while the typed text breaks
// them and a text that breaks them is refused again when OK is pressed. Subclasses add
// rules by overriding ValidateText.
#pragma once

#include "core/desktop/ddx_helpers.h"

#include "platform/controls/controls.h"
#include "ui/dialogs/field_control_hook_table.h"
#include "ui/windows/my_dialog.h"

constexpr UINT IDD_INPUT_TEXT = 496;      // a one-line prompt
constexpr UINT IDD_INPUT_TEXT_LONG = 497; // a long explanation
constexpr UINT IDD_INPUT_TEXT_TWO = 498;  // a two-line prompt
constexpr UINT IDD_INPUT_VALUE = 499;     // a short value
constexpr int IDC_INPUT_PROMPT = 39519;
constexpr int IDC_INPUT_EDIT = 39520;
constexpr UINT IDS_EMPTY_TEXT_REFUSED = 2008;

class CInputTextDlg : public CMyDialog {
    DECLARE_DYNAMIC(CInputTextDlg)
public:
    CInputTextDlg(UINT templateId, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The refusal of a text, empty when it is acceptable. Subclasses call the base first.
    virtual CString ValidateText(const CString& text);
    void OnChangeText();
    // The edit 39520: a word-list edit when the field controls are installed (a double-click
    // opens the text in the large editor), else the plain edit of the template.
    CEdit* GetEdit();

    CString m_strInitial;
    CString m_strText;
    CString m_strPrompt;
    BOOL m_bAllowEmpty = TRUE;
    CString m_strOkText;
    CString m_strCancelText;
    UINT m_nEmptyMessageId = IDS_EMPTY_TEXT_REFUSED;
    CString m_strAllowedChars;
    CString m_strForbiddenChars;
};

