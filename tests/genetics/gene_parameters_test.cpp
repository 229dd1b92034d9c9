/*
 * Tests how gene and polygene parameters are read, and how polygene values are read and written
 * again. OneGene parses a single parameter text into a section of its own, so a refused text
 * cannot affect the next case. PolygeneValues instead loads a whole configuration and sends each
 * item through ParsePolygeneValue and then FormatPolygeneEntry. Most checks are tables in which an
 * empty error text means that the parameters must be accepted.
 */
#include "genetics/rules/gene_definition.h"
#include "genetics/rules/genetics_tables.h"
#include "tests/genetics/genetics_fixture.h"
#include "tests/support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A fresh genes section with one gene or polygene read from the parameter text.
struct OneGene {
    // The definition is moved into the section before its parameters are parsed, and gene is only
    // a borrowed pointer to it, valid as long as section lives. A parse error is kept in error
    // rather than asserted, because many cases expect one.
    OneGene(const char* parameters, bool polygene)
    {
        section.m_bGenesSection = TRUE;
        auto definition = std::make_unique<CGeneDefinition>();
        // Set before parsing, since this flag is all that distinguishes a polygene's name=value
        // parameters from a gene's allele list.
        definition->m_bPolygene = polygene;
        gene = section.GetGene(section.AddGene("G", std::move(definition)));
        error = gene->ParseParameters(section, parameters).GetString();
    }
    double Distribution(const char* symbol) const
    {
        UINT index = 0;
        // A failed lookup is reported but does not stop the test; the distribution returned is
        // then that of whatever index was left, so read the lookup failure first.
        EXPECT_TRUE(section.LookupSymbol(symbol, 0, &index).IsEmpty()) << symbol;
        return section.GetSymbolDistribution(index);
    }
    CGeneRulesSection section;
    CGeneDefinition* gene = nullptr;
    std::string error;
};

