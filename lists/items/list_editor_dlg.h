// The organiser of a named-item list ("Configure <kinds>"): New, Duplicate, Update, Rename
// and Delete over working copies of the list's settings and picture maps. Nothing reaches
// the list until the user closes the dialog with OK. A kind's organiser derives from it to
// set the texts, the item class and the options, and to follow the changes through the
// hooks.
#pragma once

#include "controls/item_boxes.h"
#include "core/containers/bit_array.h"
#include "lists/items/named_item_list.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/collections/containers.h"
#include "ui/windows/my_dialog.h"

#include <memory>

class CDataExchange;
class CNamedItem;
class CObject;
struct CRuntimeClass;

// The organiser templates: with a description field, and without one.
constexpr UINT kListEditorTemplate = 427;
constexpr UINT kListEditorPlainTemplate = 429;

constexpr int IDC_LIST_EDITOR_DESCRIPTION = 39119;
constexpr int IDC_LIST_EDITOR_LIST = 39121;
constexpr int IDC_LIST_EDITOR_NEW = 39122;
constexpr int IDC_LIST_EDITOR_DUPLICATE = 39117;
constexpr int IDC_LIST_EDITOR_UPDATE = 39120;
constexpr int IDC_LIST_EDITOR_DELETE = 39118;
constexpr int IDC_LIST_EDITOR_RENAME = 39123;
constexpr int IDC_LIST_EDITOR_COUNT = 39124;
// The note about internally defined items.
constexpr int IDC_LIST_EDITOR_NOTE = IDC_NOTE1;

class CListEditorDlg : public CMyDialog {
    DECLARE_DYNAMIC(CListEditorDlg)
public:
    // Context and extra are passed on to the items' properties dialogs and to the
    // default-settings provider.
    CListEditorDlg(CObject* context, UINT templateId, CWnd* parent, DWORD_PTR extra);
    ~CListEditorDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Hooks for a kind's organiser; the base does nothing.
    // After the prototype item was made.
    virtual void OnPrototypeCreated() { }
    virtual void OnItemDeleted(const char* name);
    virtual void OnItemDuplicated(const char* sourceName, const char* newName);
    virtual void OnItemUpdated(const char* name);
    virtual void OnItemNameChanged(const char* oldName, const char* newName);
    virtual void OnItemAdded(const char* name);
    // Before the prototype loads the settings string of the entry of that name.
    virtual void OnBeforeLoadItem(const char* name);

    // Adds the entry to the list (marked "*" when read-only) and returns its index in the
    // sorted list. The settings are read only for the description column.
    int AddEntry(const char* name, const char* settings, LONG picture);
    // The selected entry's name; empty when none is selected.
    CString GetSelectedName() const;
    // The entry's text without the read-only mark.
    CString GetEntryName(int index) const;
    // Whether the working list holds the name in any letter case.
    BOOL NameExists(const char* name) const;
    CString LookupSettings(const char* name) const;
    // The stored picture, 0 when the name has none.
    LONG LookupPicture(const char* name) const;
    // The stored settings, or the provider's when they are empty.
    CString GetSettingsOrDefault(const char* name) const;
    void SetSettings(const char* name, const char* settings);
    void SetPicture(const char* name, LONG picture);
    // Removes the name from both working maps.
    void RemoveName(const char* name);
    void UpdateCountText();
    void ShowSelectedDescription();

    // Whether a button's command may run now, and running it (only when it may).
    BOOL IsCommandEnabled(UINT id) const;
    void ExecuteCommand(UINT id);

    // What the owner sets before running the dialog.
    CObject* m_pContext;
    DWORD_PTR m_dwExtra;
    CNamedStringMap m_settings;
    CNamedPictureMap m_pictures;
    const CRuntimeClass* m_pItemClass = nullptr;
    ListDefaultSettingsProc m_pfnDefaultSettings = nullptr;
    CString m_strKindName;
    CString m_strPluralName;
    CString m_strListDescription;
    // Added to the five button captions when not empty.
    CString m_strButtonNoun;
    CStringArray m_readOnlyNames;
    CStringArray m_fixedNames;
    BOOL m_bNoProperties = FALSE;
    BOOL m_bAllReadOnly = FALSE;
    BOOL m_bWideCharacterSet = FALSE;
    BOOL m_bPlainList = FALSE;
    CString m_strInitialSelection;
    // The name selected when the dialog closed with OK.
    CString m_strSelectionOnExit;
    CString m_strCaptionFormat;
    // -1: no limit; New and Duplicate are unavailable while the list holds this many.
    int m_nMaxItems = -1;

    CItemListBox m_list;
    std::unique_ptr<CNamedItem> m_pPrototype;
    BOOL m_bHasDescriptionColumn = FALSE;
    CMapStringToString m_descriptions;

private:
    void OnNew();
    // Keeps a new entry's settings and picture, lists it selected and marks the change.
    void StoreNewEntry(const CString& name, const CString& settings, LONG picture);
    void OnDuplicate();
    void OnUpdate();
    void OnRename();
    void OnDelete();
    // The name dialog of New, Duplicate and Rename: asks until the typed name is not in
    // the list (or, for Rename, is the old name in any case). FALSE on Cancel.
    BOOL AskName(CString& name, const CString& caption, const CString& prompt, const char* oldName);
    BOOL IsReadOnlyName(const char* name) const;
    BOOL IsFixedName(const char* name) const;
    BOOL BelowMaximum() const;
    void SelectEntry(int index);
    void FitList();
    // Widens the column of buttons until every caption fits, narrowing what stands beside it.
    void FitButtonsToCaptions();
    void AfterChange();
    CString LowerKind() const;
    CString LowerPlural() const;
};

// The organiser of a document list: the context is the database document.
class CDocListEditorDlg : public CListEditorDlg {
    DECLARE_DYNAMIC(CDocListEditorDlg)
public:
    CDocListEditorDlg(CObject* document, UINT templateId, CWnd* parent, DWORD_PTR extra);
    // Takes the list's kind texts and provider.
    void TakeKind(const CNamedItemList& list, const CRuntimeClass* itemClass, const char* buttonNoun);
};

class CStandardListEditorDlg : public CDocListEditorDlg {
    DECLARE_DYNAMIC(CStandardListEditorDlg)
public:
    CStandardListEditorDlg(CObject* document, UINT templateId, CWnd* parent, DWORD_PTR extra);
};

// The organiser of a record type's list: the context is the register.
class CRecordTypeListEditorDlg : public CListEditorDlg {
    DECLARE_DYNAMIC(CRecordTypeListEditorDlg)
public:
    CRecordTypeListEditorDlg(CObject* reg, UINT templateId, CWnd* parent, DWORD_PTR extra);
};
