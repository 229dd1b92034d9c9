// The breeder's population values of "Genetics.Dat": which lines are taken, the bounds of a
// percentage, later lines replacing earlier ones in place, the lines written back (and the
// file deleted when there are none), and the values put into the configuration.
#include "genetics/rules/genetics_files.h"
#include "genetics/rules/genetics_user_data.h"
#include "tests/genetics/genetics_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// In the first section colour gene B is gene 1 and the polygene Weight gene 2, in the order of
// their statements; the tests pass these numbers as literals. The second section declares B again
// and alone knows E, whose 30% leaves 70% for e.
const char kTwoSections[] = "[genes Coat]\ncolourgene B B,b\npolygene Weight places=0 default=15\n"
                            "[genes Eyes]\ngene B B,b\ngene E E:30%,e\n";

// Turns the lines from MakeLines into standard strings, so that a whole list, order included, is
// compared in one expectation.
std::vector<std::string> Written(const CGeneticsUserData& data, const CGeneticsConfiguration& c)
{
    CStringArray lines;
    data.MakeLines(c, lines);
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetSize(); ++i)
        out.push_back(lines[i].GetString());
    return out;
}

// The texts go to LoadLines in the order given, which matters because a later line replaces an
// earlier one.
CGeneticsUserData Loaded(const CGeneticsConfiguration& c, std::initializer_list<const char*> texts)
{
    CStringArray lines;
    for (const char* text : texts)
        lines.Add(text);
    CGeneticsUserData data;
    data.LoadLines(c, lines);
    return data;
}

TEST(GeneticsUserData, WhichLinesAreTaken)
{
    LoadedGenetics g(kTwoSections);
    ASSERT_EQ(std::string(g.error.GetString()), "");
    struct Case {
        const char* line;
        bool taken;
        double fraction;
    };
    // A percentage is divided by 100, so 40 gives 0.4. Both bounds have a small tolerance:
    // -0.000001 is taken while -0.00001 is not, and a value just past a bound is kept as it is,
    // not pulled back to 0 or 1. The row with 100.000004 therefore expects 1.00000004.
    const Case cases[] = {
        {"ALLELEDISTRIBUTION b 40", true, 0.4},
        {"alleledistribution b 40 %", false, 0},
        {"alleledistribution b 100", true, 1.0},
        {"alleledistribution b 101", false, 0},
        {"alleledistribution b 100.000004", true, 1.00000004},
        {"alleledistribution b -0.000001", true, -0.00000001},
        {"alleledistribution b -0.00001", false, 0},
        {"alleledistribution b many", false, 0},
        {"alleledistribution Weight 40", false, 0},
        {"# alleledistribution b 40", false, 0},
        {"alleledistribution Q 40", false, 0},
    };
    UINT b = 0;
    ASSERT_EQ(std::string(g.Section(0).LookupSymbol("b", 0, &b).GetString()), "");
    for (const Case& c : cases) {
        const CGeneticsUserData data = Loaded(g.configuration, {c.line});
        // No expected fraction is near -1, so a call that returns true without setting the value
        // fails the comparison below.
        double fraction = -1;
        EXPECT_EQ(bool(data.GetAlleleDistribution(b, fraction)), c.taken) << c.line;
        if (c.taken) {
            EXPECT_NEAR(fraction, c.fraction, 1e-12) << c.line;
        }
    }
    double value = 0;
    // A polygene default is a plain value without percentage bounds, so -3.5 is taken. B is no
    // polygene, and "weight" finds nothing because names keep their case, although the keywords do
    // not.
    EXPECT_TRUE(Loaded(g.configuration, {"polygenedefault Weight -3.5"}).GetPolygeneDefault(2, value));
    EXPECT_DOUBLE_EQ(value, -3.5);
    EXPECT_FALSE(Loaded(g.configuration, {"polygenedefault B 3"}).GetPolygeneDefault(1, value));
    EXPECT_FALSE(Loaded(g.configuration, {"polygenedefault weight 3"}).GetPolygeneDefault(2, value));
}

