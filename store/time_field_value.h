// A time field's value: minutes since midnight.
#pragma once

#include "store/field_value.h"
#include "values/dates/time_of_day.h"

// Keeps a time of day beside the inherited unset mark, and treats the value as set only when both
// agree.
class CTimeFieldValue : public CFieldValue {
public:
    explicit CTimeFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindTime; }
    CFieldValue* Clone() const override { return new CTimeFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    // Both tests are needed because m_time is public and can change without the mark.
    BOOL IsSet() const override { return !m_bNotSet && m_time.IsGiven(); }
    // The minutes themselves, so 13:30 gives 13 * 60 + 30 = 810.
    DWORD GetValueWord() const override { return DWORD(m_time.minutes); }
    // Not set unless 0 to 1439.
    void SetTime(LONG minutes)
    {
        m_time.minutes = int(minutes);
        m_bNotSet = !m_time.IsGiven();
    }
    TimeOfDay m_time;

    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
