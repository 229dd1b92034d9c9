/*
 * Keeps a register's searches and runs them. CRegisterSearches holds the last Find condition, the
 * last Power Find criteria and two lists of CFavouriteSearch; its keeping methods mark the
 * register and its document modified when they store something. Find and Power Find both end in
 * FindNextInIndex, which looks for one position, while a favourite either redefines the register's
 * "subset" index or reverses tags over a given index.
 */
#include "database/search/record_search.h"

#include "core/desktop/shared_drawing.h"
#include "core/process/services.h"
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "store/fields/field_id_list.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/register_set.h"

#include <cstdint>
#include <vector>

IMPLEMENT_DYNAMIC(CFavouriteSearch, CConfigItemBase)

LONG FindNextInIndex(CRecordIndex& index, const CIndexCriteria& criteria, LONG currentRecord, BOOL startAtTop,
                     BOOL askBeforeLongSearch)
{
    LONG start = 0;
    // A current record at position 4 gives start 5; one that is missing from the index, negative
    // or above kMaxRecordNumber leaves start at 0.
    if (!startAtTop && currentRecord >= 0 && DWORD(currentRecord) <= kMaxRecordNumber) {
        const LONG position = index.FindRecordPosition(currentRecord, VariantCurrent);
        if (position >= 0)
            start = position + 1;
    }
    // Covers an empty index as well as a current record in the last position: with 5 entries and
    // position 4, start is 5 and nothing is left to search.
    if (start >= index.GetCount())
        return CRecordIndex::kNotFound;
    return index.Search(criteria, start, -1, askBeforeLongSearch ? CRecordIndex::kAskBeforeLongSearch : 0,
                        VariantCurrent);
}

// The copy constructor and Clone go through here too, so a new member has to be added to this list
// to be copied at all.
CFavouriteSearch& CFavouriteSearch::operator=(const CFavouriteSearch& other)
{
    if (this != &other) {
        m_strName = other.m_strName;
        m_criteria = other.m_criteria;
        m_sortOrder = other.m_sortOrder;
        m_columns = other.m_columns;
    }
    return *this;
}

void CFavouriteSearch::Clear()
{
    m_strName.Empty();
    m_criteria.RemoveAll();
    m_criteria.m_nMode = CSelectionCriteria::kRestrictive;
    m_sortOrder.RemoveAll();
    m_columns.RemoveAll();
}

void CFavouriteSearch::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD(kVersion) << m_strName;
        m_criteria.Serialize(ar);
        m_sortOrder.Serialize(ar);
        m_columns.Serialize(ar);
        return;
    }
    // Loading starts from an empty search, since the version 0 branch adds its columns to whatever
    // m_columns holds.
    Clear();
    try {
        WORD version = 0;
        ar >> version;
        // A version above kVersion, such as 2, is refused before anything after it is read; the
        // throw passes through the catch below like any read failure.
        if (version > kVersion)
            ThrowDatabaseException(kUnsupported, 1);
        ar >> m_strName;
        m_criteria.Serialize(ar);
        m_sortOrder.Serialize(ar);
        if (version >= 1) {
            m_columns.Serialize(ar);
        } else {
            // The first saved searches listed their columns' fields only.
            CFieldIdList ids;
            ids.Serialize(ar, kUnsupported);
            for (int i = 0; i < ids.GetCount(); ++i)
                m_columns.Add(CColumnDef(ids.GetAt(i)));
        }
    } catch (...) {
        Clear();
        throw;
    }
}

BOOL CFavouriteSearch::IsEqual(const CConfigItemBase* other) const
{
    const auto* favourite = dynamic_cast<const CFavouriteSearch*>(other);
    return favourite && m_strName == favourite->m_strName && m_criteria.IsEqual(favourite->m_criteria) &&
        m_sortOrder.IsEqual(favourite->m_sortOrder) && m_columns.IsEqual(favourite->m_columns);
}

namespace {

CString FavouriteWord()
{
    return vl::services::AmericanEnglish() ? "Favorite" : "Favourite";
}

void MarkModified(CRecordRegister& reg)
{
    reg.m_bModified = 1;
    if (reg.m_pDocument)
        reg.m_pDocument->SetModifiedFlag(TRUE);
}

} // namespace

CString GetFavouriteSingularName(BOOL tag)
{
    return FavouriteWord() + (tag ? " Tag" : "") + " Search";
}

CString GetFavouritePluralName(BOOL tag)
{
    return FavouriteWord() + (tag ? " Tag" : "") + " Searches";
}

CString GetFavouriteShortName(BOOL tag)
{
    // The CString is built first so that + joins text; two plain literals could not be added.
    return CString(tag ? "Tag " : "") + "Search";
}

void CRegisterSearches::Reset()
{
    m_lastSearchCriteria = CSelectionCriteria();
    m_pLastSearchMatch.reset();
    m_savedSearches.clear();
    m_savedTagSearches.clear();
}

CRegisterSearches& CRegisterSearches::Of(CRecordRegister& reg)
{
    return AttachmentIn<CRegisterSearches>(reg.m_pSearches);
}

BOOL CRegisterSearches::KeepPowerFindCriteria(CRecordRegister& reg, const CSelectionCriteria& criteria)
{
    if (m_lastSearchCriteria.IsEqual(criteria))
        return FALSE;
    m_lastSearchCriteria = criteria;
    MarkModified(reg);
    return TRUE;
}

