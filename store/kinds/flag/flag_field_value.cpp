/*
 * Implements the value of a flag field: its text, editing, import, comparison and matching, and
 * the sort key, condition and replace rule made for it. Two members carry the state: m_bNotSet
 * tells whether there is a value and m_nFlag which one it is, and several methods read m_nFlag
 * without looking at the other. The field's words are fetched from the register's field table when
 * needed, while parsing and wording are left to the flag rules. Import puts a new value into the
 * caller's array; EditValue changes this object.
 */
#include "store/kinds/flag/flag_field_value.h"

#include "core/process/shared_objects.h"
#include "core/text/value_text.h"
#include "platform/collections/containers.h"
#include "store/fields/field_table.h"
#include "store/kinds/flag/flag_edit_dlg.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/flag/flag_field_rules.h"
#include "store/kinds/flag/flag_import_dlg.h"
#include "store/registers/record_register.h"
#include "store/roles/field_role_arrays.h"
#include "values/terms_service.h"

void CFlagFieldValue::CopyValue(const CFieldValue& other)
{
    // A value of another kind is ignored and leaves this one unchanged. The field id is not
    // copied.
    if (other.GetKind() != GetKind())
        return;
    const auto& o = static_cast<const CFlagFieldValue&>(other);
    m_bNotSet = o.m_bNotSet;
    m_nFlag = o.m_nFlag;
}

BOOL CFlagFieldValue::IsEqualValue(const CFieldValue& other) const
{
    // The cast is unchecked, so other must be a flag value; the not-set state takes no part in
    // this comparison.
    const auto& o = static_cast<const CFlagFieldValue&>(other);
    return m_nFlag == o.m_nFlag;
}

CString CFlagFieldValue::Render(CRecordRegister* reg, LONG, const CStringArray& options, int) const
{
    if (!IsSet())
        return CString();
    // A reference such as <Neutered,entire,neutered> prints its own text for each value.
    const int word = GetValueWord() ? 1 : 0;
    // The flag is the index into the options. With a single option, 0 prints it and 1 fails the
    // test (1 < 1) and falls back to the field's own word.
    if (word < options.GetSize())
        return options[word];
    return GetOutputText(reg);
}

namespace {

const CStringArray* FlagWords(const CRecordRegister* reg, int fieldId)
{
    // Without a register or field table the answer is null, which GetOutputText and the flag rules
    // accept as a missing list.
    return (reg && reg->m_pFieldTable) ? reg->m_pFieldTable->GetFlagWords(fieldId) : nullptr;
}

const CStringArray* ImportWords(const CRecordRegister* reg, int fieldId)
{
    return (reg && reg->m_pFieldTable) ? reg->m_pFieldTable->GetImportWords(fieldId) : nullptr;
}

} // namespace

CString CFlagFieldValue::GetText(CRecordRegister* reg) const
{
    return IsSet() ? GetOutputText(reg) : CString();
}

// Does not test whether the value is set; GetText and Render do that before they call it.
CString CFlagFieldValue::GetOutputText(CRecordRegister* reg) const
{
    const int word = m_nFlag ? 1 : 0;
    // A list that is too short falls back per value: with one word in it, 0 shows that word and 1
    // shows "Yes".
    const CStringArray* words = FlagWords(reg, m_nFieldId);
    if (!words || words->GetSize() <= word)
        return word ? "Yes" : "No";
    return FlagWordAt(words, word);
}

CString CFlagFieldValue::GetKeyText() const
{
    return TriStateLetter(m_nFlag ? 1 : 0);
}

CString CFlagFieldValue::GetXmlTypeName(CString&) const
{
    return "bool";
}

CString CFlagFieldValue::GetXmlValue(CRecord*, CString&) const
{
    return m_nFlag ? "1" : "0";
}

CString CFlagFieldValue::GetDefaultImportSettings(CRecordRegister* reg) const
{
    return DefaultFlagImportSettings(ImportWords(reg, m_nFieldId));
}

CString CFlagFieldValue::DescribeImportSettings(const char* settings, CRecordRegister* reg) const
{
    return DescribeFlagImportSettings(settings ? settings : "", FlagWords(reg, m_nFieldId),
                                      ImportWords(reg, m_nFieldId));
}

