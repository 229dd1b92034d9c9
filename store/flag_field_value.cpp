#include "store/flag_field_value.h"

#include "platform/collections/containers.h"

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

CString CFlagFieldValue::Render(CRecordRegister*, LONG, const CStringArray& options, int) const
{
    if (!IsSet())
        return CString();
    // A reference such as <Neutered,entire,neutered> prints its own text for each value.
    const int word = GetValueWord() ? 1 : 0;
    if (word < options.GetSize())
        return options[word];
    return word ? "Yes" : "No";
}
