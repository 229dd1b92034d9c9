/*
 * Holds the code that has to know every concrete value class: copying and comparing each kind,
 * making an object from a kind number, and turning a value into text. A macro writes CopyValue and
 * IsEqualValue for eight classes, so they share one pattern: copying checks the kind itself, while
 * comparing relies on IsEqual having checked it. Rendering and creation both branch on the kind
 * number, and FindFieldObject locates a value by field id in an array that may have empty slots.
 */
#include "store/field_values.h"

#include "values/locale/value_preferences.h"

#include <charconv>

IMPLEMENT_DYNAMIC(CFieldValue, CConfigItemBase)

BOOL CFieldValue::IsEqual(const CConfigItemBase* other) const
{
    // A null pointer and an item that is no field value both end here as FALSE; everything else
    // goes on to the typed overload.
    const auto* value = dynamic_cast<const CFieldValue*>(other);
    return value && IsEqual(*value);
}

BOOL CFieldValue::IsEqual(const CFieldValue& other) const
{
    // This test is what makes the unchecked static_cast in the generated IsEqualValue methods
    // valid, so it has to stay ahead of the call at the end.
    if (GetKind() != other.GetKind())
        return FALSE;
    // IsSet is virtual and can be narrower than the flag: a kind may also report a value outside
    // its range as not set. Asking it here, rather than reading m_bNotSet, makes two such values
    // equal to each other and to a plainly unset one.
    const BOOL set = IsSet(), otherSet = other.IsSet();
    if (!set || !otherSet)
        return !set && !otherSet;
    return IsEqualValue(other);
}

// Generates the two per-kind methods; body is the assignment and equal the comparison, both
// written in terms of the other object o. CopyValue does nothing when the kinds differ, and
// otherwise takes the not-set flag and the value together while m_nFieldId stays as it was. The
// value is copied even from an unset object. IsEqualValue makes no kind test and must be reached
// through IsEqual.
#define VL_VALUE_KIND(Class, body, equal)                                 \
    void Class::CopyValue(const CFieldValue& other)                       \
    {                                                                     \
        if (other.GetKind() != GetKind())                                 \
            return;                                                       \
        const Class& o = static_cast<const Class&>(other);                \
        m_bNotSet = o.m_bNotSet;                                          \
        body;                                                             \
    }                                                                     \
    BOOL Class::IsEqualValue(const CFieldValue& other) const              \
    {                                                                     \
        const Class& o = static_cast<const Class&>(other);                \
        return equal;                                                     \
    }

// For a flag this expands to a copy of m_nFlag and a comparison of m_nFlag. The time and currency
// lines copy the whole member but compare just its minutes or its packed amount. A new value class
// needs its own line here, as well as a case in CreateFieldValueOfKind.
VL_VALUE_KIND(CFlagFieldValue, m_nFlag = o.m_nFlag, m_nFlag == o.m_nFlag)
VL_VALUE_KIND(CTextFieldValue, m_strText = o.m_strText, m_strText == o.m_strText)
VL_VALUE_KIND(CDateFieldValue, m_date = o.m_date, m_date == o.m_date)
VL_VALUE_KIND(CTimeFieldValue, m_time = o.m_time, m_time.minutes == o.m_time.minutes)
VL_VALUE_KIND(CCurrencyFieldValue, m_amount = o.m_amount, m_amount.packed == o.m_amount.packed)
VL_VALUE_KIND(CLinkFieldValue, m_nRecord = o.m_nRecord, m_nRecord == o.m_nRecord)
VL_VALUE_KIND(CIntFieldValue, m_nValue = o.m_nValue, m_nValue == o.m_nValue)
VL_VALUE_KIND(CCountFieldValue, m_nCount = o.m_nCount, m_nCount == o.m_nCount)

#undef VL_VALUE_KIND

CFieldValue* CreateFieldValueOfKind(FieldKind kind, int fieldId)
{
    // Each new object starts with m_bNotSet at 1 from the base class, so it counts as not set
    // until a value is put in. Ownership passes to the caller.
    switch (kind) {
    case FieldKindText:
        return new CTextFieldValue(fieldId);
    case FieldKindFlag:
        return new CFlagFieldValue(fieldId);
    case FieldKindLink:
        return new CLinkFieldValue(fieldId);
    case FieldKindCurrency:
        return new CCurrencyFieldValue(fieldId);
    case FieldKindDate:
        return new CDateFieldValue(fieldId);
    case FieldKindTime:
        return new CTimeFieldValue(fieldId);
    case FieldKindInt:
        return new CIntFieldValue(fieldId);
    case FieldKindCount:
        return new CCountFieldValue(fieldId);
    // FieldKindNone and unlisted numbers arrive here. Null is the only sign of failure; nothing is
    // thrown for an unknown kind.
    default:
        return nullptr;
    }
}

CFieldValue* FindFieldObject(const CObArray& values, int id, int* start)
{
    // The scan goes slot by slot from the start position, so its cost grows with the array. With
    // matches at slots 2 and 5, a start of 0 finds slot 2 and a start of 3 finds slot 5.
    for (int i = start && *start > 0 ? *start : 0; i < values.GetSize(); ++i) {
        CFieldValue* value = FieldValueAt(values, i);
        // Owning arrays may hold empty slots, so the pointer is tested before the id is read.
        if (value && value->m_nFieldId == id) {
            if (start)
                *start = i;
            return value;
        }
    }
    // The position is overwritten on failure too, so a caller that loops must keep its own copy if
    // it still needs the earlier one.
    if (start)
        *start = -1;
    return nullptr;
}

CString CFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    // An unset value gives an empty text before any kind is looked at, so an unset flag shows as
    // nothing rather than as "No", and an unset number does not show as 0.
    if (!IsSet())
        return CString();
    // The kind number decides the static_cast in each case, so a class must return from GetKind
    // the kind that belongs to it. The register, record number, options and flag of the signature
    // have no influence on this text.
    switch (GetKind()) {
    case FieldKindText:
        return static_cast<const CTextFieldValue*>(this)->m_strText;
    case FieldKindFlag:
        // Any word other than 0 reads as "Yes".
        return GetValueWord() ? "Yes" : "No";
    case FieldKindDate:
        return static_cast<const CDateFieldValue*>(this)->m_date.Format(
            GetValuePreferenceString("OutputDateFormat", "d mmm yyyy"));
    case FieldKindTime:
        return static_cast<const CTimeFieldValue*>(this)->m_time.Format();
    case FieldKindCurrency:
        return static_cast<const CCurrencyFieldValue*>(this)->m_amount.Format(nullptr, nullptr);
    // Links, integers and counts come here, as they carry their value in the 32-bit word. A link
    // therefore shows its record number, not a name from the linked record.
    default: {
        // The longest 32-bit decimal, -2147483648, takes 11 characters, so 16 leave room and the
        // conversion cannot run out of space.
        char digits[16];
        // The word is unsigned; the cast brings back the sign, so 0xFFFFFFFB prints as -5 and not
        // as 4294967291.
        const LONG value = LONG(GetValueWord());
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        // to_chars writes no terminating zero, so the length is taken from the end pointer: for
        // 120 it is digits + 3, which gives a text of three characters.
        return CString(digits, int(result.ptr - digits));
    }
    }
}
