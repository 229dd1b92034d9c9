// The base of the dialogs that keep a short list of records belonging to something else
// (the animals of a litter, the entries of a show class): the records of an index made for
// the dialog, in a record list window, with Add, Duplicate, Update and Delete buttons.
// Activating a row updates its record. The derived dialog makes the index and gives the
// values a new record starts with.
#pragma once

#include "core/containers/owning_array.h"
#include "database/indexes/selection_criteria.h"
#include "records/listview/record_list_wnd.h"
#include "ui/windows/my_dialog.h"

#include <memory>

class CDeferRedraw;
class CRecord;
class CRecordIndex;
class CRecordRegister;

enum : int {
    IDC_SUBLIST_ADD = 40044,
    IDC_SUBLIST_DUPLICATE = 40045,
    IDC_SUBLIST_DELETE = 40046,
    IDC_SUBLIST_LIST = 40047,
    IDC_SUBLIST_UPDATE = 40048,
};

class CRecordListSubDlg : public CMyDialog {
public:
    static constexpr LONG kNoRecord = 0x100000;
    // The result of a dialog that had no index to show.
    static constexpr int kNoIndexResult = 3;

    CRecordListSubDlg(UINT templateId, CWnd* parent);
    // The index made for the dialog leaves the register with it.
    ~CRecordListSubDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Fills the array with the values a new record starts with and returns the flag that
    // goes with them; by default clones of the dialog's initial values.
    virtual DWORD GetNewRecordValues(COwningPtrArray& values);
    // The index to list (the dialog takes it over) and the criteria it is built with; null
    // when there is nothing to list.
    virtual std::unique_ptr<CRecordIndex> CreateIndex(CSelectionCriteria& criteria) = 0;

    // The list's current row; -1 when there is none or no list window yet.
    int GetSelectedRow() const;
    // The record at the current row; kNoRecord when there is none.
    LONG GetSelectedRecord() const;
    // A new record through its entry window, as a copy of the given one or from the
    // initial values.
    void AddNewRecord(const CRecord* copyFrom);
    void UpdateSelected();
    void DeleteSelected();
    // The rows again from the index, the current record kept, and a repaint.
    void Refresh();
    // Whether a button's command may run now.
    BOOL IsCommandEnabled(UINT id);

    CRecordListWnd m_list;
    CRecordIndex* m_pIndex = nullptr;
    CRecordRegister* m_pRegister = nullptr;
    DWORD m_dwNewRecordMode = 0;
    COwningPtrArray m_initialValues;
    DWORD m_dwInitialValuesFlag = 0;
    DWORD m_dwUpdateMode = 0;
    CString m_strTitle;

private:
    void EndRegisterDeferral(CDeferRedraw* guard);
};
