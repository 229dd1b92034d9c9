// The bases of the field kinds' role classes: sort keys, match conditions, Find + Replace
// rules and their editors.
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/registers/record_register.h"
#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_match_dialogs.h"
#include "store/roles/field_replace.h"
#include "store/roles/field_sort_key.h"

#include <cstring>

// These macros give the three bases runtime class records without creation by name. SameClass
// compares those records, so a derived kind needs a runtime class declaration of its own; without
// one it would report its base's class and pass for it.
IMPLEMENT_DYNAMIC(CFieldSortKey, CConfigItemBase)
IMPLEMENT_DYNAMIC(CFieldMatch, CConfigItemBase)
IMPLEMENT_DYNAMIC(CFieldReplace, CConfigItemBase)

namespace {

// Compares the exact classes, not the ancestry: a key of a derived kind never equals a key of its
// base, even when the shared fields agree.
bool SameClass(const CObject& a, const CObject& b)
{
    return a.GetRuntimeClass() == b.GetRuntimeClass();
}

} // namespace

// One function serves both directions, so the order of marker and version cannot drift apart
// between saving and loading. The returned version lets the caller choose the layout of what
// follows: with highestVersion 1, a byte 0 or 1 is returned and a 2 raises versionError.
BYTE SerializeKindHeader(CArchive& ar, BYTE marker, BYTE versionWritten, BYTE highestVersion, int markerError,
                         int versionError)
{
    if (ar.IsStoring()) {
        ar << marker << versionWritten;
        return versionWritten;
    }
    BYTE read = 0, version = 0;
    ar >> read;
    // The marker is checked before the version is read, so a foreign record is reported as such
    // and not as a version that is too new.
    if (read != marker)
        ThrowDatabaseException(markerError, 1);
    ar >> version;
    if (version > highestVersion)
        ThrowDatabaseException(versionError, 2);
    return version;
}

// ---- CFieldSortKey -----------------------------------------------------------------------

BOOL CFieldSortKey::IsEqualBase(const CFieldSortKey& other) const
{
    // Directions are compared through IsAscending because a loaded byte can be any value from 0 to
    // 255: 1 and 5 are both ascending and compare equal.
    return SameClass(*this, other) && m_nFieldId == other.m_nFieldId && IsAscending() == other.IsAscending();
}

BOOL CFieldSortKey::IsEqual(const CConfigItemBase*) const
{
    return FALSE;
}

BOOL CFieldSortKey::HasSameOptions(const CFieldSortKey& other) const
{
    return IsAscending() == other.IsAscending();
}

CString CFieldSortKey::GetDirectionText() const
{
    return IsAscending() ? "ascending" : "descending";
}

// The dialog edits its own copy of the direction, so every answer but OK leaves the key untouched.
BOOL CFieldSortKey::EditOptions(CRecordRegister* reg, CWnd* parent)
{
    CSortDirectionDlg dialog(reg, m_nFieldId, kFieldComparisonTemplate, parent);
    dialog.m_nAscending = IsAscending() ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Goes through the virtual setter, which brings the value back to 0 or 1 and lets a kind react
    // to the change.
    SetAscending(dialog.m_nAscending);
    return TRUE;
}

BOOL CFieldSortKey::OnInitOptionsDlg(CDialog*, CRecordRegister*)
{
    return TRUE;
}

void CFieldSortKey::ExchangeOptions(CDataExchange*, BOOL)
{
}

void CFieldSortKey::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(0x83) << BYTE(0) << WORD(m_nFieldId) << BYTE(m_bAscending & 0xFF);
        return;
    }
    try {
        BYTE marker = 0, version = 0, ascending = 0;
        WORD fieldId = 0;
        ar >> marker;
        // The subcode tells which check failed: 1 the marker, 2 the version, 3 a field id above
        // kMaxFieldId.
        if (marker != 0x83)
            ThrowDatabaseException(8042, 1);
        ar >> version;
        if (version != 0)
            ThrowDatabaseException(8085, 2);
        ar >> fieldId;
        if (fieldId > kMaxFieldId)
            ThrowDatabaseException(8042, 3);
        ar >> ascending;
        m_nFieldId = fieldId;
        m_bAscending = ascending;
    } catch (...) {
        // The handler also catches whatever the reads themselves raise. It discards earlier
        // content too: a key for field 12 is a key for field 0 after a failed load.
        m_nFieldId = 0;
        m_bAscending = 1;
        throw;
    }
}

// ---- CFieldMatch -------------------------------------------------------------------------

BOOL CFieldMatch::IsEqualBase(const CFieldMatch& other) const
{
    return SameClass(*this, other) && m_nFieldId == other.m_nFieldId && m_nMode == other.m_nMode;
}

BOOL CFieldMatch::IsEqual(const CConfigItemBase*) const
{
    return FALSE;
}

BOOL CFieldMatch::IsSpecificOn(const CFieldSortKey& key) const
{
    // The direction, options and class of the key play no part; only the field and the specific
    // mode count.
    return m_nFieldId == key.m_nFieldId && m_nMode == kModeSpecific;
}

BOOL CFieldMatch::GetRange(CFieldSortKey**, CFieldValue**, CFieldValue**) const
{
    // The three outputs stay unwritten, so after FALSE from here they hold whatever the caller put
    // there.
    return FALSE;
}

CString CFieldMatch::GetText(CRecordRegister*) const
{
    if (m_nMode == kModeNoValue)
        return "No Value";
    if (m_nMode == kModeAnyValue)
        return "Any Value";
    // An empty text answers for kModeSpecific and any other mode; only a kind knows the wording of
    // its values.
    return CString();
}

