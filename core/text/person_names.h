// People's names: title case, splitting a full name into title, forenames and surname,
// and the small helpers the splitting uses.
#pragma once

#include "platform/base/cstring.h"

// Every word starts with a capital and goes on in lower case (Windows-1252 letters, accented
// ones included); an apostrophe inside a word does not start a new one.
CString TitleCaseText(const char* text);
// Only the letters A to Z and a to z.
CString KeepLetters(const char* text);
// Removes a final ch, or appends one when the text does not end with it.
void ToggleTrailingChar(CString* text, char ch);
// A title of g_saTitles (case ignored, a final "." optional); the word becomes the list's form.
bool MatchPersonTitle(CString& word);
// True when a surname was found; every given output is emptied first.
bool SplitPersonName(const char* fullName, CString* surname, CString* title, CString* forenames);
