#include "store/indexes/index_key_strings.h"

#include "core/files/text_files.h"
#include "platform/base/exceptions.h"
#include "platform/files/file.h"
#include "store/indexes/index_definition.h"
#include "store/records/record_bitset.h"
#include "store/records/record_number_array.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

using Entry = CKeyStringSorter::Entry;

// Writes a key part through put (one byte at a time); see the header for the form.
template <typename Put> void EncodePart(BYTE rank, const CIndexKeyImage* image, bool ascending, Put&& put)
{
    put(rank);
    if (rank != 0 || !image)
        return;
    const BYTE flip = ascending ? 0 : 0xFF;
    for (const char c : image->bytes) {
        const BYTE b = BYTE(c);
        if (b) {
            put(BYTE(b ^ flip));
        } else {
            put(flip);
            put(BYTE(0xFF ^ flip));
        }
    }
    put(flip);
    put(flip);
    const LONGLONG x = image->number;
    // The number's significant bytes: of x itself when 0 or more, else of its complement.
    const unsigned long long magnitude = x >= 0 ? (unsigned long long)x : ~(unsigned long long)x;
    int count = 0;
    while (count < 8 && (magnitude >> (8 * count)) != 0)
        ++count;
    put(BYTE((x >= 0 ? 0x80 + count : 0x7F - count) ^ flip));
    for (int i = count - 1; i >= 0; --i)
        put(BYTE(BYTE((unsigned long long)x >> (8 * i)) ^ flip));
}

// The eight bytes of the key from depth on, big-endian, zero past its end.
unsigned long long LeadAt(const BYTE* key, DWORD length, std::size_t depth)
{
    if (depth + 8 <= length) {
        unsigned long long v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | key[depth + std::size_t(i)];
        return v;
    }
    unsigned long long v = 0;
    for (std::size_t i = 0; i < 8; ++i)
        v = (v << 8) | (depth + i < length ? key[depth + i] : 0);
    return v;
}

// Whether key a orders before key b, both with their leads from depth loaded: the leads,
// then the bytes after them, a key that ends first before a longer one.
bool Before(const BYTE* keys, const Entry& a, const Entry& b, std::size_t depth)
{
    if (a.lead != b.lead)
        return a.lead < b.lead;
    const std::size_t from = depth + 8;
    const std::size_t restA = a.length > from ? a.length - from : 0;
    const std::size_t restB = b.length > from ? b.length - from : 0;
    const std::size_t common = std::min(restA, restB);
    const int c = common ? std::memcmp(keys + a.at + from, keys + b.at + from, common) : 0;
    return c ? c < 0 : restA < restB;
}

// Orders two whole keys as plain bytes; -1, 0 or 1.
int CompareKeys(const BYTE* a, DWORD la, const BYTE* b, DWORD lb)
{
    const int c = std::memcmp(a, b, std::min(la, lb));
    if (c)
        return c < 0 ? -1 : 1;
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

// Below this many keys a range is sorted by comparing them.
constexpr std::size_t kRadixLeast = 256;

} // namespace

// A sorted run: in a temporary file, or in memory when no file could be had.
struct CKeyStringSorter::Run {
    std::unique_ptr<CTempFile> name;
    ULONGLONG size = 0;
    std::vector<BYTE> bytes;
    DWORD keys = 0;
};

