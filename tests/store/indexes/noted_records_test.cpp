// The records a list noted to take in later: read back in the order they came, each with
// the number and the image it was noted with (or told to be kept by the key cache), also
// numbers that fall and images long enough to take a page of their own.
#include "store/indexes/noted_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Noted {
    DWORD n;
    BYTE rank;
    std::string bytes;
    LONGLONG number;
    bool kept;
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
        {7, 0, "bella", 0, false},
        {8, 0, name14, 0, false},
        {9, 0, name15, 0, false},
        {3, 0, "", 20260312, false},                  // a date: a number, no bytes
        {1048575, 0, "cody", -5, false},              // the highest number, a negative one
        {0, 0, "amber", LONGLONG(1) << 62, false},    // the lowest number, a large one
        {12, 1, "", 0, false},                        // an empty text
        {13, 2, "", 0, false},                        // a link to a record without a value
        {14, 3, "", 0, false},                        // no value
        {15, 0, "", 0, true},                         // its image waits in the key cache
        {16, 0, page, 1, false},
        {17, 0, "dusty", 0, false},
    };
    CNotedRecords records;
    for (const Noted& c : cases) {
        const CIndexKeyCache::Image image = ImageOf(c);
        records.Note(c.n, c.kept ? nullptr : &image);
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
        bool kept = false;
        ASSERT_TRUE(reader.Next(n, image, kept)) << "record " << c.n;
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(kept, c.kept) << c.n;
        if (c.kept)
            continue;
        EXPECT_EQ(image.rank, c.rank) << c.n;
        EXPECT_EQ(image.bytes, c.bytes) << c.n;
        EXPECT_EQ(image.number, c.number) << c.n;
        EXPECT_EQ(image.lead, CIndexKeyCache::LeadOf(c.bytes)) << c.n;
    }
    DWORD n = 0;
    CIndexKeyCache::Image image;
    bool kept = false;
    EXPECT_FALSE(reader.Next(n, image, kept)) << "nothing after the last";

    records.Clear();
    EXPECT_EQ(records.GetCount(), 0);
    EXPECT_FALSE(records.Contains(7));
    EXPECT_FALSE(CNotedRecords::CReader(records).Next(n, image, kept));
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
    bool kept = false;
    while (reader.Next(n, image, kept)) {
        ASSERT_EQ(n, expected);
        ASSERT_EQ(image.bytes, nameOf(n));
        ASSERT_FALSE(kept);
        expected += 2;
    }
    EXPECT_EQ(expected, 1000000u);
}

} // namespace
