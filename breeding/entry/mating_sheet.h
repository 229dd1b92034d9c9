// The mating entry sheet: the General page with every mating field but the notes, user
// and history fields, then the shared Notes, User Fields and Admin pages. The General page
// fills two defaults for a new mating (today as start date, the preferred days until the
// young may leave) and refuses dates in the wrong order.
#pragma once

#include "animals/ancestor_selector.h"
#include "controls/calculator_button.h"
#include "controls/date_button.h"
#include "controls/word_list_edit.h"
#include "records/entry/record_shared_pages.h"
#include "records/entry/record_sheet.h"

constexpr UINT IDD_MATING_PAGE = 857;

class CMatingPage : public CRecordPage {
    DECLARE_DYNAMIC(CMatingPage)
public:
    static constexpr int IDC_FATHER = 41526;
    static constexpr int IDC_MOTHER = 41529;
    static constexpr int IDC_START_DATE = 41535;
    static constexpr int IDC_END_DATE = 41525;
    static constexpr int IDC_TAG = 41538;
    static constexpr int IDC_FEE = 41527;
    static constexpr int IDC_COSTS = 41521;
    static constexpr int IDC_REASON_FOR_COSTS = 41522;
    static constexpr int IDC_DIET = 41530;
    static constexpr int IDC_AVG_BIRTH_WEIGHT = 41519;
    static constexpr int IDC_BIRTH_WEIGHT_RANGE = 41520;
    static constexpr int IDC_DATE_OF_BIRTH = 41524;
    static constexpr int IDC_READY_IN = 41534;
    static constexpr int IDC_LITTER_REG_NO = 41528;
    static constexpr int IDC_NUMBER_LIVE = 41532;
    static constexpr int IDC_NUMBER_DIED = 41531;
    static constexpr int IDC_SURVIVING_MALES = 41537;
    static constexpr int IDC_SURVIVING_FEMALES = 41536;

    explicit CMatingPage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CDateBrowseButton m_startDateButton;
    CDateBrowseButton m_endDateButton;
    CDateBrowseButton m_dateOfBirthButton;
    CAncestorSelector m_father;
    CAncestorSelector m_mother;
    CCalculatorButton m_feeButton;
    CCalculatorButton m_costsButton;
    CWordListEdit m_dietEdit;

private:
    // Refuses the save (message and Fail) when the dates are out of order.
    void CheckDateOrder(CDataExchange* pDX);
    void ExchangeReadyIn(CDataExchange* pDX);
    void MarkOrLabel(bool label);
};

class CMatingSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CMatingSheet)
public:
    CMatingSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent);
    ~CMatingSheet() override;
    BOOL OnInitDialog() override;

    CMatingPage m_matingPage;
    CRecordNotesPage m_notesPage;
    CRecordUserFieldsPage m_userFieldsPage;
    CRecordAdminPage m_adminPage;
};

// The texts of the page's refusals, terms not yet expanded.
extern const char* const kMatingEndBeforeStartText;
extern const char* const kMatingBirthBeforeEndText;
extern const char* const kMatingBirthBeforeStartText;
extern const char* const kMatingReadyInRangeText;
