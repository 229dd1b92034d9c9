// Organise Favourites driven headless: the organiser opened over a register's favourites,
// Rename, Delete, Duplicate, New and Update through the list editor's buttons and the name
// prompt, the limit of thirty, OK replacing the register's list and Cancel leaving it alone,
// and the American English names.
#include "core/desktop/shared_drawing.h"
#include "core/process/services.h"
#include "database/search/favourite_organiser.h"
#include "database/search/record_search.h"
#include "database/indexes/selection_criteria_editor.h"
#include "store/roles/compare_operators.h"
#include "tests/database/criteria_helpers.h"
#include "tests/database/editor_driver.h"
#include "ui/dialogs/input_text_dlg.h"

#include <functional>
#include <string>
#include <vector>

using namespace editordriver;
using editortype::kIntA;
using editortype::kIntB;
using testcriteria::CriteriaOf;
using testcriteria::IntCondition;
using vl::testing::Click;
using vl::testing::GetText;
using vl::testing::TypeInto;

namespace {

// Drives the favourites organiser through its dialogs with no user present. A test fills the
// register's lists, queues handlers on a VlDialogScript in the order in which the dialogs will
// open, and calls OrganiseFavourites, which returns when the organiser has closed. The organiser's
// own handler is queued first; a click in it opens the name prompt or the criteria dialog, whose
// handlers run before that click returns. Changes stay in the dialog until OK, so the tests
// compare what its list shows with the register's list and the document's modified flag
// afterwards.
constexpr int IDC_INT_MATCH_VALUE = 39799;

// Takes a window instead of a control id, so it serves for a dialog's title and also for the label
// that the tests reach as the list's neighbour.
CString Caption(CWnd* window)
{
    CString text;
    window->GetWindowText(text);
    return text;
}

// A tag search favourite whose criteria hold one condition on the weight.
CFavouriteSearch TagFavourite(const char* name, int weightAbove)
{
    CFavouriteSearch favourite;
    favourite.m_strName = name;
    // The number is the bound of the condition: 30 appears in the criteria dialog as "Weight,
    // greater than 30".
    favourite.m_criteria =
        CriteriaOf(CSelectionCriteria::kRestrictive, {IntCondition(kIntA, OperatorGreater, weightAbove)});
    return favourite;
}

// What the name prompt showed, and the answer typed into it.
struct Prompt {
    std::string caption;
    std::string prompt;
    // The text already in the edit box when the prompt opens, which is the name the organiser
    // proposes.
    std::string shown;
};

class OrganiserTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and taken down last, so what this class adds lies
        // within its lifetime.
        EditorTest::SetUp();
        // Start-up reads the system colours that the lists draw with.
        RefreshSystemColors();
        // The spelling is fixed to British, whatever the machine is set to, because the tests
        // compare whole captions and messages.
        m_previousAmerican = vl::services::SetAmericanEnglishHook([] { return BOOL(FALSE); });
    }
    void TearDown() override
    {
        vl::services::SetAmericanEnglishHook(m_previousAmerican);
        EditorTest::TearDown();
    }

    // Gives the register's own list, not a copy, so an assignment to Tags() changes what the
    // organiser will open over.
    std::vector<CFavouriteSearch>& Tags() { return CRegisterSearches::Of(m_reg).m_savedTagSearches; }
    std::vector<CFavouriteSearch>& Searches() { return CRegisterSearches::Of(m_reg).m_savedSearches; }

    // Three tag searches, kept in the register as a saved file would have them.
    void KeepThreeTagSearches()
    {
        // "light" comes between the others only when case is ignored; by character codes it would
        // follow "Middle".
        Tags() = {TagFavourite("Heavy", 30), TagFavourite("light", 2), TagFavourite("Middle", 10)};
        // Cleared after filling, so that a set flag later can only come from the organiser.
        m_doc.SetModifiedFlag(FALSE);
    }

    static CFavouriteSearchEditorDlg* Organiser(CDialog* d) { return dynamic_cast<CFavouriteSearchEditorDlg*>(d); }
    // The cast gives null for other dialogs, so this may be used only in the handler of the
    // organiser itself.
    static CListBox& List(CDialog* d) { return Organiser(d)->m_list; }

    // The user selects the entry with this name and clicks the button.
    static void PickAndClick(CDialog* d, const char* name, int button)
    {
        // The entry is selected first because Rename, Delete, Duplicate and Update act on the
        // selection.
        Pick(d, List(d), name);
        Click(d, button);
    }

    // A name prompt step: records what it shows, types the answer and presses OK.
    static std::function<void(CDialog*)> Answer(const char* typed, std::vector<Prompt>* seen = nullptr)
    {
        // The handler runs later, when its dialog opens. It holds copies of the two pointers, so
        // the typed text and the vector must live until OrganiseFavourites returns.
        return [=](CDialog* d) {
            // Recorded before the answer is typed, since typing replaces the proposed name.
            if (seen)
                seen->push_back({Caption(d).GetString(), GetText(d, IDC_INPUT_PROMPT).GetString(),
                                 GetText(d, IDC_INPUT_EDIT).GetString()});
            TypeInto(d, IDC_INPUT_EDIT, typed);
            Click(d, IDOK);
        };
    }

    vl::services::AmericanEnglishHook m_previousAmerican = nullptr;
};

