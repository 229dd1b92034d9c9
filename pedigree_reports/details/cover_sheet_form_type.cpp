/*
 * Builds the built-in forms of the pedigree cover sheet as boxes placed in percent of the page,
 * and registers which of them each detail variant offers. The constructor of the cover sheet type
 * runs BuildCoverSheet for each permitted mix of logo, fold, picture and reverse and stores the
 * result as a settings string under a name made from its boxes. Registration later picks forms by
 * comparing those names with the extra entries, so the box names, the order boxes are added in and
 * the extras tables must agree. The wizard base class opens the two-page dialog and, when a form
 * is loaded from it, copies the chosen details into the box named "Details".
 */
#include "pedigree_reports/details/cover_sheet_form_type.h"

#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/model/document_form.h"
#include "forms/types/animal_form_types.h"
#include "pedigree_reports/details/cover_sheet_wizard.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/subject_codes.h"
#include "store/fields/record_type_forms.h"

#include <iterator>
#include <memory>

// Replaces the style with the defaults of the subject code under this variant. The same function
// is given to the wizard's details chooser, so both start from the same details.
void CWizardDetailsStyle::SetDefaults(int variant, int formSubjectCode)
{
    SetDefaultSubjectStyle(formSubjectCode, variant, m_style);
}

IMPLEMENT_DYNAMIC(CDetailsWizardFormType, CDocumentFormType)
IMPLEMENT_DYNAMIC(CCoverSheetFormType, CDetailsWizardFormType)

