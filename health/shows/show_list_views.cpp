// The standard list views of the show register (by animal, by judge, by show date, by show
// and class, by class, by placing, by creation and by update, the search results) and the
// three hidden lists in which the related searches and the show check run; also a show
// record's five related searches.
#include "health/shows/show_record.h"

#include "animals/related/animal_related_searches.h"
#include "contacts/contact_record.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "database/indexes/standard_indexes.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "store/roles/compare_operators.h"

#include <initializer_list>
#include <vector>

namespace {

// Pairs a show field with the way MakeOrder sorts by it. Asc and Desc become plain field keys;
// AnimalLink and ContactLink are expanded by helpers of their own.
struct Key {
    enum Kind { Asc, Desc, AnimalLink, ContactLink } kind;
    int field;
};

// The keys are added in the order given, so the first decides and each later one only breaks ties.
CSortOrder MakeOrder(CRecordRegister& reg, std::initializer_list<Key> keys)
{
    CSortOrder order;
    for (const Key& key : keys) {
        switch (key.kind) {
        case Key::AnimalLink:
            AddLinkSortKey(order.m_keys, key.field);
            break;
        case Key::ContactLink:
            AddContactLinkSortKeys(order.m_keys, key.field);
            break;
        // Asc and Desc both end here, and any other new kind would too, sorting as Desc does
        // because only Asc passes true.
        default:
            order.AddFieldKey(reg, key.field, key.kind == Key::Asc);
            break;
        }
    }
    return order;
}

// Texts and flags ascending, dates and times newest first.
constexpr Key kAnimal{Key::AnimalLink, kShowFieldAnimal}, kJudge{Key::ContactLink, kShowFieldJudge},
    kDate{Key::Desc, kShowFieldShowDate}, kShow{Key::Asc, kShowFieldShowName}, kClass{Key::Asc, kShowFieldClassName},
    kType{Key::Asc, kShowFieldType}, kPlacing{Key::Asc, kShowFieldPlacing}, kSex{Key::Asc, kShowFieldSex},
    kCreated{Key::Desc, kFieldDateEntered}, kCreatedTime{Key::Desc, kFieldTimeEntered},
    kUpdated{Key::Desc, kFieldDateUpdated}, kUpdatedTime{Key::Desc, kFieldTimeUpdated};

// Bare field ids for the column lists, apart from the sort keys above, which also carry a
// direction. A view's columns and its sort order are thus chosen independently.
constexpr int A = kShowFieldAnimal, D = kShowFieldShowDate, S = kShowFieldShowName, C = kShowFieldClassName,
              X = kShowFieldSex, T = kShowFieldType, P = kShowFieldPlacing, J = kShowFieldJudge;

// The creation and update views end with the record's awards.
CColumnDefList WithAwardsColumn(CColumnDefList columns)
{
    // No field id is set: the awards are computed from several flags and a text, so the column is
    // described by its text alone.
    CColumnDef awards;
    awards.m_strLabel = "Awards";
    awards.m_strText = "<Awards>";
    columns.Add(awards);
    return columns;
}

// Follows a link field to its record, or gives null when the link is unset, the register or
// document is absent, or the number does not name an allocated record. GetRelatedSearch takes null
// to mean that the search cannot be offered.
const CRecord* LinkedRecord(const CRecord& record, int field, int linkedType)
{
    if (record.IsFieldNotSet(field) || !record.m_pRegister || !record.m_pRegister->m_pDocument)
        return nullptr;
    const LONG target = record.GetIntOr(field, LONG(CRecord::kNoRecord));
    CRecordRegister* linked = GetRegisterOfType(record.m_pRegister->m_pDocument, linkedType);
    // The range is tested before IsAllocated sees the number; the fallback kNoRecord from the line
    // above fails here as well.
    if (!linked || target < 0 || DWORD(target) >= CRecord::kNoRecord || !linked->IsAllocated(target))
        return nullptr;
    return linked->GetRecord(target);
}

// Gives the name for a caption, empty when a register is absent. It does not test the link itself,
// so GetRelatedSearch calls it only after LinkedRecord has found the record.
CString LinkedName(const CRecord& record, int field, int linkedType)
{
    CString name;
    if (!record.m_pRegister || !record.m_pRegister->m_pDocument)
        return name;
    CRecordRegister* linked = GetRegisterOfType(record.m_pRegister->m_pDocument, linkedType);
    if (linked)
        linked->GetRecordName(name, record.GetIntOr(field, LONG(CRecord::kNoRecord)));
    return name;
}

// Makes a text condition on the heap that ignores case; the caller has to hand it on, as
// GetRelatedSearch does with AddCondition.
CTextMatch* ExactText(int field, const CString& text)
{
    auto* match = new CTextMatch(field);
    match->m_nMode = kModeSpecific;
    match->m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
    match->m_strPattern = text;
    return match;
}

// A text that is set but empty counts as not given; otherwise records that merely lack a name
// would be taken for one show. The kind is tested first so that a date is not read as text.
BOOL Given(const CRecord& record, int field)
{
    return !record.IsFieldNotSet(field) &&
        (record.m_pFieldTable->GetFieldKind(field) != FieldKindText || !record.GetTextOr(field, "").IsEmpty());
}

} // namespace