// ---- Opening ------------------------------------------------------------------------------

TEST_F(OrganiserTest, OpensOverTheRegistersFavouritesSortedWithTheirPictures)
{
    KeepThreeTagSearches();
    // One entry in the other list, which the tag search organiser must leave out: it still counts
    // three.
    Searches() = {TagFavourite("Plain", 1)};
    VlDialogScript script;
    std::string caption, label, count;
    std::vector<std::string> texts;
    std::vector<int> images;
    BOOL noteVisible = TRUE;
    std::vector<BOOL> enabled;
    script.OnDialog([&](CDialog* d) {
        MaybeGrab(d, "favourite_organiser");
        caption = Caption(d).GetString();
        // The label has no id in use here; it is found as the window just before the list in the
        // dialog's order.
        label = Caption(List(d).GetNextWindow(GW_HWNDPREV)).GetString();
        count = GetText(d, IDC_LIST_EDITOR_COUNT).GetString();
        texts = Texts(List(d));
        for (int i = 0; i < List(d).GetCount(); ++i)
            images.push_back(Organiser(d)->m_list.GetItemImage(i));
        noteVisible = d->GetDlgItem(IDC_LIST_EDITOR_NOTE)->IsWindowVisible();
        // The first entry is selected on opening, which is why the buttons that need a selection
        // are available at once.
        EXPECT_EQ(List(d).GetCurSel(), 0);
        for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_RENAME,
                       IDC_LIST_EDITOR_DELETE})
            enabled.push_back(Enabled(d, id));
        Click(d, IDCANCEL);
    });
    // FALSE reports that the organiser was cancelled; after OK the call returns TRUE.
    EXPECT_FALSE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, "Organise Favourite Tag Searches");
    EXPECT_EQ(label, "Existing favourite tag searches:");
    EXPECT_EQ(count, "3 favourite tag searches");
    // Sorted without regard to case.
    EXPECT_EQ(texts, (std::vector<std::string>{"Heavy", "light", "Middle"}));
    // The picture number tells the two kinds apart: 89 for tag searches, 88 for searches.
    EXPECT_EQ(images, (std::vector<int>{89, 89, 89}));
    EXPECT_FALSE(noteVisible);
    EXPECT_EQ(enabled, (std::vector<BOOL>{TRUE, TRUE, TRUE, TRUE, TRUE}));

    // The searches' organiser: its own list, names and picture.
    VlDialogScript searches;
    // The variables of the first run are used again; if this handler did not run, they would keep
    // the tag search texts and fail the checks below.
    searches.OnDialog([&](CDialog* d) {
        caption = Caption(d).GetString();
        count = GetText(d, IDC_LIST_EDITOR_COUNT).GetString();
        texts = Texts(List(d));
        images = {Organiser(d)->m_list.GetItemImage(0)};
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(OrganiseFavourites(m_reg, FALSE, nullptr));
    EXPECT_EQ(caption, "Organise Favourite Searches");
    // One entry takes the singular, while none, as in the next test, takes the plural.
    EXPECT_EQ(count, "1 favourite search");
    EXPECT_EQ(texts, (std::vector<std::string>{"Plain"}));
    EXPECT_EQ(images, (std::vector<int>{88}));
}

TEST_F(OrganiserTest, AnEmptyListOffersOnlyNew)
{
    VlDialogScript script;
    std::string count;
    std::vector<BOOL> enabled;
    script.OnDialog([&](CDialog* d) {
        count = GetText(d, IDC_LIST_EDITOR_COUNT).GetString();
        // Nothing is selected in an empty list, so the four buttons that act on an entry are off.
        EXPECT_EQ(List(d).GetCurSel(), -1);
        for (int id : {IDC_LIST_EDITOR_NEW, IDC_LIST_EDITOR_DUPLICATE, IDC_LIST_EDITOR_UPDATE, IDC_LIST_EDITOR_RENAME,
                       IDC_LIST_EDITOR_DELETE})
            enabled.push_back(Enabled(d, id));
        Click(d, IDOK);
    });
    EXPECT_TRUE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_EQ(count, "0 favourite tag searches");
    EXPECT_EQ(enabled, (std::vector<BOOL>{TRUE, FALSE, FALSE, FALSE, FALSE}));
    EXPECT_TRUE(Tags().empty());
}

// ---- Rename and Delete -----------------------------------------------------------------

TEST_F(OrganiserTest, RenameRefusesAnotherEntrysNameInAnyCaseAndOkKeepsTheNewName)
{
    KeepThreeTagSearches();
    // A copy, because OK replaces the register's list and the entry in it.
    const CSelectionCriteria heavy = Tags()[0].m_criteria;
    VlDialogScript script;
    std::vector<Prompt> prompts;
    std::vector<std::string> texts;
    script.OnDialog([&](CDialog* d) {
        // Catches the message boxes that appear during the click and keeps their texts; a refused
        // name would otherwise wait for a user.
        CBoxDriver boxes;
        // This one click covers the whole exchange: the prompt gets "LIGHT", a box refuses it
        // because "light" exists, and the prompt opens again for the second answer.
        PickAndClick(d, "Heavy", IDC_LIST_EDITOR_RENAME);
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].text,
                  "There is already a favourite tag search with the name 'LIGHT'. \n\n"
                  "Please choose a different name.");
        texts = Texts(List(d));
        // The blanks around the typed "  Big " are gone from the name that was kept.
        EXPECT_EQ(Organiser(d)->GetSelectedName(), "Big");
        Click(d, IDOK);
    });
    script.OnDialog(Answer("LIGHT", &prompts));
    script.OnDialog(Answer("  Big ", &prompts));
    EXPECT_TRUE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].caption, "Rename Favourite Tag Search");
    EXPECT_EQ(prompts[0].prompt, "Enter the new name for the favourite tag search currently named 'Heavy':");
    EXPECT_EQ(prompts[0].shown, "Heavy");
    // The second prompt starts from the refused text and not from the old name, so the user can
    // correct it.
    EXPECT_EQ(prompts[1].shown, "LIGHT");
    EXPECT_EQ(texts, (std::vector<std::string>{"Big", "light", "Middle"}));
    // The list keeps its order; the renamed favourite keeps its criteria.
    ASSERT_EQ(Tags().size(), 3u);
    EXPECT_EQ(Tags()[0].m_strName, "Big");
    EXPECT_TRUE(Tags()[0].m_criteria.IsEqual(heavy));
    EXPECT_EQ(Tags()[1].m_strName, "light");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OrganiserTest, RenamingToTheSameNameInOtherLettersChangesNothing)
{
    KeepThreeTagSearches();
    VlDialogScript script;
    std::vector<std::string> texts;
    script.OnDialog([&](CDialog* d) {
        // An entry's own name is no clash, but a change of case alone does not count as a new name
        // either: the old spelling stays.
        PickAndClick(d, "Middle", IDC_LIST_EDITOR_RENAME);
        texts = Texts(List(d));
        Click(d, IDOK);
    });
    script.OnDialog(Answer("MIDDLE"));
    EXPECT_TRUE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_EQ(texts, (std::vector<std::string>{"Heavy", "light", "Middle"}));
    EXPECT_EQ(Tags()[2].m_strName, "Middle");
}

