/*
 * Checks the replace rule for links and the order of link key entries on plain numbers, without a
 * register. The rule changes the record and its not-set mark in place and answers whether anything
 * changed.
 */
#include "store/kinds/link/link_field_rules.h"

#include <gtest/gtest.h>

TEST(LinkReplace, RulesOnLinks)
{
    constexpr DWORD none = kNoRecord;
    // Mode 0 looks for the condition record, 1 takes any link and 2 takes a missing one. Clearing
    // leaves the old record 5 beside the not-set mark, while the no-record replacement stores
    // kNoRecord as well.
    const struct {
        const char* name;
        int mode;
        BOOL clear;
        DWORD condition, replacement;
        int notSet;
        DWORD record;
        BOOL changed;
        int notSetAfter;
        DWORD recordAfter;
    } cases[] = {
        {"set to another record", 0, 0, 5, 9, 0, 5, 1, 0, 9},
        {"already that record", 0, 0, 5, 5, 0, 5, 0, 0, 5},
        {"another condition record", 0, 0, 6, 9, 0, 5, 0, 0, 5},
        {"any link re-pointed", 1, 0, none, 9, 0, 5, 1, 0, 9},
        {"any link removed by the no-record replacement", 1, 0, none, none, 0, 5, 1, 1, none},
        {"cleared", 1, 1, none, none, 0, 5, 1, 1, 5},
        {"no link clear is no change", 2, 1, none, none, 1, none, 0, 1, none},
        {"no link filled", 2, 0, none, 3, 1, none, 1, 0, 3},
        {"no link given no record is no change", 2, 0, none, none, 1, none, 0, 1, none},
        {"no-link condition skips a link", 2, 0, none, 3, 0, 5, 0, 0, 5},
        {"any-link condition skips no link", 1, 0, none, 3, 1, none, 0, 1, none},
    };
    for (const auto& c : cases) {
        LinkReplaceRule rule;
        rule.mode = c.mode;
        rule.clear = c.clear;
        rule.condition = c.condition;
        rule.replacement = c.replacement;
        int notSet = c.notSet;
        DWORD record = c.record;
        EXPECT_EQ(ApplyLinkReplaceRule(rule, notSet, record), c.changed) << c.name;
        EXPECT_EQ(notSet, c.notSetAfter) << c.name;
        EXPECT_EQ(record, c.recordAfter) << c.name;
    }
}

TEST(LinkKeys, EntriesWithoutAValueComeLast)
{
    // The third argument is the result for two entries that both have a value. The first three
    // calls pass one that contradicts the expected answer, so a missing value must outweigh it.
    EXPECT_EQ(CompareLinkKeyEntries(TRUE, TRUE, -1), 0);
    EXPECT_EQ(CompareLinkKeyEntries(TRUE, FALSE, -1), 1);
    EXPECT_EQ(CompareLinkKeyEntries(FALSE, TRUE, 1), -1);
    EXPECT_EQ(CompareLinkKeyEntries(FALSE, FALSE, 1), 1);
}
