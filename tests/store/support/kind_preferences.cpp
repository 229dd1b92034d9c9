/*
 * Puts the program's date formats and currency patterns into a known state for a test and puts the
 * earlier values back afterwards. One table pairs a preference key with the global string behind
 * it and its test value. Install walks that table, saves each global, overwrites it and gives the
 * value types' readers the same value under the key. Remove walks the table again and relies on
 * the saved values being in the same order.
 */
#include "tests/store/support/kind_preferences.h"

#include "tests/values/regional_fixture.h"
#include "ui/preferences/preferences.h"
#include "values/dates/date_format.h"
#include "values/numbers/currency_pattern.h"

#include <vector>

// The value types' preference readers (kind_value_readers.cpp: the value types and the
// program's preferences declare "Use24HourClock" differently, so one file cannot see both).
void InstallKindValueReaders();
void RemoveKindValueReaders();
void SetKindValueString(const char* key, const char* value);

namespace {

struct Setting {
    const char* key;
    CString* variable;
    const char* value;
};
const std::vector<Setting>& Settings()
{
    // The table holds the addresses of the globals, not their contents, so Install saves what they
    // hold when it runs, not when the table was first built.
    static const std::vector<Setting> settings = {
        {"OutputDateFormat", &OutputDateFormat, "dd/mm/yyyy"},
        {"ExportDateFormat", &ExportDateFormat, "yyyy-mm-dd"},
        {"ImportTextDateFormat", &ImportTextDateFormat, "mm/dd/yyyy"},
        {"DataEntryDateFormat", &DataEntryDateFormat, "dd/mm/yyyy"},
        {"PositiveListCurrencyFormat", &PositiveListCurrencyFormat, "X.Y"},
        {"NegativeListCurrencyFormat", &NegativeListCurrencyFormat, "-X.Y#red"},
        {"PositiveDataEntryCurrencyFormat", &PositiveDataEntryCurrencyFormat, "X.Y"},
        {"NegativeDataEntryCurrencyFormat", &NegativeDataEntryCurrencyFormat, "-X.Y"},
        {"PositiveOutputCurrencyFormat", &PositiveOutputCurrencyFormat, "SX.Y"},
        {"NegativeOutputCurrencyFormat", &NegativeOutputCurrencyFormat, "(SX.Y)"},
        {"PositiveExportCurrencyFormat", &PositiveExportCurrencyFormat, "X.Y"},
        {"NegativeExportCurrencyFormat", &NegativeExportCurrencyFormat, "X.Y-"},
        {"PositiveImportTextCurrencyFormat", &PositiveImportTextCurrencyFormat, "SX.Y"},
        {"NegativeImportTextCurrencyFormat", &NegativeImportTextCurrencyFormat, "(SX.Y)"},
    };
    return settings;
}
// Matched to Settings() by position: g_saved[0] is the earlier OutputDateFormat, g_saved[1] the
// earlier ExportDateFormat.
std::vector<CString> g_saved;
} // namespace

void KindPreferences::Install()
{
    UseRegionalSettings();
    // Must come before the loop, because it empties the string table that SetKindValueString fills
    // there.
    InstallKindValueReaders();
    InitDateFormatLists();
    InitCurrencyPatternLists();
    g_saved.clear();
    for (const Setting& setting : Settings()) {
        g_saved.push_back(*setting.variable);
        *setting.variable = setting.value;
        SetKindValueString(setting.key, setting.value);
    }
}

void KindPreferences::Remove()
{
    const auto& settings = Settings();
    // The second bound makes Remove without an Install restore nothing, as g_saved is then empty.
    for (std::size_t i = 0; i < settings.size() && i < g_saved.size(); ++i)
        *settings[i].variable = g_saved[i];
    g_saved.clear();
    RemoveKindValueReaders();
}
