// Long settings texts stored in the database file: either the text itself behind "u", or,
// for texts of 100 characters or more that compress well, the zlib-compressed text in a
// printable 6-bit encoding behind "c" ("c<compressed length>,<text length + 1>,<groups>").
#pragma once

#include "platform/base/cstring.h"

CString EncodeTextValue(const CString& text);
// The text of a stored value; the empty string for any value it cannot decode.
CString DecodeTextValue(const CString& stored);
