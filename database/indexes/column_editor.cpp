/*
 * Edits an index's columns as entries of two list boxes whose item data point at column objects
 * owned by m_entries. Fill builds both lists from m_columns and the register; after that the Add,
 * Remove and Change actions move, drop or edit entries without touching m_columns. A saving data
 * exchange reads the displayed list from top to bottom and replaces m_columns with the result.
 */
#include "database/indexes/column_editor.h"

#include "database/indexes/custom_column_dlg.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"
#include "store/fields/field_id_list.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <algorithm>

CColumnEditor::CColumnEditor() : m_add(*this), m_remove(*this), m_change(*this)
{
    m_chooser.m_pToChosen = &m_add;
    m_chooser.m_pBackFromChosen = &m_remove;
}

CColumnEditor::~CColumnEditor() = default;

CColumnDef* CColumnEditor::Keep(const CColumnDef& column)
{
    // The columns are held through pointers so that a growing vector moves the pointers and not
    // the columns; the addresses stored in the lists stay valid.
    m_entries.push_back(std::make_unique<CColumnDef>(column));
    return m_entries.back().get();
}

void CColumnEditor::Forget(const CColumnDef* column)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& p) { return p.get() == column; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

void CColumnEditor::AddAndSelect(CItemListBox& list, const CString& text, CColumnDef* column, int position)
{
    const CListOrCombo control(&list, nullptr);
    // A negative position leaves the place to AddItemWithData, while Change gives the index where
    // the entry stood.
    const int index = position < 0 ? AddItemWithData(control, text, -1, DWORD_PTR(column))
                                   : InsertItemWithData(control, position, text, -1, DWORD_PTR(column));
    if (index < 0)
        return;
    list.SetCurSel(index);
    AutoSizeListTabStops(&list);
    list.m_links.UpdateLinkedButtons();
}

void CColumnEditor::DoDataExchange(CDataExchange* pDX)
{
    m_chooser.BindControls(pDX, IDC_AVAILABLE, IDC_DISPLAYED, IDC_ADD, IDC_REMOVE, IDC_UP, IDC_DOWN);
    DDX_ControlButton(pDX, IDC_CHANGE, m_btnChange);
    if (!pDX->m_bSaveAndValidate)
        return;
    CItemListBox& shown = m_chooser.m_lstChosen;
    CColumnDefList columns;
    for (int i = 0; i < shown.GetCount(); ++i)
        if (const auto* column = reinterpret_cast<const CColumnDef*>(shown.GetItemData(i)))
            columns.Add(*column);
    // The check comes before the assignment below, so a refused save leaves m_columns with its
    // earlier content.
    if (columns.GetSize() == 0) {
        ErrorBox(nullptr, 0, "%s", kNoColumnMessage);
        pDX->PrepareCtrl(IDC_AVAILABLE);
        pDX->Fail();
    }
    m_columns = columns;
}

void CColumnEditor::Fill(CWnd* dialog)
{
    m_entries.clear();
    m_chooser.LinkButtons(dialog, IDC_AVAILABLE, IDC_DISPLAYED, IDC_ADD, IDC_REMOVE, IDC_UP, IDC_DOWN);
    LinkButtonToList(m_btnChange, &m_chooser.m_lstChosen, &m_change, 3, 1);
    CItemListBox& available = m_chooser.m_lstAvailable;
    CItemListBox& shown = m_chooser.m_lstChosen;
    available.ResetContent();
    shown.ResetContent();
    // Without a register or its field table both lists stay empty, though the buttons are already
    // linked.
    if (!m_pRegister || !m_pRegister->m_pFieldTable)
        return;
    CRecordRegister& reg = *m_pRegister;

    // The candidates are the column fields plus the counted fields not among them, less the fields
    // displayed. With column fields 1, 2, 3, counted fields 3, 4 and field 2 displayed, the
    // available list gets 1, 3 and 4.
    CFieldIdList ids = reg.m_pFieldTable->m_columnFields;
    ids.AppendMissing(reg.m_pFieldTable->m_countedFields);
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        CColumnDef* column = Keep(m_columns.GetAt(i));
        if (!column->IsCustom())
            ids.RemoveId(column->m_nFieldId);
        AddItemWithData(CListOrCombo(&shown, nullptr), column->GetDescription(reg, FALSE), -1, DWORD_PTR(column));
    }
    if (shown.GetCount() > 0)
        shown.SetCurSel(0);
    shown.m_links.UpdateLinkedButtons();
    AutoSizeListTabStops(&shown);

    for (int i = 0; i < ids.GetCount(); ++i) {
        CColumnDef* column = Keep(CColumnDef(ids.GetAt(i)));
        AddItemWithData(CListOrCombo(&available, nullptr), column->GetHeading(reg), -1, DWORD_PTR(column));
    }
    // This entry is a pattern from which Add makes copies, so it is added whatever custom columns
    // are displayed already.
    CColumnDef custom;
    custom.m_strLabel = "Custom";
    CColumnDef* newCustom = Keep(custom);
    AddItemWithData(CListOrCombo(&available, nullptr), newCustom->GetDescription(reg, TRUE), -1, DWORD_PTR(newCustom));
    if (available.GetCount() > 0)
        available.SetCurSel(0);
    available.SetFocus();
    available.m_links.UpdateLinkedButtons();
    AutoSizeListTabStops(&available);
}

