/*
 * Checks how text with term placeholders is expanded, which spellings one registered term yields,
 * what the default vocabulary holds, and how changed words are stored, loaded and taken over from
 * a database. The term dictionary, the term table and the stored registry values outlive a test,
 * so the fixtures clear and refill them before each case. Tests outside a fixture pass their own
 * maps or reset the dictionary themselves. The stored-terminology tests build on the expansion
 * fixture and replace the user prompts with counters.
 */
#include "tests/values/vocabulary_fixture.h"
#include "values/terms/stored_terminology.h"

#include <gtest/gtest.h>

namespace {

// Passes no map, so names are looked up in the global dictionary that the fixture has filled.
CString Expand(const char* text) { return ExpandedTerms(text); }

class TermExpansion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the install, which takes over stored words: a "Gerbil" left by an
        // earlier test would otherwise replace the default "Vivezud".
        ClearStoredTerminology();
        InstallDefaultVocabulary();
    }
};

// One input with its result; text is either a whole text to expand or, in the variant test, a bare
// dictionary key.
struct ExpansionCase {
    const char* text;
    const char* expected;
};

TEST_F(TermExpansion, PlaceholderRulesWithTheDefaultTerms)
{
    const ExpansionCase cases[] = {
        {"~Animal~ and ~animals~", "Vivezud and vivezuds"},
        {"~Nonexistent~ x", "Nonexistent x"},
        {"a~~b", "ab"},
        {"50~ off", "50"},
        {"~Months,1~", "Months"},
        {"~Animal,0~", "Vivezud"},
        {"~Animal,1~", "Animal"},
        {"~Animal,-1~", "Vivezud"},
        {"~Animal,-2~", "Animal"},
        {"~Animal,~", "Vivezud"},
        {"no placeholder", "no placeholder"},
        {"", ""},
    };
    for (const ExpansionCase& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;
}

TEST_F(TermExpansion, LastCommaSelectsTheLine)
{
    CNamedStringMap map;
    map.SetAt("a,b", "zero\none\ntwo");
    CString out;
    ExpandTerms("[~a,b,2~]", out, &map);
    EXPECT_EQ(out, "[two]");
}

TEST(TermExpander, OtherDelimitersMapsAndArguments)
{
    CNamedStringMap labels;
    // Five lines, 0 to 4. The tildes in them are ordinary characters here, since this test sets
    // brackets as the delimiters.
    labels.SetAt("DateOfBirth", "~DateOfBirth~\n~DateOfBirth~\n~DOB~\nDateOfBirth\n10");
    labels.SetAt("a(b", "found");
    CNamedStringMap fallback;
    fallback.SetAt("Extra", "from fallback");
    fallback.SetAt("DateOfBirth", "never used");
    CString out;
    EXPECT_STREQ(ExpandTerms("(@,3)", out, &labels, &fallback, '(', ')', "DateOfBirth"), "DateOfBirth");
    // An opening bracket inside a placeholder belongs to the name, so the key is "a(b". The
    // bracket after "x" closes nothing and is copied as it is. "Extra" is missing from the first
    // map and comes from the second.
    ExpandTerms("(a(b) x) (Extra)", out, &labels, &fallback, '(', ')');
    EXPECT_EQ(out, "found x) from fallback");
    // Found in the map: the missing line is not looked for in the fallback map.
    ExpandTerms("(DateOfBirth,9)", out, &labels, &fallback, '(', ')');
    EXPECT_EQ(out, "DateOfBirth");
    // Each "@" takes the next argument in turn. "Extra" is found in the fallback map; "Other" is
    // in neither map, so its name stands.
    ExpandTerms("(@) and (@)", out, &labels, &fallback, '(', ')', "Extra", "Other");
    EXPECT_EQ(out, "from fallback and Other");
    // A null text returns null and also empties the output, which still held the previous result.
    EXPECT_EQ(ExpandTerms(nullptr, out), nullptr);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(TermExpander, ToBuffer)
{
    CNamedStringMap map;
    map.SetAt("x", "long text");
    CTextBuffer buffer;
    EXPECT_STREQ(ExpandTermsToBuffer("<~x~>", buffer, &map), "<long text>");
    // As with the string form, null in gives null out, and the buffer must not keep "<long text>".
    EXPECT_EQ(ExpandTermsToBuffer(nullptr, buffer, &map), nullptr);
    EXPECT_STREQ(buffer.GetText(), "");
}

TEST(TermRegistration, CaseVariants)
{
    // Lookups are exact about case, so the dictionary is emptied first: a key found below can only
    // come from these five registrations.
    TermDictionary().RemoveAll();
    RegisterTerm("DOB", "D.o.B", 1);
    RegisterTerm("ancestorsfound", "ancestors found", 1);
    RegisterTerm("DateOfBirth", "Date Of Birth", 1);
    RegisterTerm("Animal", "", 1);
    RegisterTerm("9Lives", "Nine", 1);
    CString text;
    // The lower-case key gets the text in lower case. The key with just its first letter raised
    // gets "Date of birth" when the registered name has capitals, but title case when it was all
    // lower case, as with "Ancestorsfound". An empty text still makes its variant, also empty.
    const ExpansionCase cases[] = {
        {"dob", "d.o.b"},         {"Dob", "D.o.b"},
        {"Ancestorsfound", "Ancestors Found"},
        {"dateofbirth", "date of birth"}, {"Dateofbirth", "Date of birth"},
        {"animal", ""},
    };
    for (const ExpansionCase& c : cases) {
        // Stops at a failed lookup, as text would otherwise still hold the previous case's result.
        ASSERT_TRUE(TermDictionary().Lookup(c.text, text)) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
    // Registered with the same flag, but a name starting with a digit gets no lower-case key.
    EXPECT_FALSE(TermDictionary().Lookup("9lives", text));
    EXPECT_TRUE(TermDictionary().Lookup("Animal", text));
}

TEST(TitleCase, Words)
{
    // Runs of spaces survive and a hyphen starts a new word, but an apostrophe does not.
    EXPECT_EQ(TitleCaseWords("SHOW  results"), "Show  Results");
    EXPECT_EQ(TitleCaseWords("mid-sized cage"), "Mid-Sized Cage");
    EXPECT_EQ(TitleCaseWords("o'neil"), "O'neil");
    EXPECT_EQ(TitleCaseWords(nullptr), "");
}

TEST_F(TermExpansion, TablesHaveEveryRow)
{
    // Fixed counts catch a row lost from or added to either table, so a deliberate change to a
    // table must change these numbers too.
    EXPECT_EQ(kDefaultTermTextCount, 495);
    EXPECT_EQ(kTermDefinitionCount, 477);
    EXPECT_EQ(TermTable().GetCount(), 477);
    // Bit 0 of the flags asks for the case variants; 477 - 46 leaves 431 rows that have it.
    int withVariants = 0;
    for (int i = 0; i < kTermDefinitionCount; ++i)
        withVariants += kTermDefinitions[i].flags & 1;
    EXPECT_EQ(kTermDefinitionCount - withVariants, 46);
    EXPECT_EQ(TermDictionary().GetHashTableSize(), kTermDictionaryBuckets);
    EXPECT_GT(TermDictionary().GetCount(), 1300);
}

TEST_F(TermExpansion, BritishDefaults)
{
    // The fixture installs British spelling with VAT. "vat" keeps its capitals here, while the tax
    // wording in the American test does follow the case of the key.
    const ExpansionCase cases[] = {
        {"~Father~", "Sire"},
        {"~Child~", "Baby"},
        {"~achild~", "a baby"},
        {"~Cattery~", "Vivezudy"},
        {"~CoatColour~", "Colour"},
        {"~FullBreed~", "Full Breed Desc."},
        {"~BreedGroups~", "Breeds"},
        {"~GestationPeriodDescription~", "Gestation Period Description"},
        {"~Gen1Names~",
         "G-Parent,Grandparent,G-Parents,Grandparents,G-Sire,Grandsire,G-Sires,Grandsires,G-Dam,Granddam,G-Dams,"
         "Granddams,G-Child,Grandchild,G-Children,Grandchildren,G-Son,Grandson,G-Sons,Grandsons,G-Daughter,"
         "Granddaughter,G-Daughters,Granddaughters"},
        {"~Country_NewZealand~", "New Zealand"},
        {"~AccountingRecord~", "Accounting Record"},
        {"~VAT~ ~vat~", "VAT VAT"},
        {"~AppName~ / ~FullAppName~", "Vellory / Vellory for Vivezuds"},
        {"~InstDir~", "/opt/vellory"},
        {"~Surname~", "Surname"},
    };
    for (const ExpansionCase& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;
    CString text;
    ASSERT_TRUE(TermDictionary().Lookup("Gen3Names", text));
    // Compares only the first 39 characters of a long list. Generation 3 has three Gs and two
    // "Great"s where generation 1 has "G-Parent,Grandparent".
    EXPECT_EQ(text.Left(39), "GGG-Parent,Great Great Grandparent,GGG-");
}

TEST(TermVocabulary, AmericanSpellingAndTax)
{
    // Works without the fixture because it needs other install arguments. Placeholder names keep
    // their British spelling; only the texts change.
    ClearStoredTerminology();
    InstallDefaultVocabulary(true, false);
    const ExpansionCase cases[] = {
        {"~Colour~", "Color"},         {"~colours~", "colors"},  {"~CoatColour~", "Color"},
        {"~EyeColours~", "Eye Colors"}, {"~Surname~", "Last Name"}, {"~VAT~ ~vat~", "Tax tax"},
    };
    for (const ExpansionCase& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;
}

TEST_F(TermExpansion, DefinitionsTakeLabelsAndDescriptions)
{
    // The table is a set of parallel arrays: the row that Find returns indexes labels, texts,
    // descriptions and variants alike, and -1 means the name has no row.
    CTermTable& table = TermTable();
    int row = table.Find("MaleAnimal");
    ASSERT_GE(row, 0);
    EXPECT_EQ(table.labels[row], "Male vivezud");
    EXPECT_EQ(table.texts[row], "Male");
    row = table.Find("FullBreed");
    EXPECT_EQ(table.descriptions[row], "The term that means the full form of a vivezud's 'breed'. The full form "
                                       "describes exactly what sort of vivezud it is.");
    row = table.Find("Country_France");
    EXPECT_EQ(table.descriptions[row], "The name of the country that is called 'France' in English");
    EXPECT_EQ(table.variants[row], 0u);
    // A term defined nowhere but the definition table takes its spelling text.
    row = table.Find("Forename");
    EXPECT_EQ(table.texts[row], "Forename");
    // These names have no row to edit, although the dictionary can still expand "FixedAnimal".
    EXPECT_EQ(table.Find("Cage"), -1);
    EXPECT_EQ(table.Find("FixedAnimal"), -1);
}

TEST_F(TermExpansion, RegisterAllTermsFollowsTheUsersWords)
{
    CTermTable& table = TermTable();
    int row = table.Find("GestationPeriod");
    table.texts[row] = "Pregnancy";
    int animal = table.Find("Animal");
    table.texts[animal] = "Gerbil";
    // Carries the edited table texts into the dictionary that Expand reads, renewing lower-case
    // forms and terms built from others, such as the description that contains the gestation
    // period.
    RegisterAllTerms();
    EXPECT_EQ(Expand("~GestationPeriodDescription~"), "Pregnancy Description");
    EXPECT_EQ(Expand("~animal~"), "gerbil");
    // Fixed terms and default-only keys keep their default texts; labels keep start-up texts.
    EXPECT_EQ(Expand("~FixedAnimal~ ~Cage~"), "Vivezud Cage");
    EXPECT_EQ(table.labels[animal], "Vivezud");
}

// Stored terminology --------------------------------------------------------------------

struct PromptLog {
    // Static, because the prompts are handed over as plain function addresses with no object to
    // write to. The fixture resets the counters and the answer but not lastQuestion, which
    // therefore has meaning only once asked has risen.
    static inline int asked = 0;
    static inline int informed = 0;
    static inline BOOL answer = TRUE;
    static inline CString lastQuestion;
    static BOOL Ask(const char* text)
    {
        ++asked;
        lastQuestion = text;
        return answer;
    }
    static void Inform(const char*) { ++informed; }
};

class StoredTerminology : public TermExpansion {
protected:
    void SetUp() override
    {
        TermExpansion::SetUp();
        PromptLog::asked = PromptLog::informed = 0;
        PromptLog::answer = TRUE;
        SetTerminologyPrompts({&PromptLog::Ask, &PromptLog::Inform});
    }
    // Removes the recording prompts, so later tests do not call into this log.
    void TearDown() override { SetTerminologyPrompts({}); }

    // Counts the values under the terminology key. -1 means the key could not be opened, which
    // differs from 0, an existing key with no values.
    static int StoredValueCount()
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quenmar\\Vellory\\Terminology", 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return -1;
        DWORD values = 0;
        RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                        nullptr, nullptr);
        RegCloseKey(key);
        return static_cast<int>(values);
    }
};

TEST_F(StoredTerminology, SavingDefaultsLeavesNoValuesAndChangesRoundTrip)
{
    CTermTable& table = TermTable();
    int row = table.Find("Animal");
    table.texts[row] = "Gerbil";
    SaveTerminology();
    EXPECT_EQ(StoredValueCount(), 1);
    // Put back in memory only, so that finding "Gerbil" again proves it came from the store.
    table.texts[row] = "Vivezud";
    LoadTerminology();
    EXPECT_EQ(table.texts[row], "Gerbil");
    // A fresh start takes the stored word before the defaults are snapshotted.
    InstallDefaultVocabulary();
    // The plural is a term of its own and does not follow the changed singular.
    EXPECT_EQ(Expand("~Animal~ ~animals~"), "Gerbil vivezuds");
    CString defaultText;
    ASSERT_TRUE(DefaultTermMap().Lookup("Animal", defaultText));
    EXPECT_EQ(defaultText, "Vivezud");
    // Saving a word equal to its default removes the stored value; the key remains, hence 0 and
    // not -1.
    TermTable().texts[TermTable().Find("Animal")] = "Vivezud";
    SaveTerminology();
    EXPECT_EQ(StoredValueCount(), 0);
}

TEST_F(StoredTerminology, CollectChangedTerms)
{
    CNamedStringMap map;
    // Collecting must empty the map first, or this entry would pass for a changed term.
    map.SetAt("stale", "x");
    CollectChangedTerms(map);
    EXPECT_EQ(map.GetCount(), 0);
    TermTable().texts[TermTable().Find("Litter")] = "Brood";
    CollectChangedTerms(map);
    ASSERT_EQ(map.GetCount(), 1);
    CString text;
    EXPECT_TRUE(map.Lookup("Litter", text));
    EXPECT_EQ(text, "Brood");
}

TEST_F(StoredTerminology, DatabaseTermsAreOfferedOnce)
{
    CNamedStringMap map;
    map.SetAt("Animal", "Gerbil");
    map.SetAt("Litter", "Brood");
    map.SetAt("NotATerm", "ignored");
    ApplyDatabaseTerminology(map);
    // Two changed terms lead to a single question, and the unknown name is ignored. Accepting
    // updates the dictionary with its lower-case forms and stores both words at once.
    EXPECT_EQ(PromptLog::asked, 1);
    EXPECT_NE(PromptLog::lastQuestion.Find("is redefined as"), -1);
    EXPECT_EQ(PromptLog::informed, 1);
    EXPECT_EQ(Expand("~Animal~ ~animal~ ~Litter~"), "Gerbil gerbil Brood");
    EXPECT_EQ(StoredValueCount(), 2);
}

TEST_F(StoredTerminology, DatabaseQuestionNamesDefaultAndStoredText)
{
    // With one entry, the example quoted in the question does not depend on the map's order.
    CNamedStringMap map;
    map.SetAt("Animal", "Gerbil");
    ApplyDatabaseTerminology(map);
    EXPECT_EQ(PromptLog::lastQuestion,
              "This database contains updated terminology - e.g. the term 'Vivezud' is redefined as 'Gerbil'.\n\n"
              "Do you want to accept these terminology changes ?");
}

TEST_F(StoredTerminology, DeclinedOrDefaultTermsChangeNothing)
{
    CNamedStringMap map;
    map.SetAt("Animal", "Vivezud");
    // The database word equals the default, so there is nothing to offer, and the user's own
    // differing word must survive.
    TermTable().texts[TermTable().Find("Animal")] = "Gerbil";
    ApplyDatabaseTerminology(map);
    EXPECT_EQ(PromptLog::asked, 0);
    EXPECT_EQ(TermTable().texts[TermTable().Find("Animal")], "Gerbil");

    map.RemoveAll();
    // Percent signs must reach the question unchanged instead of being read as format directives.
    map.SetAt("Litter", "100% %s %n");
    PromptLog::answer = FALSE;
    ApplyDatabaseTerminology(map);
    EXPECT_EQ(PromptLog::asked, 1);
    EXPECT_NE(PromptLog::lastQuestion.Find("'100% %s %n'"), -1);
    EXPECT_EQ(Expand("~Litter~"), "Litter");
    EXPECT_EQ(PromptLog::informed, 0);
}

} // namespace
