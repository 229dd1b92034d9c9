/*
 * Measures fonts, converts dialog units and fetches class names and error texts. The measuring
 * functions select the font into a short-lived device context and put the former font back before
 * the context goes. DialogUnitsToPixels builds on GetControlBaseUnits, and GetLastErrorText on
 * GetSystemErrorText.
 */
#include "ui/windows/window_measures.h"

#include "platform/drawing/dc.h"
#include "platform/dialogs/dialog.h"
#include "platform/base/error_text.h"
#include "platform/drawing/gdi.h"
#include "platform/base/system.h"
#include "platform/windows/wnd.h"
#include "platform/windows/wnd_extras.h"

namespace {

// Measures on a context of the desktop window, or, when that cannot be drawn on, on a
// memory context of the screen (same resolution).
template <typename Measure> void OnDesktopContext(Measure measure)
{
    CClientDC desktop(CWnd::GetDesktopWindow());
    if (desktop.GetSafeHdc()) {
        measure(desktop);
        return;
    }
    CDC memory;
    if (memory.CreateCompatibleDC(nullptr))
        measure(memory);
}

} // namespace

CString GetWindowClassName(HWND hWnd)
{
    char name[256];
    if (!hWnd || GetClassName(hWnd, name, static_cast<int>(sizeof(name))) <= 0)
        return CString();
    return CString(name);
}

CString GetWindowClassName(CWnd* pWnd) { return GetWindowClassName(pWnd ? pWnd->GetSafeHwnd() : nullptr); }

int GetFontHeight(CFont* pFont)
{
    int height = 0;
    OnDesktopContext([&](CDC& dc) {
        // A null font leaves the context's own font selected and measures that; the result stays 0
        // when no context could be had.
        CFont* old = pFont ? dc.SelectObject(pFont) : nullptr;
        TEXTMETRIC tm{};
        if (dc.GetTextMetrics(&tm))
            height = tm.tmHeight;
        if (old)
            dc.SelectObject(old);
    });
    return height;
}

CString GetSystemErrorText(DWORD code) { return VlSystemErrorText(code); }

CString GetLastErrorText()
{
    // The code is read before anything else runs, as other calls may overwrite the thread's last
    // error.
    CString text = GetSystemErrorText(GetLastError());
    text.Trim();
    return "'" + text + "'";
}

DWORD GetControlBaseUnits(CWnd* pWnd)
{
    CFont* font = pWnd ? pWnd->GetFont() : nullptr;
    if (!font || !font->GetSafeHandle())
        return static_cast<DWORD>(GetDialogBaseUnits());
    int width = 0, height = 0;
    auto measure = [&](CDC& dc) {
        CFont* old = dc.SelectObject(font);
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const CSize extent = dc.GetTextExtent(kLetters, 52);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        if (old)
            dc.SelectObject(old);
        // The mean width of the 52 letters, rounded to nearest: an extent of 390 is 7.5 and gives
        // 8.
        width = MulDiv(extent.cx, 1, 52);
        height = tm.tmHeight;
    };
    CClientDC client(pWnd);
    if (client.GetSafeHdc()) {
        measure(client);
    } else {
        CDC memory;
        if (memory.CreateCompatibleDC(nullptr))
            measure(memory);
    }
    // A failed measurement leaves 0, which is raised to 1 so that neither word is ever 0.
    return static_cast<DWORD>(
        MAKELONG(static_cast<unsigned>(vl_max(width, 1)), static_cast<unsigned>(vl_max(height, 1))));
}

void DialogUnitsToPixels(CPoint& out, int x, int y, CWnd* pWnd)
{
    const DWORD units = GetControlBaseUnits(pWnd);
    // Horizontal units are quarters of the base width, vertical ones eighths of the height: with
    // base units 7 by 15, the point (10, 10) becomes 17.5 and 18.75, rounded to (18, 19).
    out.x = MulDiv(x, LOWORD(units), 4);
    out.y = MulDiv(y, HIWORD(units), 8);
}
