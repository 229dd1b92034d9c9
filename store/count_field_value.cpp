/*
 * Copies, compares and renders a count; a value that is not set renders as empty text, while a set
 * 0 is passed on to be rendered as a number.
 */
#include "store/count_field_value.h"

#include "core/text/value_text.h"

void CCountFieldValue::CopyValue(const CFieldValue& other)
{
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CCountFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_nCount = o.m_nCount;
}

// The cast is unchecked, so other must be a count value too.
BOOL CCountFieldValue::IsEqualValue(const CFieldValue& other) const
{
    const auto& o = static_cast<const CCountFieldValue&>(other);
    return m_nCount == o.m_nCount;
}

CString CCountFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    if (!IsSet())
        return CString();
    return IntToText(int(GetValueWord()));
}
