#include "shell/idle_processing.h"

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/app.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A database as the idle step sees it, with a clock the test sets.
class CFakeIdleHost : public CDocumentIdleHost {
public:
    BOOL BaseIdleProcess(LONG) override { return baseWork; }
    BOOL IsModified() override { return modified; }
    void SetModifiedFlag(BOOL value) override { modified = value; }
    int GetAutoSaveMinutes() override { return autoSaveMinutes; }
    void SendAutosaveCommand() override { autosaves.push_back(now); }
    BOOL MayCheckIndexes() override { return mayCheck; }
    BOOL CheckRegisterStep(int reg, BOOL& found) override
    {
        calls.push_back("check " + std::to_string(reg));
        if (reg == problemIn) {
            problemIn = -1;
            found = TRUE;
        }
        // Each register needs two steps: busy once, then done.
        return ++steps[reg] % 2 == 1;
    }
    BOOL BeginRegisterCheck(int reg) override
    {
        calls.push_back("begin " + std::to_string(reg));
        return TRUE;
    }
    void RepairDatabase() override { calls.push_back("repair"); }
    std::time_t Now() override { return now; }

    BOOL baseWork = FALSE;
    BOOL modified = FALSE;
    int autoSaveMinutes = 0;
    BOOL mayCheck = TRUE;
    int problemIn = -1;
    std::time_t now = 0;
    int steps[kIdleCheckRegisters] = {};
    std::vector<std::time_t> autosaves;
    std::vector<std::string> calls;
};

constexpr std::time_t kNoon = 1700000000; // "12:00:00"

} // namespace

TEST(DocumentIdleStep, AutosaveArmsFiresAfterItsIntervalAndRepeatsWhileModified)
{
    CFakeIdleHost host;
    CAutosaveTimer timer;
    int cursor = 9;
    host.autoSaveMinutes = 10;
    host.modified = TRUE;
    host.now = kNoon;
    EXPECT_TRUE(DocumentIdleStep(host, timer, cursor, 0)); // arms: due 12:10:00
    EXPECT_TRUE(timer.armed);
    EXPECT_EQ(timer.due, kNoon + 600);
    host.now = kNoon + 600; // 12:10:00 itself is not late enough
    EXPECT_TRUE(DocumentIdleStep(host, timer, cursor, 0));
    EXPECT_TRUE(host.autosaves.empty());
    host.now = kNoon + 601;
    DocumentIdleStep(host, timer, cursor, 0);
    ASSERT_EQ(host.autosaves.size(), 1u);
    EXPECT_TRUE(host.modified); // stays marked changed
    EXPECT_EQ(timer.due, kNoon + 1201);
    // No further change: the next autosave follows the interval all the same.
    host.now = kNoon + 1201;
    DocumentIdleStep(host, timer, cursor, 0);
    EXPECT_EQ(host.autosaves.size(), 1u);
    host.now = kNoon + 1202;
    DocumentIdleStep(host, timer, cursor, 0);
    EXPECT_EQ(host.autosaves, (std::vector<std::time_t>{kNoon + 601, kNoon + 1202}));

    // A manual save clears the flag but not the timer: the next change past the due time
    // is saved at once.
    host.modified = FALSE;
    host.now = kNoon + 5000;
    EXPECT_FALSE(DocumentIdleStep(host, timer, cursor, 0));
    host.modified = TRUE;
    DocumentIdleStep(host, timer, cursor, 0);
    EXPECT_EQ(host.autosaves.size(), 3u);

    // New, Open and clearing start afresh.
    timer.Disarm();
    host.now = kNoon + 9000;
    DocumentIdleStep(host, timer, cursor, 0);
    EXPECT_EQ(host.autosaves.size(), 3u);
    EXPECT_EQ(timer.due, kNoon + 9600);
}

TEST(DocumentIdleStep, WithoutAnIntervalNothingIsSavedAndNoMoreTimeIsWanted)
{
    CFakeIdleHost host;
    CAutosaveTimer timer;
    int cursor = 9;
    host.modified = TRUE;
    for (int i = 0; i < 5; ++i) {
        host.now = kNoon + 1000 * i;
        EXPECT_FALSE(DocumentIdleStep(host, timer, cursor, i));
    }
    EXPECT_TRUE(host.autosaves.empty());
    EXPECT_FALSE(timer.armed);
    host.baseWork = TRUE;
    EXPECT_TRUE(DocumentIdleStep(host, timer, cursor, 0));
}