TEST_F(OrganiserTest, DeleteRemovesTheFavouriteAndSelectsTheNewLastEntry)
{
    KeepThreeTagSearches();
    const CSelectionCriteria light = Tags()[1].m_criteria;
    VlDialogScript script;
    std::string selected, count;
    script.OnDialog([&](CDialog* d) {
        // "Middle" is last in the sorted list, so there is no entry below to select and the
        // selection moves up to "light".
        PickAndClick(d, "Middle", IDC_LIST_EDITOR_DELETE);
        selected = Organiser(d)->GetSelectedName().GetString();
        count = GetText(d, IDC_LIST_EDITOR_COUNT).GetString();
        // The second delete leaves a single entry, whose criteria show that the right ones were
        // removed.
        PickAndClick(d, "Heavy", IDC_LIST_EDITOR_DELETE);
        Click(d, IDOK);
    });
    EXPECT_TRUE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_EQ(selected, "light");
    EXPECT_EQ(count, "2 favourite tag searches");
    ASSERT_EQ(Tags().size(), 1u);
    EXPECT_EQ(Tags()[0].m_strName, "light");
    EXPECT_TRUE(Tags()[0].m_criteria.IsEqual(light));
    EXPECT_TRUE(m_doc.IsModified());
}

// ---- Cancel ---------------------------------------------------------------------------------

