// Thirty-two records of a register in one buffer of packed entries with an offset table.
// A slot is unpacked into a record object on first use; changed slots are packed back
// into the buffer before the cluster is saved. Opened from a file of the disk, the buffer
// is read from the file when it is first needed (CDeferredBytes).
#pragma once

#include "core/storage/deferred_bytes.h"
#include "core/text/byte_buffer.h"
#include "platform/base/types.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class CArchive;
class CFile;
class CKeptFile;
class CRecord;
class CRecordRegister;

constexpr int kClusterSlots = 32;
constexpr int kClusterOffsets = 2 * kClusterSlots + 1;

// The code of a damaged cluster, with the subcodes of the checks made while a record is
// decoded for use (those of loading are 3 to 8).
constexpr int kClusterDamaged = 8007;
constexpr int kClusterSubcodeEntryBounds = 9;     // the entry's offsets leave no room
constexpr int kClusterSubcodeEntryFields = 10;    // the field bytes do not decode
constexpr int kClusterSubcodeBackRefBounds = 11;  // the back-reference area is unusable
constexpr int kClusterSubcodeFieldDecode = 12;    // one field does not decode
constexpr int kClusterSubcodePagedTables = 13;    // a paged copy's offsets do not fit its buffer

// A cluster's table of N values, held only while some are needed: a cluster whose buffer
// waits in the file of added clusters keeps its offsets there with it (at a million added
// records, 31,250 clusters would hold 8 MB of them that nothing reads), and the slot words,
// which are mostly all 0, are made only for the first one that is not. Read, a table not
// held answers 0; written to, it is made (all 0) first.
template <class T, int N>
class CClusterTable {
public:
    static constexpr std::size_t kBytes = std::size_t(N) * sizeof(T);

    T& operator[](int i) { return Hold()[i]; }
    T operator[](int i) const { return At(i); }
    T At(int i) const { return m_values ? m_values[i] : T(); }
    T* Hold()
    {
        if (!m_values)
            m_values.reset(new T[N]());
        return m_values.get();
    }
    bool IsHeld() const { return m_values != nullptr; }
    void LetGo() { m_values.reset(); }

private:
    std::unique_ptr<T[]> m_values;
};

class CRecordCluster {
public:
    CRecordCluster(CRecordRegister* reg, DWORD firstRecord);
    ~CRecordCluster();
    CRecordCluster(const CRecordCluster&) = delete;
    CRecordCluster& operator=(const CRecordCluster&) = delete;

    void DropRecords();
    // Builds slot i's record object from its entry. A damaged entry leaves a partly
    // decoded record in the slot and answers false; with bReport it raises the database
    // exception instead of answering.
    BOOL UnpackSlot(int i, BOOL bReport);
    // Non-zero back-references of slot i whose link type is in the list, read from the
    // buffer; damaged bounds raise the database exception.
    DWORD CountBackReferences(int i, const std::vector<int>& linkTypes) const;
    // Slot i's field bytes in the buffer; false when its offsets are unusable.
    BOOL GetFieldBytes(int i, const BYTE** data, DWORD* length) const;
    // Adds back-reference words to entries whose records are not unpacked, in the packed
    // buffer itself: each word takes the first free place of its entry's words, as a
    // record's own buffer gives it, while the entry counts fewer words than it holds, and
    // otherwise goes on after them; the field bytes are copied as they are, never decoded.
    // words: slots and words, the slots in rising order. False, with the cluster as it was,
    // when a slot named is unpacked or changed, or the offsets are unusable.
    BOOL AddPackedBackReferences(const std::vector<std::pair<int, DWORD>>& words);

    void PutRecord(int i, CRecord* record);
    CRecord* ReplaceRecord(int i, CRecord* record);
    CRecord* TakeRecord(int i);
    // Takes slot i's record out without reading its entry (deleting its object, if any),
    // for a record that goes whatever its bytes hold.
    void TakeOutUnread(int i);
    void Pack(DWORD allocationMask);
    void Unload();
    void LinkAtHead(CRecordCluster*& head, CRecordCluster*& tail);
    void Unlink(CRecordCluster*& head, CRecordCluster*& tail);
    void Serialize(CArchive& ar, BOOL scrambled, DWORD keyA, DWORD keyB);
    BOOL IsValid() const;

    // The most bytes a saved cluster takes from its frame to its buffer's length.
    static constexpr DWORD kMaxLeadBytes = 4 + 1 + kClusterOffsets * 4 + kClusterSlots * 2 + 2 + 4 + 4;
    // The saved cluster whose lead (frame to buffer length) is in bytes: the lead's length
    // and the buffer's, checked as a load checks them (the damage raises the database
    // exception, too few bytes the archive's end of file). fileLength bounds the buffer.
    static void MeasureSaved(const BYTE* bytes, DWORD available, ULONGLONG fileLength, DWORD* leadBytes,
                             DWORD* bufferBytes);
    // Takes the saved cluster whose lead is in bytes; its buffer follows the lead in the
    // file, and its saved sum is bufferSum. A damaged header raises the database exception
    // that the load would have raised.
    void LoadSaved(const BYTE* bytes, DWORD available, ULONGLONG fileLength, const std::shared_ptr<CKeptFile>& file,
                   ULONGLONG at, WORD bufferSum, BOOL scrambled, DWORD keyA, DWORD keyB);

