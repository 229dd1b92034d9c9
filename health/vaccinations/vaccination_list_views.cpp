// The vaccination register's standard list views, a vaccination's related lists (the
// vaccinations of the same animal, of the same vet), its commands that show or tag them,
// and where they appear: its context menu, the vaccination list's Record and Tag menus,
// with the Linked Records submenu of its animal, that animal's breeders and owners, and
// its vet.
#include "health/health_common.h"
#include "health/vaccinations/vaccination_record.h"
#include "platform/menus/menu.h"
#include "records/common/record_commands.h"
#include "shell/record_types.h"
#include "ui/commands/command_object.h"

#include <memory>
#include <vector>

void CVaccinationRecord::CreateStandardIndexes(CRecordRegister* reg)
{
    if (!reg)
        return;
    std::vector<int> types;
    for (int row = 0; row < kJabRowCount; ++row)
        types.push_back(JabTypeField(row));
    CreateHealthIndexes(VaccinationTypeDesc(), *reg, types, "bydate", FALSE);
}

BOOL CVaccinationRecord::GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                                           CString& caption)
{
    return GetHealthRelatedRecords(VaccinationTypeDesc(), *this, relation, related, index, caption);
}

BOOL CVaccinationRecord::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) {
        std::unique_ptr<CCommandObject> command(MakeRelatedRecordsCommand(this, kRegJabRec, nID));
        if (command && DispatchCommandObject(this, command.get(), nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CRecord::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CVaccinationRecord::AppendAssociatedMenus(CMenu& menu, CContextCommandTable* table)
{
    AppendHealthAssociatedMenus(VaccinationTypeDesc(), *this, menu, table);
}

void CVaccinationRecord::AppendRecordMenuSubmenus(CMenu& menu, int, int, CContextCommandTable* table)
{
    AppendHealthRecordMenuSubmenus(VaccinationTypeDesc(), *this, menu, table);
}

void CVaccinationRecord::AppendTagMenuCommands(CMenu& menu, CMenu&, CContextCommandTable*)
{
    AppendHealthTagMenuCommands(VaccinationTypeDesc(), menu);
}
