/*
 * Paints fills and frames through a device context and answers small questions about windows,
 * keys, the registry and comma lists. The system colour table is the shared state:
 * RefreshSystemColors loads it and drops the cached pens and brushes, which the two getters build
 * again on first use. It has to run before anything draws in system colours, since the table
 * starts out all zero. The banded and uniform frames all end in DrawFrameBands.
 */
#include "core/platform/drawing_helpers.h"

#include "core/platform/platform_checks.h"
#include "core/storage/registry_key.h"
#include "platform/dc.h"
#include "platform/exceptions.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/wnd.h"

#include <cstring>

SystemColorTableData SystemColorTable;

namespace {

CPen* g_pens[31] = {};
CBrush* g_brushes[31] = {};

int HighestIndexForLevel(int level) { return level >= 7 ? 30 : level == 6 ? 28 : 24; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Compares n characters without looking for a terminator, so FindCommaListItem checks the item's
// length first.
bool SameNoCase(const char* a, const char* b, int n)
{
    for (int i = 0; i < n; ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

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
    // Runs over the old highestIndex, before it changes: going from 30 to 24 must still free slots
    // 25 to 30.
    for (int i = 0; i <= SystemColorTable.highestIndex && i < 31; ++i) {
        delete g_pens[i];
        g_pens[i] = nullptr;
        delete g_brushes[i];
        g_brushes[i] = nullptr;
    }
    SystemColorTable.highestIndex = HighestIndexForLevel(g_nWindowsLevel);
    // The system's colours as the drawing layer answers them.
    for (int i = 0; i <= SystemColorTable.highestIndex; ++i)
        SystemColorTable.colors[i] = VlDefaultSysColor(i);
}

void OnWindowsLevelChanged() { RefreshSystemColors(); }

// The index is used as given, so callers keep it within 0 to 30. The pen stays the cache's and
// must not be deleted by them.
CPen* GetSystemColorPen(int index)
{
    if (!g_pens[index])
        g_pens[index] = new CPen(PS_SOLID, 1, SystemColorTable.colors[index]);
    return g_pens[index];
}

CBrush* GetSystemColorBrush(int index)
{
    if (!g_brushes[index])
        g_brushes[index] = new CBrush(SystemColorTable.colors[index]);
    return g_brushes[index];
}

void FillColourRect(CDC* dc, int x, int y, int width, int height, COLORREF colour)
{
    CBrush brush;
    if (!brush.CreateSolidBrush(colour))
        AfxThrowMemoryException(); // drawing objects are plain memory here
    CBrush* previous = dc->SelectObject(&brush);
    dc->PatBlt(x, y, width, height, PATCOPY);
    // The brush is local, so it must leave the device context before its destructor runs.
    dc->SelectObject(previous);
}

void FillColourBox(CDC* dc, int left, int top, int right, int bottom, COLORREF colour)
{
    FillColourRect(dc, left, top, right - left, bottom - top, colour);
}

void FillRectClipped(CDC* dc, const RECT& rect, CBrush* brush, const RECT& clip)
{
    CRect part;
    if (!part.IntersectRect(&rect, &clip) || !brush)
        return;
    dc->FillRect(&part, brush);
}

void FillRectOffset(CDC* dc, const RECT& rect, const RECT& clip, POINT scroll, CBrush* brush)
{
    CRect part;
    if (!part.IntersectRect(&rect, &clip) || !brush)
        return;
    // Clipping comes before the shift, so rect and clip share unscrolled coordinates: with
    // scroll.y 100, rows 120 to 140 land on 20 to 40.
    part.OffsetRect(-scroll.x, -scroll.y);
    dc->FillRect(&part, brush);
}

void DrawFrameBands(CDC* dc, const RECT& rect, CBrush* a, CBrush* b, CBrush* c, int wl, int wt, int wr, int wb,
                    const RECT* clip)
{
    const int l = rect.left, t = rect.top, r = rect.right, bo = rect.bottom;
    int rw, sr, bh, sb;
    CBrush* rightBrush;
    CBrush* bottomBrush;
    // With wl 1 and wr 3, the right band is 1 wide in a and the remaining 2 become shadow in b.
    // With equal widths no shadow is left and the band itself takes b.
    if (wl < wr) {
        rw = wl, sr = wr - wl, rightBrush = a;
    } else {
        rw = wr, sr = 0, rightBrush = b;
    }
    if (wt < wb) {
        bh = wt, sb = wb - wt, bottomBrush = a;
    } else {
        bh = wb, sb = 0, bottomBrush = b;
    }
    Fill(dc, l - wl, t - wt, r + rw, t, a, clip);
    // The left band runs down past the bottom edge and takes that corner, so the bottom band
    // starts at l and the two don't overlap.
    Fill(dc, l - wl, t, l, bo + bh, a, clip);
    Fill(dc, l, bo, r + rw, bo + bh, bottomBrush, clip);
    Fill(dc, r, t, r + rw, bo, rightBrush, clip);
    if (sr > 0) {
        // The shadow starts at t, below the top band's level; without c the notch above it keeps
        // its old pixels.
        if (c)
            Fill(dc, r + rw, t - wt, r + rw + sr, t, c, clip);
        Fill(dc, r + rw, t, r + rw + sr, bo + bh, b, clip);
    }
    if (sb > 0) {
        if (c)
            Fill(dc, l - wl, bo + bh, l, bo + bh + sb, c, clip);
        Fill(dc, l, bo + bh, r + rw + sr, bo + bh + sb, b, clip);
    }
}

void DrawFrameBandsInside(CDC* dc, const RECT& rect, CBrush* a, CBrush* b, CBrush* c, int wl, int wt, int wr, int wb)
{
    // Shrinking by the full widths puts the outermost edge, shadow included, exactly on rect,
    // because rw + sr always equals wr.
    const RECT inner{rect.left + wl, rect.top + wt, rect.right - wr, rect.bottom - wb};
    DrawFrameBands(dc, inner, a, b, c, wl, wt, wr, wb, nullptr);
}

void DrawUniformFrame(CDC* dc, const RECT& rect, CBrush* brush, int width, int height, const RECT* clip)
{
    DrawFrameBands(dc, rect, brush, brush, nullptr, width, height, width, height, clip);
}

void DrawUniformFrameInside(CDC* dc, const RECT& rect, CBrush* brush, int width, int height)
{
    DrawFrameBandsInside(dc, rect, brush, brush, nullptr, width, height, width, height);
}

void DrawRaised3dFrame(CDC* dc, const RECT& rect)
{
    CRect r = rect;
    dc->Draw3dRect(&r, SystemColorTable.colors[COLOR_3DLIGHT], SystemColorTable.colors[COLOR_3DDKSHADOW]);
    r.DeflateRect(1, 1);
    dc->Draw3dRect(&r, SystemColorTable.colors[COLOR_BTNHIGHLIGHT], SystemColorTable.colors[COLOR_BTNSHADOW]);
}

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

CPoint RectCentre(const RECT& rect)
{
    // Adding half the size to the near edge avoids summing two large coordinates; 10 to 15 gives
    // 12.
    return CPoint(rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2);
}

CRect MoveRectInside(const RECT& rect, const RECT& bounds)
{
    CRect r = rect;
    // Right and bottom go first so that left and top win when rect is larger than bounds: 0 to 130
    // in 0 to 100 shifts to -30 to 100, then back to 0 to 130.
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
    while (i < text.GetLength() && ((text[i] >= 9 && text[i] <= 13) || text[i] == ' '))
        ++i;
    return text.Mid(i);
}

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

bool IsDebugMenuEnabled()
{
    CRegistryKey key;
    if (!key.Open("\\Config", FALSE, 0x2001F))
        return false;
    DWORD value = 0;
    return key.QueryDword("EnableDebugMenu", value) && value != 0;
}

int FindCommaListItem(const char* list, const char* word, bool prefixAllowed)
{
    if (!list || !word)
        return -1;
    const int n = static_cast<int>(std::strlen(word));
    // An exact match anywhere beats an earlier prefix: in "Import,Im" the word "im" gives 1, not
    // 0.
    for (int pass = 0; pass < (prefixAllowed ? 2 : 1); ++pass) {
        int index = 0;
        // Stops at the terminator, so an empty item after a trailing comma is not seen, while one
        // between commas still counts.
        for (const char* item = list; *item;) {
            const char* end = std::strchr(item, ',');
            const int length = end ? static_cast<int>(end - item) : static_cast<int>(std::strlen(item));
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
