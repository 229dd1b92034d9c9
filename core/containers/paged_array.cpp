#include "core/containers/paged_array.h"

#include "core/crypto/checksums.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "core/storage/deferred_bytes.h"
#include "core/text/memory.h"
#include "platform/files/archive.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr WORD kItemVectorMarker = 0xFD01;
constexpr WORD kItemVectorVersion = 0;
constexpr int kItemVectorExpected = 8051;
constexpr int kItemVectorUnsupported = 8094;
constexpr int kItemVectorInvalid = 8014;
constexpr int kSignedWordVectorInvalid = 8023;
constexpr int kSignedDwordVectorInvalid = 8021;

// Arrays that empty and fill again, a register's lists of new and changed records for
// every record written, would give back their one block and zero-allocate a new one each
// time: the last few blocks of the usual size given back by an emptied array wait here for
// the next array that grows.
constexpr DWORD kSpareBlockBytes = 4096;
constexpr int kMostSpareBlocks = 8;

struct SpareBlocks {
    BYTE* blocks[kMostSpareBlocks] = {};
    int count = 0;
    ~SpareBlocks()
    {
        for (int i = 0; i < count; ++i)
            std::free(blocks[i]);
    }
};

thread_local SpareBlocks t_spareBlocks;

void GiveBackBlock(BYTE* block, DWORD bytes)
{
    if (bytes == kSpareBlockBytes && t_spareBlocks.count < kMostSpareBlocks)
        t_spareBlocks.blocks[t_spareBlocks.count++] = block;
    else
        std::free(block);
}

BYTE* TakeBlock(DWORD bytes, BOOL zero)
{
    if (bytes == kSpareBlockBytes && t_spareBlocks.count > 0) {
        BYTE* block = t_spareBlocks.blocks[--t_spareBlocks.count];
        if (zero)
            std::memset(block, 0, bytes);
        return block;
    }
    return static_cast<BYTE*>(zero ? AllocZeroedOrThrow(bytes) : AllocOrThrow(bytes));
}

} // namespace

CPagedArray::~CPagedArray()
{
    FreeBlocks();
}

void CPagedArray::Unrotate(DWORD b) const
{
    if (m_starts.empty() || b >= m_starts.size() || m_starts[b] == 0)
        return;
    // Items from slot s to the end come first, then slots 0 to s - 1: the first part is
    // set aside, the rest moves down, and the part set aside follows it.
    const std::size_t a = m_nItemSize, d = m_nItemsPerBlock, s = m_starts[b];
    BYTE* block = m_ppBlocks[b];
    thread_local std::vector<BYTE> aside;
    if (s <= d - s) {
        aside.assign(block, block + s * a);
        std::memmove(block, block + s * a, (d - s) * a);
        std::memcpy(block + (d - s) * a, aside.data(), s * a);
    } else {
        aside.assign(block + s * a, block + d * a);
        std::memmove(block + (d - s) * a, block, s * a);
        std::memcpy(block, aside.data(), (d - s) * a);
    }
    m_starts[b] = 0;
}

void CPagedArray::UnrotateAll() const
{
    if (m_starts.empty())
        return;
    for (DWORD b = 0; b < m_nBlockCount && b < m_starts.size(); ++b)
        Unrotate(b);
    m_starts.clear();
}

CPagedArray& CPagedArray::operator=(const CPagedArray& other)
{
    if (this != &other) {
        FreeBlocks();
        Init();
        CopyFrom(other);
    }
    return *this;
}

void CPagedArray::Init()
{
    m_nItemsPerBlock = 0;
    m_nItemSize = 0;
    m_nCount = 0;
    m_nBlockSize = 4096;
    m_nFullBlocks = 0;
    m_nItemsInLastBlock = 0;
    m_nBlockCount = 0;
    m_ppBlocks = nullptr;
    m_starts.clear();
}

void CPagedArray::SetLayout(DWORD perBlock, DWORD itemSize, DWORD count, DWORD blockSize, DWORD fullBlocks,
                            DWORD itemsInLastBlock, DWORD blockCount)
{
    m_nItemsPerBlock = perBlock;
    m_nItemSize = itemSize;
    m_nCount = count;
    m_nBlockSize = blockSize;
    m_nFullBlocks = fullBlocks;
    m_nItemsInLastBlock = itemsInLastBlock;
    m_nBlockCount = blockCount;
}

