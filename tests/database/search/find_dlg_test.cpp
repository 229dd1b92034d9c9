// The Find command driven headless through its dialog: the register's last condition shown
// and kept, "Start at top", the record found compared with a scan of the index; and the
// command that keeps the last search as a favourite, with its name prompt.
#include "core/files/text_files.h"
#include "core/process/services.h"
#include "database/search/favourite_commands.h"
#include "database/search/find_dlg.h"
#include "lists/items/named_item_steps.h"
#include "database/search/record_search.h"
#include "platform/collections/coll_maps.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "store/fields/field_table.h"
#include "store/fields/field_values.h"
#include "store/indexes/record_index.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/roles/compare_operators.h"
#include "store/roles/field_match_dialogs.h"
#include "tests/database/criteria_helpers.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace vl::testing;
namespace fs = std::filesystem;

namespace {

// Opens the real Find and favourite-name dialogs and answers them from code. The commands run
// their dialog inside the call, so a test first queues its answers in a VlDialogScript; the queued
// lambdas run while the command waits and copy what they see into the test's locals, which are
// checked once the command has returned. The fixture attaches a fresh register to a document for
// each test, while the field table is built once and shared by the whole run. What one command
// leaves for the next, the kept condition and the favourites, is reached through
// CRegisterSearches::Of(m_reg). Message boxes are diverted into g_boxes, which SetUp empties.
enum : int { kName = 20, kNumber = 70, kHidden = 71, kAge = 72 };
constexpr int IDC_NUMBER_OPERAND = 39799;
constexpr int IDC_TEXT_PATTERN = 40162;

// Declared ahead of the class because the two need each other: the record's constructor asks for
// the table, and the table names the record's runtime class.
const CFieldTable& FindsTable();

class CFindsRecord : public CRecord {
    DECLARE_DYNCREATE(CFindsRecord)
public:
    CFindsRecord() { m_pFieldTable = &FindsTable(); }
};
IMPLEMENT_DYNCREATE(CFindsRecord, CRecord)

const CFieldTable& FindsTable()
{
    // Built on the first call and never freed, so the pointer each record holds stays valid to the
    // end of the process. The lambda must not create a CFindsRecord itself: the constructor calls
    // FindsTable and would enter this initialisation a second time before it had finished.
    static CFieldTable* table = [] {
        auto* t = new CFieldTable;
        t->m_pRecordClass = RUNTIME_CLASS(CFindsRecord);
        t->m_strTypeKey = "Finds";
        t->m_byRecordType = 0xE7;
        t->m_byCurrentLayout = 1;
        t->AddTextField(kName, kFieldFlagSortable | kFieldFlagSearchable, "Name\nName\nName\nName\n20");
        t->AddIntField(kNumber, kFieldFlagSortable | kFieldFlagSearchable, "Number\nNumber\nNo\nNumber\n8");
        // Searchable like the others but hidden as well, which is what keeps it out of the Find
        // dialog's list. The tests that count the offered fields, or keep a condition on this one,
        // depend on that pair of flags.
        t->AddIntField(kHidden, kFieldFlagSearchable | kFieldFlagHidden, "Hidden\nHidden\nHd\nHidden\n8");
        // Added last although its name sorts first, so a list in table order and a list in
        // alphabetical order can be told apart.
        t->AddIntField(kAge, kFieldFlagSearchable, "Age\nAge\nAge\nAge\n8");
        t->CompleteFieldTable();
        return t;
    }();
    return *table;
}

// Global because CaptureBox is a plain function and has no fixture to write to.
std::vector<std::string> g_boxes;

// Takes the place of the real message box: it notes the text and answers OK at once, so a refusal
// inside a command can't hold up the run waiting for a user. A null text is noted as an empty
// string.
int CaptureBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return IDOK;
}

