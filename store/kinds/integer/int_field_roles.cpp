/*
 * Lets integer fields be sorted, matched and replaced, and runs the dialog pages that edit a match
 * or a replace rule. A condition is an operator with an operand; GetRange turns it into a sort key
 * with bounds, and a replace rule adds a replacement number. Each editor works on its own
 * m_working copy: Load fills it, DoDataExchange moves numbers between it and the controls, and
 * Save writes it back. A target condition or rule therefore stays as it was until Save is called.
 */
#include "store/kinds/integer/int_field_roles.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "core/text/value_text.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/files/archive.h"
#include "store/fields/field_table.h"
#include "store/kinds/integer/int_conditions.h"
#include "store/kinds/integer/int_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/ddx_values.h"

IMPLEMENT_DYNCREATE(CIntSortKey, CFieldSortKey)
IMPLEMENT_DYNCREATE(CIntMatch, CFieldMatch)
IMPLEMENT_DYNAMIC(CIntReplace, CFieldReplace)

namespace {
// These ids belong to the templates the editors name, 551 for the match page and 552 for the
// replace page, and have to change together with them.
constexpr int kMatchOperators = 39798;
constexpr int kMatchNumberEdit = 39799;
constexpr int kReplaceOperators = 39800;
constexpr int kConditionEdit = 39801;
constexpr int kReplacementEdit = 39802;

// The up-down control after an edit gets the field's whole range, which needs 32 bits.
CWnd* SpinAfter(CDialog* dialog, int editId)
{
    // The up-down control is found by its place, not by an id: it must come directly after its
    // edit in the dialog's window order. A control put between the two would be taken for it.
    CWnd* edit = dialog ? dialog->GetDlgItem(editId) : nullptr;
    return edit ? edit->GetNextWindow(GW_HWNDNEXT) : nullptr;
}

// The edit already shows the condition's number: attaching the control writes its own
// position into the edit, so the text is put back afterwards.
void AttachSpin(CDialog* dialog, int editId)
{
    if (CWnd* spin = SpinAfter(dialog, editId)) {
        CWnd* edit = dialog->GetDlgItem(editId);
        CString shown;
        edit->GetWindowText(shown);
        spin->SendMessage(UDM_SETBUDDY, WPARAM(edit->GetSafeHwnd()), 0);
        spin->SendMessage(UDM_SETRANGE32, WPARAM(kIntFieldMinimum), LPARAM(kIntFieldMaximum));
        edit->SetWindowText(shown);
    }
}
} // namespace

// The key adds no data to its base, so IsEqualBase decides alone. Null, or an item that is no sort
// key, gives FALSE.
BOOL CIntSortKey::IsEqual(const CConfigItemBase* other) const
{
    const auto* key = dynamic_cast<const CFieldSortKey*>(other);
    return key && IsEqualBase(*key);
}

void CIntSortKey::Serialize(CArchive& ar)
{
    // The base record goes first both when storing and when loading. The archive is a plain
    // stream, so another order would read the marker from the wrong bytes.
    CFieldSortKey::Serialize(ar);
    SerializeKindHeader(ar, 0xA2, 0, 0, 8049, 8092);
}

// Operator and operand count in every mode, so two conditions without a specific value still
// differ if their leftover numbers differ.
BOOL CIntMatch::IsEqual(const CConfigItemBase* other) const
{
    const auto* match = dynamic_cast<const CIntMatch*>(other);
    return match && IsEqualBase(*match) && m_nOperator == match->m_nOperator && m_nOperand == match->m_nOperand;
}

void CIntMatch::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindInt) {
        // Only the mode changes here; operator and operand keep their earlier numbers.
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    // Reset together with the operand, so that an operator left from earlier use is not combined
    // with the new number.
    m_nOperator = 0;
    m_nOperand = int(static_cast<const CIntFieldValue&>(value).m_nValue);
}

// On TRUE the caller owns the new key and each bound that is not null. On FALSE the three pointers
// are left untouched, because everything that can refuse is checked before the first allocation.
BOOL CIntMatch::GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const
{
    if (m_nMode != kModeSpecific)
        return FALSE;
    IntRange range;
    if (!GetIntConditionRange(m_nOperator, m_nOperand, range))
        return FALSE;
    // A bound stays null when that side is open: a range with only hasLow gives a lowest value and
    // a null highest.
    CIntFieldValue* low = nullptr;
    CIntFieldValue* high = nullptr;
    if (range.hasLow) {
        low = new CIntFieldValue(m_nFieldId);
        // SetValue keeps the number and the not-set flag in step; writing m_nValue alone would
        // not.
        low->SetValue(range.low);
    }
    if (range.hasHigh) {
        high = new CIntFieldValue(m_nFieldId);
        high->SetValue(range.high);
    }
    *key = new CIntSortKey(m_nFieldId);
    *lowest = low;
    *highest = high;
    return TRUE;
}

