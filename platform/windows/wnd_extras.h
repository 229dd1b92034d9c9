// Window look-ups by name: the class name a window was created with, and finding a
// top-level window by class and title; and windows that keep what they showed.
#pragma once

#include "platform/base/types.h"

// Copies the window's class name (at most maxCount - 1 characters and a terminator);
// returns its length, 0 for an unknown window, one made without a class name, or no room.
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);
// The first top-level window whose class name (ASCII case ignored) and title (exact)
// match; a null name or title matches any. Null when there is none.
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);

// A window whose WM_PAINT covers every pixel of its client area can say so: nothing is then
// painted under it first, and a paint that draws nothing (a list that must not read its
// records while they change) leaves what the window showed, as a desktop window keeps its
// pixels until it paints them.
void VlSetOpaquePainting(HWND hWnd, BOOL opaque);
