// Drawing and window services shared by the program's own windows: the system colour
// table with cached pens and brushes, fills, frames of four bands with an optional drop
// shadow, the raised 3-D frame, rectangle arithmetic, keyboard and beep services, the
// debug switch, and comma-separated word lists.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CBrush;
class CDC;
class CMenu;
class CPen;
class CWnd;

struct SystemColorTableData {
    int highestIndex = 24; // 30 from level 7, 28 at level 6, 24 below
    COLORREF colors[31] = {};
};
extern SystemColorTableData SystemColorTable;

void RefreshSystemColors();
void OnWindowsLevelChanged();
// The cached pen (solid, one pixel) and brush of a system colour; valid until the next refresh.
CPen* GetSystemColorPen(int index);
CBrush* GetSystemColorBrush(int index);

void FillColourRect(CDC* dc, int x, int y, int width, int height, COLORREF colour);
void FillColourBox(CDC* dc, int left, int top, int right, int bottom, COLORREF colour);
void FillRectClipped(CDC* dc, const RECT& rect, CBrush* brush, const RECT& clip);
void FillRectOffset(CDC* dc, const RECT& rect, const RECT& clip, POINT scroll, CBrush* brush);
// Bands of the given widths outside the rectangle: top and left in a, right and bottom in
// a when they are wider than their opposite (the rest becomes a shadow in b), else in b;
// c, when given, fills the corners beside the shadow.
void DrawFrameBands(CDC* dc, const RECT& rect, CBrush* a, CBrush* b, CBrush* c, int left, int top, int right,
                    int bottom, const RECT* clip = nullptr);
void DrawFrameBandsInside(CDC* dc, const RECT& rect, CBrush* a, CBrush* b, CBrush* c, int left, int top, int right,
                          int bottom);
void DrawUniformFrame(CDC* dc, const RECT& rect, CBrush* brush, int width, int height, const RECT* clip = nullptr);
void DrawUniformFrameInside(CDC* dc, const RECT& rect, CBrush* brush, int width, int height);
void DrawRaised3dFrame(CDC* dc, const RECT& rect);

// One entry of a colour map: a colour of a bitmap's colour table (0x00RRGGBB) and the
// system colour that replaces it.
struct SysColorMapEntry {
    DWORD rgb;
    int sysColor;
};
// Black, dark grey, light grey and white to the button text, shadow, face and highlight.
extern const SysColorMapEntry g_menuImageColorMap[4];
// A 16-colour bitmap resource whose grey tones follow the system colours: a new bitmap,
// or null when the resource is missing or damaged.
HBITMAP LoadSysColorBitmap(HINSTANCE module, HRSRC resource, const SysColorMapEntry* map, int count);
HBITMAP LoadSysColorBitmapByName(LPCSTR name, const SysColorMapEntry* map, int count);
HBITMAP LoadSysColorBitmapById(WORD id, const SysColorMapEntry* map, int count);

CRect GetChildWindowRect(CWnd* window);
// Width of a vertical and height of a horizontal scroll bar as the window would show them.
CSize GetScrollBarSizes(CWnd* window);
// The client size with the room of the scroll bars it shows added back.
CSize GetTrueClientSize(CWnd* window);
CSize GetNonClientSize(CWnd* window);
// The four dialog margins come from the dialog layer, which installs them; without it
// the rectangle stays as it is.
struct DialogMarginHooks {
    int (*left)();
    int (*top)();
    int (*right)();
    int (*bottom)();
};
void SetDialogMarginHooks(const DialogMarginHooks& hooks);
CRect DeflateByDialogMargins(const RECT& rect);
CRect GetWorkArea();
// The frame window, dialog or property sheet that contains the window.
CWnd* FindTopLevelOwner(CWnd* window);
CPoint RectCentre(const RECT& rect);
CRect MoveRectInside(const RECT& rect, const RECT& bounds);
CString GetWindowTextLeftTrimmed(CWnd* window);
// 4 with Shift down, plus 8 with Ctrl down.
int GetMouseKeyFlags();
void RefusalBeep();
// The registry switch "EnableDebugMenu" under "\Config".
bool IsDebugMenuEnabled();

// Menu look-ups by item text. They read menus through these hooks, which the owner-drawn
// menu layer installs (its items keep their texts in records of their own); without
// them the plain menu calls answer.
struct MenuLookupHooks {
    int (*itemCount)(CMenu* menu);
    BOOL (*itemText)(CMenu* menu, int position, CString& text);
    CMenu* (*subMenu)(CMenu* menu, int position);
    // A new menu object loaded from a menu resource, or null; freed with destroyMenu.
    CMenu* (*loadMenu)(UINT id);
    void (*destroyMenu)(CMenu* menu);
    // Takes the popup at `position` out of `from` without destroying it and appends it
    // to `to` as a popup item with the text.
    BOOL (*movePopup)(CMenu* from, int position, CMenu* to, const char* text);
};
void SetMenuLookupHooks(const MenuLookupHooks& hooks);
constexpr int MENU_MATCH_WHOLE = 1;
// The submenu a path of item texts separated by "|" leads to ("&" ignored), or null.
CMenu* FindSubMenuByPath(CMenu* menu, const char* path, int flags);
// The position of the first item whose stored text matches, or -1.
int FindMenuItemByText(CMenu* menu, const char* text, int flags);
// Appends the Debug popup (menu 93) to the menu of the database commands, "File", once.
void AddDebugMenu(CMenu* mainMenu);

// Index of the first item equal to the word (ASCII case ignored), then, with prefixes
// allowed, of the first item the word begins; -1 when none.
int FindCommaListItem(const char* list, const char* word, bool prefixAllowed);
CString GetCommaListItem(const char* list, int index);
