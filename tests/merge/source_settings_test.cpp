// The settings strings of the eighteen data sources: what each writes, the older forms each
// still reads, and the element counts and values each refuses.
#include "core/text/compact_list.h"
#include "merge/sources/source_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// Encodes the items as one string in the list form the sources read and write. The result can
// itself be an item of another call, which is how a base string gets nested inside a source's
// string.
CString List(const Items& items)
{
    CStringArray list;
    for (const auto& item : items)
        list.Add(item.c_str());
    return EncodeStringList(list);
}

// The inverse of List, one level deep: a nested list comes back as a single encoded element. A
// failed decode is only recorded, because the ASSERT macros cannot be used in a function that
// returns a value. The caller still receives whatever was decoded, so check the size before
// indexing where the count is in doubt.
Items Decode(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 100));
    Items items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        items.push_back(list[i].GetString());
    return items;
}

// A base string of the newest form, with a prompt to recognise it by.
std::string Base(const char* prompt = "Q")
{
    // Ten elements, the second of them an encoded list of its own, so the inner quoting is
    // exercised as well. The prompt is the fourth.
    return List({"b", List({"a"}).GetString(), "8196", prompt, "", "", "", "", "0", ""}).GetString();
}

// What a newly created source is expected to write. The count includes the letter and the base
// string: the yes/no question's 7 are those two and five values of its own.
struct Written {
    int index;
    const char* letter;
    int count;
};

TEST(MergeSourceSettings, EachSourceWritesItsNewestForm)
{
    const Written cases[] = {
        {kSourceBoolFromAsk, "a", 7},          {kSourceBoolFromBoolField, "a", 2},
        {kSourceBoolFromTextField, "a", 4},    {kSourceTextFromAskText, "d", 8},
        {kSourceTextFromTextField, "b", 2},    {kSourceTextFromBoolField, "a", 5},
        {kSourceTextFromCustom, "a", 3},       {kSourceTextMultiFromAsk, "a", 7},
        {kSourceTextMultiFromTextMultiField, "b", 2}, {kSourceTextFromTextMultiField, "b", 3},
        {kSourceTextMultiFromCustom, "a", 3},  {kSourceTextFromAskDate, "a", 7},
        {kSourceTextFromDateField, "a", 3},    {kSourceTextFromAskCurrency, "a", 7},
        {kSourceTextFromCurrencyField, "a", 5}, {kSourceTextFromIntField, "b", 3},
        {kSourceTextFromAskInt, "b", 6},       {kSourceBoolFromCustom, "a", 5},
    };
    for (const Written& c : cases) {
        auto source = CreateMergeDataSource(c.index);
        // ASSERT ends the whole test, not just this row, because the lines below dereference the
        // source.
        ASSERT_TRUE(source) << c.index;
        const Items items = Decode(source->GetSettingsString());
        ASSERT_EQ(int(items.size()), c.count) << c.index;
        EXPECT_EQ(items[0], c.letter) << c.index;
        // Element 2 is the base's own string, and the whole string reads back.
        auto back = CreateMergeDataSource(c.index);
        // Two new sources of one kind would already write the same string, so the prompt is
        // changed first. The final comparison then passes only if reading really put the base's
        // prompt back.
        back->m_strPrompt = "changed";
        EXPECT_TRUE(back->SetFromSettingsString(source->GetSettingsString())) << c.index;
        EXPECT_EQ(back->GetSettingsString(), source->GetSettingsString()) << c.index;
    }
    EXPECT_FALSE(CreateMergeDataSource(-1));
    // The number is written out on purpose of the bounds check: once index 18 creates a source,
    // this line fails, and both tables need rows for the new kind.
    EXPECT_FALSE(CreateMergeDataSource(18));
}

// One string to read and whether it is accepted. The values a source ends up with are not compared
// here; the later tests do that for some of the sources.
struct Reading {
    int index;
    Items items; // after the letter and the base
    const char* letter;
    bool ok;
};

