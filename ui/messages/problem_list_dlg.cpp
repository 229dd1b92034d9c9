/*
 * Turns raw problem lines into a modal list with a summary, and reports whether the user answered
 * Yes. ShowProblemList counts and rewrites the lines, then runs CProblemListDlg on them;
 * AskContinueWithProblems and ShowProblemsQuestion are the same call with the question form
 * forced. The options and the error count together select the template, and the dialog derives its
 * button and Escape behaviour from that same choice. Copy and Print both take their text from
 * GetPrintText.
 */
#include "ui/messages/problem_list_dlg.h"

#include "core/desktop/clipboard_text.h"
#include "core/text/string_helpers.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "ui/dialogs/list_helpers.h"

IMPLEMENT_DYNAMIC(CProblemListDlg, CMyDialog)

namespace {
// Null until a handler is installed; while it is null, dialogs open without their Print button.
void (*g_print)(CObject*, CWnd*, const char*, const char*) = nullptr;
} // namespace

void SetProblemListPrintHandler(void (*print)(CObject*, CWnd*, const char*, const char*)) { g_print = print; }

// Only the first character decides, and empty lines count as neither kind: "EBad", "WOdd", "" and
// "xNote" give 1 error and 2 warnings. Either output pointer may be null.
void CountProblems(const CStringArray& lines, int* errors, int* warnings)
{
    int e = 0, w = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (line.IsEmpty())
            continue;
        if (line[0] == 'E')
            ++e;
        else
            ++w;
    }
    if (errors)
        *errors = e;
    if (warnings)
        *warnings = w;
}

int CountErrors(const CStringArray& lines)
{
    int errors = 0;
    CountProblems(lines, &errors, nullptr);
    return errors;
}

UINT CProblemListDlg::ChooseTemplate(UINT options, int errors)
{
    // The error form wins when both form bits are set. With neither bit the count decides:
    // PLO_TALL with 0 errors gives the tall question template, with 2 errors the tall error
    // template.
    BOOL question = !(options & PLO_ERROR_FORM) && ((options & PLO_QUESTION_FORM) || errors == 0);
    BOOL tall = (options & PLO_TALL) != 0;
    if (question)
        return tall ? IDD_PROBLEMS_QUESTION_TALL : IDD_PROBLEMS_QUESTION;
    return tall ? IDD_PROBLEMS_TALL : IDD_PROBLEMS;
}

CProblemListDlg::CProblemListDlg(CObject* printDocument, int errors, int warnings, const CStringArray* lines,
                                 UINT options, const char* message, CWnd* parent)
    : CMyDialog(ChooseTemplate(options, errors), parent), m_pPrintDocument(printDocument),
      m_strMessage(message ? message : ""), m_pLines(lines), m_nErrors(errors), m_nWarnings(warnings),
      m_nOptions(options)
{
    // IsQuestionForm reads m_nOptions and m_nErrors, which the initialiser list has already set at
    // this point.
    m_nHelpId = IsQuestionForm() ? 487 : 485;
    MapCommand(IDC_PROBLEM_YES, [this] { EndDialog(IDYES); });
    MapCommand(IDC_PROBLEM_NO, [this] { EndDialog(IDNO); });
    MapCommand(IDC_PROBLEM_COPY, [this] { OnCopy(); });
    MapCommand(IDC_PROBLEM_PRINT, [this] { OnPrint(); });
}

BOOL CProblemListDlg::IsQuestionForm() const
{
    // Repeats the constructor's choice instead of storing it, so m_nOptions and m_nErrors must not
    // change while the dialog lives.
    UINT id = ChooseTemplate(m_nOptions, m_nErrors);
    return id == IDD_PROBLEMS_QUESTION || id == IDD_PROBLEMS_QUESTION_TALL;
}

void CProblemListDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROBLEM_LIST, m_list);
}

// Kinds with a zero count are left out: 1 error, 2 warnings and the message "Check" give "1 error,
// 2 warnings.", a blank line and "Check".
CString CProblemListDlg::GetSummaryText() const
{
    CString summary;
    if (m_nErrors > 0)
        summary.Format("%d error%s", m_nErrors, m_nErrors == 1 ? "" : "s");
    if (m_nWarnings > 0) {
        if (!summary.IsEmpty())
            summary += ", ";
        CString part;
        part.Format("%d warning%s", m_nWarnings, m_nWarnings == 1 ? "" : "s");
        summary += part;
    }
    if (!summary.IsEmpty())
        summary += ".";
    if (!m_strMessage.IsEmpty())
        summary += "\n\n" + m_strMessage;
    return summary;
}

