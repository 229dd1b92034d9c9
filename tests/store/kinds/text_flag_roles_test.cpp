// The text and flag kinds' sort keys, conditions and Find + Replace rules as the
// record store uses them: ordering, matching in every mode, replacing, index ranges and
// saved arrays.
#include "core/process/shared_objects.h"
#include "core/storage/database_exception.h"
#include "store/fields/field_values.h"
#include "store/kinds/flag/flag_field_roles.h"
#include "store/kinds/text/text_field_roles.h"
#include "store/roles/field_role_arrays.h"
#include "tests/core/archive_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The round-trip test also uses the next two numbers, so that its keys and conditions sit on three
// different fields.
constexpr int kField = 7;

// A null pointer skips SetTextValue and leaves the value not set, while "" goes through it and
// gives a set value whose text is empty. The tables below rely on that difference: "Any value"
// accepts "" but refuses null.
CTextFieldValue Text(const char* text)
{
    CTextFieldValue value(kField);
    if (text)
        value.SetTextValue(text);
    return value;
}

// Mode, pattern and flags are stored independently of each other, so a case can give "Any value"
// or "No value" a pattern and show that it plays no part.
CTextMatch TextMatch(int mode, const char* pattern, DWORD flags)
{
    CTextMatch match(kField);
    match.m_nMode = mode;
    match.m_strPattern = pattern;
    match.m_nFlags = flags;
    return match;
}

constexpr DWORD kExact = TEXT_MATCH_EXACT, kLeft = TEXT_MATCH_LEFT, kRight = TEXT_MATCH_RIGHT,
                kAnywhere = TEXT_MATCH_ANYWHERE, kNoCase = TEXT_MATCH_IGNORE_CASE;

} // namespace

// Which texts a condition accepts; null is a value that is not set.
TEST(TextMatchRole, AcceptsWhatTheConditionSays)
{
    struct Case {
        int mode;
        const char* pattern;
        DWORD flags;
        const char* value;
        bool expected;
    };
    // An empty pattern accepts only an empty text: even as a left match it refuses "Smith".
    // Accents do not count even when case does, so "Muller" meets "M\xFCller" with plain kExact,
    // while "smith" does not meet "Smith" without kNoCase. A pattern longer than the text,
    // "Smithson" on "Smith", fails. A value that is not set meets only kModeNoValue.
    const Case cases[] = {
        {kModeSpecific, "", kExact, "", true},
        {kModeSpecific, "", kExact, "a", false},
        {kModeSpecific, "", kLeft | kNoCase, "Smith", false},
        {kModeSpecific, "smith", kExact | kNoCase, "Smith", true},
        {kModeSpecific, "smith", kExact | kNoCase, "SMITH", true},
        {kModeSpecific, "smith", kExact, "Smith", false},
        {kModeSpecific, "Muller", kExact, "M\xFCller", true},
        {kModeSpecific, "Muller", kExact | kNoCase, "M\xFCller", true},
        {kModeSpecific, "Sm", kLeft | kNoCase, "Smith", true},
        {kModeSpecific, "Sm", kLeft | kNoCase, "Asmith", false},
        {kModeSpecific, "th", kRight | kNoCase, "Smith", true},
        {kModeSpecific, "mit", kAnywhere | kNoCase, "Smith", true},
        {kModeSpecific, "Smithson", kLeft | kNoCase, "Smith", false},
        {kModeSpecific, "Sm", kLeft | kNoCase, nullptr, false},
        {kModeAnyValue, "zzz", kExact, "Smith", true},
        {kModeAnyValue, "zzz", kExact, "", true},
        {kModeAnyValue, "zzz", kExact, nullptr, false},
        {kModeNoValue, "", kExact, "Smith", false},
        {kModeNoValue, "", kExact, nullptr, true},
    };
    for (const Case& c : cases) {
        const CTextMatch match = TextMatch(c.mode, c.pattern, c.flags);
        // Matches returns a BOOL, so it is compared with FALSE first; any nonzero result then
        // counts as accepted.
        EXPECT_EQ(Text(c.value).Matches(nullptr, match, 0) != FALSE, c.expected)
            << "mode " << c.mode << " '" << c.pattern << "' flags " << c.flags << " on "
            << (c.value ? c.value : "(not set)");
    }
}

