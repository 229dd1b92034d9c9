// The pedigree walk and the four coefficient methods written the plain way, step
// by step as they are described, with no search structure and no shortcut: the
// oracle the engine's faster form is compared with. It reads the parents through
// the table's public readers and keeps all of its working state to itself.
#pragma once

#include "pedigree/linkage_table.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace pedtest {

// Fields stay at zero for an animal that is locked or out of range. When a circle is found, the
// circularity fields hold its two path positions, counting the animal as 0, and the coefficient
// stays 0. A set tooMany also leaves it at 0, so read a zero coefficient together with those
// fields.
struct LiteralResult {
    double coefficient = 0;
    int generations = 0, generationsFound = 0, fullGenerations = 0;
    int ancestorsFound = 0, unique = 0, common = 0, duplicates = 0;
    int circularityFrom = 0, circularityTo = 0, tooMany = 0;
    bool fellBack = false;
};

// Walk lists and counts the ancestors, then Coefficient trims and orders that list and hands it to
// Recursive, Tabular or MeuwissenLuo. They share the list through the member vectors, so the
// private methods depend on Walk having just filled them, and one object cannot serve two calls at
// once.
class CLiteralInbreeding {
public:
    // precision and megs stand for "InbreedingPrecision" and
    // "InbreedingWorkingBufferSizeInMegs".
    CLiteralInbreeding(const CLinkageTable& table, int precision, int megs)
        : m_table(table), m_precision(precision), m_bufferBytes(size_t(std::max(megs, 1)) * 1048576)
    {
    }

    LiteralResult ComputeForAnimal(DWORD animal, int generations, int method)
    {
        if (animal > kMaxRecordNumber || m_table.IsInbreedingLocked(animal))
            return {};
        return Walk(animal, m_table.GetMother(animal), m_table.GetFather(animal), generations, method);
    }

