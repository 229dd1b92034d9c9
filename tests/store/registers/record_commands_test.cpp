/*
 * Checks the commands a record offers on itself and on the records it links to, from the building
 * of a menu to the effect on the document. A record fills a menu and enters each item in a
 * CContextCommandTable as a command, a register and a record number; RouteCommand later finds the
 * entry by the item's id and carries it out or updates the item's state. The menu and the table
 * therefore belong together, and the ids are read back from the menu. Counts of linked records,
 * the user attributes text and the adding of a linked record are tested on the same small document
 * of a vet and two animals.
 */
#include "core/files/text_files.h"
#include "store/records/record.h"
#include "store/registers/context_command_table.h"
#include "store/registers/record_register.h"
#include "tests/store/support/linked_types.h"
#include "ui/commands/menu_ex.h"
#include "ui/messages/message_functions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace linked;
namespace fs = std::filesystem;

namespace {

std::string ItemText(const CMenuEx& menu, int pos)
{
    // The text is copied into a std::string so that comparisons go by content and failures print
    // it.
    CString text;
    menu.GetItemText(UINT(pos), text, MF_BYPOSITION);
    return text.GetString();
}

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path base = fs::path(std::getenv("VELLORY_TEST_TMP")) / "commands";
        fs::create_directories(base);
        // TEMP points to the tests' own folder before the temporary folder is first asked for.
        // TearDown lets go of the document and the temporary file table before it removes the
        // variable.
        setenv("TEMP", base.string().c_str(), 1);
        GetTempFilesFolder();
        m_vet = m_doc->AddContact("Vet");
        // The arguments after the name are sire, dam and owner, with -1 for none. The vet is added
        // first because Rex needs the vet's number.
        m_sire = m_doc->AddAnimal("Rex", -1, -1, m_vet);
        m_pup = m_doc->AddAnimal("Pup", m_sire);
        m_menu.CreatePopupMenu();
    }
    void TearDown() override
    {
        m_doc.reset();
        FreeTempFileTable();
        unsetenv("TEMP");
    }
    // The pointer belongs to the register; fetch it again by number after a deletion.
    CRecord* Rec(int reg, LONG n) { return m_doc->Reg(reg).GetRecord(n); }

    std::unique_ptr<CLinkedDocument> m_doc = std::make_unique<CLinkedDocument>();
    CMenuEx m_menu;
    CContextCommandTable m_table;
    LONG m_vet = -1, m_sire = -1, m_pup = -1;
};

TEST_F(CommandTest, ALinkedRecordsMenuCarriesTableEntries)
{
    // The separator depends on this item: it comes only when the menu already holds something.
    // That makes five items: this one, the separator and three commands.
    m_menu.AppendCommand(MF_STRING, 1000, 0, "Something");
    Rec(kAnimals, m_sire)->BuildContextMenu(m_menu, &m_table, 1 | 2 | 8 | 16);
    ASSERT_EQ(m_menu.GetMenuItemCount(), 5);
    EXPECT_EQ(m_menu.GetMenuItemID(1), 0u) << "a separator after what was there";
    EXPECT_EQ(ItemText(m_menu, 2), "Go To Rex");
    EXPECT_EQ(ItemText(m_menu, 3), "Tag Rex");
    EXPECT_EQ(ItemText(m_menu, 4), "Update Rex");
    ASSERT_EQ(m_table.GetCount(), 3);
    const UINT commands[] = {kCmdGoToRecord, kCmdTagRecord, kCmdUpdateRecord};
    // An entry keeps the record's number and not a pointer, so it can outlive the record it names.
    for (int i = 0; i < 3; ++i) {
        const UINT id = m_menu.GetMenuItemID(2 + i);
        const CContextCommandTable::Entry* entry = m_table.GetEntry(id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->command, commands[i]);
        EXPECT_EQ(entry->reg, kAnimals);
        EXPECT_EQ(entry->record, m_sire);
    }
    // Three entries were made, so the ids just below and just above them must find nothing.
    EXPECT_EQ(m_table.GetEntry(0), nullptr);
    EXPECT_EQ(m_table.GetEntry(4), nullptr);

    // Without bit 0 the items have no caption of their own; Update is always there.
    CMenuEx plain;
    plain.CreatePopupMenu();
    Rec(kAnimals, m_sire)->BuildContextMenu(plain, &m_table, 0);
    ASSERT_EQ(plain.GetMenuItemCount(), 1);
    EXPECT_EQ(m_table.GetEntry(plain.GetMenuItemID(0))->command, kCmdUpdateRecord);
}

