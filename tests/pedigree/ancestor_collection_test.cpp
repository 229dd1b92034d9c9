#include "pedigree/ancestor_collection.h"
#include "pedigree/coefficient_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace {

constexpr DWORD N = kNoRecord;

// Animals as a breeder would enter them: number, father, mother, name, lock.
class CTestSource : public CAncestorSource {
public:
    void Add(DWORD n, DWORD father, DWORD mother, const char* name, BOOL locked = FALSE)
    {
        m_animals[n] = {father, mother, name, locked};
    }
    DWORD ReadFather(DWORD n) override
    {
        ++m_reads[n];
        auto it = m_animals.find(n);
        return it != m_animals.end() ? it->second.father : N;
    }
    DWORD ReadMother(DWORD n) override
    {
        ++m_reads[n];
        auto it = m_animals.find(n);
        return it != m_animals.end() ? it->second.mother : N;
    }
    CString ReadName(DWORD n) override
    {
        auto it = m_animals.find(n);
        return it != m_animals.end() ? it->second.name.c_str() : "";
    }
    BOOL ReadInbreedingLock(DWORD n) override
    {
        auto it = m_animals.find(n);
        return it != m_animals.end() && it->second.locked;
    }

    struct Animal {
        DWORD father, mother;
        std::string name;
        BOOL locked;
    };
    std::map<DWORD, Animal> m_animals;
    std::map<DWORD, int> m_reads;
};

struct Visit {
    DWORD child;
    DWORD pathCode;
    int step;
    DWORD ancestor;
    int depth;
    int half;
    int sexLinked;
    bool operator==(const Visit& o) const
    {
        return std::tie(child, pathCode, step, ancestor, depth, half, sexLinked) ==
               std::tie(o.child, o.pathCode, o.step, o.ancestor, o.depth, o.half, o.sexLinked);
    }
};

std::ostream& operator<<(std::ostream& os, const Visit& v)
{
    return os << "{" << v.child << "," << v.pathCode << "," << v.step << "," << v.ancestor << "," << v.depth << ","
              << v.half << "," << v.sexLinked << "}";
}

class CRecordingCollection : public CAncestorCollection {
public:
    using CAncestorCollection::CAncestorCollection;
    void Record(DWORD child, DWORD pathCode, int step, DWORD ancestor, int depth, int half, int sexLinked, void*)
    {
        m_visits.push_back({child, pathCode, step, ancestor, depth, half, sexLinked});
    }
    std::vector<Visit> Walk(DWORD subject, DWORD sire, DWORD dam, int generations, int sex = 2, int mode = 2)
    {
        m_visits.clear();
        Traverse(subject, sire, dam, generations, sex, mode, static_cast<Visitor>(&CRecordingCollection::Record),
                 nullptr);
        return m_visits;
    }
    std::vector<Visit> m_visits;
};

// Subject 100 with sire 10 and dam 11; grandparents 20 to 23;
// great-grandparents 30 to 37.
void AddThreeGenerations(CTestSource& s)
{
    s.Add(100, 10, 11, "Subject");
    s.Add(10, 20, 21, "Sire");
    s.Add(11, 22, 23, "Dam");
    for (DWORD g = 20; g <= 23; ++g)
        s.Add(g, 30 + 2 * (g - 20), 31 + 2 * (g - 20), ("G" + std::to_string(g)).c_str());
}

} // namespace

