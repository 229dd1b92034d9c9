// The database's repair and Clear History Fields commands: their questions, the 1000-record
// threshold, the log window, and an automatic repair the user declines.
#include "core/files/text_files.h"
#include "database/repair/database_repair.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/problem_list_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the repair and the Clear History Fields commands on a small register set with nobody at the
// screen. Answer takes the place of the message box: it notes each text and style in g_boxes and
// takes its reply from g_answers, and SetUp empties both because they are shared by the tests. A
// dialog hook keeps the log window's lines and closes it. A test adds records, queues replies,
// runs a command and then reads the boxes, the log, the count of view updates and the modified
// flag.
struct Box {
    std::string text;
    UINT style;
};
std::vector<Box> g_boxes;
std::deque<int> g_answers;

int Answer(const char* text, const char*, UINT style, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back({text ? text : "", style});
    // With no reply queued a box gets OK, so a test need not queue one for a closing message.
    if (g_answers.empty())
        return IDOK;
    const int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

class CRepairDoc : public CRegisterSet {
public:
    CRepairDoc()
    {
        // Attach needs the value that AddRegister returns, so the register joins the set before it
        // is attached.
        m_reg.Attach(this, &testtype::Table(), AddRegister(&m_reg));
        m_reg.m_nHighWater = 100000;
    }
    // The register is emptied while the document is still whole; the destructors of the members
    // and of the base class run after this body.
    ~CRepairDoc() override { m_reg.Reset(); }
    void UpdateViewsQuietly() override { ++m_nUpdates; }
    CRecordRegister m_reg;
    int m_nUpdates = 0;
};

class DatabaseRepairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment variable has to be set: getenv gives null otherwise, and a path cannot
        // be built from null.
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "dbrepair";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        VlEnsureGuiEngine();
        m_previous = SetPromptMessageBoxProc(Answer);
        g_boxes.clear();
        g_answers.clear();
        // The log window: its lines are kept and it is closed.
        m_oldHook = VlSetModalDialogHook([this](CDialog* dialog) {
            if (auto* list = dynamic_cast<CProblemListDlg*>(dialog)) {
                CString caption;
                list->GetWindowText(caption);
                m_logShown.push_back(caption.GetString());
                for (int i = 0; i < list->m_pLines->GetSize(); ++i)
                    m_logLines.push_back(list->m_pLines->GetAt(i).GetString());
            }
            // Other modal dialogs are ended too, though not recorded, so that no test waits for a
            // user.
            dialog->EndDialog(IDOK);
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is.
        VlSetModalDialogHook(m_oldHook);
        SetPromptMessageBoxProc(m_previous);
        m_doc.reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }

    void AddRecords(int count)
    {
        for (int i = 0; i < count; ++i)
            m_doc->m_reg.AddNewRecord()->SetTextField(testtype::kTextName, "R");
        m_doc->m_reg.PackChangedClusters();
        // The flag is cleared last, so that IsModified afterwards tells only what the command did.
        m_doc->SetModifiedFlag(FALSE);
    }

    std::unique_ptr<CRepairDoc> m_doc = std::make_unique<CRepairDoc>();
    PromptMessageBoxProc m_previous = nullptr;
    std::function<void(CDialog*)> m_oldHook;
    std::vector<std::string> m_logShown;
    std::vector<std::string> m_logLines;
};

TEST_F(DatabaseRepairTest, ManualRepairAsksOnceUpToAThousandRecordsAndTwiceAbove)
{
    // Exactly 1000 records still count as few; the one added below makes 1001 and brings the
    // second question.
    AddRecords(1000);
    g_answers = {IDYES};
    EXPECT_TRUE(RunDatabaseRepair(*m_doc, FALSE, nullptr));
    ASSERT_EQ(g_boxes.size(), 2u) << "the question, then the closing message";
    EXPECT_EQ(g_boxes[0].text.rfind("This operation will attempt to detect and fix data errors", 0), 0u);
    EXPECT_EQ(g_boxes[0].style & MB_DEFBUTTON2, UINT(MB_DEFBUTTON2)) << "No is the default";
    EXPECT_EQ(g_boxes[1].text, "No errors found. Indexes rebuilt.");
    EXPECT_EQ(m_doc->m_nUpdates, 1);

    AddRecords(1);
    g_boxes.clear();
    g_answers = {IDYES, IDNO};
    EXPECT_FALSE(RunDatabaseRepair(*m_doc, FALSE, nullptr));
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[1].text, "This operation could take a long time.\n\nAre you sure you want to continue?");

    g_boxes.clear();
    g_answers = {IDNO};
    EXPECT_FALSE(RunDatabaseRepair(*m_doc, FALSE, nullptr)) << "No to the first question";
    EXPECT_EQ(g_boxes.size(), 1u);
    // Still 1 from the first run: neither refused run refreshed the views.
    EXPECT_EQ(m_doc->m_nUpdates, 1);
}

