// Hash maps: the CMap template and the named maps keyed by text, pointer or 16-bit word.
//
// A map is a table of buckets, each a chain of entries; a key's bucket is HashKey(key)
// modulo the number of buckets (17 unless InitHashTable chose another). A new entry goes
// to the front of its chain. Walking a map (GetStartPosition, GetNextAssoc) visits the
// buckets from 0 upwards and each chain from its front, so the newest key of a bucket
// comes first. The order depends only on the keys, the order they were added in and the
// bucket count; saved files and some messages rely on it.
//
// The bucket table itself is allocated with the first entry. Keys compare exactly (texts
// byte by byte, case included). Removing the entry just returned by GetNextAssoc while
// walking is safe: the position already names the next entry.
#pragma once

#include "platform/collections/coll_base.h"

#include <new>
#include <utility>

class CArchive;

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE> class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        UINT nHashValue; // the full hash; the bucket is this modulo the table size
        KEY key;
        VALUE value;
    };

public:
    explicit CMap(int blockSize = 10) : m_nBlockSize(blockSize > 0 ? blockSize : 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const CAssoc* assoc = FindAssoc(key);
        if (!assoc)
            return FALSE;
        rValue = assoc->value;
        return TRUE;
    }
    // The value of the key, added with a value-initialised value (0, null, "") when new.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    // Frees every entry and the bucket table; the bucket count stays for the next entry.
    void RemoveAll();

    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(FirstAssocFrom(0)); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets. Entries already present are redistributed, so nothing is
    // lost; a count of 0 is refused with the invalid-argument exception.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

protected:
    CAssoc* FindAssoc(ARG_KEY key) const
    {
        if (!m_pHashTable)
            return nullptr;
        const UINT hash = HashKey<ARG_KEY>(key);
        for (CAssoc* a = m_pHashTable[hash % m_nHashTableSize]; a; a = a->pNext)
            if (a->nHashValue == hash && a->key == key)
                return a;
        return nullptr;
    }
    CAssoc* FirstAssocFrom(UINT bucket) const
    {
        if (!m_pHashTable)
            return nullptr;
        for (; bucket < m_nHashTableSize; ++bucket)
            if (m_pHashTable[bucket])
                return m_pHashTable[bucket];
        return nullptr;
    }
    static CAssoc** NewTable(UINT size)
    {
        try {
            return new CAssoc*[size]();
        } catch (const std::bad_alloc&) {
            VlCollThrowMemory();
        }
    }

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    int m_nCount = 0;
    int m_nBlockSize; // kept for the interface; entries are allocated one at a time
};

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    if (CAssoc* found = FindAssoc(key))
        return found->value;
    if (m_nCount == 0x7FFFFFFF)
        VlCollThrowMemory();
    if (!m_pHashTable)
        m_pHashTable = NewTable(m_nHashTableSize);
    const UINT hash = HashKey<ARG_KEY>(key);
    CAssoc* assoc = nullptr;
    try {
        assoc = new CAssoc{nullptr, hash, KEY(key), VALUE()};
    } catch (const std::bad_alloc&) {
        VlCollThrowMemory();
    }
    CAssoc*& head = m_pHashTable[hash % m_nHashTableSize];
    assoc->pNext = head;
    head = assoc;
    ++m_nCount;
    return assoc->value;
}

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (!m_pHashTable)
        return FALSE;
    const UINT hash = HashKey<ARG_KEY>(key);
    for (CAssoc** link = &m_pHashTable[hash % m_nHashTableSize]; *link; link = &(*link)->pNext) {
        CAssoc* a = *link;
        if (a->nHashValue == hash && a->key == key) {
            *link = a->pNext;
            delete a;
            --m_nCount;
            return TRUE;
        }
    }
    return FALSE;
}

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable) {
        for (UINT b = 0; b < m_nHashTableSize; ++b) {
            for (CAssoc* a = m_pHashTable[b]; a;) {
                CAssoc* next = a->pNext;
                delete a;
                a = next;
            }
        }
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
}

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    if (!rNextPosition)
        VlCollThrowInvalidArg();
    const CAssoc* assoc = reinterpret_cast<const CAssoc*>(rNextPosition);
    rKey = assoc->key;
    rValue = assoc->value;
    CAssoc* next = assoc->pNext;
    if (!next)
        next = FirstAssocFrom(assoc->nHashValue % m_nHashTableSize + 1);
    rNextPosition = reinterpret_cast<POSITION>(next);
}

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    if (hashSize == 0)
        VlCollThrowInvalidArg();
    if (m_nCount == 0) {
        delete[] m_pHashTable;
        m_pHashTable = nullptr;
        m_nHashTableSize = hashSize;
        if (bAllocNow)
            m_pHashTable = NewTable(hashSize);
        return;
    }
    // Entries present: move them into the new table in walking order, each to the front
    // of its new chain.
    CAssoc** table = NewTable(hashSize);
    for (UINT b = 0; b < m_nHashTableSize; ++b) {
        for (CAssoc* a = m_pHashTable[b]; a;) {
            CAssoc* next = a->pNext;
            CAssoc*& head = table[a->nHashValue % hashSize];
            a->pNext = head;
            head = a;
            a = next;
        }
    }
    delete[] m_pHashTable;
    m_pHashTable = table;
    m_nHashTableSize = hashSize;
}

// Maps keyed by text; the argument key is a plain text pointer so both CString and
// literals pass without a copy.
template <typename VALUE, typename ARG_VALUE> class CVlStringKeyMap
    : public CMap<CString, const char*, VALUE, ARG_VALUE> {
    using Base = CMap<CString, const char*, VALUE, ARG_VALUE>;

public:
    explicit CVlStringKeyMap(int blockSize = 10) : Base(blockSize) {}
    // The text of the stored key equal to key (it lives as long as the entry).
    BOOL LookupKey(const char* key, const char*& rKey) const
    {
        const auto* assoc = Base::FindAssoc(key);
        if (!assoc)
            return FALSE;
        rKey = assoc->key.GetString();
        return TRUE;
    }
};

class CMapStringToPtr : public CVlStringKeyMap<void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(int blockSize = 10) : CVlStringKeyMap(blockSize) {}
};

class CMapStringToString : public CVlStringKeyMap<CString, const char*> {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(int blockSize = 10) : CVlStringKeyMap(blockSize) {}
    // The count in the archive's count form, then for each entry in walking order its key
    // and its value in the string form. Loading merges: each pair is set (a key already
    // present gets the stored value); when the archive ends early the pairs read so far
    // stay and CArchiveException(endOfFile) is thrown.
    void Serialize(CArchive& ar) override;
};

class CMapStringToOb : public CVlStringKeyMap<CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapStringToOb)
public:
    explicit CMapStringToOb(int blockSize = 10) : CVlStringKeyMap(blockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(int blockSize = 10) : CMap(blockSize) {}
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(int blockSize = 10) : CMap(blockSize) {}
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(int blockSize = 10) : CMap(blockSize) {}
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapWordToOb)
public:
    explicit CMapWordToOb(int blockSize = 10) : CMap(blockSize) {}
};
