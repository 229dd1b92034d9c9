// Containers of record numbers: the paged array of numbers with its saved form (the
// "entry no. array" of the database file), the owning list of record objects kept under
// edit, the numbers kept as runs, and the id list, a set of numbers built for frequent
// insertion and look-up.
#pragma once

#include "core/containers/paged_array.h"
#include "platform/base/types.h"

#include <cstddef>
#include <cstring>
#include <vector>

class CArchive;
class CRecord;

// Numbers run from 0 to kMaxRecordNumber; kNoRecord stands for "no record".
constexpr DWORD kMaxRecordNumber = 0xFFFFF;
constexpr DWORD kNoRecord = 0x100000;

class CRecordNumberArray : public CPagedArray {
public:
    CRecordNumberArray();
    CRecordNumberArray(const CRecordNumberArray& other);
    CRecordNumberArray& operator=(const CRecordNumberArray& other);

    DWORD GetAt(DWORD i) const;
    void SetAt(DWORD i, DWORD n);
    // Sets the count, keeping the numbers that remain; new entries are 0.
    void SetCount(DWORD count);
    // The same for a caller that writes every new entry itself at once: the new entries
    // are not filled with 0 first.
    void SetCountToFill(DWORD count);
    void Add(DWORD n) { InsertAt(GetCount(), n); }
    void RemoveAll() { SetCount(0); }
    // Removes entry i; the later entries move down one place.
    void RemoveAt(DWORD i);

    // The position of the first entry equal to n, or -1.
    LONG Find(DWORD n) const;
    // Entries from p on move up one place and n goes to p (p == count appends).
    void InsertAt(DWORD p, DWORD n);

    // The saved form: marker 0xFD09, version 0, then the paged array.
    void SerializeChecked(CArchive& ar);

    // A number no other array has had and this one changes with every change through the
    // members above, so that what is derived from an array's numbers can tell whether it
    // still holds.
    ULONGLONG GetChangeStamp() const { return m_nChangeStamp; }
    // A new stamp for a change the owner holds apart from the numbers for a while (an
    // index's records noted to be taken in later).
    void NoteChange() { Touch(); }

protected:
    // Every number must be a record number.
    void CheckLoadedItems() override;

private:
    void Touch();
    // Whether the numbers are in memory in blocks of this array's own geometry, the last
    // one holding at least one number: an end entry can then come or go in place.
    bool HasLastBlockInUse() const;
    ULONGLONG m_nChangeStamp = 0;
    // Set by the saved form's load until the numbers it read have been checked.
    bool m_bCheckNumbers = false;
};

// Record objects under edit, owned by the list; null items are allowed. Items are
// pointers, so their size is the machine's pointer size.
class CRecordPtrList : public CPagedArray {
public:
    CRecordPtrList();
    CRecordPtrList(const CRecordPtrList&) = delete;
    CRecordPtrList& operator=(const CRecordPtrList&) = delete;
    ~CRecordPtrList() override;

    CRecord* GetAt(DWORD i) const;
    void Add(CRecord* record);
    // Deletes every record object in position order, then empties the list.
    void DeleteAll();
    // Empties the list without deleting its objects, which the caller has taken over.
    void ReleaseAll();
    // Takes out the first object whose record number is n; the caller owns it. Null when
    // no object carries n.
    CRecord* Detach(LONG n);
    // The first object whose record number is n, left in the list; null when none.
    CRecord* Find(LONG n) const;
};

// Record numbers in the order they were given, kept as runs of consecutive ascending
// numbers (a large import adds its million records in a handful of runs) while the runs
// take less room than the numbers one by one, and as a number array from then on.
class CRecordNumberRuns {
public:
    DWORD GetCount() const { return m_nCount; }
    // The number at position i (0 past the end).
    DWORD GetAt(DWORD i) const;
    void Add(DWORD n) { AddRun(n, 1); }
    // Appends every number of other in its order.
    void AddAll(const CRecordNumberRuns& other);
    // Removes the number at position i; the later ones move down one place.
    void RemoveAt(DWORD i);
    // The first position of n, or -1.
    LONG Find(DWORD n) const;
    // The same for numbers kept as runs in ascending order (equal neighbours allowed): the
    // runs are searched by halving.
    LONG FindInAscendingRuns(DWORD n) const;
    void RemoveAll();
    // Puts the numbers into ascending order.
    void Sort();
    // Whether the numbers are kept as runs.
    bool IsKeptAsRuns() const { return !m_bArray; }

    // Runs kept before their room is weighed against the numbers'.
    static constexpr std::size_t kRunsAlwaysKept = 64;

private:
    struct Run {
        DWORD first;
        DWORD count;
        DWORD start; // the position of first
    };
    void AddRun(DWORD first, DWORD count);
    // The run holding position i (< m_nCount).
    std::size_t RunAt(DWORD i) const;
    void KeepAsArray();
    // Back to runs after a sort when they take less than half the numbers' room.
    void KeepAsRunsIfSmaller();

    std::vector<Run> m_runs;
    CRecordNumberArray m_numbers;
    bool m_bArray = false;
    DWORD m_nCount = 0;
    // The run last found: positions are mostly read in order.
    mutable std::size_t m_nLastRun = 0;
};

class CIdList {
public:
    CIdList() = default;
    CIdList(const CIdList& other) = default;
    CIdList& operator=(const CIdList& other) = default;

    void Add(DWORD n);
    // Adds every entry of other (main part first, then pending); returns the old count.
    LONG AddAll(const CIdList& other);
    void Merge(BOOL force);
    LONG Find(DWORD n) const;
    // Removes one entry equal to n: 1 when one was found, else 0.
    int Remove(DWORD n);
    void RemoveAll();

    LONG GetCount() const { return m_nCount; }
    BOOL IsSorted() const { return m_bSorted; }
    // The entry at position p (main part first, then pending).
    DWORD GetAt(LONG p) const;

    // Pending entries beyond which a sorted list merges on request.
    static constexpr DWORD kMergeThreshold = 1500;
    // Main parts of this size or less stay in arrival order.
    static constexpr DWORD kUnsortedLimit = 128;
    // Sorted main parts above this size are searched by halving.
    static constexpr DWORD kLinearSearchLimit = 16;

    CRecordNumberRuns m_main;
    CRecordNumberRuns m_pending;
    LONG m_nCount = 0;
    BOOL m_bSorted = 0;
};

// Sorts the entries of a number array in place into ascending order.
void SortRecordNumbers(CRecordNumberArray& numbers);

// Calls f with each number of the array in turn, read block by block, as long as f answers
// true; false when f stopped the walk.
template <typename F> bool EachRecordNumberWhile(const CRecordNumberArray& numbers, F f)
{
    const DWORD total = numbers.GetCount();
    for (DWORD p = 0, b = 0; p < total; ++b) {
        const BYTE* block = numbers.GetBlock(b);
        const DWORD items = numbers.ItemsInBlock(b);
        for (DWORD k = 0; k < items && p < total; ++k, ++p) {
            DWORD n = 0;
            std::memcpy(&n, block + 4 * std::size_t(k), 4);
            if (!f(n))
                return false;
        }
    }
    return true;
}