TEST(TextMatchRole, DescriptionsAndRanges)
{
    // The description holds the quoted pattern, the kind of match and, when the flag is on, the
    // case rule. "Any Value" and "No Value" leave out the pattern "x" that the condition still
    // carries.
    EXPECT_STREQ(TextMatch(kModeSpecific, "Smith", kLeft | kNoCase).GetText(nullptr).GetString(),
                 "'Smith', left match, ignore case");
    EXPECT_STREQ(TextMatch(kModeSpecific, "x", kAnywhere).GetText(nullptr).GetString(), "'x', match anywhere");
    EXPECT_STREQ(TextMatch(kModeAnyValue, "x", kExact).GetText(nullptr).GetString(), "Any Value");
    EXPECT_STREQ(TextMatch(kModeNoValue, "x", kExact).GetText(nullptr).GetString(), "No Value");

    // keyFlags counts only in rows where narrows is true; the loop leaves the other rows before
    // reading it.
    struct Range {
        int mode;
        DWORD flags;
        bool narrows;
        DWORD keyFlags;
    };
    // A specific condition gives a range only when case is ignored and the match is not
    // "anywhere". The sort key itself ignores case, so kLeft narrows with kNoCase and not without
    // it. "Any value" and "No value" give no range whatever their flags.
    const Range ranges[] = {
        {kModeSpecific, kLeft, false, 0},
        {kModeSpecific, kAnywhere | kNoCase, false, 0},
        {kModeAnyValue, kLeft | kNoCase, false, 0},
        {kModeNoValue, kExact | kNoCase, false, 0},
        {kModeSpecific, kExact | kNoCase, true, 0},
        {kModeSpecific, kLeft | kNoCase, true, 0x08},
        {kModeSpecific, kRight | kNoCase, true, 0x18},
    };
    for (const Range& r : ranges) {
        // The pointers start as null because the rows without a range still hand them to the
        // owners below, and deleting null does nothing.
        CFieldSortKey* key = nullptr;
        CFieldValue* low = nullptr;
        CFieldValue* high = nullptr;
        const BOOL narrows = TextMatch(r.mode, "Sm", r.flags).GetRange(&key, &low, &high);
        // GetRange hands over new objects, so they get owners before the first ASSERT; a failed
        // ASSERT returns from the test at once and would otherwise leak them.
        std::unique_ptr<CFieldSortKey> ownedKey(key);
        std::unique_ptr<CFieldValue> ownedLow(low), ownedHigh(high);
        ASSERT_EQ(narrows != FALSE, r.narrows) << "flags " << r.flags;
        if (!r.narrows)
            continue;
        auto* textKey = dynamic_cast<CTextSortKey*>(key);
        ASSERT_NE(textKey, nullptr);
        // The flags tell the key which part of a text to compare: 0 the whole text, 0x08 its
        // beginning and 0x18 its end, as the ordering cases further down show.
        EXPECT_EQ(textKey->m_nFlags, r.keyFlags);
        EXPECT_TRUE(textKey->IsAscending());
        // Both bounds are the bare pattern. The width of the range comes from the key: with 0x08
        // "Smith" compares equal to "Sm", so one text serves as low and high and still takes in
        // the whole run.
        EXPECT_STREQ(static_cast<CTextFieldValue*>(low)->m_strText.GetString(), "Sm");
        EXPECT_STREQ(static_cast<CTextFieldValue*>(high)->m_strText.GetString(), "Sm");
    }

    // A left-match key finds exactly the run of texts beginning with the pattern.
    CTextSortKey prefix(kField, 0x08);
    EXPECT_EQ(Text("Smith").Compare(Text("Sm"), nullptr, prefix, 0), 0);
    EXPECT_EQ(Text("sMALL").Compare(Text("Sm"), nullptr, prefix, 0), 0);
    // "Sa" sorts before the run and "Sz" after it. Together with the zeros above this keeps the
    // matching texts next to each other, which a range from low to high needs.
    EXPECT_LT(Text("Sa").Compare(Text("Sm"), nullptr, prefix, 0), 0);
    EXPECT_GT(Text("Sz").Compare(Text("Sm"), nullptr, prefix, 0), 0);
    // Index keys serve exact and left ranges but never right ones.
    CTextSortKey index(kField);
    // A plain key orders texts from their first letter, so texts with the same beginning already
    // stand together in it. Texts with the same ending, such as "Smith" and "Edith", do not, and
    // the 0x18 key is therefore refused.
    EXPECT_TRUE(index.HasSameOptions(prefix));
    EXPECT_FALSE(index.HasSameOptions(CTextSortKey(kField, 0x18)));
}

