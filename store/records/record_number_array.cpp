#include "store/records/record_number_array.h"

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "store/records/archive_frame.h"
#include "store/records/record.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constexpr WORD kNumberArrayMarker = 0xFD09;
constexpr WORD kNumberArrayVersion = 0;
constexpr int kNumberArrayTooLarge = 8000;
constexpr int kNumberArrayExpected = 8041;
constexpr int kNumberArrayUnsupported = 8084;
constexpr int kItemVectorInvalid = 8014;
constexpr DWORD kDefaultBlockBytes = 4096;

DWORD BlockBytes(const CPagedArray& a)
{
    return a.GetBlockSize() ? a.GetBlockSize() : kDefaultBlockBytes;
}

std::atomic<ULONGLONG> g_nextChangeStamp{1};

} // namespace

void CRecordNumberArray::Touch()
{
    // Each thread takes a run of stamps from the shared counter at once and hands them
    // out one by one: no two arrays, on any thread, ever have the same stamp, and an
    // array changed in a loop (every insert into a list) does not wait on the counter.
    constexpr ULONGLONG kRun = 1u << 16;
    thread_local ULONGLONG next = 0;
    thread_local ULONGLONG end = 0;
    if (next == end) {
        next = g_nextChangeStamp.fetch_add(kRun, std::memory_order_relaxed);
        end = next + kRun;
    }
    m_nChangeStamp = next++;
}

CRecordNumberArray::CRecordNumberArray()
{
    SetSize(4, 0, kDefaultBlockBytes, TRUE);
    Touch();
}

CRecordNumberArray::CRecordNumberArray(const CRecordNumberArray& other) : CPagedArray(other)
{
    if (GetItemSize() != 4)
        SetSize(4, GetCount(), BlockBytes(*this), TRUE);
    Touch();
}

CRecordNumberArray& CRecordNumberArray::operator=(const CRecordNumberArray& other)
{
    CPagedArray::operator=(other);
    if (GetItemSize() != 4)
        SetSize(4, GetCount(), BlockBytes(*this), TRUE);
    Touch();
    return *this;
}

DWORD CRecordNumberArray::GetAt(DWORD i) const
{
    DWORD n;
    std::memcpy(&n, ElementAt(i), 4);
    return n;
}

void CRecordNumberArray::SetAt(DWORD i, DWORD n)
{
    std::memcpy(ElementAt(i), &n, 4);
    Touch();
}

void CRecordNumberArray::SetCount(DWORD count)
{
    SetSize(4, count, BlockBytes(*this), TRUE);
    Touch();
}

void CRecordNumberArray::SetCountToFill(DWORD count)
{
    SetSize(4, count, BlockBytes(*this), FALSE);
    Touch();
}

bool CRecordNumberArray::HasLastBlockInUse() const
{
    return !IsWaitingInFile() && m_ppBlocks && m_nItemSize == 4 && m_nBlockSize == BlockBytes(*this) &&
        m_nItemsInLastBlock != 0;
}

void CRecordNumberArray::RemoveAt(DWORD i)
{
    const DWORD count = GetCount();
    if (i >= count)
        return;
    CloseGap(i);
    // Shrinking within the last block (it keeps an entry) moves the count alone: the
    // general resizing would ask for the block table again at every removal.
    if (HasLastBlockInUse() && m_nItemsInLastBlock > 1) {
        --m_nCount;
        --m_nItemsInLastBlock;
        Touch();
        return;
    }
    SetCount(count - 1);
}

LONG CRecordNumberArray::Find(DWORD n) const
{
    const DWORD count = GetCount();
    for (DWORD b = 0, pos = 0; pos < count; ++b) {
        const DWORD items = ItemsInBlock(b);
        const BYTE* block = GetBlock(b);
        for (DWORD k = 0; k < items && pos < count; ++k, ++pos) {
            DWORD v;
            std::memcpy(&v, block + 4 * k, 4);
            if (v == n)
                return LONG(pos);
        }
    }
    return -1;
}

