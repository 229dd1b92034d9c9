/*
 * Converts between Unix seconds, calendar fields and file times (100-nanosecond ticks since 1601),
 * and reads the system clocks. CTime works from a count of Unix seconds and leaves local time to
 * the C library, while the conversions between FILETIME and SYSTEMTIME use the day arithmetic
 * below and know no time zone. Two things outlive a call: the locale cached for formatting, and
 * the last local offset, which each local clock reading publishes for VlLastZoneOffset.
 */
#include "platform/base/time.h"

#include "platform/base/codepage.h"
#include "platform/base/exceptions.h"
#include "platform/base/system.h"
#include "platform/base/zone_offset.h"

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <iterator>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <time.h>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d)
{
    // The year is counted from March, so that a leap day comes last; January and February belong
    // to the year before.
    y -= m <= 2;
    // An era is 400 years, always 146097 days. Taking 399 off a negative year makes the division
    // round down: year -1 falls in era -1 as its year 399.
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March counts as month 0, and (153 * month + 2) / 5 gives the days before it: 31 for April,
    // 61 for May. Adding -3 to the unsigned m wraps around and still comes out right.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant moves day 0 from 0000-03-01 to 1970-01-01. For 1970-01-01 itself: era 4, yoe
    // 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same eras and years from March.
void CivilFromDays(LONGLONG z, LONGLONG& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days are taken out before dividing by 365. On the last day of an era, 146096, this
    // is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would give 400, a year
    // outside the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<LONGLONG>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 of the March year are January and February, which belong to the next
    // calendar year; the line after adds it.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool IsLeap(LONGLONG y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m indexes the table, so it must already be known to lie in 1 to 12.
unsigned DaysInMonth(LONGLONG y, unsigned m)
{
    static const unsigned days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 1601-01-01 to 1970-01-01.
constexpr LONGLONG kDays1601To1970 = 134774;
// The largest tick count that still fits a signed 64-bit number.
constexpr ULONGLONG kMaxFileTimeTicks = 0x7FFFFFFFFFFFFFFFULL;

BOOL InvalidParameter()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// A negative dst lets mktime decide whether summer time applies. mktime also carries fields that
// overflow, so 31 February 2023 becomes 3 March.
LONGLONG MakeLocal(int year, int month, int day, int hour, int minute, int second, int dst)
{
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
    return static_cast<LONGLONG>(std::mktime(&t));
}

// The local offset from UTC, in seconds, at a moment.
long LocalOffsetAt(LONGLONG unixSeconds)
{
    time_t t = static_cast<time_t>(unixSeconds);
    struct tm local;
    // A moment whose year does not fit struct tm has no local reading and is treated as UTC.
    if (!localtime_r(&t, &local))
        return 0;
    return local.tm_gmtoff;
}

// The C++ library's locale of the C library's time category, so that names come out as
// the C library would give them.
const std::locale& TimeLocale()
{
    static std::string name;
    static std::locale locale = std::locale::classic();
    // With a null name setlocale only asks; the cached locale is rebuilt when the answer differs
    // from the last one.
    const char* current = std::setlocale(LC_TIME, nullptr);
    if (current && name != current) {
        // Noted before the attempt, so a name that the C++ library refuses is not tried again on
        // each call.
        name = current;
        try {
            locale = std::locale(current);
        } catch (const std::runtime_error&) {
            locale = std::locale::classic();
        }
    }
    return locale;
}

// One conversion ("%a", "%Ex", "%Od"...) of t, as multibyte text. The time formatter takes
// the conversion as a pattern of its own, so no format text reaches a printf-style function.
std::string ConvertOne(char modifier, char letter, const struct tm* t)
{
    const std::locale& locale = TimeLocale();
    std::ostringstream out;
    out.imbue(locale);
    // Only E and O are modifiers that time_put knows; "-" is left out here and carried out on the
    // finished text below.
    std::use_facet<std::time_put<char>>(locale).put(std::ostreambuf_iterator<char>(out), out, ' ', t, letter,
                                                    modifier == 'E' || modifier == 'O' ? modifier : 0);
    std::string text = out.str();
    if (modifier == '-') { // no padding: the leading zeros and spaces go, one digit stays
        std::size_t start = 0;
        // A character goes only when a digit or blank follows it: "07" becomes "7", "00" becomes
        // "0", and "05:07" becomes "5:07".
        while (start + 1 < text.size() && (text[start] == '0' || text[start] == ' ') &&
               ((text[start + 1] >= '0' && text[start + 1] <= '9') || text[start + 1] == ' '))
            ++start;
        text.erase(0, start);
    }
    return text;
}

CString FormatTm(const char* format, const struct tm* t)
{
    CString out;
    if (!format)
        return out;
    if (!t)
        return out;
    for (const char* p = format; *p; ++p) {
        // A lone "%" at the end of the format is copied as it stands.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        // One conversion at a time, so the literal Windows-1252 text never passes through
        // the C library's multibyte handling, and its localised names can be converted.
        char modifier = 0;
        ++p;
        if (*p == '#' || *p == 'E' || *p == 'O' || *p == '-') {
            modifier = *p == '#' ? '-' : *p; // "%#d": no leading zeros
            ++p;
            // A format that ends right after a modifier, such as "%#", adds nothing for it.
            if (!*p)
                break;
        }
        if (*p == '%' && !modifier) {
            out += '%';
            continue;
        }
        std::string converted = vl::Utf8ToCp1252(ConvertOne(modifier, *p, t));
        out += CString(converted.data(), static_cast<int>(converted.size()));
    }
    return out;
}

} // namespace

// ---- CTime ----

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    // The day is checked only against 31, not against the month's length; mktime carries the
    // excess into the next month. Seconds up to 61 leave room for leap seconds.
    if (year < 1900 || year > 3000 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 61)
        AfxThrowInvalidArgException();
    m_time = MakeLocal(year, month, day, hour, minute, second, dst);
}

// Goes through the constructor above and so keeps its range check; the milliseconds are dropped.
CTime::CTime(const SYSTEMTIME& st, int dst) : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst)
{
}

