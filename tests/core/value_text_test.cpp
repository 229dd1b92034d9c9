/*
 * Checks the conversions between text and values: integers, hexadecimal masks, doubles, three-way
 * flags, colours, positions and modes, and the rules that turn a colour mode into bits per pixel.
 * The readers return success and write through a pointer, so several tests preload the target with
 * a marker and look at it again after a refusal. The writers are compared by the text they return.
 * The word-form hook and the two machine figures are process-wide, so the tests that change them
 * put the old values back.
 */
#include "core/process/globals.h"
#include "core/desktop/machine_checks.h"
#include "core/process/services.h"
#include "core/text/value_text.h"
#include "tests/support/comma_locale.h"

#include <gtest/gtest.h>

#include <string>

TEST(ValueTextTest, SignedReader)
{
    // The value is what the reader must store along with TRUE. Leading blanks are skipped and a
    // blank after a digit ends the number, so "4 2" gives 4. A lone minus counts as zero, and
    // 4294967295 wraps in 32 bits to -1.
    struct Case {
        const char* text;
        int value;
    } good[] = {
        {"7", 7}, {"07", 7}, {" 42 ", 42}, {"42 x", 42}, {"4 2", 4}, {"-", 0}, {"   ", 0}, {"-17", -17},
        {"  -3", -3}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"4294967295", -1},
    };
    for (const Case& c : good) {
        // No row expects 12345, so a reader that reports success without storing anything fails
        // here.
        int value = 12345;
        EXPECT_TRUE(TextToInt(c.text, &value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // A blank ends a number but a letter or sign right behind a digit spoils it: "42 x" above
    // reads 42, while "4x" and "5-" are refused and must leave the target at 99.
    for (const char* bad : {"- 5", "5-", "+5", "4x", "--1", "", "x", "1.5", "\xB9"}) {
        int value = 99;
        EXPECT_FALSE(TextToInt(bad, &value)) << bad;
        EXPECT_EQ(value, 99) << bad;
    }
    int value = 99;
    EXPECT_FALSE(TextToInt(nullptr, &value));
    EXPECT_EQ(value, 99);
}

TEST(ValueTextTest, UnsignedReaderWrapsAndRefusesSigns)
{
    UINT value = 7;
    // 4294967296 is 2^32, so it wraps to 0 and still counts as success. The caller gets no sign of
    // the overflow.
    EXPECT_TRUE(TextToUInt("4294967296", &value));
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(TextToUInt("4294967295", &value));
    EXPECT_EQ(value, 4294967295u);
    // The marker is set again because the successful reads above have overwritten it.
    value = 7;
    EXPECT_FALSE(TextToUInt("-1", &value));
    EXPECT_FALSE(TextToUInt("+1", &value));
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(TextToUInt32Checked("9", &value));
    EXPECT_EQ(value, 9u);
}

TEST(ValueTextTest, IntegerWriters)
{
    EXPECT_STREQ(IntToText(5), "5");
    // The width is a minimum that includes the sign: -5 in width 3 gets one zero, and 123 in width
    // 2 is not cut.
    EXPECT_STREQ(IntToText(5, 3), "005");
    EXPECT_STREQ(IntToText(-5, 3), "-05");
    EXPECT_STREQ(IntToText(123, 2), "123");
    EXPECT_STREQ(IntToText(5, 40), "");
    // Width 39 is still filled, with 38 zeros before the 5.
    EXPECT_EQ(IntToText(5, 39).StdString(), std::string(38, '0') + "5");
    // The smallest int has no positive counterpart, so a writer that simply negates its argument
    // would overflow.
    EXPECT_STREQ(IntToText(-2147483647 - 1), "-2147483648");
    EXPECT_STREQ(IntToText(0, 0), "0");
    EXPECT_STREQ(IntToText(-9), "-9");
    EXPECT_STREQ(UIntToText(4294967295u), "4294967295");
    EXPECT_STREQ(UIntToText(7, 4), "0007");
    EXPECT_STREQ(UIntToTextPadded(7, 45), "");
}

TEST(ValueTextTest, HexAndFloatingPoint)
{
    EXPECT_STREQ(FormatHex64(0), "0");
    EXPECT_STREQ(FormatHex64(0xDEADBEEF00ull), "DEADBEEF00");
    ULONGLONG mask = 1;
    // Lower-case digits are accepted and reading stops at the blank, so "zz" does no harm here,
    // though it is refused when it stands alone.
    EXPECT_TRUE(ParseHex64("  ff zz", &mask));
    EXPECT_EQ(mask, 0xFFull);
    EXPECT_TRUE(ParseHex64("FFFFFFFFFFFFFFFF", &mask));
    EXPECT_EQ(mask, ~0ull);
    mask = 3;
    EXPECT_FALSE(ParseHex64("zz", &mask));
    EXPECT_FALSE(ParseHex64("", &mask));
    EXPECT_EQ(mask, 3ull);

    double d = 0;
    // The number at the front is enough: "-1.5e2" is read as -150 and the "x" ignored, where
    // TextToInt would refuse such a tail.
    EXPECT_TRUE(TextToDouble(" -1.5e2x", &d));
    EXPECT_DOUBLE_EQ(d, -150.0);
    d = 4;
    EXPECT_FALSE(TextToDouble("abc", &d));
    EXPECT_FALSE(TextToDouble(nullptr, &d));
    EXPECT_DOUBLE_EQ(d, 4);

    // Zero as the second argument does not mean no decimals: 2.5 stays "2.5". A positive count
    // rounds to that many places and drops trailing zeros, while a negative one keeps them, so -3
    // writes 2.0 as "2.000".
    EXPECT_STREQ(FormatDoubleTrimmed(2.5, 0), "2.5");
    EXPECT_STREQ(FormatDoubleTrimmed(2.0, 0), "2");
    EXPECT_STREQ(FormatDoubleTrimmed(2.0, 3), "2");
    EXPECT_STREQ(FormatDoubleTrimmed(2.0, -3), "2.000");
    EXPECT_STREQ(FormatDoubleTrimmed(1234.5678, 2), "1234.57");
    // Rounded to two places this is -0.00. Trimming takes the zeros and the point but leaves the
    // sign.
    EXPECT_STREQ(FormatDoubleTrimmed(-0.0001, 2), "-0");
    EXPECT_STREQ(FormatDoubleTrimmed(0.1, 0), "0.1");
    // 2^120 has 37 digits: with two decimals the text is longer than 39 characters.
    EXPECT_STREQ(FormatDoubleTrimmed(1329227995784915872903807060280344576.0, 2), "1329227995784915872903807060280344576");
}

// Settings and files hold "1.5" whatever the user's locale: under a German one, once the
// GUI engine has started, the C library's own conversions would read 1 and write "2,5".
TEST(ValueTextTest, FloatingPointIgnoresACommaDecimalLocale)
{
    CommaDecimalLocale german;
    // With a point as the decimal sign the checks below would pass without proving anything, so
    // the test is skipped instead.
    if (!german.Active())
        GTEST_SKIP() << "no comma-decimal locale to be had: " << german.Description();
    double d = 0;
    EXPECT_TRUE(TextToDouble("1.5", &d));
    EXPECT_EQ(d, 1.5);
    EXPECT_TRUE(TextToDouble(" -1.5e2x", &d));
    EXPECT_EQ(d, -150.0);
    EXPECT_TRUE(TextToDouble("2,75", &d)); // reads the "2" and stops, as ever
    EXPECT_EQ(d, 2.0);
    EXPECT_STREQ(FormatDoubleTrimmed(2.5, 1), "2.5");
    EXPECT_STREQ(FormatDoubleTrimmed(2.5, 0), "2.5");
    EXPECT_STREQ(FormatDoubleTrimmed(2.0, -3), "2.000");
    EXPECT_STREQ(FormatDoubleTrimmed(1234.5678, 2), "1234.57");
    EXPECT_STREQ(FormatDoubleTrimmed(-0.125, -2), "-0.12"); // exactly half way: to even, as printf
}

TEST(ValueTextTest, TriStates)
{
    for (const char* f : {"0", "F", "N", "f", "n"}) {
        int v = 9;
        EXPECT_TRUE(TextToTriState(f, &v));
        EXPECT_EQ(v, 0);
    }
    for (const char* t : {"1", "T", "Y", "t", "y"}) {
        int v = 9;
        EXPECT_TRUE(TextToTriState(t, &v));
        EXPECT_EQ(v, 1);
    }
    for (const char* i : {"2", "I", "U", "i", "u"}) {
        int v = 9;
        EXPECT_TRUE(TextToTriState(i, &v));
        EXPECT_EQ(v, 2);
    }
    int v = 9;
    // A word is refused even if its first letter would do, since the text must be a single
    // character.
    EXPECT_FALSE(TextToTriState("yes", &v));
    EXPECT_FALSE(TextToTriState("x", &v));
    EXPECT_FALSE(TextToTriState("", &v));
    EXPECT_EQ(v, 9);
    EXPECT_STREQ(TriStateLetter(0), "f");
    EXPECT_STREQ(TriStateLetter(1), "t");
    // Numbers other than 0 and 1 need not be valid: 7 is written with the letter that reads back
    // as 2.
    EXPECT_STREQ(TriStateLetter(7), "i");
}

TEST(ValueTextTest, Colours)
{
    COLORREF c = 5;
    EXPECT_TRUE(ParseColourHex("dEfAuLt", &c));
    EXPECT_EQ(c, 0xFF000000u);
    // The text runs red, green, blue, but a COLORREF keeps red in its lowest byte, so pure red
    // becomes 0x0000FF.
    EXPECT_TRUE(ParseColourHex("#ff0000", &c));
    EXPECT_EQ(c, 0x0000FFu);
    EXPECT_TRUE(ParseColourHex("#FF0000", &c));
    EXPECT_EQ(c, 0x0000FFu);
    EXPECT_TRUE(ParseColourHex("#0a1B2c", &c));
    EXPECT_EQ(c, RGB(0x0A, 0x1B, 0x2C));
    c = 5;
    for (const char* bad : {"ff0000", "#ff000", "#ff00000", "", "Defaults"})
        EXPECT_FALSE(ParseColourHex(bad, &c)) << bad;
    EXPECT_EQ(c, 5u);

    EXPECT_STREQ(FormatColourHex(0x0000FF), "#ff0000");
    EXPECT_STREQ(FormatColourHex(0xFF000000), "Default");
    // The top byte is dropped and the rest written from the lowest byte up: 78, 56, 34.
    EXPECT_STREQ(FormatColourHex(0x12345678), "#785634");
    EXPECT_STREQ(FormatHtmlColour(0x0000FF), "FF0000");
    // Unlike FormatColourHex, this one has no word for the default colour. It drops the top byte
    // and writes black.
    EXPECT_STREQ(FormatHtmlColour(0xFF000000), "000000");
    EXPECT_STREQ(FormatHtmlColour(0xFFFFFFFF), "FFFFFF");

    char high = 0, low = 0;
    ByteToHexPair(0xA7, &high, &low);
    EXPECT_EQ(high, 'a');
    EXPECT_EQ(low, '7');
    EXPECT_EQ(HexPairToByte('F', 'f'), 0xFF);
    EXPECT_EQ(HexPairToByte('0', '9'), 0x09);
}

TEST(ValueTextTest, PositionsTilingAndColourModes)
{
    int p = -1;
    EXPECT_TRUE(ParseCompassPosition("NE", &p));
    EXPECT_EQ(p, 5);
    EXPECT_TRUE(ParseCompassPosition("sw", &p));
    EXPECT_EQ(p, 8);
    EXPECT_FALSE(ParseCompassPosition("north", &p));
    EXPECT_STREQ(CompassPositionName(9), "c");
    EXPECT_STREQ(CompassPositionName(6), "nw");
    // The suffixes number the positions differently from the names: centre is 0 here but 9 above,
    // and north-west is 9 here but 6 above. The two numberings must not be mixed.
    EXPECT_STREQ(CompassPositionSuffix(0), "_centred");
    EXPECT_STREQ(CompassPositionSuffix(9), "_nw");

    int m = -1;
    EXPECT_TRUE(ParseTilingMode("W", &m));
    EXPECT_EQ(m, 1);
    EXPECT_STREQ(TilingModeLetter(2), "t");
    EXPECT_STREQ(TilingModeLetter(5), "n");
    EXPECT_TRUE(ParseColourMode("F", &m));
    EXPECT_EQ(m, 3);
    EXPECT_TRUE(ParseColourMode("a", &m));
    EXPECT_EQ(m, 5);
    // Mode 2 exists, as the result for 16 bits per pixel below shows, but its number is not
    // accepted as its text.
    EXPECT_FALSE(ParseColourMode("2", &m));
    EXPECT_STREQ(ColourModeLetter(4), "d");
    EXPECT_STREQ(ColourModeLetter(-1), "1");

    EXPECT_EQ(ColourModeFromBitsPerPixel(16), 2);
    EXPECT_EQ(ColourModeFromBitsPerPixel(32), 3);
    EXPECT_EQ(ColourModeFromBitsPerPixel(4), 1);
    EXPECT_EQ(ColourModeFromBitsPerPixel(1), 0);
}

namespace {
// The hook takes no arguments, so the test steers its answer through this variable.
BOOL g_american = FALSE;
BOOL AmericanForTest() { return g_american; }
} // namespace

TEST(ValueTextTest, ColourModeNamesFollowTheWordFormPreference)
{
    auto old = vl::services::SetAmericanEnglishHook(AmericanForTest);
    g_american = FALSE;
    EXPECT_STREQ(ColourModeName(3), "Full Colour");
    EXPECT_STREQ(ColourModeName(0), "Black + White");
    // The hook stays installed while its answer changes, so an answer remembered from the first
    // call would fail on "16 Colors".
    g_american = TRUE;
    EXPECT_STREQ(ColourModeName(1), "16 Colors");
    EXPECT_STREQ(ColourModeName(5), "Auto");
    EXPECT_STREQ(ColourModeName(6), "");
    EXPECT_STREQ(ColourModeName(-1), "");
    vl::services::SetAmericanEnglishHook(old);
}

namespace {
// Pins the machine's figures for the automatic colour rule.
struct MachineFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so these initialisers save the figures before
    // the body changes them, and TearDown restores them even after a failed check.
    int savedTier = g_nPerformanceTier;
    int savedScreen = g_nScreenColorBits;
    void TearDown() override
    {
        g_nPerformanceTier = savedTier;
        g_nScreenColorBits = savedScreen;
    }
};
} // namespace

TEST_F(MachineFixture, AutomaticColourDepth)
{
    g_nPerformanceTier = 4;
    g_nScreenColorBits = 24;
    // Mode 5 chooses by the third argument: 600 still gets 24 bits, 1200 is the last value to get
    // 8, and 1201 drops to 1.
    EXPECT_EQ(ColourModeBitsPerPixel(5, TRUE, 600, FALSE), 24);
    EXPECT_EQ(ColourModeBitsPerPixel(5, TRUE, 1200, FALSE), 8);
    EXPECT_EQ(ColourModeBitsPerPixel(5, TRUE, 1201, FALSE), 1);
    g_nScreenColorBits = 16;
    EXPECT_EQ(ColourModeBitsPerPixel(5, FALSE, 96, FALSE), 24);
    g_nScreenColorBits = 8;
    EXPECT_EQ(ColourModeBitsPerPixel(5, FALSE, 96, FALSE), 8);
    g_nScreenColorBits = 4;
    EXPECT_EQ(ColourModeBitsPerPixel(5, FALSE, 700, FALSE), 4); // 8 capped by the screen

    g_nPerformanceTier = 2;
    EXPECT_EQ(ColourModeBitsPerPixel(5, TRUE, 100, FALSE), 1);
    // The last argument matters at this tier: with FALSE even 100 gets 1 bit, with TRUE 150 gets
    // 24.
    EXPECT_EQ(ColourModeBitsPerPixel(5, TRUE, 150, TRUE), 24);
    EXPECT_EQ(ColourModeBitsPerPixel(5, TRUE, 300, TRUE), 8);
    g_nPerformanceTier = 3;
    EXPECT_EQ(ColourModeBitsPerPixel(5, TRUE, 300, TRUE), 24);
    g_nPerformanceTier = 1;
    EXPECT_EQ(ColourModeBitsPerPixel(5, TRUE, 72, TRUE), 1);

    // A fixed mode ignores the limits of the automatic rule, so 9999 still gives 24.
    EXPECT_EQ(ColourModeBitsPerPixel(3, TRUE, 9999, FALSE), 24);
    EXPECT_EQ(ColourModeBitsPerPixel(4, TRUE, 300, FALSE), 1);
    EXPECT_EQ(ColourModeBitsPerPixel(9, TRUE, 300, FALSE), 1);
}

TEST_F(MachineFixture, ResolveOutputColourDepth)
{
    int bits = 0;
    BOOL smoothing = FALSE;
    ResolveOutputColourDepth(TRUE, 300, 3, TRUE, 8, &bits, &smoothing);
    EXPECT_EQ(bits, 8);
    EXPECT_TRUE(smoothing);
    // Both outputs still hold the previous results, so FALSE here shows that smoothing is written
    // on each call and not only when it is turned on.
    ResolveOutputColourDepth(TRUE, 300, 3, TRUE, 4, &bits, &smoothing);
    EXPECT_EQ(bits, 4);
    EXPECT_FALSE(smoothing);
    ResolveOutputColourDepth(TRUE, 300, 4, TRUE, 32, &bits, &smoothing);
    EXPECT_EQ(bits, 24);
    ResolveOutputColourDepth(TRUE, 300, 4, TRUE, 16, &bits, &smoothing);
    EXPECT_EQ(bits, 8);
    // Either output may be null; the call only has to return.
    ResolveOutputColourDepth(TRUE, 300, 0, TRUE, 24, nullptr, nullptr);
}
