// The serialisable bit array and the text-to-text maps with their saved form.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/object.h"
#include "platform/base/types.h"

class CBitArray : public CObject {
    DECLARE_SERIAL(CBitArray)
public:
    CBitArray() = default;
    CBitArray(const CBitArray&) = delete;
    CBitArray& operator=(const CBitArray&) = delete;
    ~CBitArray() override;

    void SetSize(DWORD n);
    void SetBit(DWORD bit, BOOL set);
    void AppendBit(BOOL set);
    void SetRange(DWORD first, DWORD count, BOOL set);
    DWORD CountSetBits() const;
    BOOL GetBit(DWORD i) const { return (m_pData[i / 8] >> (i % 8)) & 1; }
    void Serialize(CArchive& ar) override;

    BYTE* m_pData = nullptr;
    DWORD m_nSize = 0;
    LONG m_nSetCount = 0;
};

// Maps from text to text, keys compared exactly; saved as the count and the key/value pairs.
class CMapEx : public CMapStringToString {
public:
    explicit CMapEx(int blockSize = 10) : CMapStringToString(blockSize) {}
    CMapEx(const CMapEx& other);
    CMapEx& operator=(const CMapEx& other);
    void Serialize(CArchive& ar) override;
};

class CNamedStringMap : public CMapEx {
public:
    explicit CNamedStringMap(int blockSize = 10) : CMapEx(blockSize) {}
    using CMapEx::operator=;
};
