#include "pictures/palette_hook.h"

#include "platform/docview/docview.h"
#include "platform/drawing/dc.h"

#include <map>

IMPLEMENT_DYNAMIC(CWindowHook, CObject)
IMPLEMENT_DYNAMIC(CPaletteHook, CWindowHook)

namespace {
std::map<HWND, CWindowHook*>& HookMap()
{
    static std::map<HWND, CWindowHook*> map;
    return map;
}

// The message being handled by the hooks, for Default.
struct CurrentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
CurrentMessage g_current{};
} // namespace

CWindowHook::~CWindowHook() { HookHwnd(nullptr); }

BOOL CWindowHook::HookWindow(CWnd* wnd)
{
    HookHwnd(wnd ? wnd->m_hWnd : nullptr);
    return TRUE;
}

void CWindowHook::HookHwnd(HWND hwnd)
{
    if (hwnd) {
        if (m_window)
            CWindowHookMap::Remove(this);
        CWindowHookMap::Add(hwnd, this);
    } else if (m_window) {
        CWindowHookMap::Remove(this);
        m_previousProc = nullptr;
    }
    m_window = hwnd;
}

LRESULT CWindowHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_next)
        return m_next->WindowProc(message, wParam, lParam);
    return m_previousProc ? CallWindowProc(m_previousProc, m_window, message, wParam, lParam) : 0;
}

LRESULT CWindowHook::Default()
{
    return CWindowHook::WindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

void CWindowHookMap::Add(HWND window, CWindowHook* hook)
{
    auto it = HookMap().find(window);
    hook->m_next = it != HookMap().end() ? it->second : nullptr;
    hook->m_window = window;
    HookMap()[window] = hook;
    if (hook->m_next)
        hook->m_previousProc = hook->m_next->m_previousProc;
    else
        hook->m_previousProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&HookWndProc)));
}

void CWindowHookMap::Remove(CWindowHook* hook)
{
    auto it = HookMap().find(hook->m_window);
    if (it == HookMap().end())
        return;
    if (it->second == hook) {
        if (hook->m_next) {
            it->second = hook->m_next;
        } else {
            HookMap().erase(it);
            if (IsWindow(hook->m_window))
                SetWindowLongPtr(hook->m_window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(hook->m_previousProc));
        }
    } else {
        for (CWindowHook* h = it->second; h; h = h->m_next)
            if (h->m_next == hook) {
                h->m_next = hook->m_next;
                break;
            }
    }
    hook->m_next = nullptr;
}

void CWindowHookMap::RemoveAll(HWND window)
{
    while (CWindowHook* head = Lookup(window)) {
        CWindowHookMap::Remove(head);
        head->m_window = nullptr;
        head->m_previousProc = nullptr;
    }
}

CWindowHook* CWindowHookMap::Lookup(HWND window)
{
    auto it = HookMap().find(window);
    return it == HookMap().end() ? nullptr : it->second;
}

LRESULT HookWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const CurrentMessage saved = g_current;
    g_current = CurrentMessage{window, message, wParam, lParam};
    LRESULT result = 0;
    CWindowHook* head = CWindowHookMap::Lookup(window);
    if (!head) {
        result = 0;
    } else if (message == WM_NCDESTROY) {
        // Every hook lets go before the window's own procedure sees its last message.
        const WNDPROC previous = head->m_previousProc;
        CWindowHookMap::RemoveAll(window);
        result = CallWindowProc(previous, window, message, wParam, lParam);
    } else {
        result = head->WindowProc(message, wParam, lParam);
    }
    g_current = saved;
    return result;
}

LRESULT CPaletteHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS: OnSetFocus(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_QUERYNEWPALETTE: return OnQueryNewPalette();
    case WM_PALETTECHANGED: OnPaletteChanged(reinterpret_cast<HWND>(wParam)); return 0;
    default: return CWindowHook::WindowProc(message, wParam, lParam);
    }
}

int CPaletteHook::DoRealizePalette(BOOL foreground)
{
    CWnd* wnd = CWnd::FromHandle(m_window);
    if (!m_palette || !m_palette->m_hObject || !wnd)
        return -1;
    CClientDC dc(wnd);
    CPalette* old = dc.SelectPalette(m_palette, !foreground);
    const int realised = static_cast<int>(dc.RealizePalette());
    if (old)
        dc.SelectPalette(old, TRUE);
    if (realised > 0)
        wnd->Invalidate(FALSE);
    return realised;
}

void CPaletteHook::OnPaletteChanged(HWND windowThatChanged)
{
    if (windowThatChanged == m_window || DoRealizePalette(FALSE) >= 0)
        return;
    CWnd* wnd = CWnd::FromHandle(m_window);
    if (!wnd || wnd->GetParent())
        return;
    wnd->SendMessageToDescendants(WM_PALETTECHANGED, g_current.wParam, g_current.lParam, TRUE);
}

BOOL CPaletteHook::OnQueryNewPalette()
{
    if (DoRealizePalette(TRUE) >= 0)
        return TRUE;
    CWnd* wnd = CWnd::FromHandle(m_window);
    if (!wnd)
        return FALSE;
    CWnd* activeView = nullptr;
    if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) {
        // One document, one frame: the frame is its own active frame.
        activeView = frame->GetActiveView();
        if (activeView && activeView->SendMessage(WM_QUERYNEWPALETTE))
            return TRUE;
    }
    CWnd* preferred = IsWindow(m_preferredWindow) ? CWnd::FromHandle(m_preferredWindow) : nullptr;
    if (preferred && preferred->SendMessage(WM_QUERYNEWPALETTE))
        return TRUE;
    for (CWnd* child = wnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (child == activeView || child == preferred)
            continue;
        if (child->SendMessage(WM_QUERYNEWPALETTE))
            return TRUE;
    }
    return FALSE;
}

void CPaletteHook::OnSetFocus(HWND)
{
    if (CWnd* wnd = CWnd::FromHandle(m_window))
        wnd->SetForegroundWindow();
    DoRealizePalette(TRUE);
    Default();
}