// A control that is missing, or is not a CButton, reads as unchecked, because the cast then gives
// null.
BOOL IsChecked(CWnd* dialog, int id)
{
    auto* button = dynamic_cast<CButton*>(dialog->GetDlgItem(id));
    return button && button->GetCheck() == BST_CHECKED;
}

// A click toggles the box, so it is sent only when the state differs. Pass TRUE or FALSE only:
// IsChecked gives 1 or 0, and another non-zero value would compare unequal to a ticked box and
// clear it.
void SetChecked(CWnd* dialog, int id, BOOL checked)
{
    if (IsChecked(dialog, id) != checked)
        Click(dialog, id);
}

// Chooses the field in the Find dialog's combo box as the user does.
void ChooseField(CDialog* d, int fieldId)
{
    CWnd* combo = d->GetDlgItem(IDC_SEARCH_FIELD);
    const int count = int(combo->SendMessage(CB_GETCOUNT));
    // The items carry their field id as item data, and the list is not in table order, so the
    // position has to be looked up by id.
    for (int i = 0; i < count; ++i)
        if (int(combo->SendMessage(CB_GETITEMDATA, WPARAM(i))) == fieldId) {
            combo->SendMessage(CB_SETCURSEL, WPARAM(i));
            // CB_SETCURSEL changes the selection without notifying the parent. The CBN_SELCHANGE a
            // user's choice would cause is therefore sent by hand; without it the dialog would not
            // learn that another field was chosen.
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH_FIELD, CBN_SELCHANGE), LPARAM(combo->m_hWnd));
            return;
        }
    // Not a fatal failure: the rest of the dialog step still runs, so it goes on to press its
    // button and the dialog can close.
    ADD_FAILURE() << "field " << fieldId << " not offered";
}

// Gives 0 when nothing is selected, which can't be mistaken for a field because no id in the table
// is 0.
int ChosenField(CDialog* d)
{
    CWnd* combo = d->GetDlgItem(IDC_SEARCH_FIELD);
    const int selected = int(combo->SendMessage(CB_GETCURSEL));
    return selected < 0 ? 0 : int(combo->SendMessage(CB_GETITEMDATA, WPARAM(selected)));
}

class FindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // VELLORY_TEST_TMP must be set in the environment, since its value goes straight into a
        // path. The test's temporary folder is made below it and put into TEMP before the call
        // that asks for the folder.
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "find_dlg";
        fs::create_directories(base);
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        g_boxes.clear();
        // Both hooks hand back the one they replace, and TearDown puts those back. A test may
        // therefore install another hook of its own without undoing it. The default here is
        // British spelling, which the expected "favourite" texts rely on.
        m_previousProc = SetPromptMessageBoxProc(CaptureBox);
        m_previousAmerican = vl::services::SetAmericanEnglishHook([] { return BOOL(FALSE); });
        m_reg.Attach(&m_doc, &FindsTable(), m_doc.AddRegister(&m_reg));
        m_reg.m_nHighWater = 1000;
    }
    void TearDown() override
    {
        vl::services::SetAmericanEnglishHook(m_previousAmerican);
        SetPromptMessageBoxProc(m_previousProc);
        m_reg.Reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }

    // Records numbered 0 to count - 1 whose numbers run 0, 1, 2, 3, 4, 0, 1... and whose
    // names are "Ash" and "Birch" by turns, in an index by name, then by number.
    CRecordIndex& Populate(int count)
    {
        // Two names and five numbers share no common factor, so each pairing comes up once in ten
        // records. With count 10, the even records 0, 2, 4, 6, 8 are "Ash" with numbers 0, 2, 4,
        // 1, 3, and the odd ones are "Birch" with 1, 3, 0, 2, 4. With 20 each pairing occurs
        // twice, and the two stand next to each other in the index.
        for (int i = 0; i < count; ++i) {
            CRecord* r = m_reg.AddNewRecord();
            r->SetInt(kNumber, i % 5);
            r->SetTextField(kName, i % 2 ? "Birch" : "Ash");
        }
        m_reg.AddIndex(std::make_unique<CRecordIndex>(
                           "", "All", &m_reg,
                           testcriteria::OrderOf({testcriteria::TextKey(kName), testcriteria::IntKey(kNumber)}),
                           testcriteria::Every(), FALSE, TRUE, 35),
                       0);
        // The index was handed over to the register, so it is fetched back by its name. Callers
        // get a reference to an object the register owns.
        return *m_reg.FindIndex("");
    }

    // The first position at or after from whose record's number is value, -1 when none.
    static LONG Scan(CRecordIndex& index, LONG from, int value)
    {
        // Works from the record number alone, without the search code under test: Populate gives
        // record i the number i % 5, so record 13 counts as a 3. It holds only for records made by
        // Populate in a register that was empty before.
        for (LONG p = from; p < index.GetCount(); ++p)
            if (LONG(index.GetAt(p)) % 5 == value)
                return p;
        return -1;
    }

    // Declared before the register that is attached to it, so it is destroyed after it.
    CRegisterSet m_doc;
    CRecordRegister m_reg;
    PromptMessageBoxProc m_previousProc = nullptr;
    vl::services::AmericanEnglishHook m_previousAmerican = nullptr;
};

