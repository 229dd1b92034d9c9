/*
 * Copies, compares and renders an integer field's value, with a value that is not set rendered as
 * empty text.
 */
#include "store/int_field_value.h"

#include "core/text/value_text.h"

void CIntFieldValue::CopyValue(const CFieldValue& other)
{
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CIntFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_nValue = o.m_nValue;
}

BOOL CIntFieldValue::IsEqualValue(const CFieldValue& other) const
{
    // The cast is unchecked, so callers must pass a value of this kind.
    const auto& o = static_cast<const CIntFieldValue&>(other);
    return m_nValue == o.m_nValue;
}

CString CIntFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    if (!IsSet())
        return CString();
    return IntToText(int(GetValueWord()));
}
