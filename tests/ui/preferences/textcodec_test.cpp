/*
 * Checks the stored form of texts: "u" and the text itself, or "c", the compressed length, a
 * comma, the stored length, a comma and the compressed bytes as printable characters. Encoding
 * compresses longer texts where that pays and otherwise keeps them plain. Decoding reads the first
 * letter to choose the form and returns an empty string for a value that does not hold together.
 */
#include "ui/preferences/textcodec.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(TextCodec, ShortTextsStayPlain)
{
    // The empty text is stored as nothing at all, without the "u" mark.
    EXPECT_EQ(EncodeTextValue(""), "");
    // Repetitive enough to compress, yet stored plain: at 99 characters it is too short, while the
    // 100 in the next test are enough.
    CString t99('a', 99);
    EXPECT_EQ(EncodeTextValue(t99), "u" + t99);
    EXPECT_EQ(DecodeTextValue("u" + t99), t99);
}

TEST(TextCodec, RepetitiveTextCompresses)
{
    CString t100('a', 100);
    CString stored = EncodeTextValue(t100);
    ASSERT_EQ(stored[0], 'c');
    // atoi stops at the comma, so this reads the compressed length that follows the "c".
    int c = atoi(stored.GetString() + 1);
    int comma1 = stored.Find(',');
    int comma2 = stored.Find(',', comma1 + 1);
    // The stored length is one more than the 100 characters of the text.
    EXPECT_EQ(atoi(stored.GetString() + comma1 + 1), 101);
    // Every three bytes become four characters and a partial group is filled up: 10 bytes give (10
    // + 2) / 3 * 4 = 16.
    EXPECT_EQ(stored.GetLength() - comma2 - 1, (c + 2) / 3 * 4);
    for (int i = comma2 + 1; i < stored.GetLength(); ++i) {
        // 33 to 96 are 64 characters, enough for six bits each, and neither a space nor a control
        // character is among them.
        EXPECT_GE(static_cast<unsigned char>(stored[i]), 33);
        EXPECT_LE(static_cast<unsigned char>(stored[i]), 96);
    }
    EXPECT_EQ(DecodeTextValue(stored), t100);
}

TEST(TextCodec, IncompressibleTextStaysPlain)
{
    // The fixed seed gives the same text on every run. It is 100 characters long, so length alone
    // does not keep it plain; its lack of repetition does.
    std::mt19937 rng(7);
    CString t;
    for (int i = 0; i < 100; ++i)
        t += static_cast<char>(33 + rng() % 94);
    EXPECT_EQ(EncodeTextValue(t), "u" + t);
}

TEST(TextCodec, RoundTrips)
{
    CString big;
    for (int i = 0; i < 3000; ++i)
        big += (i % 7) ? "form,layout;" : "\xE9t\xE9\t";
    // Several texts begin with a mark or look like a stored value. They come back whole because
    // encoding puts its own mark in front, and decoding removes just that one.
    for (const CString& t : {CString("u"), CString("c"), CString("c1,2,abcd"), CString("uuu, ccc"), big,
                             CString('c', 500), "u" + big}) {
        EXPECT_EQ(DecodeTextValue(EncodeTextValue(t)), t);
    }
}

TEST(TextCodec, DamagedValuesGiveEmpty)
{
    CString good = EncodeTextValue(CString('x', 400));
    ASSERT_EQ(good[0], 'c');
    int comma1 = good.Find(',');
    int comma2 = good.Find(',', comma1 + 1);
    CString groups = good.Mid(comma2 + 1);
    CString c = good.Mid(1, comma1 - 1);
    // Built from the parts of a good value, so most cases damage one thing: a missing part, a zero
    // or malformed length, four characters too few or too many. The right stored length is 401,
    // for 400 characters and one more.
    const CString cases[] = {
        "u", "x123", "c", "c12", "c12,", "c12,401", "c0,401," + groups, "c" + c + ",0," + groups,
        "c" + c + ",4a1," + groups, "c" + c + ",401," + groups.Left(groups.GetLength() - 4),
        "c" + c + ",401," + groups + "!!!!",
        "c" + c + ",10," + groups,              // stored length smaller than the text: does not fit
        "c" + c + ",999999999," + groups,       // stored length no compressed data could give
        "c99999999999999999999,401," + groups,  // overflowing number
        "c" + c + ",401," + CString('!', groups.GetLength()), // garbage bytes
    };
    EXPECT_EQ(DecodeTextValue("u"), "");
    for (const CString& v : cases)
        EXPECT_EQ(DecodeTextValue(v), "") << v.GetString();
}

TEST(TextCodec, LargerStoredLengthGivesTheRealText)
{
    CString text('q', 300);
    CString good = EncodeTextValue(text);
    int comma1 = good.Find(',');
    int comma2 = good.Find(',', comma1 + 1);
    // Replaces the stored length of 301 with 5000 and leaves the data alone. A larger number is
    // accepted and the text keeps its real 300 characters, so this length is an upper bound; one
    // that is too small is refused, as the cases above show.
    CString widened = good.Left(comma1 + 1) + "5000" + good.Mid(comma2);
    EXPECT_EQ(DecodeTextValue(widened), text);
}

} // namespace
