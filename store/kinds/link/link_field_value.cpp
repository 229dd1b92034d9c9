/*
 * Resolves a link through the register it points into: the value holds only a record number, and
 * display text and comparisons by field come from the linked record, fetched through
 * GetLinkedRegister. The class of the key or condition passed in picks the route: CLinkSortKey and
 * CLinkMatch send the question on to the linked record, while the record-number classes are
 * settled on the number alone. CreateSortKey and CreateMatch decide which of the two a caller
 * gets. The register is not remembered between calls.
 */
#include "store/kinds/link/link_field_value.h"

#include "store/fields/field_table.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/roles/field_role_arrays.h"

#include <memory>
#include "store/registers/register_types.h"

// A value of another kind is ignored and leaves this one as it was. The flag travels with the
// number because IsSet needs both; the field id is not copied.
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
    // The cast is unchecked, so the caller must pass a link value.
    const auto& o = static_cast<const CLinkFieldValue&>(other);
    return m_nRecord == o.m_nRecord;
}

// Depends on m_nFieldId, by which the field table finds the link definition. A field without a
// definition gives null too, so callers must be ready for null even with a complete register.
CRecordRegister* CLinkFieldValue::GetLinkedRegister(const CRecordRegister* reg) const
{
    if (!reg || !reg->m_pFieldTable || !reg->m_pDocument)
        return nullptr;
    const CFieldTable::LinkDef* link = reg->m_pFieldTable->FindLinkByField(m_nFieldId);
    return link ? GetRegisterOfType(reg->m_pDocument, link->targetRegister) : nullptr;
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
    // These tests come before the direction is applied, which keeps unset links last in a
    // descending order too: unset against record 5 gives 1 whichever way ascending stands.
    if (!IsSet())
        return other.IsSet() ? 1 : 0;
    if (!other.IsSet())
        return -1;
    if (m_nRecord == other.m_nRecord)
        return 0;
    CRecordRegister* linked = GetLinkedRegister(reg);
    if (!linked)
        return 0;
    CFieldRef refA, refB;
    const CFieldValue* a = linked->GetRecordField(refA, LONG(m_nRecord), linkedFieldId, variant);
    const CFieldValue* b = linked->GetRecordField(refB, LONG(other.m_nRecord), linkedFieldId, variant);
    const bool hasA = a && a->IsSet();
    const bool hasB = b && b->IsSet();
    if (!hasA)
        return hasB ? 1 : 0;
    if (!hasB)
        return -1;
    // Only two present values reach the direction: when compareValues gives -1, ascending returns
    // -1 and descending 1.
    const int order = compareValues(*a, *b);
    return ascending ? order : -order;
}

namespace {
// The prototype value of the linked type's reference field, owned by the caller; null
// without a linked register.
CFieldValue* ReferencePrototype(CRecordRegister* linked, int* fieldId)
{
    // The field id is written only past this test, so callers may use it only when they get a
    // prototype.
    if (!linked || !linked->m_pFieldTable)
        return nullptr;
    *fieldId = linked->m_pFieldTable->m_nReferenceField;
    return linked->m_pFieldTable->CreateFieldValue(*fieldId);
}

int RecordOrder(DWORD a, DWORD b, const CFieldSortKey& key)
{
    const int order = a < b ? -1 : a > b ? 1 : 0;
    return key.IsAscending() ? order : -order;
}
} // namespace

int CLinkFieldValue::Compare(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key,
                             int variant) const
{
    int result = 0;
    if (CompareNotSet(other, result))
        return result;
    const DWORD otherRecord = other.GetValueWord();
    // Equal numbers are settled before the register is looked up or a linked record read.
    if (m_nRecord == otherRecord)
        return 0;
    if (const auto* link = dynamic_cast<const CLinkSortKey*>(&key))
        return link->CompareLinkedRecords(m_nRecord, otherRecord, GetLinkedRegister(reg), variant);
    return RecordOrder(m_nRecord, otherRecord, key);
}

