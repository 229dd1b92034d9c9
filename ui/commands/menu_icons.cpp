#include "ui/commands/menu_icons.h"

#include "core/desktop/shared_drawing.h"
#include "platform/drawing/dc.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/imagelist.h"
#include "platform/windows/sysmetrics.h"
#include "ui/commands/menu_ex.h"

namespace {

constexpr int W = kMenuIconWidth;
constexpr int H = kMenuIconHeight;

void DrawDisabledIcon(HIMAGELIST images, int index, CDC* pDC, int x, int y)
{
    // 1. The icon on the menu colour, in a colour bitmap.
    HICON icon = ImageList_GetIcon(images, index, ILD_NORMAL);
    if (!icon)
        return;
    CDC colourDC;
    CBitmap colour;
    if (!colourDC.CreateCompatibleDC(pDC) || !colour.CreateCompatibleBitmap(pDC, W, H)) {
        DestroyIcon(icon);
        return;
    }
    CBitmap* oldColour = colourDC.SelectObject(&colour);
    DrawIconEx(colourDC.m_hDC, 0, 0, icon, W, H, 0, GetSysColorBrush(COLOR_MENU), DI_NORMAL);
    DestroyIcon(icon);

    // 2. In black and white: dark pixels 0, light pixels 1.
    static const struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } kMono = {{sizeof(BITMAPINFOHEADER), W, H, 1, 1, BI_RGB, 0, 0, 0, 2, 2}, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    void* bits = nullptr;
    CBitmap mono;
    CDC monoDC;
    if (!mono.Attach(CreateDIBSection(pDC->m_hDC, reinterpret_cast<const BITMAPINFO*>(&kMono), DIB_RGB_COLORS, &bits,
                                      nullptr, 0)) ||
        !monoDC.CreateCompatibleDC(pDC)) {
        colourDC.SelectObject(oldColour);
        return;
    }
    CBitmap* oldMono = monoDC.SelectObject(&mono);
    monoDC.BitBlt(0, 0, W, H, &colourDC, 0, 0, SRCCOPY);

    // 3 and 4. The face, then the shape in highlight one pixel down and right and in
    // shadow in place: the brush where the picture is dark, the face where it is light.
    const CRect box(x, y, x + W, y + H);
    pDC->FillRect(&box, CBrush::FromHandle(GetSysColorBrush(COLOR_BTNFACE)));
    constexpr DWORD kBrushWhereDark = 0x00B8074A;
    CBrush* oldBrush = pDC->SelectObject(CBrush::FromHandle(GetSysColorBrush(COLOR_BTNHIGHLIGHT)));
    pDC->BitBlt(x + 1, y + 1, W, H, &monoDC, 0, 0, kBrushWhereDark);
    pDC->SelectObject(CBrush::FromHandle(GetSysColorBrush(COLOR_BTNSHADOW)));
    pDC->BitBlt(x, y, W, H, &monoDC, 0, 0, kBrushWhereDark);
    pDC->SelectObject(oldBrush);
    monoDC.SelectObject(oldMono);
    colourDC.SelectObject(oldColour);
}

// Core's menu look-ups on owner-drawn menus read the item records; other menus answer
// through the plain menu calls.
int ItemCount(CMenu* menu)
{
    if (auto* ex = dynamic_cast<CMenuEx*>(menu))
        return static_cast<int>(ex->m_items.size());
    return menu->GetMenuItemCount();
}

BOOL ItemText(CMenu* menu, int position, CString& text)
{
    if (auto* ex = dynamic_cast<CMenuEx*>(menu))
        return ex->GetItemText(static_cast<UINT>(position), text, MF_BYPOSITION) >= 0;
    return menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION) >= 0;
}

CMenu* SubMenu(CMenu* menu, int position)
{
    if (auto* ex = dynamic_cast<CMenuEx*>(menu))
        return ex->GetSubMenu(position);
    return menu->GetSubMenu(position);
}

CMenu* LoadOwnerDrawnMenu(UINT id)
{
    auto* menu = new CMenuEx;
    if (!menu->LoadMenu(id)) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void DestroyMenuObject(CMenu* menu) { delete menu; }

BOOL MovePopup(CMenu* from, int position, CMenu* to, const char* text)
{
    auto* source = dynamic_cast<CMenuEx*>(from);
    auto* target = dynamic_cast<CMenuEx*>(to);
    if (!source || !target)
        return FALSE;
    CMenuEx* popup = source->GetSubMenu(position);
    if (!popup || !source->RemoveItem(static_cast<UINT>(position), MF_BYPOSITION))
        return FALSE;
    if (!target->AppendItem(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->m_hMenu), text, -1, -1)) {
        delete popup;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HIMAGELIST MakeMenuIconImageList(UINT nBitmapId)
{
    HIMAGELIST list = ImageList_Create(W, H, ILC_COLORDDB | ILC_MASK, 1, 1);
    if (!list)
        return nullptr;
    HBITMAP bitmap = LoadSysColorBitmapById(static_cast<WORD>(nBitmapId), g_menuImageColorMap, 4);
    if (!bitmap) {
        ImageList_Destroy(list);
        // A true-colour strip (the toolbar's own pictures) has no colour table to map: its
        // colours stay as drawn and silver is its see-through colour, as on the toolbar.
        CImageList strip;
        if (!strip.Create(nBitmapId, W, 1, RGB(192, 192, 192)))
            return nullptr;
        return strip.Detach();
    }
    ImageList_AddMasked(list, bitmap, GetSysColor(COLOR_BTNFACE));
    DeleteObject(bitmap);
    return list;
}

void DrawMenuIcon(HIMAGELIST images, int index, CDC* pDC, int x, int y, bool disabled)
{
    if (!images || !pDC || index < 0)
        return;
    if (disabled)
        DrawDisabledIcon(images, index, pDC, x, y);
    else
        ImageList_Draw(images, index, pDC->m_hDC, x, y, ILD_TRANSPARENT);
}

void InstallMenuIconLayer()
{
    SetMenuImageListFactory(MakeMenuIconImageList);
    SetMenuIconDrawer(DrawMenuIcon);
    SetMenuLookupHooks(MenuLookupHooks{ItemCount, ItemText, SubMenu, LoadOwnerDrawnMenu, DestroyMenuObject, MovePopup});
}
