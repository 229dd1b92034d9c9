// The GEDCOM reader's pages of texts: every text comes back as it was added, whether it
// fits in the rest of its page, moves to the next page, is empty, or is longer than a page.
#include "exchange/import/gedcom/gedcom_text_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kPage = CGedcomTextPages::kPageBytes;

// Adds the texts and checks that each reads back as it was, after all were added.
void ExpectKept(const std::vector<std::string>& texts)
{
    CGedcomTextPages pages;
    for (const std::string& text : texts)
        ASSERT_TRUE(pages.Add(text));
    ASSERT_EQ(pages.Count(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(pages.Text(std::uint32_t(i)), texts[i]) << "text " << i;
}

std::string Letters(std::size_t length, char first)
{
    std::string text(length, first);
    for (std::size_t i = 0; i < length; ++i)
        text[i] = char(first + i % 23);
    return text;
}

struct PagesCase {
    const char* name;
    std::vector<std::string> texts;
};

class GedcomTextPagesCases : public ::testing::TestWithParam<PagesCase> { };

TEST_P(GedcomTextPagesCases, EveryTextReadsBackAsItWasAdded)
{
    ExpectKept(GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, GedcomTextPagesCases,
    ::testing::Values(PagesCase{"ShortTextsAndEmptyOnes", {"", "@I1@", "", "", "Fred Smith", "@F12@", ""}},
                      // The second text fills the first page to its last byte; the third starts the next.
                      PagesCase{"ATextThatEndsAPageExactly", {Letters(kPage - 10, 'a'), Letters(10, 'A'), "@I3@", ""}},
                      // The second text would cross the end of the page: it starts the next page, and the
                      // empty text after it is not taken for a text of the page it left.
                      PagesCase{"ATextThatDoesNotFitMovesToTheNextPage", {Letters(kPage - 3, 'a'), "four", "", "x"}},
                      // A text longer than a page has pages of its own; the short texts after it share
                      // its last page, and one that does not fit there moves on.
                      PagesCase{"ATextLongerThanAPage",
                                {"@I1@", Letters(2 * kPage + 5, 'b'), "@I2@", "", Letters(kPage - 20, 'c'),
                                 Letters(30, 'd')}},
                      PagesCase{"ATextOfAPageExactlyFirst", {Letters(kPage, 'e'), "", "@I9@", Letters(kPage, 'f')}}),
    [](const ::testing::TestParamInfo<PagesCase>& info) { return std::string(info.param.name); });

TEST(GedcomTextPages, ClearLetsGoOfEveryTextAndStartsAfresh)
{
    CGedcomTextPages pages;
    ASSERT_TRUE(pages.Add(Letters(kPage + 1, 'g')));
    ASSERT_TRUE(pages.Add("@I1@"));
    pages.Clear();
    EXPECT_EQ(pages.Count(), 0u);
    ASSERT_TRUE(pages.Add("Ash"));
    ASSERT_TRUE(pages.Add(""));
    EXPECT_EQ(pages.Count(), 2u);
    EXPECT_EQ(pages.Text(0), "Ash");
    EXPECT_EQ(pages.Text(1), "");
}

// More texts than one block of their ends holds (65,536).
TEST(GedcomTextPages, ManyTextsKeepTheirPlaces)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 200000; ++i)
        texts.push_back("@I" + std::to_string(i) + "@");
    ExpectKept(texts);
}

} // namespace
