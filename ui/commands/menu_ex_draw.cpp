// How the owner-drawn menu items look: an icon column (icon box or drawn check mark),
// the label with its mnemonic and a right-aligned accelerator column, all in system
// colours.
#include "platform/drawing/dc.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/sysmetrics.h"
#include "ui/commands/menu_ex.h"

#include <cstring>

namespace {

// Empty until SetMenuIconDrawer is called, so DrawItem tests it before each use; without it the
// icon box is still painted, just with no picture in it.
std::function<void(HIMAGELIST, int, CDC*, int, int, bool)> g_iconDrawer;

// MeasureItem and DrawItem both take their font from here, so the width reserved for an item fits
// the text drawn later. If the system gives no metrics, both fall back to the same 12-pixel Arial.
LOGFONT MenuLogFont()
{
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return ncm.lfMenuFont;
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

// The brush belongs to the system and is only borrowed here, so it must not be deleted.
void FrameInColour(CDC* dc, const CRect& r, int colourIndex)
{
    dc->FrameRect(&r, CBrush::FromHandle(GetSysColorBrush(colourIndex)));
}

constexpr int W = kMenuIconWidth;
constexpr int H = kMenuIconHeight;

} // namespace

void SetMenuIconDrawer(std::function<void(HIMAGELIST, int, CDC*, int, int, bool)> drawer)
{
    g_iconDrawer = std::move(drawer);
}

// Works from the record in itemData alone. A separator, or an item with no record, gets zero width
// and half the menu height: 20 gives 10.
void CMenuEx::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (!lpMIS)
        return;
    auto* item = reinterpret_cast<CMenuExItem*>(lpMIS->itemData);
    const int menuHeight = GetSystemMetrics(SM_CYMENU);
    if (!item || (item->m_nFlags & MF_SEPARATOR)) {
        lpMIS->itemWidth = 0;
        lpMIS->itemHeight = static_cast<UINT>(menuHeight / 2);
        return;
    }
    CString text = item->m_strText;
    // The ampersand marks the access key and is drawn as an underline, so it must not add to the
    // width.
    text.Remove('&');
    CFont font;
    const LOGFONT lf = MenuLogFont();
    font.CreateFontIndirect(&lf);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&font);
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(old);
    // H + 4 is 19, the height of the outer icon frame in DrawItem; a lower row would cut the frame
    // off.
    lpMIS->itemHeight = static_cast<UINT>(vl_max(menuHeight, H + 4));
    // A submenu item on a menu bar has no icon column.
    const bool onMenuBar = (item->m_nFlags & MF_POPUP) && item->m_pOwner && item->m_pOwner->m_bMenuBar;
    // Text 60 pixels wide gives 60 + 33 = 93 in a popup, and stays 60 for a submenu item on a bar.
    lpMIS->itemWidth = static_cast<UINT>(extent.cx + (onMenuBar ? 0 : 2 * W + 1));
}

