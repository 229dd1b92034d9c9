// The engine's coefficients and counts against the plain step-by-step form of the
// walk and the methods (literal_inbreeding.h), on random pedigrees with repeats,
// locked animals, unknown parents, an animal as both parents, full-sib groups and
// circles, over depth cuts, generation budgets, both number forms and the
// fallback when the relationship cells run out.
#include "pedigree/linkage_table.h"
#include "tests/pedigree/literal_inbreeding.h"
#include "tests/pedigree/pedigree_test_util.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <random>

using namespace pedtest;

namespace {

constexpr DWORD N = kNoRecord;

class ScopedPrefs {
public:
    ScopedPrefs(int precision, int megs)
        : m_precision(InbreedingPrecision), m_megs(InbreedingWorkingBufferSizeInMegs)
    {
        InbreedingPrecision = precision;
        InbreedingWorkingBufferSizeInMegs = megs;
    }
    ~ScopedPrefs()
    {
        InbreedingPrecision = m_precision;
        InbreedingWorkingBufferSizeInMegs = m_megs;
    }

private:
    int m_precision, m_megs;
};

struct Shape {
    int animals, generations;
    bool circles;
};

// Animals 1..n in generations; parents come from small pools of the previous
// three generations so that repeats and inbreeding build up quickly.
void FeedRandom(CLinkageTable& table, const Shape& shape, unsigned seed)
{
    std::mt19937 rng(seed);
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    const int per = std::max(2, shape.animals / shape.generations);
    std::vector<DWORD> fathers(size_t(shape.animals) + 1, N), mothers(size_t(shape.animals) + 1, N);
    for (int a = 1; a <= shape.animals; ++a) {
        const int gen = (a - 1) / per;
        DWORD father = N, mother = N;
        if (gen > 0) {
            const int low = std::max(1, (gen - 3) * per + 1), high = gen * per;
            auto pick = [&](int pool) { return DWORD(std::max(low, high - int(rng() % DWORD(pool)))); };
            if (a > 1 && chance(25) && fathers[size_t(a) - 1] != N) {
                father = fathers[size_t(a) - 1]; // a full sib of the one before
                mother = mothers[size_t(a) - 1];
            } else {
                father = chance(6) ? N : pick(8);
                mother = chance(6) ? N : pick(14);
                if (chance(2))
                    mother = father;
            }
        }
        fathers[size_t(a)] = father;
        mothers[size_t(a)] = mother;
        table.SetParents(DWORD(a), father, mother, chance(3));
    }
    if (shape.circles)
        for (int k = 0; k < 3; ++k) {
            // An old animal given a young father closes a circle.
            const DWORD old = DWORD(1 + rng() % DWORD(per * 2)), young = DWORD(shape.animals - int(rng() % DWORD(per)));
            table.SetParents(old, young, mothers[old]);
        }
}

void ExpectSame(const LiteralResult& want, const CCoefficientResult& got, const std::string& where)
{
    // The coefficient bit for bit: the faster form must round exactly as the
    // plain one.
    EXPECT_EQ(got.m_coefficient, want.coefficient) << where;
    EXPECT_EQ(got.m_nGenerations, want.generations) << where;
    EXPECT_EQ(got.m_nGenerationsFound, want.generationsFound) << where;
    EXPECT_EQ(got.m_nFullGenerations, want.fullGenerations) << where;
    EXPECT_EQ(got.m_nAncestorsFound, want.ancestorsFound) << where;
    EXPECT_EQ(got.m_nUniqueAncestors, want.unique) << where;
    EXPECT_EQ(got.m_nCommonAncestors, want.common) << where;
    EXPECT_EQ(got.m_nDuplicateAncestors, want.duplicates) << where;
    EXPECT_EQ(got.m_nCircularityFrom, want.circularityFrom) << where;
    EXPECT_EQ(got.m_nCircularityTo, want.circularityTo) << where;
    EXPECT_EQ(got.m_bTooManyAncestors, want.tooMany) << where;
}

void CompareEveryAnimal(const Shape& shape, unsigned seed, const std::vector<int>& methods,
                        const std::vector<int>& generations, int precision, int* circular = nullptr)
{
    ScopedPrefs prefs(precision, 1);
    CLinkageTable table;
    FeedRandom(table, shape, seed);
    CLiteralInbreeding literal(table, precision, 1);
    for (int method : methods)
        for (int g : generations)
            for (DWORD a = 1; a <= DWORD(shape.animals); ++a) {
                CCoefficientResult got;
                table.ComputeForAnimal(a, g, method, got);
                const LiteralResult want = literal.ComputeForAnimal(a, g, method);
                ExpectSame(want, got,
                           "seed " + std::to_string(seed) + " animal " + std::to_string(a) + " method " +
                               std::to_string(method) + " generations " + std::to_string(g) + " precision " +
                               std::to_string(precision));
                if (circular && want.circularityTo > 0)
                    ++*circular;
                if (::testing::Test::HasFailure())
                    return;
            }
}

} // namespace

TEST(InbreedingOracle, TabularMethodsOverDepthCutsInBothNumberForms)
{
    for (unsigned seed : {1u, 2u})
        for (int precision : {1, 4})
            CompareEveryAnimal({180, 14, false}, seed, {3, 4}, {2, 3, 5, 9, 14}, precision);
}

