/*
 * Orders and matches Windows-1252 text, picks and measures drawing fonts, and reports events to a
 * control's parent. Sorting turns a text into two parallel strings, one of letters without case or
 * accent and one of the accents taken off, and compares the letters first, so accents decide only
 * between texts with the same letters. Matching folds case but keeps accented letters apart from
 * plain ones. The functions keep no state of their own and work from their arguments and the
 * window they are given.
 */
#include "platform/controls/ctl_common.h"

#include "platform/base/codepage.h"
#include "platform/base/path_escape.h"
#include "platform/drawing/gdi.h"
#include "platform/drawing/gdi_qt.h"
#include "platform/windows/wnd_qt.h"
#include "platform/windows/sysmetrics.h"

#include <QFontMetrics>

namespace vl::ctl {

namespace {

// The plain letters an accented Windows-1252 letter sorts with (small letters), or null.
const char* BaseLetters(unsigned char c)
{
    switch (c) {
    case 0x8A: case 0x9A: return "s";
    case 0x8C: case 0x9C: return "oe";
    case 0x8E: case 0x9E: return "z";
    case 0x9F: case 0xFF: case 0xDD: case 0xFD: return "y";
    case 0x83: return "f";
    case 0xC6: case 0xE6: return "ae";
    case 0xC7: case 0xE7: return "c";
    case 0xD0: case 0xF0: return "d";
    case 0xD1: case 0xF1: return "n";
    case 0xDE: case 0xFE: return "th";
    case 0xDF: return "ss";
    default: break;
    }
    if ((c >= 0xC0 && c <= 0xC5) || (c >= 0xE0 && c <= 0xE5))
        return "a";
    if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB))
        return "e";
    if ((c >= 0xCC && c <= 0xCF) || (c >= 0xEC && c <= 0xEF))
        return "i";
    if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8 || (c >= 0xF2 && c <= 0xF6) || c == 0xF8)
        return "o";
    if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC))
        return "u";
    return nullptr;
}

// Primary weights: (class, letter) with class 0 punctuation and symbols, 1 digits, 2 letters.
struct Expanded {
    std::string primary; // pairs of bytes: class, value
    std::string accents; // one byte per primary character: 0 plain, else the original byte
};

// Folds a byte first and then splits it: é gives the pair (2, 'e') and the accent byte 0xE9, while
// æ gives the pairs for 'a' and 'e' with 0xE6 stored for both. The class byte in front of the
// value puts digits after symbols and before letters.
Expanded Expand(const std::string& s)
{
    Expanded e;
    for (unsigned char c : s) {
        unsigned char f = FoldCase(c);
        if (const char* base = BaseLetters(f)) {
            for (const char* p = base; *p; ++p) {
                e.primary += '\x02';
                e.primary += *p;
                e.accents += static_cast<char>(f);
            }
        } else if (f >= 'a' && f <= 'z') {
            e.primary += '\x02';
            e.primary += static_cast<char>(f);
            e.accents += '\0';
        } else if (f >= '0' && f <= '9') {
            e.primary += '\x01';
            e.primary += static_cast<char>(f);
            e.accents += '\0';
        } else {
            e.primary += '\x00';
            e.primary += static_cast<char>(f);
            e.accents += '\0';
        }
    }
    return e;
}

int CompareBytes(const std::string& a, const std::string& b)
{
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace

unsigned char FoldCase(unsigned char c) { return vl::Cp1252ToLower(c); }

// "cote" and "côté" have the same primary pairs, so the accent strings decide: 0 against 0xF4 at
// the second letter puts "cote" first. "côté" and "cotf" already differ in the primary pairs, so
// their accents are not looked at.
int CompareSortKey(const std::string& a, const std::string& b)
{
    const Expanded ea = Expand(a);
    const Expanded eb = Expand(b);
    if (int r = CompareBytes(ea.primary, eb.primary))
        return r;
    if (int r = CompareBytes(ea.accents, eb.accents))
        return r;
    // Same letters and accents: equal for sorting (case is ignored).
    std::string fa, fb;
    for (unsigned char c : a)
        fa += static_cast<char>(FoldCase(c));
    for (unsigned char c : b)
        fb += static_cast<char>(FoldCase(c));
    return CompareBytes(fa, fb);
}

void ReadItemText(int length, CString& out, const std::function<int(LPSTR)>& text)
{
    if (length < 0) {
        out.Empty();
        return;
    }
    std::string buf(static_cast<size_t>(length) + sizeof(ULONG_PTR) + 1, '\0');
    const int got = text(buf.data());
    // The callback may return a negative error code or more than was announced. With length 5, an
    // answer of -1 is cut to 0 characters and an answer of 8 to 5.
    out = CString(buf.data(), vl_max(vl_min(got, length), 0));
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (FoldCase(static_cast<unsigned char>(text[i])) != FoldCase(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

QFont FontOf(CWnd* wnd)
{
    CWndImpl* impl = wnd ? wnd->GetImpl() : nullptr;
    if (impl && impl->m_font)
        if (auto* f = vl::gdi::AsFont(impl->m_font->m_hObject))
            return vl::gdi::MakeQFont(f->log, 1.0);
    if (impl && impl->m_widget)
        return impl->m_widget->font();
    return QFont();
}

int AverageCharWidth(const QFont& font)
{
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // Adding half of 52 rounds to the nearest pixel: a width of 390 is 7.5 per letter and gives 8.
    return vl_max((w + 26) / 52, 1);
}

QString ToQString(const std::string& text) { return QString::fromStdString(vl::TextToScreenUtf8(text)); }

QColor SysQColor(int index) { return vl::gdi::ToQColor(GetSysColor(index)); }

// Without a window or a parent the notification is dropped. SendMessage returns after the parent
// has handled the command, so a caller must expect the control to be changed or destroyed by then.
void NotifyParent(CWnd* wnd, UINT code)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    CWnd* parent = wnd->GetParent();
    if (!parent)
        return;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(wnd->GetDlgCtrlID()), code),
                        reinterpret_cast<LPARAM>(wnd->GetSafeHwnd()));
}

} // namespace vl::ctl
