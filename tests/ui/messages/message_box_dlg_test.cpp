/*
 * Opens real message boxes and the dialog that configures them, and checks their answers, layout
 * and painted pixels. CBoxDriver answers each box from inside the modal call and records what it
 * showed, so a test compares the returned id with that record. Remembered answers travel from a
 * ticked box into the map of prompt answers, from there through the settings pass into the store,
 * and back again. Prompts, answers and the changed flag are shared by the tests, so the fixture
 * clears them before and after each one.
 */
#include "core/storage/profile_storage.h"
#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing.h"
#include "platform/windows/sysmetrics.h"
#include "tests/ui/messages/box_driver.h"
#include "tests/ui/preferences/settings_fixture.h"
#include "ui/messages/configure_prompts_dlg.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/settings_exchange.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
class MessageBoxDlgTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        GetMessagePromptAnswers().RemoveAll();
        RemoveAllMessagePrompts();
        // Cleared last, so that a set flag later in a test comes from the test's own actions.
        SetSettingsChanged(FALSE);
    }
    void TearDown() override
    {
        GetMessagePromptAnswers().RemoveAll();
        RemoveAllMessagePrompts();
        SetSettingsChanged(FALSE);
        SettingsStoreTest::TearDown();
    }
    // Gives 0 for a key without an answer. Stored answers are negative, -(id + 1), so the two
    // cannot be confused.
    int Stored(const char* key)
    {
        void* slot = nullptr;
        return GetMessagePromptAnswers().Lookup(key, slot) ? IntMapValue(slot) : 0;
    }
    // The screenshot folder is tried first, then the tests' temporary folder, then /tmp.
    static std::string Shot(const char* name)
    {
        const char* keep = std::getenv("VELLORY_SCREENSHOTS");
        const char* tmp = std::getenv("VELLORY_TEST_TMP");
        return std::string(keep ? keep : (tmp ? tmp : "/tmp")) + "/" + name;
    }
};

// The result is in the dialog's client coordinates, the ones the tests use to index grabbed pixels
// and to move a control. The control must exist, since the pointer is used unchecked.
CRect ChildRect(CWnd* dialog, int id)
{
    CRect r;
    dialog->GetDlgItem(id)->GetWindowRect(&r);
    dialog->ScreenToClient(&r);
    return r;
}
} // namespace

TEST_F(MessageBoxDlgTest, EachButtonRowWithItsDefaultAndEscape)
{
    struct Case {
        UINT style, extended;
        std::vector<std::string> captions;
        int defaultId;
        int escapeId;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, 0, {"OK"}, IDOK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, 0, {"OK", "Cancel"}, IDOK, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, 0, {"&Abort", "&Retry", "&Ignore"}, IDRETRY, 0},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, 0, {"&Yes", "&No", "Cancel"}, IDCANCEL, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, 0, {"&Yes", "&No"}, IDNO, 0},
        {MB_RETRYCANCEL, 0, {"&Retry", "Cancel"}, IDRETRY, IDCANCEL},
        {32, 0x104, {"&Yes", "&Yes to all", "&No", "&No to all"}, IDYESTOALL, 0},
        {32, 0x403, {"&Yes", "&Yes to all", "&No", "&No to all", "Cancel"}, IDCANCEL, IDCANCEL},
        {64, 0x1000, {"OK", "Print Info"}, IDOK, IDOK},
    };
    CBoxDriver driver;
    for (const Case& c : cases) {
        // The driver keeps adding to its list, so it is emptied for each case to let the count of
        // one hold.
        driver.seen.clear();
        // No action is queued, so the driver clicks the default button and the returned id has to
        // be the default's. The null last argument is what leaves out the check box.
        EXPECT_EQ(RunMyMessageBox(nullptr, "Message text", "Caption", c.style, c.extended, nullptr), c.defaultId);
        ASSERT_EQ(driver.seen.size(), 1u);
        const BoxSeen& s = driver.seen[0];
        EXPECT_EQ(s.captions, c.captions) << c.style << "/" << c.extended;
        EXPECT_EQ(s.defaultId, c.defaultId);
        EXPECT_EQ(s.focusId, c.defaultId);
        EXPECT_EQ(s.escapeId, c.escapeId);
        EXPECT_EQ(s.caption, "Caption");
        EXPECT_TRUE(s.check.empty());
    }
}

