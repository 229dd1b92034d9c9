/*
 * Lets currency fields be sorted, matched and replaced, and edits the match and replace rules in
 * dialogs. A match or replace rule holds an operator and amounts, and leaves the comparing and
 * replacing to the currency condition functions. Each editor works on its own copy of a rule: Load
 * fills the copy, DoDataExchange moves it to and from the controls, and Save writes it back to the
 * caller's rule. OnDestroy then takes down the calculator buttons that the exchange attached.
 */
#include "store/kinds/currency/currency_field_roles.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/dialog.h"
#include "platform/files/archive.h"
#include "store/fields/field_table.h"
#include "store/kinds/currency/currency_conditions.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/kinds/currency/currency_texts.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "values/ddx_values.h"

IMPLEMENT_DYNCREATE(CCurrencySortKey, CFieldSortKey)
IMPLEMENT_DYNCREATE(CCurrencyMatch, CFieldMatch)
IMPLEMENT_DYNAMIC(CCurrencyReplace, CFieldReplace)

namespace {
constexpr int kMatchAmountEdit = 39152;
constexpr int kMatchOperators = 39153;
constexpr int kConditionAmountEdit = 39154;
constexpr int kReplaceOperators = 39155;
constexpr int kReplacementAmountEdit = 39156;
} // namespace

BOOL CCurrencySortKey::IsEqual(const CConfigItemBase* other) const
{
    const auto* key = dynamic_cast<const CFieldSortKey*>(other);
    return key && IsEqualBase(*key);
}

void CCurrencySortKey::Serialize(CArchive& ar)
{
    CFieldSortKey::Serialize(ar);
    SerializeKindHeader(ar, 0x93, 0, 0, 8033, 8075);
}

BOOL CCurrencyMatch::IsEqual(const CConfigItemBase* other) const
{
    const auto* match = dynamic_cast<const CCurrencyMatch*>(other);
    // SameAmount also compares the given flags, so a given 0 and a 0 not given make two different
    // matches.
    return match && IsEqualBase(*match) && m_nOperator == match->m_nOperator && SameAmount(m_amount, match->m_amount);
}

void CCurrencyMatch::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindCurrency) {
        // Just the mode changes; the operator and amount keep their earlier contents, which do not
        // matter outside the specific mode.
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    // Operator 0 is "equal to", so the match looks for exactly the amount of this value.
    m_nOperator = 0;
    m_amount = static_cast<const CCurrencyFieldValue&>(value).m_amount;
}

// Hands over a new sort key and up to two new bound values, which the caller then owns. A null
// bound means that side is open. On FALSE the three output pointers are not written, so the caller
// must not read them.
BOOL CCurrencyMatch::GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const
{
    if (m_nMode != kModeSpecific)
        return FALSE;
    // The bounds are inclusive and may take in amounts that fail the condition, so an entry inside
    // them still has to be tested.
    CurrencyRange range;
    if (!GetCurrencyConditionRange(m_nOperator, m_amount, range))
        return FALSE;
    CCurrencyFieldValue* low = nullptr;
    CCurrencyFieldValue* high = nullptr;
    if (range.hasLow) {
        low = new CCurrencyFieldValue(m_nFieldId);
        low->SetAmount(range.low);
    }
    if (range.hasHigh) {
        high = new CCurrencyFieldValue(m_nFieldId);
        high->SetAmount(range.high);
    }
    *key = new CCurrencySortKey(m_nFieldId);
    *lowest = low;
    *highest = high;
    return TRUE;
}

CString CCurrencyMatch::GetText(CRecordRegister* reg) const
{
    CString text = CFieldMatch::GetText(reg);
    // The base text comes first; the operator and amount are described just when the base has
    // nothing to say.
    return text.IsEmpty() ? DescribeCurrencyCondition(m_nOperator, m_amount) : text;
}

CFieldMatchEditor* CCurrencyMatch::CreateEditor(CRecordRegister* reg)
{
    return new CCurrencyMatchEditor(reg);
}

