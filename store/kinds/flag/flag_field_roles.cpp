/*
 * Implements a flag field's sort key, match condition and Find + Replace rule, with the editors
 * for the last two. Each editor keeps its own m_working copy: loading fills it, the data exchange
 * moves it to and from the radio buttons, and saving copies it out to the caller's object.
 * Replacing is decided by ApplyFlagReplaceRule, and the flag parts of saved records are handled by
 * the flag archive functions.
 */
#include "store/kinds/flag/flag_field_roles.h"

#include "core/process/shared_objects.h"
#include "platform/collections/containers.h"
#include "platform/dialogs/dialog.h"
#include "store/fields/field_table.h"
#include "store/kinds/flag/flag_archive.h"
#include "store/kinds/flag/flag_editor_controls.h"
#include "store/kinds/flag/flag_field_rules.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

IMPLEMENT_DYNCREATE(CFlagSortKey, CFieldSortKey)
IMPLEMENT_DYNCREATE(CFlagMatch, CFieldMatch)
IMPLEMENT_DYNAMIC(CFlagReplace, CFieldReplace)

namespace {
// Null without a register or field table; the radio buttons are then given empty labels.
const CStringArray* WordsOf(CRecordRegister* reg, int fieldId)
{
    return (reg && reg->m_pFieldTable) ? reg->m_pFieldTable->GetFlagWords(fieldId) : nullptr;
}
} // namespace

BOOL CFlagSortKey::IsEqual(const CConfigItemBase* other) const
{
    const auto* key = dynamic_cast<const CFieldSortKey*>(other);
    return key && IsEqualBase(*key);
}

void CFlagSortKey::Serialize(CArchive& ar)
{
    // The base record comes first in the archive and the flag part after it; loading relies on the
    // same order.
    CFieldSortKey::Serialize(ar);
    SerializeFlagSortKeyPart(ar);
}

BOOL CFlagMatch::IsEqual(const CConfigItemBase* other) const
{
    const auto* match = dynamic_cast<const CFlagMatch*>(other);
    return match && IsEqualBase(*match) && m_nValue == match->m_nValue;
}

void CFlagMatch::SetFromValue(const CFieldValue& value)
{
    // A value that is not set or is of another kind gives a "no value" condition, and m_nValue
    // keeps its old content.
    if (!value.IsSet() || value.GetKind() != FieldKindFlag) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nValue = value.GetValueWord() ? 1 : 0;
}

// Only a specific 0 or 1 can be expressed as a range, and both ends are then the same value: for
// 1, lowest and highest each hold 1. Otherwise the result is FALSE and the three pointers are not
// written. The ends are separate objects, so each can be deleted on its own.
BOOL CFlagMatch::GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const
{
    if (m_nMode != kModeSpecific || m_nValue > 1)
        return FALSE;
    auto* low = new CFlagFieldValue(m_nFieldId);
    low->SetFlag(DWORD(m_nValue));
    *key = new CFlagSortKey(m_nFieldId);
    *lowest = low;
    *highest = low->Clone();
    return TRUE;
}

CString CFlagMatch::GetText(CRecordRegister* reg) const
{
    CString text = CFieldMatch::GetText(reg);
    // Text supplied by the base takes precedence; the flag's value is described only when that is
    // empty.
    if (!text.IsEmpty())
        return text;
    // Handled apart from the words, because a field's third word stands for no value and not for
    // this condition.
    if (m_nValue == 2)
        return g_strDontCare;
    return FlagWordAt(WordsOf(reg, m_nFieldId), m_nValue);
}

CFieldMatchEditor* CFlagMatch::CreateEditor(CRecordRegister* reg)
{
    return new CFlagMatchEditor(reg);
}

void CFlagMatch::Serialize(CArchive& ar)
{
    // The base part has already been loaded when a wrong marker or a value above 2 throws, so a
    // failed load can leave the object partly filled.
    CFieldMatch::Serialize(ar);
    SerializeFlagMatchPart(ar, m_nValue);
}

BOOL CFlagReplace::IsEqual(const CConfigItemBase* other) const
{
    const auto* replace = dynamic_cast<const CFlagReplace*>(other);
    return replace && IsEqualBase(*replace) && m_nCondition == replace->m_nCondition &&
        m_nReplacement == replace->m_nReplacement;
}

void CFlagReplace::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindFlag) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    // Only the condition is taken from the value, any nonzero word counting as 1; m_nReplacement
    // stays as it was.
    m_nCondition = value.GetValueWord() ? 1 : 0;
}

CFieldReplaceEditor* CFlagReplace::CreateEditor(CRecordRegister* reg, int fieldId)
{
    // A yes/no field keeps its value through Find + Replace: only a field registered as one
    // that may be left without a value (and not required) offers "is not set" and "no value".
    const BOOL threeState = reg && reg->m_pFieldTable && reg->m_pFieldTable->m_triStateFlagFields.Contains(fieldId);
    return new CFlagReplaceEditor(reg, threeState && !IsRequiredFieldOf(reg, fieldId), fieldId);
}

