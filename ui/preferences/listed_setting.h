// A text setting whose value must be one of a fixed list (the date formats, the currency
// patterns): a stored value that the list no longer holds gives way to the default as it is
// read, so a setting from an older or edited registry can never select a format the program
// does not offer.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

// As ExchangeStringSetting; after reading from the registry (no field, load) a value that
// is not exactly one of `allowed` becomes `defaultValue`.
void ExchangeListedSetting(BOOL* changed, BOOL load, const char* section, const char* key,
                           const char* defaultValue, CString* variable, CString* field, const CStringArray& allowed);
