// Fixed preferences for the value types, so tests never depend on the machine's settings.
#pragma once

#include "tests/values/regional_fixture.h"
#include "values/locale/locale_settings.h"
#include "values/locale/value_preferences.h"

#include <cstdlib>
#include <map>
#include <string>

struct TestPreferences {
    static inline std::map<std::string, int> ints;
    static inline std::map<std::string, std::string> strings;
    static int ReadInt(const char* key, int defaultValue)
    {
        auto it = ints.find(key);
        return it == ints.end() ? defaultValue : it->second;
    }
    static CString ReadString(const char* key, const char* defaultValue)
    {
        auto it = strings.find(key);
        return it == strings.end() ? CString(defaultValue) : CString(it->second.c_str());
    }
    // British defaults: "£", ".", ",", groups of 3, the 12-hour clock, inches.
    static void Install()
    {
        UseRegionalSettings();
        ints.clear();
        strings.clear();
        SetValuePreferenceReaders({ReadInt, ReadString});
    }
    static void Remove() { SetValuePreferenceReaders({}); }
};
