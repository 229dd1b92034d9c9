#include "shell/app_message_boxes.h"

#include "core/storage/profile_storage.h"
#include "platform/dialogs/msgbox.h"
#include "platform/testing/testing.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/winapp.h"
#include "tests/ui/messages/box_driver.h"
#include "ui/dialogs/input_text_dlg.h"
#include "ui/messages/message_functions.h"
#include "ui/windows/destroy_lists.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The application as far as message boxes go: AfxMessageBox comes to its DoMessageBox,
// the program's message functions to its ShowPromptMessageBox.
class CBoxApp : public CWinApp {
public:
    CBoxApp() : CWinApp("Vellory") { }
    int DoMessageBox(const char* text, UINT type, UINT helpId) override { return AppDoMessageBox(text, type, helpId); }
};

class AppMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldProc = SetPromptMessageBoxProc(&AppShowPromptMessageBox);
        m_app.m_dwPromptContext = 0x20123;
    }
    void TearDown() override
    {
        SetPromptMessageBoxProc(m_oldProc);
        GetMessagePromptAnswers().RemoveAll();
        VlSetMessageBoxHook({});
    }
    CBoxApp m_app;
    PromptMessageBoxProc m_oldProc = nullptr;
};

} // namespace

TEST(AppMessageBoxIcon, BoxesWithoutIconGetTheExclamationByTheirButtons)
{
    struct Case {
        UINT style;
        UINT expected;
    } const cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO | MB_DEFBUTTON2, MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {0x6, 0x6}, // a higher button row
        {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
        {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION},
        {MB_ICONSTOP, MB_ICONSTOP},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddDefaultMessageBoxIcon(c.style), c.expected) << c.style;
}

TEST_F(AppMessageBoxTest, LibraryBoxesGetTheAppCaptionTheIconAndTheHelpContextWhileShown)
{
    std::string caption;
    UINT style = 0;
    DWORD context = 0;
    VlSetMessageBoxHook([&](const char*, const char* c, UINT type) {
        caption = c;
        style = type;
        context = GetCurrentHelpContext();
        return IDOK;
    });
    EXPECT_EQ(AfxMessageBox("Cannot open the file.", MB_OK, 8115), IDOK);
    EXPECT_EQ(caption, "Vellory");
    EXPECT_EQ(style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(context, 0x31FB3u); // 0x30000 + 8115
    EXPECT_EQ(m_app.m_dwPromptContext, 0x20123u);

    // No help id: the context stays what it was.
    AfxMessageBox("Retry?", MB_RETRYCANCEL, 0);
    EXPECT_EQ(style, static_cast<UINT>(MB_RETRYCANCEL));
    EXPECT_EQ(context, 0x20123u);
}

TEST_F(AppMessageBoxTest, PromptBoxesCloseRegisteredPopupsFirstButSwitchedOffOnesNeitherShowNorClose)
{
    CBoxDriver driver;
    driver.answer = IDNO;
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "popup", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr));
    AddWndToDestroyOnMessageBox(&popup);

    GetMessagePromptAnswers().SetAt("WarnOnApptInPast", IntMapSlot(-(IDYES + 1)));
    EXPECT_EQ(ShowAppMessage("In the past", "", MB_YESNO, 0, 0, "WarnOnApptInPast"), IDYES);
    EXPECT_TRUE(driver.seen.empty());
    EXPECT_TRUE(::IsWindow(popup.GetSafeHwnd()));

    EXPECT_EQ(ShowAppMessage("Delete it?", "", MB_YESNO, 0, 0, "PromptConfirmDelete-Colours"), IDNO);
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen[0].caption, "Vellory");
    EXPECT_EQ(driver.seen[0].style, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_FALSE(::IsWindow(popup.GetSafeHwnd()));

    ShowAppMessage("Given caption", "Backup", MB_OK | MB_ICONINFORMATION, 0, 0, nullptr);
    ASSERT_EQ(driver.seen.size(), 2u);
    EXPECT_EQ(driver.seen[1].caption, "Backup");
    EXPECT_EQ(driver.seen[1].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    // The popup object goes with the test: the list must not keep it for later boxes.
    RemoveWndToDestroyOnMessageBox(&popup);
}

// A hint shown while a dialog runs belongs to that dialog, not to the main window the dialog
// belongs to: it opens over the dialog and takes the keyboard there.
TEST_F(AppMessageBoxTest, ABoxOpenedInsideADialogBelongsToTheDialog)
{
    CWnd mainWindow;
    ASSERT_TRUE(mainWindow.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    m_app.m_pMainWnd = &mainWindow;
    CInputTextDlg dialog(IDD_INPUT_TEXT, &mainWindow);
    HWND dialogWindow = nullptr;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        dialogWindow = d->GetSafeHwnd();
        ShowAppMessage("A hint", "", MB_OK | MB_ICONINFORMATION, 0, 0, nullptr);
        d->EndDialog(IDCANCEL);
    });
    HWND boxOwner = nullptr;
    CBoxDriver driver;
    driver.inspect = [&](CMyMessageBoxDlg* box) {
        boxOwner = box->m_pParentWnd ? box->m_pParentWnd->GetSafeHwnd() : nullptr;
    };
    dialog.DoModal();
    m_app.m_pMainWnd = nullptr;
    mainWindow.DestroyWindow();
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_EQ(driver.seen.size(), 1u);
    ASSERT_NE(dialogWindow, nullptr);
    EXPECT_EQ(boxOwner, dialogWindow);
}

