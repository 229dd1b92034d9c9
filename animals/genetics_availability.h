// Whether genetics results can be given. The genetics configuration is loaded by the
// genetics subsystem; until one is loaded, every genetics text and check of an animal
// answers with this explanation instead of pretending to have looked at a genotype.
#pragma once

#include "platform/base/cstring.h"

// Empty when a genetics configuration is loaded and usable; otherwise the text that
// explains why genetics results are unavailable.
CString GetGeneticsUnavailableText();

class CAnimalRecord;
class CWnd;

// The genetics configuration's own windows: the Select Genotype dialog (TRUE when the user
// chose a genotype, which is then written into the animal) and the Genetics Configuration
// dialog. This build has neither: each tells the user so and changes nothing.
BOOL RunSelectGenotypeDialog(CAnimalRecord& animal, CWnd* parent);
void RunGeneticsConfigurationDialog(CWnd* parent);
