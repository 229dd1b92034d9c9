/*
 * Supplies the kind-independent half of a field value: equality, copying, the handling of not-set
 * values, and neutral answers for operations a kind does not override. The public entry points
 * check kind and set state first and only then call the virtual hooks IsEqualValue and CopyValue,
 * so a kind's hook meets only its own kind on these paths. CompareNotSet and MatchesByMode do the
 * same job for the kinds' own Compare and Matches. Two switches tie kind numbers to concrete
 * classes, and a search finds a field's object in an array of values.
 */
#include "store/fields/field_values.h"

#include "platform/base/geometry.h"
#include "store/fields/field_id_list.h"
#include "store/fields/import_field_dlg.h"
#include "store/roles/field_match.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_role_arrays.h"
#include "store/roles/field_sort_key.h"

#include <typeinfo>

IMPLEMENT_DYNAMIC(CFieldValue, CConfigItemBase)

BOOL CFieldValue::IsEqual(const CConfigItemBase* other) const
{
    // The cast gives null both for a null pointer and for an item that is no field value, so
    // either compares unequal.
    const auto* value = dynamic_cast<const CFieldValue*>(other);
    return value && IsEqual(*value);
}

BOOL CFieldValue::IsEqual(const CFieldValue& other) const
{
    if (GetKind() != other.GetKind())
        return FALSE;
    const BOOL set = IsSet(), otherSet = other.IsSet();
    // IsSet may also be false for a value outside its kind's range, so such a value equals one
    // whose flag says not set.
    if (!set || !otherSet)
        return !set && !otherSet;
    return IsEqualValue(other);
}

// FieldKindNone, and a number without a case such as 7, gives null, so callers must test the
// result.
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
        return new CAssociatedCountFieldValue(fieldId);
    default:
        return nullptr;
    }
}

// typeid demands the exact class: an object of a class derived from CTextFieldValue that still
// reports FieldKindText gives false, where a dynamic_cast would accept it.
bool IsValueOfItsKindsClass(const CFieldValue& value)
{
    const std::type_info& type = typeid(value);
    switch (value.GetKind()) {
    case FieldKindText:
        return type == typeid(CTextFieldValue);
    case FieldKindFlag:
        return type == typeid(CFlagFieldValue);
    case FieldKindLink:
        return type == typeid(CLinkFieldValue);
    case FieldKindCurrency:
        return type == typeid(CCurrencyFieldValue);
    case FieldKindDate:
        return type == typeid(CDateFieldValue);
    case FieldKindTime:
        return type == typeid(CTimeFieldValue);
    case FieldKindInt:
        return type == typeid(CIntFieldValue);
    case FieldKindCount:
        return type == typeid(CAssociatedCountFieldValue);
    default:
        return false;
    }
}

