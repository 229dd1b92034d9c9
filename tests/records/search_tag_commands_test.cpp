// Find, Find Next and the favourite searches of a record list, and its Tag menu: when each
// command is offered, what it does to the tags (checked against a scan of the register),
// moving between tagged records, tag searches with their lengthy-search question, and the
// favourites submenus.
#include "database/search/record_search.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing.h"
#include "records/listview/search_tag_commands.h"
#include "store/records/record_bitset.h"
#include "tests/records/list_view_fixture.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_prompts.h"
#include "ui/windows/my_property_sheet.h"
#include "ui/windows/record_pages_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testtype;
using namespace vl::testing;

namespace {

using listviewtest::g_answer;
using listviewtest::g_boxes;
using listviewtest::kNames;

class SearchTagTest : public listviewtest::ListViewFixture {
protected:
    CRecordRegister& Reg() { return m_doc->m_reg; }
    // The names of the tagged records, in the list's order.
    std::vector<std::string> Tagged()
    {
        std::vector<std::string> names;
        CRecordIndex* index = Reg().GetIndex("");
        for (LONG p = 0; p < index->GetCount(); ++p) {
            const LONG n = LONG(index->GetAt(p));
            if (Reg().m_tagged.IsSet(n))
                names.push_back(Reg().GetRecord(n)->GetFieldText(kTextName).GetString());
        }
        return names;
    }
    std::string Current()
    {
        const LONG n = m_view->GetSelectedRecord();
        return n == CRecordListView::kNoRecord ? "" : Reg().GetRecord(n)->GetFieldText(kTextName).GetString();
    }
    void Select(const char* name)
    {
        CRecordIndex* index = m_view->GetActiveIndex();
        for (LONG p = 0; p < index->GetCount(); ++p)
            if (Reg().GetRecord(LONG(index->GetAt(p)))->GetFieldText(kTextName) == name) {
                index->SavePosition(LONG(index->GetAt(p)));
                m_view->m_list.m_nPosition = p;
                m_view->Refresh();
            }
        ASSERT_EQ(Current(), name);
    }
    void TagNamed(const char* name)
    {
        CRecordIndex* index = Reg().GetIndex("");
        for (LONG p = 0; p < index->GetCount(); ++p)
            if (Reg().GetRecord(LONG(index->GetAt(p)))->GetFieldText(kTextName) == name)
                Reg().SetTagged(LONG(index->GetAt(p)), TRUE);
    }
    static CSelectionCriteria StartsWith(const char* text)
    {
        CSelectionCriteria criteria;
        criteria.AddCondition(testcriteria::TextCondition(kTextName, text, TEXT_MATCH_LEFT | TEXT_MATCH_IGNORE_CASE));
        return criteria;
    }
    // The names of the register that begin with the letter, in name order: what a scan
    // finds.
    static std::vector<std::string> ScanStarting(char letter)
    {
        std::vector<std::string> names;
        for (const char* name : kNames)
            if (name[0] == letter)
                names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SearchTagTest, TheTagAndFindCommandsAreOfferedWhereTheyCanRun)
{
    struct Row {
        UINT id;
        const char* name;
        BOOL onList, onSearchResults, withoutRow;
    };
    // Birch and Elm tagged; the list on its first row, Alder.
    const Row rows[] = {
        {ID_RECORD_FIND, "Find", TRUE, TRUE, FALSE},
        {ID_RECORD_POWER_FIND, "Power Find", TRUE, TRUE, FALSE},
        {ID_RECORD_FIND_NEXT, "Find Next (nothing found yet)", FALSE, FALSE, FALSE},
        {ID_TAG_RECORD, "Tag Record", TRUE, TRUE, FALSE},
        {ID_TAG_ALL, "Tag All Records", TRUE, TRUE, FALSE},
        {ID_UNTAG_ALL, "Untag All Records", TRUE, TRUE, FALSE},
        {ID_TAG_GO_FIRST, "Go To First Tagged Record", TRUE, TRUE, FALSE},
        {ID_TAG_GO_PREVIOUS, "Go To Previous Tagged Record (first row)", FALSE, FALSE, FALSE},
        {ID_TAG_GO_NEXT, "Go To Next Tagged Record", TRUE, TRUE, FALSE},
        {ID_TAG_GO_LAST, "Go To Last Tagged Record", TRUE, TRUE, FALSE},
        {ID_TAG_SEARCH, "Search And Tag", TRUE, FALSE, FALSE},
        {ID_FAVOURITES_ORGANISE, "Organise Favourites", TRUE, TRUE, TRUE},
        {ID_FAVOURITES_ADD_LAST, "Add Last Search (none yet)", FALSE, FALSE, FALSE},
        {ID_TAG_FAVOURITES_ADD_LAST, "Add Last Tag Search (none yet)", FALSE, FALSE, FALSE},
    };
    TagNamed("Birch");
    TagNamed("Elm");
    Show("");
    ASSERT_EQ(Current(), "Alder");
    for (const Row& row : rows)
        EXPECT_EQ(Enabled(row.id), row.onList) << row.name << " on the list of every record";
    Show("subset");
    ASSERT_EQ(Current(), "Alder");
    for (const Row& row : rows)
        EXPECT_EQ(Enabled(row.id), row.onSearchResults) << row.name << " on the search results";
    Show("#1");
    for (const Row& row : rows)
        EXPECT_EQ(Enabled(row.id), row.withoutRow) << row.name << " on a list without rows";
}

// Tag Record reverses the selected record's tag; its menu item is checked while the record
// is tagged, and the counts say how many are tagged.
TEST_F(SearchTagTest, TagRecordReversesTheSelectedRecordsTag)
{
    Show("");
    Select("Cedar");
    auto command = MakeRecordListCommand(m_view, ID_TAG_RECORD);
    EXPECT_EQ(command->GetCheck(), 0);
    Run(ID_TAG_RECORD);
    EXPECT_EQ(Tagged(), std::vector<std::string>{"Cedar"});
    EXPECT_EQ(command->GetCheck(), 1);
    EXPECT_NE(m_view->m_strCounts.Find("(1 tagged)"), -1) << m_view->m_strCounts.GetString();
    EXPECT_TRUE(m_doc->IsModified());
    Run(ID_TAG_RECORD);
    EXPECT_TRUE(Tagged().empty());
    EXPECT_EQ(command->GetCheck(), 0);
}

TEST_F(SearchTagTest, TaggingTheWholeRegisterOrIndex)
{
    Show("");
    std::vector<std::string> every(std::begin(kNames), std::end(kNames));
    std::sort(every.begin(), every.end());
    Run(ID_TAG_ALL);
    EXPECT_EQ(Tagged(), every);
    Run(ID_UNTAG_ALL);
    EXPECT_TRUE(Tagged().empty());
    TagNamed("Ash");
    Run(ID_TAG_FLIP_ALL);
    std::vector<std::string> flipped = every;
    flipped.erase(std::find(flipped.begin(), flipped.end(), "Ash"));
    EXPECT_EQ(Tagged(), flipped);
    Run(ID_TAG_FLIP_IN_INDEX);
    EXPECT_EQ(Tagged(), std::vector<std::string>{"Ash"});
    Run(ID_TAG_ALL_IN_INDEX);
    EXPECT_EQ(Tagged(), every);
    Run(ID_UNTAG_ALL_IN_INDEX);
    EXPECT_TRUE(Tagged().empty());

    // With nothing to do, nothing is marked changed.
    m_doc->SetModifiedFlag(FALSE);
    Run(ID_UNTAG_ALL);
    Run(ID_UNTAG_ALL_IN_INDEX);
    EXPECT_FALSE(m_doc->IsModified());
}

// Birch and Elm tagged, in a list by name: Alder Ash Birch Bramble Cedar Elm Fir Oak.
TEST_F(SearchTagTest, GoingBetweenTaggedRecords)
{
    TagNamed("Birch");
    TagNamed("Elm");
    Show("");
    EXPECT_FALSE(Enabled(ID_TAG_GO_PREVIOUS)) << "on the first row";
    Run(ID_TAG_GO_FIRST);
    EXPECT_EQ(Current(), "Birch");
    Run(ID_TAG_GO_NEXT);
    EXPECT_EQ(Current(), "Elm");
    EXPECT_FALSE(Enabled(ID_TAG_GO_NEXT)) << "no tagged record after the last";
    Select("Oak");
    EXPECT_TRUE(Enabled(ID_TAG_GO_PREVIOUS));
    Run(ID_TAG_GO_PREVIOUS);
    EXPECT_EQ(Current(), "Elm") << "after the last tagged record: back to it";
    Run(ID_TAG_GO_PREVIOUS);
    EXPECT_EQ(Current(), "Birch");
    Select("Alder");
    Run(ID_TAG_GO_LAST);
    EXPECT_EQ(Current(), "Elm");
}

// A tag search reverses the tags of the matches: run twice, they are untagged again. It is
// remembered as the last tag search, which can then be kept as a favourite.
TEST_F(SearchTagTest, ATagSearchReversesTheTagsOfItsMatches)
{
    Show("");
    TagNamed("Birch");
    EXPECT_EQ(TagMatchingInList(*m_view, StartsWith("b"), TRUE), 2);
    EXPECT_EQ(Tagged(), std::vector<std::string>{"Bramble"});
    EXPECT_TRUE(m_view->m_bLastTagSearchStored);
    EXPECT_TRUE(Enabled(ID_TAG_FAVOURITES_ADD_LAST));
    EXPECT_EQ(TagMatchingInList(*m_view, StartsWith("b"), TRUE), 2);
    EXPECT_EQ(Tagged(), std::vector<std::string>{"Birch"});
    EXPECT_EQ(TagMatchingInList(*m_view, StartsWith("c"), FALSE), 1);
    EXPECT_EQ(Tagged(), (std::vector<std::string>{"Birch", "Cedar"}));

    // Nothing matches: nothing changes.
    m_doc->SetModifiedFlag(FALSE);
    EXPECT_EQ(TagMatchingInList(*m_view, StartsWith("q"), TRUE), 0);
    EXPECT_EQ(Tagged(), (std::vector<std::string>{"Birch", "Cedar"}));
    EXPECT_FALSE(m_doc->IsModified());
}

// Thirty favourite tag searches are as many as may be kept: Add Last Tag Search To
// Favourites is then off, as it is for the searches.
TEST_F(SearchTagTest, FavouriteTagSearchesAreCappedAsTheSearchesAre)
{
    Show("");
    CRegisterSearches& searches = CRegisterSearches::Of(Reg());
    TagMatchingInList(*m_view, StartsWith("b"), TRUE);
    m_view->ShowSearchResults(StartsWith("b"), testcriteria::OrderOf({testcriteria::TextKey(kTextName)}),
                              Reg().GetIndex("")->m_columns, "User search", TRUE);
    Show("");
    for (int i = 0; i < 29; ++i) {
        ASSERT_TRUE(searches.AddFavourite(Reg(), TRUE, ("Tags " + std::to_string(i)).c_str(), StartsWith("a"),
                                          nullptr, nullptr));
        ASSERT_TRUE(searches.AddFavourite(Reg(), FALSE, ("Search " + std::to_string(i)).c_str(), StartsWith("a"),
                                          nullptr, nullptr));
    }
    EXPECT_TRUE(Enabled(ID_TAG_FAVOURITES_ADD_LAST));
    EXPECT_TRUE(Enabled(ID_FAVOURITES_ADD_LAST));
    searches.AddFavourite(Reg(), TRUE, "Tags 29", StartsWith("a"), nullptr, nullptr);
    searches.AddFavourite(Reg(), FALSE, "Search 29", StartsWith("a"), nullptr, nullptr);
    EXPECT_FALSE(Enabled(ID_TAG_FAVOURITES_ADD_LAST));
    EXPECT_FALSE(Enabled(ID_FAVOURITES_ADD_LAST));
}

// The submenu without favourites holds its two items; with favourites, their names in list
// order above a separator. Running a favourite tag search reverses the tags of its matches
// and is not remembered as the last tag search.
TEST_F(SearchTagTest, TheFavouritesSubmenuAndRunningAFavouriteTagSearch)
{
    Show("");
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_TAG_FAVOURITES_ORGANISE, "Organise Favourites...");
    menu.AppendMenu(MF_STRING, ID_TAG_FAVOURITES_ADD_LAST, "Add Last Tag Search To Favourites...");
    FillFavouritesSubmenu(*m_view, menu, TRUE);
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(menu.GetMenuItemID(0), UINT(ID_TAG_FAVOURITES_ORGANISE));

