/*
 * Keeps one table of system colours with pens and brushes built on demand from it, and adds the
 * drawing, measuring, menu and word-list helpers that windows share. RefreshSystemColors fills the
 * table and empties the object cache, so it has to run before the pen and brush getters, the
 * raised frame or the bitmap loader can give current colours. The band frames all come down to
 * DrawFrameBands, which paints through one small clipped fill. Menu look-ups and dialog margins go
 * through tables of function pointers held here; the menu table starts with plain CMenu calls, the
 * margin table with nulls that count as zero.
 */
#include "core/desktop/shared_drawing.h"

#include "core/desktop/machine_checks.h"
#include "core/storage/registry_key.h"
#include "core/text/string_helpers.h"
#include "platform/drawing/dib.h"
#include "platform/menus/menu.h"
#include "platform/resources/resources.h"
#include "platform/windows/sysmetrics.h"
#include "platform/drawing/dc.h"
#include "platform/base/exceptions.h"
#include "platform/drawing/gdi.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"

#include <cstring>
#include <vector>

SystemColorTableData SystemColorTable;

namespace {

// Both caches are indexed by system colour number and own their objects. A slot stays null until a
// getter first asks for it, and 31 slots cover indexes 0 to 30.
CPen* g_pens[31] = {};
CBrush* g_brushes[31] = {};

int HighestIndexForLevel(int level) { return level >= 7 ? 30 : level == 6 ? 28 : 24; }

// Folds only A to Z, by adding 32 ('Q', 81, becomes 'q', 113). Bytes outside that range come back
// unchanged, so the result doesn't depend on the locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Reads exactly n characters from both sides and doesn't look for a terminator, so the caller must
// know that both texts are at least n long. With n = 0 any two texts are the same.
bool SameNoCase(const char* a, const char* b, int n)
{
    for (int i = 0; i < n; ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// A null brush leaves the band unpainted, which lets a frame be drawn with some of its bands
// missing. The edges are absolute, with right and bottom exclusive.
void Fill(CDC* dc, int l, int t, int r, int b, CBrush* brush, const RECT* clip)
{
    if (!brush)
        return;
    RECT band{l, t, r, b};
    if (clip)
        FillRectClipped(dc, band, brush, *clip);
    else
        dc->FillRect(&band, brush);
}

} // namespace

void RefreshSystemColors()
{
    // The bound is still the highest index of the previous refresh, because it is recomputed only
    // after this loop. Clearing each slot makes the getters build a new object from the new colour
    // instead of returning a deleted one.
    for (int i = 0; i <= SystemColorTable.highestIndex && i < 31; ++i) {
        delete g_pens[i];
        g_pens[i] = nullptr;
        delete g_brushes[i];
        g_brushes[i] = nullptr;
    }
    SystemColorTable.highestIndex = HighestIndexForLevel(g_nWindowsLevel);
    // The system's colours as the window layer answers them, so that the table, the
    // menus and the controls agree.
    for (int i = 0; i <= SystemColorTable.highestIndex; ++i)
        SystemColorTable.colors[i] = GetSysColor(i);
}

// The level decides how many colours the table holds, so a change needs the whole refresh, not
// just a new limit.
void OnWindowsLevelChanged() { RefreshSystemColors(); }

// Creates the pen on first use and returns the same one until a refresh. The index isn't checked
// and must lie in 0 to 30. The cache keeps ownership, so a caller must not delete the pen or hold
// it across a refresh.
CPen* GetSystemColorPen(int index)
{
    if (!g_pens[index])
        g_pens[index] = new CPen(PS_SOLID, 1, SystemColorTable.colors[index]);
    return g_pens[index];
}

// Works like GetSystemColorPen, with the same index range and ownership.
CBrush* GetSystemColorBrush(int index)
{
    if (!g_brushes[index])
        g_brushes[index] = new CBrush(SystemColorTable.colors[index]);
    return g_brushes[index];
}

// Takes a size, unlike FillColourBox, which takes edges. The brush lives only for this call, so
// any colour can be used without touching the system colour cache.
void FillColourRect(CDC* dc, int x, int y, int width, int height, COLORREF colour)
{
    CBrush brush;
    if (!brush.CreateSolidBrush(colour))
        AfxThrowMemoryException(); // drawing objects are plain memory here
    CBrush* previous = dc->SelectObject(&brush);
    dc->PatBlt(x, y, width, height, PATCOPY);
    // The former brush must go back before the local one is destroyed at the end of the function,
    // since a GDI object must not be deleted while a device context has it selected.
    dc->SelectObject(previous);
}

// Right and bottom are exclusive: left 10 and right 30 give a width of 20.
void FillColourBox(CDC* dc, int left, int top, int right, int bottom, COLORREF colour)
{
    FillColourRect(dc, left, top, right - left, bottom - top, colour);
}

void FillRectClipped(CDC* dc, const RECT& rect, CBrush* brush, const RECT& clip)
{
    CRect part;
    // IntersectRect reports false when the two rectangles share no area, and then nothing is
    // painted.
    if (!part.IntersectRect(&rect, &clip) || !brush)
        return;
    dc->FillRect(&part, brush);
}

// Both rectangles are in unscrolled coordinates; the shared part is found first and only then
// moved to its place on the device. A rectangle from y 100 to 140 with a clip from 110 to 200
// leaves 110 to 140, and a vertical scroll of 100 paints it at 10 to 40.
void FillRectOffset(CDC* dc, const RECT& rect, const RECT& clip, POINT scroll, CBrush* brush)
{
    CRect part;
    if (!part.IntersectRect(&rect, &clip) || !brush)
        return;
    part.OffsetRect(-scroll.x, -scroll.y);
    dc->FillRect(&part, brush);
}

// Paints outward from the rectangle, whose inside stays untouched. Each of the right and bottom
// bands is split into a part that belongs to the frame (rw, bh) and a surplus that becomes the
// shadow (sr, sb). With a left width of 1 and a right width of 3, rw is 1 in brush a and sr is 2
// in brush b.
void DrawFrameBands(CDC* dc, const RECT& rect, CBrush* a, CBrush* b, CBrush* c, int wl, int wt, int wr, int wb,
                    const RECT* clip)
{
    const int l = rect.left, t = rect.top, r = rect.right, bo = rect.bottom;
    int rw, sr, bh, sb;
    CBrush* rightBrush;
    CBrush* bottomBrush;
    if (wl < wr) {
        rw = wl, sr = wr - wl, rightBrush = a;
    } else {
        // When the right band is no wider than the left there is no surplus, and the whole band
        // takes brush b. Different brushes a and b then give a two-tone bevel.
        rw = wr, sr = 0, rightBrush = b;
    }
    if (wt < wb) {
        bh = wt, sb = wb - wt, bottomBrush = a;
    } else {
        bh = wb, sb = 0, bottomBrush = b;
    }
    // The four bands meet without overlapping. The top band takes both upper corners, the left
    // band starts below it and runs down through the lower left corner, the bottom band takes the
    // lower right corner, and the right band fills what remains between top and bottom.
    Fill(dc, l - wl, t - wt, r + rw, t, a, clip);
    Fill(dc, l - wl, t, l, bo + bh, a, clip);
    Fill(dc, l, bo, r + rw, bo + bh, bottomBrush, clip);
    Fill(dc, r, t, r + rw, bo, rightBrush, clip);
    // The right shadow starts at the rectangle's top, not at the frame's, so it looks offset
    // downwards. The small corner above it is painted only when c is given; otherwise the
    // background shows there.
    if (sr > 0) {
        if (c)
            Fill(dc, r + rw, t - wt, r + rw + sr, t, c, clip);
        Fill(dc, r + rw, t, r + rw + sr, bo + bh, b, clip);
    }
    // The bottom shadow starts at the rectangle's left edge and runs on under the right shadow, so
    // this fill covers the lower right corner where the two meet.
    if (sb > 0) {
        if (c)
            Fill(dc, l - wl, bo + bh, l, bo + bh + sb, c, clip);
        Fill(dc, l, bo + bh, r + rw + sr, bo + bh + sb, b, clip);
    }
}

// Shrinks the rectangle by the band widths so that the outward bands end exactly on its edges. For
// 0,0 to 100,50 with widths 1, 1, 3, 3 the inner rectangle is 1,1 to 97,47, and its right band of
// 1 plus a shadow of 2 ends at 100 again.
void DrawFrameBandsInside(CDC* dc, const RECT& rect, CBrush* a, CBrush* b, CBrush* c, int wl, int wt, int wr, int wb)
{
    const RECT inner{rect.left + wl, rect.top + wt, rect.right - wr, rect.bottom - wb};
    DrawFrameBands(dc, inner, a, b, c, wl, wt, wr, wb, nullptr);
}

// Opposite widths are equal, so DrawFrameBands finds no surplus and draws no shadow. That is why
// the corner brush can be null.
void DrawUniformFrame(CDC* dc, const RECT& rect, CBrush* brush, int width, int height, const RECT* clip)
{
    DrawFrameBands(dc, rect, brush, brush, nullptr, width, height, width, height, clip);
}

void DrawUniformFrameInside(CDC* dc, const RECT& rect, CBrush* brush, int width, int height)
{
    DrawFrameBandsInside(dc, rect, brush, brush, nullptr, width, height, width, height);
}

// Draws two rings of one pixel, the second one pixel further in. In each ring the first colour
// goes to the top and left, the second to the bottom and right. The colours come from the table,
// not from the system directly.
void DrawRaised3dFrame(CDC* dc, const RECT& rect)
{
    CRect r = rect;
    dc->Draw3dRect(&r, SystemColorTable.colors[COLOR_3DLIGHT], SystemColorTable.colors[COLOR_3DDKSHADOW]);
    r.DeflateRect(1, 1);
    dc->Draw3dRect(&r, SystemColorTable.colors[COLOR_BTNHIGHLIGHT], SystemColorTable.colors[COLOR_BTNSHADOW]);
}

// ---- Bitmaps in system colours ----

const SysColorMapEntry g_menuImageColorMap[4] = {
    {0x000000, COLOR_BTNTEXT},
    {0x808080, COLOR_BTNSHADOW},
    {0xC0C0C0, COLOR_BTNFACE},
    {0xFFFFFF, COLOR_BTNHIGHLIGHT},
};

// Checks the resource, replaces matching colours among the first 16 table entries, and renders the
// pixels into a new bitmap. The caller owns the returned handle and has to delete it. A null map
// leaves the colours as they are.
HBITMAP LoadSysColorBitmap(HINSTANCE module, HRSRC resource, const SysColorMapEntry* map, int count)
{
    if (!resource)
        return nullptr;
    HGLOBAL data = LoadResource(module, resource);
    const auto* bytes = static_cast<const BYTE*>(data ? LockResource(data) : nullptr);
    const DWORD size = SizeofResource(module, resource);
    if (!bytes || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    // The header and a 16-entry colour table, whose entries may be replaced.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[16];
    } work{};
    std::memcpy(&work.header, bytes, sizeof(BITMAPINFOHEADER));
    const BITMAPINFOHEADER& h = work.header;
    // A damaged resource gives none: only a plain 40-byte header of a palette bitmap whose
    // table and pixels lie inside the resource is read.
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || !VlDibHeaderValid(h) ||
        (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8))
        return nullptr;
    // The table is taken to have an entry for each possible pixel value: 4 bits give 16 entries,
    // which puts the pixels at byte 40 + 64 = 104.
    const std::size_t tableEntries = std::size_t{1} << h.biBitCount;
    const std::size_t bitsOffset = sizeof(BITMAPINFOHEADER) + 4 * tableEntries;
    // A negative height marks a bitmap stored from the top row down, so only its magnitude counts
    // towards the size.
    const std::size_t bitsSize = static_cast<std::size_t>(VlDibRowBytes(h.biWidth, h.biBitCount)) *
                                 static_cast<std::size_t>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    // The offset is tested first so that the unsigned subtraction can't wrap, and subtracting
    // avoids a sum that could overflow.
    if (bitsOffset > size || bitsSize > size - bitsOffset)
        return nullptr;
    const std::size_t copied = tableEntries < 16 ? tableEntries : 16;
    std::memcpy(work.colors, bytes + sizeof(BITMAPINFOHEADER), 4 * copied);
    for (std::size_t i = 0; i < copied; ++i) {
        DWORD value;
        // An RGBQUAD holds blue, green, red and a reserved byte in that order, so read as a
        // little-endian number it has the form 0x00RRGGBB used by the map. An entry with a
        // non-zero reserved byte doesn't match the menu map.
        std::memcpy(&value, &work.colors[i], 4);
        for (int m = 0; map && m < count; ++m) {
            if (value != map[m].rgb)
                continue;
            const int index = map[m].sysColor;
            // A map index outside 0 to 30 gives black instead of reading past the table.
            const COLORREF c = (index >= 0 && index <= 30) ? SystemColorTable.colors[index] : 0;
            // A COLORREF has red in its lowest byte, the reverse of the colour table, so the
            // channels are taken apart and put back in table order. The break after it lets the
            // first matching map entry win.
            work.colors[i] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
            break;
        }
    }
    // A table of fewer than 16 colours is used as it is, with the entries replaced.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 4 * tableEntries);
    std::memcpy(info.data(), &work.header, sizeof(BITMAPINFOHEADER));
    std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), work.colors, 4 * copied);
    // With 8 bits per pixel, entries 16 to 255 come straight from the resource and are never
    // replaced.
    if (tableEntries > copied)
        std::memcpy(info.data() + sizeof(BITMAPINFOHEADER) + 4 * copied,
                    bytes + sizeof(BITMAPINFOHEADER) + 4 * copied, 4 * (tableEntries - copied));
    const int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    CBitmap bitmap;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(nullptr, width, height))
        return nullptr;
    CBitmap* old = dc.SelectObject(&bitmap);
    // The size passed here is positive, while the copied header keeps the sign of the height and
    // so tells the call in which order the rows are stored.
    StretchDIBits(dc.m_hDC, 0, 0, width, height, 0, 0, width, height, bytes + bitsOffset,
                  reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    // The bitmap has to leave the device context before its handle is given away.
    dc.SelectObject(old);
    // Detach keeps the local object's destructor from deleting the bitmap that is being returned.
    return static_cast<HBITMAP>(bitmap.Detach());
}