CString CIntMatch::GetText(CRecordRegister* reg) const
{
    CString text = CFieldMatch::GetText(reg);
    // A text from the base wins. An operand that is no field number also returns the base's text,
    // here empty, instead of an operator followed by a meaningless number.
    if (!text.IsEmpty() || !IsIntFieldNumber(m_nOperand))
        return text;
    return CString(NumberOperatorText(m_nOperator)) + " " + IntToText(m_nOperand);
}

// The editor starts with an empty condition of its own; this one reaches it only through
// LoadMatch. The caller owns the editor.
CFieldMatchEditor* CIntMatch::CreateEditor(CRecordRegister* reg)
{
    return new CIntMatchEditor(reg);
}

void CIntMatch::Serialize(CArchive& ar)
{
    CFieldMatch::Serialize(ar);
    try {
        // The header is read inside the try, so a wrong marker or version clears the condition
        // just as a cut-off operand does.
        SerializeKindHeader(ar, 0xA3, 0, 0, 8050, 8093);
        if (ar.IsStoring()) {
            // The operator is stored in one byte, so only 0 to 255 come back unchanged; the editor
            // asks for 0 to 5.
            ar << BYTE(m_nOperator) << LONG(m_nOperand);
            return;
        }
        // Both numbers are read into locals first, so a failure between them cannot pair a new
        // operator with an old operand.
        BYTE op = 0;
        LONG operand = 0;
        ar >> op;
        ar >> operand;
        m_nOperator = op;
        m_nOperand = int(operand);
    } catch (...) {
        // Clears only on loading. A failed store must not alter the condition still in use.
        if (!ar.IsStoring())
            m_nOperator = m_nOperand = 0;
        throw;
    }
}

BOOL CIntReplace::IsEqual(const CConfigItemBase* other) const
{
    const auto* replace = dynamic_cast<const CIntReplace*>(other);
    return replace && IsEqualBase(*replace) && m_nOperator == replace->m_nOperator &&
        m_nOperand == replace->m_nOperand && m_nReplacement == replace->m_nReplacement;
}

// Sets only the condition side; m_nReplacement and m_bClear stay as they were.
void CIntReplace::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindInt) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nOperator = 0;
    m_nOperand = int(static_cast<const CIntFieldValue&>(value).m_nValue);
}

CFieldReplaceEditor* CIntReplace::CreateEditor(CRecordRegister* reg, int fieldId)
{
    // A required field may not lose its value, so the editor is told to allow no value only for a
    // field that is not required.
    return new CIntReplaceEditor(reg, !IsRequiredFieldOf(reg, fieldId), fieldId);
}

BOOL CIntReplace::ApplyToValue(CFieldValue& value, StateChange& state) const
{
    // Set before the first return, so that the caller gets a defined state on FALSE too.
    state = KeepState;
    if (value.GetKind() != FieldKindInt)
        return FALSE;
    auto& number = static_cast<CIntFieldValue&>(value);
    // The rule works on copies of the flag and the number; the field's value is written only after
    // IntApplyReplace has answered TRUE.
    BOOL notSet = !number.IsSet();
    int current = int(number.m_nValue);
    if (!IntApplyReplace(m_nMode, m_bClear, m_nOperator, m_nOperand, m_nReplacement, notSet, current))
        return FALSE;
    // The step has decided the whole change, state included.
    number.m_nValue = current;
    // Number and flag are written as a pair without SetValue, which would derive the flag from the
    // number and could overrule the rule's decision.
    number.m_bNotSet = notSet ? 1 : 0;
    return TRUE;
}

CIntMatchEditor::CIntMatchEditor(CRecordRegister* reg) : CFieldMatchEditor(reg)
{
    // The base reaches the working condition through this pointer. It points into the editor
    // itself, so a plain copy of an editor would still point at the first one's condition.
    m_pWorking = &m_working;
}

// Field id and mode are taken from a condition of any kind, operator and operand only from an
// integer one. With another kind the working copy keeps its earlier two numbers.
void CIntMatchEditor::LoadMatch(const CFieldMatch& match)
{
    if (&match == &m_working)
        return;
    m_working.m_nFieldId = match.m_nFieldId;
    m_working.m_nMode = match.m_nMode;
    if (const auto* number = dynamic_cast<const CIntMatch*>(&match)) {
        m_working.m_nOperator = number->m_nOperator;
        m_working.m_nOperand = number->m_nOperand;
    }
}

