// The record question of run-time dialogs: one question per register and slot, the record
// it shows and stores, the clear button, and a required question left without a record.
#include "records/prompts/record_prompt.h"

#include "controls/prompts/prompt_dialogs.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/indexes/record_index.h"
#include "tests/records/entry/entry_test_type.h"

#include <gtest/gtest.h>

using namespace entrytype;
using vl::testing::Click;
using vl::testing::GetText;

namespace {

class RecordPromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_rex = m_doc.AddStored("Rex");
        m_max = m_doc.AddStored("Max");
        // Most questions below name this index, so the set-up stops here if the register lacks it.
        ASSERT_NE(m_doc.m_register.FindIndex("d-uniq"), nullptr);
    }

    CEntryTestDoc m_doc;
    LONG m_rex = -1;
    LONG m_max = -1;
};

TEST_F(RecordPromptTest, OneQuestionServesEveryCallerOfTheSameSlot)
{
    CPromptList list;
    // The result is the question's position in the list, which the later calls are compared with
    // and GetPrompt takes.
    const int first = AddRecordPrompt(list, "Sire:", "", PROMPT_OPTIONAL, "", DWORD(m_max), kNoPromptRecord,
                                      &m_doc.m_register, 0, "d-uniq");
    // Another label and no starting record, but the same register and slot 0: the question is
    // found by register and slot, not by its text.
    const int again = AddRecordPrompt(list, "Father:", "", PROMPT_OPTIONAL, "", kNoPromptRecord, kNoPromptRecord,
                                      &m_doc.m_register, 0, "d-uniq");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(list.GetPrompt(first)->IsOptional());
    // A caller that needs the record makes the shared question required.
    EXPECT_EQ(
        AddRecordPrompt(list, "Sire:", "", 0, "", kNoPromptRecord, kNoPromptRecord, &m_doc.m_register, 0, "d-uniq"),
        first);
    // Required wins over optional: one caller without PROMPT_OPTIONAL is enough to change the
    // question for all who share it.
    EXPECT_FALSE(list.GetPrompt(first)->IsOptional());
    // Only the slot matters here: 1 instead of 0 with the same register makes a question of its
    // own.
    const int other = AddRecordPrompt(list, "Dam:", "", PROMPT_OPTIONAL, "", kNoPromptRecord, kNoPromptRecord,
                                      &m_doc.m_register, 1, "d-uniq");
    EXPECT_NE(other, first);
    // Four calls were made, three for slot 0 and one for slot 1, which leaves two questions.
    EXPECT_EQ(list.GetCount(), 2);
    // The first caller's label stays; "Father:" from the second call is dropped.
    EXPECT_STREQ(list.GetPrompt(first)->m_strLabel, "Sire:");
}

TEST_F(RecordPromptTest, ShowsTheRecordAndStoresTheChoice)
{
    CPromptDlg dlg;
    // The index key is one meant to match nothing; the question must still show its starting
    // record and give it back.
    const int sire = AddRecordPrompt(dlg.m_prompts, "Sire:", "", PROMPT_OPTIONAL, "", DWORD(m_max), kNoPromptRecord,
                                     &m_doc.m_register, 0, "no such index");
    // A second question of another kind, starting at 1, shows that the record question does not
    // disturb its neighbour's value.
    const int keep = dlg.m_prompts.AddYesNoPrompt("Keep", "", 0, "", 1, "", "", "");
    // Windows: 39352 the label, 39353 the display, 39354 its clear button, 39355 the check box.
    VlDialogScript script;
    CString shown;
    script.OnDialog([&](CDialog* d) {
        // Read before OK, while the control still exists; the check waits until the dialog has
        // closed.
        shown = GetText(d, 39353);
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(shown, "Max");
    // The record can be read as a record number or as a plain integer, and both must give Max.
    EXPECT_EQ(GetPromptRecord(dlg.m_prompts, sire), DWORD(m_max));
    EXPECT_EQ(GetPromptIntValue(dlg.m_prompts, sire), m_max);
    EXPECT_EQ(GetPromptIntValue(dlg.m_prompts, keep), 1);
}

TEST_F(RecordPromptTest, ARequiredQuestionWithoutARecordKeepsTheDialogOpen)
{
    CPromptDlg dlg;
    // Flags of 0 make the question required. It starts with Rex, so the clear button has something
    // to clear.
    const int sire = AddRecordPrompt(dlg.m_prompts, "Sire:", "", 0, "", DWORD(m_rex), kNoPromptRecord,
                                     &m_doc.m_register, 0, "d-uniq");
    VlDialogScript script;
    // Set inside the script while the dialog runs and checked after DoModal returns.
    BOOL stillOpen = FALSE, clearOffered = FALSE;
    CString shownAfterClear;
    script
        .OnDialog([&](CDialog* d) {
            dlg.UpdateControlsUI(); // as when idle: the clear button is offered for a chosen record
            clearOffered = d->GetDlgItem(39354)->IsWindowEnabled();
            Click(d, 39354);
            shownAfterClear = GetText(d, 39353);
            // OK without a record brings the message box, which the script's second step answers;
            // ContinueModal then tells whether the dialog is still running.
            Click(d, IDOK);
            stillOpen = d->ContinueModal();
            // The refused OK left the dialog running, so Cancel is what lets DoModal return.
            Click(d, IDCANCEL);
        })
        .AnswerMessageBox(IDOK, "'Sire:' was not given; a record must be selected here");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(clearOffered);
    EXPECT_STRNE(shownAfterClear, "Rex"); // the display shows that no record is chosen
    // Cancel does not bring Rex back: the clear button's effect on the list of questions remains.
    EXPECT_EQ(GetPromptRecord(dlg.m_prompts, sire), kNoPromptRecord);
}

} // namespace
