/*
 * Carries items from one list to another through action objects that buttons and double-clicks
 * share. BindControls must run first, since LinkButtons gives links only to buttons that have a
 * window. An action adds the item to its target and answers with a code, by which the source list
 * drops or keeps its own copy.
 */
#include "controls/list_transfer_chooser.h"

#include "controls/control_ddx.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/ddx.h"

// ---- CListTransferAction --------------------------------------------------------------

int CListTransferAction::MoveItem(int, const char* text, int value, DWORD_PTR data)
{
    // Without a target window nothing is added, and the 0 makes the source keep its item, so it is
    // not lost.
    if (!m_pTarget || !m_pTarget->GetSafeHwnd())
        return 0;
    const int index = AddItemWithData(CListOrCombo(m_pTarget, nullptr), text ? text : "", value, data);
    if (index < 0)
        return 0;
    m_pTarget->SendMessage(LB_SETCURSEL, WPARAM(index));
    AutoSizeListTabStops(m_pTarget);
    // Selecting by message raises no selection notification, so the buttons that follow the
    // target's selection have to be updated by hand.
    m_pTarget->m_links.UpdateLinkedButtons();
    return LIA_DELETE_SELECT_NEXT;
}

// Adds and selects the item through MoveItem but discards its result; passing that on would make
// the source delete the item. Run calls MoveItem, so copying needs an action whose own Run calls
// this.
int CListTransferAction::CopyItem(int index, const char* text, int value, DWORD_PTR data)
{
    MoveItem(index, text, value, data);
    return 0;
}

// ---- CDualListChooser -----------------------------------------------------------------

CDualListChooser::CDualListChooser()
    : m_toChosen(&m_lstChosen), m_toChosen2(&m_lstChosen2), m_backFromChosen(&m_lstAvailable),
      m_backFromChosen2(&m_lstAvailable), m_pToChosen(&m_toChosen), m_pToChosen2(&m_toChosen2),
      m_pBackFromChosen(&m_backFromChosen), m_pBackFromChosen2(&m_backFromChosen2)
{
}

CDualListChooser::~CDualListChooser() = default;

BOOL CDualListChooser::ValidateControls(CWnd*, int, int, int, int, int, int, int, int, int, int, int) { return TRUE; }

void CDualListChooser::BindControls(CDataExchange* pDX, int available, int chosen, int add, int remove, int up,
                                    int down, int chosen2, int add2, int remove2, int up2, int down2)
{
    DDX_ControlFont(pDX, available, m_lstAvailable);
    DDX_ControlButton(pDX, add, m_btnAdd);
    DDX_ControlFont(pDX, chosen, m_lstChosen);
    DDX_ControlButton(pDX, remove, m_btnRemove);
    // The lists and buttons above are bound without a test and must exist in every template. From
    // here on an id of 0 skips the control, which then stays without a window.
    if (up)
        DDX_ControlButton(pDX, up, m_btnUp);
    if (down)
        DDX_ControlButton(pDX, down, m_btnDown);
    if (add2)
        DDX_ControlButton(pDX, add2, m_btnAdd2);
    if (chosen2)
        DDX_ControlFont(pDX, chosen2, m_lstChosen2);
    if (remove2)
        DDX_ControlButton(pDX, remove2, m_btnRemove2);
    if (up2)
        DDX_ControlButton(pDX, up2, m_btnUp2);
    if (down2)
        DDX_ControlButton(pDX, down2, m_btnDown2);
}

BOOL CDualListChooser::LinkButtons(CWnd*, int, int, int, int, int up, int down, int, int, int, int up2, int down2)
{
    // A button without a window keeps its action but gets no link, so a dialog without the
    // second list has no links for it.
    LinkButtonToList(m_btnAdd, &m_lstAvailable, m_pToChosen, 3, 1);
    LinkButtonToList(m_btnAdd2, &m_lstAvailable, m_pToChosen2, 3, 1);
    LinkButtonToList(m_btnRemove, &m_lstChosen, m_pBackFromChosen, 3, 1);
    if (up)
        LinkButtonToList(m_btnUp, &m_lstChosen, &m_upChosen, 7, 2);
    if (down)
        LinkButtonToList(m_btnDown, &m_lstChosen, &m_downChosen, 11, 2);
    LinkButtonToList(m_btnRemove2, &m_lstChosen2, m_pBackFromChosen2, 3, 1);
    if (up2)
        LinkButtonToList(m_btnUp2, &m_lstChosen2, &m_upChosen2, 7, 2);
    if (down2)
        LinkButtonToList(m_btnDown2, &m_lstChosen2, &m_downChosen2, 11, 2);
    // A double-click uses the same action as the matching button. In the available list it moves
    // the item to the first chosen list, even when there are two; the second is reached through
    // its own Add button. The pointers are copied here, so pointing m_pToChosen elsewhere later
    // does not change the double-click, and the actions must live as long as the lists use them.
    m_lstAvailable.m_links.m_pDoubleClickAction = m_pToChosen;
    m_lstChosen.m_links.m_pDoubleClickAction = m_pBackFromChosen;
    m_lstChosen2.m_links.m_pDoubleClickAction = m_pBackFromChosen2;
    return TRUE;
}
