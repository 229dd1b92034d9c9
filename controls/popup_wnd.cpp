/*
 * Runs the life of a heap popup: CreatePopupWindow makes the window, Accept or Cancel destroys it,
 * and its destruction takes the companions along and deletes the object. Loss of focus reaches
 * OnFocusLeaving from the popup's own WM_KILLFOCUS or from one that a CPopupButton posts to its
 * parent with the new focus in wParam. CHintNoteWnd builds on this with a measured text and an OK
 * button. The placement functions at the end just compute screen rectangles.
 */
#include "controls/popup_wnd.h"

#include "controls/item_boxes.h"
#include "core/desktop/shared_drawing.h"
#include "platform/drawing/dc.h"
#include "platform/windows/messages.h"
#include "platform/windows/sysmetrics.h"
#include "ui/windows/hint_manager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPopupWnd, CWnd)
IMPLEMENT_DYNCREATE(CSubclassedCtrl, CWnd)

namespace {

// Every popup shares one window class name; the platform makes a plain window for it.
constexpr char kPopupClassName[] = "VelloryPopupWnd";

} // namespace

// ---------------------------------------------------------------- CPopupCloser

CPopupCloser::CPopupCloser(int backgroundColourIndex)
    : m_hWndOwn(nullptr), m_strClassName(kPopupClassName), m_bCloseOnFocusLoss(TRUE), m_bNotified(FALSE),
      m_pOwner(nullptr)
{
    // The system colour is read once here, so a later change of the colour scheme does not reach
    // this brush.
    m_brBackground.CreateSolidBrush(GetSysColor(backgroundColourIndex));
}

CPopupCloser::~CPopupCloser() = default;

// Works from the stored handle because this class is not a window itself; before creation the
// handle is null and nothing happens. Destroying a created popup also deletes the object, so a
// caller must not touch its members after this returns.
void CPopupCloser::Accept()
{
    if (m_hWndOwn && IsWindow(m_hWndOwn))
        if (CWnd* own = CWnd::FromHandle(m_hWndOwn))
            own->DestroyWindow();
}

// The qualified call bypasses the virtual Accept, so cancelling cannot run an override that
// reports a chosen value.
void CPopupCloser::Cancel() { CPopupCloser::Accept(); }

void CPopupCloser::AddCompanion(HWND hWnd)
{
    if (hWnd)
        m_companions.push_back(hWnd);
}

BOOL CPopupCloser::IsCompanion(HWND hWnd) const
{
    return hWnd && std::find(m_companions.begin(), m_companions.end(), hWnd) != m_companions.end();
}

void CPopupCloser::NotifyAccepted(CWnd* owner, WPARAM wParam, LPARAM lParam)
{
    if (m_bNotified)
        return;
    // Set before the owner is examined, so a call with a null or vanished owner uses up the one
    // notification too.
    m_bNotified = TRUE;
    // Posted, so the owner handles it later from the message queue and not in the middle of the
    // popup's closing.
    if (owner && IsWindow(owner->GetSafeHwnd()))
        owner->PostMessage(WM_POPUP_ACCEPTED, wParam, lParam);
}

void CPopupCloser::NotifyCancelled(CWnd* owner)
{
    if (m_bNotified)
        return;
    m_bNotified = TRUE;
    if (owner && IsWindow(owner->GetSafeHwnd()))
        owner->PostMessage(WM_POPUP_CANCELLED, 0, 0);
}

// ---------------------------------------------------------------- CPopupWnd

CPopupWnd::CPopupWnd() : CPopupCloser(COLOR_INFOBK), m_bCreated(FALSE) {}

CPopupWnd::~CPopupWnd()
{
    // Only reached through PostNcDestroy (the window is gone) or for a popup whose
    // creation failed.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CPopupWnd::Accept() { CPopupCloser::Accept(); }
void CPopupWnd::Cancel() { CPopupCloser::Cancel(); }

BOOL CPopupWnd::CreatePopupWindow(CWnd* owner, const CRect& rect, DWORD exStyle)
{
    m_pOwner = owner;
    if (!CreateEx(exStyle, m_strClassName, "", WS_POPUP | WS_VISIBLE | WS_BORDER, rect, owner, 0))
        return FALSE;
    m_hWndOwn = GetSafeHwnd();
    // Set after CreateEx has succeeded, because PostNcDestroy deletes the object once this is
    // TRUE; after a failed creation the caller still owns it.
    m_bCreated = TRUE;
    SetFocus();
    return TRUE;
}

LRESULT CPopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KILLFOCUS) {
        // The engine's own focus change names no window: by then the new focus is current.
        // A push button inside the popup forwards its loss with the window named.
        HWND newFocus = wParam ? reinterpret_cast<HWND>(wParam) : ::GetFocus();
        // This may cancel the popup and delete the object, which is why the handler returns 0 at
        // once without calling the base class or using a member.
        OnFocusLeaving(newFocus);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CPopupWnd::OnFocusLeaving(HWND newFocus)
{
    if (!m_bCloseOnFocusLoss || !GetSafeHwnd())
        return;
    // A null newFocus matches neither test and so closes the popup.
    if (newFocus == GetSafeHwnd() || IsCompanion(newFocus))
        return;
    Cancel();
}

BOOL CPopupWnd::OnEraseBkgnd(CDC* pDC)
{
    if (!pDC)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    pDC->FillRect(&client, &m_brBackground);
    return TRUE;
}

void CPopupWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The base class goes first: Cancel and Accept below may delete the object, after which it
    // could not be called.
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    switch (nChar) {
    case VK_ESCAPE:
    case VK_CANCEL: Cancel(); break;
    case VK_RETURN: Accept(); break;
    default: break;
    }
}

