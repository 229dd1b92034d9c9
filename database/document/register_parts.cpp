/*
 * Saves, loads and resets what the database layer attaches to a register: its indexes, searches
 * and item lists. Storing and loading share each Serialize method, so both branches must keep the
 * same order of values. Sort keys and conditions read from a file are checked against the
 * register's fields, and a misfit ends the load with a database exception. The list factories are
 * consulted only while a CRegisterItemLists is being constructed, so they must be installed before
 * that.
 */
#include "database/document/register_parts.h"

#include "core/storage/archive_checksum.h"
#include "core/storage/database_exception.h"
#include "database/document/database_doc.h"
#include "database/document/layout_list_factories.h"
#include "database/search/record_search.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "platform/files/archive.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/roles/field_role_arrays.h"

namespace {

// Each saved search takes at least its version word, an empty name and the two empty
// frames of its criteria and sort order: a stored count larger than the file could hold
// is damage, not a number of searches to make.
constexpr ULONGLONG kLeastSavedSearchBytes = 2 + 1 + 4 + 4 + 4 + 4 + 4;
constexpr int kSavedSearchCountCode = 8105;
// A sort key or condition that does not fit the register's record type.
constexpr int kOrderDamaged = 8039;
constexpr int kCriteriaDamaged = 8040;
constexpr int kMisfitSubcode = 3;

// Whether an object read from the file is of the class that the field's values make
// (either of a link's two kinds).
template <typename T, typename Make> bool SameClassAsMade(const T& loaded, Make make)
{
    // Builds a sample of each kind and compares exact runtime classes, so a class derived from the
    // expected one does not match. The samples are deleted at once, and a null sample is passed
    // over.
    for (BOOL dynamic : {FALSE, TRUE}) {
        std::unique_ptr<T> made(make(dynamic));
        if (made && made->GetRuntimeClass() == loaded.GetRuntimeClass())
            return true;
    }
    return false;
}

// Every key names a field of the register's type and is of that field's kind.
void CheckOrderFits(CRecordRegister& reg, const CSortOrder& order)
{
    // An order without keys passes. A null key, or a field for which the register has no prototype
    // value, is treated as damage like a key of the wrong class.
    for (int k = 0; k < order.GetKeyCount(); ++k) {
        const CFieldSortKey* key = order.GetKey(k);
        CFieldValue* value = key ? reg.GetPrototypeValue(key->m_nFieldId) : nullptr;
        if (!value ||
            !SameClassAsMade(*key, [&](BOOL dynamic) { return value->CreateSortKey(key->m_nFieldId, &reg, dynamic); }))
            ThrowDatabaseException(kOrderDamaged, kMisfitSubcode);
    }
}

void CheckMatchFits(CRecordRegister& reg, const CFieldMatch* match)
{
    // A null match throws as well, so a caller for whom "no match" is valid must test for it
    // first.
    CFieldValue* value = match ? reg.GetPrototypeValue(match->m_nFieldId) : nullptr;
    if (!value ||
        !SameClassAsMade(*match, [&](BOOL dynamic) { return value->CreateMatch(match->m_nFieldId, &reg, dynamic); }))
        ThrowDatabaseException(kCriteriaDamaged, kMisfitSubcode);
}

void CheckCriteriaFit(CRecordRegister& reg, const CSelectionCriteria& criteria)
{
    for (int i = 0; i < criteria.GetConditionCount(); ++i)
        CheckMatchFits(reg, criteria.GetCondition(i));
}

void SerializeSearchList(CArchive& ar, CRecordRegister& reg, std::vector<CFavouriteSearch>& list)
{
    if (ar.IsStoring()) {
        ar << DWORD(list.size());
        for (CFavouriteSearch& search : list)
            search.Serialize(ar);
        return;
    }
    DWORD count = 0;
    ar >> count;
    // The least size adds up to 23 bytes, so with a limit of 2300 a count of 100 passes and 101
    // throws. The product is formed in 64 bits because the largest 32-bit count times 23 would not
    // fit in 32.
    if (ULONGLONG(count) * kLeastSavedSearchBytes > GetArchiveLoadLimit(ar))
        ThrowDatabaseException(kSavedSearchCountCode, 3);
    // The old searches are dropped only once the count is accepted.
    list.clear();
    for (DWORD i = 0; i < count; ++i) {
        CFavouriteSearch search;
        search.Serialize(ar);
        // Both checks come before push_back, so a search that does not fit never enters the list.
        // Those read before it stay there when the exception leaves.
        CheckCriteriaFit(reg, search.m_criteria);
        CheckOrderFits(reg, search.m_sortOrder);
        list.push_back(search);
    }
}

} // namespace

