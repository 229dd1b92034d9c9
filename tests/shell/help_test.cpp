/*
 * Checks how help is found and shown: from a dialog's context number to a topic, from a folder to
 * the help file and the numbered tutorials, and from there to the window or an error message. The
 * search tests lay out real folders under a temporary root and compare the paths returned. The
 * fixture tests put recording functions in place of the viewer and the desktop's opener, so they
 * see what would be shown without a window. The last tests use the real help window and read its
 * title and text back. HelpFilePath and TutorialFiles are shared by the whole program, so a test
 * that fills them has to empty them again.
 */
#include "core/files/paths.h"
#include "shell/help.h"

#include "platform/files/help_viewer.h"
#include "platform/files/shell.h"
#include "platform/testing/testing.h"
#include "platform/windows/messages.h"
#include "tests/ui/messages/box_driver.h"
#include "values/terms/term_tables.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Creates each part of the path in turn: for "/a/b" first "/a", then "/a/b". The search starts at
// the second character, which steps over the leading slash. The results of mkdir are not looked
// at, because the upper folders usually exist already.
std::string MakeFolder(const std::string& path)
{
    std::string sofar;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        sofar = path.substr(0, pos);
        ::mkdir(sofar.c_str(), 0700);
    }
    return path;
}

// VELLORY_TEST_TMP must be set, as a std::string cannot be made from a null pointer. The folder is
// not emptied first, so each test uses names of its own; a shared name would let one test's files
// change another's search.
std::string Fixture(const char* name)
{
    return MakeFolder(std::string(std::getenv("VELLORY_TEST_TMP")) + "/help/" + name);
}

// Replaces whatever the file held. The stream closes on return, so the content is on hand for the
// code that reads it next.
void Touch(const std::string& path, const char* text = "x")
{
    std::ofstream out(path);
    out << text;
}

struct ViewerCall {
    std::string path;
    std::string anchor;
};
std::vector<ViewerCall> g_viewerCalls;
// Stands in for the help viewer and reports success. Null arguments are stored as empty strings,
// so the tests compare plain text and cannot tell the two apart.
bool RecordViewer(const char* path, const char* anchor)
{
    g_viewerCalls.push_back({path ? path : "", anchor ? anchor : ""});
    return true;
}

// Collects what is handed to the desktop to open. The tutorial test expects it to stay empty.
std::vector<std::string> g_opened;
bool RecordOpen(const char* url)
{
    g_opened.push_back(url);
    return true;
}

} // namespace

