// The tree of form names that the form choosers show (the layouts of a Configure Form
// dialog, the templates of the New Form wizard). A name made of parts joined by " - " is
// filed under a branch per part, so that a long list (the generated custom forms run into
// thousands, a record type's templates are grouped "Group - Name") opens as a few groups;
// each leaf keeps its whole name.
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"
#include "platform/controls/treeview.h"

class CFormNameTree {
public:
    void Clear() { m_names.RemoveAll(); }
    void Add(const CString& name) { m_names.Add(name); }
    // Sorted without regard to case, as the tree lists them.
    void Arrange();
    // Empties the tree control and fills it with the arranged names.
    void CopyTo(CTreeCtrl& tree) const;

    // The form name of an item: a leaf's whole name; for a branch the first name below it
    // when firstBelow, else empty (a branch names no form).
    CString GetName(const CTreeCtrl& tree, HTREEITEM item, BOOL firstBelow) const;
    // The leaf of the name at or below the item and its later siblings; null for none.
    HTREEITEM Find(const CTreeCtrl& tree, HTREEITEM item, const CString& name) const;

private:
    // The names in tree order; a leaf's item data is its index here plus one.
    CStringArray m_names;
};
