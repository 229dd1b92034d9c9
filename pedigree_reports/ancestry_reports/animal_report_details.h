// What the ancestry reports print of an animal of the animal register: its short titled
// name, title highlighting, sex letter, genotype, breed, dates, own inbreeding and the
// report's extra template.
#pragma once

#include "pedigree/ancestor_listings.h"

class CFieldRef;
class CRecordRegister;

class CAnimalReportDetails : public CAncestorDetails {
public:
    explicit CAnimalReportDetails(CRecordRegister* reg) : m_pRegister(reg) {}
    CString GeneticsUnavailableText() override;
    CString ShortTitledName(DWORD n) override;
    CString TitleHighlightMarkup(DWORD n) override;
    CString SexLetter(DWORD n) override;
    CString GenotypeText(DWORD n) override;
    CString BreedText(DWORD n) override;
    CString InbreedingText(DWORD n) override;
    CString DateText(DWORD n, int field) override;
    CString ExpandTemplate(DWORD n, const char* templ) override;

private:
    // FALSE, ref released, for a number the register does not hold or a field not set.
    bool ReadField(DWORD n, int field, CFieldRef& ref);
    CRecordRegister* m_pRegister;
};
