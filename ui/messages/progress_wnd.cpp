/*
 * Shows a small popup with text, and optionally an icon, a bar, a button and a second text line,
 * while a long operation runs on the same thread. Begin creates the window if needed and disables
 * its owner; the operation then reports through SetPos and the text setters, and End enables the
 * owner again. Since the operation does not return to the message loop, SetPos pumps messages
 * itself, and that is where a cancel arrives. Cancelling only sets m_bCancelled and removes the
 * window, so the operation has to look at the flag, stop, and still call End.
 */
#include "ui/messages/progress_wnd.h"

#include "core/process/shared_objects.h"
#include "platform/controls/control_messages.h"
#include "platform/windows/cursor.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/messages.h"
#include "platform/controls/progress.h"
#include "platform/windows/msgloop.h"
#include "platform/windows/sysmetrics.h"
#include "ui/windows/destroy_lists.h"

#include <algorithm>
#include <cstdarg>

IMPLEMENT_DYNAMIC(CProgressWnd, CMyWnd)

namespace {
const char kClassName[] = "VelloryProgressWnd";

// Climbs from a child window to the first window that is not a child. A popup is owned by a
// top-level window, and disabling that one blocks all the controls inside it.
CWnd* TopLevelOwner(CWnd* wnd)
{
    while (wnd && (wnd->GetStyle() & WS_CHILD) && wnd->GetParent())
        wnd = wnd->GetParent();
    return wnd;
}
} // namespace

CProgressWnd::CProgressWnd()
{
    MapCommand(IDC_PROGRESS_BUTTON, [this] { OnCancel(); });
}

CProgressWnd::~CProgressWnd()
{
    // End enables the owner again if the operation was left early, for instance by an exception.
    // The fonts go last because the button uses m_buttonFont until its window is destroyed.
    m_pWaitCursor.reset();
    End();
    m_buttonFont.DeleteObject();
    m_ownLargeFont.DeleteObject();
}

CFont* CProgressWnd::TextFont()
{
    // Tested on each call, so the shared font takes over as soon as it exists.
    if (g_fontGuiLargeBold.GetSafeHandle())
        return &g_fontGuiLargeBold;
    // Before the shared fonts exist (tools, tests) the same font is made here: the
    // default GUI font, 12/10 as high, bold.
    if (!m_ownLargeFont.GetSafeHandle()) {
        LOGFONT lf = {};
        CFont* gui = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        if (gui)
            gui->GetLogFont(&lf);
        // Integer arithmetic that keeps the sign: a height of -11 becomes -13.
        lf.lfHeight = lf.lfHeight * 12 / 10;
        lf.lfWeight = 700;
        m_ownLargeFont.CreateFontIndirect(&lf);
    }
    return &m_ownLargeFont;
}

