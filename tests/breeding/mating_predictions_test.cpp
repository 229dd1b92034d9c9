// The "Mating Predictions" forms: the parents' part, then the expected sections of the form
// set ("All Information" prints all five, genotypes first; a set above 5 none); the form
// sets registered on both form types; without a genetics configuration the expected
// offspring say why they are unavailable.
#include "breeding/mating_kind.h"
#include "breeding/predictions/mating_predictions.h"
#include "tests/breeding/mating_fixture.h"
#include "values/terms_service.h"

#include <string>
#include <vector>

using namespace matings;

namespace {

std::vector<std::size_t> Positions(const std::string& text, const std::vector<std::string>& parts)
{
    std::vector<std::size_t> at;
    for (const std::string& part : parts)
        at.push_back(text.find(part));
    return at;
}

TEST(MatingPredictionsText, SectionsOfEachFormSet)
{
    InstallDefaultVocabulary();
    const std::string all = WriteMatingPredictionsText(5).GetString();
    const std::vector<std::string> references = {"<ExpectedOffspring,1,1>", "<ExpectedOffspring,2,1>",
                                                 "<ExpectedOffspring,3,1>", "<ExpectedOffspring,5,1>",
                                                 "<ExpectedOffspring,4,1>"};
    const std::vector<std::size_t> at = Positions(all, references);
    for (std::size_t i = 0; i < at.size(); ++i) {
        ASSERT_NE(at[i], std::string::npos) << references[i];
        if (i) {
            EXPECT_LT(at[i - 1], at[i]) << references[i];
        }
    }
    // One section each.
    const struct {
        int variant;
        const char* reference;
    } single[] = {{0, "<ExpectedOffspring,1,1>"}, {1, "<ExpectedOffspring,2,1>"}, {2, "<ExpectedOffspring,3,1>"},
                  {3, "<ExpectedOffspring,5,1>"}, {4, "<ExpectedOffspring,4,1>"}};
    for (const auto& s : single) {
        const std::string text = WriteMatingPredictionsText(s.variant).GetString();
        EXPECT_NE(text.find(s.reference), std::string::npos) << s.variant;
        EXPECT_EQ(text.find("<ExpectedOffspring", text.find(s.reference) + 1), std::string::npos) << s.variant;
    }
    const std::string none = WriteMatingPredictionsText(6).GetString();
    EXPECT_EQ(none.find("<ExpectedOffspring"), std::string::npos);
    // The parents' part, with each line only when its field is not empty.
    EXPECT_EQ(none.rfind(ExpandedTerms("~MatingPredictions~\r\n\r\n~Father~: <FatherFullTitledName>\r\n").GetString(), 0),
              0u);
    EXPECT_NE(none.find("[e,[m" + std::string(ExpandedTerms("~Breed~ ~Genotype~").GetString()) +
                        "]: %\r\n,[m<FatherBreedGenotype>]]"),
              std::string::npos);
    EXPECT_NE(none.find("<MotherCarriedTraits>"), std::string::npos);
    EXPECT_EQ(none.substr(none.size() - 8), "\r\n \r\n \r\n");
}

class MatingPredictionsTest : public MatingTest {};

TEST_F(MatingPredictionsTest, WithoutGeneticsTheOffspringAreUnavailable)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    const DWORD m = AddMating(sire, dam);
    const std::string text = Field(m, "ExpectedOffspring,4,7");
    EXPECT_EQ(text.rfind("unavailable - ", 0), 0u) << text;
}

TEST(MatingPredictionsForms, SixFormSetsOnBothTypes)
{
    InstallDefaultVocabulary();
    RegisterAnimalKind();
    RegisterMatingKindWith(&GetAnimalFieldTable());
    RegisterMatingKindWithForms();
    CFieldTable& table = GetMatingFieldTable();
    for (int kind : {0, 1}) {
        CRecordFormType* type = table.FindFormType(kind, "Mating Predictions");
        ASSERT_TRUE(type) << kind;
        CDWordArray numbers;
        CStringArray names;
        table.GetFormSetsOfType(type, numbers, names);
        ASSERT_EQ(numbers.GetSize(), 6) << kind;
        const DWORD expected[] = {0, 4, 1, 2, 3, 5};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(numbers[i], expected[i]) << kind;
        EXPECT_STREQ(names[5].GetString(), "All Information");
    }
}

} // namespace
