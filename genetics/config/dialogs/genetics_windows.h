// The genetics windows the rest of the program opens through its hooks: the Select Genotype
// window for an animal's genotype fields, and the Genetics Configuration dialog.
#pragma once

#include "platform/base/types.h"

class CAnimalRecord;
class CWnd;

// The Select Genotype window of the animal's rules section, starting from its genotype;
// on OK the chosen genotype is written into the animal's genotype fields.
BOOL SelectAnimalGenotype(CAnimalRecord& animal, CWnd* parent);
