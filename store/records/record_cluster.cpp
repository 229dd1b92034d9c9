#include "store/records/record_cluster.h"

#include "core/crypto/checksums.h"
#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "core/storage/scratch_sum.h"
#include "platform/base/exceptions.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "store/records/archive_frame.h"
#include "store/records/packed_entry.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr WORD kClusterMarker = 0xFD07;
constexpr WORD kClusterVersion = 1;
constexpr int kClusterExpected = 8032;
constexpr int kClusterUnsupported = 8073;

} // namespace

CRecordCluster::CRecordCluster(CRecordRegister* reg, DWORD firstRecord) : m_pRegister(reg), m_nFirstRecord(firstRecord)
{
}

CRecordCluster::~CRecordCluster()
{
    DropRecords();
}

void CRecordCluster::CountUnpacked(int delta)
{
    if (m_pRegister)
        m_pRegister->m_nUnpacked += delta;
}

CRecord*& CRecordCluster::SlotToFill(int i)
{
    if (!m_pSlots)
        m_pSlots.reset(new CRecord*[kClusterSlots]());
    return m_pSlots[i];
}

void CRecordCluster::DropRecords()
{
    if (m_pSlots)
        for (int i = 0; i < kClusterSlots; ++i)
            delete m_pSlots[i];
    m_pSlots.reset();
    m_nRecords = 0;
    m_dwLoaded = m_dwChanged = 0;
    m_offsets.LetGo();
    m_slotWords.LetGo();
    std::free(m_buffer.m_pData);
    m_buffer.m_pData = nullptr;
    m_buffer.m_nLength = m_buffer.m_nCapacity = 0;
    m_deferred.Forget();
    m_paged.Forget();
    m_bTablesDeferred = false;
    m_bAsSaved = false;
    m_bScrambled = false;
}

void CRecordCluster::EnsureBuffer() const
{
    if (!m_deferred.IsPending())
        return;
    // A damaged copy raises the exception with the cluster still waiting for it.
    m_buffer.LoadDeferred(m_deferred);
    if (m_bTablesDeferred)
        TakeTablesFromPagedCopy();
    if (m_bScrambled && m_buffer.m_nLength)
        ScrambleBuffer(m_buffer.m_pData, m_buffer.m_nLength, m_scrambleA, m_scrambleB);
    // Read back from its paged copy: the register lets go of it again in its next trim.
    if (m_paged.IsPending() && m_pRegister)
        m_pRegister->NotePagedBufferRead(LONG(m_nFirstRecord >> 5));
}

BOOL CRecordCluster::PageOut(const std::shared_ptr<CKeptFile>& kept)
{
    if (!kept || m_dwChanged || m_nRecords || m_deferred.IsPending() || !m_buffer.m_nLength)
        return FALSE;
    // The offsets as they are in memory: the copy is read back only by this process.
    BYTE tables[kPagedTableBytes];
    for (int i = 0; i < kClusterOffsets; ++i) {
        const DWORD offset = m_offsets.At(i);
        std::memcpy(tables + 4 * i, &offset, 4);
    }
    if (m_buffer.m_nLength > 0xFFFFFFFFu - kPagedTableBytes)
        return FALSE;
    ULONGLONG at = 0;
    try {
        // Appended one after the other: the tables follow the buffer in the file.
        at = kept->Append(m_buffer.m_pData, m_buffer.m_nLength);
        kept->Append(tables, kPagedTableBytes);
    } catch (CException&) {
        // A partly written copy is never referred to; the next one goes after it.
        return FALSE;
    }
    m_paged.file = kept;
    m_paged.offset = at;
    m_paged.length = m_buffer.m_nLength + kPagedTableBytes;
    m_paged.scratch = true;
    CScratchSum sum;
    sum.Add(m_buffer.m_pData, m_buffer.m_nLength);
    sum.Add(tables, kPagedTableBytes);
    m_paged.scratchSum = sum.Value();
    // The copy is the buffer as it is in memory, never scrambled.
    m_bScrambled = false;
    return LetGoOfPagedBuffer();
}

BOOL CRecordCluster::LetGoOfPagedBuffer()
{
    if (!m_paged.IsPending() || m_deferred.IsPending() || m_dwChanged)
        return FALSE;
    WaitForPagedCopy();
    return TRUE;
}

