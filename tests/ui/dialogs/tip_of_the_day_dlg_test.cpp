// The tip of the day: the stored stream read with its bounds checked, stepping that wraps
// at both ends, the joining of stored lines, the body's shrinking font, and the start-up
// switch that Close stores at once.
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "tests/ui/preferences/settings_fixture.h"
#include "ui/dialogs/tip_of_the_day_dlg.h"
#include "values/terms/term_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

// Source data for Stream(). A topic of 0 means that the tip has no help topic, and the dialog then
// disables Tell Me More.
struct Tip {
    DWORD topic;
    std::string title;
    std::string body;
};

// Writes in place, low byte first: 0x10000000 becomes 00 00 00 10. The vector must already reach
// at + 4, since nothing here grows it.
void PutDword(std::vector<BYTE>& out, std::size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<BYTE>(v >> (8 * i));
}
void PutWord(std::vector<BYTE>& out, std::size_t at, WORD v)
{
    out[at] = static_cast<BYTE>(v);
    out[at + 1] = static_cast<BYTE>(v >> 8);
}

// The stored form, built by hand: count, 16-byte entries, then the texts.
std::vector<BYTE> Stream(const std::vector<Tip>& tips)
{
    // The whole head is sized before any text is added, so out.size() in the loop is where the
    // next tip's texts begin. With Numbered(3) the head takes 4 + 48 = 52 bytes; tip 1's nine
    // characters start at 52 and tip 2's at 61.
    std::vector<BYTE> out(4 + 16 * tips.size());
    PutDword(out, 0, static_cast<DWORD>(tips.size()));
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const std::size_t entry = 4 + 16 * i;
        PutDword(out, entry, static_cast<DWORD>(out.size()));
        PutDword(out, entry + 4, tips[i].topic);
        // Lengths are 16 bits wide, so a title or body in a test must stay under 65536 characters
        // or the cast cuts its length.
        PutWord(out, entry + 8, static_cast<WORD>(tips[i].title.size()));
        PutWord(out, entry + 10, static_cast<WORD>(tips[i].body.size()));
        // Bytes 12 to 15 of the entry are all zero: these two are written here, the last two keep
        // the value the vector was created with.
        PutWord(out, entry + 12, 0);
        // The texts follow each other without a terminator, so only the offset and the two lengths
        // tell where one ends.
        out.insert(out.end(), tips[i].title.begin(), tips[i].title.end());
        out.insert(out.end(), tips[i].body.begin(), tips[i].body.end());
    }
    return out;
}

std::vector<Tip> Numbered(int n)
{
    std::vector<Tip> tips;
    // Odd tips get no topic and even ones 176073, so stepping by one tip always switches the topic
    // on or off, except across the wrap from an odd last tip to tip 1.
    for (int i = 1; i <= n; ++i)
        tips.push_back({static_cast<DWORD>(i % 2 ? 0 : 176073), "Tip " + std::to_string(i), "Body"});
    return tips;
}

class TipOfTheDayTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        VlEnsureGuiEngine();
        // The dialog expands terms while it is being constructed, so they are registered before a
        // test builds one.
        RegisterBuiltInTerms();
        // The dialog and the tests share these two values; resetting them keeps one test's
        // stepping or switch from reaching the next.
        TipNext = 0;
        TipShowAtStartup = 1;
    }
};

} // namespace

TEST_F(TipOfTheDayTest, SteppingWrapsAtBothEndsAndStoredIndexesAreClamped)
{
    std::vector<BYTE> bytes = Stream(Numbered(99));
    CTipData data(bytes.data(), static_cast<DWORD>(bytes.size()));
    ASSERT_EQ(data.GetCount(), 99);
    // The stored index counts from 0 and the counter from 1, and the dialog opens one tip after
    // the stored one. So 40 opens index 41, shown as 42/99, and 98 wraps to tip 1. Indexes out of
    // range are clamped before the step: 500 acts as 98, and -7 acts as 0, which opens tip 2.
    struct Case {
        int stored;
        const char* counter;
        const char* title;
    } const cases[] = {
        {98, "1/99", "Tip 1"}, {500, "1/99", "Tip 1"},  {-7, "2/99", "Tip 2"},
        {0, "2/99", "Tip 2"},  {40, "42/99", "Tip 42"},
    };
    for (const Case& c : cases) {
        // Has to be set before the dialog is made, because the constructor picks the tip.
        TipNext = c.stored;
        CTipOfTheDayDlg dlg(nullptr, &data);
        EXPECT_EQ(std::string(dlg.m_strCounter), c.counter) << c.stored;
        EXPECT_EQ(std::string(dlg.m_strTitle), c.title) << c.stored;
    }
    // Opens at tip 1 again, so the first step back has to wrap to tip 99. That tip is odd and has
    // no topic; the next step back reaches tip 98, which has one.
    TipNext = 98;
    CTipOfTheDayDlg dlg(nullptr, &data);
    dlg.PreviousTip();
    EXPECT_EQ(std::string(dlg.m_strCounter), "99/99");
    EXPECT_EQ(TipNext, 98);
    EXPECT_EQ(dlg.m_nHelpTopic, 0u);
    dlg.PreviousTip();
    EXPECT_EQ(dlg.m_nHelpTopic, 176073u); // tip 98
}

