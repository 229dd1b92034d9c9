/*
 * Checks term expansion and the message box functions with their default behaviour and with an
 * installed hook. MessageBoxFixture replaces both the platform's message box and the exit
 * procedure, so no box waits for a user and a fatal error is merely recorded. Tests set the button
 * to answer with, call a function, then read the recorded boxes and exit codes.
 */
#include "core/process/services.h"
#include "platform/collections/containers.h"
#include "platform/dialogs/msgbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vl::services;

namespace {
struct Shown {
    std::string text;
    std::string caption;
    UINT style;
};

// Records every box the defaults show and answers with a fixed button.
struct MessageBoxFixture : ::testing::Test {
    std::vector<Shown> shown;
    int answer = IDOK;
    VlMessageBoxHook previous;
    // The exit procedure is a lambda without captures, so it reaches the running fixture's list
    // through this static pointer.
    static std::vector<int>* exits;
    std::vector<int> exitCodes;
    ExitProc previousExit = nullptr;

    void SetUp() override
    {
        previous = VlSetMessageBoxHook([this](const char* text, const char* caption, UINT style) {
            shown.push_back({text ? text : "", caption ? caption : "(null)", style});
            return answer;
        });
        exits = &exitCodes;
        previousExit = SetExitProc([](int code) { exits->push_back(code); });
    }
    // The message box hook holds this fixture's address, so it must be put back before the fixture
    // is destroyed.
    void TearDown() override
    {
        VlSetMessageBoxHook(previous);
        SetExitProc(previousExit);
    }
};
std::vector<int>* MessageBoxFixture::exits = nullptr;
} // namespace

TEST(ExpandTermsDefaultTest, NamesComeOutBareWithoutADictionary)
{
    CString out;
    EXPECT_STREQ(ExpandTerms("~CountryList~", out), "CountryList");
    EXPECT_STREQ(ExpandTerms("No terms here", out), "No terms here");
    EXPECT_STREQ(ExpandTerms("a ~Animal,1~ b", out), "a Animal b");
    EXPECT_STREQ(ExpandTerms("unclosed ~tilde", out), "unclosed ~tilde");
    // A null text returns null and also clears what the output held before.
    out = "old";
    EXPECT_EQ(ExpandTerms(nullptr, out), nullptr);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(ExpandTermsDefaultTest, GivenMapsLinesAndArguments)
{
    CMapStringToString terms;
    // The lines of a term are its forms, counted from 0: argument 1 picks "Vivezuds", and 5, past
    // the last line, gives an empty text.
    terms.SetAt("Animal", "Vivezud\nVivezuds");
    CMapStringToString fallback;
    fallback.SetAt("Litter", "Clutch");
    fallback.SetAt("Animal", "never used");
    CString out;
    // The first map wins for "Animal", the fallback supplies "Litter", and "Other", found in
    // neither, comes out bare.
    EXPECT_STREQ(ExpandTerms("~Animal~/~Litter~/~Other~", out, &terms, &fallback), "Vivezud\nVivezuds/Clutch/Other");
    EXPECT_STREQ(ExpandTerms("~Animal,0~ and ~Animal,1~ (~Animal,5~)", out, &terms), "Vivezud and Vivezuds ()");
    // The marks may differ from each other, and "@" stands for the name given as the last
    // argument.
    EXPECT_STREQ(ExpandTerms("[(@,1)]", out, &terms, nullptr, '(', ')', "Animal"), "[Vivezuds]");
    EXPECT_STREQ(ExpandTerms("|Litter| ok", out, nullptr, &fallback, '|', '|'), "Clutch ok");
}

TEST_F(MessageBoxFixture, ErrorBoxMakesASentenceAndShowsWithTheExclamationIcon)
{
    EXPECT_EQ(ErrorBox(nullptr, 0, "  cannot open %s  ", "file.dat"), IDOK);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Cannot open file.dat. ");
    EXPECT_EQ(shown[0].style, 48u);
    EXPECT_EQ(shown[0].caption, "Error"); // the platform's default caption

    // The text is blank once formatted, so no box appears and the count of boxes stays at 1.
    EXPECT_EQ(ErrorBox(nullptr, 0, "%s", "   "), IDCANCEL); // nothing to show
    EXPECT_EQ(shown.size(), 1u);

    WarningBox(nullptr, 0, "the ~Animal~ is missing!");
    EXPECT_EQ(shown.back().text, "The Animal is missing!");
    ErrorBoxCaption(nullptr, "Title", "done");
    EXPECT_EQ(shown.back().caption, "Title");
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(MessageBoxFixture, QuestionIsYesOnlyWhenAnsweredYes)
{
    answer = IDYES;
    EXPECT_TRUE(AskYesNoDefaultNoCaption(nullptr, nullptr, "overwrite %s?", "x"));
    // 292 is 4 + 32 + 256: MB_YESNO, MB_ICONQUESTION and MB_DEFBUTTON2, so No is the default
    // button.
    EXPECT_EQ(shown.back().style, 292u);
    answer = IDNO;
    EXPECT_FALSE(AskYesNoDefaultNoCaption(nullptr, nullptr, "overwrite?"));
}

TEST_F(MessageBoxFixture, StopIconAloneEndsTheProcess)
{
    // An empty text returns -1 and does not end the process, even with the stop icon.
    EXPECT_EQ(ShowAppMessage("", nullptr, MB_ICONSTOP), -1);
    EXPECT_TRUE(exitCodes.empty());
    ShowAppMessage("bad", nullptr, MB_ICONSTOP | MB_OKCANCEL);
    EXPECT_TRUE(exitCodes.empty());
    // The stop icon stands alone here, so exit code 1 is recorded. The replaced exit procedure
    // returns, which lets the checks below run.
    FatalErrorBox(nullptr, 0, "QueryPerformanceFrequency: not supported");
    EXPECT_EQ(shown.back().text, "QueryPerformanceFrequency: not supported");
    EXPECT_EQ(shown.back().style, 16u);
    EXPECT_EQ(exitCodes, std::vector<int>{1});
}

namespace {
int g_hookCalls = 0;
// The fixture answers boxes with IDOK, so a result of 42 shows that this hook ran and not the
// default.
int CountingErrorBox(const char*, UINT, const char*, va_list)
{
    ++g_hookCalls;
    return 42;
}
} // namespace

TEST_F(MessageBoxFixture, InstalledHooksReplaceTheDefaults)
{
    MessageHooks hooks = {};
    // The other hooks stay null, which leaves their defaults in force: WarningBox still shows a
    // box.
    hooks.errorBox = CountingErrorBox;
    MessageHooks old = SetMessageHooks(hooks);
    EXPECT_EQ(ErrorBox(nullptr, 0, "x"), 42);
    EXPECT_EQ(g_hookCalls, 1);
    WarningBox(nullptr, 0, "still the default");
    EXPECT_EQ(shown.size(), 1u);
    // The hooks outlive a test, so the old ones go back; the next ErrorBox uses the default and
    // the counter stays at 1.
    SetMessageHooks(old);
    ErrorBox(nullptr, 0, "x");
    EXPECT_EQ(g_hookCalls, 1);
}
