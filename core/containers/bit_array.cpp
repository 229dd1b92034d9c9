#include "core/containers/bit_array.h"

#include "core/text/memory.h"
#include "platform/files/archive.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"

#include <bit>
#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CBitArray, CObject, 1)

CBitArray::~CBitArray()
{
    std::free(m_pData);
}

DWORD CBitArray::CountSetBits() const
{
    const DWORD bytes = (m_nSize + 7) / 8;
    DWORD count = 0;
    for (DWORD i = 0; i < bytes; ++i) {
        BYTE b = m_pData[i];
        if (i == bytes - 1 && m_nSize % 8)
            b &= BYTE((1u << (m_nSize % 8)) - 1);
        count += DWORD(std::popcount(unsigned(b)));
    }
    return count;
}

void CBitArray::SetSize(DWORD n)
{
    const DWORD oldSize = m_nSize;
    m_nSize = n;
    if (n == 0) {
        std::free(m_pData);
        m_pData = nullptr;
    } else if (n > oldSize) {
        const DWORD nb = (n + 7) / 8, ob = (oldSize + 7) / 8;
        if (nb != ob) {
            BYTE* block = static_cast<BYTE*>(AllocOrThrow(nb));
            if (m_pData && ob)
                std::memcpy(block, m_pData, ob < nb ? ob : nb);
            std::free(m_pData);
            m_pData = block;
        }
        if (oldSize == 0) {
            std::memset(m_pData, 0, nb);
        } else {
            std::memset(m_pData + ob, 0, nb - ob);
            const DWORD clearEnd = ((oldSize + 7) / 8) * 8 < n ? ((oldSize + 7) / 8) * 8 : n;
            for (DWORD i = oldSize; i < clearEnd; ++i)
                m_pData[i / 8] &= BYTE(~(1u << (i % 8)));
        }
    }
    m_nSetCount = LONG(CountSetBits());
}

void CBitArray::SetBit(DWORD bit, BOOL set)
{
    BYTE& cell = m_pData[bit / 8];
    const BYTE mask = BYTE(1u << (bit % 8));
    if (set && !(cell & mask)) {
        cell |= mask;
        ++m_nSetCount;
    } else if (!set && (cell & mask)) {
        cell &= BYTE(~mask);
        --m_nSetCount;
    }
}

void CBitArray::AppendBit(BOOL set)
{
    const DWORD old = m_nSize;
    SetSize(old + 1);
    SetBit(old, set);
}

void CBitArray::SetRange(DWORD first, DWORD count, BOOL set)
{
    DWORD i = first;
    const DWORD end = first + count;
    while (i < end && i % 8)
        SetBit(i++, set);
    const BYTE value = set ? 0xFF : 0x00;
    while (i + 8 <= end) {
        BYTE& cell = m_pData[i / 8];
        const int changed = std::popcount(unsigned(BYTE(cell ^ value)));
        m_nSetCount += set ? changed : -changed;
        cell = value;
        i += 8;
    }
    while (i < end)
        SetBit(i++, set);
}

void CBitArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(1) << m_nSize;
        if (m_nSize)
            ar.Write(m_pData, (m_nSize + 7) / 8);
        ar << DWORD(m_nSetCount);
        return;
    }
    BYTE version = 0;
    DWORD size = 0, setCount = 0;
    ar >> version;
    if (version != 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar >> size;
    const DWORD bytes = DWORD((ULONGLONG(size) + 7) / 8);
    // Bits that the file cannot hold are damage, not a size to allocate.
    CFile* file = ar.GetFile();
    if (file && bytes > file->GetLength())
        AfxThrowArchiveException(CArchiveException::genericException);
    SetSize(0);
    SetSize(size);
    if (bytes && ar.Read(m_pData, bytes) != bytes)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar >> setCount;
    m_nSetCount = LONG(setCount);
}

CMapEx::CMapEx(const CMapEx& other) : CMapStringToString(10)
{
    *this = other;
}

CMapEx& CMapEx::operator=(const CMapEx& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    CString key, value;
    for (POSITION pos = other.GetStartPosition(); pos;) {
        other.GetNextAssoc(pos, key, value);
        SetAt(key, value);
    }
    return *this;
}

void CMapEx::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD_PTR(GetCount()));
        CString key, value;
        for (POSITION pos = GetStartPosition(); pos;) {
            GetNextAssoc(pos, key, value);
            ar << key << value;
        }
        return;
    }
    // Merges into what the map holds; a key stored twice keeps its last value.
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        CString key, value;
        ar >> key >> value;
        SetAt(key, value);
    }
}
