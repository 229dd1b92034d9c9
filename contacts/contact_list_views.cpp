// The standard indexes of the contact register: the "By name" view, the unique-fields
// index through which the record selectors and the name lookups find a contact, the
// search results, the views by country and by cattery name, and the chooser lists of the
// breeder and vet selectors. Each is added only when the register has no index of that
// key, so an index the user redefined keeps the user's definition; the titles of the
// shared indexes are set again on every call.
//
// The contact type registers only the fields that the animals' links need so far: the
// views over the other contact fields (judges, show managers, enquiries, e-mail and web
// site lists, the creation and update dates) come with those fields.
#include "contacts/contact_record.h"
#include "database/sort_order.h"
#include "database/standard_indexes.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"

#include <initializer_list>

namespace {

// Surname, forenames, title, ascending; after the given leading keys.
CSortOrder NameOrder(CRecordRegister& reg, std::initializer_list<std::pair<int, BOOL>> leading = {})
{
    CSortOrder order;
    for (const auto& [field, ascending] : leading)
        order.AddFieldKey(reg, field, ascending);
    for (int field : {kContactFieldSurname, kContactFieldForenames, kContactFieldTitle})
        order.AddFieldKey(reg, field, TRUE);
    return order;
}

// The contact fields of the main view, in column order; the ones the type lacks are left out.
const std::vector<int>& MainColumnIds()
{
    static const std::vector<int> ids = {
        96,  95,  94,  97,  98,  101, 104, 103, 102, 99,  100, 406, 407, 412, 413, 117, 120, 106, 108, 121,
        424, 118, 119, 370, 105, 109, 110, 111, 112, 113, 115, 114, 116, 125, 363, 364, 365, 366, 367, 368,
        369, 371, 372, 373, 374, 408, 409, 410, 411, 422, 423, 436, 437, 438, 439, 440, 2,   3,   4,   376,
        377, 378, 379, 380, 381, 382, 383, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 394, 395, 396,
        397, 5,
    };
    return ids;
}

} // namespace

void CContactRecord::CreateStandardIndexes(CRecordRegister* pReg)
{
    if (!pReg)
        return;
    CRecordRegister& reg = *pReg;
    const int S = kContactFieldSurname, F = kContactFieldForenames, T = kContactFieldTitle,
              P = kContactFieldPrefixes, C = kContactFieldCountry;

    AddStandardIndex(reg, {"", "By name", TRUE, FALSE, TRUE, kStandardListViewKind}, NameOrder(reg),
                     ExistingFieldColumns(reg, MainColumnIds()));

    if (!reg.GetIndex("d-uniq"))
        reg.CreateUniqueFieldsIndex(CColumnDefList());
    SetStandardIndexTitle(reg, "d-uniq", "contacts");

    AddStandardIndex(reg, {"subset", "Search Results", FALSE, FALSE, FALSE, kStandardSearchResultsKind},
                     NameOrder(reg), ExistingFieldColumns(reg, {S, F, T, P}));
    SetStandardIndexTitle(reg, "subset", "Search Results");

    AddStandardIndex(reg, {"country", "By country", TRUE, FALSE, TRUE, kStandardListViewKind},
                     NameOrder(reg, {{C, TRUE}}), ExistingFieldColumns(reg, {C, S, F, T}));
    AddStandardIndex(reg, {"s-c-unique", "", TRUE, FALSE, TRUE, kStandardListViewKind}, NameOrder(reg),
                     ExistingFieldColumns(reg, {S, F, T}));
    AddStandardIndex(reg, {"prefixes", "By ~cattery~", TRUE, FALSE, TRUE, kStandardListViewKind},
                     NameOrder(reg, {{P, TRUE}}), ExistingFieldColumns(reg, {P, S, F, T, 406, 407}));

    AddStandardIndex(reg, {"d-c-breeders", "", FALSE, TRUE, FALSE, kStandardSelectorKind}, NameOrder(reg),
                     CColumnDefList(), FlagFieldIs(kContactFieldIsBreeder, 1));
    SetStandardIndexTitle(reg, "d-c-breeders", "breeders");
    const bool newVets = !reg.GetIndex("d-c-vets");
    CRecordIndex* vets = AddStandardIndex(reg, {"d-c-vets", "", FALSE, TRUE, FALSE, kStandardSelectorKind},
                                          NameOrder(reg), CColumnDefList(), FlagFieldIs(kContactFieldIsVet, 1));
    if (newVets && vets)
        vets->m_nUserValue1 = vets->m_nUserValue2 = 6144;
    SetStandardIndexTitle(reg, "d-c-vets", "vets");
}
