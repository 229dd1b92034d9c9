// The common base of configurable items, the array that owns its elements, and the
// functions that keep arrays of named entries sorted and searchable by name.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "platform/windows/wnd.h"

// Named items, form boxes, sort keys, match conditions and their relatives derive from
// this; it holds nothing itself.
class CConfigItemBase : public CCmdTarget {
    DECLARE_DYNAMIC(CConfigItemBase)
public:
    CConfigItemBase() = default;
    ~CConfigItemBase() override = default;

    // A new object equal to this one, owned by the caller; the base makes none.
    virtual CConfigItemBase* Clone() const { return nullptr; }
    // Non-zero when this item equals the other; the base calls every pair unequal.
    virtual BOOL IsEqual(const CConfigItemBase* other) const;
};

// An object array that owns its elements and deletes them through their virtual
// destructors. A null element is an empty slot. Every constructor sets the grow-by to 32.
class COwningPtrArray : public CObArray {
public:
    static constexpr int kGrowBy = 32;

    COwningPtrArray() { SetSize(0, kGrowBy); }
    // Copies are deep: each element is cloned.
    COwningPtrArray(const COwningPtrArray& other);
    COwningPtrArray& operator=(const COwningPtrArray& other);
    ~COwningPtrArray() override { DeleteAll(); }

    void Serialize(CArchive&) override {}

    // Deletes every element and empties the array; the grow-by stays.
    void DeleteAll();
    // The same, keeping the array's room: an array filled and emptied over and over (an
    // import's values, record after record) then asks for memory once.
    void DeleteAllKeepingRoom();
    // Replaces the elements with clones of the other's (CConfigItemBase::Clone), null
    // slots staying null. An element that is not a configurable item cannot be cloned:
    // the copy then raises CNotSupportedException and this array keeps what it held.
    void CopyFrom(const CObArray& other);
    // 1 when both arrays have the same size and every pair of elements is equal; a pair of
    // null slots is equal, a null slot and an element are not, and elements that are not
    // configurable items are equal only to themselves.
    BOOL IsEqual(const CObArray& other) const;
    // The index of the first slot holding exactly this pointer, or -1.
    int FindPtr(const CObject* element) const;
    int GetGrowBy() const { return m_nGrowBy; }

    // Subclasses sort their elements and find the element for a key (an element whose
    // key fields are set); the base leaves the order and finds nothing.
    virtual void Sort() {}
    virtual int Find(const CObject* key) const;
};

// The exchange callback of QuickSortArray for object and pointer arrays. The collection
// handed to the sort is the array as a CObject* (static_cast<CObject*>(&array)) of a
// CObArray, a class derived from it, or a CPtrArray: the callback tells them apart by
// their runtime classes.
void SwapArrayElements(void* collection, int i, int j);

// An entry of a name-sorted array. The arrays are pointer arrays (CPtrArray) of entries,
// ordered by name under CompareText with COMPARE_NOCASE | COMPARE_EMPTY_LAST: accents and
// case are ignored, and empty names sort last.
class CNamedEntry : public CObject {
public:
    CNamedEntry() = default;
    explicit CNamedEntry(const char* name) : m_strName(name) {}

    CString m_strName;
};

constexpr int kEntryNameOrder = 3;

// The callbacks take the array as SwapArrayElements does: a CObject* to the CPtrArray.
// The comparison callback of the sort: the names of entries i and j.
int CompareEntriesByName(void* array, int i, int j, DWORD userData = 0);
void SortEntriesByName(CPtrArray& array);
// The search callback: key is the CNamedEntry whose name is sought.
int CompareKeyWithEntry(void* array, const void* key, int i, DWORD userData = 0);
// The index of the first entry whose name compares equal to the key's, or
// -(insertion point) - 1.
int FindEntryByName(const CNamedEntry& key, CPtrArray& array);
// Empties the three arrays (their entries are not deleted) and gives each a grow-by of
// 10000, so that filling them reallocates rarely.
void ResetEntryArrays(CPtrArray& a, CPtrArray& b, CPtrArray& c);
