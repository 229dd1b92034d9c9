// What a handler, a command, an idle step or a timer lets out is caught by the message
// dispatch, shown to the user with the exception's own message, and the program (and any
// modal loop it is in) goes on with the next message.
#include "platform/base/exception_reports.h"
#include "platform/base/exceptions.h"
#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr UINT kThrow = WM_USER + 1;
constexpr UINT kNext = WM_USER + 2;
constexpr UINT kThrowingCommand = 40100;
constexpr UINT kEndingCommand = 40101;

void PumpUntilQuit()
{
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0))
        if (!AfxWalkPreTranslateTree(nullptr, &msg))
            DispatchMessage(&msg);
}

// A window whose handler of kThrow raises what the test gives it, and which
// notes every kNext that reaches it afterwards.
class CThrowingWnd : public CWnd {
public:
    std::function<void()> raise;
    int nextSeen = 0;
    bool endModalOnNext = false;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == kThrow)
            raise();
        if (m == kNext) {
            ++nextSeen;
            if (endModalOnNext)
                EndModalLoop(IDOK);
            else
                PostQuitMessage(0);
            return 0;
        }
        return CWnd::WindowProc(m, w, l);
    }
};

class DispatchExceptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        // Each test starts with no fault told.
        VlForgetToldFaults();
        ASSERT_TRUE(wnd.CreateEx(0, "VelloryTest", "", WS_POPUP, 0, 0, 80, 60, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (wnd.GetSafeHwnd())
            wnd.DestroyWindow();
    }
    CThrowingWnd wnd;
};

struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    const char* shown; // null: the user is not told (the exception says so itself)
};

TEST_F(DispatchExceptionTest, AThrowingHandlerIsReportedWithItsOwnMessageAndTheNextMessageArrives)
{
    const std::vector<ThrowCase> cases = {
        {"file exception", [] { throw CFileException(CFileException::accessDenied, EACCES, "/data/herd.vel"); },
         "Access to /data/herd.vel was denied."},
        {"memory exception", [] { AfxThrowMemoryException(); }, "Out of memory."},
        {"standard exception", [] { throw std::runtime_error("The herd book is locked."); },
         "The herd book is locked."},
        {"standard allocation failure", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"anything else", [] { throw 42; }, "An unexpected error occurred."},
        {"user exception", [] { AfxThrowUserException(); }, nullptr},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        VlDialogScript script;
        if (c.shown)
            script.AnswerMessageBox(IDOK, c.shown);
        wnd.raise = c.raise;
        wnd.nextSeen = 0;
        wnd.PostMessage(kThrow);
        wnd.PostMessage(kNext);
        PumpUntilQuit();
        EXPECT_EQ(wnd.nextSeen, 1);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(script.Errors(), std::vector<std::string>{});
        EXPECT_EQ(script.Seen().size(), c.shown ? 1u : 0u);
    }
}

