/*
 * Registers the HTML pedigree form types with their layouts, and writes the text of a form of such
 * a type. RegisterHtmlPedigreeFormType picks a row by form subject code, and RegisterLayouts turns
 * each detail variant into a form set whose entries carry short option strings. Making a form goes
 * through WriteHtmlPedigree, which applies an options string to a copy of the style, builds the
 * text and expands its terms. The form subject code kept in the type steers both halves.
 */
#include "pedigree_reports/html_pedigree/html_pedigree_form_type.h"

#include "core/text/value_text.h"
#include "forms/types/animal_form_types.h"
#include "forms/types/html/html_form.h"
#include "forms/ui/configure/html_form_dlgs.h"
#include "pedigree_reports/html_pedigree/html_pedigree_wizard.h"
#include "pedigree_reports/html_pedigree/html_pedigree_writer.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CHtmlPedigreeFormType, CHtmlFormType)

CHtmlPedigreeFormType::CHtmlPedigreeFormType(int formTypeCode, int formSubjectCode)
    : CHtmlFormType(formTypeCode), m_nFormSubjectCode(formSubjectCode)
{
    m_nConfigureDialogId = kWizardDialogId;
    // The titles keep their "%s" unfilled here. Another code leaves the title as the base class
    // set it.
    switch (formSubjectCode) {
    case FORM_SUBJECT_ANIMAL_PEDIGREE: m_strWizardTitle = "HTML Pedigree %sWizard"; break;
    case FORM_SUBJECT_LITTER_PEDIGREE: m_strWizardTitle = "HTML Litter Pedigree %sWizard"; break;
    case FORM_SUBJECT_TRIAL_MATING_PEDIGREE: m_strWizardTitle = "HTML Trial Mating Pedigree %sWizard"; break;
    default: break;
    }
}

CFormConfigureDialog* CHtmlPedigreeFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                   int formSet, CWnd* parent, BOOL forForm)
{
    return new CHtmlPedigreeWizardDlg(reg, this, formName, formSet, kWizardDialogId, parent, forForm);
}

void CHtmlPedigreeFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                     CFormConfigureDialog* dialog, const char* data)
{
    auto* wizard = dynamic_cast<CHtmlPedigreeWizardDlg*>(dialog);
    // A dialog of another class leaves the form untouched, since only the pedigree wizard carries
    // the chooser and style needed below.
    if (!wizard)
        return;
    WriteHtmlPedigree(flags, owner, form, wizard->m_chooser, wizard->m_style, data);
}

void CHtmlPedigreeFormType::WriteHtmlPedigree(int flags, CRecordRegister* owner, CFormBase* form,
                                              const CHtmlFormChooser& chooser, const CHtmlPedigreeStyle& style,
                                              const char* options)
{
    if (!form)
        return;
    // The built-in form is loaded first because the generated text replaces its text at the end.
    // With the lowest bit of flags set the work stops here, and the form keeps what this load gave
    // it.
    LoadBuiltInHtmlForm(flags, owner, form, chooser, nullptr);
    if (flags & 1)
        return;
    auto* html = dynamic_cast<CHtmlForm*>(form);
    if (!html)
        return;
    // The options change this copy, so the wizard's own style stays as the user left it.
    CHtmlPedigreeStyle working(style);
    int variant = chooser.GetStyleChoice();
    // A negative choice means that no variant was picked, so the default one is used.
    if (variant < 0)
        variant = GetDefaultDetailVariant();
    ApplyHtmlPedigreeOptions(working, options, variant, m_nFormSubjectCode);
    CString expanded;
    // Terms between "~" marks, such as ~Animal~, are expanded over the whole finished text, so a
    // "~" coming from any part of it is seen here as a mark.
    ExpandTerms(BuildHtmlPedigreeText(working, m_nFormSubjectCode), expanded, nullptr, nullptr, '~', '~',
                static_cast<const char*>(nullptr));
    html->m_strText = expanded;
}

void CHtmlPedigreeFormType::RegisterLayouts(CRecordTypeForms& forms, const int* generationCounts, int defaultCount,
                                            const CUIntArray& variants, const CStringArray& variantNames,
                                            const CUIntArray& standardIncluded, const ExtraLayout* extras,
                                            int extraCount)
{
    forms.AddFormSetToCategory(this);
    struct LayoutStyle {
        const char* name;
        const char* letters;
    };
    // The letters go in front of the generation count to form the options: "ap" with 4 gives
    // "ap4", and the basic layout gives just "4".
    static const LayoutStyle kStyles[] = {
        {"Basic Layout", ""},
        {"~Animal~'s Picture", "p"},
        {"Ancestors Pictures", "a"},
        {"~Animal~'s and Ancestors Pictures", "ap"},
        {"Gender-~Coloured~ Ancestors", "g"},
    };
    // For a mating the two layouts with a "p" drop out, leaving three of the five. With counts 3,
    // 4 and 5 that makes 9 candidates for each variant, against 15 for an animal.
    const bool animal = GetPedigreeKind(m_nFormSubjectCode) == PEDIGREE_KIND_ANIMAL;
    for (int v = 0; v < variants.GetSize(); ++v) {
        const int variant = static_cast<int>(variants[v]);
        // A flag list shorter than the variants counts as not standard, but variantNames is
        // indexed without such a check and must be as long as variants.
        const bool standard = v < standardIncluded.GetSize() && standardIncluded[v] != 0;
        CStringArray entries;
        // The counts end at the first 0; a null list gives no layouts.
        for (const int* n = generationCounts; n && *n; ++n) {
            for (const LayoutStyle& layoutStyle : kStyles) {
                // The subject's own picture belongs to an animal's pedigree only.
                if (!animal && CString(layoutStyle.letters).Find('p') >= 0)
                    continue;
                CString name;
                // "Basic Layout" with 3 gives "Basic Layout - 3 G", the form in which the extras
                // tables spell their layout names. Change the format or a style name here and
                // those tables must change with it.
                name.Format("%s - %d G", layoutStyle.name, *n);
                if (!IsPedigreeLayoutIncluded(name, variant, standard, *n, defaultCount, extras, extraCount))
                    continue;
                const CString options = CString(layoutStyle.letters) + IntToText(*n);
                entries.Add(CRecordTypeForms::JoinFieldSpec("", " - " + name, "", 0, options, ""));
            }
        }
        // Added even when no layout of the variant was included, in which case its entry list is
        // empty.
        forms.AddFormSet(this, variant, variantNames[v], CRecordTypeForms::JoinWithSemicolons(entries));
    }
    // Runs after the loop, when the form sets of all variants have been added.
    CaptionExtraLayouts(forms, *this, extras, extraCount);
}

