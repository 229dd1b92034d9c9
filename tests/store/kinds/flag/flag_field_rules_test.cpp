/*
 * Table tests for the flag rules that need no window: splitting, defaulting and describing import
 * settings, reading an imported text under them, and applying a replace rule to a value. Settings
 * are one string of up to three parts divided by colons, holding the patterns for no, yes and no
 * value in that order. The same order is used for the display words and the import words.
 */
#include "store/kinds/flag/flag_field_rules.h"

#include "platform/collections/containers.h"

#include <gtest/gtest.h>

namespace {

CStringArray Words(std::initializer_list<const char*> items)
{
    CStringArray words;
    for (const char* item : items)
        words.Add(item);
    return words;
}

} // namespace

TEST(FlagImport, SettingsPartsAndDefaults)
{
    const struct {
        const char* settings;
        // Only the first two colons divide, so "a:b:c:d" leaves "c:d" in the third part. A string
        // without a colon gives three empty parts, and its text is not taken as the first one.
        const char* parts[3];
    } cases[] = {
        {"No,N:Yes,Y", {"No,N", "Yes,Y", ""}},
        {"no:yes:unset", {"no", "yes", "unset"}},
        {"a:b:c:d", {"a", "b", "c:d"}},
        {"nothing", {"", "", ""}},
        {"::", {"", "", ""}},
    };
    for (const auto& c : cases) {
        CString parts[3];
        ParseFlagImportSettings(c.settings, parts);
        for (int i = 0; i < 3; ++i)
            EXPECT_STREQ(parts[i].GetString(), c.parts[i]) << c.settings << " part " << i;
    }
    const CStringArray two = Words({"No,N", "Yes,Y"});
    EXPECT_STREQ(DefaultFlagImportSettings(&two).GetString(), "No,N:Yes,Y");
    const CStringArray three = Words({"No,N", "Yes,Y", "Unknown,U"});
    EXPECT_STREQ(DefaultFlagImportSettings(&three).GetString(), "No,N:Yes,Y:Unknown,U");
    // An empty third word is left out together with its colon, so the result equals that of a
    // two-word list.
    const CStringArray emptyThird = Words({"No,N", "Yes,Y", ""});
    EXPECT_STREQ(DefaultFlagImportSettings(&emptyThird).GetString(), "No,N:Yes,Y");
}

