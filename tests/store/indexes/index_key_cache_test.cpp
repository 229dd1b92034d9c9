// The kept images of a list's first key: each kept image orders against another image as
// their bytes and then their numbers do, whatever length the bytes have, and images kept
// over earlier ones (with the room their bytes took given back) order by the new ones.
#include "store/indexes/index_key_cache.h"
#include "store/records/record_number_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CIndexKeyCache::Image MakeImage(const std::string& bytes, LONGLONG number = 0, BYTE rank = 0)
{
    CIndexKeyCache::Image image;
    image.rank = rank;
    image.bytes = bytes;
    image.number = number;
    image.lead = CIndexKeyCache::LeadOf(image.bytes);
    return image;
}

int Sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A lead is the first eight bytes, the first the highest, missing bytes 0; bytes past the
// eighth change nothing, and a byte above 0x7F counts as the unsigned byte it is.
TEST(IndexKeyCache, TheLeadOfAnImageIsItsFirstEightBytesFirstHighest)
{
    struct Case {
        std::string bytes;
        ULONGLONG lead;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"A", 0x4100000000000000ull},
        {"BELLA", 0x42454C4C41000000ull},
        {"ABCDEFG", 0x4142434445464700ull},
        {"ABCDEFGH", 0x4142434445464748ull},
        {"ABCDEFGHIJ", 0x4142434445464748ull},
        {std::string("\xFF\x00\x80", 3), 0xFF00800000000000ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CIndexKeyCache::LeadOf(c.bytes), c.lead) << c.bytes;
}

TEST(IndexKeyCache, KeptImagesOrderByTheirWholeBytesThenNumbers)
{
    struct Case {
        const char* what;
        CIndexKeyCache::Image kept;
        CIndexKeyCache::Image other;
        int ascending; // the kept image against the other, ascending
    };
    using std::string;
    const std::vector<Case> cases = {
        {"the same short name", MakeImage("bella"), MakeImage("bella"), 0},
        {"a name that begins another", MakeImage("bell"), MakeImage("bella"), -1},
        {"eight bytes against nine", MakeImage("bellatri"), MakeImage("bellatrix"), -1},
        {"nine bytes against eight", MakeImage("bellatrix"), MakeImage("bellatri"), 1},
        {"long names told apart after the eighth byte", MakeImage("bellatrix-bo"), MakeImage("bellatrix-ann"), 1},
        {"a long name that begins another", MakeImage("bellatrix-ann"), MakeImage("bellatrix-anna"), -1},
        {"the same long name", MakeImage("bellatrix of the glen"), MakeImage("bellatrix of the glen"), 0},
        {"a zero byte is more than no byte", MakeImage(string("a\0", 2)), MakeImage("a"), 1},
        {"a zero byte is less than a letter", MakeImage(string("a\0", 2)), MakeImage("aa"), -1},
        {"a long name with a zero byte after the lead", MakeImage(string("abcdefgh\0", 9)), MakeImage("abcdefgh"), 1},
        {"equal bytes, the numbers decide", MakeImage("rex", 5), MakeImage("rex", 7), -1},
        {"dates as numbers alone", MakeImage("", 20260101), MakeImage("", 20251231), 1},
        {"a negative number", MakeImage("", -3), MakeImage("", 2), -1},
        {"the leads decide before the lengths", MakeImage("b"), MakeImage("abcdefghijk"), 1},
        {"an empty text after every name", MakeImage("", 0, 1), MakeImage("zzz"), 1},
        {"no value after an empty text", MakeImage("", 0, CIndexKeyCache::kNoValue), MakeImage("", 0, 1), 1},
        {"two values without an image tie", MakeImage("", 0, 2), MakeImage("", 0, 2), 0},
        // 128 bytes past the lead take two bytes to tell their length, 127 one.
        {"a tail of 128 bytes against one of 127", MakeImage(string(8, 'n') + string(128, 'a')),
         MakeImage(string(8, 'n') + string(127, 'a')), 1},
        {"a tail of 127 bytes against one of 128", MakeImage(string(8, 'n') + string(127, 'a')),
         MakeImage(string(8, 'n') + string(128, 'a')), -1},
        {"the same tail of 128 bytes", MakeImage(string(8, 'n') + string(128, 'a')),
         MakeImage(string(8, 'n') + string(128, 'a')), 0},
    };
    for (const Case& c : cases) {
        CIndexKeyCache cache;
        cache.Start(40);
        cache.Keep(17, c.kept);
        ASSERT_TRUE(cache.Has(17)) << c.what;
        EXPECT_FALSE(cache.Has(16)) << c.what;
        EXPECT_EQ(Sign(cache.CompareKept(17, c.other, TRUE)), c.ascending) << c.what;
        // Descending turns the order of the images round, never that of the ranks.
        const bool ranked = c.kept.rank || c.other.rank;
        EXPECT_EQ(Sign(cache.CompareKept(17, c.other, FALSE)), ranked ? c.ascending : -c.ascending) << c.what;
    }
}