// Paints in layers: background or highlight, then the icon box or check mark, then the text. Later
// steps rely on the earlier fill, since the text is drawn transparently.
void CMenuEx::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS)
        return;
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    auto* item = reinterpret_cast<CMenuExItem*>(lpDIS->itemData);
    if (!dc || !item)
        return;
    CRect rect(lpDIS->rcItem);
    if (item->m_nFlags & MF_SEPARATOR) {
        // Only the top edge is drawn, so moving top to the middle centres the line: in a row 10
        // high it sits 5 down.
        rect.top += rect.Height() / 2;
        dc->DrawEdge(&rect, EDGE_ETCHED, BF_TOP);
        return;
    }
    const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    const bool greyed = (lpDIS->itemState & ODS_GRAYED) != 0;
    const bool checked = (lpDIS->itemState & ODS_CHECKED) != 0;

    CMenuEx* owner = item->m_pOwner;
    bool menuBar = false;
    if (owner) {
        // For a popup with an m_pRoot, the bar flag is read from that root. It only picks the
        // background colour, and only with flat menus on; the text layout further down reads the
        // owner's own flag.
        CMenuEx* flagHolder = owner;
        if (auto* popup = dynamic_cast<CPopupMenuEx*>(owner); popup && popup->m_pRoot)
            flagHolder = popup->m_pRoot;
        BOOL flat = FALSE;
        SystemParametersInfo(SPI_GETFLATMENU, 0, &flat, 0);
        menuBar = flat && flagHolder->m_bMenuBar;
    }
    const int bgIndex = menuBar ? COLOR_MENUBAR : COLOR_MENU;
    const COLORREF bgColour = GetSysColor(bgIndex);
    COLORREF textColour = GetSysColor(COLOR_MENUTEXT);
    CBrush* bgBrush = CBrush::FromHandle(GetSysColorBrush(bgIndex));

    CFont font;
    const LOGFONT lf = MenuLogFont();
    font.CreateFontIndirect(&lf);
    // A positive source index counts in the root's own list, so resolving and looking up must go
    // through the same root.
    CMenuEx* root = owner ? owner->GetRootMenu() : this;
    // Icons are resolved when first needed for drawing. This comes before the source and icon
    // indexes are read below.
    if (!item->m_bResolved)
        root->ResolveItemIcon(item);
    const MenuIconSource* source = root->GetIconSource(item->m_nSourceIndex);
    const bool hasIcon = item->m_nIconIndex >= 0 && source;
    const bool selectedIcon = hasIcon && selected && !greyed;
    const bool greyedIcon = hasIcon && greyed;

    if (selected) {
        CRect hi = rect;
        // The highlight starts at 21, one pixel past the 20-wide icon box, so the box keeps its
        // own background. With neither icon nor check mark it covers the whole row.
        if (hasIcon || checked)
            hi.left += W + 5;
        dc->FillRect(&hi, CBrush::FromHandle(GetSysColorBrush(COLOR_HIGHLIGHT)));
        textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        dc->FillRect(&rect, bgBrush);
        FrameInColour(dc, rect, bgIndex);
    }

    // Centres the 19-high box: a row of 23 gives 2, a row of 19 gives 0. A row of 16 would give
    // -1, hence the clamp.
    int b = (rect.Height() - 4 - H) / 2;
    if (b < 0)
        b = 0;

    if (hasIcon) {
        // The outer frame is 20 x 19 and the inner one lies a pixel inside it; the 16 x 15 picture
        // starts 2 pixels in, clear of both.
        const CRect inner(rect.left + 1, rect.top + b + 1, rect.left + W + 3, rect.top + b + H + 3);
        const CRect outer(rect.left, rect.top + b, rect.left + W + 4, rect.top + b + H + 4);
        FrameInColour(dc, inner, bgIndex);
        const int ix = rect.left + 2, iy = rect.top + b + 2;
        // Greyed is tested first, so a disabled item gets no raised box even while selected.
        if (greyedIcon) {
            FrameInColour(dc, outer, bgIndex);
            if (g_iconDrawer)
                g_iconDrawer(source->images, item->m_nIconIndex, dc, ix, iy, true);
        } else if (selectedIcon) {
            dc->FillRect(&inner, bgBrush);
            // Shadow at the top left makes the box look pressed in, highlight there makes it look
            // raised; a checked item therefore stays sunken under the selection.
            if (checked)
                dc->Draw3dRect(&outer, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            else
                dc->Draw3dRect(&outer, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
            if (g_iconDrawer)
                g_iconDrawer(source->images, item->m_nIconIndex, dc, ix, iy, false);
        } else {
            if (checked) {
                dc->FillSolidRect(&inner, GetSysColor(COLOR_3DLIGHT));
                dc->Draw3dRect(&outer, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
            } else {
                dc->FillRect(&inner, bgBrush);
                FrameInColour(dc, outer, bgIndex);
            }
            if (g_iconDrawer)
                g_iconDrawer(source->images, item->m_nIconIndex, dc, ix, iy, false);
        }
    } else if (checked) {
        CRect box(rect.left + 1, rect.top + b + 2, rect.left + W + 1, rect.top + b + H + 2);
        dc->FillRect(&box, CBrush::FromHandle(GetSysColorBrush(selected ? COLOR_MENU : COLOR_3DLIGHT)));
        dc->DrawEdge(&box, BDR_SUNKENINNER, BF_RECT);
        const COLORREF mark = GetSysColor(COLOR_MENUTEXT);
        // Radio choices carry their own check-mark picture: a bullet; others a tick.
        const UINT state = owner ? owner->GetMenuState(lpDIS->itemID, MF_BYCOMMAND) : 0;
        // GetMenuState returns -1 for a command it can't find. That value has every bit set and
        // would pass the radio test, so it is ruled out first and the item gets a tick.
        if (state != static_cast<UINT>(-1) && (state & MFT_RADIOCHECK)) {
            CPen pen(PS_SOLID, 1, mark);
            CBrush brush(mark);
            CPen* oldPen = dc->SelectObject(&pen);
            CBrush* oldBrush = dc->SelectObject(&brush);
            dc->Ellipse(box.left + 5, box.top + 4, box.left + 11, box.top + 10);
            dc->SelectObject(oldPen);
            dc->SelectObject(oldBrush);
        } else {
            // The first row of each column's three-pixel stroke: it falls to 4 in the third column
            // and climbs back to 0 in the last, making a tick 7 wide and 7 high.
            static const int kStart[7] = {2, 3, 4, 3, 2, 1, 0};
            for (int col = 0; col < 7; ++col)
                for (int k = 0; k < 3; ++k)
                    dc->SetPixel(box.left + 4 + col, box.top + 4 + kStart[col] + k, mark);
        }
    }

    if (!item->m_strText.IsEmpty()) {
        CRect tr = rect;
        const bool holderIsBar = owner && owner->m_bMenuBar;
        // Text starts at 25, past the icon box, even for items without an icon, so that labels
        // line up.
        if (!holderIsBar)
            tr.left += W + 9;
        tr.top -= 1;
        tr.bottom -= 1;
        CString label = item->m_strText, accel;
        // "Open\tCtrl+O" splits into "Open" and "Ctrl+O". The right edge moves in by 16 to keep
        // the accelerator off the border.
        const int tab = label.ReverseFind('\t');
        if (tab >= 0) {
            accel = label.Mid(tab + 1);
            label = label.Left(tab);
            tr.right -= W;
        }
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        CFont* oldFont = dc->SelectObject(&font);
        const UINT labelFormat = DT_SINGLELINE | DT_VCENTER | (holderIsBar ? DT_CENTER : 0);
        const UINT accelFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
        // Label and accelerator share one rectangle and differ only in alignment; MeasureItem's
        // width has to keep them apart.
        auto drawBoth = [&](const CRect& r, COLORREF colour) {
            CRect a = r, c = r;
            dc->SetTextColor(colour);
            dc->DrawText(label, &a, labelFormat);
            if (tab >= 0)
                dc->DrawText(accel, &c, accelFormat);
        };
        // The light copy, one pixel down and right, must come first so that the grey text lies
        // over it and looks engraved.
        if (greyed && !selected) {
            CRect shifted = tr;
            shifted.OffsetRect(1, 1);
            drawBoth(shifted, GetSysColor(COLOR_BTNHIGHLIGHT));
            drawBoth(tr, GetSysColor(COLOR_GRAYTEXT));
        } else if (greyed) {
            // On the highlight a disabled item is written once, in the menu's background colour,
            // without the engraved effect.
            drawBoth(tr, bgColour);
        } else {
            drawBoth(tr, textColour);
        }
        // The device context is the caller's, so its mode and font are put back; the local font
        // must also be out of it before it is destroyed on return.
        dc->SetBkMode(oldMode);
        dc->SelectObject(oldFont);
    }
}
