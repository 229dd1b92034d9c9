// The dialog base: its modal run and modeless pump, the remembered position, the minimum
// tracking size, idle updates of its controls, F1 help, tooltips, the access keys of
// owner-drawn menus, the background and the coloured controls.
#include "platform/controls/controls.h"
#include "platform/controls/toolbar.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/propsheet.h"
#include "platform/drawing/dc.h"
#include "platform/testing/testing.h"
#include "platform/testing/testing_dialogs.h"
#include "platform/windows/app.h"
#include "platform/windows/messages.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/sysmetrics.h"
#include "platform/windows/tooltip.h"
#include "ui/commands/menu_ex.h"
#include "ui/preferences/preferences.h"
#include "ui/windows/my_dialog.h"
#include "ui/windows/my_property_sheet.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

using namespace vl::testing;

namespace {

constexpr int kEdit = 1001;
constexpr int kButton = 1002;
constexpr int kOtherButton = 1003;
constexpr UINT kThrowingCommand = 40110;

std::vector<BYTE> Template(DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU)
{
    VlDialogTemplate t;
    t.style = style | DS_SETFONT;
    t.cx = 180;
    t.cy = 90;
    t.caption = "Litter details";
    VlDialogItem edit;
    edit.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    edit.x = 7, edit.y = 7, edit.cx = 80, edit.cy = 14;
    edit.id = kEdit;
    edit.className = "Edit";
    t.items.push_back(edit);
    for (DWORD id : {static_cast<DWORD>(kButton), static_cast<DWORD>(kOtherButton)}) {
        VlDialogItem button;
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        button.x = static_cast<short>(id == kButton ? 7 : 60), button.y = 30, button.cx = 50, button.cy = 14;
        button.id = id;
        button.className = "Button";
        button.text = id == kButton ? "&Weigh" : "&Sex";
        t.items.push_back(button);
    }
    VlDialogItem ok;
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.x = 120, ok.y = 70, ok.cx = 50, ok.cy = 14;
    ok.id = IDOK;
    ok.className = "Button";
    ok.text = "OK";
    t.items.push_back(ok);
    return VlBuildDialogTemplate(t);
}

// A modal dialog of the base, built from a template in memory.
class CLitterDlg : public CMyDialog {
public:
    CLitterDlg(CWnd* parent = nullptr) : CMyDialog(0, parent) { InitModalIndirect(Template(), parent); }
    std::vector<std::pair<int, HWND>> tipRequests;
    CString tip;
    CString GetToolTipText(int controlId, HWND hWnd) override
    {
        tipRequests.emplace_back(controlId, hWnd);
        return tip;
    }
};

// The same as a modeless dialog.
class CModelessDlg : public CMyDialog {
public:
    BOOL Open() { return CreateIndirect(Template(WS_POPUP | WS_CAPTION | WS_VISIBLE)); }
};

class MyDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlEnsureGuiEngine();
        m_tips = ToolTipsEnabled;
        ToolTipsEnabled = 1;
    }
    void TearDown() override { ToolTipsEnabled = m_tips; }
    int m_tips = 1;
};

// ---- constructing installs nothing -------------------------------------------------

TEST_F(MyDialogTest, ConstructingADialogPageOrWindowInstallsNoTextFilter)
{
    void (*dialogFilter)(CString&) = g_pfnDialogTextFilter;
    void (*menuFilter)(CString&) = g_pfnCmdUITextFilter;
    BOOL (*pageFilter)(const char*, CString&) = g_pfnPageCaptionFilter;
    g_pfnDialogTextFilter = nullptr;
    g_pfnCmdUITextFilter = nullptr;
    g_pfnPageCaptionFilter = nullptr;
    {
        CLitterDlg modal;
        CModelessDlg modeless;
        CMyPropertyPage page(7501);
        CMyWnd wnd;
        ASSERT_TRUE(modeless.Open());
        EXPECT_EQ(g_pfnDialogTextFilter, nullptr);
        EXPECT_EQ(g_pfnCmdUITextFilter, nullptr);
        EXPECT_EQ(g_pfnPageCaptionFilter, nullptr);
        // Without a filter the template's texts reach the screen as they are.
        EXPECT_EQ(GetText(&modeless, kButton), "&Weigh");
        modeless.DestroyWindow();
    }
    g_pfnDialogTextFilter = dialogFilter;
    g_pfnCmdUITextFilter = menuFilter;
    g_pfnPageCaptionFilter = pageFilter;
}

