// The two containers of field ids (1 to 480): CFieldIdSet, a bit set, and CFieldIdList,
// an ordered list with an optional reverse index from id to position. Field tables,
// registers, indexes, pages and dialogs use them; the record store saves lists inside its
// registers and indexes.
#pragma once

#include "platform/base/types.h"

#include <cstdarg>
#include <initializer_list>
#include <vector>

class CArchive;

constexpr int kMaxFieldId = 480;

class CFieldIdSet {
public:
    CFieldIdSet() = default;

    // Add the ids up to the terminating 0 and answer how many were not in the set yet; a
    // first id of 0 adds nothing. Ids outside 1..480 are ignored.
    int AddIds(int first, ...);
    int AddIdArray(int first, const int* further);
    BOOL Contains(int id) const;
    int GetCount() const { return m_nCount; }

private:
    BOOL AddOne(int id);

    int m_nCount = 0;
    DWORD m_bits[15] = {};
};

class CFieldIdList {
public:
    CFieldIdList() = default;
    CFieldIdList(std::initializer_list<int> ids);
    // Copies hold the ids only: a copy, and the target of an assignment, is not indexed.
    CFieldIdList(const CFieldIdList& other) : m_ids(other.m_ids) { }
    CFieldIdList& operator=(const CFieldIdList& other);
    ~CFieldIdList() = default;

    int GetCount() const { return int(m_ids.size()); }
    int GetSize() const { return GetCount(); }
    int GetAt(int i) const { return m_ids[std::size_t(i)]; }
    int operator[](int i) const { return GetAt(i); }
    void Add(int id);
    // Appends the ids up to the terminating 0 (AppendIds), after emptying the list
    // (SetIds); a first id of 0 appends nothing.
    void AppendIds(int first, ...);
    void SetIds(int first, ...);
    // Appends a 0-terminated array of ids.
    void AppendIdArray(const int* ids);
    // Appends each id of other that this list does not hold yet, in other's order.
    void AppendMissing(const CFieldIdList& other);
    // Removes the first occurrence of id; FALSE when the list does not hold it.
    BOOL RemoveId(int id);
    // Removes each id of other; answers how many were present.
    int RemoveIds(const CFieldIdList& other);
    void RemoveAll();

    // The position of id: through the reverse index when it is built (a later duplicate
    // wins there), else the first position holding it; -1 when absent or out of range.
    int IndexOf(int id) const
    {
        if (!m_reverse.empty())
            return unsigned(id) <= unsigned(kMaxFieldId) ? m_reverse[std::size_t(id)] : -1;
        return FindPosition(id);
    }
    BOOL Contains(int id) const { return IndexOf(id) >= 0; }
    // Builds the reverse index. An indexed list keeps its index true through every later
    // change.
    void BuildIndex();
    BOOL HasIndex() const { return !m_reverse.empty(); }

    // The saved form: u8 version 1, u16 count, the ids as u16, u16 indexed flag (not 0:
    // the reverse index is built after loading). Loading checks the version, the count
    // against what the file still holds and every id against 0..480, and raises the
    // database exception with the given code (subcodes 11 version, 12 count, 13 id) on
    // damage; the list is then left empty and not indexed.
    void Serialize(CArchive& ar, int damageCode);

private:
    void AppendVa(int first, va_list args);
    // The first position holding id, searched without the reverse index.
    int FindPosition(int id) const;
    void SetReverse(int id, std::size_t position);

    std::vector<int> m_ids;
    std::vector<short> m_reverse; // kMaxFieldId + 1 entries when built
};

// Builds list from the ids up to the terminating 0.
void MakeFieldIdList(CFieldIdList& list, int first, ...);

// The position of value in a plain array of 32-bit words, or -1.
int IndexOfDWord(const DWORD* values, int count, DWORD value);

// One shared empty list, for record types that have no fields to give.
const CFieldIdList& EmptyFieldIdList();