TEST(DocumentIdleStep, AfterAnOpenThePassChecksEveryRegisterInOrderThenStops)
{
    CFakeIdleHost host;
    CAutosaveTimer timer;
    int cursor = -1; // set by a load
    std::vector<int> cursors;
    while (DocumentIdleStep(host, timer, cursor, 0))
        cursors.push_back(cursor);
    EXPECT_EQ(cursor, 9);
    // -1 -> 0 at once, then two steps per register; a register that is done hands over
    // to the next in the same step.
    EXPECT_EQ(cursors, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
    std::vector<std::string> expected{"begin 0"};
    for (int reg = 0; reg < kIdleCheckRegisters; ++reg) {
        expected.push_back("check " + std::to_string(reg));
        expected.push_back("check " + std::to_string(reg));
        if (reg + 1 < kIdleCheckRegisters)
            expected.push_back("begin " + std::to_string(reg + 1));
    }
    EXPECT_EQ(host.calls, expected);
    // Stopped: further idle steps do nothing until the next change.
    host.calls.clear();
    EXPECT_FALSE(DocumentIdleStep(host, timer, cursor, 0));
    EXPECT_TRUE(host.calls.empty());
}

TEST(DocumentIdleStep, AFreshDocumentChecksOnlyTheLastRegisterAndChecksCanBeSwitchedOff)
{
    CFakeIdleHost host;
    CAutosaveTimer timer;
    int cursor = 8; // a new document object
    while (DocumentIdleStep(host, timer, cursor, 0)) { }
    EXPECT_EQ(host.calls, (std::vector<std::string>{"check 8", "check 8"}));
    EXPECT_EQ(cursor, 9);

    CFakeIdleHost off;
    off.mayCheck = FALSE; // "disablecheck", a deferred redraw or an open change batch
    cursor = -1;
    EXPECT_FALSE(DocumentIdleStep(off, timer, cursor, 0));
    EXPECT_EQ(cursor, -1);
    EXPECT_TRUE(off.calls.empty());
}

TEST(DocumentIdleStep, AProblemFoundRepairsTheDatabaseAndStartsThePassAgain)
{
    CFakeIdleHost host;
    CAutosaveTimer timer;
    host.problemIn = 3;
    int cursor = 3;
    EXPECT_TRUE(DocumentIdleStep(host, timer, cursor, 0));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"check 3", "repair"}));
    EXPECT_EQ(cursor, -1);
    EXPECT_TRUE(DocumentIdleStep(host, timer, cursor, 0));
    EXPECT_EQ(cursor, 0);
}

TEST(IdleMessages, MouseMessagesDoNotRestartIdleWorkAndEverythingElseDoes)
{
    for (UINT m = 0x200; m <= 0x209; ++m)
        EXPECT_FALSE(AppIsIdleMessage(TRUE, m)) << m;
    for (UINT m = 0xA0; m <= 0xA9; ++m)
        EXPECT_FALSE(AppIsIdleMessage(TRUE, m)) << m;
    for (UINT m : {0x20Au, 0x9Fu, 0xAAu, 0x1FFu, static_cast<UINT>(WM_KEYDOWN), static_cast<UINT>(WM_TIMER),
                   static_cast<UINT>(WM_COMMAND)})
        EXPECT_TRUE(AppIsIdleMessage(TRUE, m)) << m;
    EXPECT_FALSE(AppIsIdleMessage(FALSE, WM_KEYDOWN));
}

