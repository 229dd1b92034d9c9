#include "pedigree/coefficient_fields.h"
#include "pedigree/linkage_table.h"
#include "store/records/record_bitset.h"
#include "tests/pedigree/pedigree_test_util.h"
#include "ui/messages/progress_wnd.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pedtest;

namespace {

constexpr DWORD N = kNoRecord;

struct Animal {
    DWORD n, father, mother;
    bool locked;
};

struct PedigreeCase {
    const char* name;
    std::vector<Animal> animals;
    DWORD subject;
    double expected;
};

// Animals 1 and 2 are unrelated founders throughout.
const std::vector<PedigreeCase>& Cases()
{
    static const std::vector<PedigreeCase> cases = {
        {"unknown father", {{1, N, N, false}, {2, N, N, false}, {3, 1, 2, false}, {4, N, 3, false}}, 4, 0.0},
        {"unrelated parents", {{1, N, N, false}, {2, N, N, false}, {3, 1, 2, false}}, 3, 0.0},
        {"full sibs",
         {{1, N, N, false}, {2, N, N, false}, {3, 1, 2, false}, {4, 1, 2, false}, {5, 3, 4, false}},
         5,
         0.25},
        {"half sibs",
         {{1, N, N, false}, {2, N, N, false}, {3, N, N, false}, {4, 1, 2, false}, {5, 1, 3, false}, {6, 4, 5, false}},
         6,
         0.125},
        {"parent x offspring", {{1, N, N, false}, {2, N, N, false}, {3, 1, 2, false}, {4, 1, 3, false}}, 4, 0.25},
        // The full sibs' offspring (F = 1/4) as both parents: (1 + 1/4) / 2.
        {"one animal as both parents",
         {{1, N, N, false}, {2, N, N, false}, {3, 1, 2, false}, {4, 1, 2, false}, {5, 3, 4, false}, {6, 5, 5, false}},
         6,
         0.625},
        // The locked grandsire is neither counted nor followed: only the granddam
        // links.
        {"locked ancestor",
         {{1, N, N, true}, {2, N, N, false}, {3, 1, 2, false}, {4, 1, 2, false}, {5, 3, 4, false}},
         5,
         0.125},
        // Sire and dam are double first cousins' offspring three generations
        // back.
        {"three generations of full sibs",
         {{1, N, N, false},
          {2, N, N, false},
          {3, 1, 2, false},
          {4, 1, 2, false},
          {5, 3, 4, false},
          {6, 3, 4, false},
          {7, 5, 6, false}},
         7,
         0.375},
    };
    return cases;
}

void FeedCase(CLinkageTable& table, const PedigreeCase& c)
{
    for (const Animal& a : c.animals)
        table.SetParents(a.n, a.father, a.mother, a.locked);
}

} // namespace

TEST(InbreedingMethods, HandMadePedigreesGiveTheTextbookCoefficientsWithEveryMethod)
{
    for (int precision : {1, 4}) {
        ScopedInbreedingPrefs prefs(precision);
        for (const PedigreeCase& c : Cases()) {
            for (int method = 1; method <= 4; ++method) {
                CLinkageTable table;
                FeedCase(table, c);
                CCoefficientResult r;
                table.ComputeForAnimal(c.subject, 8, method, r);
                SCOPED_TRACE(std::string(c.name) + " method " + std::to_string(method) + " precision " +
                             std::to_string(precision));
                EXPECT_FALSE(r.HasProblem());
                // Fixed point rounds at every halving, within 2^-30 per step.
                const double tolerance = (method == 4 && precision <= 3) ? 1e-8 : 1e-12;
                EXPECT_NEAR(r.m_coefficient, c.expected, tolerance);
            }
        }
    }
}

