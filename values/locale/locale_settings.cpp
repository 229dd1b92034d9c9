/*
 * Answers questions about the regional settings from the profile section "intl", reading a value
 * at its first use and keeping it in one shared LocaleCache. The language supplies the fallback
 * for the country code, and the country code in turn decides the country tests, the country term
 * and the fallback date order. The date order setting itself bypasses the cache. Nothing here
 * locks the cache, so first uses and resets must not run on several threads at once.
 */
#include "values/locale/locale_settings.h"

#include "platform/files/profile.h"
#include "values/terms_service.h"
#include "values/text/char_case.h"

#include <optional>

namespace {

const char kSection[] = "intl";

struct LocaleCache {
    std::optional<CString> language;
    std::optional<int> country;
    std::optional<CString> currencySymbol;
    std::optional<CString> decimalSeparator;
    std::optional<CString> thousandsSeparator;
    std::optional<int> positivePattern;
    std::optional<int> negativePattern;
    std::optional<CString> countryTerm;
};

LocaleCache& Cache()
{
    static LocaleCache cache;
    return cache;
}

CString ReadText(const char* key, const char* defaultValue)
{
    // The buffer bounds every text setting: at most 127 characters and the terminating null are
    // kept.
    char buffer[128];
    GetProfileString(kSection, key, defaultValue, buffer, sizeof(buffer));
    return CString(buffer);
}

const CString& Language()
{
    auto& value = Cache().language;
    // Upper case lets the exact comparisons below accept a stored "enu" as "ENU". Without a
    // setting the language is "ENG", which counts as British style.
    if (!value)
        value = VlUpperText(ReadText("sLanguage", "ENG"));
    return *value;
}

const CString& CachedText(std::optional<CString>& slot, const char* key, const char* defaultValue)
{
    if (!slot)
        slot = ReadText(key, defaultValue);
    return *slot;
}

int CachedInt(std::optional<int>& slot, const char* key, int defaultValue)
{
    // The default matters only on the first read of a slot; after that the kept value wins,
    // whatever default is passed.
    if (!slot)
        slot = static_cast<int>(GetProfileInt(kSection, key, defaultValue));
    return *slot;
}

struct CountryTerm {
    int code;
    const char* term;
};

const CountryTerm kCountryTerms[] = {
    {1, "Country_UnitedStates"},    {2, "Country_Canada"},      {7, "Country_Russia"},
    {27, "Country_SouthAfrica"},    {30, "Country_Greece"},     {31, "Country_Netherlands"},
    {32, "Country_Belgium"},        {33, "Country_France"},     {34, "Country_Spain"},
    {36, "Country_Hungary"},        {39, "Country_Italy"},      {40, "Country_Romania"},
    {41, "Country_Switzerland"},    {43, "Country_Austria"},    {44, "Country_UnitedKingdom"},
    {45, "Country_Denmark"},        {46, "Country_Sweden"},     {47, "Country_Norway"},
    {48, "Country_Poland"},         {49, "Country_Germany"},    {52, "Country_Mexico"},
    {61, "Country_Australia"},      {64, "Country_NewZealand"}, {81, "Country_Japan"},
    {90, "Country_Turkey"},         {351, "Country_Portugal"},  {352, "Country_Luxembourg"},
    {353, "Country_Ireland"},       {356, "Country_Malta"},     {358, "Country_Finland"},
    {420, "Country_CzechRepublic"}, {972, "Country_Israel"},
};

const int kDayFirstCountries[] = {30, 31, 32, 33, 34,  36,  39,  40,  41,  43,  44,  45,  46,
                                  47, 48, 49, 90, 351, 352, 353, 356, 358, 386, 389, 420, 421};

} // namespace

void ResetLocaleSettings()
{
    // Empties every slot, which destroys the kept strings. References handed out earlier by the
    // text getters or GetCountryTermFromLocale are invalid from here on and must be fetched again.
    Cache() = LocaleCache();
}

BOOL IsAmericanLocale()
{
    const CString& language = Language();
    return language == "ENU" || language == "ENC";
}

BOOL IsBritishStyleLanguage()
{
    static const char* const british[] = {"ENG", "ENT", "ENZ", "ENJ", "ENI", "ENL", "ENA", "ENW"};
    for (const char* code : british) {
        if (Language() == code)
            return TRUE;
    }
    return FALSE;
}

