// The show record entry sheet in its two variants: the simplified one with a General page
// (the most used fields of the show, the class and the entry), and the full one with the
// Entry, Show and Class pages in its place; both go on with the Results page and the
// shared Notes, User Fields and Admin pages. The sheet's option word locks single show
// and class fields (ShowLockBit), so that a caller that fixed the show and the class lets
// the user fill in only the animal, the entry and the result.
#pragma once

#include "animals/ancestor_selector.h"
#include "contacts/contact_link.h"
#include "controls/calculator_button.h"
#include "controls/date_button.h"
#include "controls/word_list_edit.h"
#include "lists/items/item_chooser.h"
#include "records/entry/record_selector_field.h"
#include "records/entry/record_shared_pages.h"
#include "records/entry/record_sheet.h"

class CNamedItemList;

constexpr UINT IDD_SHOW_CLASS_PAGE = 866;
constexpr UINT IDD_SHOW_ENTRY_PAGE = 867;
constexpr UINT IDD_SHOW_RESULTS_PAGE = 869;
constexpr UINT IDD_SHOW_SHOW_PAGE = 870;
constexpr UINT IDD_SHOW_GENERAL_PAGE = 871;

// The controls of the show pages (the same id for the same field on every page).
enum ShowPageControl : int {
    IDC_SHOW_SEX = 41591, // and the next two radio buttons
    IDC_SHOW_JUDGE = 41596,
    IDC_SHOW_CLASS_NAME = 41597,
    IDC_SHOW_CLASS_NUMBER = 41598,
    IDC_SHOW_NUMBER_ENTERED = 41599,
    IDC_SHOW_NUMBER_SHOWN = 41600,
    IDC_SHOW_SPONSOR = 41601,
    IDC_SHOW_TYPE = 41602,
    IDC_SHOW_CLASS_TYPES = 41603,
    IDC_SHOW_ENTRY_FEE = 41604,
    IDC_SHOW_ENTERED_ON = 41605,
    IDC_SHOW_ANIMAL = 41606,
    IDC_SHOW_CATALOGUE_NUMBER = 41607,
    IDC_SHOW_PRIZE_MONEY = 41608,
    IDC_SHOW_BV = 41614,
    IDC_SHOW_RBV = 41615,
    IDC_SHOW_BIS = 41616,
    IDC_SHOW_BIS_CHILD = 41617,
    IDC_SHOW_RBIS = 41619,
    IDC_SHOW_BOS = 41624,
    IDC_SHOW_CC = 41645,
    IDC_SHOW_RES_CC = 41646,
    IDC_SHOW_GCC = 41648,
    IDC_SHOW_RES_GCC = 41649,
    IDC_SHOW_GPC = 41650,
    IDC_SHOW_RES_GPC = 41651,
    IDC_SHOW_PC = 41655,
    IDC_SHOW_RES_PC = 41656,
    IDC_SHOW_PLACINGS = 41666,
    IDC_SHOW_COMMENTS = 41667,
    IDC_SHOW_OTHER_AWARDS = 41668,
    IDC_SHOW_PLACING = 41669,
    IDC_SHOW_POINTS = 41670,
    IDC_SHOW_CLOSING_DATE = 41671,
    IDC_SHOW_DATE = 41672,
    IDC_SHOW_KINDS_OF_SHOW = 41673,
    IDC_SHOW_BIS_JUDGE = 41674,
    IDC_SHOW_MANAGER = 41675,
    IDC_SHOW_ORGANISING_BODY = 41676,
    IDC_SHOW_STATUSES = 41678,
    IDC_SHOW_LOCATION = 41679,
    IDC_SHOW_KIND = 41680,
    IDC_SHOW_NAME = 41681,
    IDC_SHOW_STATUS = 41682,
    IDC_SHOW_MORE_FIELDS = 41368,
};

// The page base of the show pages: the show's and the class's fields by kind, each bound
// only when the page's template has its control, and the lock mask applied to them.
class CShowRecordPage : public CRecordPage {
    DECLARE_DYNAMIC(CShowRecordPage)
public:
    CShowRecordPage(CRecord* record, UINT templateId, const int* fields);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Whether the page's template holds the control.
    BOOL Has(int controlId) const;
    // The option word the page was given (the sheet's).
    DWORD Options() const;
    // Runs the organiser of one of the four show lists for its list button, then refills
    // the chooser and selects what the organiser chose; TRUE when the list changed.
    BOOL OrganiseList(int buttonId);

    CAncestorSelector m_animal;
    CContactLink m_judge;
    CContactLink m_bisJudge;
    CContactLink m_showManager;
    CContactLink m_organisingBody;
    CDateBrowseButton m_showDateButton;
    CDateBrowseButton m_closingDateButton;
    CDateBrowseButton m_enteredButton;
    CCalculatorButton m_entryFeeButton;
    CCalculatorButton m_prizeMoneyButton;
    CWordListEdit m_location;
    CWordListEdit m_sponsor;
    CWordListEdit m_otherAwards;
    CWordListEdit m_comments;
    CWordListEdit m_classNumber;
    CWordListEdit m_catalogueNumber;
    CWordListEdit m_numberEntered;
    CWordListEdit m_numberShown;
    CWordListEdit m_points;
    CDocItemChooser m_kind;
    CDocItemChooser m_status;
    CDocItemChooser m_type;
    CDocItemChooser m_placing;

protected:
    void ApplyLocks();
    void FillNameCombo(int controlId, BOOL showNames);
    void ExchangeNameCombo(CDataExchange* pDX, int controlId, int fieldId);
    CNamedItemList* ListOf(int buttonId) const;
    CItemChooser* ChooserOf(int buttonId);

    const int* m_pFields;
};

class CShowRecordGeneralPage : public CShowRecordPage {
    DECLARE_DYNAMIC(CShowRecordGeneralPage)
public:
    explicit CShowRecordGeneralPage(CRecord* record);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CShowRecordEntryPage : public CShowRecordPage {
    DECLARE_DYNAMIC(CShowRecordEntryPage)
public:
    explicit CShowRecordEntryPage(CRecord* record);
};

class CShowRecordShowPage : public CShowRecordPage {
    DECLARE_DYNAMIC(CShowRecordShowPage)
public:
    explicit CShowRecordShowPage(CRecord* record);
};

class CShowRecordClassPage : public CShowRecordPage {
    DECLARE_DYNAMIC(CShowRecordClassPage)
public:
    explicit CShowRecordClassPage(CRecord* record);
};

class CShowRecordResultsPage : public CShowRecordPage {
    DECLARE_DYNAMIC(CShowRecordResultsPage)
public:
    explicit CShowRecordResultsPage(CRecord* record);
};

class CShowRecordSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CShowRecordSheet)
public:
    CShowRecordSheet(CRecord* record, BOOL newRecord, DWORD options, const char* caption, CWnd* parent);
    ~CShowRecordSheet() override;

    BOOL IsSimplified() const { return (m_nEntryFlags & 0x2000000) != 0; }

    CShowRecordGeneralPage m_generalPage;
    CShowRecordEntryPage m_entryPage;
    CShowRecordShowPage m_showPage;
    CShowRecordClassPage m_classPage;
    CShowRecordResultsPage m_resultsPage;
    CRecordNotesPage m_notesPage;
    CRecordUserFieldsPage m_userFieldsPage;
    CRecordAdminPage m_adminPage;
};

// The text of "Want More Fields? - Click Here" on the General page.
CString ShowMoreFieldsText();