TEST_F(OrganiserTest, CancelAfterRenameAndDeleteLeavesTheListAsItWas)
{
    KeepThreeTagSearches();
    // A full copy taken beforehand, to compare entry by entry once the dialog has closed.
    const std::vector<CFavouriteSearch> before = Tags();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        PickAndClick(d, "Heavy", IDC_LIST_EDITOR_RENAME);
        PickAndClick(d, "light", IDC_LIST_EDITOR_DELETE);
        // The changes do show in the dialog: "light" is gone and "Heavy" has become "Weighty", now
        // sorted last. Only the register is spared.
        EXPECT_EQ(Texts(List(d)), (std::vector<std::string>{"Middle", "Weighty"}));
        Click(d, IDCANCEL);
    });
    script.OnDialog(Answer("Weighty"));
    EXPECT_FALSE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(Tags().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(Tags()[i].IsEqual(&before[i])) << i;
    EXPECT_FALSE(m_doc.IsModified());
}

// ---- Duplicate, New and Update (the criteria dialog) ------------------------------------

TEST_F(OrganiserTest, DuplicateCopiesTheCriteriaThroughTheSearchAndTagDialog)
{
    KeepThreeTagSearches();
    VlDialogScript script;
    std::vector<Prompt> prompts;
    std::string criteriaCaption;
    std::vector<std::string> conditions;
    script.OnDialog([&](CDialog* d) {
        // The click opens two dialogs in turn, the name prompt and then the criteria dialog, so
        // their handlers are queued in that order.
        PickAndClick(d, "Heavy", IDC_LIST_EDITOR_DUPLICATE);
        EXPECT_EQ(Organiser(d)->GetSelectedName(), "Heavier");
        EXPECT_EQ(Organiser(d)->m_list.GetItemImage(List(d).GetCurSel()), 89);
        Click(d, IDOK);
    });
    script.OnDialog(Answer("Heavier", &prompts));
    script.OnDialog([&](CDialog* d) {
        criteriaCaption = Caption(d).GetString();
        auto* criteria = dynamic_cast<CSelectionCriteriaDlg*>(d);
        // A failed ASSERT leaves only this handler; the test itself goes on after
        // OrganiseFavourites.
        ASSERT_NE(criteria, nullptr);
        conditions = Texts(criteria->m_editor.m_chooser.m_lstChosen);
        // OK without a change keeps the conditions that were copied in, so the new entry must
        // equal its source.
        Click(d, IDOK);
    });
    EXPECT_TRUE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, "Duplicate Favourite Tag Search");
    EXPECT_EQ(prompts[0].prompt, "Enter a name for the new favourite tag search:");
    EXPECT_EQ(prompts[0].shown, "Duplicate of Heavy");
    EXPECT_EQ(criteriaCaption, "Duplicate Favourite Tag Search");
    EXPECT_EQ(conditions, (std::vector<std::string>{"Weight, greater than 30"}));
    ASSERT_EQ(Tags().size(), 4u);
    // The new favourite goes to the end of the register's list, although the sorted dialog shows
    // "Heavier" before "Heavy".
    EXPECT_EQ(Tags()[3].m_strName, "Heavier");
    EXPECT_TRUE(Tags()[3].m_criteria.IsEqual(Tags()[0].m_criteria));
}

