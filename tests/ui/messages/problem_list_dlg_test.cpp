/*
 * Checks the problem list: how its lines are counted, which form of the dialog opens, what the
 * summary says and what each way of closing it answers. A line's first letter gives its kind and
 * the rest is its text. The dialog runs modally inside the call under test, so a script's callback
 * has to record its state and then close it. Results are compared only after the call has
 * returned.
 */
#include "core/desktop/clipboard_text.h"
#include "platform/base/global_memory.h"
#include "platform/transfer/clipboard.h"
#include "platform/windows/app.h"
#include "platform/testing/testing_dialogs.h"
#include "ui/messages/problem_list_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace vl::testing;

namespace {
CStringArray Lines(std::initializer_list<const char*> texts)
{
    CStringArray lines;
    for (const char* t : texts)
        lines.Add(t);
    // The local array is returned by value, so each call gives the caller a list of its own.
    return lines;
}

// What the clipboard holds as plain text, up to its terminating zero.
std::string ClipboardText()
{
    // The clipboard has to be open before it is read and closed again afterwards, or other code
    // could not open it. The bracketed texts keep the ways of finding no text apart in a failed
    // comparison.
    if (!OpenClipboard(nullptr))
        return "<not open>";
    std::string text = "<none>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        const char* p = static_cast<const char*>(GlobalLock(h));
        // The block's size limits the search for the terminating zero, so a block without one is
        // not read past its end.
        text = p ? std::string(p, strnlen(p, GlobalSize(h))) : "<empty block>";
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

// A copy of what the dialog showed, since the dialog itself is gone once the call under test
// returns.
struct Seen {
    UINT templateId = 0;
    CString caption;
    CString summary;
    int items = 0;
    int focus = 0;
    bool printButton = false;
};

struct ProblemListTest : ::testing::Test {
    void SetUp() override { VlEnsureGuiEngine(); }
    // Records the dialog, then presses the key or clicks the button.
    std::function<void(CDialog*)> Look(Seen& seen, int clickId, bool escape = false)
    {
        // The callback holds seen by reference, so that object must live until the dialog has
        // closed. Recording comes first because the key or click may close the dialog. With escape
        // set, clickId is not used.
        return [&seen, clickId, escape](CDialog* d) {
            auto* dlg = static_cast<CProblemListDlg*>(d);
            seen.templateId = dlg->m_nIDHelp;
            d->GetWindowText(seen.caption);
            seen.summary = GetText(d, IDC_PROBLEM_SUMMARY);
            seen.items = dlg->m_list.GetCount();
            seen.focus = FocusId(d);
            seen.printButton = d->GetDlgItem(IDC_PROBLEM_PRINT) != nullptr;
            if (escape)
                PressKey(d, VK_ESCAPE);
            else
                Click(d, clickId);
        };
    }
};
} // namespace

TEST_F(ProblemListTest, CountsSkipEmptyLinesAndALoneEIsAnError)
{
    int errors = -1, warnings = -1;
    // "Eabc" and the lone "E" are the two errors. "Wdef" and "Xother" are the two warnings, as a
    // letter other than E counts as a warning here, and the empty line counts as neither.
    CountProblems(Lines({"Eabc", "", "Wdef", "E", "Xother"}), &errors, &warnings);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(CountErrors(Lines({"E", "W"})), 1);
    EXPECT_FALSE(ShowProblemList(nullptr, nullptr, Lines({"", ""}), 0, nullptr, nullptr)); // nothing shown
}

TEST_F(ProblemListTest, ErrorFormShowsPrefixesSummaryAndAnswersFalse)
{
    Seen seen;
    VlDialogScript script;
    script.OnDialog(Look(seen, IDOK));
    // OK on the error form still answers FALSE: there is no question to agree to.
    EXPECT_FALSE(ShowProblemList(nullptr, nullptr, Lines({"Eabc", "Wdef"}), PLO_ERROR_FORM, nullptr, nullptr));
    EXPECT_EQ(seen.templateId, IDD_PROBLEMS);
    EXPECT_STREQ(seen.caption, "Error(s)/Warning(s)");
    EXPECT_STREQ(seen.summary, "1 error, 1 warning.");
    EXPECT_EQ(seen.items, 2);
    EXPECT_FALSE(seen.printButton); // nothing to print on
    EXPECT_TRUE(script.Errors().empty());
}

TEST_F(ProblemListTest, QuestionFormDefaultsAndEscape)
{
    // With a warning alone, the question form opens even without its flag, and PLO_DEFAULT_YES
    // gives both the focus and Escape to Yes. Once there is an error, PLO_DEFAULT_YES moves only
    // the focus and Escape answers No, unless PLO_ESCAPE_YES is set.
    struct Case {
        UINT options;
        std::initializer_list<const char*> lines;
        UINT templateId;
        int focus;
        bool escapeAnswersYes;
    } cases[] = {
        {0, {"Wonly"}, IDD_PROBLEMS_QUESTION, IDC_PROBLEM_NO, false},
        {PLO_DEFAULT_YES, {"Wonly"}, IDD_PROBLEMS_QUESTION, IDC_PROBLEM_YES, true},
        {PLO_DEFAULT_YES | PLO_QUESTION_FORM, {"Eone", "Wtwo"}, IDD_PROBLEMS_QUESTION, IDC_PROBLEM_YES, false},
        {PLO_ESCAPE_YES | PLO_QUESTION_FORM, {"Eone"}, IDD_PROBLEMS_QUESTION, IDC_PROBLEM_NO, true},
        {PLO_TALL | PLO_QUESTION_FORM, {"Wonly"}, IDD_PROBLEMS_QUESTION_TALL, IDC_PROBLEM_NO, false},
    };
    for (const Case& c : cases) {
        Seen seen;
        VlDialogScript script;
        script.OnDialog(Look(seen, 0, true));
        // Comparing with FALSE turns the BOOL into a bool, so any nonzero answer matches true.
        EXPECT_EQ(ShowProblemList(nullptr, "Checks", Lines(c.lines), c.options, nullptr, nullptr) != FALSE,
                  c.escapeAnswersYes)
            << c.options;
        EXPECT_EQ(seen.templateId, c.templateId) << c.options;
        EXPECT_EQ(seen.focus, c.focus) << c.options;
        EXPECT_STREQ(seen.caption, "Checks");
    }
}

TEST_F(ProblemListTest, AskContinueAddsTheQuestionAndYesAnswersTrue)
{
    Seen seen;
    VlDialogScript script;
    script.OnDialog(Look(seen, IDC_PROBLEM_YES));
    // The question form opens although PLO_ERROR_FORM is passed. The summary joins the count, the
    // given sentence and the closing question with blank lines.
    EXPECT_TRUE(AskContinueWithProblems(nullptr, nullptr, Lines({"Wfirst", "Wsecond", "Wthird"}), PLO_ERROR_FORM,
                                        "The pedigree has gaps.", nullptr));
    EXPECT_STREQ(seen.summary, "3 warnings.\n\nThe pedigree has gaps.\n\nDo you wish to continue?");
    EXPECT_EQ(seen.templateId, IDD_PROBLEMS_QUESTION);
}

TEST_F(ProblemListTest, CopyPadsThePrefixesToColumnEleven)
{
    VlDialogScript script;
    // Copy leaves the dialog open, so a second click is needed to end the modal call.
    script.OnDialog([](CDialog* d) {
        Click(d, IDC_PROBLEM_COPY);
        Click(d, IDOK);
    });
    // A known text goes in first, so a copy that does nothing shows up as "before" and not as
    // leftovers that happen to match.
    SetClipboardText(nullptr, "before");
    ShowProblemList(nullptr, nullptr, Lines({"Eabc", "Wdef"}), PLO_ERROR_FORM, nullptr, nullptr);
    // Both texts start after eleven characters: "Error:" is 6 plus 5 spaces, "Warning:" is 8 plus
    // 3. CR LF separates the lines and none follows the last.
    EXPECT_EQ(ClipboardText(), "Error:     abc\r\nWarning:   def");
}
