// The pedigree walk: ancestors listed fathers first with their counts, circular
// ancestry found twice (on the walked path, then among all listed ancestors),
// and the coefficient handed to the chosen method. Answers of coefficient
// requests are remembered until the animal data changes.
#include "pedigree/linkage_table.h"

#include "core/text/value_text.h"
#include "store/records/record_bitset.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {

constexpr uint8_t kSeen = 1;
constexpr uint8_t kSireSide = 2;
constexpr uint8_t kOnPath = 4;
constexpr DWORD kNone = kNoRecord;

} // namespace

void CLinkageTable::ComputeForAnimal(DWORD animal, int generations, int method, CCoefficientResult& result)
{
    if (m_bInChanges || animal > kMaxRecordNumber || IsInbreedingLocked(animal)) {
        result.Empty();
        return;
    }
    ComputeInbreeding(animal, GetMother(animal), GetFather(animal), generations, method, result);
}

void CLinkageTable::ComputeInbreeding(DWORD animal, DWORD mother, DWORD father, int generations, int method,
                                      CCoefficientResult& result)
{
    if (m_bInChanges) {
        result.Empty();
        return;
    }
    const CoefficientKey key{animal, mother, father, DWORD(generations), DWORD(method)};
    if (m_memo.Find(key, result))
        return;
    if (FindSiblingAnswer(key, result)) {
        m_memo.Add(key, result);
        return;
    }
    // An animal of the whole table still has its ancestors walked for the
    // counts, but its coefficient is the table's: the pass computed the value
    // the walk's method would.
    const bool record = animal <= kMaxRecordNumber;
    double preset = 0;
    const bool fromTable = record && mother == GetMother(animal) && father == GetFather(animal) &&
                           LookupWholeTable(animal, generations, method, preset);
    const auto start = std::chrono::steady_clock::now();
    if (fromTable)
        m_dPresetCoefficient = preset;
    try {
        Traverse(key, result, 0, nullptr);
    } catch (...) {
        m_dPresetCoefficient = std::numeric_limits<double>::quiet_NaN();
        throw;
    }
    m_dPresetCoefficient = std::numeric_limits<double>::quiet_NaN();
    m_memo.Add(key, result);
    if (record && !fromTable)
        NoteOneByOne(key, std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                              .count());
}

// A walk depends on its subject only where it meets or reads the subject or a
// full sibling of it: the walks of two full siblings (the same parents, asked
// as their records hold them) take the same steps up to the first time either
// animal is met, or read as the parent of an animal listed, which the walk does
// one generation beyond its last. Where neither sibling lies on a circle of
// ancestry, neither is an ancestor of their parents, so neither is ever met or
// read: the two walks are the same step for step, every count and the
// coefficient alike. (A sibling that is its own ancestor one generation beyond
// the cut reports a circle that its brother's walk never sees.) Only where the
// coefficient is always the walk's own (fixed point, the recursive methods): in
// floating point a whole-pedigree table may answer one sibling and a walk the
// other, to other last bits. The siblings are found in the shorter of the
// parents' children lists, a few of them at most, and only an answer with no
// problem is taken.
bool CLinkageTable::FindSiblingAnswer(const CoefficientKey& key, CCoefficientResult& result)
{
    const int method = int(key.method);
    if (!(method == 1 || method == 2 || (method != 3 && InbreedingPrecision <= 3)))
        return false;
    constexpr size_t kAnswersPerPass = 64;
    const DWORD animal = key.animal, limit = GetRecordLimit();
    if (animal >= limit || key.father >= limit || key.mother >= limit || CommittedLock(animal) ||
        CommittedFather(animal) != key.father || CommittedMother(animal) != key.mother)
        return false;
    // Finding siblings and circles takes a pass over the whole table once per
    // change: worth it only once many animals are being asked (a list's column),
    // not for the one a record's view shows.
    if (m_memo.Size() * kAnswersPerPass < limit)
        return false;
    if (m_clearFor != std::make_pair(m_nRevision, limit)) {
        std::vector<int> lap;
        std::vector<uint8_t> lockedAbove;
        LongestPaths(lap, lockedAbove);
        m_clearOfCircles.assign(limit, 0);
        for (DWORD n = 0; n < limit; ++n)
            m_clearOfCircles[n] = lap[n] >= 0;
        m_clearFor = {m_nRevision, limit};
    }
    if (!m_clearOfCircles[animal])
        return false;
    const ChildSpan byFather = GetChildren(key.father, true), byMother = GetChildren(key.mother, false);
    const bool fatherShorter = byFather.last - byFather.first <= byMother.last - byMother.first;
    const ChildSpan span = fatherShorter ? byFather : byMother;
    constexpr ptrdiff_t kMostChildren = 256;
    constexpr int kMostSiblings = 8;
    const DWORD* last = span.first + std::min(span.last - span.first, kMostChildren);
    int asked = 0;
    for (const DWORD* c = span.first; c != last && asked < kMostSiblings; ++c) {
        if (*c == animal || (fatherShorter ? CommittedMother(*c) != key.mother : CommittedFather(*c) != key.father))
            continue;
        ++asked;
        CCoefficientResult sibling;
        if (m_memo.Find({*c, key.mother, key.father, key.generations, key.method}, sibling) && !sibling.HasProblem()) {
            result = sibling;
            return true;
        }
    }
    return false;
}