// Reads a run's keys in order: each a 32-bit length (least significant byte first) and the
// key's bytes.
class CKeyStringSorter::RunReader {
public:
    RunReader(const Run& run, const RunFiles& files) : m_run(run)
    {
        if (run.name) {
            m_file = files.open ? files.open(run.name->GetName(), FALSE) : nullptr;
            m_buffer.resize(kBufferBytes);
        }
    }
    bool IsOpen() const { return !m_run.name || m_file; }
    // The next key; false at the end of the run or when it is damaged (Damaged() tells).
    bool Next()
    {
        if (m_read == m_run.keys)
            return false;
        BYTE lengthBytes[4];
        if (!Take(lengthBytes, 4)) {
            m_damaged = true;
            return false;
        }
        const DWORD length = DWORD(lengthBytes[0]) | DWORD(lengthBytes[1]) << 8 | DWORD(lengthBytes[2]) << 16 |
            DWORD(lengthBytes[3]) << 24;
        if (length < 5 || length > m_run.size - m_used) {
            m_damaged = true;
            return false;
        }
        const BYTE* key = Peek(length);
        if (!key) {
            m_damaged = true;
            return false;
        }
        m_key = key;
        m_length = length;
        Skip(length);
        ++m_read;
        return true;
    }
    bool Damaged() const { return m_damaged; }
    const BYTE* Key() const { return m_key; }
    DWORD Length() const { return m_length; }

private:
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    // The next count bytes in place, read from the file as needed; null when the run
    // ends first.
    const BYTE* Peek(DWORD count)
    {
        if (ULONGLONG(count) > m_run.size - m_used)
            return nullptr;
        if (!m_run.name)
            return m_run.bytes.data() + m_used;
        if (m_limit - m_at < count) {
            // The bytes not yet used go to the front, and the buffer is filled behind them.
            std::memmove(m_buffer.data(), m_buffer.data() + m_at, m_limit - m_at);
            m_limit -= m_at;
            m_at = 0;
            if (m_buffer.size() < count)
                m_buffer.resize(count);
            const ULONGLONG inFile = m_run.size - (m_used + m_limit);
            const std::size_t room = m_buffer.size() - m_limit;
            const UINT want = UINT(std::min<ULONGLONG>(room, inFile));
            try {
                if (want && m_file->Read(m_buffer.data() + m_limit, want) != want)
                    return nullptr;
            } catch (CException&) {
                return nullptr;
            }
            m_limit += want;
            if (m_limit < count)
                return nullptr;
        }
        return m_buffer.data() + m_at;
    }
    bool Take(BYTE* out, DWORD count)
    {
        const BYTE* at = Peek(count);
        if (!at)
            return false;
        std::memcpy(out, at, count);
        Skip(count);
        return true;
    }
    void Skip(DWORD count)
    {
        m_used += count;
        if (m_run.name)
            m_at += count;
    }

    const Run& m_run;
    std::unique_ptr<CFile> m_file;
    std::vector<BYTE> m_buffer;
    std::size_t m_at = 0, m_limit = 0;
    ULONGLONG m_used = 0;
    DWORD m_read = 0;
    const BYTE* m_key = nullptr;
    DWORD m_length = 0;
    bool m_damaged = false;
};

CKeyStringSorter::CKeyStringSorter(std::size_t chunkBytes, RunFiles files)
    : m_chunkBytes(std::max<std::size_t>(chunkBytes, 4096)), m_files(std::move(files))
{
}

CKeyStringSorter::~CKeyStringSorter() = default;

void CKeyStringSorter::AppendPart(std::vector<BYTE>& bytes, BYTE rank, const CIndexKeyImage* image, bool ascending)
{
    EncodePart(rank, image, ascending, [&](BYTE b) { bytes.push_back(b); });
}

BYTE* CKeyStringSorter::KeyRoom(std::size_t most)
{
    if (m_used + most > m_keys.size()) {
        // A chunk's keys, and a little more for the key that fills it.
        CWorkArray<BYTE> grown;
        grown.AssignZeroed(std::max(m_keys.size() * 2, std::max(m_used + most, m_chunkBytes + 256)));
        if (m_used)
            std::memcpy(grown.data(), m_keys.data(), m_used);
        m_keys = std::move(grown);
    }
    return m_keys.data() + m_used;
}

void CKeyStringSorter::AddPart(BYTE rank, const CIndexKeyImage* image, bool ascending)
{
    // Room for the longest form of the part at once, so that its bytes go in unchecked.
    BYTE* const out = KeyRoom(1 + (image ? 2 * image->bytes.size() + 2 + 9 : 0));
    BYTE* at = out;
    EncodePart(rank, image, ascending, [&](BYTE b) { *at++ = b; });
    m_used += std::size_t(at - out);
}

