#include "pedigree/coefficient_fields.h"
#include "pedigree/linkage_table.h"
#include "platform/collections/coll_arrays.h"
#include "tests/pedigree/pedigree_test_util.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

constexpr DWORD N = kNoRecord;

CStringArray Args(std::initializer_list<const char*> items)
{
    CStringArray a;
    for (const char* s : items)
        a.Add(s);
    return a;
}

class CoefficientFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved[0] = InbreedingPrecision;
        m_saved[1] = InbreedingGens;
        m_saved[2] = InbreedingOptimization;
        InbreedingPrecision = 2;
        InbreedingGens = 8;
        InbreedingOptimization = 3;
        // 1 and 2 founders; 3 and 4 their full-sib offspring; 5 of 3 x 4.
        m_table.SetParents(1, N, N);
        m_table.SetParents(2, N, N);
        m_table.SetParents(3, 1, 2);
        m_table.SetParents(4, 1, 2);
        m_table.SetParents(5, 3, 4);
    }
    void TearDown() override
    {
        InbreedingPrecision = m_saved[0];
        InbreedingGens = m_saved[1];
        InbreedingOptimization = m_saved[2];
    }
    CString Animal(DWORD n, std::initializer_list<const char*> args)
    {
        return ComputeAnimalCoefficientText(m_table, n, Args(args));
    }

    pedtest::CNamedTable m_table;
    int m_saved[3] = {};
};

} // namespace

TEST(FormatPercent, DecimalsFollowThePrecisionPreference)
{
    const int saved = InbreedingPrecision;
    struct Case {
        int precision;
        double value;
        const char* text;
    } cases[] = {{1, 0.125, "12.5%"}, {2, 0.125, "12.50%"}, {3, 0.25, "25.000%"},
                 {0, 0.125, "12.5%"}, {0, 0.25, "25%"},     {5, 1.0 / 3, "33.33333%"},
                 // Halves go away from zero whatever digit comes before them.
                 {1, 0.3125, "31.3%"}, {1, 0.1875, "18.8%"}, {2, 0.015625, "1.56%"},
                 {3, 0.0234375, "2.344%"}, {1, -0.0625, "-6.3%"}, {0, 0.0000001234565, "0.000012%"}};
    for (const Case& c : cases) {
        InbreedingPrecision = c.precision;
        EXPECT_EQ(FormatPercent(c.value), c.text) << c.precision;
    }
    InbreedingPrecision = saved;
}

