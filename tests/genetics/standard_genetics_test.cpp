// Standard genetics configurations: the ones the program ships read without error and say
// what a breeder expects of them; the folder scan lists valid files and reports broken
// ones; installing copies over the user's configuration only when the copy is complete.
#include "core/files/text_files.h"
#include "forms/printing/text_display_dlg.h"
#include "genetics/config/dialogs/standard_genetics.h"
#include "genetics/config/genetics_loader.h"
#include "genetics/rules/current_genetics.h"
#include "genetics/rules/genetics_configuration.h"
#include "genetics/rules/genetics_files.h"
#include "genetics/rules/genotype_description.h"
#include "platform/controls/control_messages.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/core/enciphered_container_maker.h"
#include "tests/genetics/genetics_fixture.h"
#include "tests/genetics/genetics_folders_fixture.h"
#include "tests/genetics/message_recorder.h"
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace vl::testing;

// The shipped configurations, from the tests folder where the tests run.
const fs::path kShipped = "../resources/genetics/StandardGenetics";

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A configuration read as the loader reads it, notes codes and all.
struct ParsedFile {
    explicit ParsedFile(const std::string& text)
    {
        CStringArray lines;
        SplitGeneticsTextLines(text.data(), text.size(), lines);
        std::vector<int> numbers;
        for (int i = 0; i < lines.GetSize(); ++i)
            numbers.push_back(i + 1);
        error = ParseGeneticsConfiguration(configuration, lines, numbers, FALSE).GetString();
    }
    CGeneticsConfiguration configuration;
    std::string error;
};

std::string Describe(const CGeneRulesSection& rules, const char* genotype, int sex)
{
    CAllelePairList list;
    EXPECT_EQ(Read(list, rules, genotype, sex), "") << genotype;
    rules.ApplyAssumedAlleles(list, sex, FALSE);
    return DescribeGenotype(rules, list, 1).GetString();
}

TEST(StandardGenetics, TheShippedVivezudConfigurationReadsAndDescribesCoats)
{
    InstallDefaultVocabulary();
    const std::string text = ReadWhole(kShipped / "Vivezud.txt");
    ASSERT_FALSE(text.empty()) << "no shipped configuration (run from the tests folder)";
    ParsedFile parsed(text);
    ASSERT_EQ(parsed.error, "");
    const CGeneticsConfiguration& c = parsed.configuration;
    EXPECT_EQ(std::string(c.m_strVersion), "1.0");
    EXPECT_NE(std::string(c.m_strDescription).find("Vivezud coat colour"), std::string::npos);
    const std::string notes = c.m_strNotes.GetString();
    EXPECT_EQ(notes.find("%%"), std::string::npos) << "every notes code was replaced";
    // The notes codes give the assumed alleles and an example phenotype.
    EXPECT_NE(notes.find("dense (DD)"), std::string::npos) << notes;
    EXPECT_NE(notes.find("from a genotype: Bb dd: Blue carrying brown."), std::string::npos) << notes;

    const CGeneRulesSection* genes = c.FindSection("Vivezud");
    const CGeneRulesSection* rules = c.FindSection("Standard");
    ASSERT_TRUE(genes && rules);
    EXPECT_EQ(genes->GetGeneCount(), 8);
    // Worked by hand from the rules: black over brown, dense over dilute, the dilution
    // naming the colour, the assumed dense, plain, no-white, dark-eyed, clear alleles.
    struct Case {
        const char* genotype;
        int sex;
        const char* phenotype;
    };
    const Case cases[] = {
        {"BB", 0, "Black"},
        {"Bb dd", 0, "Blue carrying brown"},
        {"bb Dd", 1, "Chocolate carrying dilute"},
        {"bb dd Aa", 0, "Lilac agouti carrying self"},
        {"BB O,o", 0, "Black tortoiseshell"},
        {"BB Ss ee", 1, "Black pied with ruby eyes"},
        {"BB Ll", 0, "Black carrying yellow-band"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Describe(*rules, k.genotype, k.sex), k.phenotype) << k.genotype;
}

using StandardFolder = GeneticsFolders;

const char kGood[] = "desc Good vivezud coats\nversion 2.1\nnotes Black over brown.\n"
                     "[genes Coat]\ncolourgene B B,b\n[rules Standard]\nbaseon Coat\nusefor all\n"
                     "B,- say Black\nb,b say Brown\n";
const char kBroken[] = "desc Broken\n[genes Coat]\ncolourgene B B,b\nwibble\n";
const char kMine[] = "[genes Mine]\ngene M M,m\n";

// The notes window that installing opens: its caption and text, closed with OK.
struct NotesWindow {
    explicit NotesWindow(VlDialogScript& script)
    {
        script.OnDialog([this](CDialog* d) {
            caption = VlShownText(d);
            if (auto* display = dynamic_cast<CTextDisplayDlg*>(d))
                printTitle = display->GetHeaderLeft().GetString();
            text = GetText(d, IDC_TEXT_DISPLAY_TEXT).GetString();
            Click(d, IDOK);
        });
    }
    std::string caption, printTitle, text;
};

TEST_F(StandardFolder, OneValidFileAmongBrokenOnesIsInstalledWithoutAsking)
{
    PutStandard("Good.txt", kGood);
    PutStandard("Broken.txt", kBroken);
    PutStandard("Broken copy.txt", kBroken);
    MessageRecorder boxes;
    VlDialogScript script;
    NotesWindow notes(script);
    CSelectStandardGeneticsDlg dlg(nullptr, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDSTANDARDGENETICSDONE);
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    // Automatically: the information, no errors, no question (there was no configuration).
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("The genetics configuration is about to be set to good vivezud coats."),
              std::string::npos)
        << boxes.Texts()[0];
    EXPECT_EQ(dlg.m_errors.GetSize(), 2);
    EXPECT_EQ(User("Genetics.Txt"), kGood);
    ASSERT_NE(GetCurrentGeneticsConfiguration(), nullptr);
    EXPECT_STREQ(GetCurrentGeneticsConfiguration()->m_strVersion, "2.1");
    EXPECT_EQ(notes.caption, "Genetics Configuration Notes - Good");
    // Printed, the notes are headed by the configuration's name.
    EXPECT_EQ(notes.printTitle, "Good");
    EXPECT_NE(notes.text.find("Black over brown."), std::string::npos);
    EXPECT_NE(notes.text.find("'Genetics.Txt'"), std::string::npos);
}