DWORD CPagedArray::ItemsInBlock(DWORD b) const
{
    if (b == m_nFullBlocks && m_nItemsInLastBlock)
        return m_nItemsInLastBlock;
    return m_nItemsPerBlock;
}

void CPagedArray::ReleaseAndFree(BYTE* block, DWORD items, DWORD itemSize)
{
    if (!block)
        return;
    ReleaseItems(block, items, itemSize);
    std::free(block);
}

void CPagedArray::FreeBlocks()
{
    m_pDeferred.reset();
    if (m_ppBlocks) {
        UnrotateAll();
        for (DWORD b = 0; b < m_nBlockCount; ++b)
            ReleaseAndFree(m_ppBlocks[b], ItemsInBlock(b), m_nItemSize);
        std::free(m_ppBlocks);
    }
    m_ppBlocks = nullptr;
    m_starts.clear();
}

void CPagedArray::CopyFrom(const CPagedArray& other)
{
    other.EnsureLoaded();
    const DWORD blockBytes = other.m_nItemsPerBlock * other.m_nItemSize;
    BYTE** table = nullptr;
    if (other.m_ppBlocks && other.m_nBlockCount) {
        table = static_cast<BYTE**>(AllocZeroedOrThrow(other.m_nBlockCount * sizeof(BYTE*)));
        try {
            for (DWORD b = 0; b < other.m_nBlockCount; ++b)
                table[b] = static_cast<BYTE*>(AllocCopyOrThrow(other.m_ppBlocks[b], blockBytes, -1));
        } catch (...) {
            for (DWORD b = 0; b < other.m_nBlockCount; ++b)
                std::free(table[b]);
            std::free(table);
            throw;
        }
    }
    SetLayout(other.m_nItemsPerBlock, other.m_nItemSize, other.m_nCount, other.m_nBlockSize, other.m_nFullBlocks,
              other.m_nItemsInLastBlock, table ? other.m_nBlockCount : 0);
    m_ppBlocks = table;
    // The blocks were copied as they lie, turned as the other's are.
    m_starts = table ? other.m_starts : std::vector<DWORD>();
}

void CPagedArray::SetSize(DWORD a, DWORD n, DWORD b, BOOL z)
{
    if (m_pDeferred && n != 0) {
        EnsureLoaded();
    } else if (m_pDeferred) {
        // Emptied before its items were ever read: they are not read now.
        m_pDeferred.reset();
        const DWORD itemSize = m_nItemSize, blockSize = m_nBlockSize, perBlock = m_nItemsPerBlock;
        Init();
        m_nItemSize = itemSize;
        m_nBlockSize = blockSize;
        m_nItemsPerBlock = perBlock;
    }
    if (a == m_nItemSize && b == m_nBlockSize && n == m_nCount)
        return;
    if (a == 0) {
        FreeBlocks();
        Init();
        m_nCount = n;
        m_nBlockSize = b;
        return;
    }
    b = std::max(b, a);
    if (b != m_nBlockSize || a != m_nItemSize) {
        Reblock(a, n, b, z);
        return;
    }

    const DWORD d = b / a;
    const DWORD f = n / d;
    const DWORD g = n % d;
    const DWORD e = f + (g ? 1 : 0);
    const DWORD blockBytes = d * a;

    if (n < m_nCount) {
        if (n == 0) {
            // Emptied: the blocks go back, to be taken again by the next growth.
            UnrotateAll();
            for (DWORD k = 0; k < m_nBlockCount; ++k)
                if (BYTE* block = m_ppBlocks[k]) {
                    ReleaseItems(block, ItemsInBlock(k), a);
                    GiveBackBlock(block, m_nItemsPerBlock * a);
                }
            std::free(m_ppBlocks);
            m_ppBlocks = nullptr;
            Init();
            m_nItemsPerBlock = d;
            m_nItemSize = a;
            m_nBlockSize = b;
            return;
        }
        for (DWORD k = e; k < m_nBlockCount; ++k) {
            Unrotate(k);
            ReleaseAndFree(m_ppBlocks[k], ItemsInBlock(k), a);
            m_ppBlocks[k] = nullptr;
        }
        m_ppBlocks = static_cast<BYTE**>(ReallocOrThrow(m_ppBlocks, e * sizeof(BYTE*)));
        if (!m_starts.empty())
            m_starts.resize(e);
    } else if (n > m_nCount) {
        if (e > m_nBlockCount) {
            if (z && m_nItemsInLastBlock && m_nBlockCount) {
                Unrotate(m_nBlockCount - 1);
                BYTE* last = m_ppBlocks[m_nBlockCount - 1];
                std::memset(last + m_nItemsInLastBlock * a, 0, (d - m_nItemsInLastBlock) * a);
            }
            m_ppBlocks = static_cast<BYTE**>(ReallocOrThrow(m_ppBlocks, e * sizeof(BYTE*)));
            DWORD made = m_nBlockCount;
            try {
                for (; made < e; ++made) {
                    m_ppBlocks[made] = nullptr;
                    m_ppBlocks[made] = TakeBlock(blockBytes, z);
                }
            } catch (...) {
                // Keep the array as it was: drop the blocks made so far.
                for (DWORD k = m_nBlockCount; k < made; ++k)
                    std::free(m_ppBlocks[k]);
                throw;
            }
            if (!m_starts.empty())
                m_starts.resize(e, 0);
        } else if (z) {
            for (DWORD i = m_nCount; i < n; ++i)
                std::memset(ElementAt(i), 0, a);
        }
        m_nItemsPerBlock = d;
    }
    m_nCount = n;
    m_nFullBlocks = f;
    m_nItemsInLastBlock = g;
    m_nBlockCount = e;
}

