/*
 * Answers what the program asks of a date value, such as its sort order, matches, replacements,
 * texts, imports and edits, and hands most of the date work to free functions. The methods
 * themselves mainly settle what happens when a value is not set or the other object is of another
 * kind. The state they share is m_bNotSet and m_date: a value counts as set only with the flag
 * clear and a year other than 0, so the two must change together.
 */
#include "store/kinds/date/date_field_value.h"

#include "store/fields/field_table.h"
#include "store/kinds/date/date_compare.h"
#include "store/kinds/date/date_edit.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/date/date_import_dlg.h"
#include "store/kinds/date/date_texts.h"
#include "store/registers/record_register.h"
#include "store/roles/field_role_arrays.h"

void CDateFieldValue::CopyValue(const CFieldValue& other)
{
    // A value of another kind leaves this one as it was. The field id is not copied in either
    // case.
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CDateFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_date = o.m_date;
}

BOOL CDateFieldValue::IsEqualValue(const CFieldValue& other) const
{
    // The cast is unchecked, so the caller must already know that other is a date value.
    const auto& o = static_cast<const CDateFieldValue&>(other);
    return SameDateParts(m_date, o.m_date);
}

int CDateFieldValue::Compare(const CFieldValue& other, CRecordRegister*, const CFieldSortKey& key, int) const
{
    int result = 0;
    // Once CompareNotSet has decided, its result stands as it is; ApplyDirection is used only on
    // the order of two dates.
    if (CompareNotSet(other, result))
        return result;
    if (other.GetKind() != GetKind())
        return 0;
    return ApplyDirection(ExactDateOrder(m_date, static_cast<const CDateFieldValue&>(other).m_date), key);
}

BOOL CDateFieldValue::Matches(CRecordRegister*, const CFieldMatch& match, int) const
{
    BOOL result = FALSE;
    if (MatchesByMode(match, result))
        return result;
    // A condition of another kind makes the cast null and so matches nothing.
    const auto* date = dynamic_cast<const CDateMatch*>(&match);
    return date && DateMeetsCondition(m_date, date->m_nOperator, date->m_date);
}

CFieldSortKey* CDateFieldValue::CreateSortKey(int fieldId, CRecordRegister*, BOOL) const
{
    return new CDateSortKey(fieldId);
}

CFieldMatch* CDateFieldValue::CreateMatch(int fieldId, CRecordRegister*, BOOL) const
{
    auto* match = new CDateMatch(fieldId);
    match->m_nMode = kModeSpecific;
    match->m_date.SetToday();
    return match;
}

void CDateFieldValue::AddMatchFor(CMatchArray& conditions, CRecordRegister*) const
{
    AppendExactMatch(conditions, new CDateMatch(m_nFieldId));
}

CFieldReplace* CDateFieldValue::CreateReplace(int fieldId, CRecordRegister*, int) const
{
    auto* replace = new CDateReplace(fieldId);
    // A set date becomes the condition to look for, not the replacement. Without one, the new
    // object stays as its constructor made it.
    if (IsSet()) {
        replace->m_nMode = kModeSpecific;
        replace->m_nOperator = 0;
        replace->m_condition = m_date;
    }
    return replace;
}

CString CDateFieldValue::GetText(CRecordRegister*) const
{
    return IsSet() ? DateDisplayText(m_date) : CString();
}

CString CDateFieldValue::GetDefaultImportSettings(CRecordRegister*) const
{
    return DefaultDateImportSettings();
}

CString CDateFieldValue::DescribeImportSettings(const char* settings, CRecordRegister*) const
{
    return DescribeDateImportSettings(settings);
}

CImportFieldDlg* CDateFieldValue::CreateImportSettingsDlg(CWnd* parent, CRecordRegister*) const
{
    return new CImportDateFieldDlg(parent);
}

CString CDateFieldValue::GetOutputText(CRecordRegister*) const
{
    return DateOutputText(m_date);
}

// Returns the number of values put into the array. Empty or null text counts as read and gives one
// value without a date, while text that does not read gives 0 and an empty array.
int CDateFieldValue::Import(CRecordRegister* reg, const char* text, const char* settings,
                            CFieldObjectArray& values) const
{
    // The array keeps its room: an import decodes a date on every line into the same one.
    values.DeleteAllKeepingRoom();
    if (!text || !*text) {
        values.Add(new CDateFieldValue(m_nFieldId));
        return 1;
    }
    // A field that keeps partial dates reads them back as its exports write them.
    const BOOL partial =
        reg && reg->m_pFieldTable && (reg->m_pFieldTable->GetFieldFlags(m_nFieldId) & kFieldFlagPartialDates) != 0;
    DateValue date;
    if (!ImportDateText(text, settings, date, partial))
        return 0;
    // Made only after the text has been read, so the failing return has nothing to free.
    auto* value = new CDateFieldValue(m_nFieldId);
    value->SetDate(date);
    values.Add(value);
    return int(values.GetSize());
}

BOOL CDateFieldValue::EditValue(CRecordRegister* reg, CWnd* parent)
{
    const BOOL partial =
        reg && reg->m_pFieldTable && (reg->m_pFieldTable->GetFieldFlags(m_nFieldId) & kFieldFlagPartialDates) != 0;
    // A year of 0 opens the editor as not set even if the flag is clear. The edited flag goes back
    // to m_bNotSet only when the edit succeeds.
    int notSet = IsSet() ? 0 : 1;
    if (!EditDateValue(parent, partial, notSet, m_date))
        return FALSE;
    m_bNotSet = notSet;
    return TRUE;
}

CString CDateFieldValue::Render(CRecordRegister*, LONG, const CStringArray& options, int flag) const
{
    if (!IsSet())
        return CString();
    return RenderDate(m_date, options, flag);
}

CString CDateFieldValue::GetKeyText() const
{
    return DateKeyText(m_date);
}

CString CDateFieldValue::GetXmlTypeName(CString&) const
{
    return "date";
}

CString CDateFieldValue::GetXmlValue(CRecord*, CString&) const
{
    // Parts holding 0 are written as zeros: the year 1966 with month and day 0 gives 19660000.
    return DateXmlText(m_date);
}
