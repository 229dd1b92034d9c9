// The working set of one pedigree question: the father and mother of every
// animal met walking back from a subject (one animal, or the sire and dam of a
// prospective mating), read from the records once, the walk over them that
// visits every pedigree position, and the per-ancestor statistics built on that
// walk (occurrences, blood, homozygosity).
//
// A position is named by its depth (0 = a parent of the subject) and its path
// code, whose bit k is 1 when the step at depth k went to a father. A path code
// of 32 bits names the positions of 32 generations, the most an ancestor report
// asks for: every operation stops there, whatever number it is given.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/records/record_number_array.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CAncestorDetails;
class CRecordRegister;

// How a collection reads animals. The animal record type supplies the field
// ids.
class CAncestorSource {
public:
    virtual ~CAncestorSource() = default;
    // kNoRecord for a link not set or a record the register does not hold.
    virtual DWORD ReadFather(DWORD n) = 0;
    virtual DWORD ReadMother(DWORD n) = 0;
    virtual CString ReadName(DWORD n) = 0;
    virtual BOOL ReadInbreedingLock(DWORD n) = 0;
};

// Reads the fields of a register's records, decoding single fields without
// unpacking.
class CRegisterAncestorSource : public CAncestorSource {
public:
    CRegisterAncestorSource(CRecordRegister* reg, int fatherField, int motherField, int nameField, int lockField)
        : m_pRegister(reg), m_nFather(fatherField), m_nMother(motherField), m_nName(nameField), m_nLock(lockField)
    {
    }
    DWORD ReadFather(DWORD n) override { return ReadLink(n, m_nFather); }
    DWORD ReadMother(DWORD n) override { return ReadLink(n, m_nMother); }
    CString ReadName(DWORD n) override;
    BOOL ReadInbreedingLock(DWORD n) override;
    // Writes the parents back into the animal's record; true when the record
    // changed.
    BOOL WriteParents(DWORD n, const DWORD* father, const DWORD* mother);
    BOOL IsChangeUnderWay(DWORD n) const;
    CRecordRegister* GetRegister() const { return m_pRegister; }

private:
    DWORD ReadLink(DWORD n, int field);
    BOOL Allocated(DWORD n) const;
    CRecordRegister* m_pRegister;
    int m_nFather, m_nMother, m_nName, m_nLock;
};

// One distinct ancestor with its occurrences; index [0] is the dam's half, [1]
// the sire's.
class CAncestorEntry {
public:
    virtual ~CAncestorEntry() = default;
    void Reset();
    void AddOccurrence(CAncestorSource& source, DWORD ancestor, int depth, DWORD pathCode, int half, int sexLinked);
    void ComputeTotals();
    int GetOccurrences() const { return int(m_depths[0].size() + m_depths[1].size()); }
    // Order of the sort kinds 0 name, 1 closest depth, 2 homozygosity, 3 blood,
    // 4 occurrences, 5 sex-linked blood; ties by name.
    static int Compare(const CAncestorEntry& a, const CAncestorEntry& b, int kind);

    DWORD m_ancestor = kNoRecord;
    CString m_name;
    int m_closest[2] = {10000, 10000};
    int m_farthest[2] = {-1, -1};
    std::vector<int> m_depths[2];
    std::vector<DWORD> m_pathCodes[2];
    std::vector<int> m_sexLinked[2];
    BOOL m_bComputed = TRUE;
    int m_nInbreedingLock = 0;
    int m_nClosestDepth = 0;
    int m_nFarthestDepth = 0;
    double m_homozygosity = 0;
    double m_blood = 0;
    double m_sexLinkedBlood = 0;
    std::vector<int> m_counts[2];
};

using CAncestorEntryList = std::vector<std::unique_ptr<CAncestorEntry>>;
void SortAncestorEntries(CAncestorEntryList& list, int kind);
// Adds to each common ancestor's homozygosity the path pairs through it that no pair
// counted before (through a closer ancestor on the same lines) already covers; the
// entries in closest-ancestor order (sort kind 1), with their occurrences within the
// generations.
void AddHomozygosity(const std::vector<CAncestorEntry*>& common, int generations);

