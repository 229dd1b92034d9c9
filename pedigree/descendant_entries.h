// One descendant of an animal (or of a pair) with how often, and in which generations,
// the walk down the offspring links meets it. The walk (the animal records') makes the
// entries with the record number only; the details the reports print and sort by are read
// once, just before sorting.
#pragma once

#include "core/containers/slab_pool.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "values/dates/date_value.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CRecordRegister;

class CDescendantEntry {
public:
    virtual ~CDescendantEntry() = default;
    CDescendantEntry() = default;
    CDescendantEntry(const CDescendantEntry&) = default;
    CDescendantEntry& operator=(const CDescendantEntry&) = default;

    // A walk over a deep pedigree makes and drops hundreds of thousands of entries: they
    // come from the small-object pools.
    static void* operator new(std::size_t bytes) { return SmallObjectAllocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) { SmallObjectFree(p, bytes); }

    void Reset() { *this = CDescendantEntry(); }
    // Generation index 0 is a child, 1 a grandchild; times counts several paths at once.
    void AddOccurrence(int generation, int64_t times = 1);
    // The lines that reach the descendant at that generation index.
    int64_t CountAt(int generation) const;
    // Reads the name, short titled name, date of birth and sex once.
    void LoadDetails(CRecordRegister* reg);
    // Sort kinds: 0 name (accents ignored), 1 date of birth newest first (not given
    // last), 2 closest generation, 3 occurrences most first; ties by name. Any other kind
    // compares equal.
    static int Compare(const CDescendantEntry& a, const CDescendantEntry& b, int kind);

    static constexpr int kNoClosest = 100000;
    DWORD m_descendant = 0x100000;
    CString m_name;
    CString m_shortTitledName;
    DateValue m_dateOfBirth;
    int m_sex = 2;
    int m_closest = kNoClosest;
    int m_farthest = -1;
    // The lines by generation from the closest on: m_counts[g - m_closest] (a walk over
    // a deep pedigree meets most descendants in a few generations far from the first);
    // empty while they are met in one generation only. Read them through CountAt.
    std::vector<int64_t> m_counts;
    int64_t m_occurrences = 0;
    BOOL m_bDetailsLoaded = FALSE;
    // Kept for the report code, copied with the entry.
    int m_reportValue = 0;
};

using CDescendantEntryList = std::vector<std::unique_ptr<CDescendantEntry>>;
// The entries of one walk by record number; the list owns them.
using CDescendantMap = std::unordered_map<DWORD, CDescendantEntry*>;

void LoadDescendantDetails(CDescendantEntryList& list, CRecordRegister* reg);
void SortDescendantEntries(CDescendantEntryList& list, int kind);
// Copies of the first size/2 entries (rounded down) into first and of the rest into
// second; both are emptied first, the list is left as it is.
void SplitDescendantEntries(const CDescendantEntryList& list, CDescendantEntryList& first,
                            CDescendantEntryList& second);
