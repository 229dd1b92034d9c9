/*
 * Tests how a record register deletes records: which questions it puts to the user, in what words,
 * and what becomes of the records linked to the deleted one. A scripted message box procedure logs
 * each text and replies from a queue, and a scripted chooser plays the part of the replacement
 * dialog. The fixture installs both around a small linked document. Tests usually go through
 * Remove, which loads the queue, runs the deletion and checks the redraw guard, then they compare
 * the logged texts and the surviving links. The log and the queue are globals, because the message
 * box hook is a plain function with no object behind it.
 */
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "tests/store/support/linked_types.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/picture_progress_wnd.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace linked;

namespace {

// Every question asked, answered from a list (IDNO once the list is used up).
std::vector<std::string> g_questions;
std::deque<int> g_answers;

// Logs the text before it looks at the queue, so a message shown with no answer scripted still
// appears in g_questions. A null text is logged as an empty string.
int Answer(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_questions.push_back(text ? text : "");
    if (g_answers.empty())
        return IDNO;
    const int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

// The record selection dialog: gives a set record, or is cancelled (-1).
class CScriptedChooser : public CRecordChooser {
public:
    BOOL ChooseReplacement(CWnd*, CRecordRegister&, LONG excluded, const char* caption, const char* prompt,
                           LONG* chosen) override
    {
        m_excluded = excluded;
        m_caption = caption;
        m_prompt = prompt;
        *chosen = m_choice;
        // Zero is a valid record number, so only negative values count as cancelled.
        return m_choice >= 0;
    }
    LONG m_choice = -1;
    LONG m_excluded = -1;
    std::string m_caption;
    std::string m_prompt;
};

class RemovalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive each test, so texts or answers left by an earlier one would
        // otherwise leak into this one.
        g_questions.clear();
        g_answers.clear();
        m_previousProc = SetPromptMessageBoxProc(Answer);
    }
    // The procedure is set for the whole program, so the earlier one is put back for whatever test
    // runs next.
    void TearDown() override { SetPromptMessageBoxProc(m_previousProc); }

    // Removes record n of a register with the answers given; true when it was deleted.
    BOOL Remove(int reg, LONG n, std::initializer_list<int> answers)
    {
        // Replaces the queue but leaves g_questions alone: texts of successive calls pile up
        // unless a test clears them.
        g_answers.assign(answers);
        CDeferRedraw* guard = nullptr;
        const BOOL result = m_doc.Reg(reg).RemoveRecordWithLinks(nullptr, &guard, n, &m_chooser);
        // The guard is created by the callee and handed out through the pointer, so a refused
        // removal must leave it null.
        EXPECT_EQ(guard != nullptr, bool(result)) << "the guard is made exactly when deleting begins";
        // This catches answers left over. One answer too few does not fail here, since Answer then
        // replies IDNO; the tests catch that by the number of logged questions or by the result.
        EXPECT_TRUE(g_answers.empty()) << "every scripted answer was asked for";
        // The caller owns the guard; deleting a null one after a refusal does nothing.
        delete guard;
        return result;
    }

    CLinkedDocument m_doc;
    CScriptedChooser m_chooser;
    PromptMessageBoxProc m_previousProc = nullptr;
};

TEST_F(RemovalTest, ARecordNothingLinksToIsAskedAboutOnce)
{
    // A second animal, so that the one removed is not the only record of its type.
    m_doc.AddAnimal("Rex");
    const LONG n = m_doc.AddAnimal("Rover");
    EXPECT_FALSE(Remove(kAnimals, n, {IDNO}));
    EXPECT_TRUE(m_doc.Reg(kAnimals).IsAllocated(n));
    EXPECT_TRUE(Remove(kAnimals, n, {IDYES}));
    EXPECT_FALSE(m_doc.Reg(kAnimals).IsAllocated(n));
    // Two entries because Remove ran twice, refused and then accepted, and each run asked just
    // this one question.
    EXPECT_EQ(g_questions,
              (std::vector<std::string>(2, "Are you sure you want to remove the animal 'Rover' permanently?")));
}

// A name from data reaches the message as an argument: its "%" signs are shown as typed.
TEST_F(RemovalTest, ARecordNameIsNeverAFormat)
{
    const LONG n = m_doc.AddAnimal("100% %s %n");
    EXPECT_FALSE(Remove(kAnimals, n, {IDNO}));
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(g_questions[0], "Are you sure you want to remove the animal '100% %s %n' permanently?");
}

