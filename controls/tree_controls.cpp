/*
 * Tree items carry a CTreeItem pointer as their item data, and the tree answers questions about
 * names and selection by asking that record. A search starts at the record of the first top-level
 * item, and the m_hItem it yields leads back to the window's item. The exchange functions bind
 * such a tree to a dialog and carry a name to and from it. Label and tree can each delete
 * themselves once their window is gone.
 */
#include "controls/tree_controls.h"

#include "core/process/shared_objects.h"
#include "platform/dialogs/ddx.h"
#include "ui/messages/message_functions.h"

IMPLEMENT_DYNAMIC(CStaticCtrl, CStatic)
IMPLEMENT_DYNAMIC(CTreeItem, CObject)
IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)

void CStaticCtrl::PostNcDestroy()
{
    CStatic::PostNcDestroy();
    // Nothing may touch the object after this, and the flag suits only objects made with new.
    if (m_bDeleteOnDestroy)
        delete this;
}

// ---------------------------------------------------------------- CTreeItem

CTreeItem* CTreeItem::GetSelectableItem() { return IsSelectable() ? this : nullptr; }

CString CTreeItem::GetName() const { return CString(); }

// Records that keep this default all answer to FindById(-1), just as those without a name answer
// to an empty one.
int CTreeItem::GetId() const { return -1; }

CTreeItem* CTreeItem::FindByName(const char* name) { return GetName() == (name ? name : "") ? this : nullptr; }

CTreeItem* CTreeItem::FindById(int id) { return GetId() == id ? this : nullptr; }

// ---------------------------------------------------------------- CTreeCtrlEx

BOOL CTreeCtrlEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CTreeCtrl::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    if (m_bUseIcons)
        SetImageList(&g_imageListIcons, TVSIL_NORMAL);
    return TRUE;
}

void CTreeCtrlEx::PostNcDestroy()
{
    CTreeCtrl::PostNcDestroy();
    if (m_bDeleteOnDestroy)
        delete this;
}

CTreeItem* CTreeCtrlEx::GetItemRecord(HTREEITEM item) const
{
    // The cast relies on each item's data being a CTreeItem pointer or zero. A null item, as when
    // nothing is selected, gives null.
    return item ? reinterpret_cast<CTreeItem*>(GetItemData(item)) : nullptr;
}

void CTreeCtrlEx::CollapseAll()
{
    const HTREEITEM root = GetRootItem();
    if (!root)
        return;
    // The first top-level item itself stays as it is; its direct children are closed.
    for (HTREEITEM child = GetChildItem(root); child; child = GetNextSiblingItem(child))
        Expand(child, TVE_COLLAPSE);
}

void CTreeCtrlEx::ExpandPath(HTREEITEM item)
{
    if (!item)
        return;
    const HTREEITEM parent = GetParentItem(item);
    if (!parent || parent == GetRootItem())
        return;
    // Parents are opened before the item. The recursion ends at a direct child of the first
    // top-level item, which is not expanded here.
    ExpandPath(parent);
    Expand(item, TVE_EXPAND);
}

BOOL CTreeCtrlEx::ShowItemByName(const char* name)
{
    const HTREEITEM root = GetRootItem();
    if (!root)
        return FALSE;
    // This comes before the search, so an unknown name leaves the tree closed.
    CollapseAll();
    CTreeItem* top = GetItemRecord(root);
    CTreeItem* found = top ? top->FindByName(name) : nullptr;
    // The handle is null for a record that has not been inserted into the tree.
    if (!found || !found->m_hItem)
        return FALSE;
    CollapseAll();
    ExpandPath(found->m_hItem);
    // This also opens any parent that is still closed.
    EnsureVisible(found->m_hItem);
    return TRUE;
}

CString CTreeCtrlEx::GetSelectedName() const
{
    CTreeItem* record = GetItemRecord(GetSelectedItem());
    return record && record->IsSelectable() ? record->GetName() : CString();
}

CString CTreeCtrlEx::GetSelectedItemName() const
{
    CTreeItem* record = GetItemRecord(GetSelectedItem());
    // The record may name another item to report here, whereas GetSelectedName accepts only the
    // selected record itself.
    CTreeItem* chosen = record ? record->GetSelectableItem() : nullptr;
    return chosen ? chosen->GetName() : CString();
}

BOOL CTreeCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lParam);
        if (nm && nm->hdr.code == TVN_ITEMEXPANDED) {
            if (m_bUseIcons) {
                if (CTreeItem* record = GetItemRecord(nm->itemNew.hItem)) {
                    // The notice comes after the change, so the item's state already tells whether
                    // it is open.
                    const bool open = (GetItemState(nm->itemNew.hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
                    const int image = open ? record->m_nExpandedImage : record->m_nCollapsedImage;
                    // The same image serves for the normal and the selected state, so selecting
                    // the item does not change its picture.
                    SetItemImage(nm->itemNew.hItem, image, image);
                }
            }
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
    }
    return CTreeCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- exchanges

void DDX_TreeControl(CDataExchange* pDX, int nIDC, CTreeCtrlEx& tree)
{
    const bool hadWindow = tree.GetSafeHwnd() != nullptr;
    DDX_Control(pDX, nIDC, tree);
    // A tree from a dialog template does not pass through CTreeCtrlEx::Create, so it gets its
    // images here.
    if (!hadWindow && tree.GetSafeHwnd() && tree.m_bUseIcons)
        tree.SetImageList(&g_imageListIcons, TVSIL_NORMAL);
}

void DDX_TreeSelection(CDataExchange* pDX, int nIDC, CTreeCtrlEx& tree, CString& name, const char* description,
                       int flags)
{
    // Names the control that gets the focus when Fail ends the exchange.
    pDX->PrepareCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        tree.ShowItemByName(name);
        return;
    }
    if (flags & 1) {
        name = tree.GetSelectedName();
        if (name.IsEmpty()) {
            ErrorBox(nullptr, 0, "Please select %s.", description ? description : "");
            pDX->Fail();
        }
        return;
    }
    // Without flag 1 no choice is needed, and name may come back empty.
    name = tree.GetSelectedItemName();
}
