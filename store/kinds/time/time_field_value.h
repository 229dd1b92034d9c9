// A time field's value: minutes since midnight.
#pragma once

#include "store/fields/field_value.h"
#include "values/dates/time_of_day.h"

// Holds a time as a number of minutes together with the inherited not-set flag. SetTime changes
// both at once, while CopyValue copies each as it stands. Both are open to direct writes, so code
// that sets m_time itself must also see to the flag.
class CTimeFieldValue : public CFieldValue {
public:
    explicit CTimeFieldValue(int fieldId) : CFieldValue(fieldId) { }
    FieldKind GetKind() const override { return FieldKindTime; }
    CFieldValue* Clone() const override { return new CTimeFieldValue(*this); }
    void CopyValue(const CFieldValue& other) override;
    // Both conditions must hold: a cleared flag does not make an ungiven time count as set.
    BOOL IsSet() const override { return !m_bNotSet && m_time.IsGiven(); }
    // Gives the raw number even when the value is not set, so callers test that first, as
    // CFieldRef::GetTimeOr does.
    DWORD GetValueWord() const override { return DWORD(m_time.minutes); }
    // Not set unless 0 to 1439.
    void SetTime(LONG minutes)
    {
        // The number is stored first because IsGiven judges it: 615 clears the flag, while 1440 is
        // kept but marked not set.
        m_time.minutes = int(minutes);
        m_bNotSet = !m_time.IsGiven();
    }
    TimeOfDay m_time;

    int Compare(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key, int variant) const override;
    BOOL Matches(CRecordRegister* reg, const CFieldMatch& match, int variant) const override;
    CFieldSortKey* CreateSortKey(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    CFieldMatch* CreateMatch(int fieldId, CRecordRegister* reg, BOOL dynamic) const override;
    void AddMatchFor(CMatchArray& conditions, CRecordRegister* reg) const override;
    CFieldReplace* CreateReplace(int fieldId, CRecordRegister* reg, int spare) const override;
    CString GetText(CRecordRegister* reg) const override;
    CString GetOutputText(CRecordRegister* reg) const override;
    int Import(CRecordRegister* reg, const char* text, const char* settings, CFieldObjectArray& values) const override;
    BOOL EditValue(CRecordRegister* reg, CWnd* parent) override;
    CString Render(CRecordRegister* reg, LONG n, const CStringArray& options, int flag) const override;
    CString GetKeyText() const override;

protected:
    BOOL IsEqualValue(const CFieldValue& other) const override;
};