TEST(MergeSourceSettings, FormsCountsAndValues)
{
    // Many refused rows differ from an accepted one in a single point, which shows the cause. The
    // count must match the letter exactly, and an empty extra element still counts: custom text
    // takes one value, so a second, empty one is refused. A newer letter need not mean more
    // elements: the text field's "a" has one that "b" dropped. For dates, 0, 0, 2004 passes as a
    // year alone, but day 5 with month 0 does not, and 31 February passes under "f" because the
    // date is then not given.
    const Reading cases[] = {
        // Yes/no question: "a" with 7.
        {kSourceBoolFromAsk, {"1", "N", "Y", "?", "65536"}, "a", true},
        {kSourceBoolFromAsk, {"1", "N", "Y", "?"}, "a", false},
        {kSourceBoolFromAsk, {"x", "N", "Y", "?", "0"}, "a", false},
        {kSourceBoolFromAsk, {"1", "N", "Y", "?", "-1"}, "a", false},
        {kSourceBoolFromAsk, {"1", "N", "Y", "?", "0"}, "b", false},
        // Amount question.
        {kSourceTextFromAskCurrency, {"t", "12.5", "SX.Y", "-SX.Y", "4096"}, "a", true},
        {kSourceTextFromAskCurrency, {"u", "12.5", "SX.Y", "-SX.Y", "4096"}, "a", true},
        {kSourceTextFromAskCurrency, {"q", "12.5", "SX.Y", "-SX.Y", "4096"}, "a", false},
        {kSourceTextFromAskCurrency, {"t", "", "SX.Y", "-SX.Y", "4096"}, "a", false},
        {kSourceTextFromAskCurrency, {"t", "12.5", "SX.Y", "-SX.Y"}, "a", false},
        // Date question: a given date must be a date, partial ones allowed.
        {kSourceTextFromAskDate, {"t", "0", "0", "2004", "dd/mm/yyyy"}, "a", true},
        {kSourceTextFromAskDate, {"t", "31", "2", "2004", "dd/mm/yyyy"}, "a", false},
        {kSourceTextFromAskDate, {"t", "5", "0", "2004", "dd/mm/yyyy"}, "a", false},
        {kSourceTextFromAskDate, {"f", "31", "2", "2004", "dd/mm/yyyy"}, "a", true},
        {kSourceTextFromAskDate, {"t", "1", "1", "1599", "dd/mm/yyyy"}, "a", false},
        // Number question: "b" with 6, "a" with 5.
        {kSourceTextFromAskInt, {"7", "0", "10", "3"}, "b", true},
        {kSourceTextFromAskInt, {"7", "0", "10"}, "a", true},
        {kSourceTextFromAskInt, {"7", "0", "10"}, "b", false},
        {kSourceTextFromAskInt, {"7", "0", "10", "3"}, "a", false},
        {kSourceTextFromAskInt, {"7", "zero", "10", "3"}, "b", false},
        // Text question: "a" 5, "b" 6, "c" 7, "d" 8.
        {kSourceTextFromAskText, {"dflt", "20", "255"}, "a", true},
        {kSourceTextFromAskText, {"dflt", "20", "255", "8192"}, "b", true},
        {kSourceTextFromAskText, {"dflt", "20", "255", "3", "8192"}, "c", true},
        {kSourceTextFromAskText, {"dflt", "20", "255", "3", "8192", List({"Male;M"}).GetString()}, "d", true},
        {kSourceTextFromAskText, {"dflt", "20", "255", "3", "8192", "not a list"}, "d", false},
        {kSourceTextFromAskText, {"dflt", "20", "255", "3", "8192"}, "d", false},
        {kSourceTextFromAskText, {"dflt", "wide", "255"}, "a", false},
        // Several lines.
        {kSourceTextMultiFromAsk, {"", "20", "2", "255", "20"}, "a", true},
        {kSourceTextMultiFromAsk, {"", "20", "2", "255"}, "a", false},
        // Custom texts.
        {kSourceBoolFromCustom, {"<Name>", "N", "Y"}, "a", true},
        {kSourceBoolFromCustom, {"<Name>", "N"}, "a", false},
        {kSourceTextFromCustom, {"<Name>"}, "a", true},
        {kSourceTextFromCustom, {"<Name>", ""}, "a", false},
        {kSourceTextMultiFromCustom, {"<Name>"}, "b", false},
        // Field sources.
        {kSourceBoolFromBoolField, {}, "a", true},
        {kSourceBoolFromBoolField, {""}, "a", false},
        {kSourceBoolFromTextField, {"N", "Y"}, "a", true},
        {kSourceTextFromBoolField, {"N", "Y", ""}, "a", true},
        {kSourceTextFromBoolField, {"N", "Y"}, "a", false},
        {kSourceTextFromCurrencyField, {"X.Y", "-X.Y", "4096"}, "a", true},
        {kSourceTextFromCurrencyField, {"X.Y", "-X.Y", "4096.5"}, "a", false},
        {kSourceTextFromDateField, {"dd/mm/yyyy"}, "a", true},
        {kSourceTextFromIntField, {"3"}, "b", true},
        {kSourceTextFromIntField, {}, "a", true},
        {kSourceTextFromIntField, {"three"}, "b", false},
        {kSourceTextFromIntField, {"3"}, "a", false},
        {kSourceTextFromTextField, {}, "b", true},
        {kSourceTextFromTextField, {"ignored"}, "a", true},
        {kSourceTextFromTextField, {}, "a", false},
        {kSourceTextFromTextMultiField, {" / "}, "b", true},
        {kSourceTextFromTextMultiField, {"ignored", " / "}, "a", true},
        {kSourceTextMultiFromTextMultiField, {"ignored"}, "a", true},
        {kSourceTextMultiFromTextMultiField, {}, "c", false},
    };
    for (const Reading& c : cases) {
        // The base is valid in every row, so a refusal comes from the letter, the count or the
        // values after it.
        Items items = {c.letter, Base()};
        items.insert(items.end(), c.items.begin(), c.items.end());
        // A new source for each row, so nothing read from an earlier row can influence the result.
        auto source = CreateMergeDataSource(c.index);
        EXPECT_EQ(bool(source->SetFromSettingsString(List(items))), c.ok)
            << "source " << c.index << " form " << c.letter << " with " << items.size() << " elements";
    }
}