void CKeyStringSorter::EndKey(DWORD n)
{
    BYTE* at = KeyRoom(4);
    for (int i = 3; i >= 0; --i)
        *at++ = BYTE(n >> (8 * i));
    m_used += 4;
    const std::size_t length = m_used - m_keyStart;
    if (m_keyStart > 0xFFFFFFFFu || length > 0xFFFFFFFFu)
        AfxThrowMemoryException();
    m_entries.PushBack(Entry{0, DWORD(m_keyStart), DWORD(length)});
    m_keyStart = m_used;
    ++m_count;
    if (m_used >= m_chunkBytes)
        SpillChunk();
}

DWORD CKeyStringSorter::NumberOf(const BYTE* key, DWORD length)
{
    const BYTE* end = key + length;
    return DWORD(end[-4]) << 24 | DWORD(end[-3]) << 16 | DWORD(end[-2]) << 8 | DWORD(end[-1]);
}

void CKeyStringSorter::SortChunk()
{
    const std::size_t count = m_entries.size();
    if (count < 2)
        return;
    if (m_scratch.size() < count)
        m_scratch.AssignZeroed(count);
    const BYTE* keys = m_keys.data();
    // The ranges still to sort and the depth their keys agree to; a stack rather than
    // recursion, since keys that agree over long texts go deep.
    struct Range {
        std::size_t from, to, depth;
    };
    std::vector<Range> todo{{0, count, 0}};
    std::vector<DWORD> counts(8 * 256);
    while (!todo.empty()) {
        const Range r = todo.back();
        todo.pop_back();
        Entry* first = m_entries.data() + r.from;
        const std::size_t n = r.to - r.from;
        for (std::size_t i = 0; i < n; ++i)
            first[i].lead = LeadAt(keys + first[i].at, first[i].length, r.depth);
        if (n < kRadixLeast) {
            std::sort(first, first + n, [&](const Entry& a, const Entry& b) { return Before(keys, a, b, r.depth); });
            continue;
        }
        // The eight bytes of the leads dealt out from the last, a byte that every key of the
        // range shares costing no pass.
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t i = 0; i < n; ++i)
            for (int d = 0; d < 8; ++d)
                ++counts[std::size_t(d) * 256 + ((first[i].lead >> (8 * d)) & 0xFF)];
        Entry* source = first;
        Entry* target = m_scratch.data();
        for (int d = 0; d < 8; ++d) {
            DWORD* place = &counts[std::size_t(d) * 256];
            if (place[(first[0].lead >> (8 * d)) & 0xFF] == n)
                continue;
            DWORD start = 0;
            for (int b = 0; b < 256; ++b)
                start += std::exchange(place[b], start);
            for (std::size_t i = 0; i < n; ++i)
                target[place[(source[i].lead >> (8 * d)) & 0xFF]++] = source[i];
            std::swap(source, target);
        }
        if (source != first)
            std::memcpy(static_cast<void*>(first), source, n * sizeof(Entry));
        // Keys with the same eight bytes are told apart by the eight after them.
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i + 1;
            while (j < n && first[j].lead == first[i].lead)
                ++j;
            if (j - i > 1)
                todo.push_back({r.from + i, r.from + j, r.depth + 8});
            i = j;
        }
    }
}

