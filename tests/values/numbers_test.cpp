/*
 * Takes currency amounts, decimal numbers, percentages and measurements from doubles, typed text
 * or archive bytes to their stored parts and back, and checks the messages given for bad input.
 * Each fixture test runs between Install and Remove of TestPreferences, whose static string and
 * int tables some tests change before they parse or format. Targets are often seeded with a known
 * value first, so that a refused text can be seen to leave it alone. The limits differ by type:
 * currency stops at 9999999.99, while a decimal's whole part can use the full 32 bits.
 */
#include "core/storage/database_exception.h"
#include "platform/files/archive.h"
#include "platform/files/file.h"
#include "tests/support/comma_locale.h"
#include "tests/values/value_fixture.h"
#include "values/numbers/currency_pattern.h"
#include "values/numbers/decimal_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

class Numbers : public ::testing::Test {
protected:
    void SetUp() override { TestPreferences::Install(); }
    void TearDown() override { TestPreferences::Remove(); }
};

// Starts from GivenZero because a default CurrencyValue stands for no amount at all, which formats
// as "" and is archived as two zero bytes.
CurrencyValue Amount(double value)
{
    CurrencyValue amount = CurrencyValue::GivenZero();
    amount.FromDouble(value);
    return amount;
}

TEST_F(Numbers, CurrencyFromDouble)
{
    // Rounding goes to the nearest hundredth, but 0.005 stays 0 while 0.0051 becomes 1. A round-up
    // can carry, as 2.999 gives 3.00. A result of zero loses its sign, as -0.005 shows, and NaN
    // reads as 0.
    struct Case {
        double value;
        DWORD units, hundredths;
        bool negative;
    } cases[] = {
        {2.5, 2, 50, false},          {-3.004, 3, 0, true},   {0.004, 0, 0, false},
        {0.005, 0, 0, false},         {-0.005, 0, 0, false},  {0.0051, 0, 1, false},
        {-0.0051, 0, 1, true},
        {2.999, 3, 0, false},         {2.9999999, 3, 0, false}, {-1.995, 2, 0, true},
        // Beyond the largest amount, 9999999.99: held there, whatever the size.
        {9999999.99, 9999999, 99, false},  {9999999.994, 9999999, 99, false},
        {9999999.999, 9999999, 99, false}, {12500000.5, 9999999, 99, false},
        {4294967296.0, 9999999, 99, false}, {5e9, 9999999, 99, false},
        {-5e9, 9999999, 99, true},        {1e300, 9999999, 99, false},
        {std::numeric_limits<double>::infinity(), 9999999, 99, false},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, false},
    };
    for (const Case& c : cases) {
        CurrencyValue amount = Amount(c.value);
        EXPECT_EQ(amount.Units(), c.units) << c.value;
        EXPECT_EQ(amount.Hundredths(), c.hundredths) << c.value;
        EXPECT_EQ(amount.IsNegative(), c.negative) << c.value;
    }
    CurrencyValue sum;
    sum.packed = AddCurrencyValues(Amount(10.10), Amount(0.20));
    EXPECT_EQ(sum.Units(), 10u);
    EXPECT_EQ(sum.Hundredths(), 30u);
    EXPECT_TRUE(AddCurrencyAmounts(Amount(1), Amount(2)).IsGiven());
}

// A larger double never gives a smaller amount, across the clamp and past the range of a
// 32-bit count.
TEST_F(Numbers, CurrencyFromDoubleIsMonotonic)
{
    // The values crowd around two edges: 9999999.99, above which rounding up would carry to
    // 10000000, and 4294967296, which is 2^32 and would wrap to 0 in a 32-bit count.
    const double ascending[] = {
        9999998.999, 9999999.0,     9999999.5,    9999999.984, 9999999.985, 9999999.99,
        9999999.994, 9999999.995,   9999999.999,  1e7,         1.25e7,      4294967295.0,
        4294967295.5, 4294967296.0, 5e9,          1e19,        1e300,       std::numeric_limits<double>::infinity(),
    };
    CurrencyValue previous = Amount(ascending[0]);
    for (double value : ascending) {
        CurrencyValue amount = Amount(value);
        EXPECT_GE(amount.Compare(previous), 0) << value;
        EXPECT_LE(amount.Units(), 9999999u) << value;
        EXPECT_LE(amount.Hundredths(), 99u) << value;
        previous = amount;
    }
}

