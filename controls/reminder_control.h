// The moment that depends on an appointment (when its reminder fires, when it is deleted
// automatically), set in one of three ways chosen by radio buttons: an exact date and time,
// a number of days, hours or minutes before or after the appointment, or not at all. The
// object runs one such group of controls inside a page: it attaches them, switches the two
// halves on and off with the radios, gives them hints, and exchanges and checks the moment.
#pragma once

#include "controls/browse_button.h"
#include "controls/date_button.h"
#include "controls/item_boxes.h"
#include "values/dates/date_value.h"
#include "values/dates/time_of_day.h"

class CDataExchange;
class CDateTimeReminder;
class CHintManager;

// A radio button of the group: it keeps its own look and tells the reminder when clicked.
class CReminderModeButton : public CBrowseButton {
public:
    CReminderModeButton() = default;
    CDateTimeReminder* m_pReminder = nullptr;

protected:
    BOOL OnClicked() override;
};

class CDateTimeReminder {
public:
    enum Mode { Exact = 0, Relative = 1, None = 2 };
    enum Units { Days = 0, Hours = 1, Minutes = 2 };

    CDateTimeReminder(BOOL before, const char* name, const char* referenceName, int exactRadioId,
                      int relativeRadioId, int noneRadioId, int dateEditId, int timeEditId, int labelId,
                      int unitsComboId, int numberEditId, int secondLabelId);
    CDateTimeReminder(const CDateTimeReminder&) = delete;
    CDateTimeReminder& operator=(const CDateTimeReminder&) = delete;

    // phrase: "you will be reminded of the appointment/task"; preposition: "before".
    void SetHints(CHintManager* hints, CWnd* dialog, const char* name, const char* phrase, const char* preposition);
    // Enables the half of the group that the checked radio chooses.
    void UpdateControls();
    // Called from the page's own exchange with the appointment's date and time.
    void DoDataExchange(CDataExchange* pDX, const DateValue& referenceDate, const TimeOfDay& referenceTime,
                        BOOL pastAllowed);

    DateValue m_date;
    TimeOfDay m_time;
    DateValue m_defaultDate;
    TimeOfDay m_defaultTime;
    BOOL m_bBefore;
    CString m_strName;
    CString m_strReferenceName;
    int m_nExactRadioId;
    int m_nRelativeRadioId;
    int m_nNoneRadioId;
    int m_nDateEditId;
    int m_nTimeEditId;
    int m_nLabelId;
    int m_nUnitsComboId;
    int m_nNumberEditId;
    int m_nSecondLabelId;
    int m_nUnits;
    int m_nMode;
    int m_nNumber;
    CReminderModeButton m_modeButtons[3];
    CItemComboBox m_unitsCombo;
    CDateBrowseButton m_dateButton;

private:
    [[noreturn]] void FailOn(CDataExchange* pDX, int controlId, const CString& message);
};