BOOL CProgressWnd::Create(CWnd* parent, UINT iconId, const char* title, const char* text, UINT options)
{
    m_pWaitCursor.reset();
    // This is the override that runs End. It must come before m_pParent and m_bParentWasEnabled
    // are cleared, or the owner of a run still in progress would stay disabled.
    if (GetSafeHwnd())
        DestroyWindow();
    m_buttonFont.DeleteObject();
    m_pParent = nullptr;
    m_bParentWasEnabled = FALSE;
    // A flag left from an earlier cancelled run would keep PumpMessages from handling any message.
    m_bCancelled = FALSE;
    m_bActive = FALSE;
    m_strButtonText = " Cancel ";

    m_nOptions = options;
    m_strTitle = title ? title : "";
    if (!m_strTitle.IsEmpty())
        m_nOptions |= PWO_TITLE;
    m_strText = text ? text : "";

    // 0xFFFF asks for the application's main icon; 0 leaves the icon option as the caller gave it.
    m_nIconId = iconId == 0xFFFF ? IDI_MAINFRAME_ICON : iconId;
    if (m_nIconId != 0)
        m_nOptions |= PWO_ICON;
    // PWO_OK_BUTTON has an effect only together with PWO_CANCEL. It changes the label and the
    // look; pressing the button still goes through OnCancel.
    if ((m_nOptions & PWO_CANCEL) && (m_nOptions & PWO_OK_BUTTON))
        m_strButtonText = " OK ";
    if (m_nIconId != 0)
        m_icon.Set(IDC_PROGRESS_ICON, m_nIconId);

    NONCLIENTMETRICS metrics = {};
    metrics.cbSize = sizeof(metrics);
    // If the query fails, the button font stays empty and the button is created without SetFont.
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        m_buttonFont.CreateFontIndirect(&metrics.lfMessageFont);

    CWnd* owner = FilterMyWndParent(FilterMessageBoxParent(FilterDialogParent(FilterSheetParent(parent))));
    if (!owner)
        owner = AfxGetMainWnd();
    m_pParent = TopLevelOwner(owner);

    // The tool window style keeps the popup off the taskbar. WS_VISIBLE is left out so that the
    // window does not appear before it has been laid out.
    DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | ((m_nOptions & PWO_TOPMOST) ? WS_EX_TOPMOST : 0);
    DWORD style = WS_POPUP | ((m_nOptions & PWO_TITLE) ? WS_CAPTION : WS_BORDER);
    if (!CreateEx(exStyle, kClassName, m_strTitle, style, 0, 0, 390, 130,
                  m_pParent ? m_pParent->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;

    VlEnsureStandardControls();
    VlRegisterProgressClass();
    // A placeholder size for the controls; Layout gives them their real rectangles.
    const CRect small(0, 0, 10, 10);
    if (m_nOptions & PWO_ICON) {
        if (!m_iconCtrl.Create("STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOPREFIX, small, this,
                               IDC_PROGRESS_ICON))
            return FALSE;
        m_icon.m_pOwner = this;
        m_icon.Load();
    }
    if (m_nOptions & PWO_BAR) {
        if (!m_bar.Create(PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE | ((m_nOptions & PWO_SMOOTH) ? PBS_SMOOTH : 0),
                          small, this, IDC_PROGRESS_BAR))
            return FALSE;
    }
    if (m_nOptions & PWO_CANCEL) {
        DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ((m_nOptions & PWO_OK_BUTTON) ? BS_DEFPUSHBUTTON : 0);
        if (!m_button.Create("BUTTON", m_strButtonText, buttonStyle, small, this, IDC_PROGRESS_BUTTON))
            return FALSE;
        if (m_buttonFont.GetSafeHandle())
            m_button.SetFont(&m_buttonFont);
    }
    SetFont(TextFont(), FALSE);
    // A range or position set before the bar existed was only stored in the fields, and reaches
    // the control here.
    if (m_nOptions & PWO_BAR)
        SetRange(m_nPos, m_nMax);
    // Centring needs the final size, so Layout comes first, and the window is shown only when both
    // are done.
    Layout();
    CenterWindow(nullptr);
    Show(TRUE);
    return TRUE;
}

BOOL CProgressWnd::Begin(CWnd* parent, UINT iconId, const char* title, const char* text, UINT options)
{
    // If the window already exists, the arguments are ignored and the existing window is used as
    // it is.
    if (!GetSafeHwnd() && !Create(parent, iconId, title, text, options))
        return FALSE;
    if (m_pParent && m_pParent->GetSafeHwnd()) {
        // Read before disabling, so that End does not enable an owner that somebody else had
        // already disabled.
        m_bParentWasEnabled = m_pParent->IsWindowEnabled();
        m_pParent->EnableWindow(FALSE);
    }
    // With a button the user must be able to see where to click, so the wait cursor is only for
    // windows without one.
    if (!(m_nOptions & PWO_CANCEL) && !m_pWaitCursor)
        m_pWaitCursor = std::make_unique<CWaitCursor>();
    m_bActive = TRUE;
    return TRUE;
}

void CProgressWnd::SetRange(int pos, int max)
{
    // The maximum is stored before SetPos, which clamps against it.
    m_nMax = max;
    if (m_bar.GetSafeHwnd())
        m_bar.SendMessage(PBM_SETRANGE32, 0, max);
    SetPos(pos);
}

int CProgressWnd::SetPos(int pos)
{
    // With a maximum of 100, 120 becomes 100 and -5 becomes 0; a negative maximum counts as 0.
    pos = std::min(std::max(pos, 0), std::max(m_nMax, 0));
    m_nPos = pos;
    if (m_bar.GetSafeHwnd()) {
        m_bar.SendMessage(PBM_SETPOS, WPARAM(pos));
        m_bar.UpdateWindow();
    }
    // Runs even without a bar. The user may cancel in here, so the window can be gone when SetPos
    // returns.
    PumpMessages();
    return pos;
}

void CProgressWnd::RepaintNow(const CRect& rect)
{
    if (!GetSafeHwnd())
        return;
    InvalidateRect(rect);
    // Paints at once rather than waiting for a message loop the busy operation may not reach for a
    // while.
    UpdateWindow();
}

void CProgressWnd::SetTextFmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_strText = CString(std::string_view(VlFormatV(format, args)));
    va_end(args);
    // The rectangle keeps the size measured for the text given to Create, so a longer text set
    // here is clipped; pass the longest text at creation.
    RepaintNow(m_rcText);
}

void CProgressWnd::SetSubTextFmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_strSubText = CString(std::string_view(VlFormatV(format, args)));
    va_end(args);
    if (m_nOptions & PWO_SUBTEXT)
        RepaintNow(m_rcSubText);
}

