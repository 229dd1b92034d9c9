/*
 * The tests fill a table of terms, run InitSharedWordLists and check the global lists, letters,
 * fonts and pens it sets up. The fixture routes term expansion to that table and swaps in a
 * message hook that does nothing, keeping the previous hooks so it can put them back. Each test
 * starts with an empty table, so a term it doesn't set counts as missing.
 */
#include "core/process/globals.h"
#include "core/process/services.h"
#include "core/process/shared_objects.h"
#include "platform/collections/coll_maps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>


namespace {

// At file scope because LookUp gets a null context pointer and has no other way to reach the
// table.
std::map<std::string, std::string> g_terms;

bool LookUp(void*, const char* name, CString& value)
{
    auto it = g_terms.find(name);
    if (it == g_terms.end())
        return false;
    value = it->second.c_str();
    return true;
}

// Matches the hook's signature but ignores both maps, so g_terms alone decides which terms are
// known.
const char* ExpandWithTable(const char* text, CString& result, const CMapStringToString*, const CMapStringToString*,
                            char open, char close, va_list args)
{
    return vl::services::ExpandPlaceholders(text, result, &LookUp, nullptr, open, close, args);
}

void RegisterNothing(const char*, const char*, UINT, CWnd*) {}

class SharedWordListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_terms.clear();
        m_previous = vl::services::SetExpandTermsHook(&ExpandWithTable);
        vl::services::MessageHooks hooks{};
        hooks.registerMessagePrompt = &RegisterNothing;
        m_hooks = vl::services::SetMessageHooks(hooks);
        setenv("TEMP", std::getenv("VELLORY_TEST_TMP"), 1);
    }
    void TearDown() override
    {
        // Runs while the test hooks are still installed; the previous ones come back only
        // afterwards.
        ReleaseSharedObjects();
        vl::services::SetExpandTermsHook(m_previous);
        vl::services::SetMessageHooks(m_hooks);
        unsetenv("TEMP");
    }
    vl::services::ExpandTermsHook m_previous = nullptr;
    vl::services::MessageHooks m_hooks{};
};

TEST_F(SharedWordListsTest, DefaultsWhenTermsAreMissing)
{
    g_terms["Weekdays"] = "Mo,Tu,We,Th,Fr,Sa"; // six: not enough
    EXPECT_EQ(InitSharedWordLists(), 1);
    EXPECT_EQ(g_saWeekdays.GetSize(), 7);
    EXPECT_STREQ(g_strWeekdays, "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday");
    EXPECT_EQ(g_saMonthsAbbrev.GetSize(), 12);
    // An unregistered word comes back as its bare name; its letter falls back.
    EXPECT_STREQ(g_strYes, "Yes");
    EXPECT_STREQ(g_strMaleAnimal, "MaleAnimal");
    EXPECT_EQ(g_chYesLetter, 'Y');
    EXPECT_EQ(g_saTitles.GetSize(), 19);
    EXPECT_EQ(g_saCountries.GetSize(), 30);
    EXPECT_STREQ(g_saCountries[0], "Country_Mexico");
    EXPECT_EQ(g_nIconWidth, 16);
    EXPECT_NE(g_fontGuiBold.m_hObject, nullptr);
    EXPECT_NE(g_penNull.m_hObject, nullptr);
}

TEST_F(SharedWordListsTest, LettersAndSexInputs)
{
    g_terms = {{"YesLetter", "J"},          {"NoLetter", "J"},          {"FemaleAnimal", "Doe"},
               {"FemaleAnimalLetter", "D"}, {"MaleAnimal", "Buck"},      {"MaleAnimalLetter", "B"},
               {"FemaleAnimals", "Does"},   {"FemaleAnimalsLetter", "D"}, {"MaleAnimals", "Bucks"},
               {"MaleAnimalsLetter", "B"},  {"DontKnowLetter", "D"},     {"DontCareLetter", "D"}};
    InitSharedWordLists();
    // Yes and No both asked for J, so both fall back to their English letters. The D shared by
    // DontKnow and DontCare is kept.
    EXPECT_EQ(g_chYesLetter, 'Y');
    EXPECT_EQ(g_chNoLetter, 'N');
    EXPECT_EQ(g_chDontKnowLetter, 'D');
    EXPECT_EQ(g_chDontCareLetter, 'D');
    ASSERT_EQ(g_saAnimalSexInputs.GetSize(), 2);
    // A word that differs from the English one is listed with its letter, followed by the English
    // pair.
    EXPECT_STREQ(g_saAnimalSexInputs[0], "Doe,D,Female,F");
    EXPECT_STREQ(g_saAnimalSexInputs[1], "Buck,B,Male,M");
    EXPECT_STREQ(g_saAnimalsSexInputs[0], "Does,D,Female,F");
    EXPECT_STREQ(g_saAnimalsSexInputs[1], "Bucks,B,Male,M");
    EXPECT_STREQ(g_saYesNoInputs[1], "Yes,Y");

    // Replaces the whole table, so no term from above survives. The second run must rebuild the
    // lists, not append to them: index 0 has to show the new words.
    g_terms = {{"FemaleAnimal", "Female"}, {"MaleAnimal", "Male"}, {"FemaleAnimalLetter", "F"},
               {"MaleAnimalLetter", "M"}};
    InitSharedWordLists();
    // Word and letter equal the English pair here, so the pair appears once.
    EXPECT_STREQ(g_saAnimalSexInputs[0], "Female,F");
    EXPECT_STREQ(g_saAnimalSexInputs[1], "Male,M");
}

} // namespace