BOOL CRegisterSearches::KeepFindCondition(CRecordRegister& reg, const CFieldMatch& condition)
{
    if (m_pLastSearchMatch && m_pLastSearchMatch->IsEqual(&condition))
        return FALSE;
    // The clone is made before the old condition is released, so a null clone leaves the kept one
    // in place.
    CFieldMatch* copy = condition.Clone();
    if (!copy)
        return FALSE;
    m_pLastSearchMatch.reset(copy);
    MarkModified(reg);
    return TRUE;
}

CSelectionCriteria CRegisterSearches::MakeFindCriteria() const
{
    CSelectionCriteria criteria;
    if (m_pLastSearchMatch)
        criteria.AddCondition(m_pLastSearchMatch->Clone());
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    return criteria;
}

BOOL CRegisterSearches::AddFavourite(CRecordRegister& reg, BOOL tag, const char* name,
                                     const CSelectionCriteria& criteria, const CSortOrder* order,
                                     const CColumnDefList* columns)
{
    // With kMaxFavourites at 30, the 30th favourite is accepted and the 31st refused, with nothing
    // changed.
    if (!CanAddFavourite(tag))
        return FALSE;
    CFavouriteSearch favourite;
    favourite.m_strName = name ? name : "";
    favourite.m_criteria = criteria;
    // A tag search keeps no order and no columns.
    if (!tag && order)
        favourite.m_sortOrder = *order;
    if (!tag && columns)
        favourite.m_columns = *columns;
    Favourites(tag).push_back(favourite);
    MarkModified(reg);
    return TRUE;
}

void CRegisterSearches::ReplaceFavourites(CRecordRegister& reg, BOOL tag,
                                          const std::vector<CFavouriteSearch>& favourites)
{
    std::vector<CFavouriteSearch>& list = Favourites(tag);
    // The organiser never holds more than the cap; a list read from an older file keeps
    // what it had rather than losing favourites.
    list = favourites;
    MarkModified(reg);
}

LONG RunFavouriteSearch(CRecordRegister& reg, const CFavouriteSearch& favourite)
{
    CRecordIndex* subset = reg.GetIndex("subset");
    if (!subset)
        return -1;
    // An order or criteria of another class casts to null, which counts as different and leads to
    // Redefine.
    const auto* order = dynamic_cast<const CSortOrder*>(&subset->GetSortOrder());
    const auto* criteria = dynamic_cast<const CSelectionCriteria*>(&subset->GetCriteria());
    // The same search again leaves the index as it is, without a rebuild.
    if (!order || !criteria || !order->IsEqual(favourite.m_sortOrder) || !criteria->IsEqual(favourite.m_criteria)) {
        subset->Redefine(favourite.m_sortOrder, favourite.m_criteria, nullptr);
        MarkModified(reg);
        if (reg.m_pDocument)
            reg.m_pDocument->ForgetSubsetNavigationPoints(int(reg.m_nIndex));
    }
    // The results are shown with the favourite's own columns.
    if (!subset->m_columns.IsEqual(favourite.m_columns)) {
        subset->m_columns = favourite.m_columns;
        MarkModified(reg);
    }
    const LONG found = subset->GetCount();
    // An empty result leaves the favourite's criteria, order and columns in the index, but the
    // search title, the active index name and the saved position are not set.
    if (found == 0) {
        RefusalBeep();
        return 0;
    }
    subset->m_strSearchTitle = favourite.m_strName;
    reg.SaveActiveIndexName("subset");
    subset->SavePosition(LONG(kNoRecord));
    return found;
}

LONG RunFavouriteTagSearch(CRecordRegister& reg, CRecordIndex& index, const CFavouriteSearch& favourite)
{
    LONG first = 0, last = index.GetCount() - 1;
    LONG changed = 0;
    // NarrowRange cuts first and last down by the criteria; when it returns false, changed stays 0
    // and the run ends in the beep.
    if (index.NarrowRange(favourite.m_criteria, first, last, VariantCurrent)) {
        // The order does not matter to the tags: the records are visited in the order the
        // register keeps them, which walks memory and clusters in turn. The range's numbers
        // are marked in a bit set over the record numbers and read back in ascending order.
        std::vector<uint64_t> inRange(std::size_t(kMaxRecordNumber) / 64 + 1, 0);
        for (LONG p = first; p <= last; ++p) {
            const DWORD n = index.GetAt(p);
            // Record n is bit n & 63 of word n >> 6: 130 goes to bit 2 of word 2 and comes back
            // below as 2 * 64 + 2. Larger numbers than kMaxRecordNumber could fall outside the
            // vector. A number met twice sets the same bit, so it is visited once.
            if (n <= kMaxRecordNumber)
                inRange[n >> 6] |= uint64_t(1) << (n & 63);
        }
        std::vector<LONG> matching;
        LONG visited = 0;
        for (std::size_t word = 0; word < inRange.size(); ++word) {
            // bits &= bits - 1 clears the lowest set bit, and the loop stops at zero, for which
            // __builtin_ctzll has no defined result.
            for (uint64_t bits = inRange[word]; bits; bits &= bits - 1) {
                const LONG n = LONG(word * 64 + std::size_t(__builtin_ctzll(bits)));
                CRecord* record = reg.GetRecord(n);
                if (record && favourite.m_criteria.Matches(*record, VariantCurrent))
                    matching.push_back(n);
                // Loaded records are trimmed after every 100 visited; only record numbers are kept
                // across a trim, not the record pointer.
                if (++visited % 100 == 0)
                    reg.TrimLoadedRecords(FALSE);
            }
        }
        reg.TrimLoadedRecords(FALSE);
        // Tags are reversed only after the last match is tested, so no reversal can influence a
        // later match.
        changed = reg.ReverseTags(matching);
    }
    if (changed == 0) {
        RefusalBeep();
        return 0;
    }
    MarkModified(reg);
    return changed;
}
