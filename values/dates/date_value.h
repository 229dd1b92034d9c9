// The calendar date of the whole program: year, month and day, any of which may be
// missing (0), so that an event known only to the month or year can still be kept.
#pragma once

#include "platform/base/cstring.h"

#include <cstdint>

class CArchive;

struct DateValue {
    int year = 0;  // 0: no date
    int month = 0; // 1..12, 0: not given
    int day = 0;   // 1..31, 0: not given

    DateValue() = default;
    DateValue(int y, int m, int d) : year(y), month(m), day(d) {}

    bool IsGiven() const { return year != 0; }

    static BOOL Validate(int year, int month, int day, BOOL allowPartial, CString* error = nullptr);
    BOOL Set(int year, int month, int day, BOOL allowPartial, CString* error = nullptr);
    void Clear() { year = month = day = 0; }

    int Compare(const DateValue& other) const;
    BOOL IsBeforeToday() const;
    BOOL IsAfterToday() const;
    void SetToday();

    // A missing month or day becomes 1 first.
    void AddDays(int n);
    // Keeps the day as it is, even past the end of a shorter month; the count elements of
    // date formats step with this.
    void AddMonthsUnclamped(int n);
    // The day is held to the last day of the new month: 31 January plus one month is the
    // last day of February.
    void AddMonths(int n);
    void AddYears(int n) { year += n; }
    int DaysInMonth() const;
    // Local midnight at the start of the date (missing month or day taken as 1), in seconds
    // since 1 January 1970.
    std::int64_t ToTime() const;

    // Reading and writing by date formats (date_format.cpp).
    BOOL Parse(const char* text, const char* format, BOOL allowPartial, CString* error = nullptr);
    CString Format(const char* format, const DateValue& second) const;
    CString Format(const char* format) const;
};

bool operator==(const DateValue& a, const DateValue& b);

BOOL IsLeapYear(int year);
int DaysInMonth(int year, int month); // -1 for a month outside 1..12
int DayOfWeek(int year, int month, int day); // 1 Sunday .. 7 Saturday

struct YearDays {
    int start;        // day number of 1 January
    int end;          // day number of 1 January of the next year
    int monthLengths[12];
};
YearDays YearDayNumbers(int year);
int DayNumberOfDate(int day, int month, int year);
void DateOfDayNumber(int dayNumber, int& year, int& month, int& day);
DateValue DateOfDayNumber(int dayNumber);

// "1 week, 1 day", "2 weeks", "3 days", "0 days".
CString FormatDuration(int days);

// Archive form: version 0, given flag, then year (16 bits), month, day when given.
void WriteDateValue(CArchive& ar, const DateValue& date);
void ReadDateValue(CArchive& ar, DateValue& date);
