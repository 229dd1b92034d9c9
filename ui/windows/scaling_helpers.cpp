#include "ui/windows/scaling_helpers.h"

#include "platform/controls/listbox.h"
#include "platform/windows/messages.h"
#include "ui/dialogs/list_helpers.h"
#include "platform/windows/wnd.h"
#include "platform/windows/wnd_extras.h"

#include <cstring>

int QueryWheelScrollLines()
{
    // The system's own wheel setting is not consulted: the program always scrolled by
    // what the wheel-support program said, or 3.
    const UINT message = RegisterWindowMessage("MSH_SCROLL_LINES_MSG");
    if (message) {
        if (HWND wheel = FindWindow("MouseZ", "Magellan MSWHEEL"))
            if (CWnd* wnd = CWnd::FromHandle(wheel))
                return static_cast<int>(wnd->SendMessage(message, 0, 0));
    }
    return 3;
}

int GetWheelScrollLines()
{
    static const int lines = QueryWheelScrollLines();
    return lines;
}

CRect& ScaleRect(CRect& dest, const RECT& source, int xNum, int yNum, int xDenom, int yDenom)
{
    RECT s = source;
    dest.left = MulDiv(s.left, xNum, xDenom);
    dest.right = MulDiv(s.right, xNum, xDenom);
    dest.top = MulDiv(s.top, yNum, yDenom);
    dest.bottom = MulDiv(s.bottom, yNum, yDenom);
    return dest;
}

CSize& ScaleSize(CSize& dest, SIZE source, int xNum, int yNum, int xDenom, int yDenom)
{
    dest.cx = MulDiv(source.cx, xNum, xDenom);
    dest.cy = MulDiv(source.cy, yNum, yDenom);
    return dest;
}

CSize GetBitmapSize(CBitmap* bitmap)
{
    BITMAP bm{};
    if (!bitmap || !bitmap->GetBitmap(&bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

void UpperAlphanumeric(CString& result, const char* text)
{
    std::string out;
    for (const char* p = text; p && *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 128)
            continue;
        if (c >= 'a' && c <= 'z')
            out += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
    }
    result = CString(std::string_view(out));
}

CShellOpPath& CShellOpPath::Set(const char* text)
{
    Clear();
    if (text && *text) {
        std::size_t n = std::strlen(text);
        m_size = static_cast<DWORD>(n + 2);
        m_text = new char[n + 2];
        std::memcpy(m_text, text, n);
        m_text[n] = 0;
        m_text[n + 1] = 0;
    }
    return *this;
}

void CShellOpPath::Clear()
{
    delete[] m_text;
    m_text = nullptr;
    m_size = 0;
}

void EnsureItemVisible(CListBox* listBox, int index)
{
    if (listBox)
        EnsureListItemVisible(CListOrCombo(listBox, nullptr), index);
}
