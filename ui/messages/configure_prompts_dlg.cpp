/*
 * Lets the user decide, prompt by prompt, whether a message is shown and which answer stands in
 * for it. DoModal copies the live answers into m_answers, and edits go to that copy until OK
 * writes it back. FillPrompts loads the list and calls ShowPrompt, which sets the radio buttons
 * and the answer list for the selected prompt. Changes to either control end in StoreAnswer, which
 * relies on m_pCurrent and m_nAnswerIndex as ShowPrompt left them.
 */
#include "ui/messages/configure_prompts_dlg.h"

#include "core/process/services.h"
#include "core/storage/profile_storage.h"
#include "core/text/string_helpers.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/messages/message_box_buttons.h"
#include "ui/preferences/settings_exchange.h"

IMPLEMENT_DYNAMIC(CConfigurePromptsDlg, CMyDialog)

namespace {
CString Line(const CString& description, int line)
{
    CStringArray lines;
    SplitStringAtChar(description, lines, '\n', SPLIT_KEEP_EMPTY, -1, '\0', '\0');
    return line < lines.GetSize() ? lines[line] : CString();
}
} // namespace

CConfigurePromptsDlg::CConfigurePromptsDlg(CWnd* parent) : CMyDialog(IDD_CONFIGURE_PROMPTS, parent), m_answers(10)
{
    MapCommand(IDC_PROMPT_SHOW, [this] { OnRadio(); });
    MapCommand(IDC_PROMPT_HIDE, [this] { OnRadio(); });
    MapCommand(IDC_PROMPT_RESTORE, [this] { OnRestoreAllDefaults(); });
}

BOOL CConfigurePromptsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // List box notifications carry the control id in the low word and the notification code in the
    // high word, so both must match before the message is taken from the base class.
    if (HIWORD(wParam) == LBN_SELCHANGE && LOWORD(wParam) == IDC_PROMPT_LIST) {
        ShowPrompt();
        return TRUE;
    }
    if (HIWORD(wParam) == LBN_SELCHANGE && LOWORD(wParam) == IDC_PROMPT_ANSWERS) {
        StoreAnswer();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

INT_PTR CConfigurePromptsDlg::DoModal()
{
    // Editing a copy means that Cancel needs no undo: the live map is replaced after IDOK and at
    // no other point here.
    CopyStringToPtrMap(m_answers, GetMessagePromptAnswers());
    INT_PTR result = CMyDialog::DoModal();
    if (result == IDOK)
        SetMapSetting(&GetMessagePromptAnswers(), m_answers, TRUE);
    return result;
}

void CConfigurePromptsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROMPT_LIST, m_promptList);
    DDX_Control(pDX, IDC_PROMPT_GROUP, m_group);
    DDX_Control(pDX, IDC_PROMPT_SHOW, m_show);
    DDX_Control(pDX, IDC_PROMPT_HIDE, m_hide);
    DDX_Control(pDX, IDC_PROMPT_ANSWERS, m_answerList);
    DDX_Control(pDX, IDC_PROMPT_DESCRIPTION, m_description);
}

BOOL CConfigurePromptsDlg::OnInitDialog()
{
    CMyDialog::OnInitDialog();
    FillPrompts();
    // FALSE tells the dialog manager to leave the focus where FillPrompts put it, on the prompt
    // list.
    return FALSE;
}

void CConfigurePromptsDlg::FillPrompts()
{
    // Must be cleared before ShowPrompt runs. After a restore the first prompt may be the same
    // object as before, and ShowPrompt would then return early and leave the old answer on screen.
    m_pCurrent = nullptr;
    LoadMessageBoxCaptions();
    CStringArray titles;
    CPtrArray prompts;
    for (int i = 0; i < GetMessagePromptCount(); ++i) {
        const CMessagePrompt* prompt = GetMessagePrompt(i);
        CString title = Line(prompt->m_strDescription, 1);
        // A description without a second line serves as its own title.
        if (title.IsEmpty())
            title = prompt->m_strDescription;
        titles.Add(title);
        prompts.Add(const_cast<CMessagePrompt*>(prompt));
    }
    CListOrCombo list(&m_promptList, nullptr);
    FillListOrCombo(list, &titles, nullptr, nullptr, nullptr, &prompts, nullptr, nullptr);
    UpdateListHorizontalExtent(list);
    m_promptList.SetFocus();
    m_promptList.SetCurSel(0);
    ShowPrompt();
}

