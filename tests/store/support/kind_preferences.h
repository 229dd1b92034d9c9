// Fixed preferences for the tests of the field kinds: British regional settings, the value
// types' preference readers answering from a table, and the date formats and currency
// patterns of the program's preferences set to known values (restored afterwards).
#pragma once

#include <map>
#include <string>

class KindPreferences {
public:
    static void Install();
    static void Remove();
    // The value types' preferences ("Use24HourClock" ...), read at every use.
    static void SetInt(const char* key, int value);
};
