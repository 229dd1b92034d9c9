/*
 * Edits a sort order in two lists, with fields to choose from on one side and the current keys on
 * the other. The lists hold pointers to working keys that the editor owns, so Add, Remove and
 * Change never touch m_sortOrder; a saving exchange checks the current list and rebuilds
 * m_sortOrder from it. The register has to be set before the lists are filled, since it supplies
 * the field names and the available keys. The page and the dialog only forward their
 * initialisation and data exchange to the editor.
 */
#include "database/indexes/sort_order_editor.h"

#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/roles/field_sort_key.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CSortOrderPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CSortOrderDlg, CMyDialog)

namespace {

CFieldSortKey* KeyOf(DWORD_PTR data)
{
    return reinterpret_cast<CFieldSortKey*>(data);
}

CListOrCombo ListOf(CItemListBox& list)
{
    return CListOrCombo(&list, nullptr);
}

} // namespace

// ---- Handlers -----------------------------------------------------------------------------

int CSortOrderAddHandler::Run(int, const char*, int, DWORD_PTR data)
{
    // The options are edited on a clone, so the available item's own key keeps its settings for
    // the next Add.
    const CFieldSortKey* prototype = KeyOf(data);
    CFieldSortKey* key = prototype ? prototype->Clone() : nullptr;
    if (!key)
        return 0;
    BOOL chosen = FALSE;
    // Until KeepWorkingKey takes the new key nothing else owns it, so both an exception and a
    // cancelled dialog have to delete it here.
    try {
        chosen = key->EditOptions(m_pRegister, m_pEditor->GetDialogParent());
    } catch (...) {
        delete key;
        throw;
    }
    if (!chosen) {
        delete key;
        return 0;
    }
    m_pEditor->KeepWorkingKey(key);
    CItemListBox& current = m_pEditor->m_chooser.m_lstChosen;
    const int at = AddItemWithData(ListOf(current), m_pEditor->GetItemText(*key), -1, DWORD_PTR(key));
    if (at >= 0)
        current.SetCurSel(at);
    UpdateListHorizontalExtent(ListOf(current));
    current.m_links.UpdateLinkedButtons();
    // The field stays available: it may be added again, and the check on OK refuses it.
    return 0;
}

int CSortOrderRemoveHandler::Run(int, const char*, int, DWORD_PTR data)
{
    // The key is freed while its list item still exists; the returned code leaves removing the
    // item to the chooser, so the item's data must not be read in between.
    m_pEditor->DeleteWorkingKey(KeyOf(data));
    return LIA_DELETE_SELECT_NEXT;
}

int CSortOrderChangeHandler::Run(int index, const char*, int, DWORD_PTR data)
{
    // Unlike Add, this edits the working key itself; m_sortOrder holds separate clones and changes
    // only at Commit.
    CFieldSortKey* key = KeyOf(data);
    if (!key || !key->EditOptions(m_pRegister, m_pEditor->GetDialogParent()))
        return 0;
    CItemListBox& current = m_pEditor->m_chooser.m_lstChosen;
    // The item is replaced to show the new text. It goes back at the same index, because list
    // position decides the key's rank, and with the same pointer, so ownership does not change.
    current.DeleteString(UINT(index));
    const int at = InsertItemWithData(ListOf(current), index, m_pEditor->GetItemText(*key), -1, data);
    if (at >= 0)
        current.SetCurSel(at);
    UpdateListHorizontalExtent(ListOf(current));
    current.m_links.UpdateLinkedButtons();
    return 0;
}

// ---- CSortOrderEditor ---------------------------------------------------------------------

CSortOrderEditor::CSortOrderEditor(CWnd* parent, BOOL parentIsPage)
    : m_pParent(parent), m_bParentIsPage(parentIsPage), m_addHandler(this), m_removeHandler(this), m_changeHandler(this)
{
    // The chooser and the handlers point into this object, so it must stay where it was
    // constructed.
    m_chooser.m_pToChosen = &m_addHandler;
    m_chooser.m_pBackFromChosen = &m_removeHandler;
}

