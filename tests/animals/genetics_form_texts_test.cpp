// The texts of the gene probabilities and polygenic familial analysis forms: the category
// numbers and tag codes, the captions of the entries, and the templates with their parent
// blocks and computed-field references, checked against the entries worked out by hand.
#include "animals/animal_record.h"
#include "animals/genetics_form_texts.h"
#include "tests/values/vocabulary_fixture.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Expands the ~Term~ marks through the installed vocabulary, so the expected texts follow its
// words instead of spelling them out. It needs the vocabulary in place, which is why it is called
// from test bodies and not from static data.
std::string W(const char* terms)
{
    return ExpandedTerms(terms).GetString();
}

// The ten conditional lines of a parent, in the order given.
std::string Lines(const char* parent, std::initializer_list<std::pair<const char*, const char*>> lines)
{
    // The heading of the block: for "Father" it is the expanded ~Father~, then ":
    // <FatherFullTitledName>" and a line end.
    std::string text = W(("~" + std::string(parent) + "~").c_str()) + ": <" + parent + "FullTitledName>\r\n";
    // Each pair gives one bracketed group; {"~Phenotype~", "Phenotype"} for "Father" ends in
    // ",[m<FatherPhenotype>]]". The line break sits inside the group, so nothing is put between
    // groups and the block ends without a line end. Callers add their own.
    for (const auto& [label, field] : lines)
        text += "[e,[m" + W(label) + "]: %\r\n,[m<" + parent + field + ">]]";
    return text;
}

// Differs from PolygeneLines only in order: the disease genotype comes before the other genotype
// here and after it there. The whole texts are compared exactly, so the two lists can't be merged.
std::string GeneLines(const char* parent)
{
    return Lines(parent, {{"~FullBreed~", "Type"},
                          {"~Breed~ ~Genotype~", "BreedGenotype"},
                          {"~CoatPattern~ ~Genotype~", "CoatPatternGenotype"},
                          {"~CoatColour~ ~Genotype~", "CoatColourGenotype"},
                          {"~EyeColour~ ~Genotype~", "EyeColourGenotype"},
                          {"~Disease~ ~Genotype~", "DiseaseGenotype"},
                          {"~Other~ ~Genotype~", "Genotype"},
                          {"~Assumed~ ~Genotype~", "AssumedGenotype"},
                          {"~Phenotype~", "Phenotype"},
                          {"~CarriedTraits~", "CarriedTraits"}});
}

std::string PolygeneLines(const char* parent)
{
    return Lines(parent, {{"~FullBreed~", "Type"},
                          {"~Breed~ ~Genotype~", "BreedGenotype"},
                          {"~CoatPattern~ ~Genotype~", "CoatPatternGenotype"},
                          {"~CoatColour~ ~Genotype~", "CoatColourGenotype"},
                          {"~EyeColour~ ~Genotype~", "EyeColourGenotype"},
                          {"~Other~ ~Genotype~", "Genotype"},
                          {"~Disease~ ~Genotype~", "DiseaseGenotype"},
                          {"~Assumed~ ~Genotype~", "AssumedGenotype"},
                          {"~Phenotype~", "Phenotype"},
                          {"~CarriedTraits~", "CarriedTraits"}});
}

class GeneticsFormTexts : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tests change nothing in the vocabulary, so
    // they can share it.
    static void SetUpTestSuite() { InstallDefaultVocabulary(); }
};

TEST_F(GeneticsFormTexts, CategoriesAndTagCodes)
{
    // category: 1 all, 2 breed, 3 coat colour, 4 coat pattern, 5 eye colour, 6 other, 7 disease.
    const int tags[8] = {1, 1, 7, 2, 3, 4, 6, 5};
    // Categories 0 and 1 both give tag 1; the other six tags are distinct.
    for (int category = 0; category <= 7; ++category)
        EXPECT_EQ(CategoryToTagCode(category), tags[category]) << category;
    // Numbers on either side of 0 to 7 fall back to tag 1 instead of failing.
    EXPECT_EQ(CategoryToTagCode(8), 1);
    EXPECT_EQ(CategoryToTagCode(-3), 1);
    // The round trip starts at 1 because category 0 shares its tag and could not come back as
    // itself. Category 3, for instance, goes to tag 2 and back to 3.
    for (int category = 1; category <= 7; ++category) {
        int back = 0;
        ASSERT_TRUE(TagCodeToCategory(CategoryToTagCode(category), &back));
        EXPECT_EQ(back, category);
    }
    // The reverse direction has no fallback: outside tags 1 to 7 it returns false and leaves the
    // output alone, which the 42 shows.
    int untouched = 42;
    EXPECT_FALSE(TagCodeToCategory(0, &untouched));
    EXPECT_FALSE(TagCodeToCategory(8, &untouched));
    EXPECT_EQ(untouched, 42);
}