// Records added one after another grow the cache past its first size; images kept over
// others, long ones among them, leave every record ordered by its latest image, also once
// the bytes given back have been packed away.
TEST(IndexKeyCache, ImagesKeptOverOthersOrderByTheLatest)
{
    CIndexKeyCache cache;
    auto name = [](int n, int round) {
        // Long names, told apart only after their eighth byte, and some short ones.
        return n % 7 == 0 ? "s" + std::to_string(n % 97)
                          : "a long name of record " + std::to_string((n * 7919 + round * 104729) % 5003);
    };
    constexpr int kRecords = 3000;
    std::vector<std::string> latest(kRecords);
    for (int round = 0; round < 4; ++round)
        for (int n = 0; n < kRecords; ++n) {
            latest[std::size_t(n)] = name(n, round);
            cache.Keep(n, MakeImage(latest[std::size_t(n)]));
        }
    // Beyond the last record number nothing is kept.
    cache.Keep(LONG(kMaxRecordNumber) + 1, MakeImage("x"));
    EXPECT_FALSE(cache.Has(LONG(kMaxRecordNumber) + 1));
    EXPECT_FALSE(cache.Has(kRecords));
    for (int n = 0; n < kRecords; n += 13)
        for (const std::string& other : {latest[std::size_t(n)], latest[std::size_t((n * 31 + 5) % kRecords)],
                                         std::string("a long name of"), std::string("s5"), std::string("zz")}) {
            const int expected = Sign(latest[std::size_t(n)].compare(other));
            ASSERT_EQ(Sign(cache.CompareKept(n, MakeImage(other), TRUE)), expected)
                << "record " << n << " (" << latest[std::size_t(n)] << ") against " << other;
        }
}

// One record's image kept over and over, each of another kind: a long name, an empty text,
// a short name, no value, a long name again; each time the record orders as its latest
// image does, against images and against its neighbour's.
TEST(IndexKeyCache, AnImageKeptOverOneOfAnotherKind)
{
    CIndexKeyCache cache;
    cache.Keep(4, MakeImage("bellatrix of the glen"));
    const std::vector<std::pair<CIndexKeyCache::Image, std::vector<int>>> rounds = {
        // against "bellatrix of the glen" (record 4), "bella", an empty text, no value
        {MakeImage("bellatrix of the hill"), {1, 1, -1, -1}},
        {MakeImage("", 0, 1), {1, 1, 0, -1}},
        {MakeImage("bell"), {-1, -1, -1, -1}},
        {MakeImage("", 0, CIndexKeyCache::kNoValue), {1, 1, 1, 0}},
        {MakeImage("bellatrix of the dale"), {-1, 1, -1, -1}},
    };
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        cache.Keep(5, rounds[r].first);
        ASSERT_TRUE(cache.Has(5)) << "round " << r;
        EXPECT_EQ(Sign(cache.CompareKeptPair(5, 4, TRUE)), rounds[r].second[0]) << "round " << r;
        EXPECT_EQ(Sign(cache.CompareKept(5, MakeImage("bella"), TRUE)), rounds[r].second[1]) << "round " << r;
        EXPECT_EQ(Sign(cache.CompareKept(5, MakeImage("", 0, 1), TRUE)), rounds[r].second[2]) << "round " << r;
        EXPECT_EQ(Sign(cache.CompareKept(5, MakeImage("", 0, CIndexKeyCache::kNoValue), TRUE)), rounds[r].second[3])
            << "round " << r;
    }
    cache.Forget(5);
    EXPECT_FALSE(cache.Has(5));
    EXPECT_TRUE(cache.Has(4));
    EXPECT_EQ(Sign(cache.CompareKept(4, MakeImage("bellatrix of the glen"), TRUE)), 0);
}

