// The standard indexes of the mating register (the list views the record list offers for
// matings, and the two hidden lists through which the related matings are found) and the
// related lists of one mating: its litter, its litter marked for registration documents,
// the other matings and trial matings of its father or mother, and those of the pair.
#include "breeding/mating_related_lists.h"

#include "animals/animal_record.h"
#include "animals/related/animal_related_searches.h"
#include "breeding/mating_record.h"
#include "breeding/pairings/pairing_lists.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "database/indexes/standard_indexes.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "store/roles/compare_operators.h"
#include "values/terms_service.h"

#include <initializer_list>
#include <iterator>
#include <memory>

namespace {

// Link fields of the trial mating kind. The two trial lists match them against this mating's
// parents, because trial matings are records of another register with field ids of their own.
constexpr int kTrialMatingFather = 287;
constexpr int kTrialMatingMother = 288;
// Flag field of the animal kind; the litter list for registration takes only animals that hold the
// value 1 here.
constexpr int kAnimalFieldIncludeInRegDocs = 425;

using Key = PairingSortKey;

// The custom columns are added after the field columns, so the due date stands last in each list
// built through here, whatever the order of the ids.
CColumnDefList Columns(CRecordRegister& reg, const std::vector<int>& ids, std::initializer_list<CColumnDef> custom)
{
    CColumnDefList columns = ExistingFieldColumns(reg, ids);
    for (const CColumnDef& def : custom)
        columns.Add(def);
    return columns;
}

// The heading comes from the terms, while the content is a template on a computed name. That name
// must stay equal to the one registered in kOwnComputedAliases, or the column has nothing to refer
// to.
CColumnDef DueDate()
{
    return PairingCustomColumn(ExpandedTerms("~DueDate~"), "<ExpectedDateOfBirth>");
}

} // namespace