TEST_F(TipOfTheDayTest, StoredLinesJoinIntoParagraphsAndTermsExpand)
{
    // A single line break turns into a blank, while an empty line stays as the break between
    // paragraphs.
    EXPECT_EQ(std::string(JoinTipBodyLines("first line\nsecond line\n\nthird")), "first line second line\n\nthird");
    EXPECT_EQ(std::string(JoinTipBodyLines("")), "");
    std::vector<BYTE> bytes = Stream({{0, "About ~AppName~", "Use\n~AppName~ daily.\n\nEnd"}});
    CTipData data(bytes.data(), static_cast<DWORD>(bytes.size()));
    CTipOfTheDayDlg dlg(nullptr, &data);
    EXPECT_EQ(std::string(dlg.m_strTitle), "About Vellory");
    EXPECT_EQ(std::string(dlg.m_strBody), "Use Vellory daily.\n\nEnd");
}

TEST_F(TipOfTheDayTest, DamagedDataShowsTheApologyAndReadsNothingOutside)
{
    std::vector<BYTE> good = Stream(Numbered(3));
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        const char* counter;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, ""});
    cases.push_back({"short", {1, 0}, ""});
    std::vector<BYTE> hugeCount = good;
    // Sixteen times this count is 2^32, which wraps to 0 in 32 bits, so a size check multiplied
    // out in a DWORD would accept it.
    PutDword(hugeCount, 0, 0x10000000);
    cases.push_back({"count past the end", hugeCount, ""});
    std::vector<BYTE> badOffset = good;
    PutDword(badOffset, 4 + 16 * 1, 0xFFFFFFF0); // tip 2's texts
    cases.push_back({"offset past the end", badOffset, "2/3"});
    std::vector<BYTE> badLength = good;
    // Offset 10 in the entry is the body's length. The whole stream is only 52 + 27 = 79 bytes
    // long, so 65535 runs far past its end.
    PutWord(badLength, 4 + 16 * 1 + 10, 0xFFFF);
    cases.push_back({"length past the end", badLength, "2/3"});
    for (const Case& c : cases) {
        CTipData data(c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        // Index 0 makes the dialog open at tip 2, the one whose entry is damaged. The count is
        // still good in those two cases, so the counter reads 2/3; it stays empty where the count
        // itself is refused.
        TipNext = 0;
        CTipOfTheDayDlg dlg(nullptr, &data);
        EXPECT_EQ(std::string(dlg.m_strBody), "Sorry, tip data is not available") << c.name;
        EXPECT_EQ(std::string(dlg.m_strTitle), "") << c.name;
        EXPECT_EQ(std::string(dlg.m_strCounter), c.counter) << c.name;
        EXPECT_EQ(dlg.m_nHelpTopic, 0u) << c.name;
    }
}

TEST_F(TipOfTheDayTest, TheProgramsOwnTipsAreReadFromTheResources)
{
    CTipData& data = CTipData::Program();
    ASSERT_GT(data.GetCount(), 1);
    CTipText tip;
    ASSERT_TRUE(data.ReadTip(0, tip));
    EXPECT_EQ(std::string(tip.title), "Tip Of The Day");
    // Every tip reads, including those that cross from the first stored piece to the second.
    for (int i = 0; i < data.GetCount(); ++i) {
        ASSERT_TRUE(data.ReadTip(i, tip)) << i;
        EXPECT_FALSE(tip.body.IsEmpty()) << i;
    }
}

TEST_F(TipOfTheDayTest, CloseStoresTheStartUpSwitchAtOnceAndEscapeKeepsIt)
{
    std::vector<BYTE> bytes = Stream(Numbered(3));
    CTipData data(bytes.data(), static_cast<DWORD>(bytes.size()));
    TipNext = 2; // opens at the first tip, which has no help topic
    {
        CTipOfTheDayDlg dlg(nullptr, &data);
        VlDialogScript script;
        // Starts as true, the opposite of what is expected, so the check after DoModal fails if
        // the script never ran.
        bool moreEnabled = true;
        std::string counterShown;
        script.OnDialog([&](CDialog* d) {
            moreEnabled = d->GetDlgItem(IDC_TIP_TELL_ME_MORE)->IsWindowEnabled() != FALSE; // tip 1: no topic
            // The box starts ticked because SetUp set TipShowAtStartup to 1; this click clears it.
            Click(d, IDC_TIP_SHOW_AT_STARTUP);
            Click(d, IDC_TIP_NEXT);
            counterShown = std::string(GetText(d, IDC_TIP_COUNTER));
            EXPECT_TRUE(d->GetDlgItem(IDC_TIP_TELL_ME_MORE)->IsWindowEnabled()); // tip 2 has one
            // A picture is written only when this variable names a folder; the test's result does
            // not depend on it.
            const char* out = std::getenv("VELLORY_GRAB_DIR");
            if (out)
                Grab(d, (std::string(out) + "/tip_of_the_day.png").c_str());
            Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_FALSE(moreEnabled);
        EXPECT_EQ(counterShown, "2/3");
    }
    EXPECT_EQ(TipShowAtStartup, 0);
    // The fallback of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("TipOfTheDay", "ShowAtStartup", -1)), 0);
    // "TipNext" waits for the program-wide save.
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("TipOfTheDay", "TipNext", -1)), -1);
    // FALSE means save. Next moved the dialog from index 0 to index 1, and that is the value that
    // now arrives in the store.
    ExchangeTipOfTheDaySettings(nullptr, FALSE);
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("TipOfTheDay", "TipNext", -1)), 1);

    CTipOfTheDayDlg again(nullptr, &data);
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        // The switch is off by now, so this click ticks it again; Escape must drop that change and
        // leave the stored 0.
        Click(d, IDC_TIP_SHOW_AT_STARTUP);
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("TipOfTheDay", "ShowAtStartup", -1)), 0);
}

