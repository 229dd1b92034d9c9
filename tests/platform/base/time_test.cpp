/*
 * Checks calendar times, time spans, FILETIME conversions, the clocks and the local time meant for
 * crash handling. Tests whose expected numbers depend on the zone first fix TZ through
 * ScopedTimeZone, which changes the whole process until the end of its scope. FILETIME counts 100
 * ns ticks from 1601 and CTime counts seconds from 1970, with kVlFileTimeUnixEpoch as the distance
 * between them. Tests that read a running clock allow some slack or try again, because time passes
 * between two readings.
 */
#include "platform/base/exceptions.h"
#include "platform/base/time.h"
#include "platform/files/crash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
// Sets the process time zone for one test and restores it afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
    {
        // m_had tells an unset TZ from an empty one, which select different zones. The text is
        // copied before setenv can invalidate the pointer.
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", tz, 1);
        // The C library rereads TZ here; localtime_r is not required to do so by itself.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        // Needed after either branch, or the C library could go on using the test's zone.
        tzset();
    }

private:
    bool m_had;
    std::string m_old;
};
} // namespace

TEST(CTime, BuildsFromLocalFieldsAndGivesThemBack)
{
    // Offsets in a TZ string count westward, so CET-1 is one hour ahead of UTC. Summer time runs
    // from the last Sunday of March to the last Sunday of October. With the rule spelled out, no
    // zone database is needed.
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    CTime t(2024, 3, 5, 6, 7, 8);
    EXPECT_EQ(t.GetTime(), 1709615228); // 05:07:08 UTC
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 5);
    EXPECT_EQ(t.GetHour(), 6);
    EXPECT_EQ(t.GetMinute(), 7);
    EXPECT_EQ(t.GetSecond(), 8);
    // CTime counts weekdays from Sunday as 1, SYSTEMTIME from Sunday as 0, so the same Tuesday is
    // 3 here and 2 below.
    EXPECT_EQ(t.GetDayOfWeek(), 3); // Tuesday
    EXPECT_EQ(CTime(2024, 3, 3, 0, 0, 0).GetDayOfWeek(), 1); // Sunday
    EXPECT_EQ(CTime(2024, 7, 1, 12, 0, 0).GetTime(), 1719828000); // summer time: UTC+2

    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wDayOfWeek, 2);
    EXPECT_EQ(CTime(st).GetTime(), t.GetTime());

    EXPECT_THROW(CTime(2024, 13, 1, 0, 0, 0), CInvalidArgException);
    EXPECT_THROW(CTime(1899, 12, 31, 0, 0, 0), CInvalidArgException);
    EXPECT_THROW(CTime(2024, 1, 0, 0, 0, 0), CInvalidArgException);
    EXPECT_THROW(CTime(2024, 1, 1, 24, 0, 0), CInvalidArgException);
}

TEST(CTime, FormatsWithStrftimeCodesAndKeepsWindows1252Text)
{
    ScopedTimeZone tz("UTC0");
    CTime t(2009, 2, 13, 23, 31, 30);
    EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S").StdString(), "2009-02-13 23:31:30");
    // The byte E9 is not valid UTF-8 on its own, yet it must come out unchanged.
    EXPECT_EQ(t.Format("%d.%m.%y \xE9t\xE9 100%%").StdString(), "13.02.09 \xE9t\xE9 100%");
    // The # flag is the Windows way to drop leading zeros, so month 02 prints as 2.
    EXPECT_EQ(t.Format("%#d/%#m").StdString(), "13/2");
    EXPECT_EQ(t.FormatGmt("%H").StdString(), "23");
    EXPECT_EQ(t.Format("%j").StdString(), "044");
}

TEST(CTimeSpan, SplitsAndTotals)
{
    CTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetTotalHours(), 26);
    EXPECT_EQ(span.GetTotalMinutes(), 26 * 60 + 3);
    // 86400 + 7200 + 180 + 4 = 93784, which is also the gap between a and b below.
    EXPECT_EQ(span.GetTotalSeconds(), 93784);

    CTime a(1000000), b(1093784);
    EXPECT_TRUE(b - a == span);
    EXPECT_TRUE(a + span == b);
    EXPECT_TRUE(b - span == a);
    CTime c = a;
    c += span;
    EXPECT_TRUE(c == b);
    c -= CTimeSpan(0, 0, 0, 1);
    EXPECT_TRUE(c < b);
    EXPECT_TRUE((a - b).GetTotalSeconds() == -93784);
    EXPECT_TRUE(span + span == CTimeSpan(187568));
}

