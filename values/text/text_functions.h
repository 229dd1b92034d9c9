// Text functions in square brackets: "[e, - ,<RegNo>]", "[cuabc]", "[asc1.00 2.50]" and
// the rest. Each outermost bracket of a text is replaced by its function's result;
// functions nest.
#pragma once

#include "platform/base/cstring.h"

// Protected characters that the markup renderer turns back into "," and "_".
constexpr char kProtectedComma = '\x02';
constexpr char kProtectedUnderscore = '\x01';

CString EvaluateTextFunctions(const char* text);
// One function's text without its outer brackets.
CString EvaluateTextFunction(const char* function);
