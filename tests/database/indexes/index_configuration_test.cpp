// The index wizard's paths, its name checks and what Finish does on each path.
#include "core/files/text_files.h"
#include "database/indexes/index_configuration.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/database/criteria_helpers.h"
#include "tests/store/support/test_record_type.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

using namespace testtype;
namespace fs = std::filesystem;

namespace {

// Drives CIndexConfiguration without its dialog: each test loads an index with SetIndex, sets the
// choice members the pages would set, and calls Apply, which does the work of Finish. Results are
// read back from the register, from the document's modified flag and from the message boxes that
// were asked for. Those boxes never open, because Answer stands in for them and shares two globals
// with the tests, one for the texts shown and one for the replies. SetIndex has to come first,
// since the sheet works on the register and index it was given there.
std::vector<std::string> g_boxes;
// Replies for the coming boxes, used from the front, one for each box. A test that expects a
// question fills this before Apply.
std::deque<int> g_answers;

// Takes the place of the real message box. The text is recorded before a reply is chosen, so a box
// nobody prepared for still shows up in g_boxes; it gets IDOK, which is neither the IDYES nor the
// IDNO that the standard index question is tested with.
int Answer(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    if (g_answers.empty())
        return IDOK;
    const int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

// Counts the view updates a sheet asks for in place of performing them, so a test can tell that
// Apply refreshed exactly once.
class CWizardDoc : public CRegisterSet {
public:
    void UpdateViewsQuietly() override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

// Gives each test a register of four records and five indexes. The records are added neither in
// name order nor in integer order, so a list that was not sorted at all would not pass for a
// sorted one.
class IndexWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "wizard";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_previous = SetPromptMessageBoxProc(Answer);
        // Both globals outlive the fixture, so boxes or unused replies of an earlier test would
        // otherwise be counted in the next one.
        g_boxes.clear();
        g_answers.clear();
        m_reg.Attach(&m_doc, &Table(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 100000;
        const char* names[] = {"delta", "alpha", "charlie", "bravo"};
        // Counts down as the records are added: delta 4, alpha 3, charlie 2, bravo 1. By integer
        // the order is therefore bravo, charlie, alpha, delta, which differs from the order by
        // name.
        LONG value = 4;
        for (const char* name : names) {
            CRecord* r = m_reg.AddNewRecord();
            r->SetTextField(kTextName, name);
            r->SetInt(kIntA, value--);
        }
        // The default index of all records (no internal name), a standard one, the
        // search results, and two of the user's own.
        Add("", "All", TRUE);
        Add("byname", "By Name", TRUE);
        Add("subset", "Search Results", FALSE);
        Add("#0", "Mine", FALSE);
        Add("#2", "Other", FALSE);
        // Cleared last, after the records and indexes are in, so that a set flag in a test can
        // only come from what the test did.
        m_doc.SetModifiedFlag(FALSE);
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_previous);
        m_reg.Reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    void Add(const char* name, const char* description, BOOL standard)
    {
        m_reg.AddIndex(std::make_unique<CRecordIndex>(name, description, &m_reg,
                                                      testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                                                      testcriteria::Every(), FALSE, standard, 35),
                       CRecordRegister::kIndexNoModify);
    }
    // Joins the names in position order, as in "alpha,bravo"; a record without a name shows as
    // "-".
    std::string Names(const CRecordIndex& index)
    {
        std::string s;
        for (LONG p = 0; p < index.GetCount(); ++p)
            s += (p ? "," : "") + std::string(m_reg.GetRecord(LONG(index.GetAt(p)))->GetTextOr(kTextName, "-"));
        return s;
    }

    // Declared before the register, which is attached to it, and so destroyed after it.
    CWizardDoc m_doc;
    ScopedTestServices m_services;
    CRecordRegister m_reg;
    PromptMessageBoxProc m_previous = nullptr;
};

TEST_F(IndexWizardTest, EveryBranchLeadsThroughItsPages)
{
    CIndexConfiguration sheet;
    ASSERT_TRUE(sheet.SetIndex(&m_reg, "#0"));
    struct Case {
        int wizard, config;
        std::vector<UINT> pages;
    };
    const Case cases[] = {
        {0, 0, {542, 543}}, {0, 1, {542, 546, 544}}, {0, 2, {542, 548}}, {1, 0, {545}}, {2, 0, {547, 546, 544, 543}},
    };
    // Gathers the pages of all five branches. The twelve entries hold repeats, such as 542 three
    // times, and come down to seven distinct pages once sorted and made unique.
    std::vector<UINT> reached;
    for (const Case& c : cases) {
        sheet.m_nWizardChoice = c.wizard;
        sheet.m_nConfigChoice = c.config;
        EXPECT_EQ(sheet.GetPath(), c.pages) << c.wizard << "/" << c.config;
        reached.insert(reached.end(), c.pages.begin(), c.pages.end());
    }
    std::sort(reached.begin(), reached.end());
    reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
    EXPECT_EQ(reached, (std::vector<UINT>{542, 543, 544, 545, 546, 547, 548})) << "every page but the first";
    EXPECT_FALSE(sheet.SetIndex(&m_reg, "nosuch"));
}

// "subset" is added as non-standard, just as "#0" is, yet only "#0" may be deleted, so the
// standard flag alone does not decide it.
TEST_F(IndexWizardTest, DeleteAndRenameAreOfferedOnlyWhereTheyMayBe)
{
    CIndexConfiguration sheet;
    sheet.SetIndex(&m_reg, "subset");
    EXPECT_FALSE(sheet.CanDelete());
    EXPECT_FALSE(sheet.CanRename());
    sheet.SetIndex(&m_reg, "");
    EXPECT_FALSE(sheet.CanDelete()) << "the index of all records has no internal name";
    EXPECT_TRUE(sheet.CanRename());
    sheet.SetIndex(&m_reg, "#0");
    EXPECT_TRUE(sheet.CanDelete());
    EXPECT_EQ(std::string(sheet.GetShownName().GetString()), "Mine");
}

TEST_F(IndexWizardTest, NewIndexNamesAreCheckedAndNumbered)
{
    CIndexConfiguration sheet;
    sheet.SetIndex(&m_reg, "byname");
    CString error;
    // Blanks at the ends do not count, so three spaces are a name of no characters. The same
    // trimming, together with ignoring case, makes " mINE " clash with "Mine" below.
    EXPECT_FALSE(sheet.AcceptNewName("   ", error));
    EXPECT_EQ(std::string(error.GetString()), "Please enter between 1 and 50 characters.");
    EXPECT_FALSE(sheet.AcceptNewName(std::string(51, 'x').c_str(), error));
    EXPECT_FALSE(sheet.AcceptNewName(" mINE ", error));
    EXPECT_EQ(std::string(error.GetString()),
              "There is already an index with this name.\n\nPlease choose a different name.");
    EXPECT_FALSE(sheet.m_bNameEntered);

    // Create a new index: name, relaxed empty criteria, a descending sort, Finish.
    sheet.m_nWizardChoice = CIndexConfiguration::CreateIndex;
    // Empties the sort order and leaves inclusive criteria, so keys for the new index have to be
    // added after this call.
    sheet.StartNewIndex();
    EXPECT_EQ(sheet.m_sortOrder.GetKeyCount(), 0);
    EXPECT_TRUE(sheet.m_criteria.IsInclusive());
    EXPECT_TRUE(sheet.AcceptNewName("  Newest  ", error));
    EXPECT_EQ(std::string(sheet.GetShownName().GetString()), "Newest");
    sheet.m_sortOrder.AddKey(testcriteria::TextKey(kTextName, FALSE));
    EXPECT_TRUE(sheet.Apply());
    // The fixture holds "#0" and "#2", so the gap at 1 is filled first. The second sheet then
    // finds 0, 1 and 2 taken and gets "#3".
    CRecordIndex* made = m_reg.GetIndex("#1");
    ASSERT_NE(made, nullptr) << "the smallest free number";
    EXPECT_EQ(std::string(made->m_strDescription.GetString()), "Newest");
    EXPECT_EQ(made->m_nImageIndex, 36);
    EXPECT_TRUE(made->m_bDeletable);
    EXPECT_FALSE(made->m_bStandard);
    EXPECT_EQ(Names(*made), "delta,charlie,bravo,alpha") << "every record, sorted by the chosen key";
    EXPECT_EQ(std::string(m_reg.GetActiveIndexName().GetString()), "#1");
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.m_nUpdates, 1);

    CIndexConfiguration second;
    second.SetIndex(&m_reg, "#1");
    second.m_nWizardChoice = CIndexConfiguration::CreateIndex;
    second.StartNewIndex();
    ASSERT_TRUE(second.AcceptNewName("Another", error));
    second.m_sortOrder.AddKey(testcriteria::IntKey(kIntA));
    second.Apply();
    EXPECT_NE(m_reg.GetIndex("#3"), nullptr);
}

TEST_F(IndexWizardTest, ChangingAStandardIndexAsksFirst)
{
    CIndexConfiguration sheet;
    sheet.SetIndex(&m_reg, "byname");
    sheet.m_nWizardChoice = CIndexConfiguration::AdjustIndex;
    sheet.m_bConfigChosen = TRUE;
    sheet.m_nConfigChoice = CIndexConfiguration::ChangeOrderAndCriteria;
    // Without this the integer key would be added behind any keys already there and would only
    // settle ties between equal names.
    sheet.m_sortOrder.RemoveAll();
    sheet.m_sortOrder.AddKey(testcriteria::IntKey(kIntA));
    g_answers = {IDNO};
    EXPECT_FALSE(sheet.Apply());
    ASSERT_EQ(g_boxes.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks how the text begins and
    // leaves the rest of the wording free.
    EXPECT_EQ(g_boxes[0].rfind("Index 'By Name' is a standard index", 0), 0u);
    EXPECT_EQ(Names(*m_reg.GetIndex("byname")), "alpha,bravo,charlie,delta") << "unchanged";
    EXPECT_FALSE(m_doc.IsModified());

    // The same sheet is applied again: the refusal changed neither the index nor the choices held
    // in the sheet.
    g_answers = {IDYES};
    EXPECT_TRUE(sheet.Apply());
    EXPECT_EQ(Names(*m_reg.GetIndex("byname")), "bravo,charlie,alpha,delta") << "now by the integer";
    EXPECT_TRUE(m_doc.IsModified());

    // A user's index changes without a question.
    g_boxes.clear();
    CIndexConfiguration mine;
    mine.SetIndex(&m_reg, "#0");
    // Needed for Apply to act on the configuration choice; the idle sheet in RenameAndDelete
    // leaves it unset and its Apply returns FALSE.
    mine.m_bConfigChosen = TRUE;
    mine.m_nConfigChoice = CIndexConfiguration::ChangeOrderAndCriteria;
    mine.m_criteria.AddCondition(testcriteria::ModeCondition(kTextName, kModeNoValue, true));
    EXPECT_TRUE(mine.Apply());
    EXPECT_TRUE(g_boxes.empty());
    // All four records have a name, so a condition asking for no name leaves the list empty.
    EXPECT_EQ(m_reg.GetIndex("#0")->GetCount(), 0);
}

TEST_F(IndexWizardTest, RenameAndDelete)
{
    CIndexConfiguration sheet;
    sheet.SetIndex(&m_reg, "#0");
    sheet.m_bConfigChosen = TRUE;
    sheet.m_nConfigChoice = CIndexConfiguration::RenameIndex;
    CString error;
    ASSERT_TRUE(sheet.AcceptRename("Mine", error));
    EXPECT_TRUE(sheet.Apply()) << "its own name again";
    EXPECT_TRUE(g_boxes.empty());

    // "other" differs from the existing "Other" only in case. The clash is found by Apply, which
    // shows a box and leaves the old description in place.
    ASSERT_TRUE(sheet.AcceptRename("other", error)) << "the page does not look at other indexes";
    EXPECT_FALSE(sheet.Apply());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].rfind("Failed to rename index", 0), 0u);
    EXPECT_EQ(std::string(m_reg.GetIndex("#0")->m_strDescription.GetString()), "Mine");

    ASSERT_TRUE(sheet.AcceptRename("Favourite view", error));
    EXPECT_TRUE(sheet.Apply());
    EXPECT_EQ(std::string(m_reg.GetIndex("#0")->m_strDescription.GetString()), "Favourite view");

    // Without going past the first page nothing happens.
    CIndexConfiguration idle;
    idle.SetIndex(&m_reg, "#0");
    EXPECT_FALSE(idle.Apply());

    // Makes the index about to be deleted the active one, so that the deletion also has to clear
    // the active name.
    m_reg.SaveActiveIndexName("#0");
    CIndexConfiguration gone;
    gone.SetIndex(&m_reg, "#0");
    gone.m_nWizardChoice = CIndexConfiguration::DeleteIndex;
    EXPECT_TRUE(gone.Apply());
    EXPECT_EQ(m_reg.GetIndex("#0"), nullptr);
    EXPECT_TRUE(m_reg.GetActiveIndexName().IsEmpty());
    EXPECT_TRUE(m_reg.m_bIndexesModified);
    // Drops the box left by the failed rename, so the count of one below belongs to the second
    // deletion.
    g_boxes.clear();
    EXPECT_FALSE(gone.Apply()) << "deleting again fails";
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].rfind("Failed to delete index", 0), 0u);
}

