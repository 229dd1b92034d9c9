// Question dialogs built at run time, driven as a user would: every kind of question
// answered and read back, refused answers, the change notifications, the commands of the
// tracked popup menus, and sheets of question pages.
#include "controls/prompts/prompt_dialogs.h"

#include "platform/controls/control_messages.h"
#include "platform/controls/static_text.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "values/numbers/decimal_value.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vl::testing;

CStringArray Texts(std::initializer_list<const char*> texts)
{
    CStringArray a;
    for (const char* t : texts)
        a.Add(t);
    return a;
}

// A dialog that refused its answers stays open: end it so that the test reports instead of
// waiting.
void EndIfStillOpen(CDialog* d)
{
    // After an accepted OK the window is gone or its modal loop has been told to stop, so both
    // conditions hold only for a dialog that is still running. Ending it with IDABORT also makes
    // the caller's IDOK expectation fail, and the focus id in the message points to the question
    // that was refused.
    if (d->GetSafeHwnd() && d->ContinueModal()) {
        ADD_FAILURE() << "the dialog refused its answers; the focus is on " << vl::testing::FocusId(d);
        d->EndDialog(IDABORT);
    }
}

BOOL IsChecked(CDialog* d, int id)
{
    return d->SendDlgItemMessage(id, BM_GETCHECK) == BST_CHECKED;
}

