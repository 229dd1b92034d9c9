// New records and edits through the record type's entry window.
#include "core/containers/token_store.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testtype;

namespace {

// Filled by CaptureMessage, a plain function with no access to the fixture, and cleared in SetUp
// so that texts do not carry over between tests.
std::vector<std::string> g_messages;

// Stands in for the message box: it keeps the text, taking null as empty, and answers OK at once
// so that no test waits for a user.
int CaptureMessage(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_messages.push_back(text ? text : "");
    return IDOK;
}

// Counts how often redrawing resumes, which lets the tests tell one repaint after a command from
// none or several.
class CCountingDocument : public CRegisterSet {
public:
    int m_nRepaints = 0;

protected:
    void OnRedrawResumed() override { ++m_nRepaints; }
};

class EntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousProc = SetPromptMessageBoxProc(CaptureMessage);
        g_messages.clear();
        // The global points into this fixture, so TearDown must clear it before the script is
        // destroyed.
        g_pEntryScript = &m_script;
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
        // These take numbers 0 to 2, which is why the tests expect the next new record to be 3.
        for (int i = 0; i < 3; ++i) {
            CRecord* r = m_reg.AddNewRecord();
            r->SetTextField(kTextName, ("Animal " + std::to_string(i)).c_str());
        }
    }
    void TearDown() override
    {
        g_pEntryScript = nullptr;
        SetPromptMessageBoxProc(m_previousProc);
        // Emptied here, while the document and the services are still alive; members are destroyed
        // in reverse order of declaration, the services last.
        m_reg.Reset();
    }

    // The user names the record and confirms, or cancels.
    void UserNames(const char* name, int result)
    {
        // The lambda copies the pointer, not the text, so the name must outlive the command;
        // callers pass literals. The record is written even when the result is 0, which gives a
        // cancelled command something to take back.
        m_script.user = [name, result](CRecord& record, BOOL& changed) {
            record.SetTextField(kTextName, name);
            changed = TRUE;
            return result;
        };
    }

    ScopedTestServices m_services;
    CCountingDocument m_doc;
    CRecordRegister m_reg;
    EntryScript m_script;
    PromptMessageBoxProc m_previousProc = nullptr;
};

TEST_F(EntryTest, ConfirmedNewRecordIsCommittedAndNamed)
{
    UserNames("Newcomer", 1);
    CDeferRedraw* guard = nullptr;
    LONG n = 0;
    EXPECT_EQ(m_reg.NewRecordBasedOn(nullptr, nullptr, 0, 0, nullptr, &guard, &n), 1);
    EXPECT_EQ(n, 3);
    // Stops the test here if no window was opened, as indexing an empty list below would be
    // undefined.
    ASSERT_EQ(m_script.titles.size(), 1u);
    EXPECT_EQ(m_script.titles[0], "New Tester") << "the singular noun, title-cased";
    EXPECT_TRUE(m_script.isNew[0]);
    EXPECT_STREQ(m_reg.GetRecord(3)->GetTextOr(kTextName, "").GetString(), "Newcomer");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_reg.m_addedRecords.GetCount() + m_reg.m_newRecords.GetCount(), 0) << "committed";
    // Counts the new record only; the three from SetUp were added without a command.
    EXPECT_EQ(m_doc.m_nStoredRecords, 1u);
    ASSERT_TRUE(guard);
    EXPECT_EQ(m_doc.m_nRepaints, 0) << "the caller's guard holds the repaint";
    // The command hands the guard to its caller, who must delete it. The count goes from 0 to 1
    // only at this point.
    delete guard;
    EXPECT_EQ(m_doc.m_nRepaints, 1);
}

TEST_F(EntryTest, CancelledNewRecordLeavesTheRegisterAsBefore)
{
    UserNames("Never", 0);
    // Cleared first, so that the check below speaks for the cancelled command and not for earlier
    // changes.
    m_doc.SetModifiedFlag(FALSE);
    CDeferRedraw* guard = nullptr;
    LONG n = 0;
    EXPECT_EQ(m_reg.NewRecordBasedOn(nullptr, nullptr, 0, 0, nullptr, &guard, &n), 0);
    EXPECT_EQ(n, 0x100000);
    EXPECT_FALSE(m_reg.IsAllocated(3));
    EXPECT_EQ(m_reg.PeekRecord(3), nullptr);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_reg.m_newRecords.GetCount(), 0);
    delete guard;
    // Had the cancelled record kept its number, this would give 4.
    EXPECT_EQ(m_reg.AllocateRecordNumber(), 3) << "the number is the next one handed out";
}

