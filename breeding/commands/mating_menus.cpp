// Where the mating's commands appear: its context menu (Litter Mates, then the Search and Tag
// submenus of its related records and the Linked Records submenu of its parents and their
// breeders and owners), and the mating list's Record, Tag and Tools menus. The menus hold
// plain command ids; the list routes each to the selected mating.
#include "breeding/commands/mating_commands.h"
#include "breeding/commands/pairing_menus.h"
#include "breeding/mating_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_menus.h"

namespace {

// 0 is a separator.
const PairingMenuIds kMenus = {
    kMatingFieldFather,
    kMatingFieldMother,
    kCmdMatingLitterMates,
    {35235, 0, 35236, 35237, 35238, 0, 35239, 35240},
    {35241, 0, 35242, 35243, 35244, 0, 35245, 35246},
    kCmdMatingTagAncestors,
    kCmdMatingTagDescendants,
};

} // namespace

void CMatingRecord::AppendTypeCommands(CMenu& menu, CContextCommandTable* table)
{
    AppendPairingTypeCommand(*this, menu, table, kMenus);
}

void CMatingRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    AppendPairingAssociatedMenus(*this, menu, table, kMenus);
}

void CMatingRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    AppendPairingRecordMenuSubmenus(*this, menu, table, kMenus);
}

void CMatingRecord::AppendTagMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable*)
{
    AppendPairingTagMenuCommands(menu, advanced, kMenus);
}

void CMatingRecord::AppendReportMenuCommands(CMenu& menu, CMenu& advanced, CContextCommandTable*)
{
    AppendRecordMenuItem(menu, kCmdMatingLitterMates);
    menu.AppendMenu(MF_SEPARATOR);
    advanced.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuItem(advanced, kCmdMatingGeneProbability);
}
