/*
 * An owner-drawn button paints its window text either with DrawText or through the markup layout,
 * as m_bPlainText decides. The setters store the look, and those that repaint do so when a window
 * exists. DrawItem takes its colour from GetShownColour, and markup mode gets the same colour
 * through the prefix that GetMarkupText writes.
 */
#include "controls/text_colour_button.h"

#include "platform/drawing/dc.h"
#include "platform/windows/sysmetrics.h"
#include "values/markup/markup.h"

IMPLEMENT_DYNAMIC(CTextColourButton, CBrowseButton)

void CTextColourButton::SetPlainText(UINT format)
{
    m_bPlainText = 1;
    m_nFormat = format;
    if (GetSafeHwnd())
        Invalidate();
}

void CTextColourButton::SetTextStyle(const char* name)
{
    m_bPlainText = 0;
    m_strTextStyle = name ? name : "";
}

void CTextColourButton::SetFrame(BOOL frame)
{
    m_bFrame = frame;
    if (GetSafeHwnd())
        Invalidate();
}

void CTextColourButton::SetFocusRect(BOOL focus)
{
    m_bFocus = focus;
    if (GetSafeHwnd())
        Invalidate();
}

void CTextColourButton::SetColour(COLORREF colour, BOOL repaint)
{
    const bool changed = m_disabledColour != colour;
    m_colour = colour;
    m_disabledColour = colour;
    if (changed && repaint && GetSafeHwnd() && ::IsWindow(GetSafeHwnd()))
        Invalidate();
}

COLORREF CTextColourButton::GetShownColour() const
{
    // Without a window the button counts as enabled, so the colour can be asked for before
    // creation.
    const bool enabled = !GetSafeHwnd() || IsWindowEnabled();
    const COLORREF colour = enabled ? m_colour : m_disabledColour;
    // The system colour is looked up at each call, so a change of the desktop's colours shows at
    // the next drawing.
    if (colour == kNoColour)
        return GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    return colour;
}

CString CTextColourButton::GetMarkupText() const
{
    CString text;
    if (GetSafeHwnd())
        GetWindowText(text);
    const COLORREF colour = GetShownColour();
    CString markup;
    // Red comes first here, while a COLORREF keeps it in the lowest byte: RGB(255, 128, 0) gives
    // "{r#ff8000}" before the text.
    markup.Format("{r#%02x%02x%02x}%s", GetRValue(colour), GetGValue(colour), GetBValue(colour), text.GetString());
    return markup;
}

void CTextColourButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc)
        return;
    CRect r(dis->rcItem);
    CWnd* parent = GetParent();
    // WM_GETFONT answers with the font object.
    CFont* parentFont = parent ? reinterpret_cast<CFont*>(parent->SendMessage(WM_GETFONT)) : nullptr;
    CFont* oldFont = parentFont ? dc->SelectObject(parentFont) : nullptr;
    if (m_bFrame) {
        dc->Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        // All later drawing uses the smaller rectangle and so stays clear of the frame.
        r.DeflateRect(2, 2);
    }
    CString text;
    GetWindowText(text);
    const COLORREF colour = GetShownColour();
    const COLORREF oldText = dc->SetTextColor(colour);
    const COLORREF oldBack = dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    if (m_bPlainText) {
        dc->DrawText(text, -1, &r, m_nFormat);
    } else {
        // The style map has one entry, "Default": the button's style when the list holds
        // it, else the default text style.
        CMapStringToString styles;
        CString settings;
        // A null list and a name that is not in it both end at the default settings.
        if (!(m_pTextStyles && m_pTextStyles->Lookup(m_strTextStyle, settings)))
            settings = "Times New Roman,10";
        styles.SetAt("Default", settings);
        CMarkupLayout layout;
        layout.RenderMarkupText(&styles, dc, r.Width(), r.Height(), 0, GetMarkupText(), "Default");
        layout.AlignLines(1, 1);
        const int width = layout.GetMaxLineWidth(), height = layout.m_height;
        CRect block(r.left + (r.Width() - width) / 2, r.top + (r.Height() - height) / 2, 0, 0);
        // In a rectangle 100 wide starting at 0, a text 60 wide starts at 20. One 140 wide would
        // start at -20 and is moved to 0, so its beginning stays in view.
        if (block.left < r.left)
            block.left = r.left;
        block.right = block.left + width;
        block.bottom = block.top + height;
        layout.DrawMarkupText(dc, block, r);
    }
    if (m_bFocus && (dis->itemState & ODS_FOCUS)) {
        CRect focus = r;
        focus.DeflateRect(1, 1);
        // DrawFocusRect inverts pixels, and a second call would erase it; the fill above gives it
        // a fresh background on each drawing.
        dc->DrawFocusRect(&focus);
    }
    // The DC belongs to the sender of the message, so its colours and font are put back.
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
    if (oldFont)
        dc->SelectObject(oldFont);
}