// A name that isn't found gives a null resource, which the loader turns into a null bitmap.
HBITMAP LoadSysColorBitmapByName(LPCSTR name, const SysColorMapEntry* map, int count)
{
    HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
    return LoadSysColorBitmap(module, FindResource(module, name, RT_BITMAP), map, count);
}

HBITMAP LoadSysColorBitmapById(WORD id, const SysColorMapEntry* map, int count)
{
    return LoadSysColorBitmapByName(MAKEINTRESOURCE(id), map, count);
}

// Gives the position in the parent's client coordinates. A window at 150,120 on the screen whose
// parent's client area begins at 100,80 ends up at 50,40. Without a parent the screen coordinates
// stay.
CRect GetChildWindowRect(CWnd* window)
{
    CRect rect;
    if (!window)
        return rect;
    window->GetWindowRect(&rect);
    if (CWnd* parent = window->GetParent()) {
        POINT origin{0, 0};
        parent->ClientToScreen(&origin);
        rect.OffsetRect(-origin.x, -origin.y);
    }
    return rect;
}

// A null window gets the plain system sizes. A window with WS_BORDER gets one pixel less each way,
// so a bar of 17 counts as 16.
CSize GetScrollBarSizes(CWnd* window)
{
    // The window layer has no separate scroll bar controls standing in for a window's
    // own bars, so both bars count.
    CSize size(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    if (window && (window->GetStyle() & WS_BORDER)) {
        size.cx -= 1;
        size.cy -= 1;
    }
    return size;
}

// Relies on the style bits to tell which bars are present. A client width of 283 with a vertical
// bar of 17 gives 300.
CSize GetTrueClientSize(CWnd* window)
{
    if (!window)
        return CSize(0, 0);
    CRect client;
    window->GetClientRect(&client);
    CSize size(client.Width(), client.Height());
    const DWORD style = window->GetStyle();
    const CSize bars = GetScrollBarSizes(window);
    if (style & WS_VSCROLL)
        size.cx += bars.cx;
    if (style & WS_HSCROLL)
        size.cy += bars.cy;
    return size;
}

// Because the true client size already includes the scroll bars, the difference covers borders,
// caption and the like, but not the bars.
CSize GetNonClientSize(CWnd* window)
{
    if (!window)
        return CSize(0, 0);
    CRect rect;
    window->GetWindowRect(&rect);
    const CSize client = GetTrueClientSize(window);
    return CSize(rect.Width() - client.cx, rect.Height() - client.cy);
}

namespace {
DialogMarginHooks g_marginHooks{};
int Margin(int (*hook)()) { return hook ? hook() : 0; }
} // namespace

void SetDialogMarginHooks(const DialogMarginHooks& hooks) { g_marginHooks = hooks; }

CRect DeflateByDialogMargins(const RECT& rect)
{
    return CRect(rect.left + Margin(g_marginHooks.left), rect.top + Margin(g_marginHooks.top),
                 rect.right - Margin(g_marginHooks.right), rect.bottom - Margin(g_marginHooks.bottom));
}

CRect GetWorkArea()
{
    // Starts as an empty rectangle, so a failed query that writes nothing yields no area rather
    // than random edges.
    CRect area(0, 0, 0, 0);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

namespace {
// By class name, so that core needs none of the window classes above it.
bool DerivesFrom(const CWnd* window, const char* className)
{
    // Walks from the object's own class up through its bases, so a class derived from the named
    // one matches too.
    for (const CRuntimeClass* c = window->GetRuntimeClass(); c; c = c->GetBaseClass())
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, className) == 0)
            return true;
    return false;
}
} // namespace