void CRecordCluster::WaitForPagedCopy() const
{
    std::free(m_buffer.m_pData);
    m_buffer.m_pData = nullptr;
    m_buffer.m_nLength = m_buffer.m_nCapacity = 0;
    m_offsets.LetGo();
    m_deferred = m_paged;
    m_bTablesDeferred = true;
}

void CRecordCluster::TakeTablesFromPagedCopy() const
{
    m_bTablesDeferred = false;
    const DWORD length = m_buffer.m_nLength >= kPagedTableBytes ? m_buffer.m_nLength - kPagedTableBytes : 0;
    if (m_buffer.m_nLength >= kPagedTableBytes) {
        const BYTE* tables = m_buffer.m_pData + length;
        std::memcpy(m_offsets.Hold(), tables, kPagedTableBytes);
        m_buffer.m_nLength = length;
        if (IsValid())
            return;
    }
    // Not what PageOut wrote: the copy stays where it is, to be reported again when next read.
    WaitForPagedCopy();
    ThrowDatabaseException(kClusterDamaged, kClusterSubcodePagedTables);
}

void CRecordCluster::MoveToHead()
{
    if (!m_pRegister || m_pRegister->m_pMruCluster == this)
        return;
    if (m_pPrev || m_pNext || m_pRegister->m_pLruCluster == this)
        Unlink(m_pRegister->m_pMruCluster, m_pRegister->m_pLruCluster);
    LinkAtHead(m_pRegister->m_pMruCluster, m_pRegister->m_pLruCluster);
}

BOOL CRecordCluster::GetFieldBytes(int i, const BYTE** data, DWORD* length) const
{
    EnsureBuffer();
    const DWORD s = m_offsets.At(2 * i), m = m_offsets.At(2 * i + 1), e = m_offsets.At(2 * i + 2);
    if (m < s || e < m || e > m_buffer.m_nLength || m - s < 4 || (m - s) % 4 != 0)
        return FALSE;
    *data = m_buffer.m_pData + m;
    *length = e - m;
    return TRUE;
}

BOOL CRecordCluster::AddPackedBackReferences(const std::vector<std::pair<int, DWORD>>& words)
{
    if (words.empty())
        return TRUE;
    // A damaged copy in a file raises the exception here, as unpacking the slot would.
    EnsureBuffer();
    if (!IsValid())
        return FALSE;
    for (std::size_t j = 0; j < words.size(); ++j) {
        const int i = words[j].first;
        if (i < 0 || i >= kClusterSlots || (j && i < words[j - 1].first) || IsLoaded(i) || (m_dwChanged >> i) & 1)
            return FALSE;
        const DWORD s = m_offsets.At(2 * i), m = m_offsets.At(2 * i + 1);
        if (m - s < 4 || (m - s) % 4 != 0)
            return FALSE;
    }
    // At most one more word for each word given; the room a free place leaves unused is
    // given back at the end.
    const DWORD length = m_offsets.At(kClusterOffsets - 1);
    if (words.size() > (0xFFFFFFFFu - length) / 4)
        return FALSE;
    BYTE* fresh = static_cast<BYTE*>(std::malloc(std::max<std::size_t>(length + 4 * words.size(), 1)));
    if (!fresh)
        AfxThrowMemoryException();
    DWORD offsets[kClusterOffsets];
    DWORD at = 0;
    std::size_t j = 0;
    for (int i = 0; i < kClusterSlots; ++i) {
        const DWORD s = m_offsets.At(2 * i), m = m_offsets.At(2 * i + 1), e = m_offsets.At(2 * i + 2);
        offsets[2 * i] = at;
        std::memcpy(fresh + at, m_buffer.m_pData + s, m - s);
        at += m - s;
        if (j < words.size() && words[j].first == i) {
            BYTE* const entry = fresh + offsets[2 * i];
            DWORD counted;
            std::memcpy(&counted, entry, 4);
            DWORD held = (m - s - 4) / 4;
            for (; j < words.size() && words[j].first == i; ++j) {
                const DWORD word = words[j].second;
                DWORD free = held;
                if (counted < held)
                    for (DWORD k = 0; k < held; ++k) {
                        DWORD value;
                        std::memcpy(&value, entry + 4 + 4 * k, 4);
                        if (value == 0) {
                            free = k;
                            break;
                        }
                    }
                std::memcpy(entry + 4 + 4 * free, &word, 4);
                if (free == held) {
                    ++held;
                    at += 4;
                }
                ++counted;
            }
            std::memcpy(entry, &counted, 4);
        }
        offsets[2 * i + 1] = at;
        std::memcpy(fresh + at, m_buffer.m_pData + m, e - m);
        at += e - m;
    }
    offsets[kClusterOffsets - 1] = at;
    if (void* fitted = std::realloc(fresh, std::max<DWORD>(at, 1)))
        fresh = static_cast<BYTE*>(fitted);
    std::free(m_buffer.m_pData);
    m_buffer.m_pData = fresh;
    m_buffer.m_nLength = m_buffer.m_nCapacity = at;
    std::memcpy(m_offsets.Hold(), offsets, sizeof offsets);
    // The buffer no longer matches its paged copy or the file it was read from.
    m_paged.Forget();
    m_bAsSaved = false;
    return TRUE;
}