TEST_F(DispatchExceptionTest, ASentMessageWhoseHandlerThrowsReturnsToItsSender)
{
    VlDialogScript script;
    script.AnswerMessageBox(IDOK, "Out of memory.");
    wnd.raise = [] { AfxThrowMemoryException(); };
    EXPECT_EQ(wnd.SendMessage(kThrow), 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(IsWindow(wnd.GetSafeHwnd()));
}

TEST_F(DispatchExceptionTest, AWindowWhoseCreationThrowsIsNotCreated)
{
    class CFailingCreate : public CWnd {
    public:
        int OnCreate(LPCREATESTRUCT) override { throw std::runtime_error("No room for the pedigree."); }
    } failing;
    VlDialogScript script;
    script.AnswerMessageBox(IDOK, "No room for the pedigree.");
    EXPECT_FALSE(failing.CreateEx(0, "VelloryTest", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    EXPECT_TRUE(script.Done());
}

TEST_F(DispatchExceptionTest, AHandlerAndACommandThatThrowInsideAModalLoopLeaveTheLoopRunning)
{
    int commandsRun = 0;
    wnd.MapCommand(kThrowingCommand, [&] {
        ++commandsRun;
        throw CFileException(CFileException::diskFull, ENOSPC, "/data/herd.vel");
    });
    wnd.MapCommand(kEndingCommand, [&] { wnd.EndModalLoop(IDRETRY); });
    wnd.raise = [] { throw std::runtime_error("The litter has no dam."); };

    VlDialogScript script;
    script.AnswerMessageBox(IDOK, "The litter has no dam.");
    script.AnswerMessageBox(IDOK, "/data/herd.vel");
    wnd.PostMessage(kThrow);
    wnd.PostMessage(WM_COMMAND, kThrowingCommand);
    wnd.PostMessage(WM_COMMAND, kEndingCommand);
    EXPECT_EQ(wnd.RunModalLoop(MLF_NOKICKIDLE), IDRETRY);
    EXPECT_EQ(commandsRun, 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Errors(), std::vector<std::string>{});
    EXPECT_FALSE(wnd.IsInModalLoop());
}

TEST_F(DispatchExceptionTest, AnIdleStepThatThrowsInAModalLoopIsReportedOnceAndTheLoopGoesOn)
{
    class CIdleWnd : public CThrowingWnd {
    public:
        int kicks = 0;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m == WM_KICKIDLE) {
                ++kicks;
                PostMessage(kNext); // the next message, after which the loop ends
                throw std::runtime_error("Idle update failed.");
            }
            return CThrowingWnd::WindowProc(m, w, l);
        }
    } idle;
    ASSERT_TRUE(idle.CreateEx(0, "VelloryTest", "", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    idle.endModalOnNext = true;
    VlDialogScript script;
    script.AnswerMessageBox(IDOK, "Idle update failed.");
    EXPECT_EQ(idle.RunModalLoop(0), IDOK);
    // The failing idle step is not repeated at once: it waits for the next
    // message.
    EXPECT_EQ(idle.kicks, 1);
    EXPECT_EQ(idle.nextSeen, 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Errors(), std::vector<std::string>{});
    idle.DestroyWindow();
}

TEST_F(DispatchExceptionTest, AnIdleStepOfTheMainLoopThatThrowsIsReportedAndTheLoopGoesOn)
{
    class CThrowingIdleThread : public CWinThread {
    public:
        std::vector<LONG> counts;
        BOOL OnIdle(LONG n) override
        {
            counts.push_back(n);
            if (counts.size() == 1) {
                PostThreadMessage(0, WM_USER, 0, 0);
                throw CFileException(CFileException::accessDenied, EACCES, "/data/herd.vel");
            }
            PostQuitMessage(3);
            return FALSE;
        }
    } thread;
    VlDialogScript script;
    script.AnswerMessageBox(IDOK, "Access to /data/herd.vel was denied.");
    EXPECT_EQ(thread.Run(), 3);
    EXPECT_EQ(thread.counts, (std::vector<LONG>{0, 0}));
    EXPECT_TRUE(script.Done());
}

void ThrowingTimer(HWND hWnd, UINT, UINT_PTR id, DWORD)
{
    CWnd::FromHandle(hWnd)->KillTimer(id);
    PostQuitMessage(0);
    throw std::runtime_error("The reminder could not be shown.");
}

TEST_F(DispatchExceptionTest, ATimerProcedureThatThrowsIsReported)
{
    VlDialogScript script;
    script.AnswerMessageBox(IDOK, "The reminder could not be shown.");
    wnd.SetTimer(5, 1, ThrowingTimer);
    PumpUntilQuit();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Errors(), std::vector<std::string>{});
}

TEST_F(DispatchExceptionTest, UserInputWhoseHandlerThrowsIsReportedAndTheNextKeyArrives)
{
    class CKeyWnd : public CWnd {
    public:
        std::vector<UINT> keys;
        void OnKeyDown(UINT vk, UINT, UINT) override
        {
            keys.push_back(vk);
            if (vk == 'A')
                throw std::runtime_error("That key is not for this window.");
        }
    } keysWnd;
    ASSERT_TRUE(keysWnd.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr));
    VlDialogScript script;
    script.AnswerMessageBox(IDOK, "That key is not for this window.");
    VlSendKey(&keysWnd, 'A', "a");
    VlSendKey(&keysWnd, 'B', "b");
    VlPumpPendingMessages();
    EXPECT_EQ(keysWnd.keys, (std::vector<UINT>{'A', 'B'}));
    EXPECT_TRUE(script.Done());
    keysWnd.DestroyWindow();
}

// A damaged record met by the list's painting, the idle updates and every key typed in a
// search field: one message per fault the user asked about. Nothing is stacked while its box
// is up, the idle updates after it stay quiet, typing on in the same window stays quiet, and
// input to another window that meets the fault again, or another fault, is reported.
TEST_F(DispatchExceptionTest, AFaultMetAgainAndAgainIsReportedOncePerThingTheUserAskedFor)
{
    class CReadingWnd : public CWnd {
    public:
        std::function<void()> raise;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m == WM_IDLEUPDATECMDUI || m == WM_KEYDOWN || m == WM_LBUTTONDOWN)
                raise();
            return CWnd::WindowProc(m, w, l);
        }
    } list, field;
    ASSERT_TRUE(list.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr, nullptr));
    ASSERT_TRUE(field.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 70, 0, 60, 60, nullptr, nullptr));
    const auto damaged = [] { throw CFileException(CFileException::invalidFile, 0, "/data/Stud Book.hdf"); };
    list.raise = field.raise = damaged;

    std::vector<std::string> shown;
    const VlMessageBoxHook old = VlSetMessageBoxHook([&](const char* text, const char*, UINT) {
        shown.emplace_back(text ? text : "");
        // Under the box the list is painted and updated again: it meets the fault again.
        list.SendMessage(WM_IDLEUPDATECMDUI, 1);
        return IDOK;
    });
    const std::string message = "An invalid file handle was used with /data/Stud Book.hdf.";
    // The user clicks the list, which meets the damage; then the idle updates go on.
    VlSendMouseClick(&list, CPoint(5, 5));
    for (int i = 0; i < 4; ++i)
        list.SendMessage(WM_IDLEUPDATECMDUI, 1);
    EXPECT_EQ(shown, std::vector<std::string>{message}) << "one box, none stacked, none after it";

    // Keys typed in the search field, each meeting the damage: one box for the first.
    for (const char* key : {"s", "o", "r"})
        VlSendKey(&field, 'S', key);
    EXPECT_EQ(shown.size(), 2u);
    for (int i = 0; i < 3; ++i)
        field.SendMessage(WM_IDLEUPDATECMDUI, 1);
    EXPECT_EQ(shown.size(), 2u);

    // A click on the list asks again; another fault is told at once, even unasked.
    VlSendMouseClick(&list, CPoint(5, 5));
    EXPECT_EQ(shown.size(), 3u);
    list.raise = [] { throw std::runtime_error("The title database is damaged."); };
    list.SendMessage(WM_IDLEUPDATECMDUI, 1);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.back(), "The title database is damaged.");

    VlSetMessageBoxHook(old);
    list.DestroyWindow();
    field.DestroyWindow();
}


