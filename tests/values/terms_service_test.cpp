/*
 * Checks term lookup and placeholder expansion, first by direct calls and then through the core
 * service once InstallTermsService has connected it. The dictionary and the core hook are global,
 * so the fixture fills the one before each test and clears both afterwards.
 */
#include "core/process/services.h"
#include "platform/collections/containers.h"
#include "values/terms_service.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct TermsFixture : ::testing::Test {
    void SetUp() override
    {
        ClearTerms();
        // Line breaks separate the forms of a term, numbered from 0: "~Animal,1~" picks
        // "Vivezuds".
        RegisterTerm("Animal", "Vivezud\nVivezuds");
        RegisterTerm("AppName", "Vellory");
    }
    void TearDown() override
    {
        ClearTerms();
        vl::services::SetExpandTermsHook(nullptr);
    }
};
} // namespace

TEST_F(TermsFixture, DictionaryMapsLinesAndBareNames)
{
    CString out;
    EXPECT_STREQ(ExpandTerms("Welcome to ~AppName~", out), "Welcome to Vellory");
    EXPECT_STREQ(ExpandTerms("~Animal,1~ and ~CountryList~", out), "Vivezuds and CountryList");
    EXPECT_STREQ(ExpandTerms("plain", out), "plain");
    EXPECT_EQ(ExpandTerms(nullptr, out), nullptr);

    CMapStringToString own;
    own.SetAt("AppName", "Other");
    CMapStringToString fallback;
    fallback.SetAt("Extra", "x");
    // A dictionary passed in replaces the registered terms, so Animal comes out as its bare name;
    // Extra is found in the fallback.
    EXPECT_STREQ(ExpandTerms("~AppName~~Animal~~Extra~", out, &own, &fallback), "OtherAnimalx");
    // "@" stands for the argument that follows the delimiters.
    EXPECT_STREQ(ExpandTerms("(@,0)", out, nullptr, nullptr, '(', ')', "Animal"), "Vivezud");

    RegisterTerm("AppName", "Renamed");
    CString value;
    EXPECT_TRUE(LookupTerm("AppName", value));
    EXPECT_STREQ(value, "Renamed");
    EXPECT_FALSE(LookupTerm("Nothing", value));
}

TEST_F(TermsFixture, ATextFromDataWithArgumentPlaceholdersReadsNoArguments)
{
    // With no argument to read, the "@" placeholders expand to nothing.
    EXPECT_EQ(std::string(ExpandedTerms("a~@~b ~Animal,0~ ~@,1~c").GetString()), "ab Vivezud c");
}

TEST_F(TermsFixture, CoreTextsExpandThroughTheDictionaryOnceInstalled)
{
    CString out;
    // Before installation the core only strips the marks and leaves the name.
    EXPECT_STREQ(vl::services::ExpandTerms("~AppName~", out), "AppName");
    InstallTermsService();
    EXPECT_STREQ(vl::services::ExpandTerms("~AppName~", out), "Vellory");
}