TEST(InbreedingOracle, RecursiveMethodsWithTheirGenerationBudgets)
{
    for (unsigned seed : {4u, 5u})
        CompareEveryAnimal({120, 10, false}, seed, {1, 2}, {2, 3, 5, 7}, 4);
}

TEST(InbreedingOracle, CirclesAreFoundWhereThePlainWalkFindsThem)
{
    int circular = 0;
    for (unsigned seed : {6u, 7u, 8u})
        CompareEveryAnimal({200, 12, true}, seed, {1, 4}, {4, 12}, 1, &circular);
    EXPECT_GT(circular, 0);
}

TEST(InbreedingOracle, FallbackWhenTheCellsRunOutGivesThePlainMeuwissenLuoValue)
{
    // The last animal of this pedigree needs more relationship cells than one
    // megabyte holds, in either number form.
    const auto rows = ReadPedigree("data/pedigree/random_6000_16.csv");
    ASSERT_EQ(rows.size(), 6000u);
    for (int precision : {1, 4}) {
        ScopedPrefs prefs(precision, 1);
        CLinkageTable table;
        Feed(table, rows);
        CLiteralInbreeding literal(table, precision, 1);
        for (int method : {3, 4}) {
            const int before = table.GetFallbackCount();
            CCoefficientResult got;
            table.ComputeForAnimal(6000, 20, method, got);
            const LiteralResult want = literal.ComputeForAnimal(6000, 20, method);
            EXPECT_TRUE(want.fellBack);
            EXPECT_EQ(table.GetFallbackCount(), before + 1);
            ExpectSame(want, got, "method " + std::to_string(method) + " precision " + std::to_string(precision));
        }
    }
}

TEST(InbreedingOracle, WholePedigreePassGivesEveryAnimalItsOwnWalksValue)
{
    // Full-sib groups, locks, an animal as both parents and circles, in fixed
    // point (every animal walked, full siblings sharing one walk) and in
    // floating point (one pass where that gives the walk's value).
    for (int precision : {1, 4})
        for (int generations : {4, 30}) {
            ScopedPrefs prefs(precision, 1);
            const Shape shape{200, 12, true};
            CLinkageTable table;
            FeedRandom(table, shape, 9);
            std::vector<double> all;
            ASSERT_TRUE(table.ComputeAllInbreeding(generations, 4, all));
            ASSERT_EQ(all.size(), size_t(shape.animals) + 1);
            CLiteralInbreeding literal(table, precision, 1);
            for (DWORD a = 1; a <= DWORD(shape.animals); ++a) {
                const LiteralResult want = literal.ComputeForAnimal(a, generations, 4);
                const bool problem = want.circularityTo > 0 || want.tooMany;
                ASSERT_EQ(all[a], problem ? 0.0 : want.coefficient)
                    << "animal " << a << " precision " << precision << " generations " << generations;
            }
        }
}

TEST(InbreedingOracle, FallbackOverFullSibsSelfingAndSingleParentsMatchesThePlainWalks)
{
    // A closed population wider than FeedRandom's, so that the youngest animals
    // need more relationship cells than one megabyte holds and Meuwissen and Luo
    // gives their values: full sibs born one after another and apart (entries
    // sharing a parent pair, adjacent or not), an animal as both parents, unknown
    // parents and a few locks.
    ScopedPrefs prefs(1, 1);
    std::mt19937 rng(12);
    auto chance = [&](int percent) { return int(rng() % 100) < percent; };
    constexpr int kAnimals = 4500, kPerGeneration = 300;
    std::vector<DWORD> fathers(kAnimals + 1, N), mothers(kAnimals + 1, N);
    CLinkageTable table;
    for (int a = 1; a <= kAnimals; ++a) {
        const int gen = (a - 1) / kPerGeneration;
        if (gen > 0) {
            const int low = std::max(1, (gen - 3) * kPerGeneration + 1), high = gen * kPerGeneration;
            auto pick = [&](int pool) { return DWORD(std::max(low, high - int(rng() % DWORD(pool)))); };
            const int sameGeneration = a - gen * kPerGeneration - 1;
            if (sameGeneration > 0 && chance(15)) {
                const DWORD sib = DWORD(a - 1 - int(rng() % DWORD(std::min(sameGeneration, 20))));
                fathers[a] = fathers[sib];
                mothers[a] = mothers[sib];
            } else {
                fathers[a] = chance(4) ? N : pick(150);
                mothers[a] = chance(4) ? N : pick(300);
                if (chance(2))
                    mothers[a] = fathers[a];
            }
        }
        table.SetParents(DWORD(a), fathers[a], mothers[a], chance(1));
    }
    CLiteralInbreeding literal(table, 1, 1);
    int fellBack = 0;
    for (DWORD a = kAnimals; a > kAnimals - 2; --a) {
        CCoefficientResult got;
        table.ComputeForAnimal(a, 14, 4, got);
        const LiteralResult want = literal.ComputeForAnimal(a, 14, 4);
        fellBack += want.fellBack ? 1 : 0;
        ExpectSame(want, got, "animal " + std::to_string(a));
    }
    EXPECT_EQ(fellBack, 2);
}