// One condition is filled twice, so that what the second call leaves behind can be seen.
TEST(TextMatchRole, SetFromValue)
{
    CTextMatch match(kField);
    match.SetFromValue(Text("Smith"));
    EXPECT_EQ(match.m_nMode, kModeSpecific);
    EXPECT_EQ(match.m_nFlags, kExact | kNoCase);
    EXPECT_STREQ(match.m_strPattern.GetString(), "Smith");
    // A value that is not set changes the mode but not the pattern: "Smith" stays in m_strPattern,
    // and kModeNoValue does not look at it.
    match.SetFromValue(Text(nullptr));
    EXPECT_EQ(match.m_nMode, kModeNoValue);
    EXPECT_STREQ(match.m_strPattern.GetString(), "Smith");
}

// Sorted names, as a person would read them: case and accents do not count, empty texts and
// texts that are not set come last in both directions.
TEST(TextSortKeyRole, OrdersRecordsAsTheFlagsSay)
{
    // A negative sign means a comes first, a positive one that b does, and 0 that the key sees no
    // difference.
    struct Case {
        const char* a;
        const char* b;
        DWORD flags;
        int ascending; // sign
    };
    // Ordinary texts come first, then empty ones, then values that are not set, so null against ""
    // gives 1. "Emile" goes before "\xC9mily" because of the last letter, the accent being
    // ignored. With 0x18 the end of "Asmith" is compared: "th" equals "th" and sorts before "ti".
    const Case cases[] = {
        {"apple", "Banana", 0, -1},
        {"APPLE", "apple", 0, 0},
        {"\xC9mile", "emile", 0, 0},
        {"Emile", "\xC9mily", 0, -1},
        {"", "a", 0, 1},
        {"a", "", 0, -1},
        {nullptr, "", 0, 1},
        {"", nullptr, 0, -1},
        {nullptr, nullptr, 0, 0},
        {"Smithson", "Smith", 0, 1},
        {"Smithson", "smith", 0x08, 0},
        {"Asmith", "th", 0x18, 0},
        {"Asmith", "ti", 0x18, -1},
    };
    for (const Case& c : cases) {
        CTextSortKey key(kField, c.flags);
        const int up = Text(c.a).Compare(Text(c.b), nullptr, key, 0);
        // The same key is turned round for the second comparison, so direction is the only thing
        // that differs between up and down.
        key.SetAscending(FALSE);
        const int down = Text(c.a).Compare(Text(c.b), nullptr, key, 0);
        // Only the sign of a comparison is checked, not its size.
        auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(up), c.ascending) << (c.a ? c.a : "(not set)") << " / " << (c.b ? c.b : "(not set)");
        // When either side is empty or not set, the direction must not swap the pair. "a" against
        // "" gives -1 both ways, while "apple" against "Banana" gives -1 ascending and 1
        // descending.
        const bool notSetOrder = !c.a || !c.b || !*c.a || !*c.b;
        EXPECT_EQ(sign(down), notSetOrder ? c.ascending : -c.ascending) << "descending";
    }
}

