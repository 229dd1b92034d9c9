// The "Mating Predictions" forms: the parents' part, then the expected sections of the form
// set ("All Information" prints all five, genotypes first; a set above 5 none); the form
// sets registered on both form types; without a genetics configuration the expected
// offspring say why they are unavailable.
#include "animals/genetics_availability.h"
#include "breeding/mating_computed_fields.h"
#include "breeding/mating_kind.h"
#include "breeding/predictions/mating_predictions.h"
#include "forms/types/text/text_form_expansion.h"
#include "tests/breeding/mating_fixture.h"
#include "values/terms_service.h"

#include <string>
#include <vector>

using namespace matings;

namespace {

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The expected offspring of a listing, as the genetics would write them.
CString ListingText(CRecordRegister*, DWORD, DWORD, int listing, int)
{
    CString text;
    text.Format("offspring of listing %d", listing);
    return text;
}

class MatingPredictionsTest : public MatingTest {
protected:
    std::string Printed(DWORD mating, int formSet)
    {
        return ExpandTextFormTemplate(&Matings(), LONG(mating), WriteMatingPredictionsText(formSet)).GetString();
    }
};

// With predictions to give, each form set prints its section, "All Information" all five,
// genotypes first; the form sets above 5 none.
TEST_F(MatingPredictionsTest, SectionsOfEachFormSet)
{
    const MatingEngines before = SetMatingEngines({nullptr, nullptr, ListingText});
    const DWORD m = AddMating(AddAnimal("Brannoch", kSexMale), AddAnimal("Wrenna", kSexFemale));
    const struct {
        const char* heading;
        int listing;
    } sections[] = {{"~Expected~ ~genotypes~", 1},
                    {"~Expected~ ~phenotypes~", 2},
                    {"~Expected~ ~phenotypeswithcarriedtraits~", 3},
                    {"~Expected~ ~carriedtraits~", 5},
                    {"~Expected~ ~genotypeswithassociatedphenotypes~", 4}};
    auto section = [&](int i) {
        return std::string(ExpandedTerms(sections[i].heading).GetString()) + ":\r\noffspring of listing " +
            std::to_string(sections[i].listing) + "\r\n";
    };
    const std::string all = Printed(m, 5);
    std::size_t last = 0;
    for (int i = 0; i < 5; ++i) {
        const std::size_t at = all.find(section(i));
        ASSERT_NE(at, std::string::npos) << section(i) << " in\n" << all;
        EXPECT_LE(last, at) << section(i);
        last = at;
    }
    EXPECT_EQ(Occurrences(all, "offspring of listing"), 5) << all;
    for (int variant = 0; variant < 5; ++variant) {
        const std::string one = Printed(m, variant);
        EXPECT_NE(one.find(section(variant)), std::string::npos) << variant << ":\n" << one;
        EXPECT_EQ(Occurrences(one, "offspring of listing"), 1) << variant << ":\n" << one;
    }
    EXPECT_EQ(Occurrences(Printed(m, 6), "offspring of listing"), 0);
    SetMatingEngines(before);
}

TEST(MatingPredictionsText, ThePartsOfTheParents)
{
    InstallDefaultVocabulary();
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

TEST_F(MatingPredictionsTest, WithoutGeneticsTheOffspringAreUnavailable)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    const DWORD m = AddMating(sire, dam);
    const std::string text = Field(m, "ExpectedOffspring,4,7");
    EXPECT_EQ(text.rfind("unavailable - ", 0), 0u) << text;
}

// "All Information" of a mating without genetics: both parents named, and why nothing can be
// predicted said once, not once per parent's phenotype and once per expected section.
TEST_F(MatingPredictionsTest, WithoutGeneticsAllInformationSaysWhyOnce)
{
    const DWORD sire = AddAnimal("Brannoch", kSexMale);
    const DWORD dam = AddAnimal("Wrenna", kSexFemale);
    const DWORD m = AddMating(sire, dam);
    const std::string reason = GetGeneticsUnavailableText().GetString();
    ASSERT_FALSE(reason.empty());
    for (int formSet : {5, 1}) {
        const std::string printed = Printed(m, formSet);
        EXPECT_EQ(Occurrences(printed, reason), 1) << printed;
        EXPECT_NE(printed.find("unavailable - " + reason), std::string::npos) << printed;
        EXPECT_NE(printed.find("Brannoch"), std::string::npos) << printed;
        EXPECT_NE(printed.find("Wrenna"), std::string::npos) << printed;
    }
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