// The index chosen for deletion went away before Finish: the deletion fails and the list
// goes on showing the index it showed, under the same name.
TEST_F(IndexWizardTest, AFailedDeletionKeepsTheActiveIndex)
{
    m_reg.SaveActiveIndexName("#2");
    CIndexConfiguration gone;
    ASSERT_TRUE(gone.SetIndex(&m_reg, "#0"));
    gone.m_nWizardChoice = CIndexConfiguration::DeleteIndex;
    // Removes the index behind the sheet's back, after SetIndex has already accepted it, so the
    // sheet holds a name the register no longer knows.
    ASSERT_TRUE(m_reg.RemoveIndex("#0", FALSE));
    // Reset after the direct removal, so the check at the end sees only what the failed Apply did
    // to the flag.
    m_reg.m_bIndexListChanged = 0;
    EXPECT_FALSE(gone.Apply());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].rfind("Failed to delete index", 0), 0u);
    EXPECT_EQ(std::string(m_reg.GetActiveIndexName().GetString()), "#2");
    ASSERT_NE(m_reg.GetIndex("#2"), nullptr);
    EXPECT_EQ(std::string(m_reg.GetIndex("#2")->m_strDescription.GetString()), "Other");
    EXPECT_FALSE(m_reg.m_bIndexListChanged);
}

} // namespace
