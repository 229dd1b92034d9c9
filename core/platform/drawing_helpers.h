// Drawing and window services shared by the program's own windows: the system colour
// table with cached pens and brushes, fills, frames of four bands with an optional drop
// shadow, the raised 3-D frame, rectangle arithmetic, keyboard and beep services, the
// debug switch, and comma-separated word lists.
#pragma once

#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/types.h"

class CBrush;
class CDC;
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

CRect GetChildWindowRect(CWnd* window);
CPoint RectCentre(const RECT& rect);
CRect MoveRectInside(const RECT& rect, const RECT& bounds);
CString GetWindowTextLeftTrimmed(CWnd* window);
// 4 with Shift down, plus 8 with Ctrl down.
int GetMouseKeyFlags();
void RefusalBeep();
// The registry switch "EnableDebugMenu" under "\Config".
bool IsDebugMenuEnabled();

// Index of the first item equal to the word (ASCII case ignored), then, with prefixes
// allowed, of the first item the word begins; -1 when none.
int FindCommaListItem(const char* list, const char* word, bool prefixAllowed);
CString GetCommaListItem(const char* list, int index);
