// A register saved into bytes in memory through its own saved form, and opened again
// from them: what the register benchmarks time against, or prepare with.
#pragma once

#include "core/storage/archive_checksum.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/registers/record_register.h"

#include <vector>

namespace benchsupport {

inline std::vector<BYTE> SaveRegisterBytes(CRecordRegister& reg)
{
    CMemFile file(1 << 20);
    {
        CArchive ar(&file, CArchive::store);
        ArchiveChecksum checksum(ar);
        reg.Serialize(ar, FALSE, 0, 0);
        ar.Flush();
        checksum.Detach();
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

inline void LoadRegisterBytes(CRecordRegister& reg, const std::vector<BYTE>& bytes)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()), 0);
    CArchive ar(&file, CArchive::load);
    ArchiveChecksum checksum(ar);
    reg.Serialize(ar, FALSE, 0, 0);
}

} // namespace benchsupport
