// The checks of required and unique fields made before a record is kept.
#include "store/changes/equal_values_criteria.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <memory>
#include <vector>

CString CRecord::CheckRequiredFields(CString& message, CFieldIdList* missing)
{
    message.Empty();
    if (missing)
        missing->RemoveAll();
    if (!m_pFieldTable || !m_pRegister)
        return message;
    std::vector<int> unset;
    const CFieldIdList& required = m_pFieldTable->m_requiredFields;
    for (int i = 0; i < required.GetCount(); ++i) {
        const CFieldValue* value = PeekField(required.GetAt(i));
        if (!value || !value->IsSet())
            unset.push_back(required.GetAt(i));
    }
    if (unset.empty())
        return message;
    message = "The " + m_pRegister->FormatFieldList(unset) + " must be specified.";
    if (missing)
        for (int id : unset)
            missing->Add(id);
    return message;
}

CString CRecord::CheckUniqueFields(CString& message, LONG* clash)
{
    message.Empty();
    if (clash)
        *clash = LONG(kNoRecord);
    CRecordIndex* index = m_pRegister ? m_pRegister->FindIndex("d-uniq") : nullptr;
    if (!index || !m_pFieldTable)
        return message;
    // Restrictive: a type without unique fields has no conditions, which match nothing.
    CEqualValuesCriteria criteria;
    const CFieldIdList& unique = m_pFieldTable->m_uniqueFields;
    for (int i = 0; i < unique.GetCount(); ++i)
        if (const CFieldValue* value = GetField(unique.GetAt(i)))
            criteria.AddEqualCondition(*value);
    const LONG position = index->Search(criteria, 0, m_nRecordNumber, 0, VariantCurrent);
    if (position < 0)
        return message;
    const LONG other = LONG(index->GetAt(position));
    if (clash)
        *clash = other;
    const int count = unique.GetCount();
    message = "The ";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            message += i + 1 == count ? " and " : ", ";
        message += m_pRegister->GetFieldName(unique.GetAt(i));
    }
    message += count == 1 ? " field" : " fields";
    CString name;
    m_pRegister->GetRecordName(name, other);
    message += " must be unique. There is another " + m_pFieldTable->m_strSingular + " ('" + name + "') that matches ";
    message += count == 1 ? "this field." : "these fields.";
    if (!m_pFieldTable->m_strUniqueAdvice.IsEmpty()) {
        CString advice;
        ExpandTerms(m_pFieldTable->m_strUniqueAdvice.GetString(), advice, nullptr, nullptr, '~', '~',
                    static_cast<const char*>(nullptr));
        message += "\n\n" + advice;
    }
    return message;
}