// Each call joins a key, a sort order and a column list. The three kShowIndex keys must stay as
// they are used in GetRelatedSearch, which finds its list by them.
void CShowRecord::CreateStandardIndexes(CRecordRegister* pReg)
{
    if (!pReg)
        return;
    CRecordRegister& reg = *pReg;
    const auto columns = [&reg](const std::vector<int>& ids) { return ExistingFieldColumns(reg, ids); };
    const auto view = [](const char* key, const char* title, BOOL all, BOOL standard, int kind) {
        return StandardIndexSpec{key, title, all, FALSE, standard, kind};
    };
    constexpr int L = kStandardListViewKind;
    AddStandardIndex(reg, view("", "By ~animal~", TRUE, TRUE, L),
                     MakeOrder(reg, {kAnimal, kDate, kShow, kClass, kSex, kType}), columns({A, D, S, C, X, T, P, J}));
    AddStandardIndex(reg, view("subset", "Search Results", FALSE, FALSE, kStandardSearchResultsKind),
                     MakeOrder(reg, {kAnimal, kDate, kShow, kClass, kSex, kType}), columns({A, D, S, C, X, T, P, J}));
    AddStandardIndex(reg, view("byanimalthenjudge", "By ~animal~ & judge", TRUE, TRUE, L),
                     MakeOrder(reg, {kAnimal, kJudge, kDate, kShow, kClass, kSex, kType}),
                     columns({A, J, D, S, X, T, C, P}));
    AddStandardIndex(reg, view("byjudgethenanimal", "By judge & ~animal~", TRUE, TRUE, L),
                     MakeOrder(reg, {kJudge, kAnimal, kDate, kShow, kClass, kSex, kType}),
                     columns({J, A, D, S, C, X, T, P}));
    AddStandardIndex(reg, view("byshowdate", "By show date", TRUE, TRUE, L),
                     MakeOrder(reg, {kDate, kAnimal, kShow, kClass, kSex, kType}), columns({D, A, S, C, X, T, P, J}));
    // Name and class come before the date, so the yearly runnings of a show stand together: for
    // the same class, sex and type, 2020 is listed before 2019.
    AddStandardIndex(reg, view("byshowname", "By show name & class", TRUE, TRUE, L),
                     MakeOrder(reg, {kShow, kClass, kSex, kType, kDate, kAnimal}), columns({S, C, X, T, D, A, P, J}));
    AddStandardIndex(reg, view("byclassname", "By class & show name", TRUE, TRUE, L),
                     MakeOrder(reg, {kClass, kSex, kType, kShow, kDate, kAnimal}), columns({C, X, T, S, D, A, P, J}));
    AddStandardIndex(reg, view("byplacing", "By placing", TRUE, TRUE, L),
                     MakeOrder(reg, {kPlacing, kAnimal, kDate, kShow, kClass, kSex, kType}),
                     columns({P, A, J, S, D, C, X, T}));
    AddStandardIndex(reg, view(kShowIndexByAnimal, "", TRUE, FALSE, L), MakeOrder(reg, {kAnimal, kDate}),
                     columns({A, D, S, C, X, T, P, J}));
    // Serves two searches, by judge alone and by judge with animal, which is why the animal is the
    // second key.
    AddStandardIndex(reg, view(kShowIndexByJudge, "", TRUE, FALSE, L), MakeOrder(reg, {kJudge, kAnimal}),
                     columns({J, A, D, S, C, X, T, P}));
    // Here the date follows the name directly, unlike the visible view by show name, so the
    // entries of one show on one date are adjacent, with their classes in order inside it.
    AddStandardIndex(reg, view(kShowIndexByShowName, "", TRUE, FALSE, L),
                     MakeOrder(reg, {kShow, kDate, kClass, kSex, kType}), columns({A, S, D, C, X, T, P, J}));
    // Date and time of entry are separate fields; the time key is what puts records of the same
    // day newest first.
    AddStandardIndex(reg, view("bycreationdate", "By date of creation", TRUE, TRUE, L),
                     MakeOrder(reg, {kCreated, kCreatedTime, kAnimal, kDate, kShow, kClass, kSex, kType}),
                     WithAwardsColumn(columns({kFieldDateEntered, kFieldTimeEntered, A, D, S, C, X, T, P, J})));
    AddStandardIndex(reg, view("byupdatedate", "By date of last update", TRUE, TRUE, L),
                     MakeOrder(reg, {kUpdated, kUpdatedTime, kAnimal, kDate, kShow, kClass, kSex, kType}),
                     WithAwardsColumn(columns({kFieldDateUpdated, kFieldTimeUpdated, A, D, S, C, X, T, P, J})));
    // The search results keep their name whatever an older file called them.
    SetStandardIndexTitle(reg, "subset", "Search Results");
}

