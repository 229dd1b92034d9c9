/*
 * Answers Win32 queries about screen sizes, metrics, settings and colours from what Qt reports,
 * and with fixed numbers for the rest. Small helpers turn Qt's screen, style, font and colour
 * values into their Win32 forms, and SystemParametersInfo builds on GetSystemMetrics so that the
 * two agree. Only the brushes are kept between calls; everything else is asked anew, so a changed
 * palette, style or font shows in the next answer.
 */
#include "platform/windows/sysmetrics.h"

#include "platform/windows/app.h"
#include "platform/base/codepage.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>

#include <cstring>
#include <map>

namespace {

// The primary screen's area, either whole or without the parts the desktop reserves, such as
// panels. With no screen at all a fixed 1024 by 768 stands in.
QRect ScreenRect(bool available)
{
    VlEnsureGuiEngine();
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return QRect(0, 0, 1024, 768);
    return available ? s->availableGeometry() : s->geometry();
}

int StyleMetric(QStyle::PixelMetric m, int fallback)
{
    VlEnsureGuiEngine();
    QStyle* st = QApplication::style();
    return st ? st->pixelMetric(m) : fallback;
}

int MenuHeight()
{
    VlEnsureGuiEngine();
    const QFontMetrics fm(QApplication::font("QMenu"));
    // Four pixels more than the font's height, but at least 19: a height of 13 gives 17 and so 19,
    // a height of 18 gives 22.
    return vl_max(fm.height() + 4, 19);
}

void FontToLogFont(const QFont& f, LOGFONT& lf)
{
    std::memset(&lf, 0, sizeof(lf));
    // A size in pixels is taken as it is; one in points is converted at 96 dots per inch, so 9
    // points make 9 * 96 / 72 = 12 pixels. With neither size set, 12 is used.
    const int px = f.pixelSize() > 0 ? f.pixelSize() : (f.pointSize() > 0 ? MulDiv(f.pointSize(), 96, 72) : 12);
    // A negative lfHeight means the height of the characters, a positive one that of the whole
    // cell.
    lf.lfHeight = -px;
    lf.lfWeight = f.bold() ? 700 : 400;
    lf.lfItalic = f.italic() ? 1 : 0;
    lf.lfCharSet = 0;
    const std::string face = vl::Utf8ToCp1252(f.family().toStdString());
    // At most LF_FACESIZE - 1 bytes are copied, so the last one keeps its zero from the memset: a
    // long name is cut but still terminated.
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
}

COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

} // namespace

int GetSystemMetrics(int nIndex)
{
    const int scroll = StyleMetric(QStyle::PM_ScrollBarExtent, 16);
    switch (nIndex) {
    case SM_CXSCREEN: return ScreenRect(false).width();
    case SM_CYSCREEN: return ScreenRect(false).height();
    case SM_CXVIRTUALSCREEN: return ScreenRect(false).width();
    case SM_CYVIRTUALSCREEN: return ScreenRect(false).height();
    case SM_XVIRTUALSCREEN: return ScreenRect(false).x();
    case SM_YVIRTUALSCREEN: return ScreenRect(false).y();
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED: return ScreenRect(true).width();
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED: return ScreenRect(true).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return scroll;
    case SM_CYCAPTION: return StyleMetric(QStyle::PM_TitleBarHeight, 19) + 1;
    case SM_CYSMCAPTION: return StyleMetric(QStyle::PM_TitleBarHeight, 19) - 3;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CYMENU:
    case SM_CYMENUSIZE: return MenuHeight();
    case SM_CXMENUSIZE: return MenuHeight();
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: {
        VlEnsureGuiEngine();
        return QGuiApplication::styleHints()->startDragDistance();
    }
    case SM_SWAPBUTTON: return 0;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CMONITORS: {
        VlEnsureGuiEngine();
        return static_cast<int>(QGuiApplication::screens().size());
    }
    default: return 0;
    }
}

