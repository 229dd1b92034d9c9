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

namespace {

constexpr DWORD kNone = kNoRecord;
constexpr DWORD kRemoved = 0xFFFFFFFF;

// One entry of the tabular methods; entry 0 stands for an unknown parent.
struct Entry {
    DWORD father;
    DWORD mother;
    union {
        struct {
            DWORD parentCell; // 0 with an unknown parent or when both parents are one
                              // animal
            DWORD ownHead;
            DWORD receivedHead;
            DWORD handledFor;
            union {
                double f;
                DWORD x;
            } diagonal, column;
        } t;
        struct {
            double F;
            double D;
            double L;
            DWORD next;
            DWORD inList;
        } m;
    };
};
static_assert(sizeof(Entry) == 40, "entries are 40 bytes");

template <typename V> struct Cell {
    V value;
    DWORD next;
    DWORD key;
};

// Fixed point: 1.0 is 2^30 - 1 and every halving rounds up.
struct Fixed {
    using V = DWORD;
    static constexpr DWORD kOne = 0x3FFFFFFF;
    static V Get(const decltype(Entry{}.t.diagonal) & u) { return u.x; }
    static void Put(decltype(Entry{}.t.diagonal) & u, V v) { u.x = v; }
    static V Half(V a, V b) { return (a + b + 1) >> 1; }
    static V Diagonal(V parents) { return kOne + ((parents + 1) >> 1); }
    static V One() { return kOne; }
    static double Inbreeding(V diagonal) { return double(LONGLONG(diagonal) - LONGLONG(kOne)) / 1073741824.0; }
};

struct Float {
    using V = double;
    static V Get(const decltype(Entry{}.t.diagonal) & u) { return u.f; }
    static void Put(decltype(Entry{}.t.diagonal) & u, V v) { u.f = v; }
    static V Half(V a, V b) { return (a + b) * 0.5; }
    static V Diagonal(V parents) { return 1.0 + parents * 0.5; }
    static V One() { return 1.0; }
    static double Inbreeding(V diagonal) { return diagonal - 1.0; }
};

} // namespace

