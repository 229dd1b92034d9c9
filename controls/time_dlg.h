// One time of day asked in a small dialog, and the two operations on a date together with
// a time that reminders and appointments use: moving it by minutes, and asking whether it
// has passed.
#pragma once

#include "platform/base/cstring.h"
#include "ui/windows/my_dialog.h"
#include "values/dates/date_value.h"
#include "values/dates/time_of_day.h"

// Moves the date and time by a number of minutes, whole days carried into the date. A time
// that is not given counts as midnight, so a reminder built from a date alone lands on
// whole minutes of that date.
void AddMinutes(DateValue& date, TimeOfDay& time, int minutes);

// -1, 0 or 1. Dates compare by year, then by month and day only where both give them (a
// date without a month equals every date of its year); equal dates compare by time.
int CompareDateAndTime(const DateValue& date, const TimeOfDay& time, const DateValue& otherDate,
                       const TimeOfDay& otherTime);

// At or before the present minute.
bool IsInPast(const DateValue& date, const TimeOfDay& time);

class CTimeDlg : public CMyDialog {
public:
    explicit CTimeDlg(CWnd* parent = nullptr);

    TimeOfDay m_time;
    // Replaces the template's question when not empty.
    CString m_prompt;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