    CRegisterSearches& searches = CRegisterSearches::Of(Reg());
    searches.AddFavourite(Reg(), TRUE, "B trees", StartsWith("b"), nullptr, nullptr);
    searches.AddFavourite(Reg(), TRUE, "E trees", StartsWith("e"), nullptr, nullptr);
    FillFavouritesSubmenu(*m_view, menu, TRUE);
    FillFavouritesSubmenu(*m_view, menu, TRUE);
    ASSERT_EQ(menu.GetMenuItemCount(), 5);
    std::vector<std::string> texts;
    for (int i = 0; i < 2; ++i) {
        CString text;
        menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
        texts.push_back(text.GetString());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"B trees", "E trees"}));
    EXPECT_EQ(menu.GetMenuItemID(0), UINT(ID_TAG_FAVOURITE_FIRST));
    EXPECT_EQ(menu.GetMenuItemID(1), UINT(ID_TAG_FAVOURITE_FIRST + 1));
    EXPECT_EQ(menu.GetMenuItemID(2), 0u) << "a separator";
    EXPECT_EQ(menu.GetMenuItemID(3), UINT(ID_TAG_FAVOURITES_ORGANISE));

    Run(ID_TAG_FAVOURITE_FIRST + 1);
    EXPECT_EQ(Tagged(), ScanStarting('E'));
    EXPECT_FALSE(m_view->m_bLastTagSearchStored);
    Run(ID_TAG_FAVOURITE_FIRST + 5);
    EXPECT_EQ(Tagged(), ScanStarting('E')) << "no favourite of that number";
}

