// The sort key of one field: how the field orders records. A sort order is a list of sort
// keys, and indexes are built from sort orders. Each field kind derives its own key with
// its options. (An index rebuild orders records by the key images its sort order makes,
// CIndexSortOrder::MakeKeyImage.)
#pragma once

#include "core/containers/owning_array.h"
#include "store/fields/field_modes.h"

class CArchive;
class CDataExchange;
class CDialog;
class CRecord;
class CRecordRegister;
class CWnd;

class CFieldSortKey : public CConfigItemBase {
    DECLARE_DYNAMIC(CFieldSortKey)
public:
    explicit CFieldSortKey(int fieldId = 0) : m_nFieldId(fieldId) { }
    ~CFieldSortKey() override = default;

    // 1, 2 (the configurable item's own): the base makes no copy and equals nothing.
    CFieldSortKey* Clone() const override { return nullptr; }
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // 3.
    virtual void SetAscending(BOOL ascending) { m_bAscending = ascending ? 1 : 0; }
    // 4. Both ascending or both descending (and, in the kinds, the same options); the
    // field id is not compared.
    virtual BOOL HasSameOptions(const CFieldSortKey& other) const;
    // 5. "ascending" or "descending".
    virtual CString GetDirectionText() const;
    // 6. Runs the Field Comparison dialog for the key's field and direction; on OK sets
    // the direction chosen and answers TRUE.
    virtual BOOL EditOptions(CRecordRegister* reg, CWnd* parent);
    // 7. Called last in the Field Comparison dialog's initialisation; its answer is the
    // dialog's.
    virtual BOOL OnInitOptionsDlg(CDialog* dialog, CRecordRegister* reg);
    // 8. Called at the end of the Field Comparison dialog's data exchange.
    virtual void ExchangeOptions(CDataExchange* pDX, BOOL saving);
    // 9. The template of extra option controls a comparison dialog loads; 0 for none.
    virtual UINT GetOptionsTemplateId() const { return 0; }

    // The base record: marker 0x83, version 0, the field id (16 bits), the ascending byte.
    // A kind's Serialize calls this first and then writes its own record. On damage the
    // key is reset to field id 0, ascending, and the database exception travels on.
    void Serialize(CArchive& ar) override;

    BOOL IsAscending() const { return m_bAscending != 0; }

    int m_nFieldId;
    int m_bAscending = 1;

protected:
    CFieldSortKey(const CFieldSortKey&) = default;
    CFieldSortKey& operator=(const CFieldSortKey&) = default;
    // Same class, field id and direction: the body the kinds without options share.
    BOOL IsEqualBase(const CFieldSortKey& other) const;
};

// The kind's part of a saved record: its marker and version byte. Loading raises
// markerError with subcode 1 for a wrong marker and versionError with subcode 2 for a
// version above highestVersion; the version read is returned.
BYTE SerializeKindHeader(CArchive& ar, BYTE marker, BYTE versionWritten, BYTE highestVersion, int markerError,
                         int versionError);
