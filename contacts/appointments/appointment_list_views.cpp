// The standard indexes of the appointment register: the list views the record list offers
// (all, future, by animal, by contact, completed, uncompleted, by creation and by update),
// the search results, the three hidden lists the background check reads soonest first,
// and the two hidden lists through which related appointments are shown. Also an
// appointment's related lists and the colour of its row while it is not done.
#include "contacts/appointments/appointment_record.h"

#include "contacts/contact_record.h"
#include "database/indexes/selection_criteria.h"
#include "database/indexes/sort_order.h"
#include "database/indexes/standard_indexes.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/kinds/date/date_field_roles.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"
#include "store/roles/compare_operators.h"
#include "ui/preferences/preferences.h"

#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

struct Key {
    enum Kind { Asc, Desc, AnimalLink, ContactLink } kind;
    int field;
};

CSortOrder MakeOrder(CRecordRegister& reg, std::initializer_list<Key> keys)
{
    CSortOrder order;
    for (const Key& key : keys) {
        switch (key.kind) {
        case Key::AnimalLink: AddLinkSortKey(order.m_keys, key.field); break;
        case Key::ContactLink: AddContactLinkSortKeys(order.m_keys, key.field); break;
        default: order.AddFieldKey(reg, key.field, key.kind == Key::Asc); break;
        }
    }
    return order;
}

constexpr int D = kApptFieldDate, T = kApptFieldTime, A = kApptFieldAnimal, C = kApptFieldContact,
              S = kApptFieldDescription, F = kApptFieldDone;
constexpr Key kDateAsc{Key::Asc, D}, kTimeAsc{Key::Asc, T}, kByAnimal{Key::AnimalLink, A},
    kByContact{Key::ContactLink, C};

// The date a stored reminder or deletion date never takes: a record passes "not equal to"
// it exactly when its date is given.
const DateValue kNeverDate(1899, 1, 2);

void AddDateGiven(CSelectionCriteria& criteria, int field)
{
    auto* match = new CDateMatch(field);
    match->m_nMode = kModeSpecific;
    match->m_nOperator = OperatorNotEqual;
    match->m_date = kNeverDate;
    criteria.AddCondition(match);
}

void AddFlagIs(CSelectionCriteria& criteria, int field, int value)
{
    auto* match = new CFlagMatch(field);
    match->m_nMode = kModeSpecific;
    match->m_nValue = value;
    criteria.AddCondition(match);
}

CSelectionCriteria Conditions(std::initializer_list<std::pair<int, int>> flags, int givenDate = 0)
{
    CSelectionCriteria criteria;
    if (givenDate)
        AddDateGiven(criteria, givenDate);
    for (const auto& [field, value] : flags)
        AddFlagIs(criteria, field, value);
    return criteria;
}

struct RelatedList {
    int linkField;
    int linkType;
    int linkedRegister;
    const char* indexKey;
};

const RelatedList kRelatedLists[] = {
    {kApptFieldAnimal, kApptLinkAnimal, kRegAnimal, "s-ap-all-byanimal"},
    {kApptFieldContact, kApptLinkContact, kRegContact, "s-ap-all-bycontact"},
};

} // namespace