    // Climbs depth first, father before mother, with the current line in path and the mothers
    // still to visit in pending. The key parents are arguments, so a mating can be tried under an
    // animal number outside the table; such a number is kept out of the per-record vectors.
    LiteralResult Walk(DWORD animal, DWORD keyMother, DWORD keyFather, int generations, int method)
    {
        const DWORD none = kNoRecord;
        const DWORD limit = m_table.GetRecordLimit();
        auto known = [limit](DWORD r) { return r < limit; };
        // Folds a parent number at or past the record limit into kNoRecord, so later code can
        // index the per-record vectors after testing for none alone.
        auto parentOf = [&](DWORD r, bool mother) {
            const DWORD p = mother ? m_table.GetMother(r) : m_table.GetFather(r);
            return known(p) ? p : none;
        };
        seen.assign(limit, 0);
        sire.assign(limit, 0);
        onPath.assign(limit, 0);
        positionOf.assign(limit, 0);
        // Position 0 of the list is the animal itself, which leaves one place fewer for ancestors.
        const int capacity = int(CLinkageTable::kListSize) - 1;
        // Every entry is written before it is read.
        list.resize(size_t(capacity) + 1);
        listMother.resize(size_t(capacity) + 1);
        listFather.resize(size_t(capacity) + 1);
        shallowest.resize(size_t(capacity) + 1);
        int side = 0;
        // A request for 1 generation becomes 2, and one for 100 becomes 60, or 16 under methods 1
        // and 2. Recursive remembers no earlier answers, so its calls can double with each
        // generation. The depth d can reach G, so path and pending need more than 60 places.
        int G = std::clamp(generations, 2, 60);
        if (method == 1 || method == 2)
            G = std::min(G, 16);
        LiteralResult r;
        r.generations = G;
        r.fullGenerations = G;
        keyMother = known(keyMother) ? keyMother : none;
        keyFather = known(keyFather) ? keyFather : none;
        list[0] = animal;
        listMother[0] = keyMother;
        listFather[0] = keyFather;
        DWORD path[CLinkageTable::kMaxDepth], pending[CLinkageTable::kMaxDepth];
        std::fill(path, path + CLinkageTable::kMaxDepth, none);
        std::fill(pending, pending + CLinkageTable::kMaxDepth, none);
        path[0] = animal;
        int d = 1;
        if (known(animal))
            onPath[animal] = 1;
        DWORD X = keyFather;
        if (keyFather != none)
            pending[1] = keyMother;
        else
            X = keyMother;
        int unique = 0;
        auto circular = [&](int first, int repeat) {
            r.circularityFrom = first;
            r.circularityTo = repeat;
        };
        while (X != none) {
            // A mother takes over the depth her mate held. His on-path mark has to go first, or
            // meeting him again among her ancestors would look like a circle.
            if (path[d] != none)
                onPath[path[d]] = 0;
            // Catches an animal given as its own parent, and a listed ancestor met again by
            // another route, because the parent test further down runs just when an ancestor is
            // first listed.
            if (onPath[X]) {
                int first = d;
                for (int k = 0; k < d; ++k)
                    if (path[k] == X) {
                        first = k;
                        break;
                    }
                circular(first, d);
                r.unique = unique;
                return r;
            }
            path[d] = X;
            onPath[X] = 1;
            DWORD mother = none, father = none;
            bool counted = true;
            // A repeat is climbed again through its stored parents, so the ancestors above it are
            // counted again too.
            if (seen[X]) {
                ++r.duplicates;
                // Clearing the mark makes an ancestor count once as common, however often the
                // mother's side meets it.
                if (side >= 1 && sire[X]) {
                    ++r.common;
                    sire[X] = 0;
                }
                mother = listMother[positionOf[X]];
                father = listFather[positionOf[X]];
                shallowest[positionOf[X]] = std::min(shallowest[positionOf[X]], d);
            } else if (unique >= capacity) {
                counted = false;
            } else {
                mother = parentOf(X, true);
                father = parentOf(X, false);
                // A locked ancestor is not listed, and it limits the full generations: one met at
                // depth 3 leaves at most 2.
                if (m_table.IsInbreedingLocked(X)) {
                    r.fullGenerations = std::min(r.fullGenerations, d - 1);
                    counted = false;
                } else {
                    // Looks one step ahead, before X is listed. The repeat is reported at d + 1,
                    // where the parent would have stood, so an ancestor recorded as its own parent
                    // gives d and d + 1.
                    for (DWORD parent : {father, mother})
                        if (parent != none && onPath[parent]) {
                            int first = d;
                            for (int k = 0; k <= d; ++k)
                                if (path[k] == parent) {
                                    first = k;
                                    break;
                                }
                            circular(first, d + 1);
                            r.unique = unique;
                            return r;
                        }
                    if (side == 0)
                        sire[X] = 1;
                    const int u = ++unique;
                    seen[X] = 1;
                    positionOf[X] = DWORD(u);
                    list[u] = X;
                    listMother[u] = mother;
                    listFather[u] = father;
                    shallowest[u] = d;
                }
            }
            bool descend = false;
            if (counted) {
                ++r.ancestorsFound;
                r.generationsFound = std::max(r.generationsFound, d);
                if (d < G) {
                    // Keeps the shallowest gap: an ancestor at depth 2 with one parent unknown
                    // gives 2 full generations. Gaps at depth G itself do not count.
                    if (r.fullGenerations > d && (father == none || mother == none))
                        r.fullGenerations = d;
                    ++d;
                    pending[d] = mother;
                    path[d] = none;
                    if (father != none) {
                        X = father;
                        descend = true;
                    }
                }
            }
            if (!descend) {
                // Backs out to the nearest depth with a mother still waiting, taking the marks off
                // on the way. pending[0] stays none, so reaching depth 0 ends the walk.
                while (pending[d] == none && d > 0) {
                    if (path[d] != none)
                        onPath[path[d]] = 0;
                    path[d] = none;
                    --d;
                }
                if (d == 0) {
                    X = none;
                } else {
                    X = pending[d];
                    pending[d] = none;
                }
            }
            // Depth 1 comes up here when the key mother is taken from pending[1], so side turns
            // from 0 to 1. With no key father, the mother's lines run as side 0 and common stays
            // 0.
            if (d == 1)
                ++side;
        }
        r.unique = unique;
        // Filling the last place is enough to set this, even if no ancestor was turned away.
        if (unique == capacity)
            r.tooMany = 1;
        if (keyFather == none || keyMother == none)
            r.fullGenerations = 0;

        // Circles among everything listed: visited / finished.
        std::vector<uint8_t> visited(limit, 0), finished(limit, 0);
        // The number beside an animal is its step: 0 to arrive, 1 to enter, 2 to leave. This pass
        // follows links between listed ancestors without a depth limit, so it can find a circle
        // that the walk stopped short of at depth G.
        std::vector<std::pair<DWORD, int>> stack;
        std::vector<DWORD> dfsPath(size_t(unique) + 2, none);
        if (known(animal))
            visited[animal] = 1;
        dfsPath[0] = animal;
        int depth = 1;
        stack.push_back({animal, 2});
        if (keyMother != none)
            stack.push_back({keyMother, 0});
        if (keyFather != none)
            stack.push_back({keyFather, 0});
        while (!stack.empty()) {
            const auto [Y, state] = stack.back();
            stack.pop_back();
            if (state == 0) {
                if (!visited[Y]) {
                    stack.push_back({Y, 1});
                } else if (!finished[Y]) {
                    // Visited but not finished means Y is still on the line being climbed, which
                    // closes a circle. A finished Y is merely a shared ancestor.
                    int first = 0;
                    for (int k = std::min(depth, int(dfsPath.size()) - 1); k >= 0; --k)
                        if (dfsPath[k] == Y) {
                            first = k;
                            break;
                        }
                    circular(first, depth);
                    return r;
                }
            } else if (state == 1) {
                visited[Y] = 1;
                if (size_t(depth) >= dfsPath.size())
                    dfsPath.resize(size_t(depth) + 1, none);
                dfsPath[depth++] = Y;
                // The leave step goes under the parents on the stack, so Y is finished after both
                // of their branches are done.
                stack.push_back({Y, 2});
                const DWORD m = parentOf(Y, true), f = parentOf(Y, false);
                if (m != none && seen[m])
                    stack.push_back({m, 0});
                if (f != none && seen[f])
                    stack.push_back({f, 0});
            } else {
                if (known(Y))
                    finished[Y] = 1;
                --depth;
            }
        }
        if (!r.tooMany)
            r.coefficient = Coefficient(unique, G, method, r);
        return r;
    }

private:
    bool Listed(DWORD p) const { return p != kNoRecord && p < seen.size() && seen[p]; }

