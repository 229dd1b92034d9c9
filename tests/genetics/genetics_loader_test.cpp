// Loading the genetics configuration: the lines of the file (long lines in pieces, CR LF),
// comments, continued lines, the description, notes and version lines, section headers,
// the extension file at its marker lines, the notes codes, and the life of the current
// configuration with its files in the user's folder.
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_files.h"
#include "genetics/rules/genetics_tables.h"
#include "genetics/rules/genetics_user_data.h"
#include "genetics/rules/rules_section.h"
#include "platform/collections/containers.h"
#include "tests/core/enciphered_container_maker.h"
#include "tests/genetics/genetics_fixture.h"
#include "tests/values/vocabulary_fixture.h"
#include "ui/messages/message_functions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/stat.h>

namespace {

std::string S(const CString& text)
{
    return text.GetString();
}

std::vector<std::string> Lines(const std::string& text)
{
    CStringArray lines;
    SplitGeneticsTextLines(text.data(), text.size(), lines);
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetSize(); ++i)
        out.push_back(lines[i].GetString());
    return out;
}

// The configuration of the text (numbered from 1), without the extension file.
CString Parse(CGeneticsConfiguration& configuration, const std::string& text)
{
    CStringArray lines;
    SplitGeneticsTextLines(text.data(), text.size(), lines);
    std::vector<int> numbers;
    for (int i = 0; i < lines.GetSize(); ++i)
        numbers.push_back(i + 1);
    return ParseGeneticsConfiguration(configuration, lines, numbers, FALSE);
}

TEST(GeneticsFileLines, LongLinesComeInPiecesAndCrLfGoes)
{
    const std::string full(2047, 'x');
    EXPECT_EQ(Lines(full + "\nnext\n"), (std::vector<std::string>{full, "", "next"}));
    EXPECT_EQ(Lines(full + "yz\n"), (std::vector<std::string>{full, "yz"}));
    EXPECT_EQ(Lines(full + "\r\nnext"), (std::vector<std::string>{full, "", "next"}));
    EXPECT_EQ(Lines("  a b \r\n\r\n last  "), (std::vector<std::string>{"a b", "", "last"}));
    EXPECT_EQ(Lines(""), std::vector<std::string>{});
}

TEST(GeneticsFileLines, CommentsAndContinuedLines)
{
    struct Case {
        std::vector<const char*> in;
        std::vector<const char*> out;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {{"a \\", "c"}, {"a c"}, {1}},                        // the blank before the backslash stays
        {{"a\\", "c"}, {"ac"}, {1}},                          // no blank put between
        {{"a\\", "b\\", "c", "d\\"}, {"abc", "d\\"}, {1, 4}}, // a chain; the last line keeps its backslash
        {{"a # note \\", "c"}, {"a", "c"}, {1, 2}},           // a comment's backslash continues nothing
        {{"a\\# note", "c"}, {"ac"}, {1}},                    // a backslash right before the comment does
        {{"# whole line", "#$Marker", "b"}, {"b"}, {3}},
    };
    for (const Case& c : cases) {
        CStringArray lines;
        std::vector<int> numbers;
        for (std::size_t i = 0; i < c.in.size(); ++i) {
            lines.Add(c.in[i]);
            numbers.push_back(int(i) + 1);
        }
        PrepareGeneticsLines(lines, numbers);
        ASSERT_EQ(lines.GetSize(), int(c.out.size())) << c.in[0];
        for (std::size_t i = 0; i < c.out.size(); ++i)
            EXPECT_EQ(S(lines[int(i)]), c.out[i]) << c.in[0];
        EXPECT_EQ(numbers, c.numbers) << c.in[0];
    }
}

TEST(GeneticsFileLines, SectionHeaders)
{
    struct Case {
        const char* line;
        bool header;
        const char* name;
        bool genes;
    };
    const Case cases[] = {
        {"[genes Coat]", true, "Coat", true}, {"[  Rules    Fancy Coats   ]", true, "Fancy Coats", false},
        {"[genes]", false, "", false},        {"[rules    ]", false, "", false},
        {"[colour Coat]", false, "", false},  {"genes Coat", false, "", false},
    };
    for (const Case& c : cases) {
        CString name = "old";
        BOOL genes = FALSE;
        EXPECT_EQ(bool(ParseSectionHeader(c.line, name, genes)), c.header) << c.line;
        EXPECT_EQ(S(name), c.name) << c.line;
        if (c.header) {
            EXPECT_EQ(bool(genes), c.genes) << c.line;
        }
    }
}

