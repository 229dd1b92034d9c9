// The genetics of an animal as its record type asks for it through the hooks the genetics
// installs: the phenotype texts, the sex system, and the checks against the rules and
// against the parents.
#include "animals/animal_checks.h"
#include "animals/genetics_availability.h"
#include "genetics/config/genetics_loader.h"
#include "tests/genetics/genetics_animals_fixture.h"
#include "ui/preferences/preferences.h"

namespace {

const char kVivezud[] = "[genes Coat]\n"
                        "colourgene B B,b\n"
                        "colourgene D D,d\n"
                        "B,- means Black\n"
                        "[rules Standard]\n"
                        "baseon Coat\n"
                        "usefor Breed=Standard\n"
                        "Black and D,- say Black\n"
                        "Black and d,d say Blue\n"
                        "b,b and D,- say Chocolate\n"
                        "B,b carries brown\n"
                        "D,D assumedifmale\n"
                        "d,d implies Colour Blue\n";

class AnimalGenetics : public GeneticsAnimals {
protected:
    void SetUp() override
    {
        GeneticsAnimals::SetUp();
        previous = SetAnimalGeneticsHooks(AnimalGeneticsHooks());
        InstallGeneticsServices();
    }
    void TearDown() override
    {
        SetAnimalGeneticsHooks(previous);
        GeneticsAnimals::TearDown();
    }
    AnimalGeneticsHooks previous;
};

TEST_F(AnimalGenetics, WithoutAConfigurationEveryTextExplains)
{
    const DWORD a = Add(0, "B,b", "Standard");
    EXPECT_EQ(std::string(GetGeneticsUnavailableText().GetString()), kGeneticsUnavailableText);
    EXPECT_EQ(std::string(Animal(a).GetPhenotype(FALSE).GetString()), kGeneticsUnavailableText);
    EXPECT_EQ(std::string(Animal(a).GetPhenotype(TRUE).GetString()), "");
    EXPECT_EQ(Animal(a).GetAnimalSexSystem(), 2);
}

TEST_F(AnimalGenetics, PhenotypeTextsUseTheRulesTheFieldsChoose)
{
    ASSERT_EQ(UseConfiguration(kVivezud), "");
    EXPECT_EQ(std::string(GetGeneticsUnavailableText().GetString()), "");
    const DWORD female = Add(0, "B,b d,d", "Standard");
    const DWORD male = Add(1, "B,b", "Standard");
    const DWORD unsexed = Add(2, "B,b", "Standard");
    const DWORD stray = Add(0, "B,b", "Other");
    EXPECT_EQ(std::string(Animal(female).GetPhenotype(FALSE).GetString()), "Blue");
    EXPECT_EQ(std::string(Animal(female).GetPhenotypeWithCarriedTraits(FALSE).GetString()), "Blue carrying brown");
    EXPECT_EQ(std::string(Animal(female).GetCarriedTraits(FALSE).GetString()), "brown");
    // A male is assumed D,D when his genotype does not say.
    EXPECT_EQ(std::string(Animal(male).GetPhenotype(FALSE).GetString()), "Black");
    EXPECT_EQ(std::string(Animal(unsexed).GetPhenotype(FALSE).GetString()), "unavailable - sex not specified");
    EXPECT_EQ(std::string(Animal(stray).GetPhenotype(FALSE).GetString()).rfind("unable to determine gene rules. ", 0),
              0u);
    EXPECT_EQ(Animal(male).GetAnimalSexSystem(), 0);
    EXPECT_EQ(Animal(stray).GetAnimalSexSystem(), 2);

    const int saved = DisplayAssumedGenotypes;
    DisplayAssumedGenotypes = 0;
    EXPECT_EQ(std::string(Animal(male).GetAssumedGenotypeText().GetString()), "");
    DisplayAssumedGenotypes = 1;
    EXPECT_EQ(std::string(Animal(male).GetAssumedGenotypeText().GetString()), "DD");
    DisplayAssumedGenotypes = saved;
}

TEST_F(AnimalGenetics, ChecksAgainstTheRulesAndTheParents)
{
    ASSERT_EQ(UseConfiguration(kVivezud), "");
    const DWORD mother = Add(0, "B,B D,D", "Standard");
    const DWORD father = Add(1, "B,b d,d", "Standard");
    CStringArray problems, consistent;

    const DWORD grey = Add(0, "B,B d,d", "Standard", mother, father, "Grey");
    CheckAnimalGeneRules(Animal(grey), problems, &consistent);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_NE(std::string(problems[0].GetString()).find("is 'Grey', but the genetics configuration suggests it "
                                                        "should be 'Blue'"),
              std::string::npos);

    // The parents can give B,B or B,b and always D,d: d,d cannot come from them.
    problems.RemoveAll();
    CheckAnimalGenotype(Animal(grey), 1, problems);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(std::string(problems[0].GetString()),
              ExpandedTerms("Ethe ~genotype~ of this ~animal~ does not match any of the possible ~genotypes~ that can "
                            "arise according to the parent ~genotypes~")
                  .GetString());

    // A child whose second D allele is left open: every possible offspring fills it with d.
    const DWORD open = Add(0, "B,B D,?", "Standard", mother, father);
    problems.RemoveAll();
    CheckAnimalGenotype(Animal(open), 1, problems);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(std::string(problems[0].GetString()),
              ExpandedTerms("Wthe ~genotypes~ of the parents suggest that D- should be replaced with Dd").GetString());

    const DWORD fine = Add(1, "B,b D,d", "Standard", mother, father);
    problems.RemoveAll();
    CheckAnimalGenotype(Animal(fine), 1, problems);
    EXPECT_EQ(problems.GetSize(), 0);

    const DWORD orphan = Add(1, "B,b D,d", "Standard");
    problems.RemoveAll();
    CheckAnimalGenotype(Animal(orphan), 0, problems);
    EXPECT_EQ(problems.GetSize(), 0);
    CheckAnimalGenotype(Animal(orphan), 1, problems);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(std::string(problems[0].GetString()),
              "Eunable to determine genetic makeup of offspring that could be obtained from parents - " +
                  std::string(ExpandedTerms("~mother~ not defined").GetString()));
}

} // namespace
