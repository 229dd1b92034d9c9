/*
 * Copies, compares and renders a time field's value, ignoring a copy from another kind.
 */
#include "store/time_field_value.h"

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
    const auto& o = static_cast<const CTimeFieldValue&>(other);
    // Only the minutes count; the unset mark is not compared here.
    return m_time.minutes == o.m_time.minutes;
}

CString CTimeFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    if (!IsSet())
        return CString();
    return m_time.Format();
}