void CPagedArray::Reblock(DWORD a, DWORD n, DWORD b, BOOL z)
{
    UnrotateAll();
    const DWORD d = b / a;
    const DWORD f = n / d;
    const DWORD g = n % d;
    const DWORD e = f + (g ? 1 : 0);
    const DWORD blockBytes = d * a;

    BYTE** table = e ? static_cast<BYTE**>(AllocZeroedOrThrow(e * sizeof(BYTE*))) : nullptr;
    const DWORD oldA = m_nItemSize;
    const DWORD oldD = m_nItemsPerBlock;
    const DWORD oldCount = m_nCount;
    const DWORD copyBytes = std::min(a, oldA);
    const bool oldHasItems = oldA != 0 && m_ppBlocks != nullptr;
    try {
        const DWORD walk = std::max(n, oldCount);
        for (DWORD i = 0; i < walk; ++i) {
            BYTE* item = nullptr;
            if (i < n) {
                BYTE*& block = table[i / d];
                if (!block)
                    block = static_cast<BYTE*>(z ? AllocZeroedOrThrow(blockBytes) : AllocOrThrow(blockBytes));
                item = block + (i % d) * a;
            }
            if (oldHasItems && i < oldCount) {
                const DWORD ob = i / oldD;
                if (item)
                    std::memcpy(item, m_ppBlocks[ob] + (i % oldD) * oldA, copyBytes);
                // Free each old block once its last item is passed, so the old and the new
                // contents are never both held in full.
                if (i % oldD == oldD - 1 || i == oldCount - 1) {
                    ReleaseAndFree(m_ppBlocks[ob], ItemsInBlock(ob), oldA);
                    m_ppBlocks[ob] = nullptr;
                }
            }
        }
    } catch (...) {
        for (DWORD k = 0; k < e; ++k)
            std::free(table[k]);
        std::free(table);
        FreeBlocks();
        Init();
        throw;
    }
    FreeBlocks();
    m_ppBlocks = table;
    SetLayout(d, a, n, b, f, g, e);
}

BYTE* CPagedArray::ElementAt(DWORD i) const
{
    EnsureLoaded();
    if (m_nItemSize == 0 || !m_ppBlocks)
        return nullptr;
    // Blocks of a power of two items (every array the program makes) need no division.
    const DWORD d = m_nItemsPerBlock;
    if ((d & (d - 1)) == 0)
        return Slot(i >> std::countr_zero(d), i & (d - 1));
    return Slot(i / d, i % d);
}

