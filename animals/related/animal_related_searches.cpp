/*
 * Finds the records related to an animal by turning a relation kind into a register, an index,
 * selection criteria and a title. GetAnimalRelatedLists makes these choices, GetRelatedSearch
 * looks up the index, and GetRelatedRecords runs the search through CollectIndexMatches.
 * BuildLitterMatesIndex instead makes an index of its own for one pair and date. Both ways use
 * AddLinkMatch, which describes a linked animal by its name. Loaded record objects may be dropped
 * by the register, so results are kept as record numbers.
 */
#include "animals/related/animal_related_searches.h"

#include "animals/animal_record.h"
#include "database/indexes/selection_criteria.h"
#include "shell/record_types.h"
#include "store/indexes/column_def.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/kinds/text/text_field_rules.h"
#include "store/roles/compare_operators.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/terms_service.h"

#include <memory>

namespace {

constexpr DWORD kNone = 0x100000;

// Link fields of the other record types that point at an animal.
constexpr int kShowAnimal = 154;
constexpr int kVaccinationAnimal = 229;
constexpr int kVetRecordAnimal = 244;
// Matings and trial matings link to both parents, so the animal's sex decides which of the two
// fields is searched.
constexpr int kMatingFather = 130;
constexpr int kMatingMother = 131;
constexpr int kTrialMatingFather = 287;
constexpr int kTrialMatingMother = 288;
constexpr int kAppointmentAnimal = 275;
constexpr int kAccountingAnimal = 300;

// The animal a link of the animal points to, loaded from the animal's register; null when
// the link is not set or names no record.
CRecord* LinkedAnimal(CAnimalRecord& animal, int linkField)
{
    CRecordRegister* reg = animal.m_pRegister;
    // An unset link reads as kNone, so the range test below rejects it together with bad numbers.
    const LONG n = animal.GetIntOr(linkField, LONG(kNone));
    if (!reg || n < 0 || DWORD(n) >= kNone || !reg->IsAllocated(n))
        return nullptr;
    return reg->GetRecord(n);
}

void SetSearch(AnimalRelatedSearch& search, int reg, const char* key, CString title)
{
    // GetAnimalRelatedLists calls this before its tests, so title and index key are set even when
    // the search turns out to be impossible.
    search.registerIndex = reg;
    search.indexKey = key;
    search.title = std::move(title);
}

} // namespace

// The template with its terms expanded and its "%s" places filled with the texts, in
// order. The texts are data (an animal's name may hold a "~" or a "%"): they are put in
// after the expansion and never read as a format.
CString FillRelatedListTitle(const char* titleTemplate, std::initializer_list<CString> texts)
{
    const CString expanded = ExpandedTerms(titleTemplate);
    CString out;
    auto next = texts.begin();
    const char* p = expanded.GetString();
    while (*p) {
        // "Matings where %s is the %s" with Rex and father gives "Matings where Rex is the
        // father". Once the texts run out a further "%s" is copied as it is, and spare texts are
        // ignored. At the last character p[1] is the ending zero.
        if (p[0] == '%' && p[1] == 's' && next != texts.end()) {
            out += *next++;
            p += 2;
            continue;
        }
        out += *p++;
    }
    return out;
}

BOOL CAnimalRecord::AddLinkMatch(CSelectionCriteria* criteria, int linkFieldId) const
{
    // An empty name names no animal: it would match every animal without one.
    if (!criteria || IsFieldNotSet(kAnimalFieldName) || GetTextOr(kAnimalFieldName, "").IsEmpty())
        return FALSE;
    // The link is matched through the name of the animal it points to, ignoring case, and not
    // through its record number.
    auto name = std::make_unique<CTextMatch>(kAnimalFieldName);
    name->m_nMode = kModeSpecific;
    name->m_nFlags = TEXT_MATCH_EXACT | TEXT_MATCH_IGNORE_CASE;
    name->m_strPattern = GetTextOr(kAnimalFieldName, "");
    auto link = std::make_unique<CLinkMatch>(linkFieldId);
    link->m_nMode = kModeSpecific;
    link->SetCondition(*name);
    // The criteria take over the link. Conditions already there stay, so calls for the father and
    // then the mother add up.
    criteria->AddCondition(link.release());
    criteria->m_nMode = CSelectionCriteria::kRestrictive;
    return TRUE;
}

