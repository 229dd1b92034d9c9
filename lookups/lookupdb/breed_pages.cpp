#include "lookups/lookupdb/breed_pages.h"

#include "core/text/value_text.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_data_doc.h"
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

// The rows the Breed page shows, with their positions in the table.
template <typename Visit> void ForEachPageRow(Visit visit)
{
    int position = 0;
    for (const LookupFieldEntry* row = kBreedLookupTable; row->fieldId != 0; ++row, ++position)
        if ((row->flags & kLookupOwnWindow) && position < 20)
            visit(*row, position);
}

} // namespace

CBreedRecordPage::CBreedRecordPage(CRecord* record) : CRecordPageBase(record, IDD_BREED_PAGE, CString("Breed"))
{
    ForEachPageRow([this](const LookupFieldEntry& row, int) { MarkFieldOnPage(int(row.fieldId)); });
}

BOOL CBreedRecordPage::OnInitDialog()
{
    ForEachPageRow([this](const LookupFieldEntry& row, int) {
        if (row.flags & kLookupValueList)
            MarkComboField(this, int(row.controlId), int(row.fieldId));
        else
            MarkTextField(this, int(row.controlId), int(row.fieldId), nullptr, nullptr);
    });
    const BOOL result = CRecordPageBase::OnInitDialog();
    ForEachPageRow([this](const LookupFieldEntry& row, int) {
        if (row.flags & kLookupValueList)
            LabelComboField(this, int(row.controlId), int(row.fieldId));
        else
            LabelTextField(this, int(row.controlId), int(row.fieldId), nullptr, nullptr);
    });
    return result;
}

void CBreedRecordPage::DoDataExchange(CDataExchange* pDX)
{
    CRecordPageBase::DoDataExchange(pDX);
    CLookupDataDoc* doc = LookupDocOf(m_pRecord);
    ForEachPageRow([&](const LookupFieldEntry& row, int position) {
        if (row.flags & kLookupValueList)
            ExchangeComboField(pDX, int(row.controlId), int(row.fieldId), m_combos[position], doc, nullptr);
        else if (int(row.controlId) != kGestationEdit)
            ExchangeTextField(pDX, int(row.controlId), int(row.fieldId), nullptr, nullptr);
    });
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
