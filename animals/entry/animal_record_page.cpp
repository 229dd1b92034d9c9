#include "animals/entry/animal_record_page.h"

IMPLEMENT_DYNAMIC(CAnimalRecordPage, CRecordPage)

CAnimalRecordPage::CAnimalRecordPage(CRecord* record, UINT templateId, UINT captionId)
    : CRecordPage(record, templateId, captionId)
{
}

CAnimalRecordPage::CAnimalRecordPage(CRecord* record, UINT templateId, const CString& caption)
    : CRecordPage(record, templateId, caption)
{
}

CAnimalRecordPage::~CAnimalRecordPage() = default;

BOOL CAnimalRecordPage::OnInitDialog()
{
    return CRecordPage::OnInitDialog();
}
