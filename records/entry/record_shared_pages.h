// The three pages every record type of the main database adds after its own: Notes, User
// Fields and Admin (the creation and update stamps, the source, the history and the
// counts of the records that link here).
#pragma once

#include "controls/browse_button.h"
#include "controls/calculator_button.h"
#include "controls/date_button.h"
#include "controls/word_list_edit.h"
#include "records/entry/record_entry_windows.h"

// The standard templates of the pages; record types may pass their own with the same ids.
constexpr UINT IDD_RECORD_NOTES_PAGE = 803;
constexpr UINT IDD_RECORD_USER_FIELDS_PAGE = 804;
constexpr UINT IDD_RECORD_ADMIN_PAGE = 801;

class CRecordNotesPage : public CRecordPageBase {
    DECLARE_DYNAMIC(CRecordNotesPage)
public:
    static constexpr int IDC_NOTES = 39398;
    CRecordNotesPage(CRecord* record, UINT templateId = IDD_RECORD_NOTES_PAGE);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CWordListEdit m_notesEdit;
};

class CRecordUserFieldsPage : public CRecordPageBase {
    DECLARE_DYNAMIC(CRecordUserFieldsPage)
public:
    static constexpr int IDC_FIRST_TEXT = 39419;
    static constexpr int IDC_FIRST_DATE = 39404;
    static constexpr int IDC_FIRST_FLAG = 39409;
    static constexpr int IDC_FIRST_CURRENCY = 39399;
    static constexpr int IDC_FIRST_COUNT = 39414;
    static const int kTextFields[5];

    CRecordUserFieldsPage(CRecord* record, UINT templateId = IDD_RECORD_USER_FIELDS_PAGE);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CWordListEdit m_textEdits[5];
    CCalculatorButton m_calculatorButtons[5];
    CDateBrowseButton m_dateButtons[5];
};

class CRecordAdminPage : public CRecordPageBase {
    DECLARE_DYNAMIC(CRecordAdminPage)
public:
    static constexpr int IDC_AUTO_CREATED = 39380;
    static constexpr int IDC_AUTO_UPDATED = 39381;
    static constexpr int IDC_DATE_CREATED = 39382;
    static constexpr int IDC_DATE_UPDATED = 39383;
    static constexpr int IDC_HISTORY = 39384;
    static constexpr int IDC_SOURCE = 39385;
    static constexpr int IDC_FIRST_COUNT = 39386;
    static constexpr int IDC_TIME_CREATED = 39396;
    static constexpr int IDC_TIME_UPDATED = 39397;

    CRecordAdminPage(CRecord* record, UINT templateId = IDD_RECORD_ADMIN_PAGE);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnAutoCreated();
    void OnAutoUpdated();

    BOOL m_bInitialised = FALSE;
    CWordListEdit m_sourceEdit;
    CWordListEdit m_historyEdit;
    CDateBrowseButton m_createdDateButton;
    CDateBrowseButton m_updatedDateButton;
    CWordListEdit m_countEdits[10];

private:
    // The exchange object that keeps the entry's stamps: the sheet's, else the page's own.
    CRecordFieldExchange& StampOwner();
    void ApplyAuto(int checkId, int dateId, int timeId, CDateBrowseButton& button, const DateValue& date, LONG minutes);
};
