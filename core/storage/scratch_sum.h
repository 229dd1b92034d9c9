// The check of bytes this process writes to its own scratch file and reads back later (the
// packed records of a cluster let go of while a large import runs, the notes of their
// links): a quick 32-bit sum that finds a copy come back other than it went out. It is no
// stored form: nothing saved holds one, and it may change from one version to the next.
// The archive's 16-bit checksums (core/storage/archive_checksum.h) stay the check of what
// the database file holds.
//
// Bytes may be added in parts of any lengths: the sum depends only on the bytes, in order.
#pragma once

#include <cstddef>
#include <cstdint>

class CScratchSum {
public:
    void Add(const void* bytes, std::size_t count);
    std::uint32_t Value() const;

private:
    void AddBlock(const unsigned char* block);
    static constexpr std::size_t kBlock = 32;
    std::uint64_t m_lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                                0x082EFA98EC4E6C89ull};
    unsigned char m_pending[kBlock] = {};
    std::size_t m_nPending = 0;
    std::uint64_t m_nTotal = 0;
};

// The sum of one run of bytes.
std::uint32_t ScratchSumOf(const void* bytes, std::size_t count);