TEST_F(RemovalTest, TheOnlyRecordOfItsTypeOffersNoReplacement)
{
    // With no second contact there is nothing to link to instead, so the second question goes
    // straight to removing the links.
    const LONG vet = m_doc.AddContact("Vet");
    m_doc.AddAnimal("Rex", -1, -1, vet);
    const LONG visit = m_doc.AddVisit("Check", -1, vet);

    EXPECT_FALSE(Remove(kContacts, vet, {IDYES, IDNO}));
    EXPECT_TRUE(m_doc.Reg(kContacts).IsAllocated(vet));
    ASSERT_EQ(g_questions.size(), 2u);
    EXPECT_EQ(g_questions[1], "Vet is linked to 1 animal as 'Owner' and 1 visit as 'Vet'.\n"
                              "By deleting this contact these links will be removed.\n\n"
                              "Are you sure you want to do this?");

    g_questions.clear();
    EXPECT_TRUE(Remove(kContacts, vet, {IDYES, IDYES}));
    EXPECT_TRUE(m_doc.Reg(kVisits).IsAllocated(visit)) << "a plain link is cleared, not followed";
    EXPECT_TRUE(m_doc.Reg(kVisits).GetRecord(visit)->IsFieldNotSet(kVisitVet));
}

TEST_F(RemovalTest, TheOnlyRecordTakesItsAssociatedRecordsAlong)
{
    const LONG rex = m_doc.AddAnimal("Rex");
    m_doc.AddVisit("One", rex);
    m_doc.AddVisit("Two", rex);
    EXPECT_TRUE(Remove(kAnimals, rex, {IDYES, IDYES}));
    ASSERT_EQ(g_questions.size(), 2u);
    EXPECT_EQ(g_questions[1], "Rex is linked to 2 visits.\nBy deleting this animal the visits will be deleted.\n\n"
                              "Are you sure you want to do this?");
    // Both visits pointed to the deleted animal by their associating link, so they go with it,
    // unlike the visit in the test above whose vet link was merely cleared.
    EXPECT_EQ(m_doc.Reg(kVisits).m_allocated.GetCount(), 0);
}

// The three answers to the replacement question, and each answer after them.
class ReplacementQuestionTest : public RemovalTest {
protected:
    void SetUp() override
    {
        RemovalTest::SetUp();
        m_sire = m_doc.AddAnimal("Sire");
        // The candidate for replacement; without a second animal the replacement question would
        // not be asked.
        m_other = m_doc.AddAnimal("Other");
        m_son = m_doc.AddAnimal("Son", m_sire);
        m_visit = m_doc.AddVisit("Check", m_sire);
    }
    // Checks the links from both ends: the son and the visit still exist with their targets, and
    // the sire still counts two back-references, one from each.
    void ExpectUnchanged()
    {
        EXPECT_TRUE(m_doc.Reg(kAnimals).IsAllocated(m_sire));
        EXPECT_EQ(m_doc.Reg(kAnimals).GetRecord(m_son)->GetField(kSire)->GetValueWord(), DWORD(m_sire));
        EXPECT_TRUE(m_doc.Reg(kVisits).IsAllocated(m_visit));
        EXPECT_EQ(m_doc.Reg(kAnimals).GetRecord(m_sire)->m_nBackRefs, 2u);
    }
    static constexpr const char* kReplaceQuestion =
        "Sire is linked to 1 animal as 'Sire' and 1 visit.\n"
        "Do you wish to replace this link with a link to another animal?\n\n"
        "(e.g. you might want to do this if you have created duplicate animal entries by mistake, and you're in "
        "the process of deleting one). "; // the message functions end it as a sentence

    LONG m_sire = -1, m_other = -1, m_son = -1, m_visit = -1;
};

TEST_F(ReplacementQuestionTest, CancelDeletesNothing)
{
    EXPECT_FALSE(Remove(kAnimals, m_sire, {IDYES, IDCANCEL}));
    ASSERT_EQ(g_questions.size(), 2u);
    EXPECT_EQ(g_questions[1], kReplaceQuestion);
    ExpectUnchanged();
}

TEST_F(ReplacementQuestionTest, YesThenCancellingTheChoiceDeletesNothing)
{
    // The same value as the default, spelled out because the cancelled choice is what this test is
    // about.
    m_chooser.m_choice = -1;
    EXPECT_FALSE(Remove(kAnimals, m_sire, {IDYES, IDYES}));
    EXPECT_EQ(m_chooser.m_caption, "Replace Link");
    EXPECT_EQ(m_chooser.m_prompt, "Please select the animal that is to replace existing links to animal 'Sire'.");
    // The record being deleted is passed as excluded, so that it can't be offered as its own
    // replacement.
    EXPECT_EQ(m_chooser.m_excluded, m_sire);
    ExpectUnchanged();
}

