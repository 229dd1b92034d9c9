// The checks an animal runs on demand: its phenotype fields against the genetics
// configuration, its genotype against its parents', and its date of birth against its
// parents'. They only fill lists of problem lines.
#include "animals/animal_checks.h"

#include "animals/animal_record.h"
#include "animals/genetics_availability.h"
#include "store/registers/record_register.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

namespace {

// The animal of the register that the parent link field holds; null when none.
CRecord* LoadParent(const CRecord& animal, int field)
{
    CRecordRegister* reg = animal.m_pRegister;
    if (!reg || animal.IsFieldNotSet(field))
        return nullptr;
    const LONG n = animal.GetIntOr(field, LONG(CRecord::kNoRecord));
    if (n < 0 || n > LONG(kMaxRecordNumber) || !reg->IsAllocated(n))
        return nullptr;
    return reg->GetRecord(n);
}

// The month count of a date of birth; false when it is not set or has no month.
bool BirthMonth(const CRecord& animal, long& months)
{
    if (animal.IsFieldNotSet(kAnimalFieldDateOfBirth))
        return false;
    const DateValue born = animal.GetDateOr(kAnimalFieldDateOfBirth, DateValue());
    if (born.month == 0)
        return false;
    months = long(born.year) * 12 + born.month - 1;
    return true;
}

CString Expanded(const CString& text)
{
    return ExpandedTerms(text);
}

} // namespace

void CheckAnimalGeneRules(CAnimalRecord& animal, CStringArray& problems, CStringArray* consistent)
{
    if (GetAnimalGeneticsHooks().checkGeneRules) {
        GetAnimalGeneticsHooks().checkGeneRules(animal, problems, consistent);
        return;
    }
    problems.RemoveAll();
    if (consistent)
        consistent->RemoveAll();
    (void)animal;
    // The rules section comes from the genetics configuration; none applies while no
    // configuration is loaded.
    problems.Add("Eunable to determine gene rules");
}

void CheckAnimalGenotype(CAnimalRecord& animal, int force, CStringArray& problems, CStringArray* possible)
{
    if (possible)
        possible->RemoveAll();
    if (GetAnimalGeneticsHooks().checkGenotype) {
        GetAnimalGeneticsHooks().checkGenotype(animal, force, problems, possible);
        return;
    }
    const int sex = animal.GetSexCode();
    if (!force) {
        if (animal.GetNameText().IsEmpty())
            return;
        const CRecord* mother = LoadParent(animal, kAnimalFieldMother);
        if (!mother || static_cast<const CAnimalRecord*>(mother)->GetNameText().IsEmpty())
            return;
        const CRecord* father = LoadParent(animal, kAnimalFieldFather);
        if (!father || static_cast<const CAnimalRecord*>(father)->GetNameText().IsEmpty())
            return;
        if (sex == 2)
            return;
    }
    if (sex == 2) {
        problems.Add(Expanded("Ecannot verify ~genotype~ because the sex has not been set"));
        return;
    }
    CString genotype, error;
    if (!animal.GetAnimalGeneRules(sex, genotype, error, kGeneRulesAssume | kGeneRulesAllowEmpty)) {
        problems.Add("E" + error);
        return;
    }
    // A rules section was found: the parents' evaluation belongs to the genetics
    // configuration, which reports why it cannot be made.
    problems.Add("Eunable to determine genetic makeup of offspring that could be obtained from parents - " +
                 GetGeneticsUnavailableText());
}

void CheckGenerationGap(CAnimalRecord& animal, CStringArray& problems)
{
    problems.RemoveAll();
    if (MinGenGap == 0 && MaxGenGap == 0)
        return;
    long own = 0;
    if (!BirthMonth(animal, own))
        return;
    struct Parent {
        int field;
        const char* word;
    };
    for (const Parent& parent : {Parent{kAnimalFieldMother, "~mother~"}, Parent{kAnimalFieldFather, "~father~"}}) {
        const CRecord* record = LoadParent(animal, parent.field);
        long theirs = 0;
        if (!record || !BirthMonth(*record, theirs))
            continue;
        const long gap = own - theirs + 1;
        CString message;
        if (MinGenGap > 0 && gap < MinGenGap)
            message.Format("Generation gap is less than the minimum when compared to the ~dateofbirth~ of the %s of "
                           "this ~animal~ (min. %d month(s))",
                           ExpandedTerms(parent.word).GetString(), MinGenGap);
        else if (MaxGenGap > 0 && gap > MaxGenGap)
            message.Format("Generation gap is greater than the maximum when compared to the ~dateofbirth~ of the %s "
                           "of this ~animal~ (max. %d month(s))",
                           ExpandedTerms(parent.word).GetString(), MaxGenGap);
        if (!message.IsEmpty())
            problems.Add(Expanded(message));
    }
}
