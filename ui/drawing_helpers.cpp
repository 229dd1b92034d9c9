#include "ui/drawing_helpers.h"

#include <cstring>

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
