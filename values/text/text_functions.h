// Text functions in square brackets: "[e, - ,<RegNo>]", "[cuabc]", "[asc1.00 2.50]" and
// the rest. Each outermost bracket of a text is replaced by its function's result;
// functions nest.
#pragma once

#include "platform/base/cstring.h"

// Protected characters: a character that the markup renderer, the text functions or the
// field references would read as part of their syntax, held in a form that none of them
// reads and that the renderer turns back into the character wherever it shows a text or
// reads a code's argument. A value taken into a markup text is protected so that it prints
// as itself.
constexpr char kProtectedUnderscore = '\x01';
constexpr char kProtectedComma = '\x02';
constexpr char kProtectedOpenBrace = '\x03';
constexpr char kProtectedCloseBrace = '\x04';
constexpr char kProtectedOpenBracket = '\x05';
constexpr char kProtectedCloseBracket = '\x06';
constexpr char kProtectedBackslash = '\x07';
constexpr char kProtectedBar = '\x08';
constexpr char kProtectedLessThan = '\x0E';

// The character a protected character stands for; any other character as it is.
char UnprotectedCharacter(char c);
// A text with "_", ",", "{", "}", "[", "]", "\\", "|" and "<" protected: it shows as
// itself in a markup text, in the argument of a code (a picture's file name) and in a
// template that field references are expanded in.
CString ProtectMarkupText(const char* text);
// Whether the text holds a character ProtectMarkupText changes.
bool HasMarkupCharacters(const char* text);
// Every protected character of the text turned back.
void UnprotectText(CString& text);

CString EvaluateTextFunctions(const char* text);
// One function's text without its outer brackets.
CString EvaluateTextFunction(const char* function);
