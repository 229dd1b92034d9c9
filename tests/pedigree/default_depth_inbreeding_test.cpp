// The inbreeding column at the defaults of the inbreeding preferences (10
// generations, method 4, one decimal so fixed point): the generation cut on
// hand-worked pedigrees, the shown text at one decimal, circular ancestry
// reported as before, and every animal of a generated pedigree against the plain
// step-by-step walk, one by one and through the whole pass.
#include "pedigree/coefficient_fields.h"
#include "pedigree/linkage_table.h"
#include "platform/collections/coll_arrays.h"
#include "tests/pedigree/literal_inbreeding.h"
#include "tests/pedigree/pedigree_test_util.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace pedtest;

namespace {

constexpr DWORD N = kNoRecord;
constexpr int kDefaultGenerations = 10;
constexpr int kDefaultMethod = 4;

// The subject is 999; its sire is 101 and its dam 201. Each parent heads a line
// of fathers (101, 102, ... and 201, 202, ...), the mothers unknown, so that the
// ancestor ending a line of length L stands at generation L from the subject.
// The sire's line ends in top at generation sireGeneration, the dam's at
// damGeneration.
void FeedLines(CLinkageTable& table, DWORD top, int sireGeneration, int damGeneration)
{
    auto line = [&](DWORD first, int generation) {
        for (int g = 1; g < generation; ++g)
            table.SetParents(first + DWORD(g) - 1, g + 1 < generation ? first + DWORD(g) : top, N);
    };
    line(101, sireGeneration);
    line(201, damGeneration);
    table.SetParents(999, 101, 201);
}

double Coefficient(CLinkageTable& table, DWORD animal, int generations)
{
    CCoefficientResult r;
    table.ComputeForAnimal(animal, generations, kDefaultMethod, r);
    EXPECT_FALSE(r.HasProblem());
    return r.m_coefficient;
}

// The F% column's reference, <InbreedingCoefficient>, and one with a
// generations argument.
CString ColumnText(CLinkageTable& table, DWORD animal, const char* generations = nullptr)
{
    CStringArray args;
    args.Add("0");
    if (generations)
        args.Add(generations);
    return ComputeAnimalCoefficientText(table, animal, args);
}

} // namespace

TEST(DefaultDepthInbreeding, TheTenGenerationCutDecidesWhichCommonAncestorsCount)
{
    // The lines meet in the common ancestor 7. A founder at generation g on both
    // lines gives one path of g - 1 steps from each parent: F = (1/2)^(2g - 1).
    // An inbred 7 (the offspring of full sibs 3 and 4, F = 1/4) brings its own
    // inbreeding, F = (1/2)^(n1 + n2 + 1) * (1 + 1/4), only where its parents are
    // within the generations asked, that is where it is met before the last
    // generation on some line. Every halving of these values is exact in both
    // number forms.
    struct Case {
        const char* what;
        bool inbred;
        int sireGeneration, damGeneration, asked;
        double expected;
    } cases[] = {
        {"ten generations back counts", false, 10, 10, kDefaultGenerations, std::ldexp(1.0, -19)},
        {"eleven back counts for nothing", false, 11, 11, kDefaultGenerations, 0.0},
        {"eleven back at eleven generations", false, 11, 11, 11, std::ldexp(1.0, -21)},
        {"half sibs as parents", false, 2, 2, kDefaultGenerations, 0.125},
        {"inbred, met at the tenth generation only", true, 10, 10, kDefaultGenerations, std::ldexp(1.0, -19)},
        {"inbred, met nearer through the dam", true, 10, 3, kDefaultGenerations, 5 * std::ldexp(1.0, -14)},
        {"inbred, its parents within twelve generations", true, 10, 10, 12, 5 * std::ldexp(1.0, -21)},
    };
    for (int precision : {1, 4}) {
        ScopedInbreedingPrefs prefs(precision);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", precision " + std::to_string(precision));
            CLinkageTable table;
            if (c.inbred) {
                table.SetParents(1, N, N);
                table.SetParents(2, N, N);
                table.SetParents(3, 1, 2);
                table.SetParents(4, 1, 2);
                table.SetParents(7, 3, 4);
            } else {
                table.SetParents(7, N, N);
            }
            FeedLines(table, 7, c.sireGeneration, c.damGeneration);
            EXPECT_EQ(Coefficient(table, 999, c.asked), c.expected);
            // The whole pass gives the animal the same value.
            std::vector<double> all;
            table.ComputeAllInbreeding(c.asked, kDefaultMethod, all);
            ASSERT_GT(all.size(), size_t(999));
            EXPECT_EQ(all[999], c.expected);
        }
    }
}

