// The texts of a mating prediction: offspring lines with and without descriptions, genes
// every outcome shares and the rules assume left out, the summary rows, the separators and
// the expected offspring of two animals.
#include "genetics/rules/mating_prediction.h"
#include "genetics/rules/prediction_texts.h"
#include "tests/genetics/genetics_animals_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Every genotype of G goes to the rules of Words, which name the coat.
const char kWords[] = "[genes G]\ngene A A,a\ngene B B,b\nalways goto Words\n"
                      "[rules Words]\nbaseon G\nusefor all\nB,B assumed\nA,- say Dominant\na,a say Recessive\n";

std::vector<std::string> Strings(const CStringArray& lines)
{
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetSize(); ++i)
        out.push_back(lines[i].GetString());
    return out;
}

CMatingPrediction Evaluate(const CGeneRulesSection& section, const char* mother, const char* father)
{
    CAllelePairList m, f;
    if (*mother) {
        EXPECT_EQ(Read(m, section, mother, 0), "");
    }
    if (*father) {
        EXPECT_EQ(Read(f, section, father, 1), "");
    }
    CMatingPrediction prediction;
    EvaluateParentRules(section, prediction, m, f);
    return prediction;
}

TEST(PredictionTexts, OffspringLinesAndSummaryRows)
{
    InstallDefaultVocabulary();
    LoadedGenetics g(kWords);
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CMatingPrediction p = Evaluate(g.Section(), "A,a B,B", "A,a B,B");
    CStringArray lines;
    // B,B is in every outcome and is what Words assumes: it is left out of every line.
    ListPredictedOffspring(p, lines, TRUE);
    std::vector<std::string> genotypes = Strings(lines);
    std::sort(genotypes.begin(), genotypes.end());
    EXPECT_EQ(genotypes, (std::vector<std::string>{"25.00%  AA", "25.00%  Aa", "25.00%  aA", "25.00%  aa"}));
    ListPredictedOffspring(p, lines, FALSE);
    std::vector<std::string> described = Strings(lines);
    std::sort(described.begin(), described.end());
    EXPECT_EQ(described, (std::vector<std::string>{"25.00%  AA - Dominant", "25.00%  Aa - Dominant",
                                                   "25.00%  aA - Dominant", "25.00%  aa - Recessive"}));
    EXPECT_EQ(std::string(GetPredictionText(p, 0, 3).GetString()), "75.00%  Dominant; 25.00%  Recessive");
    EXPECT_EQ(std::string(GetPredictionText(p, 0, 1).GetString()), "75.00%  Dominant\n25.00%  Recessive");
    EXPECT_EQ(std::string(GetPredictionText(p, 0, 0).GetString()), "75.00%  Dominant, 25.00%  Recessive");
    EXPECT_EQ(std::string(GetPredictionText(p, 5, 3).GetString()),
              "100.00% " + std::string(ExpandedTerms("~None~").GetString()));
}

TEST(PredictionTexts, DefaultAndUnknownGenotypes)
{
    InstallDefaultVocabulary();
    LoadedGenetics g(kWords);
    ASSERT_EQ(std::string(g.error.GetString()), "");
    CStringArray lines;
    ListPredictedOffspring(Evaluate(g.Section(), "B,B", "B,B"), lines, TRUE);
    EXPECT_EQ(Strings(lines), (std::vector<std::string>{"100.00% " + std::string(ExpandedTerms("[~Default~]"))}));
    ListPredictedOffspring(Evaluate(g.Section(), "", ""), lines, TRUE);
    EXPECT_EQ(Strings(lines),
              (std::vector<std::string>{"100.00% " + std::string(ExpandedTerms("~Unknown~ ~genotype~"))}));
}

