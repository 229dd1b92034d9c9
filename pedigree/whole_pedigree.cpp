// Every animal's inbreeding coefficient at once. Asked animal by animal, each
// walk repeats the work of its ancestors; one Meuwissen-Luo pass over the whole
// register in generation order gives the same value for every animal whose own
// walk would list its whole ancestry unchanged (no ancestor lost to the depth
// cut, no locked ancestor, no circle) and computes in floating point. The other
// animals are walked one by one. The table of one pass is kept for the settings
// it was made at until the parents change, and answers single animals.
#include "pedigree/linkage_table.h"

#include "store/records/record_bitset.h"
#include "ui/messages/progress_wnd.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

constexpr double kWalkIt = std::numeric_limits<double>::quiet_NaN();

} // namespace

BOOL CLinkageTable::ComputeAllInbreeding(int generations, int method, std::vector<double>& out,
                                         CProgressWnd* progress)
{
    if (m_bInChanges) {
        out.assign(GetRecordLimit(), 0.0);
        return TRUE;
    }
    const BOOL done = RunWholePass(generations, method, out, progress);
    for (double& f : out)
        if (std::isnan(f))
            f = 0.0;
    return done;
}

// Longest path to a founder of every animal below the record limit, by an
// explicit depth-first search; an animal on a circle, or descending from one,
// gets -1. Whether a locked animal is among each animal's ancestors.
void CLinkageTable::LongestPaths(std::vector<int>& lap, std::vector<uint8_t>& lockedAbove) const
{
    const DWORD limit = GetRecordLimit();
    constexpr int kUnset = -2, kActive = -3, kCircular = -1;
    lap.assign(limit, kUnset);
    lockedAbove.assign(limit, 0);
    std::vector<DWORD> stack;
    for (DWORD start = 0; start < limit; ++start) {
        if (lap[start] != kUnset)
            continue;
        stack.push_back(start);
        while (!stack.empty()) {
            const DWORD a = stack.back();
            if (lap[a] == kUnset) {
                lap[a] = kActive;
                for (DWORD p : {CommittedFather(a), CommittedMother(a)})
                    if (p != kNoRecord && lap[p] == kUnset)
                        stack.push_back(p);
                continue;
            }
            stack.pop_back();
            if (lap[a] != kActive)
                continue;
            int l = 0;
            uint8_t locked = 0;
            for (DWORD p : {CommittedFather(a), CommittedMother(a)}) {
                if (p == kNoRecord)
                    continue;
                if (lap[p] == kActive || lap[p] == kCircular) {
                    l = kCircular;
                    break;
                }
                l = std::max(l, lap[p] + 1);
                locked |= uint8_t(CommittedLock(p) || lockedAbove[p]);
            }
            lap[a] = l;
            lockedAbove[a] = locked;
        }
    }
}

