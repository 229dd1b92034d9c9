// Choosing items by moving them between lists: an available list and one or two chosen
// lists, buttons that move the selected items across and back, optional Up and Down
// buttons that reorder a chosen list, and double-clicks that move an item across. The
// buttons follow the lists' selections through the selection links of the item boxes.
#pragma once

#include "controls/browse_button.h"
#include "controls/item_boxes.h"
#include "ui/dialogs/list_helpers.h"

class CDataExchange;
class CWnd;

// Moves (or copies) an item into the target list; the source list takes it out when the
// move succeeded.
class CListTransferAction : public CListItemAction {
public:
    explicit CListTransferAction(CItemListBox* target = nullptr) : m_pTarget(target) {}

    int Run(int index, const char* text, int value, DWORD_PTR data) override
    {
        return MoveItem(index, text, value, data);
    }
    // The item goes to the end of the target and is selected there; 2 (delete from the
    // source and select the next item), or 0 when the target refused it.
    int MoveItem(int index, const char* text, int value, DWORD_PTR data);
    // As MoveItem, but the source keeps the item: always 0.
    int CopyItem(int index, const char* text, int value, DWORD_PTR data);

    CItemListBox* m_pTarget;
};

class CDualListChooser {
public:
    CDualListChooser();
    virtual ~CDualListChooser();
    CDualListChooser(const CDualListChooser&) = delete;
    CDualListChooser& operator=(const CDualListChooser&) = delete;

    // Each takes the control ids in this order: available list, first chosen list, Add,
    // Remove, Up, Down, second chosen list, Add 2, Remove 2, Up 2, Down 2. An id of 0: the
    // dialog has no such control (Up, Down and everything of the second list are optional).

    // Does nothing; dialogs return its result while preparing the chooser.
    BOOL ValidateControls(CWnd* dialog, int available, int chosen, int add, int remove, int up = 0, int down = 0,
                          int chosen2 = 0, int add2 = 0, int remove2 = 0, int up2 = 0, int down2 = 0);
    // Attaches the controls; called from the dialog's data exchange.
    void BindControls(CDataExchange* pDX, int available, int chosen, int add, int remove, int up = 0, int down = 0,
                      int chosen2 = 0, int add2 = 0, int remove2 = 0, int up2 = 0, int down2 = 0);
    // Links the buttons and double-clicks to the lists with the actions the pointer members
    // name at this moment; called from the dialog's initialisation, after binding.
    BOOL LinkButtons(CWnd* dialog, int available, int chosen, int add, int remove, int up = 0, int down = 0,
                     int chosen2 = 0, int add2 = 0, int remove2 = 0, int up2 = 0, int down2 = 0);

    CItemListBox m_lstAvailable;
    CItemListBox m_lstChosen;
    CBrowseButton m_btnAdd;
    CBrowseButton m_btnRemove;
    CBrowseButton m_btnUp;
    CBrowseButton m_btnDown;
    CItemListBox m_lstChosen2;
    CBrowseButton m_btnAdd2;
    CBrowseButton m_btnRemove2;
    CBrowseButton m_btnUp2;
    CBrowseButton m_btnDown2;
    CListTransferAction m_toChosen;
    CListTransferAction m_toChosen2;
    CListTransferAction m_backFromChosen;
    CListTransferAction m_backFromChosen2;
    // The actions actually linked; a dialog may point them at its own before LinkButtons.
    CListItemAction* m_pToChosen;
    CListItemAction* m_pToChosen2;
    CListItemAction* m_pBackFromChosen;
    CListItemAction* m_pBackFromChosen2;
    CMoveItemDownAction m_downChosen;
    CMoveItemUpAction m_upChosen;
    CMoveItemDownAction m_downChosen2;
    CMoveItemUpAction m_upChosen2;
};