TEST_F(GeneticsFormTexts, GeneProbabilitiesEntryFortyOneForEightGenerations)
{
    // Captions keep their term marks unexpanded, hence no W here. Index 7 is 7 / 6 = 1, coat
    // colour, and 7 % 6 = 1, homozygous.
    EXPECT_EQ(std::string(GeneProbabilitiesEntryCaption(7).GetString()), "~CoatColour~ ~Genes~ - Homozygous Alleles");
    EXPECT_EQ(std::string(GeneProbabilitiesEntryCaption(41).GetString()),
              "~Other~ ~Genes~ - All Allele Permutations and Polygenes");
    // Seven categories of six contents end at index 41, so 42 is the first without a caption. The
    // text builder, by contrast, still produces a form for such an index.
    EXPECT_EQ(GeneProbabilitiesEntryCaption(42), "");

    // Index 41: category 41 / 6 = 6 (other genes, tag 6), content 41 % 6 = 5 (both, all
    // measures: selection 3, measure 4).
    const std::string text = BuildGeneProbabilitiesFormText("<FullTitledName>", 0, 41, 8).GetString();
    EXPECT_EQ(text, "<FullTitledName> " + W("~GeneInheritanceProbabilities~ ~BasedOn~") + " 8 " +
                        W("~Generations~ ~of~ ~Ancestors~") + "\r\n" + W("~Category~") + ": " +
                        W("~Other~ ~Genes~, ~All~ ~Allele~ ~Permutations~ ~and~ ~Polygenes~") + "\r\n\r\n" +
                        GeneLines("Father") + "\r\n\r\n" + GeneLines("Mother") + "\r\n \r\n" +
                        "<GeneInheritanceProbabilities,8,1,6,3,4>\r\n");
}

TEST_F(GeneticsFormTexts, GeneProbabilitiesContentsAndOneGeneration)
{
    // The last three numbers of the tag are the gene tag, the selection and the measure.
    // Remainders 0 to 3 keep selection 1 with measures 1 to 4, while remainder 4 gives 2,1: index
    // 28 is 28 / 6 = 4, tag 5, and 28 % 6 = 4.
    struct Case {
        int index;
        int generations;
        const char* tag;
        const char* content;
    };
    const Case cases[] = {
        {0, 2, "<GeneInheritanceProbabilities,2,1,1,1,1>", ", ~Alleles~ ~Present~"},
        {7, 5, "<GeneInheritanceProbabilities,5,1,2,1,2>", ", ~Homozygous~ ~Alleles~"},
        {14, 4, "<GeneInheritanceProbabilities,4,1,3,1,3>", ", ~Heterozygous~ ~Alleles~"},
        {21, 3, "<GeneInheritanceProbabilities,3,1,4,1,4>", ", ~All~ ~Allele~ ~Permutations~"},
        {28, 6, "<GeneInheritanceProbabilities,6,1,5,2,1>", ", ~Polygenes~"},
        {33, 7, "<GeneInheritanceProbabilities,7,1,7,1,4>", ", ~All~ ~Allele~ ~Permutations~"},
        // Outside the entries: all genes, alleles present.
        {99, 2, "<GeneInheritanceProbabilities,2,1,1,1,1>", ", ~Alleles~ ~Present~"},
    };
    for (const Case& c : cases) {
        const std::string text = BuildGeneProbabilitiesFormText("S", 1, c.index, c.generations).GetString();
        EXPECT_NE(text.find(std::string(c.tag) + "\r\n"), std::string::npos) << c.index << "\n" << text;
        // The blank line after the content matters: without it "all allele permutations" would
        // also match the longer content that goes on with polygenes.
        EXPECT_NE(text.find(W(c.content) + "\r\n\r\n"), std::string::npos) << c.index;
    }
    // The entries' data texts are strict numbers; anything else is the field's default.
    EXPECT_EQ(GeneProbabilitiesEntryGenerations("8"), 8);
    // A leading number is not enough; the trailing letter makes the whole text invalid, giving 3.
    EXPECT_EQ(GeneProbabilitiesEntryGenerations("8 G"), 3);
    EXPECT_EQ(GeneProbabilitiesEntryGenerations(""), 3);
    EXPECT_EQ(GeneProbabilitiesEntryGenerations(nullptr), 3);
    // One generation takes the singular term. Searching backwards from position 0 can match only
    // at the start, so this checks a prefix.
    const std::string one = BuildGeneProbabilitiesFormText("S", 0, 0, 1).GetString();
    EXPECT_EQ(one.rfind("S " + W("~GeneInheritanceProbabilities~ ~BasedOn~") + " 1 " + W("~Generation~") + " ", 0),
              0u)
        << one;
}

