// The appointment entry sheet: the General page with every appointment field but the
// notes, user and admin fields (date, time and description, the animal and the contact,
// the repeats, the reminder and the automatic deletion, Done and the two flags that depend
// on it); then the shared Notes, User Fields and Admin pages.
#pragma once

#include "animals/ancestor_selector.h"
#include "controls/date_button.h"
#include "controls/item_boxes.h"
#include "controls/reminder_control.h"
#include "controls/word_list_edit.h"
#include "records/entry/record_selector_field.h"
#include "records/entry/record_shared_pages.h"
#include "records/entry/record_sheet.h"

constexpr UINT IDD_APPOINTMENT_PAGE = 407;

class CAppointmentGeneralPage : public CRecordPage {
    DECLARE_DYNAMIC(CAppointmentGeneralPage)
public:
    static constexpr int IDC_DATE = 39044;
    static constexpr int IDC_DATE_LABEL = 39065;
    static constexpr int IDC_REPEAT_COUNT = 39062;
    static constexpr int IDC_TIME = 39064;
    static constexpr int IDC_INTERVAL_LABEL = 39066;
    static constexpr int IDC_INTERVAL = 39060;
    static constexpr int IDC_INTERVAL_SPIN = 39067;
    static constexpr int IDC_INTERVAL_UNITS = 39061;
    static constexpr int IDC_DESCRIPTION = 39063;
    static constexpr int IDC_ANIMAL = 39048;
    static constexpr int IDC_CONTACT = 39049;
    static constexpr int IDC_DONE = 39045;
    static constexpr int IDC_ONLY_DELETE_WHEN_DONE = 39046;
    static constexpr int IDC_ONLY_REMIND_WHEN_NOT_DONE = 39047;

    explicit CAppointmentGeneralPage(CRecord* record);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The interval controls are enabled exactly when the repeat count is a whole number
    // above 0.
    void OnRepeatCountChanged();

    CDateBrowseButton m_dateButton;
    CWordListEdit m_description;
    CAncestorSelector m_animal;
    CRecordSelectorField m_contact;
    CDateTimeReminder m_reminder;
    CDateTimeReminder m_autoDelete;
    CWordListEdit m_interval;
    CItemComboBox m_intervalUnits;

private:
    DWORD EntryFlags() const;
    void ExchangeRepeatPeriod(CDataExchange* pDX);
    bool m_bInitialised = false;
};

class CAppointmentSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CAppointmentSheet)
public:
    CAppointmentSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent);
    ~CAppointmentSheet() override;

    CAppointmentGeneralPage m_generalPage;
    CRecordNotesPage m_notesPage;
    CRecordUserFieldsPage m_userFieldsPage;
    CRecordAdminPage m_adminPage;
};

// The repeat period as the page shows it: an amount and a unit (0 days, 1 hours,
// 2 minutes). A period not above 0 shows as 0 days.
void SplitRepeatPeriod(LONG minutes, int& amount, int& unit);
// The period in minutes of an amount in a unit.
LONG JoinRepeatPeriod(int amount, int unit);
