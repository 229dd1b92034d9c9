#include "store/kinds/text/text_field_roles.h"

#include "platform/dialogs/dialog.h"
#include "platform/windows/wnd.h"
#include "store/fields/field_table.h"
#include "store/kinds/text/text_archive.h"
#include "store/kinds/text/text_editor_controls.h"
#include "store/kinds/text/text_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

IMPLEMENT_DYNCREATE(CTextSortKey, CFieldSortKey)
IMPLEMENT_DYNCREATE(CTextMatch, CFieldMatch)
IMPLEMENT_DYNAMIC(CTextReplace, CFieldReplace)

int CTextSortKey::ApplyKeyDirection(bool emptyA, bool emptyB, int ascendingResult) const
{
    // An empty text has no value to order by: it stays last in both directions, as the
    // records whose text is not set do.
    if (emptyA != emptyB)
        return emptyA ? 1 : -1;
    return IsAscending() ? ascendingResult : -ascendingResult;
}

BOOL CTextSortKey::IsEqual(const CConfigItemBase* other) const
{
    const auto* key = dynamic_cast<const CTextSortKey*>(other);
    return key && IsEqualBase(*key) && m_nFlags == key->m_nFlags;
}

BOOL CTextSortKey::HasSameOptions(const CFieldSortKey& other) const
{
    const auto* key = dynamic_cast<const CTextSortKey*>(&other);
    return key && IsAscending() == key->IsAscending() &&
        (m_nFlags & TEXT_KEY_FROM_END) == (key->m_nFlags & TEXT_KEY_FROM_END);
}

void CTextSortKey::Serialize(CArchive& ar)
{
    CFieldSortKey::Serialize(ar);
    SerializeTextSortKeyPart(ar, m_nFlags);
}

int CTextSortKey::CompareTexts(const CString& a, const CString& b) const
{
    return ApplyKeyDirection(a.IsEmpty(), b.IsEmpty(), CompareKeyTexts(a, a.GetLength(), b, b.GetLength(), m_nFlags));
}

BOOL CTextMatch::IsEqual(const CConfigItemBase* other) const
{
    const auto* match = dynamic_cast<const CTextMatch*>(other);
    return match && IsEqualBase(*match) && m_strPattern == match->m_strPattern && m_nFlags == match->m_nFlags;
}

void CTextMatch::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindText) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
    m_strPattern = static_cast<const CTextFieldValue&>(value).m_strText;
}

BOOL CTextMatch::GetRange(CFieldSortKey** key, CFieldValue** lowest, CFieldValue** highest) const
{
    const DWORD position = m_nFlags & TEXT_MATCH_POSITION;
    if (m_nMode != kModeSpecific || !(m_nFlags & TEXT_MATCH_IGNORE_CASE) || position == TEXT_MATCH_ANYWHERE)
        return FALSE;
    auto* low = new CTextFieldValue(m_nFieldId);
    low->SetTextValue(m_strPattern);
    DWORD keyFlags = 0;
    if (position == TEXT_MATCH_LEFT)
        keyFlags = TEXT_KEY_PREFIX;
    else if (position == TEXT_MATCH_RIGHT)
        keyFlags = TEXT_KEY_PREFIX | TEXT_KEY_FROM_END;
    *key = new CTextSortKey(m_nFieldId, keyFlags);
    *lowest = low;
    *highest = low->Clone();
    return TRUE;
}

CString CTextMatch::GetText(CRecordRegister* reg) const
{
    CString text = CFieldMatch::GetText(reg);
    if (!text.IsEmpty())
        return text;
    return DescribeTextPattern(m_strPattern, m_nFlags);
}

CFieldMatchEditor* CTextMatch::CreateEditor(CRecordRegister* reg)
{
    return new CTextMatchEditor(reg);
}

void CTextMatch::Serialize(CArchive& ar)
{
    CFieldMatch::Serialize(ar);
    SerializeTextMatchPart(ar, m_nFlags, m_strPattern);
}

BOOL CTextReplace::IsEqual(const CConfigItemBase* other) const
{
    const auto* replace = dynamic_cast<const CTextReplace*>(other);
    return replace && IsEqualBase(*replace) && m_nMatchFlags == replace->m_nMatchFlags &&
        m_strMatchText == replace->m_strMatchText && m_strReplacementText == replace->m_strReplacementText &&
        !m_bAllOccurrences == !replace->m_bAllOccurrences && !m_bReplacePart == !replace->m_bReplacePart &&
        m_strOverwriteText == replace->m_strOverwriteText;
}

void CTextReplace::SetFromValue(const CFieldValue& value)
{
    if (!value.IsSet() || value.GetKind() != FieldKindText) {
        m_nMode = kModeNoValue;
        return;
    }
    m_nMode = kModeSpecific;
    m_nMatchFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
    m_strMatchText = static_cast<const CTextFieldValue&>(value).m_strText;
}

CFieldReplaceEditor* CTextReplace::CreateEditor(CRecordRegister* reg, int fieldId)
{
    return new CTextReplaceEditor(reg, !IsRequiredFieldOf(reg, fieldId), fieldId);
}

