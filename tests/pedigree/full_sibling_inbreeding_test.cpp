// Full siblings asked one after the other, as a list's column asks them: a
// sibling may take its brother's remembered answer only where its own walk
// would give exactly that answer. On hand-worked pedigrees: siblings whose
// parents are half sibs, and a sibling that is itself an ancestor of its
// siblings (a circle), met within the generations asked or read just beyond
// them, and a locked sibling the walks step over.
#include "pedigree/linkage_table.h"
#include "tests/pedigree/pedigree_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace pedtest;

namespace {

constexpr DWORD N = kNoRecord;
// Y the dam of both parents; Q, the sire of F, is a son of B, so that B is
// its own great-grandparent and an ancestor of its full siblings A and C at
// generation 3: A -> F -> Q -> B.
constexpr DWORD Y = 1, F = 3, M = 4, A = 5, B = 6, C = 7, Q = 8;

struct Pedigree : CNamedTable {
    explicit Pedigree(bool lockB = false)
    {
        SetParents(Y, N, N);
        SetParents(Q, B, N);
        SetParents(F, Q, Y);
        SetParents(M, N, Y);
        SetParents(A, F, M);
        SetParents(B, F, M, lockB);
        SetParents(C, F, M);
        m_names = {{Y, "Y"}, {F, "F"}, {M, "M"}, {A, "A"}, {B, "B"}, {C, "C"}, {Q, "Q"}};
    }
};

// A circle's answer: the generations it runs between and its text.
struct Answer {
    int from, to;
    std::string text;
};

CCoefficientResult Ask(CLinkageTable& table, DWORD animal, int generations)
{
    CCoefficientResult r;
    table.ComputeForAnimal(animal, generations, 4, r);
    return r;
}

} // namespace

void ExpectHalfSibParents(const CCoefficientResult& r, LONGLONG theoretical)
{
    // The parents F and M are half sibs through Y: F = (1/2)^3 = 1/8.
    // Positions: F, Q, Y, M, Y (Y common and repeated); M's sire unknown makes
    // one generation full.
    EXPECT_FALSE(r.HasProblem());
    EXPECT_EQ(r.m_coefficient, 0.125);
    EXPECT_EQ(r.m_nAncestorsFound, 5);
    EXPECT_EQ(r.m_nUniqueAncestors, 4);
    EXPECT_EQ(r.m_nCommonAncestors, 1);
    EXPECT_EQ(r.m_nDuplicateAncestors, 1);
    EXPECT_EQ(r.m_nGenerationsFound, 2);
    EXPECT_EQ(r.m_nFullGenerations, 1);
    EXPECT_EQ(r.m_nTheoreticalAncestors, theoretical);
}

TEST(FullSiblingInbreeding, SiblingsOutsideAnyCircleGetTheSameWholeAnswer)
{
    // Q a founder: no circle. Every sibling, in either order, at the defaults'
    // ten generations (2 + 4 + ... + 1024 = 2046 positions in theory) and at
    // two, in both number forms.
    for (int precision : {1, 4})
        for (int generations : {10, 2})
            for (const std::vector<DWORD>& order : {std::vector<DWORD>{A, B, C}, std::vector<DWORD>{C, B, A}}) {
                ScopedInbreedingPrefs prefs(precision);
                Pedigree table;
                table.SetParents(Q, N, N);
                for (DWORD animal : order) {
                    SCOPED_TRACE("precision " + std::to_string(precision) + ", generations " +
                                 std::to_string(generations) + ", animal " + std::to_string(animal));
                    ExpectHalfSibParents(Ask(table, animal, generations), generations == 10 ? 2046 : 6);
                }
            }
}

