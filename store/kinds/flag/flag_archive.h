// The flag kind's part of the saved records of its sort keys and match conditions, which
// follows the base record of each (the database file and saved searches).
#pragma once

#include "platform/base/types.h"

class CArchive;

// Marker 0x86, version 0.
void SerializeFlagSortKeyPart(CArchive& ar);
// Marker 0x8B, version 0, the condition's value as a byte. The values a condition can
// hold are 0, 1 and 2 (the "Don't Care" of older files); a larger byte is damage and
// raises the database exception. A failed load leaves the value 0.
void SerializeFlagMatchPart(CArchive& ar, int& value);

// Codes of the flag kind's saved records.
constexpr int kFlagSortKeyMarkerError = 8030;
constexpr int kFlagSortKeyVersionError = 8071;
constexpr int kFlagMatchMarkerError = 8031;
constexpr int kFlagMatchVersionError = 8072;
