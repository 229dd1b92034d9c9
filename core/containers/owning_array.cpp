/*
 * Clones, compares and deletes the objects an array owns, and sorts and searches pointer arrays by
 * name. Copying and comparing check an element's runtime class before using the virtual Clone and
 * IsEqual of CConfigItemBase. Sorting and searching hand callbacks to general routines that know
 * the array only as an untyped pointer. Both callbacks compare with the same name order, which a
 * search of a sorted array depends on.
 */
#include "core/containers/owning_array.h"

#include "core/text/folding.h"
#include "core/text/sorting.h"
#include "platform/base/exceptions.h"

#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CConfigItemBase, CCmdTarget)

BOOL CConfigItemBase::IsEqual(const CConfigItemBase*) const
{
    return FALSE;
}

COwningPtrArray::COwningPtrArray(const COwningPtrArray& other) : CObArray()
{
    SetSize(0, kGrowBy);
    CopyFrom(other);
}

COwningPtrArray& COwningPtrArray::operator=(const COwningPtrArray& other)
{
    CopyFrom(other);
    return *this;
}

void COwningPtrArray::DeleteAll()
{
    for (int i = 0; i < m_nSize; ++i) {
        CObject* element = m_pData[i];
        m_pData[i] = nullptr;
        delete element;
    }
    SetSize(0);
}

void COwningPtrArray::DeleteAllKeepingRoom()
{
    // Each slot is emptied before its element goes, as DeleteAll does: a destructor that
    // reaches back into the array finds no freed element there.
    for (int i = 0; i < m_nSize; ++i) {
        CObject* element = m_pData[i];
        m_pData[i] = nullptr;
        delete element;
    }
    // The elements are plain pointers: nothing is left to destroy.
    m_nSize = 0;
}

void COwningPtrArray::CopyFrom(const CObArray& other)
{
    if (&other == this)
        return;
    // Clone everything first, so that a failed copy leaves this array as it was.
    std::vector<CObject*> clones;
    try {
        // Room for every clone is reserved first, so no push_back can throw and lose a clone just
        // made.
        clones.reserve(std::size_t(other.GetSize()));
        for (int i = 0; i < other.GetSize(); ++i) {
            const CObject* element = other[i];
            if (!element) {
                clones.push_back(nullptr);
                continue;
            }
            if (!element->IsKindOf(RUNTIME_CLASS(CConfigItemBase)))
                AfxThrowNotSupportedException();
            // A class that keeps the base Clone returns null here, so its element becomes an empty
            // slot in the copy.
            clones.push_back(static_cast<const CConfigItemBase*>(element)->Clone());
        }
        DeleteAll();
        SetSize(int(clones.size()));
    } catch (...) {
        for (CObject* clone : clones)
            delete clone;
        throw;
    }
    // Ownership passes from the vector to the array, and nothing in this loop can throw.
    for (std::size_t i = 0; i < clones.size(); ++i)
        m_pData[i] = clones[i];
}

BOOL COwningPtrArray::IsEqual(const CObArray& other) const
{
    if (GetSize() != other.GetSize())
        return FALSE;
    for (int i = 0; i < GetSize(); ++i) {
        const CObject* a = m_pData[i];
        const CObject* b = other[i];
        if (!a || !b) {
            if (a != b)
                return FALSE;
            continue;
        }
        if (!a->IsKindOf(RUNTIME_CLASS(CConfigItemBase)) || !b->IsKindOf(RUNTIME_CLASS(CConfigItemBase))) {
            if (a != b)
                return FALSE;
            continue;
        }
        // The left element's override decides, so equality is symmetric only if the overrides are.
        if (!static_cast<const CConfigItemBase*>(a)->IsEqual(static_cast<const CConfigItemBase*>(b)))
            return FALSE;
    }
    return TRUE;
}

// Compares addresses, not contents; passing null finds the first empty slot.
int COwningPtrArray::FindPtr(const CObject* element) const
{
    for (int i = 0; i < m_nSize; ++i)
        if (m_pData[i] == element)
            return i;
    return -1;
}

int COwningPtrArray::Find(const CObject*) const
{
    return -1;
}

// Only the pointers change places, so no element is copied or deleted. Any other collection class
// raises an invalid argument exception.
void SwapArrayElements(void* collection, int i, int j)
{
    CObject* array = static_cast<CObject*>(collection);
    if (array->IsKindOf(RUNTIME_CLASS(CObArray))) {
        CObArray& a = *static_cast<CObArray*>(array);
        std::swap(a[i], a[j]);
    } else if (array->IsKindOf(RUNTIME_CLASS(CPtrArray))) {
        CPtrArray& a = *static_cast<CPtrArray*>(array);
        std::swap(a[i], a[j]);
    } else {
        AfxThrowInvalidArgException();
    }
}

namespace {

const CString& EntryName(void* array, int i)
{
    // The void pointer came from a CObject*, so it must return to that type before the step down
    // to CPtrArray.
    const CPtrArray& entries = *static_cast<const CPtrArray*>(static_cast<const CObject*>(array));
    return static_cast<const CNamedEntry*>(entries[i])->m_strName;
}

} // namespace

int CompareEntriesByName(void* array, int i, int j, DWORD)
{
    const CString& a = EntryName(array, i);
    const CString& b = EntryName(array, j);
    return CompareText(a, b, kEntryNameOrder, a.GetLength(), b.GetLength());
}

void SortEntriesByName(CPtrArray& array)
{
    QuickSortArray(static_cast<CObject*>(&array), array.GetSize(), CompareEntriesByName, SwapArrayElements, 0);
}

// The key is the left operand, so the result's sign tells where the key lies relative to entry i.
int CompareKeyWithEntry(void* array, const void* key, int i, DWORD)
{
    const CString& a = static_cast<const CNamedEntry*>(key)->m_strName;
    const CString& b = EntryName(array, i);
    return CompareText(a, b, kEntryNameOrder, a.GetLength(), b.GetLength());
}

// The array must already be in SortEntriesByName order. With entries a, c and e, the key d belongs
// at index 2, so the result is -3, and -(-3) - 1 gives the 2 back.
int FindEntryByName(const CNamedEntry& key, CPtrArray& array)
{
    return BinarySearchArray(&key, static_cast<CObject*>(&array), array.GetSize(), CompareKeyWithEntry, 0);
}

void ResetEntryArrays(CPtrArray& a, CPtrArray& b, CPtrArray& c)
{
    a.SetSize(0, 10000);
    b.SetSize(0, 10000);
    c.SetSize(0, 10000);
}