// Climbs from a child window to its parent and from any other window to its owner. A frame ends
// the search even when it is a child, but a dialog or property sheet only when it is not, so a
// dialog embedded as a page is passed over. If nothing fits, the last window reached is returned;
// a null start gives null.
CWnd* FindTopLevelOwner(CWnd* window)
{
    CWnd* last = nullptr;
    for (CWnd* w = window; w;) {
        last = w;
        if (DerivesFrom(w, "CFrameWnd"))
            return w;
        const bool child = (w->GetStyle() & WS_CHILD) != 0;
        if (!child && (DerivesFrom(w, "CDialog") || DerivesFrom(w, "CPropertySheet")))
            return w;
        w = child ? w->GetParent() : w->GetOwner();
    }
    return last;
}

// Adding half the extent to the near edge avoids the sum of both edges. An odd extent rounds down:
// 10 to 15 gives 12.
CPoint RectCentre(const RECT& rect)
{
    return CPoint(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
}

// Moves the rectangle without resizing it. The far edges are corrected first and the near edges
// last, so a rectangle too big for the bounds keeps its top left corner visible. With bounds 0 to
// 100, 90 to 130 becomes 60 to 100, while 0 to 150 goes to -50 to 100 and back to 0 to 150.
CRect MoveRectInside(const RECT& rect, const RECT& bounds)
{
    CRect r = rect;
    int dx = r.right - bounds.right, dy = r.bottom - bounds.bottom;
    r.OffsetRect(-(dx > 0 ? dx : 0), -(dy > 0 ? dy : 0));
    dx = bounds.left - r.left;
    dy = bounds.top - r.top;
    r.OffsetRect(dx > 0 ? dx : 0, dy > 0 ? dy : 0);
    return r;
}

CString GetWindowTextLeftTrimmed(CWnd* window)
{
    CString text;
    if (!window)
        return text;
    window->GetWindowText(text);
    int i = 0;
    // Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. Blanks at the
    // end of the text stay.
    while (i < text.GetLength() && ((text[i] >= 9 && text[i] <= 13) || text[i] == ' '))
        ++i;
    return text.Mid(i);
}

// GetKeyState is negative while a key is down. The values 4 and 8 equal MK_SHIFT and MK_CONTROL,
// so the sum has the form of the key flags in mouse messages.
int GetMouseKeyFlags()
{
    int flags = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        flags += 4;
    if (GetKeyState(VK_CONTROL) < 0)
        flags += 8;
    return flags;
}

void RefusalBeep() { MessageBeep(0xFFFFFFFF); }

// A key that can't be opened, a value that can't be read and a value of zero all mean that the
// menu is off.
bool IsDebugMenuEnabled()
{
    CRegistryKey key;
    if (!key.Open("\\Config", FALSE, 0x2001F))
        return false;
    DWORD value = 0;
    return key.QueryDword("EnableDebugMenu", value) && value != 0;
}

// ---- Menus ----

namespace {

int PlainItemCount(CMenu* menu) { return menu->GetMenuItemCount(); }
// The text is cleared first so that no earlier content survives a failed read. A length of 0 still
// counts as success.
BOOL PlainItemText(CMenu* menu, int position, CString& text)
{
    text.Empty();
    return menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION) >= 0;
}
CMenu* PlainSubMenu(CMenu* menu, int position) { return menu->GetSubMenu(position); }
// The caller owns the result and gives it back through the matching destroy hook; on failure the
// object is freed here.
CMenu* PlainLoadMenu(UINT id)
{
    auto* menu = new CMenu;
    if (!menu->LoadMenu(id)) {
        delete menu;
        return nullptr;
    }
    return menu;
}
void PlainDestroyMenu(CMenu* menu) { delete menu; }
// The handle is fetched before the removal, since afterwards the position no longer leads to it.
// RemoveMenu only detaches a popup and leaves it alive, so the same handle can be appended to the
// other menu.
BOOL PlainMovePopup(CMenu* from, int position, CMenu* to, const char* text)
{
    HMENU popup = from->GetSubMenuHandle(position);
    if (!popup || !from->RemoveMenu(static_cast<UINT>(position), MF_BYPOSITION))
        return FALSE;
    return to->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text);
}

