// The accounting list by date ("Gross by date") over 100,000 accounting records, incomes and
// expenses on dates spread over five years, added through the change cycle in batches as an
// import adds them. Each repetition enters one more record on the earliest date, which makes
// every running balance of the list stale, then paints the list's last page: the gross
// balance of its 40 rows, which sums the whole list from the top. The baseline in the same
// repetition is a plain summing pass over the same amounts: every record's gross income less
// gross expense read through the register, in register order. The last row's balance is
// checked against that sum. Goal: the page within 3 times the baseline.
#include "animals/animal_record.h"
#include "bench/bench_support.h"
#include "contacts/accounts/accounting_amounts.h"
#include "contacts/accounts/accounting_record.h"
#include "contacts/contact_record.h"
#include "database/document/register_parts.h"
#include "store/indexes/record_index.h"
#include "store/indexes/running_balance.h"
#include "store/kinds/currency/currency_field_value.h"
#include "store/records/field_ref.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "tests/values/vocabulary_fixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr uint32_t kRecords = 100000;
constexpr LONG kPageRows = 40;

void InstallKindsOnce()
{
    static const bool done = [] {
        InstallDefaultVocabulary();
        InstallRegisterPartsPersistence();
        RegisterContactKind();
        RegisterAnimalKindWith(&GetContactFieldTable());
        RegisterAccountingKindWith(&GetAnimalFieldTable(), &GetContactFieldTable());
        return true;
    }();
    (void)done;
}

struct Database {
    CRegisterSet doc;
    CRecordRegister contacts, animals, unused[5], accounts;
    Database()
    {
        contacts.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&contacts));
        animals.Attach(&doc, &GetAnimalFieldTable(), doc.AddRegister(&animals));
        for (CRecordRegister& reg : unused)
            reg.Attach(&doc, &GetContactFieldTable(), doc.AddRegister(&reg));
        accounts.Attach(&doc, &GetAccountingFieldTable(), doc.AddRegister(&accounts));
    }
    ~Database()
    {
        accounts.Reset();
        for (CRecordRegister& reg : unused)
            reg.Reset();
        animals.Reset();
        contacts.Reset();
    }
};

CurrencyValue Cents(uint32_t cents)
{
    CurrencyValue v = CurrencyValue::GivenZero();
    v.FromDouble(double(cents) / 100.0);
    return v;
}

Database& Get()
{
    static std::unique_ptr<Database> made;
    if (made)
        return *made;
    InstallKindsOnce();
    made = std::make_unique<Database>();
    Database& d = *made;
    uint64_t seed = 4242;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(seed >> 33);
    };
    constexpr uint32_t kBatch = 4096;
    DWORD stamp = 0;
    for (uint32_t first = 0; first < kRecords; first += kBatch) {
        d.doc.BeginChanges(++stamp);
        for (uint32_t i = first; i < std::min(kRecords, first + kBatch); ++i) {
            CRecord* r = d.accounts.AddRecord(nullptr, nullptr, 0, nullptr);
            DateValue date(2021, 1, 1);
            date.AddDays(int(next() % 1800));
            r->SetDate(kAcctFieldDate, date);
            const bool income = next() % 3 == 0;
            const CurrencyValue amount = Cents(1 + next() % 50000);
            r->SetCurrency(income ? kAcctFieldGrossIncome : kAcctFieldGrossExpense, amount);
            r->SetCurrency(income ? kAcctFieldNetIncome : kAcctFieldNetExpense, amount);
            r->SetTextField(kAcctFieldCategory, income ? "Stud Fee Income" : "Food");
            d.accounts.ApplyRecordChange(r);
        }
        d.doc.CommitChanges(TRUE, nullptr);
        d.accounts.TrimLoadedRecords(FALSE);
    }
    CAccountingRecord prototype;
    prototype.CreateStandardIndexes(&d.accounts);
    return d;
}

CurrencyValue AmountOf(CRecordRegister& reg, LONG n, int field)
{
    CFieldRef ref;
    const CFieldValue* value = reg.GetRecordField(ref, n, field, VariantCurrent);
    if (!value || !value->IsSet() || value->GetKind() != FieldKindCurrency)
        return CurrencyValue::GivenZero();
    return static_cast<const CCurrencyFieldValue*>(value)->m_amount;
}

void LastPageWithBalance(benchmark::State& state)
{
    Database& d = Get();
    CRecordIndex* view = d.accounts.GetIndex("");
    if (!view || view->GetCount() != LONG(kRecords) || GetIndexBalanceKind(*view) != kAcctBalanceGross) {
        state.SkipWithError("the gross view does not list every record with its balance");
        return;
    }
    std::vector<double> pageCpu, baseCpu, pageWall, baseWall;
    DWORD stamp = 100;
    for (auto _ : state) {
        // One more record at the top: every balance below it is stale.
        d.doc.BeginChanges(++stamp);
        CRecord* r = d.accounts.AddRecord(nullptr, nullptr, 0, nullptr);
        r->SetDate(kAcctFieldDate, DateValue(2020, 1, 1));
        r->SetCurrency(kAcctFieldGrossIncome, Cents(1));
        r->SetCurrency(kAcctFieldNetIncome, Cents(1));
        d.accounts.ApplyRecordChange(r);
        d.doc.CommitChanges(TRUE, nullptr);
        d.accounts.TrimLoadedRecords(FALSE);

        const LONG count = view->GetCount();
        std::vector<CString> shown;
        const double c0 = ThreadSeconds(), w0 = WallSeconds();
        for (LONG p = count - kPageRows; p < count; ++p) {
            CurrencyValue balance;
            if (GetRunningBalance(*view, p, balance))
                shown.push_back(AccountingBalanceText(balance));
        }
        const double c1 = ThreadSeconds(), w1 = WallSeconds();
        CurrencyValue sum = CurrencyValue::GivenZero();
        for (LONG n = d.accounts.m_allocated.FindNext(0); n < CRecordBitset::kNumberCount;
             n = d.accounts.m_allocated.FindNext(n + 1))
            sum = AddCurrencyAmounts(sum, SubtractCurrencyAmounts(AmountOf(d.accounts, n, kAcctFieldGrossIncome),
                                                                  AmountOf(d.accounts, n, kAcctFieldGrossExpense)));
        const double c2 = ThreadSeconds(), w2 = WallSeconds();
        if (shown.size() != std::size_t(kPageRows) || shown.back() != AccountingBalanceText(sum)) {
            state.SkipWithError("the last row's balance is not the sum of every amount");
            return;
        }
        pageCpu.push_back(c1 - c0);
        pageWall.push_back(w1 - w0);
        baseCpu.push_back(c2 - c1);
        baseWall.push_back(w2 - w1);
    }
    const double page = Median(pageCpu), base = Median(baseCpu);
    state.counters["page_cpu_ms"] = page * 1000;
    state.counters["baseline_cpu_ms"] = base * 1000;
    state.counters["page_wall_ms"] = Median(pageWall) * 1000;
    state.counters["baseline_wall_ms"] = Median(baseWall) * 1000;
    state.counters["ratio"] = base > 0 ? page / base : 0;
}

BENCHMARK(LastPageWithBalance)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
