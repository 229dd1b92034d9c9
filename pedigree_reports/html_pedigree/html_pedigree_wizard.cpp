/*
 * Runs the dialog that edits an HTML pedigree style, with a controls object doing the exchange and
 * enabling and the dialog class routing commands to it. The dialog holds its own copy of the form
 * type's style; data exchange moves values between that copy and the controls, while the variant
 * list and the reset buttons change the copy first and then show the result. Enabling follows the
 * live check boxes and is held back until initialisation has finished. Actions that depend on the
 * number of generations first read it from its edit.
 */
#include "pedigree_reports/html_pedigree/html_pedigree_wizard.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "pedigree_reports/html_pedigree/html_pedigree_form_type.h"
#include "pedigree_reports/options/output_options.h"
#include "pedigree_reports/options/subject_codes.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "shell/record_types.h"
#include "store/registers/record_register.h"
#include "store/registers/register_types.h"
#include "values/ddx_values.h"

IMPLEMENT_DYNAMIC(CHtmlPedigreeWizardDlg, CConfigureFormDlg)

namespace {

constexpr int kMaxText = 32767;

// A whole number in a range, required, with the spin after the edit held to it.
void ExchangeNumber(CDataExchange* pDX, int id, int& value, int minimum, int maximum)
{
    // The spin gets the same limits as the check below, so its arrows cannot step to a value that
    // the exchange would refuse.
    SetSpinRange(pDX, id, minimum, maximum);
    DDX_IntRange(pDX, id, value, minimum, maximum, 2);
}

} // namespace

// ---------------------------------------------------------------- the controls

CHtmlPedigreeStyleControls::CHtmlPedigreeStyleControls(int formSubjectCode)
    : CPedigreeStyleControls(PEDIGREE_GENDER_COLOURS | PEDIGREE_LABEL_COLOURS | PEDIGREE_UNLABELLED_NO_COLOUR,
                             CHtmlPedigreeStyle::kMinGenerations, CHtmlPedigreeStyle::kMaxGenerations, "width",
                             "widths", 2, nullptr),
      m_nFormSubjectCode(formSubjectCode)
{
}

// Has to run before the base dialog initialises: it ties the controls to the window and clears the
// ready flag, so that the enabling methods do nothing while the controls are still being filled.
void CHtmlPedigreeStyleControls::BeforeInitDialog(CWnd* dialog)
{
    m_bReady = FALSE;
    Attach(dialog);
}

void CHtmlPedigreeStyleControls::AfterInitDialog()
{
    m_bBusy = FALSE;
    // Set before the two updates, which return at once while it is FALSE.
    m_bReady = TRUE;
    UpdatePictureControls();
    UpdateUrlPrefixControls();
}