TEST(InbreedingMethods, CountsOfTheWalk)
{
    ScopedInbreedingPrefs prefs(4);
    CLinkageTable table;
    FeedCase(table, Cases()[2]); // full sibs
    CCoefficientResult r;
    table.ComputeForAnimal(5, 4, 4, r);
    EXPECT_EQ(r.m_nGenerations, 4);
    EXPECT_EQ(r.m_nTheoreticalAncestors, 2 + 4 + 8 + 16);
    EXPECT_EQ(r.m_nAncestorsFound, 6); // 3, 1, 2, 4, 1, 2
    EXPECT_EQ(r.m_nUniqueAncestors, 4);
    EXPECT_EQ(r.m_nDuplicateAncestors, 2);
    EXPECT_EQ(r.m_nCommonAncestors, 2);
    EXPECT_EQ(r.m_nGenerationsFound, 2);
    EXPECT_EQ(r.m_nFullGenerations, 2);

    // Only the known side is walked; full generations 0.
    table.SetParents(6, N, 3);
    table.ComputeForAnimal(6, 4, 4, r);
    EXPECT_EQ(r.m_coefficient, 0);
    EXPECT_EQ(r.m_nFullGenerations, 0);
    EXPECT_EQ(r.m_nUniqueAncestors, 3);

    // Generations are clamped: 1 becomes 2, 61 becomes 60, and methods 1 and 2
    // stop at 16.
    table.ComputeForAnimal(5, 1, 4, r);
    EXPECT_EQ(r.m_nGenerations, 2);
    table.ComputeForAnimal(5, 61, 4, r);
    EXPECT_EQ(r.m_nGenerations, 60);
    table.ComputeForAnimal(5, 40, 1, r);
    EXPECT_EQ(r.m_nGenerations, 16);
}

TEST(InbreedingMethods, LockedSubjectAndOpenChangeSetGiveTheEmptyResult)
{
    ScopedInbreedingPrefs prefs(4);
    CLinkageTable table;
    FeedCase(table, Cases()[2]);
    table.SetParents(5, 3, 4, TRUE);
    CCoefficientResult r;
    r.m_nTime = 99;
    table.ComputeForAnimal(5, 8, 4, r);
    EXPECT_EQ(r.m_coefficient, 0);
    EXPECT_EQ(r.m_nUniqueAncestors, 0);
    EXPECT_EQ(r.m_nTime, 0);

    table.SetParents(5, 3, 4, FALSE);
    table.OnBeginChanges(1);
    table.ComputeForAnimal(5, 8, 4, r);
    EXPECT_EQ(r.m_nUniqueAncestors, 0);
    table.ComputeInbreeding(N, 4, 3, 8, 4, r);
    EXPECT_EQ(r.m_nUniqueAncestors, 0);
    EXPECT_EQ(table.GetMemoSize(), 0u);
    table.OnRollbackChanges(CIdList(), CIdList());
    table.ComputeForAnimal(5, 8, 4, r);
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
    EXPECT_EQ(table.GetMemoSize(), 1u);
}

TEST(InbreedingMethods, ProspectiveOffspring)
{
    ScopedInbreedingPrefs prefs(4);
    CLinkageTable table;
    FeedCase(table, Cases()[2]);
    CCoefficientResult r;
    table.ComputeInbreeding(N, 4, 3, 8, 3, r); // the full sibs mated
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
    table.ComputeInbreeding(N, 2, 1, 8, 3, r); // unrelated founders
    EXPECT_EQ(r.m_coefficient, 0);
    EXPECT_EQ(r.m_nCommonAncestors, 0);
}

TEST(InbreedingMethods, ParentsBeyondTheHighestRecordAreUnknownEverywhere)
{
    ScopedInbreedingPrefs prefs(4);
    CLinkageTable table;
    FeedCase(table, Cases()[2]);
    // Animal 4 names a mother that no record holds.
    table.SetParents(4, 1, 90000);
    table.SetParents(3, 1, 2);
    table.SetParents(5, 3, 4);
    EXPECT_EQ(table.GetMother(4), N);
    EXPECT_EQ(table.GetFather(4), 1u);
    EXPECT_FALSE(table.IsInbreedingLocked(90000));
    EXPECT_EQ(table.GetFather(200000), N);
    for (int method = 1; method <= 4; ++method) {
        CCoefficientResult r;
        table.ComputeForAnimal(5, 8, method, r);
        EXPECT_FALSE(r.HasProblem());
        EXPECT_NEAR(r.m_coefficient, 0.125, 1e-8) << method; // half sibs through 1
    }
    EXPECT_EQ(table.CheckCircularity(5, 8), "");
    // A prospective mating naming a parent beyond the register.
    CCoefficientResult r;
    table.ComputeInbreeding(N, 150000, 3, 8, 4, r);
    EXPECT_EQ(r.m_coefficient, 0);
    EXPECT_EQ(r.m_nFullGenerations, 0);
}

