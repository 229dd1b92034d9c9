// The placeholders of a new database's sample data, the note about the sample breeds and
// titles added for it, and when a new database offers sample data at all.
#include "shell/sample_data.h"

#include "app_fixture.h"
#include "controls/option_select_dlg.h"
#include "platform/files/profile.h"
#include "values/locale/locale_settings.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

namespace {

TEST(SampleData, YearsCountBackFromThisYear)
{
    CNamedStringMap map;
    map.InitHashTable(kSampleMapBuckets);
    AddSampleYears(map, 2005);
    CString y;
    ASSERT_TRUE(map.Lookup("Y1", y));
    EXPECT_EQ(y, "2004");
    ASSERT_TRUE(map.Lookup("Y4", y));
    EXPECT_EQ(y, "2001");
    // A template date against the map: 19 November of last year.
    CString date;
    ExpandTerms("19/11/~Y1~", date, &map);
    EXPECT_EQ(date, "19/11/2004");
}

TEST(SampleData, ValuesReplaceEarlierOnesAndExpandTheirBangTerms)
{
    CNamedStringMap map;
    map.InitHashTable(kSampleMapBuckets);
    const SampleValue first[] = {{"Club1Name", "^^~Animal~shire ~Animal~ Club"}, {"DomesticCountry", "United States"}};
    const SampleValue second[] = {{"DomesticCountry", "United Kingdom"}, {"Vet1Name", "!Breed! Practice"}};
    AddSampleValues(map, first, 2);
    AddSampleValues(map, second, 2);
    CString v;
    ASSERT_TRUE(map.Lookup("DomesticCountry", v));
    EXPECT_EQ(v, "United Kingdom");
    ASSERT_TRUE(map.Lookup("Vet1Name", v));
    EXPECT_EQ(v, "Breed Practice"); // "!" names expand at once
    ASSERT_TRUE(map.Lookup("Club1Name", v));
    EXPECT_EQ(v, "^^~Animal~shire ~Animal~ Club"); // "~" names wait for the record's texts
}

TEST(SampleData, TheNoteSpeaksOfOneEntryOrOfSeveral)
{
    CStringArray none;
    EXPECT_TRUE(SampleEntriesNote(none).IsEmpty());

    CStringArray one;
    one.Add("Greyhound");
    const CString a = SampleEntriesNote(one);
    EXPECT_NE(std::string(a).find("just added the following "), std::string::npos);
    EXPECT_NE(std::string(a).find(":\n\nGreyhound\n\nOnce you're finished"), std::string::npos);
    EXPECT_NE(std::string(a).find("remove this entry if you like - use the Configure menu."), std::string::npos);
    EXPECT_EQ(std::string(a).find('~'), std::string::npos);

    CStringArray two;
    two.Add("Greyhound");
    two.Add("Champion");
    const CString b = SampleEntriesNote(two);
    EXPECT_NE(std::string(b).find("Greyhound\nChampion\n"), std::string::npos);
    EXPECT_NE(std::string(b).find("remove these entries"), std::string::npos);
}

// The set of sample contacts follows the country of the regional settings: the United
// Kingdom (asked first, though it has value-added tax too), the other countries with
// value-added tax, and the rest. Each set holds the 122 values the record types' samples
// name: the home country, eight for each of the two breeders abroad, seven for each of the
// fifteen others.
TEST(SampleData, TheContactSetIsThatOfTheRegionalSettingsCountry)
{
    const struct {
        const char* country;
        SampleContactSet set;
        const char* home;
    } cases[] = {
        {"44", SampleContactSet::UnitedKingdom, "United Kingdom"},
        {"49", SampleContactSet::EuropeanVat, "United Kingdom"},
        {"33", SampleContactSet::EuropeanVat, "United Kingdom"},
        {"1", SampleContactSet::Other, "United States"},
        {"81", SampleContactSet::Other, "United States"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        WriteProfileString("intl", "iCountry", c.country);
        ResetLocaleSettings();
        EXPECT_EQ(SampleContactSetForLocale(), c.set);
        CNamedStringMap map;
        map.InitHashTable(kSampleMapBuckets);
        AddSampleContactValues(map, c.set);
        EXPECT_EQ(map.GetCount(), 1 + 2 * 8 + 15 * 7);
        CString value;
        ASSERT_TRUE(map.Lookup("DomesticCountry", value));
        EXPECT_EQ(value, c.home);
        for (const char* key : {"ForeignBreeder2Country", "Supplier1Name", "Club3WebSite", "Vet2PhoneMask"})
            EXPECT_TRUE(map.Lookup(key, value)) << key;
        EXPECT_FALSE(map.Lookup("Vet1Country", value)) << "only the breeders abroad have a country of their own";
    }
    WriteProfileString("intl", "iCountry", nullptr);
    ResetLocaleSettings();
}

} // namespace

// The "New Database" question about sample data.
namespace {

int g_sampleCalls = 0;
void AddCountedSamples(CMainDatabaseDoc&, CNamedStringMap&)
{
    ++g_sampleCalls;
}

class NewDatabase : public apptest::StartedApp { };

TEST_F(NewDatabase, SampleDataIsOfferedOnlyWhenSomeRecordTypeHasSampleRecords)
{
    ASSERT_TRUE(Start());
    int questions = 0;
    VlModalDialogHook old = VlSetModalDialogHook([&](CDialog* dialog) {
        if (dynamic_cast<COptionSelectDlg*>(dialog))
            ++questions;
        dialog->EndDialog(IDOK); // with the first option, "Create sample data", selected
    });

    // No record type brings sample records: the question would offer a choice that changes
    // nothing, so it is not asked.
    g_sampleCalls = 0;
    app->OnFileNew();
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(GetMainDatabaseDoc()->IsModified());

    // Once one does, the question comes and its answer fills the new database.
    ASSERT_TRUE(SetRecordTypeRegistration(kRegShowing, {nullptr, nullptr, AddCountedSamples}));
    app->OnFileNew();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(g_sampleCalls, 1);
    VlSetModalDialogHook(old);
}

} // namespace
