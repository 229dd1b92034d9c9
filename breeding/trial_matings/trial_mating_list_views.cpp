// The standard indexes of the trial mating register (the list views the record list offers
// for trial matings, among them an inbreeding table of the prospective offspring, and the
// two hidden lists through which related trial matings are found) and the related lists
// of one trial mating.
#include "animals/related/animal_related_searches.h"
#include "breeding/mating_record.h"
#include "breeding/pairings/pairing_lists.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "breeding/trial_matings/trial_mating_related_lists.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "database/indexes/standard_indexes.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"

#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using Key = PairingSortKey;

} // namespace

// Each index pairs a sort order with a set of columns. The order is built from the keys F and M,
// the columns from the plain field ids father and mother, and the two are kept in the same
// sequence so that a list sorted by mother also shows the mother first.
void CTrialMatingRecord::CreateStandardIndexes(CRecordRegister* pReg)
{
    if (!pReg)
        return;
    CRecordRegister& reg = *pReg;
    const Key F{Key::Parent, kTrialMatingFieldFather}, M{Key::Parent, kTrialMatingFieldMother};
    const int father = kTrialMatingFieldFather, mother = kTrialMatingFieldMother;

    AddStandardIndex(reg, {"", "By ~father~ & ~mother~", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakePairingOrder(reg, {F, M}), ExistingFieldColumns(reg, {father, mother}));
    AddStandardIndex(reg, {"mother", "By ~mother~ & ~father~", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakePairingOrder(reg, {M, F}), ExistingFieldColumns(reg, {mother, father}));
    AddStandardIndex(reg, {"subset", "Search Results", FALSE, FALSE, FALSE, kStandardSearchResultsKind},
                     MakePairingOrder(reg, {F, M}), ExistingFieldColumns(reg, {father, mother}));
    // The search results keep their caption whatever the user made of it.
    SetStandardIndexTitle(reg, "subset", "Search Results");
    // This key and the next are looked up by their exact text in GetTrialMatingRelatedLists. If
    // one is renamed here alone, FindIndex no longer finds it and the related list of trial
    // matings is refused.
    AddStandardIndex(reg, {"s-tm-all-byfather", "", TRUE, FALSE, FALSE, kStandardListViewKind},
                     MakePairingOrder(reg, {F, M}), ExistingFieldColumns(reg, {father, mother}));
    AddStandardIndex(reg, {"s-tm-all-bymother", "", TRUE, FALSE, FALSE, kStandardListViewKind},
                     MakePairingOrder(reg, {M, F}), ExistingFieldColumns(reg, {mother, father}));
    // The creation and update views show the usual columns only, as the mating's do.
    AddStandardIndex(reg, {"bycreationdate", "By date of creation", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakePairingOrder(reg, {{Key::Desc, kFieldDateEntered}, {Key::Desc, kFieldTimeEntered}, F, M}),
                     ExistingFieldColumns(reg, {kFieldDateEntered, kFieldTimeEntered, father, mother}));
    // Date and time are separate fields, so both are needed to put the latest change first: of two
    // trial matings updated on one day at 10:00 and 14:00, the one of 14:00 leads. Entries with
    // the same date and time fall back to father, then mother.
    AddStandardIndex(reg, {"byupdatedate", "By date of last update", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakePairingOrder(reg, {{Key::Desc, kFieldDateUpdated}, {Key::Desc, kFieldTimeUpdated}, F, M}),
                     ExistingFieldColumns(reg, {kFieldDateUpdated, kFieldTimeUpdated, father, mother}));
    // The parents' columns are made first because AppendCoefficientColumns adds to the list it is
    // given. The table is still sorted by the pair, not by the coefficient.
    CColumnDefList inbreeding = ExistingFieldColumns(reg, {father, mother});
    AppendCoefficientColumns(inbreeding);
    AddStandardIndex(reg,
                     {"byfatherandmotherwithinbreeding", "Inbreeding table", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakePairingOrder(reg, {F, M}), inbreeding);
}

// Turns one of the five related lists into search conditions plus the index to run them on. The
// result is TRUE only if the needed parents are set, their conditions could be added and the index
// exists. After FALSE the criteria are not to be used: in the list for the pair, the father's
// condition may already be in when the mother's fails.
BOOL GetTrialMatingRelatedLists(const CTrialMatingRecord& trial, int list, CSelectionCriteria& criteria,
                                CRecordIndex*& baseIndex, CString* caption)
{
    // The outputs are cleared before anything can fail, so an early return leaves a null index and
    // an empty caption instead of values from an earlier call.
    baseIndex = nullptr;
    if (caption)
        caption->Empty();
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    criteria.RemoveAll();
    const DWORD F = trial.GetParent(kTrialMatingFieldFather);
    const DWORD M = trial.GetParent(kTrialMatingFieldMother);
    const bool hasF = F != CRecord::kNoRecord, hasM = M != CRecord::kNoRecord;
    CRegisterSet* doc = trial.m_pRegister ? trial.m_pRegister->m_pDocument : nullptr;
    CRecordRegister* animals = GetRegisterOfType(doc, kRegAnimal);
    // Three of the five lists look for matings, so that is the preset; the two lists of trial
    // matings replace it in their cases.
    int relatedType = kRegMating;
    // Each case that reaches the lookup has set a key, and the others return first, so FindIndex
    // is never called with this null.
    const char* baseKey = nullptr;
    CString text;

    switch (list) {
    case kTrialMatingListMatingsOfPair:
        // The tests for a missing parent stand first so that no condition is built on kNoRecord.
        // With a father but no mother, this list is refused while the list of the father's matings
        // still works. The field ids are those of the register being searched, here the mating's
        // own, not the trial mating's.
        if (!hasF || !hasM || !AddParentLinkCondition(animals, F, kMatingFieldFather, criteria) ||
            !AddParentLinkCondition(animals, M, kMatingFieldMother, criteria))
            return FALSE;
        baseKey = "s-m-all-byfather";
        // The names are looked up only when a caption is wanted. They fill the %s marks in order,
        // so the father has to come first.
        if (caption)
            text = FillRelatedListTitle("Matings where %s is the ~father~ and %s is the ~mother~",
                                        {ParentNameOf(animals, F), ParentNameOf(animals, M)});
        break;
    case kTrialMatingListMatingsOfFather:
        if (!hasF || !AddParentLinkCondition(animals, F, kMatingFieldFather, criteria))
            return FALSE;
        baseKey = "s-m-all-byfather";
        if (caption)
            text = FillRelatedListTitle("Matings where %s is the ~father~", {ParentNameOf(animals, F)});
        break;
    case kTrialMatingListMatingsOfMother:
        if (!hasM || !AddParentLinkCondition(animals, M, kMatingFieldMother, criteria))
            return FALSE;
        baseKey = "s-m-all-bymother";
        if (caption)
            text = FillRelatedListTitle("Matings where %s is the ~mother~", {ParentNameOf(animals, M)});
        break;
    case kTrialMatingListTrialsOfFather:
        if (!hasF || !AddParentLinkCondition(animals, F, kTrialMatingFieldFather, criteria))
            return FALSE;
        // Both the register and the key change together, since the key names an index of that
        // register. No condition leaves out the trial mating itself, which has this father too.
        relatedType = kRegTrialMating;
        baseKey = "s-tm-all-byfather";
        if (caption)
            text = FillRelatedListTitle("Trial matings where %s is the ~father~", {ParentNameOf(animals, F)});
        break;
    case kTrialMatingListTrialsOfMother:
        if (!hasM || !AddParentLinkCondition(animals, M, kTrialMatingFieldMother, criteria))
            return FALSE;
        relatedType = kRegTrialMating;
        baseKey = "s-tm-all-bymother";
        if (caption)
            text = FillRelatedListTitle("Trial matings where %s is the ~mother~", {ParentNameOf(animals, M)});
        break;
    default:
        return FALSE;
    }
    // Every condition of a related list must hold.
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    CRecordRegister* related = GetRegisterOfType(doc, relatedType);
    // A register that is not there ends in a null index, and so in FALSE, just as an unknown key
    // does.
    baseIndex = related ? related->FindIndex(baseKey) : nullptr;
    // The caption is written before the index is known to be good, so it can be filled although
    // the result is FALSE; callers should go by the result.
    if (caption)
        *caption = text;
    return baseIndex != nullptr;
}

// Only describes the search and does not run it. The kind needs no range check here, because the
// switch in GetTrialMatingRelatedLists refuses numbers it does not know. The title may be null,
// the criteria are required.
BOOL CTrialMatingRecord::GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index,
                                          CString* title) const
{
    index = nullptr;
    if (title)
        title->Empty();
    if (!criteria)
        return FALSE;
    return GetTrialMatingRelatedLists(*this, kind, *criteria, index, title);
}

// Runs the search that GetRelatedSearch only describes, using criteria of its own that end with
// the call. When it returns FALSE, the caller's array of record numbers has not been touched.
BOOL CTrialMatingRecord::GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                                           CString& caption)
{
    index = nullptr;
    caption.Empty();
    // Valid relations run from 0 to one less than the count, so a list added to the switch is
    // reachable here only if kTrialMatingRelatedListCount covers it.
    if (relation < 0 || relation >= kTrialMatingRelatedListCount)
        return FALSE;
    CSelectionCriteria criteria;
    if (!GetTrialMatingRelatedLists(*this, relation, criteria, index, &caption) || !index)
        return FALSE;
    CollectIndexMatches(*index, criteria, related);
    return TRUE;
}