BOOL CFlagReplace::ApplyToValue(CFieldValue& value, StateChange& state) const
{
    // Set first so that the caller gets a defined state even when the value is of another kind.
    state = KeepState;
    if (value.GetKind() != FieldKindFlag)
        return FALSE;
    auto& flag = static_cast<CFlagFieldValue&>(value);
    FlagReplaceRule rule;
    rule.mode = m_nMode;
    rule.clear = m_bClear;
    rule.condition = DWORD(m_nCondition);
    rule.replacement = DWORD(m_nReplacement);
    int wanted = FLAG_STATE_UNCHANGED;
    const BOOL changed = ApplyFlagReplaceRule(rule, !flag.IsSet(), flag.m_nFlag, &wanted);
    // The set or not-set state is not written to the value here. It is translated for the caller,
    // and an unchanged state becomes KeepState.
    state = wanted == FLAG_STATE_NOT_SET ? MakeNotSet : wanted == FLAG_STATE_SET ? MakeSet : KeepState;
    return changed;
}

CFlagMatchEditor::CFlagMatchEditor(CRecordRegister* reg) : CFieldMatchEditor(reg)
{
    m_pWorking = &m_working;
}

void CFlagMatchEditor::LoadMatch(const CFieldMatch& match)
{
    // The working copy may be passed in itself, and then there is nothing to copy.
    if (&match == &m_working)
        return;
    m_working.m_nFieldId = match.m_nFieldId;
    m_working.m_nMode = match.m_nMode;
    // A match of another kind hands over only its field and mode, and the working value remains.
    if (const auto* flag = dynamic_cast<const CFlagMatch*>(&match))
        m_working.m_nValue = flag->m_nValue;
}

void CFlagMatchEditor::SaveMatch(CFieldMatch& match) const
{
    if (&match == &m_working)
        return;
    match.m_nFieldId = m_working.m_nFieldId;
    match.m_nMode = m_working.m_nMode;
    if (auto* flag = dynamic_cast<CFlagMatch*>(&match))
        flag->m_nValue = m_working.m_nValue;
}

BOOL CFlagMatchEditor::OnInitDialog(CDialog* dialog)
{
    // The words are looked up by the working copy's field id, so LoadMatch has to come before
    // this.
    InitFlagMatchControls(dialog, WordsOf(m_pRegister, m_working.m_nFieldId));
    return TRUE;
}

void CFlagMatchEditor::DoDataExchange(CDataExchange* pDX, BOOL)
{
    // There are buttons for 0 and 1 only: a loaded 2 shows neither checked, and saving without a
    // choice turns it into 0.
    ExchangeFlagMatchControls(pDX, m_working.m_nValue);
}

// The working copy gets its field id here, and LoadReplace later overwrites it with that of the
// loaded rule.
CFlagReplaceEditor::CFlagReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId)
    : CFieldReplaceEditor(reg, allowsNoValue), m_working(fieldId)
{
    m_pWorking = &m_working;
}

void CFlagReplaceEditor::LoadReplace(const CFieldReplace& replace)
{
    if (&replace == &m_working)
        return;
    m_working.m_nFieldId = replace.m_nFieldId;
    m_working.m_nMode = replace.m_nMode;
    m_working.m_bClear = replace.m_bClear;
    // The mode and clear setting are taken from any kind of replacement, the two flag values only
    // from a flag's.
    if (const auto* flag = dynamic_cast<const CFlagReplace*>(&replace)) {
        m_working.m_nCondition = flag->m_nCondition;
        m_working.m_nReplacement = flag->m_nReplacement;
    }
}

void CFlagReplaceEditor::SaveReplace(CFieldReplace& replace) const
{
    if (&replace == &m_working)
        return;
    replace.m_nFieldId = m_working.m_nFieldId;
    replace.m_nMode = m_working.m_nMode;
    replace.m_bClear = m_working.m_bClear;
    if (auto* flag = dynamic_cast<CFlagReplace*>(&replace)) {
        flag->m_nCondition = m_working.m_nCondition;
        flag->m_nReplacement = m_working.m_nReplacement;
    }
}

BOOL CFlagReplaceEditor::OnInitDialog(CDialog* dialog)
{
    InitFlagReplaceControls(dialog, WordsOf(m_pRegister, m_working.m_nFieldId));
    return TRUE;
}

void CFlagReplaceEditor::EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls)
{
    EnableFlagReplaceControls(dialog, conditionControls, replacementControls);
}

void CFlagReplaceEditor::DoDataExchange(CDataExchange* pDX, BOOL, BOOL)
{
    // Both pairs are exchanged whether or not they are enabled, so a disabled pair is also read
    // back as 0 or 1.
    ExchangeFlagReplaceControls(pDX, m_working.m_nCondition, m_working.m_nReplacement);
}