// ---- Find -----------------------------------------------------------------------------------

TEST_F(FindTest, FindFromTheTopGoesToTheFirstRecordAndKeepsTheCondition)
{
    CRecordIndex& index = Populate(20);
    int firstField = 0;
    BOOL startAtTop = FALSE;
    std::vector<int> offered;
    VlDialogScript script;
    // The step only collects what it sees; the comparisons wait until the command has returned. It
    // captures locals by reference, so these must outlive the RunFindCommand call below.
    script.OnDialog([&](CDialog* d) {
        CString caption;
        d->GetWindowText(caption);
        EXPECT_EQ(caption, "Find");
        firstField = ChosenField(d);
        CWnd* combo = d->GetDlgItem(IDC_SEARCH_FIELD);
        for (int i = 0; i < int(combo->SendMessage(CB_GETCOUNT)); ++i)
            offered.push_back(int(combo->SendMessage(CB_GETITEMDATA, WPARAM(i))));
        startAtTop = IsChecked(d, IDC_SEARCH_START_AT_TOP);
        ChooseField(d, kNumber);
        TypeInto(d, IDC_NUMBER_OPERAND, "3");
        Click(d, IDOK);
    });
    // The current record is far down the list; "Start at top" searches from the first.
    const LONG current = LONG(index.GetAt(index.GetCount() - 1));
    // The current record is at position 19, the last one, so a search that went on from there
    // could not find anything. Only a start at the top can give a result.
    const FindResult result = RunFindCommand(m_reg, index, current, nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.Errors().empty());
    // With no condition kept yet the dialog starts on Name, although Age heads the list.
    EXPECT_EQ(firstField, kName);
    // In alphabetical order; the hidden field is not offered.
    EXPECT_EQ(offered, (std::vector<int>{kAge, kName, kNumber}));
    EXPECT_TRUE(startAtTop);

    ASSERT_EQ(result.outcome, FindResult::Found);
    EXPECT_EQ(result.position, Scan(index, 0, 3));
    EXPECT_EQ(result.record, LONG(index.GetAt(result.position)));
    EXPECT_EQ(result.record % 5, 3);

    // The cast also checks the kind of the condition: a match of another kind gives null and stops
    // the test before the members are read.
    const auto* kept = dynamic_cast<const CIntMatch*>(CRegisterSearches::Of(m_reg).m_pLastSearchMatch.get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_nFieldId, kNumber);
    EXPECT_EQ(kept->m_nMode, kModeSpecific);
    EXPECT_EQ(kept->m_nOperator, int(OperatorEqual));
    EXPECT_EQ(kept->m_nOperand, 3);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(FindTest, FindNextStartsFromTheKeptConditionAndTheRecordAfterTheCurrentOne)
{
    CRecordIndex& index = Populate(20);
    std::unique_ptr<CFieldMatch> three(testcriteria::IntCondition(kNumber, OperatorEqual, 3));
    // Puts the condition in place directly, as an earlier Find would have left it. The register
    // keeps its own state, and the test goes on owning the object it passed.
    CRegisterSearches::Of(m_reg).KeepFindCondition(m_reg, *three);
    // Keeping a condition counts as a change to the document. Both flags are cleared afterwards,
    // so that the checks at the end see only what the Find command itself does.
    m_doc.SetModifiedFlag(FALSE);
    m_reg.m_bModified = 0;

    const LONG first = Scan(index, 0, 3);
    // Guards the GetAt(first) below, which needs a real position.
    ASSERT_GE(first, 0);
    int shownField = 0;
    CString shownOperand;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shownField = ChosenField(d);
        shownOperand = GetText(d, IDC_NUMBER_OPERAND);
        // The box comes up ticked in a new dialog, so going on from the current record means
        // clearing it each time.
        SetChecked(d, IDC_SEARCH_START_AT_TOP, FALSE);
        Click(d, IDOK);
    });
    const FindResult result = RunFindCommand(m_reg, index, LONG(index.GetAt(first)), nullptr);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(shownField, kNumber);
    EXPECT_EQ(shownOperand, "3");
    ASSERT_EQ(result.outcome, FindResult::Found);
    // The current record meets the condition too, so a search that included it would stop at first
    // again. The scan starts one further on, and with 20 records the second match lies directly
    // behind the first.
    EXPECT_EQ(result.position, Scan(index, first + 1, 3));
    // The same condition again: nothing to keep, the document stays unmodified.
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_reg.m_bModified, 0);
}

