#include "store/link_field_value.h"

#include "core/text/value_text.h"

void CLinkFieldValue::CopyValue(const CFieldValue& other)
{
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CLinkFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_nRecord = o.m_nRecord;
}

BOOL CLinkFieldValue::IsEqualValue(const CFieldValue& other) const
{
    const auto& o = static_cast<const CLinkFieldValue&>(other);
    return m_nRecord == o.m_nRecord;
}

CString CLinkFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    if (!IsSet())
        return CString();
    return IntToText(int(GetValueWord()));
}
