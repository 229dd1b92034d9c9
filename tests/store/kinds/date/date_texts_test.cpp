/*
 * Checks the texts of dates: the import format taken from a settings string, reading and
 * describing by that format, rendering with options, and the fixed forms for XML, keys, output and
 * display. Settings carry their format after "A:", and without one the format comes from the
 * preferences, so the fixture installs those before each test. Where a result depends on the
 * current day, the expected text is worked out from today's date as well.
 */
#include "store/kinds/date/date_texts.h"
#include "tests/store/support/kind_preferences.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DateTexts : public ::testing::Test {
protected:
    void SetUp() override { KindPreferences::Install(); }
    void TearDown() override { KindPreferences::Remove(); }
};

TEST_F(DateTexts, ImportFormatOfSettings)
{
    // The prefix is case-sensitive and whatever follows it is taken as it stands, even a lone "d".
    // An empty format, another prefix, an empty string and null all fall back to the preference.
    struct Case {
        const char* settings;
        const char* format;
    } cases[] = {
        {"A:dd/mm/yyyy", "dd/mm/yyyy"}, {"A:d", "d"},       {"A:", "mm/dd/yyyy"},
        {"a:dd/mm/yyyy", "mm/dd/yyyy"}, {"", "mm/dd/yyyy"}, {nullptr, "mm/dd/yyyy"},
        {"B:dd/mm/yyyy", "mm/dd/yyyy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateImportFormat(c.settings), c.format) << (c.settings ? c.settings : "(null)");
    EXPECT_EQ(DefaultDateImportSettings(), "A:mm/dd/yyyy");
}

TEST_F(DateTexts, ImportReadsCompleteDatesByTheSettings)
{
    struct Case {
        const char* text;
        const char* settings;
        BOOL ok;
        DateValue date;
    } cases[] = {
        {"12/05/2004", "A:dd/mm/yyyy", TRUE, {2004, 5, 12}},
        {"12/05/2004", "A:", TRUE, {2004, 12, 5}}, // the preference: months first
        {"12-May-2004", "A:dd-mmm-yyyy", TRUE, {2004, 5, 12}},
        {"31/02/2004", "A:dd/mm/yyyy", FALSE, {}},
        {"05/2004", "A:mm/yyyy", FALSE, {}}, // a month and year without a day
        {"12/05/1599", "A:dd/mm/yyyy", FALSE, {}},
        {"nonsense", "A:dd/mm/yyyy", FALSE, {}},
    };
    for (const Case& c : cases) {
        // Starting from a date that no row expects shows that a refused text leaves the caller's
        // date untouched.
        DateValue date(1999, 9, 9);
        EXPECT_EQ(ImportDateText(c.text, c.settings, date), c.ok) << c.text;
        EXPECT_EQ(date, c.ok ? c.date : DateValue(1999, 9, 9)) << c.text;
    }
}

TEST_F(DateTexts, DescriptionOfSettings)
{
    DateValue today;
    // The example in the description is the current day, so the expected text is built from it. A
    // month name is shown to the user as "mon" instead of "mmm", and the quarter format gets no
    // example.
    today.SetToday();
    EXPECT_EQ(DescribeDateImportSettings("A:dd/mmm/yy"), "dd/mon/yy, e.g. " + today.Format("dd/mmm/yy"));
    EXPECT_EQ(DescribeDateImportSettings("A:q/yyyy"), "q/yyyy");
}

TEST_F(DateTexts, RenderModesAndOptions)
{
    // 9 June 2005 is one day short of two years after this date, which gives 1 whole year, 11
    // months beyond it, or 23 months in all.
    const DateValue born(2003, 6, 10);
    DateValue today;
    today.SetToday();
    DateValue threeYearsAgo = today;
    // Counting back from today keeps the expected "3" from going stale as time passes. The rows
    // that use it give only one of rel= and relfmt=, and then the count must run from today.
    threeYearsAgo.AddYears(-3);
    struct Case {
        DateValue date;
        std::vector<const char*> options;
        int mode;
        CString expected;
    } cases[] = {
        {born, {}, 0, "10/06/2003"},
        {born, {"fmt=yyyy"}, 0, "2003"},
        {born, {"FMT=dd-mmm-yyyy"}, 0, "10-Jun-2003"},
        {born, {"fmt=yyyy", "fmt=mm"}, 0, "06"},
        {born, {"fmt="}, 0, ""},
        {born, {"fmt=years", "rel=09/06/2005", "relfmt=dd/mm/yyyy"}, 0, "1"},
        {born, {"rel=09/06/2005", "RELFMT=dd/mm/yyyy", "Fmt=andmonths"}, 0, "11"},
        {born, {"fmt=months", "rel=2005-06-09", "relfmt=yyyy-mm-dd"}, 0, "23"},
        {threeYearsAgo, {"fmt=years", "rel=09/06/2005"}, 0, "3"},    // no relfmt=: from today
        {threeYearsAgo, {"fmt=years", "relfmt=dd/mm/yyyy"}, 0, "3"}, // no rel=: from today
        {born, {"fmt=years", "rel=31/02/2005", "relfmt=dd/mm/yyyy"}, 0, born.Format("years", DateValue())},
        {born, {"fmt", "rel", "other=1"}, 0, "10/06/2003"},
        {born, {"fmt=yyyy"}, 1, "2003-06-10"},
        {born, {"fmt=yyyy"}, 2, "2003/06/10"},
        {DateValue(2004, 0, 0), {}, 2, DateValue(2004, 0, 0).Format("yyyy/mm/dd")},
    };
    // Options apply in the order they are added, and the later of two fmt= wins: "yyyy" then "mm"
    // gives "06". Modes 1 and 2 ignore fmt= and write the year first.
    for (const Case& c : cases) {
        CStringArray options;
        for (const char* option : c.options)
            options.Add(option);
        EXPECT_EQ(RenderDate(c.date, options, c.mode), c.expected)
            << (c.options.empty() ? "" : c.options[0]) << " mode " << c.mode;
    }
}

TEST_F(DateTexts, FixedForms)
{
    EXPECT_EQ(DateXmlText(DateValue(2004, 5, 12)), "20040512");
    // Missing parts are written as zeros, so the XML text is still eight digits long.
    EXPECT_EQ(DateXmlText(DateValue(2004, 0, 0)), "20040000");
    EXPECT_EQ(DateKeyText(DateValue(2004, 5, 12)), "2004/05/12");
    EXPECT_EQ(DateOutputText(DateValue(2004, 5, 12)), "12-May-2004");
    EXPECT_EQ(DateDisplayText(DateValue(2004, 5, 12)), "12/05/2004");
    EXPECT_EQ(DateDisplayText(DateValue()), "");
}

} // namespace
