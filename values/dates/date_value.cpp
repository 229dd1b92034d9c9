#include "values/dates/date_value.h"

#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "platform/base/time.h"
#include "values/text/word_lists.h"

#include <ctime>

namespace {

const int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int FloorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

void SetError(CString* error, const char* text)
{
    if (error)
        *error = text;
}

} // namespace

BOOL IsLeapYear(int year) { return (year % 400 == 0) || (year % 4 == 0 && year % 100 != 0); }

int DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return -1;
    return month == 2 && IsLeapYear(year) ? 29 : kMonthLengths[month - 1];
}

int DayOfWeek(int year, int month, int day)
{
    int a = (14 - month) / 12;
    int y = year - a;
    int m = month + 12 * a - 2;
    return (day + y + y / 4 - y / 100 + y / 400 + (31 * m) / 12) % 7 + 1;
}

YearDays YearDayNumbers(int year)
{
    YearDays days{};
    days.start = 365 * year + FloorDiv(year, 4) - FloorDiv(year, 100) + FloorDiv(year, 400) -
                 (IsLeapYear(year) ? 1 : 0) + 1721061;
    int total = 0;
    for (int m = 0; m < 12; ++m) {
        days.monthLengths[m] = kMonthLengths[m] + (m == 1 && IsLeapYear(year) ? 1 : 0);
        total += days.monthLengths[m];
    }
    days.end = days.start + total;
    return days;
}

int DayNumberOfDate(int day, int month, int year)
{
    YearDays days = YearDayNumbers(year);
    int number = days.start + day - 1;
    for (int m = 1; m < month && m <= 12; ++m)
        number += days.monthLengths[m - 1];
    return number;
}

void DateOfDayNumber(int dayNumber, int& year, int& month, int& day)
{
    year = (dayNumber - 1721060) / 365;
    YearDays days = YearDayNumbers(year);
    for (;;) {
        if (dayNumber < days.start)
            --year;
        else if (dayNumber >= days.end)
            ++year;
        else
            break;
        days = YearDayNumbers(year);
    }
    int rest = dayNumber - days.start;
    month = 1;
    while (month < 12 && rest >= days.monthLengths[month - 1]) {
        rest -= days.monthLengths[month - 1];
        ++month;
    }
    day = rest + 1;
}

DateValue DateOfDayNumber(int dayNumber)
{
    DateValue date;
    DateOfDayNumber(dayNumber, date.year, date.month, date.day);
    return date;
}

bool operator==(const DateValue& a, const DateValue& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

BOOL DateValue::Validate(int year, int month, int day, BOOL allowPartial, CString* error)
{
    if (year < 1600) {
        SetError(error, "Year must be given");
        return FALSE;
    }
    if (month != 0 && (month < 1 || month > 12)) {
        SetError(error, "Invalid month");
        return FALSE;
    }
    if (month == 0 && !allowPartial) {
        SetError(error, "The month must be given");
        return FALSE;
    }
    if (day == 0) {
        if (allowPartial)
            return TRUE;
        SetError(error, "The day in the month must be given");
        return FALSE;
    }
    if (month != 0) {
        if (day >= 1 && day <= ::DaysInMonth(year, month))
            return TRUE;
        if (error) {
            const CStringArray& names = GetMonthNames(TRUE);
            CString name = month - 1 < names.GetSize() ? names[month - 1] : CString();
            error->Format("Invalid day of the month %d for %s %d", day, name.GetString(), year);
        }
        return FALSE;
    }
    SetError(error, "The day in the month must not be given unless the month is also given");
    return FALSE;
}

BOOL DateValue::Set(int y, int m, int d, BOOL allowPartial, CString* error)
{
    if (!Validate(y, m, d, allowPartial, error))
        return FALSE;
    year = y;
    month = m;
    day = d;
    return TRUE;
}

int DateValue::Compare(const DateValue& other) const
{
    if (year != other.year)
        return year < other.year ? -1 : 1;
    if (month != other.month)
        return month < other.month ? -1 : 1;
    if (day != other.day)
        return day < other.day ? -1 : 1;
    return 0;
}

namespace {

// Compares at the precision both dates have: a partial date in the same year or month
// counts as equal.
int CompareWithToday(const DateValue& date)
{
    DateValue today;
    today.SetToday();
    if (date.year != today.year)
        return date.year < today.year ? -1 : 1;
    if (date.month == 0 || today.month == 0)
        return 0;
    if (date.month != today.month)
        return date.month < today.month ? -1 : 1;
    if (date.day == 0 || today.day == 0 || date.day == today.day)
        return 0;
    return date.day < today.day ? -1 : 1;
}

} // namespace

BOOL DateValue::IsBeforeToday() const { return CompareWithToday(*this) < 0; }

BOOL DateValue::IsAfterToday() const { return CompareWithToday(*this) > 0; }

void DateValue::SetToday()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    year = now.wYear;
    month = now.wMonth;
    day = now.wDay;
}

void DateValue::AddDays(int n)
{
    if (month == 0)
        month = 1;
    if (day == 0)
        day = 1;
    DateOfDayNumber(DayNumberOfDate(day, month, year) + n, year, month, day);
}

void DateValue::AddMonthsUnclamped(int n)
{
    if (month == 0)
        month = 1;
    if (n >= 0) {
        month += n % 12;
        year += n / 12;
        if (month > 12) {
            month -= 12;
            year += 1;
        }
    } else {
        int total = year * 12 + (month - 1) + n;
        year = FloorDiv(total, 12);
        month = total - year * 12 + 1;
    }
}

void DateValue::AddMonths(int n)
{
    AddMonthsUnclamped(n);
    int length = ::DaysInMonth(year, month);
    if (day > length)
        day = length;
}

int DateValue::DaysInMonth() const { return ::DaysInMonth(year, month); }

std::int64_t DateValue::ToTime() const
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = (month ? month : 1) - 1;
    parts.tm_mday = day ? day : 1;
    parts.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&parts));
}

CString FormatDuration(int days)
{
    if (days <= 0)
        return "0 days";
    int weeks = days / 7;
    int rest = days % 7;
    CString weekPart;
    CString dayPart;
    if (weeks == 1)
        weekPart = "1 week";
    else if (weeks > 1)
        weekPart.Format("%d weeks", weeks);
    if (rest == 1)
        dayPart = "1 day";
    else if (rest > 1)
        dayPart.Format("%d days", rest);
    CString text = weekPart;
    if (!weekPart.IsEmpty() && !dayPart.IsEmpty())
        text += ", ";
    return text + dayPart;
}

void WriteDateValue(CArchive& ar, const DateValue& date)
{
    ar << static_cast<BYTE>(0);
    if (date.year == 0) {
        ar << static_cast<BYTE>(0);
        return;
    }
    ar << static_cast<BYTE>(1) << static_cast<WORD>(date.year) << static_cast<BYTE>(date.month)
       << static_cast<BYTE>(date.day);
}

void ReadDateValue(CArchive& ar, DateValue& date)
{
    BYTE version = 0;
    ar >> version;
    if (version != 0)
        ThrowDatabaseException(8077, 0);
    BYTE given = 0;
    ar >> given;
    if (given > 1)
        ThrowDatabaseException(8077, 1);
    date.Clear();
    if (given == 0)
        return;
    WORD year = 0;
    BYTE month = 0;
    BYTE day = 0;
    ar >> year >> month >> day;
    if (year == 0)
        return;
    date.year = year;
    date.month = month;
    date.day = day;
}
