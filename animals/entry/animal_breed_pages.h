// The Breed and Genotype pages of the animal entry sheet. Both bind their fields through
// the breed database's table of breed-linked fields, so that a field, its control, its list
// of standard values and its copy from a standard breed are declared once.
#pragma once

#include "animals/entry/animal_record_page.h"
#include "controls/item_boxes.h"
#include "controls/word_list_edit.h"
#include "lookups/lookupdb/lookup_select_button.h"

class CAnimalRecord;

// The Breed page's "Choose From Standard Breeds" button.
class CAnimalBreedSelectButton : public CLookupSelectButton { };

class CAnimalBreedPage : public CAnimalRecordPage {
    DECLARE_DYNAMIC(CAnimalBreedPage)
public:
    static constexpr UINT IDD = 814;
    static constexpr int IDC_BREED_SELECT = 41181;
    static constexpr int IDC_CONFIGURE_BREEDS = 41182;
    static constexpr int IDC_CUSTOMISE_BREED_LIST = 41183;
    static constexpr int IDC_FAULTS = 41184;
    static constexpr int IDC_NON_STANDARD = 41185;
    static constexpr int IDC_TEMPERAMENT = 41186;
    static constexpr int IDC_GESTATION = 41169;
    static constexpr int kTableSize = 20;

    explicit CAnimalBreedPage(CRecord* record);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnCustomiseBreedList();
    void OnConfigureBreeds();

    CAnimalBreedSelectButton m_breedSelect;
    CWordListEdit m_temperamentEdit;
    CWordListEdit m_faultsEdit;
    // Indexed by the position of a row in the breed-linked table.
    CItemComboBox m_combos[kTableSize];
    CWordListEdit m_wordEdits[kTableSize];

private:
    BOOL IsMale() const;
    // Empties the combo boxes' item lists so that the next load fills them again.
    void ResetComboLists();
    void CopyRecordToControls();
};

class CAnimalGenotypePage : public CAnimalRecordPage {
    DECLARE_DYNAMIC(CAnimalGenotypePage)
public:
    static constexpr UINT IDD = 815;
    // Posted to the page to compute the phenotype display again.
    static constexpr UINT WM_RECOMPUTE_PHENOTYPE = 0x415;
    static constexpr int IDC_PHENOTYPE = 41213;
    static constexpr int IDC_CONFIGURE_GENETICS = 41214;
    static constexpr int IDC_SET_TO_BREED_DEFAULT = 41215;
    static constexpr int IDC_SAVE_AS_BREED_DEFAULT = 41216;
    static constexpr int IDC_SELECT_GENOTYPE = 41217;
    static constexpr int IDC_VERIFY_AGAINST_PARENTS = 41218;
    static constexpr int IDC_VERIFY_AGAINST_BREED = 41219;
    static constexpr int kTableSize = 20;

    explicit CAnimalGenotypePage(CRecord* record);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateControlsUI() override;

    void OnSetToBreedDefault();
    void OnSaveAsBreedDefault();
    void OnVerifyAgainstBreedFields();
    void OnVerifyAgainstParents();
    void OnSelectGenotype();
    void OnConfigureGenetics();
    // Writes the edits' genotypes into the record and shows the computed phenotype.
    void RecomputePhenotype();

    CItemComboBox m_combos[kTableSize];
    BOOL m_bSuppress = FALSE;

private:
    CAnimalRecord* Animal() const;
    void CopyRecordToControls();
    void CopyControlsToRecord();
    CString GetCaptionText(const char* caption) const;
};