TEST(AncestorCollection, WalkVisitsFathersFirstWithPathCodes)
{
    CTestSource source;
    AddThreeGenerations(source);
    CRecordingCollection c(&source);
    c.Clear();
    c.m_subject = 100;
    c.LoadGenerations(100, 3);
    // child, path code of the child's position, step, ancestor, depth, half,
    // sex-linked
    const std::vector<Visit> expected = {
        {100, 0, 1, 10, 0, 1, 0}, {10, 1, 1, 20, 1, 1, 0}, {20, 3, 1, 30, 2, 1, 0}, {20, 3, 0, 31, 2, 1, 0},
        {10, 1, 0, 21, 1, 1, 0},  {21, 1, 1, 32, 2, 1, 0}, {21, 1, 0, 33, 2, 1, 0}, {100, 0, 0, 11, 0, 0, 0},
        {11, 0, 1, 22, 1, 0, 0},  {22, 2, 1, 34, 2, 0, 0}, {22, 2, 0, 35, 2, 0, 0}, {11, 0, 0, 23, 1, 0, 0},
        {23, 0, 1, 36, 2, 0, 0},  {23, 0, 0, 37, 2, 0, 0},
    };
    EXPECT_EQ(c.Walk(100, N, N, 3), expected);
    // One generation: the parents only.
    EXPECT_EQ(c.Walk(100, N, N, 1), (std::vector<Visit>{{100, 0, 1, 10, 0, 1, 0}, {100, 0, 0, 11, 0, 0, 0}}));
    EXPECT_TRUE(c.Walk(100, N, N, 0).empty());
    // A mating: the sire first with no child and half 1, the dam after the sire's
    // half.
    const auto mating = c.Walk(N, 20, 11, 2);
    ASSERT_EQ(mating.size(), 6u);
    EXPECT_EQ(mating.front(), (Visit{N, 0, 1, 20, 0, 1, 0}));
    EXPECT_EQ(mating[3], (Visit{N, 0, 0, 11, 0, 0, 0}));
}

TEST(AncestorCollection, ParentsAreReadOnceAndAnimalsWithoutParentsAreNeverVisited)
{
    CTestSource source;
    // 5 is reached through both parents of 7.
    source.Add(5, 1, 2, "Common");
    source.Add(6, 5, 3, "Sire");
    source.Add(8, 5, 4, "Dam");
    source.Add(7, 6, 8, "Subject");
    source.Add(9, N, N, "Alone");
    CRecordingCollection c(&source);
    c.Clear();
    c.LoadGenerations(7, 4);
    EXPECT_EQ(source.m_reads[5], 2); // one read per link
    EXPECT_EQ(c.m_fathers.at(1), N);
    c.LoadGenerations(9, 4);
    EXPECT_EQ(c.m_fathers.at(9), N);
    EXPECT_EQ(c.m_mothers.at(9), N);
    EXPECT_TRUE(c.Walk(9, N, N, 4).empty());

    // The child index: 5 is reached through two paths.
    c.m_subject = 7;
    c.BuildChildIndex(4, nullptr);
    std::vector<DWORD> children;
    ASSERT_TRUE(c.GetChildren(5, children));
    EXPECT_EQ(children, (std::vector<DWORD>{6, 8}));
    EXPECT_FALSE(c.GetChildren(9, children));
    std::vector<DWORD> line;
    EXPECT_EQ(c.CollectLineDescendants(1, line), 4);
    EXPECT_EQ(line, (std::vector<DWORD>{5, 6, 8, 7}));
    EXPECT_EQ(c.CollectLineDescendants(9, line), 0);
    EXPECT_TRUE(line.empty());
}

TEST(AncestorCollection, AnAnimalEnteredAsItsOwnGrandfatherEndsThatBranch)
{
    CTestSource source;
    source.Add(100, 10, 11, "Subject");
    source.Add(10, 100, 21, "Sire");
    source.Add(100 + 0, 10, 11, "Subject");
    CRecordingCollection c(&source);
    c.Clear();
    c.LoadGenerations(100, 5);
    const auto visits = c.Walk(100, N, N, 5);
    std::vector<DWORD> ancestors;
    for (const Visit& v : visits)
        ancestors.push_back(v.ancestor);
    EXPECT_EQ(ancestors, (std::vector<DWORD>{10, 21, 11}));
}

