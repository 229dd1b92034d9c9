/*
 * Checks the casing of names, the filtering of letters, the lookup of titles and the splitting of
 * a full name into title, forenames and surname. The fixture fills the global g_saTitles before
 * each test and empties it afterwards, so no test depends on titles left by another. Matched
 * titles are expected in the spelling of that list, whatever the input looked like.
 */
#include "core/process/globals.h"
#include "core/text/person_names.h"
#include "core/text/string_helpers.h"

#include <gtest/gtest.h>

namespace {

class PersonNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_saTitles.RemoveAll();
        // The mixed spellings matter to the tests: "Dr" is listed without a full stop and "Prof."
        // with one, and "Mr and Mrs" begins with another listed title.
        SplitStringAtChar("Mr,Mrs,Ms,Miss,Lady,Mr & Mrs,Dr & Mrs,Mr & Dr,Messrs,Misses,Mr and Mrs,Sir,Dr,Prof.,Rev.,"
                          "Professor,Reverend,Captain,Lord",
                          g_saTitles, ',');
    }
    void TearDown() override { g_saTitles.RemoveAll(); }
};

TEST_F(PersonNamesTest, TitleCase)
{
    // A letter after a hyphen or a leading apostrophe becomes a capital, but one after an
    // apostrophe inside a word does not. Bytes above 0x7F follow the code page: 0x9A and 0x8A are
    // the small and capital form of one letter, so the pair swaps.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"TAM VERRICK", "Tam Verrick"}, {"mary-jane", "Mary-Jane"}, {"o'neil", "O'neil"},
                 {"don't", "Don't"},             {"st. ives", "St. Ives"},   {"\xC9LODIE", "\xC9lodie"},
                 {"'twas", "'Twas"},             {"", ""},                   {"\x9A\x8A", "\x8A\x9A"}};
    for (const Case& c : cases)
        EXPECT_STREQ(TitleCaseText(c.in), c.out) << c.in;
    EXPECT_STREQ(TitleCaseText(nullptr), "");
}

TEST_F(PersonNamesTest, LettersAndTrailingChars)
{
    // Accented letters are dropped along with digits, blanks and signs; only A to Z in either case
    // remain.
    EXPECT_STREQ(KeepLetters("A1-b 2c!\xE9"), "Abc");
    CString s = "Dr.";
    // Removes the character when it is last and appends it otherwise, so two calls restore the
    // text.
    ToggleTrailingChar(&s, '.');
    EXPECT_STREQ(s, "Dr");
    ToggleTrailingChar(&s, '.');
    EXPECT_STREQ(s, "Dr.");
    CString empty;
    ToggleTrailingChar(&empty, '.');
    EXPECT_STREQ(empty, ".");
    ToggleTrailingChar(nullptr, '.');
}

TEST_F(PersonNamesTest, MatchTitles)
{
    // Case and a trailing full stop are ignored in both directions: "Dr." finds "Dr" and "Prof"
    // finds "Prof.". The word is replaced by the list's spelling on a match and left alone
    // otherwise.
    struct Case {
        const char* word;
        bool found;
        const char* result;
    } cases[] = {{"mr", true, "Mr"}, {"Dr.", true, "Dr"}, {"Prof", true, "Prof."}, {"Mister", false, "Mister"},
                 {"", false, ""}};
    for (const Case& c : cases) {
        CString word = c.word;
        EXPECT_EQ(MatchPersonTitle(word), c.found) << c.word;
        EXPECT_STREQ(word, c.result);
    }
}

TEST_F(PersonNamesTest, SplitNames)
{
    // The longest title wins, so "Mr and Mrs" is not cut to "Mr". A single word after the title is
    // the surname, and when the last word starts with a digit, as in "John 2nd", the whole text
    // is. "\305" is octal for 0xC5: a hex escape would swallow the "be" of "berg", while an octal
    // one ends after three digits.
    struct Case {
        const char* full;
        bool ok;
        const char* title;
        const char* forenames;
        const char* surname;
    } cases[] = {
        {"Mr Tam Verrick", true, "Mr", "Tam", "Verrick"},
        {"Mr and Mrs John  Smith", true, "Mr and Mrs", "John", "Smith"},
        {"Dr. Jane Ann Brown", true, "Dr", "Jane Ann", "Brown"},
        {"Smith", true, "", "", "Smith"},
        {"Mr Smith", true, "Mr", "", "Smith"},
        {"John 2nd", true, "", "", "John 2nd"},
        // A surname that begins with an accented capital is a surname all the same.
        {"Mr Jan \305berg", true, "Mr", "Jan", "\305berg"},
        {"Ann \xD6stlund", true, "", "Ann", "\xD6stlund"},
        {"Eva \xD8rsted", true, "", "Eva", "\xD8rsted"},
        {"Ann \xC9vora", true, "", "Ann", "\xC9vora"},
        {"\xC9mile Zola", true, "", "\xC9mile", "Zola"},
        {"Zo\xEB Smith", true, "", "Zo\xEB", "Smith"},
        // The lower-case particles go with the surname; a capital one is a forename.
        {"Mr Jean-Luc de la Tour", true, "Mr", "Jean-Luc", "de la Tour"},
        {"Pieter van der Berg", true, "", "Pieter", "van der Berg"},
        {"Mrs Anna von Essen", true, "Mrs", "Anna", "von Essen"},
        {"Dr Carla da Silva", true, "Dr", "Carla", "da Silva"},
        {"Mr van Dyke", true, "Mr", "", "van Dyke"},
        {"de la Tour", true, "", "", "de la Tour"},
        {"Jan ter Horst", true, "", "Jan", "ter Horst"},
        {"Marie La Tour", true, "", "Marie La", "Tour"},
        {"Claude Dubois", true, "", "Claude", "Dubois"},
        {"   ", false, "", "", ""},
    };
    for (const Case& c : cases) {
        // The preset "x" shows that each output is written in every case, even when the text is
        // blank and the split fails.
        CString surname = "x", title = "x", forenames = "x";
        // The outputs are passed as surname, title, forenames, which is not the order of the
        // table.
        EXPECT_EQ(SplitPersonName(c.full, &surname, &title, &forenames), c.ok) << c.full;
        EXPECT_STREQ(title, c.title) << c.full;
        EXPECT_STREQ(forenames, c.forenames) << c.full;
        EXPECT_STREQ(surname, c.surname) << c.full;
    }
    EXPECT_FALSE(SplitPersonName(nullptr, nullptr, nullptr, nullptr));
}

} // namespace
