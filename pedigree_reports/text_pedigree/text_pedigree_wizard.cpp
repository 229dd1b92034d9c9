/*
 * Moves a text pedigree style between the dialog's controls and m_style, and after a successful OK
 * can store a matching decoding format. Every exchange goes through DoDataExchange, which lets the
 * base do its part before m_controls does the style's. A change of overall style and the reset
 * button both end in ResetStyles, which overwrites the details in m_style and shows them again.
 * The controls need Attach before the first exchange, so OnInitDialog makes that call ahead of the
 * base. DoModal then works from what the closed dialog left in m_style.
 */
#include "pedigree_reports/text_pedigree/text_pedigree_wizard.h"

#include "core/process/services.h"
#include "database/document/database_doc.h"
#include "database/formats/field_format_list.h"
#include "lists/items/named_item_steps.h"
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "store/registers/record_register.h"
#include "ui/dialogs/input_text_dlg.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CTextPedigreeWizardDlg, CConfigureFormDlg)

namespace {

// The ~AppName~ mark is replaced by ExpandedTerms before the text is shown, so the constant is not
// fit for display as it stands.
constexpr const char* kFormatPrompt =
    "You have chosen to create an importable text pedigree layout.\n\nIf you expect to import text pedigrees "
    "defined by this layout, you will need a decoding format that is compatible with this layout.\n\nIf you "
    "would like ~AppName~ to automatically create such a format, enter a name for it below:";

} // namespace

// ---------------------------------------------------------------- the controls

CTextPedigreeStyleControls::CTextPedigreeStyleControls(int formSubjectCode)
    : CPedigreeStyleControls(PEDIGREE_NO_SHARES, CTextPedigreeStyle::kMinGenerations,
                             CTextPedigreeStyle::kMaxGenerations, "unused", "unused", 1, nullptr),
      m_nFormSubjectCode(formSubjectCode)
{
}

void CTextPedigreeStyleControls::ExchangeTextStyle(CDataExchange* pDX, CTextPedigreeStyle& style)
{
    // The shared part of the style goes first. The heading button is then set up with the option
    // list of this subject code before its details are exchanged through the same control id.
    ExchangeStyle(pDX, style);
    DDX_Check(pDX, IDC_TEXT_PEDIGREE_COMPACT, style.m_bCompact);
    DDX_DisplayStyleButton(pDX, IDC_TEXT_PEDIGREE_HEADING, m_headingChooser, "",
                           &GetSubjectOptionList(m_nFormSubjectCode), m_chooserContext, m_pOwner);
    DDX_DisplayStyle(pDX, IDC_TEXT_PEDIGREE_HEADING, style.m_headingDetails);
    DDX_Check(pDX, IDC_TEXT_PEDIGREE_IMPORTABLE, style.m_bImportable);
}

void CTextPedigreeStyleControls::ResetStyles(CTextPedigreeStyle& style, int variant)
{
    // An unreadable count leaves the style's own number of generations in place. The count has to
    // be stored before the defaults are applied, because they are worked out on the style as it
    // then stands.
    int count = 0;
    if (ReadCount(count))
        style.m_nGenerationCount = count;
    style.ApplyDefaultDetails(variant, m_nFormSubjectCode);
    ShowAllDetails(style);
    ShowHeadingDetails(style.m_headingDetails);
}

void CTextPedigreeStyleControls::ShowHeadingDetails(const DisplayStyle& details)
{
    // Without a window there is no button to update, so the call does nothing and the details stay
    // in the style alone.
    if (m_headingChooser.GetSafeHwnd())
        m_headingChooser.SetStyle(details);
}

// ---------------------------------------------------------------- the wizard

CTextPedigreeWizardDlg::CTextPedigreeWizardDlg(CRecordRegister* owner, CTextPedigreeFormType* type,
                                               const char* formName, int formSet, UINT dialogId, CWnd* parent,
                                               BOOL creatingNew)
    : CConfigureTextFormDlg(owner, type, formName, formSet, dialogId, parent, creatingNew),
      m_controls(type ? type->m_nFormSubjectCode : FORM_SUBJECT_ANIMAL_PEDIGREE)
{
    // A null type leaves the style as its own constructor made it, and the controls then use the
    // animal pedigree subject code. The defaults are applied after the copy, so they work on the
    // type's style when there is one.
    if (type)
        m_style = type->m_style;
    m_style.ApplyDefaultDetails(GetDetailVariant(), m_controls.m_nFormSubjectCode);
}

int CTextPedigreeWizardDlg::GetDetailVariant() const
{
    // Zero is a valid choice and is returned as it is; only a negative answer, such as -1, falls
    // back to the default variant.
    const int variant = m_chooser.GetStyleChoice();
    return variant >= 0 ? variant : GetDefaultDetailVariant();
}

