// Where the trial mating's commands appear: its context menu (Add Mating With Same Parents,
// then the Search and Tag submenus of its related records and the Linked Records submenu
// of its parents and their breeders and owners), and the trial mating list's Record, Tag
// and Tools menus. The menus hold plain command ids; the list routes each to the selected
// trial mating.
#include "breeding/commands/parent_linked_records.h"
#include "breeding/trial_matings/trial_mating_commands.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_menus.h"
#include "store/registers/context_command_table.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"

#include <vector>

namespace {

// 0 is a separator.
const std::vector<UINT> kSearchItems = {35304, 35305, 35306, 0, 35307, 35308};
const std::vector<UINT> kTagItems = {35309, 35310, 35311, 0, 35312, 35313};

} // namespace

void CTrialMatingRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    // Inside another record's menu (the Linked Records of an animal, say) the id goes
    // through the table, so that it acts on this trial mating and not on the one selected.
    const bool routed = table && m_pRegister && m_nRecordNumber >= 0 && DWORD(m_nRecordNumber) < kNoRecord &&
        m_pRegister->m_pPrototype != this;
    if (routed)
        menu.AppendMenu(
            MF_STRING,
            table->AddRelatedRecordsEntry(kCmdAddMatingWithSameParents, int(m_pRegister->m_nIndex), m_nRecordNumber),
            RecordMenuItemText(kCmdAddMatingWithSameParents));
    else
        AppendRecordMenuItem(menu, kCmdAddMatingWithSameParents);
}

void CTrialMatingRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    AppendLinkedRecordsSubmenu(
        *this, menu, table,
        ParentLinkedRecords(kTrialMatingFieldFather, kTrialMatingFieldMother, UseSimplifiedAnimalEntSheet));
}

void CTrialMatingRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "~Father~", {35318, 35319, 35320});
    AppendRecordMenuPopup(menu, "~Mother~", {35321, 35322, 35323});
    menu.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendLinkedRecordsSubmenu(
        *this, menu, table,
        ParentLinkedRecords(kTrialMatingFieldFather, kTrialMatingFieldMother, UseSimplifiedAnimalEntSheet));
    menu.AppendMenu(MF_SEPARATOR);
}

void CTrialMatingRecord::AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable*)
{
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    menu.AppendMenu(MF_SEPARATOR);
    advanced.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuItem(advanced, kCmdTrialMatingTagAncestors);
    AppendRecordMenuItem(advanced, kCmdTrialMatingTagDescendants);
}

void CTrialMatingRecord::AppendReportMenuCommands(CMenu&, CMenu& advanced, CContextCommandTable*)
{
    // Unlike the mating's, the Tools menu itself gets nothing.
    advanced.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuItem(advanced, kCmdTrialMatingGeneProbability);
}