TEST(InbreedingMethods, AnAnimalBeyondTheTableHasNoAncestorsAndIsZero)
{
    // The table holds records 0..5; the animals asked are valid record numbers
    // far past it, as a page of a list may ask before the table has grown.
    ScopedInbreedingPrefs prefs(4);
    CLinkageTable table;
    FeedCase(table, Cases()[2]);
    for (DWORD animal : {DWORD(400000), kMaxRecordNumber}) {
        for (int generations : {8, 20}) {
            for (int method = 1; method <= 4; ++method) {
                CCoefficientResult r;
                table.ComputeForAnimal(animal, generations, method, r);
                EXPECT_FALSE(r.HasProblem()) << animal << " " << method;
                EXPECT_EQ(r.m_coefficient, 0) << animal << " " << method;
                EXPECT_EQ(r.m_nUniqueAncestors, 0);
                EXPECT_EQ(r.m_nAncestorsFound, 0);
                EXPECT_EQ(r.m_nFullGenerations, 0);
            }
            EXPECT_EQ(table.CheckCircularity(animal, generations), "");
            CRecordBitset set;
            EXPECT_EQ(table.CollectAncestors(animal, N, N, generations, set), 0);
            EXPECT_EQ(table.CollectCommonAncestors(animal, N, N, generations, set), 0);
        }
    }
    // The table still answers its own animals afterwards: full sibs 3 and 4
    // give their offspring 5 one quarter.
    CCoefficientResult r;
    table.ComputeForAnimal(5, 8, 3, r);
    EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12);
}

TEST(InbreedingTraversal, CircularPedigreesAreDescribed)
{
    ScopedInbreedingPrefs prefs(4);
    {
        // A is its own father.
        CNamedTable table;
        table.m_names = {{1, "A"}};
        table.SetParents(1, 1, N);
        CCoefficientResult r;
        table.ComputeForAnimal(1, 8, 4, r);
        EXPECT_EQ(r.m_nCircularityFrom, 0);
        EXPECT_EQ(r.m_nCircularityTo, 1);
        EXPECT_EQ(r.m_text, "Circularity detected, G0-1:\nA-> A\n");
        EXPECT_EQ(r.FormatPositionCode(), "!G0-1");
    }
    {
        // X is its own grandfather: X's father P has the father X.
        CNamedTable table;
        table.m_names = {{1, "X"}, {2, "P"}};
        table.SetParents(1, 2, N);
        table.SetParents(2, 1, N);
        CCoefficientResult r;
        table.ComputeForAnimal(1, 8, 4, r);
        EXPECT_EQ(r.m_nCircularityFrom, 0);
        EXPECT_EQ(r.m_nCircularityTo, 2);
        EXPECT_EQ(r.m_text, "Circularity detected, G0-2:\nX-> \nP-> X\n");
        EXPECT_EQ(table.CheckCircularity(1, 8), "Circularity detected, G0-2: X->  P-> X ");
    }
    {
        // A subject S whose father A has the father B, whose father C has the
        // father A.
        CNamedTable table;
        table.m_names = {{1, "A"}, {2, "B"}, {3, "C"}, {4, "S"}};
        table.SetParents(1, 2, N);
        table.SetParents(2, 3, N);
        table.SetParents(3, 1, N);
        table.SetParents(4, 1, N);
        for (int method = 1; method <= 4; ++method) {
            CCoefficientResult r;
            table.ComputeForAnimal(4, 8, method, r);
            EXPECT_EQ(r.m_nCircularityFrom, 1);
            EXPECT_EQ(r.m_nCircularityTo, 4);
            EXPECT_EQ(r.m_text, "Circularity detected, G1-4:\nA-> \nB-> \nC-> A\n");
        }
    }
    {
        // A circle only the second phase finds: the dam's line reaches M, whose
        // father K was listed on the sire's side; K's mother is M again, which the
        // walk never follows because K repeats.
        CNamedTable table;
        table.m_names = {{1, "K"}, {2, "M"}, {3, "S"}, {4, "D"}, {5, "Z"}};
        table.SetParents(1, N, N); // K as the walk first lists him
        table.SetParents(3, 1, N); // S: sire K
        table.SetParents(2, 1, N); // M: father K
        table.SetParents(4, N, 2); // D: mother M
        table.SetParents(5, 3, 4); // Z: sire S, dam D
        CCoefficientResult r;
        table.ComputeForAnimal(5, 8, 4, r);
        EXPECT_FALSE(r.HasProblem());
        table.SetParents(1, N, 2); // now K's mother is M, M's father is K
        table.ComputeForAnimal(5, 8, 4, r);
        EXPECT_GT(r.m_nCircularityTo, 0);
        EXPECT_NE(table.CheckCircularity(5, 8), "");
    }
    CLinkageTable table;
    FeedCase(table, Cases()[2]);
    EXPECT_EQ(table.CheckCircularity(5, 8), "");
}