// Lists each dialog under its topic and looks it up as 0x20000 plus the dialog's number. Dialog
// 541 is 0x21D, so its context 0x2021D must give topic 0x2021B.
TEST(HelpContextTable, EveryDialogMapsToTheTopicThatCoversIt)
{
    struct Group {
        DWORD topic;
        std::vector<int> dialogs;
    } const groups[] = {
        {0x2021B, {541}},
        {0x20264, {613, 614, 615, 616, 617, 618, 619, 620, 621, 622, 623}},
        {0x2AFDF, {424, 425, 458, 469, 470, 471, 472, 473, 474, 475, 476, 477, 478, 479, 485, 486, 487,
                   488, 558, 559, 560, 561, 563, 564, 588, 596, 608, 636, 645, 652, 653, 660, 672}},
        {0x2AFE9, {412, 414, 423, 451, 454, 456, 480, 482, 483, 484, 491, 494, 550, 552, 578, 590,
                   591, 592, 594, 600, 601, 602, 603, 605, 606, 607, 633, 634, 635, 647, 649, 650}},
        {0x2B002, {420, 421, 459, 460, 461, 462, 463, 464, 465, 467, 468, 555,
                   566, 576, 661, 663, 664, 665, 829, 836, 837, 844, 862, 863}},
        {0x2B006, {415, 416, 457, 562, 577, 609, 627, 827, 828, 861}},
        {0x2B00D, {626}},
        {0x2B011, {637, 638, 639, 809, 845}},
        {0x2B016, {542, 543, 544, 545, 546, 547, 548, 549, 595}},
        {0x2B01E, {410, 411, 455, 599, 604}},
        {0x2B030, {405}},
        {0x2B034, {597, 598, 673, 674}},
        {0x2B039, {531, 532, 850, 851, 900}},
        {0x2B03F, {644}},
        {0x2B044, {422, 553, 554, 585, 586, 587, 641, 642, 643, 654, 655, 662}},
        {0x2B7A3, {525, 526, 527, 808}},
        {0x2B7D5, {450}},
        {0x2B7FB, {807, 834, 835, 839, 840, 841, 842, 843, 860}},
    };
    int pairs = 0;
    for (const Group& group : groups) {
        for (int dialog : group.dialogs) {
            EXPECT_EQ(MapHelpContext(0x20000u + static_cast<DWORD>(dialog)), group.topic) << dialog;
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 168);
    // The table is as long as the list above. With no source twice, which the next loop checks,
    // there is no room for a pair that the list does not name.
    EXPECT_EQ(GetHelpContextPairCount(), 168);
    std::set<DWORD> sources;
    for (int i = 0; i < GetHelpContextPairCount(); ++i)
        EXPECT_TRUE(sources.insert(g_helpContextMap[i].from).second) << "twice: " << g_helpContextMap[i].from;
    // The closing pair maps 0 to 0; anything else not in the table passes unchanged.
    EXPECT_EQ(MapHelpContext(0), 0u);
    EXPECT_EQ(MapHelpContext(0x2AFC9), 0x2AFC9u);
    EXPECT_EQ(MapHelpContext(0x20000u + 646), 0x20000u + 646);
    // An anchor is "h" followed by the topic in upper-case hexadecimal without "0x". The help
    // files must name their anchors in the same form.
    EXPECT_EQ(std::string(HelpTopicAnchor(0x2AFC9)), "h2AFC9");
}

// Language outranks kind: in "preferred-wins" the plain British file beats the extended American
// one. When nothing is found the result is still a name, the plain file of the other language, so
// American preference with an empty folder gives the British name. A caller therefore cannot take
// a returned path as proof that the file exists. The last case shows that a name starting with a
// dot does not count as a match.
TEST(HelpFileSearch, PreferredLanguageFirstExtendedBeforePlainAndTheLastCandidateWhenNoneExists)
{
    struct Case {
        const char* name;
        std::vector<const char*> present;
        BOOL american;
        const char* chosen;
    } const cases[] = {
        {"british-only", {"vellory-Help-BritishEnglish.html"}, TRUE, "vellory-Help-BritishEnglish.html"},
        {"both-kinds",
         {"vellory-Help-AmericanEnglish.html", "vellory-Help-AmericanEnglish-Extended.html"},
         TRUE,
         "vellory-Help-AmericanEnglish-Extended.html"},
        {"preferred-wins",
         {"vellory-Help-AmericanEnglish-Extended.html", "vellory-Help-BritishEnglish.html"},
         FALSE,
         "vellory-Help-BritishEnglish.html"},
        {"none-am", {}, TRUE, "vellory-Help-BritishEnglish.html"},
        {"none-br", {}, FALSE, "vellory-Help-AmericanEnglish.html"},
        {"hidden-is-not-a-file", {".vellory-Help-BritishEnglish.html"}, FALSE, "vellory-Help-AmericanEnglish.html"},
    };
    for (const Case& c : cases) {
        const std::string folder = Fixture(c.name);
        for (const char* file : c.present)
            Touch(folder + "/" + file);
        EXPECT_EQ(std::string(FindHelpFile(folder.c_str(), "vellory", c.american)), folder + "/" + c.chosen) << c.name;
    }
}

TEST(HelpFolder, BesideTheProgramFirstThenTheInstalledDataFolder)
{
    // A build folder: the help beside the program.
    const std::string build = Fixture("build");
    Touch(build + "/vellory-Help-BritishEnglish.html");
    EXPECT_EQ(std::string(FindHelpFolder(build.c_str(), "vellory")), build);

    // An installed program: bin/ holds the program only, share/vellory the help.
    const std::string prefix = Fixture("installed");
    const std::string bin = MakeFolder(prefix + "/bin");
    const std::string data = MakeFolder(prefix + "/share/vellory");
    Touch(data + "/vellory-Help-AmericanEnglish.html");
    MakeFolder(data + "/Tutorial/AmericanEnglish");
    Touch(data + "/Tutorial/AmericanEnglish/1-Getting-Started.html");
    const CString folder = FindHelpFolder(bin.c_str(), "vellory");
    // The path keeps its "/../" as it was joined, so the comparison is with that exact text and
    // not a shortened form.
    EXPECT_EQ(std::string(folder), bin + "/../share/vellory");
    EXPECT_TRUE(FileExists(FindHelpFile(folder, "vellory", TRUE)));
    CStringArray tutorials;
    FindTutorialFiles(folder, TRUE, tutorials);
    // Tutorials are looked for below the same folder as the help file, so one folder search serves
    // both.
    EXPECT_EQ(tutorials.GetSize(), 1);

    // Neither: the program's folder, where the missing file is then reported.
    const std::string bare = Fixture("bare/bin");
    EXPECT_EQ(std::string(FindHelpFolder(bare.c_str(), "vellory")), bare);
}

// The order is by number, not by text, which would put "10-Forms" before "2-Entering-Animals".
// Gaps do not end the search: nothing usable has 3 or 4, yet 5 and 10 are found. Readme.txt has no
// number and is left out.
TEST(TutorialSearch, NumberedFilesInOrderWithTheirOwnPrefixOnly)
{
    const std::string program = Fixture("tut1");
    const std::string british = MakeFolder(program + "/Tutorial/BritishEnglish");
    // Written "10-" first: "1-" must not take it.
    Touch(british + "/10-Forms.html");
    Touch(british + "/1-Start.html");
    Touch(british + "/2-Entering-Animals.html");
    Touch(british + "/5-Printing.html");
    Touch(british + "/Readme.txt");
    Touch(british + "/3-"); // no longer than its prefix
    CStringArray files;
    FindTutorialFiles(program.c_str(), FALSE, files);
    std::vector<std::string> got;
    for (int i = 0; i < files.GetSize(); ++i)
        got.push_back(std::string(files[i]));
    EXPECT_EQ(got,
              (std::vector<std::string>{british + "/1-Start.html", british + "/2-Entering-Animals.html",
                                        british + "/5-Printing.html", british + "/10-Forms.html"}));
}

TEST(TutorialSearch, AnEmptyFolderFallsBackToTheOtherLanguageButUnnumberedFilesDoNot)
{
    const std::string program = Fixture("tut2");
    MakeFolder(program + "/Tutorial/AmericanEnglish");
    const std::string british = MakeFolder(program + "/Tutorial/BritishEnglish");
    Touch(british + "/1-Start.html");
    CStringArray files;
    FindTutorialFiles(program.c_str(), TRUE, files);
    ASSERT_EQ(files.GetSize(), 1);
    EXPECT_EQ(std::string(files[0]), british + "/1-Start.html");

    Touch(program + "/Tutorial/AmericanEnglish/Notes.html");
    // The array still holds the British file from the first search, so a size of 0 also shows that
    // each search starts by emptying it.
    FindTutorialFiles(program.c_str(), TRUE, files);
    EXPECT_EQ(files.GetSize(), 0);

    FindTutorialFiles(Fixture("tut-none").c_str(), TRUE, files);
    EXPECT_EQ(files.GetSize(), 0);
}

// The title is the file name without its number prefix, cut at the first dot, with dashes turned
// into spaces and the ends trimmed. So "7-  Spaced-.txt" becomes "Spaced" and "4-A.b.html" becomes
// "A". A name without an extension gives an empty title, and the menu test shows that such a file
// gets no entry.
TEST(TutorialTitle, NamesBecomeMenuTitles)
{
    struct Case {
        const char* path;
        const char* title;
    } const cases[] = {
        {"/p/Tutorial/BritishEnglish/1-Getting-Started.html", "Getting Started"},
        {"/p/10-Forms.html", "Forms"},
        {"/p/Overview.html", "Overview"},
        {"/p/-Lead-Dash.html", "Lead Dash"},
        {"/p/3-Notes", ""},
        {"/p/4-A.b.html", "A"},
        {"/p/7-  Spaced-.txt", "Spaced"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(TutorialTitle(c.path)), c.title) << c.path;
}

// Swaps the viewer and the opener for the recording functions around each test. Both are set for
// the whole program, so TearDown puts the earlier ones back: the window tests at the end need the
// real viewer. The recorded calls are cleared on the way in, and the help path and tutorial list
// on the way out.
class AppHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBuiltInTerms();
        m_oldViewer = VlSetHelpViewerProc(&RecordViewer);
        m_oldOpen = VlSetOpenUrlProc(&RecordOpen);
        g_viewerCalls.clear();
        g_opened.clear();
    }
    void TearDown() override
    {
        VlSetHelpViewerProc(m_oldViewer);
        VlSetOpenUrlProc(m_oldOpen);
        // Tests rely on this: the tutorial test begins with an empty list and expects the message
        // for it.
        HelpFilePath.Empty();
        TutorialFiles.RemoveAll();
    }
    VlHelpViewerProc m_oldViewer = nullptr;
    VlOpenUrlProc m_oldOpen = nullptr;
};

