// The engines a mating's computed fields hand the prospective offspring to: the inbreeding
// and relationship coefficients (the animal register's linkage table) and the genetics
// prediction of the expected offspring. Each is given the mother first and the father
// second. The program uses the built-in engines; a test may put recorders in their place
// to see what reaches them.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CRecordRegister;
class CStringArray;

struct MatingEngines {
    CString (*offspringCoefficient)(CRecordRegister* animals, DWORD mother, DWORD father,
                                    const CStringArray& args) = nullptr;
    CString (*relationshipCoefficient)(CRecordRegister* animals, DWORD mother, DWORD father,
                                       const CStringArray& args) = nullptr;
    CString (*expectedOffspring)(CRecordRegister* animals, DWORD mother, DWORD father, int listing,
                                 int option) = nullptr;
};
// The engines in use (the built-in ones unless replaced).
const MatingEngines& GetMatingEngines();
// Replaces the engines (a null member keeps the built-in one); returns those in use before.
MatingEngines SetMatingEngines(const MatingEngines& engines);

// The options of "<ExpectedOffspring,listing,option>": the listing (1 genotypes, 2
// phenotypes, 3 phenotypes with carried traits, 4 genotypes with associated phenotypes, 5
// carried traits) and the option handed to the genetics writer (1 to 3). A missing or
// unusable option is 2.
struct ExpectedOffspringOptions {
    int listing = 2;
    int option = 2;
};
// FALSE when the name is not "ExpectedOffspring" (case ignored).
BOOL ParseExpectedOffspring(const char* name, const CStringArray& args, ExpectedOffspringOptions& options);
