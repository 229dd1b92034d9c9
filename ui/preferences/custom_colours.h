// The 16 custom colours that every colour chooser of the program shares, and their form in
// the preference "Colours". They live here, below the colour buttons, because the
// preferences exchange keeps them too.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

extern COLORREF CustomColours[16];

// A compact string list "a" followed by the 16 colours as "#rrggbb".
void CustomColoursToText(const COLORREF* colours, CString& text);
// Resets the 16 to white, then reads the text; TRUE only for a list of exactly 17 items,
// the first "a", the others colours (those read before a bad one are kept).
BOOL CustomColoursFromText(COLORREF* colours, const char* text);
void ResetCustomColours(COLORREF* colours);
