/*
 * Runs a one-line text prompt whose rules are checked in two places through the same ValidateText.
 * OnInitDialog copies the initial text into m_strText, lets the base class load the controls, and
 * then applies the owner's labels. Each edit change reaches OnChangeText, which sets the state of
 * OK, and the saving DoDataExchange checks again before it stores the result. The owner therefore
 * has to set the members before the dialog starts.
 */
#include "ui/dialogs/input_text_dlg.h"

#include "core/text/string_helpers.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "ui/messages/message_functions.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CInputTextDlg, CMyDialog)

CInputTextDlg::CInputTextDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
    m_nHelpId = 0;
    m_bHelpHandled = TRUE;
}

void CInputTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    AttachWordListEdit(pDX, IDC_INPUT_EDIT);
    // Works on a copy, so a refused text never reaches m_strText.
    CString text = m_strText;
    DDX_TrimmedText(pDX, IDC_INPUT_EDIT, text, 0, 32767);
    if (pDX->m_bSaveAndValidate) {
        CString refusal = ValidateText(text);
        if (!refusal.IsEmpty()) {
            pDX->PrepareEditCtrl(IDC_INPUT_EDIT);
            // The refusal is shown as written: it may hold a "%" of the user's text.
            ErrorBox(nullptr, 0, "%s", (const char*)refusal);
            pDX->Fail();
        }
        m_strText = text;
    }
}

BOOL CInputTextDlg::OnInitDialog()
{
    // Must precede the base call, whose data exchange loads the edit from m_strText.
    m_strText = m_strInitial;
    CMyDialog::OnInitDialog();
    if (!m_strOkText.IsEmpty())
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->SetWindowText(m_strOkText);
    if (!m_strCancelText.IsEmpty())
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->SetWindowText(m_strCancelText);
    if (!m_strPrompt.IsEmpty())
        if (CWnd* prompt = GetDlgItem(IDC_INPUT_PROMPT))
            prompt->SetWindowText(m_strPrompt);
    // Sets OK for the initial text, which may already break a rule.
    OnChangeText();
    if (CEdit* edit = GetEdit()) {
        edit->SetSel(0, -1);
        edit->ScrollCaret();
        edit->SetFocus();
    }
    // FALSE tells Windows that the focus has been set here.
    return FALSE;
}

BOOL CInputTextDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_INPUT_EDIT && HIWORD(wParam) == EN_CHANGE) {
        OnChangeText();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

// The forbidden set counts only when the allowed set is empty. The first offending character is
// the one named.
CString CInputTextDlg::ValidateText(const CString& text)
{
    if (text.IsEmpty() && !m_bAllowEmpty)
        return LoadExpandedString(m_nEmptyMessageId);
    CString refusal;
    if (!m_strAllowedChars.IsEmpty()) {
        int at = FindFirstCharNotInSet(text, m_strAllowedChars);
        if (at >= 0)
            refusal.Format("You may not use the %c character here", text[at]);
    } else if (!m_strForbiddenChars.IsEmpty()) {
        for (int i = 0; i < text.GetLength(); ++i) {
            // strchr also finds the terminating zero, so a zero character must be ruled out
            // separately.
            if (std::strchr(m_strForbiddenChars, text[i]) && text[i] != '\0') {
                refusal.Format("You may not use the %c character here", text[i]);
                break;
            }
        }
    }
    return refusal;
}

CEdit* CInputTextDlg::GetEdit() { return dynamic_cast<CEdit*>(GetDlgItem(IDC_INPUT_EDIT)); }

void CInputTextDlg::OnChangeText()
{
    CEdit* edit = GetEdit();
    if (!edit)
        return;
    CString text;
    edit->GetWindowText(text);
    // Trimmed as the saving exchange does, so that blanks alone count as empty here too.
    text.Trim();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(ValidateText(text).IsEmpty());
}