TEST(AncestorStatistics, SexLinkedBloodFollowsTheLinkageMode)
{
    CTestSource source;
    AddThreeGenerations(source);
    CAncestorCollection c(&source);
    c.Clear();
    c.LoadGenerations(100, 3);
    CAncestorEntryList all;
    // A male subject where the male is heterogametic: his X comes from his dam.
    c.CollectAllAncestors(100, N, N, 3, 1, 0, all, 0);
    ASSERT_EQ(all.size(), 14u);
    std::map<DWORD, double> blood, linked;
    for (auto& e : all) {
        blood[e->m_ancestor] = e->m_blood;
        linked[e->m_ancestor] = e->m_sexLinkedBlood;
    }
    EXPECT_EQ(blood[10], 0.5);
    EXPECT_EQ(blood[37], 0.125);
    EXPECT_EQ(linked[10], 0);
    EXPECT_EQ(linked[11], 0.5);
    EXPECT_EQ(linked[22], 0.25);
    EXPECT_EQ(linked[23], 0.25);
    EXPECT_EQ(linked[34], 0); // from the male 22 to his father
    EXPECT_EQ(linked[35], 0.125);
    EXPECT_EQ(linked[36], 0.125);
    EXPECT_EQ(linked[30], 0);
    // Name order: the unnamed great-grandparents first, then "Dam", "G20" ...
    // "Sire".
    EXPECT_EQ(all[7]->m_name, "");
    EXPECT_EQ(all[8]->m_name, "Dam");
    EXPECT_EQ(all[9]->m_name, "G20");
    EXPECT_EQ(all.back()->m_name, "Sire");
}

namespace {

struct HomozygosityCase {
    const char* name;
    std::vector<std::tuple<DWORD, DWORD, DWORD, const char*, BOOL>> animals;
    DWORD subject;
    std::map<DWORD, double> homozygosity;
    double total;
};

} // namespace

TEST(AncestorStatistics, HomozygosityOfCommonAncestors)
{
    const std::vector<HomozygosityCase> cases = {
        {"full sibs",
         {{1, N, N, "Grandsire", 0},
          {2, N, N, "Granddam", 0},
          {3, 1, 2, "Sire", 0},
          {4, 1, 2, "Dam", 0},
          {5, 3, 4, "Pup", 0}},
         5,
         {{1, 0.125}, {2, 0.125}},
         0.25},
        {"parent x offspring",
         {{1, N, N, "Sire", 0}, {2, N, N, "Dam", 0}, {3, 1, 2, "Daughter", 0}, {4, 1, 3, "Pup", 0}},
         4,
         {{1, 0.25}},
         0.25},
        // G's parents are common only through G: listed, but with nothing of
        // their own.
        {"half sibs with a known grandsire",
         {{1, N, N, "P1", 0},
          {2, N, N, "P2", 0},
          {3, 1, 2, "G", 0},
          {4, 3, N, "Sire", 0},
          {5, 3, N, "Dam", 0},
          {6, 4, 5, "Pup", 0}},
         6,
         {{3, 0.125}, {1, 0}, {2, 0}},
         0.125},
        // A locked G counts nothing and hides nothing behind it.
        {"half sibs with a locked grandsire",
         {{1, N, N, "P1", 0},
          {2, N, N, "P2", 0},
          {3, 1, 2, "G", 1},
          {4, 3, N, "Sire", 0},
          {5, 3, N, "Dam", 0},
          {6, 4, 5, "Pup", 0}},
         6,
         {{3, 0}, {1, 1.0 / 32}, {2, 1.0 / 32}},
         1.0 / 16},
    };
    for (const HomozygosityCase& hc : cases) {
        CTestSource source;
        for (const auto& [n, f, m, name, locked] : hc.animals)
            source.Add(n, f, m, name, locked);
        CAncestorCollection c(&source);
        c.Clear();
        c.LoadGenerations(hc.subject, 6);
        CAncestorEntryList list;
        c.ComputeHomozygosity(hc.subject, N, N, 6, list);
        ASSERT_EQ(list.size(), hc.homozygosity.size()) << hc.name;
        double total = 0;
        for (auto& e : list) {
            EXPECT_DOUBLE_EQ(e->m_homozygosity, hc.homozygosity.at(e->m_ancestor)) << hc.name << " " << e->m_ancestor;
            total += e->m_homozygosity;
        }
        EXPECT_DOUBLE_EQ(total, hc.total) << hc.name;
        EXPECT_TRUE(c.m_halves.empty());
        EXPECT_TRUE(c.m_commonEntries.empty());
    }
}

