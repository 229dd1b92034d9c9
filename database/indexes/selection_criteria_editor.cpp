/*
 * Lets the user build selection criteria by moving fields from an available list to a current
 * list, and is shared by a property page and a dialog. Fill clones the stored conditions and
 * creates a prototype condition for each searchable field; both kinds belong to
 * m_workingConditions, and the list items merely point at them. The add, remove and change
 * handlers work on those objects. Commit clones the current list back into m_criteria, so the
 * stored criteria stay unchanged until the input is accepted.
 */
#include "database/indexes/selection_criteria_editor.h"

#include "controls/combo_functions.h"
#include "core/desktop/ddx_helpers.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_table.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "store/roles/field_match.h"
#include "ui/messages/message_functions.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSelectionCriteriaPage, CMyPropertyPage)
IMPLEMENT_DYNAMIC(CSelectionCriteriaDlg, CMyDialog)
IMPLEMENT_DYNAMIC(CPowerFindDlg, CSelectionCriteriaDlg)

namespace {

// Item data in both lists is a pointer to a working condition, stored as an integer. The item does
// not own it.
CFieldMatch* MatchOf(DWORD_PTR data)
{
    return reinterpret_cast<CFieldMatch*>(data);
}

CListOrCombo ListOf(CItemListBox& list)
{
    return CListOrCombo(&list, nullptr);
}

} // namespace

// ---- Handlers -----------------------------------------------------------------------------

int CCriteriaAddHandler::Run(int, const char*, int, DWORD_PTR data)
{
    const CFieldMatch* prototype = MatchOf(data);
    // The available item's condition is only a prototype. Editing a clone leaves it unused for the
    // next condition on the same field.
    CFieldMatch* match = prototype ? prototype->Clone() : nullptr;
    if (!match)
        return 0;
    BOOL accepted = FALSE;
    // Until KeepWorkingCondition takes it, the clone belongs to this function, so an exception or
    // a cancelled dialog has to delete it here.
    try {
        accepted = match->Edit(m_pRegister, m_pEditor->GetDialogParent());
    } catch (...) {
        delete match;
        throw;
    }
    if (!accepted) {
        delete match;
        return 0;
    }
    m_pEditor->KeepWorkingCondition(match);
    CItemListBox& current = m_pEditor->m_chooser.m_lstChosen;
    // The returned position is used for the selection, as it need not be the end of the list; a
    // negative one means nothing was added.
    const int at = AddItemWithData(ListOf(current), m_pEditor->GetItemText(*match), -1, DWORD_PTR(match));
    if (at >= 0)
        current.SetCurSel(at);
    UpdateListHorizontalExtent(ListOf(current));
    current.m_links.UpdateLinkedButtons();
    m_pEditor->UpdateRadioButtons();
    // The field stays available: several conditions may test one field.
    return 0;
}

int CCriteriaRemoveHandler::Run(int index, const char*, int, DWORD_PTR data)
{
    // The item goes here rather than after the handler, so that the radio buttons follow
    // the count that remains.
    CItemListBox& current = m_pEditor->m_chooser.m_lstChosen;
    current.DeleteString(UINT(index));
    // Comes after DeleteString, so that no item points at a deleted condition.
    m_pEditor->DeleteWorkingCondition(MatchOf(data));
    const int count = current.GetCount();
    // The selection stays at the same position or moves to the new last item: removing index 2 of
    // three items selects 1, removing index 0 selects the item that moved up.
    if (count > 0)
        current.SetCurSel(std::min(index, count - 1));
    m_pEditor->UpdateRadioButtons();
    return 0;
}

int CCriteriaChangeHandler::Run(int index, const char*, int, DWORD_PTR data)
{
    CFieldMatch* match = MatchOf(data);
    // The condition is edited in place, not as a clone. If the dialog is not accepted, the list
    // item is left as it is.
    if (!match || !match->Edit(m_pRegister, m_pEditor->GetDialogParent()))
        return 0;
    CItemListBox& current = m_pEditor->m_chooser.m_lstChosen;
    // A list box cannot change an item's text, so the item is removed and inserted again at the
    // same index with the same pointer. The count ends up the same, so the radio buttons need no
    // update.
    current.DeleteString(UINT(index));
    const int at = InsertItemWithData(ListOf(current), index, m_pEditor->GetItemText(*match), -1, data);
    if (at >= 0)
        current.SetCurSel(at);
    UpdateListHorizontalExtent(ListOf(current));
    current.m_links.UpdateLinkedButtons();
    return 0;
}