TEST(InbreedingTraversal, ParentsEnteredAfterTheirOffspringAreNoCircleAndACircleAmongThemIsFound)
{
    // Entered offspring first: S (1) = P (5) x Q (6), full sibs of G (7) x H (8), so
    // every parent link goes to a later record. By hand F(S) = a(P, Q) / 2 = 1/4.
    ScopedInbreedingPrefs prefs(4);
    CNamedTable table;
    table.m_names = {{1, "S"}, {5, "P"}, {6, "Q"}, {7, "G"}, {8, "H"}};
    table.SetParents(1, 5, 6);
    table.SetParents(5, 7, 8);
    table.SetParents(6, 7, 8);
    table.SetParents(7, N, N);
    table.SetParents(8, N, N);
    for (int method = 1; method <= 4; ++method) {
        CCoefficientResult r;
        table.ComputeForAnimal(1, 8, method, r);
        EXPECT_FALSE(r.HasProblem()) << method;
        EXPECT_NEAR(r.m_coefficient, 0.25, 1e-12) << method;
    }
    EXPECT_EQ(table.CheckCircularity(1, 8), "");
    // H's father is now Q: Q's mother is H and H's father is Q, a circle.
    table.SetParents(8, 6, N);
    CCoefficientResult r;
    table.ComputeForAnimal(1, 8, 4, r);
    EXPECT_GT(r.m_nCircularityTo, 0);
    EXPECT_NE(table.CheckCircularity(1, 8), "");
}

