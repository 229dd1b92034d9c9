/*
 * Keeps one set of list fonts in a function-local static and lets the getters build it on first
 * use, so callers need no order of calls. The tooltip holder and the point conversion stand apart
 * from it.
 */
#include "controls/popup_support.h"

#include "platform/controls/toolbar.h"
#include "ui/preferences/preferences.h"

namespace {

struct ListFonts {
    bool made = false;
    CFont normal;
    CFont bold;
    TEXTMETRIC metrics = {};
    TEXTMETRIC boldMetrics = {};
};

ListFonts& Fonts()
{
    static ListFonts fonts;
    return fonts;
}

} // namespace

void CreateListFonts()
{
    ListFonts& f = Fonts();
    if (f.made)
        return;
    f.made = true;
    LOGFONT lf = {};
    ::GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    // A negative height asks GDI for the character height without internal leading; a preference
    // of 16 gives -16.
    lf.lfHeight = -(ListFontPtSize > 0 ? ListFontPtSize : 14);
    f.normal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    f.bold.CreateFontIndirect(&lf);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&f.normal);
    dc.GetTextMetrics(&f.metrics);
    dc.SelectObject(&f.bold);
    dc.GetTextMetrics(&f.boldMetrics);
    dc.SelectObject(old);
}

CFont& GetListFont()
{
    CreateListFonts();
    return Fonts().normal;
}

CFont& GetListBoldFont()
{
    CreateListFonts();
    return Fonts().bold;
}

const TEXTMETRIC& GetListFontMetrics()
{
    CreateListFonts();
    return Fonts().metrics;
}

int GetListBoldFontHeight()
{
    CreateListFonts();
    return Fonts().boldMetrics.tmHeight;
}

BOOL CTipText::SupplyTipText(const char* text, TOOLTIPTEXT* request)
{
    if (!text || !*text || !request)
        return FALSE;
    // The request receives a pointer into this member, so the text must outlive the call.
    m_strText = text;
    request->lpszText = const_cast<LPSTR>(m_strText.GetString());
    return TRUE;
}

int PointsToPixels(int size, CDC* dc)
{
    if (!dc || !dc->GetSafeHdc())
        return size;
    // Multiplies first to keep precision: 10 points at 96 per inch give 960 / 72 = 13.
    return size * dc->GetDeviceCaps(LOGPIXELSY) / 72;
}