// What the bound holds depends on the key. With a secondary key it is a value of the linked field,
// so the linked record's value is fetched and compared under that key; otherwise it is read as a
// record number. Record 5 against bound 9 gives -1 under an ascending record-number key and 1
// under a descending one.
int CLinkFieldValue::CompareForIndex(const CFieldValue& bound, CRecordRegister* reg, const CFieldSortKey& key,
                                     int variant) const
{
    int result = 0;
    if (CompareNotSet(bound, result))
        return result;
    const auto* link = dynamic_cast<const CLinkSortKey*>(&key);
    if (!link || !link->m_pSecondary)
        return RecordOrder(m_nRecord, bound.GetValueWord(), key);
    CRecordRegister* linked = GetLinkedRegister(reg);
    if (!linked)
        return 0;
    CFieldRef ref;
    const CFieldValue* value = linked->GetRecordField(ref, LONG(m_nRecord), link->m_pSecondary->m_nFieldId, variant);
    // A null value sorts after the bound in both directions; one that exists but is not set is
    // left to its own Compare.
    if (!value)
        return 1;
    return value->Compare(bound, linked, *link->m_pSecondary, variant);
}

BOOL CLinkFieldValue::Matches(CRecordRegister* reg, const CFieldMatch& match, int variant) const
{
    BOOL result = FALSE;
    // When the mode alone gives the answer, the condition's class is not looked at. Past this
    // point a condition of neither link class matches nothing.
    if (MatchesByMode(match, result))
        return result;
    if (const auto* link = dynamic_cast<const CLinkMatch*>(&match))
        return link->MatchesLinkedRecord(m_nRecord, GetLinkedRegister(reg), variant);
    if (const auto* record = dynamic_cast<const CDynamicLinkMatch*>(&match))
        return record->m_nRecord == m_nRecord;
    return FALSE;
}

CFieldSortKey* CLinkFieldValue::CreateSortKey(int fieldId, CRecordRegister* reg, BOOL dynamic) const
{
    CRecordRegister* linked = GetLinkedRegister(reg);
    int referenceField = 0;
    std::unique_ptr<CFieldValue> prototype(dynamic ? nullptr : ReferencePrototype(linked, &referenceField));
    // The secondary key comes from the reference field's own kind and passes to the CLinkSortKey,
    // which owns it; the prototype is freed on return.
    CFieldSortKey* secondary = prototype ? prototype->CreateSortKey(referenceField, linked, FALSE) : nullptr;
    // Without a linked type to order by, links order by record number.
    if (!secondary)
        return new CDynamicLinkSortKey(fieldId);
    return new CLinkSortKey(fieldId, secondary);
}

CFieldMatch* CLinkFieldValue::CreateMatch(int fieldId, CRecordRegister* reg, BOOL dynamic) const
{
    CRecordRegister* linked = GetLinkedRegister(reg);
    int referenceField = 0;
    std::unique_ptr<CFieldValue> prototype(dynamic ? nullptr : ReferencePrototype(linked, &referenceField));
    std::unique_ptr<CFieldMatch> condition(prototype ? prototype->CreateMatch(referenceField, linked, FALSE) : nullptr);
    if (!condition) {
        // The record number is still 0x100000 here, so the condition meets no set link until a
        // record is put in.
        auto* record = new CDynamicLinkMatch(fieldId);
        record->m_nMode = kModeSpecific;
        return record;
    }
    auto* match = new CLinkMatch(fieldId);
    match->m_nMode = kModeSpecific;
    // The match keeps a copy, so the condition made above stays with its unique_ptr and is freed
    // on return.
    match->SetCondition(*condition);
    return match;
}

void CLinkFieldValue::AddMatchFor(CMatchArray& conditions, CRecordRegister*) const
{
    // A record-number condition is used because a CLinkMatch takes nothing from a value.
    AppendExactMatch(conditions, new CDynamicLinkMatch(m_nFieldId));
}

CFieldReplace* CLinkFieldValue::CreateReplace(int fieldId, CRecordRegister*, int) const
{
    auto* replace = new CLinkReplace(fieldId);
    replace->SetFromValue(*this);
    return replace;
}

CString CLinkFieldValue::GetTextForKey(CRecordRegister* reg, const CFieldSortKey* key) const
{
    const auto* link = dynamic_cast<const CLinkSortKey*>(key);
    // Text needs a set link and a key with a secondary field; a null key, a record-number key or a
    // missing register gives an empty string.
    CRecordRegister* linked = link && link->m_pSecondary && IsSet() ? GetLinkedRegister(reg) : nullptr;
    if (!linked)
        return CString();
    CFieldRef ref;
    const CFieldValue* value = linked->GetRecordField(ref, LONG(m_nRecord), link->m_pSecondary->m_nFieldId, 0);
    return value ? value->GetTextForKey(linked, nullptr) : CString();
}
