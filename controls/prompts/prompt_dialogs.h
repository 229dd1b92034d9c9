// The hosts of a prompt list: a modal dialog sized to its laid-out questions, a property
// page holding one list, and a sheet of such pages that gives every page the size of the
// largest. Each host reports a user's change of a prompt once, after the message that
// caused it, through OnPromptChanged.
#pragma once

#include "controls/prompts/prompt_list.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"

#include <vector>

class CPromptSheet;

// Posted to the host when a prompt changed; the host then calls OnPromptChanged.
constexpr UINT WM_PROMPT_CHANGED = WM_USER + 27;
// The result of a host whose prompt windows could not be made (or that has no prompts).
constexpr int IDPROMPTFAILED = 3;
// The page templates, in the order the sheet hands them out.
constexpr UINT IDD_PROMPT_PAGE_FIRST = 469;
constexpr int kMaxPromptPages = 10;

class CPromptDlg : public CMyDialog {
public:
    explicit CPromptDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateControlsUI() override;
    void OnPaint() override;
    virtual void OnPromptChanged(int index);

    CPromptList m_prompts{0};
    int m_nInitialised = 0;
    CPromptSheet* m_pMeasuringSheet = nullptr;
};

class CPromptPage : public CMyPropertyPage {
public:
    CPromptPage(UINT templateId, UINT captionId = 0);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateControlsUI() override;
    void OnPaint() override;
    virtual void OnPromptChanged(int index);

    CPromptList m_prompts{1};
    int m_nInitialised = 0;
    CString m_strTitle;
};

class CPromptSheet : public CMyPropertySheet {
public:
    CPromptSheet(const char* caption, CWnd* parent = nullptr, UINT firstPage = 0);
    ~CPromptSheet() override;

    // The next page, on the next page template; none (after telling the user) once every
    // template is taken.
    CPromptPage* AddPromptPage();
    virtual CPromptPage* CreatePage(UINT templateId, UINT captionId);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    CPromptPage* GetPromptPage(int index) const;
    int GetPromptPageCount() const { return m_nPages; }

    int m_nPages = 0;

private:
    std::vector<CPromptPage*> m_promptPages;
};