double CLinkageTable::ComputeCoefficient(int n, int G, int method, CCoefficientResult& result)
{
    // Depth cut: ancestors first reached at the last generation bring no parents.
    if (method != 3)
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
            for (size_t r = 0; r < m_marks.size(); ++r)
                m_marks[r] &= ~uint8_t(1);
            for (int i = 1; i <= n; ++i) {
                m_marks[m_list[i]] |= 1;
                m_positionOf[m_list[i]] = DWORD(i);
            }
        }
    }

    const int N = n + 1;
    // Methods 3 and 4 need the entry table in the working buffer before anything else.
    if (method != 1 && method != 2 && 40.0 * (N + 1) >= double(m_buffer.size())) {
        result.m_bTooManyAncestors = 1;
        return 0;
    }

    // Every listed animal after all its listed children: the subject first, the oldest
    // last. An animal with a listed child further on moves to just behind the last of
    // them, and its old place is examined again. The children of each animal are listed
    // once and their places tracked, so that no search runs over the whole list.
    {
        std::vector<int> place(size_t(n) + 1), at(size_t(n) + 1), childStart(size_t(n) + 2, 0), childIds;
        for (int p = 0; p <= n; ++p)
            place[size_t(p)] = at[size_t(p)] = p;
        for (int p = 1; p <= n; ++p)
            for (DWORD parent : {m_listMother[p], m_listFather[p]})
                if (inList(parent))
                    ++childStart[m_positionOf[parent] + 1];
        for (size_t p = 1; p < childStart.size(); ++p)
            childStart[p] += childStart[p - 1];
        childIds.resize(size_t(childStart.back()));
        {
            std::vector<int> fill(childStart.begin(), childStart.end() - 1);
            for (int p = 1; p <= n; ++p)
                for (DWORD parent : {m_listMother[p], m_listFather[p]})
                    if (inList(parent))
                        childIds[size_t(fill[m_positionOf[parent]]++)] = p;
        }
        std::vector<DWORD> list(m_list.begin(), m_list.begin() + n + 1);
        std::vector<DWORD> mothers(m_listMother.begin(), m_listMother.begin() + n + 1);
        std::vector<DWORD> fathers(m_listFather.begin(), m_listFather.begin() + n + 1);
        for (int i = 1; i < n;) {
            const int id = at[size_t(i)];
            int k = -1;
            for (int c = childStart[size_t(id)]; c < childStart[size_t(id) + 1]; ++c)
                k = std::max(k, place[size_t(childIds[size_t(c)])]);
            if (k <= i) {
                ++i;
                continue;
            }
            for (int j = i; j < k; ++j) {
                at[size_t(j)] = at[size_t(j) + 1];
                place[size_t(at[size_t(j)])] = j;
            }
            at[size_t(k)] = id;
            place[size_t(id)] = k;
        }
        for (int p = 1; p <= n; ++p) {
            const size_t id = size_t(at[size_t(p)]);
            m_list[p] = list[id];
            m_listMother[p] = mothers[id];
            m_listFather[p] = fathers[id];
            m_positionOf[m_list[p]] = DWORD(p);
        }
    }

    if (method == 1 || method == 2)
        return RecursiveCoefficient(n, G, method);

    std::memset(m_buffer.data(), 0, size_t(40) * (N + 1));
    Entry* entries = reinterpret_cast<Entry*>(m_buffer.data());
    for (int e = 1; e <= N; ++e) {
        const int p = N - e;
        auto index = [&](DWORD parent) -> DWORD {
            if (!inList(parent))
                return 0;
            const int pp = int(m_positionOf[parent]);
            return pp > p ? DWORD(N - pp) : 0;
        };
        entries[e].father = index(m_listFather[p]);
        entries[e].mother = index(m_listMother[p]);
    }
    double f = 0;
    const bool fixed = method != 3 && InbreedingPrecision <= 3;
    const bool done = fixed ? Tabular<Fixed>(N, f) : Tabular<Float>(N, f);
    if (!done) {
        ++m_nFallbacks;
        f = MeuwissenLuo(N);
    }
    return f;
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