// An image of megabytes (a note kept as a list's first key) is kept whole among short and
// long ones before and after it, and each orders by its own bytes.
TEST(IndexKeyCache, AnImageOfMegabytesAmongOthers)
{
    CIndexKeyCache cache;
    const std::string huge = "a huge text " + std::string(3 << 20, 'x');
    for (int n = 0; n < 40; ++n)
        cache.Keep(n, MakeImage("a long name of record " + std::to_string(n)));
    cache.Keep(40, MakeImage(huge + "m"));
    for (int n = 41; n < 80; ++n)
        cache.Keep(n, MakeImage("a long name of record " + std::to_string(n)));
    ASSERT_TRUE(cache.Has(40));
    EXPECT_EQ(Sign(cache.CompareKept(40, MakeImage(huge + "m"), TRUE)), 0);
    EXPECT_EQ(Sign(cache.CompareKept(40, MakeImage(huge + "n"), TRUE)), -1);
    EXPECT_EQ(Sign(cache.CompareKept(40, MakeImage(huge), TRUE)), 1);
    // "a huge" orders before "a long" by its third byte; record 39 and 41 by their numbers.
    EXPECT_EQ(Sign(cache.CompareKeptPair(40, 39, TRUE)), -1);
    EXPECT_EQ(Sign(cache.CompareKeptPair(41, 40, TRUE)), 1);
    EXPECT_EQ(Sign(cache.CompareKeptPair(41, 39, TRUE)), 1);
    EXPECT_EQ(Sign(cache.CompareKept(79, MakeImage("a long name of record 79"), TRUE)), 0);
    EXPECT_EQ(Sign(cache.CompareKept(0, MakeImage("a long name of record 0"), TRUE)), 0);
}

} // namespace

// A kept image read back as one of its own is the image that was kept: short, eight bytes,
// long, with zero bytes, with a number, and the ranks after the names.
TEST(IndexKeyCache, AKeptImageReadBackWhole)
{
    using std::string;
    const std::vector<CIndexKeyCache::Image> images = {
        MakeImage("bella"),
        MakeImage(""),
        MakeImage("bellatri"),
        MakeImage("bellatrix of the glen"),
        MakeImage(string("ab\0d", 4)),
        MakeImage(string("abcdefgh\0\0", 10)),
        MakeImage("rex", 5),
        MakeImage("", -20260101),
        MakeImage("", 0, 1),
        MakeImage("", 0, 2),
        MakeImage("", 0, CIndexKeyCache::kNoValue),
        MakeImage(string(300, 'q')),
    };
    CIndexKeyCache cache;
    cache.Start(0);
    for (std::size_t i = 0; i < images.size(); ++i)
        cache.Keep(LONG(3 * i), images[i]);
    for (std::size_t i = 0; i < images.size(); ++i) {
        CIndexKeyCache::Image back = MakeImage("left over", 9, 0);
        cache.GetKept(LONG(3 * i), back);
        EXPECT_EQ(back.rank, images[i].rank) << i;
        EXPECT_EQ(back.bytes, images[i].bytes) << i;
        EXPECT_EQ(back.number, images[i].number) << i;
        EXPECT_EQ(back.lead, images[i].lead) << i;
    }
}