// Fills the criteria, names the hidden index to search and words the caption. On FALSE the index
// is null, but the criteria may hold part of a search and must not be used.
BOOL CShowRecord::GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index, CString* title) const
{
    index = nullptr;
    if (title)
        title->Empty();
    if (!criteria || !m_pRegister)
        return FALSE;
    // The caller's criteria may hold conditions from an earlier search, which would narrow this
    // one.
    criteria->RemoveAll();
    criteria->m_nMode = CSelectionCriteria::kRestrictive;
    const char* key = nullptr;
    CString caption;
    switch (kind) {
    case kShowRelatedSameAnimal: {
        const CRecord* animal = LinkedRecord(*this, kShowFieldAnimal, kRegAnimal);
        if (!animal || !animal->AddLinkMatch(criteria, kShowFieldAnimal))
            return FALSE;
        key = kShowIndexByAnimal;
        caption = FillRelatedListTitle("Show records concerning %s", {LinkedName(*this, kShowFieldAnimal, kRegAnimal)});
        break;
    }
    case kShowRelatedSameAnimalAndJudge: {
        const CRecord* animal = LinkedRecord(*this, kShowFieldAnimal, kRegAnimal);
        const CRecord* judge = LinkedRecord(*this, kShowFieldJudge, kRegContact);
        // Both links must resolve. With an animal but no judge, the animal's condition has already
        // been added when FALSE is returned.
        if (!animal || !animal->AddLinkMatch(criteria, kShowFieldAnimal) || !judge ||
            !judge->AddLinkMatch(criteria, kShowFieldJudge))
            return FALSE;
        key = kShowIndexByJudge;
        caption = FillRelatedListTitle(
            "Show records concerning %s, where the class judge is %s",
            {LinkedName(*this, kShowFieldAnimal, kRegAnimal), LinkedName(*this, kShowFieldJudge, kRegContact)});
        break;
    }
    case kShowRelatedSameShow:
    case kShowRelatedSameShowAndClass: {
        const bool withClass = kind == kShowRelatedSameShowAndClass;
        // A show has no record of its own, so name and date together identify it: the same name in
        // 2019 and 2020 means two shows. The class is compared by name only, so classes of one
        // name that differ in sex or type are found together.
        if (!Given(*this, kShowFieldShowName) || !Given(*this, kShowFieldShowDate) ||
            (withClass && !Given(*this, kShowFieldClassName)))
            return FALSE;
        const CString show = GetTextOr(kShowFieldShowName, "");
        criteria->AddCondition(ExactText(kShowFieldShowName, show));
        auto* date = new CDateMatch(kShowFieldShowDate);
        date->m_nMode = kModeSpecific;
        date->m_nOperator = OperatorEqual;
        date->m_date = GetDateOr(kShowFieldShowDate, DateValue());
        criteria->AddCondition(date);
        key = kShowIndexByShowName;
        if (withClass) {
            const CString className = GetTextOr(kShowFieldClassName, "");
            criteria->AddCondition(ExactText(kShowFieldClassName, className));
            caption = FillRelatedListTitle("Show records of the class '%s' at the show '%s'", {className, show});
        } else {
            caption = FillRelatedListTitle("Show records of the show '%s'", {show});
        }
        break;
    }
    case kShowRelatedSameJudge: {
        const CRecord* judge = LinkedRecord(*this, kShowFieldJudge, kRegContact);
        if (!judge || !judge->AddLinkMatch(criteria, kShowFieldJudge))
            return FALSE;
        key = kShowIndexByJudge;
        caption = FillRelatedListTitle("Show records where the class judge is %s",
                                       {LinkedName(*this, kShowFieldJudge, kRegContact)});
        break;
    }
    default:
        return FALSE;
    }
    // The title is set before the index is looked up, so it can be filled although the result is
    // FALSE.
    if (title)
        *title = caption;
    index = m_pRegister->FindIndex(key);
    return index != nullptr;
}

// Runs the search at once and returns the record numbers. TRUE means only that the search could be
// run; the list may be empty. Nothing passed on singles out this record, so it can be among its
// own matches.
BOOL CShowRecord::GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index, CString& caption)
{
    related.RemoveAll();
    CSelectionCriteria criteria;
    if (!GetRelatedSearch(relation, &criteria, index, &caption))
        return FALSE;
    // The index can be dereferenced because GetRelatedSearch returns TRUE only with one found.
    CollectIndexMatches(*index, criteria, related);
    return TRUE;
}
