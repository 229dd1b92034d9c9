// The animal register's sire/dam table: every animal's father, mother and
// "ignore in inbreeding calculations" flag in flat arrays, kept in step with
// the register's changes, plus the working state of the pedigree walk and the
// memo of its answers.
#pragma once

#include "pedigree/coefficient_memo.h"
#include "pedigree/coefficient_result.h"
#include "pedigree/pending_parents.h"
#include "pedigree/record_number_map.h"
#include "pedigree/table_memory.h"
#include "pedigree/whole_pass_trigger.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_edit_handler.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CProgressWnd;
class CRecordBitset;
class CRecordRegister;

// An animal's sex as the table keeps it: the walks down the offspring links follow
// a father's children through the father link and a mother's through the mother
// link, and an animal whose sex is not set through neither.
enum class AnimalSex : uint8_t { Female = 0, Male = 1, NotSet = 2 };

// One animal's parent links as its record holds them; kNoRecord for a link not
// set.
struct ParentLinks {
    DWORD father = kNoRecord;
    DWORD mother = kNoRecord;
    BOOL locked = FALSE;
    AnimalSex sex = AnimalSex::NotSet;
};

// How the table reads the father, mother, lock and sex of a record. The animal
// record type supplies one; CFieldParentLinks reads them from single fields.
class CParentLinkReader {
public:
    virtual ~CParentLinkReader() = default;
    virtual ParentLinks ReadParents(CRecordRegister& reg, LONG n) const = 0;
    // The sex alone, for a table loaded from a file, which holds no sexes.
    virtual AnimalSex ReadSex(CRecordRegister& reg, LONG n) const = 0;
};

// Reads the links from two link fields, a flag field and, where a sex field is
// given, that flag (1 male, 0 female) through the register's single-field
// decoding, so that no record is unpacked. Without a sex field every sex reads as
// not set.
class CFieldParentLinks : public CParentLinkReader {
public:
    CFieldParentLinks(int fatherField, int motherField, int lockField, int sexField = -1)
        : m_nFather(fatherField), m_nMother(motherField), m_nLock(lockField), m_nSex(sexField)
    {
    }
    ParentLinks ReadParents(CRecordRegister& reg, LONG n) const override;
    AnimalSex ReadSex(CRecordRegister& reg, LONG n) const override;

private:
    int m_nFather, m_nMother, m_nLock, m_nSex;
};

// The children of one animal through one of its links, in record order.
struct ChildSpan {
    const DWORD* first = nullptr;
    const DWORD* last = nullptr;
    const DWORD* begin() const { return first; }
    const DWORD* end() const { return last; }
    bool empty() const { return first == last; }
};

// What a walk down the offspring links reports: each animal it meets, at each
// generation index, with the number of lines of descent that reach it there.
// Slots number the animals in the order the walk first meets them (0, 1, 2 ...),
// and an animal's first visit comes before any of a later slot.
class CDescendantVisitor {
public:
    virtual ~CDescendantVisitor() = default;
    virtual void Visit(DWORD animal, DWORD slot, int generation, int64_t lines) = 0;
};

class CLinkageTable : public CRecordEditHandler {
    DECLARE_DYNAMIC(CLinkageTable)
public:
    // The reader is not owned; null only for a table fed directly (SetParents).
    explicit CLinkageTable(CRecordRegister* reg = nullptr, const CParentLinkReader* reader = nullptr);
    ~CLinkageTable() override;

    // --- The register's notifications.
    void Serialize(CArchive& ar) override;
    void BuildIfNeeded(CArchive& ar) override;
    void OnBeginChanges(DWORD stamp) override;
    void OnRollbackChanges(const CIdList& added, const CIdList& changed) override;
    // A change set that is committed can no longer be rolled back: its parents enter the
    // committed table at once, and its pending copy goes before the commit builds the
    // lists (a million added animals held 24 MB there through the commit). Parents the
    // follow-up rounds change enter it when the set ends.
    void OnCommitChanges(DWORD stamp, const CIdList& added, const CIdList& changed) override;
    void OnEndChanges(DWORD stamp) override;
    void OnRecordAdded(LONG n) override { UpdateParents(n); }
    void OnRecordStored(LONG n) override { UpdateParents(n); }
    void OnBeforeRecordRemoved(LONG n) override;
    void OnRecordRemoved(LONG n) override;
    void OnAllRecordsRemoved() override;
    void Rebuild() override;

