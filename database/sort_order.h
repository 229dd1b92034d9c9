// Sort orders: the keys by which an index orders its records. Each key names a field and
// a direction; values of every field kind compare by their kind.
#pragma once

#include "platform/base/types.h"
#include "store/index_definition.h"

#include <memory>
#include <vector>

class CFieldValue;

// Orders two set values of the same field kind, ascending: texts without regard to
// case, dates by year, month and day, amounts and integers by their
// signed value, links by record number, times and flags by their stored word.
int CompareFieldValues(const CFieldValue& a, const CFieldValue& b);

class CSortOrderKey {
public:
    CSortOrderKey(int fieldId, BOOL ascending) : m_nFieldId(fieldId), m_bAscending(ascending) { }

    // Same field and the same direction.
    BOOL IsEqual(const CSortOrderKey& other) const
    {
        return m_nFieldId == other.m_nFieldId && (m_bAscending != 0) == (other.m_bAscending != 0);
    }

    int m_nFieldId;
    BOOL m_bAscending;
};

class CSortOrder : public CIndexSortOrder {
public:
    CSortOrder() = default;
    CSortOrder(std::initializer_list<CSortOrderKey> keys) : m_keys(keys) { }

    void AddKey(int fieldId, BOOL ascending) { m_keys.emplace_back(fieldId, ascending); }
    void RemoveAll() { m_keys.clear(); }
    // The same number of keys, each pair equal.
    BOOL IsEqual(const CSortOrder& other) const;

    std::unique_ptr<CIndexSortOrder> CloneOrder() const override { return std::make_unique<CSortOrder>(*this); }
    int GetKeyCount() const override { return int(m_keys.size()); }
    int GetKeyField(int key) const override { return m_keys[std::size_t(key)].m_nFieldId; }
    BOOL IsKeyAscending(int key) const override { return m_keys[std::size_t(key)].m_bAscending; }
    int CompareKeyValues(int key, const CFieldValue* a, const CFieldValue* b) const override;
    BOOL MakeKeyImage(int key, const CFieldValue& value, CIndexKeyImage& image) const override;

    std::vector<CSortOrderKey> m_keys;
};