// Find + Replace on text values; null is a value that is not set.
TEST(TextReplaceRole, RewritesQualifyingValues)
{
    // With part set, replacement goes in where match was found and the rest of the text stays;
    // without it, overwrite takes the place of the whole value. The all field matters only for a
    // part that occurs more than once.
    struct Case {
        int mode;
        BOOL clear;
        DWORD flags;
        const char* match;
        BOOL part;
        const char* replacement;
        BOOL all;
        const char* overwrite;
        const char* before;
        const char* after; // null: not set
        bool changed;
    };
    // "banana" becomes "bonana" when only the first "a" is replaced and "bonono" when all are.
    // Taking "Jr" off "Smith Jr" keeps the space before it. An empty overwrite text makes the
    // value not set instead of storing "". The result is true only when the value really changed:
    // "Red" rewritten as "Red" reports false, and so does clearing a value that is already not
    // set.
    const Case cases[] = {
        {kModeSpecific, 0, kExact | kNoCase, "red", 1, "Red", 0, "", "RED", "Red", true},
        {kModeSpecific, 0, kExact | kNoCase, "red", 1, "Red", 0, "", "Red", "Red", false},
        {kModeSpecific, 0, kAnywhere, "a", 1, "o", 0, "", "banana", "bonana", true},
        {kModeSpecific, 0, kAnywhere, "a", 1, "o", 1, "", "banana", "bonono", true},
        {kModeSpecific, 0, kLeft | kNoCase, "Mr", 1, "Mister", 0, "", "Mr Smith", "Mister Smith", true},
        {kModeSpecific, 0, kRight | kNoCase, "Jr", 1, "", 0, "", "Smith Jr", "Smith ", true},
        {kModeSpecific, 0, kExact | kNoCase, "red", 0, "", 0, "", "Red", nullptr, true},
        {kModeSpecific, 0, kExact | kNoCase, "red", 0, "", 0, "Blue", "Green", "Green", false},
        {kModeSpecific, 0, kExact | kNoCase, "red", 0, "", 0, "Blue", nullptr, nullptr, false},
        {kModeAnyValue, 0, kExact, "", 0, "", 0, "Blue", "Green", "Blue", true},
        {kModeAnyValue, 0, kExact, "", 0, "", 0, "Blue", nullptr, nullptr, false},
        {kModeNoValue, 0, kExact, "", 0, "", 0, "Blue", nullptr, "Blue", true},
        {kModeNoValue, 0, kExact, "", 0, "", 0, "Blue", "Green", "Green", false},
        {kModeAnyValue, 1, kExact, "", 0, "", 0, "", "Green", nullptr, true},
        {kModeNoValue, 1, kExact, "", 0, "", 0, "", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        CTextReplace replace(kField);
        replace.m_nMode = c.mode;
        replace.m_bClear = c.clear;
        replace.m_nMatchFlags = c.flags;
        replace.m_strMatchText = c.match;
        replace.m_bReplacePart = c.part;
        replace.m_strReplacementText = c.replacement;
        replace.m_bAllOccurrences = c.all;
        replace.m_strOverwriteText = c.overwrite;
        CTextFieldValue value = Text(c.before);
        EXPECT_EQ(value.ApplyReplace(replace) != FALSE, c.changed) << (c.before ? c.before : "(not set)");
        // Whether the value is set is checked apart from its text, and the text is compared only
        // when one is expected.
        EXPECT_EQ(value.IsSet() != FALSE, c.after != nullptr) << (c.before ? c.before : "(not set)");
        if (c.after) {
            EXPECT_STREQ(value.m_strText.GetString(), c.after);
        }
    }

    // A value that is not set gives a rule for values that are not set. Its clear option is off,
    // so an overwrite text can fill them.
    std::unique_ptr<CFieldReplace> made(Text(nullptr).CreateReplace(kField, nullptr, 0));
    auto* fresh = dynamic_cast<CTextReplace*>(made.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_nMode, kModeNoValue);
    EXPECT_EQ(fresh->m_nMatchFlags, kNoCase);
    EXPECT_EQ(fresh->m_bClear, 0);
    EXPECT_EQ(fresh->m_bReplacePart, 0) << "the whole text is replaced";
    // A set value gives the rule it meets exactly: the whole text, case ignored.
    std::unique_ptr<CFieldReplace> fromSet(Text("Black").CreateReplace(kField, nullptr, 0));
    auto* exact = dynamic_cast<CTextReplace*>(fromSet.get());
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->m_nMode, kModeSpecific);
    EXPECT_EQ(exact->m_nMatchFlags, kNoCase);
    EXPECT_STREQ(exact->m_strMatchText.GetString(), "Black");
    // The rule, given a text to put there, changes "black" (case ignored) and leaves "Grey".
    exact->m_strOverwriteText = "White";
    CTextFieldValue black = Text("black"), grey = Text("Grey");
    EXPECT_TRUE(black.ApplyReplace(*exact));
    EXPECT_STREQ(black.m_strText.GetString(), "White");
    EXPECT_FALSE(grey.ApplyReplace(*exact));
    EXPECT_STREQ(grey.m_strText.GetString(), "Grey");
    std::unique_ptr<CFieldReplace> copy(fresh->Clone());
    EXPECT_TRUE(copy->IsEqual(fresh));
    // Changing the clone must leave the original as it was, and IsEqual must notice a difference
    // in the overwrite text alone.
    static_cast<CTextReplace*>(copy.get())->m_strOverwriteText = "x";
    EXPECT_FALSE(copy->IsEqual(fresh));
}