// Each call gives the index its key, title and flags, then its sort order, then its columns. The
// keys are more than labels: GetMatingRelatedLists finds its base indexes by "s-m-all-byfather"
// and "s-m-all-bymother", so renaming either one here alone would make the lists built on it
// return FALSE.
void CMatingRecord::CreateStandardIndexes(CRecordRegister* pReg)
{
    if (!pReg)
        return;
    CRecordRegister& reg = *pReg;
    // Sort keys on the two parent links, shared by the orders below. The same letters in
    // GetMatingRelatedLists stand for the parents' record numbers instead.
    const Key F{Key::Parent, kMatingFieldFather}, M{Key::Parent, kMatingFieldMother};
    const int start = kMatingFieldStartDate, father = kMatingFieldFather, mother = kMatingFieldMother;

    // Groups the matings by father with the latest start date first, so a father's mating from May
    // comes above his mating from January of the same year.
    AddStandardIndex(reg, {"", "By ~father~", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakePairingOrder(reg, {F, {Key::Desc, start}}),
                     Columns(reg, {father, start, mother}, {DueDate()}));
    // Sorts like the list by father but puts both parents before the start date in its columns.
    AddStandardIndex(reg, {"subset", "Search Results", FALSE, FALSE, FALSE, kStandardSearchResultsKind},
                     MakePairingOrder(reg, {F, {Key::Desc, start}}),
                     Columns(reg, {father, mother, start}, {DueDate()}));
    SetStandardIndexTitle(reg, "subset", "Search Results");
    AddStandardIndex(reg, {"bymother", "By ~mother~", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakePairingOrder(reg, {M, {Key::Desc, start}}),
                     Columns(reg, {mother, start, father}, {DueDate()}));
    // The order rests on the start date, earliest first, with the mother deciding between matings
    // of the same day. The due date is only shown as a column and takes no part in the sorting.
    AddStandardIndex(reg, {"byduedate", "By date", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakePairingOrder(reg, {{Key::Asc, start}, M}), Columns(reg, {mother, start}, {DueDate()}));
    // Base index for the matings of the same father. It has no title, since it is looked up by
    // key.
    AddStandardIndex(reg, {"s-m-all-byfather", "", TRUE, FALSE, FALSE, kStandardListViewKind},
                     MakePairingOrder(reg, {F, M}), Columns(reg, {father, mother, start}, {DueDate()}));
    // Base index for the matings of the same mother and also for those of the same pair.
    AddStandardIndex(reg, {"s-m-all-bymother", "", TRUE, FALSE, FALSE, kStandardListViewKind},
                     MakePairingOrder(reg, {M, F}), Columns(reg, {mother, father, start}, {DueDate()}));
    // The creation and update views show the usual columns only: no further column whose
    // meaning is not known to us is added to them.
    AddStandardIndex(
        reg, {"bycreationdate", "By date of creation", TRUE, FALSE, TRUE, kStandardListViewKind},
        MakePairingOrder(reg, {{Key::Desc, kFieldDateEntered}, {Key::Desc, kFieldTimeEntered}, F, {Key::Desc, start}}),
        Columns(reg, {kFieldDateEntered, kFieldTimeEntered, father, start, mother}, {DueDate()}));
    // Date and time are two separate fields, so both are sorted downwards: of two matings updated
    // on one day, the later time comes first. The father and the start date decide when both are
    // equal.
    AddStandardIndex(
        reg, {"byupdatedate", "By date of last update", TRUE, FALSE, TRUE, kStandardListViewKind},
        MakePairingOrder(reg, {{Key::Desc, kFieldDateUpdated}, {Key::Desc, kFieldTimeUpdated}, F, {Key::Desc, start}}),
        Columns(reg, {kFieldDateUpdated, kFieldTimeUpdated, father, start, mother}, {DueDate()}));
    // This list carries no due date; the coefficient columns follow the fields instead, which is
    // why it does not go through Columns.
    CColumnDefList inbreeding = ExistingFieldColumns(reg, {start, father, mother});
    AppendCoefficientColumns(inbreeding);
    AddStandardIndex(reg, {"bydateplusinbreeding", "Inbreeding table", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakePairingOrder(reg, {{Key::Desc, start}, F, M}), inbreeding);
}

// Works in three steps: the switch adds the conditions and picks the register and index key, the
// index is looked up, and the caption is written. On FALSE the criteria may already hold some
// conditions, for example both parents when the date of birth is missing, so a caller must not
// search with them.
BOOL GetMatingRelatedLists(const CMatingRecord& mating, int list, CSelectionCriteria& criteria,
                           CRecordIndex*& baseIndex, CString* caption)
{
    // The outputs are reset before the first possible return, so a caller that reuses its
    // variables never sees the index or caption of an earlier call.
    baseIndex = nullptr;
    if (caption)
        caption->Empty();
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    criteria.RemoveAll();
    const DWORD F = mating.GetParent(kMatingFieldFather);
    const DWORD M = mating.GetParent(kMatingFieldMother);
    const bool hasF = F != CRecord::kNoRecord, hasM = M != CRecord::kNoRecord;
    CRegisterSet* doc = mating.m_pRegister ? mating.m_pRegister->m_pDocument : nullptr;
    // The parents are animals whichever register is searched, so the parent conditions and the
    // captions need this register even for lists of matings.
    CRecordRegister* animals = GetRegisterOfType(doc, kRegAnimal);
    int relatedRegister = kRegMating;
    const char* baseKey = nullptr;

    switch (list) {
    case kMatingListLitter:
    case kMatingListLitterForRegistration: {
        // One parent alone would also match half siblings from other pairings, so the litter needs
        // both.
        if (!hasF || !hasM)
            return FALSE;
        if (!AddParentLinkCondition(animals, F, kAnimalFieldFather, criteria) ||
            !AddParentLinkCondition(animals, M, kAnimalFieldMother, criteria))
            return FALSE;
        if (mating.IsFieldNotSet(kMatingFieldDateOfBirth))
            return FALSE;
        // A field that counts as set can still yield a date that is not given, hence the second
        // test. Without a date the list would take in the pair's other litters.
        const DateValue born = mating.GetDateOr(kMatingFieldDateOfBirth, DateValue());
        if (!born.IsGiven())
            return FALSE;
        // The match is on the exact day: an animal recorded as born one day later than the
        // mating's date of birth is not counted as part of the litter. release() gives up
        // ownership here as the condition is handed to the criteria.
        auto date = std::make_unique<CDateMatch>(kAnimalFieldDateOfBirth);
        date->m_nMode = kModeSpecific;
        date->m_nOperator = OperatorEqual;
        date->m_date = born;
        criteria.AddCondition(date.release());
        // The flag is one more condition on top of the litter's three, so this list is always a
        // part of the full litter.
        if (list == kMatingListLitterForRegistration) {
            auto flag = std::make_unique<CFlagMatch>(kAnimalFieldIncludeInRegDocs);
            flag->m_nMode = kModeSpecific;
            flag->m_nValue = 1;
            criteria.AddCondition(flag.release());
        }
        // The litter consists of animals, so both the register and the base index change from the
        // mating defaults.
        relatedRegister = kRegAnimal;
        baseKey = "s-a-all-bymother";
        break;
    }
    case kMatingListSameFather:
        if (!hasF || !AddParentLinkCondition(animals, F, kMatingFieldFather, criteria))
            return FALSE;
        baseKey = "s-m-all-byfather";
        break;
    case kMatingListSameMother:
        if (!hasM || !AddParentLinkCondition(animals, M, kMatingFieldMother, criteria))
            return FALSE;
        baseKey = "s-m-all-bymother";
        break;
    // Both parents become conditions on the mating's own link fields. The index ordered by mother
    // serves as the base, and the father's condition narrows it to the pair.
    case kMatingListSameParents:
        if (!hasF || !hasM || !AddParentLinkCondition(animals, F, kMatingFieldFather, criteria) ||
            !AddParentLinkCondition(animals, M, kMatingFieldMother, criteria))
            return FALSE;
        baseKey = "s-m-all-bymother";
        break;
    // The parent is still taken from this mating, but it is compared with the trial mating's link
    // field and searched in that register.
    case kMatingListTrialSameFather:
        if (!hasF || !AddParentLinkCondition(animals, F, kTrialMatingFather, criteria))
            return FALSE;
        relatedRegister = kRegTrialMating;
        baseKey = "s-tm-all-byfather";
        break;
    case kMatingListTrialSameMother:
        if (!hasM || !AddParentLinkCondition(animals, M, kTrialMatingMother, criteria))
            return FALSE;
        relatedRegister = kRegTrialMating;
        baseKey = "s-tm-all-bymother";
        break;
    default:
        return FALSE;
    }
    // Every condition of a related list must hold.
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    // A missing register or index leaves the base index null. The caption is still written in that
    // case, so a filled caption does not mean success; only the return value does.
    CRecordRegister* related = GetRegisterOfType(doc, relatedRegister);
    baseIndex = related ? related->FindIndex(baseKey) : nullptr;
    if (caption) {
        switch (list) {
        // GetTitle is not a const method, so the cast is needed to call it on the const mating.
        case kMatingListLitter:
            *caption =
                FillRelatedListTitle("~Litter~ resulting from %s", {const_cast<CMatingRecord&>(mating).GetTitle()});
            break;
        case kMatingListLitterForRegistration:
            *caption = FillRelatedListTitle("~Litter~ resulting from %s (for registration only)",
                                            {const_cast<CMatingRecord&>(mating).GetTitle()});
            break;
        case kMatingListSameFather:
            *caption = FillRelatedListTitle("Matings where %s is the ~father~", {ParentNameOf(animals, F)});
            break;
        case kMatingListSameMother:
            *caption = FillRelatedListTitle("Matings where %s is the ~mother~", {ParentNameOf(animals, M)});
            break;
        case kMatingListSameParents:
            *caption = FillRelatedListTitle("Matings where %s & %s are the parents",
                                            {ParentNameOf(animals, F), ParentNameOf(animals, M)});
            break;
        case kMatingListTrialSameFather:
            *caption = FillRelatedListTitle("Trial matings where %s is the ~father~", {ParentNameOf(animals, F)});
            break;
        // Only the trial matings of the same mother can arrive here, as unknown numbers have
        // already returned in the first switch.
        default:
            *caption = FillRelatedListTitle("Trial matings where %s is the ~mother~", {ParentNameOf(animals, M)});
            break;
        }
    }
    return baseIndex != nullptr;
}

// Takes the list number unchanged, unlike GetRelatedRecords, which translates its own numbering
// first. The title may be null; the criteria may not, and without them the call ends with the
// outputs cleared.
BOOL CMatingRecord::GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index, CString* title) const
{
    index = nullptr;
    if (title)
        title->Empty();
    if (!criteria)
        return FALSE;
    return GetMatingRelatedLists(*this, kind, *criteria, index, title);
}

// Translates the command's relation into a list number through the table, then runs the search at
// once and hands back record numbers instead of criteria. Relation 1 gives list 2, the same
// father, and relation 5 gives list 6; relation 6 is out of range and returns FALSE.
BOOL CMatingRecord::GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index, CString& caption)
{
    // The related-records commands number the children first, then the other matings and
    // trial matings; the litter marked for registration has no command of its own.
    static const int kListOfRelation[] = {kMatingListLitter,          kMatingListSameFather,
                                          kMatingListSameMother,      kMatingListSameParents,
                                          kMatingListTrialSameFather, kMatingListTrialSameMother};
    index = nullptr;
    caption.Empty();
    if (relation < 0 || relation >= int(std::size(kListOfRelation)))
        return FALSE;
    CSelectionCriteria criteria;
    if (!GetMatingRelatedLists(*this, kListOfRelation[relation], criteria, index, &caption) || !index)
        return FALSE;
    // Reached only with a usable index, so on each FALSE return the caller's array is left as it
    // was. TRUE means the list applies, not that it holds a record.
    CollectIndexMatches(*index, criteria, related);
    return TRUE;
}
