// The accounting record's commands: show or tag the other accounting records of the same
// animal or the same contact; and where they appear (its context menu, the accounting
// list's Record and Tag menus, with the Linked Records submenu of its animal, that
// animal's breeders and owners, and its contact).
#include "animals/animal_record.h"
#include "contacts/accounts/accounting_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_commands.h"
#include "records/common/record_menus.h"
#include "shell/record_types.h"
#include "store/registers/context_command_table.h"
#include "store/registers/record_register.h"
#include "ui/commands/command_object.h"
#include "ui/preferences/preferences.h"

#include <memory>
#include <vector>

namespace {

const std::vector<UINT> kSearchItems = {kCmdAcctSearchSameAnimal, kCmdAcctSearchSameContact};
const std::vector<UINT> kTagItems = {kCmdAcctTagSameAnimal, kCmdAcctTagSameContact};

// The animal, its breeders and owners (one each with the simplified animal sheet), then
// the contact.
std::vector<LinkedRecordsEntry> AccountingLinkedRecords(BOOL simplified)
{
    std::vector<LinkedRecordsEntry> entries;
    if (simplified) {
        for (int further : {0, kAnimalFieldBreeder, kAnimalFieldOwner})
            entries.push_back({kAcctFieldAnimal, further});
    } else {
        for (int further : {0, kAnimalFieldBreeder, kAnimalFieldAdditionalBreeder2, kAnimalFieldAdditionalBreeder3,
                            kAnimalFieldOwner, kAnimalFieldAdditionalOwner2, kAnimalFieldAdditionalOwner3})
            entries.push_back({kAcctFieldAnimal, further});
    }
    entries.push_back({0, 0});
    entries.push_back({kAcctFieldContact, 0});
    return entries;
}

} // namespace

BOOL CAccountingRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        std::unique_ptr<CCommandObject> command(MakeRelatedRecordsCommand(this, kRegAcct, nID));
        if (command && DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CAccountingRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    AppendLinkedRecordsSubmenu(*this, menu, table, AccountingLinkedRecords(UseSimplifiedAnimalEntSheet));
}

void CAccountingRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", kSearchItems);
    AppendLinkedRecordsSubmenu(*this, menu, table, AccountingLinkedRecords(UseSimplifiedAnimalEntSheet));
    menu.AppendMenu(MF_SEPARATOR);
}

void CAccountingRecord::AppendTagMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendRecordMenuPopup(menu, "Tag Associated Records", kTagItems);
    menu.AppendMenu(MF_SEPARATOR);
}
