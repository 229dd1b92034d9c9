// The trial mating's commands: when each is offered (a table over trial matings with and
// without a father, a pair mated before or never, the only trial mating of its father, the
// prototype and the list's selection); Add Mating With Same Parents, which fills the new
// mating's pair and nothing else and adds nothing when cancelled; and where the commands
// stand in the context, Record, Tag and Tools menus.
#include "animals/commands/analysis_commands.h"
#include "animals/genetics_availability.h"
#include "breeding/entry/mating_sheet.h"
#include "breeding/trial_matings/trial_mating_commands.h"
#include "database/document/record_list_host.h"
#include "platform/docview/docview.h"
#include "platform/menus/menu.h"
#include "platform/testing/testing_dialogs.h"
#include "store/registers/context_command_table.h"
#include "tests/breeding/trial_matings/trial_mating_fixture.h"
#include "ui/commands/menu_ex.h"
#include "ui/commands/menu_icons.h"
#include "ui/messages/message_functions.h"

#include <string>
#include <vector>

using namespace trials;

namespace {

// The trial mating list as the commands see it: its register, active index and selection.
class CFakeTrialList : public CView, public CRecordListHost {
public:
    CRecordRegister* GetListRegister() const override { return m_pList; }
    void SetListRegister(CRecordRegister* reg) override { m_pList = reg; }
    CView* GetListViewWindow() override { return this; }
    // The tests hand in the register's own index, and the commands get it back through this call.
    CRecordIndex* GetActiveIndex() override { return m_pIndex; }
    CString GetChosenIndexName() override { return CString(); }
    LONG GetSelectedRecord() override { return m_nSelected; }
    // The remaining calls ask the list to redraw or move its focus. There is no window content to
    // update, so they do nothing.
    void SelectIndexQuietly(const char*) override { }
    void DropRowSelection() override { }
    void RefreshRows() override { }
    void UpdateCounts() override { }
    void FocusList() override { }
    void MarkIndexListChanged() override { }
    void FocusQuickSearch() override { }

