// Helpers for tests: run windows headless, feed them input as the user would, let the
// queue drain, and grab what a window shows into a PNG file.
#pragma once

#include "platform/base/geometry.h"
#include "platform/menus/menu.h"
#include "platform/windows/wnd.h"

#include <string>
#include <vector>

// Delivers what is waiting (engine events and posted messages) without blocking, until
// nothing is left or the time runs out.
void VlPumpPendingMessages(int maxMilliseconds = 200);

// Mouse input in the window's client coordinates; the window gets it through its engine
// events (so pre-translation, capture and focus apply as for real input).
void VlSendMouseClick(CWnd* pWnd, CPoint client, bool right = false, bool doubleClick = false);
// The same as the window system delivers it: to the innermost engine widget under the
// point (the editing widget inside an edit control, say), not to the window's own widget.
void VlSendEngineMouseClick(CWnd* pWnd, CPoint client, bool right = false, bool doubleClick = false);
void VlSendMouseMove(CWnd* pWnd, CPoint client);
// A key press and release; text is what the key types (may be empty).
void VlSendKey(CWnd* pWnd, UINT vk, const char* text = "", bool shift = false, bool ctrl = false, bool alt = false);

// A key for the menu being tracked (TrackPopupMenu); FALSE when no menu is open.
BOOL VlSendKeyToMenu(UINT vk, const char* text = "");

// The text the window system shows for the window, in UTF-8: an edit's or a button's
// text, else the window's title.
std::string VlShownText(CWnd* pWnd);

// Renders the window (children included) and writes it as a PNG file.
BOOL VlGrabWindowToPng(CWnd* pWnd, const char* path);
// The largest picture of the icon the window system shows for a top-level window; 0 x 0
// for none.
SIZE VlShownWindowIconSize(CWnd* pWnd);
// Builds the popup of a menu for the owner (as TrackPopupMenu shows it), renders it to
// a PNG file and closes it. FALSE for an empty menu.
BOOL VlGrabMenuToPng(CMenu* pMenu, CWnd* pOwner, const char* path);

// Writes a bitmap's pixels as a PNG file (for looking at what a test drew).
BOOL VlSaveBitmapToPng(HBITMAP bitmap, const char* path);
// Reads a PNG file back as COLORREF pixels, row by row from the top.
BOOL VlReadPng(const char* path, int& width, int& height, std::vector<COLORREF>& pixels);