    // --- The pedigree consistency checks of the database's check command: the sex of
    // the animals named as fathers and mothers (by animals, matings and trial matings),
    // the genetics and generation-gap checks of the animal record type, and circular
    // ancestry within 8, 16 or 32 generations.
    static constexpr DWORD kCheckSexInAnimals = 1;
    static constexpr DWORD kCheckSexInMatings = 2;
    static constexpr DWORD kCheckSexInTrialMatings = 4;
    static constexpr DWORD kCheckGenetics = 8;
    static constexpr DWORD kCheckGenerationGaps = 64;
    static constexpr DWORD kCheckCircularity8 = 128;
    static constexpr DWORD kCheckCircularity16 = 256;
    static constexpr DWORD kCheckCircularity32 = 512;
    void ListChecks(RecordCheckList& checks) override;
    BOOL RunCheck(CProgressWnd* progress, DWORD selected, CStringArray& problems) override;
    // The lines for the records of reg that name the animal through linkType although
    // its sex (sexText: "is male", "is of unknown sex") says otherwise.
    void DescribeLinkConflict(DWORD animal, CRecordRegister* reg, int linkType, const CString& title,
                              const CString& sexText, CStringArray& lines);

    // --- Feeding without a register (imports, tests, whole-pedigree tools): the
    // committed table is changed directly and the memo emptied.
    void SetParents(DWORD n, DWORD father, DWORD mother, BOOL locked = FALSE);
    void SetSex(DWORD n, AnimalSex sex);
    void Clear();

    // --- Readers: the pending copy while a change set is open, else the
    // committed table. A parent beyond the register's highest record reads as
    // unknown.
    DWORD GetMother(DWORD n) const;
    DWORD GetFather(DWORD n) const;
    BOOL IsInbreedingLocked(DWORD n) const;
    // The sex of record n (not set beyond the table). A table loaded from a file
    // reads each record's sex from the register the first time it is asked.
    AnimalSex GetSex(DWORD n);
    // The animals naming n as their father (byFather) or mother, as the readers
    // above see the parents, in record order. The index behind it is made in one
    // pass over the table when first asked and kept until a parent or the record
    // limit changes; the span holds until then.
    ChildSpan GetChildren(DWORD n, bool byFather);
    // The listed animals (generation index 0) and their descendants within the
    // generations, generation by generation, each animal's children taken through
    // the link of its own sex (none when it is not set). Counting the lines that
    // reach each animal rather than following each line, the time is bounded by
    // the links walked however often the pedigree is bred back on itself. Line
    // counts stop growing at a quarter of the 64-bit range.
    void WalkDescendants(const std::vector<DWORD>& animals, int generations, CDescendantVisitor& visitor);
    // One record re-read into the pending copy.
    void UpdateParents(LONG n);
    // Sizes the committed table and the walk's sets to the register.
    void EnsureCapacity();
    // Records 0 .. limit - 1 can be animals: the register's highest record + 1,
    // or for a fed table one beyond the highest animal fed.
    DWORD GetRecordLimit() const;

    // --- Coefficients and the walk.
    void ComputeForAnimal(DWORD animal, int generations, int method, CCoefficientResult& result);
    void ComputeInbreeding(DWORD animal, DWORD mother, DWORD father, int generations, int method,
                           CCoefficientResult& result);
    CString CheckCircularity(DWORD animal, int generations);
    int CollectAncestors(DWORD animal, DWORD mother, DWORD father, int generations, CRecordBitset& set);
    int CollectCommonAncestors(DWORD animal, DWORD mother, DWORD father, int generations, CRecordBitset& set);
    // Kinds: 0 coefficient, 1 circularity check, 2 all ancestors, 3 common
    // ancestors.
    void Traverse(const CoefficientKey& key, CCoefficientResult& result, int kind, CRecordBitset* set);
    // The inbreeding coefficient of every record below the record limit, in one
    // pass over the whole pedigree where that gives each animal's own method
    // value, else animal by animal, full siblings outside any circle sharing one
    // walk. Locked animals and those whose walk would report a problem get 0.
    // With a progress window the bar advances as the animals are done and its
    // Cancel stops the pass: FALSE then, and the values are incomplete.
    BOOL ComputeAllInbreeding(int generations, int method, std::vector<double>& out,
                              CProgressWnd* progress = nullptr);