// ---- CSelectionCriteriaEditor -------------------------------------------------------------

CSelectionCriteriaEditor::CSelectionCriteriaEditor(CWnd* parent, BOOL parentIsPage)
    : m_pParent(parent), m_bParentIsPage(parentIsPage), m_addHandler(this), m_removeHandler(this), m_changeHandler(this)
{
    // The editor starts out relaxed, unlike a newly constructed CSelectionCriteria, which is
    // restrictive.
    m_criteria.m_nMode = CSelectionCriteria::kRelaxed;
    m_chooser.m_pToChosen = &m_addHandler;
    m_chooser.m_pBackFromChosen = &m_removeHandler;
}

void CSelectionCriteriaEditor::SetRegister(CRecordRegister* reg)
{
    // Each handler keeps its own register pointer, so all of them must be set together. Setting
    // the editor's member alone would leave the handlers with the old one.
    m_pRegister = reg;
    m_addHandler.m_pRegister = reg;
    m_removeHandler.m_pRegister = reg;
    m_changeHandler.m_pRegister = reg;
}

CWnd* CSelectionCriteriaEditor::GetDialogParent() const
{
    // For a page, condition dialogs are opened on the sheet around it. Without a window or a
    // parent window, the page itself is returned.
    if (m_bParentIsPage && m_pParent && m_pParent->GetSafeHwnd()) {
        if (CWnd* sheet = m_pParent->GetParent())
            return sheet;
    }
    return m_pParent;
}

CString CSelectionCriteriaEditor::GetItemText(const CFieldMatch& match) const
{
    // Gives the field name, a comma and the condition's text. Without a register the name part is
    // empty.
    CString name = m_pRegister ? m_pRegister->GetFieldName(match.m_nFieldId) : CString();
    return name + ", " + match.GetText(m_pRegister);
}

void CSelectionCriteriaEditor::DeleteWorkingCondition(CFieldMatch* match)
{
    // A pointer that is not among the working conditions is left alone. One that is found leaves
    // the array before it is deleted, so the array never holds a dangling pointer.
    const int at = m_workingConditions.FindPtr(match);
    if (at < 0)
        return;
    m_workingConditions.RemoveAt(at);
    delete match;
}

void CSelectionCriteriaEditor::DoDataExchange(CDataExchange* pDX)
{
    m_chooser.BindControls(pDX, IDC_CRITERIA_AVAILABLE, IDC_CRITERIA_CURRENT, IDC_CRITERIA_ADD, IDC_CRITERIA_REMOVE);
    DDX_ControlButton(pDX, IDC_CRITERIA_CHANGE, m_btnChange);
    // Remembers whether the list control was really attached; Refill does nothing until then.
    m_bBound = m_chooser.m_lstChosen.GetSafeHwnd() != nullptr;
    if (!pDX->m_bSaveAndValidate) {
        Fill();
        // The mode becomes a radio index: 0 is restrictive, and anything else is shown as 1,
        // relaxed.
        int mode = m_criteria.m_nMode != 0 ? 1 : 0;
        DDX_RadioIndexRange(0, 1, pDX, IDC_CRITERIA_RESTRICTIVE, mode);
        return;
    }
    // Commit has already told the user what is wrong, so a failure here only marks the control and
    // stops the exchange.
    if (!Commit()) {
        pDX->PrepareCtrl(IDC_CRITERIA_CURRENT);
        pDX->Fail();
    }
}

