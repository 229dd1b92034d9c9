// Small pieces other controls build on: the label that dialogs create at run time, the tree
// control whose items carry item records (the option and file trees) and those records.
// (The link that makes a floating window vanish when a modal window opens lives with the
// window lists in ui/windows/destroy_lists.)
#pragma once

#include "platform/base/object.h"
#include "platform/controls/controls.h"
#include "platform/controls/treeview.h"

class CDataExchange;
class CTreeCtrlEx;

// A label made at run time; with the flag set the object deletes itself after its window.
class CStaticCtrl : public CStatic {
    DECLARE_DYNAMIC(CStaticCtrl)
public:
    CStaticCtrl() = default;
    int m_bDeleteOnDestroy = 0;

protected:
    void PostNcDestroy() override;
};

// The record behind one item of a CTreeCtrlEx (its item data).
class CTreeItem : public CObject {
    DECLARE_DYNAMIC(CTreeItem)
public:
    CTreeItem() = default;
    ~CTreeItem() override = default;

    virtual BOOL IsSelectable() const = 0;
    // Inserts the item (and its children) and keeps its handle.
    virtual void InsertIntoTree(CTreeCtrlEx& tree, HTREEITEM parent) = 0;
    // The item to report when this one is selected: itself when selectable.
    virtual CTreeItem* GetSelectableItem();
    virtual CString GetName() const;
    virtual int GetId() const;
    // Itself when the name matches exactly (a null name counts as empty); groups search
    // their children too.
    virtual CTreeItem* FindByName(const char* name);
    virtual CTreeItem* FindById(int id);

    HTREEITEM m_hItem = nullptr;
    // Images of the button strip: the open and the closed folder.
    int m_nExpandedImage = 13;
    int m_nCollapsedImage = 12;
};

class CTreeCtrlEx : public CTreeCtrl {
    DECLARE_DYNAMIC(CTreeCtrlEx)
public:
    CTreeCtrlEx() = default;

    // Gives a tree that uses icons the button strip's images.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Closes every child of the first top-level item.
    void CollapseAll();
    // Opens the way down to the item (not below the first top-level item).
    void ExpandPath(HTREEITEM item);
    // Closes the tree, then opens and shows the item with the name; the selection stays.
    // FALSE when the tree is empty or holds no such item.
    BOOL ShowItemByName(const char* name);
    // The selected item's name when it may be chosen, else "".
    CString GetSelectedName() const;
    // The name of what the selected item reports (its selectable item), else "".
    CString GetSelectedItemName() const;
    CTreeItem* GetItemRecord(HTREEITEM item) const;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int m_bUseIcons = 0;
    int m_bDeleteOnDestroy = 0;

protected:
    void PostNcDestroy() override;
};

// Binds the tree; the first binding gives a tree that uses icons the strip's images.
void DDX_TreeControl(CDataExchange* pDX, int nIDC, CTreeCtrlEx& tree);
// Loading shows the named item. Saving reads the selected item's name; with flag 1 a
// selectable item is required ("Please select <description>.").
void DDX_TreeSelection(CDataExchange* pDX, int nIDC, CTreeCtrlEx& tree, CString& name, const char* description,
                       int flags);