// The pass itself: not a number for every animal whose own walk must answer
// (locked, a problem reported, a record not held).
BOOL CLinkageTable::RunWholePass(int generations, int method, std::vector<double>& out, CProgressWnd* progress)
{
    const DWORD limit = GetRecordLimit();
    out.assign(limit, 0.0);
    if (limit == 0)
        return TRUE;
    int G = std::clamp(generations, 2, 60);
    if (method == 1 || method == 2)
        G = std::min(G, 16);
    const bool fixedPoint = method != 1 && method != 2 && method != 3 && InbreedingPrecision <= 3;
    EnsureCapacity();

    std::vector<int> lap;
    std::vector<uint8_t> lockedAbove;
    LongestPaths(lap, lockedAbove);

    // Meuwissen and Luo over the acyclic part, renumbered 1.. in generation
    // order.
    int maxLap = 0;
    for (DWORD a = 0; a < limit; ++a)
        maxLap = std::max(maxLap, lap[a]);
    std::vector<DWORD> order;
    order.reserve(limit);
    {
        std::vector<DWORD> counts(size_t(maxLap) + 2, 0);
        for (DWORD a = 0; a < limit; ++a)
            if (lap[a] >= 0)
                ++counts[size_t(lap[a]) + 1];
        for (size_t i = 1; i < counts.size(); ++i)
            counts[i] += counts[i - 1];
        order.resize(counts.back());
        for (DWORD a = 0; a < limit; ++a)
            if (lap[a] >= 0)
                order[counts[size_t(lap[a])]++] = a;
    }
    const size_t n = order.size();
    std::vector<DWORD> number(limit, 0);
    for (size_t k = 0; k < n; ++k)
        number[order[k]] = DWORD(k + 1);
    std::vector<DWORD> S(n + 1, 0), D(n + 1, 0), level(n + 1, 0), ancestors(n + 1, 0);
    for (size_t k = 0; k < n; ++k) {
        const DWORD f = CommittedFather(order[k]), m = CommittedMother(order[k]);
        S[k + 1] = f != kNoRecord ? number[f] : 0;
        D[k + 1] = m != kNoRecord ? number[m] : 0;
        level[k + 1] = DWORD(lap[order[k]]);
    }
    std::vector<double> F(n + 1, 0.0), Dm(n + 1, 0.0), L(n + 1, 0.0);
    std::vector<uint8_t> inList(n + 1, 0);
    std::vector<std::vector<DWORD>> bucket(size_t(maxLap) + 1);
    F[0] = -1.0;
    // Only animals whose longest path stays within the depth are taken from the
    // pass, and only in floating point; in generation order the rest come last.
    const int lastLevel = fixedPoint ? -1 : G;
    for (size_t i = 1; i <= n; ++i) {
        if (int(level[i]) > lastLevel)
            break;
        const DWORD s = S[i], d = D[i];
        Dm[i] = 0.5 - 0.25 * (F[s] + F[d]);
        if (!s || !d)
            continue; // F = 0, whatever the ancestry of the known parent
        if (i > 1 && s == S[i - 1] && d == D[i - 1]) {
            F[i] = F[i - 1];
            ancestors[i] = ancestors[i - 1];
            continue;
        }
        // Ancestors of one level never descend from each other, so the list of
        // ancestors is taken level by level instead of in sorted order.
        bucket[level[i]].push_back(DWORD(i));
        inList[i] = 1;
        L[i] = 1.0;
        double f = -1.0;
        DWORD count = 0;
        for (int t = int(level[i]); t >= 0; --t) {
            std::vector<DWORD>& b = bucket[size_t(t)];
            while (!b.empty()) {
                const DWORD j = b.back();
                b.pop_back();
                inList[j] = 0;
                ++count;
                for (DWORD p : {S[j], D[j]}) {
                    if (!p)
                        continue;
                    if (!inList[p]) {
                        bucket[level[p]].push_back(p);
                        inList[p] = 1;
                    }
                    L[p] += 0.5 * L[j];
                }
                f += L[j] * L[j] * Dm[j];
                L[j] = 0.0;
            }
        }
        ancestors[i] = count - 1;
        F[i] = f;
    }

    const size_t bufferBytes = size_t(std::max(InbreedingWorkingBufferSizeInMegs, 1)) * 1048576;
    if (progress)
        progress->SetRange(0, int(std::min<DWORD>(limit, 0x7FFFFFFF)));
    // Full siblings outside any circle walk the same ancestors to the same
    // answer: their subject is met nowhere in the walk.
    std::unordered_map<uint64_t, double> siblings;
    struct WholePass {
        bool& flag;
        explicit WholePass(bool& f) : flag(f) { flag = true; }
        ~WholePass() { flag = false; }
    } pass(m_bInWholePass);
    for (DWORD a = 0; a < limit; ++a) {
        if (progress && (a & 255) == 0) {
            progress->SetPos(int(a));
            if (progress->m_bCancelled)
                return FALSE;
        }
        if (CommittedLock(a)) {
            out[a] = kWalkIt; // the empty result
            continue;
        }
        const bool whole = !fixedPoint && lap[a] >= 0 && lap[a] <= G && !lockedAbove[a];
        if (!whole) {
            // Only records the register holds are walked one by one.
            if (m_pRegister && !m_pRegister->m_allocated.IsSet(LONG(a))) {
                out[a] = kWalkIt;
                continue;
            }
            const uint64_t parents = (uint64_t(CommittedFather(a)) << 32) | CommittedMother(a);
            if (lap[a] >= 0) {
                auto it = siblings.find(parents);
                if (it != siblings.end()) {
                    out[a] = it->second;
                    continue;
                }
            }
            // The walk of ComputeForAnimal, from the memo when it is there; the
            // pass keeps only the coefficients, so it adds nothing to the memo.
            const CoefficientKey key{a, CommittedMother(a), CommittedFather(a), DWORD(generations), DWORD(method)};
            CCoefficientResult r;
            if (!m_memo.Find(key, r)) {
                struct CoefficientOnly {
                    bool& flag;
                    CoefficientOnly(bool& f, bool on) : flag(f) { flag = on; }
                    ~CoefficientOnly() { flag = false; }
                } only(m_bCoefficientOnly, lap[a] >= 0);
                Traverse(key, r, 0, nullptr);
            }
            out[a] = r.HasProblem() ? kWalkIt : r.m_coefficient;
            if (lap[a] >= 0)
                siblings.emplace(parents, out[a]);
            continue;
        }
        const size_t i = number[a];
        const DWORD unique = ancestors[i];
        const bool tooMany = unique >= kListSize - 1 ||
                             ((method != 1 && method != 2) && 40.0 * (double(unique) + 2) >= double(bufferBytes));
        out[a] = tooMany ? kWalkIt : F[i];
    }
    if (progress)
        progress->SetPos(int(std::min<DWORD>(limit, 0x7FFFFFFF)));
    return progress && progress->m_bCancelled ? FALSE : TRUE;
}