void CKeyStringSorter::SpillChunk()
{
    SortChunk();
    auto run = std::make_unique<Run>();
    run->keys = DWORD(m_entries.size());
    for (const Entry& e : m_entries)
        run->size += 4 + ULONGLONG(e.length);
    const BYTE* keys = m_keys.data();
    // Each key's length and bytes, in order, through a block of moderate size.
    auto serialize = [&](auto&& write) {
        std::vector<BYTE> block;
        block.reserve(256 * 1024);
        for (const Entry& e : m_entries) {
            const BYTE length[4] = {BYTE(e.length), BYTE(e.length >> 8), BYTE(e.length >> 16), BYTE(e.length >> 24)};
            block.insert(block.end(), length, length + 4);
            block.insert(block.end(), keys + e.at, keys + e.at + e.length);
            if (block.size() >= 256 * 1024) {
                write(block);
                block.clear();
            }
        }
        if (!block.empty())
            write(block);
    };
    std::unique_ptr<CTempFile> name = m_files.newName ? m_files.newName() : nullptr;
    bool written = false;
    if (name) {
        try {
            std::unique_ptr<CFile> file = m_files.open ? m_files.open(name->GetName(), TRUE) : nullptr;
            if (file) {
                serialize([&](const std::vector<BYTE>& block) { file->Write(block.data(), UINT(block.size())); });
                file->Close();
                written = true;
            } else {
                // Never made by us: the name must not remove what someone else has there.
                name->m_strName.Empty();
            }
        } catch (CException&) {
            written = false; // the name's destructor removes the partial file
        }
    }
    if (written) {
        run->name = std::move(name);
    } else {
        run->bytes.reserve(std::size_t(run->size));
        serialize(
            [&](const std::vector<BYTE>& block) { run->bytes.insert(run->bytes.end(), block.begin(), block.end()); });
    }
    m_runs.push_back(std::move(run));
    m_entries.Clear();
    m_used = m_keyStart = 0;
}

BOOL CKeyStringSorter::Finish(CRecordNumberArray& numbers, const CRecordBitset& members)
{
    numbers.SetCountToFill(m_count);
    DWORD block = 0, inBlock = 0, filled = 0;
    // Only members are put, none above the highest: a list of a few records marks a few
    // bits, not a bit for every record number there can be.
    std::vector<bool> seen(std::size_t(std::clamp<LONG>(members.m_nHighestNumber, -1, LONG(kMaxRecordNumber)) + 1));
    bool ok = true;
    // Each number in turn into the array's blocks, checked to be a member met once.
    auto put = [&](DWORD n) {
        if (filled == m_count || n > kMaxRecordNumber || !members.IsSet(LONG(n))) {
            ok = false;
            return;
        }
        if (seen[n]) {
            ok = false;
            return;
        }
        seen[n] = true;
        while (inBlock == numbers.ItemsInBlock(block)) {
            ++block;
            inBlock = 0;
        }
        std::memcpy(numbers.GetBlock(block) + 4 * inBlock, &n, 4);
        ++inBlock;
        ++filled;
    };
    if (m_runs.empty()) {
        SortChunk();
        const BYTE* keys = m_keys.data();
        for (const Entry& e : m_entries) {
            put(NumberOf(keys + e.at, e.length));
            if (!ok)
                break;
        }
    } else {
        if (!m_entries.empty())
            SpillChunk();
        // The runs merged: the reader whose key comes first is at the front of a heap.
        std::vector<std::unique_ptr<RunReader>> readers;
        for (const auto& run : m_runs) {
            readers.push_back(std::make_unique<RunReader>(*run, m_files));
            ok = ok && readers.back()->IsOpen();
        }
        std::vector<std::size_t> heap;
        auto later = [&](std::size_t a, std::size_t b) {
            return CompareKeys(readers[a]->Key(), readers[a]->Length(), readers[b]->Key(), readers[b]->Length()) > 0;
        };
        for (std::size_t r = 0; ok && r < readers.size(); ++r) {
            if (readers[r]->Next())
                heap.push_back(r);
            ok = !readers[r]->Damaged();
        }
        std::make_heap(heap.begin(), heap.end(), later);
        while (ok && !heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const std::size_t r = heap.back();
            put(NumberOf(readers[r]->Key(), readers[r]->Length()));
            if (readers[r]->Next())
                std::push_heap(heap.begin(), heap.end(), later);
            else
                heap.pop_back();
            ok = ok && !readers[r]->Damaged();
        }
    }
    m_runs.clear();
    m_entries.Clear();
    m_scratch.Clear();
    m_keys.Clear();
    m_used = m_keyStart = 0;
    if (!ok || filled != m_count) {
        numbers.RemoveAll();
        return FALSE;
    }
    return TRUE;
}
