/*
 * Connects the pedigree form type with its wizard and registers the layouts the wizard offers.
 * RegisterPedigreeWizardLayouts fills m_wizardLayouts, in which the wizard later looks up a
 * layout's built-in form and its code. When the wizard's result is loaded,
 * LoadFormFromConfigureDlg collects the choices from the sheet and ApplyWizardChoices loads the
 * form, then puts the chosen style into its boxes. The boxes are found by the names "Ancestors"
 * and "Details", so a built-in form must use those names to receive the style.
 */
#include "pedigree_reports/ancestors_table/pedigree_form_type.h"

#include "forms/model/document_form.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/ancestors_table/pedigree_wizard.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/subject_codes.h"
#include "store/fields/record_type_forms.h"

IMPLEMENT_DYNAMIC(CPedigreeFormType, CDocumentFormType)

CPedigreeFormType::CPedigreeFormType(int formSubjectCode) : m_nFormSubjectCode(formSubjectCode)
{
    m_style.SetDefaults();
    switch (formSubjectCode) {
    case 1:
    case 2:
        m_strWizardTitle = "Pedigree %sWizard";
        break;
    case 7:
        m_strWizardTitle = "Mating Certificate %sWizard";
        break;
    case 8:
        m_strWizardTitle = "Litter Certificate %sWizard";
        break;
    case 10:
        m_strWizardTitle = "Litter Pedigree %sWizard";
        break;
    case 12:
        m_strWizardTitle = "Trial Mating Pedigree %sWizard";
        break;
    // Other codes leave m_strWizardTitle as the base class set it.
    default:
        break;
    }
}

CFormConfigureDialog* CPedigreeFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName, int formSet,
                                                               CWnd* parent, BOOL forForm)
{
    // The form set number becomes the sheet's variant, the initial style choice of the Layout
    // page. No pointer to the new sheet is kept here.
    return new CPedigreeWizardSheet(reg, this, formName, formSet, parent, forForm);
}

void CPedigreeFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                 CFormConfigureDialog* dialog, const char* data)
{
    auto* sheet = dynamic_cast<CPedigreeWizardSheet*>(dialog);
    auto* document = dynamic_cast<CDocumentForm*>(form);
    // A different kind of dialog or form, or a null one, gets the base class's handling, without
    // any pedigree style.
    if (!sheet || !document) {
        CDocumentFormType::LoadFormFromConfigureDlg(flags, owner, form, dialog, data);
        return;
    }
    const CFormPageSettings* pageSettings = sheet->GetPageSettings();
    // Declared outside the if because pageSettings may point to it until ApplyWizardChoices
    // returns.
    CFormPageSettings none;
    if (!pageSettings) {
        none.Reset();
        pageSettings = &none;
    }
    ApplyWizardChoices(flags, owner, *document, sheet->GetChoice(), *pageSettings, sheet->GetDetailsPage().m_style,
                       data);
}

void CPedigreeFormType::ApplyWizardChoices(int mode, CRecordRegister* owner, CDocumentForm& form,
                                           const CFormChoice& choice, const CFormPageSettings& pageSettings,
                                           const CPedigreeWizardStyle& style, const char* layoutCode)
{
    LoadFormWithNotices(mode, owner, &form, choice, pageSettings, layoutCode);
    // The form has been loaded by now; with bit 0 set its boxes keep what the built-in form gave
    // them.
    if (mode & 1)
        return;
    auto* ancestors = dynamic_cast<CAncestorsTableBox*>(form.FindBoxByName("Ancestors"));
    // Without an "Ancestors" box the "Details" box is left untouched too.
    if (!ancestors)
        return;
    // Works on a copy, since style is const and the layout code may change the table. The code is
    // applied after the style, so where both set a value the code's wins. A negative choice index
    // stands for no variant and is replaced by the default one.
    CAncestorsTableStyle table;
    table.CopyAllFrom(style);
    ApplyPedigreeLayoutCode(table, layoutCode, choice.m_nIndex >= 0 ? choice.m_nIndex : GetDefaultDetailVariant());
    ancestors->m_style.CopyAllFrom(table);
    if (auto* details = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"))) {
        // Custom text is switched off together with setting the details, so that the box goes by
        // the wizard's heading details.
        details->m_textSettings.m_bUseCustomText = 0;
        details->m_textSettings.m_details = style.m_headingDetails;
    }
}

