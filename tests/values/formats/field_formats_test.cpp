/*
 * Checks the built-in address, phone and text pedigree formats, the filling of a settings map with
 * defaults, and the settings string, equality, value check and element extraction of CFieldFormat.
 * The matching tests fetch a format by name, parse its definition into a CElementDefinition, match
 * a sample text against it and compare the problem message and the element values as plain
 * strings. Parsing has to come before matching, and matching before the values are read, because
 * the values live in the parsed items. The settings tests work on a CMapStringToString from format
 * name to settings string. Expected texts are spelled out in tables, so a changed definition, name
 * or message shows up as a failed comparison.
 */
#include "values/formats/element_definitions.h"
#include "values/formats/field_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The built-in item of a category by name (the text pedigree category with the
// writer below).
CFieldFormat BuiltIn(int category, const char* name);

// Stands in for the pedigree output's writer: a sideways tree of the right
// shape, one line per animal with its path, the required titled name and an
// optional date of birth.
CString TestPedigreeWriter(int generations)
{
    // In the source "\\\\--" is two backslashes in the text, and the definition parser keeps a
    // doubled backslash as one literal backslash, so the line fits a pasted "\--Daisy".
    CString text;
    // The generation count lands behind the last element, for example "Ignore-*-0-0 3". It is
    // there so that the definitions for different counts differ and a test can tell which count
    // the writer was called with. The blank before it is no separator for a parameter, so the
    // parser reads " 3" as a literal.
    text.Format("/--S_TitledName-*-1-0, S_DateOfBirth-*-0-0\n"
                "_TitledName-*-1-0, _DateOfBirth-*-0-0\n"
                "\\\\--D_TitledName-*-1-0, D_DateOfBirth-*-0-0\n"
                "Ignore-*-0-0 %d",
                generations);
    return text;
}

// Searches the freshly made list for an exact name and returns a copy, since the list ends with
// the loop. Country 33 is fixed because the callers look at definitions and examples, not at which
// item is flagged as the default.
CFieldFormat BuiltIn(int category, const char* name)
{
    for (const CBuiltInFieldFormat& item : MakeBuiltInFieldFormats(category, 33, TestPedigreeWriter)) {
        if (item.name == name)
            return item.format;
    }
    // The function returns a value, so a fatal ASSERT cannot be used here. The failure is recorded
    // and the caller goes on with a default format whose definition is empty, which then fails its
    // value comparison too.
    ADD_FAILURE() << "no built-in format " << name;
    return CFieldFormat();
}

// Joins the elements in definition order and leaves literals out. An element without a value still
// appears, as in "Area=123|Num=", so a test also sees which elements the match did not fill.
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

// One text matched against one built-in format. The text and the values are std::string because
// the long street case builds both at run time by concatenation, and the row has to own the
// result.
struct BuiltInCase {
    int category;
    const char* name;
    std::string text;
    // The exact message from the match; an empty string means that the text fits.
    const char* problem;
    // The state of the elements after the match, in the form DescribeValues gives. It is compared
    // for failing texts as well, since the elements filled before a problem keep their values.
    std::string values;
};

// Long enough to show that a maximum of 0 sets no limit: Street1-*-1 has a minimum of 1 and no
// maximum given, and takes the 300 characters whole.
const std::string kLongStreet(300, 'x');