// Walks one dialog holding every kind of prompt through a full round trip. The script callback
// runs inside DoModal, notes what the controls show at first, fills them in and clicks OK. The
// expectations then compare those notes and the answers read from the list after the windows are
// gone. The control ids follow creation order, so inserting, removing or reordering a prompt
// shifts every id after it.
TEST(PromptDlg, EveryKindOfQuestionIsAnsweredAndReadBack)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    CPromptList& list = dlg.m_prompts;
    const int name = list.AddTextPrompt("Name:", "", 0, "", "Bella", 20, 0, 0);
    // The last two numbers are the limits per line and on the number of lines: -1 sets no line
    // length that the eight-character lines typed below would break, and 2 is just enough for
    // "line one\r\nline two".
    const int notes = list.AddMultiLineTextPrompt("Notes:", "", PROMPT_OPTIONAL, "", "", 30, 3, -1, 2);
    const int litter = list.AddNumberPrompt("Litter size:", "", PROMPT_OPTIONAL, "", kNoIntValue, 0, 20);
    const int born = list.AddDatePrompt("Born:", "", PROMPT_OPTIONAL, "", DateValue());
    const int price = list.AddCurrencyPrompt("Price:", "", PROMPT_ALLOW_POSITIVE, "", CurrencyValue());
    const int registered = list.AddYesNoPrompt("Registered", "", 0, "", 0, "", "", "");
    const int known =
        list.AddYesNoPrompt("Sex known:", "", PROMPT_OPTIONAL | PROMPT_YESNO_RADIO, "", 2, "No", "Yes", "Not given");
    const int colour = list.AddChoicePrompt("Colour:", "", 0, "", Texts({"Black", "Tan", "White"}), nullptr, "Tan", 0);
    // These texts run parallel to the three items. Choosing "Short" puts "smooth" in the other
    // edit and disables it, while the last item leaves the edit open for a free value such as
    // "Wire".
    const CStringArray coatOthers = Texts({"smooth", "feathered", ""});
    const int coat = list.AddChoicePrompt("Coat:", "", 0, "", Texts({"Short", "Long", "Other"}), nullptr, "Wire", 8,
                                          &coatOthers, 10, "The coat when it is none of these");
    // Values stand beside the shown texts by position, so the answer for "Large" reads back as "L"
    // and not as the text on the radio button.
    const CStringArray sizeValues = Texts({"S", "L"});
    const int size =
        list.AddChoicePrompt("Size:", "", PROMPT_CHOICE_RADIO, "", Texts({"Small", "Large"}), &sizeValues, "", 0);
    const int actions = list.AddButtonPrompt("Actions", "", PROMPT_MENU_BUTTON, "");
    // Windows in creation order: 39352 name label, 39353 its edit; 39354/39355 notes;
    // 39356-39358 litter (label, edit, spin); 39359-39361 born (label, edit, calendar);
    // 39362-39364 price (label, edit, calculator); 39365 the check box; 39366 label and
    // 39367-39369 the three radio buttons; 39370/39371 colour; 39372-39374 coat (label, list,
    // other edit); 39375 label, 39376/39377 the size radio buttons; 39378 the button.
    EXPECT_EQ(list.GetCount(), 11);

    VlDialogScript script;
    CString shownName, shownOther;
    // Each starting value is the opposite of what is expected later, so a script that never
    // reached the dialog fails the test instead of passing by default.
    BOOL otherEnabled = FALSE, notGivenChecked = FALSE, firstSizeChecked = FALSE, buttonOwnerDrawn = FALSE;
    // -2 differs from the expected index 2 and also from CB_ERR (-1), which a list without a
    // selection returns, so the three outcomes can be told apart in a failure.
    int coatSelection = -2, focus = 0;
    CString shownAfterShort;
    BOOL otherEnabledAfterShort = TRUE;
    // The lambda captures locals by reference and runs during DoModal, so these variables must
    // outlive that call. It only collects; the checks on what it saw come once the modal loop has
    // ended.
    script.OnDialog([&](CDialog* d) {
        shownName = GetText(d, 39353);
        focus = FocusId(d);
        shownOther = GetText(d, 39374);
        otherEnabled = d->GetDlgItem(39374)->IsWindowEnabled();
        coatSelection = static_cast<int>(d->SendDlgItemMessage(39373, CB_GETCURSEL));
        notGivenChecked = IsChecked(d, 39369);
        firstSizeChecked = IsChecked(d, 39376);
        // The low four bits of a button's style hold one type number, not separate flags. They
        // have to be masked and compared as a whole with 0xB, the owner-drawn type, because
        // testing single bits would also match other types.
        buttonOwnerDrawn = (d->GetDlgItem(list.GetButtonId(actions))->GetStyle() & 0xF) == 0xB;
        // The surrounding spaces are there to be trimmed: the answer read back is "Rosie".
        SetText(d, 39353, "  Rosie  ");
        SetText(d, 39355, "line one\r\nline two");
        SetText(d, 39357, "7");
        DateValue whelped;
        whelped.Set(2024, 5, 12, FALSE);
        // The date is typed in the format the dialog itself expects for data entry, so the test
        // does not depend on the order of day and month in the current settings.
        SetText(d, 39360, whelped.Format(GetDataEntryDateFormat()));
        SetText(d, 39363, "12.50");
        Click(d, 39365);
        // The second of the three radio buttons, "Yes", has index 1. The question began at index
        // 2, "Not given", so the answer 1 shows that the click moved the selection.
        Click(d, 39368);
        // "Brindle" is not among the three colours: this choice also takes typed text and gives it
        // back unchanged.
        SetText(d, 39371, "Brindle");
        // The lower-case "short" finds the item "Short", and the answer later has the item's
        // spelling. The two reads that follow must come after this call, as they record how the
        // other edit reacts to it.
        list.SetChoiceValue(coat, "short");
        shownAfterShort = GetText(d, 39374);
        otherEnabledAfterShort = d->GetDlgItem(39374)->IsWindowEnabled();
        Click(d, 39377);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Problems met by the script are collected while the dialog runs and reported here, so that
    // one failed step does not hide the others.
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;

    EXPECT_STREQ(shownName, "Bella");
    EXPECT_EQ(focus, 39353); // the first question has the focus
    EXPECT_STREQ(shownOther, "Wire");
    EXPECT_TRUE(otherEnabled);
    EXPECT_EQ(coatSelection, 2); // a value that is no item's chooses the last item
    EXPECT_TRUE(notGivenChecked);
    EXPECT_TRUE(firstSizeChecked); // no value and no index: the first item
    EXPECT_TRUE(buttonOwnerDrawn);
    EXPECT_STREQ(shownAfterShort, "smooth");
    EXPECT_FALSE(otherEnabledAfterShort);

    EXPECT_STREQ(list.GetText(name), "Rosie");
    EXPECT_STREQ(list.GetText(notes), "line one\r\nline two");
    EXPECT_EQ(list.GetNumber(litter), 7);
    EXPECT_EQ(list.GetDate(born).year, 2024);
    EXPECT_EQ(list.GetDate(born).month, 5);
    EXPECT_EQ(list.GetDate(born).day, 12);
    // Whether an amount was given is checked apart from its value, since an amount can be a given
    // zero.
    EXPECT_TRUE(list.GetCurrency(price).IsGiven());
    EXPECT_DOUBLE_EQ(list.GetCurrency(price).ToDouble(), 12.5);
    EXPECT_EQ(list.GetYesNo(registered), 1);
    EXPECT_EQ(list.GetYesNo(known), 1);
    EXPECT_STREQ(list.GetChoiceText(colour), "Brindle");
    EXPECT_STREQ(list.GetChoiceText(coat), "Short");
    EXPECT_STREQ(list.GetChoiceText(size), "L");
}

TEST(PromptDlg, AnOptionalNumberLeftEmptyIsNotGiven)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    // The question starts at 4, so clearing the edit has to replace an existing answer with
    // kNoIntValue. If the old number were kept when the edit is empty, this would read back 4.
    const int litter = dlg.m_prompts.AddNumberPrompt("Litter size:", "", PROMPT_OPTIONAL, "", 4, 0, 20);
    VlDialogScript script;
    CString shown;
    script.OnDialog([&](CDialog* d) {
        // The first prompt's label takes 39352, which makes its edit 39353. The single-question
        // tests below rely on the same numbering.
        shown = GetText(d, 39353);
        SetText(d, 39353, "");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(shown, "4");
    EXPECT_EQ(dlg.m_prompts.GetNumber(litter), kNoIntValue);
}

// Answers the checks refuse: the message is shown, the dialog stays open (the script then
// cancels it) and nothing is stored.
struct RefusedCase {
    const char* name;
    int kind; // 0 text, 1 multi-line, 2 number, 3 currency
    DWORD flags;
    const char* typed; // none: the answer stays as the dialog showed it
    // The text expected in the message box. It tells the cases apart, because a refusal for the
    // wrong reason would also keep the dialog open.
    const char* message;
    // 0.0 means that no amount is set at all: the prompt then starts from a default CurrencyValue,
    // not from a given zero.
    double amount; // the amount shown at first
};

TEST(PromptDlg, RefusedAnswersKeepTheDialogOpen)
{
    VlEnsureGuiEngine();
    // Each case breaks one rule of the prompt built for its kind. Three blanks count as no text,
    // "a\r\nb\r\nc" is three lines where two are allowed, and "abcdefg" has seven characters where
    // a line may have five. An amount of 0.00 needs PROMPT_ALLOW_POSITIVE just as 12.50 does.
    const RefusedCase cases[] = {
        {"required text left empty", 0, 0, "   ", "Please enter between 1 and 32767 characters.", 0.0},
        {"more lines than allowed", 1, PROMPT_OPTIONAL, "a\r\nb\r\nc", "At most 2 line(s) may be given here", 0.0},
        {"a line too long", 1, PROMPT_OPTIONAL, "abc\r\nabcdefg", "Each line here may contain at most 5 character(s)", 0.0},
        {"required number left empty", 2, 0, "", "A number is expected here", 0.0},
        {"amount when none may be positive", 3, 0, "12.50", "A positive amount is not allowed here", 0.0},
        {"zero counts as not negative", 3, 0, "0.00", "A positive amount is not allowed here", 0.0},
        {"negative amount with positives only", 3, PROMPT_ALLOW_POSITIVE, nullptr,
         "A negative amount is not allowed here", -1.0},
        {"required amount left empty", 3, PROMPT_ALLOW_POSITIVE | PROMPT_ALLOW_NEGATIVE, "",
         "A currency value is required here", 0.0},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPromptDlg dlg;
        switch (c.kind) {
        case 0:
            dlg.m_prompts.AddTextPrompt("Name:", "", c.flags, "", "x", 10, 0, 0);
            break;
        case 1:
            // The limits match the messages in the table: 5 characters in a line and 2 lines.
            // Changing either number means changing the expected texts too.
            dlg.m_prompts.AddMultiLineTextPrompt("Notes:", "", c.flags, "", "", 20, 3, 5, 2);
            break;
        case 2:
            dlg.m_prompts.AddNumberPrompt("Count:", "", c.flags, "", 3, 0, 99);
            break;
        default: {
            CurrencyValue amount;
            if (c.amount != 0.0) {
                // The amount is first made a given zero and then set from the double, so the -1.0
                // case opens with an amount in its edit that can be refused without any typing.
                amount = CurrencyValue::GivenZero();
                amount.FromDouble(c.amount);
            }
            dlg.m_prompts.AddCurrencyPrompt("Fee:", "", c.flags, "", amount);
            break;
        }
        }
        VlDialogScript script;
        BOOL stillOpen = FALSE;
        script
            .OnDialog([&](CDialog* d) {
                // A null text leaves the edit untouched, which tests the check on a value that
                // came from the program; an empty string clears the edit.
                if (c.typed)
                    SetText(d, 39353, c.typed);
                Click(d, IDOK);
                // This must be read between the two clicks. The message box opens and is answered
                // within the click on OK, so by now the refusal is over, and the click on Cancel
                // would end the loop in any case.
                stillOpen = d->ContinueModal();
                Click(d, IDCANCEL);
            })
            .AnswerMessageBox(IDOK, c.message);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // The conditional keeps the failure message from indexing an empty vector, since the
        // streamed expression must not touch element 0 when there are no errors.
        EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
        // Checked as well as the errors, so that a message box that was expected but never came
        // does not go unnoticed.
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(stillOpen);
    }
}

// Callers of amount questions set the flags of what they accept; the exchange passes them
// on as the amount's checks: required, positives refused unless 0x80, negatives unless 0x100.
TEST(PromptDlg, CurrencyQuestionsCarryTheirFlags)
{
    // Bit 1 is dropped by PROMPT_OPTIONAL, bit 4 by PROMPT_ALLOW_POSITIVE and bit 8 by
    // PROMPT_ALLOW_NEGATIVE. With no flags all three remain, 1 + 4 + 8 = 13; optional with
    // positives allowed leaves just 8.
    struct {
        DWORD flags;
        int expected;
    } cases[] = {
        {0, 1 | 4 | 8},
        {PROMPT_ALLOW_POSITIVE, 1 | 8},
        {PROMPT_ALLOW_NEGATIVE, 1 | 4},
        {PROMPT_ALLOW_POSITIVE | PROMPT_ALLOW_NEGATIVE, 1},
        {PROMPT_OPTIONAL | PROMPT_ALLOW_POSITIVE, 8},
    };
    for (const auto& c : cases) {
        // A bare list is enough here: the checks are worked out from the prompt's own flags,
        // without a dialog or any window.
        CPromptList list;
        const int index = list.AddCurrencyPrompt("Fee:", "", c.flags, "", CurrencyValue());
        auto* prompt = dynamic_cast<CCurrencyPrompt*>(list.GetPrompt(index));
        // A fatal check, because the lines below dereference the result of the cast, which is null
        // if the list made another kind of prompt.
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->m_nFlags, c.flags);
        EXPECT_EQ(prompt->GetCurrencyFlags(), c.expected) << c.flags;
    }
}

// The windows go with the dialog and the answers stay: a second run shows them again.
TEST(PromptDlg, ASecondRunShowsTheFirstRunsAnswers)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    const int name = dlg.m_prompts.AddTextPrompt("Name:", "", 0, "", "Bella", 10, 0, 0);
    const int sold = dlg.m_prompts.AddYesNoPrompt("Sold", "", 0, "", 0, "", "", "");
    VlDialogScript first;
    first.OnDialog([&](CDialog* d) {
        SetText(d, 39353, "Rosie");
        // The check box has no separate label window, so it takes the id straight after the text
        // prompt's label and edit.
        Click(d, 39354);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The prompt object outlives its windows. Its window count must be back at zero, and the
    // answers below come from the prompt and not from controls.
    EXPECT_EQ(dlg.m_prompts.GetPrompt(name)->GetWindowCount(), 0);
    EXPECT_EQ(dlg.m_prompts.GetYesNo(sold), 1);
    VlDialogScript second;
    CString shown;
    BOOL checked = FALSE;
    second.OnDialog([&](CDialog* d) {
        // The ids start again at 39352 for the second run, so the same numbers reach the newly
        // created windows.
        shown = GetText(d, 39353);
        checked = IsChecked(d, 39354);
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(second.Errors().empty());
    EXPECT_STREQ(shown, "Rosie");
    EXPECT_TRUE(checked);
    EXPECT_STREQ(dlg.m_prompts.GetText(name), "Rosie");
}

TEST(PromptDlg, AnEmptyListEndsAtOnceWithThree)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    // No step is queued: the script is there to record any dialog that appears, and its empty list
    // shows that DoModal returned without opening one.
    VlDialogScript script;
    EXPECT_EQ(dlg.DoModal(), IDPROMPTFAILED);
    EXPECT_TRUE(script.Seen().empty());
}

TEST(PromptDlg, DisabledQuestionsNeverTakeTheFocus)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    dlg.m_prompts.AddTextPrompt("One:", "", PROMPT_DISABLED, "", "", 5, 0, 0);
    dlg.m_prompts.AddTextPrompt("Two:", "", PROMPT_DISABLED, "", "", 5, 0, 0);
    // The third question is the first enabled one. With a label and an edit each, the three edits
    // are 39353, 39355 and 39357, and the focus has to skip the first two.
    dlg.m_prompts.AddTextPrompt("Three:", "", 0, "", "", 5, 0, 0);
    VlDialogScript script;
    BOOL one = TRUE, two = TRUE, three = FALSE;
    int focus = 0;
    script.OnDialog([&](CDialog* d) {
        one = d->GetDlgItem(39353)->IsWindowEnabled();
        two = d->GetDlgItem(39355)->IsWindowEnabled();
        three = d->GetDlgItem(39357)->IsWindowEnabled();
        focus = FocusId(d);
        // Ends the dialog directly, without the checks behind OK, which would refuse the empty
        // required text of the third question.
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(one);
    EXPECT_FALSE(two);
    EXPECT_TRUE(three);
    EXPECT_EQ(focus, 39357);
}

// Keeps every reported index in order of arrival, repeats included, so that a doubled report shows
// up as an extra element and a report for the wrong question as a wrong number.
class CCountingPromptDlg : public CPromptDlg {
public:
    void OnPromptChanged(int index) override { m_changes.push_back(index); }
    std::vector<int> m_changes;
};

TEST(PromptDlg, AChangeIsReportedOnceAfterItsMessageAndNeverForTheProgramsOwnWrites)
{
    VlEnsureGuiEngine();
    CCountingPromptDlg dlg;
    dlg.m_prompts.AddTextPrompt("Name:", "", 0, "", "", 10, 0, 0);
    dlg.m_prompts.AddTextPrompt("Call name:", "", 0, "", "", 10, 0, 0);
    VlDialogScript script;
    std::vector<int> afterProgram, afterBurst, afterTyping;
    script.OnDialog([&](CDialog* d) {
        dlg.m_changes.clear(); // the first exchange filled the edits
        dlg.m_prompts.SetText(1, "Bee");
        // Reports arrive through a posted message. Without this pump the list would be empty
        // whether or not the write had caused a report, and the check would prove nothing.
        VlPumpPendingMessages();
        afterProgram = dlg.m_changes;
        // Two changes before the posted message is handled: one report.
        d->GetDlgItem(39355)->SetWindowText("B");
        // Writing to the control directly goes round the prompt list, so it counts as a change
        // from outside, unlike the SetText call on the list above.
        d->GetDlgItem(39355)->SetWindowText("Bo");
        VlPumpPendingMessages();
        // The list was not cleared after the program's write, so the expected {1} also rules out a
        // late report from that write.
        afterBurst = dlg.m_changes;
        dlg.m_changes.clear();
        TypeInto(d, 39353, "Q");
        VlPumpPendingMessages();
        afterTyping = dlg.m_changes;
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(afterProgram.empty());
    EXPECT_EQ(afterBurst, std::vector<int>({1}));
    // Typing may cause more than one report, so the test asks for at least one and that all of
    // them name question 0. The fatal check keeps the loop from passing on an empty list.
    ASSERT_FALSE(afterTyping.empty());
    for (int index : afterTyping)
        EXPECT_EQ(index, 0);
}

TEST(PromptDlg, TrackedMenuCommandsAreEnabledAndChangeNothing)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    dlg.m_prompts.AddTextPrompt("Name:", "", 0, "", "Bella", 10, 0, 0);
    VlDialogScript script;
    BOOL enabled = FALSE, handled = FALSE;
    CString after;
    script.OnDialog([&](CDialog* d) {
        // Stands in for a menu item: it records the call to Enable instead of acting on a menu or
        // control, as none is attached. The value stays FALSE unless a handler for the command
        // switches it on.
        struct CRecordingCmdUI : CCmdUI {
            BOOL enabled = FALSE;
            void Enable(BOOL on) override { enabled = on; }
        } ui;
        ui.m_nID = 39300;
        d->OnCmdMsg(39300, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        enabled = ui.enabled;
        // OnCmdMsg returns TRUE when some handler took the command, so this shows that the id is
        // handled even though the edit keeps its text.
        handled = d->OnCmdMsg(39300, CN_COMMAND, nullptr, nullptr);
        after = GetText(d, 39353);
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(handled);
    EXPECT_STREQ(after, "Bella");
}

// ---------------------------------------------------------------- sheets

CPromptMetrics HandMetrics()
{
    // Fixed measures in place of real fonts, so that layouts can be worked out by hand and come
    // out the same on every machine. A text is 6 pixels wide per character and 8 high: "W:"
    // measures 12 x 8.
    CPromptMetrics m;
    m.unit = 8;
    m.groupMargins = CRect(6, 12, 6, 6);
    m.labelOffset = 2;
    m.baseUnitX = 4;
    m.baseUnitY = 8;
    m.measureText = [](const CString& text) { return CSize(6 * text.GetLength(), 8); };
    m.averageChar = CSize(6, 8);
    return m;
}

TEST(PromptSheet, TenPagesTakeTheTenTemplatesAndAnEleventhIsRefused)
{
    VlEnsureGuiEngine();
    CPromptSheet sheet("Questions");
    for (int i = 0; i < 10; ++i) {
        CPromptPage* page = sheet.AddPromptPage();
        ASSERT_NE(page, nullptr) << i;
        // Template ids run on from 469 in the order the pages are added, so the tenth page has
        // 478.
        EXPECT_EQ(page->GetTemplateId(), 469u + static_cast<UINT>(i));
    }
    VlDialogScript script;
    // The answer has to be queued before the eleventh call, because the message box opens inside
    // AddPromptPage and would otherwise wait for a user.
    script.AnswerMessageBox(IDOK, "No more than 10 pages of questions");
    EXPECT_EQ(sheet.AddPromptPage(), nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    // The refused page must be missing from both counts: the sheet's own list of question pages
    // and the pages of the underlying property sheet.
    EXPECT_EQ(sheet.GetPromptPageCount(), 10);
    EXPECT_EQ(sheet.GetPageCount(), 10);
}

// One tall page and one wide page: both are shown at the largest width and height. Tall:
// eight 36 x 12 prompts in a column, (8 + 36 + 8 + 8) x (4 + 8 x 12 + 7 x 4 + 4 + 4) = 60 x 136.
// Wide: one prompt of 16 + 236 pixels, (8 + 252 + 8 + 8) x (4 + 12 + 4 + 4) = 276 x 24.
TEST(PromptSheet, EveryPageGetsTheLargestSizeAndItsTitle)
{
    VlEnsureGuiEngine();
    CPromptSheet sheet("Questions");
    CPromptPage* tall = sheet.AddPromptPage();
    CPromptPage* wide = sheet.AddPromptPage();
    ASSERT_TRUE(tall && wide);
    tall->m_strTitle = "Tall";
    wide->m_strTitle = "Wide";
    // The measures have to be in place before DoModal, which lays the pages out and takes their
    // largest size.
    tall->m_prompts.SetMetrics(HandMetrics());
    wide->m_prompts.SetMetrics(HandMetrics());
    for (const char* label : {"A:", "B:", "C:", "D:", "E:", "F:", "G:", "H:"})
        tall->m_prompts.AddTextPrompt(label, "", PROMPT_OPTIONAL, "", "", 4, 0, 0);
    const int answer = wide->m_prompts.AddTextPrompt("W:", "", 0, "", "", 40, 0, 0);
    VlDialogScript script;
    CString tab0, tab1;
    CRect pageRect;
    script.OnDialog([&](CDialog* d) {
        auto* s = static_cast<CPropertySheet*>(d);
        tab0 = s->GetTabText(0);
        tab1 = s->GetTabText(1);
        // The page measured is the tall one, which needs a width of just 60. Finding 276 here
        // shows that the size of the other page was applied to it.
        s->GetActivePage()->GetClientRect(&pageRect);
        // Both pages number their controls from the same start, so 39353 exists on each. The wide
        // page must be active before the text is set, or "Merle" would go into the first question
        // of the tall page.
        s->SetActivePage(1);
        SetText(s->GetActivePage(), 39353, "Merle");
        Click(d, IDOK);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    // The width comes from one page and the height from the other, so neither page's own size
    // would pass.
    EXPECT_EQ(sheet.m_sizePages, CSize(276, 136));
    EXPECT_EQ(pageRect.Width(), 276);
    EXPECT_EQ(pageRect.Height(), 136);
    EXPECT_STREQ(tab0, "Tall");
    EXPECT_STREQ(tab1, "Wide");
    EXPECT_STREQ(wide->m_prompts.GetText(answer), "Merle");
}

// With the platform's own fonts (no measures put in its place) a page's labels are as wide
// as their text draws in the label's font, and the sheet's page holds every window of the
// page: the pages are measured before any window of theirs has painted.
TEST(PromptSheet, RealFontsLabelsWholeAndPagesInsideTheSheet)
{
    VlEnsureGuiEngine();
    CPromptSheet sheet("Questions");
    CPromptPage* coat = sheet.AddPromptPage();
    CPromptPage* other = sheet.AddPromptPage();
    ASSERT_TRUE(coat && other);
    coat->m_strTitle = "Coat";
    other->m_strTitle = "Other";
    // The group opens with this question and closes with the next one, so the page also holds a
    // group frame that has to fit inside the sheet.
    const int pigment = coat->m_prompts.AddChoicePrompt("Pigmentation genes:", "", PROMPT_GROUP_START, "Coat colour",
                                                        Texts({"Assumed normal", "Carries dilution"}), nullptr, "", 0);
    const int specified =
        coat->m_prompts.AddTextPrompt("Specified genotype:", "", PROMPT_OPTIONAL | PROMPT_GROUP_END, "", "", 20, 0, 0);
    other->m_prompts.AddTextPrompt("X:", "", PROMPT_OPTIONAL, "", "", 4, 0, 0);

    struct Seen {
        CString text;
        CSize drawn;
        CRect rect;
    };
    std::vector<Seen> seen;
    CRect pageClient, windowsBound;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        auto* s = static_cast<CPropertySheet*>(d);
        CWnd* page = s->GetActivePage();
        page->GetClientRect(&pageClient);
        for (CWnd* child = page->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            CRect r;
            child->GetWindowRect(&r);
            // GetWindowRect gives screen coordinates, while the page's client rectangle starts at
            // 0, 0; the two can be compared only after this conversion.
            page->ScreenToClient(&r);
            // The first child sets the rectangle and each later one widens it, ending with the
            // smallest rectangle that holds all the direct children of the page.
            windowsBound = windowsBound.IsRectEmpty() ? r : windowsBound | r;
        }
        for (const int index : {pigment, specified}) {
            CWnd* label = CWnd::FromHandle(coat->m_prompts.GetPrompt(index)->GetCreatedWindow(0));
            Seen one;
            label->GetWindowText(one.text);
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            // A new device context has the system's default font selected. The label's own font
            // must be selected first, or the extent would be that of a different font.
            CFont* old = dc.SelectObject(label->GetFont());
            one.drawn = dc.GetTextExtent(one.text);
            // The font belongs to the label, so it is taken out of the device context again before
            // the context is destroyed at the end of the loop body.
            dc.SelectObject(old);
            label->GetWindowRect(&one.rect);
            seen.push_back(one);
        }
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_STREQ(seen[0].text, "Pigmentation genes:");
    EXPECT_STREQ(seen[1].text, "Specified genotype:");
    for (const Seen& one : seen) {
        // Nineteen characters of a dialog font draw far wider than the palette's 32-pixel label.
        EXPECT_GT(one.drawn.cx, 60) << one.text.GetString();
        // The rectangle is still in screen coordinates, which does not matter here because just
        // its width is used.
        EXPECT_GE(one.rect.Width(), one.drawn.cx) << one.text.GetString();
    }
    // An empty rectangle would satisfy both limits below, so this makes sure that child windows
    // were found at all.
    ASSERT_FALSE(windowsBound.IsRectEmpty());
    EXPECT_LE(windowsBound.right, pageClient.right);
    EXPECT_LE(windowsBound.bottom, pageClient.bottom);
}

// The question dialog of a printed form, with the platform's own fonts: a date question's
// label is as wide as its text draws, so "Date of the visit" is read whole.
TEST(PromptDlg, RealFontsShowADateQuestionsLabelWhole)
{
    VlEnsureGuiEngine();
    CPromptDlg dlg;
    const int when = dlg.m_prompts.AddDatePrompt("Date of the visit", "", PROMPT_LINE_UP_LABEL, "", DateValue());
    CString text;
    CSize drawn;
    CRect label, dialogClient;
    int textHeight = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CWnd* wnd = CWnd::FromHandle(dlg.m_prompts.GetPrompt(when)->GetCreatedWindow(0));
        wnd->GetWindowText(text);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CFont* old = dc.SelectObject(wnd->GetFont());
        drawn = dc.GetTextExtent(text);
        dc.SelectObject(old);
        wnd->GetWindowRect(&label);
        // Needed for the comparison of the right edges; the width and height of the label are the
        // same before and after.
        d->ScreenToClient(&label);
        // Asks how high the text becomes when laid out at the label's actual width, so a text that
        // wraps onto a second line gives a larger height than a label made for one line can hold.
        textHeight = VlStaticTextHeight(wnd->GetSafeHwnd(), label.Width());
        d->GetClientRect(&dialogClient);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(text, "Date of the visit");
    // Guards the next comparison: if measuring had failed and left a width of 0, a label of any
    // width would pass it.
    EXPECT_GT(drawn.cx, 60);
    EXPECT_GE(label.Width(), drawn.cx);
    EXPECT_LE(label.right, dialogClient.right);
    // Its text takes no more lines than the label has room for.
    EXPECT_LE(textHeight, label.Height());
}

} // namespace
