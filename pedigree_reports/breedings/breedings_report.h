// The breedings report: the litters an animal has sired or borne, or that a pair of parents
// has had, each with its date of birth and its children, in one of six orders. It is the
// computed field "Breedings" (written "<Breedings,sort,parent template,child template>"),
// printed through the "Breedings" document and text forms of the animal and the mating.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "store/records/record_number_array.h"

class CRecordRegister;
class CStringArray;

class CBreedingsReport {
public:
    // The details printed after a parent's and a child's name when no template is given.
    static const char* const kDefaultParentTemplate;
    static const char* const kDefaultChildTemplate;

    CBreedingsReport() { Reset(); }
    // Sort 0, both templates empty.
    void Reset();
    // FALSE when the name is not "Breedings" (case ignored). Option 1 is the sort, 1 to 6
    // (anything else sorts as 1); option 2 the parent template; option 3 the child template.
    BOOL ParseComputedField(const char* name, const CStringArray& options);

    // The breedings of an animal by its sex: "Sex not set" when it has none.
    CString ForAnimal(CRecordRegister* reg, DWORD animal);
    // The breedings of a father and a mother together; empty when either is not recorded.
    CString ForPair(CRecordRegister* reg, DWORD father, DWORD mother);
    // The text over the children collected: parentMode 1 the father is fixed, 2 the
    // mother, 3 both. Lines end in "\n".
    CString BuildText(CRecordRegister* reg, int parentMode);

    int m_nSort;
    CString m_strParentTemplate;
    CString m_strChildTemplate;
    CRecordNumberArray m_children;
};

// Makes the animal's computed field "Breedings" write this report; start-up calls it once.
void InstallBreedingsReport();
