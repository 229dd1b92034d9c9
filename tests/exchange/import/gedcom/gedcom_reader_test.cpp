// The GEDCOM reader: logical lines (levels, tags, values, continuations, the trailer), the
// first pass's names and parents, the individuals it passes over with their reason, the
// character sets, and the twenty hand-written files of tests/data/gedcom.
#include "exchange/import/gedcom/gedcom_reader.h"

#include "core/files/text_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kHead = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR ASCII\n";

std::string S(const CString& text)
{
    return std::string(text.GetString(), std::size_t(text.GetLength()));
}

// One individual as "id|name|sex|father|mother", and "|skip: reason" when skipped.
std::string Summary(const GedcomIndividual& p)
{
    std::string text = S(p.id) + "|" + S(p.name) + "|" + (p.sex ? std::string(1, p.sex) : "") + "|" + S(p.fatherName) +
        "|" + S(p.motherName);
    if (!p.skipReason.IsEmpty())
        text += "|skip: " + S(p.skipReason);
    return text;
}

std::vector<std::string> ReadAll(CGedcomReader& reader)
{
    std::vector<std::string> out;
    GedcomIndividual person;
    while (reader.NextIndividual(person))
        out.push_back(Summary(person));
    return out;
}

std::vector<std::string> ReadText(const std::string& text)
{
    CGedcomReader reader;
    reader.OpenBytes(text);
    return ReadAll(reader);
}

// The lines of the first individual as "path=value".
std::vector<std::string> FirstLines(const std::string& text)
{
    CGedcomReader reader;
    reader.OpenBytes(text);
    GedcomIndividual person;
    std::vector<std::string> out;
    if (reader.NextIndividual(person))
        for (const GedcomRecordLine& line : person.lines)
            out.push_back(S(line.path) + "=" + S(line.value));
    return out;
}

using Lines = std::vector<std::string>;

struct EdgeCase {
    const char* name;
    std::string text;
    Lines individuals;
};

class GedcomEdgeCases : public ::testing::TestWithParam<EdgeCase> { };

