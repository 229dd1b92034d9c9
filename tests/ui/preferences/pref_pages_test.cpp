/*
 * Drives the real preferences sheet through its modal loop and checks what reaches the page
 * controls, the preference variables and the registry. A test that opens the sheet queues its
 * steps on a VlDialogScript before DoModal; the queued lambda then runs while the sheet is open
 * and has to end it with IDOK or IDCANCEL. Message boxes raised on the way are answered by later
 * entries of the script, in the order they were queued. What a lambda sees is mostly copied into
 * captured locals and checked after DoModal returns. The first tests use a small fixture of their
 * own, the later ones PrefSheetTest with its term dictionary.
 */
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/ui/preferences/settings_fixture.h"
#include "ui/preferences/pref_pages.h" // first: it settles the dialog base's ID_HELP
#include "tests/ui/messages/box_driver.h"
#include "ui/messages/text_display_hook.h"
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <string>

namespace {

// Starts each test with default preferences in the variables and a cleared change flag, so a flag
// found set later comes from the test itself.
class PreferencesSheetTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        // The callbacks are cleared first so that ExchangePreferences ends up registered once, and
        // it has to be registered before ExchangeAllSettings for the load to reach the
        // preferences.
        ResetSettingsCallbacks();
        ResetPreferencesToDefaults();
        RegisterSettingsCallback(ExchangePreferences);
        ExchangeAllSettings(TRUE);
        // Cleared last, so that nothing done while loading counts as a change by the user.
        SetSettingsChanged(FALSE);
    }
    void TearDown() override
    {
        // The callback list outlives the fixture object, so it is emptied here rather than left
        // for the next test.
        ResetSettingsCallbacks();
        SettingsStoreTest::TearDown();
    }
};

