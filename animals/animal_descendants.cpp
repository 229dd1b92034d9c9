#include "animals/animal_descendants.h"

#include "animals/animal_record.h"
#include "animals/animal_services.h"
#include "pedigree/linkage_table.h"
#include "store/fields/field_value.h"
#include "store/records/field_ref.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"

#include <limits>
#include <memory>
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

// Every animal's children by the linkage table's parents, in record order: one pass over
// the table instead of a record read per animal met. Worth it for walks of several
// generations; a walk of one or two asks the records.
class CChildrenIndex {
public:
    CChildrenIndex(CRecordRegister* reg, CLinkageTable& table) : m_pRegister(reg)
    {
        const DWORD limit = table.GetRecordLimit();
        for (int side = 0; side < 2; ++side) {
            std::vector<DWORD>& start = m_start[side];
            std::vector<DWORD>& list = m_list[side];
            start.assign(size_t(limit) + 1, 0);
            for (DWORD n = 0; n < limit; ++n) {
                const DWORD parent = side ? table.GetFather(n) : table.GetMother(n);
                if (parent < limit)
                    ++start[parent + 1];
            }
            for (DWORD n = 0; n < limit; ++n)
                start[n + 1] += start[n];
            list.resize(start[limit]);
            std::vector<DWORD> fill(start.begin(), start.end() - 1);
            for (DWORD n = 0; n < limit; ++n) {
                const DWORD parent = side ? table.GetFather(n) : table.GetMother(n);
                if (parent < limit)
                    list[fill[parent]++] = n;
            }
        }
    }
    // The children through the link of the animal's own sex; none when it is not set.
    void Children(DWORD n, std::vector<DWORD>& out) const
    {
        out.clear();
        if (n + 1 >= m_start[0].size())
            return;
        CFieldRef sex;
        m_pRegister->GetRecordField(sex, LONG(n), kAnimalFieldSex, VariantCurrent);
        if (!sex.m_pValue || !sex.m_pValue->IsSet())
            return;
        const int side = sex.GetIntOr(kSexFemale) == kSexMale ? 1 : 0;
        out.assign(m_list[side].begin() + m_start[side][n], m_list[side].begin() + m_start[side][n + 1]);
    }

private:
    CRecordRegister* m_pRegister;
    // [0] by mother, [1] by father.
    std::vector<DWORD> m_start[2], m_list[2];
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
    CLinkageTable* table = generations > 2 ? GetAnimalLinkageTable(reg) : nullptr;
    std::unique_ptr<CChildrenIndex> index;
    if (table)
        index = std::make_unique<CChildrenIndex>(reg, *table);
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
                if (added && index) {
                    index->Children(n, it->second);
                } else if (added) {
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
