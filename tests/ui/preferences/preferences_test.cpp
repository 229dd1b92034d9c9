/*
 * Compares the preference table with a second, hand-written copy of it, row by row. The fixture
 * replaces the locale and folder sources with recognisable marks, so a default drawn from the
 * wrong source appears as the wrong mark. The other tests change those sources, reset the
 * variables and look for duplicate keys or variables. A new or moved preference must be entered at
 * the same position in both tables, and the expected count of 81 has to follow.
 */
#include "ui/preferences/preferences.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The expected table: key, type, default (number, or text, or the source it comes from),
// and the page limits. "-" for no limit.
struct Expected {
    const char* key;
    PrefType type;
    const char* def; // a number, a text in quotes, or <source>
    // Spelled as LimitsOf prints them: "1..9?" is a range that applies if shown, "clamp 1..4" a
    // range that values are forced into, and "len 3..32767" a range for the length of a text.
    const char* limits;
};

using T = PrefType;

// Rows are matched by index, so their order is part of the test. Colours are written as unsigned
// decimals: 2124031 is 0x2068FF, which is red 255, green 104 and blue 32.
const Expected kExpected[] = {
    {"UseAlternatePictureRendering", T::Flag, "1", "-"},
    {"BackupCount", T::Integer, "2", "1..9?"},
    {"LoadLastFile", T::Flag, "1", "-"},
    {"AutoSaveMinutes", T::Integer, "0", "0..60"},
    {"CoalesceMultipleSpaces", T::Flag, "1", "-"},
    {"MaxCacheSize", T::Integer, "0", "0..250"},
    {"MaintainHistoryField", T::Flag, "0", "-"},
    {"MinGenGap", T::Integer, "0", "0..2400"},
    {"MaxGenGap", T::Integer, "0", "0..2400"},
    {"TaxIsVAT", T::Flag, "<vat>", "-"},
    {"UseAnimalNameGUIDMode", T::Flag, "0", "-"},
    {"DisplayAssumedGenotypes", T::Flag, "0", "-"},
    {"DefaultMissingAs", T::Text, "\"\"", "len 0..32767"},
    {"DefaultPictureFolder", T::Text, "<folder>", "folder"},
    {"MaskFieldsEnabled", T::Flag, "0", "-"},
    {"DefaultCountry", T::Text, "\"\"", "len 0..32767"},
    {"DefaultDaysGestation", T::Integer, "16", "0..1000"},
    {"UpdateBreedDatabaseDuringAnimalEntry", T::Flag, "0", "-"},
    {"VerifyGeneticsDuringAnimalEntry", T::Flag, "0", "-"},
    {"UseSimplifiedContactEntSheet", T::Flag, "1", "-"},
    {"UseSimplifiedAnimalEntSheet", T::Flag, "1", "-"},
    {"AutoDetectRegistry", T::Flag, "1", "-"},
    {"UpdateBreedDatabaseListsDuringAnimalEntry", T::Flag, "0", "-"},
    {"DefaultDaysReadyWhen", T::Integer, "28", "0..1000"},
    {"NextAutoName", T::Text, "\"A0001\"", "len 3..32767"},
    {"UseSimplifiedShowingEntSheet", T::Flag, "1", "-"},
    {"DefaultRegistry", T::Text, "\"\"", "len 0..32767"},
    {"AssumeBreederIsOwnerWhenAutoSettingBreeder", T::Flag, "1", "-"},
    {"InbreedingGens", T::Integer, "10", "2..60"},
    {"InbreedingPrecision", T::Integer, "1", "1..5"},
    {"InbreedingOptimization", T::Integer, "4", "clamp 1..4"},
    {"InbreedingWorkingBufferSizeInMegs", T::Integer, "4", "1..16"},
    {"DefaultLogoPath", T::Text, "<folder>/DemoLogo.qgf", "file"},
    {"DefaultLogoText", T::Text,
     "\"This is where your logo will go. To change it, select {b+}Preferences...{b-} from the {b+}Configure{b-} "
     "menu\"",
     "len 0..32767"},
    {"DefaultLogoIsPath", T::Flag, "0", "-"},
    {"DefaultLogoIsText", T::Flag, "0", "-"},
    {"DataEntryDateFormat", T::Format, "<date>", "-"},
    {"ExportDateFormat", T::Format, "<date>", "-"},
    {"ImportTextDateFormat", T::Format, "<date>", "-"},
    {"OutputDateFormat", T::Format, "<date shown>", "-"},
    {"PositiveDataEntryCurrencyFormat", T::Format, "<+cur>", "-"},
    {"PositiveListCurrencyFormat", T::Format, "<+cur>", "-"},
    {"PositiveOutputCurrencyFormat", T::Format, "<+cur>", "-"},
    {"PositiveExportCurrencyFormat", T::Format, "<+cur>", "-"},
    {"PositiveImportTextCurrencyFormat", T::Format, "<+cur>", "-"},
    {"NegativeDataEntryCurrencyFormat", T::Format, "<-cur>", "-"},
    {"NegativeListCurrencyFormat", T::Format, "<-cur>", "-"},
    {"NegativeOutputCurrencyFormat", T::Format, "<-cur>", "-"},
    {"NegativeExportCurrencyFormat", T::Format, "<-cur>", "-"},
    {"NegativeImportTextCurrencyFormat", T::Format, "<-cur>", "-"},
    {"CurrencySymbol", T::Text, "<symbol>", "-"},
    {"CurrencyGroupDigitsCount", T::Integer, "3", "2..5"},
    {"CurrencyGroupSymbol", T::Text, "<thousand>", "-"},
    {"CurrencyFractionalSymbol", T::Text, "<decimal>", "-"},
    {"DefaultPrintTextColour", T::Colour, "0", "-"},
    {"TaggedEntColour", T::Colour, "2124031", "-"},
    {"NotDoneApptEntColour", T::Colour, "16711680", "-"},
    {"EntColour", T::Colour, "0", "-"},
    {"EntBg", T::Colour, "4278190080", "-"},
    {"EntBgAlternate", T::Colour, "4278190080", "-"},
    {"EntBgSelected", T::Colour, "4278190080", "-"},
    {"AmericanEnglish", T::Flag, "<american>", "-"},
    {"EnableAutoCompletion", T::Flag, "1", "-"},
    {"Use24HourClock", T::Flag, "0", "-"},
    {"ToolTipsEnabled", T::Flag, "1", "-"},
    {"MeasurementUnits", T::Integer, "0", "clamp 0..3"},
    {"ListFontPtSize", T::Integer, "14", "7..50"},
    {"AlternatingIndexBackgroundColours", T::Flag, "1", "-"},
    {"UseOverlappingAncestorEntry", T::Flag, "0", "-"},
    {"WinRastorelPath", T::Text, "<util>\\bin\\winrastorel.exe", "-"},
    {"PdfIncludePath", T::Text, "<util>\\lib;<util>\\fonts", "-"},
    {"PdfFontPath", T::Text, "\"\"", "-"},
    {"PdfCaching", T::Flag, "1", "-"},
    {"Colours", T::Text, "\"\"", "-"},
    {"LastBreedSel", T::Integer, "1048576", "-"},
    {"LastTitleSel", T::Integer, "1048576", "-"},
    {"BackupDeviceDir", T::Text, "\"\"", "-"},
    {"RestoreDir", T::Text, "\"\"", "-"},
    {"BackupBreedsAndTitles", T::Flag, "1", "-"},
    {"WarnWhenOverwritingBackups", T::Flag, "1", "-"},
    {"AnimalDetailsUseShortAdditionalTitles", T::Flag, "1", "-"},
};

