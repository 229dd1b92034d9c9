// Saving into and loading from bytes in memory through an archive that carries the
// running checksum, as the database file's archive does.
#pragma once

#include "core/storage/archive_checksum.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"

#include <functional>
#include <vector>

inline std::vector<BYTE> SaveToBytes(const std::function<void(CArchive&)>& save)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ArchiveChecksum checksum(ar);
        save(ar);
        // Flush sends the buffered bytes out while the checksum is still attached; the checksum is
        // then detached before the archive closes.
        ar.Flush();
        checksum.Detach();
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    // An empty vector may have a null data pointer, so nothing is read into it.
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

inline void LoadFromBytes(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& load)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // Declared after the archive, so it is destroyed first, also when load throws. Such an
    // exception reaches the caller, which the tests rely on.
    ArchiveChecksum checksum(ar);
    load(ar);
}

// Overwrites two existing bytes, low byte first: 0x1234 becomes 0x34, 0x12. The vector is not
// grown.
inline void PutWordLe(std::vector<BYTE>& bytes, std::size_t at, WORD value)
{
    bytes[at] = BYTE(value);
    bytes[at + 1] = BYTE(value >> 8);
}

inline void PutDwordLe(std::vector<BYTE>& bytes, std::size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = BYTE(value >> (8 * i));
}