// Every built-in address and phone format on its own example and on awkward
// texts.
TEST(BuiltInFieldFormats, AddressAndPhoneFormatsTakeTextsApart)
{
    // Short names that keep the table rows narrow.
    const int A = FIELD_FORMAT_ADDRESS;
    const int P = FIELD_FORMAT_PHONE;
    const BuiltInCase cases[] = {
        {A, "USA-2line", "123 Main Street\nBloggsville, CA 12345", "",
         "Street1=123 Main "
         "Street|TownOrCity=Bloggsville|StateOrRegion=CA|ZipOrPostcode=12345"},
        {A, "USA-2line", "123 Main Street\r\nBloggsville, CA 12345", "",
         "Street1=123 Main "
         "Street|TownOrCity=Bloggsville|StateOrRegion=CA|ZipOrPostcode=12345"},
        // The ZIP code may be missing.
        {A, "USA-2line", "123 Main Street\nBloggsville, CA", "",
         "Street1=123 Main "
         "Street|TownOrCity=Bloggsville|StateOrRegion=CA|ZipOrPostcode="},
        // Without the comma the town takes the whole line.
        {A, "USA-2line", "123 Main Street\nBloggsville CA 12345",
         "in line 2, unable to match element 'StateOrRegion' against the "
         "supplied data",
         "Street1=123 Main Street|TownOrCity=Bloggsville CA "
         "12345|StateOrRegion=|ZipOrPostcode="},
        // A state of two words: the blank ends it, the rest goes to the ZIP code.
        {A, "USA-2line", "1 Elm Road\nSalt Lake City, New Mexico 87101", "",
         "Street1=1 Elm Road|TownOrCity=Salt Lake "
         "City|StateOrRegion=New|ZipOrPostcode=Mexico 87101"},
        {A, "USA-2line", "123 Main Street", "the element 'TownOrCity' is missing",
         "Street1=123 Main Street|TownOrCity=|StateOrRegion=|ZipOrPostcode="},
        {A, "USA-2line", "", "the element 'Street1' is missing", "Street1=|TownOrCity=|StateOrRegion=|ZipOrPostcode="},
        // Lines beyond the definition are not looked at.
        {A, "USA-2line", "123 Main Street\nBloggsville, CA 12345\nUSA", "",
         "Street1=123 Main "
         "Street|TownOrCity=Bloggsville|StateOrRegion=CA|ZipOrPostcode=12345"},
        {A, "USA-2line", kLongStreet + "\nBloggsville, CA 12345", "",
         "Street1=" + kLongStreet + "|TownOrCity=Bloggsville|StateOrRegion=CA|ZipOrPostcode=12345"},
        {A, "USA-3line", "123 Main Street\nBloggsville, CA\n12345", "",
         "Street1=123 Main "
         "Street|TownOrCity=Bloggsville|StateOrRegion=CA|ZipOrPostcode=12345"},
        {A, "USA-3line", "123 Main Street\nBloggsville CA\n12345",
         "in line 2, unable to match element 'StateOrRegion' against the "
         "supplied data",
         "Street1=123 Main Street|TownOrCity=Bloggsville "
         "CA|StateOrRegion=|ZipOrPostcode=12345"},
        {A, "USA-3line", "123 Main Street\nBloggsville, CA", "",
         "Street1=123 Main "
         "Street|TownOrCity=Bloggsville|StateOrRegion=CA|ZipOrPostcode="},
        {A, "USA-4line", "Apt. 5\n123 Main Street\nBloggsville, CA\n12345", "",
         "Street1=Apt. 5|Street2=123 Main "
         "Street|TownOrCity=Bloggsville|StateOrRegion=CA|ZipOrPostcode=12345"},
        // One street line short: every later line lands one element early.
        {A, "USA-4line", "123 Main Street\nBloggsville, CA\n12345",
         "in line 3, unable to match element 'StateOrRegion' against the "
         "supplied data",
         "Street1=123 Main Street|Street2=Bloggsville, "
         "CA|TownOrCity=12345|StateOrRegion=|ZipOrPostcode="},
        {A, "USA-5line", "Apt. 5\n123 Main Street\nBloggsville\nBig City, CA\n12345", "",
         "Street1=Apt. 5|Street2=123 Main "
         "Street|Street3=Bloggsville|TownOrCity=Big City|StateOrRegion=CA|"
         "ZipOrPostcode=12345"},
        {A, "UK-3line", "123 High Street\nMytown\nAnycounty, AB1 2CD", "",
         "Street1=123 High "
         "Street|TownOrCity=Mytown|StateOrRegion=Anycounty|ZipOrPostcode=AB1 "
         "2CD"},
        {A, "UK-3line", "123 High Street\nMytown\nAnycounty", "",
         "Street1=123 High "
         "Street|TownOrCity=Mytown|StateOrRegion=Anycounty|ZipOrPostcode="},
        {A, "UK-3line", "123 High Street\nMytown\nAnycounty,", "",
         "Street1=123 High "
         "Street|TownOrCity=Mytown|StateOrRegion=Anycounty|ZipOrPostcode="},
        {A, "UK-3line", "  123 High Street  \nMytown\n Anycounty ,  AB1 2CD  ", "",
         "Street1=123 High "
         "Street|TownOrCity=Mytown|StateOrRegion=Anycounty|ZipOrPostcode=AB1 "
         "2CD"},
        {A, "UK-4line", "123 High Street\nMyvillage\nMytown\nAnycounty, AB1 2CD", "",
         "Street1=123 High "
         "Street|Street2=Myvillage|TownOrCity=Mytown|StateOrRegion=Anycounty|"
         "ZipOrPostcode=AB1 2CD"},
        {A, "UK-4line", "123 High Street\n\nMytown\nAnycounty, AB1 2CD",
         "in line 2, unable to match element 'Street2' against the supplied data",
         "Street1=123 High "
         "Street|Street2=|TownOrCity=Mytown|StateOrRegion=Anycounty|"
         "ZipOrPostcode=AB1 2CD"},
        {A, "UK-5line", "Little Cottage\n123 High Street\nMyvillage\nMytown\nAnycounty, AB1 2CD", "",
         "Street1=Little Cottage|Street2=123 High "
         "Street|Street3=Myvillage|TownOrCity=Mytown|"
         "StateOrRegion=Anycounty|ZipOrPostcode=AB1 2CD"},
        {A, "International-4line", "123 Main Street\nMytown\nMyregion, POSTAL-CODE\nMycountry", "",
         "Street1=123 Main "
         "Street|TownOrCity=Mytown|StateOrRegion=Myregion|ZipOrPostcode=POSTAL-"
         "CODE|"
         "Country=Mycountry"},
        {A, "International-4line", "123 Main Street\nMytown\nMyregion, POSTAL-CODE", "the element 'Country' is missing",
         "Street1=123 Main "
         "Street|TownOrCity=Mytown|StateOrRegion=Myregion|ZipOrPostcode=POSTAL-"
         "CODE|Country="},
        {A, "International-5line", "123 Main Street\nMyvillage\nMytown\nMyregion, POSTAL-CODE\nMycountry", "",
         "Street1=123 Main "
         "Street|Street2=Myvillage|TownOrCity=Mytown|StateOrRegion=Myregion|"
         "ZipOrPostcode=POSTAL-CODE|Country=Mycountry"},
        // The third street comes after the town in this one.
        {A, "International-6line",
         "Apt. 124\n123 Main Street\nMyvillage\nMytown\nMyregion, "
         "POSTAL-CODE\nMycountry",
         "",
         "Street1=Apt. 124|Street2=123 Main "
         "Street|TownOrCity=Myvillage|Street3=Mytown|StateOrRegion=Myregion|"
         "ZipOrPostcode=POSTAL-CODE|Country=Mycountry"},

        {P, "Area-Num", "123-4567", "", "Area=123|Num=4567"},
        {P, "Area-Num", "123-4567 ext. 89", "", "Area=123|Num=4567 ext. 89"},
        {P, "Area-Num", "123 - 4567",
         "'-' was expected but not seen (this could be caused by an earlier "
         "inconsistency in the data)",
         "Area=123|Num="},
        {P, "Area-Num", "4567", "unable to match element 'Num' against the supplied data", "Area=4567|Num="},
        {P, "Area-Num", "(01987)-654321", "unable to match element 'Area' against the supplied data", "Area=|Num="},
        {P, "Area Num", "123 4567", "", "Area=123|Num=4567"},
        {P, "Area Num", "01987 654321", "", "Area=01987|Num=654321"},
        {P, "Area Num", "01987  654321", "", "Area=01987|Num=654321"},
        {P, "Area Num", "654321", "unable to match element 'Num' against the supplied data", "Area=654321|Num="},
        {P, "Area-Exchg-Num", "123-456-7890", "", "Area=123|Num1=456|Num2=7890"},
        {P, "Area-Exchg-Num", "123-456-7890-12", "", "Area=123|Num1=456|Num2=7890-12"},
        {P, "Area-Exchg-Num", "123-4567", "unable to match element 'Num2' against the supplied data",
         "Area=123|Num1=4567|Num2="},
        {P, "Area Exchg Num", "123 456 7890", "", "Area=123|Num1=456|Num2=7890"},
        {P, "Area Exchg Num", "123 456-7890",
         "' ' was expected but not seen (this could be caused by an earlier "
         "inconsistency in the data)",
         "Area=123|Num1=456|Num2="},
        {P, "Country Area-Num", "+44 1987-654321", "", "CountryCode=44|Area=1987|Num=654321"},
        {P, "Country Area-Num", "01987-654321", "'+' was expected but not seen", "CountryCode=|Area=|Num="},
        {P, "Country Area-Num", "+44 (0)1987-654321", "unable to match element 'Area' against the supplied data",
         "CountryCode=44|Area=|Num="},
        {P, "Country Area Num", "+44 1987 654321", "", "CountryCode=44|Area=1987|Num=654321"},
        {P, "Country Area Num", "+44", "unable to match element 'Area' against the supplied data",
         "CountryCode=44|Area=|Num="},
        {P, "Country Area-Exchg-Num", "+44 123-456-7890", "", "CountryCode=44|Area=123|Num1=456|Num2=7890"},
        {P, "Country Area Exchg Num", "+44 123 456 7890", "", "CountryCode=44|Area=123|Num1=456|Num2=7890"},
        {P, "Country Area Exchg Num", "+1 800 555 0199 x12", "", "CountryCode=1|Area=800|Num1=555|Num2=0199 x12"},
    };
    // A new CElementDefinition per row keeps the values of one case from showing up in the next.
    for (const BuiltInCase& c : cases) {
        const CFieldFormat format = BuiltIn(c.category, c.name);
        CElementDefinition definition;
        // Fatal on purpose: a definition that does not parse holds no items, so the comparisons
        // after it would only repeat the same fault in a misleading form.
        ASSERT_EQ(definition.Parse(format.m_strDefinition), "") << c.name;
        // Quote stripping is off, so the first text line must meet the first definition line. With
        // it on, lines before the first fitting one would be passed over and a case such as
        // "01987-654321" without its "+" would get another message.
        EXPECT_EQ(definition.Match(c.text.c_str(), FALSE), c.problem) << c.name << " on " << c.text;
        EXPECT_EQ(DescribeValues(definition), c.values) << c.name << " on " << c.text;
        // The check of a value answers the same problem.
        if (!c.text.empty()) {
            // Empty texts are left out because the two calls differ there: Match reports that
            // 'Street1' is missing, while CheckData accepts an empty value.
            EXPECT_EQ(format.CheckData(c.text.c_str()), c.problem) << c.name << " on " << c.text;
        }
    }
}