TEST(GeneParameters, AlleleDistributions)
{
    struct Case {
        const char* text;
        const char* error;
        double first, second; // distributions of the two alleles when read
    };
    // Percentages are read with or without the % sign and kept as fractions. Alleles with no
    // figure, or with "-", share what the others leave: "A:25,a" gives a 0.75, and "A,a" gives
    // each 0.5. When every allele has a figure the sum must be 100, so 60 + 60 is refused as too
    // much and 30 + 30 as too little.
    const Case cases[] = {
        {"A,a", "", 0.5, 0.5},
        {"A:25,a", "", 0.25, 0.75},
        {"A:-,a:40%", "", 0.6, 0.4},
        {"A:30%,a:70", "", 0.3, 0.7},
        {"A:60,a:60", "combined allele distribution exceeds 100", 0, 0},
        {"A:30,a:30", "combined allele distribution should equal 100", 0, 0},
        {"A:101,a", "invalid allele distribution '101' - valid percentage expected", 0, 0},
        {"A:-1,a", "invalid allele distribution '-1' - valid percentage expected", 0, 0},
        {"A:x%,a", "invalid allele distribution 'x' - valid percentage expected", 0, 0},
        {"A:nan,a", "invalid allele distribution 'nan' - valid percentage expected", 0, 0},
        {"A", "insufficient alleles given", 0, 0},
        {"A,A", "duplicate alleles seen", 0, 0},
        {"A,a-b", "invalid allele name(s)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OneGene g(c.text, false);
        EXPECT_EQ(g.error, c.error);
        // The numbers in a refused case are only placeholders, so nothing beyond the error is
        // compared.
        if (*c.error)
            continue;
        EXPECT_NEAR(g.Distribution("A"), c.first, 1e-12);
        EXPECT_NEAR(g.Distribution("a"), c.second, 1e-12);
    }
}

TEST(GeneParameters, DefaultsTexts)
{
    OneGene gene("B:75%,b", false);
    ASSERT_EQ(gene.error, "");
    // Each allele's entry ends in a space, the last one included, so the expected text does too.
    EXPECT_EQ(std::string(gene.gene->GetDefaultsText(gene.section).GetString()), "B=75.00%  b=25.00% ");
    OneGene polygene("places=1 default=2.5 ranges=0,S,10", true);
    ASSERT_EQ(polygene.error, "");
    EXPECT_EQ(std::string(polygene.gene->GetDefaultsText(polygene.section).GetString()), "2.5");
    // The user's default replaces the configured 2.5 only through this flag; the value in
    // m_dUserDefault goes with it.
    polygene.gene->m_bUserDefaultSet = TRUE;
    polygene.gene->m_dUserDefault = 20;
    EXPECT_EQ(std::string(polygene.gene->GetDefaultsText(polygene.section).GetString()), "20");
}

TEST(GeneParameters, PolygeneParameters)
{
    struct Case {
        const char* text;
        const char* error;
        int places;
        double defaultValue;
    };
    // Bounds and symbols alternate in ranges, starting and ending with a bound, so the count must
    // be odd: "0,S,10,M" has four items and fails. Bounds must strictly rise, which is why a
    // repeated 10 counts as overlapping. Places above ten are cut to 10, parameter names ignore
    // case, a semicolon separates as a space does, and an omitted default is 0.
    const Case cases[] = {
        {"places=1 default=20 ranges=0,S,10,M,20,L,40", "", 1, 20},
        {"places=12", "", 10, 0},
        {"PLACES=2;Default=-1.5", "", 2, -1.5},
        {"", "no parameters given", 0, 0},
        {"ranges=0,S,10,M", "an odd number of argument for the ranges parameter are expected", 0, 0},
        {"ranges=0,S,10,M,10", "ranges contain overlapping values", 0, 0},
        {"ranges=0,S,10,M,5", "ranges contain overlapping values", 0, 0},
        {"ranges=x,S,10", "syntax error in starting value 'x' for ranges parameter", 0, 0},
        {"ranges=0,S,ten", "syntax error in value 'ten' for ranges parameter", 0, 0},
        {"ranges=,", "insufficient data given for the ranges parameter", 0, 0},
        {"ranges=0,S,10,S,20", "duplicate range symbols seen", 0, 0},
        {"ranges=0,S-1,10", "invalid range symbols(s)", 0, 0},
        {"size=3", "unrecognised parameter 'size'", 0, 0},
        // A bad parameter is reported; it never ends the reading silently.
        {"places=x default=3", "invalid number of decimal places 'x' - whole number expected", 0, 0},
        {"places=1.5", "invalid number of decimal places '1.5' - whole number expected", 0, 0},
        {"default=heavy ranges=0,S,10", "invalid default value 'heavy' - number expected", 0, 0},
        {"places ranges=0,S,10", "polygene parameter 'places' should be given as name=value", 0, 0},
        {"=2 ranges=0,S,10", "polygene parameter '=2' should be given as name=value", 0, 0},
        {"default= ranges=0,S,10", "missing value for polygene parameter 'default'", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OneGene g(c.text, true);
        EXPECT_EQ(g.error, c.error);
        if (*c.error)
            continue;
        EXPECT_EQ(g.gene->m_nPlaces, c.places);
        EXPECT_EQ(g.gene->m_dDefault, c.defaultValue);
        // The step is the smallest difference the decimal places can show: places=1 gives 0.1.
        EXPECT_DOUBLE_EQ(g.gene->m_dStep, std::pow(10.0, -c.places));
    }
}

TEST(GeneParameters, RangesOfAPolygene)
{
    OneGene g("places=0 ranges=0,S,10,M,20", true);
    ASSERT_EQ(g.error, "");
    double low = 0, high = 0;
    // The bound 10 belongs to M, the range that starts there, so S ends one step lower, at 10 - 1
    // = 9. The last range has no successor and keeps its upper bound of 20.
    g.gene->GetRangeInterval(0, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 9);
    // Halfway between the written bounds 0 and 10; the mean of the interval's ends, 0 and 9, would
    // be 4.5.
    EXPECT_EQ(g.gene->GetRangeMidpoint(0), 5);
    g.gene->GetRangeInterval(1, low, high);
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 20);
    EXPECT_EQ(g.gene->GetRangeMidpoint(1), 15);
    // Range symbols are found by the same lookup as alleles but carry no distribution.
    EXPECT_EQ(g.Distribution("S"), 0);
}

class PolygeneValues : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(std::string(genetics.error.GetString()), ""); }
    // Returns either the rewritten item or the parse error behind "error: ", so one table column
    // can hold both outcomes. The bits affect only the writing.
    std::string Value(const char* item, BOOL ranges, int bits = 0)
    {
        CAllelePair entry;
        const CString error = ParsePolygeneValue(entry, genetics.Section(), item, ranges);
        if (!error.IsEmpty())
            return "error: " + std::string(error.GetString());
        return FormatPolygeneEntry(entry, genetics.Section(), bits).GetString();
    }
    LoadedGenetics genetics{kMixedGenes};
};

