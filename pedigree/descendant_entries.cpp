/*
 * Tallies how often one descendant is met in each generation, and prepares lists of such entries
 * for output. AddOccurrence keeps a bare total while a single generation is involved and changes
 * to one slot per generation when a second one turns up; CountAt hides the difference.
 * LoadDescendantDetails has to run before SortDescendantEntries, because the names and dates
 * compared there are empty until then, and names also settle the ties of the other sort kinds.
 */
#include "pedigree/descendant_entries.h"

#include "core/text/folding.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <algorithm>

namespace {

constexpr int kNameField = 15;
constexpr int kSexField = 17;
constexpr int kDateOfBirthField = 30;

// Newest first; a date not given after every given one.
int CompareDatesNewestFirst(const DateValue& a, const DateValue& b)
{
    // When just one date is given it goes first; two dates not given are equal, which leaves the
    // order to the name.
    if (!a.IsGiven() || !b.IsGiven())
        return a.IsGiven() ? -1 : b.IsGiven() ? 1 : 0;
    if (a.year != b.year)
        return a.year > b.year ? -1 : 1;
    if (a.month != b.month)
        return a.month > b.month ? -1 : 1;
    if (a.day != b.day)
        return a.day > b.day ? -1 : 1;
    return 0;
}

} // namespace

void CDescendantEntry::AddOccurrence(int generation, int64_t times)
{
    // Refusing counts of zero or less lets a total of 0 stand for "not met yet" in the code below.
    if (generation < 0 || times <= 0)
        return;
    if (m_occurrences == 0) {
        // Met in one generation only, the counts are the occurrences.
        m_closest = m_farthest = generation;
    } else if (generation != m_closest || !m_counts.empty()) {
        // So far all occurrences belong to m_closest, so the total becomes its slot. With 3 lines
        // at generation 4 and then 2 at generation 2, {3} grows to {0, 0, 3} and ends as {2, 0, 3}
        // with m_closest at 2.
        if (m_counts.empty())
            m_counts.assign(1, m_occurrences);
        if (generation < m_closest) {
            m_counts.insert(m_counts.begin(), size_t(m_closest - generation), 0);
            m_closest = generation;
        } else if (generation > m_farthest) {
            m_counts.resize(size_t(generation - m_closest) + 1, 0);
            m_farthest = generation;
        }
        m_counts[size_t(generation - m_closest)] += times;
    }
    // The total is raised last, because the change to slots above needs the total from before this
    // call.
    m_occurrences += times;
}

int64_t CDescendantEntry::CountAt(int generation) const
{
    if (m_occurrences == 0 || generation < m_closest || generation > m_farthest)
        return 0;
    return m_counts.empty() ? m_occurrences : m_counts[size_t(generation - m_closest)];
}

void CDescendantEntry::LoadDetails(CRecordRegister* reg)
{
    // The flag is set only after a successful read, so an entry whose record was not available is
    // tried again on the next call.
    if (m_bDetailsLoaded || !reg || m_descendant > kMaxRecordNumber || !reg->IsAllocated(LONG(m_descendant)))
        return;
    CRecord* record = reg->GetRecord(LONG(m_descendant));
    if (!record)
        return;
    m_name = record->GetTextOr(kNameField, "");
    reg->GetRecordName(m_shortTitledName, LONG(m_descendant));
    m_dateOfBirth = record->GetDateOr(kDateOfBirthField, DateValue());
    if (!m_dateOfBirth.IsGiven())
        m_dateOfBirth = DateValue();
    // 2 stands for a sex that is not set, 1 for any value other than zero and 0 for zero.
    m_sex = record->IsFieldNotSet(kSexField) ? 2 : record->GetIntOr(kSexField, 0) != 0 ? 1 : 0;
    m_bDetailsLoaded = TRUE;
}

int CDescendantEntry::Compare(const CDescendantEntry& a, const CDescendantEntry& b, int kind)
{
    auto byName = [&] { return FoldedCompare(a.m_name, b.m_name); };
    switch (kind) {
    case 0:
        return byName();
    case 1: {
        const int c = CompareDatesNewestFirst(a.m_dateOfBirth, b.m_dateOfBirth);
        return c ? c : byName();
    }
    case 2:
        return a.m_closest < b.m_closest ? -1 : a.m_closest > b.m_closest ? 1 : byName();
    case 3:
        return a.m_occurrences > b.m_occurrences ? -1 : a.m_occurrences < b.m_occurrences ? 1 : byName();
    default:
        return 0;
    }
}

void LoadDescendantDetails(CDescendantEntryList& list, CRecordRegister* reg)
{
    for (auto& entry : list)
        entry->LoadDetails(reg);
}

void SortDescendantEntries(CDescendantEntryList& list, int kind)
{
    // Entries that compare equal keep their order, so an unknown kind leaves the list as it was.
    std::stable_sort(list.begin(), list.end(),
                     [kind](const auto& a, const auto& b) { return CDescendantEntry::Compare(*a, *b, kind) < 0; });
}

void SplitDescendantEntries(const CDescendantEntryList& list, CDescendantEntryList& first,
                            CDescendantEntryList& second)
{
    first.clear();
    second.clear();
    // Five entries are split into two and three; each one is copied into a new entry, so the
    // source list keeps its own.
    const size_t half = list.size() / 2;
    first.reserve(half);
    second.reserve(list.size() - half);
    for (size_t i = 0; i < list.size(); ++i)
        (i < half ? first : second).push_back(std::make_unique<CDescendantEntry>(*list[i]));
}