void CCurrencyMatch::Serialize(CArchive& ar)
{
    CFieldMatch::Serialize(ar);
    try {
        // When loading, the version picks the form of the amount below, so the header has to come
        // before everything else of this kind.
        const BYTE version = SerializeKindHeader(ar, 0x94, 1, 1, 8034, 8076);
        if (ar.IsStoring()) {
            ar << BYTE(m_nOperator);
            WriteCurrencyValue(ar, m_amount);
            return;
        }
        // The archive holds the operator as one byte while the member is an int, so it is read
        // through a local of the stored size.
        BYTE op = 0;
        ar >> op;
        m_nOperator = op;
        if (version >= 1) {
            ReadCurrencyValue(ar, m_amount);
        } else {
            DWORD packed = 0;
            ReadCurrencyAmount(ar, packed);
            m_amount.packed = packed;
            // Version 0 stores the packed amount without a given flag, so the flag has to be set
            // here or the amount would count as missing.
            m_amount.given = 1;
        }
    } catch (...) {
        // A load that breaks off may have filled just some members. The condition goes back to
        // "equal to" with no amount before the exception travels on; a failed store leaves the
        // match as it was.
        if (!ar.IsStoring()) {
            m_nOperator = 0;
            m_amount.given = 0;
        }
        throw;
    }
}

// Both amounts start as a given 0, not as missing ones. A replacement not given would make values
// not set instead of writing 0.
CCurrencyReplace::CCurrencyReplace(int fieldId)
    : CFieldReplace(fieldId, kModeNoValue, 0), m_condition(CurrencyValue::GivenZero()),
      m_replacement(CurrencyValue::GivenZero())
{
}

BOOL CCurrencyReplace::IsEqual(const CConfigItemBase* other) const
{
    const auto* replace = dynamic_cast<const CCurrencyReplace*>(other);
    return replace && IsEqualBase(*replace) && m_nOperator == replace->m_nOperator &&
        SameAmount(m_condition, replace->m_condition) && SameAmount(m_replacement, replace->m_replacement);
}

void CCurrencyReplace::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindCurrency) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nOperator = 0;
    // The value becomes the amount to look for; the replacement stays as it was.
    m_condition = static_cast<const CCurrencyFieldValue&>(value).m_amount;
}

CFieldReplaceEditor* CCurrencyReplace::CreateEditor(CRecordRegister* reg, int fieldId)
{
    // A required field may not end up empty, so its editor is told not to allow "no value".
    return new CCurrencyReplaceEditor(reg, !IsRequiredFieldOf(reg, fieldId), fieldId);
}

// Changes the amount in place but only reports the new set state, which the caller must apply even
// when the answer is FALSE. Clearing a set 5.00 returns FALSE with MakeNotSet, and the amount
// words still hold 5.00.
BOOL CCurrencyReplace::ApplyToValue(CFieldValue& value, StateChange& state) const
{
    state = KeepState;
    // Guards the cast below; a value of another kind is left alone with KeepState.
    if (value.GetKind() != FieldKindCurrency)
        return FALSE;
    auto& amount = static_cast<CCurrencyFieldValue&>(value);
    ReplaceReport report = ReplaceKeepsState;
    const BOOL replaced = CurrencyTestAndReplace(m_nMode, m_bClear, m_nOperator, m_condition, m_replacement,
                                                 !amount.IsSet(), amount.m_amount, report);
    state = report == ReplaceMakesNotSet ? MakeNotSet : report == ReplaceMakesSet ? MakeSet : KeepState;
    return replaced;
}

CCurrencyMatchEditor::CCurrencyMatchEditor(CRecordRegister* reg) : CFieldMatchEditor(reg)
{
    // The base class reaches the working copy through this pointer, so both see the same match.
    m_pWorking = &m_working;
}

void CCurrencyMatchEditor::LoadMatch(const CFieldMatch& match)
{
    if (&match == &m_working)
        return;
    m_working.m_nFieldId = match.m_nFieldId;
    m_working.m_nMode = match.m_nMode;
    // A match of another kind passes on its field and mode alone; the operator and amount here
    // keep their last contents.
    if (const auto* amount = dynamic_cast<const CCurrencyMatch*>(&match)) {
        m_working.m_nOperator = amount->m_nOperator;
        m_working.m_amount = amount->m_amount;
    }
}

