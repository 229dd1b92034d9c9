// Alternate records: the question that asks for one when the form is output, the record
// read back from it (and remembered), and the names of the record codes.
#include "controls/prompts/prompt_controls.h"
#include "controls/prompts/prompt_list.h"
#include "merge/sources/custom_sources.h"
#include "merge/sources/field_sources.h"
#include "records/prompts/record_prompt.h"
#include "tests/merge/merge_test_document.h"

#include <gtest/gtest.h>

using namespace mergetest;

namespace {

// Names count from 1 while decoded slots count from 0: code 25 decodes to slot 5 and reads "Owner
// 6", and code 0 reads "Vivezud 1". Owner codes therefore begin at 20 (25 - 5), straight after 19,
// the twentieth name of the other kind.
TEST(AlternateRecords, CodeNames)
{
    CMergeTestDocument doc;
    int type = -1, n = -1;
    ASSERT_TRUE(DecodeRecordLink(25, &type, &n));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(GetRecordLinkName(&doc.Animals(), 25), "Owner 6");
    EXPECT_EQ(GetRecordLinkName(&doc.Animals(), 0), "Vivezud 1");
    EXPECT_EQ(GetRecordLinkName(&doc.Animals(), 19), "Vivezud 20");
}

TEST(AlternateRecords, QuestionAskedOnlyWhenRecordsAreAskedFor)
{
    CMergeTestDocument doc;
    CRecord* ash = doc.AddAnimal("Ash");
    CRecord* owner = doc.AddOwner("Quenmar");
    CTextFromCustomSource source;
    source.m_nFlags = kMergeAlternateRecord | kMergeWide | kMergeOptional;
    source.m_nAlternateRecord = 22; // the third owner slot
    source.m_strPrompt = "Buyer_of_<Name>:";
    source.m_strListBy = "By Town";
    CPromptList prompts;
    int flag = 2;
    CString text;
    const DWORD record = DWORD(ash->m_nRecordNumber);
    // The call succeeds but adds nothing, because choosing a record belongs to the
    // kMergeOutAskRecords pass and this custom text puts no question of its own.
    ASSERT_TRUE(source.AddPrompts(nullptr, nullptr, &doc.Animals(), record, 0, &prompts, kMergeOutAskQuestions, "F",
                                  "X", flag, text));
    EXPECT_EQ(prompts.GetCount(), 0);
    ASSERT_TRUE(source.AddPrompts(nullptr, nullptr, &doc.Animals(), record, 0, &prompts, kMergeOutAskRecords, "F",
                                  "X", flag, text));
    ASSERT_EQ(prompts.GetCount(), 1);
    auto* prompt = dynamic_cast<CRecordPrompt*>(prompts.GetPrompt(0));
    ASSERT_TRUE(prompt);
    // The label is expanded for the record being output, and its underscores turn into spaces:
    // "Buyer_of_<Name>:" becomes "Buyer of Ash:".
    EXPECT_EQ(prompt->m_strLabel, "Buyer of Ash:");
    // The register follows from code 22, not from the animal register passed in: 22 - 20 gives
    // owner slot 2.
    EXPECT_EQ(prompt->m_pRegister, &doc.Owners());
    EXPECT_EQ(prompt->m_nSlot, 2);
    EXPECT_EQ(prompt->m_strIndexName, "By Town");
    // The record being output is no owner: no current record.
    EXPECT_EQ(prompt->m_nCurrentRecord, kMergeNoRecord);
    // The mask below adds two flags that must be clear, the narrow selector and the new column, so
    // a prompt carrying both widths would fail. Flags outside the mask are not checked.
    const DWORD expected = PROMPT_OPTIONAL | PROMPT_ROWS | PROMPT_NEW_LINE | PROMPT_WIDE_SELECTOR | PROMPT_SELECTOR_STYLE;
    EXPECT_EQ(prompt->m_nFlags & (expected | PROMPT_NARROW_SELECTOR | PROMPT_NEW_COLUMN), expected);

    // The chosen record is read back and the custom text evaluated for it.
    prompt->m_nRecord = DWORD(owner->m_nRecordNumber);
    // The same <Name> that gave "Ash" in the label must now give "Quenmar": once a record is
    // chosen, the text is evaluated in the owner register, although the call still passes the
    // animal and its register.
    source.m_strCustomText = "<Name>";
    ASSERT_TRUE(source.ReadAnswers(nullptr, nullptr, &doc.Animals(), record, 0, &prompts,
                                   kMergeOutAskRecords | kMergeOutAskQuestions, "F", "X", flag, text));
    EXPECT_EQ(source.m_nAlternateRecordNo, DWORD(owner->m_nRecordNumber));
    EXPECT_EQ(text, "Quenmar");
}

TEST(AlternateRecords, ChosenRecordRemembered)
{
    CMergeTestDocument doc;
    CRecord* ash = doc.AddAnimal("Ash");
    CRecord* birch = doc.AddAnimal("Birch");
    CTextFromTextFieldSource source;
    // kMergeShare decides the key under which the choice is kept: "gizmo_ENTNO_shared_Dam" holds
    // the field name "Dam" but not the "F" passed before it.
    source.m_nFlags = kMergeAlternateRecord | kMergeRemember | kMergeShare | kMergeNewColumn;
    CPromptList prompts;
    int flag = 2;
    CString text;
    const DWORD record = DWORD(ash->m_nRecordNumber);
    ASSERT_TRUE(source.AddPrompts(nullptr, nullptr, &doc.Animals(), record, MakeMergeReference(kName, 0), &prompts,
                                  kMergeOutAskRecords, "F", "Dam", flag, text));
    // The record question has an index of its own in the source, apart from the m_nPromptIndex
    // used for ordinary questions.
    auto* prompt = dynamic_cast<CRecordPrompt*>(prompts.GetPrompt(source.m_nRecordPromptIndex));
    ASSERT_TRUE(prompt);
    EXPECT_FALSE(prompt->m_nFlags & PROMPT_NEW_LINE); // a new column instead
    // Nothing is remembered yet, so no record is preselected. The current record is a separate
    // member and is filled in all the same.
    EXPECT_EQ(prompt->m_nRecord, kMergeNoRecord);
    // The record being output is of the asked type: it is the current one.
    EXPECT_EQ(prompt->m_nCurrentRecord, record);
    prompt->m_nRecord = DWORD(birch->m_nRecordNumber);
    ASSERT_TRUE(source.ReadAnswers(nullptr, nullptr, &doc.Animals(), record, MakeMergeReference(kName, 0), &prompts,
                                   kMergeOutAskRecords | kMergeOutAskQuestions, "F", "Dam", flag, text));
    EXPECT_EQ(text, "Birch");
    CString stored;
    ASSERT_TRUE(doc.Animals().m_settings.Lookup("gizmo_ENTNO_shared_Dam", stored));
    // The setting holds the record number as decimal text, not the animal's name.
    EXPECT_EQ(stored, CString(std::to_string(birch->m_nRecordNumber).c_str()));
    // The next output offers it first.
    CPromptList next;
    // A fresh list stands for the next output, so the new question is at index 0 and Birch can't
    // come from the prompt filled in above.
    ASSERT_TRUE(source.AddPrompts(nullptr, nullptr, &doc.Animals(), record, MakeMergeReference(kName, 0), &next,
                                  kMergeOutAskRecords, "F", "Dam", flag, text));
    EXPECT_EQ(dynamic_cast<CRecordPrompt*>(next.GetPrompt(0))->m_nRecord, DWORD(birch->m_nRecordNumber));
}

} // namespace
