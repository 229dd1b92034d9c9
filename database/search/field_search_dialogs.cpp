#include "database/search/field_search_dialogs.h"

#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "core/desktop/shared_drawing.h"
#include "store/roles/field_id_combo.h"
#include "platform/dialogs/ddx.h"
#include "platform/resources/resources.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/roles/field_editors.h"
#include "store/roles/field_match.h"
#include "store/roles/field_match_dialogs.h"
#include "store/roles/field_replace.h"
#include "ui/messages/message_functions.h"

namespace {

const CFieldIdList& ListOr(CRecordRegister* reg, const CFieldIdList CFieldTable::*list)
{
    return reg && reg->m_pFieldTable ? reg->m_pFieldTable->*list : EmptyFieldIdList();
}

int FirstOf(const CFieldIdList& list)
{
    return list.GetCount() ? list.GetAt(0) : 0;
}

int SelectedFieldId(CWnd* dialog, int comboId)
{
    CWnd* combo = dialog->GetDlgItem(comboId);
    if (!combo)
        return 0;
    const int selected = int(combo->SendMessage(CB_GETCURSEL));
    return selected < 0 ? 0 : int(combo->SendMessage(CB_GETITEMDATA, WPARAM(selected)));
}

// Reads the kind's template; FALSE when it cannot be loaded.
BOOL ReadTemplate(CTemplateControls& controls, CWnd* host, UINT templateId)
{
    controls.Reset();
    return templateId && controls.Create(host, MAKEINTRESOURCE(templateId), AfxGetResourceHandle(), RT_DIALOG);
}

} // namespace

CFieldValue* GetPrototypeValue(CRecordRegister* reg, int fieldId)
{
    if (!reg || !reg->m_pPrototype || fieldId <= 0)
        return nullptr;
    return reg->m_pPrototype->GetField(fieldId, VariantCurrent);
}

// ---- CFieldSearchDlg ---------------------------------------------------------------------

CFieldSearchDlg::CFieldSearchDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
}

CFieldSearchDlg::~CFieldSearchDlg()
{
    for (auto& entry : m_editors)
        delete entry.second;
    delete m_pCondition;
}

void CFieldSearchDlg::SetCondition(CFieldMatch* condition)
{
    if (condition != m_pCondition)
        delete m_pCondition;
    m_pCondition = condition;
}

CFieldMatch* CFieldSearchDlg::TakeCondition()
{
    CFieldMatch* condition = m_pCondition;
    m_pCondition = nullptr;
    return condition;
}

BOOL CFieldSearchDlg::OnInitDialog()
{
    if (!m_pCondition) {
        const int id = FirstOf(ListOr(m_pRegister, &CFieldTable::m_findFields));
        if (CFieldValue* prototype = GetPrototypeValue(m_pRegister, id))
            m_pCondition = prototype->CreateMatch(id, m_pRegister, FALSE);
    }
    if (m_pCondition)
        m_nMode = m_pCondition->m_nMode;
    const BOOL result = CMyDialog::OnInitDialog();
    if (CWnd* area = GetDlgItem(IDC_SEARCH_EDITOR_AREA))
        m_editorCorner = DeflateByDialogMargins(GetChildWindowRect(area)).TopLeft();
    SelectEditor();
    m_bInitialised = TRUE;
    return result;
}

BOOL CFieldSearchDlg::GuardedExchange(BOOL save)
{
    ++m_nGuard;
    BOOL ok = TRUE;
    try {
        UpdateDataMode(save, 1);
    } catch (...) {
        --m_nGuard;
        throw;
    }
    --m_nGuard;
    return ok;
}

void CFieldSearchDlg::SelectEditor()
{
    if (!m_pCondition)
        return;
    CFieldMatchEditor*& cached = m_editors[m_pCondition->m_nFieldId];
    if (!cached) {
        cached = m_pCondition->CreateEditor(m_pRegister);
        if (!cached) {
            m_editors.erase(m_pCondition->m_nFieldId);
            RemoveEditorControls(TRUE);
            return;
        }
        cached->LoadMatch(*m_pCondition);
    }
    CFieldMatchEditor* editor = cached;
    if (editor != m_pEditor) {
        RemoveEditorControls(TRUE);
        m_pEditor = editor;
        CreateEditorControls();
    }
    EnableByMode();
}

