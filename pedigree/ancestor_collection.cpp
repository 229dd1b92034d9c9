/*
 * Walks a pedigree held in two parent maps and derives child lists, shared ancestors, blood and
 * homozygosity from the visits. LoadGenerations has to fill the maps first, because Traverse looks
 * parents up there and takes an animal absent from them as having none. Traverse calls a
 * member-function visitor per position, and the visitors gather into m_children, m_halves or one
 * of the entry maps. The collecting functions run these walks, then MoveEntries totals the
 * entries, hands them to the caller and sorts them. AddHomozygosity needs such totalled entries,
 * and CRegisterAncestorSource ties the maps to stored records in both directions.
 */
#include "pedigree/ancestor_collection.h"

#include "core/text/folding.h"
#include "core/text/sorting.h"
#include "store/records/field_ref.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

constexpr DWORD kNone = kNoRecord;
constexpr int kMale = 1;
constexpr int kFemale = 0;
constexpr size_t kBuckets = 5003;

} // namespace

// ---------------------------------------------------------------------------------------

BOOL CRegisterAncestorSource::Allocated(DWORD n) const
{
    // The range test comes before the cast, so the allocation map is not asked about a number
    // above the maximum.
    return m_pRegister && n <= kMaxRecordNumber && m_pRegister->m_allocated.IsSet(LONG(n));
}

DWORD CRegisterAncestorSource::ReadLink(DWORD n, int field)
{
    if (!Allocated(n))
        return kNone;
    CFieldRef ref;
    m_pRegister->GetRecordField(ref, LONG(n), field, VariantCurrent);
    // A field without a number reads as kNone, and a link to a number that is not allocated
    // becomes kNone too, so the walks do not follow dangling links.
    const DWORD linked = DWORD(ref.GetIntOr(LONG(kNone)));
    return Allocated(linked) ? linked : kNone;
}

CString CRegisterAncestorSource::ReadName(DWORD n)
{
    if (!Allocated(n))
        return CString();
    CFieldRef ref;
    m_pRegister->GetRecordField(ref, LONG(n), m_nName, VariantCurrent);
    return ref.GetTextOr("");
}

BOOL CRegisterAncestorSource::ReadInbreedingLock(DWORD n)
{
    if (!Allocated(n))
        return FALSE;
    CFieldRef ref;
    m_pRegister->GetRecordField(ref, LONG(n), m_nLock, VariantCurrent);
    return ref.GetIntOr(0) != 0;
}

BOOL CRegisterAncestorSource::IsChangeUnderWay(DWORD n) const
{
    return m_pRegister && (m_pRegister->m_newRecords.Find(n) >= 0 || m_pRegister->m_editedRecords.Find(n) >= 0);
}

// A null pointer leaves that parent's field alone, while a pointer to kNone clears it. The record
// opened for change is either stored or discarded, and it is stamped only when a field really
// differs, so writing the same parents twice does not touch the stamp again.
BOOL CRegisterAncestorSource::WriteParents(DWORD n, const DWORD* father, const DWORD* mother)
{
    if (!Allocated(n))
        return FALSE;
    CRecord* record = m_pRegister->BeginRecordChange(LONG(n));
    if (!record)
        return FALSE;
    BOOL changed = FALSE;
    auto write = [&](const DWORD* value, int field) {
        if (!value)
            return;
        const DWORD stored = DWORD(record->GetIntOr(field, LONG(kNone)));
        if (*value == kNone) {
            if (stored != kNone) {
                record->ClearField(field);
                changed = TRUE;
            }
        } else if (stored != *value) {
            record->SetLink(field, *value);
            changed = TRUE;
        }
    };
    write(father, m_nFather);
    write(mother, m_nMother);
    if (changed) {
        record->StampLastUpdated();
        m_pRegister->StoreRecord(record);
    } else {
        m_pRegister->DiscardRecordChange(record);
    }
    return changed;
}

// ---------------------------------------------------------------------------------------

void CAncestorEntry::Reset()
{
    *this = CAncestorEntry();
}

