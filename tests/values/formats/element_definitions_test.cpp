#include "values/formats/element_definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line per item: "L'text'@line" for a literal, "E name class min max
// 'param'@line" for an element, so a whole parse compares as one readable text.
std::string DescribeItems(const CElementDefinition& definition)
{
    std::string out;
    for (int i = 0; i < definition.GetCount(); ++i) {
        const CElementItem& item = definition.GetItem(i);
        if (!out.empty())
            out += " | ";
        if (item.IsElement())
            out += "E " + item.m_strName.StdString() + " " + std::to_string(item.m_nClass) + " " +
                std::to_string(item.m_nMinimum) + " " + std::to_string(item.m_nMaximum) + " '" +
                item.m_strParameter.StdString() + "'";
        else
            out += "L'" + item.m_strLiteral.StdString() + "'";
        out += "@" + std::to_string(item.m_nLine);
    }
    return out;
}

// "Name=value" for every element, in definition order.
std::string DescribeValues(const CElementDefinition& definition)
{
    std::string out;
    for (int i = 0; i < definition.GetCount(); ++i) {
        const CElementItem& item = definition.GetItem(i);
        if (!item.IsElement())
            continue;
        if (!out.empty())
            out += "|";
        out += item.m_strName.StdString() + "=" + item.m_strValue.StdString();
    }
    return out;
}

struct ParseCase {
    const char* definition;
    const char* items;
};

TEST(ElementDefinitionParse, ReadsLiteralsElementsCountsAndParameters)
{
    const ParseCase cases[] = {
        {"Street1-*-1", "E Street1 3 1 0 ''@0"},
        {"+CountryCode/#/1 Area/#/1-Num/*/1",
         "L'+'@0 | E CountryCode 0 1 0 ''@0 | L' '@0 | E Area 0 1 0 ''@0 | "
         "L'-'@0 | E Num 3 1 0 ''@0"},
        {"TitledName-*-1-0-#U#", "E TitledName 3 1 0 'U'@0"},
        // Fewer than three characters after the maximum: no parameter, a literal
        // instead.
        {"Name-*-1-0-#", "E Name 3 1 0 ''@0 | L'-#'@0"},
        {"Code.A.2.4", "E Code 1 2 4 ''@0"},
        {"Code.?.2", "E Code 2 2 0 ''@0"},
        {"_x9-#", "E _x9 0 0 0 ''@0"},
        // A minimum of 0 with any maximum is allowed.
        {"Code/#/0/3", "E Code 0 0 3 ''@0"},
        // The parameter runs to the author's closing quote, whatever lies
        // between.
        {"Sex-*-1-0-'F:M'", "E Sex 3 1 0 'F:M'@0"},
        // A backslash makes a letter literal and is dropped; a doubled one is
        // kept once.
        {"\\AName-?", "L'A'@0 | E Name 2 0 0 ''@0"},
        {"(\\\\)Name-*", "L'(\\)'@0 | E Name 3 0 0 ''@0"},
        {"--\\GIgnore-*-0-0", "L'--G'@0 | E Ignore 3 0 0 ''@0"},
        // The items after a count need their own separator: "," is a literal
        // here.
        {"TownOrCity-*-1,StateOrRegion-*-1 ZipOrPostcode-*-0",
         "E TownOrCity 3 1 0 ''@0 | L','@0 | E StateOrRegion 3 1 0 ''@0 | L' '@0 "
         "| E ZipOrPostcode 3 0 0 ''@0"},
        // Lines: CR LF when there is one, each line trimmed; an empty line gives
        // no items but still counts; trailing empty lines are dropped.
        {"Street1-*-1\r\nTown-*-1", "E Street1 3 1 0 ''@0 | E Town 3 1 0 ''@1"},
        {"  Town-*-1  \n\nZip-#\n\n", "E Town 3 1 0 ''@0 | E Zip 0 0 0 ''@2"},
        {"Ignore-*-0\nIgnore-*-0", "E Ignore 3 0 0 ''@0 | E Ignore 3 0 0 ''@1"},
        // Names are unique exactly, so case makes them different.
        {"Town-*-1\ntown-*-1", "E Town 3 1 0 ''@0 | E town 3 1 0 ''@1"},
        {"", ""},
    };
    for (const ParseCase& c : cases) {
        CElementDefinition definition;
        EXPECT_EQ(definition.Parse(c.definition), "") << c.definition;
        EXPECT_EQ(DescribeItems(definition), c.items) << c.definition;
    }
}

struct ParseErrorCase {
    const char* definition;
    const char* message;
};

