// Mouse cursors: the standard shapes, the wait cursor of long operations, and the
// cursor position.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

// A null instance asks for a standard cursor (IDC_*); the resource module
// (AfxGetResourceHandle) for one of the program's cursor resources. Null when there is
// no such cursor or its data is damaged.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HCURSOR AfxLoadStandardCursor(LPCSTR lpCursorName);
// Sets the cursor of the window under the mouse (and of the window holding the capture);
// returns the previous one. Null hides nothing: it restores the window's own cursor.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y);
int ShowCursor(BOOL bShow);
// Confines the mouse pointer to a screen rectangle (null frees it): the pointer is put back
// inside when it leaves, and mouse messages report the point inside.
BOOL ClipCursor(LPCRECT lpRect);
// The confining rectangle, or the whole virtual screen when the pointer is free.
BOOL GetClipCursor(LPRECT lpRect);

// The hourglass for the life of the object; nests.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Puts the wait cursor back after something (a message box) replaced it.
    void Restore();
};

// The current depth of wait cursors (0 = none).
int VlWaitCursorDepth();
