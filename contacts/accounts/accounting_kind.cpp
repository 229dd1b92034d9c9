// The accounting kind's fields, names and title, and the record's own answers: its
// defaults, its derived fields and its summary.
#include "contacts/accounts/accounting_record.h"
#include "contacts/accounts/accounting_amounts.h"
#include "contacts/accounts/accounting_forms.h"

#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "records/common/record_output.h"
#include "shell/record_kind.h"
#include "shell/record_types.h"
#include "values/dates/date_value.h"
#include "values/terms_service.h"

#include <ctime>

// Builds one shared description of the accounting kind on first use and hands its field table to
// accounting records as they are constructed. A new record starts as an unpaid expense stamped
// with the current date and time. From then on the expense and paid flags are results, not inputs:
// the add, store and recompute hooks all run the same routine, which sets them from the net income
// and the payment date. That routine also fills missing entry stamps but leaves existing ones
// alone.
IMPLEMENT_DYNCREATE(CAccountingRecord, CRecord)

namespace {

constexpr UINT kGoToAnimals = 33180;
constexpr UINT kGoToContacts = 33182;

// The minutes of the day now; -1 outside a day's range.
LONG MinutesNow()
{
    // Local time with the seconds dropped: 23:59 gives 23 * 60 + 59 = 1439, the largest value
    // accepted.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const LONG minutes = LONG(local.tm_hour) * 60 + local.tm_min;
    return minutes >= 0 && minutes < 1440 ? minutes : -1;
}

// With force, both stamps are replaced; without it, only an unset one is filled. Date and time are
// tested separately, so a record holding a date but no time keeps its date and receives the
// present time.
void SetEnteredNowIfUnset(CRecord& record, bool force)
{
    if (force || record.IsFieldNotSet(kAcctFieldDateEntered)) {
        DateValue today;
        today.SetToday();
        record.SetDate(kAcctFieldDateEntered, today);
    }
    if (force || record.IsFieldNotSet(kAcctFieldTimeEntered)) {
        const LONG minutes = MinutesNow();
        // An unusable clock reading clears the field, so that a forced stamp can't leave an
        // earlier time beside today's date.
        if (minutes >= 0)
            record.SetTime(kAcctFieldTimeEntered, minutes);
        else
            record.ClearField(kAcctFieldTimeEntered);
    }
}

// The order of registration fixes the per-kind field lists of the current layout.
void AddAccountingFields(CFieldTable& t)
{
    // The kind of a record shown as "Income" (no) or "Expense" (yes).
    static const FlagFieldWords incomeExpense = MakeFlagFieldWords("~Income~", "~Expense~", "~DontKnow~", "I,N", "E,Y");
    // Both word sets are static because the table is given their addresses, which have to remain
    // valid after this function returns.
    static const FlagFieldWords yesNo = MakeYesNoFlagWords();
    // The fourth part of each text is the name that layouts and templates use for the field, as in
    // <Ctgory> for the category. Changing one here means changing it in every layout, form text
    // and title template that mentions it.
    t.AddDateField(kAcctFieldDate, 0x51E, "~Date~\n~Date~\n~Date~\nDate\n10");
    t.AddTextField(kAcctFieldCategory, 0x51E, "~Category~\n~Category~\n~Category~\nCtgory\n15");
    t.AddTextField(kAcctFieldDescription, 0x50E, "~Description~\n~Description~\n~Description~\nDescription\n20");
    t.AddTextField(kAcctFieldNum, 0x50E, "~Num~\n~Num~\n~Num~\nNum\n0");
    t.AddTextField(kAcctFieldVatCode, 0x50E, "~VAT~ ~TaxCode~\n~VAT~ ~TaxCode~\n~VAT~ ~TaxCode~\nVATCode\n0");
    t.AddTextField(kAcctFieldVatRate, 0x50E, "~VAT~ ~TaxRate~\n~VAT~ ~TaxRate~\n~VAT~ ~TaxRate~\nVATRate\n0");
    t.AddUserTextFields1To3();
    t.AddTextField(kAcctFieldNotes, 0x1040C, "~Notes~\n~Notes~\n~Notes~\nNotes\n0");
    t.AddCurrencyField(kAcctFieldGrossExpense, 0x50E,
                       "~Gross~ ~Expense~\n~Gross~ ~Expense~\n~Gross~ ~ShortExpense~\nGrossExpense\n8");
    t.AddCurrencyField(kAcctFieldNetExpense, 0x50E,
                       "~Net~ ~Expense~\n~Net~ ~Expense~\n~Net~ ~ShortExpense~\nNetExpense\n8");
    t.AddCurrencyField(kAcctFieldVatExpense, 0x50E,
                       "~VAT~ ~Expense~\n~VAT~ ~Expense~\n~VAT~ ~ShortExpense~\nVATExpense\n8");
    t.AddCurrencyField(kAcctFieldGrossIncome, 0x50E,
                       "~Gross~ ~Income~\n~Gross~ ~Income~\n~Gross~ ~ShortIncome~\nGrossIncome\n8");
    t.AddCurrencyField(kAcctFieldNetIncome, 0x50E, "~Net~ ~Income~\n~Net~ ~Income~\n~Net~ ~ShortIncome~\nNetIncome\n8");
    t.AddCurrencyField(kAcctFieldVatIncome, 0x50E, "~VAT~ ~Income~\n~VAT~ ~Income~\n~VAT~ ~ShortIncome~\nVATIncome\n8");
    t.AddFlagField(kAcctFieldIsExpense, 7, "~Expense~?\n~Expense~?\n~ShortExpense~?\nIsExpense\n4",
                   &incomeExpense.display, &incomeExpense.input, -1, -1, -1);
    t.AddFlagField(kAcctFieldPaid, 7, "~Paid~?\n~Paid~?\n~Paid~?\nPaid\n4", &yesNo.display, &yesNo.input, -1, -1, -1);
    t.AddDateField(kAcctFieldDatePaid, 0x50E, "~DatePaid~\n~DatePaid~\n~DatePaid~\nDatePaid\n10");
    t.AddDateField(kAcctFieldDateEntered, 0x10E, "~DateEntered~\n~DateEntered~\n~DateEntered~\nDateEntered\n10");
    t.AddTimeField(kAcctFieldTimeEntered, 0x10E, "~TimeEntered~\n~TimeEntered~\n~TimeEntered~\nTimeEntered\n8");
    t.AddLinkField(kAcctFieldContact, 0x1E, "~Contact~\n~Contact~\n~Contact~\nContact\n20", kRegContact,
                   kAcctLinkContact - 1, "contact", nullptr, 0, kGoToContacts);
    t.AddLinkField(kAcctFieldAnimal, 0x0E, "~Animal~\n~Animal~\n~Animal~\nVivezud\n18", kRegAnimal,
                   kAcctLinkAnimal - 1, "~animal~", nullptr, 0, kGoToAnimals);
    // The user is a second link into the contact register, kept apart from the other party by its
    // own field and link number.
    t.AddLinkField(kAcctFieldUser, 0x0E, "~User~\n~User~\n~User~\nLicUser\n20", kRegContact, kAcctLinkUser - 1,
                   "user", nullptr, 0, kGoToContacts);
    // User fields 1 to 3 are registered much earlier; joining the two calls would alter the
    // registration order.
    AddLaterUserFields(t);
    t.AddHistoryFields();
}

const LinkedFieldNames kAcctLinkedNames[] = {
    {kRegAnimal, "~Animal~", "Vivezud"},
    {kRegContact, "~Contact~", "Contact"},
    {kRegContact, "~User~", "LicUser"},
};

// What the kind adds once its table is complete: the running balances its lists and reports
// run, and the layout a first report starts on.
void CompleteAccountingKind(const CFieldTable& table)
{
    RegisterAccountingBalances(table);
    // A procedure is registered, not a fixed name, because the choice depends on whether the
    // register's document has VAT enabled. Without a main database document it gives the Non-VAT
    // layout.
    SetDefaultReportLayoutProc(&table, &AccountingDefaultReportLayout);
}

// The local static is constructed once, at the first call, so callers needn't care about
// initialisation order between source files.
CRecordKind& AccountingKind()
{
    static CRecordKind kind({
        .typeKey = "Acct",
        .recordClass = RUNTIME_CLASS(CAccountingRecord),
        .registerIndex = kRegAcct,
        .addFields = AddAccountingFields,
        .singular = "accounting record",
        .plural = "accounting records",
        .listImage = kAcctListImage,
        .wordListFields = kAcctWordListFields,
        .currentLayout = kAcctCurrentLayout,
        .flagByteLimit = kAcctFlagByteLimit,
        .typeSetting = 65,
        // Links to an accounting record sort by its category.
        .referenceField = kAcctFieldCategory,
        .iconId = 1550,
        .goToCommand = kGoToAccounts,
        .recordTypeByte = kAcctRecordTypeByte,
        // Date, contact, category, then the net amount of whichever side is set.
        .nameTemplate = "<Date>, <ContactFullName>, [:e:%, :[m<Ctgory>]][e,[m~net~ ~expense~] ,[m<NetExpense>]] "
                        "[e,[m~net~ ~income~] ,[m<NetIncome>]]",
        .nameCaption = "~Date~, ~Contact~, ~Category~, ~Amount~",
        .linkedNames = kAcctLinkedNames,
        .afterComplete = CompleteAccountingKind,
        // The item texts and icons of the accounting menus.
        .menuId = 200,
        .registerForms = RegisterAccountingForms,
    });
    return kind;
}

} // namespace

