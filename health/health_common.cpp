/*
 * Serves two record types through one set of functions: each caller passes a HealthTypeDesc, and
 * the field numbers, link types, index keys and command ids in it decide what is read or built.
 * CreateHealthIndexes has to run on a register before GetHealthRelatedRecords can succeed for its
 * records, because the latter looks up by key two of the indexes made there. The menu functions
 * only append to a menu they are given. OfferUsualVet is the one function here that changes a
 * stored record. Throughout, record numbers are checked against one limit before a register is
 * asked about them.
 */
#include "health/health_common.h"

#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "database/indexes/sort_order.h"
#include "database/indexes/standard_indexes.h"
#include "store/kinds/link/link_field_roles.h"
#include "platform/menus/menu.h"
#include "records/common/record_menus.h"
#include "shell/record_types.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

// The header's extern declaration gives this const array external linkage; without it the array
// would be private to this source file.
const LinkedFieldNames kHealthLinkedNames[2] = {{kRegAnimal, "~Animal~", "Vivezud"}, {kRegContact, "~Vet~", "Vet"}};

namespace {

// Does two jobs: the answer for "no link" and the exclusive upper limit of record numbers. The
// highest usable number is therefore 0xFFFFF, and a single "< kNone" test tells a usable link from
// a missing one.
constexpr DWORD kNone = 0x100000;

} // namespace

DWORD HealthLinkOf(CRecordRegister* reg, LONG n, int field)
{
    // The order matters: IsAllocated is reached only with a non-null register and a number from 0
    // to 0xFFFFF.
    if (!reg || n < 0 || DWORD(n) >= kNone || !reg->IsAllocated(n))
        return kNone;
    CFieldRef ref;
    const CFieldValue* value = reg->GetRecordField(ref, n, field, VariantCurrent);
    if (!value || !value->IsSet())
        return kNone;
    const DWORD link = value->GetValueWord();
    // Folds every out-of-range value into kNone, so a stored 0x100005 comes back as 0x100000 and
    // callers need no second range check.
    return link < kNone ? link : kNone;
}

// Not the same test as comparing HealthLinkOf with kNone: a field holding 0x100005 is set here,
// yet HealthLinkOf reports no link for it.
BOOL HealthFieldIsSet(CRecordRegister* reg, LONG n, int field)
{
    if (!reg || n < 0 || DWORD(n) >= kNone || !reg->IsAllocated(n))
        return FALSE;
    CFieldRef ref;
    const CFieldValue* value = reg->GetRecordField(ref, n, field, VariantCurrent);
    return value && value->IsSet();
}

BOOL GetHealthRelatedRecords(const HealthTypeDesc& type, CRecord& record, int relation, CRecordNumberArray& related,
                             CRecordIndex*& index, CString& caption)
{
    // The outputs are cleared before the first test, so results of an earlier call never survive
    // an early FALSE.
    related.RemoveAll();
    index = nullptr;
    caption.Empty();
    if ((relation != 0 && relation != 1) || !record.m_pRegister)
        return FALSE;
    const int field = relation == 0 ? type.animalField : type.vetField;
    const int linkType = relation == 0 ? type.animalLinkType : type.vetLinkType;
    const int linkedType = relation == 0 ? kRegAnimal : kRegContact;
    if (record.IsFieldNotSet(field))
        return FALSE;
    // A value that can't be read as a number becomes kNone, which the range test below rejects.
    const LONG target = record.GetIntOr(field, LONG(kNone));
    CRegisterSet* doc = record.m_pRegister->m_pDocument;
    CRecordRegister* linked = doc ? GetRegisterOfType(doc, linkedType) : nullptr;
    if (!linked || target < 0 || DWORD(target) >= kNone || !linked->IsAllocated(target))
        return FALSE;
    CString name;
    linked->GetRecordName(name, target);
    if (name.IsEmpty())
        return FALSE;
    CRecordRef ref(linked, target);
    // No back-references also gives FALSE, so a TRUE result always comes with a count other than
    // zero. The list is filled before the index is looked up, so on FALSE it may already hold
    // numbers; callers must go by the return value.
    if (!ref.Get() || ref->GetBackReferences(linkType, related) == 0)
        return FALSE;
    index = record.m_pRegister->FindIndex(relation == 0 ? type.byAnimalIndex : type.byVetIndex);
    if (!index)
        return FALSE;
    // The name is a value, never part of the format.
    caption.Format("%s concerning %s", type.relatedNoun, name.GetString());
    return TRUE;
}

