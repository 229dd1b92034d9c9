/*
 * Passes construction, initialisation and data exchange straight on to the shared bases, so an
 * override placed here reaches only the windows derived from these two classes.
 */
#include "records/entry/record_sheet.h"

// Each macro names the direct base, so IsKindOf with CRecordPageBase or CRecordSheetBase accepts
// these classes too.
IMPLEMENT_DYNAMIC(CRecordPage, CRecordPageBase)
IMPLEMENT_DYNAMIC(CRecordSheet, CRecordSheetBase)

CRecordPage::CRecordPage(CRecord* record, UINT templateId, UINT captionId)
    : CRecordPageBase(record, templateId, captionId)
{
}

CRecordPage::CRecordPage(CRecord* record, UINT templateId, const CString& caption)
    : CRecordPageBase(record, templateId, caption)
{
}

CRecordPage::~CRecordPage() = default;

BOOL CRecordPage::OnInitDialog()
{
    return CRecordPageBase::OnInitDialog();
}

CRecordSheet::CRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent,
                           UINT firstPage)
    : CRecordSheetBase(record, newRecord, entryFlags, caption, parent, firstPage)
{
}

CRecordSheet::~CRecordSheet() = default;

void CRecordSheet::DoDataExchange(CDataExchange* pDX)
{
    CRecordSheetBase::DoDataExchange(pDX);
}

BOOL CRecordSheet::OnInitDialog()
{
    return CRecordSheetBase::OnInitDialog();
}