void CCurrencyMatchEditor::SaveMatch(CFieldMatch& match) const
{
    if (&match == &m_working)
        return;
    match.m_nFieldId = m_working.m_nFieldId;
    match.m_nMode = m_working.m_nMode;
    // The target's operator and amount are written only if it is a currency match.
    if (auto* amount = dynamic_cast<CCurrencyMatch*>(&match)) {
        amount->m_nOperator = m_working.m_nOperator;
        amount->m_amount = m_working.m_amount;
    }
}

void CCurrencyMatchEditor::DoDataExchange(CDataExchange* pDX, BOOL validate)
{
    DDX_CalculatorButton(pDX, kMatchAmountEdit, m_button, nullptr);
    DDX_Currency(pDX, kMatchAmountEdit, m_working.m_amount, validate ? 1 : (1 | 2));
    // The radio button's index, 0 to 5, is the operator itself, so the buttons must stand in the
    // order of the operator numbers.
    DDX_RadioIndexRange(0, 5, pDX, kMatchOperators, m_working.m_nOperator);
}

void CCurrencyMatchEditor::OnDestroy(CDialog*)
{
    // The button is a member of the editor, not of the dialog, so its window is taken down here;
    // without a window there is nothing to destroy.
    if (m_button.GetSafeHwnd())
        m_button.DestroyWindow();
}

CCurrencyReplaceEditor::CCurrencyReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId)
    : CFieldReplaceEditor(reg, allowsNoValue), m_working(fieldId)
{
    m_pWorking = &m_working;
}

void CCurrencyReplaceEditor::LoadReplace(const CFieldReplace& replace)
{
    if (&replace == &m_working)
        return;
    m_working.m_nFieldId = replace.m_nFieldId;
    m_working.m_nMode = replace.m_nMode;
    m_working.m_bClear = replace.m_bClear;
    // The condition and replacement amounts exist only in a currency rule; another kind leaves
    // those in the working copy unchanged.
    if (const auto* amount = dynamic_cast<const CCurrencyReplace*>(&replace)) {
        m_working.m_nOperator = amount->m_nOperator;
        m_working.m_condition = amount->m_condition;
        m_working.m_replacement = amount->m_replacement;
    }
}

void CCurrencyReplaceEditor::SaveReplace(CFieldReplace& replace) const
{
    if (&replace == &m_working)
        return;
    replace.m_nFieldId = m_working.m_nFieldId;
    replace.m_nMode = m_working.m_nMode;
    replace.m_bClear = m_working.m_bClear;
    if (auto* amount = dynamic_cast<CCurrencyReplace*>(&replace)) {
        amount->m_nOperator = m_working.m_nOperator;
        amount->m_condition = m_working.m_condition;
        amount->m_replacement = m_working.m_replacement;
    }
}

void CCurrencyReplaceEditor::EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls)
{
    EnableRadioGroup(dialog, kReplaceOperators, conditionControls);
    // The calls may come before the first data exchange has attached the buttons, hence the window
    // tests.
    if (m_conditionButton.GetSafeHwnd())
        m_conditionButton.EnableWithBuddy(conditionControls);
    if (m_replacementButton.GetSafeHwnd())
        m_replacementButton.EnableWithBuddy(replacementControls);
}

// Each amount has its own validate flag, so one can be checked while the other is not. The flags
// passed for the two amounts follow the same pattern as in the match editor.
void CCurrencyReplaceEditor::DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement)
{
    DDX_RadioIndexRange(0, 5, pDX, kReplaceOperators, m_working.m_nOperator);
    DDX_CalculatorButton(pDX, kConditionAmountEdit, m_conditionButton, nullptr);
    DDX_Currency(pDX, kConditionAmountEdit, m_working.m_condition, validateCondition ? 1 : (1 | 2));
    DDX_CalculatorButton(pDX, kReplacementAmountEdit, m_replacementButton, nullptr);
    DDX_Currency(pDX, kReplacementAmountEdit, m_working.m_replacement, validateReplacement ? 1 : (1 | 2));
}

void CCurrencyReplaceEditor::OnDestroy(CDialog*)
{
    // Each button is tested on its own, as one may have a window when the other has none.
    if (m_conditionButton.GetSafeHwnd())
        m_conditionButton.DestroyWindow();
    if (m_replacementButton.GetSafeHwnd())
        m_replacementButton.DestroyWindow();
}