TEST_F(CommandTest, TheChosenEntryReachesItsRecord)
{
    // The menu is empty here, so there is no separator and Go To stands at position 0, Tag at 1.
    Rec(kAnimals, m_sire)->BuildContextMenu(m_menu, &m_table, 2 | 8);
    const UINT goTo = m_menu.GetMenuItemID(0), tag = m_menu.GetMenuItemID(1);

    // The same command tags and untags: the first call sets the tag, the second takes it off, and
    // each gives one quiet update.
    EXPECT_TRUE(m_table.RouteCommand(m_doc.get(), tag));
    EXPECT_TRUE(m_doc->Reg(kAnimals).m_tagged.IsSet(m_sire));
    EXPECT_TRUE(m_table.RouteCommand(m_doc.get(), tag));
    EXPECT_FALSE(m_doc->Reg(kAnimals).m_tagged.IsSet(m_sire));
    EXPECT_EQ(m_doc->m_nQuietUpdates, 2);

    EXPECT_TRUE(m_table.RouteCommand(m_doc.get(), goTo));
    EXPECT_EQ(m_doc->m_goneTo, std::vector<std::string>{"1:" + std::to_string(m_sire)});

    // Once the record is gone its entries reach nothing.
    ASSERT_EQ(m_doc->Reg(kAnimals).DeleteRecordByNumber(m_sire, CRecord::kNoRecord), 1);
    // The entry is still in the table, but its number no longer leads to a record, so routing
    // returns FALSE and no further jump is noted.
    EXPECT_FALSE(m_table.RouteCommand(m_doc.get(), goTo));
    EXPECT_EQ(m_doc->m_goneTo.size(), 1u);
    EXPECT_FALSE(m_table.RouteCommand(m_doc.get(), 99));
}

TEST_F(CommandTest, TheTagEntryIsCheckedWhileItsRecordIsTagged)
{
    Rec(kAnimals, m_sire)->BuildContextMenu(m_menu, &m_table, 2 | 8);
    const UINT tag = m_menu.GetMenuItemID(1);
    // With a CCmdUI passed, RouteCommand only sets the item's check mark and does not run the
    // command. Were it to run, looking at the state would itself switch the tag and the steps
    // below would fail.
    const auto checked = [&] {
        CCmdUI state;
        state.m_pMenu = &m_menu;
        // Position of the Tag item in the menu; the check mark is set and read there.
        state.m_nIndex = 1;
        state.m_nIndexMax = UINT(m_menu.GetMenuItemCount());
        state.m_nID = tag;
        EXPECT_TRUE(m_table.RouteCommand(m_doc.get(), tag, &state));
        return (m_menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED) != 0;
    };
    EXPECT_FALSE(checked());
    ASSERT_TRUE(m_table.RouteCommand(m_doc.get(), tag));
    ASSERT_TRUE(m_doc->Reg(kAnimals).m_tagged.IsSet(m_sire));
    EXPECT_TRUE(checked()) << "the entry shows the record tagged";
    ASSERT_TRUE(m_table.RouteCommand(m_doc.get(), tag));
    EXPECT_FALSE(checked());
}