namespace {

using Extra = CHtmlPedigreeFormType::ExtraLayout;

// The second text repeats a layout name as RegisterLayouts builds it, "~" marks included; the
// third is a separate wording with the generation count in front.
const Extra kAnimalExtras[] = {
    {DETAIL_VARIETY, "Basic Layout - 3 G", "3 G Basic Layout", true},
    {0x42, "~Animal~'s Picture - 3 G", "3 G Inbreeding, ~Animal~'s Picture", false},
    {DETAIL_VARIETY, "Basic Layout - 4 G", "4 G Basic Layout", false},
    {0x42, "~Animal~'s and Ancestors Pictures - 3 G", "3 G Inbreeding, ~Animal~'s and Ancestors Pictures", false},
    {0x22, "Basic Layout - 4 G", "4 G Reg. No.s", false},
    {DETAIL_VARIETY, "Gender-~Coloured~ Ancestors - 4 G", "4 G Gender ~Coloured~", false},
};
// Holds no layout with the animal's own picture, because RegisterLayouts skips those for matings
// and such a row would find no entry.
const Extra kMatingExtras[] = {
    {DETAIL_VARIETY, "Basic Layout - 3 G", "3 G Basic Layout", true},
    {DETAIL_VARIETY, "Basic Layout - 4 G", "4 G Basic Layout", false},
    {0x42, "Ancestors Pictures - 3 G", "3 G Inbreeding, Ancestors Pictures", false},
    {0x22, "Basic Layout - 4 G", "4 G Reg. No.s", false},
    {DETAIL_VARIETY, "Gender-~Coloured~ Ancestors - 4 G", "4 G Gender ~Coloured~", false},
};

} // namespace

CHtmlPedigreeFormType* RegisterHtmlPedigreeFormType(CRecordTypeForms& forms, int formSubjectCode)
{
    struct Registration {
        int code;
        int typeCode;
        const char* name;
        const Extra* extras;
        int extraCount;
    };
    static const Registration kRegistrations[] = {
        {FORM_SUBJECT_ANIMAL_PEDIGREE, 104, "HTML Pedigree", kAnimalExtras, int(std::size(kAnimalExtras))},
        {FORM_SUBJECT_LITTER_PEDIGREE, 41, "HTML Litter Pedigree", kMatingExtras, int(std::size(kMatingExtras))},
        {FORM_SUBJECT_TRIAL_MATING_PEDIGREE, 48, "HTML Trial Mating Pedigree", kMatingExtras,
         int(std::size(kMatingExtras))},
    };
    const Registration* found = nullptr;
    for (const Registration& r : kRegistrations)
        if (r.code == formSubjectCode)
            found = &r;
    // An unknown code and a name that is already registered both give null, so a repeated call
    // adds no second type.
    if (!found || forms.FindFormType(2, found->name))
        return nullptr;
    auto* type = new CHtmlPedigreeFormType(found->typeCode, formSubjectCode);
    NamePedigreeFormType(*type, found->name, "Pedigree - HTML Pedigree");
    CUIntArray variants, flags;
    CStringArray names;
    // Fills three lists that belong together by index: variant 0 goes with name 0 and flag 0.
    // RegisterLayouts relies on that pairing.
    ListPedigreeDetailVariants(variants, names, flags, 0);
    static const int kCounts[] = {3, 4, 5, 0};
    type->RegisterLayouts(forms, kCounts, 3, variants, names, flags, found->extras, found->extraCount);
    return type;
}

void RegisterAnimalHtmlPedigreeFormType(CRecordTypeForms& animalForms)
{
    // The returned type is not used, so a call that finds the name already registered passes
    // without notice.
    RegisterHtmlPedigreeFormType(animalForms, FORM_SUBJECT_ANIMAL_PEDIGREE);
}

void InstallAnimalHtmlPedigreeFormType()
{
    // Only hands over the function; the type and its layouts are created when that function is
    // called with the animal forms.
    SetAnimalFormTypeRegistration(kAnimalHtmlPedigreeRow, RegisterAnimalHtmlPedigreeFormType);
}