TEST_P(GedcomEdgeCases, IndividualsAsRead)
{
    EXPECT_EQ(ReadText(GetParam().text), GetParam().individuals);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, GedcomEdgeCases,
    ::testing::Values(
        EdgeCase{"NameLosesItsSlashes",
                 kHead + "0 @I1@ INDI\n1 NAME Fred /Smith/\n0 @I2@ INDI\n1 NAME /Smith/\n0 TRLR\n",
                 {"@I1@|Fred Smith|||", "@I2@|Smith|||"}},
        EdgeCase{"OnlyCapitalSexLettersCount",
                 kHead +
                     "0 @I1@ INDI\n1 NAME A\n1 SEX f\n0 @I2@ INDI\n1 NAME B\n1 SEX F\n0 @I3@ INDI\n1 NAME C\n"
                     "1 SEX U\n0 @I4@ INDI\n1 NAME D\n1 SEX M\n",
                 {"@I1@|A|||", "@I2@|B|F||", "@I3@|C|||", "@I4@|D|M||"}},
        // The record with the jump is passed over with its reason; the ones after it are read.
        EdgeCase{"ALevelJumpSkipsTheIndividualOnly",
                 kHead + "0 @I1@ INDI\n2 NAME Rowan\n1 SEX M\n0 @I2@ INDI\n1 NAME Sorrel\n",
                 {"@I1@||M|||skip: a level 2 line followed a level 0 line (line 7)", "@I2@|Sorrel|||"}},
        EdgeCase{"NoNameSkipsTheIndividualOnly",
                 kHead + "0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 NAME / /\n0 @I3@ INDI\n1 NAME Quill\n",
                 {"@I1@||M|||skip: NAME tag not found", "@I2@|||||skip: NAME tag not found", "@I3@|Quill|||"}},
        // The later family gives the father; it has no wife, so the earlier mother stays.
        EdgeCase{"AChildOfTwoFamilies",
                 kHead +
                     "0 @I1@ INDI\n1 NAME Kestrel\n0 @I2@ INDI\n1 NAME Linnet\n0 @I3@ INDI\n1 NAME Merlin\n"
                     "0 @I5@ INDI\n1 NAME Osprey\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I5@\n"
                     "0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I5@\n0 TRLR\n",
                 {"@I1@|Kestrel|||", "@I2@|Linnet|||", "@I3@|Merlin|||", "@I5@|Osprey||Merlin|Linnet"}},
        // A father with no record, a mother without a name, and parents that are skipped
        // give no parent: nobody is named a parent who is not imported.
        EdgeCase{"ParentsThatAreNotImportedAreNotGiven",
                 kHead +
                     "0 @I2@ INDI\n1 SEX F\n0 @I3@ INDI\n1 NAME Umber\n0 @I4@ INDI\n2 NAME Jumpy\n"
                     "0 @I5@ INDI\n1 NAME Vetch\n0 @F1@ FAM\n1 HUSB @I9@\n1 WIFE @I2@\n1 CHIL @I3@\n"
                     "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I3@\n1 CHIL @I5@\n",
                 {"@I2@||F|||skip: NAME tag not found", "@I3@|Umber|||",
                  "@I4@|||||skip: a level 2 line followed a level 0 line (line 11)", "@I5@|Vetch|||Umber"}},
        // An identifier that names an individual and a family alike: each line takes it
        // as the kind of record it names (HUSB and CHIL an individual, FAMC a family).
        EdgeCase{"AnIndividualAndAFamilyOfOneIdentifier",
                 kHead +
                     "0 @X1@ INDI\n1 NAME Ash\n0 @I2@ INDI\n1 NAME Birch\n0 @I3@ INDI\n1 NAME Cedar\n"
                     "1 FAMC @X1@\n0 @X1@ FAM\n1 HUSB @I2@\n1 WIFE @X1@\n1 CHIL @X1@\n0 TRLR\n",
                 {"@X1@|Ash||Birch|Ash", "@I2@|Birch|||", "@I3@|Cedar||Birch|Ash"}},
        // A trailer at any level ends the input: the individual after it is not read.
        EdgeCase{"TheTrailerEndsTheInput",
                 kHead + "0 @I1@ INDI\n1 NAME Ash\n1 TRLR\n0 @I2@ INDI\n1 NAME Beech\n",
                 {"@I1@|Ash|||"}},
        // Blank and broken lines are passed over, however many come together.
        EdgeCase{"BlankAndBrokenLinesAreSkipped",
                 kHead + "\n\n\n0 @I1@ INDI\n\n  \nnot gedcom\n1 NAME Ash\n0\n\n\n0 @I2@ INDI\n1 NAME Beech\n",
                 {"@I1@|Ash|||", "@I2@|Beech|||"}},
        EdgeCase{"CarriageReturnsAlone", "0 HEAD\r0 @I1@ INDI\r1 NAME Ash\r1 SEX M\r0 TRLR\r", {"@I1@|Ash|M||"}},
        EdgeCase{"CarriageReturnLineFeeds",
                 "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ash\r\n1 SEX M\r\n0 TRLR\r\n",
                 {"@I1@|Ash|M||"}},
        // A name line far longer than any buffer is read whole.
        EdgeCase{"ALongLineIsOneLine",
                 kHead + "0 @I1@ INDI\n1 NAME Juniper " + std::string(3000, 'Q') + "\n",
                 {"@I1@|Juniper " + std::string(3000, 'Q') + "|||"}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(GedcomReader, ContinuationsJoinTheLineTheyContinue)
{
    EXPECT_EQ(FirstLines(kHead +
                         "0 @I1@ INDI\n1 NAME Ash\n1 NOTE first\n2 CONT second line\n2 CONC more\n"
                         "1 SEX M\n"),
              (Lines{"NAME=Ash", "NOTE=first\nsecond linemore", "SEX=M"}));
}

TEST(GedcomReader, TagPathsFollowTheLatestLineOfEachLevel)
{
    EXPECT_EQ(FirstLines(kHead +
                         "0 @I1@ INDI\n1 NAME Ash\n1 BIRT\n2 DATE 3 MAR 2024\n2 PLAC Rosehill\n"
                         "1 DEAT Y\n2 DATE 2030\n"),
              (Lines{"NAME=Ash", "BIRT=", "BIRT|DATE=3 MAR 2024", "BIRT|PLAC=Rosehill", "DEAT=Y", "DEAT|DATE=2030"}));
}

// Each individual's paths start from its own lines: the second one's level-2 line that
// follows its level-0 line directly (it is skipped for the jump) names no tag of the first.
TEST(GedcomReader, TagPathsStartAfreshWithEachIndividual)
{
    CGedcomReader reader;
    reader.OpenBytes(kHead + "0 @I1@ INDI\n1 NAME Ash\n1 BIRT\n2 DATE 2024\n0 @I2@ INDI\n2 DATE 2025\n1 NAME Elm\n");
    GedcomIndividual person;
    ASSERT_TRUE(reader.NextIndividual(person));
    ASSERT_TRUE(reader.NextIndividual(person));
    std::vector<std::string> paths;
    for (const GedcomRecordLine& line : person.lines)
        paths.push_back(S(line.path) + "=" + S(line.value));
    EXPECT_EQ(paths, (Lines{"|DATE=2025", "NAME=Elm"}));
    EXPECT_FALSE(person.skipReason.IsEmpty());
}

// An identifier given to two individuals names the later one as a parent.
TEST(GedcomReader, AnIdentifierUsedTwiceNamesTheLaterIndividual)
{
    const std::string family = "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n";
    EXPECT_EQ(ReadText(kHead + "0 @I1@ INDI\n1 NAME Ash\n0 @I1@ INDI\n1 NAME Oak\n0 @I2@ INDI\n1 NAME Elm\n" + family),
              (Lines{"@I1@|Ash|||", "@I1@|Oak|||", "@I2@|Elm||Oak|"}));
}

TEST(GedcomReader, LevelsHaveOneOrTwoDigits)
{
    CGedcomReader reader;
    reader.OpenBytes("0 HEAD\n100 ABC\n12  XY  two  blanks \n");
    GedcomLine line;
    ASSERT_TRUE(reader.NextLine(line));
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line.level, 10);
    EXPECT_EQ(S(line.tag), "0");
    EXPECT_EQ(S(line.value), "ABC");
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line.level, 12);
    EXPECT_EQ(S(line.tag), "XY");
    // One blank after the tag goes; the rest of the line stays as it is.
    EXPECT_EQ(S(line.value), " two  blanks ");
    EXPECT_FALSE(reader.NextLine(line));
}

// Opening another file forgets everything of the first: the child has no father there.
TEST(GedcomReader, EachFileStartsAfresh)
{
    CGedcomReader reader;
    reader.OpenBytes(kHead +
                     "0 @I1@ INDI\n1 NAME Ash\n0 @I2@ INDI\n1 NAME Beech\n0 @F1@ FAM\n1 HUSB @I1@\n"
                     "1 CHIL @I2@\n");
    EXPECT_EQ(ReadAll(reader), (Lines{"@I1@|Ash|||", "@I2@|Beech||Ash|"}));
    reader.OpenBytes(kHead + "0 @I2@ INDI\n1 NAME Beech\n");
    EXPECT_EQ(ReadAll(reader), (Lines{"@I2@|Beech|||"}));
    EXPECT_EQ(reader.GetFamilyCount(), 0);
    EXPECT_EQ(reader.GetIndividualCount(), 1);
}

// Latin-1 text as UTF-16 with its byte order mark.
std::string Utf16Le(const std::string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char ch : text) {
        bytes += ch;
        bytes += '\0';
    }
    return bytes;
}