void CAncestorEntry::AddOccurrence(CAncestorSource& source, DWORD ancestor, int depth, DWORD pathCode, int half,
                                   int sexLinked)
{
    // Name and lock are read at the first occurrence only, since one ancestor can be met at many
    // positions.
    if (m_ancestor == kNone) {
        m_name = source.ReadName(ancestor);
        m_nInbreedingLock = source.ReadInbreedingLock(ancestor) ? 1 : 0;
    }
    m_ancestor = ancestor;
    const int h = half ? 1 : 0;
    m_closest[h] = std::min(m_closest[h], depth);
    m_farthest[h] = std::max(m_farthest[h], depth);
    m_depths[h].push_back(depth);
    m_pathCodes[h].push_back(pathCode);
    m_sexLinked[h].push_back(sexLinked);
    m_bComputed = FALSE;
}

void CAncestorEntry::ComputeTotals()
{
    if (m_bComputed)
        return;
    m_nClosestDepth = std::min(m_closest[0], m_closest[1]);
    m_nFarthestDepth = std::max(m_farthest[0], m_farthest[1]);
    // Homozygosity is only reset here and added later by AddHomozygosity, so computing totals
    // again after a further occurrence wipes it.
    m_homozygosity = m_blood = m_sexLinkedBlood = 0;
    for (int h = 0; h < 2; ++h) {
        // Both halves get the size of the overall farthest depth, so one depth index serves either
        // list.
        m_counts[h].assign(size_t(std::max(m_nFarthestDepth + 1, 0)), 0);
        for (size_t o = 0; o < m_depths[h].size(); ++o) {
            const int d = m_depths[h][o];
            ++m_counts[h][size_t(d)];
            // A parent at depth 0 gives 1/2 and a grandparent at depth 1 gives 1/4; an animal
            // found at depths 1 and 2 ends with 0.375.
            const double share = std::ldexp(1.0, -(d + 1));
            m_blood += share;
            if (m_sexLinked[h][o])
                m_sexLinkedBlood += share;
        }
    }
    m_bComputed = TRUE;
}

int CAncestorEntry::Compare(const CAncestorEntry& a, const CAncestorEntry& b, int kind)
{
    auto byName = [&] { return FoldedCompare(a.m_name, b.m_name); };
    auto descending = [&](double x, double y) { return x > y ? -1 : x < y ? 1 : byName(); };
    switch (kind) {
    case 0:
        return byName();
    case 1:
        return a.m_nClosestDepth < b.m_nClosestDepth ? -1 : a.m_nClosestDepth > b.m_nClosestDepth ? 1 : byName();
    case 2:
        return descending(a.m_homozygosity, b.m_homozygosity);
    case 3:
        return descending(a.m_blood, b.m_blood);
    case 4:
        return descending(a.GetOccurrences(), b.GetOccurrences());
    case 5:
        return descending(a.m_sexLinkedBlood, b.m_sexLinkedBlood);
    default:
        return 0;
    }
}

void SortAncestorEntries(CAncestorEntryList& list, int kind)
{
    // The swap exchanges owning pointers, so the entries stay where they are in memory and raw
    // pointers to them remain valid after a sort.
    QuickSortArray(
        &list, int(list.size()),
        [](void* c, int i, int j, DWORD k) {
            auto& l = *static_cast<CAncestorEntryList*>(c);
            return CAncestorEntry::Compare(*l[size_t(i)], *l[size_t(j)], int(k));
        },
        [](void* c, int i, int j) {
            auto& l = *static_cast<CAncestorEntryList*>(c);
            std::swap(l[size_t(i)], l[size_t(j)]);
        },
        DWORD(kind));
}

// ---------------------------------------------------------------------------------------

CAncestorCollection::CAncestorCollection(CAncestorSource* source) : m_pSource(source)
{
    m_fathers.reserve(kBuckets);
    m_mothers.reserve(kBuckets);
    m_children.reserve(kBuckets);
    m_halves.reserve(kBuckets);
}

