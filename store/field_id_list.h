// An ordered list of field ids (1 to 480) with an optional reverse index from id to
// position. The record store uses it for the field slots of a record type, the field
// lists of each packed-entry group and the register's tokenised text fields.
#pragma once

#include "platform/base/types.h"

#include <vector>

class CArchive;

constexpr int kMaxFieldId = 480;

class CFieldIdList {
public:
    CFieldIdList() = default;
    CFieldIdList(std::initializer_list<int> ids);

    int GetCount() const { return int(m_ids.size()); }
    int GetAt(int i) const { return m_ids[std::size_t(i)]; }
    void Add(int id);
    void RemoveAll();
    // The position of id, through the reverse index when it is built; -1 when absent.
    int IndexOf(int id) const;
    BOOL Contains(int id) const { return IndexOf(id) >= 0; }
    void BuildIndex();
    BOOL HasIndex() const { return !m_reverse.empty(); }

    // The saved form: u8 version 1, u16 count, the ids as u16, u16 flag (not 0: the
    // reverse index is built after loading). Loading checks the count against the file
    // and every id against 0..480 and raises the database exception with the given code
    // (subcodes 11 version, 12 count, 13 id) on damage.
    void Serialize(CArchive& ar, int damageCode);

private:
    std::vector<int> m_ids;
    std::vector<short> m_reverse; // kMaxFieldId + 1 entries when built
};
