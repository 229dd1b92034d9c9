// The bases of every record type's own entry pages and sheet. The behaviour lives in
// CRecordPageBase and CRecordSheetBase; these two give a type's pages and sheet a class of
// their own to derive from (the shared Notes, User Fields and Admin pages derive from the
// page base directly, so code that asks what a window is tests for the base classes).
#pragma once

#include "records/entry/record_entry_windows.h"

class CRecordPage : public CRecordPageBase {
    DECLARE_DYNAMIC(CRecordPage)
public:
    // A caption id of 0 takes the tab text from the template.
    CRecordPage(CRecord* record, UINT templateId, UINT captionId);
    CRecordPage(CRecord* record, UINT templateId, const CString& caption);
    ~CRecordPage() override;

    BOOL OnInitDialog() override;
};

class CRecordSheet : public CRecordSheetBase {
    DECLARE_DYNAMIC(CRecordSheet)
public:
    CRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent,
                 UINT firstPage = 0);
    ~CRecordSheet() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
