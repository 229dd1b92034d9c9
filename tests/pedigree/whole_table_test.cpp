// The whole table of coefficients: an animal answered from one pass over the whole
// pedigree reads what its own walk gives, on pedigrees whose values are worked out
// by hand and on a generated one checked against the reference program's values;
// the table is dropped when a parent, a lock, the record limit or a setting changes.
#include "pedigree/coefficient_fields.h"
#include "pedigree/linkage_table.h"
#include "platform/collections/coll_arrays.h"
#include "tests/pedigree/pedigree_test_util.h"

#include <gtest/gtest.h>

#include <string>

using namespace pedtest;

namespace {

constexpr DWORD N = kNoRecord;

CStringArray Args(const char* kind, int generations, int method)
{
    CStringArray a;
    a.Add(kind);
    a.Add(std::to_string(generations).c_str());
    a.Add(std::to_string(method).c_str());
    return a;
}

// Founders A (1), B (2) and K (10); full sibs C (3) and D (4) of A x B. By hand, with
// a(x, y) the additive relationship and F = a(sire, dam) / 2:
//   E (5) = C x D: a(C, D) = 1/2, F = 1/4;
//   G (6) = E x C: a(E, C) = (a(C, C) + a(D, C)) / 2 = 3/4, F = 3/8;
//   H (7) = E x E: F = (1 + F(E)) / 2 = 5/8;
//   I (8) = G x H: a(G, H) = a(G, E) = (a(E, E) + a(C, E)) / 2 = (5/4 + 3/4) / 2 = 1, F = 1/2;
//   J (9) = C x K: F = 0;  L (11) = J x D: a(J, D) = (a(C, D) + a(K, D)) / 2 = 1/4, F = 1/8.
struct HandValue {
    DWORD animal;
    double f;
};
const HandValue kHand[] = {{1, 0}, {3, 0}, {5, 0.25}, {6, 0.375}, {7, 0.625}, {8, 0.5}, {9, 0}, {11, 0.125}};

void FeedHandPedigree(CLinkageTable& table)
{
    table.SetParents(1, N, N);
    table.SetParents(2, N, N);
    table.SetParents(3, 1, 2);
    table.SetParents(4, 1, 2);
    table.SetParents(5, 3, 4);
    table.SetParents(6, 5, 3);
    table.SetParents(7, 5, 5);
    table.SetParents(8, 6, 7);
    table.SetParents(9, 3, 10);
    table.SetParents(10, N, N);
    table.SetParents(11, 9, 4);
}

} // namespace

TEST(WholeTable, EachAnimalReadsItsHandValueAnimalByAnimalAndFromThePass)
{
    struct Setting {
        int precision, generations, method;
    };
    // Full depth in floating point (one pass), the defaults (fixed point, ten
    // generations: every animal walked) and the other methods.
    const Setting settings[] = {{4, 60, 4}, {1, 10, 4}, {4, 10, 3}, {1, 60, 3}, {4, 8, 1}, {4, 8, 2}};
    for (const Setting& s : settings) {
        SCOPED_TRACE("precision " + std::to_string(s.precision) + " generations " + std::to_string(s.generations) +
                     " method " + std::to_string(s.method));
        ScopedInbreedingPrefs prefs(s.precision);
        CLinkageTable table;
        FeedHandPedigree(table);
        // Animal by animal first: no table is kept for a handful of walks.
        for (const HandValue& h : kHand) {
            CCoefficientResult r;
            table.ComputeForAnimal(h.animal, s.generations, s.method, r);
            EXPECT_EQ(r.m_coefficient, h.f) << h.animal;
            EXPECT_EQ(ComputeAnimalCoefficientText(table, h.animal, Args("0", s.generations, s.method)),
                      FormatPercent(h.f));
        }
        ASSERT_TRUE(table.PrepareWholeTable(s.generations, s.method));
        EXPECT_TRUE(table.HasWholeTable(s.generations, s.method));
        table.EmptyMemo();
        for (const HandValue& h : kHand) {
            double f = -1;
            ASSERT_TRUE(table.LookupWholeTable(h.animal, s.generations, s.method, f)) << h.animal;
            EXPECT_EQ(f, h.f) << h.animal;
            // The walk still counts the ancestors of an animal of the table.
            CCoefficientResult r;
            table.ComputeForAnimal(h.animal, s.generations, s.method, r);
            EXPECT_EQ(r.m_coefficient, h.f) << h.animal;
            EXPECT_EQ(ComputeAnimalCoefficientText(table, h.animal, Args("0", s.generations, s.method)),
                      FormatPercent(h.f));
        }
        // I's walk lists G, H, E, C, D, A and B.
        CCoefficientResult i;
        table.ComputeForAnimal(8, s.generations, s.method, i);
        EXPECT_EQ(i.m_nUniqueAncestors, 7);
        EXPECT_EQ(ComputeAnimalCoefficientText(table, 8, Args("5", s.generations, s.method)), "7");
    }
}