CAncestorCollection::~CAncestorCollection() = default;

// The half marks and the entry maps are left out because the collecting functions empty them
// before they return.
void CAncestorCollection::Clear()
{
    m_subject = m_sire = m_dam = kNone;
    m_fathers.clear();
    m_mothers.clear();
    m_children.clear();
}

DWORD CAncestorCollection::FatherOf(DWORD n) const
{
    auto it = m_fathers.find(n);
    return it != m_fathers.end() ? it->second : kNone;
}

DWORD CAncestorCollection::MotherOf(DWORD n) const
{
    auto it = m_mothers.find(n);
    return it != m_mothers.end() ? it->second : kNone;
}

// With n = 1 only the animal's own parents are read; with n = 2 the grandparents follow. An animal
// already in the maps is still climbed, because an earlier load may have stopped at it. The
// falling count also ends the recursion when the records form a loop.
void CAncestorCollection::LoadGenerations(DWORD animal, int n)
{
    n = std::min(n, kMaxGenerations);
    if (n < 1 || animal == kNone || !m_pSource)
        return;
    --n;
    auto it = m_fathers.find(animal);
    // A missing parent is stored as kNone, so the record is not read again for it.
    const DWORD father = it != m_fathers.end() ? it->second : (m_fathers[animal] = m_pSource->ReadFather(animal));
    if (n > 0 && father != kNone)
        LoadGenerations(father, n);
    it = m_mothers.find(animal);
    const DWORD mother = it != m_mothers.end() ? it->second : (m_mothers[animal] = m_pSource->ReadMother(animal));
    if (n > 0 && mother != kNone)
        LoadGenerations(mother, n);
}

// Depth-first with an explicit stack: the cursor climbs the father line while the mothers passed
// are pushed for later, so a father's side is finished before the mother of the same child is
// visited. Visitors receive the path code without the bit of the current step and derive it from
// step and depth.
void CAncestorCollection::Traverse(DWORD subject, DWORD sire, DWORD dam, int N, int sex, int mode, Visitor visitor,
                                   void* user)
{
    // Depths stay below 32, so bit depth of a path code always exists.
    N = std::min(N, kMaxGenerations);
    if (N < 1)
        return;
    // What is needed to resume at a postponed mother. The flag is the one valid at the child,
    // before the step to the mother is judged.
    struct Pending {
        int depth;
        DWORD pathCode;
        DWORD child;
        DWORD ancestor;
        int flag;
        int childSex;
    };
    std::vector<DWORD> childPath(size_t(N) + 1, kNone);
    std::vector<Pending> stack;
    stack.reserve(size_t(N) + 1);

    // With a subject, its loaded parents are the start and the sire and dam arguments are ignored;
    // without one, those arguments take their place.
    const DWORD firstDam = subject == kNone ? dam : MotherOf(subject);
    const DWORD firstSire = subject == kNone ? sire : FatherOf(subject);
    const bool noLinkage = sex == 2 || mode == 2;
    // A step keeps the sex-linked flag only when the linkage mode lets genes of
    // that chromosome pass from that parent to that child.
    auto stepFlag = [&](int incoming, int step, int childSex) {
        if (noLinkage)
            return 0;
        // A subject of sex 1 in mode 0 gets flag 0 for its sire, and as the flag is handed
        // upwards, everything behind the sire has 0 as well.
        if (mode == 0 && step == 1 && childSex != kFemale)
            return 0;
        if (mode == 1 && step == 0 && childSex != kMale)
            return 0;
        return incoming;
    };
    // The first depth elements of childPath are the animals below child on the present line.
    // Finding the candidate there means it would be its own ancestor, and that line ends. The same
    // animal on a different line is still visited.
    auto onChildPath = [&](DWORD a, int depth, DWORD child) {
        if (a == child)
            return true;
        for (int k = 0; k < depth; ++k)
            if (childPath[size_t(k)] == a)
                return true;
        return false;
    };

    const int startFlag = noLinkage ? 0 : 1;
    if (firstDam != kNone)
        stack.push_back({0, 0, subject, firstDam, startFlag, sex});
    DWORD cursor = firstSire;
    int half = 1;
    int depth = 0;
    DWORD pathCode = 0;
    DWORD child = subject;
    int flag = startFlag;
    int childSex = sex;
    while (cursor != kNone || !stack.empty()) {
        if (cursor != kNone) {
            if (onChildPath(cursor, depth, child)) {
                cursor = kNone;
                continue;
            }
            const int f = stepFlag(flag, 1, childSex);
            (this->*visitor)(child, pathCode, 1, cursor, depth, half, f, user);
            // Ancestors at depth N - 1 are visited, but their parents are not looked up.
            if (depth < N - 1) {
                childPath[size_t(depth)] = child;
                pathCode |= DWORD(1) << depth;
                ++depth;
                const DWORD mother = MotherOf(cursor);
                if (mother != kNone)
                    stack.push_back({depth, pathCode, cursor, mother, f, kMale});
                child = cursor;
                childSex = kMale;
                flag = f;
                cursor = FatherOf(cursor);
            } else {
                cursor = kNone;
            }
            continue;
        }
        // childPath needs no restoring: whatever was walked since this entry was pushed wrote only
        // at indexes from its depth upwards.
        const Pending e = stack.back();
        stack.pop_back();
        depth = e.depth;
        pathCode = e.pathCode;
        child = e.child;
        flag = e.flag;
        childSex = e.childSex;
        // Only the subject's dam is pushed with depth 0, and she lies beneath everything from the
        // sire's side, so taking her off the stack means that the sire's half is done.
        if (e.depth == 0)
            half = 0;
        const DWORD mother = e.ancestor;
        if (onChildPath(mother, depth, child))
            continue;
        const int f = stepFlag(flag, 0, childSex);
        (this->*visitor)(child, pathCode, 0, mother, depth, half, f, user);
        if (depth < N - 1) {
            childPath[size_t(depth)] = child;
            pathCode &= ~(DWORD(1) << depth);
            ++depth;
            const DWORD grandmother = MotherOf(mother);
            if (grandmother != kNone)
                stack.push_back({depth, pathCode, mother, grandmother, f, kFemale});
            child = mother;
            childSex = kFemale;
            flag = f;
            cursor = FatherOf(mother);
        }
    }
}