void CRecordNumberArray::InsertAt(DWORD p, DWORD n)
{
    const DWORD count = GetCount();
    if (p > count)
        p = count;
    // An entry added at the end, where the last block has room (and stays short of full),
    // moves the count alone: a change set adds each new record to several lists, and the
    // general resizing cost more than the rest of the adding.
    if (p == count && HasLastBlockInUse() && m_nItemsInLastBlock + 1 < m_nItemsPerBlock) {
        ++m_nCount;
        ++m_nItemsInLastBlock;
        std::memcpy(ElementAt(p), &n, 4);
        Touch();
        return;
    }
    SetCount(count + 1);
    OpenGap(p);
    SetAt(p, n);
}

void CRecordNumberArray::CheckLoadedItems()
{
    // Only the saved form of a number array promises record numbers: an array of other
    // entries loaded through the paged array's own form (the linkage table's, which keeps
    // a number plus one) is not checked here.
    const bool check = m_bCheckNumbers;
    m_bCheckNumbers = false;
    if (!check || GetItemSize() != 4)
        return;
    const DWORD count = GetCount();
    for (DWORD b = 0, pos = 0; pos < count; ++b) {
        const DWORD items = ItemsInBlock(b);
        const BYTE* block = GetBlock(b);
        for (DWORD k = 0; k < items && pos < count; ++k, ++pos) {
            DWORD v;
            std::memcpy(&v, block + 4 * k, 4);
            if (v > kMaxRecordNumber)
                ThrowDatabaseException(kNumberArrayTooLarge, 3);
        }
    }
}

void CRecordNumberArray::SerializeChecked(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteFrameWord(ar, kNumberArrayMarker, kNumberArrayVersion);
        Serialize(ar);
        return;
    }
    RemoveAll();
    try {
        ReadFrameWord(ar, kNumberArrayMarker, kNumberArrayVersion, kNumberArrayExpected, kNumberArrayUnsupported);
        m_bCheckNumbers = false;
        Serialize(ar);
        // The paged array takes its geometry from the file; anything but 4-byte items
        // cannot be numbers.
        if (GetCount() && GetItemSize() != 4)
            ThrowDatabaseException(kItemVectorInvalid, 3);
        if (GetItemSize() != 4)
            SetCount(0);
        // Numbers still in the file are checked when they are read.
        m_bCheckNumbers = true;
        if (!IsWaitingInFile())
            CheckLoadedItems();
        Touch();
    } catch (...) {
        m_bCheckNumbers = false;
        FreeBlocks();
        Init();
        SetSize(4, 0, kDefaultBlockBytes, TRUE);
        Touch();
        throw;
    }
}

// ---------------------------------------------------------------------------------------

CRecordPtrList::CRecordPtrList()
{
    SetSize(sizeof(CRecord*), 0, kDefaultBlockBytes, TRUE);
}

CRecordPtrList::~CRecordPtrList()
{
    DeleteAll();
}

CRecord* CRecordPtrList::GetAt(DWORD i) const
{
    CRecord* record;
    std::memcpy(&record, ElementAt(i), sizeof record);
    return record;
}

void CRecordPtrList::Add(CRecord* record)
{
    const DWORD count = GetCount();
    // The new place is written at once: a fresh block is not cleared first.
    SetSize(sizeof(CRecord*), count + 1, kDefaultBlockBytes, FALSE);
    std::memcpy(ElementAt(count), &record, sizeof record);
}

void CRecordPtrList::DeleteAll()
{
    const DWORD count = GetCount();
    for (DWORD i = 0; i < count; ++i)
        delete GetAt(i);
    SetSize(sizeof(CRecord*), 0, kDefaultBlockBytes, TRUE);
}

void CRecordPtrList::ReleaseAll()
{
    SetSize(sizeof(CRecord*), 0, kDefaultBlockBytes, TRUE);
}

CRecord* CRecordPtrList::Detach(LONG n)
{
    const DWORD count = GetCount();
    for (DWORD i = 0; i < count; ++i) {
        CRecord* record = GetAt(i);
        if (record && record->m_nRecordNumber == n) {
            CloseGap(i);
            SetSize(sizeof(CRecord*), count - 1, kDefaultBlockBytes, TRUE);
            return record;
        }
    }
    return nullptr;
}

