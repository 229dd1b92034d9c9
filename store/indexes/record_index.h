// An ordered, filtered list of one register's records: the numbers of the records that
// meet its selection criteria, in the order of its sort order, with a tag bit per
// position. The register keeps its indexes current as records are added, changed and
// removed; a whole index is built from a narrower source index or from the register.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/base/types.h"
#include "store/indexes/column_def.h"
#include "store/indexes/index_definition.h"
#include "store/indexes/index_key_cache.h"
#include "store/indexes/noted_records.h"
#include "store/records/record_number_array.h"

#include <memory>
#include <vector>

class CProgressWnd;
class CRecord;
class CRecordRegister;

class CRecordIndex : public CObject {
    DECLARE_DYNAMIC(CRecordIndex)
public:
    // Without columns (or with none), one column per sort key, in key order.
    CRecordIndex(const char* name, const char* description, CRecordRegister* reg, const CIndexSortOrder& order,
                 const CIndexCriteria& criteria, BOOL selector, BOOL standard, int imageIndex,
                 const CColumnDefList* columns = nullptr);
    // An empty index of the register, to be loaded from a file: its sort order and
    // criteria start as the empty ones given, of the classes the file's forms load into.
    CRecordIndex(CRecordRegister* reg, const CIndexSortOrder& emptyOrder, const CIndexCriteria& emptyCriteria);
    ~CRecordIndex() override;
    CRecordIndex(const CRecordIndex&) = delete;
    CRecordIndex& operator=(const CRecordIndex&) = delete;

    void SetRegister(CRecordRegister* reg);
    // Empties the numbers and the tag bits.
    void Clear();
    // Clear, the construction columns back and both user values -1.
    void ResetColumns();

    // The saved form in the database file: marker byte 0x8D, version 3, the numbers, then
    // in a checksum block the selector flag, sort order, criteria, names, columns, user
    // values, tag bits, row data, stale row, deletable flag and picture. A load that
    // fails leaves the index reset and passes the error on.
    void Serialize(CArchive& ar) override;
    static constexpr BYTE kMarker = 0x8D;
    static constexpr BYTE kVersion = 3;

    LONG GetCount() const
    {
        TakeInNotedRecords();
        return LONG(m_numbers.GetCount());
    }
    DWORD GetAt(LONG p) const
    {
        TakeInNotedRecords();
        return m_numbers.GetAt(DWORD(p));
    }

    // --- Upkeep.
    LONG FindRecordPosition(LONG n, int variant);
    // The position given to n, or -1 when it does not meet the criteria.
    LONG InsertRecord(LONG n, int variant);
    // Record n goes in as InsertRecord puts it. While the register's change set is open,
    // a list ordered by one key whose images are kept only notes the record with its
    // image (in CNotedRecords, which keeps them small; without it, when the list of every
    // record by the same key keeps that very image) and takes in every record it noted
    // at once, in the order InsertRecord would have given them, the first time anything
    // reads the list or at the end of the change set: a change set that adds many records
    // does not search the list and open a gap for each one.
    // The first key's image of the record being passed to the lists, with the list that
    // made it: a list whose images that list lends takes it rather than making it again.
    struct CPassedImage {
        const CRecordIndex* madeBy = nullptr;
        CIndexKeyCache::Image image;
    };
    void InsertRecordWhenRead(LONG n, int variant, CPassedImage& passed);
    void InsertRecordWhenRead(LONG n, int variant)
    {
        CPassedImage passed;
        InsertRecordWhenRead(n, variant, passed);
    }
    // Takes in the records noted by InsertRecordWhenRead.
    void TakeInNotedRecords() const
    {
        if (m_noted.GetCount())
            const_cast<CRecordIndex*>(this)->MergeNotedRecords();
    }
    LONG GetNotedCount() const { return m_noted.GetCount(); }
    // How many of those are noted without their images, which another list lends.
    LONG GetLentCount() const { return m_nLent; }
    // Takes in the noted records, then lets go of the first key's kept images: searches
    // read the records again until they have read as many as the list holds, and then
    // make the images afresh from the records.
    void LetGoOfKeyImages();
    // Before this list's image of record n (every image, when n < 0) changes or goes, or
    // the list goes: the lists that noted records with those images lent keep copies.
    void TakeBackLentImages(LONG n = -1);
    int RemoveRecord(LONG n, int variant);
    // After an edit of record n: out by its values of the variant (those before the edit),
    // back in by its present ones. When the edit changed none of the keys and left the
    // record's membership as it was, the record keeps its place and nothing moves; a list
    // that shows running balances always takes it out and back. TRUE when the list was
    // changed.
    BOOL MoveRecord(LONG n, int before);