TEST_F(ReplacementQuestionTest, YesWithAChoiceRepointsEveryLinkCascadeLinksToo)
{
    m_chooser.m_choice = m_other;
    // Two answers are enough: once a replacement is chosen, no final confirmation follows.
    EXPECT_TRUE(Remove(kAnimals, m_sire, {IDYES, IDYES}));
    EXPECT_FALSE(m_doc.Reg(kAnimals).IsAllocated(m_sire));
    EXPECT_EQ(m_doc.Reg(kAnimals).GetRecord(m_son)->GetField(kSire)->GetValueWord(), DWORD(m_other));
    // An assertion that stops the test, because the next line dereferences the record.
    ASSERT_TRUE(m_doc.Reg(kVisits).IsAllocated(m_visit));
    EXPECT_EQ(m_doc.Reg(kVisits).GetRecord(m_visit)->GetField(kVisitAnimal)->GetValueWord(), DWORD(m_other));
    // The other animal began with no back-references and takes over both of the sire's: one from
    // the son, one from the visit.
    EXPECT_EQ(m_doc.Reg(kAnimals).GetRecord(m_other)->m_nBackRefs, 2u);
}

TEST_F(ReplacementQuestionTest, NoAsksOnceMoreAndThenDeletesWithTheLinks)
{
    const std::string lastQuestion = "You are about to:\n- delete the animal 'Sire'\n- delete the associated visit\n"
                                     "- delete all other links to this animal.\n\n"
                                     "Are you absolutely sure you want to do this?";
    // Yes to the removal, No to replacing the links, No to the last confirmation. Nothing is
    // changed, so the same records serve the second run below.
    EXPECT_FALSE(Remove(kAnimals, m_sire, {IDYES, IDNO, IDNO}));
    ASSERT_EQ(g_questions.size(), 3u);
    EXPECT_EQ(g_questions[2], lastQuestion);
    ExpectUnchanged();

    g_questions.clear();
    EXPECT_TRUE(Remove(kAnimals, m_sire, {IDYES, IDNO, IDYES}));
    EXPECT_EQ(g_questions.back(), lastQuestion);
    EXPECT_FALSE(m_doc.Reg(kAnimals).IsAllocated(m_sire));
    EXPECT_TRUE(m_doc.Reg(kAnimals).GetRecord(m_son)->IsFieldNotSet(kSire));
    EXPECT_FALSE(m_doc.Reg(kVisits).IsAllocated(m_visit));
}

TEST_F(RemovalTest, TwoPlainLinksReadTheseLinks)
{
    const LONG sire = m_doc.AddAnimal("Sire");
    m_doc.AddAnimal("A", sire);
    m_doc.AddAnimal("B", sire);
    EXPECT_FALSE(Remove(kAnimals, sire, {IDYES, IDNO, IDNO}));
    ASSERT_EQ(g_questions.size(), 3u);
    EXPECT_EQ(g_questions[1], "Sire is linked to 2 animals as 'Sire'.\n"
                              "Do you wish to replace these links with links to another animal?\n\n"
                              "(e.g. you might want to do this if you have created duplicate animal entries by "
                              "mistake, and you're in the process of deleting one). ");
    // No visit is attached, so the list has no line for associated records and says "all links"
    // instead of "all other links".
    EXPECT_EQ(g_questions[2], "You are about to:\n- delete the animal 'Sire'\n- delete all links to this animal.\n\n"
                              "Are you absolutely sure you want to do this?");
}