// A child is added once per position, so a list can hold it repeatedly; CollectLineDescendants
// filters the repeats.
void CAncestorCollection::AddChildOccurrence(DWORD child, DWORD, int, DWORD ancestor, int, int, int, void*)
{
    m_children[ancestor].push_back(child);
}

void CAncestorCollection::BuildChildIndex(int generations, void* user)
{
    m_children.clear();
    // Sex 2 and mode 2 switch the linkage flag off, as child lists have no use for it.
    Traverse(m_subject, m_sire, m_dam, generations, 2, 2, &CAncestorCollection::AddChildOccurrence, user);
}

BOOL CAncestorCollection::GetChildren(DWORD ancestor, std::vector<DWORD>& out) const
{
    auto it = m_children.find(ancestor);
    if (it == m_children.end())
        return FALSE;
    // On FALSE the output keeps its old content, so callers have to test the result before reading
    // it.
    if (&out != &it->second)
        out = it->second;
    return TRUE;
}

// Follows the child lists from the ancestor down towards the subject, so BuildChildIndex must have
// run; without it the result is empty. An animal joins the output and the stack only on its first
// sighting, which keeps the result free of duplicates and ends the loop.
int CAncestorCollection::CollectLineDescendants(DWORD ancestor, std::vector<DWORD>& out) const
{
    out.clear();
    out.reserve(250);
    if (ancestor == kNone)
        return 0;
    std::unordered_set<DWORD> seen;
    seen.reserve(1009);
    std::vector<DWORD> stack;
    DWORD current = ancestor;
    std::vector<DWORD> children;
    for (;;) {
        if (GetChildren(current, children))
            for (DWORD c : children)
                if (seen.insert(c).second) {
                    out.push_back(c);
                    stack.push_back(c);
                }
        if (stack.empty())
            break;
        current = stack.back();
        stack.pop_back();
    }
    return int(out.size());
}