TEST_F(GeneticsFormTexts, PolygenicFamilialEntrySixAndTheParentBlocks)
{
    EXPECT_EQ(std::string(PolygenicFamilialEntryCaption(6, TRUE).GetString()),
              "~All~ ~Siblings~ - ~CoatColour~ ~Polygenes~");
    EXPECT_EQ(std::string(PolygenicFamilialEntryCaption(6, FALSE).GetString()),
              "~Children~ of ~Father~ or ~Mother~ - ~CoatColour~ ~Polygenes~");
    // Seven categories of five relations end at index 34.
    EXPECT_EQ(PolygenicFamilialEntryCaption(35, TRUE), "");

    // Index 6: relation 6 % 5 + 1 = 2 (all siblings), category 6 / 5 = 1 (coat colour, tag 2);
    // the text says siblings even where the entry speaks of a pair's children.
    const std::string text = BuildPolygenicFamilialFormText("~Mating~", 0, 6).GetString();
    // Unlike the gene form, two blank lines separate the category from the first parent block.
    EXPECT_EQ(text, W("~Mating~ ~PolygenicFamilialAnalysis~") + "\r\n" + W("~Relation~") + ": " +
                        W("~All~ ~Siblings~") + "\r\n" + W("~Category~") + ": " + W("~CoatColour~ ~Polygenes~") +
                        "\r\n\r\n\r\n" + PolygeneLines("Father") + "\r\n\r\n" + PolygeneLines("Mother") +
                        "\r\n \r\n<PolygenicFamilialAnalysis,2,2>\r\n");

    // Father-side siblings (index 2) have no mother block, mother-side (index 3) no father.
    const std::string fatherSide = BuildPolygenicFamilialFormText("S", 0, 2).GetString();
    EXPECT_NE(fatherSide.find("<FatherFullTitledName>"), std::string::npos);
    // Searching for the bare word rules out the heading and every field of the absent parent at
    // once.
    EXPECT_EQ(fatherSide.find("Mother"), std::string::npos) << fatherSide;
    EXPECT_NE(fatherSide.find("<PolygenicFamilialAnalysis,3,1>"), std::string::npos);
    const std::string motherSide = BuildPolygenicFamilialFormText("S", 0, 3).GetString();
    EXPECT_EQ(motherSide.find("Father"), std::string::npos) << motherSide;
    EXPECT_NE(motherSide.find("<MotherFullTitledName>"), std::string::npos);
    // Index 34: half siblings, other polygenes (tag 6); out of range: full siblings, all.
    EXPECT_NE(BuildPolygenicFamilialFormText("S", 0, 34).Find("<PolygenicFamilialAnalysis,5,6>"), -1);
    // Plain arithmetic on -1 would give relation -1 % 5 + 1 = 0, so the expected 1,1 depends on
    // the range check coming first.
    EXPECT_NE(BuildPolygenicFamilialFormText("S", 0, -1).Find("<PolygenicFamilialAnalysis,1,1>"), -1);
}

TEST_F(GeneticsFormTexts, TheAnimalTitlesItsFormsWithItsFullName)
{
    RegisterAnimalKind();
    CAnimalRecord animal;
    EXPECT_EQ(animal.GetGeneProbabilitiesFormText(0, 41, 8),
              BuildGeneProbabilitiesFormText("<FullTitledName>", 0, 41, 8));
    EXPECT_EQ(animal.GetPolygenicFormText(1, 6, 0), BuildPolygenicFamilialFormText("<FullTitledName>", 1, 6));
    // The comparison above would hold for any shared layout; this pins the title and its space to
    // the very start.
    EXPECT_EQ(animal.GetPolygenicFormText(1, 6, 0).Find("<FullTitledName> "), 0);
}

} // namespace