namespace {
CFlagFieldValue Flag(int value) // -1: not set
{
    CFlagFieldValue flag(kField);
    // Negative numbers never reach SetFlag; they stand for "not set" in the tables below, where an
    // int column has no null to use.
    if (value >= 0)
        flag.SetFlag(DWORD(value));
    return flag;
}
} // namespace

TEST(FlagRoles, OrderMatchAndReplace)
{
    // Ascending order is 0, then 1, then not set. Turning the key round swaps 0 and 1 only.
    CFlagSortKey key(kField);
    EXPECT_LT(Flag(0).Compare(Flag(1), nullptr, key, 0), 0);
    EXPECT_EQ(Flag(1).Compare(Flag(1), nullptr, key, 0), 0);
    EXPECT_LT(Flag(1).Compare(Flag(-1), nullptr, key, 0), 0);
    key.SetAscending(FALSE);
    EXPECT_GT(Flag(0).Compare(Flag(1), nullptr, key, 0), 0);
    EXPECT_LT(Flag(0).Compare(Flag(-1), nullptr, key, 0), 0) << "no value last in both directions";

    struct MatchCase {
        int mode;
        int condition;
        int value;
        bool expected;
    };
    // A condition of 2 does not accept a flag of 0. In the "Any value" and "No value" rows the
    // condition column is ignored and only whether the flag is set counts.
    const MatchCase matches[] = {
        {kModeSpecific, 0, 0, true},   {kModeSpecific, 0, 1, false},  {kModeSpecific, 1, 1, true},
        {kModeSpecific, 1, -1, false}, {kModeSpecific, 2, 0, false},  {kModeAnyValue, 0, 0, true},
        {kModeAnyValue, 0, 1, true},   {kModeAnyValue, 0, -1, false}, {kModeNoValue, 0, -1, true},
        {kModeNoValue, 0, 0, false},
    };
    for (const MatchCase& c : matches) {
        CFlagMatch match(kField);
        match.m_nMode = c.mode;
        match.m_nValue = c.condition;
        EXPECT_EQ(Flag(c.value).Matches(nullptr, match, 0) != FALSE, c.expected)
            << "mode " << c.mode << " condition " << c.condition << " value " << c.value;
    }
    // A condition of another kind on the field holds for no set flag, whatever it asks.
    CTextMatch text(kField);
    text.m_nMode = kModeSpecific;
    EXPECT_FALSE(Flag(0).Matches(nullptr, text, 0));
    EXPECT_FALSE(Flag(1).Matches(nullptr, text, 0));

    struct ReplaceCase {
        int mode;
        BOOL clear;
        int condition;
        int replacement;
        int before;
        int after;
        bool changed;
    };
    // A flag that already holds the replacement counts as unchanged even when the condition is
    // met, as in condition 1, replacement 1, before 1. "Any value" passes over a flag that is not
    // set, "No value" fills it with the replacement, and clear takes a set flag to -1.
    const ReplaceCase replaces[] = {
        {kModeSpecific, 0, 0, 1, 0, 1, true},    {kModeSpecific, 0, 0, 1, 1, 1, false},
        {kModeSpecific, 0, 1, 1, 1, 1, false},   {kModeAnyValue, 0, 0, 0, 1, 0, true},
        {kModeAnyValue, 0, 0, 1, -1, -1, false}, {kModeNoValue, 0, 0, 1, -1, 1, true},
        {kModeNoValue, 0, 0, 1, 0, 0, false},    {kModeAnyValue, 1, 0, 0, 1, -1, true},
    };
    for (const ReplaceCase& c : replaces) {
        CFlagReplace replace(kField);
        replace.m_nMode = c.mode;
        replace.m_bClear = c.clear;
        replace.m_nCondition = c.condition;
        replace.m_nReplacement = c.replacement;
        CFlagFieldValue value = Flag(c.before);
        EXPECT_EQ(value.ApplyReplace(replace) != FALSE, c.changed) << "mode " << c.mode << " before " << c.before;
        // A flag that is not set is turned back into -1, as in Flag(), so m_nFlag is read only
        // from a set value.
        EXPECT_EQ(value.IsSet() ? int(value.m_nFlag) : -1, c.after) << "mode " << c.mode << " before " << c.before;
    }

    std::unique_ptr<CFieldReplace> made(Flag(1).CreateReplace(kField, nullptr, 0));
    auto* fromValue = dynamic_cast<CFlagReplace*>(made.get());
    ASSERT_NE(fromValue, nullptr);
    EXPECT_EQ(fromValue->m_nMode, kModeSpecific);
    EXPECT_EQ(fromValue->m_nCondition, 1);
    std::unique_ptr<CFieldReplace> none(Flag(-1).CreateReplace(kField, nullptr, 0));
    EXPECT_EQ(none->m_nMode, kModeNoValue);
}