BOOL CProblemListDlg::OnInitDialog()
{
    BOOL result = CMyDialog::OnInitDialog();
    // Without something to print on, there is no Print button.
    if (!m_pPrintDocument || !g_print)
        if (CWnd* print = GetDlgItem(IDC_PROBLEM_PRINT))
            print->DestroyWindow();
    CListOrCombo list(&m_list, nullptr);
    FillListOrCombo(list, m_pLines, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    UpdateListHorizontalExtent(list);
    if (CWnd* summary = GetDlgItem(IDC_PROBLEM_SUMMARY))
        summary->SetWindowText(GetSummaryText());
    if (IsQuestionForm()) {
        int def = (m_nOptions & PLO_DEFAULT_YES) ? IDC_PROBLEM_YES : IDC_PROBLEM_NO;
        // Enter follows the default id and Space follows the focus, so both are put on the same
        // button.
        SendMessage(DM_SETDEFID, static_cast<WPARAM>(def));
        if (CWnd* button = GetDlgItem(def))
            button->SetFocus();
        // FALSE tells the dialog manager to leave the focus where it was just set.
        return FALSE;
    }
    return result;
}

void CProblemListDlg::OnCancel()
{
    // PLO_DEFAULT_YES makes Escape mean Yes only when there are no errors; with even one error,
    // Escape means No unless PLO_ESCAPE_YES is given.
    if (IsQuestionForm() && ((m_nOptions & PLO_ESCAPE_YES) || (m_nErrors == 0 && (m_nOptions & PLO_DEFAULT_YES))))
        EndDialog(IDYES);
    else
        EndDialog(IDNO);
}

CString CProblemListDlg::GetPrintTitle() { return GetCaption(); }

CString CProblemListDlg::GetPrintText() const
{
    CStringArray out;
    if (m_pLines) {
        for (INT_PTR i = 0; i < m_pLines->GetSize(); ++i) {
            CString line = m_pLines->GetAt(i);
            int tab = line.Find('\t');
            // The text after the prefix starts at column 11.
            if (tab >= 0 && tab <= 10)
                line = line.Left(tab) + CString(' ', 11 - tab) + line.Mid(tab + 1);
            out.Add(line);
        }
    }
    return JoinStrings(out, "\r\n");
}

void CProblemListDlg::OnCopy() { SetClipboardText(GetSafeHwnd(), GetPrintText()); }

void CProblemListDlg::OnPrint()
{
    if (g_print && m_pPrintDocument)
        g_print(m_pPrintDocument, this, GetPrintTitle(), GetPrintText());
}

BOOL ShowProblemList(CObject* printDocument, const char* caption, const CStringArray& lines, UINT options,
                     const char* message, CWnd* parent)
{
    CStringArray rewritten;
    int errors = 0, warnings = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (line.IsEmpty())
            continue;
        BOOL error = line[0] == 'E';
        (error ? errors : warnings)++;
        // The kind letter is dropped and spelled out: "EMissing parent" becomes "Error:", a tab
        // and "Missing parent".
        rewritten.Add(CString(error ? "Error:\t" : "Warning:\t") + line.Mid(1));
    }
    // Lines that are all empty count as no problems, so no dialog opens.
    if (errors == 0 && warnings == 0)
        return FALSE;
    // The dialog keeps only a pointer to rewritten, which therefore has to live until DoModal
    // returns.
    CProblemListDlg dlg(printDocument, errors, warnings, &rewritten, options, message, parent);
    if (caption && *caption)
        dlg.SetDialogCaption(caption);
    return dlg.DoModal() == IDYES;
}

BOOL AskContinueWithProblems(CObject* printDocument, const char* caption, const CStringArray& lines, UINT options,
                             const char* message, CWnd* parent)
{
    CString text = message ? message : "";
    if (!text.IsEmpty())
        text += "\n\n";
    text += "Do you wish to continue?";
    // Both form bits are cleared first because a leftover PLO_ERROR_FORM would override the
    // question form: 0x06 becomes 0x0A, keeping PLO_DEFAULT_YES.
    return ShowProblemList(printDocument, caption, lines, (options & ~(PLO_ERROR_FORM | PLO_QUESTION_FORM)) |
                                                              PLO_QUESTION_FORM,
                           text, parent);
}

BOOL ShowProblemsQuestion(CObject* printDocument, const char* caption, const CStringArray& lines, UINT options,
                          const char* message, CWnd* parent)
{
    // Forces the question form in the same way, but leaves the message as the caller worded it.
    return ShowProblemList(printDocument, caption, lines,
                           (options & ~(PLO_ERROR_FORM | PLO_QUESTION_FORM)) | PLO_QUESTION_FORM, message, parent);
}