TEST(GeneticsConfigurationText, DescriptionNotesAndVersionLinesAreTakenOut)
{
    CGeneticsConfiguration c;
    ASSERT_EQ(S(Parse(c,
                      "desc\n"
                      "description is no description line\n"
                      "DESC Coat colours\n"
                      "desc\n"
                      "version\n"
                      "Version 2.1\n"
                      "version 3\n"
                      "notesmw hidden\n"
                      "NOTESVL First note\n"
                      "notes2 second\n"
                      "[genes Coat]   # the genes\n"
                      "gene B B,b\n"
                      "notes inside a section\n")),
              "");
    EXPECT_EQ(S(c.m_strDescription), "Coat colours\n");
    EXPECT_EQ(S(c.m_strVersion), "2.1");
    EXPECT_EQ(S(c.m_strNotes), "First note\n2 second\ninside a section");
    ASSERT_EQ(c.GetSectionCount(), 1);
    EXPECT_EQ(S(c.GetSection(0)->m_strName), "Coat");
}

TEST(GeneticsConfigurationText, StructuralErrorsNameTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"gene B B,b\n", "cannot find gene specification start line"},
        {"[genes Coat]\ngene B B,b\n[genes COAT]\ngene D D,d\n", "duplicate section near line 3"},
        {"# start\n[genes Coat]\n[genes Other]\ngene D D,d\n", "empty section near line 2"},
        {"[genes Coat]\ngene B B,b\nb,b goto Nowhere\n",
         "section 'Coat' has a 'goto' rule referencing an unknown section 'Nowhere'"},
    };
    for (const Case& c : cases) {
        CGeneticsConfiguration configuration;
        EXPECT_EQ(S(Parse(configuration, c.text)), c.error) << c.text;
    }
}

TEST(GeneticsConfigurationText, NotesCodes)
{
    InstallDefaultVocabulary();
    const std::string sections = "[genes Coat]\ncolourgene B B:75%,b\ncolourgene D D,d\n"
                                 "[rules Std]\nbaseon Coat\nusefor all\nD,D assumed\nb,b assumedifmale\n"
                                 "B,- say Black\nb,b say Brown\n";
    CGeneticsConfiguration c;
    ASSERT_EQ(S(Parse(c, "notes A%%aD%% B%%a B%% d%%d B%% p%%p b,b%% x%%zz%% lone %%\n" + sections)), "");
    // D is assumed for every sex; b only for males; the defaults are padded percentages.
    EXPECT_EQ(S(c.m_strNotes), "ADD Bbb[M] dB=75.00%  b=25.00%  pb,b: Brown x lone %%");

    CGeneticsConfiguration bad;
    EXPECT_EQ(S(Parse(bad, "notes %%a Q%%\n" + sections)), "error in %%a%% code in notes: invalid gene Q");
    EXPECT_EQ(S(Parse(bad, "notes %%p Q,Q%%\n" + sections)).rfind("error in %%p%% code in notes: ", 0), 0u);
}

TEST(GeneticsConfigurationText, ExtensionSectionsReplaceTheirMarkers)
{
    CStringArray main;
    std::vector<int> numbers;
    for (const char* line : {"[genes Coat]", "gene B B,b", "#$Extra genes", "gene D D,d"}) {
        main.Add(line);
        numbers.push_back(main.GetSize());
    }
    CStringArray extension;
    for (const char* line :
         {"ignored before the first marker", "#$EXTRA GENES", "gene L L,l", "#$EXTRA GENES", "gene M M,m"})
        extension.Add(line);
    ASSERT_EQ(S(MergeGeneticsExtension(main, numbers, extension)), "");
    ASSERT_EQ(main.GetSize(), 5);
    EXPECT_EQ(S(main[2]), "gene L L,l");
    EXPECT_EQ(S(main[3]), "gene M M,m");
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, -3, -5, 4}));

    CStringArray unknown;
    for (const char* line : {"#$Nowhere", "gene Q Q,q", "#$Other", "x"})
        unknown.Add(line);
    EXPECT_EQ(S(MergeGeneticsExtension(main, numbers, unknown)),
              "user genetics file contains unrecognized section 'Nowhere' near line 3");
}