TextReplaceRule CTextReplace::GetRule() const
{
    TextReplaceRule rule;
    rule.mode = m_nMode;
    rule.clear = m_bClear;
    rule.matchFlags = m_nMatchFlags;
    rule.matchText = m_strMatchText;
    rule.replacePart = m_bReplacePart;
    rule.replacementText = m_strReplacementText;
    rule.allOccurrences = m_bAllOccurrences;
    rule.overwriteText = m_strOverwriteText;
    return rule;
}

void CTextReplace::SetRule(const TextReplaceRule& rule)
{
    m_nMatchFlags = rule.matchFlags;
    m_strMatchText = rule.matchText;
    m_bReplacePart = rule.replacePart;
    m_strReplacementText = rule.replacementText;
    m_bAllOccurrences = rule.allOccurrences;
    m_strOverwriteText = rule.overwriteText;
}

BOOL CTextReplace::Apply(BOOL notSet, CString& text, StateChange& state) const
{
    int wanted = TEXT_STATE_UNCHANGED;
    const BOOL changed = ApplyTextReplaceRule(GetRule(), notSet, text, &wanted);
    state = wanted == TEXT_STATE_NOT_SET ? MakeNotSet : wanted == TEXT_STATE_SET ? MakeSet : KeepState;
    return changed;
}

BOOL CTextReplace::ApplyToValue(CFieldValue& value, StateChange& state) const
{
    state = KeepState;
    if (value.GetKind() != FieldKindText)
        return FALSE;
    auto& text = static_cast<CTextFieldValue&>(value);
    return Apply(!text.IsSet(), text.m_strText, state);
}

CTextMatchEditor::CTextMatchEditor(CRecordRegister* reg) : CFieldMatchEditor(reg)
{
    m_pWorking = &m_working;
}

void CTextMatchEditor::LoadMatch(const CFieldMatch& match)
{
    if (&match == &m_working)
        return;
    m_working.m_nFieldId = match.m_nFieldId;
    m_working.m_nMode = match.m_nMode;
    if (const auto* text = dynamic_cast<const CTextMatch*>(&match)) {
        m_working.m_strPattern = text->m_strPattern;
        m_working.m_nFlags = text->m_nFlags;
    }
}

void CTextMatchEditor::SaveMatch(CFieldMatch& match) const
{
    if (&match == &m_working)
        return;
    match.m_nFieldId = m_working.m_nFieldId;
    match.m_nMode = m_working.m_nMode;
    if (auto* text = dynamic_cast<CTextMatch*>(&match)) {
        text->m_strPattern = m_working.m_strPattern;
        text->m_nFlags = m_working.m_nFlags;
    }
}

void CTextMatchEditor::DoDataExchange(CDataExchange* pDX, BOOL validate)
{
    ExchangeTextMatchControls(pDX, m_working.m_strPattern, m_working.m_nFlags, validate);
}

CTextReplaceEditor::CTextReplaceEditor(CRecordRegister* reg, BOOL allowsNoValue, int fieldId)
    : CFieldReplaceEditor(reg, allowsNoValue), m_working(fieldId)
{
    m_pWorking = &m_working;
}

void CTextReplaceEditor::LoadReplace(const CFieldReplace& replace)
{
    if (&replace == &m_working)
        return;
    m_working.m_nFieldId = replace.m_nFieldId;
    m_working.m_nMode = replace.m_nMode;
    m_working.m_bClear = replace.m_bClear;
    if (const auto* text = dynamic_cast<const CTextReplace*>(&replace))
        m_working.SetRule(text->GetRule());
}

void CTextReplaceEditor::SaveReplace(CFieldReplace& replace) const
{
    if (&replace == &m_working)
        return;
    replace.m_nFieldId = m_working.m_nFieldId;
    replace.m_nMode = m_working.m_nMode;
    replace.m_bClear = m_working.m_bClear;
    if (auto* text = dynamic_cast<CTextReplace*>(&replace))
        text->SetRule(m_working.GetRule());
}

void CTextReplaceEditor::EnableControls(CDialog* dialog, BOOL conditionControls, BOOL replacementControls)
{
    ++m_nBusy;
    EnableTextReplaceControls(dialog, conditionControls, replacementControls);
    --m_nBusy;
}

void CTextReplaceEditor::DoDataExchange(CDataExchange* pDX, BOOL validateCondition, BOOL validateReplacement)
{
    TextReplaceRule rule = m_working.GetRule();
    ExchangeTextReplaceControls(pDX, rule, validateCondition, validateReplacement);
    m_working.SetRule(rule);
}

BOOL CTextReplaceEditor::OnWindowMessage(CDialog* dialog, UINT message, WPARAM wParam, LPARAM, LRESULT*)
{
    if (m_nBusy == 0 && dialog && IsTextReplaceRefreshCommand(message, wParam))
        dialog->PostMessage(WM_REFRESH_REPLACE_CONTROLS, 0, 0);
    return FALSE;
}