TEST_F(FindTest, FindWithoutStartAtTopOnTheLastMatchFindsNothing)
{
    CRecordIndex& index = Populate(20);
    LONG last = -1;
    // Runs to the end and overwrites last on each hit, which leaves the position of the final
    // match.
    for (LONG p = 0; p < index.GetCount(); ++p)
        if (LONG(index.GetAt(p)) % 5 == 3)
            last = p;
    ASSERT_GE(last, 0);
    std::unique_ptr<CFieldMatch> three(testcriteria::IntCondition(kNumber, OperatorEqual, 3));
    CRegisterSearches::Of(m_reg).KeepFindCondition(m_reg, *three);

    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        SetChecked(d, IDC_SEARCH_START_AT_TOP, FALSE);
        Click(d, IDOK);
    });
    EXPECT_EQ(RunFindCommand(m_reg, index, LONG(index.GetAt(last)), nullptr).outcome, FindResult::NotFound);

    // From the very last record of the index, even "any value" finds nothing.
    script.OnDialog([&](CDialog* d) {
        // Switches the shown condition from "equals 3" to any value, so each record left to search
        // would match. Only the lack of a further record can now give NotFound.
        Click(d, IDC_MATCH_ANY);
        SetChecked(d, IDC_SEARCH_START_AT_TOP, FALSE);
        Click(d, IDOK);
    });
    const LONG end = LONG(index.GetAt(index.GetCount() - 1));
    EXPECT_EQ(RunFindCommand(m_reg, index, end, nullptr).outcome, FindResult::NotFound);
    // With "Start at top" it finds the first record.
    script.OnDialog([&](CDialog* d) { Click(d, IDOK); });
    // The step before this pressed nothing but OK, so the condition shown is the one kept by the
    // search before, even though that search found nothing. Position 0 proves it: the first record
    // is the one numbered 3 in neither sort direction, so "equals 3" would have stopped further
    // down.
    const FindResult top = RunFindCommand(m_reg, index, end, nullptr);
    EXPECT_EQ(top.outcome, FindResult::Found);
    EXPECT_EQ(top.position, 0);
    EXPECT_TRUE(script.Errors().empty());
}

