// Replace-all, character replacement and the small in-place tidying of texts that the
// program does before it stores, lays out or shows them. All comparisons are exact.
#pragma once

#include "platform/base/cstring.h"

class CLargeTextBuffer;

// Every occurrence of search, left to right and never overlapping, replaced; inserted text
// is not searched again. sourceLength -1: up to the terminator.
CString ReplaceAll(const char* source, const char* search, const char* replacement, int sourceLength = -1);
// Every occurrence of ch replaced by the text; an empty replacement removes it.
CString ReplaceCharWithText(const char* source, char ch, const char* replacement, int sourceLength = -1);
// Replaces the first occurrence, searching again from the start each time, until none is
// left; returns the number of replacements. A replacement that holds the search text would
// never finish: such a call changes nothing and returns 0.
int ReplaceUntilAbsent(CString* text, const char* search, const char* replacement);
int ReplaceUntilAbsent(CString& text, const char* search, const char* replacement);
void CollapseBlankLines(CString* text);
void CollapseBlankLines(CString& text);
void ToggleCase(CString* text);
void ToggleCase(CString& text);
// Trims, upper-cases a first letter a-z and appends ". " unless it ends in ".", "?" or "!".
void MakeSentence(CString* text);
void MakeSentence(CString& text);

// A new text: the given one with every occurrence of search replaced (as ReplaceAll); the
// given text stays as it was.
CString ReplaceAllCopy(const CString& text, const char* search, const char* replacement);
// A new text: the buffer's text with every ch turned into the other character (the
// generators turn the spaces of labels into "_" this way).
CString ReplaceCharInBuffer(const CLargeTextBuffer& buffer, char ch, char replacement);
// A field reference of generated markup: "<" + name + ">"; an empty name gives "<>".
CString MakeFieldPlaceholder(const char* name);
