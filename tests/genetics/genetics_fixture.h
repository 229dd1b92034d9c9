// Small genetics configurations for the tests: the files of tests/data/genetics and a
// genes section that holds one of every kind of gene.
#pragma once

#include "genetics/rules/genotype_text.h"
#include "tests/genetics/genetics_text_reader.h"

#include <gtest/gtest.h>

#include <string>

inline std::string GeneticsDataFile(const char* name)
{
    // Read from the tests folder, where the test runner starts; a missing file fails here
    // rather than leaving a configuration without sections behind.
    std::string text = ReadGeneticsTestFile(std::string("data/genetics/") + name);
    if (text.empty())
        ADD_FAILURE() << "no test configuration data/genetics/" << name << " (run from the tests folder)";
    return text;
}

// Two autosomal genes A and B; C and X on the X chromosome, where the symbol "Cc" of gene K
// makes C's pairs need a separator; Y on the Y chromosome; two polygenes.
inline const char kMixedGenes[] = "[genes Mixed]\n"
                                  "gene A A,a\n"
                                  "gene B B,b\n"
                                  "colourgene C C,c\n"
                                  "colourgene X XB,Xb\n"
                                  "gene K Cc,k\n"
                                  "gene Y Yb,Yn\n"
                                  "polygene Weight places=0 default=15 ranges=0,S,10,M,20\n"
                                  "polygene Length places=1 ranges=0,Short,10,Long,20\n"
                                  "X-link C X\n"
                                  "Y-link Y\n";

struct LoadedGenetics {
    explicit LoadedGenetics(const std::string& text)
    {
        error = ReadGeneticsText(configuration, text.c_str());
        if (error.IsEmpty() && configuration.GetSectionCount() == 0)
            error = "no section read";
    }
    const CGeneRulesSection& Section(int i = 0) const { return *configuration.GetSection(i); }
    CGeneRulesSection& Section(int i = 0) { return *configuration.GetSection(i); }

    CGeneticsConfiguration configuration;
    CString error;
};

// The genotype text of a list as read (format bits as given).
inline std::string Written(CAllelePairList list, const CGeneRulesSection& section, int bits = 0)
{
    return FormatGenotype(list, section, bits).GetString();
}

// Reads a genotype; the error text, or "" with the list filled.
inline std::string Read(CAllelePairList& list, const CGeneRulesSection& section, const char* text, int sex = 2,
                        int options = 0, int* implied = nullptr, CStringArray* messages = nullptr)
{
    return ParseAllelePairList(list, section, text, sex, options, implied, messages).GetString();
}
