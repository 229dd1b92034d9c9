// The help window: shows one of the program's own help files (HTML or plain text) at a
// topic. There is one help window per process; asking again brings it to the front with
// the new file or topic.
#pragma once

#include "platform/base/types.h"

// What finally shows a help file; the default is the help window. Tests put a recorder
// here. Returns whether the file could be shown.
typedef bool (*VlHelpViewerProc)(const char* path, const char* anchor);
VlHelpViewerProc VlSetHelpViewerProc(VlHelpViewerProc proc);

// Shows the file (Windows-1252 path) scrolled to the named anchor; an empty or null anchor
// shows its beginning, and an anchor the file lacks leaves it at the beginning. FALSE when
// the file cannot be read.
bool VlShowHelpFile(const char* path, const char* anchor);

// The window title and the plain text of what the help window shows now ("" when it has
// never been opened); for tests.
void VlGetHelpWindowContent(char* title, DWORD titleSize, char* text, DWORD textSize);
// Whether the help window is on the screen now.
bool VlHelpWindowIsShown();
