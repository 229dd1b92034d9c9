/*
 * Gives time fields their sort key, match condition and replace rule, and the editors for the last
 * two. A condition is an operator and a number of minutes; from it come an index range, a readable
 * text and the archived form. Each editor owns a working copy: loading fills it, the data exchange
 * moves it to and from the controls, and saving writes it into the caller's object. Changing a
 * value is decided by the time condition functions, and this code only unpacks the value and puts
 * the result back.
 */
#include "store/kinds/time/time_field_roles.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/dialog.h"
#include "platform/files/archive.h"
#include "store/fields/field_table.h"
#include "store/kinds/time/time_conditions.h"
#include "store/kinds/time/time_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/ddx_values.h"

// MFC creates the first two by class at run time, which needs a constructor callable without
// arguments; the default fieldId of 0 provides it.
IMPLEMENT_DYNCREATE(CTimeSortKey, CFieldSortKey)
IMPLEMENT_DYNCREATE(CTimeMatch, CFieldMatch)
IMPLEMENT_DYNAMIC(CTimeReplace, CFieldReplace)

namespace {
constexpr int kMatchTimeEdit = 40219;
constexpr int kMatchOperators = 40218;
constexpr int kConditionTimeEdit = 40220;
constexpr int kReplaceOperators = 40221;
constexpr int kNewTimeEdit = 40222;

int NowMinutes()
{
    TimeOfDay now;
    now.SetNow();
    return now.minutes;
}
} // namespace

BOOL CTimeSortKey::IsEqual(const CConfigItemBase* other) const
{
    // The class adds no fields, so only the base part is compared. Null, or an object that is no
    // sort key, is unequal.
    const auto* key = dynamic_cast<const CFieldSortKey*>(other);
    return key && IsEqualBase(*key);
}

void CTimeSortKey::Serialize(CArchive& ar)
{
    CFieldSortKey::Serialize(ar);
    SerializeKindHeader(ar, 0x9D, 0, 0, 8065, 8109);
}

BOOL CTimeMatch::IsEqual(const CConfigItemBase* other) const
{
    const auto* match = dynamic_cast<const CTimeMatch*>(other);
    return match && IsEqualBase(*match) && m_nOperator == match->m_nOperator && m_nTime == match->m_nTime;
}

void CTimeMatch::SetFromValue(const CFieldValue& value)
{
    // An unset value or one of another kind changes only the mode; the operator and time keep
    // their earlier contents.
    if (!value.IsSet() || value.GetKind() != FieldKindTime) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nOperator = 0;
    m_nTime = static_cast<const CTimeFieldValue&>(value).m_time.minutes;
}

// On TRUE the caller receives newly allocated objects that nothing here keeps or frees, and a null
// bound means that side is open. On FALSE the three outputs are left untouched, so they must not
// be read.
BOOL CTimeMatch::GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const
{
    if (m_nMode != kModeSpecific)
        return FALSE;
    TimeRange range;
    if (!GetTimeConditionRange(m_nOperator, m_nTime, range))
        return FALSE;
    CTimeFieldValue* low = nullptr;
    CTimeFieldValue* high = nullptr;
    if (range.hasLow) {
        low = new CTimeFieldValue(m_nFieldId);
        low->SetTime(range.low);
    }
    if (range.hasHigh) {
        high = new CTimeFieldValue(m_nFieldId);
        high->SetTime(range.high);
    }
    *key = new CTimeSortKey(m_nFieldId);
    *lowest = low;
    *highest = high;
    return TRUE;
}

CString CTimeMatch::GetText(CRecordRegister* reg) const
{
    // A text from the base class takes precedence. Without one, a condition with no valid time
    // gives the empty text, not an operator standing alone.
    CString text = CFieldMatch::GetText(reg);
    if (!text.IsEmpty() || !IsTimeOfDayMinutes(m_nTime))
        return text;
    TimeOfDay time;
    time.minutes = m_nTime;
    return CString(TimeOperatorText(m_nOperator)) + " " + time.Format();
}