    // --- Tags (the register's tag set is the truth; these are per-position copies).
    void SetTagAt(LONG p, BOOL tagged);
    void SetAllTagBits(BOOL tagged);
    LONG NextTaggedPosition(LONG p);
    LONG PrevTaggedPosition(LONG p);
    void FindFirstTagged();
    void FindLastTagged();
    // After a build: the bits from the register's tag set.
    void RecomputeTagBits();
    BOOL IsTagBitSet(LONG p) const
    {
        TakeInNotedRecords();
        return p >= 0 && p < LONG(m_tagBits.size()) && m_tagBits[std::size_t(p)];
    }

    // --- The record the list showed last, kept in the document's settings.
    void SavePosition(LONG n);
    LONG LoadPosition() const;

    // --- The background consistency check, 500 entries a step.
    BOOL RestartCheck();
    // One step; true while there is more to check. A damaged index sets *rebuild.
    BOOL CheckDuplicates(BOOL* rebuild);

    // --- Search and build.
    // Narrows lo..hi to the positions that can meet the criteria; false when none can.
    BOOL NarrowRange(const CIndexCriteria& criteria, LONG& lo, LONG& hi, int variant);
    // The first matching position at or after start, passing over the excluded record;
    // kNotFound when none matches, kSearchRefused when the user declined a long search.
    LONG Search(const CIndexCriteria& criteria, LONG start, LONG excluded, DWORD flags, int variant);
    static constexpr LONG kNotFound = -1;
    static constexpr LONG kSearchRefused = -2;
    static constexpr DWORD kAskBeforeLongSearch = 2;

    // Fills the index from a source index of the same register, or from the whole
    // register when there is none.
    void BuildFrom(CRecordIndex* source, CProgressWnd* progress, int variant);
    void Rebuild(CRecordIndex* source, CProgressWnd* progress);
    void SetSortOrder(const CIndexSortOrder& order);
    void SetCriteria(const CIndexCriteria& criteria);
    void ChangeSortOrder(const CIndexSortOrder& order, CRecordIndex* source);
    void ChangeCriteria(const CIndexCriteria& criteria, CRecordIndex* source);
    void Redefine(const CIndexSortOrder& order, const CIndexCriteria& criteria, CRecordIndex* source);

    // Builds every index of the list (all of one register) in one pass over the
    // register, moving finished work out to temporary files to keep memory down.
    static void RebuildAllThroughFiles(const std::vector<CRecordIndex*>& indexes, CProgressWnd* progress, int variant);
    // Moves a large finished index out to the named file; true when it did.
    BOOL FinishBuild(const char* fileName);
    // Reads an index moved out by FinishBuild back; false (the index left empty) when the
    // file cannot be read.
    BOOL ReloadFromTempFile(const char* fileName);

    const CIndexSortOrder& GetSortOrder() const { return *m_pSortOrder; }
    // Whether the first key's images of the listed records are kept and still hold, so
    // that searches by the present values compare them instead of reading records.
    BOOL KeepsKeyImages() const { return KeyCacheHolds(); }
    const CIndexCriteria& GetCriteria() const { return *m_pCriteria; }

    // Indexes this size or larger go out to a temporary file during a rebuild.
    static constexpr LONG kMoveOutThreshold = 10000;
    static constexpr LONG kCheckStep = 500;
    static constexpr LONG kLongSearch = 2000;
    // A search shows the wait cursor above this many positions past the first; a build
    // from a source, or from the whole register, from this many records on.
    static constexpr LONG kWaitSearch = 100;
    static constexpr LONG kWaitBuild = 200;