void CFieldSearchDlg::CreateEditorControls()
{
    if (!ReadTemplate(m_controls, this, m_pEditor->GetTemplateId()))
        return;
    for (int id : {IDC_MATCH_PROMPT, IDOK, IDCANCEL, int(ID_HELP), IDC_MATCH_GROUP, IDC_MATCH_SPECIFIC, IDC_MATCH_ANY,
                   IDC_MATCH_NONE})
        m_controls.RemoveItem(id);
    m_controls.MoveTo(m_editorCorner.x, m_editorCorner.y);
    m_pEditor->OnPreInitDialog(this);
    CWnd* area = GetDlgItem(IDC_SEARCH_EDITOR_AREA);
    m_controls.CreateControls(m_hWnd, &m_windows, area ? area->m_hWnd : nullptr, AfxGetResourceHandle());
    GuardedExchange(FALSE);
    m_pEditor->OnInitDialog(this);
}

void CFieldSearchDlg::RemoveEditorControls(BOOL save)
{
    if (!m_pEditor)
        return;
    if (save)
        GuardedExchange(TRUE);
    m_pEditor->OnDestroy(this);
    m_windows.DestroyAll();
    m_controls.Reset();
    m_pEditor = nullptr;
}

void CFieldSearchDlg::EnableByMode()
{
    const BOOL enable = m_nMode == kModeSpecific;
    m_windows.EnableAll(enable);
    if (m_pEditor)
        m_pEditor->EnableControls(enable);
}

void CFieldSearchDlg::OnFieldChanged()
{
    const int id = SelectedFieldId(this, IDC_SEARCH_FIELD);
    CFieldValue* prototype = GetPrototypeValue(m_pRegister, id);
    CFieldMatch* condition = prototype ? prototype->CreateMatch(id, m_pRegister, FALSE) : nullptr;
    if (!condition)
        return;
    delete m_pCondition;
    m_pCondition = condition;
    SelectEditor();
}

void CFieldSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    const BOOL guarded = m_nGuard != 0 || m_nDataMode != 0;
    const BOOL saving = pDX->m_bSaveAndValidate;
    if (!guarded) {
        CMyDialog::DoDataExchange(pDX);
        DDX_ControlDlgFont(pDX, IDC_SEARCH_FIELD, m_fieldCombo);
        int fieldId = m_pCondition ? m_pCondition->m_nFieldId : 0;
        DDX_FieldIdCombo(pDX, IDC_SEARCH_FIELD, fieldId, ListOr(m_pRegister, &CFieldTable::m_findFields), m_pRegister,
                         nullptr);
        DDX_Control(pDX, IDC_MATCH_SPECIFIC, m_specific);
        DDX_Control(pDX, IDC_MATCH_ANY, m_any);
        DDX_Control(pDX, IDC_MATCH_NONE, m_none);
        DDX_RadioIndexRange(kModeSpecific, kModeNoValue, pDX, IDC_MATCH_SPECIFIC, m_nMode);
    }
    if (!m_pEditor)
        return;
    m_pEditor->DoDataExchange(pDX, saving && !guarded && m_nMode == kModeSpecific);
    if (saving && !guarded && m_pEditor->GetWorkingCopy()) {
        CFieldMatch* copy = m_pEditor->GetWorkingCopy()->Clone();
        if (copy) {
            copy->m_nMode = m_nMode;
            delete m_pCondition;
            m_pCondition = copy;
        }
    }
}

BOOL CFieldSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (m_bInitialised && m_nGuard == 0) {
        if (id == IDC_SEARCH_FIELD && HIWORD(wParam) == CBN_SELCHANGE) {
            OnFieldChanged();
            return TRUE;
        }
        if (HIWORD(wParam) == BN_CLICKED && (id == IDC_MATCH_SPECIFIC || id == IDC_MATCH_ANY || id == IDC_MATCH_NONE)) {
            const int checked = GetCheckedRadioIndex(GetDlgItem(IDC_MATCH_SPECIFIC));
            if (checked >= 0)
                m_nMode = checked;
            EnableByMode();
            return TRUE;
        }
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

LRESULT CFieldSearchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_pEditor && m_pEditor->OnWindowMessage(this, message, wParam, lParam, &result))
        return result;
    return CMyDialog::WindowProc(message, wParam, lParam);
}

void CFieldSearchDlg::OnDestroy()
{
    RemoveEditorControls(FALSE);
    CMyDialog::OnDestroy();
}

// ---- CFieldReplaceDlg --------------------------------------------------------------------

CFieldReplaceDlg::CFieldReplaceDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
}

CFieldReplaceDlg::~CFieldReplaceDlg()
{
    for (auto& entry : m_editors)
        delete entry.second;
    delete m_pReplace;
}

