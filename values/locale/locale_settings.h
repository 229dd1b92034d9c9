// Defaults that follow the regional settings: the section "intl" of WIN.INI, read through
// the platform's profile functions (on Linux the store's "intl" values, else the process
// locale). These are defaults only; the preferences keep the user's own choices.
#pragma once

#include "platform/base/cstring.h"

BOOL IsAmericanLocale();       // "sLanguage" is ENU or ENC
BOOL IsBritishStyleLanguage(); // English other than United States and Canadian
BOOL IsUnitedKingdomCountry(); // "iCountry" 44
BOOL IsNorthAmericanCountry(); // "iCountry" 1 or 2
BOOL IsVatLocale();            // "iCountry" of a country with value-added tax (the United Kingdom among them)
BOOL IsDayFirstCountry();
int GetLocaleCountryCode();
// The terminology's name of the Windows country, worked out once.
const CString& GetCountryTermFromLocale();
// The term name (e.g. "Country_UnitedKingdom") for a country code.
const char* CountryTermNameForCode(int code);

const CString& GetLocaleCurrencySymbol();
const CString& GetLocaleDecimalSeparator();
const CString& GetLocaleThousandsSeparator();
int GetLocaleGroupDigitsCount();
const char* GetLocalePositiveCurrencyPattern();
const char* GetLocaleNegativeCurrencyPattern();
// "iDate" is read at every call.
CString GetDefaultDateFormat(BOOL outputForm);

// Forgets every value read so far, so the next use reads the profile again (after the
// settings changed underneath, e.g. in tests).
void ResetLocaleSettings();
