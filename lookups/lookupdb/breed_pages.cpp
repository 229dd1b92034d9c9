#include "lookups/lookupdb/breed_pages.h"

#include "core/text/value_text.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_data_doc.h"
#include "lookups/lookupdb/lookup_records.h"
#include "platform/dialogs/ddx.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"

namespace {

constexpr int kGestationEdit = 41169;

CLookupDataDoc* LookupDocOf(CRecord* record)
{
    auto* type = dynamic_cast<CLookupRecord*>(record);
    return type ? type->GetLookupDocument() : nullptr;
}

} // namespace

CBreedRecordPage::CBreedRecordPage(CRecord* record) : CRecordPageBase(record, IDD_BREED_PAGE, CString("Breed"))
{
    if (CLookupDataDoc* doc = LookupDocOf(m_pRecord))
        MarkLookupPageFields(*doc, kLookupOwnWindow, *this);
}

LookupPageControls CBreedRecordPage::Controls()
{
    LookupPageControls controls;
    controls.combos = m_combos;
    controls.count = kComboCount;
    return controls;
}

BOOL CBreedRecordPage::OnInitDialog()
{
    CLookupDataDoc* doc = LookupDocOf(m_pRecord);
    if (doc)
        PrepareLookupControls(*doc, kLookupOwnWindow, *this, this, Controls());
    const BOOL result = CRecordPageBase::OnInitDialog();
    if (doc)
        InitLookupControls(*doc, kLookupOwnWindow, *this, this, Controls());
    return result;
}

void CBreedRecordPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPageBase::DoDataExchange(pDX);
    if (CLookupDataDoc* doc = LookupDocOf(m_pRecord))
        ExchangeLookupControls(*doc, kLookupOwnWindow, *this, pDX, Controls());
    // The gestation period is a whole number of days from 0 to 1000.
    if (GetDlgItem(kGestationEdit) && m_pRecord) {
        int days = 0;
        if (!pDX->m_bSaveAndValidate)
            TextToInt32(m_pRecord->GetTextOr(kBreedGestation, "0"), &days);
        DDX_Text(pDX, kGestationEdit, days);
        DDV_MinMaxInt(pDX, days, 0, 1000);
        if (pDX->m_bSaveAndValidate) {
            CString text;
            text.Format("%d", days);
            m_pRecord->SetText(kBreedGestation, text);
        }
    }
}

CBreedRecordSheet::CBreedRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption,
                                     CWnd* parent, UINT firstPage)
    : CRecordSheetBase(record, newRecord, entryFlags, caption, parent, firstPage), m_breedPage(record)
{
    AddRecordPage(&m_breedPage);
}