CLinkageTable::WholeTableSettings CLinkageTable::CurrentWholeTableSettings(int generations, int method) const
{
    WholeTableSettings s;
    s.generations = std::clamp(generations, 2, 60);
    if (method == 1 || method == 2)
        s.generations = std::min(s.generations, 16);
    s.method = method;
    s.precision = InbreedingPrecision;
    s.megs = std::max(InbreedingWorkingBufferSizeInMegs, 1);
    s.revision = m_nRevision;
    s.limit = GetRecordLimit();
    return s;
}

BOOL CLinkageTable::HasWholeTable(int generations, int method) const
{
    return !m_bInChanges && !m_whole.empty() && m_wholeFor == CurrentWholeTableSettings(generations, method);
}

BOOL CLinkageTable::LookupWholeTable(DWORD animal, int generations, int method, double& coefficient)
{
    if (animal > kMaxRecordNumber || !HasWholeTable(generations, method) || animal >= m_whole.size())
        return FALSE;
    coefficient = m_whole[animal];
    return !std::isnan(coefficient);
}

BOOL CLinkageTable::PrepareWholeTable(int generations, int method, CProgressWnd* progress)
{
    if (m_bInChanges)
        return FALSE;
    if (HasWholeTable(generations, method))
        return TRUE;
    const WholeTableSettings settings = CurrentWholeTableSettings(generations, method);
    std::vector<double> values;
    if (!RunWholePass(generations, method, values, progress))
        return FALSE;
    m_whole.swap(values);
    m_wholeFor = settings;
    return TRUE;
}

void CLinkageTable::NoteOneByOne(const CoefficientKey& key, long long nanos)
{
    // Only a pass in floating point takes animals from Meuwissen and Luo; in
    // fixed point and with the recursive methods it walks every animal as they
    // are asked one by one, and gains nothing.
    const int method = int(key.method);
    if (method == 1 || method == 2 || (method != 3 && InbreedingPrecision <= 3))
        return;
    const WholeTableSettings settings = CurrentWholeTableSettings(int(key.generations), method);
    if (!(m_oneByOneFor == settings)) {
        m_oneByOneFor = settings;
        // Each animal's class: its longest path to a founder, or what sends it to
        // its own walk in the pass.
        std::vector<int> lap;
        std::vector<uint8_t> lockedAbove;
        LongestPaths(lap, lockedAbove);
        std::vector<uint8_t> classes(lap.size());
        for (DWORD a = 0; a < lap.size(); ++a) {
            if (CommittedLock(a))
                classes[a] = CWholePassTrigger::kNotCounted;
            else if (lap[a] < 0 || lockedAbove[a])
                classes[a] = CWholePassTrigger::kOther;
            else
                classes[a] = uint8_t(std::min(lap[a], CWholePassTrigger::kDeepest));
        }
        m_trigger.Reset(std::move(classes), settings.generations);
    }
    if (m_trigger.Note(key.animal, nanos))
        PrepareWholeTable(int(key.generations), method);
}
