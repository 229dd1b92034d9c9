// Where the mating's commands appear: its context menu (Litter Mates, then the Search and Tag
// submenus of its related records and the Linked Records submenu of its parents and their
// breeders and owners), and the mating list's Record, Tag and Tools menus. The menus hold
// plain command ids; the list routes each to the selected mating.
#include "breeding/commands/mating_commands.h"
#include "breeding/commands/parent_linked_records.h"
#include "breeding/mating_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_menus.h"
#include "store/registers/context_command_table.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"

#include <vector>

namespace {

// 0 is a separator.
const std::vector<UINT> kSearchItems = {35235, 0, 35236, 35237, 35238, 0, 35239, 35240};
const std::vector<UINT> kTagItems = {35241, 0, 35242, 35243, 35244, 0, 35245, 35246};

} // namespace

void CMatingRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    // Inside another record's menu (the Linked Records of an animal, say) the id goes
    // through the table, so that it acts on this mating and not on the one selected.
    const bool routed = table && m_pRegister && m_nRecordNumber >= 0 && DWORD(m_nRecordNumber) < kNoRecord &&
        m_pRegister->m_pPrototype != this;
    if (routed)
        menu.AppendMenu(
            MF_STRING,
            table->AddRelatedRecordsEntry(kCmdMatingLitterMates, int(m_pRegister->m_nIndex), m_nRecordNumber),
            RecordMenuItemText(kCmdMatingLitterMates));
    else
        AppendRecordMenuItem(menu, kCmdMatingLitterMates);
}

void CMatingRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    AppendLinkedRecordsSubmenu(
        *this, menu, table, ParentLinkedRecords(kMatingFieldFather, kMatingFieldMother, UseSimplifiedAnimalEntSheet));
}

void CMatingRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "~Father~", {35318, 35319, 35320});
    AppendRecordMenuPopup(menu, "~Mother~", {35321, 35322, 35323});
    menu.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendLinkedRecordsSubmenu(
        *this, menu, table, ParentLinkedRecords(kMatingFieldFather, kMatingFieldMother, UseSimplifiedAnimalEntSheet));
    menu.AppendMenu(MF_SEPARATOR);
}

void CMatingRecord::AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable*)
{
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    menu.AppendMenu(MF_SEPARATOR);
    advanced.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuItem(advanced, kCmdMatingTagAncestors);
    AppendRecordMenuItem(advanced, kCmdMatingTagDescendants);
}

void CMatingRecord::AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable*)
{
    AppendRecordMenuItem(menu, kCmdMatingLitterMates);
    menu.AppendMenu(MF_SEPARATOR);
    advanced.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuItem(advanced, kCmdMatingGeneProbability);
}