// False also when no dialog is attached or it lacks the control, and for a check box in the
// indeterminate state.
bool CHtmlPedigreeStyleControls::IsTicked(int id) const
{
    CWnd* button = m_pDialog ? m_pDialog->GetDlgItem(id) : nullptr;
    return button && button->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Ids that the dialog template does not have are skipped, so a list may name optional controls.
void CHtmlPedigreeStyleControls::EnableIds(std::initializer_list<int> ids, BOOL enable)
{
    for (int id : ids)
        if (CWnd* control = m_pDialog ? m_pDialog->GetDlgItem(id) : nullptr)
            control->EnableWindow(enable);
}

void CHtmlPedigreeStyleControls::UpdatePictureControls()
{
    if (!m_bReady)
        return;
    // Reads the check box and not the style's m_bShowPicture, which changes only at the next
    // saving exchange and would lag behind a click.
    EnableIds({IDC_HTML_PICTURE_FIELD, IDC_HTML_PICTURE_WIDTH_LABEL, IDC_HTML_PICTURE_WIDTH,
               IDC_HTML_PICTURE_WIDTH_SPIN, IDC_HTML_PICTURE_HEIGHT_LABEL, IDC_HTML_PICTURE_HEIGHT,
               IDC_HTML_PICTURE_HEIGHT_SPIN},
              IsTicked(IDC_HTML_PICTURE) ? TRUE : FALSE);
}

void CHtmlPedigreeStyleControls::UpdateUrlPrefixControls()
{
    if (!m_bReady)
        return;
    EnableIds({IDC_HTML_URL_PREFIX}, IsTicked(IDC_HTML_USE_URL_PREFIX) ? TRUE : FALSE);
}

// Lets callers go on with the style's own count while the edit is empty or holds a number that
// ReadCount refuses.
int CHtmlPedigreeStyleControls::CountOr(int fallback) const
{
    int count = 0;
    return ReadCount(count) ? count : fallback;
}

void CHtmlPedigreeStyleControls::ApplyVariantChoice(CHtmlPedigreeStyle& style, int variant)
{
    // Stored first because ApplyVariant chooses details for the style's current count.
    style.m_nGenerationCount = CountOr(style.m_nGenerationCount);
    style.ApplyVariant(variant, m_nFormSubjectCode);
    // The choosers must show the new details at once, since the next saving exchange reads them
    // back from the controls and would otherwise restore the old ones.
    ShowAllDetails(style);
    // Skipped while the button has no window; a later loading exchange shows the heading details
    // from the style.
    if (m_headingChooser.GetSafeHwnd())
        m_headingChooser.SetStyle(style.m_headingDetails);
}

// With 2 in the edit the widths become 40 and 60. The details chosen for each generation are left
// alone.
void CHtmlPedigreeStyleControls::ResetWidths(CHtmlPedigreeStyle& style)
{
    style.m_nGenerationCount = CountOr(style.m_nGenerationCount);
    style.SetDefaultShares();
    ShowAllShares(style);
}

// Serves both directions: loading copies the style to the controls and saving copies it back. Each
// colour or style button is connected to its object before its value is exchanged, so the paired
// calls must keep their order.
void CHtmlPedigreeStyleControls::Exchange(CDataExchange* pDX, CHtmlPedigreeStyle& style)
{
    ExchangeStyle(pDX, style);
    DDX_Check(pDX, IDC_HTML_USE_URL_PREFIX, style.m_bUseUrlPrefix);
    // A minimum of 0 lets the prefix stay empty, while the font faces below ask for at least 1
    // character.
    DDX_TrimmedText(pDX, IDC_HTML_URL_PREFIX, style.m_strUrlPrefix, 0, kMaxText);
    DDX_DisplayStyleButton(pDX, IDC_HTML_HEADING, m_headingChooser,
                           "This is the style of the top part of the pedigree - i.e. this selects the information "
                           "that is displayed in the main details.",
                           &GetSubjectOptionList(m_nFormSubjectCode), m_chooserContext, m_pOwner);
    DDX_DisplayStyle(pDX, IDC_HTML_HEADING, style.m_headingDetails);
    DDX_ColourButton(pDX, IDC_HTML_TITLE_TEXT_COLOUR, m_titleTextColour,
                     "This is the ~colour~ of the text in the pedigree title.", "Default");
    DDX_Colour(pDX, IDC_HTML_TITLE_TEXT_COLOUR, style.m_titleTextColour);
    DDX_ColourButton(pDX, IDC_HTML_TITLE_BACKGROUND, m_titleBackground,
                     "This is the background ~colour~ of the pedigree title.", "Default");
    DDX_Colour(pDX, IDC_HTML_TITLE_BACKGROUND, style.m_titleBackground);
    DDX_TrimmedText(pDX, IDC_HTML_TITLE_FACE, style.m_strTitleFontFace, 1, kMaxText);
    // 1 to 7 is the range of the size attribute of the HTML font element, not a size in points.
    ExchangeNumber(pDX, IDC_HTML_TITLE_SIZE, style.m_nTitleFontSize, 1, 7);
    DDX_Check(pDX, IDC_HTML_TITLE_BOLD, style.m_bTitleBold);
    DDX_Check(pDX, IDC_HTML_TITLE_ITALIC, style.m_bTitleItalic);
    DDX_ColourButton(pDX, IDC_HTML_MAIN_TEXT_COLOUR, m_mainTextColour,
                     "This is the ~colour~ of the text in the top part of the pedigree (i.e. the main details).",
                     "Default");
    DDX_Colour(pDX, IDC_HTML_MAIN_TEXT_COLOUR, style.m_mainTextColour);
    DDX_ColourButton(pDX, IDC_HTML_MAIN_BACKGROUND, m_mainBackground,
                     "This is the background ~colour~ of the top part of the pedigree (i.e. the main details).",
                     "Default");
    DDX_Colour(pDX, IDC_HTML_MAIN_BACKGROUND, style.m_mainBackground);
    DDX_Check(pDX, IDC_HTML_PICTURE, style.m_bShowPicture);
    // The animal's four picture fields, by number.
    int pictureIndex = 0;
    // Turns the stored field id into a list position: id 90 gives 2. An unknown id leaves 0, the
    // first picture.
    for (int i = 0; i < 4; ++i)
        if (CHtmlPedigreeStyle::kPictureFieldIds[i] == style.m_nPictureFieldId)
            pictureIndex = i;
    // The list must be filled before DDX_CBIndex selects in it. Clearing it first keeps a repeated
    // load from listing the fields twice.
    if (!pDX->m_bSaveAndValidate) {
        // The fields by the names the database gives them, its own labels first.
        pDX->m_pDlgWnd->SendDlgItemMessage(IDC_HTML_PICTURE_FIELD, CB_RESETCONTENT);
        for (int i = 0; i < 4; ++i) {
            CString name;
            if (m_pAnimalRegister)
                name = m_pAnimalRegister->GetFieldName(CHtmlPedigreeStyle::kPictureFieldIds[i]);
            // Covers both a missing animal register and a field without a name; the second field
            // then reads "Picture #2".
            if (name.IsEmpty())
                name.Format("Picture #%d", i + 1);
            // The position in the list stands for the field, so the combo box must keep the order
            // of insertion; a sorted one would pair names with the wrong ids.
            pDX->m_pDlgWnd->SendDlgItemMessage(IDC_HTML_PICTURE_FIELD, CB_ADDSTRING, 0,
                                               reinterpret_cast<LPARAM>(name.GetString()));
        }
    }
    DDX_CBIndex(pDX, IDC_HTML_PICTURE_FIELD, pictureIndex);
    // With nothing selected the index is negative and the style keeps the field it had.
    if (pDX->m_bSaveAndValidate && pictureIndex >= 0 && pictureIndex < 4)
        style.m_nPictureFieldId = CHtmlPedigreeStyle::kPictureFieldIds[pictureIndex];
    ExchangeNumber(pDX, IDC_HTML_PICTURE_WIDTH, style.m_nPictureWidth, 0, 1000);
    ExchangeNumber(pDX, IDC_HTML_PICTURE_HEIGHT, style.m_nPictureHeight, 0, 1000);
    DDX_TrimmedText(pDX, IDC_HTML_MAIN_FACE, style.m_strMainFontFace, 1, kMaxText);
    ExchangeNumber(pDX, IDC_HTML_MAIN_SIZE, style.m_nMainFontSize, 1, 7);
    DDX_Check(pDX, IDC_HTML_MAIN_BOLD, style.m_bMainBold);
    DDX_Check(pDX, IDC_HTML_MAIN_ITALIC, style.m_bMainItalic);
    DDX_ColourButton(pDX, IDC_HTML_ANCESTOR_TEXT_COLOUR, m_ancestorTextColour,
                     "This is the default ~colour~ of the ancestors, prior to any ~animaltitle~ highlighting that "
                     "may be applied.",
                     "Default");
    DDX_Colour(pDX, IDC_HTML_ANCESTOR_TEXT_COLOUR, style.m_ancestorTextColour);
    ExchangeNumber(pDX, IDC_HTML_ANCESTOR_PICTURE_WIDTH, style.m_nAncestorPictureWidth, 0, 1000);
    ExchangeNumber(pDX, IDC_HTML_ANCESTOR_PICTURE_HEIGHT, style.m_nAncestorPictureHeight, 0, 1000);
    DDX_TrimmedText(pDX, IDC_HTML_ANCESTOR_FACE, style.m_strAncestorFontFace, 1, kMaxText);
    ExchangeNumber(pDX, IDC_HTML_ANCESTOR_SIZE, style.m_nAncestorFontSize, 1, 7);
    DDX_Check(pDX, IDC_HTML_ANCESTOR_BOLD, style.m_bAncestorBold);
    DDX_Check(pDX, IDC_HTML_ANCESTOR_ITALIC, style.m_bAncestorItalic);
    DDX_Check(pDX, IDC_HTML_REDUCE_FONT, style.m_bReduceAncestorFontSize);
    DDX_Check(pDX, IDC_HTML_TITLE_HIGHLIGHTING, style.m_bTitleHighlighting);
}

// ---------------------------------------------------------------- the wizard

CHtmlPedigreeWizardDlg::CHtmlPedigreeWizardDlg(CRecordRegister* owner, CHtmlPedigreeFormType* type,
                                               const char* formName, int formSet, UINT dialogId, CWnd* parent,
                                               BOOL creatingNew)
    : CConfigureHtmlFormDlg(owner, type, formName, formSet, dialogId, parent, creatingNew),
      m_controls(type ? type->m_nFormSubjectCode : FORM_SUBJECT_ANIMAL_PEDIGREE)
{
    // Without an owner there is no register, and the picture fields are listed by number.
    m_controls.m_pAnimalRegister = owner ? GetRegisterOfType(owner->m_pDocument, kRegAnimal) : nullptr;
    if (type)
        m_style = type->m_style;
    // Comes after the copy of the type's style, which would overwrite these details, and uses the
    // generation count that the copy brought along.
    m_style.ApplyVariant(GetDetailVariant(), m_controls.m_nFormSubjectCode);
}

// A negative choice means that the chooser has none, and the default variant stands in.
int CHtmlPedigreeWizardDlg::GetDetailVariant() const
{
    const int variant = m_chooser.GetStyleChoice();
    return variant >= 0 ? variant : GetDefaultDetailVariant();
}

BOOL CHtmlPedigreeWizardDlg::OnInitDialog()
{
    // The order matters: the controls are attached, the base initialises and fills the dialog, and
    // then enabling is switched on. The reset buttons come last because they depend on the count
    // shown in the edit.
    m_controls.BeforeInitDialog(this);
    const BOOL result = CConfigureHtmlFormDlg::OnInitDialog();
    m_controls.AfterInitDialog();
    UpdateResetButtons();
    return result;
}

void CHtmlPedigreeWizardDlg::DoDataExchange(CDataExchange* pDX)
{
    CConfigureHtmlFormDlg::DoDataExchange(pDX);
    m_controls.Exchange(pDX, m_style);
}

void CHtmlPedigreeWizardDlg::OnStyleChoiceChanged()
{
    // Selection changes made while the chooser fills itself are not the user's, and must not
    // replace the details in the style.
    if (m_chooser.IsInitialising())
        return;
    m_controls.ApplyVariantChoice(m_style, GetDetailVariant());
}

void CHtmlPedigreeWizardDlg::UpdateResetButtons()
{
    int count = 0;
    const BOOL enable = m_controls.ReadCount(count) ? TRUE : FALSE;
    for (int id : {IDC_HTML_RESET_STYLES, IDC_HTML_RESET_WIDTHS})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
}

BOOL CHtmlPedigreeWizardDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_CONFIGURE_STYLE && code == CBN_SELCHANGE) {
        // The base class handles the change first, so that GetDetailVariant then asks a chooser
        // that is up to date.
        const BOOL handled = CConfigureHtmlFormDlg::OnCommand(wParam, lParam);
        OnStyleChoiceChanged();
        return handled;
    }
    // Each keystroke arrives here, so the count may be briefly empty or out of range; the reset
    // buttons are disabled for that time.
    if (id == IDC_GENERATION_COUNT && code == EN_CHANGE) {
        m_controls.OnEditChange();
        UpdateResetButtons();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        int count = 0;
        switch (id) {
        case IDC_PEDIGREE_GENDER_CODED:
        case IDC_PEDIGREE_SINGLE_COLOUR: m_controls.UpdateGenderControls(); return TRUE;
        case IDC_PEDIGREE_LABELS: m_controls.UpdateLabelControls(); return TRUE;
        case IDC_HTML_USE_URL_PREFIX: m_controls.UpdateUrlPrefixControls(); return TRUE;
        case IDC_HTML_PICTURE: m_controls.UpdatePictureControls(); return TRUE;
        // Applies the current variant again, which discards changes the user made to the details
        // even though the variant itself has not changed.
        case IDC_HTML_RESET_STYLES:
            if (m_controls.ReadCount(count))
                OnStyleChoiceChanged();
            return TRUE;
        case IDC_HTML_RESET_WIDTHS:
            if (m_controls.ReadCount(count))
                m_controls.ResetWidths(m_style);
            return TRUE;
        default: break;
        }
    }
    // Clicks not listed above, OK and Cancel among them, also end up here.
    return CConfigureHtmlFormDlg::OnCommand(wParam, lParam);
}
