/*
 * Gives date fields their sort key, their match condition and their Find + Replace rule, plus the
 * dialog editors of the last two. A condition or rule only stores its operator and dates; the
 * comparing, the index bounds and the replacing are done by the date comparison functions. Each
 * editor works on a private copy: Load fills it, DoDataExchange moves it to and from the controls,
 * and Save writes it out, so the caller's object changes only on Save.
 */
#include "store/kinds/date/date_field_roles.h"

#include "controls/browse_button.h"
#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/dialog.h"
#include "platform/files/archive.h"
#include "store/fields/field_table.h"
#include "store/kinds/date/date_compare.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/date/date_texts.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

// DYNCREATE lets an archive create the object from its class name, which needs the constructor's
// default field id. CDateReplace gets run-time type information only.
IMPLEMENT_DYNCREATE(CDateSortKey, CFieldSortKey)
IMPLEMENT_DYNCREATE(CDateMatch, CFieldMatch)
IMPLEMENT_DYNAMIC(CDateReplace, CFieldReplace)

namespace {
// The first two controls belong to the match editor and the other three to the replace editor. The
// numbers must agree with the dialog templates that the editors' GetTemplateId names.
constexpr int kMatchDateEdit = 39162;
constexpr int kMatchOperators = 39163;
constexpr int kConditionDateEdit = 39164;
constexpr int kReplaceOperators = 39165;
constexpr int kReplacementDateEdit = 39166;
} // namespace

// ---- CDateSortKey -------------------------------------------------------------------------

BOOL CDateSortKey::IsEqual(const CConfigItemBase* other) const
{
    const auto* key = dynamic_cast<const CFieldSortKey*>(other);
    return key && IsEqualBase(*key);
}

void CDateSortKey::Serialize(CArchive& ar)
{
    // The base record comes first in both directions; changing the order would make stored keys
    // unreadable.
    CFieldSortKey::Serialize(ar);
    SerializeKindHeader(ar, 0x91, 0, 0, 8035, 8078);
}

// ---- CDateMatch ---------------------------------------------------------------------------

BOOL CDateMatch::IsEqual(const CConfigItemBase* other) const
{
    const auto* match = dynamic_cast<const CDateMatch*>(other);
    // Conditions are compared part by part, not by the partial comparison: May 2004 and 5 May 2004
    // are different conditions although a date can meet both.
    return match && IsEqualBase(*match) && m_nOperator == match->m_nOperator && SameDateParts(m_date, match->m_date);
}

void CDateMatch::SetFromValue(const CFieldValue& value)
{
    // The operator and date keep their old content here; the mode alone makes this a "No Value"
    // condition.
    if (!value.IsSet() || value.GetKind() != FieldKindDate) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nOperator = 0;
    m_date = static_cast<const CDateFieldValue&>(value).m_date;
}

// Gives an index the bounds to search between. "Equal to" May 2004 yields 2004/0/0 as the lowest
// and 2004/5/255 as the highest. 10 March 2004 lies inside these bounds too without meeting the
// condition, so records found this way must still be tested. The key and bounds are new objects to
// which nothing here keeps a pointer. When the answer is FALSE the three outputs are not written.
BOOL CDateMatch::GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const
{
    if (m_nMode != kModeSpecific)
        return FALSE;
    DateRange range;
    if (!GetDateConditionRange(m_nOperator, m_date, range))
        return FALSE;
    // A bound that stays null means that side is open; "less than", for example, gives only a
    // highest value.
    CDateFieldValue* low = nullptr;
    CDateFieldValue* high = nullptr;
    if (range.hasLow) {
        low = new CDateFieldValue(m_nFieldId);
        low->SetDate(range.low);
    }
    if (range.hasHigh) {
        high = new CDateFieldValue(m_nFieldId);
        high->SetDate(range.high);
    }
    *key = new CDateSortKey(m_nFieldId);
    *lowest = low;
    *highest = high;
    return TRUE;
}

CString CDateMatch::GetText(CRecordRegister* reg) const
{
    CString text = CFieldMatch::GetText(reg);
    // A text from the base class takes precedence. A condition whose date has no year returns the
    // empty text, without the operator's words.
    if (!text.IsEmpty() || m_date.year == 0)
        return text;
    return CString(TimeOperatorText(m_nOperator)) + " " + DateDisplayText(m_date);
}