// ---- modal run and modeless pump ----------------------------------------------------

TEST_F(MyDialogTest, AModalRunFirstClosesTheRegisteredPopupsAndSurvivesAFailingCommand)
{
    CMyWnd balloon;
    ASSERT_TRUE(balloon.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20, nullptr, nullptr));
    CDestroyOnModalLink link(&balloon);
    link.Register();

    CLitterDlg dlg;
    int failures = 0;
    dlg.MapCommand(kThrowingCommand, [&] {
        ++failures;
        throw CFileException(CFileException::accessDenied, EACCES, "/data/litters.vel");
    });
    bool balloonGone = false;
    VlDialogScript script;
    script.OnDialog([&](CDialog* d) {
        balloonGone = !IsWindow(balloon.GetSafeHwnd()) || !balloon.GetSafeHwnd();
        d->PostMessage(WM_COMMAND, kThrowingCommand);
        d->PostMessage(WM_COMMAND, IDOK);
    });
    script.AnswerMessageBox(IDOK, "Access to /data/litters.vel was denied.");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(balloonGone);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Errors(), std::vector<std::string>{});
}

TEST_F(MyDialogTest, TheModelessPumpStopsWhenTheQueueIsEmptyOrTheDialogIsClosed)
{
    CModelessDlg dlg;
    ASSERT_TRUE(dlg.Open());
    int later = 0;
    dlg.MapCommand(kOtherButton, [&] { ++later; });
    dlg.MapCommand(kButton, [&] { dlg.m_bClosed = TRUE; });

    // An empty queue: the pump returns with the dialog still open.
    VlPumpPendingMessages();
    dlg.PumpUntilClosed();
    EXPECT_FALSE(dlg.m_bClosed);
    EXPECT_TRUE(IsWindow(dlg.GetSafeHwnd()));

    // Closed by a message: what follows it stays queued for the caller.
    dlg.PostMessage(WM_COMMAND, kButton);
    dlg.PostMessage(WM_COMMAND, kOtherButton);
    dlg.PumpUntilClosed();
    EXPECT_TRUE(dlg.m_bClosed);
    EXPECT_EQ(later, 0);
    VlPumpPendingMessages();
    EXPECT_EQ(later, 1);

    // Cancel does not close a modeless dialog; the quit message ends the pump as cancelled.
    dlg.m_bClosed = FALSE;
    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(dlg.m_bCancelled);
    EXPECT_TRUE(IsWindow(dlg.GetSafeHwnd()));
    dlg.m_bCancelled = FALSE;
    PostQuitMessage(0);
    dlg.PumpUntilClosed();
    EXPECT_TRUE(dlg.m_bClosed);
    EXPECT_TRUE(dlg.m_bCancelled);
    dlg.DestroyWindow();
}

// ---- remembered placement -----------------------------------------------------------

TEST_F(MyDialogTest, APositionIsRememberedAndADialogWithoutOneIsCentredOnItsParent)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "VelloryTest", "", WS_POPUP | WS_VISIBLE, 100, 80, 600, 400, nullptr, nullptr));
    const CString key = "Test\\MyDialog\\Placement";

    CRect first;
    {
        CLitterDlg dlg(&parent);
        dlg.m_strPlacementKey = key;
        dlg.m_bSavePlacementOnDestroy = TRUE;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            d->GetWindowRect(&first);
            d->SetWindowPos(nullptr, 140, 95, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            d->EndDialog(IDOK);
        });
        dlg.DoModal();
    }
    // No saved position yet: centred on the parent (centre 400, 280).
    EXPECT_NEAR(first.CenterPoint().x, 400, 1);
    EXPECT_NEAR(first.CenterPoint().y, 280, 1);

    CRect second;
    {
        CLitterDlg dlg(&parent);
        dlg.m_strPlacementKey = key;
        VlDialogScript script;
        script.OnDialog([&](CDialog* d) {
            d->GetWindowRect(&second);
            d->EndDialog(IDOK);
        });
        dlg.DoModal();
    }
    EXPECT_EQ(second.TopLeft(), CPoint(140, 95));
    EXPECT_EQ(second.Size(), first.Size()); // mode 1 keeps the corner only
    parent.DestroyWindow();
}