MenuLookupHooks g_menuHooks{PlainItemCount,  PlainItemText,    PlainSubMenu,
                            PlainLoadMenu,   PlainDestroyMenu, PlainMovePopup};

// Case counts in both modes. Without MENU_MATCH_WHOLE the wanted text may stand anywhere in the
// item, so "File" also matches "New File".
bool TextMatches(const CString& itemText, const char* wanted, int flags)
{
    if (flags & MENU_MATCH_WHOLE)
        return itemText == wanted;
    return itemText.Find(wanted) >= 0;
}

} // namespace

// Each null member selects the plain call, not the hook installed before, so a structure of nulls
// brings back the defaults.
void SetMenuLookupHooks(const MenuLookupHooks& hooks)
{
    const MenuLookupHooks plain{PlainItemCount, PlainItemText, PlainSubMenu, PlainLoadMenu, PlainDestroyMenu,
                                PlainMovePopup};
    g_menuHooks.itemCount = hooks.itemCount ? hooks.itemCount : plain.itemCount;
    g_menuHooks.itemText = hooks.itemText ? hooks.itemText : plain.itemText;
    g_menuHooks.subMenu = hooks.subMenu ? hooks.subMenu : plain.subMenu;
    g_menuHooks.loadMenu = hooks.loadMenu ? hooks.loadMenu : plain.loadMenu;
    g_menuHooks.destroyMenu = hooks.destroyMenu ? hooks.destroyMenu : plain.destroyMenu;
    g_menuHooks.movePopup = hooks.movePopup ? hooks.movePopup : plain.movePopup;
}

