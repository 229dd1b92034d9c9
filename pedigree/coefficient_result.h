// One answer of the pedigree walk: the inbreeding coefficient with the counts
// of the walk that produced it, and the key under which the linkage table
// remembers it.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CStringArray;

struct CoefficientKey {
    DWORD animal;
    DWORD mother;
    DWORD father;
    DWORD generations;
    DWORD method;

    DWORD Hash() const { return (animal << 8) ^ (mother << 4) ^ father ^ (generations << 24); }
    bool operator==(const CoefficientKey& o) const
    {
        return animal == o.animal && mother == o.mother && father == o.father && generations == o.generations &&
               method == o.method;
    }
};

class CCoefficientResult {
public:
    double m_coefficient = 0;
    int m_nGenerations = 0;
    int m_nGenerationsFound = 0;
    int m_nFullGenerations = 0;
    LONGLONG m_nTheoreticalAncestors = 0;
    int m_nAncestorsFound = 0;
    int m_nUniqueAncestors = 0;
    int m_nCommonAncestors = 0;
    int m_nDuplicateAncestors = 0;
    int m_nTime = 0;
    int m_nCircularityFrom = 0;
    int m_nCircularityTo = 0;
    int m_bTooManyAncestors = 0;
    CString m_text;

    void Empty() { *this = CCoefficientResult(); }
    bool HasProblem() const { return m_nCircularityTo > 0 || m_bTooManyAncestors; }

    // "!G<from>-<to>" for circular ancestry, "!E" for exhausted limits, else
    // empty.
    CString FormatPositionCode() const;
    // The text of one attribute kind (0 to 13), chosen by the first argument.
    CString Format(const CStringArray& args) const;
    CString FormatKind(int kind) const;
    // The share of heterozygosity kept from one generation to the next over the result's
    // generations t: (1 - F)^(1/t); 1 when no generation was looked at.
    double GetHeterozygosityKeptPerGeneration() const;
    // The rate of inbreeding, the rise of F per generation: 1 - (1 - F)^(1/t), 0 for an
    // animal that is not inbred.
    double GetRateOfInbreeding() const { return 1.0 - GetHeterozygosityKeptPerGeneration(); }
    // The heterozygosity lost per generation, which is the same figure as the rate.
    double GetLossOfHeterozygosity() const { return 1.0 - GetHeterozygosityKeptPerGeneration(); }
    // The circularity text; line breaks become blanks unless keepLines.
    CString GetText(BOOL keepLines) const;
};