CFieldValue* FindFieldObject(const CObArray& values, int id, int* start)
{
    // To find a further duplicate the caller must raise *start first, or the same element is found
    // again. With ids 5, 7, 5 and id 5, *start 0 gives position 0, 1 gives 2, and 3 gives null and
    // -1. A negative *start searches from 0, so a loop must end on null.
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

CString CFieldValue::Render(CRecordRegister*, LONG, const CStringArray&, int) const
{
    return CString();
}

BOOL CFieldValue::RendersMarkup(const CStringArray&) const
{
    return FALSE;
}

void CFieldValue::CopyFrom(const CFieldValue& other)
{
    if (&other == this || other.GetKind() != GetKind())
        return;
    // CopyValue leaves the id alone, so it is taken over here.
    m_nFieldId = other.m_nFieldId;
    CopyValue(other);
}

BOOL CFieldValue::CompareNotSet(const CFieldValue& other, int& result) const
{
    const BOOL set = IsSet(), otherSet = other.IsSet();
    if (set && otherSet)
        return FALSE;
    // Not set against set gives 1, the reverse -1, two not set 0. This result must not pass
    // through ApplyDirection, or a descending key would put the not-set values first.
    result = !set ? (otherSet ? 1 : 0) : -1;
    return TRUE;
}

int CFieldValue::ApplyDirection(int ascendingResult, const CFieldSortKey& key)
{
    return key.IsAscending() ? ascendingResult : -ascendingResult;
}

BOOL CFieldValue::MatchesByMode(const CFieldMatch& match, BOOL& result) const
{
    // Tested before the modes, so that a specific condition on a not-set value is answered FALSE
    // here and the kind never tests an empty value.
    if (!IsSet()) {
        result = match.m_nMode == kModeNoValue;
        return TRUE;
    }
    if (match.m_nMode == kModeAnyValue || match.m_nMode == kModeNoValue) {
        result = match.m_nMode == kModeAnyValue;
        return TRUE;
    }
    return FALSE;
}

int CFieldValue::Compare(const CFieldValue&, CRecordRegister*, const CFieldSortKey&, int) const
{
    return 0;
}

int CFieldValue::CompareForIndex(const CFieldValue& other, CRecordRegister* reg, const CFieldSortKey& key,
                                 int variant) const
{
    // Compare is virtual, so a kind that overrides only Compare changes its index order as well.
    return Compare(other, reg, key, variant);
}

BOOL CFieldValue::Matches(CRecordRegister*, const CFieldMatch&, int) const
{
    return FALSE;
}

CFieldSortKey* CFieldValue::CreateSortKey(int, CRecordRegister*, BOOL) const
{
    return nullptr;
}

CFieldMatch* CFieldValue::CreateMatch(int, CRecordRegister*, BOOL) const
{
    return nullptr;
}

void CFieldValue::AddMatchFor(CMatchArray&, CRecordRegister*) const
{
}

void CFieldValue::AppendExactMatch(CMatchArray& conditions, CFieldMatch* match) const
{
    // The condition is filled before it joins the array; match must not be null.
    match->SetFromValue(*this);
    conditions.Add(match);
}

BOOL CFieldValue::ApplyReplace(const CFieldReplace& replace)
{
    // A rule that leaves state untouched leaves the not-set flag as it is.
    CFieldReplace::StateChange state = CFieldReplace::KeepState;
    const BOOL changed = replace.ApplyToValue(*this, state);
    // ApplyToValue has already run on this value, so IsSet judges the value as the rule left it. A
    // value already not set falls through to the rule's own answer.
    if (state == CFieldReplace::MakeNotSet && IsSet()) {
        m_bNotSet = 1;
        return TRUE;
    }
    if (state == CFieldReplace::MakeSet && m_bNotSet) {
        m_bNotSet = 0;
        return TRUE;
    }
    return changed;
}

CFieldReplace* CFieldValue::CreateReplace(int, CRecordRegister*, int) const
{
    return nullptr;
}

CString CFieldValue::GetText(CRecordRegister*) const
{
    return CString();
}

CString CFieldValue::GetTextForKey(CRecordRegister* reg, const CFieldSortKey*) const
{
    return GetText(reg);
}

void CFieldValue::DrawCell(CRecordRegister*, CWnd*, CDC*, const CRect&, int, COLORREF, COLORREF) const
{
}

CString CFieldValue::GetDefaultImportSettings(CRecordRegister*) const
{
    return CString();
}

CImportFieldDlg* CFieldValue::CreateImportSettingsDlg(CWnd* parent, CRecordRegister*) const
{
    return new CImportFieldDlg(IDD_IMPORT_FIELD, parent);
}

CString CFieldValue::DescribeImportSettings(const char*, CRecordRegister*) const
{
    return CString();
}

CString CFieldValue::GetOutputText(CRecordRegister*) const
{
    return CString();
}

void CFieldValue::GetFieldIds(CFieldIdList& ids) const
{
    // The list is replaced, not extended: gathering the ids of several values needs a separate
    // list for the result.
    ids.RemoveAll();
    ids.Add(m_nFieldId);
}

int CFieldValue::Import(CRecordRegister*, const char*, const char*, CFieldObjectArray&) const
{
    return 0;
}

BOOL CFieldValue::EditValue(CRecordRegister*, CWnd*)
{
    return FALSE;
}

CString CFieldValue::GetKeyText() const
{
    return CString();
}

CString CFieldValue::GetXmlTypeName(CString&) const
{
    // The attribute text is not cleared, so a caller that reuses one string keeps its earlier
    // content.
    return CString();
}

CString CFieldValue::GetXmlValue(CRecord*, CString&) const
{
    return CString();
}
