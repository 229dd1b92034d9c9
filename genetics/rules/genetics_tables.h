// The codes and small tables every genetics part shares: the special allele codes, sex
// and sex-linkage codes, the rule keywords, the animal fields that rules may name, the
// location texts of configuration errors, the tolerance comparisons of polygene values and
// the percentage text of a probability.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// Allele codes above every real symbol of a section's symbol table.
constexpr UINT kNotCarriedAllele = 0xFFFD; // written "!": no copy of the gene in that place
constexpr UINT kUnknownAllele = 0xFFFE;    // written "?" (or "-"): a copy whose allele is not known
constexpr UINT kAnyAllele = 0xFFFF;        // written "-" in patterns: matches every allele
inline bool IsRealAllele(UINT code)
{
    return code < kNotCarriedAllele;
}

// Sex codes: an individual's sex, or either sex for an outcome or a filter.
enum { kGeneticsFemale = 0, kGeneticsMale = 1, kGeneticsEitherSex = 2 };
// Sex systems of a genes section: which sex has two different sex chromosomes.
enum { kSexSystemZW = 0, kSexSystemXY = 1 };
// Where a gene lies: on an ordinary chromosome, on the sex chromosome both sexes carry (X
// or Z), or on the one only the heterogametic sex carries (Y or W).
enum { kAutosomal = 0, kSharedSexChromosome = 1, kUnsharedSexChromosome = 2 };

// Flags of CGeneRulesSection::LookupSymbol: which special names it accepts.
enum { SYMBOL_ANY_ALLELE = 1, SYMBOL_NOT_CARRIED = 2, SYMBOL_UNKNOWN = 4 };

// The rule keywords, by the codes the rule table stores.
enum RuleKind {
    RULE_LETHAL = 1,
    RULE_MEANS = 2,
    RULE_SAY = 3,
    RULE_ASSUMED = 4,
    RULE_ASSUMED_IF_FEMALE = 5,
    RULE_ASSUMED_IF_MALE = 6,
    RULE_CARRIES = 7,
    RULE_MASKS = 8,
    RULE_IMPLIES = 9,
    RULE_GOTO = 10,
};

// A gene's category is the animal genotype field that shows its pairs.
enum GeneCategory {
    kGenotypeCategory = 67,
    kCoatPatternGenotypeCategory = 71,
    kCoatColourGenotypeCategory = 73,
    kEyeColourGenotypeCategory = 75,
    kDiseaseGenotypeCategory = 435,
    kBreedGenotypeCategory = 464,
};

// The genotype field of an analysis's gene category code: 2 breed, 3 coat colour, 4 coat
// pattern, 5 eye colour, 6 other, 7 disease; 0 for every other code (1 is all genes).
int GetGeneCategoryField(int code);

// A message of the genetics code, formatted (the format is always a literal of the code).
CString GeneticsMessage(const char* format, ...) VL_PRINTF_FORMAT(1, 2);

// "line %d" for a line of the configuration file, "line %d (genetics extension file)"
// for a line of the user's extension file, whose lines carry negative numbers.
CString FormatGeneticsErrorLocation(int lineNumber);

// The keyword of a rule code 1 to 10, "" for any other code.
const char* GetRuleKeyword(int code);
// The code of a keyword (trimmed, any case), 0 when the text is none.
int FindRuleKeyword(const char* text);

// The animal field a phenotype name in a rule or usefor line stands for, 0 for none.
int GetPhenotypeFieldId(const char* name);

// Gene and symbol names: one or more letters, digits or "_".
extern const char kGeneticsNameCharacters[];
bool IsValidGeneticsName(const char* name);

// A number of a configuration or a genotype: a number in the usual decimal notation at the
// start of the text; infinities and not-a-number are refused, since no percentage, bound or
// polygene value can be one.
BOOL ReadGeneticsNumber(const char* text, double* value);

// Polygene values of p decimal places (clamped to 0..9) are equal when they differ by less
// than half a unit of the last place.
double GeneticsTolerance(int places);
BOOL AlmostEqual(double a, double b, int places);
BOOL AlmostLess(double a, double b, int places);
BOOL AlmostGreater(double a, double b, int places);

// A fraction as a percentage with exactly that many decimals (0: up to six, trailing zeros
// removed), "%" and blanks on the right up to 7 characters: the column width of every
// genetics report.
CString FormatProbabilityText(double probability, int decimals);