TEST_F(FindTest, ACancelledFindKeepsTheLastCondition)
{
    CRecordIndex& index = Populate(10);
    std::unique_ptr<CFieldMatch> three(testcriteria::IntCondition(kNumber, OperatorEqual, 3));
    CRegisterSearches::Of(m_reg).KeepFindCondition(m_reg, *three);
    m_doc.SetModifiedFlag(FALSE);

    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // The field and the pattern are both changed before Cancel, so the test would notice if
        // the dialog wrote its edits to the register while still open.
        ChooseField(d, kName);
        TypeInto(d, IDC_TEXT_PATTERN, "Birch");
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(RunFindCommand(m_reg, index, -1, nullptr).outcome, FindResult::Cancelled);
    // Compares by content with the condition the test still owns.
    EXPECT_TRUE(CRegisterSearches::Of(m_reg).m_pLastSearchMatch->IsEqual(three.get()));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(FindTest, AConditionOnAnotherFieldReplacesTheKeptOne)
{
    CRecordIndex& index = Populate(10);
    std::unique_ptr<CFieldMatch> three(testcriteria::IntCondition(kNumber, OperatorEqual, 3));
    CRegisterSearches::Of(m_reg).KeepFindCondition(m_reg, *three);
    m_doc.SetModifiedFlag(FALSE);

    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        ChooseField(d, kName);
        TypeInto(d, IDC_TEXT_PATTERN, "bir");
        Click(d, IDOK);
    });
    const FindResult result = RunFindCommand(m_reg, index, -1, nullptr);
    EXPECT_TRUE(script.Errors().empty());
    // The kept condition changes class along with the field, from an integer match to a text
    // match, so it is replaced as a whole and not edited in place.
    const auto* kept = dynamic_cast<const CTextMatch*>(CRegisterSearches::Of(m_reg).m_pLastSearchMatch.get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_strPattern, "bir");
    EXPECT_TRUE(m_doc.IsModified());
    // A left match ignoring case: the first "Birch" of the index, after every "Ash".
    ASSERT_EQ(result.outcome, FindResult::Found);
    // Ten records give five "Ash" at positions 0 to 4 and five "Birch" from 5 on. The current
    // record is passed as -1 and the "Start at top" box is left ticked.
    EXPECT_EQ(result.position, 5);
    EXPECT_EQ(m_reg.GetRecord(result.record)->GetFieldText(kName), "Birch");
}

// A condition kept for a field the type no longer offers for Find is not shown.
TEST_F(FindTest, AKeptConditionOnAFieldNotOfferedIsNotShown)
{
    CRecordIndex& index = Populate(5);
    std::unique_ptr<CFieldMatch> hidden(testcriteria::IntCondition(kHidden, OperatorEqual, 1));
    // Kept directly, since the dialog does not list the hidden field and could not produce such a
    // condition.
    CRegisterSearches::Of(m_reg).KeepFindCondition(m_reg, *hidden);
    int shownField = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        shownField = ChosenField(d);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(RunFindCommand(m_reg, index, -1, nullptr).outcome, FindResult::Cancelled);
    // Falls back to the same field as when no condition is kept at all.
    EXPECT_EQ(shownField, kName);
}

// ---- The name prompt and Add Last Search To Favourites --------------------------------------

