// The standard indexes of the contact register: the "By name" view, the unique-fields
// index through which the record selectors and the name lookups find a contact, the
// search results, the views by country, by cattery name, by trading and enquiry marks and
// by the dates of creation and update, the lists of contacts with e-mail addresses and
// with web sites, and the chooser lists of the judge, show manager, show organising body,
// breeder, vet and own-contact selectors. Each is added only when the register has no
// index of that key, so an index the user redefined keeps the user's definition; the
// titles of the shared indexes are set again on every call.
//
// The creation and update views show the usual columns only, as the other record types'
// do: no column of the record number is added to them.
#include "contacts/contact_record.h"
#include "database/indexes/sort_order.h"
#include "database/indexes/standard_indexes.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"

#include <initializer_list>

namespace {

constexpr int kDateCreated = 436;
constexpr int kTimeCreated = 437;
constexpr int kDateUpdated = 438;
constexpr int kTimeUpdated = 439;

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
    AddStandardIndex(reg, {"s-c-withemailaddresses-byname", "", FALSE, FALSE, TRUE, kStandardListViewKind},
                     NameOrder(reg), ExistingFieldColumns(reg, {S, F, T, kContactFieldEmail}),
                     FlagFieldIs(kContactFieldHasEmail, 1));
    AddStandardIndex(reg, {"s-c-withwebsites-byname", "", FALSE, FALSE, TRUE, kStandardListViewKind}, NameOrder(reg),
                     ExistingFieldColumns(reg, {S, F, T, kContactFieldWebsite}), FlagFieldIs(kContactFieldHasWebsite, 1));
    AddStandardIndex(reg, {"prefixes", "By ~cattery~", TRUE, FALSE, TRUE, kStandardListViewKind},
                     NameOrder(reg, {{P, TRUE}}), ExistingFieldColumns(reg, {P, S, F, T, 406, 407}));

    // The chooser lists of the record selectors.
    const struct {
        const char* key;
        int flag;
        int kind;
    } choosers[] = {
        {"d-c-judges", kContactFieldIsJudge, kStandardListViewKind},
        {"d-c-showmanagers", kContactFieldIsShowSecretary, kStandardSelectorKind},
        {"d-c-showorganisingbodies", kContactFieldIsShowOrganisingBody, kStandardSelectorKind},
        {"d-c-breeders", kContactFieldIsBreeder, kStandardSelectorKind},
        {"d-c-vets", kContactFieldIsVet, kStandardSelectorKind},
        {"d-c-aha", kContactFieldIsUserContact, kStandardListViewKind},
    };
    for (const auto& chooser : choosers) {
        const bool isNew = !reg.GetIndex(chooser.key);
        CRecordIndex* index = AddStandardIndex(reg, {chooser.key, "", FALSE, TRUE, FALSE, chooser.kind}, NameOrder(reg),
                                               CColumnDefList(), FlagFieldIs(chooser.flag, 1));
        if (!isNew || !index)
            continue;
        // Their own pictures on the index chooser's button; the others keep the register's.
        if (chooser.flag == kContactFieldIsVet)
            index->m_nUserValue1 = index->m_nUserValue2 = 6144;
        else if (chooser.flag == kContactFieldIsShowOrganisingBody)
            index->m_nUserValue1 = index->m_nUserValue2 = 8704;
        else if (chooser.flag == kContactFieldIsUserContact)
            index->m_strDescription = "Your own entry";
    }
    SetStandardIndexTitle(reg, "d-c-judges", "judges");
    SetStandardIndexTitle(reg, "d-c-showmanagers", "~showmanagers~");
    SetStandardIndexTitle(reg, "d-c-showorganisingbodies", "~organising~ bodies");
    SetStandardIndexTitle(reg, "d-c-breeders", "breeders");
    SetStandardIndexTitle(reg, "d-c-vets", "vets");

    // The trading and enquiry views.
    const struct {
        const char* key;
        const char* title;
        int flag;
        int date; // 0: none, else its field, newest first
        std::vector<int> columns;
    } marked[] = {
        {"boughtfromyou", "Contacts who have bought ~children~/~animals~ from you", kContactFieldBoughtFromYou, 0,
         {S, F, T, 406, 409}},
        {"boughtfromthem", "Contacts from whom you have bought ~children~/~animals~", kContactFieldBoughtFromThem, 0,
         {S, F, T, 406, 408}},
        {"usedyourstuds", "Contacts who have used your studs", kContactFieldUsedYourStuds, 0, {S, F, T}},
        {"usedtheirstuds", "Contacts whose studs you have used", kContactFieldUsedTheirStuds, 0, {S, F, T}},
        {"animalenquiry", "~Child~/~animal~ sales enquiries", kContactFieldSaleEnquiry, kContactFieldSaleEnquiryDate,
         {kContactFieldSaleEnquiryDate, S, F, T, 406, 409}},
        {"studenquiry", "Stud enquiries", kContactFieldStudEnquiry, kContactFieldStudEnquiryDate,
         {kContactFieldStudEnquiryDate, S, F, T}},
    };
    for (const auto& view : marked) {
        CSortOrder order = view.date ? NameOrder(reg, {{view.date, FALSE}}) : NameOrder(reg);
        AddStandardIndex(reg, {view.key, view.title, FALSE, FALSE, TRUE, kStandardListViewKind}, order,
                         ExistingFieldColumns(reg, view.columns), FlagFieldIs(view.flag, 1));
    }

    AddStandardIndex(reg, {"bycreationdate", "By date of creation", TRUE, FALSE, TRUE, kStandardListViewKind},
                     NameOrder(reg, {{kDateCreated, FALSE}, {kTimeCreated, FALSE}}),
                     ExistingFieldColumns(reg, {kDateCreated, kTimeCreated, S, F, T, P, 406, 407}));
    AddStandardIndex(reg, {"byupdatedate", "By date of last update", TRUE, FALSE, TRUE, kStandardListViewKind},
                     NameOrder(reg, {{kDateUpdated, FALSE}, {kTimeUpdated, FALSE}}),
                     ExistingFieldColumns(reg, {kDateUpdated, kTimeUpdated, S, F, T, P, 406, 407}));
}