TEST(AncestorStatistics, CommonAncestorOccurrencesAndSortOrders)
{
    CTestSource source;
    source.Add(1, N, N, "Zeta");
    source.Add(2, N, N, "Alpha");
    source.Add(3, 1, 2, "Sire");
    source.Add(4, 1, 2, "Dam");
    source.Add(5, 3, 4, "Pup");
    CAncestorCollection c(&source);
    c.Clear();
    c.LoadGenerations(5, 4);
    CAncestorEntryList list;
    c.CollectCommonAncestors(5, N, N, 4, list, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->m_name, "Alpha");
    const CAncestorEntry& zeta = *list[1];
    EXPECT_EQ(zeta.GetOccurrences(), 2);
    EXPECT_EQ(zeta.m_blood, 0.5);
    // Sire's sire 3, dam's sire 2.
    EXPECT_EQ(zeta.m_pathCodes[1], std::vector<DWORD>{3});
    EXPECT_EQ(zeta.m_pathCodes[0], std::vector<DWORD>{2});
    EXPECT_EQ(zeta.m_nClosestDepth, 1);
    EXPECT_EQ(zeta.m_counts[0], (std::vector<int>{0, 1}));

    // Occurrences first, equal counts by name.
    CAncestorEntryList all;
    source.Add(6, 1, 5, "Inbred"); // Zeta is also 6's sire
    c.Clear();
    c.LoadGenerations(6, 4);
    c.CollectAllAncestors(6, N, N, 4, 2, 2, all, 4);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0]->m_name, "Zeta");
    EXPECT_EQ(all[0]->GetOccurrences(), 3);
    EXPECT_EQ(all[1]->m_name, "Alpha");
    EXPECT_EQ(all[2]->m_name, "Dam");
    EXPECT_EQ(all[3]->m_name, "Pup");
    EXPECT_EQ(all[4]->m_name, "Sire");
}

// Thirty-two generations, the most a report asks for, fill the 32 bits of a path code. A
// common ancestor A1 stands at depth 31 in both halves, its sire A2 at depth 32 and A2's
// sire A3 at depth 33; asked for 40 generations, the walk stops at 32: A1 counts with its
// one pair of paths, 2^-(31 + 31 + 1), and nothing deeper is listed (a deeper step would
// need bit 32 of the path code and used to alias to bit 0).
TEST(AncestorStatistics, WalksStopAtThirtyTwoGenerations)
{
    CTestSource source;
    const DWORD A1 = 1000, A2 = 1001, A3 = 1002;
    source.Add(A3, N, N, "A3");
    source.Add(A2, A3, N, "A2");
    source.Add(A1, A2, N, "A1");
    // The sire's male line: 100 + k at depth k, k = 0..30, with A1 behind 130.
    for (DWORD k = 0; k <= 30; ++k)
        source.Add(100 + k, k == 30 ? A1 : 101 + k, N, ("S" + std::to_string(k)).c_str());
    // The dam and her male line: 200 + k at depth k, k = 0..30, with A1 behind 230.
    for (DWORD k = 0; k <= 30; ++k)
        source.Add(200 + k, k == 30 ? A1 : 201 + k, N, ("D" + std::to_string(k)).c_str());
    source.Add(1, 100, 200, "Pup");

    CRecordingCollection c(&source);
    c.Clear();
    c.LoadGenerations(1, 40);
    EXPECT_EQ(source.m_reads.count(A2), 0u); // A1's parents lie beyond the 32nd generation

    CAncestorEntryList list;
    c.ComputeHomozygosity(1, N, N, 40, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_ancestor, A1);
    EXPECT_EQ(list[0]->m_homozygosity, std::ldexp(1.0, -63));
    // Sire's half: fathers all the way, bits 0 to 31 set; dam's half: bit 0 (the dam) clear.
    EXPECT_EQ(list[0]->m_pathCodes[1], std::vector<DWORD>{0xFFFFFFFFu});
    EXPECT_EQ(list[0]->m_pathCodes[0], std::vector<DWORD>{0xFFFFFFFEu});

    // Every ancestor within the 32 generations, once each; none deeper.
    CAncestorEntryList all;
    c.CollectAllAncestors(1, N, N, 40, 2, 2, all, 1);
    EXPECT_EQ(all.size(), 63u); // 31 + 31 line animals and A1
    for (auto& e : all)
        EXPECT_LE(e->m_nFarthestDepth, 31) << e->m_name.GetString();
    EXPECT_EQ(c.Walk(1, N, N, 40), c.Walk(1, N, N, 32));
}
