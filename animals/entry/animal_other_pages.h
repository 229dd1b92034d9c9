// The Health, Transfer and Pictures pages of the animal entry sheet: the animal's health
// record (vaccinations, weight, death, blood type, vet, notes), where it came from and
// went to, and its four pictures.
#pragma once

#include "animals/entry/animal_record_page.h"
#include "controls/calculator_button.h"
#include "controls/date_button.h"
#include "controls/file_choosers.h"
#include "controls/item_boxes.h"
#include "controls/word_list_edit.h"
#include "pictures/picture_preview_wnd.h"
#include "records/entry/record_selector_field.h"

constexpr UINT IDD_ANIMAL_HEALTH_PAGE = 816;
constexpr UINT IDD_ANIMAL_PICTURES_PAGE = 818;
constexpr UINT IDD_ANIMAL_TRANSFER_PAGE = 820;

class CAnimalHealthPage : public CAnimalRecordPage {
    DECLARE_DYNAMIC(CAnimalHealthPage)
public:
    static constexpr int IDC_VACCINATION_SUMMARY = 41237;
    static constexpr int IDC_BLOOD_TYPE = 41220;
    static constexpr int IDC_CAUSE_OF_DEATH = 41221;
    static constexpr int IDC_HEALTH_NOTES = 41231;
    static constexpr int IDC_USUAL_VET = 41236;
    static constexpr int IDC_WEIGHT = 41238;
    static constexpr int IDC_DATE_OF_DEATH = 41226;

    explicit CAnimalHealthPage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CRecordSelectorField m_vet;
    CWordListEdit m_vaccinationEdit;
    CWordListEdit m_causeOfDeathEdit;
    CWordListEdit m_healthNotesEdit;
    CDateBrowseButton m_dateOfDeathButton;
};

class CAnimalTransferPage : public CAnimalRecordPage {
    DECLARE_DYNAMIC(CAnimalTransferPage)
public:
    static constexpr int IDC_EXPORT_TO = 41268;
    static constexpr int IDC_IMPORT_FROM = 41269;
    static constexpr int IDC_BOUGHT_ON = 41270;
    static constexpr int IDC_BOUGHT_FROM = 41271;
    static constexpr int IDC_PURCHASE_PRICE = 41272;
    static constexpr int IDC_SALE_PRICE = 41273;
    static constexpr int IDC_SOLD_ON = 41274;
    static constexpr int IDC_SOLD_TO = 41275;
    static constexpr int IDC_NOTE = 39933;

    explicit CAnimalTransferPage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CDateBrowseButton m_boughtOnButton;
    CRecordSelectorField m_boughtFrom;
    CCalculatorButton m_purchasePriceButton;
    CDateBrowseButton m_soldOnButton;
    CRecordSelectorField m_soldTo;
    CCalculatorButton m_salePriceButton;
    CItemComboBox m_importFromCombo;
    CItemComboBox m_exportToCombo;
};

class CAnimalPicturesPage : public CAnimalRecordPage {
    DECLARE_DYNAMIC(CAnimalPicturesPage)
public:
    static constexpr int kPictureCount = 4;
    static const int kEditIds[kPictureCount];
    static const int kPreviewIds[kPictureCount];
    static const int kFieldIds[kPictureCount];

    explicit CAnimalPicturesPage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A change of a file name edit shows that picture in its preview.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Shows the picture the edit names (found in the picture folders when it is not a
    // full path); an empty or unreadable name leaves the preview without a picture.
    void UpdatePreview(int index);

    CFileBrowseButton m_browseButtons[kPictureCount];
    CPicturePreviewWnd m_previews[kPictureCount];
};