CString CLinkageTable::CheckCircularity(DWORD animal, int generations)
{
    CCoefficientResult result;
    const CoefficientKey key{animal, CommittedMother(animal), CommittedFather(animal), DWORD(generations),
                             DWORD(InbreedingOptimization)};
    Traverse(key, result, 1, nullptr);
    if (result.m_bTooManyAncestors)
        return "Too many unique ancestors - unable to detect circularities";
    if (result.m_nCircularityTo > 0)
        return result.GetText(FALSE);
    return CString();
}

namespace {

int GainedCount(CRecordBitset& set, LONG before)
{
    set.m_nCount = -1;
    return int(set.CountBits() - before);
}

} // namespace

int CLinkageTable::CollectAncestors(DWORD animal, DWORD mother, DWORD father, int generations, CRecordBitset& set)
{
    if (animal <= kMaxRecordNumber) {
        mother = CommittedMother(animal);
        father = CommittedFather(animal);
    }
    const LONG before = set.m_nCount >= 0 ? set.m_nCount : set.CountBits();
    CCoefficientResult result;
    Traverse({animal, mother, father, DWORD(generations), DWORD(InbreedingOptimization)}, result, 2, &set);
    return result.HasProblem() ? -1 : GainedCount(set, before);
}

int CLinkageTable::CollectCommonAncestors(DWORD animal, DWORD mother, DWORD father, int generations, CRecordBitset& set)
{
    if (animal <= kMaxRecordNumber) {
        mother = CommittedMother(animal);
        father = CommittedFather(animal);
    }
    const LONG before = set.m_nCount >= 0 ? set.m_nCount : set.CountBits();
    CCoefficientResult result;
    Traverse({animal, mother, father, DWORD(generations), DWORD(InbreedingOptimization)}, result, 3, &set);
    return result.HasProblem() ? -1 : GainedCount(set, before);
}

void CLinkageTable::ReportCircularity(CCoefficientResult& result, const DWORD* path, int first, int repeat)
{
    result.m_nCircularityFrom = first;
    result.m_nCircularityTo = repeat;
    CString text = "Circularity detected, G" + IntToTextPadded(first, 0) + "-" + IntToTextPadded(repeat, 0) + ":";
    CString name;
    for (int p = first; p < repeat; ++p) {
        GetAnimalName(name, path[p]);
        text += "\n" + name + "-> ";
    }
    GetAnimalName(name, path[first]);
    text += name + "\n";
    result.m_text = text;
}