// The character sets, each with an accented name: UTF-8 (declared, and by its byte order
// mark), ANSEL (marks before the letter, the special letters), UTF-16 and Windows-1252.
TEST(GedcomReader, CharacterSets)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* set;
        std::string expected;
    };
    const Case cases[] = {
        {"utf-8 declared",
         "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ren\xC3\xA9"
         "e\n",
         "UTF-8",
         "Ren\xE9"
         "e"},
        {"utf-8 mark",
         "\xEF\xBB\xBF"
         "0 HEAD\n0 @I1@ INDI\n1 NAME Zo\xC3\xAB\n",
         "UTF-8", "Zo\xEB"},
        {"ansel",
         "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Chlo\xE2"
         "e Fj\xB2rd \xE8o \xF0"
         "c \xEA"
         "A\n",
         "ANSEL", "Chlo\xE9 Fj\xF8rd \xF6 \xE7 \xC5"},
        {"ansel mark on a letter without an accented form", "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME \xE2q\n",
         "ANSEL", "q"},
        {"windows-1252", "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME No\xE9\n", "ANSI", "No\xE9"},
        {"utf-16", Utf16Le("0 @I1@ INDI\n1 NAME No\xE9"), "UTF-16", "No\xE9"},
    };
    for (const Case& c : cases) {
        CGedcomReader reader;
        reader.OpenBytes(c.bytes);
        EXPECT_EQ(S(reader.GetCharacterSet()), c.set) << c.name;
        GedcomIndividual person;
        ASSERT_TRUE(reader.NextIndividual(person)) << c.name;
        EXPECT_EQ(S(person.name), c.expected) << c.name;
    }
}

// ---------------------------------------------------------------- the fixture files

std::string ReadFile(const std::string& name)
{
    std::ifstream in("data/gedcom/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct FileCase {
    const char* file;
    Lines individuals;
};

class GedcomFiles : public ::testing::TestWithParam<FileCase> { };

TEST_P(GedcomFiles, EveryIndividualIsImportedWithItsParentsOrSkippedWithItsReason)
{
    const std::string bytes = ReadFile(GetParam().file);
    ASSERT_FALSE(bytes.empty()) << GetParam().file;
    CGedcomReader reader;
    reader.OpenBytes(bytes);
    const Lines read = ReadAll(reader);
    EXPECT_EQ(read, GetParam().individuals);
    // Every individual of the first pass is delivered, and the records are counted.
    EXPECT_EQ(int(read.size()), reader.GetIndividualCount());
    EXPECT_EQ(reader.GetRecordCounts().count("HEAD"), 1u);
    EXPECT_EQ(reader.GetRecordCounts().at("SUBM"), 1);
}

const std::string kBramble = "@I1@|Bramble Hollow|M||";
const std::string kDalia = "@I2@|Dalia Hollow|F||";
const std::string kEmber = "@I3@|Ember Hollow|F|Bramble Hollow|Dalia Hollow";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, GedcomFiles,
    ::testing::Values(
        FileCase{"01_minimal_lf.ged", {kBramble, kDalia, kEmber}},
        FileCase{"02_crlf_551.ged", {kBramble, kDalia, kEmber}}, FileCase{"03_cr_only.ged", {kBramble, kDalia, kEmber}},
        FileCase{"04_utf8_bom.ged",
                 {"@I1@|\xC9mile \xC7"
                  "a Va|M||",
                  "@I2@|Zo\xEB Br\xFCnn|F||",
                  "@I3@|Ren\xE9"
                  "e \xC7"
                  "a Va|F|\xC9mile \xC7"
                  "a Va|Zo\xEB Br\xFCnn"}},
        FileCase{"05_ansel.ged",
                 {"@I1@|S\xF6ren Fj\xF8rd|M||",
                  "@I2@|Fran\xE7oise \xC5"
                  "berg|F||",
                  "@I3@|Chlo\xE9 Fj\xF8rd|F|S\xF6ren Fj\xF8rd|Fran\xE7oise \xC5"
                  "berg"}},
        FileCase{"06_notes_cont_conc.ged",
                 {"@I1@|Corin Vale|M||", "@I2@|Fenna Vale|F||", "@I3@|Gale Vale|M|Corin Vale|Fenna Vale"}},
        FileCase{"07_sources_repositories.ged",
                 {"@I1@|Arrow Ridge|M||", "@I2@|Bryony Ridge|F||", "@I3@|Cobalt Ridge|M|Arrow Ridge|Bryony Ridge"}},
        FileCase{"08_multimedia_objects.ged",
                 {"@I1@|Arrow Ridge|M||", "@I2@|Brisk Ridge|F||", "@I3@|Cinder Ridge|F|Arrow Ridge|Brisk Ridge"}},
        FileCase{"09_user_tags.ged",
                 {"@I1@|Drift Moor|M||", "@I2@|Eddy Moor|F||", "@I3@|Fable Moor|F|Drift Moor|Eddy Moor"}},
        FileCase{"10_long_lines.ged",
                 {"@I1@|Harrow Long|M||", "@I2@|Iris Long|F||",
                  "@I3@|Juniper " + std::string(1100, 'Q') + " Long|F|Harrow Long|Iris Long"}},
        FileCase{"11_two_families.ged",
                 {"@I1@|Kestrel Fell|M||", "@I2@|Linnet Fell|F||", "@I3@|Merlin Fell|M||",
                  "@I4@|Nettle Fell|F|Kestrel Fell|Linnet Fell", "@I5@|Osprey Fell|M|Merlin Fell|Linnet Fell"}},
        FileCase{"12_missing_name.ged",
                 {"@I1@||M|||skip: NAME tag not found", "@I2@|Pippin Brook|F||", "@I3@||M|||skip: NAME tag not found",
                  "@I4@|Quill Brook|M||Pippin Brook"}},
        FileCase{"13_level_jump.ged",
                 {"@I1@||M|||skip: a level 2 line followed a level 0 line (line 21)", "@I2@|Sorrel Glen|F||",
                  "@I3@|Thistle Glen|F|||skip: a level 3 line followed a level 1 line (line 30)",
                  "@I4@|Umber Glen|M||Sorrel Glen"}},
        FileCase{"14_blank_and_bad_lines.ged",
                 {"@I1@|Vetch Dale|M||", "@I2@|Willow Dale|F||", "@I3@|Yarrow Dale|M|Vetch Dale|Willow Dale"}},
        FileCase{"15_trailer_then_more.ged", {kBramble, kDalia, kEmber}},
        FileCase{"16_four_generations.ged",
                 {"@I1@|Sable Rose|M|Tansy Rose|Umbra Rose", "@I2@|Tansy Rose|M|Vesper Rose|Wren Rose",
                  "@I3@|Umbra Rose|F|Xanthe Rose|Yew Rose", "@I4@|Vesper Rose|M|Zephyr Rose|Alder Rose",
                  "@I5@|Wren Rose|F|Birch Rose|Cedar Rose", "@I6@|Xanthe Rose|M|Dew Rose|Elm Rose",
                  "@I7@|Yew Rose|F|Fern Rose|Gorse Rose", "@I8@|Zephyr Rose|M||", "@I9@|Alder Rose|F||",
                  "@I10@|Birch Rose|M||", "@I11@|Cedar Rose|F||", "@I12@|Dew Rose|M||", "@I13@|Elm Rose|F||",
                  "@I14@|Fern Rose|M||", "@I15@|Gorse Rose|F||"}},
        FileCase{"17_sex_values.ged",
                 {"@I1@|Acorn Ley|M||", "@I2@|Bracken Ley|F||", "@I3@|Clover Ley|||", "@I4@|Dock Ley|||",
                  "@I5@|Elder Ley|||"}},
        FileCase{"18_many_continuations.ged",
                 {"@I1@|Fox Hill|M||", "@I2@|Glade Hill|F||", "@I3@|Heath Hill|M|Fox Hill|Glade Hill"}},
        FileCase{"19_submission_events.ged",
                 {"@I1@|Ivy Ford|F||", "@I2@|Jet Ford|M||", "@I3@|Kale Ford|M|Jet Ford|Ivy Ford"}},
        FileCase{"20_utf16_unicode.ged",
                 {"@I1@|Lark S\xE9verin|M||", "@I2@|Ma\xEBlle S\xE9verin|F||",
                  "@I3@|No\xE9 S\xE9verin|M|Lark S\xE9verin|Ma\xEBlle S\xE9verin"}}),
    [](const ::testing::TestParamInfo<FileCase>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return "File" + name;
    });

