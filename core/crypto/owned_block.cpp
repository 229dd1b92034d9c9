#include "core/crypto/owned_block.h"

#include "core/crypto/checksums.h"
#include "core/text/memory.h"
#include "platform/files/archive.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"
#include "platform/files/registry.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The settings key and value that hold the container key words, and the words the
// program has always used when the setting is absent.
constexpr const char* kContainerKeyPath = "Software\\Quenmar\\Vellory\\Config";
constexpr const char* kContainerKeyValue = "ContainerKeyWords";
constexpr DWORD kDefaultContainerKeyWords[3] = {0x5A17C3E9u, 0x0D4B8F26u, 0xB3E1675Cu};

constexpr DWORD kContainerHeaderBytes = 12;

DWORD ReadLe32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// The first room given to the inflated bytes; it doubles as they arrive.
constexpr DWORD kFirstInflateRoom = 64 * 1024;

// Inflates a whole zlib stream into `out`, which must come to exactly `expected` bytes.
// The declared size is the file's word, up to a thousand times what the stream holds, so
// the room grows as bytes arrive rather than being taken at once.
bool InflateExactly(const BYTE* in, DWORD inSize, DWORD expected, COwnedBlock& out)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = inSize;
    DWORD produced = 0;
    int rc = Z_OK;
    try {
        while (rc == Z_OK) {
            if (produced == out.m_nSize && produced < expected)
                out.SetSize(DWORD(std::min<ULONGLONG>(expected, std::max<ULONGLONG>(kFirstInflateRoom,
                                                                                  2 * ULONGLONG(produced)))));
            // At the declared size a spare byte still lets the stream end, and shows one that
            // would give more.
            BYTE spare = 0;
            const bool full = produced == out.m_nSize;
            stream.next_out = full ? &spare : out.m_pData + produced;
            stream.avail_out = full ? 1 : out.m_nSize - produced;
            const uInt room = stream.avail_out;
            rc = inflate(&stream, Z_NO_FLUSH);
            const DWORD written = room - stream.avail_out;
            if (full && written) {
                rc = Z_DATA_ERROR; // more than declared
                break;
            }
            produced += written;
            // Z_BUF_ERROR with room left ends the loop: the input ran out before the stream
            // ended.
        }
    } catch (...) {
        inflateEnd(&stream);
        throw;
    }
    inflateEnd(&stream);
    if (rc != Z_STREAM_END || produced != expected)
        return false;
    out.SetSize(produced);
    return true;
}

} // namespace

void GetContainerKeyWords(DWORD words[3])
{
    for (int i = 0; i < 3; ++i)
        words[i] = kDefaultContainerKeyWords[i];
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kContainerKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    BYTE data[12];
    DWORD type = 0, size = sizeof data;
    // A setting of another type or size is ignored: the default stays.
    if (RegQueryValueEx(key, kContainerKeyValue, nullptr, &type, data, &size) == ERROR_SUCCESS
        && type == REG_BINARY && size == sizeof data) {
        for (int i = 0; i < 3; ++i)
            words[i] = ReadLe32(data + 4 * i);
    }
    RegCloseKey(key);
}

COwnedBlock::COwnedBlock(const COwnedBlock& other)
{
    if (!other.m_pData || other.m_nSize == 0)
        return;
    m_pData = static_cast<BYTE*>(AllocCopyOrThrow(other.m_pData, other.m_nSize, -1));
    m_nSize = m_nCapacity = other.m_nSize;
}

COwnedBlock::~COwnedBlock()
{
    std::free(m_pData);
}

void COwnedBlock::Free()
{
    std::free(m_pData);
    m_pData = nullptr;
    m_nSize = m_nCapacity = 0;
}

void COwnedBlock::Swap(COwnedBlock& other)
{
    std::swap(m_pData, other.m_pData);
    std::swap(m_nSize, other.m_nSize);
    std::swap(m_nCapacity, other.m_nCapacity);
}

