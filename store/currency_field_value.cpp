/*
 * Copies, compares and renders a packed amount; copying from a value of another kind changes
 * nothing.
 */
#include "store/currency_field_value.h"

void CCurrencyFieldValue::CopyValue(const CFieldValue& other)
{
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CCurrencyFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_amount = o.m_amount;
}

// Only the packed amounts are compared, not the given words; other must be a currency value.
BOOL CCurrencyFieldValue::IsEqualValue(const CFieldValue& other) const
{
    const auto& o = static_cast<const CCurrencyFieldValue&>(other);
    return m_amount.packed == o.m_amount.packed;
}

CString CCurrencyFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    if (!IsSet())
        return CString();
    return m_amount.Format(nullptr, nullptr);
}