// Follows one edit through all its stages: refused at 5000, accepted at 40, held in the variable
// with the change flag set, and written to the registry only when the save offer is answered with
// Yes.
TEST_F(PreferencesSheetTest, ShowsEveryPageRefusesOutOfRangeAndSavesOnlyWhatChanged)
{
    // A copy of the starting value. It is compared with 40 below, because typing the value already
    // in force would change nothing and prove nothing.
    const int gestation = DefaultDaysGestation;
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    int tabs = 0;
    int focusAfterRefusal = 0;
    script.OnDialog([&](CDialog*) {
        tabs = sheet.GetPageCount();
        // A property page gets its window when it is first activated, so this walk also shows that
        // every page can be built.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            EXPECT_TRUE(sheet.SetActivePage(i)) << i;
        sheet.SetActivePage(&sheet.m_miscPage);
        // 5000 lies above the limit of 1000, so the OK that follows raises the message box and
        // leaves the sheet open for the second attempt.
        vl::testing::SetText(&sheet.m_miscPage, 41545, "5000");
        sheet.SendMessage(WM_COMMAND, IDOK);
        // The queue is drained before the focus is read, so that a focus change still waiting as a
        // posted message is counted.
        VlPumpPendingMessages();
        focusAfterRefusal = vl::testing::FocusId(&sheet.m_miscPage);
        vl::testing::SetText(&sheet.m_miscPage, 41545, "40");
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    // Answers the box raised by the 5000. Only one answer is queued, since the OK with 40 should
    // raise none.
    script.AnswerMessageBox(IDOK, "between 0 and 1000");
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(tabs, 7);
    EXPECT_EQ(focusAfterRefusal, 41545);
    EXPECT_NE(gestation, 40);
    EXPECT_EQ(DefaultDaysGestation, 40);
    EXPECT_TRUE(AreSettingsChanged());
    // The sheet's OK stops at the variables: the flag is set, yet the registry still has no entry
    // for this preference.
    EXPECT_EQ(Raw("Preferences", "DefaultDaysGestation"), CString("<none>"));

    // The save offer at exit writes it.
    CBoxDriver offer;
    // Yes makes the offer write the settings and clear the flag; the return value TRUE tells the
    // caller it may go on.
    offer.actions.push_back({IDYES});
    EXPECT_TRUE(OfferSaveSettings(TRUE));
    ASSERT_EQ(offer.seen.size(), 1u);
    EXPECT_NE(offer.seen[0].text.find("Settings have been changed."), std::string::npos);
    EXPECT_FALSE(AreSettingsChanged());
    // The fallback of -1 is not a value this preference can take, so a missing entry can't pass
    // for a stored one.
    EXPECT_EQ(m_app.GetProfileInt("Preferences", "DefaultDaysGestation", -1), 40);
    // The others keep their values.
    EXPECT_EQ(m_app.GetProfileInt("Preferences", "InbreedingGens", -1), InbreedingGens);
}

// An edit of 77 is dropped with the sheet: neither the variable nor the change flag may show a
// trace of it.
TEST_F(PreferencesSheetTest, CancelChangesNothing)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        vl::testing::SetText(&sheet.m_miscPage, 41545, "77");
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    const int before = DefaultDaysGestation;
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(DefaultDaysGestation, before);
    EXPECT_FALSE(AreSettingsChanged());
    EXPECT_TRUE(OfferSaveSettings(TRUE)); // nothing changed: no question
}

// No and Cancel differ in the return value. No returns TRUE, so the program may close, but leaves
// the flag set; Cancel returns FALSE, which tells the caller to stop.
TEST_F(PreferencesSheetTest, SaveOfferNoKeepsTheFlagAndCancelStops)
{
    SetSettingsChanged(TRUE);
    CBoxDriver boxes;
    boxes.actions.push_back({IDNO});
    boxes.actions.push_back({IDCANCEL});
    EXPECT_TRUE(OfferSaveSettings(TRUE));
    EXPECT_TRUE(AreSettingsChanged());
    // This second call asks again because No left the flag set. The two boxes counted below
    // confirm it.
    EXPECT_FALSE(OfferSaveSettings(TRUE));
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_NE(boxes.seen[1].text.find("Do you want to save the new settings permanently?"), std::string::npos);
}

// Checks the drawn picture rather than the controls' state, by counting dark pixels where text
// should and should not be. The grab and the rectangles are taken inside the script, while the
// windows still exist.
TEST_F(PreferencesSheetTest, GrabsTheSheet)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    BOOL grabbed = FALSE;
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    CRect ok, page;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        VlPumpPendingMessages();
        grabbed = VlGrabWindowPixels(&sheet, w, h, px);
        sheet.GetDlgItem(IDOK)->GetWindowRect(&ok);
        // GetWindowRect gives screen coordinates. Both rectangles are moved to the sheet's client
        // coordinates because they are used below to index the grabbed pixels.
        sheet.ScreenToClient(&ok);
        sheet.m_miscPage.GetWindowRect(&page);
        sheet.ScreenToClient(&page);
        // If the variable is set, its value is the path of a PNG copy of the sheet for looking at;
        // the checks don't depend on it.
        if (const char* keep = std::getenv("VELLORY_KEEP_GRAB"))
            VlGrabWindowToPng(&sheet, keep);
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    sheet.DoModal();
    // Stops here on a failed grab, because the counting below indexes px and relies on w and h.
    ASSERT_TRUE(grabbed);
    // Counts the pixels of a rectangle whose red, green and blue are all below 96. Black text
    // counts, while a strong colour such as (255, 104, 32) does not, because one channel is high.
    auto dark = [&](const CRect& r) {
        int n = 0;
        // The rectangle is clipped to the grabbed picture, so one that reaches past an edge can't
        // index outside px.
        for (int y = std::max<LONG>(0, r.top); y < std::min<LONG>(h, r.bottom); ++y)
            for (int x = std::max<LONG>(0, r.left); x < std::min<LONG>(w, r.right); ++x) {
                // The pixels lie row by row from the top: with w = 400, the pixel x = 5, y = 2 is
                // at index 805.
                const COLORREF c = px[static_cast<size_t>(y * w + x)];
                n += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
            }
        return n;
    };
    // The page's labels and the OK button's caption are drawn where they stand.
    EXPECT_GT(dark(page), 2000);
    // The rectangle is drawn in by 3 pixels on each side, so that the button's frame isn't counted
    // as its caption.
    EXPECT_GT(dark(CRect(ok.left + 3, ok.top + 3, ok.right - 3, ok.bottom - 3)), 5);
    // Between the page and the buttons there is nothing but the sheet's face.
    EXPECT_EQ(dark(CRect(page.left, page.bottom + 1, ok.left - 4, ok.top)), 0);
}

} // namespace