    CRecordRegister* m_pList = nullptr;
    CRecordIndex* m_pIndex = nullptr;
    // N means that no row is selected; the selection tests rely on this being told apart from
    // record 0.
    LONG m_nSelected = LONG(N);
};

std::vector<std::string> g_boxes;

int RecordBox(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
{
    g_boxes.push_back(text ? text : "");
    return IDOK;
}

// An empty text says that genetics are available; a non-empty one, as from NoConfiguration, is the
// reason they are not.
CString NoProblem()
{
    return CString();
}

CString NoConfiguration()
{
    return "No genetics configuration is loaded.";
}

BOOL OffersAll(UINT)
{
    return TRUE;
}

// The tests ask only whether the analysis is offered, so running it does nothing.
void RunNothing(UINT, CRecordIndex*, LONG)
{
}

class TrialMatingCommandsTest : public TrialMatingTest {
protected:
    void SetUp() override
    {
        TrialMatingTest::SetUp();
        m_previousBox = SetPromptMessageBoxProc(RecordBox);
        g_boxes.clear();
        // One test switches this program-wide setting to count menu entries under both values;
        // TearDown puts it back.
        m_simplified = UseSimplifiedAnimalEntSheet;
        m_ajax = AddAnimal("Ajax", kSexMale);
        m_bruno = AddAnimal("Bruno", kSexMale);
        m_bella = AddAnimal("Bella", kSexFemale);
        m_cora = AddAnimal("Cora", kSexFemale);
        // Ajax has two trial matings; Bruno one, with a dam nobody else tried.
        m_ajaxBella = AddTrial(m_ajax, m_bella, [](CRecord& r) {
            r.SetTextField(5, "A promising pair");
            r.SetTextField(2, "first choice");
        });
        m_ajaxCora = AddTrial(m_ajax, m_cora);
        // Cora now stands in two trial matings, this one and Ajax's, so a search by mother finds
        // another from either of them.
        m_brunoCora = AddTrial(m_bruno, m_cora);
        // N as the father leaves that side empty. Bella thereby has two trial matings, this one
        // and the one with Ajax.
        m_motherOnly = AddTrial(N, m_bella);
    }
    void TearDown() override
    {
        // The list was added to the document as a view, so it is let go before the base fixture
        // takes down what it set up.
        m_list.reset();
        UseSimplifiedAnimalEntSheet = m_simplified;
        SetPromptMessageBoxProc(m_previousBox);
        TrialMatingTest::TearDown();
    }
    CTrialMatingRecord* Of(DWORD n) { return dynamic_cast<CTrialMatingRecord*>(Trials().GetRecord(LONG(n))); }
    // Takes a plain record so that the prototype can be passed too. An ID for which no command is
    // made gives false just like a disabled command, so a test that must know the difference asks
    // MakeTrialMatingCommand itself.
    BOOL Enabled(CRecord* trial, UINT id)
    {
        std::unique_ptr<CCommandObject> command = MakeTrialMatingCommand(dynamic_cast<CTrialMatingRecord*>(trial), id);
        return command && command->IsEnabled();
    }
    void ShowList(LONG selected)
    {
        m_list = std::make_unique<CFakeTrialList>();
        m_list->m_pList = &Trials();
        m_list->m_pIndex = Trials().FindIndex("");
        m_list->m_nSelected = selected;
        // The commands are given no list, only a trial mating and an ID; the document's views are
        // how they come to this one.
        m_doc->AddView(m_list.get());
    }

    PromptMessageBoxProc m_previousBox = nullptr;
    int m_simplified = 1;
    DWORD m_ajax = N, m_bruno = N, m_bella = N, m_cora = N;
    DWORD m_ajaxBella = N, m_ajaxCora = N, m_brunoCora = N, m_motherOnly = N;
    std::unique_ptr<CFakeTrialList> m_list;
};

TEST_F(TrialMatingCommandsTest, EachCommandIsOfferedWhenItsRuleHolds)
{
    // With these two matings Ajax and Bruno have one each, Bella two and Cora none. So for Ajax
    // and Cora the search by father (35305) finds something, while those by pair (35304) and by
    // mother (35306) do not.
    AddMating(m_ajax, m_bella);
    AddMating(m_bruno, m_bella);
    CRecord* prototype = Trials().m_pPrototype;
    ASSERT_NE(prototype, nullptr);
    struct Case {
        const char* name;
        CRecord* trial;
        // An ID in neither list is simply not checked for that case; the lists name what the case
        // is about and are not complete.
        std::vector<UINT> enabled;
        std::vector<UINT> greyed;
    };
    const Case cases[] = {
        {"a pair mated before, a father and a mother with other trial matings",
         Of(m_ajaxBella),
         {35303, 35318, 35319, 35320, 35321, 35322, 35323, 35304, 35309, 35305, 35310, 35306, 35311, 35307, 35312,
          35308, 35313},
         {}},
        {"a pair never mated, whose dam has another trial mating",
         Of(m_ajaxCora),
         {35303, 35305, 35310, 35307, 35312, 35308, 35313},
         {35304, 35309, 35306, 35311}},
        {"the only trial mating of its father: the list finds only the trial mating itself",
         Of(m_brunoCora),
         {35305, 35310, 35308, 35313},
         {35307, 35312, 35304, 35309}},
        {"no father: he can be set, not opened or gone to; nothing through him",
         Of(m_motherOnly),
         {35303, 35318, 35321, 35322, 35323, 35306, 35311, 35308, 35313},
         {35319, 35320, 35304, 35309, 35305, 35310, 35307, 35312}},
        {"the prototype stands for no trial mating", prototype, {}, {35303, 35318, 35321, 35322, 35304, 35307}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.trial, nullptr) << c.name;
        for (UINT id : c.enabled)
            EXPECT_TRUE(Enabled(c.trial, id)) << c.name << ": " << id;
        for (UINT id : c.greyed)
            EXPECT_FALSE(Enabled(c.trial, id)) << c.name << ": " << id;
    }
    // Checks for no command at all, which Enabled could not tell from a greyed one.
    EXPECT_FALSE(MakeTrialMatingCommand(Of(m_ajaxBella), 35234)) << "Litter Mates is the mating's";
    EXPECT_TRUE(g_boxes.empty()) << "greying says nothing";
}

TEST_F(TrialMatingCommandsTest, TagAncestorsDescendantsAndGeneProbabilitiesNeedTheListsSelection)
{
    // Replaced so that the gene probability command's state does not hang on whichever analysis
    // runner was installed before.
    const GeneticAnalysisRunner runner = SetGeneticAnalysisRunner({OffersAll, RunNothing});
    // Works on a full copy and changes one member of it, so the other hooks stay as they were.
    AnimalGeneticsHooks genetics = GetAnimalGeneticsHooks();
    const AnimalGeneticsHooks before = genetics;
    struct Case {
        const char* name;
        bool list;
        LONG selected;
        CString (*unavailable)();
        BOOL tag, probability;
    };
    const Case cases[] = {
        {"no trial mating list", false, LONG(N), NoProblem, FALSE, FALSE},
        {"a list without a selection (an empty index)", true, LONG(N), NoProblem, FALSE, FALSE},
        {"a selected trial mating, genetics loaded", true, LONG(m_ajaxBella), NoProblem, TRUE, TRUE},
        {"a selected trial mating, no genetics configuration", true, LONG(m_ajaxBella), NoConfiguration, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        // Drops the previous case's list first, so a case without a list really has none.
        m_list.reset();
        if (c.list)
            ShowList(c.selected);
        genetics.unavailableText = c.unavailable;
        SetAnimalGeneticsHooks(genetics);
        // Without a selection there is no trial mating to ask, so the prototype owns the command.
        CRecord* owner = c.selected == LONG(N) ? Trials().m_pPrototype : Of(DWORD(c.selected));
        // Tagging needs the selection alone. The gene probabilities also need an empty unavailable
        // text, which is why the last case has TRUE for the tags and FALSE for them.
        EXPECT_EQ(Enabled(owner, kCmdTrialMatingTagAncestors), c.tag) << c.name;
        EXPECT_EQ(Enabled(owner, kCmdTrialMatingTagDescendants), c.tag) << c.name;
        EXPECT_EQ(Enabled(owner, kCmdTrialMatingGeneProbability), c.probability) << c.name;
    }
    // The checks above are all EXPECTs, which carry on after a failure, so the hooks and the
    // runner are put back even then.
    SetAnimalGeneticsHooks(before);
    SetGeneticAnalysisRunner(runner);
}

// ---- Add Mating With Same Parents ---------------------------------------------------------

struct SheetSeen {
    // Copied out while the sheet is open, because the checks run after it has closed. The enabled
    // flags start true and the parents as N, the opposite of what is expected, so untouched values
    // cannot pass.
    bool opened = false;
    std::string caption;
    DWORD father = N, mother = N;
    bool fatherEnabled = true, motherEnabled = true;
};

TEST_F(TrialMatingCommandsTest, AddMatingWithSameParentsCopiesThePairAndNothingElse)
{
    // Cancel comes first on purpose: the count of 0 is checked before anything is stored, and the
    // count of 1 after OK then shows that the cancelled pass left nothing.
    for (const bool confirm : {false, true}) {
        SheetSeen seen;
        VlDialogScript script;
        script.OnDialog([&](CDialog* dialog) {
            auto* sheet = dynamic_cast<CMatingSheet*>(dialog);
            // Another dialog would hold up the run, so it is cancelled. If it came in place of the
            // mating sheet, opened stays false and the test stops at the check below.
            if (!sheet) {
                dialog->EndDialog(IDCANCEL);
                return;
            }
            seen.opened = true;
            CString caption;
            sheet->GetWindowText(caption);
            seen.caption = caption.GetString();
            CMatingPage& page = sheet->m_matingPage;
            seen.father = page.m_father.m_nRecord;
            seen.mother = page.m_mother.m_nRecord;
            seen.fatherEnabled = page.GetDlgItem(CMatingPage::IDC_FATHER)->IsWindowEnabled();
            seen.motherEnabled = page.GetDlgItem(CMatingPage::IDC_MOTHER)->IsWindowEnabled();
            sheet->SendMessage(WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
        });
        // Starts at 0, which could be a record number, so finding N after Cancel shows that the
        // call wrote it.
        LONG added = 0;
        const BOOL stored = AddMatingWithSameParents(*Of(m_ajaxBella), &added);
        ASSERT_TRUE(seen.opened) << confirm;
        EXPECT_EQ(seen.caption, "New Mating") << confirm;
        EXPECT_EQ(seen.father, m_ajax) << confirm;
        EXPECT_EQ(seen.mother, m_bella) << confirm;
        EXPECT_FALSE(seen.fatherEnabled) << confirm;
        EXPECT_FALSE(seen.motherEnabled) << confirm;
        EXPECT_EQ(stored, confirm ? TRUE : FALSE);
        if (!confirm) {
            // Cancel leaves no mating behind.
            EXPECT_EQ(Matings().m_allocated.GetCount(), 0);
            EXPECT_EQ(added, LONG(N));
            continue;
        }
        ASSERT_EQ(Matings().m_allocated.GetCount(), 1);
        const CRecord* mating = Matings().GetRecord(added);
        // An unset link reads as -1, which turns into 4294967295 as a DWORD and so cannot be
        // mistaken for an animal added here.
        EXPECT_EQ(DWORD(mating->GetIntOr(kMatingFieldFather, -1)), m_ajax);
        EXPECT_EQ(DWORD(mating->GetIntOr(kMatingFieldMother, -1)), m_bella);
        // The trial mating's notes and user texts stay its own; the mating's own default,
        // today's start date, applies.
        EXPECT_TRUE(mating->IsFieldNotSet(5));
        EXPECT_TRUE(mating->IsFieldNotSet(2));
        DateValue today;
        today.SetToday();
        EXPECT_EQ(mating->GetDateOr(kMatingFieldStartDate, DateValue()).Compare(today), 0);
    }
    // The trial mating is unchanged.
    EXPECT_STREQ(Of(m_ajaxBella)->GetTextOr(5, "").GetString(), "A promising pair");
    // The four trial matings of SetUp, no more and no fewer after both passes.
    EXPECT_EQ(Trials().m_allocated.GetCount(), 4);
}

// ---- Menus -------------------------------------------------------------------------------

std::vector<UINT> Ids(const CMenu& menu)
{
    // A submenu is listed as UINT(-1), since it has no command of its own, and a separator shows
    // up as 0. The expected lists below count on both.
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetSubMenu(i) ? UINT(-1) : menu.GetMenuItemID(i));
    return ids;
}

std::string Text(const CMenu& menu, int i)
{
    CString text;
    // Looked up by position, because submenus and separators have no ID to find them by.
    menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
    return text.GetString();
}

// Matches submenus only, so a plain command with the same caption is passed over. Gives the
// position of the first match or -1, which callers must rule out before passing it to GetSubMenu.
int Find(const CMenu& menu, const std::string& caption)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (menu.GetSubMenu(i) && Text(menu, i) == caption)
            return i;
    return -1;
}

std::string Expanded(const char* text)
{
    return ExpandMenuTerms(text).GetString();
}

TEST_F(TrialMatingCommandsTest, TheContextMenuHoldsAddMatingAndTheSearchTagAndLinkedRecordsSubmenus)
{
    CMenu menu;
    menu.CreatePopupMenu();
    CContextCommandTable table;
    // The type commands go in first, which is why Add Mating With Same Parents is expected at
    // position 0 and the submenus after it.
    Of(m_ajaxBella)->AppendTypeCommands(menu, &table);
    Of(m_ajaxBella)->AppendAssociatedMenus(menu, &table);
    // Add Mating With Same Parents goes through the table to this trial mating.
    const CContextCommandTable::Entry* entry = table.GetEntry(menu.GetMenuItemID(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->command, kCmdAddMatingWithSameParents);
    EXPECT_EQ(entry->record, LONG(m_ajaxBella));
    EXPECT_EQ(Text(menu, 0), "Add Mating With Same Parents...");

    const int search = Find(menu, "Search For Associated Records");
    const int tag = Find(menu, "Tag Associated Records");
    const int linked = Find(menu, "Linked Records");
    // These three checks prove presence as well as order: once search is at least 0, a missing
    // submenu at -1 would fail the next one. They must stop the test, since the submenus are
    // dereferenced right after.
    ASSERT_GE(search, 0);
    ASSERT_GT(tag, search);
    ASSERT_GT(linked, tag);
    EXPECT_EQ(Ids(*menu.GetSubMenu(search)), (std::vector<UINT>{35304, 35305, 35306, 0, 35307, 35308}));
    EXPECT_EQ(Ids(*menu.GetSubMenu(tag)), (std::vector<UINT>{35309, 35310, 35311, 0, 35312, 35313}));
    EXPECT_EQ(Text(*menu.GetSubMenu(search), 1), Expanded("Actual Matings With The Same ~Father~"));
    EXPECT_EQ(Text(*menu.GetSubMenu(tag), 5), Expanded("Trial Matings With The Same ~Mother~"));

    // Per parent: the parent, then one breeder and one owner on the simplified animal
    // sheet, three of each on the full one; a separator between the parents.
    for (const auto& [simplified, entries] : {std::pair{1, 3 + 1 + 3}, std::pair{0, 7 + 1 + 7}}) {
        // Set before the menu is built, because the number of entries is settled when they are
        // appended. A parent with one breeder and one owner makes 3 entries, with three of each 7.
        UseSimplifiedAnimalEntSheet = simplified;
        // A new menu for each pass; appending to the earlier one would leave two submenus of the
        // same name, and Find would return the older.
        CMenu again;
        again.CreatePopupMenu();
        CContextCommandTable other;
        Of(m_ajaxBella)->AppendAssociatedMenus(again, &other);
        const CMenu& sub = *again.GetSubMenu(Find(again, "Linked Records"));
        ASSERT_EQ(sub.GetMenuItemCount(), entries) << simplified;
        // Both halves are equally long, so the separator sits in the middle: 7 / 2 gives position
        // 3 and 15 / 2 gives 7. The mother's part starts one further on.
        EXPECT_EQ(sub.GetMenuItemID(entries / 2), 0u) << simplified;
        EXPECT_NE(Text(sub, 0).find("Ajax"), std::string::npos) << Text(sub, 0);
        EXPECT_NE(Text(sub, entries / 2 + 1).find("Bella"), std::string::npos) << Text(sub, entries / 2 + 1);
    }
}

TEST_F(TrialMatingCommandsTest, RecordTagAndToolsMenusTakeTheirEntries)
{
    CMenu record, tagMenu, advancedTag, tools, advancedTools;
    for (CMenu* menu : {&record, &tagMenu, &advancedTag, &tools, &advancedTools})
        menu->CreatePopupMenu();
    CContextCommandTable table;
    CTrialMatingRecord* trial = Of(m_ajaxBella);
    trial->AppendRecordMenuSubmenus(record, 1, 0, &table);
    const int father = Find(record, Expanded("~Father~"));
    const int mother = Find(record, Expanded("~Mother~"));
    ASSERT_GE(father, 0);
    // The two parents' submenus stand side by side, with nothing between them.
    ASSERT_EQ(mother, father + 1);
    EXPECT_EQ(Ids(*record.GetSubMenu(father)), (std::vector<UINT>{35318, 35319, 35320}));
    EXPECT_EQ(Ids(*record.GetSubMenu(mother)), (std::vector<UINT>{35321, 35322, 35323}));
    EXPECT_GT(Find(record, "Search For Associated Records"), mother);
    EXPECT_GT(Find(record, "Linked Records"), mother);

    trial->AppendTagMenuCommands(tagMenu, advancedTag, &table);
    const int tag = Find(tagMenu, "Tag Associated Records");
    ASSERT_GE(tag, 0);
    EXPECT_EQ(Ids(*tagMenu.GetSubMenu(tag)), (std::vector<UINT>{35309, 35310, 35311, 0, 35312, 35313}));
    // The entries bring their own separator in front, even into a menu that was empty.
    EXPECT_EQ(Ids(advancedTag), (std::vector<UINT>{0, 35261, 35262}));

    // The Tools menu itself takes nothing; its Advanced submenu the gene probabilities.
    trial->AppendReportMenuCommands(tools, advancedTools, &table);
    EXPECT_EQ(tools.GetMenuItemCount(), 0);
    EXPECT_EQ(Ids(advancedTools), (std::vector<UINT>{0, 35289}));
}

// The pictures the items of a submenu find once the menu is copied into the program's
// owner-drawn menu, as the list does: the strip of each and the picture's place in it.
std::vector<std::pair<UINT, int>> SubmenuPictures(CMenu& built, const char* submenu, std::vector<UINT>& ids)
{
    // The copy is made in the owner-drawn menu class because the plain menu has no picture data to
    // ask for. The result and ids are filled in step, so position i in one belongs to position i
    // in the other.
    CPopupMenuEx shown;
    shown.CreatePopupMenu();
    InsertMenuItemsFrom(shown, 0, built);
    std::vector<std::pair<UINT, int>> pictures;
    ids.clear();
    for (int i = 0; i < shown.GetMenuItemCount(); ++i) {
        CString text;
        shown.GetItemText(UINT(i), text, MF_BYPOSITION);
        CMenuEx* sub = text == submenu ? shown.GetSubMenu(i) : nullptr;
        if (!sub)
            continue;
        for (CMenuExItem* item : sub->m_items) {
            // Separators have no picture; leaving them out turns the six items of a submenu into
            // five IDs.
            if (item->m_nID == 0)
                continue;
            // The source and picture indexes are read after this call, which is what looks them up
            // for the item.
            sub->ResolveItemIcon(item);
            const MenuIconSource* source = sub->GetIconSource(item->m_nSourceIndex);
            ids.push_back(item->m_nID);
            // An item without a picture source gives strip 0, so the caller's comparison fails
            // instead of a null pointer being read.
            pictures.emplace_back(source ? source->bitmapId : 0u, item->m_nIconIndex);
        }
    }
    return pictures;
}

// Add Mating With Same Parents and the Search and Tag submenus of a trial mating show their
// pictures: picture strip 204 holds them in the order 35303 to 35313.
TEST_F(TrialMatingCommandsTest, ItsCommandsShowTheirPictures)
{
    // Installed before the menus are copied and their pictures looked up.
    InstallMenuIconLayer();
    CMenu menu;
    menu.CreatePopupMenu();
    // No table is passed here, so the item keeps its real command ID, which the picture lookup and
    // the check below go by.
    Of(m_ajaxBella)->AppendTypeCommands(menu, nullptr);
    CContextCommandTable table;
    Of(m_ajaxBella)->AppendAssociatedMenus(menu, &table);
    CPopupMenuEx shown;
    shown.CreatePopupMenu();
    InsertMenuItemsFrom(shown, 0, menu);
    // Guards the access to the first item on the next line.
    ASSERT_FALSE(shown.m_items.empty());
    CMenuExItem* add = shown.m_items[0];
    EXPECT_EQ(add->m_nID, kCmdAddMatingWithSameParents);
    shown.ResolveItemIcon(add);
    const MenuIconSource* source = shown.GetIconSource(add->m_nSourceIndex);
    EXPECT_EQ(source ? source->bitmapId : 0u, 204u);
    EXPECT_EQ(add->m_nIconIndex, 0);
    for (const char* submenu : {"Search For Associated Records", "Tag Associated Records"}) {
        SCOPED_TRACE(submenu);
        std::vector<UINT> ids;
        const std::vector<std::pair<UINT, int>> pictures = SubmenuPictures(menu, submenu, ids);
        ASSERT_EQ(ids.size(), 5u);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(pictures[i].first, 204u) << ids[i];
            // The place in the strip is the distance from 35303: the first search command, 35304,
            // has picture 1, the first tag command, 35309, picture 6, and the last, 35313, picture
            // 10.
            EXPECT_EQ(pictures[i].second, int(ids[i] - 35303)) << ids[i];
        }
    }
}

} // namespace