    BOOL IsLoaded(int i) const { return (m_dwLoaded >> i) & 1; }
    CRecord* GetSlot(int i) const { return m_pSlots ? m_pSlots[i] : nullptr; }

    CRecordCluster* m_pPrev = nullptr;
    CRecordCluster* m_pNext = nullptr;
    CRecordRegister* m_pRegister;
    DWORD m_dwLoaded = 0;
    DWORD m_dwChanged = 0;
    // The unpacked records by slot, made with the first one and let go with the last: most
    // clusters of a large register hold none (a million records kept packed are 31,250
    // clusters, whose 32 pointers each would take 7.75 MB).
    std::unique_ptr<CRecord*[]> m_pSlots;
    LONG m_nRecords = 0;
    DWORD m_nFirstRecord;
    // The entries' bounds in the buffer: slot i's back-references from 2i, its fields from
    // 2i + 1 to 2i + 2. Let go with the buffer when it goes to the file of added clusters.
    mutable CClusterTable<DWORD, kClusterOffsets> m_offsets;
    // Read from the file when first needed; the scramble is undone then.
    mutable CGrowBuffer m_buffer;
    mutable CClusterTable<WORD, kClusterSlots> m_slotWords;

    // Whether the buffer still waits in the file.
    bool IsBufferDeferred() const { return m_deferred.IsPending(); }
    // Whether the cluster was made from the file (LoadSaved) and nothing of it has been
    // changed or packed since, so that its saved form still holds what it holds.
    bool IsUnchanged() const { return m_bAsSaved && m_dwChanged == 0; }
    // Whether it can be let go and made again from its saved form: unchanged, and none of
    // its records unpacked.
    bool IsAsSaved() const { return IsUnchanged() && m_dwLoaded == 0 && m_nRecords == 0; }
    // Reads a buffer that waits in the file; a damaged one raises the database exception.
    void EnsureBuffer() const;

    // Appends the packed buffer of a cluster with no record unpacked and nothing changed to
    // kept (the register's file of added clusters), its offsets after it, and lets go of
    // them: they are read back from there, and checked, when next needed. False, the
    // buffer kept, when there is nothing to write or the file's end cannot be found.
    BOOL PageOut(const std::shared_ptr<CKeptFile>& kept);
    // Whether a copy of the buffer as it is lies in such a file.
    bool HasPagedCopy() const { return m_paged.IsPending(); }
    // Lets go of a buffer read back from its paged copy, when nothing of the cluster has
    // changed since; false otherwise. No pointer into the buffer may be held.
    BOOL LetGoOfPagedBuffer();

private:
    // The bytes of the offsets that follow the buffer in its paged copy.
    static constexpr DWORD kPagedTableBytes = DWORD(CClusterTable<DWORD, kClusterOffsets>::kBytes);
    DWORD BufferLength() const
    {
        if (!m_deferred.IsPending())
            return m_buffer.m_nLength;
        return m_bTablesDeferred ? m_deferred.length - kPagedTableBytes : m_deferred.length;
    }
    // Takes the offsets from the end of a buffer just read from its paged copy; a copy too
    // short for them, or whose offsets do not fit what is left, raises the database
    // exception, the cluster left waiting for the copy as it was.
    void TakeTablesFromPagedCopy() const;
    // Lets go of the buffer and its offsets, to be read from the paged copy when next needed.
    void WaitForPagedCopy() const;
    mutable CDeferredBytes m_deferred;
    // Where the buffer's paged copy lies (PageOut); forgotten when the buffer changes.
    CDeferredBytes m_paged;
    // Whether the bytes m_deferred waits for are the paged copy, the offsets at their end.
    mutable bool m_bTablesDeferred = false;
    // Made from the file and not packed since (see IsAsSaved).
    bool m_bAsSaved = false;
    bool m_bScrambled = false;
    DWORD m_scrambleA = 0, m_scrambleB = 0;

    void MoveToHead();
    // Slot i to put a record in, the slots made when there are none.
    CRecord*& SlotToFill(int i);
    // Counts a record gone from its slot: with the last one go the slots, and the cluster
    // leaves the register's list of clusters with unpacked records.
    void CountRecordGone();
    void CountUnpacked(int delta);
};

// Where the clusters of a register opened from a file of the disk lie: each cluster's
// frame and the sum saved after its buffer, by cluster index (0 where the file holds none),
// read from the file kept open while the database is. A cluster is made from its entry
// when its records are first read; one that is still as saved may be let go again (its
// slot in the register emptied), to be made again from the same entry when next needed.
struct CSavedClusters {
    struct Entry {
        ULONGLONG at = 0;
        WORD bufferSum = 0;
    };
    std::shared_ptr<CKeptFile> file;
    ULONGLONG fileLength = 0;
    BOOL scrambled = FALSE;
    DWORD keyA = 0, keyB = 0;
    std::vector<Entry> entries;
    // The clusters whose entries are not made.
    LONG waiting = 0;
    // The indexes of the clusters made from their entries, the earliest made first (a
    // cluster made, let go and made again is listed once more); only some may still be as
    // saved.
    std::deque<LONG> made;
};
