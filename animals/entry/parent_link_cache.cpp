/*
 * Keeps a working copy of parent links during an edit, answers questions about descent and finally
 * writes the chosen links to the register. The entries hold each cached animal's parents with a
 * mark on those the user chose, while a separate index leads from parent to children. The root and
 * its register are set first, then generations are loaded, and the index is built from the
 * entries. Setting a parent does not touch that index, so it has to be rebuilt before descendants
 * are asked for again. Circle checks and writing don't use the index: they combine the choices
 * with the register's current links.
 */
#include "animals/entry/parent_link_cache.h"

#include "animals/animal_record.h"
#include "store/fields/field_values.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <algorithm>
#include <unordered_set>

// The register pointer survives clearing; only the entries, the index and the root go.
void CParentLinkCache::Clear()
{
    m_entries.clear();
    m_children.clear();
    m_nRoot = kNone;
}

void CParentLinkCache::SetRoot(CRecordRegister* reg, DWORD root)
{
    m_pRegister = reg;
    m_nRoot = root;
}

// The register is read only at the first request for an animal; after that the entry stands, with
// any choice in it. The reference stays valid while further entries are added, as unordered_map
// does not move its elements.
CParentLinkCache::Entry& CParentLinkCache::EntryOf(DWORD animal)
{
    auto found = m_entries.find(animal);
    if (found != m_entries.end())
        return found->second;
    Entry entry;
    ReadRegisterParents(animal, entry.father, entry.mother);
    return m_entries.emplace(animal, entry).first->second;
}

void CParentLinkCache::ReadRegisterParents(DWORD animal, DWORD& father, DWORD& mother) const
{
    // Both results are set first, so every early return below reports no parents.
    father = mother = kNone;
    if (!m_pRegister || animal >= kNone || !m_pRegister->IsAllocated(LONG(animal)))
        return;
    CRecord* record = m_pRegister->GetRecord(LONG(animal));
    if (!record)
        return;
    auto linkOf = [this, record](int fieldId) {
        const CFieldValue* value = record->PeekField(fieldId);
        if (!value || !value->IsSet())
            return kNone;
        const DWORD n = value->GetValueWord();
        // A link to a number that is out of range or no longer allocated is read as no parent.
        return (n < kNone && m_pRegister->IsAllocated(LONG(n))) ? n : kNone;
    };
    father = linkOf(kAnimalFieldFather);
    mother = linkOf(kAnimalFieldMother);
}

void CParentLinkCache::GetParents(DWORD animal, DWORD& father, DWORD& mother) const
{
    // What the register will hold once the user's choices are written: the choices, and
    // the register's own links (as they are now, not as they were loaded) elsewhere.
    ReadRegisterParents(animal, father, mother);
    auto found = m_entries.find(animal);
    if (found == m_entries.end())
        return;
    // The mark decides, not the value: a father the user removed is held as kNone and must still
    // override the one in the register.
    if (found->second.fatherChosen)
        father = found->second.father;
    if (found->second.motherChosen)
        mother = found->second.mother;
}

void CParentLinkCache::LoadGenerations(DWORD animal, int generations)
{
    if (generations <= 0 || animal >= kNone)
        return;
    // Loading 2 generations caches the animal and its parents; the grandparents are known by
    // number from the parents' entries but get none of their own. The falling count also ends the
    // recursion when the links loop.
    const Entry& entry = EntryOf(animal);
    const DWORD father = entry.father, mother = entry.mother;
    LoadGenerations(father, generations - 1);
    LoadGenerations(mother, generations - 1);
}

void CParentLinkCache::SetFather(DWORD child, DWORD father)
{
    if (child >= kNone)
        return;
    // For an animal not cached yet this reads both parents from the register first, so choosing
    // the father keeps the known mother.
    Entry& entry = EntryOf(child);
    entry.father = father < kNone ? father : kNone;
    entry.fatherChosen = true;
}

void CParentLinkCache::SetMother(DWORD child, DWORD mother)
{
    if (child >= kNone)
        return;
    Entry& entry = EntryOf(child);
    entry.mother = mother < kNone ? mother : kNone;
    entry.motherChosen = true;
}

// Reads the cache alone: an animal that was never loaded gives kNone even if the register holds a
// father for it.
DWORD CParentLinkCache::GetFather(DWORD child) const
{
    auto found = m_entries.find(child);
    return found == m_entries.end() ? kNone : found->second.father;
}

DWORD CParentLinkCache::GetMother(DWORD child) const
{
    auto found = m_entries.find(child);
    return found == m_entries.end() ? kNone : found->second.mother;
}

