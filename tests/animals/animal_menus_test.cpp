// The animal's items in the menus: the quick and advanced data entry items of the Record
// menu, and the Linked Records submenu that leads to the animal's breeder, owner, vet,
// parents and the parents' breeders and owners, each item acting on the record it names.
#include "animals/commands/analysis_commands.h"
#include "animals/commands/animal_commands.h"
#include "platform/menus/menu.h"
#include "store/registers/context_command_table.h"
#include "tests/animals/entry_page_fixture.h"
#include "ui/commands/menu_ex.h"
#include "ui/commands/menu_icons.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using entrypages::EntryPageTest;

std::vector<UINT> Ids(const CMenu& menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetMenuItemID(i));
    return ids;
}

std::string Text(const CMenu& menu, int i)
{
    CString text;
    menu.GetMenuString(UINT(i), text, MF_BYPOSITION);
    return text.GetString();
}

// The position of the submenu with that caption; -1 when there is none.
int Find(const CMenu& menu, const char* caption)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (menu.GetSubMenu(i) && Text(menu, i) == caption)
            return i;
    return -1;
}

class AnimalMenus : public EntryPageTest {
protected:
    void SetUp() override
    {
        EntryPageTest::SetUp();
        m_simplified = UseSimplifiedAnimalEntSheet;
    }
    void TearDown() override
    {
        UseSimplifiedAnimalEntSheet = m_simplified;
        EntryPageTest::TearDown();
    }
    void SetLink(DWORD n, int field, DWORD to)
    {
        m_doc->BeginChanges(0);
        CRecord* clone = Animals().BeginRecordChange(LONG(n));
        clone->SetLink(field, to);
        Animals().EndRecordChange(clone, TRUE);
        m_doc->CommitChanges(TRUE, nullptr);
    }
    int m_simplified = 1;
};

TEST_F(AnimalMenus, DataEntryOffersQuickEntryAndAdvancedEntryBesideTheSimplifiedSheet)
{
    CRecord* prototype = Animals().m_pPrototype;
    ASSERT_NE(prototype, nullptr);
    struct Case {
        int simplified;
        std::vector<UINT> ids;
    };
    const Case cases[] = {
        {1, {34462, 0, 34465, 34464, 34466, 0, 34468, 34467, 34469}},
        {0, {34462, 0, 34465, 34464, 34466}},
    };
    for (const Case& c : cases) {
        UseSimplifiedAnimalEntSheet = c.simplified;
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 34462, "Update Notes...");
        prototype->AppendDataEntryMenuCommands(menu);
        EXPECT_EQ(Ids(menu), c.ids) << "simplified " << c.simplified;
    }
}

// The Tools menu: purchase and sale, then the database's Add Litter and Show Records Wizard.
TEST_F(AnimalMenus, ToolsOffersPurchaseSaleAddLitterAndTheShowRecordsWizard)
{
    CMenu menu, advanced;
    menu.CreatePopupMenu();
    advanced.CreatePopupMenu();
    Animals().m_pPrototype->AppendReportMenuCommands(menu, advanced, nullptr);
    EXPECT_EQ(Ids(menu), (std::vector<UINT>{35004, 35022, 0, 35284, 35302, 0}));
    EXPECT_EQ(Text(menu, 4), "Show Records Wizard...");
    EXPECT_EQ(Text(menu, 3), "Add Litter...");
}

namespace {
BOOL OffersEveryAnalysis(UINT)
{
    return TRUE;
}
void RunNoAnalysis(UINT, CRecordIndex*, LONG) {}
} // namespace

// The analyses stand after a separator in Advanced: the Tools menu keeps that submenu up to
// its first separator when it is rebuilt, so they never double however often it opens.
TEST_F(AnimalMenus, TheGeneticAnalysesFollowASeparatorInAdvanced)
{
    const GeneticAnalysisRunner before = SetGeneticAnalysisRunner({OffersEveryAnalysis, RunNoAnalysis});
    CMenu menu, advanced;
    menu.CreatePopupMenu();
    advanced.CreatePopupMenu();
    Animals().m_pPrototype->AppendReportMenuCommands(menu, advanced, nullptr);
    EXPECT_EQ(Ids(advanced), (std::vector<UINT>{0, 35285, 35286, 35288, 35289}));
    SetGeneticAnalysisRunner(before);
}