TEST_F(DatabaseRepairTest, ManualRepairShowsItsLog)
{
    AddRecords(3);
    // Three records exist, so tags 700 and 701 belong to none; these are the two in the log line.
    m_doc->m_reg.m_tagged.Set(700);
    m_doc->m_reg.m_tagged.Set(701);
    g_answers = {IDYES};
    EXPECT_TRUE(RunDatabaseRepair(*m_doc, FALSE, nullptr));
    ASSERT_EQ(m_logShown.size(), 1u);
    EXPECT_EQ(m_logShown[0], "Database Repair Log");
    ASSERT_EQ(m_logLines.size(), 1u);
    EXPECT_NE(m_logLines[0].find("Test Records: 2 invalid tag(s) seen; fixed"), std::string::npos) << m_logLines[0];
    EXPECT_FALSE(m_doc->IsModified()) << "a manual repair leaves saving to the user's changes";
}

TEST_F(DatabaseRepairTest, AutomaticRepairRunsUnaskedUpToAThousandRecords)
{
    AddRecords(1000);
    // The flag starts at the opposite of the expected result, here and in the declined case below,
    // so a call that left it alone would fail.
    BOOL declined = TRUE;
    EXPECT_TRUE(RunDatabaseRepair(*m_doc, TRUE, nullptr, &declined));
    EXPECT_FALSE(declined);
    EXPECT_TRUE(g_boxes.empty());
    // The database counts as changed even though there was nothing to fix, unlike after a manual
    // repair.
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_logShown.empty());
}

// Declining the checks of a large suspect database neither closes the program nor changes
// the database: the caller is told to refuse the open, and the user is told why.
TEST_F(DatabaseRepairTest, DeclinedAutomaticRepairLeavesTheDatabaseAndTheProgram)
{
    AddRecords(1001);
    // A tag without a record is the damage; that it is still set afterwards shows that the repair
    // did not run.
    m_doc->m_reg.m_tagged.Set(5000);
    g_answers = {IDNO, IDOK};
    BOOL declined = FALSE;
    EXPECT_FALSE(RunDatabaseRepair(*m_doc, TRUE, nullptr, &declined));
    EXPECT_TRUE(declined);
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0].text.rfind("~AppName~ needs to run internal checks on this database", 0), 0u);
    EXPECT_EQ(g_boxes[1].text.rfind("The database has not been opened", 0), 0u);
    EXPECT_EQ(g_boxes[1].text.find("will now close"), std::string::npos);
    EXPECT_TRUE(m_doc->m_reg.m_tagged.IsSet(5000)) << "nothing was repaired";
    EXPECT_EQ(m_doc->m_reg.m_allocated.GetCount(), 1001);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(DatabaseRepairTest, ClearHistoryFieldsAsksFirst)
{
    AddRecords(2);
    g_answers = {IDNO};
    EXPECT_FALSE(RunClearHistoryFields(*m_doc, nullptr));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text,
              "This will clear the history field for every record in the database.\n\nAre you sure you want to "
              "continue?");
    g_answers = {IDYES};
    EXPECT_TRUE(RunClearHistoryFields(*m_doc, nullptr));
    // One update for two calls: the refused one did not touch the views.
    EXPECT_EQ(m_doc->m_nUpdates, 1);
    EXPECT_FALSE(m_doc->IsModified()) << "no record had a history to clear";
}

} // namespace