// The caller must pass a buffer of the type its action writes: RECT, UINT, BOOL, LOGFONT or
// NONCLIENTMETRICS. The two unnamed arguments are ignored, and an action not listed gives FALSE
// with the buffer untouched.
BOOL SystemParametersInfo(UINT uiAction, UINT, void* pvParam, UINT)
{
    if (!pvParam)
        return FALSE;
    VlEnsureGuiEngine();
    switch (uiAction) {
    case SPI_GETWORKAREA: {
        // A RECT's right and bottom lie one past the last pixel, while QRect::right() is the last
        // pixel itself. With left 0 and width 1024 the RECT needs 1024 and right() would give
        // 1023, hence left plus width.
        const QRect r = ScreenRect(true);
        *static_cast<RECT*>(pvParam) = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES:
        *static_cast<UINT*>(pvParam) = static_cast<UINT>(QApplication::wheelScrollLines());
        return TRUE;
    case SPI_GETFLATMENU:
    case SPI_GETDRAGFULLWINDOWS:
        *static_cast<BOOL*>(pvParam) = TRUE;
        return TRUE;
    case SPI_GETKEYBOARDCUES:
        *static_cast<BOOL*>(pvParam) = TRUE;
        return TRUE;
    case SPI_GETICONTITLELOGFONT:
        FontToLogFont(QApplication::font(), *static_cast<LOGFONT*>(pvParam));
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* m = static_cast<NONCLIENTMETRICS*>(pvParam);
        // The caller must set cbSize beforehand; with any other size the call fails before a field
        // is written.
        if (m->cbSize != sizeof(NONCLIENTMETRICS))
            return FALSE;
        m->iBorderWidth = 1;
        m->iScrollWidth = m->iScrollHeight = GetSystemMetrics(SM_CXVSCROLL);
        // Takes back the one pixel that SM_CYCAPTION includes: a title bar of 19 is 20 there and
        // 19 here. The small caption, for the same title bar, is 16 there and 15 here.
        m->iCaptionWidth = m->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
        m->iSmCaptionWidth = m->iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION) - 1;
        m->iMenuWidth = m->iMenuHeight = GetSystemMetrics(SM_CYMENU);
        QFont caption = QApplication::font();
        caption.setBold(true);
        FontToLogFont(caption, m->lfCaptionFont);
        FontToLogFont(caption, m->lfSmCaptionFont);
        FontToLogFont(QApplication::font("QMenu"), m->lfMenuFont);
        FontToLogFont(QApplication::font("QStatusBar"), m->lfStatusFont);
        FontToLogFont(QApplication::font("QMessageBox"), m->lfMessageFont);
        return TRUE;
    }
    default: return FALSE;
    }
}

// Many indices share one palette role, so they cannot differ in colour. An index not listed gives
// 0, which is also black, so the result alone does not show that the index was unknown.
COLORREF GetSysColor(int nIndex)
{
    VlEnsureGuiEngine();
    const QPalette pal = QApplication::palette();
    switch (nIndex) {
    case COLOR_SCROLLBAR: return ToColorRef(pal.color(QPalette::Button));
    case COLOR_BACKGROUND: return ToColorRef(pal.color(QPalette::Dark));
    case COLOR_ACTIVECAPTION:
    case COLOR_GRADIENTACTIVECAPTION:
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT:
    case COLOR_HOTLIGHT: return ToColorRef(pal.color(QPalette::Highlight));
    case COLOR_INACTIVECAPTION:
    case COLOR_GRADIENTINACTIVECAPTION: return ToColorRef(pal.color(QPalette::Inactive, QPalette::Highlight));
    case COLOR_MENU:
    case COLOR_MENUBAR:
    case COLOR_BTNFACE:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return ToColorRef(pal.color(QPalette::Button));
    case COLOR_WINDOW: return ToColorRef(pal.color(QPalette::Base));
    case COLOR_WINDOWFRAME:
    case COLOR_3DDKSHADOW: return ToColorRef(pal.color(QPalette::Shadow));
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT: return ToColorRef(pal.color(QPalette::Text));
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT: return ToColorRef(pal.color(QPalette::HighlightedText));
    case COLOR_INACTIVECAPTIONTEXT: return ToColorRef(pal.color(QPalette::Inactive, QPalette::HighlightedText));
    case COLOR_APPWORKSPACE: return ToColorRef(pal.color(QPalette::Mid));
    case COLOR_BTNSHADOW: return ToColorRef(pal.color(QPalette::Dark));
    case COLOR_GRAYTEXT: return ToColorRef(pal.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT: return ToColorRef(pal.color(QPalette::ButtonText));
    case COLOR_BTNHIGHLIGHT: return ToColorRef(pal.color(QPalette::Light));
    case COLOR_3DLIGHT: return ToColorRef(pal.color(QPalette::Midlight));
    case COLOR_INFOTEXT: return ToColorRef(pal.color(QPalette::ToolTipText));
    case COLOR_INFOBK: return ToColorRef(pal.color(QPalette::ToolTipBase));
    default: return 0;
    }
}

HBRUSH GetSysColorBrush(int nIndex)
{
    if (nIndex < 0 || nIndex > COLOR_MENUBAR)
        return nullptr;
    // One brush per index and colour, kept for the whole run.
    static std::map<std::pair<int, COLORREF>, HBRUSH> brushes;
    const COLORREF c = GetSysColor(nIndex);
    // With the colour in the key, a palette change leads to a new brush, while handles given out
    // earlier are not deleted here. Callers must not delete a brush they got from this function,
    // as the map would go on handing it out.
    auto& slot = brushes[{nIndex, c}];
    if (!slot)
        slot = CreateSolidBrush(c);
    return slot;
}
