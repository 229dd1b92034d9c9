/*
 * Builds the animal kind's pedigree form type and hands it over for registration. Installing only
 * stores a function pointer; when that function runs, it fills a new type with built-in forms,
 * collects the detail variants, and passes both on with the generation counts and extra wizard
 * entries.
 */
#include "pedigree_reports/animal_forms/animal_pedigree_form_type.h"

#include "forms/types/animal_form_types.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/animal_forms/animal_pedigree_forms.h"
#include "pedigree_reports/options/subject_codes.h"
#include "store/fields/record_type_forms.h"

namespace {
constexpr LONG kPedigreeCategory = 41;
// The closing 0 is no layout size; the call below passes this array without a length.
constexpr int kGenerationCounts[] = {3, 4, 5, 0};
constexpr int kDefaultGenerations = 3;
} // namespace

const std::vector<PedigreeWizardExtra>& AnimalPedigreeWizardExtras()
{
    // The middle of each name follows the form names BuildForm joins from box captions and footer:
    // Logo, Details and ByLine give "Logo+Details+ByLine".
    static const std::vector<PedigreeWizardExtra> extras = {
        {0x42, "Bracketed, Logo+Details - 5 G", "5 G Bracketed, Logo, Inbreeding", 0},
        {0x42, "Table, Logo+Details - 3 G", "3 G Grid, Logo, Inbreeding", 1},
        {0x2, "Boxed, Logo+Details+Picture - 4 G", "4 G Boxed, Logo, Picture", 0},
        {0x2, "Table, Logo+Details+ByLine - 3 G", "3 G Grid, Logo, Printed By Line", 0},
        {0x22, "Table, Logo+Details+Signature - 3 G", "3 G Grid, Logo, Signature, Reg. No.s", 0},
        {0x22, "Table, Logo+Details+Signature - 5 G", "5 G Grid, Logo, Signature, Reg. No.s", 0},
    };
    return extras;
}

void RegisterAnimalPedigreeFormType(CRecordTypeForms& animalForms)
{
    // This name must stay equal to m_strTypeName below, or a repeated call would no longer find
    // the type.
    if (animalForms.FindFormType(0, "Pedigree"))
        return;
    auto* type = new CPedigreeFormType(FORM_SUBJECT_ANIMAL_PEDIGREE);
    type->m_strTypeName = "Pedigree";
    type->m_strMenuCaption = "Pedigree";
    type->m_strSingular = "Pedigree Layout";
    type->m_strPlural = "Pedigree Layouts";
    type->m_nCategory = kPedigreeCategory;
    // A local is enough here, since BuildForm clones it into each form.
    const CAncestorsTableBox prototype;
    BuildAnimalPedigreeForms(*type, prototype);

    CUIntArray codes, flags;
    CStringArray names;
    ListPedigreeDetailVariants(codes, names, flags, 0);
    RegisterPedigreeWizardLayouts(animalForms, type, kGenerationCounts, kDefaultGenerations, "Default-Landscape", codes,
                                  names, flags, AnimalPedigreeWizardExtras());
}

void InstallAnimalPedigreeFormType()
{
    SetAnimalFormTypeRegistration(kAnimalPedigreeRow, RegisterAnimalPedigreeFormType);
}