void CAppointmentRecord::CreateStandardIndexes(CRecordRegister* pReg)
{
    if (!pReg)
        return;
    CRecordRegister& reg = *pReg;
    const auto columns = [&reg](const std::vector<int>& ids) { return ExistingFieldColumns(reg, ids); };
    // The views the user sees: their captions are set again on every open, so that an
    // older database shows the present ones.
    const StandardIndexSpec views[] = {
        {"", "All appointments/tasks, ordered by date+time", TRUE, FALSE, TRUE, kStandardListViewKind},
        {"futurebytime", "Future appointments/tasks, ordered by date+time", FALSE, FALSE, TRUE,
         kStandardListViewKind},
        {"byanimal", "All appointments/tasks, ordered by ~animal~", TRUE, FALSE, TRUE, kStandardListViewKind},
        {"bycontact", "All appointments/tasks, ordered by contact", TRUE, FALSE, TRUE, kStandardListViewKind},
        {"donebytime", "Completed appointments/tasks, ordered by date+time", FALSE, FALSE, TRUE,
         kStandardListViewKind},
        {"notdonebytime", "Uncompleted appointments/tasks, ordered by date+time", FALSE, FALSE, TRUE,
         kStandardListViewKind},
        {"subset", "Search Results", FALSE, FALSE, FALSE, kStandardSearchResultsKind},
    };
    AddStandardIndex(reg, views[0], MakeOrder(reg, {kDateAsc, kTimeAsc}), columns({D, T, F, A, C, S}));
    AddStandardIndex(reg, views[1], MakeOrder(reg, {kDateAsc, kTimeAsc}), columns({D, T, F, A, C, S}),
                     Conditions({{kApptFieldTakenPlace, 0}}));
    AddStandardIndex(reg, views[2], MakeOrder(reg, {kByAnimal, kDateAsc, kTimeAsc}), columns({A, D, T, F, C, S}));
    AddStandardIndex(reg, views[3], MakeOrder(reg, {kByContact, kDateAsc, kTimeAsc}), columns({C, D, T, F, A, S}));
    AddStandardIndex(reg, views[4], MakeOrder(reg, {kDateAsc, kTimeAsc}), columns({D, T, A, C, S}),
                     Conditions({{F, 1}}));
    AddStandardIndex(reg, views[5], MakeOrder(reg, {kDateAsc, kTimeAsc}), columns({D, T, A, C, S}),
                     Conditions({{F, 0}}));
    AddStandardIndex(reg, views[6], MakeOrder(reg, {kDateAsc, kTimeAsc}), columns({D, T, F, A, C, S}));
    for (const StandardIndexSpec& view : views)
        SetStandardIndexTitle(reg, view.key, view.title);

    // The background check's lists, soonest first.
    AddStandardIndex(reg, {kApptPendingIndex, "", FALSE, FALSE, FALSE, kStandardListViewKind},
                     MakeOrder(reg, {kDateAsc, kTimeAsc}), columns({D, T, F, A, C, S}),
                     Conditions({{kApptFieldTakenPlace, 0}}));
    AddStandardIndex(reg, {kApptReminderIndex, "", FALSE, FALSE, FALSE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::Asc, kApptFieldReminderDate}, {Key::Asc, kApptFieldReminderTime}}),
                     columns({kApptFieldReminderDate, kApptFieldReminderTime, F, A, C, S}),
                     Conditions({{kApptFieldTakenPlace, 0}}, kApptFieldReminderDate));
    AddStandardIndex(reg, {kApptAutoDeleteIndex, "", FALSE, FALSE, FALSE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::Asc, kApptFieldAutoDeleteDate}, {Key::Asc, kApptFieldAutoDeleteTime}}),
                     columns({kApptFieldAutoDeleteDate, kApptFieldAutoDeleteTime, F, S}),
                     Conditions({{kApptFieldTakenPlace, 1}}, kApptFieldAutoDeleteDate));
    // The bases of the related lists.
    AddStandardIndex(reg, {"s-ap-all-byanimal", "", TRUE, FALSE, FALSE, kStandardListViewKind},
                     MakeOrder(reg, {kByAnimal, kDateAsc, kTimeAsc}), columns({A, D, T, F, S}));
    AddStandardIndex(reg, {"s-ap-all-bycontact", "", TRUE, FALSE, FALSE, kStandardListViewKind},
                     MakeOrder(reg, {kByContact, kDateAsc, kTimeAsc}), columns({C, D, T, F, S}));
    // The creation and update views show the usual columns only: no further column whose
    // meaning is not known to us is added to them.
    AddStandardIndex(reg, {"bycreationdate", "By date of creation", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::Desc, kFieldDateEntered}, {Key::Desc, kFieldTimeEntered}, kDateAsc,
                                     kTimeAsc}),
                     columns({kFieldDateEntered, kFieldTimeEntered, D, T, F, A, C, S}));
    AddStandardIndex(reg, {"byupdatedate", "By date of last update", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::Desc, kFieldDateUpdated}, {Key::Desc, kFieldTimeUpdated}, kDateAsc,
                                     kTimeAsc}),
                     columns({kFieldDateUpdated, kFieldTimeUpdated, D, T, F, A, C, S}));
}

BOOL CAppointmentRecord::GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
                                           CString& caption)
{
    related.RemoveAll();
    index = nullptr;
    caption.Empty();
    if (relation < 0 || relation >= int(std::size(kRelatedLists)) || !m_pRegister)
        return FALSE;
    const RelatedList& list = kRelatedLists[relation];
    if (IsFieldNotSet(list.linkField))
        return FALSE;
    const LONG target = GetIntOr(list.linkField, LONG(kNoRecord));
    CRegisterSet* doc = m_pRegister->m_pDocument;
    CRecordRegister* linked = doc ? GetRegisterOfType(doc, list.linkedRegister) : nullptr;
    if (!linked || target < 0 || DWORD(target) >= kNoRecord || !linked->IsAllocated(target))
        return FALSE;
    CRecordRef ref(linked, target);
    if (!ref.Get() || ref->GetBackReferences(list.linkType, related) == 0)
        return FALSE;
    index = m_pRegister->FindIndex(list.indexKey);
    if (!index)
        return FALSE;
    CString name;
    linked->GetRecordName(name, target);
    caption.Format("Appointments/tasks concerning %s", name.GetString());
    return TRUE;
}

void CAppointmentRecord::GetListRowColour(CRecordRegister* reg, LONG n, int, COLORREF& colour, int) const
{
    if (!reg || n < 0 || DWORD(n) >= kNoRecord || !reg->IsAllocated(n))
        return;
    CFieldRef done;
    reg->GetRecordField(done, n, kApptFieldDone, VariantCurrent);
    // 0xFF000000 is "no colour": the row keeps the list's own.
    if (done.GetIntOr(0) != 1 && NotDoneApptEntColour != 0xFF000000)
        colour = NotDoneApptEntColour;
}
