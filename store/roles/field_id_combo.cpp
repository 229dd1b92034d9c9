/*
 * Ties a combo box to an int field id through the item data, so the text shown plays no part in
 * finding or saving the choice. A load fills the box only while it is empty and then selects; a
 * save reads the data of the selected item. A box already filled keeps its items, so a changed id
 * list needs a call to FillFieldIdCombo.
 */
#include "store/roles/field_id_combo.h"

#include "platform/dialogs/ddx.h"
#include "platform/windows/wnd.h"
#include "store/fields/field_id_list.h"
#include "store/registers/record_register.h"
#include "ui/dialogs/list_helpers.h"

namespace {

CListOrCombo ComboOf(CWnd* combo)
{
    return CListOrCombo(nullptr, combo);
}

} // namespace

int FindComboItemByData(CWnd* combo, int start, DWORD_PTR data)
{
    return combo ? FindItemByData(ComboOf(combo), start, data) : -1;
}

void FillFieldIdCombo(CWnd* dialog, int nIDC, const CFieldIdList& ids, CRecordRegister* reg, const char* textForId1)
{
    CWnd* combo = dialog ? dialog->GetDlgItem(nIDC) : nullptr;
    if (!combo)
        return;
    CListOrCombo items = ComboOf(combo);
    items.ResetContent();
    for (int i = 0; i < ids.GetCount(); ++i) {
        const int id = ids.GetAt(i);
        // Without a register the text stays empty, except for a specially named id 1, but the item
        // still carries its id.
        CString text;
        if (id == 1 && textForId1 && *textForId1)
            text = textForId1;
        else if (reg)
            text = reg->GetFieldName(id);
        AddItemWithDataPtr(items, text, -1, reinterpret_cast<void*>(static_cast<DWORD_PTR>(id)));
    }
}

void DDX_FieldIdCombo(CDataExchange* pDX, int nIDC, int& fieldId, const CFieldIdList& ids, CRecordRegister* reg,
                      const char* textForId1)
{
    if (ids.GetCount() == 0) {
        if (pDX->m_bSaveAndValidate)
            fieldId = 0;
        return;
    }
    CWnd* combo = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!combo)
        return;
    CListOrCombo items = ComboOf(combo);
    if (!pDX->m_bSaveAndValidate) {
        if (items.GetCount() == 0)
            FillFieldIdCombo(pDX->m_pDlgWnd, nIDC, ids, reg, textForId1);
        int index = -1;
        for (int i = 0; i < items.GetCount(); ++i)
            if (items.GetItemData(i) == DWORD_PTR(fieldId)) {
                index = i;
                break;
            }
        // The fallback changes only the selection; fieldId follows at the next save. With items 3
        // and 5, a field id of 7 shows item 0 and is then saved as 3.
        items.SetCurSel(index >= 0 ? index : 0);
        return;
    }
    const int selected = items.GetCurSel();
    if (selected >= 0)
        fieldId = int(items.GetItemData(selected));
}