// When a box over a dialog closes, the desktop makes some other window active (the main
// window behind, or none): the dialog the box belonged to is active again afterwards, with
// the keyboard in the control that had it, so that typing, Tab and Return reach it.
TEST_F(AppMessageBoxTest, ADialogHasTheKeyboardBackAfterABoxOverItCloses)
{
    VlEnsureGuiEngine();
    CWnd mainWindow;
    ASSERT_TRUE(mainWindow.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    VlShowActiveAndWait(&mainWindow, 1000);
    m_app.m_pMainWnd = &mainWindow;
    CInputTextDlg dialog(IDD_INPUT_TEXT, &mainWindow);
    HWND typedInBefore = nullptr;
    HWND activeAfter = nullptr;
    HWND typedInAfter = nullptr;
    HWND dialogWindow = nullptr;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        dialogWindow = d->GetSafeHwnd();
        VlShowActiveAndWait(d, 1000);
        CWnd* focus = CWnd::GetFocus();
        typedInBefore = focus && d->IsChild(focus) ? focus->GetSafeHwnd() : nullptr;
        // The box: a window of its own that takes the keyboard and goes.
        VlSetMessageBoxHook([&](const char*, const char*, UINT) {
            CWnd box;
            box.CreateEx(0, nullptr, "box", WS_POPUP | WS_VISIBLE, 20, 20, 80, 40, nullptr, nullptr);
            VlShowActiveAndWait(&box, 1000);
            box.DestroyWindow();
            VlPumpPendingMessages();
            return IDOK;
        });
        AfxMessageBox("3 vivezuds were exported.", MB_OK | MB_ICONINFORMATION);
        VlPumpPendingMessages();
        CWnd* active = CWnd::GetActiveWindow();
        activeAfter = active ? active->GetSafeHwnd() : nullptr;
        CWnd* after = CWnd::GetFocus();
        typedInAfter = after ? after->GetSafeHwnd() : nullptr;
        d->EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    m_app.m_pMainWnd = nullptr;
    mainWindow.DestroyWindow();
    EXPECT_TRUE(script.Errors().empty());
    ASSERT_NE(dialogWindow, nullptr);
    ASSERT_NE(typedInBefore, nullptr) << "the dialog opens with the keyboard in a control";
    EXPECT_EQ(activeAfter, dialogWindow);
    EXPECT_EQ(typedInAfter, typedInBefore);
}