// What the report counts: the records of each kind, the tags of families it does not use,
// and the lines that are not GEDCOM lines.
TEST(GedcomReader, RecordKindsTagsAndBadLinesAreCounted)
{
    CGedcomReader reader;
    reader.OpenBytes(ReadFile("09_user_tags.ged"));
    const std::map<std::string, int> records{{"FAM", 1},  {"HEAD", 1},   {"INDI", 3},
                                             {"SUBM", 1}, {"_EVDEF", 1}, {"_PLAC", 1}};
    EXPECT_EQ(reader.GetRecordCounts(), records);
    EXPECT_EQ(reader.GetUnusedFamilyTags(), (std::map<std::string, int>{{"_STATUS", 1}}));
    EXPECT_EQ(reader.GetBadLineCount(), 0);

    reader.OpenBytes(ReadFile("14_blank_and_bad_lines.ged"));
    EXPECT_EQ(reader.GetBadLineCount(), 10);

    reader.OpenBytes(ReadFile("16_four_generations.ged"));
    EXPECT_EQ(reader.GetUnusedFamilyTags(), (std::map<std::string, int>{{"MARR", 7}, {"MARR|DATE", 7}}));
}

TEST(GedcomReader, ANoteOfManyContinuationsAndALongLineAreWhole)
{
    CGedcomReader reader;
    reader.OpenBytes(ReadFile("18_many_continuations.ged"));
    GedcomLine line;
    std::string note;
    while (reader.NextLine(line))
        if (line.level == 0 && S(line.tag) == "@N1@")
            note = S(line.value);
    std::string expected = "NOTE This note is split";
    for (int i = 0; i < 50; ++i)
        expected += " part " + std::to_string(i);
    expected += "\nlast line.";
    EXPECT_EQ(note, expected);

    reader.OpenBytes(ReadFile("10_long_lines.ged"));
    GedcomIndividual person;
    ASSERT_TRUE(reader.NextIndividual(person));
    ASSERT_EQ(person.lines.size(), 3u);
    EXPECT_EQ(S(person.lines[2].path), "NOTE");
    // 33 characters of introduction, then word0 to word399 (10 of 5 letters, 90 of 6, 300
    // of 7) with 399 blanks between them.
    const std::string longNote = S(person.lines[2].value);
    EXPECT_EQ(longNote.size(), 33u + 50 + 540 + 2100 + 399);
    EXPECT_EQ(longNote.substr(0, 40), "A long note written on one line: word0 w");
    EXPECT_EQ(longNote.substr(longNote.size() - 15), "word398 word399");
}

} // namespace

