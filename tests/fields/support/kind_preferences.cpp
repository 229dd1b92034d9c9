/*
 * Puts fixed date and currency formats into the program's preference variables for a test and
 * takes them back afterwards. Install saves each old value in g_saved before it overwrites it, and
 * Remove writes the values back by the same index, so the order of the settings table ties the two
 * together. Each Install needs its Remove before the next one: a second Install would save the
 * fixed formats as if they were the originals.
 */
#include "tests/fields/support/kind_preferences.h"

#include "tests/values/regional_fixture.h"
#include "ui/preferences/preferences.h"
#include "values/dates/date_format.h"
#include "values/numbers/currency_pattern.h"

#include <vector>

// The value types' preference readers (kind_value_readers.cpp: the value types and the
// program's preferences declare "Use24HourClock" differently, so one file cannot see both).
void InstallKindValueReaders();
void RemoveKindValueReaders();

namespace {

struct Setting {
    CString* variable;
    const char* value;
};
const std::vector<Setting>& Settings()
{
    static const std::vector<Setting> settings = {
        {&OutputDateFormat, "dd/mm/yyyy"},           {&ExportDateFormat, "yyyy-mm-dd"},
        {&ImportTextDateFormat, "mm/dd/yyyy"},       {&DataEntryDateFormat, "dd/mm/yyyy"},
        {&PositiveListCurrencyFormat, "X.Y"},        {&NegativeListCurrencyFormat, "-X.Y#red"},
        {&PositiveDataEntryCurrencyFormat, "X.Y"},   {&NegativeDataEntryCurrencyFormat, "-X.Y"},
        {&PositiveOutputCurrencyFormat, "SX.Y"},     {&NegativeOutputCurrencyFormat, "(SX.Y)"},
        {&PositiveExportCurrencyFormat, "X.Y"},      {&NegativeExportCurrencyFormat, "X.Y-"},
        {&PositiveImportTextCurrencyFormat, "SX.Y"}, {&NegativeImportTextCurrencyFormat, "(SX.Y)"},
    };
    return settings;
}
std::vector<CString> g_saved;
} // namespace

void KindPreferences::Install()
{
    UseRegionalSettings();
    InstallKindValueReaders();
    InitDateFormatLists();
    InitCurrencyPatternLists();
    g_saved.clear();
    for (const Setting& setting : Settings()) {
        g_saved.push_back(*setting.variable);
        *setting.variable = setting.value;
    }
}

void KindPreferences::Remove()
{
    const auto& settings = Settings();
    // Without an Install before it g_saved is empty, so the second bound ends the loop at once and
    // the variables keep their values.
    for (std::size_t i = 0; i < settings.size() && i < g_saved.size(); ++i)
        *settings[i].variable = g_saved[i];
    g_saved.clear();
    RemoveKindValueReaders();
}
