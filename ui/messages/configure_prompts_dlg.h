// The Configure Message Prompts dialog: every registered prompt by title, whether its
// message is shown, and which answer to assume while it is not.
#pragma once

#include "platform/controls/controls.h"
#include "platform/controls/listbox.h"
#include "ui/messages/message_prompts.h"
#include "ui/windows/my_dialog.h"

constexpr UINT IDD_CONFIGURE_PROMPTS = 569;
constexpr int IDC_PROMPT_SHOW = 39909;
constexpr int IDC_PROMPT_HIDE = 39910;
constexpr int IDC_PROMPT_ANSWERS = 39911;
constexpr int IDC_PROMPT_GROUP = 39912;
constexpr int IDC_PROMPT_LIST = 39913;
constexpr int IDC_PROMPT_DESCRIPTION = 39914;
constexpr int IDC_PROMPT_RESTORE = 39915;

class CConfigurePromptsDlg : public CMyDialog {
    DECLARE_DYNAMIC(CConfigurePromptsDlg)
public:
    explicit CConfigurePromptsDlg(CWnd* parent);

    INT_PTR DoModal() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void FillPrompts();
    void ShowPrompt();
    void StoreAnswer();
    void OnRadio();
    void OnRestoreAllDefaults();

    CMapStringToPtr m_answers;
    CListBox m_promptList;
    CButton m_group;
    CButton m_show;
    CButton m_hide;
    CListBox m_answerList;
    CStatic m_description;
    const CMessagePrompt* m_pCurrent = nullptr;
    int m_nAnswerIndex = -1;
};
