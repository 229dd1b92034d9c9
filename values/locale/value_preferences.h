// The preferences the value types read at every use (clock, currency symbols and groups).
// They live in the program's profile section "Preferences"; the preferences layer may
// install readers of its own, and tests install fixed values.
#pragma once

#include "platform/base/cstring.h"

struct ValuePreferenceReaders {
    int (*readInt)(const char* key, int defaultValue) = nullptr;
    CString (*readString)(const char* key, const char* defaultValue) = nullptr;
};
// Null members restore the profile readers.
void SetValuePreferenceReaders(const ValuePreferenceReaders& readers);

int GetValuePreferenceInt(const char* key, int defaultValue);
CString GetValuePreferenceString(const char* key, const char* defaultValue);

// The preferences with their regional defaults.
BOOL Use24HourClock();
CString GetCurrencySymbol();
CString GetCurrencyDecimalSeparator();
CString GetCurrencyGroupSeparator();
int GetCurrencyGroupDigitsCount();