BOOL CRecordCluster::UnpackSlot(int i, BOOL bReport)
{
    // Bytes still in the file are read (and checked) before any record object is made,
    // so a damaged buffer leaves nothing behind.
    EnsureBuffer();
    CRecord* record = m_pRegister->CreateRecordObject(LONG(m_nFirstRecord) + i);
    record->m_pCluster = this;
    record->m_wSlotWord = m_slotWords.At(i);

    BOOL ok = TRUE;
    int failure = 0;
    const BYTE* fields = nullptr;
    DWORD fieldLength = 0;
    if (!GetFieldBytes(i, &fields, &fieldLength)) {
        ok = FALSE;
        failure = kClusterSubcodeEntryBounds;
    } else {
        const DWORD s = m_offsets.At(2 * i);
        const DWORD m = m_offsets.At(2 * i + 1);
        std::memcpy(&record->m_nBackRefs, m_buffer.m_pData + s, 4);
        std::free(record->m_backRefs.m_pData);
        record->m_backRefs.m_pData = nullptr;
        record->m_backRefs.m_nLength = record->m_backRefs.m_nCapacity = 0;
        AppendBytes(record->m_backRefs, m_buffer.m_pData + s + 4, m - s - 4);
        if (!record->UnpackEntry(m_pRegister, fields, fieldLength)) {
            ok = FALSE;
            failure = kClusterSubcodeEntryFields;
        }
    }

    // The record goes into the slot whatever was decoded, so that the slot counts as
    // loaded and is not decoded again.
    CRecord*& slot = SlotToFill(i);
    if (slot) {
        delete slot;
    } else {
        ++m_nRecords;
        CountUnpacked(1);
    }
    slot = record;
    m_dwLoaded |= 1u << i;
    MoveToHead();

    // A damaged entry is damage in the file: it ends the work in progress with the
    // database exception, never the program.
    if (!ok && bReport)
        ThrowDatabaseException(kClusterDamaged, failure);
    return ok;
}

DWORD CRecordCluster::CountBackReferences(int i, const std::vector<int>& linkTypes) const
{
    EnsureBuffer();
    const DWORD s = m_offsets.At(2 * i), m = m_offsets.At(2 * i + 1);
    if (m < s || m - s < 4 || (m - s) % 4 != 0 || m > m_buffer.m_nLength)
        ThrowDatabaseException(kClusterDamaged, kClusterSubcodeBackRefBounds);
    DWORD count = 0;
    for (DWORD at = s + 4; at < m; at += 4) {
        DWORD word;
        std::memcpy(&word, m_buffer.m_pData + at, 4);
        if (!word)
            continue;
        const int type = int((word >> 24) & 0x3F);
        for (int t : linkTypes)
            if (t == type) {
                ++count;
                break;
            }
    }
    return count;
}

void CRecordCluster::PutRecord(int i, CRecord* record)
{
    CRecord*& slot = SlotToFill(i);
    if (slot) {
        delete slot;
    } else {
        ++m_nRecords;
        CountUnpacked(1);
    }
    slot = record;
    m_dwLoaded |= 1u << i;
    m_dwChanged |= 1u << i;
    record->m_pCluster = this;
    MoveToHead();
}

