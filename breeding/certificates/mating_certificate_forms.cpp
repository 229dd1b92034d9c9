/*
 * Registers the certificate form types of matings and trial matings with their record type's
 * forms. Each registration first looks the type up by name and returns null if it is there.
 * Otherwise it creates the type, adds the built-in forms and then registers the wizard layouts
 * with the detail variants for breeding. The two pedigrees share one function and differ only in
 * their row of kPedigrees.
 */
#include "breeding/certificates/mating_certificate_forms.h"

#include "breeding/certificates/litter_certificate_form_type.h"
#include "breeding/certificates/pedigree_certificate_layouts.h"
#include "pedigree_reports/options/layout_registration.h"
#include "pedigree_reports/options/subject_codes.h"
#include "store/fields/record_type_forms.h"

#include <vector>

namespace {

// The breeding types offer the variants with predicted phenotypes as well.
void ListBreedingVariants(CUIntArray& codes, CStringArray& names, CUIntArray& flags)
{
    ListPedigreeDetailVariants(codes, names, flags, LIST_VARIANTS_PREDICTIONS);
}

// What sets one pedigree type apart from the other; RegisterBreedingPedigreeFormType finds the row
// by its code.
struct PedigreeRegistration {
    int code;
    LONG category;
    const char* name;
    void (*build)(CFormType&);
    int tableDefault; // the Form-menu default flag of "Table, Logo+Details - 5 G"
};

constexpr PedigreeRegistration kPedigrees[] = {
    {FORM_SUBJECT_LITTER_PEDIGREE, 41, "Litter Pedigree", BuildLitterPedigreeLayouts, 0},
    {FORM_SUBJECT_TRIAL_MATING_PEDIGREE, 48, "Trial Mating Pedigree", BuildTrialMatingPedigreeLayouts, 1},
};

} // namespace

CPedigreeFormType* RegisterLitterCertificateFormType(CRecordTypeForms& forms)
{
    auto* existing = forms.FindFormType(0, "Litter Certificate");
    if (existing)
        return nullptr;
    auto* type = new CLitterCertificateFormType;
    AddStandardLitterCertificate(*type);
    // The closing 0 is not a generation count: the wizard layouts are for 3 and 4 generations.
    static const int kCounts[] = {3, 4, 0};
    const std::vector<PedigreeWizardExtra> extras = {
        {0x42, "Bracketed, Standard - 3 G", "3 G Bracketed, Inbreeding", 0},
        {0x22, "Table, Standard - 3 G", "3 G Grid, Reg. No.s", 0},
    };
    CUIntArray codes, flags;
    CStringArray names;
    ListBreedingVariants(codes, names, flags);
    RegisterPedigreeWizardLayouts(forms, type, kCounts, 3, "Default-Portrait", codes, names, flags, extras);
    return type;
}

CPedigreeFormType* RegisterBreedingPedigreeFormType(CRecordTypeForms& forms, int formSubjectCode)
{
    const PedigreeRegistration* found = nullptr;
    for (const PedigreeRegistration& r : kPedigrees)
        if (r.code == formSubjectCode)
            found = &r;
    // The test for a missing row comes first, since the lookup reads the row's name. That name is
    // also the one the new type gets below, so a second call finds it and adds nothing.
    if (!found || forms.FindFormType(0, found->name))
        return nullptr;
    auto* type = new CPedigreeFormType(formSubjectCode);
    NamePedigreeFormType(*type, found->name, "Pedigree");
    type->m_nCategory = found->category;
    // Adds the eighty built-in layouts through the row's function, before the wizard layouts are
    // registered.
    found->build(*type);
    static const int kCounts[] = {3, 4, 5, 0};
    // Only the second entry depends on the type: its last value is 0 for a litter pedigree and 1
    // for a trial mating.
    const std::vector<PedigreeWizardExtra> extras = {
        {0x12, "Bracketed, Details - 4 G", "4 G Bracketed, Predicted Phenotypes", 0},
        {0x42, "Table, Logo+Details - 5 G", "5 G Grid, Inbreeding", found->tableDefault},
        {0x42, "Boxed, Details+Sire Picture - 3 G", "3 G Boxed, Sire Picture, Inbreeding", 0},
        {0x42, "Variable Table, Details+Sire Picture+Dam Picture - 3 G",
         "3 G Variable Table, Sire & Dam Pictures, Inbreeding", 0},
    };
    CUIntArray codes, flags;
    CStringArray names;
    ListBreedingVariants(codes, names, flags);
    RegisterPedigreeWizardLayouts(forms, type, kCounts, 3, "Default-Landscape", codes, names, flags, extras);
    return type;
}

void RegisterMatingCertificateForms(CRecordTypeForms& forms)
{
    // Both results can be dropped: null only means that nothing was added.
    RegisterLitterCertificateFormType(forms);
    RegisterBreedingPedigreeFormType(forms, FORM_SUBJECT_LITTER_PEDIGREE);
}

void RegisterTrialMatingCertificateForms(CRecordTypeForms& forms)
{
    RegisterBreedingPedigreeFormType(forms, FORM_SUBJECT_TRIAL_MATING_PEDIGREE);
}
