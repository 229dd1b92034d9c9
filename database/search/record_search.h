// Searches of a register: Find (one condition on one field) and Power Find (whole
// selection criteria), each run forward through the active index, and the favourite
// searches a register keeps so that the user can run them again.
#pragma once

#include "core/containers/owning_array.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/indexes/column_def.h"
#include "store/registers/record_register.h"

#include <memory>
#include <vector>

class CIndexCriteria;
class CRecordIndex;

// The first position of the index whose record meets the criteria: from the first
// position when startAtTop, else from the one after the current record (from the first
// when there is no current record in the index), to the end without wrapping.
// CRecordIndex::kNotFound when none does (the caller beeps), kSearchRefused when the user
// declined a long search. Without askBeforeLongSearch a long search runs unasked.
LONG FindNextInIndex(CRecordIndex& index, const CIndexCriteria& criteria, LONG currentRecord, BOOL startAtTop,
                     BOOL askBeforeLongSearch = TRUE);

class CFavouriteSearch;

// Runs a favourite search into the register's search-results index ("subset"): the index
// takes the favourite's criteria and order, and its columns, when they differ (the
// document is then marked modified) and the favourite's name as its search title; with records found it becomes
// the active index with no current record. The number of records found; 0 beeps; -1 when
// the register has no search-results index.
LONG RunFavouriteSearch(CRecordRegister& reg, const CFavouriteSearch& favourite);
// Runs a favourite tag search over the index: every record that meets the criteria has
// its tag reversed. The number of records whose tag changed; 0 beeps.
LONG RunFavouriteTagSearch(CRecordRegister& reg, CRecordIndex& index, const CFavouriteSearch& favourite);

// A named search kept with a register: which records, in which order, with which columns.
// A favourite tag search has criteria only.
class CFavouriteSearch : public CConfigItemBase {
    DECLARE_DYNAMIC(CFavouriteSearch)
public:
    CFavouriteSearch() = default;
    CFavouriteSearch(const CFavouriteSearch& other) : CConfigItemBase() { *this = other; }
    CFavouriteSearch& operator=(const CFavouriteSearch& other);

    // No name, restrictive criteria without conditions, no sort keys, no columns.
    void Clear();
    CConfigItemBase* Clone() const override { return new CFavouriteSearch(*this); }
    // Names equal byte for byte, equal criteria, sort orders and columns.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // Version 1 (0 and 1 read), the name, the criteria, the sort order and the columns
    // (version 0: a field id list). A load that fails leaves the search cleared.
    void Serialize(CArchive& ar) override;

    static constexpr WORD kVersion = 1;
    static constexpr int kUnsupported = 8105;

    CString m_strName;
    CSelectionCriteria m_criteria;
    CSortOrder m_sortOrder;
    CColumnDefList m_columns;
};

// The names of the two kinds of favourites ("Favorite" with American English): the
// singular ("Favourite Tag Search"), the plural ("Favourite Searches") and the short name
// ("Tag Search").
CString GetFavouriteSingularName(BOOL tag);
CString GetFavouritePluralName(BOOL tag);
CString GetFavouriteShortName(BOOL tag);

// What a register keeps of its searches: the last Power Find criteria, the last Find
// condition, and its two lists of favourites.
class CRegisterSearches : public CRegisterAttachment {
public:
    void Reset() override;

    // The register's searches, made on first use.
    static CRegisterSearches& Of(CRecordRegister& reg);

    // Takes the criteria of a Power Find the user confirmed; true (and the register and
    // document marked modified) when they differ from the kept ones.
    BOOL KeepPowerFindCriteria(CRecordRegister& reg, const CSelectionCriteria& criteria);
    // Takes the condition of a Find the user confirmed; true when it replaced the kept one.
    BOOL KeepFindCondition(CRecordRegister& reg, const CFieldMatch& condition);
    // Restrictive criteria holding the last Find condition (none when there is none).
    CSelectionCriteria MakeFindCriteria() const;

    // The list of favourites of a kind (0 searches, 1 tag searches).
    std::vector<CFavouriteSearch>& Favourites(BOOL tag) { return tag ? m_savedTagSearches : m_savedSearches; }
    // Whether another favourite may be added: fewer than kMaxFavourites.
    BOOL CanAddFavourite(BOOL tag) { return int(Favourites(tag).size()) < kMaxFavourites; }
    // Adds a favourite from the last search (for a tag search its criteria only); false
    // when the list is full.
    BOOL AddFavourite(CRecordRegister& reg, BOOL tag, const char* name, const CSelectionCriteria& criteria,
                      const CSortOrder* order, const CColumnDefList* columns);
    // Replaces a list by the organiser's result; the document is marked modified.
    void ReplaceFavourites(CRecordRegister& reg, BOOL tag, const std::vector<CFavouriteSearch>& favourites);

    static constexpr int kMaxFavourites = 30;

    CSelectionCriteria m_lastSearchCriteria;
    std::unique_ptr<CFieldMatch> m_pLastSearchMatch;
    std::vector<CFavouriteSearch> m_savedSearches;
    std::vector<CFavouriteSearch> m_savedTagSearches;
};
