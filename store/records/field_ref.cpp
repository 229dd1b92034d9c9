/*
 * Holds one field value for a short read and deletes it afterwards if it is owned. The getters
 * test IsUnset first and fall back to the caller's default.
 */
#include "store/records/field_ref.h"

#include "store/fields/field_values.h"
#include "store/registers/record_register.h"

CFieldRef::CFieldRef(CRecordRegister* reg, LONG recordNumber, int fieldId, int variant)
{
    // The register is used without a test, so it must not be null.
    reg->GetRecordField(*this, recordNumber, fieldId, variant);
}

CFieldRef::~CFieldRef()
{
    Release();
}

void CFieldRef::Release()
{
    if (m_bOwned)
        delete m_pValue;
    // Clearing both members lets Release run again, as it does in the destructor, without a second
    // delete.
    m_pValue = nullptr;
    m_bOwned = 0;
}

void CFieldRef::Set(CFieldValue* value, BOOL owned)
{
    // The value held before is let go first, so an owned one does not leak.
    Release();
    m_pValue = value;
    m_bOwned = owned;
}

bool CFieldRef::IsUnset() const
{
    return !m_pValue || m_pValue->m_bNotSet;
}

CString CFieldRef::GetTextOr(const char* defaultText) const
{
    if (IsUnset() || m_pValue->GetKind() != FieldKindText)
        return CString(defaultText ? defaultText : "");
    return static_cast<const CTextFieldValue*>(m_pValue)->m_strText;
}

LONG CFieldRef::GetIntOr(LONG defaultValue) const
{
    // No kind is checked: a time of 10:15 reads as 615.
    return IsUnset() ? defaultValue : LONG(m_pValue->GetValueWord());
}

DateValue CFieldRef::GetDateOr(int year, int month, int day) const
{
    if (IsUnset() || m_pValue->GetKind() != FieldKindDate)
        return DateValue(year, month, day);
    return static_cast<const CDateFieldValue*>(m_pValue)->m_date;
}

LONG CFieldRef::GetTimeOr(LONG defaultMinutes) const
{
    return IsUnset() ? defaultMinutes : LONG(m_pValue->GetValueWord());
}

CurrencyValue CFieldRef::GetPairOr(DWORD amount, DWORD second) const
{
    // Another kind of value gives the default pair, which keeps the cast below valid.
    if (IsUnset() || m_pValue->GetKind() != FieldKindCurrency) {
        CurrencyValue value;
        value.packed = amount;
        value.given = second;
        return value;
    }
    return static_cast<const CCurrencyFieldValue*>(m_pValue)->m_amount;
}