TEST(WholeTable, AGeneratedPedigreeAtFullDepthReadsTheReferenceValuesBothWays)
{
    // Every animal of the generated closed pedigree, animal by animal and from the
    // pass, against the reference program's values, to the last bit.
    ScopedInbreedingPrefs prefs(4, 4);
    const auto rows = ReadPedigree("data/pedigree/random_400_12.csv");
    const auto expected = ReadCoefficients("data/pedigree/random_400_12_coi.csv");
    ASSERT_EQ(rows.size(), 400u);
    CLinkageTable walked, passed;
    Feed(walked, rows);
    Feed(passed, rows);
    ASSERT_TRUE(passed.PrepareWholeTable(60, 4));
    int inbred = 0;
    for (const Row& row : rows) {
        const double want = expected.at(row.id);
        CCoefficientResult r;
        walked.ComputeForAnimal(row.id, 60, 4, r);
        EXPECT_EQ(r.m_coefficient, want) << row.id;
        double f = -1;
        ASSERT_TRUE(passed.LookupWholeTable(row.id, 60, 4, f)) << row.id;
        EXPECT_EQ(f, want) << row.id;
        inbred += want > 0;
    }
    EXPECT_GT(inbred, 100);
}

TEST(WholeTable, AnimalsWhoseWalkReportsAProblemOrIsLockedAreLeftToTheirWalk)
{
    ScopedInbreedingPrefs prefs(4);
    CNamedTable table;
    FeedHandPedigree(table);
    table.m_names = {{20, "X"}, {21, "P"}};
    // X (20) has the father P (21), whose father is X: a circle. E is locked.
    table.SetParents(20, 21, N);
    table.SetParents(21, 20, N);
    table.SetParents(5, 3, 4, TRUE);
    ASSERT_TRUE(table.PrepareWholeTable(60, 4));
    double f = -1;
    EXPECT_FALSE(table.LookupWholeTable(20, 60, 4, f));
    EXPECT_FALSE(table.LookupWholeTable(5, 60, 4, f));
    EXPECT_EQ(ComputeAnimalCoefficientText(table, 20, Args("0", 60, 4)), "!G0-2");
    // The locked E shows the empty result: no generations for the rate either.
    EXPECT_EQ(ComputeAnimalCoefficientText(table, 5, Args("0", 60, 4)), "0.0000%");
    EXPECT_EQ(ComputeAnimalCoefficientText(table, 5, Args("12", 60, 4)), "0");
    // Below a locked E, G and H lose E's ancestry: G = E x C with E a founder is 0.
    ASSERT_TRUE(table.LookupWholeTable(6, 60, 4, f));
    EXPECT_EQ(f, 0.0);
}

TEST(WholeTable, AParentChangeOrASettingChangeDropsTheTable)
{
    ScopedInbreedingPrefs prefs(4, 1);
    CLinkageTable table;
    FeedHandPedigree(table);
    ASSERT_TRUE(table.PrepareWholeTable(60, 4));
    double f = 0;
    ASSERT_TRUE(table.LookupWholeTable(11, 60, 4, f));
    EXPECT_EQ(f, 0.125);
    // Another table for other generations or another method.
    EXPECT_FALSE(table.HasWholeTable(30, 4));
    EXPECT_FALSE(table.HasWholeTable(60, 3));

    // L's mother becomes E: a(J, E) = (a(C, E) + a(K, E)) / 2 = 3/8, F = 3/16.
    const DWORD revision = table.GetRevision();
    table.SetParents(11, 9, 5);
    EXPECT_NE(table.GetRevision(), revision);
    EXPECT_FALSE(table.HasWholeTable(60, 4));
    EXPECT_FALSE(table.LookupWholeTable(11, 60, 4, f));
    EXPECT_EQ(ComputeAnimalCoefficientText(table, 11, Args("0", 60, 4)), "18.7500%");
    ASSERT_TRUE(table.PrepareWholeTable(60, 4));
    ASSERT_TRUE(table.LookupWholeTable(11, 60, 4, f));
    EXPECT_EQ(f, 0.1875);

    // Each inbreeding preference the values depend on.
    InbreedingPrecision = 3;
    EXPECT_FALSE(table.HasWholeTable(60, 4));
    InbreedingPrecision = 4;
    EXPECT_TRUE(table.HasWholeTable(60, 4));
    InbreedingWorkingBufferSizeInMegs = 2;
    EXPECT_FALSE(table.LookupWholeTable(11, 60, 4, f));
    InbreedingWorkingBufferSizeInMegs = 1;
    EXPECT_TRUE(table.HasWholeTable(60, 4));

    // A new record beyond the last: a link to it may have read as unknown before.
    table.SetParents(12, N, N);
    EXPECT_FALSE(table.HasWholeTable(60, 4));
    // A lock, and emptying the table.
    ASSERT_TRUE(table.PrepareWholeTable(60, 4));
    table.SetParents(3, 1, 2, TRUE);
    EXPECT_FALSE(table.HasWholeTable(60, 4));
    ASSERT_TRUE(table.PrepareWholeTable(60, 4));
    table.Clear();
    EXPECT_FALSE(table.HasWholeTable(60, 4));
}