BOOL GetAnimalRelatedLists(CAnimalRecord& animal, int kind, CSelectionCriteria& criteria, AnimalRelatedSearch& search)
{
    search = AnimalRelatedSearch();
    // Conditions of an earlier search are removed first. After FALSE the criteria may hold only
    // some of the conditions, such as the father's without the mother's, and must not be used for
    // a search.
    criteria.RemoveAll();
    criteria.m_nMode = CSelectionCriteria::kRestrictive;
    const int sex = animal.GetSexCode(); // 1 male, 0 female, 2 not set
    const CString title = animal.GetTitle();
    switch (kind) {
    case kRelatedDescendants: {
        SetSearch(search, kRegAnimal, sex == 1 ? "s-a-all-byfather" : "s-a-all-bymother",
                  FillRelatedListTitle("Direct descendants of %s", {title}));
        // Without a sex it is unknown whether children name this animal as father or as mother.
        if (sex == 2)
            return FALSE;
        return animal.AddLinkMatch(&criteria, sex == 1 ? kAnimalFieldFather : kAnimalFieldMother);
    }
    case kRelatedFatherSide: {
        SetSearch(search, kRegAnimal, "s-a-all-byfather", FillRelatedListTitle("~Father~ sibs of %s", {title}));
        const CRecord* father = LinkedAnimal(animal, kAnimalFieldFather);
        // An unset link or a record that is no animal gives null here and FALSE below. The
        // condition is on the shared father, so the animal itself meets it too.
        const auto* a = dynamic_cast<const CAnimalRecord*>(father);
        return a && a->AddLinkMatch(&criteria, kAnimalFieldFather);
    }
    case kRelatedMotherSide: {
        SetSearch(search, kRegAnimal, "s-a-all-bymother", FillRelatedListTitle("~Mother~ sibs of %s", {title}));
        const auto* mother = dynamic_cast<const CAnimalRecord*>(LinkedAnimal(animal, kAnimalFieldMother));
        return mother && mother->AddLinkMatch(&criteria, kAnimalFieldMother);
    }
    case kRelatedFullSiblings:
    case kRelatedLitterSiblings: {
        SetSearch(search, kRegAnimal, "s-a-all-bymother",
                  FillRelatedListTitle(kind == kRelatedFullSiblings ? "Full sibs of %s" : "~Litter~ sibs of %s", {title}));
        // Each parent is loaded and asked in turn: the second load may replace the first
        // record object.
        const auto* father = dynamic_cast<const CAnimalRecord*>(LinkedAnimal(animal, kAnimalFieldFather));
        if (!father || !father->AddLinkMatch(&criteria, kAnimalFieldFather))
            return FALSE;
        const auto* mother = dynamic_cast<const CAnimalRecord*>(LinkedAnimal(animal, kAnimalFieldMother));
        if (!mother || !mother->AddLinkMatch(&criteria, kAnimalFieldMother))
            return FALSE;
        if (kind == kRelatedFullSiblings)
            return TRUE;
        const DateValue born = animal.GetDateOr(kAnimalFieldDateOfBirth, DateValue());
        // A missing date gives FALSE; leaving the condition out instead would list all full
        // siblings as one litter.
        if (animal.IsFieldNotSet(kAnimalFieldDateOfBirth) || !born.IsGiven())
            return FALSE;
        auto date = std::make_unique<CDateMatch>(kAnimalFieldDateOfBirth);
        date->m_nMode = kModeSpecific;
        date->m_nOperator = OperatorEqual;
        date->m_date = born;
        criteria.AddCondition(date.release());
        return TRUE;
    }
    case kRelatedShowRecords:
        SetSearch(search, kRegShowing, "s-s-all-byanimal", FillRelatedListTitle("Show records concerning %s", {title}));
        return animal.AddLinkMatch(&criteria, kShowAnimal);
    case kRelatedVaccinations:
        SetSearch(search, kRegJabRec, "s-j-all-byanimal", FillRelatedListTitle("Vaccination records concerning %s", {title}));
        return animal.AddLinkMatch(&criteria, kVaccinationAnimal);
    case kRelatedVetRecords:
        SetSearch(search, kRegVetRec, "s-v-all-byanimal", FillRelatedListTitle("Vet records concerning %s", {title}));
        return animal.AddLinkMatch(&criteria, kVetRecordAnimal);
    case kRelatedMatings:
    case kRelatedTrialMatings: {
        const bool trial = kind == kRelatedTrialMatings;
        const CString role = ExpandedTerms(sex == 1 ? "~father~" : "~mother~");
        SetSearch(search, trial ? kRegTrialMating : kRegMating,
                  trial ? (sex == 1 ? "s-tm-all-byfather" : "s-tm-all-bymother")
                        : (sex == 1 ? "s-m-all-byfather" : "s-m-all-bymother"),
                  FillRelatedListTitle(trial ? "Trial matings where %s is the %s" : "Matings where %s is the %s", {title, role}));
        if (sex == 2)
            return FALSE;
        // Register, index and field must follow the same two tests: a male in a trial mating gives
        // kRegTrialMating, s-tm-all-byfather and field 287.
        const int field = trial ? (sex == 1 ? kTrialMatingFather : kTrialMatingMother)
                                : (sex == 1 ? kMatingFather : kMatingMother);
        return animal.AddLinkMatch(&criteria, field);
    }
    case kRelatedAppointments:
        SetSearch(search, kRegAppt, "s-ap-all-byanimal", FillRelatedListTitle("Appointments/Tasks concerning %s", {title}));
        return animal.AddLinkMatch(&criteria, kAppointmentAnimal);
    case kRelatedAccounting:
        SetSearch(search, kRegAcct, "s-ac-all-byanimal", FillRelatedListTitle("Accounting records concerning %s", {title}));
        return animal.AddLinkMatch(&criteria, kAccountingAnimal);
    default:
        // An unknown kind leaves the search as constructed and the criteria empty.
        return FALSE;
    }
}