template <typename Value> bool CLinkageTable::Tabular(int N, double& f)
{
    using V = typename Value::V;
    using C = Cell<V>;
    Entry* E = reinterpret_cast<Entry*>(m_buffer.data());
    C* cells = reinterpret_cast<C*>(m_buffer.data() + size_t(40) * (N + 1));
    const size_t available = (m_buffer.size() - size_t(40) * (N + 1)) / sizeof(C);
    DWORD used = 1;

    // The cell keyed by key in owner's list (kept in descending key order), made
    // when missing; 0 when the buffer has no room left. A hint is a cell of the
    // same list with a key not below the one sought, where the search may start.
    auto findOrCreate = [&](DWORD owner, DWORD key, DWORD hint) -> DWORD {
        DWORD* link = &E[owner].t.ownHead;
        if (hint && cells[hint].key >= key) {
            if (cells[hint].key == key)
                return hint;
            link = &cells[hint].next;
        }
        while (*link && cells[*link].key > key)
            link = &cells[*link].next;
        if (*link && cells[*link].key == key)
            return *link;
        if (size_t(used) + 1 >= available)
            return 0;
        const DWORD c = used++;
        cells[c].value = V();
        cells[c].key = key;
        cells[c].next = *link;
        *link = c;
        return c;
    };

    for (int e = 1; e <= N; ++e) {
        const DWORD fa = E[e].father, mo = E[e].mother;
        if (!fa || !mo || fa == mo)
            continue;
        const DWORD c = findOrCreate(std::min(fa, mo), std::max(fa, mo), 0);
        if (!c)
            return false;
        E[e].t.parentCell = c;
    }
    for (int e = N; e >= 1; --e) {
        for (DWORD c = E[e].t.ownHead; c; c = cells[c].next) {
            const DWORD k = cells[c].key;
            for (DWORD p : {E[k].father, E[k].mother}) {
                if (!p || p == DWORD(e) || E[p].t.handledFor == DWORD(e))
                    continue;
                // Pairs with an older p are met in descending e, so p's list is
                // searched from the last pair made there; pairs with a younger p go
                // into e's own list behind the cell being visited.
                if (p < DWORD(e)) {
                    const DWORD made = findOrCreate(p, DWORD(e), E[p].t.receivedHead);
                    if (!made)
                        return false;
                    E[p].t.receivedHead = made;
                } else if (!findOrCreate(DWORD(e), p, c)) {
                    return false;
                }
                E[p].t.handledFor = DWORD(e);
            }
        }
    }
    // Lists into ascending key order.
    for (int e = 1; e <= N; ++e) {
        DWORD reversed = 0;
        for (DWORD c = E[e].t.ownHead; c;) {
            const DWORD next = cells[c].next;
            cells[c].next = reversed;
            reversed = c;
            c = next;
        }
        E[e].t.ownHead = reversed;
        E[e].t.receivedHead = 0;
    }
    Value::Put(E[0].t.column, V());
    for (int e = 1; e <= N; ++e) {
        for (DWORD c = E[e].t.receivedHead; c; c = cells[c].next)
            Value::Put(E[cells[c].key].t.column, cells[c].value);
        const DWORD fa = E[e].father, mo = E[e].mother;
        V diagonal = Value::One();
        if (fa && mo)
            diagonal = Value::Diagonal(fa == mo ? Value::Get(E[fa].t.diagonal) : cells[E[e].t.parentCell].value);
        Value::Put(E[e].t.diagonal, diagonal);
        Value::Put(E[e].t.column, diagonal);
        for (DWORD c = E[e].t.ownHead; c;) {
            const DWORD next = cells[c].next;
            const DWORD k = cells[c].key;
            const V a = E[k].father ? Value::Get(E[E[k].father].t.column) : V();
            const V b = E[k].mother ? Value::Get(E[E[k].mother].t.column) : V();
            const V v = Value::Half(a, b);
            cells[c].value = v;
            Value::Put(E[k].t.column, v);
            cells[c].key = DWORD(e);
            cells[c].next = E[k].t.receivedHead;
            E[k].t.receivedHead = c;
            c = next;
        }
    }
    f = Value::Inbreeding(Value::Get(E[N].t.diagonal));
    return true;
}

double CLinkageTable::MeuwissenLuo(int N)
{
    Entry* E = reinterpret_cast<Entry*>(m_buffer.data());
    for (int e = 0; e <= N; ++e) {
        E[e].m.F = 0;
        E[e].m.D = 0;
        E[e].m.L = 0;
        E[e].m.next = 0;
        E[e].m.inList = 0;
    }
    E[0].m.F = -1;
    for (int e = 1; e <= N; ++e) {
        if (E[e].father < E[e].mother)
            std::swap(E[e].father, E[e].mother);
        const DWORD fa = E[e].father, mo = E[e].mother;
        E[e].m.D = 0.5 - 0.25 * (E[fa].m.F + E[mo].m.F);
        if (!fa || !mo) {
            E[e].m.F = 0;
            continue;
        }
        if (e > 1 && fa == E[e - 1].father && mo == E[e - 1].mother) {
            E[e].m.F = E[e - 1].m.F;
            continue;
        }
        // The ancestors still to visit, highest entry first.
        DWORD head = DWORD(e);
        E[e].m.L = 1;
        E[e].m.inList = 1;
        E[e].m.next = 0;
        double F = -1;
        while (head) {
            const DWORD j = head;
            head = E[j].m.next;
            E[j].m.inList = 0;
            for (DWORD p : {E[j].father, E[j].mother}) {
                if (!p)
                    continue;
                if (!E[p].m.inList) {
                    DWORD* link = &head;
                    while (*link && *link > p)
                        link = &E[*link].m.next;
                    E[p].m.next = *link;
                    *link = p;
                    E[p].m.inList = 1;
                }
                E[p].m.L += 0.5 * E[j].m.L;
            }
            F += E[j].m.L * E[j].m.L * E[j].m.D;
            E[j].m.L = 0;
        }
        E[e].m.F = F;
    }
    return E[N].m.F;
}
