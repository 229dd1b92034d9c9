// The entry sheet of one breed record: its Breed page with the names, the gestation period
// and the value-list fields, each offered with the values the breed database holds.
#pragma once

#include "controls/item_boxes.h"
#include "lookups/lookupdb/lookup_records.h"
#include "records/entry/record_entry_windows.h"

constexpr UINT IDD_BREED_PAGE = 821;

class CBreedRecordPage : public CRecordPageBase {
public:
    explicit CBreedRecordPage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // One combo box per row of the breed table (only the value-list rows use theirs).
    static constexpr int kComboCount = 20;
    CItemComboBox m_combos[kComboCount];

private:
    LookupPageControls Controls();
};

class CBreedRecordSheet : public CRecordSheetBase {
public:
    CBreedRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent,
                      UINT firstPage = 0);

    CBreedRecordPage m_breedPage;
};
