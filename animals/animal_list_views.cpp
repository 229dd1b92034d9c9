// The standard indexes of the animal register: the list views the record list offers,
// the hidden searches through which related animals are found, the drop-list selectors
// of the parent fields, the unique-fields index and the search results. Each is added
// only when the register does not hold an index of that key, so a list the user
// redefined keeps the user's definition; a few titles are set again on every call.
#include "animals/animal_record.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/standard_indexes.h"
#include "database/indexes/sort_order.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/registers/record_register.h"
#include "values/terms_service.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr int kListViewKind = kStandardListViewKind;
constexpr int kSearchResultsKind = kStandardSearchResultsKind;
constexpr int kSelectorKind = kStandardSelectorKind;

// Contact fields a contact link sorts by after the surname (the contact's own link key):
// forenames, title.
constexpr int kContactForenames = 95;
constexpr int kContactTitle = 94;

// A sort key of the standard orders.
struct Key {
    // Field and Descending compare the field itself, upwards or downwards. AnimalLink and
    // ContactLink sort by the record a link leads to, and FromEnd compares a text from its last
    // character, which brings names with the same ending together.
    enum Kind { Field, Descending, AnimalLink, ContactLink, FromEnd } kind;
    int field;
};

Key Asc(int field)
{
    return {Key::Field, field};
}
Key Desc(int field)
{
    return {Key::Descending, field};
}
Key ByAnimal(int field)
{
    return {Key::AnimalLink, field};
}
Key ByContact(int field)
{
    return {Key::ContactLink, field};
}

// Turns the key list into a sort order, the first key deciding and later keys breaking its ties.
// One entry may add several keys: {ByContact(breeder), Asc(name)} gives surname, forenames, title
// and name with a contact register, but two keys without one.
CSortOrder MakeOrder(CRecordRegister& reg, std::initializer_list<Key> keys)
{
    CSortOrder order;
    for (const Key& key : keys) {
        switch (key.kind) {
        case Key::Field:
            order.AddFieldKey(reg, key.field, TRUE);
            break;
        case Key::Descending:
            order.AddFieldKey(reg, key.field, FALSE);
            break;
        case Key::AnimalLink:
            AddLinkSortKey(order.m_keys, key.field);
            break;
        case Key::ContactLink: {
            // By the contact's surname, forenames and title. Without a contact register the
            // link's own key orders by record number, and is the only one.
            const int before = order.GetKeyCount();
            // The count taken before this call tells whether a key was added, and where. With
            // three keys already present the new one sits at index 3, and GetKey is asked for it
            // only if the count has grown.
            order.AddFieldKey(reg, key.field, TRUE);
            if (order.GetKeyCount() > before && dynamic_cast<CLinkSortKey*>(order.GetKey(before)))
                for (int contactField : {kContactForenames, kContactTitle})
                    order.AddKey(new CLinkSortKey(key.field, new CTextSortKey(contactField)));
            break;
        }
        case Key::FromEnd:
            order.AddKey(new CTextSortKey(key.field, TEXT_KEY_FROM_END));
            break;
        }
    }
    return order;
}

} // namespace

// Column choice for the By name view, as field numbers in list order. The list is built on the
// first call and the reference stays valid for the rest of the run. A field newly added to
// kFieldRows is missing from a newly made view until its id is entered here too.
const std::vector<int>& GetAnimalMainColumnIds()
{
    static const std::vector<int> ids = {
        15,  17,  83,  65,  66,  93,  30,  27,  28,  40,  25,  24,  398, 82,  84,  85,  462, 64,  70,  72,
        74,  79,  86,  421, 49,  458, 459, 460, 461, 41,  43,  44,  42,  45,  428, 429, 46,  425, 427, 426,
        430, 50,  36,  464, 73,  435, 71,  75,  67,  61,  33,  63,  20,  31,  32,  62,  26,  401, 402, 68,
        399, 403, 400, 417, 418, 419, 416, 51,  52,  23,  47,  53,  54,  22,  48,  404, 405, 16,  87,  92,
        420, 21,  89,  90,  91,  436, 437, 438, 439, 440, 2,   3,   4,   376, 377, 378, 379, 380, 381, 382,
        383, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393, 394, 395, 396, 397, 5,
    };
    return ids;
}