// Compares the whole name, case included; a null name is looked up as an empty one. The pointer
// leads into m_wizardLayouts, so adding a layout can invalidate it.
const PedigreeWizardLayout* CPedigreeFormType::FindWizardLayout(const char* name) const
{
    const CString wanted(name ? name : "");
    for (const PedigreeWizardLayout& layout : m_wizardLayouts)
        if (layout.name == wanted)
            return &layout;
    return nullptr;
}

namespace {

struct GridStyle {
    const char* name;
    char letter;
};
// The names are part of the layout names, so the extras must spell them the same way. The letters
// belong to layout codes and are not those of the settings strings: Table is 't' here but "f"
// there, and Boxed is 'x' but "b".
constexpr GridStyle kGridStyles[] = {{"Table", 't'}, {"Boxed", 'x'}, {"Bracketed", 'k'}, {"Variable Table", 'v'}};

} // namespace

void RegisterPedigreeWizardLayouts(CRecordTypeForms& forms, CPedigreeFormType* type, const int* generationCounts,
                                   int defaultCount, const char* printerConfig, const CUIntArray& variantCodes,
                                   const CStringArray& variantNames, const CUIntArray& variantFlags,
                                   const std::vector<PedigreeWizardExtra>& extras)
{
    if (!type)
        return;
    forms.AddFormSetToCategory(type);
    CStringArray formNames;
    CDWordArray formValues;
    type->ListFlaggedBuiltInForms(formNames, formValues);

    auto isExtra = [&extras](int variant, const CString& name) {
        for (const PedigreeWizardExtra& extra : extras)
            if (extra.variant == variant && name == extra.name)
                return true;
        return false;
    };
    const int variants = int(variantCodes.GetSize());
    for (int v = 0; v < variants; ++v) {
        const int code = int(variantCodes[v]);
        // variantCodes sets the number of variants; a flag missing from a shorter variantFlags
        // counts as not set.
        const bool flagged = v < variantFlags.GetSize() && variantFlags[v] != 0;
        CStringArray specs;
        for (int f = 0; f < formNames.GetSize(); ++f) {
            for (const GridStyle& grid : kGridStyles) {
                // A null list gives no entries, and a 0 ends the list.
                for (const int* count = generationCounts; count && *count; ++count) {
                    CString entry;
                    // Table, a form named "Logo+Details" and 3 give "Table, Logo+Details - 3 G",
                    // with the layout code "t3" below. An extra's name has to match this text
                    // exactly to be offered.
                    entry.Format("%s, %s - %d G", grid.name, static_cast<const char*>(formNames[f]), *count);
                    const bool byDefault =
                        flagged && *count == defaultCount && formValues[f] != 0 && grid.letter == 't';
                    if (!byDefault && !isExtra(code, entry))
                        continue;
                    CString layoutCode;
                    layoutCode.Format("%c%d", grid.letter, *count);
                    specs.Add(CRecordTypeForms::JoinFieldSpec(formNames[f], " - " + entry, printerConfig, 0, layoutCode,
                                                              nullptr));
                    // The name does not include the variant, so a layout offered under several
                    // variants comes up again here and is stored only once. It still goes into the
                    // specs of each of those variants.
                    if (!type->FindWizardLayout(entry))
                        type->m_wizardLayouts.push_back(PedigreeWizardLayout{entry, formNames[f], layoutCode});
                }
            }
        }
        // A variant for which no entry qualified gets no form set.
        if (specs.GetSize() > 0)
            forms.AddFormSet(type, code, v < variantNames.GetSize() ? variantNames[v] : CString(),
                             CRecordTypeForms::JoinWithSemicolons(specs));
    }
    // Captions are set after the form sets have been added. The key joins the form type name, the
    // variant name and the extra's name with " - ".
    for (const PedigreeWizardExtra& extra : extras) {
        CString key = type->GetFormTypeName();
        key += " - ";
        key += GetDetailVariantName(extra.variant);
        key += " - ";
        key += extra.name ? extra.name : "";
        forms.SetFormSetCaption(type, key, extra.caption, extra.value);
    }
}
