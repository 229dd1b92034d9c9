// A message given to a dialog or sheet before it opens shows once, in an information box
// with the window's caption, after the window has opened; nothing is posted without one.
#include "tests/ui/messages/box_driver.h"
#include "platform/controls/controls.h"
#include "platform/windows/msgloop.h"
#include "platform/testing/testing.h"
#include "ui/messages/message_prompts.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"
#include "ui/messages/pending_message.h"

#include <gtest/gtest.h>

namespace {

// Builds a dialog template in memory with a single edit control, so these windows need no resource
// of their own. The caller's style decides whether it serves as a popup dialog or as a child page.
std::vector<BYTE> Template(const char* caption, DWORD style)
{
    VlDialogTemplate t;
    t.style = style | DS_SETFONT;
    t.cx = 150;
    t.cy = 60;
    t.caption = caption;
    VlDialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    edit.x = 7, edit.y = 7, edit.cx = 80, edit.cy = 14;
    edit.id = 1001;
    edit.className = "Edit";
    t.items.push_back(edit);
    return VlBuildDialogTemplate(t);
}

class CNoteDialog : public CMyDialog {
public:
    BOOL Open() { return CreateIndirect(Template("Litter details", WS_POPUP | WS_CAPTION | WS_VISIBLE)); }
};

class CNotePage : public CMyPropertyPage {
public:
    // The id goes to the base class and to ConstructIndirect alike, while the page's layout comes
    // from the in-memory template.
    CNotePage() : CMyPropertyPage(7501) { ConstructIndirect(Template("General", WS_CHILD), 7501); }
};

// Looks at the first WM_COMMAND queued for the window and compares its low word with the
// pending-message id. PM_NOREMOVE leaves the command in the queue, so a later pump still delivers
// it and the box can still appear. The window must be open, since a null handle makes PeekMessage
// accept messages for any window of the thread.
bool CommandWaiting(CWnd& wnd)
{
    MSG msg;
    return PeekMessage(&msg, wnd.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE) &&
           LOWORD(msg.wParam) == ID_SHOW_PENDING_MESSAGE;
}

class PendingMessage : public ::testing::Test {
protected:
    // Each test gets a new fixture and so a new driver, which is why its list of seen boxes starts
    // empty.
    CBoxDriver driver;
};

TEST_F(PendingMessage, ADialogWithoutOnePostsNothing)
{
    CNoteDialog dialog;
    ASSERT_TRUE(dialog.Open());
    EXPECT_FALSE(CommandWaiting(dialog));
    VlPumpPendingMessages();
    EXPECT_TRUE(driver.seen.empty());
    dialog.DestroyWindow();
}

TEST_F(PendingMessage, ShowsOnceAfterOpeningWithTheWindowCaption)
{
    CNoteDialog dialog;
    // The message is handed over before the window exists; opening the dialog is what posts the
    // command.
    dialog.SetPendingMessage("three pups were not saved");
    ASSERT_TRUE(dialog.Open());
    // Nothing shows while the dialog initialises: the box comes from the queue.
    EXPECT_TRUE(driver.seen.empty());
    EXPECT_TRUE(CommandWaiting(dialog));
    VlPumpPendingMessages();
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen[0].text, "Three pups were not saved. ");
    EXPECT_EQ(driver.seen[0].caption, "Litter details");
    // 64 is MB_ICONINFORMATION with the plain OK button.
    EXPECT_EQ(driver.seen[0].style, 64u);
    // A second pump finds nothing more to show, so the message is used up by its first display.
    VlPumpPendingMessages();
    EXPECT_EQ(driver.seen.size(), 1u);
    dialog.DestroyWindow();
}

TEST_F(PendingMessage, PercentSignsShowAsTheyAre)
{
    CNoteDialog dialog;
    // The text must not be taken as a format: %s and %d would then read arguments that nobody
    // passed. Only the closing full stop and space are added.
    dialog.SetPendingMessage("50%s of %d litters");
    ASSERT_TRUE(dialog.Open());
    VlPumpPendingMessages();
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen[0].text, "50%s of %d litters. ");
    dialog.DestroyWindow();
}

TEST_F(PendingMessage, ASwitchedOffPromptShowsNothing)
{
    const char* key = "TestPendingNoteSwitchedOff";
    CMessagePrompt prompt;
    prompt.m_strKey = key;
    prompt.m_nStyle = 64;
    // FALSE stores the prompt as switched off, with IDOK as its kept answer.
    StoreMessagePromptAnswer(GetMessagePromptAnswers(), prompt, FALSE, IDOK);
    CNoteDialog dialog;
    dialog.SetPendingMessage("you will not see this", key);
    ASSERT_TRUE(dialog.Open());
    VlPumpPendingMessages();
    EXPECT_TRUE(driver.seen.empty());
    dialog.DestroyWindow();

    // With the prompt switched back on, the same message shows, with its check box.
    StoreMessagePromptAnswer(GetMessagePromptAnswers(), prompt, TRUE, IDOK);
    CNoteDialog again;
    again.SetPendingMessage("now you do", key);
    ASSERT_TRUE(again.Open());
    VlPumpPendingMessages();
    // One box in total: the first dialog added none, and this one added its own.
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_FALSE(driver.seen[0].check.empty());
    again.DestroyWindow();
    // The answers are shared by the whole process and this fixture does not clear them, so the key
    // is taken out by hand.
    GetMessagePromptAnswers().RemoveKey(key);
}

TEST_F(PendingMessage, ASheetShowsItsMessageWithItsCaption)
{
    // Declared before the sheet, the page is destroyed after it, so the sheet never holds a
    // pointer to a dead page.
    CNotePage page;
    CMyPropertySheet sheet("Kennel options");
    sheet.AddPage(&page);
    sheet.SetPendingMessage("check the ~Breed~ list");
    ASSERT_TRUE(sheet.Create(nullptr));
    EXPECT_TRUE(CommandWaiting(sheet));
    VlPumpPendingMessages();
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen[0].caption, "Kennel options");
    sheet.DestroyWindow();
}

} // namespace
