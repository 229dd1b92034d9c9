// Lines of text: cutting a text into lines by its breaks (CR LF, LF, now and then a lone
// CR), joining them back, converting between CR LF and LF, one-line lists and word wrap.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"

class CLargeTextBuffer;

// LF, CR and CR LF each end a line: n breaks give n + 1 lines.
int ReadTextLines(CStringArray& lines, const char* text);
// CR LF breaks lines when the text holds one, else LF; empty lines at the end are dropped.
void SplitTextLines(const char* text, CStringArray& lines);
// Only CR LF breaks lines; a non-empty text always gives its last line.
void SplitLinesCrLf(CStringArray& lines, const char* text);
CString JoinLines(const CStringArray& lines);
void JoinLinesCrLf(CString& result, const CStringArray& lines);
void LfToCrLf(CString& result, const char* text);
void CrLfToLf(CString& result, const char* text);
void AssignCrLfToLf(CLargeTextBuffer& buffer, const char* text);
// The lines trimmed and joined with the separator (null: ", "), a separator character
// ending a line dropped.
void LinesToList(CString& result, const char* text, const char* separator);
void WrapTextLines(CStringArray& lines, const char* text, int width);