// The list's context menu shows Tag Record checked while the record under the mouse, the
// current one, is tagged, and greys the list's commands that cannot run.
TEST_F(SearchTagTest, TheContextMenuShowsTheTagOfTheCurrentRecord)
{
    Show("");
    Select("Birch");
    const LONG birch = m_view->GetSelectedRecord();
    const auto open = [&](UINT id) {
        CMenu menu;
        menu.CreatePopupMenu();
        m_view->BuildContextMenu(menu, birch);
        menu.AppendMenu(MF_STRING, id, "item of the list");
        m_view->UpdateContextMenu(menu);
        return menu.GetMenuState(id, MF_BYCOMMAND);
    };
    EXPECT_EQ(open(ID_TAG_RECORD) & MF_CHECKED, 0u);
    Run(ID_TAG_RECORD);
    ASSERT_TRUE(Reg().m_tagged.IsSet(birch));
    EXPECT_NE(open(ID_TAG_RECORD) & MF_CHECKED, 0u) << "Birch is tagged";
    EXPECT_NE(open(ID_TAG_GO_NEXT) & MF_GRAYED, 0u) << "no tagged record after Birch";
    Select("Alder");
    EXPECT_EQ(open(ID_TAG_GO_NEXT) & MF_GRAYED, 0u) << "Birch follows Alder";
    EXPECT_EQ(open(ID_TAG_RECORD) & MF_CHECKED, 0u) << "Alder is not tagged";
}