TEST(FlagRoles, Range)
{
    CFlagMatch match(kField);
    match.m_nMode = kModeSpecific;
    match.m_nValue = 1;
    CFieldSortKey* rangeKey = nullptr;
    CFieldValue* low = nullptr;
    CFieldValue* high = nullptr;
    ASSERT_TRUE(match.GetRange(&rangeKey, &low, &high));
    // The first range is owned from here on, so the raw pointers can be passed again to the second
    // GetRange call below.
    std::unique_ptr<CFieldSortKey> k(rangeKey);
    std::unique_ptr<CFieldValue> l(low), h(high);
    EXPECT_NE(dynamic_cast<CFlagSortKey*>(rangeKey), nullptr);
    // For a specific flag both ends of the range hold the condition's own value, so it covers the
    // flags equal to 1 and no others.
    EXPECT_EQ(low->GetValueWord(), 1u);
    EXPECT_TRUE(low->IsSet());
    EXPECT_EQ(high->GetValueWord(), 1u);
    match.m_nMode = kModeAnyValue;
    EXPECT_FALSE(match.GetRange(&rangeKey, &low, &high));
    match.m_nMode = kModeSpecific;
    match.m_nValue = 2;
    // The word is a global shared by the whole process, so it is put back afterwards. The check in
    // between is an EXPECT and not an ASSERT, because an early return would skip the restoring
    // line.
    const CString saved = g_strDontCare;
    g_strDontCare = "Don't Care"; // the term's word, as start-up fills it
    EXPECT_STREQ(match.GetText(nullptr).GetString(), "Don't Care");
    g_strDontCare = saved;
}

