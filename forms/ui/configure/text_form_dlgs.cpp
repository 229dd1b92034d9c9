/*
 * Moves a text form's title, line length and text between dialogs and their settings.
 * ExchangeTextSettings does the shared part for the properties dialog and for CTextFormChooser,
 * skipping controls a template lacks. The chooser starts from the settings of the built-in form
 * named by its layout, and the exchange then overwrites them with what the user typed. The
 * Configure Form dialog and the wizard page each own such a chooser.
 */
#include "forms/ui/configure/text_form_dlgs.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "core/desktop/machine_checks.h"
#include "core/process/shared_objects.h"
#include "platform/dialogs/ddx.h"

namespace {

// GetDlgItem is asked only on a live window, so the answer is also FALSE before the dialog's
// window exists.
BOOL HasControl(CWnd* owner, int id)
{
    return owner && owner->GetSafeHwnd() && owner->GetDlgItem(id) != nullptr;
}

// The printed title, trimmed, and where the template has it the line length (0 to 1024).
void ExchangeTextSettings(CDataExchange* pDX, int titleId, int lengthId, CTextFormSettings& settings)
{
    if (HasControl(pDX->m_pDlgWnd, titleId))
        DDX_TrimmedText(pDX, titleId, settings.m_strTitle, 0, kTextFormTitleMaxLength);
    if (HasControl(pDX->m_pDlgWnd, lengthId)) {
        SetSpinRange(pDX, lengthId, 0, CTextFormSettings::kMaxLineLength);
        DDX_Text(pDX, lengthId, settings.m_nMaxLineLength);
        // The range check comes right after DDX_Text, as the DDV functions need: they report a
        // failure against the control exchanged last.
        DDV_MinMaxInt(pDX, settings.m_nMaxLineLength, 0, CTextFormSettings::kMaxLineLength);
    }
}

} // namespace

// ---- CTextFormPropertiesDlg -----------------------------------------------------------

CTextFormPropertiesDlg::CTextFormPropertiesDlg(CObject* reg, CWnd* parent, BOOL forForm)
    : CFormItemPropertiesDlg(reg, IDD_TEXT_FORM_PROPERTIES, nullptr, forForm, parent)
{
    m_textEdit.m_nLargeTextTemplate = int(IDD_TEXT_FORM_EDIT_TEXT);
}

BOOL CTextFormPropertiesDlg::OnInitDialog()
{
    const BOOL result = CFormItemPropertiesDlg::OnInitDialog();
    // The text is laid out in columns: it is edited in the fixed-width screen font.
    if (CWnd* text = GetDlgItem(IDC_TEXT_FORM_TEXT)) {
        text->SetFont(&g_fontFixedGui);
        // The limit is the same length that DoDataExchange passes for this text, so the two have
        // to be changed together.
        text->SendMessage(EM_LIMITTEXT, WPARAM(GetMaxEditTextLength()), 0);
    }
    return result;
}

void CTextFormPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CFormItemPropertiesDlg::DoDataExchange(pDX);
    ExchangeTextSettings(pDX, IDC_TEXT_FORM_TITLE, IDC_TEXT_FORM_LINE_LENGTH, m_form.m_settings);
    DDX_Control(pDX, IDC_TEXT_FORM_TEXT, m_textEdit);
    DDX_RightTrimmedText(pDX, IDC_TEXT_FORM_TEXT, m_form.m_strText, 0, GetMaxEditTextLength());
}

// ---- CTextFormChooser -----------------------------------------------------------------

CTextFormChooser::CTextFormChooser(CRecordRegister* owner, CFormType* type, const char* formName, int styleValue,
                                   BOOL creatingNew)
    : CFormChooser(owner, type, formName, styleValue, creatingNew)
{
    // The settings start as the chosen built-in form's.
    CString definition;
    // Both calls may fail, for instance for a layout without built-in text or a definition that
    // does not read; m_settings then keeps its defaults.
    if (m_pType && m_pType->GetBuiltInText(m_strLayout, definition)) {
        CTextForm builtIn;
        if (builtIn.SetFromSettingsString(definition))
            m_settings = builtIn.m_settings;
    }
}

void CTextFormChooser::DoDataExchange(CDataExchange* pDX)
{
    CFormChooser::DoDataExchange(pDX);
    // The dialog and its page form carry the same two boxes under different ids.
    if (HasControl(pDX->m_pDlgWnd, IDC_TEXT_FORM_TITLE))
        ExchangeTextSettings(pDX, IDC_TEXT_FORM_TITLE, IDC_TEXT_FORM_LINE_LENGTH, m_settings);
    else
        ExchangeTextSettings(pDX, IDC_TEXT_FORM_PAGE_TITLE, IDC_TEXT_FORM_PAGE_LINE_LENGTH, m_settings);
}

// ---- CConfigureTextFormDlg and its page ----------------------------------------------

CConfigureTextFormDlg::CConfigureTextFormDlg(CRecordRegister* owner, CFormType* type, const char* formName,
                                             int styleValue, UINT dialogId, CWnd* parent, BOOL creatingNew)
    : CFormChooserHost(dialogId, parent, creatingNew), m_chooser(owner, type, formName, styleValue, creatingNew)
{
    if (type)
        SetDialogCaption(type->GetWizardTitle(creatingNew));
}

CConfigureTextFormPage::CConfigureTextFormPage(CRecordRegister* owner, CFormType* type, const char* formName,
                                               int styleValue, UINT dialogId, BOOL creatingNew)
    : CFormChooserHost(dialogId, creatingNew), m_chooser(owner, type, formName, styleValue, creatingNew)
{
}