void CConfigurePromptsDlg::ShowPrompt()
{
    int sel = m_promptList.GetCurSel();
    auto* prompt = sel >= 0 ? static_cast<const CMessagePrompt*>(m_promptList.GetItemDataPtr(sel)) : nullptr;
    // Selecting the prompt already on display leaves its controls alone. A null prompt still goes
    // on, so that an empty list disables everything.
    if (prompt == m_pCurrent && prompt)
        return;
    m_pCurrent = prompt;
    m_group.EnableWindow(prompt != nullptr);
    if (!prompt) {
        m_show.EnableWindow(FALSE);
        m_hide.EnableWindow(FALSE);
        m_answerList.EnableWindow(FALSE);
        return;
    }
    m_show.EnableWindow(TRUE);
    m_hide.EnableWindow(TRUE);
    // The "*" marks the default choice on either control.
    CString showText, hideText;
    m_show.GetWindowText(showText);
    if (showText.Right(1) != "*")
        m_show.SetWindowText(showText + "*");
    m_hide.GetWindowText(hideText);
    if (hideText.Right(1) == "*")
        m_hide.SetWindowText(hideText.Left(hideText.GetLength() - 1));

    m_answerList.ResetContent();
    // Copied because GetMessageBoxButtons returns a shared buffer, which GetMessageBoxDefaultId
    // overwrites on the next line.
    const MessageBoxRow row = *GetMessageBoxButtons(prompt->m_nStyle, prompt->m_nExtended);
    const int defaultId = GetMessageBoxDefaultId(prompt->m_nStyle, prompt->m_nExtended);
    for (int id : row.buttons) {
        if (!id)
            continue;
        CString caption = ButtonCaption(id);
        // The "&" marks an access key on a button; in a list it would show as a plain character.
        RemoveChar(caption, '&');
        if (id == defaultId)
            caption += "*";
        int index = m_answerList.AddString(caption);
        m_answerList.SetItemData(index, static_cast<DWORD_PTR>(id));
    }
    BOOL showing = TRUE;
    int answer = 0;
    GetPromptDefault(m_answers, *prompt, &showing, &answer);
    // The index serves both as slot in the row and as position in the answer list. That works
    // because rows are filled from the front and the list is expected to keep the order of
    // insertion. An answer that is 0 or not in the row selects the first entry.
    m_nAnswerIndex = 0;
    for (int i = 0; i < kMessageBoxRowSize; ++i)
        if (row.buttons[i] == answer && answer != 0)
            m_nAnswerIndex = i;
    m_answerList.EnableWindow(!showing);
    m_show.SetCheck(showing ? 1 : 0);
    m_hide.SetCheck(showing ? 0 : 1);
    m_answerList.SetCurSel(m_nAnswerIndex);
    CString description = Line(prompt->m_strDescription, 0);
    CString expanded;
    vl::services::ExpandTerms(CString("Message Description:\n") + description, expanded);
    m_description.SetWindowText(expanded);
}

void CConfigurePromptsDlg::OnRadio()
{
    BOOL hide = m_hide.GetCheck() == 1;
    m_answerList.EnableWindow(hide);
    if (hide)
        m_answerList.SetCurSel(m_nAnswerIndex);
    StoreAnswer();
}

void CConfigurePromptsDlg::StoreAnswer()
{
    if (!m_pCurrent)
        return;
    BOOL asking = m_show.GetCheck() == 1;
    // While the message is shown the answer list is disabled, so the remembered index is used
    // instead of the list's selection.
    int index = asking ? m_nAnswerIndex : m_answerList.GetCurSel();
    if (index < 0)
        index = 0;
    m_nAnswerIndex = index;
    const MessageBoxRow row = *GetMessageBoxButtons(m_pCurrent->m_nStyle, m_pCurrent->m_nExtended);
    // An index without a button behind it stores nothing, so 0 is not recorded as an answer.
    if (index >= kMessageBoxRowSize || row.buttons[index] == 0)
        return;
    StoreMessagePromptAnswer(m_answers, *m_pCurrent, asking, row.buttons[index]);
}

void CConfigurePromptsDlg::OnRestoreAllDefaults()
{
    // With no stored answers left, refilling makes GetPromptDefault work from the emptied map. The
    // live answers still change only on OK.
    m_answers.RemoveAll();
    FillPrompts();
}

int ConfigureMessagePrompts(CWnd* parent)
{
    if (!HasMessagePrompts())
        return IDCANCEL;
    CConfigurePromptsDlg dlg(parent);
    return static_cast<int>(dlg.DoModal());
}