CFieldMatchEditor* CDateMatch::CreateEditor(CRecordRegister* reg)
{
    return new CDateMatchEditor(reg);
}

void CDateMatch::Serialize(CArchive& ar)
{
    CFieldMatch::Serialize(ar);
    try {
        const BYTE version = SerializeKindHeader(ar, 0x92, 1, 1, 8036, 8079);
        if (ar.IsStoring()) {
            ar << BYTE(m_nOperator);
            WriteDateValue(ar, m_date);
            return;
        }
        BYTE op = 0;
        // Read through a BYTE because the operator is stored as one byte, while m_nOperator is an
        // int and would take four from the archive.
        ar >> op;
        m_nOperator = op;
        if (version >= 1) {
            ReadDateValue(ar, m_date);
        } else {
            // Version 0 holds a two-byte year followed by one byte each for month and day.
            WORD year = 0;
            BYTE month = 0, day = 0;
            ar >> year >> month >> day;
            m_date = DateValue(year, month, day);
        }
    } catch (...) {
        // A failed read may have filled only some members, so the operator and date go back to
        // their empty state before the error is passed on. When storing, the object was not
        // changed and keeps its content.
        if (!ar.IsStoring()) {
            m_nOperator = 0;
            m_date.Clear();
        }
        throw;
    }
}

// ---- CDateReplace -------------------------------------------------------------------------

CDateReplace::CDateReplace(int fieldId) : CFieldReplace(fieldId, kModeNoValue, 0)
{
    m_condition.SetToday();
    m_replacement.SetToday();
}

BOOL CDateReplace::IsEqual(const CConfigItemBase* other) const
{
    const auto* replace = dynamic_cast<const CDateReplace*>(other);
    return replace && IsEqualBase(*replace) && m_nOperator == replace->m_nOperator &&
        SameDateParts(m_condition, replace->m_condition) && SameDateParts(m_replacement, replace->m_replacement);
}

void CDateReplace::SetFromValue(const CFieldValue& value)
{
    // Only the condition side follows the value; m_replacement and m_bClear stay as they were.
    if (!value.IsSet() || value.GetKind() != FieldKindDate) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nOperator = 0;
    m_condition = static_cast<const CDateFieldValue&>(value).m_date;
}

CFieldReplaceEditor* CDateReplace::CreateEditor(CRecordRegister* reg, int fieldId)
{
    // A required field must hold a value, so its editor is told not to allow "No Value".
    return new CDateReplaceEditor(reg, !IsRequiredFieldOf(reg, fieldId), fieldId);
}

// Changes the date in place but leaves the not-set state to the caller, who must look at state
// even when the answer is FALSE: a clearing rule that applies to the value returns FALSE with
// MakeNotSet and leaves the date itself alone.
BOOL CDateReplace::ApplyToValue(CFieldValue& value, StateChange& state) const
{
    state = KeepState;
    if (value.GetKind() != FieldKindDate)
        return FALSE;
    auto& date = static_cast<CDateFieldValue&>(value);
    ReplaceReport report = ReplaceKeepsState;
    const BOOL replaced = DateTestAndReplace(m_nMode, m_bClear, m_nOperator, m_condition, m_replacement, !date.IsSet(),
                                             date.m_date, report);
    state = report == ReplaceMakesNotSet ? MakeNotSet : report == ReplaceMakesSet ? MakeSet : KeepState;
    return replaced;
}

// ---- Editors ------------------------------------------------------------------------------

CDateMatchEditor::CDateMatchEditor(CRecordRegister* reg) : CFieldMatchEditor(reg)
{
    m_working.m_nMode = kModeNoValue;
    // The inherited pointer must refer to this editor's own member, so that the base class and the
    // methods here work on the same copy.
    m_pWorking = &m_working;
}

void CDateMatchEditor::LoadMatch(const CFieldMatch& match)
{
    if (&match == &m_working)
        return;
    m_working.m_nFieldId = match.m_nFieldId;
    m_working.m_nMode = match.m_nMode;
    // A condition of another kind still passes on its field and mode; the operator and date of the
    // working copy then stay as they are.
    if (const auto* date = dynamic_cast<const CDateMatch*>(&match)) {
        m_working.m_nOperator = date->m_nOperator;
        m_working.m_date = date->m_date;
    }
}

