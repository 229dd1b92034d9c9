// Helpers for CString and CStringArray: joining with separators, splitting at separator
// characters (with trimming, empty items, a limit and bracket nesting), characters,
// and the clean-ups of string arrays.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"

// Appends text, preceded by the separator when s is not empty; nothing for an empty text.
void AppendWithSeparator(CString& s, const char* text, const char* separator);
void AppendWithSpace(CString& s, const char* text);
void AppendWithComma(CString& s, const char* text);
// The non-empty texts with one space between neighbours.
CString JoinWithSpaces(const char* a, const char* b, const char* c);
// Items first..last (a negative last: the array's last) with the separator between them.
CString JoinStrings(const CStringArray& array, const char* separator, int first = 0, int last = -1);
int TotalLength(const CStringArray& array);

int FindFirstCharNotInSet(const char* text, const char* set);
int CountChar(const char* text, char ch);
void RemoveCharsInSet(CString& s, const char* set);
// Removes every occurrence of ch (callers strip the "&" marks of menu and control texts).
void RemoveChar(CString& s, char ch);
// The name some callers use for RemoveChar.
inline void AppendChar(CString& s, char ch) { RemoveChar(s, ch); }
CString ReplaceAllWithChar(const char* source, const char* search, char ch, int sourceLength = -1);
class CWnd;
// The window's text, trimmed at both ends (empty for none).
CString GetWindowTextString(CWnd* window);

// "%d.%02ds" from milliseconds.
CString FormatSeconds(DWORD milliseconds);

// Flags of SplitString.
enum {
    SPLIT_KEEP_EMPTY = 1,
    SPLIT_TRIM = 2, // ignored when a space is one of the separators
};
// Appends the items to the array and returns how many were appended. maximum counts
// separators: the item that meets the maximum-th one keeps it and the whole rest.
// Separators inside open/close brackets do not split (NUL: no brackets).
int SplitString(const char* text, CStringArray& array, const char* separators, int flags = SPLIT_TRIM,
                int maximum = -1, char open = '(', char close = ')');
int SplitStringAtChar(const char* text, CStringArray& array, char separator, int flags = SPLIT_TRIM,
                      int maximum = -1, char open = '(', char close = ')');

// Index of the first item equal to the text (exact, or ignoring the case of A-Z), else -1.
int FindString(const CStringArray& array, const char* text, BOOL exact);
void TrimStringArray(CStringArray* array);
void TrimRightStringArray(CStringArray* array);
CStringArray* RemoveEmptyStrings(CStringArray* array);
// Removes every later item equal to an earlier one; first occurrences keep their places.
void RemoveDuplicateStrings(CStringArray* array, BOOL exact);
void RemoveDuplicateStringsFolded(CStringArray* array, BOOL caseSensitive);

// Item-by-item exact equality.
bool operator==(const CStringArray& a, const CStringArray& b);
bool operator!=(const CStringArray& a, const CStringArray& b);