CRecord* CRecordPtrList::Find(LONG n) const
{
    const DWORD count = GetCount();
    for (DWORD i = 0; i < count; ++i)
        if (CRecord* record = GetAt(i); record && record->m_nRecordNumber == n)
            return record;
    return nullptr;
}

// ---------------------------------------------------------------------------------------

namespace {

// Whether the numbers already rise (equal neighbours allowed), read block by block.
bool IsInAscendingOrder(const CRecordNumberArray& a)
{
    const DWORD count = a.GetCount();
    DWORD previous = 0;
    for (DWORD b = 0, pos = 0; pos < count; ++b) {
        const DWORD items = a.ItemsInBlock(b);
        const BYTE* block = a.GetBlock(b);
        for (DWORD k = 0; k < items && pos < count; ++k, ++pos) {
            DWORD v;
            std::memcpy(&v, block + 4 * k, 4);
            if (v < previous)
                return false;
            previous = v;
        }
    }
    return true;
}

} // namespace

void SortRecordNumbers(CRecordNumberArray& a)
{
    const LONG count = LONG(a.GetCount());
    if (count < 2)
        return;
    // Numbers mostly arrive in the order they were handed out: a list of new records
    // is sorted already and is left as it is.
    if (IsInAscendingOrder(a))
        return;
    auto swap = [&a](LONG i, LONG j) {
        const DWORD t = a.GetAt(DWORD(i));
        a.SetAt(DWORD(i), a.GetAt(DWORD(j)));
        a.SetAt(DWORD(j), t);
    };
    // Ranges wait on an explicit stack; the larger part of each partition is pushed, so
    // the stack never holds more than about log2(count) ranges.
    struct Range {
        LONG lo, hi;
    };
    Range stack[64];
    int depth = 0;
    stack[depth++] = {0, count - 1};
    while (depth > 0) {
        LONG lo = stack[--depth].lo;
        LONG hi = stack[depth].hi;
        while (hi - lo + 1 > 8) {
            swap(lo, lo + (hi - lo + 1) / 2);
            const DWORD pivot = a.GetAt(DWORD(lo));
            LONG last = lo;
            for (LONG i = lo + 1; i <= hi; ++i)
                if (a.GetAt(DWORD(i)) < pivot)
                    swap(++last, i);
            swap(lo, last);
            // Now [lo, last-1] < pivot <= [last+1, hi].
            if (last - lo < hi - last) {
                stack[depth++] = {last + 1, hi};
                hi = last - 1;
            } else {
                stack[depth++] = {lo, last - 1};
                lo = last + 1;
            }
        }
        // Selection sort: the largest entry goes to the end and the range shrinks.
        for (LONG end = hi; end > lo; --end) {
            LONG largest = lo;
            for (LONG i = lo + 1; i <= end; ++i)
                if (a.GetAt(DWORD(i)) > a.GetAt(DWORD(largest)))
                    largest = i;
            swap(largest, end);
        }
    }
}

DWORD CRecordNumberRuns::GetAt(DWORD i) const
{
    if (i >= m_nCount)
        return 0;
    if (m_bArray)
        return m_numbers.GetAt(i);
    const Run& run = m_runs[RunAt(i)];
    return run.first + (i - run.start);
}

std::size_t CRecordNumberRuns::RunAt(DWORD i) const
{
    auto holds = [&](std::size_t r) { return r < m_runs.size() && i - m_runs[r].start < m_runs[r].count; };
    if (holds(m_nLastRun))
        return m_nLastRun;
    if (holds(m_nLastRun + 1))
        return ++m_nLastRun;
    // The last run starting at or before i.
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), i,
                                        [](DWORD at, const Run& run) { return at < run.start; });
    m_nLastRun = std::size_t(after - m_runs.begin()) - 1;
    return m_nLastRun;
}