TEST_F(MessageBoxDlgTest, EscapeAnswersOnlyWhereTheRowHasAnEscapeAnswer)
{
    CBoxDriver driver;
    // The fields are click, tick and escape. Escape is pressed first, and the click follows only
    // if the box is still open.
    driver.actions.push_back({IDOK, false, true});
    EXPECT_EQ(RunMyMessageBox(nullptr, "Done", nullptr, MB_OK, 0, nullptr), IDOK);
    // This row has no Escape answer, so the key leaves the box open and the queued Yes is clicked.
    // The default here is Yes to all, so the result comes from that click.
    driver.actions.push_back({IDYES, false, true});
    EXPECT_EQ(RunMyMessageBox(nullptr, "Go on?", nullptr, MB_ICONQUESTION, 0x104, nullptr), IDYES);
    // Yes is queued but Cancel comes back, which shows that Escape ended the box before the click.
    driver.actions.push_back({IDYES, false, true});
    EXPECT_EQ(RunMyMessageBox(nullptr, "Go on?", nullptr, MB_YESNOCANCEL, 0, nullptr), IDCANCEL);
    driver.actions.push_back({IDOK, false, true});
    EXPECT_EQ(RunMyMessageBox(nullptr, "Go on?", nullptr, MB_OKCANCEL, 0, nullptr), IDCANCEL);
    // Retry is not in this row. Had Escape failed, the driver would have ended the box with
    // IDRETRY, so IDOK can only come from the key.
    driver.actions.push_back({IDRETRY, false, true});
    EXPECT_EQ(RunMyMessageBox(nullptr, "Go on?", nullptr, MB_OK, 0x1000, nullptr), IDOK);
    // Print Info leaves the box open; OK then ends it.
    driver.actions.push_back({IDPRINTINFO, false, false});
    // The driver runs this before it takes the queued action, so Print Info is clicked first and
    // the box must still have its window afterwards.
    driver.inspect = [](CMyMessageBoxDlg* box) {
        vl::testing::Click(box, IDPRINTINFO);
        EXPECT_NE(box->GetSafeHwnd(), nullptr);
    };
    // Changes the action queued above, so that the driver itself ends the box with OK.
    driver.actions.back().click = IDOK;
    EXPECT_EQ(RunMyMessageBox(nullptr, "Info", nullptr, MB_ICONINFORMATION, 0x1000, nullptr), IDOK);
}

TEST_F(MessageBoxDlgTest, LongMessagesWidenTheBoxAndButtonsStayBelowTheText)
{
    CBoxDriver driver;
    CRect shortText, shortWindow, longText, longWindow, longButton;
    driver.inspect = [&](CMyMessageBoxDlg* box) {
        CRect w;
        box->GetWindowRect(&w);
        // The same function serves both boxes. The rectangle is empty only during the first, so
        // the short message has to be run before the long one.
        if (shortWindow.IsRectEmpty()) {
            shortText = ChildRect(box, IDC_MSGBOX_TEXT);
            shortWindow = w;
        } else {
            longText = ChildRect(box, IDC_MSGBOX_TEXT);
            longWindow = w;
            longButton = ChildRect(box, IDNO);
        }
    };
    RunMyMessageBox(nullptr, "Short.", nullptr, MB_YESNOCANCEL, 0, nullptr);
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "This message goes on and on so that it needs more room. ";
    // Uses the same buttons as the short box, so that the differences in size come from the text
    // alone.
    RunMyMessageBox(nullptr, text.c_str(), nullptr, MB_YESNOCANCEL, 0, nullptr);
    EXPECT_GT(longWindow.Width(), shortWindow.Width());
    EXPECT_GT(longWindow.Height(), shortWindow.Height());
    EXPECT_GT(longText.Width(), shortText.Width());
    // No may start exactly where the text ends, but not above it.
    EXPECT_GE(longButton.top, longText.bottom);
    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The text may take at most nine tenths of the work area's width: 1728 pixels on one of 1920.
    EXPECT_LE(longText.Width(), work.Width() * 9 / 10);
}