// May run again on a register that already has its indexes; a null register is ignored. Since an
// index already present is left as it is, a sort order or column list changed here reaches only
// the registers that lack that key.
void CAnimalRecord::CreateStandardIndexes(CRecordRegister* pReg)
{
    if (!pReg)
        return;
    CRecordRegister& reg = *pReg;
    // B is kAnimalFieldType, which GetVarietyText treats as the full breed. The breed group is a
    // different field, kAnimalFieldBreed, and is not used in these views.
    const int N = kAnimalFieldName, T = kAnimalFieldShortTitle, B = kAnimalFieldType, O = kAnimalFieldOffspringCount;

    AddStandardIndex(reg, {"", "By name", TRUE, FALSE, TRUE, kListViewKind}, MakeOrder(reg, {Asc(N)}),
           ExistingFieldColumns(reg, GetAnimalMainColumnIds()));

    // Creation goes through the register itself and not through AddStandardIndex, so the test for
    // an existing key has to stand here.
    if (!reg.GetIndex("d-uniq"))
        reg.CreateUniqueFieldsIndex(ExistingFieldColumns(reg, {T}));
    SetStandardIndexTitle(reg, "d-uniq", "~animals~");

    AddStandardIndex(reg, {"subset", "Search Results", FALSE, FALSE, TRUE, kSearchResultsKind}, MakeOrder(reg, {Asc(N)}),
           ExistingFieldColumns(reg, {T, N, B}));
    SetStandardIndexTitle(reg, "subset", "Search Results");

    // The name is the last key in this and the following views, so that animals of the same breed
    // come out in name order among themselves.
    AddStandardIndex(reg, {"breed", "By ~breed~", TRUE, FALSE, TRUE, kListViewKind}, MakeOrder(reg, {Asc(B), Asc(N)}),
           ExistingFieldColumns(reg, {B, T, N, O}));
    AddStandardIndex(reg, {"regno", "By reg. no.", TRUE, FALSE, TRUE, kListViewKind},
           MakeOrder(reg, {Asc(kAnimalFieldRegNo), Asc(N)}), ExistingFieldColumns(reg, {kAnimalFieldRegNo, T, N, O}));
    AddStandardIndex(reg, {"title", "By ~animaltitle~", TRUE, FALSE, TRUE, kListViewKind}, MakeOrder(reg, {Asc(T), Asc(N)}),
           ExistingFieldColumns(reg, {T, N, B, O}));
    AddStandardIndex(reg, {"father", "By ~father~", TRUE, FALSE, TRUE, kListViewKind},
           MakeOrder(reg, {ByAnimal(kAnimalFieldFather), Asc(N)}), ExistingFieldColumns(reg, {kAnimalFieldFather, T, N, B, O}));
    AddStandardIndex(reg, {"mother", "By ~mother~", TRUE, FALSE, TRUE, kListViewKind},
           MakeOrder(reg, {ByAnimal(kAnimalFieldMother), Asc(N)}), ExistingFieldColumns(reg, {kAnimalFieldMother, T, N, B, O}));
    // Breeders with the same surname are separated by forenames and title before the animal's name
    // counts, so the animals of two such contacts are not mixed unless those agree as well.
    AddStandardIndex(reg, {"breeder", "By breeder", TRUE, FALSE, TRUE, kListViewKind},
           MakeOrder(reg, {ByContact(kAnimalFieldBreeder), Asc(N)}),
           ExistingFieldColumns(reg, {kAnimalFieldBreeder, T, N, B, O}));
    AddStandardIndex(reg, {"owner", "By owner", TRUE, FALSE, TRUE, kListViewKind},
           MakeOrder(reg, {ByContact(kAnimalFieldOwner), Asc(N)}), ExistingFieldColumns(reg, {kAnimalFieldOwner, T, N, B, O}));

    // Has to be asked before AddStandardIndex, because afterwards the key may exist in either
    // case. Only a selector made by this call gets the user values below; one that was already
    // there keeps the values it holds.
    const bool newMales = !reg.GetIndex("d-a-male-byname");
    // The sex criterion is why an animal whose sex is not set correctly is absent from the list of
    // fathers, the case kDuplicateNameAdvice explains to the user.
    CRecordIndex* males = AddStandardIndex(reg, {"d-a-male-byname", "", FALSE, TRUE, FALSE, kSelectorKind},
                                 MakeOrder(reg, {Asc(N)}), ExistingFieldColumns(reg, {T, N}), FlagFieldIs(kAnimalFieldSex, kSexMale));
    if (newMales && males)
        males->m_nUserValue1 = males->m_nUserValue2 = 2560;
    // The definition above has an empty title. This call supplies it, and does so as well for a
    // selector that was made earlier.
    SetStandardIndexTitle(reg, "d-a-male-byname", "~fathers~");
    const bool newFemales = !reg.GetIndex("d-a-female-byname");
    CRecordIndex* females = AddStandardIndex(reg, {"d-a-female-byname", "", FALSE, TRUE, FALSE, kSelectorKind},
                                   MakeOrder(reg, {Asc(N)}), ExistingFieldColumns(reg, {T, N}), FlagFieldIs(kAnimalFieldSex, kSexFemale));
    if (newFemales && females)
        females->m_nUserValue1 = females->m_nUserValue2 = 2816;
    SetStandardIndexTitle(reg, "d-a-female-byname", "~mothers~");

    // The indexes whose keys begin with s-a- have empty titles and pass FALSE as their last BOOL,
    // where the views with a title of their own pass TRUE.
    AddStandardIndex(reg, {"s-a-all-byname", "", TRUE, FALSE, FALSE, kListViewKind}, MakeOrder(reg, {Asc(N)}),
           ExistingFieldColumns(reg, {T, N}));
    // With both parents as keys, full siblings form one run among their father's animals: of three
    // offspring of one father, two by one mother and one by another, the two stay together.
    AddStandardIndex(reg, {"s-a-all-byfather", "", TRUE, FALSE, FALSE, kListViewKind},
           MakeOrder(reg, {ByAnimal(kAnimalFieldFather), ByAnimal(kAnimalFieldMother), Asc(N)}),
           ExistingFieldColumns(reg, {T, N, kAnimalFieldFather, kAnimalFieldMother}));
    // The mirror of the index by father: the mother decides first, so half siblings on her side
    // come together, and the name column stands before the title.
    AddStandardIndex(reg, {"s-a-all-bymother", "", TRUE, FALSE, FALSE, kListViewKind},
           MakeOrder(reg, {ByAnimal(kAnimalFieldMother), ByAnimal(kAnimalFieldFather), Asc(N)}),
           ExistingFieldColumns(reg, {N, T, kAnimalFieldMother, kAnimalFieldFather}));
    AddStandardIndex(reg, {"s-a-all-bybreeder", "", TRUE, FALSE, FALSE, kListViewKind},
           MakeOrder(reg, {ByContact(kAnimalFieldBreeder), Asc(N)}), ExistingFieldColumns(reg, {kAnimalFieldBreeder, T, N}));
    AddStandardIndex(reg, {"s-a-all-byowner", "", TRUE, FALSE, FALSE, kListViewKind},
           MakeOrder(reg, {ByContact(kAnimalFieldOwner), Asc(N)}), ExistingFieldColumns(reg, {kAnimalFieldOwner, T, N}));
    AddStandardIndex(reg, {"s-a-all-bypurchasedfrom", "", TRUE, FALSE, FALSE, kListViewKind},
           MakeOrder(reg, {ByContact(kAnimalFieldBoughtFrom), Asc(N)}),
           ExistingFieldColumns(reg, {kAnimalFieldBoughtFrom, T, N}));
    AddStandardIndex(reg, {"s-a-all-bysoldto", "", TRUE, FALSE, FALSE, kListViewKind},
           MakeOrder(reg, {ByContact(kAnimalFieldSoldTo), Asc(N)}), ExistingFieldColumns(reg, {kAnimalFieldSoldTo, T, N}));

    // The creation and update views end on their dates and times, the newest first. They
    // show the usual columns only: no further column whose meaning is not known to us is
    // added to them.
    AddStandardIndex(reg, {"bycreationdate", "By date of creation", TRUE, FALSE, TRUE, kListViewKind},
           MakeOrder(reg, {Desc(kAnimalFieldDateCreated), Desc(kAnimalFieldTimeCreated), Asc(N)}),
           ExistingFieldColumns(reg, {kAnimalFieldDateCreated, kAnimalFieldTimeCreated, T, N, B, O}));
    AddStandardIndex(reg, {"byupdatedate", "By date of last update", TRUE, FALSE, TRUE, kListViewKind},
           MakeOrder(reg, {Desc(kAnimalFieldDateUpdated), Desc(kAnimalFieldTimeUpdated), Asc(N)}),
           ExistingFieldColumns(reg, {kAnimalFieldDateUpdated, kAnimalFieldTimeUpdated, T, N, B, O}));

    // Names are compared from their last letters, so "Red Star" and "Blue Star" fall close
    // together although a list by name sets them apart.
    AddStandardIndex(reg, {"s-a-all-byrighttoleftname", "", TRUE, FALSE, FALSE, kListViewKind},
           MakeOrder(reg, {Key{Key::FromEnd, N}}), ExistingFieldColumns(reg, {T, N}));

    // Tested before the columns are put together, so that the extra columns are not built for a
    // register that already has the table.
    if (!reg.GetIndex("bynameplusinbreeding")) {
        CColumnDefList columns = ExistingFieldColumns(reg, {T, N, B, O});
        for (const InbreedingColumn& column : GetInbreedingColumns()) {
            // These columns name no field number. Each carries a heading and a template such as
            // <InbreedingCoefficient,0>, whose name is one of kComputedAliases in
            // animal_record.cpp.
            CColumnDef def;
            def.m_strLabel = column.heading;
            def.m_strText = column.text;
            columns.Add(def);
        }
        AddStandardIndex(reg, {"bynameplusinbreeding", "Inbreeding table", TRUE, FALSE, TRUE, kListViewKind},
               MakeOrder(reg, {Asc(N)}), columns);
    }
}

// Headings and templates of the inbreeding table, in the order they follow its field columns. The
// number after the comma tells the templates apart, and the trailing blanks in some headings are
// part of the text.
const std::vector<InbreedingColumn>& GetInbreedingColumns()
{
    static const std::vector<InbreedingColumn> columns = {
        {"F%     ", "<InbreedingCoefficient,0>"},   {"Rate%  ", "<InbreedingCoefficient,10>"},
        {"LOH%  ", "<InbreedingCoefficient,11>"},   {"#G Fnd", "<InbreedingCoefficient,1>"},
        {"#G Full", "<InbreedingCoefficient,2>"},   {"#Anc Fnd", "<InbreedingCoefficient,4>"},
        {"#Anc Uniq", "<InbreedingCoefficient,5>"}, {"#Anc Cmn", "<InbreedingCoefficient,6>"},
        {"CPU", "<InbreedingCoefficient,8>"},
    };
    return columns;
}
