/*
 * Copies, compares, matches, imports, edits and formats a time held as a count of minutes. Sort
 * keys, matches and replaces are made here with new; Compare and Matches take such keys and
 * matches and work on m_time.minutes. Imported and edited numbers enter through SetTime, which
 * sets the not-set flag from the number.
 */
#include "store/kinds/time/time_field_value.h"

#include "store/kinds/time/time_conditions.h"
#include "store/kinds/time/time_edit.h"
#include "store/kinds/time/time_field_roles.h"
#include "store/roles/field_role_arrays.h"

void CTimeFieldValue::CopyValue(const CFieldValue& other)
{
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CTimeFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_time = o.m_time;
}

BOOL CTimeFieldValue::IsEqualValue(const CFieldValue& other) const
{
    // The cast is unchecked, so other must already be known to hold a time.
    const auto& o = static_cast<const CTimeFieldValue&>(other);
    return m_time.minutes == o.m_time.minutes;
}

int CTimeFieldValue::Compare(const CFieldValue& other, CRecordRegister*, const CFieldSortKey& key, int) const
{
    int result = 0;
    // An answer from CompareNotSet goes back as it is; the key's direction is applied only to a
    // comparison of minutes.
    if (CompareNotSet(other, result))
        return result;
    if (other.GetKind() != GetKind())
        return 0;
    return ApplyDirection(CompareMinutes(m_time.minutes, static_cast<const CTimeFieldValue&>(other).m_time.minutes),
                          key);
}

BOOL CTimeFieldValue::Matches(CRecordRegister*, const CFieldMatch& match, int) const
{
    BOOL result = FALSE;
    if (MatchesByMode(match, result))
        return result;
    // A match of another type gives null here, and the answer is then FALSE.
    const auto* time = dynamic_cast<const CTimeMatch*>(&match);
    return time && TimeMeetsCondition(m_time.minutes, time->m_nOperator, time->m_nTime);
}

CFieldSortKey* CTimeFieldValue::CreateSortKey(int fieldId, CRecordRegister*, BOOL) const
{
    return new CTimeSortKey(fieldId);
}

CFieldMatch* CTimeFieldValue::CreateMatch(int fieldId, CRecordRegister*, BOOL) const
{
    auto* match = new CTimeMatch(fieldId);
    match->m_nMode = kModeSpecific;
    TimeOfDay now;
    now.SetNow();
    match->m_nTime = now.minutes;
    return match;
}

void CTimeFieldValue::AddMatchFor(CMatchArray& conditions, CRecordRegister*) const
{
    AppendExactMatch(conditions, new CTimeMatch(m_nFieldId));
}

CFieldReplace* CTimeFieldValue::CreateReplace(int fieldId, CRecordRegister*, int) const
{
    auto* replace = new CTimeReplace(fieldId);
    // An unset value leaves the replace as its constructor made it.
    if (IsSet()) {
        replace->m_nMode = kModeSpecific;
        replace->m_nOperator = 0;
        replace->m_nCondition = m_time.minutes;
    }
    return replace;
}

CString CTimeFieldValue::GetText(CRecordRegister*) const
{
    return IsSet() ? m_time.Format() : CString();
}

CString CTimeFieldValue::GetOutputText(CRecordRegister*) const
{
    return m_time.Format();
}

// Answers how many values the array now holds: 0 for text that does not parse, else 1. Null or
// empty text also gives 1, a value on which SetTime is not called. The array is emptied first, so
// a failed parse leaves no earlier values in it.
int CTimeFieldValue::Import(CRecordRegister*, const char* text, const char*, CFieldObjectArray& values) const
{
    values.DeleteAllKeepingRoom();
    TimeOfDay time;
    if (text && *text && !time.Parse(text))
        return 0;
    auto* value = new CTimeFieldValue(m_nFieldId);
    if (text && *text)
        value->SetTime(time.minutes);
    values.Add(value);
    return int(values.GetSize());
}

BOOL CTimeFieldValue::EditValue(CRecordRegister*, CWnd* parent)
{
    int notSet = IsSet() ? 0 : 1;
    int minutes = m_time.minutes;
    if (!EditTimeValue(parent, notSet, minutes))
        return FALSE;
    // Only the number is stored; SetTime works out the not-set flag again from it.
    SetTime(minutes);
    return TRUE;
}

CString CTimeFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    return IsSet() ? m_time.Format() : CString();
}

CString CTimeFieldValue::GetKeyText() const
{
    return m_time.Format();
}
