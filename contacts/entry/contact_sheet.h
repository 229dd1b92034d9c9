// The contact entry sheet. The simplified form has one General page with the fields most
// users need; the advanced form has a fuller General page (every role, enquiry and
// telephone field, and the field formats when they are switched on) and a More page with
// the lists of what the contact judges, breeds, manages and belongs to. Both end with the
// shared Notes, User Fields and Admin pages. Saving a contact that is not marked as a
// breeder asks whether that is meant; with field formats on, the numbers and the address
// are checked against their chosen formats.
#pragma once

#include "controls/date_button.h"
#include "controls/item_boxes.h"
#include "controls/word_list_edit.h"
#include "lists/items/item_chooser.h"
#include "records/entry/record_shared_pages.h"
#include "records/entry/record_sheet.h"

constexpr UINT IDD_CONTACT_SIMPLIFIED_PAGE = 833;
constexpr UINT IDD_CONTACT_GENERAL_PAGE = 445;
constexpr UINT IDD_CONTACT_MORE_PAGE = 832;

// Controls of the contact pages.
enum ContactControl : int {
    kContactTitleChooser = 39148,
    kContactForenames = 39134,
    kContactSurname = 39147,
    kContactPrefixes = 41342,
    kContactPrefixNo = 41343,
    kContactPhone = 39143,
    kContactEmail = 39130,
    kContactCountry = 39129,
    kContactIsBreeder = 41335,
    kContactIsJudge = 41338,
    kContactAddress = 39125,
    kContactIsVet = 39140,
    kContactJudgeOf = 41348,
    kContactBreederOf = 41347,
    kContactTitlesButton = 39128,
    kContactWantMoreFields = 41368,
    kContactPhoneFormat = 39145,
    kContactAddressFormat = 39126,
    kContactPhoneAlt = 39144,
    kContactFax = 39132,
    kContactFaxFormat = 39133,
    kContactMobile = 39141,
    kContactMobileFormat = 39142,
    kContactEmailAlt = 39131,
    kContactWebsite = 39149,
    kContactStudEnquiry = 41344,
    kContactUsedYourStuds = 41346,
    kContactUsedTheirStuds = 41345,
    kContactSaleEnquiry = 41330,
    kContactBoughtFromYou = 41332,
    kContactBoughtFromThem = 41331,
    kContactStudEnquiryDate = 41334,
    kContactSaleEnquiryDate = 41333,
    kContactIsShowSecretary = 41339,
    kContactIsShowOrganisingBody = 41340,
    kContactIsStudOwner = 41341,
    kContactIsClubSecretary = 41336,
    kContactIsSupplier = 39139,
    kContactIsMedia = 39136,
    kContactIsPetShop = 39138,
    kContactIsEmployee = 39135,
    kContactIsOther = 39137,
    // The contact that stands for the database's owner (the user's own details).
    kContactIsYourself = 41329,
    kContactPhoneFormatsButton = 39146,
    kContactAddressFormatsButton = 39127,
    kContactShowSecretaryOf = 41351,
    kContactClubSecretaryOf = 41349,
    kContactMemberOf = 41350,
    // The advanced page's labels and group boxes, which the page moves when it has no
    // format rows.
    kContactPhoneGroup = 39150,
    kContactPhoneLabel = 39151,
    kContactPhoneAltLabel = 39152,
    kContactPhoneFormatLabel = 39153,
    kContactFaxLabel = 39154,
    kContactFaxFormatLabel = 39155,
    kContactMobileLabel = 39156,
    kContactMobileFormatLabel = 39157,
    kContactOtherGroup = 39158,
    kContactEmailLabel = 39159,
    kContactEmailAltLabel = 39160,
    kContactWebsiteLabel = 39161,
    kContactPrefixesLabel = 39162,
};

// The texts of the pages, terms not yet expanded.
extern const char* const kContactBreederQuestion;
extern const char* const kContactWantMoreFieldsText;

// What both General pages share: the title chooser and its organiser button, the country
// box, the breeder question and the lock of the name fields.
class CContactPageBase : public CRecordPage {
    DECLARE_DYNAMIC(CContactPageBase)
public:
    CContactPageBase(CRecord* record, UINT templateId, const CString& caption);

protected:
    // Marks the field of a control as shown on the page (label false), or puts the field's
    // configured name in the label before the control (label true).
    void BindText(bool label, int control, int field, CWordListEdit* edit);
    void BindCheck(bool label, int control, int field);
    void BindCombo(bool label, int control, int field);
    void BindNameFields(bool label);
    void ExchangeNameFields(CDataExchange* pDX);
    void ExchangeCountry(CDataExchange* pDX);
    // After the Vet box is stored: the question when the Breeder box is clear; a No that
    // the user was asked fails the exchange.
    void AskBreederQuestion(CDataExchange* pDX);
    // The name fields are fixed by the caller (creation flag 0x1).
    void LockNamesIfAsked();
    void RunTitlesOrganiser();
    void SetPageHint(int controlId, const char* text);
    CNamedItemList* TitleList() const;
    DWORD EntryFlags() const;

public:
    CDocItemChooser m_titleChooser;
    CItemComboBox m_countryCombo;
    BOOL m_bBreederConfirmed = FALSE;
};

class CContactSimplifiedPage : public CContactPageBase {
    DECLARE_DYNAMIC(CContactSimplifiedPage)
public:
    explicit CContactSimplifiedPage(CRecord* record);
    void BindFields(bool label);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CWordListEdit m_judgeOfEdit;
    CWordListEdit m_breederOfEdit;
};

class CContactGeneralPage : public CContactPageBase {
    DECLARE_DYNAMIC(CContactGeneralPage)
public:
    explicit CContactGeneralPage(CRecord* record);
    void BindFields(bool label);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CDateBrowseButton m_studEnquiryDateButton;
    CDateBrowseButton m_saleEnquiryDateButton;
    CDocItemChooser m_addressFormatChooser;
    CDocItemChooser m_phoneFormatChooser;
    CDocItemChooser m_faxFormatChooser;
    CDocItemChooser m_mobileFormatChooser;
    // Fixed when the page is built: whether it has the format rows.
    BOOL m_bFormats;

private:
    CNamedItemList* FormatList(int fieldId) const;
    CString DefaultFormat(int fieldId) const;
    void ExchangeFormat(CDataExchange* pDX, int controlId, int fieldId, CItemChooser& chooser);
    void CheckFormat(CDataExchange* pDX, int controlId, int fieldId, int formatFieldId);
    // Without formats: the format rows and buttons hidden, the phone rows level with the
    // rows of the Other box.
    void LayOutWithoutFormats();
    void RunFormatsOrganiser(int fieldId, CItemChooser& chooser, std::initializer_list<CItemChooser*> refill);
};

class CContactMorePage : public CRecordPage {
    DECLARE_DYNAMIC(CContactMorePage)
public:
    explicit CContactMorePage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CWordListEdit m_edits[5];
};

class CContactRecordSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CContactRecordSheet)
public:
    CContactRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent);
    ~CContactRecordSheet() override;

    // All six pages are built; the creation flags choose which are added.
    CContactSimplifiedPage m_simplifiedPage;
    CContactGeneralPage m_generalPage;
    CContactMorePage m_morePage;
    CRecordNotesPage m_notesPage;
    CRecordUserFieldsPage m_userFieldsPage;
    CRecordAdminPage m_adminPage;
};