TEST_F(CoefficientFieldsTest, EveryKindOfAFullSibMating)
{
    struct Case {
        const char* kind;
        const char* text;
    } cases[] = {
        {"0", "25.00%"},
        {"1", "2"},
        {"2", "2"},
        {"3", "510"},
        {"4", "6"},
        {"5", "4"},
        {"6", "2"},
        {"7", "2"},
        {"9", ""},
        // The rate, 1 - (1 - F)^(1/8) with F = 25 %: 1 - 0.75^0.125 = 3.53 %.
        {"10", "3.53%"},
        {"11", "3.53%"},
        {"12", "8"},
        {"13", "13.40% (2)"},
        // Only 13 itself scans the generations; larger kinds format the one
        // result.
        {"99", "3.53% (8)"},
        {"-5", "25.00%"},
        {"x", "25.00%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Animal(5, {c.kind, "8", "3"}), c.text) << c.kind;
    EXPECT_EQ(Animal(5, {}), "25.00%");
}

// The rate of inbreeding is the rise of F per generation, dF = 1 - (1 - F)^(1/t), with t the
// generations of the result; worked by hand: F = 6.25 % over 24 generations gives
// 1 - 0.9375^(1/24) = 1 - exp(-0.0645385 / 24) = 1 - 0.9973145 = 0.27 %; F = 50 % reached in
// one generation is a rate of 50 %; an animal that is not inbred has no rate at all.
TEST_F(CoefficientFieldsTest, RateOfInbreedingIsTheRiseOfFPerGeneration)
{
    struct Case {
        double coefficient;
        int generations;
        const char* rate;
    } cases[] = {{0.0625, 24, "0.27%"}, {0.5, 1, "50.00%"}, {0.0, 24, "0.00%"}, {0.25, 2, "13.40%"}};
    for (const Case& c : cases) {
        CCoefficientResult r;
        r.m_coefficient = c.coefficient;
        r.m_nGenerations = c.generations;
        EXPECT_EQ(r.FormatKind(10), c.rate) << c.coefficient << " over " << c.generations;
    }
    // A founder through the field, as a list column shows it.
    EXPECT_EQ(Animal(1, {"10", "8"}), "0.00%");
    InbreedingPrecision = 3;
    CCoefficientResult r;
    r.m_coefficient = 0.0625;
    r.m_nGenerations = 24;
    EXPECT_EQ(r.FormatKind(10), "0.269%");
}

TEST_F(CoefficientFieldsTest, TimeTextAndPositionCodes)
{
    CCoefficientResult r;
    r.m_nTime = 12345;
    EXPECT_EQ(r.FormatKind(8), "12.34s");
    r.m_nTime = 0;
    EXPECT_EQ(r.FormatKind(8), "0.00s");
    r.m_bTooManyAncestors = 1;
    EXPECT_EQ(r.FormatKind(0), "!E");
    EXPECT_EQ(r.FormatKind(5), "!E");
    EXPECT_EQ(r.FormatKind(9), "");

    m_table.m_names = {{6, "Loop"}};
    m_table.SetParents(6, 6, N);
    EXPECT_EQ(Animal(6, {"0"}), "!G0-1");
    EXPECT_EQ(Animal(6, {"13"}), "!G0-1");
    EXPECT_EQ(Animal(6, {"9"}), "Circularity detected, G0-1:\nLoop-> Loop\n");
}

TEST_F(CoefficientFieldsTest, GenerationAndMethodArguments)
{
    struct Case {
        std::initializer_list<const char*> args;
        int generations;
        int method;
    } cases[] = {
        {{}, 8, 3},
        {{"0", "1"}, 2, 3},
        {{"0", "75"}, 60, 3},
        {{"0", "abc"}, 8, 3},
        {{"0", "5", "1"}, 5, 1},
        {{"0", "5", "0"}, 5, 3},
        {{"0", "5", "5"}, 5, 3},
        {{"0", "5", "x"}, 5, 3},
        {{"0", "5", "4"}, 5, 4},
    };
    for (const Case& c : cases) {
        const CStringArray a = Args(c.args);
        EXPECT_EQ(GetCoefficientGenerations(a), c.generations);
        EXPECT_EQ(GetCoefficientMethod(a), c.method);
    }
    // Methods 1 and 2 show their own limit of 16 generations.
    EXPECT_EQ(Animal(5, {"12", "40", "2"}), "16");
    EXPECT_EQ(Animal(5, {"12", "40", "4"}), "40");
}

TEST_F(CoefficientFieldsTest, LockedAnimalsShowTheEmptyResult)
{
    m_table.SetParents(5, 3, 4, TRUE);
    EXPECT_EQ(Animal(5, {"0"}), "0.00%");
    EXPECT_EQ(Animal(5, {"8"}), "0.00s");
    EXPECT_EQ(Animal(5, {"9"}), "");
}

TEST_F(CoefficientFieldsTest, AnOpenChangeSetShowsNotAvailableNeverANumber)
{
    // While an entry window edits animals the committed parents may be about to
    // change: an inbred animal must not read 0.00% then, in any kind or field.
    m_table.OnBeginChanges(1);
    for (const char* kind : {"0", "5", "8", "10", "13"})
        EXPECT_EQ(Animal(5, {kind}), "n/a") << kind;
    const CStringArray none = Args({});
    EXPECT_EQ(ComputeOffspringCoefficientText(m_table, 4, 3, none), "n/a");
    EXPECT_EQ(ComputeRelationshipCoefficientText(m_table, 4, 3, none), "n/a");
    m_table.OnRollbackChanges(CIdList(), CIdList());
    EXPECT_EQ(Animal(5, {"0"}), "25.00%");
    EXPECT_EQ(Animal(5, {"5"}), "4");
}

TEST_F(CoefficientFieldsTest, OffspringAndRelationship)
{
    const CStringArray none = Args({});
    EXPECT_EQ(ComputeOffspringCoefficientText(m_table, 4, 3, none), "25.00%");
    EXPECT_EQ(ComputeOffspringCoefficientText(m_table, 2, 1, none), "0.00%");
    // Full sibs are related by one half; parent and offspring too.
    EXPECT_EQ(ComputeRelationshipCoefficientText(m_table, 4, 3, none), "50.00%");
    EXPECT_EQ(ComputeRelationshipCoefficientText(m_table, 3, 1, none), "50.00%");
    EXPECT_EQ(ComputeRelationshipCoefficientText(m_table, 2, 1, none), "0.00%");
    EXPECT_EQ(ComputeRelationshipCoefficientText(m_table, N, 1, none), "");
    // The inbred 5 with its sire: 2 x F(offspring) / sqrt((1 + F5)(1 + F3)).
    // F(offspring of 5 x 3) = (1/2)(a(5,3)) with a(5,3) = 3/4: 0.375; R =
    // 0.75/sqrt(1.25) = 67.08%.
    EXPECT_EQ(ComputeRelationshipCoefficientText(m_table, 5, 3, none), "67.08%");
    m_table.SetParents(6, 6, N);
    EXPECT_EQ(ComputeRelationshipCoefficientText(m_table, 6, 1, none), "");
}
