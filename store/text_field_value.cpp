/*
 * Copies, compares and renders a text field's value, the unset mark travelling with the text.
 */
#include "store/text_field_value.h"

void CTextFieldValue::CopyValue(const CFieldValue& other)
{
    // A value of another kind is ignored and this one stays unchanged.
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CTextFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_strText = o.m_strText;
}

BOOL CTextFieldValue::IsEqualValue(const CFieldValue& other) const
{
    const auto& o = static_cast<const CTextFieldValue&>(other);
    return m_strText == o.m_strText;
}

CString CTextFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    if (!IsSet())
        return CString();
    return m_strText;
}