    // The order of steps matters: cut at G, prune, check the size, sort, then number. Here n
    // counts the ancestors, and position 0 holds the animal.
    double Coefficient(int n, int G, int method, LiteralResult& result)
    {
        const DWORD none = kNoRecord;
        // An ancestor whose shortest route is G deep loses its parents here, even a parent that is
        // itself listed by another route. Method 3 keeps those links.
        if (method != 3)
            for (int i = 1; i <= n; ++i)
                if (shallowest[i] == G)
                    listMother[i] = listFather[i] = none;
        if (method == 1 || method == 2) {
            // A parentless ancestor with a single child link cannot join two lines, so dropping it
            // leaves the coefficient unchanged. That may leave its child parentless, hence the
            // repeated passes. An ancestor that is both parents of one child has two links and
            // stays, as do the animal's own parents.
            for (;;) {
                std::vector<int> childCount(size_t(n) + 1, 0);
                std::vector<DWORD> lastChild(size_t(n) + 1, none);
                for (int i = 0; i <= n; ++i)
                    for (DWORD p : {listMother[i], listFather[i]})
                        if (Listed(p)) {
                            ++childCount[positionOf[p]];
                            lastChild[positionOf[p]] = list[i];
                        }
                std::vector<bool> removed(size_t(n) + 1, false);
                bool any = false;
                for (int i = 1; i <= n; ++i)
                    if (listMother[i] == none && listFather[i] == none && childCount[i] == 1 &&
                        lastChild[i] != list[0]) {
                        const DWORD c = positionOf[lastChild[i]];
                        if (listMother[c] == list[i])
                            listMother[c] = none;
                        if (listFather[c] == list[i])
                            listFather[c] = none;
                        removed[i] = true;
                        any = true;
                    }
                if (!any)
                    break;
                int w = 1;
                for (int i = 1; i <= n; ++i)
                    if (!removed[i]) {
                        list[w] = list[i];
                        listMother[w] = listMother[i];
                        listFather[w] = listFather[i];
                        shallowest[w] = shallowest[i];
                        ++w;
                    }
                n = w - 1;
                // Listed reads seen and the next pass reads positionOf, so both must match the
                // packed list.
                std::fill(seen.begin(), seen.end(), 0);
                for (int i = 1; i <= n; ++i) {
                    seen[list[i]] = 1;
                    positionOf[list[i]] = DWORD(i);
                }
            }
        }
        const int N = n + 1;
        // With 1 megabyte, N + 1 = 26214 needs 1,048,560 bytes and passes, while 26215 needs
        // 1,048,600 and is refused. Passing also keeps the subtraction for available below from
        // wrapping.
        if (method != 1 && method != 2 && 40.0 * (N + 1) >= double(m_bufferBytes)) {
            result.tooMany = 1;
            return 0;
        }
        // Ordering, as written: the highest position whose mother is the animal at
        // i, then searching down from n for the highest whose father is.
        for (int i = 1; i < n;) {
            // Moves an ancestor behind its last child, so children end up at lower positions than
            // their parents. With A at 1 and its child B at 2, the list becomes B, A. Position i
            // is then tried again with its new occupant; this ends because Walk has ruled out
            // circles among the links. shallowest is not moved along, so it no longer matches the
            // list afterwards.
            const DWORD a = list[i];
            int k = -1;
            for (int j = n; j > i; --j)
                if (listMother[j] == a) {
                    k = j;
                    break;
                }
            for (int j = n; j > std::max(k, i); --j)
                if (listFather[j] == a) {
                    k = j;
                    break;
                }
            if (k < 0) {
                ++i;
                continue;
            }
            const DWORD m = listMother[i], f = listFather[i];
            for (int j = i; j < k; ++j) {
                list[j] = list[j + 1];
                listMother[j] = listMother[j + 1];
                listFather[j] = listFather[j + 1];
            }
            list[k] = a;
            listMother[k] = m;
            listFather[k] = f;
        }
        for (int i = 1; i <= n; ++i)
            positionOf[list[i]] = DWORD(i);

        if (method == 1 || method == 2)
            return Recursive(n, G, method);

        // Entries: entry e is position N - e.
        father.assign(size_t(N) + 1, 0);
        mother.assign(size_t(N) + 1, 0);
        for (int e = 1; e <= N; ++e) {
            // With N = 4 the animal at position 0 becomes entry 4 and position 3 becomes entry 1.
            // A parent therefore has a lower entry number than its child, and 0 stands for an
            // unknown or unlisted parent.
            const int p = N - e;
            auto index = [&](DWORD parent) -> DWORD {
                if (!Listed(parent))
                    return 0;
                const int pp = int(positionOf[parent]);
                return pp > p ? DWORD(N - pp) : 0;
            };
            father[e] = index(listFather[p]);
            mother[e] = index(listMother[p]);
        }
        // The divisor is the size of one cell: two 4-byte links plus a 4-byte integer or an 8-byte
        // double.
        const size_t available = (m_bufferBytes - size_t(40) * (N + 1)) / (method != 3 && m_precision <= 3 ? 12 : 16);
        double f = 0;
        const bool done =
            method != 3 && m_precision <= 3 ? Tabular<uint32_t>(N, available, f) : Tabular<double>(N, available, f);
        if (!done) {
            // Tabular leaves father and mother as they were, so the second method starts from the
            // same entries.
            result.fellBack = true;
            f = MeuwissenLuo(N);
        }
        return f;
    }

