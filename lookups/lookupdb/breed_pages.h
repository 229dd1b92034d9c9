// The entry sheet of one breed record: its Breed page with the names, the gestation period
// and the value-list fields, each offered with the values the breed database holds, and its
// Genotype page with the breed's default genotypes, common or given per sex.
#pragma once

#include "controls/item_boxes.h"
#include "lookups/lookupdb/lookup_records.h"
#include "records/entry/record_entry_windows.h"

constexpr UINT IDD_BREED_PAGE = 821;
constexpr UINT IDD_BREED_GENOTYPE_PAGE = 825;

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

// The six kinds of genotype: each has a field common to both sexes and, for breeds whose
// genotypes differ by sex, a male and a female field; the page shows the common or the male
// field in its first column and the female field in its second.
struct BreedGenotypeKind {
    int commonField;
    int maleField;
    int femaleField;
    int firstControl;
    int secondControl;
};
int GetGenotypeKindCount();
const BreedGenotypeKind& GetGenotypeKind(int index);

class CBreedGenotypePage : public CRecordPageBase {
public:
    explicit CBreedGenotypePage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateControlsUI() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    BOOL IsSexSpecificChosen();
    // Group captions and the second column's state follow the radio buttons.
    void UpdateGenotypeGroupLabels();
    // Select Genotype for the first column (FALSE) or the second (TRUE).
    void OnSelectGenotype(BOOL secondColumn);
    void OnConfigureGenetics();

private:
    void OnGenotypeModeClicked();

    // Above 0 while the page is being set up or is exchanging, when clicks are not the user's.
    int m_nExchangeDepth = 1;
};

class CBreedRecordSheet : public CRecordSheetBase {
public:
    CBreedRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent,
                      UINT firstPage = 0);

    CBreedRecordPage m_breedPage;
    CBreedGenotypePage m_genotypePage;
};