TEST_F(Numbers, CurrencyComparison)
{
    EXPECT_LT(Amount(-1).Compare(Amount(0)), 0);
    // Between two negative amounts the one with the larger magnitude is the smaller.
    EXPECT_LT(Amount(-2).Compare(Amount(-1)), 0);
    EXPECT_LT(Amount(1.5).Compare(Amount(2)), 0);
    EXPECT_LT(Amount(1.05).Compare(Amount(1.5)), 0);
    EXPECT_GT(Amount(2).Compare(Amount(-3)), 0);
    EXPECT_EQ(Amount(4.25).Compare(Amount(4.25)), 0);
}

std::vector<BYTE> StoredCurrency(const CurrencyValue& value)
{
    CMemFile file;
    {
        // The inner block closes the archive before the length is taken: CArchive buffers what it
        // stores and hands it on when closed, so with the archive still open the file could be
        // short.
        CArchive ar(&file, CArchive::store);
        WriteCurrencyValue(ar, value);
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

CurrencyValue LoadedCurrency(const std::vector<BYTE>& bytes)
{
    CMemFile file;
    // Writing leaves the position at the end, so the seek back is needed before loading. An
    // exception from ReadCurrencyValue passes through to the caller, which the bad-byte cases rely
    // on.
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CurrencyValue value;
    ReadCurrencyValue(ar, value);
    return value;
}

// The first byte is 0 and the second tells whether an amount follows. Then come the units in three
// bytes, lowest first, and one byte with the hundredths in its low seven bits and the sign in the
// top bit. For -12.34 that is 0C 00 00 for 12, then A2, which is 0x80 + 34.
TEST_F(Numbers, CurrencyArchiveForm)
{
    EXPECT_EQ(StoredCurrency(CurrencyValue()), (std::vector<BYTE>{0, 0}));
    EXPECT_EQ(StoredCurrency(Amount(-12.34)), (std::vector<BYTE>{0, 1, 0x0C, 0x00, 0x00, 0xA2}));
    CurrencyValue read = LoadedCurrency({0, 1, 0x0C, 0x00, 0x00, 0xA2});
    EXPECT_EQ(read.Compare(Amount(-12.34)), 0);
    EXPECT_TRUE(read.IsGiven());
    // 2 units and 100 hundredths from an old file read as 3.00; 127 hundredths as 3.27.
    read = LoadedCurrency({0, 1, 0x02, 0x00, 0x00, 100});
    EXPECT_EQ(read.Compare(Amount(3)), 0);
    read = LoadedCurrency({0, 1, 0x02, 0x00, 0x00, 127});
    EXPECT_EQ(read.Compare(Amount(3.27)), 0);
    // The bytes 7F 96 98 make 0x98967F, which is 9999999; the carry out of 127 hundredths would
    // pass the limit, so the amount stops at 9999999.99.
    read = LoadedCurrency({0, 1, 0x7F, 0x96, 0x98, 127}); // 9999999 units and 1.27: held at the clamp
    EXPECT_EQ(read.Units(), 9999999u);
    EXPECT_EQ(read.Hundredths(), 99u);
    read = LoadedCurrency({0, 1, 0xFF, 0xFF, 0xFF, 0}); // 16777215 units, beyond the largest amount
    EXPECT_EQ(read.Format("SX.Y", "-SX.Y"), "\xA3" "9,999,999.99");
    // A first byte of 1 and a second byte of 2 are both refused with code 8074; the sub-code, 0 or
    // 1, tells which of the two bytes was wrong.
    for (auto bad : {std::vector<BYTE>{1, 0}, std::vector<BYTE>{0, 2}}) {
        try {
            LoadedCurrency(bad);
            FAIL();
        } catch (CDatabaseException& e) {
            EXPECT_EQ(e.m_nCode, 8074);
            EXPECT_EQ(e.m_nSubCode, bad[0] == 1 ? 0 : 1);
        }
    }
}

TEST_F(Numbers, CurrencyPatternsWriting)
{
    // The pound byte stands in a literal of its own where a digit follows, because a hex escape
    // takes in as many hex digits as it finds and would swallow the digit.
    struct Case {
        double value;
        // S is the currency symbol, X the units in groups of three, and Y two decimals that are
        // written even when zero. Small y drops the point and decimals of a whole amount, so 5
        // ends in "5" but 5.5 in "5.50". A colour after # is not printed.
        const char* positive;
        const char* negative;
        const char* expected;
    } cases[] = {
        {1234.5, "SX.Y", "-SX.Y", "\xA3" "1,234.50"},
        {0, "SX.Y", "-SX.Y", "\xA3" "0.00"},
        {1234567.89, "SX.Y", "-SX.Y", "\xA3" "1,234,567.89"},
        {123456, "X", "-X", "123,456"},
        {123, "X", "-X", "123"},
        {5, "SX.y", "-SX.y", "\xA3" "5"},
        {5.5, "SX.y", "-SX.y", "\xA3" "5.50"},
        {3, "X.YS", "-X.YS", "3.00\xA3"},
        {-12.34, "SX.Y", "-SX.Y", "-\xA3" "12.34"},
        {-12.34, "SX.Y", "(SX.Y)", "(\xA3" "12.34)"},
        {-12.34, "SX.Y", "-SX.Y#red", "-\xA3" "12.34"},
        {2.999, "SX.Y", "-SX.Y", "\xA3" "3.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Amount(c.value).Format(c.positive, c.negative), c.expected) << c.expected;
    EXPECT_EQ(CurrencyValue().Format("SX.Y", "-SX.Y"), "");
    EXPECT_EQ(CurrencyPatternColour("-SX.Y#red"), RGB(255, 0, 0));
    EXPECT_EQ(CurrencyPatternColour("SX.Y#blue"), RGB(0, 0, 255));
    EXPECT_EQ(CurrencyPatternColour("SX.Y#green"), RGB(0, 147, 0));
    // Colour names must match in lower case: "#Red" gives 0xFF000000, the same answer as a pattern
    // with no colour.
    EXPECT_EQ(CurrencyPatternColour("SX.Y#Red"), 0xFF000000u);
    EXPECT_EQ(CurrencyPatternColour("SX.Y"), 0xFF000000u);
    EXPECT_EQ(ExpandCurrencyPattern("(SX.Y)#red"), "(\xA3X.Y)#red");
}

TEST_F(Numbers, CurrencyPatternsReading)
{
    // Typed text may be looser than its pattern: the symbol, the commas and the digits before the
    // point may be missing, and blanks may stand between digits. Surplus decimals are cut, not
    // rounded, so 1.999 gives 1.99 where FromDouble would give 2.00. A number past the limit is
    // held at 9999999.99.
    struct Case {
        const char* text;
        const char* positive;
        const char* negative;
        double expected;
        bool ok;
    } cases[] = {
        {"\xA3" "1,234.5", "SX.Y", "(SX.Y)", 1234.50, true},
        {"1234", "SX.Y", "(SX.Y)", 1234, true},
        {".5", "SX.Y", "(SX.Y)", 0.5, true},
        {"(12.34)", "SX.Y", "(SX.Y)", -12.34, true},
        {"\xA3 1 234", "SX.Y", "(SX.Y)", 1234, true},
        {"12.345", "SX.Y", "(SX.Y)", 12.34, true},
        {"1.999", "SX.Y", "(SX.Y)", 1.99, true},
        {"abc", "SX.Y", "(SX.Y)", 0, false},
        {"\xA3" "10", "SX.Y#blue", "-SX.Y#red", 10, true},
        {"-\xA3" "10", "SX.Y#blue", "-SX.Y#red", -10, true},
        {"99999999999999999999", "X", "-X", 9999999.99, true},
    };
    for (const Case& c : cases) {
        CurrencyValue value = Amount(42);
        BOOL ok = value.Parse(c.text, c.positive, c.negative);
        EXPECT_EQ(ok != FALSE, c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(value.Compare(Amount(c.expected)), 0) << c.text << " " << value.ToDouble();
        else
            EXPECT_EQ(value.Compare(Amount(42)), 0);
    }
    CurrencyValue value = Amount(1);
    // Blank text is a success that clears the amount, so a TRUE result does not promise a given
    // value.
    EXPECT_TRUE(value.Parse("  ", "SX.Y", "(SX.Y)"));
    EXPECT_FALSE(value.IsGiven());
    // Empty patterns fall back on the regional defaults.
    EXPECT_TRUE(value.Parse("(\xA3" "2.00)", "", nullptr));
    EXPECT_EQ(value.Compare(Amount(-2)), 0);
}

// With no currency symbol the symbol is always there, taking no text: every pattern reads
// back what it writes ("S-X" writes "-16", "(XS)" writes "(16)").
TEST_F(Numbers, CurrencyPatternsWithAnEmptySymbol)
{
    TestPreferences::strings["CurrencySymbol"] = "";
    InitCurrencyPatternLists();
    struct Case {
        const char* text;
        const char* positive;
        const char* negative;
        double expected;
    } cases[] = {
        {"-16", "SX", "S-X", -16},        {"(16)", "XS", "(XS)", -16},
        {"-1,234.50", "SX.Y", "S-X.Y", -1234.5}, {"16", "SX", "S-X", 16},
        {"12.5-", "X.YS", "X.YS-", -12.5},
    };
    for (const Case& c : cases) {
        CurrencyValue value = Amount(42);
        EXPECT_TRUE(value.Parse(c.text, c.positive, c.negative)) << c.text << " by " << c.negative;
        EXPECT_EQ(value.Compare(Amount(c.expected)), 0) << c.text << " by " << c.negative;
    }
    const CStringArray& negatives = NegativeCurrencyPatterns();
    const CStringArray& positives = PositiveCurrencyPatterns();
    for (int n = 0; n < negatives.GetSize(); ++n) {
        for (double amount : {-16.0, -1234.0, 16.0}) { // whole: some patterns write no decimals
            // The index wraps because there are more negative patterns than positive ones: with 24
            // positives, negative 30 goes with positive 6. The amount 16 runs through the same
            // pair to show that the negative pattern does not claim it.
            const CString& positive = positives[n % positives.GetSize()];
            CString text = Amount(amount).Format(positive, negatives[n]);
            CurrencyValue back = Amount(42);
            EXPECT_TRUE(back.Parse(text, positive, negatives[n])) << negatives[n] << ": " << text;
            EXPECT_EQ(back.Compare(Amount(amount)), 0) << negatives[n] << ": " << text;
        }
    }
}

// Under a German locale, once the GUI engine has started, the C library reads "12.34" as 12;
// typed amounts and percentages must keep their decimals all the same.
TEST_F(Numbers, ValuesIgnoreACommaDecimalLocale)
{
    CommaDecimalLocale german;
    if (!german.Active())
        GTEST_SKIP() << "no comma-decimal locale to be had: " << german.Description();
    CurrencyValue amount;
    ASSERT_TRUE(amount.Parse("12.34", "SX.Y", "-SX.Y"));
    EXPECT_EQ(amount.Units(), 12u);
    EXPECT_EQ(amount.Hundredths(), 34u);
    ASSERT_TRUE(amount.Parse("\xA3" "1,234.5", "SX.Y", "(SX.Y)"));
    EXPECT_EQ(amount.Units(), 1234u);
    EXPECT_EQ(amount.Hundredths(), 50u);
    EXPECT_EQ(amount.Format("SX.Y", "-SX.Y"), "\xA3" "1,234.50");

    DecimalValue percent(5);
    ASSERT_TRUE(percent.Parse("12.5%"));
    EXPECT_EQ(percent.whole, 12u);
    // With five decimals the fraction counts hundred-thousandths, so .5 is stored as 50000.
    EXPECT_EQ(percent.fraction, 50000u);
    EXPECT_EQ(percent.FormatPercent(), "12.5%");

    TestPreferences::ints["MeasurementUnits"] = 2;
    DecimalValue inches(5);
    // Unit setting 2 reads a bare number as centimetres, while the value is held in inches: 3.81 /
    // 2.54 = 1.5.
    ASSERT_TRUE(ParseMeasurement("3.81", inches));
    EXPECT_EQ(inches.ToText(), "1.5");
    EXPECT_EQ(FormatMeasurement(inches), "3.81 cm");
}

TEST_F(Numbers, CurrencyPatternListsAndExchange)
{
    InitCurrencyPatternLists();
    EXPECT_EQ(PositiveCurrencyPatterns().GetSize(), 24);
    EXPECT_EQ(NegativeCurrencyPatterns().GetSize(), 84);
    CStringArray items;
    BuildCurrencyPatternChoices(NegativeCurrencyPatterns(), items);
    EXPECT_EQ(items[20], "(\xA3X.Y), e.g. (\xA3" "1,234,567.89)");

    CurrencyValue value;
    CString text = "";
    // TRUE reads the text into the value and FALSE writes the value out as text; the result is a
    // message, or "" when the input is accepted. The last argument holds flags: 1 turns down an
    // empty field, 4 a typed 0 and 8 a negative amount.
    EXPECT_EQ(ExchangeCurrencyText(TRUE, text, value, 1), "A currency value is required here");
    text = "0";
    EXPECT_EQ(ExchangeCurrencyText(TRUE, text, value, 4), "A positive amount is not allowed here");
    text = "(3)";
    EXPECT_EQ(ExchangeCurrencyText(TRUE, text, value, 8), "A negative amount is not allowed here");
    text = "x1";
    EXPECT_EQ(ExchangeCurrencyText(TRUE, text, value, 0),
              "Invalid amount. The format for currency entry is currently \xA3X.Y (or (\xA3X.Y) for negative "
              "amounts). E.g. \xA3" "10.25");
    text = "12";
    EXPECT_EQ(ExchangeCurrencyText(TRUE, text, value, 0), "");
    EXPECT_EQ(ExchangeCurrencyText(FALSE, text, value, 0), "");
    EXPECT_EQ(text, "\xA3" "12.00");
}

TEST_F(Numbers, DecimalValues)
{
    // Rounding is like that of currency, but at five decimals: 0.000005 stays 0, 0.0000051 becomes
    // one hundred-thousandth, and 2.999999999 carries to 3 with a zero fraction.
    struct Case {
        double value;
        DWORD whole, fraction, negative;
    } cases[] = {
        {0.000004, 0, 0, 0}, {0.000005, 0, 0, 0}, {0.0000051, 0, 1, 0}, {-2.5, 2, 50000, 1},
        {2.999999999, 3, 0, 0},
    };
    for (const Case& c : cases) {
        DecimalValue v(5);
        v.FromDouble(c.value);
        EXPECT_EQ(v.whole, c.whole) << c.value;
        EXPECT_EQ(v.fraction, c.fraction) << c.value;
        EXPECT_EQ(v.negative, c.negative) << c.value;
    }
    DecimalValue two(2);
    two.FromDouble(2.9999999);
    EXPECT_EQ(two.ToText(), "3");
    EXPECT_EQ(two.whole, 3u);

    const std::pair<double, const char*> texts[] = {{12.5, "12.5"}, {12, "12"}, {-0.25, "-0.25"}, {100, "100"}};
    for (const auto& t : texts) {
        DecimalValue v(3);
        v.FromDouble(t.first);
        EXPECT_EQ(v.ToText(), t.second);
    }
    DecimalValue third(5);
    third.FromDouble(33.33333);
    EXPECT_EQ(third.FormatPercent(), "33.33333%");
    DecimalValue fifty(5);
    fifty.FromDouble(50);
    EXPECT_EQ(fifty.FormatPercent(), "50%");
}

// The stored parts written out: the fraction padded to the decimals with leading zeros,
// its trailing zeros dropped, the point too when nothing is left after it.
TEST_F(Numbers, DecimalTextsFromTheirStoredParts)
{
    // Take 500000 with 8 decimals: it is padded to 00500000 and cut to 005, giving 0.005. With 2
    // decimals, 120 needs no padding but still loses its last zero, giving 2.12.
    struct Case {
        DWORD whole, fraction, negative, decimals;
        const char* text;
    } cases[] = {
        {0, 50000, 0, 5, "0.5"},
        {12, 5, 0, 5, "12.00005"},
        {100, 0, 0, 5, "100"},
        {10, 100, 0, 3, "10.1"},
        {3, 0, 0, 0, "3"},
        {1, 25, 1, 2, "-1.25"},
        {7, 0, 1, 0, "-7"},
        {0, 0, 0, 8, "0"},
        {0, 500000, 0, 8, "0.005"},
        {4294967295u, 99999999, 0, 8, "4294967295.99999999"},
        // A damaged fraction of more digits than the decimals is written whole.
        {1, 12345, 0, 2, "1.12345"},
        {2, 120, 0, 2, "2.12"},
    };
    for (const Case& c : cases) {
        DecimalValue v(int(c.decimals));
        v.whole = c.whole;
        v.fraction = c.fraction;
        v.negative = c.negative;
        EXPECT_EQ(v.ToText(), c.text) << c.text;
    }
    // Forty decimals: thirty-nine zeros before the 5.
    DecimalValue many(40);
    many.whole = 1;
    many.fraction = 5;
    EXPECT_EQ(many.ToText().StdString(), "1." + std::string(39, '0') + "5");
}

TEST_F(Numbers, DecimalParsingAndComparison)
{
    // This reader stops at the first character that does not fit and keeps what it has, so a
    // trailing "%" or "abc" does no harm.
    for (const char* text : {"12.5", "12.5%", "12.50abc"}) {
        DecimalValue v(5);
        EXPECT_TRUE(v.Parse(text));
        EXPECT_EQ(v.ToText(), "12.5") << text;
    }
    DecimalValue v(5);
    v.FromDouble(7);
    EXPECT_TRUE(v.Parse(""));
    EXPECT_EQ(v.ToText(), "0");
    v.FromDouble(7);
    // The leading blank ends the number before its first digit, so the call succeeds with 0. The
    // value is set back to 7 beforehand because a 0 left from the previous call would hide the
    // result.
    EXPECT_TRUE(v.Parse(" 7"));
    EXPECT_EQ(v.ToText(), "0");
    v.FromDouble(7);
    EXPECT_FALSE(v.Parse("--"));
    EXPECT_EQ(v.ToText(), "7");
    // The whole part is a 32-bit count: a number it cannot hold is refused, not clamped.
    for (const char* tooLarge : {"99999999999", "-99999999999", "4294967296", "4294967295.999999"}) {
        // 4294967295.999999 has six decimals where v holds five; rounding would carry the whole
        // part to 4294967296, one past the limit. The same number with five nines fits and is
        // accepted below.
        EXPECT_FALSE(v.Parse(tooLarge)) << tooLarge;
        EXPECT_EQ(v.ToText(), "7") << tooLarge;
    }
    EXPECT_TRUE(v.Parse("4294967295.99999"));
    EXPECT_EQ(v.ToText(), "4294967295.99999");
    EXPECT_TRUE(v.Parse("-4294967295"));
    EXPECT_EQ(v.ToText(), "-4294967295");
    // From a double the value is held at its largest instead, never below a smaller number's.
    DecimalValue big(2);
    big.FromDouble(4294967295.5);
    EXPECT_EQ(big.ToText(), "4294967295.5");
    // At two decimals .996 rounds up to a whole, and that carry would not fit in 32 bits, so the
    // value stays at .99.
    big.FromDouble(4294967295.996);
    EXPECT_EQ(big.ToText(), "4294967295.99");
    big.FromDouble(5e9);
    EXPECT_EQ(big.ToText(), "4294967295.99");
    big.FromDouble(-1e300);
    EXPECT_EQ(big.ToText(), "-4294967295.99");
    DecimalValue inches(5);
    inches.FromDouble(7);
    EXPECT_FALSE(ParseMeasurement("99999999999 in", inches));
    EXPECT_EQ(inches.ToText(), "7");

    DecimalValue a(1), b(2), negative(1);
    a.FromDouble(1.5);
    b.FromDouble(1.5);
    negative.FromDouble(-1.5);
    // One holds its fraction as 5 tenths and the other as 50 hundredths, so the comparison has to
    // go by value and not by the raw fraction fields.
    EXPECT_EQ(a.Compare(b), 0);
    EXPECT_EQ(negative.Compare(a), -1);
    DecimalValue m2(0), m1(0);
    m2.FromDouble(-2);
    m1.FromDouble(-1);
    EXPECT_EQ(m2.Compare(m1), -1);
    EXPECT_EQ(m1.Compare(m2), 1);
    DecimalValue sum(2);
    sum.FromDouble(1.25);
    // The addend has one decimal and the sum two, so 5 tenths count as 50 hundredths: 25 + 50
    // gives .75. In the subtraction below the hundredths survive although the first operand has
    // one decimal.
    sum.Add(a);
    EXPECT_EQ(sum.ToText(), "2.75");
    EXPECT_EQ(SubtractDecimalValues(a, sum).ToText(), "-1.25");
    EXPECT_EQ(DecimalWholeNumber(100).ToText(), "100");
    EXPECT_EQ(DecimalWholeNumber(100).decimals, 5u);
}

TEST_F(Numbers, Measurements)
{
    TestPreferences::ints["MeasurementUnits"] = 2;
    struct Case {
        // A unit in the text wins over the setting, which applies to bare numbers. 10mm is 10 /
        // 25.4, kept as 0.3937 at four decimals, and 72 points make one inch.
        const char* text;
        const char* inches;
    } cases[] = {{"2.54", "1"}, {"10mm", "0.3937"}, {"72 pt", "1"}, {"1 in", "1"}, {"", "0"}};
    for (const Case& c : cases) {
        DecimalValue v(4);
        ASSERT_TRUE(ParseMeasurement(c.text, v)) << c.text;
        EXPECT_EQ(v.ToText(), c.inches) << c.text;
    }
    DecimalValue inch(5);
    inch.FromDouble(1);
    EXPECT_EQ(FormatMeasurement(inch), "2.54 cm");
    inch.FromDouble(1.5);
    EXPECT_EQ(FormatMeasurement(inch), "3.81 cm");

    CString text = "0";
    DecimalValue value(5);
    EXPECT_EQ(ExchangeMeasurementText(TRUE, text, value, 4), "A positive measurement is expected here.");
    text = "-1";
    EXPECT_EQ(ExchangeMeasurementText(TRUE, text, value, 8), "A non-negative measurement is expected here.");
    text = "-";
    EXPECT_EQ(ExchangeMeasurementText(TRUE, text, value, 1), "Invalid measurement");
    text = "5.08";
    // The 5 combines flags 1 and 4, and 4 is the one that turned down "0" above. An accepted text
    // is also rewritten in place, from "5.08" to "5.08 cm".
    EXPECT_EQ(ExchangeMeasurementText(TRUE, text, value, 5), "");
    EXPECT_EQ(text, "5.08 cm");
    CString message;
    EXPECT_EQ(CheckPercentageRange(TRUE, DecimalWholeNumber(150), DecimalWholeNumber(0), DecimalWholeNumber(100),
                                   message),
              1);
    EXPECT_EQ(message, "a percentage between 0% and 100% is expected");
    // With FALSE the range is still tested and 1 returned, but no text is given. The same message
    // variable is passed again, so the text from the first call has to be cleared.
    EXPECT_EQ(CheckPercentageRange(FALSE, DecimalWholeNumber(150), DecimalWholeNumber(0), DecimalWholeNumber(100),
                                   message),
              1);
    EXPECT_TRUE(message.IsEmpty());
    text = "--";
    DecimalValue percent(5);
    EXPECT_EQ(ExchangePercentageText(TRUE, text, percent, 1), "Invalid percentage");
    EXPECT_EQ(ValidatePercentText("--", percent), "Invalid percentage");
}

// What a user types into a percentage, measurement or whole-number field is read whole;
// the stored-text readers above stay as lenient as the files they read need.
TEST_F(Numbers, TypedNumbersAreReadWholeOrRefused)
{
    TestPreferences::ints["MeasurementUnits"] = 2;
    struct Case {
        const char* text;
        const char* percent;     // what the percentage reads as, null: refused
        const char* measurement; // in inches, null: refused
        const char* whole;       // as a whole number 1..100, the message ("" accepted)
    };
    // Blanks around the number are accepted, blanks inside it are not. A % suits the percentage
    // alone and a unit, in capitals too, the measurement alone. Exponent and hex forms are
    // refused, although C library readers such as strtod accept them. A bare 12.5 counts as
    // centimetres: 12.5 / 2.54 = 4.92126. "-7" is a whole number, so it gets the range message
    // instead.
    const Case cases[] = {
        {"12.5", "12.5", "4.92126", "A number is expected here"},
        {" 12.5% ", "12.5", nullptr, "A number is expected here"},
        {"1.2.3%", nullptr, nullptr, "A number is expected here"},
        {"1.2.3", nullptr, nullptr, "A number is expected here"},
        {"9 6", nullptr, nullptr, "A number is expected here"},
        {"12abc", nullptr, nullptr, "A number is expected here"},
        {"-", nullptr, nullptr, "A number is expected here"},
        {".", nullptr, nullptr, "A number is expected here"},
        {"%", nullptr, nullptr, "A number is expected here"},
        {"cm", nullptr, nullptr, "A number is expected here"},
        {"2.54 cm", nullptr, "1", "A number is expected here"},
        {"25.4MM", nullptr, "1", "A number is expected here"},
        {"72 pt", nullptr, "1", "A number is expected here"},
        {"3 in", nullptr, "3", "A number is expected here"},
        {"3 furlongs", nullptr, nullptr, "A number is expected here"},
        {"1e3", nullptr, nullptr, "A number is expected here"},
        {" 42 ", "42", "16.53543", ""},
        {"-7", "-7", "-2.75591", "The minimum value you may enter here is 1"},
        {"0x10", nullptr, nullptr, "A number is expected here"},
    };
    for (const Case& c : cases) {
        DecimalValue percent(5);
        percent.FromDouble(99);
        const BOOL readPercent = ParseTypedPercentage(c.text, percent);
        EXPECT_EQ(readPercent != FALSE, c.percent != nullptr) << c.text;
        EXPECT_EQ(percent.ToText(), c.percent ? c.percent : "99") << c.text << ": a refusal keeps the value";
        DecimalValue inches(5);
        inches.FromDouble(99);
        const BOOL readLength = ParseTypedMeasurement(c.text, inches);
        EXPECT_EQ(readLength != FALSE, c.measurement != nullptr) << c.text;
        EXPECT_EQ(inches.ToText(), c.measurement ? c.measurement : "99") << c.text;
        CString text = c.text;
        int whole = 5;
        EXPECT_EQ(ExchangeIntRangeText(TRUE, text, whole, 1, 100, 0), c.whole) << c.text;
    }
    // Through the exchanges, with the field's own message.
    CString text = "1.2.3%";
    DecimalValue percent(5);
    EXPECT_EQ(ExchangePercentageText(TRUE, text, percent, 1), "Invalid percentage");
    EXPECT_EQ(ValidatePercentText("1.2.3", percent), "Invalid percentage");
    text = "cm";
    DecimalValue inches(5);
    EXPECT_EQ(ExchangeMeasurementText(TRUE, text, inches, 1), "Invalid measurement");
    text = "4 parsecs";
    EXPECT_EQ(ExchangeMeasurementText(TRUE, text, inches, 1), "Invalid measurement");
    // An empty field is nothing typed: 0, as before.
    text = "";
    inches.FromDouble(3);
    // Flag 1 lets an empty measurement through, while flag 1 of ExchangeCurrencyText turns an
    // empty text down; the flag values cannot be carried from one exchange to another.
    EXPECT_EQ(ExchangeMeasurementText(TRUE, text, inches, 1), "");
    EXPECT_EQ(inches.ToText(), "0");
}

TEST_F(Numbers, IntRange)
{
    int value = 15;
    CString text;
    // Writing out pulls the value itself into the range, so 15 becomes 10 in both the text and the
    // variable. Reading in does not clamp: 11 and 0 are refused with a message.
    ExchangeIntRangeText(FALSE, text, value, 1, 10, 0);
    EXPECT_EQ(text, "10");
    EXPECT_EQ(value, 10);
    text = "11";
    EXPECT_EQ(ExchangeIntRangeText(TRUE, text, value, 1, 10, 0), "The maximum value you may enter here is 10");
    text = "0";
    EXPECT_EQ(ExchangeIntRangeText(TRUE, text, value, 1, 10, 0), "The minimum value you may enter here is 1");
    text = "x";
    EXPECT_EQ(ExchangeIntRangeText(TRUE, text, value, 1, 10, 0), "A number is expected here");
    text = "";
    // With no flags an empty field is accepted and gives kNoIntValue, which a caller must test for
    // before using the number; flag 2 turns the empty field down.
    EXPECT_EQ(ExchangeIntRangeText(TRUE, text, value, 1, 10, 0), "");
    EXPECT_EQ(value, kNoIntValue);
    EXPECT_EQ(ExchangeIntRangeText(TRUE, text, value, 1, 10, 2), "A number is expected here");
}

} // namespace
