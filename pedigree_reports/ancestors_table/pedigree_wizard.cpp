/*
 * Runs the two-page pedigree wizard and keeps its pages in step. The layout chooser replaces the
 * built-in form names with the type's wizard layouts and translates a layout name back to its form
 * and code. Changes of layout or style go from the chooser to the sheet, which passes them to the
 * Details page. That page's style is what the form type reads afterwards.
 */
#include "pedigree_reports/ancestors_table/pedigree_wizard.h"

#include "pedigree_reports/options/subject_codes.h"
#include "platform/controls/control_messages.h"

namespace {
// The style chosen, or the default variant for a type that registered no styles.
int VariantOf(const CPedigreeLayoutChooser& chooser)
{
    const int variant = chooser.GetStyleChoice();
    return variant >= 0 ? variant : GetDefaultDetailVariant();
}
} // namespace

// ---- CPedigreeLayoutChooser -------------------------------------------------------------

CPedigreeLayoutChooser::CPedigreeLayoutChooser(CRecordRegister* owner, CPedigreeFormType* type, const char* formName,
                                               int styleValue, BOOL creatingNew)
    : CDocumentFormChooser(owner, type, formName, styleValue, creatingNew), m_pPedigreeType(type)
{
    // Virtual calls made during the base constructor do not reach this class's overrides, so the
    // layout name is settled here. A type without wizard layouts, or a name that already is one,
    // needs no change.
    if (!m_pPedigreeType || m_pPedigreeType->m_wizardLayouts.empty() || m_pPedigreeType->FindWizardLayout(m_strLayout))
        return;
    const PedigreeWizardLayout* chosen = &m_pPedigreeType->m_wizardLayouts.front();
    for (const PedigreeWizardLayout& layout : m_pPedigreeType->m_wizardLayouts)
        if (layout.formName == m_strLayout) {
            chosen = &layout;
            break;
        }
    m_strLayout = chosen->name;
    // The layout name has just changed, so the page settings are loaded again to go with it.
    LoadLayoutPageSettings(m_strLayout);
}

void CPedigreeLayoutChooser::ListLayoutNames(CStringArray& names) const
{
    if (!m_pPedigreeType || m_pPedigreeType->m_wizardLayouts.empty()) {
        CDocumentFormChooser::ListLayoutNames(names);
        return;
    }
    names.RemoveAll();
    for (const PedigreeWizardLayout& layout : m_pPedigreeType->m_wizardLayouts)
        names.Add(layout.name);
}

CString CPedigreeLayoutChooser::LayoutFormName(const CString& layout) const
{
    const PedigreeWizardLayout* found = m_pPedigreeType ? m_pPedigreeType->FindWizardLayout(layout) : nullptr;
    // A name that is no wizard layout is returned unchanged, so plain built-in form names work as
    // well.
    return found ? found->formName : layout;
}

CString CPedigreeLayoutChooser::GetLayoutCode() const
{
    const PedigreeWizardLayout* found =
        m_pPedigreeType ? m_pPedigreeType->FindWizardLayout(GetLayoutChoice()) : nullptr;
    return found ? found->code : CString();
}

void CPedigreeLayoutChooser::OnLayoutChanged()
{
    // The base class goes first because the sheet then asks this chooser for the code of the
    // layout chosen.
    CDocumentFormChooser::OnLayoutChanged();
    if (m_pSheet)
        m_pSheet->OnLayoutChanged();
}

BOOL CPedigreeLayoutChooser::HandleCommand(WPARAM wParam)
{
    if (LOWORD(wParam) == IDC_CONFIGURE_STYLE && HIWORD(wParam) == CBN_SELCHANGE) {
        // Selections made while the page is being set up must not reset the Details page. The
        // message still counts as handled then, and the base class does not see it.
        if (!IsInitialising() && m_pSheet)
            m_pSheet->OnDetailVariantChanged(VariantOf(*this));
        return TRUE;
    }
    return CDocumentFormChooser::HandleCommand(wParam);
}

// ---- CPedigreeWizardLayoutPage ----------------------------------------------------------

CPedigreeWizardLayoutPage::CPedigreeWizardLayoutPage(CRecordRegister* owner, CPedigreeFormType* type,
                                                     const char* formName, int variant, BOOL creatingNew)
    : CFormChooserHost(IDD_CONFIGURE_PAGE_PEDIGREE, creatingNew), m_chooser(owner, type, formName, variant, creatingNew)
{
}

// ---- CPedigreeWizardSheet ---------------------------------------------------------------

CPedigreeWizardSheet::CPedigreeWizardSheet(CRecordRegister* owner, CPedigreeFormType* type, const char* formName,
                                           int variant, CWnd* parent, BOOL creatingNew)
    : CConfigureDocumentFormSheet(owner, type, parent, creatingNew)
{
    // The Layout page comes first because the chooser decides the variant and layout code from
    // which the Details page starts. Until m_pSheet is set, the chooser's changes are reported to
    // nobody.
    m_pLayoutPage = std::make_unique<CPedigreeWizardLayoutPage>(owner, type, formName, variant, creatingNew);
    m_pLayoutPage->m_chooser.m_pSheet = this;
    AddChooserPage(m_pLayoutPage.get());
    const int chosenVariant = VariantOf(m_pLayoutPage->m_chooser);
    m_pDetailsPage = std::make_unique<CAncestorsDetailsPage>(type ? type->m_style : CPedigreeWizardStyle(),
                                                             type ? type->m_nFormSubjectCode : 0, chosenVariant);
    // The Details page starts from the layout chosen, as it would after choosing it.
    ApplyPedigreeLayoutCode(m_pDetailsPage->m_style, m_pLayoutPage->m_chooser.GetLayoutCode(), chosenVariant);
    // AddPage stores only the pointer; the unique_ptr members own both pages, which therefore last
    // as long as the sheet object.
    AddPage(m_pDetailsPage.get());
}

CPedigreeWizardSheet::~CPedigreeWizardSheet() = default;

void CPedigreeWizardSheet::OnDetailVariantChanged(int variant)
{
    m_pDetailsPage->SetDetailVariant(variant);
}

void CPedigreeWizardSheet::OnLayoutChanged()
{
    // The code is empty when the choice is no wizard layout.
    m_pDetailsPage->ApplyLayoutCode(m_pLayoutPage->m_chooser.GetLayoutCode());
}
