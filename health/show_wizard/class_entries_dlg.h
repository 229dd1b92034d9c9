// The Class Entries dialog: the show records of one class of one show, listed by placing,
// from which entries are added, duplicated, changed and deleted. Every new entry starts
// with the show's and the class's details, and the show record sheet keeps those fields
// locked, so only the animal, the entry and the results are filled in here.
#pragma once

#include "health/show_wizard/show_class_records.h"
#include "records/common/record_list_sub_dlg.h"

constexpr UINT kClassEntriesTemplate = 830;
constexpr int IDC_CLASS_ENTRIES_TITLE = 41316;
// The sheet's locked-field mask: every show and class field read-only.
constexpr DWORD kClassEntryLockedFields = 0xFFFFF;

class CClassEntriesDlg : public CRecordListSubDlg {
public:
    CClassEntriesDlg(CWnd* parent, CRecordRegister* shows, const ShowInfo& show, const ClassInfo& cls);

    BOOL OnInitDialog() override;
    // The index "s-a-classents" of the class's records, by placing.
    std::unique_ptr<CRecordIndex> CreateIndex(CSelectionCriteria& criteria) override;

    // "show name, date, class description".
    CString GetTitleLine() const;

    ShowInfo m_show;
    ClassInfo m_class;
};