TEST(InbreedingTraversal, ACircleMetBelowARepeatedAncestorIsReportedWhereTheWalkMeetsIt)
{
    // S's only parent is M, with the father P and the mother Q. P's father W
    // heads a line of ten that ends in C8, listed at the last generation; P's
    // mother X has the mother Q, whose father C1 heads the line C1 .. C7, C8, and
    // C8's father is X: a circle X, Q, C1 .. C8, X that the walk through P
    // never closes within twelve generations. Walking on from M's mother Q, the
    // walk reaches X again at depth 11, and X's mother Q at depth 12, where Q is
    // already on the path at depth 2.
    ScopedInbreedingPrefs prefs(1);
    CNamedTable table;
    table.m_names = {{1, "S"}, {2, "M"}, {3, "P"}, {4, "Q"}, {5, "W"}, {6, "X"}};
    for (DWORD c = 15; c <= 22; ++c)
        table.m_names[c] = "C" + std::to_string(c - 14);
    table.SetParents(1, N, 2);
    table.SetParents(2, 3, 4);
    table.SetParents(3, 5, 6);
    const DWORD line[] = {5, 7, 8, 9, 10, 11, 12, 13, 14, 22};
    for (size_t k = 0; k + 1 < std::size(line); ++k)
        table.SetParents(line[k], line[k + 1], N);
    table.SetParents(6, N, 4);
    table.SetParents(4, 15, N);
    for (DWORD c = 15; c < 22; ++c)
        table.SetParents(c, c + 1, N);
    table.SetParents(22, 6, N);

    const char* const text = "Circularity detected, G2-12:\nQ-> \nC1-> \nC2-> \nC3-> \nC4-> \nC5-> \nC6-> \n"
                             "C7-> \nC8-> \nX-> Q\n";
    CCoefficientResult r;
    table.ComputeForAnimal(1, 12, 4, r);
    EXPECT_EQ(r.FormatPositionCode(), "!G2-12");
    EXPECT_EQ(r.m_text, text);
    EXPECT_EQ(r.m_coefficient, 0.0);
    EXPECT_EQ(table.CheckCircularity(1, 12),
              "Circularity detected, G2-12: Q->  C1->  C2->  C3->  C4->  C5->  C6->  C7->  C8->  X-> Q ");
}

TEST(InbreedingTraversal, MemoHoldsUntilTheDataChanges)
{
    ScopedInbreedingPrefs prefs(4);
    CLinkageTable table;
    FeedCase(table, Cases()[2]);
    CCoefficientResult a, b;
    table.ComputeForAnimal(5, 8, 4, a);
    a.m_nTime = 0;
    table.ComputeForAnimal(5, 8, 3, b);
    table.ComputeForAnimal(5, 9, 3, b);
    EXPECT_EQ(table.GetMemoSize(), 3u);
    table.ComputeForAnimal(5, 8, 4, b);
    EXPECT_EQ(table.GetMemoSize(), 3u);

    // A commit (also one that changed no animal) empties the memo.
    table.OnBeginChanges(1);
    table.OnEndChanges(1);
    EXPECT_EQ(table.GetMemoSize(), 0u);
    table.ComputeForAnimal(5, 8, 4, b);
    table.OnRecordRemoved(7);
    EXPECT_EQ(table.GetMemoSize(), 0u);
    table.ComputeForAnimal(5, 8, 4, b);
    table.OnAllRecordsRemoved();
    EXPECT_EQ(table.GetMemoSize(), 0u);
}

TEST(InbreedingTraversal, CollectsAncestorsAndCommonAncestors)
{
    ScopedInbreedingPrefs prefs(4);
    CLinkageTable table;
    FeedCase(table, Cases()[3]); // half sibs: 6 = (4, 5), 4 = (1, 2), 5 = (1, 3)
    CRecordBitset all, common;
    EXPECT_EQ(table.CollectAncestors(6, N, N, 8, all), 5);
    for (LONG n : {1, 2, 3, 4, 5})
        EXPECT_TRUE(all.IsSet(n)) << n;
    EXPECT_FALSE(all.IsSet(6));
    EXPECT_EQ(table.CollectCommonAncestors(6, N, N, 8, common), 1);
    EXPECT_TRUE(common.IsSet(1));
    // Asked again, the set gains nothing.
    EXPECT_EQ(table.CollectAncestors(6, N, N, 8, all), 0);
    // A prospective mating of 4 and 5.
    CRecordBitset mating;
    EXPECT_EQ(table.CollectCommonAncestors(N, 5, 4, 8, mating), 1);
    // Circular pedigrees report failure.
    table.SetParents(1, 6, N);
    CRecordBitset none;
    EXPECT_EQ(table.CollectAncestors(6, N, N, 8, none), -1);
}

