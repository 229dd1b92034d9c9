// The dialog in which the user maintains one lookup database (the breeds, the animal
// titles): its records listed through one of the database's indexes, the details of the
// current record, and every maintenance command. The dialog works on a document of its
// own that its opener made from the file; it only changes that document and marks it
// modified. Whether anything reaches the file is the opener's decision, after OK.
#pragma once

#include "controls/browse_button.h"
#include "controls/item_boxes.h"
#include "records/listview/record_list_wnd.h"
#include "ui/windows/my_dialog.h"

class CDatabaseDoc;
class CLookupDataDoc;
class CPopupMenuEx;
class CRecordIndex;
class CRecordRegister;

constexpr UINT IDD_CONFIGURE_BREEDS = 824;
constexpr UINT IDD_CONFIGURE_TITLES = 880;

enum LookupManagerId : UINT {
    IDC_LOOKUP_VALUE_LIST_FIRST = 39856,
    IDC_LOOKUP_VALUE_LIST_LAST = 39875,
    IDC_LOOKUP_ADD_BUTTON = 39876,
    IDC_LOOKUP_ADVANCED_BUTTON = 39877,
    ID_LOOKUP_CHANGE_CASE = 39878,
    ID_LOOKUP_SET_NO_DEFAULT = 39879,
    ID_LOOKUP_DUPLICATE = 39880,
    IDC_LOOKUP_DELETE = 39881,
    ID_LOOKUP_DELETE_ALL = 39882,
    IDC_LOOKUP_FIELD_LISTS_BUTTON = 39883,
    IDC_LOOKUP_FIND = 39885,
    IDC_LOOKUP_FIND_NEXT = 39886,
    ID_LOOKUP_IMPORT_TEXT = 39887,
    IDC_LOOKUP_SORT = 39888,
    IDC_LOOKUP_LIST = 39889,
    IDC_LOOKUP_UPDATE = 39890,
    ID_LOOKUP_NEW = 39891,
    ID_LOOKUP_ADD_STANDARD = 39892,
    ID_LOOKUP_IMPORT_LAYOUTS = 39894,
    ID_LOOKUP_FIND_REPLACE = 39897,
    ID_LOOKUP_SET_DEFAULT = 39898,
    ID_LOOKUP_SELECTOR_LIST = 39899,
    ID_LOOKUP_TRANSFER_FIELD = 39900,
    IDC_LOOKUP_DETAILS = 39902,
};

// The record list of the dialog: the default record in red, the records the user added or
// changed in blue.
class CLookupRecordListWnd : public CRecordListWnd {
public:
    void DrawCell(CDC* pDC, const CRect& rect, BOOL selected, COLORREF textColour, COLORREF backColour, int row,
                  int column, int format) override;
    CLookupDataDoc* m_pDoc = nullptr;
};

// The text colour of record n in the lookup list: red (0x0000FF) for the default record,
// else blue (0xFF0000) for a record the user added or changed, else the colour given.
COLORREF LookupRecordTextColour(CLookupDataDoc& doc, LONG n, COLORREF normal);

// "Import Text File..." runs the text file import for the lookup database's register. The
// imports sit above this folder and install it once at start-up; without it the command
// says it is not available.
using LookupTextImportRunner = void (*)(CLookupDataDoc& doc, CWnd* parent);
void SetLookupTextImportRunner(LookupTextImportRunner runner);

class CLookupDataManagerDlg : public CMyDialog {
public:
    CLookupDataManagerDlg(CDatabaseDoc* context, UINT templateId, CWnd* parent);
    ~CLookupDataManagerDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The index selected in the sort combo, or null.
    CRecordIndex* GetActiveIndex() const;
    // The list's current record, kNoRecord when none.
    LONG GetCurrentRecord() const;
    void OnSortChanged();
    void UpdateDetails();
    // The menu of one of the three drop-down buttons, each item in the state its command
    // has now.
    void BuildMenu(UINT buttonId, CPopupMenuEx& menu);
    // Whether the command may run now, and running it.
    BOOL IsCommandEnabled(UINT id);
    void ExecuteCommand(UINT id);

    CDatabaseDoc* m_pContext;
    CLookupDataDoc* m_pDoc = nullptr;
    CRecordRegister* m_pRegister = nullptr;
    CLookupRecordListWnd m_list;
    CItemComboBox m_sortCombo;
    CBrowseButton m_advancedButton;
    CBrowseButton m_addButton;
    CBrowseButton m_fieldListsButton;
    BOOL m_bInitialising = TRUE;
    BOOL m_bHasValueLists = FALSE;
    BOOL m_bHasDefaultRecord = FALSE;
    BOOL m_bFindActive = FALSE;
    // The message-prompt key of the delete question (each database has its own).
    CString m_strDeletePromptKey;

private:
    void ShowMenu(UINT buttonId);
    void Reshow();
    void NewRecord(BOOL duplicate);
    void UpdateRecord();
    void DeleteRecord();
    void DeleteAllRecords();
    void Find(BOOL next);
    void AddStandardRecords();
    void ConfigureSelectorList();
    void EditValueList(int position);
    void NotYetAvailable(UINT id);
    // "Import Text File..." and "Text File Import Layouts...".
    void ImportTextFile();
    void EditImportLayouts();
    // Find + Replace, Change Case or Transfer Field over the database; the list is shown again.
    void RunBulkEdit(UINT id);
    CString MenuText(UINT id);
    void MoveTo(LONG position, LONG record);
};