void CFieldReplaceDlg::SetReplace(CFieldReplace* replace)
{
    if (replace != m_pReplace)
        delete m_pReplace;
    m_pReplace = replace;
}

CFieldReplace* CFieldReplaceDlg::TakeReplace()
{
    CFieldReplace* replace = m_pReplace;
    m_pReplace = nullptr;
    return replace;
}

BOOL CFieldReplaceDlg::AllowsNoValue() const
{
    return m_pEditor && m_pEditor->AllowsNoValue();
}

BOOL CFieldReplaceDlg::OnInitDialog()
{
    if (!m_pReplace) {
        const int id = FirstOf(ListOr(m_pRegister, &CFieldTable::m_replaceFields));
        if (CFieldValue* prototype = GetPrototypeValue(m_pRegister, id))
            m_pReplace = prototype->CreateReplace(id, m_pRegister, 0);
    }
    if (m_pReplace) {
        m_nMode = m_pReplace->m_nMode;
        m_bClear = m_pReplace->m_bClear ? 1 : 0;
    }
    const BOOL result = CMyDialog::OnInitDialog();
    if (CWnd* area = GetDlgItem(IDC_REPLACE_EDITOR_AREA)) {
        m_editorCorner = GetChildWindowRect(area).TopLeft();
        area->DestroyWindow();
    }
    SelectEditor();
    m_bInitialising = FALSE;
    UpdateEnabling();
    return result;
}

BOOL CFieldReplaceDlg::GuardedExchange(BOOL save)
{
    ++m_nGuard;
    try {
        UpdateDataMode(save, 1);
    } catch (...) {
        --m_nGuard;
        throw;
    }
    --m_nGuard;
    return TRUE;
}

void CFieldReplaceDlg::SelectEditor()
{
    if (!m_pReplace)
        return;
    const int fieldId = m_pReplace->m_nFieldId;
    CFieldReplaceEditor*& cached = m_editors[fieldId];
    if (!cached) {
        cached = m_pReplace->CreateEditor(m_pRegister, fieldId);
        if (!cached) {
            m_editors.erase(fieldId);
            RemoveEditorControls(TRUE);
            return;
        }
        cached->LoadReplace(*m_pReplace);
    }
    CFieldReplaceEditor* editor = cached;
    // A field that may not be left without a value offers neither "not set" choice: the
    // dialog never opens on, or keeps, a choice it shows greyed.
    if (!editor->AllowsNoValue()) {
        if (m_nMode == kModeNoValue)
            m_nMode = kModeSpecific;
        m_bClear = 0;
    }
    if (editor != m_pEditor) {
        RemoveEditorControls(TRUE);
        m_pEditor = editor;
        CreateEditorControls();
        SetFieldNameIntoText(this, IDC_REPLACE_PROMPT, m_pRegister, fieldId);
    }
    UpdateEnabling();
}

void CFieldReplaceDlg::CreateEditorControls()
{
    if (!ReadTemplate(m_controls, this, m_pEditor->GetTemplateId()))
        return;
    for (int id : {IDOK, IDCANCEL, int(ID_HELP)})
        m_controls.RemoveItem(id);
    m_controls.MoveTo(m_editorCorner.x, m_editorCorner.y);
    m_pEditor->OnPreInitDialog(this);
    CWnd* combo = GetDlgItem(IDC_REPLACE_FIELD);
    m_controls.CreateControls(m_hWnd, &m_windows, combo ? combo->m_hWnd : nullptr, AfxGetResourceHandle());
    GuardedExchange(FALSE);
    m_pEditor->OnInitDialog(this);
}

void CFieldReplaceDlg::RemoveEditorControls(BOOL save)
{
    if (!m_pEditor)
        return;
    if (save)
        GuardedExchange(TRUE);
    m_pEditor->OnDestroy(this);
    m_windows.DestroyAll();
    m_controls.Reset();
    m_pEditor = nullptr;
}

void CFieldReplaceDlg::UpdateEnabling()
{
    const BOOL allows = AllowsNoValue();
    if (CWnd* none = GetDlgItem(IDC_REPLACE_NONE))
        none->EnableWindow(allows);
    if (CWnd* noValue = GetDlgItem(IDC_REPLACE_WITH_NO_VALUE))
        noValue->EnableWindow(allows);
    if (m_pEditor)
        m_pEditor->EnableControls(this, m_nMode == kModeSpecific, m_bClear == 0);
}

