// The pages of the animal entry sheet that carry the animal's identity and registration:
// the General page of the simplified sheet, the General page of the full sheet and the
// More page. Each keeps a busy count while the program itself fills its controls, so that
// the handlers of typed changes act on the user's typing only.
#pragma once

#include "animals/entry/animal_record_page.h"
#include "controls/browse_button.h"
#include "controls/date_button.h"
#include "controls/file_choosers.h"
#include "controls/item_boxes.h"
#include "controls/word_list_edit.h"
#include "lists/items/item_chooser.h"
#include "lookups/lookupdb/lookup_select_button.h"
#include "pictures/picture_preview_wnd.h"
#include "records/entry/record_selector_field.h"

constexpr UINT IDD_ANIMAL_GENERAL_PAGE = 819;
constexpr UINT IDD_ANIMAL_GENERAL_ADVANCED_PAGE = 402;
constexpr UINT IDD_ANIMAL_MORE_PAGE = 817;

// The controls the pages share by id.
namespace animalpage {
enum : int {
    kName = 39016,
    kAuto = 41191,
    kDateOfBirth = 39012,
    kCage = 39013,
    kFemale = 39014,
    kBreeder = 41192,
    kOwner = 39018,
    kSetFromName = 41197,
    kShortTitle = 41210,
    kFullTitle = 41207,
    kHighlightStyle = 41208,
    kHighlightOrganiser = 41209,
    kTitleButton = 41196,
    kStudBook = 41205,
    kRegNo = 41256,
    kRegNoAlt = 41257,
    kRegBody = 41249,
    kRegBodyAlt = 41250,
    kRegDate = 41253,
    kRegDateAlt = 41254,
    kRegCountry = 41251,
    kRegCountryAlt = 41252,
    kRegisteringBodies = 41255,
    kHighlightStyles = 41206,
    kPoints = 41248,
    kWeight = 41238,
    kLegs = 41245,
    kGCNumber = 41242,
    kTattoo = 41258,
    kWins = 41259,
    kPictureGroup = 41261,
    kPictureFile = 41260,
    kWantMoreFields = 41368,
    kSuffix = 41198,
    kPetName = 41201,
    kBreeder2 = 41193,
    kBreeder3 = 41194,
    kOwner2 = 41199,
    kOwner3 = 41200,
    kAddTitle = 41188,
    kShortCheck = 41211,
    kAdditionalTitles = 41187,
    kAdditionalHighlightStyle = 41189,
    kAdditionalHighlightOrganiser = 41190,
    kAlternateName = 41247,
    kLitterRegNo = 41246,
    kIncludeInRegDocs = 41244,
    kForBreeding = 41241,
    kInbreedingLock = 41243,
    kActive = 41239,
};
} // namespace animalpage

// The General page of the simplified sheet.
class CAnimalGeneralPage : public CAnimalRecordPage {
    DECLARE_DYNAMIC(CAnimalGeneralPage)
public:
    explicit CAnimalGeneralPage(CRecord* record);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateControlsUI() override;

    // Raised from construction to the end of the initialisation and during every exchange.
    int m_nBusy = 1;
    CWordListEdit m_nameEdit;
    CWordListEdit m_shortTitleEdit;
    CWordListEdit m_fullTitleEdit;
    CWordListEdit m_winsEdit;
    CDateBrowseButton m_dateButton;
    CRecordSelectorField m_breeder;
    CRecordSelectorField m_owner;
    CLookupSelectButton m_titleButton;
    CDocItemChooser m_highlightChooser;
    CDocItemChooser m_regBodyChooser;
    CFileBrowseButton m_pictureButton;
    CPicturePreviewWnd m_preview;
    // The questions of OK the user has said Yes to.
    CStringArray m_confirmedQuestions;

private:
    void ShowPicture();
};

// The General page of the full sheet.
class CAnimalGeneralAdvancedPage : public CAnimalRecordPage {
    DECLARE_DYNAMIC(CAnimalGeneralAdvancedPage)
public:
    explicit CAnimalGeneralAdvancedPage(CRecord* record);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateControlsUI() override;

    // Set at the end of the initialisation.
    BOOL m_bInitialised = FALSE;
    // Raised during every exchange.
    int m_nBusy = 0;
    CWordListEdit m_nameEdit;
    CWordListEdit m_suffixEdit;
    CWordListEdit m_shortTitleEdit;
    CWordListEdit m_fullTitleEdit;
    CWordListEdit m_additionalTitlesEdit;
    CDateBrowseButton m_dateButton;
    CRecordSelectorField m_breeder;
    CRecordSelectorField m_owner;
    CRecordSelectorField m_breeder2;
    CRecordSelectorField m_breeder3;
    CRecordSelectorField m_owner2;
    CRecordSelectorField m_owner3;
    CLookupSelectButton m_titleButton;
    CLookupSelectButton m_addTitleButton;
    CDocItemChooser m_highlightChooser;
    CDocItemChooser m_additionalHighlightChooser;
    CStringArray m_confirmedQuestions;

private:
    void LinkAdditionalTitleButton();
};

// The registration data and flags of the full sheet.
class CAnimalMorePage : public CAnimalRecordPage {
    DECLARE_DYNAMIC(CAnimalMorePage)
public:
    explicit CAnimalMorePage(CRecord* record);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nBusy = 1;
    CDateBrowseButton m_regDateButton;
    CDateBrowseButton m_regDateAltButton;
    CDocItemChooser m_regBodyChooser;
    CDocItemChooser m_regBodyAltChooser;
    CItemComboBox m_countryCombo;
    CItemComboBox m_countryAltCombo;
    CWordListEdit m_winsEdit;
};

// The countries the country choosers offer: the program's country names, the computer's
// own country first (none when the locale names none).
void GetCountryChoices(CStringArray& countries);