void CRecordNumberRuns::AddRun(DWORD first, DWORD count)
{
    if (m_bArray) {
        for (DWORD k = 0; k < count; ++k)
            m_numbers.Add(first + k);
        m_nCount += count;
        return;
    }
    if (!m_runs.empty() && ULONGLONG(m_runs.back().first) + m_runs.back().count == first) {
        m_runs.back().count += count;
        m_nCount += count;
        return;
    }
    m_runs.push_back({first, count, m_nCount});
    m_nCount += count;
    if (m_runs.size() > kRunsAlwaysKept && m_runs.size() * sizeof(Run) > std::size_t(m_nCount) * sizeof(DWORD))
        KeepAsArray();
}

void CRecordNumberRuns::AddAll(const CRecordNumberRuns& other)
{
    if (&other == this) {
        const CRecordNumberRuns copy(other);
        AddAll(copy);
        return;
    }
    if (other.m_bArray)
        for (DWORD i = 0; i < other.m_nCount; ++i)
            AddRun(other.m_numbers.GetAt(i), 1);
    else
        for (const Run& run : other.m_runs)
            AddRun(run.first, run.count);
}

void CRecordNumberRuns::RemoveAt(DWORD i)
{
    if (i >= m_nCount)
        return;
    --m_nCount;
    if (m_bArray) {
        m_numbers.RemoveAt(i);
        return;
    }
    const std::size_t r = RunAt(i);
    for (std::size_t k = r + 1; k < m_runs.size(); ++k)
        --m_runs[k].start;
    Run& run = m_runs[r];
    const DWORD k = i - run.start;
    if (run.count == 1) {
        m_runs.erase(m_runs.begin() + std::ptrdiff_t(r));
        // The runs on either side may now meet.
        if (r > 0 && r < m_runs.size() && ULONGLONG(m_runs[r - 1].first) + m_runs[r - 1].count == m_runs[r].first) {
            m_runs[r - 1].count += m_runs[r].count;
            m_runs.erase(m_runs.begin() + std::ptrdiff_t(r));
        }
    } else if (k == 0) {
        ++run.first;
        --run.count;
    } else if (k == run.count - 1) {
        --run.count;
    } else {
        const Run rest{run.first + k + 1, run.count - k - 1, run.start + k};
        run.count = k;
        m_runs.insert(m_runs.begin() + std::ptrdiff_t(r) + 1, rest);
    }
    m_nLastRun = 0;
}

LONG CRecordNumberRuns::Find(DWORD n) const
{
    if (m_bArray)
        return m_numbers.Find(n);
    for (const Run& run : m_runs)
        if (n - run.first < run.count)
            return LONG(run.start + (n - run.first));
    return -1;
}

LONG CRecordNumberRuns::FindInAscendingRuns(DWORD n) const
{
    // The last run starting at or below n; runs that hold n lie side by side, and the
    // first of them holds its first position.
    auto after = std::upper_bound(m_runs.begin(), m_runs.end(), n, [](DWORD v, const Run& run) { return v < run.first; });
    if (after == m_runs.begin())
        return -1;
    auto at = after - 1;
    if (n - at->first >= at->count)
        return -1;
    while (at != m_runs.begin() && n - (at - 1)->first < (at - 1)->count)
        --at;
    return LONG(at->start + (n - at->first));
}

void CRecordNumberRuns::RemoveAll()
{
    std::vector<Run>().swap(m_runs);
    m_numbers.RemoveAll();
    m_bArray = false;
    m_nCount = 0;
    m_nLastRun = 0;
}

void CRecordNumberRuns::Sort()
{
    if (!m_bArray) {
        bool ascending = true;
        for (std::size_t r = 1; r < m_runs.size() && ascending; ++r)
            ascending = m_runs[r].first >= m_runs[r - 1].first + (m_runs[r - 1].count - 1);
        if (ascending)
            return;
        KeepAsArray();
    }
    SortRecordNumbers(m_numbers);
    KeepAsRunsIfSmaller();
}

