#include "store/kinds/text/text_editor_controls.h"

#include "core/desktop/ddx_helpers.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/wnd.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/message_prompts.h"

namespace {

BOOL IsChecked(CWnd* dialog, int id)
{
    CWnd* button = dialog->GetDlgItem(id);
    return button && button->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

void SetChecked(CWnd* dialog, int id, BOOL checked)
{
    if (CWnd* button = dialog->GetDlgItem(id))
        button->SendMessage(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Enable(CWnd* dialog, int id, BOOL enable)
{
    if (CWnd* control = dialog->GetDlgItem(id))
        control->EnableWindow(enable);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Asks whether blanks at either end of a text were meant; FALSE when the user says No.
// A prompt the user has switched off lets every text through.
BOOL AcceptEndBlanks(const CString& text, const char* question)
{
    if (text.IsEmpty() || (!IsBlank(text[0]) && !IsBlank(text[text.GetLength() - 1])))
        return TRUE;
    int remembered = 0;
    if (!LookupMessagePrompt(kWarnOnFindReplaceWhitespace, &remembered))
        return TRUE;
    return AskYesNoDefaultNo(kWarnOnFindReplaceWhitespace, 0, "%s", question);
}

} // namespace

void ExchangeTextMatchControls(CDataExchange* pDX, CString& pattern, DWORD& flags, BOOL validate)
{
    DDX_TrimmedText(pDX, IDC_TEXT_MATCH_PATTERN, pattern, validate ? 1 : 0, validate ? 200 : 32767);
    DDX_FlagRadio(pDX, IDC_TEXT_MATCH_POSITION, flags, TEXT_MATCH_POSITION);
    DDX_FlagCheck(pDX, IDC_TEXT_MATCH_IGNORE_CASE, flags, TEXT_MATCH_IGNORE_CASE);
}

void EnableTextReplaceControls(CWnd* dialog, BOOL condition, BOOL replacement)
{
    Enable(dialog, IDC_TEXT_REPLACE_IGNORE_CASE, condition);
    EnableRadioGroup(dialog, IDC_TEXT_REPLACE_EXACT, condition);
    Enable(dialog, IDC_TEXT_REPLACE_MATCH_TEXT, condition);
    const BOOL matches = IsChecked(dialog, IDC_REPLACE_CONDITION_MATCHES);
    if (!matches) {
        // Only a matching text has a part to replace.
        SetChecked(dialog, IDC_TEXT_REPLACE_PART, FALSE);
        SetChecked(dialog, IDC_TEXT_REPLACE_OVERWRITE, TRUE);
    }
    const BOOL part = IsChecked(dialog, IDC_TEXT_REPLACE_PART);
    Enable(dialog, IDC_TEXT_REPLACE_OVERWRITE, replacement);
    Enable(dialog, IDC_TEXT_REPLACE_PART, replacement && matches);
    Enable(dialog, IDC_TEXT_REPLACE_OVERWRITE_TEXT, replacement && !part);
    const BOOL partText = replacement && matches && part;
    Enable(dialog, IDC_TEXT_REPLACE_PART_TEXT, partText);
    Enable(dialog, IDC_TEXT_REPLACE_ALL, partText && IsChecked(dialog, IDC_TEXT_REPLACE_ANYWHERE));
}

void ExchangeTextReplaceControls(CDataExchange* pDX, TextReplaceRule& rule, BOOL validateCondition,
                                 BOOL validateReplacement)
{
    const BOOL saving = pDX->m_bSaveAndValidate;
    DDX_FlagRadio(pDX, IDC_TEXT_REPLACE_EXACT, rule.matchFlags, TEXT_MATCH_POSITION);
    DDX_FlagCheck(pDX, IDC_TEXT_REPLACE_IGNORE_CASE, rule.matchFlags, TEXT_MATCH_IGNORE_CASE);
    DDX_Text(pDX, IDC_TEXT_REPLACE_MATCH_TEXT, rule.matchText);
    if (saving && validateCondition && IsChecked(pDX->m_pDlgWnd, IDC_REPLACE_CONDITION_MATCHES) &&
        rule.matchText.IsEmpty()) {
        ErrorBox(nullptr, 0, "Match pattern must be supplied");
        pDX->PrepareEditCtrl(IDC_TEXT_REPLACE_MATCH_TEXT);
        pDX->Fail();
    }
    if (saving && validateCondition &&
        !AcceptEndBlanks(rule.matchText,
                         "The match text contains leading/trailing space(s).\n\nAre you sure you intended this?")) {
        pDX->PrepareEditCtrl(IDC_TEXT_REPLACE_MATCH_TEXT);
        pDX->Fail();
    }
    int part = rule.replacePart ? 1 : 0;
    DDX_Radio(pDX, IDC_TEXT_REPLACE_OVERWRITE, part);
    if (saving)
        rule.replacePart = part == 1;
    DDX_Text(pDX, IDC_TEXT_REPLACE_PART_TEXT, rule.replacementText);
    if (saving && validateReplacement && rule.replacePart &&
        !AcceptEndBlanks(
            rule.replacementText,
            "The replacement text contains leading/trailing space(s).\n\nAre you sure you intended this?")) {
        pDX->PrepareEditCtrl(IDC_TEXT_REPLACE_PART_TEXT);
        pDX->Fail();
    }
    int all = rule.allOccurrences ? 1 : 0;
    DDX_Check(pDX, IDC_TEXT_REPLACE_ALL, all);
    if (saving)
        rule.allOccurrences = all != 0;
    const int least = (validateReplacement && !rule.replacePart) ? 1 : 0;
    DDX_TrimmedText(pDX, IDC_TEXT_REPLACE_OVERWRITE_TEXT, rule.overwriteText, least, 255);
}

BOOL IsTextReplaceRefreshCommand(UINT message, WPARAM wParam)
{
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_TEXT_REPLACE_EXACT:
    case IDC_TEXT_REPLACE_LEFT:
    case IDC_TEXT_REPLACE_RIGHT:
    case IDC_TEXT_REPLACE_ANYWHERE:
    case IDC_TEXT_REPLACE_OVERWRITE:
    case IDC_TEXT_REPLACE_PART:
        return TRUE;
    default:
        return FALSE;
    }
}