namespace {

// The order matters: the constructor loops from NoPicture to BothParentsPictures and treats values
// from SirePicture upwards as parents' pictures.
enum PictureVariant { NoPicture, FixedPicture, OwnPicture, SirePicture, DamPicture, BothParentsPictures };

CBoxPosition PageShare(int percent)
{
    DecimalValue amount(5);
    amount.FromDouble(percent);
    return CBoxPosition(PercentOfPage, amount);
}

// The edge every box of the front starts from: the left margin of a whole page, the right
// margin of a folded one (the front is its right half).
void PlaceLikeTheFront(CFormBox& box, bool folded)
{
    // Both cases use offset 0. In a folded form a box 48 % wide set against the right margin
    // covers the right half less 2 % beside the fold.
    box.m_props.m_horizontal.Set(folded ? FromEndMargin : FromStartMargin, CBoxPosition(), 0);
}

void SetSize(CFormBox& box, int widthPercent, int heightPercent)
{
    box.m_props.m_width = PageShare(widthPercent);
    box.m_props.m_height = PageShare(heightPercent);
}

// A parent's picture with the parent's name above it.
std::unique_ptr<CPictureBox> ParentPicture(const char* prefix, const char* name)
{
    // The field prefix points the picture and its label at the parent instead of the subject, and
    // the name becomes part of the form's name.
    auto box = std::make_unique<CPictureBox>();
    box->m_source.m_strLabel = "<ShortTitledName>";
    box->m_strFieldPrefix = prefix;
    box->m_props.m_strName = name;
    return box;
}

// Adds the box and, but for the details box, puts its name into the form's name.
int AddNamedBox(CDocumentForm& form, CFormBox* box, CString& formName, bool named = true)
{
    // The name is read here, so a caller must set it before the call. The details box is left out
    // because it is in each form built here and would not tell them apart.
    if (named) {
        formName += "+";
        formName += box->m_props.m_strName;
    }
    // The returned id lets a later box be aligned to this one.
    return form.AddBox(box);
}

// Boxes are added in the order logo, details, pictures, reverse. That order gives the form's name,
// such as "Folded+Logo+Sire Picture+Dam Picture", which the extras tables spell out in full, so
// changing it would stop those entries from matching.
void BuildCoverSheet(CDocumentForm& form, CString& formName, int formSubjectCode, bool logo, bool folded, int picture,
                     bool reverse)
{
    // A folded front takes 48 % and the "Reverse" box takes 48 % from the left margin, which
    // leaves 4 % around the fold.
    const int width = folded ? 48 : 100;
    // The form is cleared before the printer configuration is set and before boxes are added.
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = folded ? "Default-Landscape" : "Default-Portrait";
    formName = folded ? "Folded" : "Unfolded";

    // Stays 0 without a logo; it is used as an anchor below only when the logo box exists.
    int logoId = 0;
    if (logo) {
        auto box = std::make_unique<CLogoBox>();
        PlaceLikeTheFront(*box, folded);
        box->m_props.m_vertical.Set(FromStartMargin, CBoxPosition(), 0);
        SetSize(*box, width, 20);
        logoId = AddNamedBox(form, box.release(), formName);
    }

    // The details box is added before the pictures because its id anchors the sire's picture when
    // both parents are shown.
    auto details = std::make_unique<CDetailsBox>(formSubjectCode);
    PlaceLikeTheFront(*details, folded);
    if (logo)
        details->m_props.m_vertical.Set(AlignStarts, PageShare(21), logoId);
    else
        details->m_props.m_vertical.Set(FromStartMargin, CBoxPosition(), 0);
    // The share left over after the logo (20 % and a 1 % gap) and the pictures (50 % and a 1 %
    // gap). With both it is 100 - 21 - 51 = 28, so the box runs from 21 % to 49 % and the pictures
    // start at 50 %. With a picture but no logo it is 49, with a logo alone 79.
    SetSize(*details, width, 100 - (logo ? 21 : 0) - (picture != NoPicture ? 51 : 0));
    const int detailsId = AddNamedBox(form, details.release(), formName, false);

    // The pictures fill the bottom half of the front.
    auto atTheBottom = [&](CFormBox& box, int boxWidth) {
        box.m_props.m_vertical.Set(FromEndMargin, CBoxPosition(), 0);
        SetSize(box, boxWidth, 50);
    };
    if (picture == FixedPicture) {
        // The fixed picture is a logo box switched to a picture file. It gets a name of its own so
        // that the form's name tells it from the real logo.
        auto box = std::make_unique<CLogoBox>();
        box->m_settings.m_nKind = LogoOtherPicture;
        box->m_settings.m_strPictureFile = kCoverSheetFixedPicture;
        box->m_props.m_strName = "Fixed Picture";
        PlaceLikeTheFront(*box, folded);
        atTheBottom(*box, width);
        AddNamedBox(form, box.release(), formName);
    }
    if (picture == OwnPicture) {
        auto box = std::make_unique<CPictureBox>();
        PlaceLikeTheFront(*box, folded);
        atTheBottom(*box, width);
        AddNamedBox(form, box.release(), formName);
    }
    // Both parents side by side: the sire's from the details' left edge, the dam's from
    // the right margin, each half the front less a gap.
    const int halfWidth = folded ? 24 : 49;
    if (picture == SirePicture || picture == BothParentsPictures) {
        auto box = ParentPicture("Father", "Sire Picture");
        if (picture == SirePicture)
            PlaceLikeTheFront(*box, folded);
        else
            box->m_props.m_horizontal.Set(AlignStarts, CBoxPosition(), detailsId);
        atTheBottom(*box, picture == SirePicture ? width : halfWidth);
        AddNamedBox(form, box.release(), formName);
    }
    if (picture == DamPicture || picture == BothParentsPictures) {
        auto box = ParentPicture("Mother", "Dam Picture");
        if (picture == DamPicture)
            PlaceLikeTheFront(*box, folded);
        else
            box->m_props.m_horizontal.Set(FromEndMargin, CBoxPosition(), 0);
        atTheBottom(*box, picture == DamPicture ? width : halfWidth);
        AddNamedBox(form, box.release(), formName);
    }

    if (reverse) {
        // The left half of a folded page. The constructor asks for it only together with the fold;
        // on a whole page it would lie over the front.
        auto box = std::make_unique<CMultipartTextBox>();
        box->m_props.m_strName = "Reverse";
        SetPlainBoxFrame(*box);
        box->m_props.m_horizontal.Set(FromStartMargin, CBoxPosition(), 0);
        box->m_props.m_vertical.Set(FromStartMargin, CBoxPosition(), 0);
        SetSize(*box, 48, 100);
        AddNamedBox(form, box.release(), formName);
    }
}

} // namespace

