// Lists of problems found by a check (consistency check, genotype check, pedigree checks):
// lines that begin with "E" (an error) or any other letter (a warning, by convention "W"),
// shown line by line with a summary and an optional message. The question form ends with
// Yes or No so that the caller can ask whether to go on.
#pragma once

#include "platform/collections/containers.h"
#include "platform/controls/listbox.h"
#include "ui/windows/my_dialog.h"

constexpr UINT PLO_ESCAPE_YES = 0x01;
constexpr UINT PLO_DEFAULT_YES = 0x02;
constexpr UINT PLO_ERROR_FORM = 0x04;
constexpr UINT PLO_QUESTION_FORM = 0x08;
constexpr UINT PLO_TALL = 0x10;

constexpr UINT IDD_PROBLEMS = 485;
constexpr UINT IDD_PROBLEMS_TALL = 486;
constexpr UINT IDD_PROBLEMS_QUESTION = 487;
constexpr UINT IDD_PROBLEMS_QUESTION_TALL = 488;
constexpr int IDC_PROBLEM_COPY = 39424;
constexpr int IDC_PROBLEM_LIST = 39425;
constexpr int IDC_PROBLEM_NO = 39426;
constexpr int IDC_PROBLEM_PRINT = 39427;
constexpr int IDC_PROBLEM_SUMMARY = 39428;
constexpr int IDC_PROBLEM_YES = 39429;

void CountProblems(const CStringArray& lines, int* errors, int* warnings);
int CountErrors(const CStringArray& lines);

class CProblemListDlg : public CMyDialog {
    DECLARE_DYNAMIC(CProblemListDlg)
public:
    // lines: already rewritten as "Error:\t..." / "Warning:\t...".
    CProblemListDlg(CObject* printDocument, int errors, int warnings, const CStringArray* lines, UINT options,
                    const char* message, CWnd* parent);

    static UINT ChooseTemplate(UINT options, int errors);
    BOOL IsQuestionForm() const;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    CString GetPrintTitle();
    CString GetPrintText() const;
    CString GetSummaryText() const;
    void OnCopy();
    void OnPrint();

    CObject* m_pPrintDocument;
    CString m_strMessage;
    const CStringArray* m_pLines;
    int m_nErrors;
    int m_nWarnings;
    UINT m_nOptions;
    CListBox m_list;
};

// TRUE when the user answered Yes; an empty list shows nothing and answers FALSE.
BOOL ShowProblemList(CObject* printDocument, const char* caption, const CStringArray& lines, UINT options,
                     const char* message, CWnd* parent);
BOOL AskContinueWithProblems(CObject* printDocument, const char* caption, const CStringArray& lines, UINT options,
                             const char* message, CWnd* parent);
BOOL ShowProblemsQuestion(CObject* printDocument, const char* caption, const CStringArray& lines, UINT options,
                          const char* message, CWnd* parent);

// Printing belongs to a layer above this one, which installs it.
void SetProblemListPrintHandler(void (*print)(CObject* document, CWnd* dialog, const char* title, const char* text));