// The handlers keep their own copies of the pointer, so a register set on the editor alone would
// not reach them. The lists are not refilled here.
void CSortOrderEditor::SetRegister(CRecordRegister* reg)
{
    m_pRegister = reg;
    m_addHandler.m_pRegister = reg;
    m_removeHandler.m_pRegister = reg;
    m_changeHandler.m_pRegister = reg;
}

// For a page this is the sheet around it; a page without a window or a parent falls back to the
// page itself.
CWnd* CSortOrderEditor::GetDialogParent() const
{
    if (m_bParentIsPage && m_pParent && m_pParent->GetSafeHwnd()) {
        if (CWnd* sheet = m_pParent->GetParent())
            return sheet;
    }
    return m_pParent;
}

CString CSortOrderEditor::GetItemText(const CFieldSortKey& key) const
{
    CString name = m_pRegister ? m_pRegister->GetFieldName(key.m_nFieldId) : CString();
    return name + ", " + key.GetDirectionText();
}

// A key that is not among the working keys is left alone, so only keys the editor owns are
// deleted.
void CSortOrderEditor::DeleteWorkingKey(CFieldSortKey* key)
{
    const int at = m_workingKeys.FindPtr(key);
    if (at < 0)
        return;
    m_workingKeys.RemoveAt(at);
    delete key;
}

// Loading only binds the controls; the lists are filled in OnInitDialog, so another loading
// exchange does not discard edits. When Commit refuses, the current list is named as the control
// concerned before the exchange fails.
void CSortOrderEditor::DoDataExchange(CDataExchange* pDX)
{
    m_chooser.BindControls(pDX, IDC_SORT_AVAILABLE, IDC_SORT_CURRENT, IDC_SORT_ADD, IDC_SORT_REMOVE, IDC_SORT_UP,
                           IDC_SORT_DOWN);
    DDX_ControlButton(pDX, IDC_SORT_CHANGE, m_btnChange);
    m_bBound = m_chooser.m_lstChosen.GetSafeHwnd() != nullptr;
    if (pDX->m_bSaveAndValidate && !Commit()) {
        pDX->PrepareCtrl(IDC_SORT_CURRENT);
        pDX->Fail();
    }
}

void CSortOrderEditor::OnInitDialog()
{
    m_chooser.LinkButtons(m_pParent, IDC_SORT_AVAILABLE, IDC_SORT_CURRENT, IDC_SORT_ADD, IDC_SORT_REMOVE, IDC_SORT_UP,
                          IDC_SORT_DOWN);
    LinkButtonToList(m_btnChange, &m_chooser.m_lstChosen, &m_changeHandler, 1, 1);
    // Filling comes after linking, because Fill ends by updating the buttons linked to each list.
    Fill();
}

// Before the controls are bound this does nothing, as OnInitDialog will fill the lists anyway.
// Afterwards it discards list edits that were not committed.
void CSortOrderEditor::Refill()
{
    if (m_bBound && m_chooser.m_lstChosen.GetSafeHwnd())
        Fill();
}

void CSortOrderEditor::Fill()
{
    CItemListBox& available = m_chooser.m_lstAvailable;
    CItemListBox& current = m_chooser.m_lstChosen;
    // The lists point at the working keys: empty them before the keys go.
    available.ResetContent();
    current.ResetContent();
    m_workingKeys.DeleteAll();

    // List order is key order. An empty key slot gets no item, so the list can be shorter than the
    // key count.
    for (int i = 0; i < m_sortOrder.GetKeyCount(); ++i) {
        const CFieldSortKey* key = m_sortOrder.GetKey(i);
        CFieldSortKey* clone = key ? key->Clone() : nullptr;
        if (!clone)
            continue;
        m_workingKeys.Add(clone);
        AddItemWithData(ListOf(current), GetItemText(*clone), -1, DWORD_PTR(clone));
    }

    // Each sortable field gets an ascending key as the pattern Add clones; a field for which the
    // register makes no key is left out. Fields already in the current list are offered too.
    if (m_pRegister && m_pRegister->m_pFieldTable && m_pRegister->m_pPrototype) {
        const CFieldIdList& fields = m_pRegister->m_pFieldTable->m_sortFields;
        for (int i = 0; i < fields.GetCount(); ++i) {
            const int id = fields.GetAt(i);
            CFieldSortKey* key = m_pRegister->CreateFieldSortKey(id, TRUE);
            if (!key)
                continue;
            m_workingKeys.Add(key);
            AddItemWithData(ListOf(available), m_pRegister->GetFieldName(id), -1, DWORD_PTR(key));
        }
    }

    for (CItemListBox* list : {&available, &current}) {
        if (list->GetCount() > 0)
            list->SetCurSel(0);
        UpdateListHorizontalExtent(ListOf(*list));
        list->m_links.UpdateLinkedButtons();
    }
}

