// A read-only text (a report, notes, a question with a long explanation) under an optional
// prompt line, with Copy and Print; as a question it ends with Yes or No.
#pragma once

#include "controls/word_list_edit.h"
#include "forms/printing/printable_dlg.h"

// Display flags.
constexpr UINT TDF_DEFAULT_YES = 0x01, TDF_OK_ONLY = 0x02, TDF_CLOSE = 0x08, TDF_NO_COPY = 0x10, TDF_FIXED_FONT = 0x20,
               TDF_WIDE = 0x40;

constexpr UINT IDD_TEXT_DISPLAY = 641, IDD_TEXT_DISPLAY_QUESTION = 642, IDD_TEXT_DISPLAY_WIDE = 654,
               IDD_TEXT_DISPLAY_WIDE_QUESTION = 655;
constexpr int IDC_TEXT_DISPLAY_COPY = 40187, IDC_TEXT_DISPLAY_PROMPT = 40188, IDC_TEXT_DISPLAY_TEXT = 40189,
              IDC_TEXT_DISPLAY_NO = 40190, IDC_TEXT_DISPLAY_PRINT = 40191, IDC_TEXT_DISPLAY_YES = 40192;

class CTextDisplayDlg : public CPrintableDlg {
public:
    // templateId 0: chosen from the flags.
    CTextDisplayDlg(CDatabaseDoc* document, UINT flags, CWnd* parent, UINT templateId = 0);

    static UINT ChooseTemplate(UINT flags);
    BOOL IsQuestion() const;

    void SetPrompt(const char* text);
    void SetText(const char* text);
    // The title the printout carries in place of the caption.
    void SetPrintTitle(const char* title);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

    CString GetHeaderLeft() override { return m_bPrintTitle ? m_strPrintTitle : GetCaption(); }
    CString GetTextToPrint() override { return m_strText; }

    UINT m_nFlags;
    UINT m_nTemplate;
    CString m_strText;
    CWordListEdit m_textEdit;
    CString m_strPrompt;
    CString m_strPrintTitle;
    BOOL m_bPrintTitle = FALSE;
};

// The long texts of the lower layers (the help of a preference page) show in this dialog,
// OK only and without Copy, from now on.
void InstallTextDisplayDialog();
