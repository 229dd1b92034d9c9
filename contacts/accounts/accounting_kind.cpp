// The accounting kind's fields, names and title, and the record's own answers: its
// defaults, its derived fields and its summary.
#include "contacts/accounts/accounting_record.h"
#include "contacts/accounts/accounting_amounts.h"
#include "contacts/accounts/accounting_forms.h"

#include "animals/animal_record.h"
#include "contacts/contact_record.h"
#include "core/text/replace.h"
#include "shell/record_types.h"
#include "ui/commands/menu_ex.h"
#include "values/dates/date_value.h"
#include "values/terms_service.h"

#include <ctime>

IMPLEMENT_DYNCREATE(CAccountingRecord, CRecord)

namespace {

struct FlagWords {
    CStringArray display;
    CStringArray input;
};

// The kind of a record shown as "Income" (no) or "Expense" (yes).
FlagWords MakeIncomeExpenseWords()
{
    FlagWords words;
    words.display.Add(ExpandedTerms("~Income~"));
    words.display.Add(ExpandedTerms("~Expense~"));
    words.display.Add(ExpandedTerms("~DontKnow~"));
    words.input.Add(words.display[0] + ",I,N");
    words.input.Add(words.display[1] + ",E,Y");
    return words;
}

FlagWords MakeYesNoWords()
{
    FlagWords words;
    words.display.Add(ExpandedTerms("~No~"));
    words.display.Add(ExpandedTerms("~Yes~"));
    words.display.Add(ExpandedTerms("~DontKnow~"));
    words.input.Add(words.display[0] + ",N");
    words.input.Add(words.display[1] + ",Y");
    return words;
}

constexpr UINT kGoToAnimals = 33180;
constexpr UINT kGoToContacts = 33182;

// The minutes of the day now; -1 outside a day's range.
LONG MinutesNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const LONG minutes = LONG(local.tm_hour) * 60 + local.tm_min;
    return minutes >= 0 && minutes < 1440 ? minutes : -1;
}

void SetEnteredNowIfUnset(CRecord& record, bool force)
{
    if (force || record.IsFieldNotSet(kAcctFieldDateEntered)) {
        DateValue today;
        today.SetToday();
        record.SetDate(kAcctFieldDateEntered, today);
    }
    if (force || record.IsFieldNotSet(kAcctFieldTimeEntered)) {
        const LONG minutes = MinutesNow();
        if (minutes >= 0)
            record.SetTime(kAcctFieldTimeEntered, minutes);
        else
            record.ClearField(kAcctFieldTimeEntered);
    }
}

} // namespace

CFieldTable& GetAccountingFieldTable()
{
    static CFieldTable table;
    return table;
}

CFieldTable* AccountingFieldTable()
{
    return &GetAccountingFieldTable();
}

void RegisterAccountingKind()
{
    RegisterAccountingKindWith(nullptr, nullptr);
}

void RegisterAccountingKindWith(const CFieldTable* animalKind, const CFieldTable* contactKind)
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    if (!animalKind)
        animalKind = GetRecordTypeFieldTable(kRegAnimal);
    if (!contactKind)
        contactKind = GetRecordTypeFieldTable(kRegContact);
    static const FlagWords incomeExpense = MakeIncomeExpenseWords();
    static const FlagWords yesNo = MakeYesNoWords();

    CFieldTable& t = GetAccountingFieldTable();
    t.m_nImageX = kAcctListImage * 16;
    t.m_nImageY = kAcctListImage * 16;
    t.m_strTypeKey = "Acct";
    t.m_pRecordClass = RUNTIME_CLASS(CAccountingRecord);
    t.m_nRegisterIndex = kRegAcct;
    for (int id : kAcctWordListFields)
        t.m_tokenFields.Add(id);
    t.m_byCurrentLayout = kAcctCurrentLayout;
    t.m_byFlagByteLimit = kAcctFlagByteLimit;
    t.m_nTypeSetting = 65;

    // The order of registration fixes the per-kind field lists of the current layout.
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
    t.AddLinkField(kAcctFieldUser, 0x0E, "~User~\n~User~\n~User~\nLicUser\n20", kRegContact, kAcctLinkUser - 1,
                   "user", nullptr, 0, kGoToContacts);
    t.AddUserTextFields4To5();
    t.AddUserDateFields();
    t.AddUserFlagFields();
    t.AddUserCurrencyFields();
    t.AddUserCountFields();
    t.AddHistoryFields();

    // Links to an accounting record sort by its category.
    t.m_nReferenceField = kAcctFieldCategory;
    t.m_nIconId = 1550;
    t.m_nGoToCommand = kGoToAccounts;
    t.m_strSingular = "accounting record";
    t.m_strPlural = "accounting records";
    t.m_byRecordType = kAcctRecordTypeByte;
    // Date, contact, category, then the net amount of whichever side is set.
    CString title;
    title.Format("%s, %s, [:e:%%, :[m%s]][e,[m~net~ ~expense~] ,[m%s]] [e,[m~net~ ~income~] ,[m%s]]",
                 MakeFieldPlaceholder("Date").GetString(), MakeFieldPlaceholder("ContactFullName").GetString(),
                 MakeFieldPlaceholder("Ctgory").GetString(), MakeFieldPlaceholder("NetExpense").GetString(),
                 MakeFieldPlaceholder("NetIncome").GetString());
    t.SetRecordNameTemplate(title);
    t.m_strRecordNameCaption = ExpandedTerms("~Date~, ~Contact~, ~Category~, ~Amount~");

    if (animalKind)
        t.AddLinkedFieldAliases(*animalKind, "~Animal~", "Vivezud");
    if (contactKind) {
        t.AddLinkedFieldAliases(*contactKind, "~Contact~", "Contact");
        t.AddLinkedFieldAliases(*contactKind, "~User~", "LicUser");
    }
    t.CompleteFieldTable();
    RegisterAccountingBalances(t);
    // The item texts and icons of the accounting menus.
    RegisterMenuItemTexts(200);
}

void RegisterAccountingKindWithForms()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterAccountingKind();
    RegisterAccountingForms(GetAccountingFieldTable());
}

// ---- The record -------------------------------------------------------------------------

CAccountingRecord::CAccountingRecord()
{
    m_pFieldTable = &GetAccountingFieldTable();
}

void CAccountingRecord::InitNewRecord(const COwningPtrArray& values, DWORD flags)
{
    CRecord::InitNewRecord(values, flags);
    SetFlagField(kAcctFieldPaid, 0);
    SetFlagField(kAcctFieldIsExpense, 1);
    SetEnteredNowIfUnset(*this, true);
}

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

void UpdateAccountingDerivedFields(CRecord& record)
{
    // An income is a record with a net income other than zero; everything else is an
    // expense, so that the kind can never disagree with the columns.
    const CurrencyValue income = record.GetCurrencyOr(kAcctFieldNetIncome, CurrencyValue());
    const bool isIncome = income.IsGiven() && (income.packed & 0x7FFFFFFFu) != 0;
    if (record.IsFieldNotSet(kAcctFieldIsExpense) || (record.GetIntOr(kAcctFieldIsExpense, 0) != 0) == isIncome)
        record.SetFlagField(kAcctFieldIsExpense, isIncome ? 0 : 1);
    const bool paid = !record.IsFieldNotSet(kAcctFieldDatePaid);
    if (record.IsFieldNotSet(kAcctFieldPaid) || (record.GetIntOr(kAcctFieldPaid, 0) != 0) != paid)
        record.SetFlagField(kAcctFieldPaid, paid ? 1 : 0);
    SetEnteredNowIfUnset(record, false);
}