// Each kind of message shows its own picture where the box keeps room for it.
TEST_F(MessageBoxDlgTest, EachKindOfMessageShowsItsIcon)
{
    CBoxDriver driver;
    std::vector<std::vector<COLORREF>> pictures;
    driver.inspect = [&](CMyMessageBoxDlg* box) {
        int w = 0, h = 0;
        std::vector<COLORREF> px;
        // A failed assertion leaves only this lambda, and the box is still answered. The count of
        // pictures below then comes out short and stops the test.
        ASSERT_TRUE(VlGrabWindowPixels(box, w, h, px));
        const CRect icon = ChildRect(box, IDC_MSGBOX_ICON);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        std::vector<COLORREF> area;
        int painted = 0;
        // Clipped to the grabbed size, so that an icon area reaching past the window does not
        // index beyond the pixels.
        for (int y = icon.top; y < std::min<int>(icon.bottom, h); ++y)
            for (int x = icon.left; x < std::min<int>(icon.right, w); ++x) {
                area.push_back(px[static_cast<size_t>(y * w + x)]);
                painted += area.back() != face;
            }
        // More than an eighth of the area must differ from the dialog's face colour; for a 32 by
        // 32 icon that is more than 128 of 1024 pixels.
        EXPECT_GT(painted, icon.Width() * icon.Height() / 8) << "the icon area is empty";
        pictures.push_back(area);
    };
    for (UINT icon : {MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK})
        RunMyMessageBox(nullptr, "Message text", "Caption", MB_OK | icon, 0, nullptr);
    ASSERT_EQ(pictures.size(), 4u);
    // Compares each pair once, six pairs for four icons.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << "kinds " << i << " and " << j << " look alike";
}

// A box is as tall as its whole text: given more room, the text shows no further line.
TEST_F(MessageBoxDlgTest, TheWholeTextOfALongMessageIsShown)
{
    // Lists, from top to bottom, the pixel rows that hold at least one dark pixel. The last entry
    // is therefore the lowest row with text, and the size is the number of such rows.
    auto darkRows = [](CWnd* control) {
        int w = 0, h = 0;
        std::vector<COLORREF> px;
        std::vector<int> rows;
        // A failed grab gives an empty list, which the assertion on the first measurement catches.
        if (!VlGrabWindowPixels(control, w, h, px))
            return rows;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = px[static_cast<size_t>(y * w + x)];
                if (GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96) {
                    rows.push_back(y);
                    // One dark pixel is enough; going on would enter the same row again.
                    break;
                }
            }
        return rows;
    };
    CBoxDriver driver;
    std::vector<int> shown, roomy;
    driver.inspect = [&](CMyMessageBoxDlg* box) {
        CWnd* text = box->GetDlgItem(IDC_MSGBOX_TEXT);
        shown = darkRows(text);
        CRect r = ChildRect(box, IDC_MSGBOX_TEXT);
        // Only the height grows. The width stays, so the text wraps as before and further dark
        // rows can only be text that was cut off.
        r.bottom += 400;
        text->MoveWindow(r);
        roomy = darkRows(text);
    };
    const char* messages[] = {
        "Cannot access file /home/breeder/Documents/Kennel records/2024/Spring litters/Champion lines/"
        "Imported from the old computer/Kennel-Stud-Book-with-all-the-animals-and-their-litters.hdf.\n\n"
        "The specified path was not found.\n\nCheck that the folder still exists and try again.",
        "Unable to open the document.\n\nCannot access file "
        "/media/usb-stick/very-long-folder-name-without-blanks/another-long-folder-name/and-one-more-level/"
        "Stud.hdf\n\nThe specified file was not found.",
    };
    for (const char* message : messages) {
        RunMyMessageBox(nullptr, message, "Vellory", MB_OK | MB_ICONEXCLAMATION, 0, nullptr);
        ASSERT_FALSE(shown.empty());
        // The lowest row shows whether a line is missing at the end, and the number of rows
        // whether one is missing in between.
        EXPECT_EQ(shown.back(), roomy.back()) << "the last line is cut off: " << message;
        EXPECT_EQ(shown.size(), roomy.size()) << message;
    }
}