TEST_F(EntryTest, ACopyNamesItsTemplateInTheTitle)
{
    UserNames("Copy", 1);
    LONG n = 0;
    EXPECT_EQ(m_reg.NewRecordBasedOn(m_reg.GetRecord(1), nullptr, 0, 0, nullptr, nullptr, &n), 1);
    ASSERT_EQ(m_script.titles.size(), 1u);
    // The name is fetched the same way a caller would get it, so the expected title does not
    // depend on how names are put together.
    CString name;
    m_reg.GetRecordName(name, 1);
    // The caption's own words title-cased, the copied record's name as it was written.
    EXPECT_EQ(m_script.titles[0], std::string("New Tester (based on ") + name.GetString() + ")");
}

TEST_F(EntryTest, WithoutAnEntryWindowTheNewRecordIsTakenBack)
{
    // With no user function the entry cannot be confirmed, and the result must match a cancel: 0,
    // number 0x100000 and record 3 free again.
    m_script.user = nullptr;
    LONG n = 0;
    EXPECT_EQ(m_reg.NewRecordBasedOn(m_reg.GetRecord(0), nullptr, 0, 0, nullptr, nullptr, &n), 0);
    EXPECT_EQ(n, 0x100000);
    EXPECT_FALSE(m_reg.IsAllocated(3));
}

TEST_F(EntryTest, NewRecordFromValuesRunsInTheCallersTransaction)
{
    UserNames("From values", 1);
    // The caller opens the transaction and holds the redraw guard itself; the command must join
    // both rather than commit or repaint on its own.
    m_doc.BeginChanges(1);
    CDeferRedraw* held = new CDeferRedraw(&m_doc);
    CDeferRedraw* guard = held;
    LONG n = 0;
    EXPECT_EQ(m_reg.NewRecordFromValues(nullptr, 0, 0, nullptr, &guard, &n), 1);
    EXPECT_EQ(guard, held) << "no second guard when the caller holds one";
    EXPECT_EQ(n, 3);
    EXPECT_EQ(m_reg.m_addedRecords.Find(3), 0) << "pending until the caller commits";
    EXPECT_EQ(m_doc.CountPendingRecords(), 1);
    // Committing before the guard is deleted means the single repaint comes when the record is
    // already stored.
    m_doc.CommitChanges(TRUE, nullptr);
    delete held;
    EXPECT_EQ(m_doc.m_nRepaints, 1);
}

TEST_F(EntryTest, NewRecordFromValuesWhenEveryNumberIsTaken)
{
    UserNames("x", 1);
    // Record numbers run from 0 to 0xFFFFF. Marking them all leaves none to hand out, and
    // 0x100000, one past the last, is what the command reports for no record.
    for (LONG k = 0; k < 0x100000; ++k)
        m_reg.m_allocated.Set(k);
    LONG n = 0;
    EXPECT_EQ(m_reg.NewRecordFromValues(nullptr, 0, 0, nullptr, nullptr, &n), 0);
    EXPECT_EQ(n, 0x100000);
    ASSERT_EQ(g_messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // reason after it open.
    EXPECT_EQ(g_messages[0].rfind("Unable to add new tester: ", 0), 0u) << g_messages[0];
    EXPECT_TRUE(m_script.titles.empty()) << "no window opened";
}

TEST_F(EntryTest, EditRecordThroughItsWindow)
{
    struct Case {
        const char* name;
        int result;
        BOOL changed;
        BOOL committed;
        const char* nameAfter;
    };
    // Order matters, as all cases edit record 1: the one that commits "Edited" comes last, because
    // the first two expect "Animal 1" to be still there.
    const Case cases[] = {
        {"cancelled", 0, TRUE, FALSE, "Animal 1"},
        {"OK without a change", 1, FALSE, FALSE, "Animal 1"},
        {"OK with a change", 1, TRUE, TRUE, "Edited"},
    };
    for (const Case& c : cases) {
        m_doc.SetModifiedFlag(FALSE);
        m_script.titles.clear();
        // The text is written in every case. With result 1 but changed FALSE, the edit must still
        // be undone, so the flag decides and not the record's content.
        m_script.user = [&c](CRecord& record, BOOL& changed) {
            record.SetTextField(kTextName, "Edited");
            changed = c.changed;
            return c.result;
        };
        CDeferRedraw* guard = nullptr;
        EXPECT_EQ(m_reg.EditRecord(1, 0, nullptr, &guard, "Main"), c.committed) << c.name;
        EXPECT_STREQ(m_reg.GetRecord(1)->GetTextOr(kTextName, "").GetString(), c.nameAfter) << c.name;
        EXPECT_EQ(m_doc.IsModified(), c.committed) << c.name;
        ASSERT_EQ(m_script.titles.size(), 1u);
        EXPECT_EQ(m_script.titles[0], "Tester Details - Main") << c.name;
        EXPECT_FALSE(m_script.isNew[0]);
        EXPECT_EQ(m_reg.m_editedRecords.GetCount() + m_reg.m_changedRecords.GetCount(), 0) << c.name;
        delete guard;
    }
}

} // namespace