namespace {

// ---------------------------------------------------------------- names, parents, letters

// The first NAME line is the name; a later one is kept as another name, and does not
// change the name a child has its parent by.
TEST(GedcomReader, TheFirstNameLineIsTheName)
{
    CGedcomReader reader;
    reader.OpenBytes(kHead +
                     "0 @I1@ INDI\n1 NAME Ed /Tester/\n1 NAME Eddie /Tester/\n1 SEX M\n"
                     "0 @I2@ INDI\n1 NAME\n1 NAME Flo /Tester/\n"
                     "0 @I3@ INDI\n1 NAME Gus /Tester/\n"
                     "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n");
    GedcomIndividual person;
    ASSERT_TRUE(reader.NextIndividual(person));
    EXPECT_EQ(S(person.name), "Ed Tester");
    ASSERT_EQ(person.otherNames.size(), 1u);
    EXPECT_EQ(S(person.otherNames[0]), "Eddie Tester");
    // An empty NAME gives no name: the first that does is the name.
    ASSERT_TRUE(reader.NextIndividual(person));
    EXPECT_EQ(S(person.name), "Flo Tester");
    EXPECT_TRUE(person.otherNames.empty());
    ASSERT_TRUE(reader.NextIndividual(person));
    EXPECT_EQ(Summary(person), "@I3@|Gus Tester||Ed Tester|Flo Tester");
}

// A record is counted by its tag alone, also when its text begins on a continuation line.
TEST(GedcomReader, ARecordIsCountedByItsTagAlone)
{
    CGedcomReader reader;
    reader.OpenBytes(kHead +
                     "0 @N1@ NOTE\n1 CONC Tom was here\n0 @N2@ NOTE\n1 CONT Birth at home\n"
                     "0 @N3@ NOTE Plain note\n0 @S1@ SOUR\n1 TITL Parish book\n0 @I1@ INDI\n1 NAME Ash\n0 TRLR\n");
    const std::map<std::string, int> expected{{"HEAD", 1}, {"INDI", 1}, {"NOTE", 3}, {"SOUR", 1}};
    EXPECT_EQ(reader.GetRecordCounts(), expected);
}

// Every individual is an animal of its own: one whose name an individual before it has
// (as the database compares names, so case and accents do not tell them apart) is given
// its year of birth, or its identifier when that does not tell it apart, and its children
// have it as parent by that name.
TEST(GedcomReader, IndividualsWhoShareANameAreToldApart)
{
    CGedcomReader reader;
    reader.OpenBytes(kHead +
                     "0 @I1@ INDI\n1 NAME Rowan /Fell/\n1 SEX M\n1 BIRT\n2 DATE 1990\n"
                     "0 @I2@ INDI\n1 NAME ROWAN /fell/\n1 SEX M\n1 BIRT\n2 DATE ABT 2010\n"
                     "0 @I3@ INDI\n1 NAME Rowan Fell\n1 SEX M\n1 BIRT\n2 DATE 4 JUN 2010\n"
                     "0 @I4@ INDI\n1 NAME R\xF3wan /Fell/\n1 SEX M\n"
                     "0 @I5@ INDI\n1 NAME Sloe /Fell/\n1 SEX F\n"
                     "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I5@\n1 CHIL @I3@\n"
                     "0 @F2@ FAM\n1 HUSB @I3@\n1 CHIL @I4@\n");
    EXPECT_EQ(ReadAll(reader),
              (Lines{"@I1@|Rowan Fell|M||", "@I2@|ROWAN fell (2010)|M||",
                     // 2010 is taken: the identifier tells it apart.
                     "@I3@|Rowan Fell (I3)|M|ROWAN fell (2010)|Sloe Fell", "@I4@|R\xF3wan Fell (I4)|M|Rowan Fell (I3)|",
                     "@I5@|Sloe Fell|F||"}));
    const std::vector<GedcomRename>& renames = reader.GetRenames();
    ASSERT_EQ(renames.size(), 3u);
    EXPECT_EQ(S(renames[0].id), "@I2@");
    EXPECT_EQ(S(renames[0].fileName), "ROWAN fell");
    EXPECT_EQ(S(renames[0].holder), "@I1@");
    EXPECT_EQ(S(renames[2].id), "@I4@");
    EXPECT_EQ(S(renames[2].holder), "@I1@");
}

// The four-generation family: a grandfather and his son both Martin Smith, two brothers
// Hjalmar Smith, a great-grandfather and his great-grandson Ingeman Smith. Each of the 43
// is delivered once under a name no other has, with its own parents.
TEST(GedcomReader, TheRepeatedNamesFamilyKeepsEveryIndividualApart)
{
    CGedcomReader reader;
    reader.OpenBytes(ReadFile("21_repeated_names.ged"));
    std::map<std::string, std::string> byId;
    GedcomIndividual person;
    int count = 0;
    while (reader.NextIndividual(person)) {
        ++count;
        byId[S(person.id)] = S(person.name) + "|" + S(person.fatherName) + "|" + S(person.motherName);
    }
    EXPECT_EQ(count, 43);
    EXPECT_EQ(byId["@I1@"], "Ingeman Smith||");
    EXPECT_EQ(byId["@I7@"], "Martin Smith|Ingeman Smith|Anna Berg");
    EXPECT_EQ(byId["@I16@"], "Martin Smith (1901)|Martin Smith|Karin Lund");
    EXPECT_EQ(byId["@I17@"], "Hjalmar Smith|Martin Smith|Karin Lund");
    EXPECT_EQ(byId["@I18@"], "Hjalmar Smith (1906)|Martin Smith|Karin Lund");
    EXPECT_EQ(byId["@I29@"], "Ingeman Smith (1929)|Martin Smith (1901)|Brita Lund");
    EXPECT_EQ(byId["@I27@"], "Karl Smith|Martin Smith (1901)|Brita Lund");
    EXPECT_EQ(byId["@I30@"], "Nora Smith|Hjalmar Smith (1906)|Rut Ek");
    // Maja Dahl stands after her children in the file.
    EXPECT_EQ(byId["@I22@"], "Brita Lund|Erik Lund|Maja Dahl");
    EXPECT_EQ(reader.GetRenames().size(), 3u);
}

// A child no family lists takes its parents from its FAMC line; a child whose FAMC line
// names another family than the one that lists it keeps the listing family's parents; a
// FAMC line naming a family the file lacks gives none. Each is a line of the report, which
// names the FAMC line it is about (not the individual's first line).
TEST(GedcomReader, ParentsComeFromAFamcLineWhenNoFamilyListsTheChild)
{
    CGedcomReader reader;
    reader.OpenBytes(ReadFile("25_famc_only.ged"));
    EXPECT_EQ(ReadAll(reader),
              (Lines{"@I1@|Alder Wold|M||", "@I2@|Briar Wold|F||", "@I3@|Cress Wold|F|Alder Wold|Briar Wold",
                     "@I4@|Dune Wold|M|Elm Wold|Briar Wold", "@I5@|Elm Wold|M||", "@I6@|Fen Wold|M||"}));
    const std::vector<CString>& notes = reader.GetParentNotes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(S(notes[0]),
              "@I3@ (line 18): the family @F1@ does not list it as a child; its parents are taken from "
              "its FAMC line");
    EXPECT_EQ(S(notes[1]),
              "@I4@ (line 22): its FAMC line names the family @F1@, but the family @F2@ lists it as a "
              "child; its parents are taken from @F2@");
    EXPECT_EQ(S(notes[2]),
              "@I6@ (line 30): its FAMC line names the family @F9@, which the file does not hold; it is "
              "imported without parents");
}

// The same Czech and Polish names from a UTF-8, a UTF-16 and an ANSEL file are the same
// names: each letter the code page lacks is its base letter. Greek letters (which ANSEL
// cannot hold) have no Latin form and become "?", and two Greek names alike in their
// length are still two individuals.
TEST(GedcomReader, LettersFoldTheSameWayWhateverTheCharacterSet)
{
    const Lines czechPolish{"@I1@|Anton\xEDn Dvor\xE1k|M||", "@I2@|Lucja Z\xF3lkiewska|F||",
                            "@I3@|Bedrich Dvor\xE1k|M|Anton\xEDn Dvor\xE1k|Lucja Z\xF3lkiewska"};
    Lines withGreek = czechPolish;
    withGreek.insert(
        withGreek.end(),
        {"@I4@|??????? ??????|M||", "@I5@|????? ?????|F||", "@I6@|????? ????? (1990)|F|??????? ??????|????? ?????"});
    struct Case {
        const char* file;
        const char* set;
        Lines individuals;
        long folded, replaced;
    };
    // Folded: r with a caron (three times), L with a stroke, Z with a dot, l with a stroke.
    // Replaced: the 33 Greek letters.
    for (const Case& c : {Case{"22_letters_utf8.ged", "UTF-8", withGreek, 6, 33},
                          Case{"23_letters_utf16.ged", "UTF-16", withGreek, 6, 33},
                          Case{"24_letters_ansel.ged", "ANSEL", czechPolish, 6, 0}}) {
        CGedcomReader reader;
        reader.OpenBytes(ReadFile(c.file));
        EXPECT_EQ(S(reader.GetCharacterSet()), c.set) << c.file;
        GedcomIndividual person;
        Lines read;
        int changed = 0;
        while (reader.NextIndividual(person)) {
            read.push_back(Summary(person));
            changed += person.nameLettersChanged ? 1 : 0;
        }
        EXPECT_EQ(read, c.individuals) << c.file;
        EXPECT_EQ(changed, int(c.individuals.size())) << c.file;
        EXPECT_EQ(reader.GetFoldedLetterCount(), c.folded) << c.file;
        EXPECT_EQ(reader.GetReplacedLetterCount(), c.replaced) << c.file;
    }
}

} // namespace