// The program folder and the user's folder of one test, with the message boxes caught.
class GeneticsLoading : public ::testing::Test {
protected:
    static inline std::vector<std::string> boxes;
    static int Capture(const char* text, const char*, UINT, UINT, UINT, UINT, const char*)
    {
        boxes.push_back(text ? text : "");
        return 1;
    }
    void SetUp() override
    {
        InstallDefaultVocabulary();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = std::filesystem::path(std::getenv("VELLORY_TEST_TMP")) / "genetics-load" / info->name();
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "program");
        std::filesystem::create_directories(base / "user");
        SetGeneticsFolders((base / "program").c_str(), (base / "user").c_str());
        previous = SetPromptMessageBoxProc(Capture);
        boxes.clear();
        DeleteCurrentGeneticsConfiguration();
        SetGeneticsLoadFailed(false);
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(previous);
        SetGeneticsFolders(nullptr, nullptr);
        DeleteCurrentGeneticsConfiguration();
        SetGeneticsLoadFailed(false);
    }
    void Put(const char* folder, const char* name, const std::string& bytes)
    {
        std::ofstream(base / folder / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::filesystem::path base;
    PromptMessageBoxProc previous = nullptr;
};

const char kSmall[] = "[genes Coat]\ncolourgene B B:75%,b\npolygene Weight places=0 default=15\n";

TEST_F(GeneticsLoading, TheUsersPlainTextWinsOverEverySeed)
{
    Put("program", "Genetics.Txt", "[genes Seed]\ngene S S,s\n");
    Put("user", "Genetics.Txt", kSmall);
    ASSERT_TRUE(LoadGeneticsConfiguration(FALSE, TRUE));
    ASSERT_NE(GetCurrentGeneticsConfiguration(), nullptr);
    EXPECT_EQ(S(GetCurrentGeneticsConfiguration()->GetSection(0)->m_strName), "Coat");
    EXPECT_EQ(S(GetCurrentGeneticsUnavailableText()), "");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GeneticsLoading, TheEncipheredFormIsReadWhenNoPlainTextExists)
{
    const std::vector<BYTE> bytes =
        containertest::MakeContainer(std::string(kSmall) + "gene C C,c\r\n", kGeneticsContainerKeyWord);
    Put("program", "Genetics.Gen", std::string(bytes.begin(), bytes.end()));
    CString path, name;
    int type = 0;
    ChooseGeneticsFile(&path, &name, &type);
    EXPECT_EQ(S(name), "Genetics.Gen");
    EXPECT_EQ(type, 15);
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, TRUE));
    EXPECT_GT(GetCurrentGeneticsConfiguration()->GetSection(0)->FindGene("C"), 0);

    // A damaged container is reported as a failed read, and no configuration is left.
    Put("program", "Genetics.Gen", "not a container at all");
    EXPECT_FALSE(LoadGeneticsConfiguration(TRUE, TRUE));
    EXPECT_EQ(GetCurrentGeneticsConfiguration(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Failed to read from"), std::string::npos) << boxes[0];
}

// A pipe or a link to a device in the configuration's place is refused at once, with the
// message every reader of a chosen file gives, and no configuration is left.
TEST_F(GeneticsLoading, APipeOrADeviceInTheConfigurationsPlaceIsRefused)
{
    const std::filesystem::path file = base / "user" / "Genetics.Txt";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(LoadGeneticsConfiguration(TRUE, TRUE));
    std::filesystem::remove(file);
    std::filesystem::create_symlink("/dev/zero", file);
    EXPECT_FALSE(LoadGeneticsConfiguration(TRUE, TRUE));
    EXPECT_EQ(GetCurrentGeneticsConfiguration(), nullptr);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0],
              "Failed to open file " + file.string() +
                  " for read access.\n\nOnly an ordinary file can be read, and this is a pipe.");
    EXPECT_EQ(boxes[1],
              "Failed to open file " + file.string() +
                  " for read access.\n\nOnly an ordinary file can be read, and this is a device.");
}

TEST_F(GeneticsLoading, FailuresAreKeptUntilAForcedLoad)
{
    EXPECT_FALSE(LoadGeneticsConfiguration(FALSE, TRUE));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Cannot access"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Genetics.Txt"), std::string::npos) << boxes[0];
    EXPECT_EQ(S(GetCurrentGeneticsUnavailableText()), kGeneticsUnavailableText);

    // An unforced load after a failure reads nothing, even once the file is there.
    Put("user", "Genetics.Txt", kSmall);
    EXPECT_FALSE(LoadGeneticsConfiguration(FALSE, TRUE));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(LoadGeneticsConfiguration(TRUE, TRUE));

    // A forced load that fails leaves no configuration behind.
    Put("user", "Genetics.Txt", "[genes Coat]\ngene B B,b\n[genes Coat]\ngene D D,d\n");
    EXPECT_FALSE(LoadGeneticsConfiguration(TRUE, TRUE));
    EXPECT_EQ(GetCurrentGeneticsConfiguration(), nullptr);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].rfind("Error in Genetics.Txt, duplicate section near line 3", 0), 0u) << boxes[1];
}

TEST_F(GeneticsLoading, ExtensionFileLinesAreLocatedInThatFile)
{
    Put("user", "Genetics.Txt", "[genes Coat]\ngene B B,b\n#$More\n");
    Put("user", "UserGenetics.Txt", "#$more\ngene D D,d\ngene B X,x\n");
    EXPECT_FALSE(LoadGeneticsConfiguration(TRUE, TRUE));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("line 3 (genetics extension file)"), std::string::npos) << boxes[0];

    Put("user", "UserGenetics.Txt", "#$more\ngene D D,d\n");
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, TRUE));
    EXPECT_GT(GetCurrentGeneticsConfiguration()->GetSection(0)->FindGene("D"), 0);
}

