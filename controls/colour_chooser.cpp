/*
 * Turns colours into names and back, and runs the dialog control that picks one: an edit showing
 * the colour and a button that opens a palette popup. A dialog first attaches the button through
 * DDX_ColourButton, then DDX_Colour moves the value in or out of it. A click disables the button
 * and hands its colour to a heap-allocated popup, which answers through PopupAccepted or
 * PopupCancelled, and both enable the button again. The colour table is shared by the naming
 * functions and the popup, so its order fixes both which name a value gets and where its cell
 * stands.
 */
#include "controls/colour_chooser.h"

#include "platform/dialogs/commondlg.h"
#include "platform/drawing/dc.h"
#include "platform/dialogs/ddx.h"
#include "platform/dialogs/dialog.h"
#include "platform/windows/sysmetrics.h"
#include "ui/windows/my_dialog.h"
#include "ui/preferences/preferences.h"
#include "ui/preferences/settings_exchange.h"
#include "values/terms_service.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The position of an entry is its cell index, counted row by row, 11 to a row. RGB(128, 0, 128)
// stands here twice, as "Dark magenta" at index 1 and "Violet" at index 34. Both names parse to
// that value, but a lookup by value stops at index 1 and so answers "Dark magenta".
const ColourPaletteEntry ColourPalette[ColourPaletteSize] = {
    {RGB(255, 0, 255), "Magenta"},
    {RGB(128, 0, 128), "Dark magenta"},
    {RGB(0, 255, 255), "Cyan"},
    {RGB(0, 128, 128), "Dark cyan"},
    {RGB(139, 0, 0), "Dark red"},
    {RGB(255, 104, 32), "Orange"},
    {RGB(139, 139, 0), "Dark yellow"},
    {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-~grey~"},
    {RGB(102, 102, 102), "~Grey~ - 40"},
    {RGB(0, 0, 0), "Black"},
    {RGB(165, 42, 0), "Brown"},
    {RGB(0, 64, 64), "Dark olive green"},
    {RGB(0, 85, 0), "Dark green"},
    {RGB(0, 0, 94), "Dark teal"},
    {RGB(0, 0, 139), "Dark blue"},
    {RGB(75, 0, 130), "Indigo"},
    {RGB(40, 40, 40), "Dark ~grey~"},
    {RGB(255, 192, 203), "Pink"},
    {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright green"},
    {RGB(64, 224, 208), "Turquoise"},
    {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},
    {RGB(192, 192, 192), "Light ~grey~"},
    {RGB(255, 0, 0), "Red"},
    {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},
    {RGB(60, 179, 113), "Sea green"},
    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light blue"},
    {RGB(128, 0, 128), "Violet"},
    {RGB(127, 127, 127), "~Grey~ - 50"},
    {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 224), "Light yellow"},
    {RGB(152, 251, 152), "Pale green "},
    {RGB(175, 238, 238), "Pale turquoise"},
    {RGB(104, 131, 139), "Pale blue"},
    {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
};

int FindPaletteColour(COLORREF colour)
{
    for (int i = 0; i < ColourPaletteSize; ++i)
        if (ColourPalette[i].colour == colour)
            return i;
    return -1;
}

CString GetColourName(COLORREF colour)
{
    const int index = FindPaletteColour(colour);
    if (index >= 0)
        return ExpandedTerms(ColourPalette[index].name);
    return AmericanEnglish ? "Custom Color" : "Custom Colour";
}

CString GetColourText(COLORREF colour)
{
    // Tested before the lookup, because NoColour is in no palette entry and would otherwise be
    // written out as a hex number.
    if (colour == NoColour)
        return CString();
    const int index = FindPaletteColour(colour);
    if (index >= 0)
        return ExpandedTerms(ColourPalette[index].name);
    return FormatColourHex(colour);
}

BOOL ParseColourText(const char* text, COLORREF* colour)
{
    if (!text || !*text || !colour)
        return FALSE;
    // The given text and the palette names both have their terms expanded, so a text that still
    // holds a placeholder such as "~grey~" matches as well as one with the word filled in.
    const CString expanded = ExpandedTerms(text);
    for (const ColourPaletteEntry& entry : ColourPalette) {
        if (expanded.CompareNoCase(ExpandedTerms(entry.name)) == 0) {
            *colour = entry.colour;
            return TRUE;
        }
    }
    // Reached only when no name matched. The text goes in as it was given, without expansion, and
    // the hex parser's answer is the result.
    return ParseColourHex(text, colour);
}

COLORREF GetDefaultTextColour(CDC* pDC)
{
    if (DefaultPrintTextColour != NoColour)
        return DefaultPrintTextColour;
    // Only a display reports DT_RASDISPLAY here. A printer falls through to black, so the user's
    // screen scheme does not reach paper.
    if (pDC && pDC->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY)
        return GetSysColor(COLOR_WINDOWTEXT);
    return 0;
}

COLORREF LightenColour(COLORREF colour, int percent)
{
    // A negative percentage counts as 0, so the colour is never darkened.
    percent = std::max(percent, 0);
    // Whole-number arithmetic, rounded down, then capped so that the cast to BYTE cannot wrap. At
    // 50 percent, 100 gives 150 and 200 gives 300, capped to 255. A part that is 0 stays 0, so
    // black comes back as black.
    auto lighten = [percent](int v) { return static_cast<BYTE>(std::min(v + v * percent / 100, 255)); };
    return RGB(lighten(GetRValue(colour)), lighten(GetGValue(colour)), lighten(GetBValue(colour)));
}

// ---------------------------------------------------------------- the button

IMPLEMENT_DYNAMIC(CColourButton, CBrowseButton)

namespace {

// Image 26 of the shared button strip: the paint pot.
constexpr int kColourButtonImage = 6656;
constexpr UINT kButtonStripBitmap = 1351;

} // namespace

CColourButton::CColourButton() : m_colour(0), m_pCustomColours(nullptr) {}

CColourButton::~CColourButton()
{
    // The base destroys the button window; the edit goes with its own object.
}

BOOL CColourButton::Attach(CHintManager* hints, LPCSTR hint, HWND button, COLORREF* customColours, LPCSTR defaultText)
{
    // An object that already has a window is refused before anything is touched. The button has to
    // be attached first, since the search for the edit starts from this object's own window.
    if (GetSafeHwnd() || !button || !VlAttachWindow(button, *this))
        return FALSE;
    // Without its edit the button can show no colour, and the exchange then leaves the
    // value alone.
    CWnd* before = GetWindow(GW_HWNDPREV);
    if (!before || !before->GetSafeHwnd() || !VlAttachWindow(before->GetSafeHwnd(), m_edit))
        return FALSE;
    m_edit.m_bDeselectOnFocus = TRUE;
    m_strDefault = defaultText ? defaultText : "";
    // Only the pointer is kept, so the array must outlive the button. It needs room for 16
    // colours, the number the popup's Accept copies and the system dialog works on. Null means no
    // box for other colours.
    m_pCustomColours = customColours;
    SetBitmap(kButtonStripBitmap, RGB(255, 0, 255), 16, 15, kColourButtonImage, kColourButtonImage);
    CString editHint = hint ? hint : "";
    if (!editHint.IsEmpty())
        editHint += "\r\n\r\n";
    editHint += "Click the button on the right to change the ~colour~.";
    AttachHints(hints, TRUE, editHint, "Click this button to select a ~colour~.");
    return TRUE;
}

void CColourButton::SetColour(COLORREF colour)
{
    // Stored before the window check, so GetColour returns the new value even when there is no
    // edit to show it.
    m_colour = colour;
    if (!m_edit.GetSafeHwnd())
        return;
    COLORREF background;
    COLORREF text;
    CString name;
    if (colour == NoColour) {
        background = GetSysColor(COLOR_WINDOW);
        text = GetSysColor(COLOR_WINDOWTEXT);
        name = m_strDefault;
    } else {
        background = colour;
        // Text in the colour of its own background would be invisible, so on the window-text
        // colour the name is written in the window colour instead.
        text = colour == GetSysColor(COLOR_WINDOWTEXT) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_WINDOWTEXT);
        name = GetColourName(colour);
    }
    {
        // A screen that can only show its palette would show some other colour under the
        // name: better no name than a wrong one.
        CClientDC dc(&m_edit);
        if ((dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) && dc.GetNearestColor(background) != background)
            name.Empty();
    }
    m_edit.SetWindowText(name);
    m_edit.SetBackgroundColour(background);
    m_edit.SetTextColour(text);
}

BOOL CColourButton::OnClicked()
{
    EnableWithBuddy(FALSE);
    auto* popup = new CColourPopup;
    // After a failed Create no callback will arrive, so the popup has to be deleted and the button
    // enabled right here. After a successful one the popup owns itself and must not be deleted.
    if (!popup->Create(this, m_colour, m_pCustomColours, m_strDefault)) {
        delete popup;
        EnableWithBuddy(TRUE);
    }
    return TRUE;
}

void CColourButton::PopupAccepted(WPARAM, LPARAM lParam)
{
    // lParam carries the COLORREF that the popup's Accept passed on. The cast back keeps the low
    // 32 bits, so NoColour arrives unchanged too.
    SetColour(static_cast<COLORREF>(lParam));
    EnableWithBuddy(TRUE);
}

void CColourButton::PopupCancelled(WPARAM, LPARAM) { EnableWithBuddy(TRUE); }

CColourButton* CColourButton::FromWindow(CWnd* pWnd)
{
    // The object that answers for the window, which may not be the one the caller holds.
    return pWnd ? dynamic_cast<CColourButton*>(CWnd::FromHandle(pWnd->GetSafeHwnd())) : nullptr;
}

// ---------------------------------------------------------------- the palette popup

namespace {

constexpr int kPaletteColumns = 11;
// Palettes belong to screens of 256 colours, which no desktop of ours has; the popup still
// answers the two palette messages such a screen sends.
constexpr UINT kQueryNewPalette = 0x030F;
constexpr UINT kPaletteChanged = 0x0311;

} // namespace

// The row count is rounded up: (44 + 11 - 1) / 11 is 4, and a 45th colour would start a fifth row.
// The box sizes are provisional, as Create works them out again from the edge widths.
CColourPopup::CColourPopup()
    : m_pButton(nullptr), m_nColumns(kPaletteColumns),
      m_nRows((ColourPaletteSize + kPaletteColumns - 1) / kPaletteColumns), m_nBoxWidth(18), m_nBoxHeight(18),
      m_cxEdge(GetSystemMetrics(SM_CXEDGE)), m_cyEdge(GetSystemMetrics(SM_CYEDGE)), m_nHot(kNothing),
      m_nCurrent(kNothing), m_initial(0), m_chosen(0), m_nCellsTop(0), m_pCustomColours(nullptr)
{
}

CColourPopup::~CColourPopup() = default;

// Works in a fixed order: the texts decide which boxes exist, the boxes and cells give the client
// size, and only then is the window made and placed by its owner's anchors. A maintainer adding an
// item has to enlarge width or height before the window rectangle is computed.
BOOL CColourPopup::Create(CBrowseButton* owner, COLORREF initial, COLORREF* customColours, LPCSTR defaultText)
{
    m_pButton = owner;
    m_initial = initial;
    // Accepting before any item has been hot therefore returns the colour the popup was opened
    // with.
    m_chosen = initial;
    m_pCustomColours = customColours;
    m_strDefault = defaultText ? defaultText : "";
    // Without custom colours the text stays empty, and that empty text is what leaves the box out
    // of the layout, the keyboard order and the painting.
    if (customColours)
        m_strCustom = AmericanEnglish ? "Other Colors..." : "Other Colours...";

    const int cx = m_cxEdge, cy = m_cyEdge;
    // DrawCell insets the swatch by the edge plus 1 on each side, so the 7 leaves it at least 5
    // pixels. The minimum of 18 rules up to an edge of 5 (2 * 5 + 7 = 17); an edge of 6 gives 19.
    m_nBoxWidth = std::max(2 * cx + 7, 18);
    m_nBoxHeight = std::max(2 * cy + 7, 18);

    CSize text(0, 0);
    if (!m_strDefault.IsEmpty() || !m_strCustom.IsEmpty()) {
        CDC measure;
        measure.CreateCompatibleDC(nullptr);
        // Must be the font DrawTextBox selects, or the boxes would be measured for other text than
        // they show.
        const HGDIOBJ oldFont = ::SelectObject(measure.GetSafeHdc(), GetStockObject(DEFAULT_GUI_FONT));
        const CSize a = measure.GetTextExtent(m_strDefault);
        const CSize b = measure.GetTextExtent(m_strCustom);
        ::SelectObject(measure.GetSafeHdc(), oldFont);
        // Both boxes take the larger width and height of the two texts, plus an edge on each side.
        text.cx = std::max(a.cx, b.cx) + 2 * cx;
        text.cy = std::max(a.cy, b.cy) + 2 * cy;
    }

    // With edges of 2 and boxes of 18 the bare grid is 11 * 18 + 4 = 202 wide and 4 * 18 + 4 = 76
    // high.
    int width = m_nColumns * m_nBoxWidth + 2 * cx;
    int height = m_nRows * m_nBoxHeight + 2 * cy;
    m_rectDefault.SetRectEmpty();
    m_rectCustom.SetRectEmpty();
    m_nCellsTop = 0;
    if (!m_strDefault.IsEmpty()) {
        width = std::max(width, static_cast<int>(text.cx));
        m_rectDefault = CRect(cx, cy, width - cx, cy + text.cy);
        // The height grows by exactly the offset the cells are moved down. With cy 2 and text.cy
        // 17 the box runs from 2 to 19, m_nCellsTop becomes 23 and the height goes from 76 to 99.
        height += text.cy + 3 * cy;
        m_nCellsTop = m_rectDefault.bottom + 2 * cy;
    }
    if (!m_strCustom.IsEmpty()) {
        // text.cx is already the wider of both texts, so this cannot widen the popup after
        // m_rectDefault was cut to the earlier width.
        width = std::max(width, static_cast<int>(text.cx));
        // Placed below everything laid out so far, so the default box must have been added to
        // height first. Continuing with a height of 99, the box runs from 101 to 118 and the popup
        // ends at 120.
        m_rectCustom = CRect(cx, height + cy, width - cx, height + cy + text.cy);
        height += text.cy + 2 * cy;
    }

    // LOGPALETTE already contains one entry, so the buffer has room for one more than the 44 that
    // are filled.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + ColourPaletteSize * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(buffer.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = ColourPaletteSize;
    for (int i = 0; i < ColourPaletteSize; ++i) {
        const COLORREF c = ColourPalette[i].colour;
        logical->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    m_palette.CreatePalette(logical);

    // The border is outside the client area the boxes were laid out in.
    const int border = 2 * GetSystemMetrics(SM_CXBORDER);
    const int borderY = 2 * GetSystemMetrics(SM_CYBORDER);
    CRect rect(0, 0, width + border, height + borderY);
    if (owner) {
        const CPoint anchor = owner->GetPopupAnchor();
        rect = PlacePopupRect(anchor.x, anchor.y, owner->GetPopupFlipAnchor().y, rect.Width(), rect.Height());
    }
    if (!CreatePopupWindow(owner, rect))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // The border allowance is only an estimate, so the window is resized by whatever the client
    // area misses. If 202 was wanted and a window of 204 gave 200, the new width is 204 + 202 -
    // 200 = 206. The top left corner stays where it was placed.
    if (client.Width() != width || client.Height() != height)
        SetWindowPos(nullptr, 0, 0, rect.Width() + width - client.Width(), rect.Height() + height - client.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Has to come before UpdateWindow, which paints at once and marks the current item.
    m_nCurrent = FindCurrentIndex(initial);
    UpdateWindow();
    return TRUE;
}

int CColourPopup::FindCurrentIndex(COLORREF colour) const
{
    if (colour == NoColour && !m_strDefault.IsEmpty())
        return kDefaultBox;
    // NoColour also gets here when there is no default box. Like any value outside the palette it
    // then marks the custom box, or nothing if that is absent too.
    const int index = FindPaletteColour(colour);
    if (index >= 0)
        return index;
    return m_strCustom.IsEmpty() ? kNothing : kCustomBox;
}

CRect CColourPopup::GetItemRect(int index) const
{
    if (index == kDefaultBox)
        return m_rectDefault;
    if (index == kCustomBox)
        return m_rectCustom;
    if (index < 0 || index >= ColourPaletteSize)
        return CRect(0, 0, 0, 0);
    // With boxes of 18, edges of 2 and no default box, index 13 is column 2 of row 1, so its left
    // is 2 * 18 + 2 = 38 and its top is 18 + 2 = 20.
    const int column = index % m_nColumns;
    const int row = index / m_nColumns;
    const int left = column * m_nBoxWidth + m_cxEdge;
    const int top = row * m_nBoxHeight + m_cyEdge + m_nCellsTop;
    return CRect(left, top, left + m_nBoxWidth, top + m_nBoxHeight);
}

int CColourPopup::HitTest(CPoint point) const
{
    if (!m_rectCustom.IsRectEmpty() && m_rectCustom.PtInRect(point))
        return kCustomBox;
    if (!m_rectDefault.IsRectEmpty() && m_rectDefault.PtInRect(point))
        return kDefaultBox;
    // PtInRect leaves out the right and bottom edges, so a point on the line between two
    // neighbouring cells belongs to just one of them.
    for (int i = 0; i < ColourPaletteSize; ++i)
        if (GetItemRect(i).PtInRect(point))
            return i;
    return kNothing;
}

void CColourPopup::InvalidateItem(int index)
{
    if (!GetSafeHwnd() || index == kNothing)
        return;
    const CRect rect = GetItemRect(index);
    // No erasing is needed, as the drawing code fills the item's whole rectangle first; this
    // avoids flicker.
    if (!rect.IsRectEmpty())
        InvalidateRect(&rect, FALSE);
}

// The item losing the highlight is invalidated before m_nHot changes and the new one after it, so
// both are redrawn in their new state. Moving to a colour also makes it the choice, but the custom
// box leaves m_chosen alone, because its colour is known only once the dialog has closed.
void CColourPopup::MakeHot(int index)
{
    InvalidateItem(m_nHot);
    m_nHot = index;
    InvalidateItem(m_nHot);
    if (index == kDefaultBox)
        m_chosen = NoColour;
    else if (index >= 0 && index < ColourPaletteSize)
        m_chosen = ColourPalette[index].colour;
    if (GetSafeHwnd())
        UpdateWindow();
}

// Treats the popup as a ring: default box, cells, custom box, and round again, skipping boxes that
// are absent. It only computes the target; MakeHot does the move.
int CColourPopup::KeyTarget(UINT key) const
{
    const bool hasDefault = !m_strDefault.IsEmpty();
    const bool hasCustom = !m_strCustom.IsEmpty();
    const int last = ColourPaletteSize - 1;
    const int hot = m_nHot;
    // Where a move that runs off the cells lands, going forwards and going backwards.
    const int forwards = hasCustom ? kCustomBox : hasDefault ? kDefaultBox : 0;
    const int backwards = hasDefault ? kDefaultBox : hasCustom ? kCustomBox : last;
    switch (key) {
    case VK_DOWN:
        if (hot == kDefaultBox)
            return 0;
        if (hot == kCustomBox)
            return hasDefault ? kDefaultBox : 0;
        // From cell 30 this goes to 41, straight below. From 33 to 43, the last row, it leaves the
        // cells, as it does when nothing is hot.
        return hot >= 0 && hot + m_nColumns <= last ? hot + m_nColumns : forwards;
    case VK_UP:
        if (hot == kDefaultBox)
            return hasCustom ? kCustomBox : last;
        if (hot == kCustomBox)
            return last;
        // The first row, 0 to 10, leaves the cells backwards. So does kNothing, which is -1 and
        // thus below m_nColumns.
        return hot >= m_nColumns ? hot - m_nColumns : backwards;
    case VK_RIGHT:
        if (hot == kDefaultBox)
            return 0;
        if (hot == kCustomBox)
            return hasDefault ? kDefaultBox : 0;
        // With nothing hot, -1 + 1 makes the first cell hot, so no special case is needed.
        return hot + 1 <= last ? hot + 1 : forwards;
    case VK_LEFT:
        if (hot == kDefaultBox)
            return hasCustom ? kCustomBox : last;
        if (hot == kCustomBox)
            return last;
        return hot > 0 ? hot - 1 : backwards;
    default:
        return hot;
    }
}

void CColourPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_DOWN || nChar == VK_UP || nChar == VK_LEFT || nChar == VK_RIGHT)
        MakeHot(KeyTarget(nChar));
    CPopupWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CColourPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    const int index = HitTest(point);
    // Off every item the last hot one stays hot and keeps its colour chosen. Staying within one
    // item causes no repaint.
    if (index != kNothing && index != m_nHot)
        MakeHot(index);
    CPopupWnd::OnMouseMove(nFlags, point);
}

void CColourPopup::OnLButtonUp(UINT, CPoint point)
{
    const int index = HitTest(point);
    if (index == kNothing)
        return;
    // A click without a move before it still picks what it is over.
    if (index != m_nHot)
        MakeHot(index);
    Accept();
}

void CColourPopup::Accept()
{
    if (m_nHot == kCustomBox && m_pCustomColours) {
        // The colour dialog takes the focus away, which would otherwise close the popup while this
        // method is still running in it.
        SetCloseOnFocusLoss(FALSE);
        COLORREF before[16];
        // The dialog writes straight into the shared array, so a copy is the only way to tell
        // afterwards whether the settings have changed.
        std::memcpy(before, m_pCustomColours, sizeof before);
        CColorDialog dialog(m_initial, CC_FULLOPEN | CC_ANYCOLOR, m_pButton);
        dialog.m_cc.lpCustColors = m_pCustomColours;
        const INT_PTR answer = dialog.DoModal();
        // The dialog keeps what the user did to the custom colours even when cancelled.
        if (std::memcmp(before, m_pCustomColours, sizeof before) != 0)
            SetSettingsChanged(TRUE);
        SetCloseOnFocusLoss(TRUE);
        // Cancelling the dialog cancels the whole popup. The return matters, since going on would
        // also report an accepted colour.
        if (answer != IDOK) {
            Cancel();
            return;
        }
        m_chosen = dialog.GetColor();
    }
    // The button is told before the base class finishes the popup, while m_chosen can still be
    // read; no member is used after the base call.
    NotifyAccepted(m_pButton, 0, static_cast<LPARAM>(m_chosen));
    CPopupWnd::Accept();
}

void CColourPopup::Cancel()
{
    // The button was disabled when the popup opened, and this notification is what gets it enabled
    // again with its colour unchanged.
    NotifyCancelled(m_pButton);
    CPopupWnd::Cancel();
}

LRESULT CColourPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kQueryNewPalette) {
        Invalidate();
        return TRUE;
    }
    if (message == kPaletteChanged) {
        // wParam names the window that changed the palette. Reacting to a change made by this
        // popup's own painting would set off another repaint, and so on.
        if (reinterpret_cast<HWND>(wParam) != GetSafeHwnd())
            Invalidate();
        return 0;
    }
    return CPopupWnd::WindowProc(message, wParam, lParam);
}

