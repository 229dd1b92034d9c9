/*
 * Defines the litter certificate's form type and generates its built-in form. The form is
 * assembled box by box in a temporary CDocumentForm, each box placed below the one whose id AddBox
 * has just returned, and then handed to the type as a settings string. The texts of the boxes are
 * templates of field names and ~terms~, which pass through ExpandedTerms before they are set.
 */
#include "breeding/certificates/litter_certificate_form_type.h"

#include "breeding/certificates/certificate_boxes.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/options/subject_codes.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CLitterCertificateFormType, CPedigreeFormType)

namespace {

constexpr char kDetailsStyle[] = "Litter Cert. - Details";
// The caption stands in the centre of its box, the other texts start at the top left.
constexpr int kCaptionPosition = 0;
constexpr int kDetailsPosition = 6;

// The box comes back as a bare pointer that nothing here deletes; the caller passes it on to
// form.AddBox.
CTextBox* MakeDetailsText(const char* name, const CString& text)
{
    auto* box = new CTextBox(name);
    SetPlainBoxFrame(*box);
    box->m_text.m_nPosition = kDetailsPosition;
    box->m_text.Set(kDetailsStyle, text);
    return box;
}

} // namespace

CLitterCertificateFormType::CLitterCertificateFormType() : CPedigreeFormType(FORM_SUBJECT_LITTER_CERTIFICATE)
{
    m_style.SetDefaults();
    // The generation count is set before the default widths, the same order as for the table box
    // in BuildStandardLitterCertificate.
    m_style.m_nGenerationCount = 3;
    m_style.SetDefaultWidths();
    m_strWizardTitle = "Litter Certificate %sWizard";
    m_strTypeName = "Litter Certificate";
    m_strMenuCaption = "Litter Certificate";
    m_nCategory = kLitterCertificateCategory;
    m_strSingular = "Litter Certificate";
    m_strPlural = "Litter Certificates";
}

CString LitterCertificateBreederLine()
{
    // The mother's owner is the breeder of her litter.
    return ExpandedTerms("{T14,50,74}{b+}~Breeder~:{b-}{t}<MotherOwnerFullName>{t}{b+}~DateOfBirth~:{b-}{t}"
                         "<DateOfBirth>\r\n");
}

CString LitterCertificateLitterMatesTable()
{
    // The opening tag grows to {T40,50,70}: three stops for the three {t} that separate the four
    // columns.
    CString text = "{T40,50";
    CString stop;
    stop.Format(",%d", 70);
    text += stop;
    text += "}{b+}~Name~{b-}{t}{b+}~Sex~{b-}";
    text += "{t}{b+}~ShortRegistrationNo~{b-}";
    text += "{t}{b+}~FullBreed~{b-}";
    text += "\r\n";
    // Rows count from 1 because n becomes part of the field names: the second row reads
    // <LitterMate2Name>, <LitterMate2Sex> and so on.
    for (int n = 1; n <= kLitterCertificateRows; ++n) {
        CString line;
        line.Format("<LitterMate%dName>{t}<LitterMate%dSex>{t}<LitterMate%dRegNo>{t}<LitterMate%dAbbrevType>\r\n", n,
                    n, n, n);
        text += line;
    }
    return ExpandedTerms(text);
}

void BuildStandardLitterCertificate(CDocumentForm& form)
{
    // The heights and gaps fill the page exactly: 5, then 1+10, 1+32, 1+38 and 2+10 make 100. A
    // box that grows must take its share from another one.
    form.ResetForm();
    form.m_pageSettings.m_strPrinterConfig = "Default-Portrait";

    auto* caption = new CTextBox("Caption");
    PlaceFullWidth(*caption, 0, 0, 5);
    caption->m_text.m_nPosition = kCaptionPosition;
    caption->m_text.Set("Litter Cert. - Caption", "Litter Certificate");
    const int captionId = form.AddBox(caption);

    CTextBox* top = MakeDetailsText("Top", LitterCertificateBreederLine());
    PlaceFullWidth(*top, captionId, 1, 10);
    const int topId = form.AddBox(top);

    CTextBox* mates = MakeDetailsText("Litter Mates", LitterCertificateLitterMatesTable());
    PlaceFullWidth(*mates, topId, 1, 32);
    const int matesId = form.AddBox(mates);

    auto* ancestors = new CAncestorsTableBox;
    PlaceFullWidth(*ancestors, matesId, 1, 38);
    ancestors->m_fatherOwnPrefix = "Father";
    ancestors->m_motherOwnPrefix = "Mother";
    ancestors->m_style.m_nGenerationCount = 3;
    ancestors->m_style.SetDefaultWidths();
    ancestors->m_style.ApplyDefaultDetails(DETAIL_VARIETY);
    const int ancestorsId = form.AddBox(ancestors);

    CTextBox* bottom = MakeDetailsText("Bottom", CString());
    PlaceFullWidth(*bottom, ancestorsId, 2, 10);
    form.AddBox(bottom);
}

void AddStandardLitterCertificate(CLitterCertificateFormType& type)
{
    // The form is only needed until its settings string has been taken; the type never sees the
    // form object itself.
    CDocumentForm form;
    BuildStandardLitterCertificate(form);
    type.AddBuiltInForm("Standard", form.GetSettingsString(), -1, 1, 1);
}
