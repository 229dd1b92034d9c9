// Doubly linked lists: the CList template and the named lists of pointers, objects and
// texts. A POSITION names one element; GetNext/GetPrev return the element at the
// position and move the position on (to null past either end). Removing the element
// just returned by GetNext/GetPrev is safe, since the position already moved past it.
// A null position, or asking an empty list for its head or tail, throws the
// invalid-argument exception.
#pragma once

#include "platform/collections/coll_base.h"

#include <new>
#include <utility>

class CArchive;

template <typename TYPE, typename ARG_TYPE = const TYPE&> class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(int blockSize = 10) : m_nBlockSize(blockSize > 0 ? blockSize : 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Ends.
    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }
    TYPE RemoveHead()
    {
        CNode* node = NonEmpty(m_pNodeHead);
        TYPE value(std::move(node->data));
        FreeNode(node);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* node = NonEmpty(m_pNodeTail);
        TYPE value(std::move(node->data));
        FreeNode(node);
        return value;
    }

    // Adding; a list added to itself adds a copy of what it held before.
    POSITION AddHead(ARG_TYPE newElement) { return Link(NewNode(newElement), nullptr, m_pNodeHead); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(NewNode(newElement), m_pNodeTail, nullptr); }
    void AddHead(const CList* newList)
    {
        if (!newList)
            VlCollThrowInvalidArg();
        CNode* node = newList->m_pNodeTail;
        for (int n = newList->m_nCount; n > 0; --n, node = node->pPrev)
            AddHead(node->data);
    }
    void AddTail(const CList* newList)
    {
        if (!newList)
            VlCollThrowInvalidArg();
        CNode* node = newList->m_pNodeHead;
        for (int n = newList->m_nCount; n > 0; --n, node = node->pNext)
            AddTail(node->data);
    }

    void RemoveAll()
    {
        for (CNode* node = m_pNodeHead; node;) {
            CNode* next = node->pNext;
            delete node;
            node = next;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    // Walking.
    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* node = FromPosition(rPosition);
        rPosition = ToPosition(node->pNext);
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* node = FromPosition(rPosition);
        rPosition = ToPosition(node->pNext);
        return node->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* node = FromPosition(rPosition);
        rPosition = ToPosition(node->pPrev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* node = FromPosition(rPosition);
        rPosition = ToPosition(node->pPrev);
        return node->data;
    }

    // Working at a position.
    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
    const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { FromPosition(position)->data = newElement; }
    void RemoveAt(POSITION position) { FreeNode(FromPosition(position)); }
    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (!position)
            return AddHead(newElement);
        CNode* at = FromPosition(position);
        return Link(NewNode(newElement), at->pPrev, at);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (!position)
            return AddTail(newElement);
        CNode* at = FromPosition(position);
        return Link(NewNode(newElement), at, at->pNext);
    }

    // Searching: the first element equal to the value after startAfter (from the head when
    // null); the element at a zero-based index. Null when there is none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* node = startAfter ? FromPosition(startAfter)->pNext : m_pNodeHead;
        for (; node; node = node->pNext)
            if (node->data == searchValue)
                return ToPosition(node);
        return nullptr;
    }
    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= m_nCount)
            return nullptr;
        CNode* node = m_pNodeHead;
        while (index-- > 0)
            node = node->pNext;
        return ToPosition(node);
    }

protected:
    static POSITION ToPosition(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static CNode* FromPosition(POSITION position)
    {
        if (!position)
            VlCollThrowInvalidArg();
        return reinterpret_cast<CNode*>(position);
    }
    static CNode* NonEmpty(CNode* end)
    {
        if (!end)
            VlCollThrowInvalidArg();
        return end;
    }
    CNode* NewNode(ARG_TYPE value)
    {
        if (m_nCount == 0x7FFFFFFF)
            VlCollThrowMemory();
        try {
            return new CNode{nullptr, nullptr, TYPE(value)};
        } catch (const std::bad_alloc&) {
            VlCollThrowMemory();
        }
    }
    POSITION Link(CNode* node, CNode* prev, CNode* next)
    {
        node->pPrev = prev;
        node->pNext = next;
        (prev ? prev->pNext : m_pNodeHead) = node;
        (next ? next->pPrev : m_pNodeTail) = node;
        ++m_nCount;
        return ToPosition(node);
    }
    void FreeNode(CNode* node)
    {
        (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
        (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
        delete node;
        --m_nCount;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    int m_nCount = 0;
    int m_nBlockSize; // kept for the interface; nodes are allocated one at a time
};

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int blockSize = 10) : CList(blockSize) {}
};

class CObList : public CList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(int blockSize = 10) : CList(blockSize) {}
};

class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    // The count in the archive's count form, then each text from the head in the string
    // form. Loading adds the texts at the tail as they arrive; when the archive ends early
    // the texts read so far stay and CArchiveException(endOfFile) is thrown.
    void Serialize(CArchive& ar) override;
    explicit CStringList(int blockSize = 10) : CList(blockSize) {}
};
