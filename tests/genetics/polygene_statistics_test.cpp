// The polygene statistics over a set of animals: the worked example of five animals, the
// range tally by bounds (gaps between ranges belong to the range below), the cases without
// enough values, and the one-line answers when no analysis can be made.
#include "genetics/rules/polygene_statistics.h"
#include "tests/genetics/genetics_animals_fixture.h"

namespace {

// Weight has ranges, where names stand between bounds: small from 0, medium from 10, large from 20
// up to 30. Plain has none, so its report ends without a range line. Gene A is there to be refused
// as not polygenic.
const char kSizes[] = "[genes Size]\n"
                      "gene A A,a\n"
                      "polygene Weight places=0 default=15 ranges=0,small,10,medium,20,large,30\n"
                      "polygene Plain places=1\n"
                      "[rules Any]\nbaseon Size\nusefor all\n";

class PolygeneStatistics : public GeneticsAnimals {
protected:
    DWORD Named(const char* name, const char* genotype)
    {
        const DWORD n = Add(0, genotype);
        Animal(n).SetTextField(kAnimalFieldName, name);
        return n;
    }
};

TEST_F(PolygeneStatistics, FiveAnimalsFourValues)
{
    ASSERT_EQ(UseConfiguration(kSizes), "");
    // Cedar has no Weight. It counts in the sample (4 of 5 is 80.00%) and is listed at the end,
    // but adds nothing to the mean.
    const std::vector<DWORD> animals = {Named("Ash", "Weight=8"), Named("Birch", "Weight=12"), Named("Cedar", ""),
                                        Named("Elm", "Weight=13"), Named("Fir", "Weight=17")};
    const std::string animalsWord = ExpandedTerms("~animals~").GetString();
    std::string upper = animalsWord;
    // The cast matters: toupper is undefined for a negative char, which a letter outside ASCII may
    // be.
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // Mean 50/4; squared deviations 20.25 + 0.25 + 0.25 + 20.25 = 41, over 3; its root
    // 3.6968...; that over the mean 29.57%, over the root of 4 1.85.
    EXPECT_EQ(std::string(PolygeneAnalysis(Register(), animals, 0, "Weight").GetString()),
              "Polygene: Weight\n"
              "- 4 " + animalsWord + " with this gene specified, 80.00% of sample\n"
              "- mean 12.50\n"
              "- variance 13.67\n"
              "- standard deviation 3.70\n"
              "- coefficient of variation 29.57%\n"
              "- standard error 1.85\n"
              "- range analysis: 1 small; 3 medium; 0 large;\n"
              "\n" + upper + " CONTRIBUTING TO THIS ANALYSIS:\n"
              " - Ash\n - Birch\n - Cedar\n - Elm\n - Fir\n\n");
}

TEST_F(PolygeneStatistics, RangeTallyByBounds)
{
    // Four bounds make three ranges, counters 1 to 3; 0 is below the first and 4 above the last.
    // The expected values allow half a unit of rounding at each bound: 9.5 is still in range 1 and
    // 9.6 in range 2, while 30.4 is inside and 30.5 outside.
    const std::vector<double> bounds = {0, 10, 20, 30};
    struct Case {
        double value;
        int counter;
    };
    const Case cases[] = {
        {-0.4, 1}, {-0.5, 0}, {0, 1}, {9, 1}, {9.4, 1}, {9.5, 1}, // a value in the gap 9..10 stays below
        {9.6, 2},  {10, 2},   {19.5, 2}, {20, 3}, {30, 3}, {30.4, 3}, {30.5, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolygeneRangeCounter(bounds, 0, c.value), c.counter) << c.value;
    // A single bound encloses no range, so there is no counter to give.
    EXPECT_EQ(PolygeneRangeCounter({5}, 0, 3), -1);
}

TEST_F(PolygeneStatistics, TooFewValuesAndEqualValues)
{
    ASSERT_EQ(UseConfiguration(kSizes), "");
    // No animal here has "Weight="; the range name "small" is what gives Weight its one sample.
    const DWORD a = Named("Ash", "Plain=2.5 small");
    const DWORD b = Named("Birch", "Plain=2.5");
    const DWORD c = Named("Cedar", "A,a");
    const std::string report = PolygeneAnalysis(Register(), {a, b, c}, 1, "").GetString();
    EXPECT_NE(report.find("Polygene: Weight\n - only 1 sample, analysis not possible\n\n"), std::string::npos) << report;
    // Two values are enough. Both are 2.5, so the squared deviations add up to 0 and the figures
    // derived from them are 0.00.
    EXPECT_NE(report.find("- mean 2.50\n- variance 0.00\n- standard deviation 0.00\n- coefficient of variation "
                          "0.00%\n- standard error 0.00\n\n"),
              std::string::npos)
        << report;
    const std::string none = PolygeneAnalysis(Register(), {c}, 0, "Plain").GetString();
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // report begins.
    EXPECT_EQ(none.rfind("Polygene: Plain\n - no samples, analysis not possible\n\n", 0), 0u) << none;
}

TEST_F(PolygeneStatistics, OneLineAnswers)
{
    // This must run before UseConfiguration. The same arguments give a different answer in the
    // first case below, once a configuration is loaded.
    EXPECT_EQ(std::string(PolygeneAnalysis(Register(), {}, 1, "").GetString()), kGeneticsUnavailableText);
    ASSERT_EQ(UseConfiguration(kSizes), "");
    const DWORD a = Named("Ash", "Weight=8");
    struct Case {
        std::vector<DWORD> animals;
        int category;
        const char* names;
        const char* result;
    };
    // With category 0 the names decide, and the first one that cannot be used is reported, as
    // Height is after the valid Weight. Blank names select nothing.
    const Case cases[] = {
        {{}, 1, "", "cannot identify genetic rules for this analysis"},
        {{a}, 0, "Weight Height", "unknown gene 'Height'"},
        {{a}, 0, "A", "gene 'A' is not polygenic"},
        {{a}, 0, "   ", "no applicable genes found"},
        {{a}, 8, "", "no applicable genes found"},
        {{a}, 7, "", "no applicable genes found"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(PolygeneAnalysis(Register(), c.animals, c.category, c.names).GetString()), c.result)
            << c.result;
}

} // namespace