CFieldTable& GetAccountingFieldTable()
{
    return AccountingKind().Table();
}

CFieldTable* AccountingFieldTable()
{
    return &AccountingKind().Table();
}

void RegisterAccountingKind()
{
    AccountingKind().Register();
}

void RegisterAccountingKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind)
{
    AccountingKind().Register(animalKind, contactKind);
}

void RegisterAccountingKindWithForms()
{
    AccountingKind().RegisterWithForms();
}

// ---- The record -------------------------------------------------------------------------

CAccountingRecord::CAccountingRecord()
{
    m_pFieldTable = &GetAccountingFieldTable();
}

// The base class runs first so that these values have the last word. They agree with what the
// derived-field routine finds for a record with no net income and no payment date.
void CAccountingRecord::InitNewRecord(const COwningPtrArray& values, DWORD flags)
{
    CRecord::InitNewRecord(values, flags);
    SetFlagField(kAcctFieldPaid, 0);
    SetFlagField(kAcctFieldIsExpense, 1);
    SetEnteredNowIfUnset(*this, true);
}

// Names the same four fields that InitNewRecord sets, so the two must change together. The check
// avoids listing twice an id the base class has already added.
void CAccountingRecord::GetInitialisedFieldIds(DWORD flags, CFieldIdList& ids) const
{
    CRecord::GetInitialisedFieldIds(flags, ids);
    for (int id : {kAcctFieldPaid, kAcctFieldIsExpense, kAcctFieldDateEntered, kAcctFieldTimeEntered})
        if (!ids.Contains(id))
            ids.Add(id);
}