TEST(ElementDefinitionParse, MalformedDefinitionsAnswerTheirMessagesAndKeepNoItems)
{
    const ParseErrorCase cases[] = {
        {"Name-x", "invalid character code 'x' given in element 'Name'"},
        {"Name *", "there is an invalid separator after the element name 'Name'"},
        {"Name", "there is a missing separator after the element name 'Name'"},
        {"Name-", "no character code is given for element 'Name'"},
        {"Name-*-", "min. character count is missing for element 'Name'"},
        {"Name-*-x", "min. character count is missing for element 'Name'"},
        {"Name-*-99999999999", "min. character count is invalid for element 'Name'"},
        {"Name-*-1-", "max. character count is missing for element 'Name'"},
        {"Name-*-1-99999999999", "max. character count is invalid for element 'Name'"},
        {"Name-*-3-2",
         "max. character count is less than the min. character "
         "count for element 'Name'"},
        {"Name-*-1-0-#abc", "unterminated parameter was seen for element 'Name'"},
        // A later bad item empties the whole definition.
        {"Street1-*-1\nPost-Town-*-1", "invalid character code 'T' given in element 'Post'"},
    };
    for (const ParseErrorCase& c : cases) {
        CElementDefinition definition;
        definition.Parse("Old-*-1");
        EXPECT_EQ(definition.Parse(c.definition), c.message) << c.definition;
        EXPECT_EQ(definition.GetCount(), 0) << c.definition;
    }
}

TEST(ElementDefinitionParse, DuplicateNamesAreReportedButTheItemsStay)
{
    CElementDefinition definition;
    EXPECT_EQ(definition.Parse("Town-*-1\nStreet-*-1\nTown-*-1"), "duplicate element seen (Town)");
    EXPECT_EQ(definition.GetCount(), 3);
}

TEST(ElementItemParse, EmptyTextAndErrorsLeaveTheTextAsItWas)
{
    CElementItem item;
    CString text;
    EXPECT_EQ(item.ParseFrom(text), "element definition missing");

    text = "Name-*-3-2 rest";
    EXPECT_NE(item.ParseFrom(text), "");
    EXPECT_EQ(text, "Name-*-3-2 rest");

    text = "Name-*-3 rest";
    EXPECT_EQ(item.ParseFrom(text), "");
    EXPECT_EQ(text, " rest");
    EXPECT_EQ(item.ParseFrom(text), "");
    EXPECT_EQ(item.m_strLiteral, " ");
    EXPECT_EQ(text, "rest");
}

struct MatchCase {
    const char* definition;
    const char* text;
    BOOL stripQuotes;
    const char* problem;
    const char* values;
};

