/*
 * Filing a value looks its key up by binary search in the sorted references: a hit appends to that
 * list at once, a miss makes a one-value list that waits in pending. Merging sorts the pending
 * lists, joins equal keys, hands the lists to the owning array and rebuilds the sorted references.
 * Sort, search, joining and merge share one comparison, so they agree on which keys are equal. A
 * search does not see pending keys, so the index is complete only after a flush that follows the
 * last filing.
 */
#include "pedigree_reports/keywords/keyed_value_list.h"

#include "core/text/folding.h"
#include "core/text/sorting.h"

#include <algorithm>
#include <utility>

void CKeyedValueList::Reset()
{
    m_strKey.Empty();
    m_values.clear();
}

void CKeyedValueList::CopyFrom(const CKeyedValueList& other)
{
    m_strKey = other.m_strKey;
    m_values = other.m_values;
}

int CompareKeyedValueKeys(const char* a, const char* b)
{
    return CompareText(a, b, COMPARE_NOCASE | COMPARE_EMPTY_LAST);
}

namespace {

template <typename Array> const char* KeyAt(const Array& lists, int i)
{
    return lists[std::size_t(i)]->m_strKey.GetString();
}

template <typename Array> int CompareItems(void* collection, int i, int j, DWORD)
{
    // The sort passes the array as an untyped pointer, so the template argument must name the
    // exact container whose address was given.
    const Array& lists = *static_cast<const Array*>(collection);
    return CompareKeyedValueKeys(KeyAt(lists, i), KeyAt(lists, j));
}

template <typename Array> void SwapItems(void* collection, int i, int j)
{
    Array& lists = *static_cast<Array*>(collection);
    // Only the pointers change places; the lists stay where they are, so references to them held
    // elsewhere remain valid.
    std::swap(lists[std::size_t(i)], lists[std::size_t(j)]);
}

int CompareProbe(void* collection, const void* key, int index, DWORD)
{
    const auto& lists = *static_cast<const CKeyedValueListRefs*>(collection);
    return CompareKeyedValueKeys(static_cast<const CKeyedValueList*>(key)->m_strKey, KeyAt(lists, index));
}

} // namespace

void SortKeyedValueLists(CKeyedValueListOwners& lists)
{
    QuickSortArray(&lists, int(lists.size()), CompareItems<CKeyedValueListOwners>, SwapItems<CKeyedValueListOwners>, 0);
}

void SortKeyedValueLists(CKeyedValueListRefs& lists)
{
    QuickSortArray(&lists, int(lists.size()), CompareItems<CKeyedValueListRefs>, SwapItems<CKeyedValueListRefs>, 0);
}

int FindKeyedValueList(const CKeyedValueListRefs& sorted, const CKeyedValueList& probe)
{
    // The search takes a non-const pointer, but the comparison reads the array as const, so
    // nothing is changed through the cast.
    const int at = BinarySearchArray(&probe, const_cast<CKeyedValueListRefs*>(&sorted), int(sorted.size()),
                                     CompareProbe, 0);
    return at >= 0 ? at : -1;
}

void AddKeyedValue(const char* key, DWORD value, CKeyedValueListOwners& all, CKeyedValueListRefs& sorted,
                   CKeyedValueListOwners& pending)
{
    CKeyedValueList probe;
    // A null key and an empty key end up in the same list.
    probe.m_strKey = key ? key : "";
    const int found = FindKeyedValueList(sorted, probe);
    if (found >= 0) {
        sorted[std::size_t(found)]->m_values.push_back(value);
        return;
    }
    // The pending lists are not searched: the merge joins equal keys.
    auto list = std::make_unique<CKeyedValueList>();
    list->m_strKey = probe.m_strKey;
    list->m_values.push_back(value);
    pending.push_back(std::move(list));
    // The test is "greater than", so the 10001st pending list sets off the merge.
    if (pending.size() > kKeyedValueMergeThreshold)
        MergePendingKeyedValues(all, sorted, pending);
}

void MergePendingKeyedValues(CKeyedValueListOwners& all, CKeyedValueListRefs& sorted, CKeyedValueListOwners& pending)
{
    SortKeyedValueLists(pending);
    // Every key of the index is unique and no pending key is in it (a key found there is
    // never made pending), so the joined batch, in key order, merges into the sorted lists
    // without a second sort: the order is the one a sort of the whole would give.
    CKeyedValueListRefs batch;
    batch.reserve(pending.size());
    for (std::size_t i = 0; i < pending.size();) {
        std::unique_ptr<CKeyedValueList> list = std::move(pending[i]);
        std::size_t j = i + 1;
        // The comparison uses the list taken out above, because pending[i] is null after the move.
        // With "Rex", "REX" and "Tom" pending, the first two become one list with two values and i
        // goes on at "Tom".
        for (; j < pending.size() && CompareKeyedValueKeys(list->m_strKey, pending[j]->m_strKey) == 0; ++j)
            list->m_values.insert(list->m_values.end(), pending[j]->m_values.begin(), pending[j]->m_values.end());
        // The plain pointer is taken before ownership moves to all; the move leaves the object's
        // address unchanged.
        batch.push_back(list.get());
        all.push_back(std::move(list));
        i = j;
    }
    pending.clear();
    CKeyedValueListRefs merged;
    merged.reserve(sorted.size() + batch.size());
    std::merge(sorted.begin(), sorted.end(), batch.begin(), batch.end(), std::back_inserter(merged),
               [](const CKeyedValueList* a, const CKeyedValueList* b) {
                   return CompareKeyedValueKeys(a->m_strKey, b->m_strKey) < 0;
               });
    sorted.swap(merged);
}

void FlushPendingKeyedValues(CKeyedValueListOwners& all, CKeyedValueListRefs& sorted, CKeyedValueListOwners& pending)
{
    if (!pending.empty())
        MergePendingKeyedValues(all, sorted, pending);
}