    // --- The whole table: every animal's coefficient at one generations, method
    // and the inbreeding preferences, from one ComputeAllInbreeding pass, kept while
    // the committed parents, locks and record limit stay as they are. Where many
    // animals are asked one by one (a list's column, printing every record), their
    // walks since the table last changed are timed; once they have cost a quarter
    // of what a pass over the whole pedigree is expected to cost, and the pass is
    // expected to gain (CWholePassTrigger), the pass runs and the remaining animals
    // are answered from it.
    //
    // The coefficient of one record from the whole table: FALSE when there is
    // none for these settings, or when the animal's own walk must answer (a
    // locked animal, one whose walk reports a problem, a record not held).
    BOOL LookupWholeTable(DWORD animal, int generations, int method, double& coefficient);
    // Runs the pass now unless the table for these settings is already kept; FALSE
    // when it was cancelled (nothing is kept then).
    BOOL PrepareWholeTable(int generations, int method, CProgressWnd* progress = nullptr);
    BOOL HasWholeTable(int generations, int method) const;
    // Counts every change to the committed parents, locks or record limit.
    DWORD GetRevision() const { return m_nRevision; }

    size_t GetMemoSize() const { return m_memo.Size(); }
    void EmptyMemo() { m_memo.Clear(); }
    // Emptying an empty memo costs nothing, so a table fed animal by animal (an
    // import) forgets it at every animal.
    void ForgetMemo() { m_memo.Clear(); }
    // How many tabular computations ran out of relationship cells and fell back
    // to Meuwissen and Luo.
    int GetFallbackCount() const { return m_nFallbacks; }

    static constexpr DWORD kListSize = 65535;
    static constexpr int kMaxDepth = 122;

protected:
    // The display name of an animal in circularity texts.
    virtual void GetAnimalName(CString& out, DWORD n);
    // What the animal record type adds to the checks (the table alone has no genetics
    // and no dates): why genetics results are unavailable (empty when they are
    // available), the lines of the genetics check of one animal (each starting with its
    // severity letter) and those of its generation-gap check (messages only).
    virtual CString GetGeneticsUnavailableText();
    virtual void CheckAnimalGenetics(LONG /*n*/, CStringArray& /*lines*/) {}
    virtual void CheckAnimalGenerationGap(LONG /*n*/, CStringArray& /*lines*/) {}

private:
    // A parent table: entry n holds the parent of record n.
    using ParentEntries = std::vector<DWORD, CLargeTableAllocator<DWORD>>;
    DWORD CommittedMother(DWORD n) const { return ParentOf(m_mothers, n); }
    DWORD CommittedFather(DWORD n) const { return ParentOf(m_fathers, n); }
    DWORD ParentOf(const ParentEntries& entries, DWORD n) const;
    bool CommittedLock(DWORD n) const { return n < m_locks.size() && m_locks[n]; }
    void GrowCommitted(DWORD count);
    void ReportCircularity(CCoefficientResult& result, const DWORD* path, int first, int repeat);
    // The answer of a full sibling that is provably this key's own, from the memo.
    bool FindSiblingAnswer(const CoefficientKey& key, CCoefficientResult& result);
    // Per record whether it is clear of circles of ancestry (none among it and its
    // ancestors), for the revision and record limit it was made at.
    std::vector<uint8_t> m_clearOfCircles;
    std::pair<DWORD, DWORD> m_clearFor{0xFFFFFFFF, 0};
    // The last phase of a coefficient walk over the n listed ancestors.
    double ComputeCoefficient(int n, int generations, int method, CCoefficientResult& result);
    void Walk(const CoefficientKey& key, CCoefficientResult& result, int kind, CRecordBitset* set, bool skipRepeats);
    struct SubtreeCount {
        uint32_t positions;
        int height;
    };
    SubtreeCount CountSubtree(DWORD position, int remaining);
    double RecursiveCoefficient(int n, int generations, int method);
    template <typename Value> bool Tabular(int N, double& f);
    template <typename Value> bool TabularInWindows(int N, double& f);
    int KeepRelatedEntries(int N);
    double MeuwissenLuo(int N);
    void EnsureBuffer();