void CColourPopup::OnPaint()
{
    CPaintDC dc(this);
    if (!m_strDefault.IsEmpty())
        DrawTextBox(dc, kDefaultBox, m_strDefault);
    // Every item is drawn whatever part is invalid; the paint dc clips the output to the update
    // region.
    for (int i = 0; i < ColourPaletteSize; ++i)
        DrawCell(dc, i);
    if (!m_strCustom.IsEmpty())
        DrawTextBox(dc, kCustomBox, m_strCustom);
}

void CColourPopup::DrawTextBox(CDC& dc, int index, const CString& text)
{
    CRect rect = GetItemRect(index);
    // Hot outranks current: an item that is both is drawn raised, and its current look returns
    // when the highlight moves on.
    const bool hot = index == m_nHot;
    const bool current = index == m_nCurrent;
    dc.FillRect(&rect, CBrush::FromHandle(GetSysColorBrush(COLOR_BTNFACE)));
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    dc.FillSolidRect(&inner, GetSysColor(current && !hot ? COLOR_3DLIGHT : COLOR_BTNFACE));
    if (hot)
        dc.DrawEdge(&rect, BDR_RAISEDINNER, BF_RECT);
    else if (current)
        dc.DrawEdge(&rect, BDR_SUNKENOUTER, BF_RECT);
    const HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The dc goes on to draw the other items, so its colour, mode and font are put back.
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}

