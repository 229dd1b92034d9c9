// Breedings: the animals that share a father, a mother and a date of birth (one litter as
// the records show it). A caller walking over animal records files each animal into its
// breeding, flushes what is pending, and sorts the breedings for output by one of twelve
// orders over names, record numbers and dates.
//
// The sort orders are total (a date not given, or given as a year only, has a fixed
// place), so sorting and binary search behave. Whether two breedings are the same litter
// is a question apart: a date whose month (or day) is not given matches any month (or
// day) of the same year, so a litter entered once as "2021" and once as "5 March 2021"
// stays one breeding.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/records/record_number_array.h"
#include "values/dates/date_value.h"

#include <memory>
#include <vector>

class CRecordRegister;

class CBreeding {
public:
    CBreeding() { Reset(); }
    virtual ~CBreeding() = default;
    CBreeding(const CBreeding&) = default;
    CBreeding& operator=(const CBreeding&) = default;
    CBreeding(CBreeding&&) = default;
    CBreeding& operator=(CBreeding&&) = default;

    void Reset();
    void SetFather(DWORD n, const CString& name);
    void SetMother(DWORD n, const CString& name);
    // A null name is kept as an empty text.
    void AddChild(DWORD n, const CString& name);

    // Order kinds 0 to 11 (names, record numbers and dates in three keys); any other kind
    // compares equal. Breedings the name kinds (0 to 5) find equal, such as two fathers of
    // one name with litters on one date, then follow kind 6, so every order is total and a
    // report lists them the same way each time.
    static int Compare(const CBreeding& a, const CBreeding& b, int kind);
    // The total order of dates: given dates by year, month and day (a month or day not
    // given before the given ones), dates not given at all last.
    static int CompareDates(const DateValue& a, const DateValue& b);
    // Same father, same mother and dates that agree where both are given.
    static bool IsSameLitter(const CBreeding& a, const CBreeding& b);

    DWORD m_father;
    CString m_fatherName;
    DWORD m_mother;
    CString m_motherName;
    DateValue m_dateOfBirth;
    std::vector<DWORD> m_children;
    std::vector<CString> m_childNames;
};

using CBreedingList = std::vector<std::unique_ptr<CBreeding>>;
// A list that refers to breedings owned elsewhere.
using CBreedingRefs = std::vector<CBreeding*>;

// The lists of one grouping run. all owns every breeding once it is merged; the pending
// lists own the new ones until then; the sorted lists refer to the merged breedings of
// their group (kind 6 for both parents and father only, kind 9 for mother only).
struct CBreedingLists {
    CBreedingList all;
    CBreedingRefs fatherSorted;
    CBreedingList fatherPending;
    CBreedingRefs motherSorted;
    CBreedingList motherPending;
    CBreedingRefs bothSorted;
    CBreedingList bothPending;
};

// A pending list is merged once it holds more than this many breedings.
constexpr size_t kBreedingMergeThreshold = 10000;

// The text of a breedings form: the heading template, " - Breedings", a blank line and the
// computed field "Breedings" with the sort option (the form set modulo 6, plus 1) in the
// text style "Document Table", its terms expanded.
CString FormatBreedingsFormText(const char* heading, int formSet);

void SortBreedings(CBreedingList& list, int kind);
void SortBreedings(CBreedingRefs& list, int kind);
// The index of a breeding of the sorted list that is the same litter as the probe, or
// -(insertion point) - 1 when there is none. The list must be sorted by kind 6 or 9.
int FindBreeding(const CBreeding& probe, const CBreedingRefs& sorted, int kind);
void ResetBreedingLists(CBreedingLists& lists);
// Files one animal. With a register the names of the animal and its parents are read;
// an animal with neither parent is passed over.
void AddToBreedings(CRecordRegister* reg, DWORD animal, DWORD father, DWORD mother, const DateValue& born,
                    CBreedingLists& lists, int nameField = 15);
// Files one animal whose names the caller gives.
void AddToBreedings(DWORD animal, const CString& name, DWORD father, const CString& fatherName, DWORD mother,
                    const CString& motherName, const DateValue& born, CBreedingLists& lists);
void FlushBreedings(CBreedingLists& lists);
void MergePendingBreedings(CBreedingList& all, CBreedingRefs& sorted, CBreedingList& pending, int kind);
