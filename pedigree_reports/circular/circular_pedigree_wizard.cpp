/*
 * Links the wizard's two pages, so that a choice on the Layout page reshapes the chart on the
 * Details page. The layout chooser reports a new layout or overall style to the sheet, which
 * passes it to the Details page. That page changes its own m_style whether or not its window
 * exists, and updates the controls only when it does. Until then m_style alone carries the
 * choices, and the controls are filled from it when the page is first opened.
 */
#include "pedigree_reports/circular/circular_pedigree_wizard.h"

#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"

namespace {
// The style chosen, or the default variant for a type that registered no styles.
int VariantOf(const CCircularPedigreeLayoutChooser& chooser)
{
    const int variant = chooser.GetStyleChoice();
    return variant >= 0 ? variant : GetDefaultDetailVariant();
}
} // namespace

// ---------------------------------------------------------------- the layout chooser

CCircularPedigreeLayoutChooser::CCircularPedigreeLayoutChooser(CRecordRegister* owner,
                                                               CCircularPedigreeFormType* type, const char* formName,
                                                               int styleValue, BOOL creatingNew)
    : CDocumentFormChooser(owner, type, formName, styleValue, creatingNew), m_pCircularType(type)
{
    // With no type, no wizard layouts or a name that already is a wizard layout, the base class's
    // choice stands.
    if (!m_pCircularType || m_pCircularType->m_wizardLayouts.empty() ||
        m_pCircularType->FindWizardLayout(m_strLayout))
        return;
    // The first layout is the fallback when none is made from the form named; otherwise the loop
    // stops at the first match, so the order of m_wizardLayouts decides between layouts that share
    // a form.
    const CircularWizardLayout* chosen = &m_pCircularType->m_wizardLayouts.front();
    for (const CircularWizardLayout& layout : m_pCircularType->m_wizardLayouts)
        if (layout.formName == m_strLayout) {
            chosen = &layout;
            break;
        }
    // From here m_strLayout holds a layout's name and no longer a form's; LayoutFormName turns it
    // back into the form name. m_pSheet is still null, so the sheet's constructor passes the
    // generations on itself.
    m_strLayout = chosen->name;
    LoadLayoutPageSettings(m_strLayout);
}

void CCircularPedigreeLayoutChooser::ListLayoutNames(CStringArray& names) const
{
    // A type without wizard layouts offers the base class's list. Otherwise the list is emptied
    // first, so that only wizard layouts are offered.
    if (!m_pCircularType || m_pCircularType->m_wizardLayouts.empty()) {
        CDocumentFormChooser::ListLayoutNames(names);
        return;
    }
    names.RemoveAll();
    for (const CircularWizardLayout& layout : m_pCircularType->m_wizardLayouts)
        names.Add(layout.name);
}

CString CCircularPedigreeLayoutChooser::LayoutFormName(const CString& layout) const
{
    // A name that is no wizard layout is taken to be a form name already and is returned
    // unchanged.
    const CircularWizardLayout* found = m_pCircularType ? m_pCircularType->FindWizardLayout(layout) : nullptr;
    return found ? found->formName : layout;
}

// The 0 for no wizard layout lies below the chart's minimum of 3, so ApplyLayoutGenerations
// ignores it and the Details page keeps its count and sizes.
int CCircularPedigreeLayoutChooser::GetLayoutGenerations() const
{
    const CircularWizardLayout* found =
        m_pCircularType ? m_pCircularType->FindWizardLayout(GetLayoutChoice()) : nullptr;
    return found ? found->generations : 0;
}

void CCircularPedigreeLayoutChooser::OnLayoutChanged()
{
    // The base class deals with the change first; the sheet then asks this chooser for the
    // generations of the layout now chosen. m_pSheet is null until the sheet's constructor sets
    // it.
    CDocumentFormChooser::OnLayoutChanged();
    if (m_pSheet)
        m_pSheet->OnLayoutChanged();
}