#include "tests/ui/preferences/pref_sheet_fixture.h"
#include "platform/controls/combobox.h"
#include "values/dates/date_format.h"
#include "values/numbers/currency_pattern.h"

namespace {

// Showing a page and leaving it with OK sends its values through the controls and back. A value
// that came back altered, such as a colour or number written differently, would set the change
// flag.
TEST_F(PrefSheetTest, OkOnEveryPageWithoutEditsChangesNothing)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            EXPECT_TRUE(sheet.SetActivePage(i)) << i;
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_FALSE(AreSettingsChanged());
}

TEST_F(PrefSheetTest, NumberEditsHaveTheSpinRangesOfTheirPreferences)
{
    struct Spin {
        CPrefSettingsPage* page;
        int id, lo, hi;
    };
    CPrefSettingsSheet sheet(nullptr);
    // The entries point at pages inside the sheet, so the sheet has to be declared before the
    // table and outlive it.
    const Spin spins[] = {
        {&sheet.m_miscPage, 41545, 0, 1000},      {&sheet.m_miscPage, 41546, 0, 1000},
        {&sheet.m_inbreedingPage, 41551, 2, 60}, {&sheet.m_inbreedingPage, 41770, 1, 5},
        {&sheet.m_inbreedingPage, 41772, 1, 16}, {&sheet.m_currencyPage, 39954, 2, 5},
        {&sheet.m_uiPage, 39974, 7, 50},
    };
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        for (const Spin& s : spins) {
            sheet.SetActivePage(s.page);
            CWnd* edit = s.page->GetDlgItem(s.id);
            // The spin is looked up as the window that follows the edit in Z order. The buddy
            // check below confirms that it belongs to this edit and isn't merely its neighbour.
            CWnd* spin = edit ? edit->GetWindow(GW_HWNDNEXT) : nullptr;
            if (!spin) {
                // Records the failure and goes on. A fatal assertion would return from the lambda
                // before the IDCANCEL at its end, leaving the sheet open.
                ADD_FAILURE() << s.id << " has no spin";
                continue;
            }
            EXPECT_EQ(reinterpret_cast<HWND>(spin->SendMessage(UDM_GETBUDDY)), edit->GetSafeHwnd()) << s.id;
            // Both start at -1, which is no limit in the table, so a spin that ignores the message
            // can't match by accident.
            int lo = -1, hi = -1;
            spin->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
            EXPECT_EQ(lo, s.lo) << s.id;
            EXPECT_EQ(hi, s.hi) << s.id;
        }
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_TRUE(script.Errors().empty());
}

// The boxes stand for the advanced sheets while the variables hold the simplified ones: a variable
// that is on shows an unticked box, and ticking it stores 0.
TEST_F(PrefSheetTest, AdvancedRecordBoxesStoreTheInverse)
{
    const int ids[] = {41558, 41557, 41559};
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        for (int id : ids) {
            EXPECT_EQ(sheet.m_miscPage.IsDlgButtonChecked(id), 0u) << id; // the simplified sheets are on
            vl::testing::Click(&sheet.m_miscPage, id);
        }
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(UseSimplifiedContactEntSheet, 0);
    EXPECT_EQ(UseSimplifiedAnimalEntSheet, 0);
    EXPECT_EQ(UseSimplifiedShowingEntSheet, 0);
}