// Appends to out without emptying it first and returns how many numbers were added.
DWORD CollectIndexMatches(CRecordIndex& index, const CSelectionCriteria& criteria, CRecordNumberArray& out)
{
    CRecordRegister* reg = index.m_pRegister;
    if (!reg || index.GetCount() == 0)
        return 0;
    LONG lo = 0, hi = index.GetCount() - 1;
    // NarrowRange moves lo and hi to the part of the index to read. The range need not be exact,
    // as Matches still decides on each record.
    if (!index.NarrowRange(criteria, lo, hi, VariantCurrent) || hi < lo)
        return 0;
    DWORD added = 0;
    for (LONG p = lo; p <= hi; ++p) {
        const LONG n = LONG(index.GetAt(p));
        CRecord* record = reg->IsAllocated(n) ? reg->GetRecord(n) : nullptr;
        if (record && criteria.Matches(*record, VariantCurrent)) {
            // Only the number is stored, because trimming may drop the record object.
            out.Add(DWORD(n));
            ++added;
        }
        // Counts positions read, not matches: with lo at 250 the first trim comes at p = 349. It
        // stands at the end of the pass, when the record is no longer used, and limits how many
        // loaded records pile up over a long range.
        if ((p - lo) % 100 == 99)
            reg->TrimLoadedRecords(FALSE);
    }
    reg->TrimLoadedRecords(FALSE);
    return added;
}

BOOL CAnimalRecord::GetRelatedSearch(int kind, CSelectionCriteria* criteria, CRecordIndex*& index,
                                     CString* title) const
{
    // Both outputs are reset first, so an early return leaves nothing over from a previous call.
    index = nullptr;
    if (title)
        title->Empty();
    if (!criteria)
        return FALSE;
    AnimalRelatedSearch search;
    auto& self = const_cast<CAnimalRecord&>(*this);
    const BOOL built = GetAnimalRelatedLists(self, kind, *criteria, search);
    if (title)
        *title = search.title;
    CRegisterSet* doc = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    CRecordRegister* reg = doc ? doc->GetRegister(search.registerIndex) : nullptr;
    index = reg && !search.indexKey.IsEmpty() ? reg->GetIndex(search.indexKey) : nullptr;
    // The index can be set although FALSE is returned, as for the descendants of an animal without
    // a sex. Callers must go by the result, not by the pointer.
    return built && index != nullptr;
}

BOOL CAnimalRecord::GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                                      CString& caption)
{
    CSelectionCriteria criteria;
    if (!GetRelatedSearch(relation, &criteria, index, &caption))
        return FALSE;
    // The count is not checked: TRUE means the search could be made, even if it found nothing.
    CollectIndexMatches(*index, criteria, related);
    return TRUE;
}

// Returns a new index that the caller owns, or null when a parent is unknown or unnamed or the
// date is incomplete.
CRecordIndex* CAnimalRecord::BuildLitterMatesIndex(CRecordIndex*& source, DWORD father, DWORD mother,
                                                   const DateValue& born) const
{
    source = nullptr;
    CRecordRegister* reg = m_pRegister;
    if (!reg || father >= kNone || mother >= kNone || !reg->IsAllocated(LONG(father)) ||
        !reg->IsAllocated(LONG(mother)))
        return nullptr;
    // Only a whole date names a litter: a year alone, or a year and month, could be many.
    if (born.year == 0 || born.month == 0 || born.day == 0)
        return nullptr;
    CSelectionCriteria criteria;
    const auto* fatherRecord = dynamic_cast<const CAnimalRecord*>(reg->GetRecord(LONG(father)));
    if (!fatherRecord || !fatherRecord->AddLinkMatch(&criteria, kAnimalFieldFather))
        return nullptr;
    const auto* motherRecord = dynamic_cast<const CAnimalRecord*>(reg->GetRecord(LONG(mother)));
    if (!motherRecord || !motherRecord->AddLinkMatch(&criteria, kAnimalFieldMother))
        return nullptr;
    auto date = std::make_unique<CDateMatch>(kAnimalFieldDateOfBirth);
    date->m_nMode = kModeSpecific;
    date->m_nOperator = OperatorEqual;
        date->m_date = born;
    criteria.AddCondition(date.release());
    // The subset index lends its sort order to the new one, so without it none is built. Since
    // source is set before that test, it may be non-null beside a null result.
    CRecordIndex* subset = reg->GetIndex("subset");
    source = reg->GetIndex("s-a-all-bymother");
    if (!subset)
        return nullptr;
    CColumnDefList columns;
    MakeColumnDefList(columns, {kAnimalFieldName, kAnimalFieldSex, kAnimalFieldType, 36, kAnimalFieldSoldTo,
                                kAnimalFieldSalePrice});
    // CLitterMatesDlg::CreateIndex reads the criteria back from this index through GetCriteria.
    return new CRecordIndex("s-a-littermates", "", reg, subset->GetSortOrder(), criteria, FALSE, FALSE, -1,
                            &columns);
}
