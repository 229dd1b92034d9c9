#include "store/flag_field_value.h"

void CFlagFieldValue::CopyValue(const CFieldValue& other)
{
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CFlagFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_nFlag = o.m_nFlag;
}

BOOL CFlagFieldValue::IsEqualValue(const CFieldValue& other) const
{
    const auto& o = static_cast<const CFlagFieldValue&>(other);
    return m_nFlag == o.m_nFlag;
}

CString CFlagFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    if (!IsSet())
        return CString();
    return GetValueWord() ? "Yes" : "No";
}