TEST_F(StandardFolder, OnRequestTheListShowsEveryValidFileAndTheErrors)
{
    PutStandard("Good.txt", kGood);
    PutStandard("Broken.txt", kBroken);
    const std::vector<BYTE> enciphered = containertest::MakeContainer(
        std::string("desc Good enciphered\r\nversion 3\r\n[genes Coat]\r\ncolourgene B B,b\r\n"),
        kGeneticsContainerKeyWord);
    PutStandard("Good.gen", std::string(enciphered.begin(), enciphered.end()));
    PutStandard("Junk.gen", "no container");
    MessageRecorder boxes;
    VlDialogScript script;
    std::vector<std::string> items;
    std::string comments, version;
    script.OnDialog([&](CDialog* d) {
        VlPumpPendingMessages(); // the errors come once the window is up
        CListBox* list = static_cast<CListBox*>(d->GetDlgItem(IDC_STANDARD_GENETICS_LIST));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString item;
            list->GetText(i, item);
            items.push_back(item.GetString());
        }
        comments = GetText(d, IDC_STANDARD_GENETICS_COMMENTS).GetString();
        version = GetText(d, IDC_STANDARD_GENETICS_VERSION).GetString();
        Click(d, IDCANCEL);
    });
    CSelectStandardGeneticsDlg dlg(nullptr, nullptr);
    dlg.m_nOpenedOnRequest = 1;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    // A plain and an enciphered file of one name are listed twice.
    EXPECT_EQ(items, (std::vector<std::string>{"Good", "Good"}));
    EXPECT_EQ(dlg.m_fileNames.GetSize(), 2);
    EXPECT_FALSE(comments.empty());
    EXPECT_FALSE(version.empty());
    EXPECT_TRUE(boxes.Saw("Error in standard genetic configuration 'Broken.txt', line 4"));
    EXPECT_TRUE(fs::exists(base / "user") && !fs::exists(base / "user" / "Genetics.Txt")) << "nothing installed";
}

TEST_F(StandardFolder, AnEmptyFolderOnRequestSaysSo)
{
    MessageRecorder boxes;
    CSelectStandardGeneticsDlg dlg(nullptr, nullptr);
    dlg.m_nOpenedOnRequest = 1;
    EXPECT_EQ(dlg.DoModal(), IDSTANDARDGENETICSDONE);
    EXPECT_TRUE(boxes.Saw("Cannot find any standard genetic configurations."));
}

