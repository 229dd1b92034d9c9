// The genetics windows the rest of the program opens through its hooks: the Select Genotype
// window for an animal's or a breed's genotype fields, and the Genetics Configuration dialog.
#pragma once

#include "platform/base/types.h"

class CAnimalRecord;
class CRecord;
class CString;
class CWnd;

// The Select Genotype window of the animal's rules section, starting from its genotype;
// on OK the chosen genotype is written into the animal's genotype fields.
BOOL SelectAnimalGenotype(CAnimalRecord& animal, CWnd* parent);

// The Select Genotype window of the rules that apply to a breed record, for the sex mode
// (female, male or either), starting from the genotype text; on OK the choice is written
// into the record's common genotype fields. A breed without rules or a genotype that does
// not read is reported with the caption and gives FALSE.
BOOL SelectBreedGenotype(CRecord& breed, int sexMode, const CString& caption, const CString& current, CWnd* parent);
