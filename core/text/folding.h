// Comparison, search and folding of texts that ignore accents (and on request case), and
// the conversions between Windows-1252, ISO-8859-15 and Unicode code points.
// The character tables are built once, on first use, and kept for the life of the process.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CLargeTextBuffer;

void BuildFoldingTables();

// -1, 0 or 1 through the accent map (NoCase: the accent-and-case map).
int FoldedCompare(const char* a, const char* b);
int FoldedCompareNoCase(const char* a, const char* b);
// The plain difference of the folded bytes at the first difference within n characters.
int FoldedCompareN(const char* a, const char* b, int n);
int FoldedCompareNNoCase(const char* a, const char* b, int n);
// Compared from the last characters backwards; a negative length is measured.
int FoldedCompareEnds(const char* a, const char* b, int lengthA = -1, int lengthB = -1);
int FoldedCompareEndsNoCase(const char* a, const char* b, int lengthA = -1, int lengthB = -1);
int FoldedCompareEndsN(const char* a, const char* b, int n, int lengthA = -1, int lengthB = -1);
int FoldedCompareEndsNNoCase(const char* a, const char* b, int n, int lengthA = -1, int lengthB = -1);

// The first place where the pattern matches, or null; an empty pattern gives the text.
const char* FoldedFind(const char* text, const char* pattern);
const char* FoldedFindNoCase(const char* text, const char* pattern);
// Ignores the case of the ASCII letters only.
const char* FindNoCase(const char* text, const char* pattern);

int IsLowerCaseChar(int ch);
char FoldChar(char ch);
// The byte a character compares as when accents and case are ignored (CompareText with
// COMPARE_NOCASE compares these bytes in turn).
BYTE FoldCharNoCase(char ch);
// The 256 bytes of that folding, indexed by the character's byte.
const BYTE* GetNoCaseFoldingTable();
// Folds in place; with expand, the ligatures and thorn/eth/sharp s become two letters and
// the caller must leave room for them.
void FoldText(char* text, BOOL expand);
void FoldLargeTextBuffer(CLargeTextBuffer& buffer);
void FoldString(CString& text);

void Windows1252ToIso885915(char* text);
void Iso885915ToWindows1252(char* text);
WORD Iso885915ToUnicode(unsigned int byte);
// The Windows-1252 byte of a UTF-16 code unit; 0xA1 for a character the code page lacks.
BYTE UnicodeToWindows1252(WORD code);

// Modes of MatchText: the low two bits choose the test.
enum {
    MATCH_WHOLE = 0,
    MATCH_START = 1,
    MATCH_END = 2,
    MATCH_CONTAINS = 3,
    MATCH_NOCASE = 4,
};
// Flags of CompareText and CompareTextN.
enum {
    COMPARE_NOCASE = 0x01,
    COMPARE_EMPTY_LAST = 0x02,
    COMPARE_FIRST_LENGTH = 0x04,
    COMPARE_SECOND_LENGTH = 0x08,
    COMPARE_FROM_END = 0x10,
};

int MatchText(const char* text, const char* pattern, int mode, int textLength = -1, int patternLength = -1);
int CompareText(const char* a, const char* b, int flags, int lengthA = -1, int lengthB = -1);
int CompareTextN(const char* a, const char* b, int n, int flags, int lengthA = -1, int lengthB = -1);

// Formats its arguments and throws the text (a CString) as the exception object.
[[noreturn]] void ThrowTextError(const char* format, ...) VL_PRINTF_FORMAT(1, 2);
