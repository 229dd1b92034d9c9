// The records a list noted to take in later: read back in the order they came, each with
// the number and the image it was noted with (or told to be kept by the key cache), also
// numbers that fall and images long enough to take a page of their own.
#include "store/indexes/noted_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Where = CNotedRecords::Where;

struct Noted {
    DWORD n;
    BYTE rank;
    std::string bytes;
    LONGLONG number;
    Where where;
};

CIndexKeyCache::Image ImageOf(const Noted& noted)
{
    CIndexKeyCache::Image image;
    image.rank = noted.rank;
    image.bytes = noted.bytes;
    image.number = noted.number;
    image.lead = CIndexKeyCache::LeadOf(image.bytes);
    return image;
}

TEST(NotedRecords, GiveBackEveryRecordInTheOrderItCameWithItsImage)
{
    const std::string name14 = "vivezud amber ";     // the longest length in the head byte
    const std::string name15 = "vivezud bramble";    // the first that is written apart
    const std::string page(300000, 'x');              // more than a page of the notes
    const std::vector<Noted> cases = {
        {7, 0, "bella", 0, Where::Here},
        {8, 0, name14, 0, Where::Here},
        {9, 0, name15, 0, Where::Here},
        {3, 0, "", 20260312, Where::Here},                  // a date: a number, no bytes
        {1048575, 0, "cody", -5, Where::Here},              // the highest number, a negative one
        {0, 0, "amber", LONGLONG(1) << 62, Where::Here},    // the lowest number, a large one
        {12, 1, "", 0, Where::Here},                        // an empty text
        {13, 2, "", 0, Where::Here},                        // a link to a record without a value
        {14, 3, "", 0, Where::Here},                        // no value
        {15, 0, "", 0, Where::KeyCache},              // its image waits in the key cache
        {18, 0, "", 0, Where::Lender},                // another list keeps its image
        {11, 0, "", 0, Where::Lender},                // so, and the number falls
        {16, 0, page, 1, Where::Here},
        {17, 0, "dusty", 0, Where::Here},
    };
    CNotedRecords records;
    for (const Noted& c : cases) {
        const CIndexKeyCache::Image image = ImageOf(c);
        if (c.where == Where::Lender)
            records.NoteLent(c.n);
        else
            records.Note(c.n, c.where == Where::KeyCache ? nullptr : &image);
    }
    EXPECT_EQ(records.GetCount(), LONG(cases.size()));
    for (const Noted& c : cases)
        EXPECT_TRUE(records.Contains(LONG(c.n))) << c.n;
    EXPECT_FALSE(records.Contains(2));
    EXPECT_FALSE(records.Contains(1048574));

    CNotedRecords::CReader reader(records);
    for (const Noted& c : cases) {
        DWORD n = 0;
        CIndexKeyCache::Image image;
        Where where = Where::Here;
        ASSERT_TRUE(reader.Next(n, image, where)) << "record " << c.n;
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(where, c.where) << c.n;
        if (c.where != Where::Here)
            continue;
        EXPECT_EQ(image.rank, c.rank) << c.n;
        EXPECT_EQ(image.bytes, c.bytes) << c.n;
        EXPECT_EQ(image.number, c.number) << c.n;
        EXPECT_EQ(image.lead, CIndexKeyCache::LeadOf(c.bytes)) << c.n;
    }
    DWORD n = 0;
    CIndexKeyCache::Image image;
    Where where = Where::Here;
    EXPECT_FALSE(reader.Next(n, image, where)) << "nothing after the last";

    records.Clear();
    EXPECT_EQ(records.GetCount(), 0);
    EXPECT_FALSE(records.Contains(7));
    EXPECT_FALSE(CNotedRecords::CReader(records).Next(n, image, where));
}

