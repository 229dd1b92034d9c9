/*
 * Copies, compares and renders a date; copying from a value of another kind changes nothing.
 */
#include "store/date_field_value.h"

#include "values/locale/value_preferences.h"

void CDateFieldValue::CopyValue(const CFieldValue& other)
{
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CDateFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_date = o.m_date;
}

BOOL CDateFieldValue::IsEqualValue(const CFieldValue& other) const
{
    const auto& o = static_cast<const CDateFieldValue&>(other);
    return m_date == o.m_date;
}

CString CDateFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    if (!IsSet())
        return CString();
    // The preference is read at each call, so a changed format shows without touching the stored
    // date.
    return m_date.Format(GetValuePreferenceString("OutputDateFormat", "d mmm yyyy"));
}
