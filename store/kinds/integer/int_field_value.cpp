/*
 * Gives an integer value its comparing, matching, text, import, editing and XML behaviour. The
 * state is a number and a not-set flag, which are copied together and set together through
 * SetValue. Sort keys, conditions and replace rules are made here as new objects of the integer
 * kind, and Matches later reads such a condition back.
 */
#include "store/kinds/integer/int_field_value.h"

#include "core/text/value_text.h"
#include "store/kinds/integer/int_conditions.h"
#include "store/kinds/integer/int_edit.h"
#include "store/kinds/integer/int_field_roles.h"
#include "store/roles/field_role_arrays.h"

void CIntFieldValue::CopyValue(const CFieldValue& other)
{
    // A value of another kind changes nothing. The field id is never copied, so a value can be
    // taken over from another integer field.
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CIntFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_nValue = o.m_nValue;
}

BOOL CIntFieldValue::IsEqualValue(const CFieldValue& other) const
{
    // The cast is unchecked: the caller must already know that both values are integers. The
    // not-set flags are not compared here.
    const auto& o = static_cast<const CIntFieldValue&>(other);
    return m_nValue == o.m_nValue;
}

int CIntFieldValue::Compare(const CFieldValue& other, CRecordRegister*, const CFieldSortKey& key, int) const
{
    int result = 0;
    // When CompareNotSet settles the pair, its result is final and the key's direction is not
    // applied to it here.
    if (CompareNotSet(other, result))
        return result;
    if (other.GetKind() != GetKind())
        return 0;
    return ApplyDirection(CompareInts(int(m_nValue), int(static_cast<const CIntFieldValue&>(other).m_nValue)), key);
}

BOOL CIntFieldValue::Matches(CRecordRegister*, const CFieldMatch& match, int) const
{
    BOOL result = FALSE;
    // The modes that need no number are settled first; only then do operator and operand count. A
    // condition of another kind never matches.
    if (MatchesByMode(match, result))
        return result;
    const auto* number = dynamic_cast<const CIntMatch*>(&match);
    return number && IntMeetsCondition(int(m_nValue), number->m_nOperator, number->m_nOperand);
}

CFieldSortKey* CIntFieldValue::CreateSortKey(int fieldId, CRecordRegister*, BOOL) const
{
    return new CIntSortKey(fieldId);
}

CFieldMatch* CIntFieldValue::CreateMatch(int fieldId, CRecordRegister*, BOOL) const
{
    auto* match = new CIntMatch(fieldId);
    match->m_nMode = kModeSpecific;
    return match;
}

void CIntFieldValue::AddMatchFor(CMatchArray& conditions, CRecordRegister*) const
{
    AppendExactMatch(conditions, new CIntMatch(m_nFieldId));
}

CFieldReplace* CIntFieldValue::CreateReplace(int fieldId, CRecordRegister*, int) const
{
    // A value of 12 gives a rule in kModeSpecific with operand 12 and replacement 0; a value not
    // set leaves the constructor's kModeNoValue.
    auto* replace = new CIntReplace(fieldId);
    if (IsSet()) {
        replace->m_nMode = kModeSpecific;
        replace->m_nOperand = int(m_nValue);
    }
    return replace;
}

CString CIntFieldValue::GetText(CRecordRegister*) const
{
    return IsSet() ? IntToText(int(m_nValue)) : CString();
}

CString CIntFieldValue::GetOutputText(CRecordRegister*) const
{
    // Unlike GetText there is no IsSet test, so the number goes to IntToText even when it stands
    // for no value.
    return IntToText(int(m_nValue));
}

int CIntFieldValue::Import(CRecordRegister*, const char* text, const char*, CFieldObjectArray& values) const
{
    values.DeleteAllKeepingRoom();
    int number = kNoIntValue;
    // Null or empty text skips the parser and still adds one value, holding kNoIntValue, so the
    // answer is 1. Text that cannot be read answers 0 and leaves the array empty.
    if (text && *text && !ImportIntText(text, &number))
        return 0;
    auto* value = new CIntFieldValue(m_nFieldId);
    value->SetValue(number);
    values.Add(value);
    return int(values.GetSize());
}

BOOL CIntFieldValue::EditValue(CRecordRegister*, CWnd* parent)
{
    // The dialog works on locals, so Cancel leaves the value as it was.
    int notSet = IsSet() ? 0 : 1;
    int number = int(m_nValue);
    if (!EditIntValue(parent, notSet, number))
        return FALSE;
    SetValue(notSet ? kNoIntValue : number);
    return TRUE;
}

CString CIntFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    return IntToText(int(m_nValue));
}

CString CIntFieldValue::GetKeyText() const
{
    return IntToText(int(m_nValue));
}

CString CIntFieldValue::GetXmlTypeName(CString&) const
{
    return "int";
}

CString CIntFieldValue::GetXmlValue(CRecord*, CString&) const
{
    return IntToText(int(m_nValue));
}
