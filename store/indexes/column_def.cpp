/*
 * Stores, compares and displays the columns of a record list. Field id 0 marks a custom column,
 * and that test decides whether heading, description and cell text come from the column's own
 * label and template or from the register's field. Lists save a count and then each column through
 * CColumnDef::Serialize. Loading checks what it reads and reports damage by exception, leaving the
 * column or list empty.
 */
#include "store/indexes/column_def.h"

#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_value.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/records/record_template.h"
#include "store/registers/record_register.h"

IMPLEMENT_DYNAMIC(CColumnDef, CConfigItemBase)

namespace {

constexpr WORD kColumnVersion = 0;
constexpr int kColumnExpected = 8059;
constexpr int kColumnUnsupported = 8102;
constexpr int kColumnCorrupted = 8017;

} // namespace

void CColumnDef::Clear()
{
    m_nFieldId = 0;
    m_strLabel.Empty();
    m_strText.Empty();
}

void CColumnDef::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kMarker << kColumnVersion << m_nFieldId << m_strLabel << m_strText;
        return;
    }
    try {
        WORD marker = 0, version = 0;
        ar >> marker;
        // The marker is tested before the version, so data that is not a column at all gets a
        // different error from a column of another version.
        if (marker != kMarker)
            ThrowDatabaseException(kColumnExpected, 1);
        ar >> version;
        if (version != kColumnVersion)
            ThrowDatabaseException(kColumnUnsupported, 2);
        ar >> m_nFieldId;
        // 0 passes because it means a custom column; a negative id or one above kMaxFieldId is
        // refused.
        if (m_nFieldId != 0 && (m_nFieldId < 1 || m_nFieldId > kMaxFieldId))
            ThrowDatabaseException(kColumnCorrupted, 2);
        if (!ar.ReadString(m_strLabel, kMaxStoredText) || !ar.ReadString(m_strText, kMaxStoredText))
            ThrowDatabaseException(kColumnCorrupted, 3);
    } catch (...) {
        // A failure at the text would otherwise leave the new field id beside an incomplete label
        // or text. The exception goes on to the caller, which lets SerializeColumns drop its list
        // too.
        Clear();
        throw;
    }
}

BOOL CColumnDef::IsEqualColumn(const CColumnDef& other) const
{
    return m_nFieldId == other.m_nFieldId && m_strText == other.m_strText && m_strLabel == other.m_strLabel;
}

BOOL CColumnDef::IsEqual(const CConfigItemBase* other) const
{
    // The cast gives null for a null pointer or another type of item, so both compare as not
    // equal.
    const auto* column = dynamic_cast<const CColumnDef*>(other);
    return column && IsEqualColumn(*column);
}

CString CColumnDef::GetHeading(CRecordRegister& reg) const
{
    // A custom column returns its label even when that is empty, since id 0 has no field name to
    // fall back on.
    if (IsCustom() || !m_strLabel.IsEmpty())
        return m_strLabel;
    return reg.GetFieldShortName(m_nFieldId);
}

CString CColumnDef::GetDescription(CRecordRegister& reg, BOOL available) const
{
    if (!IsCustom())
        return GetHeading(reg);
    // The available list offers custom columns as one general choice; elsewhere the label tells
    // several of them apart.
    if (available)
        return "Custom Column";
    CString text;
    text.Format("Custom Column: '%s'", m_strLabel.GetString());
    return text;
}

CString CColumnDef::GetCellText(CRecordRegister& reg, LONG n) const
{
    // The range tests come first, so IsAllocated is asked only about numbers from 0 to below
    // kNoRecord.
    if (n < 0 || DWORD(n) >= CRecord::kNoRecord || !reg.IsAllocated(n))
        return CString();
    if (IsCustom()) {
        // The column's text functions are its own; the values show as typed.
        return ExpandTemplateToPlainText(reg, n, m_strText, nullptr, nullptr);
    }
    CFieldRef ref;
    const CFieldValue* value = reg.GetRecordField(ref, n, m_nFieldId, 0);
    if (!value || !value->IsSet())
        return CString();
    return value->GetText(&reg);
}

BOOL CColumnDefList::IsEqual(const CColumnDefList& other) const
{
    if (GetSize() != other.GetSize())
        return FALSE;
    for (int i = 0; i < GetSize(); ++i)
        if (!GetAt(i).IsEqualColumn(other.GetAt(i)))
            return FALSE;
    return TRUE;
}

int CColumnDefList::FindField(int fieldId) const
{
    // Custom columns all have id 0, so a search for 0 would find an arbitrary one of them.
    if (fieldId == 0)
        return -1;
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i).m_nFieldId == fieldId)
            return i;
    return -1;
}

void CColumnDefList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(m_columns.size());
        for (CColumnDef& column : m_columns)
            column.Serialize(ar);
        return;
    }
    DWORD count = 0;
    ar >> count;
    SerializeColumns(ar, count);
}

void CColumnDefList::SerializeColumns(CArchive& ar, DWORD count)
{
    // Emptied before the count is tested, so a refused count also leaves no old columns. A count
    // of 4096 is read; 4097 throws before any column is.
    RemoveAll();
    if (count > kMaxStoredColumns)
        ThrowDatabaseException(kColumnCorrupted, 3);
    try {
        for (DWORD i = 0; i < count; ++i) {
            CColumnDef column;
            column.Serialize(ar);
            m_columns.push_back(column);
        }
    } catch (...) {
        // If the third column fails, the two already read are dropped as well.
        RemoveAll();
        throw;
    }
}

void MakeColumnDefList(CColumnDefList& list, std::initializer_list<int> fieldIds)
{
    list.RemoveAll();
    for (int id : fieldIds) {
        // The ids 5, 9, 0, 7 give two columns, 5 and 9. No custom column can be made this way.
        if (id == 0)
            break;
        list.Add(CColumnDef(id));
    }
}