CDetailsWizardFormType::CDetailsWizardFormType(int formSubjectCode, const WizardPages& pages)
    : m_nFormSubjectCode(formSubjectCode), m_pages(pages)
{
    // The details are cleared first and the position set afterwards, so the position holds
    // whatever Clear leaves there.
    m_defaultDetails.Clear();
    m_defaultDetails.m_style.m_position = 0;
}

CCoverSheetFormType::CCoverSheetFormType(const char* name, int formSubjectCode)
    : CDetailsWizardFormType(formSubjectCode, {IDD_CONFIGURE_PAGE_COVER_SHEET, IDD_COVER_SHEET_DETAILS_PAGE,
                                               IDC_COVER_DETAILS_RESET,
                                               "These are the details that are shown on the pedigree cover sheet.", -1})
{
    // A null name becomes an empty one. The menu caption falls back to the type name only when it
    // is still empty.
    m_strTypeName = name ? name : "";
    if (m_strMenuCaption.IsEmpty())
        m_strMenuCaption = m_strTypeName;
    m_nCategory = kCoverSheetCategory;
    m_strWizardTitle = "Pedigree Cover Sheet %sWizard";

    // An animal's cover sheet shows the animal's own picture; a mating's shows the parents'.
    const bool animal = GetPedigreeKind(formSubjectCode) == PEDIGREE_KIND_ANIMAL;
    // An animal has three picture choices (none, fixed, own) and a mating five (none, fixed, sire,
    // dam, both). Each comes unfolded, folded, and folded with reverse, with and without a logo: 3
    // x 3 x 2 = 18 forms for an animal and 5 x 3 x 2 = 30 for a mating.
    for (const bool logo : {false, true}) {
        for (const bool folded : {false, true}) {
            for (int picture = NoPicture; picture <= BothParentsPictures; ++picture) {
                if (picture == OwnPicture && !animal)
                    continue;
                if (picture >= SirePicture && animal)
                    continue;
                for (const bool reverse : {false, true}) {
                    if (reverse && !folded)
                        continue;
                    CDocumentForm form;
                    CString formName;
                    BuildCoverSheet(form, formName, formSubjectCode, logo, folded, picture, reverse);
                    // The flag is what ListFlaggedBuiltInForms hands back at registration. It
                    // marks four forms for either kind of subject: folded with a logo, with the
                    // fixed picture or with the subject's own or both parents' pictures, each with
                    // and without the reverse.
                    const bool offeredToAll = logo && folded &&
                                              (picture == FixedPicture || picture == OwnPicture ||
                                               picture == BothParentsPictures);
                    AddBuiltInForm(formName, form.GetSettingsString(), -1, 1, offeredToAll ? 1 : 0);
                }
            }
        }
    }
}

// The Layout page is added first because the Details page is made for the variant that the Layout
// page reports; without it the sheet would answer with the default variant. The caller receives a
// bare pointer to the new sheet.
CFormConfigureDialog* CDetailsWizardFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                 int formSet, CWnd* parent, BOOL forForm)
{
    auto* sheet = new CCoverSheetWizardSheet(reg, this, parent, forForm);
    sheet->AddLayoutPage(std::make_unique<CCoverSheetWizardLayoutPage>(reg, this, formName, formSet, forForm, sheet));
    sheet->AddDetailsPage(this, sheet->GetLayoutDetailVariant());
    return sheet;
}

void CDetailsWizardFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                   CFormConfigureDialog* dialog, const char* data)
{
    auto* sheet = dynamic_cast<CCoverSheetWizardSheet*>(dialog);
    auto* document = dynamic_cast<CDocumentForm*>(form);
    // A dialog that is not this wizard, a form that is not a document form, or a wizard without a
    // Details page goes to the base class, which applies no details from here.
    if (!sheet || !document || !sheet->GetDetailsPage()) {
        CDocumentFormType::LoadFormFromConfigureDlg(flags, owner, form, dialog, data);
        return;
    }
    // Declared outside the test because pageSettings may point to it until the load below has
    // finished. It stands in, reset, when the sheet has no page settings.
    CFormPageSettings none;
    const CFormPageSettings* pageSettings = sheet->GetPageSettings();
    if (!pageSettings) {
        none.Reset();
        pageSettings = &none;
    }
    LoadFormWithDetails(flags, owner, *document, sheet->GetChoice(), *pageSettings, sheet->GetDetailsPage()->m_style,
                        data);
}

void CDetailsWizardFormType::LoadFormWithDetails(int mode, CRecordRegister* owner, CDocumentForm& form,
                                              const CFormChoice& choice, const CFormPageSettings& pageSettings,
                                              const CWizardDetailsStyle& details, const char* data)
{
    // The form must be loaded before the box is looked up, since loading brings in the boxes and
    // their stored settings. Details written earlier would be lost.
    LoadFormWithNotices(mode, owner, &form, choice, pageSettings, data);
    if (mode & 1)
        return;
    // The box is found by the name CDetailsBox gives itself in SetDefaults, and the cast rejects a
    // box of another kind with that name.
    auto* box = dynamic_cast<CDetailsBox*>(form.FindBoxByName("Details"));
    if (!box)
        return;
    // With custom text on, the box would print its stored text and ignore the details copied on
    // the next line.
    box->m_textSettings.m_bUseCustomText = 0;
    box->m_textSettings.m_details = details.m_style;
    // This follows the copy of the style, which carries a position of its own. A detailsPosition
    // of -1, as the cover sheet passes, keeps the chosen one, while 0 is a real position and
    // overrides it.
    if (m_pages.detailsPosition >= 0)
        box->m_textSettings.m_details.m_position = m_pages.detailsPosition;
}

// The three variant arrays run in parallel and are led by variantCodes. A variant past the end of
// standardIncluded counts as not included, and one past the end of variantNames gets an empty
// name.
void RegisterCoverSheetForms(CRecordTypeForms& forms, CDetailsWizardFormType* type, const CUIntArray& variantCodes,
                             const CStringArray& variantNames, const CUIntArray& standardIncluded,
                             const std::vector<CoverSheetExtra>& extras)
{
    if (!type)
        return;
    forms.AddFormSetToCategory(type);
    CStringArray formNames;
    CDWordArray offeredToAll;
    // Both lists share one index, so offeredToAll[f] belongs to formNames[f].
    type->ListFlaggedBuiltInForms(formNames, offeredToAll);

    // The whole name must match: an extra for "Folded+Logo+Picture" does not bring in
    // "Folded+Logo+Picture+Reverse". An extra whose name equals no built-in form adds nothing to
    // the variant's list.
    auto namedByExtra = [&extras](int variant, const CString& formName) {
        for (const CoverSheetExtra& extra : extras)
            if (extra.variant == variant && formName == extra.name)
                return true;
        return false;
    };
    for (int v = 0; v < variantCodes.GetSize(); ++v) {
        const int code = int(variantCodes[v]);
        const bool standard = v < standardIncluded.GetSize() && standardIncluded[v] != 0;
        CStringArray specs;
        for (int f = 0; f < formNames.GetSize(); ++f) {
            // A form is listed once even if both reasons apply. For example, when 0x42 is not a
            // standard variant, the animal's extras alone give it "Folded+Logo+Picture" and
            // "Folded+Logo+Fixed Picture".
            if (!(standard && offeredToAll[f] != 0) && !namedByExtra(code, formNames[f]))
                continue;
            specs.Add(CRecordTypeForms::JoinFieldSpec(formNames[f], " - " + formNames[f], "", 0, "", nullptr));
        }
        // A variant that offers no form is still a form set; an empty list would read as
        // one entry of the type's default form.
        const CString joined = CRecordTypeForms::JoinWithSemicolons(specs);
        forms.AddFormSet(type, code, v < variantNames.GetSize() ? variantNames[v] : CString(),
                         specs.GetSize() > 0 ? static_cast<const char*>(joined) : nullptr);
    }
    // The captions come last, after the form sets they refer to have been made.
    CaptionExtraLayouts(forms, *type, extras.data(), int(extras.size()));
}