TEST_F(AppHelpTest, ContextHelpOpensTheMappedTopicAndTheFinderTheBeginning)
{
    const std::string folder = Fixture("show");
    Touch(folder + "/vellory-Help-BritishEnglish.html");
    HelpFilePath = FindHelpFile(folder.c_str(), "vellory", FALSE);
    ShowAppHelp(0x20000u + 541, HELP_CONTEXT);
    ShowAppHelp(0x2AFC9, HELP_CONTEXT);
    ShowAppHelp(0, HELP_FINDER);
    ShowAppHelp(0x2AFC9, 0x0102); // another command: nothing
    ASSERT_EQ(g_viewerCalls.size(), 3u);
    EXPECT_EQ(g_viewerCalls[0].path, folder + "/vellory-Help-BritishEnglish.html");
    // The context passes through the table before it becomes an anchor: 0x20000 + 541 arrives as
    // topic 0x2021B. The next call's 0x2AFC9 is not in the table and arrives unchanged.
    EXPECT_EQ(g_viewerCalls[0].anchor, "h2021B");
    EXPECT_EQ(g_viewerCalls[1].anchor, "h2AFC9");
    // The finder carries no topic, and an empty anchor means the beginning of the file.
    EXPECT_EQ(g_viewerCalls[2].anchor, "");
}

