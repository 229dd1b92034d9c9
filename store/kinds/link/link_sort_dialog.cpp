#include "store/kinds/link/link_sort_dialog.h"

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

#include <memory>

namespace {

CFieldSortKey* NewSortKey(CRecordRegister* linked, int fieldId)
{
    CFieldValue* prototype = LinkDialogPrototypeOf(linked, fieldId);
    return prototype ? prototype->CreateSortKey(fieldId, linked, FALSE) : nullptr;
}

} // namespace

CFieldComparisonDlg::CFieldComparisonDlg(CRecordRegister* reg, int linkFieldId, CWnd* parent)
    : CSortDirectionDlg(reg, linkFieldId, IDD_LINK_FIELD_COMPARISON, parent), m_working(linkFieldId)
{
    m_pKey = &m_working;
}

CFieldComparisonDlg::~CFieldComparisonDlg()
{
    m_windows.DestroyAll();
    for (auto& entry : m_keys)
        delete entry.second;
}

INT_PTR CFieldComparisonDlg::DoModal()
{
    const INT_PTR result = CSortDirectionDlg::DoModal();
    if (result == IDOK && m_pOptionsKey) {
        // The key whose options were shown carries them; the link key's direction is set
        // again so that the new secondary key follows it.
        m_working.SetSecondary(m_pOptionsKey->Clone());
        m_working.SetAscending(m_nAscending);
    }
    return result;
}

BOOL CFieldComparisonDlg::OnInitDialog()
{
    const auto* link = dynamic_cast<const CLinkFieldValue*>(LinkDialogPrototypeOf(m_pRegister, m_nFieldId));
    m_pLinked = link ? link->GetLinkedRegister(m_pRegister) : nullptr;
    // A key without a field of the linked records starts on the first the type offers.
    if (!m_working.m_pSecondary) {
        const CFieldIdList& fields = LinkCompareFieldsOf(m_pLinked);
        if (fields.GetCount() > 0)
            m_working.SetSecondary(NewSortKey(m_pLinked, fields.GetAt(0)));
    }
    const BOOL result = CSortDirectionDlg::OnInitDialog();
    CWnd* combo = GetDlgItem(IDC_LINK_SORT_FIELD);
    CWnd* prompt = combo ? combo->GetWindow(GW_HWNDPREV) : nullptr;
    CWnd* help = GetDlgItem(ID_HELP);
    const CRect comboRect = combo ? GetChildWindowRect(combo) : CRect();
    const CRect helpRect = help ? GetChildWindowRect(help) : comboRect;
    m_placement = CRect(prompt ? GetChildWindowRect(prompt).left : comboRect.left, comboRect.bottom + 4,
                        helpRect.right, helpRect.top - 4);
    if (prompt) {
        CString text;
        prompt->GetWindowText(text);
        text.Replace("%s", m_pRegister ? m_pRegister->GetFieldName(m_nFieldId).GetString() : "");
        prompt->SetWindowText(text);
    }
    ShowKeyOptions();
    m_bInitialised = TRUE;
    return result;
}

void CFieldComparisonDlg::DoDataExchange(CDataExchange* pDX)
{
    if (!m_bSuppress) {
        CSortDirectionDlg::DoDataExchange(pDX);
        DDX_ControlDlgFont(pDX, IDC_LINK_SORT_FIELD, m_fieldCombo);
        int shown = m_working.m_pSecondary ? m_working.m_pSecondary->m_nFieldId : 0;
        DDX_FieldIdCombo(pDX, IDC_LINK_SORT_FIELD, shown, LinkCompareFieldsOf(m_pLinked), m_pLinked, nullptr);
    }
    if (m_bOptionsShown && m_pOptionsKey)
        m_pOptionsKey->ExchangeOptions(pDX, pDX->m_bSaveAndValidate && !m_bSuppress);
}

BOOL CFieldComparisonDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LINK_SORT_FIELD && HIWORD(wParam) == CBN_SELCHANGE) {
        if (m_bInitialised)
            OnFieldChanged();
        return TRUE;
    }
    return CSortDirectionDlg::OnCommand(wParam, lParam);
}

void CFieldComparisonDlg::OnFieldChanged()
{
    const int selected = m_fieldCombo.GetSafeHwnd() ? m_fieldCombo.GetCurSel() : -1;
    const int fieldId = selected < 0 ? 0 : int(m_fieldCombo.GetItemData(selected));
    CFieldSortKey* key = NewSortKey(m_pLinked, fieldId);
    if (!key)
        return;
    m_working.SetSecondary(key);
    ShowKeyOptions();
}

void CFieldComparisonDlg::ShowKeyOptions()
{
    CFieldSortKey* secondary = m_working.m_pSecondary;
    if (!secondary)
        return;
    CFieldSortKey*& cached = m_keys[secondary->GetRuntimeClass()];
    if (!cached)
        cached = secondary->Clone();
    if (!cached) {
        m_keys.erase(secondary->GetRuntimeClass());
        return;
    }
    cached->m_nFieldId = secondary->m_nFieldId;
    EmbedKeyOptions(cached);
}

void CFieldComparisonDlg::EmbedKeyOptions(CFieldSortKey* key)
{
    if (key == m_pOptionsKey)
        return;
    if (m_pOptionsKey) {
        m_bSuppress = TRUE;
        UpdateData(TRUE);
        m_bSuppress = FALSE;
        m_windows.DestroyAll();
        m_controls.Reset();
        m_bOptionsShown = FALSE;
    }
    m_pOptionsKey = key;
    const UINT templateId = key->GetOptionsTemplateId();
    // A kind without option controls (or whose template cannot be read) shows none, and
    // the dialog goes on.
    if (templateId &&
        m_controls.Create(this, MAKEINTRESOURCE(templateId), AfxGetResourceHandle(), RT_DIALOG)) {
        for (int id : {IDOK, IDCANCEL, int(ID_HELP), IDC_SORT_DIRECTION_PROMPT, IDC_SORT_DESCENDING,
                       IDC_SORT_ASCENDING})
            m_controls.RemoveItem(id);
        m_controls.MoveTo(m_placement.left, m_placement.top);
        CWnd* combo = GetDlgItem(IDC_LINK_SORT_FIELD);
        m_controls.CreateControls(GetSafeHwnd(), &m_windows, combo ? combo->GetSafeHwnd() : nullptr,
                                  AfxGetResourceHandle());
        m_bOptionsShown = TRUE;
        key->OnInitOptionsDlg(this, m_pLinked);
    } else {
        m_controls.Reset();
    }
    m_bSuppress = TRUE;
    UpdateData(FALSE);
    m_bSuppress = FALSE;
}

void CFieldComparisonDlg::OnDestroy()
{
    m_windows.DestroyAll();
    m_bInitialised = FALSE;
    CSortDirectionDlg::OnDestroy();
}

BOOL CLinkSortKey::EditOptions(CRecordRegister* reg, CWnd* parent)
{
    CFieldComparisonDlg dialog(reg, m_nFieldId, parent);
    dialog.m_working.m_bAscending = m_bAscending;
    dialog.m_working.SetSecondary(m_pSecondary ? m_pSecondary->Clone() : nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_nFieldId = dialog.m_working.m_nFieldId;
    m_bAscending = dialog.m_working.m_bAscending;
    SetSecondary(dialog.m_working.m_pSecondary ? dialog.m_working.m_pSecondary->Clone() : nullptr);
    return TRUE;
}
