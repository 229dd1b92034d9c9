// The clock time of appointments, reminders and the other time fields: minutes since
// midnight, with -1 (any value outside 0..1439) for no time.
#pragma once

#include "platform/base/cstring.h"

class CArchive;

struct TimeOfDay {
    int minutes = -1;

    bool IsGiven() const { return minutes >= 0 && minutes <= 1439; }
    void SetNow();
    static BOOL Validate(int hours, int minutes, CString* error = nullptr);
    BOOL Set(int hours, int minutes, CString* error = nullptr);
    // 12-hour ("7:30pm", "7 pm") or 24-hour typing by the preference "Use24HourClock".
    BOOL Parse(const char* text, CString* error = nullptr);
    CString Format() const;
};

// The result of exchanging a time with an edit control's text: the message to show when
// the text is refused (empty when accepted). Flags: 1 a time is required, 2 no checking.
// After a successful save the text is emptied when the time is not given.
CString ExchangeTimeOfDayText(BOOL saving, CString& text, TimeOfDay& value, int flags);

// Archive form: one 16-bit word, minutes + 1 (0 for no time).
void WriteTimeOfDay(CArchive& ar, const TimeOfDay& time);
void ReadTimeOfDay(CArchive& ar, TimeOfDay& time);
