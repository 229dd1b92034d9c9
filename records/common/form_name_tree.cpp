/*
 * Turns a flat array of names into a tree and maps tree items back to names through their item
 * data. Arrange has to run before CopyTo, and the array has to stay unchanged while the tree is in
 * use, because the leaves hold positions in it. Branches keep item data 0, which the lookups take
 * as no name.
 */
#include "records/common/form_name_tree.h"

#include "core/text/sorting.h"

#include <map>
#include <string>

void CFormNameTree::Arrange()
{
    SortStringArray(&m_names, FALSE);
}

void CFormNameTree::CopyTo(CTreeCtrl& tree) const
{
    tree.DeleteAllItems();
    std::map<std::string, HTREEITEM> branches;
    for (int i = 0; i < m_names.GetSize(); ++i) {
        const std::string name(m_names[i].GetString());
        HTREEITEM parent = TVI_ROOT;
        std::size_t start = 0;
        // Each separator found closes one branch, keyed by the whole path so that equal parts
        // under different parents stay apart. "A - B - C" gives branch A with key "A", then B with
        // key "A - B", and the leaf C.
        for (std::size_t at = name.find(" - "); at != std::string::npos; at = name.find(" - ", start)) {
            const std::string path = name.substr(0, at);
            auto found = branches.find(path);
            if (found == branches.end()) {
                HTREEITEM branch = tree.InsertItem(name.substr(start, at - start).c_str(), parent);
                found = branches.emplace(path, branch).first;
            }
            parent = found->second;
            start = at + 3;
        }
        HTREEITEM leaf = tree.InsertItem(name.substr(start).c_str(), parent);
        tree.SetItemData(leaf, DWORD_PTR(i + 1));
    }
}

CString CFormNameTree::GetName(const CTreeCtrl& tree, HTREEITEM item, BOOL firstBelow) const
{
    if (firstBelow)
        while (item && !tree.GetItemData(item))
            item = tree.GetChildItem(item);
    const DWORD_PTR data = item ? tree.GetItemData(item) : 0;
    return data >= 1 && data <= DWORD_PTR(m_names.GetSize()) ? m_names[int(data - 1)] : CString();
}

HTREEITEM CFormNameTree::Find(const CTreeCtrl& tree, HTREEITEM item, const CString& name) const
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        const DWORD_PTR data = tree.GetItemData(item);
        if (data >= 1 && data <= DWORD_PTR(m_names.GetSize()) && m_names[int(data - 1)] == name)
            return item;
        if (HTREEITEM found = Find(tree, tree.GetChildItem(item), name))
            return found;
    }
    return nullptr;
}
