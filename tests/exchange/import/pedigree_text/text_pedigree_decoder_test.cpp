// The text pedigree decoder: a decoding format and a text give the values of the subject
// and its ancestors, or the message the import shows; the two automatic formats exactly as
// they are built; and which names stand for no animal.
#include "exchange/import/pedigree_text/text_pedigree_decoder.h"

#include "core/text/lines.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Values = std::map<std::string, std::string>;
using Paths = std::vector<std::string>;

std::string S(const CString& text)
{
    return std::string(text.GetString(), std::size_t(text.GetLength()));
}

class TextPedigreeDecoder : public ::testing::Test {
protected:
    void SetUp() override { InstallDefaultVocabulary(); }
};

struct DecodeCase {
    const char* name;
    const char* definition; // null: automatic, 2 generations
    const char* text;
    const char* error; // the message, or "" when the decoding goes on
    Values values;
    Paths paths;
    int depth;
};

class DecodeCases : public ::testing::TestWithParam<DecodeCase> {
protected:
    void SetUp() override { InstallDefaultVocabulary(); }
};

TEST_P(DecodeCases, DefinitionAndTextGiveValuesOrAMessage)
{
    const DecodeCase& c = GetParam();
    TextPedigreeDecodeRules rules;
    rules.automatic = c.definition == nullptr;
    rules.generations = 2;
    rules.definition = c.definition ? c.definition : "";
    GetDefaultIgnoreWords(rules.ignoreWords);
    CStringArray lines;
    ReadTextLines(lines, c.text);
    TextPedigreeDecoding decoding;
    EXPECT_EQ(S(DecodeTextPedigree(lines, rules, decoding)), c.error);
    if (*c.error)
        return;
    EXPECT_EQ(decoding.values, c.values);
    Paths paths;
    for (int i = 0; i < decoding.paths.GetSize(); ++i)
        paths.push_back(S(decoding.paths[i]));
    EXPECT_EQ(paths, c.paths);
    EXPECT_EQ(decoding.depth, c.depth);
}

const char* const kThree = "_Name-*-1-0\nS_Name-*-1-0\nD_Name-*-1-0";
// Literals that begin with a digit: a letter would begin an element.
const char* const kLabelled = "1: S_Name-*-1-0\n2: D_Name-*-1-0";