// Saved sort orders and criteria with keys and conditions of the text and flag kinds load
// back equal, and a flag condition above 2 in a file is damage.
TEST(TextFlagRoleArrays, RoundTrip)
{
    // The three keys differ in kind, flags and direction, so a setting lost in saving shows up in
    // the IsEqual checks.
    CSortKeyArray keys;
    keys.Add(new CTextSortKey(kField, 0x08));
    auto* descending = new CTextSortKey(kField + 1);
    descending->SetAscending(FALSE);
    keys.Add(descending);
    keys.Add(new CFlagSortKey(kField + 2));
    const std::vector<BYTE> keyBytes = SaveToBytes([&](CArchive& ar) { keys.Serialize(ar); });
    CSortKeyArray loadedKeys;
    LoadFromBytes(keyBytes, [&](CArchive& ar) { loadedKeys.Serialize(ar); });
    // The sizes must agree before the loop, which uses one index for both arrays.
    ASSERT_EQ(loadedKeys.GetSize(), keys.GetSize());
    for (int i = 0; i < keys.GetSize(); ++i)
        EXPECT_TRUE(loadedKeys.GetKey(i)->IsEqual(keys.GetKey(i))) << "key " << i;
    // The text kind has number 1 and the flag kind number 2; the condition check further down
    // expects 2 for the flag kind as well.
    EXPECT_EQ(GetSortKeyKindNumber(*keys.GetKey(0)), 1);
    EXPECT_EQ(GetSortKeyKindNumber(*keys.GetKey(2)), 2);

    CMatchArray matches;
    auto* text = new CTextMatch(kField);
    text->m_nMode = kModeSpecific;
    // The pattern holds a byte above 0x7F, so the round trip also covers a character outside
    // ASCII.
    text->m_strPattern = "Sm\xE9th";
    text->m_nFlags = kRight;
    matches.Add(text);
    auto* flag = new CFlagMatch(kField + 2);
    flag->m_nMode = kModeSpecific;
    flag->m_nValue = 1;
    matches.Add(flag);
    auto* any = new CTextMatch(kField + 1);
    any->m_nMode = kModeAnyValue;
    matches.Add(any);
    const std::vector<BYTE> matchBytes = SaveToBytes([&](CArchive& ar) { matches.Serialize(ar); });
    CMatchArray loadedMatches;
    LoadFromBytes(matchBytes, [&](CArchive& ar) { loadedMatches.Serialize(ar); });
    ASSERT_EQ(loadedMatches.GetSize(), matches.GetSize());
    for (int i = 0; i < matches.GetSize(); ++i)
        EXPECT_TRUE(loadedMatches.GetMatch(i)->IsEqual(matches.GetMatch(i))) << "condition " << i;
    EXPECT_EQ(GetMatchKindNumber(*matches.GetMatch(1)), 2);

    // The flag condition's value byte is the last byte of its record; 3 is damage.
    CMatchArray flagOnly;
    auto* only = new CFlagMatch(kField);
    only->m_nMode = kModeSpecific;
    only->m_nValue = 1;
    flagOnly.Add(only);
    std::vector<BYTE> damaged = SaveToBytes([&](CArchive& ar) { flagOnly.Serialize(ar); });
    // This makes sure the last byte is the stored value 1 before it is overwritten. If the record
    // ever ended in something else, the test would stop here instead of damaging another byte.
    ASSERT_EQ(damaged.back(), 1);
    damaged.back() = 3;
    CMatchArray refused;
    EXPECT_THROW(LoadFromBytes(damaged, [&](CArchive& ar) { refused.Serialize(ar); }), CDatabaseException);
    // The refused condition must not stay behind in the array after the exception.
    EXPECT_EQ(refused.GetSize(), 0);
}