namespace {

// The first value is the detail variant's code and the second must equal a name built by
// BuildCoverSheet letter for letter.
const std::vector<CoverSheetExtra>& AnimalCoverSheetExtras()
{
    static const std::vector<CoverSheetExtra> extras = {
        {0x42, "Folded+Logo+Picture", "Folded, Logo, Picture, Inbreeding", false},
        {0x42, "Folded+Logo+Fixed Picture", "Folded, Logo, Fixed Picture, Inbreeding", false},
        {DETAIL_VARIETY, "Unfolded+Logo+Picture", "Unfolded, Logo, Picture", false},
        {0x62, "Folded+Logo+Picture", "Folded, Logo, Picture, Inbreeding, Reg. No.s", false},
    };
    return extras;
}

// Used for litters and trial matings, whose forms have sire and dam pictures in place of the
// subject's own.
const std::vector<CoverSheetExtra>& MatingCoverSheetExtras()
{
    static const std::vector<CoverSheetExtra> extras = {
        {0x42, "Folded+Logo+Sire Picture", "Folded, Logo, Sire Picture, Inbreeding", false},
        {0x42, "Folded+Logo+Sire Picture+Dam Picture", "Folded, Logo, Sire & Dam Pictures, Inbreeding", false},
        {DETAIL_VARIETY, "Unfolded+Logo+Sire Picture", "Unfolded, Logo, Sire Picture", false},
        {0x62, "Folded+Logo+Sire Picture", "Folded, Logo, Sire Picture, Inbreeding, Reg. No.s", false},
        {0x62, "Folded+Logo+Sire Picture+Dam Picture", "Folded, Logo, Sire & Dam Pictures, Inbreeding, Reg. No.s",
         false},
    };
    return extras;
}

} // namespace

CCoverSheetFormType* RegisterCoverSheetFormType(CRecordTypeForms& forms, int formSubjectCode)
{
    constexpr char kName[] = "Pedigree Cover Sheet";
    // Both tests come before the type is created, so a refused call leaves the forms unchanged and
    // allocates nothing.
    if (formSubjectCode != FORM_SUBJECT_ANIMAL_COVER && formSubjectCode != FORM_SUBJECT_LITTER_COVER &&
        formSubjectCode != FORM_SUBJECT_TRIAL_MATING_COVER)
        return nullptr;
    if (forms.FindFormType(0, kName))
        return nullptr;
    // The constructor builds the built-in forms, so the list that RegisterCoverSheetForms reads is
    // already complete.
    auto* type = new CCoverSheetFormType(kName, formSubjectCode);
    type->m_strMenuCaption = kName;
    type->m_strSingular = "Pedigree Cover Sheet";
    type->m_strPlural = "Pedigree Cover Sheets";
    CUIntArray codes, included;
    CStringArray names;
    ListPedigreeDetailVariants(codes, names, included, 0);
    RegisterCoverSheetForms(forms, type, codes, names, included,
                            formSubjectCode == FORM_SUBJECT_ANIMAL_COVER ? AnimalCoverSheetExtras()
                                                                         : MatingCoverSheetExtras());
    return type;
}

// Drops the returned pointer to give the function the plain signature that the registration row
// takes. A null result, when the forms already hold the type, therefore passes silently.
void RegisterAnimalCoverSheetFormType(CRecordTypeForms& animalForms)
{
    RegisterCoverSheetFormType(animalForms, FORM_SUBJECT_ANIMAL_COVER);
}

void InstallAnimalCoverSheetFormType()
{
    SetAnimalFormTypeRegistration(kAnimalCoverSheetRow, RegisterAnimalCoverSheetFormType);
}