    const CParentLinkReader* m_pReader;
    // Entries hold the parent's record number + 1; 0 = unknown.
    ParentEntries m_mothers;
    ParentEntries m_fathers;
    std::vector<bool> m_locks;
    // Sexes by record; kSexUnread where the record has not been read since the
    // table was loaded. The sexes are not saved with the table (a sex is no
    // change to the pedigree: the revision and memo stay).
    static constexpr uint8_t kSexUnread = 0xFF;
    std::vector<uint8_t> m_sexes;
    // While a change set is open the committed table stays as it was: the records the
    // change set re-read are held here, by record, until it ends (a rollback drops
    // them), so that opening a change set costs nothing however large the table.
    using PendingLinks = CPendingParents::Links;
    static_assert(PendingLinks().sex == kSexUnread, "a record's sex reads as not read until it is");
    CPendingParents m_pending;
    // Sexes read from the register during the change set for records it did not change.
    CRecordNumberMap<uint8_t> m_pendingSexReads;
    // n's links as the open change set re-read them; false when it did not.
    bool FindPending(DWORD n, PendingLinks& links) const
    {
        return m_bInChanges && !m_pending.Empty() && m_pending.Find(n, links);
    }
    DWORD EntryParent(DWORD entry) const;
    // Moves the pending parents and sexes into the committed table and empties the
    // pending copy.
    void CommitPending();
    DWORD m_nFedLimit = 0;
    int m_nFallbacks = 0;
    bool m_bInWholePass = false;
    // Set by the whole-pedigree pass while it walks an animal whose ancestry holds
    // no circle and of whose walk it keeps only the coefficient: the walk then
    // skips the circle search and the repeats that can list nothing new.
    bool m_bCoefficientOnly = false;

    // The walk's working state; its arrays by record and by listed ancestor read as zeros
    // until written, so that a walk touches the pages of the animals it meets only. Marks
    // per record: bit 0 seen, bit 1 sire side, bit 2 on the path.
    CZeroedArray<uint8_t> m_marks;
    // The circle search's stack of (animal, state: 0 candidate, 1 enter, 2 exit)
    // and its path.
    struct CircleSearchItem {
        DWORD animal;
        int state;
    };
    std::vector<CircleSearchItem> m_circleStack;
    std::vector<DWORD> m_circlePath;
    CZeroedArray<DWORD> m_positionOf;
    CZeroedArray<DWORD> m_list, m_listMother, m_listFather, m_shallowest, m_childCount, m_lastChild;
    std::unique_ptr<uint8_t[]> m_buffer;
    size_t m_nBufferSize = 0;
    std::vector<int> m_walkedDepth[2];
    std::vector<SubtreeCount> m_subtreeCounts;
    size_t m_nSubtreeStride = 1;