TEST(InbreedingMethods, DepthCutOfMethodFourAndTheFullListOfMethodThree)
{
    // The sire's sire is 1, also the dam's great-grandsire: with 3 generations
    // the path through the dam reaches 1's offspring 2 only at generation 3, so
    // method 4 cuts 2's parents while method 3 keeps them because 1 is listed
    // through the sire.
    ScopedInbreedingPrefs prefs(4);
    CLinkageTable table;
    table.SetParents(1, N, N);
    table.SetParents(9, N, N);
    table.SetParents(2, 1, 9); // offspring of 1
    table.SetParents(3, 2, N);
    table.SetParents(4, 3, N); // dam: 4 -> 3 -> 2 -> 1
    table.SetParents(5, 1, N); // sire: 5 -> 1
    table.SetParents(6, 5, 4);
    CCoefficientResult r3, r4;
    table.ComputeForAnimal(6, 3, 3, r3);
    table.ComputeForAnimal(6, 3, 4, r4);
    // Paths 5-1 and 4-3-2-1: F = (1/2)^(1+3+1) = 1/32 when counted.
    EXPECT_NEAR(r3.m_coefficient, 1.0 / 32, 1e-12);
    EXPECT_EQ(r4.m_coefficient, 0);
    table.ComputeForAnimal(6, 4, 4, r4);
    EXPECT_NEAR(r4.m_coefficient, 1.0 / 32, 1e-12);
}

namespace {

void ExpectAgreementWithReference(const char* name, const std::vector<int>& methods, int generations, int precision,
                                  double tolerance, int megs = 1, int* fallbacks = nullptr)
{
    ScopedInbreedingPrefs prefs(precision, megs);
    const auto rows = ReadPedigree(std::string("data/pedigree/") + name + ".csv");
    const auto expected = ReadCoefficients(std::string("data/pedigree/") + name + "_coi.csv");
    ASSERT_FALSE(rows.empty());
    for (int method : methods) {
        CLinkageTable table;
        Feed(table, rows);
        int compared = 0;
        for (const Row& row : rows) {
            CCoefficientResult r;
            table.ComputeForAnimal(row.id, generations, method, r);
            ASSERT_FALSE(r.HasProblem()) << row.id;
            ASSERT_NEAR(r.m_coefficient, expected.at(row.id), tolerance)
                << name << " animal " << row.id << " method " << method;
            ++compared;
        }
        EXPECT_EQ(compared, int(rows.size()));
        if (fallbacks)
            *fallbacks += table.GetFallbackCount();
    }
}

} // namespace

TEST(InbreedingMethods, EveryMethodAgreesWithTheReferenceOnARandomPedigree)
{
    ExpectAgreementWithReference("random_160_6", {1, 2, 3, 4}, 8, 4, 1e-9);
    ExpectAgreementWithReference("random_160_6", {4}, 8, 1, 1e-8);
}

TEST(InbreedingMethods, TabularMethodsAgreeWithTheReferenceOverTwelveGenerations)
{
    ExpectAgreementWithReference("random_400_12", {3, 4}, 20, 4, 1e-9);
    ExpectAgreementWithReference("random_400_12", {1, 2}, 16, 4, 1e-9);
}

TEST(InbreedingMethods, RunningOutOfCellsFallsBackToTheSameValues)
{
    // The last animals of this pedigree need more relationship cells than one
    // megabyte holds, but not more than sixteen.
    ScopedInbreedingPrefs prefs(4);
    const auto rows = ReadPedigree("data/pedigree/random_6000_16.csv");
    const auto expected = ReadCoefficients("data/pedigree/random_6000_16_coi.csv");
    for (int megs : {1, 16}) {
        InbreedingWorkingBufferSizeInMegs = megs;
        CLinkageTable table;
        Feed(table, rows);
        for (DWORD id : {5999u, 6000u}) {
            for (int method : {3, 4}) {
                // The full tabular computation of so many cells is slow; one is enough.
                if (megs == 16 && (method == 3 || id == 5999))
                    continue;
                CCoefficientResult r;
                table.ComputeForAnimal(id, 20, method, r);
                ASSERT_FALSE(r.HasProblem());
                EXPECT_NEAR(r.m_coefficient, expected.at(id), 1e-9) << id << " megs " << megs;
            }
        }
        if (megs == 1)
            EXPECT_GT(table.GetFallbackCount(), 0);
        else
            EXPECT_EQ(table.GetFallbackCount(), 0);
    }
}