void CPopupWnd::OnNcDestroy()
{
    // Copy first: destroying a companion may come back here through its own messages.
    const std::vector<HWND> companions = m_companions;
    // With the list emptied, a nested call finds nothing to destroy. The handles in the copy are
    // tested again below because destroying one window may have taken another with it.
    m_companions.clear();
    for (HWND h : companions)
        if (IsWindow(h))
            if (CWnd* w = CWnd::FromHandle(h))
                w->DestroyWindow();
    CWnd::OnNcDestroy();
    m_hWndOwn = nullptr;
}

void CPopupWnd::PostNcDestroy()
{
    if (m_bCreated)
        delete this;
}

// ---------------------------------------------------------------- CPopupButton

CPopupButton::CPopupButton() = default;
CPopupButton::~CPopupButton() = default;

void CPopupButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (!dis)
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc)
        return;
    const bool pushed = (dis->itemState & ODS_SELECTED) != 0;
    // The window's own state counts when there is a window. Without one the button can still be
    // drawn, with an empty text in the device context's current font.
    const bool disabled = (GetSafeHwnd() && !IsWindowEnabled()) || (dis->itemState & ODS_DISABLED) != 0;
    CRect r(dis->rcItem);
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    if (pushed)
        dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
    else
        dc->DrawEdge(&r, EDGE_RAISED, BF_RECT | BF_SOFT);

    CString text;
    if (GetSafeHwnd())
        GetWindowText(text);
    CRect textRect = r;
    // The text moves one pixel right and down while the button is pressed; the focus rectangle is
    // derived from r and stays put.
    if (pushed)
        textRect.OffsetRect(1, 1);
    CFont* font = GetSafeHwnd() ? GetFont() : nullptr;
    CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    dc->DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    if (font)
        dc->SelectObject(oldFont);
    if (!disabled && (dis->itemState & ODS_FOCUS)) {
        CRect focus = r;
        focus.DeflateRect(3, 3);
        dc->DrawFocusRect(&focus);
    }
    m_nLastDrawAction = dis->itemAction;
    m_nLastDrawState = dis->itemState;
}

LRESULT CPopupButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KILLFOCUS) {
        // Only the button hears that its focus went away; the popup decides whether that
        // closes it.
        HWND newFocus = wParam ? reinterpret_cast<HWND>(wParam) : ::GetFocus();
        // Posted, not sent: if the popup closed during this call, the button would be destroyed
        // inside its own handler. The new focus travels in wParam, as it may have moved on by the
        // time the message is handled.
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(newFocus), 0);
        return CBrowseButton::WindowProc(message, wParam, lParam);
    }
    if (message == WM_LBUTTONUP) {
        // The click may close the popup, and this button with it (it is usually a member of
        // the popup): look at nothing of ours afterwards but the handles.
        const HWND self = GetSafeHwnd();
        CWnd* parent = GetParent();
        const HWND parentHandle = parent ? parent->GetSafeHwnd() : nullptr;
        const LRESULT result = CBrowseButton::WindowProc(message, wParam, lParam);
        // Both windows still standing means the click closed nothing, so the keys go to the popup
        // again.
        if (IsWindow(self) && IsWindow(parentHandle))
            if (CWnd* popup = CWnd::FromHandle(parentHandle))
                popup->SetFocus();
        return result;
    }
    return CBrowseButton::WindowProc(message, wParam, lParam);
}

BOOL CPopupButton::OnClicked()
{
    // A mouse click ends in the engine's button, not in a button-up message here.
    if (CWnd* parent = GetParent())
        parent->SetFocus();
    return FALSE;
}

// ---------------------------------------------------------------- CHintNoteWnd

namespace {
// What a push button needs around its text to look like one.
constexpr int kOkPaddingX = 40, kOkPaddingY = 10;
constexpr int kMinNoteTextWidth = 390;
} // namespace

CHintNoteWnd::CHintNoteWnd()
    : m_rectText(0, 0, 0, 0), m_rectButton(0, 0, 0, 0), m_cxEdge(GetSystemMetrics(SM_CXEDGE)),
      m_cyEdge(GetSystemMetrics(SM_CYEDGE))
{
}

CHintNoteWnd::~CHintNoteWnd() = default;

