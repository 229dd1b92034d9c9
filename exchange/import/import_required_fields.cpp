// Whether a new record may be made for an import record: every field its record type
// requires must be given, unless a record made through that link receives it by itself
// (an animal made as a father gets its sex, a contact made as a breeder its Breeder mark).
#include "exchange/import/importing_dlg.h"

#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <vector>

BOOL CImportingDlg::CheckRequiredFields(int linkFieldId, const CFieldIdList& present)
{
    if (!m_pRegister || !m_pRegister->m_pFieldTable)
        return TRUE;
    CRecordRegister* reg = linkFieldId == 0 ? m_pRegister : GetLinkedRegister(linkFieldId);
    if (!reg || !reg->m_pFieldTable)
        return TRUE;
    const DWORD roles = linkFieldId != 0 ? m_pRegister->m_pFieldTable->GetLinkRoles(linkFieldId) : 0;
    const CFieldIdList& automatic = InitialisedFieldIds(*reg, roles);
    std::vector<int> missing, notGiven;
    const CFieldIdList& required = reg->m_pFieldTable->m_requiredFields;
    for (int i = 0; i < required.GetCount(); ++i) {
        const int id = required.GetAt(i);
        if (automatic.Contains(id) || present.Contains(id))
            continue;
        const CFieldValue* value = FindImportValue(linkFieldId, id);
        if (!value)
            missing.push_back(id);
        else if (!value->IsSet())
            notGiven.push_back(id);
    }
    if (missing.empty() && notGiven.empty())
        return TRUE;
    // The link's name is only for the message: a field's name is made from its terms, and
    // a pass asks here for every link of every record.
    CString linkName;
    if (linkFieldId != 0)
        linkName = m_pRegister->GetFieldName(linkFieldId);
    if (!missing.empty()) {
        CString text = "The " + reg->FormatFieldList(missing) + (missing.size() == 1 ? " is" : " are") +
            " missing from the import data";
        if (linkFieldId != 0)
            text += " for the '" + linkName + "' field";
        text += ". The record cannot be imported.\n\nYou can:\n- skip this record, or\n- edit the missing fields by "
                "hand (use the Edit Field... button), or\n- you may need to adjust the import parameters and then "
                "retry.";
        TellRefusal(text);
        return FALSE;
    }
    if (!notGiven.empty()) {
        CString text = "The " + reg->FormatFieldList(notGiven) + (notGiven.size() == 1 ? " is" : " are") + " not given";
        if (linkFieldId != 0)
            text += " for the '" + linkName + "' field";
        text += ".\n\nYou need to give data for ";
        text += notGiven.size() == 1 ? "this field" : "these fields";
        text += " in order for the record to be added.";
        TellRefusal(text);
        return FALSE;
    }
    return TRUE;
}

const CFieldIdList& CImportingDlg::InitialisedFieldIds(CRecordRegister& reg, DWORD roles)
{
    const auto key = std::make_pair(static_cast<const CRecordRegister*>(&reg), roles);
    auto it = m_initialisedIds.find(key);
    if (it == m_initialisedIds.end()) {
        CFieldIdList ids;
        if (reg.m_pPrototype)
            reg.m_pPrototype->GetInitialisedFieldIds(roles, ids);
        it = m_initialisedIds.emplace(key, ids).first;
    }
    return it->second;
}