TEST_F(FindTest, TheNamePromptRefusesANameInTheListButNotTheSameInOtherLetters)
{
    CMapStringToString names;
    names.SetAt("Old Vivezuds", "x");
    std::vector<std::string> captions, prompts, shown;
    auto answer = [&](const char* typed) {
        // The typed text is captured by value because it is a parameter of the outer lambda, which
        // has returned long before the dialog opens. The vectors are locals of the test and can be
        // captured by reference.
        return [&, typed](CDialog* d) {
            CString caption;
            d->GetWindowText(caption);
            captions.push_back(caption.GetString());
            prompts.push_back(GetText(d, IDC_INPUT_PROMPT).GetString());
            shown.push_back(GetText(d, IDC_INPUT_EDIT).GetString());
            TypeInto(d, IDC_INPUT_EDIT, typed);
            Click(d, IDOK);
        };
    };
    VlDialogScript script;
    script.OnDialog(answer("Old Vivezuds"));
    script.OnDialog(answer("old vivezuds"));
    CString name = "New Kennel Run";
    // The name goes in as the proposal and comes back as the accepted answer. "Old Vivezuds" is a
    // key of the map, so a box appears and the prompt opens again; "old vivezuds" differs in case,
    // is not found and is accepted. Two steps are therefore queued for one call.
    EXPECT_TRUE(PromptNewItemName(name, nullptr, "Kennel Run", names));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(name, "old vivezuds");
    EXPECT_EQ(captions, (std::vector<std::string>{"New Kennel Run", "New Kennel Run"}));
    // The kind is passed as "Kennel Run" and appears in lower case inside the sentence, both here
    // and in the message box.
    EXPECT_EQ(prompts[0], "Enter a name for the new kennel run:");
    // Asked again with what was typed.
    EXPECT_EQ(shown, (std::vector<std::string>{"New Kennel Run", "Old Vivezuds"}));
    // Exactly one box: the second answer caused none.
    EXPECT_EQ(g_boxes,
              (std::vector<std::string>{"There is already a kennel run with the name 'Old Vivezuds'.\n\n"
                                        "Please choose a different name."}));
}

TEST_F(FindTest, TheNamePromptCancelledLeavesTheNameAlone)
{
    CMapStringToString names;
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        // Something is typed before Cancel, so an unchanged name shows that the edit's text was
        // dropped and not merely that nothing was entered.
        TypeInto(d, IDC_INPUT_EDIT, "Pups");
        Click(d, IDCANCEL);
    });
    CString name = "New Thing";
    EXPECT_FALSE(PromptNewItemName(name, nullptr, "Thing", names));
    EXPECT_EQ(name, "New Thing");
}