// Runs pasted pedigrees through definitions made by TestPedigreeWriter. The formats for upper case
// and title case names give the same values as the plain one, "Champion Rex" included: matching
// leaves the letters as they are, and the case parameter is just carried along in the definition.
TEST(BuiltInFieldFormats, TextPedigreeFormatsReadPastedPedigrees)
{
    struct Case {
        const char* name;
        const char* text;
        // Passed on to Match. It decides both whether shared "> " marks are cut off and whether
        // leading lines that do not fit are passed over.
        BOOL stripQuotes;
        const char* problem;
        const char* values;
    };
    // The result shared by the cases that fit completely. Ignore is on the fourth definition line,
    // which these three-line texts do not reach; its minimum is 0, so it stays empty without a
    // problem.
    const char* const full = "S_TitledName=Champion Rex|S_DateOfBirth=01/02/2019|_TitledName=Bella of "
                             "Hill|"
                             "_DateOfBirth=03/04/2021|D_TitledName=Daisy|D_DateOfBirth=05/06/"
                             "2018|Ignore=";
    const Case cases[] = {
        {"VL Importable Text Pedigree - 2 Gen",
         "/--Champion Rex, 01/02/2019\nBella of Hill, 03/04/2021\n\\--Daisy, "
         "05/06/2018",
         FALSE, "", full},
        // A greeting before the pedigree is passed over when quotes are stripped.
        {"VL Importable Text Pedigree - 2 Gen - UPPER CASE names",
         "Hi, here it is:\n/--Champion Rex, 01/02/2019\nBella of Hill, "
         "03/04/2021\n\\--Daisy, 05/06/2018",
         TRUE, "", full},
        {"VL Importable Text Pedigree - 2 Gen - Title Case names",
         "> /--Champion Rex, 01/02/2019\n> Bella of Hill, 03/04/2021\n> "
         "\\--Daisy, 05/06/2018",
         TRUE, "", full},
        {"VL Importable Text Pedigree - 2 Gen",
         "> /--Champion Rex, 01/02/2019\n> Bella of Hill, 03/04/2021\n> "
         "\\--Daisy, 05/06/2018",
         FALSE, "in line 1, '/--' was expected but not seen",
         "S_TitledName=|S_DateOfBirth=|_TitledName=> Bella of "
         "Hill|_DateOfBirth=03/04/2021|D_TitledName=|"
         "D_DateOfBirth=|Ignore="},
        // Dates are optional, names are not.
        {"VL Importable Text Pedigree - 3 Gen", "/--Champion Rex\nBella of Hill\n\\--Daisy", FALSE, "",
         "S_TitledName=Champion Rex|S_DateOfBirth=|_TitledName=Bella of "
         "Hill|_DateOfBirth=|D_TitledName=Daisy|"
         "D_DateOfBirth=|Ignore="},
        {"VL Importable Text Pedigree - 3 Gen", "/--Champion Rex\nBella of Hill", FALSE,
         "the element 'D_TitledName' is missing",
         "S_TitledName=Champion Rex|S_DateOfBirth=|_TitledName=Bella of "
         "Hill|_DateOfBirth=|D_TitledName=|"
         "D_DateOfBirth=|Ignore="},
        // A required name does not stop at the comma before it holds a character,
        // so it swallows the date.
        {"VL Importable Text Pedigree - 3 Gen", "/--, 01/02/2019\nBella of Hill\n\\--Daisy", FALSE, "",
         "S_TitledName=, 01/02/2019|S_DateOfBirth=|_TitledName=Bella of "
         "Hill|_DateOfBirth=|D_TitledName=Daisy|"
         "D_DateOfBirth=|Ignore="},
    };
    for (const Case& c : cases) {
        const CFieldFormat format = BuiltIn(FIELD_FORMAT_TEXT_PEDIGREE, c.name);
        CElementDefinition definition;
        ASSERT_EQ(definition.Parse(format.m_strDefinition), "") << c.name;
        // The match fills the items of the definition, so the values are read afterwards from the
        // same object.
        EXPECT_EQ(definition.Match(c.text, c.stripQuotes), c.problem) << c.name << " on " << c.text;
        EXPECT_EQ(DescribeValues(definition), c.values) << c.name << " on " << c.text;
    }
}