TEST(WholeTable, NothingIsKeptOrAnsweredWhileAChangeSetIsOpen)
{
    ScopedInbreedingPrefs prefs(4, 1);
    CLinkageTable table;
    FeedHandPedigree(table);
    ASSERT_TRUE(table.PrepareWholeTable(60, 4));
    table.OnBeginChanges(1);
    double f = 0;
    EXPECT_FALSE(table.LookupWholeTable(5, 60, 4, f));
    EXPECT_FALSE(table.PrepareWholeTable(30, 4));
    // Ended without a change to any parent: the table is still good.
    table.OnEndChanges(1);
    EXPECT_TRUE(table.LookupWholeTable(5, 60, 4, f));
    EXPECT_EQ(f, 0.25);
}

namespace {

// Three small families and a deeper loop, all worked by hand (a(x, y) the additive
// relationship, F = a(sire, dam) / 2):
//   full sibs 3 and 4 of founders 1 x 2: 5 = 3 x 4, a(3, 4) = 1/2, F = 1/4;
//   half sibs 9 = 6 x 7 and 10 = 6 x 8: 11 = 9 x 10, a(9, 10) = 1/4, F = 1/8;
//   parent x offspring: 14 = 12 x 13, 15 = 12 x 14, a(12, 14) = 1/2, F = 1/4;
//   the loop: C (16) = 26 x 27, D (17) founder; full sibs A (18) and B (19) of C x D;
//   M (20) = A x B: F(M) = a(A, B) / 2 = 1/4; Q (22) = R (21) x M; X (24) = Q x Z (23);
//   S (25) = X x M: a(Q, M) = (a(R, M) + a(M, M)) / 2 = (0 + 5/4) / 2 = 5/8,
//   a(X, M) = (a(Q, M) + a(Z, M)) / 2 = 5/16, F(S) = 5/32.
// S's walk goes sire first through X and Q and meets M three generations up, where a
// walk of three generations goes no further; M's parents are met only when M comes
// again as S's dam, one generation up, and only from there does M's own inbreeding
// count. M's grandsire C comes again through B no nearer than through A, with nothing
// new above it. Within two generations Q, Z, A and B are the last listed and bring no
// parents: F(S) = 0.
const DWORD kLoopFamilies[][3] = {
    {1, N, N},    {2, N, N},  {3, 1, 2},    {4, 1, 2},    {5, 3, 4},    {6, N, N},    {7, N, N},
    {8, N, N},    {9, 6, 7},  {10, 6, 8},   {11, 9, 10},  {12, N, N},   {13, N, N},   {14, 12, 13},
    {15, 12, 14}, {26, N, N}, {27, N, N},   {16, 26, 27}, {17, N, N},   {18, 16, 17}, {19, 16, 17},
    {20, 18, 19}, {21, N, N}, {22, 21, 20}, {23, N, N},   {24, 22, 23}, {25, 24, 20},
};

double LoopFamiliesHandValue(DWORD animal, int generations)
{
    switch (animal) {
    case 5:
    case 15:
    case 20:
        return 0.25;
    case 11:
        return 0.125;
    case 25:
        return generations >= 3 ? 0.15625 : 0.0;
    default:
        return 0.0;
    }
}

} // namespace