namespace {
FormListFactory g_formListFactory = nullptr;
ReportLayoutListFactory g_reportLayoutListFactory = nullptr;
// There is a slot for each list index, but SetLayoutListFactory fills only the import and export
// ones; the others stay null and the constructor passes over them.
LayoutListFactory g_layoutListFactories[CRegisterItemLists::kListCount] = {};
} // namespace

LayoutListFactory SetLayoutListFactory(int listIndex, LayoutListFactory factory)
{
    // A refused index returns null, the same as an accepted index that had no factory.
    if (listIndex != CRegisterItemLists::ImportLayouts && listIndex != CRegisterItemLists::ExportLayouts)
        return nullptr;
    LayoutListFactory previous = g_layoutListFactories[listIndex];
    g_layoutListFactories[listIndex] = factory;
    return previous;
}

ReportLayoutListFactory SetReportLayoutListFactory(ReportLayoutListFactory factory)
{
    ReportLayoutListFactory previous = g_reportLayoutListFactory;
    g_reportLayoutListFactory = factory;
    return previous;
}

FormListFactory SetFormListFactory(FormListFactory factory)
{
    FormListFactory previous = g_formListFactory;
    g_formListFactory = factory;
    return previous;
}

CRegisterItemLists::CRegisterItemLists()
{
    // The templates lists (second set) come before the forms lists (first set), so each
    // forms list is made knowing the templates list of its kind.
    for (int i = 0; i < kListCount; ++i) {
        const bool templates = i >= SecondDocuments && i <= SecondHtml;
        const bool forms = i >= FirstDocuments && i <= FirstHtml;
        if (g_formListFactory && (templates || forms)) {
            // Kinds count from the start of either set, so the list at FirstDocuments + 1 is kind
            // 1 and is given the list at SecondDocuments + 1. That pointer is borrowed: both lists
            // belong to m_lists.
            const int kind = templates ? i - SecondDocuments : i - FirstDocuments;
            m_lists[std::size_t(i)] = g_formListFactory(
                kind, forms ? 1 : 0, forms ? m_lists[std::size_t(SecondDocuments + kind)].get() : nullptr);
        }
        if (i == ReportLayouts && g_reportLayoutListFactory)
            m_lists[std::size_t(i)] = g_reportLayoutListFactory();
        if (g_layoutListFactories[i])
            m_lists[std::size_t(i)] = g_layoutListFactories[i]();
        // Covers a list without a factory and also a factory that returned null. No slot is left
        // empty, which Reset and Of rely on when they use each list unchecked.
        if (!m_lists[std::size_t(i)])
            m_lists[std::size_t(i)] = std::make_unique<CRecordTypeItemList>();
    }
}

void CRegisterItemLists::Reset()
{
    // The lists are emptied, not replaced, so the templates pointers given to the forms lists stay
    // valid.
    for (auto& list : m_lists)
        list->RemoveAll();
}

CRegisterItemLists& CRegisterItemLists::Of(CRecordRegister& reg)
{
    CRegisterItemLists& lists = AttachmentIn<CRegisterItemLists>(reg.m_pItemLists);
    // The owner is set again at each access, so code that gets the lists through Of finds them
    // tied to this register.
    for (auto& list : lists.m_lists)
        list->m_pOwner = &reg;
    return lists;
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
        // Made with an empty order and criteria, which Serialize then fills from the file.
        auto index = std::make_unique<CRecordIndex>(&reg, CSortOrder(), CSelectionCriteria());
        index->Serialize(ar);
        // Checked while the index still belongs to the local pointer: on a misfit the exception
        // destroys it and the register never receives it. The casts rely on the index holding the
        // concrete classes it was made with.
        CheckOrderFits(reg, static_cast<const CSortOrder&>(index->GetSortOrder()));
        CheckCriteriaFit(reg, static_cast<const CSelectionCriteria&>(index->GetCriteria()));
        reg.AddIndex(std::move(index), CRecordRegister::kIndexNoBuild | CRecordRegister::kIndexNoModify);
    }
    // The indexes now match the file, so whatever adding them did to this mark is undone.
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
    CheckCriteriaFit(reg, searches.m_lastSearchCriteria);
    CFieldMatch* match = nullptr;
    SerializeMatchElement(ar, match, TRUE);
    // The searches take ownership before the check, so the match is not leaked if the check
    // throws. Null is valid here and means that no match was stored.
    searches.m_pLastSearchMatch.reset(match);
    if (match)
        CheckMatchFits(reg, match);
}