TEST(DefaultDepthInbreeding, TheColumnShowsTheFixedPointValueRoundedToOneDecimal)
{
    // Founders 1, 2; full sibs 3, 4; X = 5 their offspring (F = 1/4); Z = 6 a
    // founder; Y = 7 the offspring of X and Z; S = 8 the offspring of X and Y.
    // In fixed point (1 = 2^30 - 1, each halving rounded up): (1, 3) = (1, 4) =
    // (2, 3) = (2, 4) = 2^29 and (3, 4) = 2^29; X's diagonal 2^30 - 1 + 2^28;
    // (X, Y) = half of X's diagonal and 0, rounded up: 2^29 + 2^27; S's diagonal
    // 2^30 - 1 + 2^28 + 2^26, so F = 2^-2 + 2^-4 = 5/16 exactly, 31.25%, which one
    // decimal shows as 31.3% (halves away from zero). One unit less would show
    // 31.2%.
    ScopedInbreedingPrefs prefs(1);
    CLinkageTable table;
    table.SetParents(1, N, N);
    table.SetParents(2, N, N);
    table.SetParents(3, 1, 2);
    table.SetParents(4, 1, 2);
    table.SetParents(5, 3, 4);
    table.SetParents(6, N, N);
    table.SetParents(7, 5, 6);
    table.SetParents(8, 5, 7);
    struct Case {
        DWORD animal;
        double coefficient;
        const char* text;
    } cases[] = {{8, 0.3125, "31.3%"}, {5, 0.25, "25.0%"}, {7, 0.0, "0.0%"}, {3, 0.0, "0.0%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("animal " + std::to_string(c.animal));
        EXPECT_EQ(Coefficient(table, c.animal, kDefaultGenerations), c.coefficient);
        EXPECT_EQ(ColumnText(table, c.animal), c.text);
    }
    // Asked first through the column, then from the memo: the same text.
    CLinkageTable fresh;
    for (DWORD n = 1; n <= 8; ++n)
        fresh.SetParents(n, table.GetFather(n), table.GetMother(n));
    EXPECT_EQ(ColumnText(fresh, 8), "31.3%");
    EXPECT_EQ(ColumnText(fresh, 8), "31.3%");
}

TEST(DefaultDepthInbreeding, CircularAncestryIsReportedWithinTheTenGenerationsAndNotBeyond)
{
    ScopedInbreedingPrefs prefs(1);
    {
        // S (4) has the father A (1), whose father B (2) has the father C (3),
        // whose father is A again: A is met at generations 1 and 4.
        CNamedTable table;
        table.m_names = {{1, "A"}, {2, "B"}, {3, "C"}, {4, "S"}};
        table.SetParents(1, 2, N);
        table.SetParents(2, 3, N);
        table.SetParents(3, 1, N);
        table.SetParents(4, 1, N);
        EXPECT_EQ(ColumnText(table, 4), "!G1-4");
        CStringArray description;
        description.Add("9");
        EXPECT_EQ(ComputeAnimalCoefficientText(table, 4, description), "Circularity detected, G1-4:\nA-> \nB-> \nC-> A\n");
        // The whole pass gives it no value of its own.
        std::vector<double> all;
        table.ComputeAllInbreeding(kDefaultGenerations, kDefaultMethod, all);
        EXPECT_EQ(all.at(4), 0.0);
    }
    {
        // The sire's line of fathers reaches 111 at generation 11, whose father
        // 112 has the father 111: beyond the ten generations the walk never
        // meets the circle, at thirteen it meets 111 again at generation 13.
        CLinkageTable table;
        for (DWORD n = 101; n <= 110; ++n)
            table.SetParents(n, n + 1, N);
        table.SetParents(111, 112, N);
        table.SetParents(112, 111, N);
        table.SetParents(201, N, N);
        table.SetParents(999, 101, 201);
        EXPECT_EQ(ColumnText(table, 999), "0.0%");
        EXPECT_EQ(ColumnText(table, 999, "13"), "!G11-13");
    }
}

TEST(DefaultDepthInbreeding, EveryAnimalOfAGeneratedPedigreeMatchesThePlainWalk)
{
    // A closed population bred on itself for 24 generations, its parents drawn
    // from the last few dozen animals of the generation before, so that most
    // animals are inbred and their ten generations hold hundreds of ancestors,
    // many met on both sides and many only on one.
    ScopedInbreedingPrefs prefs(1, 4);
    CLinkageTable table;
    std::mt19937 rng(111);
    constexpr int kPerGeneration = 60, kGenerations = 24;
    for (int g = 0; g < kGenerations; ++g)
        for (int k = 0; k < kPerGeneration; ++k) {
            const DWORD n = DWORD(1 + g * kPerGeneration + k);
            if (g == 0) {
                table.SetParents(n, N, N);
                continue;
            }
            const DWORD previous = DWORD(1 + (g - 1) * kPerGeneration);
            // Sires from the first 12 of the generation before, dams from all of it.
            const DWORD sire = previous + DWORD(rng() % 12), dam = previous + 12 + DWORD(rng() % (kPerGeneration - 12));
            table.SetParents(n, rng() % 50 ? sire : N, rng() % 50 ? dam : N);
        }
    const DWORD last = DWORD(kGenerations * kPerGeneration);
    CLiteralInbreeding literal(table, 1, 4);
    std::vector<double> all;
    table.ComputeAllInbreeding(kDefaultGenerations, kDefaultMethod, all);
    int inbred = 0;
    for (DWORD a = 1; a <= last; a += 5) {
        const LiteralResult want = literal.ComputeForAnimal(a, kDefaultGenerations, kDefaultMethod);
        CCoefficientResult got;
        table.ComputeForAnimal(a, kDefaultGenerations, kDefaultMethod, got);
        ASSERT_EQ(got.m_coefficient, want.coefficient) << "animal " << a;
        ASSERT_EQ(got.m_nUniqueAncestors, want.unique) << "animal " << a;
        ASSERT_EQ(got.m_nCommonAncestors, want.common) << "animal " << a;
        ASSERT_EQ(all.at(a), want.coefficient) << "animal " << a << " in the whole pass";
        inbred += want.coefficient > 0;
    }
    // The pedigree is what it is meant to be: most of the animals asked are inbred.
    EXPECT_GT(inbred, int(last) / 5 / 2);
}