// The list is three series of four, for 2 to 5 generations: index i belongs to series i / 4 and
// has 2 + i % 4 generations. Index 5 is therefore the second series with 3 generations, and index
// 11 the third series with 5.
TEST(BuiltInFieldFormats, TextPedigreeSeriesCarryTheCaseParameter)
{
    const auto items = MakeBuiltInFieldFormats(FIELD_FORMAT_TEXT_PEDIGREE, 1, TestPedigreeWriter);
    // The order counts, since names are compared index by index.
    const char* const names[] = {
        "VL Importable Text Pedigree - 2 Gen",
        "VL Importable Text Pedigree - 3 Gen",
        "VL Importable Text Pedigree - 4 Gen",
        "VL Importable Text Pedigree - 5 Gen",
        "VL Importable Text Pedigree - 2 Gen - UPPER CASE names",
        "VL Importable Text Pedigree - 3 Gen - UPPER CASE names",
        "VL Importable Text Pedigree - 4 Gen - UPPER CASE names",
        "VL Importable Text Pedigree - 5 Gen - UPPER CASE names",
        "VL Importable Text Pedigree - 2 Gen - Title Case names",
        "VL Importable Text Pedigree - 3 Gen - Title Case names",
        "VL Importable Text Pedigree - 4 Gen - Title Case names",
        "VL Importable Text Pedigree - 5 Gen - Title Case names",
    };
    // Fatal because the code below indexes both lists by position, up to 11.
    ASSERT_EQ(items.size(), 12u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].name, names[i]);
        // Pedigree formats come without an example, and with flag 0 none of them is marked as the
        // default.
        EXPECT_EQ(items[i].format.m_strExample, "");
        EXPECT_EQ(items[i].format.m_nFlag, 0);
        EXPECT_EQ(items[i].format.m_nNumber, 85);
    }
    // The plain series passes the writer's text through unchanged; the trailing 3 confirms the
    // generation count.
    EXPECT_EQ(items[1].format.m_strDefinition, TestPedigreeWriter(3));
    // The parameter "-#1#" is added behind the counts of the three titled names and nowhere else;
    // the dates of birth and Ignore stay as the writer gave them. The third series does the same
    // with 4.
    EXPECT_EQ(items[5].format.m_strDefinition,
              "/--S_TitledName-*-1-0-#1#, S_DateOfBirth-*-0-0\n_TitledName-*-1-0-#1#, "
              "_DateOfBirth-*-0-0\n"
              "\\\\--D_TitledName-*-1-0-#1#, D_DateOfBirth-*-0-0\nIgnore-*-0-0 3");
    EXPECT_EQ(items[11].format.m_strDefinition,
              "/--S_TitledName-*-1-0-#4#, S_DateOfBirth-*-0-0\n_TitledName-*-1-0-#4#, "
              "_DateOfBirth-*-0-0\n"
              "\\\\--D_TitledName-*-1-0-#4#, D_DateOfBirth-*-0-0\nIgnore-*-0-0 5");
    CElementDefinition definition;
    ASSERT_EQ(definition.Parse(items[9].format.m_strDefinition), "");
    // Parsing must give the parameter without its "#" quotes. The search starts at item 0 and
    // compares whole names, so it passes S_TitledName, which stands earlier and merely ends in the
    // same text.
    EXPECT_EQ(definition.GetItem(definition.FindElement("_TitledName", 0, FALSE, FALSE)).m_strParameter, "4");

    // Without the pedigree writer there is nothing to make.
    EXPECT_TRUE(MakeBuiltInFieldFormats(FIELD_FORMAT_TEXT_PEDIGREE, 1, nullptr).empty());
}

