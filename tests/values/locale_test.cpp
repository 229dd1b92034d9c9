/*
 * Checks how locale queries answer for country, currency and date order under three set-ups: the
 * default vocabulary, a lower-case American language and an unlisted country code. Each test
 * installs its settings first, since the queries take no locale argument and read shared state.
 */
#include "tests/values/vocabulary_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(RegionalDefaults, BritishSettings)
{
    InstallDefaultVocabulary();
    EXPECT_FALSE(IsAmericanLocale());
    EXPECT_TRUE(IsBritishStyleLanguage());
    EXPECT_TRUE(IsUnitedKingdomCountry());
    EXPECT_TRUE(IsDayFirstCountry());
    EXPECT_FALSE(IsNorthAmericanCountry());
    EXPECT_EQ(GetCountryTermFromLocale(), "United Kingdom");
    EXPECT_EQ(GetLocaleCurrencySymbol(), "\xA3");
    EXPECT_STREQ(GetLocalePositiveCurrencyPattern(), "SX.Y");
    EXPECT_STREQ(GetLocaleNegativeCurrencyPattern(), "(SX.Y)");
    EXPECT_EQ(GetDefaultDateFormat(FALSE), "dd/mm/yyyy");
    // TRUE puts brackets into the day-first format; the month-first one in the next test comes out
    // without them.
    EXPECT_EQ(GetDefaultDateFormat(TRUE), "(dd(/mm/yyyy");
}

TEST(RegionalDefaults, AmericanLanguageInLowerCase)
{
    // Lower-case "enu" must still count as American, and an "iDate" of -1 must still give month
    // first.
    UseRegionalSettings({{"sLanguage", "enu"}, {"iDate", "-1"}});
    WriteProfileString("intl", "iCountry", nullptr);
    // Without its own "iCountry" the platform answers the neutral settings' country.
    EXPECT_TRUE(IsAmericanLocale());
    EXPECT_FALSE(IsBritishStyleLanguage());
    EXPECT_EQ(GetLocaleCountryCode(), 1);
    EXPECT_FALSE(IsDayFirstCountry());
    EXPECT_EQ(GetDefaultDateFormat(TRUE), "mm/dd/yyyy");
}

TEST(RegionalDefaults, CountryCodesAndPatterns)
{
    UseRegionalSettings({{"iCountry", "1234"}, {"iNegCurr", "13"}, {"iCurrency", "1"}, {"iDate", "2"}});
    // With the dictionary emptied, "Britain" can only come from the term registered next: code
    // 1234 falls back to the United Kingdom's term, though IsUnitedKingdomCountry stays false.
    TermDictionary().RemoveAll();
    RegisterTerm("Country_UnitedKingdom", "Britain", 0);
    EXPECT_EQ(GetCountryTermFromLocale(), "Britain");
    EXPECT_FALSE(IsUnitedKingdomCountry());
    EXPECT_FALSE(IsDayFirstCountry());
    EXPECT_STREQ(GetLocaleNegativeCurrencyPattern(), "(SX.Y)");
    EXPECT_STREQ(GetLocalePositiveCurrencyPattern(), "X.YS");
    EXPECT_EQ(GetDefaultDateFormat(FALSE), "yyyy/mm/dd");
    EXPECT_STREQ(CountryTermNameForCode(972), "Country_Israel");
    EXPECT_STREQ(CountryTermNameForCode(49), "Country_Germany");
    UseRegionalSettings({{"iNegCurr", "8"}});
    EXPECT_STREQ(GetLocaleNegativeCurrencyPattern(), "-X.Y S");
}

} // namespace