CImportFieldDlg* CFlagFieldValue::CreateImportSettingsDlg(CWnd* parent, CRecordRegister* reg) const
{
    return new CFlagImportFieldDlg(parent, FlagWords(reg, m_nFieldId), ImportWords(reg, m_nFieldId));
}

BOOL CFlagFieldValue::EditValue(CRecordRegister* reg, CWnd* parent)
{
    // Without a third word of its own the field's no-value button shows the shared word.
    CFlagEditDlg dialog(parent, FlagWords(reg, m_nFieldId), ExpandedTerms("~Unknown~"));
    // The dialog knows a third number, 2, for no value.
    dialog.m_nValue = IsSet() ? (m_nFlag ? 1 : 0) : 2;
    // Leaving without OK changes nothing. After OK the answer is TRUE even when the same value was
    // chosen again.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (dialog.m_nValue == 0 || dialog.m_nValue == 1) {
        SetFlag(DWORD(dialog.m_nValue));
    } else {
        // The word is zeroed along with the state, so that no old 1 remains for methods such as
        // GetXmlValue that read m_nFlag alone.
        m_nFlag = 0;
        m_bNotSet = 1;
    }
    return TRUE;
}

// Returns how many values were put into the array: 1, or 0 for a text that is not recognised.
int CFlagFieldValue::Import(CRecordRegister*, const char* text, const char* settings, CFieldObjectArray& values) const
{
    // The array keeps its room: an import decodes a flag on every line into the same one.
    values.DeleteAllKeepingRoom();
    const FlagImportResult result = ReadFlagImportText(text, settings);
    if (result == FLAG_IMPORT_UNRECOGNISED)
        return 0;
    auto* value = new CFlagFieldValue(m_nFieldId);
    // For the no-value result SetFlag is skipped, since it would mark the value as set; the new
    // value is added as constructed.
    if (result == FLAG_IMPORT_NO || result == FLAG_IMPORT_YES)
        value->SetFlag(result == FLAG_IMPORT_YES ? 1 : 0);
    values.Add(value);
    return int(values.GetSize());
}

int CFlagFieldValue::Compare(const CFieldValue& other, CRecordRegister*, const CFieldSortKey& key, int) const
{
    int result = 0;
    // When CompareNotSet settles the order, its result is returned as it is, without
    // ApplyDirection here.
    if (CompareNotSet(other, result))
        return result;
    if (other.GetKind() != GetKind())
        return 0;
    const int a = m_nFlag ? 1 : 0, b = other.GetValueWord() ? 1 : 0;
    // For 0 against 1 the difference is -1, which ApplyDirection then adapts to the key.
    return ApplyDirection(a - b, key);
}

BOOL CFlagFieldValue::Matches(CRecordRegister*, const CFieldMatch& match, int) const
{
    BOOL result = FALSE;
    // Modes that MatchesByMode can decide end here, before the condition is taken for a flag
    // condition.
    if (MatchesByMode(match, result))
        return result;
    // The lists of males and females ask this of every record added: the class of the
    // condition tells what a cast would, as nothing derives from CFlagMatch.
    if (match.GetRuntimeClass() != RUNTIME_CLASS(CFlagMatch))
        return FALSE;
    return DWORD(static_cast<const CFlagMatch&>(match).m_nValue) == (m_nFlag ? 1U : 0U);
}

CFieldSortKey* CFlagFieldValue::CreateSortKey(int fieldId, CRecordRegister*, BOOL) const
{
    return new CFlagSortKey(fieldId);
}

CFieldMatch* CFlagFieldValue::CreateMatch(int fieldId, CRecordRegister*, BOOL) const
{
    auto* match = new CFlagMatch(fieldId);
    match->m_nMode = kModeSpecific;
    return match;
}

void CFlagFieldValue::AddMatchFor(CMatchArray& conditions, CRecordRegister*) const
{
    AppendExactMatch(conditions, new CFlagMatch(m_nFieldId));
}

CFieldReplace* CFlagFieldValue::CreateReplace(int fieldId, CRecordRegister*, int) const
{
    auto* replace = new CFlagReplace(fieldId);
    replace->SetFromValue(*this);
    return replace;
}
