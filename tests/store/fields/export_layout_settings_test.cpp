// The settings strings of export layouts and of their output columns, checked byte for byte
// against strings worked out by hand from the compact list form: "a", the item count, the
// item lengths ("k:L" for k items of length L in a row), then the items one after another.
#include "core/text/compact_list.h"
#include "store/fields/export_layout_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const CString& text)
{
    CStringArray list;
    EXPECT_TRUE(DecodeStringList(text, list, 100)) << text.GetString();
    std::vector<std::string> items;
    for (int i = 0; i < list.GetSize(); ++i)
        items.emplace_back(list[i].GetString());
    return items;
}

TEST(OutputFieldSettings, FiveElementsOfFormB)
{
    struct Case {
        const char* name;
        std::vector<const char*> options;
        const char* label;
        const char* output;
        const char* settings;
    } cases[] = {
        // "b", "Name", "a0," (no options), "", "": lengths 1, 4, 3, 0, 0.
        {"Name", {}, "", "", "a5,1,4,3,2:0,bNamea0,"},
        // The options "o1", "o2" are "a2,2:2,o1o2"; lengths 1, 11, 11, 4, 0.
        {"DateOfBirth", {"o1", "o2"}, "Born", "", "a5,1,2:11,4,0,bDateOfBirtha2,2:2,o1o2Born"},
        // A custom column: no name, its own text; lengths 1, 0, 3, 0, 5.
        {"", {}, "", "<Sex>", "a5,1,0,3,0,5,ba0,<Sex>"},
    };
    for (const Case& c : cases) {
        OutputFieldSettings field;
        field.fieldName = c.name;
        for (const char* option : c.options)
            field.options.Add(option);
        field.label = c.label;
        field.outputString = c.output;
        EXPECT_EQ(field.GetSettingsString(), c.settings) << c.name;
    }
}

TEST(ExportLayoutSettings, AnExportStringLayoutByteForByte)
{
    // "d", ";", "", "a0,", "c", "n", "t", "t", the 32-character string, "f".
    EXPECT_EQ(MakeExportLayoutFromString("<Name>,<FatherName>,<MotherName>"),
              "a10,2:1,0,3,4:1,32,1,d;a0,cntt<Name>,<FatherName>,<MotherName>f");
    // No string: the export string element is empty.
    EXPECT_EQ(MakeExportLayoutFromString(nullptr), "a10,2:1,0,3,4:1,0,1,d;a0,cnttf");
}

TEST(ExportLayoutSettings, AFieldListLayoutByteForByte)
{
    // The columns "a5,1,4,3,2:0,bNamea0," (21 characters) and "a5,1,2:3,2:0,bSexa0," (20:
    // "Sex" and "a0," are two items of length 3 in a row) make the 50-character list
    // "a2,21,20,...".
    const char* names[] = {"Name", "Sex"};
    EXPECT_EQ(MakeStandardExportLayout(names, 2),
              "a10,2:1,0,50,4:1,0,1,d;a2,21,20,a5,1,4,3,2:0,bNamea0,a5,1,2:3,2:0,bSexa0,cntff");
    // A missing name makes a custom column with no text.
    const char* withGap[] = {nullptr};
    const std::vector<std::string> layout = Items(MakeStandardExportLayout(withGap, 1));
    ASSERT_EQ(layout.size(), 10u);
    EXPECT_EQ(Items(layout[3].c_str()), std::vector<std::string>{"a5,1,0,3,2:0,ba0,"});
    // No columns at all.
    EXPECT_EQ(Items(MakeStandardExportLayout(names, 0))[3], "a0,");
}

TEST(ExportLayoutSettings, DelimiterQuotationAndTriStateLetters)
{
    struct Case {
        int delimiter;
        int quote;
        int headings;
        int useString;
        int removeAccents;
        const char* letters; // elements 4 to 7 and 9, "_" for an empty element
    } cases[] = {
        {0, 0, 1, 0, 0, "tntff"},
        {1, 1, 0, 1, 1, "csftt"},
        {2, 2, 2, 0, 0, "odiff"},
        {2, 3, 1, 1, 2, "ootti"},
        // Kinds outside their ranges write empty letters, which no reader accepts.
        {3, 4, 0, 0, 0, "__fff"},
        {-1, -1, 0, 0, 0, "__fff"},
    };
    for (const Case& c : cases) {
        ExportLayoutSettings layout;
        layout.delimiterKind = c.delimiter;
        layout.quoteKind = c.quote;
        layout.includeHeadings = c.headings;
        layout.useExportString = c.useString;
        layout.removeDiacritics = c.removeAccents;
        layout.otherDelimiter = "|";
        layout.otherQuote = "`";
        const std::vector<std::string> items = Items(layout.SaveToString());
        ASSERT_EQ(items.size(), 10u);
        EXPECT_EQ(items[0], "d");
        EXPECT_EQ(items[1], "|");
        EXPECT_EQ(items[2], "`");
        std::string letters;
        for (int i : {4, 5, 6, 7, 9})
            letters += items[size_t(i)].empty() ? "_" : items[size_t(i)];
        EXPECT_EQ(letters, c.letters) << c.delimiter << " " << c.quote;
    }
}

} // namespace
