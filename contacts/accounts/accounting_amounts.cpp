/*
 * Completes the money columns of an accounting record from its net amount, and supplies the income
 * minus expense balances that lists and printed reports run down their rows. The completion takes
 * its settings and VAT codes from a context, found through the record's register or handed in by
 * the caller. The balances are registered once as a set of callbacks for a field table. The report
 * methods look that set up again through the record's own table, so lists and reports add up the
 * same amounts.
 */
#include "contacts/accounts/accounting_amounts.h"

#include "contacts/accounts/accounting_record.h"
#include "lists/items/named_item_list.h"
#include "lists/items/vat_code.h"
#include "shell/file_header.h"
#include "shell/main_database_doc.h"
#include "store/indexes/running_balance.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/kinds/currency/currency_texts.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <cmath>
#include <cstring>

namespace {

// The field ids of one side of the accounts, so that the completion can run the same steps for an
// income and an expense.
struct AmountColumns {
    int net;
    int gross;
    int vat;
};

constexpr AmountColumns kExpenseColumns = {kAcctFieldNetExpense, kAcctFieldGrossExpense, kAcctFieldVatExpense};
constexpr AmountColumns kIncomeColumns = {kAcctFieldNetIncome, kAcctFieldGrossIncome, kAcctFieldVatIncome};

bool IsNonZero(const CurrencyValue& value)
{
    // The mask leaves out the top bit, so a value with only that bit set still counts as zero.
    return value.IsGiven() && (value.packed & 0x7FFFFFFFu) != 0;
}

CurrencyValue ColumnOrZero(const CRecord& record, int id)
{
    return record.GetCurrencyOr(id, CurrencyValue::GivenZero());
}

// The owner must be a CMainDatabaseDoc pointer stored as such, since the cast from void cannot
// check it. AccountingContextOf stores exactly that; a null owner is ignored.
void MarkModified(void* owner)
{
    if (auto* doc = static_cast<CMainDatabaseDoc*>(owner))
        doc->SetModifiedFlag(TRUE);
}

} // namespace

CurrencyValue CalculateVatAmount(const CurrencyValue& net, const DecimalValue& rate)
{
    double v = net.IsGiven() ? net.ToDouble() : 0.0;
    const bool negative = v < 0;
    // The sign comes off first so that the added half hundredth moves the amount away from zero on
    // both sides: -0.03 at 15% gives -0.01, the mirror of 0.03.
    v = std::fabs(v);
    // Half a hundredth goes onto the net amount before the rate is applied, not onto the
    // product: 0.03 at 15% gives 0.01.
    double x = rate.ToDouble() * (v + 0.005) / 100.0;
    if (negative)
        x = -x;
    CurrencyValue vat;
    vat.FromDouble(x);
    // A VAT of zero is still a given amount, distinct from a column that is not set.
    vat.given = 1;
    return vat;
}

// Without a register, or with a document of another type, the members stay null. The completion
// then still runs, but takes no invoice number and treats VAT as off.
AccountingContext AccountingContextOf(const CRecord& record)
{
    AccountingContext context;
    auto* doc = record.m_pRegister ? dynamic_cast<CMainDatabaseDoc*>(record.m_pRegister->m_pDocument) : nullptr;
    if (!doc)
        return context;
    context.settings = &doc->m_accounting;
    context.vatCodes = doc->m_pVatCodes;
    context.numberTaken = &MarkModified;
    context.owner = doc;
    return context;
}

void RecalculateAccountingAmounts(CRecord& record, int flags)
{
    RecalculateAccountingAmounts(record, flags, AccountingContextOf(record));
}