    // R gives the relationship of x and y, with a and b the generations each may still climb. If
    // the animal's parents share just a sire, R for the parents is 0.5 * 0.5 = 0.25, and the
    // result is 1 + 0.125 - 1 = 0.125.
    double Recursive(int n, int G, int method)
    {
        std::vector<int> fa(size_t(n) + 1, -1), mo(size_t(n) + 1, -1);
        for (int i = 0; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                if (list[j] == listFather[i] && fa[i] < 0)
                    fa[i] = j;
                if (list[j] == listMother[i] && mo[i] < 0)
                    mo[i] = j;
            }
        std::function<double(int, int, int, int)> R = [&](int x, int a, int y, int b) -> double {
            if (a < 0 || b < 0)
                return 0;
            if (x != y) {
                // Step the younger (the lower position).
                const bool xYounger = x < y;
                // Stepping the lower position is what makes halving valid: the animal replaced by
                // its parents must not be an ancestor of the other one.
                const int z = xYounger ? x : y, other = xYounger ? y : x;
                const int budget = xYounger ? a - 1 : b - 1, otherBudget = xYounger ? b : a;
                const int f = fa[z], m = mo[z];
                if (f >= 0 && m >= 0)
                    return (R(f, budget, other, otherBudget) + R(other, otherBudget, m, budget)) * 0.5;
                if (f >= 0)
                    return R(f, budget, other, otherBudget) * 0.5;
                if (m >= 0)
                    return R(other, otherBudget, m, budget) * 0.5;
                return 0;
            }
            const int f = fa[x], m = mo[x];
            if (f < 0 || m < 0)
                return 1;
            // When both lines meet in one ancestor, method 1 goes on with the smaller remaining
            // budget and method 2 with the larger.
            const int c = (method == 1 ? std::min(a, b) : std::max(a, b)) - 1;
            return 1 + R(f, c, m, c) * 0.5;
        };
        return R(0, G, 0, G) - 1;
    }

