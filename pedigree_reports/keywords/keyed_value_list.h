// Keyed value lists: a key text with the 32-bit values filed under it, and the keyed index
// the web database export builds its keyword index from. Keys compare with accents and
// case ignored, an empty key after every other. New keys are not inserted one at a time:
// they collect as pending lists, one value each, that are sorted and merged into the index
// in batches of more than 10000 (and once more at the end), so filing costs a binary search
// and an append. Equal keys of one batch are joined under the key text the (unstable)
// quicksort puts first, their values in the order that sort leaves them.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

#include <memory>
#include <vector>

class CKeyedValueList : public CObject {
public:
    CKeyedValueList() { Reset(); }
    ~CKeyedValueList() override = default;

    // Empties the key and the values.
    void Reset();
    void CopyFrom(const CKeyedValueList& other);

    CString m_strKey;
    std::vector<DWORD> m_values;
};

using CKeyedValueListOwners = std::vector<std::unique_ptr<CKeyedValueList>>;
using CKeyedValueListRefs = std::vector<CKeyedValueList*>;

// A pending batch is merged when it grows past this many lists.
constexpr std::size_t kKeyedValueMergeThreshold = 10000;

// The order of keys: accents and case ignored, empty keys last.
int CompareKeyedValueKeys(const char* a, const char* b);

// Sorts by key with the program's quicksort (not stable).
void SortKeyedValueLists(CKeyedValueListOwners& lists);
void SortKeyedValueLists(CKeyedValueListRefs& lists);
// The index of the first list of the sorted array whose key equals the probe's, or -1.
int FindKeyedValueList(const CKeyedValueListRefs& sorted, const CKeyedValueList& probe);

// Files one value under one key (null: the empty key). all owns every merged list in the
// order of merging; sorted refers to them by key; pending owns the lists made since the
// last merge.
void AddKeyedValue(const char* key, DWORD value, CKeyedValueListOwners& all, CKeyedValueListRefs& sorted,
                   CKeyedValueListOwners& pending);
// Merges the pending lists into the index (see above) and empties pending.
void MergePendingKeyedValues(CKeyedValueListOwners& all, CKeyedValueListRefs& sorted, CKeyedValueListOwners& pending);
// Merges when anything is pending: after the last filing, sorted is the finished index.
void FlushPendingKeyedValues(CKeyedValueListOwners& all, CKeyedValueListRefs& sorted, CKeyedValueListOwners& pending);

// The three arrays together.
struct CKeyedValueIndex {
    CKeyedValueListOwners all;
    CKeyedValueListRefs sorted;
    CKeyedValueListOwners pending;

    void Add(const char* key, DWORD value) { AddKeyedValue(key, value, all, sorted, pending); }
    void Flush() { FlushPendingKeyedValues(all, sorted, pending); }
};