void CAncestorCollection::WriteParentsToRecords(CRegisterAncestorSource& records, DWORD animal, int n)
{
    // A record being entered or edited is the user's: it and its ancestry are
    // left alone.
    n = std::min(n, kMaxGenerations);
    if (n <= 0 || animal == kNone || records.IsChangeUnderWay(animal))
        return;
    auto f = m_fathers.find(animal);
    auto m = m_mothers.find(animal);
    // A parent that was not loaded goes in as null and its field stays; one loaded as kNone clears
    // the field. An ancestor reached over several lines is compared again, but then no longer
    // differs.
    records.WriteParents(animal, f != m_fathers.end() ? &f->second : nullptr,
                         m != m_mothers.end() ? &m->second : nullptr);
    const DWORD father = FatherOf(animal), mother = MotherOf(animal);
    if (father != kNone)
        WriteParentsToRecords(records, father, n - 1);
    if (mother != kNone)
        WriteParentsToRecords(records, mother, n - 1);
}

// ---------------------------------------------------------------------------------------

void CAncestorCollection::MarkHalves(DWORD, DWORD, int, DWORD ancestor, int, int half, int, void*)
{
    // Bit 1 marks the sire's half and bit 2 the dam's, so 3 means met on both sides. These are not
    // the half indexes used inside an entry.
    m_halves[ancestor] |= half ? 1 : 2;
}

void CAncestorCollection::AddCommonOccurrence(DWORD, DWORD pathCode, int step, DWORD ancestor, int depth, int half,
                                              int sexLinked, void*)
{
    auto h = m_halves.find(ancestor);
    // The marks must be complete before this visitor runs: during a single walk, the sire's half
    // would be passed before any dam mark exists.
    if (h == m_halves.end() || h->second != 3)
        return;
    auto& entry = m_commonEntries[ancestor];
    if (!entry)
        entry = std::make_unique<CAncestorEntry>();
    // Completes the code with the current step. Father, mother, father arrives at depth 2 with
    // code 1 and is stored as 1 + 4 = 5.
    const DWORD code = step ? (pathCode | (DWORD(1) << depth)) : (pathCode & ~(DWORD(1) << depth));
    entry->AddOccurrence(*m_pSource, ancestor, depth, code, half, sexLinked);
}

void CAncestorCollection::AddAncestorOccurrence(DWORD, DWORD pathCode, int step, DWORD ancestor, int depth, int half,
                                                int sexLinked, void*)
{
    auto& entry = m_allEntries[ancestor];
    if (!entry)
        entry = std::make_unique<CAncestorEntry>();
    const DWORD code = step ? (pathCode | (DWORD(1) << depth)) : (pathCode & ~(DWORD(1) << depth));
    entry->AddOccurrence(*m_pSource, ancestor, depth, code, half, sexLinked);
}

void CAncestorCollection::MoveEntries(std::unordered_map<DWORD, std::unique_ptr<CAncestorEntry>>& entries,
                                      CAncestorEntryList& out, int kind)
{
    out.clear();
    out.reserve(std::max<size_t>(entries.size(), 1000));
    for (auto& [n, entry] : entries) {
        // Totals come before the sort because depth and blood are its keys. Homozygosity is still
        // 0 here, so kind 2 falls back to names until the caller adds it and sorts again.
        entry->ComputeTotals();
        out.push_back(std::move(entry));
    }
    entries.clear();
    SortAncestorEntries(out, kind);
}

void CAncestorCollection::CollectCommonAncestors(DWORD subject, DWORD sire, DWORD dam, int generations,
                                                 CAncestorEntryList& out, int kind)
{
    // Both walks need the same arguments, or the second would meet ancestors the first did not
    // mark.
    Traverse(subject, sire, dam, generations, 2, 2, &CAncestorCollection::MarkHalves, nullptr);
    Traverse(subject, sire, dam, generations, 2, 2, &CAncestorCollection::AddCommonOccurrence, nullptr);
    m_halves.clear();
    MoveEntries(m_commonEntries, out, kind);
}