TEST_F(PrefSheetTest, GenerationsWarningOnlyWhenRaisedToSixteenOrMore)
{
    struct Case {
        int before;
        const char* typed;
        bool asks;
    };
    // The question depends on both the old and the new value: 10 to 15 stays below 16 and 10 to 16
    // reaches it, 20 to 18 is high but lowered, and 16 to 17 is raised although it was already
    // high.
    const Case cases[] = {{10, "15", false}, {10, "16", true}, {20, "18", false}, {16, "17", true}};
    for (const Case& c : cases) {
        // Set before the sheet is built, so that the sheet starts from this value and compares the
        // typed one with it.
        InbreedingGens = c.before;
        CPrefSettingsSheet sheet(nullptr);
        VlDialogScript script;
        std::string question;
        int focus = 0;
        std::string firstChoice;
        int choices = 0;
        script.OnDialog([&](CDialog*) {
            sheet.SetActivePage(&sheet.m_inbreedingPage);
            CWnd* combo = sheet.m_inbreedingPage.GetDlgItem(41771);
            choices = static_cast<int>(combo->SendMessage(CB_GETCOUNT));
            char item[256] = {};
            // CB_GETLBTEXT takes no buffer size, so the length is asked first. It must be below
            // 256 to leave room for the closing null; a longer text leaves item empty and fails
            // the comparison below.
            if (combo->SendMessage(CB_GETLBTEXTLEN, 0) < static_cast<LRESULT>(sizeof item))
                combo->SendMessage(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
            firstChoice = item;
            vl::testing::SetText(&sheet.m_inbreedingPage, 41551, c.typed);
            sheet.SendMessage(WM_COMMAND, IDOK);
            if (c.asks) {
                // No keeps the sheet open on the generations; Yes lets it close.
                VlPumpPendingMessages();
                // The first OK has been answered with No by now, so the sheet is still open and
                // the focus should be back on the generations.
                focus = vl::testing::FocusId(&sheet.m_inbreedingPage);
                sheet.SendMessage(WM_COMMAND, IDOK);
            }
        });
        // Queued after the sheet's own step because the script is used up in order: No goes to the
        // first OK, Yes to the second. Cases that don't ask queue nothing.
        if (c.asks) {
            AnswerBox(script, IDNO, &question);
            AnswerBox(script, IDYES);
        }
        EXPECT_EQ(sheet.DoModal(), IDOK) << c.typed;
        EXPECT_TRUE(script.Errors().empty()) << c.typed;
        // Fails if a queued answer was never used, which is how a question that should have come
        // but didn't is noticed.
        EXPECT_TRUE(script.Done()) << c.typed;
        EXPECT_EQ(InbreedingGens, std::atoi(c.typed));
        EXPECT_EQ(choices, 4);
        EXPECT_EQ(firstChoice, "Strict with Minimal Common Ancestor Inbreeding");
        if (c.asks) {
            EXPECT_EQ(focus, 41551);
            // rfind with position 0 can only match at the start, so this tests that the question
            // begins with these words.
            EXPECT_EQ(question.rfind("You have set a high value for the #generations", 0), 0u) << question;
        }
    }
}

TEST_F(PrefSheetTest, NextAutoNameNeedsThreeCharacters)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        // Four characters are typed, but the blanks around them don't count: the two that remain
        // are too few, and the OK is refused.
        vl::testing::SetText(&sheet.m_miscPage, 41719, " AB ");
        sheet.SendMessage(WM_COMMAND, IDOK);
        VlPumpPendingMessages();
        EXPECT_EQ(vl::testing::FocusId(&sheet.m_miscPage), 41719);
        // Exactly three characters, the smallest length accepted.
        vl::testing::SetText(&sheet.m_miscPage, 41719, "ABC");
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    script.AnswerMessageBox(IDOK, "between 3 and 32767");
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(NextAutoName, CString("ABC"));
}

