/*
 * Lets the user change the label of one field and, for a custom text, its output string.
 * EditProperties copies the field into the dialog's working copy, runs the dialog and copies back
 * only on OK, so Cancel has nothing to undo. The exchange goes through m_pField, which must point
 * at a filled copy before the dialog opens.
 */
#include "pedigree_reports/output_fields/adorned_output_field_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/messages.h"
#include "store/registers/record_register.h"

IMPLEMENT_DYNAMIC(CAdornedOutputFieldDlg, CMyDialog)

CAdornedOutputFieldDlg::CAdornedOutputFieldDlg(UINT templateId, CWnd* parent, CRecordRegister* reg)
    : CMyDialog(templateId, parent), m_pField(&m_workingCopy), m_pRegister(reg)
{
}

BOOL CAdornedOutputFieldDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    CString defaultLabel = "Custom";
    if (m_pRegister)
        defaultLabel = CAdornedOutputField::GetOutputFieldName(m_pField->m_strFieldName, *m_pRegister);
    if (m_defaultLabelRadio.GetSafeHwnd()) {
        // The template's text holds the one place the name goes; the name is data.
        CString pattern, text;
        m_defaultLabelRadio.GetWindowText(pattern);
        // With "Default (%s)" and the name "Sire", at is 9: the 9 characters before it, the name
        // and the text from 11 on give "Default (Sire)". A template without the mark keeps its
        // text.
        const int at = pattern.Find("%s");
        text = at >= 0 ? pattern.Left(at) + defaultLabel + pattern.Mid(at + 2) : pattern;
        m_defaultLabelRadio.SetWindowText(text);
    }
    // Only a custom text has an output string of its own; its caption goes with it.
    const BOOL custom = m_pField->IsCustomText();
    if (m_outputEdit.GetSafeHwnd()) {
        m_outputEdit.EnableWindow(custom);
        // The window just before the edit box in the dialog's order is taken as its caption, so a
        // template must place the caption directly ahead of the box.
        if (CWnd* caption = m_outputEdit.GetWindow(GW_HWNDPREV))
            caption->EnableWindow(custom);
    }
    // Must be set before the call below, which does nothing until it is TRUE.
    m_bInitialised = TRUE;
    OnLabelChoice();
    return result;
}

void CAdornedOutputFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIELD_DEFAULT_LABEL, m_defaultLabelRadio);
    DDX_Control(pDX, IDC_FIELD_LABEL, m_labelEdit);
    DDX_Control(pDX, IDC_FIELD_OUTPUT_STRING, m_outputEdit);
    CAdornedOutputField& field = *m_pField;
    // 0 is the default label and 1 the custom one. Loading derives the choice from the label;
    // saving replaces it with the button the user left checked.
    int choice = field.m_strLabel.IsEmpty() ? 0 : 1;
    DDX_Radio(pDX, IDC_FIELD_DEFAULT_LABEL, choice);
    if (!pDX->m_bSaveAndValidate) {
        DDX_TrimmedText(pDX, IDC_FIELD_LABEL, field.m_strLabel, 0, kMaxTextLength);
    } else if (choice == 1) {
        CString label;
        DDX_TrimmedText(pDX, IDC_FIELD_LABEL, label, 1, kMaxTextLength);
        field.m_strLabel = label;
    } else {
        // The default label: whatever the disabled box still shows is not the field's.
        field.m_strLabel.Empty();
    }
    if (field.IsCustomText()) {
        CString output = field.m_strOutputString;
        // An empty string may be loaded, since a field read from the older settings form has none,
        // but saving needs at least one character.
        DDX_TrimmedText(pDX, IDC_FIELD_OUTPUT_STRING, output, pDX->m_bSaveAndValidate ? 1 : 0, kMaxTextLength);
        field.m_strOutputString = output;
    }
}

BOOL CAdornedOutputFieldDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Clicking either radio is reported under that button's own id, so both are watched.
    if ((id == IDC_FIELD_DEFAULT_LABEL || id == IDC_FIELD_CUSTOM_LABEL) && HIWORD(wParam) == BN_CLICKED) {
        const BOOL handled = CMyDialog::OnCommand(wParam, lParam);
        OnLabelChoice();
        return handled;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

void CAdornedOutputFieldDlg::OnLabelChoice()
{
    if (!m_bInitialised || !m_labelEdit.GetSafeHwnd())
        return;
    // Disabling keeps the text, so a second change of mind finds it again.
    m_labelEdit.EnableWindow(IsDlgButtonChecked(IDC_FIELD_DEFAULT_LABEL) == 0);
}

// ---- editing a field ------------------------------------------------------------------------

BOOL CAdornedOutputField::EditProperties(CRecordRegister& reg, CWnd* parent, int)
{
    CAdornedOutputFieldDlg dialog(IDD_CUSTOMISE_FIELD, parent, &reg);
    dialog.m_workingCopy.CopyFrom(*this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The source is a plain field, so a derived kind needs its own EditProperties to have its
    // further values edited.
    CopyFrom(dialog.m_workingCopy);
    return TRUE;
}