TEST_F(MessageBoxDlgTest, CheckBoxCaptionsFollowTheKindOfMessage)
{
    CBoxDriver driver;
    // A pointer to a value, where other tests pass null, is what gives the box its check box.
    int ask = 1;
    RunMyMessageBox(nullptr, "Question", nullptr, MB_YESNO | MB_ICONQUESTION, 0, &ask);
    RunMyMessageBox(nullptr, "Error", nullptr, MB_ICONEXCLAMATION, 0, &ask);
    RunMyMessageBox(nullptr, "Note", nullptr, MB_ICONINFORMATION, 0, &ask);
    // The icon is the same as in the box before; the extended value alone turns the wording into
    // that of a question.
    RunMyMessageBox(nullptr, "Note", nullptr, MB_ICONINFORMATION, 0x1000, &ask);
    ASSERT_EQ(driver.seen.size(), 4u);
    EXPECT_EQ(driver.seen[0].check, "Please don't ask me this question in future");
    EXPECT_EQ(driver.seen[1].check, "Please don't show me this error message in future");
    EXPECT_EQ(driver.seen[2].check, "Please don't show me this message in future");
    EXPECT_EQ(driver.seen[3].check, "Please don't ask me this question in future");
}

// A warning shows the same icon as an error and may be switched off the same way, but its
// box does not call it an error message (the import's warning about the right to the data
// and a recent backup is such a box).
TEST_F(MessageBoxDlgTest, AWarningsCheckBoxDoesNotCallItAnError)
{
    // Both prompts are registered with 48, which is MB_ICONEXCLAMATION, and differ in the function
    // that shows them.
    RegisterMessagePrompt("TestImportWarning", "The warning before an import\nImport Warning", 48, 0);
    RegisterMessagePrompt("TestImportError", "An import's error\nImport Error", 48, 0);
    CBoxDriver driver;
    // The message is passed as an argument to "%s", so a percent sign in it would not be taken for
    // a format.
    WarningBox("TestImportWarning", 0, "%s", "Please make sure that you have the right to use the data.");
    ErrorBox("TestImportError", 0, "%s", "The file could not be read.");
    ASSERT_EQ(driver.seen.size(), 2u);
    EXPECT_EQ(driver.seen[0].check, "Please don't show me this message in future");
    EXPECT_EQ(driver.seen[1].check, "Please don't show me this error message in future");
    for (const BoxSeen& seen : driver.seen) {
        // Icon and buttons are the same in both boxes, so the two wordings cannot have been told
        // apart by them.
        EXPECT_EQ(seen.style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION)) << seen.text;
        EXPECT_EQ(seen.buttons, std::vector<int>{IDOK}) << seen.text;
    }
}

