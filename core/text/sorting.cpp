/*
 * Sorts and searches arrays through callbacks that receive the collection pointer, indices and a
 * DWORD, with ready-made callbacks for string and unsigned arrays. The string sorts pass a
 * STRING_ORDER mode that CompareByMode turns into a comparison, while the string searches pass a
 * yes/no flag to their key callbacks. A binary search needs an array sorted in the order it
 * searches by, and the adjacent-duplicate removers clear all duplicates only when equal elements
 * stand together.
 */
#include "core/text/sorting.h"

#include "core/text/folding.h"

#include <cstring>
#include <utility>

namespace {
// Moves the greatest element to the end of the range and shortens the range until one element is
// left. On a tie the earlier element goes to the end, so equal elements can change places.
void SelectionSortRange(void* collection, int lo, int hi, SortCompareProc compare, SortSwapProc swap,
                        DWORD userData)
{
    while (hi > lo) {
        int greatest = lo;
        for (int i = lo + 1; i <= hi; ++i)
            if (compare(collection, i, greatest, userData) > 0)
                greatest = i;
        swap(collection, greatest, hi);
        --hi;
    }
}
} // namespace

void QuickSortArray(void* collection, int count, SortCompareProc compare, SortSwapProc swap, DWORD userData)
{
    if (count < 2)
        return;
    // The smaller part is always sorted first, so the stack never holds more ranges than
    // log2(count): 30 suffice for every count an int can hold.
    int lowStack[30];
    int highStack[30];
    int depth = 0;
    int lo = 0;
    int hi = count - 1;

    for (;;) {
        int size = hi - lo + 1;
        bool haveNext = false;
        if (size <= 8) {
            SelectionSortRange(collection, lo, hi, compare, swap, userData);
        } else {
            // The middle element becomes the pivot and is parked at lo: elements are known only by
            // index, so the pivot needs one that stays fixed during the scans. For lo 0 and hi 8,
            // size is 9 and mid is 4.
            int mid = lo + size / 2;
            swap(collection, mid, lo);
            int loguy = lo;
            int higuy = hi + 1;
            // loguy stops at an element greater than the pivot, higuy at a smaller one, and the
            // two are exchanged. The bounds are tested before compare is called, so no index
            // outside lo..hi reaches it.
            for (;;) {
                do {
                    ++loguy;
                } while (loguy <= hi && compare(collection, loguy, lo, userData) <= 0);
                do {
                    --higuy;
                } while (higuy > lo && compare(collection, higuy, lo, userData) >= 0);
                if (higuy < loguy)
                    break;
                swap(collection, loguy, higuy);
            }
            // Puts the pivot in its final place. Elements left of higuy are not greater, those
            // from loguy on are not smaller, and any between the two equal the pivot, so just the
            // two outer ranges still need sorting.
            swap(collection, lo, higuy);

            // The larger range is stacked and the loop goes on with the smaller. Ranges of fewer
            // than two elements are dropped; if that happens to the smaller one, the next range
            // comes off the stack.
            if (higuy - 1 - lo >= hi - loguy) {
                if (lo + 1 < higuy) {
                    lowStack[depth] = lo;
                    highStack[depth] = higuy - 1;
                    ++depth;
                }
                if (loguy < hi) {
                    lo = loguy;
                    haveNext = true;
                }
            } else {
                if (loguy < hi) {
                    lowStack[depth] = loguy;
                    highStack[depth] = hi;
                    ++depth;
                }
                if (lo + 1 < higuy) {
                    hi = higuy - 1;
                    haveNext = true;
                }
            }
        }
        if (haveNext)
            continue;
        if (depth == 0)
            return;
        --depth;
        lo = lowStack[depth];
        hi = highStack[depth];
    }
}