    // The coefficient methods' working arrays, kept from one computation to the
    // next: the entries' parents, the rows of relationship cells and where each
    // row receives its cells, and the values of both number forms.
    template <typename V> struct TabularValues {
        std::vector<V> received, column, diagonal, parents;
        // The cells that are not zero, chained by the younger animal of each:
        // the older one (from), the next link (0: none) and the value.
        struct Cell {
            DWORD from, next;
            V value;
        };
        std::vector<Cell> cells;
    };
    std::vector<DWORD> m_entryFather, m_entryMother;
    // The ordering of the listed animals: its children lists and the chain.
    struct OrderScratch {
        std::vector<int> at, childStart, childIds, fill, next, prev, motherAt, fatherAt;
        std::vector<DWORD> list, mothers, fathers;
        std::vector<uint64_t> label;
    };
    OrderScratch m_orderScratch;
    std::vector<DWORD> m_youngestChild, m_childFrom, m_childFill, m_childOf, m_rowLast, m_computedBy, m_nextUntaken;
    std::vector<uint8_t> m_diagonalNeeded;
    std::vector<DWORD> m_cellHead, m_childCursor, m_touched, m_entryKept, m_parentsHead, m_parentsNext;
    std::vector<uint8_t> m_entrySides;
    std::vector<DWORD> m_rowStart, m_rowEnd, m_seedHead, m_seedFill, m_stamp, m_received, m_fill, m_receivedFrom;
    struct SeedBlock {
        static constexpr DWORD kKeys = 15;
        DWORD keys[kKeys];
        DWORD next = 0;
    };
    std::vector<SeedBlock> m_seedBlocks;
    std::vector<uint64_t> m_bits;
    TabularValues<DWORD> m_fixedValues;
    TabularValues<double> m_floatValues;
    // Meuwissen and Luo's: per entry its parents (the higher first) and D, the
    // lanes of contributions, the coefficients, levels and parent pairs.
    struct MeuwissenLuoEntry {
        double D = 0;
        DWORD father = 0, mother = 0;
    };
    std::vector<MeuwissenLuoEntry> m_mlEntries;
    // An entry's eight lanes of contributions, two to a vector register.
    typedef double MeuwissenLuoPair __attribute__((vector_size(16)));
    struct alignas(64) MeuwissenLuoLanes {
        MeuwissenLuoPair v[4];
    };
    std::vector<MeuwissenLuoLanes> m_mlL;
    std::vector<double> m_mlF;
    std::vector<DWORD> m_mlLevel, m_mlLevelStart, m_mlFill, m_mlOrder, m_mlPairHead, m_mlPairNext;
    std::vector<std::pair<DWORD, DWORD>> m_mlShared;

    CCoefficientMemo m_memo;

    // The whole table and what it was computed for. A value that is not a number
    // sends the animal to its own walk.
    struct WholeTableSettings {
        int generations = 0, method = 0, precision = 0, megs = 0;
        DWORD revision = 0, limit = 0;
        bool operator==(const WholeTableSettings&) const = default;
    };
    WholeTableSettings CurrentWholeTableSettings(int generations, int method) const;
    BOOL RunWholePass(int generations, int method, std::vector<double>& out, CProgressWnd* progress);
    void LongestPaths(std::vector<int>& lap, std::vector<uint8_t>& lockedAbove) const;
    void NoteOneByOne(const CoefficientKey& key, long long nanos);
    void Changed()
    {
        ++m_nRevision;
        ForgetChildren();
    }
    void ForgetChildren() { m_bChildrenKept = false; }
    void MakeChildren();
    WholeTableSettings m_wholeFor;
    std::vector<double> m_whole;
    // The walks of the animals asked one by one at m_oneByOneFor since it last
    // changed, timed to decide when the pass runs.
    WholeTableSettings m_oneByOneFor;
    CWholePassTrigger m_trigger;
    DWORD m_nRevision = 0;
    // The children index: per side (0 by mother, 1 by father) where each parent's
    // children start in the list, and for which record limit it was made.
    std::vector<DWORD> m_childStart[2], m_childList[2];
    DWORD m_nChildrenLimit = 0;
    bool m_bChildrenKept = false;
    // The descendant walk's working state, kept from one walk to the next: each
    // record's slot (kNoSlot between walks), per slot its animal and the lines
    // reaching it in the generation walked and the next, and the slots of both.
    std::vector<DWORD> m_walkSlot, m_walkAnimal, m_walkOrder[2];
    std::vector<int64_t> m_walkLines[2];
    // A coefficient the walk takes from the whole table instead of computing it
    // (its counts are still walked); not a number when it must compute.
    double m_dPresetCoefficient;
};
