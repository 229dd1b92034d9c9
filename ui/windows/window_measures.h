// Small window functions many windows and dialogs share: a window's class name, the
// height of a font, the texts of error codes, and the dialog base units of a window's
// font with the conversion of dialog units to pixels.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"

class CFont;
class CWnd;

// Up to 255 characters; empty when the name cannot be read.
CString GetWindowClassName(HWND hWnd);
CString GetWindowClassName(CWnd* pWnd);
// tmHeight of the font, measured on a context of the desktop window.
int GetFontHeight(CFont* pFont);
// The platform's text for the error code; empty when there is none.
CString GetSystemErrorText(DWORD code);
// The text of the calling thread's last error, trimmed and in single quotes.
CString GetLastErrorText();
// Dialog base units of the window's font: width in the low word, height in the high word.
// A window without a font gives the platform's dialog base units.
DWORD GetControlBaseUnits(CWnd* pWnd);
void DialogUnitsToPixels(CPoint& out, int x, int y, CWnd* pWnd);
