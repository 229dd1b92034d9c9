// The standard indexes of the accounting register (the list views the record list offers
// for accounts, the search results, and the two hidden lists by animal and by contact
// through which related records are shown) and an accounting record's related lists: the
// other records of the same animal and of the same contact, read from the back-references
// the links leave in the animal and the contact.
#include "contacts/accounts/accounting_record.h"

#include "contacts/accounts/accounting_amounts.h"
#include "contacts/contact_record.h"
#include "database/indexes/sort_order.h"
#include "database/indexes/standard_indexes.h"
#include "shell/record_types.h"
#include "store/indexes/record_index.h"
#include "store/kinds/link/link_field_roles.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "values/terms_service.h"

#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

// One step of a sort order. Asc and Desc sort by the field itself, while the two link kinds pass a
// link field to the helper that adds the sort keys for that kind of link.
struct Key {
    enum Kind { Asc, Desc, AnimalLink, ContactLink } kind;
    int field;
};

// The date keys every view ends with: the date, then when the record was entered.
const std::initializer_list<Key> kDateKeys = {
    {Key::Asc, kAcctFieldDate}, {Key::Asc, kAcctFieldDateEntered}, {Key::Asc, kAcctFieldTimeEntered}};

// Builds the order from the most significant key down: the view's own keys, then the date keys as
// tie-breakers. For "byanimal" that is the animal link, the date, the date entered and the time
// entered. With no keys of its own a view is sorted by date alone, and dateKeys = false leaves the
// tail out.
CSortOrder MakeOrder(CRecordRegister& reg, std::initializer_list<Key> first, bool dateKeys = true)
{
    CSortOrder order;
    auto add = [&](const Key& key) {
        switch (key.kind) {
        case Key::AnimalLink: AddLinkSortKey(order.m_keys, key.field); break;
        case Key::ContactLink: AddContactLinkSortKeys(order.m_keys, key.field); break;
        // Takes both plain kinds, and anything that is not Asc sorts descending. A new kind added
        // to the enum needs its own case, or it would end up here as a descending field key.
        default: order.AddFieldKey(reg, key.field, key.kind == Key::Asc); break;
        }
    };
    for (const Key& key : first)
        add(key);
    if (dateKeys)
        for (const Key& key : kDateKeys)
            add(key);
    return order;
}

constexpr int D = kAcctFieldDate, C = kAcctFieldContact, A = kAcctFieldAnimal, G = kAcctFieldCategory,
              S = kAcctFieldDescription, N = kAcctFieldNum;

// What it takes to get from an accounting record to its related list: the link to follow, the
// back-reference type to read in the linked record, the register holding that record, and the
// index to show the result in.
struct RelatedList {
    int linkField;
    int linkType;
    int linkedRegister;
    const char* indexKey;
};

// The position is the relation number callers pass, so the order must stay animal, contact. The
// index keys must match those added in CreateStandardIndexes; otherwise GetRelatedRecords finds no
// index and returns FALSE.
const RelatedList kRelatedLists[] = {
    {kAcctFieldAnimal, kAcctLinkAnimal, kRegAnimal, "s-ac-all-byanimal"},
    {kAcctFieldContact, kAcctLinkContact, kRegContact, "s-ac-all-bypayee"},
};

} // namespace