void RecalculateAccountingAmounts(CRecord& record, int flags, const AccountingContext& context)
{
    // One rule decides the kind everywhere: a net income that is not set or zero makes an
    // expense, and an expense never takes an invoice number.
    const bool isIncome = IsNonZero(record.GetCurrencyOr(kAcctFieldNetIncome, CurrencyValue()));
    // Should both net columns hold amounts, the income wins and the expense columns are left
    // untouched.
    record.SetFlagField(kAcctFieldIsExpense, isIncome ? 0 : 1);
    const AmountColumns& columns = isIncome ? kIncomeColumns : kExpenseColumns;
    if (isIncome && context.settings && context.settings->autoNumber && !(flags & kRecalcNoInvoiceNumber)) {
        // Taking a number moves the counter in the shared settings, so the owner is told straight
        // away. A number is taken on every such call: completing the same income twice uses two
        // numbers and keeps the second, unless the flag holds it back.
        record.SetTextFieldString(kAcctFieldNum, context.settings->TakeNextInvoiceNumber());
        if (context.numberTaken)
            context.numberTaken(context.owner);
    }

    // Only an expense gets here, as an income has a non-zero net by definition. Clearing removes
    // gross and VAT amounts left from an earlier net.
    if (record.IsFieldNotSet(columns.net)) {
        record.ClearField(columns.gross);
        record.ClearField(columns.vat);
    } else {
        const CurrencyValue net = record.GetCurrencyOr(columns.net, CurrencyValue::GivenZero());
        if (context.settings && context.settings->IsVatEnabled()) {
            const char* name = (flags & kRecalcNotRegisteredCode) ? kVatCodeNotRegisteredName : kVatCodeStandardName;
            CVatCode code;
            if (context.vatCodes && code.LoadByName(context.vatCodes->m_settings, name)) {
                record.SetTextFieldString(kAcctFieldVatRate, code.m_rate.FormatPercent());
                record.SetTextFieldString(kAcctFieldVatCode, code.m_strCode);
                // For example, a net of 100.00 at 20% gives 20.00 VAT and 120.00 gross. Gross is
                // the sum of the stored net and the rounded VAT, so the three columns agree to the
                // hundredth.
                const CurrencyValue vat = CalculateVatAmount(net, code.m_rate);
                record.SetCurrency(columns.vat, vat);
                record.SetCurrency(columns.gross, AddCurrencyAmounts(net, vat));
            } else {
                ErrorBox(nullptr, 0, "%s",
                         ExpandedTerms("Cannot find default ~vat~ code - please check your ~vat~ codes (on the "
                                       "Configure menu, select Accounts, then ~VAT~ Codes)")
                             .GetString());
                // The rate and code texts are not touched on this path; only the amounts are
                // settled.
                record.SetCurrency(columns.gross, net);
                record.ClearField(columns.vat);
            }
        } else {
            // With VAT off the record still gets a rate of zero and a code, replacing whatever
            // texts it held.
            record.SetCurrency(columns.gross, net);
            record.ClearField(columns.vat);
            record.SetTextFieldString(kAcctFieldVatRate, DecimalValue().FormatPercent());
            record.SetTextFieldString(kAcctFieldVatCode, "N");
        }
    }
    // The flag follows the payment date alone, so a value set by hand is overwritten here.
    record.SetFlagField(kAcctFieldPaid, record.IsFieldNotSet(kAcctFieldDatePaid) ? 0 : 1);
}

CurrencyValue GetAccountingBalance(const CRecord& record, int kind)
{
    // The struct is borrowed here: net holds the income field and gross the expense field, with
    // the third member unused. The rows must stay in the order of the balance kinds, which index
    // them.
    const AmountColumns pairs[] = {
        {kAcctFieldGrossIncome, kAcctFieldGrossExpense, 0},
        {kAcctFieldNetIncome, kAcctFieldNetExpense, 0},
        {kAcctFieldVatIncome, kAcctFieldVatExpense, 0},
    };
    if (kind < 0 || kind > kAcctLastBalanceKind)
        return CurrencyValue::GivenZero();
    const AmountColumns& pair = pairs[kind];
    return SubtractCurrencyAmounts(ColumnOrZero(record, pair.net), ColumnOrZero(record, pair.gross));
}

CString AccountingBalanceCaption(int kind)
{
    switch (kind) {
    case kAcctBalanceGross: return ExpandedTerms("~Gross~ ~Balance~");
    case kAcctBalanceNet: return ExpandedTerms("~Net~ ~Balance~");
    case kAcctBalanceVat: return ExpandedTerms("~VAT~ ~Balance~");
    default: return CString();
    }
}

// Unlike the caption, the name does not go through the terms, so it stays the same whatever
// wording they give.
CString AccountingBalanceName(int kind)
{
    switch (kind) {
    case kAcctBalanceGross: return "GrossBalance";
    case kAcctBalanceNet: return "NetBalance";
    case kAcctBalanceVat: return "VATBalance";
    default: return CString();
    }
}

CString AccountingBalanceText(const CurrencyValue& value)
{
    return CurrencyDisplayText(value);
}

COLORREF AccountingBalanceColour(const CurrencyValue& value)
{
    return CurrencyListColour(value);
}