// The built-in texts, character for character.
TEST(BuiltInFieldFormats, DefinitionsAndExamplesAreExact)
{
    // One built-in item as it must come out, compared by position in the list.
    struct Expected {
        const char* name;
        const char* definition;
        const char* example;
    };
    // The rows follow the order in which the formats are made, starting with "Not Used", whose
    // empty definition asks nothing of a value. Inserting, removing or moving a built-in format
    // means changing this table at the same place.
    const Expected address[] = {
        {"Not Used", "", ""},
        {"USA-2line", "Street1-*-1\nTownOrCity-*-1,StateOrRegion-*-1 ZipOrPostcode-*-0",
         "123 Main Street\nBloggsville, CA 12345"},
        {"USA-3line", "Street1-*-1\nTownOrCity-*-1,StateOrRegion-*-1\nZipOrPostcode-*-0",
         "123 Main Street\nBloggsville, CA\n12345"},
        {"USA-4line",
         "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1,StateOrRegion-*-"
         "1\nZipOrPostcode-*-0",
         "Apt. 5\n123 Main Street\nBloggsville, CA\n12345"},
        {"USA-5line",
         "Street1-*-1\nStreet2-*-1\nStreet3-*-1\nTownOrCity-*-1,StateOrRegion-*-"
         "1\nZipOrPostcode-*-0",
         "Apt. 5\n123 Main Street\nBloggsville\nBig City, CA\n12345"},
        {"UK-3line", "Street1-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0",
         "123 High Street\nMytown\nAnycounty, AB1 2CD"},
        {"UK-4line",
         "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,"
         "ZipOrPostcode-*-0",
         "123 High Street\nMyvillage\nMytown\nAnycounty, AB1 2CD"},
        {"UK-5line",
         "Street1-*-1\nStreet2-*-1\nStreet3-*-1\nTownOrCity-*-1\nStateOrRegion-*-"
         "1,ZipOrPostcode-*-0",
         "Little Cottage\n123 High Street\nMyvillage\nMytown\nAnycounty, AB1 "
         "2CD"},
        {"International-4line",
         "Street1-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-"
         "0\nCountry-*-1",
         "123 Main Street\nMytown\nMyregion, POSTAL-CODE\nMycountry"},
        {"International-5line",
         "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,"
         "ZipOrPostcode-*-0\nCountry-*-1",
         "123 Main Street\nMyvillage\nMytown\nMyregion, POSTAL-CODE\nMycountry"},
        {"International-6line",
         "Street1-*-1\nStreet2-*-1\nTownOrCity-*-1\nStreet3-*-1\nStateOrRegion-*-"
         "1,ZipOrPostcode-*-0\nCountry-*-1",
         "Apt. 124\n123 Main Street\nMyvillage\nMytown\nMyregion, "
         "POSTAL-CODE\nMycountry"},
    };
    // The inner number groups take digits, while the last one takes any characters with a minimum
    // of 1. That is what lets a tail such as "7890-12" or "0199 x12" stay in the last element.
    const Expected phone[] = {
        {"Not Used", "", ""},
        {"Area-Num", "Area/#/1-Num/*/1", "123-4567"},
        {"Area Num", "Area/#/1 Num/*/1", "123 4567"},
        {"Area-Exchg-Num", "Area/#/1-Num1/#/1-Num2/*/1", "123-456-7890"},
        {"Area Exchg Num", "Area/#/1 Num1/#/1 Num2/*/1", "123 456 7890"},
        {"Country Area-Num", "+CountryCode/#/1 Area/#/1-Num/*/1", "+44 1987-654321"},
        {"Country Area Num", "+CountryCode/#/1 Area/#/1 Num/*/1", "+44 1987 654321"},
        {"Country Area-Exchg-Num", "+CountryCode/#/1 Area/#/1-Num1/#/1-Num2/*/1", "+44 123-456-7890"},
        {"Country Area Exchg Num", "+CountryCode/#/1 Area/#/1 Num1/#/1 Num2/*/1", "+44 123 456 7890"},
    };
    // Takes a pointer and a count because the two tables differ in length, 11 rows and 9. A failed
    // ASSERT leaves just this lambda, so a wrong address list does not keep the phone list from
    // being checked.
    const auto check = [](int category, const Expected* expected, std::size_t count) {
        // No writer is passed: address and phone formats are made without one, unlike the pedigree
        // formats.
        const auto items = MakeBuiltInFieldFormats(category, 1, nullptr);
        ASSERT_EQ(items.size(), count);
        CStringArray fixed;
        // The fixed names come from a separate call, and the loop below holds them to the names of
        // the items made, in the same order. If the two drift apart, the comparison fails.
        GetFixedFieldFormatNames(category, fixed);
        ASSERT_EQ(fixed.GetSize(), static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(items[i].name, expected[i].name);
            EXPECT_EQ(fixed[static_cast<int>(i)], expected[i].name);
            EXPECT_EQ(items[i].format.m_strDefinition, expected[i].definition) << expected[i].name;
            EXPECT_EQ(items[i].format.m_strExample, expected[i].example) << expected[i].name;
            EXPECT_EQ(items[i].format.m_nNumber, 85);
            // Each example fits its own format.
            EXPECT_EQ(items[i].format.CheckData(expected[i].example), "") << expected[i].name;
        }
    };
    check(FIELD_FORMAT_ADDRESS, address, std::size(address));
    check(FIELD_FORMAT_PHONE, phone, std::size(phone));

    // Starts with an entry of its own to show that the names are added behind what the array
    // already holds. For text pedigrees that is the single name "Not Used", although the list of
    // pedigree items itself contains no such item.
    CStringArray fixed;
    fixed.Add("Base");
    GetFixedFieldFormatNames(FIELD_FORMAT_TEXT_PEDIGREE, fixed);
    ASSERT_EQ(fixed.GetSize(), 2);
    EXPECT_EQ(fixed[0], "Base");
    EXPECT_EQ(fixed[1], "Not Used");
}

