// The vaccination entry sheet: the General page with the animal, the vet, the date given
// and eight vaccine rows (a type chosen from the database's vaccination types or typed, a
// brand, batch numbers and a Clear button each), and a button that organises the
// vaccination types; then the shared Notes, User Fields and Admin pages.
#pragma once

#include "animals/ancestor_selector.h"
#include "contacts/contact_link.h"
#include "controls/date_button.h"
#include "controls/item_boxes.h"
#include "controls/word_list_edit.h"
#include "health/vaccinations/vaccination_record.h"
#include "records/entry/record_selector_field.h"
#include "records/entry/record_shared_pages.h"
#include "records/entry/record_sheet.h"

constexpr UINT IDD_VACCINATION_PAGE = 853;

class CVaccinationPage : public CRecordPage {
    DECLARE_DYNAMIC(CVaccinationPage)
public:
    static constexpr int IDC_ANIMAL = 41491;
    static constexpr int IDC_VET = 41492;
    static constexpr int IDC_DATE = 41489;
    static constexpr int IDC_TYPES = 41490;
    // Row n (1 to 8): its type combo, brand edit, batch edit and Clear button.
    static constexpr int TypeId(int n) { return 41508 + n; }
    static constexpr int BrandId(int n) { return 41500 + n; }
    static constexpr int BatchId(int n) { return 41492 + n; }
    static constexpr int ClearId(int n) { return 41480 + n; }

    explicit CVaccinationPage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateControlsUI() override;

    // Whether row n (1 to 8) shows anything: a type, a brand or batch numbers.
    BOOL RowHasContent(int n);
    // Empties the row's three controls and puts the focus on its type.
    void ClearRow(int n);
    // The organiser of the database's vaccination types; after a change every type combo
    // lists the types again, keeping its text.
    void OrganiseTypes();
    // The animal selector chose a record: with no vet chosen yet, the animal's usual vet.
    void OnAnimalChosen(DWORD animal);
    // The names of the database's vaccination types, sorted.
    CStringArray GetTypeNames() const;

    CAncestorSelector m_animal;
    CContactLink m_vet;
    CDateBrowseButton m_dateButton;
    CItemComboBox m_types[kJabRowCount];
    CWordListEdit m_brands[kJabRowCount];
};

class CVaccinationSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CVaccinationSheet)
public:
    CVaccinationSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent);
    ~CVaccinationSheet() override;
    // A new vaccination without a date is given today's.
    BOOL OnInitDialog() override;

    CVaccinationPage m_generalPage;
    CRecordNotesPage m_notesPage;
    CRecordUserFieldsPage m_userFieldsPage;
    CRecordAdminPage m_adminPage;
};