int COwnedBlock::SetSize(DWORD n)
{
    if (n <= m_nCapacity) {
        m_nSize = n;
        return 1;
    }
    // The old block, and with it the content, stays when memory runs out.
    m_pData = static_cast<BYTE*>(ReallocOrThrow(m_pData, n));
    m_nSize = m_nCapacity = n;
    return 1;
}

bool COwnedBlock::LoadFile(const char* path, ULONGLONG maxBytes)
{
    bool ok = false;
    CFile file;
    if (file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        try {
            const ULONGLONG length = file.GetLength();
            if (length <= kMaxBlockBytes && length <= maxBytes) {
                SetSize(DWORD(length));
                ok = length == 0 || file.Read(m_pData, UINT(length)) == UINT(length);
            }
            file.Close();
        } catch (CException&) {
            file.Abort();
            ok = false;
        }
    }
    if (!ok)
        Free();
    return ok;
}

bool COwnedBlock::ReadEncipheredContainer(const char* path, DWORD keyWord, ULONGLONG maxBytes)
{
    try {
        COwnedBlock file;
        if (!file.LoadFile(path, maxBytes) || file.m_nSize < kContainerHeaderBytes)
            return false;
        const DWORD payloadBytes = file.m_nSize - kContainerHeaderBytes;
        if (payloadBytes % 8 != 0)
            return false;
        const DWORD enciphered = ReadLe32(file.m_pData);
        const DWORD expanded = ReadLe32(file.m_pData + 4);
        const DWORD storedCrc = ReadLe32(file.m_pData + 8);
        std::memset(file.m_pData + 8, 0, 4);
        if (Crc32Update(file.m_pData, file.m_nSize) != storedCrc)
            return false;
        if (enciphered > payloadBytes)
            return false;
        // The expanded size is the file's word: refuse what no deflate stream of this
        // length can give before allocating room for it.
        if (ULONGLONG(expanded) > ULONGLONG(enciphered) * kMaxInflateRatio || expanded > maxBytes)
            return false;

        std::vector<BYTE> work(enciphered);
        DWORD key[4];
        GetContainerKeyWords(key);
        key[3] = keyWord;
        DWORD pos = 0, remaining = enciphered;
        while (remaining > 0) {
            const BYTE* in = file.m_pData + kContainerHeaderBytes + pos;
            const DWORD block[2] = {ReadLe32(in), ReadLe32(in + 4)};
            DWORD plain[2];
            TeaDecrypt(block, plain, key);
            key[0] ^= plain[0];
            BYTE bytes[8];
            for (int i = 0; i < 4; ++i) {
                bytes[i] = BYTE(plain[0] >> (8 * i));
                bytes[4 + i] = BYTE(plain[1] >> (8 * i));
            }
            const DWORD take = remaining < 8 ? remaining : 8;
            std::memcpy(work.data() + pos, bytes, take);
            pos += take;
            remaining -= take;
        }

        COwnedBlock result;
        if (!InflateExactly(work.data(), enciphered, expanded, result))
            return false;
        Swap(result);
        return true;
    } catch (CException&) {
        return false;
    } catch (std::bad_alloc&) {
        return false;
    }
}

bool COwnedBlock::ConvertCrLfToLf()
{
    if (!m_pData || m_nSize == 0)
        return false;
    DWORD out = 0, removed = 0;
    for (DWORD i = 0; i < m_nSize; ++i) {
        if (m_pData[i] == '\r' && i + 1 < m_nSize && m_pData[i + 1] == '\n') {
            ++removed;
            continue;
        }
        m_pData[out++] = m_pData[i];
    }
    SetSize(m_nSize - removed);
    return removed > 0;
}

void COwnedBlock::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(1) << m_nSize;
        if (m_nSize)
            ar.Write(m_pData, m_nSize);
        return;
    }
    BYTE version = 0;
    DWORD length = 0;
    ar >> version;
    if (version != 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar >> length;
    // A length beyond what the file holds is a short file, found before allocating.
    CFile* file = ar.GetFile();
    if (file && length > file->GetLength())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    SetSize(length);
    if (length && ar.Read(m_pData, length) != length)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}
