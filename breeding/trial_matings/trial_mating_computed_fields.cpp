// The values a trial mating computes when a field reference names no stored field: the
// reports about its father and mother and their prospective offspring (ancestors,
// descendants, breedings, expected offspring, gene inheritance, polygenic familial
// analysis) and the inbreeding and relationship coefficients of that offspring. It is the
// mating's set without what needs dates, a litter or charges: those names, like any other
// it does not know, go to the record's base, which shows them behind an exclamation mark.
#include "animals/animal_report_fields.h"
#include "breeding/mating_computed_fields.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "core/text/lines.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "store/registers/register_types.h"

namespace {

bool Is(const char* name, const char* candidate)
{
    return CString(name).CompareNoCase(candidate) == 0;
}

} // namespace

CRecordRegister* CTrialMatingRecord::GetAnimalRegister() const
{
    CRegisterSet* doc = m_pRegister ? m_pRegister->m_pDocument : nullptr;
    return GetRegisterOfType(doc, kRegAnimal);
}

BOOL CTrialMatingRecord::IsComputedFieldMarkup(const char* name) const
{
    return IsAnimalReportFieldName(name);
}

BOOL CTrialMatingRecord::GetComputedField(const char* name, const CStringArray& options, int flag, CString& out)
{
    out.Empty();
    const char* key = name ? name : "";
    CRecordRegister* animals = GetAnimalRegister();
    const DWORD father = GetParent(kTrialMatingFieldFather);
    const DWORD mother = GetParent(kTrialMatingFieldMother);

    // The reports about the pair: a prospective offspring, which has no record of its own
    // and, unlike a mating's litter, no date of birth.
    AnimalReportSubject subject;
    subject.reg = animals;
    subject.father = father;
    subject.mother = mother;
    if (WriteAnimalReportField(key, options, flag, subject, out))
        return TRUE;
    ExpectedOffspringOptions expected;
    if (ParseExpectedOffspring(key, options, expected)) {
        CString text = GetMatingEngines().expectedOffspring(animals, mother, father, expected.listing, expected.option);
        LfToCrLf(out, text);
        return TRUE;
    }

    // The engines take the mother first and the father second.
    if (Is(key, "InbreedingCoefficient"))
        out = GetMatingEngines().offspringCoefficient(animals, mother, father, options);
    else if (Is(key, "RelationshipCoefficient"))
        out = father == kNoRecord || mother == kNoRecord
            ? CString()
            : GetMatingEngines().relationshipCoefficient(animals, mother, father, options);
    else
        out = CRecord::GetComputedFieldText(key, 0, flag);
    return TRUE;
}