CurrencyValue AccountingBalanceOfRecord(CRecordRegister& reg, LONG n, int kind)
{
    // Both arrays are indexed by balance kind and must keep its order, matching the pairs in
    // GetAccountingBalance.
    static const int income[] = {kAcctFieldGrossIncome, kAcctFieldNetIncome, kAcctFieldVatIncome};
    static const int expense[] = {kAcctFieldGrossExpense, kAcctFieldNetExpense, kAcctFieldVatExpense};
    if (kind < 0 || kind > kAcctLastBalanceKind)
        return CurrencyValue::GivenZero();
    // Read from the packed entry: a list's balance needs no record objects.
    auto amount = [&](int field) {
        CFieldRef ref;
        const CFieldValue* value = reg.GetRecordField(ref, n, field, VariantCurrent);
        // The kind check is what makes the cast below valid. The amount is returned by value, so
        // nothing refers to the local field reference afterwards.
        if (!value || !value->IsSet() || value->GetKind() != FieldKindCurrency)
            return CurrencyValue::GivenZero();
        return static_cast<const CCurrencyFieldValue*>(value)->m_amount;
    };
    return SubtractCurrencyAmounts(amount(income[kind]), amount(expense[kind]));
}

void RegisterAccountingBalances(const CFieldTable& table)
{
    RunningBalanceKind kind;
    kind.lastKind = kAcctLastBalanceKind;
    kind.amountOf = &AccountingBalanceOfRecord;
    kind.caption = &AccountingBalanceCaption;
    kind.text = &AccountingBalanceText;
    kind.colour = &AccountingBalanceColour;
    // The lookups below pass a record's m_pFieldTable, so this must be the very table those
    // records use.
    SetRunningBalanceKind(&table, kind);
}

// ---- The balances of printed reports --------------------------------------------------------
// The same balances the lists show, found through the kind the accounting lists' indexes use;
// the state is the sum so far.

namespace {

CurrencyValue ReadBalanceState(const BYTE* state)
{
    CurrencyValue value;
    // The state is a plain byte buffer, so the value is copied in and out rather than reached
    // through a cast pointer, which would need suitable alignment. The buffer must have the size
    // GetBalanceStateSize reports.
    if (state)
        std::memcpy(&value, state, sizeof value);
    return value;
}

void WriteBalanceState(BYTE* state, const CurrencyValue& value)
{
    if (state)
        std::memcpy(state, &value, sizeof value);
}

CurrencyValue RecordAmount(const CFieldTable* table, int kind, CRecordRegister* reg, LONG n)
{
    const RunningBalanceKind* balances = GetRunningBalanceKind(table);
    // Checking the kind against the registered last kind keeps the callback within its range; a
    // failed check contributes zero and leaves the sum as it was.
    if (!balances || !reg || kind < 0 || kind > balances->lastKind)
        return CurrencyValue::GivenZero();
    return balances->amountOf(*reg, n, kind);
}

} // namespace

int CAccountingRecord::GetMaxBalanceKind() const
{
    const RunningBalanceKind* balances = GetRunningBalanceKind(m_pFieldTable);
    // Kinds start at 0, so -1 means no balances, and the state size then becomes 0.
    return balances ? balances->lastKind : -1;
}

int CAccountingRecord::GetBalanceStateSize() const
{
    return GetMaxBalanceKind() >= 0 ? int(sizeof(CurrencyValue)) : 0;
}

void CAccountingRecord::StartBalance(int kind, BYTE* state, CRecordRegister* reg, LONG n)
{
    // The first record's amount replaces whatever the buffer held, so it needs no clearing
    // beforehand.
    WriteBalanceState(state, RecordAmount(m_pFieldTable, kind, reg, n));
}

void CAccountingRecord::AddToBalance(int kind, const BYTE* previous, BYTE* state, CRecordRegister* reg, LONG n)
{
    // The previous sum is read before the new one is written, so both pointers may name the same
    // buffer. A previous gross balance of 120.00 and a record with a gross expense of 50.00 give
    // 70.00.
    WriteBalanceState(state, AddCurrencyAmounts(ReadBalanceState(previous), RecordAmount(m_pFieldTable, kind, reg, n)));
}

CString CAccountingRecord::GetBalanceHeading(int kind) const
{
    const RunningBalanceKind* balances = GetRunningBalanceKind(m_pFieldTable);
    return balances && balances->caption ? balances->caption(kind) : CString();
}

CString CAccountingRecord::FormatBalance(int, const BYTE* state, CRecordRegister*) const
{
    // The kind is not needed, because every balance keeps its state in the same form.
    const RunningBalanceKind* balances = GetRunningBalanceKind(m_pFieldTable);
    return balances && balances->text ? balances->text(ReadBalanceState(state)) : CString();
}