// Turns an entry's limit into the notation of kExpected, so that kind and bounds are compared in
// one string.
std::string LimitsOf(const PreferenceInfo& p)
{
    const std::string range = std::to_string(p.lo) + ".." + std::to_string(p.hi);
    // There is no default case. A kind of limit not handled here ends in "?", which equals no
    // expected row and so fails the table test.
    switch (p.limit) {
    case PrefLimit::None: return "-";
    case PrefLimit::Range: return range;
    case PrefLimit::RangeIfShown: return range + "?";
    case PrefLimit::Clamp: return "clamp " + range;
    case PrefLimit::Length: return "len " + range;
    case PrefLimit::Folder: return "folder";
    case PrefLimit::ExistingFile: return "file";
    }
    return "?";
}

// Distinct values from every source, so a default taken from the wrong one shows.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreferenceDefaultSources& s = GetPreferenceDefaultSources();
        // The sources are one shared object, so the whole set is copied here and put back in
        // TearDown. Without that, later tests would see the marks below.
        saved = s;
        s.isVatCountry = [] { return TRUE; };
        s.isAmericanLocale = [] { return TRUE; };
        // The two forms differ so that the table test can tell which one an entry asks for:
        // OutputDateFormat expects the display form, the data entry, import and export formats the
        // other.
        s.localeDateFormat = [](CString& out, BOOL display) { out = display ? "<date shown>" : "<date>"; };
        s.localePositiveCurrencyPattern = [](CString& out) { out = "<+cur>"; };
        s.localeNegativeCurrencyPattern = [](CString& out) { out = "<-cur>"; };
        s.localeCurrencySymbol = [](CString& out) { out = "<symbol>"; };
        s.localeGroupDigits = [] { return 3; };
        s.localeThousandSymbol = [](CString& out) { out = "<thousand>"; };
        s.localeDecimalSymbol = [](CString& out) { out = "<decimal>"; };
        s.programFolder = [] { return CString("<folder>"); };
        // Joins with a slash, so the logo default reads "<folder>/DemoLogo.qgf" on any platform.
        s.joinPath = [](const char* a, const char* b) { return CString(a) + "/" + b; };
    }
    // Restores the sources alone. Preference variables keep what a test put in them, so a test
    // that reads them must load, set or reset them itself.
    void TearDown() override { GetPreferenceDefaultSources() = saved; }
    PreferenceDefaultSources saved;
};