TEST_F(StandardFolder, DecliningTheQuestionKeepsTheUsersConfiguration)
{
    PutStandard("Good.txt", kGood);
    PutUser("Genetics.Txt", kMine);
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, FALSE));
    MessageRecorder boxes;
    boxes.Answer(IDNO);
    EXPECT_FALSE(InstallStandardGeneticsConfiguration(nullptr, nullptr, "Good.txt", "notes"));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Saw("you will lose those customisations")) << boxes.Texts()[0];
    EXPECT_EQ(User("Genetics.Txt"), kMine);
    ASSERT_NE(GetCurrentGeneticsConfiguration(), nullptr);
    EXPECT_STREQ(GetCurrentGeneticsConfiguration()->GetSection(0)->m_strName, "Mine");
}

// The copy cannot take the target's name (a folder stands there): the user's own
// configuration stays, whole and loaded.
TEST_F(StandardFolder, AFailedCopyLeavesTheUsersConfigurationLoaded)
{
    PutStandard("Good.gen", "any bytes");
    PutUser("Genetics.Txt", kMine);
    fs::create_directories(base / "user" / "Genetics.Gen");
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, FALSE));
    const CGeneticsConfiguration* before = GetCurrentGeneticsConfiguration();
    MessageRecorder boxes;
    boxes.Answer(IDYES);
    VlDialogScript script; // no notes window may open
    EXPECT_FALSE(InstallStandardGeneticsConfiguration(nullptr, nullptr, "Good.gen", ""));
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_GE(boxes.Texts().size(), 2u); // the question and the copier's message
    EXPECT_EQ(User("Genetics.Txt"), kMine);
    EXPECT_EQ(GetCurrentGeneticsConfiguration(), before);
}

// The user keeps both kinds of file; the plain one is in use. Installing an enciphered
// configuration asks about the plain one, and then about the enciphered file it would
// replace: No leaves both as they were.
TEST_F(StandardFolder, TheOtherKindOfFileWhereTheCopyGoesIsAskedAbout)
{
    PutStandard("Good.gen", "any bytes");
    PutUser("Genetics.Txt", kMine);
    PutUser("Genetics.Gen", "the user's own enciphered file");
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, FALSE));
    MessageRecorder boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDNO);
    VlDialogScript script;
    NotesWindow notes(script);
    EXPECT_FALSE(InstallStandardGeneticsConfiguration(nullptr, nullptr, "Good.gen", ""));
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_TRUE(boxes.Saw("you will lose those customisations")) << boxes.Texts()[0];
    EXPECT_NE(boxes.Texts()[1].find((base / "user" / "Genetics.Gen").string() +
                                    " already exists.\n\nDo you want to overwrite it?"),
              std::string::npos)
        << boxes.Texts()[1];
    EXPECT_EQ(User("Genetics.Txt"), kMine);
    EXPECT_EQ(User("Genetics.Gen"), "the user's own enciphered file");
    EXPECT_TRUE(notes.caption.empty()) << "no notes window";
}

TEST_F(StandardFolder, InstallingOverTheUsersFileReplacesItAndReloads)
{
    PutStandard("Good.txt", kGood);
    PutUser("Genetics.Txt", kMine);
    ASSERT_TRUE(LoadGeneticsConfiguration(TRUE, FALSE));
    MessageRecorder boxes;
    boxes.Answer(IDYES);
    VlDialogScript script;
    NotesWindow notes(script);
    EXPECT_TRUE(InstallStandardGeneticsConfiguration(nullptr, nullptr, "Good.txt", "Black over brown."));
    EXPECT_EQ(User("Genetics.Txt"), kGood);
    ASSERT_NE(GetCurrentGeneticsConfiguration(), nullptr);
    EXPECT_STREQ(GetCurrentGeneticsConfiguration()->GetSection(0)->m_strName, "Coat");
    // No leftover temporary file beside the target.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(base / "user"))
        files += entry.path().filename() != "Genetics.Dat" ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST(StandardGeneticsNotes, PreamblesByKindAndTheNotesUnchanged)
{
    InstallDefaultVocabulary();
    const std::string plain = BuildGeneticsNotesText("100%% sure: %s", 16).GetString();
    const std::string enciphered = BuildGeneticsNotesText("", 15).GetString();
    // The notes follow the preambles as they are, never read as a format.
    EXPECT_NE(plain.find("\n\n100%% sure: %s"), std::string::npos) << plain;
    EXPECT_EQ(plain.rfind("100%% sure: %s"), plain.size() - std::string("100%% sure: %s").size());
    EXPECT_NE(plain.find("'Genetics.Txt'"), std::string::npos);
    // Without notes only the paragraph for the kind of file.
    EXPECT_EQ(enciphered.find("notes"), std::string::npos) << enciphered;
    EXPECT_NE(enciphered.find("'Genetics.Gen'"), std::string::npos);
}

} // namespace
