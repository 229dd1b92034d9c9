// Registering bodies: the organisations with which the breeder registers animals. Every
// database keeps its own list of them, with one entry to start with; an item is only its
// name and picture, so it has no properties to edit.
#pragma once

#include "lists/items/doc_item_list.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item.h"

constexpr UINT IDD_REGISTERING_BODIES = 434;
constexpr UINT ID_CONFIGURE_REGISTERING_BODIES = 35194;

class CRegisteringBody : public CNamedItem {
    DECLARE_DYNCREATE(CRegisteringBody)
public:
    CConfigItemBase* Clone() const override;
    // Equal when the pictures are.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    void Reset() override {}
    // The one-element list "a" ("a1,1,a").
    void SaveToString(CString& text) override;
    // Accepts only the one-element list "a".
    BOOL LoadFromString(const char* text) override;
    void GetDescription(CString& text) override { text.Empty(); }
    // Nothing to edit: TRUE at once.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;
};

class CRegisteringBodyList : public CStandardItemList {
    DECLARE_DYNAMIC(CRegisteringBodyList)
public:
    CRegisteringBodyList();

    // An empty list gets the default entries, each with the settings of a fresh item and
    // no picture; a list with any entry is left as it is.
    void FillDefaults(CObject* context) override;
    // No fixed names: the fixed-names text of the kind is empty.
    void GetFixedItemNames(CStringArray& names) const override;
    void GetReadOnlyItemNames(CStringArray& names) const override;
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;
};

// The organiser: a plain sorted list without pictures; New adds at once.
class CRegisteringBodyListEditorDlg : public CStandardListEditorDlg {
    DECLARE_DYNAMIC(CRegisteringBodyListEditorDlg)
public:
    CRegisteringBodyListEditorDlg(CObject* document, CWnd* parent);
};

// The kind's texts, terms expanded (once).
const CString& RegisteringBodyKindName();
const CString& RegisteringBodyPluralName();
const CString& RegisteringBodyDescription();
// The entries a new database starts with, separated by ",".
const char* RegisteringBodyDefaults();
