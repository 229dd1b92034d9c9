/*
 * Defines the cage card form type and registers it for animals. The constructor builds each
 * built-in form once as a settings string, with or without a picture box. Registration runs
 * through a callback handed over by InstallAnimalCageCardFormType: it creates the type, collects
 * the pedigree detail variants and registers the form sets with them. The names of the built-in
 * forms tie the constructor to the extra layouts listed at registration.
 */
#include "pedigree_reports/details/cage_card_form_type.h"

#include "forms/boxes/picture_box.h"
#include "forms/ui/configure/configure_form_dlg.h"
#include "forms/model/document_form.h"
#include "forms/types/animal_form_types.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/subject_codes.h"
#include "store/fields/record_type_forms.h"

#include <memory>

IMPLEMENT_DYNAMIC(CCageCardFormType, CDetailsWizardFormType)

namespace {

// The percentage is of the page, which for a card is one label.
CBoxPosition PageShare(int percent)
{
    DecimalValue amount(5);
    amount.FromDouble(percent);
    return CBoxPosition(PercentOfPage, amount);
}

DecimalValue Inches(double value)
{
    DecimalValue inches(8);
    inches.FromDouble(value);
    return inches;
}

// The card on the built-in labels configuration: the details from the label's top-left
// corner, no frame line and 0.02 in inside; with the picture at the right margin.
CString BuildCageCard(int formSubjectCode, bool picture)
{
    // The form exists only to produce its settings string and is discarded on return. Each box is
    // released to AddBox, so the form owns it from then on.
    CDocumentForm form;
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = "Default-Labels";
    auto details = std::make_unique<CDetailsBox>(formSubjectCode);
    // The defaults come first, so that the frame, position and size set below stand over them.
    details->SetDefaults();
    details->m_props.m_frame.SetPlainFrame(Inches(0), Inches(0.02), 0xFF000000);
    details->m_props.m_horizontal.Set(FromStartMargin, CBoxPosition(), 0);
    details->m_props.m_vertical.Set(FromStartMargin, CBoxPosition(), 0);
    // Beside a picture the details take 50 percent and the picture 48. As the picture is placed
    // from the right margin, the 2 percent left over become the gap between the two.
    details->m_props.m_width = PageShare(picture ? 50 : 100);
    details->m_props.m_height = PageShare(100);
    form.AddBox(details.release());
    if (picture) {
        auto box = std::make_unique<CPictureBox>();
        box->m_props.m_horizontal.Set(FromEndMargin, CBoxPosition(), 0);
        box->m_props.m_vertical.Set(FromStartMargin, CBoxPosition(), 0);
        box->m_props.m_width = PageShare(48);
        box->m_props.m_height = PageShare(100);
        form.AddBox(box.release());
    }
    return form.GetSettingsString();
}

} // namespace

CCageCardFormType::CCageCardFormType(const char* name, int formSubjectCode)
    // The loaded card's details stand in the centre of the label.
    : CDetailsWizardFormType(formSubjectCode, {IDD_CONFIGURE_PAGE_CAGE_CARD, IDD_CAGE_CARD_DETAILS_PAGE,
                                               IDC_CAGE_CARD_DETAILS_RESET,
                                               "These are the details that will be displayed.", 0})
{
    m_nFormOption = 1;
    // A null name becomes an empty one. The menu caption follows the type name only if the base
    // class has left it empty.
    m_strTypeName = name ? name : "";
    if (m_strMenuCaption.IsEmpty())
        m_strMenuCaption = m_strTypeName;
    m_nCategory = kCageCardCategory;
    // The word put in for "%s" must bring its own trailing space; an empty one gives "Cage Card
    // Wizard".
    m_strWizardTitle = "Cage Card %sWizard";
    // "Details" first: it is the default form.
    AddBuiltInForm("Details", BuildCageCard(formSubjectCode, false), -1, 1, 1);
    AddBuiltInForm("Details+Picture", BuildCageCard(formSubjectCode, true), -1, 1, 1);
}

void CCageCardFormType::RegisterFormSets(CRecordTypeForms& forms, const CUIntArray& variantCodes,
                                         const CStringArray& variantNames, const CUIntArray& standardIncluded,
                                         const std::vector<PedigreeExtraLayout>& extras)
{
    // Cage cards use the cover sheets' registration, with this type and its own extra layouts
    // passed in.
    RegisterCoverSheetForms(forms, this, variantCodes, variantNames, standardIncluded, extras);
}

CCageCardFormType* RegisterAnimalCageCardFormType(CRecordTypeForms& animalForms)
{
    constexpr char kName[] = "Cage Card";
    // A second registration under the same name creates nothing and returns null, so callers must
    // allow for a null result.
    if (animalForms.FindFormType(0, kName))
        return nullptr;
    auto* type = new CCageCardFormType(kName, FORM_SUBJECT_ANIMAL_CAGE_CARD);
    type->m_strSingular = "Cage Card";
    type->m_strPlural = "Cage Cards";
    CUIntArray codes, included;
    CStringArray names;
    // Fills parallel lists: entry i of the codes, the names and the included flags describes the
    // same variant, so they have to be passed on together and unsorted.
    ListPedigreeDetailVariants(codes, names, included, 0);
    // The first text of each row repeats the name of a built-in form added in the constructor;
    // renaming a form there means changing it here too. The list is static, so it is built once
    // and outlives this call.
    static const std::vector<PedigreeExtraLayout> extras = {
        {DETAIL_VARIETY, "Details", "Details", false},
        {DETAIL_VARIETY, "Details+Picture", "Details, Picture", false},
    };
    type->RegisterFormSets(animalForms, codes, names, included, extras);
    return type;
}

namespace {

// Drops the returned pointer, so that the function has the form the registration callback needs.
void RegisterAnimalCageCard(CRecordTypeForms& animalForms)
{
    RegisterAnimalCageCardFormType(animalForms);
}

} // namespace

void InstallAnimalCageCardFormType()
{
    // Only the function is handed over here, for the cage card's row; the type itself is created
    // when that function is called with the animal forms.
    SetAnimalFormTypeRegistration(kAnimalCageCardRow, RegisterAnimalCageCard);
}