void CLinkageTable::EnsureBuffer()
{
    const size_t size = size_t(std::max(InbreedingWorkingBufferSizeInMegs, 1)) * 1048576;
    if (m_nBufferSize != size) {
        // Left unfilled: the methods write every part they read, and pages never
        // written are never touched.
        m_buffer.reset();
        m_buffer = std::make_unique_for_overwrite<uint8_t[]>(size);
        m_nBufferSize = size;
    }
}

void CLinkageTable::Traverse(const CoefficientKey& key, CCoefficientResult& out, int kind, CRecordBitset* set)
{
    // Shallow walks are cheaper to repeat than to keep the books for.
    const int generations = std::clamp(int(key.generations), 2, 60);
    if (generations < 12) {
        Walk(key, out, kind, set, false);
        return;
    }
    Walk(key, out, kind, set, true);
    // A walk that met a circle or the end of the list may have stopped elsewhere
    // had it followed every repeat: it is walked again position by position.
    if (out.m_nCircularityTo > 0 || out.m_nUniqueAncestors == int(kListSize) - 1)
        Walk(key, out, kind, set, false);
}

// The positions below a listed ancestor at the given depth left to walk: how
// many of them are counted (locked ancestors are not) and how deep the deepest
// counted one lies below it.
CLinkageTable::SubtreeCount CLinkageTable::CountSubtree(DWORD position, int remaining)
{
    SubtreeCount& memo = m_subtreeCounts[size_t(position) * m_nSubtreeStride + size_t(remaining)];
    if (memo.positions)
        return memo;
    SubtreeCount c{1, 0};
    if (remaining > 0)
        for (DWORD parent : {m_listFather[position], m_listMother[position]}) {
            if (parent == kNone || parent >= m_marks.size() || !(m_marks[parent] & kSeen))
                continue;
            const SubtreeCount below = CountSubtree(m_positionOf[parent], remaining - 1);
            c.positions += below.positions;
            c.height = std::max(c.height, below.height + 1);
        }
    memo = c;
    return c;
}