void CAncestorCollection::CollectAllAncestors(DWORD subject, DWORD sire, DWORD dam, int generations, int sex, int mode,
                                              CAncestorEntryList& out, int kind)
{
    Traverse(subject, sire, dam, generations, sex, mode, &CAncestorCollection::AddAncestorOccurrence, nullptr);
    MoveEntries(m_allEntries, out, kind);
}

void CAncestorCollection::ComputeHomozygosity(DWORD subject, DWORD sire, DWORD dam, int generations,
                                              CAncestorEntryList& out)
{
    generations = std::min(generations, kMaxGenerations);
    // Below two generations nothing is collected, and the output list keeps what it held.
    if (generations < 2)
        return;
    CollectCommonAncestors(subject, sire, dam, generations, out, 1);
    std::vector<CAncestorEntry*> common;
    common.reserve(out.size());
    for (auto& entry : out)
        common.push_back(entry.get());
    AddHomozygosity(common, generations);
}

// Pairs an occurrence in one half with those in the other, starting from the shallowest depth. A
// pair is dropped when an earlier one lies on both of its lines, which is why nearer ancestors
// must come first.
void AddHomozygosity(const std::vector<CAncestorEntry*>& common, int generations)
{
    constexpr int kMaxGenerations = CAncestorCollection::kMaxGenerations;
    generations = std::min(generations, kMaxGenerations);
    // Counted path pairs, element k of the four lists describing pair k.
    std::vector<int> pairDepth[2];
    std::vector<DWORD> pairCode[2];
    // Keeps the bits for depths 0 to depth: code 7 cut at depth 1 gives 3, the position one step
    // nearer the subject.
    auto upTo = [](DWORD code, int depth) { return depth >= kMaxGenerations - 1 ? code : code & ((DWORD(2) << depth) - 1); };
    for (int i = 0; i < generations; ++i) {
        for (CAncestorEntry* entry : common) {
            // A locked ancestor records no pairs either, so it does not shut out the ancestors
            // behind it.
            if (entry->m_nInbreedingLock)
                continue;
            for (int f = 0; f < 2; ++f) {
                const int g = 1 - f;
                for (size_t o = 0; o < entry->m_depths[f].size(); ++o) {
                    if (entry->m_depths[f][o] != i)
                        continue;
                    const int d1 = entry->m_depths[f][o];
                    const DWORD c1 = entry->m_pathCodes[f][o];
                    for (size_t p = 0; p < entry->m_depths[g].size(); ++p) {
                        const int d2 = entry->m_depths[g][p];
                        const DWORD c2 = entry->m_pathCodes[g][p];
                        bool excluded = false;
                        // Say A was counted at depth 1 in both halves with codes 3 and 2. A's
                        // father then has codes 7 and 6 at depth 2; cut at depth 1 they give 3 and
                        // 2 again, so his pair is already covered.
                        for (size_t k = 0; k < pairDepth[f].size() && !excluded; ++k)
                            excluded = pairDepth[f][k] <= d1 && pairDepth[g][k] <= d2 &&
                                       upTo(c1, pairDepth[f][k]) == pairCode[f][k] &&
                                       upTo(c2, pairDepth[g][k]) == pairCode[g][k];
                        if (excluded)
                            continue;
                        // A grandparent shared at depth 1 on both sides adds 2^-3 = 0.125; a sire
                        // and dam with both parents in common reach 0.25 over two such entries.
                        entry->m_homozygosity += std::ldexp(1.0, -(d1 + d2 + 1));
                        // The pair is recorded under its own halves, so when the outer loops meet
                        // it again from the other side it matches itself and is not added twice.
                        pairDepth[f].push_back(d1);
                        pairCode[f].push_back(c1);
                        pairDepth[g].push_back(d2);
                        pairCode[g].push_back(c2);
                    }
                }
            }
        }
    }
}