void CRecordNumberRuns::KeepAsArray()
{
    m_numbers.SetCountToFill(m_nCount);
    for (const Run& run : m_runs)
        for (DWORD k = 0; k < run.count; ++k)
            m_numbers.SetAt(run.start + k, run.first + k);
    std::vector<Run>().swap(m_runs);
    m_bArray = true;
    m_nLastRun = 0;
}

void CRecordNumberRuns::KeepAsRunsIfSmaller()
{
    std::size_t runs = 0;
    for (DWORD i = 0; i < m_nCount; ++i)
        if (i == 0 || ULONGLONG(m_numbers.GetAt(i - 1)) + 1 != m_numbers.GetAt(i))
            ++runs;
    if (runs * sizeof(Run) * 2 > std::size_t(m_nCount) * sizeof(DWORD))
        return;
    std::vector<Run> kept;
    kept.reserve(runs);
    for (DWORD i = 0; i < m_nCount; ++i) {
        const DWORD n = m_numbers.GetAt(i);
        if (!kept.empty() && ULONGLONG(kept.back().first) + kept.back().count == n)
            ++kept.back().count;
        else
            kept.push_back({n, 1, i});
    }
    m_runs.swap(kept);
    m_numbers.RemoveAll();
    m_bArray = false;
    m_nLastRun = 0;
}

void CIdList::Add(DWORD n)
{
    if (m_bSorted || m_pending.GetCount())
        m_pending.Add(n);
    else
        m_main.Add(n);
    ++m_nCount;
}

LONG CIdList::AddAll(const CIdList& other)
{
    const LONG before = m_nCount;
    // A copy keeps adding a list to itself well defined.
    const CIdList source(other);
    for (DWORD i = 0; i < source.m_main.GetCount(); ++i)
        Add(source.m_main.GetAt(i));
    for (DWORD i = 0; i < source.m_pending.GetCount(); ++i)
        Add(source.m_pending.GetAt(i));
    return before;
}

void CIdList::Merge(BOOL force)
{
    if (!force && m_bSorted && m_pending.GetCount() <= kMergeThreshold)
        return;
    if (m_pending.GetCount()) {
        m_main.AddAll(m_pending);
        m_pending.RemoveAll();
    }
    if (m_main.GetCount() <= kUnsortedLimit) {
        m_bSorted = 0;
        return;
    }
    m_main.Sort();
    m_bSorted = 1;
}

LONG CIdList::Find(DWORD n) const
{
    const DWORD mainCount = m_main.GetCount();
    if (m_bSorted && mainCount > kLinearSearchLimit && m_main.IsKeptAsRuns()) {
        const LONG p = m_main.FindInAscendingRuns(n);
        if (p >= 0)
            return p;
    } else if (m_bSorted && mainCount > kLinearSearchLimit) {
        LONG lo = 0, hi = LONG(mainCount) - 1;
        while (lo <= hi) {
            LONG mid = (lo + hi) / 2;
            const DWORD v = m_main.GetAt(DWORD(mid));
            if (v == n) {
                while (mid > 0 && m_main.GetAt(DWORD(mid - 1)) == n)
                    --mid;
                return mid;
            }
            if (v < n)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
    } else {
        const LONG p = m_main.Find(n);
        if (p >= 0)
            return p;
    }
    const LONG q = m_pending.Find(n);
    return q >= 0 ? LONG(mainCount) + q : -1;
}

int CIdList::Remove(DWORD n)
{
    const LONG p = Find(n);
    if (p < 0)
        return 0;
    const DWORD mainCount = m_main.GetCount();
    if (DWORD(p) < mainCount)
        m_main.RemoveAt(DWORD(p));
    else
        m_pending.RemoveAt(DWORD(p) - mainCount);
    --m_nCount;
    return 1;
}

void CIdList::RemoveAll()
{
    m_main.RemoveAll();
    m_pending.RemoveAll();
    m_nCount = 0;
    m_bSorted = 0;
}

DWORD CIdList::GetAt(LONG p) const
{
    const DWORD mainCount = m_main.GetCount();
    return DWORD(p) < mainCount ? m_main.GetAt(DWORD(p)) : m_pending.GetAt(DWORD(p) - mainCount);
}