INSTANTIATE_TEST_SUITE_P(
    Decoder, DecodeCases,
    ::testing::Values(
        DecodeCase{"Plain",
                   kThree,
                   "Gale\nEmber\nFenna\n",
                   "",
                   {{"_Name", "Gale"}, {"S_Name", "Ember"}, {"D_Name", "Fenna"}},
                   {"", "D", "S"},
                   1},
        // Quoting marks of an e-mail reply, one or two deep, go before the matching.
        DecodeCase{"QuotedOnce",
                   kThree,
                   "> Gale\n> Ember\n> Fenna",
                   "",
                   {{"_Name", "Gale"}, {"S_Name", "Ember"}, {"D_Name", "Fenna"}},
                   {"", "D", "S"},
                   1},
        DecodeCase{"QuotedTwice",
                   kThree,
                   ">> Gale\n> > Ember\n>>Fenna",
                   "",
                   {{"_Name", "Gale"}, {"S_Name", "Ember"}, {"D_Name", "Fenna"}},
                   {"", "D", "S"},
                   1},
        // Blank lines before the pedigree go; blanks around each line too.
        DecodeCase{"LeadingBlankLines",
                   kThree,
                   "\n\n   \n  Gale  \n\tEmber\nFenna",
                   "",
                   {{"_Name", "Gale"}, {"S_Name", "Ember"}, {"D_Name", "Fenna"}},
                   {"", "D", "S"},
                   1},
        // A sire named by an ignore word is no animal: it and its own values go.
        DecodeCase{"AnIgnoredSire",
                   "_Name-*-1-0\nS_Name-*-1-0, S_RegNo-*-0-0\nD_Name-*-1-0",
                   "Gale\nunknown, VZ 12\nFenna",
                   "",
                   {{"_Name", "Gale"}, {"D_Name", "Fenna"}},
                   {"", "D"},
                   1},
        // Its ancestors stay, unlinked to it.
        DecodeCase{"TheAncestorsOfAnIgnoredSireStay",
                   "_Name-*-1-0\nS_Name-*-1-0\nSS_Name-*-1-0\nD_Name-*-1-0",
                   "Gale\nNot Known\nArrow\nFenna",
                   "",
                   {{"_Name", "Gale"}, {"SS_Name", "Arrow"}, {"D_Name", "Fenna"}},
                   {"", "D", "SS"},
                   2},
        // Ignore words are whole words: names that only begin with their letters are names.
        DecodeCase{"NamesThatBeginWithTheLettersOfAnIgnoreWord",
                   kThree,
                   "Ignorevale\nMissy\nUnknownia",
                   "",
                   {{"_Name", "Ignorevale"}, {"S_Name", "Missy"}, {"D_Name", "Unknownia"}},
                   {"", "D", "S"},
                   1},
        DecodeCase{"IgnoreWordsAtTheStartOfALongerName",
                   kThree,
                   "Gale\nNO INFO ON FILE\nMissing (lost papers)",
                   "",
                   {{"_Name", "Gale"}},
                   {""},
                   0},
        // A subject named by an ignore word goes; its parents stay.
        DecodeCase{"AnIgnoredSubject",
                   kThree,
                   "DEADEND\nEmber\nFenna",
                   "",
                   {{"S_Name", "Ember"}, {"D_Name", "Fenna"}},
                   {"D", "S"},
                   1},
        DecodeCase{"OnlyTheSubject", "_Name-*-1-0\nS_Name-*-0-0", "Gale\n", "", {{"_Name", "Gale"}}, {""}, 0},
        // Names without an ancestor path carry nothing.
        DecodeCase{"NamesWithoutAPathCarryNothing",
                   "Title-*-1-0\nX_Name-*-1-0\nS_Name-*-1-0",
                   "A title\nXeno\nEmber",
                   "",
                   {{"S_Name", "Ember"}},
                   {"S"},
                   1},
        // A specific format that stops fitting keeps what it matched before.
        DecodeCase{
            "ASpecificFormatThatStopsFitting", kLabelled, "1: Ember\n3: Fenna", "", {{"S_Name", "Ember"}}, {"S"}, 1},
        DecodeCase{"OnlyBlankLines", kThree, " \n\n\t\n", "The imported text appears to be empty", {}, {}, 0},
        DecodeCase{"ADefinitionThatDoesNotParse",
                   "S_Name-*-1-0\nS_Name-*-1-0",
                   "Ember\nArrow",
                   "duplicate element seen (S_Name)",
                   {},
                   {},
                   0},
        DecodeCase{"AnUnknownFieldPart",
                   "_Name-*-1-0\nS_Name-*-1-0, S_Colr-*-1-0",
                   "Gale\nEmber, blue",
                   "'S_Colr' was seen in the import format, but is not a valid import field",
                   {},
                   {},
                   0},
        DecodeCase{"NothingFitsTheAutomaticFormats", nullptr, "just one line", "Unable to decode pedigree", {}, {}, 0},
        // An element of an ancestor path with no field part is a value of that animal: an
        // unnamed sire takes it with him, and the depth is the subject's.
        DecodeCase{"AValueWithoutAFieldPartGoesWithItsUnnamedAnimal",
                   "_Name-*-1-0\nS_-*-1-0",
                   "Gale\nEmber",
                   "",
                   {{"_Name", "Gale"}},
                   {""},
                   0},
        // With the sire named it is reported as any field part that names no field.
        DecodeCase{"AValueWithoutAFieldPartOfANamedAnimal",
                   "_Name-*-1-0\nS_Name-*-1-0\nS_-*-1-0",
                   "Gale\nEmber\nbrown",
                   "'S_' was seen in the import format, but is not a valid import field",
                   {},
                   {},
                   0}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// The listing layout, written out by hand for one generation: the subject's line, a line
// to ignore, a blank line, the sex with its letters as the parameter, then a line of two
// dashes and "G" and one line per ancestor beginning with the sex letter of its path.
TEST_F(TextPedigreeDecoder, TheListingLayoutExactly)
{
    EXPECT_EQ(S(BuildListingPedigreeFormat(1)),
              "_TitledName-*-1-0 - Ignore-*-0-0\n"
              "Ignore-*-0-0\n"
              "\n"
              "_Sex-*-1-0-#F:M# - Ignore-*-0-0\n"
              "--\\GIgnore-*-0-0\n"
              " \\M-S_TitledName-*-0-0 -Ignore-*-0-0\n"
              " \\F-D_TitledName-*-0-0 -Ignore-*-0-0\n");
    // Two generations: the grandparents follow as SS, SD, DS, DD: six ancestor lines.
    const std::string two = S(BuildListingPedigreeFormat(2));
    EXPECT_NE(two.find("--\\GIgnore-*-0-0\n \\M-SS_TitledName-*-0-0 -Ignore-*-0-0\n"
                       " \\F-SD_TitledName-*-0-0 -Ignore-*-0-0\n \\M-DS_TitledName-*-0-0 -Ignore-*-0-0\n"
                       " \\F-DD_TitledName-*-0-0 -Ignore-*-0-0\n"),
              std::string::npos);
    int ancestorLines = 0;
    for (std::size_t at = two.find(" \\"); at != std::string::npos; at = two.find(" \\", at + 1))
        ++ancestorLines;
    EXPECT_EQ(ancestorLines, 6);
}

// The importable layout of one generation: the sire's line above, the subject's in the
// middle, the dam's below, each "+-- " and the path's titled name, then the details the
// importable text pedigree prints: date of birth, registration number and full breed
// (the subject with its sex too).
TEST_F(TextPedigreeDecoder, TheImportableLayoutExactly)
{
    EXPECT_EQ(S(BuildImportablePedigreeFormat(1)),
              "   +-- S_TitledName-*-1-0, S_DateOfBirth-*-0-0, S_RegNo-*-0-0, S_Type-*-0-0\r\n"
              " +-- _TitledName-*-1-0, _Sex-*-0-0, _DateOfBirth-*-0-0, _RegNo-*-0-0, _Type-*-0-0\r\n"
              "   +-- D_TitledName-*-1-0, D_DateOfBirth-*-0-0, D_RegNo-*-0-0, D_Type-*-0-0");
}

TEST_F(TextPedigreeDecoder, TheAutomaticFormatsFollowTheGenerationCount)
{
    ASSERT_EQ(GetAutomaticPedigreeFormats(1), 2);
    EXPECT_EQ(S(GetAutomaticPedigreeFormat(0)), S(BuildImportablePedigreeFormat(1)));
    EXPECT_EQ(S(GetAutomaticPedigreeFormat(1)), S(BuildListingPedigreeFormat(1)));
    ASSERT_EQ(GetAutomaticPedigreeFormats(3), 2);
    EXPECT_EQ(S(GetAutomaticPedigreeFormat(1)), S(BuildListingPedigreeFormat(3)));
    EXPECT_EQ(S(GetAutomaticPedigreeFormat(2)), "");
}

// A listing as a breeder types it: the subject, a line of remarks, a blank line, its sex,
// then the generations, each ancestor's line beginning with the sex letter of its path.
TEST_F(TextPedigreeDecoder, AListingDecodesAutomatically)
{
    TextPedigreeDecodeRules rules;
    rules.generations = 1;
    GetDefaultIgnoreWords(rules.ignoreWords);
    CStringArray lines;
    ReadTextLines(lines,
                  "Gale - bred by Tam Verrick\nBorn in spring\n\nM - male\n--Generation 1\nM-Ember -sire\n"
                  "F-Fenna -dam\n");
    TextPedigreeDecoding decoding;
    ASSERT_EQ(S(DecodeTextPedigree(lines, rules, decoding)), "");
    EXPECT_EQ(decoding.chosenFormat, 1);
    EXPECT_EQ(decoding.values,
              (Values{{"_TitledName", "Gale"}, {"_Sex", "M"}, {"S_TitledName", "Ember"}, {"D_TitledName", "Fenna"}}));
    EXPECT_EQ(decoding.parameters.at("_Sex"), "F:M");
}

// The importable layout as the program's text pedigree writes it, pasted from an e-mail
// reply: each line behind "> ".
TEST_F(TextPedigreeDecoder, AnImportablePedigreeDecodesAutomaticallyQuotedOrNot)
{
    const char* tree = "Pedigree of Gale\n\n"
                       "   +-- Ember, 01/02/2020, VZ 12, Vivezud Blue\n"
                       " +-- Gale, M, 03/04/2024, VZ 40, Vivezud Blue\n"
                       "   +-- Fenna\n";
    for (const char* prefix : {"", "> "}) {
        std::string text;
        CStringArray source;
        ReadTextLines(source, tree);
        for (int i = 0; i < source.GetSize(); ++i)
            text += prefix + S(source[i]) + "\n";
        TextPedigreeDecodeRules rules;
        rules.generations = 1;
        CStringArray lines;
        ReadTextLines(lines, text.c_str());
        TextPedigreeDecoding decoding;
        ASSERT_EQ(S(DecodeTextPedigree(lines, rules, decoding)), "") << prefix;
        EXPECT_EQ(decoding.chosenFormat, 0) << prefix;
        EXPECT_EQ(decoding.values,
                  (Values{{"S_TitledName", "Ember"},
                          {"S_DateOfBirth", "01/02/2020"},
                          {"S_RegNo", "VZ 12"},
                          {"S_Type", "Vivezud Blue"},
                          {"_TitledName", "Gale"},
                          {"_Sex", "M"},
                          {"_DateOfBirth", "03/04/2024"},
                          {"_RegNo", "VZ 40"},
                          {"_Type", "Vivezud Blue"},
                          {"D_TitledName", "Fenna"}}))
            << prefix;
        EXPECT_EQ(decoding.depth, 1);
    }
}

TEST_F(TextPedigreeDecoder, IgnoreWordsAreWholeWordsWithoutCase)
{
    CStringArray words;
    GetDefaultIgnoreWords(words);
    struct Case {
        const char* value;
        BOOL ignored;
    };
    const Case cases[] = {{"Unknown", TRUE},     {"UNKNOWN", TRUE},        {"  unknown  ", TRUE},
                          {"not known", TRUE},   {"Not Known sire", TRUE}, {"NO INFO ON FILE", TRUE},
                          {"Missing.", TRUE},    {"deadend", TRUE},        {"Ignore", TRUE},
                          {"Ignorevale", FALSE}, {"Missy", FALSE},         {"Unknownia", FALSE},
                          {"Deadends2", FALSE},  {"Gale", FALSE},          {"", FALSE},
                          {"not knowns", FALSE}, {"Missing\xE9", FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(IsIgnoredName(c.value, words), c.ignored) << c.value;
}

// The field parts the import knows, each with one signedness all through: the numbers of
// the animal fields and of the fields reached through a link.
TEST_F(TextPedigreeDecoder, FieldPartsGiveTheirFields)
{
    struct Case {
        const char* part;
        BOOL known;
        int field;
        int linkField;
    };
    const Case cases[] = {{"Name", TRUE, 15, 0},  {"TitledName", TRUE, 331, 0}, {"DateOfBirth", TRUE, 30, 0},
                          {"RegNo", TRUE, 40, 0}, {"Sex", TRUE, 17, 0},         {"Ignore", TRUE, 0, 0},
                          {"Colr", FALSE, 0, 0},  {"name", FALSE, 0, 0},        {"", FALSE, 0, 0}};
    for (const Case& c : cases) {
        int field = -7;
        int link = -7;
        EXPECT_EQ(LookupImportableOutputField(c.part, field, link), c.known) << c.part;
        if (c.known) {
            EXPECT_EQ(field, c.field) << c.part;
            EXPECT_EQ(link, c.linkField) << c.part;
        }
    }
}

} // namespace