TEST(FullSiblingInbreeding, ASiblingThatIsItsOwnAncestorJustBeyondTheCutReportsItsCircle)
{
    // At two generations the walks stop at Q and Y, but read the parents of Q:
    // for B that is B itself, on its path, the circle B -> F -> Q from
    // generation 0 to 3. A and C never see it (B is not on their paths) and
    // get their parents' relationship. Whichever is asked first.
    for (int precision : {1, 4})
        for (const std::vector<DWORD>& order : {std::vector<DWORD>{A, B, C}, std::vector<DWORD>{B, A, C}}) {
            ScopedInbreedingPrefs prefs(precision);
            Pedigree table;
            for (DWORD animal : order) {
                SCOPED_TRACE("precision " + std::to_string(precision) + ", animal " + std::to_string(animal));
                const CCoefficientResult r = Ask(table, animal, 2);
                if (animal != B) {
                    ExpectHalfSibParents(r, 6);
                    continue;
                }
                EXPECT_EQ(r.m_nCircularityFrom, 0);
                EXPECT_EQ(r.m_nCircularityTo, 3);
                EXPECT_EQ(std::string(r.m_text.GetString()), "Circularity detected, G0-3:\nB-> \nF-> \nQ-> B\n");
            }
        }
}

TEST(FullSiblingInbreeding, ASiblingInTheAncestryWithinTheCutReportsItsOwnCircle)
{
    // At three generations A and C meet B behind Q, whose parent F is on the
    // path: the circle F -> Q -> B from generation 1 to 4. B meets itself: the
    // circle B -> F -> Q from generation 0 to 3. Whichever sibling is asked
    // first, each gets its own.
    const Answer others{1, 4, "Circularity detected, G1-4:\nF-> \nQ-> \nB-> F\n"};
    const Answer own{0, 3, "Circularity detected, G0-3:\nB-> \nF-> \nQ-> B\n"};
    ScopedInbreedingPrefs prefs(1);
    for (const std::vector<DWORD>& order : {std::vector<DWORD>{A, B, C}, std::vector<DWORD>{B, A, C}}) {
        Pedigree table;
        for (DWORD animal : order) {
            const CCoefficientResult r = Ask(table, animal, 3);
            const Answer& want = animal == B ? own : others;
            SCOPED_TRACE("animal " + std::to_string(animal));
            EXPECT_EQ(r.m_nCircularityFrom, want.from);
            EXPECT_EQ(r.m_nCircularityTo, want.to);
            EXPECT_EQ(std::string(r.m_text.GetString()), want.text);
        }
    }
}

TEST(FullSiblingInbreeding, ALockedSiblingSteppedOverIsStillItsOwnCircle)
{
    // Locked, B is passed over where A's walk meets it (not counted, its lines
    // not followed, so no circle): A gets an answer with no problem. B's own walk,
    // asked with its parents, still meets B on its path.
    ScopedInbreedingPrefs prefs(1);
    Pedigree table(true);
    const CCoefficientResult a = Ask(table, A, 3);
    EXPECT_FALSE(a.HasProblem());
    EXPECT_EQ(a.m_coefficient, 0.125);
    EXPECT_EQ(a.m_nFullGenerations, 1);
    CCoefficientResult b;
    table.ComputeInbreeding(B, M, F, 3, 4, b);
    EXPECT_EQ(b.m_nCircularityFrom, 0);
    EXPECT_EQ(b.m_nCircularityTo, 3);
    // C's walk is A's step for step.
    const CCoefficientResult c = Ask(table, C, 3);
    EXPECT_FALSE(c.HasProblem());
    EXPECT_EQ(c.m_nAncestorsFound, a.m_nAncestorsFound);
    EXPECT_EQ(c.m_nUniqueAncestors, a.m_nUniqueAncestors);
    EXPECT_EQ(c.m_coefficient, 0.125);
}

TEST(FullSiblingInbreeding, ACircleMadeAfterTheSiblingsWereAskedIsReported)
{
    // Asked while Q was a founder, the siblings share one answer; once Q is made
    // a son of B, B reads itself just beyond two generations and A does not.
    ScopedInbreedingPrefs prefs(1);
    Pedigree table;
    table.SetParents(Q, N, N);
    for (DWORD animal : {A, B, C})
        ExpectHalfSibParents(Ask(table, animal, 2), 6);
    table.SetParents(Q, B, N);
    ExpectHalfSibParents(Ask(table, A, 2), 6);
    const CCoefficientResult b = Ask(table, B, 2);
    EXPECT_EQ(b.m_nCircularityFrom, 0);
    EXPECT_EQ(b.m_nCircularityTo, 3);
    ExpectHalfSibParents(Ask(table, C, 2), 6);
}
