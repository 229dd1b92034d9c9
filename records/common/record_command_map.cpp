/*
 * Turns a chosen dynamic menu id back into its record and real command, and hands both to the
 * record's register.
 */
#include "records/common/record_command_map.h"

#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"

BOOL CRecordCommandMap::Dispatch(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const Entry* entry = GetEntry(id);
    if (!entry || !m_pDocument)
        return FALSE;
    // Negative numbers are refused before the cast to DWORD can make them large positive ones.
    if (entry->record < 0 || DWORD(entry->record) >= CRecord::kNoRecord)
        return FALSE;
    CRecordRegister* reg = m_pDocument->GetRegister(entry->reg);
    if (!reg || !reg->IsAllocated(entry->record) || reg->m_bInChanges)
        return FALSE;
    return reg->RouteRecordCommand(entry->record, entry->command, code, extra, handlerInfo);
}
