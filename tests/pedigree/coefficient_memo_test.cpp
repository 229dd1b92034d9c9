// The linkage table's memo of coefficient answers: what it gives back is the answer it
// was given, every field of it, whether it is kept in the compact form or whole (a
// circularity text, counts beyond the compact fields, an unusual key), and however many
// answers it holds.
#include "pedigree/coefficient_memo.h"
#include "pedigree/linkage_table.h"
#include "tests/pedigree/pedigree_test_util.h"

#include <gtest/gtest.h>

#include <string>

using namespace pedtest;

namespace {

constexpr DWORD N = kNoRecord;

void ExpectSameAnswer(const CCoefficientResult& got, const CCoefficientResult& want, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(got.m_coefficient, want.m_coefficient);
    EXPECT_EQ(got.m_nGenerations, want.m_nGenerations);
    EXPECT_EQ(got.m_nGenerationsFound, want.m_nGenerationsFound);
    EXPECT_EQ(got.m_nFullGenerations, want.m_nFullGenerations);
    EXPECT_EQ(got.m_nTheoreticalAncestors, want.m_nTheoreticalAncestors);
    EXPECT_EQ(got.m_nAncestorsFound, want.m_nAncestorsFound);
    EXPECT_EQ(got.m_nUniqueAncestors, want.m_nUniqueAncestors);
    EXPECT_EQ(got.m_nCommonAncestors, want.m_nCommonAncestors);
    EXPECT_EQ(got.m_nDuplicateAncestors, want.m_nDuplicateAncestors);
    EXPECT_EQ(got.m_nTime, want.m_nTime);
    EXPECT_EQ(got.m_nCircularityFrom, want.m_nCircularityFrom);
    EXPECT_EQ(got.m_nCircularityTo, want.m_nCircularityTo);
    EXPECT_EQ(got.m_bTooManyAncestors, want.m_bTooManyAncestors);
    EXPECT_EQ(got.m_text, want.m_text);
}

CCoefficientResult Answer(double f, int seed)
{
    CCoefficientResult r;
    r.m_coefficient = f;
    r.m_nGenerations = 10;
    r.m_nGenerationsFound = 7 + seed % 3;
    r.m_nFullGenerations = 3;
    r.m_nTheoreticalAncestors = 2046;
    r.m_nAncestorsFound = 900 + seed;
    r.m_nUniqueAncestors = 300 + seed;
    r.m_nCommonAncestors = 12;
    r.m_nDuplicateAncestors = 600;
    r.m_nTime = seed % 5;
    return r;
}

} // namespace

TEST(CoefficientMemo, GivesBackEveryFieldOfEveryAnswer)
{
    struct Case {
        const char* what;
        CoefficientKey key;
        CCoefficientResult answer;
    };
    std::vector<Case> cases;
    cases.push_back({"a plain answer", {5, 3, 4, 10, 4}, Answer(0.25, 1)});
    CCoefficientResult circle = Answer(0.0, 2);
    circle.m_nCircularityFrom = 2;
    circle.m_nCircularityTo = 12;
    circle.m_text = "Circularity detected, G2-12:\nQ-> \nX-> Q\n";
    cases.push_back({"a circularity text", {6, N, 7, 12, 4}, circle});
    CCoefficientResult wide = Answer(0.125, 3);
    wide.m_nTheoreticalAncestors = (LONGLONG(1) << 61) - 2;
    wide.m_nAncestorsFound = 2000000000;
    wide.m_nTime = 300000;
    wide.m_nGenerations = 300;
    cases.push_back({"counts beyond the compact fields", {7, 5, 6, 10, 4}, wide});
    cases.push_back({"generations beyond a byte in the key", {5, 3, 4, 300, 4}, Answer(0.375, 4)});
    cases.push_back({"a prospective offspring", {N, 3, 4, 10, 4}, Answer(0.5, 5)});
    CCoefficientResult exhausted = Answer(0.0, 6);
    exhausted.m_bTooManyAncestors = 1;
    cases.push_back({"exhausted limits", {8, 3, 4, 10, 1}, exhausted});

    CCoefficientMemo memo;
    for (const Case& c : cases)
        memo.Add(c.key, c.answer);
    EXPECT_EQ(memo.Size(), cases.size());
    for (const Case& c : cases) {
        CCoefficientResult got;
        got.m_text = "left over";
        ASSERT_TRUE(memo.Find(c.key, got)) << c.what;
        ExpectSameAnswer(got, c.answer, c.what);
    }
    // The first answer for a key stays.
    memo.Add(cases[0].key, Answer(0.9, 9));
    CCoefficientResult got;
    ASSERT_TRUE(memo.Find(cases[0].key, got));
    EXPECT_EQ(got.m_coefficient, 0.25);
    EXPECT_EQ(memo.Size(), cases.size());

    // Keys differing in one part only are different answers; an absent key leaves the
    // result as it was.
    for (const CoefficientKey& other : {CoefficientKey{5, 3, 4, 11, 4}, CoefficientKey{5, 3, 4, 10, 3},
                                        CoefficientKey{5, 4, 3, 10, 4}, CoefficientKey{4, 3, 4, 10, 4}}) {
        CCoefficientResult untouched = Answer(0.75, 7);
        EXPECT_FALSE(memo.Find(other, untouched));
        EXPECT_EQ(untouched.m_coefficient, 0.75);
    }
    memo.Clear();
    EXPECT_TRUE(memo.Empty());
    EXPECT_FALSE(memo.Find(cases[0].key, got));
}

