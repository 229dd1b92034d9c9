/*
 * Resolves a link field's record number to the register it points into, and uses that register for
 * the record's name and for sorting by one of its fields. The owning register's field table names
 * the target register, and its document supplies it. Text and comparison both go through
 * GetLinkedRegister and cope with a null answer.
 */
#include "store/link_field_value.h"

#include "store/field_ref.h"
#include "store/field_table.h"
#include "store/record_register.h"
#include "store/register_set.h"

void CLinkFieldValue::CopyValue(const CFieldValue& other)
{
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CLinkFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_nRecord = o.m_nRecord;
}

BOOL CLinkFieldValue::IsEqualValue(const CFieldValue& other) const
{
    const auto& o = static_cast<const CLinkFieldValue&>(other);
    return m_nRecord == o.m_nRecord;
}

CRecordRegister* CLinkFieldValue::GetLinkedRegister(const CRecordRegister* reg) const
{
    // A register without a field table or document cannot resolve links, so callers get null, as
    // they do for a field with no link definition.
    if (!reg || !reg->m_pFieldTable || !reg->m_pDocument)
        return nullptr;
    const CFieldTable::LinkDef* link = reg->m_pFieldTable->FindLinkByField(m_nFieldId);
    return link ? reg->m_pDocument->GetRegister(link->targetRegister) : nullptr;
}

CString CLinkFieldValue::GetText(CRecordRegister* reg) const
{
    CString name;
    if (!IsSet())
        return name;
    if (CRecordRegister* linked = GetLinkedRegister(reg))
        linked->GetRecordName(name, LONG(m_nRecord));
    return name;
}

CString CLinkFieldValue::Render(CRecordRegister* reg, LONG, const CStringArray&, int) const
{
    return GetText(reg);
}

int CLinkFieldValue::CompareByLinkedField(const CLinkFieldValue& other, CRecordRegister* reg, int linkedFieldId,
                                          int variant, BOOL ascending, ValueOrder compareValues) const
{
    // Unset links come after set ones whichever way the sort runs, since these returns pass by the
    // ascending test below.
    if (!IsSet())
        return other.IsSet() ? 1 : 0;
    if (!other.IsSet())
        return -1;
    if (m_nRecord == other.m_nRecord)
        return 0;
    CRecordRegister* linked = GetLinkedRegister(reg);
    if (!linked)
        return 0;
    // The references must outlive compareValues, because a value decoded for the read is deleted
    // along with its reference.
    CFieldRef refA, refB;
    const CFieldValue* a = linked->GetRecordField(refA, LONG(m_nRecord), linkedFieldId, variant);
    const CFieldValue* b = linked->GetRecordField(refB, LONG(other.m_nRecord), linkedFieldId, variant);
    const bool hasA = a && a->IsSet();
    const bool hasB = b && b->IsSet();
    if (!hasA)
        return hasB ? 1 : 0;
    if (!hasB)
        return -1;
    const int order = compareValues(*a, *b);
    // Only the order of two set values is turned round: 1 from compareValues becomes -1 when
    // descending.
    return ascending ? order : -order;
}
