// The menu bar of a top-level window: the menu given to CWnd::SetMenu shown along the
// window's top, above the client area. A command item sends WM_COMMAND to the window; a
// popup item opens its menu below it (WM_INITMENU first); owner-drawn items are measured
// and drawn by the window through WM_MEASUREITEM and WM_DRAWITEM.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CWnd;

// The item's rectangle in screen coordinates; FALSE when the window's menu bar does not
// show that menu or item.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
// Height of the window's menu bar; 0 without one.
int VlMenuBarHeight(HWND hWnd);
// Presses and releases the mouse on item `index` of the window's menu bar, as a user
// would (tests). FALSE when there is no such item.
BOOL VlClickMenuBarItem(CWnd* pWnd, int index);
