/*
 * Keeps one splash window in g_splash, from ShowSplashWindow until a key or button press, the
 * timer or HideSplashWindow takes it down. These ways all end in CSplashWnd::Hide, which destroys
 * the window; the object then deletes itself and its destructor clears g_splash, so the other
 * functions need only test that pointer. EnableSplashWindow has to come before ShowSplashWindow,
 * and presses are noticed only in messages handed to SplashPreTranslateMessage.
 */
#include "ui/windows/splash_wnd.h"

#include "platform/windows/messages.h"
#include "platform/windows/msgloop.h"

IMPLEMENT_DYNAMIC(CSplashWnd, CPictureProgressWnd)

namespace {
int g_splashEnabled = 0;
CSplashWnd* g_splash = nullptr;
CString (*g_aboutText)() = nullptr;
constexpr UINT_PTR kSplashTimer = 1;
constexpr UINT kSplashMilliseconds = 5000;
// Button presses on a window's frame and caption.
constexpr UINT kNcLButtonDown = 0x00A1;
constexpr UINT kNcRButtonDown = 0x00A4;
constexpr UINT kNcMButtonDown = 0x00A7;
} // namespace

void SetSplashAboutTextSource(CString (*source)()) { g_aboutText = source; }

CSplashWnd::CSplashWnd() : m_modalLink(this)
{
    m_bAutoDelete = TRUE; // deleted once its window is gone
    m_modalLink.Register();
}

CSplashWnd::~CSplashWnd()
{
    m_modalLink.Unregister();
    if (g_splash == this)
        g_splash = nullptr;
}

void CSplashWnd::Hide()
{
    DestroyWindow(); // the object deletes itself once its window is gone
    // The object may be gone by now, so no member is touched from here on; the main window
    // repaints at once what the splash had covered.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->UpdateWindow();
}

void CSplashWnd::OnTimer(UINT_PTR) { Hide(); }

void EnableSplashWindow(BOOL enable) { g_splashEnabled = enable; }

CSplashWnd* GetSplashWindow() { return g_splash; }

void ShowSplashWindow()
{
    if (!g_splashEnabled || g_splash)
        return;
    // Spent before the window is made: one EnableSplashWindow(TRUE) gives one attempt, even when
    // Create fails.
    g_splashEnabled = 0;
    g_splash = new CSplashWnd;
    const CString text = g_aboutText ? g_aboutText() : CString();
    if (!g_splash->Create(nullptr, IDI_MAINFRAME_ICON, "", text, PWO_ICON | PWO_TOPMOST)) {
        delete g_splash; // clears g_splash
        return;
    }
    g_splash->ShowWindow(SW_SHOW);
    g_splash->UpdateWindow();
    g_splash->SetTimer(kSplashTimer, kSplashMilliseconds, nullptr);
}

BOOL SplashPreTranslateMessage(MSG* pMsg)
{
    if (!g_splash || !pMsg)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case kNcLButtonDown:
    case kNcRButtonDown:
    case kNcMButtonDown:
        g_splash->Hide();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsSplashWindowVisible() { return g_splash && g_splash->GetSafeHwnd() && IsWindow(g_splash->GetSafeHwnd()); }

void HideSplashWindow()
{
    if (g_splash)
        g_splash->Hide();
}
