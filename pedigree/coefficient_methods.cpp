// The inbreeding coefficient of a listed pedigree by one of the four methods:
// the recursive relationship with generation budgets (1 and 2), and the sparse
// tabular method in floating (3) or fixed point (4) inside the working buffer,
// falling back to Meuwissen and Luo when the buffer holds too few relationship
// cells.
#include "pedigree/linkage_table.h"

#include "ui/preferences/preferences.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>

namespace {

constexpr DWORD kNone = kNoRecord;
constexpr DWORD kRemoved = 0xFFFFFFFF;

// Fixed point: 1.0 is 2^30 - 1 and every halving rounds up.
struct Fixed {
    using V = DWORD;
    static constexpr size_t kCellBytes = 12;
    static V Half(V a, V b) { return (a + b + 1) >> 1; }
    static V Diagonal(V parents) { return 0x3FFFFFFF + ((parents + 1) >> 1); }
    static V One() { return 0x3FFFFFFF; }
    static double Inbreeding(V diagonal) { return double(LONGLONG(diagonal) - LONGLONG(0x3FFFFFFF)) / 1073741824.0; }
};

struct Float {
    using V = double;
    static constexpr size_t kCellBytes = 16;
    static V Half(V a, V b) { return (a + b) * 0.5; }
    static V Diagonal(V parents) { return 1.0 + parents * 0.5; }
    static V One() { return 1.0; }
    static double Inbreeding(V diagonal) { return diagonal - 1.0; }
};

} // namespace