TEST_F(CommandTest, LinkedRecordsSubmenusFollowOneOrTwoLinks)
{
    // Read two by two: a link to follow, then a second link to follow from there, or 0 to stop.
    // The pair of zeros names no link and accounts for the item at position 3, between "Sire
    // (Rex)" and "Sire Owner (Vet)".
    const DWORD pairs[] = {kSire, 0, 0, 0, kSire, kOwner, kDam, 0};
    CRecord* pup = Rec(kAnimals, m_pup);
    pup->AppendAssociatedRecordsMenu(m_menu, &m_table, 0, pairs);
    EXPECT_EQ(m_menu.GetMenuItemCount(), 0) << "a count below 1 adds nothing";

    m_menu.AppendCommand(MF_STRING, 1000, 0, "Something");
    // The count is in pairs, 4 for these eight words. With the first item and the separator after
    // it, the menu comes to six.
    pup->AppendAssociatedRecordsMenu(m_menu, &m_table, 4, pairs);
    ASSERT_EQ(m_menu.GetMenuItemCount(), 6);
    EXPECT_EQ(ItemText(m_menu, 2), "Sire (Rex)");
    EXPECT_EQ(ItemText(m_menu, 4), "Sire Owner (Vet)");
    // A link that is not set: the field's name and no items.
    EXPECT_EQ(ItemText(m_menu, 5), "Dam");
    ASSERT_NE(m_menu.GetSubMenu(5), nullptr);
    EXPECT_EQ(m_menu.GetSubMenu(5)->GetMenuItemCount(), 0);

    // The sire's submenu: Go To, Tag and Update for the sire.
    CMenuEx* sire = m_menu.GetSubMenu(2);
    ASSERT_NE(sire, nullptr);
    ASSERT_EQ(sire->GetMenuItemCount(), 3);
    const CContextCommandTable::Entry* entry = m_table.GetEntry(sire->GetMenuItemID(1));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->command, kCmdTagRecord);
    EXPECT_EQ(entry->record, m_sire);
    // The owner's submenu acts on the contact.
    CMenuEx* owner = m_menu.GetSubMenu(4);
    ASSERT_NE(owner, nullptr);
    entry = m_table.GetEntry(owner->GetMenuItemID(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reg, kContacts);
    EXPECT_EQ(entry->record, m_vet);
}

TEST_F(CommandTest, AssociatedCountIsEmptyForNone)
{
    EXPECT_EQ(std::string(Rec(kContacts, m_doc->AddContact("Nobody"))->FormatAssociatedCount(kClients).GetString()),
              "");
    // The vet's three are Rex and Max, who have the vet as owner, and the visit "Check". The visit
    // "Other vet" names no contact and is left out.
    m_doc->AddAnimal("Max", -1, -1, m_vet);
    m_doc->AddVisit("Check", m_pup, m_vet);
    m_doc->AddVisit("Other vet", m_pup);
    EXPECT_EQ(std::string(Rec(kContacts, m_vet)->FormatAssociatedCount(kClients).GetString()), "3");
}

TEST_F(CommandTest, ComputedUserAttributes)
{
    CRecord* pup = Rec(kAnimals, m_pup);
    EXPECT_EQ(std::string(pup->GetComputedFieldText("UserAttributes", 0, 0).GetString()), "");
    pup->SetFlagField(kShowDog, 1);
    // A flag that is set but holds 0 is not listed, so only the show dog appears. The computed
    // field's name is found in any case.
    pup->SetFlagField(kNeutered, 0);
    EXPECT_EQ(std::string(pup->GetComputedFieldText("userattributes", 0, 0).GetString()), "Show Vivezud");
    // Imported is set before Neutered becomes 1, yet it is listed last: the order does not follow
    // the order of setting.
    pup->SetFlagField(kImported, 1);
    pup->SetFlagField(kNeutered, 1);
    EXPECT_EQ(std::string(pup->GetComputedFieldText("UserAttributes", 0, 0).GetString()),
              "Show Vivezud, Neutered, Imported");
    // An unknown name comes back with "!" in front, so a mistyped one is seen in the text; an
    // empty name gives an empty text.
    EXPECT_EQ(std::string(pup->GetComputedFieldText("Colour", 0, 0).GetString()), "!Colour");
    EXPECT_EQ(std::string(pup->GetComputedFieldText("", 0, 0).GetString()), "");
}

TEST_F(CommandTest, AnAssociatedRecordLinksBack)
{
    // The counter is static and shared by all visits of the process, so it starts from 0 here.
    CVisitRecord::s_nEntries = 0;
    EXPECT_TRUE(Rec(kAnimals, m_pup)->AddAssociatedRecord(kVisits, kVisitAnimal, 0, nullptr, nullptr));
    EXPECT_EQ(CVisitRecord::s_nEntries, 1);
    ASSERT_EQ(m_doc->Reg(kVisits).m_allocated.GetCount(), 1);
    // The new visit's number is not returned, so it is looked up as the only allocated record of
    // its register.
    const LONG visit = m_doc->Reg(kVisits).m_allocated.FindNext(0);
    EXPECT_EQ(Rec(kVisits, visit)->GetField(kVisitAnimal)->GetValueWord(), DWORD(m_pup));
    EXPECT_EQ(std::string(Rec(kVisits, visit)->GetTextOr(kName, "").GetString()), "Entered");
    // The commit gave the animal the visit's back-reference.
    EXPECT_EQ(Rec(kAnimals, m_pup)->CountBackReferences({kLinkVisitAnimal}), 1u);
}

} // namespace
