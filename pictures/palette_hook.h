// Hooks on a window's procedure. A CWindowHook attached to a window sees its messages
// before the window does, without changing the window's class; several hooks on one
// window form a chain, the newest first, and each passes on what it leaves. The palette
// hook realises the palette of the picture a window shows when the window gains the
// focus, and follows palette changes of other windows.
#pragma once

#include "platform/base/object.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/wnd.h"

class CWindowHook : public CObject {
    DECLARE_DYNAMIC(CWindowHook)
public:
    CWindowHook() = default;
    ~CWindowHook() override;
    CWindowHook(const CWindowHook&) = delete;
    CWindowHook& operator=(const CWindowHook&) = delete;

    // Attaches to the window, or detaches with null. Always TRUE.
    BOOL HookWindow(CWnd* wnd);
    void HookHwnd(HWND hwnd);
    BOOL IsHooked() const { return m_window != nullptr; }
    HWND GetHookedWindow() const { return m_window; }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The current message, passed on to the next hook or the window's own procedure.
    LRESULT Default();

protected:
    HWND m_window = nullptr;
    WNDPROC m_previousProc = nullptr;
    CWindowHook* m_next = nullptr;

    friend class CWindowHookMap;
    friend LRESULT HookWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The process-wide map from a window to the first hook of its chain.
class CWindowHookMap {
public:
    static void Add(HWND window, CWindowHook* hook);
    static void Remove(CWindowHook* hook);
    static void RemoveAll(HWND window);
    static CWindowHook* Lookup(HWND window);
};

LRESULT HookWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CPaletteHook : public CWindowHook {
    DECLARE_DYNAMIC(CPaletteHook)
public:
    CPaletteHook() = default;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual int DoRealizePalette(BOOL foreground);
    virtual void OnPaletteChanged(HWND windowThatChanged);
    virtual BOOL OnQueryNewPalette();
    virtual void OnSetFocus(HWND windowLosingFocus);

    CPalette* m_palette = nullptr;
    HWND m_preferredWindow = nullptr;
};
