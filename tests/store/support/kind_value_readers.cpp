/*
 * Answers the value types' preference lookups from two maps in memory, one for integers and one
 * for strings, which the setters fill.
 */
#include "tests/store/support/kind_preferences.h"
#include "values/locale/value_preferences.h"

namespace {
std::map<std::string, int> g_ints;
std::map<std::string, std::string> g_strings;

int ReadInt(const char* key, int defaultValue)
{
    // Only a missing key gives the caller's default; a stored 0 is returned as 0.
    auto it = g_ints.find(key);
    return it == g_ints.end() ? defaultValue : it->second;
}

CString ReadString(const char* key, const char* defaultValue)
{
    auto it = g_strings.find(key);
    return it == g_strings.end() ? CString(defaultValue) : CString(it->second.c_str());
}
} // namespace

void InstallKindValueReaders()
{
    g_ints.clear();
    g_strings.clear();
    SetValuePreferenceReaders({ReadInt, ReadString});
}

void RemoveKindValueReaders()
{
    SetValuePreferenceReaders({});
}

// Call it after Install, which empties the map.
void KindPreferences::SetInt(const char* key, int value)
{
    g_ints[key] = value;
}

void SetKindValueString(const char* key, const char* value)
{
    g_strings[key] = value;
}