// The favourites show the picture of Search (or Search And Tag), and while a form is being
// designed none of them runs: their ids are left out of the design-mode set.
TEST_F(SearchTagTest, FavouritesShowTheirCommandsPictureAndWaitWhileAFormIsDesigned)
{
    Show("");
    CRegisterSearches& searches = CRegisterSearches::Of(Reg());
    searches.AddFavourite(Reg(), TRUE, "B trees", StartsWith("b"), nullptr, nullptr);
    searches.AddFavourite(Reg(), FALSE, "E trees", StartsWith("e"), nullptr, nullptr);
    for (const BOOL tag : {TRUE, FALSE}) {
        CMenuEx menu;
        menu.CreatePopupMenu();
        menu.AppendItem(MF_STRING, tag ? ID_TAG_FAVOURITES_ORGANISE : ID_FAVOURITES_ORGANISE, "Organise...");
        menu.AppendItem(MF_STRING, tag ? ID_TAG_FAVOURITES_ADD_LAST : ID_FAVOURITES_ADD_LAST, "Add Last...");
        FillFavouritesSubmenu(*m_view, menu, tag);
        const UINT first = tag ? ID_TAG_FAVOURITE_FIRST : ID_FAVOURITE_FIRST;
        const int at = menu.FindItem(first);
        ASSERT_GE(at, 0);
        EXPECT_EQ(menu.m_items[std::size_t(at)]->m_nIconCommand, tag ? int(ID_TAG_SEARCH) : int(ID_RECORD_SEARCH));
    }

    g_designMode = 1;
    EXPECT_FALSE(MakeSearchTagCommand(m_view, ID_TAG_FAVOURITE_FIRST)->IsEnabled());
    EXPECT_FALSE(MakeSearchTagCommand(m_view, ID_FAVOURITE_FIRST)->IsEnabled());
    Run(ID_TAG_FAVOURITE_FIRST);
    Run(ID_FAVOURITE_FIRST);
    g_designMode = 0;
    EXPECT_TRUE(Tagged().empty());
    EXPECT_EQ(m_view->GetActiveIndex(), Reg().GetIndex("")) << "no search results shown";

    EXPECT_TRUE(MakeSearchTagCommand(m_view, ID_TAG_FAVOURITE_FIRST)->IsEnabled());
    Run(ID_TAG_FAVOURITE_FIRST);
    EXPECT_EQ(Tagged(), ScanStarting('B'));
}