// A configuration of many lines (here half a million blank ones between two genes) loads
// with work in proportion to its lines: the arrays of lines grow with fewer than three
// moves for each line they take (a growth step capped at 1,024 slots moved lines * lines
// / 2,048 of them: above a hundred million here, over a minute for a 2 MB file).
// Counting the moves rather than the seconds keeps the bound exact on a busy machine.
TEST_F(GeneticsLoading, AConfigurationOfManyLinesLoadsWithWorkInProportionToThem)
{
    constexpr long long blank = 500000;
    Put("user", "Genetics.Txt", std::string(kSmall) + std::string(std::size_t(blank), '\n') + "gene C C,c\n");
    const long long before = VlArrayElementsMoved();
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, TRUE));
    const long long moved = VlArrayElementsMoved() - before;
    // Three arrays take every line one at a time: the file's lines, the section's body and
    // the body's line numbers.
    EXPECT_LT(moved, 3 * 3 * blank) << moved;
    const CGeneRulesSection& coat = *GetCurrentGeneticsConfiguration()->GetSection(0);
    EXPECT_GT(coat.FindGene("C"), 0);
    EXPECT_GT(coat.FindGene("Weight"), 0);
    EXPECT_TRUE(boxes.empty());
}

// Comment lines, description lines and a long run of continued lines are taken out or
// joined in one pass each: taken out one at a time, each would move every later line (some
// two billion moves here). The run of 20,000 lines holding only "\" joins "desc Long" to
// "end": the description "Longend", all of it under the number of its first line.
TEST_F(GeneticsLoading, CommentsHeadersAndContinuedLinesCostTheirNumberOnce)
{
    constexpr long long each = 20000;
    std::string text = "desc Long\\\n";
    for (long long i = 0; i < each; ++i)
        text += "\\\n";
    text += "end\n";
    for (long long i = 0; i < each; ++i)
        text += "# a comment line\ndesc\n";
    text += kSmall;
    text += "gene C C,c # the gene's comment\n";
    Put("user", "Genetics.Txt", text);
    const long long lines = 3 * each + 6;
    const long long before = VlArrayElementsMoved();
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, TRUE));
    const long long moved = VlArrayElementsMoved() - before;
    EXPECT_LT(moved, 3 * lines) << moved;
    const CGeneticsConfiguration& configuration = *GetCurrentGeneticsConfiguration();
    // The empty "desc" lines add empty lines to the description after "Longend".
    EXPECT_EQ(S(configuration.m_strDescription), "Longend" + std::string(std::size_t(each), '\n'));
    EXPECT_GT(configuration.GetSection(0)->FindGene("C"), 0);
    EXPECT_TRUE(boxes.empty());
}

// A file larger than a configuration may be is refused with a message that says the limit,
// and no configuration is left; a file of exactly the limit is read.
TEST_F(GeneticsLoading, AConfigurationOverItsLimitIsRefusedWithItsLimit)
{
    Put("user", "Genetics.Txt", kSmall);
    const std::filesystem::path file = base / "user" / "Genetics.Txt";
    std::filesystem::resize_file(file, (1u << 20) + 1);
    EXPECT_FALSE(LoadGeneticsConfiguration(TRUE, TRUE));
    EXPECT_EQ(GetCurrentGeneticsConfiguration(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "The text file " + file.string() + " is larger than 1 MB, which is more than is read of it.");
    Put("user", "Genetics.Txt", std::string(kSmall) + std::string((1u << 20) - sizeof kSmall + 1, '\n'));
    ASSERT_EQ(std::filesystem::file_size(file), 1u << 20);
    EXPECT_TRUE(LoadGeneticsConfiguration(TRUE, TRUE));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(GeneticsLoading, UserDataIsAppliedAfterEveryLoad)
{
    Put("user", "Genetics.Txt", kSmall);
    Put("user", "Genetics.Dat", "ALLELEDISTRIBUTION b 40\r\npolygenedefault Weight 12.5\r\n");
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, FALSE));
    const CGeneRulesSection& coat = *GetCurrentGeneticsConfiguration()->GetSection(0);
    UINT b = 0;
    ASSERT_EQ(S(coat.LookupSymbol("b", 0, &b)), "");
    EXPECT_DOUBLE_EQ(coat.GetSymbolDistribution(b), 0.4);
    const CGeneDefinition* weight = coat.GetGene(coat.FindGene("Weight"));
    EXPECT_TRUE(weight->m_bUserDefaultSet);
    EXPECT_DOUBLE_EQ(weight->m_dUserDefault, 12.5);
}

} // namespace