TEST_F(PreferencesTest, EveryKeyHasItsTypeDefaultAndLimitsInExchangeOrder)
{
    int count = 0;
    const PreferenceInfo* table = GetPreferenceTable(&count);
    // These two checks must stop the test on failure, because the loop indexes kExpected with the
    // table's count and would otherwise run past its end.
    ASSERT_EQ(count, 81);
    ASSERT_EQ(static_cast<size_t>(count), sizeof(kExpected) / sizeof(kExpected[0]));
    // The real utility folder is put in place of <util> below, so this test does not depend on
    // where it lies.
    const std::string util = GetPdfUtilityFolder().StdString();
    for (int i = 0; i < count; ++i) {
        const PreferenceInfo& p = table[i];
        const Expected& e = kExpected[i];
        // Names the row in every failure message of this pass; without it, a mismatch would not
        // say which key it belongs to.
        SCOPED_TRACE(e.key);
        EXPECT_STREQ(p.key, e.key);
        EXPECT_EQ(p.type, e.type);
        std::string def;
        if (p.type == T::Text || p.type == T::Format) {
            def = GetPreferenceDefaultText(p).StdString();
            std::string want = e.def;
            // Removes the quotes that mark a literal text: "\"A0001\"" becomes A0001, and a pair
            // of quotes alone becomes the empty string. Source marks such as <symbol> have no
            // quotes and stay whole.
            if (want.size() >= 2 && want.front() == '"')
                want = want.substr(1, want.size() - 2);
            // Loops because PdfIncludePath holds the mark twice. The 6 is the length of "<util>",
            // and the loop ends as long as the folder itself does not contain that mark.
            for (size_t at; (at = want.find("<util>")) != std::string::npos;)
                want.replace(at, 6, util);
            EXPECT_EQ(def, want);
        } else {
            const LONG n = GetPreferenceDefaultNumber(p);
            // Colours go through COLORREF before printing. As a 32-bit LONG, 4278190080 would
            // print as -16777216 and miss its row.
            const std::string got = p.type == T::Colour ? std::to_string(static_cast<COLORREF>(n)) : std::to_string(n);
            // Both locale questions are answered TRUE by the fixture, so their marks stand for the
            // number 1.
            const std::string want = std::string(e.def) == "<vat>" || std::string(e.def) == "<american>" ? "1" : e.def;
            EXPECT_EQ(got, want);
        }
        EXPECT_EQ(LimitsOf(p), e.limits);
    }
}

TEST_F(PreferencesTest, LocaleDefaultsFollowTheirSources)
{
    // Replaces the TRUE answers set in SetUp. The defaults must follow at once, so they have to be
    // asked for at each call and not remembered.
    GetPreferenceDefaultSources().isVatCountry = [] { return FALSE; };
    GetPreferenceDefaultSources().isAmericanLocale = [] { return FALSE; };
    EXPECT_EQ(GetPreferenceDefaultNumber(*FindPreference("TaxIsVAT")), 0);
    EXPECT_EQ(GetPreferenceDefaultNumber(*FindPreference("AmericanEnglish")), 0);
    // An unknown key gives null, so a caller may dereference the result directly, as above, only
    // for a key known to be in the table.
    EXPECT_EQ(FindPreference("NoSuchKey"), nullptr);
}

TEST_F(PreferencesTest, ResetPutsEveryVariableToItsDefault)
{
    // Each value differs from its default, and the first two also lie outside their limits (7 to
    // 50, and at least 3 characters). Plain assignment applies no limits, so the reset has to cope
    // with such values.
    ListFontPtSize = 99;
    NextAutoName = "X";
    EntBg = 0;
    ResetPreferencesToDefaults();
    EXPECT_EQ(ListFontPtSize, 14);
    EXPECT_STREQ(NextAutoName, "A0001");
    // CLR_DEFAULT is 0xFF000000, the 4278190080 of the expected table.
    EXPECT_EQ(EntBg, CLR_DEFAULT);
    EXPECT_EQ(TaggedEntColour, RGB(255, 104, 32));
    EXPECT_STREQ(OutputDateFormat, "<date shown>");
    // The same number as 1048576 in the expected table.
    EXPECT_EQ(LastBreedSel, 0x100000);
}

TEST_F(PreferencesTest, KeysAreUniqueAndTheUtilityFolderHasItsLength)
{
    int count = 0;
    const PreferenceInfo* table = GetPreferenceTable(&count);
    // A set drops duplicates, so a size equal to the count proves that every entry is different.
    std::set<std::string> keys;
    std::set<const void*> variables;
    for (int i = 0; i < count; ++i) {
        keys.insert(table[i].key);
        // Two keys sharing a variable would overwrite each other on load, and a save would store
        // the same value under both.
        variables.insert(table[i].variable);
    }
    EXPECT_EQ(keys.size(), static_cast<size_t>(count));
    EXPECT_EQ(variables.size(), static_cast<size_t>(count));
    // The table test inserts whatever folder it is given and would not notice a change; this
    // length does.
    EXPECT_EQ(GetPdfUtilityFolder().GetLength(), 37);
}

} // namespace