TEST(MergeSourceSettings, TheNestedBaseStringMustRead)
{
    for (int index = 0; index < kMergeSourceCount; ++index) {
        auto source = CreateMergeDataSource(index);
        Items items = Decode(source->GetSettingsString());
        // The replacement is a well-formed list but far too short for a base string. The outer
        // letter and count stay as the source wrote them, so the refusal can only come from the
        // base's reader, and each source has to pass that failure on.
        items[1] = List({"b", "x"}).GetString();
        EXPECT_FALSE(source->SetFromSettingsString(List(items))) << index;
        EXPECT_FALSE(source->SetFromSettingsString("")) << index;
    }
}

TEST(MergeSourceSettings, OlderFormsKeepTheDefaultsOfWhatTheyLack)
{
    CTextFromAskIntSource count;
    // Five elements are the "a" form, which ends at the maximum. The digits count exists only in
    // "b" and must come out as 0.
    ASSERT_TRUE(count.SetFromSettingsString(List({"a", Base(), "7", "-5", "10"})));
    EXPECT_EQ(count.m_nDefaultNumber, 7);
    EXPECT_EQ(count.m_nMinimum, -5);
    EXPECT_EQ(count.m_nMaximum, 10);
    EXPECT_EQ(count.m_nMinDigits, 0);

    CTextFromAskTextSource text;
    // In "b" the element after the maximum length is the options value. The strings hold decimal
    // numbers, so "8192" is read as 0x2000.
    ASSERT_TRUE(text.SetFromSettingsString(List({"b", Base(), "dflt", "30", "40", "8192"})));
    EXPECT_EQ(text.m_strDefaultText, "dflt");
    EXPECT_EQ(text.m_nWidth, 30);
    EXPECT_EQ(text.m_nMaxChars, 40);
    EXPECT_EQ(text.m_nOptions, 0x2000u);
    EXPECT_EQ(text.m_nMinChars, 0);
    EXPECT_EQ(text.m_Entries.GetSize(), 0);
    // The "c" form puts the minimum length before the options, so the same position now means
    // something else: "5" goes to m_nMinChars and "4096", which is 0x1000, to m_nOptions. Reading
    // "c" with the layout of "b" would mix the two up.
    ASSERT_TRUE(text.SetFromSettingsString(List({"c", Base(), "dflt", "30", "40", "5", "4096"})));
    EXPECT_EQ(text.m_nMinChars, 5);
    EXPECT_EQ(text.m_nOptions, 0x1000u);

    CTextFromTextMultiFieldSource joined;
    // The "a" form carries an element ahead of the join text that has to be skipped; "b" has the
    // join text in its place.
    ASSERT_TRUE(joined.SetFromSettingsString(List({"a", Base(), "ignored", " / "})));
    EXPECT_EQ(joined.m_strJoinText, " / ");

    CTextFromIntFieldSource digits;
    ASSERT_TRUE(digits.SetFromSettingsString(List({"a", Base()})));
    EXPECT_EQ(digits.m_nMinDigits, 0);
}