void CLinkageTable::Walk(const CoefficientKey& key, CCoefficientResult& out, int kind, CRecordBitset* set,
                         bool skipRepeats)
{
    EnsureBuffer();
    EnsureCapacity();
    // The marks are all clear here: every walk clears the ones it set before it
    // returns, so that a walk costs what its ancestry costs, not the register's size.
    const DWORD limit = GetRecordLimit();
    auto known = [limit](DWORD r) { return r < limit; };
    // CommittedMother and CommittedFather with the limit read once.
    auto parentOf = [limit](const ParentEntries& entries, DWORD n) {
        const DWORD e = n < entries.size() ? entries[n] : 0;
        return e == 0 || e - 1 >= limit ? kNone : e - 1;
    };
    const int capacity = int(kListSize) - 1;
    int side = (kind == 0 || kind == 3) ? 0 : -1;
    int method = int(key.method);
    int G = std::clamp(int(key.generations), 2, 60);
    if (method == 1 || method == 2)
        G = std::min(G, 16);
    const bool recordDepths = method != 3;

    CCoefficientResult r;
    for (int m = 1; m <= G; ++m)
        r.m_nTheoreticalAncestors += LONGLONG(1) << m;
    r.m_nGenerations = G;
    r.m_nFullGenerations = G;

    const DWORD animal = key.animal;
    const DWORD keyMother = known(key.mother) ? key.mother : kNone;
    const DWORD keyFather = known(key.father) ? key.father : kNone;
    m_list[0] = animal;
    m_listMother[0] = keyMother;
    m_listFather[0] = keyFather;
    m_shallowest[0] = 0;

    DWORD path[kMaxDepth];
    DWORD pending[kMaxDepth];
    // Whether the ancestor at each depth of the path was entered on the dam's
    // side, where meeting it again counts it as common.
    uint8_t pathSide[kMaxDepth] = {};
    std::fill(path, path + kMaxDepth, kNone);
    // A repeated ancestor whose ancestry was walked completely before, as deep
    // or deeper and on the same side, meets nothing new there: its positions
    // are counted without walking them again. Per listed position and side,
    // the most generations left when its walk ended (-1: none ended).
    // Both are set up for a position when it is listed.
    if (skipRepeats) {
        m_nSubtreeStride = size_t(G) + 1;
        for (auto& w : m_walkedDepth)
            w.resize(size_t(kListSize));
    }
    auto ended = [&](int depth) {
        const DWORD a = path[depth];
        if (!skipRepeats || a == kNone || !(m_marks[a] & kSeen))
            return;
        int& w = m_walkedDepth[pathSide[depth]][m_positionOf[a]];
        w = std::max(w, G - depth);
    };
    std::fill(pending, pending + kMaxDepth, kNone);
    path[0] = animal;
    int d = 1;
    if (known(animal))
        m_marks[animal] |= kOnPath;
    DWORD X;
    if (keyFather != kNone) {
        X = keyFather;
        pending[1] = keyMother;
    } else {
        X = keyMother;
    }

    // A fresh time slice for the walk time an animal's view shows; the
    // whole-pedigree pass shows no times and does not give its slices away.
    if (!m_bInWholePass)
        std::this_thread::yield();
    const auto start = std::chrono::steady_clock::now();
    int unique = 0;
    bool finished = false;

    while (X != kNone) {
        if (path[d] != kNone) {
            ended(d);
            m_marks[path[d]] &= ~kOnPath;
        }
        if (m_marks[X] & kOnPath) {
            int first = d;
            for (int k = 0; k < d; ++k)
                if (path[k] == X) {
                    first = k;
                    break;
                }
            ReportCircularity(r, path, first, d);
            finished = true;
            break;
        }
        path[d] = X;
        pathSide[d] = side >= 1 ? 1 : 0;
        m_marks[X] |= kOnPath;
        DWORD mother, father;
        bool counted = true;
        bool repeatWalked = false, pruned = false;
        SubtreeCount below{0, 0};
        if (m_marks[X] & kSeen) {
            ++r.m_nDuplicateAncestors;
            if (side >= 1 && (m_marks[X] & kSireSide)) {
                ++r.m_nCommonAncestors;
                m_marks[X] &= ~kSireSide;
                if (kind == 3 && set)
                    set->Set(LONG(X));
            }
            const DWORD p = m_positionOf[X];
            mother = m_listMother[p];
            father = m_listFather[p];
            // Met again no nearer than it was first walked, it leads only to
            // ancestors already listed at their nearest: only the counts, which
            // a coefficient-only walk does not keep, would need the walk below.
            pruned = m_bCoefficientOnly && recordDepths && !skipRepeats && DWORD(d) >= m_shallowest[p];
            if (recordDepths)
                m_shallowest[p] = std::min(m_shallowest[p], DWORD(d));
            if (skipRepeats && d < G && m_walkedDepth[pathSide[d]][p] >= G - d) {
                repeatWalked = true;
                below = CountSubtree(p, G - d);
            }
        } else if (unique >= capacity) {
            counted = false;
        } else {
            mother = parentOf(m_mothers, X);
            father = parentOf(m_fathers, X);
            if (CommittedLock(X)) {
                r.m_nFullGenerations = std::min(r.m_nFullGenerations, d - 1);
                counted = false;
            } else {
                bool circular = false;
                for (DWORD parent : {father, mother}) {
                    if (parent != kNone && (m_marks[parent] & kOnPath)) {
                        int first = d;
                        for (int k = 0; k <= d; ++k)
                            if (path[k] == parent) {
                                first = k;
                                break;
                            }
                        ReportCircularity(r, path, first, d + 1);
                        circular = true;
                        break;
                    }
                }
                if (circular) {
                    finished = true;
                    break;
                }
                if (side == 0)
                    m_marks[X] |= kSireSide;
                const int u = ++unique;
                if (kind == 2 && set)
                    set->Set(LONG(X));
                m_marks[X] |= kSeen;
                m_positionOf[X] = DWORD(u);
                if (skipRepeats) {
                    m_walkedDepth[0][u] = m_walkedDepth[1][u] = -1;
                    const size_t first = size_t(u) * m_nSubtreeStride;
                    if (m_subtreeCounts.size() < first + m_nSubtreeStride)
                        m_subtreeCounts.resize(std::max(first + m_nSubtreeStride, 2 * m_subtreeCounts.size()));
                    std::fill(m_subtreeCounts.begin() + ptrdiff_t(first),
                              m_subtreeCounts.begin() + ptrdiff_t(first + m_nSubtreeStride), SubtreeCount{0, 0});
                }
                m_list[u] = X;
                m_listMother[u] = mother;
                m_listFather[u] = father;
                m_shallowest[u] = DWORD(d);
            }
        }
        bool descend = false;
        if (counted) {
            ++r.m_nAncestorsFound;
            r.m_nGenerationsFound = std::max(r.m_nGenerationsFound, d);
            if (d < G && repeatWalked) {
                if (r.m_nFullGenerations > d && (father == kNone || mother == kNone))
                    r.m_nFullGenerations = d;
                // Every position below was met before, at this depth or nearer.
                r.m_nAncestorsFound += int(below.positions - 1);
                r.m_nDuplicateAncestors += int(below.positions - 1);
                r.m_nGenerationsFound = std::max(r.m_nGenerationsFound, d + below.height);
            } else if (d < G && !pruned) {
                if (r.m_nFullGenerations > d && (father == kNone || mother == kNone))
                    r.m_nFullGenerations = d;
                ++d;
                pending[d] = mother;
                path[d] = kNone;
                if (father != kNone) {
                    X = father;
                    descend = true;
                }
            }
        }
        if (!descend) {
            while (pending[d] == kNone && d > 0) {
                if (path[d] != kNone) {
                    ended(d);
                    m_marks[path[d]] &= ~kOnPath;
                }
                path[d] = kNone;
                --d;
            }
            if (d == 0) {
                X = kNone;
            } else {
                X = pending[d];
                pending[d] = kNone;
            }
        }
        if (d == 1 && side != -1)
            ++side;
    }
    r.m_nUniqueAncestors = unique;

    if (!finished) {
        if (unique == capacity)
            r.m_bTooManyAncestors = 1;
        if (keyFather == kNone || keyMother == kNone)
            r.m_nFullGenerations = 0;
        for (int i = 0; i <= unique; ++i)
            if (known(m_list[i]))
                m_marks[m_list[i]] &= kSeen;
        // The subject heads the path even when it is beyond the table (a record
        // the table has not grown to): it has no mark then.
        for (int k = 0; k < kMaxDepth; ++k)
            if (known(path[k]))
                m_marks[path[k]] &= kSeen;

        // Circular ancestry among everything listed, also behind repeats that the
        // walk did not follow again: a depth-first search where on-path means
        // visited and sire-side means finished. A coefficient-only walk is asked
        // only for an ancestry known to hold no circle. A circle also needs a link
        // from some animal to a later record: when every link the search would
        // follow (the subject's to the parents asked for, and each listed or asked
        // parent's to its listed parents) goes to an earlier record, there is none.
        auto linksGoToEarlierRecords = [&]() {
            auto earlier = [&](DWORD y, DWORD mother, DWORD father) {
                for (DWORD p : {mother, father})
                    if (p != kNone && (m_marks[p] & kSeen) && p >= y)
                        return false;
                return true;
            };
            for (DWORD parent : {keyMother, keyFather})
                if (parent != kNone && ((known(animal) && parent >= animal) ||
                                        !earlier(parent, parentOf(m_mothers, parent), parentOf(m_fathers, parent))))
                    return false;
            // A listed animal's parents as the walk read them.
            for (int i = 1; i <= unique; ++i)
                if (!earlier(m_list[i], m_listMother[i], m_listFather[i]))
                    return false;
            return true;
        };
        // An animal found clear of circles for the parents and table as they are
        // (see FindSiblingAnswer) needs no search either.
        const bool knownClear = known(animal) && m_clearFor == std::make_pair(m_nRevision, limit) &&
                                m_clearOfCircles[animal] && keyMother == parentOf(m_mothers, animal) &&
                                keyFather == parentOf(m_fathers, animal);
        // Both kept from one walk to the next: a whole-pedigree pass walks many.
        if (!m_bCoefficientOnly && !knownClear && !linksGoToEarlierRecords()) {
            using Item = CircleSearchItem;
            std::vector<Item>& stack = m_circleStack;
            stack.clear();
            // Every animal entered pushes its exit and at most two candidates.
            stack.reserve(3 * size_t(unique) + 6);
            std::vector<DWORD>& dfsPath = m_circlePath;
            dfsPath.assign(size_t(unique) + 2, kNone);
            int depth = 0;
            const DWORD a0 = m_list[0];
            if (known(a0))
                m_marks[a0] |= kOnPath;
            dfsPath[0] = a0;
            depth = 1;
            stack.push_back({a0, 2});
            if (keyMother != kNone)
                stack.push_back({keyMother, 0});
            if (keyFather != kNone)
                stack.push_back({keyFather, 0});
            while (!stack.empty() && !finished) {
                const Item item = stack.back();
                stack.pop_back();
                const DWORD Y = item.animal;
                if (item.state == 0) {
                    if (!(m_marks[Y] & kOnPath)) {
                        stack.push_back({Y, 1});
                    } else if (!(m_marks[Y] & kSireSide)) {
                        int first = 0;
                        for (int k = std::min(depth, int(dfsPath.size()) - 1); k >= 0; --k)
                            if (dfsPath[k] == Y) {
                                first = k;
                                break;
                            }
                        ReportCircularity(r, dfsPath.data(), first, depth);
                        finished = true;
                    }
                } else if (item.state == 1) {
                    m_marks[Y] |= kOnPath;
                    if (size_t(depth) >= dfsPath.size())
                        dfsPath.resize(size_t(depth) + 1, kNone);
                    dfsPath[depth++] = Y;
                    stack.push_back({Y, 2});
                    const DWORD m = parentOf(m_mothers, Y), f = parentOf(m_fathers, Y);
                    if (m != kNone && (m_marks[m] & kSeen))
                        stack.push_back({m, 0});
                    if (f != kNone && (m_marks[f] & kSeen))
                        stack.push_back({f, 0});
                } else {
                    if (known(Y))
                        m_marks[Y] |= kSireSide;
                    --depth;
                }
            }
        }
        if (!finished && kind == 0 && !r.m_bTooManyAncestors)
            r.m_coefficient = std::isnan(m_dPresetCoefficient) ? ComputeCoefficient(unique, G, method, r)
                                                               : m_dPresetCoefficient;
    }

    // Everything this walk marked is listed, on its path or one of the
    // subject's parents, which the circle search enters even when they were not
    // listed (an ancestor the pruning removed was cleared then).
    for (DWORD parent : {keyMother, keyFather})
        if (known(parent))
            m_marks[parent] = 0;
    for (int i = 0; i <= unique; ++i)
        if (known(m_list[i]))
            m_marks[m_list[i]] = 0;
    for (int k = 0; k < kMaxDepth; ++k)
        if (known(path[k]))
            m_marks[path[k]] = 0;

    const auto elapsed = std::chrono::steady_clock::now() - start;
    const long long micro = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    r.m_nTime = int((500 + micro) / 1000);
    out = r;
}
