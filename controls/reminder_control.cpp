#include "controls/reminder_control.h"

#include "controls/combo_functions.h"
#include "controls/control_ddx.h"
#include "controls/time_dlg.h"
#include "core/desktop/ddx_helpers.h"
#include "platform/dialogs/ddx.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/hint_manager.h"
#include "ui/windows/my_dialog.h"
#include "values/ddx_values.h"

BOOL CReminderModeButton::OnClicked()
{
    if (m_pReminder)
        m_pReminder->UpdateControls();
    return TRUE;
}

CDateTimeReminder::CDateTimeReminder(BOOL before, const char* name, const char* referenceName, int exactRadioId,
                                     int relativeRadioId, int noneRadioId, int dateEditId, int timeEditId,
                                     int labelId, int unitsComboId, int numberEditId, int secondLabelId)
    : m_bBefore(before), m_strName(name), m_strReferenceName(referenceName), m_nExactRadioId(exactRadioId),
      m_nRelativeRadioId(relativeRadioId), m_nNoneRadioId(noneRadioId), m_nDateEditId(dateEditId),
      m_nTimeEditId(timeEditId), m_nLabelId(labelId), m_nUnitsComboId(unitsComboId), m_nNumberEditId(numberEditId),
      m_nSecondLabelId(secondLabelId), m_nUnits(Days), m_nMode(None), m_nNumber(0)
{
    for (CReminderModeButton& button : m_modeButtons)
        button.m_pReminder = this;
}

void CDateTimeReminder::SetHints(CHintManager* hints, CWnd* dialog, const char* name, const char* phrase,
                                 const char* preposition)
{
    if (!hints || !dialog)
        return;
    CString text;
    text.Format("Click here to select the exact date+time at which %s.", phrase);
    hints->SetHintById(dialog, m_nExactRadioId, text);
    text.Format("Click here to select the number of days/hours/minutes %s which %s.", preposition, phrase);
    hints->SetHintById(dialog, m_nRelativeRadioId, text);
    text.Format("Click here to disable the %s.", name);
    hints->SetHintById(dialog, m_nNoneRadioId, text);
    text.Format("Enter the date on which %s.", phrase);
    hints->SetHintById(dialog, m_nDateEditId, text);
    text.Format("Enter the time at which %s.", phrase);
    text += "\r\n\r\nTimes are either entered using the 24 hour clock, or using am/pm style. This is a user "
            "preference setting - to change it, select Preferences from the Configure menu, click onto the Misc "
            "tab and tick or clear the 'Use 24 hour clock' option as required.\r\n\r\nIf you have not opted to "
            "use the 24 hour clock, then if you enter a time without specifying am or pm, ~AppName~ will assume "
            "that if the hour is less than 8, then the time is in the afternoon; this means that you can enter "
            "times between 8:00am and 7:59pm without having to give the am/pm part.";
    hints->SetHintById(dialog, m_nTimeEditId, text);
    text.Format("Enter the number of days/hours/minutes %s which %s.", preposition, phrase);
    hints->SetHintById(dialog, m_nNumberEditId, text);
    hints->SetHintById(dialog, m_nUnitsComboId, text);
}

void CDateTimeReminder::UpdateControls()
{
    CWnd* exact = m_modeButtons[0].GetSafeHwnd() ? &m_modeButtons[0] : nullptr;
    if (!exact)
        return;
    int mode = GetCheckedRadioIndex(exact);
    if (mode < 0)
        mode = Exact;
    else if (mode > 1)
        mode = None;
    m_nMode = mode;
    CWnd* parent = exact->GetParent();
    EnableDialogControls(parent, mode == Exact, m_nDateEditId, m_nLabelId, m_nTimeEditId, 0);
    if (m_dateButton.GetSafeHwnd())
        m_dateButton.EnableWithBuddy(mode == Exact);
    EnableDialogControls(parent, mode == Relative, m_nNumberEditId, m_nUnitsComboId, m_nSecondLabelId, 0);
}

void CDateTimeReminder::FailOn(CDataExchange* pDX, int controlId, const CString& message)
{
    pDX->PrepareCtrl(controlId);
    ErrorBox(nullptr, 0, "%s", message.GetString());
    pDX->Fail();
}