// Looks at the default from two sides: the name found in a filled settings map, and the number of
// flagged items in the list made for the same country.
TEST(BuiltInFieldFormats, TheDefaultFollowsTheCountry)
{
    struct Case {
        int category;
        int country;
        const char* defaultName;
    };
    // Countries 1 and 2 share the USA choices, 44 gets the UK ones and 33 the international ones.
    // Pedigree formats have no flagged item, so the lookup falls back to "Not Used".
    const Case cases[] = {
        {FIELD_FORMAT_ADDRESS, 1, "USA-3line"},       {FIELD_FORMAT_ADDRESS, 2, "USA-3line"},
        {FIELD_FORMAT_ADDRESS, 44, "UK-3line"},       {FIELD_FORMAT_ADDRESS, 33, "International-4line"},
        {FIELD_FORMAT_PHONE, 1, "Area-Exchg-Num"},    {FIELD_FORMAT_PHONE, 2, "Area-Exchg-Num"},
        {FIELD_FORMAT_PHONE, 44, "Area Num"},         {FIELD_FORMAT_PHONE, 33, "Country Area-Num"},
        {FIELD_FORMAT_TEXT_PEDIGREE, 44, "Not Used"},
    };
    for (const Case& c : cases) {
        // A new map per case matters, because filling keeps items that load; a map reused for
        // another country would still hold the flag of the earlier one.
        CMapStringToString settings;
        AddDefaultFieldFormats(c.category, c.country, TestPedigreeWriter, settings);
        EXPECT_EQ(GetDefaultFieldFormatName(settings), c.defaultName) << c.category << " " << c.country;
        // Counts the flagged items because the name lookup alone would not reveal a second one.
        // Address and phone lists must have exactly one, the pedigree list none.
        int flagged = 0;
        for (const CBuiltInFieldFormat& item : MakeBuiltInFieldFormats(c.category, c.country, TestPedigreeWriter))
            flagged += item.format.m_nFlag != 0 ? 1 : 0;
        EXPECT_EQ(flagged, c.category == FIELD_FORMAT_TEXT_PEDIGREE ? 0 : 1);
    }
}

// Fills an empty map for country 44, then edits, damages and removes one item each and fills again
// for country 1. The second run may write just the damaged and the removed item.
TEST(BuiltInFieldFormats, FillingDefaultsKeepsEditsAndRestoresDamage)
{
    CMapStringToString settings;
    CStringArray written;
    // The map is empty, so the 11 address formats are written and reported, "Not Used" among them.
    // For country 44 the flag goes to UK-3line.
    AddDefaultFieldFormats(FIELD_FORMAT_ADDRESS, 44, nullptr, settings, &written);
    EXPECT_EQ(written.GetSize(), 11);
    EXPECT_EQ(settings.GetCount(), 11);

    // The user edited USA-3line; it stays when the defaults are filled in again.
    CFieldFormat edited;
    // USA-3line loads with flag 0 here, because another item is the default for country 44. That
    // flag is saved again with the edit and decides the last default check.
    ASSERT_TRUE(edited.LoadNamed(settings, "USA-3line"));
    edited.SetText("Street1-*-1\nTownOrCity-*-1");
    // The edit changes a loaded object; it reaches the settings when its string is stored under
    // the same name.
    settings.SetAt("USA-3line", edited.ToString());
    // UK-3line is damaged, USA-2line missing.
    settings.SetAt("UK-3line", "a4,1,");
    settings.RemoveKey("USA-2line");

    // Emptied so that the size and the positions checked below belong to the second run alone.
    written.RemoveAll();
    AddDefaultFieldFormats(FIELD_FORMAT_ADDRESS, 1, nullptr, settings, &written);
    ASSERT_EQ(written.GetSize(), 2);
    // The names come in the order of the built-in list, where USA-2line stands before UK-3line,
    // not in the order in which the items were spoiled.
    EXPECT_EQ(written[0], "USA-2line");
    EXPECT_EQ(written[1], "UK-3line");

    CFieldFormat format;
    ASSERT_TRUE(format.LoadNamed(settings, "USA-3line"));
    EXPECT_EQ(format.m_strDefinition, "Street1-*-1\nTownOrCity-*-1");
    // Country 1 would make USA-3line the default, but an item that loads is left untouched, its
    // flag included.
    EXPECT_EQ(format.m_nFlag, 0);
    // The restored item takes the flag the country now gives it.
    ASSERT_TRUE(format.LoadNamed(settings, "UK-3line"));
    EXPECT_EQ(format.m_strDefinition, "Street1-*-1\nTownOrCity-*-1\nStateOrRegion-*-1,ZipOrPostcode-*-0");
    EXPECT_EQ(format.m_nFlag, 0);
    // Nothing is flagged any more: UK-3line was the default for country 44 but was rewritten with
    // flag 0 for country 1, and the edited USA-3line kept its 0. The lookup therefore answers "Not
    // Used".
    EXPECT_EQ(GetDefaultFieldFormatName(settings), "Not Used");

    // Format names are looked up with their exact case, unlike the element names inside a format.
    EXPECT_FALSE(format.LoadNamed(settings, "usa-3line"));
    EXPECT_FALSE(format.LoadNamed(settings, "Nowhere"));
}

