// Small text operations shared across the program: the Change Case conversions, the
// reflowing of hard-wrapped paragraphs, comment stripping, wrapping a text in two
// characters, and the program-folder path helpers.
#pragma once

#include "core/text/person_names.h"
#include "platform/collections/containers.h"
#include "platform/base/cstring.h"

// Modes: 0 unchanged, 1 UPPER, 2 lower, 3 Sentence, 4 Title, 5 tOGGLE; others give "".
CString ChangeCase(const char* text, unsigned mode);
CString CaseConversionName(unsigned mode);
// Title case (TitleCaseText) is the one of core/text/person_names.h: the user's word
// separators and the code page's letters.

CString ReflowParagraphs(const char* text);
void StripFromCharacter(CStringArray& lines, char comment, CUIntArray* parallel = nullptr);
CString SurroundText(char before, const char* text, char after);
// Relative paths are joined to the program folder; others are copied.
CString ResolveProgramPath(const char* path);
// The short form of a path for other programs' command lines. Linux has no short names:
// an existing file's own path is its short form; a missing file gives "".
CString GetShortPath(const char* path);