CRecord* CRecordCluster::ReplaceRecord(int i, CRecord* record)
{
    if (!IsLoaded(i))
        UnpackSlot(i, TRUE);
    CRecord*& slot = SlotToFill(i);
    CRecord* old = slot;
    if (!old) {
        ++m_nRecords;
        CountUnpacked(1);
    }
    slot = record;
    m_dwLoaded |= 1u << i;
    m_dwChanged |= 1u << i;
    record->m_pCluster = this;
    MoveToHead();
    if (old)
        old->m_pCluster = nullptr;
    return old;
}

CRecord* CRecordCluster::TakeRecord(int i)
{
    if (!IsLoaded(i))
        UnpackSlot(i, TRUE);
    CRecord* record = GetSlot(i);
    m_dwLoaded |= 1u << i;
    m_dwChanged |= 1u << i;
    if (record) {
        m_pSlots[i] = nullptr;
        record->m_pCluster = nullptr;
        CountRecordGone();
    }
    return record;
}

void CRecordCluster::TakeOutUnread(int i)
{
    if (CRecord* record = GetSlot(i)) {
        m_pSlots[i] = nullptr;
        delete record;
        CountRecordGone();
    }
    m_dwLoaded |= 1u << i;
    m_dwChanged |= 1u << i;
}

void CRecordCluster::Pack(DWORD allocationMask)
{
    if (m_dwChanged) {
        // The old bytes are needed for the allocated slots that did not change; where every
        // one did (or none is left), a buffer waiting in a file is never read.
        if (allocationMask & ~m_dwChanged) {
            EnsureBuffer();
        } else {
            m_deferred.Forget();
            m_bTablesDeferred = false;
        }
        CGrowBuffer fresh;
        // Room at once for the kept entries and about what a changed one takes, rather than
        // growing the buffer step by step as the entries go in.
        DWORD changed = 0;
        for (DWORD bits = m_dwChanged & allocationMask; bits; bits &= bits - 1)
            ++changed;
        fresh.Reserve(m_buffer.m_nLength + 64 * changed);
        // The changed records were mostly made long before and their value objects lie
        // apart: asking for all of them first lets the memory fetch them side by side,
        // rather than one record's values after the other's as packing reaches them.
        for (DWORD bits = m_dwChanged & allocationMask; bits; bits &= bits - 1)
            if (const CRecord* record = GetSlot(std::countr_zero(bits)))
                __builtin_prefetch(&record->m_values);
        for (DWORD bits = m_dwChanged & allocationMask; bits; bits &= bits - 1)
            if (const CRecord* record = GetSlot(std::countr_zero(bits)))
                for (int h = 0, held = record->m_values.GetHeldCount(); h < held; ++h)
                    __builtin_prefetch(record->m_values.GetHeldValue(h));
        DWORD offsets[kClusterOffsets];
        for (int i = 0; i < kClusterSlots; ++i) {
            offsets[2 * i] = fresh.m_nLength;
            const DWORD bit = 1u << i;
            if (!(allocationMask & bit)) {
                offsets[2 * i + 1] = fresh.m_nLength;
                continue;
            }
            if (m_dwChanged & bit) {
                const CRecord* record = GetSlot(i);
                if (!record) {
                    // A changed allocated slot without its record cannot be packed; keep
                    // an empty entry rather than invent one.
                    offsets[2 * i + 1] = fresh.m_nLength;
                    continue;
                }
                const DWORD words = record->m_backRefs.m_nLength / 4;
                AppendBytes(fresh, &record->m_nBackRefs, 4);
                AppendBytes(fresh, record->m_backRefs.m_pData, words * 4);
                offsets[2 * i + 1] = fresh.m_nLength;
                record->PackEntry(m_pRegister, fresh);
                if (record->m_wSlotWord || m_slotWords.IsHeld())
                    m_slotWords[i] = record->m_wSlotWord;
            } else {
                const DWORD s = m_offsets.At(2 * i), m = m_offsets.At(2 * i + 1), e = m_offsets.At(2 * i + 2);
                const bool usable = s <= m && m <= e && e <= m_buffer.m_nLength;
                if (usable)
                    AppendBytes(fresh, m_buffer.m_pData + s, m - s);
                offsets[2 * i + 1] = fresh.m_nLength;
                if (usable)
                    AppendBytes(fresh, m_buffer.m_pData + m, e - m);
            }
        }
        offsets[kClusterOffsets - 1] = fresh.m_nLength;
        std::memcpy(m_offsets.Hold(), offsets, sizeof offsets);
        m_paged.Forget();
        std::free(m_buffer.m_pData);
        m_buffer.m_pData = nullptr;
        m_buffer.m_nLength = m_buffer.m_nCapacity = 0;
        m_buffer.TakeFrom(fresh);
        // Nothing is appended to a packed buffer (the next pack makes a fresh one): the room
        // reserved while packing goes back, as a buffer read from the file has none. The
        // clusters of an import of a million new records held more than a quarter unused.
        if (m_buffer.m_nCapacity > m_buffer.m_nLength + 64 && m_buffer.m_nLength > 0)
            if (void* fitted = std::realloc(m_buffer.m_pData, m_buffer.m_nLength)) {
                m_buffer.m_pData = static_cast<BYTE*>(fitted);
                m_buffer.m_nCapacity = m_buffer.m_nLength;
            }
        // The added records' links as their entries now hold them, for the commit. An
        // entry left empty for want of its record has no links to note: with it, nothing
        // noted is trusted and every record is read back.
        if (m_pRegister && m_pRegister->m_bNotingAddedLinks)
            for (DWORD bits = m_dwChanged & allocationMask; bits; bits &= bits - 1) {
                if (const CRecord* record = GetSlot(std::countr_zero(bits)))
                    m_pRegister->NoteAddedLinks(*record);
                else
                    m_pRegister->ForgetAddedLinkNotes();
            }
        m_dwChanged = 0;
        m_bAsSaved = false;
    }
    int deleted = 0;
    if (m_pSlots)
        for (int i = 0; i < kClusterSlots; ++i)
            if (CRecord* record = std::exchange(m_pSlots[i], nullptr)) {
                delete record;
                ++deleted;
            }
    m_pSlots.reset();
    m_dwLoaded = 0;
    m_nRecords = 0;
    CountUnpacked(-deleted);
    if (deleted && m_pRegister)
        Unlink(m_pRegister->m_pMruCluster, m_pRegister->m_pLruCluster);
}