CTime::CTime(const FILETIME& ft, int)
{
    LONGLONG ticks = static_cast<LONGLONG>(VlFileTimeToTicks(ft)) - static_cast<LONGLONG>(kVlFileTimeUnixEpoch);
    LONGLONG seconds = ticks / 10000000LL;
    // Division truncates toward zero, so moments before 1970 need a step down: one tick before the
    // epoch gives 0 with remainder -1, and becomes second -1.
    if (ticks % 10000000LL < 0)
        --seconds;
    m_time = seconds;
}

CTime CTime::GetCurrentTime() { return CTime(static_cast<LONGLONG>(std::time(nullptr))); }

struct tm* CTime::GetLocalTm(struct tm* out) const
{
    time_t t = static_cast<time_t>(m_time);
    // The result is null without a buffer or when the year does not fit struct tm; GetAsSystemTime
    // and Format rely on that.
    return out ? localtime_r(&t, out) : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* out) const
{
    time_t t = static_cast<time_t>(m_time);
    return out ? gmtime_r(&t, out) : nullptr;
}

namespace {
struct tm LocalOf(LONGLONG time)
{
    struct tm t {};
    time_t tt = static_cast<time_t>(time);
    localtime_r(&tt, &t);
    return t;
}
} // namespace

int CTime::GetYear() const { return LocalOf(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalOf(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalOf(m_time).tm_mday; }
int CTime::GetHour() const { return LocalOf(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalOf(m_time).tm_min; }
int CTime::GetSecond() const { return LocalOf(m_time).tm_sec; }
// struct tm counts weekdays from Sunday as 0, so Sunday is 1 here. GetAsSystemTime passes the
// count on unshifted, with Sunday as 0.
int CTime::GetDayOfWeek() const { return LocalOf(m_time).tm_wday + 1; }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm t;
    if (!GetLocalTm(&t))
        return FALSE;
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    st.wMilliseconds = 0;
    return TRUE;
}

CString CTime::Format(const char* format) const
{
    struct tm t;
    // When the time cannot be converted, FormatTm gets null and the text is empty.
    return FormatTm(format, GetLocalTm(&t));
}

CString CTime::FormatGmt(const char* format) const
{
    struct tm t;
    return FormatTm(format, GetGmtTm(&t));
}

// ---- clocks ----

namespace {
std::atomic<long> g_zoneOffset{0};
std::atomic<bool> g_zoneOffsetKnown{false};
} // namespace

void VlNoteZoneOffset(long seconds)
{
    // The offset is stored before the flag, and the flag with release order. A reader that sees
    // the flag set with acquire order therefore also sees an offset that was really noted.
    g_zoneOffset.store(seconds, std::memory_order_relaxed);
    g_zoneOffsetKnown.store(true, std::memory_order_release);
}

long VlLastZoneOffset(bool* known)
{
    const bool have = g_zoneOffsetKnown.load(std::memory_order_acquire);
    if (known)
        *known = have;
    // An offset of 0 is also a valid answer (UTC), so only known tells it apart from "none noted
    // yet".
    return have ? g_zoneOffset.load(std::memory_order_relaxed) : 0;
}

namespace {
void FillSystemTime(const struct timespec& ts, bool local, SYSTEMTIME* st)
{
    struct tm t;
    if (local) {
        localtime_r(&ts.tv_sec, &t);
        VlNoteZoneOffset(t.tm_gmtoff);
    } else {
        gmtime_r(&ts.tv_sec, &t);
    }
    st->wYear = static_cast<WORD>(t.tm_year + 1900);
    st->wMonth = static_cast<WORD>(t.tm_mon + 1);
    st->wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st->wDay = static_cast<WORD>(t.tm_mday);
    st->wHour = static_cast<WORD>(t.tm_hour);
    st->wMinute = static_cast<WORD>(t.tm_min);
    // A leap second, 60, is shown as 59, because SystemTimeToFileTime refuses anything higher.
    st->wSecond = static_cast<WORD>(t.tm_sec > 59 ? 59 : t.tm_sec);
    st->wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
}

// This clock does not follow changes to the time of day. Its start is arbitrary, so only the
// difference between two readings has a meaning.
ULONGLONG MonotonicNanoseconds()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<ULONGLONG>(ts.tv_sec) * 1000000000ULL + static_cast<ULONGLONG>(ts.tv_nsec);
}
} // namespace

void GetLocalTime(SYSTEMTIME* st)
{
    if (!st)
        return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    FillSystemTime(ts, true, st);
}

void GetSystemTime(SYSTEMTIME* st)
{
    if (!st)
        return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    FillSystemTime(ts, false, st);
}

void GetSystemTimeAsFileTime(FILETIME* ft)
{
    if (!ft)
        return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    *ft = VlTicksToFileTime(static_cast<ULONGLONG>(ts.tv_sec) * 10000000ULL + static_cast<ULONGLONG>(ts.tv_nsec) / 100 +
                            kVlFileTimeUnixEpoch);
}

ULONGLONG GetTickCount64() { return MonotonicNanoseconds() / 1000000ULL; }

// The low 32 bits wrap to 0 after about 49.7 days. Unsigned subtraction of two readings still
// gives the right interval when it is shorter than that.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64() & 0xFFFFFFFFu); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = static_cast<LONGLONG>(MonotonicNanoseconds());
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    // Must match the unit of QueryPerformanceCounter, which counts nanoseconds.
    frequency->QuadPart = 1000000000LL;
    return TRUE;
}