// Fixes the stored form byte by byte, since settings already saved must stay readable, then reads
// good and bad strings back.
TEST(FieldFormatSettings, SettingsStringBytesAndOlderForm)
{
    CFieldFormat format;
    format.SetText("Area/#/1-Num/*/1");
    format.SetExample("123-4567");
    format.m_nFlag = 1;
    // After "a4" come the lengths of four fields, 1, 16, 1 and 8, and then the fields themselves
    // without separators: "b", the 16 characters of the definition, "t" for the flag and the 8
    // characters of the example.
    EXPECT_EQ(format.ToString(), "a4,1,16,1,8,bArea/#/1-Num/*/1t123-4567");

    struct Case {
        const char* settings;
        BOOL loads;
        const char* definition;
        int flag;
        const char* example;
    };
    // The older form has three fields, starts its data with "a" and has no example. The mark and
    // the field count must agree, so three fields with "b" or four with "a" are refused. The flag
    // field must be one character long: "t" loads as 1, "U" as 2 and "n" as 0, while "x", "tt" and
    // an empty flag fail.
    const Case cases[] = {
        {"a4,1,16,1,8,bArea/#/1-Num/*/1t123-4567", TRUE, "Area/#/1-Num/*/1", 1, "123-4567"},
        {"a3,1,16,1,aArea/#/1-Num/*/1t", TRUE, "Area/#/1-Num/*/1", 1, ""},
        {"a3,1,16,1,aArea/#/1-Num/*/1U", TRUE, "Area/#/1-Num/*/1", 2, ""},
        {"a4,1,16,1,8,bArea/#/1-Num/*/1n123-4567", TRUE, "Area/#/1-Num/*/1", 0, "123-4567"},
        {"a3,1,16,1,bArea/#/1-Num/*/1t", FALSE, "", 0, ""},
        {"a4,1,16,1,8,aArea/#/1-Num/*/1t123-4567", FALSE, "", 0, ""},
        {"a4,1,16,1,8,bArea/#/1-Num/*/1x123-4567", FALSE, "", 0, ""},
        {"a4,1,16,2,8,bArea/#/1-Num/*/1tt123-4567", FALSE, "", 0, ""},
        {"a4,1,16,0,8,bArea/#/1-Num/*/1123-4567", FALSE, "", 0, ""},
        {"zzz", FALSE, "", 0, ""},
        {"", FALSE, "", 0, ""},
    };
    for (const Case& c : cases) {
        CFieldFormat loaded;
        // The object starts with other contents in its members, so a failed load is seen to clear
        // them instead of leaving the old format half in place.
        loaded.SetText("old");
        loaded.SetExample("old");
        loaded.m_nFlag = 1;
        loaded.m_nNumber = 3;
        EXPECT_EQ(loaded.LoadFromString(c.settings), c.loads) << c.settings;
        EXPECT_EQ(loaded.m_strDefinition, c.definition) << c.settings;
        EXPECT_EQ(loaded.m_nFlag, c.flag) << c.settings;
        EXPECT_EQ(loaded.m_strExample, c.example) << c.settings;
        // The 3 set above must be back at 85 after the load, whether it succeeded or not.
        EXPECT_EQ(loaded.m_nNumber, 85) << c.settings;
    }
    // A null string is refused in the same way as an empty one.
    EXPECT_FALSE(CFieldFormat().LoadFromString(nullptr));

    // Flag 2 has to survive being written and read. IsEqual treats 1 and 2 alike, so the flag is
    // compared on its own as well.
    format.m_nFlag = 2;
    CFieldFormat copy;
    ASSERT_TRUE(copy.LoadFromString(format.ToString()));
    EXPECT_EQ(copy.m_nFlag, 2);
    EXPECT_TRUE(copy.IsEqual(format));
}

// For the comparisons b is set back to a before another member is changed, so a difference comes
// from that one member.
TEST(FieldFormatSettings, EqualityCloneAndDescription)
{
    CFieldFormat a;
    a.SetText("Area/#/1-Num/*/1");
    a.SetExample("123-4567");
    a.m_nFlag = 1;
    CFieldFormat b = *a.Clone();
    EXPECT_TRUE(a.IsEqual(b));
    // The flags are compared by whether they are zero: 1 and 2 count as equal, 1 and 0 do not.
    b.m_nFlag = 2;
    EXPECT_TRUE(a.IsEqual(b));
    b.m_nFlag = 0;
    EXPECT_FALSE(a.IsEqual(b));
    b = a;
    // The example is compared exactly; one trailing blank is enough to make the formats differ.
    b.SetExample("123-4567 ");
    EXPECT_FALSE(a.IsEqual(b));
    b = a;
    // Definitions are compared with their case, because element names that differ in case are
    // different names.
    b.SetText("area/#/1-Num/*/1");
    EXPECT_FALSE(a.IsEqual(b));
    b = a;
    b.m_nNumber = 86;
    EXPECT_FALSE(a.IsEqual(b));

    EXPECT_EQ(a.GetDescription(), "Area/#/1-Num/*/1\n\nExample:\n  123-4567\n");
    // CR LF, a lone CR and a lone LF are one line break each. The final break opens one more,
    // empty line, which is indented like the others and so ends the description with two blanks
    // and a newline.
    a.SetExample("one\r\ntwo\rthree\n");
    EXPECT_EQ(a.GetDescription(), "Area/#/1-Num/*/1\n\nExample:\n  one\n  two\n  three\n  \n");
    // A null example counts as none, and the whole example part is left out, including the empty
    // line before it.
    a.SetExample(nullptr);
    EXPECT_EQ(a.GetDescription(), "Area/#/1-Num/*/1");
    a.SetText(nullptr);
    // With neither definition nor example the description is a single blank, not an empty string.
    EXPECT_EQ(a.GetDescription(), " ");
}