// Descends one menu level for each path element that matches. The "&" is removed from the item
// texts only, so "&File" is found by "File", but an "&" written in the path would not match.
CMenu* FindSubMenuByPath(CMenu* menu, const char* path, int flags)
{
    if (!menu || !path)
        return nullptr;
    CStringArray elements;
    if (SplitStringAtChar(path, elements, '|', SPLIT_TRIM, -1, '(', ')') <= 0)
        return nullptr;
    CMenu* current = menu;
    for (int e = 0; e < elements.GetSize(); ++e) {
        const int count = g_menuHooks.itemCount(current);
        if (count <= 0)
            return nullptr;
        for (int pos = 0; pos < count; ++pos) {
            CString text;
            g_menuHooks.itemText(current, pos, text);
            RemoveChar(text, '&');
            if (!TextMatches(text, elements[e], flags))
                continue;
            CMenu* sub = g_menuHooks.subMenu(current, pos);
            if (!sub)
                continue; // a matching command item is passed over
            // Only the last element's submenu is a result; a match on an earlier element becomes
            // the menu in which the next one is looked for.
            if (e == elements.GetSize() - 1)
                return sub;
            current = sub;
            break;
        }
        // An element no item matches is passed over; the next is looked for in the same menu.
    }
    return nullptr;
}