TEST(InbreedingMethods, WholePedigreePassGivesEachAnimalsOwnValue)
{
    ScopedInbreedingPrefs prefs(4);
    const auto rows = ReadPedigree("data/pedigree/random_400_12.csv");
    const auto expected = ReadCoefficients("data/pedigree/random_400_12_coi.csv");
    CLinkageTable table;
    Feed(table, rows);
    std::vector<double> all;
    table.ComputeAllInbreeding(20, 4, all);
    ASSERT_EQ(all.size(), rows.size() + 1);
    for (const Row& row : rows)
        ASSERT_NEAR(all[row.id], expected.at(row.id), 1e-12) << row.id;

    // With 5 generations the depth cut shortens the late animals' pedigrees, and
    // a locked animal hides its ancestry: those values are the walk's own.
    table.SetParents(rows[100].id, rows[100].sire ? rows[100].sire : N, rows[100].dam ? rows[100].dam : N, TRUE);
    for (int method : {3, 4}) {
        table.ComputeAllInbreeding(5, method, all);
        for (const Row& row : rows) {
            CCoefficientResult r;
            table.ComputeForAnimal(row.id, 5, method, r);
            ASSERT_NEAR(all[row.id], r.m_coefficient, 1e-12) << row.id << " method " << method;
        }
    }
    // Fixed point: every animal is the walk's, rounding included.
    InbreedingPrecision = 2;
    table.ComputeAllInbreeding(20, 4, all);
    for (DWORD id : {50u, 200u, 399u}) {
        CCoefficientResult r;
        table.ComputeForAnimal(id, 20, 4, r);
        EXPECT_EQ(all[id], r.m_coefficient);
    }
}

TEST(InbreedingMethods, WholePedigreePassMovesTheProgressBarAndStopsOnCancel)
{
    ScopedInbreedingPrefs prefs(1);
    const auto rows = ReadPedigree("data/pedigree/random_400_12.csv");
    ASSERT_FALSE(rows.empty());
    CLinkageTable table;
    Feed(table, rows);
    std::vector<double> all;
    {
        CProgressWnd progress;
        ASSERT_TRUE(progress.Begin(nullptr, IDI_PROGRESS, nullptr, "Inbreeding", PWO_BAR | PWO_CANCEL));
        EXPECT_TRUE(table.ComputeAllInbreeding(6, 4, all, &progress));
        EXPECT_EQ(progress.m_nPos, int(rows.size()) + 1);
        EXPECT_EQ(progress.m_nMax, int(rows.size()) + 1);
        progress.End();
    }
    CCoefficientResult last;
    table.ComputeForAnimal(400, 6, 4, last);
    EXPECT_GT(last.m_coefficient, 0);
    EXPECT_EQ(all[400], last.m_coefficient);
    {
        // Cancel pressed: the pass stops before the animals and says so.
        CProgressWnd progress;
        ASSERT_TRUE(progress.Begin(nullptr, IDI_PROGRESS, nullptr, "Inbreeding", PWO_BAR | PWO_CANCEL));
        progress.OnCancel();
        EXPECT_FALSE(table.ComputeAllInbreeding(6, 4, all, &progress));
        EXPECT_EQ(all[400], 0);
        progress.End();
    }
}

namespace {

// A pedigree without a repeat: animal k has the father 2k and the mother 2k + 1, so
// animal 1 has 2^(g + 1) - 2 distinct ancestors within g generations.
void FeedBinaryTree(CLinkageTable& table, int generations)
{
    const DWORD first = DWORD(1) << generations, last = (DWORD(1) << (generations + 1)) - 1;
    for (DWORD k = 1; k < first; ++k)
        table.SetParents(k, 2 * k, 2 * k + 1);
    for (DWORD k = first; k <= last; ++k)
        table.SetParents(k, N, N);
}

} // namespace