// A file larger than the reader takes is refused before any of it is read: a sparse file
// of 513 MB (zeros, as a file with a hole reads) gives the message at once rather than
// after half a gigabyte read (the huge-input benchmark measures how long it takes). A file at
// the limit's edge that is no larger is read.
TEST(GedcomReader, AFileTooLargeIsRefusedBeforeItIsRead)
{
    const std::filesystem::path path = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "huge.ged";
    {
        std::ofstream(path, std::ios::binary) << "0 HEAD\n";
    }
    std::filesystem::resize_file(path, std::uintmax_t(CGedcomReader::kMaxFileBytes) + (1 << 20));
    CGedcomReader reader;
    const std::string message = S(reader.Open(path.string().c_str()));
    EXPECT_EQ(message,
              "The GEDCOM file " + path.string() + " is larger than 512 MB, which is more than this import reads.");
    std::filesystem::remove(path);
}

// ---------------------------------------------------------------- a file read in blocks

namespace {

std::string TempPath(const char* name)
{
    return (std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / name).string();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads the bytes from memory or from a file: the two are read the same way.
std::vector<std::string> ReadBytesOrFile(CGedcomReader& reader, const std::string& bytes, bool fromFile)
{
    if (fromFile) {
        const std::string path = TempPath("blocks.ged");
        WriteBytes(path, bytes);
        EXPECT_EQ(S(reader.Open(path.c_str())), "");
    } else {
        reader.OpenBytes(bytes);
    }
    return ReadAll(reader);
}

} // namespace

// A file of CR LF lines where a note's length puts the CR LF that ends Beech's NAME line at
// the end of the first block: the CR its last byte and the LF the next block's first, both
// in the first block, or both in the second. Each way it is one line end: no blank line is
// counted, and the level jump of the individual after it is on line 9, counted by hand.
TEST(GedcomReader, ALineEndAcrossTheEndOfABlockIsOneLineEnd)
{
    const std::string before = "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME Ash\r\n1 NOTE ";
    const std::string between = "\r\n0 @I2@ INDI\r\n1 NAME Beech";
    const std::string after = "\r\n0 @I3@ INDI\r\n2 NAME Cedar\r\n0 @I4@ INDI\r\n1 NAME Damson\r\n"
                              "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I4@\r\n0 TRLR\r\n";
    const Lines expected{"@I1@|Ash|||", "@I2@|Beech|||",
                         "@I3@|||||skip: a level 2 line followed a level 0 line (line 9)", "@I4@|Damson||Ash|Beech"};
    for (const int shift : {-1, 0, 1}) {
        // Where the CR lands: the block's last byte for shift 0.
        const std::size_t cr = CGedcomReader::kBlockBytes - 1 + std::size_t(shift + 1) - 1;
        const std::string bytes = before + std::string(cr - before.size() - between.size(), 'x') + between + after;
        ASSERT_EQ(bytes.substr(cr, 2), "\r\n");
        for (const bool fromFile : {false, true}) {
            CGedcomReader reader;
            EXPECT_EQ(ReadBytesOrFile(reader, bytes, fromFile), expected) << shift << " " << fromFile;
            EXPECT_EQ(reader.GetBadLineCount(), 0) << shift << " " << fromFile;
        }
    }
}

// A letter of two bytes (UTF-8), a mark and its letter (ANSEL) and a line (UTF-16) across
// the end of the first block are read whole: the name after it is as written, and nothing
// is counted as a letter the code page lacks.
TEST(GedcomReader, LettersAcrossTheEndOfABlockAreWhole)
{
    struct Case {
        const char* set;
        std::string head, nameLine;
        bool wide;
    };
    const Case cases[] = {
        {"UTF-8", "0 HEAD\n1 CHAR UTF-8\n",
         "1 NAME Ren\xC3\xA9"
         "e\n",
         false},
        {"ANSEL", "0 HEAD\n1 CHAR ANSEL\n",
         "1 NAME Ren\xE2"
         "ee\n",
         false},
        {"UTF-16", "0 HEAD\n1 CHAR UNICODE\n",
         "1 NAME Ren\xE9"
         "e\n",
         true},
    };
    for (const Case& c : cases) {
        const std::string first = c.head + "0 @I1@ INDI\n1 NAME Ash\n1 NOTE ";
        const std::string middle = "\n0 @I2@ INDI\n";
        std::string text;
        std::size_t split = 0;
        if (c.wide) {
            // Two bytes a letter and a mark before them: the NAME line starts a few letters
            // before the block's end.
            const std::size_t letters = (CGedcomReader::kBlockBytes - 2) / 2 - 4;
            text = first + std::string(letters - first.size() - middle.size(), 'x') + middle + c.nameLine;
            split = letters;
        } else {
            // The accented letter's first byte is the block's last.
            const std::size_t at = CGedcomReader::kBlockBytes - 1;
            const std::size_t before = c.nameLine.find("Ren") + 3;
            text = first + std::string(at - before - first.size() - middle.size(), 'x') + middle + c.nameLine;
            split = at;
        }
        text += "0 @I3@ INDI\n1 NAME Sloe\n0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I3@\n0 TRLR\n";
        const std::string bytes = c.wide ? Utf16Le(text) : text;
        ASSERT_LT(split, bytes.size());
        CGedcomReader reader;
        reader.OpenBytes(bytes);
        EXPECT_EQ(S(reader.GetCharacterSet()), c.set);
        EXPECT_EQ(ReadAll(reader),
                  (Lines{"@I1@|Ash|||",
                         "@I2@|Ren\xE9"
                         "e|||",
                         "@I3@|Sloe||Ren\xE9"
                         "e|"}))
            << c.set;
        EXPECT_EQ(reader.GetFoldedLetterCount(), 0) << c.set;
        EXPECT_EQ(reader.GetReplacedLetterCount(), 0) << c.set;
    }
}

// A name line of two and a half blocks is one line, and a child has it as its father's.
TEST(GedcomReader, ALineLongerThanABlockIsReadWhole)
{
    const std::string name = "Juniper " + std::string(CGedcomReader::kBlockBytes * 5 / 2, 'Q');
    CGedcomReader reader;
    reader.OpenBytes(kHead + "0 @I1@ INDI\n1 NAME " + name + "\n1 SEX M\n0 @I2@ INDI\n1 NAME Elm\n" +
                     "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n");
    EXPECT_EQ(ReadAll(reader), (Lines{"@I1@|" + name + "|M||", "@I2@|Elm||" + name + "|"}));
}

// The individuals are read from the file a second time: a file that changed in between
// does not give an individual the name or parents the first reading found at its place.
TEST(GedcomReader, AFileChangedBetweenThePassesGivesNoWrongNames)
{
    const std::string path = TempPath("changed.ged");
    WriteBytes(path,
               kHead + "0 @I1@ INDI\n1 NAME Ash\n0 @I2@ INDI\n1 NAME Elm\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n");
    CGedcomReader reader;
    ASSERT_EQ(S(reader.Open(path.c_str())), "");
    WriteBytes(path,
               kHead + "0 @I2@ INDI\n1 NAME Elm\n0 @I1@ INDI\n1 NAME Ash\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n");
    const std::string changed = "|skip: the file changed while it was being imported";
    EXPECT_EQ(ReadAll(reader), (Lines{"@I2@|Elm|||" + changed, "@I1@|Ash|||" + changed}));
    EXPECT_FALSE(reader.EndedEarly());
    // Cut short between the passes: the individuals read are those still there, and the
    // reading tells that it ended before the last.
    const std::string whole = kHead + "0 @I1@ INDI\n1 NAME Ash\n0 @I2@ INDI\n1 NAME Elm\n";
    WriteBytes(path, whole);
    ASSERT_EQ(S(reader.Open(path.c_str())), "");
    std::filesystem::resize_file(path, whole.size() - 20);
    EXPECT_EQ(ReadAll(reader), Lines{"@I1@|Ash|||"});
    EXPECT_TRUE(reader.EndedEarly());
    reader.Rewind();
    EXPECT_FALSE(reader.EndedEarly());
    // Once released, nothing more is read, and the counts of the first reading stay.
    reader.Release();
    EXPECT_EQ(ReadAll(reader), Lines{});
    EXPECT_EQ(reader.GetIndividualCount(), 2);
    EXPECT_EQ(reader.GetFamilyCount(), 0);
    std::filesystem::remove(path);
}

// Thirty thousand individuals, each the child of the two before it, listed parents first and
// then children first: what the first pass keeps of them (a few megabytes) waits in a
// temporary file, and every individual still comes with its own name and its parents', in
// the first reading and in a reading again from the start.
TEST(GedcomReader, ManyIndividualsKeepTheirNamesAndParentsThroughATemporaryFile)
{
    if (TempFilesFolder().IsEmpty()) {
        GetTempFilesFolder();
        std::atexit(FreeTempFileTable);
    }
    constexpr int kCount = 30000;
    auto nameOf = [](int k) { return "Vivezud " + std::to_string(k) + " of the long line of champions"; };
    for (const bool childrenFirst : {false, true}) {
        std::string text = kHead;
        Lines expected;
        for (int i = 0; i < kCount; ++i) {
            const int k = childrenFirst ? kCount - 1 - i : i;
            text += "0 @I" + std::to_string(k) + "@ INDI\n1 NAME " + nameOf(k) + "\n";
            expected.push_back("@I" + std::to_string(k) + "@|" + nameOf(k) + "||" + (k >= 2 ? nameOf(k - 1) : "") +
                               "|" + (k >= 2 ? nameOf(k - 2) : ""));
        }
        for (int k = 2; k < kCount; ++k)
            text += "0 @F" + std::to_string(k) + "@ FAM\n1 HUSB @I" + std::to_string(k - 1) + "@\n1 WIFE @I" +
                std::to_string(k - 2) + "@\n1 CHIL @I" + std::to_string(k) + "@\n";
        text += "0 TRLR\n";
        CGedcomReader reader;
        reader.OpenBytes(text);
        EXPECT_EQ(ReadAll(reader), expected) << (childrenFirst ? "children first" : "parents first");
        EXPECT_FALSE(reader.EndedEarly());
        reader.Rewind();
        EXPECT_EQ(ReadAll(reader), expected) << (childrenFirst ? "children first, again" : "parents first, again");
        EXPECT_FALSE(reader.EndedEarly());
    }
}

// Identifiers of a letter and a number, and others ("@ROWAN@", "@FAM-A@", "@X-9@", and
// "@I01@", which is not "@I1@"), in one file: each names its own individual or family,
// and the renames and the report give them as the file wrote them.
TEST(GedcomReader, IdentifiersOfNumbersAndOfOtherTextsMixInOneFile)
{
    CGedcomReader reader;
    reader.OpenBytes(kHead +
                     "0 @I1@ INDI\n1 NAME Ash\n"                  // line 6
                     "0 @P7@ INDI\n1 NAME Birch\n"                // line 8
                     "0 @ROWAN@ INDI\n1 NAME Ash\n1 FAMC @F2@\n"  // line 10
                     "0 @I01@ INDI\n1 NAME ash\n1 FAMC @FAM-A@\n" // line 13
                     "0 @I2@ INDI\n1 NAME Cedar\n1 FAMC @F9@\n"   // line 16
                     "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @P7@\n"     // line 19
                     "0 @FAM-A@ FAM\n1 HUSB @ROWAN@\n1 WIFE @P7@\n1 CHIL @I2@\n"
                     "0 @X-9@ INDI\n1 NAME Dove\n"
                     "0 @I4@ INDI\n1 NAME Dove\n0 TRLR\n");
    EXPECT_EQ(
        ReadAll(reader),
        (Lines{"@I1@|Ash|||", "@P7@|Birch|||", "@ROWAN@|Ash (ROWAN)||Ash|Birch", "@I01@|ash (I01)||Ash (ROWAN)|Birch",
               "@I2@|Cedar||Ash (ROWAN)|Birch", "@X-9@|Dove|||", "@I4@|Dove (I4)|||"}));
    const std::vector<GedcomRename>& renames = reader.GetRenames();
    ASSERT_EQ(renames.size(), 3u);
    EXPECT_EQ(S(renames[0].id) + "|" + S(renames[0].holder), "@ROWAN@|@I1@");
    EXPECT_EQ(S(renames[1].id) + "|" + S(renames[1].holder), "@I01@|@I1@");
    EXPECT_EQ(S(renames[2].id) + "|" + S(renames[2].holder), "@I4@|@X-9@");
    const std::vector<CString>& notes = reader.GetParentNotes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(S(notes[0]),
              "@ROWAN@ (line 12): the family @F2@ does not list it as a child; its parents are taken "
              "from its FAMC line");
    EXPECT_EQ(S(notes[1]),
              "@I01@ (line 15): the family @FAM-A@ does not list it as a child; its parents are taken "
              "from its FAMC line");
    EXPECT_EQ(S(notes[2]),
              "@I2@ (line 18): its FAMC line names the family @F9@, but the family @FAM-A@ lists it "
              "as a child; its parents are taken from @FAM-A@");
}
