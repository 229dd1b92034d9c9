/*
 * Answers the value types' integer preferences from a map filled through SetInt, and string
 * preferences with the caller's default. Installing empties the map, so SetInt has to come after
 * Install.
 */
#include "tests/fields/support/kind_preferences.h"
#include "values/locale/value_preferences.h"

namespace {
std::map<std::string, int> g_ints;

int ReadInt(const char* key, int defaultValue)
{
    auto it = g_ints.find(key);
    return it == g_ints.end() ? defaultValue : it->second;
}

CString ReadString(const char*, const char* defaultValue)
{
    return CString(defaultValue);
}
} // namespace

void InstallKindValueReaders()
{
    g_ints.clear();
    SetValuePreferenceReaders({ReadInt, ReadString});
}

void RemoveKindValueReaders()
{
    SetValuePreferenceReaders({});
}

void KindPreferences::SetInt(const char* key, int value)
{
    g_ints[key] = value;
}