void CRecordCluster::Unload()
{
    if (m_dwChanged == 0xFFFFFFFFu)
        return;
    for (int i = 0; i < kClusterSlots && m_pSlots; ++i) {
        const DWORD bit = 1u << i;
        CRecord* record = m_pSlots[i];
        if (!record || (m_dwChanged & bit))
            continue;
        m_dwLoaded &= ~bit;
        m_pSlots[i] = nullptr;
        delete record;
        CountRecordGone();
    }
}

void CRecordCluster::CountRecordGone()
{
    --m_nRecords;
    CountUnpacked(-1);
    if (m_nRecords != 0)
        return;
    m_pSlots.reset();
    if (m_pRegister)
        Unlink(m_pRegister->m_pMruCluster, m_pRegister->m_pLruCluster);
}

void CRecordCluster::LinkAtHead(CRecordCluster*& head, CRecordCluster*& tail)
{
    m_pPrev = nullptr;
    m_pNext = head;
    if (head)
        head->m_pPrev = this;
    else
        tail = this;
    head = this;
}

void CRecordCluster::Unlink(CRecordCluster*& head, CRecordCluster*& tail)
{
    if (m_pPrev)
        m_pPrev->m_pNext = m_pNext;
    else if (head == this)
        head = m_pNext;
    if (m_pNext)
        m_pNext->m_pPrev = m_pPrev;
    else if (tail == this)
        tail = m_pPrev;
    m_pPrev = m_pNext = nullptr;
}