TEST(FlagImport, ImportedTextsUnderSettings)
{
    const struct {
        const char* settings;
        const char* text;
        // Matching ignores case and needs a whole pattern: "un" does not match "unset". Patterns
        // are divided by commas or spaces, as "M" under "female f:male m" shows, but "(not known)"
        // matches only with its parentheses. An empty text is no value even when the settings hold
        // no colon, while "no" under "no colon" is unrecognised because such settings give no
        // patterns.
        FlagImportResult expected;
    } cases[] = {
        {"No,N:Yes,Y", "yes", FLAG_IMPORT_YES},
        {"No,N:Yes,Y", "Y", FLAG_IMPORT_YES},
        {"No,N:Yes,Y", "YES", FLAG_IMPORT_YES},
        {"No,N:Yes,Y", "y", FLAG_IMPORT_YES},
        {"No,N:Yes,Y", "no", FLAG_IMPORT_NO},
        {"No,N:Yes,Y", "n", FLAG_IMPORT_NO},
        {"No,N:Yes,Y", "", FLAG_IMPORT_NO_VALUE},
        {"No,N:Yes,Y", "maybe", FLAG_IMPORT_UNRECOGNISED},
        {"no:yes:unset", "UNSET", FLAG_IMPORT_NO_VALUE},
        {"no:yes:unset", "Yes", FLAG_IMPORT_YES},
        {"no:yes:unset", "No", FLAG_IMPORT_NO},
        {"no:yes:unset", "un", FLAG_IMPORT_UNRECOGNISED},
        {"Off:On", "on", FLAG_IMPORT_YES},
        {"Off:On", "ON", FLAG_IMPORT_YES},
        {"Off:On", "off", FLAG_IMPORT_NO},
        {"female f:male m", "M", FLAG_IMPORT_YES},
        {"(not known),x:y", "not known", FLAG_IMPORT_UNRECOGNISED},
        {"(not known),x:y", "(not known)", FLAG_IMPORT_NO},
        {"no colon", "no", FLAG_IMPORT_UNRECOGNISED},
        {"no colon", "", FLAG_IMPORT_NO_VALUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadFlagImportText(c.text, c.settings), c.expected) << c.settings << " / " << c.text;
}

TEST(FlagImport, Descriptions)
{
    const CStringArray display = Words({"&No", "&Yes"});
    const CStringArray display3 = Words({"No", "Yes", "Don't Know"});
    const CStringArray imports = Words({"No,N", "Yes,Y"});
    // With empty settings the patterns come from the import words. The names come from the display
    // words, with the '&' removed.
    EXPECT_STREQ(DescribeFlagImportSettings("", &display, &imports).GetString(), "No='No,N', Yes='Yes,Y'");
    // The number of display words decides how many entries are listed, so a third name appears
    // with empty quotes although there are just two import words.
    EXPECT_STREQ(DescribeFlagImportSettings("", &display3, &imports).GetString(),
                 "No='No,N', Yes='Yes,Y', Don't Know=''");
    EXPECT_STREQ(DescribeFlagImportSettings("off:on:unset", &display3, &imports).GetString(),
                 "No='off', Yes='on', Don't Know='unset'");
    EXPECT_STREQ(DescribeFlagImportSettings("off:", &display, &imports).GetString(), "No='No,N', Yes='Yes,Y'")
        << "an empty first or second part takes both from the import words";
    EXPECT_STREQ(FlagWordAt(&display, 1).GetString(), "Yes");
    // An index past the end of the list gives an empty word.
    EXPECT_STREQ(FlagWordAt(&display, 2).GetString(), "");
}

TEST(FlagReplace, RulesOnValues)
{
    const struct {
        const char* name;
        // Mode 0 acts on a value equal to `condition`, mode 1 on a value that is set whatever it
        // is, and mode 2 on a missing value.
        int mode;
        // Clearing reports FLAG_STATE_NOT_SET and leaves the number alone: the "any value cleared"
        // row still holds 1 afterwards.
        BOOL clear;
        DWORD condition, replacement;
        BOOL notSet;
        DWORD value;
        // FALSE also when the condition is met but the value already equals the replacement, as in
        // "already no", where 0 would become 0.
        BOOL changed;
        int state;
        DWORD result;
    } cases[] = {
        {"yes to no", 0, 0, 1, 0, 0, 1, 1, FLAG_STATE_SET, 0},
        {"already no", 0, 0, 0, 0, 0, 0, 0, FLAG_STATE_UNCHANGED, 0},
        {"condition not met", 0, 0, 1, 0, 0, 0, 0, FLAG_STATE_UNCHANGED, 0},
        {"any value cleared", 1, 1, 0, 0, 0, 1, 0, FLAG_STATE_NOT_SET, 1},
        {"any value skips no value", 1, 1, 0, 0, 1, 0, 0, FLAG_STATE_UNCHANGED, 0},
        {"no value filled", 2, 0, 0, 1, 1, 0, 1, FLAG_STATE_SET, 1},
        {"no value skips a set value", 2, 0, 0, 1, 0, 0, 0, FLAG_STATE_UNCHANGED, 0},
    };
    for (const auto& c : cases) {
        FlagReplaceRule rule;
        rule.mode = c.mode;
        rule.clear = c.clear;
        rule.condition = c.condition;
        rule.replacement = c.replacement;
        DWORD value = c.value;
        // A start value that stands for no answer, so the state must be written in the unchanged
        // cases too.
        int state = 99;
        EXPECT_EQ(ApplyFlagReplaceRule(rule, c.notSet, value, &state), c.changed) << c.name;
        EXPECT_EQ(state, c.state) << c.name;
        EXPECT_EQ(value, c.result) << c.name;
    }
}
