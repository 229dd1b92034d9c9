/*
 * Runs the two-page wizard in which the Layout page decides the detail variant and the Details
 * page edits the details that go with it. A change of overall style travels from the Layout page
 * through the sheet to the Details page, whose chooser reloads the variant's defaults and shows
 * them. The Details page's m_style is the one copy of the chosen details; the form type reads it
 * from the sheet when it loads the form. The sheet owns both pages, and the Layout page must be
 * added before the Details page if the latter is to start from the former's variant.
 */
#include "pedigree_reports/details/cover_sheet_wizard.h"

#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/controls/control_messages.h"

namespace {
// Word break, no prefix processing, an ellipsis at the end: the summary may run to several
// lines.
constexpr UINT kSummaryFormat = 0x8810;
} // namespace

// ---- CWizardDetailsChooser --------------------------------------------------------------

CWizardDetailsChooser::CWizardDetailsChooser(int formSubjectCode, const char* hint)
    : CDetailsStyleSelector(formSubjectCode, &GetSubjectOptionList(formSubjectCode), SetDefaultSubjectStyle, nullptr,
                            IDC_COVER_DETAILS_DESCRIPTION),
      m_nFormSubjectCode(formSubjectCode)
{
    m_strHint = hint;
}

// Unwraps the holder, so the selector edits the caller's style directly and no copy has to be
// written back.
void CWizardDetailsChooser::DoDataExchange(CDataExchange* pDX, CWizardDetailsStyle& details)
{
    CDetailsStyleSelector::DoDataExchange(pDX, details.m_style);
}

void CWizardDetailsChooser::ResetToDefaults(CWizardDetailsStyle& details, int variant)
{
    // The holder is filled before it is shown; in the other order the summary would still describe
    // the old details.
    details.SetDefaults(variant, m_nFormSubjectCode);
    ShowStyle(details);
}

// ---- CCoverSheetWizardDetailsPage -------------------------------------------------------

IMPLEMENT_DYNAMIC(CCoverSheetWizardDetailsPage, CMyPropertyPage)

CCoverSheetWizardDetailsPage::CCoverSheetWizardDetailsPage(const CDetailsWizardFormType& type, int variant)
    : CMyPropertyPage(type.m_pages.detailsTemplate), m_chooser(type.m_nFormSubjectCode, type.m_pages.detailsHint),
      m_nDetailVariant(variant), m_nResetCommand(type.m_pages.resetCommand)
{
    m_style.Clear();
    m_style.m_style.m_position = 0;
    m_style = type.m_defaultDetails;
    m_style.SetDefaults(variant, type.m_nFormSubjectCode);
}

BOOL CCoverSheetWizardDetailsPage::OnInitDialog()
{
    // The defaults are loaded before the base call because its initial data exchange puts m_style
    // on the screen. Details put into m_style before the page is first opened are replaced here,
    // but a variant set by then is respected.
    m_style.SetDefaults(m_nDetailVariant, m_chooser.m_nFormSubjectCode);
    m_chooser.m_summaryButton.SetPlainText(kSummaryFormat);
    return CMyPropertyPage::OnInitDialog();
}

void CCoverSheetWizardDetailsPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_chooser.DoDataExchange(pDX, m_style);
}

BOOL CCoverSheetWizardDetailsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The command comes from the form type, which lets the cover sheet (41367) and the cage card
    // (39101) share this page with different templates. Other commands go on to the base class.
    if (LOWORD(wParam) == m_nResetCommand && HIWORD(wParam) == BN_CLICKED) {
        ResetToDefaults();
        return TRUE;
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

void CCoverSheetWizardDetailsPage::SetDetailVariant(int variant)
{
    // Stored before the reset, which reads it. Later presses of Reset also return to this variant.
    m_nDetailVariant = variant;
    ResetToDefaults();
}

void CCoverSheetWizardDetailsPage::ResetToDefaults()
{
    m_chooser.ResetToDefaults(m_style, m_nDetailVariant);
}

// ---- CCoverSheetWizardLayoutPage --------------------------------------------------------

CCoverSheetWizardLayoutPage::CCoverSheetWizardLayoutPage(CRecordRegister* owner, CDetailsWizardFormType* type,
                                                         const char* formName, int variant, BOOL creatingNew,
                                                         CCoverSheetWizardSheet* sheet)
    : CConfigureDocumentFormPage(owner, type, formName, variant, type->m_pages.layoutTemplate, creatingNew),
      m_pSheet(sheet)
{
}

BOOL CCoverSheetWizardLayoutPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base class handles the new selection first, and the variant is read from the chooser
    // afterwards. The IsInitialising test keeps the filling of the controls from counting as a
    // choice by the user, which would discard the details.
    const BOOL handled = CConfigureDocumentFormPage::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == IDC_CONFIGURE_STYLE && HIWORD(wParam) == CBN_SELCHANGE && !m_chooser.IsInitialising() &&
        m_pSheet)
        m_pSheet->OnDetailVariantChanged(m_pSheet->GetLayoutDetailVariant());
    return handled;
}

// ---- CCoverSheetWizardSheet -------------------------------------------------------------

CCoverSheetWizardSheet::CCoverSheetWizardSheet(CRecordRegister* owner, CDetailsWizardFormType* type, CWnd* parent,
                                               BOOL creatingNew)
    : CConfigureDocumentFormSheet(owner, type, parent, creatingNew)
{
}

CCoverSheetWizardSheet::~CCoverSheetWizardSheet() = default;

void CCoverSheetWizardSheet::AddLayoutPage(std::unique_ptr<CCoverSheetWizardLayoutPage> page)
{
    // A null page or a second Layout page is ignored, and the rejected page is destroyed with the
    // parameter.
    if (!page || m_pLayoutPage)
        return;
    // Ownership moves to the sheet before the base class gets the bare pointer, so the page lives
    // as long as the sheet uses it.
    m_pLayoutPage = std::move(page);
    AddChooserPage(m_pLayoutPage.get());
}

void CCoverSheetWizardSheet::AddDetailsPage(const CDetailsWizardFormType* type, int variant)
{
    if (!type || m_pDetailsPage)
        return;
    m_pDetailsPage = std::make_unique<CCoverSheetWizardDetailsPage>(*type, variant);
    AddPage(m_pDetailsPage.get());
}

int CCoverSheetWizardSheet::GetLayoutDetailVariant() const
{
    // Without a Layout page, or when the chooser reports a negative choice, the default variant is
    // used. Zero counts as a real variant.
    const int variant = m_pLayoutPage ? GetFormStyleChoice(m_pLayoutPage->m_chooser) : -1;
    return variant >= 0 ? variant : GetDefaultDetailVariant();
}

void CCoverSheetWizardSheet::OnDetailVariantChanged(int variant)
{
    // Does nothing until the Details page exists; that page takes its variant when it is
    // constructed.
    if (m_pDetailsPage)
        m_pDetailsPage->SetDetailVariant(variant);
}
