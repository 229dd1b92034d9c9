/*
 * Runs the ordinary string exchange and, only when loading straight into the variable, puts the
 * default in place of a value missing from the allowed list.
 */
#include "ui/preferences/listed_setting.h"

#include "ui/preferences/settings_exchange.h"
#include "values/dates/date_format.h"

void ExchangeListedSetting(BOOL* changed, BOOL load, const char* section, const char* key,
                           const char* defaultValue, CString* variable, CString* field, const CStringArray& allowed)
{
    ExchangeStringSetting(changed, load, section, key, defaultValue, variable, field);
    if (load && !field)
        *variable = ListedSettingOrDefault(*variable, allowed, defaultValue);
}