namespace {

// The message loop with the application's idle rule: counts its idle passes; the first
// pass posts the script's message, a timer later ends the loop.
class CCountingThread : public CWinThread {
public:
    BOOL OnIdle(LONG) override
    {
        if (passes++ == 0)
            window->PostMessage(scripted, 0, 0);
        return FALSE;
    }
    BOOL IsIdleMessage(MSG* msg) override { return AppIsIdleMessage(CWinThread::IsIdleMessage(msg), msg->message); }
    CWnd* window = nullptr;
    UINT scripted = 0;
    int passes = 0;
};

class CQuitOnTimer : public CWnd {
public:
    void OnTimer(UINT_PTR) override
    {
        KillTimer(1);
        PostQuitMessage(0);
    }
};

int IdlePassesAfter(UINT message)
{
    CQuitOnTimer window;
    window.CreateEx(0, nullptr, "idle", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    CCountingThread thread;
    thread.window = &window;
    thread.scripted = message;
    window.SetTimer(1, 150, nullptr);
    thread.Run();
    window.DestroyWindow();
    return thread.passes;
}

} // namespace

TEST(IdleMessages, TheLoopRunsNoIdlePassAfterAMouseMoveButDoesAfterAKey)
{
    VlEnsureGuiEngine();
    EXPECT_EQ(IdlePassesAfter(WM_MOUSEMOVE), 1);
    EXPECT_EQ(IdlePassesAfter(0xA0), 1); // WM_NCMOUSEMOVE
    EXPECT_EQ(IdlePassesAfter(WM_USER + 7), 2);
}

namespace {

// A window whose timer ticks three times and then ends the loop.
class CThreeTicks : public CWnd {
public:
    void OnTimer(UINT_PTR) override
    {
        if (++ticks == 3) {
            KillTimer(1);
            PostQuitMessage(0);
        }
    }
    int ticks = 0;
};

class CIdleCounter : public CWinThread {
public:
    BOOL OnIdle(LONG) override
    {
        ++passes;
        return FALSE;
    }
    BOOL IsIdleMessage(MSG* msg) override { return AppIsIdleMessage(CWinThread::IsIdleMessage(msg), msg->message); }
    int passes = 0;
};

} // namespace

// With no input at all, the frame's timer alone must bring idle passes (the status bar's
// clock is brought up to date in them): one at the start and one after each tick that
// does not end the loop.
TEST(IdleMessages, ATimerTickBringsAnIdlePassWithoutAnyInput)
{
    VlEnsureGuiEngine();
    CThreeTicks window;
    window.CreateEx(0, nullptr, "ticks", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    CIdleCounter thread;
    window.SetTimer(1, 20, nullptr);
    thread.Run();
    window.DestroyWindow();
    EXPECT_EQ(window.ticks, 3);
    EXPECT_EQ(thread.passes, 3);
}

TEST(DeleteKey, BecomesDeleteRecordOnlyInTheMainWindowOutsideTextControls)
{
    VlEnsureGuiEngine();
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    CWnd list;
    ASSERT_TRUE(list.CreateEx(0, nullptr, "list", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, main.GetSafeHwnd(),
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(40041))));
    CEdit find;
    ASSERT_TRUE(find.Create(WS_CHILD | WS_VISIBLE, CRect(0, 120, 100, 140), &main, IDC_RECORD_LIST_FIND));
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 150, 100, 170), &main, 1234));
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(570u, &main)); // any dialog of the program
    CWnd inDialog;
    ASSERT_TRUE(
        inDialog.CreateEx(0, nullptr, "item", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, dialog.GetSafeHwnd(), nullptr));

    EXPECT_EQ(DeleteKeyCommand(&list, &main, FALSE), ID_DELETE_RECORD);
    EXPECT_EQ(DeleteKeyCommand(&list, &main, TRUE), ID_DELETE_RECORDS);
    EXPECT_EQ(DeleteKeyCommand(&find, &main, FALSE), 0u);
    EXPECT_EQ(DeleteKeyCommand(&other, &main, FALSE), 0u); // an edit keeps its Delete
    EXPECT_EQ(DeleteKeyCommand(&inDialog, &main, FALSE), 0u);
    EXPECT_EQ(DeleteKeyCommand(nullptr, &main, FALSE), 0u);
    EXPECT_EQ(DeleteKeyCommand(&list, nullptr, FALSE), 0u);
}

TEST(SaveDialogTitle, AutosaveHasItsOwnTitle)
{
    EXPECT_EQ(SaveDialogTitleId(AFX_IDS_SAVEFILE_TITLE, TRUE), IDS_AUTOSAVE_TITLE);
    EXPECT_EQ(SaveDialogTitleId(AFX_IDS_SAVEFILE_TITLE, FALSE), AFX_IDS_SAVEFILE_TITLE);
    EXPECT_EQ(SaveDialogTitleId(61440, TRUE), 61440u);
}