TEST_F(OrganiserTest, NewRefusesAnExistingNameThenTakesTheCriteriaGiven)
{
    KeepThreeTagSearches();
    VlDialogScript script;
    std::vector<Prompt> prompts;
    std::string criteriaCaption;
    std::vector<std::string> refusals;
    script.OnDialog([&](CDialog* d) {
        CBoxDriver driver;
        Click(d, IDC_LIST_EDITOR_NEW);
        // The texts are copied out because the driver ends with this handler and the comparison
        // comes later.
        for (const BoxSeen& box : driver.seen)
            refusals.push_back(box.text);
        EXPECT_EQ(Organiser(d)->GetSelectedName(), "Litters");
        EXPECT_EQ(GetText(d, IDC_LIST_EDITOR_COUNT), "4 favourite tag searches");
        Click(d, IDOK);
    });
    script.OnDialog(Answer("heavy", &prompts));
    script.OnDialog(Answer("Litters", &prompts));
    script.OnDialog([&](CDialog* d) {
        criteriaCaption = Caption(d).GetString();
        auto* criteria = dynamic_cast<CSelectionCriteriaDlg*>(d);
        ASSERT_NE(criteria, nullptr);
        // Unlike Duplicate, New starts with no conditions chosen.
        EXPECT_EQ(criteria->m_editor.m_chooser.m_lstChosen.GetCount(), 0);
        Pick(d, criteria->m_editor.m_chooser.m_lstAvailable, "Litter size");
        // Add opens the Field Match dialog, answered by the last handler in the queue. The OK
        // below is reached once that has closed.
        Click(d, IDC_CRITERIA_ADD);
        Click(d, IDOK);
    });
    // The Field Match dialog of the litter size.
    script.OnDialog([](CDialog* d) {
        vl::testing::SetText(d, IDC_INT_MATCH_VALUE, "4");
        Click(d, IDOK);
    });
    EXPECT_TRUE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    // Here no blank stands between the full stop and the line breaks, while the refusal in Rename
    // has one; both texts are compared exactly.
    EXPECT_EQ(refusals,
              (std::vector<std::string>{"There is already a favourite tag search with the name 'heavy'.\n\n"
                                        "Please choose a different name."}));
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].caption, "New Favourite Tag Search");
    EXPECT_EQ(prompts[0].shown, "New favourite tag search");
    // As in Rename, the refused name is offered again for correction.
    EXPECT_EQ(prompts[1].shown, "heavy");
    EXPECT_EQ(criteriaCaption, "New Favourite Tag Search");
    ASSERT_EQ(Tags().size(), 4u);
    EXPECT_EQ(Tags()[3].m_strName, "Litters");
    ASSERT_EQ(Tags()[3].m_criteria.GetConditionCount(), 1);
    EXPECT_EQ(Tags()[3].m_sortOrder.GetKeyCount(), 0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(OrganiserTest, NewCancelledInTheCriteriaDialogAddsNothing)
{
    KeepThreeTagSearches();
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        Click(d, IDC_LIST_EDITOR_NEW);
        // The name was accepted, but cancelling the criteria dialog gives up the whole entry.
        EXPECT_EQ(List(d).GetCount(), 3);
        Click(d, IDOK);
    });
    script.OnDialog(Answer("Another"));
    script.OnDialog([](CDialog* d) { Click(d, IDCANCEL); });
    // TRUE because the organiser itself was closed with OK; the cancelled step inside it does not
    // count.
    EXPECT_TRUE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(Tags().size(), 3u);
}