class CAncestorCollection {
public:
    using Visitor = void (CAncestorCollection::*)(DWORD child, DWORD pathCode, int step, DWORD ancestor, int depth,
                                                  int half, int sexLinked, void* user);

    // The most generations loaded, walked or written back: depths 0 to 31.
    static constexpr int kMaxGenerations = 32;

    explicit CAncestorCollection(CAncestorSource* source = nullptr);
    ~CAncestorCollection();

    // Forgets the subject and every loaded parent and child list.
    void Clear();
    void LoadGenerations(DWORD animal, int generations);
    // Sex codes 0 female, 1 male, 2 not set; linkage mode 0 male heterogametic,
    // 1 female heterogametic, 2 none.
    void Traverse(DWORD subject, DWORD sire, DWORD dam, int generations, int sex, int mode, Visitor visitor,
                  void* user);
    void BuildChildIndex(int generations, void* user);
    BOOL GetChildren(DWORD ancestor, std::vector<DWORD>& out) const;
    int CollectLineDescendants(DWORD ancestor, std::vector<DWORD>& out) const;
    // Writes the loaded parents back into the records of the animal and its
    // ancestors.
    void WriteParentsToRecords(CRegisterAncestorSource& records, DWORD animal, int generations);

    void CollectCommonAncestors(DWORD subject, DWORD sire, DWORD dam, int generations, CAncestorEntryList& out,
                                int kind);
    void CollectAllAncestors(DWORD subject, DWORD sire, DWORD dam, int generations, int sex, int mode,
                             CAncestorEntryList& out, int kind);
    void ComputeHomozygosity(DWORD subject, DWORD sire, DWORD dam, int generations, CAncestorEntryList& out);

    // --- The texts of the ancestor reports (markup texts with the terms expanded): the
    // listing of the common or of all ancestors, and the ancestors analysis with its
    // column table. The collection must be loaded for the generations asked; templ is a
    // record template adding a text per ancestor (null or empty: none); details gives
    // what the record type prints of an animal.
    void FormatCommonAncestors(CString& out, int generations, int sort, const char* templ, CAncestorDetails& details);
    void FormatAllAncestors(CString& out, int generations, int sort, const char* templ, CAncestorDetails& details);
    static void FormatAncestorEntries(CString& out, const CAncestorEntryList& list, const char* templ,
                                      CAncestorDetails& details);
    void FormatAncestorsAnalysis(CString& out, int generations, int sex, int mode, int sort, const char* templ,
                                 CAncestorDetails& details);

    // Visitors.
    void AddChildOccurrence(DWORD child, DWORD pathCode, int step, DWORD ancestor, int depth, int half, int sexLinked,
                            void* user);
    void MarkHalves(DWORD child, DWORD pathCode, int step, DWORD ancestor, int depth, int half, int sexLinked,
                    void* user);
    void AddCommonOccurrence(DWORD child, DWORD pathCode, int step, DWORD ancestor, int depth, int half, int sexLinked,
                             void* user);
    void AddAncestorOccurrence(DWORD child, DWORD pathCode, int step, DWORD ancestor, int depth, int half,
                               int sexLinked, void* user);

    CAncestorSource* m_pSource;
    DWORD m_subject = kNoRecord;
    DWORD m_sire = kNoRecord;
    DWORD m_dam = kNoRecord;
    std::unordered_map<DWORD, DWORD> m_fathers;
    std::unordered_map<DWORD, DWORD> m_mothers;
    std::unordered_map<DWORD, std::vector<DWORD>> m_children;
    std::unordered_map<DWORD, int> m_halves;
    std::unordered_map<DWORD, std::unique_ptr<CAncestorEntry>> m_commonEntries;
    std::unordered_map<DWORD, std::unique_ptr<CAncestorEntry>> m_allEntries;

private:
    DWORD FatherOf(DWORD n) const;
    void FormatListing(CString& out, BOOL common, int generations, int sort, const char* templ,
                       CAncestorDetails& details);
    DWORD MotherOf(DWORD n) const;
    void MoveEntries(std::unordered_map<DWORD, std::unique_ptr<CAncestorEntry>>& entries, CAncestorEntryList& out,
                     int kind);
};
