// The Organise Forms dialog: the forms of one record type, of all three kinds in one list,
// where the user adds, duplicates, renames, deletes and edits the properties of forms. It
// works on working copies of the register's form lists that its caller loads before it
// runs and reads back after OK; the dialog itself never writes to the register. The same
// object serves the New Form command without being shown: only its new-form step runs.
#pragma once

#include "controls/browse_button.h"
#include "controls/item_boxes.h"
#include "core/containers/bit_array.h"
#include "lists/items/named_item_list.h"
#include "platform/base/cstring.h"
#include "records/common/form_options.h"
#include "ui/windows/my_dialog.h"

#include <memory>
#include <vector>

class CPopupMenuEx;
class CRecordRegister;

constexpr UINT IDD_ORGANISE_FORMS = 651;
constexpr int IDC_ORGANISE_FORMS_DUPLICATE = 40229;
constexpr int IDC_ORGANISE_FORMS_DELETE = 40230;
constexpr int IDC_ORGANISE_FORMS_PROPERTIES = 40231;
constexpr int IDC_ORGANISE_FORMS_LIST = 40232;
constexpr int IDC_ORGANISE_FORMS_PREVIEW = 40233;
constexpr int IDC_ORGANISE_FORMS_NEW = 40234;
constexpr int IDC_ORGANISE_FORMS_RENAME = 40235;

// Form kinds: the index of the working lists.
constexpr int kFormKindCount = 3;

// One form as the dialog lists it.
class COrganiseFormsItem {
public:
    COrganiseFormsItem(const char* name, int kind, const char* text, LONG icon)
        : m_strName(name ? name : ""), m_nKind(kind), m_strText(text ? text : ""), m_nIcon(icon)
    {
    }
    // The name, marked " [text]" for a text form and " [html]" for an HTML form.
    CString GetDisplayText() const;

    CString m_strName;
    int m_nKind;
    CString m_strText;
    LONG m_nIcon;
};

class COrganiseFormsDlg : public CMyDialog {
    DECLARE_DYNAMIC(COrganiseFormsDlg)
public:
    COrganiseFormsDlg(CRecordRegister* reg, CWnd* parent);
    ~COrganiseFormsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Empties the six working maps and fills them again from the items the list shows.
    void RebuildWorkingLists();
    // The first listed form with exactly that name, of any kind; null when there is none.
    COrganiseFormsItem* FindItemByName(const char* name) const;
    // Takes the item, lists it, selects it and scrolls it into view.
    void AddItem(std::unique_ptr<COrganiseFormsItem> item);
    // Asks for a new form and stores it in the working maps; TRUE with its kind and name
    // when one was stored.
    virtual BOOL RunNewFormWizard(CWnd* parent, int& kind, CString& name);

    // The item of a list entry, and of the selected entry; null for none.
    COrganiseFormsItem* GetItem(int index) const;
    COrganiseFormsItem* GetSelectedItem() const;

    // Whether a button's command may run now, and running it (only when it may).
    BOOL IsCommandEnabled(UINT id) const;
    void ExecuteCommand(UINT id);
    // Preview Menu: the menu of forms the Display button will offer with the forms as the
    // list holds them now. Filling it gives the number of entries written at its top.
    int BuildPreviewMenu(CPopupMenuEx& menu);
    void OnPreviewMenu();
    // Keeps the preview's entries enabled while it is shown.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Working lists by form kind: name -> definition text (empty: the record type's
    // built-in form of that name, unchanged), name -> icon number.
    CNamedStringMap m_definitions[kFormKindCount];
    CNamedPictureMap m_icons[kFormKindCount];
    // The form selected when the dialog opens, and the one selected when OK was pressed.
    CString m_strInitialName;
    int m_nInitialKind = 0;
    CString m_strResultName;
    int m_nResultKind = 0;

    CRecordRegister* m_pRegister;
    std::vector<std::unique_ptr<COrganiseFormsItem>> m_items;
    CItemListBox m_list;
    CBrowseButton m_previewButton;
    // The forms menu of Preview Menu, filled only while the preview is shown.
    CFormsMenu m_previewMenu;
    // Non-zero while the list is being filled; the buttons do nothing meanwhile.
    int m_nBusy = 0;

private:
    void OnNew();
    void OnDuplicate();
    void OnProperties();
    void OnRename();
    void OnDelete();
    // The one-line name dialog of Duplicate and Rename, asked again while the typed name is
    // another form's. FALSE on Cancel.
    BOOL AskFormName(CString& name, const char* caption, const CString& prompt, const CString& proposal,
                     BOOL proposeLastTyped, const COrganiseFormsItem* renamed);
    // Lists an item the dialog owns, selected and scrolled into view.
    void ListItem(COrganiseFormsItem* item);
    void SelectIndex(int index);
};

// The definition of the record type's built-in form of that kind and name: the Form-menu
// entry of that name, else the built-in template; empty when there is none.
CString GetBuiltInFormText(CRecordRegister* reg, int kind, const char* name);
