// Growable arrays: the CArray template and the named arrays of texts, pointers, objects
// and integers. Indices and sizes are int, as in the stored files' 32-bit data model.
//
// Storage grows in steps: an array with an explicit grow-by (SetSize's second argument,
// any value above 0) grows its storage by at least that many slots; otherwise it grows by
// half its current storage, at least 4 slots. Growing moves every element into the new
// block, so the default step is in proportion to the size: adding n elements then moves
// fewer than 3n of them in all, where a capped step would move a number that grows with
// the square of n. Shrinking keeps the storage until FreeExtra or a size of 0. New slots
// are value-initialised (0, null, ""). Every index is checked: a bad one throws the
// invalid-argument exception and changes nothing.
#pragma once

#include "platform/collections/coll_base.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

class CArchive;

template <typename TYPE, typename ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray& other) : CObject() { Copy(other); }
    CArray& operator=(const CArray& other)
    {
        Copy(other);
        return *this;
    }
    CArray(CArray&& other) noexcept : CObject() { Swap(other); }
    CArray& operator=(CArray&& other) noexcept
    {
        if (this != &other) {
            SetSize(0);
            Swap(other);
        }
        return *this;
    }
    ~CArray() override { SetSize(0); }

    // Size.
    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    int GetUpperBound() const { return m_nSize - 1; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    void SetSize(int newSize, int growBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0); }

    // Element access.
    const TYPE& GetAt(int index) const { return m_pData[CheckIndex(index)]; }
    TYPE& GetAt(int index) { return m_pData[CheckIndex(index)]; }
    void SetAt(int index, ARG_TYPE newElement) { m_pData[CheckIndex(index)] = newElement; }
    const TYPE& ElementAt(int index) const { return m_pData[CheckIndex(index)]; }
    TYPE& ElementAt(int index) { return m_pData[CheckIndex(index)]; }
    const TYPE& operator[](int index) const { return m_pData[CheckIndex(index)]; }
    TYPE& operator[](int index) { return m_pData[CheckIndex(index)]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    // Growing.
    void SetAtGrow(int index, ARG_TYPE newElement);
    int Add(ARG_TYPE newElement);
    int Append(const CArray& src);
    void Copy(const CArray& src);

    // Inserting and removing; later elements shift.
    void InsertAt(int index, ARG_TYPE newElement, int count = 1);
    void InsertAt(int startIndex, const CArray* newArray);
    void RemoveAt(int index, int count = 1);

protected:
    int CheckIndex(int index) const
    {
        if (index < 0 || index >= m_nSize)
            VlCollThrowInvalidArg();
        return index;
    }
    void Swap(CArray& other) noexcept
    {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nMaxSize, other.m_nMaxSize);
        std::swap(m_nGrowBy, other.m_nGrowBy);
    }
    // Makes room for at least minCapacity slots, moving the elements to a new block.
    void Reserve(int minCapacity);

    TYPE* m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0; // 0: the proportional default step
};

template <typename TYPE, typename ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Reserve(int minCapacity)
{
    if (minCapacity <= m_nMaxSize)
        return;
    long long step = m_nGrowBy;
    if (step <= 0)
        step = vl_max(4, m_nMaxSize / 2);
    long long wanted = static_cast<long long>(m_nMaxSize) + step;
    if (wanted < minCapacity)
        wanted = minCapacity;
    const long long limit = static_cast<long long>(vl_min<std::size_t>(0x7FFFFFFF, SIZE_MAX / sizeof(TYPE)));
    if (wanted > limit) {
        if (minCapacity > limit)
            VlCollThrowMemory();
        wanted = limit;
    }
    TYPE* block = nullptr;
    try {
        block = static_cast<TYPE*>(::operator new(static_cast<std::size_t>(wanted) * sizeof(TYPE)));
    } catch (const std::bad_alloc&) {
        VlCollThrowMemory();
    }
    if (m_pData) {
        try {
            std::uninitialized_move(m_pData, m_pData + m_nSize, block);
        } catch (...) {
            ::operator delete(block);
            throw;
        }
        std::destroy(m_pData, m_pData + m_nSize);
        ::operator delete(m_pData);
        VlCountArrayElementsMoved(m_nSize);
    }
    m_pData = block;
    m_nMaxSize = static_cast<int>(wanted);
}

template <typename TYPE, typename ARG_TYPE> void CArray<TYPE, ARG_TYPE>::SetSize(int newSize, int growBy)
{
    if (newSize < 0)
        VlCollThrowInvalidArg();
    if (growBy >= 0)
        m_nGrowBy = growBy;
    if (newSize == 0) {
        if (m_pData) {
            std::destroy(m_pData, m_pData + m_nSize);
            ::operator delete(m_pData);
        }
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
        return;
    }
    if (newSize > m_nSize) {
        Reserve(newSize);
        std::uninitialized_value_construct(m_pData + m_nSize, m_pData + newSize);
    } else {
        std::destroy(m_pData + newSize, m_pData + m_nSize);
    }
    m_nSize = newSize;
}