CFieldMatchEditor* CTimeMatch::CreateEditor(CRecordRegister* reg)
{
    return new CTimeMatchEditor(reg);
}

void CTimeMatch::Serialize(CArchive& ar)
{
    CFieldMatch::Serialize(ar);
    try {
        // Reading must follow the order of writing exactly: header, operator, time.
        SerializeKindHeader(ar, 0x9E, 0, 0, 8066, 8110);
        TimeOfDay time;
        if (ar.IsStoring()) {
            time.minutes = m_nTime;
            ar << BYTE(m_nOperator);
            WriteTimeOfDay(ar, time);
            return;
        }
        // Read through a BYTE because one byte was written; extracting straight into the int
        // member would consume four and shift everything after it.
        BYTE op = 0;
        ar >> op;
        m_nOperator = op;
        ReadTimeOfDay(ar, time);
        m_nTime = time.minutes;
    } catch (...) {
        // A read that fails halfway could pair a new operator with an old time, so both return to
        // their defaults. A failed write leaves them alone, and the exception goes on to the
        // caller in both cases.
        if (!ar.IsStoring()) {
            m_nOperator = 0;
            m_nTime = -1;
        }
        throw;
    }
}

CTimeReplace::CTimeReplace(int fieldId) : CFieldReplace(fieldId, kModeNoValue, 0)
{
    // One clock reading serves both times, so they are equal even if the minute turns meanwhile.
    m_nCondition = m_nNewTime = NowMinutes();
}

BOOL CTimeReplace::IsEqual(const CConfigItemBase* other) const
{
    const auto* replace = dynamic_cast<const CTimeReplace*>(other);
    return replace && IsEqualBase(*replace) && m_nOperator == replace->m_nOperator &&
        m_nCondition == replace->m_nCondition && m_nNewTime == replace->m_nNewTime;
}

void CTimeReplace::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindTime) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nOperator = 0;
    // Only the condition is taken from the value; the new time stays as it was.
    m_nCondition = static_cast<const CTimeFieldValue&>(value).m_time.minutes;
}

CFieldReplaceEditor* CTimeReplace::CreateEditor(CRecordRegister* reg, int fieldId)
{
    // A required field gets an editor that does not offer "no value".
    return new CTimeReplaceEditor(reg, !IsRequiredFieldOf(reg, fieldId), fieldId);
}

BOOL CTimeReplace::ApplyToValue(CFieldValue& value, StateChange& state) const
{
    state = KeepState;
    // The cast below relies on this check of the kind.
    if (value.GetKind() != FieldKindTime)
        return FALSE;
    auto& time = static_cast<CTimeFieldValue&>(value);
    // The step works on copies, so a value it does not change is never written. With "equal to"
    // 600 and a new time of 630, a value of 600 becomes 630; a new time of 1440 would leave it not
    // set.
    BOOL notSet = !time.IsSet();
    int minutes = time.m_time.minutes;
    if (!TimeApplyReplace(m_nMode, m_bClear, m_nOperator, m_nCondition, m_nNewTime, notSet, minutes))
        return FALSE;
    // The step has decided the whole change, state included.
    time.m_time.minutes = minutes;
    time.m_bNotSet = notSet ? 1 : 0;
    return TRUE;
}

CTimeMatchEditor::CTimeMatchEditor(CRecordRegister* reg) : CFieldMatchEditor(reg)
{
    // The base class reaches the working copy through this pointer, which stays valid because the
    // copy is a member of the editor.
    m_pWorking = &m_working;
}

void CTimeMatchEditor::LoadMatch(const CFieldMatch& match)
{
    if (&match == &m_working)
        return;
    m_working.m_nFieldId = match.m_nFieldId;
    m_working.m_nMode = match.m_nMode;
    // A condition of another kind hands over only its field and mode; the operator and time loaded
    // before remain.
    if (const auto* time = dynamic_cast<const CTimeMatch*>(&match)) {
        m_working.m_nOperator = time->m_nOperator;
        m_working.m_nTime = time->m_nTime;
    }
}

