// What the ancestor listings and the ancestors analysis print of an animal, supplied by
// the layer that knows the animal record type (names with titles, sex letters, genotypes,
// dates, coefficients), and the helpers of their texts.
#pragma once

#include "pedigree/ancestor_collection.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstdint>
#include <vector>

class CAncestorDetails {
public:
    virtual ~CAncestorDetails() = default;
    // Empty when genetics results are available, else the reason they are not.
    virtual CString GeneticsUnavailableText() = 0;
    virtual CString ShortTitledName(DWORD n) = 0;
    // The markup codes of the animal's title highlight style; empty for none.
    virtual CString TitleHighlightMarkup(DWORD n) = 0;
    virtual CString SexLetter(DWORD n) = 0;
    virtual CString GenotypeText(DWORD n) = 0;
    // The text of the animal's breed field.
    virtual CString BreedText(DWORD n) = 0;
    // The animal's own inbreeding coefficient as shown (a percentage, or the code of the
    // problem its walk met).
    virtual CString InbreedingText(DWORD n) = 0;
    // The date of birth (field 30) or of death (31) in the output date format; empty when
    // not given.
    virtual CString DateText(DWORD n, int field) = 0;
    // The record template expanded for the animal.
    virtual CString ExpandTemplate(DWORD n, const char* templ) = 0;
};

// The theoretical number of ancestor positions in the generations: 2 + 4 + ... + 2^n.
int64_t TheoreticalAncestorPositions(int generations);

// A table of plain text columns: each column as wide as its longest cell plus 2, every
// cell (the last one too) padded with spaces to its column's width, each row ending
// with "\n". Cells go in protected, so that they print as written.
CString FormatTextColumns(const std::vector<std::vector<CString>>& rows);
