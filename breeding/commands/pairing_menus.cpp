/*
 * Builds the menu parts that matings and trial matings have in common, with the commands taken
 * from the caller's PairingMenuIds. Each function appends to a menu it is given, so the order of
 * the calls is the order of the items.
 */
#include "breeding/commands/pairing_menus.h"

#include "breeding/commands/parent_linked_records.h"
#include "platform/menus/menu.h"
#include "records/common/record_menus.h"
#include "store/records/record.h"
#include "store/registers/context_command_table.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"

void AppendPairingTypeCommand(CRecord& record, CMenu& menu, CContextCommandTable* table, const PairingMenuIds& ids)
{
    SeparateRecordMenu(menu);
    CRecordRegister* reg = record.m_pRegister;
    // Routing needs a table, a register and a stored record: the prototype and records without a
    // valid number get the plain command id. The sign is tested before the cast, as -1 would turn
    // into a huge DWORD.
    const bool routed = table && reg && record.m_nRecordNumber >= 0 &&
        DWORD(record.m_nRecordNumber) < CRecord::kNoRecord && reg->m_pPrototype != &record;
    if (routed)
        menu.AppendMenu(MF_STRING,
                        table->AddRelatedRecordsEntry(ids.typeCommand, int(reg->m_nIndex), record.m_nRecordNumber),
                        RecordMenuItemText(ids.typeCommand));
    else
        AppendRecordMenuItem(menu, ids.typeCommand);
}

void AppendPairingAssociatedMenus(CRecord& record, CMenu& menu, CContextCommandTable* table, const PairingMenuIds& ids)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", ids.searchItems);
    AppendRecordMenuPopup(menu, "Tag Associated Records", ids.tagItems);
    AppendLinkedRecordsSubmenu(record, menu, table,
                               ParentLinkedRecords(ids.fatherField, ids.motherField, UseSimplifiedAnimalEntSheet));
}

void AppendPairingRecordMenuSubmenus(CRecord& record, CMenu& menu, CContextCommandTable* table,
                                     const PairingMenuIds& ids)
{
    SeparateRecordMenu(menu);
    // The parents' command ids are fixed here and not part of PairingMenuIds, so both pairing
    // types have to answer to the same ones.
    AppendRecordMenuPopup(menu, "~Father~", {35318, 35319, 35320});
    AppendRecordMenuPopup(menu, "~Mother~", {35321, 35322, 35323});
    menu.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuPopup(menu, "Search For Associated Records", ids.searchItems);
    AppendLinkedRecordsSubmenu(record, menu, table,
                               ParentLinkedRecords(ids.fatherField, ids.motherField, UseSimplifiedAnimalEntSheet));
    menu.AppendMenu(MF_SEPARATOR);
}

void AppendPairingTagMenuCommands(CMenu& menu, CMenu& advanced, const PairingMenuIds& ids)
{
    AppendRecordMenuPopup(menu, "Tag Associated Records", ids.tagItems);
    menu.AppendMenu(MF_SEPARATOR);
    // The separator sets the two tag commands off from whatever the advanced menu already holds.
    advanced.AppendMenu(MF_SEPARATOR);
    AppendRecordMenuItem(advanced, ids.tagAncestors);
    AppendRecordMenuItem(advanced, ids.tagDescendants);
}