BYTE* CPagedArray::AppendItems(DWORD n, const void* source)
{
    if (n == 0)
        return nullptr;
    if (m_nCount == 0) {
        if (n >= kMaxAppendCount)
            return nullptr;
        SetSize(m_nItemSize, n, m_nBlockSize, TRUE);
    } else {
        const DWORD freeItems = m_nItemsInLastBlock ? m_nItemsPerBlock - m_nItemsInLastBlock : 0;
        const ULONGLONG grow = freeItems < n ? ULONGLONG(freeItems) + n : n;
        const ULONGLONG newCount = m_nCount + grow;
        if (newCount >= kMaxAppendCount)
            return nullptr;
        SetSize(m_nItemSize, DWORD(newCount), m_nBlockSize, TRUE);
    }
    // The new items lie one after another in the last block.
    if (m_ppBlocks)
        Unrotate((m_nCount - 1) / m_nItemsPerBlock);
    BYTE* first = ElementAt(m_nCount - n);
    if (first && source)
        std::memcpy(first, source, std::size_t(n) * m_nItemSize);
    return first;
}

void CPagedArray::OpenGap(DWORD i)
{
    EnsureLoaded();
    if (m_nCount < 2 || i + 1 >= m_nCount || !m_ppBlocks)
        return;
    const DWORD d = m_nItemsPerBlock, a = m_nItemSize;
    const DWORD last = m_nCount - 1;
    const DWORD first = i / d, end = last / d;
    if (first < end && m_starts.empty())
        m_starts.assign(m_nBlockCount, 0);
    // Each later block turns back one slot, so that its items move up one place, and its
    // first slot takes the last item of the block before.
    for (DWORD bk = end; bk > first; --bk) {
        m_starts[bk] = m_starts[bk] ? m_starts[bk] - 1 : d - 1;
        std::memcpy(Slot(bk, 0), Slot(bk - 1, d - 1), a);
    }
    // Within the gap's block the items after it move up one place; its last item, when
    // the block goes on, has already gone to the next block.
    Unrotate(first);
    BYTE* block = m_ppBlocks[first];
    const DWORD lo = i % d;
    const DWORD hi = first == end ? last % d : d - 1;
    if (hi > lo)
        std::memmove(block + (lo + 1) * a, block + lo * a, std::size_t(hi - lo) * a);
}

void CPagedArray::CloseGap(DWORD i)
{
    EnsureLoaded();
    if (m_nCount < 2 || i + 1 >= m_nCount || !m_ppBlocks)
        return;
    const DWORD d = m_nItemsPerBlock, a = m_nItemSize;
    const DWORD last = m_nCount - 1;
    const DWORD first = i / d, end = last / d;
    Unrotate(first);
    BYTE* block = m_ppBlocks[first];
    const DWORD lo = i % d;
    const DWORD hi = first == end ? last % d : d - 1;
    if (hi > lo)
        std::memmove(block + lo * a, block + (lo + 1) * a, std::size_t(hi - lo) * a);
    if (first == end)
        return;
    if (m_starts.empty())
        m_starts.assign(m_nBlockCount, 0);
    // The gap's block takes the next block's first item; each later block turns on one
    // slot, so that its items move down one place, and takes the first item of the next.
    std::memcpy(block + (d - 1) * a, Slot(first + 1, 0), a);
    for (DWORD bk = first + 1; bk <= end; ++bk) {
        m_starts[bk] = m_starts[bk] + 1 == d ? 0 : m_starts[bk] + 1;
        if (bk < end)
            std::memcpy(Slot(bk, d - 1), Slot(bk + 1, 0), a);
    }
}

void CPagedArray::ScrambleBlocks(DWORD keyA, DWORD keyB)
{
    EnsureLoaded();
    if (!m_ppBlocks)
        return;
    UnrotateAll();
    for (DWORD b = 0; b < m_nBlockCount; ++b)
        ScrambleBuffer(m_ppBlocks[b], ItemsInBlock(b) * m_nItemSize, keyA, keyB);
}

