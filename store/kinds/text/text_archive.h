// The text kind's part of the saved records of its sort keys and match conditions, which
// follows the base record of each (the database file and saved searches).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CArchive;

// Marker 0x84, version 0, the comparison flags as 32 bits. A failed load leaves flags 0.
void SerializeTextSortKeyPart(CArchive& ar, DWORD& flags);
// Marker 0x89, version 1 written (0 and 1 read), the match flags as 32 bits, the pattern.
// A version-0 record gains the ignore-case flag. A failed load leaves flags 0 and an empty
// pattern.
void SerializeTextMatchPart(CArchive& ar, DWORD& flags, CString& pattern);

constexpr int kTextSortKeyMarkerError = 8063;
constexpr int kTextSortKeyVersionError = 8107;
constexpr int kTextMatchMarkerError = 8064;
constexpr int kTextMatchVersionError = 8108;
