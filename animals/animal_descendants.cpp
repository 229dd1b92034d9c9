#include "animals/animal_descendants.h"

#include "animals/animal_services.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"

#include <limits>
#include <unordered_map>

namespace {

constexpr int64_t kCountLimit = std::numeric_limits<int64_t>::max() / 4;

// The animals of one generation with how many lines of descent reach each, in the order
// they were first reached.
struct Generation {
    std::vector<DWORD> order;
    std::unordered_map<DWORD, int64_t> paths;
    void Add(DWORD n, int64_t count)
    {
        auto [it, added] = paths.emplace(n, 0);
        if (added)
            order.push_back(n);
        it->second = std::min(kCountLimit, it->second + count);
    }
};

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
    if (map.empty())
        map.reserve(10007);
    // Generation by generation, counting the lines that reach each animal rather than
    // walking each line: the same occurrences, in time bounded by the links walked.
    Generation current;
    for (DWORD n : animals)
        current.Add(n, 1);
    // An animal met at several depths has its children looked up once.
    std::unordered_map<DWORD, std::vector<DWORD>> childrenOf;
    for (int k = 0; k < generations && !current.order.empty(); ++k) {
        Generation next;
        for (DWORD n : current.order) {
            const int64_t count = current.paths[n];
            CDescendantEntry*& entry = map[n];
            if (!entry) {
                list.push_back(std::make_unique<CDescendantEntry>());
                entry = list.back().get();
                entry->m_descendant = n;
            }
            entry->AddOccurrence(generation + k, count);
            if (k + 1 < generations) {
                auto [it, added] = childrenOf.try_emplace(n);
                if (added) {
                    CRecordNumberArray children;
                    CollectOffspring(children, reg, n);
                    for (DWORD i = 0; i < children.GetCount(); ++i)
                        it->second.push_back(children.GetAt(i));
                }
                for (DWORD child : it->second)
                    next.Add(child, count);
            }
        }
        current = std::move(next);
    }
    reg->TrimLoadedRecords(FALSE);
}
