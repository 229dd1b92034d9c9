/*
 * Checks calendar dates and times of day as values: which ones are valid, how dates are calculated
 * with, how both are read from and written as text, and which bytes they take in an archive. A
 * month or day of 0 means that the part is not given, so partial dates run through validation,
 * comparison, arithmetic and formatting. Preferences are installed around each test because the
 * clock setting changes how times are read and written. Many cases sit in tables where a null
 * message stands for success.
 */
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "tests/values/value_fixture.h"
#include "values/dates/date_format.h"
#include "values/dates/time_of_day.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Dates : public ::testing::Test {
protected:
    // A test may change a preference, as the 24-hour test does. Install and Remove together must
    // bring back the defaults, or the 12-hour tests that run after it would fail.
    void SetUp() override { TestPreferences::Install(); }
    void TearDown() override { TestPreferences::Remove(); }
};

TEST_F(Dates, Validation)
{
    // 2004 and 2000 have a 29 February but 1900 does not, since it divides by 100 and not by 400.
    // A missing month or day passes when partial is set, yet a day without a month is refused even
    // then. The year cannot be left out: 0 and 1599 get the same message.
    struct Case {
        int y, m, d;
        BOOL partial;
        const char* message; // null: valid
    } cases[] = {
        {2005, 2, 29, FALSE, "Invalid day of the month 29 for Feb 2005"},
        {2004, 2, 29, FALSE, nullptr},
        {2000, 2, 29, FALSE, nullptr},
        {1900, 2, 29, FALSE, "Invalid day of the month 29 for Feb 1900"},
        {1599, 1, 1, FALSE, "Year must be given"},
        {0, 1, 1, TRUE, "Year must be given"},
        {2005, 0, 0, TRUE, nullptr},
        {2005, 0, 0, FALSE, "The month must be given"},
        {2005, 3, 0, FALSE, "The day in the month must be given"},
        {2005, 0, 12, TRUE, "The day in the month must not be given unless the month is also given"},
        {2005, 13, 1, FALSE, "Invalid month"},
        {2005, 3, -1, FALSE, "Invalid day of the month -1 for Mar 2005"},
    };
    for (const Case& c : cases) {
        // Starts from a known date, so a refused Set can be seen to leave the old value in place.
        DateValue date(1999, 9, 9);
        CString error;
        BOOL ok = date.Set(c.y, c.m, c.d, c.partial, &error);
        EXPECT_EQ(ok != FALSE, c.message == nullptr) << c.y << "-" << c.m << "-" << c.d;
        if (c.message) {
            EXPECT_EQ(error, c.message);
            EXPECT_EQ(date, DateValue(1999, 9, 9));
        }
    }
}