TEST_F(MessageBoxDlgTest, DontAskAgainRemembersTheButtonPressedUntilConfigured)
{
    RegisterMessagePrompt("WarnOnApptInPast", "This is the warning\nPast Appointment/Task Warning", 292, 0);
    {
        CBoxDriver driver;
        // Cancel stores nothing, even with the box ticked.
        driver.actions.push_back({IDCANCEL, true, false});
        EXPECT_EQ(AskYesNoCancel("WarnOnApptInPast", 0, "The date is in the past"), IDCANCEL);
        EXPECT_EQ(Stored("WarnOnApptInPast"), 0);
        // The default is Yes; the user ticks the box and presses No.
        driver.actions.push_back({IDNO, true, false});
        EXPECT_FALSE(AskYesNo("WarnOnApptInPast", 0, "The date is in the past"));
        // IDNO is 7, so No is stored as -(7 + 1) = -8.
        EXPECT_EQ(Stored("WarnOnApptInPast"), -(IDNO + 1));
        EXPECT_TRUE(AreSettingsChanged());
        // From now on No answers without a box.
        EXPECT_FALSE(AskYesNo("WarnOnApptInPast", 0, "The date is in the past"));
        // The answer belongs to the prompt's name, not to the function that asked, so the
        // three-button question gets No as well.
        EXPECT_EQ(AskYesNoCancel("WarnOnApptInPast", 0, "Again"), IDNO);
        // Two boxes in all: the cancelled one and the one answered No. The two questions after
        // them opened none.
        EXPECT_EQ(driver.seen.size(), 2u);
        EXPECT_EQ(driver.seen[1].check, "Please don't ask me this question in future");
    }
    // The answer reaches the registry store through the settings pass.
    ASSERT_TRUE(RegisterSettingsCallback(ExchangeMessagePromptAnswers));
    // FALSE writes the answers out and TRUE reads them in. The stored text is the number of
    // answers, followed by each name with its value.
    ExchangeAllSettings(FALSE);
    EXPECT_STREQ(GetProfileLongString("Settings", "MessageBoxes", ""), "1,WarnOnApptInPast=-8");
    // The map is emptied first, so that the -8 found below can only have come from the store.
    GetMessagePromptAnswers().RemoveAll();
    ExchangeAllSettings(TRUE);
    EXPECT_EQ(Stored("WarnOnApptInPast"), -8);

    // Cancel in the configure dialog keeps it; Restore All Defaults with OK clears it.
    {
        VlDialogScript script;
        script.OnDialog([](CDialog* d) {
            vl::testing::Click(d, IDC_PROMPT_RESTORE);
            vl::testing::Click(d, IDCANCEL);
        });
        EXPECT_EQ(ConfigureMessagePrompts(nullptr), IDCANCEL);
        EXPECT_TRUE(script.Errors().empty());
    }
    EXPECT_EQ(Stored("WarnOnApptInPast"), -8);
    {
        VlDialogScript script;
        script.OnDialog([](CDialog* d) {
            auto* dlg = static_cast<CConfigurePromptsDlg*>(d);
            EXPECT_EQ(dlg->m_hide.GetCheck(), 1);
            // The stored -8 is turned back into IDNO, the second entry of the list.
            EXPECT_EQ(dlg->m_answerList.GetCurSel(), 1); // No
            vl::testing::Click(d, IDC_PROMPT_RESTORE);
            // Restore changes the dialog's controls at once, but the answers themselves go only
            // with OK, as the cancelled run above shows.
            EXPECT_EQ(dlg->m_show.GetCheck(), 1);
            vl::testing::Click(d, IDOK);
        });
        EXPECT_EQ(ConfigureMessagePrompts(nullptr), IDOK);
    }
    EXPECT_EQ(GetMessagePromptAnswers().GetCount(), 0);
    ExchangeAllSettings(FALSE);
    // An empty map is still written, as a count of 0, so the old answer does not stay behind in
    // the store.
    EXPECT_STREQ(GetProfileLongString("Settings", "MessageBoxes", ""), "0");
    {
        CBoxDriver driver;
        // Used because no action is queued; the box has to open again for this Yes to be given.
        driver.answer = IDYES;
        EXPECT_TRUE(AskYesNo("WarnOnApptInPast", 0, "Shown again"));
        EXPECT_EQ(driver.seen.size(), 1u);
    }
    // Takes the callback out again, so that a settings pass in a later test does not run it.
    ResetSettingsCallbacks();
}

