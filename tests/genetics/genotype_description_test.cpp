// What the rules say about one genotype: lethal combinations, the phenotype words with
// their "NUL" entries and masked genes, the carried traits, "goto" rules, and the check of
// an animal's phenotype fields against the "implies" rules.
#include "genetics/rules/genotype_description.h"
#include "genetics/rules/rules_section.h"
#include "tests/genetics/genetics_animals_fixture.h"

namespace {

// "B,- means Black" names a condition that holds with at least one B. The genes form section 0,
// and the text ends with a newline so that a test can append its rules section, which becomes
// section 1.
const char kCoat[] = "[genes Coat]\n"
                     "colourgene B B,b\n"
                     "colourgene D D,d\n"
                     "gene L L,l\n"
                     "B,- means Black\n";

// Mode 0 gives the phenotype words, 2 the carried traits and 1 both in one phrase. An empty
// genotype skips the parser, which would report an empty list as an error, and reaches
// DescribeGenotype as a list without pairs.
std::string Describe(const CGeneRulesSection& section, const char* genotype, int mode, CString* reached = nullptr)
{
    CAllelePairList list;
    if (*genotype) {
        const CString error = ParseAllelePairList(list, section, genotype, 0, 0);
        EXPECT_EQ(std::string(error.GetString()), "") << genotype;
    }
    return DescribeGenotype(section, list, mode, reached).GetString();
}

TEST(GenotypeDescription, SayTextsDropNulWordsAndKeepTheirPlace)
{
    LoadedGenetics g(std::string(kCoat) + "[rules Std]\nbaseon Coat\nusefor all\n"
                                          "Black say Black   NUL coat\n"
                                          "d,d say NUL\n"
                                          "b,b say Brown\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CGeneRulesSection& std = g.Section(1);
    // The word NUL and the run of blanks around it collapse to a single blank between "Black" and
    // "coat".
    EXPECT_EQ(Describe(std, "B,B D,D", 0), "Black coat");
    // The rule of the single word NUL adds an empty entry: one blank after the first text.
    EXPECT_EQ(Describe(std, "B,b d,d", 0), "Black coat ");
    // Without a B the Black rule fails, and D,d does not meet d,d, so only the last rule speaks.
    EXPECT_EQ(Describe(std, "b,b D,d", 0), "Brown");
    EXPECT_EQ(Describe(std, "", 0), "");
    // A mode other than 0, 1 and 2 gives an empty text.
    EXPECT_EQ(Describe(std, "B,B", 5), "");
}

TEST(GenotypeDescription, MaskingTheLastPairStopsLaterSayRules)
{
    LoadedGenetics g(std::string(kCoat) + "[rules Std]\nbaseon Coat\nusefor all\n"
                                          "always masks B\n"
                                          "always say Seen\n"
                                          "Black say Hidden black\n"
                                          "always carries something\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CGeneRulesSection& std = g.Section(1);
    // B is the only pair, so masking it leaves nothing to describe, and even the unconditional
    // "Seen" is not said.
    EXPECT_EQ(Describe(std, "B,B", 0), "");
    // The pair D,D keeps the say rules going, but Black no longer holds because its gene is
    // masked.
    EXPECT_EQ(Describe(std, "B,B D,D", 0), "Seen");
    // An empty genotype has no phenotype words, but unconditional carrier texts still apply.
    EXPECT_EQ(Describe(std, "", 0), "");
    EXPECT_EQ(Describe(std, "", 2), "something");
    EXPECT_EQ(Describe(std, "", 1), "carries something");
    // After phenotype words the traits are joined with "carrying"; without such words, as in the
    // line above, the phrase starts with "carries".
    EXPECT_EQ(Describe(std, "B,B D,D", 1), "Seen carrying something");
}

TEST(GenotypeDescription, CarrierTextsJoinWithPlus)
{
    LoadedGenetics g(std::string(kCoat) + "[rules Std]\nbaseon Coat\nusefor all\n"
                                          "Black say Black\n"
                                          "B,b carries brown\n"
                                          "D,d carries dilute\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CGeneRulesSection& std = g.Section(1);
    EXPECT_EQ(Describe(std, "B,b D,d", 2), "brown + dilute");
    EXPECT_EQ(Describe(std, "B,b D,d", 1), "Black carrying brown + dilute");
    EXPECT_EQ(Describe(std, "B,B D,D", 1), "Black");
    // No say rule holds for b,b, so the phrase has no phenotype words. Brown is not listed either,
    // since its rule asks for exactly one b.
    EXPECT_EQ(Describe(std, "b,b D,d", 1), "carries dilute");
}

TEST(GenotypeDescription, FirstHoldingGotoTakesBothTextsFromItsTarget)
{
    // Long has no "usefor" line and is entered here through the goto rule alone.
    LoadedGenetics g(std::string(kCoat) + "[rules Main]\nbaseon Coat\nusefor all\n"
                                          "l,l goto Long\n"
                                          "always say Short-coated\n"
                                          "B,b carries brown\n"
                                          "[rules Long]\nbaseon Coat\n"
                                          "always say Long-coated\n"
                                          "D,d carries dilute\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    const CGeneRulesSection& main = g.Section(1);
    CString reached;
    // Once l,l leads to Long, the rules of Main add nothing: "brown" is missing although B,b is
    // present. The name in reached tells which section supplied the texts.
    EXPECT_EQ(Describe(main, "l,l B,b D,d", 1, &reached), "Long-coated carrying dilute");
    EXPECT_EQ(std::string(reached.GetString()), "Long");
    // L,l does not satisfy l,l, so the description stays in Main and the dilute rule of Long is
    // not consulted.
    EXPECT_EQ(Describe(main, "L,l B,b D,d", 1, &reached), "Short-coated carrying brown");
    EXPECT_EQ(std::string(reached.GetString()), "Main");
}

TEST(GenotypeDescription, LethalRulesWithAndWithoutCondition)
{
    // The first section needs both pairs of its condition at once, while the second is lethal
    // whatever the genotype.
    LoadedGenetics g(std::string(kCoat) + "d,d and b,b lethal\n[genes Doom]\ngene B B,b\ngene D D,d\nalways lethal\n");
    ASSERT_EQ(std::string(g.error.GetString()), "");
    CAllelePairList list;
    ASSERT_EQ(Read(list, g.Section(0), "b,b d,d"), "");
    EXPECT_TRUE(IsLethalGenotype(g.Section(0), list));
    ASSERT_EQ(Read(list, g.Section(0), "b,b D,d"), "");
    EXPECT_FALSE(IsLethalGenotype(g.Section(0), list));
    // This is the list that section 0 has just found not lethal; "always" asks for no pair in it.
    EXPECT_TRUE(IsLethalGenotype(g.Section(1), list));
}

class RecordCheck : public GeneticsAnimals {};

TEST_F(RecordCheck, ImpliedFieldsAgreeDisagreeOrAreEmpty)
{
    ASSERT_EQ(UseConfiguration(std::string(kCoat) + "[rules Std]\nbaseon Coat\nusefor all\n"
                                                    "Black implies Colour Black\n"
                                                    "d,d implies Colour Blue\n"
                                                    "D,- implies Pattern Solid\n"),
              "");
    const CGeneRulesSection& std = *GetCurrentGeneticsConfiguration()->GetSection(1);
    // The names come from the register, so the expected messages follow whatever it calls these
    // two fields.
    const CString colour = Register().GetFieldName(72);
    const CString pattern = Register().GetFieldName(70);
    CStringArray problems, verified;

    // The later "implies" of a field wins; a value differing only in case agrees.
    DWORD blue = Add(0, "B,B d,d", nullptr, 0x100000, 0x100000, "bLUE");
    CheckRecordAgainstGenetics(std, "B,B d,d", Animal(blue), 0, problems, &verified);
    EXPECT_EQ(problems.GetSize(), 0);
    ASSERT_EQ(verified.GetSize(), 1);
    EXPECT_EQ(std::string(verified[0].GetString()), colour.GetString());

    DWORD black = Add(0, "B,b D,d", nullptr, 0x100000, 0x100000, "Brown");
    // Colour is reported before pattern, as in the rules, although its field number is higher. The
    // Solid rule holds through the single D.
    CheckRecordAgainstGenetics(std, "B,b D,d", Animal(black), 0, problems, &verified);
    ASSERT_EQ(problems.GetSize(), 2);
    EXPECT_EQ(std::string(problems[0].GetString()),
              "E" + std::string(colour.GetString()) +
                  " field is 'Brown', but the genetics configuration suggests it should be 'Black'");
    EXPECT_EQ(std::string(problems[1].GetString()),
              "E" + std::string(pattern.GetString()) +
                  " field is empty, but the genetics configuration suggests it should be 'Solid'");
    // Each call starts both arrays afresh: the colour verified by the first call is gone, and the
    // two problems here do not add to the one counted below.
    EXPECT_EQ(verified.GetSize(), 0);

    // Q is no allele of these genes, so the genotype cannot be read. That becomes the one problem,
    // and the fields are not compared.
    CheckRecordAgainstGenetics(std, "B,Q", Animal(black), 0, problems, &verified);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(problems[0][0], 'E');
}

// The animal has no genotype of its own; the assumed D,D alone satisfies the Solid rule. A null
// array for the verified fields is accepted.
TEST_F(RecordCheck, AssumedAllelesAloneCanImplyAField)
{
    ASSERT_EQ(UseConfiguration(std::string(kCoat) + "[rules Std]\nbaseon Coat\nusefor all\n"
                                                    "D,D assumed\n"
                                                    "D,D implies Pattern Solid\n"),
              "");
    const CGeneRulesSection& std = *GetCurrentGeneticsConfiguration()->GetSection(1);
    CStringArray problems;
    const DWORD plain = Add(1, "");
    CheckRecordAgainstGenetics(std, "", Animal(plain), 1, problems, nullptr);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_NE(std::string(problems[0].GetString()).find("should be 'Solid'"), std::string::npos);
}

TEST_F(RecordCheck, AnimalGenotypeForAnalysesFollowsTheSexFilter)
{
    ASSERT_EQ(UseConfiguration(std::string(kCoat) + "[rules Std]\nbaseon Coat\nusefor all\n"), "");
    const CGeneRulesSection& genes = *GetCurrentGeneticsConfiguration()->GetSection(0);
    const DWORD male = Add(1, "B,b");
    const DWORD female = Add(0, "b,b");
    const DWORD unsexed = Add(2, "b,b");
    const DWORD bare = Add(0, "");
    const DWORD broken = Add(0, "Q,Q");
    CAllelePairList list;
    int sex = -1;
    // The filter 0 takes females only, so the male is refused although his genotype is readable.
    EXPECT_FALSE(GetAnimalGenotype(genes, Register(), male, 0, FALSE, list, sex));
    EXPECT_TRUE(GetAnimalGenotype(genes, Register(), female, 0, FALSE, list, sex));
    EXPECT_EQ(sex, 0);
    EXPECT_EQ(list.GetSize(), 1);
    // The filter 2 admits both sexes, and sex then receives the animal's own value, here 1 for the
    // male.
    EXPECT_TRUE(GetAnimalGenotype(genes, Register(), male, 2, FALSE, list, sex));
    EXPECT_EQ(sex, 1);
    // Even the open filter needs an animal of known sex, with a genotype that is neither empty nor
    // unreadable. The last call passes 0x100000, the value that stands for no animal.
    EXPECT_FALSE(GetAnimalGenotype(genes, Register(), unsexed, 2, FALSE, list, sex));
    EXPECT_FALSE(GetAnimalGenotype(genes, Register(), bare, 2, FALSE, list, sex));
    EXPECT_FALSE(GetAnimalGenotype(genes, Register(), broken, 2, FALSE, list, sex));
    EXPECT_FALSE(GetAnimalGenotype(genes, Register(), 0x100000, 2, FALSE, list, sex));
}

} // namespace
