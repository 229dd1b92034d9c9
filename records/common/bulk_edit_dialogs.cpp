/*
 * Runs three bulk edits over a record list, each as a modal dialog followed by one call on the
 * index's register. On OK a command turns the dialog's scope into an array of record numbers and
 * passes it on with the chosen settings. In the dialogs the scope combo is filled before the base
 * class's initialisation, and DoDataExchange then moves scope and fields between controls and
 * members. Transfer Field also rebuilds its destination list when the source combo changes.
 */
#include "records/common/bulk_edit_dialogs.h"

#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "store/roles/field_id_combo.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/indexes/record_index.h"
#include "store/records/record.h"
#include "store/records/record_number_array.h"
#include "store/registers/record_register.h"
#include "store/roles/field_replace.h"
#include "ui/dialogs/list_helpers.h"

#include <memory>

namespace {

CRecordRegister* RegisterOf(CRecordIndex* index)
{
    return index ? index->m_pRegister : nullptr;
}

const CFieldIdList& NoFields()
{
    // Static, because CaseFields hands the list out by reference and it has to outlive the call.
    static const CFieldIdList none;
    return none;
}

// Values the program works out itself: counts of related records and composed names.
BOOL IsDerivedField(const CFieldTable& table, int id)
{
    return table.m_countedFields.Contains(id) || table.m_computedNameFields.Contains(id);
}

// The records the dialog's scope chose, in its order.
CRecordNumberArray ScopeRecords(CRecordScope& scope)
{
    CRecordNumberArray records;
    // A scope without records gives an empty array. This runs after DoModal, once the exchange on
    // OK has stored the choice.
    for (LONG n = scope.First(); n != CRecordScope::kNoRecord; n = scope.Next())
        records.Add(DWORD(n));
    return records;
}

} // namespace

// ---- Find + Replace ----------------------------------------------------------------------

CFindReplaceDlg::CFindReplaceDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind)
    : CFieldReplaceDlg(kFindReplaceTemplate, parent), m_pIndex(index), m_scope(index, current, kind)
{
    m_pRegister = RegisterOf(index);
}

BOOL CFindReplaceDlg::OnInitDialog()
{
    // The scope combo is optional: without it no choices are added and DoDataExchange skips it
    // too. Filling it comes before the base call so that the first exchange finds entries to
    // select.
    if (GetDlgItem(IDC_REPLACE_SCOPE))
        m_scope.AddChoices();
    return CFieldReplaceDlg::OnInitDialog();
}

void CFindReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CFieldReplaceDlg::DoDataExchange(pDX);
    // The editor's own exchanges leave the records alone.
    if (m_nGuard == 0 && m_nDataMode == 0 && GetDlgItem(IDC_REPLACE_SCOPE))
        m_scope.DoDataExchange(pDX, IDC_REPLACE_SCOPE);
}

// ---- Change Case -------------------------------------------------------------------------

CChangeCaseDlg::CChangeCaseDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind)
    : CMyDialog(IDD_CHANGE_CASE, parent), m_pIndex(index), m_scope(index, current, kind)
{
    m_pRegister = RegisterOf(index);
}

const CFieldIdList& CChangeCaseDlg::CaseFields() const
{
    // Falls back to an empty list when the register or its field table is missing, which
    // OnInitDialog treats as nothing to change.
    return m_pRegister && m_pRegister->m_pFieldTable ? m_pRegister->m_pFieldTable->m_caseChangeFields : NoFields();
}

BOOL CChangeCaseDlg::OnInitDialog()
{
    const CFieldIdList& fields = CaseFields();
    // This leaves before the base initialisation, so no control is filled, and the IDCANCEL makes
    // ChangeCaseInList return -2.
    if (fields.GetCount() == 0) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    if (m_nFieldId == 0)
        m_nFieldId = fields.GetAt(0);
    if (GetDlgItem(CRecordScopeDlg::IDC_SCOPE))
        m_scope.AddChoices();
    const BOOL result = CMyDialog::OnInitDialog();
    --m_nInitialising;
    return result;
}

void CChangeCaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (GetDlgItem(CRecordScopeDlg::IDC_SCOPE))
        m_scope.DoDataExchange(pDX, CRecordScopeDlg::IDC_SCOPE);
    DDX_ControlDlgFont(pDX, IDC_CHANGE_CASE_FIELD, m_fieldCombo);
    DDX_FieldIdCombo(pDX, IDC_CHANGE_CASE_FIELD, m_nFieldId, CaseFields(), m_pRegister, nullptr);
    DDX_RadioIndexRange(kUpper, kToggle, pDX, IDC_CHANGE_CASE_MODE, m_nCase);
}

