// Lists shown both as popup menus and as trees: the forms a record type offers, the pages
// of form properties, the entries of the record selectors' menus. An entry whose name is a
// group name, " - " and an entry name goes into a submenu (a tree folder) of that group
// under the entry name, at any depth. CGroupedItemList collects the entries, each with a
// command id counted from a first id, sorts them in natural order (numbers by value, then
// letters without regard to case), folds them into folders and writes them into a menu or
// a tree; a command coming back from the menu finds its entry again.
//
// The same files hold the sort of sortable list entries by a key word.
#pragma once

#include "controls/tree_controls.h"
#include "platform/base/cstring.h"
#include "platform/collections/coll_arrays.h"

#include <memory>
#include <vector>

class CMenuEx;

// " - ": what splits an entry's group from its name.
extern const char* const g_szGroupSeparator;

// The natural order of entry names: when both begin with digits their values decide, and a
// tie compares the rest; otherwise the names compare without regard to case. Null counts as
// empty. Negative, 0 or positive.
int CompareItemNames(const char* a, const char* b);

// A folder of the tree, and the base of its entries.
class CGroupTreeItem : public CTreeItem {
    DECLARE_DYNAMIC(CGroupTreeItem)
public:
    CGroupTreeItem(const char* name = nullptr, int imageCode = -1);
    ~CGroupTreeItem() override;
    CGroupTreeItem(const CGroupTreeItem&) = delete;
    CGroupTreeItem& operator=(const CGroupTreeItem&) = delete;

    BOOL IsSelectable() const override { return m_bSelectable; }
    void InsertIntoTree(CTreeCtrlEx& tree, HTREEITEM parent) override;
    CTreeItem* GetSelectableItem() override;
    CTreeItem* FindByName(const char* name) override;
    CTreeItem* FindById(int id) override;
    // Writes the item (an entry) or its children (a folder) into the menu at the position
    // (a command id unless flags hold MF_BYPOSITION; -1 by position appends). The number of
    // items written; -1 when the command named as position is not in the menu.
    virtual int InsertIntoMenu(CMenuEx& menu, int position, UINT flags);
    // Stores the name and splits it at the first " - ".
    void SetName(const char* name);

    // Takes over the child.
    void AddChild(CGroupTreeItem* child);
    int GetChildCount() const { return int(m_children.size()); }
    CGroupTreeItem* GetChild(int i) const { return m_children[std::size_t(i)].get(); }
    // Sorts the children and folds every run of entries with the same group into a folder
    // of that name, the entries renamed to what follows the group; folders inside folders
    // for names with several separators.
    void GroupChildren();

    int m_nImageCode;
    CString m_strName;
    CString m_strHead;
    CString m_strTail;
    BOOL m_bSelectable = FALSE;
    BOOL m_bHasSeparator = FALSE;
    BOOL m_bChecked = FALSE;

private:
    std::vector<std::unique_ptr<CGroupTreeItem>> m_children;
};

// An entry that can be chosen: it carries a command id.
class CLeafTreeItem : public CGroupTreeItem {
    DECLARE_DYNAMIC(CLeafTreeItem)
public:
    CLeafTreeItem(const char* name, int imageCode, int commandId);
    int InsertIntoMenu(CMenuEx& menu, int position, UINT flags) override;

    int m_nCommandId;
};

class CGroupedItemList {
public:
    explicit CGroupedItemList(int firstCommandId);
    virtual ~CGroupedItemList();
    CGroupedItemList(const CGroupedItemList&) = delete;
    CGroupedItemList& operator=(const CGroupedItemList&) = delete;

    // Deletes every entry and folder.
    void Reset();
    // Takes over the entry and puts it into the folder (the top level when none). Make each
    // entry with the command id GetNextCommandId gives.
    void Add(CGroupTreeItem* entry, CGroupTreeItem* folder = nullptr);
    int GetNextCommandId() const { return m_nFirstCommandId + GetCount(); }
    // Groups the top level once.
    void Prepare();
    BOOL IsPrepared() const { return m_bGrouped; }
    // Appends the top level to the menu (submenus for the folders); the number of items
    // written at the top level.
    int InsertIntoMenu(CMenuEx& menu, UINT flags);
    // Empties the tree control and puts the top level into it.
    void FillTree(CTreeCtrlEx& tree);
    // The entry of a command id; null for an id outside the entries.
    CGroupTreeItem* GetItemByCommand(int commandId) const;

    int GetCount() const { return int(m_entries.size()); }
    CGroupTreeItem* GetEntry(int i) const { return m_entries[std::size_t(i)]; }
    CGroupTreeItem* GetRoot() const { return m_pRoot.get(); }
    int GetFirstCommandId() const { return m_nFirstCommandId; }

protected:
    CGroupTreeItem& Root();

    int m_nFirstCommandId;
    std::unique_ptr<CGroupTreeItem> m_pRoot;
    std::vector<CGroupTreeItem*> m_entries;
    BOOL m_bGrouped = FALSE;
};

// A list entry its users fill; the sort reads its two texts and two numbers.
class CSortableListItem : public CObject {
    DECLARE_DYNAMIC(CSortableListItem)
public:
    CString m_strFirst;
    CString m_strSecond;
    LONG m_nFirst = 0;
    LONG m_nSecond = 0;
    CString m_strThird;
    CString m_strFourth;
    CString m_strFifth;
};

// The key word holds four key bytes, used from the highest; a zero byte is skipped. Per
// byte: 0x20 the first texts, else 0x10 the second texts (0x40: with case), else 0x08 the
// first numbers, else the second numbers; 0x80 reverses that key.
int CompareSortableItems(const CSortableListItem* a, const CSortableListItem* b, DWORD keyWord);
// Sorts the array of CSortableListItem pointers in place.
void SortItems(CObArray& items, DWORD keyWord);