int CColumnEditor::CAddAction::Run(int, const char*, int, DWORD_PTR data)
{
    auto* column = reinterpret_cast<CColumnDef*>(data);
    if (!column || !m_editor.m_pRegister)
        return 0;
    CRecordRegister& reg = *m_editor.m_pRegister;
    if (column->IsCustom()) {
        // "Custom Column" stays available: every Add makes another column of its own.
        CColumnDef made = *column;
        // The user edits a copy, so Cancel leaves neither a new column nor a changed pattern.
        if (!EditColumn(made, reg, m_editor.m_pParent))
            return 0;
        CColumnDef* kept = m_editor.Keep(made);
        AddAndSelect(m_editor.m_chooser.m_lstChosen, kept->GetDescription(reg, FALSE), kept);
        return 0;
    }
    // The same column object goes to the other list and stays in m_entries; the return value asks
    // for its old entry to be deleted.
    AddAndSelect(m_editor.m_chooser.m_lstChosen, column->GetDescription(reg, FALSE), column);
    return LIA_DELETE_SELECT_NEXT;
}

int CColumnEditor::CRemoveAction::Run(int, const char*, int, DWORD_PTR data)
{
    auto* column = reinterpret_cast<CColumnDef*>(data);
    if (!column || !m_editor.m_pRegister)
        return 0;
    // A custom column is dropped for good rather than moved back, because the pattern for new ones
    // never left the available list.
    if (column->IsCustom()) {
        m_editor.Forget(column);
        return LIA_DELETE_SELECT_NEXT;
    }
    // Back in the available list under the field's own name.
    column->m_strLabel.Empty();
    AddAndSelect(m_editor.m_chooser.m_lstAvailable, column->GetHeading(*m_editor.m_pRegister), column);
    return LIA_DELETE_SELECT_NEXT;
}

int CColumnEditor::CChangeAction::Run(int index, const char*, int, DWORD_PTR data)
{
    auto* column = reinterpret_cast<CColumnDef*>(data);
    if (!column || !m_editor.m_pRegister)
        return 0;
    CRecordRegister& reg = *m_editor.m_pRegister;
    if (!EditColumn(*column, reg, m_editor.m_pParent))
        return 0;
    CItemListBox& shown = m_editor.m_chooser.m_lstChosen;
    // A list box cannot change an entry's text in place, so the entry is deleted and inserted
    // again at its index: the third column stays third. Deleting it does not destroy the column,
    // which m_entries owns. Returning 0 then leaves the new entry alone.
    shown.DeleteString(UINT(index));
    AddAndSelect(shown, column->GetDescription(reg, FALSE), column, index);
    return 0;
}