TEST(InbreedingTraversal, LimitsOfDistinctAncestorsAndOfTheWorkingBuffer)
{
    ScopedInbreedingPrefs prefs(4, 1);
    {
        // Exactly 65,534 distinct ancestors: the limit is reached.
        CLinkageTable table;
        FeedBinaryTree(table, 15);
        CCoefficientResult r;
        table.ComputeForAnimal(1, 15, 4, r);
        EXPECT_EQ(r.m_nUniqueAncestors, 65534);
        EXPECT_TRUE(r.m_bTooManyAncestors);
        EXPECT_EQ(r.FormatPositionCode(), "!E");
        EXPECT_EQ(table.CheckCircularity(1, 15), "Too many unique ancestors - unable to detect circularities");
        CRecordBitset set;
        EXPECT_EQ(table.CollectAncestors(1, N, N, 15, set), -1);
    }
    {
        // 32,766 ancestors fit the list, but their entries need more than one megabyte.
        CLinkageTable table;
        FeedBinaryTree(table, 14);
        CCoefficientResult r;
        table.ComputeForAnimal(1, 14, 3, r);
        EXPECT_EQ(r.m_nUniqueAncestors, 32766);
        EXPECT_TRUE(r.m_bTooManyAncestors);
        InbreedingWorkingBufferSizeInMegs = 2;
        table.ComputeForAnimal(1, 14, 4, r);
        EXPECT_FALSE(r.m_bTooManyAncestors);
        EXPECT_EQ(r.m_coefficient, 0);
        EXPECT_EQ(r.m_nFullGenerations, 14);
        std::vector<double> all;
        InbreedingWorkingBufferSizeInMegs = 1;
        table.ComputeAllInbreeding(14, 3, all);
        EXPECT_EQ(all[1], 0);
    }
}

// Methods 1 and 2 differ in the budget they give a common ancestor's own parents when it is
// met through two paths of different length. Here A (5) is inbred, the offspring of full
// sibs P (3) and Q (4) of founders X (1) and Y (2), so F(A) = 1/4; A is the sire of the
// pup S (8) and also the sire of its dam D (7, out of the unrelated founder M, 6).
// By Wright's rule F(S) = (1/2)^(0 + 1 + 1) (1 + F(A)) over the one path pair S-A, S-D-A.
// In the recursion with G generations A is met with G - 1 left as the sire and G - 2 left
// as the dam's sire; its parents then get min - 1 = G - 3 (method 1) or max - 1 = G - 2
// (method 2), and F(A) counts only when P and Q still reach their shared parents, that is
// with at least 1 left. So with G = 3 method 1 misses F(A), F(S) = 1/4 (1 + 0) = 0.25,
// while method 2 counts it, F(S) = 1/4 (1 + 1/4) = 0.3125; with G = 4 both give 0.3125.
TEST(InbreedingMethods, AnInbredCommonAncestorMetAtTwoDepthsTellsMethodsOneAndTwoApart)
{
    ScopedInbreedingPrefs prefs(4);
    CLinkageTable table;
    table.SetParents(1, N, N); // X
    table.SetParents(2, N, N); // Y
    table.SetParents(3, 1, 2); // P
    table.SetParents(4, 1, 2); // Q
    table.SetParents(5, 3, 4); // A
    table.SetParents(6, N, N); // M
    table.SetParents(7, 5, 6); // D
    table.SetParents(8, 5, 7); // S
    struct Case {
        int generations, method;
        double expected;
    } cases[] = {{3, 1, 0.25}, {3, 2, 0.3125}, {4, 1, 0.3125}, {4, 2, 0.3125}};
    for (const Case& c : cases) {
        CCoefficientResult r;
        table.ComputeForAnimal(8, c.generations, c.method, r);
        EXPECT_FALSE(r.HasProblem());
        EXPECT_NEAR(r.m_coefficient, c.expected, 1e-12) << c.generations << " generations, method " << c.method;
    }
}
