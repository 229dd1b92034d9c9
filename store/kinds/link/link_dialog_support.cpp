/*
 * Finds field data for the link dialogs, answering null or an empty list when the register lacks
 * it.
 */
#include "store/kinds/link/link_dialog_support.h"

#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

CFieldValue* LinkDialogPrototypeOf(CRecordRegister* reg, int fieldId)
{
    if (!reg || !reg->m_pPrototype || fieldId <= 0)
        return nullptr;
    return reg->m_pPrototype->GetField(fieldId, VariantCurrent);
}

const CFieldIdList& LinkCompareFieldsOf(CRecordRegister* linked)
{
    // The answer refers to the table's own list, so it must not be kept beyond the table.
    return linked && linked->m_pFieldTable ? linked->m_pFieldTable->m_linkCompareFields : EmptyFieldIdList();
}
