// Moving a date and time by minutes, the past test, and the time dialog.
#include "controls/time_dlg.h"

#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"

#include <gtest/gtest.h>

namespace {

using namespace vl::testing;

TimeOfDay Time(int hours, int minutes)
{
    TimeOfDay t;
    t.Set(hours, minutes);
    return t;
}

TEST(DateTimeArithmetic, AddMinutesCarriesWholeDays)
{
    struct Case {
        DateValue date;
        int hours, minutes, add;
        DateValue wantDate;
        int wantMinutes;
    };
    // The time must land in 0 to 1439 with the date taking whole days. For 8:00 less 4380 minutes,
    // 480 - 4380 = -3900; plain C++ division gives -2 and a remainder of -1020, but the right
    // answer is three days back and 420 minutes, 7:00 on 7 March.
    const Case cases[] = {
        {{2026, 3, 10}, 0, 10, -30, {2026, 3, 9}, 23 * 60 + 40},
        {{2026, 3, 10}, 14, 30, 1440, {2026, 3, 11}, 14 * 60 + 30},
        {{2026, 3, 10}, 14, 30, -180, {2026, 3, 10}, 11 * 60 + 30},
        {{2026, 12, 31}, 23, 59, 1, {2027, 1, 1}, 0},
        {{2024, 3, 1}, 0, 0, -1, {2024, 2, 29}, 23 * 60 + 59},
        {{2026, 3, 10}, 8, 0, -3 * 1440 - 60, {2026, 3, 7}, 7 * 60},
        {{2026, 3, 10}, 8, 0, 0, {2026, 3, 10}, 8 * 60},
    };
    for (const Case& c : cases) {
        DateValue date = c.date;
        TimeOfDay time = Time(c.hours, c.minutes);
        // Both arguments are changed in place, so the case's date is copied first.
        AddMinutes(date, time, c.add);
        EXPECT_EQ(date, c.wantDate) << c.add;
        EXPECT_EQ(time.minutes, c.wantMinutes) << c.add;
    }
}

TEST(DateTimeArithmetic, NoTimeCountsFromMidnight)
{
    DateValue date(2026, 3, 10);
    // A fresh TimeOfDay holds no time. Adding to it must start from 0, not from the marker for
    // "none", and must leave a real time behind.
    TimeOfDay none;
    AddMinutes(date, none, 30);
    EXPECT_EQ(date, DateValue(2026, 3, 10));
    EXPECT_EQ(none.minutes, 30);

    DateValue back(2026, 3, 10);
    TimeOfDay none2;
    AddMinutes(back, none2, -1);
    EXPECT_EQ(back, DateValue(2026, 3, 9));
    EXPECT_EQ(none2.minutes, 1439);
}

TEST(DateTimeArithmetic, PartialDatesCompareOnlyWhatBothGive)
{
    const TimeOfDay noon = Time(12, 0), one = Time(13, 0);
    // A month or day of 0 is not given and is passed over. Here only the years can be compared and
    // they are equal, so noon against 13:00 gives -1. In the next line the months differ, and the
    // time no longer matters.
    EXPECT_EQ(CompareDateAndTime({2026, 0, 0}, noon, {2026, 5, 17}, one), -1);
    EXPECT_EQ(CompareDateAndTime({2026, 6, 0}, noon, {2026, 5, 17}, one), 1);
    EXPECT_EQ(CompareDateAndTime({2026, 5, 0}, one, {2026, 5, 17}, noon), 1);
    EXPECT_EQ(CompareDateAndTime({2025, 12, 31}, one, {2026, 1, 1}, noon), -1);
    EXPECT_EQ(CompareDateAndTime({2026, 5, 17}, noon, {2026, 5, 17}, noon), 0);
}

TEST(DateTimeArithmetic, ThePresentMinuteIsInThePast)
{
    DateValue today;
    today.SetToday();
    TimeOfDay now;
    now.SetNow();
    // The minute may turn between the two readings; either way the moment read first has come.
    EXPECT_TRUE(IsInPast(today, now));
    DateValue tomorrow = today;
    tomorrow.AddDays(1);
    EXPECT_FALSE(IsInPast(tomorrow, now));
    // A date of this year without a month equals today, so the time decides.
    DateValue thisYear(today.year, 0, 0);
    EXPECT_TRUE(IsInPast(thisYear, Time(0, 0)));
    // At 23:59 the latest time of the day is itself the present minute, which counts as past, so
    // the check can only be made earlier.
    if (now.minutes < 1439) {
        EXPECT_FALSE(IsInPast(thisYear, Time(23, 59)));
    }
}

TEST(TimeDlg, ShowsThePromptAndReadsTheTypedTime)
{
    VlEnsureGuiEngine();
    CTimeDlg dlg;
    dlg.m_time = Time(9, 5);
    dlg.m_prompt = "When does the show open?";
    CString prompt, shown;
    VlDialogScript script;
    // The function runs while DoModal is waiting, so it must be registered beforehand. It copies
    // the texts out because the controls are gone once the dialog has closed.
    script.OnDialog([&](CDialog* d) {
        prompt = GetText(d, 40224);
        shown = GetText(d, 40223);
        SetText(d, 40223, "9:45"); // read the same with either clock
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_STREQ(prompt, "When does the show open?");
    EXPECT_FALSE(shown.IsEmpty());
    EXPECT_EQ(dlg.m_time.minutes, 9 * 60 + 45);
}

TEST(TimeDlg, AnEmptyEditGivesNoTime)
{
    VlEnsureGuiEngine();
    CTimeDlg dlg;
    dlg.m_time = Time(9, 5);
    CString prompt;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        prompt = GetText(d, 40224);
        SetText(d, 40223, "");
        Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // No prompt was set, so the dialog shows its own.
    EXPECT_STREQ(prompt, "Please alter the &time as required:");
    // The 9:05 set before the dialog opened must not survive an emptied edit.
    EXPECT_FALSE(dlg.m_time.IsGiven());
}

} // namespace
