#include "core/files/resource_stream.h"

#include "core/desktop/printer_helpers.h"
#include "platform/base/global_memory.h"
#include "platform/resources/resources.h"

#include <cstring>

namespace {

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

const char* ResourceName(UINT id) { return MAKEINTRESOURCE(id); }

} // namespace

CResourceStreamFile::~CResourceStreamFile() { Reset(); }

void CResourceStreamFile::Reset()
{
    FreePart();
    m_nTotalLength = 0;
    m_nPosition = 0;
    m_partIds.RemoveAll();
    m_partLengths.RemoveAll();
}

void CResourceStreamFile::FreePart()
{
    FreeGlobalHandle(&m_hPartBlock);
    m_pPartData = nullptr;
    m_nPartLength = 0;
    m_nPartId = 0;
}

BOOL CResourceStreamFile::LoadPart(UINT id)
{
    FreePart();
    if (id == 0)
        return FALSE;
    HRSRC found = FindResource(m_hModule, ResourceName(id), RT_RCDATA);
    if (!found)
        return FALSE;
    HGLOBAL loaded = LoadResource(m_hModule, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(m_hModule, found);
    if (!bytes)
        return FALSE;
    HGLOBAL copy = GlobalAllocCopy(bytes, size);
    if (!copy)
        return FALSE;
    const BYTE* data = static_cast<const BYTE*>(GlobalLock(copy));
    if (!data && size > 0) {
        GlobalFree(copy);
        return FALSE;
    }
    m_hPartBlock = copy;
    m_pPartData = data;
    m_nPartLength = size;
    m_nPartId = id;
    return TRUE;
}

BOOL CResourceStreamFile::OpenResources(HINSTANCE module, UINT indexId)
{
    Reset();
    m_hModule = module;
    if (!LoadPart(indexId))
        return FALSE;
    const DWORD size = m_nPartLength;
    if (size % 2 != 0 || size < 6) {
        FreePart();
        return FALSE;
    }
    const UINT count = Word(m_pPartData);
    if (size < 2 + 4 * static_cast<DWORD>(count)) {
        FreePart();
        return FALSE;
    }
    for (UINT i = 0; i < count; ++i) {
        m_partLengths.Add(Word(m_pPartData + 2 + 4 * i));
        m_partIds.Add(Word(m_pPartData + 4 + 4 * i));
    }
    FreePart();
    if (count == 0)
        return FALSE;
    for (UINT i = 0; i < count; ++i) {
        HRSRC found = FindResource(m_hModule, ResourceName(m_partIds[i]), RT_RCDATA);
        const DWORD partSize = found ? SizeofResource(m_hModule, found) : 0;
        if (partSize == 0 || partSize < m_partLengths[i])
            return FALSE;
        m_nTotalLength += m_partLengths[i];
    }
    m_nPosition = 0;
    return TRUE;
}

UINT CResourceStreamFile::Read(void* buffer, UINT count)
{
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        DWORD start = 0;
        int part = -1;
        for (int i = 0; i < m_partLengths.GetSize(); ++i) {
            const DWORD length = m_partLengths[i];
            if (static_cast<DWORD>(m_nPosition) >= start && static_cast<DWORD>(m_nPosition) < start + length) {
                part = i;
                break;
            }
            start += length;
        }
        if (part < 0)
            return done;
        if (m_partIds[part] != m_nPartId) {
            if (!LoadPart(m_partIds[part]))
                return done;
            m_nPartLength = m_partLengths[part];
        }
        const DWORD offset = static_cast<DWORD>(m_nPosition) - start;
        const DWORD available = m_partLengths[part] - offset;
        const DWORD n = count - done < available ? count - done : available;
        std::memcpy(out + done, m_pPartData + offset, n);
        done += n;
        m_nPosition += static_cast<LONG>(n);
    }
    return count;
}

ULONGLONG CResourceStreamFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG target;
    switch (from) {
    case begin: target = offset; break;
    case current: target = m_nPosition + offset; break;
    case end: target = static_cast<LONGLONG>(m_nTotalLength) - offset; break;
    default: return 0;
    }
    if (target < 0 || target >= static_cast<LONGLONG>(m_nTotalLength))
        return static_cast<ULONGLONG>(-1);
    m_nPosition = static_cast<LONG>(target);
    return static_cast<ULONGLONG>(target);
}

BOOL LoadToolbarItemIds(CPtrArray& ids, const char* name, BOOL skipSeparators)
{
    ids.RemoveAll();
    HRSRC found = FindResource(nullptr, name, MAKEINTRESOURCE(241));
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const BYTE* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    const DWORD size = found ? SizeofResource(nullptr, found) : 0;
    if (!data || size < 8 || Word(data) != 1)
        return FALSE;
    const UINT count = Word(data + 6);
    if (size < 8 + 2 * static_cast<DWORD>(count))
        return FALSE;
    for (UINT i = 0; i < count; ++i) {
        const WORD id = Word(data + 8 + 2 * i);
        if (id != 0 || !skipSeparators)
            ids.Add(reinterpret_cast<void*>(static_cast<UINT_PTR>(id)));
    }
    return TRUE;
}