void CFieldReplaceDlg::OnFieldChanged()
{
    const int id = SelectedFieldId(this, IDC_REPLACE_FIELD);
    CFieldValue* prototype = GetPrototypeValue(m_pRegister, id);
    CFieldReplace* replace = prototype ? prototype->CreateReplace(id, m_pRegister, 0) : nullptr;
    if (!replace)
        return;
    delete m_pReplace;
    m_pReplace = replace;
    SelectEditor();
    // The dialog's mode and clear flag stay, shown on the new field's radios.
    GuardedExchange(FALSE);
    UpdateEnabling();
}

void CFieldReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    const BOOL guarded = m_nGuard != 0 || m_nDataMode != 0;
    const BOOL saving = pDX->m_bSaveAndValidate;
    if (!guarded) {
        CMyDialog::DoDataExchange(pDX);
        DDX_ControlDlgFont(pDX, IDC_REPLACE_FIELD, m_fieldCombo);
        int fieldId = m_pReplace ? m_pReplace->m_nFieldId : 0;
        DDX_FieldIdCombo(pDX, IDC_REPLACE_FIELD, fieldId, ListOr(m_pRegister, &CFieldTable::m_replaceFields),
                         m_pRegister, nullptr);
    }
    if (!m_pEditor)
        return;
    if (saving) {
        if (!guarded) {
            const int checked = GetCheckedRadioIndex(GetDlgItem(IDC_REPLACE_SPECIFIC));
            if (checked >= 0)
                m_nMode = checked;
            CButton* noValue = static_cast<CButton*>(GetDlgItem(IDC_REPLACE_WITH_NO_VALUE));
            m_bClear = GetDlgItem(IDC_REPLACE_WITH_VALUE) && noValue && noValue->GetCheck() == BST_CHECKED ? 1 : 0;
            if (m_nMode == kModeNoValue && m_bClear) {
                InfoBox(nullptr, 0, "Please specify a replacement value.");
                pDX->Fail();
            }
        }
    } else {
        if (CWnd* first = GetDlgItem(IDC_REPLACE_SPECIFIC))
            SetCheckedRadioIndex(first, m_nMode);
        if (CWnd* first = GetDlgItem(IDC_REPLACE_WITH_VALUE))
            SetCheckedRadioIndex(first, m_bClear ? 1 : 0);
    }
    m_pEditor->DoDataExchange(pDX, saving && !guarded && m_nMode == kModeSpecific, saving && !guarded && !m_bClear);
    if (saving && !guarded && m_pEditor->GetWorkingCopy()) {
        CFieldReplace* copy = m_pEditor->GetWorkingCopy()->Clone();
        if (copy) {
            copy->m_nMode = m_nMode;
            copy->m_bClear = m_bClear;
            delete m_pReplace;
            m_pReplace = copy;
        }
    }
}

BOOL CFieldReplaceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (!m_bInitialising && m_nGuard == 0) {
        if (id == IDC_REPLACE_FIELD && HIWORD(wParam) == CBN_SELCHANGE) {
            OnFieldChanged();
            return TRUE;
        }
        if (HIWORD(wParam) == BN_CLICKED &&
            (id == IDC_REPLACE_SPECIFIC || id == IDC_REPLACE_ANY || id == IDC_REPLACE_NONE)) {
            const int checked = GetCheckedRadioIndex(GetDlgItem(IDC_REPLACE_SPECIFIC));
            if (checked >= 0)
                m_nMode = checked;
            if (m_nMode == kModeNoValue && !AllowsNoValue())
                m_nMode = kModeSpecific;
            UpdateEnabling();
            return TRUE;
        }
        if (HIWORD(wParam) == BN_CLICKED && (id == IDC_REPLACE_WITH_VALUE || id == IDC_REPLACE_WITH_NO_VALUE)) {
            CButton* noValue = static_cast<CButton*>(GetDlgItem(IDC_REPLACE_WITH_NO_VALUE));
            m_bClear = noValue && noValue->GetCheck() == BST_CHECKED && AllowsNoValue() ? 1 : 0;
            UpdateEnabling();
            return TRUE;
        }
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

LRESULT CFieldReplaceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_pEditor && m_pEditor->OnWindowMessage(this, message, wParam, lParam, &result))
        return result;
    if (message == WM_FIELD_REPLACE_UPDATE) {
        UpdateEnabling();
        return 0;
    }
    return CMyDialog::WindowProc(message, wParam, lParam);
}

void CFieldReplaceDlg::OnDestroy()
{
    RemoveEditorControls(FALSE);
    CMyDialog::OnDestroy();
}