BOOL CTextPedigreeWizardDlg::OnInitDialog()
{
    // The base class's OnInitDialog runs the first data exchange, and ExchangeTextStyle passes
    // m_pOwner on, so the controls are attached before it.
    m_controls.Attach(this);
    const BOOL result = CConfigureTextFormDlg::OnInitDialog();
    // Litter and trial mating pedigrees cannot be read back.
    const int code = m_controls.m_nFormSubjectCode;
    if (CWnd* importable = GetDlgItem(IDC_TEXT_PEDIGREE_IMPORTABLE))
        importable->EnableWindow(code == 1 || code == FORM_SUBJECT_ANIMAL_PEDIGREE);
    // The busy mark is cleared only once the base has filled the controls. The button is then set
    // from the count that the edit now holds.
    m_controls.m_bBusy = FALSE;
    UpdateResetButton();
    return result;
}

void CTextPedigreeWizardDlg::DoDataExchange(CDataExchange* pDX)
{
    CConfigureTextFormDlg::DoDataExchange(pDX);
    m_controls.ExchangeTextStyle(pDX, m_style);
}

BOOL CTextPedigreeWizardDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_CONFIGURE_STYLE && code == CBN_SELCHANGE) {
        // The base handles the new choice first, since ResetStyles asks the chooser for its
        // variant afterwards. Changes made while the chooser is still initialising must not
        // replace the details of the style being edited.
        const BOOL handled = CConfigureTextFormDlg::OnCommand(wParam, lParam);
        if (!m_chooser.IsInitialising())
            ResetStyles();
        return handled;
    }
    if (id == IDC_GENERATION_COUNT && code == EN_CHANGE) {
        m_controls.OnEditChange();
        UpdateResetButton();
        return TRUE;
    }
    if (id == IDC_TEXT_PEDIGREE_RESET_STYLES && code == BN_CLICKED) {
        // The button insists on a readable count, whereas a change of overall style resets with
        // the style's own count if the edit cannot be read.
        int count = 0;
        if (m_controls.ReadCount(count))
            ResetStyles();
        return TRUE;
    }
    return CConfigureTextFormDlg::OnCommand(wParam, lParam);
}

void CTextPedigreeWizardDlg::ResetStyles()
{
    m_controls.ResetStyles(m_style, GetDetailVariant());
}

void CTextPedigreeWizardDlg::UpdateResetButton()
{
    int count = 0;
    if (CWnd* button = GetDlgItem(IDC_TEXT_PEDIGREE_RESET_STYLES))
        button->EnableWindow(m_controls.ReadCount(count) ? TRUE : FALSE);
}

INT_PTR CTextPedigreeWizardDlg::DoModal()
{
    // The result of the dialog is returned whatever happens to the offer: cancelling the name
    // prompt does not undo the OK.
    const INT_PTR result = CConfigureTextFormDlg::DoModal();
    if (result != IDOK || !m_style.m_bImportable)
        return result;
    if (CFieldFormatList* formats = FindDecodingFormats())
        OfferDecodingFormat(*formats);
    return result;
}

CFieldFormatList* CTextPedigreeWizardDlg::FindDecodingFormats() const
{
    CRecordRegister* reg = m_chooser.m_pRegister;
    auto* doc = reg ? dynamic_cast<CDatabaseDoc*>(reg->m_pDocument) : nullptr;
    if (!doc)
        return nullptr;
    // The document's lists are of several kinds. The cast gives null for those that are not format
    // lists, and the first one of the text pedigree category is taken.
    for (int i = 0; i < doc->GetDocItemListCount(); ++i) {
        auto* list = dynamic_cast<CFieldFormatList*>(doc->GetDocItemList(i));
        if (list && list->m_nCategory == FIELD_FORMAT_TEXT_PEDIGREE)
            return list;
    }
    return nullptr;
}

void CTextPedigreeWizardDlg::OfferDecodingFormat(CFieldFormatList& formats)
{
    const CString prompt = ExpandedTerms(kFormatPrompt);
    // Each round makes a new prompt that starts again from "FORMAT NAME", not from the name just
    // refused. The loop ends when the user cancels or when the format is stored under the name
    // entered.
    for (;;) {
        CInputTextDlg input(IDD_INPUT_TEXT_LONG, GetParent());
        input.SetDialogCaption("Importable Text Pedigree");
        input.m_strPrompt = prompt;
        input.m_strInitial = "FORMAT NAME";
        input.m_bAllowEmpty = FALSE;
        input.m_strAllowedChars = kNarrowNameChars;
        if (input.DoModal() != IDOK)
            return;
        if (StoreTextPedigreeDecodingFormat(formats, input.m_strText, m_style))
            return;
        vl::services::ErrorBox(nullptr, 0,
                               "There is already a text pedigree decoding format with the name '%s'.\n\nPlease "
                               "choose a different name.",
                               input.m_strText.GetString());
    }
}
