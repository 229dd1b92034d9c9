// A long read-only text shown in the program's text display dialog (OK only, no Copy, no
// printing). That dialog lives above this layer and installs itself at start-up; until then
// the text is shown in an information box.
#pragma once

class CWnd;

typedef void (*TextDisplayHandler)(CWnd* parent, const char* caption, const char* text);

// Null restores the information box.
void SetTextDisplayHandler(TextDisplayHandler handler);
void ShowTextDisplay(CWnd* parent, const char* caption, const char* text);