void CColourPopup::DrawCell(CDC& dc, int index)
{
    CPalette* oldPalette = nullptr;
    const bool paletteDevice = (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    if (paletteDevice && m_palette.GetSafeHandle()) {
        oldPalette = dc.SelectPalette(&m_palette, FALSE);
        dc.RealizePalette();
    }
    CRect rect = GetItemRect(index);
    const bool hot = index == m_nHot;
    const bool current = index == m_nCurrent;
    dc.FillRect(&rect, CBrush::FromHandle(GetSysColorBrush(current && !hot ? COLOR_BTNHIGHLIGHT : COLOR_INFOBK)));
    if (hot)
        dc.DrawEdge(&rect, EDGE_RAISED, BF_RECT);
    else if (current)
        dc.DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
    CRect swatch = rect;
    swatch.DeflateRect(m_cxEdge + 1, m_cyEdge + 1);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    // The high byte 2 makes this a PALETTERGB value, which GDI matches to the nearest entry of the
    // selected palette. A device without a palette takes it as a plain RGB colour.
    CBrush brush(ColourPalette[index].colour | 0x02000000);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(&swatch);
    // The old brush and pen go back in before the local ones are destroyed at the end of the
    // method, since GDI cannot delete an object still selected into a dc.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    if (oldPalette)
        dc.SelectPalette(oldPalette, FALSE);
}

// ---------------------------------------------------------------- exchange

void DDX_ColourButton(CDataExchange* pDX, int nIDC, CColourButton& button, LPCSTR hint, LPCSTR defaultText)
{
    if (button.GetSafeHwnd() || !pDX || !pDX->m_pDlgWnd)
        return;
    CWnd* edit = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!edit)
        return;
    // The button has to be the very next window after the edit in the dialog's order, as Attach
    // looks for the edit directly before the button. If either window is missing, nothing is
    // attached and no error is raised.
    CWnd* next = edit->GetWindow(GW_HWNDNEXT);
    if (!next || !next->GetSafeHwnd())
        return;
    button.Attach(GetWindowHintSource(pDX->m_pDlgWnd), hint, next->GetSafeHwnd(), CustomColours, defaultText);
}

void DDX_Colour(CDataExchange* pDX, int nIDC, COLORREF& colour)
{
    HWND hEdit = pDX->PrepareEditCtrl(nIDC);
    CWnd* edit = hEdit ? CWnd::FromHandle(hEdit) : nullptr;
    if (!edit)
        return;
    // Only an edit that an attached colour button has taken over carries a colour.
    CColourButton* button = CColourButton::FromWindow(edit->GetWindow(GW_HWNDNEXT));
    // A button whose edit is a different window, or which got no edit at all, is passed over, so
    // the value is neither read from nor written to the wrong control.
    if (!button || button->GetEdit().GetSafeHwnd() != hEdit)
        return;
    if (pDX->m_bSaveAndValidate)
        colour = button->GetColour();
    else
        button->SetColour(colour);
}
