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

// The children of the animals a short walk meets, read from their records once each: a
// walk of one or two generations meets a few animals of a register of any size.
class CRecordChildren {
public:
    explicit CRecordChildren(CRecordRegister* reg) : m_pRegister(reg) {}
    const std::vector<DWORD>& Children(DWORD n)
    {
        auto [it, added] = m_children.try_emplace(n);
        if (added) {
            CRecordNumberArray children;
            CollectOffspring(children, m_pRegister, n);
            for (DWORD i = 0; i < children.GetCount(); ++i)
                it->second.push_back(children.GetAt(i));
        }
        return it->second;
    }

private:
    CRecordRegister* m_pRegister;
    std::unordered_map<DWORD, std::vector<DWORD>> m_children;
};

// The entries of a walk, one per animal met, made as the walk first meets each (its
// slots come in order); with a map, the animals it already holds add to their entries
// there and the new entries go into it at the end.
class CEntryMaker : public CDescendantVisitor {
public:
    CEntryMaker(int generation, CDescendantEntryList& list, CDescendantMap* map)
        : m_nGeneration(generation), m_list(list), m_nFirst(list.size()), m_pMap(map),
          m_bLookUp(map && !map->empty())
    {
    }
    void Visit(DWORD animal, DWORD slot, int generation, int64_t lines) override
    {
        CDescendantEntry* entry;
        if (m_bLookUp)
            entry = slot < m_entries.size() ? m_entries[slot] : FindOrMake(animal);
        else if (m_nFirst + slot < m_list.size())
            entry = m_list[m_nFirst + slot].get(); // one new entry per slot, in order
        else
            entry = Make(animal);
        entry->AddOccurrence(m_nGeneration + generation, lines);
    }
    void Finish()
    {
        if (!m_pMap)
            return;
        m_pMap->reserve(m_pMap->size() + m_list.size() - m_nFirst);
        for (size_t i = m_nFirst; i < m_list.size(); ++i)
            m_pMap->emplace(m_list[i]->m_descendant, m_list[i].get());
    }

private:
    CDescendantEntry* Make(DWORD animal)
    {
        m_list.push_back(std::make_unique<CDescendantEntry>());
        CDescendantEntry* entry = m_list.back().get();
        entry->m_descendant = animal;
        return entry;
    }
    CDescendantEntry* FindOrMake(DWORD animal)
    {
        const auto it = m_pMap->find(animal);
        CDescendantEntry* entry = it != m_pMap->end() && it->second ? it->second : Make(animal);
        m_entries.push_back(entry);
        return entry;
    }

    int m_nGeneration;
    CDescendantEntryList& m_list;
    size_t m_nFirst;
    CDescendantMap* m_pMap;
    bool m_bLookUp;
    // By slot, where the map already held entries.
    std::vector<CDescendantEntry*> m_entries;
};

// A walk of one or two generations through the records, visiting as the linkage table's
// walk does: each generation's animals in the order they were first reached.
void WalkRecords(CRecordRegister* reg, const std::vector<DWORD>& animals, int generations, CEntryMaker& visitor)
{
    CRecordChildren source(reg);
    std::unordered_map<DWORD, DWORD> slotOf;
    std::vector<DWORD> animalOf;
    std::vector<std::pair<DWORD, int64_t>> current, next;
    std::unordered_map<DWORD, size_t> positionInNext;
    auto add = [&](std::vector<std::pair<DWORD, int64_t>>& to, std::unordered_map<DWORD, size_t>& position, DWORD n,
                   int64_t lines) {
        const auto [slot, isNew] = slotOf.try_emplace(n, DWORD(animalOf.size()));
        if (isNew)
            animalOf.push_back(n);
        const auto [at, first] = position.try_emplace(slot->second, to.size());
        if (first)
            to.emplace_back(slot->second, 0);
        to[at->second].second = std::min(kCountLimit, to[at->second].second + lines);
    };
    std::unordered_map<DWORD, size_t> positionInCurrent;
    for (DWORD n : animals)
        add(current, positionInCurrent, n, 1);
    for (int k = 0; k < generations && !current.empty(); ++k) {
        for (const auto& [slot, lines] : current) {
            visitor.Visit(animalOf[slot], slot, k, lines);
            if (k + 1 < generations)
                for (DWORD child : source.Children(animalOf[slot]))
                    add(next, positionInNext, child, lines);
        }
        current.swap(next);
        next.clear();
        positionInNext.clear();
    }
}

void CollectFromList(CRecordRegister* reg, const std::vector<DWORD>& animals, int generation, int generations,
                     CDescendantEntryList& list, CDescendantMap* map)
{
    if (generations < 1 || animals.empty() || !reg)
        return;
    CEntryMaker entries(generation, list, map);
    // Walks of several generations go through the linkage table's index of children and
    // its sexes, kept while the parents stay as they are; a walk of one or two asks the
    // records.
    if (CLinkageTable* table = generations > 2 ? GetAnimalLinkageTable(reg) : nullptr)
        table->WalkDescendants(animals, generations, entries);
    else
        WalkRecords(reg, animals, generations, entries);
    entries.Finish();
    reg->TrimLoadedRecords(FALSE);
}

void CollectFrom(CRecordRegister* reg, DWORD animal, int generation, int generations, CDescendantEntryList& list,
                 CDescendantMap* map)
{
    if (generations < 1 || !reg)
        return;
    CRecordNumberArray children;
    CollectOffspring(children, reg, animal);
    std::vector<DWORD> first;
    for (DWORD i = 0; i < children.GetCount(); ++i)
        first.push_back(children.GetAt(i));
    CollectFromList(reg, first, generation, generations, list, map);
}

} // namespace

void CollectDescendants(CRecordRegister* reg, DWORD animal, int generation, int generations,
                        CDescendantEntryList& list, CDescendantMap& map)
{
    CollectFrom(reg, animal, generation, generations, list, &map);
}

void CollectDescendants(CRecordRegister* reg, DWORD animal, int generation, int generations,
                        CDescendantEntryList& list)
{
    CollectFrom(reg, animal, generation, generations, list, nullptr);
}

void CollectDescendantsOfList(CRecordRegister* reg, const std::vector<DWORD>& animals, int generation,
                              int generations, CDescendantEntryList& list, CDescendantMap& map)
{
    CollectFromList(reg, animals, generation, generations, list, &map);
}

void CollectDescendantsOfList(CRecordRegister* reg, const std::vector<DWORD>& animals, int generation,
                              int generations, CDescendantEntryList& list)
{
    CollectFromList(reg, animals, generation, generations, list, nullptr);
}