    // Cells as (owner, key, value) in per-owner lists kept in descending key
    // order, searched from the head every time.
    template <typename V> bool Tabular(int N, size_t available, double& f)
    {
        struct Cell {
            V value;
            DWORD next, key;
        };
        // Cell 0 is a dummy, so index 0 can mean no cell. Links are indexes because the vector may
        // move its cells as it grows.
        std::vector<Cell> cells(1);
        std::vector<DWORD> head(size_t(N) + 1, 0), received(size_t(N) + 1, 0), parentCell(size_t(N) + 1, 0),
            handled(size_t(N) + 1, 0);
        auto find = [&](DWORD owner, DWORD key, bool create) -> DWORD {
            DWORD before = 0, c = head[owner];
            while (c && cells[c].key > key) {
                before = c;
                c = cells[c].next;
            }
            if (c && cells[c].key == key)
                return c;
            // The dummy counts towards the limit: with available = 10, creation stops at 9 cells,
            // 8 of them usable.
            if (!create || cells.size() + 1 >= available)
                return 0;
            cells.push_back({V(), c, key});
            const DWORD made = DWORD(cells.size() - 1);
            (before ? cells[before].next : head[owner]) = made;
            return made;
        };
        // An animal's diagonal needs the relationship of its two parents, so those cells are
        // requested first. The lower entry of a pair is the owner.
        for (int e = 1; e <= N; ++e)
            if (father[e] && mother[e] && father[e] != mother[e]) {
                parentCell[e] = find(std::min(father[e], mother[e]), std::max(father[e], mother[e]), true);
                if (!parentCell[e])
                    return false;
            }
        // Adds the cells needed to work out those already present. A new pair belongs either to a
        // lower owner, reached later, or to this owner under a smaller key, which the descending
        // order places further along the list being read.
        for (int e = N; e >= 1; --e)
            for (DWORD c = head[e]; c; c = cells[c].next) {
                const DWORD k = cells[c].key;
                for (DWORD p : {father[k], mother[k]}) {
                    if (!p || p == DWORD(e) || handled[p] == DWORD(e))
                        continue;
                    if (!find(std::min(p, DWORD(e)), std::max(p, DWORD(e)), true))
                        return false;
                    handled[p] = DWORD(e);
                }
            }
        // The values are worked out from low key to high, since a key's parents have lower
        // numbers, so the lists are turned round.
        for (int e = 1; e <= N; ++e) {
            DWORD reversed = 0;
            for (DWORD c = head[e]; c;) {
                const DWORD next = cells[c].next;
                cells[c].next = reversed;
                reversed = c;
                c = next;
            }
            head[e] = reversed;
        }
        const bool fixed = std::is_integral_v<V>;
        // Relationships reach at most twice this value, so the sum of two plus the rounding 1
        // still fits in 32 bits.
        const V one = fixed ? V(0x3FFFFFFF) : V(1);
        auto half = [fixed](V a, V b) -> V {
            if constexpr (std::is_integral_v<V>)
                return (a + b + 1) >> 1;
            else
                return (a + b) * 0.5;
        };
        auto diagonalOf = [&](V parents) -> V {
            if constexpr (std::is_integral_v<V>)
                return one + ((parents + 1) >> 1);
            else
                return one + parents * 0.5;
        };
        (void)fixed;
        std::vector<V> diagonal(size_t(N) + 1, V()), column(size_t(N) + 1, V());
        for (int e = 1; e <= N; ++e) {
            // Loads the relationships of e with lower entries. Other slots may hold leftovers from
            // earlier entries, but the cells requested above ensure that what is read below has
            // been written for this e.
            for (DWORD c = received[e]; c; c = cells[c].next)
                column[cells[c].key] = cells[c].value;
            const DWORD fa = father[e], mo = mother[e];
            V d = one;
            if (fa && mo)
                d = diagonalOf(fa == mo ? diagonal[fa] : cells[parentCell[e]].value);
            diagonal[e] = d;
            column[e] = d;
            for (DWORD c = head[e]; c;) {
                // The cell moves from the owner's list to the received list of k, so next must be
                // saved first. Its value stays in place, where parentCell can still find it.
                const DWORD next = cells[c].next, k = cells[c].key;
                const V v = half(father[k] ? column[father[k]] : V(), mother[k] ? column[mother[k]] : V());
                cells[c].value = v;
                column[k] = v;
                cells[c].key = DWORD(e);
                cells[c].next = received[k];
                received[k] = c;
                c = next;
            }
        }
        // For parents sharing just a sire, the halves run 536870912, 268435456 and 134217728, and
        // the last divided by 1073741824 is 0.125.
        if constexpr (std::is_integral_v<V>)
            f = double(int64_t(diagonal[N]) - int64_t(one)) / 1073741824.0;
        else
            f = diagonal[N] - 1.0;
        return true;
    }

