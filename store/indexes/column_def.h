// The columns a record list shows for an index or a saved search: each a field of the
// record type, or a custom column whose text template is expanded for every record. Indexes
// and saved searches keep their column lists in the database file.
#pragma once

#include "core/containers/owning_array.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <vector>

class CArchive;
class CRecordRegister;

class CColumnDef : public CConfigItemBase {
    DECLARE_DYNAMIC(CColumnDef)
public:
    CColumnDef() = default;
    explicit CColumnDef(int fieldId) : m_nFieldId(fieldId) { }
    CColumnDef(const CColumnDef& other) : CConfigItemBase() { *this = other; }
    CColumnDef& operator=(const CColumnDef& other)
    {
        m_nFieldId = other.m_nFieldId;
        m_strLabel = other.m_strLabel;
        m_strText = other.m_strText;
        return *this;
    }

    void Clear();
    BOOL IsCustom() const { return m_nFieldId == 0; }
    // Marker 0xFD17, version 0, the field id (0 or 1 to 480), the label, the text. A load
    // that fails leaves the column cleared.
    void Serialize(CArchive& ar) override;
    CConfigItemBase* Clone() const override { return new CColumnDef(*this); }
    // Same field id, text and label, byte for byte.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    BOOL IsEqualColumn(const CColumnDef& other) const;
    // The label, or for a field column without one the field's short name.
    CString GetHeading(CRecordRegister& reg) const;
    // The text in the column chooser's lists.
    CString GetDescription(CRecordRegister& reg, BOOL available) const;
    // The column's text for record n: a field column gives its field's value as the field's
    // kind shows it (a date, a time of day, yes or no, an amount, a number, the name of the
    // linked record), empty when the field is not set; a custom column its template expanded
    // for the record, with its text functions evaluated. Empty for no record or one that is
    // not in use.
    CString GetCellText(CRecordRegister& reg, LONG n) const;

    static constexpr WORD kMarker = 0xFD17;
    // Labels and templates are edited in boxes of at most this many characters; a stored
    // one that claims more is damage.
    static constexpr DWORD kMaxStoredText = 32767;

    int m_nFieldId = 0;
    CString m_strLabel;
    CString m_strText;
};

class CColumnDefList {
public:
    int GetSize() const { return int(m_columns.size()); }
    const CColumnDef& GetAt(int i) const { return m_columns[std::size_t(i)]; }
    CColumnDef& ElementAt(int i) { return m_columns[std::size_t(i)]; }
    void Add(const CColumnDef& column) { m_columns.push_back(column); }
    void RemoveAll() { m_columns.clear(); }
    // The same number of columns, each pair equal.
    BOOL IsEqual(const CColumnDefList& other) const;
    // The position of the first column of that (non-zero) field id, else -1.
    int FindField(int fieldId) const;
    // A u32 count, then each column. A load that fails leaves the list empty.
    void Serialize(CArchive& ar);
    void SerializeColumns(CArchive& ar, DWORD count);

    // More columns than any list could show are damage, not a list.
    static constexpr DWORD kMaxStoredColumns = 4096;

    std::vector<CColumnDef> m_columns;
};

// A list of field columns, one per id, up to the first 0.
void MakeColumnDefList(CColumnDefList& list, std::initializer_list<int> fieldIds);