// Must run after the base class's OnInitDialog, whose data exchange attaches the controls that are
// linked here.
void CSelectionCriteriaEditor::OnInitDialog()
{
    m_chooser.LinkButtons(m_pParent, IDC_CRITERIA_AVAILABLE, IDC_CRITERIA_CURRENT, IDC_CRITERIA_ADD,
                          IDC_CRITERIA_REMOVE);
    LinkButtonToList(m_btnChange, &m_chooser.m_lstChosen, &m_changeHandler, 1, 1);
    // The lists were filled before the buttons were linked, so the button states have to be
    // brought up to date once now.
    m_chooser.m_lstAvailable.m_links.UpdateLinkedButtons();
    m_chooser.m_lstChosen.m_links.UpdateLinkedButtons();
    UpdateRadioButtons();
}

void CSelectionCriteriaEditor::Refill()
{
    // A page that has not been shown needs no work: its first loading exchange fills the lists
    // from m_criteria.
    if (!m_bBound || !m_chooser.m_lstChosen.GetSafeHwnd() || !m_pParent)
        return;
    Fill();
    if (CWnd* first = m_pParent->GetDlgItem(IDC_CRITERIA_RESTRICTIVE))
        SetCheckedRadioIndex(first, m_criteria.m_nMode != 0 ? 1 : 0);
    m_chooser.m_lstAvailable.m_links.UpdateLinkedButtons();
    m_chooser.m_lstChosen.m_links.UpdateLinkedButtons();
    UpdateRadioButtons();
}

void CSelectionCriteriaEditor::UpdateRadioButtons()
{
    if (!m_pParent || !m_chooser.m_lstChosen.GetSafeHwnd())
        return;
    const int count = m_chooser.m_lstChosen.GetCount();
    // The mode matters only between two or more conditions, so with one the buttons are disabled.
    // With none they are enabled if empty criteria are allowed, because Commit then refuses
    // restrictive and accepts relaxed after a question.
    EnableRadioGroup(m_pParent, IDC_CRITERIA_RESTRICTIVE, count >= 2 || (m_bAllowEmpty && count == 0));
}

void CSelectionCriteriaEditor::Fill()
{
    CItemListBox& available = m_chooser.m_lstAvailable;
    CItemListBox& current = m_chooser.m_lstChosen;
    // The lists point at the working conditions: empty them before the conditions go.
    available.ResetContent();
    current.ResetContent();
    m_workingConditions.DeleteAll();

    for (int i = 0; i < m_criteria.GetConditionCount(); ++i) {
        const CFieldMatch* match = m_criteria.GetCondition(i);
        // Clones are edited, so cancelling the dialog leaves m_criteria as it was. A slot that is
        // empty or gives no clone is skipped.
        CFieldMatch* clone = match ? match->Clone() : nullptr;
        if (!clone)
            continue;
        m_workingConditions.Add(clone);
        AddItemWithData(ListOf(current), GetItemText(*clone), -1, DWORD_PTR(clone));
    }

    // The available fields need both the field table and the prototype record; without either the
    // list stays empty.
    if (m_pRegister && m_pRegister->m_pFieldTable && m_pRegister->m_pPrototype) {
        const CFieldIdList& fields = m_pRegister->m_pFieldTable->m_findFields;
        for (int i = 0; i < fields.GetCount(); ++i) {
            const int id = fields.GetAt(i);
            const CFieldValue* value = m_pRegister->m_pPrototype->GetField(id);
            // The prototype record's value creates the condition of the right kind for its field.
            // A field without a value or a condition is not offered.
            CFieldMatch* match = value ? value->CreateMatch(id, m_pRegister, FALSE) : nullptr;
            if (!match)
                continue;
            m_workingConditions.Add(match);
            AddItemWithData(ListOf(available), m_pRegister->GetFieldName(id), -1, DWORD_PTR(match));
        }
    }

    for (CItemListBox* list : {&available, &current}) {
        if (list->GetCount() > 0)
            list->SetCurSel(0);
        UpdateListHorizontalExtent(ListOf(*list));
        list->m_links.UpdateLinkedButtons();
    }
}