void Sleep(DWORD milliseconds)
{
    struct timespec left;
    left.tv_sec = static_cast<time_t>(milliseconds / 1000);
    // nanosleep refuses a nanosecond part of a full second or more, hence the split: 1500 becomes
    // 1 second and 500000000 nanoseconds.
    left.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // A signal ends the sleep early and leaves the remaining time in left, so the next round
    // sleeps only the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// ---- file time conversions ----

BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st)
{
    if (!ft || !st)
        return InvalidParameter();
    ULONGLONG ticks = VlFileTimeToTicks(*ft);
    if (ticks > kMaxFileTimeTicks)
        return InvalidParameter();
    // The part of the ticks below a millisecond is lost here, since SYSTEMTIME has no field for
    // it.
    ULONGLONG totalMs = ticks / 10000ULL;
    ULONGLONG totalSeconds = totalMs / 1000ULL;
    LONGLONG days = static_cast<LONGLONG>(totalSeconds / 86400ULL);
    ULONGLONG secondsOfDay = totalSeconds % 86400ULL;
    LONGLONG y;
    unsigned m, d;
    CivilFromDays(days - kDays1601To1970, y, m, d);
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    // Day 0 gives (0 + 1) % 7 = 1, which is Monday when Sunday is 0.
    st->wDayOfWeek = static_cast<WORD>((days + 1) % 7); // 1601-01-01 was a Monday
    st->wHour = static_cast<WORD>(secondsOfDay / 3600);
    st->wMinute = static_cast<WORD>(secondsOfDay / 60 % 60);
    st->wSecond = static_cast<WORD>(secondsOfDay % 60);
    st->wMilliseconds = static_cast<WORD>(totalMs % 1000);
    return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft)
{
    if (!st || !ft)
        return InvalidParameter();
    // The month is tested before DaysInMonth uses it as an index, so the order matters. 1601 keeps
    // the day count from going negative, and 30827 is the last full year whose ticks fit a signed
    // 64-bit number. wDayOfWeek is not looked at.
    if (st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 ||
        st->wDay > DaysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 ||
        st->wMilliseconds > 999)
        return InvalidParameter();
    LONGLONG days = DaysFromCivil(st->wYear, st->wMonth, st->wDay) + kDays1601To1970;
    // Days become hours, then minutes, then milliseconds: 1601-01-02 01:00 is (1 * 24 + 1) * 60 *
    // 60000 = 90000000 ms.
    ULONGLONG ms = ((static_cast<ULONGLONG>(days) * 24 + st->wHour) * 60 + st->wMinute) * 60000ULL +
                   st->wSecond * 1000ULL + st->wMilliseconds;
    *ft = VlTicksToFileTime(ms * 10000ULL);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local)
{
    if (!utc || !local)
        return InvalidParameter();
    LONGLONG ticks = static_cast<LONGLONG>(VlFileTimeToTicks(*utc));
    // The whole seconds serve only to look up the offset; the shift is applied to the ticks, so
    // the fraction of a second is kept.
    LONGLONG unixSeconds = (ticks - static_cast<LONGLONG>(kVlFileTimeUnixEpoch)) / 10000000LL;
    LONGLONG shifted = ticks + static_cast<LONGLONG>(LocalOffsetAt(unixSeconds)) * 10000000LL;
    // Near 1601 an offset west of UTC can push the result below zero, which would turn into a huge
    // time as an unsigned number.
    if (shifted < 0)
        return InvalidParameter();
    *local = VlTicksToFileTime(static_cast<ULONGLONG>(shifted));
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc)
{
    if (!local || !utc)
        return InvalidParameter();
    LONGLONG ticks = static_cast<LONGLONG>(VlFileTimeToTicks(*local));
    LONGLONG localSeconds = (ticks - static_cast<LONGLONG>(kVlFileTimeUnixEpoch)) / 10000000LL;
    // The offset that applies at the UTC moment this local time stands for: guess with the
    // offset at the local reading, then correct once (enough across a change of offset).
    long offset = LocalOffsetAt(localSeconds);
    // At 12:00 local time in a zone two hours ahead, the first lookup is for 12:00 UTC and this
    // one for 10:00 UTC, the moment really meant.
    offset = LocalOffsetAt(localSeconds - offset);
    LONGLONG shifted = ticks - static_cast<LONGLONG>(offset) * 10000000LL;
    if (shifted < 0)
        return InvalidParameter();
    *utc = VlTicksToFileTime(static_cast<ULONGLONG>(shifted));
    return TRUE;
}

// Both pointers are read without a test and must not be null. The 64-bit values are compared, not
// subtracted, because their difference may not fit a LONG.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b)
{
    ULONGLONG x = VlFileTimeToTicks(*a);
    ULONGLONG y = VlFileTimeToTicks(*b);
    return x < y ? -1 : x > y ? 1 : 0;
}
