#include "records/common/record_list_sub_dlg.h"

#include "lists/listwnd/list_wnd.h"
#include "platform/windows/msgloop.h"
#include "records/common/select_record_dlg.h"
#include "store/fields/field_value.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/registers/register_set.h"
#include "ui/commands/command_object.h"

namespace {

constexpr UINT kButtonIds[] = {IDC_SUBLIST_ADD, IDC_SUBLIST_DUPLICATE, IDC_SUBLIST_UPDATE, IDC_SUBLIST_DELETE};

// A button of the dialog as a command: the update pass and the click ask the same test.
class CSubListCommand : public CCommandObject {
public:
    CSubListCommand(CRecordListSubDlg* dialog, UINT id) : CCommandObject(dialog, id), m_pDialog(dialog) {}
    BOOL IsEnabled() override { return CCommandObject::IsEnabled() && m_pDialog->IsCommandEnabled(m_nID); }
    void Execute() override
    {
        switch (m_nID) {
        case IDC_SUBLIST_ADD:
            m_pDialog->AddNewRecord(nullptr);
            break;
        case IDC_SUBLIST_DUPLICATE: {
            const LONG n = m_pDialog->GetSelectedRecord();
            CRecordRegister* reg = m_pDialog->m_pRegister;
            if (reg && n != CRecordListSubDlg::kNoRecord && reg->IsAllocated(n))
                m_pDialog->AddNewRecord(reg->GetRecord(n));
            break;
        }
        case IDC_SUBLIST_UPDATE:
            m_pDialog->UpdateSelected();
            break;
        case IDC_SUBLIST_DELETE:
            m_pDialog->DeleteSelected();
            break;
        default:
            break;
        }
    }
    CRecordListSubDlg* m_pDialog;
};

} // namespace

CRecordListSubDlg::CRecordListSubDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent)
{
    RegisterListWnd(&m_list, IDC_SUBLIST_LIST);
    m_list.m_bRememberPosition = TRUE;
    for (UINT id : kButtonIds) {
        MapCommand(id, [this, id] {
            CSubListCommand command(this, id);
            RunCommand(command);
        });
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            CSubListCommand command(this, id);
            UpdateCommandUI(command, ui);
        });
    }
}

CRecordListSubDlg::~CRecordListSubDlg()
{
    if (m_pIndex && m_pRegister) {
        const CString name = m_pIndex->m_strName;
        m_pIndex = nullptr;
        m_pRegister->RemoveIndex(name, FALSE);
    }
}

DWORD CRecordListSubDlg::GetNewRecordValues(COwningPtrArray& values)
{
    values.DeleteAll();
    for (int i = 0; i < m_initialValues.GetSize(); ++i) {
        const auto* value = dynamic_cast<const CFieldValue*>(m_initialValues.GetAt(i));
        values.Add(value ? value->Clone() : nullptr);
    }
    return m_dwInitialValuesFlag;
}

BOOL CRecordListSubDlg::OnInitDialog()
{
    CSelectionCriteria criteria;
    std::unique_ptr<CRecordIndex> index = m_pRegister ? CreateIndex(criteria) : nullptr;
    if (!index) {
        EndDialog(kNoIndexResult);
        return FALSE;
    }
    m_pIndex = index.get();
    m_pRegister->AddIndex(std::move(index), CRecordRegister::kIndexNoBuild | CRecordRegister::kIndexNoModify);
    m_pIndex->ChangeCriteria(criteria, nullptr);
    CMyDialog::OnInitDialog();
    if (m_list.GetSafeHwnd()) {
        m_list.SetIndex(m_pIndex, m_strTitle);
        m_list.ResetSelection();
        m_list.Refresh(FALSE);
    }
    UpdateControlsUI();
    if (m_list.GetSafeHwnd() && m_list.GetItemCount() > 0) {
        m_list.SetFocus();
    } else if (CWnd* add = GetDlgItem(IDC_SUBLIST_ADD)) {
        add->SetFocus();
    }
    return FALSE;
}

int CRecordListSubDlg::GetSelectedRow() const
{
    return m_list.GetSafeHwnd() ? m_list.GetCurrent() : -1;
}

LONG CRecordListSubDlg::GetSelectedRecord() const
{
    const int row = GetSelectedRow();
    if (row < 0 || !m_pIndex || row >= m_pIndex->GetCount())
        return kNoRecord;
    return LONG(m_pIndex->GetAt(row));
}

BOOL CRecordListSubDlg::IsCommandEnabled(UINT id)
{
    if (id == IDC_SUBLIST_ADD)
        return m_pRegister != nullptr && m_pIndex != nullptr;
    return m_pRegister != nullptr && m_pIndex != nullptr && GetSelectedRow() >= 0;
}

void CRecordListSubDlg::EndRegisterDeferral(CDeferRedraw* guard)
{
    delete guard;
    if (m_list.GetSafeHwnd())
        m_list.Redraw(FALSE);
}

void CRecordListSubDlg::AddNewRecord(const CRecord* copyFrom)
{
    if (!m_pRegister)
        return;
    COwningPtrArray values;
    const DWORD flag = GetNewRecordValues(values);
    CDeferRedraw* guard = nullptr;
    LONG n = kNoRecord;
    const int added = m_pRegister->NewRecordBasedOn(copyFrom, &values, flag, m_dwNewRecordMode, this, &guard, &n);
    if (added && n != kNoRecord) {
        // The new record becomes the current one when the list takes it.
        if (m_pIndex && m_pIndex->FindRecordPosition(n, VariantCurrent) >= 0)
            m_pIndex->SavePosition(n);
        Refresh();
    }
    EndRegisterDeferral(guard);
}

void CRecordListSubDlg::UpdateSelected()
{
    const LONG n = GetSelectedRecord();
    if (!m_pRegister || n == kNoRecord)
        return;
    CDeferRedraw* guard = nullptr;
    if (m_pRegister->EditRecord(n, m_dwUpdateMode, this, &guard, nullptr))
        Refresh();
    EndRegisterDeferral(guard);
}

void CRecordListSubDlg::DeleteSelected()
{
    const LONG n = GetSelectedRecord();
    if (!m_pRegister || n == kNoRecord)
        return;
    CDeferRedraw* guard = nullptr;
    CReplacementRecordChooser chooser;
    if (m_pRegister->RemoveRecordWithLinks(this, &guard, n, &chooser)) {
        if (m_pIndex)
            m_pIndex->SavePosition(kNoRecord);
        if (m_list.GetSafeHwnd()) {
            m_list.ResetSelection();
            m_list.Refresh(FALSE);
        }
    }
    EndRegisterDeferral(guard);
}

void CRecordListSubDlg::Refresh()
{
    if (!m_list.GetSafeHwnd())
        return;
    m_list.ResetSelection();
    m_list.Refresh(FALSE);
    m_list.Redraw(FALSE);
}

BOOL CRecordListSubDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == UINT_PTR(IDC_SUBLIST_LIST)) {
        if (header->code == LWN_ITEMACTIVATE) {
            PostMessage(WM_COMMAND, IDC_SUBLIST_UPDATE, 0);
            return TRUE;
        }
        if (header->code == LWN_SELCHANGED)
            UpdateControlsUI();
    }
    return CMyDialog::OnNotify(wParam, lParam, pResult);
}
