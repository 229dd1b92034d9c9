// The windows in which a record is added or changed: a tabbed sheet of record pages
// (CRecordSheetBase with CRecordPageBase pages) or a plain dialog (CRecordEntryDlg). The
// sheet's or dialog's own field exchange keeps the entry's bookkeeping (the copy taken at
// the start, changes, stamps, the restore on cancel); the pages' exchange objects move the
// field values. On OK the record is checked for required and unique fields.
#pragma once

#include "records/entry/entry_flags.h"
#include "records/entry/record_field_exchange.h"
#include "store/changes/record_entry_window.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"

class CMapStringToString;

class CRecordSheetBase;

class CRecordPageBase : public CMyPropertyPage, public CRecordFieldExchange {
    DECLARE_DYNAMIC(CRecordPageBase)
public:
    CRecordPageBase(CRecord* record, UINT templateId, UINT captionId);
    CRecordPageBase(CRecord* record, UINT templateId, const CString& caption);

    void UpdateControlsUI() override;
    void OnPaint() override;
    // What the user does on the page counts as a change of the whole sheet.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnQueryCancel() override;
    BOOL OnWizardFinish() override;
    // Whether the field's text follows the format the format field names; otherwise the
    // user is told and the result is FALSE.
    BOOL CheckFieldFormat(int fieldId, int formatFieldId, const CMapStringToString& formats);
    CRecordSheetBase* GetRecordSheet() const;

    DWORD m_nEntryFlags = 0;
};

class CRecordSheetBase : public CMyPropertySheet, public CRecordFieldExchange, public CRecordEntryWindow {
    DECLARE_DYNAMIC(CRecordSheetBase)
public:
    CRecordSheetBase(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent,
                     UINT firstPage = 0);

    void AddRecordPage(CRecordPageBase* page);
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // Required fields, then unique fields; a refusal is shown and gives FALSE.
    BOOL ValidateRecord();
    // The text ValidateRecord shows, empty when the record passes.
    CString BuildValidationMessage();
    CRecordPageBase* FindPageOfField(int fieldId) const;
    // The sheet's own notes and its pages' selectors.
    BOOL HasUserChanges() const override;

    int RunEntry() override { return DoModal() == IDOK; }
    BOOL IsEntryChanged() const override { return m_bChanged; }

    DWORD m_nEntryFlags;
};

class CRecordEntryDlg : public CMyDialog, public CRecordFieldExchange, public CRecordEntryWindow {
    DECLARE_DYNAMIC(CRecordEntryDlg)
public:
    CRecordEntryDlg(CRecord* record, BOOL newRecord, DWORD entryFlags, UINT templateId, CWnd* parent);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Writes every field, then checks required and unique fields before closing.
    void OnOK() override;
    // Asks the cancel question when the user changed something; nothing is written or
    // checked.
    void OnCancel() override;
    void UpdateControlsUI() override;
    void OnPaint() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int RunEntry() override { return DoModal() == IDOK; }
    BOOL IsEntryChanged() const override { return m_bChanged; }

    DWORD m_nEntryFlags;
};

// The caption of a page's template with its "&" marks removed; empty when the template
// cannot be read.
CString GetPageTemplateCaption(UINT templateId);