TEST_F(Dates, DayNumbersAndArithmetic)
{
    // These are Julian day numbers. The year 2000 has 366 days, so the next 1 January is 2451545 +
    // 366 = 2451911. The arguments run day, month, year, the reverse of the DateValue constructor.
    EXPECT_EQ(DayNumberOfDate(1, 1, 2000), 2451545);
    EXPECT_EQ(DayNumberOfDate(1, 1, 2001), 2451911);
    EXPECT_EQ(DateOfDayNumber(2451545), DateValue(2000, 1, 1));
    // Steps of 997 days fall on varying days and months, and each number must survive the way to a
    // date and back.
    for (int n = 2400000; n < 2480000; n += 997)
        EXPECT_EQ(DayNumberOfDate(DateOfDayNumber(n).day, DateOfDayNumber(n).month, DateOfDayNumber(n).year), n);

    DateValue d(2004, 2, 28);
    d.AddDays(1);
    EXPECT_EQ(d, DateValue(2004, 2, 29));
    d = DateValue(2005, 2, 28);
    d.AddDays(1);
    EXPECT_EQ(d, DateValue(2005, 3, 1));
    d = DateValue(2005, 1, 1);
    d.AddDays(-1);
    EXPECT_EQ(d, DateValue(2004, 12, 31));
    // For arithmetic a missing month and day count as the first, so 2005 plus 10 days is 1 January
    // plus 10, the 11th.
    d = DateValue(2005, 0, 0);
    d.AddDays(10);
    EXPECT_EQ(d, DateValue(2005, 1, 11));

    d = DateValue(2004, 12, 15);
    d.AddMonths(1);
    EXPECT_EQ(d, DateValue(2005, 1, 15));
    d.AddMonths(12);
    EXPECT_EQ(d, DateValue(2006, 1, 15));
    // February has no 31st, so AddMonths cuts the day to the last of the month: 28 in 2005 and 29
    // in the leap year 2004.
    d = DateValue(2005, 1, 31);
    d.AddMonths(1);
    EXPECT_EQ(d, DateValue(2005, 2, 28));
    d = DateValue(2004, 1, 31);
    d.AddMonths(1);
    EXPECT_EQ(d, DateValue(2004, 2, 29));
    // The unclamped form keeps day 31 even in February. The result is no real calendar date, so
    // callers must be ready for that.
    d = DateValue(2005, 1, 31);
    d.AddMonthsUnclamped(1);
    EXPECT_EQ(d, DateValue(2005, 2, 31));

    // 5 May 2005 was a Thursday, so days are counted from Sunday as 1.
    EXPECT_EQ(DayOfWeek(2005, 5, 5), 5);
    // A missing part is 0 and sorts before a given one, so a bare year comes before its own 1
    // January.
    EXPECT_LT(DateValue(2005, 0, 0).Compare(DateValue(2005, 1, 1)), 0);
    EXPECT_LT(DateValue(2005, 5, 0).Compare(DateValue(2005, 5, 1)), 0);
}

TEST_F(Dates, PartialDatesAgainstToday)
{
    DateValue today;
    today.SetToday();
    // The current month without a day is neither before nor after today, because it cannot be told
    // apart from today by the parts it has. The bare current year is likewise not before today.
    DateValue thisMonth(today.year, today.month, 0);
    EXPECT_FALSE(thisMonth.IsBeforeToday());
    EXPECT_FALSE(thisMonth.IsAfterToday());
    EXPECT_FALSE(DateValue(today.year, 0, 0).IsBeforeToday());
    EXPECT_TRUE(DateValue(today.year - 1, 12, 31).IsBeforeToday());
    EXPECT_TRUE(DateValue(today.year + 1, 1, 1).IsAfterToday());
}