// Without a list window there is nothing to read, so the order stands and the save succeeds.
// Otherwise m_sortOrder is replaced only after every check has passed.
BOOL CSortOrderEditor::Commit()
{
    CItemListBox& current = m_chooser.m_lstChosen;
    if (!current.GetSafeHwnd())
        return TRUE;
    const int count = current.GetCount();
    if (count <= 0) {
        ErrorBox(nullptr, 0, "You must set up at least one sort field");
        return FALSE;
    }
    for (int i = 0; i < count; ++i) {
        CFieldSortKey* first = KeyOf(current.GetItemData(i));
        // Each pair is compared once: three items give 0-1, 0-2 and 1-2. Two keys of one field may
        // both stay if their options differ in more than direction.
        for (int j = i + 1; first && j < count; ++j) {
            CFieldSortKey* second = KeyOf(current.GetItemData(j));
            if (!second || second->m_nFieldId != first->m_nFieldId)
                continue;
            // The direction alone does not make two sort fields different.
            const BOOL firstAscending = first->IsAscending();
            const BOOL secondAscending = second->IsAscending();
            // Both keys are compared as ascending, so field 7 ascending and field 7 descending
            // with otherwise equal options count as the same and are refused.
            first->SetAscending(TRUE);
            second->SetAscending(TRUE);
            const BOOL same = first->HasSameOptions(*second);
            first->SetAscending(firstAscending);
            second->SetAscending(secondAscending);
            if (same) {
                const CString name = m_pRegister ? m_pRegister->GetFieldName(first->m_nFieldId) : CString();
                ErrorBox(nullptr, 0,
                         "You have set up the same sort field (%s) twice or more.\n\nEach different sort field may "
                         "only be given once.",
                         name.GetString());
                return FALSE;
            }
        }
    }
    // AddKey appends the least significant key, so the top item becomes key 0. Clones are added
    // because the working keys already have an owner and would otherwise be deleted twice.
    CSortOrder order;
    for (int i = 0; i < count; ++i) {
        const CFieldSortKey* key = KeyOf(current.GetItemData(i));
        if (CFieldSortKey* clone = key ? key->Clone() : nullptr)
            order.AddKey(clone);
    }
    m_sortOrder = order;
    return TRUE;
}

// ---- CSortOrderPage -----------------------------------------------------------------------

CSortOrderPage::CSortOrderPage(UINT templateId, UINT captionId)
    : CMyPropertyPage(templateId, captionId), m_editor(this, TRUE)
{
}

CSortOrderPage::CSortOrderPage(UINT templateId, const CString& caption)
    : CMyPropertyPage(templateId, caption), m_editor(this, TRUE)
{
}

// The base goes first: the lists and the Change button must be bound before the editor links and
// fills them.
BOOL CSortOrderPage::OnInitDialog()
{
    const BOOL result = CMyPropertyPage::OnInitDialog();
    m_editor.OnInitDialog();
    return result;
}

void CSortOrderPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_editor.DoDataExchange(pDX);
}

// ---- CSortOrderDlg ------------------------------------------------------------------------

CSortOrderDlg::CSortOrderDlg(UINT templateId, CWnd* parent) : CMyDialog(templateId, parent), m_editor(this, FALSE)
{
}

// The same order holds as for the page, base first and then the editor.
BOOL CSortOrderDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    m_editor.OnInitDialog();
    return result;
}

void CSortOrderDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    m_editor.DoDataExchange(pDX);
}
