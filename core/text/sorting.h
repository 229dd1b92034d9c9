// One sort and one binary search over any indexable collection: they hand indices to the
// caller's callbacks and never touch the elements, so any container, or several parallel
// ones, can be sorted in place. Ready-made forms for string arrays and unsigned arrays follow.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/types.h"

// Negative, 0 or positive as element i sorts before, with or after element j.
typedef int (*SortCompareProc)(void* collection, int i, int j, DWORD userData);
// Exchanges elements i and j; must accept i == j.
typedef void (*SortSwapProc)(void* collection, int i, int j);
// Negative, 0 or positive as the key sorts before, with or after element index.
typedef int (*SearchCompareProc)(void* collection, const void* key, int index, DWORD userData);

// Not stable; neither recurses nor allocates.
void QuickSortArray(void* collection, int count, SortCompareProc compare, SortSwapProc swap, DWORD userData);
// Index of the first matching element, or -(insertion position) - 1.
int BinarySearchArray(const void* key, void* collection, int count, SearchCompareProc compare, DWORD userData);

// String comparison modes, passed as the user data of the string-array sorts and searches.
enum {
    STRING_ORDER_EXACT = 0,         // unsigned bytes
    STRING_ORDER_NOCASE = 1,        // A-Z read as a-z, nothing else folded
    STRING_ORDER_SHORTEST = 2,      // by length, shortest first
    STRING_ORDER_LONGEST = 3,       // by length, longest first
    STRING_ORDER_FOLDED = 4,        // FoldedCompare
    STRING_ORDER_FOLDED_NOCASE = 5, // FoldedCompareNoCase
};

// The callbacks behind the ready-made operations; each gives -1, 0 or 1.
int CompareStringArrayItems(void* collection, int i, int j, DWORD mode);
void SwapStringArrayItems(void* collection, int i, int j);
int CompareUIntArrayItems(void* collection, int i, int j, DWORD userData);
void SwapUIntArrayItems(void* collection, int i, int j);
int CompareStringKey(void* collection, const void* key, int index, DWORD exact);
int CompareStringKeyFolded(void* collection, const void* key, int index, DWORD caseSensitive);
int CompareUIntKey(void* collection, const void* key, int index, DWORD userData);

// The sorts and the clean-ups that take a pointer do nothing for a null array.
void SortStringArray(CStringArray* array, BOOL exact);
void SortStringArrayByLength(CStringArray* array);
void SortStringArrayByLengthDescending(CStringArray* array);
void SortStringArrayFolded(CStringArray* array, BOOL caseSensitive);
int BinarySearchStringArray(const CStringArray& array, const char* text, BOOL exact);
int BinarySearchStringArrayFolded(const CStringArray& array, const char* text, BOOL caseSensitive);
void RemoveAdjacentDuplicateStrings(CStringArray& array, BOOL exact);
void RemoveAdjacentDuplicateStringsFolded(CStringArray& array, BOOL caseSensitive);
int MaxStringLength(const CStringArray& array);

void SortUIntArray(CUIntArray* array);
int BinarySearchUIntArray(const CUIntArray& array, UINT value);
// 1 when every value of a (distinct values) occurs in the ascending array b.
int ContainsAllUInts(const CUIntArray& a, const CUIntArray& b);
// Element k becomes start + k * step, wrapping around in 32 bits; the size stays.
void FillSequence(CUIntArray& array, UINT start, int step);
void RemoveAdjacentDuplicateInts(CUIntArray* array);
// For unsorted arrays: first occurrences keep their order.
void RemoveDuplicateInts(CUIntArray* array);
int FindInt(const CUIntArray& array, UINT value);