TEST(FileTimes, ConvertToAndFromCalendarFields)
{
    // The rows cover tick zero, the Unix epoch, a leap day with milliseconds, and 2038, which is
    // 2^31 seconds after 1970 and so one past a signed 32-bit count.
    struct Case {
        SYSTEMTIME st;
        ULONGLONG ticks;
    } cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, kVlFileTimeUnixEpoch},
        {{2000, 2, 2, 29, 12, 34, 56, 789}, 125963012967890000ULL},
        {{2038, 1, 2, 19, 3, 14, 8, 0}, 137919572480000000ULL},
    };
    for (const Case& c : cases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        EXPECT_EQ(VlFileTimeToTicks(ft), c.ticks) << c.st.wYear;
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        EXPECT_EQ(back.wDayOfWeek, c.st.wDayOfWeek) << c.st.wYear;
        EXPECT_EQ(back.wHour, c.st.wHour);
        EXPECT_EQ(back.wMinute, c.st.wMinute);
        EXPECT_EQ(back.wSecond, c.st.wSecond);
        EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
    }
    SYSTEMTIME bad = {2023, 2, 0, 29, 0, 0, 0, 0};
    FILETIME ft;
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The day before tick zero: an unsigned count from 1601 cannot express it.
    bad = {1600, 12, 0, 31, 0, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
    // With the top bit set the value would be negative as a signed 64-bit number, and it is
    // refused.
    FILETIME huge = {0xFFFFFFFF, 0xFFFFFFFF};
    SYSTEMTIME out;
    EXPECT_FALSE(FileTimeToSystemTime(&huge, &out));

    // The 5 extra ticks are 500 ns, which the conversion to whole seconds drops.
    FILETIME unix = VlTicksToFileTime(kVlFileTimeUnixEpoch + 1234567890ULL * 10000000ULL + 5);
    EXPECT_EQ(CTime(unix).GetTime(), 1234567890);
}

TEST(FileTimes, LocalConversionUsesTheOffsetOfThatMoment)
{
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    const ULONGLONG hour = 3600ULL * 10000000ULL;
    SYSTEMTIME winter = {2023, 1, 0, 15, 12, 0, 0, 0};
    // 15 July 2023 was a Saturday, but the weekday field says 0 and the conversion still succeeds:
    // the weekday is not checked on input.
    SYSTEMTIME summer = {2023, 7, 0, 15, 12, 0, 0, 0};
    for (auto [st, offset] : {std::pair{winter, 1ULL}, std::pair{summer, 2ULL}}) {
        FILETIME utc, local, back;
        ASSERT_TRUE(SystemTimeToFileTime(&st, &utc));
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        // The offset must follow the date being converted, +1 hour in January and +2 in July,
        // whatever the season when the test runs.
        EXPECT_EQ(VlFileTimeToTicks(local) - VlFileTimeToTicks(utc), offset * hour);
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(VlFileTimeToTicks(back), VlFileTimeToTicks(utc));
    }
}

TEST(Clocks, TickCountAndPerformanceCounterAdvance)
{
    LARGE_INTEGER frequency, before, after;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000LL);
    DWORD ticks = GetTickCount();
    ULONGLONG ticks64 = GetTickCount64();
    ASSERT_TRUE(QueryPerformanceCounter(&before));
    Sleep(30);
    ASSERT_TRUE(QueryPerformanceCounter(&after));
    DWORD elapsed = GetTickCount() - ticks; // unsigned difference survives the 32-bit wrap
    // One millisecond less than the sleep, since both tick readings are rounded to whole
    // milliseconds.
    EXPECT_GE(elapsed, 29u);
    EXPECT_LT(elapsed, 5000u);
    EXPECT_EQ(static_cast<DWORD>(ticks64 & 0xFFFFFFFF), ticks);
    // The counter runs in nanoseconds, so 29 million counts are 29 ms.
    EXPECT_GE(after.QuadPart - before.QuadPart, 29LL * 1000000LL);

    SYSTEMTIME local, utc;
    GetLocalTime(&local);
    GetSystemTime(&utc);
    CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(local.wYear, now.GetYear());
    EXPECT_LE(utc.wMilliseconds, 999);
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    EXPECT_LE(std::llabs(CTime(ft).GetTime() - now.GetTime()), 5);
}

TEST(CrashLocalTime, AgreesWithTheLocalTimeWithoutAskingTheZoneAgain)
{
    // Worked out from the clock and the zone offset the last local time noted: the same
    // date and time as the ordinary local time (asked again across a minute's turn), in
    // zones east and west of UTC by hours and half hours.
    for (const char* zone : {"UTC0", "XST-5:30", "YST3:30", "ZST-13"}) {
        SCOPED_TRACE(zone);
        ScopedTimeZone tz(zone);
        for (int attempt = 0; attempt < 3; ++attempt) {
            SYSTEMTIME local{}, crash{};
            // Must come before VlCrashLocalTime, which works from the offset noted here; in the
            // other order it could still use the zone of the previous pass.
            GetLocalTime(&local);
            VlCrashLocalTime(&crash);
            // Differing minutes may only mean that the clock turned between the readings, so a new
            // pair is taken. The third pair is compared regardless, so a lasting difference still
            // fails.
            if (local.wMinute != crash.wMinute && attempt < 2)
                continue;
            EXPECT_EQ(crash.wYear, local.wYear);
            EXPECT_EQ(crash.wMonth, local.wMonth);
            EXPECT_EQ(crash.wDay, local.wDay);
            EXPECT_EQ(crash.wDayOfWeek, local.wDayOfWeek);
            EXPECT_EQ(crash.wHour, local.wHour);
            EXPECT_EQ(crash.wMinute, local.wMinute);
            break;
        }
    }
}
