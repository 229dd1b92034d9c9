// Sort orders: the keys by which an index, a favourite search or the search results order
// the records of one record type. Each key is the sort key of its field's kind, with the
// field, the direction and the kind's options; values of every kind compare by their kind.
#pragma once

#include "platform/base/object.h"
#include "platform/base/types.h"
#include "store/indexes/index_definition.h"
#include "store/roles/field_role_arrays.h"

#include <memory>

class CArchive;
class CFieldValue;
class CRecordRegister;

class CSortOrder : public CObject, public CIndexSortOrder {
    DECLARE_DYNCREATE(CSortOrder)
public:
    CSortOrder() = default;
    CSortOrder(const CSortOrder& other) : CObject(), CIndexSortOrder() { *this = other; }
    // The keys become clones of the other's; an empty slot stays empty.
    CSortOrder& operator=(const CSortOrder& other);
    ~CSortOrder() override = default;

    // Takes the key (owned from now on) as the least significant one.
    void AddKey(CFieldSortKey* key) { m_keys.Add(key); }
    // A key of the field's kind made by the register's prototype record, in the direction
    // given; false (nothing added) when the field has no sort key.
    BOOL AddFieldKey(CRecordRegister& reg, int fieldId, BOOL ascending);
    // Deletes every key.
    void RemoveAll() { m_keys.DeleteAll(); }
    CFieldSortKey* GetKey(int key) const { return m_keys.GetKey(key); }
    // The same number of keys, each pair equal (same field, direction and kind options).
    BOOL IsEqual(const CSortOrder& other) const { return m_keys.IsEqual(other.m_keys); }

    // Marker 0xFD11, version 0, then the key array. A load that fails leaves no keys.
    void Serialize(CArchive& ar) override;

    std::unique_ptr<CIndexSortOrder> CloneOrder() const override { return std::make_unique<CSortOrder>(*this); }
    int GetKeyCount() const override { return int(m_keys.GetSize()); }
    int GetKeyField(int key) const override;
    BOOL IsKeyAscending(int key) const override;
    int CompareKeyValues(int key, const CFieldValue* a, const CFieldValue* b, CRecordRegister* reg,
                         int variant) const override;
    int CompareWithBound(int key, const CFieldValue* value, const CFieldValue* bound, CRecordRegister* reg,
                         int variant) const override;
    BOOL MakeKeyImage(int key, const CFieldValue& value, CRecordRegister* reg, int variant,
                      CIndexKeyImage& image) const override;
    BOOL SharesKeyImages(int key, const CIndexSortOrder& other, int otherKey) const override;
    BOOL TakesLinkedImages(int key, const CIndexSortOrder& other, int otherKey) const override;
    void SerializeOrder(CArchive& ar) override { Serialize(ar); }

    static constexpr WORD kMarker = 0xFD11;

    CSortKeyArray m_keys;
};