BOOL CCircularPedigreeLayoutChooser::HandleCommand(WPARAM wParam)
{
    // A selection change in the style list ends here and does not reach the base class. While the
    // page is initialising it is still consumed, but the Details page is not reset by it.
    if (LOWORD(wParam) == IDC_CONFIGURE_STYLE && HIWORD(wParam) == CBN_SELCHANGE) {
        if (!IsInitialising() && m_pSheet)
            m_pSheet->OnOverallStyleChanged(VariantOf(*this));
        return TRUE;
    }
    return CDocumentFormChooser::HandleCommand(wParam);
}

CCircularPedigreeLayoutPage::CCircularPedigreeLayoutPage(CRecordRegister* owner, CCircularPedigreeFormType* type,
                                                         const char* formName, int variant, BOOL creatingNew)
    : CFormChooserHost(IDD_CONFIGURE_PAGE_PEDIGREE, creatingNew),
      m_chooser(owner, type, formName, variant, creatingNew)
{
}

// ---------------------------------------------------------------- the details page

CCircularWizardControls::CCircularWizardControls(int formSubjectCode) : m_nFormSubjectCode(formSubjectCode)
{
}

// One call serves both directions of the data exchange. The heading's options depend on the form
// subject code, so the same code must be used here and in ApplyDefaultDetails, or the defaults
// could name details that the button does not offer.
void CCircularWizardControls::ExchangeWizardStyle(CDataExchange* pDX, CCircularPedigreeWizardStyle& style)
{
    ExchangeCircularStyle(pDX, style);
    DDX_DisplayStyleButton(pDX, IDC_CIRCULAR_HEADING_DETAILS, m_headingButton,
                           "These are the details that are shown in the ~centre~ of the pedigree - i.e. for the "
                           "~animal~ whose pedigree this is.",
                           &GetSubjectOptionList(m_nFormSubjectCode), 0, nullptr);
    DDX_DisplayStyle(pDX, IDC_CIRCULAR_HEADING_DETAILS, style.m_headingDetails);
}

void CCircularWizardControls::ResetWizardStyles(CCircularPedigreeWizardStyle& style, int variant)
{
    // An edit without a usable count leaves the style's own count. The count is settled before the
    // details are applied and shown, so that both work on the same number of generations.
    style.m_nGenerationCount = CountOrDefault(style.m_nGenerationCount);
    style.ApplyDefaultDetails(variant, m_nFormSubjectCode);
    ShowAllCircularDetails(style);
    // ShowAllCircularDetails covers the rings and the centre but not the heading, which is shown
    // here once its button has a window.
    if (m_headingButton.GetSafeHwnd())
        m_headingButton.SetStyle(style.m_headingDetails);
}

IMPLEMENT_DYNAMIC(CCircularPedigreeDetailsPage, CMyPropertyPage)

CCircularPedigreeDetailsPage::CCircularPedigreeDetailsPage(const CCircularPedigreeWizardStyle& style,
                                                           int formSubjectCode, int variant)
    : CMyPropertyPage(IDD_CIRCULAR_DETAILS_PAGE), m_controls(formSubjectCode), m_style(style), m_nVariant(variant)
{
    m_style.ApplyDefaultDetails(m_nVariant, formSubjectCode);
}

BOOL CCircularPedigreeDetailsPage::OnInitDialog()
{
    // The details are applied before the base class's OnInitDialog, because that runs the exchange
    // which fills the controls from m_style. m_bBusy is cleared only after that exchange, and the
    // two reset buttons are brought up to date last.
    m_style.ApplyDefaultDetails(m_nVariant, m_controls.m_nFormSubjectCode);
    m_controls.SetCountCommands({IDC_CIRCULAR_DETAILS_RESET_STYLES, IDC_CIRCULAR_DETAILS_RESET_SIZES});
    m_controls.Attach(this);
    const BOOL result = CMyPropertyPage::OnInitDialog();
    m_controls.m_bBusy = FALSE;
    m_controls.UpdateCountCommands();
    return result;
}

void CCircularPedigreeDetailsPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_controls.ExchangeWizardStyle(pDX, m_style);
}

BOOL CCircularPedigreeDetailsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The shared controls get each command first; only what they leave is tested against this
    // page's two reset buttons.
    if (m_controls.HandleSharedCommand(id, code))
        return TRUE;
    if (code == BN_CLICKED) {
        if (id == IDC_CIRCULAR_DETAILS_RESET_STYLES) {
            // With an invalid count the click is consumed and nothing is reset, so a half-typed
            // number does not replace details or sizes.
            if (m_controls.HoldsValidCount())
                m_controls.ResetWizardStyles(m_style, m_nVariant);
            return TRUE;
        }
        if (id == IDC_CIRCULAR_DETAILS_RESET_SIZES) {
            if (m_controls.HoldsValidCount())
                m_controls.ResetSizes(m_style);
            return TRUE;
        }
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

void CCircularPedigreeDetailsPage::SetDetailVariant(int variant)
{
    m_nVariant = variant;
    // With a window the reset goes through the controls, which take the count from the edit and
    // show the result. Without one only m_style changes.
    if (GetSafeHwnd())
        m_controls.ResetWizardStyles(m_style, m_nVariant);
    else
        m_style.ApplyDefaultDetails(m_nVariant, m_controls.m_nFormSubjectCode);
}

void CCircularPedigreeDetailsPage::ApplyLayoutGenerations(int generations)
{
    if (generations < CCircularPedigreeStyle::kMinChartGenerations ||
        generations > CCircularPedigreeStyle::kMaxChartGenerations)
        return;
    // SetDefaultSizes reads the count, so the count is stored first: 5 generations give the centre
    // 36 and the rings 16, 15, 13, 11 and 9. The sizes and details set on the page before are
    // replaced.
    m_style.m_nGenerationCount = generations;
    m_style.SetDefaultSizes();
    m_style.ApplyDefaultDetails(m_nVariant, m_controls.m_nFormSubjectCode);
    if (!GetSafeHwnd())
        return;
    // m_style is complete by now, and what follows only brings the controls into line with it: the
    // count, the rows in use, the shares, the details and the heading.
    if (m_controls.m_edit.GetSafeHwnd()) {
        CString count;
        count.Format("%d", generations);
        m_controls.m_edit.SetWindowText(count);
        m_controls.EnableRows(generations);
    }
    m_controls.ShowAllShares(m_style);
    m_controls.ShowAllCircularDetails(m_style);
    if (m_controls.m_headingButton.GetSafeHwnd())
        m_controls.m_headingButton.SetStyle(m_style.m_headingDetails);
}

// ---------------------------------------------------------------- the sheet

CCircularPedigreeWizardSheet::CCircularPedigreeWizardSheet(CRecordRegister* owner, CCircularPedigreeFormType* type,
                                                           const char* formName, int variant, CWnd* parent,
                                                           BOOL creatingNew)
    : CConfigureDocumentFormSheet(owner, type, parent, creatingNew)
{
    // The Layout page is made first because the Details page takes its variant and generations
    // from the chooser. The unique_ptr members own both pages; the sheet's page list holds plain
    // pointers to them.
    m_pLayoutPage = std::make_unique<CCircularPedigreeLayoutPage>(owner, type, formName, variant, creatingNew);
    // From here the chooser can call back into the sheet, whose handlers use m_pDetailsPage
    // without a test, so no change may be reported before that page is made below.
    m_pLayoutPage->m_chooser.m_pSheet = this;
    AddChooserPage(m_pLayoutPage.get());
    // Without a type the page starts from a default style and subject code 0.
    m_pDetailsPage = std::make_unique<CCircularPedigreeDetailsPage>(
        type ? type->m_style : CCircularPedigreeWizardStyle(), type ? type->m_nFormSubjectCode : 0,
        VariantOf(m_pLayoutPage->m_chooser));
    // The Details page starts from the layout chosen, as it would after choosing it.
    m_pDetailsPage->ApplyLayoutGenerations(m_pLayoutPage->m_chooser.GetLayoutGenerations());
    AddPage(m_pDetailsPage.get());
}

CCircularPedigreeWizardSheet::~CCircularPedigreeWizardSheet() = default;

void CCircularPedigreeWizardSheet::OnOverallStyleChanged(int variant)
{
    m_pDetailsPage->SetDetailVariant(variant);
}

void CCircularPedigreeWizardSheet::OnLayoutChanged()
{
    m_pDetailsPage->ApplyLayoutGenerations(m_pLayoutPage->m_chooser.GetLayoutGenerations());
}