void CAccountingRecord::CreateStandardIndexes(CRecordRegister* pReg)
{
    if (!pReg)
        return;
    CRecordRegister& reg = *pReg;
    // Each view runs one of the balances down its rows (0 gross, 1 net, 2 VAT); a view the
    // user redefined keeps the balance it has.
    const auto balance = [&](const char* key, int kind) {
        // A negative m_nRowDataKey counts as no balance chosen yet. Zero is a real choice (gross),
        // so the test must not be changed to "zero or less".
        CRecordIndex* index = reg.GetIndex(key);
        if (index && index->m_nRowDataKey < 0)
            index->m_nRowDataKey = kind;
    };
    // These three views share one sort order and differ in title and money columns. The empty key
    // names the gross view, which the invoice and receipt printing also looks up.
    const StandardIndexSpec views[] = {
        {"", "Gross by date (~VAT~)", TRUE, FALSE, TRUE, kStandardListViewKind},
        {"bydatenet", "By date (Non-~VAT~)", TRUE, FALSE, TRUE, kStandardListViewKind},
        {"bydatevat", "~VAT~ by date", TRUE, FALSE, TRUE, kStandardListViewKind},
    };
    AddStandardIndex(reg, views[0], MakeOrder(reg, {}),
                     ExistingFieldColumns(reg, {D, C, A, G, S, N, kAcctFieldGrossExpense, kAcctFieldGrossIncome}));
    AddStandardIndex(reg, views[1], MakeOrder(reg, {}),
                     ExistingFieldColumns(reg, {D, C, A, G, S, N, kAcctFieldNetExpense, kAcctFieldNetIncome}));
    AddStandardIndex(reg, views[2], MakeOrder(reg, {}),
                     ExistingFieldColumns(reg, {D, C, G, S, A, N, kAcctFieldVatExpense, kAcctFieldVatIncome}));
    // Switches the usual date tail off, because that would sort by the transaction date. The
    // payment date takes its place, followed by the same entry date and time as tie-breakers.
    AddStandardIndex(reg, {"bypaiddatevat", "~VAT~ by payment date", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakeOrder(reg,
                               {{Key::Asc, kAcctFieldDatePaid},
                                {Key::Asc, kAcctFieldDateEntered},
                                {Key::Asc, kAcctFieldTimeEntered}},
                               false),
                     ExistingFieldColumns(reg, {kAcctFieldDatePaid, C, G, S, A, N, kAcctFieldVatExpense,
                                                kAcctFieldVatIncome}));
    AddStandardIndex(reg, {"byanimal", "By ~animal~", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::AnimalLink, A}}),
                     ExistingFieldColumns(reg, {A, D, C, G, S, N, kAcctFieldNetExpense, kAcctFieldNetIncome}));
    AddStandardIndex(reg, {"bypayee", "By Contact", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::ContactLink, C}}),
                     ExistingFieldColumns(reg, {C, D, A, G, S, N, kAcctFieldNetExpense, kAcctFieldNetIncome}));
    AddStandardIndex(reg, {"bycategory", "By Category", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::Asc, G}}),
                     ExistingFieldColumns(reg, {G, S, D, C, A, N, kAcctFieldNetExpense, kAcctFieldNetIncome}));
    AddStandardIndex(reg, {"subset", "Search Results", FALSE, FALSE, FALSE, kStandardSearchResultsKind},
                     MakeOrder(reg, {}),
                     ExistingFieldColumns(reg, {D, C, G, S, A, N, kAcctFieldGrossExpense, kAcctFieldGrossIncome}));
    SetStandardIndexTitle(reg, "subset", "Search Results");
    // The two "s-ac-all-" indexes have no title and pass FALSE where the listed views pass TRUE.
    // They sort like "byanimal" and "bypayee" but show gross amounts instead of net.
    AddStandardIndex(reg, {"s-ac-all-byanimal", "", TRUE, FALSE, FALSE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::AnimalLink, A}}),
                     ExistingFieldColumns(reg, {A, D, C, G, S, N, kAcctFieldGrossExpense, kAcctFieldGrossIncome}));
    AddStandardIndex(reg, {"s-ac-all-bypayee", "", TRUE, FALSE, FALSE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::ContactLink, C}}),
                     ExistingFieldColumns(reg, {C, D, G, S, A, N, kAcctFieldGrossExpense, kAcctFieldGrossIncome}));
    // The creation and update views show the usual columns only: no further column whose
    // meaning is not known to us is added to them.
    AddStandardIndex(reg, {"bycreationdate", "By date of creation", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::Desc, kFieldDateEntered}, {Key::Desc, kFieldTimeEntered}}),
                     ExistingFieldColumns(reg, {kFieldDateEntered, kFieldTimeEntered, D, C, A, G, S, N,
                                                kAcctFieldNetExpense, kAcctFieldNetIncome}));
    // Newest update first; records with the same update stamp then fall back to the ascending date
    // keys.
    AddStandardIndex(reg, {"byupdatedate", "By date of last update", TRUE, FALSE, TRUE, kStandardListViewKind},
                     MakeOrder(reg, {{Key::Desc, kFieldDateUpdated}, {Key::Desc, kFieldTimeUpdated}}),
                     ExistingFieldColumns(reg, {kFieldDateUpdated, kFieldTimeUpdated, D, C, A, G, S, N,
                                                kAcctFieldNetExpense, kAcctFieldNetIncome}));
    // Pairs each view with the balance that fits its money columns: views with net columns run the
    // net balance, and so on. A view added above needs a line here too, or its balance is left
    // unset. The loop has to come after the AddStandardIndex calls, since it looks the indexes up
    // by key.
    const struct {
        const char* key;
        int kind;
    } balances[] = {{"", kAcctBalanceGross},          {"bydatenet", kAcctBalanceNet},
                    {"bydatevat", kAcctBalanceVat},   {"bypaiddatevat", kAcctBalanceVat},
                    {"byanimal", kAcctBalanceNet},    {"bypayee", kAcctBalanceNet},
                    {"bycategory", kAcctBalanceNet},  {"subset", kAcctBalanceGross},
                    {"s-ac-all-byanimal", kAcctBalanceGross}, {"s-ac-all-bypayee", kAcctBalanceGross},
                    {"bycreationdate", kAcctBalanceNet}, {"byupdatedate", kAcctBalanceNet}};
    for (const auto& entry : balances)
        balance(entry.key, entry.kind);
}

// Follows the record's own link to the animal or contact and reads from there which accounting
// records point back. The outputs are cleared first, so an early FALSE leaves them empty. When
// only the index is missing, the numbers are already filled in, so callers must go by the return
// value.
BOOL CAccountingRecord::GetRelatedRecords(int relation, CRecordNumberArray& related, CRecordIndex*& index,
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
    // An unreadable link falls back to kNoRecord, which the range test below rejects. The number
    // is checked for range before IsAllocated is asked about it.
    const LONG target = GetIntOr(list.linkField, LONG(kNoRecord));
    CRegisterSet* doc = m_pRegister->m_pDocument;
    CRecordRegister* linked = doc ? doc->GetRegister(list.linkedRegister) : nullptr;
    if (!linked || target < 0 || DWORD(target) >= kNoRecord || !linked->IsAllocated(target))
        return FALSE;
    CRecordRef ref(linked, target);
    // No back-references counts as no related list, so the caller gets FALSE rather than an empty
    // list with a caption.
    if (!ref.Get() || ref->GetBackReferences(list.linkType, related) == 0)
        return FALSE;
    // The index comes from this record's own register, not from the linked one, because the
    // related numbers are those of accounting records.
    index = m_pRegister->FindIndex(list.indexKey);
    if (!index)
        return FALSE;
    CString name;
    linked->GetRecordName(name, target);
    caption.Format("Accounting records concerning %s", name.GetString());
    return TRUE;
}
