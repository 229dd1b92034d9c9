// Data kept in the program's resources: a set of raw data resources read as one file, and
// the command ids of a toolbar resource.
#pragma once

#include "platform/collections/containers.h"
#include "platform/files/file.h"
#include "platform/base/types.h"

// The index resource lists the parts (count, then length and id of each, 16 bits each,
// little-endian); the stream is the parts' listed bytes in order. Only the part under the
// position is held in memory.
class CResourceStreamFile : public CFile {
public:
    CResourceStreamFile() = default;
    ~CResourceStreamFile() override;

    BOOL OpenResources(HINSTANCE module, UINT indexId);
    void Reset();
    BOOL LoadPart(UINT id);
    void FreePart();

    BOOL Open(const char*, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* buffer, UINT count) override;
    void Write(const void*, UINT) override {}
    // Origins begin, current and end (a positive offset counts back from the end);
    // (ULONGLONG)-1 for a target outside 0 to length - 1, the position unchanged.
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_nTotalLength; }
    void SetLength(ULONGLONG) override {}
    ULONGLONG GetPosition() const override { return static_cast<ULONGLONG>(m_nPosition); }
    void Close() override { Reset(); }
    void Abort() override { Reset(); }

    DWORD m_nTotalLength = 0;
    LONG m_nPosition = 0;
    UINT m_nPartId = 0;
    DWORD m_nPartLength = 0;
    const BYTE* m_pPartData = nullptr;
    HGLOBAL m_hPartBlock = nullptr;
    CUIntArray m_partIds;
    HINSTANCE m_hModule = nullptr;
    CUIntArray m_partLengths;
};

// The ids of the toolbar resource's items in order (0 for separators unless skipped).
BOOL LoadToolbarItemIds(CPtrArray& ids, const char* name, BOOL skipSeparators);
inline BOOL LoadCustomResource(CPtrArray& ids, const char* name, BOOL skipSeparators)
{
    return LoadToolbarItemIds(ids, name, skipSeparators);
}