template <typename TYPE, typename ARG_TYPE> void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    if (m_nSize == 0) {
        SetSize(0);
        return;
    }
    TYPE* block = nullptr;
    try {
        block = static_cast<TYPE*>(::operator new(static_cast<std::size_t>(m_nSize) * sizeof(TYPE)));
    } catch (const std::bad_alloc&) {
        VlCollThrowMemory();
    }
    try {
        std::uninitialized_move(m_pData, m_pData + m_nSize, block);
    } catch (...) {
        ::operator delete(block);
        throw;
    }
    std::destroy(m_pData, m_pData + m_nSize);
    ::operator delete(m_pData);
    m_pData = block;
    m_nMaxSize = m_nSize;
}

template <typename TYPE, typename ARG_TYPE> void CArray<TYPE, ARG_TYPE>::SetAtGrow(int index, ARG_TYPE newElement)
{
    if (index < 0)
        VlCollThrowInvalidArg();
    if (index >= m_nSize) {
        // The element may live in this array: copy it before the storage moves.
        TYPE value(newElement);
        SetSize(index + 1);
        m_pData[index] = std::move(value);
    } else {
        m_pData[index] = newElement;
    }
}

template <typename TYPE, typename ARG_TYPE> int CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    const int index = m_nSize;
    if (index == 0x7FFFFFFF)
        VlCollThrowMemory();
    SetAtGrow(index, newElement);
    return index;
}

template <typename TYPE, typename ARG_TYPE> int CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    const int oldSize = m_nSize;
    const int count = src.m_nSize; // read first: src may be this array
    if (count > 0x7FFFFFFF - oldSize)
        VlCollThrowMemory();
    SetSize(oldSize + count);
    for (int i = 0; i < count; ++i)
        m_pData[oldSize + i] = src.m_pData[i];
    return oldSize;
}

template <typename TYPE, typename ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize);
    for (int i = 0; i < src.m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

template <typename TYPE, typename ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int index, ARG_TYPE newElement, int count)
{
    if (index < 0 || count < 0)
        VlCollThrowInvalidArg();
    if (count == 0)
        return;
    TYPE value(newElement); // may refer into this array
    const int oldSize = m_nSize;
    if (index >= oldSize) {
        if (count > 0x7FFFFFFF - index)
            VlCollThrowMemory();
        SetSize(index + count);
    } else {
        if (count > 0x7FFFFFFF - oldSize)
            VlCollThrowMemory();
        SetSize(oldSize + count);
        std::move_backward(m_pData + index, m_pData + oldSize, m_pData + oldSize + count);
        VlCountArrayElementsMoved(oldSize - index);
    }
    for (int i = 0; i < count; ++i)
        m_pData[index + i] = value;
}

template <typename TYPE, typename ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int startIndex, const CArray* newArray)
{
    if (!newArray || startIndex < 0)
        VlCollThrowInvalidArg();
    if (newArray->m_nSize == 0)
        return;
    if (newArray == this) {
        const CArray copy(*this);
        InsertAt(startIndex, &copy);
        return;
    }
    InsertAt(startIndex, newArray->m_pData[0], newArray->m_nSize);
    for (int i = 1; i < newArray->m_nSize; ++i)
        m_pData[startIndex + i] = newArray->m_pData[i];
}

template <typename TYPE, typename ARG_TYPE> void CArray<TYPE, ARG_TYPE>::RemoveAt(int index, int count)
{
    if (index < 0 || count < 0 || index > m_nSize || count > m_nSize - index)
        VlCollThrowInvalidArg();
    if (count == 0)
        return;
    std::move(m_pData + index + count, m_pData + m_nSize, m_pData + index);
    VlCountArrayElementsMoved(m_nSize - index - count);
    std::destroy(m_pData + m_nSize - count, m_pData + m_nSize);
    m_nSize -= count;
}

// The named arrays. Those of texts and integers serialise: the element count in the
// archive's count form, then the elements (texts in the archive's string form, integers
// little-endian: WORD 2 bytes, DWORD and UINT 4, BYTE 1). Loading replaces the contents;
// it reads the elements as they arrive rather than trusting the stored count, so a damaged
// count ends in CArchiveException(endOfFile) without a huge allocation, and the array keeps
// what it held when loading fails.

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    void Serialize(CArchive& ar) override;
};

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    void Serialize(CArchive& ar) override;
};

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_SERIAL(CUIntArray)
public:
    void Serialize(CArchive& ar) override;
};

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    void Serialize(CArchive& ar) override;
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    void Serialize(CArchive& ar) override;
};