// The result has five entries when simplified (three for the animal, the zero pair, the vet) and
// nine otherwise (seven, the zero pair, the vet). Each entry pairs a field of the health record
// with a further field of the animal it links to, 0 meaning the animal itself.
std::vector<LinkedRecordsEntry> HealthLinkedRecords(const HealthTypeDesc& type, BOOL simplified)
{
    std::vector<LinkedRecordsEntry> entries;
    if (simplified) {
        for (int further : {0, kAnimalFieldBreeder, kAnimalFieldOwner})
            entries.push_back({type.animalField, further});
    } else {
        for (int further : {0, kAnimalFieldBreeder, kAnimalFieldAdditionalBreeder2, kAnimalFieldAdditionalBreeder3,
                            kAnimalFieldOwner, kAnimalFieldAdditionalOwner2, kAnimalFieldAdditionalOwner3})
            entries.push_back({type.animalField, further});
    }
    entries.push_back({0, 0});
    entries.push_back({type.vetField, 0});
    return entries;
}

void AppendHealthAssociatedMenus(const HealthTypeDesc& type, CRecord& record, CMenu& menu,
                                 CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", {type.searchSameAnimal, type.searchSameVet});
    AppendRecordMenuPopup(menu, "Tag Associated Records", {type.tagSameAnimal, type.tagSameVet});
    // The preference is read each time a menu is built, so the entries follow its current value.
    AppendLinkedRecordsSubmenu(record, menu, table, HealthLinkedRecords(type, UseSimplifiedAnimalEntSheet));
}

// Leaves out the tag commands, which AppendHealthTagMenuCommands supplies, and ends with a
// separator, unlike the context menu version.
void AppendHealthRecordMenuSubmenus(const HealthTypeDesc& type, CRecord& record, CMenu& menu,
                                    CContextCommandTable* table)
{
    SeparateRecordMenu(menu);
    AppendRecordMenuPopup(menu, "Search For Associated Records", {type.searchSameAnimal, type.searchSameVet});
    AppendLinkedRecordsSubmenu(record, menu, table, HealthLinkedRecords(type, UseSimplifiedAnimalEntSheet));
    menu.AppendMenu(MF_SEPARATOR);
}

void AppendHealthTagMenuCommands(const HealthTypeDesc& type, CMenu& menu)
{
    AppendRecordMenuPopup(menu, "Tag Associated Records", {type.tagSameAnimal, type.tagSameVet});
    menu.AppendMenu(MF_SEPARATOR);
}

BOOL OfferUsualVet(CRegisterSet& doc, DWORD animal, DWORD vet)
{
    CRecordRegister* animals = GetRegisterOfType(&doc, kRegAnimal);
    CRecordRegister* contacts = GetRegisterOfType(&doc, kRegContact);
    if (!animals || !contacts || animal >= kNone || vet >= kNone || !animals->IsAllocated(LONG(animal)) ||
        !contacts->IsAllocated(LONG(vet)))
        return FALSE;
    // An animal that already has a usable usual vet ends here without a question, even if that vet
    // differs from the one passed in.
    if (HealthLinkOf(animals, LONG(animal), kHealthAnimalUsualVet) < kNone)
        return FALSE;
    CString animalName, vetName;
    animals->GetRecordName(animalName, LONG(animal));
    contacts->GetRecordName(vetName, LONG(vet));
    // The names are values: they join the expanded sentence as they stand, so that
    // neither a "%" nor a "~" in them means anything.
    CString text = animalName;
    text += ExpandedTerms(" does not have its usual vet field set up.\n\nIf ");
    text += vetName;
    text += ExpandedTerms(" is the usual vet for this ~animal~, you should set its usual vet field so that when you "
                          "add future vet or vaccination records the vet field will be set automatically.\n\n"
                          "Do you want ~AppName~ to do this for you now?");
    if (!AskYesNo(nullptr, 0, "%s", text.GetString()))
        return FALSE;
    // The link and the update stamp are set on the clone, and EndRecordChange hands it back to the
    // register. Any exit added between the two calls would leave the change open.
    CRecord* clone = animals->BeginRecordChange(LONG(animal));
    if (!clone)
        return FALSE;
    clone->SetLink(kHealthAnimalUsualVet, vet);
    clone->StampLastUpdated();
    animals->EndRecordChange(clone, TRUE);
    return TRUE;
}