TEST(MergeSourceSettings, AmountsAndDatesInTheirStoredForms)
{
    CTextFromAskCurrencySource money;
    money.m_DefaultAmount.FromDouble(12.5);
    // The mark in element 2 follows this member, separately from the amount in element 3.
    money.m_DefaultAmount.given = 1;
    Items items = Decode(money.GetSettingsString());
    EXPECT_EQ(items[2], "t");
    EXPECT_EQ(items[3], "12.5");
    money.SetDefaults();
    items = Decode(money.GetSettingsString());
    EXPECT_EQ(items[2], "f");
    EXPECT_EQ(items[3], "0");
    // Any mark but a false one gives the amount; it is rounded to hundredths.
    ASSERT_TRUE(money.SetFromSettingsString(List({"a", Base(), "Y", "3.456", "X.Y", "-X.Y", "0"})));
    EXPECT_TRUE(money.m_DefaultAmount.IsGiven());
    // 3.46 has no exact binary form, so the comparison allows for a difference in the last few
    // bits.
    EXPECT_DOUBLE_EQ(money.m_DefaultAmount.ToDouble(), 3.46);

    CTextFromAskDateSource date;
    // The constructor takes year, month, day, while the string stores day, month, year after the
    // mark. 2004 is a leap year, so 29 February is a real date.
    date.m_DefaultDate = DateValue(2004, 2, 29);
    items = Decode(date.GetSettingsString());
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, and
    // the commas would otherwise split the macro's arguments.
    EXPECT_EQ((Items{items[2], items[3], items[4], items[5]}), (Items{"t", "29", "2", "2004"}));
    date.SetDefaults();
    items = Decode(date.GetSettingsString());
    EXPECT_EQ((Items{items[2], items[3], items[4], items[5]}), (Items{"f", "0", "0", "0"}));
    ASSERT_TRUE(date.SetFromSettingsString(List({"a", Base(), "t", "0", "0", "2004", "yyyy"})));
    // A zero day and month survive reading as a partial date and are not filled in.
    EXPECT_TRUE(date.m_DefaultDate == DateValue(2004, 0, 0));
}

TEST(MergeSourceSettings, Defaults)
{
    CBoolFromAskSource yesNo;
    // Tests one bit only, whereas the text question below is compared on its whole flags value.
    EXPECT_EQ(yesNo.m_nFlags & kMergeOptional, 0u); // required
    EXPECT_EQ(yesNo.m_strNotGivenText, "Don't Know");
    EXPECT_EQ(yesNo.m_nOptions, 0x20000u);
    CTextFromAskTextSource text;
    EXPECT_EQ(text.m_nFlags, 0x2004u); // optional
    CTextFromAskIntSource count;
    // The initial number is one above the initial maximum of 999999999, so code using these
    // members cannot take the default to lie within the range.
    EXPECT_EQ(count.m_nDefaultNumber, 1000000000);
    EXPECT_EQ(count.m_nMinimum, -999999999);
    EXPECT_EQ(count.m_nMaximum, 999999999);
    CTextFromCustomSource custom;
    EXPECT_EQ(custom.m_strCustomText, "<replace with custom text>");
    CTextFromTextMultiFieldSource joined;
    EXPECT_EQ(joined.m_strJoinText, ",");
    CTextFromCurrencyFieldSource money;
    EXPECT_EQ(money.m_nCurrencyFlags, 4096u);
    // Capabilities.
    EXPECT_TRUE(yesNo.AsksQuestion());
    EXPECT_FALSE(yesNo.m_bReadsField);
    // Reading a field and having a format element are independent: custom text has the first
    // without the second, and the currency field source has no format element either.
    EXPECT_TRUE(custom.m_bReadsField);
    EXPECT_FALSE(custom.m_bHasFormatElement);
    EXPECT_TRUE(joined.m_bHasFormatElement);
    EXPECT_FALSE(money.m_bHasFormatElement);
}

// A member added to a source has to go into both CopyFrom and IsEqual. Left out of the comparison,
// a difference goes unnoticed; left out of the copy, the two objects still differ afterwards.
TEST(MergeSourceSettings, CopyAndCompare)
{
    CTextFromAskTextSource a, b;
    a.m_Entries.Add("Male;M");
    EXPECT_FALSE(a.IsEqual(b));
    b.CopyFrom(a);
    EXPECT_TRUE(a.IsEqual(b));
    // Changing the copy must leave the original alone. If both shared one array, the change would
    // show in each and they would still compare equal. It also shows that entries are compared
    // with regard to case.
    b.m_Entries[0] = "male;M";
    EXPECT_FALSE(a.IsEqual(b));
    CBoolFromCustomSource c, d;
    d.m_strTrueWords = "Yes";
    EXPECT_FALSE(c.IsEqual(d));
    c.CopyFrom(d);
    EXPECT_TRUE(c.IsEqual(d));
}

} // namespace