TEST_F(MessageBoxDlgTest, ConfigureDialogSwitchesAMessageOffWithAChosenAnswer)
{
    EXPECT_EQ(ConfigureMessagePrompts(nullptr), IDCANCEL); // nothing registered: nothing shown
    RegisterMessagePrompt("SlowSearch", "Slow searches\nSlow Search", 292, 0);
    RegisterMessagePrompt("BackupReminder", "Back up\nBackup Reminder", 64, 0);
    VlDialogScript script;
    script.OnDialog([](CDialog* d) {
        auto* dlg = static_cast<CConfigurePromptsDlg*>(d);
        ASSERT_EQ(dlg->m_promptList.GetCount(), 2);
        CString first;
        dlg->m_promptList.GetText(0, first);
        EXPECT_STREQ(first, "Backup Reminder"); // sorted by title
        // The list is sorted, so the entry is looked up by its title and not by the order of
        // registration.
        int slow = dlg->m_promptList.FindStringExact(-1, "Slow Search");
        dlg->m_promptList.SetCurSel(slow);
        // Selecting from code sends no notice of a changed selection, as is usual for Windows list
        // boxes, so the handler is called by hand; the same goes for StoreAnswer below.
        dlg->ShowPrompt();
        CString answer;
        dlg->m_answerList.GetText(1, answer);
        // 292 is 4 + 32 + 256, that is MB_YESNO, MB_ICONQUESTION and MB_DEFBUTTON2, and the star
        // stands at the second button, No.
        EXPECT_STREQ(answer, "No*");
        vl::testing::Click(d, IDC_PROMPT_HIDE);
        dlg->m_answerList.SetCurSel(0); // Yes
        dlg->StoreAnswer();
        vl::testing::Click(d, IDOK);
    });
    EXPECT_EQ(ConfigureMessagePrompts(nullptr), IDOK);
    // IDYES is 6, so the value is -7.
    EXPECT_EQ(Stored("SlowSearch"), -(IDYES + 1));
    EXPECT_TRUE(AreSettingsChanged());
    // No box driver is installed here: the remembered Yes answers, even though this function's
    // default is No.
    EXPECT_TRUE(AskYesNoDefaultNo("SlowSearch", 0, "Search anyway?"));
}

TEST_F(MessageBoxDlgTest, ScreenshotLooksLikeAMessageBox)
{
    CBoxDriver driver;
    std::string path = Shot("message_box.png");
    BOOL grabbed = FALSE;
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    CRect text, yes;
    driver.inspect = [&](CMyMessageBoxDlg* box) {
        VlGrabWindowToPng(box, path.c_str()); // for looking at
        // Pixels and rectangles are taken while the box is open and examined after it has closed.
        grabbed = VlGrabWindowPixels(box, w, h, px);
        text = ChildRect(box, IDC_MSGBOX_TEXT);
        yes = ChildRect(box, IDYES);
    };
    int ask = 1;
    RunMyMessageBox(nullptr,
                    "The database has been changed since it was last saved. Do you want to save the changes "
                    "before closing it?",
                    "Vellory", MB_YESNOCANCEL | MB_ICONQUESTION, 0, &ask);
    ASSERT_TRUE(grabbed);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Pixels are stored row by row from the top, so a point's place is y * w + x.
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y * w + x)]; };
    auto dark = [](COLORREF c) { return GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96; };
    // The text's dark letters fill most of its box's width on some line (it wraps there),
    // and none stand beyond the box.
    int widest = 0;
    for (int y = text.top; y < text.bottom; ++y) {
        // -1 means that no dark pixel has been met on this row. Dark pixels from 20 to 119 give a
        // width of 119 - 20 + 1 = 100.
        int first = -1, last = -1;
        for (int x = text.left; x < text.right; ++x)
            if (dark(at(x, y))) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first >= 0)
            widest = std::max(widest, last - first + 1);
    }
    EXPECT_GT(widest, text.Width() / 2);
    // Looks at up to six columns to the right of the text, fewer where the grabbed picture ends
    // sooner.
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.right; x < std::min(w, text.right + 6); ++x)
            EXPECT_FALSE(dark(at(x, y))) << x << "," << y;
    // The Yes button: a border that stands out from the dialog's face, and its caption in
    // dark letters.
    EXPECT_NE(at(yes.left, yes.CenterPoint().y), face);
    // Two pixels outside the button the face colour must be back, so the colour found at its edge
    // belongs to the button.
    EXPECT_EQ(at(yes.left - 2, yes.CenterPoint().y), face);
    int caption = 0;
    // Two pixels are left out on every side, so that a dark border is not counted as caption.
    for (int y = yes.top + 2; y < yes.bottom - 2; ++y)
        for (int x = yes.left + 2; x < yes.right - 2; ++x)
            caption += dark(at(x, y));
    EXPECT_GT(caption, 5);
}