// Compares the text as stored, with its "&", unlike FindSubMenuByPath, so a whole match has to
// spell out the "&".
int FindMenuItemByText(CMenu* menu, const char* text, int flags)
{
    if (!menu || !text)
        return -1;
    const int count = g_menuHooks.itemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        CString itemText;
        g_menuHooks.itemText(menu, pos, itemText);
        if (TextMatches(itemText, text, flags))
            return pos;
    }
    return -1;
}

void AddDebugMenu(CMenu* mainMenu)
{
    CMenu* temp = g_menuHooks.loadMenu(93);
    if (!temp)
        return;
    CMenu* popup = g_menuHooks.subMenu(temp, 0);
    // The menu of the database commands (New, Open, Save, Backup, Import, Exit) is titled
    // "File" in the main window, as on every desktop, and the texts that send the user to
    // it say so.
    CMenu* database = popup ? FindSubMenuByPath(mainMenu, "File", 0) : nullptr;
    // The whole-text test keeps a second call from adding another popup. Once moved, the popup
    // belongs to the database menu and no longer to the temporary one.
    if (database && FindMenuItemByText(database, "&Debug", MENU_MATCH_WHOLE) < 0)
        g_menuHooks.movePopup(temp, 0, database, "&Debug");
    // Runs whether or not the popup was moved; an unmoved popup is still part of the temporary
    // menu.
    g_menuHooks.destroyMenu(temp);
}