// ---- minimum tracking size ----------------------------------------------------------

TEST_F(MyDialogTest, TheMinimumTrackingSizeAnswersTheSizeQueryAndIsEnforced)
{
    CModelessDlg dlg;
    ASSERT_TRUE(dlg.Open());
    dlg.SetWindowPos(nullptr, 50, 60, 200, 120, SWP_NOZORDER);

    MINMAXINFO info{};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 0); // not asked for: the platform's own answer

    dlg.m_minMaxInfo.ptMinTrackSize = CPoint(300, 100);
    dlg.m_bUseMinMaxInfo = TRUE;
    info = MINMAXINFO{};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(CPoint(info.ptMinTrackSize), CPoint(300, 100));

    // Too narrow but high enough: only the width grows, the corner stays.
    dlg.EnforceMinTrackSize();
    CRect r;
    dlg.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(50, 60, 350, 180));
    // Large enough: nothing changes.
    dlg.SetWindowPos(nullptr, 0, 0, 420, 260, SWP_NOMOVE | SWP_NOZORDER);
    dlg.EnforceMinTrackSize();
    dlg.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(50, 60, 470, 320));
    dlg.DestroyWindow();
}

// ---- idle updates of the controls ---------------------------------------------------

TEST_F(MyDialogTest, IdleTimeUpdatesTheControlsThatHaveAHandlerAndLeavesTheOthers)
{
    CLitterDlg dlg;
    int updates = 0;
    dlg.MapUpdateCommandUI(kButton, [&](CCmdUI* ui) {
        ui->Enable(FALSE);
        if (++updates == 1)
            dlg.PostMessage(WM_COMMAND, IDOK);
    });
    bool buttonEnabled = true, otherEnabled = false;
    dlg.MapCommand(IDOK, [&] {
        buttonEnabled = dlg.GetDlgItem(kButton)->IsWindowEnabled();
        otherEnabled = dlg.GetDlgItem(kOtherButton)->IsWindowEnabled();
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_GE(updates, 1);
    EXPECT_FALSE(buttonEnabled);
    EXPECT_TRUE(otherEnabled); // no handler: not disabled
}

// ---- F1 help ------------------------------------------------------------------------

TEST_F(MyDialogTest, F1SendsOneHelpCommandAndModifiedOrRepeatedF1SendNone)
{
    class CMainWnd : public CWnd {
    public:
        int helps = 0;
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            if (LOWORD(wParam) == ID_HELP) {
                ++helps;
                return TRUE;
            }
            return CWnd::OnCommand(wParam, lParam);
        }
    } main;
    ASSERT_TRUE(main.CreateEx(0, "VelloryTest", "", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr));
    {
        VlScopedMainWindow scope(&main);
        CModelessDlg dlg;
        ASSERT_TRUE(dlg.Open());
        dlg.GetDlgItem(kEdit)->SetFocus();
        PressKey(&dlg, VK_F1);
        EXPECT_EQ(main.helps, 1);
        PressKey(&dlg, VK_F1, true);              // Shift+F1
        PressKey(&dlg, VK_F1, false, true);       // Ctrl+F1
        PressKey(&dlg, VK_F1, false, false, true); // Alt+F1
        EXPECT_EQ(main.helps, 1);
        // A held key repeats with the previous-state bit set: no further help.
        MSG repeat{dlg.GetDlgItem(kEdit)->GetSafeHwnd(), WM_KEYDOWN, VK_F1, static_cast<LPARAM>(1 | (1L << 30)), 0, {}};
        EXPECT_FALSE(dlg.PreTranslateMessage(&repeat));
        EXPECT_EQ(main.helps, 1);

        dlg.DestroyWindow();
    }
    main.DestroyWindow();
}

// ---- tooltips -----------------------------------------------------------------------

// Sends the request a tooltip makes for a control of `owner` and returns the text given.
CString AskTip(CWnd& owner, UINT_PTR id, UINT flags, LRESULT* result = nullptr)
{
    TOOLTIPTEXT request{};
    request.hdr.hwndFrom = nullptr;
    request.hdr.idFrom = id;
    request.hdr.code = TTN_NEEDTEXT;
    request.uFlags = flags;
    const LRESULT r = owner.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&request));
    if (result)
        *result = r;
    return request.lpszText ? CString(request.lpszText) : CString("<none>");
}

