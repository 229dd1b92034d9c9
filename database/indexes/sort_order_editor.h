// Editing a sort order on screen: the fields of the register on the left, the sort fields
// with their directions on the right, Add, Remove, Up, Down and Change between them. One
// editing component serves the Sort Order dialog and the sort order pages of the index
// wizard and the search sheet.
#pragma once

#include "controls/browse_button.h"
#include "controls/list_transfer_chooser.h"
#include "core/containers/owning_array.h"
#include "database/indexes/sort_order.h"
#include "ui/dialogs/list_helpers.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"

class CDataExchange;
class CFieldSortKey;
class CRecordRegister;
class CWnd;

// Control ids the sort order templates share.
constexpr int IDC_SORT_AVAILABLE = 39817;
constexpr int IDC_SORT_CURRENT = 39826;
constexpr int IDC_SORT_ADD = 39820;
constexpr int IDC_SORT_REMOVE = 39827;
constexpr int IDC_SORT_UP = 39828;
constexpr int IDC_SORT_DOWN = 39825;
constexpr int IDC_SORT_CHANGE = 39375;

class CSortOrderEditor;

// The base of the editor's three handlers: the chooser calls Run for each selected item.
class CSortOrderHandler : public CListItemAction {
public:
    explicit CSortOrderHandler(CSortOrderEditor* editor) : m_pEditor(editor) { }
    CSortOrderEditor* m_pEditor;
    CRecordRegister* m_pRegister = nullptr;
};

// Adds a sort field made from the available item's prototype key, after asking for its
// direction; the available item stays.
class CSortOrderAddHandler : public CSortOrderHandler {
public:
    using CSortOrderHandler::CSortOrderHandler;
    int Run(int index, const char* text, int value, DWORD_PTR data) override;
};

// Drops a sort field and its key.
class CSortOrderRemoveHandler : public CSortOrderHandler {
public:
    using CSortOrderHandler::CSortOrderHandler;
    int Run(int index, const char* text, int value, DWORD_PTR data) override;
};

// Asks again for the direction (and the kind's options) of a sort field.
class CSortOrderChangeHandler : public CSortOrderHandler {
public:
    using CSortOrderHandler::CSortOrderHandler;
    int Run(int index, const char* text, int value, DWORD_PTR data) override;
};

class CSortOrderEditor {
public:
    // The window the editor lives in: a page parents the field dialogs to its sheet.
    CSortOrderEditor(CWnd* parent, BOOL parentIsPage);
    ~CSortOrderEditor() = default;
    CSortOrderEditor(const CSortOrderEditor&) = delete;
    CSortOrderEditor& operator=(const CSortOrderEditor&) = delete;

    // Sets the register of the editor and of its handlers; call before the window opens.
    void SetRegister(CRecordRegister* reg);

    // From the window's data exchange: binds the controls when loading; validates and
    // commits when saving (a refusal fails the exchange after telling the user).
    void DoDataExchange(CDataExchange* pDX);
    // From the window's initialisation, after the base's: links the buttons and fills the
    // lists from the edited sort order and the register's sortable fields.
    void OnInitDialog();
    // Fills the lists again from the edited sort order (when the owner replaced it while
    // the window exists); nothing before the window exists.
    void Refill();

    // The text of a sort field in the current list: the field's name, ", " and the key's
    // direction text.
    CString GetItemText(const CFieldSortKey& key) const;
    // The window that the per-field dialogs are parented to.
    CWnd* GetDialogParent() const;
    // Deletes a key the editor holds (a removed sort field).
    void DeleteWorkingKey(CFieldSortKey* key);
    // Keeps a new key (an added sort field) until the editor ends.
    void KeepWorkingKey(CFieldSortKey* key) { m_workingKeys.Add(key); }

    // The sort order edited: set by the owner before the window opens, read after OK.
    CSortOrder m_sortOrder;
    // Every key shown in either list: the clones of the current keys and one prototype
    // key per available field.
    COwningPtrArray m_workingKeys;
    CRecordRegister* m_pRegister = nullptr;
    CWnd* m_pParent;
    BOOL m_bParentIsPage;
    CDualListChooser m_chooser;
    CBrowseButton m_btnChange;
    CSortOrderAddHandler m_addHandler;
    CSortOrderRemoveHandler m_removeHandler;
    CSortOrderChangeHandler m_changeHandler;

private:
    // Checks the current list and builds the sort order from it; FALSE (the user told)
    // when it is refused.
    BOOL Commit();
    void Fill();
    BOOL m_bBound = FALSE;
};

// The sort order as a property page (the index wizard, the search sheet).
class CSortOrderPage : public CMyPropertyPage {
    DECLARE_DYNAMIC(CSortOrderPage)
public:
    // A caption id of 0 keeps the template's caption.
    explicit CSortOrderPage(UINT templateId, UINT captionId = 0);
    CSortOrderPage(UINT templateId, const CString& caption);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CSortOrderEditor m_editor;
};

// The Sort Order dialog of the record list's active index.
class CSortOrderDlg : public CMyDialog {
    DECLARE_DYNAMIC(CSortOrderDlg)
public:
    CSortOrderDlg(UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CSortOrderEditor m_editor;
};

// Template ids of the sort order dialog and pages.
constexpr UINT kSortOrderDlgTemplate = 483;
constexpr UINT kIndexSortOrderPageTemplate = 544;
constexpr UINT kSearchSortOrderPageTemplate = 602;