namespace {

// The flex buffer's frame and the code of its damage, as its own load reads them.
constexpr WORD kSavedBufferMarker = 0xFD04;
constexpr WORD kSavedBufferVersion = 0;
constexpr int kSavedBufferExpected = 8048;
constexpr int kSavedBufferUnsupported = 8091;
constexpr int kSavedBufferDamaged = 8013;

WORD WordAt(const BYTE* bytes)
{
    return WORD(bytes[0] | (bytes[1] << 8));
}
DWORD DwordAt(const BYTE* bytes)
{
    return DWORD(WordAt(bytes)) | (DWORD(WordAt(bytes + 2)) << 16);
}

// The parts of a saved cluster's lead, checked in the order its load reads them.
struct CLeadShape {
    WORD version = 0;
    int width = 1;
    DWORD headerBytes = 0; // code, offsets and slot words: the checksum block
    DWORD leadBytes = 0;
    DWORD bufferBytes = 0;
};

CLeadShape ReadLead(const BYTE* bytes, DWORD available, ULONGLONG fileLength)
{
    auto need = [&](DWORD count) {
        if (available < count)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    };
    CLeadShape shape;
    need(4);
    if (WordAt(bytes) != kClusterMarker)
        ThrowDatabaseException(kClusterExpected, 1);
    shape.version = WordAt(bytes + 2);
    if (shape.version > kClusterVersion)
        ThrowDatabaseException(kClusterUnsupported, 2);
    need(5);
    const BYTE code = bytes[4];
    if (code > 2)
        ThrowDatabaseException(kClusterDamaged, 6);
    shape.width = code == 0 ? 1 : (code == 1 ? 2 : 4);
    if (available < 5 + DWORD(kClusterOffsets * shape.width))
        ThrowDatabaseException(kClusterDamaged, 3 + code);
    shape.headerBytes = 1 + DWORD(kClusterOffsets * shape.width) + (shape.version >= 1 ? kClusterSlots * 2 : 0);
    need(4 + shape.headerBytes + 2);
    const BYTE* buffer = bytes + 4 + shape.headerBytes + 2;
    need(4 + shape.headerBytes + 2 + 8);
    if (WordAt(buffer) != kSavedBufferMarker)
        ThrowDatabaseException(kSavedBufferExpected, 15);
    if (WordAt(buffer + 2) != kSavedBufferVersion)
        ThrowDatabaseException(kSavedBufferUnsupported, 16);
    shape.bufferBytes = DwordAt(buffer + 4);
    if (ULONGLONG(shape.bufferBytes) > fileLength)
        ThrowDatabaseException(kSavedBufferDamaged, 19);
    shape.leadBytes = 4 + shape.headerBytes + 2 + 8;
    return shape;
}

} // namespace

void CRecordCluster::MeasureSaved(const BYTE* bytes, DWORD available, ULONGLONG fileLength, DWORD* leadBytes,
                                  DWORD* bufferBytes)
{
    const CLeadShape shape = ReadLead(bytes, available, fileLength);
    *leadBytes = shape.leadBytes;
    *bufferBytes = shape.bufferBytes;
}

void CRecordCluster::LoadSaved(const BYTE* bytes, DWORD available, ULONGLONG fileLength,
                               const std::shared_ptr<CKeptFile>& file, ULONGLONG at, WORD bufferSum, BOOL scrambled,
                               DWORD keyA, DWORD keyB)
{
    DropRecords();
    try {
        const CLeadShape shape = ReadLead(bytes, available, fileLength);
        const BYTE* header = bytes + 4;
        if (ArchiveChecksum::FoldRun(0, header, shape.headerBytes) != WordAt(header + shape.headerBytes))
            ThrowDatabaseException(kClusterDamaged, 7);
        const BYTE* packed = header + 1;
        for (int i = 0; i < kClusterOffsets; ++i) {
            DWORD v = 0;
            for (int b = 0; b < shape.width; ++b)
                v |= DWORD(packed[i * shape.width + b]) << (8 * b);
            m_offsets[i] = v;
        }
        if (shape.version >= 1) {
            const BYTE* words = packed + kClusterOffsets * shape.width;
            for (int i = 0; i < kClusterSlots; ++i)
                if (const WORD word = WordAt(words + 2 * i))
                    m_slotWords[i] = word;
        }
        // The buffer's block sum starts with its length, folded most significant byte first.
        const DWORD count = shape.bufferBytes;
        const BYTE length[4] = {BYTE(count >> 24), BYTE(count >> 16), BYTE(count >> 8), BYTE(count)};
        const WORD seed = ArchiveChecksum::FoldRun(0, length, 4);
        if (count == 0) {
            if (seed != bufferSum)
                ThrowDatabaseException(kSavedBufferDamaged, 19);
        } else {
            m_deferred.file = file;
            m_deferred.offset = at + shape.leadBytes;
            m_deferred.length = count;
            m_deferred.seed = seed;
            m_deferred.stored = bufferSum;
            m_bScrambled = scrambled != FALSE;
            m_scrambleA = keyA;
            m_scrambleB = keyB;
        }
        if (!IsValid())
            ThrowDatabaseException(kClusterDamaged, 8);
        m_bAsSaved = true;
    } catch (...) {
        DropRecords();
        throw;
    }
}