void CreateHealthIndexes(const HealthTypeDesc& type, CRecordRegister& reg, const std::vector<int>& detailColumns,
                         const char* dateViewKey, BOOL dateViewBeforeSubset)
{
    const int A = type.animalField, V = type.vetField, D = type.dateField;
    // The ids are taken by value, so appending leaves the caller's detail columns untouched. With
    // details {7, 8}, columns({A, D}) asks for A, D, 7, 8.
    const auto columns = [&](std::vector<int> ids) {
        ids.insert(ids.end(), detailColumns.begin(), detailColumns.end());
        return ExistingFieldColumns(reg, ids);
    };
    // Links sort by the linked record's name; dates and times newest first.
    const auto byAnimal = [&](std::initializer_list<int> dates) {
        CSortOrder sort;
        AddLinkSortKey(sort.m_keys, A);
        for (int field : dates)
            sort.AddFieldKey(reg, field, FALSE);
        return sort;
    };
    // The animal and then the record's own date break ties between records that share the leading
    // dates and times.
    const auto datesThenAnimal = [&](std::initializer_list<int> dates) {
        CSortOrder sort;
        for (int field : dates)
            sort.AddFieldKey(reg, field, FALSE);
        AddLinkSortKey(sort.m_keys, A);
        sort.AddFieldKey(reg, D, FALSE);
        return sort;
    };

    AddStandardIndex(reg, {"", "By ~animal~", FALSE, FALSE, TRUE, kStandardListViewKind}, byAnimal({D}),
                     columns({A, D}));
    const auto addDateView = [&] {
        CSortOrder sort;
        sort.AddFieldKey(reg, D, FALSE);
        AddLinkSortKey(sort.m_keys, A);
        AddStandardIndex(reg, {dateViewKey, "By date", FALSE, FALSE, TRUE, kStandardListViewKind}, sort,
                         columns({D, A}));
    };
    // The flag only moves the date view before or after the search results; the view itself is the
    // same either way.
    if (dateViewBeforeSubset)
        addDateView();
    AddStandardIndex(reg, {"subset", "Search Results", FALSE, FALSE, FALSE, kStandardSearchResultsKind},
                     byAnimal({D}), columns({A, D}));
    if (!dateViewBeforeSubset)
        addDateView();
    // The key must stay the one GetHealthRelatedRecords passes to FindIndex, or the same-animal
    // list fails. The same holds for the vet index below.
    AddStandardIndex(reg, {type.byAnimalIndex, "", FALSE, FALSE, FALSE, kStandardListViewKind}, byAnimal({D}),
                     columns({A, D}));
    // Sorts by vet, then animal, then date, so one vet's records stay grouped by animal.
    CSortOrder byVet;
    AddContactLinkSortKeys(byVet.m_keys, V);
    AddLinkSortKey(byVet.m_keys, A);
    byVet.AddFieldKey(reg, D, FALSE);
    AddStandardIndex(reg, {type.byVetIndex, "", FALSE, FALSE, FALSE, kStandardListViewKind}, byVet,
                     columns({V, A, D}));
    // The creation and update views show the usual columns only.
    AddStandardIndex(reg, {"bycreationdate", "By date of creation", FALSE, FALSE, TRUE, kStandardListViewKind},
                     datesThenAnimal({kFieldDateEntered, kFieldTimeEntered}),
                     columns({kFieldDateEntered, kFieldTimeEntered, A, D}));
    AddStandardIndex(reg, {"byupdatedate", "By date of last update", FALSE, FALSE, TRUE, kStandardListViewKind},
                     datesThenAnimal({kFieldDateUpdated, kFieldTimeUpdated}),
                     columns({kFieldDateUpdated, kFieldTimeUpdated, A, D}));
    // Needed because an index already present under this key is not made again above, and would
    // otherwise keep its old title.
    SetStandardIndexTitle(reg, "subset", "Search Results");
}