TEST(FieldFormatCheck, EmptyValuesAndNotUsedFitBadDefinitionsAreNamed)
{
    // A default format has an empty definition, so there is nothing a value could fail to fit.
    CFieldFormat notUsed;
    EXPECT_EQ(notUsed.CheckData("anything at all"), "");
    const CFieldFormat usa2 = BuiltIn(FIELD_FORMAT_ADDRESS, "USA-2line");
    // An empty value passes although Street1 needs at least one character: the check treats it as
    // not filled in and does not report missing elements.
    EXPECT_EQ(usa2.CheckData(""), "");
    EXPECT_EQ(usa2.CheckData(nullptr), "");
    // TownOrCity takes "Springfield" to the end of the line, where the "," literal is accepted as
    // well. StateOrRegion is then the first item left without text, so the message names it and
    // not the comma.
    EXPECT_EQ(usa2.CheckData("1 Elm Road\nSpringfield"),
              "in line 2, unable to match element 'StateOrRegion' against the "
              "supplied data");

    CFieldFormat bad;
    // A definition that does not parse is reported in place of a mismatch, with the parser's own
    // message quoted inside.
    bad.SetText("Name-x");
    EXPECT_EQ(bad.CheckData("text"), "error in format: 'invalid character code 'x' given in element 'Name''");
    // A definition whose text looks like a printf format stays text.
    bad.SetText("%s%n-x");
    // The parser takes the first "%" as a literal, "s" as the element name, the second "%" as its
    // separator and "n" as the character code, which is refused. The message must show these
    // characters as they are, so the definition may not end up in a format string.
    EXPECT_EQ(bad.CheckData("text"), "error in format: 'invalid character code 'n' given in element 's''");
    // Extraction has no way to report a bad definition; it answers an empty string.
    EXPECT_EQ(bad.ExtractElement("text", "s", nullptr), "");
}

// One extraction: the name of a built-in format, a value, an element reference and the separator
// that joins several hits. Reference and separator may be null.
struct ExtractCase {
    const char* format;
    const char* value;
    const char* reference;
    const char* separator;
    const char* result;
};

TEST(FieldFormatExtract, PicksOneOrSeveralElements)
{
    // A null separator joins with ", ". References without a name, such as "*" and "!", pick
    // nothing. A negated reference joins the elements and not the literals between them:
    // "!CountryCode" on "+44 123-456-7890" with a blank gives "123 456 7890", without "+" or "-".
    // Reference names ignore case and surrounding blanks, and several hits come in definition
    // order.
    const ExtractCase cases[] = {
        {"USA-2line", "123 Main Street\nBloggsville, CA 12345", "StateOrRegion", nullptr, "CA"},
        {"USA-2line", "123 Main Street\nBloggsville, CA 12345", " stateorregion ", nullptr, "CA"},
        {"USA-2line", "123 Main Street\nBloggsville, CA 12345", "!Street1", " ", "Bloggsville CA 12345"},
        {"USA-2line", "123 Main Street\nBloggsville, CA 12345", "!Street1", nullptr, "Bloggsville, CA, 12345"},
        {"USA-2line", "123 Main Street\nBloggsville, CA 12345", "*", nullptr, ""},
        {"USA-2line", "123 Main Street\nBloggsville, CA 12345", "!", nullptr, ""},
        {"USA-2line", "123 Main Street\nBloggsville, CA 12345", "Fax", nullptr, ""},
        {"USA-2line", "123 Main Street\nBloggsville, CA 12345", "Fax*", nullptr, ""},
        {"USA-2line", "123 Main Street\nBloggsville, CA 12345", nullptr, nullptr, ""},
        {"USA-2line", "", "Street1", nullptr, ""},
        // A value that does not fit still gives the elements the match reached.
        {"USA-2line", "123 Main Street\nBloggsville CA 12345", "TownOrCity", nullptr, "Bloggsville CA 12345"},
        {"USA-2line", "123 Main Street\nBloggsville CA 12345", "ZipOrPostcode", nullptr, ""},
        {"USA-4line", "Apt. 5\n123 Main Street\nBloggsville, CA\n12345", "Street*", nullptr, "Apt. 5, 123 Main Street"},
        {"USA-4line", "Apt. 5\n123 Main Street\nBloggsville, CA\n12345", "street *", "\n", "Apt. 5\n123 Main Street"},
        {"USA-5line", "Apt. 5\n123 Main Street\nBloggsville\nBig City, CA\n12345", "!Street*", " / ",
         "Big City / CA / 12345"},
        {"International-4line", "123 Main Street\nMytown\nMyregion, POSTAL-CODE\nMycountry", "!Country", ", ",
         "123 Main Street, Mytown, Myregion, POSTAL-CODE"},
        // A line that ends with the separator's first character loses it.
        {"UK-3line", "123 High Street\nMytown,\nAnycounty, AB1 2CD", "!Street1", ", ", "Mytown, Anycounty, AB1 2CD"},
        {"Country Area-Exchg-Num", "+44 123-456-7890", "Num*", "-", "456-7890"},
        {"Country Area-Exchg-Num", "+44 123-456-7890", "!CountryCode", " ", "123 456 7890"},
        {"Not Used", "123 Main Street", "Street1", nullptr, ""},
        {"Not Used", "123 Main Street", "!Street1", nullptr, ""},
    };
    for (const ExtractCase& c : cases) {
        // The category is read off the first letter of the name: the phone formats used here start
        // with "A" or "C", the address formats with "U" or "I", and "Not Used" is taken from the
        // address list. A row for a format named otherwise needs this line changed, or BuiltIn
        // will not find it.
        const int category = c.format[0] == 'C' || c.format[0] == 'A' ? FIELD_FORMAT_PHONE : FIELD_FORMAT_ADDRESS;
        const CFieldFormat format = BuiltIn(category, c.format);
        EXPECT_EQ(format.ExtractElement(c.value, c.reference, c.separator), c.result)
            << c.format << " " << (c.reference ? c.reference : "null");
    }
}

} // namespace