TEST_F(FindTest, TheLastSearchBecomesAFavouriteUnderTheNameGiven)
{
    CSelectionCriteria criteria;
    criteria.AddCondition(testcriteria::IntCondition(kNumber, OperatorGreater, 2));
    CSortOrder order = testcriteria::OrderOf({testcriteria::IntKey(kNumber, FALSE)});
    CColumnDefList columns;
    MakeColumnDefList(columns, {kName, kNumber});
    // A reference to the register's own searches, so the favourite that the command adds further
    // down is visible through it.
    CRegisterSearches& searches = CRegisterSearches::Of(m_reg);
    // Takes the name "Big" in advance, which makes the first answer below a duplicate.
    searches.AddFavourite(m_reg, FALSE, "Big", criteria, &order, &columns);
    m_doc.SetModifiedFlag(FALSE);

    std::string proposal;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        proposal = GetText(d, IDC_INPUT_EDIT).GetString();
        TypeInto(d, IDC_INPUT_EDIT, "Big");
        Click(d, IDOK);
    });
    // Answers the prompt that opens again after "Big" has been refused.
    script.OnDialog([&](CDialog* d) {
        TypeInto(d, IDC_INPUT_EDIT, "Bigger");
        Click(d, IDOK);
    });
    EXPECT_TRUE(AddLastSearchToFavourites(m_reg, FALSE, criteria, &order, &columns, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(proposal, "New Favourite Search");
    EXPECT_EQ(g_boxes,
              (std::vector<std::string>{"There is already a favourite search with the name 'Big'.\n\n"
                                        "Please choose a different name."}));
    // Must hold before element 1 is read. Element 0 is the "Big" added by the test.
    ASSERT_EQ(searches.m_savedSearches.size(), 2u);
    const CFavouriteSearch& added = searches.m_savedSearches[1];
    EXPECT_EQ(added.m_strName, "Bigger");
    EXPECT_TRUE(added.m_criteria.IsEqual(criteria));
    EXPECT_TRUE(added.m_sortOrder.IsEqual(order));
    EXPECT_TRUE(added.m_columns.IsEqual(columns));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(FindTest, ALastTagSearchKeepsItsCriteriaOnlyUnderTheAmericanName)
{
    // Replaces the British hook from SetUp for this test; TearDown restores the one that was there
    // before SetUp.
    vl::services::SetAmericanEnglishHook([] { return BOOL(TRUE); });
    CSelectionCriteria criteria;
    criteria.AddCondition(testcriteria::IntCondition(kNumber, OperatorLess, 2));
    CSortOrder order = testcriteria::OrderOf({testcriteria::IntKey(kNumber)});
    CColumnDefList columns;
    MakeColumnDefList(columns, {kName});
    std::string caption, proposal, prompt;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        prompt = GetText(d, IDC_INPUT_PROMPT).GetString();
        proposal = GetText(d, IDC_INPUT_EDIT).GetString();
        // Presses OK without typing, so the proposal itself becomes the name.
        Click(d, IDOK);
    });
    // TRUE selects the tag searches, a list apart from the ordinary favourites. The order and
    // columns are passed filled, so the empty ones checked below show that they were dropped on
    // purpose and not just absent.
    EXPECT_TRUE(AddLastSearchToFavourites(m_reg, TRUE, criteria, &order, &columns, nullptr));
    EXPECT_EQ(caption, "New Favorite Tag Search");
    EXPECT_EQ(prompt, "Enter a name for the new favorite tag search:");
    EXPECT_EQ(proposal, "New Favorite Tag Search");
    // at() throws on an empty list, which fails the test instead of reading past the end.
    const CFavouriteSearch& added = CRegisterSearches::Of(m_reg).m_savedTagSearches.at(0);
    EXPECT_EQ(added.m_strName, "New Favorite Tag Search");
    EXPECT_TRUE(added.m_criteria.IsEqual(criteria));
    EXPECT_EQ(added.m_sortOrder.GetKeyCount(), 0);
    EXPECT_EQ(added.m_columns.GetSize(), 0);
}

TEST_F(FindTest, NoFavouriteIsAddedToAFullListOrWhenTheNameIsCancelled)
{
    CSelectionCriteria criteria;
    criteria.AddCondition(testcriteria::IntCondition(kNumber, OperatorEqual, 1));
    CRegisterSearches& searches = CRegisterSearches::Of(m_reg);

    {
        // Has its own block so that this script is gone before the second one is made.
        VlDialogScript script;
        script.OnDialog([](CDialog* d) { Click(d, IDCANCEL); });
        EXPECT_FALSE(AddLastSearchToFavourites(m_reg, FALSE, criteria, nullptr, nullptr, nullptr));
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(searches.m_savedSearches.empty());
    }

    // Fills the list to its limit under different names, S0, S1 and so on. The criteria are the
    // same each time, and the order and columns may be null.
    for (int i = 0; i < CRegisterSearches::kMaxFavourites; ++i)
        searches.AddFavourite(m_reg, FALSE, ("S" + std::to_string(i)).c_str(), criteria, nullptr, nullptr);
    m_doc.SetModifiedFlag(FALSE);
    // Full: nothing is asked.
    VlDialogScript none;
    // No answer is queued, so a prompt opened by mistake would show in the script's Errors or
    // Seen.
    EXPECT_FALSE(AddLastSearchToFavourites(m_reg, FALSE, criteria, nullptr, nullptr, nullptr));
    EXPECT_TRUE(none.Errors().empty());
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(searches.m_savedSearches.size(), std::size_t(CRegisterSearches::kMaxFavourites));
    EXPECT_FALSE(m_doc.IsModified());
}

} // namespace
