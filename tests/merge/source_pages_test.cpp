// The pages that edit the data sources, driven as a user drives them: what they refuse
// while they validate strictly, what a lenient save keeps, and the controls they enable.
#include "merge/sources/ask_sources.h"
#include "merge/sources/custom_sources.h"
#include "merge/sources/field_sources.h"
#include "merge/sources/source_pages.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "ui/windows/my_property_sheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::SetText;

namespace {

// Compares with BST_CHECKED rather than testing for non-zero, so a box in the undetermined third
// state does not count as ticked.
bool Checked(CWnd* d, int id)
{
    return d->SendDlgItemMessage(id, BM_GETCHECK) == BST_CHECKED;
}

// A missing control gives false just as a disabled one does; only true says that the control is
// there.
bool Enabled(CWnd* d, int id)
{
    return d->GetDlgItem(id) && d->GetDlgItem(id)->IsWindowEnabled() != 0;
}

// The two are never both true: when OK is refused, ShowPage cancels the sheet, and DoModal then
// does not return IDOK.
struct Outcome {
    bool ok = false;         // the sheet closed with OK
    bool stayed = false;     // OK was refused
};

// Shows the page alone in a sheet; `user` acts on it, then OK is clicked (and, when the page
// refuses, the sheet is cancelled). `refusal`: the text of the message box OK brings.
Outcome ShowPage(CMergeDataSourcePage* page, BOOL strict, const std::function<void(CWnd*)>& user,
            const char* refusal = nullptr, const char* warning = nullptr)
{
    VlEnsureGuiEngine();
    // Takes over the page the caller made with new. It is declared before the sheet, so the sheet,
    // which holds a plain pointer to the page, is destroyed first.
    std::unique_ptr<CMergeDataSourcePage> owned(page);
    // Set before the sheet is shown, so it governs the whole run, the save on OK included.
    page->m_bStrict = strict;
    CMyPropertySheet sheet("Merge Field");
    sheet.AddPage(page);
    Outcome outcome;
    VlDialogScript script;
    // Captures the locals by reference, which holds because the step runs inside DoModal below,
    // while they are all still alive.
    script.OnDialog([&](CDialog* d) {
        // The controls belong to the page, while OK and Cancel belong to the sheet; hence `user`
        // gets the page and the clicks go to the dialog.
        CWnd* p = static_cast<CPropertySheet*>(d)->GetActivePage();
        user(p);
        Click(d, IDOK);
        // An accepted OK has ended the modal loop by now. Only a sheet that still has its window
        // and is still running counts as refused, and it must then be cancelled or DoModal would
        // not return.
        outcome.stayed = d->GetSafeHwnd() && d->ContinueModal();
        if (outcome.stayed)
            Click(d, IDCANCEL);
    });
    // Queued ahead of the refusal, because a warning comes up while `user` acts on the page and a
    // refusal only at the click on OK that follows.
    if (warning)
        script.AnswerMessageBox(IDOK, warning);
    if (refusal)
        script.AnswerMessageBox(IDOK, refusal);
    outcome.ok = sheet.DoModal() == IDOK;
    EXPECT_TRUE(script.Done());
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    return outcome;
}

// Control ids written as numbers. They have to agree with the pages' dialogs: after a renumbering
// there, the tests would address another control or none.
constexpr int kIntMinimum = 39642, kIntMaximum = 39639, kIntDigits = 39643, kIntDefault = 39636;
constexpr int kTextMax = 39652, kTextMin = 39655, kTextWidth = 39663, kTextSelector = 39662, kTextRadio = 39660,
              kTextForce = 39651, kTextEntries = 39650;
constexpr int kBoolFalse = 39527, kBoolNotGiven = 39529, kBoolRadio = 39531, kBoolTrueText = 39538;

TEST(MergeSourcePages, LenientSaveKeepsANumberBoxLeftEmpty)
{
    // Given recognisable numbers first, so the checks at the end can tell a kept value from one
    // overwritten by the save.
    CTextFromAskIntSource source;
    source.m_nMinimum = -5;
    source.m_nMaximum = 50;
    source.m_nMinDigits = 3;
    source.m_nDefaultNumber = 7;
    const Outcome outcome = ShowPage(new CTextFromAskIntPage(&source), FALSE, [](CWnd* p) {
        EXPECT_STREQ(GetText(p, kIntDigits), "3");
        SetText(p, kIntDigits, "");
        SetText(p, kIntMinimum, "");
        // Text that is not a number is handled like an empty box: the maximum stays 50.
        SetText(p, kIntMaximum, "abc");
        SetText(p, kIntDefault, "");
    });
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(source.m_nMinDigits, 3);
    EXPECT_EQ(source.m_nMinimum, -5);
    EXPECT_EQ(source.m_nMaximum, 50);
    // The default is the one box where empty means something: no default.
    EXPECT_EQ(source.m_nDefaultNumber, kMergeNoNumber);
}

TEST(MergeSourcePages, StrictSaveDemandsTheNumbers)
{
    CTextFromAskIntSource source;
    source.m_nMinDigits = 3;
    const Outcome outcome = ShowPage(
        new CTextFromAskIntPage(&source), TRUE, [](CWnd* p) { SetText(p, kIntDigits, ""); },
        "A number is expected here");
    EXPECT_TRUE(outcome.stayed);
    // The refused save left the source alone, so the same source can serve the next two runs, each
    // with a new page.
    EXPECT_EQ(source.m_nMinDigits, 3);

    // 11 is the first number past the limit of 10.
    const Outcome tooMany = ShowPage(
        new CTextFromAskIntPage(&source), TRUE, [](CWnd* p) { SetText(p, kIntDigits, "11"); },
        "The maximum value you may enter here is 10");
    EXPECT_TRUE(tooMany.stayed);

    // Here it is the pair that is refused, 5 being less than 10, so the check needs both boxes
    // read before it can compare.
    const Outcome reversed = ShowPage(
        new CTextFromAskIntPage(&source), TRUE,
        [](CWnd* p) {
            SetText(p, kIntMinimum, "10");
            SetText(p, kIntMaximum, "5");
        },
        "Maximum value must not be less than minimum");
    EXPECT_TRUE(reversed.stayed);
}

TEST(MergeSourcePages, TextQuestionWithFewestAboveMostIsRefused)
{
    CTextFromAskTextSource source;
    // Shared by both runs below, so that strictness is the only difference between them.
    auto typeLimits = [](CWnd* p) {
        SetText(p, kTextMin, "10");
        SetText(p, kTextMax, "5");
    };
    const Outcome refused = ShowPage(new CTextFromAskTextPage(&source), TRUE, typeLimits,
                                "The fewest characters must not be more than the most characters");
    EXPECT_TRUE(refused.stayed);
    // While the field is Hidden nothing is refused.
    const Outcome lenient = ShowPage(new CTextFromAskTextPage(&source), FALSE, typeLimits);
    EXPECT_TRUE(lenient.ok);
    // The reversed pair is stored as typed. Code that reads the source therefore cannot rely on
    // the fewest being at most the most.
    EXPECT_EQ(source.m_nMinChars, 10);
    EXPECT_EQ(source.m_nMaxChars, 5);
}

TEST(MergeSourcePages, TextQuestionWidthZeroOnlyForASelectorList)
{
    CTextFromAskTextSource source;
    // For a typed answer the smallest width is 1, so 0 is refused.
    const Outcome typed = ShowPage(
        new CTextFromAskTextPage(&source), TRUE, [](CWnd* p) { SetText(p, kTextWidth, "0"); },
        "The minimum value you may enter here is 1");
    EXPECT_TRUE(typed.stayed);
    // Set before the page is built. With this option the same strict page lets the 0 through and
    // saves it.
    source.m_nOptions = CTextFromAskTextSource::kSelectorList;
    const Outcome list = ShowPage(new CTextFromAskTextPage(&source), TRUE, [](CWnd* p) {
        SetText(p, kTextWidth, "0");
    });
    EXPECT_TRUE(list.ok);
    EXPECT_EQ(source.m_nWidth, 0);
}

TEST(MergeSourcePages, TextQuestionEnablesItsListOptions)
{
    CTextFromAskTextSource source;
    ShowPage(new CTextFromAskTextPage(&source), TRUE, [](CWnd* p) {
        EXPECT_FALSE(Enabled(p, kTextEntries));
        EXPECT_FALSE(Enabled(p, kTextRadio));
        // The list boxes depend on the selector: ticking it enables both the entries and the force
        // option.
        Click(p, kTextSelector);
        EXPECT_TRUE(Enabled(p, kTextEntries));
        EXPECT_TRUE(Enabled(p, kTextForce));
        Click(p, kTextRadio);
        // Radio buttons take the force option away again, although the question is still a list.
        EXPECT_FALSE(Enabled(p, kTextForce));
    });
    // Radio buttons add to the selector list rather than replace it, so both marks are saved.
    EXPECT_EQ(source.m_nOptions, CTextFromAskTextSource::kSelectorList | CTextFromAskTextSource::kRadioButtons);
}

TEST(MergeSourcePages, YesNoDefaultFollowsRequired)
{
    CBoolFromAskSource source;
    source.m_nFlags |= kMergeOptional;
    // 2 is the answer "not given", which can be chosen only while the question is optional; hence
    // the flag is set along with it.
    source.m_nDefaultAnswer = 2;
    ShowPage(new CBoolFromAskPage(&source), TRUE, [](CWnd* p) {
        EXPECT_TRUE(Enabled(p, kBoolNotGiven));
        EXPECT_TRUE(Checked(p, kBoolNotGiven));
        // Making the question required removes "not given" as a choice. The page has to move the
        // selection to False at once, or a disabled button would remain the chosen default.
        Click(p, IDC_MERGE_REQUIRED);
        EXPECT_FALSE(Enabled(p, kBoolNotGiven));
        EXPECT_TRUE(Checked(p, kBoolFalse));
    });
    EXPECT_EQ(source.m_nDefaultAnswer, 0);
    // The Required box is the reverse of the stored mark: ticking it clears kMergeOptional.
    EXPECT_EQ(source.m_nFlags & kMergeOptional, 0u);
}

TEST(MergeSourcePages, YesNoRadioTextsAreDemandedWhenShown)
{
    CBoolFromAskSource source;
    // The click shows the radio buttons, which is what makes their texts compulsory. The second
    // run leaves it out, and the same empty text is then accepted and saved.
    auto emptyTrue = [](CWnd* p) {
        Click(p, kBoolRadio);
        SetText(p, kBoolTrueText, "");
    };
    const Outcome refused =
        ShowPage(new CBoolFromAskPage(&source), TRUE, emptyTrue, "Please enter between 1 and 32767 characters.");
    EXPECT_TRUE(refused.stayed);
    CBoolFromAskSource plain;
    const Outcome accepted = ShowPage(new CBoolFromAskPage(&plain), TRUE, [](CWnd* p) { SetText(p, kBoolTrueText, ""); });
    EXPECT_TRUE(accepted.ok);
    EXPECT_EQ(plain.m_strTrueText, "");
}

TEST(MergeSourcePages, CustomFlagNeedsOneWordList)
{
    CBoolFromCustomSource source;
    // Empties both word lists and types a valid custom text, so the only reason to refuse the page
    // is the missing words.
    auto clearBoth = [](CWnd* p) {
        SetText(p, 39542, "");
        SetText(p, 39544, "");
        SetText(p, 39540, "  <Name>  ");
    };
    const Outcome refused = ShowPage(new CBoolFromCustomPage(&source), TRUE, clearBoth,
                                "You cannot leave both the 'True' and 'False' fields empty.");
    EXPECT_TRUE(refused.stayed);
    // The custom text was acceptable by itself, yet the refusal kept it out of the source too.
    EXPECT_EQ(source.m_strCustomText, "<replace with custom text>");
    const Outcome hidden = ShowPage(new CBoolFromCustomPage(&source), FALSE, clearBoth);
    EXPECT_TRUE(hidden.ok);
    // For a word list, empty is a value and the lenient save stores it, unlike the number boxes,
    // which keep their old number.
    EXPECT_EQ(source.m_strFalseWords, "");
    // The text keeps its leading blanks.
    EXPECT_EQ(source.m_strCustomText, "  <Name>");
}

TEST(MergeSourcePages, TickingRememberOnAQuestionNeverToBeRememberedWarns)
{
    CTextFromAskTextSource source;
    source.m_nFlags |= kMergeNeverRemember;
    // The box comes up at the click on Remember and is only a warning, so it is passed as the last
    // argument and OK still goes through.
    const Outcome outcome = ShowPage(
        new CTextFromAskTextPage(&source), TRUE, [](CWnd* p) { Click(p, IDC_MERGE_REMEMBER); }, nullptr,
        "never to be remembered");
    EXPECT_TRUE(outcome.ok);
    // The mark stays: nothing will be remembered.
    EXPECT_TRUE(source.m_nFlags & kMergeRemember);
    // The never-remember mark overrides the Remember mark, so callers have to ask RemembersAnswers
    // instead of testing kMergeRemember.
    EXPECT_FALSE(source.RemembersAnswers());
}

TEST(MergeSourcePages, MarkingAQuestionNeverToBeRemembered)
{
    CTextFromAskIntSource source;
    const Outcome outcome = ShowPage(
        new CTextFromAskIntPage(&source), TRUE,
        [](CWnd* p) {
            EXPECT_FALSE(Checked(p, IDC_MERGE_NEVER_REMEMBER));
            // Ticked before Remember, and the order matters: the source was unmarked when the page
            // opened, so the warning has to follow the box as it stands now.
            Click(p, IDC_MERGE_NEVER_REMEMBER);
            Click(p, IDC_MERGE_REMEMBER);
        },
        nullptr, "never to be remembered");
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(source.m_nFlags & kMergeNeverRemember);
    EXPECT_FALSE(source.RemembersAnswers());
    // Unmarked again, ticking Remember says nothing.
    const Outcome unmarked = ShowPage(new CTextFromAskIntPage(&source), TRUE, [](CWnd* p) {
        // A new page on the same source shows that the mark was saved by the first run.
        EXPECT_TRUE(Checked(p, IDC_MERGE_NEVER_REMEMBER));
        Click(p, IDC_MERGE_NEVER_REMEMBER);
        // Clicked twice because the first run left Remember ticked: this click clears it and the
        // next one ticks it again, now without a message box.
        Click(p, IDC_MERGE_REMEMBER);
        Click(p, IDC_MERGE_REMEMBER);
    });
    EXPECT_TRUE(unmarked.ok);
    EXPECT_TRUE(source.RemembersAnswers());
}

TEST(MergeSourcePages, FieldSourceListsOnlyItsRecordTypesAlternateRecordsWithoutAContext)
{
    CTextFromTextFieldSource source;
    // A record is stored but the alternate is not switched on, so its list starts out disabled.
    source.m_nAlternateRecord = 25;
    const Outcome outcome = ShowPage(new CTextFromTextFieldPage(&source), TRUE, [](CWnd* p) {
        EXPECT_FALSE(Enabled(p, IDC_MERGE_ALTERNATE_RECORD));
        Click(p, IDC_MERGE_ALTERNATE);
        EXPECT_TRUE(Enabled(p, IDC_MERGE_ALTERNATE_RECORD));
        EXPECT_EQ(p->SendDlgItemMessage(IDC_MERGE_ALTERNATE_RECORD, CB_GETCOUNT), 180);
        // The stored number is also the position in this list, so 25 selects entry 25 and comes
        // back unchanged on saving.
        EXPECT_EQ(p->SendDlgItemMessage(IDC_MERGE_ALTERNATE_RECORD, CB_GETCURSEL), 25);
    });
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(source.m_nAlternateRecord, 25);
    // The tick made on the page is saved with OK, and the source now reports that it uses the
    // alternate record.
    EXPECT_TRUE(source.UsesAlternateRecord());
}

} // namespace
