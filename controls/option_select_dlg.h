// Choosing among options a dialog template lays out: one of a group of radio buttons
// (COptionSelectDlg), or any of a list of check boxes built at run time
// (CMultiOptionSelectDlg). The caller names the template, switches options off, fills in
// the texts, runs the dialog and reads the answer.
#pragma once

#include "controls/browse_button.h"
#include "platform/collections/containers.h"
#include "ui/windows/my_dialog.h"

// Puts first and second into the first two "%s" of the text ("%%" reads as "%"). Nothing
// else in the text is a conversion, so a template or a name holding "%" shows as written.
CString FillOptionText(const char* text, const char* first, const char* second);

class COptionSelectDlg : public CMyDialog {
public:
    static constexpr int kMaxOptions = 32;
    static constexpr int IDC_FIRST_OPTION = 40029;
    static constexpr int IDC_PROMPT = 40030;

    COptionSelectDlg(UINT templateId, CWnd* parent = nullptr);

    int m_nSelected = 0;
    DWORD m_nDisabled = 0;
    CString m_strPrompt;
    CString m_first[kMaxOptions];
    CString m_second[kMaxOptions];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CMultiOptionSelectDlg : public CMyDialog {
public:
    static constexpr int kMaxOptions = 32;
    static constexpr int IDC_PROMPT = 39110;
    static constexpr int IDC_FIRST_OPTION = 39111;
    static constexpr int IDC_SECOND_OPTION = 39112;

    CMultiOptionSelectDlg(UINT templateId, CWnd* parent = nullptr);

    // Adds an option with its flag bit; FALSE past the 32nd.
    BOOL AddOption(const char* text, DWORD bit);

    DWORD m_nChosen = 0;
    DWORD m_nDisabled = 0;
    CDWordArray m_bits;
    CStringArray m_texts;
    CString m_strPrompt;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CBrowseButton m_boxes[kMaxOptions];
};