// A name that leads to no folder is refused with the name quoted in the message, while an empty
// one is accepted and stored.
TEST_F(PrefSheetTest, PictureFolderMustBeAFolder)
{
    const std::string missing = std::string(std::getenv("VELLORY_TEST_TMP")) + "/no-such-folder";
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_miscPage);
        vl::testing::SetText(&sheet.m_miscPage, 40247, missing.c_str());
        sheet.SendMessage(WM_COMMAND, IDOK);
        // The first OK was refused, so the sheet is still open and the same field can be emptied
        // for the second.
        vl::testing::SetText(&sheet.m_miscPage, 40247, "");
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    script.AnswerMessageBox(IDOK, ("Default Picture Folder '" + missing + "' is not a folder").c_str());
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(DefaultPictureFolder, CString(""));
}

// The missing file matters only while the tick box is set. Ticked, the OK is refused; unticked
// again, the same name passes.
TEST_F(PrefSheetTest, LogoPictureIsCheckedOnlyWhenUsed)
{
    const std::string missing = std::string(std::getenv("VELLORY_TEST_TMP")) + "/no-such-logo.png";
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    BOOL pathEnabledAtStart = TRUE, pathEnabledAfterClick = FALSE, textEnabledAtStart = TRUE;
    script.OnDialog([&](CDialog*) {
        CPropertyPage& page = sheet.m_logoPage;
        sheet.SetActivePage(&page);
        pathEnabledAtStart = page.GetDlgItem(IDC_PREF_LOGO_PATH)->IsWindowEnabled();
        textEnabledAtStart = page.GetDlgItem(IDC_PREF_LOGO_TEXT)->IsWindowEnabled();
        vl::testing::SetText(&page, IDC_PREF_LOGO_PATH, missing.c_str());
        // Not used: any name passes.
        sheet.SetActivePage(&sheet.m_datePage);
        sheet.SetActivePage(&page);
        vl::testing::Click(&page, IDC_PREF_LOGO_IS_PATH);
        pathEnabledAfterClick = page.GetDlgItem(IDC_PREF_LOGO_PATH)->IsWindowEnabled();
        sheet.SendMessage(WM_COMMAND, IDOK); // refused: the picture does not exist
        // The second click clears the tick. The name stays in the field, and the checks at the end
        // find it stored although it isn't used.
        vl::testing::Click(&page, IDC_PREF_LOGO_IS_PATH);
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    script.AnswerMessageBox(IDOK, "does not exist");
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    // With the logo preferences at their defaults neither field can be edited; ticking the box is
    // what enables the path.
    EXPECT_FALSE(pathEnabledAtStart);
    EXPECT_FALSE(textEnabledAtStart);
    EXPECT_TRUE(pathEnabledAfterClick);
    EXPECT_EQ(DefaultLogoIsPath, 0);
    EXPECT_EQ(DefaultLogoPath, CString(missing.c_str()));
}

// A logo picture chosen that is a pipe, a device or a link to one is refused when the page
// is left, saying what it is in the words every reader uses, as a folder is refused: a print
// would otherwise meet it only later.
TEST_F(PrefSheetTest, ALogoPictureThatIsNoOrdinaryFileIsRefusedWhenChosen)
{
    const std::string pipe = std::string(std::getenv("VELLORY_TEST_TMP")) + "/logo-pipe.png";
    const std::string link = std::string(std::getenv("VELLORY_TEST_TMP")) + "/logo-zero.png";
    // A pipe or link left by an earlier run would make mkfifo or symlink fail, since neither
    // replaces an existing name.
    std::remove(pipe.c_str());
    std::remove(link.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    const struct {
        std::string path;
        // The link is described by what it leads to: it points at /dev/zero, so the message says a
        // device and not a link.
        const char* what;
    } cases[] = {{pipe, "a pipe"}, {"/dev/zero", "a device"}, {link, "a device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The click below toggles the tick box, so each round has to begin with the default, which
        // is unticked.
        ResetPreferencesToDefaults();
        const CString before = DefaultLogoPath;
        CPrefSettingsSheet sheet(nullptr);
        VlDialogScript script;
        bool refused = false;
        script.OnDialog([&](CDialog*) {
            CPropertyPage& page = sheet.m_logoPage;
            sheet.SetActivePage(&page);
            vl::testing::Click(&page, IDC_PREF_LOGO_IS_PATH);
            vl::testing::SetText(&page, IDC_PREF_LOGO_PATH, c.path.c_str());
            sheet.SendMessage(WM_COMMAND, IDOK); // refused: the sheet stays
            // Looked at between the two commands: an accepted OK would have ended the sheet, so a
            // window still visible means it was refused.
            refused = sheet.GetSafeHwnd() != nullptr && sheet.IsWindowVisible();
            sheet.SendMessage(WM_COMMAND, IDCANCEL);
        });
        script.AnswerMessageBox(IDOK,
                                ("Failed to open file " + c.path +
                                 " for read access.\n\nOnly an ordinary file can be read, and this is " + c.what + ".")
                                    .c_str());
        // IDCANCEL as the result also shows that the earlier OK didn't close the sheet.
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().empty());
        EXPECT_TRUE(refused);
        EXPECT_EQ(DefaultLogoPath, before);
    }
    // Removing the link takes away the link itself and leaves /dev/zero alone.
    std::remove(pipe.c_str());
    std::remove(link.c_str());
}

// The sheet is confirmed twice. The first OK is refused because of the tagged colour; the second
// succeeds and brings the restart notice for the font size.
TEST_F(PrefSheetTest, UserInterfaceColoursFontNoticeAndAlternatingBackground)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    std::string tagged, background, notice;
    BOOL alternateEnabled = TRUE;
    script.OnDialog([&](CDialog*) {
        CPropertyPage& page = sheet.m_uiPage;
        sheet.SetActivePage(&page);
        tagged = Text(&page, 39988);
        background = Text(&page, 40436);
        // This click clears the tick for alternating backgrounds, which should also disable the
        // field for their colour.
        vl::testing::Click(&page, IDC_PREF_ALTERNATE_BG);
        alternateEnabled = page.GetDlgItem(IDC_PREF_ALTERNATE_BG_EDIT)->IsWindowEnabled();
        // The tagged colour has no "no colour".
        vl::testing::SetText(&page, 39988, "Default");
        sheet.SendMessage(WM_COMMAND, IDOK);
        vl::testing::SetText(&page, 39988, "#00FF00");
        vl::testing::SetText(&page, 40436, "#102030");
        // 20 lies inside the spin's range of 7 to 50, so it is accepted, and the changed size is
        // what calls up the notice.
        vl::testing::SetText(&page, 39974, "20");
        sheet.SendMessage(WM_COMMAND, IDOK);
    });
    // The order matters: the colour refusal from the first OK comes before the notice from the
    // second, whose text is kept for the check below.
    script.AnswerMessageBox(IDOK, "#rrggbb");
    AnswerBox(script, IDOK, &notice);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_EQ(tagged, "#ff6820");
    EXPECT_EQ(background, "Default");
    EXPECT_FALSE(alternateEnabled);
    EXPECT_EQ(TaggedEntColour, RGB(0, 255, 0));
    // The text gives red, green, blue in that order. A COLORREF keeps red in its lowest byte, so
    // #102030 is stored as 0x302010.
    EXPECT_EQ(EntBg, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(AlternatingIndexBackgroundColours, 0);
    EXPECT_EQ(ListFontPtSize, 20);
    EXPECT_EQ(notice, "You will need to restart Vellory in order for the new list font size to take effect.");
}

TEST_F(PrefSheetTest, FormatListsOfferEveryAllowedFormat)
{
    // Has to run before the table below, which reads the sizes of the date lists as it is built.
    InitDateFormatLists();
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    struct List {
        CPropertyPage* page;
        int id;
        int expected;
    };
    const List lists[] = {
        {&sheet.m_datePage, 39963, static_cast<int>(EntryDateFormats().GetSize())},
        {&sheet.m_datePage, 39966, static_cast<int>(OutputDateFormats().GetSize())},
        {&sheet.m_currencyPage, 39950, static_cast<int>(PositiveCurrencyPatterns().GetSize())},
        {&sheet.m_currencyPage, 39956, static_cast<int>(NegativeCurrencyPatterns().GetSize())},
    };
    script.OnDialog([&](CDialog*) {
        for (const List& l : lists) {
            sheet.SetActivePage(l.page);
            CWnd* combo = l.page->GetDlgItem(l.id);
            EXPECT_EQ(combo->SendMessage(CB_GETCOUNT), l.expected) << l.id;
            // CB_GETCURSEL gives -1 when nothing is selected, so this requires that the format in
            // force is one of those offered.
            EXPECT_GE(combo->SendMessage(CB_GETCURSEL), 0) << l.id;
        }
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_TRUE(script.Errors().empty());
}

TEST_F(PrefSheetTest, PdfPageExplainsTheUtilityWithTermsExpanded)
{
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    std::string text;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_pdfPage);
        text = Text(&sheet.m_pdfPage, IDC_PREF_PDF_EXPLANATION);
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(text.rfind("Vellory can show a page of a PDF document", 0), 0u) << text;
    // The word vivezud comes from the fixture's dictionary, where it stands for the term animal,
    // so finding it shows that the text was expanded.
    EXPECT_NE(text.find("kept with a vivezud record"), std::string::npos);
    EXPECT_EQ(text.find('~'), std::string::npos);
}

} // namespace

TEST_F(PrefSheetTest, PdfPageFurtherInformationExplainsTheUtilityAndItsSettings)
{
    // With no handler set, the further information falls back to a message box, which the second
    // queued step can read.
    SetTextDisplayHandler(nullptr);
    CPrefSettingsSheet sheet(nullptr);
    VlDialogScript script;
    bool hadButton = false;
    std::string caption, text;
    script.OnDialog([&](CDialog*) {
        sheet.SetActivePage(&sheet.m_pdfPage);
        CWnd* button = sheet.m_pdfPage.GetDlgItem(IDC_PREF_PDF_FURTHER_INFORMATION);
        hadButton = button && button->IsWindowVisible() && button->IsWindowEnabled();
        if (button) {
            EXPECT_EQ(Text(&sheet.m_pdfPage, IDC_PREF_PDF_FURTHER_INFORMATION), "Further Information...");
        }
        // The click returns only after the message box has been closed by the next step in the
        // script, so the cancel below reaches the sheet when no box is open over it.
        vl::testing::Click(&sheet.m_pdfPage, IDC_PREF_PDF_FURTHER_INFORMATION);
        sheet.SendMessage(WM_COMMAND, IDCANCEL);
    });
    // Without the text display dialog of the layers above, the text shows in an information box.
    script.OnDialog([&](CDialog* d) {
        auto* box = dynamic_cast<CMyMessageBoxDlg*>(d);
        ASSERT_NE(box, nullptr);
        // Caption and text are copied before the click on OK, which ends the box.
        caption = box->m_strBoxCaption.GetString();
        text = box->m_strText.GetString();
        vl::testing::Click(box, IDOK);
    });
    sheet.DoModal();
    EXPECT_TRUE(script.Errors().empty());
    EXPECT_TRUE(hadButton);
    EXPECT_EQ(caption, "PDF Page Utility - Help");
    EXPECT_EQ(text.rfind("WHAT THE UTILITY DOES", 0), 0u) << text;
    // The page's four settings and the utility this system uses, with the program's name.
    for (const char* part : {"Rastorel location:", "Include path:", "Font path:", "Enable PDF caching:", "'pdftoppm'",
                             "poppler-utils", "Vellory runs it"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.find('~'), std::string::npos);
}
