// The dialog keys on a window that is not a dialog (a form view's controls), and the
// frame telling its active view of activation.
#include "platform/windows/app.h"
#include "platform/controls/control_messages.h"
#include "platform/dialogs/dialog.h"
#include "platform/docview/docview.h"
#include "platform/testing/testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kFirst = 101, kLabel = 102, kSecond = 103, kButton = 104;

class ChildDialogKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        VlEnsureStandardControls();
        ASSERT_TRUE(m_top.CreateEx(0, "VlTestTop", "Top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(m_host.CreateEx(0, "VlTestHost", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_top, 7));
        m_host.MapCommand(IDOK, [this] { ++m_ok; });
        m_host.MapCommand(IDCANCEL, [this] { ++m_cancel; });
        auto make = [this](const char* cls, const char* text, DWORD style, int y, int id) {
            return CWnd::FromHandle(VlCreateControlWindow(0, cls, text, WS_CHILD | WS_VISIBLE | style,
                                                          CRect(10, y, 150, y + 20), &m_host, static_cast<UINT>(id)));
        };
        m_firstEdit = make("Edit", "", WS_TABSTOP, 10, kFirst);
        make("Static", "&Second:", 0, 40, kLabel);
        m_secondEdit = make("Edit", "", WS_TABSTOP, 70, kSecond);
        m_button = make("Button", "&Press", WS_TABSTOP | BS_PUSHBUTTON, 100, kButton);
        ASSERT_NE(m_button, nullptr);
        m_host.MapCommand(kButton, [this] { ++m_pressed; });
        m_top.ShowWindow(SW_SHOW);
        VlPumpPendingMessages();
    }
    void TearDown() override { m_top.DestroyWindow(); }

    BOOL Key(CWnd* target, UINT message, WPARAM key)
    {
        MSG msg = {};
        msg.hwnd = target->GetSafeHwnd();
        msg.message = message;
        msg.wParam = key;
        return VlIsDialogMessage(&m_host, &msg);
    }

    CWnd m_top, m_host;
    CWnd* m_firstEdit = nullptr;
    CWnd* m_secondEdit = nullptr;
    CWnd* m_button = nullptr;
    int m_ok = 0, m_cancel = 0, m_pressed = 0;
};

TEST_F(ChildDialogKeys, TabEnterEscapeAndMnemonicsWorkOnAPlainWindow)
{
    m_firstEdit->SetFocus();
    EXPECT_TRUE(Key(m_firstEdit, WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(CWnd::GetFocus(), m_secondEdit);
    EXPECT_TRUE(Key(m_secondEdit, WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(CWnd::GetFocus(), m_button);
    EXPECT_TRUE(Key(m_button, WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(CWnd::GetFocus(), m_firstEdit); // round again, past the label

    // No default button: Enter and Escape become IDOK and IDCANCEL for the window.
    EXPECT_TRUE(Key(m_firstEdit, WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(Key(m_firstEdit, WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(m_ok, 1);
    EXPECT_EQ(m_cancel, 1);

    // A label's mnemonic focuses the control after it; a button's presses it.
    EXPECT_TRUE(Key(m_firstEdit, WM_SYSCHAR, 's'));
    EXPECT_EQ(CWnd::GetFocus(), m_secondEdit);
    EXPECT_TRUE(Key(m_secondEdit, WM_SYSCHAR, 'p'));
    EXPECT_EQ(m_pressed, 1);

    // Messages of windows outside, and a null window, are not handled.
    EXPECT_FALSE(Key(&m_top, WM_KEYDOWN, VK_TAB));
    MSG msg = {};
    msg.hwnd = m_firstEdit->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    EXPECT_FALSE(VlIsDialogMessage(nullptr, &msg));
}

class CActivationView : public CView {
public:
    void OnActivateFrame(UINT nState, CFrameWnd*) override { m_states.push_back(nState); }
    std::vector<UINT> m_states;
};

TEST(FrameActivation, TheActiveViewHearsWhenItsFrameIsActivatedOrNot)
{
    VlEnsureGuiEngine();
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Frame"));
    auto* view = new CActivationView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, AFX_IDW_PANE_FIRST));
    frame->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0); // no active view yet: nobody to tell
    EXPECT_TRUE(view->m_states.empty());
    frame->SetActiveView(view, FALSE);
    frame->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(view->m_states, (std::vector<UINT>{WA_INACTIVE, WA_ACTIVE}));
    EXPECT_FALSE(frame->m_bHelpMode);
    frame->DestroyWindow(); // frees the frame and its view
}

} // namespace
