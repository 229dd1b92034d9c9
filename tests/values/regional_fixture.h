// Regional settings for tests: the platform answers "intl" from the store first, so the
// tests write a complete British set there and never depend on the machine's locale.
#pragma once

#include "platform/files/profile.h"
#include "values/locale/locale_settings.h"

#include <cstdlib>
#include <utility>

inline void UseRegionalSettings(std::initializer_list<std::pair<const char*, const char*>> changes = {})
{
    setenv("LC_ALL", "C", 1);
    WriteProfileString("intl", nullptr, nullptr);
    const std::pair<const char*, const char*> british[] = {
        {"sLanguage", "ENG"}, {"iCountry", "44"}, {"sCurrency", "\xA3"}, {"sDecimal", "."},
        {"sThousand", ","},   {"iCurrency", "0"}, {"iNegCurr", "0"},     {"iDate", "1"},
    };
    for (const auto& entry : british)
        WriteProfileString("intl", entry.first, entry.second);
    for (const auto& entry : changes)
        WriteProfileString("intl", entry.first, entry.second);
    ResetLocaleSettings();
}