CString CAccountingRecord::GetSummaryTemplate() const
{
    return ExpandedTerms("    ~Date~: <Date>\n    ~Contact~: <ContactFullName>\n    ~Description~: <Description>\n");
}

void CAccountingRecord::OnAdded(DWORD)
{
    UpdateAccountingDerivedFields(*this);
}

void CAccountingRecord::OnStored(DWORD)
{
    UpdateAccountingDerivedFields(*this);
}

void CAccountingRecord::RecomputeDerivedFields()
{
    UpdateAccountingDerivedFields(*this);
}

// Writes a flag only when it is unset or wrong, so a second run on an unchanged record leaves both
// flags alone.
void UpdateAccountingDerivedFields(CRecord& record)
{
    // An income is a record with a net income other than zero; everything else is an
    // expense, so that the kind can never disagree with the columns.
    const CurrencyValue income = record.GetCurrencyOr(kAcctFieldNetIncome, CurrencyValue());
    // The mask ignores the top bit, so a packed value of 0x80000000 still counts as zero.
    const bool isIncome = income.IsGiven() && (income.packed & 0x7FFFFFFFu) != 0;
    // The flag has the opposite sense to isIncome, so equality means disagreement: with net income
    // present and the flag at 1, both sides are true and 0 is written.
    if (record.IsFieldNotSet(kAcctFieldIsExpense) || (record.GetIntOr(kAcctFieldIsExpense, 0) != 0) == isIncome)
        record.SetFlagField(kAcctFieldIsExpense, isIncome ? 0 : 1);
    // The payment date alone decides: a Paid flag set by hand without a date returns to 0 here,
    // and clearing the date makes the record unpaid.
    const bool paid = !record.IsFieldNotSet(kAcctFieldDatePaid);
    if (record.IsFieldNotSet(kAcctFieldPaid) || (record.GetIntOr(kAcctFieldPaid, 0) != 0) != paid)
        record.SetFlagField(kAcctFieldPaid, paid ? 1 : 0);
    // Not forced, so later stores keep the original moment of entry.
    SetEnteredNowIfUnset(record, false);
}
