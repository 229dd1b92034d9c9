// Where the trial mating's commands appear: its context menu (Add Mating With Same Parents,
// then the Search and Tag submenus of its related records and the Linked Records submenu
// of its parents and their breeders and owners), and the trial mating list's Record, Tag
// and Tools menus. The menus hold plain command ids; the list routes each to the selected
// trial mating.
#include "breeding/commands/pairing_menus.h"
#include "breeding/trial_matings/trial_mating_commands.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_menus.h"

namespace {

// 0 is a separator.
const PairingMenuIds kMenus = {
    kTrialMatingFieldFather,
    kTrialMatingFieldMother,
    kCmdAddMatingWithSameParents,
    {35304, 35305, 35306, 0, 35307, 35308},
    {35309, 35310, 35311, 0, 35312, 35313},
    kCmdTrialMatingTagAncestors,
    kCmdTrialMatingTagDescendants,
};

} // namespace

void CTrialMatingRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable* table)
{
    AppendPairingTypeCommand(*this, menu, table, kMenus);
}

void CTrialMatingRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    AppendPairingAssociatedMenus(*this, menu, table, kMenus);
}

void CTrialMatingRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    AppendPairingRecordMenuSubmenus(*this, menu, table, kMenus);
}

void CTrialMatingRecord::AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable*)
{
    AppendPairingTagMenuCommands(menu, advanced, kMenus);
}

void CTrialMatingRecord::AppendReportMenuCommands(CMenu&, CMenu& advanced, CContextCommandTable*)
{
    // Unlike the mating's, the Tools menu itself gets nothing.
    advanced.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuItem(advanced, kCmdTrialMatingGeneProbability);
}