// Owns the editor from CreateEditor and deletes it on both ways out. The dialog lives inside the
// try block, so it is destroyed before the editor it points to, also when an exception unwinds.
BOOL CFieldMatch::Edit(CRecordRegister* reg, CWnd* parent)
{
    CFieldMatchEditor* editor = CreateEditor(reg);
    if (!editor)
        return FALSE;
    BOOL stored = FALSE;
    try {
        editor->LoadMatch(*this);
        CFieldMatchDlg dialog(editor, reg, parent);
        if (dialog.DoModal() == IDOK) {
            // The match is written back only after OK, and TRUE is answered only once SaveMatch
            // has returned.
            editor->SaveMatch(*this);
            stored = TRUE;
        }
    } catch (...) {
        delete editor;
        throw;
    }
    delete editor;
    return stored;
}

void CFieldMatch::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(0x88) << BYTE(1) << WORD(m_nFieldId) << BYTE(m_nMode);
        return;
    }
    try {
        BYTE marker = 0, version = 0, mode = 0;
        WORD fieldId = 0;
        ar >> marker;
        if (marker != 0x88)
            ThrowDatabaseException(8045, 1);
        ar >> version;
        if (version > 1)
            ThrowDatabaseException(8088, 2);
        ar >> fieldId;
        if (fieldId > kMaxFieldId)
            ThrowDatabaseException(8045, 3);
        ar >> mode;
        m_nFieldId = fieldId;
        // In version 0 the byte is a flag: 0 loads as kModeSpecific and anything else, say 1 or 7,
        // as kModeNoValue. Version 1 holds the mode itself, and a byte above kModeNoValue falls
        // back to kModeSpecific instead of raising. A new mode above kModeNoValue would therefore
        // need this limit moved.
        if (version == 0)
            m_nMode = mode ? kModeNoValue : kModeSpecific;
        else
            m_nMode = mode <= kModeNoValue ? mode : kModeSpecific;
    } catch (...) {
        // After a failed load the condition is No Value on field 0, unlike the specific mode
        // chosen for an out-of-range byte above.
        m_nFieldId = 0;
        m_nMode = kModeNoValue;
        throw;
    }
}

// ---- CFieldReplace -----------------------------------------------------------------------

BOOL CFieldReplace::IsEqualBase(const CFieldReplace& other) const
{
    // The clear flag is compared as a truth value, so 1 and 2 count as equal.
    return SameClass(*this, other) && m_nFieldId == other.m_nFieldId && m_nMode == other.m_nMode &&
        (m_bClear != 0) == (other.m_bClear != 0);
}

BOOL CFieldReplace::IsEqual(const CConfigItemBase* other) const
{
    // The cast gives null for a null pointer as well as for another type, so both answer FALSE.
    const auto* replace = dynamic_cast<const CFieldReplace*>(other);
    return replace && IsEqualBase(*replace);
}

// ---- Editors -----------------------------------------------------------------------------

void CFieldMatchEditor::LoadMatch(const CFieldMatch& match)
{
    // Without a working match, or when asked to copy it onto itself, nothing happens. Only the
    // field id and mode are copied here; further options of a kind need its own override.
    if (!m_pWorking || &match == m_pWorking)
        return;
    m_pWorking->m_nFieldId = match.m_nFieldId;
    m_pWorking->m_nMode = match.m_nMode;
}

void CFieldMatchEditor::SaveMatch(CFieldMatch& match) const
{
    if (!m_pWorking || &match == m_pWorking)
        return;
    match.m_nFieldId = m_pWorking->m_nFieldId;
    match.m_nMode = m_pWorking->m_nMode;
}

BOOL CFieldMatchEditor::OnPreInitDialog(CDialog*)
{
    return TRUE;
}

BOOL CFieldMatchEditor::OnInitDialog(CDialog*)
{
    return TRUE;
}

void CFieldMatchEditor::EnableControls(BOOL)
{
}

void CFieldMatchEditor::DoDataExchange(CDataExchange*, BOOL)
{
}

void CFieldMatchEditor::OnDestroy(CDialog*)
{
}

BOOL CFieldMatchEditor::OnWindowMessage(CDialog*, UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void CFieldReplaceEditor::LoadReplace(const CFieldReplace& replace)
{
    // The same guards as for a match, with the clear flag as a third copied field.
    if (!m_pWorking || &replace == m_pWorking)
        return;
    m_pWorking->m_nFieldId = replace.m_nFieldId;
    m_pWorking->m_nMode = replace.m_nMode;
    m_pWorking->m_bClear = replace.m_bClear;
}

void CFieldReplaceEditor::SaveReplace(CFieldReplace& replace) const
{
    if (!m_pWorking || &replace == m_pWorking)
        return;
    replace.m_nFieldId = m_pWorking->m_nFieldId;
    replace.m_nMode = m_pWorking->m_nMode;
    replace.m_bClear = m_pWorking->m_bClear;
}

BOOL CFieldReplaceEditor::OnPreInitDialog(CDialog*)
{
    return TRUE;
}

BOOL CFieldReplaceEditor::OnInitDialog(CDialog*)
{
    return TRUE;
}

void CFieldReplaceEditor::EnableControls(CDialog*, BOOL, BOOL)
{
}

void CFieldReplaceEditor::DoDataExchange(CDataExchange*, BOOL, BOOL)
{
}

void CFieldReplaceEditor::OnDestroy(CDialog*)
{
}

BOOL CFieldReplaceEditor::OnWindowMessage(CDialog*, UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL IsRequiredFieldOf(CRecordRegister* reg, int fieldId)
{
    // Without a register or a field table no field counts as required; the order of the tests
    // keeps either null from being followed.
    return reg && reg->m_pFieldTable && (reg->m_pFieldTable->GetFieldFlags(fieldId) & kFieldFlagRequired) != 0;
}