BOOL CSelectionCriteriaEditor::Commit()
{
    CItemListBox& current = m_chooser.m_lstChosen;
    // Without a list window there is nothing to read back, so the stored criteria stand and the
    // call succeeds.
    if (!current.GetSafeHwnd() || !m_pParent)
        return TRUE;
    // Collected in a local object and assigned at the very end, so each refusal below leaves
    // m_criteria unchanged.
    CSelectionCriteria criteria;
    criteria.m_nMode = m_criteria.m_nMode != 0 ? CSelectionCriteria::kRelaxed : CSelectionCriteria::kRestrictive;
    if (CWnd* first = m_pParent->GetDlgItem(IDC_CRITERIA_RESTRICTIVE)) {
        // A negative result, with no button checked, keeps the mode taken from the stored
        // criteria.
        const int checked = GetCheckedRadioIndex(first);
        if (checked >= 0)
            criteria.m_nMode = checked == 0 ? CSelectionCriteria::kRestrictive : CSelectionCriteria::kRelaxed;
    }
    for (int i = 0; i < current.GetCount(); ++i) {
        const CFieldMatch* match = MatchOf(current.GetItemData(i));
        // Cloned again because the working conditions are deleted by the next Fill, while the
        // criteria must own theirs.
        if (CFieldMatch* clone = match ? match->Clone() : nullptr)
            criteria.AddCondition(clone);
    }
    if (criteria.GetConditionCount() == 0) {
        if (!m_bAllowEmpty) {
            ErrorBox(nullptr, 0, "You must set up at least one match condition");
            return FALSE;
        }
        // Restrictive criteria without conditions would match no record at all, as
        // CSelectionCriteria::Matches shows. Relaxed ones match every record, hence the question
        // that follows.
        if (criteria.m_nMode == CSelectionCriteria::kRestrictive) {
            ErrorBox(nullptr, 0, "You must set up at least one condition when using restrictive matching");
            return FALSE;
        }
        const CString plural =
            m_pRegister && m_pRegister->m_pFieldTable ? m_pRegister->m_pFieldTable->m_strPlural : CString();
        if (!AskYesNo(nullptr, 0,
                      "You have not set any match conditions. This will have the effect of matching all "
                      "%s.\n\nIs this what you intended?",
                      plural.GetString()))
            return FALSE;
    }
    m_criteria = criteria;
    return TRUE;
}

// ---- CSelectionCriteriaPage ---------------------------------------------------------------

CSelectionCriteriaPage::CSelectionCriteriaPage(UINT templateId, UINT captionId)
    : CMyPropertyPage(templateId, captionId), m_editor(this, TRUE)
{
}

CSelectionCriteriaPage::CSelectionCriteriaPage(UINT templateId, const CString& caption)
    : CMyPropertyPage(templateId, caption), m_editor(this, TRUE)
{
}

BOOL CSelectionCriteriaPage::OnInitDialog()
{
    // The base call comes first because its data exchange attaches and fills the lists that the
    // editor then links to the buttons.
    const BOOL result = CMyPropertyPage::OnInitDialog();
    m_editor.OnInitDialog();
    return result;
}

void CSelectionCriteriaPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    m_editor.DoDataExchange(pDX);
}

// ---- CSelectionCriteriaDlg ----------------------------------------------------------------

CSelectionCriteriaDlg::CSelectionCriteriaDlg(UINT templateId, CWnd* parent)
    : CMyDialog(templateId, parent), m_editor(this, FALSE)
{
}

BOOL CSelectionCriteriaDlg::OnInitDialog()
{
    const BOOL result = CMyDialog::OnInitDialog();
    // Same order as on the page: controls first, then their links.
    m_editor.OnInitDialog();
    return result;
}

void CSelectionCriteriaDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    m_editor.DoDataExchange(pDX);
}

// ---- CPowerFindDlg ------------------------------------------------------------------------

CPowerFindDlg::CPowerFindDlg(CWnd* parent, BOOL startAtTop)
    : CSelectionCriteriaDlg(kPowerFindTemplate, parent), m_bStartAtTop(startAtTop ? 1 : 0)
{
}

void CPowerFindDlg::DoDataExchange(CDataExchange* pDX)
{
    // The criteria are exchanged before the check box, so refused criteria stop a save before
    // m_bStartAtTop is read.
    CSelectionCriteriaDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_POWER_FIND_START_AT_TOP, m_bStartAtTop);
}