void CDatabaseRegisterParts::SerializeSavedSearches(CArchive& ar, CRecordRegister& reg)
{
    CRegisterSearches& searches = CRegisterSearches::Of(reg);
    // Each list carries its own count; ordinary searches come first and tag searches second, in
    // storing and loading alike.
    SerializeSearchList(ar, reg, searches.m_savedSearches);
    SerializeSearchList(ar, reg, searches.m_savedTagSearches);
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
    // Version 0 has no count in the file, so the register's default count says how many lists
    // follow.
    WORD count = WORD(reg.m_nDefaultListCount);
    if (version >= 1)
        ar >> count;
    // The register's lists are in the form of the file they are read from: a file of the
    // oldest format holds them as name and settings pairs only, like the body's lists.
    const auto* doc = dynamic_cast<const CDatabaseDoc*>(reg.m_pDocument);
    // A register without a database document is read in the modern form.
    const BOOL modernForm = doc ? doc->m_bModernListForm : TRUE;
    for (WORD i = 0; i < count; ++i) {
        // Lists this program does not keep are read past.
        CNamedItemList unknown;
        // Surplus lists are still read, into a temporary, because the archive must advance to
        // whatever follows them. If the file has fewer lists, the remaining ones are left as they
        // were.
        CNamedItemList& list = i < CRegisterItemLists::kListCount ? lists.GetList(i) : unknown;
        if (modernForm)
            list.Serialize(ar);
        else
            list.SerializeList(ar, FALSE);
    }
}

void CDatabaseRegisterParts::ResetParts(CRecordRegister& reg)
{
    reg.DeleteAllIndexes();
    // The pointers are tested directly instead of going through Of: a register with nothing
    // attached has nothing to empty.
    if (reg.m_pSearches)
        reg.m_pSearches->Reset();
    if (reg.m_pItemLists)
        reg.m_pItemLists->Reset();
}

void CDatabaseRegisterParts::AfterOpen(CRecordRegister& reg)
{
    CRegisterItemLists& lists = CRegisterItemLists::Of(reg);
    // Covers every list, including those the file did not bring. The context passed here is the
    // register, not the document.
    for (int i = 0; i < CRegisterItemLists::kListCount; ++i)
        lists.GetList(i).FillDefaults(&reg);
}

std::unique_ptr<CIndexSortOrder> CDatabaseRegisterParts::MakeSortOrder(const CSortKeyArray& keys) const
{
    auto order = std::make_unique<CSortOrder>();
    // The keys are copied into the new order, and the caller's array is left unchanged.
    order->m_keys.CopyFrom(keys);
    return order;
}

std::unique_ptr<CIndexCriteria> CDatabaseRegisterParts::MakeEveryRecordCriteria() const
{
    auto every = std::make_unique<CSelectionCriteria>();
    // No condition is added; the mode is set explicitly instead of being left to the constructor.
    every->m_nMode = CSelectionCriteria::kRelaxed;
    return every;
}

BOOL CDatabaseRegisterParts::LookupFormText(CRecordRegister& reg, int kind, const char* name, CString& text) const
{
    // Emptied before the arguments are checked, so a refused call does not leave the caller with
    // old text.
    text.Empty();
    if (kind < 0 || kind > 2 || !name)
        return FALSE;
    // Looks in the second set only, the templates, using the same kind numbers as the constructor:
    // kind 2 reads the list at SecondDocuments + 2.
    return CRegisterItemLists::Of(reg).GetList(CRegisterItemLists::SecondDocuments + kind).Lookup(name, text);
}

void InstallRegisterPartsPersistence()
{
    // Static because only its address is handed over, so the object must outlive this call.
    // Calling again installs the same object.
    static CDatabaseRegisterParts parts;
    SetRegisterPartsPersistence(&parts);
}
