/*
 * Translates between the codes, names and texts that the genetics code works with, and compares
 * numbers within a tolerance. The keyword and phenotype lookups trim the text, ignore case and
 * return 0 when nothing matches, so 0 must stay free as a real code or field id. The comparison
 * functions share one tolerance table, which keeps their answers consistent with each other.
 * Nothing here changes shared state.
 */
#include "genetics/rules/genetics_tables.h"

#include "core/text/string_helpers.h"
#include "core/text/value_text.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

namespace {

// The order must follow RuleKind, because a keyword is found at its code less one: RULE_SAY is 3
// and reads entry 2, "say".
const char* const kRuleKeywords[] = {
    "lethal", "means", "say", "assumed", "assumediffemale", "assumedifmale", "carries", "masks", "implies", "goto",
};

struct PhenotypeName {
    const char* name;
    int fieldId;
};

const PhenotypeName kPhenotypeNames[] = {
    {"Type", 64},       {"AbbrevType", 65}, {"Breed", 66},   {"CoatPattern", 70}, {"Pattern", 70},
    {"CoatColour", 72}, {"Colour", 72},     {"Color", 72},   {"EyeColour", 74},   {"EyeColor", 74},
    {"Species", 79},    {"CoatType", 86},   {"Variety", 93},
};

} // namespace

const char kGeneticsNameCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";

CString GeneticsMessage(const char* format, ...)
{
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    return text;
}

CString FormatGeneticsErrorLocation(int lineNumber)
{
    CString text;
    if (lineNumber >= 0)
        text.Format("line %d", lineNumber);
    else
        text.Format("line %lld (genetics extension file)", -static_cast<long long>(lineNumber));
    return text;
}

const char* GetRuleKeyword(int code)
{
    if (code < RULE_LETHAL || code > RULE_GOTO)
        return "";
    return kRuleKeywords[code - 1];
}

int FindRuleKeyword(const char* text)
{
    CString trimmed(text ? text : "");
    trimmed.Trim();
    for (int code = RULE_LETHAL; code <= RULE_GOTO; ++code)
        if (trimmed.CompareNoCase(kRuleKeywords[code - 1]) == 0)
            return code;
    return 0;
}

int GetPhenotypeFieldId(const char* name)
{
    CString trimmed(name ? name : "");
    trimmed.Trim();
    for (const PhenotypeName& entry : kPhenotypeNames)
        if (trimmed.CompareNoCase(entry.name) == 0)
            return entry.fieldId;
    return 0;
}

bool IsValidGeneticsName(const char* name)
{
    return name && *name && FindFirstCharNotInSet(name, kGeneticsNameCharacters) < 0;
}

BOOL ReadGeneticsNumber(const char* text, double* value)
{
    double read = 0;
    // On failure the caller's value stays as it was, since it is assigned only after both tests.
    if (!TextToDouble(text, &read) || !std::isfinite(read))
        return FALSE;
    *value = read;
    return TRUE;
}

double GeneticsTolerance(int places)
{
    static const double kTolerances[] = {0.5,      0.05,      0.005,      0.0005,      0.00005,
                                         0.000005, 0.0000005, 0.00000005, 0.000000005, 0.0000000005};
    if (places < 0)
        places = 0;
    if (places > 9)
        places = 9;
    return kTolerances[places];
}

BOOL AlmostEqual(double a, double b, int places)
{
    return std::fabs(a - b) < GeneticsTolerance(places);
}

// For finite values and the same places, exactly one of AlmostLess, AlmostEqual and AlmostGreater
// holds. With places 1 the tolerance is 0.05, so 1.00 and 1.04 are equal, while 1.0 is less than
// 1.1.
BOOL AlmostLess(double a, double b, int places)
{
    if (a > b)
        return FALSE;
    return b - a >= GeneticsTolerance(places);
}

BOOL AlmostGreater(double a, double b, int places)
{
    if (a < b)
        return FALSE;
    return a - b >= GeneticsTolerance(places);
}

CString FormatProbabilityText(double probability, int decimals)
{
    CString text = FormatDoubleTrimmed(probability * 100.0, -decimals);
    text += '%';
    // Padding only lengthens: "25%" gets four blanks, and a text already longer than 7 characters
    // is kept whole.
    while (text.GetLength() < 7)
        text += ' ';
    return text;
}

int GetGeneCategoryField(int code)
{
    static const int kFields[] = {0,
                                  0,
                                  kBreedGenotypeCategory,
                                  kCoatColourGenotypeCategory,
                                  kCoatPatternGenotypeCategory,
                                  kEyeColourGenotypeCategory,
                                  kGenotypeCategory,
                                  kDiseaseGenotypeCategory};
    return code >= 0 && code < 8 ? kFields[code] : 0;
}
