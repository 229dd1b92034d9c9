#include "values/dates/time_of_day.h"

#include "core/text/value_text.h"
#include "platform/files/archive.h"
#include "platform/base/exceptions.h"
#include "platform/base/time.h"
#include "values/locale/value_preferences.h"

#include <cctype>

void TimeOfDay::SetNow()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    minutes = now.wHour * 60 + now.wMinute;
}

BOOL TimeOfDay::Validate(int hours, int mins, CString* error)
{
    if (hours < 0 || hours > 23) {
        if (error)
            *error = "Invalid hour";
        return FALSE;
    }
    if (mins < 0 || mins > 59) {
        if (error)
            *error = "Invalid minute";
        return FALSE;
    }
    return TRUE;
}

BOOL TimeOfDay::Set(int hours, int mins, CString* error)
{
    if (!Validate(hours, mins, error))
        return FALSE;
    minutes = hours * 60 + mins;
    return TRUE;
}

BOOL TimeOfDay::Parse(const char* text, CString* error)
{
    if (error)
        error->Empty();
    if (!text || !*text) {
        minutes = -1;
        return TRUE;
    }
    const bool clock24 = Use24HourClock() != FALSE;
    CString suffix;
    if (error) {
        suffix = "\n\nExpected format is 'HH:MM";
        if (!clock24)
            suffix += "am/pm";
        suffix += "', e.g. '7:30";
        if (!clock24)
            suffix += "pm";
        suffix += "'.";
    }
    auto fail = [&](const char* message) {
        if (error)
            *error = CString(message) + suffix;
        return FALSE;
    };
    CString trimmed(text);
    trimmed.Trim(" ");
    if (trimmed.IsEmpty()) {
        minutes = -1;
        return TRUE;
    }
    CString hourText;
    CString minuteText;
    CString rest;
    int colon = trimmed.Find(':');
    if (colon >= 0) {
        hourText = trimmed.Left(colon);
        rest = trimmed.Mid(colon + 1);
    } else {
        rest = trimmed;
    }
    int digits = 0;
    while (digits < rest.GetLength() && std::isdigit(static_cast<unsigned char>(rest[digits])))
        ++digits;
    if (colon >= 0)
        minuteText = rest.Left(digits);
    else
        hourText = rest.Left(digits);
    CString word = rest.Mid(digits);
    hourText.Trim(" ");
    minuteText.Trim(" ");
    word.Trim(" ");
    if (hourText.IsEmpty())
        return fail("Hour is missing");
    int hour = 0;
    if (!TextToInt32(hourText, &hour))
        return fail("Invalid hour");
    bool am = false;
    bool pm = false;
    if (!word.IsEmpty()) {
        if (word.CompareNoCase("am") == 0)
            am = true;
        else if (word.CompareNoCase("pm") == 0)
            pm = true;
        else
            return fail("Invalid time");
    }
    if (!am && !pm && hour >= 13 && hour <= 23) {
        hour -= 12;
        pm = true;
    }
    bool twelveHour = am || pm || !clock24;
    if (twelveHour ? (hour < 1 || hour > 12) : (hour < 0 || hour > 23))
        return fail("Invalid hour");
    if (pm) {
        if (hour != 12)
            hour += 12;
    } else if (am) {
        if (hour == 12)
            hour = 0;
    } else if (!clock24 && hour >= 1 && hour <= 7) {
        hour += 12;
    }
    int minute = 0;
    if (!minuteText.IsEmpty() && (!TextToInt32(minuteText, &minute) || minute < 0 || minute > 59))
        return fail("Invalid Minute");
    CString setError;
    if (!Set(hour, minute, error ? &setError : nullptr))
        return fail(setError);
    return TRUE;
}

CString TimeOfDay::Format() const
{
    CString text;
    if (!IsGiven())
        return text;
    int hour = minutes / 60;
    int minute = minutes % 60;
    if (Use24HourClock())
        text.Format("%02d:%02d", hour, minute);
    else if (hour > 11)
        text.Format("%d:%02dpm", hour == 12 ? 12 : hour - 12, minute);
    else
        text.Format("%d:%02dam", hour == 0 ? 12 : hour, minute);
    return text;
}

CString ExchangeTimeOfDayText(BOOL saving, CString& text, TimeOfDay& value, int flags)
{
    if (!saving) {
        text = value.Format();
        return CString();
    }
    CString error;
    BOOL parsed = value.Parse(text, &error);
    if (!(flags & 2)) {
        if (!parsed)
            return error;
        if ((flags & 1) && !value.IsGiven())
            return "A time is required here";
    }
    if (!value.IsGiven())
        text = value.Format();
    return CString();
}

void WriteTimeOfDay(CArchive& ar, const TimeOfDay& time)
{
    WORD stored = time.IsGiven() ? static_cast<WORD>(time.minutes + 1) : 0;
    ar << stored;
}

void ReadTimeOfDay(CArchive& ar, TimeOfDay& time)
{
    WORD stored = 0;
    ar >> stored;
    if (stored >= 1441)
        AfxThrowArchiveException(CArchiveException::genericException);
    time.minutes = static_cast<int>(stored) - 1;
}