void CProgressWnd::SetSubTextFmt(UINT formatId, ...)
{
    CString format;
    // The format comes from the string table, so the compiler cannot check it: its placeholders
    // must match the arguments the caller passes.
    format.LoadString(formatId);
    va_list args;
    va_start(args, formatId);
    m_strSubText = CString(std::string_view(VlFormatV(format, args)));
    va_end(args);
    if (m_nOptions & PWO_SUBTEXT)
        RepaintNow(m_rcSubText);
}

// Measures the text and the button, places everything, then sizes the window around the parts in
// use. The rectangles stored in m_rcText and m_rcSubText are the ones OnPaint draws into.
void CProgressWnd::Layout()
{
    if (!GetSafeHwnd())
        return;
    if (m_nWidth < 1)
        m_nWidth = 390;
    int m = 10;
    CSize button(100, 20);
    CSize text(m_nWidth - 20, 120);
    int lineHeight = 10;
    const int cxEdge = GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = GetSystemMetrics(SM_CYEDGE);
    {
        // Measured on a memory context: a window's own context exists only while it paints.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // A margin of about a seventh of an inch: 96 dpi gives 13 pixels.
        m = dc.GetDeviceCaps(LOGPIXELSX) / 7;
        CFont* old = dc.SelectObject(TextFont());
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        lineHeight = tm.tmHeight + tm.tmInternalLeading;
        CRect measured(0, 0, m_nWidth - 2 * m, 0);
        dc.DrawText(m_strText, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        text = CSize(measured.Width(), measured.Height());
        if (m_nOptions & PWO_CANCEL) {
            // The button label is measured in the button's own font, then the text font is
            // selected back.
            CFont* oldButton = m_buttonFont.GetSafeHandle() ? dc.SelectObject(&m_buttonFont) : nullptr;
            CSize extent = dc.GetTextExtent(m_strButtonText + "  ");
            button = CSize(extent.cx + 4 * cxEdge, extent.cy + 3 * cyEdge);
            if (oldButton)
                dc.SelectObject(oldButton);
        }
        dc.SelectObject(old);
        // The text wraps at the width less two margins, but its area is at least m_nWidth wide. At
        // 96 dpi with a width of 390 it wraps at 364; without an icon the area runs from 13 to 403
        // and the client becomes 416 wide.
        text.cx = std::max<LONG>(text.cx, m_nWidth);
    }
    const BOOL hasIcon = (m_nOptions & PWO_ICON) != 0;
    const BOOL hasBar = (m_nOptions & PWO_BAR) != 0;
    const BOOL hasButton = (m_nOptions & PWO_CANCEL) != 0;
    const CSize icon(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    const CRect iconRect(m, m, m + icon.cx, m + icon.cy);
    int x = m + (hasIcon ? icon.cx + m : 0);
    m_rcText = CRect(x, m, x + text.cx, m + text.cy);
    int y = m + text.cy + cyEdge;
    const int barHeight = hasButton ? button.cy : 20;
    // Beside a button the bar stops one edge short of it, so the two never overlap.
    CRect barRect(x, y, x + text.cx - (hasButton ? button.cx + cxEdge : 0), y + barHeight);
    CRect buttonRect(x + text.cx - button.cx, y, x + text.cx, y + button.cy);
    // Without a button, button.cy is still its initial 20, equal to the bar height used then, so
    // the second line clears the bar in both cases. With neither, it moves up into that row.
    int subTop = (hasBar || hasButton) ? y + button.cy + cyEdge : y;
    m_rcSubText = CRect(x, subTop, x + text.cx, subTop + lineHeight);

    CRect all = m_rcText;
    if (hasIcon)
        all.UnionRect(all, iconRect);
    if (hasBar)
        all.UnionRect(all, barRect);
    if (hasButton)
        all.UnionRect(all, buttonRect);
    if (m_nOptions & PWO_SUBTEXT)
        all.UnionRect(all, m_rcSubText);
    CRect client(0, 0, all.right + m, all.bottom + m);

    CRect window, current;
    GetWindowRect(&window);
    GetClientRect(&current);
    // SetWindowPos takes the outer size, so the frame is measured as window minus client: 390
    // outside and 384 inside adds 6.
    int frameX = window.Width() - current.Width();
    int frameY = window.Height() - current.Height();
    SetWindowPos(nullptr, 0, 0, client.Width() + frameX, client.Height() + frameY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_iconCtrl.GetSafeHwnd())
        m_iconCtrl.MoveWindow(iconRect);
    if (m_bar.GetSafeHwnd())
        m_bar.MoveWindow(barRect);
    if (m_button.GetSafeHwnd())
        m_button.MoveWindow(buttonRect);
}

void CProgressWnd::Show(BOOL show)
{
    if (!GetSafeHwnd())
        return;
    if (show && !IsWindowVisible()) {
        ModifyStyle(0, WS_VISIBLE);
        // Shows the window without activating it; the calls that follow paint it before the
        // operation goes on.
        ShowWindow(SW_SHOWNA);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
        UpdateWindow();
        BringWindowToTop();
    } else if (!show && IsWindowVisible()) {
        ShowWindow(SW_HIDE);
    }
}

void CProgressWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect clip, client;
    dc.GetClipBox(&clip);
    GetClientRect(&client);
    if (clip.IsRectEmpty() || client.IsRectEmpty())
        return;
    CFont* old = dc.SelectObject(TextFont());
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CRect text = m_rcText;
    dc.DrawText(m_strText, &text, DT_WORDBREAK | DT_NOPREFIX);
    CRect sub = m_rcSubText;
    dc.DrawText(m_strSubText, &sub, DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
}

void CProgressWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape. OnCancel itself ignores it when the window was made without PWO_CANCEL.
    if (nChar == 27)
        OnCancel();
    else
        CMyWnd::OnChar(nChar, nRepCnt, nFlags);
}

BOOL CProgressWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if ((m_nOptions & PWO_CANCEL) && (m_nOptions & PWO_OK_BUTTON)) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    // No wait cursor is held before Begin, or when there is a cancel button; the arrow with
    // hourglass then says that work goes on but clicks are accepted.
    if (!m_pWaitCursor) {
        SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
        return TRUE;
    }
    return CMyWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CProgressWnd::PumpMessages()
{
    // Typed characters go to the focus window, so the focus is pulled here for Escape to arrive.
    if (m_bActive && GetSafeHwnd() && CWnd::GetFocus() != this)
        SetFocus();
    MSG msg;
    // The message is only peeked at, so that a cancel can be recognised first; AfxPumpMessage then
    // removes and dispatches it. Once cancelled, the loop stops.
    while (!m_bCancelled && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (m_nOptions & PWO_CANCEL) {
            if (msg.message == WM_CHAR && msg.wParam == 27) {
                OnCancel();
            } else if (m_bActive && msg.message == WM_LBUTTONUP && m_button.GetSafeHwnd()) {
                // msg.pt is in screen coordinates, as is the rectangle from GetWindowRect, so the
                // two compare directly.
                CRect buttonRect;
                m_button.GetWindowRect(&buttonRect);
                if (buttonRect.PtInRect(msg.pt))
                    OnCancel();
            }
        }
        if (!AfxPumpMessage()) {
            // The pump has swallowed the quit message. It is posted again so that the outer
            // message loop ends too.
            PostQuitMessage(0);
            return;
        }
    }
}

void CProgressWnd::OnCancel()
{
    if (!(m_nOptions & PWO_CANCEL))
        return;
    // Stays set after the window is gone, until the next Create, so the operation can still find
    // out that it was cancelled.
    m_bCancelled = TRUE;
    Show(FALSE);
    if (m_bActive && GetSafeHwnd()) {
        // The window goes at once; the owner stays disabled until the operation calls End.
        CWnd::DestroyWindow();
    }
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->SetForegroundWindow();
}

void CProgressWnd::End()
{
    // Clearing the flag makes a second End harmless to the owner: it is enabled once per Begin.
    if (m_bActive) {
        m_bActive = FALSE;
        // The owner may have been destroyed during the operation, hence the IsWindow test. It is
        // enabled before the popup goes, because Windows would otherwise activate some other
        // window in place of a disabled owner.
        if (m_pParent && ::IsWindow(m_pParent->GetSafeHwnd()) && m_bParentWasEnabled)
            m_pParent->EnableWindow(TRUE);
    }
    if (GetSafeHwnd())
        CWnd::DestroyWindow();
}

BOOL CProgressWnd::DestroyWindow()
{
    // Destroying the window from outside also has to release the owner. End calls the base class
    // version, which keeps the two from calling each other endlessly.
    End();
    return TRUE;
}