TEST_F(AppHelpTest, WithoutTheHelpFileTheUserIsToldWhichFileIsMissing)
{
    CBoxDriver driver;
    // With nothing in the folder the search returns its last candidate, which for American
    // preference is the British name. That is why the message below names the British file.
    HelpFilePath = FindHelpFile(Fixture("nohelp").c_str(), "vellory", TRUE);
    ShowAppHelp(0x2AFC9, HELP_CONTEXT);
    EXPECT_TRUE(g_viewerCalls.empty());
    ASSERT_EQ(driver.seen.size(), 1u);
    const std::string& text = driver.seen[0].text;
    // Finding the text at position 0 makes this a test of how the message begins. The file is
    // named without its folder.
    EXPECT_EQ(text.rfind(std::string(ExpandedTerms("~AppName~")) +
                             " cannot locate the help file:\n- vellory-Help-BritishEnglish.html.\n\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("Please revisit https://www."), std::string::npos) << text;
}

// A tutorial is shown in the program's own help window, at its beginning: a desktop without
// a browser (or with no program for HTML files) shows it as well. Nothing goes to the desktop.
TEST_F(AppHelpTest, TutorialsOpenOnlyListedFilesInTheHelpWindow)
{
    CBoxDriver driver;
    // An empty list and an index past the end are treated differently: here the user gets a
    // message, while RunTutorial(1) with one tutorial listed does nothing.
    RunTutorial(0);
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen[0].text.rfind("Cannot locate tutorial help files", 0), 0u);
    EXPECT_TRUE(g_viewerCalls.empty());

    const std::string program = Fixture("tutrun");
    const std::string british = MakeFolder(program + "/Tutorial/BritishEnglish");
    Touch(british + "/1-Start.html", "<html><body>Start</body></html>");
    FindTutorialFiles(program.c_str(), FALSE, TutorialFiles);
    RunTutorial(1); // past the last: nothing
    EXPECT_TRUE(g_viewerCalls.empty());
    RunTutorial(0);
    ASSERT_EQ(g_viewerCalls.size(), 1u);
    EXPECT_EQ(g_viewerCalls[0].path, british + "/1-Start.html");
    EXPECT_EQ(g_viewerCalls[0].anchor, "");
    EXPECT_TRUE(g_opened.empty());
    // Still the one box from the empty list: neither the index past the end nor the tutorial shown
    // added another.
    EXPECT_EQ(driver.seen.size(), 1u);
}

// The real help window shows the tutorial's text; a tutorial removed since start-up is named
// in an error rather than shown as an empty window.
TEST(TutorialWindow, ShowsTheTutorialOrNamesTheFileItCannotRead)
{
    // Works without the fixture, so RunTutorial goes to the real viewer and the text is read back
    // from the window.
    const std::string program = Fixture("tutwindow");
    const std::string british = MakeFolder(program + "/Tutorial/BritishEnglish");
    Touch(british + "/1-Getting-Started.html",
          "<html><head><title>Getting Started</title></head><body><p>Choose File, New.</p></body></html>");
    // Has to exist during the search to get into the list. It is removed after that, so the list
    // then names a file that is gone.
    Touch(british + "/2-Gone.html", "<html><body>Soon gone</body></html>");
    FindTutorialFiles(program.c_str(), FALSE, TutorialFiles);
    ASSERT_EQ(TutorialFiles.GetSize(), 2);
    CBoxDriver driver;
    RunTutorial(0);
    char title[64];
    char text[256];
    VlGetHelpWindowContent(title, sizeof(title), text, sizeof(text));
    EXPECT_STREQ(title, "Getting Started");
    EXPECT_NE(std::string(text).find("Choose File, New."), std::string::npos) << text;
    EXPECT_TRUE(driver.seen.empty());

    std::remove((british + "/2-Gone.html").c_str());
    RunTutorial(1);
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_NE(driver.seen[0].text.find("2-Gone.html"), std::string::npos) << driver.seen[0].text;
    // No TearDown does this here, and a list left filled would reach any test that runs later.
    TutorialFiles.RemoveAll();
}

TEST(HelpWindow, ShowsTheProgramsOwnHelpFile)
{
    const std::string folder = Fixture("window");
    Touch(folder + "/help.html",
          "<html><head><title>Vellory Help</title></head><body><h1>Contents</h1>"
          "<p>Start here.</p><a name=\"h2AFC9\"></a><h2>Questions</h2></body></html>");
    EXPECT_TRUE(VlShowHelpFile((folder + "/help.html").c_str(), "h2AFC9"));
    char title[64];
    char text[256];
    VlGetHelpWindowContent(title, sizeof(title), text, sizeof(text));
    EXPECT_STREQ(title, "Vellory Help");
    EXPECT_NE(std::string(text).find("Questions"), std::string::npos);
    // A file that cannot be found gives false, which leaves it to the caller to tell the user.
    EXPECT_FALSE(VlShowHelpFile((folder + "/missing.html").c_str(), ""));
}

// Escape puts the help away as it closes the program's other windows; the next F1 brings
// it back.
TEST(HelpWindow, EscapeClosesIt)
{
    const std::string folder = Fixture("escape");
    Touch(folder + "/help.html",
          "<html><head><title>Vellory Help</title></head><body><p>Start here.</p></body></html>");
    // The second round shows that Escape does not use the window up: the same call must be able to
    // show it again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(VlShowHelpFile((folder + "/help.html").c_str(), ""));
        ASSERT_TRUE(VlHelpWindowIsShown());
        ASSERT_TRUE(VlSendSystemKeyToWindowTitled("Vellory Help", VK_ESCAPE));
        // Closing takes effect while messages are handled, so this pumps until the window is gone.
        // The limit of 100 turns makes a window that stays open fail the check below rather than
        // loop for ever.
        for (int i = 0; i < 100 && VlHelpWindowIsShown(); ++i)
            VlPumpPendingMessages(20);
        EXPECT_FALSE(VlHelpWindowIsShown()) << "round " << round;
    }
    // Other keys are the window's own: a letter leaves it open.
    ASSERT_TRUE(VlShowHelpFile((folder + "/help.html").c_str(), ""));
    ASSERT_TRUE(VlSendSystemKeyToWindowTitled("Vellory Help", 'S'));
    // Lets the key be handled before the check, which could otherwise pass merely because the key
    // had not arrived yet.
    VlPumpPendingMessages(20);
    EXPECT_TRUE(VlHelpWindowIsShown());
}
