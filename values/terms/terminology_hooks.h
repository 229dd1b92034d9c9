// What the window layer does with resource texts on their way to the screen: dialog and
// page captions, control texts, menu items and string resources pass through the term
// expander ("~" delimiters, the dictionary). The window layer calls these at its own
// points: dialog initialisation, menu item update, string loading, page construction, and
// start-up before the first term is registered.
#pragma once

#include "platform/base/cstring.h"

// A text on its way to the screen: its "~" placeholders expanded through the dictionary,
// and the few texts that name a term between vertical bars ("|AppName|") get that term too.
// A bar is otherwise an ordinary character: only a registered term's name between two bars,
// with nothing else there, is replaced ("Configure|Advanced|Field Names" stays as it is).
// FALSE, and the text untouched, when there was nothing to expand.
BOOL ExpandScreenText(CString& text);

// Start-up, before any term: the dictionary gets its 1009-bucket table.
void PrepareTermDictionary();

// Dialog initialisation, for each direct child and then the dialog itself: true when the
// text held "~" and was expanded; texts without "~" are left exactly as they are.
BOOL ExpandWindowText(CString& text);

// Menu item update: expands an item text that holds "~" (the signature of the window
// layer's menu text filter).
void ExpandMenuItemText(CString& text);

// String loading: the loaded text (length characters in buffer, whose size is bufferSize)
// is expanded in place as ExpandScreenText does, cut to bufferSize - 1 characters and
// terminated. Returns the new length.
int ExpandLoadedString(char* buffer, int length, int bufferSize);

// Page construction with a caption text: true and the expanded caption when the text is
// given and not empty (the page then uses it as its title); false leaves the template's
// caption.
BOOL ExpandPageCaption(const char* caption, CString& title);

// Attaches the expansion to the window layer's points: dialog texts from templates (the
// captions and control texts, as the dialog initialises; property pages are dialogs, so
// their template captions too), the caption text a page is constructed with
// (ExpandPageCaption), menu item updates, string loading and the texts and captions of
// message boxes; and makes core's texts expand through the dictionary. These are the only installer of those filters. Start-up
// runs PrepareTermDictionary, then this, before the first term is registered.
void InstallTerminologyHooks();
// Detaches them all again (the end of the run, and tests).
void RemoveTerminologyHooks();