int CPagedArray::HasNoDuplicates(LONG* firstDuplicate) const
{
    EnsureLoaded();
    if (firstDuplicate)
        *firstDuplicate = -1;
    if (m_nItemSize != 4 || m_nCount < 2)
        return 1;
    auto value = [this](DWORD i) {
        DWORD v;
        std::memcpy(&v, ElementAt(i), 4);
        return v;
    };
    DWORD largest = 0;
    for (DWORD i = 0; i < m_nCount; ++i)
        largest = std::max(largest, value(i));

    // A bitmap of (largest + 8) / 8 bytes, sized in 64 bits; stored values can be anything,
    // so above a modest size the same answer comes from sorting the values instead.
    const ULONGLONG bitmapBytes = (ULONGLONG(largest) + 8) / 8;
    constexpr ULONGLONG kBitmapLimit = 1u << 20;
    if (bitmapBytes <= kBitmapLimit || bitmapBytes <= ULONGLONG(m_nCount) * 4) {
        std::vector<BYTE> seen(std::size_t(bitmapBytes), 0);
        for (DWORD i = 0; i < m_nCount; ++i) {
            const DWORD v = value(i);
            BYTE& cell = seen[v >> 3];
            const BYTE bit = BYTE(1u << (v & 7));
            if (cell & bit) {
                if (firstDuplicate)
                    *firstDuplicate = LONG(i);
                return 0;
            }
            cell |= bit;
        }
        return 1;
    }
    std::vector<std::pair<DWORD, DWORD>> sorted(m_nCount);
    for (DWORD i = 0; i < m_nCount; ++i)
        sorted[i] = {value(i), i};
    std::sort(sorted.begin(), sorted.end());
    // In each run of equal values every index after the run's first is a repeat; the
    // first repeat of the array is the smallest of the second indexes of the runs.
    DWORD best = m_nCount;
    for (std::size_t k = 1; k < sorted.size(); ++k)
        if (sorted[k].first == sorted[k - 1].first && (k < 2 || sorted[k - 2].first != sorted[k].first))
            best = std::min(best, sorted[k].second);
    if (best == m_nCount)
        return 1;
    if (firstDuplicate)
        *firstDuplicate = LONG(best);
    return 0;
}

void CPagedArray::ReportSavedSize(CArchive& ar)
{
    if (ar.IsStoring())
        ar.AddProgressBytes(ULONGLONG(m_nItemSize) * m_nCount);
}

void CPagedArray::SerializeBlock(CArchive& ar, BYTE* block, DWORD items, DWORD itemSize)
{
    const DWORD bytes = items * itemSize;
    if (ar.IsStoring()) {
        ar.Write(block, bytes);
        return;
    }
    if (ar.Read(block, bytes) != bytes)
        ThrowDatabaseException(kItemVectorInvalid, 6);
}

void CPagedArray::ReleaseItems(BYTE*, DWORD, DWORD)
{
}

void CPagedArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        EnsureLoaded();
        UnrotateAll();
        ar << kItemVectorMarker << kItemVectorVersion;
        BeginChecksumBlock(ar);
        ar << WORD(0);
        ar << m_nItemsPerBlock << m_nItemSize << m_nCount << m_nBlockSize << m_nFullBlocks
           << m_nItemsInLastBlock << m_nBlockCount;
        for (DWORD b = 0; b < m_nBlockCount; ++b)
            SerializeBlock(ar, m_ppBlocks[b], ItemsInBlock(b), m_nItemSize);
        EndChecksumBlockAndCheck(ar, kItemVectorInvalid, 5);
        return;
    }

    SetSize(m_nItemSize, 0, m_nBlockSize, TRUE);
    WORD marker = 0, version = 0;
    ar >> marker;
    if (marker != kItemVectorMarker)
        ThrowDatabaseException(kItemVectorExpected, 1);
    ar >> version;
    if (version != kItemVectorVersion)
        ThrowDatabaseException(kItemVectorUnsupported, 2);

    BeginChecksumBlock(ar);
    WORD reserved = 0;
    DWORD d = 0, a = 0, n = 0, b = 0, f = 0, g = 0, e = 0;
    ar >> reserved >> d >> a >> n >> b >> f >> g >> e;

    bool valid;
    if (n == 0) {
        valid = f == 0 && g == 0 && e == 0 && (a == 0 || (b != 0 && b / a == d));
    } else {
        valid = a != 0 && b != 0 && d != 0 && b / a == d && n / d == f && (g == 0 || e == f + 1);
        // Beyond the checks the writer's geometry implies, every count must agree with the
        // others and the data must fit in what the file can hold, so that nothing is
        // allocated or read on the word of a damaged count.
        valid = valid && g == n % d && e == f + (g ? 1 : 0) && ULONGLONG(d) * a <= kMaxLoadedBlockBytes
                && ULONGLONG(n) * a <= GetArchiveLoadLimit(ar);
    }
    if (!valid)
        ThrowDatabaseException(kItemVectorInvalid, 3);

    const DWORD blockBytes = d * a;
    // The items of a large array may wait in the file until they are first needed.
    if (m_bLoadWhenNeeded && n && ULONGLONG(n) * a <= 0xFFFFFFFFull) {
        auto deferred = std::make_unique<CDeferredBytes>();
        if (deferred->Begin(ar, n * a)) {
            deferred->End(ar);
            FreeBlocks();
            SetLayout(d, a, n, b, f, g, e);
            m_pDeferred = std::move(deferred);
            return;
        }
    }
    BYTE** table = e ? static_cast<BYTE**>(AllocZeroedOrThrow(e * sizeof(BYTE*))) : nullptr;
    auto itemsIn = [&](DWORD k) { return (k == f && g) ? g : d; };
    try {
        for (DWORD k = 0; k < e; ++k) {
            table[k] = static_cast<BYTE*>(AllocOrThrow(blockBytes));
            const DWORD items = itemsIn(k);
            SerializeBlock(ar, table[k], items, a);
            std::memset(table[k] + items * a, 0, std::size_t(d - items) * a);
        }
        EndChecksumBlockAndCheck(ar, kItemVectorInvalid, 5);
    } catch (...) {
        for (DWORD k = 0; k < e; ++k)
            ReleaseAndFree(table[k], d, a);
        std::free(table);
        throw;
    }
    FreeBlocks();
    SetLayout(d, a, n, b, f, g, e);
    m_ppBlocks = table;
    CheckLoadedItems();
}

void CPagedArray::LoadDeferred()
{
    const std::unique_ptr<CDeferredBytes> deferred = std::move(m_pDeferred);
    const DWORD d = m_nItemsPerBlock, a = m_nItemSize, e = m_nBlockCount;
    BYTE** table = e ? static_cast<BYTE**>(AllocZeroedOrThrow(e * sizeof(BYTE*))) : nullptr;
    try {
        WORD sum = deferred->seed;
        DWORD at = 0;
        for (DWORD k = 0; k < e; ++k) {
            table[k] = static_cast<BYTE*>(AllocOrThrow(d * a));
            const DWORD items = ItemsInBlock(k);
            if (!deferred->ReadPart(at, table[k], items * a, sum))
                ThrowDatabaseException(kItemVectorInvalid, 6);
            at += items * a;
            std::memset(table[k] + items * a, 0, std::size_t(d - items) * a);
        }
        if (sum != deferred->stored)
            ThrowDatabaseException(kItemVectorInvalid, 5);
        m_ppBlocks = table;
        CheckLoadedItems();
    } catch (...) {
        if (table) {
            for (DWORD k = 0; k < e; ++k)
                std::free(table[k]);
            std::free(table);
        }
        // Nothing of the items could be had: the array is empty, of the same item size.
        m_ppBlocks = nullptr;
        const DWORD itemSize = m_nItemSize, blockSize = m_nBlockSize;
        Init();
        m_nItemSize = itemSize;
        m_nBlockSize = blockSize;
        m_nItemsPerBlock = itemSize ? blockSize / itemSize : 0;
        throw;
    }
}

namespace {

void CheckTypedItemSize(CPagedArray& array, CArchive& ar, DWORD itemSize, int code)
{
    if (ar.IsLoading() && array.GetItemSize() != itemSize) {
        array.SetSize(itemSize, 0, 4096, TRUE);
        ThrowDatabaseException(code, 1);
    }
}

} // namespace

void CChunkedWordArray::Serialize(CArchive& ar)
{
    CPagedArray::Serialize(ar);
    CheckTypedItemSize(*this, ar, 2, kSignedWordVectorInvalid);
}

void CChunkedDWordArray::Serialize(CArchive& ar)
{
    CPagedArray::Serialize(ar);
    CheckTypedItemSize(*this, ar, 4, kSignedDwordVectorInvalid);
}

double NthRoot(int n, double x)
{
    return std::exp(std::log(x) / n);
}