BOOL CRecordCluster::IsValid() const
{
    if (m_offsets.At(0) != 0 || m_offsets.At(kClusterOffsets - 1) != BufferLength())
        return FALSE;
    for (int i = 1; i < kClusterOffsets; ++i)
        if (m_offsets.At(i) < m_offsets.At(i - 1))
            return FALSE;
    return TRUE;
}

void CRecordCluster::Serialize(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB)
{
    if (ar.IsStoring()) {
        EnsureBuffer();
        WriteFrameWord(ar, kClusterMarker, kClusterVersion);
        BeginChecksumBlock(ar);
        const DWORD length = m_offsets.At(kClusterOffsets - 1);
        const BYTE code = length <= 0xFF ? 0 : (length <= 0xFFFF ? 1 : 2);
        ar << code;
        BYTE packed[kClusterOffsets * 4];
        const int width = code == 0 ? 1 : (code == 1 ? 2 : 4);
        for (int i = 0; i < kClusterOffsets; ++i)
            for (int b = 0; b < width; ++b)
                packed[i * width + b] = BYTE(m_offsets.At(i) >> (8 * b));
        ar.Write(packed, UINT(kClusterOffsets * width));
        BYTE words[kClusterSlots * 2];
        for (int i = 0; i < kClusterSlots; ++i) {
            words[2 * i] = BYTE(m_slotWords.At(i));
            words[2 * i + 1] = BYTE(m_slotWords.At(i) >> 8);
        }
        ar.Write(words, sizeof words);
        EndChecksumBlockAndCheck(ar, kClusterDamaged, 7);
        if (scrambled) {
            CGrowBuffer copy(m_buffer);
            if (copy.m_nLength)
                ScrambleBuffer(copy.m_pData, copy.m_nLength, keyA, keyB);
            copy.Serialize(ar);
        } else {
            const_cast<CGrowBuffer&>(m_buffer).Serialize(ar);
        }
        return;
    }

    DropRecords();
    try {
        const WORD version = ReadFrameWord(ar, kClusterMarker, kClusterVersion, kClusterExpected, kClusterUnsupported);
        BeginChecksumBlock(ar);
        BYTE code = 0;
        ar >> code;
        if (code > 2)
            ThrowDatabaseException(kClusterDamaged, 6);
        const int width = code == 0 ? 1 : (code == 1 ? 2 : 4);
        BYTE packed[kClusterOffsets * 4];
        const UINT bytes = UINT(kClusterOffsets * width);
        if (ar.Read(packed, bytes) != bytes)
            ThrowDatabaseException(kClusterDamaged, 3 + code);
        for (int i = 0; i < kClusterOffsets; ++i) {
            DWORD v = 0;
            for (int b = 0; b < width; ++b)
                v |= DWORD(packed[i * width + b]) << (8 * b);
            m_offsets[i] = v;
        }
        if (version >= 1) {
            BYTE words[kClusterSlots * 2];
            if (ar.Read(words, sizeof words) != sizeof words)
                AfxThrowArchiveException(CArchiveException::endOfFile);
            for (int i = 0; i < kClusterSlots; ++i)
                if (const WORD word = WORD(words[2 * i] | (words[2 * i + 1] << 8)))
                    m_slotWords[i] = word;
        }
        EndChecksumBlockAndCheck(ar, kClusterDamaged, 7);
        // The entries are read when first used, from the file the archive reads.
        if (m_buffer.SerializeOrDefer(ar, &m_deferred)) {
            m_bScrambled = scrambled != FALSE;
            m_scrambleA = keyA;
            m_scrambleB = keyB;
        } else if (scrambled && m_buffer.m_nLength) {
            ScrambleBuffer(m_buffer.m_pData, m_buffer.m_nLength, keyA, keyB);
        }
        if (!IsValid())
            ThrowDatabaseException(kClusterDamaged, 8);
    } catch (...) {
        DropRecords();
        throw;
    }
}
