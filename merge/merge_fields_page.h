// The windows in which the user edits a merge page box's fields as a list: the "Merge
// Fields" page of the box's properties sheet (add, duplicate, edit, delete, reorder, and
// under "Advanced" scale, move, common properties, select all and the printing window's
// test), and the "Merge Fields Common Data" dialog that sets chosen properties on several
// fields at once. The page works on copies; the box takes its working list back when the
// sheet is applied.
#pragma once

#include "forms/ui/box_property_sheet.h"
#include "forms/ui/text_area_controls.h"
#include "merge/merge_field.h"
#include "ui/windows/my_dialog.h"

class CMergePageBox;
class CRecordRegister;

constexpr UINT IDD_MERGE_FIELDS_PAGE = 523;
constexpr UINT IDD_MERGE_COMMON_DATA = 501;
enum : int {
    IDC_MERGE_FIELDS_LIST = 39720,
    IDC_MERGE_FIELDS_ADD = 39709,
    IDC_MERGE_FIELDS_DUPLICATE = 39715,
    IDC_MERGE_FIELDS_EDIT = 39719,
    IDC_MERGE_FIELDS_DELETE = 39717,
    IDC_MERGE_FIELDS_UP = 39727,
    IDC_MERGE_FIELDS_DOWN = 39718,
    IDC_MERGE_FIELDS_ADVANCED = 39710,
    ID_MERGE_FIELDS_SCALE_ALL = 39724,
    ID_MERGE_FIELDS_MOVE_ALL = 39726,
    ID_MERGE_FIELDS_COMMON = 39716,
    ID_MERGE_FIELDS_SELECT_ALL = 39725,
    ID_MERGE_FIELDS_TEST_PRINTING = 40248,
    // The check boxes of the common data dialog.
    IDC_COMMON_X = 39525,
    IDC_COMMON_W = 39524,
    IDC_COMMON_Y = 39526,
    IDC_COMMON_H = 39522,
    IDC_COMMON_POSITION = 39521,
    IDC_COMMON_STYLE = 39523,
};

// The Id of a duplicate of the field with the Id: "Copy_of_Id", then "Copy2_of_Id" and on,
// the first that no field of the list carries (letter case ignored). Every such Id is a
// valid merge field Id whenever the original is.
CString MakeDuplicateFieldId(const CMergeFieldList& fields, const char* id);

class CMergeFieldsPage : public CBoxPropertyPage {
    DECLARE_DYNAMIC(CMergeFieldsPage)
public:
    CMergeFieldsPage(CObject* context, CRecordRegister* reg);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnAdd();
    void OnDuplicate();
    void OnEdit();
    void OnDelete();
    void OnMove(int step);
    void OnAdvanced();
    void OnScaleAll();
    void OnMoveAll();
    void OnCommonProperties();
    void OnSelectAll();
    void OnTestPrinting();
    // Enables the buttons by the lines there are and the lines selected.
    void UpdateButtons();
    BOOL IsCommandEnabled(UINT id);

    CListBox& List() { return m_list; }
    // The selected lines, in ascending order.
    CArray<int, int> SelectedLines();
    // The line's text for its field, and the line put back after a change.
    void ReplaceLine(int line, CMergeField* field);
    void AutoSizeTabStops();

    CRecordRegister* m_pRegister;
    CMergePageBox* m_pMergeBox = nullptr;
    CMergeFieldList m_workFields;
    // The fields behind the lines, one per line (copies: the working list keeps its own).
    CMergeFieldList m_listFields;
    CListBox m_list;
    // Asked for the field dialog and the common data dialog; tests put their own in.
    static BOOL (*s_editField)(CMergeField& field, CRecordRegister* reg, CMergeFieldList* fields, CWnd* owner);
};

class CMergeFieldsCommonDataDlg : public CMyDialog {
    DECLARE_DYNAMIC(CMergeFieldsCommonDataDlg)
public:
    explicit CMergeFieldsCommonDataDlg(CWnd* owner);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateControls();

    enum : int {
        kSameX = 1,
        kSameWidth = 2,
        kSameY = 4,
        kSameHeight = 8,
        kSamePosition = 16,
        kSameStyle = 32,
        kSameHidden = 64,
        kSameOpaque = 128,
        kSameFramed = 256,
    };
    CMergeField m_common;
    int m_nSameMask = 0;
    CRecordRegister* m_pRegister = nullptr;
    CArray<CMergeField*, CMergeField*> m_fieldPtrs;
    int m_nInitialising = 0;
    CDocItemChooser m_styleChooser;
};

// The common data dialog over the fields; TRUE, with the ticked properties written to
// every field, on OK.
BOOL EditMergeFieldsCommonData(CArray<CMergeField*, CMergeField*>& fields, CRecordRegister* reg, CWnd* owner);
