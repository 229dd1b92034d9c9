#include "database/register_parts.h"

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "database/record_search.h"
#include "database/selection_criteria.h"
#include "database/sort_order.h"
#include "platform/files/archive.h"
#include "store/field_role_arrays.h"
#include "store/record_index.h"

namespace {

// Each saved search takes at least its version word, an empty name and the two empty
// frames of its criteria and sort order: a stored count larger than the file could hold
// is damage, not a number of searches to make.
constexpr ULONGLONG kLeastSavedSearchBytes = 2 + 1 + 4 + 4 + 4 + 4 + 4;
constexpr int kSavedSearchCountCode = 8105;

void SerializeSearchList(CArchive& ar, std::vector<CFavouriteSearch>& list)
{
    if (ar.IsStoring()) {
        ar << DWORD(list.size());
        for (CFavouriteSearch& search : list)
            search.Serialize(ar);
        return;
    }
    DWORD count = 0;
    ar >> count;
    if (ULONGLONG(count) * kLeastSavedSearchBytes > GetArchiveLoadLimit(ar))
        ThrowDatabaseException(kSavedSearchCountCode, 3);
    list.clear();
    for (DWORD i = 0; i < count; ++i) {
        CFavouriteSearch search;
        search.Serialize(ar);
        list.push_back(search);
    }
}

} // namespace

CRegisterItemLists::CRegisterItemLists()
{
    for (auto& list : m_lists)
        list = std::make_unique<CNamedItemList>();
}

void CRegisterItemLists::Reset()
{
    for (auto& list : m_lists)
        list->RemoveAll();
}

CRegisterItemLists& CRegisterItemLists::Of(CRecordRegister& reg)
{
    auto* lists = dynamic_cast<CRegisterItemLists*>(reg.m_pItemLists.get());
    if (!lists) {
        auto made = std::make_unique<CRegisterItemLists>();
        lists = made.get();
        reg.m_pItemLists = std::move(made);
    }
    return *lists;
}

void CDatabaseRegisterParts::SerializeIndexes(CArchive& ar, CRecordRegister& reg)
{
    if (ar.IsStoring()) {
        ar << WORD(reg.m_indexes.size());
        for (const auto& index : reg.m_indexes)
            index->Serialize(ar);
        return;
    }
    WORD count = 0;
    ar >> count;
    for (WORD i = 0; i < count; ++i) {
        auto index = std::make_unique<CRecordIndex>(&reg, CSortOrder(), CSelectionCriteria());
        index->Serialize(ar);
        reg.AddIndex(std::move(index), CRecordRegister::kIndexNoBuild | CRecordRegister::kIndexNoModify);
    }
    reg.m_bIndexesModified = 0;
}

void CDatabaseRegisterParts::SerializeLastSearch(CArchive& ar, CRecordRegister& reg)
{
    CRegisterSearches& searches = CRegisterSearches::Of(reg);
    searches.m_lastSearchCriteria.Serialize(ar);
    if (ar.IsStoring()) {
        CFieldMatch* match = searches.m_pLastSearchMatch.get();
        SerializeMatchElement(ar, match, TRUE);
        return;
    }
    CFieldMatch* match = nullptr;
    SerializeMatchElement(ar, match, TRUE);
    searches.m_pLastSearchMatch.reset(match);
}

void CDatabaseRegisterParts::SerializeSavedSearches(CArchive& ar, CRecordRegister& reg)
{
    CRegisterSearches& searches = CRegisterSearches::Of(reg);
    SerializeSearchList(ar, searches.m_savedSearches);
    SerializeSearchList(ar, searches.m_savedTagSearches);
}

void CDatabaseRegisterParts::SerializeItemLists(CArchive& ar, CRecordRegister& reg, WORD version)
{
    CRegisterItemLists& lists = CRegisterItemLists::Of(reg);
    if (ar.IsStoring()) {
        ar << WORD(CRegisterItemLists::kListCount);
        for (int i = 0; i < CRegisterItemLists::kListCount; ++i)
            lists.GetList(i).Serialize(ar);
        return;
    }
    WORD count = WORD(reg.m_nDefaultListCount);
    if (version >= 1)
        ar >> count;
    for (WORD i = 0; i < count; ++i) {
        if (i < CRegisterItemLists::kListCount) {
            lists.GetList(i).Serialize(ar);
        } else {
            // Lists this program does not keep are read past.
            CNamedItemList unknown;
            unknown.Serialize(ar);
        }
    }
}

void CDatabaseRegisterParts::ResetParts(CRecordRegister& reg)
{
    reg.DeleteAllIndexes();
    if (reg.m_pSearches)
        reg.m_pSearches->Reset();
    if (reg.m_pItemLists)
        reg.m_pItemLists->Reset();
}

void InstallRegisterPartsPersistence()
{
    static CDatabaseRegisterParts parts;
    SetRegisterPartsPersistence(&parts);
}
