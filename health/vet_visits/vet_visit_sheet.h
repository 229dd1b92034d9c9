// The vet record entry sheet: the General page with the animal, the vet, the date of the
// visit, the fee and a one-line summary; then the shared Notes, User Fields and Admin pages.
#pragma once

#include "animals/ancestor_selector.h"
#include "contacts/contact_link.h"
#include "controls/calculator_button.h"
#include "controls/date_button.h"
#include "controls/word_list_edit.h"
#include "health/vet_visits/vet_visit_record.h"
#include "records/entry/record_selector_field.h"
#include "records/entry/record_shared_pages.h"
#include "records/entry/record_sheet.h"

constexpr UINT IDD_VET_VISIT_PAGE = 889;

class CVetVisitPage : public CRecordPage {
    DECLARE_DYNAMIC(CVetVisitPage)
public:
    static constexpr int IDC_ANIMAL = 41716;
    static constexpr int IDC_VET = 41717;
    static constexpr int IDC_DATE = 41715;
    static constexpr int IDC_FEE = 41714;
    static constexpr int IDC_SUMMARY = 41718;

    explicit CVetVisitPage(CRecord* record);
    BOOL OnInitDialog() override;
    // On save, an empty summary is asked about: No keeps the page open.
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CAncestorSelector m_animal;
    CContactLink m_vet;
    CDateBrowseButton m_dateButton;
    CCalculatorButton m_feeButton;
    CWordListEdit m_summary;
    BOOL m_bEmptySummaryAccepted = FALSE;
};

class CVetVisitSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CVetVisitSheet)
public:
    CVetVisitSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent);
    ~CVetVisitSheet() override;
    // A new visit without a date is given today's.
    BOOL OnInitDialog() override;

    CVetVisitPage m_generalPage;
    CRecordNotesPage m_notesPage;
    CRecordUserFieldsPage m_userFieldsPage;
    CRecordAdminPage m_adminPage;
};