TEST_F(PolygeneValues, ReadAndWrittenAgain)
{
    struct Case {
        const char* item;
        BOOL ranges;
        const char* written;
    };
    // A range symbol is written only for certain entries: 5 and 0-9 come back as S, while 7,
    // though inside 0-9, keeps its number. A symbol may be given even where ranges are not
    // permitted. Values of Length are rounded to its one decimal place before the bounds are
    // compared, so 10.04-10 passes as equal bounds while 20-10 is refused. In "-3--1" the first
    // and last dashes are signs and the middle one separates the bounds.
    const Case cases[] = {
        {"Weight=5", FALSE, "S"},
        {"Weight=0-9", TRUE, "S"},
        {"Weight=10-20", TRUE, "M"},
        {"Weight=7", FALSE, "Weight=7"},
        {"Weight=7.25", FALSE, "Weight=7.25"},
        {"M", FALSE, "M"},
        {"M", TRUE, "M"},
        {"Weight=-3", FALSE, "Weight=-3"},
        {"Weight=-3--1", TRUE, "Weight=-3--1"},
        {"Weight=5-5", TRUE, "Weight=5-5"},
        {" Weight = 7 ", FALSE, "Weight=7"},
        {"Length=12.5", FALSE, "Length=12.5"},
        {"Length=12.54", FALSE, "Length=12.5"},
        {"Length=10.0-19.9", TRUE, "Length=10.0-19.9"},
        {"Length=20-10", TRUE,
         "error: lower bound '20' is not less than upper bound '10' for polygene 'Length' (to 1 decimal place(s))"},
        {"Length=10.04-10", TRUE, "Length=10.0-10.0"}, // equal at one place
        {"Weight=1-2", FALSE,
         "error: value '1-2' for polygene 'Weight' is a range but has been used where a range is not permitted"},
        {"Weight=heavy", FALSE, "error: invalid value 'heavy' for polygene 'Weight'"},
        {"Weight=x-2", TRUE, "error: invalid lower bound 'x' in range for polygene 'Weight'"},
        {"Weight=1-y", TRUE, "error: invalid upper bound 'y' in range for polygene 'Weight'"},
        {"Height=3", FALSE, "error: unknown polygene 'Height'"},
        {"A=1", FALSE, "error: gene 'A' is not a polygene"},
        {"=1", FALSE, "error: missing polygene name"},
        {"Weight=", FALSE, "error: missing polygene value/range"},
        {"heavy", FALSE, "error: cannot determine polygene value"},
        {"a", FALSE, "error: a - range symbol is the same as an allele name of a discrete (non-polygenic) gene"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(c.item, c.ranges), c.written) << c.item;
    // Written without range symbols, and without the name.
    EXPECT_EQ(Value("Weight=5", FALSE, FORMAT_NO_RANGE_SYMBOL), "Weight=5");
    EXPECT_EQ(Value("Weight=5", FALSE, FORMAT_NO_RANGE_SYMBOL | FORMAT_NO_NAME), "5");
}

TEST_F(PolygeneValues, ReadAndWrittenInTheCLocaleWhateverTheUsersLocale)
{
    // The fixture has loaded its genetics by now, so only the reading and writing of values run
    // under the comma locale. Code that followed the locale would stop reading "12.5" at the
    // point, or write "12,5".
    CommaDecimalLocale comma;
    EXPECT_EQ(Value("Length=12.5", FALSE), "Length=12.5") << comma.Description();
    EXPECT_EQ(Value("Length=1.5-2.5", TRUE), "Length=1.5-2.5");
}

} // namespace
