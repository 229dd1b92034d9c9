// The vet record register's standard list views, a vet record's related lists (the vet
// records of the same animal, of the same vet), its commands that show or tag them, and
// where they appear: its context menu, the vet record list's Record and Tag menus,
// with the Linked Records submenu of its animal, that animal's breeders and owners, and
// its vet.
#include "health/health_common.h"
#include "health/vet_visits/vet_visit_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_commands.h"
#include "shell/record_types.h"
#include "ui/commands/command_object.h"

#include <memory>
#include <vector>

void CVetVisitRecord::CreateStandardIndexes(CRecordRegister* reg)
{
    if (!reg)
        return;
    CreateHealthIndexes(VetVisitTypeDesc(), *reg, {kVetFieldSummary}, "date", TRUE);
}

BOOL CVetVisitRecord::GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                                           CString& caption)
{
    return GetHealthRelatedRecords(VetVisitTypeDesc(), *this, relation, related, index, caption);
}

BOOL CVetVisitRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        std::unique_ptr<CCommandObject> command(MakeRelatedRecordsCommand(this, kRegVetRec, nID));
        if (command && DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CVetVisitRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    AppendHealthAssociatedMenus(VetVisitTypeDesc(), *this, menu, table);
}

void CVetVisitRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    AppendHealthRecordMenuSubmenus(VetVisitTypeDesc(), *this, menu, table);
}

void CVetVisitRecord::AppendTagMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendHealthTagMenuCommands(VetVisitTypeDesc(), menu);
}
