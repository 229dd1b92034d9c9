// Window look-ups by name: the class name a window was created with, and finding a
// top-level window by class and title.
#pragma once

#include "platform/base/types.h"

// Copies the window's class name (at most maxCount - 1 characters and a terminator);
// returns its length, 0 for an unknown window, one made without a class name, or no room.
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);
// The first top-level window whose class name (ASCII case ignored) and title (exact)
// match; a null name or title matches any. Null when there is none.
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);
