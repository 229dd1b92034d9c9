/*
 * Runs the modal dialogs for a sort key's direction and for one match condition. Both exchange the
 * shared controls themselves and pass the rest on: the sort dialog to an optional key, the match
 * dialog to the kind's editor. In the match dialog m_nMode ties the parts together: it comes from
 * the editor's working copy, follows the radio buttons, decides which controls are enabled and
 * whether the editor validates, and returns to the working copy on saving.
 */
#include "store/roles/field_match_dialogs.h"

#include "controls/combo_functions.h"
#include "platform/dialogs/ddx.h"
#include "platform/resources/resources.h"
#include "store/registers/record_register.h"
#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_sort_key.h"
#include "ui/dialogs/template_controls.h"

void SetFieldNameIntoText(CWnd* dialog, int controlId, CRecordRegister* reg, int fieldId)
{
    CWnd* control = dialog ? dialog->GetDlgItem(controlId) : nullptr;
    if (!control)
        return;
    CString text;
    control->GetWindowText(text);
    // The placeholder is used up by the replacement, so a later call with another field finds
    // nothing to replace.
    text.Replace("%s", reg ? reg->GetFieldName(fieldId).GetString() : "");
    control->SetWindowText(text);
}

// ---- CSortDirectionDlg -------------------------------------------------------------------

CSortDirectionDlg::CSortDirectionDlg(CRecordRegister* reg, int fieldId, UINT templateId, CWnd* parent)
    : CMyDialog(templateId, parent), m_pRegister(reg), m_nFieldId(fieldId)
{
}

INT_PTR CSortDirectionDlg::DoModal()
{
    // The direction must be copied before the dialog runs, because the exchange shows m_nAscending
    // and not the key. Any result but IDOK leaves the key's direction as it was.
    if (m_pKey)
        m_nAscending = m_pKey->IsAscending() ? 1 : 0;
    const INT_PTR result = CMyDialog::DoModal();
    if (result == IDOK && m_pKey)
        m_pKey->SetAscending(m_nAscending);
    return result;
}

BOOL CSortDirectionDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    SetFieldNameIntoText(this, IDC_SORT_DIRECTION_PROMPT, m_pRegister, m_nFieldId);
    return m_pKey ? m_pKey->OnInitOptionsDlg(this, m_pRegister) : result;
}

void CSortDirectionDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // The group starts with "Descending", so its index is the ascending flag.
    DDX_RadioIndexRange(0, 1, pDX, IDC_SORT_DESCENDING, m_nAscending);
    // The key's own options are exchanged after the direction, with validation only when saving.
    if (m_pKey)
        m_pKey->ExchangeOptions(pDX, pDX->m_bSaveAndValidate);
}

// ---- CFieldMatchDlg ----------------------------------------------------------------------

CFieldMatchDlg::CFieldMatchDlg(CFieldMatchEditor* editor, CRecordRegister* reg, CWnd* parent)
    : CMyDialog(editor ? editor->GetTemplateId() : 0, parent), m_pEditor(editor), m_pRegister(reg)
{
}

BOOL CFieldMatchDlg::OnInitDialog()
{
    // The template has made every control already; reading it only tells where the kind's
    // own controls begin.
    CTemplateControls controls;
    if (controls.Create(this, MAKEINTRESOURCE(m_pEditor->GetTemplateId()), AfxGetResourceHandle(), RT_DIALOG)) {
        // Once the shared controls are taken out, the first item left is the kind's first control.
        // If none is left, m_nFirstEditorControl stays 0 and EnableByMode skips its loop.
        for (int id : {IDC_MATCH_PROMPT, IDOK, IDCANCEL, int(ID_HELP), IDC_MATCH_GROUP, IDC_MATCH_SPECIFIC,
                       IDC_MATCH_ANY, IDC_MATCH_NONE})
            controls.RemoveItem(id);
        if (controls.GetItemCount() > 0)
            m_nFirstEditorControl = controls.GetItem(0)->m_id;
    }
    m_pEditor->OnPreInitDialog(this);
    CFieldMatch* working = m_pEditor->GetWorkingCopy();
    // Set before the base call, so that a data exchange made there shows the condition's mode and
    // not the default.
    m_nMode = working ? working->m_nMode : kModeSpecific;
    CMyDialog::OnInitDialog();
    SetFieldNameIntoText(this, IDC_MATCH_PROMPT, m_pRegister, working ? working->m_nFieldId : 0);
    const BOOL result = m_pEditor->OnInitDialog(this);
    EnableByMode();
    // Until this is set, OnCommand does not treat clicks on the radio buttons as mode changes.
    m_bInitialised = TRUE;
    return result;
}

void CFieldMatchDlg::DoDataExchange(CDataExchange* pDX)
{
    if (m_nDataMode == 0) {
        CMyDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_MATCH_SPECIFIC, m_specific);
        DDX_Control(pDX, IDC_MATCH_ANY, m_any);
        DDX_Control(pDX, IDC_MATCH_NONE, m_none);
        // The radio buttons are read before the editor's exchange because the validate flag
        // depends on the new mode: choosing "any value" gives m_nMode 1, so unfinished input in
        // the kind's controls is not validated.
        DDX_RadioIndexRange(kModeSpecific, kModeNoValue, pDX, IDC_MATCH_SPECIFIC, m_nMode);
    }
    const BOOL saving = pDX->m_bSaveAndValidate;
    m_pEditor->DoDataExchange(pDX, saving && m_nMode == kModeSpecific);
    if (saving && m_pEditor->GetWorkingCopy())
        m_pEditor->GetWorkingCopy()->m_nMode = m_nMode;
}

void CFieldMatchDlg::EnableByMode()
{
    const BOOL enable = m_nMode == kModeSpecific;
    if (m_nFirstEditorControl) {
        // Walks the sibling windows from the kind's first control up to OK, so a template must
        // place the kind's controls together before its OK button; a shared control between them
        // would be switched too.
        for (CWnd* control = GetDlgItem(m_nFirstEditorControl); control && control->GetDlgCtrlID() != IDOK;
             control = control->GetNextWindow())
            control->EnableWindow(enable);
    }
    // Called after the loop, so the editor can override the general state for single controls.
    m_pEditor->EnableControls(enable);
}

BOOL CFieldMatchDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (m_bInitialised && HIWORD(wParam) == BN_CLICKED &&
        (id == IDC_MATCH_SPECIFIC || id == IDC_MATCH_ANY || id == IDC_MATCH_NONE)) {
        // The index in the radio group serves directly as the mode, so the group must run
        // specific, any, none. With no button checked the mode stays.
        const int checked = GetCheckedRadioIndex(GetDlgItem(IDC_MATCH_SPECIFIC));
        if (checked >= 0)
            m_nMode = checked;
        EnableByMode();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

LRESULT CFieldMatchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The editor comes first; a message it handles reaches neither the base class nor OnCommand.
    if (m_pEditor && m_pEditor->OnWindowMessage(this, message, wParam, lParam, &result))
        return result;
    return CMyDialog::WindowProc(message, wParam, lParam);
}

void CFieldMatchDlg::OnDestroy()
{
    // The editor is told before the base class handles the destruction; the dialog does not delete
    // it.
    if (m_pEditor)
        m_pEditor->OnDestroy(this);
    CMyDialog::OnDestroy();
}