TEST_F(OrganiserTest, UpdateReplacesTheCriteriaOfThatFavouriteOnly)
{
    KeepThreeTagSearches();
    const CSelectionCriteria heavy = Tags()[0].m_criteria;
    VlDialogScript script;
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        // Update asks for no name, so the criteria dialog is the next one to open.
        PickAndClick(d, "Middle", IDC_LIST_EDITOR_UPDATE);
        Click(d, IDOK);
    });
    script.OnDialog([&](CDialog* d) {
        caption = Caption(d).GetString();
        auto* criteria = dynamic_cast<CSelectionCriteriaDlg*>(d);
        ASSERT_NE(criteria, nullptr);
        Pick(d, criteria->m_editor.m_chooser.m_lstAvailable, "Litter size");
        Click(d, IDC_CRITERIA_ADD);
        Click(d, IDOK);
    });
    script.OnDialog([](CDialog* d) {
        vl::testing::SetText(d, IDC_INT_MATCH_VALUE, "2");
        Click(d, IDOK);
    });
    EXPECT_TRUE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(caption, " 'Middle' Favourite Tag Search Properties");
    ASSERT_EQ(Tags().size(), 3u);
    EXPECT_EQ(Tags()[2].m_strName, "Middle");
    // The weight condition that was there plus the added litter size makes two.
    EXPECT_EQ(Tags()[2].m_criteria.GetConditionCount(), 2);
    EXPECT_TRUE(Tags()[0].m_criteria.IsEqual(heavy));
}

// ---- The limit of thirty --------------------------------------------------------------------

TEST_F(OrganiserTest, NewAndDuplicateAreUnavailableAtThirtyAndReturnAfterADelete)
{
    // The list is filled directly up to the limit, with names T0, T1 and so on.
    for (int i = 0; i < CRegisterSearches::kMaxFavourites; ++i)
        Tags().push_back(TagFavourite(("T" + std::to_string(i)).c_str(), i));
    VlDialogScript script;
    std::vector<BOOL> full, afterDelete;
    script.OnDialog([&](CDialog* d) {
        // Rename stays available at the limit because it adds no entry.
        full = {Enabled(d, IDC_LIST_EDITOR_NEW), Enabled(d, IDC_LIST_EDITOR_DUPLICATE),
                Enabled(d, IDC_LIST_EDITOR_RENAME)};
        // A click on an unavailable button does nothing (no name prompt opens).
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIST_EDITOR_NEW, BN_CLICKED),
                       LPARAM(d->GetDlgItem(IDC_LIST_EDITOR_NEW)->GetSafeHwnd()));
        // One entry fewer brings the count below the limit, and the buttons must come back at
        // once, without reopening the dialog.
        PickAndClick(d, "T7", IDC_LIST_EDITOR_DELETE);
        afterDelete = {Enabled(d, IDC_LIST_EDITOR_NEW), Enabled(d, IDC_LIST_EDITOR_DUPLICATE)};
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(full, (std::vector<BOOL>{FALSE, FALSE, TRUE}));
    EXPECT_EQ(afterDelete, (std::vector<BOOL>{TRUE, TRUE}));
    // The delete was cancelled with the dialog, so the register still holds the full number.
    EXPECT_EQ(Tags().size(), std::size_t(CRegisterSearches::kMaxFavourites));
}

