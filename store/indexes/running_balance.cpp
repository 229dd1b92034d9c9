#include "store/indexes/running_balance.h"

#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/registers/record_register.h"

#include <map>
#include <vector>

namespace {

std::map<const CFieldTable*, RunningBalanceKind>& Kinds()
{
    static std::map<const CFieldTable*, RunningBalanceKind> kinds;
    return kinds;
}

struct BalanceCache {
    ULONGLONG stamp = 0;
    std::vector<DWORD> sums; // packed amounts, one per summed row
};

// Never destroyed: indexes of a document that lives until the program's static objects
// go (a register held by a static, a document the exit leaves) forget their balances in
// their destructors, which must not meet a map already taken down.
std::map<const CRecordIndex*, BalanceCache>& Caches()
{
    static auto* caches = new std::map<const CRecordIndex*, BalanceCache>;
    return *caches;
}

} // namespace

void SetRunningBalanceKind(const CFieldTable* table, const RunningBalanceKind& kind)
{
    if (table)
        Kinds()[table] = kind;
}

const RunningBalanceKind* GetRunningBalanceKind(const CFieldTable* table)
{
    const auto found = Kinds().find(table);
    return found == Kinds().end() || !found->second.amountOf ? nullptr : &found->second;
}

int GetIndexBalanceKind(const CRecordIndex& index)
{
    if (index.m_nRowDataKey < 0 || !index.m_pRegister)
        return -1;
    const RunningBalanceKind* kind = GetRunningBalanceKind(index.m_pRegister->m_pFieldTable);
    return kind && index.m_nRowDataKey <= kind->lastKind ? index.m_nRowDataKey : -1;
}

BOOL GetRunningBalance(CRecordIndex& index, LONG p, CurrencyValue& out)
{
    const int balance = GetIndexBalanceKind(index);
    if (balance < 0 || p < 0 || p >= index.GetCount())
        return FALSE;
    const RunningBalanceKind* kind = GetRunningBalanceKind(index.m_pRegister->m_pFieldTable);
    BalanceCache& cache = Caches()[&index];
    // Rows from the first stale one on are summed again; the index lowers that mark at
    // every insert and removal, and a rebuild starts it at 0.
    LONG valid = LONG(cache.sums.size());
    if (cache.stamp != index.m_numbers.GetChangeStamp()) {
        valid = std::min(valid, std::max<LONG>(index.m_nFirstStaleRow, 0));
        cache.stamp = index.m_numbers.GetChangeStamp();
    }
    valid = std::min(valid, index.GetCount());
    cache.sums.resize(std::size_t(valid));
    CurrencyValue running = CurrencyValue::GivenZero();
    if (valid > 0)
        running.packed = cache.sums[std::size_t(valid - 1)];
    for (LONG row = valid; row <= p; ++row) {
        const CurrencyValue amount = kind->amountOf(*index.m_pRegister, LONG(index.GetAt(row)), balance);
        running = AddCurrencyAmounts(running, amount);
        cache.sums.push_back(running.packed);
    }
    index.m_nFirstStaleRow = std::max(index.m_nFirstStaleRow, LONG(cache.sums.size()));
    out = CurrencyValue::GivenZero();
    out.packed = cache.sums[std::size_t(p)];
    return TRUE;
}

void ForgetRunningBalances(const CRecordIndex* index)
{
    Caches().erase(index);
}