double CLinkageTable::ComputeCoefficient(int n, int G, int method, CCoefficientResult& result)
{
    // Depth cut: ancestors first reached at the last generation bring no parents.
    // The recursion cuts them here, before it drops the founders; the tabular
    // methods as they read the parents below.
    if (method == 1 || method == 2)
        for (int i = 1; i <= n; ++i)
            if (m_shallowest[i] == DWORD(G))
                m_listMother[i] = m_listFather[i] = kNone;

    auto inList = [this](DWORD r) { return r != kNone && r < m_marks.size() && (m_marks[r] & 1); };
    if (method == 1 || method == 2) {
        // Founders with a single child add nothing but work to the recursion.
        for (;;) {
            std::fill(m_childCount.begin(), m_childCount.begin() + n + 1, 0);
            for (int i = 0; i <= n; ++i)
                for (DWORD p : {m_listMother[i], m_listFather[i]})
                    if (inList(p)) {
                        ++m_childCount[m_positionOf[p]];
                        m_lastChild[m_positionOf[p]] = m_list[i];
                    }
            bool removed = false;
            for (int i = 1; i <= n; ++i) {
                if (m_listMother[i] != kNone || m_listFather[i] != kNone || m_childCount[i] != 1 ||
                    m_lastChild[i] == m_list[0])
                    continue;
                const DWORD c = m_positionOf[m_lastChild[i]];
                if (m_listMother[c] == m_list[i])
                    m_listMother[c] = kNone;
                if (m_listFather[c] == m_list[i])
                    m_listFather[c] = kNone;
                // Cleared here, as the walk clears only the animals still listed.
                m_marks[m_list[i]] = 0;
                m_list[i] = kRemoved;
                removed = true;
            }
            if (!removed)
                break;
            int w = 1;
            for (int i = 1; i <= n; ++i) {
                if (m_list[i] == kRemoved) {
                    continue;
                }
                m_list[w] = m_list[i];
                m_listMother[w] = m_listMother[i];
                m_listFather[w] = m_listFather[i];
                m_shallowest[w] = m_shallowest[i];
                ++w;
            }
            n = w - 1;
            for (int i = 1; i <= n; ++i)
                m_positionOf[m_list[i]] = DWORD(i);
        }
    }

    const int N = n + 1;
    // Methods 3 and 4 need the entry table in the working buffer before anything else.
    if (method != 1 && method != 2 && 40.0 * (N + 1) >= double(m_nBufferSize)) {
        result.m_bTooManyAncestors = 1;
        return 0;
    }

    // Every listed animal after all its listed children: the subject first, the oldest
    // last. An animal with a listed child further on moves to just behind the last of
    // them, and its old place is examined again. The children of each animal are listed
    // once, so that no search runs over the whole list.
    {
        // The working lists are kept from one computation to the next.
        std::vector<int>& at = m_orderScratch.at;
        std::vector<int>& childStart = m_orderScratch.childStart;
        std::vector<int>& childIds = m_orderScratch.childIds;
        at.resize(size_t(n) + 1);
        // Each position's listed mother and father as positions (-1: not listed),
        // looked up once.
        std::vector<int>& motherAt = m_orderScratch.motherAt;
        std::vector<int>& fatherAt = m_orderScratch.fatherAt;
        motherAt.resize(size_t(n) + 1);
        fatherAt.resize(size_t(n) + 1);
        // Counted as children in the same pass: every listed animal but the subject.
        childStart.assign(size_t(n) + 2, 0);
        int* const counts = childStart.data();
        const bool cut = method != 3;
        for (int p = 0; p <= n; ++p) {
            int mother = -1, father = -1;
            if (cut && m_shallowest[p] == DWORD(G)) {
                m_listMother[p] = m_listFather[p] = kNone;
            } else {
                const DWORD m = m_listMother[p], f = m_listFather[p];
                if (inList(m))
                    mother = int(m_positionOf[m]);
                if (inList(f))
                    father = int(m_positionOf[f]);
                if (p > 0) {
                    if (mother >= 0)
                        ++counts[mother + 1];
                    if (father >= 0)
                        ++counts[father + 1];
                }
            }
            motherAt[size_t(p)] = mother;
            fatherAt[size_t(p)] = father;
        }
        for (size_t p = 1; p < childStart.size(); ++p)
            childStart[p] += childStart[p - 1];
        childIds.resize(size_t(childStart.back()));
        {
            std::vector<int>& fill = m_orderScratch.fill;
            fill.assign(childStart.begin(), childStart.end() - 1);
            for (int p = 1; p <= n; ++p)
                for (int parent : {motherAt[size_t(p)], fatherAt[size_t(p)]})
                    if (parent >= 0)
                        childIds[size_t(fill[size_t(parent)]++)] = p;
        }
        // The list as a chain with ordered labels, so that moving an animal is
        // a relinking and comparing two places is comparing two labels; the
        // labels are spread out again when a gap closes.
        std::vector<int>& next = m_orderScratch.next;
        std::vector<int>& prev = m_orderScratch.prev;
        std::vector<uint64_t>& label = m_orderScratch.label;
        next.resize(size_t(n) + 2);
        prev.resize(size_t(n) + 2);
        label.resize(size_t(n) + 2);
        constexpr uint64_t kSpacing = uint64_t(1) << 32;
        const int tail = n + 1; // sentinel behind the last
        prev[0] = 0;
        for (int p = 0; p <= n; ++p) {
            next[size_t(p)] = p + 1;
            prev[size_t(p) + 1] = p;
            label[size_t(p)] = uint64_t(p) * kSpacing;
        }
        label[size_t(tail)] = uint64_t(tail) * kSpacing;
        auto relabel = [&]() {
            uint64_t l = 0;
            for (int p = 0; p != tail; p = next[size_t(p)], l += kSpacing)
                label[size_t(p)] = l;
            label[size_t(tail)] = l;
        };
        for (int id = next[0]; id != tail && next[size_t(id)] != tail;) {
            // The child with the highest label above the animal's own (labels differ).
            int last = -1;
            uint64_t highest = label[size_t(id)];
            for (int c = childStart[size_t(id)]; c < childStart[size_t(id) + 1]; ++c) {
                const int child = childIds[size_t(c)];
                if (label[size_t(child)] > highest) {
                    highest = label[size_t(child)];
                    last = child;
                }
            }
            const int following = next[size_t(id)];
            if (last < 0) {
                id = following;
                continue;
            }
            // Out of its place, in behind its last child; the animal that took
            // its place is examined next.
            next[size_t(prev[size_t(id)])] = following;
            prev[size_t(following)] = prev[size_t(id)];
            const int after = next[size_t(last)];
            next[size_t(last)] = id;
            prev[size_t(id)] = last;
            next[size_t(id)] = after;
            prev[size_t(after)] = id;
            if (label[size_t(after)] - label[size_t(last)] < 2)
                relabel();
            else
                label[size_t(id)] = label[size_t(last)] + (label[size_t(after)] - label[size_t(last)]) / 2;
            id = following;
        }
        std::vector<int>& placeOf = m_orderScratch.fill;
        placeOf.resize(size_t(n) + 1);
        {
            int p = 0;
            for (int id = 0; id != tail; id = next[size_t(id)], ++p) {
                at[size_t(p)] = id;
                placeOf[size_t(id)] = p;
            }
        }
        // The recursion reads the listed animals in their new order; the tabular
        // methods read only the entries below, and the walk needs the list as a
        // set, in any order.
        if (method == 1 || method == 2) {
            std::vector<DWORD>& list = m_orderScratch.list;
            std::vector<DWORD>& mothers = m_orderScratch.mothers;
            std::vector<DWORD>& fathers = m_orderScratch.fathers;
            list.assign(m_list.begin(), m_list.begin() + n + 1);
            mothers.assign(m_listMother.begin(), m_listMother.begin() + n + 1);
            fathers.assign(m_listFather.begin(), m_listFather.begin() + n + 1);
            for (int p = 1; p <= n; ++p) {
                const size_t id = size_t(at[size_t(p)]);
                m_list[p] = list[id];
                m_listMother[p] = mothers[id];
                m_listFather[p] = fathers[id];
                m_positionOf[m_list[p]] = DWORD(p);
            }
            return RecursiveCoefficient(n, G, method);
        }

        // Entry e holds the animal at position N - e; a parent listed further on
        // (older) gives its entry, any other none.
        m_entryFather.assign(size_t(N) + 1, 0);
        m_entryMother.assign(size_t(N) + 1, 0);
        for (int e = 1; e <= N; ++e) {
            const int p = N - e;
            const size_t id = size_t(at[size_t(p)]);
            auto index = [&](int parent) -> DWORD {
                if (parent < 0)
                    return 0;
                const int pp = placeOf[size_t(parent)];
                return pp > p ? DWORD(N - pp) : 0;
            };
            m_entryFather[size_t(e)] = index(fatherAt[id]);
            m_entryMother[size_t(e)] = index(motherAt[id]);
        }
    }
    double f = 0;
    const bool fixed = method != 3 && InbreedingPrecision <= 3;
    const bool done = fixed ? TabularInWindows<Fixed>(N, f) || Tabular<Fixed>(N, f)
                            : TabularInWindows<Float>(N, f) || Tabular<Float>(N, f);
    if (!done) {
        ++m_nFallbacks;
        f = MeuwissenLuo(N);
    }
    return f;
}

