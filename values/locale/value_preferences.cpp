/*
 * Routes every preference read through one shared pair of function pointers, which start as the
 * profile readers and can be replaced one by one. The named getters add a key and a default,
 * mostly taken from the locale settings. That default is worked out before the reader is called,
 * so the locale value is looked up even when a preference is stored.
 */
#include "values/locale/value_preferences.h"

#include "platform/windows/winapp.h"
#include "values/locale/locale_settings.h"

namespace {

const char kSection[] = "Preferences";

int ProfileInt(const char* key, int defaultValue)
{
    CWinApp* app = AfxGetApp();
    // Without an application object the default is returned, so the getters also work before one
    // exists.
    return app ? static_cast<int>(app->GetProfileInt(kSection, key, defaultValue)) : defaultValue;
}

CString ProfileString(const char* key, const char* defaultValue)
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString(kSection, key, defaultValue) : CString(defaultValue);
}

ValuePreferenceReaders& Readers()
{
    static ValuePreferenceReaders readers{ProfileInt, ProfileString};
    return readers;
}

} // namespace

void SetValuePreferenceReaders(const ValuePreferenceReaders& readers)
{
    // Both members are always assigned, so the getters can call them without a null test.
    Readers().readInt = readers.readInt ? readers.readInt : ProfileInt;
    Readers().readString = readers.readString ? readers.readString : ProfileString;
}

int GetValuePreferenceInt(const char* key, int defaultValue) { return Readers().readInt(key, defaultValue); }

CString GetValuePreferenceString(const char* key, const char* defaultValue)
{
    return Readers().readString(key, defaultValue);
}

BOOL Use24HourClock() { return GetValuePreferenceInt("Use24HourClock", 0) != 0; }

CString GetCurrencySymbol() { return GetValuePreferenceString("CurrencySymbol", GetLocaleCurrencySymbol()); }

CString GetCurrencyDecimalSeparator()
{
    return GetValuePreferenceString("CurrencyFractionalSymbol", GetLocaleDecimalSeparator());
}

CString GetCurrencyGroupSeparator()
{
    return GetValuePreferenceString("CurrencyGroupSymbol", GetLocaleThousandsSeparator());
}

int GetCurrencyGroupDigitsCount()
{
    return GetValuePreferenceInt("CurrencyGroupDigitsCount", GetLocaleGroupDigitsCount());
}