void CTimeMatchEditor::SaveMatch(CFieldMatch& match) const
{
    if (&match == &m_working)
        return;
    match.m_nFieldId = m_working.m_nFieldId;
    match.m_nMode = m_working.m_nMode;
    // Likewise, a target of another kind receives only the field and mode.
    if (auto* time = dynamic_cast<CTimeMatch*>(&match)) {
        time->m_nOperator = m_working.m_nOperator;
        time->m_nTime = m_working.m_nTime;
    }
}

void CTimeMatchEditor::DoDataExchange(CDataExchange* pDX, BOOL validate)
{
    // The exchange works on a TimeOfDay, so the minutes are copied in before it and back after it,
    // on loading passes too.
    TimeOfDay time;
    time.minutes = m_working.m_nTime;
    DDX_TimeOfDay(pDX, kMatchTimeEdit, time, validate ? 1 : 2);
    m_working.m_nTime = time.minutes;
    // The position of the chosen button, 0 to 5, is the operator number itself.
    DDX_RadioIndexRange(0, 5, pDX, kMatchOperators, m_working.m_nOperator);
}

CTimeReplaceEditor::CTimeReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId)
    : CFieldReplaceEditor(reg, allowsNoValue), m_working(fieldId)
{
    m_pWorking = &m_working;
}

void CTimeReplaceEditor::LoadReplace(const CFieldReplace& replace)
{
    if (&replace == &m_working)
        return;
    m_working.m_nFieldId = replace.m_nFieldId;
    m_working.m_nMode = replace.m_nMode;
    m_working.m_bClear = replace.m_bClear;
    // The clearing flag belongs to the base rule and is copied for any kind; the operator and both
    // times need a time rule.
    if (const auto* time = dynamic_cast<const CTimeReplace*>(&replace)) {
        m_working.m_nOperator = time->m_nOperator;
        m_working.m_nCondition = time->m_nCondition;
        m_working.m_nNewTime = time->m_nNewTime;
    }
}

void CTimeReplaceEditor::SaveReplace(CFieldReplace& replace) const
{
    if (&replace == &m_working)
        return;
    replace.m_nFieldId = m_working.m_nFieldId;
    replace.m_nMode = m_working.m_nMode;
    replace.m_bClear = m_working.m_bClear;
    if (auto* time = dynamic_cast<CTimeReplace*>(&replace)) {
        time->m_nOperator = m_working.m_nOperator;
        time->m_nCondition = m_working.m_nCondition;
        time->m_nNewTime = m_working.m_nNewTime;
    }
}

void CTimeReplaceEditor::EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls)
{
    EnableRadioGroup(dialog, kReplaceOperators, conditionControls);
    // A null dialog or a template without this control is passed over.
    if (CWnd* edit = dialog ? dialog->GetDlgItem(kConditionTimeEdit) : nullptr)
        edit->EnableWindow(conditionControls);
    if (CWnd* edit = dialog ? dialog->GetDlgItem(kNewTimeEdit) : nullptr)
        edit->EnableWindow(replacementControls);
}

void CTimeReplaceEditor::DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement)
{
    TimeOfDay condition, newTime;
    condition.minutes = m_working.m_nCondition;
    newTime.minutes = m_working.m_nNewTime;
    // Each time follows its own flag, so the condition and the replacement can be treated
    // differently in one pass.
    DDX_TimeOfDay(pDX, kConditionTimeEdit, condition, validateCondition ? 1 : 2);
    DDX_TimeOfDay(pDX, kNewTimeEdit, newTime, validateReplacement ? 1 : 2);
    m_working.m_nCondition = condition.minutes;
    m_working.m_nNewTime = newTime.minutes;
    DDX_RadioIndexRange(0, 5, pDX, kReplaceOperators, m_working.m_nOperator);
}
