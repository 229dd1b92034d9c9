// Name-only lists: lists whose items are nothing but names (contact titles, the expense and
// income types, the vaccination types and the four show lists). One item class and one
// list class serve every such kind; what differs from kind to kind (its texts, its
// built-in names and how they are added, a fixed picture number, the organiser's options)
// is given by the kind's NameOnlyKind.
#pragma once

#include "lists/items/doc_item_list.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item.h"

// The organisers of name-only lists: a plain sorted list of names, or the drawn list with
// each name's picture.
constexpr UINT IDD_NAME_ONLY_PLAIN_LIST = 434;
constexpr UINT IDD_NAME_ONLY_DRAWN_LIST = 427;

struct NameOnlyKind {
    // The kind's three texts, each expanded once on first use.
    const CString& (*kindName)();
    const CString& (*pluralName)();
    const CString& (*description)();
    // The standard contents, separated by ","; names in brackets keep their commas.
    const char* builtInNames;
    // The built-in names hold terms ("~Animal~"), expanded as the names are added.
    bool expandBuiltInNames;
    // false: only an empty list is filled (a user's deletions stay); true: every call adds
    // each built-in name the list lacks.
    bool addMissing;
    // The picture number every item of the kind carries; -1 for none.
    LONG fixedIndex;
    // The organiser: dialog 434 (plain list) or 427 (drawn list), whether names may use the
    // wider set of characters.
    UINT dialogId;
    bool extendedCharacters;
    // The names that may not be edited, renamed or deleted, separated by ","; may be null.
    // Their terms are expanded when the built-in names' are.
    const char* fixedNames;
    // The item class the chooser and the organiser make items of.
    const CRuntimeClass* itemClass;
    // The kind's item steps (NamedItemKindSteps<Item, ...>::Table()).
    NamedItemCallbacks (*steps)();
    // Adding the built-in names also replaces an entry of such a name whose stored
    // settings do not read back (otherwise any entry of the name stays as it is).
    bool rewriteUnreadable = false;
    // A word the organiser adds to its five buttons ("&New Type..."); may be null.
    const char* buttonNoun = nullptr;
};

// Every name-only item has the same settings string, the compact list of the one element
// "a"; reading accepts exactly that.
class CNameOnlyItem : public CNamedItem {
    DECLARE_DYNCREATE(CNameOnlyItem)
public:
    CNameOnlyItem() = default;
    explicit CNameOnlyItem(LONG fixedIndex) : m_nFixedIndex(fixedIndex) { m_nPicture = fixedIndex; }

    // An item of the same class, with the same picture number.
    CConfigItemBase* Clone() const override;
    // Equal when the picture numbers are.
    BOOL IsEqual(const CConfigItemBase* other) const override;
    // A kind with a fixed picture number takes it back; others keep theirs.
    void Reset() override;
    void SaveToString(CString& text) override;
    // Resets, then accepts only the one-element list "a".
    BOOL LoadFromString(const char* text) override;
    void GetDescription(CString& text) override { text.Empty(); }
    // A name has no properties: nothing is shown, and the answer is TRUE.
    BOOL EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra) override;

    LONG m_nFixedIndex = -1;
};

// The settings string of every name-only item.
CString NameOnlySettings();

class CNameOnlyItemList : public CStandardItemList {
    DECLARE_DYNAMIC(CNameOnlyItemList)
public:
    explicit CNameOnlyItemList(const NameOnlyKind& kind);

    // The built-in names, by the kind's variant.
    void FillDefaults(CObject* context) override;
    void GetFixedItemNames(CStringArray& names) const override;
    void GetReadOnlyItemNames(CStringArray& names) const override;
    CListEditorDlg* CreateEditorDialog(CWnd* parent, CObject* context) override;

    const NameOnlyKind& Kind() const { return m_kind; }

private:
    const NameOnlyKind& m_kind;
};

// The organiser of a name-only list: no properties, so no Update or Duplicate.
class CNameOnlyListEditorDlg : public CStandardListEditorDlg {
    DECLARE_DYNAMIC(CNameOnlyListEditorDlg)
public:
    CNameOnlyListEditorDlg(const NameOnlyKind& kind, CObject* document, CWnd* parent);
};

// A kind text expanded in the words of the moment into the caller's static string. It is
// expanded again on every call: the terms change (Terminology, a database's saved words,
// the spelling), and a text kept from the first call would speak the words of whoever
// asked first.
const CString& ExpandedInto(const char* text, CString& holder);