// The subject's value is half the relationship of its parents. Expanding the
// younger animal of a pair to its parents, every pair that value needs has one
// animal of the sire's ancestry (the sire included) and one of the dam's, or
// lies within the ancestry of an animal of both, the diagonal of such an animal
// needing the relationship of its own parents. An animal that is not of both
// and descends from none that is shares no ancestor with any animal of the other
// side (one it shared would be of both): each of its pairs is an exact zero in
// both number forms, as is a parent not listed. So such animals are dropped,
// their links read as unknown parents, and the others keep their order, which
// decides which of two animals the recurrence expands. Returns the new entry
// count; the subject stays the last entry.
int CLinkageTable::KeepRelatedEntries(int N)
{
    DWORD* father = m_entryFather.data();
    DWORD* mother = m_entryMother.data();
    // Bit 0: of the sire's ancestry, bit 1: of the dam's, bit 2: of both or
    // descending from one of both; children come after their parents.
    m_entrySides.assign(size_t(N) + 1, 0);
    uint8_t* side = m_entrySides.data();
    side[father[N]] |= 1;
    side[mother[N]] |= 2;
    for (int e = N - 1; e >= 1; --e) {
        side[father[e]] |= side[e];
        side[mother[e]] |= side[e];
    }
    side[0] = 0;
    m_entryKept.assign(size_t(N) + 1, 0);
    DWORD* kept = m_entryKept.data();
    DWORD count = 0;
    for (int e = 1; e <= N; ++e) {
        if (e < N) {
            if (side[e] == 3 || ((side[father[e]] | side[mother[e]]) & 4))
                side[e] |= 4;
            if (!(side[e] & 4))
                continue;
        }
        kept[e] = ++count;
        father[count] = kept[father[e]];
        mother[count] = kept[mother[e]];
    }
    return int(count);
}

double CLinkageTable::RecursiveCoefficient(int n, int G, int method)
{
    // Parents as positions; the ordering put them after their children.
    std::vector<int> fatherAt(size_t(n) + 1, -1), motherAt(size_t(n) + 1, -1);
    auto positionAfter = [&](DWORD parent, int i) {
        if (parent == kNone || parent >= m_marks.size() || !(m_marks[parent] & 1))
            return -1;
        const int p = int(m_positionOf[parent]);
        return p > i && p <= n && m_list[p] == parent ? p : -1;
    };
    for (int i = 0; i <= n; ++i) {
        fatherAt[size_t(i)] = positionAfter(m_listFather[i], i);
        motherAt[size_t(i)] = positionAfter(m_listMother[i], i);
    }
    const bool smaller = method == 1;
    std::function<double(int, int, int, int)> R = [&](int x, int a, int y, int b) -> double {
        if (a < 0 || b < 0)
            return 0;
        if (x > y) {
            const int f = fatherAt[y], m = motherAt[y];
            if (f >= 0 && m >= 0)
                return (R(f, b - 1, x, a) + R(x, a, m, b - 1)) * 0.5;
            if (f >= 0)
                return R(f, b - 1, x, a) * 0.5;
            if (m >= 0)
                return R(x, a, m, b - 1) * 0.5;
            return 0;
        }
        if (x < y) {
            const int f = fatherAt[x], m = motherAt[x];
            if (f >= 0 && m >= 0)
                return (R(f, a - 1, y, b) + R(y, b, m, a - 1)) * 0.5;
            if (f >= 0)
                return R(f, a - 1, y, b) * 0.5;
            if (m >= 0)
                return R(y, b, m, a - 1) * 0.5;
            return 0;
        }
        const int f = fatherAt[x], m = motherAt[x];
        if (f < 0 || m < 0)
            return 1;
        const int c = (smaller ? std::min(a, b) : std::max(a, b)) - 1;
        return 1 + R(f, c, m, c) * 0.5;
    };
    return R(0, G, 0, G) - 1;
}

