/*
 * Edits a link condition by hosting, inside the same dialog, the editor of the condition on the
 * linked record. LoadMatch copies the match into m_working, the nested editor changes its own
 * working copy, a saving DoDataExchange brings that back into m_working, and SaveMatch copies the
 * result out. The linked register must be found before a condition can be made, and a condition
 * must exist before an editor can be shown. Nested editors are kept by the condition's runtime
 * class, while their windows exist only as long as they are shown.
 */
#include "store/kinds/link/link_match_editor.h"

#include "controls/control_ddx.h"
#include "core/desktop/shared_drawing.h"
#include "platform/dialogs/ddx.h"
#include "platform/resources/resources.h"
#include "store/fields/field_table.h"
#include "store/kinds/link/link_dialog_support.h"
#include "store/kinds/link/link_field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/roles/field_id_combo.h"
#include "store/roles/field_match_dialogs.h"

#include <memory>

CLinkMatchEditor::CLinkMatchEditor(CRecordRegister* reg) : CFieldMatchEditor(reg)
{
    m_working.m_nMode = kModeNoValue;
    m_pWorking = &m_working;
}

CLinkMatchEditor::~CLinkMatchEditor()
{
    // The windows go before the editors that work with them. The map owns the editors;
    // m_pConditionEditor only points at one of them.
    m_windows.DestroyAll();
    for (auto& entry : m_editors)
        delete entry.second;
}

void CLinkMatchEditor::LoadMatch(const CFieldMatch& match)
{
    if (&match == &m_working)
        return;
    m_working.m_nFieldId = match.m_nFieldId;
    m_working.m_nMode = match.m_nMode;
    const auto* link = dynamic_cast<const CLinkMatch*>(&match);
    CFieldMatch* copy = link && link->m_pCondition ? link->m_pCondition->Clone() : nullptr;
    delete m_working.m_pCondition;
    m_working.m_pCondition = copy;
    // Must follow the new field id, since the register is found through that field.
    FindLinkedRegister();
}

void CLinkMatchEditor::SaveMatch(CFieldMatch& match) const
{
    match.m_nFieldId = m_working.m_nFieldId;
    match.m_nMode = m_working.m_nMode;
    // A match of another class receives only the field id and mode. The working copy itself is
    // left alone, as it already holds its condition.
    auto* link = dynamic_cast<CLinkMatch*>(&match);
    if (!link || link == &m_working)
        return;
    CFieldMatch* copy = m_working.m_pCondition ? m_working.m_pCondition->Clone() : nullptr;
    delete link->m_pCondition;
    link->m_pCondition = copy;
}

void CLinkMatchEditor::FindLinkedRegister()
{
    const auto* link = dynamic_cast<const CLinkFieldValue*>(LinkDialogPrototypeOf(m_pRegister, m_working.m_nFieldId));
    m_pLinked = link ? link->GetLinkedRegister(m_pRegister) : nullptr;
}

void CLinkMatchEditor::EnsureCondition()
{
    // An existing condition is kept. Without a linked register there is nothing to build one from,
    // so the condition stays null and ShowConditionEditor shows nothing.
    if (m_working.m_pCondition || !m_pLinked)
        return;
    const CFieldIdList& fields = LinkCompareFieldsOf(m_pLinked);
    const int first = fields.GetCount() ? fields.GetAt(0) : 0;
    CFieldValue* prototype = LinkDialogPrototypeOf(m_pLinked, first);
    std::unique_ptr<CFieldMatch> condition(prototype ? prototype->CreateMatch(first, m_pLinked, FALSE) : nullptr);
    if (condition)
        m_working.SetCondition(*condition);
}

BOOL CLinkMatchEditor::OnPreInitDialog(CDialog*)
{
    FindLinkedRegister();
    EnsureCondition();
    return TRUE;
}

BOOL CLinkMatchEditor::OnInitDialog(CDialog* dialog)
{
    CWnd* prompt = dialog->GetDlgItem(IDC_LINK_MATCH_FIELD_PROMPT);
    CWnd* combo = dialog->GetDlgItem(IDC_LINK_MATCH_FIELD);
    // The condition's controls go below the list, aligned with its prompt.
    const CRect comboRect = combo ? GetChildWindowRect(combo) : CRect();
    // With the prompt's left edge at 10 and the list's bottom at 60, the condition's controls
    // start at (10, 64).
    m_corner = CPoint(prompt ? GetChildWindowRect(prompt).left : comboRect.left, comboRect.bottom + 4);
    SetFieldNameIntoText(dialog, IDC_LINK_MATCH_FIELD_PROMPT, m_pRegister, m_working.m_nFieldId);
    ShowConditionEditor(dialog);
    // Set last, so that selection changes arriving while the dialog is being filled do not start a
    // new condition.
    m_bInitialised = TRUE;
    return TRUE;
}

void CLinkMatchEditor::ShowConditionEditor(CDialog* dialog)
{
    EnsureCondition();
    CFieldMatch* condition = m_working.m_pCondition;
    if (!condition)
        return;
    // Indexing inserts a null entry for a class not seen before, which is erased again below when
    // no editor can be made. The reference is dead after that erase and must not be used.
    CFieldMatchEditor*& cached = m_editors[condition->GetRuntimeClass()];
    if (!cached) {
        cached = condition->CreateEditor(m_pLinked);
        if (!cached) {
            m_editors.erase(condition->GetRuntimeClass());
            HideConditionEditor(dialog, TRUE);
            return;
        }
        cached->LoadMatch(*condition);
    }
    // Fields of one kind share an editor, so its working copy is pointed at the chosen field each
    // time. The mode is specific because any link or no link is the outer match's mode.
    if (CFieldMatch* working = cached->GetWorkingCopy()) {
        working->m_nFieldId = condition->m_nFieldId;
        working->m_nMode = kModeSpecific;
    }
    // Same kind as before: the controls stay in place with what was typed, and only the field id
    // has changed.
    if (cached == m_pConditionEditor)
        return;
    HideConditionEditor(dialog, TRUE);
    m_pConditionEditor = cached;
    CreateConditionControls(dialog);
}