TEST_F(RemovalTest, DeleteRecordsAsksOnceForAScope)
{
    const LONG a = m_doc.AddAnimal("A");
    const LONG b = m_doc.AddAnimal("B", a);
    const LONG c = m_doc.AddAnimal("C", b);
    const LONG keep = m_doc.AddAnimal("Keep", a);
    m_doc.AddVisit("Visit", b);
    CRecordNumberArray scope;
    // The scope holds records linked to each other (C to B, B to A), while Keep links to A from
    // outside it.
    for (LONG n : {c, b, a})
        scope.Add(DWORD(n));
    const std::string question = "You are about to delete the details of 3 animals in the current database.\n"
                                 "Associated visits will also be automatically deleted.\n"
                                 "Are you *absolutely* sure you want to do this?";

    CDeferRedraw* guard = nullptr;
    g_answers = {IDNO};
    EXPECT_FALSE(m_doc.Reg(kAnimals).DeleteRecords(nullptr, &guard, scope, &m_chooser));
    // Still null after the refusal, so the same variable can be passed to the second call.
    EXPECT_EQ(guard, nullptr);
    EXPECT_EQ(g_questions, std::vector<std::string>{question});
    EXPECT_EQ(m_doc.Reg(kAnimals).m_allocated.GetCount(), 4);

    g_answers = {IDYES};
    EXPECT_TRUE(m_doc.Reg(kAnimals).DeleteRecords(nullptr, &guard, scope, &m_chooser));
    EXPECT_NE(guard, nullptr);
    delete guard;
    // Four animals less the three in the scope leaves Keep, whose sire link to the deleted A must
    // now be cleared.
    EXPECT_EQ(m_doc.Reg(kAnimals).m_allocated.GetCount(), 1);
    EXPECT_TRUE(m_doc.Reg(kAnimals).GetRecord(keep)->IsFieldNotSet(kSire));
    EXPECT_EQ(m_doc.Reg(kVisits).m_allocated.GetCount(), 0);
}

// The progress of a deletion shows the program's picture behind its text, as the other
// long runs do: the window asks the picture layer's source for it.
int g_picturesMade = 0;

class CCountedPicture : public CBackgroundPicture {
public:
    CSize GetSize(int, int) override { return CSize(10, 10); }
    // Draws nothing, since the test counts only how often a picture is made.
    void DrawTiled(CDC*, const CRect&, const CRect&, CSize, int, int, BOOL) override { }
};

std::unique_ptr<CBackgroundPicture> MakeCountedPicture()
{
    ++g_picturesMade;
    return std::make_unique<CCountedPicture>();
}

TEST_F(RemovalTest, DeletingAScopeShowsTheProgressPicture)
{
    const LONG a = m_doc.AddAnimal("A");
    const LONG b = m_doc.AddAnimal("B");
    CRecordNumberArray scope;
    scope.Add(DWORD(a));
    scope.Add(DWORD(b));
    SetProgressPictureSource(&MakeCountedPicture);
    g_picturesMade = 0;
    CDeferRedraw* guard = nullptr;
    g_answers = {IDYES};
    const BOOL deleted = m_doc.Reg(kAnimals).DeleteRecords(nullptr, &guard, scope, &m_chooser);
    // Taken back before the expectations, so that no later progress window uses this source.
    SetProgressPictureSource(nullptr);
    delete guard;
    EXPECT_TRUE(deleted);
    EXPECT_EQ(m_doc.Reg(kAnimals).m_allocated.GetCount(), 0);
    // One picture serves the whole run, although two records are deleted.
    EXPECT_EQ(g_picturesMade, 1);
}

TEST_F(RemovalTest, DeleteRecordsOfOneOrNoneIsTheSingleRemoval)
{
    m_doc.AddAnimal("A");
    const LONG b = m_doc.AddAnimal("B");
    CDeferRedraw* guard = nullptr;
    CRecordNumberArray scope;
    // An empty scope returns FALSE without asking anything.
    EXPECT_FALSE(m_doc.Reg(kAnimals).DeleteRecords(nullptr, &guard, scope, &m_chooser));
    EXPECT_TRUE(g_questions.empty());

    scope.Add(DWORD(b));
    g_answers = {IDYES};
    EXPECT_TRUE(m_doc.Reg(kAnimals).DeleteRecords(nullptr, &guard, scope, &m_chooser));
    delete guard;
    // A scope of one gets the single-record wording with the name, not the count of the scope
    // question.
    EXPECT_EQ(g_questions, std::vector<std::string>{"Are you sure you want to remove the animal 'B' permanently?"});
    EXPECT_FALSE(m_doc.Reg(kAnimals).IsAllocated(b));
}

TEST_F(RemovalTest, NothingIsAskedOrDeletedInsideATransaction)
{
    const LONG a = m_doc.AddAnimal("A");
    m_doc.BeginChanges(1);
    // No answers are scripted because the refusal is a notice: it passes through the same
    // procedure and is logged, and the IDNO it gets back decides nothing.
    EXPECT_FALSE(Remove(kAnimals, a, {}));
    m_doc.CommitChanges(FALSE, nullptr);
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(g_questions[0], "Records cannot be deleted while changes are being made.");
    EXPECT_TRUE(m_doc.Reg(kAnimals).IsAllocated(a));
}

} // namespace