namespace {

// How many relationship cells the working buffer holds beside the entry table.
// Cell 0 is reserved: the cells fit while their count + 1 stays below the
// number available, so no more than available - 2 of them.
template <typename Value> size_t CellLimit(size_t bufferBytes, int N)
{
    const size_t entryBytes = size_t(40) * (size_t(N) + 1);
    const size_t available = (bufferBytes - entryBytes) / Value::kCellBytes;
    return available > 2 ? available - 2 : 0;
}

} // namespace

// The tabular method's values without listing its cells. Every cell (x, k), x
// older than k, lies below the youngest child of x: the parents of an entry are
// both older than it, and stepping the younger k of a cell to a parent p gives
// (x, p) with p below k, or (p, x) where k is a child of p younger than x. So
// the cells fit into one window per entry x, from x + 1 to its youngest child,
// and the windows are closed under the method's recurrence: each window value
// needs only values of windows and diagonals computed before it. When the
// windows together fit the buffer, so do the cells, no fallback can happen, and
// the subject's value comes out of the same recurrence with the same rounding;
// else the cells must be counted, which Tabular does.
//
// Not every window cell leads to the subject's value. Going from the youngest
// row to the oldest, each row x is cut after the last cell that something
// needed reads: a younger row y that computes a child k of x (x < y < k) reads
// (x, y), and a needed diagonal reads its parents' cell. A row's diagonal is
// needed when the subject is the row's entry or the row computes one of its
// children. Every value computed is still the recurrence's own, so the subject's
// value does not change.
//
// The windows only bound where the cells lie: most of their cells are zeros,
// which are never computed (see the values below).
template <typename Value> bool CLinkageTable::TabularInWindows(int N, double& f)
{
    using V = typename Value::V;
    const DWORD* father = m_entryFather.data();
    const DWORD* mother = m_entryMother.data();
    const size_t limit = CellLimit<Value>(m_nBufferSize, N);

    // The windows hold at most every pair of entries: only where the buffer
    // holds fewer cells than that are they counted.
    if (size_t(N) * size_t(N - 1) / 2 > limit) {
        m_youngestChild.assign(size_t(N) + 1, 0);
        DWORD* youngest = m_youngestChild.data();
        for (int e = 1; e <= N; ++e) {
            youngest[father[e]] = DWORD(e);
            youngest[mother[e]] = DWORD(e);
        }
        size_t total = 0;
        for (int x = 1; x <= N; ++x) {
            if (youngest[x] > DWORD(x) + 1)
                total += youngest[x] - DWORD(x) - 1;
            if (total > limit)
                return false;
        }
    }
    // From here on the windows hold every cell, and the subject's value is the
    // recurrence's alone: the entries that cannot reach it go.
    N = KeepRelatedEntries(N);

    // The children of every entry in ascending order (an animal that is both
    // parents once).
    m_childFrom.assign(size_t(N) + 2, 0);
    DWORD* childFrom = m_childFrom.data();
    for (int e = 1; e <= N; ++e) {
        ++childFrom[father[e] + 1];
        if (mother[e] != father[e])
            ++childFrom[mother[e] + 1];
    }
    for (int e = 1; e <= N + 1; ++e)
        childFrom[e] += childFrom[e - 1];
    m_childOf.resize(size_t(childFrom[N + 1]) + 1);
    m_childFill.assign(m_childFrom.begin(), m_childFrom.end() - 1);
    {
        DWORD* const children = m_childOf.data();
        DWORD* const fill = m_childFill.data();
        for (int e = 1; e <= N; ++e) {
            children[fill[father[e]]++] = DWORD(e);
            if (mother[e] != father[e])
                children[fill[mother[e]]++] = DWORD(e);
        }
    }
    const DWORD* childOf = m_childOf.data();

    // The last cell each row computes (the row's own entry: none), and which
    // diagonals are needed. Rows are settled from the youngest down; each entry k
    // then remembers the youngest settled row that computes it (0: none), which is
    // the row an older parent of k must reach. Entries taken are skipped by links
    // to the next one not yet taken, so that each is taken once.
    m_rowLast.assign(size_t(N) + 1, 0);
    m_diagonalNeeded.assign(size_t(N) + 1, 0);
    m_computedBy.assign(size_t(N) + 2, 0);
    m_nextUntaken.resize(size_t(N) + 2);
    DWORD* last = m_rowLast.data();
    uint8_t* diagonalNeeded = m_diagonalNeeded.data();
    DWORD* computedBy = m_computedBy.data();
    DWORD* nextUntaken = m_nextUntaken.data();
    // Per row the entries whose needed diagonal reads the row's cell with the
    // other parent, chained (0: none).
    m_parentsHead.assign(size_t(N) + 1, 0);
    m_parentsNext.assign(size_t(N) + 1, 0);
    DWORD* parentsHead = m_parentsHead.data();
    DWORD* parentsNext = m_parentsNext.data();
    for (int e = 0; e <= N + 1; ++e)
        nextUntaken[e] = DWORD(e);
    auto untaken = [nextUntaken](DWORD k) {
        while (nextUntaken[k] != k) {
            nextUntaken[k] = nextUntaken[nextUntaken[k]];
            k = nextUntaken[k];
        }
        return k;
    };
    diagonalNeeded[N] = 1;
    for (DWORD x = DWORD(N); x >= 1; --x) {
        DWORD m = std::max(last[x], x);
        for (DWORD c = childFrom[x]; c < childFrom[x + 1]; ++c)
            m = std::max(m, computedBy[childOf[c]]);
        last[x] = m;
        for (DWORD k = untaken(x + 1); k <= m; k = untaken(k + 1)) {
            computedBy[k] = x;
            nextUntaken[k] = k + 1;
        }
        if (childFrom[x] != childFrom[x + 1] && childOf[childFrom[x]] <= m)
            diagonalNeeded[x] = 1;
        const DWORD fa = father[x], mo = mother[x];
        if (diagonalNeeded[x] && fa && mo) {
            if (fa == mo) {
                diagonalNeeded[fa] = 1;
            } else {
                // The older parent's row hands x its parents' relationship.
                const DWORD older = std::min(fa, mo);
                last[older] = std::max(last[older], std::max(fa, mo));
                parentsNext[x] = parentsHead[older];
                parentsHead[older] = x;
            }
        }
    }

    // The values. A cell is zero exactly when its two animals share no ancestor
    // (an animal counting as its own): half of two zeros rounds to zero, half of
    // anything more to at least one unit, in both number forms. So row x computes
    // only the cells of its window that descend from a relative of x: its own
    // children, and the children of each older p whose cell (p, x) is not zero,
    // then the children of every cell so computed, in ascending order, each cell
    // from its parents' values as the recurrence has them. The cells left out
    // are the zeros the recurrence would give them, and are read as zeros: the
    // working column holds this row's values and the older rows' cells with x,
    // and is cleared again behind the row.
    TabularValues<V>& work = [this]() -> TabularValues<V>& {
        if constexpr (std::is_same_v<V, DWORD>)
            return m_fixedValues;
        else
            return m_floatValues;
    }();
    work.column.assign(size_t(N) + 1, V());
    work.diagonal.assign(size_t(N) + 1, V());
    work.parents.assign(size_t(N) + 1, V());
    work.cells.clear();
    V* column = work.column.data();
    V* diagonal = work.diagonal.data();
    V* parents = work.parents.data();
    // Per entry its first cell with an older animal (index + 1; 0: none), and
    // where its children above the row being computed begin.
    m_cellHead.assign(size_t(N) + 1, 0);
    DWORD* head = m_cellHead.data();
    m_childCursor.assign(m_childFrom.begin(), m_childFrom.end() - 1);
    DWORD* cursor = m_childCursor.data();
    // The entries whose column values this row wrote, to clear them behind it.
    m_touched.resize(size_t(N) + 1);
    DWORD* touched = m_touched.data();
    m_bits.assign(size_t(N) / 64 + 1, 0);
    uint64_t* bits = m_bits.data();
    for (DWORD x = 1; x <= DWORD(N); ++x) {
        const DWORD fa = father[x], mo = mother[x], end = last[x];
        // The parents' relationship, kept from the older parent's row, or the
        // diagonal of an animal that is both parents.
        V d = V();
        if (diagonalNeeded[x])
            d = !fa || !mo ? Value::One() : Value::Diagonal(fa == mo ? diagonal[fa] : parents[x]);
        diagonal[x] = d;
        column[x] = d;
        DWORD touchedCount = 0;
        if (end > x) {
            // The children of the relatives of x up to its last cell, marked to be
            // computed: of x itself, and of each older p related to x.
            auto mark = [&](DWORD from, DWORD to) {
                for (DWORD c = from; c < to; ++c) {
                    const DWORD k = childOf[c];
                    if (k > end)
                        break;
                    bits[k >> 6] |= uint64_t(1) << (k & 63);
                }
            };
            mark(childFrom[x], childFrom[x + 1]);
            for (DWORD r = head[x]; r; r = work.cells[r - 1].next) {
                const auto& cell = work.cells[r - 1];
                column[cell.from] = cell.value;
                touched[touchedCount++] = cell.from;
                // Rows come in ascending order: the children at or below this
                // row are behind every later row too.
                DWORD c = cursor[cell.from];
                const DWORD stop = childFrom[cell.from + 1];
                while (c < stop && childOf[c] <= x)
                    ++c;
                cursor[cell.from] = c;
                mark(c, stop);
            }
            for (DWORD w = (x + 1) >> 6; w <= end >> 6; ++w) {
                uint64_t word = bits[w];
                while (word) {
                    const DWORD k = w * 64 + DWORD(__builtin_ctzll(word));
                    word &= word - 1;
                    const V v = Value::Half(column[father[k]], column[mother[k]]);
                    column[k] = v;
                    touched[touchedCount++] = k;
                    work.cells.push_back({x, head[k], v});
                    head[k] = DWORD(work.cells.size());
                    // Children lie above k: in this word or a later one.
                    for (DWORD c = childFrom[k]; c < childFrom[k + 1]; ++c) {
                        const DWORD child = childOf[c];
                        if (child > end)
                            break;
                        const uint64_t bit = uint64_t(1) << (child & 63);
                        if (child >> 6 == w)
                            word |= bit;
                        else
                            bits[child >> 6] |= bit;
                    }
                }
                bits[w] = 0;
            }
        }
        // The relationship of the parents of each child whose diagonal is needed
        // and whose other parent is younger than x.
        for (DWORD child = parentsHead[x]; child; child = parentsNext[child])
            parents[child] = column[std::max(father[child], mother[child])];
        column[x] = V();
        for (DWORD t = 0; t < touchedCount; ++t)
            column[touched[t]] = V();
    }
    f = Value::Inbreeding(diagonal[N]);
    return true;
}

