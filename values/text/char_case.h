// Letter tests and case mapping for single characters of the ANSI code page
// (Windows-1252). The program's texts are single bytes of that code page, so accented
// letters change case as well as the ASCII ones.
#pragma once

#include "platform/base/cstring.h"

bool VlIsLetter(char ch);
bool VlIsUpper(char ch);
bool VlIsLower(char ch);
char VlToUpper(char ch);
char VlToLower(char ch);

// Whole-text forms of the same mapping.
CString VlUpperText(const char* text);
CString VlLowerText(const char* text);

// -1, 0 or 1: the two texts compared byte by byte after the same lower-case mapping, so
// "\xC9pagneul" and "\xE9pagneul" are one name where case is ignored.
int VlCompareNoCase(const char* a, const char* b);