TEST(ElementDefinitionMatch, FillsElementsGreedilyWithStopsAndGiveBack)
{
    const MatchCase cases[] = {
        {"Street1-*-1", "12 High Street", FALSE, "", "Street1=12 High Street"},
        // Leading white space is passed over, trailing white space trimmed.
        {"Street1-*-1", "   12 High Street  ", FALSE, "", "Street1=12 High Street"},
        {"Area/#/1 Num/*/1", "01987 654321", FALSE, "", "Area=01987|Num=654321"},
        // Area takes every digit, the blank matches at the end of the line, Num
        // is empty.
        {"Area/#/1 Num/*/1", "654321", FALSE, "unable to match element 'Num' against the supplied data",
         "Area=654321|Num="},
        {"Area/#/1-Num/*/1", "123-4567", FALSE, "", "Area=123|Num=4567"},
        // The blank before "-" is walked over, then given back with the cut at
        // the first non-digit, so the literal meets the blank.
        {"Area/#/1-Num/*/1", "123 - 4567", FALSE,
         "'-' was expected but not seen (this could be caused by an earlier "
         "inconsistency in the data)",
         "Area=123|Num="},
        // A following element stops the walk at the first character of its class.
        {"Num/#/1Name/A/1", "123abc", FALSE, "", "Num=123|Name=abc"},
        {"Num/#/1Name/A/1", "12 3abc", FALSE, "unable to match element 'Name' against the supplied data",
         "Num=12|Name="},
        // The literal stops the walk only once the minimum is held.
        {"Code/*/3,Rest/*/0", "a,b,c", FALSE, "", "Code=a,b|Rest=c"},
        // Too long inside the match: the element fails to match and keeps what it
        // took.
        {"Code/#/2/4", "12345", FALSE, "unable to match element 'Code' against the supplied data", "Code=12345"},
        {"Code/#/2/4", "1", FALSE, "unable to match element 'Code' against the supplied data", "Code=1"},
        {"Code/#/2/4", "1234", FALSE, "", "Code=1234"},
        {"Code/A/1", "Zo\xEB", FALSE, "", "Code=Zo\xEB"},
        // The first item of the definition fails: no hint at earlier data.
        {"+Code/#/1", "44", FALSE, "'+' was expected but not seen", "Code="},
        // A literal ending in white space also matches without it.
        {"Code/#/1, Rest-*-1", "12,x", FALSE, "", "Code=12|Rest=x"},
        // ... but it stops a walk only where its whole text stands, so an element
        // of any characters runs on over a bare ",".
        {"Town-*-1, County-*-1", "Mytown,Anycounty", FALSE,
         "unable to match element 'County' against the supplied data", "Town=Mytown,Anycounty|County="},
        // A white-space literal must be met exactly.
        {"A/#/1 B/*/1", "12-34", FALSE,
         "' ' was expected but not seen (this could be caused by an earlier "
         "inconsistency in the data)",
         "A=12|B="},
        // Lines: an element whose line the text never reached is checked
        // afterwards.
        {"Line1-*-0\nCode/#/2/4", "x", FALSE, "the element 'Code' is missing", "Line1=x|Code="},
        {"Line1-*-0\nCode/#/0/4", "x", FALSE, "", "Line1=x|Code="},
        // Later lines are still matched after a problem; the problem names its
        // line.
        {"A/#/1\nB/#/1", "x\n7", FALSE, "in line 1, unable to match element 'A' against the supplied data", "A=|B=7"},
        {"A/#/1\nB/#/1", "1\r\n2\r\n3", FALSE, "", "A=1|B=2"},
        // An empty definition line lets its text line go by.
        {"A-*-1\n\nB-*-1", "one\ntwo\nthree", FALSE, "", "A=one|B=three"},
        // Quotes: the depth every line shares is cut off.
        {"First-*-1\nLast-*-1", "> > Fred\n> > Smith", TRUE, "", "First=Fred|Last=Smith"},
        {"First-*-1\nLast-*-1", ">> Fred\n> >Smith", TRUE, "", "First=Fred|Last=Smith"},
        {"First-*-1\nLast-*-1", "> Fred\nSmith", TRUE, "", "First=> Fred|Last=Smith"},
        {"First-*-1\nLast-*-1", "> > Fred\n> > Smith", FALSE, "", "First=> > Fred|Last=> > Smith"},
        // With quote stripping, lines before the first fitting one are passed
        // over.
        {"+Code/#/1\nRest-*-1", "hello\nsee below\n+44\nmore", TRUE, "", "Code=44|Rest=more"},
        {"+Code/#/1\nRest-*-1", "hello\n+44\nmore", FALSE, "in line 1, '+' was expected but not seen",
         "Code=|Rest=+44"},
        {"+Code/#/1", "nothing fits", TRUE, "the element 'Code' is missing", "Code="},
    };
    for (const MatchCase& c : cases) {
        CElementDefinition definition;
        ASSERT_EQ(definition.Parse(c.definition), "") << c.definition;
        EXPECT_EQ(definition.Match(c.text, c.stripQuotes), c.problem) << c.definition << " on " << c.text;
        EXPECT_EQ(DescribeValues(definition), c.values) << c.definition << " on " << c.text;
    }
}

TEST(ElementDefinitionMatch, AMatchClearsTheValuesOfTheLastOne)
{
    CElementDefinition definition;
    ASSERT_EQ(definition.Parse("A-*-0\nB-*-0"), "");
    EXPECT_EQ(definition.Match("one\ntwo", FALSE), "");
    EXPECT_EQ(definition.Match("three", FALSE), "");
    EXPECT_EQ(DescribeValues(definition), "A=three|B=");
}

struct LiteralCase {
    const char* literal;
    const char* text;
    BOOL matches;
    const char* rest;
};

TEST(ElementItemMatch, LiteralsMatchTheirFrontOrTheirTextWithoutTrailingBlanks)
{
    const LiteralCase cases[] = {
        {", ", ", x", TRUE, "x"}, {", ", ",", TRUE, ""},  {", ", ",x", TRUE, "x"}, {", ", "", TRUE, ""},
        {" ", "x", FALSE, "x"},   {"-", "x", FALSE, "x"}, {"--G", "--", TRUE, ""}, {"--G", "-x", FALSE, "-x"},
    };
    for (const LiteralCase& c : cases) {
        CElementItem item;
        item.m_strLiteral = c.literal;
        CString text = c.text;
        EXPECT_EQ(item.MatchFront(text, nullptr), c.matches) << c.literal << " on " << c.text;
        EXPECT_EQ(text, c.rest) << c.literal << " on " << c.text;
    }
}