// The sparse tabular method. The cells are the relationships (x, k), x older
// than k, that the parents of some entry need, closed under stepping the younger
// of a pair to its parents. Each row x holds the keys k of its cells; a row is
// gathered as a bit set over the entries, so that finding a cell is one bit test
// and the keys come out in order. Cells are counted before any value is
// computed: when the buffer cannot hold them all, the caller falls back to
// Meuwissen and Luo. The keys live in the working buffer.
template <typename Value> bool CLinkageTable::Tabular(int N, double& f)
{
    using V = typename Value::V;
    const DWORD* father = m_entryFather.data();
    const DWORD* mother = m_entryMother.data();
    const size_t limit = CellLimit<Value>(m_nBufferSize, N);
    DWORD* keys = reinterpret_cast<DWORD*>(m_buffer.get());

    // Seeds of every row: the keys other rows hand it, in chains of blocks of a
    // cache line each, so that reading a row's seeds back touches few places.
    m_rowStart.assign(size_t(N) + 2, 0);
    m_seedHead.assign(size_t(N) + 1, 0);
    m_seedFill.assign(size_t(N) + 1, SeedBlock::kKeys);
    m_seedBlocks.assign(1, SeedBlock{});
    m_stamp.assign(size_t(N) + 1, 0);
    m_bits.assign(size_t(N) / 64 + 1, 0);
    auto seed = [this](DWORD row, DWORD key) {
        if (m_seedFill[row] == SeedBlock::kKeys) {
            m_seedBlocks.push_back(SeedBlock{});
            m_seedBlocks.back().next = m_seedHead[row];
            m_seedHead[row] = DWORD(m_seedBlocks.size() - 1);
            m_seedFill[row] = 0;
        }
        m_seedBlocks[m_seedHead[row]].keys[m_seedFill[row]++] = key;
    };
    for (int e = 1; e <= N; ++e) {
        const DWORD fa = father[e], mo = mother[e];
        if (fa && mo && fa != mo)
            seed(std::min(fa, mo), std::max(fa, mo));
    }
    // Rows from the youngest down: every cell (e, k) needs (e, p) for both
    // parents p of k; a p younger than e joins this row further down, an older p
    // gets the key e in its own row, which comes later.
    uint64_t* bits = m_bits.data();
    DWORD* stamp = m_stamp.data();
    m_received.assign(size_t(N) + 2, 0);
    DWORD* received = m_received.data();
    size_t count = 0;
    for (int e = N; e >= 1; --e) {
        const DWORD row = DWORD(e);
        DWORD filled = m_seedFill[row];
        for (DWORD b = m_seedHead[row]; b; b = m_seedBlocks[b].next, filled = SeedBlock::kKeys)
            for (DWORD i = 0; i < filled; ++i) {
                const DWORD key = m_seedBlocks[b].keys[i];
                bits[key >> 6] |= uint64_t(1) << (key & 63);
            }
        m_rowStart[row] = DWORD(count);
        for (int w = N >> 6; w >= int(row >> 6); --w) {
            uint64_t word = bits[w];
            if (!word)
                continue;
            bits[w] = 0;
            while (word) {
                if (count >= limit)
                    return false;
                const DWORD k = DWORD(w * 64 + 63 - __builtin_clzll(word));
                word &= ~(uint64_t(1) << (k & 63));
                keys[count++] = k;
                const DWORD fa = father[k], mo = mother[k];
                // A parent younger than the row joins it: setting its bit
                // twice changes nothing, and it lies below k, so it has not
                // been taken yet. An older one hands the row's key to its own
                // row, once.
                auto parent = [&](DWORD p) {
                    if (p > row) {
                        const uint64_t bit = uint64_t(1) << (p & 63);
                        bits[p >> 6] |= bit;
                        word |= int(p >> 6) == w ? bit : 0;
                    } else if (p && p != row && stamp[p] != row) {
                        stamp[p] = row;
                        seed(p, row);
                    }
                };
                parent(fa);
                parent(mo);
            }
            bits[w] = 0;
        }
    }
    // Rows were written from N down: row e's keys, in descending order, end
    // where row e - 1's begin, and row 1's at the last key.
    m_rowEnd.assign(size_t(N) + 1, 0);
    for (int e = 1; e <= N; ++e)
        m_rowEnd[size_t(e)] = e == 1 ? DWORD(count) : m_rowStart[size_t(e) - 1];

    // Where row k receives each cell (x, k): received lists, filled in ascending x as
    // the rows are computed.
    for (size_t c = 0; c < count; ++c)
        ++received[keys[c] + 1];
    for (size_t k = 1; k < m_received.size(); ++k)
        m_received[k] += m_received[k - 1];
    m_receivedFrom.resize(count);
    m_fill.assign(m_received.begin(), m_received.end() - 1);
    DWORD* fill = m_fill.data();
    DWORD* receivedFrom = m_receivedFrom.data();
    TabularValues<V>& work = [this]() -> TabularValues<V>& {
        if constexpr (std::is_same_v<V, DWORD>)
            return m_fixedValues;
        else
            return m_floatValues;
    }();
    std::vector<V>& receivedValue = work.received;
    std::vector<V>& column = work.column;
    std::vector<V>& diagonal = work.diagonal;
    receivedValue.resize(count);
    column.assign(size_t(N) + 1, V());
    diagonal.assign(size_t(N) + 1, V());

    for (int e = 1; e <= N; ++e) {
        const DWORD row = DWORD(e);
        for (DWORD r = m_received[row]; r < m_received[row + 1]; ++r)
            column[receivedFrom[r]] = receivedValue[r];
        const DWORD fa = father[e], mo = mother[e];
        V d = Value::One();
        if (fa && mo) {
            if (fa == mo) {
                d = Value::Diagonal(diagonal[fa]);
            } else {
                // The parents' cell, received by the younger parent from the older.
                const DWORD older = std::min(fa, mo), younger = std::max(fa, mo);
                const DWORD* at =
                    std::lower_bound(receivedFrom + m_received[younger], receivedFrom + m_received[younger + 1], older);
                d = Value::Diagonal(receivedValue[size_t(at - receivedFrom)]);
            }
        }
        diagonal[row] = d;
        column[row] = d;
        for (size_t c = m_rowEnd[row]; c-- > m_rowStart[row];) {
            const DWORD k = keys[c];
            const V v = Value::Half(column[father[k]], column[mother[k]]);
            column[k] = v;
            const DWORD slot = fill[k]++;
            receivedFrom[slot] = row;
            receivedValue[slot] = v;
        }
    }
    f = Value::Inbreeding(diagonal[size_t(N)]);
    return true;
}

