// One gene or polygene of a genes section: its category (the animal genotype field that
// shows it), its alleles or range symbols, its linkage, and for a polygene its decimal
// places, default value and range bounds. The gene statement's parameter text is read here,
// and so are the polygene entries of genotype texts: a value, a range of values, or a range
// symbol standing for one of the polygene's ranges.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"
#include "platform/collections/containers.h"

#include <vector>

class CGeneRulesSection;
struct CAllelePair;

class CGeneDefinition : public CObject {
public:
    CGeneDefinition() = default;
    CGeneDefinition(const CGeneDefinition&) = default;
    CGeneDefinition& operator=(const CGeneDefinition&) = default;
    ~CGeneDefinition() override = default;

    // Reads the parameter text (the gene statement's words after the name), defines the
    // gene's symbols in the section and answers an error text, empty on success. The
    // definition keeps what was set before a failure.
    CString ParseParameters(CGeneRulesSection& section, const char* text);
    // A polygene's default value, or each allele with its distribution ("A=50.00%  a=...").
    CString GetDefaultsText(const CGeneRulesSection& section) const;

    // A polygene's range symbol k (in the order of the alleles) as a range: from its bound
    // to the next bound less one step (the last one up to the last bound), and its midpoint.
    void GetRangeInterval(int k, double& low, double& high) const;
    double GetRangeMidpoint(int k) const;
    int GetRangeCount() const;

    void SetLinkedGene(int gene, double femaleCrossover, double maleCrossover)
    {
        m_nLinkedGene = gene;
        m_dFemaleCrossover = femaleCrossover;
        m_dMaleCrossover = maleCrossover;
    }

    int m_nCategory = 0;           // field id of the genotype field that shows the gene
    int m_nIndex = 0;              // its gene index in the section
    std::vector<UINT> m_alleles;   // symbol indexes of its alleles, or of its range symbols
    int m_nLinkedGene = 0;         // the gene a "link" statement chains it to, 0 none
    double m_dFemaleCrossover = 0; // crossover probability towards it in female meiosis
    double m_dMaleCrossover = 0;   // and in male meiosis
    int m_nSexLinkage = 0;         // kAutosomal, kSharedSexChromosome, kUnsharedSexChromosome
    BOOL m_bLinkTarget = FALSE;    // another gene links to this one
    BOOL m_bPolygene = FALSE;

    // Polygenes only.
    int m_nPlaces = 0;    // decimal places, at most 10
    double m_dStep = 1.0; // 1 / 10^places
    double m_dDefault = 0;
    BOOL m_bUserDefaultSet = FALSE; // the breeder's own default from the genetics user data
    double m_dUserDefault = 0;
    std::vector<double> m_rangeBounds; // b0 < b1 < ... < bn for n range symbols

private:
    CString ParseGeneParameters(CGeneRulesSection& section, const char* text);
    CString ParsePolygeneParameters(CGeneRulesSection& section, const char* text);
    CString DefineSymbols(CGeneRulesSection& section, CStringArray& names, const std::vector<double>& distributions);
};

// A polygene entry of a genotype: the polygene and its places (value 0), then a value or a
// range.
void InitPolygeneEntry(CAllelePair& entry, UINT gene, int places);
void SetPolygeneValue(CAllelePair& entry, double value);
void SetPolygeneRange(CAllelePair& entry, double low, double high);

// Reads one polygene item of a genotype text ("Weight=12.5", "Weight=10-20" or a range
// symbol); an error text, empty on success.
CString ParsePolygeneValue(CAllelePair& entry, const CGeneRulesSection& section, const char* item,
                           BOOL rangesPermitted);
// The text of a polygene entry, with the format bits of FormatAllelePair.
CString FormatPolygeneEntry(const CAllelePair& entry, const CGeneRulesSection& section, int formatBits);