void CDateTimeReminder::DoDataExchange(CDataExchange* pDX, const DateValue& referenceDate,
                                       const TimeOfDay& referenceTime, BOOL pastAllowed)
{
    DDX_ControlButton(pDX, m_nExactRadioId, m_modeButtons[0]);
    DDX_ControlButton(pDX, m_nRelativeRadioId, m_modeButtons[1]);
    DDX_ControlButton(pDX, m_nNoneRadioId, m_modeButtons[2]);
    DDX_ControlDlgFont(pDX, m_nUnitsComboId, m_unitsCombo);
    if (!m_dateButton.GetSafeHwnd() && pDX->m_pDlgWnd) {
        CWnd* edit = pDX->m_pDlgWnd->GetDlgItem(m_nDateEditId);
        CWnd* next = edit ? edit->GetWindow(GW_HWNDNEXT) : nullptr;
        if (next && next->GetSafeHwnd())
            m_dateButton.Attach(GetWindowHintSource(pDX->m_pDlgWnd), nullptr, next->GetSafeHwnd());
    }

    const BOOL saving = pDX->m_bSaveAndValidate;
    if (!saving) {
        if (!m_time.IsGiven())
            m_time = m_defaultTime;
        if (!m_date.IsGiven())
            m_date = m_defaultDate;
        m_nMode = (m_date.IsGiven() && m_time.IsGiven()) ? Exact : None;
    }
    DDX_RadioIndexRange(0, 2, pDX, m_nExactRadioId, m_nMode);
    DDX_Date(pDX, m_nDateEditId, m_date, m_nMode == Exact ? 0 : 4);
    DDX_TimeOfDay(pDX, m_nTimeEditId, m_time, m_nMode == Exact ? 0 : 2);
    DDX_ComboChoice(0, 2, pDX, m_nUnitsComboId, m_nUnits, "Days,Hours,Minutes");
    DDX_Text(pDX, m_nNumberEditId, m_nNumber);
    if (!saving) {
        UpdateControls();
        return;
    }

    CString message;
    if (m_nMode == Exact) {
        if (!m_date.IsGiven()) {
            message.Format("You need to enter the date for the %s", m_strName.GetString());
            FailOn(pDX, m_nDateEditId, message);
        }
        if (!m_time.IsGiven())
            m_time = m_defaultTime;
        if (!m_time.IsGiven()) {
            message.Format("You need to enter the time for the %s", m_strName.GetString());
            FailOn(pDX, m_nTimeEditId, message);
        }
    } else if (m_nMode == Relative) {
        pDX->PrepareEditCtrl(m_nNumberEditId);
        DDV_MinMaxInt(pDX, m_nNumber, 1, 1000);
        DateValue date = referenceDate;
        TimeOfDay time = referenceTime;
        const int sign = m_bBefore ? -1 : 1;
        switch (m_nUnits) {
        case Days:
            date.AddDays(sign * m_nNumber);
            time.Set(0, 0);
            break;
        case Hours:
            AddMinutes(date, time, sign * m_nNumber * 60);
            break;
        default:
            AddMinutes(date, time, sign * m_nNumber);
            break;
        }
        m_date = date;
        m_time = time;
    } else {
        m_date.Clear();
        m_time = TimeOfDay();
    }

    if (!m_date.IsGiven() || !m_time.IsGiven())
        return;
    if (!pastAllowed && IsInPast(m_date, m_time)) {
        message.Format("You may not set the %s to be in the past.", m_strName.GetString());
        FailOn(pDX, m_nExactRadioId, message);
    }
    const int order = CompareDateAndTime(m_date, m_time, referenceDate, referenceTime);
    if (m_bBefore && order >= 0) {
        message.Format("The %s must be set prior to the %s.", m_strName.GetString(), m_strReferenceName.GetString());
        FailOn(pDX, m_nExactRadioId, message);
    }
    if (!m_bBefore && order <= 0) {
        message.Format("The %s must be set after the %s.", m_strName.GetString(), m_strReferenceName.GetString());
        FailOn(pDX, m_nExactRadioId, message);
    }
}
