/*
 * Answers name queries from the class name and text kept on a window's engine side, treating a
 * handle without a CWnd or engine side as no match, and switches one paint attribute on the
 * widget.
 */
#include "platform/windows/wnd_extras.h"

#include "platform/windows/wnd_qt.h"

#include <QApplication>
#include <QWidget>

#include <cstring>
#include <string>

namespace {

// s must not be null; FindWindow calls this only with real strings.
std::string UpperAscii(const char* s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return out;
}

} // namespace

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    if (!wnd || !wnd->GetImpl() || !lpClassName || nMaxCount <= 0)
        return 0;
    const CString& name = wnd->GetImpl()->m_className;
    // One place is kept for the terminator: with nMaxCount 4, "Button" gives n = 3 and "But".
    const int n = vl_min(name.GetLength(), nMaxCount - 1);
    std::memcpy(lpClassName, name.GetString(), static_cast<std::size_t>(n));
    lpClassName[n] = '\0';
    return n;
}

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName)
{
    if (!QApplication::instance())
        return nullptr;
    // An ordinal is a number, not readable text, so it filters nothing, just like null.
    const bool byClass = lpClassName && !IS_INTRESOURCE(lpClassName);
    const std::string wanted = byClass ? UpperAscii(lpClassName) : std::string();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        HWND h = VlHandleFromWidget(widget);
        CWnd* wnd = h ? CWnd::FromHandle(h) : nullptr;
        if (!wnd || !wnd->GetImpl())
            continue;
        if (byClass && UpperAscii(wnd->GetImpl()->m_className.GetString()) != wanted)
            continue;
        if (lpWindowName && wnd->GetImpl()->m_text != lpWindowName)
            continue;
        return h;
    }
    return nullptr;
}

void VlSetOpaquePainting(HWND hWnd, BOOL opaque)
{
    // Does nothing when the handle yields no widget.
    if (QWidget* widget = VlWidgetFromHandle(hWnd))
        widget->setAttribute(Qt::WA_OpaquePaintEvent, opaque != FALSE);
}