TEST(GeneticsUserData, LaterLinesReplaceInPlaceAndNumbersWriteBackTrimmed)
{
    LoadedGenetics g(kTwoSections);
    ASSERT_EQ(std::string(g.error.GetString()), "");
    CGeneticsUserData data = Loaded(g.configuration, {"alleledistribution b 40", "polygenedefault Weight 10",
                                                      "alleledistribution e 12.5", "alleledistribution b 25"});
    // The second line for b puts 25 into the place of 40, so b still stands before e. Allele lines
    // come before polygene lines, although Weight was read before e.
    EXPECT_EQ(Written(data, g.configuration),
              (std::vector<std::string>{"alleledistribution b 25", "alleledistribution e 12.5",
                                        "polygenedefault Weight 10"}));
    UINT e = 0;
    ASSERT_EQ(std::string(g.Section(1).LookupSymbol("e", 0, &e).GetString()), "");
    data.SetAlleleDistribution(e, 1.0 / 3);
    data.RemovePolygeneDefault(2);
    // One third is written as a percentage with six decimals, 33.333333, while 12.5 and 25 above
    // carry no trailing zeros.
    EXPECT_EQ(Written(data, g.configuration),
              (std::vector<std::string>{"alleledistribution b 25", "alleledistribution e 33.333333"}));
}

TEST(GeneticsUserData, ApplyMakesTheConfigurationsValuesThoseOfTheRecord)
{
    LoadedGenetics g(kTwoSections);
    ASSERT_EQ(std::string(g.error.GetString()), "");
    // "e" is known to the second section only; its number is applied wherever it exists.
    CGeneticsUserData data = Loaded(g.configuration, {"alleledistribution e 10", "polygenedefault Weight 7"});
    data.Apply(g.configuration);
    UINT e = 0;
    ASSERT_EQ(std::string(g.Section(1).LookupSymbol("e", 0, &e).GetString()), "");
    EXPECT_DOUBLE_EQ(g.Section(1).GetSymbolDistribution(e), 0.1);
    EXPECT_TRUE(g.Section(0).GetGene(2)->m_bUserDefaultSet);

    // Applying an empty record undoes the earlier one: values without an entry return to what the
    // configuration itself states.
    CGeneticsUserData none;
    none.Apply(g.configuration);
    EXPECT_DOUBLE_EQ(g.Section(1).GetSymbolDistribution(e), 0.7); // the 70% left by E:30%
    EXPECT_FALSE(g.Section(0).GetGene(2)->m_bUserDefaultSet);
}

TEST(GeneticsUserData, SavingWritesTheUsersFileOrDeletesItWhenEmpty)
{
    LoadedGenetics g(kTwoSections);
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const auto base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "genetics-dat";
    // A user file left by an earlier run would be read instead of the seed.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "program");
    std::filesystem::create_directories(base / "user");
    SetGeneticsFolders((base / "program").c_str(), (base / "user").c_str());
    // The program folder's copy is a seed: read while the user has none, never written.
    std::ofstream(base / "program" / "Genetics.Dat") << "alleledistribution b 60\n";
    CGeneticsUserData data;
    data.Load(g.configuration);
    EXPECT_EQ(data.GetAlleleCount(), 1);
    data.SetPolygeneDefault(2, 0.25);
    // Save writes the whole record, so the seeded line for b reaches the user's file together with
    // the new Weight value.
    ASSERT_TRUE(data.Save(g.configuration));
    std::ostringstream saved;
    saved << std::ifstream(base / "user" / "Genetics.Dat").rdbuf();
    EXPECT_EQ(saved.str(), "alleledistribution b 60\npolygenedefault Weight 0.25\n");

    data.Reset();
    ASSERT_TRUE(data.Save(g.configuration));
    EXPECT_FALSE(std::filesystem::exists(base / "user" / "Genetics.Dat"));
    EXPECT_TRUE(std::filesystem::exists(base / "program" / "Genetics.Dat"));
    SetGeneticsFolders(nullptr, nullptr);
}

} // namespace