// Room made ahead for a register's numbers (a list about to take in a million records)
// keeps what was kept, numbers and all, and every number it adds reads as holding no image
// until one is kept; asked for less than there is, or past the last record number, it
// keeps what it has and stops at that number.
TEST(IndexKeyCache, RoomMadeAheadKeepsWhatWasKept)
{
    CIndexKeyCache cache;
    cache.Keep(2, MakeImage("bellatrix of the glen"));
    cache.Keep(5, MakeImage("", -20260101));
    cache.MakeRoomFor(100000);
    EXPECT_EQ(cache.CompareKept(2, MakeImage("bellatrix of the glen"), TRUE), 0);
    EXPECT_EQ(cache.CompareKept(5, MakeImage("", -20260101), TRUE), 0);
    for (const LONG n : {0L, 3L, 6L, 99999L, 100000L})
        EXPECT_FALSE(cache.Has(n)) << n;
    EXPECT_FALSE(cache.Has(100001));

    cache.Keep(100000, MakeImage("rex", 5));
    cache.Keep(99999, MakeImage("amber knight"));
    cache.MakeRoomFor(10);
    EXPECT_EQ(cache.CompareKept(100000, MakeImage("rex", 5), TRUE), 0);
    EXPECT_EQ(cache.CompareKept(5, MakeImage("", -20260101), TRUE), 0);
    EXPECT_LT(cache.CompareKeptPair(99999, 2, TRUE), 0);

    // The last record number is 0xFFFFF: room past it is not made.
    cache.MakeRoomFor(0x7FFFFFFF);
    cache.Keep(0xFFFFF, MakeImage("zephyr"));
    EXPECT_TRUE(cache.Has(0xFFFFF));
    EXPECT_FALSE(cache.Has(0x100000));
    EXPECT_GT(cache.CompareKeptPair(0xFFFFF, 99999, TRUE), 0);
}

// A record stored over with its key unchanged (its parents linked, say) keeps the same
// image again: that writes nothing new. Names of 26 bytes keep an 18-byte tail and its
// length byte, 19 bytes each; an image that differs at all, in its bytes or its number,
// is kept in place of the old one.
TEST(IndexKeyCache, TheSameImageKeptAgainTakesNoMoreRoom)
{
    CIndexKeyCache cache;
    auto name = [](int n) {
        std::string digits = std::to_string(n);
        return "a long name of record " + std::string(4 - digits.size(), '0') + digits;
    };
    constexpr int kRecords = 1000;
    for (int n = 0; n < kRecords; ++n)
        cache.Keep(n, MakeImage(name(n)));
    ASSERT_EQ(cache.GetTailBytes(), std::size_t(19 * kRecords));
    for (int round = 0; round < 5; ++round)
        for (int n = 0; n < kRecords; ++n)
            cache.Keep(n, MakeImage(name(n)));
    EXPECT_EQ(cache.GetTailBytes(), std::size_t(19 * kRecords));

    // Another name for record 5, one byte longer: its 20 bytes are kept besides.
    cache.Keep(5, MakeImage("a long name of record 0005x"));
    EXPECT_EQ(cache.GetTailBytes(), std::size_t(19 * kRecords + 20));
    EXPECT_EQ(cache.CompareKept(5, MakeImage("a long name of record 0005x"), TRUE), 0);
    EXPECT_LT(cache.CompareKept(5, MakeImage("a long name of record 0006"), TRUE), 0);
    EXPECT_GT(cache.CompareKept(5, MakeImage("a long name of record 0005"), TRUE), 0);

    // The same bytes with a number: the number is kept.
    cache.Keep(7, MakeImage(name(7), 42));
    EXPECT_EQ(cache.CompareKept(7, MakeImage(name(7), 42), TRUE), 0);
    EXPECT_GT(cache.CompareKept(7, MakeImage(name(7), 41), TRUE), 0);
    // Short images and ranks kept again still read as kept.
    cache.Keep(9, MakeImage("short"));
    cache.Keep(9, MakeImage("short"));
    EXPECT_EQ(cache.CompareKept(9, MakeImage("short"), TRUE), 0);
    cache.Keep(11, MakeImage("", 0, 1));
    cache.Keep(11, MakeImage("", 0, 1));
    EXPECT_EQ(cache.RankOf(11), 1);
}
