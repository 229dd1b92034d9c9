#include "animals/animal_descendants.h"

#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "pedigree/linkage_table.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"

#include <limits>
#include <memory>
#include <unordered_map>

namespace {

constexpr int64_t kCountLimit = std::numeric_limits<int64_t>::max() / 4;

// How many lines of descent reach each animal of one generation, by record number in an
// array as long as the register (the long walks) or in a hash map (the short ones, which
// meet a few animals of a register of any size). Every count is at least 1, so 0 is "not
// reached".
class CDenseCounts {
public:
    explicit CDenseCounts(DWORD limit) : m_paths(limit, 0) {}
    int64_t& At(DWORD n) { return m_paths[n]; }
    void Forget(const std::vector<DWORD>& reached)
    {
        for (DWORD n : reached)
            m_paths[n] = 0;
    }

private:
    std::vector<int64_t> m_paths;
};

class CSparseCounts {
public:
    explicit CSparseCounts(DWORD) {}
    int64_t& At(DWORD n) { return m_paths[n]; }
    void Forget(const std::vector<DWORD>&) { m_paths.clear(); }

private:
    std::unordered_map<DWORD, int64_t> m_paths;
};

// The animals of one generation with their lines, in the order they were first reached.
template <class Counts>
struct Generation {
    explicit Generation(DWORD limit) : counts(limit) {}
    std::vector<DWORD> order;
    Counts counts;
    void Add(DWORD n, int64_t count)
    {
        int64_t& paths = counts.At(n);
        if (paths == 0)
            order.push_back(n);
        paths = std::min(kCountLimit, paths + count);
    }
    void Clear()
    {
        counts.Forget(order);
        order.clear();
    }
};

struct ChildSpan {
    const DWORD* first = nullptr;
    const DWORD* last = nullptr;
    const DWORD* begin() const { return first; }
    const DWORD* end() const { return last; }
};

// Every animal's children by the linkage table's parents, in record order: one pass over
// the table instead of a record read per animal met. Worth it for walks of several
// generations; a walk of one or two asks the records.
class CChildrenIndex {
public:
    explicit CChildrenIndex(CLinkageTable& table) : m_table(table)
    {
        const DWORD limit = table.GetRecordLimit();
        m_limit = limit;
        std::vector<DWORD> parents[2];
        for (int side = 0; side < 2; ++side) {
            parents[side].resize(limit);
            for (DWORD n = 0; n < limit; ++n)
                parents[side][n] = side ? table.GetFather(n) : table.GetMother(n);
        }
        for (int side = 0; side < 2; ++side) {
            const std::vector<DWORD>& parent = parents[side];
            std::vector<DWORD>& start = m_start[side];
            std::vector<DWORD>& list = m_list[side];
            start.assign(size_t(limit) + 1, 0);
            for (DWORD n = 0; n < limit; ++n)
                if (parent[n] < limit)
                    ++start[parent[n] + 1];
            for (DWORD n = 0; n < limit; ++n)
                start[n + 1] += start[n];
            list.resize(start[limit]);
            std::vector<DWORD> fill(start.begin(), start.end() - 1);
            for (DWORD n = 0; n < limit; ++n)
                if (parent[n] < limit)
                    list[fill[parent[n]]++] = n;
        }
    }
    DWORD Limit() const { return m_limit; }
    // The children through the link of the animal's own sex, which the linkage table
    // keeps; none when it is not set. Asked only for an animal with children on either
    // side.
    ChildSpan Children(DWORD n)
    {
        if (n >= Limit())
            return ChildSpan{};
        if (m_start[0][n] == m_start[0][n + 1] && m_start[1][n] == m_start[1][n + 1])
            return ChildSpan{};
        const AnimalSex sex = m_table.GetSex(n);
        if (sex == AnimalSex::NotSet)
            return ChildSpan{};
        const int side = sex == AnimalSex::Male ? 1 : 0;
        const DWORD* list = m_list[side].data();
        return ChildSpan{list + m_start[side][n], list + m_start[side][n + 1]};
    }

private:
    CLinkageTable& m_table;
    DWORD m_limit = 0;
    // [0] by mother, [1] by father.
    std::vector<DWORD> m_start[2], m_list[2];
};

// The children of the animals a short walk meets, read from their records once each.
class CRecordChildren {
public:
    explicit CRecordChildren(CRecordRegister* reg) : m_pRegister(reg) {}
    DWORD Limit() const { return 0; }
    ChildSpan Children(DWORD n)
    {
        auto [it, added] = m_children.try_emplace(n);
        if (added) {
            CRecordNumberArray children;
            CollectOffspring(children, m_pRegister, n);
            for (DWORD i = 0; i < children.GetCount(); ++i)
                it->second.push_back(children.GetAt(i));
        }
        return ChildSpan{it->second.data(), it->second.data() + it->second.size()};
    }

private:
    CRecordRegister* m_pRegister;
    std::unordered_map<DWORD, std::vector<DWORD>> m_children;
};

// The entries of the walk by record number: the caller's map for a short walk; for a
// long one an array, whose new entries go into the map when the walk is done.
class CMapEntries {
public:
    CMapEntries(CDescendantMap& map, DWORD) : m_map(map) {}
    CDescendantEntry*& At(DWORD n) { return m_map[n]; }
    void Finish() {}

private:
    CDescendantMap& m_map;
};

class CArrayEntries {
public:
    CArrayEntries(CDescendantMap& map, DWORD limit) : m_map(map), m_entries(limit, nullptr)
    {
        for (const auto& [n, entry] : map)
            if (n < limit)
                m_entries[n] = entry;
    }
    CDescendantEntry*& At(DWORD n)
    {
        CDescendantEntry*& entry = m_entries[n];
        if (!entry)
            m_added.push_back(n);
        return entry;
    }
    void Finish()
    {
        m_map.reserve(m_map.size() + m_added.size());
        for (DWORD n : m_added)
            if (m_entries[n])
                m_map.emplace(n, m_entries[n]);
    }

private:
    CDescendantMap& m_map;
    std::vector<CDescendantEntry*> m_entries;
    std::vector<DWORD> m_added;
};

// Generation by generation, counting the lines that reach each animal rather than walking
// each line: the same occurrences, in time bounded by the links walked.
template <class Counts, class Entries, class Source>
void Walk(Source& source, const std::vector<DWORD>& animals, int generation, int generations,
          CDescendantEntryList& list, CDescendantMap& map)
{
    const DWORD limit = source.Limit();
    Entries entries(map, limit);
    Generation<Counts> current(limit), next(limit);
    for (DWORD n : animals)
        if (!limit || n < limit)
            current.Add(n, 1);
    for (int k = 0; k < generations && !current.order.empty(); ++k) {
        for (DWORD n : current.order) {
            const int64_t count = current.counts.At(n);
            CDescendantEntry*& entry = entries.At(n);
            if (!entry) {
                list.push_back(std::make_unique<CDescendantEntry>());
                entry = list.back().get();
                entry->m_descendant = n;
            }
            entry->AddOccurrence(generation + k, count);
            if (k + 1 < generations)
                for (DWORD child : source.Children(n))
                    next.Add(child, count);
        }
        std::swap(current, next);
        next.Clear();
    }
    entries.Finish();
}

} // namespace

void CollectDescendants(CRecordRegister* reg, DWORD animal, int generation, int generations,
                        CDescendantEntryList& list, CDescendantMap& map)
{
    if (generations < 1 || !reg)
        return;
    CRecordNumberArray children;
    CollectOffspring(children, reg, animal);
    std::vector<DWORD> first;
    for (DWORD i = 0; i < children.GetCount(); ++i)
        first.push_back(children.GetAt(i));
    CollectDescendantsOfList(reg, first, generation, generations, list, map);
}

void CollectDescendantsOfList(CRecordRegister* reg, const std::vector<DWORD>& animals, int generation,
                              int generations, CDescendantEntryList& list, CDescendantMap& map)
{
    if (generations < 1 || animals.empty() || !reg)
        return;
    CLinkageTable* table = generations > 2 ? GetAnimalLinkageTable(reg) : nullptr;
    if (table) {
        CChildrenIndex index(*table);
        Walk<CDenseCounts, CArrayEntries>(index, animals, generation, generations, list, map);
    } else {
        CRecordChildren children(reg);
        Walk<CSparseCounts, CMapEntries>(children, animals, generation, generations, list, map);
    }
    reg->TrimLoadedRecords(FALSE);
}