void CParentLinkCache::RebuildChildren(int generations)
{
    m_children.clear();
    if (m_nRoot >= kNone)
        return;
    // The walk goes up one generation at a time, and each pass replaces the level by the parents
    // newly found in it.
    std::vector<DWORD> level{m_nRoot};
    std::unordered_set<DWORD> seen{m_nRoot};
    for (int g = 0; g < generations && !level.empty(); ++g) {
        std::vector<DWORD> next;
        for (DWORD child : level) {
            auto found = m_entries.find(child);
            if (found == m_entries.end())
                continue;
            for (DWORD parent : {found->second.father, found->second.mother}) {
                if (parent >= kNone)
                    continue;
                std::vector<DWORD>& children = m_children[parent];
                // The child is recorded before the test for a parent already seen. If animal 7 is
                // the father of both parents of the root, both become children of 7, yet 7 is
                // taken into the next level once.
                if (std::find(children.begin(), children.end(), child) == children.end())
                    children.push_back(child);
                if (seen.insert(parent).second)
                    next.push_back(parent);
            }
        }
        level.swap(next);
    }
}

void CParentLinkCache::GetDescendants(DWORD animal, std::vector<DWORD>& out) const
{
    out.clear();
    // Starting with the animal itself as seen keeps it out of its own descendants even when the
    // links loop.
    std::unordered_set<DWORD> seen{animal};
    std::vector<DWORD> pending{animal};
    while (!pending.empty()) {
        const DWORD n = pending.back();
        pending.pop_back();
        auto found = m_children.find(n);
        if (found == m_children.end())
            continue;
        for (DWORD child : found->second)
            if (seen.insert(child).second) {
                out.push_back(child);
                pending.push_back(child);
            }
    }
}

BOOL CParentLinkCache::IsAncestorOf(DWORD ancestor, DWORD animal) const
{
    if (ancestor >= kNone || animal >= kNone)
        return FALSE;
    std::unordered_set<DWORD> seen{animal};
    std::vector<DWORD> pending{animal};
    while (!pending.empty()) {
        const DWORD n = pending.back();
        pending.pop_back();
        DWORD father, mother;
        GetParents(n, father, mother);
        for (DWORD parent : {father, mother}) {
            if (parent >= kNone)
                continue;
            // Tested before the check for animals already seen, so in a loop an animal is found to
            // be its own ancestor. The search has no generation limit and goes beyond the cached
            // animals into the register.
            if (parent == ancestor)
                return TRUE;
            if (seen.insert(parent).second)
                pending.push_back(parent);
        }
    }
    return FALSE;
}

BOOL CParentLinkCache::WouldBeCircular(DWORD child, DWORD parent) const
{
    if (child >= kNone || parent >= kNone)
        return FALSE;
    // A circle arises when the child already stands above the new parent. If 3 is the father of 5,
    // making 5 a parent of 3 is refused, because 3 is found among the ancestors of 5.
    return parent == child || IsAncestorOf(child, parent);
}

BOOL CParentLinkCache::IsPending(DWORD animal) const
{
    // The lists are searched as they stand: both parts of each are looked at.
    return m_pRegister &&
        (m_pRegister->m_newRecords.Find(animal) >= 0 || m_pRegister->m_editedRecords.Find(animal) >= 0);
}

void CParentLinkCache::WriteBack(DWORD animal, int generations, WriteResult& result)
{
    if (generations <= 0 || animal >= kNone || !m_pRegister || !m_pRegister->IsAllocated(LONG(animal)))
        return;
    auto found = m_entries.find(animal);
    const bool chosen = found != m_entries.end() && (found->second.fatherChosen || found->second.motherChosen);
    // An animal met twice (on both sides of an inbred pedigree) is reported once.
    auto skip = [&result, animal](int reason) {
        for (const Skipped& s : result.skipped)
            if (s.record == animal && s.reason == reason)
                return;
        result.skipped.push_back({animal, reason});
    };
    if (IsPending(animal)) {
        if (chosen)
            skip(SkippedPending);
        return;
    }
    if (chosen) {
        const Entry& entry = found->second;
        DWORD storedFather, storedMother;
        ReadRegisterParents(animal, storedFather, storedMother);
        struct Link {
            int fieldId;
            bool chosen;
            DWORD wanted;
            DWORD stored;
        };
        const Link links[] = {{kAnimalFieldFather, entry.fatherChosen, entry.father, storedFather},
                              {kAnimalFieldMother, entry.motherChosen, entry.mother, storedMother}};
        // The change is begun at the first link that really needs writing, and both links share
        // it. A record with nothing to write is thus neither stamped nor reported as changed.
        CRecord* clone = nullptr;
        for (const Link& link : links) {
            if (!link.chosen || link.wanted == link.stored)
                continue;
            if (link.wanted < kNone && WouldBeCircular(animal, link.wanted)) {
                skip(SkippedCircular);
                // Only this link is given up; the other parent and the generations above are still
                // handled.
                continue;
            }
            if (!clone)
                clone = m_pRegister->BeginRecordChange(LONG(animal));
            if (link.wanted < kNone)
                clone->SetLink(link.fieldId, link.wanted);
            else
                clone->ClearField(link.fieldId);
        }
        if (clone) {
            clone->StampLastUpdated();
            m_pRegister->EndRecordChange(clone, TRUE);
            result.changed.push_back(animal);
        }
    }
    // The way up follows the chosen parents where there are any, so changes made above a newly
    // chosen father are reached as well.
    DWORD father, mother;
    GetParents(animal, father, mother);
    WriteBack(father, generations - 1, result);
    WriteBack(mother, generations - 1, result);
}
