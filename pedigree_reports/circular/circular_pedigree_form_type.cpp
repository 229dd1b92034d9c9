/*
 * Registers the circular pedigree layouts and turns the wizard's answers into a loaded form. At
 * registration the built-in forms are put on the type, then each detail variant is crossed with
 * those forms and the generation counts; accepted entries go to the record type's form sets and to
 * m_wizardLayouts. Later the dialog's choice, paper settings and style pass through
 * LoadFormFromConfigureDlg to ApplyWizardChoices, which loads the form and then overwrites the
 * styles of its boxes. Those boxes are found by name, so renaming "Ancestors" or "Details" in a
 * built-in form cuts it off from the wizard's choices.
 */
#include "pedigree_reports/circular/circular_pedigree_form_type.h"

#include "core/text/value_text.h"
#include "forms/model/document_form.h"
#include "forms/types/animal_form_types.h"
#include "pedigree_reports/animal_forms/animal_pedigree_forms.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/circular/circular_pedigree_wizard.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/layout_registration.h"
#include "pedigree_reports/options/subject_codes.h"
#include "store/fields/record_type_forms.h"
#include "values/terms_service.h"

namespace {
constexpr LONG kCircularPedigreeCategory = 40;
// The 0 ends the list for the loop in RegisterCircularPedigreeForms, so a new count must go before
// it.
constexpr int kGenerationCounts[] = {3, 4, 5, 0};
constexpr int kDefaultGenerations = 3;
} // namespace

// ---------------------------------------------------------------- the wizard style

void CCircularPedigreeWizardStyle::SetDefaults()
{
    // The count has to be in place before SetDefaultSizes, which works out the sizes for it.
    m_nGenerationCount = 3;
    m_headingDetails.Clear();
    SetDefaultSizes();
}

void CCircularPedigreeWizardStyle::ApplyDefaultDetails(int variant, int formSubjectCode)
{
    // The base class knows nothing of the heading, so its details are filled separately, from the
    // subject code as well as the variant.
    CCircularPedigreeStyle::ApplyDefaultDetails(variant);
    SetDefaultSubjectStyle(formSubjectCode, variant, m_headingDetails);
}

// ---------------------------------------------------------------- the form type

IMPLEMENT_DYNAMIC(CCircularPedigreeFormType, CDocumentFormType)

CCircularPedigreeFormType::CCircularPedigreeFormType(int formSubjectCode) : m_nFormSubjectCode(formSubjectCode)
{
    m_style.SetDefaults();
    // Any other subject code leaves the title as the base class set it.
    if (formSubjectCode == 1 || formSubjectCode == 2)
        m_strWizardTitle = "Circular Pedigree %sWizard";
}

CFormConfigureDialog* CCircularPedigreeFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                       int formSet, CWnd* parent, BOOL forForm)
{
    return new CCircularPedigreeWizardSheet(reg, this, formName, formSet, parent, forForm);
}

void CCircularPedigreeFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                         CFormConfigureDialog* dialog, const char* data)
{
    // A null pointer or an object of another class gives null here, and the form is then left
    // untouched.
    auto* sheet = dynamic_cast<CCircularPedigreeWizardSheet*>(dialog);
    auto* document = dynamic_cast<CDocumentForm*>(form);
    if (!sheet || !document)
        return;
    const CFormPageSettings* pageSettings = sheet->GetPageSettings();
    // Stands in when the sheet has no page settings; it is declared outside the if so that the
    // pointer to it stays valid during the call below.
    CFormPageSettings none;
    if (!pageSettings) {
        none.Reset();
        pageSettings = &none;
    }
    ApplyWizardChoices(flags, owner, *document, sheet->GetChoice(), *pageSettings, sheet->GetDetailsPage().m_style,
                       data);
}

void CCircularPedigreeFormType::ApplyWizardChoices(int mode, CRecordRegister* owner, CDocumentForm& form,
                                                   const CFormChoice& choice, const CFormPageSettings& pageSettings,
                                                   const CCircularPedigreeWizardStyle& style, const char* optionText)
{
    // Loading comes first because the boxes looked up below belong to the loaded form.
    LoadFormWithNotices(mode, owner, &form, choice, pageSettings, optionText);
    if (mode & 1)
        return;
    // A copy of the chart part alone: the option text can change it without altering the caller's
    // style, and the heading stays behind in style.
    CCircularPedigreeStyle chart;
    chart.CopyAllFrom(style);
    int generations = 0;
    // "5" gives a chart of five generations, while "2", text that is no number or a null pointer
    // keeps the count, sizes and details from the wizard page.
    if (optionText && TextToInt32(optionText, &generations) && generations > 2 &&
        generations <= CCircularPedigreeStyle::kMaxChartGenerations) {
        chart.m_nGenerationCount = generations;
        chart.SetDefaultSizes();
        // The choice's index serves as the detail variant; a negative one means none was chosen
        // and the default variant is used.
        chart.ApplyDefaultDetails(choice.m_nIndex >= 0 ? choice.m_nIndex : GetDefaultDetailVariant());
    }
    // A form without this box, or with a box of another class under the name, is skipped without
    // an error.
    if (auto* ancestors = dynamic_cast<CCircularPedigreeBox*>(form.FindBoxByName("Ancestors")))
        ancestors->m_style.CopyAllFrom(chart);
    if (auto* details = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"))) {
        details->m_textSettings.m_bUseCustomText = 0;
        // Taken from style rather than chart, so a generation count in the option text leaves the
        // heading as the wizard page had it.
        details->m_textSettings.m_details = style.m_headingDetails;
    }
}