// ---- Transfer Field ----------------------------------------------------------------------

CTransferFieldDlg::CTransferFieldDlg(CWnd* parent, CRecordIndex* index, LONG current, int kind)
    : CMyDialog(IDD_TRANSFER_FIELD, parent), m_pIndex(index), m_scope(index, current, kind)
{
    m_pRegister = RegisterOf(index);
}

CFieldIdList CTransferFieldDlg::SourceCandidates(const CRecordRegister& reg)
{
    CFieldIdList sources;
    const CFieldTable* table = reg.m_pFieldTable;
    if (!table)
        return sources;
    for (EntryGroup group : {GroupFlag, GroupCurrency, GroupDate, GroupInt, GroupTime, GroupText}) {
        const CFieldIdList& fields = table->GetGroupFields(group);
        // A group of one field has no possible destination, so its field is not offered. A group
        // of two gives both as candidates, each with the other as its destination.
        if (fields.GetCount() <= 1)
            continue;
        for (int i = 0; i < fields.GetCount(); ++i)
            if (!sources.Contains(fields.GetAt(i)))
                sources.Add(fields.GetAt(i));
    }
    // Runs backwards because each removal moves the later entries down: with derived fields at 1
    // and 2, removing 2 first leaves 1 where it was, while going forwards would skip the second.
    for (int i = sources.GetCount() - 1; i >= 0; --i)
        if (IsDerivedField(*table, sources.GetAt(i)))
            sources.RemoveId(sources.GetAt(i));
    sources.RemoveId(kFieldHistory);
    return sources;
}

CFieldIdList CTransferFieldDlg::DestinationCandidates(const CRecordRegister& reg, int source)
{
    CFieldIdList destinations;
    const CFieldTable* table = reg.m_pFieldTable;
    if (!table)
        return destinations;
    for (EntryGroup group : {GroupFlag, GroupLink, GroupCurrency, GroupDate, GroupInt, GroupTime, GroupText}) {
        const CFieldIdList& fields = table->GetGroupFields(group);
        // The first group holding the source decides. With a group of 5, 6 and 7 and source 5 the
        // result is 6 and 7; a source found in no group gives an empty list.
        if (!fields.Contains(source))
            continue;
        for (int i = 0; i < fields.GetCount(); ++i)
            if (fields.GetAt(i) != source)
                destinations.Add(fields.GetAt(i));
        break;
    }
    return destinations;
}

BOOL CTransferFieldDlg::IsNonNull(int fieldId) const
{
    return m_pRegister && m_pRegister->m_pFieldTable && m_pRegister->m_pFieldTable->m_requiredFields.Contains(fieldId);
}

BOOL CTransferFieldDlg::OnInitDialog()
{
    if (m_pRegister)
        m_sources = SourceCandidates(*m_pRegister);
    // A source set by the caller is kept only while it is a candidate. With no candidates it
    // becomes 0, and TransferFieldInList then returns -2 even after OK.
    if (m_nSource == 0 || !m_sources.Contains(m_nSource))
        m_nSource = m_sources.GetCount() > 0 ? m_sources.GetAt(0) : 0;
    if (GetDlgItem(CRecordScopeDlg::IDC_SCOPE))
        m_scope.AddChoices();
    const BOOL result = CMyDialog::OnInitDialog();
    // The counter starts at 1 and reaches 0 here, which lets OnSourceChanged past its guard; the
    // call below then fills the destination list for the first time, once the source combo has its
    // selection.
    --m_nInitialising;
    OnSourceChanged();
    return result;
}

// Rebuilds the destinations for the selected source and keeps the chosen destination if it is
// still offered. With fields 5, 6 and 7, source 5 and destination 7, a change to source 6 lists 5
// and 7 and keeps 7; had 6 been the destination, 5 would be selected instead.
void CTransferFieldDlg::OnSourceChanged()
{
    if (m_nInitialising > 0 || !m_pRegister)
        return;
    const int sourceAt = m_sourceCombo.GetSafeHwnd() ? m_sourceCombo.GetCurSel() : -1;
    if (sourceAt >= 0)
        m_nSource = int(m_sourceCombo.GetItemData(sourceAt));
    const int destinationAt = m_destinationCombo.GetSafeHwnd() ? m_destinationCombo.GetCurSel() : -1;
    int wanted = destinationAt >= 0 ? int(m_destinationCombo.GetItemData(destinationAt)) : 0;
    m_destinations = DestinationCandidates(*m_pRegister, m_nSource);
    if (wanted == 0 || !m_destinations.Contains(wanted))
        wanted = m_destinations.GetCount() > 0 ? m_destinations.GetAt(0) : 0;
    FillFieldIdCombo(this, IDC_TRANSFER_DESTINATION, m_destinations, m_pRegister, nullptr);
    if (CWnd* combo = GetDlgItem(IDC_TRANSFER_DESTINATION))
        SelectItemByData(CListOrCombo(nullptr, combo), -1, DWORD_PTR(wanted));
    const BOOL allowed = !IsNonNull(m_nSource);
    if (CWnd* transfer = GetDlgItem(IDC_TRANSFER_MODE)) {
        transfer->EnableWindow(allowed);
        // Copy is reached as the window after Transfer, so the two buttons have to stay next to
        // each other in the template's order.
        if (CWnd* copy = transfer->GetWindow(GW_HWNDNEXT))
            copy->EnableWindow(allowed);
    }
}

void CTransferFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    if (GetDlgItem(CRecordScopeDlg::IDC_SCOPE))
        m_scope.DoDataExchange(pDX, CRecordScopeDlg::IDC_SCOPE);
    DDX_ControlDlgFont(pDX, IDC_TRANSFER_SOURCE, m_sourceCombo);
    DDX_FieldIdCombo(pDX, IDC_TRANSFER_SOURCE, m_nSource, m_sources, m_pRegister, nullptr);
    DDX_ControlDlgFont(pDX, IDC_TRANSFER_DESTINATION, m_destinationCombo);
    // On loading, the combo is left to OnSourceChanged, which fills it and picks the entry; only
    // the save reads it.
    if (pDX->m_bSaveAndValidate)
        DDX_FieldIdCombo(pDX, IDC_TRANSFER_DESTINATION, m_nDestination, m_destinations, m_pRegister, nullptr);
    DDX_Control(pDX, IDC_TRANSFER_MODE, m_transferButton);
    // A non-null source is only ever copied.
    if (!pDX->m_bSaveAndValidate && IsNonNull(m_nSource))
        m_nMode = 1;
    DDX_Radio(pDX, IDC_TRANSFER_MODE, m_nMode);
    // OnSourceChanged greys the two buttons but does not move the mark, so the value just read may
    // still be 0. Setting 1 keeps a required source field from being cleared.
    if (pDX->m_bSaveAndValidate && IsNonNull(m_nSource))
        m_nMode = 1;
    DDX_Radio(pDX, IDC_TRANSFER_CONDITION, m_nCondition);
}

BOOL CTransferFieldDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TRANSFER_SOURCE && HIWORD(wParam) == CBN_SELCHANGE) {
        OnSourceChanged();
        return TRUE;
    }
    return CMyDialog::OnCommand(wParam, lParam);
}

// ---- The commands ------------------------------------------------------------------------

int FindReplaceInList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = RegisterOf(index);
    if (!reg)
        return -2;
    CFindReplaceDlg dialog(parent, index, current, CRecordScope::kDefault);
    // The dialog works on a clone, so a cancelled run leaves the register's last replacement as it
    // was.
    if (const CFieldReplace* last = reg->GetLastReplace())
        dialog.SetReplace(last->Clone());
    if (dialog.DoModal() != IDOK)
        return -2;
    std::unique_ptr<CFieldReplace> rule(dialog.TakeReplace());
    if (!rule)
        return -2;
    return reg->FindReplaceRecords(parent, ScopeRecords(dialog.m_scope), *rule);
}

int ChangeCaseInList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = RegisterOf(index);
    if (!reg)
        return -2;
    CChangeCaseDlg dialog(parent, index, current, CRecordScope::kDefault);
    dialog.m_nFieldId = reg->m_nChangeCaseField;
    dialog.m_nCase = reg->m_nChangeCaseMode;
    if (dialog.DoModal() != IDOK || dialog.m_nFieldId == 0)
        return -2;
    // The bulk edit keeps the field and the case for the next run.
    return reg->ChangeCaseRecords(parent, ScopeRecords(dialog.m_scope), dialog.m_nFieldId, dialog.m_nCase);
}

int TransferFieldInList(CWnd* parent, CRecordIndex* index, LONG current)
{
    CRecordRegister* reg = RegisterOf(index);
    if (!reg)
        return -2;
    CTransferFieldDlg dialog(parent, index, current, CRecordScope::kDefault);
    if (dialog.DoModal() != IDOK || dialog.m_nSource == 0 || dialog.m_nDestination == 0)
        return -2;
    return reg->TransferFieldRecords(parent, ScopeRecords(dialog.m_scope), dialog.m_nSource, dialog.m_nDestination,
                                     dialog.m_nMode == 1, dialog.m_nCondition == 1);
}