int GetLocaleCountryCode()
{
    auto& value = Cache().country;
    if (!value) {
        // Used when "iCountry" is absent: "ENU" or "ENC" gives 1, while any other language, even
        // one that is not English, gives 44.
        int fallback = IsAmericanLocale() ? 1 : 44;
        value = static_cast<int>(GetProfileInt(kSection, "iCountry", fallback));
    }
    return *value;
}

BOOL IsUnitedKingdomCountry()
{
    return GetLocaleCountryCode() == 44;
}

BOOL IsVatLocale()
{
    // The countries whose sales tax is a value-added tax.
    static const int kVatCountries[] = {43,  32, 420, 45, 358, 33, 49,  30,  36, 353, 39, 352, 389,
                                        356, 31, 47,  48, 351, 40, 421, 386, 34, 46,  41, 90,  44};
    const int code = GetLocaleCountryCode();
    for (int c : kVatCountries)
        if (c == code)
            return TRUE;
    return FALSE;
}

BOOL IsNorthAmericanCountry()
{
    int code = GetLocaleCountryCode();
    return code == 1 || code == 2;
}

BOOL IsDayFirstCountry()
{
    int code = GetLocaleCountryCode();
    for (int dayFirst : kDayFirstCountries) {
        if (dayFirst == code)
            return TRUE;
    }
    return FALSE;
}

const char* CountryTermNameForCode(int code)
{
    for (const CountryTerm& entry : kCountryTerms) {
        if (entry.code == code)
            return entry.term;
    }
    // Codes without a row end here, so the caller gets a usable term name and never null.
    return "Country_UnitedKingdom";
}

const CString& GetCountryTermFromLocale()
{
    auto& value = Cache().countryTerm;
    if (!value) {
        CString placeholder;
        // Country 33 gives "~Country_France~", which ExpandedTerms resolves. The result is kept,
        // so a later change of terminology shows only after ResetLocaleSettings.
        placeholder.Format("~%s~", CountryTermNameForCode(GetLocaleCountryCode()));
        value = ExpandedTerms(placeholder);
    }
    return *value;
}

const CString& GetLocaleCurrencySymbol()
{
    return CachedText(Cache().currencySymbol, "sCurrency", "\xA3");
}
const CString& GetLocaleDecimalSeparator()
{
    return CachedText(Cache().decimalSeparator, "sDecimal", ".");
}
const CString& GetLocaleThousandsSeparator()
{
    return CachedText(Cache().thousandsSeparator, "sThousand", ",");
}
int GetLocaleGroupDigitsCount()
{
    return 3;
}

const char* GetLocalePositiveCurrencyPattern()
{
    // An absent key reads as 0, which has no case of its own and takes the default pattern along
    // with unlisted numbers. The patterns are literals, so callers must not free them.
    switch (CachedInt(Cache().positivePattern, "iCurrency", 0)) {
    case 1:
        return "X.YS";
    case 2:
        return "S X.Y";
    case 3:
        return "X.Y";
    default:
        return "SX.Y";
    }
}

const char* GetLocaleNegativeCurrencyPattern()
{
    switch (CachedInt(Cache().negativePattern, "iNegCurr", 0)) {
    case 1:
        return "-SX.Y";
    case 2:
        return "S-X.Y";
    case 3:
        return "SX.Y-";
    case 4:
        return "(X.YS)";
    case 5:
        return "-X.YS";
    case 6:
        return "X.Y-S";
    case 7:
        return "X.YS-";
    case 8:
        return "-X.Y S";
    case 9:
        return "-S X.Y";
    case 10:
        return "S X.Y-";
    default:
        return "(SX.Y)";
    }
}

CString GetDefaultDateFormat(BOOL outputForm)
{
    // The -1 marks an absent key; the cast turns the unsigned result back into a negative number.
    // The country then decides: 33 is in the day-first list, so the order becomes 1 and the plain
    // form is "dd/mm/yyyy". Only order 1 heeds outputForm, and orders other than 1 and 2 end as
    // "mm/dd/yyyy".
    int order = static_cast<int>(GetProfileInt(kSection, "iDate", -1));
    if (order < 0)
        order = IsDayFirstCountry() ? 1 : 0;
    if (order == 1)
        return outputForm ? "(dd(/mm/yyyy" : "dd/mm/yyyy";
    if (order == 2)
        return "yyyy/mm/dd";
    return "mm/dd/yyyy";
}