int BinarySearchArray(const void* key, void* collection, int count, SearchCompareProc compare, DWORD userData)
{
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        int r = compare(collection, key, mid, userData);
        if (r == 0) {
            // Equal elements may stand before this one; stepping back one at a time finds the
            // first, at a cost that grows with the length of the run.
            while (mid > 0 && compare(collection, key, mid - 1, userData) == 0)
                --mid;
            return mid;
        }
        if (r < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // lo is where the key would be inserted. Searching 25 in {10, 20, 30} ends with lo 2 and gives
    // -3, from which -(-3) - 1 gives 2 again; an empty array gives -1.
    return -lo - 1;
}

namespace {
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int CompareByMode(const CString& a, const CString& b, DWORD mode)
{
    switch (mode) {
    case STRING_ORDER_EXACT:
        return Sign(a.Compare(b));
    case STRING_ORDER_NOCASE:
        return Sign(a.CompareNoCase(b));
    case STRING_ORDER_SHORTEST:
        return Sign(a.GetLength() - b.GetLength());
    case STRING_ORDER_LONGEST:
        return Sign(b.GetLength() - a.GetLength());
    case STRING_ORDER_FOLDED:
        return FoldedCompare(a, b);
    // Serves STRING_ORDER_FOLDED_NOCASE and also any value outside the list.
    default:
        return FoldedCompareNoCase(a, b);
    }
}

void SortStrings(CStringArray* array, DWORD mode)
{
    if (array)
        QuickSortArray(array, array->GetSize(), CompareStringArrayItems, SwapStringArrayItems, mode);
}

void RemoveAdjacentEqual(CStringArray& array, DWORD mode)
{
    int i = 0;
    while (i < array.GetSize() - 1) {
        // After a removal i stays, so the next element is compared with the same survivor and the
        // first of each run is kept. The loop reads the size afresh because RemoveAt shrinks the
        // array.
        if (CompareByMode(array[i + 1], array[i], mode) == 0)
            array.RemoveAt(i + 1);
        else
            ++i;
    }
}
} // namespace

int CompareStringArrayItems(void* collection, int i, int j, DWORD mode)
{
    const CStringArray& array = *static_cast<const CStringArray*>(collection);
    return CompareByMode(array[i], array[j], mode);
}

void SwapStringArrayItems(void* collection, int i, int j)
{
    // The sort does pass equal indices, for example when the greatest element already stands at
    // hi.
    if (i == j)
        return;
    CStringArray& array = *static_cast<CStringArray*>(collection);
    // Moving exchanges the shared text blocks; no characters are copied.
    std::swap(array[i], array[j]);
}

int CompareUIntArrayItems(void* collection, int i, int j, DWORD)
{
    const CUIntArray& array = *static_cast<const CUIntArray*>(collection);
    UINT a = array[i];
    UINT b = array[j];
    // Compared rather than subtracted: 3000000000 - 1 does not fit an int and could come out
    // negative.
    return a < b ? -1 : (a > b ? 1 : 0);
}

void SwapUIntArrayItems(void* collection, int i, int j)
{
    CUIntArray& array = *static_cast<CUIntArray*>(collection);
    UINT t = array[i];
    array[i] = array[j];
    array[j] = t;
}

int CompareStringKey(void* collection, const void* key, int index, DWORD exact)
{
    const CStringArray& array = *static_cast<const CStringArray*>(collection);
    const char* text = static_cast<const char*>(key);
    // CompareNoCase is called on the element, which orders element against key, so its sign is
    // turned round to match the strcmp branch.
    return exact ? Sign(std::strcmp(text, array[index])) : Sign(-array[index].CompareNoCase(text));
}

int CompareStringKeyFolded(void* collection, const void* key, int index, DWORD caseSensitive)
{
    const CStringArray& array = *static_cast<const CStringArray*>(collection);
    const char* text = static_cast<const char*>(key);
    return caseSensitive ? FoldedCompare(text, array[index]) : FoldedCompareNoCase(text, array[index]);
}

int CompareUIntKey(void* collection, const void* key, int index, DWORD)
{
    const CUIntArray& array = *static_cast<const CUIntArray*>(collection);
    UINT value = *static_cast<const UINT*>(key);
    UINT element = array[index];
    return value < element ? -1 : (value > element ? 1 : 0);
}

void SortStringArray(CStringArray* array, BOOL exact) { SortStrings(array, exact ? STRING_ORDER_EXACT : STRING_ORDER_NOCASE); }

void SortStringArrayByLength(CStringArray* array) { SortStrings(array, STRING_ORDER_SHORTEST); }

void SortStringArrayByLengthDescending(CStringArray* array) { SortStrings(array, STRING_ORDER_LONGEST); }

void SortStringArrayFolded(CStringArray* array, BOOL caseSensitive)
{
    SortStrings(array, caseSensitive ? STRING_ORDER_FOLDED : STRING_ORDER_FOLDED_NOCASE);
}

int BinarySearchStringArray(const CStringArray& array, const char* text, BOOL exact)
{
    // The last argument is a flag, not a mode: an exact search passes 1 although
    // STRING_ORDER_EXACT is 0. The const_cast only fits the callback's signature; CompareStringKey
    // just reads. A null text is searched as "".
    return BinarySearchArray(text ? text : "", const_cast<CStringArray*>(&array), array.GetSize(), CompareStringKey,
                             exact ? 1 : 0);
}

int BinarySearchStringArrayFolded(const CStringArray& array, const char* text, BOOL caseSensitive)
{
    return BinarySearchArray(text ? text : "", const_cast<CStringArray*>(&array), array.GetSize(),
                             CompareStringKeyFolded, caseSensitive ? 1 : 0);
}

void RemoveAdjacentDuplicateStrings(CStringArray& array, BOOL exact)
{
    RemoveAdjacentEqual(array, exact ? STRING_ORDER_EXACT : STRING_ORDER_NOCASE);
}

void RemoveAdjacentDuplicateStringsFolded(CStringArray& array, BOOL caseSensitive)
{
    RemoveAdjacentEqual(array, caseSensitive ? STRING_ORDER_FOLDED : STRING_ORDER_FOLDED_NOCASE);
}

int MaxStringLength(const CStringArray& array)
{
    int longest = 0;
    for (int i = 0; i < array.GetSize(); ++i)
        longest = vl_max(longest, array[i].GetLength());
    return longest;
}

void SortUIntArray(CUIntArray* array)
{
    if (array)
        QuickSortArray(array, array->GetSize(), CompareUIntArrayItems, SwapUIntArrayItems, 0);
}

int BinarySearchUIntArray(const CUIntArray& array, UINT value)
{
    return BinarySearchArray(&value, const_cast<CUIntArray*>(&array), array.GetSize(), CompareUIntKey, 0);
}

int ContainsAllUInts(const CUIntArray& a, const CUIntArray& b)
{
    // This shortcut relies on the values of a being distinct: {5, 5} against {5} gives 0 although
    // 5 is present. An empty a gives 1.
    if (a.GetSize() > b.GetSize())
        return 0;
    for (int i = 0; i < a.GetSize(); ++i)
        if (BinarySearchUIntArray(b, a[i]) < 0)
            return 0;
    return 1;
}

void FillSequence(CUIntArray& array, UINT start, int step)
{
    UINT value = start;
    for (int k = 0; k < array.GetSize(); ++k) {
        array[k] = value;
        // A negative step works through unsigned wrap-around: start 5 and step -2 give 5, 3, 1,
        // 4294967295.
        value += static_cast<UINT>(step);
    }
}

// Equal values that do not touch both stay: {3, 3, 5, 3} becomes {3, 5, 3}.
void RemoveAdjacentDuplicateInts(CUIntArray* array)
{
    if (!array)
        return;
    int i = 0;
    while (i < array->GetSize() - 1) {
        if ((*array)[i] == (*array)[i + 1])
            array->RemoveAt(i + 1);
        else
            ++i;
    }
}

void RemoveDuplicateInts(CUIntArray* array)
{
    if (!array)
        return;
    // Keeps each value's first occurrence, compacting in place rather than shifting the
    // tail once per removal.
    int kept = 0;
    // kept never passes read, so nothing still to be read is overwritten: {4, 7, 4, 9} becomes {4,
    // 7, 9}. Each value is compared with the kept ones, which gets slow for large arrays of mostly
    // distinct values.
    for (int read = 0; read < array->GetSize(); ++read) {
        UINT value = (*array)[read];
        bool seen = false;
        for (int k = 0; k < kept && !seen; ++k)
            seen = (*array)[k] == value;
        if (!seen)
            (*array)[kept++] = value;
    }
    array->SetSize(kept);
}

// Works on an array in any order. A miss is plain -1 and, unlike a binary search result, says
// nothing about an insertion position.
int FindInt(const CUIntArray& array, UINT value)
{
    for (int i = 0; i < array.GetSize(); ++i)
        if (array[i] == value)
            return i;
    return -1;
}