TEST_F(TipOfTheDayTest, ALongBodyIsDrawnSmallerRatherThanCut)
{
    std::string longBody;
    for (int i = 0; i < 60; ++i)
        longBody += "Many words make a long tip that needs room.\n\n";
    std::vector<BYTE> bytes = Stream({{0, "Short", "A short tip."}, {0, "Long", longBody}});
    CTipData data(bytes.data(), static_cast<DWORD>(bytes.size()));
    TipNext = 1; // opens at the first
    CTipOfTheDayDlg dlg(nullptr, &data);
    int shortPoints = 0;
    int longPoints = 0;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        int w = 0, h = 0;
        std::vector<COLORREF> pixels;
        // The pixels are not examined. The grab comes before the size is read, so that the body
        // has been drawn for the tip on show.
        VlGrabWindowPixels(d, w, h, pixels);
        shortPoints = dlg.m_nBodyPoints;
        Click(d, IDC_TIP_NEXT);
        VlGrabWindowPixels(d, w, h, pixels);
        longPoints = dlg.m_nBodyPoints;
        Click(d, IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(shortPoints, 10);
    EXPECT_EQ(longPoints, 8);
}

// Tell Me More opens the help at the tip's own section: each topic a tip names has its
// anchor in the help, and the Work With tip's is the Work With section, not the questions
// at the help's end.
TEST_F(TipOfTheDayTest, EachTipsTopicIsASectionOfTheHelpAboutIt)
{
    // The path is relative, so the test depends on the folder it is run from.
    std::ifstream in("../resources/vellory-Help.html");
    ASSERT_TRUE(in) << "the help file is not beside the tests' sources";
    const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The heading of the section the anchor starts; empty when there is no such anchor.
    auto headingAt = [&](DWORD topic) {
        char anchor[32];
        // Anchors carry the topic in upper-case hex: 176073 gives h2AFC9. The closing quote is
        // part of the search, so a topic cannot match a longer one that begins with the same
        // digits.
        std::snprintf(anchor, sizeof(anchor), "<a name=\"h%X\">", static_cast<unsigned>(topic));
        const std::size_t at = help.find(anchor);
        if (at == std::string::npos)
            return std::string();
        // Takes the first h2 after the anchor; the 4 added below is the length of its opening tag.
        const std::size_t open = help.find("<h2>", at), close = help.find("</h2>", at);
        return open == std::string::npos || close == std::string::npos ? std::string()
                                                                        : help.substr(open + 4, close - open - 4);
    };
    CTipData& data = CTipData::Program();
    CTipText tip;
    // Without this flag a renamed tip would skip the heading check unnoticed.
    bool workWithSeen = false;
    for (int i = 0; i < data.GetCount(); ++i) {
        ASSERT_TRUE(data.ReadTip(i, tip));
        if (!tip.helpTopic)
            continue;
        const std::string heading = headingAt(tip.helpTopic);
        EXPECT_FALSE(heading.empty()) << tip.title.GetString() << ": no section for its topic";
        if (std::string(tip.title) == "Switching Record Types") {
            workWithSeen = true;
            EXPECT_EQ(heading, "The Work With box");
        }
    }
    EXPECT_TRUE(workWithSeen);
}

TEST_F(TipOfTheDayTest, TheButtonsReadAsWords)
{
    std::vector<BYTE> bytes = Stream(Numbered(2));
    CTipData data(bytes.data(), static_cast<DWORD>(bytes.size()));
    CTipOfTheDayDlg dlg(nullptr, &data);
    VlDialogScript script;
    std::string previous, next;
    script.OnDialog([&](CDialog* d) {
        // The texts are copied out while the dialog is open, because its controls are gone once
        // DoModal returns.
        previous = GetText(d, IDC_TIP_PREVIOUS).GetString();
        next = GetText(d, IDC_TIP_NEXT).GetString();
        Click(d, IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(previous, "&Previous Tip");
    EXPECT_EQ(next, "&Next Tip");
}
