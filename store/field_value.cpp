/*
 * Implements the shared behaviour of field values on top of the virtual methods each kind
 * supplies. Equality narrows step by step: a generic item is first cast to a field value, then
 * kinds and set states are compared, and only two set values of one kind reach the kind's own
 * IsEqualValue. The two free functions serve arrays and loaders of mixed kinds: one makes an
 * object from a kind number, the other scans an owning array for a field id.
 */
#include "store/field_values.h"

IMPLEMENT_DYNAMIC(CFieldValue, CConfigItemBase)

BOOL CFieldValue::IsEqual(const CConfigItemBase* other) const
{
    // The cast gives null for a null pointer as well as for an item of some other class, so both
    // compare unequal and the reference below is formed only from a real field value.
    const auto* value = dynamic_cast<const CFieldValue*>(other);
    return value && IsEqual(*value);
}

BOOL CFieldValue::IsEqual(const CFieldValue& other) const
{
    // The kinds must agree before IsEqualValue runs, because a kind's comparison takes the other
    // object to be of its own class. Field ids are not compared: the same date held for field 30
    // and for field 42 counts as equal.
    if (GetKind() != other.GetKind())
        return FALSE;
    const BOOL set = IsSet(), otherSet = other.IsSet();
    // With at least one side not set, the answer is TRUE only when neither is. One set and one not
    // set give FALSE, and whatever value an unset object still holds plays no part.
    if (!set || !otherSet)
        return !set && !otherSet;
    return IsEqualValue(other);
}

// The caller receives a newly allocated object and owns it. FieldKindNone and a number with no
// kind, such as 7, give null, so a kind number read from data needs a null test after this call.
CFieldValue* CreateFieldValueOfKind(FieldKind kind, int fieldId)
{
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
    default:
        return nullptr;
    }
}

CFieldValue* FindFieldObject(const CObArray& values, int id, int* start)
{
    // A null start and a negative or zero *start all begin at slot 0, so the -1 left by a failed
    // search can be passed in again. To go on to the next match, the caller adds one to *start;
    // otherwise the same object is found again.
    for (int i = start && *start > 0 ? *start : 0; i < values.GetSize(); ++i) {
        CFieldValue* value = FieldValueAt(values, i);
        if (value && value->m_nFieldId == id) {
            if (start)
                *start = i;
            return value;
        }
    }
    if (start)
        *start = -1;
    return nullptr;
}

// The base text is empty whatever the object holds; a kind shows its value by overriding this.
CString CFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    return CString();
}
