// The program's own number texts: read as the C library reads them in the "C" locale, and
// written by Format with "." whatever locale the GUI engine has handed to the C library.
#include "platform/base/cstring.h"
#include "platform/base/number_text.h"
#include "tests/support/comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

struct ReadCase {
    const char* text;
    std::size_t used; // 0: no number
    double value;
    bool outOfRange;
};

// Expected values by hand, from the grammar of a C floating-point constant.
const ReadCase kReadCases[] = {
    {"1.5", 3, 1.5, false},
    {"  -2.5e3x", 8, -2500, false},
    {"\t+.5", 4, 0.5, false},
    {"5.", 2, 5, false},
    {"12,5", 2, 12, false}, // "," is no decimal point: reading stops there
    {"1e", 1, 1, false},    // an exponent without digits is not part of the number
    {"1e+", 1, 1, false},
    {"7E-2", 4, 0.07, false},
    {"0x1p3", 5, 8, false},
    {"0x1.8", 5, 1.5, false},
    {"0x", 1, 0, false}, // only the "0" is a number
    {"0xg", 1, 0, false},
    {"-0", 2, 0, false},
    {"", 0, 0, false},
    {"   ", 0, 0, false},
    {"abc", 0, 0, false},
    {".", 0, 0, false},
    {"-", 0, 0, false},
    {"--1", 0, 0, false},
    {"+-1", 0, 0, false},
    {"e5", 0, 0, false},
    {"1e999", 5, std::numeric_limits<double>::infinity(), true},
    {"-1e999", 6, -std::numeric_limits<double>::infinity(), true},
    {"1e-999", 6, 0, true},
    {"0.0001e-330", 11, 0, true},
    {"123456789e-400", 14, 0, true},
    {"0.001e310", 9, 1e307, false},
};

TEST(NumberText, ReadDoubleFollowsTheCGrammar)
{
    for (const ReadCase& c : kReadCases) {
        double value = -42;
        bool outOfRange = !c.outOfRange;
        EXPECT_EQ(vl::ReadDouble(c.text, &value, &outOfRange), c.used) << '"' << c.text << '"';
        if (c.used == 0) {
            EXPECT_EQ(value, -42) << '"' << c.text << "\" changed the value";
            continue;
        }
        EXPECT_EQ(outOfRange, c.outOfRange) << c.text;
        if (std::isinf(c.value))
            EXPECT_EQ(value, c.value) << c.text;
        else
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    double value = 0;
    EXPECT_EQ(vl::ReadDouble("-inf", &value), 4u);
    EXPECT_EQ(value, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(vl::ReadDouble("Infinity!", &value), 8u);
    EXPECT_EQ(value, std::numeric_limits<double>::infinity());
    EXPECT_EQ(vl::ReadDouble("nan", &value), 3u);
    EXPECT_TRUE(std::isnan(value));
    // A subnormal number is in range: it is a number a double holds.
    EXPECT_EQ(vl::ReadDouble("5e-324", &value), 6u);
    EXPECT_GT(value, 0);
    // The text need not be terminated where the view ends.
    EXPECT_EQ(vl::ReadDouble(std::string_view("2.75", 3), &value), 3u);
    EXPECT_DOUBLE_EQ(value, 2.7);
}

// The texts below are written out by hand as printf's conversions define them.
void ExpectNumbersInTheCForm()
{
    CString s;
    s.Format("%.2f", 2.5);
    EXPECT_EQ(s, "2.50");
    s.Format("%.3f|%10.2f|%e|%g|%%", 3.14159, -2.5, 12345.678, 0.0001);
    EXPECT_EQ(s, "3.142|     -2.50|1.234568e+04|0.0001|%");
    s.Format("%.*g", 15, 1234.5);
    EXPECT_EQ(s, "1234.5");
    s.Format("%d %s %.1f", 1234567, "1.5", 0.25);
    EXPECT_EQ(s, "1234567 1.5 0.2"); // 0.25 lies exactly between: to even
    s.AppendFormat("|%G", 1e-10);
    EXPECT_EQ(s, "1234567 1.5 0.2|1E-10");
    double value = 0;
    EXPECT_EQ(vl::ReadDouble("1.5", &value), 3u);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(vl::ReadDouble("1,5", &value), 1u);
    EXPECT_EQ(value, 1);
}

TEST(NumberText, FormatAndReadIgnoreACommaDecimalLocale)
{
    ExpectNumbersInTheCForm(); // and so under the C locale too
    CommaDecimalLocale german;
    if (!german.Active())
        GTEST_SKIP() << "no comma-decimal locale to be had (" << german.Description()
                     << "): checked under the C locale only";
    // The C library itself now writes a comma: what the program's own texts must not follow.
    char raw[16];
    std::snprintf(raw, sizeof raw, "%.1f", 2.5);
    ASSERT_STREQ(raw, "2,5") << german.Description();
    ExpectNumbersInTheCForm();
}

} // namespace