// ---- American English ---------------------------------------------------------------------

TEST_F(OrganiserTest, AmericanEnglishNamesTheFavorites)
{
    // Replaces the hook set in SetUp. TearDown puts back the one from before the fixture, so
    // nothing needs restoring here.
    vl::services::SetAmericanEnglishHook([] { return BOOL(TRUE); });
    Tags() = {TagFavourite("Heavy", 30)};
    VlDialogScript script;
    std::string caption, count, label;
    std::vector<Prompt> prompts;
    script.OnDialog([&](CDialog* d) {
        caption = Caption(d).GetString();
        count = GetText(d, IDC_LIST_EDITOR_COUNT).GetString();
        label = Caption(List(d).GetNextWindow(GW_HWNDPREV)).GetString();
        // The prompt is cancelled below, so this click only serves to read its texts.
        Click(d, IDC_LIST_EDITOR_NEW);
        Click(d, IDCANCEL);
    });
    script.OnDialog([&](CDialog* d) {
        prompts.push_back(
            {Caption(d).GetString(), GetText(d, IDC_INPUT_PROMPT).GetString(), GetText(d, IDC_INPUT_EDIT).GetString()});
        Click(d, IDCANCEL);
    });
    EXPECT_FALSE(OrganiseFavourites(m_reg, TRUE, nullptr));
    EXPECT_TRUE(script.Errors().empty());
    // Only the word "favourite" changes; "Organise" keeps its spelling.
    EXPECT_EQ(caption, "Organise Favorite Tag Searches");
    EXPECT_EQ(label, "Existing favorite tag searches:");
    EXPECT_EQ(count, "1 favorite tag search");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, "New Favorite Tag Search");
    EXPECT_EQ(prompts[0].prompt, "Enter a name for the new favorite tag search:");
    EXPECT_EQ(prompts[0].shown, "New favorite tag search");
}

// ---- The item kind ------------------------------------------------------------------------

TEST_F(OrganiserTest, AnItemPassesItsFavouriteThroughTheOrganiser)
{
    // The organiser is built but never shown; the items need it only for its m_working, the place
    // where a favourite is handed over.
    CFavouriteSearchEditorDlg organiser(m_reg, TRUE, 30, nullptr);
    CFavouriteSearchList item;
    item.m_pOrganiser = &organiser;
    item.m_favourite = TagFavourite("Heavy", 30);
    CString settings;
    item.SaveToString(settings);
    // The string is a fixed text that carries nothing; the favourite itself travels through
    // m_working.
    EXPECT_EQ(settings, "fred");
    EXPECT_TRUE(organiser.m_working.IsEqual(&item.m_favourite));

    CFavouriteSearchList other;
    other.m_pOrganiser = &organiser;
    // Any string will do, as the content comes from m_working. The save above must come first and
    // use the same organiser.
    EXPECT_TRUE(other.LoadFromString("anything"));
    EXPECT_TRUE(other.IsEqual(&item));
    // Clone returns a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CConfigItemBase> copy(item.Clone());
    EXPECT_TRUE(copy->IsEqual(&item));
    // The picture takes part in the comparison, so equal favourites with different pictures are
    // different items.
    other.m_nPicture = 89;
    EXPECT_FALSE(other.IsEqual(&item));
    // Reset comes last, because the comparisons above need the item's content.
    item.Reset();
    EXPECT_TRUE(item.m_favourite.m_strName.IsEmpty());
    EXPECT_EQ(item.m_favourite.m_criteria.GetConditionCount(), 0);
}

} // namespace