namespace {

// A text too long to keep refuses the record; whatever the command began is taken back: the
// transaction, the record's edit and a new record alike, and the next removal goes ahead.
TEST_F(EntryTest, ARefusedTextTakesBackWhatTheCommandBegan)
{
    const std::string tooLong(40000, 'y');
    m_script.user = [&tooLong](CRecord& record, BOOL& changed) {
        record.SetTextField(kTextColour, tooLong.c_str());
        changed = TRUE;
        return 1;
    };
    // Each command is wrapped in a function so that the loop can run it inside EXPECT_THROW; the
    // exception has to reach the caller after the clean-up.
    struct Case {
        const char* name;
        std::function<void()> command;
    } cases[] = {
        {"an edit", [this] { m_reg.EditRecord(1, 0, nullptr, nullptr, nullptr); }},
        {"a new record", [this] { m_reg.NewRecordBasedOn(nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr); }},
        {"a new record based on another",
         [this] { m_reg.NewRecordBasedOn(m_reg.GetRecord(2), nullptr, 0, 0, nullptr, nullptr, nullptr); }},
    };
    for (const Case& c : cases) {
        m_doc.SetModifiedFlag(FALSE);
        EXPECT_THROW(c.command(), CTextTooLongException) << c.name;
        EXPECT_FALSE(m_doc.m_bInChanges) << c.name;
        EXPECT_FALSE(m_reg.m_bInChanges) << c.name;
        EXPECT_FALSE(m_doc.IsModified()) << c.name;
        EXPECT_EQ(m_reg.m_editedRecords.GetCount(), 0) << c.name;
        EXPECT_EQ(m_reg.m_changedRecords.GetCount(), 0) << c.name;
        EXPECT_EQ(m_reg.m_newRecords.GetCount(), 0) << c.name;
        EXPECT_EQ(m_reg.m_addedRecords.GetCount(), 0) << c.name;
        // Three numbers are those from SetUp; a fourth would mean that a refused new record kept
        // its own.
        EXPECT_EQ(m_reg.m_allocated.GetCount(), 3) << c.name;
        EXPECT_FALSE(m_reg.GetRecord(1)->m_bEditing) << c.name;
        EXPECT_TRUE(m_reg.GetRecord(1)->IsFieldNotSet(kTextColour)) << c.name;
        // A block left behind would show only later, when a removal is refused, so it is checked
        // after each command and again by the deletion at the end.
        EXPECT_FALSE(m_reg.IsRemovalBlocked()) << c.name;
    }
    // The edit can be made again with a text that fits, and a record removed.
    UserNames("Kept", 1);
    // Uses the record whose edit was refused above, so leftover editing state would show here.
    EXPECT_TRUE(m_reg.EditRecord(1, 0, nullptr, nullptr, nullptr));
    EXPECT_STREQ(m_reg.GetRecord(1)->GetTextOr(kTextName, "").GetString(), "Kept");
    EXPECT_EQ(m_reg.DeleteRecordByNumber(0, CRecord::kNoRecord), 1);
}

} // namespace