    int m_nImageIndex = -1;
    CString m_strName;
    CRecordRegister* m_pRegister = nullptr;
    BOOL m_bSelector = 0;
    CRecordNumberArray m_numbers;
    CString m_strDescription;
    CString m_strSearchTitle;
    BOOL m_bDeletable = 1;
    LONG m_nUserValue1 = -1;
    LONG m_nUserValue2 = -1;
    BOOL m_bTrackTags = 0;
    std::vector<bool> m_tagBits;
    LONG m_nTagged = 0;
    LONG m_nFirstTagged = -1;
    BOOL m_bFirstTaggedKnown = 0;
    LONG m_nLastTagged = -1;
    BOOL m_bLastTaggedKnown = 0;
    LONG m_nFirstStaleRow = 0;
    BOOL m_bStandard = 0;
    LONG m_nCheckPos = -1;
    // The columns the lists show, and those given at construction (not saved).
    CColumnDefList m_columns;
    CColumnDefList m_defaultColumns;
    // Every record type of this program keeps no row data: key -1, size 0.
    int m_nRowDataKey = -1;
    int m_nRowDataSize = 0;

private:
    // Compares record n (by variant) with the record at position p (current values).
    int CompareWithPosition(CRecord& record, int variant, LONG p);
    // The same, the first key told by images: record's image against the kept image of
    // the record at p, the later keys (on a tie) by their values.
    int CompareImageWithPosition(const CIndexKeyCache::Image& image, CRecord& record, int variant, LONG p);
    // Whether the first key's images are kept for every listed record and still hold.
    // A search that finds them missing counts the records it reads, and fills them once
    // such searches have read as many records as the index lists.
    BOOL KeyCacheReady(LONG reads);
    BOOL KeyCacheHolds() const { return m_keyCache.IsValid() && m_keyCache.GetStamp() == m_numbers.GetChangeStamp(); }
    BOOL FillKeyCache();
    // The image of record's value of the first key, by variant; false when it has none.
    BOOL MakeRecordImage(CRecord& record, int variant, CIndexKeyCache::Image& image);
    // Whether record's values of the variant and its present ones give it the same
    // membership and the same place: every key compares equal and the criteria say the
    // same of both. *listed receives whether the record is a member.
    BOOL KeepsPlace(CRecord& record, int before, BOOL* listed);
    void SortNumbers(int variant);
    void MergeNotedRecords();
    // Lists record n (which meets the criteria) at its place, comparing its image, when
    // given, with the kept ones; the position.
    LONG InsertWithImage(LONG n, int variant, CRecord& record, const CIndexKeyCache::Image* image);
    // --- Images lent to lists that note records without them.
    // The list of the register that holds every record by the same first key, whose kept
    // (or noted) image of record n is image itself; null when there is none.
    CRecordIndex* LenderOf(LONG n, const CIndexKeyCache::Image& image);
    // Borrowers: the images of the records noted with lent ones, copied from the lender
    // (or, where it has lost one, made from the record) and noted with each record.
    void CopyLentImages();
    // Borrowers: where the lent images are, the lender's key cache or what is left of it.
    const CIndexKeyCache* LentImages() const { return m_pLender ? &m_pLender->m_keyCache : m_pLentLeftover.get(); }
    // Borrowers about to let go of their images, listing none yet: the noted records, all
    // with lent images, listed in their order without keeping an image. False (nothing
    // done) when that cannot be.
    bool ListLentRecordsAlone();
    // Borrowers: no record is noted with a lent image any more.
    void ForgetLender();
    // The key cache's images dropped, once the lists they were lent to took them back.
    void DropKeyImages();

    // Where a record goes among the listed records from position from on (all of those
    // before from order before it or equal): after every one that orders before it or
    // equal. compare(p) orders the record against position p.
    template <typename Compare> static LONG PositionAfterEqual(LONG from, LONG count, Compare compare);

    std::unique_ptr<CIndexSortOrder> m_pSortOrder;
    std::unique_ptr<CIndexCriteria> m_pCriteria;
    CIndexKeyCache m_keyCache;
    // The records InsertRecordWhenRead noted and the list does not hold yet, in the order
    // they came, with the image each goes in by.
    CNotedRecords m_noted;
    // The list that lends the images of m_nLent noted records (or, once it let go of
    // them, the images it handed over), and how many lists note
    // records with images this one lends (an upper bound: a list let go of while it
    // still borrowed is not told).
    CRecordIndex* m_pLender = nullptr;
    // The lender's key cache, handed over when the lender let go of it (m_pLender null).
    std::shared_ptr<const CIndexKeyCache> m_pLentLeftover;
    LONG m_nLent = 0;
    LONG m_nBorrowers = 0;
};