TEST(WholeTable, TheWalksOfThePassListAnAncestorMetNearerAgainWithItsOwnAncestry)
{
    struct Setting {
        int precision, generations;
    };
    // Fixed point walks every animal in the pass; floating point walks those the depth
    // cut reaches.
    const Setting settings[] = {{1, 2}, {1, 3}, {1, 10}, {4, 2}, {4, 3}, {4, 10}};
    for (const Setting& s : settings) {
        SCOPED_TRACE("precision " + std::to_string(s.precision) + " generations " + std::to_string(s.generations));
        ScopedInbreedingPrefs prefs(s.precision);
        CLinkageTable walked, passed;
        for (const auto& a : kLoopFamilies) {
            walked.SetParents(a[0], a[1], a[2]);
            passed.SetParents(a[0], a[1], a[2]);
        }
        std::vector<double> all;
        ASSERT_TRUE(passed.ComputeAllInbreeding(s.generations, 4, all));
        ASSERT_EQ(all.size(), 28u);
        // Fixed point rounds at every halving, within 2^-30 per step.
        const double tolerance = s.precision <= 3 ? 1e-8 : 0.0;
        for (const auto& a : kLoopFamilies) {
            CCoefficientResult r;
            walked.ComputeForAnimal(a[0], s.generations, 4, r);
            EXPECT_NEAR(r.m_coefficient, LoopFamiliesHandValue(a[0], s.generations), tolerance) << a[0];
            EXPECT_EQ(all[a[0]], r.m_coefficient) << a[0];
        }
        // S's own walk still lists every ancestor within the generations: X, M, Q, Z,
        // A, B, then R, C, D and at four generations C's parents.
        CCoefficientResult r;
        walked.ComputeForAnimal(25, s.generations, 4, r);
        EXPECT_EQ(r.m_nUniqueAncestors, s.generations == 2 ? 6 : s.generations == 3 ? 9 : 11);
    }
}

TEST(WholeTable, TheFieldReadsEachAnimalsOwnWalkAcrossDepthsAndAfterAParentChanges)
{
    // Every animal of the generated pedigree through the field, once the whole table
    // at full depth is kept: at full depth the reference's values; asked at six
    // generations, each animal's own walk at six; after a parent changes, the walks
    // of a table fed the new pedigree.
    ScopedInbreedingPrefs prefs(4, 4);
    const auto rows = ReadPedigree("data/pedigree/random_400_12.csv");
    const auto expected = ReadCoefficients("data/pedigree/random_400_12_coi.csv");
    ASSERT_EQ(rows.size(), 400u);
    CLinkageTable listed, walked;
    Feed(listed, rows);
    Feed(walked, rows);
    ASSERT_TRUE(listed.PrepareWholeTable(60, 4));
    for (const Row& row : rows)
        ASSERT_EQ(ComputeAnimalCoefficientText(listed, row.id, Args("0", 60, 4)), FormatPercent(expected.at(row.id)))
            << row.id;
    int differs = 0;
    for (const Row& row : rows) {
        CCoefficientResult six;
        walked.ComputeForAnimal(row.id, 6, 4, six);
        ASSERT_EQ(ComputeAnimalCoefficientText(listed, row.id, Args("0", 6, 4)), FormatPercent(six.m_coefficient))
            << row.id;
        differs += FormatPercent(six.m_coefficient) != FormatPercent(expected.at(row.id));
    }
    EXPECT_GT(differs, 10);
    ASSERT_TRUE(listed.PrepareWholeTable(60, 4));

    // The last animal's sire becomes its dam's sire, in both tables: the kept table
    // goes, and every animal reads its walk on the new pedigree.
    const Row last = rows.back();
    const DWORD damSire = [&] {
        for (const Row& r : rows)
            if (r.id == last.dam)
                return r.sire ? r.sire : N;
        return N;
    }();
    ASSERT_NE(damSire, N);
    listed.SetParents(last.id, damSire, last.dam);
    walked.SetParents(last.id, damSire, last.dam);
    EXPECT_FALSE(listed.HasWholeTable(60, 4));
    for (const Row& row : rows) {
        CCoefficientResult full;
        walked.ComputeForAnimal(row.id, 60, 4, full);
        ASSERT_EQ(ComputeAnimalCoefficientText(listed, row.id, Args("0", 60, 4)), FormatPercent(full.m_coefficient))
            << row.id;
    }
    // The last animal is now of a sire and his daughter: at least a quarter.
    CCoefficientResult mated;
    walked.ComputeForAnimal(last.id, 60, 4, mated);
    EXPECT_GE(mated.m_coefficient, 0.25);
}