void CLinkMatchEditor::CreateConditionControls(CDialog* dialog)
{
    m_controls.Reset();
    const UINT templateId = m_pConditionEditor->GetTemplateId();
    // Without its template the kind shows nothing, and the dialog goes on.
    if (!templateId ||
        !m_controls.Create(dialog, MAKEINTRESOURCE(templateId), AfxGetResourceHandle(), RT_DIALOG)) {
        m_controls.Reset();
        return;
    }
    // Drops the template's prompt, buttons and mode choices, leaving the kind's own controls to be
    // created inside the host dialog.
    for (int id : {IDC_MATCH_PROMPT, IDOK, IDCANCEL, int(ID_HELP), IDC_MATCH_GROUP, IDC_MATCH_SPECIFIC, IDC_MATCH_ANY,
                   IDC_MATCH_NONE})
        m_controls.RemoveItem(id);
    m_controls.MoveTo(m_corner.x, m_corner.y);
    // The nested editor sees the usual dialog order: this call before its windows exist, then the
    // controls are created and filled, then OnInitDialog.
    m_pConditionEditor->OnPreInitDialog(dialog);
    CWnd* combo = dialog->GetDlgItem(IDC_LINK_MATCH_FIELD);
    m_controls.CreateControls(dialog->GetSafeHwnd(), &m_windows, combo ? combo->GetSafeHwnd() : nullptr,
                              AfxGetResourceHandle());
    ExchangeConditionControls(dialog, FALSE);
    m_pConditionEditor->OnInitDialog(dialog);
}

void CLinkMatchEditor::HideConditionEditor(CDialog* dialog, BOOL save)
{
    if (!m_pConditionEditor)
        return;
    // Reads the controls while they still exist. The text goes only into the nested editor, not
    // into m_working, which may already hold the condition of the newly chosen field.
    if (save)
        ExchangeConditionControls(dialog, TRUE);
    m_pConditionEditor->OnDestroy(dialog);
    m_windows.DestroyAll();
    m_controls.Reset();
    m_pConditionEditor = nullptr;
}

void CLinkMatchEditor::ExchangeConditionControls(CDialog* dialog, BOOL save)
{
    if (!m_pConditionEditor || !dialog)
        return;
    CDataExchange dx(dialog, save);
    m_pConditionEditor->DoDataExchange(&dx, FALSE);
}

void CLinkMatchEditor::EnableControls(BOOL enable)
{
    // The nested editor comes after the blanket change, so what it sets for its own controls
    // stands.
    m_windows.EnableAll(enable);
    if (m_pConditionEditor)
        m_pConditionEditor->EnableControls(enable);
}

void CLinkMatchEditor::DoDataExchange(CDataExchange* pDX, BOOL validate)
{
    if (pDX->m_pDlgWnd && pDX->m_pDlgWnd->GetDlgItem(IDC_LINK_MATCH_FIELD)) {
        DDX_ControlDlgFont(pDX, IDC_LINK_MATCH_FIELD, m_fieldCombo);
        // A local copy: a field chosen in the list reaches the condition through OnWindowMessage,
        // not through this exchange.
        int shown = m_working.m_pCondition ? m_working.m_pCondition->m_nFieldId : 0;
        DDX_FieldIdCombo(pDX, IDC_LINK_MATCH_FIELD, shown, LinkCompareFieldsOf(m_pLinked), m_pLinked, nullptr);
    }
    if (!m_pConditionEditor)
        return;
    m_pConditionEditor->DoDataExchange(pDX, validate);
    // When saving, the nested working copy replaces the condition; an editor without one leaves it
    // unchanged.
    if (pDX->m_bSaveAndValidate && m_pConditionEditor->GetWorkingCopy())
        m_working.SetCondition(*m_pConditionEditor->GetWorkingCopy());
}

void CLinkMatchEditor::OnDestroy(CDialog* dialog)
{
    // Nothing is read back from the controls here; entries not saved earlier by an exchange are
    // dropped.
    HideConditionEditor(dialog, FALSE);
    m_bInitialised = FALSE;
    if (m_fieldCombo.GetSafeHwnd())
        m_fieldCombo.DestroyWindow();
}

BOOL CLinkMatchEditor::OnWindowMessage(CDialog* dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_LINK_MATCH_FIELD && HIWORD(wParam) == CBN_SELCHANGE) {
        if (m_bInitialised) {
            const int selected = m_fieldCombo.GetSafeHwnd() ? m_fieldCombo.GetCurSel() : -1;
            // No selection gives field 0; if no condition can be made for the field, the current
            // one and its controls stay.
            const int fieldId = selected < 0 ? 0 : int(m_fieldCombo.GetItemData(selected));
            CFieldValue* prototype = LinkDialogPrototypeOf(m_pLinked, fieldId);
            std::unique_ptr<CFieldMatch> condition(prototype ? prototype->CreateMatch(fieldId, m_pLinked, FALSE)
                                                             : nullptr);
            if (condition) {
                m_working.SetCondition(*condition);
                ShowConditionEditor(dialog);
            }
        }
        *result = 0;
        // The list's message is consumed even when nothing changed, so the nested editor does not
        // see it; other messages are passed on to that editor.
        return TRUE;
    }
    return m_pConditionEditor ? m_pConditionEditor->OnWindowMessage(dialog, message, wParam, lParam, result) : FALSE;
}