TEST(ElementItemCheckLength, MessagesForMissingShortAndLongValues)
{
    CElementItem item;
    item.m_strName = "Code";
    item.m_nMinimum = 2;
    item.m_nMaximum = 4;
    item.m_strValue = "";
    EXPECT_EQ(item.CheckLength(), "the element 'Code' is missing");
    item.m_strValue = "1";
    EXPECT_EQ(item.CheckLength(),
              "the element 'Code' is too short (it is 1 "
              "characters long, the minimum required is 2)");
    item.m_strValue = "12345";
    EXPECT_EQ(item.CheckLength(),
              "the element 'Code' is too long (it is 5 "
              "characters long, the maximum allowed is 4)");
    item.m_strValue = "12";
    EXPECT_EQ(item.CheckLength(), "");
    item.m_nMinimum = 0;
    item.m_nMaximum = 0;
    item.m_strValue = "";
    EXPECT_EQ(item.CheckLength(), "");

    CElementItem literal;
    literal.m_strLiteral = "-";
    literal.m_nMinimum = 3;
    EXPECT_EQ(literal.CheckLength(), "");
}

struct ReferenceCase {
    const char* text;
    BOOL valid;
    const char* name;
    BOOL prefix;
    BOOL negate;
};

TEST(ElementReference, ReadsNegationAndPrefix)
{
    const ReferenceCase cases[] = {
        {"Street1", TRUE, "Street1", FALSE, FALSE},
        {" ! Country ", TRUE, "Country", FALSE, TRUE},
        {"Street*", TRUE, "Street", TRUE, FALSE},
        {"! Street * ", TRUE, "Street", TRUE, TRUE},
        {"*", FALSE, "", TRUE, FALSE},
        {"!", FALSE, "", FALSE, TRUE},
        {"!*", FALSE, "", TRUE, TRUE},
        {"", FALSE, "", FALSE, FALSE},
        {nullptr, FALSE, "", FALSE, FALSE},
    };
    for (const ReferenceCase& c : cases) {
        CString name = "old";
        BOOL prefix = 7;
        BOOL negate = 7;
        EXPECT_EQ(ParseElementReference(c.text, name, prefix, negate), c.valid) << (c.text ? c.text : "null");
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_EQ(negate, c.negate);
    }
}

struct FindCase {
    const char* name;
    int start;
    BOOL prefix;
    BOOL negate;
    int index;
};

TEST(ElementDefinitionFind, FindsByNameIgnoringCaseByPrefixAndNegated)
{
    CElementDefinition definition;
    // Items: 0 "+", 1 CountryCode, 2 " ", 3 Area, 4 "-", 5 Num.
    ASSERT_EQ(definition.Parse("+CountryCode/#/1 Area/#/1-Num/*/1"), "");
    const FindCase cases[] = {
        {"area", 0, FALSE, FALSE, 3},       {"Area", 4, FALSE, FALSE, -1},        {"Count", 0, FALSE, FALSE, -1},
        {"count", 0, TRUE, FALSE, 1},       {"CountryCodeX", 0, TRUE, FALSE, -1}, {"N", 0, TRUE, FALSE, 5},
        {"CountryCode", 0, FALSE, TRUE, 0}, {"CountryCode", 1, FALSE, TRUE, 2},   {"", 2, FALSE, TRUE, 2},
        {"", 0, FALSE, FALSE, -1},          {"Num", 6, FALSE, FALSE, -1},         {"Num", -3, FALSE, FALSE, 5},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(definition.FindElement(c.name, c.start, c.prefix, c.negate), c.index) << c.name << " " << c.start;
    EXPECT_EQ(definition.GetValue(-1), "");
    EXPECT_EQ(definition.GetValue(6), "");
}

TEST(ElementChar, ClassesOfTheCodePage)
{
    EXPECT_TRUE(IsElementChar(ELEMENT_DIGITS, '7'));
    EXPECT_FALSE(IsElementChar(ELEMENT_DIGITS, 'a'));
    EXPECT_TRUE(IsElementChar(ELEMENT_LETTERS, '\xE9')); // e acute
    EXPECT_FALSE(IsElementChar(ELEMENT_LETTERS, '7'));
    EXPECT_TRUE(IsElementChar(ELEMENT_LETTERS_OR_DIGITS, '7'));
    EXPECT_FALSE(IsElementChar(ELEMENT_LETTERS_OR_DIGITS, '-'));
    EXPECT_TRUE(IsElementChar(ELEMENT_ANY, '-'));
    EXPECT_FALSE(IsElementChar(4, 'a'));
    EXPECT_FALSE(IsElementChar(-1, 'a'));
}

} // namespace