TEST_F(AnimalMenus, LinkedRecordsLeadToTheBreederOwnerVetAndParents)
{
    const DWORD hartley = AddContact("Hartley");
    const DWORD lomax = AddContact("Lomax");
    const DWORD rex = Add("Rex", kSexMale);
    const DWORD kessa = Add("Kessa", kSexFemale, rex);
    SetLink(kessa, kAnimalFieldBreeder, hartley);
    SetLink(rex, kAnimalFieldOwner, lomax);

    UseSimplifiedAnimalEntSheet = 1;
    CContextCommandTable table;
    CMenu menu;
    menu.CreatePopupMenu();
    Animals().GetRecord(LONG(kessa))->AppendAssociatedMenus(menu, &table);
    const int at = Find(menu, "Linked Records");
    ASSERT_GE(at, 0);
    EXPECT_EQ(at, menu.GetMenuItemCount() - 1) << "after Search, Tag and Add";
    CMenu* linked = menu.GetSubMenu(at);
    ASSERT_NE(linked, nullptr);
    // Breeder, Owner, Usual Vet | Sire, his Breeder, his Owner | Dam, her Breeder, her Owner (the
    // default terms name the parents).
    ASSERT_EQ(linked->GetMenuItemCount(), 11);
    for (int separator : {3, 7})
        EXPECT_EQ(linked->GetMenuItemID(separator), 0u) << separator;
    EXPECT_EQ(Text(*linked, 0), "Breeder (Hartley)");
    EXPECT_EQ(Text(*linked, 4), "Sire (Rex)");
    EXPECT_EQ(Text(*linked, 6), "Sire Owner (Lomax)");
    // Links that lead nowhere: their submenus are empty and greyed.
    for (int empty : {1, 2, 5, 8, 9, 10}) {
        ASSERT_NE(linked->GetSubMenu(empty), nullptr) << empty;
        EXPECT_EQ(linked->GetSubMenu(empty)->GetMenuItemCount(), 0) << empty;
        EXPECT_TRUE(linked->GetMenuState(UINT(empty), MF_BYPOSITION) & MF_GRAYED) << empty;
    }

    // The father's submenu: each item acts on Rex through the table, his purchase and sale
    // too, not on the animal the menu was opened for.
    CMenu* father = linked->GetSubMenu(4);
    ASSERT_NE(father, nullptr);
    std::vector<UINT> commands;
    for (UINT id : Ids(*father)) {
        const CContextCommandTable::Entry* entry = table.GetEntry(id);
        if (!entry)
            continue;
        EXPECT_EQ(entry->record, LONG(rex)) << entry->command;
        commands.push_back(entry->command);
    }
    for (UINT command : {UINT(kCmdGoToRecord), UINT(kCmdTagRecord), UINT(kCmdUpdateRecord),
                         UINT(kCmdRecordAnimalPurchase), UINT(kCmdRecordAnimalSale)})
        EXPECT_NE(std::find(commands.begin(), commands.end(), command), commands.end()) << command;
    // Tag Rex from Kessa's menu: Rex is tagged, Kessa is not.
    const CContextCommandTable::Entry* tag = nullptr;
    UINT tagId = 0;
    for (UINT id : Ids(*father))
        if (table.GetEntry(id) && table.GetEntry(id)->command == kCmdTagRecord)
            tag = table.GetEntry(tagId = id);
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(table.RouteCommand(m_doc.get(), tagId, nullptr));
    EXPECT_TRUE(Animals().m_tagged.IsSet(LONG(rex)));
    EXPECT_FALSE(Animals().m_tagged.IsSet(LONG(kessa)));

    // With the full entry sheet the three breeders and three owners of each.
    UseSimplifiedAnimalEntSheet = 0;
    CMenu full;
    full.CreatePopupMenu();
    CContextCommandTable fullTable;
    Animals().GetRecord(LONG(kessa))->AppendAssociatedMenus(full, &fullTable);
    CMenu* all = full.GetSubMenu(Find(full, "Linked Records"));
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->GetMenuItemCount(), 23);
    for (int separator : {7, 15})
        EXPECT_EQ(all->GetMenuItemID(separator), 0u) << separator;
    EXPECT_EQ(Text(*all, 8), "Sire (Rex)");
    EXPECT_EQ(Text(*all, 12), "Sire Owner (Lomax)");
}

// The animal's commands show their pictures in the menus: the items of the Record menu's
// "Add Associated Record" submenu, copied into the program's owner-drawn menu as the list
// does, find theirs in the animal's picture strip, in the order of its commands.
TEST_F(AnimalMenus, TheAnimalsCommandsShowTheirPicturesInTheMenus)
{
    InstallMenuIconLayer();
    CMenu record;
    record.CreatePopupMenu();
    Animals().m_pPrototype->AppendRecordMenuSubmenus(record, 1, 0, nullptr);
    CPopupMenuEx shown;
    shown.CreatePopupMenu();
    InsertMenuItemsFrom(shown, 0, record);
    CMenuEx* add = nullptr;
    for (int i = 0; i < shown.GetMenuItemCount() && !add; ++i) {
        CString text;
        shown.GetItemText(UINT(i), text, MF_BYPOSITION);
        if (text == "Add Associated Record")
            add = shown.GetSubMenu(i);
    }
    ASSERT_NE(add, nullptr);
    const std::vector<UINT> order = {35007, 35009, 35006, 35010, 33000, 35005, 35008};
    ASSERT_EQ(add->m_items.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        CMenuExItem* item = add->m_items[i];
        EXPECT_EQ(item->m_nID, order[i]);
        add->ResolveItemIcon(item);
        const MenuIconSource* source = add->GetIconSource(item->m_nSourceIndex);
        ASSERT_NE(source, nullptr) << order[i];
        EXPECT_EQ(source->bitmapId, 100u) << order[i];
        EXPECT_EQ(item->m_nIconIndex, int(i)) << order[i];
    }
}

} // namespace