// Integer arithmetic: a screen 1920 wide gives 576, while 1024 gives 307, which is raised to 390.
int CHintNoteWnd::TextWidthForScreen(int screenWidth) { return std::max(screenWidth * 30 / 100, kMinNoteTextWidth); }

// The text is measured on a memory DC before any window exists, since the window's size follows
// from the text height. The button comes last because it needs the popup as its parent.
BOOL CHintNoteWnd::Create(CPoint point, CWnd* owner, LPCSTR text)
{
    m_strText = text ? text : "";
    CFont* font = GetDefaultGuiFont(owner);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    const int width = TextWidthForScreen(GetSystemMetrics(SM_CXSCREEN));
    CRect measured(0, 0, width, 0);
    // Just the height of the result is used; m_rectText keeps the full width for a short text too.
    // OnPaint must draw with the same font and the same wrapping and prefix flags, or the text
    // would not fit the measured height.
    dc.DrawText(m_strText, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const CSize okText = dc.GetTextExtent(CString("OK"));
    if (font)
        dc.SelectObject(oldFont);

    m_rectText = CRect(m_cxEdge, m_cyEdge, m_cxEdge + width, m_cyEdge + measured.Height());
    const CSize button(okText.cx + kOkPaddingX, okText.cy + kOkPaddingY);
    m_rectButton = CRect(m_cxEdge, m_rectText.bottom + m_cyEdge, m_cxEdge + button.cx,
                         m_rectText.bottom + m_cyEdge + button.cy);
    // Aligns the button with the right edge of the text; a button wider than the text stays at the
    // left.
    if (m_rectButton.right < m_rectText.right)
        m_rectButton.OffsetRect(m_rectText.right - m_rectButton.right, 0);

    // The one-pixel border of WS_BORDER around the client area.
    const int border = 1;
    const CSize client(m_rectButton.right + m_cxEdge, m_rectButton.bottom + m_cyEdge);
    const CPoint centre = m_rectButton.CenterPoint();
    // Puts the button's centre on the point, allowing for the border: with point.x 500 and
    // centre.x 300 the window starts at 199, its client area at 200, and the centre falls on 500.
    // MoveRectInside may shift it afterwards.
    CRect window(point.x - centre.x - border, point.y - centre.y - border, 0, 0);
    window.right = window.left + client.cx + 2 * border;
    window.bottom = window.top + client.cy + 2 * border;
    window = MoveRectInside(window, GetWorkArea());

    if (!CreatePopupWindow(owner && owner->GetSafeHwnd() ? owner : nullptr, window, WS_EX_TOOLWINDOW))
        return FALSE;
    m_btnOk.Create("OK", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, m_rectButton, this, IDOK);
    if (font)
        m_btnOk.SetFont(font);
    // Without this the focus moving to the button would close the note before its click could
    // arrive.
    AddCompanion(m_btnOk.GetSafeHwnd());
    UpdateWindow();
    return TRUE;
}

void CHintNoteWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_INFOBK));
    CFont* font = GetDefaultGuiFont(this);
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    CRect text = m_rectText;
    dc.DrawText(m_strText, &text, DT_WORDBREAK | DT_NOPREFIX);
    if (font)
        dc.SelectObject(oldFont);
}

BOOL CHintNoteWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        // Posted, so the button can finish handling its click before the note, and the button with
        // it, is destroyed.
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    return CPopupWnd::OnCommand(wParam, lParam);
}

void InstallHintNotePopup()
{
    SetHintPopupFactory([](POINT point, CWnd* owner, const CString& text) {
        auto* note = new CHintNoteWnd;
        // A note that was created deletes itself with its window; one that failed has no window to
        // do so and is deleted here.
        if (!note->Create(CPoint(point), owner, text))
            delete note;
    });
}

// ---------------------------------------------------------------- placement

CRect PlacePopupRectIn(const CRect& workArea, int anchorX, int anchorY, int flipY, int width, int height)
{
    CRect r(anchorX, anchorY, anchorX + width, anchorY + height);
    if (r.right > workArea.right)
        r.OffsetRect(workArea.right - r.right, 0);
    // Tested after the right side, so the left edge has the last word here for a popup wider than
    // the work area.
    if (r.left < workArea.left)
        r.OffsetRect(workArea.left - r.left, 0);
    if (r.bottom > workArea.bottom) {
        // Example: anchorY 1000 and height 200 pass a work area bottom of 1040, so with flipY 975
        // the popup stands at 775 to 975.
        r.top = flipY - height;
        r.bottom = flipY;
    }
    return MoveRectInside(r, workArea);
}

CRect PlacePopupRect(int anchorX, int anchorY, int flipY, int width, int height)
{
    return PlacePopupRectIn(GetWorkArea(), anchorX, anchorY, flipY, width, height);
}

CRect PlacePopupRect(const CBrowseButton& button, int width, int height)
{
    const CPoint anchor = button.GetPopupAnchor();
    return PlacePopupRect(anchor.x, anchor.y, button.GetPopupFlipAnchor().y, width, height);
}