TEST_F(MyDialogTest, TooltipRequestsAreAnsweredThroughGetToolTipText)
{
    CLitterDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(Template(WS_POPUP | WS_CAPTION)));
    HWND button = dlg.GetDlgItem(kButton)->GetSafeHwnd();

    dlg.tip = "Weighs the litter";
    // A tool named by its window: the id is the control's, the handle is passed too.
    EXPECT_EQ(AskTip(dlg, reinterpret_cast<UINT_PTR>(button), TTF_IDISHWND), "Weighs the litter");
    ASSERT_EQ(dlg.tipRequests.size(), 1u);
    EXPECT_EQ(dlg.tipRequests[0], std::make_pair(kButton, button));
    // A tool named by its id: no handle.
    EXPECT_EQ(AskTip(dlg, kOtherButton, 0), "Weighs the litter");
    EXPECT_EQ(dlg.tipRequests.back(), std::make_pair(kOtherButton, static_cast<HWND>(nullptr)));
    // An empty text: no tip.
    dlg.tip.Empty();
    EXPECT_EQ(AskTip(dlg, kOtherButton, 0), "<none>");
    // Tooltips switched off: the dialog is not even asked.
    dlg.tip = "Weighs the litter";
    ToolTipsEnabled = 0;
    const size_t asked = dlg.tipRequests.size();
    EXPECT_EQ(AskTip(dlg, kOtherButton, 0), "<none>");
    EXPECT_EQ(dlg.tipRequests.size(), asked);
    dlg.DestroyWindow();
}

// ---- access keys of owner-drawn menus -----------------------------------------------

// The first tick types the access key; should the menu still be open at a later tick,
// Escape closes it (so a menu that misses the key fails the test rather than hanging it).
int g_menuTicks = 0;
void PressPInTheMenu(HWND, UINT, UINT_PTR, DWORD)
{
    if (++g_menuTicks == 1)
        VlSendKeyToMenu('P', "p");
    else
        VlSendKeyToMenu(VK_ESCAPE);
}

TEST_F(MyDialogTest, AnAccessKeyChoosesFromAnOwnerDrawnPopupOfTheDialog)
{
    CModelessDlg dlg;
    ASSERT_TRUE(dlg.Open());
    CPopupMenuEx menu;
    menu.AppendItem(0, 501, "Sa&ve");
    menu.AppendItem(0, 502, "&Print");
    g_menuTicks = 0;
    dlg.SetTimer(1, 10, PressPInTheMenu);
    const BOOL chosen = menu.TrackPopupMenu(TPM_RETURNCMD, 20, 20, &dlg);
    dlg.KillTimer(1);
    EXPECT_EQ(chosen, 502);
    dlg.DestroyWindow();
}

// ---- background and coloured controls -----------------------------------------------

TEST_F(MyDialogTest, TheBackgroundIsTheFaceColourWithoutPicturesAndRegisteredEditsAreFaceColoured)
{
    CModelessDlg dlg;
    ASSERT_TRUE(dlg.Open());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 0));
    EXPECT_TRUE(dlg.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.GetSafeHdc())));
    EXPECT_EQ(memory.GetPixel(8, 8), face);

    // A registered edit gets the face colour; another control keeps the default answer.
    dlg.m_ctlColours.m_ids.push_back(kEdit);
    CWnd* edit = dlg.GetDlgItem(kEdit);
    memory.SetBkColor(RGB(1, 2, 3));
    const auto brush = reinterpret_cast<HBRUSH>(dlg.SendMessage(
        WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), reinterpret_cast<LPARAM>(edit->GetSafeHwnd())));
    EXPECT_EQ(brush, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(memory.GetBkColor(), face);
    memory.SelectObject(old);
    dlg.DestroyWindow();
}

} // namespace