void CIntMatchEditor::SaveMatch(CFieldMatch& match) const
{
    if (&match == &m_working)
        return;
    match.m_nFieldId = m_working.m_nFieldId;
    match.m_nMode = m_working.m_nMode;
    if (auto* number = dynamic_cast<CIntMatch*>(&match)) {
        number->m_nOperator = m_working.m_nOperator;
        number->m_nOperand = m_working.m_nOperand;
    }
}

BOOL CIntMatchEditor::OnInitDialog(CDialog* dialog)
{
    // The edit must already hold its number by now, since AttachSpin restores the text it finds
    // there.
    AttachSpin(dialog, kMatchNumberEdit);
    return TRUE;
}

void CIntMatchEditor::DoDataExchange(CDataExchange* pDX, BOOL validate)
{
    // The field's range is passed in either case; validate only selects the last argument, 2 or 1.
    DDX_IntRange(pDX, kMatchNumberEdit, m_working.m_nOperand, kIntFieldMinimum, kIntFieldMaximum, validate ? 2 : 1);
    DDX_RadioIndexRange(0, 5, pDX, kMatchOperators, m_working.m_nOperator);
}

CIntReplaceEditor::CIntReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId)
    : CFieldReplaceEditor(reg, allowsNoValue), m_working(fieldId)
{
    // The working rule was built by CIntReplace's constructor, so until LoadReplace it is in
    // kModeNoValue with all its numbers 0.
    m_pWorking = &m_working;
}

// Like LoadMatch, but it also carries m_bClear, which is part of what the rule does and would be
// lost on editing if it were left out.
void CIntReplaceEditor::LoadReplace(const CFieldReplace& replace)
{
    if (&replace == &m_working)
        return;
    m_working.m_nFieldId = replace.m_nFieldId;
    m_working.m_nMode = replace.m_nMode;
    m_working.m_bClear = replace.m_bClear;
    if (const auto* number = dynamic_cast<const CIntReplace*>(&replace)) {
        m_working.m_nOperator = number->m_nOperator;
        m_working.m_nOperand = number->m_nOperand;
        m_working.m_nReplacement = number->m_nReplacement;
    }
}

void CIntReplaceEditor::SaveReplace(CFieldReplace& replace) const
{
    if (&replace == &m_working)
        return;
    replace.m_nFieldId = m_working.m_nFieldId;
    replace.m_nMode = m_working.m_nMode;
    replace.m_bClear = m_working.m_bClear;
    if (auto* number = dynamic_cast<CIntReplace*>(&replace)) {
        number->m_nOperator = m_working.m_nOperator;
        number->m_nOperand = m_working.m_nOperand;
        number->m_nReplacement = m_working.m_nReplacement;
    }
}

BOOL CIntReplaceEditor::OnInitDialog(CDialog* dialog)
{
    AttachSpin(dialog, kConditionEdit);
    AttachSpin(dialog, kReplacementEdit);
    return TRUE;
}

void CIntReplaceEditor::EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls)
{
    EnableRadioGroup(dialog, kReplaceOperators, conditionControls);
    // Condition and replacement are switched separately. Each up-down control follows its edit,
    // otherwise its arrows could still change the number in a disabled edit.
    for (int id : {kConditionEdit, kReplacementEdit}) {
        const BOOL enable = id == kConditionEdit ? conditionControls : replacementControls;
        if (CWnd* edit = dialog ? dialog->GetDlgItem(id) : nullptr)
            edit->EnableWindow(enable);
        if (CWnd* spin = SpinAfter(dialog, id))
            spin->EnableWindow(enable);
    }
}

void CIntReplaceEditor::DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement)
{
    // Each number has its own validate flag, so the condition can be checked while the replacement
    // is not, and the other way round.
    DDX_IntRange(pDX, kConditionEdit, m_working.m_nOperand, kIntFieldMinimum, kIntFieldMaximum,
                 validateCondition ? 2 : 1);
    DDX_RadioIndexRange(0, 5, pDX, kReplaceOperators, m_working.m_nOperator);
    DDX_IntRange(pDX, kReplacementEdit, m_working.m_nReplacement, kIntFieldMinimum, kIntFieldMaximum,
                 validateReplacement ? 2 : 1);
}
