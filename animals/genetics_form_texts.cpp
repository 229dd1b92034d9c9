/*
 * Turns an entry index into the caption and the printable template of a genetics form. Division
 * and remainder split the index into rows of the constant tables, which hold the wording and the
 * numbers for the computed field. A form text joins a heading, conditional lines for the parents
 * and a computed-field reference, and its terms are expanded once at the end. An index out of
 * range gives an empty caption, but a form text built from the first rows.
 */
#include "animals/genetics_form_texts.h"

#include "values/terms_service.h"

#include <charconv>
#include <cstring>

namespace {

// A row's position is its place in the entry order, which differs from the category number, so the
// row carries that number itself. Reordering rows changes what the entry indexes mean.
struct Category {
    const char* caption; // entry caption and name in the text
    int geneCategory;    // the analyses' category number
};

// Gene probabilities, by index / 6.
const Category kGeneCategories[7] = {
    {"~All~ ~Genes~", 1},     {"~CoatColour~ ~Genes~", 3}, {"~CoatPattern~ ~Genes~", 4}, {"~EyeColour~ ~Genes~", 5},
    {"~Disease~ ~Genes~", 7}, {"~Breed~ ~Genes~", 2},      {"~Other~ ~Genes~", 6},
};

struct Content {
    const char* entryCaption;
    const char* textCaption;
    int selection;
    int measure;
};

// By index % 6: selection 1 the alleles of the discrete genes, 2 the polygenes, 3 both;
// measure 1 present, 2 homozygous, 3 heterozygous, 4 all three.
const Content kContents[6] = {
    {" - Alleles Present", ", ~Alleles~ ~Present~", 1, 1},
    {" - Homozygous Alleles", ", ~Homozygous~ ~Alleles~", 1, 2},
    {" - Heterozygous Alleles", ", ~Heterozygous~ ~Alleles~", 1, 3},
    {" - All Allele Permutations", ", ~All~ ~Allele~ ~Permutations~", 1, 4},
    {" - Polygenes", ", ~Polygenes~", 2, 1},
    {" - All Allele Permutations and Polygenes", ", ~All~ ~Allele~ ~Permutations~ ~and~ ~Polygenes~", 3, 4},
};

// Polygenic familial analysis, by index / 5.
const Category kPolygeneCategories[7] = {
    {"~All~ ~Polygenes~", 1},     {"~CoatColour~ ~Polygenes~", 3}, {"~CoatPattern~ ~Polygenes~", 4},
    {"~EyeColour~ ~Polygenes~", 5}, {"~Disease~ ~Polygenes~", 7},  {"~Breed~ ~Polygenes~", 2},
    {"~Other~ ~Polygenes~", 6},
};

struct Relation {
    const char* siblings;
    const char* children;
};

// By relation code - 1.
const Relation kRelations[5] = {
    {"~Full~ ~Siblings~", "~Children~ of ~Father~ and ~Mother~"},
    {"~All~ ~Siblings~", "~Children~ of ~Father~ or ~Mother~"},
    {"~Father~ ~Side~ ~Siblings~", "~Children~ of ~Father~"},
    {"~Mother~ ~Side~ ~Siblings~", "~Children~ of ~Mother~"},
    {"~Half~ ~Siblings~", "~Children~ of ~Father~ or ~Mother~ (one only)"},
};

struct ParentLine {
    const char* label;
    const char* field; // after "Father" or "Mother"
};

// The parent's lines of the gene probabilities forms.
const ParentLine kGeneLines[10] = {
    {"~FullBreed~", "Type"},
    {"~Breed~ ~Genotype~", "BreedGenotype"},
    {"~CoatPattern~ ~Genotype~", "CoatPatternGenotype"},
    {"~CoatColour~ ~Genotype~", "CoatColourGenotype"},
    {"~EyeColour~ ~Genotype~", "EyeColourGenotype"},
    {"~Disease~ ~Genotype~", "DiseaseGenotype"},
    {"~Other~ ~Genotype~", "Genotype"},
    {"~Assumed~ ~Genotype~", "AssumedGenotype"},
    {"~Phenotype~", "Phenotype"},
    {"~CarriedTraits~", "CarriedTraits"},
};

// The polygenic forms list the other genotype before the disease genotype.
const ParentLine kPolygeneLines[10] = {
    {"~FullBreed~", "Type"},
    {"~Breed~ ~Genotype~", "BreedGenotype"},
    {"~CoatPattern~ ~Genotype~", "CoatPatternGenotype"},
    {"~CoatColour~ ~Genotype~", "CoatColourGenotype"},
    {"~EyeColour~ ~Genotype~", "EyeColourGenotype"},
    {"~Other~ ~Genotype~", "Genotype"},
    {"~Disease~ ~Genotype~", "DiseaseGenotype"},
    {"~Assumed~ ~Genotype~", "AssumedGenotype"},
    {"~Phenotype~", "Phenotype"},
    {"~CarriedTraits~", "CarriedTraits"},
};

// The parent's heading and one conditional line per detail: a line is printed only when
// the parent's field has a value.
CString ParentBlock(const char* parent, const ParentLine (&lines)[10])
{
    CString text;
    text.Format("~%s~: <%sFullTitledName>\r\n", parent, parent);
    for (const ParentLine& line : lines) {
        CString one;
        // Format turns %% into the single % the template keeps. For Father the second line asks
        // for the field FatherBreedGenotype, so parent and field must join into a field name.
        one.Format("[e,[m%s]: %%\r\n,[m<%s%s>]]", line.label, parent, line.field);
        text += one;
    }
    return text;
}

bool InRange(int index, int count)
{
    // Checked before an index is split: -1 % 6 is -1 in C++ and would read before the table.
    return index >= 0 && index < count;
}

} // namespace