    // Needs no cells: it adds up squared contributions of an animal's ancestors, each weighted by
    // D, and takes 1 away. Parents sharing just a sire give 0.5 + 0.1875 + 0.1875 + 0.25 - 1 =
    // 0.125.
    double MeuwissenLuo(int N)
    {
        std::vector<double> F(size_t(N) + 1, 0), D(size_t(N) + 1, 0), L(size_t(N) + 1, 0);
        // Lets entry 0 stand for an unknown parent: D comes to 1 with both unknown, and to 0.75
        // with one unknown and the other not inbred.
        F[0] = -1;
        for (int e = 1; e <= N; ++e) {
            // Puts the higher entry first so that neighbouring full siblings compare equal below.
            // After this, father and mother no longer tell the sexes apart.
            if (father[e] < mother[e])
                std::swap(father[e], mother[e]);
            const DWORD fa = father[e], mo = mother[e];
            D[e] = 0.5 - 0.25 * (F[fa] + F[mo]);
            if (!fa || !mo)
                continue;
            if (e > 1 && fa == father[e - 1] && mo == mother[e - 1]) {
                F[e] = F[e - 1];
                continue;
            }
            // Taking the highest entry first means an ancestor's contribution in L is complete
            // before it is squared, because its descendants have higher numbers.
            std::set<DWORD, std::greater<DWORD>> ancestors{DWORD(e)}; // highest first
            L[e] = 1;
            double sum = -1;
            while (!ancestors.empty()) {
                const DWORD j = *ancestors.begin();
                ancestors.erase(ancestors.begin());
                for (DWORD p : {father[j], mother[j]}) {
                    if (!p)
                        continue;
                    ancestors.insert(p);
                    L[p] += 0.5 * L[j];
                }
                sum += L[j] * L[j] * D[j];
                // L is shared by the whole loop and must be back at zero for the next animal.
                L[j] = 0;
            }
            F[e] = sum;
        }
        return F[N];
    }

    // Held by reference, so the table must outlive this object.
    const CLinkageTable& m_table;
    int m_precision;
    size_t m_bufferBytes;
    // Indexed by record number, like positionOf. list, listMother, listFather and shallowest go by
    // position, and father and mother by entry.
    std::vector<uint8_t> seen, sire, onPath;
    std::vector<DWORD> positionOf, list, listMother, listFather, father, mother;
    std::vector<int> shallowest;
};

} // namespace pedtest
