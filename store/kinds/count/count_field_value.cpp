/*
 * Copies and compares an associated-record count and gives it text. Only GetText shows the number;
 * the rendering, output and key methods answer with an empty string, and import leaves the
 * caller's array empty.
 */
#include "store/kinds/count/count_field_value.h"

#include "core/text/value_text.h"
#include "platform/base/cstring.h"

void CAssociatedCountFieldValue::CopyValue(const CFieldValue& other)
{
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CAssociatedCountFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_nCount = o.m_nCount;
}

BOOL CAssociatedCountFieldValue::IsEqualValue(const CFieldValue& other) const
{
    // Unchecked cast: callers must pass a count value.
    const auto& o = static_cast<const CAssociatedCountFieldValue&>(other);
    return m_nCount == o.m_nCount;
}

CString CAssociatedCountFieldValue::GetText(CRecordRegister*) const
{
    // A count of 0 gives an empty text just as a value not set does; 3 gives "3".
    return !m_bNotSet && m_nCount > 0 ? UIntToText(m_nCount) : CString();
}

int CAssociatedCountFieldValue::Import(CRecordRegister*, const char*, const char*, CFieldObjectArray& values) const
{
    values.DeleteAllKeepingRoom();
    return 0;
}

CString CAssociatedCountFieldValue::GetOutputText(CRecordRegister*) const
{
    return CString();
}

CString CAssociatedCountFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    return CString();
}

CString CAssociatedCountFieldValue::GetKeyText() const
{
    return CString();
}
