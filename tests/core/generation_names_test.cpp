/*
 * Checks the words for parents and offspring that are built for each generation, and the terms
 * that may replace them. A generation's 24 words are kept as one comma-separated entry in
 * g_saGenerationNames, and later questions are answered from there. The hook and its value must
 * therefore be in place before the first word is asked for, and the list emptied before another
 * value is tried.
 */
#include "core/process/globals.h"
#include "core/process/services.h"
#include "core/text/generation_names.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// While this is null the hook knows no term, and the built words stand.
const char* g_gen1Value = nullptr;

// A term dictionary that knows one generation's term.
const char* ExpandWithGen1(const char* text, CString& result, const CMapStringToString*, const CMapStringToString*,
                           char open, char close, va_list args)
{
    // The callback reads the value from g_gen1Value, so it needs no context and null is passed.
    // Its false means that it does not know the name.
    return vl::services::ExpandPlaceholders(
        text, result,
        [](void*, const char* name, CString& value) {
            if (g_gen1Value && std::strcmp(name, "Gen1Names") == 0) {
                value = g_gen1Value;
                return true;
            }
            return false;
        },
        nullptr, open, close, args);
}

struct GenerationFixture : ::testing::Test {
    // The list is global, so it is emptied on both sides of a test: words built under one test's
    // hook would otherwise answer the next.
    void SetUp() override { g_saGenerationNames.RemoveAll(); }
    void TearDown() override
    {
        vl::services::SetExpandTermsHook(nullptr);
        g_gen1Value = nullptr;
        g_saGenerationNames.RemoveAll();
    }
};
} // namespace

TEST_F(GenerationFixture, BuiltWords)
{
    // The low four bits pick the kind: 0 parent, 1 sire, 2 dam, 3 child, 5 daughter, and 9 or 15
    // also end at daughter. 0x10 makes the plural, 0x20 the long form, 0x40 capitals and 0x80
    // small letters, which win when both are set. So 0x63 for generation 2 is the long form of
    // child in capitals, GREAT GRANDCHILD.
    struct Case {
        int generation;
        int flags;
        const char* word;
    } cases[] = {
        {0, 0x00, "Parent"},
        {0, 0x10, "Parents"},
        {0, 0x20, "Parent"},
        {1, 0x01, "G-Sire"},
        {1, 0x21, "Grandsire"},
        {1, 0x90, "g-parents"},
        {2, 0x12, "GG-Dams"},
        {2, 0x32, "Great Granddams"},
        {2, 0x63, "GREAT GRANDCHILD"},
        {3, 0x25, "Great Great Granddaughter"},
        {3, 0x05, "GGG-Daughter"},
        {0, 0x09, "Daughter"},
        {0, 0x0F, "Daughter"},
        {1, 0x33, "Grandchildren"},
        {0, 0xC0, "parent"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GenerationWord(c.generation, c.flags), c.word) << c.generation << "/" << c.flags;
    EXPECT_STREQ(GenerationParentWord(1, TRUE), "Grandparents");
    EXPECT_STREQ(GenerationParentWord(2, FALSE), "Great Grandparent");
}

TEST_F(GenerationFixture, AskingForALaterGenerationBuildsAllBefore)
{
    CStringArray words;
    GetGenerationWords(5, &words);
    // Generations 0 to 5 make six entries. Asking for 2 afterwards adds none, and null is allowed
    // when the words themselves are not wanted.
    ASSERT_EQ(g_saGenerationNames.GetSize(), 6);
    EXPECT_EQ(words.GetSize(), 24);
    EXPECT_STREQ(words[0], "GGGGG-Parent");
    // The first two words are the short and long singular, which are the same for generation 0.
    EXPECT_STREQ(g_saGenerationNames[0].Left(14), "Parent,Parent,");
    GetGenerationWords(2, nullptr);
    EXPECT_EQ(g_saGenerationNames.GetSize(), 6);
}

TEST_F(GenerationFixture, TermWithTwentyFourWordsReplacesTheBuiltOnes)
{
    vl::services::SetExpandTermsHook(ExpandWithGen1);
    CString value;
    for (int i = 0; i < 24; ++i) {
        // The blank after the comma must not end up in the words: the first one checked is w4,
        // without a blank.
        if (i)
            value += ", ";
        value.AppendFormat("w%d", i);
    }
    g_gen1Value = value;
    // Each kind has four words: short and long singular, then short and long plural. Sire is kind
    // 1, so its first is 1 * 4 = 4. 0x35 is kind 5, plural and long: 5 * 4 + 2 + 1 = 23.
    EXPECT_STREQ(GenerationWord(1, 0x01), "w4");
    EXPECT_STREQ(GenerationWord(1, 0x35), "w23");
    EXPECT_STREQ(GenerationWord(0, 0x01), "Sire"); // other generations keep the built words
}

TEST_F(GenerationFixture, TermsThatDoNotSplitIntoTwentyFourAreIgnored)
{
    vl::services::SetExpandTermsHook(ExpandWithGen1);
    CString value;
    for (int i = 0; i < 23; ++i)
        value.AppendFormat("%sw%d", i ? "," : "", i);
    g_gen1Value = value;
    EXPECT_STREQ(GenerationWord(1, 0x01), "G-Sire");

    // Drops the entry built under the first term; otherwise it would answer the next question and
    // the new term would not be tried.
    g_saGenerationNames.RemoveAll();
    CString bracketed("(a,b)");
    for (int i = 0; i < 22; ++i)
        bracketed.AppendFormat(",w%d", i); // 24 commas' worth of words, but one pair in brackets
    g_gen1Value = bracketed;
    EXPECT_STREQ(GenerationWord(1, 0x21), "Grandsire");
}