// Finds a layout by its exact name, with null treated as empty text. The result points into
// m_wizardLayouts, so adding a layout can make it invalid; don't keep it across registration.
const CircularWizardLayout* CCircularPedigreeFormType::FindWizardLayout(const char* name) const
{
    const CString wanted(name ? name : "");
    for (const CircularWizardLayout& layout : m_wizardLayouts)
        if (layout.name == wanted)
            return &layout;
    return nullptr;
}

// ---------------------------------------------------------------- registration

void RegisterCircularPedigreeForms(CRecordTypeForms& forms, CCircularPedigreeFormType* type,
                                   const int* generationCounts, int defaultCount, const char* printerConfig,
                                   const CUIntArray& variantCodes, const CStringArray& variantNames,
                                   const CUIntArray& variantFlags, const std::vector<CircularPedigreeExtra>& extras)
{
    if (!type)
        return;
    forms.AddFormSetToCategory(type);
    CStringArray formNames;
    CDWordArray formValues;
    // Fills two parallel lists: formValues[f] belongs to formNames[f].
    type->ListFlaggedBuiltInForms(formNames, formValues);

    std::vector<PedigreeExtraLayout> extraLayouts;
    for (const CircularPedigreeExtra& extra : extras)
        extraLayouts.push_back(PedigreeExtraLayout{extra.variant, extra.name, extra.caption, extra.value != 0});
    const int variants = int(variantCodes.GetSize());
    for (int v = 0; v < variants; ++v) {
        const int code = int(variantCodes[v]);
        // A variant beyond the end of the flags list counts as not flagged, so it can get entries
        // through the extras but not through the defaults.
        const bool flagged = v < variantFlags.GetSize() && variantFlags[v] != 0;
        CStringArray specs;
        for (int f = 0; f < formNames.GetSize(); ++f) {
            for (const int* count = generationCounts; count && *count; ++count) {
                CString entry;
                // The form "Details+Picture" with count 4 gives "Details+Picture - 4 G", the
                // spelling an extra's name must match.
                entry.Format("%s - %d G", static_cast<const char*>(formNames[f]), *count);
                if (!IsPedigreeLayoutIncluded(entry, code, flagged && formValues[f] != 0, *count, defaultCount,
                                              extraLayouts.data(), int(extraLayouts.size())))
                    continue;
                specs.Add(CRecordTypeForms::JoinFieldSpec(formNames[f], " - " + entry, printerConfig, 0,
                                                          IntToText(*count), nullptr));
                // The same entry can be accepted for several variants, but the wizard lists it
                // once.
                if (!type->FindWizardLayout(entry))
                    type->m_wizardLayouts.push_back(CircularWizardLayout{entry, formNames[f], *count});
            }
        }
        // A variant without entries still gets its form set, named after the variant alone.
        forms.AddFormSet(type, code, v < variantNames.GetSize() ? variantNames[v] : CString(),
                         CRecordTypeForms::JoinWithSemicolons(specs));
    }
    for (const CircularPedigreeExtra& extra : extras) {
        // The key joins type, variant and entry names, so an extra's name must be spelled like the
        // entry built above for its caption to find it.
        const CString key =
            type->GetFormTypeName() + " - " + GetDetailVariantName(extra.variant) + " - " + (extra.name ? extra.name : "");
        forms.SetFormSetCaption(type, key, ExpandedTerms(extra.caption), extra.value);
    }
}

const std::vector<CircularPedigreeExtra>& AnimalCircularPedigreeExtras()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The first field combines detail flags and is compared with a variant's code as a
    // whole.
    static const std::vector<CircularPedigreeExtra> extras = {
        {DETAIL_VARIETY | DETAIL_INBREEDING, "Details+Picture - 4 G", "4 G Picture, Inbreeding", 0},
        {DETAIL_VARIETY, "No header boxes - 5 G", "5 G No Header", 0},
    };
    return extras;
}

void RegisterAnimalCircularPedigreeFormType(CRecordTypeForms& animalForms)
{
    if (animalForms.FindFormType(0, "Circular Pedigree"))
        return;
    auto* type = new CCircularPedigreeFormType(FORM_SUBJECT_ANIMAL_PEDIGREE);
    NamePedigreeFormType(*type, "Circular Pedigree", "Pedigree - Circular Pedigree");
    type->m_nCategory = kCircularPedigreeCategory;
    const CCircularPedigreeBox prototype;
    // Must come before the registration below, which lists the built-in forms this adds; without
    // them each form set would be empty.
    BuildAnimalPedigreeForms(*type, prototype);

    CUIntArray codes, flags;
    CStringArray names;
    ListPedigreeDetailVariants(codes, names, flags, 0);
    RegisterCircularPedigreeForms(animalForms, type, kGenerationCounts, kDefaultGenerations, "Default-Portrait", codes,
                                  names, flags, AnimalCircularPedigreeExtras());
}

void InstallAnimalCircularPedigreeFormType()
{
    // Hands over the function without calling it; the form type is created when the registration
    // runs.
    SetAnimalFormTypeRegistration(kAnimalCircularPedigreeRow, RegisterAnimalCircularPedigreeFormType);
}