TEST(PredictionTexts, SeveralRulesSectionsNameTheOneADescriptionCameFrom)
{
    InstallDefaultVocabulary();
    LoadedGenetics g(std::string(kWords) + "[rules Spare]\nbaseon G\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    CStringArray lines;
    ListPredictedOffspring(Evaluate(g.Section(), "a,a", "a,a"), lines, FALSE);
    EXPECT_EQ(Strings(lines), (std::vector<std::string>{"100.00% aa - Recessive (Words)"}));
}

class ExpectedOffspring : public GeneticsAnimals {};

TEST_F(ExpectedOffspring, TextOrTheReasonWhyNot)
{
    EXPECT_EQ(std::string(ExpectedOffspringText(&Register(), 0x100000, 0x100000, 0, 3).GetString()),
              "unavailable - " + std::string(kGeneticsUnavailableText));
    ASSERT_EQ(UseConfiguration(kWords), "");
    const DWORD mother = Add(0, "A,a");
    const DWORD father = Add(1, "a,a");
    EXPECT_EQ(std::string(ExpectedOffspringText(&Register(), 0x100000, father, 0, 3).GetString()),
              "unavailable - " + std::string(ExpandedTerms("~mother~ not defined").GetString()));
    EXPECT_EQ(std::string(ExpectedOffspringText(&Register(), mother, father, 0, 3).GetString()),
              "50.00%  Dominant; 50.00%  Recessive");
}

std::string ShippedConfiguration()
{
    std::ifstream in("../resources/genetics/StandardGenetics/Vivezud.txt", std::ios::binary);
    EXPECT_TRUE(in.good());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream rows(text);
    for (std::string line; std::getline(rows, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Orange is carried on the X chromosome: a son has one copy, his mother's. Worked by hand:
// an orange dam (O,O) and a plain sire (o) give sons that are all orange (O,!) and
// daughters that are all tortoiseshell (O,o); an orange sire and a plain dam give plain
// sons (o,!) and tortoiseshell daughters. A sire with nothing recorded of orange is taken
// to be plain, with his one copy, and a son is never "unknown".
TEST_F(ExpectedOffspring, TheShippedConfigurationCallsAnOrangeSonOrange)
{
    InstallDefaultVocabulary();
    ASSERT_EQ(UseConfiguration(ShippedConfiguration()), "");
    const std::string male = ExpandedTerms("~MaleLetter~").GetString();
    const std::string female = ExpandedTerms("~FemaleLetter~").GetString();
    const struct {
        const char* dam;
        const char* sire;
        std::vector<std::string> phenotypes;
    } cases[] = {
        {"B,B O,O", "B,B o", {"50.00%  Black orange (" + male + ")", "50.00%  Black tortoiseshell (" + female + ")"}},
        {"B,B O,O", "B,B", {"50.00%  Black orange (" + male + ")", "50.00%  Black tortoiseshell (" + female + ")"}},
        {"B,B o,o", "B,B O", {"50.00%  Black (" + male + ")", "50.00%  Black tortoiseshell (" + female + ")"}},
    };
    for (const auto& c : cases) {
        const DWORD dam = Add(0, c.dam);
        const DWORD sire = Add(1, c.sire);
        const std::string expected = ExpectedOffspringText(&Register(), dam, sire, 0, 1).GetString();
        EXPECT_EQ(Lines(expected), c.phenotypes) << c.dam << " x " << c.sire << ":\n" << expected;
    }
}

// A mating's expected offspring under the configuration the program ships: the genes
// section hands each genotype to the rule set that names it, so a Bb dd mother and a
// bb Dd father give, by a Punnett square of the two genes, a quarter each of Black
// (Bb Dd), Blue (Bb dd), Chocolate (bb Dd) and Lilac (bb dd), and no outcome is unknown.
TEST_F(ExpectedOffspring, TheShippedConfigurationNamesEveryOutcome)
{
    InstallDefaultVocabulary();
    std::ifstream in("../resources/genetics/StandardGenetics/Vivezud.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_EQ(UseConfiguration(text.str()), "");
    const DWORD mother = Add(0, "B,b d,d");
    const DWORD father = Add(1, "b,b D,d");
    const std::string expected = ExpectedOffspringText(&Register(), mother, father, 0, 1).GetString();
    EXPECT_EQ(expected.find(ExpandedTerms("~Unknown~").GetString()), std::string::npos) << expected;
    std::vector<std::string> lines;
    std::istringstream rows(expected);
    for (std::string line; std::getline(rows, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << expected;
    for (const char* colour : {"Black", "Blue", "Chocolate", "Lilac"}) {
        int found = 0;
        for (const std::string& line : lines)
            if (line.rfind("25.00%", 0) == 0 && line.find(std::string("  ") + colour) != std::string::npos)
                ++found;
        EXPECT_EQ(found, 1) << colour << " in\n" << expected;
    }
}

} // namespace
