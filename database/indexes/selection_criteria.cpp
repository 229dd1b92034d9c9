/*
 * Holds a set of field conditions with one mode that decides how they combine, and tests records
 * against them. It can also turn a condition on an index's key field into a pair of bounds, so
 * that a search need not visit the whole index. Copies own clones of the conditions, and a load
 * that fails ends with none.
 */
#include "database/indexes/selection_criteria.h"

#include "core/storage/database_exception.h"
#include "database/indexes/sort_order.h"
#include "platform/files/archive.h"
#include "store/fields/field_value.h"
#include "store/records/archive_frame.h"
#include "store/records/record.h"

IMPLEMENT_DYNCREATE(CSelectionCriteria, CObject)

namespace {

constexpr int kCriteriaExpected = 8040;
constexpr int kCriteriaUnsupported = 8083;

} // namespace

CSelectionCriteria& CSelectionCriteria::operator=(const CSelectionCriteria& other)
{
    // Keeps CopyFrom from running with the array as its own source.
    if (this != &other) {
        m_conditions.CopyFrom(other.m_conditions);
        m_nMode = other.m_nMode;
    }
    return *this;
}

BOOL CSelectionCriteria::IsEqual(const CSelectionCriteria& other) const
{
    // Modes are compared as zero or not zero, the same way IsInclusive reads them, so 1 and 2
    // count as equal.
    return (m_nMode != 0) == (other.m_nMode != 0) && m_conditions.IsEqual(other.m_conditions);
}

void CSelectionCriteria::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteFrameWord(ar, kMarker, 0);
        m_conditions.Serialize(ar);
        ar << DWORD(BYTE(m_nMode));
        return;
    }
    m_conditions.DeleteAll();
    try {
        ReadFrameWord(ar, kMarker, 0, kCriteriaExpected, kCriteriaUnsupported);
        m_conditions.Serialize(ar);
        DWORD mode = 0;
        ar >> mode;
        m_nMode = int(mode);
    } catch (...) {
        // A partly read array is not kept; the exception goes on to the caller. The mode is
        // assigned last, so it keeps its old value here.
        m_conditions.DeleteAll();
        throw;
    }
}

BOOL CSelectionCriteria::Matches(CRecord& record, int variant) const
{
    const int count = GetConditionCount();
    // With no conditions, relaxed criteria match every record and restrictive ones match none.
    if (count == 0)
        return IsInclusive();
    for (int i = 0; i < count; ++i) {
        const CFieldMatch* match = GetCondition(i);
        BOOL holds = FALSE;
        if (match) {
            const CFieldValue* value = record.PeekField(match->m_nFieldId, variant);
            // A record without the field satisfies only a "no value" condition. An empty slot
            // never holds, so it fails restrictive matching and is passed over in relaxed
            // matching.
            holds = value ? value->Matches(record.m_pRegister, *match, variant) : match->m_nMode == kModeNoValue;
        }
        if (IsInclusive() && holds)
            return TRUE;
        if (!IsInclusive() && !holds)
            return FALSE;
    }
    // Getting here means nothing settled it early: in relaxed mode no condition held, in
    // restrictive mode all did.
    return !IsInclusive();
}

BOOL CSelectionCriteria::GetFieldRange(const CIndexSortOrder& order, int key, std::unique_ptr<CFieldSortKey>& rangeKey,
                                       std::unique_ptr<CFieldValue>& lower, std::unique_ptr<CFieldValue>& upper) const
{
    const auto* sortOrder = dynamic_cast<const CSortOrder*>(&order);
    const CFieldSortKey* indexKey = sortOrder ? sortOrder->GetKey(key) : nullptr;
    if (!indexKey)
        return FALSE;
    // The first condition on a specific value of the key's field.
    const CFieldMatch* match = nullptr;
    for (int i = 0; i < GetConditionCount() && !match; ++i) {
        const CFieldMatch* candidate = GetCondition(i);
        if (candidate && candidate->IsSpecificOn(*indexKey))
            match = candidate;
    }
    if (!match)
        return FALSE;
    CFieldSortKey* k = nullptr;
    CFieldValue* low = nullptr;
    CFieldValue* high = nullptr;
    if (!match->GetRange(&k, &low, &high))
        return FALSE;
    std::unique_ptr<CFieldSortKey> own(k);
    std::unique_ptr<CFieldValue> l(low), h(high);
    if (!own)
        return FALSE;
    // A descending index meets the upper bound first.
    if (!indexKey->IsAscending()) {
        // For bounds 10 and 20 on a descending key, lower becomes 20 and upper 10.
        std::swap(l, h);
        own->SetAscending(FALSE);
    }
    if (!indexKey->HasSameOptions(*own))
        return FALSE;
    // The bounds are handed over only after the checks, so a FALSE return leaves the caller's
    // pointers as they were.
    lower = std::move(l);
    upper = std::move(h);
    // A range key that is the index's own compares as the index does.
    if (!own->IsEqual(indexKey))
        rangeKey = std::move(own);
    return TRUE;
}