int CategoryToTagCode(int category)
{
    // Tag codes follow another order than categories: coat colour is category 3 but tag code 2,
    // breed category 2 but tag code 7. TagCodeToCategory is the inverse for 1 to 7 and must change
    // along with this.
    switch (category) {
    case 2:
        return 7;
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
        return 4;
    case 6:
        return 6;
    case 7:
        return 5;
    default:
        return 1;
    }
}

BOOL TagCodeToCategory(int tagCode, int* category)
{
    // Indexed by tag code, so slot 0 is only a filler that the range test keeps from being read.
    // Tag code 5 gives category 7, which CategoryToTagCode turns back into 5.
    static const int kCategories[8] = {0, 1, 3, 4, 5, 7, 6, 2};
    if (tagCode < 1 || tagCode > 7)
        return FALSE;
    if (category)
        *category = kCategories[tagCode];
    return TRUE;
}

CString GeneProbabilitiesEntryCaption(int index)
{
    if (!InRange(index, kGeneProbabilityEntryCount))
        return CString();
    return CString(kGeneCategories[index / 6].caption) + kContents[index % 6].entryCaption;
}

BOOL ReadFormArgumentInteger(const char* text, int* value)
{
    if (!text)
        return FALSE;
    const char* begin = text;
    const char* end = text + std::strlen(text);
    // from_chars skips no blanks itself, so both ends are trimmed here. A text of blanks alone
    // leaves begin equal to end and is refused.
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    if (begin == end || *begin == '+')
        return FALSE;
    int read = 0;
    const auto [stop, error] = std::from_chars(begin, end, read);
    // The text "3 4" reads as 3 but stops at the blank, so it is refused; an overflow is refused
    // through the error code. The value is written only after this test.
    if (error != std::errc() || stop != end)
        return FALSE;
    if (value)
        *value = read;
    return TRUE;
}

int GeneProbabilitiesEntryGenerations(const char* data)
{
    int generations = 0;
    // Only the form of the number is checked, not its size: "0" or "-2" is returned as it stands,
    // while null or "five" gives 3.
    return ReadFormArgumentInteger(data, &generations) ? generations : 3;
}

CString BuildGeneProbabilitiesFormText(const char* subject, int, int index, int generations)
{
    CString text;
    text.Format("%s ~GeneInheritanceProbabilities~ ~BasedOn~ %d %s ~of~ ~Ancestors~\r\n", subject ? subject : "",
                generations, generations < 2 ? "~Generation~" : "~Generations~");
    // An unknown index falls back to row 0 of both tables: all genes, alleles present.
    const bool known = InRange(index, kGeneProbabilityEntryCount);
    const Category& category = kGeneCategories[known ? index / 6 : 0];
    const Content& content = kContents[known ? index % 6 : 0];
    text += "~Category~: ";
    text += category.caption;
    text += content.textCaption;
    text += "\r\n\r\n";
    text += ParentBlock("Father", kGeneLines);
    text += "\r\n\r\n";
    text += ParentBlock("Mother", kGeneLines);
    text += "\r\n \r\n";
    CString field;
    // Index 13 with 4 generations takes category row 2 (category 4, tag code 3) and content row 1
    // (selection 1, measure 2), so the arguments are 4,1,3,1,2.
    field.Format("<GeneInheritanceProbabilities,%d,1,%d,%d,%d>\r\n", generations,
                 CategoryToTagCode(category.geneCategory), content.selection, content.measure);
    text += field;
    return ExpandedTerms(text);
}

CString PolygenicFamilialRelationCaption(int relation, BOOL siblingWording)
{
    // Relation codes start at 1 and table rows at 0.
    if (relation < 1 || relation > 5)
        return CString();
    const Relation& r = kRelations[relation - 1];
    return siblingWording ? r.siblings : r.children;
}

CString PolygenicFamilialEntryCaption(int index, BOOL siblingWording)
{
    if (!InRange(index, kPolygenicFamilialEntryCount))
        return CString();
    // Index 8 gives relation 8 % 5 + 1 = 4 and category row 8 / 5 = 1: mother-side siblings, coat
    // colour polygenes.
    return PolygenicFamilialRelationCaption(index % 5 + 1, siblingWording) + " - " +
           kPolygeneCategories[index / 5].caption;
}

CString BuildPolygenicFamilialFormText(const char* subject, int, int index)
{
    const bool known = InRange(index, kPolygenicFamilialEntryCount);
    const int relation = known ? index % 5 + 1 : 1;
    const Category& category = kPolygeneCategories[known ? index / 5 : 0];
    CString text;
    text.Format("%s ~PolygenicFamilialAnalysis~\r\n", subject ? subject : "");
    text += "~Relation~: " + PolygenicFamilialRelationCaption(relation, TRUE) + "\r\n";
    text += "~Category~: ";
    text += category.caption;
    text += "\r\n\r\n\r\n";
    // A family on one side only leaves the other parent out.
    if (relation != 4)
        text += ParentBlock("Father", kPolygeneLines);
    // Relation 3 prints the father alone and relation 4 the mother alone; 1, 2 and 5 print both,
    // the father first.
    if (relation != 3) {
        text += "\r\n\r\n";
        text += ParentBlock("Mother", kPolygeneLines);
    }
    text += "\r\n \r\n";
    CString field;
    field.Format("<PolygenicFamilialAnalysis,%d,%d>\r\n", relation, CategoryToTagCode(category.geneCategory));
    text += field;
    return ExpandedTerms(text);
}