// Meuwissen and Luo over the entries. Each entry's coefficient is the sum, over
// the entry and its ancestors taken highest first, of its contribution L squared
// times the ancestor's D, the contributions passed down from child to parents in
// the same order. Entries of one level (the longest line of parents above them)
// are never ancestors of one another and need only coefficients of lower levels,
// so up to kLanes of them share one walk over the union of their ancestors from a
// bit set over the entries, each with its own lane of contributions. An ancestor
// outside an entry's own ancestry gives that lane only zeros, and adding a zero
// leaves every value but -0 as it is; no sum or contribution is ever -0 (sums
// start at -1, contributions at +0, and an exact cancellation gives +0). So each
// entry's sum takes the terms of its own walk in the same order and rounds the
// same. An entry whose parents are those of another has that entry's
// coefficient, for the same reason.
double CLinkageTable::MeuwissenLuo(int N)
{
    constexpr int kLanes = 8;
    const size_t count = size_t(N) + 1;
    m_mlEntries.assign(count, MeuwissenLuoEntry{});
    m_mlF.assign(count, 0.0);
    m_mlL.assign(count, MeuwissenLuoLanes{});
    m_bits.assign(size_t(N) / 64 + 1, 0);
    m_mlLevel.assign(count, 0);
    MeuwissenLuoEntry* entry = m_mlEntries.data();
    double* F = m_mlF.data();
    MeuwissenLuoLanes* L = m_mlL.data();
    uint64_t* bits = m_bits.data();
    DWORD* level = m_mlLevel.data();
    F[0] = -1;

    // Parents with the higher first, levels, and the entries ordered by level.
    DWORD levels = 1;
    for (int e = 1; e <= N; ++e) {
        MeuwissenLuoEntry& x = entry[e];
        x.father = std::max(m_entryFather[size_t(e)], m_entryMother[size_t(e)]);
        x.mother = std::min(m_entryFather[size_t(e)], m_entryMother[size_t(e)]);
        level[e] = x.father ? 1 + std::max(level[x.father], level[x.mother]) : 0;
        levels = std::max(levels, level[e] + 1);
    }
    m_mlLevelStart.assign(size_t(levels) + 1, 0);
    for (int e = 1; e <= N; ++e)
        ++m_mlLevelStart[level[e] + 1];
    for (size_t h = 1; h < m_mlLevelStart.size(); ++h)
        m_mlLevelStart[h] += m_mlLevelStart[h - 1];
    m_mlOrder.resize(size_t(N));
    m_mlFill.assign(m_mlLevelStart.begin(), m_mlLevelStart.end() - 1);
    for (int e = 1; e <= N; ++e)
        m_mlOrder[m_mlFill[level[e]]++] = DWORD(e);

    // The latest entry of each parent pair, chained by the higher parent.
    m_mlPairHead.assign(count, 0);
    m_mlPairNext.assign(count, 0);
    DWORD* pairHead = m_mlPairHead.data();
    DWORD* pairNext = m_mlPairNext.data();

    DWORD lane[kLanes];
    int lanes = 0;
    auto walk = [&]() {
        using Pair = MeuwissenLuoPair;
        MeuwissenLuoLanes sum;
        for (Pair& s : sum.v)
            s = Pair{-1.0, -1.0};
        int top = 0;
        for (int k = 0; k < lanes; ++k) {
            const DWORD e = lane[k];
            L[e].v[k >> 1][k & 1] = 1;
            bits[e >> 6] |= uint64_t(1) << (e & 63);
            top = std::max(top, int(e >> 6));
        }
        const Pair half{0.5, 0.5};
        for (int w = top; w >= 0; --w) {
            uint64_t word = bits[w];
            if (!word)
                continue;
            do {
                const int b = 63 - __builtin_clzll(word);
                word ^= uint64_t(1) << b;
                const size_t j = size_t(w) * 64 + size_t(b);
                const MeuwissenLuoLanes l = L[j];
                L[j] = MeuwissenLuoLanes{};
                // Parents are older, so below j: in this word or an earlier one.
                // A missing parent is entry 0, whose lanes take the halves but
                // are never read, and whose bit is never set.
                const MeuwissenLuoEntry& x = entry[j];
                MeuwissenLuoLanes h;
                for (int i = 0; i < 4; ++i)
                    h.v[i] = half * l.v[i];
                for (const DWORD p : {x.father, x.mother}) {
                    const uint64_t bit = uint64_t(p != 0) << (p & 63);
                    bits[p >> 6] |= bit;
                    word |= int(p >> 6) == w ? bit : 0;
                    for (int i = 0; i < 4; ++i)
                        L[p].v[i] += h.v[i];
                }
                const Pair d{x.D, x.D};
                for (int i = 0; i < 4; ++i)
                    sum.v[i] += l.v[i] * l.v[i] * d;
            } while (word);
            bits[w] = 0;
        }
        for (int k = 0; k < lanes; ++k)
            F[lane[k]] = sum.v[k >> 1][k & 1];
        lanes = 0;
    };

    for (DWORD h = 0; h < levels; ++h) {
        const DWORD* first = m_mlOrder.data() + m_mlLevelStart[h];
        const DWORD* last = m_mlOrder.data() + m_mlLevelStart[h + 1];
        for (const DWORD* e = first; e != last; ++e) {
            MeuwissenLuoEntry& x = entry[*e];
            x.D = 0.5 - 0.25 * (F[x.father] + F[x.mother]);
        }
        // Entries with the same higher parent share at least that parent's
        // ancestry: side by side they fill the lanes of one walk.
        std::sort(m_mlOrder.begin() + m_mlLevelStart[h], m_mlOrder.begin() + m_mlLevelStart[h + 1],
                  [entry](DWORD a, DWORD b) {
                      return entry[a].father != entry[b].father ? entry[a].father > entry[b].father
                                                                : entry[a].mother > entry[b].mother;
                  });
        m_mlShared.clear();
        for (const DWORD* e = first; e != last; ++e) {
            const MeuwissenLuoEntry& x = entry[*e];
            if (!x.mother)
                continue;
            DWORD same = pairHead[x.father];
            while (same && entry[same].mother != x.mother)
                same = pairNext[same];
            if (same) {
                m_mlShared.push_back({*e, same});
                continue;
            }
            pairNext[*e] = pairHead[x.father];
            pairHead[x.father] = *e;
            lane[lanes++] = *e;
            if (lanes == kLanes)
                walk();
        }
        if (lanes)
            walk();
        for (const auto& [e, same] : m_mlShared)
            F[e] = F[same];
    }
    return F[size_t(N)];
}