// Two timers failing the same way, each firing again and again with no key press or click in
// between, and commands meeting the same fault: a timer tells it once, another timer tells it
// too, a command tells it unless it is the same command asked again by nobody, a different
// command is never kept quiet, and painting and idle updates stay quiet about what was told.
TEST_F(DispatchExceptionTest, EachTimerTellsAFaultOnceAndADifferentCommandIsNeverKeptQuiet)
{
    constexpr UINT kPrint = 40110, kExport = 40111;
    class CBusyWnd : public CWnd {
    public:
        std::function<void()> raise;
        std::vector<std::string> ran;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m == WM_TIMER)
                ran.push_back("timer " + std::to_string(w));
            else if (m == WM_COMMAND)
                ran.push_back("command " + std::to_string(LOWORD(w)));
            else if (m == WM_PAINT || m == WM_IDLEUPDATECMDUI)
                ran.push_back("upkeep");
            else
                return CWnd::WindowProc(m, w, l);
            raise();
            return 0;
        }
    } busy, other;
    ASSERT_TRUE(busy.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr, nullptr));
    ASSERT_TRUE(other.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 70, 0, 60, 60, nullptr, nullptr));
    busy.raise = [] { throw CFileException(CFileException::diskFull, ENOSPC, "/data/Stud Book.hdf"); };
    other.raise = [] {};
    std::vector<std::string> shown;
    const VlMessageBoxHook old = VlSetMessageBoxHook([&](const char* text, const char*, UINT) {
        shown.emplace_back(text ? text : "");
        return IDOK;
    });
    const std::string full = "The disk is full; /data/Stud Book.hdf could not be written completely.";

    // The autosave timer fails three times: one box. The reminder timer fails the same way:
    // its own box, once.
    for (int i = 0; i < 3; ++i)
        busy.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(shown.size(), 1u);
    for (int i = 0; i < 2; ++i)
        busy.SendMessage(WM_TIMER, 2);
    EXPECT_EQ(shown.size(), 2u);
    // Painting and idle updates meet it again: nothing.
    busy.SendMessage(WM_PAINT);
    busy.SendMessage(WM_IDLEUPDATECMDUI, 1);
    EXPECT_EQ(shown.size(), 2u);

    // Print fails the same way: told, though nobody pressed a key since. Print again with
    // nothing asked in between (posted twice): nothing more. Export, another command: told.
    busy.SendMessage(WM_COMMAND, kPrint);
    EXPECT_EQ(shown.size(), 3u);
    busy.SendMessage(WM_COMMAND, kPrint);
    EXPECT_EQ(shown.size(), 3u);
    busy.SendMessage(WM_COMMAND, kExport);
    EXPECT_EQ(shown.size(), 4u);

    // The user clicks elsewhere and asks for Print again: told again. The timers stay quiet.
    VlSendMouseClick(&other, CPoint(5, 5));
    busy.SendMessage(WM_COMMAND, kPrint);
    EXPECT_EQ(shown.size(), 5u);
    busy.SendMessage(WM_TIMER, 1);
    busy.SendMessage(WM_TIMER, 2);
    EXPECT_EQ(shown.size(), 5u);
    for (const std::string& text : shown)
        EXPECT_EQ(text, full);
    EXPECT_EQ(busy.ran.size(), 13u) << "every one of them ran";

    // A timer failing another way is told at once.
    busy.raise = [] { throw std::runtime_error("The reminder could not be shown."); };
    busy.SendMessage(WM_TIMER, 1);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown.back(), "The reminder could not be shown.");

    VlSetMessageBoxHook(old);
    busy.DestroyWindow();
    other.DestroyWindow();
}

} // namespace
