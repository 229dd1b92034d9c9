// The GEDCOM reader's identifiers: each text is one number, the same every time it comes,
// and gives back its text; those of a letter and a number are kept as numbers, any other
// as its text, and both kinds mix.
#include "exchange/import/gedcom/gedcom_identifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Numbered(char letter, unsigned number)
{
    return "@" + std::string(1, letter) + std::to_string(number) + "@";
}

// Adds each text in turn, checks the number it gets, then that every number gives back
// its text and every text its number again.
void ExpectNumbers(CGedcomIdentifiers& ids, const std::vector<std::pair<std::string, std::uint32_t>>& cases)
{
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ids.Add(text), number) << text;
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(ids.Text(number), text);
        EXPECT_EQ(ids.Add(text), number) << text << " again";
    }
}

} // namespace

TEST(GedcomIdentifiers, NumbersAndOtherTextsTogether)
{
    CGedcomIdentifiers ids;
    ExpectNumbers(ids,
                  {
                      {"@I1@", 0},
                      {"@I01@", 1}, // a leading zero: a text, not @I1@
                      {"@i1@", 2},  // another letter
                      {"@F1@", 3},
                      {"@FAMILY_1@", 4},   // not a letter and a number
                      {"@12@", 5},         // no letter
                      {"@I0@", 6},         // no number begins with 0
                      {"@I67108863@", 7},  // 2^26 - 1, the largest kept as a number
                      {"@I67108864@", 8},  // 2^26
                      {"@I123456789@", 9}, // nine digits
                      {"@I@", 10},
                      {"@I1", 11},
                      {"I1@", 12},
                      {"@I1@ ", 13},
                      {"@I-1@", 14},
                      {"@\xC9"
                       "5@",
                       15}, // not an ASCII letter
                      {"@F1@", 3},
                      {"@I1@", 0},
                  });
    EXPECT_EQ(ids.Count(), 16u);
    // @I1@, @i1@, @F1@, @I67108863@.
    EXPECT_EQ(ids.NumberedCount(), 4u);
}

// Numbers spread far apart make blocks for a quarter of their slots at most (beside the
// first sixteen): one beyond them is kept as a text, and stays the same number once its
// block is made for a later identifier.
TEST(GedcomIdentifiers, SpreadNumbersAreKeptAsTextsAndStayTheSame)
{
    CGedcomIdentifiers ids;
    constexpr unsigned kBlock = 1u << CGedcomIdentifiers::kBlockBits;
    // Sixteen blocks, one identifier each: numbers 1, 4097, 8193, ...
    for (unsigned b = 0; b < 16; ++b)
        ASSERT_EQ(ids.Add(Numbered('I', b * kBlock + 1)), b);
    EXPECT_EQ(ids.BlockCount(), 16u);
    // A seventeenth block is not made for one identifier.
    const std::string late = Numbered('I', 16 * kBlock + 5);
    EXPECT_EQ(ids.Add(late), 16u);
    EXPECT_EQ(ids.NumberedCount(), 16u);
    EXPECT_EQ(ids.BlockCount(), 16u);
    // 1,008 more in the first block make 1,024 numbered: room for a seventeenth block.
    for (unsigned n = 2; n <= 1009; ++n)
        ASSERT_EQ(ids.Add(Numbered('I', n)), 17u + (n - 2));
    EXPECT_EQ(ids.NumberedCount(), 1024u);
    const std::string neighbour = Numbered('I', 16 * kBlock + 6);
    EXPECT_EQ(ids.Add(neighbour), 1025u);
    EXPECT_EQ(ids.BlockCount(), 17u);
    EXPECT_EQ(ids.NumberedCount(), 1025u);
    // The one kept as a text before its block was made is still 16.
    EXPECT_EQ(ids.Add(late), 16u);
    EXPECT_EQ(ids.Text(16), late);
    EXPECT_EQ(ids.Text(1025), neighbour);
    EXPECT_EQ(ids.Text(0), "@I1@");
    EXPECT_EQ(ids.Text(15), "@I61441@");
    EXPECT_EQ(ids.Count(), 1026u);
}

// Thirty-two letters are kept as numbers; the identifiers of a thirty-third are texts.
// Each letter has 1 to 1,024, one block full to a quarter.
TEST(GedcomIdentifiers, LettersBeyondThirtyTwoAreTexts)
{
    CGedcomIdentifiers ids;
    std::vector<std::pair<std::string, std::uint32_t>> cases;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg";
    for (std::size_t i = 0; i < letters.size(); ++i)
        for (unsigned n = 1; n <= 1024; ++n)
            cases.emplace_back(Numbered(letters[i], n), std::uint32_t(cases.size()));
    ExpectNumbers(ids, cases);
    EXPECT_EQ(ids.NumberedCount(), 32u * 1024u);
    EXPECT_EQ(ids.BlockCount(), 32u);
    EXPECT_EQ(ids.Count(), 33u * 1024u);
}

TEST(GedcomIdentifiers, ClearStartsAfresh)
{
    CGedcomIdentifiers ids;
    ids.Add("@I5@");
    ids.Add("@X@");
    ids.Clear();
    EXPECT_EQ(ids.Count(), 0u);
    ExpectNumbers(ids, {{"@X@", 0}, {"@I5@", 1}});
    EXPECT_EQ(ids.NumberedCount(), 1u);
}