TEST_F(Dates, Durations)
{
    // Lengths split into weeks and remaining days, so 16 is 2 * 7 + 2. A part that is zero is left
    // out, as in 14 and 3, and a negative length reads as 0 days.
    const std::pair<int, const char*> cases[] = {{0, "0 days"}, {-3, "0 days"}, {7, "1 week"}, {8, "1 week, 1 day"},
                                                 {16, "2 weeks, 2 days"}, {3, "3 days"}, {14, "2 weeks"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatDuration(c.first), c.second);
}

std::vector<BYTE> Stored(const DateValue& date)
{
    CMemFile file;
    {
        // The archive buffers what it writes, so it is closed before the file's length is taken;
        // otherwise the bytes could still be missing from the file.
        CArchive ar(&file, CArchive::store);
        WriteDateValue(ar, date);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

DateValue Loaded(const std::vector<BYTE>& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // Starts from a date that is not empty, so loading an empty one has to overwrite it.
    DateValue date(1, 1, 1);
    ReadDateValue(ar, date);
    return date;
}

TEST_F(Dates, ArchiveForm)
{
    EXPECT_EQ(Stored(DateValue()), (std::vector<BYTE>{0, 0}));
    // The year is stored low byte first, 0x07D5 being 2005, followed by one byte each for month
    // and day. An empty date takes just the two leading bytes.
    EXPECT_EQ(Stored(DateValue(2005, 3, 12)), (std::vector<BYTE>{0, 1, 0xD5, 0x07, 3, 12}));
    EXPECT_EQ(Loaded({0, 1, 0xD5, 0x07, 3, 12}), DateValue(2005, 3, 12));
    EXPECT_EQ(Loaded({0, 0}), DateValue());
    // A bad leading byte throws instead of giving a date. The sub code is 0 when the first byte is
    // wrong and 1 when the second is.
    try {
        Loaded({1, 0});
        FAIL();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nCode, 8077);
        EXPECT_EQ(e.m_nSubCode, 0);
    }
    try {
        Loaded({0, 2});
        FAIL();
    } catch (CDatabaseException& e) {
        EXPECT_EQ(e.m_nSubCode, 1);
    }
}

// Date formats ------------------------------------------------------------------------

struct ParseCase {
    const char* text;
    const char* format;
    BOOL partial;
    DateValue expected;  // year 0 with message: failure
    const char* message; // null: success
};

// A space or a hyphen in the text is accepted where the format has a slash. A question mark or 0
// stands for a part that is not given and passes when partial dates are allowed. Blank text is a
// success that gives the empty date.
TEST_F(Dates, ParsingByFormat)
{
    const char* suffix = "\n\nExpected date format is dd/mm/yyyy.";
    // A field takes no more digits than its format has letters: 2005 under yy is read as 20 and
    // becomes 1920. Without separators the digits are cut by position, so 5032005 under ddmmyyyy
    // has 50 as the day and 32 as the month, hence the month error. A month name may be shortened,
    // and "ma" finds March rather than May.
    const ParseCase cases[] = {
        {"5/3/2005", "dd/mm/yyyy", FALSE, {2005, 3, 5}, nullptr},
        {"5/3/05", "dd/mm/yyyy", FALSE, {2005, 3, 5}, nullptr},
        {"5/3/20", "dd/mm/yyyy", FALSE, {1920, 3, 5}, nullptr},
        {"05-03-2005", "dd/mm/yyyy", FALSE, {2005, 3, 5}, nullptr},
        {"05 03 2005", "dd/mm/yyyy", FALSE, {2005, 3, 5}, nullptr},
        {"05032005", "ddmmyyyy", FALSE, {2005, 3, 5}, nullptr},
        {"5032005", "ddmmyyyy", FALSE, {}, "Invalid month"},
        {"05/03/2005", "dd/mm/yy", FALSE, {1920, 3, 5}, nullptr},
        {"5/mar/05", "dd/mmm/yy", FALSE, {2005, 3, 5}, nullptr},
        {"5/MAR/05", "dd/mmm/yy", FALSE, {2005, 3, 5}, nullptr},
        {"5/ma/05", "dd/mmm/yy", FALSE, {2005, 3, 5}, nullptr},
        {"5/March/2005", "dd/mmmm/yyyy", FALSE, {2005, 3, 5}, nullptr},
        {"?/3/2005", "dd/mm/yyyy", TRUE, {2005, 3, 0}, nullptr},
        {"0/0/2005", "dd/mm/yyyy", TRUE, {2005, 0, 0}, nullptr},
        {"?/3/2005", "dd/mm/yyyy", FALSE, {}, "The day in the month must be given"},
        {"3/5/2005", "mm/dd/yyyy", FALSE, {2005, 3, 5}, nullptr},
        {"2005.03.05", "yyyy.mm.dd", FALSE, {2005, 3, 5}, nullptr},
        {"5/3/2005", "DD/MM/YYYY", FALSE, {2005, 3, 5}, nullptr},
        {"", "dd/mm/yyyy", FALSE, {}, nullptr},
        {"x", "", FALSE, {}, "Year must be given"},
    };
    for (const ParseCase& c : cases) {
        // The starting date differs from the expected ones, so the blank text case shows that the
        // date is cleared and not just left alone.
        DateValue date(1999, 9, 9);
        CString error;
        BOOL ok = date.Parse(c.text, c.format, c.partial, &error);
        EXPECT_EQ(ok != FALSE, c.message == nullptr) << c.text << " " << c.format;
        if (c.message)
            EXPECT_EQ(error, c.message) << c.text;
        else
            EXPECT_EQ(date, c.expected) << c.text << " " << c.format;
    }
    DateValue date;
    CString error;
    // Under mmm the full month name is refused. Errors met while reading the text end with the
    // expected format, whereas those in the table that come from checking the finished date do
    // not.
    EXPECT_FALSE(date.Parse("5/March/05", "dd/mmm/yy", FALSE, &error));
    EXPECT_EQ(error, "Invalid month\n\nExpected date format is dd/mmm/yy.");
    // The text ends before the format does, so the year is never reached.
    EXPECT_FALSE(date.Parse("5/3", "dd/mm/yyyy", FALSE, &error));
    EXPECT_EQ(error, CString("Date is incomplete") + suffix);
    EXPECT_FALSE(date.Parse("5/x/2005", "dd/mm/yyyy", FALSE, &error));
    EXPECT_EQ(error, CString("Date error, 'x' seen but a number was expected") + suffix);
}

TEST_F(Dates, FormattingByFormat)
{
    const DateValue full(2005, 3, 5);
    const DateValue march(2005, 3, 0);
    const DateValue year(2005, 0, 0);
    // An opening bracket is not written; it lets the part after it drop out when it is missing, so
    // "(dd(/mm/yyyy" gives 03/2005 without a day and 2005 without a month. Without the bracket a
    // missing day is written as a question mark. A weekday with no day given is that of the first:
    // 1 March 2005 was a Tuesday. Punctuation after the last field is dropped, and "days" needs a
    // second date, so with one it gives a question mark.
    struct Case {
        DateValue date;
        const char* format;
        const char* expected;
    } cases[] = {
        {full, "dd/mm/yyyy", "05/03/2005"},
        {full, "(dd(/mm/yyyy", "05/03/2005"},
        {march, "(dd(/mm/yyyy", "03/2005"},
        {year, "(dd(/mm/yyyy", "2005"},
        {march, "dd/mm/yyyy", "?/03/2005"},
        {march, "(dddd( d( mmmm yyyy", "Tuesday March 2005"},
        {full, "(ddd( dd( mmm yyyy", "Sat 05 Mar 2005"},
        {full, "dd.mm.yyyy.", "05.03.2005"},
        {full, "d'-'m'-'yy", "5-3-05"},
        {full, "DD/MM/YYYY", "05/03/2005"},
        {full, "mmm dd yy", "Mar 05 05"},
        {full, "yyyymmdd", "20050305"},
        {full, "days", "?"},
        {DateValue(), "dd/mm/yyyy", ""},
        {full, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.date.Format(c.format), c.expected) << c.format;
}

TEST_F(Dates, CountsBetweenTwoDates)
{
    // These dates are one day short of two years, so whole units give 1 year and 11 further
    // months, or 23 months in all. The span contains 29 February 2004, so two full years would be
    // 731 days and this is 730.
    DateValue from(2003, 6, 10);
    DateValue to(2005, 6, 9);
    EXPECT_EQ(from.Format("years", to), "1");
    EXPECT_EQ(from.Format("andmonths", to), "11");
    EXPECT_EQ(from.Format("months", to), "23");
    // Swapping the dates gives the same count, not a negative one.
    EXPECT_EQ(to.Format("months", from), "23");
    EXPECT_EQ(from.Format("days", to), "730");
    // Two equal dates give a question mark for days but 0 for months.
    EXPECT_EQ(from.Format("days", from), "?");
    EXPECT_EQ(from.Format("months", from), "0");
    // Day numbers, not clock seconds: a span over the spring clock change keeps its days.
    EXPECT_EQ(DateValue(2005, 3, 26).Format("days", DateValue(2005, 3, 28)), "2");
}

TEST_F(Dates, FormatListsEveryRowReadsBackWhatItWrites)
{
    // Fills the lists that the accessors below return, so it has to come first.
    InitDateFormatLists();
    ASSERT_EQ(EntryDateFormats().GetSize(), 72);
    ASSERT_EQ(EntryDateFormatLabels().GetSize(), 72);
    ASSERT_EQ(OutputDateFormats().GetSize(), 85);
    // Formats and labels are matched by index. The label is the form for display: it writes mon
    // where the format has mmm, and leaves out the brackets.
    EXPECT_EQ(EntryDateFormatLabels()[5], "dd/mon/yy");
    EXPECT_EQ(OutputDateFormats()[0], "(dd(/mm/yy");
    EXPECT_EQ(OutputDateFormatLabels()[0], "dd/mm/yy");
    EXPECT_EQ(OutputDateFormats()[36], "yyyy/dd/mm");
    EXPECT_EQ(OutputDateFormats()[84], "yyyy");
    // Two-digit years below 20 read as the 2000s, from 20 on as the 1900s: 1915 written as
    // "15" comes back as 2015, and 2020 written as "20" as 1920.
    const DateValue dates[] = {{2005, 3, 5}, {2019, 12, 31}, {1987, 7, 14}, {1915, 6, 1}, {2020, 2, 29}};
    // Each entry format must read back its own output for all five dates, so a format whose text
    // is ambiguous to the reader would fail here.
    for (int i = 0; i < EntryDateFormats().GetSize(); ++i) {
        const CString& format = EntryDateFormats()[i];
        for (const DateValue& date : dates) {
            CString text = date.Format(format);
            DateValue read;
            CString error;
            ASSERT_TRUE(read.Parse(text, format, FALSE, &error)) << format << " " << text << " " << error;
            DateValue expected = date;
            if (format.Find("yyyy") < 0 && date.year == 1915)
                expected.year = 2015;
            else if (format.Find("yyyy") < 0 && date.year == 2020)
                expected.year = 1920;
            EXPECT_EQ(read, expected) << format << " " << text;
        }
    }
    EXPECT_EQ(DescribeDateFormat("dd/mmm/yy", EntryDateFormats(), EntryDateFormatLabels(), DateValue(2005, 3, 5)),
              "dd/mon/yy, e.g. 05/Mar/05");
    // A format that is not in the list comes back as it is, without an example.
    EXPECT_EQ(DescribeDateFormat("q", EntryDateFormats(), EntryDateFormatLabels(), DateValue(2005, 3, 5)), "q");
    EXPECT_EQ(ListedSettingOrDefault("dd/mm/yy", EntryDateFormats(), "x"), "dd/mm/yy");
    // A setting that matches no listed format is replaced by the given default.
    EXPECT_EQ(ListedSettingOrDefault("dd/mm/yyy", EntryDateFormats(), "x"), "x");
}

// Time of day -------------------------------------------------------------------------

struct TimeCase {
    const char* text;
    int minutes;         // expected value on success
    const char* message; // null: success
};

TEST_F(Dates, TimeOfDayTwelveHourReading)
{
    // Without am or pm, 7 is taken as evening and 8 as morning, so 7:30 is 19:30 but 8:30 stays.
    // 12:15am is 15 minutes after midnight. Hour 0 is refused on this clock although 13 is
    // accepted. Minutes may be left out, even after the colon, and blank text succeeds with -1,
    // which means no time.
    const TimeCase cases[] = {
        {"7:30", 19 * 60 + 30, nullptr},  {"8:30", 8 * 60 + 30, nullptr},   {"7:30am", 7 * 60 + 30, nullptr},
        {"7pm", 19 * 60, nullptr},        {"7 pm", 19 * 60, nullptr},       {"7:30 PM", 19 * 60 + 30, nullptr},
        {"12:15", 12 * 60 + 15, nullptr}, {"12:15am", 15, nullptr},         {"12:15pm", 12 * 60 + 15, nullptr},
        {"13:45", 13 * 60 + 45, nullptr}, {"0:30", 0, "Invalid hour"},      {"24:00", 0, "Invalid hour"},
        {"7:60", 0, "Invalid Minute"},    {"7:", 19 * 60, nullptr},         {"7.30", 0, "Invalid time"},
        {"noon", 0, "Hour is missing"},   {"", -1, nullptr},                {"   ", -1, nullptr},
    };
    for (const TimeCase& c : cases) {
        TimeOfDay time;
        // 77 matches no expected result, so a failed reading can be seen to leave the value as it
        // was.
        time.minutes = 77;
        CString error;
        BOOL ok = time.Parse(c.text, &error);
        EXPECT_EQ(ok != FALSE, c.message == nullptr) << c.text;
        if (c.message) {
            EXPECT_EQ(error, CString(c.message) + "\n\nExpected format is 'HH:MMam/pm', e.g. '7:30pm'.") << c.text;
            EXPECT_EQ(time.minutes, 77);
        } else {
            EXPECT_EQ(time.minutes, c.minutes) << c.text;
        }
    }
}

TEST_F(Dates, TimeOfDayTwentyFourHourReading)
{
    // Has to be set before Parse and Format are called, as it decides how both work. Hours now
    // stand as typed, so 7:30 is morning and 0:30 is valid, but a pm suffix still moves 7:30 to
    // 19:30.
    TestPreferences::ints["Use24HourClock"] = 1;
    const TimeCase cases[] = {
        {"0:30", 30, nullptr},
        {"7:30", 7 * 60 + 30, nullptr},
        {"7:30pm", 19 * 60 + 30, nullptr},
        {"13:45", 13 * 60 + 45, nullptr},
        {"25:00", 0, "Invalid hour"},
    };
    for (const TimeCase& c : cases) {
        TimeOfDay time;
        CString error;
        BOOL ok = time.Parse(c.text, &error);
        EXPECT_EQ(ok != FALSE, c.message == nullptr) << c.text;
        if (c.message)
            EXPECT_EQ(error, CString(c.message) + "\n\nExpected format is 'HH:MM', e.g. '7:30'.");
        else
            EXPECT_EQ(time.minutes, c.minutes) << c.text;
    }
    TimeOfDay time;
    time.minutes = 19 * 60 + 30;
    EXPECT_EQ(time.Format(), "19:30");
    time.minutes = 5;
    EXPECT_EQ(time.Format(), "00:05");
}

TEST_F(Dates, TimeOfDayWritingAndExchange)
{
    // A day has the minutes 0 to 1439, so -1 and 1440 are written as empty text. The 12-hour clock
    // has no hour 0: minute 5 is 12:05am and noon is 12:00pm.
    const std::pair<int, const char*> cases[] = {
        {19 * 60 + 30, "7:30pm"}, {5, "12:05am"}, {12 * 60, "12:00pm"}, {9 * 60 + 15, "9:15am"}, {-1, ""}, {1440, ""}};
    for (const auto& c : cases) {
        TimeOfDay time;
        time.minutes = c.first;
        EXPECT_EQ(time.Format(), c.second);
    }
    TimeOfDay value;
    CString text = "  ";
    // With TRUE the text is read into the value, and the result is an error text that is empty on
    // success. The last argument sets the strictness: 1 refuses blank text, 0 reports the bad
    // minute in 7:61, and 2 accepts that same text without a message.
    EXPECT_EQ(ExchangeTimeOfDayText(TRUE, text, value, 1), "A time is required here");
    text = "7:61";
    EXPECT_NE(ExchangeTimeOfDayText(TRUE, text, value, 0).Find("Invalid Minute"), -1);
    EXPECT_EQ(ExchangeTimeOfDayText(TRUE, text, value, 2), "");
    text = "8:05";
    EXPECT_EQ(ExchangeTimeOfDayText(TRUE, text, value, 1), "");
    EXPECT_EQ(value.minutes, 8 * 60 + 5);
    // With FALSE the value is written back into the text, so the typed 8:05 returns in its full
    // form with am.
    EXPECT_EQ(ExchangeTimeOfDayText(FALSE, text, value, 0), "");
    EXPECT_EQ(text, "8:05am");
}

TEST_F(Dates, TimeOfDayArchiveForm)
{
    // Covers no time at all and both ends of the day.
    for (int minutes : {-1, 0, 1439}) {
        CMemFile file;
        {
            // The archive ends with this block and flushes to the file, so the length below is
            // complete.
            CArchive ar(&file, CArchive::store);
            TimeOfDay time;
            time.minutes = minutes;
            WriteTimeOfDay(ar, time);
        }
        EXPECT_EQ(file.GetLength(), 2u);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        TimeOfDay read;
        // 99 is none of the stored values, so the reading has to replace it.
        read.minutes = 99;
        ReadTimeOfDay(ar, read);
        EXPECT_EQ(read.minutes, minutes);
    }
    CMemFile file;
    // Low byte first this is 0x05A1, more minutes than a day has, so reading must throw rather
    // than return a time.
    BYTE damaged[2] = {0xA1, 0x05}; // 1441
    file.Write(damaged, 2);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    TimeOfDay read;
    EXPECT_THROW(ReadTimeOfDay(ar, read), CArchiveException);
}

} // namespace