// A tag search through more than 2000 records asks first; No changes nothing. Once the user
// has switched the question off, the search runs whatever answer was kept.
TEST_F(SearchTagTest, ALengthyTagSearchAsksUnlessTheQuestionIsSwitchedOff)
{
    for (int i = 0; i < 1998; ++i)
        Reg().AddNewRecord()->SetTextField(kTextName, ("Bx" + std::to_string(10000 + i)).c_str());
    Reg().RebuildOtherIndexes(nullptr);
    Show("");
    g_boxes.clear();
    EXPECT_EQ(TagMatchingInList(*m_view, StartsWith("b"), FALSE), 2000);
    EXPECT_TRUE(g_boxes.empty()) << "2000 records are searched without asking";

    Reg().AddNewRecord()->SetTextField(kTextName, "Bz");
    Reg().RebuildOtherIndexes(nullptr);
    Show("");
    g_answer = IDNO;
    EXPECT_EQ(TagMatchingInList(*m_view, StartsWith("b"), FALSE), -1);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find("anything up to 2001 records"), std::string::npos) << g_boxes[0];
    EXPECT_EQ(Reg().m_tagged.GetCount(), 2000) << "nothing changed";

    CMessagePrompt prompt;
    prompt.m_strKey = "WarnOnLengthySearch";
    StoreMessagePromptAnswer(GetMessagePromptAnswers(), prompt, FALSE, IDNO);
    g_boxes.clear();
    const LONG changed = TagMatchingInList(*m_view, StartsWith("b"), FALSE);
    GetMessagePromptAnswers().RemoveKey("WarnOnLengthySearch");
    EXPECT_EQ(changed, 2001);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(Reg().m_tagged.GetCount(), 1);
}

// Search starts from the last search (what the search results hold); finishing the sheet
// lists the matches of a scan of the register, says how many, and the search can then be
// kept as a favourite, as it can be for a tag search.
TEST_F(SearchTagTest, SearchListsTheMatchesAndRemembersTheSearch)
{
    Reg().GetIndex("subset")->ChangeCriteria(StartsWith("b"), nullptr);
    Show("");
    EXPECT_TRUE(Enabled(ID_RECORD_SEARCH));
    EXPECT_FALSE(Enabled(ID_FAVOURITES_ADD_LAST));
    VlDialogScript script;
    std::string caption;
    script.OnDialog([&](CDialog* d) {
        VlPumpPendingMessages();
        CString text;
        d->GetWindowText(text);
        caption = text.GetString();
        for (UINT button : {UINT(ID_WIZNEXT), UINT(ID_WIZNEXT), UINT(ID_WIZFINISH)}) {
            d->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            VlPumpPendingMessages();
        }
        if (d->GetSafeHwnd())
            d->PostMessage(WM_COMMAND, IDCANCEL);
    });
    Run(ID_RECORD_SEARCH);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_EQ(caption, "Search Criteria") << "the sheet opens on its criteria page";
    EXPECT_EQ(std::string(m_view->GetActiveIndex()->m_strName.GetString()), "subset");
    EXPECT_EQ(Listed(), ScanStarting('B'));
    ASSERT_FALSE(g_boxes.empty());
    EXPECT_EQ(g_boxes.back().rfind("2 matching record(s) found", 0), 0u) << g_boxes.back();
    EXPECT_TRUE(Enabled(ID_FAVOURITES_ADD_LAST));
    EXPECT_TRUE(Enabled(ID_TAG_FAVOURITES_ADD_LAST));
}

// Find Next repeats the kind of find that ran last: after a Power Find, its criteria.
TEST_F(SearchTagTest, FindNextRepeatsThePowerFindAfterAPowerFind)
{
    Show("");
    CRegisterSearches& searches = CRegisterSearches::Of(Reg());
    const std::unique_ptr<CFieldMatch> oak(testcriteria::TextCondition(kTextName, "oak"));
    searches.KeepFindCondition(Reg(), *oak);
    searches.KeepPowerFindCriteria(Reg(), StartsWith("b"));
    VlDialogScript script;
    script.OnDialog([](CDialog* d) { Click(d, IDOK); });
    Run(ID_RECORD_POWER_FIND);
    EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
    EXPECT_EQ(Current(), "Birch");
    ASSERT_TRUE(Enabled(ID_RECORD_FIND_NEXT));
    Run(ID_RECORD_FIND_NEXT);
    EXPECT_EQ(Current(), "Bramble");
    Run(ID_RECORD_FIND_NEXT);
    EXPECT_EQ(Current(), "Bramble") << "no further match: the list stays";
    EXPECT_FALSE(Enabled(ID_RECORD_FIND_NEXT));
}

} // namespace