void CDateMatchEditor::SaveMatch(CFieldMatch& match) const
{
    if (&match == &m_working)
        return;
    match.m_nFieldId = m_working.m_nFieldId;
    match.m_nMode = m_working.m_nMode;
    if (auto* date = dynamic_cast<CDateMatch*>(&match)) {
        date->m_nOperator = m_working.m_nOperator;
        date->m_date = m_working.m_date;
    }
}

void CDateMatchEditor::DoDataExchange(CDataExchange* pDX, BOOL validate)
{
    DDX_DateButton(pDX, kMatchDateEdit, m_button, nullptr);
    DDX_Date(pDX, kMatchDateEdit, m_working.m_date, validate ? (1 | 2) : (1 | 2 | 4));
    // The button index is the operator number itself, 0 to 5, so the order of the radio buttons in
    // the template must follow the order of the operators.
    DDX_RadioIndexRange(0, 5, pDX, kMatchOperators, m_working.m_nOperator);
}

void CDateMatchEditor::OnDestroy(CDialog*)
{
    // The button is a member of the editor and not of the dialog, so its window is closed here.
    // The test covers a dialog that ends before the button has a window.
    if (m_button.GetSafeHwnd())
        m_button.DestroyWindow();
}

CDateReplaceEditor::CDateReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId)
    : CFieldReplaceEditor(reg, allowsNoValue), m_working(fieldId)
{
    m_pWorking = &m_working;
}

void CDateReplaceEditor::LoadReplace(const CFieldReplace& replace)
{
    if (&replace == &m_working)
        return;
    m_working.m_nFieldId = replace.m_nFieldId;
    m_working.m_nMode = replace.m_nMode;
    m_working.m_bClear = replace.m_bClear;
    if (const auto* date = dynamic_cast<const CDateReplace*>(&replace)) {
        m_working.m_nOperator = date->m_nOperator;
        m_working.m_condition = date->m_condition;
        m_working.m_replacement = date->m_replacement;
    }
}

void CDateReplaceEditor::SaveReplace(CFieldReplace& replace) const
{
    // Saving the working copy into itself would change nothing, so it is skipped.
    if (&replace == &m_working)
        return;
    replace.m_nFieldId = m_working.m_nFieldId;
    replace.m_nMode = m_working.m_nMode;
    replace.m_bClear = m_working.m_bClear;
    if (auto* date = dynamic_cast<CDateReplace*>(&replace)) {
        date->m_nOperator = m_working.m_nOperator;
        date->m_condition = m_working.m_condition;
        date->m_replacement = m_working.m_replacement;
    }
}

void CDateReplaceEditor::EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls)
{
    EnableRadioGroup(dialog, kReplaceOperators, conditionControls);
    // A button without a window is passed over, so this may be called before the first data
    // exchange.
    if (m_conditionButton.GetSafeHwnd())
        m_conditionButton.EnableWithBuddy(conditionControls);
    if (m_replacementButton.GetSafeHwnd())
        m_replacementButton.EnableWithBuddy(replacementControls);
}

void CDateReplaceEditor::DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement)
{
    DDX_RadioIndexRange(0, 5, pDX, kReplaceOperators, m_working.m_nOperator);
    DDX_DateButton(pDX, kConditionDateEdit, m_conditionButton, nullptr);
    // Each date has its own validation flag, so the condition date can be checked without the
    // replacement date and the other way round.
    DDX_Date(pDX, kConditionDateEdit, m_working.m_condition, validateCondition ? 2 : (2 | 4));
    DDX_DateButton(pDX, kReplacementDateEdit, m_replacementButton, nullptr);
    DDX_Date(pDX, kReplacementDateEdit, m_working.m_replacement, validateReplacement ? 2 : (2 | 4));
}

void CDateReplaceEditor::OnDestroy(CDialog*)
{
    if (m_conditionButton.GetSafeHwnd())
        m_conditionButton.DestroyWindow();
    if (m_replacementButton.GetSafeHwnd())
        m_replacementButton.DestroyWindow();
}