TEST(CoefficientMemo, HoldsAnAnswerPerAnimalOfALargeRegister)
{
    // Enough answers to grow the table of places many times over and fill many blocks.
    CCoefficientMemo memo;
    constexpr DWORD kAnimals = 50000;
    for (DWORD a = 0; a < kAnimals; ++a)
        memo.Add({a, a / 2, a / 3, 10, 4}, Answer(double(a) / kAnimals, int(a)));
    ASSERT_EQ(memo.Size(), kAnimals);
    for (DWORD a = 0; a < kAnimals; ++a) {
        CCoefficientResult got;
        ASSERT_TRUE(memo.Find({a, a / 2, a / 3, 10, 4}, got)) << a;
        ASSERT_EQ(got.m_coefficient, double(a) / kAnimals) << a;
        ASSERT_EQ(got.m_nUniqueAncestors, 300 + int(a)) << a;
    }
}

// The table's answer from its memo is its walk's answer: the full sibs' offspring
// (F = 1/4 by hand: the sire and dam share both parents) and an animal on a circle,
// whose walk reports the circle in its text.
TEST(CoefficientMemo, TheTablesRememberedAnswerIsItsWalksAnswer)
{
    ScopedInbreedingPrefs prefs(4);
    CNamedTable table;
    table.m_names = {{1, "S"}, {2, "D"}, {3, "P"}, {4, "Q"}, {5, "O"}, {8, "X"}, {9, "Y"}};
    table.SetParents(3, 1, 2);
    table.SetParents(4, 1, 2);
    table.SetParents(5, 3, 4);
    table.SetParents(8, 9, N);
    table.SetParents(9, 8, N);

    CCoefficientResult walked;
    table.ComputeForAnimal(5, 8, 4, walked);
    EXPECT_EQ(walked.m_coefficient, 0.25);
    // Parents, grandparents: 2 + 4 + ... + 256 in 8 generations; S, D, P and Q.
    EXPECT_EQ(walked.m_nTheoreticalAncestors, 510);
    EXPECT_EQ(walked.m_nUniqueAncestors, 4);
    EXPECT_EQ(walked.m_nGenerationsFound, 2);
    CCoefficientResult circle;
    table.ComputeForAnimal(8, 8, 4, circle);
    EXPECT_TRUE(circle.HasProblem());
    EXPECT_FALSE(circle.m_text.IsEmpty());
    EXPECT_EQ(table.GetMemoSize(), 2u);

    CCoefficientResult again;
    table.ComputeForAnimal(5, 8, 4, again);
    ExpectSameAnswer(again, walked, "the full sibs' offspring");
    table.ComputeForAnimal(8, 8, 4, again);
    ExpectSameAnswer(again, circle, "the animal on a circle");
    EXPECT_EQ(table.GetMemoSize(), 2u);
}