// A million names in rising numbers, as an import notes them, come back whole: the pages
// that hold them follow one another without a record lost at a page's end.
TEST(NotedRecords, AMillionNamesAcrossPages)
{
    CNotedRecords records;
    CIndexKeyCache::Image image;
    image.rank = 0;
    auto nameOf = [](DWORD n) { return "name " + std::to_string(n * 7919 % 1000003); };
    for (DWORD n = 0; n < 1000000; n += 2) {
        image.bytes = nameOf(n);
        image.lead = CIndexKeyCache::LeadOf(image.bytes);
        records.Note(n, &image);
    }
    ASSERT_EQ(records.GetCount(), 500000);
    CNotedRecords::CReader reader(records);
    DWORD n = 0, expected = 0;
    Where where = Where::Here;
    while (reader.Next(n, image, where)) {
        ASSERT_EQ(n, expected);
        ASSERT_EQ(image.bytes, nameOf(n));
        ASSERT_EQ(where, Where::Here);
        expected += 2;
    }
    EXPECT_EQ(expected, 1000000u);
}

// A reader that takes the records lets go of each page as it leaves it, a page of its own
// for an image longer than a page among them: every record still comes back whole, and the
// records can be noted again once cleared.
TEST(NotedRecords, ATakingReaderLetsGoOfEachPageItLeaves)
{
    CNotedRecords records;
    CIndexKeyCache::Image image;
    image.rank = 0;
    const std::string huge(300000, 'v');
    auto nameOf = [&](DWORD n) { return n == 40000 ? huge : "Vivezud " + std::to_string(n); };
    for (int round = 0; round < 2; ++round) {
        for (DWORD n = 0; n < 100000; ++n) {
            image.bytes = nameOf(n);
            image.lead = CIndexKeyCache::LeadOf(image.bytes);
            records.Note(n, &image);
        }
        CNotedRecords::CReader reader(records, true);
        DWORD n = 0, expected = 0;
        Where where = Where::Here;
        while (reader.Next(n, image, where)) {
            ASSERT_EQ(n, expected);
            ASSERT_EQ(image.bytes, nameOf(n));
            ++expected;
        }
        EXPECT_EQ(expected, 100000u);
        records.Clear();
        EXPECT_EQ(records.GetCount(), 0);
    }
}

// Whether the record noted last is a given one with a given image: the number, the rank,
// the bytes to the last and the number of the image must all agree.
TEST(NotedRecords, TheLastRecordAndItsImage)
{
    CNotedRecords records;
    const CIndexKeyCache::Image bella = ImageOf({0, 0, "bella", 0, Where::Here});
    EXPECT_FALSE(records.LastIs(4, bella)) << "nothing noted";
    records.Note(4, &bella);
    EXPECT_TRUE(records.LastIs(4, bella));
    EXPECT_FALSE(records.LastIs(5, bella));
    EXPECT_FALSE(records.LastIsKept(4));
    const std::vector<Noted> others = {
        {4, 0, "bell", 0, Where::Here},   {4, 0, "bellb", 0, Where::Here}, {4, 0, "bellas", 0, Where::Here},
        {4, 0, "bella", 1, Where::Here},  {4, 1, "", 0, Where::Here},      {4, 3, "", 0, Where::Here},
    };
    for (const Noted& other : others)
        EXPECT_FALSE(records.LastIs(4, ImageOf(other))) << other.bytes << " " << int(other.rank) << " " << other.number;

    const CIndexKeyCache::Image empty = ImageOf({0, 1, "", 0, Where::Here});
    records.Note(2, &empty);
    EXPECT_TRUE(records.LastIs(2, empty));
    EXPECT_FALSE(records.LastIs(2, ImageOf({0, 3, "", 0, Where::Here})));
    EXPECT_FALSE(records.LastIs(4, bella)) << "no longer the last";

    const std::string longName(20, 'z');
    const CIndexKeyCache::Image dated = ImageOf({0, 0, longName, -7, Where::Here});
    records.Note(9, &dated);
    EXPECT_TRUE(records.LastIs(9, dated));
    EXPECT_FALSE(records.LastIs(9, ImageOf({0, 0, longName, 7, Where::Here})));

    records.Note(11, nullptr);
    EXPECT_TRUE(records.LastIsKept(11));
    EXPECT_FALSE(records.LastIs(11, bella));
    records.NoteLent(12);
    EXPECT_FALSE(records.LastIsKept(12)) << "lent, not kept";
    EXPECT_FALSE(records.LastIs(12, bella));
}

} // namespace