// Searches the whole list for an equal item before it tries prefixes, so a later exact item beats
// an earlier longer one: "Form" in "Format,Form" gives 1, not 0. Blanks around items are not
// trimmed, and an empty item after a final comma is not seen.
int FindCommaListItem(const char* list, const char* word, bool prefixAllowed)
{
    if (!list || !word)
        return -1;
    const int n = static_cast<int>(std::strlen(word));
    for (int pass = 0; pass < (prefixAllowed ? 2 : 1); ++pass) {
        int index = 0;
        for (const char* item = list; *item;) {
            const char* end = std::strchr(item, ',');
            const int length = end ? static_cast<int>(end - item) : static_cast<int>(std::strlen(item));
            // The length test also keeps the comparison inside the item, since SameNoCase reads n
            // characters without looking for the comma or the end.
            const bool match = pass == 0 ? length == n : length >= n;
            if (match && SameNoCase(item, word, n))
                return index;
            if (!end)
                break;
            item = end + 1;
            ++index;
        }
    }
    return -1;
}

// Counts items from 0, as FindCommaListItem does, so its result can be passed in: index 1 of
// "a,b,c" is "b". An index past the end gives an empty string.
CString GetCommaListItem(const char* list, int index)
{
    if (!list || index < 0)
        return CString();
    int i = 0;
    for (const char* item = list; *item; ++i) {
        const char* end = std::strchr(item, ',');
        if (i == index)
            return end ? CString(item, static_cast<int>(end - item)) : CString(item);
        if (!end)
            break;
        item = end + 1;
    }
    return CString();
}
